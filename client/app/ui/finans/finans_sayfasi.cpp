/*
 * Builds the finance page and keeps its summary cards and three tables in step with the server.
 * Showing the page runs yenile(), which starts four background requests; an answer reaches its
 * fill method only if no newer request of the same part has started since. The fill methods hand
 * the records to the tables, while three hashes keep copies by id, from which the forms, document
 * cells and payment buttons find the record behind a row. A form that leaves a result triggers
 * yenile() again, so rows are not patched locally. Export reads the card texts and the table of
 * the current tab without a new request.
 */
#include "finans/finans_sayfasi.h"

#include "belge/belge_alani.h"
#include "bicim.h"
#include "finans.h"
#include "finans/para_hareketi_formu.h"
#include "finans/sozlesme_formu.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sag_tik.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

const FiltreSecenekleri& HESAP_FILTRELERI()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The keys are the values hesap_ takes, and rapor() compares against the same two
    // non-empty ones.
    static const FiltreSecenekleri f = {
        {QString(), "Tümü"}, {"ucret", "Ücret hesabı"}, {"emanet", "Masraf emaneti"}};
    return f;
}

namespace {

const QString ODEME_AL_METNI = QStringLiteral("Ödeme al");

QString cizgi_ya_da_metin(const QString& s) { return s.isEmpty() ? QStringLiteral("—") : s; }

// A key's value, or null when it is missing (bicim::para shows null as "—").
Kayit finans_degeri(const Kayit& k, const char* anahtar)
{
    // The value is returned as a copy, and an answer that is not an object gives null instead of
    // reaching at().
    return k.is_object() && k.contains(anahtar) ? k.at(anahtar) : Kayit(nullptr);
}

// The list under `anahtar` of an answer, moved out; an empty list for anything else.
Kayit finans_listesi(Kayit& cevap, const char* anahtar)
{
    // contains() is asked before cevap[anahtar], so the lookup does not add a missing key. The
    // list is moved out rather than copied, which is why the callers own their answer and must not
    // read this key from it again.
    if (cevap.is_object() && cevap.contains(anahtar) && cevap[anahtar].is_array())
        return std::move(cevap[anahtar]);
    // An answer without the list therefore empties the table, whereas a failed request never gets
    // here and leaves the old rows.
    return Kayit::array();
}

// One summary figure: a caption title, the figure in the large number style ("—" until loaded),
// a caption line under it. The first card is the dark one.
QFrame* ozet_karti(const QString& baslik, bool koyu, QLabel** deger, QLabel** alt)
{
    // The two kinds of card differ in where the layout comes from: the plain frame needs its own,
    // a Kart already has icerik. From there on both are filled through d. The two labels go back
    // through the pointer arguments so that ozeti_doldur can change their text later.
    QFrame* kart;
    QVBoxLayout* d;
    if (koyu) {
        kart = new QFrame;
        kart->setObjectName(QStringLiteral("hero"));
        d = new QVBoxLayout(kart);
        d->setContentsMargins(16, 12, 16, 16);
    } else {
        auto* k = new Kart;
        kart = k;
        d = k->icerik;
    }
    d->setSpacing(4);
    d->addWidget(etiket(baslik, QStringLiteral("caption"), !koyu));
    *deger = etiket(QStringLiteral("—"), QStringLiteral("hero-number"));
    d->addWidget(*deger);
    *alt = etiket(QString(), QStringLiteral("caption"), !koyu);
    d->addWidget(*alt);
    // Takes up the spare height below, so the three lines stay together at the top when a
    // neighbouring card is taller.
    d->addStretch(1);
    return kart;
}

// A tab's content without margins of its own.
QWidget* finans_sekmesi(QVBoxLayout** d)
{
    // The widget has no parent yet; it gets one when addTab takes it. The caller receives the
    // layout through d and adds the tab's content to it.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    *d = new QVBoxLayout(w);
    (*d)->setContentsMargins(0, 12, 0, 0);
    (*d)->setSpacing(8);
    return w;
}

// The label of a key in a list of choices; the key itself when the list does not have it.
QString secenek_adi(const Secenekler& secenekler, const QString& anahtar)
{
    // A linear search, enough for a short list of choices. A plan key the list does not know is
    // thus shown as it came, not as an empty cell.
    for (const auto& [a, ad] : secenekler)
        if (a == anahtar)
            return ad;
    return anahtar;
}

} // namespace

