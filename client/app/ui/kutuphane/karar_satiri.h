#pragma once
// One decision in a list (the library page, a case file's decisions): a card with the relation
// chip, the name, "dilekçede", the number of case files, the paperclip and the copy button; then
// the citation, the summary or the text match, and the tags. A left click anywhere on the card,
// or Enter/Space while it has focus, emits `ac`.

#include "kayit.h"

#include "ortak/bilesenler.h"

#include <QString>
#include <optional>

class QLabel;
class QToolButton;

class KararSatiri : public Kart
{
    Q_OBJECT
public:
    explicit KararSatiri(const Kayit& karar, const std::optional<QString>& iliski = std::nullopt,
                         QWidget* ust = nullptr);

    const QString& kimlik() const { return id_; }

    QLabel* baslik = nullptr;
    QLabel* atif = nullptr;          // only when the name differs from the citation
    QLabel* alt_satir = nullptr;     // summary or "Metinde: …", when there is one
    QToolButton* kopyala = nullptr;
    QWidget* belge = nullptr;        // the paperclip cell, when there is a PDF

signals:
    void ac(const QString& id);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString id_;
};
