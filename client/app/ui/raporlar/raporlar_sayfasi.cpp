/*
 * Builds the reports page and runs each report from button press to save dialog. The constructor
 * creates the input widgets and hands them to kart(), which wraps them in a card whose two buttons
 * call uret(). There kurucu() reads and checks the inputs and returns a closure holding copies of
 * them; calistir() runs that closure as a background job, and its callbacks free the card, save
 * the result or show the error, and emit bitti. The cards share kartlar_ (buttons by report key)
 * and hazirlananlar_ (reports being built), and mesgul() is what keeps the two in step. Widgets
 * are read only before the job starts, never inside it.
 */
#include "raporlar/raporlar_sayfasi.h"

#include "bicim.h"
#include "oturum.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/disari_aktar.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "ortak/sayfalar.h"
#include "stil.h"
#include "tarih.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QStackedWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString RAPOR_BASLIGI = QStringLiteral("Rapor");

// Makes one of a card's two action buttons. The primary one carries the on-brand icon and the
// strong font, the other keeps the defaults. The button has no parent yet; it gets one when the
// card's layout takes it.
QPushButton* rapor_dugmesi(const QString& metin, const QString& ikon_adi, bool birincil)
{
    auto* d = new QPushButton(metin);
    if (birincil) {
        d->setObjectName(QStringLiteral("birincil"));
        d->setIcon(ikon(ikon_adi, QStringLiteral("on-brand")));
        d->setFont(yazi(QStringLiteral("body-strong")));
    } else {
        d->setIcon(ikon(ikon_adi));
    }
    d->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(d);
    return d;
}

} // namespace

RaporlarSayfasi::RaporlarSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(16);
    d->addWidget(etiket(QStringLiteral("Hazır raporlar aşağıda. Her listenin (dosyalar, süreler, evrak, finans…) "
                                       "sağ üstündeki \"Dışa aktar\" düğmesi de ekranda gördüğünü PDF ya da Excel "
                                       "olarak verir."),
                        QStringLiteral("body"), true, true));

    // The inputs are members because kurucu() reads them again at every press. They must exist
    // before the kart() calls below, which place them in their cards.
    muvekkil = new KisiKutusu(QStringLiteral("Müvekkil seç"));
    dosya = new DosyaSecici(std::nullopt, QStringLiteral("Dosya seç"));
    baslangic = new TarihKutusu;
    bitis = new TarihKutusu;
    // Seeds both ends of the period, so the period report can be produced without touching a date
    // first.
    const auto [ilk, son] = hazir_raporlar::donem_varsayilani(tarih::bugun());
    baslangic->ayarla(ilk);
    bitis->ayarla(son);
    // The keys are the day counts as text; gun_sayisi() turns the chosen one back into a number.
    gunler = new SegmentSecici({{QStringLiteral("7"), QStringLiteral("7 gün")},
                                {QStringLiteral("14"), QStringLiteral("14 gün")},
                                {QStringLiteral("30"), QStringLiteral("30 gün")}});

    // This card goes straight into the column and takes the full width; the others share the
    // two-column grid below it.
    d->addWidget(kart(KAPSAMLI, QStringLiteral("files"), QStringLiteral("Kapsamlı rapor"),
                      QStringLiteral("Bir kişi ya da dosya seç: onunla ilgili her şey (dosyalar, duruşmalar, süreler, "
                                     "evrak, para, vekâletname, notlar) tek belgede."),
                      kapsamli_girdileri()));

    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(16);
    izgara->setVerticalSpacing(16);
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(1, 1);
    izgara->addWidget(kart(MUVEKKIL, QStringLiteral("receipt"), QStringLiteral("Müvekkil hesap dökümü"),
                           QStringLiteral("Ücret hesabı ve masraf emaneti ayrı ayrı; müvekkile gönderebilirsin."),
                           alan(QStringLiteral("Müvekkil"), muvekkil)),
                      0, 0);
    izgara->addWidget(kart(DOSYA, QStringLiteral("folder-open"), QStringLiteral("Dosya özeti"),
                           QStringLiteral("Taraflar, numaralar, akış, vekâletnameler ve para hareketleri tek belgede."),
                           alan(QStringLiteral("Dosya"), dosya)),
                      0, 1);
    izgara->addWidget(kart(DONEM, QStringLiteral("chart-bar"), QStringLiteral("Dönem özeti"),
                           QStringLiteral("Seçtiğin aralıkta tahsilat, masraf, avans, yeni sözleşme ve açılan dosya."),
                           yan_yana({alan(QStringLiteral("Başlangıç"), baslangic), alan(QStringLiteral("Bitiş"), bitis)})),
                      1, 0);
    izgara->addWidget(kart(YAKLASAN, QStringLiteral("calendar-check"), QStringLiteral("Yaklaşan işler"),
                           QStringLiteral("Önümüzdeki günlerin duruşmaları, süreleri, beklenen ödemeleri ve "
                                          "hatırlatmaları; geciken süreler en üstte."),
                           alan(QStringLiteral("Kaç gün?"), gunler)),
                      1, 1);
    // Row 2, column 0, spanning one row and two columns, since its three inputs need the full
    // width.
    izgara->addWidget(kart(BAGLANTI, QStringLiteral("users-three"), QStringLiteral("Bağlantı raporu"),
                           QStringLiteral("Meslektaş ve büro çalışanlarınla karşılıklı paylaşılanlar, kimin ne kadar "
                                          "işlem yaptığı ve aralıktaki işlemler."),
                           baglanti_girdileri()),
                      2, 0, 1, 2);
    d->addLayout(izgara);
    d->addStretch(1);
    dis->addWidget(_kaydirilabilir(icerik));
}

