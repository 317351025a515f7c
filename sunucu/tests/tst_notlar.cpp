// Notes over real HTTP: what a note body must hold, the type default, the reminder kept with its
// offset, the pin and done marks, the list order and a private note that stays its author's.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

namespace tst_notlar {

// One server and two accounts serve the whole class, and the owner's notes pile up from row to
// row. Tests on that account therefore compare counts before and after or look for one id, while
// those that need an exact list, liste_sirasi() and liste_suzgecleri(), open accounts of their
// own.
class TstNotlar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        sahip_ = std::make_unique<Istemci>(s_->port());
        mes_ = std::make_unique<Istemci>(s_->port());
        hesap_ac(*s_, *sahip_, "avukat", "sahip@notlar.tr", "4101");
        // The colleague's id is kept because both the connection and the share below name her by
        // it.
        const std::string mes_id = hesap_ac(*s_, *mes_, "avukat", "meslektas@notlar.tr", "4102").value("id", "");
        QVERIFY(!mes_id.empty());
        // The person comes before the case file, which lists her as a party by id.
        Yanit kisi = sahip_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Zeynep"}, {"soyad", "Çelik"}});
        QCOMPARE(kisi.durum, 200);
        kisi_ = kisi.govde["id"];
        // The number "2024/55" is what bag_adlari() expects at the start of the file's label. The
        // extra braces around "numaralar" and "taraflar" matter: they make a JSON array holding
        // one object, where one pair fewer would make a plain object.
        Yanit dosya = sahip_->iste(
            "POST", "/dosyalar",
            {{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_turu", "Asliye Hukuk"}, {"konu", "Alacak"},
             {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", "2024/55"}}}},
             {"taraflar", {{{"kisi_id", kisi_}, {"rol", "davaci"}, {"muvekkil_mi", true}}}}});
        QCOMPARE(dosya.durum, 200);
        dosya_ = dosya.govde["id"];

        // The colleague reads the case file: connected, and the file shared with her.
        QCOMPARE(sahip_->iste("POST", "/baglantilar", {{"alici_id", mes_id}}).durum, 200);
        const Json gelen = mes_->iste("GET", "/baglantilar").govde["gelen"];
        // Checked before gelen[0] is read, since indexing an empty constant array is undefined in
        // the JSON library.
        QVERIFY(!gelen.empty());
        // The colleague has to accept the request herself, with her own client; the case file is
        // shared only after that.
        QCOMPARE(mes_->iste("POST", "/baglantilar/" + gelen[0]["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum, 200);
        QCOMPARE(sahip_->iste("POST", "/paylasimlar", {{"alici_id", mes_id}, {"dosya_id", dosya_}, {"kategori", nullptr}, {"finans", false}})
                     .durum,
                 200);
    }
    void cleanupTestCase() { s_.reset(); }

    // A note body as sent (raw JSON, with {dosya} and {kisi} standing for the ids) and the answer
    // it gets: the status, the code and the field it names.
    void govde_denetimi_data()
    {
        QTest::addColumn<QString>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");
        // Adds one row. An accepted body leaves the code empty, which is then compared with the
        // code of the answer; an empty field name means that the field is not compared. The texts
        // are copied into QStrings at once.
        auto satir = [](const char* ad, const char* govde, int durum, const char* kod = "", const char* alan = "") {
            QTest::newRow(ad) << QString::fromUtf8(govde) << durum << QString::fromUtf8(kod) << QString::fromUtf8(alan);
        };
        satir("içerik yok", R"({"tur":"Genel"})", 400, "metin_bos", "icerik");
        satir("içerik boşluk", R"({"icerik":" \n\t "})", 400, "metin_bos", "icerik");
        satir("içerik null", R"({"icerik":null})", 400, "metin_bos", "icerik");
        satir("içerik sayı", R"({"icerik":5})", 400, "gecersiz_bilgi", "icerik");
        satir("içerik liste", R"({"icerik":["a"]})", 400, "gecersiz_bilgi", "icerik");
        satir("tür sayı", R"({"icerik":"x","tur":3})", 400, "gecersiz_bilgi", "tur");
        // Built at run time to get a type of 81 letters. The temporary string lives until the end
        // of the statement, and satir has copied its text by then.
        satir("tür çok uzun", (std::string(R"({"icerik":"x","tur":")") + std::string(81, 'a') + "\"}").c_str(), 400,
              "gecersiz_bilgi", "tur");
        // A reminder needs a date, a time and an offset; this row and the next leave out one part
        // or more.
        satir("hatırlatma yalnız gün", R"({"icerik":"x","hatirlatma":"2026-03-04"})", 400, "tarih_gecersiz", "hatirlatma");
        satir("hatırlatma dilimsiz", R"({"icerik":"x","hatirlatma":"2026-03-04T09:00:00"})", 400, "tarih_gecersiz",
              "hatirlatma");
        // The form is right but February has no 30th, so the date is checked against the calendar
        // and not only by its pattern.
        satir("hatırlatma olmayan gün", R"({"icerik":"x","hatirlatma":"2026-02-30T09:00:00+03:00"})", 400,
              "tarih_gecersiz", "hatirlatma");
        satir("hatırlatma yazı", R"({"icerik":"x","hatirlatma":"yarın sabah"})", 400, "tarih_gecersiz", "hatirlatma");
        satir("hatırlatma sayı", R"({"icerik":"x","hatirlatma":1767600000})", 400, "tarih_gecersiz", "hatirlatma");
        // The marks take only real JSON booleans: neither the text "true" nor the number 1 is
        // converted. Null is accepted, as the "bayraklar null" row shows.
        satir("sabit yazı", R"({"icerik":"x","sabit":"true"})", 400, "gecersiz_bilgi", "sabit");
        satir("özel sayı", R"({"icerik":"x","ozel":1})", 400, "gecersiz_bilgi", "ozel");
        satir("yapıldı yazı", R"({"icerik":"x","yapildi":"evet"})", 400, "gecersiz_bilgi", "yapildi");
        // An unknown case file gives 404 and names its field, while an unknown person in the next
        // row gives 400 with a code of its own.
        satir("bilinmeyen dosya", R"({"icerik":"x","dosya_id":"999999"})", 404, "kayit_bulunamadi", "dosya_id");
        satir("bilinmeyen kişi", R"({"icerik":"x","kisi_id":"999999"})", 400, "kisi_bulunamadi");
        satir("en az", R"({"icerik":"Kısa not"})", 200);
        // Two raw strings joined into one body; {dosya} and {kisi} are filled in by
        // govde_denetimi() before it is parsed.
        satir("hepsi", R"({"icerik":"Not","tur":"Toplantı","dosya_id":"{dosya}","kisi_id":"{kisi}",)"
                       R"("hatirlatma":"2026-03-04T09:00:00+03:00","sabit":true,"ozel":true,"yapildi":false})",
              200);
        satir("hatırlatma Z ile", R"({"icerik":"x","hatirlatma":"2026-03-04T06:00:00Z"})", 200);
        satir("hatırlatma boş", R"({"icerik":"x","hatirlatma":""})", 200);
        satir("bayraklar null", R"({"icerik":"x","sabit":null,"ozel":null,"yapildi":null})", 200);
    }
    // Sends each body twice, first to create a note and then to edit another one, and expects the
    // same status and code from both.
    void govde_denetimi()
    {
        QFETCH(QString, govde);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        // The ids exist only once initTestCase() has made the records, so the rows hold
        // placeholders; bodies without them pass unchanged.
        govde.replace(QStringLiteral("{dosya}"), QString::fromStdString(dosya_));
        govde.replace(QStringLiteral("{kisi}"), QString::fromStdString(kisi_));
        const Json g = Json::parse(govde.toStdString());
        // Earlier rows have left notes in this account, so the size is taken just before the
        // request and compared with the size after it.
        const std::size_t once = liste(*sahip_).size();

        Yanit y = sahip_->iste("POST", "/notlar", g);
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        if (!alan.isEmpty())
            JSON_ESIT(y.govde["detail"].value("alan", Json()), alan.toStdString());
        // An accepted body adds exactly one note. A refused one adds none, which shows that
        // nothing was stored before the refusal.
        QCOMPARE(liste(*sahip_).size(), once + (durum == 200 ? 1 : 0));

        // An edit is checked the same way and leaves the note as it was when refused.
        Yanit n = sahip_->iste("POST", "/notlar", {{"icerik", "Düzeltilecek"}});
        QCOMPARE(n.durum, 200);
        const std::string id = n.govde["id"];
        Yanit d = sahip_->iste("PUT", "/notlar/" + id, g);
        QCOMPARE(d.durum, durum);
        QCOMPARE(QString::fromStdString(d.kod()), kod);
        // Read back with a new request, so that a half-made edit in the store would show even
        // though the answer was an error.
        if (durum != 200)
            JSON_ESIT(sahip_->iste("GET", "/notlar/" + id).govde["icerik"], "Düzeltilecek");
    }

    // The stored text is trimmed; a type left out, null or blank becomes "Genel"; a given one is
    // kept (trimmed), also one the user added to the list.
    void tur_ve_icerik_data()
    {
        // Only the type is a column; the text of each row comes down to "Not" once trimmed, and
        // tur_ve_icerik() expects that for all of them.
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QString>("tur");
        QTest::newRow("tür yok") << R"({"icerik":"  Not  "})" << "Genel";
        QTest::newRow("tür null") << R"({"icerik":"Not","tur":null})" << "Genel";
        QTest::newRow("tür boş") << R"({"icerik":"Not","tur":""})" << "Genel";
        QTest::newRow("tür boşluk") << R"({"icerik":"Not","tur":"   "})" << "Genel";
        QTest::newRow("tür verilmiş") << R"({"icerik":"Not","tur":" Toplantı "})" << "Toplantı";
        // Inside the raw string \n is a JSON escape, so the note really begins and ends with a
        // line break.
        QTest::newRow("kullanıcının türü") << R"({"icerik":"\nNot\n","tur":"Bilirkişi görüşmesi"})" << "Bilirkişi görüşmesi";
    }
    void tur_ve_icerik()
    {
        QFETCH(QString, govde);
        QFETCH(QString, tur);
        Yanit y = sahip_->iste("POST", "/notlar", Json::parse(govde.toStdString()));
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["icerik"], "Not");
        JSON_ESIT(y.govde["tur"], tur.toStdString());
        // What the list and the single record read is what was stored.
        const Json tek = sahip_->iste("GET", "/notlar/" + y.govde["id"].get<std::string>()).govde;
        JSON_ESIT(tek["tur"], tur.toStdString());
        JSON_ESIT(tek["icerik"], "Not");
        // These bodies carry no marks, so all three must read false rather than null.
        for (const char* a : {"sabit", "ozel", "yapildi"})
            JSON_ESIT(tek[a], false);
        // The client gets these keys even when there is nothing in them. The test for the key
        // comes first, because reading a missing key of a constant JSON object is undefined.
        for (const char* a : {"dosya_id", "kisi_id", "dosya", "kisi", "hatirlatma"})
            QVERIFY2(tek.contains(a) && tek[a].is_null(), a);
    }

    // The reminder keeps the offset it was written with: the note is read back as the lawyer
    // wrote it, not moved into the server's zone.
    void hatirlatma_dilimi_data()
    {
        QTest::addColumn<QString>("hatirlatma");
        QTest::newRow("+03:00") << "2026-03-04T09:00:00+03:00";
        QTest::newRow("+05:30") << "2026-03-04T09:00:00+05:30";
        // 23:45 at -04:00 is already 03:45 on 2 November in UTC, so a reminder moved to UTC would
        // change its day as well as its hour.
        QTest::newRow("-04:00") << "2026-11-01T23:45:00-04:00";
        // The same instant as 09:00 at +03:00, yet it must come back written with Z.
        QTest::newRow("Z") << "2026-03-04T06:00:00Z";
    }
    void hatirlatma_dilimi()
    {
        QFETCH(QString, hatirlatma);
        // A blank on either side is sent along; the answer must hold the value trimmed and
        // otherwise letter for letter the same.
        Yanit y = sahip_->iste("POST", "/notlar", {{"icerik", "Ara"}, {"hatirlatma", " " + hatirlatma.toStdString() + " "}});
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["hatirlatma"], hatirlatma.toStdString());
        const std::string id = y.govde["id"];
        // If the note were missing from the list, the loop would compare nothing and pass, so
        // finding it is checked separately.
        bool listede = false;
        for (const Json& n : liste(*sahip_, "&hatirlatmali=true"))
            if (n["id"] == id) {
                listede = true;
                JSON_ESIT(n["hatirlatma"], hatirlatma.toStdString());
            }
        QVERIFY(listede);
    }

    // The answer names the linked case file by its label and the person by name.
    void bag_adlari()
    {
        Yanit y = sahip_->iste("POST", "/notlar", {{"icerik", "Bağlı"}, {"dosya_id", dosya_}, {"kisi_id", kisi_}});
        QCOMPARE(y.durum, 200);
        QVERIFY(y.govde["dosya"].is_string());
        // The label joins its parts with " · "; only the part before the first one is compared,
        // for example "2024/55", so the rest of the label may change freely.
        QCOMPARE(QString::fromStdString(y.govde["dosya"].get<std::string>()).section(QStringLiteral(" · "), 0, 0),
                 QStringLiteral("2024/55"));
        JSON_ESIT(y.govde["kisi"], "Zeynep Çelik");
        bool listede = false;
        // The same names must appear in the list filtered by case file, not only in the answer to
        // the new note.
        for (const Json& n : liste(*sahip_, "&dosya_id=" + dosya_))
            if (n["id"] == y.govde["id"]) {
                listede = true;
                JSON_ESIT(n["dosya"], y.govde["dosya"]);
                JSON_ESIT(n["kisi"], "Zeynep Çelik");
            }
        QVERIFY(listede);
    }

    // The pin and done marks: the value is required and must be true or false; only these two
    // marks have the route; an edit that leaves them out keeps them.
    void isaret_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        // Both marks get the same six rows, two accepted and four refused; addRow() puts the
        // mark's name into the title, for example "sabit null".
        for (const char* alan : {"sabit", "yapildi"}) {
            QTest::addRow("%s doğru", alan) << alan << R"({"deger":true})" << 200 << "";
            QTest::addRow("%s yanlış", alan) << alan << R"({"deger":false})" << 200 << "";
            QTest::addRow("%s değersiz", alan) << alan << "{}" << 400 << "gecersiz_bilgi";
            QTest::addRow("%s null", alan) << alan << R"({"deger":null})" << 400 << "gecersiz_bilgi";
            QTest::addRow("%s yazı", alan) << alan << R"({"deger":"true"})" << 400 << "gecersiz_bilgi";
            QTest::addRow("%s sayı", alan) << alan << R"({"deger":1})" << 400 << "gecersiz_bilgi";
        }
        // A private flag and a text are fields of a note too, but they can be changed only by an
        // edit. The value sent is a good one, so the refusal is about the route.
        QTest::newRow("özel yolu yok") << "ozel" << R"({"deger":true})" << 404 << "islem_gecersiz";
        QTest::newRow("içerik yolu yok") << "icerik" << R"({"deger":true})" << 404 << "islem_gecersiz";
    }
    void isaret()
    {
        QFETCH(QString, alan);
        QFETCH(QString, govde);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        const std::string a = alan.toStdString();
        // Start from the opposite of what the row sets, so that a change that is not made shows.
        const Json g = Json::parse(govde.toStdString());
        // True only for a real true; a missing, null, text or number value gives false. The &&
        // keeps g["deger"] from being read when the key is absent.
        const bool hedef = g.value("deger", Json()).is_boolean() && g["deger"].get<bool>();
        // For {"deger":true} the note starts with both marks false and the one named must turn
        // true. For a refused body such as {} hedef is false, so both start true and must stay so.
        Yanit n = sahip_->iste("POST", "/notlar", {{"icerik", "İşaretlenecek"}, {"hatirlatma", "2026-03-04T09:00:00+03:00"},
                                                   {"sabit", !hedef}, {"yapildi", !hedef}, {"ozel", false}});
        QCOMPARE(n.durum, 200);
        const std::string id = n.govde["id"];
        Yanit y = sahip_->iste("POST", "/notlar/" + id + "/" + a, g);
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        // Read back from the server, as the answer to the mark alone would not show what was
        // stored.
        const Json sonra = sahip_->iste("GET", "/notlar/" + id).govde;
        if (durum == 200) {
            JSON_ESIT(y.govde[a], hedef);
            JSON_ESIT(sonra[a], hedef);
        }
        // An accepted row skips the mark it changed and checks the other two; a refused row checks
        // all three. Hence setting one mark must not touch the other, nor the private flag.
        for (const char* diger : {"sabit", "yapildi", "ozel"})
            if (durum != 200 || diger != a)
                JSON_ESIT(sonra[diger], diger == std::string("ozel") ? false : !hedef);

        // The form's edit without the marks keeps them.
        Yanit d = sahip_->iste("PUT", "/notlar/" + id, {{"icerik", "Düzeltildi"}});
        QCOMPARE(d.durum, 200);
        // Compared with the state before the edit and not with hedef, so the check also holds for
        // rows whose mark was refused.
        JSON_ESIT(d.govde["sabit"], sonra["sabit"]);
        JSON_ESIT(d.govde["yapildi"], sonra["yapildi"]);
    }

    // Pinned notes come first, each group newest first; pinning an old note moves it to the top.
    void liste_sirasi()
    {
        // A new account starts with no notes, so the whole order can be compared.
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "sira@notlar.tr", "4103");
        std::vector<std::string> id;
        for (const char* metin : {"Birinci", "İkinci", "Üçüncü", "Dördüncü"})
            id.push_back(c.iste("POST", "/notlar", {{"icerik", metin}}).govde.value("id", ""));
        QCOMPARE(c.iste("POST", "/notlar/" + id[2] + "/sabit", {{"deger", true}}).durum, 200);
        QCOMPARE(c.iste("POST", "/notlar/" + id[0] + "/sabit", {{"deger", true}}).durum, 200);
        // Asks the server anew at each call, so it shows the order after the latest change of a
        // pin.
        auto sira = [&] {
            std::vector<std::string> s;
            for (const Json& n : liste(c))
                s.push_back(n["id"]);
            return s;
        };
        // Üçüncü was pinned before Birinci and still stands first: pinned notes are ordered by
        // when they were written, not by when they were pinned. The unpinned ones follow in the
        // same way, Dördüncü before İkinci.
        QVERIFY(sira() == (std::vector<std::string>{id[2], id[0], id[3], id[1]}));
        QCOMPARE(c.iste("POST", "/notlar/" + id[2] + "/sabit", {{"deger", false}}).durum, 200);
        // Without its pin Üçüncü returns to its place by age, between Dördüncü and İkinci, not to
        // the top of the unpinned group.
        QVERIFY(sira() == (std::vector<std::string>{id[0], id[3], id[2], id[1]}));
    }

