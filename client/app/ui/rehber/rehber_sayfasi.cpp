/*
 * Shows the office's directory: a searchable, filterable list of people on one side and the
 * selected person's card on the other, plus a second view with the full list of powers of
 * attorney. Showing the page, typing, choosing a filter and saving or deleting a person all lead
 * to a list reload; its answer rebuilds the rows, marks the selected person again and then fetches
 * that person for the card. List and person requests are counted separately, and an answer that is
 * no longer the newest of its kind is dropped. The selection is kept as an id, not as a row, so it
 * outlives the rebuilding of the list.
 */
#include "rehber/rehber_sayfasi.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/kancalar.h"
#include "finans/kisi_finansi.h"
#include "rehber/kisi_formu.h"
#include "rehber/vekalet_ekrani.h"
#include "oturum.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "stil.h"
#include "ortak/tablolar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The order matters beyond display: the page pairs chip i with filter i when it checks chips and
// writes counts on them. The "" entry has to stay first, because the constructor checks chip 0
// while the active filter is still empty, and the export takes the first title as its default.
const QList<RehberFiltresi>& REHBER_FILTRELERI()
{
    static const QList<RehberFiltresi> f = {{"", "Tümü", "tumu"},
                                            {"muvekkil", "Müvekkil", "muvekkil"},
                                            {"karsi_taraf", "Karşı taraf", "karsi_taraf"},
                                            {"avukat", "Avukat", "avukat"},
                                            {"bilirkisi", "Bilirkişi", "bilirkisi"},
                                            {"kurum", "Kurum", "kurum"}};
    return f;
}

// A role outside the table, the empty one included, gets the neutral category.
QString rol_rengi(const QString& rol)
{
    static const QHash<QString, QString> r = {
        {"muvekkil", "takvim"}, {"karsi_taraf", "sure"}, {"avukat", "finans"}, {"bilirkisi", "evrak"}, {"kurum", "notr"}};
    return r.value(rol, QStringLiteral("notr"));
}

// An unknown role comes back as its own key, so a chip or an export cell still has some text.
QString rol_adi_sinif(const QString& rol)
{
    static const QHash<QString, QString> r = {{"muvekkil", "müvekkil"}, {"karsi_taraf", "karşı taraf"},
                                              {"avukat", "avukat"},     {"bilirkisi", "bilirkişi"},
                                              {"kurum", "kurum"}};
    return r.value(rol, rol);
}

// A person can hold several roles but a row has room for one, so the first match in this fixed
// order wins: with "karsi_taraf" and "muvekkil" the result is "muvekkil", whatever their order in
// the record. With none of the five the result is empty, and the row then has no chip and a
// neutral avatar.
QString ana_rol(const Kayit& k)
{
    const QStringList roller = kayit::metinler(k, "roller");
    for (const char* r : {"muvekkil", "karsi_taraf", "avukat", "bilirkisi", "kurum"})
        if (roller.contains(QLatin1String(r)))
            return QString::fromLatin1(r);
    return QString();
}

// Finds the display name of a role inside a case file, which is a different set from the role
// classes above. The groups in `taraf_rolleri` are searched first and the first one holding the
// key decides; then `ortak_roller` is tried, and at last the key itself is returned, as when the
// reference data is not loaded.
QString dosya_rol_adi(const QString& rol)
{
    const Kayit& ref = oturum().referans;
    const Kayit kollar = kayit::alt(ref, "taraf_rolleri");
    for (auto it = kollar.begin(); it != kollar.end(); ++it)
        if (it->is_object() && it->contains(ss(rol)))
            return kayit::metin(*it, ss(rol));
    const QString ortak = kayit::metin(kayit::alt(ref, "ortak_roller"), ss(rol));
    return ortak.isEmpty() ? rol : ortak;
}

