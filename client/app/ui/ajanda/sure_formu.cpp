/*
 * Edits a legal deadline and shows the last day the server calculates for it. Changes to the
 * amount, unit, start day or case file pass through onizlemeyi_yenile to the preview, which waits
 * briefly, asks the server and displays the answer with its steps and warnings. Templates arrive
 * separately and fill the same fields when chosen, so they reach the preview by the same path. On
 * saving, SureAlanlari::veri checks and collects the fields, and SureFormu adds the case file,
 * start day, note and the values it only carries along. The calculated day is never saved from
 * here: a last day is sent only when it was set by hand.
 */
#include "ajanda/sure_formu.h"

#include "ortak/arka_gorev.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// Used when the reference data holds no units, so the unit box is never left empty.
const Secenekler& VARSAYILAN_SURE_BIRIMLERI()
{
    static const Secenekler b = {{"gun", "gün"}, {"hafta", "hafta"}, {"ay", "ay"}};
    return b;
}

namespace {

// The legal basis as lists show it: the server may append an explanation after " — ".
QString sure_dayanak_kismi(const QString& dayanak) { return dayanak.section(QStringLiteral(" — "), 0, 0); }

Kayit sure_kayit_degeri(const Kayit& k, const char* anahtar)
{
    // A missing key and a value that is not a record both give null. The key is checked first,
    // because reading an absent key of a const record is not allowed.
    return k.is_object() && k.contains(anahtar) ? k[anahtar] : Kayit(nullptr);
}

} // namespace

// ---- Preview ---------------------------------------------------------------------------------

SureOnizleme::SureOnizleme(QWidget* ust) : Kart(QString(), true, ust)
{
    icerik->setSpacing(4);
    icerik->addWidget(etiket(QStringLiteral("Önerilen son gün"), QStringLiteral("caption"), true));
    gun = etiket(QStringLiteral("—"), QStringLiteral("section"));
    gun->setTextInteractionFlags(Qt::TextSelectableByMouse);
    icerik->addWidget(gun);
    gerekce = etiket(QString(), QStringLiteral("caption"), true, true);
    gerekce->hide();
    icerik->addWidget(gerekce);
    uyari = etiket(QString(), QStringLiteral("caption"), false, true);
    uyari->setObjectName(QStringLiteral("hata"));
    uyari->hide();
    icerik->addWidget(uyari);

    zamanlayici = new QTimer(this);
    // Starting a running timer restarts it, so a burst of changes ends in one request, sent after
    // the last of them.
    zamanlayici->setSingleShot(true);
    zamanlayici->setInterval(GECIKME_MS);
    connect(zamanlayici, &QTimer::timeout, this, &SureOnizleme::sor);
}

void SureOnizleme::guncelle(const std::optional<QDate>& baslangic, qint64 miktar, const QString& birim,
                            const std::optional<QString>& dosya_id)
{
    // Only stored here; sor reads them when the timer fires. Typing 1, 12, 120 without a pause
    // asks about 120 alone.
    baslangic_ = baslangic;
    miktar_ = miktar;
    birim_ = birim;
    dosya_id_ = dosya_id;
    // Whatever is still on its way was asked about other inputs.
    ++sira_;
    zamanlayici->start();
}

void SureOnizleme::sor()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // The start day can be missing when its source gives none; without it, or with an amount of
    // zero or less, there is nothing to ask.
    if (!baslangic_ || !baslangic_->isValid() || miktar_ <= 0) {
        // The inputs no longer make a period: an earlier day would be read as theirs.
        temizle();
        return;
    }
    // Takes a number of its own. If guncelle left the counter at 7, this request is 8, and its
    // answer is shown only while the counter still reads 8; the next change makes it 9.
    const quint64 sira = ++sira_;
    // The background task works on copies, since the members can change while it runs.
    const QDate baslangic = *baslangic_;
    const qint64 miktar = miktar_;
    const QString birim = birim_;
    const std::optional<QString> dosya_id = dosya_id_;
    calistir(
        this, [api, baslangic, miktar, birim, dosya_id] { return api->sure_hesapla(baslangic, miktar, birim, dosya_id); },
        [this, sira](Kayit c) {
            if (sira == sira_)
                goster(c);
        },
        // A failed calculation leaves the last one on screen.
        [](const Hata&) {});
}

