#pragma once
// Petition drafting: the lawyer tells the case in plain words, picks the kind and optionally the
// case file; the server's model writes a draft that the editor places on its page. Nothing is
// saved until the lawyer saves.
//
// A draft (`taslak` of the answer): `hitap`, `konu`, `bloklar` (each `tur`: "baslik", "madde",
// "sag" or an ordinary paragraph, and `metin`), `atiflar`, `eksikler`, `notlar`.

#include "kayit.h"
#include "referans.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class DosyaSecici;
class QPlainTextEdit;
class QPushButton;
class Secici;

namespace yz {

// The warning shown with every draft.
inline const QString UYARI = QStringLiteral(
    "Bu metin yapay zekâ yardımıyla hazırlandı; kontrol etmeden mahkemeye ya da müvekkile gönderme. Avukat, "
    "görevini özen ve doğrulukla yerine getirmekle yükümlüdür (Avukatlık Kanunu m. 34); TBB'nin yapay zekâ "
    "kullanımı tavsiye rehberi de çıktının avukat denetiminden geçmesini ister. Anthropic'in kullanım politikası "
    "hukuku yüksek riskli alan sayar ve nitelikli bir kişinin incelemesini şart koşar. Metin işlenirken yurt "
    "dışına (ABD) gönderildi; kişisel verilerin yurt dışına aktarımı KVKK m. 9'a tabidir.");

// The shortest account sent, in characters after trimming.
inline constexpr int ASGARI_ANLATIM = 20;

// The drafting result: the server's answer with `dosya_id` added (the chosen case file or null).
using TaslakBitti = std::function<void(const Kayit& sonuc)>;

// Reads the AI status, then opens the drafting dialog (without blocking, over `ust`) and calls
// `bitti` when a draft arrived. Returns nothing; the dialog deletes itself when it closes.
void taslak_penceresi(QWidget* ust, const std::optional<QString>& dosya_id, TaslakBitti bitti);

class TaslakDiyalogu : public QDialog
{
    Q_OBJECT
public:
    // `turler`: petition kind key → shown name, in display order.
    TaslakDiyalogu(QWidget* ust, const std::optional<QString>& dosya_id, const Secenekler& turler);

    // After acceptance: the drafting result.
    std::optional<Kayit> sonuc;

    Secici* tur_kutusu = nullptr;
    DosyaSecici* dosya_secici = nullptr;
    QPlainTextEdit* anlatim = nullptr;
    QPushButton* vazgec = nullptr;
    QPushButton* yaz_dugmesi = nullptr;

    // " Taslağı yaz": checks the account and asks the server.
    void yaz();
    bool yaziyor() const { return yaziyor_; }

protected:
    // A draft arriving after the dialog closed is dropped.
    void done(int sonuc) override;

private:
    void dugmeyi_ac();

    bool yaziyor_ = false;
    bool kapandi_ = false;
};

// The draft as HTML paragraphs. `baslik` is a letterhead fragment (HTML) or empty: without it the
// salutation leads, centred and bold.
QString taslak_html(const Kayit& taslak, const QString& baslik = {});

} // namespace yz
