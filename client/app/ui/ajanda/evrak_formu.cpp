/*
 * Builds and runs the dialog that adds or edits a paper, incoming or outgoing. The constructor
 * creates the widgets, connects them, and only then fills them from the existing record, a notice
 * reading or the defaults. AI recognition follows its own path: yz_doldur sends the request,
 * yz_cevabi sorts the answer, yz_onerisini_uygula fills the fields and yz_sablonunu_sec picks a
 * deadline template, waiting for the case-file list if needed. On saving, veri turns the widgets
 * into a record or throws, and kaydet_islevi wraps that record in the function that sends it. The
 * free functions in evrak hold rules that touch no widget.
 */
#include "ajanda/evrak_formu.h"

#include "ajanda/sure_formu.h"
#include "ajanda/tebligat_okuyucu.h"
#include "belge/belge_alani.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"
#include "yapay_zeka/yz_ortak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace evrak {

// Returns a copy, and a null record both when k is not an object and when the key is absent, so
// callers can pass the result on without checking first.
Kayit deger(const Kayit& k, std::string_view anahtar)
{
    if (!k.is_object())
        return Kayit();
    const auto it = k.find(anahtar);
    return it == k.end() ? Kayit() : *it;
}

// Narrows deger to objects: a missing key, null, text or a list all give nullopt, so a caller that
// gets a value may read fields from it.
std::optional<Kayit> nesne(const Kayit& k, std::string_view anahtar)
{
    Kayit d = deger(k, anahtar);
    if (!d.is_object())
        return std::nullopt;
    return d;
}

// Electronic service counts from the fifth calendar day after arrival: arrival on 1 March gives 6
// March. With the other forms the arrival day itself counts. Without a form or a valid arrival day
// there is no service day.
std::optional<QDate> teblig_gunu(const QString& sekil, const std::optional<QDate>& ulasma)
{
    if (sekil.isEmpty() || !ulasma || !ulasma->isValid())
        return std::nullopt;
    return sekil == QLatin1String("e_tebligat") ? ulasma->addDays(5) : *ulasma;
}

// Takes the day from teblig_gunu, so the text shown cannot disagree with the day the deadline
// fields are given.
QString teblig_bilgisi(const QString& sekil, const std::optional<QDate>& ulasma)
{
    const std::optional<QDate> gun = teblig_gunu(sekil, ulasma);
    if (!gun)
        return QStringLiteral("Tebliğ bilgisi girilmedi.");
    if (sekil == QLatin1String("e_tebligat"))
        return QStringLiteral("Tebliğ sayılan gün: ") + tarih::uzun(gun) +
               QStringLiteral("\nUlaştığı günü izleyen 5. gün (TK md. 7/a)");
    return QStringLiteral("Tebliğ günü: ") + tarih::uzun(gun);
}

// Returns the key of a deadline template, or an empty string for none. An empty branch counts as
// "hukuk", and a reasoned decision is tested before the paper type. So ("ceza", true, any type)
// gives "cmk_istinaf", ("", false, "Bilirkişi raporu") gives "hmk_bilirkisi_itiraz", and the same
// report under "ceza" gives nothing.
QString yz_sablonu(const QString& kol, bool gerekceli_karar, const QString& evrak_turu)
{
    const QString k = kol.isEmpty() ? QStringLiteral("hukuk") : kol;
    if (gerekceli_karar) {
        static const QHash<QString, QString> istinaf = {
            {"hukuk", "hmk_istinaf"}, {"ceza", "cmk_istinaf"}, {"idari", "iyuk_istinaf"}};
        // A branch outside the table yields an empty string, which callers treat as no template.
        return istinaf.value(k);
    }
    if (evrak_turu == QStringLiteral("Bilirkişi raporu") && k == QLatin1String("hukuk"))
        return QStringLiteral("hmk_bilirkisi_itiraz");
    return QString();
}

// Turns an AI suggestion into lines for the note field, leaving out whatever the suggestion does
// not contain, so an empty list means there is nothing to add.
QStringList yz_not_satirlari(const Kayit& o)
{
    QStringList satirlar;
    if (const QString b = kayit::metin(o, "beklenen").trimmed(); !b.isEmpty())
        satirlar << QStringLiteral("Beklenen: ") + b;
    // Court, case number and decision number share one line. Collecting them first keeps the
    // separator only between parts that exist: with no decision number the line ends after "Esas
    // 2024/12".
    QStringList mahkeme;
    if (const QString m = kayit::metin(o, "mahkeme").trimmed(); !m.isEmpty())
        mahkeme << m;
    if (const QString e = kayit::metin(o, "esas_no").trimmed(); !e.isEmpty())
        mahkeme << QStringLiteral("Esas ") + e;
    if (const QString k = kayit::metin(o, "karar_no").trimmed(); !k.isEmpty())
        mahkeme << QStringLiteral("Karar ") + k;
    for (const QString& s : {mahkeme.join(QStringLiteral(" · ")), kayit::metinler(o, "taraflar").join(QStringLiteral(", ")),
                             kayit::metin(o, "ozet").trimmed()})
        if (!s.trimmed().isEmpty())
            satirlar << s;
    const QStringList kararlar = kayit::metinler(o, "ara_kararlar");
    if (!kararlar.isEmpty()) {
        satirlar << QStringLiteral("Ara kararlar:");
        for (const QString& k : kararlar)
            satirlar << QStringLiteral("• ") + k;
    }
    if (const auto durusma = nesne(o, "sonraki_durusma")) {
        const QString gun = tarih::goster(deger(*durusma, "tarih"), tarih::Gosterim::uzun);
        // The outer trim covers the whole line, so a hearing without a time leaves no trailing
        // space.
        if (!gun.isEmpty())
            satirlar << (QStringLiteral("Sonraki duruşma: ") + gun + u' ' + kayit::metin(*durusma, "saat")).trimmed();
    }
    return satirlar;
}