// Only builds and connects the widgets. No data is requested here; the first load comes with the
// first show event.
FinansSayfasi::FinansSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(bosluk("space-4"));

    // Summary figures.
    auto* ozet = new QHBoxLayout;
    ozet->setSpacing(bosluk("space-4"));
    // The equal stretch of 1 gives the three cards the same share of the width. Each call also
    // sets two of the page's label pointers, which ozeti_doldur and rapor() use without a null
    // test.
    ozet->addWidget(ozet_karti(QStringLiteral("Ücret alacağın"), true, &ucret_degeri, &ucret_alti), 1);
    ozet->addWidget(ozet_karti(QStringLiteral("Emanetteki masraf parası"), false, &emanet_degeri, &emanet_alti), 1);
    ozet->addWidget(ozet_karti(QStringLiteral("Bu ay beklenen taksit"), false, &taksit_degeri, &taksit_alti), 1);
    d->addLayout(ozet);

    // Quick buttons: what happened, one button per kind.
    auto* eylem = new Kart;
    auto* baslik = new QHBoxLayout;
    baslik->setSpacing(6);
    baslik->addWidget(etiket(QStringLiteral("Para hareketi ekle"), QStringLiteral("body-strong")));
    baslik->addWidget(etiket(QStringLiteral("· ne olduğunu seç, gerisini program bilir"), QStringLiteral("caption"), true));
    baslik->addStretch(1);
    sozlesme_ekle = new QPushButton(QStringLiteral(" Sözleşme ekle"));
    sozlesme_ekle->setObjectName(QStringLiteral("birincil"));
    sozlesme_ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
    sozlesme_ekle->setFont(yazi(QStringLiteral("body-strong")));
    sozlesme_ekle->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(sozlesme_ekle);
    // The lambda drops the bool that clicked carries, so the form opens with the default empty
    // person id.
    connect(sozlesme_ekle, &QPushButton::clicked, this, [this] { yeni_sozlesme(); });
    baslik->addWidget(sozlesme_ekle);
    eylem->icerik->addLayout(baslik);
    auto* turler = new QHBoxLayout;
    turler->setSpacing(8);
    // The buttons follow the order of HAREKETLER(), but a skipped kind leaves no gap: in
    // tur_dugmeleri the kinds after it sit one place earlier than in the table. Use the "tur"
    // property, not the index, to tell which kind a button stands for.
    for (const finans::HareketTuru& t : finans::HAREKETLER()) {
        // A later fee claim is recorded from a contract, not as a quick movement.
        if (t.anahtar == QLatin1String("ucret_alacagi"))
            continue;
        auto* b = new QPushButton(QStringLiteral(" ") + t.etiket);
        b->setIcon(ikon(t.ikon, t.renk));
        b->setIconSize(QSize(16, 16));
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("tur", t.anahtar);
        dugme_adi_ver(b);
        // The lambda captures its own copy of the key, since t is gone after this pass of the
        // loop.
        const QString tur = t.anahtar;
        connect(b, &QPushButton::clicked, this, [this, tur] { yeni_hareket(tur); });
        turler->addWidget(b);
        tur_dugmeleri.append(b);
    }
    turler->addStretch(1);
    eylem->icerik->addLayout(turler);
    d->addWidget(eylem);

    // The three lists.
    auto* liste_karti = new Kart;
    sekmeler = new QTabWidget;
    liste_karti->icerik->addWidget(sekmeler, 1);
    d->addWidget(liste_karti, 1);

    // Each finans_sekmesi call points sd at the new tab's layout, so what is added to sd belongs
    // to the tab made last. Moving a line past the next call would put its widget in another tab.
    QVBoxLayout* sd = nullptr;
    QWidget* hareket_sekmesi = finans_sekmesi(&sd);
    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    const FiltreSatiri filtreler = ::filtre_dugmeleri(HESAP_FILTRELERI(), [this](const QString& h) { hesap_sec(h); });
    // Kept by account key, so that hesap_sec can set the checked state even when it is called from
    // code and not by a click.
    hesap_dugmeleri = filtreler.dugmeler;
    ust_satir->addWidget(filtreler.satir);
    ust_satir->addStretch(1);
    ust_satir->addWidget(disari_aktar::dugme(this, [this] { return rapor(); }));
    sd->addLayout(ust_satir);
    // The columns must stay in the order of HareketSutunu and of the cells in hareket_satiri:
    // H_TUTAR is 4, the fifth column here and the fifth cell there. The other two tables are tied
    // to their enums and row methods in the same way.
    hareket_tablosu = new ListeTablosu(QStringLiteral("Para hareketleri"),
                                       {{QStringLiteral("Tarih")},
                                        {QStringLiteral("Müvekkil"), Genislik::Esnek},
                                        {QStringLiteral("Ne oldu?"), Genislik::Sabit, 210},
                                        {QStringLiteral("Dosya"), Genislik::Esnek},
                                        {QStringLiteral("Tutar"), Genislik::Icerik, 0, true, true}});
    sd->addWidget(hareket_tablosu, 1);
    // The tabs must be added in the order of Sekme, because the fill methods set tab titles by
    // that number and rapor() chooses its table by it.
    sekmeler->addTab(hareket_sekmesi, QStringLiteral("Hareketler"));

    // Every list can be saved, so the other two tabs carry the export button too.
    auto disari_satiri = [this](QVBoxLayout* duzen) {
        // The same callback serves every tab, because rapor() looks up the current tab itself when
        // it is called.
        auto* satir = new QHBoxLayout;
        satir->addStretch(1);
        satir->addWidget(disari_aktar::dugme(this, [this] { return rapor(); }));
        duzen->addLayout(satir);
    };

    QWidget* sozlesme_sekmesi = finans_sekmesi(&sd);
    disari_satiri(sd);
    sozlesme_tablosu = new ListeTablosu(QStringLiteral("Avukatlık sözleşmeleri"),
                                        {{QStringLiteral("Tarih")},
                                         {QStringLiteral("Müvekkil"), Genislik::Esnek},
                                         {QStringLiteral("Ücret")},
                                         {QStringLiteral("Ödeme")},
                                         {QStringLiteral("Kalan"), Genislik::Icerik, 0, true, true},
                                         {QString(), Genislik::Sabit, 44}});
    sd->addWidget(sozlesme_tablosu, 1);
    sekmeler->addTab(sozlesme_sekmesi, QStringLiteral("Sözleşmeler"));

    QWidget* beklenen_sekmesi = finans_sekmesi(&sd);
    disari_satiri(sd);
    beklenen_tablosu = new ListeTablosu(QStringLiteral("Beklenen ödemeler"),
                                        {{QStringLiteral("Vade"), Genislik::Icerik, 0, true},
                                         {QStringLiteral("Kalan gün"), Genislik::Sabit, 120},
                                         {QStringLiteral("Müvekkil"), Genislik::Esnek},
                                         {QStringLiteral("Kalan tutar"), Genislik::Esnek, 0, true, true},
                                         {QString(), Genislik::Sabit, 120}});
    sd->addWidget(beklenen_tablosu, 1);
    sekmeler->addTab(beklenen_sekmesi, QStringLiteral("Beklenen ödemeler"));

    connect(hareket_tablosu, &ListeTablosu::satir_acildi, this, &FinansSayfasi::hareket_ac);
    // The last callback reloads the whole page and not just this table, so the summary figures are
    // fetched anew as well.
    sag_tik::tabloya_bagla(hareket_tablosu, this, [this](int r) { hareket_ac(r); }, QStringLiteral("hareket_sil"),
                           QStringLiteral("Para hareketi"), [this] { yenile(); });
    connect(sozlesme_tablosu, &ListeTablosu::satir_acildi, this, &FinansSayfasi::sozlesme_ac);
    sag_tik::tabloya_bagla(sozlesme_tablosu, this, [this](int r) { sozlesme_ac(r); }, QStringLiteral("sozlesme_sil"),
                           QStringLiteral("Sözleşme"), [this] { yenile(); });
    // In these two columns the row methods supply only an empty Hucre; the widget comes from the
    // callback, which finds its record through the row's id.
    bilesen_sutunu(sozlesme_tablosu, S_BELGE, [this](int r) { return belge_hucresi_yap(r); });
    bilesen_sutunu(beklenen_tablosu, B_DUGME, [this](int r) { return odeme_dugmesi_yap(r); });
    // Taking the payment is an expected payment's only action: a click or Enter on its row
    // does what its button does.
    connect(beklenen_tablosu, &ListeTablosu::satir_acildi, this, [this](int r) { odeme_al(r); });
}

