/*
 * Takes an incoming paper that the user picks or drops, uploads it, has the server read it and
 * opens the record form with the result. tebligat_oku() does the slow part in the background and
 * _okundu() carries on with the form and what follows from it: the hearing proposal, the question
 * after a reasoned decision, the pending mark or the power of attorney. A document whose form is
 * closed without saving is deleted again. Windows may go away during background calls and open
 * dialogs, so they are held by QPointer and tested before each further step.
 */
#include "ajanda/tebligat_okuyucu.h"

#include "ajanda/evrak_formu.h"
#include "ajanda/takvim_formu.h"
#include "belge/belge_alani.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"
#include "tema.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QStyle>
#include <QVBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimeZone>
#include <QToolButton>

namespace tebligat {

// Shared by the tooltip of the button and the text of the drop area, so it has to make sense in
// both places.
const QString& ACIKLAMA()
{
    static const QString a = QStringLiteral(
        "Tebliğ mazbatası, tensip ya da duruşma tutanağı, bilirkişi raporu, karar, dilekçe… UYAP'tan indirdiğin PDF ya "
        "da kâğıdın taranmış hâli veya fotoğrafı olur. Mazbatadan süre önerilir; diğer evrakta tür, tarih, dosya, ara "
        "kararlar ve sonraki duruşma yapay zekâyla doldurulur.");
    return a;
}

// Must stay in small letters with the leading dot, since kabul_edilir() compares them with the
// lowered path. The filter in pdf_sec() repeats the list by hand and has to be changed along with
// it.
const QStringList& UZANTILAR()
{
    static const QStringList u = {".pdf", ".jpg", ".jpeg", ".png"};
    return u;
}

// Judges by the end of the name alone, whatever the case: "Tutanak.PDF" passes, "tutanak.docx"
// does not. The content is not looked at.
bool kabul_edilir(const QString& yol)
{
    const QString k = yol.toLower();
    for (const QString& u : UZANTILAR())
        if (k.endsWith(u))
            return true;
    return false;
}

// Texts are lowered with this before they are compared; the words searched for in this code are
// therefore written in small letters.
QString kucuk(const QString& metin) { return bicim::tr_kucuk(metin); }

// The phrase may stand in the envelope's content or in the title. The blank between the two keeps
// their neighbouring words from running together.
bool gerekceli_karar_mi(const Kayit& okuma)
{
    const QString metin = kucuk(kayit::metin(okuma, "zarf_icerigi") + u' ' + kayit::metin(okuma, "baslik"));
    return metin.contains(QStringLiteral("gerekçeli karar"));
}

// ---- Upload and reading ----------------------------------------------------------------------

namespace {

// The reading failed: a warning, and the document goes (nothing would ever link it).
QString okuma_hatasi(const Hata& h)
{
    // Errors of the server interface are shown with their own text; others get a prefix saying
    // that the reading failed.
    return h.api_mi() ? gosterilecek_metin(h) : QStringLiteral("Okunamadı: ") + gosterilecek_metin(h);
}

// Runs in the background without an owner widget, as the window that caused it may be closing.
// Without a server or an id there is nothing to delete.
void belgeyi_sil(const QString& belge_id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || belge_id.isEmpty())
        return;
    calistir(nullptr, [api, belge_id]() { api->belge_sil(belge_id); });
}

// The case file in the saved answer comes first, the one selected in the form second. The "new
// file" choice is a marker and not an id, so it counts as no case file.
std::optional<QString> kaydin_dosyasi(const EvrakFormu& form)
{
    if (form.sonuc)
        if (const QString d = kayit::metin(*form.sonuc, "dosya_id"); !d.isEmpty())
            return d;
    const std::optional<QString> secili = form.dosya->secili();
    if (secili && *secili != DosyaSecici::YENI)
        return secili;
    return std::nullopt;
}

} // namespace