// Builds the inputs of the comprehensive report and fills bolum_kutulari, which kurucu() later
// walks to learn the ticked sections. It is called once, from the constructor; a second call would
// append every section again.
QWidget* RaporlarSayfasi::kapsamli_girdileri()
{
    auto* kap = new QWidget;
    kap->setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(kap);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);

    kapsamli_tur = new SegmentSecici({{QStringLiteral("kisi"), QStringLiteral("Kişi")},
                                      {QStringLiteral("dosya"), QStringLiteral("Dosya")}});
    kapsamli_kisi = new KisiKutusu(QStringLiteral("Kişi seç"));
    kapsamli_dosya = new DosyaSecici(std::nullopt, QStringLiteral("Dosya seç"));
    alan_adi_ver(kapsamli_kisi, QStringLiteral("Kişi"));
    alan_adi_ver(kapsamli_dosya, QStringLiteral("Dosya"));
    // Both selectors live in one stack and only the matching one is shown. Each keeps its own
    // choice while hidden, so switching from person to file and back loses nothing; kurucu() reads
    // just the one that belongs to the current kind. The person page is added first and is
    // therefore the one shown until the kind changes.
    kapsamli_secim_ = new QStackedWidget;
    kapsamli_secim_->addWidget(kapsamli_kisi);
    kapsamli_secim_->addWidget(kapsamli_dosya);
    kapsamli_secim_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(kapsamli_tur, &SegmentSecici::degisti, this, [this](const QString& tur) {
        kapsamli_secim_->setCurrentWidget(tur == QLatin1String("dosya") ? static_cast<QWidget*>(kapsamli_dosya)
                                                                         : kapsamli_kisi);
    });
    // Unlike the other date boxes on this page these two are left without a starting value. An
    // empty one is a valid input here: kurucu() passes it on as a missing bound.
    kapsamli_baslangic = new TarihKutusu(true);
    kapsamli_bitis = new TarihKutusu(true);
    d->addWidget(yan_yana({alan(QStringLiteral("Ne için?"), kapsamli_tur),
                           alan(QStringLiteral("Kişi ya da dosya"), kapsamli_secim_),
                           alan(QStringLiteral("Başlangıç"), kapsamli_baslangic, QStringLiteral("Boş: başından")),
                           alan(QStringLiteral("Bitiş"), kapsamli_bitis, QStringLiteral("Boş: bugüne"))},
                          {2, 4, 2, 2}));

    d->addWidget(etiket(QStringLiteral("Rapora girecek bölümler"), QStringLiteral("caption-strong")));
    // The sections ticked last time. The list stays empty when there is no settings store or
    // nothing has been saved yet.
    QStringList hatirlanan;
    if (const auto a = kancalar::ayarlar())
        hatirlanan = a->value(BOLUM_AYARI).toStringList();
    auto* izgara = new QGridLayout;
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setHorizontalSpacing(16);
    izgara->setVerticalSpacing(6);
    int i = 0;
    for (const auto& [anahtar, ad] : hazir_raporlar::KAPSAMLI_BOLUMLER()) {
        auto* kutu = new QCheckBox(ad);
        // An empty memory means every section is ticked, which is unambiguous because kurucu()
        // refuses to go on, and so to save, with no section chosen. Once a list is saved, a
        // section whose key is not in it starts unticked, including one added to
        // KAPSAMLI_BOLUMLER() later.
        kutu->setChecked(hatirlanan.isEmpty() || hatirlanan.contains(anahtar));
        bolum_kutulari.append({anahtar, kutu});
        // Fills four columns row by row: the sixth box has i = 5 and lands in row 1, column 1.
        izgara->addWidget(kutu, i / 4, i % 4);
        ++i;
    }
    for (int s = 0; s < 4; ++s)
        izgara->setColumnStretch(s, 1);
    d->addLayout(izgara);
    d->addWidget(etiket(QStringLiteral("Kişi seçersen kişinin bütün dosyaları toplanır. \"Yalnız ben\" notları rapora "
                                       "girmez."),
                        QStringLiteral("caption"), true, true));
    return kap;
}