// The first line is written even when its fields are empty; the lines below it appear only when
// they have a value.
QString okuma_notu(const Kayit& k)
{
    QStringList satirlar;
    satirlar << (QStringLiteral("UYAP tebliğ mazbatası · ") + kayit::metin(k, "birim") + QStringLiteral(" · ") +
                 kayit::metin(k, "dosya_no") + u' ' + kayit::metin(k, "numara_turu"))
                    .trimmed();
    // The labels are UTF-8 and contain letters such as "İ", hence fromUtf8 rather than a Latin-1
    // conversion.
    const auto ekle = [&](const char* on, const QString& deger) {
        if (!deger.trimmed().isEmpty())
            satirlar << QString::fromUtf8(on) + deger.trimmed();
    };
    ekle("Karar no: ", kayit::metin(k, "karar_no"));
    ekle("Zarfta: ", kayit::metin(k, "zarf_icerigi"));
    ekle("Muhatap: ", kayit::metin(kayit::alt(k, "muhatap"), "metin"));
    ekle("İhtar: ", kayit::metin(k, "ihtar"));
    ekle("Barkod: ", kayit::metin(k, "barkod"));
    return satirlar.join(u'\n');
}

// Label for the new case file in the selector. Blank parts are skipped, so a reading with only a
// number shows no stray separator.
QString okuma_dosya_etiketi(const Kayit& k)
{
    QStringList p;
    for (const char* a : {"dosya_no", "birim"})
        if (const QString s = kayit::metin(k, a).trimmed(); !s.isEmpty())
            p << s;
    return p.join(QStringLiteral(" · "));
}

// The number must match and must not be empty; the unit can only rule a match out when both sides
// have one. Whitespace and letter case are evened out first, so " 2024/12" equals "2024/12". The
// two records use different keys: the stored case file has its number in "esas_no", the reading in
// "dosya_no".
bool ayni_dosya(const Kayit& dosya, const Kayit& yeni)
{
    const QString no = bicim::tr_kucuk(kayit::metin(yeni, "dosya_no").simplified());
    if (no.isEmpty() || bicim::tr_kucuk(kayit::metin(dosya, "esas_no").simplified()) != no)
        return false;
    const QString birim = bicim::tr_kucuk(kayit::metin(yeni, "birim").simplified());
    const QString dosya_birimi = bicim::tr_kucuk(kayit::metin(dosya, "birim").simplified());
    return birim.isEmpty() || dosya_birimi.isEmpty() || birim == dosya_birimi;
}

// An employee may open case files only if the workspace lists the "dosyalar" section; with no
// workspace loaded the answer is no. Everyone else may.
bool dosya_acabilir()
{
    if (!oturum().calisan_mi())
        return true;
    const std::optional<Kayit>& alan = oturum().calisma_alani;
    return alan && kayit::metinler(*alan, "bolumler").contains(QStringLiteral("dosyalar"));
}

} // namespace evrak

namespace {

// In the silent fill these only mean "not available here" and are not shown.
const QStringList& EVRAK_YZ_SESSIZ_KODLAR()
{
    // Consulted on both failure paths: when the request itself fails in yz_doldur, and when
    // yz_cevabi gets an answer without a suggestion.
    static const QStringList k = {QStringLiteral("yz_kapali"), QStringLiteral("belge_metni_yok"),
                                  QStringLiteral("yz_yalniz_avukat")};
    return k;
}

// The bands show rich text, so text from documents or the server has to pass through here;
// otherwise a "<" in a title would be read as markup.
QString kacir(const QString& s) { return s.toHtmlEscaped(); }

// The current choice of a reference or list box as text ("" for the empty choice).
QString secim(QWidget* kutu) { return kutu_degeri(kutu).toString(); }

// The box may be either of two widget classes, hence the casts. It relies on row 0 being the empty
// choice in both.
void bos_secime_al(QWidget* kutu)
{
    if (auto* s = qobject_cast<Secici*>(kutu))
        s->setCurrentIndex(0);
    else if (auto* k = qobject_cast<QComboBox*>(kutu))
        k->setCurrentIndex(0);
}

// Uses the server's reference table, showing the key itself where a label is not text. If the
// table is missing or empty, three built-in forms keep the box usable. The "e_tebligat" key
// matters beyond this list: teblig_gunu tests for it.
Secenekler teblig_sekilleri()
{
    Secenekler s;
    const Kayit ref = kayit::alt(oturum().referans, "teblig_sekilleri");
    if (ref.is_object())
        for (auto it = ref.begin(); it != ref.end(); ++it)
            s.append({qs(it.key()), it->is_string() ? qs(it->get<std::string>()) : qs(it.key())});
    if (s.isEmpty())
        s = {{"e_tebligat", "Elektronik tebligat"}, {"posta", "Posta (PTT)"}, {"elden", "Elden"}};
    return s;
}

} // namespace

