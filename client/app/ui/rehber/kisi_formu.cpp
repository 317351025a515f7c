/*
 * A dialog for adding or editing a person, a company or an institution. The constructor builds all
 * the fields once, then either doldur() fills them from the existing record or the defaults for a
 * new person are set. tur_sec() and meslek_sec() show only the fields that suit the chosen kind
 * and profession; hidden fields keep their text. veri() therefore decides again from the same two
 * choices which values count, and kaydet_islevi() wraps its result in a function that saves it.
 */
#include "rehber/kisi_formu.h"

#include "bicim.h"
#include "oturum.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Pairs of stored key and shown title. The keys are compared as literals in tur_sec(), doldur()
// and veri(), so changing one here means changing it there too.
const Secenekler& KISI_TURLERI()
{
    static const Secenekler t = {{"sahis", "Şahıs"}, {"sirket", "Şirket"}, {"kurum", "Kurum"}};
    return t;
}

const Secenekler& MESLEKLER()
{
    // The empty key stands for no profession; veri() writes it as null.
    static const Secenekler t = {{"", "Yok"}, {"avukat", "Avukat"}, {"bilirkisi", "Bilirkişi"}};
    return t;
}

namespace {

QLineEdit* satir(const QString& yer_tutucu = QString())
{
    auto* s = new QLineEdit;
    s->setPlaceholderText(yer_tutucu);
    return s;
}

// Gives null for a field that does not apply to the chosen kind or profession. For a company the
// surname is saved as null even if its hidden box still holds "Demir".
Kayit metin_ya_da_bos(bool var, const QString& metin_)
{
    return var ? Kayit(ss(metin_)) : Kayit(nullptr);
}

} // namespace