// Returns at once; `bitti` is called later, after the form has closed. If the upload or the
// reading fails, the user gets a warning and `bitti` is not called.
void tebligat_oku(QWidget* ust, const QString& yol, Bitti bitti)
{
    ApiIstemcisiPtr api = oturum().api;
    QPointer<QWidget> p(ust);
    calistir(
        ust,
        [api, yol]() {
            // Thrown inside the background call so that a missing server ends in the same warning
            // as any other error.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            Kayit belge = api->belge_yukle(yol);
            // Taken before the document is moved into the result, because the error path needs it
            // as well.
            const QString id = kayit::metin(belge, "id");
            try {
                Kayit okuma = api->tebligat_oku(id);
                return Kayit{{"belge", std::move(belge)}, {"okuma", std::move(okuma)}};
            } catch (...) {
                // A document that was not read has no paper and never will: it leaves the archive.
                try {
                    // A failing delete is swallowed, so the user is told why the reading failed
                    // and not why the clean-up did.
                    api->belge_sil(id);
                } catch (...) {
                }
                throw;
            }
        },
        [p, bitti](Kayit c) {
            if (p)
                _okundu(p, evrak::deger(c, "belge"), evrak::deger(c, "okuma"), bitti);
        },
        [p](const Hata& h) { kancalar::uyari(p, QStringLiteral("Tebligat oku"), okuma_hatasi(h)); });
}

// Continues after the reading, in one of two ways: an unrecognised paper opens the form with the
// document alone, a recognised notice opens it with the reading filled in. In both, a form closed
// without a result means the document is deleted.
void _okundu(QWidget* ust, const Kayit& belge, const Kayit& okuma, Bitti bitti)
{
    QPointer<QWidget> p(ust);
    const QString belge_id = kayit::metin(belge, "id");
    if (kayit::mantik(okuma, "taninmadi", false)) {
        EvrakFormu form(ust, std::nullopt, std::nullopt, std::nullopt, belge, true);
        form.exec();
        if (form.yz_vekalet) {
            // From here the document belongs to the power of attorney path, which also removes it
            // when nothing can open it. The deletion further down must therefore not be reached.
            const bool kaydedildi = vekaletname_ac(p, belge, *form.yz_vekalet);
            if (bitti)
                bitti(kaydedildi);
            return;
        }
        const bool kaydedildi = form.sonuc.has_value();
        if (!kaydedildi)
            belgeyi_sil(belge_id);
        // Worked out after the form has closed, since saving may have given the record its case
        // file.
        const std::optional<QString> dosya_id = kaydin_dosyasi(form);
        const std::optional<Kayit> oneri = form.yz_oneri;
        // Proposals are followed up only for a saved record. The first two steps also need a case
        // file to act on; the hearing can be proposed without one.
        if (kaydedildi && oneri) {
            if (dosya_id && kayit::mantik(*oneri, "bekleyen_oneri", false) && p)
                bekleyen_isaretle(p, *dosya_id);
            if (dosya_id && kayit::mantik(*oneri, "gerekceli_karar", false) && p)
                karar_sonrasi(p, *dosya_id);
            // Rebuilds the suggestion in the shape of a notice reading ("durusma", "birim",
            // "dosya_no"), so that durusma_oner() can treat both alike. "kaynak" set to "evrak"
            // selects the wording for a paper.
            if (const auto sonraki = evrak::nesne(*oneri, "sonraki_durusma"); sonraki && p) {
                Kayit d = Kayit::object();
                d["tarih"] = evrak::deger(*sonraki, "tarih");
                d["saat"] = evrak::deger(*sonraki, "saat");
                d["yer"] = Kayit();
                Kayit teklif{{"durusma", d},
                             {"birim", evrak::deger(*oneri, "mahkeme")},
                             {"dosya_no", ss(kayit::metin(*oneri, "esas_no"))},
                             {"kaynak", "evrak"}};
                durusma_oner(p, teklif, dosya_id);
            }
        }
        // The hearing question may still appear after this call, because durusma_oner() first
        // waits for the calendar.
        if (bitti)
            bitti(kaydedildi);
        return;
    }

    EvrakFormu form(ust, std::nullopt, std::nullopt, okuma, belge);
    form.exec();
    if (form.yz_vekalet) {
        // The AI button of the notice form found a power of attorney the user files as such.
        const bool kaydedildi = vekaletname_ac(p, belge, *form.yz_vekalet);
        if (bitti)
            bitti(kaydedildi);
        return;
    }
    const bool kaydedildi = form.sonuc.has_value();
    if (!kaydedildi)
        belgeyi_sil(belge_id);
    const std::optional<QString> dosya_id = kaydin_dosyasi(form);
    // Here the decision is recognised by the words of the reading, unlike above, where the
    // suggestion carries a flag for it.
    if (kaydedildi && dosya_id && gerekceli_karar_mi(okuma) && p)
        karar_sonrasi(p, *dosya_id);
    // The reading already has the shape durusma_oner() expects and is passed on unchanged.
    if (kaydedildi && evrak::nesne(okuma, "durusma") && p)
        durusma_oner(p, okuma, dosya_id);
    if (bitti)
        bitti(kaydedildi);
}