// Builds the connection report's inputs and starts loading the people for its selector. The page
// is usable at once; the names are appended when the answer arrives.
QWidget* RaporlarSayfasi::baglanti_girdileri()
{
    baglanti_kisi = new QComboBox;
    // Added without data on purpose: kurucu() takes an invalid currentData() to mean every
    // connection.
    baglanti_kisi->addItem(QStringLiteral("Tüm bağlantılar"));
    const QDate bugun = tarih::bugun();
    baglanti_baslangic = new TarihKutusu;
    baglanti_bitis = new TarihKutusu;
    // Thirty days counting both ends: with today at 30 June the range starts on 1 June.
    baglanti_baslangic->ayarla(bugun.addDays(-29));
    baglanti_bitis->ayarla(bugun);

    // The client pointer is taken here and captured by value, so the job does not reach into the
    // session itself.
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api] {
            // Having no client is raised as an error inside the job, so it is reported the same
            // way as a request that failed.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->baglantilar();
        },
        [this](const Kayit& cevap) {
            for (const Kayit& b : kayit::liste(cevap, "baglantilar")) {
                const Kayit kisi = kayit::alt(b, "kisi");
                const QString id = kayit::metin(kisi, "id");
                const QString ad = bicim::gorunen_ad(kisi);
                // An entry without an id must not be added: its empty text would still be valid
                // data, and kurucu() would take it for a chosen person. One without a name would
                // show as a blank row.
                if (!id.isEmpty() && !ad.isEmpty())
                    baglanti_kisi->addItem(ad, id);
            }
            // Emitted on success and on failure alike, so a listener waiting for the selector is
            // not left hanging.
            emit baglantilar_yuklendi();
        },
        // Without the list the report still covers every connection.
        [this](const Hata&) { emit baglantilar_yuklendi(); });

    return yan_yana({alan(QStringLiteral("Kim?"), baglanti_kisi), alan(QStringLiteral("Başlangıç"), baglanti_baslangic),
                     alan(QStringLiteral("Bitiş"), baglanti_bitis)},
                    {2, 1, 1});
}

