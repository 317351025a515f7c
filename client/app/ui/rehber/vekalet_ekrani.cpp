/*
 * Edits and lists powers of attorney: a dialog turns its controls into one record and back, and a
 * list widget loads records from the server and opens the dialog on them. The dialog's constructor
 * builds the controls first; then a stored record or a recognised document is written into them,
 * and on saving they are read back into a record for the API call. The list sends its person,
 * case-file, status and search filters with a load and keeps the answer by id, so a table row
 * leads back to its record. A result left in the dialog after it closes makes the list reload and
 * tell its listeners.
 */
#include "rehber/vekalet_ekrani.h"

#include "ajanda/tebligat_okuyucu.h"
#include "belge/belge_alani.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/coklu_secici.h"
#include "ortak/kancalar.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "bicim.h"
#include "hata.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"
#include "vekalet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString VEKALET_GECERLI = QStringLiteral("gecerli");

// Turns an empty id into nullopt, so that the selection boxes, the document field and the list's
// filters get an absent value instead of an id of length zero.
std::optional<QString> vekalet_kimligi(const QString& s)
{
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

// Starts from an explicit array, so an empty list is stored as an empty array and the field keeps
// its type.
Kayit vekalet_metinleri(const QStringList& l)
{
    Kayit k = Kayit::array();
    for (const QString& s : l)
        k.push_back(ss(s));
    return k;
}

// A date that is not set is stored as an explicit null; the key stays in the record.
Kayit vekalet_tarihi(const std::optional<QString>& iso) { return iso ? Kayit(ss(*iso)) : Kayit(nullptr); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Form

// One special power: its check box and its name, which wraps within its third of the row (the
// names are long) and ticks the box when clicked, as a check box's own text would.
class VekaletYetkisi : public QWidget
{
public:
    // The layout makes the box a child of this row, so the row deletes it and kutu_ stays valid as
    // long as the row lives. The caller may keep its own pointer for reading the tick, but must
    // not delete the box.
    VekaletYetkisi(const QString& ad, QCheckBox* kutu) : kutu_(kutu)
    {
        setObjectName(QStringLiteral("saydam"));
        auto* d = new QHBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(6);
        d->addWidget(kutu, 0, Qt::AlignTop);
        auto* yazi_ = new QLabel(ad);
        yazi_->setWordWrap(true);
        yazi_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        yazi_->setBuddy(kutu);
        // Lets a click on the name fall through to this row; otherwise the label would be the
        // widget under the mouse and mouseReleaseEvent would depend on what it does with the
        // event.
        yazi_->setAttribute(Qt::WA_TransparentForMouseEvents);
        d->addWidget(yazi_, 1);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Toggles on release and only inside the row, so pressing, dragging away and letting go
        // changes nothing. A left click on the box itself is taken by the box, so it is not
        // toggled a second time here.
        if (e->button() == Qt::LeftButton && kutu_->isEnabled() && rect().contains(e->position().toPoint()))
            kutu_->toggle();
        QWidget::mouseReleaseEvent(e);
    }

private:
    QCheckBox* kutu_;
};

// Builds every control before anything is filled in, because doldur writes to nearly all of them,
// those in the folded section included. The defaults set along the way are what a new record
// shows; an edited record overrides them near the end.
VekaletFormu::VekaletFormu(const std::optional<Kayit>& mevcut_, const QString& kisi_id, const QString& dosya_id,
                           QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Vekâletnameyi düzenle") : QStringLiteral("Vekâletname ekle"), 600, ust)
{
    mevcut = mevcut_;
    SILME = silme_ayari(QStringLiteral("vekalet_sil"));

    // An edited record brings its own client; kisi_id counts only for a new one.
    const QString muvekkil_id = mevcut ? kayit::metin(*mevcut, "muvekkil_kisi_id") : kisi_id;
    muvekkil = new KisiKutusu(QStringLiteral("Müvekkil seç"), vekalet_kimligi(muvekkil_id));
    muvekkil->setAccessibleName(QStringLiteral("Müvekkil"));
    belge_turu = secim_kutusu(vekalet::belge_turleri());
    belge_turu->setAccessibleName(QStringLiteral("Belge türü"));
    govde->addWidget(yan_yana({alan(QStringLiteral("Müvekkil"), muvekkil), alan(QStringLiteral("Belge türü"), belge_turu)}));

    tarih = new TarihKutusu;
    tarih->ayarla(tarih::bugun());
    tarih->setAccessibleName(QStringLiteral("Tarih"));
    noter = new QLineEdit;
    noter->setPlaceholderText(QStringLiteral("Kadıköy 12. Noterliği"));
    noter->setAccessibleName(QStringLiteral("Noter"));
    yevmiye_no = new QLineEdit;
    yevmiye_no->setPlaceholderText(QStringLiteral("18342"));
    yevmiye_no->setAccessibleName(QStringLiteral("Yevmiye no"));
    govde->addWidget(yan_yana({alan(QStringLiteral("Tarih"), tarih), alan(QStringLiteral("Noter"), noter),
                               alan(QStringLiteral("Yevmiye no"), yevmiye_no)},
                              {1, 2, 1}));

    belge = new BelgeAlani(QStringLiteral("Vekâletnamenin taranmış PDF'ini ya da fotoğrafını buraya bırak"));
    belge->setAccessibleName(QStringLiteral("Vekâletnamenin görüntüsü"));
    govde->addWidget(alan(QStringLiteral("Vekâletnamenin görüntüsü"), belge));

    Secenekler durumlar = vekalet::durumlar();
    // An older record's status that the table no longer knows stays choosable.
    if (const QString d = mevcut ? kayit::metin(*mevcut, "durum") : QString(); !d.isEmpty()) {
        bool var = false;
        for (const auto& [a, ad] : durumlar)
            var = var || a == d;
        // The unknown key serves as its own label: a stored status "x" that matches no entry is
        // added as {x, x}. It has to be added before the selector is built from the list, since
        // doldur later selects it by that key.
        if (!var)
            durumlar.append({d, d});
    }
    durum = new SegmentSecici(durumlar, nullptr, true);
    durum->setAccessibleName(QStringLiteral("Durum"));
    govde->addWidget(alan(QStringLiteral("Durum"), durum,
                          QStringLiteral("Dava vekâletnamesinin kanuni bir bitiş süresi yoktur; azil, istifa ya da başka "
                                         "bir sebeple sona erince durumu değiştir.")));

    sona_erme = new TarihKutusu;
    // Today is only the offer for the moment the status leaves valid. As long as the status is
    // valid the field is hidden and veri does not store this date.
    sona_erme->ayarla(tarih::bugun());
    sona_erme->setAccessibleName(QStringLiteral("Sona erme tarihi"));
    sona_erme_alani = alan(QStringLiteral("Sona erme tarihi"), sona_erme,
                           QStringLiteral("İstifada görev 15 gün sürer (AK md. 41); program Süreler'e ekler."));
    govde->addWidget(sona_erme_alani);

    ayrinti = new Katlanir(QStringLiteral("Daha fazla ayrıntı"));
    // dosya_id only preselects the box that feeds the list below. veri saves what is in the list,
    // so a case file that merely stands in the box is not linked.
    dosya_kutusu = new DosyaSecici(vekalet_kimligi(dosya_id), QStringLiteral("Dosya seç"));
    dosya_kutusu->setAccessibleName(QStringLiteral("Bağlı dosyalar"));
    dosyalar = new CokluSecici(dosya_kutusu);
    dosyalar->ekle_dugmesi->setAccessibleName(QStringLiteral("Dosya ekle"));
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Bağlı dosyalar"), dosyalar));

    kisi_kutusu = new KisiKutusu(QStringLiteral("Kişi seç"));
    kisi_kutusu->setAccessibleName(QStringLiteral("Adı geçenler"));
    ad_gecenler = new CokluSecici(kisi_kutusu);
    ad_gecenler->ekle_dugmesi->setAccessibleName(QStringLiteral("Kişi ekle"));
    ayrinti->alanlar->addWidget(
        alan(QStringLiteral("Adı geçenler"), ad_gecenler, QStringLiteral("Vekâletnamede adı geçen diğer kişiler.")));

    sifat = new QLineEdit;
    sifat->setPlaceholderText(QStringLiteral("Kendi adına / şirket adına / velayeten…"));
    sifat->setAccessibleName(QStringLiteral("Vekâlet sıfatı"));
    bitis = new TarihKutusu(true);
    // Begins without a date, where the other two date boxes begin with today; left like that, it
    // is saved as null.
    bitis->ayarla(std::nullopt);
    bitis->setAccessibleName(QStringLiteral("Bitiş tarihi"));
    ayrinti->alanlar->addWidget(yan_yana({alan(QStringLiteral("Vekâlet sıfatı"), sifat),
                                          alan(QStringLiteral("Bitiş tarihi"), bitis, QStringLiteral("Yalnız belgede yazıyorsa."))}));

    auto* yetkiler = new QWidget;
    yetkiler->setObjectName(QStringLiteral("saydam"));
    auto* izgara = new QGridLayout(yetkiler);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setHorizontalSpacing(12);
    izgara->setVerticalSpacing(6);
    int i = 0;
    // Fills the grid row by row, three to a row: the fifth power has i = 4 and lands in row 4 / 3
    // = 1, column 4 % 3 = 1. Each key is kept beside its box, which is how doldur, belgeden_doldur
    // and veri get from keys to ticks and back.
    for (const auto& [anahtar, ad] : vekalet::ozel_yetkiler()) {
        auto* kutu = new QCheckBox;
        kutu->setAccessibleName(ad);
        izgara->addWidget(new VekaletYetkisi(ad, kutu), i / 3, i % 3);
        yetki_kutulari.append({anahtar, kutu});
        ++i;
    }
    // Equal stretch gives the three columns the same share of spare width, so the long names wrap
    // within comparable space.
    for (int s = 0; s < 3; ++s)
        izgara->setColumnStretch(s, 1);
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Özel yetkiler (HMK md. 74)"), yetkiler,
                                     QStringLiteral("Sulh, feragat, kabul gibi işler vekâletnamede açıkça yazılı olmalıdır.")));

    aciklama = new QPlainTextEdit;
    // Tab moves on to the next control instead of typing a tab character into the note.
    aciklama->setTabChangesFocus(true);
    aciklama->setAccessibleName(QStringLiteral("Not"));
    satir_yuksekligi(aciklama, NOT_SATIRI);
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Not"), aciklama));
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    connect(durum, &SegmentSecici::degisti, this, [this] { gorunurlugu_yenile(); });

    // Valid is selected first so that a new record has a status; doldur then replaces it with the
    // stored one. The visibility call that follows gives the end-date field its first state
    // whether or not selecting emitted degisti.
    durum->sec(VEKALET_GECERLI);
    if (mevcut)
        doldur(*mevcut);
    gorunurlugu_yenile();
    muvekkil->setFocus();
    boyutla();
}

// Writes a stored record into the controls. Values that are absent fall back by field: the
// document kind keeps its default, the date becomes today, an empty status becomes valid, the end
// date keeps the constructor's today, and the expiry date is emptied.
void VekaletFormu::doldur(const Kayit& v)
{
    if (const QString t = kayit::metin(v, "belge_turu"); !t.isEmpty())
        kutuyu_sec(belge_turu, t);
    tarih->ayarla(tarih::gun_ya_da_yok(kayit::metin(v, "tarih")).value_or(tarih::bugun()));
    noter->setText(kayit::metin(v, "noter"));
    yevmiye_no->setText(kayit::metin(v, "yevmiye_no"));
    const QString d = kayit::metin(v, "durum");
    durum->sec(d.isEmpty() ? VEKALET_GECERLI : d);
    if (const auto s = tarih::gun_ya_da_yok(kayit::metin(v, "sona_erme_tarihi")))
        sona_erme->ayarla(*s);
    // Shortening keeps one label for each entry of dosya_adlari in the same order, as the labels
    // are handed over beside the list of ids.
    QStringList dosya_adlari;
    for (const QString& ad : kayit::metinler(v, "dosya_adlari"))
        dosya_adlari << bicim::kisa_dosya(ad);
    dosyalar->ayarla(kayit::metinler(v, "dosyalar"), dosya_adlari);
    ad_gecenler->ayarla(kayit::metinler(v, "ad_gecenler"), kayit::metinler(v, "ad_gecen_adlari"));
    sifat->setText(kayit::metin(v, "sifat"));
    bitis->ayarla(tarih::gun_ya_da_yok(kayit::metin(v, "bitis_tarihi")));
    const QStringList secili = kayit::metinler(v, "ozel_yetkiler");
    // Sets each box both ways, so a box whose key is not in the record is cleared as well.
    for (const auto& [anahtar, kutu] : yetki_kutulari)
        kutu->setChecked(secili.contains(anahtar));
    aciklama->setPlainText(kayit::metin(v, "aciklama"));
    // Unfolds the details when special powers, linked files, named persons or a capacity are
    // stored, so that they are not overlooked. The test reads the controls themselves and
    // therefore has to come after they have been filled.
    ayrinti->ac(!secili.isEmpty() || !dosyalar->degerler().isEmpty() || !ad_gecenler->degerler().isEmpty() ||
                !sifat->text().trimmed().isEmpty());
    // A stored document goes in through ayarla. yuklendi_say is for a document uploaded for this
    // form, which is removed again when the form is cancelled.
    belge->ayarla(vekalet_kimligi(kayit::metin(v, "belge_id")));
}

// Selects a status from code. The refresh is called directly, so the end-date field follows even
// if the selector reports nothing for a selection made this way.
void VekaletFormu::durum_sec(const QString& d)
{
    durum->sec(d);
    gorunurlugu_yenile();
}

// A valid power has no end date, so its field is hidden for that status. The box keeps its date
// while hidden; veri is what leaves it out of the record.
void VekaletFormu::gorunurlugu_yenile()
{
    sona_erme_alani->setVisible(durum->secili() != VEKALET_GECERLI);
}

// Lays what was recognised over the form's present content. Only values that were found overwrite
// a field, and power boxes are ticked but not cleared, so an empty recognition leaves the
// defaults. The client look-up comes last and finishes later, when the user may already be working
// in the form.
void VekaletFormu::belgeden_doldur(const Kayit& belge_kaydi, const Kayit& t)
{
    if (const auto g = tarih::gun_ya_da_yok(kayit::metin(t, "tarih")))
        tarih->ayarla(*g);
    if (const QString n = kayit::metin(t, "noter"); !n.isEmpty())
        noter->setText(n);
    if (const QString y = kayit::metin(t, "yevmiye_no"); !y.isEmpty())
        yevmiye_no->setText(y);
    const QStringList yetkiler = kayit::metinler(t, "ozel_yetkiler");
    // A recognised key that has no box in the form has no effect here.
    for (const auto& [anahtar, kutu] : yetki_kutulari)
        if (yetkiler.contains(anahtar))
            kutu->setChecked(true);
    if (!yetkiler.isEmpty())
        ayrinti->ac(true);

    // The document was uploaded for this power: cancelling the form removes it.
    const QString belge_id = kayit::metin(belge_kaydi, "id");
    if (!belge_id.isEmpty()) {
        belge->yuklendi_say(belge_kaydi);
        ApiIstemcisiPtr api = oturum().api;
        if (api && kayit::metin(belge_kaydi, "ad").isEmpty()) {
            // Only its id came: its name and kind follow for the attached line.
            calistir(this, [api, belge_id] { return api->belge(belge_id); },
                     [this, belge_id](Kayit b) {
                         // The user may have removed or replaced the document before the answer
                         // came. Its details are used only if the field still holds the id that
                         // was asked for and the answer is about that same id.
                         if (belge->belge_id() == belge_id && kayit::metin(b, "id") == belge_id)
                             belge->yuklendi_say(b);
                     });
        }
    }

    const QString ad = kayit::metin(t, "muvekkil").trimmed();
    if (ad.isEmpty())
        return;
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // A failed load goes on as an empty answer, so success and failure end in the same matching
    // step, and a reason given there can reach the note.
    calistir(
        this, [api] { return api->kisiler(); }, [this, ad](Kayit c) { muvekkil_eslestir(c, ad); },
        [this, ad](const Hata&) { muvekkil_eslestir(Kayit::object(), ad); });
}

// There are three outcomes: a found id is selected, a reason without an id is written into the
// note, and with neither the form stays as it is.
void VekaletFormu::muvekkil_eslestir(const Kayit& kisiler_cevabi, const QString& ad)
{
    const tebligat::MuvekkilEslesmesi e = tebligat::muvekkil_eslesmesi(kisiler_cevabi, ad);
    if (e.kisi_id) {
        muvekkili_sec(*e.kisi_id);
        return;
    }
    if (e.not_metni.isEmpty())
        return;
    // Keeps what is already in the note and puts the reason on a new line: "A" and "B" become "A",
    // line break, "B". An empty note gets the reason alone, with no blank line before it.
    const QString eski = aciklama->toPlainText().trimmed();
    aciklama->setPlainText(eski.isEmpty() ? e.not_metni : eski + u'\n' + e.not_metni);
    // The note sits in the folded section, so that is opened to make the reason visible.
    ayrinti->ac(true);
}

// Index -1 and index 0 both count as nothing chosen; from index 1 on, the present choice is kept
// and the match is dropped.
void VekaletFormu::muvekkili_sec(const QString& kisi_id)
{
    // Something the user chose meanwhile stays; otherwise the box takes the match as soon as
    // the directory it loads by itself has arrived.
    if (muvekkil->currentIndex() <= 0)
        muvekkil->sec(kisi_id);
}

// Reads the controls into a complete record. The client is the one required field and is checked
// first, by an exception, before anything is built. Each key is written even if its control is
// empty, as null, an empty string or an empty array, so clearing a field while editing is part of
// what gets saved.
Kayit VekaletFormu::veri()
{
    const std::optional<QString> kisi = muvekkil->secili();
    if (!kisi)
        throw DogrulamaHatasi(QStringLiteral("Müvekkili seç."));
    // No selected segment counts as valid, so d is not empty. An empty selection thus becomes
    // "gecerli", and the end date below becomes null.
    const QString d = durum->secili().isEmpty() ? VEKALET_GECERLI : durum->secili();
    Kayit v = Kayit::object();
    v["muvekkil_kisi_id"] = ss(*kisi);
    const QVariant tur = kutu_degeri(belge_turu);
    v["belge_turu"] = ss(tur.isValid() ? tur.toString() : QStringLiteral("vekaletname"));
    v["tarih"] = vekalet_tarihi(tarih->iso());
    v["noter"] = ss(noter->text().trimmed());
    v["yevmiye_no"] = ss(yevmiye_no->text().trimmed());
    v["durum"] = ss(d);
    // The hidden box may still hold today or an earlier choice, so the status decides and not the
    // box: with "gecerli" the date is dropped.
    v["sona_erme_tarihi"] = d == VEKALET_GECERLI ? Kayit(nullptr) : vekalet_tarihi(sona_erme->iso());
    v["dosyalar"] = vekalet_metinleri(dosyalar->degerler());
    v["ad_gecenler"] = vekalet_metinleri(ad_gecenler->degerler());
    v["sifat"] = ss(sifat->text().trimmed());
    v["bitis_tarihi"] = vekalet_tarihi(bitis->iso());
    QStringList yetkiler;
    // The keys come out in the order of the boxes, not in the order they were ticked.
    for (const auto& [anahtar, kutu] : yetki_kutulari)
        if (kutu->isChecked())
            yetkiler << anahtar;
    v["ozel_yetkiler"] = vekalet_metinleri(yetkiler);
    v["aciklama"] = ss(aciklama->toPlainText());
    const std::optional<QString> b = belge->belge_id();
    v["belge_id"] = b ? Kayit(ss(*b)) : Kayit(nullptr);
    return v;
}

// The returned function holds copies of the record and the id and no pointer to the form, so it
// reads no widget when it runs. A new record has no id; an edited one passes its own, which tells
// the two saves apart.
FormDiyalogu::KaydetIslevi VekaletFormu::kaydet_islevi(const Kayit& v)
{
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    return [v, id](ApiIstemcisi& api) { return api.vekalet_kaydet(v, id); };
}

// Each way of finishing the dialog passes through here, which makes it the place to settle the
// uploaded document. That and the message both come before the base class closes the form.
void VekaletFormu::done(int sonuc_kodu)
{
    // A deletion also leaves a result, but one with the key "silindi". Closing with Accepted and
    // such a result therefore gives false, as does cancelling; only a stored record gives true.
    const bool kaydedildi = sonuc_kodu == QDialog::Accepted && sonuc.has_value() && !kayit::var(*sonuc, "silindi");
    if (kaydedildi) {
        const Kayit sure = kayit::alt(*sonuc, "sure");
        // The message appears only if the answer's "sure" part is an object with content; null or
        // an empty object means there is nothing to report.
        if (sure.is_object() && !sure.empty())
            kancalar::bilgi(this, QStringLiteral("Süre eklendi"), vekalet::sure_eklendi_metni(sure));
    }
    // Tells the document field how the form ended, so it can keep the upload after a save or
    // remove it after a cancel.
    belge->bitir(kaydedildi);
    FormDiyalogu::done(sonuc_kodu);
}

// The form lives on the stack and exec blocks until it closes, so its result can still be read
// afterwards. Cancelling and deleting both return false.
bool vekaletname_formu_ac(QWidget* ust, const Kayit& belge, const Kayit& tanima)
{
    VekaletFormu form(std::nullopt, QString(), QString(), ust);
    form.belgeden_doldur(belge, tanima);
    form.exec();
    return form.sonuc.has_value() && !kayit::var(*form.sonuc, "silindi");
}

// Writes the function's address into the slot that the accessor returns by reference, so this has
// to run before a caller goes through that slot to open the form.
void vekaletname_acicisini_kaydet() { tebligat::vekaletname_acici() = &vekaletname_formu_ac; }

// ---------------------------------------------------------------------------------------------
// List

VekaletListesi::VekaletListesi(bool tam, QWidget* ust) : QWidget(ust), tam_(tam)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    // Only the full list gets the search field, status chips and export button. In the short one
    // arama and arama_zamanlayici stay null and durum_dugmeleri stays empty, so code using them
    // has to allow for that.
    if (tam_) {
        arama = arama_alani(QStringLiteral("Müvekkil, noter ya da yevmiye no ara"), QStringLiteral("Vekâletnamelerde ara"), 220, 320);
        ust_satir->addWidget(arama, 2);
        // The first chip has the empty key, which yenile turns into no status filter.
        FiltreSecenekleri secenekler{{QString(), QStringLiteral("Tümü")}};
        for (const auto& [anahtar, ad] : vekalet::durumlar())
            secenekler.append({anahtar, ad});
        FiltreSatiri cipler = filtre_dugmeleri(secenekler, [this](const QString& a) { durum_sec(a); });
        durum_dugmeleri = cipler.dugmeler;
        for (QToolButton* b : std::as_const(durum_dugmeleri))
            b->setAccessibleName(QStringLiteral("Durum: ") + b->text());
        // Relies on the empty key put first above: without that entry, value() would return a null
        // pointer. The checked chip matches durum_, which also starts empty.
        durum_dugmeleri.value(QString())->setChecked(true);
        cipler.satir->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        ust_satir->addWidget(cipler.satir);
        ust_satir->addStretch(1);
        ust_satir->addWidget(disari_aktar::dugme(this, [this] { return rapor(); }, true));
        ekle = new QPushButton(QStringLiteral(" Vekâletname ekle"));
        ekle->setObjectName(QStringLiteral("birincil"));
        ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
        ekle->setFont(yazi(QStringLiteral("body-strong")));
    } else {
        ust_satir->addStretch(1);
        ekle = new QPushButton(QStringLiteral(" Vekâletname ekle"));
        ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("ink")));
        ekle->setFont(yazi(QStringLiteral("caption")));
    }
    ekle->setCursor(Qt::PointingHandCursor);
    // Inside a dialog a push button would otherwise be auto-default, and Enter in another field
    // could open the form.
    ekle->setAutoDefault(false);
    dugme_adi_ver(ekle);
    ust_satir->addWidget(ekle);
    d->addLayout(ust_satir);

    QList<Sutun> sutunlar;
    // The columns have to follow the order of TamSutun or KisaSutun and of the cells that satir
    // returns; a new column means changing all of them. The unnamed last one takes the document
    // widget.
    if (tam_)
        sutunlar = {{QStringLiteral("Tarih"), Genislik::Icerik, 0, true},
                    {QStringLiteral("Müvekkil"), Genislik::Esnek},
                    {QStringLiteral("Noter · yevmiye")},
                    {QStringLiteral("Dosyalar"), Genislik::Esnek},
                    {QStringLiteral("Durum"), Genislik::Sabit, 140},
                    {QString(), Genislik::Sabit, 44}};
    else
        sutunlar = {{QStringLiteral("Tarih"), Genislik::Icerik, 0, true},
                    {QStringLiteral("Noter · yevmiye"), Genislik::Esnek},
                    {QStringLiteral("Özel yetkiler"), Genislik::Esnek},
                    {QStringLiteral("Durum"), Genislik::Sabit, 140},
                    {QString(), Genislik::Sabit, 44}};
    tablo = new ListeTablosu(QStringLiteral("Vekâletnameler"), sutunlar);
    d->addWidget(tablo, 1);
    bos = etiket(QStringLiteral("Vekâletname yok."), QStringLiteral("body"), true);
    bos->hide();
    d->addWidget(bos);
    if (!tam_)
        d->addStretch(0);

    if (arama) {
        // Typing reloads once the typing pauses; the newest answer wins (see yenile).
        arama_zamanlayici = arama_gecikmesi(arama, [this] { yenile(); });
    }
    connect(ekle, &QPushButton::clicked, this, [this] { yeni(); });
    connect(tablo, &ListeTablosu::satir_acildi, this, &VekaletListesi::ac);
    // The last callback does the same as formu_ac after a change: reload first, then tell the
    // listeners.
    sag_tik::tabloya_bagla(tablo, this, [this](int r) { ac(r); }, QStringLiteral("vekalet_sil"),
                           QStringLiteral("Vekâletname"), [this] {
                               yenile();
                               emit degisti();
                           });
    // The document column is the last in both layouts but has a different number: T_BELGE is 5,
    // K_BELGE is 4.
    bilesen_sutunu(tablo, tam_ ? int(T_BELGE) : int(K_BELGE), [this](int r) { return belge_hucresi_yap(r); });
}

