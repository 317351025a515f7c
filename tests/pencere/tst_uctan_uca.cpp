// End to end against the local development server: sign up through the registration dialog (the
// code read from the server's outbox), log in, reach the main window, visit every module, log
// out and in again; then an office employee whose owner shares one section.

#include "test_kaydi.h"
#include "pencere/ana_pencere.h"
#include "hesap/giris_penceresi.h"
#include "hesap/kayit_penceresi.h"
#include "moduller.h"
#include "oturum.h"
#include "pencere/pencereler.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "test_ortami.h"
#include "pencere/ust_cubuk.h"
#include "pencere/yan_menu.h"
#include "yerel_sunucu.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_uctan_uca {

namespace {
// One password for registering, for logging in again through the window and for the owner's
// separate client, so the three cannot drift apart.
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

// The full menu a lawyer should see, in table order, with the settings entry last because it is
// kept outside MODULLER(). modulleri_gez compares it with the side menu entry by entry.
QStringList tum_moduller()
{
    QStringList l;
    for (const Modul& m : MODULLER())
        l << m.anahtar;
    return l << AYARLAR().anahtar;
}
} // namespace

// The tests share one running server and depend on their order: the employee test logs in as the
// lawyer whose account the first test registered, so it cannot run alone. Windows, session and
// hooks are renewed around each test, while accounts stay in the server until the class ends.
class TstUctanUca : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    // A new set per test, so that boxes and settings recorded in one test are not found by the
    // next.
    std::unique_ptr<SahteKancalar> kancalar_;
    int son_pencere_kapandi_ = 0;
    QString avukat_eposta_ = QStringLiteral("ayse.isik@buro.com");

    // Opens the registration dialog from a card of the login window and fills it completely.
    KayitPenceresi* kayit_formunu_doldur(GirisPenceresi* g, const QString& tur, const QString& eposta)
    {
        // Clicks near the card's corner, as a user choosing the account type would, and then
        // presses the card's own button for a new account. The helper stops before saving, so the
        // caller can still examine the form. It returns null when a wait runs out, and callers
        // have to check that.
        QTest::mouseClick(g->kart(tur), Qt::LeftButton, {}, QPoint(20, 20));
        g->kart(tur)->yeni_hesap->click();
        // Waits up to ten seconds with a plain condition, because the QVERIFY macros return
        // without a value and cannot be used in a function that returns a pointer.
        if (!QTest::qWaitFor([g] { return g->findChild<KayitPenceresi*>() != nullptr; }, 10000))
            return nullptr;
        auto* k = g->findChild<KayitPenceresi*>();
        k->ad->setText(tur == "avukat" ? QStringLiteral("Ayşe") : QStringLiteral("Ali"));
        k->soyad->setText(tur == "avukat" ? QStringLiteral("Işık") : QStringLiteral("Kaya"));
        // The form asks for different things by type: a lawyer gives a bar and a registry number,
        // an employee a province.
        if (k->avukat_mi()) {
            kutuyu_sec(k->baro, QStringLiteral("istanbul"));
            k->sicil->setText(QStringLiteral("48213"));
        } else {
            kutuyu_sec(k->il, QStringLiteral("34"));
        }
        k->eposta->setText(eposta);
        // The order matters from here: the e-mail must be filled in before a code can be
        // requested, the code field appears only after the request has gone through, and only then
        // does the server have a code for this address to read.
        k->kod_gonder();
        if (!QTest::qWaitFor([k] { return !k->kod_alani->isHidden(); }, 10000))
            return nullptr;
        // Looked up by e-mail, so each test gets the code sent to its own account.
        k->kod->setText(sunucu_.son_kod(eposta));
        k->parola->setText(PAROLA);
        k->parola_tekrar->setText(PAROLA);
        k->onay->setChecked(true);
        return k;
    }

    // The hand-over counts as finished only when the main window is there and the login slot is
    // empty. Waiting for the main window alone could return while the old login window is still
    // waiting to be deleted.
    static AnaPencere* ana_bekle()
    {
        // Null when the hand-over did not finish in time.
        const bool geldi = QTest::qWaitFor([] { return pencereler().ana && !pencereler().giris; }, 15000);
        return geldi ? pencereler().ana : nullptr;
    }

    // Walks the menu by clicking, so button, signal and page change are tested together. A failing
    // check leaves only this helper and not the calling test, which goes on although it is already
    // marked as failed.
    void modulleri_gez(AnaPencere* ana, const QStringList& beklenen_menu)
    {
        QCOMPARE(ana->yan_menu()->gorunenler(), beklenen_menu);
        for (const QString& k : beklenen_menu) {
            ana->yan_menu()->dugme(k)->click();
            // The page change is expected within the click itself, so there is no waiting for it;
            // only the page's data may come later.
            QCOMPARE(ana->gecerli(), k);
            QVERIFY(ana->sayfa(k)->isVisible());
            QTest::qWait(30); // pages that load from the server get their answers meanwhile
        }
    }

    void cikis_yap(AnaPencere* ana)
    {
        // Becomes null when the main window is destroyed, which happens after the action has
        // returned.
        QPointer<AnaPencere> eski = ana;
        // Finds the logout entry by its key and not by its caption, so a change of wording does
        // not break the test.
        for (QAction* e : ana->ust_cubuk()->profil->menu()->actions())
            if (e->data().toString() == QLatin1String("cikis"))
                e->trigger();
        // Checked without waiting: the new login window has to be open as soon as the logout
        // action returns, before the old main window goes.
        QVERIFY(pencereler().giris);
        QVERIFY(pencereler().giris->isVisible());
        QTRY_VERIFY(eski.isNull());
        QVERIFY(!pencereler().ana);
        QVERIFY(!oturum().api);
        QVERIFY(oturum().profil.empty());
        // Together with the check above, this shows that the two windows overlapped and the
        // application was not left without a window.
        QCOMPARE(son_pencere_kapandi_, 0);
    }

    // Needs an open login window, as cikis_yap leaves one. The form page is brought up first so
    // that it works whether the window opened on the cards or on the form. Pressing Return in the
    // password field submits, and the result is null if the main window does not arrive in time.
    AnaPencere* yeniden_gir(const QString& eposta)
    {
        GirisPenceresi* g = pencereler().giris;
        g->form_sayfasini_goster();
        g->eposta->setText(eposta);
        g->parola->setText(PAROLA);
        QTest::keyClick(g->parola, Qt::Key_Return);
        return ana_bekle();
    }

