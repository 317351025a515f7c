#pragma once
// The help assistant of the support page: a chat with the server's AI about using the program and
// about the user's own work. The conversation lives only in this widget: it is sent whole with
// every question, never stored, and reset after SIFIRLAMA_DK minutes of silence.

#include "kayit.h"
#include "ortak/bilesenler.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// One message of the conversation as a rounded bubble: the user's typed text at the right, the
// assistant's Markdown (as HTML) at the left. Screen readers read the plain text.
class Balon : public QFrame
{
    Q_OBJECT
public:
    static constexpr int KULLANICI_GENISLIGI = 520;
    static constexpr int ASISTAN_GENISLIGI = 640;

    Balon(const QString& metin, bool kullanici, QWidget* ust = nullptr);

    bool kullanici() const { return kullanici_; }
    // What the bubble was made from: the typed text or the assistant's Markdown.
    const QString& metin() const { return metin_; }
    QLabel* etiket = nullptr;

private:
    bool kullanici_;
    QString metin_;
};

class YardimAsistani : public Kart
{
    Q_OBJECT
public:
    static constexpr int SIFIRLAMA_DK = 5;
    static const QStringList& ORNEK_SORULAR();

    explicit YardimAsistani(QWidget* ust = nullptr);

    // Sends a question (Enter, " Gönder" or an example): nothing happens for blank text, while an
    // answer is awaited or when the assistant is closed.
    void gonder(const QString& yazi);
    // Empties the conversation. `sessiz`: the timed reset, which leaves an empty conversation as it
    // is; otherwise ("Yeni sohbet") the greeting of a new conversation is always shown. An answer
    // still awaited is dropped when it comes, and " Gönder" is usable at once.
    void sifirla(bool sessiz);
    // Closes the assistant for the rest of the page's life, with the reason in place of the caption.
    void kapali(const QString& neden);

    bool kapali_mi() const { return kapali_; }
    bool bekliyor() const { return bekliyor_; }
    // The conversation as sent: a list of {rol, metin}.
    const Kayit& sohbet() const { return sohbet_; }
    QList<Balon*> balonlar() const;

    // The reset timers' intervals; tests shorten them.
    void sureleri_ayarla(int uyari_ms, int sifirlama_ms);

    QPushButton* yeni_sohbet = nullptr;
    QLabel* aciklama = nullptr;
    QScrollArea* kaydirma = nullptr;
    QList<QPushButton*> ornekler;
    QLineEdit* girdi = nullptr;
    QPushButton* gonder_dugmesi = nullptr;
    QLabel* uyari = nullptr;
    QTimer* uyari_zamanlayici = nullptr;
    QTimer* sifirlama_zamanlayici = nullptr;

private:
    void balon_ekle(const QString& metin, bool kullanici);
    void balonlari_sil();
    void zamanlayicilari_baslat();
    void dugmeyi_ac();
    void cevap_geldi(const Kayit& cevap);

    QWidget* sutun_kabi_ = nullptr;
    QVBoxLayout* sutun_ = nullptr;
    Kayit sohbet_ = Kayit::array();
    bool kapali_ = false;
    bool bekliyor_ = false;
    // Every reset starts a new conversation; an answer for an older one is dropped.
    quint64 nesil_ = 0;
};
