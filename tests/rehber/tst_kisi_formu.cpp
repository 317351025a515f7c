// The contact form: fields that follow type and profession, every refusal with its sentence and
// no request, and the exact body sent for valid input.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "rehber/kisi_formu.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_kisi_formu {

namespace {

// The session gets this record in init(). Its keys, such as "ankara", are the codes the data rows
// choose and the saved body carries as baro_kodu; the values are display names.
Kayit referans()
{
    // Not alphabetical on purpose: the box keeps the server's order.
    return Kayit::parse(R"({"barolar": {"istanbul": "İstanbul Barosu", "ankara": "Ankara Barosu", "adana": "Adana Barosu"}})");
}

// Filters the server's request log down to everything that is not a GET, so any reading the form
// does never counts as a save. It returns copies, which stay valid while the log goes on growing.
std::vector<KayitliIstek> yazmalar(const SahteSunucu& s)
{
    std::vector<KayitliIstek> v;
    for (const auto& i : s.istekler())
        if (i.yontem != QLatin1String("GET"))
            v.push_back(i);
    return v;
}

} // namespace

// QtTest runs init() and cleanup() around each test function and each data row, so every case
// starts with a new server, an empty request log and a newly opened session.
class TstKisiFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        // The server has to exist before the session is opened, because the client below is built
        // from its address.
        sunucu_ = std::make_unique<SahteSunucu>();
        // The id 41 appears only in this answer, never in a body the form sends, so veri() can
        // tell that the form's result came from the server. The PUT path carries the id of the
        // record that kayittan_doldurur() edits.
        sunucu_->yanit("POST", "/kisiler", 200, R"({"id":"41","ad":"Ayşe"})");
        sunucu_->yanit("PUT", "/kisiler/7", 200, R"({"id":"7"})");
        // The tests hand the form neither a client nor a bar list; both reach it through this
        // session.
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, referans());
    }
    void cleanup()
    {
        // Undoes init() in reverse: the session lets go of its client before the server that
        // client points to is destroyed.
        oturum().sifirla();
        sunucu_.reset();
    }

    // A row with text in hata expects a refusal and leaves govde unused; a row without it expects
    // a save whose body equals govde.
    void veri_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("meslek");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("soyad");
        QTest::addColumn<QString>("yetkili");
        QTest::addColumn<QString>("baro");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("uzmanlik");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QByteArray>("govde");

        QTest::newRow("ad boş") << "sahis" << "" << "" << "Kaya" << "" << "" << "" << "" << "Adı yaz." << QByteArray();
        // Spaces alone do not count as a name, and the rule holds for a company as well as for a
        // person.
        QTest::newRow("ad boşluk") << "sirket" << "" << "   " << "" << "" << "" << "" << "" << "Adı yaz." << QByteArray();
        QTest::newRow("sicil harfli") << "sahis" << "avukat" << "Elif" << "Yurt" << "" << "ankara" << "12a45" << ""
                                      << "Sicil numarası yalnız rakamlardan oluşur." << QByteArray();
        // These are digits in Unicode, and QChar::isDigit would accept them, so the check has to
        // be limited to 0-9. No bar is chosen here, which shows that the number is checked on its
        // own.
        QTest::newRow("sicil doğu arap rakamı") << "sahis" << "avukat" << "Elif" << "Yurt" << "" << "" << "١٢٣" << ""
                                               << "Sicil numarası yalnız rakamlardan oluşur." << QByteArray();
        // Spaces around the number pass the digit check and are sent untrimmed. "Trafik" is typed
        // but goes out as null, because expertise does not belong to a lawyer.
        QTest::newRow("avukat") << "sahis" << "avukat" << "Elif" << "Yurt" << "" << "ankara" << " 12345 " << "Trafik" << ""
                                << QByteArray(R"({"tur":"sahis","ad":"Elif","soyad":"Yurt","telefon":"0532","eposta":"","kimlik_no":"","yetkili":null,"adres":"","meslek":"avukat","baro_kodu":"ankara","sicil_no":" 12345 ","uzmanlik_kodu":null,"aciklama":""})");
        // A lawyer may be saved with neither bar nor registry number; an unchosen bar is sent as
        // null.
        QTest::newRow("avukat sicilsiz barosuz") << "sahis" << "avukat" << "Elif" << "" << "" << "" << "" << "" << ""
                                                 << QByteArray(R"({"tur":"sahis","ad":"Elif","soyad":"","telefon":"0532","eposta":"","kimlik_no":"","yetkili":null,"adres":"","meslek":"avukat","baro_kodu":null,"sicil_no":"","uzmanlik_kodu":null,"aciklama":""})");
        // The "x" would be refused for a lawyer. Here the registry number does not apply, so it is
        // neither checked nor sent, and the chosen bar becomes null too. The leading space in the
        // name is kept.
        QTest::newRow("bilirkişi") << "sahis" << "bilirkisi" << " Selim" << "Arslan" << "" << "ankara" << "x" << "Adli trafik" << ""
                                   << QByteArray(R"({"tur":"sahis","ad":" Selim","soyad":"Arslan","telefon":"0532","eposta":"","kimlik_no":"","yetkili":null,"adres":"","meslek":"bilirkisi","baro_kodu":null,"sicil_no":null,"uzmanlik_kodu":"Adli trafik","aciklama":""})");
        // A company drops surname and profession even when they were typed before the switch.
        QTest::newRow("şirket") << "sirket" << "avukat" << "Yılmaz A.Ş." << "Demir" << "Can Öz" << "ankara" << "12a" << "" << ""
                                << QByteArray(R"({"tur":"sirket","ad":"Yılmaz A.Ş.","soyad":null,"telefon":"0532","eposta":"","kimlik_no":"","yetkili":"Can Öz","adres":"","meslek":null,"baro_kodu":null,"sicil_no":null,"uzmanlik_kodu":null,"aciklama":""})");
        // An institution needs only a name: surname and profession go out as null, and a missing
        // contact person is no reason to refuse.
        QTest::newRow("kurum") << "kurum" << "" << "SGK Kadıköy" << "" << "" << "" << "" << "" << ""
                               << QByteArray(R"({"tur":"kurum","ad":"SGK Kadıköy","soyad":null,"telefon":"0532","eposta":"","kimlik_no":"","yetkili":"","adres":"","meslek":null,"baro_kodu":null,"sicil_no":null,"uzmanlik_kodu":null,"aciklama":""})");
    }
    void veri()
    {
        QFETCH(QString, tur);
        QFETCH(QString, meslek);
        QFETCH(QString, ad);
        QFETCH(QString, soyad);
        QFETCH(QString, yetkili);
        QFETCH(QString, baro);
        QFETCH(QString, sicil);
        QFETCH(QString, uzmanlik);
        QFETCH(QString, hata);
        QFETCH(QByteArray, govde);

        KisiFormu f;
        // Profession first, then the type, as a user who changes their mind would.
        f.tur_sec("sahis");
        f.meslek_sec(meslek);
        f.ad->setText(ad);
        f.soyad->setText(soyad);
        // The same for each row, which is why every expected body contains "telefon":"0532".
        f.telefon->setText("0532");
        f.yetkili->setText(yetkili);
        kutuyu_sec(f.baro, baro);
        f.sicil_no->setText(sicil);
        f.uzmanlik->setText(uzmanlik);
        f.tur_sec(tur);
        // isVisible() is true only when all parents are shown, so without this the check on the
        // error line would fail even with the right text.
        f.show();
        f.kaydet->click();
        if (!hata.isEmpty()) {
            // Compared straight after the click with no waiting, so the refusal must be made
            // within the click itself.
            QCOMPARE(f.hata->text(), hata);
            QVERIFY(f.hata->isVisible());
            // Runs the event loop for a moment; a request sent by mistake would otherwise not have
            // reached the server when the log is read.
            QTest::qWait(50);
            QVERIFY(yazmalar(*sunucu_).empty());
            return;
        }
        // The save finishes asynchronously, so the result is polled while the event loop runs.
        QTRY_COMPARE(f.result(), int(QDialog::Accepted));
        const auto y = yazmalar(*sunucu_);
        // Guards the indexing below as well: a failed QCOMPARE leaves the function before y[0] is
        // read.
        QCOMPARE(y.size(), size_t(1));
        QCOMPARE(y[0].yontem, QStringLiteral("POST"));
        QCOMPARE(y[0].yol, QStringLiteral("/kisiler"));
        // The received JSON is parsed, written out again and compared as text, so a null in place
        // of a blank string fails too.
        QCOMPARE(QString::fromUtf8(kayit::yaz(y[0].json())), QString::fromUtf8(govde));
        QCOMPARE(kayit::metin(*f.sonuc, "id"), QStringLiteral("41"));
    }

    // A server refusal appears in the error line by its code.
    void sunucu_reddi_hata_satirinda()
    {
        // Takes the place of the success answer that init() set for the same path. The name alone
        // is enough to pass the form's own checks and reach the server.
        sunucu_->yanit("POST", "/kisiler", 400, R"({"detail":{"kod":"baro_gecersiz"}})");
        KisiFormu f;
        f.ad->setText("Elif");
        f.show();
        f.kaydet->click();
        QTRY_COMPARE(f.hata->text(), metin("baro_gecersiz"));
        // Zero is QDialog::Rejected and also the value before the dialog finishes, so this proves
        // only that the form was not accepted.
        QCOMPARE(f.result(), 0);
    }

    void tur_alanlari_degistirir()
    {
        KisiFormu f;
        f.show();
        // A new form starts with this section closed. Opening it first makes the visibility checks
        // depend on type and profession alone.
        f.ayrinti->ac(true);
        QCOMPARE(f.windowTitle(), QStringLiteral("Kişi ekle"));
        QVERIFY(f.soyad_alani->isVisible());
        QVERIFY(f.meslek_alani->isVisible());
        QVERIFY(!f.yetkili_alani->isVisible());
        QVERIFY(!f.baro_satiri->isVisible());
        QCOMPARE(f.kimlik_etiketi->text(), QStringLiteral("TC kimlik no"));

        f.meslek_sec("avukat");
        QVERIFY(f.baro_satiri->isVisible());
        QVERIFY(!f.uzmanlik_alani->isVisible());
        // Clicks the real button, whereas veri() changes the type through tur_sec().
        f.tur->dugme("sirket")->click();
        QVERIFY(!f.soyad_alani->isVisible());
        QVERIFY(!f.meslek_alani->isVisible());
        QVERIFY(f.yetkili_alani->isVisible());
        QVERIFY(!f.baro_satiri->isVisible());
        // The switch clears the profession rather than just hiding its field, so "avukat" does not
        // linger behind a company.
        QCOMPARE(f.meslek->secili(), QString());
        QCOMPARE(f.kimlik_etiketi->text(), QStringLiteral("Vergi no"));
        QCOMPARE(f.ad->placeholderText(), QStringLiteral("Yılmaz İnşaat A.Ş."));
        f.tur->dugme("kurum")->click();
        QCOMPARE(f.ad->placeholderText(), QStringLiteral("SGK Kadıköy"));
    }

    // Each kind of person: every field is named by its title (the ID box by the title of the
    // moment) and Tab follows the reading order.
    void erisilebilirlik_taramasi_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("meslek");
        QTest::addColumn<QString>("kimlik");
        QTest::newRow("avukat şahıs") << "sahis" << "avukat" << "TC kimlik no";
        QTest::newRow("şirket") << "sirket" << "" << "Vergi no";
        QTest::newRow("kurum") << "kurum" << "" << "Vergi no";
    }
    void erisilebilirlik_taramasi()
    {
        QFETCH(QString, tur);
        QFETCH(QString, meslek);
        QFETCH(QString, kimlik);
        KisiFormu f;
        f.tur_sec(tur);
        if (!meslek.isEmpty())
            f.meslek_sec(meslek);
        f.ayrinti->ac(true);
        f.resize(f.width(), 1600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Delivers pending layout requests at once, so the widgets have their final positions
        // before the tab order is compared with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
        QCOMPARE(QAccessible::queryAccessibleInterface(f.kimlik_no)->text(QAccessible::Name), kimlik);
    }

    void ad_onerisi_sahis_olarak_acar()
    {
        // With no record the form is in add mode. The suggestion goes whole into the name box; it
        // is not split into name and surname.
        KisiFormu f(std::nullopt, "Mehmet Demir");
        QCOMPARE(f.ad->text(), QStringLiteral("Mehmet Demir"));
        QCOMPARE(f.tur->secili(), QStringLiteral("sahis"));
        QCOMPARE(f.meslek->secili(), QString());
        QVERIFY(!f.ayrinti->acik());
    }

    void kayittan_doldurur()
    {
        const Kayit k = Kayit::parse(R"({"id":"7","tur":"sirket","ad":"Deniz Lojistik A.Ş.","soyad":null,"telefon":"0216",
            "yetkili":"Can Özdemir","adres":"Tuzla","meslek":null,"baro_kodu":null,"aciklama":""})");
        KisiFormu f(k);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Kişiyi düzenle"));
        QCOMPARE(f.kimlik_etiketi->text(), QStringLiteral("Vergi no"));
        // Nobody opened the section here: the form did so itself for this record, unlike for a
        // bare name suggestion.
        QVERIFY(f.ayrinti->acik());
        QVERIFY(f.yetkili_alani->isVisible());
        QVERIFY(!f.soyad_alani->isVisible());
        QCOMPARE(f.yetkili->text(), QStringLiteral("Can Özdemir"));
        f.kaydet->click();
        QTRY_COMPARE(f.result(), int(QDialog::Accepted));
        // A form built from a record saves with PUT to that record's own path, here id 7, where a
        // new person is sent with POST.
        QCOMPARE(yazmalar(*sunucu_).at(0).yontem, QStringLiteral("PUT"));
        QCOMPARE(yazmalar(*sunucu_).at(0).yol, QStringLiteral("/kisiler/7"));
    }

    // A bar the list does not know is kept, not dropped on save.
    void bilinmeyen_baro_korunur()
    {
        // "eski_baro" is not among the three codes in referans(). Had the box simply ignored it,
        // saving an unrelated change would erase the person's bar.
        const Kayit k = Kayit::parse(R"({"id":"7","tur":"sahis","ad":"Elif","meslek":"avukat","baro_kodu":"eski_baro","sicil_no":"55"})");
        KisiFormu f(k);
        // veri() gives the body as it would be saved, so this needs neither a shown form nor a
        // request.
        QCOMPARE(kayit::metin(f.veri(), "baro_kodu"), QStringLiteral("eski_baro"));
        QCOMPARE(kayit::metin(f.veri(), "sicil_no"), QStringLiteral("55"));
    }

private:
    // Set only between init() and cleanup(), so test functions may dereference it without a check.
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstKisiFormu)
} // namespace tst_kisi_formu

#include "tst_kisi_formu.moc"