// The two ids do more than filter: formu_ac also hands them to the form, so a new power starts
// with this person and case file.
void VekaletListesi::suz(const QString& kisi_id, const QString& dosya_id)
{
    kisi_id_ = kisi_id;
    dosya_id_ = dosya_id;
    yenile();
}

// Sets the chips by hand so that exactly the one with this key is checked, also when the call
// comes from code and not from a click. In the short list there are no chips and the loop does
// nothing, but the filter still applies.
void VekaletListesi::durum_sec(const QString& d)
{
    durum_ = d;
    for (auto it = durum_dugmeleri.cbegin(); it != durum_dugmeleri.cend(); ++it)
        it.value()->setChecked(it.key() == d);
    yenile();
}

void VekaletListesi::yenile()
{
    // This load already takes the current search text, so a delayed one still waiting would only
    // repeat it. Typing and then clicking a chip at once gives one load, not two.
    if (arama_zamanlayici)
        arama_zamanlayici->stop();
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const std::optional<QString> kisi = vekalet_kimligi(kisi_id_);
    const std::optional<QString> dosya = vekalet_kimligi(dosya_id_);
    const std::optional<QString> durum = vekalet_kimligi(durum_);
    const QString ara = arama ? arama->text() : QString();
    // Loads overlap while the user types or clicks: only the newest answer is shown.
    const quint64 sira = ++sira_;
    calistir(
        this, [api, kisi, dosya, durum, ara] { return api->vekaletnameler(kisi, dosya, durum, ara); },
        [this, sira](Kayit c) {
            // If loads 4 and 5 overlap, sira_ is 5. An answer to 4 no longer matches and is
            // dropped whenever it comes; the error handler below does the same for a late failure.
            if (sira == sira_)
                doldur(c);
        },
        [this, sira, hata = _hata(this, QStringLiteral("Vekâletnameler"))](const Hata& h) {
            if (sira == sira_)
                hata(h);
        });
}