// Assembles a card from top to bottom: icon and title, description, the given inputs, then the
// busy indicator and the buttons. It records the buttons in kartlar_ under the report key, which
// is how uret() and mesgul() find the card again.
QWidget* RaporlarSayfasi::kart(const QString& rapor, const QString& ikon_adi, const QString& baslik,
                               const QString& aciklama, QWidget* girdiler)
{
    auto* k = new Kart;
    k->setObjectName(QStringLiteral("kart"));
    // The object name is the same for every card, so the report key is kept in a property to tell
    // them apart.
    k->setProperty("rapor", rapor);
    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    auto* simge = new QLabel;
    // Rendered for the screen's pixel ratio, so the icon stays sharp on a scaled display.
    simge->setPixmap(ikon(ikon_adi, QStringLiteral("brand")).pixmap(QSize(22, 22), devicePixelRatioF()));
    simge->setFixedSize(22, 22);
    ust_satir->addWidget(simge);
    ust_satir->addWidget(etiket(baslik, QStringLiteral("section")), 1);
    k->icerik->addLayout(ust_satir);
    k->icerik->addWidget(etiket(aciklama, QStringLiteral("caption"), true, true));
    k->icerik->addWidget(girdiler);
    // Takes up the spare height, keeping the buttons at the bottom edge when the neighbour in the
    // same grid row is taller.
    k->icerik->addStretch(1);

    KartDugmeleri dugmeler;
    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    dugmeler.gosterge = new QProgressBar;
    dugmeler.gosterge->setRange(0, 0);   // busy: no known end
    dugmeler.gosterge->setTextVisible(false);
    dugmeler.gosterge->setFixedSize(72, 6);
    dugmeler.gosterge->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: %1; border: none; border-radius: 3px; }"
                       "QProgressBar::chunk { background-color: %2; border-radius: 3px; }")
            .arg(renk(QStringLiteral("surface-sunken")), renk(QStringLiteral("brand"))));
    dugmeler.gosterge->setAccessibleName(QStringLiteral("Rapor hazırlanıyor"));
    // The bar and the label beside it start hidden; mesgul() shows and hides them together.
    dugmeler.gosterge->hide();
    dugmeler.durum = etiket(QStringLiteral("Hazırlanıyor…"), QStringLiteral("caption"), true);
    dugmeler.durum->hide();
    alt->addWidget(dugmeler.gosterge, 0, Qt::AlignVCenter);
    alt->addWidget(dugmeler.durum);
    alt->addStretch(1);
    dugmeler.excel = rapor_dugmesi(QStringLiteral(" Excel"), QStringLiteral("table"), false);
    dugmeler.pdf = rapor_dugmesi(QStringLiteral(" PDF oluştur"), QStringLiteral("file-pdf"), true);
    // Read out with the card's title, so two cards' buttons are told apart.
    dugmeler.excel->setAccessibleDescription(baslik);
    dugmeler.pdf->setAccessibleDescription(baslik);
    alt->addWidget(dugmeler.excel);
    alt->addWidget(dugmeler.pdf);
    k->icerik->addLayout(alt);
    // The key is captured by value, because the parameter is a reference that is gone long before
    // the button is pressed.
    connect(dugmeler.excel, &QPushButton::clicked, this, [this, rapor] { uret(rapor, QStringLiteral("excel")); });
    connect(dugmeler.pdf, &QPushButton::clicked, this, [this, rapor] { uret(rapor, QStringLiteral("pdf")); });
    kartlar_.insert(rapor, dugmeler);
    return k;
}

// Parses the chosen segment's key: "14" gives 14. Text that is not a number, an empty choice, zero
// or a negative number all fall back to 7, so the caller gets a positive count.
int RaporlarSayfasi::gun_sayisi() const
{
    bool tamam = false;
    const int n = gunler->secili().toInt(&tamam);
    return tamam && n > 0 ? n : 7;
}

