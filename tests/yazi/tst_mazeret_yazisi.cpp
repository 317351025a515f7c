// The excuse petition from the calendar's clash box against a scripted server: once the hook is
// installed the box offers both petition buttons; each opens one unsaved editor titled
// "Mazeret dilekçesi" for the right case file with the letterhead and the fixed text naming the
// other hearing; a failed fetch of the case file opens nothing and says why.
#include "test_kaydi.h"
#include "ajanda/takvim_formu.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"
#include "yazi/mazeret_yazisi.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"

#include <QtTest>
#include <QtWidgets>
#include <ctime>
#include "test_turleri.h"

namespace tst_mazeret_yazisi {

namespace {

// Scripted body of GET /dosyalar/4. The birim and the ilk_derece esas_no become the expected
// "Bursa 2. Sulh Hukuk 2025/41 Esas" when this file is the other hearing, and the birim alone
// becomes the address line when the petition goes to this court.
const char* DOSYA_4 = R"({"id": "4", "no": 1, "yargi_kolu": "hukuk", "birim": "Bursa 2. Sulh Hukuk",
    "numaralar": [{"makam": "ilk_derece", "esas_no": "2025/41"}],
    "taraflar": [{"ad": "Ayşe", "soyad": "Kara", "rol": "davaci", "muvekkil_mi": true},
                 {"ad": "Ali", "soyad": "Veli", "rol": "davali", "muvekkil_mi": false}]})";
// The expected address turns this birim into "İSTANBUL 3. ASLİYE HUKUK", so it covers the Turkish
// upper-casing of i to İ; a plain toUpper would give ASLIYE.
const char* DOSYA_5 = R"({"id": "5", "no": 2, "yargi_kolu": "hukuk", "birim": "İstanbul 3. Asliye Hukuk",
    "numaralar": [{"makam": "ilk_derece", "esas_no": "2024/9"}],
    "taraflar": [{"ad": "Can", "soyad": "Ak", "rol": "davali", "muvekkil_mi": true}]})";

// The saved entry (case file 4, 10:30) and its first clash (case file 5, 11:00).
Kayit kaydedilen()
{
    // Unlike the clash below, this entry has no "dosya" text. When it is the other hearing, its
    // court and number have to come from GET /dosyalar/4.
    return Kayit{{"tur", "Duruşma"}, {"dosya_id", "4"}, {"baslangic", "2026-03-12T10:30:00+03:00"}, {"saat_var", true},
                 {"yer", "Salon 1"}};
}
Kayit cakismalar()
{
    // An array even for one clash, since the box takes a list. The ready "dosya" text puts the
    // number first, while the petition is expected to read court first: "İstanbul 3. Asliye Hukuk
    // 2024/9 Esas".
    return Kayit::array({Kayit{{"tur", "Duruşma"}, {"dosya_id", "5"}, {"dosya", "2024/9 · İstanbul 3. Asliye Hukuk"},
                               {"baslangic", "2026-03-12T11:00:00+03:00"}, {"saat_var", true}, {"yer", ""}}});
}

// Clicks a petition button of the clash box as soon as it is up.
void dugmeye_bas(const QString& ad)
{
    // Call this before the modal box opens: the zero timer waits in the queue and fires inside the
    // box's own event loop. A failed QVERIFY in here leaves just the lambda, not the test.
    QTimer::singleShot(0, [ad] {
        auto* k = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(k);
        QPushButton* b = k->findChild<QPushButton*>(ad);
        QVERIFY(b);
        b->click();
    });
}

// Trimmed lines, so indentation does not matter to the comparisons. Empty lines are kept, and so
// the index in the list is the line number in the text.
QStringList satirlar(const QString& duz)
{
    QStringList l;
    for (const QString& s : duz.split(u'\n'))
        l << s.trimmed();
    return l;
}

} // namespace

