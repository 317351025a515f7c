#include "pencere/ana_pencere.h"

#include "api_client.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "moduller.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "yazi/yazi_ac.h"
#include "stil.h"
#include "pencere/ust_cubuk.h"
#include "pencere/yan_menu.h"
#include "yazi/mazeret_yazisi.h"

#include <QCloseEvent>
#include <QPointer>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ajanda/sureler_sayfasi.h"
#include "ajanda/takvim_sayfasi.h"
#include "ajanda/evrak_sayfasi.h"
#include "notlar/notlar_sayfasi.h"
#include "baglantilar/baglantilar_sayfasi.h"
#include "baglantilar/topluluk_sayfasi.h"
#include "belge/belge_alani.h"
#include "bugun/bugun_sayfasi.h"
#include "destek/destek_sayfasi.h"
#include "dosya/dosyalar_sayfasi.h"
#include "hesaplama/hesaplama_penceresi.h"
#include "finans/finans_sayfasi.h"
#include "kutuphane/kutuphane_sayfasi.h"
#include "raporlar/raporlar_sayfasi.h"
#include "rehber/rehber_sayfasi.h"
#include "rehber/vekalet_ekrani.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_masasi_sayfasi.h"
#include "urun.h"

namespace {
// The page that fallbacks land on: an unknown start page, a change of workspace or a withdrawn
// section.
const QString BUGUN = QStringLiteral("bugun");
} // namespace

// ---- Dropped files ---------------------------------------------------------------------------

QStringList birakma::birakilabilir(const QStringList& yollar)
{
    // Keeps the order of the input. Folders and paths that no longer exist drop out even when the
    // document area accepts their name, so an empty result means there is nothing to take.
    QStringList uygun;
    for (const QString& yol : yollar) {
        const QFileInfo bilgi(yol);
        if (belge_alani::kabul_edilir(yol) && bilgi.exists() && bilgi.isFile())
            uygun << yol;
    }
    return uygun;
}

// Returns the handler by reference, so assigning to the result replaces it for later drops. The
// initial one does nothing and never calls its callback, so no page is refreshed until another is
// set.
birakma::Isleyici& birakma::belge_birak_yer_tutucusu()
{
    static Isleyici isleyici = [](QWidget*, const QString&, std::function<void(bool)>) {};
    return isleyici;
}

// ---- Construction ----------------------------------------------------------------------------

