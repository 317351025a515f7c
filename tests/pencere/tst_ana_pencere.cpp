// The main window: what an office employee sees of a workspace, the lawyer's preferences, the
// routing of requests to pages, the workspace refresh against a scripted server, the normal size,
// dropped files and the serverless view.

#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "pencere/ana_pencere.h"
#include "dosya/dosyalar_sayfasi.h"
#include "rehber/rehber_sayfasi.h"
#include "api_client.h"
#include "gelistirme.h"
#include "moduller.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"
#include "pencere/ust_cubuk.h"
#include "pencere/yan_menu.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_ana_pencere {

namespace {
// The records that tests hand both to the session and to the window. The "tur" value decides which
// of the two behaviours is tested: "calisan" gets the workspace selector and its refresh timer,
// "avukat" gets neither.
const Kayit CALISAN = {{"tur", "calisan"}, {"ad", "Ali"}, {"soyad", "Kaya"}, {"calisan_id", "481516"}};
const Kayit AVUKAT = {{"tur", "avukat"}, {"ad", "Ayşe"}, {"soyad", "Işık"}, {"sicil", "1"}, {"baro", "İstanbul Barosu"}};

// Builds a workspace record of the same shape as an entry of the server's "alanlar" list.
// alan("a1", {"takvim"}) gives id "a1", name "Büro a1", one section and a file count of 0.
Kayit alan(const char* id, const QStringList& bolumler, int dosya_sayisi = 0)
{
    // Starting from an explicit array keeps "bolumler" a list even when no section is given, which
    // the "bölümsüz büro" row relies on.
    Kayit b = Kayit::array();
    for (const QString& s : bolumler)
        b.push_back(ss(s));
    return Kayit{{"id", id}, {"ad", std::string("Büro ") + id}, {"bolumler", b}, {"dosya_sayisi", dosya_sayisi}};
}

// Collects the keys held in the actions' data, in menu order. QAction::isVisible() is the action's
// own flag, so the menu need not be open for this to work.
QStringList gorunen_yeni(const UstCubuk* c)
{
    QStringList l;
    for (QAction* e : c->yeni_menusu->actions())
        if (!e->isSeparator() && e->isVisible())
            l << e->data().toString();
    return l;
}

// Entries of the side menu that are marked now.
QStringList isaretliler(const YanMenu* m)
{
    // A list rather than a single key, so that no marked entry or two marked at once also shows up
    // as a mismatch in the callers' comparisons.
    QStringList l;
    for (const QString& k : m->gorunenler())
        if (m->dugme(k)->isChecked())
            l << k;
    return l;
}

// Turns a side-menu entry on as a user would: mouse, key or an assistive action.
void ac(QToolButton* b, const QString& yol)
{
    // "tiklama" and "bosluk" take their own branch and "degistir" asks for the toggle action; any
    // other value ends up as the press action. A QVERIFY that fails in here marks the test as
    // failed but returns only from this helper, so the caller carries on.
    if (yol == "tiklama") {
        QTest::mouseClick(b, Qt::LeftButton);
    } else if (yol == "bosluk") {
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
    } else {
        QAccessibleActionInterface* eylemler = QAccessible::queryAccessibleInterface(b)->actionInterface();
        QVERIFY(eylemler);
        const QString eylem = yol == "degistir" ? QAccessibleActionInterface::toggleAction()
                                                : QAccessibleActionInterface::pressAction();
        // The offered names are checked first, so that an entry which lacks the action fails here
        // and not later as an unexplained wrong page.
        QVERIFY(eylemler->actionNames().contains(eylem));
        eylemler->doAction(eylem);
    }
}

// The session as the login hand-over leaves it for an employee.
void calisan_oturumu(const ApiIstemcisiPtr& api, const Kayit& alanlar, const std::optional<Kayit>& secili,
                     const Kayit& tercihler = Kayit())
{
    // The session is opened first and the workspace list and choice are put into it afterwards.
    // Callers make the window only after this, because its menu, selector and opening page are
    // expected to match this state from the start. The client may be null, and an empty choice
    // stands for an employee without a workspace.
    oturum().ac(api, CALISAN, Kayit(), Kayit(), tercihler);
    oturum().alanlar = alanlar;
    oturum().alan_sec(secili);
}
} // namespace