// Rebuilds the id map before the table, because the document cells and the opening of a row look
// their record up there. Clearing it first means that a record no longer in the answer cannot be
// opened.
void VekaletListesi::doldur(const Kayit& cevap)
{
    Kayit liste = kayit::liste(cevap, "vekaletnameler");
    kayitlar_.clear();
    for (const Kayit& v : liste)
        kayitlar_.insert(kayit::metin(v, "id"), v);
    // Has to be read before the list is moved into the table; after that its content can no longer
    // be relied on.
    const bool bos_mu = liste.empty();
    tablo->doldur(std::move(liste), [this](const Kayit& v) { return satir(v); });
    tablo->setVisible(!bos_mu);
    bos->setVisible(bos_mu);
}

// Builds one row: the id that tablo->kimlik later gives back, then the cells in column order. The
// empty last cell keeps the place of the document widget.
Satir VekaletListesi::satir(const Kayit& v) const
{
    const QString id = kayit::metin(v, "id");
    const QString d = kayit::metin(v, "durum");
    const QString tarih_ = kayit::metin(v, "tarih");
    Hucre tarih_hucresi(vekalet::tarih_metni(v), tarih_);
    Hucre durum_hucresi = cipli_hucre({{vekalet::durum_metni(d), vekalet::DURUM_RENGI(d)}});
    if (tam_) {
        const QString muvekkil = kayit::metin(v, "muvekkil");
        Hucre dosyalar(vekalet::dosyalar_metni(v));
        dosyalar.ipucu = kayit::metinler(v, "dosya_adlari").join(u'\n');   // the whole labels
        return {id,
                {tarih_hucresi, muvekkil.isEmpty() ? QStringLiteral("—") : muvekkil, vekalet::noter_yevmiye(v), dosyalar,
                 durum_hucresi, Hucre()}};
    }
    Hucre yetkiler(vekalet::ozel_yetkiler_metni(v));
    yetkiler.ipucu = yetkiler.metin;   // a long list is cut in the column
    return {id, {tarih_hucresi, vekalet::noter_yevmiye(v), yetkiler, durum_hucresi, Hucre()}};
}