void SureOnizleme::temizle()
{
    // The suggestion goes along with its text; otherwise ticking the manual box would still copy
    // the old day into the last-day field.
    onerilen_.reset();
    gun->setText(QStringLiteral("—"));
    gerekce->clear();
    gerekce->hide();
    uyari->clear();
    uyari->hide();
}

void SureOnizleme::goster(const Kayit& cevap)
{
    // A missing or unreadable day leaves no suggestion and shows the dash, while the steps and
    // warnings of the answer are still displayed.
    onerilen_ = tarih::gun_ya_da_yok(kayit::metin(cevap, "son_gun"));
    gun->setText(onerilen_ ? tarih::uzun(onerilen_) : QStringLiteral("—"));
    const QStringList adimlar = kayit::metinler(cevap, "adimlar");
    QStringList satirlar{QStringLiteral("Nasıl hesaplandı:")};
    // Steps are numbered from 1. The number is put in first, so a percent sign inside a step's
    // text is not taken for a placeholder.
    for (int i = 0; i < adimlar.size(); ++i)
        satirlar << QStringLiteral("%1. %2").arg(i + 1).arg(adimlar.at(i));
    gerekce->setText(satirlar.join(u'\n'));
    // Depends on the steps and not on the text, which always holds the heading line.
    gerekce->setVisible(!adimlar.isEmpty());
    const QStringList uyarilar = kayit::metinler(cevap, "uyarilar");
    uyari->setText(uyarilar.join(u'\n'));
    uyari->setVisible(!uyarilar.isEmpty());
    emit gosterildi();
}

// ---- Fields ----------------------------------------------------------------------------------