namespace {

// An unknown type is returned as it is; an empty one stays empty, which lets the card's subtitle
// leave it out.
QString tur_adi(const QString& tur)
{
    static const QHash<QString, QString> t = {{"sahis", "Şahıs"}, {"sirket", "Şirket"}, {"kurum", "Kurum"}};
    return t.value(tur, tur);
}

QLabel* avatar_etiketi(const Kayit& k, int piksel, const QString& kategori)
{
    auto* l = new QLabel;
    l->setPixmap(avatar_pixmap(kayit::metin(k, "ad"), kayit::metin(k, "soyad"), piksel, kategori));
    // The fixed size keeps the names in the list aligned, since the layout can't stretch or
    // squeeze the picture.
    l->setFixedSize(piksel, piksel);
    return l;
}

// A tab's content with a vertical layout and no margins of its own.
QWidget* sekme(QVBoxLayout** d)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    *d = new QVBoxLayout(w);
    (*d)->setContentsMargins(0, 12, 0, 0);
    (*d)->setSpacing(6);
    return w;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Person card

KisiKarti::KisiKarti(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    auto* baslik = new QHBoxLayout;
    baslik->setSpacing(12);
    avatar = new QLabel;
    avatar->setFixedSize(46, 46);
    baslik->addWidget(avatar);
    auto* adlar = new QVBoxLayout;
    adlar->setSpacing(2);
    ad = etiket(QString(), QStringLiteral("section"));
    alt_satir = etiket(QString(), QStringLiteral("caption"), true);
    adlar->addWidget(ad);
    adlar->addWidget(alt_satir);
    baslik->addLayout(adlar, 1);
    auto* duzenle = new QToolButton;
    duzenle->setObjectName(QStringLiteral("ikon_dugme"));
    duzenle->setIcon(ikon(QStringLiteral("pencil-simple")));
    duzenle->setToolTip(QStringLiteral("Düzenle"));
    dugme_adi_ver(duzenle);
    baslik->addWidget(duzenle, 0, Qt::AlignTop);
    auto* diger = new QToolButton;
    diger->setObjectName(QStringLiteral("ikon_dugme"));
    diger->setIcon(ikon(QStringLiteral("dots-three")));
    diger->setToolTip(QStringLiteral("Diğer"));
    dugme_adi_ver(diger);
    diger->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(diger);
    QAction* sil = menu->addAction(ikon(QStringLiteral("trash"), QStringLiteral("sure-ink")), QStringLiteral("Sil"));
    diger->setMenu(menu);
    baslik->addWidget(diger, 0, Qt::AlignTop);
    d->addLayout(baslik);

    auto* bant = new QFrame;
    bant->setObjectName(QStringLiteral("uyari"));
    auto* bd = new QHBoxLayout(bant);
    bd->setContentsMargins(12, 8, 12, 8);
    bd->addWidget(etiket(QStringLiteral("Bu kişi bir dosyada müvekkilin, başka bir dosyada karşı taraf. Çıkar çatışmasını "
                                        "kontrol et."),
                         QStringLiteral("caption"), false, true));
    uyari = bant;
    d->addWidget(uyari);

    sekmeler = new QTabWidget;
    // `yok` only satisfies the out parameter. The files and details tabs are filled later by
    // goster, which asks each tab for its layout; the other two get one permanent widget here.
    QVBoxLayout* yok = nullptr;
    dosyalar_sekmesi = sekme(&yok);
    QVBoxLayout* vd = nullptr;
    vekalet_sekmesi = sekme(&vd);
    vekalet_listesi = new VekaletListesi(false);
    vd->addWidget(vekalet_listesi, 1);
    ayrintilar_sekmesi = sekme(&yok);
    QVBoxLayout* fd = nullptr;
    finans_sekmesi = sekme(&fd);
    finans = new KisiFinansi;
    fd->addWidget(finans, 1);
    // The files tab has to stay first: goster writes the number of files into the title of tab 0.
    sekmeler->addTab(dosyalar_sekmesi, QStringLiteral("Dosyalar"));
    sekmeler->addTab(vekalet_sekmesi, QStringLiteral("Vekâlet"));
    sekmeler->addTab(ayrintilar_sekmesi, QStringLiteral("Ayrıntılar"));
    sekmeler->addTab(finans_sekmesi, QStringLiteral("Finans"));
    d->addWidget(sekmeler, 1);

    // Both actions pass on the record last given to goster, so the page gets the whole person and
    // not just an id. The card itself neither edits nor deletes.
    connect(duzenle, &QToolButton::clicked, this, [this] { emit duzenle_istendi(kisi_); });
    connect(sil, &QAction::triggered, this, [this] { emit sil_istendi(kisi_); });
}

// Fills the card from one full person record. Header, finance and powers of attorney are existing
// widgets that get new values, while the files and details tabs are emptied and built again on
// each call.
void KisiKarti::goster(const Kayit& k)
{
    kisi_ = k;
    avatar->setPixmap(avatar_pixmap(kayit::metin(k, "ad"), kayit::metin(k, "soyad"), 46, QStringLiteral("takvim")));
    ad->setText(bicim::tam_ad(k));
    // Empty parts are dropped before joining, so no separator is left dangling: type "sahis" with
    // an e-mail but no phone gives "Şahıs · " and the e-mail.
    QStringList alt;
    for (const QString& p : {tur_adi(kayit::metin(k, "tur")), kayit::metin(k, "telefon"), kayit::metin(k, "eposta")})
        if (!p.isEmpty())
            alt.append(p);
    alt_satir->setText(alt.join(QStringLiteral(" · ")));
    // Only the presence of an entry in `uyarilar` counts; the band's text is fixed and the entries
    // themselves are not displayed.
    uyari->setVisible(!kayit::liste(k, "uyarilar").empty());
    finans->goster(kayit::metin(k, "id"));
    vekalet_listesi->suz(kayit::metin(k, "id"), QString());

    // Case files.
    auto* dd = static_cast<QVBoxLayout*>(dosyalar_sekmesi->layout());
    // Takes out the previous person's rows and the closing stretch. Without this, files of
    // different people would pile up in the tab.
    duzeni_bosalt(dd);
    const Kayit dosyalar = kayit::liste(k, "dosyalar");
    sekmeler->setTabText(0, QStringLiteral("Dosyalar ") + QString::number(dosyalar.size()));
    for (const Kayit& d : dosyalar) {
        QStringList etiket_;
        const QString esas = kayit::metin(d, "esas_no");
        // The court number names the file when there is one, otherwise the office's own number
        // does: no `esas_no`, `no` 12 and a unit X give "Dosya 12 · X".
        etiket_.append(esas.isEmpty() ? QStringLiteral("Dosya ") + kayit::metin(d, "no") : esas);
        if (const QString b = kayit::metin(d, "birim"); !b.isEmpty())
            etiket_.append(b);
        auto* satir = new QPushButton;
        satir->setObjectName(QStringLiteral("akis_satiri"));
        satir->setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(satir);
        h->setContentsMargins(8, 8, 8, 8);
        auto* l = etiket(etiket_.join(QStringLiteral(" · ")), QStringLiteral("body"));
        // The label and the chip lie on top of the button, so they let mouse events through and
        // the whole row acts as one click target.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(l, 1);
        const bool muvekkil = kayit::mantik(d, "muvekkil_mi", false);
        // A file without `muvekkil_mi` is coloured like one where the person is not the client.
        auto* c = cip(bicim::tr_kucuk(dosya_rol_adi(kayit::metin(d, "rol"))), muvekkil ? QStringLiteral("takvim") : QStringLiteral("sure"));
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(c);
        // A push button works out its size from its own text and icon, not from a layout placed
        // inside it. This row has neither, so the height must come from the layout or the content
        // could be cut off.
        satir->setMinimumHeight(h->sizeHint().height());
        // The click handler needs its own copy of the id, because `d` refers to a local list that
        // is gone when goster returns.
        const QString id = kayit::metin(d, "id");
        connect(satir, &QPushButton::clicked, this, [this, id] { emit dosyaya_git(id); });
        dd->addWidget(satir);
    }
    dd->addStretch(1);

    // Details.
    auto* ad_ = static_cast<QVBoxLayout*>(ayrintilar_sekmesi->layout());
    duzeni_bosalt(ad_);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // Adds a title and value pair, or nothing when the value is blank, so callers can pass missing
    // fields without checking. A new QGridLayout already reports one row, so the first pair goes
    // to row 1 and the empty row 0 takes no part.
    auto satir_ekle = [&](const QString& baslik, const QString& deger) {
        if (deger.trimmed().isEmpty())
            return;
        const int r = g->rowCount();
        auto* b = etiket(baslik, QStringLiteral("caption"), true);
        b->setFixedWidth(130);
        g->addWidget(b, r, 0, Qt::AlignTop);
        g->addWidget(etiket(deger, QStringLiteral("body"), false, true), r, 1);
    };
    satir_ekle(QStringLiteral("Kimlik / vergi no"), kayit::metin(k, "kimlik_no"));
    satir_ekle(QStringLiteral("Yetkili"), kayit::metin(k, "yetkili"));
    satir_ekle(QStringLiteral("Adres"), kayit::metin(k, "adres"));
    const QString meslek = kayit::metin(k, "meslek");
    // Any other profession code becomes an empty text, which makes satir_ekle leave the row out.
    satir_ekle(QStringLiteral("Meslek"), meslek == QLatin1String("avukat")      ? QStringLiteral("Avukat")
                                         : meslek == QLatin1String("bilirkisi") ? QStringLiteral("Bilirkişi")
                                                                                : QString());
    // Bar and registry number share one row, and either may be missing. A code that the reference
    // data doesn't know is shown as it is: code X1 with registry number 123 gives "X1 · sicil
    // 123".
    QStringList baro;
    if (const QString kod = kayit::metin(k, "baro_kodu"); !kod.isEmpty()) {
        const QString baro_adi = kayit::metin(kayit::alt(oturum().referans, "barolar"), ss(kod));
        baro.append(baro_adi.isEmpty() ? kod : baro_adi);
    }
    if (const QString sicil = kayit::metin(k, "sicil_no"); !sicil.isEmpty())
        baro.append(QStringLiteral("sicil ") + sicil);
    satir_ekle(QStringLiteral("Baro"), baro.join(QStringLiteral(" · ")));
    satir_ekle(QStringLiteral("Uzmanlık"), kayit::metin(k, "uzmanlik_kodu"));
    satir_ekle(QStringLiteral("Not"), kayit::metin(k, "aciklama"));
    g->setColumnStretch(1, 1);
    // The item count is what detects an empty grid, given the one row it reports from the start.
    // The grid has no parent at this point, so it has to be deleted by hand when it isn't used.
    if (g->rowCount() == 0 || g->count() == 0) {
        delete g;
        ad_->addWidget(etiket(QStringLiteral("Ek bilgi yok. Düzenle'den ekleyebilirsin."), QStringLiteral("body"), true, true));
    } else {
        ad_->addLayout(g);
    }
    ad_->addStretch(1);
}

// ---------------------------------------------------------------------------------------------
// Page

RehberSayfasi::RehberSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    gorunum_secici = new SegmentSecici({{"kisiler", "Kişiler"}, {"vekaletler", "Vekâletnameler"}});
    d->addWidget(gorunum_secici);
    yigin = new QStackedWidget;
    d->addWidget(yigin, 1);