// Starts in the downloads folder. A cancelled choice comes back as an empty path and is turned
// into nullopt.
std::optional<QString> pdf_sec(QWidget* ust)
{
    const QString yol = kancalar::dosya_sec(ust, QStringLiteral("Evrakı seç (UYAP PDF'i, taranmış PDF ya da fotoğraf)"),
                                            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                                            QStringLiteral("PDF ya da fotoğraf (*.pdf *.jpg *.jpeg *.png)"));
    if (yol.isEmpty())
        return std::nullopt;
    return yol;
}

QToolButton* tebligat_dugmesi(QWidget* ust, Bitti bitti)
{
    auto* b = new QToolButton(ust);
    b->setObjectName(QStringLiteral("dugme"));
    b->setText(QStringLiteral(" Evrak oku"));
    b->setIcon(ikon(QStringLiteral("envelope-open"), QStringLiteral("brand")));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFont(yazi(QStringLiteral("caption")));
    b->setToolTip(ACIKLAMA());
    b->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(b);
    // The window is looked up at the click, as the button may sit in another one by then than when
    // it was made. The button is also the connection's context, so the handler ends with it.
    QObject::connect(b, &QToolButton::clicked, b, [b, bitti] {
        if (const std::optional<QString> yol = pdf_sec(b->window()))
            tebligat_oku(b->window(), *yol, bitti);
    });
    return b;
}

// ---- Hearing proposal ------------------------------------------------------------------------

QString durusma_sorusu(const Kayit& oneri)
{
    // Builds the question from whatever parts were read. With day, time and place the second line
    // is "day time · place"; without a time the trimming removes the extra blank, and with a place
    // alone the line is just the place.
    const Kayit d = evrak::deger(oneri, "durusma");
    const QString koken = kayit::metin(oneri, "kaynak") == QLatin1String("evrak") ? QStringLiteral("Evrakta sonraki duruşma günü var")
                                                                                  : QStringLiteral("Üst yazıda duruşma var");
    // "{day} {time} · {place}" without the blanks and dots of missing parts.
    QString satir = (tarih::goster(evrak::deger(d, "tarih")) + u' ' + kayit::metin(d, "saat").trimmed()).trimmed();
    const QString yer = kayit::metin(d, "yer").trimmed();
    if (!yer.isEmpty())
        satir = satir.isEmpty() ? yer : satir + QStringLiteral(" · ") + yer;
    return koken + QStringLiteral(":\n") + satir + QStringLiteral("\n\nTakvime ekleyeyim mi?");
}

// One hearing anywhere in the answer is enough, whatever its hour. The comparison is by beginning,
// so a longer type name that starts with "duruşma" counts too. An answer without entries gives
// false.
bool durusma_var(const Kayit& takvim_cevabi)
{
    for (const Kayit& k : kayit::liste(takvim_cevabi, "kayitlar"))
        if (kucuk(kayit::metin(k, "tur")).startsWith(QStringLiteral("duruşma")))
            return true;
    return false;
}