void FinansSayfasi::showEvent(QShowEvent* e)
{
    // There is no test for a first show: coming back to the page loads everything again, so
    // changes made elsewhere meanwhile appear.
    QWidget::showEvent(e);
    yenile();
}

// ---- Loading ---------------------------------------------------------------------------------

void FinansSayfasi::yenile()
{
    // The four calls do not wait for each other and may answer in any order. Of them only the
    // summary passes an error handler, so a lost connection is not reported by this page four
    // times over.
    ozeti_yukle();
    hareketleri_yukle();
    sozlesmeleri_yukle();
    beklenenleri_yukle();
}

void FinansSayfasi::hesap_sec(const QString& hesap)
{
    // Must be set before hareketleri_yukle, which reads the account from here.
    hesap_ = hesap;
    // Checks exactly the button of this account: for "emanet" the buttons of "" and "ucret" are
    // cleared. A key without a button leaves all of them unchecked.
    for (auto it = hesap_dugmeleri.cbegin(); it != hesap_dugmeleri.cend(); ++it)
        it.value()->setChecked(it.key() == hesap);
    hareketleri_yukle();
}

void FinansSayfasi::ozeti_yukle()
{
    // Without a session the method leaves before touching the counter, and the cards keep their
    // texts. The client is captured by value, so the background call does not go back to oturum().
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // The request remembers its own number. If requests 1 and 2 are under way and 1 answers last,
    // 1 no longer equals ozet_sirasi_, which is 2, and the older figures are dropped.
    const quint64 sira = ++ozet_sirasi_;
    calistir(
        this, [api] { return api->finans_ozeti(); },
        [this, sira](Kayit c) {
            if (sira == ozet_sirasi_)
                ozeti_doldur(c);
        },
        [this, sira, hata = _hata(this, QStringLiteral("Finans"))](const Hata& h) {
            // The failure of an outdated request is dropped too, since a newer one is already on
            // its way.
            if (sira == ozet_sirasi_)
                hata(h);
        });
}