    // The pages must be added in the order of the Gorunum values, from BOS at 0 to YUKLENIYOR at
    // 3, because those values are used directly as stack indexes.
    yigin->addWidget(bos_kart(QStringLiteral("rehber"), [this] { yeni_kisi(); }));

    // Two panes.
    auto* iki = new QWidget;
    iki->setObjectName(QStringLiteral("saydam"));
    auto* ih = new QHBoxLayout(iki);
    ih->setContentsMargins(0, 0, 0, 0);
    ih->setSpacing(12);
    auto* sol = new Kart;
    sol->setMinimumWidth(340);
    sol->setMaximumWidth(420);
    auto* arama_satiri = new QHBoxLayout;
    // Named apart from the top bar's search.
    arama = arama_alani(QStringLiteral("Ad, telefon ya da e-posta ara"), QStringLiteral("Rehberde ara"));
    arama_satiri->addWidget(arama, 1);
    // The report is built when the export asks for it, so it reflects the list and filter of that
    // moment.
    QToolButton* aktar = disari_aktar::dugme(this, [this] { return rapor(); });
    aktar->setText(QString());
    aktar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    aktar->setToolTip(QStringLiteral("Dışa aktar"));
    dugme_adi_ver(aktar);
    arama_satiri->addWidget(aktar);
    auto* ekle = new QToolButton;
    ekle->setObjectName(QStringLiteral("birincil"));
    ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
    ekle->setToolTip(QStringLiteral("Kişi ekle"));
    dugme_adi_ver(ekle);
    ekle->setCursor(Qt::PointingHandCursor);
    arama_satiri->addWidget(ekle);
    sol->icerik->addLayout(arama_satiri);
    // The group is exclusive by default, so checking one chip unchecks the one before it.
    auto* grup = new QButtonGroup(this);
    QHBoxLayout* cip_satiri = nullptr;
    for (int i = 0; i < REHBER_FILTRELERI().size(); ++i) {
        // Starts a new line of chips after every third one; the six filters make two lines, begun
        // at i = 0 and i = 3. The stretch that closes a line keeps its chips to the left, and the
        // last line gets its stretch after the loop.
        if (i % 3 == 0) {
            if (cip_satiri)
                cip_satiri->addStretch(1);
            cip_satiri = new QHBoxLayout;
            cip_satiri->setSpacing(6);
            sol->icerik->addLayout(cip_satiri);
        }
        const RehberFiltresi& f = REHBER_FILTRELERI()[i];
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("cip_dugme"));
        b->setText(f.baslik);
        b->setCheckable(true);
        b->setChecked(i == 0);
        b->setFont(yazi(QStringLiteral("caption")));
        b->setCursor(Qt::PointingHandCursor);
        grup->addButton(b);
        filtre_dugmeleri.append(b);
        cip_satiri->addWidget(b);
        const QString anahtar = f.anahtar;
        connect(b, &QToolButton::clicked, this, [this, anahtar] { filtre_sec(anahtar); });
    }
    cip_satiri->addStretch(1);
    liste = new QListWidget;
    liste->setAccessibleName(QStringLiteral("Kişiler"));
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->viewport()->setCursor(Qt::PointingHandCursor);
    liste->setContextMenuPolicy(Qt::CustomContextMenu);
    sol->icerik->addWidget(liste, 1);
    ih->addWidget(sol, 3);   // 3 : 5 of the width, within its 340–420 px

    auto* sag_kart = new Kart;
    // Index 0 is the hint and index 1 the card; the methods below switch between them by these
    // numbers.
    sag = new QStackedWidget;
    auto* ipucu = etiket(QStringLiteral("Kartını görmek için soldan bir kişi seç."), QStringLiteral("body"), true);
    ipucu->setAlignment(Qt::AlignCenter);
    sag->addWidget(ipucu);
    kart = new KisiKarti;
    sag->addWidget(kart);
    sag_kart->icerik->addWidget(sag);
    ih->addWidget(sag_kart, 5);
    yigin->addWidget(iki);

    // Powers of attorney: the full list.
    auto* vekalet_karti = new Kart;
    vekaletler = new VekaletListesi(true);
    vekalet_karti->icerik->addWidget(vekaletler);
    yigin->addWidget(vekalet_karti);

    ilk_yukleme = new IlkYukleme;
    yigin->addWidget(ilk_yukleme);
    // The constructor requests no people. The loading page stays up until the load started by
    // showEvent is answered.
    yigin->setCurrentIndex(YUKLENIYOR);
    connect(ilk_yukleme, &IlkYukleme::tekrar_dene, this, &RehberSayfasi::yenile);

    arama_zamanlayici = arama_gecikmesi(arama, [this] { yenile(); });
    connect(ekle, &QToolButton::clicked, this, &RehberSayfasi::yeni_kisi);
    connect(liste, &QListWidget::currentRowChanged, this, [this] { secim_degisti(); });
    connect(liste, &QWidget::customContextMenuRequested, this, &RehberSayfasi::satir_menusu);
    // The page is switched before reloading because listeyi_doldur does not touch the list while
    // the powers of attorney are in front. An empty directory still ends up on the BOS page once
    // the answer arrives.
    connect(gorunum_secici, &SegmentSecici::degisti, this, [this](const QString& a) {
        if (a == QLatin1String("vekaletler")) {
            yigin->setCurrentIndex(VEKALETLER);
            vekaletler->yenile();
        } else {
            yigin->setCurrentIndex(IKI_BOLME);
            yenile();
        }
    });
    connect(kart, &KisiKarti::duzenle_istendi, this, &RehberSayfasi::duzenle);
    connect(kart, &KisiKarti::sil_istendi, this, &RehberSayfasi::sil);
    connect(kart, &KisiKarti::dosyaya_git, this, &RehberSayfasi::dosyaya_git);
}