AnaPencere::AnaPencere(Kayit profil, bool sunucusuz, QWidget* ust)
    : QMainWindow(ust), profil_(std::move(profil)), sunucusuz_(sunucusuz)
{
    setWindowTitle(urun::ad());
    setWindowIcon(QIcon(amblem(64)));
    setMinimumSize(ASGARI_GENISLIK, ASGARI_YUKSEKLIK);
    setAcceptDrops(true);
    // A power of attorney recognised by the paper reader opens in its own form.
    vekaletname_acicisini_kaydet();

    auto* govde = new QWidget(this);
    auto* yatay = new QHBoxLayout(govde);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(0);
    yan_menu_ = new YanMenu(govde);
    yatay->addWidget(yan_menu_);

    auto* sag = new QWidget(govde);
    auto* sutun = new QVBoxLayout(sag);
    sutun->setContentsMargins(bosluk("space-6"), bosluk("space-4"), bosluk("space-6"), bosluk("space-6"));
    sutun->setSpacing(bosluk("space-4"));
    ust_cubuk_ = new UstCubuk(profil_, sag);
    sutun->addWidget(ust_cubuk_);
    if (sunucusuz_) {
        bant_ = new QFrame(sag);
        bant_->setObjectName(QStringLiteral("bant"));
        auto* bd = new QVBoxLayout(bant_);
        bd->setContentsMargins(bosluk("space-3"), bosluk("space-2"), bosluk("space-3"), bosluk("space-2"));
        bd->addWidget(etiket(QStringLiteral("Sunucusuz geliştirme görünümü: veriler kaydedilmez. "
                                            "Sunucuya bağlanmak için AVELORA_SUNUCU ayarla."),
                             QStringLiteral("caption"), false, true));
        sutun->addWidget(bant_);
    }
    yigin_ = new QStackedWidget(sag);
    sutun->addWidget(yigin_, 1);
    yatay->addWidget(sag, 1);
    setCentralWidget(govde);

    // Must come before the first `sec` below: `_goster` and the check of the start page both look
    // keys up in the map filled here.
    sayfalari_kur();
    // The calendar's clash box offers its excuse petitions once the writing desk is there.
    yazi_masasi::mazeret_kancasini_kur();

    // Connected before the start page is selected, because the window shows a page only in answer
    // to this signal.
    connect(yan_menu_, &YanMenu::secildi, this, &AnaPencere::_goster);
    connect(ust_cubuk_, &UstCubuk::profil_eylemi, this, &AnaPencere::_profil_eylemi);
    connect(ust_cubuk_, &UstCubuk::yeni, this, &AnaPencere::_yeni);

    if (calisan_mi() && oturum().api) {
        connect(this, &AnaPencere::_alan_kayboldu, this, &AnaPencere::_alanlari_yenile);
        // Runs on the worker that met calisma_alani_yok: it only posts to the interface thread,
        // where the window may already be gone.
        QPointer<AnaPencere> zayif(this);
        oturum().api->alan_kayboldu_ayarla([zayif] {
            QMetaObject::invokeMethod(qApp, [zayif] {
                if (zayif)
                    emit zayif->_alan_kayboldu();
            }, Qt::QueuedConnection);
        });
        // The timer, the lost-workspace signal and the opening of the workspace menu all end in
        // `_alanlari_yenile`, whose flag keeps their requests from overlapping. Opening the menu
        // does not wait for the answer; the selector is rebuilt when a changed list arrives.
        alan_zamanlayicisi_ = new QTimer(this);
        alan_zamanlayicisi_->setInterval(ALAN_YENILEME_MS);
        connect(alan_zamanlayicisi_, &QTimer::timeout, this, &AnaPencere::_alanlari_yenile);
        alan_zamanlayicisi_->start();
        ust_cubuk_->alan_menusu_acilacak = [this] { _alanlari_yenile(); };
    }

    // The screen lock arrives with its own unit; until then the lock button only signals.
    ust_cubuk_->kilit->setVisible(!sunucusuz_);

    // Runs before the start page is selected, so that the menu already has its hidden modules when
    // the first page is chosen.
    _tercihleri_uygula();

    // Employees start on `BUGUN` whatever their preference says, since a workspace may not open
    // the preferred module. For others a preference that matches no page key falls back to the
    // same page.
    QString acilis = calisan_mi() ? BUGUN : kayit::deger_metni(oturum().tercih("gorunum", "acilis"));
    if (!sayfalar_.contains(acilis))
        acilis = BUGUN;
    yan_menu_->sec(acilis);

    _boyutla();
    yigin_->setFocus();
}

// Takes back the callback given to the API client, which may outlive the window. A call already
// queued by then is caught by the `QPointer` test inside it.
AnaPencere::~AnaPencere()
{
    if (calisan_mi() && oturum().api)
        oturum().api->alan_kayboldu_ayarla({});
}

void AnaPencere::sayfalari_kur()
{
    // Only stand-ins now: a page is made when it is first shown or asked for, so the window opens
    // without building some twenty pages the user may never visit.
    auto yer_tut = [this](const Modul& m) {
        // Made without a parent; `addWidget` hands it to the stack, which then owns it.
        auto* yer = new QWidget;
        yer->setObjectName(QStringLiteral("saydam"));
        sayfalar_.insert(m.anahtar, yer);
        adlar_.insert(m.anahtar, m.ad);
        yigin_->addWidget(yer);
    };
    for (const Modul& m : MODULLER())
        yer_tut(m);
    yer_tut(AYARLAR());
}