    // The list filters: a type, reminders only, and the search on the text.
    void liste_suzgecleri()
    {
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "suzgec@notlar.tr", "4104");
        const std::string toplanti = c.iste("POST", "/notlar", {{"icerik", "Haftalık toplantı"}, {"tur", "Toplantı"}}).govde["id"];
        const std::string hatirlatmali =
            c.iste("POST", "/notlar", {{"icerik", "Bilirkişiyi ara"}, {"hatirlatma", "2026-03-04T09:00:00+03:00"}}).govde["id"];
        // The filter text goes into the address as it is, so values with Turkish letters must be
        // percent-encoded by the caller and start with "&".
        auto idler = [&](const std::string& sorgu) {
            std::vector<std::string> s;
            for (const Json& n : liste(c, sorgu))
                s.push_back(n["id"]);
            return s;
        };
        QVERIFY(idler("&tur=Toplant%C4%B1") == std::vector<std::string>{toplanti});
        // With no filter both notes come, which shows that the other queries leave a note out
        // because of their filter.
        QVERIFY(idler("").size() == 2);
        QVERIFY(idler("&hatirlatmali=true") == std::vector<std::string>{hatirlatmali});
        // The encoded word is BİLİRKİŞİ in capitals and the note says "Bilirkişiyi": the search
        // ignores case for Turkish letters too and matches part of a word.
        QVERIFY(idler("&ara=B%C4%B0L%C4%B0RK%C4%B0%C5%9E%C4%B0") == std::vector<std::string>{hatirlatmali});
    }

    // A private note in a shared case file stays its author's: the colleague does not list it,
    // read it, mark it, change or delete it, and the owner's note is untouched afterwards.
    void ozel_not_sahibinde_kalir()
    {
        // The private note is given a case file, a reminder and the word "Yalnız" so that it would
        // match each of the four queries below; without them its absence would prove nothing.
        Yanit ozel = sahip_->iste("POST", "/notlar", {{"icerik", "Yalnız bana"}, {"dosya_id", dosya_}, {"ozel", true},
                                                      {"hatirlatma", "2026-03-04T09:00:00+03:00"}});
        // The counterpart that is not private, in the same file: what the colleague can do with
        // this one shows that the share works.
        Yanit acik = sahip_->iste("POST", "/notlar", {{"icerik", "Dosyadaki herkese"}, {"dosya_id", dosya_}});
        QCOMPARE(ozel.durum, 200);
        QCOMPARE(acik.durum, 200);
        const std::string ozel_id = ozel.govde["id"], acik_id = acik.govde["id"];

        bool acik_gorundu = false;
        for (const std::string& sorgu : {std::string(), "&dosya_id=" + dosya_, std::string("&hatirlatmali=true"),
                                         std::string("&ara=Yaln%C4%B1z")})
            for (const Json& n : liste(*mes_, sorgu)) {
                QVERIFY2(n["id"] != ozel_id, sorgu.c_str());
                acik_gorundu = acik_gorundu || n["id"] == acik_id;
            }
        // liste() gives an empty array when a request fails, and the loop above would pass on
        // that. Seeing the open note proves that at least one list really came.
        QVERIFY(acik_gorundu);

        const std::string yol = "/notlar/" + ozel_id;
        // The answer is that there is no such record, not that access is denied, so the colleague
        // does not learn that the note exists.
        QCOMPARE(mes_->iste("GET", yol).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(mes_->iste("POST", yol + "/yapildi", {{"deger", true}}).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(mes_->iste("POST", yol + "/sabit", {{"deger", true}}).kod(), std::string("kayit_bulunamadi"));
        // The body is a valid one, so the refusal can only concern the note itself.
        QCOMPARE(mes_->iste("PUT", yol, {{"icerik", "Değişti"}, {"dosya_id", dosya_}}).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(mes_->iste("DELETE", yol).kod(), std::string("kayit_bulunamadi"));
        // The shared note she may mark.
        QCOMPARE(mes_->iste("POST", "/notlar/" + acik_id + "/yapildi", {{"deger", true}}).durum, 200);

        // The owner can still read the note, so the delete did nothing; both marks were sent as
        // true and must still be false.
        const Json sonra = sahip_->iste("GET", yol).govde;
        JSON_ESIT(sonra["icerik"], "Yalnız bana");
        JSON_ESIT(sonra["yapildi"], false);
        JSON_ESIT(sonra["sabit"], false);
        JSON_ESIT(sonra["ozel"], true);
    }

private:
    // Reads a client's notes. The extra filters are given as "&name=value", already encoded, and
    // the first "&" is cut off: an empty ek becomes "ara=&hatirlatmali=false", and
    // "&hatirlatmali=true" becomes "hatirlatmali=true&ara=".
    Json liste(Istemci& c, const std::string& ek = "")
    {
        // The client always sends both; a row's own values replace them.
        std::string sorgu = ek;
        if (ek.find("ara=") == std::string::npos)
            sorgu += "&ara=";
        if (ek.find("hatirlatmali=") == std::string::npos)
            sorgu += "&hatirlatmali=false";
        Yanit y = c.iste("GET", "/notlar?" + sorgu.substr(1));
        // A failed request looks like an empty list here and raises no error, so callers that
        // expect a note must check that they found it.
        if (y.durum != 200 || !y.govde.contains("notlar"))
            return Json::array();
        return y.govde["notlar"];
    }

    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> sahip_, mes_;
    // Ids of the shared person and case file, set once in initTestCase() and kept as text because
    // they go into paths and bodies.
    std::string kisi_, dosya_;
};

AVELORA_TEST(TstNotlar)
}  // namespace tst_notlar

#include "tst_notlar.moc"