// The cast relies on the stack holding exactly the pages of the enum, in its order.
RehberSayfasi::Gorunum RehberSayfasi::gorunum() const { return Gorunum(yigin->currentIndex()); }

// Reloads each time the page appears, not only the first time, so changes made elsewhere in the
// meantime show up.
void RehberSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

// setChecked does not emit clicked, so updating the chips here can't call this method again. The
// loop also keeps the chips right when the filter is set from code and not by a click.
void RehberSayfasi::filtre_sec(const QString& filtre)
{
    filtre_ = filtre;
    for (int i = 0; i < REHBER_FILTRELERI().size(); ++i)
        filtre_dugmeleri[i]->setChecked(REHBER_FILTRELERI()[i].anahtar == filtre);
    yenile();
}

// Starts a list load with the current search text and filter. The selection is left alone;
// listeyi_doldur decides from it what to show afterwards.
void RehberSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        // Nothing to load (the serverless view): the page is as empty as it will get.
        if (gorunum() == YUKLENIYOR)
            yigin->setCurrentIndex(BOS);
        return;
    }
    // This load already uses the text in the search box, so a delayed search still waiting would
    // only repeat it.
    arama_zamanlayici->stop();
    const QString ara = arama->text();
    const std::optional<QString> filtre = filtre_.isEmpty() ? std::nullopt : std::optional<QString>(filtre_);
    // The counter rises with each request and the callbacks keep their own number. If request 1
    // answers after request 2 was sent, 1 no longer equals the counter and its result, or its
    // error, is ignored; otherwise a slow old search could overwrite the newer one.
    const quint64 sira = ++liste_sirasi_;
    calistir(
        this, [api, ara, filtre]() { return api->kisiler(ara, filtre); },
        [this, sira](Kayit c) {
            if (sira == liste_sirasi_)
                listeyi_doldur(c);
        },
        [this, sira, hata = liste_hatasi(yigin, ilk_yukleme, QStringLiteral("Rehber"))](const Hata& h) {
            if (sira == liste_sirasi_)
                hata(h);
        });
}

