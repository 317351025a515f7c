/*
 * Collects the inputs of four legal calculations on four tabs, has the server calculate the one in
 * front and shows its answer in a table. The constructor builds the tabs through the *_sekmesi()
 * methods, which create the input fields that govde() later turns into a request body. sekme()
 * links the two: its key decides both which fields govde() reads and which API call hesapla()
 * makes. The answer goes to `sonuc`, and kopyala() and nota_ekle() work from the text held there,
 * not from the input fields. Requests run through calistir(), with hesap_sirasi_ telling the
 * newest calculation from older ones.
 */
#include "hesaplama/hesaplama_penceresi.h"

#include "api_client.h"
#include "hata.h"
#include "hesaplama.h"
#include "hesaplama/sonuc_tablosu.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Must stay in the order of the addTab() calls in the constructor, because sekme() turns a tab
// index into a key by position alone.
const QStringList SEKME_ANAHTARLARI = {QStringLiteral("faiz"), QStringLiteral("dava"), QStringLiteral("vekalet"),
                                       QStringLiteral("icra")};

// Shows the name of each option and stores its key as item data, which is what govde() sends. An
// unknown or omitted `secili` is not found by findData() and leaves the first option selected.
QComboBox* hesap_secim_kutusu(const Secenekler& secenekler, const QString& secili = {})
{
    auto* k = new QComboBox;
    for (const auto& [anahtar, ad] : secenekler)
        k->addItem(ad, anahtar);
    const int i = k->findData(secili);
    if (i >= 0)
        k->setCurrentIndex(i);
    return k;
}

QWidget* hesap_sekme_sayfasi(const QList<QWidget*>& satirlar)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(10);
    for (QWidget* s : satirlar)
        d->addWidget(s);
    // The stretch takes the spare height, so the rows stay together at the top of the page.
    d->addStretch(1);
    return w;
}

// Amounts go on the wire as numbers with at most two decimals.
Kayit hesap_tutar(const QDoubleSpinBox* k)
{
    // Rounds to whole hundredths and divides back, which drops binary noise: 1234.56 times 100 may
    // come out a hair off 123456, llround() makes it exactly 123456, and the result is 1234.56
    // again. The box's upper limit times 100 is 1e14, well within the range of long long.
    return Kayit(double(std::llround(k->value() * 100.0)) / 100.0);
}

} // namespace

QDoubleSpinBox* para_kutusu(double deger)
{
    auto* k = new QDoubleSpinBox;
    k->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The range has to be set before the value: a new QDoubleSpinBox ends at 99.99 and would cut
    // 5000 down to that. A negative `deger` becomes 0.
    k->setRange(0, 1000000000000.0);
    k->setDecimals(2);
    k->setSuffix(QStringLiteral(" TL"));
    k->setGroupSeparatorShown(true);
    k->setValue(deger);
    return k;
}