void FinansSayfasi::hareketleri_yukle()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const quint64 sira = ++hareket_sirasi_;
    // An empty account becomes "no value", meaning no filter. The copy fixes the account for this
    // request; if the user goes from "ucret" to "emanet" before the answer, the first list fails
    // the number test and cannot appear under the wrong button.
    const std::optional<QString> hesap = hesap_.isEmpty() ? std::nullopt : std::optional<QString>(hesap_);
    // A failed list keeps the rows it had.
    calistir(
        this, [api, hesap] { return api->hareketler(hesap); },
        [this, sira](Kayit c) {
            if (sira == hareket_sirasi_)
                hareketleri_doldur(std::move(c));
        });
}

void FinansSayfasi::sozlesmeleri_yukle()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // Each part needs its own counter: with a shared one, choosing an account, which reloads only
    // the movements, would discard a contract list still on its way.
    const quint64 sira = ++sozlesme_sirasi_;
    calistir(
        this, [api] { return api->sozlesmeler(); },
        [this, sira](Kayit c) {
            if (sira == sozlesme_sirasi_)
                sozlesmeleri_doldur(std::move(c));
        });
}

void FinansSayfasi::beklenenleri_yukle()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const quint64 sira = ++beklenen_sirasi_;
    calistir(
        this, [api] { return api->beklenen_odemeler(); },
        [this, sira](Kayit c) {
            if (sira == beklenen_sirasi_)
                beklenenleri_doldur(std::move(c));
        });
}