// A reading decides the title before an existing record does. The order of the body matters:
// widgets, then connections, then the fill, then one explicit refresh.
EvrakFormu::EvrakFormu(QWidget* ust, const std::optional<Kayit>& mevcut_, const std::optional<QString>& dosya_id,
                       const std::optional<Kayit>& oneri, const std::optional<Kayit>& belge_kaydi, bool yz_otomatik)
    : FormDiyalogu(oneri      ? QStringLiteral("Tebligatı kaydet")
                   : mevcut_ ? QStringLiteral("Evrakı düzenle")
                             : QStringLiteral("Evrak ekle"),
                   600, ust)
{
    // Set before any widget is made, because the case-file and person boxes read it below and
    // yon_sec uses it to tell a new paper from an existing one.
    mevcut = mevcut_;
    SILME = silme_ayari(QStringLiteral("evrak_sil"));

    yon = new SegmentSecici({{"gelen", "Gelen"}, {"giden", "Giden"}});
    yon->setAccessibleName(QStringLiteral("Yön"));
    govde->addWidget(yon);

    tur = liste_kutusu(QStringLiteral("evrak_turu"), QStringLiteral("Seç"));
    alan_adi_ver(tur, QStringLiteral("Evrak türü"));
    baslik = new QLineEdit;
    baslik->setPlaceholderText(QStringLiteral("Kusur oranına ilişkin rapor"));
    govde->addWidget(yan_yana({alan(QStringLiteral("Evrak türü"), tur), alan(QStringLiteral("Başlık"), baslik)}));

    dosya = DosyaSecici::kayit_icin(mevcut, dosya_id);
    alan_adi_ver(dosya, QStringLiteral("Dosya"));
    tarih = new TarihKutusu;
    tarih->ayarla(tarih::bugun());
    govde->addWidget(yan_yana({alan(QStringLiteral("Dosya"), dosya), alan(QStringLiteral("Evrak tarihi"), tarih)}, {2, 1}));

    belge = new BelgeAlani(QStringLiteral("Tebligatın ya da evrakın PDF'ini veya fotoğrafını buraya bırak"));
    govde->addWidget(alan(QStringLiteral("Belge"), belge));

    yz_dugmesi = new QPushButton(ikon(QStringLiteral("sparkle"), QStringLiteral("brand")), QStringLiteral(" Yapay zekâ ile doldur"));
    yz_dugmesi->setToolTip(QStringLiteral("Belgeyi yapay zekâya okutur: tür, başlık, tarih, dosya ve kısa özet önerilir; "
                                          "kaydetmeden önce sen kontrol edersin"));
    // Buttons in a QDialog are auto-default, so without this Enter in a text field could start the
    // AI request.
    yz_dugmesi->setAutoDefault(false);
    yz_dugmesi->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(yz_dugmesi);
    auto* yz_satiri = new QHBoxLayout;
    yz_satiri->setContentsMargins(0, 0, 0, 0);
    yz_satiri->addWidget(yz_dugmesi);
    yz_satiri->addStretch(1);
    govde->addLayout(yz_satiri);

    // Incoming: sender, service, the deadline it may start.
    gelen_grubu = new QWidget;
    gelen_grubu->setObjectName(QStringLiteral("saydam"));
    auto* g = new QVBoxLayout(gelen_grubu);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(12);
    kimden = new KisiKutusu(QStringLiteral("Kimden (seçilmedi)"),
                            mevcut ? std::optional<QString>(kayit::metin(*mevcut, "kimden_kisi_id")) : std::nullopt);
    alan_adi_ver(kimden, QStringLiteral("Kimden"));
    teblig_sekli = secim_kutusu(teblig_sekilleri(), QStringLiteral("Tebliğ edilmedi / bilinmiyor"));
    alan_adi_ver(teblig_sekli, QStringLiteral("Tebliğ şekli"));
    g->addWidget(yan_yana({alan(QStringLiteral("Kimden"), kimden), alan(QStringLiteral("Tebliğ şekli"), teblig_sekli)}));
    ulasma = new TarihKutusu;
    ulasma->ayarla(tarih::bugun());
    teblig_bilgi = etiket(QString(), QStringLiteral("caption"), true, true);
    auto* bilgi_kabi = new QWidget;
    bilgi_kabi->setObjectName(QStringLiteral("saydam"));
    auto* bk = new QVBoxLayout(bilgi_kabi);
    bk->setContentsMargins(0, 18, 0, 0);
    bk->addWidget(teblig_bilgi);
    bk->addStretch(1);
    g->addWidget(yan_yana({alan(QStringLiteral("Ulaştığı / tebliğ edildiği gün"), ulasma), bilgi_kabi}));
    sure_baslatir = new QCheckBox(QStringLiteral("Bu evrak süre başlatıyor"));
    g->addWidget(sure_baslatir);
    // The deadline fields receive a callback rather than a date, so they get the service day as it
    // stands when they ask. An unknown day reaches them as an invalid QDate.
    sure_alanlari = new SureAlanlari(ulasma, dosya, this, [this] { return teblig_gunu().value_or(QDate()); });
    // Starts hidden to match the unticked box; from then on the toggled connection below controls
    // visibility.
    sure_alanlari->hide();
    g->addWidget(sure_alanlari);
    govde->addWidget(gelen_grubu);

    kime = new KisiKutusu(QStringLiteral("Kime (seçilmedi)"),
                          mevcut ? std::optional<QString>(kayit::metin(*mevcut, "kime_kisi_id")) : std::nullopt);
    alan_adi_ver(kime, QStringLiteral("Kime"));
    kime_alani = alan(QStringLiteral("Kime"), kime);
    govde->addWidget(kime_alani);

    ayrinti = new Katlanir;
    aciklama = new QPlainTextEdit;
    satir_yuksekligi(aciklama, NOT_SATIRI);
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Not"), aciklama));
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    // Connected before the fill on purpose: when okumayi_uygula ticks the deadline box, this
    // wiring is what makes the deadline fields appear.
    connect(yon, &SegmentSecici::degisti, this, &EvrakFormu::yon_sec);
    connect(sure_baslatir, &QCheckBox::toggled, sure_alanlari, &QWidget::setVisible);
    connect(ulasma, &QDateEdit::dateChanged, this, &EvrakFormu::teblig_yenile);
    if (auto* s = qobject_cast<Secici*>(teblig_sekli))
        connect(s, &Secici::currentIndexChanged, this, &EvrakFormu::teblig_yenile);
    else if (auto* k = qobject_cast<QComboBox*>(teblig_sekli))
        connect(k, &QComboBox::currentIndexChanged, this, &EvrakFormu::teblig_yenile);
    connect(belge, &BelgeAlani::degisti, this, &EvrakFormu::yz_dugmesini_yenile);
    connect(yz_dugmesi, &QPushButton::clicked, this, [this] { yz_doldur(false); });

    if (mevcut) {
        doldur(*mevcut);
    } else {
        // A new paper starts as incoming, which also preselects the type "Tebligat" inside
        // yon_sec.
        yon_sec(QStringLiteral("gelen"));
        kutuyu_sec(teblig_sekli, QStringLiteral("e_tebligat"));
    }
    // Comes after doldur, which sets the document from the record and would otherwise replace this
    // one.
    if (belge_kaydi)
        belge->yuklendi_say(*belge_kaydi);
    // Applied after the defaults, so what was read from the notice wins over them.
    if (oneri)
        okumayi_uygula(*oneri);
    // The arrival day was set before its signal was connected, and change signals fire only on a
    // real change, so the first texts and the button state need these direct calls.
    teblig_yenile();
    yz_dugmesini_yenile();
    // The silent fill runs only for a document handed in without a reading, and not for employees.
    // The zero timer delays it until the constructor has finished and the event loop runs; bound
    // to this form, it is dropped if the form is gone by then.
    if (yz_otomatik && belge_kaydi && !oneri && !oturum().calisan_mi())
        QTimer::singleShot(0, this, [this] { yz_doldur(true); });
    boyutla();
}