KisiFormu::KisiFormu(const std::optional<Kayit>& mevcut_, const QString& ad_onerisi, QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Kişiyi düzenle") : QStringLiteral("Kişi ekle"), 560, ust)
{
    mevcut = mevcut_;

    tur = new SegmentSecici(KISI_TURLERI());
    govde->addWidget(tur);

    ad = satir(QStringLiteral("Ayşe"));
    soyad = satir(QStringLiteral("Demir"));
    // The whole field is kept, not just the box, so tur_sec() can hide the title together with it.
    soyad_alani = alan(QStringLiteral("Soyad"), soyad);
    govde->addWidget(yan_yana({alan(QStringLiteral("Ad"), ad), soyad_alani}));

    telefon = satir(QStringLiteral("0532 000 00 00"));
    eposta = satir(QStringLiteral("ornek@eposta.com"));
    govde->addWidget(yan_yana({alan(QStringLiteral("Telefon"), telefon), alan(QStringLiteral("E-posta"), eposta)}));

    ayrinti = new Katlanir;
    auto* a = ayrinti->alanlar;
    kimlik_no = satir();
    auto* kimlik_alani = alan(QStringLiteral("TC kimlik no"), kimlik_no,
                              QStringLiteral("İsteğe bağlı. Karşı taraf için zorunlu değil."));
    // Kept so tur_sec() can change the title between the two kinds of number. The search may find
    // nothing, hence the null check there.
    kimlik_etiketi = kimlik_alani->findChild<QLabel*>();
    a->addWidget(kimlik_alani);

    yetkili = satir(QStringLiteral("Yetkili kişinin adı"));
    yetkili_alani = alan(QStringLiteral("Yetkili"), yetkili);
    a->addWidget(yetkili_alani);

    adres = new QPlainTextEdit;
    adres->setTabChangesFocus(true);
    adres->setFixedHeight(64);
    a->addWidget(alan(QStringLiteral("Adres"), adres));

    meslek = new SegmentSecici(MESLEKLER());
    meslek_alani = alan(QStringLiteral("Meslek"), meslek);
    a->addWidget(meslek_alani);

    // The bar list comes from the session's reference data: the code is the stored value, the name
    // is what is shown.
    Secenekler barolar;
    const Kayit b = kayit::alt(oturum().referans, "barolar");
    for (auto it = b.begin(); it != b.end(); ++it)
        barolar.append({qs(it.key()), kayit::deger_metni(it.value())});
    baro = secim_kutusu(barolar, QStringLiteral("Baro seç"));
    sicil_no = satir(QStringLiteral("12345"));
    baro_satiri = yan_yana({alan(QStringLiteral("Baro"), baro), alan(QStringLiteral("Sicil no"), sicil_no)}, {2, 1});
    a->addWidget(baro_satiri);

    uzmanlik = satir(QStringLiteral("Adli trafik"));
    uzmanlik_alani = alan(QStringLiteral("Uzmanlık alanı"), uzmanlik,
                          QStringLiteral("Resmî bilirkişilik uzmanlık listesi sonraki sürümde seçilebilir olacak."));
    a->addWidget(uzmanlik_alani);

    aciklama = new QPlainTextEdit;
    aciklama->setTabChangesFocus(true);
    satir_yuksekligi(aciklama);
    a->addWidget(alan(QStringLiteral("Not"), aciklama));
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    // These react to the user's choice. Below, the same two functions are called directly to bring
    // the fields into a matching state before the dialog is shown.
    connect(tur, &SegmentSecici::degisti, this, &KisiFormu::tur_sec);
    connect(meslek, &SegmentSecici::degisti, this, &KisiFormu::meslek_sec);

    if (mevcut) {
        doldur(*mevcut);
    } else {
        // A new record starts as a person without a profession, with the suggested name filled in
        // and the details folded.
        ad->setText(ad_onerisi);
        tur_sec(QStringLiteral("sahis"));
        meslek_sec(QString());
        ayrinti->ac(false);
    }
    ad->setFocus();
    boyutla();
}

// Applies a kind: selects its segment, then adjusts which fields are visible, the name placeholder
// and the number's title. Anything other than "sahis" is treated as an organisation.
void KisiFormu::tur_sec(const QString& tur_)
{
    tur->sec(tur_);
    const bool sahis = tur_ == QLatin1String("sahis");
    soyad_alani->setVisible(sahis);
    meslek_alani->setVisible(sahis);
    yetkili_alani->setVisible(!sahis);
    ad->setPlaceholderText(sahis                          ? QStringLiteral("Ayşe")
                           : tur_ == QLatin1String("kurum") ? QStringLiteral("SGK Kadıköy")
                                                            : QStringLiteral("Yılmaz İnşaat A.Ş."));
    // An organisation has no profession, and clearing it also hides the bar and expertise rows.
    // Switching back to a person does not bring the earlier profession back.
    if (!sahis)
        meslek_sec(QString());
    if (kimlik_etiketi) {
        kimlik_etiketi->setText(sahis ? QStringLiteral("TC kimlik no") : QStringLiteral("Vergi no"));
        // The box is read by its title, which just changed.
        kimlik_no->setAccessibleName(kimlik_etiketi->text());
    }
}

// Selects the profession and shows only its own row: bar and registry number for a lawyer,
// expertise for an expert, neither for an empty key. Text in a hidden row is kept, so choosing the
// profession again shows it as it was.
void KisiFormu::meslek_sec(const QString& meslek_)
{
    meslek->sec(meslek_);
    baro_satiri->setVisible(meslek_ == QLatin1String("avukat"));
    uzmanlik_alani->setVisible(meslek_ == QLatin1String("bilirkisi"));
}

// Copies a stored record into the fields, then sets visibility from its kind and profession.
void KisiFormu::doldur(const Kayit& k)
{
    QString tur_ = kayit::metin(k, "tur");
    // A record without a kind is shown as a person, which is also the default for a new one.
    if (tur_.isEmpty())
        tur_ = QStringLiteral("sahis");
    ad->setText(kayit::metin(k, "ad"));
    soyad->setText(kayit::metin(k, "soyad"));
    telefon->setText(kayit::metin(k, "telefon"));
    eposta->setText(kayit::metin(k, "eposta"));
    kimlik_no->setText(kayit::metin(k, "kimlik_no"));
    yetkili->setText(kayit::metin(k, "yetkili"));
    adres->setPlainText(kayit::metin(k, "adres"));
    tur_sec(tur_);
    // tur_sec() leaves the profession alone for a person, so it is set here in both cases. One
    // stored with an organisation is dropped.
    meslek_sec(tur_ == QLatin1String("sahis") ? kayit::metin(k, "meslek") : QString());
    // A bar the list no longer knows is kept (and saved back), not silently dropped.
    const QString baro_kodu = kayit::metin(k, "baro_kodu");
    // The missing code is added as its own title. This has to come before kutuyu_sec(), which
    // could not select an entry that is not there.
    if (auto* kutu = qobject_cast<QComboBox*>(baro); kutu && !baro_kodu.isEmpty() && kutu->findData(baro_kodu) < 0)
        kutu->addItem(baro_kodu, baro_kodu);
    kutuyu_sec(baro, baro_kodu);
    sicil_no->setText(kayit::metin(k, "sicil_no"));
    uzmanlik->setText(kayit::metin(k, "uzmanlik_kodu"));
    aciklama->setPlainText(kayit::metin(k, "aciklama"));
    // Unfolds the details when at least one of these is filled, so existing data is not hidden
    // from view. Bar, registry number and expertise are not checked because veri() saves them only
    // together with a profession.
    bool acik = false;
    for (const char* a : {"kimlik_no", "yetkili", "adres", "meslek", "aciklama"})
        acik = acik || !kayit::bosluk(k, a);
    ayrinti->ac(acik);
}

// Checks the fields and builds the record to save, throwing DogrulamaHatasi with the text for the
// user when a check fails. It decides by kind and profession, not by which fields are visible.
Kayit KisiFormu::veri()
{
    if (ad->text().trimmed().isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Adı yaz."));
    const QString tur_ = tur->secili();
    const bool sahis = tur_ == QLatin1String("sahis");
    // The profession counts only for a person, and the lawyer and expert flags follow from it, so
    // an organisation gets null for all the fields that depend on them.
    const QString meslek_ = sahis ? meslek->secili() : QString();
    const bool avukat = meslek_ == QLatin1String("avukat");
    const bool bilirkisi = meslek_ == QLatin1String("bilirkisi");
    const QString sicil = sicil_no->text().trimmed();
    // An empty registry number is allowed; "12345" passes and "12a" is refused. For anyone but a
    // lawyer the box is not checked, as its text is not saved.
    if (avukat && !sicil.isEmpty() && !bicim::yalniz_rakam(sicil))
        throw DogrulamaHatasi(QStringLiteral("Sicil numarası yalnız rakamlardan oluşur."));

    const QVariant baro_ = kutu_degeri(baro);
    Kayit v = Kayit::object();
    v["tur"] = ss(tur_);
    v["ad"] = ss(ad->text());
    v["soyad"] = metin_ya_da_bos(sahis, soyad->text());
    v["telefon"] = ss(telefon->text());
    v["eposta"] = ss(eposta->text());
    v["kimlik_no"] = ss(kimlik_no->text());
    v["yetkili"] = metin_ya_da_bos(!sahis, yetkili->text());
    v["adres"] = ss(adres->toPlainText());
    v["meslek"] = meslek_.isEmpty() ? Kayit(nullptr) : Kayit(ss(meslek_));
    // Null unless the person is a lawyer and a bar with a non-empty code is chosen.
    v["baro_kodu"] = avukat && baro_.isValid() && !baro_.toString().isEmpty() ? Kayit(ss(baro_.toString())) : Kayit(nullptr);
    v["sicil_no"] = metin_ya_da_bos(avukat, sicil_no->text());
    v["uzmanlik_kodu"] = metin_ya_da_bos(bilirkisi, uzmanlik->text());
    v["aciklama"] = ss(aciklama->toPlainText());
    return v;
}

// Returns the save step with its own copies of the record and the id, so it does not read the form
// when it runs. Without an existing record the id stays empty, which marks the person as new.
FormDiyalogu::KaydetIslevi KisiFormu::kaydet_islevi(const Kayit& v)
{
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    return [v, id](ApiIstemcisi& api) { return api.kisi_kaydet(v, id); };
}