// The case file is read only here, to prefill the fields. Choosing another one in dosya_kutusu
// later changes where a note goes, not the amounts already filled in.
HesaplamaPenceresi::HesaplamaPenceresi(const std::optional<Kayit>& dosya, const QString& sekme_, QWidget* ust)
    : QDialog(ust)
{
    setWindowTitle(BASLIK);
    setModal(true);
    resize(900, 680);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(20, 16, 20, 16);
    d->setSpacing(10);

    // Top row: the title and the case file a note goes to.
    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    ust_satir->addWidget(etiket(BASLIK, QStringLiteral("section")));
    ust_satir->addStretch(1);
    auto* dosya_etiketi = etiket(QStringLiteral("Dosya:"), QStringLiteral("caption"), true);
    ust_satir->addWidget(dosya_etiketi);
    const std::optional<QString> dosya_id =
        dosya ? std::optional<QString>(kayit::metin(*dosya, "id")) : std::nullopt;
    std::optional<QString> dosya_adi;
    if (dosya) {
        const QString esas = kayit::metin(*dosya, "esas_no");
        const QString birim = kayit::metin(*dosya, "birim");
        // Names the case by its `esas_no`, or by its `no` when that is empty, followed by the
        // unit: "2024/15" and "Ankara" give "2024/15 · Ankara".
        dosya_adi = QStringList{esas.isEmpty() ? kayit::metin(*dosya, "no") : esas, birim}.join(QStringLiteral(" · "));
    }
    dosya_kutusu = new DosyaSecici(dosya_id, QStringLiteral("Dosya seçilmedi"), dosya_adi);
    dosya_kutusu->setMinimumWidth(320);
    alan_adi_ver(dosya_kutusu, QStringLiteral("Dosya"));
    dosya_etiketi->setBuddy(dosya_kutusu);
    ust_satir->addWidget(dosya_kutusu);
    d->addLayout(ust_satir);

    d->addWidget(etiket(QStringLiteral("Program hesaplar, sen kontrol edersin: her tutarı çift tıklayıp değiştirebilirsin. "
                                       "Sarı satırlardaki tarife değeri resmî metinle henüz doğrulanmadı."),
                        QStringLiteral("caption"), true, true));

    // The tabs. Amounts start at the case file's value in dispute.
    const double deger = hesaplama::dosya_degeri(dosya);
    const QString mahkeme = hesaplama::mahkeme_tahmini(dosya);
    sekmeler = new QTabWidget;
    sekmeler->setAccessibleName(QStringLiteral("Hesaplama türü"));
    sekmeler->setMaximumHeight(190);
    // No taller than its fields need: the rest of the height is the result's.
    sekmeler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    sekmeler->addTab(faiz_sekmesi(deger), QStringLiteral("Faiz"));
    sekmeler->addTab(dava_sekmesi(deger, mahkeme, hesaplama::taraf_sayisi_tahmini(dosya)), QStringLiteral("Dava açılışı"));
    sekmeler->addTab(vekalet_sekmesi(deger, mahkeme), QStringLiteral("Vekâlet ücreti"));
    sekmeler->addTab(icra_sekmesi(deger), QStringLiteral("İcra kapak hesabı"));
    // indexOf() gives 3 for "icra" and -1 for an unknown key, which max() lifts to 0, the first
    // tab. The template argument is spelled out because the literal 0 is an int and indexOf()
    // returns qsizetype.
    sekmeler->setCurrentIndex(std::max<qsizetype>(0, SEKME_ANAHTARLARI.indexOf(sekme_)));
    d->addWidget(sekmeler);

    auto* hesap_satiri = new QHBoxLayout;
    hesap_satiri->addStretch(1);
    hesapla_dugmesi = new QPushButton(QStringLiteral(" Hesapla"));
    hesapla_dugmesi->setObjectName(QStringLiteral("birincil"));
    hesapla_dugmesi->setIcon(ikon(QStringLiteral("calculator"), QStringLiteral("on-brand")));
    hesapla_dugmesi->setFont(yazi(QStringLiteral("body-strong")));
    hesapla_dugmesi->setCursor(Qt::PointingHandCursor);
    hesapla_dugmesi->setDefault(true);
    dugme_adi_ver(hesapla_dugmesi);
    hesap_satiri->addWidget(hesapla_dugmesi);
    d->addLayout(hesap_satiri);

    sonuc = new SonucTablosu;
    // The only stretch factor in the main layout, so extra window height goes to the result table.
    d->addWidget(sonuc, 1);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    alt->addStretch(1);
    kopyala_dugmesi = new QPushButton(QStringLiteral(" Kopyala"));
    kopyala_dugmesi->setIcon(ikon(QStringLiteral("copy")));
    not_dugmesi = new QPushButton(QStringLiteral(" Dosyaya not olarak ekle"));
    not_dugmesi->setIcon(ikon(QStringLiteral("note")));
    kapat_dugmesi = new QPushButton(QStringLiteral("Kapat"));
    for (QPushButton* b : {kopyala_dugmesi, not_dugmesi, kapat_dugmesi}) {
        // Without this a focused button here would take over Enter from hesapla_dugmesi, the
        // dialog's default.
        b->setAutoDefault(false);
        dugme_adi_ver(b);
        alt->addWidget(b);
    }
    d->addLayout(alt);

    connect(hesapla_dugmesi, &QPushButton::clicked, this, &HesaplamaPenceresi::hesapla);
    connect(kopyala_dugmesi, &QPushButton::clicked, this, &HesaplamaPenceresi::kopyala);
    connect(not_dugmesi, &QPushButton::clicked, this, &HesaplamaPenceresi::nota_ekle);
    connect(kapat_dugmesi, &QPushButton::clicked, this, &QDialog::reject);
}