// Both accept() and reject() end here, so every such way of closing settles what happens to the
// uploads. Accepted alone does not keep them: sonuc must hold a value too. A rejected form still
// keeps the document if vekaletname_sorusu has set yz_vekalet.
void EvrakFormu::done(int sonuc_kodu)
{
    // Documents uploaded for this form leave the archive unless the paper was saved, or the
    // document goes on to the power-of-attorney form.
    belge->bitir((sonuc_kodu == QDialog::Accepted && sonuc.has_value()) || yz_vekalet.has_value());
    FormDiyalogu::done(sonuc_kodu);
}

// Loads an existing record. Only "giden" counts as outgoing; any other direction, including a
// missing one, is shown as incoming.
void EvrakFormu::doldur(const Kayit& e)
{
    yon_sec(kayit::metin(e, "yon") == QLatin1String("giden") ? QStringLiteral("giden") : QStringLiteral("gelen"));
    kutuyu_sec(tur, kayit::metin(e, "tur"));
    baslik->setText(kayit::metin(e, "baslik"));
    // A missing or unreadable date leaves today's date, set by the constructor, in the box.
    if (const auto g = tarih::gun_ya_da_yok(evrak::deger(e, "tarih")))
        tarih->ayarla(*g);
    // An empty form has to select the blank row explicitly, so that an unserved paper shows as
    // such.
    const QString sekil = kayit::metin(e, "teblig_sekli");
    if (sekil.isEmpty())
        bos_secime_al(teblig_sekli);
    else
        kutuyu_sec(teblig_sekli, sekil);
    if (const auto g = tarih::gun_ya_da_yok(evrak::deger(e, "ulasma_tarihi")))
        ulasma->ayarla(*g);
    aciklama->setPlainText(kayit::metin(e, "aciklama"));
    if (!aciklama->toPlainText().isEmpty())
        ayrinti->ac(true);
    const QString b = kayit::metin(e, "belge_id");
    belge->ayarla(b.isEmpty() ? std::nullopt : std::optional<QString>(b));
    // The deadline of an existing paper lives in the deadlines page.
    sure_baslatir->setEnabled(false);
    sure_baslatir->setToolTip(QStringLiteral("Bu evrağın süresini Süreler ekranından düzenleyebilirsin."));
}

// Switches the form between incoming and outgoing, showing the matching group of fields. It is
// called by the selector and also by each fill.
void EvrakFormu::yon_sec(const QString& y)
{
    yon->sec(y);
    const bool gelen = y == QLatin1String("gelen");
    // The type follows the direction only on a new paper, and only while it is empty or still one
    // of the two defaults. "Tebligat" becomes "Dilekçe" on switching to outgoing, but a chosen
    // "Bilirkişi raporu" stays.
    if (!mevcut) {
        const QString t = secim(tur);
        if (t.isEmpty() || t == QStringLiteral("Tebligat") || t == QStringLiteral("Dilekçe"))
            kutuyu_sec(tur, gelen ? QStringLiteral("Tebligat") : QStringLiteral("Dilekçe"));
    }
    gelen_grubu->setVisible(gelen);
    kime_alani->setVisible(!gelen);
    if (!gelen) {
        // An outgoing paper starts no deadline, so the tick is removed but remembered. A second
        // call with "giden" finds the box unticked and leaves the memory alone.
        if (sure_baslatir->isChecked()) {
            sure_isaretliydi_ = true;
            sure_baslatir->setChecked(false);
        }
    } else if (std::exchange(sure_isaretliydi_, false)) {
        // The exchange in the condition reads and clears the memory in one step, so a tick is
        // restored once and not again on a later switch.
        sure_baslatir->setChecked(true);
    }
}

