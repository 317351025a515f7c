/*
 * Shows the case files as a searchable, filterable table and swaps in the card of a single case
 * file within the same stacked widget, whose current index is the page's state. yenile sends the
 * search text and status filter to the server, and listeyi_doldur turns the answer into rows and
 * picks the page to show. dosya_ac does the same for one record and the card. Both number their
 * requests with a counter of their own and drop an answer that is no longer the latest. A saved
 * form passes through kaydedildi to the card; closing the card, or deleting its case file, leads
 * back to a reloaded list.
 */
#include "dosya/dosyalar_sayfasi.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/disari_aktar.h"
#include "dosya/dosya_formu.h"
#include "dosya/dosya_karti.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "hesaplama/hesaplama_penceresi.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "stil.h"
#include "ortak/tablolar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The order matters: filtre_sec pairs entry i with button i, and rapor takes the caption of the
// first entry when no filter is set.
const QList<std::pair<QString, QString>>& DOSYA_FILTRELERI()
{
    static const QList<std::pair<QString, QString>> f = {
        {QString(), "Tümü"}, {"derdest", "Derdest"}, {"kesinlesti", "Kesinleşti"}, {"kapandi", "Kapandı"}};
    return f;
}

// The constructor styles these columns by index and satir_yap fills its cells in the same order,
// so a column added or moved here has to change in both places too.
const QStringList& DOSYA_SUTUNLARI()
{
    static const QStringList s = {"No", "Esas no", "Birim", "Müvekkil", "Karşı taraf", "Aşama", "Durum"};
    return s;
}

namespace {

QString ya_da_cizgi(const QString& s) { return s.isEmpty() ? QStringLiteral("—") : s; }

} // namespace

