// Feedback over HTTP as the support page uses it: the kinds and the length rules the form also
// applies, each account seeing only its own items (newest first), the maintainer's commands that
// list and answer items on the data folder while the server runs, and the demo account's items.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

namespace tst_destek {

namespace {

// The exit code stays at -1 unless the program ended normally, so a crash or a timeout cannot pass
// for one of the codes 0, 1 or 2 that the tests expect.
struct Komut {
    int cikis = -1;
    QString cikti, hata;
};

// The server program in its maintainer mode.
Komut bakim(const QStringList& argumanlar)
{
    QProcess p;
    p.start(QStringLiteral(AVELORA_SUNUCU_YOLU), argumanlar);
    Komut k;
    // Waits at most 20 seconds. On failure the untouched result goes back, and QProcess kills a
    // program that is still running when p is destroyed.
    if (!p.waitForFinished(20000))
        return k;
    // QProcess gives a meaningful exit code for a normal exit alone, so a crash is mapped to -1.
    k.cikis = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    k.cikti = QString::fromUtf8(p.readAllStandardOutput());
    k.hata = QString::fromUtf8(p.readAllStandardError());
    return k;
}

// Reads the list through the client's own account. An answer object without the list key yields an
// empty array, so a refused request looks like an empty list here; tests that care check the
// status themselves.
Json liste(Istemci& c) { return c.iste("GET", "/destek/geri-bildirim").govde.value("geri_bildirimler", Json::array()); }

}  // namespace

// QTest runs the slots in declaration order against one shared server, and accepted items stay in
// it. The slots on s_ therefore compare with an earlier count or look at the newest item, while
// those that need exact totals start a server of their own.
class TstDestek : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSunucusu> s_;
    // a_ sends the rows of tur_ve_uzunluk and b_ the question that the maintainer answers, so the
    // two slots do not disturb each other's lists.
    std::unique_ptr<Istemci> a_, b_;

private Q_SLOTS:
    void initTestCase()
    {
        // The server comes first because both clients are built with its port.
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        b_ = std::make_unique<Istemci>(s_->port());
        // An account that could not be opened has no id and gives "" here, which stops the run
        // before any test uses the client.
        QVERIFY(!hesap_ac(*s_, *a_, "avukat", "a@destek.tr", "4101").value("id", "").empty());
        QVERIFY(!hesap_ac(*s_, *b_, "calisan", "b@destek.tr").value("id", "").empty());
    }
    void cleanupTestCase() { s_.reset(); }