// ---- Filling ---------------------------------------------------------------------------------

void FinansSayfasi::ozeti_doldur(const Kayit& o)
{
    ucret_degeri->setText(bicim::para(finans_degeri(o, "ucret_alacagi")));
    // A missing count reads as 0, while a missing amount reads as a dash.
    ucret_alti->setText(QStringLiteral("%1 açık sözleşme").arg(kayit::tam(o, "acik_sozlesme_sayisi", 0)));
    emanet_degeri->setText(bicim::para(finans_degeri(o, "emanet_toplami")));
    // Zero gets a sentence of its own: 0 gives "Masraf borçlu müvekkil yok", 3 gives "3 müvekkil
    // masraf borçlu". The overdue instalments below follow the same pattern.
    const qint64 borclu = kayit::tam(o, "masraf_borclu_sayisi", 0);
    emanet_alti->setText(borclu == 0 ? QStringLiteral("Masraf borçlu müvekkil yok")
                                     : QStringLiteral("%1 müvekkil masraf borçlu").arg(borclu));
    taksit_degeri->setText(bicim::para(finans_degeri(o, "bu_ay_beklenen")));
    const qint64 geciken = kayit::tam(o, "geciken_taksit_sayisi", 0);
    taksit_alti->setText(geciken == 0 ? QStringLiteral("Geciken taksit yok")
                                      : QStringLiteral("%1 taksit gecikti").arg(geciken));
}

void FinansSayfasi::hareketleri_doldur(Kayit cevap)
{
    // The records stay with the table and are made into rows only when drawn; the rows made
    // keep their records here for their forms.
    hareketler_.clear();
    // The hash is cleared before this call because the row maker adds to it; clearing afterwards
    // could lose records of rows already made. The maker stays with the table after this method
    // returns, so it may capture only the page, no locals.
    hareket_tablosu->doldur(finans_listesi(cevap, "hareketler"), [this](const Kayit& h) {
        hareketler_.insert(kayit::metin(h, "id"), h);
        return hareket_satiri(h);
    });
}

void FinansSayfasi::sozlesmeleri_doldur(Kayit cevap)
{
    Kayit liste = finans_listesi(cevap, "sozlesmeler");
    sozlesmeler_.clear();
    // Unlike the movements, all contracts are copied at once, so a lookup by id works for rows not
    // yet drawn. This loop and the size in the tab title must come before the list is moved into
    // the table.
    for (const Kayit& s : liste)
        sozlesmeler_.insert(kayit::metin(s, "id"), s);
    sekmeler->setTabText(SOZLESMELER, QStringLiteral("Sözleşmeler %1").arg(liste.size()));
    sozlesme_tablosu->doldur(std::move(liste), [this](const Kayit& s) { return sozlesme_satiri(s); });
}

void FinansSayfasi::beklenenleri_doldur(Kayit cevap)
{
    Kayit liste = finans_listesi(cevap, "taksitler");
    beklenenler_.clear();
    // Copied before the move for the same reason; odeme_al takes the client and the remaining
    // amount from these records.
    for (const Kayit& b : liste)
        beklenenler_.insert(kayit::metin(b, "id"), b);
    sekmeler->setTabText(BEKLENEN, QStringLiteral("Beklenen ödemeler %1").arg(liste.size()));
    beklenen_tablosu->doldur(std::move(liste), [this](const Kayit& b) { return beklenen_satiri(b); });
}