// Tests share one global session, reached through oturum(), so a test that makes a window opens
// the session first and cleanup() resets it. Slots ending in _data supply the rows for the slot of
// the same name, and init() and cleanup() run around each row, which keeps one row's session and
// hooks out of the next.
class TstAnaPencere : public QObject
{
    Q_OBJECT
    std::unique_ptr<SahteKancalar> kancalar_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }
    void init() { kancalar_ = std::make_unique<SahteKancalar>(); }
    void cleanup()
    {
        // The session is reset while the fake hooks still exist; they are released after it. The
        // window is a local of the test and is already gone by now.
        oturum().sifirla();
        kancalar_.reset();
    }

    // What one workspace opens: menu entries, "+ Yeni" items and the button.
    void calisan_gorunurlugu_data()
    {
        // A row describes the workspace in its first three columns and what must be visible in the
        // last two. Both expected lists are compared with their order, so the items of "yeni" must
        // stand in the order of the "+ Yeni" menu.
        QTest::addColumn<bool>("alan_var");
        QTest::addColumn<QStringList>("bolumler");
        QTest::addColumn<int>("dosya_sayisi");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("yeni");
        // The entries an employee keeps without any workspace or section, already in side-menu
        // order because the first two rows compare them directly.
        const QStringList temel{"bugun", "baglantilar", "destek", "ayarlar"};
        // Adds the four basic entries to the given ones and sorts by the side menu, so a row may
        // name its modules in any order. The lambda captures nothing, which is why the basic keys
        // are written out again inside it.
        auto menu = [](QStringList ek) {
            // In side-menu order.
            QStringList sira;
            // The order is rebuilt from the production tables: group members first, then the lower
            // menu, then the settings. Moving a module within these tables therefore needs no
            // change in the rows.
            for (const MenuGrubu& g : MENU_GRUPLARI())
                sira << g.uyeler;
            sira << ALT_MENU() << AYARLAR().anahtar;
            QStringList l;
            for (const QString& k : sira)
                if (ek.contains(k) || QStringList{"bugun", "baglantilar", "destek", "ayarlar"}.contains(k))
                    l << k;
            return l;
        };
        QTest::newRow("büro yok") << false << QStringList{} << 0 << temel << QStringList{};
        QTest::newRow("bölümsüz büro") << true << QStringList{} << 0 << temel << QStringList{};
        // Files shared one by one open the module too: with no section but a file count of 2,
        // "dosyalar" and its "dosya" item must appear.
        QTest::newRow("yalnız paylaşılan dosyalar") << true << QStringList{} << 2 << menu({"dosyalar"}) << QStringList{"dosya"};
        // One section can open two modules: "evrak" brings "yazilar" with it, and both "evrak" and
        // "yazi" can be created.
        QTest::newRow("evrak") << true << QStringList{"evrak"} << 0 << menu({"evrak", "yazilar"}) << QStringList{"evrak", "yazi"};
        QTest::newRow("dosyalar bölümü ve dosyalar") << true << QStringList{"dosyalar"} << 4 << menu({"dosyalar"}) << QStringList{"dosya"};
        // The items follow the menu and not the workspace's list: the sections takvim, finans,
        // rehber give kisi, takvim, para.
        QTest::newRow("takvim, finans, rehber")
            << true << QStringList{"takvim", "finans", "rehber"} << 0 << menu({"takvim", "finans", "rehber"})
            << QStringList{"kisi", "takvim", "para"};
        // Eight sections give nine modules here, because "yazilar" is no section of its own and
        // comes through "evrak".
        QTest::newRow("hepsi") << true
                               << QStringList{"dosyalar", "takvim", "sureler", "evrak", "rehber", "finans", "notlar", "kutuphane"}
                               << 1
                               << menu({"dosyalar", "takvim", "sureler", "evrak", "yazilar", "rehber", "finans", "notlar", "kutuphane"})
                               << QStringList{"dosya", "kisi", "takvim", "sure", "evrak", "yazi", "para", "not", "karar"};
    }
    void calisan_gorunurlugu()
    {
        QFETCH(bool, alan_var);
        QFETCH(QStringList, bolumler);
        QFETCH(int, dosya_sayisi);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, yeni);
        const Kayit a = alan("a1", bolumler, dosya_sayisi);
        // The hidden-modules preference has no effect for an employee: the workspace decides.
        const Kayit tercih = {{"gorunum", {{"gizli_moduller", {"bugun", "evrak", "dosyalar"}}, {"acilis", "evrak"}}}};
        // Without a workspace both the list and the choice are empty, so the window finds nothing
        // to fall back on.
        calisan_oturumu(nullptr, alan_var ? Kayit::array({a}) : Kayit::array(),
                        alan_var ? std::optional<Kayit>(a) : std::nullopt, tercih);
        AnaPencere p(CALISAN, false);
        QCOMPARE(p.yan_menu()->gorunenler(), menu);
        QCOMPARE(gorunen_yeni(p.ust_cubuk()), yeni);
        // isHidden() is asked instead of isVisible(): the window is never shown in this test, so
        // isVisible() would be false for any child. The button must be hidden exactly when no item
        // is left to create.
        QCOMPARE(!p.ust_cubuk()->yeni_dugmesi->isHidden(), !yeni.isEmpty());
        QCOMPARE(p.gecerli(), QStringLiteral("bugun")); // an employee always opens on "Bugün"
        QVERIFY(p.ust_cubuk()->alan_secici);
        QCOMPARE(p.ust_cubuk()->alan_secici->text(), alan_var ? QStringLiteral(" Büro a1 bürosu ▾") : QStringLiteral(" Büro yok"));
    }

    void avukat_tercihleri_data()
    {
        // The preferences are kept as JSON text and parsed in the test, so a row reads like the
        // stored form.
        QTest::addColumn<QByteArray>("tercihler");
        QTest::addColumn<QStringList>("gizli");
        QTest::addColumn<QString>("acilis");
        QTest::newRow("varsayılan") << QByteArray("{}") << QStringList{} << "bugun";
        // The preference names topluluk before raporlar, but the expected list is the other way
        // round, because the test collects hidden modules in the order of MODULLER().
        QTest::newRow("gizli ve açılış")
            << QByteArray(R"({"gorunum":{"gizli_moduller":["topluluk","raporlar"],"acilis":"dosyalar"}})")
            << QStringList{"raporlar", "topluluk"} << "dosyalar";
        // An opening page that does not exist must not leave the window without a page; it falls
        // back to "bugun".
        QTest::newRow("sayfası olmayan açılış") << QByteArray(R"({"gorunum":{"acilis":"yok_boyle"}})") << QStringList{} << "bugun";
        // Of the two keys only "notlar" takes effect. The settings entry has to stay reachable,
        // since hiding it is refused.
        QTest::newRow("ayarlar gizlenmez") << QByteArray(R"({"gorunum":{"gizli_moduller":["ayarlar","notlar"]}})")
                                           << QStringList{"notlar"} << "bugun";
    }
    void avukat_tercihleri()
    {
        QFETCH(QByteArray, tercihler);
        QFETCH(QStringList, gizli);
        QFETCH(QString, acilis);
        oturum().ac(nullptr, AVUKAT, Kayit(), Kayit(), kayit::coz(tercihler));
        AnaPencere p(AVUKAT, false);
        // Hidden modules are found as those in MODULLER() which the side menu does not show. The
        // settings are not part of that table, so they get a check of their own below.
        QStringList gizlenen;
        for (const Modul& m : MODULLER())
            if (!p.yan_menu()->gorunenler().contains(m.anahtar))
                gizlenen << m.anahtar;
        QCOMPARE(gizlenen, gizli);
        QVERIFY(p.yan_menu()->gorunenler().contains(QStringLiteral("ayarlar")));
        QCOMPARE(p.gecerli(), acilis);
        QVERIFY(p.yan_menu()->dugme(acilis)->isChecked());
        QVERIFY(!p.ust_cubuk()->alan_secici); // no workspace selector for a lawyer
        QVERIFY(!p.alan_zamanlayicisi());
        // actions() counts hidden entries as well, so this compares the whole menu with its table
        // and shows that nothing was left out for a lawyer.
        QCOMPARE(p.ust_cubuk()->yeni_menusu->actions().size(), YENI_MENUSU().size());
    }

    void yonlendirme_data()
    {
        // "tur" picks the way into the window, "deger" is the key or id passed along, and "sayfa"
        // is the page that must be open afterwards.
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("sayfa");
        QTest::newRow("yeni dosya") << "yeni" << "dosya" << "dosyalar";
        QTest::newRow("yeni kişi") << "yeni" << "kisi" << "rehber";
        QTest::newRow("yeni takvim") << "yeni" << "takvim" << "takvim";
        QTest::newRow("yeni süre") << "yeni" << "sure" << "sureler";
        QTest::newRow("yeni evrak") << "yeni" << "evrak" << "evrak";
        QTest::newRow("yeni para") << "yeni" << "para" << "finans";
        QTest::newRow("yeni not") << "yeni" << "not" << "notlar";
        QTest::newRow("yeni karar") << "yeni" << "karar" << "kutuphane";
        QTest::newRow("yeni yazı") << "yeni" << "yazi" << "yazilar";
        // The calculation item opens no module, so the window must still be on the page it started
        // with.
        QTest::newRow("hesaplama modül değiştirmez") << "yeni" << "hesap" << "bugun";
        QTest::newRow("profil") << "profil" << "profil" << "ayarlar";
        QTest::newRow("doğrulama") << "profil" << "dogrulama" << "ayarlar";
        QTest::newRow("bildirim dosya") << "bildirim:dosya" << "d1" << "dosyalar";
        QTest::newRow("bildirim modül") << "bildirim:modul" << "sureler" << "sureler";
        QTest::newRow("arama kişi") << "arama" << "kisi" << "rehber";
        QTest::newRow("arama karar") << "arama" << "karar" << "kutuphane";
        QTest::newRow("dosyaya git") << "dosyaya_git" << "d9" << "dosyalar";
        QTest::newRow("kişiye git") << "kisiye_git" << "k9" << "rehber";
    }
    void yonlendirme()
    {
        QFETCH(QString, tur);
        QFETCH(QString, deger);
        QFETCH(QString, sayfa);
        oturum().ac(nullptr, AVUKAT);
        AnaPencere p(AVUKAT, false);
        QCOMPARE(p.gecerli(), QStringLiteral("bugun"));
        QCOMPARE(p.ust_cubuk()->baslik->text(), QString()); // "Bugün" has no title
        // A page that opens its new-record form modally gets it closed at once.
        QTimer kapatici;
        // A modal form runs its own event loop inside the call that opens it, so the code after
        // that call cannot close it. The timer is started beforehand and fires inside that loop.
        // It keeps repeating, so a second dialog opened after the first is closed as well.
        connect(&kapatici, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        kapatici.start(20);
        // Menu items and the profile button are driven through their signals, the other routes by
        // calling the window directly. For notifications the part after the colon is the target
        // kind: "bildirim:dosya" with "d1" becomes a call with "dosya" and "d1". Any "tur" not
        // named here goes to the person route.
        if (tur == "yeni")
            p.ust_cubuk()->yeni_eylemleri.value(deger)->trigger();
        else if (tur == "profil")
            emit p.ust_cubuk()->profil->eylem(deger);
        else if (tur.startsWith("bildirim"))
            p._bildirime_git(tur.section(':', 1), deger);
        else if (tur == "arama")
            p._aramadan_git(Kayit{{"tur", ss(deger)}, {"id", "x1"}, {"kayit", Kayit::object()}});
        else if (tur == "dosyaya_git")
            p._dosyaya_git(deger);
        else
            p._kisiye_git(deger);
        QCOMPARE(p.gecerli(), sayfa);
        QVERIFY(p.yan_menu()->dugme(sayfa)->isChecked());
        const Modul* m = modul_bul(sayfa);
        QCOMPARE(p.ust_cubuk()->baslik->text(), sayfa == "bugun" ? QString() : m->ad);
    }

    // Whichever way an entry is turned on, its page is shown, and the marked entry is always
    // the page shown, also when the marked one is turned on again.
    void yan_menu_her_yoldan_sayfayi_degistirir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("tıklama") << "tiklama";
        QTest::newRow("boşluk tuşu") << "bosluk";
        QTest::newRow("erişilebilir değiştirme eylemi") << "degistir";
        QTest::newRow("erişilebilir basma eylemi") << "bas";
    }
    void yan_menu_her_yoldan_sayfayi_degistirir()
    {
        QFETCH(QString, yol);
        oturum().ac(nullptr, AVUKAT);
        AnaPencere p(AVUKAT, false);
        // Mouse, focus and key handling need a window that is really on screen, so the test waits
        // until it is exposed.
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        YanMenu* m = p.yan_menu();
        QCOMPARE(isaretliler(m), QStringList{"bugun"});
        // "takvim" comes first and last, so the loop also returns to a page that was already made
        // and left.
        for (const char* anahtar : {"takvim", "notlar", "dosyalar", "rehber", "ayarlar", "takvim"}) {
            const QString k = QString::fromLatin1(anahtar);
            ac(m->dugme(k), yol);
            QCOMPARE(p.gecerli(), k);
            QCOMPARE(isaretliler(m), QStringList{k});
            // The settings are not found among the modules, so their title is taken from AYARLAR()
            // instead.
            QCOMPARE(p.ust_cubuk()->baslik->text(), modul_bul(k) ? modul_bul(k)->ad : AYARLAR().ad);
        }
        ac(m->dugme(QStringLiteral("takvim")), yol);
        QCOMPARE(p.gecerli(), QStringLiteral("takvim"));
        QCOMPARE(isaretliler(m), QStringList{"takvim"});
        // The arrow keys move through the entries as in a radio group, switching the page.
        m->dugme(QStringLiteral("takvim"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m->dugme(QStringLiteral("takvim")), Qt::Key_Down);
        // The neighbour is looked up in the visible entries, so the test holds when the menu order
        // changes. There is always a next entry, because the settings stand at the end, after
        // "takvim".
        const QString sonraki = m->gorunenler().at(m->gorunenler().indexOf(QStringLiteral("takvim")) + 1);
        QCOMPARE(p.gecerli(), sonraki);
        QCOMPARE(isaretliler(m), QStringList{sonraki});
    }

    // The window passes the sweep on every page the menu opens.
    void erisilebilirlik_taramasi()
    {
        oturum().ac(nullptr, AVUKAT);
        AnaPencere p(AVUKAT, false);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        for (const QString& k : p.yan_menu()->gorunenler()) {
            p.git(k);
            QVERIFY2(p.gecerli() == k, qPrintable(k));
            // The sweep runs on the whole window after each switch. On failure the message gives
            // the page's key and then one finding per line.
            const QStringList eksik = erisim::eksikler(&p);
            QVERIFY2(eksik.isEmpty(), qPrintable(k + QStringLiteral(":\n") + eksik.join(QLatin1Char('\n'))));
        }
    }

    void cikis_istegi()
    {
        oturum().ac(nullptr, AVUKAT);
        AnaPencere p(AVUKAT, false);
        // The spy must be connected before the action is triggered, or the signal would be missed.
        // The action is found by its key and not by its text; if no action carried "cikis", the
        // count would stay 0 and the test would fail.
        QSignalSpy sinyal(&p, &AnaPencere::oturumu_kapat);
        for (QAction* e : p.ust_cubuk()->profil->menu()->actions())
            if (e->data().toString() == "cikis")
                e->trigger();
        QCOMPARE(sinyal.size(), 1);
    }

    void sayfa_yigini_modul_sirasinda()
    {
        oturum().ac(nullptr, AVUKAT);
        AnaPencere p(AVUKAT, false);
        auto* yigin = p.findChild<QStackedWidget*>();
        QVERIFY(yigin);
        // The stack has its full size from the start: one place for each module plus one for the
        // settings. The same count is checked again after all pages are made, which shows that a
        // new page takes over its place and is not appended.
        QCOMPARE(yigin->count(), MODULLER().size() + 1);
        // Only the opening page is made with the window; the others when first needed, in their
        // place in the stack.
        QVERIFY(p.sayfa_kuruldu(QStringLiteral("bugun")));
        QVERIFY(!p.sayfa_kuruldu(QStringLiteral("dosyalar")));
        QVERIFY(!p.sayfa_kuruldu(QStringLiteral("rehber")));
        for (int i = 0; i < MODULLER().size(); ++i) {
            // Asking for a page makes it if needed. It must then sit at the module's own index,
            // whichever pages existed before.
            QWidget* s = p.sayfa(MODULLER().at(i).anahtar);
            QCOMPARE(yigin->widget(i), s);
        }
        QVERIFY(p.sayfa_kuruldu(QStringLiteral("dosyalar")));
        QVERIFY(qobject_cast<DosyalarSayfasi*>(p.sayfa(QStringLiteral("dosyalar"))));
        QVERIFY(qobject_cast<RehberSayfasi*>(p.sayfa(QStringLiteral("rehber"))));
        QWidget* ayarlar = p.sayfa(QStringLiteral("ayarlar"));
        QCOMPARE(yigin->widget(yigin->count() - 1), ayarlar);
        QCOMPARE(yigin->count(), MODULLER().size() + 1);
        QCOMPARE(p.gecerli(), QStringLiteral("bugun"));   // making pages does not show them
        // An unknown key gives a null pointer and makes no page, so callers have to check the
        // result.
        QVERIFY(!p.sayfa(QStringLiteral("yok_boyle")));
        QCOMPARE(p.minimumSize(), QSize(1040, 600));
        QCOMPARE(p.windowTitle(), QStringLiteral("Avelora"));
        QVERIFY(p.acceptDrops());
        QVERIFY(!p.bant());
        QVERIFY(!p.ust_cubuk()->kilit->isHidden());
    }

    void normal_boyut_data()
    {
        QTest::addColumn<QRect>("alan");
        QTest::addColumn<QSize>("boyut");
        // The height leaves 40 pixels of the available area free: 768 becomes 728. The width comes
        // out at 1320.
        QTest::newRow("1366×768") << QRect(0, 0, 1366, 768) << QSize(1320, 728);
        // Extra space is not used beyond 1320×840, although the area is 1400 high.
        QTest::newRow("büyük ekran") << QRect(0, 0, 2560, 1400) << QSize(1320, 840);
        // The minimum wins over the area: 600 less 40 would be 560, but the result is 600 high,
        // and 1040 wide although the area has only 1024. These are the window's minimumSize()
        // values.
        QTest::newRow("küçük ekran asgariye çıkar") << QRect(0, 0, 1024, 600) << QSize(1040, 600);
    }
    void normal_boyut()
    {
        QFETCH(QRect, alan);
        QFETCH(QSize, boyut);
        // Called on the class, so the size rule is tested without a window, a session or a real
        // screen.
        QCOMPARE(AnaPencere::normal_boyut(alan), boyut);
    }

    void sunucusuz_gorunum()
    {
        oturum().ac(nullptr, gelistirme::PROFIL());
        // The second argument turns on the serverless view. It brings the banner and hides the
        // lock button; windows made with false have no banner and show the button.
        AnaPencere p(gelistirme::PROFIL(), true);
        QVERIFY(p.bant());
        QCOMPARE(p.bant()->objectName(), QStringLiteral("bant"));
        QLabel* yazi_ = p.bant()->findChild<QLabel*>();
        QCOMPARE(yazi_->text(), QStringLiteral("Sunucusuz geliştirme görünümü: veriler kaydedilmez. Sunucuya bağlanmak için AVELORA_SUNUCU ayarla."));
        QVERIFY(p.ust_cubuk()->kilit->isHidden());
    }

    // Drops: only with a client, only acceptable files, never on a locked screen.
    void birakma_data()
    {
        QTest::addColumn<bool>("istemci");
        QTest::addColumn<bool>("sunucusuz");
        QTest::addColumn<bool>("kilitli");
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QStringList>("devredilen");
        // The ending is compared without regard to case, so "a.PDF" counts. One unsuitable file
        // does not spoil the drop: "b.txt" is left out and the other two are handed on in their
        // order.
        QTest::newRow("pdf ve docx") << true << false << false << QStringList{"a.PDF", "b.txt", "c.docx"} << QStringList{"a.PDF", "c.docx"};
        QTest::newRow("uygun dosya yok") << true << false << false << QStringList{"b.txt"} << QStringList{};
        // A leading "!" marks a file that is named in the drop but not created on disk, so a
        // fitting ending alone is not enough.
        QTest::newRow("olmayan dosya") << true << false << false << QStringList{"!yok.pdf"} << QStringList{};
        QTest::newRow("sunucusuz") << false << true << false << QStringList{"a.pdf"} << QStringList{};
        QTest::newRow("kilitli ekran") << true << false << true << QStringList{"a.pdf"} << QStringList{};
    }
    void birakma()
    {
        QFETCH(bool, istemci);
        QFETCH(bool, sunucusuz);
        QFETCH(bool, kilitli);
        QFETCH(QStringList, dosyalar);
        QFETCH(QStringList, devredilen);
        QTemporaryDir klasor;
        QList<QUrl> adresler;
        for (const QString& ad : dosyalar) {
            // The mark is cut off before the path is built: "!yok.pdf" becomes "yok.pdf" in the
            // temporary folder, and no such file is written.
            const QString yol = klasor.filePath(ad.startsWith('!') ? ad.mid(1) : ad);
            if (!ad.startsWith('!')) {
                QFile f(yol);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("x");
            }
            adresler << QUrl::fromLocalFile(yol);
        }
        oturum().ac(istemci ? std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")) : nullptr, AVUKAT);
        AnaPencere p(AVUKAT, sunucusuz);
        // Set after the window is made, so the lock state has to be asked for when a drop arrives
        // and cannot be read once at construction.
        p.kilitli_mi = [kilitli] { return kilitli; };
        QStringList gelen;
        // Takes the place of the document drop dialog and records what the window hands on. Only
        // the file name is kept, since the folder differs on each run. Before "::" the language
        // looks up only namespaces and types, so birakma here is the namespace and not this test
        // of the same name.
        birakma::belge_birak_yer_tutucusu() = [&gelen](QWidget* ust, const QString& yol, std::function<void(bool)>) {
            QVERIFY(ust);
            gelen << QFileInfo(yol).fileName();
        };
        QMimeData veri;
        veri.setUrls(adresler);
        // The events are sent straight to the window, without a real drag. They only point to the
        // mime data, so it has to outlive both of them.
        QDragEnterEvent giris(QPoint(10, 10), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p, &giris);
        QCOMPARE(giris.isAccepted(), !devredilen.isEmpty());
        // The drop is sent even when the drag was refused on entry, so the drop handler has to
        // apply the same conditions itself.
        QDropEvent birak(QPointF(10, 10), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p, &birak);
        QCOMPARE(gelen, devredilen);
        // The recorder refers to the local list, so it is replaced by an empty function before
        // that list goes away.
        birakma::belge_birak_yer_tutucusu() = [](QWidget*, const QString&, std::function<void(bool)>) {};
    }

    // ---- Workspace refresh against a scripted server ----

    void alan_yenileme_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("baslangic_sayfasi");
        QTest::addColumn<QString>("secili_alan");
        QTest::addColumn<QString>("son_sayfa");
        // Before: a1 (takvim) chosen, b2 (notlar) also there.
        const QByteArray ayni = R"({"alanlar":[{"id":"a1","ad":"Büro a1","bolumler":["takvim"],"dosya_sayisi":0},)"
                                R"({"id":"b2","ad":"Büro b2","bolumler":["notlar"],"dosya_sayisi":0}]})";
        const QByteArray a1_gitti = R"({"alanlar":[{"id":"b2","ad":"Büro b2","bolumler":["notlar"],"dosya_sayisi":0}]})";
        // The chosen workspace is still there, but its section changed from takvim to sureler, so
        // the open page is no longer allowed while the choice stays a1.
        const QByteArray bolum_gitti = R"({"alanlar":[{"id":"a1","ad":"Büro a1","bolumler":["sureler"],"dosya_sayisi":0},)"
                                       R"({"id":"b2","ad":"Büro b2","bolumler":["notlar"],"dosya_sayisi":0}]})";
        QTest::newRow("aynı liste: hiçbir şey değişmez") << ayni << "takvim" << "a1" << "takvim";
        QTest::newRow("seçili büro gitti: Bugün") << a1_gitti << "takvim" << "b2" << "bugun";
        // "baglantilar" does not depend on a workspace's sections, so losing a1 moves the choice
        // to b2 without moving the user to another page.
        QTest::newRow("seçili büro gitti, Bağlantılar'da kalır") << a1_gitti << "baglantilar" << "b2" << "baglantilar";
        // With no workspace left, the expected id is empty and the session's choice must be unset.
        QTest::newRow("hiç büro kalmadı") << QByteArray(R"({"alanlar":[]})") << "takvim" << "" << "bugun";
        QTest::newRow("açık sayfanın bölümü kaldırıldı") << bolum_gitti << "takvim" << "a1" << "bugun";
    }
    void alan_yenileme()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, baslangic_sayfasi);
        QFETCH(QString, secili_alan);
        QFETCH(QString, son_sayfa);
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/calisma-alanlari", 200, cevap);
        auto api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        // The same list as the server's "ayni" answer, so that equal means equal.
        Kayit esit = kayit::liste(kayit::coz(R"({"alanlar":[{"id":"a1","ad":"Büro a1","bolumler":["takvim"],"dosya_sayisi":0},)"
                                             R"({"id":"b2","ad":"Büro b2","bolumler":["notlar"],"dosya_sayisi":0}]})"),
                                  "alanlar");
        calisan_oturumu(api, esit, esit.at(0));
        AnaPencere p(CALISAN, false);
        QVERIFY(p.alan_zamanlayicisi());
        // The interval is in milliseconds: the list is fetched again every two minutes.
        QCOMPARE(p.alan_zamanlayicisi()->interval(), 120000);
        QVERIFY(p.alan_zamanlayicisi()->isActive());
        p.git(baslangic_sayfasi);
        // The spy is made after the starting page is opened, so that this first selection is not
        // counted below.
        QSignalSpy secim(p.yan_menu(), &YanMenu::secildi);

        p._alanlari_yenile();
        QVERIFY(p.alan_yenileniyor());
        // The first call has only started the request, and the event loop has not run since, so
        // this second call meets a refresh in progress. It must be dropped, which the single
        // request counted below confirms.
        p._alanlari_yenile(); // one refresh at a time
        QTRY_VERIFY(!p.alan_yenileniyor());
        QCOMPARE(sunucu.istekler().size(), size_t(1));
        QCOMPARE(oturum().calisma_alani ? kayit::metin(*oturum().calisma_alani, "id") : QString(), secili_alan);
        QCOMPARE(p.gecerli(), son_sayfa);
        // When the page stays, the menu must not report a selection again. This also covers the
        // row where the workspace changes but "baglantilar" stays open.
        if (son_sayfa == baslangic_sayfasi)
            QCOMPARE(secim.size(), 0); // nothing selected again
        // The client must follow the session's choice, as later requests name the workspace: the
        // new id, or none at all when no workspace is left.
        QCOMPARE(api->calisma_alani(), secili_alan.isEmpty() ? std::nullopt : std::optional<QString>(secili_alan));
        // The refresh itself still went out under a1, because it was sent before the answer could
        // change the choice.
        QCOMPARE(sunucu.istekler().front().baslik("X-Calisma-Alani"), QStringLiteral("a1"));
    }

    // A request refused with the code calisma_alani_yok has to make the window fetch the workspace
    // list by itself; the test never calls the refresh directly.
    void alan_kaybi_yenileme_baslatir()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 403, R"({"detail":{"kod":"calisma_alani_yok"}})");
        sunucu.yanit("GET", "/calisma-alanlari", 200, R"({"alanlar":[]})");
        auto api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        const Kayit a = alan("a1", {"dosyalar"});
        calisan_oturumu(api, Kayit::array({a}), a);
        AnaPencere p(CALISAN, false);
        p.git(QStringLiteral("dosyalar"));
        bool hata_geldi = false;
        // The blocking request runs on a worker thread that shares ownership of the client. The
        // flag is read only after join(), so a plain bool is enough.
        std::thread([api, &hata_geldi] {
            try {
                api->dosyalar();
            } catch (const ApiHatasi& h) {
                hata_geldi = h.kod == QLatin1String("calisma_alani_yok");
            }
        }).join();
        QVERIFY(hata_geldi);
        // The first request is the refused one and the second is the refresh it caused. The
        // request is recorded before its answer has been applied, so the session's change is
        // waited for separately below.
        QTRY_COMPARE(sunucu.istekler().size(), size_t(2));
        QCOMPARE(sunucu.istekler().at(1).cozulmus_yol, QStringLiteral("/calisma-alanlari"));
        QTRY_VERIFY(!oturum().calisma_alani);
        QCOMPARE(p.gecerli(), QStringLiteral("bugun"));
        QVERIFY(!p.yan_menu()->gorunenler().contains(QStringLiteral("dosyalar")));
        QCOMPARE(p.ust_cubuk()->alan_secici->text(), QStringLiteral(" Büro yok"));
    }

    void alan_menusu_acilirken_yenilenir()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/calisma-alanlari", 200, R"({"alanlar":[]})");
        auto api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        const Kayit a = alan("a1", {"takvim"});
        calisan_oturumu(api, Kayit::array({a}), a);
        AnaPencere p(CALISAN, false);
        // Emitting the signal stands for opening the menu, without a popup that would have to be
        // closed again.
        emit p.ust_cubuk()->alan_secici->menu()->aboutToShow();
        QTRY_COMPARE(sunucu.istekler().size(), size_t(1));
        QTRY_VERIFY(!oturum().calisma_alani);
    }

    void alan_secimi_hatirlanir()
    {
        const Kayit a = alan("a1", {"takvim"});
        const Kayit b = alan("b2", {"notlar"});
        calisan_oturumu(nullptr, Kayit::array({a, b}), a);
        AnaPencere p(CALISAN, false);
        p.git(QStringLiteral("takvim"));
        // The selector's actions follow the order of the workspace list, so index 1 is b2.
        p.ust_cubuk()->alan_secici->menu()->actions().at(1)->trigger();
        QCOMPARE(kayit::metin(*oturum().calisma_alani, "id"), QStringLiteral("b2"));
        // The choice is also written to the settings under "calisma_alani", in addition to the
        // session. b2 has no takvim section, so the page that was open cannot stay and the window
        // goes to "bugun".
        QCOMPARE(kancalar::ayarlar()->value("calisma_alani").toString(), QStringLiteral("b2"));
        QCOMPARE(p.gecerli(), QStringLiteral("bugun"));
        QVERIFY(p.yan_menu()->gorunenler().contains(QStringLiteral("notlar")));
        QVERIFY(!p.yan_menu()->gorunenler().contains(QStringLiteral("takvim")));
        QCOMPARE(p.ust_cubuk()->alan_secici->text(), QStringLiteral(" Büro b2 bürosu ▾"));
    }
};

AVELORA_TEST(TstAnaPencere)
} // namespace tst_ana_pencere

#include "tst_ana_pencere.moc"