// Makes the page of a key and connects its outgoing signals, but neither stores nor shows it:
// `sayfa` does that and gives it a parent. The class made for a key is a contract, because
// `dosyalar`, `rehber` and the other callers cast the result of `sayfa` without a check. A key
// that belongs to no module gives nullptr.
QWidget* AnaPencere::sayfa_yap(const QString& anahtar)
{
    if (anahtar == BUGUN) {
        auto* s = new BugunSayfasi(oturum().profil);
        connect(s, &BugunSayfasi::git, this, &AnaPencere::git);
        connect(s, &BugunSayfasi::dosyaya_git, this, &AnaPencere::_dosyaya_git);
        return s;
    }
    if (anahtar == QLatin1String("dosyalar")) {
        auto* s = new DosyalarSayfasi;
        connect(s, &DosyalarSayfasi::kisiye_git, this, &AnaPencere::_kisiye_git);
        return s;
    }
    if (anahtar == QLatin1String("rehber")) {
        auto* s = new RehberSayfasi;
        connect(s, &RehberSayfasi::dosyaya_git, this, &AnaPencere::_dosyaya_git);
        return s;
    }
    if (anahtar == QLatin1String("takvim"))
        return new TakvimSayfasi;
    if (anahtar == QLatin1String("sureler"))
        return new SurelerSayfasi;
    if (anahtar == QLatin1String("evrak"))
        return new EvrakSayfasi;
    if (anahtar == QLatin1String("finans"))
        return new FinansSayfasi;
    if (anahtar == QLatin1String("yazilar"))
        return new YaziMasasiSayfasi;
    if (anahtar == QLatin1String("destek"))
        return new DestekSayfasi;
    if (anahtar == QLatin1String("baglantilar")) {
        auto* s = new BaglantilarSayfasi;
        // A new or ended connection can open or close an employee's workspaces.
        connect(s, &BaglantilarSayfasi::degisti, this, [this] {
            if (calisan_mi())
                _alanlari_yenile();
            emit bildirimler_eskidi();
        });
        return s;
    }
    if (anahtar == QLatin1String("topluluk")) {
        auto* s = new ToplulukSayfasi;
        // A connection request or a chosen applicant changes what the notification centre lists.
        connect(s, &ToplulukSayfasi::degisti, this, &AnaPencere::bildirimler_eskidi);
        return s;
    }
    if (anahtar == QLatin1String("raporlar"))
        return new RaporlarSayfasi;
    if (anahtar == QLatin1String("notlar"))
        return new NotlarSayfasi;
    if (anahtar == QLatin1String("kutuphane"))
        return new KutuphaneSayfasi;
    // Modules without a page of their own get the empty module page.
    if (anahtar == AYARLAR().anahtar)
        return new ModulSayfasi(AYARLAR());
    const Modul* m = modul_bul(anahtar);
    return m ? new ModulSayfasi(*m) : nullptr;
}

// Gives null for an unknown key, the finished page if it was built before, and otherwise builds it
// now. Calling it therefore has a cost; code that only wants to refresh an existing page asks
// `sayfa_kuruldu` first.
QWidget* AnaPencere::sayfa(const QString& anahtar)
{
    QWidget* yer = sayfalar_.value(anahtar);
    if (!yer || kurulanlar_.contains(anahtar))
        return yer;
    QWidget* s = sayfa_yap(anahtar);
    if (!s)
        return yer;
    // The page takes its stand-in's place in the stack (and in view, if the stand-in was shown).
    const bool gorunen = yigin_->currentWidget() == yer;
    yigin_->insertWidget(yigin_->indexOf(yer), s);
    if (gorunen)
        yigin_->setCurrentWidget(s);
    yigin_->removeWidget(yer);
    // `removeWidget` only takes the widget out of the stack and does not delete it.
    yer->deleteLater();
    sayfalar_.insert(anahtar, s);
    kurulanlar_.insert(anahtar);
    return s;
}