// Looks at that day's calendar before asking, so a hearing already entered is not proposed again.
// Without a readable day or a server it ends quietly.
void durusma_oner(QWidget* ust, const Kayit& oneri, const std::optional<QString>& dosya_id)
{
    const Kayit d = evrak::deger(oneri, "durusma");
    const std::optional<QDate> gun = tarih::gun_ya_da_yok(evrak::deger(d, "tarih"));
    ApiIstemcisiPtr api = oturum().api;
    if (!gun || !api)
        return;
    QPointer<QWidget> p(ust);
    // Captures by value, because it runs after this function has returned.
    const auto sor = [p, oneri, dosya_id, gun](const Kayit& takvim) {
        if (!p || durusma_var(takvim))
            return;
        if (!kancalar::soru(p, QStringLiteral("Duruşma"), durusma_sorusu(oneri)))
            return;
        const Kayit dd = evrak::deger(oneri, "durusma");
        const QString kaynak = kayit::metin(oneri, "kaynak") == QLatin1String("evrak") ? QStringLiteral("Evraktan")
                                                                                        : QStringLiteral("Tebliğ mazbatasından");
        // Trimmed, so a missing court or file number leaves no blank at the ends of the note.
        const QString not_ = (kaynak + QStringLiteral(": ") + kayit::metin(oneri, "birim") + u' ' +
                              kayit::metin(oneri, "dosya_no"))
                                 .trimmed();
        // A missing or unreadable time gives an invalid QTime; the form then opens with "time not
        // known" ticked instead of a made-up hour.
        const QTime saat = QTime::fromString(kayit::metin(dd, "saat"), QStringLiteral("HH:mm"));
        // The form is only filled in here; the entry is stored when the user saves it.
        TakvimFormu form(std::nullopt, dosya_id, *gun, p);
        kutuyu_sec(form.tur, QStringLiteral("Duruşma"));
        form.tum_gun->setChecked(!saat.isValid());
        if (saat.isValid())
            form.saat->ayarla(saat);
        form.yer->setText(kayit::metin(dd, "yer"));
        form.aciklama->setPlainText(not_);
        form.ayrinti->ac(true);
        form.exec();
    };
    // Asks for the day up to the next one, passing the case file if known. If the lookup fails,
    // `sor` gets an empty answer and the user is asked all the same: a doubled entry is easier to
    // notice than a missed hearing.
    calistir(
        ust,
        [api, gun, dosya_id]() {
            return api->takvim(*gun, gun->addDays(1), dosya_id);
        },
        [sor](Kayit c) { sor(c); },
        [sor](const Hata&) { sor(Kayit::object()); });
}

// ---- After a decision ------------------------------------------------------------------------

Kayit karar_degisikligi(KararCevabi cevap)
{
    // An explicit null clears the pending mark, and it is sent for each answer, including "later".
    // An appeal adds only the stage; a final decision adds status and stage: {bekleyen: null,
    // durum: "kesinlesti", asama: "kesinlesme"}.
    Kayit k{{"bekleyen", nullptr}};
    switch (cevap) {
    case KararCevabi::Istinaf:
        k["asama"] = "istinaf";
        break;
    case KararCevabi::Temyiz:
        k["asama"] = "temyiz";
        break;
    case KararCevabi::Kesinlesti:
        k["durum"] = "kesinlesti";
        k["asama"] = "kesinlesme";
        break;
    case KararCevabi::Sonra:
        break;
    }
    return k;
}

namespace {

KararCevabi karar_kutusu(QWidget* ust)
{
    auto kutu = kancalar::mesaj_kutusu(ust, kancalar::KutuTuru::soru, QStringLiteral("Gerekçeli karar geldi"),
                                       QStringLiteral("Bu dosyada gerekçeli karar geldi. Dosya ne olacak?"));
    kutu->setInformativeText(QStringLiteral("İstinaf: bölge adliye / bölge idare mahkemesine başvuru. Temyiz: Yargıtay / "
                                            "Danıştay'a başvuru. Süreyi tebliğ tarihinden itibaren Süreler'den kontrol et."));
    // Removes the standard buttons so that only the four choices below are offered.
    kutu->setStandardButtons(QMessageBox::NoButton);
    QAbstractButton* istinaf = kutu->addButton(QStringLiteral("İstinafa gidilecek"), QMessageBox::AcceptRole);
    QAbstractButton* temyiz = kutu->addButton(QStringLiteral("Temyize gidilecek"), QMessageBox::AcceptRole);
    QAbstractButton* kesin = kutu->addButton(QStringLiteral("Kesinleşti"), QMessageBox::AcceptRole);
    QAbstractButton* sonra = kutu->addButton(QStringLiteral("Sonra karar vereceğim"), QMessageBox::RejectRole);
    // Escape and closing the box count as "later", which changes neither stage nor status.
    kutu->setEscapeButton(sonra);
    kutu->exec();
    QAbstractButton* b = kutu->clickedButton();
    // Any button other than the first three falls through to "later", so an unexpected way out
    // commits the case to nothing.
    return b == istinaf ? KararCevabi::Istinaf : b == temyiz ? KararCevabi::Temyiz : b == kesin ? KararCevabi::Kesinlesti
                                                                                              : KararCevabi::Sonra;
}

} // namespace

// Returned by reference so that another question can be put in its place; while it is empty,
// karar_sonrasi() shows karar_kutusu().
KararSorusu& karar_sorusu()
{
    static KararSorusu s;
    return s;
}