std::optional<QDate> EvrakFormu::teblig_gunu() const
{
    return evrak::teblig_gunu(secim(teblig_sekli), ulasma->deger());
}

// Runs on every change of form or arrival day and updates the explanation and the deadline preview
// together, since both depend on the same two boxes.
void EvrakFormu::teblig_yenile()
{
    teblig_bilgi->setText(evrak::teblig_bilgisi(secim(teblig_sekli), ulasma->deger()));
    sure_alanlari->onizlemeyi_yenile();
}

// The AI is offered only when a document is attached and the user is not an employee.
bool EvrakFormu::yz_sunulur() const
{
    return belge->belge_id().has_value() && !oturum().calisan_mi();
}

void EvrakFormu::yz_dugmesini_yenile() { yz_dugmesi->setVisible(yz_sunulur()); }

// Adds a framed, still empty label at the top of the form and returns it so the caller can set its
// text again later. Inserting at 0 puts a newer band above an older one. The label is rich text,
// so callers escape the values they insert.
QLabel* EvrakFormu::bant(const QString& ad)
{
    auto* cerceve = new QFrame;
    cerceve->setObjectName(QStringLiteral("bant"));
    auto* d = new QVBoxLayout(cerceve);
    d->setContentsMargins(12, 10, 12, 10);
    auto* l = etiket(QString(), QStringLiteral("caption"), false, true);
    l->setObjectName(ad);
    l->setTextFormat(Qt::RichText);
    d->addWidget(l);
    govde->insertWidget(0, cerceve);
    return l;
}

// ---- Reading of a served notice ------------------------------------------------------------

void EvrakFormu::okumayi_uygula(const Kayit& k)
{
    // Done before the type is set, because yon_sec may write the default type; the type that was
    // read then replaces it.
    yon_sec(QStringLiteral("gelen"));
    if (const QString t = kayit::metin(k, "evrak_turu"); !t.isEmpty())
        kutuyu_sec(tur, t);
    baslik->setText(kayit::metin(k, "baslik"));

    const Kayit adaylar = kayit::liste(k, "dosya_adaylari");
    const QString dosya_no = kayit::metin(k, "dosya_no");
    // Three outcomes: a matching case file is preselected, else a new one is prepared if the user
    // may open one, else the choice is left to the user. The band text below distinguishes the
    // same three.
    if (!adaylar.empty()) {
        dosya->sec(kayit::metin(adaylar[0], "id"));
    } else if (evrak::dosya_acabilir()) {
        // Fields absent from the reading are stored as null, so the record has all six keys
        // whatever was read.
        Kayit y = Kayit::object();
        for (const char* a : {"dosya_no", "numara_turu", "karar_no", "birim", "il", "yargi_kolu"})
            y[a] = k.is_object() && k.contains(a) ? k[a] : Kayit();
        yeni_dosya = y;
        dosya->yeni_dosya_secenegi(evrak::okuma_dosya_etiketi(k));
    }

    if (const auto g = tarih::gun_ya_da_yok(evrak::deger(k, "duzenlenme_tarihi"))) {
        tarih->ayarla(*g);
        ulasma->ayarla(*g);
    }
    // If the notice is not electronic the form stays blank. veri then refuses to start a deadline
    // until the user has chosen one.
    if (kayit::mantik(k, "e_tebligat", false))
        kutuyu_sec(teblig_sekli, QStringLiteral("e_tebligat"));
    else
        bos_secime_al(teblig_sekli);
    aciklama->setPlainText(evrak::okuma_notu(k));
    ayrinti->ac(true);

    const std::optional<Kayit> oneri = evrak::nesne(k, "sure_onerisi");
    if (oneri) {
        sure_baslatir->setChecked(true);
        sure_alanlari->ayarla(*oneri);
    }

    QStringList satirlar;
    const QString birim = kayit::metin(k, "birim");
    satirlar << QStringLiteral("<b>Tebligattan okundu:</b> ") + kacir(birim.isEmpty() ? QStringLiteral("—") : birim) +
                    QStringLiteral(", ") + kacir(dosya_no) + u' ' + kacir(kayit::metin(k, "numara_turu")) +
                    QStringLiteral(" · ") + kacir(kayit::metin(k, "baslik"));
    if (!adaylar.empty()) {
        QString s = QStringLiteral("Dosya: ") + kacir(kayit::metin(adaylar[0], "etiket"));
        // The first candidate is already named, so three candidates read "ayrıca 2 aday daha".
        if (adaylar.size() > 1)
            s += QStringLiteral(" (ayrıca %1 aday daha)").arg(adaylar.size() - 1);
        satirlar << s;
    } else if (yeni_dosya) {
        satirlar << QStringLiteral("<b>Bu numarada dosyan yok</b> (") + kacir(dosya_no) +
                        QStringLiteral("): kaydedince bu numarayla yeni dosya açılır, tebligat ve süre ona bağlanır. Taraf gibi "
                                       "bilgileri sonra dosyadan tamamlarsın. Dosya aslında kayıtlıysa yukarıdan onu seç.");
    } else {
        satirlar << QStringLiteral("<b>Bu numarada dosya yok</b> (") + kacir(dosya_no) + QStringLiteral("). Dosyayı seç.");
    }
    if (kayit::mantik(k, "ocr", false))
        satirlar << QStringLiteral("<b>Taranmış görüntüden okundu (OCR):</b> numarayı, tarihleri ve süreyi belgeyle karşılaştır.");
    if (oneri) {
        // The unit's readable name comes from the reference table; a key not listed there is shown
        // as it is.
        const QString birim_anahtari = kayit::metin(*oneri, "birim");
        QString birim_adi = kayit::metin(kayit::alt(oturum().referans, "sure_birimleri"), ss(birim_anahtari));
        if (birim_adi.isEmpty())
            birim_adi = birim_anahtari;
        satirlar << QStringLiteral("Süre önerisi: ") + kacir(kayit::metin(*oneri, "baslik")) + QStringLiteral(" · ") +
                        kacir(kayit::metin(*oneri, "miktar")) + u' ' + kacir(birim_adi) + QStringLiteral(" · ") +
                        kacir(kayit::metin(*oneri, "dayanak"));
    } else {
        satirlar << QStringLiteral("Süre önerisi yok: süre başlıyorsa \"Bu evrak süre başlatıyor\"u işaretleyip şablon seç.");
    }
    if (const auto durusma = evrak::nesne(k, "durusma"))
        satirlar << QStringLiteral("Duruşma: ") + tarih::goster(evrak::deger(*durusma, "tarih")) + u' ' +
                        kacir(kayit::metin(*durusma, "saat")) + QStringLiteral(" · kaydedince takvime ekleme önerilir.");
    for (const QString& u : kayit::metinler(k, "uyarilar"))
        satirlar << kacir(u);
    // The band is created once, and a further reading only replaces its text.
    if (!okuma_bandi)
        okuma_bandi = bant(QStringLiteral("okuma_bandi"));
    okuma_bandi->setText(satirlar.join(QStringLiteral("<br>")));
}