DosyalarSayfasi* AnaPencere::dosyalar()
{
    // The cast relies on `sayfa_yap` making this class for this key, and on the key being in the
    // module list; without it the result is null. The same holds for the three accessors below.
    return static_cast<DosyalarSayfasi*>(sayfa(QStringLiteral("dosyalar")));
}

RehberSayfasi* AnaPencere::rehber()
{
    return static_cast<RehberSayfasi*>(sayfa(QStringLiteral("rehber")));
}

TakvimSayfasi* AnaPencere::takvim()
{
    return static_cast<TakvimSayfasi*>(sayfa(QStringLiteral("takvim")));
}

SurelerSayfasi* AnaPencere::sureler()
{
    return static_cast<SurelerSayfasi*>(sayfa(QStringLiteral("sureler")));
}

bool AnaPencere::calisan_mi() const
{
    // Reads the profile handed to the constructor, not the session's, so the answer stays tied to
    // the account the window was opened for.
    return kayit::metin(profil_, "tur") == QLatin1String("calisan");
}

QString AnaPencere::gecerli() const
{
    return sayfalar_.key(yigin_->currentWidget());
}

// ---- Routing ---------------------------------------------------------------------------------

void AnaPencere::git(const QString& anahtar) { yan_menu_->sec(anahtar); }

// Reached from the side menu's signal. This is where a page is usually built, on its first
// showing. The start page gets an empty heading instead of its module name.
void AnaPencere::_goster(const QString& anahtar)
{
    QWidget* s = sayfa(anahtar);
    if (!s)
        return;
    yigin_->setCurrentWidget(s);
    ust_cubuk_->baslik_yaz(anahtar == BUGUN ? QString() : adlar_.value(anahtar));
}

void AnaPencere::_dosyaya_git(const QString& id)
{
    // The module is selected first so that the record opens in a page already on view. `dosyalar`
    // returns that same page, or builds it if the selection has not.
    git(QStringLiteral("dosyalar"));
    dosyalar()->dosya_ac(id);
}

void AnaPencere::_kisiye_git(const QString& id)
{
    git(QStringLiteral("rehber"));
    rehber()->kisi_goster(id);
}

// Handles the "new" menu in two steps: go to the item's module, then ask its page for a new
// record. "sure", for example, maps to "sureler", whose page then gets `yeni`. A new item needs
// both a map entry and a branch below; with the entry alone the module is only selected.
void AnaPencere::_yeni(const QString& oge)
{
    // Item → module it opens. Pages that do not exist yet are only selected.
    static const QHash<QString, QString> modul = {
        {QStringLiteral("dosya"), QStringLiteral("dosyalar")}, {QStringLiteral("kisi"), QStringLiteral("rehber")},
        {QStringLiteral("takvim"), QStringLiteral("takvim")},  {QStringLiteral("sure"), QStringLiteral("sureler")},
        {QStringLiteral("evrak"), QStringLiteral("evrak")},    {QStringLiteral("para"), QStringLiteral("finans")},
        {QStringLiteral("not"), QStringLiteral("notlar")},     {QStringLiteral("karar"), QStringLiteral("kutuphane")},
        {QStringLiteral("yazi"), QStringLiteral("yazilar")},
    };
    // Must be tested before the lookup: "hesap" has no entry in the map and would be dropped as
    // unknown.
    if (oge == QLatin1String("hesap")) {
        hesaplama_ac(this, std::nullopt, QStringLiteral("faiz")); // over this window, no page change
        return;
    }
    const QString anahtar = modul.value(oge);
    if (anahtar.isEmpty())
        return;
    git(anahtar);
    if (oge == QLatin1String("dosya"))
        dosyalar()->yeni_dosya();
    else if (oge == QLatin1String("kisi"))
        rehber()->yeni_kisi();
    else if (oge == QLatin1String("takvim"))
        takvim()->yeni();
    else if (oge == QLatin1String("sure"))
        sureler()->yeni();
    else if (oge == QLatin1String("evrak"))
        static_cast<EvrakSayfasi*>(sayfa(QStringLiteral("evrak")))->yeni();
    else if (oge == QLatin1String("para"))
        static_cast<FinansSayfasi*>(sayfa(QStringLiteral("finans")))->yeni_hareket();
    else if (oge == QLatin1String("yazi"))
        static_cast<YaziMasasiSayfasi*>(sayfa(QStringLiteral("yazilar")))->yeni_yazi();
    else if (oge == QLatin1String("not"))
        static_cast<NotlarSayfasi*>(sayfa(QStringLiteral("notlar")))->yeni();
    else if (oge == QLatin1String("karar"))
        static_cast<KutuphaneSayfasi*>(sayfa(QStringLiteral("kutuphane")))->yeni();
}