// Waits for the user's answer, then sends the change in the background without an owner widget.
void karar_sonrasi(QWidget* ust, const QString& dosya_id)
{
    const Kayit degisiklik = karar_degisikligi(karar_sorusu() ? karar_sorusu()(ust) : karar_kutusu(ust));
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // Failures change nothing on screen; a stage the branch does not have is sent again without it.
    calistir(nullptr, [api, dosya_id, degisiklik]() {
        try {
            api->dosya_surec(dosya_id, degisiklik);
        } catch (const ApiHatasi& h) {
            // Only a refused stage is worth a second try. For a final decision the retry still
            // sends the status and clears the pending mark; other errors end here.
            if (h.kod != QLatin1String("asama_gecersiz") || !degisiklik.contains("asama"))
                return;
            // The captured change is constant inside the lambda, so the stage is taken out of a
            // copy.
            Kayit asamasiz = degisiklik;
            asamasiz.erase("asama");
            try {
                api->dosya_surec(dosya_id, asamasiz);
            } catch (...) {
            }
        }
    });
}

// Marks the case file as waiting for the reasoned decision; karar_degisikligi() clears the same
// field later. The message appears only once the server has taken the mark, and a failure is
// passed over in silence.
void bekleyen_isaretle(QWidget* ust, const QString& dosya_id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    QPointer<QWidget> p(ust);
    calistir(
        ust, [api, dosya_id]() { return api->dosya_surec(dosya_id, Kayit{{"bekleyen", "gerekceli_karar"}}); },
        [p](Kayit) {
            kancalar::bilgi(p, QStringLiteral("Gerekçeli karar"),
                            QStringLiteral("Dosyaya \"gerekçeli karar bekleniyor\" işareti kondu. Gerekçeli kararı (ya da "
                                           "tebliğ mazbatasını) bıraktığında sana istinaf / temyiz mi, kesinleşti mi diye "
                                           "soracağım. İşareti dosya kartından kaldırabilirsin."));
        },
        [](const Hata&) {});
}

// ---- Power of attorney -----------------------------------------------------------------------

VekaletnameAcici& vekaletname_acici()
{
    // One opener for the whole program; whoever sets it through the reference decides that powers
    // of attorney can be opened.
    static VekaletnameAcici a;
    return a;
}

bool vekaletname_acilabilir() { return bool(vekaletname_acici()); }

// Takes charge of the document: either the opener gets it, or it is deleted here. The result says
// whether it was recorded, so callers can pass it on as their own.
bool vekaletname_ac(QWidget* ust, const Kayit& belge, const Kayit& vekalet)
{
    if (!vekaletname_acilabilir()) {
        // Nothing would record the document: it does not stay behind.
        belgeyi_sil(kayit::metin(belge, "id"));
        return false;
    }
    return vekaletname_acici()(ust, belge, vekalet);
}

// Looks for the person whose full name equals `ad`, regardless of case and extra blanks: "Ad
// SOYAD" finds "ad soyad". Part of a name is not enough.
MuvekkilEslesmesi muvekkil_eslesmesi(const Kayit& kisiler_cevabi, const QString& ad)
{
    const QString aranan = kucuk(ad.simplified());
    // Without a name there is neither an id nor a message.
    if (aranan.isEmpty())
        return {};
    QStringList bulunan;
    for (const Kayit& k : kayit::liste(kisiler_cevabi, "kisiler"))
        if (kucuk((kayit::metin(k, "ad") + u' ' + kayit::metin(k, "soyad")).simplified()) == aranan)
            bulunan << kayit::metin(k, "id");
    // An id is returned only for a single match. With none or several, the user gets a text naming
    // which of the two it was and makes the choice.
    if (bulunan.size() == 1)
        return {bulunan.first(), QString()};
    return {std::nullopt, QStringLiteral("Belgedeki vekâlet veren: %1 (rehberde %2; müvekkili seç).")
                              .arg(ad.trimmed(), bulunan.isEmpty() ? QStringLiteral("bulunamadı")
                                                                   : QStringLiteral("birden çok eşleşme var"))};
}

