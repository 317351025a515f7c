// Persons and case files over HTTP: field checks with their codes, the conflict-of-interest check,
// the warnings of a saved case file, the process update and the case file's flow.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

namespace tst_dosya_kisi {

namespace {

// Body of a natural person. Phone and e-mail go out as empty strings, which the server accepts as
// not given.
Json kisi_govdesi(const std::string& ad, const std::string& soyad = "")
{
    return {{"tur", "sahis"}, {"ad", ad}, {"soyad", soyad}, {"telefon", ""}, {"eposta", ""}};
}

}  // namespace

// The slots share one server, one account and the three persons made in initTestCase, and they run
// in declaration order. Some build on earlier ones: catisma counts the criminal case file stored
// by dosya_gecerli_kaydedilir, and baska_hesap takes the first id kept in sil_. Moving or removing
// a slot can change those results.
class TstDosyaKisi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        c_ = std::make_unique<Istemci>(s_->port());
        QVERIFY(!hesap_ac(*s_, *c_, "avukat", "dosya@kisi.tr", "3101").value("id", "").empty());
        // These three ids are used throughout: Ayşe serves as the client, Mehmet as the opposing
        // party and Selim as the witness.
        ayse_ = kisi_ekle(kisi_govdesi("Ayşe", "Kaya"));
        mehmet_ = kisi_ekle(kisi_govdesi("Mehmet", "Demir"));
        selim_ = kisi_ekle(kisi_govdesi("Selim", "Arslan"));
        // kisi_ekle returns an empty id when the server refuses the person, so a failed setup ends
        // here and not in some later test.
        QVERIFY(!ayse_.empty() && !mehmet_.empty() && !selim_.empty());
    }
    void cleanupTestCase() { s_.reset(); }

    // Every refused person body answers 400 with its code and stores nothing.
    void kisi_denetimi_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("kod");
        QTest::newRow("ad yok") << QByteArray(R"({"tur":"sahis","ad":""})") << "ad_zorunlu";
        // A name of blanks counts as empty, and a missing key in the next row gets the same code.
        QTest::newRow("ad boşluk") << QByteArray(R"({"tur":"sahis","ad":"   "})") << "ad_zorunlu";
        QTest::newRow("ad alanı yok") << QByteArray(R"({"tur":"sahis"})") << "ad_zorunlu";
        QTest::newRow("tür bilinmiyor") << QByteArray(R"({"tur":"dernek","ad":"X"})") << "kisi_turu_gecersiz";
        QTest::newRow("meslek bilinmiyor") << QByteArray(R"({"tur":"sahis","ad":"X","meslek":"hakim"})") << "meslek_gecersiz";
        // The same profession is accepted for a natural person in kisi_gecerli_kaydedilir, so the
        // refusal comes from pairing it with a company.
        QTest::newRow("şirkete meslek") << QByteArray(R"({"tur":"sirket","ad":"X A.Ş.","meslek":"avukat"})") << "meslek_gecersiz";
        QTest::newRow("baro bilinmiyor") << QByteArray(R"({"tur":"sahis","ad":"X","meslek":"avukat","baro_kodu":"mars"})") << "baro_gecersiz";
        // One letter among the digits is enough for a refusal; "12345" passes in
        // kisi_gecerli_kaydedilir.
        QTest::newRow("sicil harfli") << QByteArray(R"({"tur":"sahis","ad":"X","meslek":"avukat","sicil_no":"12a45"})") << "sicil_no_gecersiz";
        // A value of the wrong JSON type gets the general code, while a missing or empty name has
        // its own.
        QTest::newRow("ad sayı") << QByteArray(R"({"tur":"sahis","ad":12})") << "gecersiz_bilgi";
        QTest::newRow("telefon liste") << QByteArray(R"({"tur":"sahis","ad":"X","telefon":[1]})") << "gecersiz_bilgi";
    }
    void kisi_denetimi()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, kod);
        // An empty search lists the whole directory, so an equal count afterwards shows that
        // nothing was stored.
        const size_t once = c_->iste("GET", "/kisiler?ara=").govde["kisiler"].size();
        Yanit y = c_->iste("POST", "/kisiler", Json::parse(govde.toStdString()));
        QCOMPARE(y.durum, 400);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        QCOMPARE(c_->iste("GET", "/kisiler?ara=").govde["kisiler"].size(), once);
        // The same check guards editing.
        Yanit d = c_->iste("PUT", "/kisiler/" + selim_, Json::parse(govde.toStdString()));
        QCOMPARE(QString::fromStdString(d.kod()), kod);
        // Most rows carry another name or none, so a refused edit that was written anyway would
        // show up here.
        QCOMPARE(c_->iste("GET", "/kisiler/" + selim_).govde["ad"].get<std::string>(), std::string("Selim"));
    }

    void kisi_gecerli_kaydedilir()
    {
        // Also covers two values that must not be refused: a null speciality and an address with a
        // line break.
        Yanit y = c_->iste("POST", "/kisiler",
                           {{"tur", "sahis"}, {"ad", "Elif"}, {"soyad", "Yurt"}, {"meslek", "avukat"}, {"baro_kodu", "ankara"},
                            {"sicil_no", "12345"}, {"uzmanlik_kodu", nullptr}, {"adres", "Kızılay\nAnkara"}});
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.govde["meslek"].get<std::string>(), std::string("avukat"));
        // The request sends no roles. The server derives this one from the profession, as the new
        // person is in no case file yet.
        JSON_ESIT(y.govde["roller"], Json::parse(R"(["avukat"])"));
        // An empty registration number and "no profession" as "" are accepted; "" is kept as none.
        Yanit b = c_->iste("POST", "/kisiler", {{"tur", "sirket"}, {"ad", "Yıldız A.Ş."}, {"meslek", ""}, {"sicil_no", ""}});
        QCOMPARE(b.durum, 200);
        // The empty string sent as profession comes back as null, so readers have one form of
        // "none" to handle.
        QVERIFY(b.govde["meslek"].is_null());
    }

    // Every refused case-file body answers with its code.
    void dosya_denetimi_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("kod");
        QTest::newRow("kol") << QByteArray(R"({"yargi_kolu":"uzay"})") << "yargi_kolu_gecersiz";
        // The value is checked against the list of the given branch, so one that belongs to
        // another branch is refused like an unknown one.
        QTest::newRow("usul başka kolun") << QByteArray(R"({"yargi_kolu":"hukuk","usul":"ilamsiz"})") << "usul_gecersiz";
        // "tahkikat" is a valid stage for "hukuk", as surec shows; under "icra" it is refused.
        QTest::newRow("aşama başka kolun") << QByteArray(R"({"yargi_kolu":"icra","asama":"tahkikat"})") << "asama_gecersiz";
        QTest::newRow("durum") << QByteArray(R"({"yargi_kolu":"hukuk","durum":"askida"})") << "durum_gecersiz";
        QTest::newRow("geliş türü") << QByteArray(R"({"yargi_kolu":"hukuk","gelis_turu":"reklam"})") << "gelis_turu_gecersiz";
        QTest::newRow("il") << QByteArray(R"({"yargi_kolu":"hukuk","birim_il":"Atlantis"})") << "il_gecersiz";
        QTest::newRow("ilçe başka ilin") << QByteArray(R"({"yargi_kolu":"hukuk","birim_il":"Ankara","birim_ilce":"Kadıköy"})") << "ilce_gecersiz";
        // A district cannot be checked without its province, so it is refused with the same code
        // as one from the wrong province.
        QTest::newRow("ilçe ilsiz") << QByteArray(R"({"yargi_kolu":"hukuk","birim_ilce":"Kadıköy"})") << "ilce_gecersiz";
        QTest::newRow("birim no 0") << QByteArray(R"({"yargi_kolu":"hukuk","birim_no":0})") << "gecersiz_bilgi";
        // With the row before it, this marks both sides of the range: 0 and 1000 are out, while 2
        // is stored in dosya_gecerli_kaydedilir.
        QTest::newRow("birim no 1000") << QByteArray(R"({"yargi_kolu":"hukuk","birim_no":1000})") << "gecersiz_bilgi";
        // Text is not converted to a number, even when it reads like one.
        QTest::newRow("değer metin") << QByteArray(R"({"yargi_kolu":"hukuk","deger":"1e5"})") << "gecersiz_bilgi";
        QTest::newRow("değer eksi") << QByteArray(R"({"yargi_kolu":"hukuk","deger":-5})") << "gecersiz_bilgi";
        // Twelve months are refused in the month field, whereas 30 in the day field is accepted in
        // dosya_gecerli_kaydedilir.
        QTest::newRow("ceza ayı 12") << QByteArray(R"({"yargi_kolu":"ceza","ceza_ay":12})") << "gecersiz_bilgi";
        QTest::newRow("makam") << QByteArray(R"({"yargi_kolu":"hukuk","numaralar":[{"makam":"ay","esas_no":"1"}]})") << "gecersiz_bilgi";
        // dosya_denetimi puts Ayşe's id in place of AYSE. The person therefore exists, and the
        // refusal can come from the role alone, which is valid under "hukuk".
        QTest::newRow("rol başka kolun") << QByteArray(R"({"yargi_kolu":"icra","taraflar":[{"kisi_id":"AYSE","rol":"davaci","muvekkil_mi":true}]})")
                                         << "rol_gecersiz";
        // The role fits the branch here, so the unknown person id is what gets refused.
        QTest::newRow("kişi yok") << QByteArray(R"({"yargi_kolu":"hukuk","taraflar":[{"kisi_id":"987654","rol":"davaci"}]})")
                                  << "kisi_bulunamadi";
    }
    void dosya_denetimi()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, kod);
        std::string metin = govde.toStdString();
        // Rows without the marker go out unchanged. The 4 is the length of "AYSE", and the id
        // takes its place inside the quotes, so the body stays valid JSON.
        if (auto i = metin.find("AYSE"); i != std::string::npos)
            metin.replace(i, 4, ayse_);
        const size_t once = c_->iste("GET", "/dosyalar?ara=").govde["dosyalar"].size();
        Yanit y = c_->iste("POST", "/dosyalar", Json::parse(metin));
        QCOMPARE(y.durum, 400);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        // A body refused for its last part, such as a party, must not leave a half-written case
        // file behind.
        QCOMPARE(c_->iste("GET", "/dosyalar?ara=").govde["dosyalar"].size(), once);
    }

    void dosya_gecerli_kaydedilir()
    {
        // One body with nearly every field filled, including nulls for a missing month and a
        // missing file number, which must pass as "not given".
        Yanit y = c_->iste("POST", "/dosyalar",
                           {{"yargi_kolu", "ceza"}, {"birim_il", "Ankara"}, {"birim_ilce", "Çankaya"}, {"birim_no", 2},
                            {"birim_turu", "Asliye Ceza"}, {"usul", "genel"}, {"asama", "kovusturma"}, {"durum", "derdest"},
                            {"gelis_turu", "cmk"}, {"konu", "Hırsızlık"}, {"deger", 1500.5}, {"adli_tatile_tabi", false},
                            {"tutuklu", true}, {"ceza_yil", 2}, {"ceza_ay", nullptr}, {"ceza_gun", 30},
                            {"numaralar", {{{"makam", "savcilik"}, {"esas_no", "2025/1"}},
                                           {{"makam", "ilk_derece"}, {"esas_no", nullptr}},
                                           {{"makam", "ilk_derece"}, {"esas_no", "2025/9"}, {"karar_no", "2025/3"}}}},
                            {"taraflar", {{{"kisi_id", ayse_}, {"rol", "katilan"}, {"muvekkil_mi", true}},
                                          {{"kisi_id", selim_}, {"rol", "tanik"}, {"muvekkil_mi", false}}}}});
        QCOMPARE(y.durum, 200);
        // Two records of one authority both survive.
        QCOMPARE(y.govde["numaralar"].size(), size_t(3));
        // The main number comes from the first-instance authority, not from the prosecution record
        // that stands first with "2025/1". Of its two records the one without a number is passed
        // over, which leaves "2025/9".
        QCOMPARE(y.govde["esas_no"].get<std::string>(), std::string("2025/9"));
        // The unit's name is put together from four fields in the order province, district, number
        // with a dot, and kind.
        QCOMPARE(y.govde["birim"].get<std::string>(), std::string("Ankara Çankaya 2. Asliye Ceza"));
        // The request named the party by id; the answer adds the person's name.
        QCOMPARE(y.govde["taraflar"][0]["ad"].get<std::string>(), std::string("Ayşe"));
        // The first id to enter sil_, which is the one baska_hesap reads.
        sil_.push_back(y.govde["id"]);
    }

    // The conflict check: a client added here meets the person's opposing roles elsewhere, an
    // opposing party meets the person's client roles; the edited case file and common roles
    // (witness) are left out.
    void catisma()
    {
        Yanit d1 = c_->iste("POST", "/dosyalar",
                            {{"yargi_kolu", "hukuk"}, {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", "2024/700"}}}},
                             {"taraflar", {{{"kisi_id", ayse_}, {"rol", "davaci"}, {"muvekkil_mi", true}},
                                           {{"kisi_id", mehmet_}, {"rol", "davali"}, {"muvekkil_mi", false}},
                                           {{"kisi_id", selim_}, {"rol", "tanik"}, {"muvekkil_mi", false}}}}});
        QCOMPARE(d1.durum, 200);
        const std::string d1_id = d1.govde["id"];
        // Ayşe is already a client in the criminal case file, but standing on the same side twice
        // is no conflict, so the new file has no warnings.
        JSON_ESIT(d1.govde["uyarilar"], Json::array());
        sil_.push_back(d1_id);

        // Asks whether taking the person on the given side would clash with other case files. The
        // third argument names a file to leave out; when it is empty the parameter is not sent.
        auto catisma = [&](const std::string& kisi, bool muvekkil, const std::string& haric = "") {
            return c_->iste("GET", "/kisiler/" + kisi + "/catisma?muvekkil=" + (muvekkil ? "true" : "false") +
                                       (haric.empty() ? "" : "&haric_dosya=" + haric));
        };
        // Mehmet is the opposing party in d1: as a client anywhere else he is a conflict.
        Yanit m = catisma(mehmet_, true);
        QCOMPARE(m.durum, 200);
        // The check answers with the numbers of the clashing files, here the one given to d1.
        JSON_ESIT(m.govde["dosyalar"], Json::parse(R"(["2024/700"])"));
        // Not for the case file being edited, and not as an opposing party again.
        JSON_ESIT(catisma(mehmet_, true, d1_id).govde["dosyalar"], Json::array());
        JSON_ESIT(catisma(mehmet_, false).govde["dosyalar"], Json::array());
        // Ayşe is a client in d1 (and in the criminal case file): as an opposing party she conflicts with both.
        QCOMPARE(catisma(ayse_, false).govde["dosyalar"].size(), size_t(2));
        // A witness stands on no side.
        JSON_ESIT(catisma(selim_, true).govde["dosyalar"], Json::array());
        // The side must be given as true or false; another word is refused instead of being read
        // as one of them.
        QCOMPARE(c_->iste("GET", "/kisiler/" + mehmet_ + "/catisma?muvekkil=evet").kod(), std::string("gecersiz_bilgi"));
        QCOMPARE(c_->iste("GET", "/kisiler/999999/catisma?muvekkil=true").kod(), std::string("kayit_bulunamadi"));

        // Saving a case file in which Mehmet is the client carries the warning with d1's number.
        Yanit d2 = c_->iste("POST", "/dosyalar",
                            {{"yargi_kolu", "icra"},
                             {"taraflar", {{{"kisi_id", mehmet_}, {"rol", "alacakli"}, {"muvekkil_mi", true}},
                                           {{"kisi_id", mehmet_}, {"rol", "ucuncu_kisi"}, {"muvekkil_mi", true}}}}});
        QCOMPARE(d2.durum, 200);
        sil_.push_back(d2.govde["id"]);
        // A reference into d2's body, so d2 has to stay alive and unchanged while u is in use.
        const Json& u = d2.govde["uyarilar"];
        QCOMPARE(u.size(), size_t(1));   // one warning per person and side
        QCOMPARE(u[0]["kisi"].get<std::string>(), std::string("Mehmet Demir"));
        QCOMPARE(u[0]["bu_dosyada"].get<std::string>(), std::string("muvekkil"));
        // The warning shows the display number the server gave d1, so it is compared with that
        // answer and not with a fixed text.
        JSON_ESIT(u[0]["diger_dosya_nolari"], Json::array({d1.govde["no"]}));
        // d1 now warns about Mehmet from the other side; the list answer leaves warnings out.
        Yanit d1_yeni = c_->iste("GET", "/dosyalar/" + d1_id);
        // d1 was saved without warnings and has not been written since, so they are worked out
        // when the file is read.
        QCOMPARE(d1_yeni.govde["uyarilar"].size(), size_t(1));
        QCOMPARE(d1_yeni.govde["uyarilar"][0]["bu_dosyada"].get<std::string>(), std::string("karsi_taraf"));
        // The person's card sees both sides, and so does the check from the other side.
        QCOMPARE(c_->iste("GET", "/kisiler/" + mehmet_).govde["uyarilar"].size(), size_t(1));
        // The same question gave an empty list before d2 existed. Now d2, where he is a client, is
        // the one match.
        QCOMPARE(catisma(mehmet_, false).govde["dosyalar"].size(), size_t(1));
        // A deleted case file no longer counts.
        QCOMPARE(c_->iste("DELETE", "/dosyalar/" + std::string(d2.govde["id"])).durum, 200);
        JSON_ESIT(catisma(mehmet_, false).govde["dosyalar"], Json::array());
        // With d2 gone the clash is gone too, again without any write to d1.
        JSON_ESIT(c_->iste("GET", "/dosyalar/" + d1_id).govde["uyarilar"], Json::array());
    }

    // Only the keys sent change; stage and state follow the branch's lists.
    void surec()
    {
        // The stage is set at creation so that the later steps can show whether it survives
        // changes to other keys.
        Yanit d = c_->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"asama", "tahkikat"}, {"konu", "Süreç"}});
        const std::string id = d.govde["id"];
        sil_.push_back(id);
        Yanit b = c_->iste("PATCH", "/dosyalar/" + id + "/surec", {{"bekleyen", "gerekceli_karar"}});
        QCOMPARE(b.durum, 200);
        QCOMPARE(b.govde["bekleyen"].get<std::string>(), std::string("gerekceli_karar"));
        // The request did not mention the stage, so it must still be the one from creation.
        QCOMPARE(b.govde["asama"].get<std::string>(), std::string("tahkikat"));
        // Saving the form (which knows nothing of it) keeps the awaited decision.
        Yanit duzenlendi = c_->iste("PUT", "/dosyalar/" + id, {{"yargi_kolu", "hukuk"}, {"asama", "tahkikat"}, {"konu", "Süreç"}});
        QCOMPARE(duzenlendi.durum, 200);
        QCOMPARE(duzenlendi.govde["bekleyen"].get<std::string>(), std::string("gerekceli_karar"));
        // An explicit null clears the awaited decision, while leaving the key out keeps it. Three
        // keys can change in one request.
        Yanit k = c_->iste("PATCH", "/dosyalar/" + id + "/surec", {{"bekleyen", nullptr}, {"asama", "karar"}, {"durum", "kesinlesti"}});
        QVERIFY(k.govde["bekleyen"].is_null());
        QCOMPARE(k.govde["asama"].get<std::string>(), std::string("karar"));
        QCOMPARE(k.govde["durum"].get<std::string>(), std::string("kesinlesti"));
        QCOMPARE(k.govde["konu"].get<std::string>(), std::string("Süreç"));
        // "haciz" is not a stage of this file's branch, so the update applies the same branch rule
        // as saving does.
        QCOMPARE(c_->iste("PATCH", "/dosyalar/" + id + "/surec", {{"asama", "haciz"}}).kod(), std::string("asama_gecersiz"));
        QCOMPARE(c_->iste("PATCH", "/dosyalar/" + id + "/surec", {{"durum", "x"}}).kod(), std::string("durum_gecersiz"));
        // Both refused updates must have left the stage from the last accepted one.
        QCOMPARE(c_->iste("GET", "/dosyalar/" + id).govde["asama"].get<std::string>(), std::string("karar"));
    }

    // The flow gathers the case file's records of three kinds in date order, undated last.
    void akis()
    {
        Yanit d = c_->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"konu", "Akış"}});
        const std::string id = d.govde["id"];
        sil_.push_back(id);
        // A case file without records answers with an empty list, not with an error.
        JSON_ESIT(c_->iste("GET", "/dosyalar/" + id + "/akis").govde["akis"], Json::array());
        // The records are made out of date order, with 10 March before 1 March, so the order
        // expected below cannot come from the order of creation.
        const std::string sure = c_->iste("POST", "/sureler", {{"baslik", "Cevap dilekçesi"}, {"son_gun", "2030-03-10"}, {"dosya_id", id}}).govde["id"];
        const std::string durusma = c_->iste("POST", "/takvim", {{"tur", "Duruşma"}, {"baslangic", "2030-03-01T10:00:00+03:00"}, {"dosya_id", id}, {"tamamlandi", true}}).govde["id"];
        // Has neither a title nor a date: the flow must show the kind as its title and place it
        // last.
        const std::string evrak = c_->iste("POST", "/evrak", {{"yon", "gelen"}, {"tur", "Tebligat"}, {"baslik", ""}, {"tarih", nullptr}, {"dosya_id", id}}).govde["id"];
        // It carries the earliest date, so if it slipped into this flow it would stand first and
        // raise the count to 4.
        c_->iste("POST", "/takvim", {{"tur", "Keşif"}, {"baslangic", "2030-01-01T10:00:00+03:00"}});   // another case file's: none
        Yanit a = c_->iste("GET", "/dosyalar/" + id + "/akis");
        QCOMPARE(a.durum, 200);
        const Json& akis = a.govde["akis"];
        QCOMPARE(akis.size(), size_t(3));
        // The title falls back to the kind because none was sent, and the completed flag comes
        // back as "bitti". The parentheses around Json keep the macro from splitting the braces at
        // their commas.
        JSON_ESIT(akis[0], (Json{{"tur", "takvim"}, {"id", durusma}, {"tarih", "2030-03-01T10:00:00+03:00"}, {"baslik", "Duruşma"}, {"bitti", true}}));
        // A deadline has a plain date and a state instead of the flag. The state was not sent, so
        // "bekliyor" is what a new deadline starts with.
        JSON_ESIT(akis[1], (Json{{"tur", "sure"}, {"id", sure}, {"tarih", "2030-03-10"}, {"baslik", "Cevap dilekçesi"}, {"durum", "bekliyor"}}));
        // The null date is passed on as null, and a document carries its direction where the other
        // kinds carry a state.
        JSON_ESIT(akis[2], (Json{{"tur", "evrak"}, {"id", evrak}, {"tarih", nullptr}, {"baslik", "Tebligat"}, {"yon", "gelen"}}));
        QCOMPARE(c_->iste("GET", "/dosyalar/999999/akis").kod(), std::string("kayit_bulunamadi"));
    }

    // The directory's chip counts cover everybody, whatever the filter or search asks for.
    void rehber_sayilari()
    {
        const Json hepsi = c_->iste("GET", "/kisiler?ara=").govde;
        // Refers into hepsi, which therefore has to outlive both loops.
        const Json& sayilar = hepsi["sayilar"];
        QCOMPARE(sayilar["tumu"].get<size_t>(), hepsi["kisiler"].size());
        // The three persons of initTestCase are the minimum; other slots add more, so an exact
        // number would depend on which slots ran.
        QVERIFY(sayilar["tumu"].get<int>() >= 3);
        // A filter alone, a search for a name no test stores, and both together. The lists differ,
        // but the counts must equal those of the unfiltered request. The Turkish letters are
        // percent-encoded as UTF-8.
        for (const std::string sorgu : {"/kisiler?ara=&filtre=avukat", "/kisiler?ara=hi%C3%A7kimse", "/kisiler?ara=Ay%C5%9Fe&filtre=muvekkil"}) {
            const Json y = c_->iste("GET", sorgu).govde;
            JSON_ESIT(y["sayilar"], sayilar);
        }
        // The filter names double as keys of the counts, so the number on a chip must equal the
        // length of the list it opens.
        for (const std::string filtre : {"muvekkil", "karsi_taraf", "avukat", "bilirkisi", "kurum"})
            QCOMPARE(c_->iste("GET", "/kisiler?ara=&filtre=" + filtre).govde["kisiler"].size(), sayilar[filtre].get<size_t>());
    }

    // The main number belongs to the first authority present: a first-instance record without a
    // number gives none, not the enforcement office's. A deleted person leaves no blank name.
    void ana_numara_ve_silinen_kisi()
    {
        // A person of its own, because deleting one of the shared three would break the other
        // slots.
        const std::string gecici = kisi_ekle(kisi_govdesi("Geçici", "Kişi"));
        Yanit d = c_->iste("POST", "/dosyalar",
                           {{"yargi_kolu", "hukuk"},
                            {"numaralar", {{{"makam", "icra"}, {"esas_no", "2025/5"}}, {{"makam", "ilk_derece"}, {"esas_no", nullptr}}}},
                            {"taraflar", {{{"kisi_id", ayse_}, {"rol", "davaci"}, {"muvekkil_mi", true}},
                                          {{"kisi_id", gecici}, {"rol", "davali"}, {"muvekkil_mi", false}}}}});
        QCOMPARE(d.durum, 200);
        const std::string id = d.govde["id"];
        sil_.push_back(id);
        // Falling through to the next authority would give "2025/5" here, the number of another
        // office's file.
        QVERIFY(d.govde["esas_no"].is_null());
        JSON_ESIT(d.govde["karsi_taraflar"], Json::array({"Geçici Kişi"}));
        QCOMPARE(c_->iste("DELETE", "/kisiler/" + gecici).durum, 200);
        // Fetched again because d still holds the answer from before the deletion.
        const Json yeni = c_->iste("GET", "/dosyalar/" + id).govde;
        JSON_ESIT(yeni["karsi_taraflar"], Json::array());
        // The other side keeps its name, so the deletion removes one name and not the whole party
        // list.
        JSON_ESIT(yeni["muvekkiller"], Json::array({"Ayşe Kaya"}));
        QCOMPARE(yeni["taraflar"].size(), size_t(2));   // the party stays, for a restore
    }

    // Another account reaches neither the check nor the flow.
    void baska_hesap()
    {
        Istemci b(s_->port());
        QVERIFY(!hesap_ac(*s_, b, "avukat", "baska@kisi.tr", "3102").value("id", "").empty());
        // The code is the same as for an id that does not exist, so the answer does not reveal
        // that the person is in another account.
        QCOMPARE(b.iste("GET", "/kisiler/" + mehmet_ + "/catisma?muvekkil=true").kod(), std::string("kayit_bulunamadi"));
        // Relies on dosya_gecerli_kaydedilir having stored its file: front() on an empty vector is
        // undefined.
        QCOMPARE(b.iste("GET", "/dosyalar/" + sil_.front() + "/akis").kod(), std::string("kayit_bulunamadi"));
    }

private:
    // Stores a person through the shared account and returns the new id, or an empty string when
    // the server refuses; callers must check for that before they build a path with it.
    std::string kisi_ekle(const Json& govde)
    {
        Yanit y = c_->iste("POST", "/kisiler", govde);
        return y.durum == 200 ? y.govde["id"].get<std::string>() : std::string();
    }

    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> c_;
    // Ids are kept as text, the form in which the server sends them and in which they go into
    // paths and bodies.
    std::string ayse_, mehmet_, selim_;
    // Ids of the case files the slots stored, in order of creation. An id stays here even after
    // its file is deleted, as d2's does in catisma.
    std::vector<std::string> sil_;
};

AVELORA_TEST(TstDosyaKisi)

} // namespace tst_dosya_kisi
#include "tst_dosya_kisi.moc"
