// The community over HTTP as its page uses it: who may join and see what, the posting,
// application, choice, closing and withdrawal rules with their codes, the search, leaving,
// the connection request a choice sends, the Today summary, and the verification command.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QTimeZone>

#include <algorithm>

namespace tst_topluluk {

namespace {

// What one run of the command left behind. `cikis` keeps -1 when there is no usable exit code, so
// a comparison with 0, 1 or 2 fails instead of passing on a run that crashed or did not end.
struct Komut {
    int cikis = -1;
    QString cikti, hata;
};

// The server program in its maintainer mode.
Komut komut(const QStringList& argumanlar)
{
    // The binary's path is fixed at build time by the macro. Each call is a separate process that
    // works on the data folder given in its arguments, so it can run beside a test server that has
    // the same folder open.
    QProcess p;
    p.start(QStringLiteral(AVELORA_SUNUCU_YOLU), argumanlar);
    Komut k;
    // Also false when the program could not be started. The caller then gets the untouched
    // defaults: -1 and two empty texts. If 20 seconds pass first, the QProcess destructor ends the
    // process.
    if (!p.waitForFinished(20000))
        return k;
    // Qt gives a meaningful exitCode() only after a normal exit, so a crash is turned into -1
    // here.
    k.cikis = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    k.cikti = QString::fromUtf8(p.readAllStandardOutput());
    k.hata = QString::fromUtf8(p.readAllStandardError());
    return k;
}

// Today in the offices' time zone, as the server counts days.
QDate bugun_tr() { return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Europe/Istanbul")).date(); }

// Counts days from today in Turkey and joins the parts as text; nothing is converted. If today is
// the 10th, gun_saat(2) gives the 12th followed by T10:00:00+03:00. Another `ofset` therefore
// names another instant with the same clock reading, which the table uses to land on the previous
// Turkish day.
std::string gun_saat(int gun_sonra, const char* saat = "10:00:00", const char* ofset = "+03:00")
{
    return bugun_tr().addDays(gun_sonra).toString(Qt::ISODate).toStdString() + "T" + saat + ofset;
}

// A posting the server accepts; the table rows change one key at a time.
Json gecerli_ilan(const Json& degisen = Json::object())
{
    // The district belongs to the province here. A row that spoils `il_kodu` therefore also sets
    // `ilce` to null, so that the province is the one thing wrong with the posting.
    Json j = {{"zaman", gun_saat(2)}, {"saat_var", true},        {"il_kodu", "06"},
              {"ilce", "Çankaya"},    {"yer", "Ankara Adliyesi"}, {"is_turu", "durusma"},
              {"aciklama", "Tanık dinlenecek."}, {"ucret", 1500}};
    // The value "<yok>" removes the key, while null is sent as a JSON null, so rows can tell a
    // missing key from an empty one. A null `degisen`, which is what a bare {} becomes, has
    // nothing to walk and leaves the posting as it is.
    for (auto it = degisen.begin(); it != degisen.end(); ++it) {
        if (it.value().is_string() && it.value() == "<yok>")
            j.erase(it.key());
        else
            j[it.key()] = it.value();
    }
    return j;
}

// Bodies go into the test table as bytes because their placeholders can be filled in only when the
// row runs; kurallar() parses them after that.
QByteArray metin(const Json& j) { return QByteArray::fromStdString(j.dump()); }

// Keeps the order of the keys. The expected lists in the tests are not alphabetical, so comparing
// with them checks the order in which the server writes a record as well as its set of keys. This
// needs a Json type that keeps insertion order.
std::vector<std::string> anahtarlar(const Json& j)
{
    std::vector<std::string> a;
    for (auto it = j.begin(); it != j.end(); ++it)
        a.push_back(it.key());
    return a;
}

// The item of a list whose key has this value, or null.
Json bul(const Json& liste, const char* anahtar, const std::string& deger)
{
    // An item without the key yields null from value(), which equals no string, so it is passed
    // over. The items must be objects, since value() throws on anything else. The first match is
    // returned as a copy.
    for (const Json& j : liste)
        if (j.value(anahtar, Json()) == deger)
            return j;
    // Tests compare this null with Json(nullptr) to state that a record is not in the list.
    return nullptr;
}

}  // namespace

// One server and one set of accounts serve nearly all tests, and Qt runs the slots in the order
// they are declared, so the order matters. The search test expects exact lists and must come
// before more members join. The rule table makes y a member, profil_durumu lets n join and leave
// again, and ayrilan_uye creates z, whom uye_olmayana_bos_listeler asks for. Only demo_toplulugu
// starts a server of its own.
class TstTopluluk : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSunucusu> s_;
    // a and b are members; c is a member found by the search; n a verified lawyer who has not
    // joined; d a lawyer not verified; e an office employee; y joins in the rule table.
    std::map<std::string, std::unique_ptr<Istemci>> k_;
    // Filled by hesap() under the same short names as `k_`. The id is the one the server gave when
    // the account was opened, and is empty if that failed.
    std::map<std::string, std::string> id_;
    std::map<std::string, std::string> eposta_;
    std::map<std::string, std::string> yer_;   // placeholders of the rule table's paths and bodies
    int sicil_ = 738200;   // long enough not to turn up by chance inside an id

    // at() throws for a name that was not set up, where operator[] would insert an empty pointer
    // and the dereference would be undefined.
    Istemci& c(const std::string& kim) { return *k_.at(kim); }

    // Opens a lawyer (or employee) account under its own name; verified through the command.
    bool hesap(const std::string& kim, const std::string& tur, const std::string& ad, const std::string& soyad,
               bool dogrulanmis)
    {
        // Each account has its own client, so logins do not mix and a test can switch between
        // people by name.
        k_[kim] = std::make_unique<Istemci>(s_->port());
        eposta_[kim] = kim + "@topluluk.tr";
        // The counter is raised first, so the first account gets 738201 and no two accounts share
        // a registry number. dogrulamasi_dusen_uye takes its new number from the same counter.
        const Json ben = hesap_ac(*s_, c(kim), tur, eposta_[kim], std::to_string(++sicil_));
        id_[kim] = ben.value("id", "");
        if (id_[kim].empty())
            return false;
        // Replaces whatever name the account was opened with; the searches and the expected
        // records depend on these names.
        if (c(kim).iste("PUT", "/ben", {{"ad", ad}, {"soyad", soyad}}).durum != 200)
            return false;
        // The command runs only when a verified account is wanted, and then its exit code decides
        // the result. It is given the folder of the running server, so the server must see a
        // change made by another process.
        return !dogrulanmis || komut({"--veri", s_->klasor(), "--hesap-dogrula", QString::fromStdString(eposta_[kim])}).cikis == 0;
    }

