// The deadline calculation over HTTP: what the case file decides (branch, recess, detention),
// refused inputs naming their field, case files the caller may not read, the templates by branch,
// and that a reading call leaves no trace in the activity history.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

namespace tst_sureler {

// Runs the deadline endpoints against one test server that initTestCase starts and every test
// shares, together with one logged-in lawyer client. The two data-driven tests post bodies to
// /sureler/hesapla and compare either the last day or the name of the refused field; the others
// cover a foreign case file, the template list and the activity history. Case files opened by one
// row stay on the server for later tests, so no test may count on an empty account.
class TstSureler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The server has to come first because the client needs its port. If a check fails here, Qt
    // Test skips the test functions, so none of them runs against a dead server or a missing
    // account.
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        c_ = std::make_unique<Istemci>(s_->port());
        QVERIFY(!hesap_ac(*s_, *c_, "avukat", "sure@hesap.tr", "4101").value("id", "").empty());
    }
    void cleanupTestCase() { s_.reset(); }

    // The same period, ending on 03.08.2026 inside the judicial recess, for different case files.
    void dosyaya_gore_data()
    {
        // An empty dosya means no case file is opened. Each row shares the start 20.07.2026, and
        // two weeks from there end on 03.08.2026; the rows differ only in how the recess moves
        // that day.
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<QString>("son_gun");
        // Without a case file the result equals that of a civil one: the recess ends on 31 August
        // and seven more days give 7 September.
        QTest::newRow("dosyasız") << QByteArray() << "2026-09-07";
        QTest::newRow("hukuk") << QByteArray(R"({"yargi_kolu":"hukuk"})") << "2026-09-07";
        QTest::newRow("idari") << QByteArray(R"({"yargi_kolu":"idari"})") << "2026-09-07";
        // Criminal matters get three days after the recess instead of seven, hence 3 September.
        // With tutuklu true the recess does not count and 3 August stands.
        QTest::newRow("ceza") << QByteArray(R"({"yargi_kolu":"ceza","tutuklu":false})") << "2026-09-03";
        QTest::newRow("ceza tutuklu") << QByteArray(R"({"yargi_kolu":"ceza","tutuklu":true})") << "2026-08-03";
        QTest::newRow("tatile tabi değil") << QByteArray(R"({"yargi_kolu":"hukuk","adli_tatile_tabi":false})") << "2026-08-03";
    }
    void dosyaya_gore()
    {
        QFETCH(QByteArray, dosya);
        QFETCH(QString, son_gun);
        // Stays null for the row without a case file, so the request then carries an explicit
        // "dosya_id": null, which must be accepted like a left-out key.
        Json dosya_id = nullptr;
        if (!dosya.isEmpty()) {
            Yanit d = c_->iste("POST", "/dosyalar", Json::parse(dosya.toStdString()));
            QCOMPARE(d.durum, 200);
            dosya_id = d.govde["id"];
        }
        Yanit y = c_->iste("POST", "/sureler/hesapla",
                           {{"baslangic", "2026-07-20"}, {"miktar", 2}, {"birim", "hafta"}, {"dosya_id", dosya_id}});
        QCOMPARE(y.durum, 200);
        QCOMPARE(QString::fromStdString(y.govde["son_gun"]), son_gun);
        QVERIFY(y.govde["adimlar"].is_array() && y.govde["adimlar"].size() >= 2);
        QVERIFY(y.govde["uyarilar"].is_array());
    }

    void gecersiz_girdi_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("alan");
        QTest::newRow("başlangıç yok") << QByteArray(R"({"miktar":2,"birim":"hafta"})") << "baslangic";
        // Well formed but not a day of the calendar, so a check of the pattern alone would let it
        // through.
        QTest::newRow("başlangıç bozuk") << QByteArray(R"({"baslangic":"2026-02-30","miktar":2,"birim":"hafta"})") << "baslangic";
        QTest::newRow("miktar sıfır") << QByteArray(R"({"baslangic":"2026-03-02","miktar":0,"birim":"gun"})") << "miktar";
        // A number sent as text is refused, not converted.
        QTest::newRow("miktar metin") << QByteArray(R"({"baslangic":"2026-03-02","miktar":"7","birim":"gun"})") << "miktar";
        QTest::newRow("miktar çok") << QByteArray(R"({"baslangic":"2026-03-02","miktar":1000,"birim":"gun"})") << "miktar";
        QTest::newRow("birim bilinmiyor") << QByteArray(R"({"baslangic":"2026-03-02","miktar":7,"birim":"saat"})") << "birim";
    }
    void gecersiz_girdi()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, alan);
        Yanit y = c_->iste("POST", "/sureler/hesapla", Json::parse(govde.toStdString()));
        QCOMPARE(y.durum, 400);
        QCOMPARE(QString::fromStdString(y.kod()), QStringLiteral("gecersiz_bilgi"));
        QCOMPARE(QString::fromStdString(y.govde["detail"].value("alan", "")), alan);
    }

    // Another lawyer's case file answers as an unknown one, so its branch cannot be probed.
    void baskasinin_dosyasi()
    {
        Istemci baska(s_->port());
        QVERIFY(!hesap_ac(*s_, baska, "avukat", "baska@hesap.tr", "4102").value("id", "").empty());
        const Json dosya = baska.iste("POST", "/dosyalar", {{"yargi_kolu", "ceza"}}).govde;
        const Json govde = {{"baslangic", "2026-03-02"}, {"miktar", 7}, {"birim", "gun"}, {"dosya_id", dosya["id"]}};
        // The owner's own call succeeds first, which proves that the body is valid and the file
        // exists; the 404 below can then only come from who is asking.
        QCOMPARE(baska.iste("POST", "/sureler/hesapla", govde).durum, 200);
        Yanit y = c_->iste("POST", "/sureler/hesapla", govde);
        QCOMPARE(y.durum, 404);
        QCOMPARE(QString::fromStdString(y.kod()), QStringLiteral("kayit_bulunamadi"));
        Yanit yok = c_->iste("POST", "/sureler/hesapla",
                             {{"baslangic", "2026-03-02"}, {"miktar", 7}, {"birim", "gun"}, {"dosya_id", "987654"}});
        QCOMPARE(yok.durum, 404);
        // Compares the raw bodies, since any difference in wording would tell the caller which ids
        // exist.
        QCOMPARE(yok.ham, y.ham);
    }

    void sablonlar()
    {
        Yanit ceza = c_->iste("GET", "/sure-sablonlari?kol=ceza");
        QCOMPARE(ceza.durum, 200);
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!ceza.govde["sablonlar"].empty());
        for (const Json& s : ceza.govde["sablonlar"]) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            QVERIFY(s["kod"].get<std::string>().rfind("cmk_", 0) == 0);
            for (const char* a : {"kod", "ad", "miktar", "birim", "dayanak"})
                QVERIFY(s.contains(a));
        }
        Yanit tumu = c_->iste("GET", "/sure-sablonlari");
        QVERIFY(tumu.govde["sablonlar"].size() > ceza.govde["sablonlar"].size());
        bool hmk = false;
        for (const Json& s : tumu.govde["sablonlar"])
            hmk |= s["kod"] == "hmk_istinaf";
        QVERIFY(hmk);
    }

    void gecmise_yazilmaz()
    {
        // Taken just before the calculation, so entries from earlier tests do not matter. Reading
        // the history must not add an entry either, or the two lists would differ.
        const Json once = c_->iste("GET", "/islem-gecmisi").govde["islemler"];
        QCOMPARE(c_->iste("POST", "/sureler/hesapla", {{"baslangic", "2026-03-02"}, {"miktar", 7}, {"birim", "gun"}}).durum, 200);
        JSON_ESIT(c_->iste("GET", "/islem-gecmisi").govde["islemler"], once);
    }

private:
    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> c_;
};

AVELORA_TEST(TstSureler)

} // namespace tst_sureler
#include "tst_sureler.moc"