// Only the document's id is known here, and vekaletname_ac() needs no more than that to delete it.
// A form without a document passes an empty object.
bool formdan_vekaletname(QWidget* ust, const EvrakFormu& form)
{
    if (!form.yz_vekalet)
        return false;
    const std::optional<QString> belge_id = form.belge->belge_id();
    return vekaletname_ac(ust, belge_id ? Kayit{{"id", ss(*belge_id)}} : Kayit::object(), *form.yz_vekalet);
}

// ---- Drop area -------------------------------------------------------------------------------

TebligatBirakmaAlani::TebligatBirakmaAlani(QWidget* ust) : QFrame(ust)
{
    setObjectName(QStringLiteral("tebligat_alani"));
    setAcceptDrops(true);
    // Set from the start, as the style sheet's second rule asks for this property.
    setProperty("uzerinde", false);
    setStyleSheet(QStringLiteral("QFrame#tebligat_alani { border: 1.5px dashed %1; background-color: %2; border-radius: %3px; }\n"
                                 "QFrame#tebligat_alani[uzerinde=\"true\"] { border-color: %4; background-color: %5; }\n")
                      .arg(renk(QStringLiteral("line")), renk(QStringLiteral("surface-raised")))
                      .arg(YARICAP().value(QStringLiteral("radius-md")))
                      .arg(renk(QStringLiteral("brand")), renk(QStringLiteral("takvim-bg"))));
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(16, 12, 16, 12);
    d->setSpacing(12);
    auto* simge = new QLabel;
    simge->setPixmap(ikon(QStringLiteral("envelope-open"), QStringLiteral("brand")).pixmap(26, 26));
    d->addWidget(simge, 0, Qt::AlignTop);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    metinler->addWidget(etiket(QStringLiteral("Gelen evrakı buraya bırak (PDF, taranmış PDF ya da fotoğraf)"),
                               QStringLiteral("body-strong"), false, true));
    metinler->addWidget(etiket(ACIKLAMA() + QStringLiteral(" Okunanlar formda karşına gelir; sen onaylamadan kaydedilmez."),
                               QStringLiteral("caption"), true, true));
    d->addLayout(metinler, 1);
    sec_dugmesi = new QPushButton(ikon(QStringLiteral("file-pdf")), QStringLiteral(" Dosya seç"));
    sec_dugmesi->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(sec_dugmesi);
    d->addWidget(sec_dugmesi, 0, Qt::AlignVCenter);
    connect(sec_dugmesi, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> yol = pdf_sec(window()))
            oku(*yol);
    });
}

// The first acceptable local file wins and the rest of the drop is ignored. Web addresses are
// passed over, since the upload needs a path on disk.
std::optional<QString> TebligatBirakmaAlani::aday(const QList<QUrl>& adresler)
{
    for (const QUrl& u : adresler)
        if (u.isLocalFile() && kabul_edilir(u.toLocalFile()))
            return u.toLocalFile();
    return std::nullopt;
}

// Qt does not apply the style sheet again when a property changes, so the area is unpolished and
// polished to switch its border and background.
void TebligatBirakmaAlani::uzerinde_ayarla(bool evet)
{
    setProperty("uzerinde", evet);
    style()->unpolish(this);
    style()->polish(this);
}

// Accepting here is what allows the drop to arrive later; the area lights up only for something it
// can take.
void TebligatBirakmaAlani::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls() && aday(e->mimeData()->urls())) {
        e->acceptProposedAction();
        uzerinde_ayarla(true);
    } else {
        e->ignore();
    }
}

void TebligatBirakmaAlani::dragLeaveEvent(QDragLeaveEvent* e)
{
    uzerinde_ayarla(false);
    QFrame::dragLeaveEvent(e);
}

void TebligatBirakmaAlani::dropEvent(QDropEvent* e)
{
    // A drop is not followed by a leave event, so the highlight has to be taken off here too.
    uzerinde_ayarla(false);
    // Checked anew, because the drop event brings its own data.
    const auto yol = e->mimeData()->hasUrls() ? aday(e->mimeData()->urls()) : std::nullopt;
    if (!yol) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    oku(*yol);
}

void TebligatBirakmaAlani::oku(const QString& yol)
{
    // The area may be gone before the reading and the form are finished. The signal is sent only
    // for a saved record, so listeners do not reload after a cancelled form.
    QPointer<TebligatBirakmaAlani> bu(this);
    tebligat_oku(window(), yol, [bu](bool kaydedildi) {
        if (bu && kaydedildi)
            emit bu->kaydedildi();
    });
}

} // namespace tebligat
