#pragma once
// One note as a card of the notes grid: type and private chips, the reminder chip and the pin
// button on top, the text (struck through when done), and the bottom line with the "Yapıldı" box.

#include "kayit.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QToolButton;

class NotKarti : public QFrame
{
    Q_OBJECT
public:
    explicit NotKarti(const Kayit& not_, QWidget* ust = nullptr);

    const Kayit& kayit() const { return not_; }
    QString kimlik() const;

    QLabel* tur_cipi = nullptr;
    QLabel* ozel_cipi = nullptr;          // "yalnız ben"; none for a shared note
    QLabel* hatirlatma_cipi = nullptr;    // none without a reminder
    QToolButton* sabitle = nullptr;
    QLabel* metin = nullptr;
    QLabel* alt = nullptr;
    QCheckBox* yapildi = nullptr;         // none without a reminder

signals:
    // The note form is asked for (a click or Enter on the card).
    void ac_istendi();
    // A mark was saved: the page reloads.
    void degisti();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Sends not_isaretle; a failure shows the "Notlar" warning and `geri_al` restores the control.
    void isaretle(const QString& alan, bool deger, std::function<void()> geri_al);

    Kayit not_;
};