void AnaPencere::_profil_eylemi(const QString& anahtar)
{
    if (anahtar == QLatin1String("cikis")) {
        emit oturumu_kapat();
        return;
    }
    // "profil", "ayarlar", "dogrulama": the settings page (its "hesabim" section once it exists).
    git(AYARLAR().anahtar);
}

// Opens a search hit by its "tur" and "id". A kind without a branch here leaves the current page
// as it is.
void AnaPencere::_aramadan_git(const Kayit& isabet)
{
    const QString tur = kayit::metin(isabet, "tur");
    const QString id = kayit::metin(isabet, "id");
    if (tur == QLatin1String("dosya"))
        _dosyaya_git(id);
    else if (tur == QLatin1String("kisi"))
        _kisiye_git(id);
    else if (tur == QLatin1String("karar")) {
        git(QStringLiteral("kutuphane"));
        static_cast<KutuphaneSayfasi*>(sayfa(QStringLiteral("kutuphane")))->ac(id);
    }
    else if (tur == QLatin1String("evrak")) {
        git(QStringLiteral("evrak"));
        static_cast<EvrakSayfasi*>(sayfa(QStringLiteral("evrak")))->ac(id);
    }
    else if (tur == QLatin1String("not")) {
        // Unlike the other kinds, a note is opened from its record and not from its id. If the hit
        // has no record with an id, only the notes page is shown.
        git(QStringLiteral("notlar"));
        // The hit carries the note as the search listed it.
        if (const Kayit n = kayit::alt(isabet, "kayit"); !kayit::metin(n, "id").isEmpty())
            static_cast<NotlarSayfasi*>(sayfa(QStringLiteral("notlar")))->duzenle(n);
    }
    // "belge" opens the document viewer, which arrives with the document area.
}

void AnaPencere::_bildirime_git(const QString& tur, const QString& deger)
{
    // The meaning of `deger` depends on `tur`: for "dosya" it is a record id, for anything else
    // the key of the module to open.
    if (tur == QLatin1String("dosya"))
        _dosyaya_git(deger);
    else
        git(deger);
}

// ---- Preferences and workspaces --------------------------------------------------------------

void AnaPencere::_tercihleri_uygula()
{
    // Anything but a list hides nothing, and entries that are not strings are skipped. The
    // settings key is filtered out, so a stored preference cannot hide the page where preferences
    // are kept. For employees the call at the end sends the menu a second list, drawn from the
    // workspace.
    QStringList gizli;
    const Kayit liste = oturum().tercih("gorunum", "gizli_moduller");
    if (liste.is_array())
        for (const Kayit& k : liste)
            if (k.is_string() && qs(k.get<std::string>()) != AYARLAR().anahtar)
                gizli << qs(k.get<std::string>());
    yan_menu_->gizle(gizli);
    _calisan_alanini_uygula();
}

