// The login window against a scripted server: the login request sequence and its token, the
// remembered account type and address, the exact errors, one login at a time, and the doors to
// registration and password reset.

#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hesap/giris_penceresi.h"
#include "hata_metinleri.h"
#include "hesap/kayit_penceresi.h"
#include "hesap/parola_sifirlama.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_giris {

namespace {
// Registers an answer for each request of a complete login. The photo and workspace answers are
// there even when the profile leads to no such request. A test that needs a failure or a delay
// calls this first and then replaces the one answer.
void senaryo(SahteSunucu& s, const QByteArray& profil)
{
    s.yanit("POST", "/giris", 200, R"({"jeton":"j1"})");
    s.yanit("GET", "/ben", 200, profil);
    s.yanit("GET", "/referans", 200, R"({"iller":{"34":"İstanbul","06":"Ankara"}})");
    s.yanit("GET", "/listeler", 200, R"({"listeler":{"not_turu":["Genel"]}})");
    s.yanit("GET", "/tercihler", 200, R"({"gorunum":{"yazi_boyutu":115}})");
    // The login hands the photo on as raw bytes and the test only compares them, so it need not be
    // a complete image.
    s.yanit("GET", "/ben/foto", 200, "\x89PNG", "image/png");
    s.yanit("GET", "/calisma-alanlari", 200, R"({"alanlar":[{"id":"a1","ad":"Bir","bolumler":["evrak"],"dosya_sayisi":0}]})");
}

// The status line keeps its kind in the object name, "hata" for an error or "bilgi" for
// information, apart from its text.
QString durum_turu(const GirisPenceresi& g) { return g.durum->objectName(); }

// Reads the name a screen reader would get. Qt owns the returned interface, so it must not be
// deleted here.
QString erisilebilir_ad(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// Keys go where the keyboard focus is, as for a user.
void tus(Qt::Key tus_, Qt::KeyboardModifiers degistirici = Qt::NoModifier)
{
    // There is a focus widget only while a window is active, so goster() has to run first. A
    // failed check returns from this helper alone; the test itself goes on to its next line.
    QWidget* odak = QApplication::focusWidget();
    QVERIFY2(odak, "no widget has the focus");
    QTest::keyClick(odak, tus_, degistirici);
}

void yaz(const QString& metin)
{
    // The focus is looked up once, and the whole text goes to that one widget.
    QWidget* odak = QApplication::focusWidget();
    QVERIFY2(odak, "no widget has the focus");
    QTest::keyClicks(odak, metin);
}

// Tab until `hedef` has the focus; false when a whole round does not reach it.
bool sekmeyle_git(QWidget* hedef)
{
    // The focus is read again at each step, as each Tab moves it. The limit of 40 ends the search
    // when the focus is trapped or the target is disabled. Like tus(), this needs an active
    // window, as the key is sent to the focus widget without a null check.
    for (int i = 0; i < 40 && QApplication::focusWidget() != hedef; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == hedef;
}

void goster(QWidget& w)
{
    w.show();
    // Showing a window is not enough for keyboard tests: focus is given inside the active window,
    // and activation may take a few turns of the event loop.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}
} // namespace

// The hooks are made anew for each test, and the tests count on settings that start empty: a type
// or address remembered in one must not open the form step in another. Tests that log in run their
// own scripted server; those that only look at the window use an address to which they send
// nothing.
class TstGiris : public QObject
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
    void cleanup() { kancalar_.reset(); }

    void giris_istek_sirasi_data()
    {
        QTest::addColumn<QByteArray>("profil");
        QTest::addColumn<QStringList>("yollar");
        QTest::addColumn<QByteArray>("foto");
        QTest::addColumn<int>("alan_sayisi");
        // The requests common to both profiles, in the order they must be sent. "/giris" has to be
        // first, because the others carry the token it returns.
        const QStringList ortak{"/giris", "/ben", "/referans", "/listeler", "/tercihler"};
        QTest::newRow("fotoğrafsız avukat") << QByteArray(R"({"tur":"avukat","ad":"Ayşe","foto_var":false})")
                                            << ortak << QByteArray() << 0;
        // The photo and the employee's workspaces come after the common five, in this order.
        QTest::newRow("fotoğraflı, bürolu çalışan")
            << QByteArray(R"({"tur":"calisan","ad":"Ali","foto_var":true})")
            << (ortak + QStringList{"/ben/foto", "/calisma-alanlari"}) << QByteArray("\x89PNG") << 1;
    }
    void giris_istek_sirasi()
    {
        QFETCH(QByteArray, profil);
        QFETCH(QStringList, yollar);
        QFETCH(QByteArray, foto);
        QFETCH(int, alan_sayisi);
        SahteSunucu sunucu;
        senaryo(sunucu, profil);
        auto api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        GirisPenceresi g(api);
        QSignalSpy girildi(&g, &GirisPenceresi::girildi);
        g.eposta->setText(QStringLiteral("  ayse@buro.com "));
        g.parola->setText(QStringLiteral(" gizli parola "));
        // Return in the password field starts the login without the button.
        QTest::keyClick(g.parola, Qt::Key_Return);
        // Checked before the event loop runs again, so no answer can have been handled yet: the
        // button must change in the same call that starts the login.
        QCOMPARE(g.giris_dugmesi->text(), QStringLiteral("Giriliyor…"));
        QVERIFY(!g.giris_dugmesi->isEnabled());
        QTRY_COMPARE(girildi.size(), 1);

        const auto istekler = sunucu.istekler();
        QStringList gelen;
        for (const KayitliIstek& i : istekler)
            gelen << i.cozulmus_yol;
        // Compares order and number together, so a repeated or needless request fails as well.
        QCOMPARE(gelen, yollar);
        // The address trimmed, the password as typed.
        QCOMPARE(istekler.front().json(), (Kayit{{"eposta", "ayse@buro.com"}, {"parola", " gizli parola "}}));
        // No token exists yet for the first request; each later one must carry the token from its
        // answer.
        QVERIFY(!istekler.front().baslik_var(QStringLiteral("Authorization")));
        for (size_t i = 1; i < istekler.size(); ++i)
            QCOMPARE(istekler.at(i).baslik(QStringLiteral("Authorization")), QStringLiteral("Bearer j1"));
        QVERIFY(api->jeton_var());

        const Kayit sonuc = girildi.at(0).at(0).value<Kayit>();
        // All six keys are present in both rows. What the login did not fetch is still there as an
        // empty value: null for the photo and an empty list for the workspaces.
        QCOMPARE(kayit::anahtarlar(sonuc), (QStringList{"profil", "referans", "listeler", "tercihler", "foto", "alanlar"}));
        QCOMPARE(kayit::anahtarlar(kayit::alt(sonuc, "referans")), (QStringList{"iller"}));
        // The server wraps the lists in a "listeler" object of its own, and the result holds the
        // inside of it: "not_turu" sits directly under the key.
        QCOMPARE(kayit::metinler(kayit::alt(sonuc, "listeler"), "not_turu"), QStringList{"Genel"});
        if (foto.isEmpty()) {
            QVERIFY(sonuc.at("foto").is_null());
        } else {
            // The photo travels as a JSON binary value, so bytes that are not valid text, such as
            // 0x89, arrive unchanged.
            const auto& b = sonuc.at("foto").get_binary();
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())), foto);
        }
        QCOMPARE(int(kayit::liste(sonuc, "alanlar").size()), alan_sayisi);
        // The button stays disabled until the hand-over closes the window.
        QVERIFY(!g.giris_dugmesi->isEnabled());
    }

    void hatirlanan_ayarlar_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("eposta");
        QTest::addColumn<bool>("form");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("hiçbir şey") << "" << "" << false << "";
        QTest::newRow("avukat") << "avukat" << "" << true << "Avukat girişi";
        QTest::newRow("çalışan ve adres") << "calisan" << "ali@buro.com" << true << "Büro çalışanı girişi";
        // An unknown type is ignored and the cards are shown, but the remembered address still
        // fills its field: the two settings are read independently.
        QTest::newRow("bilinmeyen tür") << "stajyer" << "x@y.z" << false << "";
    }
    void hatirlanan_ayarlar()
    {
        QFETCH(QString, tur);
        QFETCH(QString, eposta);
        QFETCH(bool, form);
        QFETCH(QString, baslik);
        {
            // Written and let go of in a block of its own before the window is built, because the
            // window picks up both settings while it is being made.
            auto a = kancalar::ayarlar();
            if (!tur.isEmpty())
                a->setValue("giris/tur", tur);
            if (!eposta.isEmpty())
                a->setValue("giris/eposta", eposta);
        }
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")));
        QCOMPARE(g.form_gorunur(), form);
        QCOMPARE(g.eposta->text(), eposta);
        // A remembered address also means a ticked box, so a user who changes nothing stays
        // remembered at the next login.
        QCOMPARE(g.hatirla->isChecked(), !eposta.isEmpty());
        if (form) {
            QCOMPARE(g.form_basligi->text(), baslik);
            // "Hesap türünü değiştir" shows the cards with the remembered one chosen.
            g.tur_degistir->click();
            QVERIFY(!g.form_gorunur());
            QVERIFY(g.kart(tur)->secili());
            // Only the chosen card has an enabled login button; the others must be chosen first.
            for (const HesapTuru& t : TURLER())
                QCOMPARE(g.kart(t.anahtar)->giris->isEnabled(), t.anahtar == tur);
        } else {
            // Holds for the unknown type too: it must not leave a card chosen.
            for (const HesapTuru& t : TURLER())
                QVERIFY(!g.kart(t.anahtar)->secili());
        }
    }

    void kart_secimi_ve_tur_kaydi()
    {
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")));
        TurKarti* calisan = g.kart(QStringLiteral("calisan"));
        TurKarti* avukat = g.kart(QStringLiteral("avukat"));
        // A point near the card's corner, so that the card itself takes the click and not one of
        // the buttons on it.
        QTest::mouseClick(calisan, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(calisan->secili());
        QVERIFY(!avukat->secili());
        QVERIFY(calisan->giris->isEnabled());
        QVERIFY(!avukat->giris->isEnabled());
        calisan->giris->click();
        QVERIFY(g.form_gorunur());
        QCOMPARE(g.form_basligi->text(), QStringLiteral("Büro çalışanı girişi"));
        // The type is stored as soon as the card's button opens the form, with no login needed. A
        // successful login later replaces it with the profile's own type.
        QCOMPARE(kancalar::ayarlar()->value("giris/tur").toString(), QStringLiteral("calisan"));
    }

    // A screen-reader or keyboard user chooses a card as a click does: Space, Enter or the
    // accessible press action; the card is read as a radio button named by its title.
    void kart_klavyeyle_ve_erisimle_secilir_data()
    {
        // Three ways to the same choice. The last one goes through the accessibility interface and
        // sends no key at all.
        QTest::addColumn<QString>("yol");
        QTest::newRow("boşluk") << "bosluk";
        QTest::newRow("enter") << "enter";
        QTest::newRow("erişilebilir basma eylemi") << "bas";
    }
    void kart_klavyeyle_ve_erisimle_secilir()
    {
        QFETCH(QString, yol);
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")));
        goster(g);
        // Runs through all cards before choosing one, so "not checked" describes the fresh window.
        // The name and description must be the card's title and explanation.
        for (const HesapTuru& t : TURLER()) {
            TurKarti* k = g.kart(t.anahtar);
            QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(k);
            QCOMPARE(ai->role(), QAccessible::RadioButton);
            QCOMPARE(ai->text(QAccessible::Name), t.baslik);
            QCOMPARE(ai->text(QAccessible::Description), t.aciklama);
            QVERIFY(ai->state().focusable);
            QVERIFY(ai->state().checkable);
            QVERIFY(!ai->state().checked);
            QVERIFY(ai->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
        // The cards are chosen one after another in the same window, so from the second card on
        // each step also proves that the earlier choice is undone.
        for (const HesapTuru& t : TURLER()) {
            TurKarti* k = g.kart(t.anahtar);
            QVERIFY2(sekmeyle_git(k), qPrintable(t.anahtar));
            if (yol == "bosluk")
                tus(Qt::Key_Space);
            else if (yol == "enter")
                tus(Qt::Key_Return);
            else
                QAccessible::queryAccessibleInterface(k)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            for (const HesapTuru& d : TURLER()) {
                TurKarti* diger = g.kart(d.anahtar);
                // Four things must agree on each card: the choice itself, its two buttons and the
                // checked state a screen reader reads. Testing the other cards against false
                // catches one that stays chosen.
                QCOMPARE(diger->secili(), diger == k);
                QCOMPARE(diger->giris->isEnabled(), diger == k);
                QCOMPARE(diger->yeni_hesap->isEnabled(), diger == k);
                QCOMPARE(QAccessible::queryAccessibleInterface(diger)->state().checked, diger == k);
            }
        }
    }

    // From the first window to the main window with the keyboard alone.
    void yalniz_klavyeyle_giris()
    {
        SahteSunucu sunucu;
        senaryo(sunucu, R"({"tur":"calisan","ad":"Ali","foto_var":false})");
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        QSignalSpy girildi(&g, &GirisPenceresi::girildi);
        goster(g);
        TurKarti* calisan = g.kart(QStringLiteral("calisan"));
        QVERIFY(sekmeyle_git(calisan));
        tus(Qt::Key_Space);
        // Choosing the card enables its buttons, which is why the next stop is its login button;
        // Tab passes over a disabled one.
        tus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), calisan->giris);
        tus(Qt::Key_Space);
        QVERIFY(g.form_gorunur());
        QCOMPARE(g.form_basligi->text(), QStringLiteral("Büro çalışanı girişi"));
        // Opening the form puts the focus in the address field, so typing can start at once.
        // Without that, the text below would go to some other widget.
        QCOMPARE(QApplication::focusWidget(), g.eposta);
        yaz(QStringLiteral("ali@buro.com"));
        tus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.parola);
        yaz(QStringLiteral("gizli parola"));
        tus(Qt::Key_Return);
        QTRY_COMPARE(girildi.size(), 1);
        QCOMPARE(sunucu.istekler().front().cozulmus_yol, QStringLiteral("/giris"));
        const Kayit govde = sunucu.istekler().front().json();
        QCOMPARE(kayit::metin(govde, "eposta"), QStringLiteral("ali@buro.com"));
        QCOMPARE(kayit::metin(govde, "parola"), QStringLiteral("gizli parola"));
    }

    // Both steps of the window pass the sweep, the fields are read by their titles, and Tab
    // runs through the form in reading order.
    void erisilebilirlik_taramasi()
    {
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")));
        goster(g);
        QVERIFY(!g.form_gorunur());
        ERISIM_EKSIKSIZ(&g);
        // Choosing a card enables its buttons and adds stops to the tab order, so the first step
        // is swept again in this state.
        QTest::mouseClick(g.kart(QStringLiteral("avukat")), Qt::LeftButton, {}, QPoint(20, 20));
        ERISIM_EKSIKSIZ(&g);
        SEKME_SIRASI_GORSEL(&g);
        // Goes straight to the second step without a card's button, since only the form is checked
        // here.
        g.form_sayfasini_goster();
        ERISIM_EKSIKSIZ(&g);
        SEKME_SIRASI_GORSEL(&g);
        QCOMPARE(erisilebilir_ad(g.eposta), QStringLiteral("E-posta"));
        QCOMPARE(erisilebilir_ad(g.parola), QStringLiteral("Parola"));
        QCOMPARE(erisilebilir_ad(g.tur_degistir), QStringLiteral("Hesap türünü değiştir"));
        // The exact list with nothing extra: a new field in the form has to be added here at its
        // place in reading order.
        QCOMPARE(erisim::sekme_sirasi(&g),
                 (QList<QWidget*>{g.tur_degistir, g.eposta, g.parola, g.hatirla, g.unuttum, g.giris_dugmesi, g.hesap_ac}));
    }

    // After a login: the profile's own type is kept, the address only while the box is ticked.
    void giristen_sonra_hatirlananlar_data()
    {
        QTest::addColumn<bool>("hatirla");
        QTest::newRow("işaretli") << true;
        QTest::newRow("işaretsiz") << false;
    }
    void giristen_sonra_hatirlananlar()
    {
        QFETCH(bool, hatirla);
        SahteSunucu sunucu;
        senaryo(sunucu, R"({"tur":"avukat","foto_var":false})");
        // An older address is already stored. With the box unticked it must be removed, not just
        // left as it was.
        kancalar::ayarlar()->setValue("giris/eposta", "eski@buro.com");
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        g.kart(QStringLiteral("calisan"))->giris->click(); // a lawyer through the employee card
        g.hatirla->setChecked(hatirla);
        g.eposta->setText(QStringLiteral(" yeni@buro.com "));
        g.parola->setText(QStringLiteral("parola123"));
        QSignalSpy girildi(&g, &GirisPenceresi::girildi);
        g.giris_dugmesi->click();
        QTRY_COMPARE(girildi.size(), 1);
        auto a = kancalar::ayarlar();
        QCOMPARE(a->value("giris/tur").toString(), QStringLiteral("avukat"));
        // Unticked, the key itself must be gone; an empty value under it would fail here.
        QCOMPARE(a->contains("giris/eposta"), hatirla);
        if (hatirla)
            QCOMPARE(a->value("giris/eposta").toString(), QStringLiteral("yeni@buro.com"));
        // Neither the password nor the token is ever stored.
        for (const QString& k : a->allKeys()) {
            QVERIFY(!a->value(k).toString().contains(QStringLiteral("parola123")));
            QVERIFY(!a->value(k).toString().contains(QStringLiteral("j1")));
        }
    }

    void eksik_bilgi_istek_gondermez_data()
    {
        QTest::addColumn<QString>("eposta");
        QTest::addColumn<QString>("parola");
        QTest::newRow("parola boş") << "a@b.c" << "";
        // The address is trimmed before the check, so blanks alone count as missing.
        QTest::newRow("adres yalnız boşluk") << "   " << "gizli";
    }
    void eksik_bilgi_istek_gondermez()
    {
        QFETCH(QString, eposta);
        QFETCH(QString, parola);
        // The server has no answers registered. It is there to show, through its empty request
        // list, that nothing was sent.
        SahteSunucu sunucu;
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        g.form_sayfasini_goster();
        g.eposta->setText(eposta);
        g.parola->setText(parola);
        QTest::keyClick(g.parola, Qt::Key_Return);
        // The window is never shown in this test, so isVisible() would be false whatever the label
        // does. isVisibleTo() asks whether it would appear if the window did.
        QVERIFY(g.durum->isVisibleTo(&g));
        QCOMPARE(g.durum->text(), QStringLiteral("E-posta ve parolayı yaz."));
        QCOMPARE(durum_turu(g), QStringLiteral("hata"));
        // Something that must not happen gives no signal to wait for, so a wrongly sent request
        // gets a short time to arrive before the list is checked.
        QTest::qWait(50);
        QVERIFY(sunucu.istekler().empty());
        // The refusal must not leave the button in the disabled state of a running login.
        QVERIFY(g.giris_dugmesi->isEnabled());
    }

    // A second Return while the login runs must not start a second giris: with one live login per
    // account it would invalidate the token the first one keeps.
    void ikinci_enter_ikinci_giris_baslatmaz()
    {
        SahteSunucu sunucu;
        senaryo(sunucu, R"({"tur":"avukat","foto_var":false})");
        SahteYanit bekleyen = SahteYanit::json(200, R"({"jeton":"j1"})");
        // Holds the answer back on the server until birak() is called with the same name, which
        // keeps the first login running for as long as the test needs.
        bekleyen.kapi = QStringLiteral("giris");
        sunucu.yanit("POST", "/giris", bekleyen);
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        QSignalSpy girildi(&g, &GirisPenceresi::girildi);
        g.eposta->setText(QStringLiteral("a@b.c"));
        g.parola->setText(QStringLiteral("gizli"));
        QTest::keyClick(g.parola, Qt::Key_Return);
        // Waits until the first request is held at the server. Without this, the attempts below
        // might come before the login is really under way.
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("giris"), 1));
        QTest::keyClick(g.parola, Qt::Key_Return);
        // Called directly as well, because a disabled button does not stop such a call: the guard
        // has to be in giris_yap() itself.
        g.giris_yap();
        sunucu.birak(QStringLiteral("giris"));
        QTRY_COMPARE(girildi.size(), 1);
        // Time for a wrongly started second login to show up before the requests and signals are
        // counted.
        QTest::qWait(100);
        int giris_sayisi = 0;
        for (const KayitliIstek& i : sunucu.istekler())
            giris_sayisi += i.cozulmus_yol == QLatin1String("/giris");
        QCOMPARE(giris_sayisi, 1);
        QCOMPARE(girildi.size(), 1);
    }

    void sunucu_hatalari_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::newRow("hatalı giriş") << "/giris" << 401 << "giris_hatali";
        QTest::newRow("kilitli") << "/giris" << 429 << "giris_kilitli";
        // Here the login request succeeds and a later one fails. The attempt as a whole must count
        // as failed, with no girildi signal.
        QTest::newRow("profil alınamadı") << "/ben" << 500 << "sunucu_hatasi";
    }
    void sunucu_hatalari()
    {
        QFETCH(QString, yol);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        SahteSunucu sunucu;
        senaryo(sunucu, R"({"tur":"avukat","foto_var":false})");
        // Replaces one answer of the complete script. Only "/giris" is a POST, so the method
        // follows from the path.
        sunucu.yanit(yol == "/giris" ? "POST" : "GET", yol, durum,
                     QStringLiteral(R"({"detail":{"kod":"%1"}})").arg(kod).toUtf8());
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        QSignalSpy girildi(&g, &GirisPenceresi::girildi);
        g.eposta->setText(QStringLiteral("a@b.c"));
        g.parola->setText(QStringLiteral("gizli"));
        g.giris_yap();
        // giris_yap() disables the button at once, so an enabled button marks the end of the
        // attempt.
        QTRY_VERIFY(g.giris_dugmesi->isEnabled());
        QCOMPARE(g.giris_dugmesi->text(), QStringLiteral("Giriş yap"));
        // The expected text is looked up by the error code, so this checks that the right code is
        // shown and stays valid when the wording changes.
        QCOMPARE(g.durum->text(), metin(kod));
        QCOMPARE(durum_turu(g), QStringLiteral("hata"));
        QCOMPARE(girildi.size(), 0);
        // The window stays usable: the next attempt logs in again from the start.
        const size_t once = sunucu.istekler().size();
        g.giris_yap();
        QTRY_VERIFY(g.giris_dugmesi->isEnabled());
        QCOMPARE(sunucu.istekler().at(once).cozulmus_yol, QStringLiteral("/giris"));
    }

    void kayit_referans_hatasi_durumda_gorunur()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/referans", 503, R"({"detail":{"kod":"sunucu_hatasi"}})");
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        g.form_sayfasini_goster();
        g.hesap_ac->click();
        // The button is disabled while the reference data loads, so a second click cannot ask for
        // another window. It has to come back after a failure, or the user could not try again.
        QVERIFY(!g.hesap_ac->isEnabled());
        QTRY_VERIFY(g.hesap_ac->isEnabled());
        QCOMPARE(g.durum->text(), metin(QStringLiteral("sunucu_hatasi")));
        QVERIFY(!g.findChild<KayitPenceresi*>());
    }

    void kayit_penceresi_turle_acilir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("baslik");
        // Without a chosen type the registration falls back to a lawyer's account.
        QTest::newRow("tür yok: avukat") << "" << "Avukat hesabı aç";
        QTest::newRow("çalışan") << "calisan" << "Büro çalışanı hesabı aç";
    }
    void kayit_penceresi_turle_acilir()
    {
        QFETCH(QString, tur);
        QFETCH(QString, baslik);
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/referans", 200, R"({"iller":{"34":"İstanbul"},"barolar":{"istanbul":"İstanbul Barosu"}})");
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        // The two doors to registration: the button on the form step, and the one on a card, which
        // is enabled only once that card is chosen.
        if (tur.isEmpty()) {
            g.form_sayfasini_goster();
            g.hesap_ac->click();
        } else {
            QTest::mouseClick(g.kart(tur), Qt::LeftButton, {}, QPoint(20, 20));
            g.kart(tur)->yeni_hesap->click();
            // The card's door also moves the window to the form step, so the login form is what
            // remains when the registration closes.
            QVERIFY(g.form_gorunur());
        }
        // The window is made only after the reference data has arrived, so it has to be waited
        // for.
        QTRY_VERIFY(g.findChild<KayitPenceresi*>());
        KayitPenceresi* k = g.findChild<KayitPenceresi*>();
        QCOMPARE(k->windowTitle(), baslik);
        QCOMPARE(k->avukat_mi(), tur != "calisan");
        QVERIFY(k->isModal());
        k->close();
    }

    void parola_sifirlama_sonrasi_bilgi()
    {
        SahteSunucu sunucu;
        GirisPenceresi g(std::make_shared<ApiIstemcisi>(sunucu.adres()));
        g.form_sayfasini_goster();
        g.eposta->setText(QStringLiteral("  ayse@buro.com "));
        g.parola->setText(QStringLiteral("eski"));
        g.unuttum->click();
        // Found directly after the click with no waiting: this window needs no data from the
        // server, and opening it does not block the caller.
        auto* p = g.findChild<ParolaSifirlamaPenceresi*>();
        QVERIFY(p);
        // The address is handed over trimmed, although the login field still holds the blanks.
        QCOMPARE(p->eposta->text(), QStringLiteral("ayse@buro.com"));
        // Stands in for a completed reset, so no server answers are needed. The login window
        // reacts to the dialog being accepted.
        p->accept();
        // The old password no longer works after a reset, so it must not stay in the field for the
        // next attempt.
        QVERIFY(g.parola->text().isEmpty());
        QCOMPARE(g.durum->text(), QStringLiteral("Parolan değiştirildi. Yeni parolanla giriş yap."));
        QCOMPARE(durum_turu(g), QStringLiteral("bilgi"));
    }
};

AVELORA_TEST(TstGiris)
} // namespace tst_giris

#include "tst_giris.moc"
