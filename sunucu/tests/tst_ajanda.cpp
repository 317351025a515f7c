// The agenda over HTTP as the client uses it: deadlines whose last day the server fixes on every
// save, calendar weeks and clashes in Turkish local time, papers with their service day, the
// deadline and the case file they bring in one transaction, and reading calls that leave no trace
// in the activity history.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QTimeZone>

#include <set>

namespace tst_ajanda {

namespace {

// Today where the offices are, as the server counts remaining days.
QDate bugun_tr()
{
    // Counting starts from UTC and converts to Istanbul, so the zone of the machine running the
    // test has no say. At 22:30 UTC on the 8th it is 01:30 on the 9th in Turkey, and the 9th is
    // returned.
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Istanbul"))).date();
}

// Gives the same "" for an absent key, a null and a non-string value, so an expected "" in a data
// row covers a null answer too. The contains() check has to come first: operator[] on a const JSON
// object needs the key to exist.
std::string metin(const Json& j, const char* a) { return j.contains(a) && j[a].is_string() ? j[a].get<std::string>() : ""; }

// Turns a list of records into the set of their ids, for comparisons where order does not matter.
// An element whose id is not a string makes get throw.
std::set<std::string> kimlikler(const Json& liste)
{
    std::set<std::string> s;
    for (const Json& j : liste)
        s.insert(j["id"].get<std::string>());
    return s;
}

}  // namespace

// QtTest runs the slots in the order they are declared, and a slot with a matching _data function
// once per row. One server and its accounts serve the whole class, so records pile up from test to
// test. A test therefore compares counts taken before and after, uses a day of its own, or opens a
// fresh account when it expects an exact list.
class TstAjanda : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, and a failed check here keeps them from running. The server
    // comes first because the clients need its port. That port stays 0 when no address appeared in
    // the server's output, and the output is then shown as the failure message.
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        c_ = std::make_unique<Istemci>(s_->port());
        // hesap_ac also stores the session token in the client. On failure it returns an object
        // with "hata" and no id, so an empty id means the account was not opened. The id is kept
        // because calisan_bolum_disina_cikamaz names the owner's workspace with it.
        a_id_ = hesap_ac(*s_, *c_, "avukat", "ajanda@hesap.tr", "5101").value("id", "");
        QVERIFY(!a_id_.empty());
        // The number, city and unit given here make up the label "2026/7 · Ankara 2. Asliye Ceza"
        // that the deadline and clash tests expect, so a change here must be made there too. The
        // extra braces around the number make an array holding one object.
        Yanit ceza = c_->iste("POST", "/dosyalar", {{"yargi_kolu", "ceza"}, {"tutuklu", false}, {"birim_il", "Ankara"},
                                                    {"birim_no", 2}, {"birim_turu", "Asliye Ceza"},
                                                    {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", "2026/7"}}}}});
        QCOMPARE(ceza.durum, 200);
        ceza_ = ceza.govde["id"];
        // A second lawyer, unconnected to the first, supplies the records that belong to somebody
        // else in the refusal and clash tests.
        baska_ = std::make_unique<Istemci>(s_->port());
        QVERIFY(!hesap_ac(*s_, *baska_, "avukat", "baska@ajanda.tr", "5102").value("id", "").empty());
    }
    // Ending the server here stops the process, with five seconds to finish before it is killed,
    // and then removes its temporary data folder.
    void cleanupTestCase() { s_.reset(); }

    // ---- Deadlines -----------------------------------------------------------------------------

    // A period of two weeks from 20.07.2026 ends in the judicial recess: 07.09.2026 by the civil
    // rule, 03.09.2026 in a criminal case file.
    void sure_kaydi_data()
    {
        // An empty hesap_son_gun stands for "nothing was calculated". elle tells whether the day
        // counts as set by hand, adimli whether the answer lists calculation steps.
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("son_gun");
        QTest::addColumn<QString>("hesap_son_gun");
        QTest::addColumn<bool>("elle");
        QTest::addColumn<bool>("adimli");
        // A fragment without its braces, so that a row can append fields before closing the
        // object. Two weeks from 20.07 would be 03.08.2026; the expected days lie seven (07.09)
        // and three (03.09) days after 31 August instead.
        const QByteArray temel = R"("baslik":"Cevap dilekçesi","miktar":2,"birim":"hafta","baslangic_tarihi":"2026-07-20")";
        // Null here, a missing key and an empty string in the next two rows are three ways of
        // leaving the day to the server, and they must give the same result.
        QTest::newRow("son gün null") << "{" + temel + R"(,"son_gun":null})" << "2026-09-07" << "2026-09-07" << false << true;
        QTest::newRow("son gün yok") << "{" + temel + "}" << "2026-09-07" << "2026-09-07" << false << true;
        QTest::newRow("son gün boş") << "{" + temel + R"(,"son_gun":""})" << "2026-09-07" << "2026-09-07" << false << true;
        // A different day set by hand wins as son_gun, while the calculated day is still stored
        // beside it. The next row sends the very day the calculation gives, which does not count
        // as a change by hand.
        QTest::newRow("elle farklı") << "{" + temel + R"(,"son_gun":"2026-09-01"})" << "2026-09-01" << "2026-09-07" << true << true;
        QTest::newRow("elle aynı") << "{" + temel + R"(,"son_gun":"2026-09-07"})" << "2026-09-07" << "2026-09-07" << false << true;
        // CEZA is a placeholder that the test replaces with the id of the criminal case file. The
        // body is otherwise the same, so the case file alone moves the day from 07.09 to 03.09.
        QTest::newRow("ceza dosyası") << "{" + temel + R"(,"dosya_id":"CEZA"})" << "2026-09-03" << "2026-09-03" << false << true;
        // The result fields are sent with wrong values on purpose. The expected columns equal
        // those of the plain calculation, which shows that none of them was taken over.
        QTest::newRow("istemcinin hesabı atılır")
            << "{" + temel + R"(,"hesap_son_gun":"1999-01-01","hesap_adimlari":["uydurma"],"elle_degisti":true,"kalan_gun":3})"
            << "2026-09-07" << "2026-09-07" << false << true;
        // Without a period there is nothing to calculate: no calculated day and no steps. The
        // typed day does not count as changed by hand either, since it departs from no
        // calculation.
        QTest::newRow("yalnız son gün") << QByteArray(R"({"baslik":"Kira artışı bildirimi","son_gun":"2030-01-10","miktar":null})")
                                        << "2030-01-10" << "" << false << false;
        QTest::newRow("yalnız son gün, istemcinin hesabı atılır")
            << QByteArray(R"({"baslik":"Bildirim","son_gun":"2030-01-10","hesap_adimlari":["x"],"elle_degisti":true})")
            << "2030-01-10" << "" << false << false;
    }
    // Saves the row's body, then applies the same checks to the answer and to a fresh reading of
    // the record.
    void sure_kaydi()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, son_gun);
        QFETCH(QString, hesap_son_gun);
        QFETCH(bool, elle);
        QFETCH(bool, adimli);
        // replace() edits the fetched body in place and returns it; a body without the placeholder
        // passes through unchanged. It must happen before parsing, while the body is still text.
        Yanit y = c_->iste("POST", "/sureler", Json::parse(govde.replace("CEZA", QByteArray::fromStdString(ceza_)).toStdString()));
        QCOMPARE(y.durum, 200);
        // The answer and a later reading agree: both show what was stored.
        for (const Json& j : {y.govde, c_->iste("GET", "/sureler/" + y.govde["id"].get<std::string>()).govde}) {
            QCOMPARE(QString::fromStdString(metin(j, "son_gun")), son_gun);
            QCOMPARE(QString::fromStdString(metin(j, "hesap_son_gun")), hesap_son_gun);
            JSON_ESIT(j["elle_degisti"], Json(elle));
            QVERIFY(j["hesap_adimlari"].is_array());
            QCOMPARE(!j["hesap_adimlari"].empty(), adimli);
            // "uydurma" is the step text one row sends as its own calculation; finding it here
            // would mean the client's steps were stored.
            for (const Json& adim : j["hesap_adimlari"])
                QVERIFY(adim.is_string() && adim != "uydurma");
            // daysTo is signed, so the rows with days in 2026 hold after those days have passed:
            // for 2026-09-07 read on 2026-09-10 the expected value is -3.
            QCOMPARE(j["kalan_gun"].get<long long>(), bugun_tr().daysTo(QDate::fromString(son_gun, Qt::ISODate)));
            QCOMPARE(metin(j, "durum"), std::string("bekliyor"));
        }
        // Applies to the row saved in the criminal case file. The default null lets the other rows
        // skip the label check.
        if (y.govde.value("dosya_id", Json()) == Json(ceza_))
            QCOMPARE(metin(y.govde, "dosya"), std::string("2026/7 · Ankara 2. Asliye Ceza"));
    }