// Finds the record by the row's id and not by its position in the answer. A row without a known
// record or without a document gets no widget.
QWidget* VekaletListesi::belge_hucresi_yap(int satir_)
{
    const auto it = kayitlar_.constFind(tablo->kimlik(satir_));
    if (it == kayitlar_.cend())
        return nullptr;
    const QString b = kayit::metin(*it, "belge_id");
    if (b.isEmpty())
        return nullptr;
    return belge_hucresi(window(), b);
}

void VekaletListesi::ac(int satir_)
{
    const auto it = kayitlar_.constFind(tablo->kimlik(satir_));
    // The form gets a copy. While it is open its event loop runs, and a load finishing in that
    // time makes doldur clear kayitlar_, which would leave a reference into the map dangling.
    if (it != kayitlar_.cend())
        formu_ac(Kayit(*it));
}

bool VekaletListesi::yeni() { return formu_ac(std::nullopt); }

// Returns true only for a save. A deletion also reloads and emits degisti but returns false, and a
// form closed without a result does neither.
bool VekaletListesi::formu_ac(const std::optional<Kayit>& mevcut)
{
    VekaletFormu form(mevcut, kisi_id_, dosya_id_, window());
    form.exec();
    if (!form.sonuc)
        return false;
    yenile();
    emit degisti();
    return !kayit::var(*form.sonuc, "silindi");
}

// Built from the table as it stands, so the report follows the filters of the last load shown and
// asks the server for nothing.
disari_aktar::RaporVerisi VekaletListesi::rapor() const
{
    return {QStringLiteral("Vekâletnameler"), QString(), {disari_aktar::tablo_bolumu(tablo)}};
}

#include "moc_vekalet_ekrani.cpp"