void RehberSayfasi::listeyi_doldur(const Kayit& cevap)
{
    ilk_yukleme->basarili();
    son_liste_ = kayit::liste(cevap, "kisiler");
    // The wish to show a person is used up by the first answer, even if that answer returns early
    // below. Left in place, it would open the card again on later reloads.
    const std::optional<QString> istenen = std::exchange(gosterilecek_, std::nullopt);
    if (gorunum() == VEKALETLER)
        return;
    const Kayit sayilar = kayit::alt(cevap, "sayilar");
    // A total of zero means an empty directory only while the search box is empty. With text in it
    // the two panes stay, so that the search can still be changed.
    if (kayit::tam(sayilar, "tumu", 0) == 0 && arama->text().isEmpty()) {
        yigin->setCurrentIndex(BOS);
        return;
    }
    yigin->setCurrentIndex(IKI_BOLME);
    for (int i = 0; i < REHBER_FILTRELERI().size(); ++i)
        filtre_dugmeleri[i]->setText(REHBER_FILTRELERI()[i].baslik + u' ' +
                                     QString::number(kayit::tam(sayilar, ss(REHBER_FILTRELERI()[i].sayi), 0)));
    // Set before clear() and lifted after the row is marked, so that a change of current row
    // caused by the refill can't overwrite `secili_`.
    dolduruluyor_ = true;
    liste->clear();
    int secilecek = -1;
    for (const Kayit& k : son_liste_) {
        auto* oge = new QListWidgetItem;
        const QString id = kayit::metin(k, "id");
        oge->setData(Qt::UserRole, id);
        QWidget* w = satir_bileseni(k);
        // A list item does not take its height from the widget placed on it, so the size is handed
        // over here. The item must be in the list before setItemWidget, which gives the widget to
        // the list.
        oge->setSizeHint(w->sizeHint());
        liste->addItem(oge);
        liste->setItemWidget(oge, w);
        if (secili_ && *secili_ == id)
            secilecek = liste->count() - 1;
    }
    // The row is marked while the selection signal is muted: the person is fetched once below,
    // not once more for the marking.
    if (secilecek >= 0)
        liste->setCurrentRow(secilecek);
    dolduruluyor_ = false;
    // Both conditions imply that `secili_` has a value. The second covers a person asked for but
    // not listed, and fails if another row was chosen while the load was running. Otherwise the
    // hint appears, but `secili_` is kept: once a reload lists the person again, the row is marked
    // and the card returns.
    if (secilecek >= 0 || (istenen && istenen == secili_))
        kisiyi_yukle(*secili_);
    else
        sag->setCurrentIndex(0);
}