// Creates the interest fields and returns their page. The fixed rate box can be edited only while
// SABIT_ORAN is selected.
QWidget* HesaplamaPenceresi::faiz_sekmesi(double deger)
{
    faiz_anapara = para_kutusu(deger);
    faiz_turu = hesap_secim_kutusu(hesaplama::FAIZ_SEKMESI_TURLERI());
    sabit_oran = new QDoubleSpinBox;
    sabit_oran->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    sabit_oran->setRange(0, 500);
    sabit_oran->setDecimals(2);
    sabit_oran->setSuffix(QStringLiteral(" %"));
    // Set by hand because the handler below is connected after the options were added, and so runs
    // only on later changes of the selection.
    sabit_oran->setEnabled(false);
    faiz_baslangic = new TarihKutusu;
    faiz_baslangic->ayarla(tarih::bugun());
    faiz_bitis = new TarihKutusu;
    faiz_bitis->ayarla(tarih::bugun());
    connect(faiz_turu, &QComboBox::currentIndexChanged, this, [this] {
        sabit_oran->setEnabled(faiz_turu->currentData().toString() == hesaplama::SABIT_ORAN);
    });
    // The empty widget in the second row is a filler: both rows have stretch factors adding up to
    // 7, so the principal and the start date share the same column width.
    return hesap_sekme_sayfasi(
        {yan_yana({alan(QStringLiteral("Anapara"), faiz_anapara), alan(QStringLiteral("Faiz türü"), faiz_turu),
                   alan(QStringLiteral("Sabit oran (yıllık)"), sabit_oran)},
                  {2, 3, 2}),
         yan_yana({alan(QStringLiteral("Başlangıç (temerrüt) tarihi"), faiz_baslangic),
                   alan(QStringLiteral("Bitiş tarihi"), faiz_bitis), new QWidget},
                  {2, 2, 3})});
}

QWidget* HesaplamaPenceresi::dava_sekmesi(double deger, const QString& mahkeme, int taraf)
{
    dava_degeri = para_kutusu(deger);
    dava_mahkemesi = hesap_secim_kutusu(hesaplama::MAHKEME_TURLERI(), mahkeme);
    taraf_sayisi = new QSpinBox;
    // Also bounds the estimate passed in: a `taraf` of 0 is shown as 1, and 80 as 50.
    taraf_sayisi->setRange(1, 50);
    taraf_sayisi->setValue(taraf);
    return hesap_sekme_sayfasi({yan_yana({alan(QStringLiteral("Dava değeri (boşsa maktu)"), dava_degeri),
                                          alan(QStringLiteral("Mahkeme"), dava_mahkemesi),
                                          alan(QStringLiteral("Taraf sayısı"), taraf_sayisi)},
                                         {3, 3, 1})});
}

QWidget* HesaplamaPenceresi::vekalet_sekmesi(double deger, const QString& mahkeme)
{
    vekalet_degeri = para_kutusu(deger);
    vekalet_mahkemesi = hesap_secim_kutusu(hesaplama::MAHKEME_TURLERI(), mahkeme);
    return hesap_sekme_sayfasi({yan_yana({alan(QStringLiteral("Dava değeri / kabul-ret edilen miktar"), vekalet_degeri),
                                          alan(QStringLiteral("Mahkeme"), vekalet_mahkemesi)})});
}