private slots:
    void initTestCase()
    {
        // Skipping in initTestCase skips every test of the class, so a machine without the server
        // program reports a skip and not a failure.
        if (YerelSunucu::program().isEmpty())
            QSKIP("the local development server is not built");
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        // The server must be running before its address can be put into the environment on the
        // next line, and modu_ac in the tests reads that address.
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        qputenv("AVELORA_SUNUCU", sunucu_.adres().toUtf8());
        // Nothing sets this counter back between the tests, so a moment without windows in one
        // test or its cleanup also shows in the checks of the next.
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { ++son_pencere_kapandi_; });
    }

    void init() { kancalar_ = std::make_unique<SahteKancalar>(); }

    void cleanup()
    {
        // Windows go first, while session and hooks are still in place; the hooks go last, so
        // whatever closing windows still call reaches the fakes.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
    }

    void cleanupTestCase() { sunucu_.durdur(); }

    // Covers a lawyer's whole path: register, arrive logged in, visit every page, log out, then
    // log in again with the stored account. The account stays in the server for
    // calisan_paylasilan_bolumle_calisir.
    void avukat_kaydolur_gezer_ve_cikar()
    {
        modu_ac();
        GirisPenceresi* g = pencereler().giris;
        QVERIFY(g);
        KayitPenceresi* k = kayit_formunu_doldur(g, QStringLiteral("avukat"), avukat_eposta_);
        QVERIFY(k);
        // A code of another length would mean the server's outbox was misread, so this is checked
        // before saving.
        QCOMPARE(k->kod->text().size(), 6);
        k->kaydet->click();

        // The new account logs in at once and lands in the main window.
        AnaPencere* ana = ana_bekle();
        QVERIFY(ana);
        QVERIFY(kancalar_->kutular_turu(QStringLiteral("bilgi")).isEmpty()); // no employee id for a lawyer
        QCOMPARE(kayit::metin(oturum().profil, "tur"), QStringLiteral("avukat"));
        QCOMPARE(kayit::metin(oturum().profil, "eposta"), avukat_eposta_);
        QVERIFY(oturum().api && oturum().api->jeton_var());
        // Accepts the provinces either as a list or as a keyed record, and requires only that one
        // of the two forms has content.
        QVERIFY(!kayit::liste(oturum().referans, "iller").empty() || !kayit::alt(oturum().referans, "iller").empty());
        QCOMPARE(ana->gecerli(), QStringLiteral("bugun"));
        // A lawyer has no selector at all, whereas an employee without a workspace has one that
        // says so.
        QVERIFY(!ana->ust_cubuk()->alan_secici);
        QCOMPARE(ana->ust_cubuk()->profil->ad->text(), QStringLiteral("Av. Ayşe Işık"));
        // The account type was stored during registration and login; the next login window uses it
        // to open on the form instead of the cards.
        QCOMPARE(kancalar::ayarlar()->value("giris/tur").toString(), QStringLiteral("avukat"));

        modulleri_gez(ana, tum_moduller());
        cikis_yap(ana);

        // The fresh login window opens on the form (the type is remembered) and logs in again.
        QVERIFY(pencereler().giris->form_gorunur());
        ana = yeniden_gir(avukat_eposta_);
        QVERIFY(ana);
        QCOMPARE(kayit::metin(oturum().profil, "eposta"), avukat_eposta_);
        cikis_yap(ana);
        QCOMPARE(son_pencere_kapandi_, 0);
    }

    // Follows an employee from an empty start to a shared office: register, read the employee id,
    // get connected and receive one section, see the menu grow, then log in again. The owner's
    // side is played through a second client without any window.
    void calisan_paylasilan_bolumle_calisir()
    {
        const QString eposta = QStringLiteral("ali.kaya@buro.com");
        modu_ac();
        GirisPenceresi* g = pencereler().giris;
        // Pressed first because kayit_formunu_doldur starts from a card, and the window may have
        // opened on the form.
        g->tur_degistir->click();
        KayitPenceresi* k = kayit_formunu_doldur(g, QStringLiteral("calisan"), eposta);
        QVERIFY(k);
        k->kaydet->click();
        AnaPencere* ana = ana_bekle();
        QVERIFY(ana);

        // The employee id was shown once, in its box.
        const auto kutular = kancalar_->kutular_turu(QStringLiteral("bilgi"));
        QCOMPARE(kutular.size(), 1);
        QCOMPARE(kutular.at(0).baslik, QStringLiteral("Hesabın açıldı"));
        // Takes the digits after the caption. Without a match captured(1) is empty, which the next
        // check catches before the value is used in a search.
        const QString calisan_id = QRegularExpression(QStringLiteral("Çalışan kimliğin: (\\d+)")).match(kutular.at(0).metin).captured(1);
        QVERIFY(!calisan_id.isEmpty());
        QCOMPARE(kayit::metin(oturum().profil, "calisan_id"), calisan_id);

        // No workspace yet: the bare menu, no "+ Yeni", " Büro yok".
        const QStringList bos_menu{"bugun", "baglantilar", "destek", "ayarlar"};
        // Only these four entries are open without a workspace; everything that belongs to an
        // office stays hidden until a section is shared.
        QCOMPARE(ana->yan_menu()->gorunenler(), bos_menu);
        QVERIFY(ana->ust_cubuk()->yeni_dugmesi->isHidden());
        QCOMPARE(ana->ust_cubuk()->alan_secici->text(), QStringLiteral(" Büro yok"));

        // The owner connects and shares the calendar section.
        auto sahip = std::make_shared<ApiIstemcisi>(sunucu_.adres());
        // A client of its own keeps the owner's token apart from the employee's session in this
        // process. The account is the one registered by avukat_kaydolur_gezer_ve_cikar.
        sahip->giris(avukat_eposta_, PAROLA);
        // Searches by employee id alone, with the other two criteria left out. The account id in
        // the answer is what the connection and sharing calls below need; the employee id is not
        // used for them.
        const Kayit bul = sahip->baglanti_bul(std::nullopt, std::nullopt, calisan_id);
        QVERIFY(kayit::mantik(bul, "bulundu"));
        const QString calisan_hesabi = kayit::metin(kayit::alt(bul, "kisi"), "id");
        sahip->baglanti_istegi(calisan_hesabi);
        // Read through the employee's client, since a request is incoming only from that side.
        // Exactly one is expected, so taking the first entry afterwards is unambiguous.
        const Kayit gelen = kayit::liste(oturum().api->baglantilar(), "gelen");
        QCOMPARE(int(gelen.size()), 1);
        oturum().api->baglanti_yanitla(kayit::metin(gelen.at(0), "id"), true);
        // Comes after the employee has accepted, so the section is shared between connected
        // accounts. Only takvim is named, and the menu below must gain just that.
        sahip->paylas(calisan_hesabi, std::nullopt, false, QStringLiteral("takvim"));

        // Opening the workspace menu refreshes the workspaces.
        emit ana->ust_cubuk()->alan_secici->menu()->aboutToShow();
        // The refresh asks the server, so the workspace shows up some time after the signal and
        // has to be awaited.
        QTRY_VERIFY(oturum().calisma_alani.has_value());
        const QStringList takvimli{"bugun", "takvim", "baglantilar", "destek", "ayarlar"};
        // Sharing takvim turns the four entries into five, with the calendar in its usual place
        // after bugun and not at the end.
        QTRY_COMPARE(ana->yan_menu()->gorunenler(), takvimli);
        QCOMPARE(ana->ust_cubuk()->alan_secici->text(),
                 QStringLiteral(" %1 bürosu ▾").arg(kayit::metin(*oturum().calisma_alani, "ad")));
        QCOMPARE(kayit::metinler(*oturum().calisma_alani, "bolumler"), QStringList{"takvim"});
        QVERIFY(!ana->ust_cubuk()->yeni_dugmesi->isHidden());
        // The client has to carry the same workspace id as the session, or its requests would not
        // belong to the office on display.
        QCOMPARE(oturum().api->calisma_alani(), std::optional<QString>(kayit::metin(*oturum().calisma_alani, "id")));
        modulleri_gez(ana, takvimli);
        cikis_yap(ana);

        // Logging in again chooses the shared workspace at once.
        QCOMPARE(kancalar::ayarlar()->value("giris/tur").toString(), QStringLiteral("calisan"));
        ana = yeniden_gir(eposta);
        QVERIFY(ana);
        // Here the workspace is already set when the hand-over ends, without the menu being
        // opened: the login itself fetched the list and took its single entry.
        QVERIFY(oturum().calisma_alani.has_value());
        QCOMPARE(ana->yan_menu()->gorunenler(), takvimli);
        QCOMPARE(ana->gecerli(), QStringLiteral("bugun"));
        modulleri_gez(ana, takvimli);
        cikis_yap(ana);
        QCOMPARE(son_pencere_kapandi_, 0);
    }
};

AVELORA_TEST(TstUctanUca)
} // namespace tst_uctan_uca

#include "tst_uctan_uca.moc"