    // Gives the new posting's id, or an empty string if the server refused it. Callers have to
    // check for the empty string, because a path built with it would address something else.
    std::string ilan_ver(const std::string& kim, const Json& degisen = Json::object())
    {
        Yanit y = c(kim).iste("POST", "/tevkil/ilanlar", gecerli_ilan(degisen));
        return y.durum == 200 ? y.govde.value("id", "") : "";
    }
    // `mesaj` is a Json and not a string so that a caller can also apply with a null note, as
    // secim_baglanti_istegi does. A refusal gives an empty string, as in ilan_ver().
    std::string basvur(const std::string& kim, const std::string& ilan, const Json& mesaj = "Katılabilirim.")
    {
        Yanit y = c(kim).iste("POST", "/tevkil/ilanlar/" + ilan + "/basvur", {{"mesaj", mesaj}});
        return y.durum == 200 ? y.govde.value("id", "") : "";
    }
    // Returns the body without looking at the status. For someone who is not a member the body
    // still has both lists, but empty.
    Json benim(const std::string& kim) { return c(kim).iste("GET", "/tevkil/benim").govde; }

private Q_SLOTS:
    // The idle limit of 100000 minutes is about 69 days, far beyond the 2 days by which
    // gunu_gecen_ilan moves the clock. With a limit below that jump the requests after it would be
    // refused for want of a login instead of testing the posting's day.
    void initTestCase()
    {
        // Days pass in one test: logins must outlive the clock's jump.
        s_ = std::make_unique<TestSunucusu>(QStringList{"--oturum-bosta-dk", "100000"});
        // If the server did not come up, its first output is shown as the reason for the failure.
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        QVERIFY(hesap("a", "avukat", "Ayşe", "Işık", true));
        QVERIFY(hesap("b", "avukat", "Ömer", "Çelik", true));
        QVERIFY(hesap("c", "avukat", "İlker", "Tan", true));
        QVERIFY(hesap("n", "avukat", "Nur", "Ak", true));
        QVERIFY(hesap("d", "avukat", "Deniz", "Er", false));
        QVERIFY(hesap("e", "calisan", "Emre", "Su", false));
        QVERIFY(hesap("y", "avukat", "Yasemin", "Ay", true));
        // A client that has not logged in. It has no entry in `id_` or `eposta_`, so it can be
        // used for requests only.
        k_["anonim"] = std::make_unique<Istemci>(s_->port());
        // What a member's office keeps for itself, to be looked for in every answer.
        for (const char* kim : {"a", "b", "c"})
            QCOMPARE(c(kim).iste("PUT", "/ben", {{"telefon", std::string("0312 555 0") + kim},
                                                 {"adres", std::string("Gizli Sokak No ") + kim}}).durum,
                     200);

        // The introductions are search material: "kira" occurs in a's alone, and "Kadıköy" in c's
        // alone, while b and c both speak of "savunma". Changing these texts, areas or provinces
        // changes the expected lists of uye_aramasi.
        QCOMPARE(c("a").iste("PUT", "/topluluk/profil", {{"alanlar", {"aile", "is"}}, {"il_kodu", "06"},
                                                         {"hakkinda", "Çankaya'da kira ve aile davaları."}}).durum,
                 200);
        QCOMPARE(c("b").iste("PUT", "/topluluk/profil", {{"alanlar", {"ceza"}}, {"il_kodu", "35"},
                                                         {"hakkinda", "İzmir'de savunmalar."}}).durum,
                 200);
        QCOMPARE(c("c").iste("PUT", "/topluluk/profil", {{"alanlar", {"ceza", "is"}}, {"il_kodu", "34"},
                                                         {"hakkinda", "Kadıköy'de ceza savunmaları."}}).durum,
                 200);

        // a's postings: one open (b applied), one closed, one assigned to b.
        yer_["acik"] = ilan_ver("a");
        yer_["kapali"] = ilan_ver("a");
        yer_["atanmis"] = ilan_ver("a");
        yer_["b_basvuru"] = basvur("b", yer_["acik"]);
        yer_["b_secilen"] = basvur("b", yer_["atanmis"]);
        for (const char* k : {"acik", "kapali", "atanmis", "b_basvuru", "b_secilen"})
            QVERIFY2(!yer_[k].empty(), k);
        // The applications have to be in before this point, because a posting that is closed or
        // assigned takes no more of them.
        QCOMPARE(c("a").iste("POST", "/tevkil/ilanlar/" + yer_["kapali"] + "/kapat").durum, 200);
        // The choice also sends b a connection request from a. uye_satiri_ve_baglanti later
        // expects to find it waiting.
        QCOMPARE(c("a").iste("POST", "/tevkil/ilanlar/" + yer_["atanmis"] + "/sec", {{"basvuru_id", yer_["b_secilen"]}}).durum,
                 200);
    }
    void cleanupTestCase() { s_.reset(); }

    // Search by name and introduction (Turkish case rules: I/ı and İ/i are pairs), province and
    // area; the caller and lawyers who have not joined are never listed; by surname.
    void uye_aramasi_data()
    {
        // An empty cell means that the parameter is left out of the request, not sent empty. All
        // rows are asked by b.
        QTest::addColumn<QString>("ara");
        QTest::addColumn<QString>("il");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QStringList>("bulunan");
        // The list is exact, so this row holds only while a, b and c are the only members. b is
        // missing as the caller; n and y have verified accounts but have not joined.
        QTest::newRow("hepsi") << "" << "" << "" << QStringList{"Ayşe Işık", "İlker Tan"};
        QTest::newRow("büyük noktasız I") << "IŞIK" << "" << "" << QStringList{"Ayşe Işık"};
        // In Turkish the capital of i is İ and the capital of I's partner ı is I. "işık" therefore
        // matches İŞIK but not Işık; a plain ASCII case fold would treat the two letters as one
        // and find a.
        QTest::newRow("noktalı küçük i bulmaz ı'yı") << "işık" << "" << "" << QStringList{};
        QTest::newRow("İ ile i") << "ilker" << "" << "" << QStringList{"İlker Tan"};
        QTest::newRow("ad ve soyad birlikte") << "ayşe ışık" << "" << "" << QStringList{"Ayşe Işık"};
        QTest::newRow("tanıtımda büyük harfle") << "KADIKÖY" << "" << "" << QStringList{"İlker Tan"};
        QTest::newRow("tanıtımda") << "kira" << "" << "" << QStringList{"Ayşe Işık"};
        QTest::newRow("il") << "" << "34" << "" << QStringList{"İlker Tan"};
        QTest::newRow("alan") << "" << "" << "aile" << QStringList{"Ayşe Işık"};
        QTest::newRow("iki alanlıdan biri") << "" << "" << "is" << QStringList{"Ayşe Işık", "İlker Tan"};
        QTest::newRow("alan ve il birlikte") << "" << "06" << "ceza" << QStringList{};
        // The text is matched inside words: "savunma" is found in "savunmaları". All three filters
        // have to hold for the same member.
        QTest::newRow("üçü birlikte") << "savunma" << "34" << "ceza" << QStringList{"İlker Tan"};
        QTest::newRow("kendisi listelenmez") << "Çelik" << "" << "" << QStringList{};
        QTest::newRow("katılmamış avukat") << "Nur" << "" << "" << QStringList{};
        // As a filter an unknown province is no error: the answer is 200 with an empty list. The
        // same code in a profile is refused with il_gecersiz.
        QTest::newRow("bilinmeyen il") << "" << "99" << "" << QStringList{};
    }
    void uye_aramasi()
    {
        QFETCH(QString, ara);
        QFETCH(QString, il);
        QFETCH(QString, alan);
        QFETCH(QStringList, bulunan);
        httplib::Params p;
        // Filters that are set go through append_query_params below, which percent-encodes the
        // Turkish letters and the blank in "ayşe ışık".
        if (!ara.isEmpty())
            p.emplace("ara", ara.toStdString());
        if (!il.isEmpty())
            p.emplace("il", il.toStdString());
        if (!alan.isEmpty())
            p.emplace("alan", alan.toStdString());
        Yanit y = c("b").iste("GET", httplib::append_query_params("/topluluk/uyeler", p));
        QCOMPARE(y.durum, 200);
        QStringList adlar;
        for (const Json& u : y.govde["uyeler"])
            adlar << QString::fromStdString(u["ad"].get<std::string>() + " " + u["soyad"].get<std::string>());
        // Compares the whole list, so a wrong order, a missing member or one too many all fail.
        QCOMPARE(adlar, bulunan);
    }