// ---- AI recognition ------------------------------------------------------------------------

void EvrakFormu::yz_doldur(bool sessiz)
{
    const std::optional<QString> belge_id = belge->belge_id();
    // Nothing to read without a document, and a second request is refused while one is running.
    if (!belge_id || yz_calisiyor_)
        return;
    yz_calisiyor_ = true;
    yz_dugmesi->setEnabled(false);
    yz_dugmesi->setText(QStringLiteral(" Okunuyor…"));
    ApiIstemcisiPtr api = oturum().api;
    const QString id = *belge_id;
    // Runs first on both the success and the failure path, so the button is usable again before
    // any message or question opens.
    const auto bitti = [this] {
        yz_calisiyor_ = false;
        yz_dugmesi->setEnabled(true);
        yz_dugmesi->setText(QStringLiteral(" Yapay zekâ ile doldur"));
    };
    // The work function captures only copies of the client and the document id, not the form, so
    // it touches no widget. The two handlers after it do.
    calistir(
        this,
        [api, id]() {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->yz_belge_tani(id);
        },
        [this, sessiz, bitti](Kayit c) {
            bitti();
            yz_cevabi(c, sessiz);
        },
        [this, sessiz, bitti](const Hata& h) {
            bitti();
            // The silent fill swallows only API errors with one of the listed codes. Any other
            // failure is shown even then.
            if (sessiz && h.api_mi() && EVRAK_YZ_SESSIZ_KODLAR().contains(h.kod))
                return;
            yz::hata_goster(this, h);
        });
}

void EvrakFormu::yz_cevabi(const Kayit& cevap, bool sessiz)
{
    // Without a suggestion the answer carries an error code in "hata"; a silent fill hides the
    // listed codes here as well.
    const std::optional<Kayit> oneri = evrak::nesne(cevap, "oneri");
    if (!oneri) {
        const QString kod = kayit::metin(cevap, "hata");
        if (sessiz && EVRAK_YZ_SESSIZ_KODLAR().contains(kod))
            return;
        yz::cevapsiz_goster(this, kod);
        return;
    }
    // True from the question means the form is already closing, so the suggestion must not be
    // applied any more. Any other outcome goes on to the normal fill.
    if (const auto vekalet = evrak::nesne(*oneri, "vekaletname"); vekalet && vekaletname_sorusu(*vekalet))
        return;
    yz_onerisini_uygula(*oneri);
}

// Returns true only when the form has been rejected in favour of the power-of-attorney form. A
// "no", or that form not being available, returns false and the paper is filled as usual.
bool EvrakFormu::vekaletname_sorusu(const Kayit& v)
{
    QString metin = QStringLiteral("Bu belge bir vekâletname görünüyor");
    if (const QString noter = kayit::metin(v, "noter"); !noter.isEmpty())
        metin += QStringLiteral(" (%1, yevmiye %2)").arg(noter, kayit::metin(v, "yevmiye_no"));
    metin += QStringLiteral(".\n\nVekâletnameler bölümüne kaydedelim mi? (Noter, yevmiye, müvekkil ve özel yetkiler dolu "
                            "gelir; kontrol edip kaydedersin.) Hayır dersen evrak olarak kaydetmeye devam edersin.");
    if (!kancalar::soru(this, QStringLiteral("Vekâletname"), metin))
        return false;
    if (!tebligat::vekaletname_acilabilir()) {
        // Closing now would drop the paper and promise a form that is not there: the paper form
        // stays and fills on.
        kancalar::bilgi(this, QStringLiteral("Vekâletname"),
                        QStringLiteral("Vekâletname formu bu sürümde henüz yok. Belgeyi evrak olarak kaydedebilirsin; "
                                       "form açık kalıyor."));
        return false;
    }
    // Must be set before reject(), because done() reads it to decide that the uploaded document is
    // kept.
    yz_vekalet = v;
    reject();
    return true;
}

