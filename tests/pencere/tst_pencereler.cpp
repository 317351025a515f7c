// The window lifecycle: login window, hand-over into the session, logout back to a fresh login
// window without ever having zero windows; the serverless view; the two input filters.

#include "test_kaydi.h"
#include "pencere/ana_pencere.h"
#include "api_client.h"
#include "gelistirme.h"
#include "hata_metinleri.h"
#include "hesap/giris_penceresi.h"
#include "ortak/kancalar.h"
#include "ortak/menu_duzeltme.h"
#include "oturum.h"
#include "pencere/pencereler.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "ortak/teker_korumasi.h"
#include "test_ortami.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_pencereler {

namespace {
// Makes one workspace entry whose section list is fixed to dosyalar and whose file count is zero,
// so callers vary only the id and the name. The id is what the selection tests compare, and the
// name is plain filler there.
Kayit alan(const char* id, const char* ad)
{
    return Kayit{{"id", id}, {"ad", ad}, {"bolumler", Kayit::array({"dosyalar"})}, {"dosya_sayisi", 0}};
}

// Builds the record that girildi carries into the hand-over: profile, reference data, lists,
// preferences, photo bytes and workspaces. The preferences hold the text size and nothing else,
// which lets devir_oturumu_doldurur check that a partial answer leaves the other preference groups
// at their defaults.
Kayit giris_sonucu_ornegi(const char* tur, Kayit alanlar, int yazi_boyutu)
{
    // Province 34 stands before 06, which is neither numeric nor text order. The key comparison in
    // devir_oturumu_doldurur therefore fails if anything on the way into the session sorts the
    // provinces.
    return Kayit{
        {"profil", {{"tur", tur}, {"ad", "Ayşe"}, {"soyad", "Işık"}, {"foto_var", true}}},
        {"referans", {{"iller", {{"34", "İstanbul"}, {"06", "Ankara"}}}}},
        {"listeler", {{"not_turu", {"Genel", "Duruşma"}}}},
        {"tercihler", {{"gorunum", {{"yazi_boyutu", yazi_boyutu}}}}},
        {"foto", Kayit::binary({0x89, 'P', 'N', 'G'})},
        {"alanlar", std::move(alanlar)},
    };
}
} // namespace

// The tests work on process-wide state: the two window slots behind pencereler(), the session
// behind oturum(), the text scale, QSettings and the server variable. init and cleanup put these
// back around every test, so a test that touches further global state has to extend them.
// son_pencere_kapandi_ counts how often Qt reported that the last window closed; the hand-over
// tests expect it to stay at zero.
class TstPencereler : public QObject
{
    Q_OBJECT

    int son_pencere_kapandi_ = 0;

