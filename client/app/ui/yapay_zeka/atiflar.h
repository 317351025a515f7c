#pragma once
// Citations in AI drafts and rewrites: marking them in the page with background colours (a statute
// article to compare with its official text, a decision found or not found in the lawyer's
// library), removing the marks (from the page on request, from every exported copy always), and
// the official text of statute articles, fetched by the server without AI.
//
// A citation record (as the AI answers deliver it): `tur` ("kanun" for a statute article, anything
// else a court decision), `metin` (as written in the text), `dogrulandi` (a decision found in the
// library), and for a statute article `kanun` (law code) and `madde` (article number).

#include "kayit.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class QLabel;
class QTextDocument;
class QTextEdit;
class QVBoxLayout;

namespace yz {

// Host name of the official legislation information system.
inline const QString MEVZUAT_SITESI = QStringLiteral("mevzuat.gov.tr");

// One highlight: its colour token and the tooltip of the marked text.
struct VurguRengi
{
    QString renk;
    QString ipucu;
};
// "kanun" (every statute article), "karar_var" (a decision found in the library), "karar_yok"
// (a decision not found there).
const QMap<QString, VurguRengi>& VURGU();
// The key of VURGU for a citation record.
QString vurgu_anahtari(const Kayit& atif);

// One article to show: law code, article number, the citation as written in the text.
struct MaddeIstegi
{
    QString kanun;
    QString madde;
    QString metin;
    // How the article is named before its text arrives (and when it cannot be fetched) where the
    // written form does not name it; empty: the written form.
    QString ad;
};
bool operator==(const MaddeIstegi& a, const MaddeIstegi& b);

// The articles the AI warning cites ("Avukatlık Kanunu m. 34", "KVKK m. 9"), `metin` empty and
// `ad` their shown name.
const QList<MaddeIstegi>& UYARI_MADDELERI();

// Marks every occurrence of every citation's text (not case-sensitive, Turkish capitals and the
// dotted or dotless i included) with its colour and tooltip; other formatting stays. One undo step.
void vurgula(QTextDocument* belge, const Kayit& atiflar);
// Clears the three highlight colours (other backgrounds stay) in one undo step; returns the number
// of stretches cleared.
int vurgulari_kaldir(QTextDocument* belge);
// A copy without highlights; the document itself is not touched.
std::unique_ptr<QTextDocument> vurgusuz_kopya(const QTextDocument* belge);

// The requests of the band's " Kanun maddeleri": every statute citation of the last draft that
// names its law (in order), then the articles of the warning, written as "uyarıda".
QList<MaddeIstegi> taslak_madde_istekleri(const Kayit& atiflar);

// The statute text dialog: one card per request, each filled when its article arrives (the
// fetches run side by side). Answers arriving after the dialog closed are dropped.
class MaddeDiyalogu : public QDialog
{
    Q_OBJECT
public:
    MaddeDiyalogu(QWidget* ust, const QList<MaddeIstegi>& istekler);

    struct Kart
    {
        QLabel* baslik = nullptr;
        QLabel* metin = nullptr;
        QLabel* kaynak = nullptr;
    };
    const QList<Kart>& kartlar() const { return kartlar_; }
    // The text shown when there is no request; null otherwise.
    QLabel* bos_metin() const { return bos_metin_; }

protected:
    void done(int sonuc) override;

private:
    void getir(int sira);
    void geldi(int sira, const Kayit& madde);

    QList<MaddeIstegi> istekler_;
    QList<Kart> kartlar_;
    QLabel* bos_metin_ = nullptr;
    bool kapandi_ = false;
};

// Opens the dialog without blocking (window-modal over `ust`, deleted when closed) and returns it.
MaddeDiyalogu* madde_diyalogu_ac(QWidget* ust, const QList<MaddeIstegi>& istekler);

// The editor's "Seçili atfın kanun metni": the selection's text is recognised by the server and
// its article shown; without a selection a hint, and nothing is sent.
void secili_maddeyi_goster(QWidget* ust, QTextEdit* sayfa);

} // namespace yz
