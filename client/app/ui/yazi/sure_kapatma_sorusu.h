#pragma once
// After a petition bound to a case file is exported, the editor asks whether it was filed and,
// if so, marks the deadlines the lawyer ticks as done. The program never marks one by itself: it
// cannot know whether the petition was sent.

#include "hata.h"
#include "kayit.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QCheckBox;
class QPushButton;

class SureKapatmaSorusu : public QDialog
{
    Q_OBJECT
public:
    // `sureler`: the case file's pending deadlines, in the order received; `yazi_metni` is matched
    // against their titles and the best match is ticked.
    SureKapatmaSorusu(QWidget* ust, const QList<Kayit>& sureler, const QString& yazi_metni);

    // One per deadline, in order.
    QList<QCheckBox*> kutular;
    QPushButton* gondermedim = nullptr;
    QPushButton* isaretle = nullptr;

    // True while the marking calls run.
    bool calisiyor() const { return calisiyor_; }
    // Cancelling waits while the marking runs.
    void reject() override;

private:
    void _isaretle();
    void _bitti(const QList<std::optional<Hata>>& sonuclar, const QList<Kayit>& secilenler);

    QList<Kayit> sureler_;
    bool calisiyor_ = false;
};

// Fetches the case file's pending deadlines in the background and, when there are any, asks
// modally over `ust`. A failed fetch asks nothing.
void sure_kapatmayi_oner(QWidget* ust, const QString& dosya_id, const QString& yazi_metni);