// ---- Rows ------------------------------------------------------------------------------------

Satir FinansSayfasi::hareket_satiri(const Kayit& h) const
{
    const QString tur = kayit::metin(h, "tur");
    QString ne = bicim::tr_kucuk(finans::HAREKET_ADI(tur));
    if (const QString masraf = kayit::metin(h, "masraf_turu"); !masraf.isEmpty())
        ne += QStringLiteral(" · ") + masraf;
    const QString dosya = bicim::kisa_dosya(kayit::metin(h, "dosya"));
    const Kayit tutar = finans_degeri(h, "tutar");
    // Date and amount cells carry the raw value beside the displayed text, so ordering need not
    // rest on formatted text. The sign from KASA_ISARETI goes into the text only; the number is
    // the plain amount.
    return {kayit::metin(h, "id"),
            {Hucre(tarih::goster(kayit::metin(h, "tarih")), kayit::metin(h, "tarih")),
             cizgi_ya_da_metin(kayit::metin(h, "muvekkil")),
             cipli_hucre({{ne, finans::HESAP_RENGI(kayit::metin(h, "hesap"))}}),
             cizgi_ya_da_metin(dosya),
             Hucre(finans::KASA_ISARETI(tur) + bicim::para(tutar), kayit::gercek(h, "tutar"))}};
}

Satir FinansSayfasi::sozlesme_satiri(const Kayit& s) const
{
    // A contract may have several clients: two names become one cell joined by a comma, and an
    // empty list ends as a dash.
    const QStringList adlar = kayit::metinler(s, "muvekkil_adlari");
    return {kayit::metin(s, "id"),
            {Hucre(tarih::goster(kayit::metin(s, "tarih")), kayit::metin(s, "tarih")),
             cizgi_ya_da_metin(adlar.join(QStringLiteral(", "))),
             finans::ucret_metni(s),
             secenek_adi(finans::odeme_planlari(), kayit::metin(s, "odeme_plani")),
             Hucre(bicim::para(finans_degeri(s, "kalan")), kayit::gercek(s, "kalan")),
             Hucre()}};
}

Satir FinansSayfasi::beklenen_satiri(const Kayit& b) const
{
    const std::optional<qint64> kalan_gun = kayit::tam_belki(b, "kalan_gun");
    Hucre gun = cipli_hucre({{tarih::kalan_metni(kalan_gun), tarih::kalan_kategorisi(kalan_gun)}});
    // The chip text is no use for ordering, so the day count is set as the sort value. An
    // instalment without one gets 1,000,000 and comes after the others: 5, then 40, then the
    // undated.
    gun.siralama = double(kalan_gun.value_or(1'000'000));
    // odeme_al fills the form through the same function, so the amount in the list and the one
    // offered for payment agree.
    const double kalan = finans::kalan_tutar(b);
    QString tutar = bicim::para(kalan);
    // With 600 remaining and 400 already paid the text shows both figures, while the number beside
    // it stays 600.
    if (kayit::mantik(b, "kismi"))
        tutar += QStringLiteral("  · %1 ödendi").arg(bicim::para(finans_degeri(b, "odenen")));
    return {kayit::metin(b, "id"),
            {Hucre(tarih::goster(kayit::metin(b, "vade")), kayit::metin(b, "vade")), gun,
             cizgi_ya_da_metin(kayit::metinler(b, "muvekkil_adlari").join(QStringLiteral(", "))),
             Hucre(tutar, kalan), Hucre()}};
}

QWidget* FinansSayfasi::belge_hucresi_yap(int satir)
{
    // Goes through the row's id, because a row number says nothing about the record once the table
    // is sorted. An unknown id or a contract without a document yields no widget.
    const auto it = sozlesmeler_.constFind(sozlesme_tablosu->kimlik(satir));
    if (it == sozlesmeler_.cend())
        return nullptr;
    const QString belge = kayit::metin(*it, "belge_id");
    if (belge.isEmpty())
        return nullptr;
    return belge_hucresi(window(), belge);
}