QWidget* RehberSayfasi::satir_bileseni(const Kayit& k)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(12, 8, 12, 8);
    h->setSpacing(12);
    const QString rol = ana_rol(k);
    h->addWidget(avatar_etiketi(k, 30, rol.isEmpty() ? QStringLiteral("notr") : rol_rengi(rol)));
    auto* v = new QVBoxLayout;
    v->setSpacing(0);
    v->addWidget(etiket(bicim::tam_ad(k), QStringLiteral("body-strong")));
    QStringList alt;
    if (const qint64 n = kayit::tam(k, "dosya_sayisi", 0); n > 0)
        alt.append(QString::number(n) + QStringLiteral(" dosya"));
    if (const QString t = kayit::metin(k, "telefon"); !t.isEmpty())
        alt.append(t);
    // The second line shows file count and phone, and falls back to the person type when both are
    // missing: 3 files and no phone give "3 dosya", no files and no phone give for example
    // "Şirket".
    v->addWidget(etiket(alt.isEmpty() ? tur_adi(kayit::metin(k, "tur")) : alt.join(QStringLiteral(" · ")),
                        QStringLiteral("caption"), true));
    h->addLayout(v, 1);
    if (!rol.isEmpty())
        h->addWidget(cip(rol_adi_sinif(rol), rol_rengi(rol)));
    // Clicks have to reach the list beneath, which does the selecting and opens the context menu.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

