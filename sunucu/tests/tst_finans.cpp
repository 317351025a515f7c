// The money desk over HTTP as the client uses it: movements booked by the server to the fee
// account, the expense trust or neither; fee contracts counted once however many clients share
// them; payments attributed to instalments at read time; the office summary and both balances of
// a client to the kuruş; the checks of the forms with their error codes; who sees what.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QTimeZone>

#include <set>

namespace tst_finans {

// Today where the offices are, as the server counts due days.
QDate bugun_tr()
{
    // The day changes in Istanbul while UTC is still on the day before: 22:30 UTC is already 01:30
    // of the next day there. A date taken from UTC would make overdue and due-day checks fail in
    // those three hours.
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Istanbul"))).date();
}

// Dates go out as year-month-day. In this form text order equals date order, which kisi_bakiyeleri
// uses to check the sorting.
std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

// Looking up a key with value() throws when the body is not an object, so that case is caught
// first. Callers get an empty string for any answer without an id and can test for it.
std::string kimlik(const Yanit& y) { return y.govde.is_object() ? y.govde.value("id", "") : ""; }

// Connects two accounts: a asks, b accepts.
void bagla(Istemci& a, Istemci& b, const std::string& b_id)
{
    // Takes the first incoming request of b, so b must have no other one waiting. A failed check
    // here returns from this helper alone; the calling test carries on and fails at its next step.
    QCOMPARE(a.iste("POST", "/baglantilar", {{"alici_id", b_id}}).durum, 200);
    const std::string istek = b.iste("GET", "/baglantilar").govde["gelen"][0]["id"];
    QCOMPARE(b.iste("POST", "/baglantilar/" + istek + "/yanit", {{"kabul", true}}).durum, 200);
}

// One office with two clients, each the client of one case file.
struct Buro {
    // The pairs belong together: k1 is the client in f1, k2 in f2. The pointer c is null until
    // buro_ac has run, which ret and kabul use to see whether their office is open. Because of
    // this pointer an office can be moved but not copied.
    std::unique_ptr<Istemci> c;
    std::string id, k1, k2, f1, f2;
};

// Builds the office through the same requests a client would send, without checking the answers. A
// failure leaves an empty id behind, so a caller that wants a clear message has to look at the ids
// itself.
Buro buro_ac(TestSunucusu& s, const std::string& eposta, const std::string& sicil)
{
    Buro b;
    b.c = std::make_unique<Istemci>(s.port());
    b.id = hesap_ac(s, *b.c, "avukat", eposta, sicil).value("id", "");
    b.k1 = kimlik(b.c->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}));
    b.k2 = kimlik(b.c->iste("POST", "/kisiler", {{"tur", "sirket"}, {"ad", "Deniz Lojistik A.Ş."}}));
    // Makes the given person the claimant and marks them as client. With 2026/11 the case file
    // later shows as "2026/11 · Ankara 3. Asliye Hukuk", the label the other tests compare with.
    auto dosya = [&](const std::string& esas, const std::string& kisi) {
        return kimlik(b.c->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_no", 3},
                                                      {"birim_turu", "Asliye Hukuk"},
                                                      {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", esas}}}},
                                                      {"taraflar", {{{"kisi_id", kisi}, {"rol", "davaci"}, {"muvekkil_mi", true}}}}}));
    };
    b.f1 = dosya("2026/11", b.k1);
    b.f2 = dosya("2026/12", b.k2);
    return b;
}

Json hareket(const std::string& tur, const Json& tutar, const std::string& kisi, const std::string& dosya,
             const std::string& tarih = iso(bugun_tr()))
{
    // Sends the full set of fields as the form does, with null where nothing was chosen. Person
    // and case file are passed as text, and an empty text becomes null. The amount is taken as
    // Json so that whole and fractional figures go through unchanged.
    return {{"tur", tur},
            {"tutar", tutar},
            {"tarih", tarih},
            {"muvekkil_kisi_id", kisi.empty() ? Json(nullptr) : Json(kisi)},
            {"dosya_id", dosya.empty() ? Json(nullptr) : Json(dosya)},
            {"taksit_id", nullptr},
            {"sozlesme_id", nullptr},
            {"masraf_turu", nullptr},
            {"makbuz_no", ""},
            {"aciklama", ""}};
}

// A contract in instalments of the given amounts, due a month apart from the first day.
Json taksitli(const std::vector<std::string>& muvekkiller, const std::vector<std::string>& dosyalar,
              const std::vector<std::pair<QDate, int>>& taksitler, const QDate& tarih = bugun_tr().addDays(-60))
{
    Json satirlar = Json::array();
    // The contract amount is the sum of its rows, so both agree without the caller giving a total:
    // three rows of 10000 make a contract of 30000. The rows have null ids because the server
    // assigns them.
    int toplam = 0;
    for (const auto& [vade, tutar] : taksitler) {
        satirlar.push_back({{"id", nullptr}, {"vade", iso(vade)}, {"tutar", tutar}});
        toplam += tutar;
    }
    return {{"muvekkiller", muvekkiller}, {"dosyalar", dosyalar}, {"tarih", iso(tarih)}, {"ucret_yontemi", "belirli"},
            {"tutar", toplam}, {"yuzde", nullptr}, {"odeme_plani", "taksitli"}, {"taksitler", satirlar},
            {"aciklama", ""}, {"belge_id", nullptr}};
}

// An id that is missing or not a string becomes empty instead of throwing, so the tests can check
// for it and the positions still match the instalments.
std::vector<std::string> taksit_idleri(const Json& sozlesme)
{
    std::vector<std::string> idler;
    for (const Json& t : sozlesme["taksitler"])
        idler.push_back(t["id"].is_string() ? t["id"].get<std::string>() : "");
    return idler;
}

// What each instalment of a contract has been paid, as the expected payments show it (a fully
// paid instalment is no longer listed).
std::vector<double> odenenler(Istemci& c, const Json& sozlesme)
{
    // Each instalment is first taken as fully paid, and the figure is replaced if the list of
    // expected payments still contains it. One of 1000 listed with 400 paid gives 400, one not
    // listed gives 1000. An id unknown to the server would therefore also read as fully paid, so
    // pass a contract with current ids.
    const Json beklenen = c.iste("GET", "/finans/beklenen").govde["taksitler"];
    std::vector<double> sonuc;
    for (const Json& t : sozlesme["taksitler"]) {
        double odenen = t["tutar"].get<double>();
        for (const Json& b : beklenen)
            if (b["id"] == t["id"])
                odenen = b["odenen"].get<double>();
        sonuc.push_back(odenen);
    }
    return sonuc;
}