// Reads the widgets now and returns a closure that needs none of them, since it will run in the
// background. Every value it uses is copied into the capture, so changing an input while a report
// is being built does not affect that report. Each branch checks its own inputs and stops at the
// first one that fails.
std::optional<RaporlarSayfasi::Kurucu> RaporlarSayfasi::kurucu(const QString& rapor)
{
    // Shows the message and yields the empty result in one step, so a failed check can be written
    // as a single return.
    const auto uyar = [this](const QString& metin) {
        kancalar::bilgi(this, RAPOR_BASLIGI, metin);
        return std::nullopt;
    };
    // What the builders may not read on their worker: today and the reference data.
    hazir_raporlar::Ortam ortam{tarih::bugun(), oturum().referans};
    if (rapor == MUVEKKIL) {
        const std::optional<QString> id = muvekkil->secili();
        if (!id || id->isEmpty())
            return uyar(QStringLiteral("Önce müvekkili seç."));
        return Kurucu([id = *id, ortam](ApiIstemcisi& api) { return hazir_raporlar::muvekkil_dokumu(api, id, ortam); });
    }
    if (rapor == DOSYA) {
        const std::optional<QString> id = dosya->secili();
        // The file selector can report YENI in place of a file's id. No report can be built from
        // that, so it is turned away like an empty choice.
        if (!id || id->isEmpty() || *id == DosyaSecici::YENI)
            return uyar(QStringLiteral("Önce dosyayı seç."));
        return Kurucu([id = *id, ortam](ApiIstemcisi& api) { return hazir_raporlar::dosya_ozeti(api, id, ortam); });
    }
    if (rapor == DONEM) {
        const std::optional<QDate> bas = baslangic->deger(), son = bitis->deger();
        if (!bas || !son)
            return uyar(QStringLiteral("Başlangıç ve bitiş tarihini seç."));
        // Equal dates pass, which makes a one-day period valid.
        if (*son < *bas)
            return uyar(QStringLiteral("Bitiş, başlangıçtan önce olamaz."));
        return Kurucu([bas = *bas, son = *son](ApiIstemcisi& api) { return hazir_raporlar::donem_ozeti(api, bas, son); });
    }
    if (rapor == KAPSAMLI) {
        const QString tur = kapsamli_tur->secili();
        // Only the selector for the current kind counts; a choice left in the hidden one is
        // ignored. The YENI check below covers both kinds, although the value belongs to the file
        // selector.
        const std::optional<QString> id =
            tur == QLatin1String("dosya") ? kapsamli_dosya->secili() : kapsamli_kisi->secili();
        if (!id || id->isEmpty() || *id == DosyaSecici::YENI)
            return uyar(QStringLiteral("Önce kişiyi ya da dosyayı seç."));
        // Collected in the order of bolum_kutulari, so the report receives its sections in the
        // order they are listed on the card.
        QStringList bolumler;
        for (const auto& [anahtar, kutu] : bolum_kutulari)
            if (kutu->isChecked())
                bolumler << anahtar;
        if (bolumler.isEmpty())
            return uyar(QStringLiteral("En az bir bölüm seç."));
        const std::optional<QDate> bas = kapsamli_baslangic->deger(), son = kapsamli_bitis->deger();
        // The order is checked only when both ends are given; with one end open there is nothing
        // to compare.
        if (bas && son && *son < *bas)
            return uyar(QStringLiteral("Bitiş, başlangıçtan önce olamaz."));
        // A sorted copy goes to the settings while the builder below gets the unsorted list.
        // Sorting bolumler itself would hand the builder its sections in alphabetical order of
        // their keys.
        QStringList sirali = bolumler;
        sirali.sort();
        // Saved once all checks have passed but before the build, so the choice is remembered even
        // if the report then fails.
        if (const auto a = kancalar::ayarlar())
            a->setValue(BOLUM_AYARI, sirali);
        return Kurucu([tur, id = *id, bolumler, bas, son, ortam](ApiIstemcisi& api) {
            return hazir_raporlar::kapsamli_rapor(api, tur, id, bolumler, bas, son, ortam);
        });
    }
    if (rapor == BAGLANTI) {
        const std::optional<QDate> bas = baglanti_baslangic->deger(), son = baglanti_bitis->deger();
        if (!bas || !son)
            return uyar(QStringLiteral("Başlangıç ve bitiş tarihini seç."));
        if (*son < *bas)
            return uyar(QStringLiteral("Bitiş, başlangıçtan önce olamaz."));
        // The first entry has no data, so it gives no id and the report covers every connection.
        // Any other entry gives that person's id.
        const QVariant veri = baglanti_kisi->currentData();
        const std::optional<QString> kisi_id =
            veri.isValid() ? std::optional<QString>(veri.toString()) : std::nullopt;
        // The name goes along only with an id; otherwise the "Tüm bağlantılar" text would be
        // passed as if it were a person's name.
        const QString ad = kisi_id ? baglanti_kisi->currentText() : QString();
        return Kurucu([bas = *bas, son = *son, kisi_id, ad](ApiIstemcisi& api) {
            return hazir_raporlar::baglanti_raporu(api, bas, son, kisi_id, ad);
        });
    }
    if (rapor == YAKLASAN) {
        const int n = gun_sayisi();
        return Kurucu([n, ortam](ApiIstemcisi& api) { return hazir_raporlar::yaklasan_isler(api, n, ortam); });
    }
    // An unknown key ends here without a message box.
    return std::nullopt;
}