// Each field is overwritten only if the suggestion has a value for it. Direction goes before type,
// since yon_sec may change the type, and the suggested type "Diğer" is ignored.
void EvrakFormu::yz_onerisini_uygula(const Kayit& o)
{
    if (const QString y = kayit::metin(o, "yon"); y == QLatin1String("gelen") || y == QLatin1String("giden"))
        yon_sec(y);
    if (const QString t = kayit::metin(o, "evrak_turu"); !t.isEmpty() && t != QStringLiteral("Diğer"))
        kutuyu_sec(tur, t);
    if (const QString b = kayit::metin(o, "baslik"); !b.isEmpty())
        baslik->setText(b);
    if (const auto g = tarih::gun_ya_da_yok(evrak::deger(o, "evrak_tarihi")))
        tarih->ayarla(*g);
    // The recognised case file first: the deadline template follows its branch.
    if (const QString d = kayit::metin(o, "dosya_id"); !d.isEmpty() && !dosya->secili())
        dosya->sec(d);

    const QStringList satirlar = evrak::yz_not_satirlari(o);
    if (!satirlar.isEmpty()) {
        // Text already in the note stays, and the new lines are added below it.
        const QString var = aciklama->toPlainText().trimmed();
        aciklama->setPlainText(var.isEmpty() ? satirlar.join(u'\n') : var + u'\n' + satirlar.join(u'\n'));
        ayrinti->ac(true);
    }
    // Stored before the template is chosen: the delayed call in yz_sablonunu_sec compares against
    // it to see whether its suggestion is still the current one.
    yz_oneri = o;
    yz_sablonunu_sec(o);
}

// Chooses the deadline template from the case file's branch and writes the band. It may run twice
// for one suggestion: once to wait for the case-file list, and again when the list has arrived.
void EvrakFormu::yz_sablonunu_sec(const Kayit& o)
{
    const std::optional<QString> secili = dosya->secili();
    if (secili && *secili != DosyaSecici::YENI && !dosya->yuklendi_mi() && oturum().api) {
        // The branch is known only once the case-file list is here.
        yz_bandini_yaz(o, QString());
        // A one-time connection: the handler needs its own handle to disconnect, but that handle
        // exists only after connect returns. Hence it lives on the heap, and the handler deletes
        // it.
        auto* baglanti = new QMetaObject::Connection;
        *baglanti = connect(dosya, &DosyaSecici::yuklendi, this, [this, o, baglanti] {
            disconnect(*baglanti);
            delete baglanti;
            // If another suggestion has arrived in the meantime, this late call does nothing.
            if (yz_oneri && *yz_oneri == o)
                yz_sablonunu_sec(o);
        });
        return;
    }
    // With no case file selected the branch stays empty but counts as known, so yz_sablonu falls
    // back to "hukuk". A new case file uses the branch from the notice reading.
    QString kol;
    bool kol_belli = true;
    if (secili && *secili == DosyaSecici::YENI)
        kol = yeni_dosya ? kayit::metin(*yeni_dosya, "yargi_kolu") : QString();
    else if (secili) {
        const std::optional<Kayit> d = dosya->secili_dosya();
        kol = d ? kayit::metin(*d, "yargi_kolu") : QString();
        kol_belli = d.has_value();   // a case file whose branch is unknown gets no template
    }
    const QString sablon = kol_belli ? evrak::yz_sablonu(kol, kayit::mantik(o, "gerekceli_karar", false), secim(tur))
                                     : QString();
    if (!sablon.isEmpty()) {
        // Selected now when the list holds it (which fills the fields); otherwise as soon as the
        // list for the case file's branch arrives.
        sure_alanlari->bekleyen_sablon = sablon;
        // The waiting key is cleared before the selection, so a list arriving later finds no
        // template left to select.
        if (const int i = sure_alanlari->sablon->findData(sablon); i >= 0) {
            sure_alanlari->bekleyen_sablon.clear();
            sure_alanlari->sablon->setCurrentIndex(i);
        }
    }
    yz_bandini_yaz(o, sablon);
}