// The pages join the stack in the order of the Gorunum values, because setCurrentIndex and
// gorunum() use those numbers directly. No list is requested here; the first load comes from
// showEvent.
DosyalarSayfasi::DosyalarSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    yigin = new QStackedWidget;
    d->addWidget(yigin);

    // 0: the empty state.
    yigin->addWidget(bos_kart(QStringLiteral("dosyalar"), [this] { yeni_dosya(); }));

    // 1: the list.
    auto* liste_karti = new Kart;
    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    // Named apart from the top bar's search; at least 300 px leaves room for the whole hint.
    arama = arama_alani(QStringLiteral("Esas no, kişi, birim ya da konu ara"), QStringLiteral("Dosyalarda ara"), 300, 360);
    ust_satir->addWidget(arama, 1);
    // The empty key becomes nullopt, so that "no filter" has one form in durum_; listeyi_doldur
    // relies on this when it tests !durum_.
    const FiltreSatiri filtreler = ::filtre_dugmeleri(DOSYA_FILTRELERI(), [this](const QString& anahtar) {
        filtre_sec(anahtar.isEmpty() ? std::nullopt : std::optional<QString>(anahtar));
    });
    for (const auto& [anahtar, baslik] : DOSYA_FILTRELERI())
        filtre_dugmeleri.append(filtreler.dugmeler.value(anahtar));
    ust_satir->addWidget(filtreler.satir);
    ust_satir->addStretch(1);
    auto* hesapla = new QPushButton(QStringLiteral(" Hesapla"));
    hesapla->setIcon(ikon(QStringLiteral("calculator")));
    hesapla->setToolTip(QStringLiteral(
        "Faiz, dava açılış masrafı, vekâlet ücreti, icra kapak hesabı (dosyayı pencerede seçebilirsin)"));
    dugme_adi_ver(hesapla);
    connect(hesapla, &QPushButton::clicked, this, [this] { hesaplama_ac(this, std::nullopt, QStringLiteral("faiz")); });
    ust_satir->addWidget(hesapla);
    ust_satir->addWidget(disari_aktar::dugme(this, [this] { return rapor(); }, true));
    auto* yeni = new QPushButton(QStringLiteral(" Dosya aç"));
    yeni->setObjectName(QStringLiteral("birincil"));
    yeni->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
    yeni->setFont(yazi(QStringLiteral("body-strong")));
    yeni->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(yeni);
    connect(yeni, &QPushButton::clicked, this, &DosyalarSayfasi::yeni_dosya);
    ust_satir->addWidget(yeni);
    liste_karti->icerik->addLayout(ust_satir);

    QList<Sutun> sutunlar;
    for (const QString& b : DOSYA_SUTUNLARI())
        sutunlar.append({b});
    // Indexes follow DOSYA_SUTUNLARI: 1 is "Esas no", 2 to 4 are "Birim", "Müvekkil" and "Karşı
    // taraf", and 6 is "Durum", where satir_yap can place up to four chips in one cell.
    sutunlar[1].kalin = true;
    for (int esnek : {2, 3, 4})
        sutunlar[esnek].genislik = Genislik::Esnek;
    sutunlar[6].genislik = Genislik::Sabit;
    sutunlar[6].piksel = 290;
    tablo = new ListeTablosu(QStringLiteral("Dosyalar"), sutunlar);
    liste_karti->icerik->addWidget(tablo, 1);
    eslesme_yok = etiket(QStringLiteral("Aramana uyan dosya yok."), QStringLiteral("body"), true);
    eslesme_yok->setAlignment(Qt::AlignCenter);
    eslesme_yok->hide();
    liste_karti->icerik->addWidget(eslesme_yok, 1);
    yigin->addWidget(liste_karti);

    // 2: the card.
    kart = new DosyaKarti;
    yigin->addWidget(kart);

    // 3: until the first answer.
    ilk_yukleme = new IlkYukleme;
    yigin->addWidget(ilk_yukleme);
    yigin->setCurrentIndex(YUKLENIYOR);
    connect(ilk_yukleme, &IlkYukleme::tekrar_dene, this, &DosyalarSayfasi::yenile);

    arama_zamanlayici = arama_gecikmesi(arama, [this] { yenile(); });
    connect(tablo, &ListeTablosu::satir_acildi, this, &DosyalarSayfasi::satir_ac);
    sag_tik::tabloya_bagla(tablo, this, [this](int r) { satir_ac(r); }, QStringLiteral("dosya_sil"),
                           QStringLiteral("Dosya"), [this] { yenile(); });

    // A deletion ends the same way as going back: both leave the card and reload the list, so the
    // row of a deleted case file does not linger.
    connect(kart, &DosyaKarti::geri, this, &DosyalarSayfasi::karti_kapat);
    connect(kart, &DosyaKarti::silindi, this, &DosyalarSayfasi::karti_kapat);
    connect(kart, &DosyaKarti::duzenle, this, &DosyalarSayfasi::duzenle);
    connect(kart, &DosyaKarti::kisiye_git, this, &DosyalarSayfasi::kisiye_git);
}

DosyalarSayfasi::Gorunum DosyalarSayfasi::gorunum() const { return Gorunum(yigin->currentIndex()); }

// Showing the page also starts its first load. With a card open the reload is skipped, since
// karti_kapat fetches the list anyway once the card closes.
void DosyalarSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (gorunum() != KART)
        yenile();
}

// Each button's state is set from the key and not left to the click, so the row is also right when
// code calls this method. A null and an empty QString compare equal, so nullopt checks "Tümü".
void DosyalarSayfasi::filtre_sec(const std::optional<QString>& durum)
{
    durum_ = durum;
    for (qsizetype i = 0; i < filtre_dugmeleri.size(); ++i)
        filtre_dugmeleri[i]->setChecked(DOSYA_FILTRELERI()[i].first == durum.value_or(QString()));
    yenile();
}

void DosyalarSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        // Nothing to load (the serverless view): the page is as empty as it will get.
        if (gorunum() == YUKLENIYOR)
            yigin->setCurrentIndex(BOS);
        return;
    }
    // The text is read right below, so a search still waiting in the typing delay would only send
    // the same request again.
    arama_zamanlayici->stop();
    const QString ara = arama->text();
    const std::optional<QString> durum = durum_;
    // With two quick searches numbered 4 and 5, liste_sirasi_ is 5; if answer 4 comes in last, 4
    // differs from 5 and it is dropped. Its error is dropped in the same way.
    const quint64 sira = ++liste_sirasi_;
    calistir(
        this, [api, ara, durum]() { return api->dosyalar(ara, durum); },
        [this, sira](Kayit c) {
            // A slower earlier search must not replace a newer one.
            if (sira == liste_sirasi_)
                listeyi_doldur(std::move(c));
        },
        [this, sira, hata = liste_hatasi(yigin, ilk_yukleme, QStringLiteral("Dosyalar"))](const Hata& h) {
            if (sira == liste_sirasi_)
                hata(h);
        });
}

// Zero rows mean two different things here. Without search text and filter there are no case files
// at all, so the empty state shows; otherwise the list page stays, with eslesme_yok in place of
// the table. An answer without a "dosyalar" array counts as zero rows.
void DosyalarSayfasi::listeyi_doldur(Kayit cevap)
{
    ilk_yukleme->basarili();
    Kayit dosyalar = cevap.is_object() && cevap.contains("dosyalar") && cevap["dosyalar"].is_array()
                         ? std::move(cevap["dosyalar"])
                         : Kayit::array();
    // Behind an open card the table is still refilled, but the stack index stays as it is, so a
    // late list answer does not close the card under the user.
    const bool kart_acik = gorunum() == KART;
    if (dosyalar.empty() && arama->text().isEmpty() && !durum_) {
        if (!kart_acik)
            yigin->setCurrentIndex(BOS);
        tablo->doldur(QList<Satir>());
        return;
    }
    if (!kart_acik)
        yigin->setCurrentIndex(LISTE);
    tablo->doldur(std::move(dosyalar), &DosyalarSayfasi::satir_yap);
    tablo->setVisible(tablo->satir_sayisi() > 0);
    eslesme_yok->setVisible(tablo->satir_sayisi() == 0);
}

// Builds one table row from a record. Missing texts become a dash, and the status cell collects
// its chips in a fixed order: status, shared, awaited decision, incomplete details. Each tooltip
// line is added along with its chip.
Satir DosyalarSayfasi::satir_yap(const Kayit& d)
{
    const QString kol = kayit::metin(d, "yargi_kolu");
    QString birim = kayit::metin(d, "birim");
    // Without a named court or office, the column falls back to the display name of the record's
    // branch.
    if (birim.isEmpty())
        birim = _ad("yargi_kollari", QString(), kol);
    const QString no = kayit::metin(d, "no");

    // Chips painted by the table: the whole row stays clickable and the tooltips show.
    QList<CipBilgisi> cipler;
    QStringList ipuclari;
    const QString durum = kayit::metin(d, "durum");
    if (!durum.isEmpty())
        cipler.append({bicim::tr_kucuk(_ad("durumlar", QString(), durum)), durum_rengi(durum)});
    if (kayit::mantik(d, "paylasilan", false)) {
        cipler.append({QStringLiteral("paylaşılan"), QStringLiteral("takvim")});
        const QString paylasan = kayit::metin(d, "paylasan");
        ipuclari.append((paylasan.isEmpty() ? QStringLiteral("Bir meslektaşın") : paylasan) + QStringLiteral(" seninle paylaştı"));
    }
    if (kayit::metin(d, "bekleyen") == QLatin1String("gerekceli_karar"))
        cipler.append({QStringLiteral("gerekçeli karar bekleniyor"), QStringLiteral("sure")});
    if (kayit::metin(d, "otomatik_kaynak") == QLatin1String("tebligat")) {
        cipler.append({QStringLiteral("bilgileri eksik"), QStringLiteral("sure")});
        ipuclari.append(QStringLiteral("Tebliğ mazbatasından otomatik açıldı; taraf ve konu bilgilerini tamamla."));
    }

    // The cells follow DOSYA_SUTUNLARI. The first one carries the number next to its text: "12"
    // gives 12, while an empty or non-numeric text gives 0.
    return {kayit::metin(d, "id"),
            {Hucre(no, no.toLongLong()),
             ya_da_cizgi(kayit::metin(d, "esas_no")),
             birim,
             ya_da_cizgi(kayit::metinler(d, "muvekkiller").join(QStringLiteral(", "))),
             ya_da_cizgi(kayit::metinler(d, "karsi_taraflar").join(QStringLiteral(", "))),
             ya_da_cizgi(_ad("asamalar", kol, kayit::metin(d, "asama"))),
             cipli_hucre(cipler, ipuclari.join(u'\n'))}};
}