    // A deadline saved again without a hand-set day gets the calculation's day back; the paper
    // that started it and its status stay the server's.
    void sure_guncelleme()
    {
        // The calculation for this period gives 2026-09-07, as in sure_kaydi, so 2026-08-31 is
        // stored as a day changed by hand.
        Yanit y = c_->iste("POST", "/sureler", {{"baslik", "İstinaf"}, {"miktar", 2}, {"birim", "hafta"},
                                                {"baslangic_tarihi", "2026-07-20"}, {"son_gun", "2026-08-31"}});
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["elle_degisti"], Json(true));
        const std::string id = y.govde["id"];
        // The status is changed through its own call before the save below, so the test can tell a
        // kept status from one reset to "bekliyor".
        QCOMPARE(c_->iste("POST", "/sureler/" + id + "/durum", {{"durum", "yerine_getirildi"}}).durum, 200);
        // The update starts from the complete answer, calculated fields included, and then changes
        // just the parts under test.
        Json govde = y.govde;
        govde["son_gun"] = nullptr;
        // With no status in the body, the stored "yerine_getirildi" has to survive the save.
        govde.erase("durum");
        // The deadline was created without a source paper. This invented id must be ignored rather
        // than stored or refused, hence the null expected below.
        govde["kaynak_evrak_id"] = "12345";
        Yanit p = c_->iste("PUT", "/sureler/" + id, govde);
        QCOMPARE(p.durum, 200);
        QCOMPARE(metin(p.govde, "son_gun"), std::string("2026-09-07"));
        JSON_ESIT(p.govde["elle_degisti"], Json(false));
        QCOMPARE(metin(p.govde, "durum"), std::string("yerine_getirildi"));
        JSON_ESIT(p.govde["kaynak_evrak_id"], Json(nullptr));
        // Moving the start moves the last day.
        govde = p.govde;
        // Two weeks from Monday 02.03.2026 end on Monday 16.03.2026.
        govde["baslangic_tarihi"] = "2026-03-02";
        // The copied answer still carries 2026-09-07. Left in place, it would reach the server as
        // a day chosen by hand instead of leaving the day to the calculation.
        govde["son_gun"] = nullptr;
        QCOMPARE(metin(c_->iste("PUT", "/sureler/" + id, govde).govde, "son_gun"), std::string("2026-03-16"));
    }

    // Each row spoils one thing, and alan names the field the refusal must point at, which tells
    // the intended refusal from an accidental one.
    void sure_reddi_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("alan");
        // A title of nothing but spaces counts as missing.
        QTest::newRow("başlık yok") << QByteArray(R"({"baslik":"  ","son_gun":"2030-01-10"})") << "baslik";
        QTest::newRow("miktar sıfır") << QByteArray(R"({"baslik":"x","miktar":0,"birim":"gun","baslangic_tarihi":"2026-03-02"})") << "miktar";
        QTest::newRow("miktar metin") << QByteArray(R"({"baslik":"x","miktar":"iki","birim":"gun","baslangic_tarihi":"2026-03-02"})") << "miktar";
        QTest::newRow("birim bilinmiyor") << QByteArray(R"({"baslik":"x","miktar":2,"birim":"saat","baslangic_tarihi":"2026-03-02"})") << "birim";
        // A period needs a start. With neither a period nor a last day, as in the next row, the
        // complaint falls on son_gun instead.
        QTest::newRow("başlangıç yok") << QByteArray(R"({"baslik":"x","miktar":2,"birim":"gun"})") << "baslangic_tarihi";
        QTest::newRow("son gün yok") << QByteArray(R"({"baslik":"x","son_gun":null})") << "son_gun";
        // Well formed, but February has no 30th: the date must exist, not just look like one.
        QTest::newRow("son gün bozuk") << QByteArray(R"({"baslik":"x","son_gun":"2030-02-30"})") << "son_gun";
        QTest::newRow("durum bilinmiyor") << QByteArray(R"({"baslik":"x","son_gun":"2030-01-10","durum":"iptal"})") << "durum";
        QTest::newRow("başkasının evrakı") << QByteArray(R"({"baslik":"x","son_gun":"2030-01-10","kaynak_evrak_id":"BASKA"})") << "kaynak_evrak_id";
    }
    void sure_reddi()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, alan);
        // The paper is created by the other account at run time, so the id is real and the refusal
        // comes from ownership, not from an unknown number.
        if (govde.contains("BASKA")) {
            const Json e = baska_->iste("POST", "/evrak", {{"yon", "gelen"}, {"tur", "Tebligat"}}).govde;
            govde.replace("BASKA", QByteArray::fromStdString(e["id"].get<std::string>()));
        }
        // An empty durum lists deadlines of every status. The same count after the request shows
        // that the refused deadline was not stored.
        const std::size_t once = c_->iste("GET", "/sureler?durum=").govde["sureler"].size();
        Yanit y = c_->iste("POST", "/sureler", Json::parse(govde.toStdString()));
        // The rows mix malformed values with a record the account may not use, so either status is
        // accepted; the field name below pins down the cause.
        QVERIFY(y.durum == 400 || y.durum == 404);
        QCOMPARE(QString::fromStdString(y.govde["detail"].value("alan", "")), alan);
        QCOMPARE(c_->iste("GET", "/sureler?durum=").govde["sureler"].size(), once);
    }

    // Ordered by the last day whatever the order of saving; the status filter and the status
    // change keep working.
    void sure_listesi()
    {
        // A fresh account, because the lists below are compared whole and the shared account
        // already holds deadlines from other tests.
        Istemci c(s_->port());
        QVERIFY(!hesap_ac(*s_, c, "avukat", "liste@ajanda.tr", "5103").value("id", "").empty());
        std::vector<std::string> idler;
        // Saved out of date order, so an answer in order of saving would fail. idler[3], completed
        // below, is 2030-03-15.
        for (const char* son : {"2030-05-03", "2030-01-10", "2031-02-01", "2030-03-15"})
            idler.push_back(c.iste("POST", "/sureler", {{"baslik", son}, {"son_gun", son}}).govde["id"]);
        QCOMPARE(c.iste("POST", "/sureler/" + idler[3] + "/durum", {{"durum", "yerine_getirildi"}}).durum, 200);
        auto sira = [&](const std::string& durum) {
            QStringList s;
            // The answer is held in a variable because the loop walks a list inside it; looping
            // over part of a temporary would leave the reference dangling.
            const Yanit y = c.iste("GET", "/sureler?durum=" + durum);
            for (const Json& j : y.govde["sureler"])
                s << QString::fromStdString(j["son_gun"].get<std::string>());
            return s;
        };
        // The completed deadline stays in the unfiltered list. With a filter, the four split into
        // three waiting and one completed.
        QCOMPARE(sira(""), (QStringList{"2030-01-10", "2030-03-15", "2030-05-03", "2031-02-01"}));
        QCOMPARE(sira("bekliyor"), (QStringList{"2030-01-10", "2030-05-03", "2031-02-01"}));
        QCOMPARE(sira("yerine_getirildi"), (QStringList{"2030-03-15"}));
    }

    // ---- Calendar ------------------------------------------------------------------------------

    // The week of Monday 04.03.2030 is [04.03 00:00, 11.03 00:00) in Turkish time, whatever form
    // its bounds take; entries count by their instant, not by the date written in their text.
    void takvim_haftasi_data()
    {
        // The rows are different spellings of one range, so the test expects the same three
        // entries from each of them.
        QTest::addColumn<QString>("sorgu");
        QTest::newRow("tarihler") << "baslangic=2030-03-04&bitis=2030-03-11";
        // The plus sign of the offset is written %2B, since a bare + in a query string is read as
        // a space.
        QTest::newRow("saat ve fark") << "baslangic=2030-03-04T00:00:00%2B03:00&bitis=2030-03-11T00:00:00%2B03:00";
        // 21:00 UTC is midnight in Turkey, three hours ahead, so these are the same two instants
        // as above.
        QTest::newRow("UTC") << "baslangic=2030-03-03T21:00:00Z&bitis=2030-03-10T21:00:00Z";
        QTest::newRow("karışık") << "baslangic=2030-03-04&bitis=2030-03-11T00:00:00%2B03:00";
    }
    void takvim_haftasi()
    {
        QFETCH(QString, sorgu);
        Istemci c(s_->port());
        // Gives every row its own address and registration number (hafta1 with 5201, hafta2 with
        // 5202, and so on). Each row then starts with an empty calendar and does not see the
        // entries of the row before.
        const int no = ++sayac_;
        QVERIFY(!hesap_ac(*s_, c, "avukat", "hafta" + std::to_string(no) + "@ajanda.tr", std::to_string(5200 + no)).value("id", "").empty());
        auto ekle = [&](const char* an) { return c.iste("POST", "/takvim", {{"tur", "Duruşma"}, {"baslangic", an}}).govde["id"].get<std::string>(); };
        // Half an hour before the range closes: the last day of the week must be covered up to
        // midnight. It is saved first although it must be listed last.
        const std::string pazar = ekle("2030-03-10T23:30:00+03:00");
        // Exactly on the lower bound, which belongs to the range; the entry two lines below sits
        // exactly on the upper bound, which does not.
        const std::string pazartesi = ekle("2030-03-04T00:00:00+03:00");
        ekle("2030-03-11T00:00:00+03:00");                          // next Monday: outside
        const std::string utc_gece = ekle("2030-03-03T22:00:00Z");   // 04.03 01:00 in Turkey: inside
        ekle("2030-03-10T21:30:00Z");                                // 11.03 00:30 in Turkey: outside
        ekle("2030-03-03T23:59:00+03:00");                           // the Sunday before: outside
        Yanit y = c.iste("GET", "/takvim?" + sorgu.toStdString());
        QCOMPARE(y.durum, 200);
        std::vector<std::string> sira;
        for (const Json& j : y.govde["kayitlar"])
            sira.push_back(j["id"]);
        // In Turkish time these stand at Monday 00:00, Monday 01:00 and Sunday 23:30. Sorting by
        // the stored text would put the UTC entry first, as its text begins with 2030-03-03.
        QCOMPARE(sira, (std::vector<std::string>{pazartesi, utc_gece, pazar}));
    }

    // A month that does not exist, a word instead of a date, and a time without an offset are
    // refused, not ignored. A bare date is fine, as takvim_haftasi shows, but a time must say
    // which zone it is in.
    void takvim_sinir_bozuk()
    {
        for (const char* sorgu : {"baslangic=2030-13-01", "bitis=yarin", "baslangic=2030-03-04T10:00:00"}) {
            Yanit y = c_->iste("GET", std::string("/takvim?") + sorgu);
            QCOMPARE(y.durum, 400);
            QCOMPARE(y.kod(), std::string("gecersiz_bilgi"));
        }
    }

    // Each row sets up other entries on its own day, then saves one more and reads its clashes.
    void takvim_cakismasi_data()
    {
        // digerleri is an array of entries to save first, yeni the single entry whose answer is
        // examined. The rows share one calendar and their entries stay there, so a new row needs a
        // day no other row uses.
        QTest::addColumn<QByteArray>("digerleri");
        QTest::addColumn<QByteArray>("yeni");
        QTest::addColumn<QStringList>("cakisanlar");   // starts of the clashing entries, in order
        auto r = [](const char* s) { return QByteArray(s); };
        // Together with the next row this fixes the limit: 119 minutes between the starts clash,
        // exactly 120 do not.
        QTest::newRow("1 saat 59 dakika") << r(R"([{"baslangic":"2030-04-01T10:00:00+03:00"}])")
                                          << r(R"({"baslangic":"2030-04-01T11:59:00+03:00"})")
                                          << QStringList{"2030-04-01T10:00:00+03:00"};
        QTest::newRow("tam 2 saat") << r(R"([{"baslangic":"2030-04-02T10:00:00+03:00"}])")
                                    << r(R"({"baslangic":"2030-04-02T12:00:00+03:00"})") << QStringList{};
        // An all-day entry clashes with whatever stands on that day, however far apart the hours
        // are. The later entry is saved first, so the expected list also checks the ordering by
        // start.
        QTest::newRow("yeni gün boyu") << r(R"([{"baslangic":"2030-04-03T18:00:00+03:00"},{"baslangic":"2030-04-03T09:00:00+03:00"}])")
                                       << r(R"({"baslangic":"2030-04-03T00:00:00+03:00","saat_var":false})")
                                       << QStringList{"2030-04-03T09:00:00+03:00", "2030-04-03T18:00:00+03:00"};
        QTest::newRow("diğeri gün boyu") << r(R"([{"baslangic":"2030-04-04T00:00:00+03:00","saat_var":false}])")
                                         << r(R"({"baslangic":"2030-04-04T15:00:00+03:00"})")
                                         << QStringList{"2030-04-04T00:00:00+03:00"};
        // A completed entry takes no part in clashes, whether it is the older one, as here, or the
        // newly saved one, as in the next row.
        QTest::newRow("diğeri tamamlanmış") << r(R"([{"baslangic":"2030-04-05T10:00:00+03:00","tamamlandi":true}])")
                                            << r(R"({"baslangic":"2030-04-05T10:30:00+03:00"})") << QStringList{};
        QTest::newRow("yeni tamamlanmış") << r(R"([{"baslangic":"2030-04-06T10:00:00+03:00"}])")
                                          << r(R"({"baslangic":"2030-04-06T10:30:00+03:00","tamamlandi":true})") << QStringList{};
        // One hour apart, well inside the two-hour limit, yet on two different local days, so
        // there is no clash.
        QTest::newRow("gece yarısı başka gün") << r(R"([{"baslangic":"2030-04-07T23:30:00+03:00"}])")
                                               << r(R"({"baslangic":"2030-04-08T00:30:00+03:00"})") << QStringList{};
        // 22:30 UTC on the 8th is 01:30 on the 9th in Turkey: the same local day as 02:00.
        QTest::newRow("yerel gün") << r(R"([{"baslangic":"2030-04-08T22:30:00Z"}])")
                                   << r(R"({"baslangic":"2030-04-09T02:00:00+03:00"})") << QStringList{"2030-04-08T22:30:00Z"};
    }
    // Builds the day described by the row, saves the new entry and checks both which entries are
    // named as clashes and what is told about them.
    void takvim_cakismasi()
    {
        QFETCH(QByteArray, digerleri);
        QFETCH(QByteArray, yeni);
        QFETCH(QStringList, cakisanlar);
        // The loop variable is a copy, since the shared fields are added to it before sending.
        for (Json d : Json::parse(digerleri.toStdString())) {
            d["tur"] = "Duruşma";
            // Case file and place are filled in so that the clash list can be checked for the
            // label and the place, not just for the time.
            d["dosya_id"] = ceza_;
            d["yer"] = "Adliye B Blok";
            QCOMPARE(c_->iste("POST", "/takvim", d).durum, 200);
            // Another account's entry at the same moment is never named.
            d.erase("dosya_id");
            // The case file was dropped from the copy because it belongs to the first account. If
            // entries of other accounts counted, the list below would be longer than expected.
            QCOMPARE(baska_->iste("POST", "/takvim", d).durum, 200);
        }
        Json y = Json::parse(yeni.toStdString());
        // A type different from that of the other entries: if the new entry were listed as
        // clashing with itself, the type check in the loop would catch it.
        y["tur"] = "Keşif";
        Yanit cevap = c_->iste("POST", "/takvim", y);
        QCOMPARE(cevap.durum, 200);
        QVERIFY(!metin(cevap.govde, "id").empty());
        QCOMPARE(metin(cevap.govde, "tur"), std::string("Keşif"));
        const Json& liste = cevap.govde["cakismalar"];
        QVERIFY(liste.is_array());
        QStringList bulunan;
        for (const Json& c : liste) {
            // The start is expected back in the form it was sent, so the UTC row looks for
            // "2030-04-08T22:30:00Z" and not for its Turkish equivalent.
            bulunan << QString::fromStdString(metin(c, "baslangic"));
            QCOMPARE(metin(c, "tur"), std::string("Duruşma"));
            QCOMPARE(metin(c, "dosya_id"), ceza_);
            QCOMPARE(metin(c, "dosya"), std::string("2026/7 · Ankara 2. Asliye Ceza"));
            QCOMPARE(metin(c, "yer"), std::string("Adliye B Blok"));
            QVERIFY(c["saat_var"].is_boolean());
            QVERIFY(!metin(c, "id").empty());
        }
        // For the rows without clashes the loop body does not run, and this comparison with the
        // empty list is what decides.
        QCOMPARE(bulunan, cakisanlar);
    }

    // A change answers with the clashes of the entry where it now stands.
    void takvim_degisikligi_cakisir()
    {
        // The two entries begin on different days, so b is saved without clashes; the test then
        // moves it to a's day.
        const Json a = c_->iste("POST", "/takvim", {{"tur", "Duruşma"}, {"baslangic", "2030-05-06T10:00:00+03:00"}}).govde;
        Json b = c_->iste("POST", "/takvim", {{"tur", "Toplantı"}, {"baslangic", "2030-05-07T10:00:00+03:00"}}).govde;
        QVERIFY(b["cakismalar"].empty());
        // One hour after a, and so inside the two-hour limit.
        b["baslangic"] = "2030-05-06T11:00:00+03:00";
        Yanit y = c_->iste("PUT", "/takvim/" + b["id"].get<std::string>(), b);
        QCOMPARE(y.durum, 200);
        // Comparing the whole set also shows that the moved entry is not reported against its own
        // earlier or present position.
        QCOMPARE(kimlikler(y.govde["cakismalar"]), std::set<std::string>{a["id"].get<std::string>()});
        JSON_ESIT(y.govde["cakismalar"][0]["dosya"], Json(nullptr));
        JSON_ESIT(y.govde["dosya"], Json(nullptr));   // without a case file the label is there, as null
    }

    // ---- Papers --------------------------------------------------------------------------------

    void teblig_gunu_data()
    {
        // An empty teblig means the paper has no service day. The client sends the day of arrival
        // and the method of service; the service day is derived from these two.
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("teblig");
        // Reached on Friday 06.03.2026: electronic service counts on Wednesday 11.03.
        QTest::newRow("e-tebligat") << QByteArray(R"({"teblig_sekli":"e_tebligat","ulasma_tarihi":"2026-03-06"})") << "2026-03-11";
        QTest::newRow("posta") << QByteArray(R"({"teblig_sekli":"posta","ulasma_tarihi":"2026-03-06"})") << "2026-03-06";
        // The sent day is replaced by the derived one, here the day of arrival itself.
        QTest::newRow("istemcinin günü atılır")
            << QByteArray(R"({"teblig_sekli":"memur","ulasma_tarihi":"2026-03-06","teblig_tarihi":"1999-01-01"})") << "2026-03-06";
        // Without a method of service no day can be derived, and the one the client sent is not
        // kept as a substitute.
        QTest::newRow("şekil yok") << QByteArray(R"({"teblig_sekli":null,"ulasma_tarihi":"2026-03-06","teblig_tarihi":"2026-03-06"})") << "";
        QTest::newRow("gün yok") << QByteArray(R"({"teblig_sekli":"e_tebligat","ulasma_tarihi":null})") << "";
    }
    // Saves a paper from the row's fields, checks the derived day, then moves the arrival and
    // checks that the day follows.
    void teblig_gunu()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, teblig);
        Json g = Json::parse(govde.toStdString());
        g["yon"] = "gelen";
        g["tur"] = "Tebligat";
        Yanit y = c_->iste("POST", "/evrak", g);
        QCOMPARE(y.durum, 200);
        QCOMPARE(QString::fromStdString(metin(y.govde, "teblig_tarihi")), teblig);
        JSON_ESIT(y.govde["sure_sayisi"], Json(0));
        // A change of the reached day moves the service day with it.
        if (!teblig.isEmpty()) {
            // The whole answer is sent back, old service day included, so the update shows that
            // the day is derived again. The arrival moves by three days, from 06.03 to 09.03, and
            // the service day with it: 11.03 becomes 14.03 and 06.03 becomes 09.03. A new row with
            // a service day must also use 06.03 as its arrival.
            Json d = y.govde;
            d["ulasma_tarihi"] = "2026-03-09";
            const QDate beklenen = QDate::fromString(teblig, Qt::ISODate).addDays(3);
            QCOMPARE(QString::fromStdString(metin(c_->iste("PUT", "/evrak/" + metin(y.govde, "id"), d).govde, "teblig_tarihi")),
                     beklenen.toString(Qt::ISODate));
        }
    }

    // A served notice saved with the deadline it starts and the case file it opens.
    void evrak_sure_ve_yeni_dosya()
    {
        // The deadline part carries no start and no case file, since neither is known to the
        // client yet: the start follows from the service day and the case file is opened by the
        // same request.
        Json g = {{"yon", "gelen"}, {"tur", "Tebligat"}, {"baslik", "Dava dilekçesi tebliği"}, {"dosya_id", nullptr},
                  {"tarih", "2026-03-06"}, {"kimden_kisi_id", nullptr}, {"kime_kisi_id", nullptr},
                  {"teblig_sekli", "e_tebligat"}, {"ulasma_tarihi", "2026-03-06"}, {"teblig_tarihi", nullptr},
                  {"aciklama", ""}, {"ilgili_evrak_id", nullptr}, {"belge_id", nullptr},
                  {"sure", {{"baslik", "Cevap dilekçesi"}, {"sablon_kodu", nullptr}, {"dayanak", "HMK md. 127"},
                            {"miktar", 2}, {"birim", "hafta"}, {"son_gun", nullptr}}},
                  {"yeni_dosya", {{"dosya_no", "2026/155"}, {"numara_turu", "Esas"}, {"karar_no", nullptr},
                                  {"birim", "Bakırköy 3. Asliye Hukuk Mahkemesi"}, {"il", "İSTANBUL"}, {"yargi_kolu", "hukuk"}}}};
        // Taken just before the save so that the two readings differ by this one request. The
        // limit must stay above the number of lines the account has gathered, or the growth by one
        // could not be seen.
        const Json once = c_->iste("GET", "/islem-gecmisi?sinir=1000").govde["islemler"];
        Yanit y = c_->iste("POST", "/evrak", g);
        QCOMPARE(y.durum, 200);
        const std::string evrak = metin(y.govde, "id"), dosya = metin(y.govde, "dosya_id");
        QVERIFY(!evrak.empty() && !dosya.empty());
        // The city sent as "İSTANBUL" comes back as "İstanbul", with the dotted capital kept, and
        // stands in front of the unit's name.
        QCOMPARE(metin(y.govde, "dosya"), std::string("2026/155 · İstanbul Bakırköy 3. Asliye Hukuk Mahkemesi"));
        QCOMPARE(metin(y.govde, "teblig_tarihi"), std::string("2026-03-11"));
        JSON_ESIT(y.govde["sure_sayisi"], Json(1));
        // yeni_dosya is part of the request alone; the answer refers to the opened case file
        // through dosya_id and the label.
        QVERIFY(!y.govde.contains("yeni_dosya"));

        // The deadline runs from the service day (Wednesday 11.03), in the new case file.
        const Json& sure = y.govde["sure"];
        QCOMPARE(metin(sure, "baslangic_tarihi"), std::string("2026-03-11"));
        // Two weeks from 11.03 end on 25.03. Counted from the arrival on 06.03, they would have
        // ended on 20.03.
        QCOMPARE(metin(sure, "son_gun"), std::string("2026-03-25"));
        // The links must hold in both directions of the request: the deadline points to the paper
        // that started it and to the case file opened with it.
        QCOMPARE(metin(sure, "kaynak_evrak_id"), evrak);
        QCOMPARE(metin(sure, "dosya_id"), dosya);
        QCOMPARE(metin(sure, "dosya"), metin(y.govde, "dosya"));
        QVERIFY(!sure["hesap_adimlari"].empty());
        QCOMPARE(c_->iste("GET", "/sureler/" + metin(sure, "id")).durum, 200);

        // The case file is a real one, marked as opened from a notice.
        const Json d = c_->iste("GET", "/dosyalar/" + dosya).govde;
        QCOMPARE(metin(d, "otomatik_kaynak"), std::string("tebligat"));
        QCOMPARE(metin(d, "esas_no"), std::string("2026/155"));
        QCOMPARE(metin(d, "birim_il"), std::string("İstanbul"));
        // The unit arrived as one text, "Bakırköy 3. Asliye Hukuk Mahkemesi"; its district and its
        // number 3 are stored in separate fields.
        QCOMPARE(metin(d, "birim_ilce"), std::string("Bakırköy"));
        QCOMPARE(d["birim_no"].get<int>(), 3);
        QCOMPARE(metin(d, "durum"), std::string("derdest"));

        // One operation, one line of history.
        const Json sonra = c_->iste("GET", "/islem-gecmisi?sinir=1000").govde["islemler"];
        // The paper, the case file and the deadline add one line between them, and the readings
        // made in between add none. The newest line comes first, so index 0 is this request.
        QCOMPARE(sonra.size(), once.size() + 1);
        QCOMPARE(metin(sonra[0], "yol"), std::string("/evrak"));

        // More deadlines from the same paper are counted; a deleted one is not.
        const std::string ikinci = c_->iste("POST", "/sureler", {{"baslik", "Ön inceleme"}, {"son_gun", "2026-04-10"},
                                                                 {"kaynak_evrak_id", evrak}}).govde["id"];
        // Reads the count from the list rather than from the paper itself. A paper missing from
        // the list gives -1, which cannot be mistaken for a count of zero.
        auto sayi = [&] {
            const Yanit liste = c_->iste("GET", "/evrak?ara=");
            for (const Json& e : liste.govde["evraklar"])
                if (e["id"] == evrak)
                    return e["sure_sayisi"].get<long long>();
            return -1LL;
        };
        QCOMPARE(sayi(), 2LL);
        // The single paper and the list must report the same number, so both are asked.
        QCOMPARE(c_->iste("GET", "/evrak/" + evrak).govde["sure_sayisi"].get<long long>(), 2LL);
        QCOMPARE(c_->iste("DELETE", "/sureler/" + ikinci).durum, 200);
        QCOMPARE(sayi(), 1LL);
    }

    // Any refused part leaves nothing behind: not the paper, not the case file, not the deadline.
    void evrak_geri_alinir_data()
    {
        // degisim holds the fields that spoil an otherwise acceptable request. For a fault inside
        // a nested part, alan carries the part's name as a prefix, as in sure.baslik.
        QTest::addColumn<QByteArray>("degisim");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");
        QTest::newRow("süre başlıksız") << QByteArray(R"({"sure":{"baslik":" ","miktar":2,"birim":"hafta"}})") << 400 << "gecersiz_bilgi" << "sure.baslik";
        QTest::newRow("süre birimi") << QByteArray(R"({"sure":{"baslik":"Cevap","miktar":2,"birim":"saat"}})") << 400 << "gecersiz_bilgi" << "sure.birim";
        QTest::newRow("süre miktarı") << QByteArray(R"({"sure":{"baslik":"Cevap","miktar":0,"birim":"gun"}})") << 400 << "gecersiz_bilgi" << "sure.miktar";
        QTest::newRow("süre son günü") << QByteArray(R"({"sure":{"baslik":"Cevap","son_gun":"2026-02-30"}})") << 400 << "gecersiz_bilgi" << "sure.son_gun";
        // teblig_gunu saves papers without a method or a day of arrival and succeeds. Here the
        // same gaps are refused, because the deadline in the request needs a service day to start
        // from.
        QTest::newRow("tebliğ şekli yok") << QByteArray(R"({"teblig_sekli":null})") << 400 << "gecersiz_bilgi" << "teblig_sekli";
        QTest::newRow("tebliğ günü yok") << QByteArray(R"({"ulasma_tarihi":null})") << 400 << "gecersiz_bilgi" << "ulasma_tarihi";
        QTest::newRow("dosya kolu") << QByteArray(R"({"yeni_dosya":{"dosya_no":"2026/9","yargi_kolu":"uzay"}})") << 400 << "yargi_kolu_gecersiz" << "yeni_dosya";
        // The empty alan means that this refusal names no field; the code alone identifies it.
        QTest::newRow("bilinmeyen kişi") << QByteArray(R"({"kimden_kisi_id":"999999"})") << 400 << "kisi_bulunamadi" << "";
        // yeni_dosya is cleared so that the request picks an existing case file instead. One owned
        // by another account is answered with 404, as if it did not exist.
        QTest::newRow("başkasının dosyası") << QByteArray(R"({"yeni_dosya":null,"dosya_id":"BASKA"})") << 404 << "kayit_bulunamadi" << "dosya_id";
        QTest::newRow("evrak türü yok") << QByteArray(R"({"tur":""})") << 400 << "gecersiz_bilgi" << "tur";
    }
    // Lays the row's change over a full request and checks the refusal, then that the four counts
    // are as they were.
    void evrak_geri_alinir()
    {
        QFETCH(QByteArray, degisim);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        Json g = {{"yon", "gelen"}, {"tur", "Tebligat"}, {"baslik", "Geri alınacak"}, {"dosya_id", nullptr},
                  {"teblig_sekli", "e_tebligat"}, {"ulasma_tarihi", "2026-03-06"},
                  {"sure", {{"baslik", "Cevap dilekçesi"}, {"miktar", 2}, {"birim", "hafta"}, {"son_gun", nullptr}}},
                  {"yeni_dosya", {{"dosya_no", "2026/999"}, {"birim", "Ankara 1. Asliye Hukuk Mahkemesi"}, {"yargi_kolu", "hukuk"}}}};
        // A real case file of the other account is needed, so it is created here and its id put in
        // place of the marker before parsing.
        if (degisim.contains("BASKA")) {
            const Json d = baska_->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}}).govde;
            degisim.replace("BASKA", QByteArray::fromStdString(d["id"].get<std::string>()));
        }
        const Json ekler = Json::parse(degisim.toStdString());   // kept alive: items() of a temporary dangles
        // Top-level fields are replaced whole, not merged: a row that gives its own "sure" loses
        // the base request's period as well.
        for (const auto& [a, d] : ekler.items())
            g[a] = d;
        // Papers, case files, deadlines and history lines are counted together, so one comparison
        // shows whether any of them was left behind. The readings themselves add no history and
        // cannot disturb the result.
        auto sayilar = [&] {
            return std::vector<std::size_t>{c_->iste("GET", "/evrak?ara=").govde["evraklar"].size(),
                                            c_->iste("GET", "/dosyalar?ara=").govde["dosyalar"].size(),
                                            c_->iste("GET", "/sureler?durum=").govde["sureler"].size(),
                                            c_->iste("GET", "/islem-gecmisi?sinir=1000").govde["islemler"].size()};
        };
        const auto once = sayilar();
        Yanit y = c_->iste("POST", "/evrak", g);
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        QCOMPARE(QString::fromStdString(y.govde["detail"].value("alan", "")), alan);
        QCOMPARE(sayilar(), once);
    }

    // An office employee works in the papers the owner shared, but opens no case file and starts
    // no deadline through them without those sections.
    void calisan_bolum_disina_cikamaz()
    {
        Istemci e(s_->port());
        const Json ben = hesap_ac(*s_, e, "calisan", "calisan@ajanda.tr");
        const std::string e_id = ben.value("id", "");
        QVERIFY(!e_id.empty());
        // The order matters: the owner offers the connection, the employee accepts it, and then
        // the owner shares a section.
        QCOMPARE(c_->iste("POST", "/baglantilar", {{"alici_id", e_id}}).durum, 200);
        const Json gelen = e.iste("GET", "/baglantilar").govde["gelen"];
        QCOMPARE(gelen.size(), std::size_t(1));
        QCOMPARE(e.iste("POST", "/baglantilar/" + gelen[0]["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum, 200);
        // The share covers the "evrak" category and is tied to no single case file. Case files and
        // deadlines are deliberately not shared.
        QCOMPARE(c_->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"dosya_id", nullptr}, {"kategori", "evrak"}, {"finans", false}}).durum, 200);
        // From here on the employee's requests carry the owner's id as their workspace. The
        // connection calls above had to be made in the employee's own name.
        e.alan = a_id_;
        const std::size_t once = c_->iste("GET", "/evrak?ara=").govde["evraklar"].size();
        const Json temel = {{"yon", "gelen"}, {"tur", "Tebligat"}, {"teblig_sekli", "posta"}, {"ulasma_tarihi", "2026-03-06"}};
        Json dosyali = temel, sureli = temel;
        dosyali["yeni_dosya"] = {{"dosya_no", "2026/3"}, {"yargi_kolu", "hukuk"}};
        sureli["sure"] = {{"baslik", "Cevap"}, {"miktar", 2}, {"birim", "hafta"}};
        // Both bodies are the plain paper plus one part from a section that was not shared, and
        // the whole request is refused, not just that part.
        for (const Json& g : {dosyali, sureli})
            QCOMPARE(e.iste("POST", "/evrak", g).kod(), std::string("calisma_alani_yok"));
        QCOMPARE(c_->iste("GET", "/evrak?ara=").govde["evraklar"].size(), once);
        // The same paper without the extra parts is accepted, so the refusals above were due to
        // those parts and not to a missing right to save papers.
        Yanit duz = e.iste("POST", "/evrak", temel);
        QCOMPARE(duz.durum, 200);
        QCOMPARE(c_->iste("GET", "/evrak/" + metin(duz.govde, "id")).durum, 200);   // the owner's paper
    }

    // The search reads type and title only, in Turkish letter case (I/ı and İ/i are different
    // letters), together with the direction filter.
    void evrak_arama_data()
    {
        // The queries go into the address as they stand, so non-ASCII letters and spaces are
        // percent-encoded.
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("büyük harfle") << "ara=ISLAH" << QStringList{"Islah dilekçesi"};
        QTest::newRow("noktalı i başka harf") << "ara=islah" << QStringList{};
        QTest::newRow("türde") << "ara=B%C4%B0L%C4%B0RK%C4%B0%C5%9E%C4%B0" << QStringList{"Kusur oranı"};
        // The first word occurs in the type "Bilirkişi raporu" and the second in the title "Kusur
        // oranı": the words may be found in different fields of the same paper.
        QTest::newRow("tür ve başlık birlikte") << "ara=rapor%20kusur" << QStringList{"Kusur oranı"};
        // The word stands in the description of one of the papers, so a search that read
        // descriptions would return it.
        QTest::newRow("açıklama aranmaz") << "ara=gizli" << QStringList{};
        // Two papers contain the word, one in its title and one in its type. The direction leaves
        // the outgoing one.
        QTest::newRow("yön süzgeci") << "ara=dilek%C3%A7e&yon=giden" << QStringList{"Tanık listesi"};
        // The papers are saved from January to March, so the expected order by date is the reverse
        // of the order of saving.
        QTest::newRow("hepsi, yeni tarih önce") << "ara=" << QStringList{"Tanık listesi", "Kusur oranı", "Islah dilekçesi"};
    }
    void evrak_arama()
    {
        QFETCH(QString, sorgu);
        QFETCH(QStringList, basliklar);
        // The first row opens the account and saves the three papers; later rows only search. The
        // flag is set after the last save, so a set-up that stopped halfway is not taken for a
        // finished one.
        if (!arama_hazir_) {
            arama_ = std::make_unique<Istemci>(s_->port());
            QVERIFY(!hesap_ac(*s_, *arama_, "avukat", "arama@ajanda.tr", "5301").value("id", "").empty());
            QCOMPARE(arama_->iste("POST", "/evrak", {{"yon", "gelen"}, {"tur", "Tebligat"}, {"baslik", "Islah dilekçesi"}, {"tarih", "2026-01-05"}}).durum, 200);
            QCOMPARE(arama_->iste("POST", "/evrak", {{"yon", "gelen"}, {"tur", "Bilirkişi raporu"}, {"baslik", "Kusur oranı"}, {"tarih", "2026-02-05"},
                                                     {"aciklama", "gizli not"}}).durum, 200);
            QCOMPARE(arama_->iste("POST", "/evrak", {{"yon", "giden"}, {"tur", "Dilekçe"}, {"baslik", "Tanık listesi"}, {"tarih", "2026-03-05"}}).durum, 200);
            arama_hazir_ = true;
        }
        Yanit y = arama_->iste("GET", "/evrak?" + sorgu.toStdString());
        QCOMPARE(y.durum, 200);
        QStringList bulunan;
        for (const Json& e : y.govde["evraklar"])
            bulunan << QString::fromStdString(metin(e, "baslik"));
        QCOMPARE(bulunan, basliklar);
    }

    // ---- History -------------------------------------------------------------------------------

    void okumalar_gecmise_yazilmaz()
    {
        // The three records are made before the history is read, because making them writes lines
        // of its own.
        const Json evrak = c_->iste("POST", "/evrak", {{"yon", "gelen"}, {"tur", "Tebligat"}}).govde;
        const Json sure = c_->iste("POST", "/sureler", {{"baslik", "Okuma"}, {"son_gun", "2030-01-10"}}).govde;
        const Json takvim = c_->iste("POST", "/takvim", {{"tur", "Duruşma"}, {"baslangic", "2030-06-03T10:00:00+03:00"}}).govde;
        const Json once = c_->iste("GET", "/islem-gecmisi?sinir=1000").govde["islemler"];
        // Guards against an empty result: two empty histories would be equal and prove nothing.
        QVERIFY(!once.empty());
        // The calculation is sent by POST but stores nothing, so it belongs with the readings.
        // Whether a call is logged cannot depend on its method alone.
        const std::vector<std::pair<std::string, std::string>> okumalar = {
            {"GET", "/takvim?baslangic=2030-06-03&bitis=2030-06-10"}, {"GET", "/takvim/" + metin(takvim, "id")},
            {"GET", "/sureler?durum=bekliyor"}, {"GET", "/sureler/" + metin(sure, "id")},
            {"GET", "/evrak?ara=teb&yon=gelen"}, {"GET", "/evrak/" + metin(evrak, "id")},
            {"GET", "/sure-sablonlari?kol=hukuk"}, {"POST", "/sureler/hesapla"}};
        for (const auto& [yontem, yol] : okumalar) {
            // The calculation needs a body; for the others the null value makes iste send none.
            const Json govde = yontem == "POST" ? Json{{"baslangic", "2026-03-02"}, {"miktar", 7}, {"birim", "gun"}, {"dosya_id", ceza_}} : Json();
            QVERIFY2(c_->iste(yontem, yol, govde).durum == 200, yol.c_str());
        }
        // The complete lists are compared, not their lengths, so an altered or replaced line would
        // show as well.
        JSON_ESIT(c_->iste("GET", "/islem-gecmisi?sinir=1000").govde["islemler"], once);
    }

private:
    // The clients know the server by its port alone, so they may outlive it, but no request can
    // succeed after cleanupTestCase.
    std::unique_ptr<TestSunucusu> s_;
    // The first account, the unconnected second one, and the account of the search test, which is
    // opened when its first row runs.
    std::unique_ptr<Istemci> c_, baska_, arama_;
    // Ids of the first account and of its criminal case file, filled by initTestCase and not
    // changed afterwards.
    std::string a_id_, ceza_;
    bool arama_hazir_ = false;
    // Counts the runs of takvim_haftasi and keeps the accounts it opens apart.
    int sayac_ = 0;
};

// The macro turns the bare class name into the name used on the command line, so it stands inside
// the namespace, where no prefix is needed. It creates the object without arguments, which means
// the class must keep a default constructor, and it supplies its own closing semicolon.
AVELORA_TEST(TstAjanda)

} // namespace tst_ajanda
#include "tst_ajanda.moc"