// Rebuilds the whole text on each call, so the version written while waiting for the case-file
// list is replaced by the one that mentions the template.
void EvrakFormu::yz_bandini_yaz(const Kayit& o, const QString& sablon)
{
    QString metin = QStringLiteral("<b>Yapay zekâ önerisi · kaydetmeden önce kontrol et.</b> Tür, başlık, tarih ve dosya "
                                   "belgeden önerildi; not alanına özet ve ara kararlar eklendi.");
    const QString esas = kayit::metin(o, "esas_no");
    // A case number was read but no case file came with it, so the user is asked to choose one.
    if (kayit::metin(o, "dosya_id").isEmpty() && !esas.isEmpty())
        metin += u' ' + kacir(esas) + QStringLiteral(" numaralı dosyan bulunamadı; dosyayı sen seç.");
    QStringList ekler;
    if (!sablon.isEmpty())
        ekler << QStringLiteral("<b>Bu evrak süre başlatır</b> (şablon hazır): tebliğ tarihini \"Ulaştığı / tebliğ edildiği "
                                "gün\"e gir ve \"Bu evrak süre başlatıyor\"u işaretle. Tebliğ tarihi belgeden okunamadığı "
                                "için süre kendiliğinden açılmadı.");
    if (const QString b = kayit::metin(o, "beklenen"); !b.isEmpty())
        ekler << QStringLiteral("<b>") + kacir(b) + QStringLiteral("</b>");
    if (const auto durusma = evrak::nesne(o, "sonraki_durusma"))
        if (const QString gun = tarih::goster(evrak::deger(*durusma, "tarih"), tarih::Gosterim::uzun); !gun.isEmpty())
            ekler << (QStringLiteral("Sonraki duruşma ") + gun + u' ' + kacir(kayit::metin(*durusma, "saat"))).trimmed() +
                         QStringLiteral(": kaydedince takvime eklemen önerilecek.");
    metin += QStringLiteral("<br>") + ekler.join(u' ');
    if (!ekler.isEmpty())
        metin += QStringLiteral("<br>");
    if (!yz_bandi)
        yz_bandi = bant(QStringLiteral("yz_bandi"));
    yz_bandi->setText(metin);
}

// ---- Saving --------------------------------------------------------------------------------

Kayit EvrakFormu::veri()
{
    // Collects the record to be saved and throws DogrulamaHatasi where the user must still enter
    // something.
    const QString t = secim(tur).trimmed();
    if (t.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Evrak türünü seç (ör. Bilirkişi raporu)."));
    const bool gelen = yon->secili() != QLatin1String("giden");
    // An outgoing paper gets an empty form, which also makes the service fields below null even if
    // the hidden boxes hold values.
    const QString sekil = gelen ? secim(teblig_sekli) : QString();
    // Blank choices are stored as null, not as empty text.
    const auto ya_da_null = [](const std::optional<QString>& s) { return s && !s->isEmpty() ? Kayit(ss(*s)) : Kayit(); };

    Kayit v = Kayit::object();
    v["yon"] = gelen ? "gelen" : "giden";
    v["tur"] = ss(t);
    v["baslik"] = ss(baslik->text().trimmed());
    const std::optional<QString> d = dosya->secili();
    // YENI is a marker and not an id, so it must not end up in "dosya_id"; the new case file
    // travels separately in "yeni_dosya".
    const bool yeni = d && *d == DosyaSecici::YENI;
    v["dosya_id"] = yeni ? Kayit() : ya_da_null(d);
    v["tarih"] = ya_da_null(tarih->iso());
    v["kimden_kisi_id"] = gelen ? ya_da_null(kimden->secili()) : Kayit();
    v["kime_kisi_id"] = gelen ? Kayit() : ya_da_null(kime->secili());
    v["teblig_sekli"] = sekil.isEmpty() ? Kayit() : Kayit(ss(sekil));
    // The date box starts with today's date, so without a form its value means nothing and null is
    // sent.
    v["ulasma_tarihi"] = sekil.isEmpty() ? Kayit() : ya_da_null(ulasma->iso());
    v["teblig_tarihi"] = Kayit();
    v["aciklama"] = ss(aciklama->toPlainText());
    // The form has no field for this link, so it is carried over from the existing record;
    // otherwise saving an edit would send null for it.
    v["ilgili_evrak_id"] = mevcut && mevcut->contains("ilgili_evrak_id") ? (*mevcut)["ilgili_evrak_id"] : Kayit();
    v["belge_id"] = ya_da_null(belge->belge_id());
    // The prepared case file is sent only while it is still the selected choice, not after the
    // user has picked an existing one.
    if (yeni && yeni_dosya)
        v["yeni_dosya"] = *yeni_dosya;
    // doldur disables the box for an existing paper, so editing does not send a deadline from
    // here.
    if (gelen && sure_baslatir->isChecked() && sure_baslatir->isEnabled()) {
        if (sekil.isEmpty() || !ulasma->deger())
            throw DogrulamaHatasi(QStringLiteral("Süre başlatmak için tebliğ şeklini ve gününü gir."));
        v["sure"] = sure_alanlari->veri();
    }
    return v;
}

// The returned function owns its copies of the record and the id, so it does not depend on the
// form. It is mutable because it may rewrite the record before sending. A new paper has no id.
FormDiyalogu::KaydetIslevi EvrakFormu::kaydet_islevi(const Kayit& v)
{
    const std::optional<QString> id = mevcut ? std::optional<QString>(kayit::metin(*mevcut, "id")) : std::nullopt;
    return [v = Kayit(v), id](ApiIstemcisi& api) mutable {
        // Another notice of the same number may have opened the case file since this one was
        // read: link to that one instead of opening a second.
        if (v.contains("yeni_dosya")) {
            // Copied out first, because the entry is erased from v once a match is found.
            const Kayit yeni = v["yeni_dosya"];
            const Kayit c = api.dosyalar(kayit::metin(yeni, "dosya_no"));
            for (const Kayit& d : kayit::liste(c, "dosyalar"))
                if (evrak::ayni_dosya(d, yeni)) {
                    // The first match wins, and the paper is linked to it. With no match
                    // "yeni_dosya" stays in the record and is sent with the paper.
                    v["dosya_id"] = d["id"];
                    v.erase("yeni_dosya");
                    break;
                }
        }
        return api.evrak_kaydet(v, id);
    };
}