// The case file's value fills only the principal claim; the expenses start at 0 and the stage at
// VARSAYILAN_ASAMA.
QWidget* HesaplamaPenceresi::icra_sekmesi(double deger)
{
    icra_asil = para_kutusu(deger);
    icra_masraf = para_kutusu(0);
    icra_asamasi = hesap_secim_kutusu(hesaplama::ICRA_ASAMALARI(), hesaplama::VARSAYILAN_ASAMA);
    icra_faiz_baslangic = new TarihKutusu(true);
    // Starts without a date, unlike the interest tab, where both dates start at today. As long as
    // it stays empty, govde() sends null for the start of interest.
    icra_faiz_baslangic->ayarla(std::nullopt);
    icra_faiz_turu = hesap_secim_kutusu(hesaplama::FAIZ_TURLERI());
    return hesap_sekme_sayfasi(
        {yan_yana({alan(QStringLiteral("Asıl alacak"), icra_asil), alan(QStringLiteral("Takip masrafları"), icra_masraf),
                   alan(QStringLiteral("Aşama"), icra_asamasi)}),
         yan_yana({alan(QStringLiteral("Faiz başlangıcı (boşsa faizsiz)"), icra_faiz_baslangic),
                   alan(QStringLiteral("Faiz türü"), icra_faiz_turu), new QWidget})});
}

// The fallback to the first key covers an index outside the list, such as the -1 a tab widget
// without pages reports.
QString HesaplamaPenceresi::sekme() const
{
    return SEKME_ANAHTARLARI.value(sekmeler->currentIndex(), SEKME_ANAHTARLARI.first());
}

// Reads only the fields of the tab in front, so what was typed on the other tabs never reaches the
// request. The last branch belongs to "icra", the one key left after the three tests.
Kayit HesaplamaPenceresi::govde() const
{
    const QString s = sekme();
    Kayit g = Kayit::object();
    if (s == QLatin1String("faiz")) {
        const QString tur = faiz_turu->currentData().toString();
        const bool sabit = tur == hesaplama::SABIT_ORAN;
        g["anapara"] = hesap_tutar(faiz_anapara);
        g["baslangic"] = ss(faiz_baslangic->iso().value_or(QString()));
        g["bitis"] = ss(faiz_bitis->iso().value_or(QString()));
        // SABIT_ORAN is a choice of this window and is not sent as a type. A fixed 24 % goes out
        // as type "yasal" with rate 24.0; for other types the type's own key is sent and the rate
        // is null.
        g["tur"] = sabit ? std::string("yasal") : ss(tur);
        g["oran"] = sabit ? Kayit(double(std::llround(sabit_oran->value() * 100.0)) / 100.0) : Kayit(nullptr);
    } else if (s == QLatin1String("dava")) {
        g["deger"] = hesap_tutar(dava_degeri);
        g["mahkeme"] = ss(dava_mahkemesi->currentData().toString());
        g["taraf_sayisi"] = taraf_sayisi->value();
    } else if (s == QLatin1String("vekalet")) {
        g["deger"] = hesap_tutar(vekalet_degeri);
        g["mahkeme"] = ss(vekalet_mahkemesi->currentData().toString());
    } else {
        g["asil"] = hesap_tutar(icra_asil);
        g["takip_masrafi"] = hesap_tutar(icra_masraf);
        g["asama"] = ss(icra_asamasi->currentData().toString());
        const auto baslangic = icra_faiz_baslangic->iso();
        g["faiz_baslangic"] = baslangic ? Kayit(ss(*baslangic)) : Kayit(nullptr);
        g["faiz_turu"] = ss(icra_faiz_turu->currentData().toString());
    }
    return g;
}