// The office a_ is filled once, and ozet, kisi_bakiyeleri, beklenen_odemeler and listeler compare
// exact figures with it. Tests that book, edit or delete therefore open offices of their own, and
// erisim, which does book into a_, deletes its movement again.
class TstFinans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The books: a contract shared by two clients in three instalments (the first overdue and
    // partly paid, the second due this month, the third later), a contract of one client paid at
    // once, advances with an expense above its advance, costs awarded and an extra fee claim.
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = buro_ac(*s_, "defter@finans.tr", "6101");
        QVERIFY(!a_.id.empty() && !a_.k1.empty() && !a_.k2.empty() && !a_.f1.empty() && !a_.f2.empty());
        Istemci& c = *a_.c;
        const QDate bugun = bugun_tr();
        // The three due days are chosen so that the figures hold on whatever day the test runs.
        // The first of last month is past, the last day of this month is not yet overdue, and the
        // tenth two months ahead lies outside this month. The year is taken from the shifted date,
        // so in January last month is December of the year before.
        const QDate gecen_ay(bugun.addMonths(-1).year(), bugun.addMonths(-1).month(), 1);
        const QDate ay_sonu(bugun.year(), bugun.month(), bugun.daysInMonth());
        const QDate sonraki(bugun.addMonths(2).year(), bugun.addMonths(2).month(), 10);
        Yanit ortak = c.iste("POST", "/sozlesmeler",
                             taksitli({a_.k1, a_.k2}, {a_.f1}, {{gecen_ay, 10000}, {ay_sonu, 10000}, {sonraki, 10000}}));
        QCOMPARE(ortak.durum, 200);
        ortak_ = ortak.govde;
        // A contract paid at once has an amount but no instalments. It counts towards the fees
        // owed and the open contracts, while the list of expected payments does not show it.
        Yanit pesin = c.iste("POST", "/sozlesmeler",
                             {{"muvekkiller", {a_.k2}}, {"dosyalar", {a_.f2}}, {"tarih", iso(bugun.addDays(-30))},
                              {"ucret_yontemi", "belirli"}, {"tutar", 5000}, {"yuzde", nullptr}, {"odeme_plani", "pesin"},
                              {"taksitler", Json::array()}, {"aciklama", ""}, {"belge_id", nullptr}});
        QCOMPARE(pesin.durum, 200);
        pesin_ = pesin.govde;
        Json odeme = hareket("ucret_alindi", 4000, a_.k1, a_.f1, iso(bugun.addDays(-3)));
        // The payment is tied to the overdue instalment by the id the server gave it, which leaves
        // 6000 of that instalment and 26000 of the contract.
        odeme["taksit_id"] = ortak_["taksitler"][0]["id"];
        // Seven movements, and the later figures follow from them. The first client pays 4000 in
        // fees and has 1000 in advance against 1500 spent, which is 500 short. The second has 3000
        // against 1200.50, so 1799.50 is held, plus 7000 of awarded costs and a fee claim of 2500.
        // Changing one means changing the expectations in the tests below.
        for (const Json& h : {odeme, hareket("avans_alindi", 1000, a_.k1, a_.f1), hareket("masraf_yapildi", 1500, a_.k1, a_.f1),
                              hareket("avans_alindi", 3000, a_.k2, a_.f2), hareket("masraf_yapildi", 1200.5, a_.k2, a_.f2),
                              hareket("karsi_vekalet_ucreti", 7000, a_.k2, a_.f2), hareket("ucret_alacagi", 2500, a_.k2, a_.f2)}) {
            Yanit y = c.iste("POST", "/finans/hareketler", h);
            QVERIFY2(y.durum == 200, y.ham.c_str());
        }
    }
    void cleanupTestCase() { s_.reset(); }

    void ozet()
    {
        const Json o = a_.c->iste("GET", "/finans/ozet").govde;
        // 26000 left of the shared contract (counted once), 5000 of the other, 2500 extra claim.
        JSON_ESIT(o["ucret_alacagi"], Json(33500));
        // Both contracts still have money outstanding. The extra claim of 2500 is a movement and
        // not a contract, so it raises the total but not this count.
        JSON_ESIT(o["acik_sozlesme_sayisi"], Json(2));
        // Only what is held: the second client's 1799.50; the first is 500 short.
        JSON_ESIT(o["emanet_toplami"], Json(1799.5));
        JSON_ESIT(o["masraf_borclu_sayisi"], Json(1));
        // The month-end instalment alone makes up this figure. The 6000 still open on last month's
        // instalment is not added here but counted as overdue in the next line.
        JSON_ESIT(o["bu_ay_beklenen"], Json(10000));
        JSON_ESIT(o["geciken_taksit_sayisi"], Json(1));
    }

    // Each client carries the contracts they are jointly liable for; costs awarded against the
    // other side touch neither balance.
    void kisi_bakiyeleri_data()
    {
        QTest::addColumn<int>("kisi");
        QTest::addColumn<double>("ucret");
        QTest::addColumn<double>("emanet");
        QTest::addColumn<int>("hareket_sayisi");
        // The joint contract stands at 30000 less 4000. The trust balance may go below zero: 1000
        // less 1500 gives -500.
        QTest::newRow("ortak sözleşmeli, masraf borçlu") << 1 << 26000.0 << -500.0 << 3;
        // 26000 from the joint contract, 5000 from the own one and 2500 extra claim make 33500.
        // The joint 26000 is in both clients' balances, so adding the balances up gives more than
        // the office total in ozet. The 7000 of awarded costs is in neither figure but is one of
        // the four movements.
        QTest::newRow("iki sözleşme, ek ücret, karşı vekâlet") << 2 << 33500.0 << 1799.5 << 4;
    }
    void kisi_bakiyeleri()
    {
        QFETCH(int, kisi);
        QFETCH(double, ucret);
        QFETCH(double, emanet);
        QFETCH(int, hareket_sayisi);
        Yanit y = a_.c->iste("GET", "/kisiler/" + (kisi == 1 ? a_.k1 : a_.k2) + "/finans");
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.govde["ucret_bakiyesi"].get<double>(), ucret);
        QCOMPARE(y.govde["emanet_bakiyesi"].get<double>(), emanet);
        const Json& liste = y.govde["hareketler"];
        QCOMPARE(int(liste.size()), hareket_sayisi);
        // Equal days are allowed, since several movements carry today's date and no order among
        // them is required.
        for (std::size_t i = 1; i < liste.size(); ++i)   // newest first
            QVERIFY(liste[i - 1]["tarih"].get<std::string>() >= liste[i]["tarih"].get<std::string>());
        for (const Json& h : liste)
            QVERIFY(h.contains("tur") && h.contains("tutar") && h.contains("hesap"));
    }

    void beklenen_odemeler()
    {
        Json t = a_.c->iste("GET", "/finans/beklenen").govde["taksitler"];
        // Three rows, all of the joint contract: the one paid at once has no instalment to list.
        QCOMPARE(t.size(), std::size_t(3));
        const auto idler = taksit_idleri(ortak_);
        for (std::size_t i = 0; i < 3; ++i)   // by due day
            QCOMPARE(t[i]["id"].get<std::string>(), idler[i]);
        JSON_ESIT(t[0]["tutar"], Json(10000));
        JSON_ESIT(t[0]["kalan_tutar"], Json(6000));
        JSON_ESIT(t[0]["odenen"], Json(4000));
        JSON_ESIT(t[0]["kismi"], Json(true));
        // The first instalment was due in the previous month, so the days left are counted below
        // zero.
        QVERIFY(t[0]["kalan_gun"].get<int>() < 0);
        JSON_ESIT(t[1]["kismi"], Json(false));
        JSON_ESIT(t[1]["kalan_tutar"], Json(10000));
        // The days are counted from today in Istanbul. The value is read as qint64 because daysTo
        // returns that type and QCOMPARE wants the same type on both sides.
        QCOMPARE(t[1]["kalan_gun"].get<qint64>(), bugun_tr().daysTo(QDate::fromString(QString::fromStdString(t[1]["vade"]), Qt::ISODate)));
        JSON_ESIT(t[0]["muvekkil_adlari"], Json::array({"Ayşe Kaya", "Deniz Lojistik A.Ş."}));
        // This is the first client in the order the contract was sent with, not in order of name.
        JSON_ESIT(t[0]["ilk_muvekkil"], Json(a_.k1));
        JSON_ESIT(t[0]["sozlesme_no"], ortak_["no"]);
        // A client's expected payments: the contracts they are among the clients of.
        QCOMPARE(a_.c->iste("GET", "/finans/beklenen?kisi_id=" + a_.k2).govde["taksitler"].size(), std::size_t(3));
        // Asking for a person of another office gives an empty list and not an error.
        Buro baska = buro_ac(*s_, "beklenen@finans.tr", "6109");
        QVERIFY(baska.c->iste("GET", "/finans/beklenen?kisi_id=" + a_.k1).govde["taksitler"].empty());
    }

    // The list keys the finance page reads and the filters on the keys they mean.
    void listeler()
    {
        Istemci& c = *a_.c;
        const Json hepsi = c.iste("GET", "/finans/hareketler").govde["hareketler"];
        QCOMPARE(hepsi.size(), std::size_t(7));
        std::map<std::string, std::string> hesaplar;
        for (const Json& h : hepsi) {
            // Collects the account the server booked each kind to. Seven movements shrink to five
            // kinds, and comparing the whole map also catches a kind that is missing or
            // unexpected.
            hesaplar[h["tur"]] = h["hesap"];
            QVERIFY(h["muvekkil"] == "Ayşe Kaya" || h["muvekkil"] == "Deniz Lojistik A.Ş.");
            QVERIFY(h["dosya"].get<std::string>().rfind("2026/1", 0) == 0);
        }
        const std::map<std::string, std::string> beklenen = {
            {"ucret_alindi", "ucret"},   {"ucret_alacagi", "ucret"},           {"avans_alindi", "emanet"},
            {"masraf_yapildi", "emanet"}, {"karsi_vekalet_ucreti", "ucret_disi"}};
        QVERIFY(hesaplar == beklenen);
        auto say = [&](const std::string& sorgu) { return c.iste("GET", "/finans/hareketler?" + sorgu).govde["hareketler"].size(); };
        // Two advances and two expenses are in the trust, the payment and the claim in the fee
        // account. That makes six of the seven; the awarded costs belong to neither.
        QCOMPARE(say("hesap=emanet"), std::size_t(4));
        QCOMPARE(say("hesap=ucret"), std::size_t(2));
        QCOMPARE(say("kisi_id=" + a_.k1), std::size_t(3));
        QCOMPARE(say("dosya_id=" + a_.f2), std::size_t(4));
        // The filters are combined, not alternatives: of the second client's four movements, the
        // claim of 2500 is the one in the fee account.
        QCOMPARE(say("hesap=ucret&kisi_id=" + a_.k2), std::size_t(1));

        const Json sozlesmeler = c.iste("GET", "/sozlesmeler").govde["sozlesmeler"];
        QCOMPARE(sozlesmeler.size(), std::size_t(2));
        for (const Json& s : sozlesmeler) {
            // The contract is recognised by its id, so the check does not depend on the order of
            // the list.
            const bool ortak = s["id"] == ortak_["id"];
            JSON_ESIT(s["kalan"], Json(ortak ? 26000 : 5000));
            JSON_ESIT(s["muvekkil_adlari"], ortak ? Json::array({"Ayşe Kaya", "Deniz Lojistik A.Ş."}) : Json::array({"Deniz Lojistik A.Ş."}));
            JSON_ESIT(s["dosya_adlari"], Json::array({ortak ? "2026/11 · Ankara 3. Asliye Hukuk" : "2026/12 · Ankara 3. Asliye Hukuk"}));
        }
        auto sozlesme_sayisi = [&](const std::string& sorgu) { return c.iste("GET", "/sozlesmeler?" + sorgu).govde["sozlesmeler"].size(); };
        QCOMPARE(sozlesme_sayisi("kisi_id=" + a_.k1), std::size_t(1));
        // The second client finds both contracts, since being one of several clients is enough for
        // the filter.
        QCOMPARE(sozlesme_sayisi("kisi_id=" + a_.k2), std::size_t(2));
        QCOMPARE(sozlesme_sayisi("dosya_id=" + a_.f2), std::size_t(1));
        JSON_ESIT(c.iste("GET", "/sozlesmeler/" + ortak_["id"].get<std::string>()).govde["kalan"], Json(26000));
    }

    // Payments go to the chosen instalment, their excess to the contract's other open instalments
    // by due day; untied payments to the payer's contracts, oldest first; payments whose
    // instalment was replaced by a regeneration stay paid, on their own contract.
    void odeme_dagitimi_data()
    {
        // A row gives the payments in order and what each of three instalments of 1000 must show
        // as paid afterwards. The same payments are tried with and without an older contract of
        // the same client, to see whether money strays to it.
        QTest::addColumn<QList<int>>("hangi");   // instalment index paid, -1 for none
        QTest::addColumn<QList<int>>("tutar");
        QTest::addColumn<bool>("yenile");
        QTest::addColumn<QList<double>>("odenen");
        QTest::addColumn<double>("eski");   // paid on an older contract of the same client; -1: none
        QTest::newRow("seçilen taksit") << QList<int>{1} << QList<int>{400} << false << QList<double>{0, 400, 0} << -1.0;
        // 1500 is paid on the second instalment. It takes its 1000, and the remaining 500 goes to
        // the first, which is the earliest one open.
        QTest::newRow("fazlası vade sırasıyla") << QList<int>{1} << QList<int>{1500} << false << QList<double>{500, 1000, 0} << -1.0;
        QTest::newRow("fazlası kendi sözleşmesinde") << QList<int>{1} << QList<int>{1500} << false << QList<double>{500, 1000, 0} << 0.0;
        // Two payments of 700 on the third instalment make 1400: 1000 fills it, and the 400 left
        // over goes to the first.
        QTest::newRow("iki ödeme aynı taksite") << QList<int>{2, 2} << QList<int>{700, 700} << false << QList<double>{400, 0, 1000} << -1.0;
        QTest::newRow("taksite bağlanmamış") << QList<int>{-1} << QList<int>{1500} << false << QList<double>{1000, 500, 0} << -1.0;
        // Without a chosen instalment the older contract comes first and takes its 1000. The 500
        // left reaches the first instalment of the newer one.
        QTest::newRow("bağlanmamış en eski sözleşmeye") << QList<int>{-1} << QList<int>{1500} << false << QList<double>{500, 0, 0} << 1000.0;
        // The tied 800 counts first although it was paid a day later. The untied 600 then adds the
        // 200 missing on the first instalment and puts 400 on the second.
        QTest::newRow("bağlı olan önce") << QList<int>{-1, 0} << QList<int>{600, 800} << false << QList<double>{1000, 400, 0} << -1.0;
        // The instalments that were paid no longer exist after the regeneration. Their 1300 is
        // spread over the new rows by due day: 1000 on the first, 300 on the second. In the next
        // row the older contract gets nothing, because the payments still belong to this one.
        QTest::newRow("taksitler yeniden oluşturuldu") << QList<int>{1, 2} << QList<int>{1000, 300} << true << QList<double>{1000, 300, 0} << -1.0;
        QTest::newRow("yeniden oluşturulan kendi sözleşmesinde") << QList<int>{1, 2} << QList<int>{1000, 300} << true
                                                                << QList<double>{1000, 300, 0} << 0.0;
    }
    void odeme_dagitimi()
    {
        QFETCH(QList<int>, hangi);
        QFETCH(QList<int>, tutar);
        QFETCH(bool, yenile);
        QFETCH(QList<double>, odenen);
        QFETCH(double, eski);
        // Each row gets an office of its own, since payments of one row would change the figures
        // of the next. The counter keeps the e-mail and the bar number different: the first row
        // registers with 6201, the second with 6202.
        ++sayac_;
        Buro b = buro_ac(*s_, "dagitim" + std::to_string(sayac_) + "@finans.tr", std::to_string(6200 + sayac_));
        const QDate ilk = bugun_tr().addDays(-20);
        Json eski_sozlesme;
        // The older contract is dated 90 days back, against 60 for the other, and its instalment
        // is also due earlier. A negative value in the row means that it is not created.
        if (eski >= 0)
            eski_sozlesme = b.c->iste("POST", "/sozlesmeler", taksitli({b.k1}, {b.f1}, {{ilk.addDays(-30), 1000}}, bugun_tr().addDays(-90))).govde;
        Json sozlesme = b.c->iste("POST", "/sozlesmeler", taksitli({b.k1}, {b.f1}, {{ilk, 1000}, {ilk.addMonths(1), 1000},
                                                                                   {ilk.addMonths(2), 1000}})).govde;
        for (int i = 0; i < hangi.size(); ++i) {
            // The payments are dated on successive days, starting ten days ago, so their order in
            // the row is also their order in time.
            Json h = hareket("ucret_alindi", tutar[i], b.k1, b.f1, iso(bugun_tr().addDays(-10 + i)));
            h["taksit_id"] = hangi[i] < 0 ? Json(nullptr) : sozlesme["taksitler"][hangi[i]]["id"];
            Yanit y = b.c->iste("POST", "/finans/hareketler", h);
            QVERIFY2(y.durum == 200, y.ham.c_str());
            // The request sends no contract. The server derives it from the instalment and leaves
            // it null for an untied payment.
            JSON_ESIT(y.govde["sozlesme_id"], hangi[i] < 0 ? Json(nullptr) : sozlesme["id"]);
        }
        if (yenile) {   // the form sends generated rows without ids
            Json yeni = sozlesme;
            for (Json& t : yeni["taksitler"])
                t["id"] = nullptr;
            Yanit y = b.c->iste("PUT", "/sozlesmeler/" + sozlesme["id"].get<std::string>(), yeni);
            QCOMPARE(y.durum, 200);
            // None of the old ids may come back, in any position. Inside this loop eski is an old
            // instalment id and hides the amount of the same name.
            for (const std::string& id : taksit_idleri(y.govde))
                for (const std::string& eski : taksit_idleri(sozlesme))
                    QVERIFY(id != eski);
            // From here on the contract with the new ids is needed. The old ids are no longer
            // among the expected payments, and odenenler would take them for fully paid.
            sozlesme = y.govde;
        }
        const std::vector<double> sonuc = odenenler(*b.c, sozlesme);
        QCOMPARE(QList<double>(sonuc.begin(), sonuc.end()), odenen);
        double toplam = 0;
        for (int t : tutar)
            toplam += t;
        const double eski_tutar = eski >= 0 ? 1000 : 0;
        if (eski >= 0)
            QCOMPARE(odenenler(*b.c, eski_sozlesme), std::vector<double>{eski});
        // What the older contract took does not reduce this one: 1500 paid with 1000 of it going
        // to the older contract leaves 3000 - 500 = 2500. The max() turns the -1 for "no older
        // contract" into zero.
        JSON_ESIT(b.c->iste("GET", "/sozlesmeler/" + sozlesme["id"].get<std::string>()).govde["kalan"],
                  Json(3000 - toplam + std::max(0.0, eski)));
        // The client's balance does not depend on how the money was spread. It is the sum of the
        // contracts less the payments, for example 3000 + 1000 - 1500 = 2500.
        JSON_ESIT(b.c->iste("GET", "/kisiler/" + b.k1 + "/finans").govde["ucret_bakiyesi"], Json(3000 + eski_tutar - toplam));
    }

    // The movement form does not show the stored instalment again: an edit that sends none keeps
    // the link while the client stays; the contract is always the server's.
    void duzenleme_taksit_bagini_korur()
    {
        Buro b = buro_ac(*s_, "duzenle@finans.tr", "6301");
        Istemci& c = *b.c;
        const Json sozlesme = c.iste("POST", "/sozlesmeler", taksitli({b.k1}, {b.f1}, {{bugun_tr(), 1000}, {bugun_tr().addMonths(1), 1000}})).govde;
        // The second instalment is used on purpose. Losing the link would move the 400 to the
        // first one, which is due earlier, and the figures would show it.
        const std::string ikinci = sozlesme["taksitler"][1]["id"];
        Json h = hareket("ucret_alindi", 400, b.k1, b.f1);
        h["taksit_id"] = ikinci;
        h["sozlesme_id"] = "424242";   // not the client's to say
        const Json kayit = c.iste("POST", "/finans/hareketler", h).govde;
        JSON_ESIT(kayit["sozlesme_id"], sozlesme["id"]);
        const std::string yol = "/finans/hareketler/" + kayit["id"].get<std::string>();

        Json duzeltme = h;
        duzeltme["taksit_id"] = nullptr;
        duzeltme["sozlesme_id"] = kayit["sozlesme_id"];
        duzeltme["makbuz_no"] = "SM2026000000123";
        Yanit y = c.iste("PUT", yol, duzeltme);
        QCOMPARE(y.durum, 200);
        // Null from the form is read as "not shown" and not as "remove the link", because client
        // and kind are unchanged. The receipt number from the same request is stored.
        JSON_ESIT(y.govde["taksit_id"], Json(ikinci));
        JSON_ESIT(y.govde["sozlesme_id"], sozlesme["id"]);
        QCOMPARE(y.govde["makbuz_no"].get<std::string>(), std::string("SM2026000000123"));
        QCOMPARE(odenenler(c, sozlesme), (std::vector<double>{0, 400}));

        // Choosing another instalment moves the payment.
        duzeltme["taksit_id"] = sozlesme["taksitler"][0]["id"];
        JSON_ESIT(c.iste("PUT", yol, duzeltme).govde["taksit_id"], sozlesme["taksitler"][0]["id"]);
        // The 400 has moved as a whole; nothing stays behind on the instalment it was tied to
        // before.
        QCOMPARE(odenenler(c, sozlesme), (std::vector<double>{400, 0}));

        // Another client: the old client's instalment is no longer theirs.
        duzeltme["taksit_id"] = nullptr;
        // The case file is changed along with the client, as f1 belongs to the first client. The
        // link to the instalment and the contract must then both be gone, and the first client's
        // instalments are unpaid again.
        duzeltme["muvekkil_kisi_id"] = b.k2;
        duzeltme["dosya_id"] = b.f2;
        y = c.iste("PUT", yol, duzeltme);
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["taksit_id"], Json(nullptr));
        JSON_ESIT(y.govde["sozlesme_id"], Json(nullptr));
        QCOMPARE(odenenler(c, sozlesme), (std::vector<double>{0, 0}));
    }

    // Instalment ids are the server's: unique across contracts, kept on an edit that sends them
    // back, fresh for new rows and for ids the client made up or took from another contract.
    void taksit_kimlikleri()
    {
        Buro b = buro_ac(*s_, "kimlik@finans.tr", "6401");
        Istemci& c = *b.c;
        const QDate v = bugun_tr();
        Json s1 = taksitli({b.k1}, {b.f1}, {{v, 100}, {v.addMonths(1), 100}});
        s1["taksitler"][0]["id"] = "tk1";   // made up
        s1 = c.iste("POST", "/sozlesmeler", s1).govde;
        // This contract is sent with no case file at all, which the server accepts.
        const Json s2 = c.iste("POST", "/sozlesmeler", taksitli({b.k2}, {}, {{v, 100}, {v.addMonths(1), 100}, {v.addMonths(2), 100}})).govde;
        std::set<std::string> hepsi;
        // The two addresses have different types, as s1 can be changed and s2 cannot. The cast
        // gives the list one common type; without it the code does not compile.
        for (const Json* s : {static_cast<const Json*>(&s1), &s2})
            for (const std::string& id : taksit_idleri(*s)) {
                QVERIFY(!id.empty());
                // insert() reports false for a value already in the set, so an id used twice in
                // either contract fails here and is printed. The set is also needed below as the
                // list of ids already taken.
                QVERIFY2(hepsi.insert(id).second, id.c_str());
            }
        const auto eski = taksit_idleri(s1);
        QVERIFY(eski[0] != "tk1");   // the first contract of this server already holds it

        // Kept row, a second copy of it, another contract's id, and a new row.
        Json d = s1;
        // The four amounts add up to 200, the amount the contract already has, so the edit changes
        // the rows but not the total.
        d["taksitler"] = Json::array({{{"id", eski[1]}, {"vade", iso(v)}, {"tutar", 150}},
                                      {{"id", eski[1]}, {"vade", iso(v.addDays(1))}, {"tutar", 10}},
                                      {{"id", s2["taksitler"][0]["id"]}, {"vade", iso(v.addMonths(1))}, {"tutar", 20}},
                                      {{"id", nullptr}, {"vade", iso(v.addMonths(2))}, {"tutar", 20}}});
        Yanit y = c.iste("PUT", "/sozlesmeler/" + s1["id"].get<std::string>(), d);
        QCOMPARE(y.durum, 200);
        const auto yeni = taksit_idleri(y.govde);
        // The id follows the row and not its place: the former second instalment is now the first,
        // with another amount, and keeps its id. The first row to claim an id gets it, so the copy
        // after it receives a new one, like the other two.
        QCOMPARE(yeni[0], eski[1]);
        for (std::size_t i = 1; i < yeni.size(); ++i)
            QVERIFY2(!hepsi.count(yeni[i]) && !yeni[i].empty(), yeni[i].c_str());
        QCOMPARE(std::set<std::string>(yeni.begin(), yeni.end()).size(), yeni.size());
        // The other contract still has its own.
        JSON_ESIT(c.iste("GET", "/sozlesmeler/" + s2["id"].get<std::string>()).govde["taksitler"], s2["taksitler"]);
    }

    // Every check of the forms also on the server, with its error code; nothing is stored.
    void ret_data()
    {
        // Each row puts one thing wrong into an otherwise valid record. TAKSIT and K2 stand for
        // ids that exist only at run time and are filled in by the test. The last column is the
        // field named in the answer, empty where the answer names none.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("degisim");   // merged into a valid record
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");
        const QString h = "/finans/hareketler", s = "/sozlesmeler";
        QTest::newRow("tür bilinmiyor") << h << QByteArray(R"({"tur":"masraf"})") << "tur_gecersiz" << "";
        QTest::newRow("tür yok") << h << QByteArray(R"({"tur":null})") << "tur_gecersiz" << "";
        QTest::newRow("tutar yok") << h << QByteArray(R"({"tutar":null})") << "tutar_gecersiz" << "";
        QTest::newRow("tutar sıfır") << h << QByteArray(R"({"tutar":0})") << "tutar_gecersiz" << "";
        QTest::newRow("tutar eksi") << h << QByteArray(R"({"tutar":-250})") << "tutar_gecersiz" << "";
        QTest::newRow("tutar metin") << h << QByteArray(R"({"tutar":"100"})") << "tutar_gecersiz" << "";
        QTest::newRow("üç ondalık") << h << QByteArray(R"({"tutar":12.345})") << "tutar_gecersiz" << "";
        QTest::newRow("akıl dışı büyük") << h << QByteArray(R"({"tutar":1e15})") << "tutar_gecersiz" << "";
        QTest::newRow("tarih yok gün") << h << QByteArray(R"({"tarih":"2026-02-30"})") << "tarih_gecersiz" << "tarih";
        QTest::newRow("tarih Türkçe") << h << QByteArray(R"({"tarih":"31.01.2026"})") << "tarih_gecersiz" << "tarih";
        QTest::newRow("müvekkil yok") << h << QByteArray(R"({"muvekkil_kisi_id":null})") << "gecersiz_bilgi" << "muvekkil_kisi_id";
        // The instalment is real and belongs to this client. It is refused because an advance is
        // not a payment of fees.
        QTest::newRow("taksit avansa") << h << QByteArray(R"({"tur":"avans_alindi","taksit_id":"TAKSIT"})") << "gecersiz_bilgi" << "taksit_id";
        QTest::newRow("uydurma taksit") << h << QByteArray(R"({"taksit_id":"tk999999"})") << "gecersiz_bilgi" << "taksit_id";
        // The case file is removed as well, since it belongs to the first client. That leaves the
        // foreign instalment as the one thing to object to.
        QTest::newRow("başka müvekkilin taksidi") << h << QByteArray(R"({"muvekkil_kisi_id":"K2","dosya_id":null,"taksit_id":"TAKSIT"})")
                                                << "gecersiz_bilgi" << "taksit_id";
        QTest::newRow("masraf türü ücrete") << h << QByteArray(R"({"masraf_turu":"Harç"})") << "gecersiz_bilgi" << "masraf_turu";
        QTest::newRow("müvekkilsiz sözleşme") << s << QByteArray(R"({"muvekkiller":[]})") << "gecersiz_bilgi" << "muvekkiller";
        QTest::newRow("ücret yöntemi bilinmiyor") << s << QByteArray(R"({"ucret_yontemi":"tarife"})") << "gecersiz_bilgi" << "ucret_yontemi";
        QTest::newRow("belirli tutarsız") << s << QByteArray(R"({"tutar":null})") << "tutar_gecersiz" << "";
        // The mixed method needs both parts: a percentage does not make up for a missing amount.
        QTest::newRow("karma tutarsız") << s << QByteArray(R"({"ucret_yontemi":"karma","tutar":null,"yuzde":10})") << "tutar_gecersiz" << "";
        QTest::newRow("yüzde yüzü aşar") << s << QByteArray(R"({"ucret_yontemi":"karma","yuzde":120})") << "gecersiz_bilgi" << "yuzde";
        QTest::newRow("ödeme planı bilinmiyor") << s << QByteArray(R"({"odeme_plani":"asamali"})") << "gecersiz_bilgi" << "odeme_plani";
        QTest::newRow("taksit vadesi bozuk") << s << QByteArray(R"({"taksitler":[{"id":null,"vade":"2026-13-01","tutar":100}]})")
                                           << "tarih_gecersiz" << "taksitler";
        // An error inside an instalment row names the list taksitler, while the same code for the
        // amount of the record itself comes without a field.
        QTest::newRow("taksit tutarı sıfır") << s << QByteArray(R"({"taksitler":[{"id":null,"vade":"2026-03-01","tutar":0}]})")
                                           << "tutar_gecersiz" << "taksitler";
    }
    void ret()
    {
        QFETCH(QString, yol);
        QFETCH(QByteArray, degisim);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        // Qt Test calls this function once per row on the same object, so the office is opened for
        // the first row and kept. Its one contract supplies the real instalment id. As the refused
        // records are not stored, the rows do not disturb each other.
        if (!ret_.c) {
            ret_ = buro_ac(*s_, "ret@finans.tr", "6501");
            ret_taksit_ = ret_.c->iste("POST", "/sozlesmeler", taksitli({ret_.k1}, {ret_.f1}, {{bugun_tr(), 500}})).govde["taksitler"][0]["id"];
        }
        Istemci& c = *ret_.c;
        degisim.replace("TAKSIT", QByteArray::fromStdString(ret_taksit_)).replace("K2", QByteArray::fromStdString(ret_.k2));
        Json govde = yol == "/sozlesmeler" ? taksitli({ret_.k1}, {ret_.f1}, {{bugun_tr(), 500}}) : hareket("ucret_alindi", 500, ret_.k1, ret_.f1);
        // update() replaces keys at the top level only. A row that gives taksitler therefore
        // replaces the whole list and does not merge into its rows.
        govde.update(Json::parse(degisim.toStdString()));
        const std::string anahtar = yol == "/sozlesmeler" ? "sozlesmeler" : "hareketler";
        // Counting before and after the request shows that a refused record was not stored, and
        // does so without knowing how many the office holds.
        const std::size_t once = c.iste("GET", yol.toStdString()).govde[anahtar].size();
        Yanit y = c.iste("POST", yol.toStdString(), govde);
        QCOMPARE(y.durum, 400);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        QCOMPARE(QString::fromStdString(y.govde["detail"].value("alan", "")), alan);
        QCOMPARE(c.iste("GET", yol.toStdString()).govde[anahtar].size(), once);
    }

    // What the server makes of an accepted record: amounts to the kuruş, what a method does not
    // use dropped, the percentage warning, server-set keys never taken from the body.
    void kabul_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("degisim");
        QTest::addColumn<QByteArray>("beklenen");   // keys of the answer
        const QString h = "/finans/hareketler", s = "/sozlesmeler";
        QTest::newRow("kuruşlu tutar") << h << QByteArray(R"({"tutar":72000.75})") << QByteArray(R"({"tutar":72000.75,"hesap":"ucret"})");
        // 0.29 has no exact binary form, and 0.29 * 100 comes out slightly below 29. Cutting off
        // the fraction would make 28 kuruş of it, which this row would catch.
        QTest::newRow("ondalık yuvarlanmaz") << h << QByteArray(R"({"tutar":0.29})") << QByteArray(R"({"tutar":0.29})");
        QTest::newRow("hesap sunucunun") << h << QByteArray(R"({"tur":"avans_alindi","hesap":"ucret","muvekkil":"Uydurma"})")
                                         << QByteArray(R"({"hesap":"emanet","muvekkil":"Deniz Lojistik A.Ş.","sozlesme_id":null})");
        // This is a kind of movement that may come without a client; the same null is refused for
        // a fee payment in ret_data.
        QTest::newRow("karşı vekâlet müvekkilsiz") << h << QByteArray(R"({"tur":"karsi_vekalet_ucreti","muvekkil_kisi_id":null})")
                                                   << QByteArray(R"({"hesap":"ucret_disi","muvekkil":null})");
        QTest::newRow("masraf türüyle") << h << QByteArray(R"({"tur":"masraf_yapildi","masraf_turu":" Harç "})")
                                        << QByteArray(R"({"masraf_turu":"Harç","hesap":"emanet"})");
        // With the pure percentage method the amount of 5000 is dropped and not reported as an
        // error. Nothing is then owed, so kalan is 0.
        QTest::newRow("yüzde usulü tutar almaz") << s << QByteArray(R"({"ucret_yontemi":"yuzde","tutar":5000,"yuzde":20,"odeme_plani":"pesin"})")
                                                << QByteArray(R"({"tutar":null,"yuzde":20,"taksitler":[],"uyarilar":[],"kalan":0})");
        // Above the limit the record is still saved with status 200; the warning just comes with
        // the answer. The next row shows that 25 itself is still within the limit.
        QTest::newRow("yüzde sınırın üstünde") << s << QByteArray(R"({"ucret_yontemi":"karma","yuzde":30})")
                                              << QByteArray(R"({"yuzde":30,"uyarilar":[{"kod":"yuzde_sinir_ustu"}]})");
        QTest::newRow("yüzde tam sınırda") << s << QByteArray(R"({"ucret_yontemi":"karma","yuzde":25})") << QByteArray(R"({"uyarilar":[]})");
        QTest::newRow("sıfır yüzde yok sayılır") << s << QByteArray(R"({"ucret_yontemi":"karma","yuzde":0})") << QByteArray(R"({"yuzde":null})");
        QTest::newRow("başarıya bağlı tutarsız") << s << QByteArray(R"({"ucret_yontemi":"basariya_bagli","tutar":null,"odeme_plani":"pesin"})")
                                                << QByteArray(R"({"tutar":null,"kalan":0})");
        // The valid record it is merged into still carries one instalment of 500. It is thrown
        // away with this payment plan, and the amount of 900 stands alone.
        QTest::newRow("peşinde taksit tutulmaz") << s << QByteArray(R"({"odeme_plani":"pesin","tutar":900})")
                                                << QByteArray(R"({"taksitler":[],"kalan":900})");
        QTest::newRow("istemcinin kalanı atılır") << s << QByteArray(R"({"kalan":0,"muvekkil_adlari":["X"],"dosya_adlari":["Y"]})")
                                                 << QByteArray(R"({"kalan":500,"muvekkil_adlari":["Ayşe Kaya"],"dosya_adlari":["2026/11 · Ankara 3. Asliye Hukuk"]})");
    }
    void kabul()
    {
        QFETCH(QString, yol);
        QFETCH(QByteArray, degisim);
        QFETCH(QByteArray, beklenen);
        if (!kabul_.c)
            kabul_ = buro_ac(*s_, "kabul@finans.tr", "6601");
        // Movements of the second client, contracts of the first: no payment here pays a contract.
        Json govde = yol == "/sozlesmeler" ? taksitli({kabul_.k1}, {kabul_.f1}, {{bugun_tr(), 500}}) : hareket("ucret_alindi", 500, kabul_.k2, kabul_.f2);
        govde.update(Json::parse(degisim.toStdString()));
        Yanit y = kabul_.c->iste("POST", yol.toStdString(), govde);
        QVERIFY2(y.durum == 200, y.ham.c_str());
        // The record is fetched again by its id, so the expected values are checked in what was
        // stored and not just in the answer to the save.
        const Json okunan = kabul_.c->iste("GET", yol.toStdString() + "/" + kimlik(y)).govde;
        const Json beklenen_json = Json::parse(beklenen.toStdString());   // items() of a temporary would dangle
        for (const auto& [anahtar, deger] : beklenen_json.items()) {
            // The presence of the key is checked first because several rows expect null, and
            // reading a missing key would give null too.
            QVERIFY2(y.govde.contains(anahtar), anahtar.c_str());
            JSON_ESIT(y.govde[anahtar], deger);
            if (anahtar != "uyarilar")   // a warning belongs to the save
                JSON_ESIT(okunan[anahtar], deger);
        }
    }

    // Money is seen by the owner, an employee with the finance section, or through a case file
    // shared with its money, and then only that case file's; otherwise the figures are zeros and
    // the lists empty.
    void erisim()
    {
        // Goes through the ways to see money in a_ one after the other: a colleague with the case
        // file without its money, with it, and without it again, then an employee with the
        // calendar and with the finance section. Earlier shares stay in place, so the order of the
        // steps matters.
        Istemci b(s_->port()), e(s_->port());
        const std::string b_id = hesap_ac(*s_, b, "avukat", "meslektas@finans.tr", "6701").value("id", "");
        const std::string e_id = hesap_ac(*s_, e, "calisan", "calisan@finans.tr").value("id", "");
        QVERIFY(!b_id.empty() && !e_id.empty());
        bagla(*a_.c, b, b_id);
        bagla(*a_.c, e, e_id);
        // The whole summary is compared with this object, so a figure above zero in any of the six
        // fields would show. A person without access gets zeros and not an error.
        const Json sifir = {{"ucret_alacagi", 0},  {"acik_sozlesme_sayisi", 0}, {"emanet_toplami", 0},
                            {"masraf_borclu_sayisi", 0}, {"bu_ay_beklenen", 0}, {"geciken_taksit_sayisi", 0}};
        auto bos_mu = [&](Istemci& c) {
            JSON_ESIT(c.iste("GET", "/finans/ozet").govde, sifir);
            QVERIFY(c.iste("GET", "/finans/hareketler").govde["hareketler"].empty());
            QVERIFY(c.iste("GET", "/sozlesmeler").govde["sozlesmeler"].empty());
            QVERIFY(c.iste("GET", "/finans/beklenen").govde["taksitler"].empty());
        };

        // The case file shared without its money.
        QCOMPARE(a_.c->iste("POST", "/paylasimlar", {{"alici_id", b_id}, {"dosya_id", a_.f1}, {"finans", false}}).durum, 200);
        // The case file itself opens, so the empty money lists that follow are due to the missing
        // finance right and not to a missing share.
        QCOMPARE(b.iste("GET", "/dosyalar/" + a_.f1).durum, 200);
        bos_mu(b);
        QCOMPARE(b.iste("GET", "/sozlesmeler/" + ortak_["id"].get<std::string>()).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(b.iste("POST", "/finans/hareketler", hareket("avans_alindi", 100, a_.k1, a_.f1)).durum, 404);

        // With its money: that case file's records only.
        QCOMPARE(a_.c->iste("POST", "/paylasimlar", {{"alici_id", b_id}, {"dosya_id", a_.f1}, {"finans", true}}).durum, 200);
        const Json o = b.iste("GET", "/finans/ozet").govde;
        // These are the books seen through f1 alone. The trust total is 0 because the one client
        // there is 500 short, and that client is the one counted as owing expenses. The second
        // contract and the 2500 claim hang on f2 and are left out.
        JSON_ESIT(o, (Json{{"ucret_alacagi", 26000}, {"acik_sozlesme_sayisi", 1}, {"emanet_toplami", 0},
                           {"masraf_borclu_sayisi", 1}, {"bu_ay_beklenen", 10000}, {"geciken_taksit_sayisi", 1}}));
        const Json hareketler = b.iste("GET", "/finans/hareketler").govde["hareketler"];
        QCOMPARE(hareketler.size(), std::size_t(3));
        for (const Json& h : hareketler) {
            JSON_ESIT(h["dosya_id"], Json(a_.f1));
            JSON_ESIT(h["muvekkil"], Json("Ayşe Kaya"));
        }
        const Json sozlesmeler = b.iste("GET", "/sozlesmeler").govde["sozlesmeler"];
        QCOMPARE(sozlesmeler.size(), std::size_t(1));
        JSON_ESIT(sozlesmeler[0]["id"], ortak_["id"]);
        QCOMPARE(b.iste("GET", "/finans/beklenen").govde["taksitler"].size(), std::size_t(3));
        const Json kisi = b.iste("GET", "/kisiler/" + a_.k1 + "/finans").govde;
        JSON_ESIT(kisi["ucret_bakiyesi"], Json(26000));
        JSON_ESIT(kisi["emanet_bakiyesi"], Json(-500));
        // The second client is a party to the joint contract on this case file but not to the file
        // itself. That is not enough to open the client's finance page.
        QCOMPARE(b.iste("GET", "/kisiler/" + a_.k2 + "/finans").kod(), std::string("kayit_bulunamadi"));
        // Money written in the shared case file belongs to its owner.
        const Yanit yazilan = b.iste("POST", "/finans/hareketler", hareket("avans_alindi", 100, a_.k1, a_.f1));
        QCOMPARE(yazilan.durum, 200);
        // The 100 lifts the first client's trust balance from -500 to -400. It is still short, so
        // the count stays at 1.
        JSON_ESIT(b.iste("GET", "/finans/ozet").govde["masraf_borclu_sayisi"], Json(1));
        // A can delete what B wrote, because the movement is A's. It also has to go: the employee
        // check below expects the original seven movements.
        QCOMPARE(a_.c->iste("DELETE", "/finans/hareketler/" + kimlik(yazilan)).durum, 200);
        QCOMPARE(a_.c->iste("POST", "/paylasimlar", {{"alici_id", b_id}, {"dosya_id", a_.f1}, {"finans", false}}).durum, 200);
        bos_mu(b);

        // An employee in the office: the calendar section opens no money, the finance section all.
        QCOMPARE(a_.c->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"kategori", "takvim"}}).durum, 200);
        // The employee sees an office after selecting it as the workspace, while B needed no such
        // step for a shared case file.
        e.alan = a_.id;
        bos_mu(e);
        QCOMPARE(a_.c->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"kategori", "finans"}}).durum, 200);
        // With the finance section the employee gets the same figures as the owner, across both
        // case files and without a share of either.
        JSON_ESIT(e.iste("GET", "/finans/ozet").govde, a_.c->iste("GET", "/finans/ozet").govde);
        QCOMPARE(e.iste("GET", "/finans/hareketler").govde["hareketler"].size(), std::size_t(7));
        QCOMPARE(e.iste("GET", "/finans/beklenen").govde["taksitler"].size(), std::size_t(3));
    }

    // Deleting goes through the kept deletions; the books follow at once.
    void silme()
    {
        // The instalment was due three days ago, so one contract is enough to see the overdue
        // count, the fees owed and the expected payments react.
        Buro b = buro_ac(*s_, "silme@finans.tr", "6801");
        const Json s = b.c->iste("POST", "/sozlesmeler", taksitli({b.k1}, {b.f1}, {{bugun_tr().addDays(-3), 700}})).govde;
        JSON_ESIT(b.c->iste("GET", "/finans/ozet").govde["geciken_taksit_sayisi"], Json(1));
        QCOMPARE(b.c->iste("DELETE", "/sozlesmeler/" + s["id"].get<std::string>()).durum, 200);
        JSON_ESIT(b.c->iste("GET", "/finans/ozet").govde["ucret_alacagi"], Json(0));
        QVERIFY(b.c->iste("GET", "/finans/beklenen").govde["taksitler"].empty());
        // The restore takes the name of the list in its path, here sozlesmeler. The debt of 700
        // returns in full, so the instalment came back with its contract.
        QCOMPARE(b.c->iste("POST", "/silinenler/sozlesmeler/" + s["id"].get<std::string>() + "/geri-al").durum, 200);
        JSON_ESIT(b.c->iste("GET", "/finans/ozet").govde["ucret_alacagi"], Json(700));
    }

private:
    std::unique_ptr<TestSunucusu> s_;
    // a_ is filled in initTestCase. The other two are opened by the first row of ret and kabul and
    // then shared by their rows.
    Buro a_, ret_, kabul_;
    // These are the server's answers from the moment of saving and are not refreshed. Their ids
    // and amounts can be used later, but the remaining sum in them dates from before the payments.
    Json ortak_, pesin_;
    std::string ret_taksit_;
    int sayac_ = 0;
};

AVELORA_TEST(TstFinans)

} // namespace tst_finans
#include "tst_finans.moc"