QWidget* FinansSayfasi::odeme_dugmesi_yap(int satir)
{
    const QString id = beklenen_tablosu->kimlik(satir);
    if (id.isEmpty())
        return nullptr;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* d = new QHBoxLayout(w);
    d->setContentsMargins(4, 0, 8, 0);
    auto* b = new QPushButton(ODEME_AL_METNI);
    b->setObjectName(QStringLiteral("odeme_al"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(yazi(QStringLiteral("caption-strong")));
    // Compact enough for a list row: the form buttons' padding would clip the text.
    b->setStyleSheet(QStringLiteral("QPushButton#odeme_al { padding: 4px 12px; border-radius: %1px; }")
                         .arg(kose_yaricapi(14, b->font(), 4)));
    dugme_adi_ver(b);
    // The row shown there may change with sorting: the button finds its row by id.
    connect(b, &QPushButton::clicked, this, [this, id] {
        // If a reload has removed the instalment, no row matches and the click does nothing.
        for (int r = 0; r < beklenen_tablosu->satir_sayisi(); ++r)
            if (beklenen_tablosu->kimlik(r) == id) {
                odeme_al(r);
                // Leave at once: the form ran its own event loop, during which the table may have
                // been refilled.
                return;
            }
    });
    d->addWidget(b, 0, Qt::AlignCenter);
    return w;
}

// ---- Forms -----------------------------------------------------------------------------------

bool FinansSayfasi::yeni_hareket(const QString& tur, const QString& kisi_id)
{
    ParaHareketiFormu form(tur, std::nullopt, kisi_id, QString(), window());
    // exec() blocks until the dialog closes. True needs both acceptance and a result, but the
    // reload below needs only the result, so something saved before the dialog was closed in
    // another way still shows up on the page.
    const bool kaydedildi = form.exec() == QDialog::Accepted && form.sonuc.has_value();
    if (form.sonuc)
        yenile();
    return kaydedildi;
}

bool FinansSayfasi::yeni_sozlesme(const QString& kisi_id)
{
    SozlesmeFormu form(std::nullopt, kisi_id, window());
    const bool kaydedildi = form.exec() == QDialog::Accepted && form.sonuc.has_value();
    if (form.sonuc)
        yenile();
    return kaydedildi;
}

bool FinansSayfasi::hareket_formu(const Kayit& hareket)
{
    // Passing the record opens the form on an existing movement, with the kind taken from the
    // record itself. Here the result alone decides the return value; how the dialog was closed
    // does not count.
    ParaHareketiFormu form(kayit::metin(hareket, "tur"), hareket, QString(), QString(), window());
    form.exec();
    if (form.sonuc)
        yenile();
    return form.sonuc.has_value();
}

bool FinansSayfasi::sozlesme_formu(const Kayit& sozlesme)
{
    SozlesmeFormu form(sozlesme, QString(), window());
    form.exec();
    if (form.sonuc)
        yenile();
    return form.sonuc.has_value();
}

void FinansSayfasi::hareket_ac(int satir)
{
    // Making the row (if it was never drawn) keeps its record here.
    hareket_tablosu->modeli()->satir(satir);
    // The form gets a copy of the record, because a reload arriving while it is open clears
    // hareketler_ and would invalidate the iterator.
    const auto it = hareketler_.constFind(hareket_tablosu->kimlik(satir));
    if (it != hareketler_.cend())
        hareket_formu(Kayit(*it));
}

void FinansSayfasi::sozlesme_ac(int satir)
{
    // The list row is a summary: the form edits the whole contract (instalments with their ids).
    const QString id = sozlesme_tablosu->kimlik(satir);
    ApiIstemcisiPtr api = oturum().api;
    if (!api || id.isEmpty())
        return;
    // When two rows are opened in quick succession only the later contract gets a form, so two do
    // not stack up. Errors are not filtered by this number: a failed request is reported even if
    // another followed.
    const quint64 sira = ++acma_sirasi_;
    calistir(
        this, [api, id] { return api->sozlesme(id); },
        [this, sira](Kayit s) {
            if (sira == acma_sirasi_)
                sozlesme_formu(s);
        },
        _hata(this, QStringLiteral("Finans")));
}

bool FinansSayfasi::odeme_al(int satir)
{
    const QString id = beklenen_tablosu->kimlik(satir);
    const auto it = beklenenler_.constFind(id);
    if (it == beklenenler_.cend())
        return false;
    // Copied for use while the dialog runs: an answer arriving then refills beklenenler_, after
    // which the iterator is no longer valid.
    const Kayit taksit = *it;
    ParaHareketiFormu form(QStringLiteral("ucret_alindi"), std::nullopt, kayit::metin(taksit, "ilk_muvekkil"),
                           QString(), window());
    // Only a starting value, set before the dialog opens; the user can enter another amount.
    form.tutar->setText(finans::alan_metni(finans::kalan_tutar(taksit)));
    // The form fills its instalment list when the client's answer comes, perhaps more than once:
    // whenever this instalment appears it is chosen again.
    QComboBox* liste = form.taksit;
    // findData gives -1 while the instalment is not in the list, and then the choice is left
    // alone. The index is set only if it differs, so a repeated call causes no needless change
    // signal.
    auto sec = [liste, id] {
        const int i = liste->findData(id);
        if (i >= 0 && liste->currentIndex() != i)
            liste->setCurrentIndex(i);
    };
    // Having the form as context ends the connection when the form is destroyed. It is made before
    // the first sec(), which covers items already present, so both early and late items are
    // caught.
    connect(liste->model(), &QAbstractItemModel::rowsInserted, &form, sec);
    sec();
    const bool kaydedildi = form.exec() == QDialog::Accepted && form.sonuc.has_value();
    if (form.sonuc)
        yenile();
    return kaydedildi;
}

// ---- Export ----------------------------------------------------------------------------------

disari_aktar::RaporVerisi FinansSayfasi::rapor() const
{
    raporlar::Bolum ozet;
    // Taken from the labels, so the export repeats exactly what the cards show, including the dash
    // before the first answer.
    ozet.ozet = {{QStringLiteral("Ücret alacağı"), ucret_degeri->text()},
                 {QStringLiteral("Emanetteki masraf parası"), emanet_degeri->text()},
                 {QStringLiteral("Bu ay beklenen taksit"), taksit_degeri->text()}};
    // The last argument of tablo_bolumu names the amount column by enum value: 4 for S_KALAN, 3
    // for B_KALAN_TUTAR, 4 for H_TUTAR. A column inserted before it must go into the enum too.
    switch (sekmeler->currentIndex()) {
    case SOZLESMELER:
        return {QStringLiteral("Avukatlık sözleşmeleri"), QString(),
                {ozet, disari_aktar::tablo_bolumu(sozlesme_tablosu, std::nullopt, {S_KALAN})}};
    case BEKLENEN:
        return {QStringLiteral("Beklenen ödemeler"), QString(),
                {ozet, disari_aktar::tablo_bolumu(beklenen_tablosu, std::nullopt, {B_KALAN_TUTAR})}};
    default: {
        // Only the movements can be filtered, so only this report has a subtitle; an empty hesap_
        // gives "Tüm hareketler".
        const QString alt = hesap_ == QLatin1String("ucret")    ? QStringLiteral("Ücret hesabı")
                            : hesap_ == QLatin1String("emanet") ? QStringLiteral("Masraf emaneti")
                                                                : QStringLiteral("Tüm hareketler");
        return {QStringLiteral("Para hareketleri"), alt,
                {ozet, disari_aktar::tablo_bolumu(hareket_tablosu, std::nullopt, {H_TUTAR})}};
    }
    }
}