    // A login window as start-up opens it, then its hand-over with `sonuc`.
    static AnaPencere* giris_yap(const Kayit& sonuc)
    {
        // The result is emitted straight from the login window, so no login request is sent. The
        // main window is read from its slot right after the emit, which relies on the hand-over
        // running inside that call. The login window may still exist on return, so callers that
        // need it gone wait for its slot to empty.
        GirisPenceresi* giris = giris_penceresini_ac();
        emit giris->girildi(sonuc);
        return pencereler().ana;
    }

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // The opening page loads as soon as a main window shows it; these clients have no server
        // behind them, and the page's failure box must not stop the test.
        kancalar::etkin().uyari = [](QWidget*, const QString&, const QString&) {};
        // With this setting on, Qt ends the application once its last window has closed. A
        // hand-over that closed the old window before showing the new one could therefore quit the
        // program, which is why the tests count the signal connected below.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        // Connected once for the whole class, so the count would run on from test to test if init
        // did not set it back.
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { ++son_pencere_kapandi_; });
    }

    void init()
    {
        // Set again before each test because sunucusuz_gorunum empties the variable and the
        // scripted-server tests point it at their own server. Without this a later test would
        // start in the wrong mode or talk to a server that is gone.
        qputenv("AVELORA_SUNUCU", "http://127.0.0.1:9");
        // Reset here and not in cleanup, because closing the windows of the previous test happens
        // in cleanup and must not count against the next one.
        son_pencere_kapandi_ = 0;
    }

    void cleanup()
    {
        // Never let the table run empty while windows go: open none, close what is there.
        test_ortami::pencereleri_kapat();
        // Both slots must be empty before the session is reset, or a window left over from this
        // test would be mistaken for one opened by the next.
        QVERIFY(!pencereler().giris && !pencereler().ana);
        oturum().sifirla();
        // The scale applies to the whole process. A test that logs in with 130 would otherwise
        // leave 1.3 behind for tests that expect 1.0.
        yazi_olcegi_ayarla(1.0);
        // calisma_alani_secimi depends on this: its row without a remembered workspace writes
        // nothing and expects to find nothing stored.
        QSettings().remove("calisma_alani");
    }

    void giris_penceresi_yeni_istemciyle_acilir()
    {
        // modu_ac chooses by the server variable: with an address it opens the login window, with
        // an empty value the serverless main window that sunucusuz_gorunum checks.
        modu_ac();
        GirisPenceresi* giris = pencereler().giris;
        QVERIFY(giris);
        QVERIFY(giris->isVisible());
        QVERIFY(!pencereler().ana);
        QVERIFY(giris->api());
        QCOMPARE(giris->api()->adres(), QStringLiteral("http://127.0.0.1:9"));
        // The client exists before anyone has logged in, so it knows the server but holds no token
        // yet.
        QVERIFY(!giris->api()->jeton_var());
    }

    void devir_oturumu_doldurur()
    {
        // A lawyer with no workspaces and text size 115, which should arrive in the session as
        // scale 115 / 100 = 1.15.
        AnaPencere* ana = giris_yap(giris_sonucu_ornegi("avukat", Kayit::array(), 115));
        QVERIFY(ana);
        QVERIFY(ana->isVisible());
        QVERIFY(!ana->sunucusuz());
        QTRY_VERIFY(!pencereler().giris); // the login window is deleted after the main window shows
        int pencere_sayisi = 0; // menus are top-level too, but belong to the window
        // Only widgets without a parent count, so a menu owned by the main window adds 0 and the
        // main window itself adds 1. A login window that outlived the hand-over would make the sum
        // 2.
        for (QWidget* w : QApplication::topLevelWidgets())
            pencere_sayisi += w->parentWidget() ? 0 : 1;
        QCOMPARE(pencere_sayisi, 1);

        const Oturum& o = oturum();
        QVERIFY(o.api);
        QCOMPARE(kayit::metin(o.profil, "soyad"), QStringLiteral("Işık"));
        // Compares the keys in the order the login result gave them, not as a set.
        QCOMPARE(kayit::anahtarlar(kayit::alt(o.referans, "iller")), (QStringList{"34", "06"}));
        QCOMPARE(o.liste("not_turu"), (QStringList{"Genel", "Duruşma"}));
        QCOMPARE(kayit::tam(kayit::alt(o.tercihler, "bildirim"), "durusma_gun"), 1); // defaults kept
        // The hex escape ends before the P, which is no hex digit, so the literal is the same four
        // bytes as the binary photo value in the sample.
        QCOMPARE(o.foto, std::optional<QByteArray>(QByteArray("\x89PNG")));
        QVERIFY(o.alanlar.empty());
        // An empty workspace list must leave no workspace chosen, rather than one with empty
        // fields.
        QVERIFY(!o.calisma_alani);
        QCOMPARE(yazi_olcegi(), 1.15);
        QCOMPARE(kayit::metin(ana->profil(), "ad"), QStringLiteral("Ayşe"));
        // Zero means that at no point during the hand-over was the last open window closed.
        QCOMPARE(son_pencere_kapandi_, 0);
    }

    void devir_secenek_disi_yazi_boyutunu_yok_sayar()
    {
        // 250 is not applied as 2.5 and not clamped to the largest size: the scale stays at 1.0,
        // and the font keeps the 14 pixels that belong to it.
        QVERIFY(giris_yap(giris_sonucu_ornegi("avukat", Kayit::array(), 250)));
        QCOMPARE(yazi_olcegi(), 1.0);
        QCOMPARE(QApplication::font().pixelSize(), 14);
    }

    // The login offers a1 and b2 in that order. A remembered b2 is found and kept; silinmis
    // matches neither, so the first entry, a1, is taken; with nothing remembered the result is a1
    // as well.
    void calisma_alani_secimi_data()
    {
        QTest::addColumn<QString>("hatirlanan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("hatırlanan var") << "b2" << "b2";
        QTest::newRow("hatırlanan artık yok: ilki") << "silinmis" << "a1";
        QTest::newRow("hatırlanan boş: ilki") << "" << "a1";
    }
    void calisma_alani_secimi()
    {
        QFETCH(QString, hatirlanan);
        QFETCH(QString, beklenen);
        // The empty row leaves the key out of the settings altogether instead of storing an empty
        // text, so it stands for a first login on this machine.
        if (!hatirlanan.isEmpty())
            QSettings().setValue("calisma_alani", hatirlanan);
        // The remembered id has to be stored before this call, because the workspace is chosen
        // during the hand-over.
        giris_yap(giris_sonucu_ornegi("calisan", Kayit::array({alan("a1", "Bir"), alan("b2", "İki")}), 100));
        const Oturum& o = oturum();
        QCOMPARE(o.alanlar.size(), size_t(2));
        QVERIFY(o.calisma_alani);
        QCOMPARE(kayit::metin(*o.calisma_alani, "id"), beklenen);
        // Session and client each hold the chosen workspace, and they have to agree: the session
        // drives what the windows show, while the client keeps the id for its own use.
        QCOMPARE(o.api->calisma_alani(), std::optional<QString>(beklenen));
        QCOMPARE(yazi_olcegi(), 1.0);
    }

    void cikis_taze_giris_penceresi_acar()
    {
        // A QPointer turns null when the window is destroyed, so the test can wait for a deletion
        // that comes after the logout signal has returned.
        QPointer<AnaPencere> ana = giris_yap(giris_sonucu_ornegi("calisan", Kayit::array({alan("a1", "Bir")}), 130));
        // The login window of the first login must be gone before logout. Otherwise the check for
        // a fresh one could be met by the old window still sitting in the slot.
        QTRY_VERIFY(!pencereler().giris);
        // Holding the former client keeps it alive after the session lets go of it. The comparison
        // with the new client then cannot be fooled by reused memory, and its token can still be
        // examined.
        const ApiIstemcisiPtr eski_api = oturum().api;
        QCOMPARE(yazi_olcegi(), 1.3);

        emit ana->oturumu_kapat();

        // A new login window with a new client, opened before the main window went away.
        GirisPenceresi* giris = pencereler().giris;
        // No waiting here: the new login window must exist by the time the logout signal returns,
        // while the old main window is only deleted afterwards.
        QVERIFY(giris);
        QVERIFY(giris->isVisible());
        QVERIFY(giris->api() && giris->api() != eski_api);
        // Logout has to clear the token in the old client itself, because other holders of the
        // pointer, like this test, can keep that client alive.
        QVERIFY(!eski_api->jeton_var());
        QTRY_VERIFY(ana.isNull());
        QVERIFY(!pencereler().ana);
        // Still the same window once the main window is destroyed, so that destruction neither
        // emptied nor replaced the login slot.
        QCOMPARE(pencereler().giris, giris);
        QCOMPARE(son_pencere_kapandi_, 0);

        // Nothing of the former session survives.
        const Oturum& o = oturum();
        QVERIFY(!o.api);
        QVERIFY(o.profil.empty());
        QVERIFY(o.referans.empty());
        // Preferences go back to the default record and not to an empty one, unlike the profile
        // and the reference data.
        QCOMPARE(o.tercihler, VARSAYILAN_TERCIHLER());
        QVERIFY(!o.foto);
        QVERIFY(o.alanlar.empty());
        QVERIFY(!o.calisma_alani);
        QVERIFY(!o.calisan_mi());
        QCOMPARE(yazi_olcegi(), 1.0);

        // And the next login works from that window.
        giris_yap(giris_sonucu_ornegi("avukat", Kayit::array(), 100));
        QTRY_VERIFY(!pencereler().giris);
        QVERIFY(pencereler().ana);
        QCOMPARE(son_pencere_kapandi_, 0);
    }

    void yuva_yalniz_kendi_penceresini_bosaltir()
    {
        // Opening a second login window moves the slot to it while the first still exists.
        // Deleting the first must then leave the slot alone, since it no longer points there;
        // deleting the second empties it. If any dying window cleared the slot, a new login window
        // could be lost from it during a hand-over.
        GirisPenceresi* ilk = giris_penceresini_ac();
        GirisPenceresi* ikinci = giris_penceresini_ac(); // takes the slot
        delete ilk;
        QCOMPARE(pencereler().giris, ikinci);
        delete ikinci;
        QVERIFY(!pencereler().giris);
    }

    void sunucusuz_gorunum()
    {
        // Must be set before modu_ac, which reads the mode from it. An empty value selects the
        // view without a server.
        qputenv("AVELORA_SUNUCU", "");
        modu_ac();
        AnaPencere* ana = pencereler().ana;
        QVERIFY(ana);
        QVERIFY(ana->sunucusuz());
        QVERIFY(ana->findChild<QFrame*>("bant"));
        QVERIFY(!pencereler().giris);
        QVERIFY(!oturum().api);
        // With no login to supply one, the session is filled with the development profile.
        QCOMPARE(oturum().profil, gelistirme::PROFIL());
        // Nothing is connected to logout here.
        emit ana->oturumu_kapat();
        // Lets queued work run before looking again, so that a delayed reaction to the logout
        // signal would also be noticed.
        QCoreApplication::processEvents();
        QCOMPARE(pencereler().ana, ana);
        QVERIFY(!pencereler().giris);
    }

    // The login task against a scripted server: exactly the requests the account needs.
    void giris_gorevi_data()
    {
        QTest::addColumn<QByteArray>("profil");
        QTest::addColumn<QStringList>("yollar");
        QTest::addColumn<bool>("foto_var");
        QTest::addColumn<int>("alan_sayisi");
        // The five paths every account needs, in the order they are expected. The rows append the
        // photo or the workspaces, and the later comparison is by order, not just by content.
        const QStringList ortak{"/giris", "/ben", "/referans", "/listeler", "/tercihler"};
        QTest::newRow("avukat, fotoğrafsız") << QByteArray(R"({"tur":"avukat","foto_var":false})") << ortak << false << 0;
        // foto_var in the profile decides whether the photo is requested, so the same account type
        // gives five requests without a photo and six with one.
        QTest::newRow("avukat, fotoğraflı") << QByteArray(R"({"tur":"avukat","foto_var":true})")
                                             << (ortak + QStringList{"/ben/foto"}) << true << 0;
        // Only the employee row expects the workspace request; the lawyer rows expect none and end
        // with zero workspaces.
        QTest::newRow("çalışan") << QByteArray(R"({"tur":"calisan","foto_var":false})")
                                 << (ortak + QStringList{"/calisma-alanlari"}) << false << 1;
    }
    void giris_gorevi()
    {
        QFETCH(QByteArray, profil);
        QFETCH(QStringList, yollar);
        QFETCH(bool, foto_var);
        QFETCH(int, alan_sayisi);
        SahteSunucu sunucu;
        // All seven answers are set up for each row, including those the row should not need. A
        // needless request is therefore answered normally and turns up as an extra path in the
        // comparison, instead of being hidden behind a failed login.
        sunucu.yanit("POST", "/giris", 200, R"({"jeton":"j1"})");
        sunucu.yanit("GET", "/ben", 200, profil);
        sunucu.yanit("GET", "/referans", 200, R"({"iller":{"34":"İstanbul"}})");
        sunucu.yanit("GET", "/listeler", 200, R"({"listeler":{"not_turu":["Genel"]}})");
        sunucu.yanit("GET", "/tercihler", 200, R"({"gorunum":{"yazi_boyutu":130}})");
        sunucu.yanit("GET", "/ben/foto", 200, "\x89PNG", "image/png");
        sunucu.yanit("GET", "/calisma-alanlari", 200, R"({"alanlar":[{"id":"a1","ad":"Bir"}]})");
        // The server's address is known only once it has been created, and it must replace the
        // value from init before the login window makes its client.
        qputenv("AVELORA_SUNUCU", sunucu.adres().toUtf8());

        GirisPenceresi* giris = giris_penceresini_ac();
        giris->findChildren<QLineEdit*>().at(0)->setText("  a@b.c ");
        giris->findChildren<QLineEdit*>().at(1)->setText("gizli");
        giris->giris_yap();
        QTRY_VERIFY(pencereler().ana);

        // The login's own requests; after them only the opening page's reads, which it makes
        // once the main window shows it.
        static const QStringList BUGUN_OKUMALARI{"/takvim", "/sureler", "/finans/beklenen", "/notlar", "/kisiler",
                                                 "/dosyalar", "/baglantilar", "/tevkil/ozet", "/gelismeler"};
        // Paths the opening page reads are dropped wherever they occur, since how many have
        // arrived by now depends on timing. If that page starts reading a new path, it must be
        // added to the list above or it will look like a login request.
        QStringList gelen;
        for (const KayitliIstek& i : sunucu.istekler())
            if (!BUGUN_OKUMALARI.contains(i.cozulmus_yol))
                gelen << i.cozulmus_yol;
        QCOMPARE(gelen, yollar);
        // The first request carries exactly these two fields; an additional one would make the
        // records differ.
        QCOMPARE(sunucu.istekler().front().json(), (Kayit{{"eposta", "a@b.c"}, {"parola", "gizli"}}));
        QCOMPARE(oturum().foto.has_value(), foto_var);
        QCOMPARE(int(oturum().alanlar.size()), alan_sayisi);
        QCOMPARE(oturum().liste("not_turu"), QStringList{"Genel"});
        // 130 from the preferences answer becomes 130 / 100 = 1.3, so the scale comes from the
        // server's reply here and not from a sample record.
        QCOMPARE(yazi_olcegi(), 1.3);
        QVERIFY(oturum().api->jeton_var());
    }

    void giris_hatasi_pencerede_gorunur()
    {
        SahteSunucu sunucu;
        // The server answers with a code, not a text. The window has to translate it, which is why
        // the label is compared with metin() for the same code.
        sunucu.yanit("POST", "/giris", 401, R"({"detail":{"kod":"giris_hatali"}})");
        qputenv("AVELORA_SUNUCU", sunucu.adres().toUtf8());
        GirisPenceresi* giris = giris_penceresini_ac();
        giris->findChildren<QLineEdit*>().at(0)->setText("a@b.c");
        giris->findChildren<QLineEdit*>().at(1)->setText("yanlis");
        giris->giris_yap();
        QLabel* durum = giris->findChild<QLabel*>("hata");
        // The answer arrives through the event loop, so the label is awaited rather than checked
        // at once.
        QTRY_VERIFY(durum->isVisible());
        QCOMPARE(durum->text(), metin("giris_hatali"));
        QVERIFY(!pencereler().ana);
        // One request in total: a refused login is neither repeated nor followed by the profile
        // and list requests.
        QCOMPARE(sunucu.istekler().size(), size_t(1));
    }

    // ---- Input filters ----

    void teker_korumasi_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("odakli");
        // Three kinds of box, each with and without focus, give six rows. Only the focused rows
        // expect the wheel to change the value.
        for (const char* t : {"combo", "spin", "tarih"}) {
            QTest::newRow(qPrintable(QString("%1 odaksız").arg(t))) << QString(t) << false;
            QTest::newRow(qPrintable(QString("%1 odaklı").arg(t))) << QString(t) << true;
        }
    }
    void teker_korumasi()
    {
        QFETCH(QString, tur);
        QFETCH(bool, odakli);
        teker_korumasi::kur();
        QWidget sayfa;
        // Takes the focus in the rows without it. If the box were the only focusable widget on the
        // page, it could receive the focus when the window becomes active.
        auto* baska = new QLineEdit(&sayfa);
        QWidget* kutu = nullptr;
        // Reads the value of whichever box the row builds as text, so one comparison serves all
        // three.
        std::function<QString()> deger;
        if (tur == "combo") {
            auto* c = new QComboBox(&sayfa);
            c->addItems({"bir", "iki", "üç"});
            // Starts in the middle of the three entries, so the wheel has somewhere to go. At the
            // last entry a downward turn could change nothing, and the focused row would fail for
            // the wrong reason.
            c->setCurrentIndex(1);
            kutu = c;
            deger = [c] { return c->currentText(); };
        } else if (tur == "spin") {
            auto* s = new QSpinBox(&sayfa);
            s->setValue(5);
            kutu = s;
            deger = [s] { return QString::number(s->value()); };
        } else {
            auto* d = new QDateEdit(QDate(2024, 5, 10), &sayfa);
            kutu = d;
            deger = [d] { return d->date().toString(Qt::ISODate); };
        }
        // The page has no layout, so both children start in its top left corner; this moves the
        // box away from the line edit.
        kutu->move(0, 40);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        // A turn of the wheel must not hand the box the focus (Qt would, before any filter runs).
        QCOMPARE(kutu->focusPolicy(), Qt::StrongFocus);
        sayfa.activateWindow();
        // A widget reports hasFocus only while its window is active, so activation has to finish
        // before the focus is set and awaited.
        QVERIFY(QTest::qWaitForWindowActive(&sayfa));
        (odakli ? kutu : static_cast<QWidget*>(baska))->setFocus();
        QTRY_COMPARE(kutu->hasFocus(), odakli);

        const QString once = deger();
        const QPointF yer(5, 5);
        // An angle of -120 is one notch downwards on an ordinary wheel, as Qt counts in eighths of
        // a degree and a notch is 15 degrees.
        QWheelEvent olay(yer, kutu->mapToGlobal(yer), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once and through the application's event filters, so the result
        // can be read straight after it.
        QApplication::sendEvent(kutu, &olay);
        // Without focus the event must come back ignored, which is what lets a surrounding scroll
        // area take it. A Qt event starts out accepted, so this does not happen by itself.
        QCOMPARE(olay.isAccepted(), odakli);
        QCOMPARE(deger() != once, odakli);
    }

    void menu_keskinlestirme()
    {
        menu_duzeltme::kur();
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_FadeMenu));
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_FadeTooltip));
        QMenu menu;
        // The attribute is requested before ensurePolished and has to be gone after it, so the
        // correction must act no later than when the menu is polished. A menu never needs to be
        // shown for this check.
        menu.setAttribute(Qt::WA_TranslucentBackground, true);
        menu.addAction("bir");
        menu.ensurePolished();
        QVERIFY(!menu.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
        // Other widgets keep what they asked for.
        QWidget baska;
        baska.setAttribute(Qt::WA_TranslucentBackground, true);
        baska.ensurePolished();
        QVERIFY(baska.testAttribute(Qt::WA_TranslucentBackground));
    }
};

AVELORA_TEST(TstPencereler)
} // namespace tst_pencereler

#include "tst_pencereler.moc"