// Takes over a row change made by the user or by the context menu. The current item is null when
// the list has no current row.
void RehberSayfasi::secim_degisti()
{
    if (dolduruluyor_)
        return;
    QListWidgetItem* oge = liste->currentItem();
    if (!oge)
        return;
    secili_ = oge->data(Qt::UserRole).toString();
    kisiyi_yukle(*secili_);
}

// Fetches the full record, as the card needs files and details beyond what a row displays. The
// card keeps its old content until the answer arrives, and quick moves through the list end with
// the last person chosen.
void RehberSayfasi::kisiyi_yukle(const QString& id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const quint64 sira = ++kisi_sirasi_;
    calistir(
        this, [api, id]() { return api->kisi(id); },
        [this, sira](Kayit k) {
            if (sira != kisi_sirasi_)
                return;
            kart->goster(k);
            sag->setCurrentIndex(1);
        },
        [this, sira, hata = _hata(this, QStringLiteral("Rehber"))](const Hata& h) {
            if (sira == kisi_sirasi_)
                hata(h);
        });
}

// Opens the page on a given person, for callers outside the list. The active filter and search
// text stay as they are, which is why the id is also stored in `gosterilecek_`.
void RehberSayfasi::kisi_goster(const QString& kisi_id)
{
    gorunum_secici->sec(QStringLiteral("kisiler"));
    // Makes sure the powers of attorney are no longer in front, since listeyi_doldur would
    // otherwise use up the request without showing the card.
    if (gorunum() == VEKALETLER)
        yigin->setCurrentIndex(IKI_BOLME);
    // Both ids must be set before yenile. A reload already started by the view switch does no
    // harm, as the one below gets a higher number.
    secili_ = kisi_id;
    gosterilecek_ = kisi_id;
    yenile();
}