SureAlanlari::SureAlanlari(QDateEdit* baslangic_kutusu, DosyaSecici* dosya, QWidget* ust,
                           std::function<QDate()> baslangic_islevi)
    : QWidget(ust), dosya_(dosya), baslangic_islevi_(std::move(baslangic_islevi))
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    sablon = new QComboBox;
    sablon->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Index 0 carries no data. sablon_secildi takes it as "change nothing" and veri saves it as no
    // template.
    sablon->addItem(QStringLiteral("Kendim gireceğim"));
    d->addWidget(alan(QStringLiteral("Şablon"), sablon,
                      QStringLiteral("Sık kullanılan süreler; dayanağı ile birlikte doldurur.")));

    baslik = new QLineEdit;
    baslik->setPlaceholderText(QStringLiteral("Cevap dilekçesi"));
    d->addWidget(alan(QStringLiteral("Ne için?"), baslik));

    miktar = new QSpinBox;
    // Amounts from templates and stored records are clamped to this same range before they are
    // set.
    miktar->setRange(1, 999);
    miktar->setValue(2);
    miktar->setAccessibleName(QStringLiteral("Süre"));
    birim = new QComboBox;
    birim->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    birim->setAccessibleName(QStringLiteral("Süre birimi"));
    // Must run before templates are listed, because their captions take the unit names from this
    // box, and before the connections below, so that filling it triggers no preview.
    birimleri_doldur();
    auto* sure_kutusu = new QWidget;
    sure_kutusu->setObjectName(QStringLiteral("saydam"));
    auto* sd = new QHBoxLayout(sure_kutusu);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(8);
    sd->addWidget(miktar, 1);
    sd->addWidget(birim, 2);
    QWidget* sure_alani = alan(QStringLiteral("Süre"), sure_kutusu);
    // With a date box from the caller, only the amount and unit are laid out here and the box
    // stays where the caller put it. Without one, the group makes its own, set to today.
    if (baslangic_kutusu) {
        baslangic = baslangic_kutusu;
        d->addWidget(sure_alani);
    } else {
        auto* kendi = new TarihKutusu;
        kendi->ayarla(tarih::bugun());
        baslangic = kendi;
        baslangic_alani = alan(QStringLiteral("Başlangıç (tebliğ / tefhim günü)"), kendi);
        d->addWidget(yan_yana({baslangic_alani, sure_alani}));
    }

    dayanak = new QLineEdit;
    dayanak->setPlaceholderText(QStringLiteral("HMK md. 127"));
    d->addWidget(alan(QStringLiteral("Dayanak"), dayanak));

    onizleme = new SureOnizleme;
    d->addWidget(onizleme);

    auto* elle_satiri = new QWidget;
    elle_satiri->setObjectName(QStringLiteral("saydam"));
    auto* ed = new QHBoxLayout(elle_satiri);
    ed->setContentsMargins(0, 0, 0, 0);
    ed->setSpacing(12);
    elle = new QCheckBox(QStringLiteral("Son günü elle belirle"));
    son_gun = new TarihKutusu;
    son_gun->setAccessibleName(QStringLiteral("Son gün"));
    son_gun->ayarla(tarih::bugun());
    son_gun->setEnabled(false);
    son_gun->setMinimumWidth(170);   // the whole date, also at larger text sizes
    ed->addWidget(elle);
    ed->addWidget(son_gun);
    ed->addStretch(1);
    d->addWidget(elle_satiri);

    // Connected only after the starting values are in place, so that setting them does not run the
    // handlers.
    connect(sablon, &QComboBox::currentIndexChanged, this, &SureAlanlari::sablon_secildi);
    connect(miktar, &QSpinBox::valueChanged, this, &SureAlanlari::onizlemeyi_yenile);
    connect(birim, &QComboBox::currentIndexChanged, this, &SureAlanlari::onizlemeyi_yenile);
    connect(baslangic, &QDateEdit::dateChanged, this, &SureAlanlari::onizlemeyi_yenile);
    connect(elle, &QCheckBox::toggled, this, [this](bool acik) {
        son_gun->setEnabled(acik);
        // Overriding starts from the suggestion, unless a day is already there.
        if (acik && !son_gun_ayarli_ && onizleme->onerilen())
            son_gun->ayarla(onizleme->onerilen());
    });
    // The picker is optional; without it the preview is asked for no case file and the templates
    // are those of all branches.
    if (dosya_) {
        connect(dosya_, &Secici::currentIndexChanged, this, &SureAlanlari::onizlemeyi_yenile);
        // Once the case files are known, the templates of the chosen one's branch; a later choice
        // of another case file does not ask again.
        connect(dosya_, &DosyaSecici::yuklendi, this, [this] {
            const std::optional<Kayit> d = dosya_->secili_dosya();
            const QString kol = d ? kayit::metin(*d, "yargi_kolu") : QString();
            // No chosen case file, or one without a branch, asks for the templates of all
            // branches.
            sablonlari_iste(kol.isEmpty() ? std::nullopt : std::optional<QString>(kol));
        });
    }
    // The case files are still loading: all templates for now.
    sablonlari_iste(std::nullopt);
    onizlemeyi_yenile();
}

void SureAlanlari::birimleri_doldur()
{
    Secenekler birimler;
    const Kayit ref = kayit::alt(oturum().referans, "sure_birimleri");
    // The caption is what the user sees; the key is stored as item data, and that is what the
    // preview and the save send.
    for (auto it = ref.begin(); it != ref.end(); ++it)
        birimler.append({qs(it.key()), kayit::deger_metni(it.value())});
    if (birimler.isEmpty())
        birimler = VARSAYILAN_SURE_BIRIMLERI();
    for (const auto& [anahtar, ad] : birimler)
        birim->addItem(ad, anahtar);
    // Weeks are the default, matching the starting amount of 2; if the unit is not offered,
    // findData gives -1 and the first one is taken.
    const int hafta = birim->findData(QStringLiteral("hafta"));
    birim->setCurrentIndex(hafta >= 0 ? hafta : 0);
}