// Takes the key, the body and the API pointer before the job starts, so switching tabs or editing
// fields during the run cannot mix two calculations. The table is replaced only on success; after
// a failure the previous result stays on display.
void HesaplamaPenceresi::hesapla()
{
    const QString s = sekme();
    const Kayit g = govde();
    ApiIstemcisiPtr api = oturum().api;
    // Pressing again while a calculation runs: only the newest answer is shown.
    const quint64 sira = ++hesap_sirasi_;
    _hesaplaniyor(true);
    calistir(
        this,
        [api, s, g] {
            // Thrown inside the job, not checked before it, so that a missing connection is
            // handled as a failed calculation and the busy state is ended in one place.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            if (s == QLatin1String("faiz"))
                return api->hesap_faiz(g);
            if (s == QLatin1String("dava"))
                return api->hesap_dava(g);
            if (s == QLatin1String("vekalet"))
                return api->hesap_vekalet(g);
            return api->hesap_icra(g);
        },
        [this, sira](Kayit cevap) {
            // Two quick presses give runs 1 and 2 and leave hesap_sirasi_ at 2. The answer to run
            // 1 is dropped before _hesaplaniyor(false), since run 2 is still under way and the
            // window must go on showing that it is busy.
            if (sira != hesap_sirasi_)
                return;
            _hesaplaniyor(false);
            sonuc->goster(cevap);
        },
        [this, sira](const Hata& h) {
            // An outdated failure is dropped too, so no warning appears for a calculation the user
            // has already replaced.
            if (sira != hesap_sirasi_)
                return;
            _hesaplaniyor(false);
            kancalar::uyari(this, BASLIK, gosterilecek_metin(h));
        });
}

// Changes only the flag and the cursor. The button stays enabled, which is why hesapla() has to
// cope with overlapping runs.
void HesaplamaPenceresi::_hesaplaniyor(bool evet)
{
    hesaplaniyor_ = evet;
    setCursor(evet ? Qt::BusyCursor : Qt::ArrowCursor);
}

void HesaplamaPenceresi::kopyala()
{
    if (!sonuc->sonuc_var())
        return;
    QApplication::clipboard()->setText(sonuc->metin());
}

// Needs a result first and then a chosen case file. Without a result it does nothing, while
// without a case file it tells the user to pick one.
void HesaplamaPenceresi::nota_ekle()
{
    if (!sonuc->sonuc_var())
        return;
    const std::optional<QString> dosya_id = dosya_kutusu->secili();
    if (!dosya_id || dosya_id->isEmpty()) {
        kancalar::bilgi(this, BASLIK, QStringLiteral("Önce yukarıdan dosyayı seç."));
        return;
    }
    // The text is fixed at the moment of the click, so a calculation that finishes while the note
    // is being saved does not alter the note.
    const Kayit not_ = {{"tur", "Genel"}, {"icerik", ss(sonuc->metin())}, {"dosya_id", ss(*dosya_id)}};
    ApiIstemcisiPtr api = oturum().api;
    // Keeps a second click from adding the same note twice. Both handlers below enable the button
    // again, so a failed save can be retried.
    not_dugmesi->setEnabled(false);
    calistir(
        this,
        [api, not_] {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->not_kaydet(not_);
        },
        [this](Kayit) {
            not_dugmesi->setEnabled(true);
            kancalar::bilgi(this, BASLIK, QStringLiteral("Dosyaya not olarak eklendi."));
        },
        [this](const Hata& h) {
            not_dugmesi->setEnabled(true);
            kancalar::uyari(this, BASLIK, gosterilecek_metin(h));
        });
}

// The window lives on the stack: exec() blocks until it is closed, and its fields and result are
// gone when this returns.
void hesaplama_ac(QWidget* ust, const std::optional<Kayit>& dosya, const QString& sekme)
{
    HesaplamaPenceresi p(dosya, sekme, ust);
    p.exec();
}
