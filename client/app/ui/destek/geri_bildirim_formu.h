#pragma once
// "Bize yaz": feedback to the makers (suggestion, complaint, error, question) and the list of
// what the user sent, with the makers' answers once given.

#include "kayit.h"
#include "ortak/bilesenler.h"
#include "referans.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SegmentSecici;

class GeriBildirimFormu : public Kart
{
    Q_OBJECT
public:
    // Kinds in display order: key → name.
    static const Secenekler& TURLER();
    // Fewer trimmed characters than this are refused before anything is sent.
    static constexpr int ASGARI_UZUNLUK = 5;

    explicit GeriBildirimFormu(QWidget* ust = nullptr);

    // Fetches the user's feedback and redraws the list; a failure leaves the list as it was.
    void yenile();
    // Sends the text with the chosen kind.
    void gonder();
    // Redraws the list from an answer of the list request.
    void listeyi_doldur(const Kayit& cevap);

    SegmentSecici* tur = nullptr;
    QPlainTextEdit* metin_alani = nullptr;
    QPushButton* gonder_dugmesi = nullptr;
    QScrollArea* kaydirma = nullptr;
    QLabel* bos = nullptr;

    // The cards of the list, newest first as the server gives them.
    QList<QFrame*> kartlar() const;

private:
    QFrame* kart_yap(const Kayit& oge);

    QWidget* liste_kabi_ = nullptr;
    QVBoxLayout* liste_ = nullptr;
    quint64 liste_sirasi_ = 0;
};