void SureAlanlari::sablonlari_iste(const std::optional<QString>& kol)
{
    // Without a server connection the list keeps its single manual entry.
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // The answer for the branch must not be replaced by the slower one for all branches.
    const quint64 sira = ++sablon_sirasi_;
    calistir(
        this, [api, kol] { return api->sure_sablonlari(kol); },
        [this, sira](Kayit c) {
            if (sira == sablon_sirasi_)
                sablonlari_uygula(c);
        },
        // A failed request leaves the list as it was.
        [](const Hata&) {});
}

namespace {

// Selects `kod` without a change signal; a code the list does not hold is added under its own
// name, so that saving keeps it.
void sablonu_sessizce_sec(QComboBox* kutu, const QString& kod)
{
    // No code leaves the present choice as it is.
    if (kod.isEmpty())
        return;
    // The signal would run sablon_secildi and overwrite the title, amount, unit and basis with the
    // template's values.
    const QSignalBlocker engel(kutu);
    int i = kutu->findData(kod);
    if (i < 0) {
        // Gets no template record in the second data role. That is how sablon_secildi tells it
        // from a listed template and leaves the fields alone.
        kutu->addItem(kod, kod);
        i = kutu->count() - 1;
    }
    kutu->setCurrentIndex(i);
}

} // namespace

void SureAlanlari::sablonlari_uygula(const Kayit& cevap)
{
    // Remembered by code and not by index, since the new list may hold the same template elsewhere
    // or not at all.
    const QString onceki = sablon->currentData().toString();
    {
        // Clearing and refilling move the current index; unblocked, those moves would be handled
        // as choices of the user.
        const QSignalBlocker engel(sablon);
        sablon->clear();
        sablon->addItem(QStringLiteral("Kendim gireceğim"));
        for (const Kayit& s : kayit::liste(cevap, "sablonlar")) {
            const QString kod = kayit::metin(s, "kod");
            // Without a code a template could be neither saved nor found again after a reload.
            if (kod.isEmpty())
                continue;
            const QString birim_anahtari = kayit::metin(s, "birim");
            // A unit the box does not know is shown by its key. A full caption reads like "Cevap
            // dilekçesi · 2 hafta · HMK md. 127".
            const int b = birim->findData(birim_anahtari);
            const QString birim_adi = b >= 0 ? birim->itemText(b) : birim_anahtari;
            sablon->addItem(QStringLiteral("%1 · %2 %3 · %4")
                                .arg(kayit::metin(s, "ad"), kayit::metin(s, "miktar"), birim_adi, kayit::metin(s, "dayanak")),
                            kod);
            // The whole template is kept as JSON text beside its code, so choosing it needs no
            // further request.
            sablon->setItemData(sablon->count() - 1, QVariant::fromValue(qs(s.dump())), Qt::UserRole + 1);
        }
    }
    // The earlier choice again; with none, the edited record's own template, silently, so that
    // its own values stay.
    sablonu_sessizce_sec(sablon, onceki.isEmpty() ? kayit_sablonu_ : onceki);
    // A template asked for before the list arrived. If this list lacks it, it stays pending and
    // the next answer is tried again.
    if (!bekleyen_sablon.isEmpty()) {
        const int i = sablon->findData(bekleyen_sablon);
        if (i >= 0) {
            bekleyen_sablon.clear();
            sablon->setCurrentIndex(i);   // as the user would: fills the fields
        }
    }
    onizlemeyi_yenile();
}