void AnaPencere::_calisan_alanini_uygula()
{
    if (!calisan_mi())
        return;
    // Without a workspace the set of sections stays empty, which leaves only the modules that
    // `acik` starts with.
    const std::optional<Kayit>& alan = oturum().calisma_alani;
    QSet<QString> bolumler;
    if (alan) {
        for (const QString& b : kayit::metinler(*alan, "bolumler"))
            bolumler.insert(b);
        // Files count as a section of their own: a workspace with no sections but a "dosya_sayisi"
        // of 2 still gets "dosyalar", while a count of 0 adds nothing.
        if (kayit::tam(*alan, "dosya_sayisi") > 0)
            bolumler.insert(QStringLiteral("dosyalar"));
    }
    QSet<QString> acik = {BUGUN, QStringLiteral("destek"), QStringLiteral("baglantilar")};
    for (const QString& b : bolumler)
        if (const auto m = eslesen(BOLUM_MODULU(), b))
            acik.insert(*m);
    if (bolumler.contains(YAZI_BOLUMU()))
        acik.insert(QStringLiteral("yazilar"));
    // The menu takes the modules to hide, so the open set is turned round against the full module
    // list. A module added to that list later is hidden from employees until a section opens it.
    QStringList gizli;
    for (const Modul& m : MODULLER())
        if (!acik.contains(m.anahtar))
            gizli << m.anahtar;
    yan_menu_->gizle(gizli);
    ust_cubuk_->yeni_suz(bolumler);
    // Choosing a workspace in this selector calls `_alan_degisti`, which comes back to this method
    // and sets the selector up again.
    ust_cubuk_->alan_secicisi_kur(oturum().alanlar, alan, [this](const Kayit& a) { _alan_degisti(a); });
}

void AnaPencere::_alan_degisti(const Kayit& alan)
{
    // The session must change first, because `_calisan_alanini_uygula` reads the workspace from
    // there. Going to the start page afterwards avoids staying on a module that the new workspace
    // may not open.
    oturum().alan_sec(alan);
    kancalar::ayarlar()->setValue(QStringLiteral("calisma_alani"), kayit::metin(alan, "id"));
    _calisan_alanini_uygula();
    git(BUGUN);
}

void AnaPencere::_alanlari_yenile()
{
    if (alan_yenileniyor_ || !oturum().api)
        return;
    // Both the answer and the error handler clear this flag; a path that left it set would stop
    // all later refreshes. After an error the known workspaces stay in force and the next timer
    // tick asks again.
    alan_yenileniyor_ = true;
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this, [api] { return api->calisma_alanlari(); },
        [this](Kayit cevap) {
            alan_yenileniyor_ = false;
            const Kayit alanlar = kayit::liste(cevap, "alanlar");
            Oturum& o = oturum();
            // Compares the whole records, so a changed section or file count is noticed even when
            // the ids are the same. An unchanged list ends here and leaves the menu and the open
            // page alone.
            if (alanlar == o.alanlar)
                return;
            const QString onceki = o.calisma_alani ? kayit::metin(*o.calisma_alani, "id") : QString();
            o.alanlar = alanlar;
            // Keeps the current workspace by id but takes its fresh record; if it is gone, the
            // first one left is chosen, and with an empty list none. With ids 3 and 7 and 7
            // current, 7 stays; when only 3 comes back, 3 is chosen.
            std::optional<Kayit> secilen;
            for (const Kayit& a : alanlar)
                if (kayit::metin(a, "id") == onceki)
                    secilen = a;
            if (!secilen && !alanlar.empty())
                secilen = alanlar.front();
            o.alan_sec(secilen);
            _calisan_alanini_uygula();
            const QString simdiki = secilen ? kayit::metin(*secilen, "id") : QString();
            const QString sayfa_ = gecerli();
            // These two pages do not depend on the workspace. The connections page can itself
            // cause this refresh, and the user should not be thrown off it by their own action.
            const bool yerinde_kalir = sayfa_ == QLatin1String("baglantilar") || sayfa_ == AYARLAR().anahtar;
            if (simdiki != onceki && !yerinde_kalir)
                git(BUGUN);
            else if (!yerinde_kalir && !yan_menu_->gorunenler().contains(sayfa_))
                // A withdrawn section leaves the menu; its page must not stay on screen.
                git(BUGUN);
        },
        [this](const Hata&) { alan_yenileniyor_ = false; });
}