void DosyalarSayfasi::satir_ac(int satir)
{
    dosya_ac(tablo->kimlik(satir));
}

// Uses a counter separate from the list's, so a list reload running at the same time does not
// cancel the opening. Of two rows opened quickly, the later one wins. An empty id is ignored.
void DosyalarSayfasi::dosya_ac(const QString& dosya_id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || dosya_id.isEmpty())
        return;
    const quint64 sira = ++dosya_sirasi_;
    calistir(
        this, [api, dosya_id]() { return api->dosya(dosya_id); },
        [this, sira, dosya_id](Kayit d) {
            if (sira != dosya_sirasi_)
                return;
            acik_dosya_ = dosya_id;
            // The card is filled before the page switches, so the previously shown case file does
            // not flash up.
            kart->goster(d);
            yigin->setCurrentIndex(KART);
        },
        [this, sira, hata = _hata(this, QStringLiteral("Dosyalar"))](const Hata& h) {
            if (sira == dosya_sirasi_)
                hata(h);
        });
}

// The switch to LISTE has to come before yenile: listeyi_doldur leaves the stack alone while the
// card is current, and so could not move on to the empty state after the last case file is gone.
void DosyalarSayfasi::karti_kapat()
{
    acik_dosya_.reset();
    ++dosya_sirasi_;   // a card still loading must not reopen
    yigin->setCurrentIndex(LISTE);
    yenile();
}

void DosyalarSayfasi::yeni_dosya() { formu_ac(std::nullopt); }

void DosyalarSayfasi::duzenle(const Kayit& dosya) { formu_ac(dosya); }

// Serves both a new case file (nullopt) and an edit. exec() blocks until the form closes, and a
// cancelled form changes nothing here. An edit keeps the id it came with; a new case file takes
// its id from the save result.
void DosyalarSayfasi::formu_ac(const std::optional<Kayit>& dosya)
{
    DosyaFormu form(dosya, window());
    if (form.exec() != QDialog::Accepted || !form.sonuc)
        return;
    const QString id = dosya ? kayit::metin(*dosya, "id") : kayit::metin(*form.sonuc, "id");
    kaydedildi(*form.sonuc, id);
}

// The record is already saved when the warnings appear, so they inform and do not block. The card
// is then fetched again by id and not built from the save result.
void DosyalarSayfasi::kaydedildi(const Kayit& sonuc, const QString& dosya_id)
{
    const Kayit uyarilar = kayit::liste(sonuc, "uyarilar");
    if (!uyarilar.empty()) {
        QStringList satirlar = {QStringLiteral("Dosya kaydedildi."), QString()};
        for (const Kayit& u : uyarilar)
            satirlar.append(uyari_metni(u));
        kancalar::bilgi(this, QStringLiteral("Çıkar çatışması olabilir"), satirlar.join(u'\n'));
    }
    dosya_ac(dosya_id);
}

// The subtitle names what narrows the table. With the filter "derdest" and the search text "412"
// it reads "Derdest · arama: 412"; with neither it is "Tümü".
disari_aktar::RaporVerisi DosyalarSayfasi::rapor() const
{
    QString alt_baslik = DOSYA_FILTRELERI().first().second;
    for (const auto& [anahtar, baslik] : DOSYA_FILTRELERI())
        if (durum_ && anahtar == *durum_)
            alt_baslik = baslik;
    const QString ara = arama->text().trimmed();
    if (!ara.isEmpty())
        alt_baslik += QStringLiteral(" · arama: ") + ara;
    return {QStringLiteral("Dosyalar"), alt_baslik, {disari_aktar::tablo_bolumu(tablo)}};
}