// The session and the petition hook are global, so init and cleanup reset both around every test;
// otherwise the hook installed by one test would add buttons to the box in the next.
class TstMazeretYazisi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // POSIX writes the offset with the opposite sign: "<+03>-3" is UTC+3. With it 10:30+03:00
        // reads as 10:30 local time on any machine; tzset makes the C library take up the new
        // value.
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void init()
    {
        // The server comes first, because the session's client below needs its address.
        sunucu_ = std::make_unique<SahteSunucu>();
        kancalar_ = std::make_unique<SahteKancalar>();
        sunucu_->yanit("GET", "/dosyalar/4", 200, DOSYA_4);
        sunucu_->yanit("GET", "/dosyalar/5", 200, DOSYA_5);
        // The name and the type of this user give the expected letterhead line "VEKİLİ : Av.
        // Zeynep Demir".
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()),
                    Kayit{{"tur", "avukat"}, {"ad", "Zeynep"}, {"soyad", "Demir"}},
                    Kayit::parse(R"({"taraf_rolleri": {"hukuk": {"davaci": "Davacı", "davali": "Davalı"}}})"));
        ::mazeret_yazisi_ac() = nullptr;
    }
    void cleanup()
    {
        ::mazeret_yazisi_ac() = nullptr;
        // Undone in the reverse order of init: open windows go before the session they work with,
        // and the server goes last because the session's client points at it.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
        sunucu_.reset();
    }

    // The clash box offers the petitions only once the writing desk has installed its hook.
    void kanca()
    {
        auto once = cakisma_kutusu(nullptr, kaydedilen(), cakismalar());
        // init has cleared the hook, so the box must come without the button here.
        QVERIFY(!once->findChild<QPushButton*>(QStringLiteral("mazeret_bu")));
        yazi_masasi::mazeret_kancasini_kur();
        // Installed twice on purpose: a repeated call must still leave a box with both buttons.
        yazi_masasi::mazeret_kancasini_kur();
        auto sonra = cakisma_kutusu(nullptr, kaydedilen(), cakismalar());
        QVERIFY(sonra->findChild<QPushButton*>(QStringLiteral("mazeret_bu")));
        QVERIFY(sonra->findChild<QPushButton*>(QStringLiteral("mazeret_diger")));
    }

    void acilan_yazi_data()
    {
        QTest::addColumn<QString>("dugme");
        // Makes GET /dosyalar/4 fail. That file belongs to the other hearing when the button is
        // mazeret_diger, so the petition itself can still be written.
        QTest::addColumn<bool>("diger_alinamaz");
        QTest::addColumn<QString>("dosya_id");
        QTest::addColumn<QString>("hitap");
        QTest::addColumn<QString>("bir");
        QTest::addColumn<QString>("iki");
        // The %1 is the time of the hearing the petition excuses; the rows below fill it with arg.
        const QString bir = "1. Mahkemenizin yukarıda numarası yazılı dosyasında 12.03.2026 günü, saat %1 için belirlenen "
                            "duruşmaya vekil olarak katılmam gerekmektedir.";
        // Here %1 is the time of the other hearing and %2 its court and number.
        const QString iki = "2. Ancak aynı gün (saat %1) %2 sayılı dosyada da duruşma bulunduğundan anılan duruşmaya "
                            "katılmam mümkün olamayacaktır.";
        // The petition goes to the court of the saved entry: 10:30 is the hearing to be missed and
        // 11:00 the one that prevents it.
        QTest::newRow("bu kaydın mahkemesine") << "mazeret_bu" << false << "4" << "BURSA 2. SULH HUKUK MAHKEMESİ'NE"
                                               << bir.arg("10:30") << iki.arg("11:00", "İstanbul 3. Asliye Hukuk 2024/9 Esas");
        // The same pair with the roles swapped: case file 5 is addressed with 11:00, and case file
        // 4 at 10:30 is the reason.
        QTest::newRow("diğer duruşmanın mahkemesine")
            << "mazeret_diger" << false << "5" << "İSTANBUL 3. ASLİYE HUKUK MAHKEMESİ'NE" << bir.arg("11:00")
            << iki.arg("10:30", "Bursa 2. Sulh Hukuk 2025/41 Esas");
        // Without case file 4 the editor still opens, with a bracketed placeholder where its court
        // and number would stand; the time is known from the entry itself.
        QTest::newRow("diğer dosya alınamadı")
            << "mazeret_diger" << true << "5" << "İSTANBUL 3. ASLİYE HUKUK MAHKEMESİ'NE" << bir.arg("11:00")
            << iki.arg("10:30", "[mahkeme ve esas no]");
    }
    void acilan_yazi()
    {
        QFETCH(QString, dugme);
        QFETCH(bool, diger_alinamaz);
        QFETCH(QString, dosya_id);
        QFETCH(QString, hitap);
        QFETCH(QString, bir);
        QFETCH(QString, iki);
        if (diger_alinamaz)
            sunucu_->yanit("GET", "/dosyalar/4", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        yazi_masasi::mazeret_kancasini_kur();
        QWidget ust;
        ust.show();
        // Has to be queued before the next call, which brings up the modal box that the click
        // answers.
        dugmeye_bas(dugme);
        cakisma_uyarisi(&ust, kaydedilen(), cakismalar());
        QTRY_COMPARE(acik_yazilar::hepsi().size(), 1);
        YaziDuzenleyici* e = acik_yazilar::hepsi().at(0);
        QCOMPARE(e->baslik->text(), QStringLiteral("Mazeret dilekçesi"));
        QVERIFY(e->degisti());
        QVERIFY(!e->yazi_id());
        // The case file may reach the editor after it has opened, so wait for it before
        // dereferencing the optional.
        QTRY_VERIFY(e->dosya().has_value());
        QCOMPARE(kayit::metin(*e->dosya(), "id"), dosya_id);
        const QStringList l = satirlar(e->sayfa->toPlainText());
        QCOMPARE(l.value(0), hitap);
        QCOMPARE(l.filter(QStringLiteral("VEKİLİ")), QStringList{"VEKİLİ : Av. Zeynep Demir"});   // one letterhead
        // The filter returns every line that begins with "1. ", so comparing it with a one-element
        // list checks the wording and that the paragraph occurs once.
        QCOMPARE(l.filter(QRegularExpression("^1\\. ")), QStringList{bir});
        QCOMPARE(l.filter(QRegularExpression("^2\\. ")), QStringList{iki});
        QCOMPARE(l.mid(l.size() - 2), (QStringList{"[Tarih]", "[Vekil adı soyadı, imza]"}));
        // Nothing is saved until the lawyer saves, and no box interrupted.
        for (const KayitliIstek& i : sunucu_->istekler())
            QVERIFY2(i.yontem == QLatin1String("GET"), qPrintable(i.yontem + u' ' + i.yol));
        // Holds for the row with the 500 reply too: a missing other file shows in the text as a
        // placeholder, not as a box.
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // The case file of the hearing cannot be read: a warning with the reason, no editor.
    void dosya_alinamaz()
    {
        sunucu_->yanit("GET", "/dosyalar/4", 404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
        QWidget ust;
        ust.show();
        // Called directly, without the box or its hook. The failing file is now the one the
        // petition is for, which is why this ends in a warning and not in a placeholder.
        yazi_masasi::mazeret_yazisi_ac(&ust, QStringLiteral("4"), kaydedilen(), cakismalar().at(0));
        QTRY_COMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Yazı masası"));
        QCOMPARE(kancalar_->kutular[0].metin, QStringLiteral("Bu kayıt bulunamadı; silinmiş olabilir."));
        // An editor that must not appear cannot be polled for, so a late one gets 50 ms to show
        // up.
        QTest::qWait(50);
        QVERIFY(acik_yazilar::hepsi().isEmpty());
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
};

AVELORA_TEST(TstMazeretYazisi)
} // namespace tst_mazeret_yazisi

#include "tst_mazeret_yazisi.moc"