// ---- Size and drops --------------------------------------------------------------------------

QSize AnaPencere::normal_boyut(const QRect& alan)
{
    // Leaves 40 px free in each direction up to a ceiling of 1320 × 840. A free area of 1920 ×
    // 1040 gives 1320 × 840; one of 1280 × 720 gives 1240 × 680, unless the minimum size is
    // larger. The minimum wins even when the screen is smaller than that.
    const int g = std::max(ASGARI_GENISLIK, std::min(1320, alan.width() - 40));
    const int y = std::max(ASGARI_YUKSEKLIK, std::min(840, alan.height() - 40));
    return {g, y};
}

void AnaPencere::_boyutla()
{
    QScreen* ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    const QSize boyut = normal_boyut(alan);
    resize(boyut);
    // Centred in the free area, not on the whole screen. For 1920 × 1040 at the origin the centre
    // is (959, 519), and half of 1320 × 840 taken off puts the corner at (299, 99).
    move(alan.center() - QPoint(boyut.width() / 2, boyut.height() / 2));
}

// The single test behind entering, moving and dropping, so the cursor promises just what a drop
// would take. An unset `kilitli_mi` counts as not locked.
QStringList AnaPencere::birakilacaklar(const QMimeData* veri) const
{
    if (sunucusuz_ || !oturum().api || !veri || !veri->hasUrls())
        return {};
    // A locked screen takes nothing: the files would go into the account behind the lock.
    if (kilitli_mi && kilitli_mi())
        return {};
    QStringList yollar;
    // Web addresses dragged from a browser are left out; a mixed drag keeps its local files.
    for (const QUrl& u : veri->urls())
        if (u.isLocalFile())
            yollar << u.toLocalFile();
    return birakma::birakilabilir(yollar);
}

void AnaPencere::closeEvent(QCloseEvent* e)
{
    QPointer<AnaPencere> bu(this);
    // False means that the open documents are not all closed yet, so this close is refused. The
    // callback closes the window again, which runs this method from the start; it checks the
    // pointer because the window may be gone by then.
    if (!acik_yazilar::hepsini_kapat([bu] {
            if (bu)
                bu->close();
        })) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void AnaPencere::dragEnterEvent(QDragEnterEvent* e)
{
    if (!birakilacaklar(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void AnaPencere::dragMoveEvent(QDragMoveEvent* e)
{
    // Asked again on each move, since the screen may lock while the drag is under way.
    if (!birakilacaklar(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void AnaPencere::dropEvent(QDropEvent* e)
{
    const QStringList yollar = birakilacaklar(e->mimeData());
    if (yollar.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    QPointer<AnaPencere> zayif(this);
    // The handler is called once per file and may answer later, when the window no longer exists.
    // Its bool is not used: the pages are reloaded whether the file was taken or not.
    for (const QString& yol : yollar)
        birakma::belge_birak_yer_tutucusu()(this, yol, [zayif](bool) {
            if (!zayif)
                return;
            // Pages not built yet load when first shown.
            if (zayif->sayfa_kuruldu(QStringLiteral("evrak")))
                static_cast<EvrakSayfasi*>(zayif->sayfa(QStringLiteral("evrak")))->yenile();
            if (zayif->sayfa_kuruldu(QStringLiteral("yazilar")))
                static_cast<YaziMasasiSayfasi*>(zayif->sayfa(QStringLiteral("yazilar")))->yenile();
        });
}