void RehberSayfasi::yeni_kisi()
{
    KisiFormu form(std::nullopt, QString(), window());
    if (form.exec() != QDialog::Accepted || !form.sonuc)
        return;
    // With the new id as the selection, the reload marks the new person's row and opens the card,
    // provided the current filter and search include them.
    secili_ = kayit::metin(*form.sonuc, "id");
    yenile();
}

void RehberSayfasi::duzenle(const Kayit& kisi)
{
    KisiFormu form(kisi, QString(), window());
    if (form.exec() != QDialog::Accepted)
        return;
    // The selection is unchanged, so the reload brings the new values to the row and, through
    // kisiyi_yukle, to the card.
    yenile();
}

// Asks first, then deletes on the server. The selection is cleared only after success; on failure
// the list and card stay and a message gives the reason.
void RehberSayfasi::sil(const Kayit& kisi)
{
    if (!kancalar::soru(this, QStringLiteral("Kişiyi sil"),
                        bicim::tam_ad(kisi) + QStringLiteral(" rehberden silinsin mi? 30 gün boyunca Ayarlar > İşlem geçmişi > "
                                                      "Son silinenler'den geri alınabilir.")))
        return;
    const QString id = kayit::metin(kisi, "id");
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api, id]() {
            // Checked inside the job so that a missing connection ends in the same "Silinemedi"
            // message as a server error, instead of the click doing nothing.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->kisi_sil(id);
        },
        [this](Kayit) {
            secili_.reset();
            sag->setCurrentIndex(0);
            yenile();
        },
        [this](const Hata& h) { kancalar::uyari(this, QStringLiteral("Silinemedi"), gosterilecek_metin(h)); });
}

// The position is in viewport coordinates, which suits itemAt and is why the viewport does the
// mapping to the screen. A click below the last row hits no item and opens no menu.
void RehberSayfasi::satir_menusu(const QPoint& yer)
{
    QListWidgetItem* oge = liste->itemAt(yer);
    if (!oge)
        return;
    const int satir = liste->row(oge);
    sag_tik::menu_ac(
        this, liste->viewport()->mapToGlobal(yer), [this, satir] { liste->setCurrentRow(satir); },
        QStringLiteral("kisi_sil"), QStringLiteral("Kişi"), oge->data(Qt::UserRole).toString(), [this] {
            // The same steps as after a successful delete in sil: without the reset, the reload
            // would look for the old id again.
            secili_.reset();
            sag->setCurrentIndex(0);
            yenile();
        });
}

// Uses the rows already loaded and makes no request. They are stored even while the powers of
// attorney are in front, so the export does not depend on the visible view.
disari_aktar::RaporVerisi RehberSayfasi::rapor() const
{
    QString alt_baslik = REHBER_FILTRELERI().first().baslik;
    for (const RehberFiltresi& f : REHBER_FILTRELERI())
        if (f.anahtar == filtre_)
            alt_baslik = f.baslik;
    raporlar::Bolum b;
    b.sutunlar = {"Ad", "Tür", "Rol", "Telefon", "E-posta", "Dosya"};
    b.sag = {5};
    for (const Kayit& k : son_liste_) {
        QStringList roller;
        for (const QString& r : kayit::metinler(k, "roller"))
            roller << rol_adi_sinif(r);
        // The cells must follow the order of `sutunlar`. Unlike the list row, which displays one
        // main role, the export names all of the person's roles.
        b.satirlar.append({bicim::tam_ad(k), tur_adi(kayit::metin(k, "tur")), roller.join(QStringLiteral(", ")),
                           kayit::metin(k, "telefon"), kayit::metin(k, "eposta"),
                           QString::number(kayit::tam(k, "dosya_sayisi", 0))});
    }
    return {QStringLiteral("Rehber"), alt_baslik, {b}};
}
