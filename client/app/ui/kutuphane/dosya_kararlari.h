#pragma once
// A case file's precedent decisions on its card: one row per linked decision with its relation,
// in the server's order. A row opens the decision window with this case file suggested for
// linking; " Karar bağla" on the card calls bagla().

#include "kayit.h"

#include <QList>
#include <QWidget>

class KararSatiri;
class QLabel;
class QVBoxLayout;

class DosyaKararlari : public QWidget
{
    Q_OBJECT
public:
    explicit DosyaKararlari(const QString& dosya_id, QWidget* ust = nullptr);

    // Reloads in the background; a failure leaves the list as it was. Newest answer wins.
    void yenile();
    void doldur(const Kayit& cevap);
    // The linking form; refreshes after a link. True when a decision was linked.
    bool bagla();
    // The decision window for a row; refreshes when something changed there.
    void ac(const QString& karar_id);

    const QString& dosya_id() const { return dosya_id_; }

    QList<KararSatiri*> satirlar;
    QLabel* bos = nullptr;

signals:
    // A list answer was drawn.
    void yenilendi();

private:
    QString dosya_id_;
    QVBoxLayout* liste_ = nullptr;
    quint64 sira_ = 0;
};