void SureAlanlari::sablon_secildi(int i)
{
    if (i <= 0)
        return;   // "Kendim gireceğim" changes nothing
    const QString ham = sablon->itemData(i, Qt::UserRole + 1).toString();
    if (ham.isEmpty())
        return;   // a stored code the list does not know
    const std::optional<Kayit> s = kayit::coz_guvenli(ham.toUtf8());
    if (!s)
        return;
    // Each setter below may report a change, but the preview's delay merges them into one request.
    baslik->setText(kayit::metin(*s, "ad"));
    // An absent amount keeps the one in the field. Clamping comes before the narrowing to int, so
    // an oversized number becomes 999 instead of wrapping.
    if (const auto m = kayit::tam_belki(*s, "miktar"))
        miktar->setValue(int(std::clamp<qint64>(*m, 1, 999)));
    const QString b = kayit::metin(*s, "birim");
    if (!b.isEmpty()) {
        // An unlisted unit is added under its own key; without that, findData would give -1 and
        // the box would lose its selection.
        if (birim->findData(b) < 0)
            birim->addItem(b, b);
        birim->setCurrentIndex(birim->findData(b));
    }
    dayanak->setText(kayit::metin(*s, "dayanak"));
}

void SureAlanlari::ayarla(const Kayit& sure)
{
    baslik->setText(kayit::metin(sure, "baslik"));
    const std::optional<qint64> m = kayit::tam_belki(sure, "miktar");
    if (m)
        miktar->setValue(int(std::clamp<qint64>(*m, 1, 999)));
    const QString b = kayit::metin(sure, "birim");
    if (!b.isEmpty()) {
        if (birim->findData(b) < 0)
            birim->addItem(b, b);
        birim->setCurrentIndex(birim->findData(b));
    }
    // Only the part before the dash is loaded, so "HMK md. 127 — açıklama" opens, and is saved
    // again, as "HMK md. 127".
    dayanak->setText(sure_dayanak_kismi(kayit::metin(sure, "dayanak")));
    // A record without a readable start day leaves the date box at the day it already shows.
    if (const auto bas = tarih::gun_ya_da_yok(kayit::metin(sure, "baslangic_tarihi")))
        baslangic->setDate(*bas);
    const std::optional<QDate> son = tarih::gun_ya_da_yok(kayit::metin(sure, "son_gun"));
    if (son) {
        son_gun->ayarla(son);
        // Set before the box is ticked below: the toggle handler would otherwise replace the
        // stored day with the current suggestion.
        son_gun_ayarli_ = true;
    }
    // A day set by hand over the calculation opens as set by hand: unticked, saving would let the
    // server calculate it away.
    const bool elle_mi = son && (!m || kayit::mantik(sure, "elle_degisti", false));
    // Ticked for a stored last day without an amount, or one marked as changed. With an amount of
    // 2 and no such mark it stays unticked and the day remains a calculated one.
    elle->setChecked(elle_mi);
    // Set directly as well, because the checkbox reports nothing when its state does not change.
    son_gun->setEnabled(elle_mi);
    // Kept for the template list, which may arrive later and then selects this code if no other
    // choice was made.
    kayit_sablonu_ = kayit::metin(sure, "sablon_kodu");
    sablonu_sessizce_sec(sablon, kayit_sablonu_);
    onizlemeyi_yenile();
}