    // A member row has the keys of a member and nothing else, area names instead of codes, the
    // bar's and the province's names; `baglanti` follows a request either way and its answer.
    void uye_satiri_ve_baglanti()
    {
        // The row of `kimi` as `kim` sees it, fetched anew on each call. That is what lets the
        // checks below follow the connection as it changes; null if the member is not listed.
        auto satir = [&](const std::string& kim, const std::string& kimi) {
            return bul(c(kim).iste("GET", "/topluluk/uyeler").govde["uyeler"], "id", id_[kimi]);
        };
        Json u = satir("c", "a");
        const std::vector<std::string> beklenen = {"id", "ad", "soyad", "baro", "il", "alanlar", "hakkinda", "foto", "baglanti"};
        QCOMPARE(anahtarlar(u), beklenen);
        // a saved "aile" before "is", yet the labels come in the order of the area list and not in
        // the order of saving.
        JSON_ESIT(u["alanlar"], Json::parse(R"(["İş hukuku", "Aile hukuku"])"));
        JSON_ESIT(u["baro"], Json("Ankara Barosu"));
        JSON_ESIT(u["il"], Json("Ankara"));
        JSON_ESIT(u["hakkinda"], Json("Çankaya'da kira ve aile davaları."));
        JSON_ESIT(u["baglanti"], Json(nullptr));

        // c asks a. Both then see the same request as waiting, under the same id, whichever side
        // looks. The row for c as seen by b stays null, which shows that the field belongs to the
        // pair and not to the member.
        Yanit istek = c("c").iste("POST", "/baglantilar", {{"alici_id", id_["a"]}});
        QCOMPARE(istek.durum, 200);
        JSON_ESIT(satir("c", "a")["baglanti"]["durum"], Json("bekliyor"));
        JSON_ESIT(satir("a", "c")["baglanti"]["durum"], Json("bekliyor"));
        JSON_ESIT(satir("a", "c")["baglanti"]["id"], istek.govde["id"]);
        // The receiver answers, and c's view changes with it. From here on a and c stay connected
        // for the rest of the run.
        QCOMPARE(c("a").iste("POST", "/baglantilar/" + istek.govde["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum, 200);
        JSON_ESIT(satir("c", "a")["baglanti"]["durum"], Json("kabul"));
        JSON_ESIT(satir("b", "c")["baglanti"], Json(nullptr));
        // a chose b for a task, which asked b to connect.
        JSON_ESIT(satir("b", "a")["baglanti"]["durum"], Json("bekliyor"));
    }

    // Every rule with its exact status and code. Placeholders in braces name a's postings and
    // b's applications made in initTestCase.
    void kurallar_data()
    {
        QTest::addColumn<QString>("kim");
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");   // detail's field when the code is gecersiz_bilgi

        // Builds a profile body in which one argument at a time is wrong. `il` defaults to null,
        // which is a valid choice of no province.
        auto profil = [](const Json& alanlar, const Json& il = nullptr, const std::string& hakkinda = "") {
            return metin({{"alanlar", alanlar}, {"il_kodu", il}, {"hakkinda", hakkinda}});
        };
        const QString P = "/topluluk/profil", I = "/tevkil/ilanlar";
        // The letter takes two bytes in UTF-8, so the text tells a limit in characters from one in
        // bytes. With one more letter it has 401 characters and is refused; at exactly 400 it is
        // accepted, although it is 800 bytes long.
        std::string dort_yuz;
        for (int i = 0; i < 400; ++i)
            dort_yuz += "ş";   // 400 characters, 800 bytes

        // Without a login nothing answers.
        QTest::newRow("girişsiz durum") << "anonim" << "GET" << P << QByteArray() << 401 << "oturum_gerekli" << "";
        QTest::newRow("girişsiz özet") << "anonim" << "GET" << "/tevkil/ozet" << QByteArray() << 401 << "oturum_gerekli" << "";

        // Joining.
        QTest::newRow("çalışan katılamaz") << "e" << "PUT" << P << profil({"is"}) << 403 << "topluluk_yalniz_avukat" << "";
        QTest::newRow("doğrulanmamış katılamaz") << "d" << "PUT" << P << profil({"is"}) << 403 << "topluluk_dogrulama_gerekli" << "";
        // Six different areas have a code of their own, while an unknown or malformed area is a
        // gecersiz_bilgi that names the field. Repeats do not count towards the limit, as the
        // accepted row with seven entries and five areas shows.
        QTest::newRow("altı alan") << "y" << "PUT" << P << profil({"is", "aile", "ceza", "miras", "vergi", "idare"}) << 400
                                   << "topluluk_en_cok_bes_alan" << "";
        QTest::newRow("bilinmeyen alan") << "y" << "PUT" << P << profil({"is", "uzay"}) << 400 << "gecersiz_bilgi" << "alanlar";
        // The braces decide what is sent: profil({1}) gives the list [1], while profil("is") in
        // the next row gives a bare string and no list.
        QTest::newRow("alan metin değil") << "y" << "PUT" << P << profil({1}) << 400 << "gecersiz_bilgi" << "alanlar";
        QTest::newRow("alanlar liste değil") << "y" << "PUT" << P << profil("is") << 400 << "gecersiz_bilgi" << "alanlar";
        QTest::newRow("bilinmeyen il") << "y" << "PUT" << P << profil({"is"}, "99") << 400 << "il_gecersiz" << "";
        QTest::newRow("401 karakterlik tanıtım") << "y" << "PUT" << P << profil({"is"}, "06", dort_yuz + "a") << 400
                                                 << "gecersiz_bilgi" << "hakkinda";
        // y is still outside here, which also shows that the refused saves above did not make her
        // a member. Rows run in the order they are added, so the accepted save that lets y join
        // has to stay below these three.
        QTest::newRow("katılmadan üyeler") << "y" << "GET" << "/topluluk/uyeler" << QByteArray() << 403 << "topluluk_uyesi_degil" << "";
        QTest::newRow("katılmadan ilanlar") << "y" << "GET" << I << QByteArray() << 403 << "topluluk_uyesi_degil" << "";
        QTest::newRow("katılmadan ilan") << "y" << "POST" << I << metin(gecerli_ilan()) << 403 << "topluluk_uyesi_degil" << "";
        QTest::newRow("katılmadan başvuru") << "n" << "POST" << "/tevkil/ilanlar/{acik}/basvur" << QByteArray("{}") << 403
                                            << "topluluk_uyesi_degil" << "";
        // When reading, an unverified lawyer gets the same code as anyone who has not joined. The
        // separate code for missing verification appears when she tries to join.
        QTest::newRow("doğrulanmamış ilanlar") << "d" << "GET" << I << QByteArray() << 403 << "topluluk_uyesi_degil" << "";
        // Five distinct areas among repeats, and 400 Turkish letters (800 bytes), are accepted.
        QTest::newRow("tekrarlı beş alan ve 400 karakter") << "y" << "PUT" << P
                                                           << profil({"is", "is", "aile", "ceza", "miras", "vergi", "vergi"}, "06", dort_yuz)
                                                           << 200 << "" << "";

        // Postings.
        auto ilan = [&](const char* ad, const Json& degisen, int durum, const char* kod, const char* alan = "") {
            // Posts as a, who is a member, with a valid posting in which the given keys are
            // changed. The expected code therefore belongs to the changed key and not to the
            // caller's rights.
            QTest::newRow(ad) << "a" << "POST" << I << metin(gecerli_ilan(degisen)) << durum << kod << alan;
        };
        // Accepted rows create real postings that stay on the server for the following tests.
        // Those tests look their own postings up by id and do not count what is in a list.
        ilan("geçerli", {}, 200, "");
        ilan("iş türü bilinmiyor", {{"is_turu", "yuzme"}}, 400, "tevkil_is_turu_gecersiz");
        ilan("iş türü yok", {{"is_turu", "<yok>"}}, 400, "tevkil_is_turu_gecersiz");
        // The server shows this label in its answers but takes only the code "durusma" when a
        // posting is made.
        ilan("iş türü etiketiyle", {{"is_turu", "Duruşmaya katılım"}}, 400, "tevkil_is_turu_gecersiz");
        ilan("zaman metin değil", {{"zaman", "yarın sabah"}}, 400, "tevkil_zaman_gecersiz");
        ilan("zaman yok", {{"zaman", "<yok>"}}, 400, "tevkil_zaman_gecersiz");
        // The 30th of February of next year: a year ahead, so that the date can be refused for not
        // existing and not for being past.
        ilan("olmayan gün", {{"zaman", bugun_tr().addYears(1).toString("yyyy").toStdString() + "-02-30T10:00:00+03:00"}}, 400,
             "tevkil_zaman_gecersiz");
        ilan("dün", {{"zaman", gun_saat(-1)}}, 400, "tevkil_zaman_gecmis");
        // Without a time the day alone counts, and yesterday is past just as it is with one.
        ilan("dün saatsiz", {{"zaman", gun_saat(-1, "00:00:00")}, {"saat_var", false}}, 400, "tevkil_zaman_gecmis");
        // 01:00 at +05:00 is 23:00 of the day before in Turkey.
        ilan("bugün başka ofsetle ama Türkiye'de dün", {{"zaman", gun_saat(0, "01:00:00", "+05:00")}}, 400, "tevkil_zaman_gecmis");
        // Past is judged by the Turkish day and not by the hour, so one minute after midnight
        // today is still accepted when that minute is long gone.
        ilan("bugünün geçmiş saati", {{"zaman", gun_saat(0, "00:01:00")}}, 200, "");
        ilan("bugün saatsiz", {{"zaman", gun_saat(0, "00:00:00")}, {"saat_var", false}}, 200, "");
        // Without a known time a bare date will do; no clock part or offset has to be sent.
        ilan("yalnız gün", {{"zaman", bugun_tr().addDays(3).toString(Qt::ISODate).toStdString()}, {"saat_var", false}}, 200, "");
        ilan("eksi ücret", {{"ucret", -1}}, 400, "tevkil_ucret_gecersiz");
        // Half a unit over the limit is refused and exactly 1000000 is accepted below, so the
        // limit itself is allowed and fractions are not rounded down before the check. The lower
        // end is 0, which ilan_gorunumu posts.
        ilan("milyonu aşan ücret", {{"ucret", 1000000.5}}, 400, "tevkil_ucret_gecersiz");
        ilan("ücret metin", {{"ucret", "1500"}}, 400, "tevkil_ucret_gecersiz");
        ilan("bir milyon", {{"ucret", 1000000}}, 200, "");
        ilan("ücret yok", {{"ucret", nullptr}}, 200, "");
        ilan("başka ilin ilçesi", {{"ilce", "Kadıköy"}}, 400, "ilce_gecersiz");
        // The district must be spelled exactly as in the list. The tolerance for case that the
        // member search has does not apply here.
        ilan("ilçe küçük harfle", {{"ilce", "çankaya"}}, 400, "ilce_gecersiz");
        ilan("ilçesiz", {{"ilce", nullptr}}, 200, "");
        // `ilce` is cleared in this row and the next so that the district rule cannot be what
        // refuses the posting. Turkey's province codes run from 01 to 81, so 82 is just past the
        // end.
        ilan("il yok", {{"il_kodu", "<yok>"}, {"ilce", nullptr}}, 400, "il_gecersiz");
        ilan("ilanda bilinmeyen il", {{"il_kodu", "82"}, {"ilce", nullptr}}, 400, "il_gecersiz");
        ilan("uzun açıklama", {{"aciklama", std::string(2001, 'x')}}, 400, "gecersiz_bilgi", "aciklama");
        ilan("saat_var metin", {{"saat_var", "evet"}}, 400, "gecersiz_bilgi", "saat_var");

        // Applying.
        QTest::newRow("kendi ilanına") << "a" << "POST" << "/tevkil/ilanlar/{acik}/basvur" << QByteArray("{}") << 400 << "kendi_ilanin" << "";
        // b applied to this posting in initTestCase, so even an empty second application is a
        // conflict.
        QTest::newRow("ikinci kez") << "b" << "POST" << "/tevkil/ilanlar/{acik}/basvur" << QByteArray("{}") << 409
                                    << "tevkil_zaten_basvurdun" << "";
        QTest::newRow("kapanmış ilana") << "b" << "POST" << "/tevkil/ilanlar/{kapali}/basvur" << QByteArray("{}") << 400
                                        << "tevkil_ilan_kapali" << "";
        QTest::newRow("atanmış ilana") << "c" << "POST" << "/tevkil/ilanlar/{atanmis}/basvur" << QByteArray("{}") << 400
                                       << "tevkil_ilan_kapali" << "";
        QTest::newRow("olmayan ilana") << "b" << "POST" << "/tevkil/ilanlar/999999/basvur" << QByteArray("{}") << 404
                                       << "kayit_bulunamadi" << "";
        // An id that is not a number is answered like an unknown one, with 404, and not as a
        // malformed request.
        QTest::newRow("sayı olmayan ilana") << "b" << "POST" << "/tevkil/ilanlar/abc/basvur" << QByteArray("{}") << 404
                                            << "kayit_bulunamadi" << "";
        // c has not applied to this posting, so the length of the note is the one thing that can
        // be refused.
        QTest::newRow("uzun not") << "c" << "POST" << "/tevkil/ilanlar/{acik}/basvur" << metin({{"mesaj", std::string(1001, 'n')}})
                                  << 400 << "gecersiz_bilgi" << "mesaj";

        // Closing and choosing: the poster only, open postings only, applications of that posting.
        QTest::newRow("başkasının ilanını kapatmak") << "b" << "POST" << "/tevkil/ilanlar/{acik}/kapat" << QByteArray() << 403
                                                     << "islem_gecersiz" << "";
        QTest::newRow("kapalıyı kapatmak") << "a" << "POST" << "/tevkil/ilanlar/{kapali}/kapat" << QByteArray() << 400
                                           << "tevkil_ilan_kapali" << "";
        QTest::newRow("atanmışı kapatmak") << "a" << "POST" << "/tevkil/ilanlar/{atanmis}/kapat" << QByteArray() << 400
                                           << "tevkil_ilan_kapali" << "";
        QTest::newRow("olmayanı kapatmak") << "a" << "POST" << "/tevkil/ilanlar/999999/kapat" << QByteArray() << 404
                                           << "kayit_bulunamadi" << "";
        QTest::newRow("başkasının ilanında seçmek") << "b" << "POST" << "/tevkil/ilanlar/{acik}/sec"
                                                    << QByteArray(R"({"basvuru_id":"{b_basvuru}"})") << 403 << "islem_gecersiz" << "";
        // The application exists but belongs to the assigned posting. It has to be looked up
        // within the posting of the path, otherwise an application could be chosen for a task it
        // was not made for.
        QTest::newRow("başka ilanın başvurusunu seçmek") << "a" << "POST" << "/tevkil/ilanlar/{acik}/sec"
                                                         << QByteArray(R"({"basvuru_id":"{b_secilen}"})") << 404
                                                         << "kayit_bulunamadi" << "";
        QTest::newRow("olmayan başvuruyu seçmek") << "a" << "POST" << "/tevkil/ilanlar/{acik}/sec"
                                                  << QByteArray(R"({"basvuru_id":"999999"})") << 404 << "kayit_bulunamadi" << "";
        QTest::newRow("başvurusuz seçmek") << "a" << "POST" << "/tevkil/ilanlar/{acik}/sec" << QByteArray("{}") << 400
                                           << "gecersiz_bilgi" << "basvuru_id";
        // An assigned posting takes no second choice, even if the same application is named again.
        QTest::newRow("atanmışta yeniden seçmek") << "a" << "POST" << "/tevkil/ilanlar/{atanmis}/sec"
                                                  << QByteArray(R"({"basvuru_id":"{b_secilen}"})") << 400 << "tevkil_ilan_kapali" << "";

        // Withdrawing: the applicant only, while waiting.
        QTest::newRow("başkasının başvurusunu geri çekmek") << "a" << "DELETE" << "/tevkil/basvurular/{b_basvuru}" << QByteArray()
                                                            << 404 << "kayit_bulunamadi" << "";
        // Once chosen, the applicant cannot back out this way. ilanlarim_ve_basvurularim later
        // reads the application as still chosen, so the refusal must leave the record alone.
        QTest::newRow("seçilmiş başvuruyu geri çekmek") << "b" << "DELETE" << "/tevkil/basvurular/{b_secilen}" << QByteArray()
                                                        << 400 << "tevkil_ilan_kapali" << "";
        QTest::newRow("olmayan başvuru") << "b" << "DELETE" << "/tevkil/basvurular/999999" << QByteArray() << 404
                                         << "kayit_bulunamadi" << "";
    }
    void kurallar()
    {
        QFETCH(QString, kim);
        QFETCH(QString, yontem);
        QFETCH(QString, yol);
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        // Replaces names in braces with the ids collected in initTestCase, in paths and bodies
        // alike: {acik} becomes the open posting's id. The braces of the JSON itself stay, because
        // only a complete {name} known to `yer_` is replaced.
        auto doldur = [&](QString s) {
            for (const auto& [ad, deger] : yer_)
                s.replace("{" + QString::fromStdString(ad) + "}", QString::fromStdString(deger));
            return s.toStdString();
        };
        const std::string yol_ = doldur(yol);
        const std::string govde_ = doldur(QString::fromUtf8(govde));
        // Parsing has to wait until the ids are filled in. A row without a body passes a null
        // Json, while "{}" passes an empty object, so the two cases stay apart.
        Yanit y = c(kim.toStdString()).iste(yontem.toStdString(), yol_, govde_.empty() ? Json() : Json::parse(govde_));
        // On a mismatch the raw answer is printed, which shows the code the server gave instead.
        QVERIFY2(y.durum == durum, y.ham.c_str());
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        // The field is compared only in rows that name one. Accepted rows have an empty code, and
        // the other errors are told apart by their code alone.
        if (!alan.isEmpty())
            QCOMPARE(QString::fromStdString(y.govde["detail"].value("alan", "")), alan);
    }

    // The saved profile comes back as the status: areas once each in the list's order, the
    // introduction trimmed; another save replaces it.
    void profil_durumu()
    {
        // Sent as miras, is, miras and returned as is, miras: the repeat is dropped and the order
        // is that of the area list. The blanks and the line break around the introduction go too.
        Yanit y = c("n").iste("PUT", "/topluluk/profil", {{"alanlar", {"miras", "is", "miras"}}, {"il_kodu", nullptr},
                                                          {"hakkinda", "  Miras paylaşımı.\n"}});
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde, Json::parse(R"({"uye": true, "avukat": true, "dogrulandi": true,
            "profil": {"alanlar": ["is", "miras"], "il_kodu": null, "hakkinda": "Miras paylaşımı."}})"));
        // An empty list of areas is a valid profile. The values of the first save must all be gone
        // afterwards, which the separate GET confirms from what was stored. The status gives the
        // province as its code, unlike a member row, which gives its name.
        y = c("n").iste("PUT", "/topluluk/profil", {{"alanlar", Json::array()}, {"il_kodu", "01"}, {"hakkinda", ""}});
        QCOMPARE(y.durum, 200);
        JSON_ESIT(c("n").iste("GET", "/topluluk/profil").govde["profil"],
                  Json::parse(R"({"alanlar": [], "il_kodu": "01", "hakkinda": ""})"));
        JSON_ESIT(c("e").iste("GET", "/topluluk/profil").govde,
                  Json::parse(R"({"uye": false, "avukat": false, "dogrulandi": false, "profil": null})"));
        JSON_ESIT(c("d").iste("GET", "/topluluk/profil").govde,
                  Json::parse(R"({"uye": false, "avukat": true, "dogrulandi": false, "profil": null})"));
        // n leaves again because uye_olmayana_bos_listeler needs her as a lawyer who is not a
        // member.
        QCOMPARE(c("n").iste("DELETE", "/topluluk/profil").durum, 200);
    }

    // A posting as others see it: the keys of a posting, labels for the kind and the province,
    // the time as the day's midnight when no time is known, no fee for 0; own postings and past
    // days are not in the list; `basvurdum` follows the caller's application.
    void ilan_gorunumu()
    {
        // Several values here are to be normalised: 15:30 with `saat_var` false comes back as
        // midnight, a fee of 0 and a place made of blanks come back as null, and the code "kesif"
        // comes back as its label.
        const std::string saatsiz = ilan_ver("a", {{"zaman", gun_saat(5, "15:30:00")}, {"saat_var", false}, {"ucret", 0},
                                                   {"ilce", nullptr}, {"yer", "  "}, {"is_turu", "kesif"}});
        QVERIFY(!saatsiz.empty());
        // c is the reader, since a would not see her own posting. One fetched list serves all the
        // checks down to the closed and the assigned posting, so they describe the same moment.
        const Json liste = c("c").iste("GET", "/tevkil/ilanlar").govde["ilanlar"];
        const Json i = bul(liste, "id", saatsiz);
        const std::vector<std::string> beklenen = {"id", "is", "zaman", "saat_var", "yer", "ilce", "il",
                                                   "ucret", "aciklama", "basvurdum", "sahip"};
        QCOMPARE(anahtarlar(i), beklenen);
        JSON_ESIT(i["is"], Json("Keşfe katılım"));
        JSON_ESIT(i["zaman"], Json(gun_saat(5, "00:00:00")));
        JSON_ESIT(i["saat_var"], Json(false));
        JSON_ESIT(i["il"], Json("Ankara"));
        JSON_ESIT(i["ilce"], Json(nullptr));
        JSON_ESIT(i["yer"], Json(nullptr));
        JSON_ESIT(i["ucret"], Json(nullptr));
        JSON_ESIT(i["basvurdum"], Json(false));
        JSON_ESIT(i["sahip"], Json::parse(R"({"ad": "Ayşe", "soyad": "Işık", "baro": "Ankara Barosu", "foto": null})"));
        JSON_ESIT(bul(liste, "id", yer_["kapali"]), Json(nullptr));
        JSON_ESIT(bul(liste, "id", yer_["atanmis"]), Json(nullptr));
        JSON_ESIT(bul(c("a").iste("GET", "/tevkil/ilanlar").govde["ilanlar"], "id", saatsiz), Json(nullptr));
        JSON_ESIT(bul(c("b").iste("GET", "/tevkil/ilanlar").govde["ilanlar"], "id", yer_["acik"])["basvurdum"], Json(true));
        // The province filter.
        JSON_ESIT(bul(c("c").iste("GET", "/tevkil/ilanlar?il=06").govde["ilanlar"], "id", saatsiz)["id"], Json(saatsiz));
        // The posting is in province 06, so asking for 35 must leave it out. The check before it
        // shows that 06 does find it, so its absence here is due to the filter.
        JSON_ESIT(bul(c("c").iste("GET", "/tevkil/ilanlar?il=35").govde["ilanlar"], "id", saatsiz), Json(nullptr));
    }

    // The poster's postings with their applications and the applicant's applications, each with
    // the keys of its record.
    void ilanlarim_ve_basvurularim()
    {
        // Works on the postings from initTestCase. It also shows that the refused requests of the
        // rule table changed nothing: the open posting is still open and b's application to it is
        // still there.
        const Json a = benim("a");
        const Json acik = bul(a["verdiklerim"], "id", yer_["acik"]);
        JSON_ESIT(acik["durum"], Json("acik"));
        JSON_ESIT(acik["secilen_id"], Json(nullptr));
        const Json basvuru = bul(acik["basvurular"], "id", yer_["b_basvuru"]);
        const std::vector<std::string> basvuru_anahtarlari = {"id", "basvuran_id", "kisi", "mesaj"};
        QCOMPARE(anahtarlar(basvuru), basvuru_anahtarlari);
        JSON_ESIT(basvuru["basvuran_id"], Json(id_["b"]));
        // The province is the one b saved in the community profile, code 35, and need not match
        // the bar, which is Ankara here.
        JSON_ESIT(basvuru["kisi"], Json::parse(R"({"ad": "Ömer", "soyad": "Çelik", "baro": "Ankara Barosu", "il": "İzmir", "foto": null})"));
        JSON_ESIT(basvuru["mesaj"], Json("Katılabilirim."));
        JSON_ESIT(bul(a["verdiklerim"], "id", yer_["kapali"])["durum"], Json("kapandi"));
        const Json atanmis = bul(a["verdiklerim"], "id", yer_["atanmis"]);
        JSON_ESIT(atanmis["durum"], Json("atandi"));
        // This is the id of the chosen person's account, not of the application that was chosen.
        JSON_ESIT(atanmis["secilen_id"], Json(id_["b"]));

        const Json b = benim("b")["basvurularim"];
        const Json bekleyen = bul(b, "basvuru_id", yer_["b_basvuru"]);
        const std::vector<std::string> anahtar = {"basvuru_id", "basvuru_durumu", "basvuru_zamani", "mesaj", "is",
                                                  "zaman", "saat_var", "yer", "ilce", "il", "sahip"};
        QCOMPARE(anahtarlar(bekleyen), anahtar);
        // The applicant's side has its own words for the state: "acik" while the application
        // waits, "secildin" when chosen and "kapandi" when the posting closed without her.
        JSON_ESIT(bekleyen["basvuru_durumu"], Json("acik"));
        JSON_ESIT(bekleyen["is"], Json("Duruşmaya katılım"));
        JSON_ESIT(bekleyen["sahip"]["soyad"], Json("Işık"));
        // The moment of applying cannot be known beforehand, so the test asks only that it reads
        // as an ISO date and time.
        QVERIFY(QDateTime::fromString(QString::fromStdString(bekleyen["basvuru_zamani"].get<std::string>()), Qt::ISODate).isValid());
        JSON_ESIT(bul(b, "basvuru_id", yer_["b_secilen"])["basvuru_durumu"], Json("secildin"));
    }

    // Choosing assigns the posting, tells the others it closed and sends the chosen colleague a
    // connection request unless the two are connected or a request waits either way.
    void secim_baglanti_istegi_data()
    {
        QTest::addColumn<QString>("onceki");   // "yok", "bagli", "gelen_istek" (the applicant asked the poster)
        QTest::newRow("bağlantı yok: istek gider") << "yok";
        QTest::newRow("zaten bağlı") << "bagli";
        QTest::newRow("başvuranın isteği bekliyor") << "gelen_istek";
    }
    void secim_baglanti_istegi()
    {
        QFETCH(QString, onceki);
        // The row's name becomes part of the account names, for example p_yok and q_yok. Each row
        // thus starts with two people who have no connection yet, whatever the rows before it did.
        const std::string p = "p_" + onceki.toStdString(), q = "q_" + onceki.toStdString();
        QVERIFY(hesap(p, "avukat", "Pelin", "Ok", true));
        QVERIFY(hesap(q, "avukat", "Kaan", "Ulu", true));
        for (const std::string& kim : {p, q})
            QCOMPARE(c(kim).iste("PUT", "/topluluk/profil", {{"alanlar", {"is"}}}).durum, 200);
        // The applicant q asks the poster p, and for "bagli" p also accepts. In the third case the
        // request is left waiting and points the opposite way to the one a choice would send.
        if (onceki != "yok") {
            Yanit istek = c(q).iste("POST", "/baglantilar", {{"alici_id", id_[p]}});
            QCOMPARE(istek.durum, 200);
            if (onceki == "bagli")
                QCOMPARE(c(p).iste("POST", "/baglantilar/" + istek.govde["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum,
                         200);
        }
        const std::string ilan = ilan_ver(p);
        // b applies as well, so that there is an application that is not chosen and has to close.
        // q sends a null note, which is expected to come back as null.
        const std::string secilen = basvur(q, ilan, nullptr), diger = basvur("b", ilan);
        QVERIFY(!secilen.empty() && !diger.empty());

        // The application id is sent as a number here and as a string elsewhere in the tests; the
        // server has to take both.
        QCOMPARE(c(p).iste("POST", "/tevkil/ilanlar/" + ilan + "/sec", {{"basvuru_id", std::stoll(secilen)}}).durum, 200);

        const Json verdigim = bul(benim(p)["verdiklerim"], "id", ilan);
        JSON_ESIT(verdigim["durum"], Json("atandi"));
        JSON_ESIT(verdigim["secilen_id"], Json(id_[q]));
        JSON_ESIT(bul(benim(q)["basvurularim"], "basvuru_id", secilen)["basvuru_durumu"], Json("secildin"));
        JSON_ESIT(bul(benim(q)["basvurularim"], "basvuru_id", secilen)["mesaj"], Json(nullptr));
        JSON_ESIT(bul(benim("b")["basvurularim"], "basvuru_id", diger)["basvuru_durumu"], Json("kapandi"));
        JSON_ESIT(bul(c(q).iste("GET", "/tevkil/ozet").govde["secildiklerim"], "id", ilan)["il"], Json("Ankara"));

        // Between the two there is exactly the connection or request there should be.
        const Json bq = c(q).iste("GET", "/baglantilar").govde;
        // Collects the state of every entry with p in one of q's lists. Because the result is a
        // list and not a yes or no, a second request between the same two people would show up as
        // an extra entry.
        auto p_ile = [&](const char* liste) {
            Json bulunan = Json::array();
            for (const Json& j : bq[liste])
                if (j["kisi"]["id"] == id_[p])
                    bulunan.push_back(j["durum"]);
            return bulunan;
        };
        // With nothing between them before, the choice leaves one request, and it goes from the
        // poster to the chosen colleague: q has it among the incoming ones.
        if (onceki == "yok") {
            JSON_ESIT(p_ile("gelen"), Json::parse(R"(["bekliyor"])"));
            JSON_ESIT(p_ile("giden"), Json::array());
            JSON_ESIT(p_ile("baglantilar"), Json::array());
        } else if (onceki == "bagli") {
            JSON_ESIT(p_ile("gelen"), Json::array());
            JSON_ESIT(p_ile("giden"), Json::array());
            JSON_ESIT(p_ile("baglantilar"), Json::parse(R"(["kabul"])"));
        } else {
            // The applicant's own request stays as it was. The choice neither answers it nor adds
            // one in the other direction.
            JSON_ESIT(p_ile("gelen"), Json::array());
            JSON_ESIT(p_ile("giden"), Json::parse(R"(["bekliyor"])"));
            JSON_ESIT(p_ile("baglantilar"), Json::array());
        }
    }

    // A member who leaves is gone from the search and the postings; her open postings close,
    // her waiting applications are withdrawn, the applications to her postings close and no
    // longer show her posting; she is told she is not a member. A chosen colleague keeps seeing
    // the task she was chosen for.
    void ayrilan_uye()
    {
        QVERIFY(hesap("z", "avukat", "Zeynep", "Kara", true));
        QCOMPARE(c("z").iste("PUT", "/topluluk/profil", {{"alanlar", {"ceza"}}, {"il_kodu", "06"}}).durum, 200);
        // One posting stays open until z leaves and the other is assigned first, because leaving
        // treats them differently: the open one closes, the assigned one stays assigned.
        const std::string zilan = ilan_ver("z"), atanan = ilan_ver("z");
        const std::string c_basvuru = basvur("c", zilan);
        const std::string z_basvuru = basvur("z", yer_["acik"]);
        const std::string secilen = basvur("c", atanan);
        QVERIFY(!zilan.empty() && !c_basvuru.empty() && !z_basvuru.empty() && !secilen.empty());
        QCOMPARE(c("z").iste("POST", "/tevkil/ilanlar/" + atanan + "/sec", {{"basvuru_id", secilen}}).durum, 200);
        // First shows that the member and her posting can be found, so that their absence after
        // leaving is an effect of leaving.
        QVERIFY(!bul(c("b").iste("GET", "/topluluk/uyeler").govde["uyeler"], "id", id_["z"]).is_null());
        QVERIFY(!bul(c("b").iste("GET", "/tevkil/ilanlar").govde["ilanlar"], "id", zilan).is_null());

        QCOMPARE(c("z").iste("DELETE", "/topluluk/profil").durum, 200);

        JSON_ESIT(bul(c("b").iste("GET", "/topluluk/uyeler").govde["uyeler"], "id", id_["z"]), Json(nullptr));
        JSON_ESIT(bul(c("b").iste("GET", "/topluluk/uyeler?ara=Zeynep").govde["uyeler"], "id", id_["z"]), Json(nullptr));
        JSON_ESIT(bul(c("b").iste("GET", "/tevkil/ilanlar").govde["ilanlar"], "id", zilan), Json(nullptr));
        // Her application to a's open posting is withdrawn.
        JSON_ESIT(bul(bul(benim("a")["verdiklerim"], "id", yer_["acik"])["basvurular"], "id", z_basvuru), Json(nullptr));
        // c's application to her posting closed, without the posting's details.
        const Json c_liste = benim("c")["basvurularim"];
        const Json kapanan = bul(c_liste, "basvuru_id", c_basvuru);
        JSON_ESIT(kapanan["basvuru_durumu"], Json("kapandi"));
        // The keys must be missing altogether, not present with null. For the chosen task further
        // down `sahip` is there but null, so readers of these lists meet both forms.
        QVERIFY(!kapanan.contains("is") && !kapanan.contains("sahip"));
        const Json secildigi = bul(c_liste, "basvuru_id", secilen);
        JSON_ESIT(secildigi["basvuru_durumu"], Json("secildin"));
        JSON_ESIT(secildigi["is"], Json("Duruşmaya katılım"));
        JSON_ESIT(secildigi["sahip"], Json(nullptr));
        QCOMPARE(c("c").iste("POST", "/tevkil/ilanlar/" + zilan + "/basvur", {{"mesaj", nullptr}}).kod(), std::string("tevkil_ilan_kapali"));

        JSON_ESIT(c("z").iste("GET", "/topluluk/profil").govde["uye"], Json(false));
        QCOMPARE(c("z").iste("GET", "/tevkil/ilanlar").kod(), std::string("topluluk_uyesi_degil"));
        // Coming back shows her own history: the open posting stayed closed.
        QCOMPARE(c("z").iste("PUT", "/topluluk/profil", {{"alanlar", Json::array()}}).durum, 200);
        const Json z = benim("z")["verdiklerim"];
        JSON_ESIT(bul(z, "id", zilan)["durum"], Json("kapandi"));
        JSON_ESIT(bul(z, "id", atanan)["durum"], Json("atandi"));
        // z leaves a second time because the rows of uye_olmayana_bos_listeler expect a former
        // member.
        QCOMPARE(c("z").iste("DELETE", "/topluluk/profil").durum, 200);
    }

    // The Today summary: waiting applications to the member's open postings and the tasks she was
    // chosen for; empty lists for anyone who is not a member.
    void ozet_uyeye()
    {
        const Json o = c("a").iste("GET", "/tevkil/ozet").govde;
        const Json b = bul(o["basvurular"], "id", yer_["b_basvuru"]);
        const std::vector<std::string> anahtar = {"id", "is", "il", "zaman", "olusturma"};
        QCOMPARE(anahtarlar(b), anahtar);
        JSON_ESIT(b["is"], Json("Duruşmaya katılım"));
        JSON_ESIT(b["il"], Json("Ankara"));
        JSON_ESIT(b["zaman"], Json(gun_saat(2)));
        // The assigned posting's chosen application is no longer news for the poster.
        JSON_ESIT(bul(o["basvurular"], "id", yer_["b_secilen"]), Json(nullptr));
        // The same assignment seen from the other side: b finds it by the posting's id, whereas
        // the poster's list above goes by the application's id.
        const Json s = bul(c("b").iste("GET", "/tevkil/ozet").govde["secildiklerim"], "id", yer_["atanmis"]);
        const std::vector<std::string> secim = {"id", "is", "yer", "ilce", "il", "zaman"};
        QCOMPARE(anahtarlar(s), secim);
        JSON_ESIT(s["yer"], Json("Ankara Adliyesi"));
        JSON_ESIT(s["ilce"], Json("Çankaya"));
    }
    void uye_olmayana_bos_listeler_data()
    {
        QTest::addColumn<QString>("kim");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("beklenen");
        const QByteArray ozet = R"({"basvurular": [], "secildiklerim": []})";
        const QByteArray benim = R"({"verdiklerim": [], "basvurularim": []})";
        QTest::newRow("özet: büro çalışanı") << "e" << "/tevkil/ozet" << ozet;
        QTest::newRow("özet: doğrulanmamış avukat") << "d" << "/tevkil/ozet" << ozet;
        QTest::newRow("özet: katılmamış avukat") << "n" << "/tevkil/ozet" << ozet;
        QTest::newRow("özet: ayrılmış üye") << "z" << "/tevkil/ozet" << ozet;
        QTest::newRow("ilanlarım: büro çalışanı") << "e" << "/tevkil/benim" << benim;
        // z does have postings, as her short return in ayrilan_uye showed, but while she is
        // outside she gets empty lists. Her history is hidden and not deleted.
        QTest::newRow("ilanlarım: ayrılmış üye") << "z" << "/tevkil/benim" << benim;
    }
    void uye_olmayana_bos_listeler()
    {
        QFETCH(QString, kim);
        QFETCH(QString, yol);
        QFETCH(QByteArray, beklenen);
        Yanit y = c(kim.toStdString()).iste("GET", yol.toStdString());
        QCOMPARE(y.durum, 200);
        // These two paths answer 200 with both lists present, where the postings list refuses
        // non-members with 403. A page can therefore load them for any logged-in user.
        JSON_ESIT(y.govde, Json::parse(beklenen.toStdString()));
    }

    // No answer of the community carries an e-mail address, a telephone number, an address or a
    // registry number, whoever asks.
    void iletisim_bilgisi_gorunmez()
    {
        std::vector<std::string> gizli;
        for (const char* kim : {"a", "b", "c"}) {
            const Json ben = c(kim).iste("GET", "/ben").govde;
            for (const char* alan : {"eposta", "telefon", "adres", "sicil"}) {
                // An empty value must stop the test here, since find() reports an empty text in
                // any answer and the search below would fail for no reason.
                QVERIFY2(ben[alan].is_string() && !ben[alan].get<std::string>().empty(), alan);
                gizli.push_back(ben[alan]);
            }
        }
        for (const char* kim : {"a", "b", "c"})
            for (const char* yol : {"/topluluk/profil", "/topluluk/uyeler", "/tevkil/ilanlar", "/tevkil/benim", "/tevkil/ozet"}) {
                Yanit y = c(kim).iste("GET", yol);
                QCOMPARE(y.durum, 200);
                // Searches the raw answer, so a value is found under any key or inside a longer
                // text. Three callers with five paths give 15 answers, each checked against 12
                // values, the caller's own among them.
                for (const std::string& g : gizli)
                    QVERIFY2(y.ham.find(g) == std::string::npos, (std::string(kim) + " " + yol + ": " + g).c_str());
            }
    }

    // The verification command works on a running server's data folder: the lawyer may join at
    // once; an address is found whatever its case and blanks; unknown addresses and employees
    // exit 1 with a message and change nothing.
    void hesap_dogrulama_komutu()
    {
        QVERIFY(hesap("v", "avukat", "Veli", "Oz", false));
        // The refusal beforehand shows that the later success comes from the command.
        QCOMPARE(c("v").iste("PUT", "/topluluk/profil", {{"alanlar", {"is"}}}).kod(), std::string("topluluk_dogrulama_gerekli"));
        const QString veri = s_->klasor();
        Komut k = komut({"--veri", veri, "--hesap-dogrula", "  V@Topluluk.TR "});
        QCOMPARE(k.cikis, 0);
        // After trimming there is no line break left, so the message is a single line.
        QCOMPARE(k.cikti.trimmed().count('\n'), 0);
        QVERIFY2(k.cikti.contains(QStringLiteral("doğrulandı")) && k.cikti.contains(QStringLiteral("Veli Oz")), qPrintable(k.cikti));
        JSON_ESIT(c("v").iste("GET", "/topluluk/profil").govde["dogrulandi"], Json(true));
        QCOMPARE(c("v").iste("PUT", "/topluluk/profil", {{"alanlar", {"is"}}}).durum, 200);
        // Verifying an account that is already verified succeeds again, so the command can be
        // repeated without harm.
        QCOMPARE(komut({"--veri", veri, "--hesap-dogrula", "v@topluluk.tr"}).cikis, 0);

        k = komut({"--veri", veri, "--hesap-dogrula", "kimse@topluluk.tr"});
        QCOMPARE(k.cikis, 1);
        QVERIFY(k.hata.contains(QStringLiteral("kimse@topluluk.tr")));
        k = komut({"--veri", veri, "--hesap-dogrula", QString::fromStdString(eposta_["e"])});
        QCOMPARE(k.cikis, 1);
        JSON_ESIT(c("e").iste("GET", "/ben").govde["dogrulandi"], Json(false));
        // A missing address is a mistake in the call and exits with 2, apart from the 1 for an
        // address that cannot be verified.
        QCOMPARE(komut({"--veri", veri, "--hesap-dogrula"}).cikis, 2);
        QTemporaryDir bos;
        // A folder without any accounts ends like an unknown address, with 1.
        QCOMPARE(komut({"--veri", bos.path(), "--hesap-dogrula", "v@topluluk.tr"}).cikis, 1);
    }

    // A member whose registry number changes is no longer verified: she is out of sight and may
    // not post until verified again; her profile is kept for that day.
    void dogrulamasi_dusen_uye()
    {
        QVERIFY(hesap("s", "avukat", "Sevgi", "Gül", true));
        QCOMPARE(c("s").iste("PUT", "/topluluk/profil", {{"alanlar", {"vergi"}}, {"hakkinda", "Vergi davaları."}}).durum, 200);
        QVERIFY(!bul(c("b").iste("GET", "/topluluk/uyeler").govde["uyeler"], "id", id_["s"]).is_null());
        // The raised counter gives a number no other account has, so the save goes through and the
        // change itself is what ends the verification.
        QCOMPARE(c("s").iste("PUT", "/ben", {{"sicil_no", std::to_string(++sicil_)}}).durum, 200);

        const Json durum = c("s").iste("GET", "/topluluk/profil").govde;
        JSON_ESIT(durum["uye"], Json(false));
        JSON_ESIT(durum["dogrulandi"], Json(false));
        JSON_ESIT(durum["profil"]["hakkinda"], Json("Vergi davaları."));
        JSON_ESIT(bul(c("b").iste("GET", "/topluluk/uyeler").govde["uyeler"], "id", id_["s"]), Json(nullptr));
        QCOMPARE(c("s").iste("POST", "/tevkil/ilanlar", gecerli_ilan()).kod(), std::string("topluluk_uyesi_degil"));
        // This refused save carries no introduction. The last check of the test finds the old one,
        // so a refusal must not touch the stored profile.
        QCOMPARE(c("s").iste("PUT", "/topluluk/profil", {{"alanlar", {"vergi"}}}).kod(), std::string("topluluk_dogrulama_gerekli"));

        // Verification alone brings her back into the search; the profile does not have to be
        // saved again.
        QCOMPARE(komut({"--veri", s_->klasor(), "--hesap-dogrula", QString::fromStdString(eposta_["s"])}).cikis, 0);
        JSON_ESIT(bul(c("b").iste("GET", "/topluluk/uyeler").govde["uyeler"], "id", id_["s"])["hakkinda"], Json("Vergi davaları."));
    }

    // The demo lawyer is a member with something in every tab: another member's open posting to
    // apply to, her own posting with an application to choose from, and that application in
    // her Today summary; the two demo colleagues are members too.
    void demo_toplulugu()
    {
        // A second server with its own folder and demo data, so the accounts and postings of the
        // shared server do not appear in these lists.
        TestSunucusu t({"--tohum"});
        QFile demo(QDir(t.klasor()).filePath("demo.txt"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const std::string parola =
            QRegularExpression("Parola: +(\\S+)").match(QString::fromUtf8(demo.readAll())).captured(1).toStdString();
        Istemci elif(t.port()), zehra(t.port());
        for (auto [k, eposta] : {std::pair{&elif, "avukat@demo.avelora.test"}, std::pair{&zehra, "zehra.yildiz@demo.avelora.test"}}) {
            Yanit g = k->iste("POST", "/giris", {{"eposta", eposta}, {"parola", parola}});
            QCOMPARE(g.durum, 200);
            // Later requests of this client are made with the token from the login; without it
            // they would count as not logged in.
            k->jeton = g.govde["jeton"];
        }
        JSON_ESIT(elif.iste("GET", "/topluluk/profil").govde["uye"], Json(true));
        const Json ilanlar = elif.iste("GET", "/tevkil/ilanlar").govde["ilanlar"];
        QVERIFY(!ilanlar.empty());
        JSON_ESIT(ilanlar[0]["sahip"]["soyad"], Json("Kaya"));
        // The first ten characters are the date as year, month and day, each of fixed width, so
        // comparing them as text compares the days. The posting has to lie after today.
        QVERIFY(ilanlar[0]["zaman"].get<std::string>().substr(0, 10) > bugun_tr().toString(Qt::ISODate).toStdString());
        QStringList uyeler;
        const Json uye_listesi = elif.iste("GET", "/topluluk/uyeler").govde["uyeler"];
        for (const Json& u : uye_listesi)
            uyeler << QString::fromStdString(u["soyad"].get<std::string>());
        QCOMPARE(uyeler, (QStringList{"Kaya", "Yıldız"}));
        const Json verdiklerim = elif.iste("GET", "/tevkil/benim").govde["verdiklerim"];
        QVERIFY(!verdiklerim.empty() && !verdiklerim[0]["basvurular"].empty());
        JSON_ESIT(verdiklerim[0]["basvurular"][0]["kisi"]["soyad"], Json("Yıldız"));
        // The summary and the poster's own list have to begin with the same application.
        JSON_ESIT(elif.iste("GET", "/tevkil/ozet").govde["basvurular"][0]["id"], verdiklerim[0]["basvurular"][0]["id"]);
        // Choosing the demo applicant asks her to connect.
        QCOMPARE(elif.iste("POST", "/tevkil/ilanlar/" + verdiklerim[0]["id"].get<std::string>() + "/sec",
                           {{"basvuru_id", verdiklerim[0]["basvurular"][0]["id"]}}).durum,
                 200);
        const Json gelen = zehra.iste("GET", "/baglantilar").govde["gelen"];
        QVERIFY(!gelen.empty());
        JSON_ESIT(gelen[0]["kisi"]["soyad"], Json("Aydın"));
    }

    // A posting whose day has passed leaves the list and takes no application, though nobody
    // closed it. Runs last: it moves the server's clock.
    void gunu_gecen_ilan()
    {
        // Tomorrow is still open for applications now and is past once the clock moves by two
        // days.
        const std::string yarin = ilan_ver("a", {{"zaman", gun_saat(1)}});
        QVERIFY(!yarin.empty());
        QVERIFY(!bul(c("b").iste("GET", "/tevkil/ilanlar").govde["ilanlar"], "id", yarin).is_null());
        // 2 * 86400 seconds are two days, which makes the posting's day yesterday for the server.
        // The test's own dates, such as those from gun_saat(), do not move with it.
        s_->saat_kaydir(2 * 86400);
        JSON_ESIT(bul(c("b").iste("GET", "/tevkil/ilanlar").govde["ilanlar"], "id", yarin), Json(nullptr));
        QCOMPARE(c("b").iste("POST", "/tevkil/ilanlar/" + yarin + "/basvur", Json::object()).kod(), std::string("tevkil_ilan_kapali"));
        // The shift is measured from the real time and not from the last shift, so 0 brings the
        // server back to today. The same application is then accepted, which shows that the
        // posting was refused for its day alone and had not been closed in between.
        s_->saat_kaydir(0);
        QCOMPARE(c("b").iste("POST", "/tevkil/ilanlar/" + yarin + "/basvur", Json::object()).durum, 200);
    }
};

AVELORA_TEST(TstTopluluk)
}  // namespace tst_topluluk

#include "tst_topluluk.moc"
