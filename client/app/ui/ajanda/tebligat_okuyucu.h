#pragma once
// The reading flow: a paper the lawyer received (a served notice downloaded as a PDF, a scan or a
// photo) is uploaded, read by the server and opened in the paper form filled with what was read;
// after a save, follow-up questions (a hearing for the calendar, what happens after a reasoned
// decision, the mark of a short decision). Nothing is saved without the user, and a document
// whose paper is not saved leaves the archive again.

#include "kayit.h"

#include <QDate>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class EvrakFormu;
class QPushButton;
class QToolButton;
class QUrl;
class QWidget;

namespace tebligat {

// The button's tooltip and the drop area's explanation.
const QString& ACIKLAMA();
// ".pdf", ".jpg", ".jpeg", ".png"
const QStringList& UZANTILAR();
bool kabul_edilir(const QString& yol);

// Called once with whether a record was saved, at the end of a flow that reached a form.
using Bitti = std::function<void(bool kaydedildi)>;

// The whole flow for a file: upload, reading, then `_okundu`.
void tebligat_oku(QWidget* ust, const QString& yol, Bitti bitti = {});
// The flow after the reading (dropped files come in here too).
void _okundu(QWidget* ust, const Kayit& belge, const Kayit& okuma, Bitti bitti = {});
// The file chooser; none when cancelled.
std::optional<QString> pdf_sec(QWidget* ust);
// " Evrak oku": chooses a file and starts the flow.
QToolButton* tebligat_dugmesi(QWidget* ust, Bitti bitti);

// Whether the notice's envelope and title speak of a reasoned decision (Turkish letter case).
bool gerekceli_karar_mi(const Kayit& okuma);
// Lowered by Turkish rules (İ → i, I → ı) for comparisons in any letter case.
QString kucuk(const QString& metin);

// Hearing proposals: the question text, and whether a day's calendar already holds a hearing.
QString durusma_sorusu(const Kayit& oneri);
bool durusma_var(const Kayit& takvim_cevabi);
// Offers the hearing of a reading or an AI suggestion for the calendar (looks the day up first).
void durusma_oner(QWidget* ust, const Kayit& oneri, const std::optional<QString>& dosya_id);

// The reasoned-decision question and the case-file change its answer makes.
enum class KararCevabi { Istinaf, Temyiz, Kesinlesti, Sonra };
Kayit karar_degisikligi(KararCevabi cevap);
void karar_sonrasi(QWidget* ust, const QString& dosya_id);
// Marks the case file as waiting for its reasoned decision.
void bekleyen_isaretle(QWidget* ust, const QString& dosya_id);

// Replaceable: asks the reasoned-decision question (tests answer it without a box); empty for
// the program's own question box.
using KararSorusu = std::function<KararCevabi(QWidget* ust)>;
KararSorusu& karar_sorusu();

// The power-of-attorney form belongs to its own module, which registers its opener here. Until
// one is registered, the paper form keeps a recognised power of attorney as a paper.
using VekaletnameAcici = std::function<bool(QWidget* ust, const Kayit& belge, const Kayit& vekalet)>;
VekaletnameAcici& vekaletname_acici();
bool vekaletname_acilabilir();
// Opens the registered power-of-attorney form for a document; whether it was saved.
bool vekaletname_ac(QWidget* ust, const Kayit& belge, const Kayit& vekalet);
// The principal's contact: the only contact whose name equals `ad` in any letter case, or the
// note to write when there is none or more than one.
struct MuvekkilEslesmesi
{
    std::optional<QString> kisi_id;
    QString not_metni;
};
MuvekkilEslesmesi muvekkil_eslesmesi(const Kayit& kisiler_cevabi, const QString& ad);

// After any paper form: a recognised power of attorney the user chose to file goes to its form.
// Returns whether that form saved.
bool formdan_vekaletname(QWidget* ust, const EvrakFormu& form);

// The drop area: a file dragged onto it (or chosen with " Dosya seç") starts the flow.
class TebligatBirakmaAlani : public QFrame
{
    Q_OBJECT
public:
    explicit TebligatBirakmaAlani(QWidget* ust = nullptr);
    // The first local file of a drag that the reader accepts.
    static std::optional<QString> aday(const QList<QUrl>& adresler);
    bool uzerinde() const { return property("uzerinde").toBool(); }
    QPushButton* sec_dugmesi = nullptr;

signals:
    void kaydedildi();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void oku(const QString& yol);
    void uzerinde_ayarla(bool evet);
};

} // namespace tebligat