// Runs one report from press to result. The order matters: the inputs are checked first, then the
// card is marked busy, then the job starts, so a failed check leaves the card as it was.
void RaporlarSayfasi::uret(const QString& rapor, const QString& tur)
{
    // Drops unknown keys and a second request while the same report is being built. The check is
    // needed besides the disabled buttons because uret() is public and can be called without them.
    if (!kartlar_.contains(rapor) || hazirlaniyor(rapor))
        return;
    std::optional<Kurucu> k = kurucu(rapor);
    if (!k)
        return;
    mesgul(rapor, true);
    ApiIstemcisiPtr api = oturum().api;
    // The job owns the builder and the client pointer. The callbacks hold copies of the key and
    // the format, as both parameters are references that do not outlive this call.
    calistir(
        this,
        [api, kur = std::move(*k)] {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return kur(*api);
        },
        [this, rapor, tur](hazir_raporlar::Rapor r) {
            // The buttons come back before the save dialog: the report is built, the rest is the
            // save flow's own.
            mesgul(rapor, false);
            // The format matters only from here on: the same built report serves both PDF and
            // Excel. bitti follows once this call has returned.
            disari_aktar::kaydet(this, tur, r.baslik, r.alt_baslik, r.bolumler, r.yatay);
            emit bitti(rapor);
        },
        [this, rapor](const Hata& h) {
            // The card is freed before the message is shown, so the report can be tried again.
            mesgul(rapor, false);
            kancalar::uyari(this, RAPOR_BASLIGI, gosterilecek_metin(h));
            emit bitti(rapor);
        });
}

bool RaporlarSayfasi::hazirlaniyor(const QString& rapor) const
{
    return hazirlananlar_.contains(rapor);
}

// Switches one card between idle and busy, keeping hazirlananlar_ and the widgets in agreement.
// The other cards are untouched, so different reports can be built at the same time.
void RaporlarSayfasi::mesgul(const QString& rapor, bool mesgul_mu)
{
    // A copy of the pointers, so the calls below act on the real widgets. An unknown key gives a
    // default value whose pdf is null, and nothing is changed.
    const KartDugmeleri k = kartlar_.value(rapor);
    if (!k.pdf)
        return;
    if (mesgul_mu)
        hazirlananlar_.insert(rapor);
    else
        hazirlananlar_.remove(rapor);
    k.excel->setEnabled(!mesgul_mu);
    k.pdf->setEnabled(!mesgul_mu);
    k.durum->setVisible(mesgul_mu);
    k.gosterge->setVisible(mesgul_mu);
}