    // The kind is one of four keys; the trimmed text has 5 to 10000 characters (code points, not
    // bytes). What is accepted is listed first, trimmed, unanswered.
    void tur_ve_uzunluk_data()
    {
        QTest::addColumn<QByteArray>("govde");   // the request body as JSON text
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("kayitli");    // the stored text when accepted
        // Turns an object into JSON text for the column; tur_ve_uzunluk parses it back before
        // sending.
        auto g = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
        // Exactly the upper limit. The row "bir fazla" appends one letter to reach 10001.
        const std::string uzun(10000, 'a');
        QTest::newRow("öneri") << g({{"tur", "oneri"}, {"metin", "Beş harf"}}) << 200 << "" << "Beş harf";
        QTest::newRow("şikâyet") << g({{"tur", "sikayet"}, {"metin", "Yavaş açılıyor."}}) << 200 << "" << "Yavaş açılıyor.";
        QTest::newRow("hata") << g({{"tur", "hata"}, {"metin", "Çöküyor"}, {"ekran", "Takvim"}, {"surum", "0.1.2"}}) << 200
                              << "" << "Çöküyor";
        // The blanks and the line break around the text are cut before it is stored. A null screen
        // name is accepted just like a missing one.
        QTest::newRow("soru") << g({{"tur", "soru"}, {"metin", "  Nasıl?? \n"}, {"ekran", nullptr}}) << 200 << "" << "Nasıl??";
        // The lower limit in code points: 5 letters, though they take 10 bytes in UTF-8.
        QTest::newRow("beş Türkçe harf") << g({{"tur", "oneri"}, {"metin", "şğüıö"}}) << 200 << "" << "şğüıö";
        QTest::newRow("en uzun") << g({{"tur", "oneri"}, {"metin", uzun}}) << 200 << "" << QString::fromStdString(uzun);
        QTest::newRow("dört harf") << g({{"tur", "oneri"}, {"metin", "abcd"}}) << 400 << "metin_bos" << "";
        // The raw text has 8 characters but trimming leaves "ab c", which is 4 with the inner
        // space counted. The length is thus taken after trimming.
        QTest::newRow("boşluklarla dört harf") << g({{"tur", "oneri"}, {"metin", "  ab c\n\t"}}) << 400 << "metin_bos" << "";
        // A check that counted bytes would see 8 and let this through; counted as letters it is
        // one short.
        QTest::newRow("dört Türkçe harf (8 bayt)") << g({{"tur", "hata"}, {"metin", "şğüı"}}) << 400 << "metin_bos" << "";
        QTest::newRow("metin yok") << g({{"tur", "soru"}}) << 400 << "metin_bos" << "";
        // Too long has a different code from too short, so the form can tell the two apart.
        QTest::newRow("bir fazla") << g({{"tur", "oneri"}, {"metin", uzun + "b"}}) << 400 << "gecersiz_bilgi" << "";
        // The string inside the list would be long enough by itself, so it is the JSON type that
        // gets refused.
        QTest::newRow("metin liste") << g({{"tur", "oneri"}, {"metin", Json::array({"abcdef"})}}) << 400 << "gecersiz_bilgi" << "";
        QTest::newRow("bilinmeyen tür") << g({{"tur", "istek"}, {"metin", "Beş harf"}}) << 400 << "tur_gecersiz" << "";
        // The kind is compared exactly: neither the capital letter here nor the leading blank in
        // the next row is smoothed out, although the text does get trimmed.
        QTest::newRow("büyük harfli tür") << g({{"tur", "Oneri"}, {"metin", "Beş harf"}}) << 400 << "tur_gecersiz" << "";
        QTest::newRow("boşluklu tür") << g({{"tur", " hata"}, {"metin", "Beş harf"}}) << 400 << "tur_gecersiz" << "";
        QTest::newRow("tür yok") << g({{"metin", "Beş harf"}}) << 400 << "tur_gecersiz" << "";
        QTest::newRow("tür sayı") << g({{"tur", 1}, {"metin", "Beş harf"}}) << 400 << "tur_gecersiz" << "";
        QTest::newRow("uzun ekran adı") << g({{"tur", "hata"}, {"metin", "Beş harf"}, {"ekran", std::string(201, 'e')}}) << 400
                                        << "gecersiz_bilgi" << "";
        // What follows the line break starts like the "#id " mark that bakim_komutu_cevabi looks
        // for in the maintainer's listing.
        QTest::newRow("satır sonlu sürüm") << g({{"tur", "hata"}, {"metin", "Beş harf"}, {"surum", "1\n#9 sahte"}}) << 400
                                           << "gecersiz_bilgi" << "";
    }
    void tur_ve_uzunluk()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        QFETCH(QString, kayitli);
        // Earlier rows have left their accepted items in this account, so the row is judged by the
        // change in the count.
        const std::size_t onceki = liste(*a_).size();
        Yanit y = a_->iste("POST", "/destek/geri-bildirim", Json::parse(govde.toStdString()));
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        const Json l = liste(*a_);
        // A refused body must leave the list as long as it was; the checks further down need a new
        // item at l[0].
        if (durum != 200) {
            QCOMPARE(l.size(), onceki);
            return;
        }
        QCOMPARE(l.size(), onceki + 1);
        const Json gonderilen = Json::parse(govde.toStdString());
        // Index 0 is the item just sent because the list starts with the newest.
        QCOMPARE(QString::fromStdString(l[0]["metin"].get<std::string>()), kayitli);
        JSON_ESIT(l[0]["tur"], gonderilen["tur"]);
        JSON_ESIT(l[0]["cevap"], Json(nullptr));
        QVERIFY(QDateTime::fromString(QString::fromStdString(l[0]["zaman"].get<std::string>()), Qt::ISODate).isValid());
    }

    // Each account lists only its own items, newest first; an employee has its own list too and
    // never sees the office's.
    void yalniz_kendi_kayitlari()
    {
        // A fresh server, so the totals of 2 and 1 below do not depend on what the other slots
        // stored.
        TestSunucusu t;
        Istemci a(t.port()), b(t.port());
        QVERIFY(!hesap_ac(t, a, "avukat", "x@destek.tr", "4201").value("id", "").empty());
        QVERIFY(!hesap_ac(t, b, "avukat", "y@destek.tr", "4202").value("id", "").empty());
        QCOMPARE(a.iste("POST", "/destek/geri-bildirim", {{"tur", "oneri"}, {"metin", "Birinci öneri"}}).durum, 200);
        // Sent between the two items of a, so a list that mixed accounts would show it in the
        // middle.
        QCOMPARE(b.iste("POST", "/destek/geri-bildirim", {{"tur", "soru"}, {"metin", "Başkasının sorusu"}}).durum, 200);
        QCOMPARE(a.iste("POST", "/destek/geri-bildirim", {{"tur", "hata"}, {"metin", "İkinci bildirim"}}).durum, 200);
        const Json la = liste(a), lb = liste(b);
        QCOMPARE(la.size(), std::size_t(2));
        QCOMPARE(la[0]["metin"].get<std::string>(), std::string("İkinci bildirim"));
        QCOMPARE(la[1]["metin"].get<std::string>(), std::string("Birinci öneri"));
        QCOMPARE(lb.size(), std::size_t(1));
        QCOMPARE(lb[0]["metin"].get<std::string>(), std::string("Başkasının sorusu"));
        // This client has neither opened an account nor logged in.
        Istemci anonim(t.port());
        QCOMPARE(anonim.iste("GET", "/destek/geri-bildirim").durum, 401);
    }

    // The maintainer lists what waits, answers one item while the server runs, and the user sees
    // the answer; answered items leave the listing; wrong numbers and empty answers change nothing.
    void bakim_komutu_cevabi()
    {
        QCOMPARE(b_->iste("POST", "/destek/geri-bildirim", {{"tur", "soru"}, {"metin", "Tebligat nasıl eklenir?"},
                                                          {"ekran", "Evrak"}}).durum, 200);
        const Json l = liste(*b_);
        QVERIFY(!l.empty());
        const std::string id = l[0]["id"].get<std::string>();
        const QString veri = s_->klasor();

        Komut k = bakim({"--veri", veri, "--geri-bildirimler"});
        QCOMPARE(k.cikis, 0);
        // The blank after the number matters: without it, item 1 would also be found in "#12".
        QVERIFY2(k.cikti.contains(QStringLiteral("#%1 ").arg(QString::fromStdString(id))), qPrintable(k.cikti));
        QVERIFY(k.cikti.contains(QStringLiteral("Tebligat nasıl eklenir?")));
        QVERIFY(k.cikti.contains(QStringLiteral("b@destek.tr")));

        k = bakim({"--veri", veri, "--geri-bildirim-cevapla", QString::fromStdString(id), "  Evrak > Yeni evrak'tan ekleyebilirsin.  "});
        QCOMPARE(k.cikis, 0);
        // Read over HTTP without a restart, so the running server has to pick up what the separate
        // maintainer process wrote.
        const Json sonra = liste(*b_);
        QCOMPARE(sonra[0]["id"].get<std::string>(), id);
        QCOMPARE(sonra[0]["cevap"].get<std::string>(), std::string("Evrak > Yeni evrak'tan ekleyebilirsin."));
        // Only that item is answered.
        for (std::size_t i = 1; i < sonra.size(); ++i)
            JSON_ESIT(sonra[i]["cevap"], Json(nullptr));
        k = bakim({"--veri", veri, "--geri-bildirimler"});
        QCOMPARE(k.cikis, 0);
        QVERIFY(!k.cikti.contains(QStringLiteral("Tebligat nasıl eklenir?")));

        // Exit code 1 means a well-formed number that matches no item. The next three calls end
        // with 2 because the arguments themselves are unusable: no number, a blank answer, no
        // answer.
        QCOMPARE(bakim({"--veri", veri, "--geri-bildirim-cevapla", "999999", "Cevap"}).cikis, 1);
        QCOMPARE(bakim({"--veri", veri, "--geri-bildirim-cevapla", "abc", "Cevap"}).cikis, 2);
        QCOMPARE(bakim({"--veri", veri, "--geri-bildirim-cevapla", QString::fromStdString(id), "   "}).cikis, 2);
        QCOMPARE(bakim({"--veri", veri, "--geri-bildirim-cevapla", QString::fromStdString(id)}).cikis, 2);
        // The first answer still stands after the four refused calls.
        QCOMPARE(liste(*b_)[0]["cevap"].get<std::string>(), std::string("Evrak > Yeni evrak'tan ekleyebilirsin."));
        // A folder without a database is not created on the way.
        QTemporaryDir bos;
        QCOMPARE(bakim({"--veri", bos.path(), "--geri-bildirimler"}).cikis, 1);
        QVERIFY(!QFileInfo::exists(QDir(bos.path()).filePath("veri.sqlite")));
    }

    // The demo lawyer has an answered and an unanswered item.
    void demo_hesabi()
    {
        // The shared server runs without this switch, so the demo data needs its own.
        TestSunucusu t({"--tohum"});
        QFile demo(QDir(t.klasor()).filePath("demo.txt"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        // Captures the run of non-blank characters after the label; without a match the password
        // is empty.
        const std::string parola =
            QRegularExpression("Parola: +(\\S+)").match(QString::fromUtf8(demo.readAll())).captured(1).toStdString();
        Istemci c(t.port());
        Yanit g = c.iste("POST", "/giris", {{"eposta", "avukat@demo.avelora.test"}, {"parola", parola}});
        QCOMPARE(g.durum, 200);
        // The account already exists, so the session token from the login is put into the client
        // by hand before liste can use it.
        c.jeton = g.govde["jeton"];
        const Json l = liste(c);
        QCOMPARE(l.size(), std::size_t(2));
        QVERIFY(l[0]["cevap"].is_null());
        QVERIFY(l[1]["cevap"].is_string() && !l[1]["cevap"].get<std::string>().empty());
        // Comparing the times as text follows their order in time as long as both are written in
        // the same ISO form.
        QVERIFY(l[0]["zaman"].get<std::string>() > l[1]["zaman"].get<std::string>());
    }
};

AVELORA_TEST(TstDestek)

}  // namespace tst_destek

#include "tst_destek.moc"
