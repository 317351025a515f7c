// The period report over HTTP: counts and totals per kind of money movement in an inclusive range
// of days (to the kuruş, the days on both edges in and the days beside them out), new fee
// contracts, case files opened in the range and pending today, and only what the caller may
// read. Also the client's contracts and expected payments in the per-person finance answer.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QTimeZone>

namespace tst_raporlar {

namespace {

// The test's own idea of today, taken in Istanbul time because dosyalar() compares it with the day
// the server files new case files under. At 22:30 UTC on 9 March it is already 01:30 on 10 March
// there, so a plain UTC date would ask for the wrong day in the late evening.
QDate bugun_tr()
{
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Istanbul"))).date();
}

std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

// Gives an empty string when the body is no object or has no id. A refused request therefore
// surfaces as an empty id, which initTestCase checks for before it goes on.
std::string kimlik(const Yanit& y) { return y.govde.is_object() ? y.govde.value("id", "") : ""; }

// Body of one money movement with the unused links sent as null. The amount comes in as Json, so
// 2000 travels as an integer and 1500.25 as a fraction, as the caller wrote it.
Json hareket(const std::string& tur, const Json& tutar, const std::string& kisi, const std::string& dosya,
             const std::string& tarih)
{
    return {{"tur", tur},         {"tutar", tutar},         {"tarih", tarih},
            {"muvekkil_kisi_id", kisi}, {"dosya_id", dosya}, {"taksit_id", nullptr},
            {"sozlesme_id", nullptr},   {"masraf_turu", nullptr}, {"makbuz_no", ""}, {"aciklama", ""}};
}

// Body of one fee contract for one client and one case file. The payment plan follows from the
// instalments: an empty list gives "pesin", a list with entries gives "taksitli", so the two
// fields cannot contradict each other.
Json sozlesme(const std::string& kisi, const std::string& dosya, const std::string& tarih, const Json& tutar,
              const Json& taksitler = Json::array())
{
    return {{"muvekkiller", {kisi}}, {"dosyalar", {dosya}}, {"tarih", tarih}, {"ucret_yontemi", "belirli"},
            {"tutar", tutar}, {"yuzde", nullptr}, {"odeme_plani", taksitler.empty() ? "pesin" : "taksitli"},
            {"taksitler", taksitler}, {"aciklama", ""}, {"belge_id", nullptr}};
}

// Links two accounts: a asks, b accepts. It answers the first incoming request it finds, so b must
// have no other request waiting; kim_ne_gorur calls it right after opening b's account. It returns
// void because a failing QCOMPARE leaves the function with a bare return.
void bagla(Istemci& a, Istemci& b, const std::string& b_id)
{
    QCOMPARE(a.iste("POST", "/baglantilar", {{"alici_id", b_id}}).durum, 200);
    const std::string istek = b.iste("GET", "/baglantilar").govde["gelen"][0]["id"];
    QCOMPARE(b.iste("POST", "/baglantilar/" + istek + "/yanit", {{"kabul", true}}).durum, 200);
}

// The whole answer for March 2025 as the owner reads it, worked out by hand from the records
// written in initTestCase.
Json sahibin_marti()
{
    // Fees are 1500.25 + 2000 = 3500.25, without the 777 of 28 February and the 999 of 1 April.
    // Expenses are 1200.5 + 0.25 = 1200.75, new contracts 5000 + 3000.3 = 8000.3. No case file was
    // opened in March 2025, since the program dates them today, and two of the three are pending.
    // Changing a record in initTestCase means reworking these sums.
    return {{"baslangic", "2025-03-01"},
            {"bitis", "2025-03-31"},
            {"hareketler",
             {{"ucret_alindi", {{"ad", "ücret alındı"}, {"adet", 2}, {"toplam", 3500.25}}},
              {"avans_alindi", {{"ad", "masraf avansı alındı"}, {"adet", 1}, {"toplam", 3000}}},
              {"masraf_yapildi", {{"ad", "masraf yapıldı"}, {"adet", 2}, {"toplam", 1200.75}}},
              {"avans_iade", {{"ad", "avans iade edildi"}, {"adet", 1}, {"toplam", 100}}}}},
            {"yeni_sozlesme", {{"adet", 2}, {"toplam", 8000.3}}},
            {"acilan_dosya", 0},
            {"derdest_dosya", 2}};
}

// The movements of an answer in which nothing counts: three kinds stay in it with zeros, while
// avans_iade is expected to be missing altogether. A refund shows up in the expected answers only
// where one was counted, as in sahibin_marti.
Json bos_hareketler()
{
    return {{"ucret_alindi", {{"ad", "ücret alındı"}, {"adet", 0}, {"toplam", 0}}},
            {"avans_alindi", {{"ad", "masraf avansı alındı"}, {"adet", 0}, {"toplam", 0}}},
            {"masraf_yapildi", {{"ad", "masraf yapıldı"}, {"adet", 0}, {"toplam", 0}}}};
}

}  // namespace

// The tests read one set of records, written once in initTestCase, which Qt Test runs before the
// other slots. Later tests must add no movement, contract or case file of the owner, or the fixed
// sums no longer hold; kim_ne_gorur adds accounts, links and shares only.
class TstRaporlar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One office: two clients, three case files (one closed), movements on the edges of March
    // 2025 and beside them, a contract paid at once and one in instalments in the month, one
    // contract of the first of April.
    void initTestCase()
    {
        // A port of 0 or less means the server did not come up; its first output is then shown as
        // the reason, before any request is tried.
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        c_ = std::make_unique<Istemci>(s_->port());
        a_id_ = hesap_ac(*s_, *c_, "avukat", "donem@rapor.tr", "7101").value("id", "");
        QVERIFY(!a_id_.empty());
        k1_ = kimlik(c_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}));
        k2_ = kimlik(c_->iste("POST", "/kisiler", {{"tur", "sirket"}, {"ad", "Deniz Lojistik A.Ş."}}));
        // Opens a case file with one client party and returns its id. The status is a parameter
        // because it decides whether the file counts as pending in the report.
        auto dosya = [&](const std::string& esas, const std::string& kisi, const std::string& durum) {
            return kimlik(c_->iste("POST", "/dosyalar",
                                   {{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_no", 3},
                                    {"birim_turu", "Asliye Hukuk"}, {"durum", durum},
                                    {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", esas}}}},
                                    {"taraflar", {{{"kisi_id", kisi}, {"rol", "davaci"}, {"muvekkil_mi", true}}}}}));
        };
        // The third file is closed and carries no money. It separates the two counts of files:
        // dosyalar() expects three opened today but two pending.
        f1_ = dosya("2025/11", k1_, "derdest");
        f2_ = dosya("2025/12", k2_, "derdest");
        f3_ = dosya("2024/90", k2_, "kapandi");
        // An empty id stands for a refused request; without this stop the movements below would be
        // sent with empty links.
        QVERIFY(!k1_.empty() && !k2_.empty() && !f1_.empty() && !f2_.empty() && !f3_.empty());
        // The fee dates sit on both sides of each edge: 1 and 31 March count, 28 February (the
        // last day of that month in 2025) and 1 April do not. The expense of 0.25 shows whether
        // the kuruş survive the sum. The four fees also belong to the same client, which
        // kisinin_sozlesmeleri relies on.
        for (const Json& h : {hareket("ucret_alindi", 1500.25, k1_, f1_, "2025-03-01"),
                              hareket("ucret_alindi", 2000, k1_, f1_, "2025-03-31"),
                              hareket("ucret_alindi", 999, k1_, f1_, "2025-04-01"),
                              hareket("ucret_alindi", 777, k1_, f1_, "2025-02-28"),
                              hareket("avans_alindi", 3000, k2_, f2_, "2025-03-10"),
                              hareket("masraf_yapildi", 1200.5, k2_, f2_, "2025-03-11"),
                              hareket("masraf_yapildi", 0.25, k1_, f1_, "2025-03-12"),
                              hareket("avans_iade", 100, k2_, f2_, "2025-03-15")}) {
            // The raw answer is printed on failure, so a refused record tells its reason.
            const Yanit y = c_->iste("POST", "/finans/hareketler", h);
            QVERIFY2(y.durum == 200, y.ham.c_str());
        }
        // Three instalments of 1000.1 make up the 3000.3 of the contract below. The fraction is
        // deliberate in effect: 1000.1 has no exact binary form, so a careless sum would show.
        const Json taksitler = {{{"id", nullptr}, {"vade", "2025-04-30"}, {"tutar", 1000.1}},
                                {{"id", nullptr}, {"vade", "2025-05-31"}, {"tutar", 1000.1}},
                                {{"id", nullptr}, {"vade", "2025-06-30"}, {"tutar", 1000.1}}};
        // The contract of 31 March is on the last day of the range and the one of 1 April just
        // beyond it, so the month holds two contracts worth 8000.3. The first and third pass no
        // instalments and are thereby paid at once.
        for (const Json& s : {sozlesme(k1_, f1_, "2025-03-05", 5000), sozlesme(k2_, f2_, "2025-03-31", 3000.3, taksitler),
                              sozlesme(k2_, f2_, "2025-04-01", 400)}) {
            const Yanit y = c_->iste("POST", "/sozlesmeler", s);
            QVERIFY2(y.durum == 200, y.ham.c_str());
        }
    }
    void cleanupTestCase()
    {
        // The client is let go before the server it talks to.
        c_.reset();
        s_.reset();
    }

    void sahibin_donemi()
    {
        const Yanit y = c_->iste("GET", "/raporlar/donem?baslangic=2025-03-01&bitis=2025-03-31");
        QCOMPARE(y.durum, 200);
        // The whole body is compared at once, so the names of the movement kinds and both file
        // counts are covered along with the sums.
        JSON_ESIT(y.govde, sahibin_marti());
    }

    // The edges of the range: a range of one day holds only that day's records.
    void sinir_gunleri_data()
    {
        QTest::addColumn<QString>("gun");
        QTest::addColumn<int>("ucret_adedi");
        QTest::addColumn<double>("ucret_toplami");
        QTest::addColumn<int>("sozlesme_adedi");
        QTest::addColumn<double>("sozlesme_toplami");
        // The contract of 5 March must stay out of this day although it belongs to the same month;
        // hence one fee and no contract.
        QTest::newRow("ayın ilk günü") << "2025-03-01" << 1 << 1500.25 << 0 << 0.0;
        // Fee and contract both fall on the closing day: 2000 and 3000.3. An end day left out of
        // the range would turn this row into zeros.
        QTest::newRow("ayın son günü") << "2025-03-31" << 1 << 2000.0 << 1 << 3000.3;
        QTest::newRow("bir gün sonrası") << "2025-04-01" << 1 << 999.0 << 1 << 400.0;
        QTest::newRow("bir gün öncesi") << "2025-02-28" << 1 << 777.0 << 0 << 0.0;
        // A day without records must still answer with the fee kind present, at zero, since the
        // test reads its fields without asking whether they exist.
        QTest::newRow("boş gün") << "2025-03-02" << 0 << 0.0 << 0 << 0.0;
    }
    void sinir_gunleri()
    {
        QFETCH(QString, gun);
        QFETCH(int, ucret_adedi);
        QFETCH(double, ucret_toplami);
        QFETCH(int, sozlesme_adedi);
        QFETCH(double, sozlesme_toplami);
        const std::string g = gun.toStdString();
        // The same day is sent as start and end, so the answer is empty unless both ends are
        // inclusive.
        const Json o = c_->iste("GET", "/raporlar/donem?baslangic=" + g + "&bitis=" + g).govde;
        QCOMPARE(o["hareketler"]["ucret_alindi"]["adet"].get<int>(), ucret_adedi);
        // Reading as double accepts a total sent as an integer, such as 2000. QCOMPARE compares
        // doubles with a small relative tolerance, and zero still equals zero.
        QCOMPARE(o["hareketler"]["ucret_alindi"]["toplam"].get<double>(), ucret_toplami);
        QCOMPARE(o["yeni_sozlesme"]["adet"].get<int>(), sozlesme_adedi);
        QCOMPARE(o["yeni_sozlesme"]["toplam"].get<double>(), sozlesme_toplami);
    }

    // Case files count by their opening day (today for files opened through the program);
    // pending ones are counted as of today whatever the range.
    void dosyalar()
    {
        // The range is today alone, which holds the three files opened in initTestCase and none of
        // the money, whose dates all lie in February to April 2025.
        const std::string bugun = iso(bugun_tr());
        const Json o = c_->iste("GET", "/raporlar/donem?baslangic=" + bugun + "&bitis=" + bugun).govde;
        // Three opened files include the closed one: its status does not matter to the opening
        // count, but it takes it out of the pending count below.
        JSON_ESIT(o["acilan_dosya"], Json(3));
        JSON_ESIT(o["derdest_dosya"], Json(2));
        JSON_ESIT(o["hareketler"], bos_hareketler());
    }

    void hatalar_data()
    {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<QString>("kod");
        // A missing end, a month 13 and a date with a time are all refused as bad dates. The last
        // row has two good dates in the wrong order and so gets a different code.
        QTest::newRow("bitiş yok") << "baslangic=2025-03-01" << "tarih_gecersiz";
        QTest::newRow("başlangıç bozuk") << "baslangic=2025-13-01&bitis=2025-03-31" << "tarih_gecersiz";
        QTest::newRow("saatli tarih") << "baslangic=2025-03-01T00:00:00&bitis=2025-03-31" << "tarih_gecersiz";
        QTest::newRow("bitiş önce") << "baslangic=2025-03-31&bitis=2025-03-01" << "gecersiz_bilgi";
    }
    void hatalar()
    {
        QFETCH(QString, sorgu);
        QFETCH(QString, kod);
        const Yanit y = c_->iste("GET", "/raporlar/donem?" + sorgu.toStdString());
        QCOMPARE(y.durum, 400);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
    }

    // A colleague reads the money of a shared case file only with the money flag, an employee
    // only with the finance section; case files as far as they are open to them.
    void kim_ne_gorur()
    {
        // Two further sessions on the same server: b as a lawyer, e as an employee. Their views
        // are compared with the owner's figures for March, one share at a time.
        Istemci b(s_->port()), e(s_->port());
        const std::string b_id = hesap_ac(*s_, b, "avukat", "meslektas@rapor.tr", "7102").value("id", "");
        const std::string e_id = hesap_ac(*s_, e, "calisan", "calisan@rapor.tr").value("id", "");
        QVERIFY(!b_id.empty() && !e_id.empty());
        bagla(*c_, b, b_id);
        bagla(*c_, e, e_id);
        const std::string mart = "/raporlar/donem?baslangic=2025-03-01&bitis=2025-03-31";

        // With the file shared but not its money, b gets zero sums and no contract, yet one
        // pending file: f1 counts, f2 is not shared.
        QCOMPARE(c_->iste("POST", "/paylasimlar", {{"alici_id", b_id}, {"dosya_id", f1_}, {"finans", false}}).durum, 200);
        Json o = b.iste("GET", mart).govde;
        JSON_ESIT(o["hareketler"], bos_hareketler());
        JSON_ESIT(o["yeni_sozlesme"], (Json{{"adet", 0}, {"toplam", 0}}));
        JSON_ESIT(o["derdest_dosya"], Json(1));

        // Posting the share of the same file again changes its flag. Now b sees what hangs on f1:
        // fees of 3500.25, the 0.25 expense and the 5000 contract, but neither the advance, the
        // refund nor the 1200.5 expense of f2.
        QCOMPARE(c_->iste("POST", "/paylasimlar", {{"alici_id", b_id}, {"dosya_id", f1_}, {"finans", true}}).durum, 200);
        o = b.iste("GET", mart).govde;
        JSON_ESIT(o["hareketler"],
                  (Json{{"ucret_alindi", {{"ad", "ücret alındı"}, {"adet", 2}, {"toplam", 3500.25}}},
                        {"avans_alindi", {{"ad", "masraf avansı alındı"}, {"adet", 0}, {"toplam", 0}}},
                        {"masraf_yapildi", {{"ad", "masraf yapıldı"}, {"adet", 1}, {"toplam", 0.25}}}}));
        JSON_ESIT(o["yeni_sozlesme"], (Json{{"adet", 1}, {"toplam", 5000}}));

        // Set before e's reads, since the figures expected from here on are those of the owner's
        // records and not of e's own.
        e.alan = a_id_;
        // The calendar section alone opens neither money nor case files, so even the pending count
        // is 0.
        QCOMPARE(c_->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"kategori", "takvim"}}).durum, 200);
        o = e.iste("GET", mart).govde;
        JSON_ESIT(o["hareketler"], bos_hareketler());
        JSON_ESIT(o["derdest_dosya"], Json(0));
        // The sections add up. Finance brings the owner's movements and contracts in full; the
        // file counts are left out of the comparison here because the files section comes in the
        // next step, after which the whole answer equals the owner's.
        QCOMPARE(c_->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"kategori", "finans"}}).durum, 200);
        o = e.iste("GET", mart).govde;
        JSON_ESIT(o["hareketler"], sahibin_marti()["hareketler"]);
        JSON_ESIT(o["yeni_sozlesme"], sahibin_marti()["yeni_sozlesme"]);
        QCOMPARE(c_->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"kategori", "dosyalar"}}).durum, 200);
        JSON_ESIT(e.iste("GET", mart).govde, sahibin_marti());
    }

    // The client's contracts with what was paid and what is left, and the instalments still
    // expected, as the account statement reads them.
    void kisinin_sozlesmeleri()
    {
        // The first client's four payments (5276.25) pay the 5000 contract; 276.25 is credit.
        Json o = c_->iste("GET", "/kisiler/" + k1_ + "/finans").govde;
        // The balance is what was agreed less what was paid: 5000 - 5276.25 = -276.25. A negative
        // figure is money in the client's favour. This answer has no range, so the fees of
        // February and April count too.
        JSON_ESIT(o["ucret_bakiyesi"], Json(-276.25));
        QCOMPARE(o["sozlesmeler"].size(), std::size_t(1));
        JSON_ESIT(o["sozlesmeler"][0]["tutar"], Json(5000));
        // The paid amount stops at the price of the contract; the surplus of 276.25 appears in the
        // balance and not here.
        JSON_ESIT(o["sozlesmeler"][0]["odenen"], Json(5000));
        JSON_ESIT(o["sozlesmeler"][0]["kalan"], Json(0));
        JSON_ESIT(o["beklenen"], Json::array());

        o = c_->iste("GET", "/kisiler/" + k2_ + "/finans").govde;
        // Nothing was paid as a fee, so both contracts stand open: 3000.3 + 400 = 3400.3. The
        // advance of 3000 from the same client is not set against fees.
        JSON_ESIT(o["ucret_bakiyesi"], Json(3400.3));
        QCOMPARE(o["sozlesmeler"].size(), std::size_t(2));
        // The contracts are expected oldest first: 31 March, then the 400 of 1 April.
        JSON_ESIT(o["sozlesmeler"][0]["tarih"], Json("2025-03-31"));
        JSON_ESIT(o["sozlesmeler"][0]["odenen"], Json(0));
        JSON_ESIT(o["sozlesmeler"][0]["kalan"], Json(3000.3));
        JSON_ESIT(o["sozlesmeler"][1]["kalan"], Json(400));
        // Only the three instalments are expected payments; the 400 contract, paid at once and
        // without instalments, adds no entry though it is still open.
        QCOMPARE(o["beklenen"].size(), std::size_t(3));
        JSON_ESIT(o["beklenen"][0]["vade"], Json("2025-04-30"));
        JSON_ESIT(o["beklenen"][2]["kalan_tutar"], Json(1000.1));
    }

private:
    // Members are destroyed in reverse order of declaration, so even without cleanupTestCase the
    // client would go before the server.
    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> c_;
    std::string a_id_, k1_, k2_, f1_, f2_, f3_;
};

AVELORA_TEST(TstRaporlar)

} // namespace tst_raporlar
#include "tst_raporlar.moc"
