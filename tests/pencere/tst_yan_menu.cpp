// The side menu and the top bar: groups and hiding, the "+ Yeni" filter, the workspace selector
// and the profile button.

#include "test_kaydi.h"
#include "bicim.h"
#include "erisilebilirlik.h"
#include "moduller.h"
#include "oturum.h"
#include "stil.h"
#include "test_ortami.h"
#include "pencere/ust_cubuk.h"
#include "pencere/yan_menu.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_yan_menu {

namespace {
// Reads the name as assistive software gets it, which can differ from the visible caption. The
// interface is used unchecked, so pass only widgets that Qt provides one for.
QString erisilebilir_ad(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// Returns the keys in menu order. isVisible belongs to the action and not to the open menu, so the
// filter's effect can be read without ever showing the menu.
QStringList gorunen_yeni_ogeleri(const UstCubuk& c)
{
    QStringList l;
    for (QAction* e : c.yeni_menusu->actions())
        if (!e->isSeparator() && e->isVisible())
            l << e->data().toString();
    return l;
}
} // namespace

// The widgets are built directly from small profile records, without a login or a main window, so
// each test sees one part alone. There is no cleanup step: a test that changes something global,
// like the text scale, has to put it back itself.
class TstYanMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // The fonts decide how wide the captions are, so they must be loaded before any width is
        // measured.
        yazi_tiplerini_yukle();
    }

    // Every entry fits at every text size the settings offer: the menu grows with the text.
    void yazi_boyutunda_sigar_data()
    {
        QTest::addColumn<double>("olcek");
        QTest::newRow("%100") << 1.0;
        QTest::newRow("%115") << 1.15;
        QTest::newRow("%130") << 1.3;
    }
    void yazi_boyutunda_sigar()
    {
        QFETCH(double, olcek);
        // Set before the menu is created, since the width is expected to match the scale from the
        // start. The inner block destroys the menu before the scale goes back to 1.0, so the reset
        // does not reach a living menu.
        yazi_olcegi_ayarla(olcek);
        {
            YanMenu m;
            m.resize(m.width(), 900);
            m.show();
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            // The base width of 236 is scaled and rounded: 236 * 1.15 = 271.4 gives 271, and 236 *
            // 1.3 = 306.8 gives 307.
            QCOMPARE(m.width(), qRound(236 * olcek));
            for (const QString& k : m.gorunenler()) {
                QToolButton* b = m.dugme(k);
                // The size hint is what the button needs for icon and caption; if it exceeds the
                // real width, the caption is cut off. The failure message names the entry.
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
            }
        }
        yazi_olcegi_ayarla(1.0);
    }

    void menu_sirasi_ve_basliklar()
    {
        YanMenu m;
        // Expected order built from the tables themselves: the groups one after another, then the
        // lower entries, then settings. Adding a module to a group needs no change here.
        QStringList beklenen;
        for (const MenuGrubu& g : MENU_GRUPLARI())
            beklenen << g.uyeler;
        beklenen << ALT_MENU() << AYARLAR().anahtar;
        QCOMPARE(m.gorunenler(), beklenen);
        QCOMPARE(m.width(), 236);
        // Turkish upper case: "Günlük iş" becomes "GÜNLÜK İŞ", never "GÜNLÜK IŞ".
        QVERIFY(m.grup_basligi(QStringLiteral("Günlük iş")));
        // A heading is looked up by its title as written in the table, while the label shows the
        // upper-case form.
        QCOMPARE(m.grup_basligi(QStringLiteral("Günlük iş"))->text(), QStringLiteral("GÜNLÜK İŞ"));
        QToolButton* b = m.dugme(QStringLiteral("dosyalar"));
        QCOMPARE(b->objectName(), QStringLiteral("menu_ogesi"));
        // The two leading spaces are part of the caption and set it off from the icon. The
        // accessible name must not contain them, which menu_ogeleri_adlariyla_okunur checks.
        QCOMPARE(b->text(), QStringLiteral("  Dosyalar"));
        QVERIFY(b->isCheckable());
        QVERIFY(b->minimumHeight() >= 34);
    }

    // Selecting works the same by click and by sec(): one button is marked, the previous one is
    // released, and secildi is emitted with the key.
    void sec_tek_dugmeyi_isaretler()
    {
        YanMenu m;
        QSignalSpy sinyal(&m, &YanMenu::secildi);
        m.dugme(QStringLiteral("takvim"))->click();
        QCOMPARE(sinyal.size(), 1);
        QCOMPARE(sinyal.at(0).at(0).toString(), QStringLiteral("takvim"));
        m.sec(QStringLiteral("notlar"));
        QVERIFY(m.dugme(QStringLiteral("notlar"))->isChecked());
        QVERIFY(!m.dugme(QStringLiteral("takvim"))->isChecked());
        QCOMPARE(m.secili(), QStringLiteral("notlar"));
        // A hidden module can still be selected.
        m.gizle({QStringLiteral("raporlar")});
        m.sec(QStringLiteral("raporlar"));
        // One signal from the click and one from each of the two sec() calls make three. So sec()
        // also emits, and it does so even for a hidden entry; code that calls it from a secildi
        // handler has to reckon with that.
        QCOMPARE(sinyal.size(), 3);
        QVERIFY(m.dugme(QStringLiteral("raporlar"))->isChecked());
    }

    // A screen reader reads each entry by its name alone, as one choice of a group.
    void menu_ogeleri_adlariyla_okunur()
    {
        YanMenu m;
        m.sec(QStringLiteral("dosyalar"));
        for (const QString& k : m.gorunenler()) {
            QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(m.dugme(k));
            const Modul* mod = modul_bul(k);
            // modul_bul finds no entry for settings, which lives outside the module table, so its
            // name comes from AYARLAR().
            QCOMPARE(ai->text(QAccessible::Name), mod ? mod->ad : AYARLAR().ad);
            // Announced as a radio button and not as a plain or checkable button, because exactly
            // one entry of the menu is chosen at a time.
            QCOMPARE(ai->role(), QAccessible::RadioButton);
            QCOMPARE(ai->state().checked, k == QLatin1String("dosyalar"));
        }
        m.show();
        // The menu is on screen before the general accessibility check runs, so the check sees the
        // widgets as a user would meet them.
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        ERISIM_EKSIKSIZ(&m);
    }

    // The search box and the icon-only buttons are named: by the box's purpose, by the
    // buttons' tooltips; the profile button by its purpose, with whose it is as description.
    void ust_cubuk_adlari()
    {
        const Kayit profil{{"tur", "calisan"}, {"ad", "Ali"}, {"soyad", "Kaya"}, {"calisan_id", "481516"}};
        UstCubuk c(profil);
        // The selector button does not exist until this call, so it has to come before the names
        // are read.
        c.alan_secicisi_kur(Kayit::array(), std::nullopt, {});
        QCOMPARE(erisilebilir_ad(c.arama), QStringLiteral("Ara"));
        // Compared with the button's own tooltip, so the wording can change in one place without
        // touching the test.
        QCOMPARE(erisilebilir_ad(c.zil_yer_tutucusu), c.zil_yer_tutucusu->toolTip());
        QCOMPARE(erisilebilir_ad(c.kilit), QStringLiteral("Ekranı kilitle"));
        QCOMPARE(erisilebilir_ad(c.yeni_dugmesi), QStringLiteral("Yeni"));
        // The visible caption begins with a space; the accessible name must come without it.
        QCOMPARE(erisilebilir_ad(c.alan_secici), QStringLiteral("Büro yok"));
        QCOMPARE(erisilebilir_ad(c.profil), QStringLiteral("Profil"));
        // Full name, a comma and the identity line. The latter is taken from the same formatter
        // the profile button uses, so the two cannot disagree.
        QCOMPARE(QAccessible::queryAccessibleInterface(c.profil)->text(QAccessible::Description),
                 QStringLiteral("Ali Kaya, ") + bicim::kimlik_satiri(profil));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        ERISIM_EKSIKSIZ(&c);
    }

    void gizle_grup_basligini_da_gizler()
    {
        YanMenu m;
        // Taken by position: the second group has to be the one titled Büro, whose heading is
        // checked below. Reordering the groups breaks this test.
        const QStringList buro = MENU_GRUPLARI().at(1).uyeler;
        m.gizle(buro);
        // isHidden tells whether the widget itself was hidden. isVisible would be false for
        // everything here, because the menu is never shown.
        QVERIFY(m.grup_basligi(QStringLiteral("Büro"))->isHidden());
        QVERIFY(!m.grup_basligi(QStringLiteral("Günlük iş"))->isHidden());
        for (const QString& k : buro)
            QVERIFY(m.dugme(k)->isHidden());
        // Each call replaces the hidden set and does not add to it. Leaving out the first member
        // brings that entry back, and one remaining entry is enough to bring the heading back too.
        m.gizle(buro.mid(1));
        QVERIFY(!m.grup_basligi(QStringLiteral("Büro"))->isHidden());
        m.gizle({});
        // An empty set shows everything again: all modules plus the one settings entry.
        QCOMPARE(m.gorunenler().size(), MODULLER().size() + 1);
    }

    void yeni_suz_data()
    {
        QTest::addColumn<bool>("suzgec_var");
        QTest::addColumn<QStringList>("bolumler");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<bool>("dugme_gorunur");
        // All keys of the "+ Yeni" table without its separators, in table order, for the row in
        // which nothing is filtered.
        QStringList hepsi;
        for (const YeniOgesi& o : YENI_MENUSU())
            if (!o.ayirici_mi())
                hepsi << o.anahtar;
        // No filter and an empty filter are opposites: the first shows every entry, the second
        // shows none and hides the button, since it would open an empty menu.
        QTest::newRow("süzgeç yok") << false << QStringList{} << hepsi << true;
        QTest::newRow("boş küme") << true << QStringList{} << QStringList{} << false;
        // Sections and entries are not one to one: evrak allows both evrak and yazi, and notlar
        // allows not, so two sections give three entries.
        QTest::newRow("evrak ve notlar") << true << QStringList{"evrak", "notlar"}
                                         << QStringList{"evrak", "yazi", "not"} << true;
        QTest::newRow("dosyalar") << true << QStringList{"dosyalar"} << QStringList{"dosya"} << true;
    }
    void yeni_suz()
    {
        QFETCH(bool, suzgec_var);
        QFETCH(QStringList, bolumler);
        QFETCH(QStringList, beklenen);
        QFETCH(bool, dugme_gorunur);
        UstCubuk c(Kayit{{"tur", "calisan"}, {"ad", "Ali"}, {"soyad", "Kaya"}});
        // The optional keeps the two cases apart: nullopt means no restriction, while a set, even
        // an empty one, lists the sections that are allowed.
        c.yeni_suz(suzgec_var ? std::optional<QSet<QString>>(QSet<QString>(bolumler.begin(), bolumler.end()))
                              : std::nullopt);
        QCOMPARE(gorunen_yeni_ogeleri(c), beklenen);
        QCOMPARE(!c.yeni_dugmesi->isHidden(), dugme_gorunur);
    }

    void yeni_ogesi_anahtarini_yayar()
    {
        UstCubuk c(Kayit{{"tur", "avukat"}});
        QSignalSpy sinyal(&c, &UstCubuk::yeni);
        // The action is fetched by key and triggered without opening the menu; the signal must
        // carry that same key.
        c.yeni_eylemleri.value(QStringLiteral("sure"))->trigger();
        QCOMPARE(sinyal.size(), 1);
        QCOMPARE(sinyal.at(0).at(0).toString(), QStringLiteral("sure"));
        QCOMPARE(c.yeni_dugmesi->objectName(), QStringLiteral("birincil"));
        QCOMPARE(c.yeni_dugmesi->text(), QStringLiteral(" Yeni"));
        QCOMPARE(c.arama->placeholderText(), QStringLiteral("Dosya, kişi, esas no, evrak ara"));
        QCOMPARE(c.arama->width(), 260);
    }

    void kilit_dugmesi()
    {
        UstCubuk c(Kayit{{"tur", "avukat"}});
        QSignalSpy sinyal(&c, &UstCubuk::kilitle);
        QCOMPARE(c.kilit->toolTip(), QStringLiteral("Ekranı kilitle"));
        QCOMPARE(c.kilit->objectName(), QStringLiteral("ust_simge"));
        // Checked before the bar is ever shown, so the size has to be set on the button and cannot
        // come from the layout.
        QCOMPARE(c.kilit->size(), QSize(38, 38));
        c.kilit->click();
        QCOMPARE(sinyal.size(), 1);
    }

    // Covers the selector through its life: built empty, rebuilt with two workspaces, used to
    // choose one, and opened. The button stays the same throughout while its menu content changes.
    void alan_secicisi()
    {
        UstCubuk c(Kayit{{"tur", "calisan"}});
        int acilis = 0;
        // Counts how often the bar reports that the selector's menu is about to open, which is the
        // moment the workspaces can be refreshed.
        c.alan_menusu_acilacak = [&acilis] { ++acilis; };
        QStringList secilen;
        auto isleyici = [&secilen](const Kayit& a) { secilen << kayit::metin(a, "id"); };

        // No workspace: " Büro yok" and an empty menu.
        c.alan_secicisi_kur(Kayit::array(), std::nullopt, isleyici);
        QToolButton* b = c.alan_secici;
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral(" Büro yok"));
        QVERIFY(b->menu()->actions().isEmpty());
        QCOMPARE(b->objectName(), QStringLiteral("dugme"));

        // A second call reuses the button and replaces its menu.
        const Kayit alanlar = Kayit::array({Kayit{{"id", "a1"}, {"ad", "Yılmaz"}}, Kayit{{"id", "b2"}, {"ad", "Demir"}}});
        c.alan_secicisi_kur(alanlar, alanlar.at(1), isleyici);
        // The same button object must survive the second call, so pointers to it stay valid and
        // the bar does not end up with two selectors.
        QCOMPARE(c.alan_secici, b);
        QCOMPARE(b->text(), QStringLiteral(" Demir bürosu ▾"));
        QStringList etiketler;
        for (QAction* e : b->menu()->actions())
            etiketler << e->text();
        // The entries keep the order of the workspace list and lack the leading space and the
        // arrow that the button's own caption has.
        QCOMPARE(etiketler, (QStringList{"Yılmaz bürosu", "Demir bürosu"}));
        // The first entry belongs to a1 although b2 is the current workspace, so the handler must
        // receive the entry that was clicked and not the one already chosen.
        b->menu()->actions().at(0)->trigger();
        QCOMPARE(secilen, QStringList{"a1"});
        emit b->menu()->aboutToShow();
        // Exactly one call after the selector was set up twice: a second connection left over from
        // the first setup would make it two.
        QCOMPARE(acilis, 1);
    }

    void profil_dugmesi_data()
    {
        QTest::addColumn<QByteArray>("profil");
        QTest::addColumn<bool>("rozet");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("kimlik");
        // The two rows differ in type and in verification, so they cover both forms of the name,
        // with and without the title, and both identity lines.
        QTest::newRow("doğrulanmış avukat")
            << QByteArray(R"({"tur":"avukat","ad":"Ayşe","soyad":"Işık","dogrulandi":true,"sicil":"12345","baro":"İstanbul Barosu"})")
            << true << "Av. Ayşe Işık" << "Baro sicil no. 12345 · İstanbul Barosu";
        QTest::newRow("doğrulanmamış çalışan")
            << QByteArray(R"({"tur":"calisan","ad":"Ali","soyad":"Kaya","dogrulandi":false,"calisan_id":"481516"})")
            << false << "Ali Kaya" << "ID. 481516";
    }
    void profil_dugmesi()
    {
        QFETCH(QByteArray, profil);
        QFETCH(bool, rozet);
        QFETCH(QString, ad);
        QFETCH(QString, kimlik);
        const Kayit p = kayit::coz(profil);
        ProfilDugmesi d(p);
        // The badge is a pointer that stays null for an unverified account, so it must be tested
        // before use, as the next line does.
        QCOMPARE(bool(d.rozet), rozet);
        if (rozet)
            QCOMPARE(d.rozet->toolTip(), QStringLiteral("Doğrulanmış hesap"));
        QCOMPARE(d.ad->text(), ad);
        QCOMPARE(d.kimlik->text(), bicim::kimlik_satiri(p));
        // Compared once with the formatter and once with the literal text: the first ties the
        // label to the formatter, the second would catch a change in the formatter itself.
        QCOMPARE(d.kimlik->text(), kimlik);
        QCOMPARE(d.objectName(), QStringLiteral("profil"));
        QVERIFY(d.minimumHeight() >= 46);
        // The name label lies on top of the button. Without this attribute it would take the mouse
        // events, and clicks on the name would not open the menu.
        QVERIFY(d.ad->testAttribute(Qt::WA_TransparentForMouseEvents));

        QSignalSpy sinyal(&d, &ProfilDugmesi::eylem);
        QStringList anahtarlar;
        for (QAction* e : d.menu()->actions())
            if (!e->isSeparator()) {
                anahtarlar << e->data().toString();
                // Safe to trigger even for logout, because a button standing alone only emits
                // eylem and nothing is connected to act on it but the spy.
                e->trigger();
            }
        QCOMPARE(anahtarlar, (QStringList{"profil", "ayarlar", "dogrulama", "cikis"}));
        // Four entries triggered once each give four signals, so no entry is silent and none emits
        // twice.
        QCOMPARE(sinyal.size(), 4);

        // guncelle redraws the name and widens the button for a longer one.
        const int once = d.minimumWidth();
        // Measured before the update, so the later comparison shows growth whatever the font makes
        // of the exact width.
        Kayit uzun = p;
        uzun["soyad"] = "Çok Uzun Bir Soyadı Olan Kişi";
        // Passes the changed profile with no photo. The end of the long name must still be in the
        // label, so the button grows for it and the name is not shortened.
        d.guncelle(uzun, std::nullopt);
        QVERIFY(d.ad->text().endsWith(QStringLiteral("Olan Kişi")));
        QVERIFY(d.minimumWidth() > once);
    }

    void profil_eylemi_ust_cubuktan_gecer()
    {
        UstCubuk c(Kayit{{"tur", "avukat"}});
        QSignalSpy sinyal(&c, &UstCubuk::profil_eylemi);
        // Emitted on the inner button directly, so only the forwarding is tested: the bar must
        // pass the key on once and unchanged, since its users connect to the bar and not to the
        // button.
        emit c.profil->eylem(QStringLiteral("cikis"));
        QCOMPARE(sinyal.size(), 1);
        QCOMPARE(sinyal.at(0).at(0).toString(), QStringLiteral("cikis"));
    }
};

AVELORA_TEST(TstYanMenu)
} // namespace tst_yan_menu

#include "tst_yan_menu.moc"