// The start day is left out and has to be added by the caller, since it may come from a field
// outside this group. A blank title is the one input refused here, by an exception.
Kayit SureAlanlari::veri() const
{
    const QString t = baslik->text().trimmed();
    if (t.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Sürenin ne için olduğunu yaz (ör. Cevap dilekçesi)."));
    const QString kod = sablon->currentData().toString();
    Kayit v = Kayit::object();
    v["baslik"] = ss(t);
    v["sablon_kodu"] = kod.isEmpty() ? Kayit(nullptr) : Kayit(ss(kod));
    v["dayanak"] = ss(dayanak->text().trimmed());
    v["miktar"] = miktar->value();
    v["birim"] = ss(birim->currentData().toString());
    // Null tells the server that no day was set by hand; the suggestion on screen is not sent.
    v["son_gun"] = elle->isChecked() ? Kayit(ss(son_gun->date().toString(Qt::ISODate))) : Kayit(nullptr);
    return v;
}

std::optional<QDate> SureAlanlari::baslangic_gunu() const
{
    // The caller's function has precedence over the date box. An invalid day from it means there
    // is no start day, and the box is not consulted instead.
    if (baslangic_islevi_) {
        const QDate d = baslangic_islevi_();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // This kind of box can report having no day, which a plain date edit cannot; hence the
    // separate path.
    if (const auto* t = qobject_cast<const TarihKutusu*>(baslangic))
        return t->deger();
    return baslangic && baslangic->date().isValid() ? std::optional<QDate>(baslangic->date()) : std::nullopt;
}

void SureAlanlari::onizlemeyi_yenile()
{
    // Reads every input afresh, so a handler does not need to pass on what changed.
    std::optional<QString> dosya_id = dosya_ ? dosya_->secili() : std::nullopt;
    // A case file still to be opened with the save has no branch the server knows yet.
    if (dosya_id && *dosya_id == DosyaSecici::YENI)
        dosya_id.reset();
    onizleme->guncelle(baslangic_gunu(), miktar->value(), birim->currentData().toString(), dosya_id);
}

// ---- Form ------------------------------------------------------------------------------------

SureFormu::SureFormu(const std::optional<Kayit>& mevcut_, const std::optional<QString>& dosya_id, QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Süreyi düzenle") : QStringLiteral("Süre ekle"), 560, ust)
{
    mevcut = mevcut_;
    SILME = silme_ayari(QStringLiteral("sure_sil"));

    dosya = DosyaSecici::kayit_icin(mevcut, dosya_id);
    govde->addWidget(alan(QStringLiteral("Dosya"), dosya));

    // The null date box makes the group create its own start field, which baslangic_gunu then
    // reads.
    alanlar = new SureAlanlari(nullptr, dosya);
    govde->addWidget(alanlar);

    ayrinti = new Katlanir;
    aciklama = new QPlainTextEdit;
    aciklama->setTabChangesFocus(true);
    satir_yuksekligi(aciklama);
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Not"), aciklama));
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    if (mevcut) {
        // Loaded once the fields exist and are connected, so the preview is asked again for the
        // stored values in place of the defaults.
        alanlar->ayarla(*mevcut);
        aciklama->setPlainText(kayit::metin(*mevcut, "aciklama"));
        // The folded section opens by itself only for a record with a note, so that existing text
        // is not overlooked.
        ayrinti->ac(!aciklama->toPlainText().isEmpty());
    }
    alanlar->baslik->setFocus();
    boyutla();
}

Kayit SureFormu::veri()
{
    // Comes first because it throws on a blank title, before anything else is gathered.
    Kayit v = alanlar->veri();
    const std::optional<QString> d = dosya->secili();
    // The entry for a case file still to be opened is a marker and not an id, so it is sent as
    // null like no choice at all.
    v["dosya_id"] = d && *d != DosyaSecici::YENI ? Kayit(ss(*d)) : Kayit(nullptr);
    const std::optional<QDate> bas = alanlar->baslangic_gunu();
    v["baslangic_tarihi"] = bas ? Kayit(ss(bas->toString(Qt::ISODate))) : Kayit(nullptr);
    v["aciklama"] = ss(aciklama->toPlainText());
    // Kept as they are: the status changes through its own operation, the source paper is the
    // server's.
    v["durum"] = mevcut ? sure_kayit_degeri(*mevcut, "durum") : Kayit(nullptr);
    // A new deadline has neither value, and both go out as null.
    v["kaynak_evrak_id"] = mevcut ? sure_kayit_degeri(*mevcut, "kaynak_evrak_id") : Kayit(nullptr);
    return v;
}

FormDiyalogu::KaydetIslevi SureFormu::kaydet_islevi(const Kayit& v)
{
    // Stays empty for a new deadline; with an id, the save is about the existing record.
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    // Captures copies and touches no field of the form, so it can run away from the interface
    // while the form stays in use.
    return [v, id](ApiIstemcisi& api) { return api.sure_kaydet(v, id); };
}

#include "moc_sure_formu.cpp"
