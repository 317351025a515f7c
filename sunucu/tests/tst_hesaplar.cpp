// The answer contract and the account rules of the development server, over real HTTP.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QCryptographicHash>

namespace tst_hesaplar {

// Test functions run in declaration order against one server process held in s_, so state left by
// an earlier function (accounts, preferences, stored passwords) is visible to later ones. Tests
// that need other start options create a local TestSunucusu instead. The class is declared in a
// .cpp file, which is why the generated moc source has to be included at the end.
class TstHesaplar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Starts the shared server and opens the lawyer account that later tests reuse through jeton_.
    // A failure here makes Qt Test skip the test functions, so none of them has to check s_ for
    // null. Registration number 1001 is taken from now on, and kayit_denetimleri relies on that.
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        Istemci c(s_->port());
        avukat_ = hesap_ac(*s_, c, "avukat", "sozlesme@test.tr", "1001");
        QVERIFY2(!avukat_.contains("hata"), avukat_.dump().c_str());
        jeton_ = c.jeton;
    }
    void cleanupTestCase() { s_.reset(); }

    // Each row is one request and the error it must produce. Rows about paths, bodies and records
    // carry a valid token where the route needs a login, so the expected code cannot be hidden by
    // a session error.
    void sozlesme_tablosu_data()
    {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QString>("jeton");   // "yok", "gecerli", "yanlis", "eski"
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::newRow("bilinmeyen yol") << "GET" << "/boyle-bir-yol-yok" << "" << "gecerli" << 404 << "islem_gecersiz";
        // The path exists but the method does not: the contract wants the same 404 as for an
        // unknown path.
        QTest::newRow("bilinmeyen yontem") << "PATCH" << "/ben" << "{}" << "gecerli" << 404 << "islem_gecersiz";
        QTest::newRow("bozuk JSON") << "POST" << "/giris" << "{eposta:" << "yok" << 400 << "gecersiz_bilgi";
        QTest::newRow("nesne olmayan JSON") << "PUT" << "/ben" << "[1,2]" << "gecerli" << 400 << "gecersiz_bilgi";
        // Well-formed JSON with wrong field types must count as bad input, not as a failed login.
        QTest::newRow("yanlis tipte alan") << "POST" << "/giris" << R"({"eposta": 5, "parola": []})" << "yok" << 400 << "gecersiz_bilgi";
        QTest::newRow("jeton yok") << "GET" << "/ben" << "" << "yok" << 401 << "oturum_gerekli";
        QTest::newRow("yanlis jeton") << "GET" << "/kisiler?ara=" << "" << "yanlis" << 401 << "oturum_gecersiz";
        QTest::newRow("yerine gecilmis jeton") << "GET" << "/ben" << "" << "eski" << 401 << "oturum_baska_yerde";
        QTest::newRow("bulunmayan kayit") << "GET" << "/dosyalar/999999" << "" << "gecerli" << 404 << "kayit_bulunamadi";
        // An id that is not a number is answered like a record that does not exist, not as a
        // malformed request.
        QTest::newRow("sayi olmayan kimlik") << "GET" << "/kisiler/abc" << "" << "gecerli" << 404 << "kayit_bulunamadi";
    }
    void sozlesme_tablosu()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, yol);
        QFETCH(QString, govde);
        QFETCH(QString, jeton);
        QFETCH(int, durum);
        QFETCH(QString, kod);

        // A fresh client has no token, so the "yok" rows fall through the chain below unchanged.
        Istemci c(s_->port());
        if (jeton == "gecerli")
            c.jeton = jeton_;
        else if (jeton == "yanlis")
            c.jeton = std::string(64, 'a');
        else if (jeton == "eski") {
            // Builds a token that was once valid. Opening the account leaves the first token in
            // ilk, then the login through c issues a second one. The row later expects
            // oturum_baska_yerde for the first token, which is a different answer from the one for
            // a token that was never issued.
            Istemci ilk(s_->port());
            hesap_ac(*s_, ilk, "avukat", "iki-yer@test.tr", "1002");
            Yanit ikinci = c.iste("POST", "/giris", {{"eposta", "iki-yer@test.tr"}, {"parola", "Gizli-Parola-123"}});
            QCOMPARE(ikinci.durum, 200);
            c.jeton = ilk.jeton;   // the first login was replaced by the second
            // Proves that the newer token works, so the failure expected below comes from the
            // replacement and not from a broken account.
            Istemci yeni(s_->port());
            yeni.jeton = ikinci.govde["jeton"];
            QCOMPARE(yeni.iste("GET", "/ben").durum, 200);
        }
        // The raw call sends the body text as it stands; the malformed JSON row could not be
        // expressed as a Json value.
        auto r = c.ham_iste(yontem.toStdString(), yol.toStdString(), govde.toStdString());
        QVERIFY(r);
        QCOMPARE(r->status, durum);
        Json j = Json::parse(r->body);
        // The error body must have exactly one key, detail, holding an object. The type and size
        // tests come first so that the lookup is not tried on something that is not an object.
        QVERIFY(j.is_object() && j.size() == 1 && j["detail"].is_object());
        QCOMPARE(QString::fromStdString(j["detail"]["kod"].get<std::string>()), kod);
    }

    // Every success that is not one of the raw answers is a JSON object.
    void basari_her_zaman_nesne()
    {
        Istemci c(s_->port());
        c.jeton = jeton_;
        // Sent in this order with the shared token. The last entry deletes a photo although none
        // has been uploaded yet at this point of the run, so deleting nothing must also succeed
        // with an object.
        const std::pair<const char*, const char*> istekler[] = {
            {"GET", "/surum"},          {"GET", "/ben"},           {"GET", "/tercihler"},
            {"GET", "/referans"},       {"GET", "/listeler"},      {"GET", "/kisiler?ara="},
            {"GET", "/dosyalar?ara="},  {"GET", "/takvim"},        {"GET", "/sureler?durum=bekliyor"},
            {"GET", "/evrak?ara="},     {"GET", "/finans/hareketler"}, {"GET", "/sozlesmeler"},
            {"GET", "/finans/ozet"},    {"GET", "/finans/beklenen"},
            {"GET", "/notlar?ara=&hatirlatmali=false"}, {"GET", "/vekaletnameler?ara="}, {"GET", "/kararlar?ara="},
            {"GET", "/yazilar"},        {"GET", "/belgeler"},      {"GET", "/belgeler/ara?ara=kira"},
            {"GET", "/silinenler"},     {"GET", "/islem-gecmisi?sinir=100"}, {"GET", "/baglantilar"},
            {"GET", "/calisma-alanlari"}, {"GET", "/paylasimlar"}, {"GET", "/yz/durum"},
            {"GET", "/destek/geri-bildirim"}, {"DELETE", "/ben/foto"},
        };
        for (const auto& [yontem, yol] : istekler) {
            Yanit y = c.iste(yontem, yol);
            QVERIFY2(y.durum == 200, yol);
            QVERIFY2(y.govde.is_object(), yol);
        }
        // Compares the raw text, so even an answer with nothing to report must be an empty object
        // and not an empty body.
        QCOMPARE(c.iste("POST", "/hata-bildirimleri", {{"ozet", "deneme"}}).ham, std::string("{}"));
        Yanit liste = c.iste("GET", "/kisiler?ara=");
        QVERIFY(liste.govde["kisiler"].is_array());
        QVERIFY(c.iste("GET", "/calisma-alanlari").govde["alanlar"].is_array());
    }

    // Walks one address through the whole life of a code: expiry, wrong attempts, hourly limit and
    // final registration. The steps share server state, so their order matters.
    void kod_kurallari()
    {
        Istemci c(s_->port());
        const std::string e = "kod@test.tr";
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", "kod@test"}}).kod(), std::string("eposta_gecersiz"));
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", e}}).durum, 200);
        const std::string kod = s_->son_kod(e);
        QCOMPARE(kod.size(), std::size_t(6));

        Json kayit = {{"tur", "avukat"}, {"ad", "Kod"}, {"soyad", "Deneme"}, {"eposta", e}, {"parola", "uzun-parola-1"},
                      {"kosul_onay", true}, {"baro_kodu", "izmir"}, {"sicil_no", "777"}, {"eposta_kodu", kod}};
        // Expired after 30 minutes.
        s_->saat_kaydir(31 * 60);
        QCOMPARE(c.iste("POST", "/kayit", kayit).kod(), std::string("kod_suresi_doldu"));
        s_->saat_kaydir(0);

        // Five wrong codes make the code useless, even the right one afterwards.
        Json yanlis = kayit;
        // Picks a code that is sure to differ from the real one: if the real code is 000000,
        // 111111 is sent instead.
        yanlis["eposta_kodu"] = kod == "000000" ? "111111" : "000000";
        // Four tries answer kod_gecersiz and the fifth kod_cok_deneme. The expired try above must
        // not count as a wrong one, otherwise the fourth pass of this loop would already hit the
        // limit.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c.iste("POST", "/kayit", yanlis).kod(), std::string("kod_gecersiz"));
        QCOMPARE(c.iste("POST", "/kayit", yanlis).kod(), std::string("kod_cok_deneme"));
        QCOMPARE(c.iste("POST", "/kayit", kayit).kod(), std::string("kod_cok_deneme"));

        // At most three codes an hour for one address.
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", e}}).durum, 200);
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", e}}).durum, 200);
        // The first code at the top of the test plus the two just requested make three, so this
        // fourth request within the hour is refused.
        Yanit dorduncu = c.iste("POST", "/kayit/eposta-kodu", {{"eposta", e}});
        QCOMPARE(dorduncu.durum, 429);
        QCOMPARE(dorduncu.kod(), std::string("kod_siniri"));
        // At 61 minutes the three earlier requests have left the one-hour window. The new code is
        // issued on the shifted clock, so the registration is sent before the clock goes back.
        s_->saat_kaydir(61 * 60);
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", e}}).durum, 200);
        kayit["eposta_kodu"] = s_->son_kod(e);
        Yanit acildi = c.iste("POST", "/kayit", kayit);
        s_->saat_kaydir(0);
        QCOMPARE(acildi.durum, 200);
        QCOMPARE(acildi.govde["eposta"].get<std::string>(), e);
        QVERIFY(!acildi.govde.contains("calisan_id"));
        // Three codes were already issued in this hour, yet the answer must name the taken address
        // rather than the limit.
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", e}}).kod(), std::string("eposta_kullanimda"));
    }

    void genel_kod_siniri()
    {
        // Uses its own server because the overall limit is lowered to 2 and would starve the other
        // tests. The three requests go to different addresses, so the per-address limit plays no
        // part. The reset request for an unknown address still uses up one of the two.
        TestSunucusu dar({"--genel-kod-siniri", "2"});
        Istemci c(dar.port());
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", "a@test.tr"}}).durum, 200);
        QCOMPARE(c.iste("POST", "/parola-sifirlama/iste", {{"eposta", "yok@test.tr"}}).durum, 200);
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", "c@test.tr"}}).kod(), std::string("genel_kod_siniri"));
    }

    // Each row replaces one field of an otherwise acceptable registration and names the code
    // expected for it.
    void kayit_denetimleri_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("kod");
        QTest::newRow("kisa parola") << "parola" << "1234567" << "parola_kisa";
        QTest::newRow("hesap turu") << "tur" << "stajyer" << "hesap_turu_gecersiz";
        QTest::newRow("ad bos") << "ad" << "  " << "ad_soyad_zorunlu";
        QTest::newRow("baro") << "baro_kodu" << "atlantis" << "baro_gecersiz";
        QTest::newRow("sicil harfli") << "sicil_no" << "12a4" << "sicil_no_gecersiz";
        QTest::newRow("kosul") << "kosul_onay" << "false" << "kosul_onayi_gerekli";
        QTest::newRow("sicil baskasinda") << "sicil_no" << "1001" << "sicil_kullanimda";
    }
    void kayit_denetimleri()
    {
        QFETCH(QString, alan);
        QFETCH(QString, deger);
        QFETCH(QString, kod);
        // The e-mail code here was never requested. The rows still expect the error of the changed
        // field, so these checks must answer before the code is looked at.
        Json kayit = {{"tur", "avukat"}, {"ad", "Ali"}, {"soyad", "Veli"}, {"eposta", "denetim@test.tr"},
                      {"parola", "uzun-parola-1"}, {"kosul_onay", true}, {"baro_kodu", "ankara"}, {"sicil_no", "5005"},
                      {"eposta_kodu", "123456"}};
        // The table holds strings only; the text "false" becomes a real JSON boolean so that the
        // kosul row tests a refused consent and not a wrong type.
        kayit[alan.toStdString()] = deger == "false" ? Json(false) : Json(deger.toStdString());
        Istemci c(s_->port());
        Yanit y = c.iste("POST", "/kayit", kayit);
        QVERIFY(y.durum >= 400);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
    }

    void kilitlenme_ve_bitisi()
    {
        Istemci c(s_->port());
        hesap_ac(*s_, c, "calisan", "kilit@test.tr");
        Json yanlis = {{"eposta", "kilit@test.tr"}, {"parola", "yanlis-parola"}};
        // Wrong passwords one to four answer giris_hatali, and the fifth is already answered as
        // locked. After that the right password must be refused too.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c.iste("POST", "/giris", yanlis).kod(), std::string("giris_hatali"));
        QCOMPARE(c.iste("POST", "/giris", yanlis).kod(), std::string("giris_kilitli"));
        Json dogru = {{"eposta", "kilit@test.tr"}, {"parola", "Gizli-Parola-123"}};
        QCOMPARE(c.iste("POST", "/giris", dogru).kod(), std::string("giris_kilitli"));
        // Brackets the end of the lock: still closed at 14 minutes, open at 16. The attempt at 14
        // minutes must not start the lock again, or the login two minutes later would fail.
        s_->saat_kaydir(14 * 60);
        QCOMPARE(c.iste("POST", "/giris", dogru).kod(), std::string("giris_kilitli"));
        s_->saat_kaydir(16 * 60);
        Yanit g = c.iste("POST", "/giris", dogru);
        // Put back before the result is compared, because a failed QCOMPARE returns at once and
        // would leave later tests on a shifted clock.
        s_->saat_kaydir(0);
        QCOMPARE(g.durum, 200);
        QCOMPARE(g.govde["jeton"].get<std::string>().size(), std::size_t(64));
    }

    void calisan_kimligi_ve_profil()
    {
        Istemci c(s_->port());
        Json ben = hesap_ac(*s_, c, "calisan", "calisan-profil@test.tr");
        QCOMPARE(ben["tur"].get<std::string>(), std::string("calisan"));
        const std::string id = ben["calisan_id"];
        QVERIFY(id.size() == 6 && id.find_first_not_of("0123456789") == std::string::npos);
        // Province codes are text, so the leading zero has to survive.
        QCOMPARE(ben["il_kodu"].get<std::string>(), std::string("06"));
        Yanit p = c.iste("PUT", "/ben", {{"ad", "Yeni"}, {"il_kodu", "99"}});
        QCOMPARE(p.kod(), std::string("il_gecersiz"));
        // Sending calisan_id is not an error: the request succeeds and the value is ignored, as
        // the last comparison shows.
        p = c.iste("PUT", "/ben", {{"ad", "Yeni"}, {"telefon", "0312 000 00 00"}, {"calisan_id", "1"}});
        QCOMPARE(p.durum, 200);
        QCOMPARE(p.govde["ad"].get<std::string>(), std::string("Yeni"));
        QCOMPARE(p.govde["calisan_id"].get<std::string>(), id);   // the system's id does not change
    }

    void sicil_degisince_dogrulama_duser()
    {
        // A separate server started with demo data, since the shared one is started without it.
        // The demo password is read from demo.txt and must also appear in the server's first
        // output.
        TestSunucusu t({"--tohum"});
        QFile demo(QDir(t.klasor()).filePath("demo.txt"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(demo.readAll());
        const std::string parola = QRegularExpression("Parola: +(\\S+)").match(metin).captured(1).toStdString();
        QVERIFY(!parola.empty());
        QVERIFY(t.ilk_cikti().contains(parola.c_str()));
        Istemci c(t.port());
        Yanit g = c.iste("POST", "/giris", {{"eposta", "avukat@demo.avelora.test"}, {"parola", parola}});
        QCOMPARE(g.durum, 200);
        c.jeton = g.govde["jeton"];
        JSON_ESIT(c.iste("GET", "/ben").govde["dogrulandi"], Json(true));
        // Sending the same bar and number again while changing the address keeps the verification.
        // Below, changing the bar alone with the same number is enough to drop it.
        Yanit ayni = c.iste("PUT", "/ben", {{"baro_kodu", "istanbul"}, {"sicil_no", "48213"}, {"adres", "Yeni adres"}});
        JSON_ESIT(ayni.govde["dogrulandi"], Json(true));
        Yanit degisti = c.iste("PUT", "/ben", {{"baro_kodu", "istanbul2"}, {"sicil_no", "48213"}});
        QCOMPARE(degisti.durum, 200);
        JSON_ESIT(degisti.govde["dogrulandi"], Json(false));
        QCOMPARE(degisti.govde["baro"].get<std::string>(), std::string("İstanbul 2 Nolu Barosu"));
        // The demo office has data to look at.
        QVERIFY(c.iste("GET", "/dosyalar?ara=").govde["dosyalar"].size() >= 3);
        QVERIFY(c.iste("GET", "/takvim").govde["kayitlar"].size() >= 3);
    }

    void foto()
    {
        Istemci c(s_->port());
        c.jeton = jeton_;
        // The eight-byte PNG signature followed by filler, 108 bytes in total. It is not a
        // decodable picture, so accepting it means that the signature decides, not a full decode.
        const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x');
        Yanit y = c.cok_parcali("PUT", "/ben/foto", {{"dosya", png, "foto.png", "image/png"}});
        QCOMPARE(y.durum, 200);
        JSON_ESIT(c.iste("GET", "/ben").govde["foto_var"], Json(true));
        Yanit geri = c.iste("GET", "/ben/foto");
        QCOMPARE(geri.durum, 200);
        QCOMPARE(geri.ham, png);
        // The name and content type claim PNG but the bytes do not, and the bytes must win.
        QCOMPARE(c.cok_parcali("PUT", "/ben/foto", {{"dosya", "GIF89a....", "foto.png", "image/png"}}).kod(),
                 std::string("foto_bicimi_gecersiz"));
        // Starts with the valid signature, so size is the reason for refusal: 3 * 1024 * 1024 +
        // 108 = 3145836 bytes.
        QCOMPARE(c.cok_parcali("PUT", "/ben/foto", {{"dosya", png + std::string(3 * 1024 * 1024, 'x'), "foto.png", "image/png"}}).kod(),
                 std::string("foto_cok_buyuk"));
        QCOMPARE(c.iste("DELETE", "/ben/foto").durum, 200);
        QCOMPARE(c.iste("GET", "/ben/foto").kod(), std::string("kayit_bulunamadi"));
    }

    void tercihler()
    {
        Istemci c(s_->port());
        c.jeton = jeton_;
        // Nothing has written preferences for this account before, so these are the defaults.
        Json t = c.iste("GET", "/tercihler").govde;
        JSON_ESIT(t["bildirim"]["sure_gunleri"], Json::parse("[3,1]"));
        JSON_ESIT(t["gorunum"]["yazi_boyutu"], Json(100));
        JSON_ESIT(t["gorunum"]["acilis"], Json("bugun"));
        Yanit k = c.iste("PUT", "/tercihler", {{"gorunum", {{"yazi_boyutu", 130}, {"acilis", "notlar"}}}});
        QCOMPARE(k.durum, 200);
        JSON_ESIT(k.govde["gorunum"]["yazi_boyutu"], Json(130));
        JSON_ESIT(k.govde["bildirim"]["durusma_gun"], Json(1));   // the whole record comes back
        // 120 is refused although it lies between the accepted 100 and 130, so the size is not a
        // free range. The next request sends the default days 3 and 1 in the other order and must
        // fail as well.
        QCOMPARE(c.iste("PUT", "/tercihler", {{"gorunum", {{"yazi_boyutu", 120}}}}).kod(), std::string("gecersiz_bilgi"));
        QCOMPARE(c.iste("PUT", "/tercihler", {{"bildirim", {{"sure_gunleri", {1, 3}}}}}).kod(), std::string("gecersiz_bilgi"));
        // Confirms that the refused updates left the stored value alone.
        JSON_ESIT(c.iste("GET", "/tercihler").govde["gorunum"]["yazi_boyutu"], Json(130));
    }

    void parola_degistir_dogrula_sifirla()
    {
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "parola@test.tr", "3003");
        JSON_ESIT(c.iste("POST", "/ben/parola-dogrula", {{"parola", "Gizli-Parola-123"}}).govde["dogru"], Json(true));
        // A wrong password is a normal answer with dogru set to false here, while the change
        // request below reports it as an error.
        JSON_ESIT(c.iste("POST", "/ben/parola-dogrula", {{"parola", "yanlis"}}).govde["dogru"], Json(false));
        QCOMPARE(c.iste("POST", "/ben/parola", {{"eski", "yanlis"}, {"yeni", "yeni-parola-1"}}).kod(), std::string("giris_hatali"));
        QCOMPARE(c.iste("POST", "/ben/parola", {{"eski", "Gizli-Parola-123"}, {"yeni", "kisa"}}).kod(), std::string("parola_kisa"));
        QCOMPARE(c.iste("POST", "/ben/parola", {{"eski", "Gizli-Parola-123"}, {"yeni", "yeni-parola-1"}}).durum, 200);
        // Changing the password while logged in keeps the current session; the reset further down
        // must end it.
        QCOMPARE(c.iste("GET", "/ben").durum, 200);

        Istemci d(s_->port());
        QCOMPARE(d.iste("POST", "/parola-sifirlama/iste", {{"eposta", "parola@test.tr"}}).durum, 200);
        // Same status as for the known address, so the reply does not reveal whether an account
        // exists.
        QCOMPARE(d.iste("POST", "/parola-sifirlama/iste", {{"eposta", "hic-yok@test.tr"}}).durum, 200);
        QCOMPARE(s_->son_kod("hic-yok@test.tr"), std::string());   // nothing is sent to an unknown address
        Yanit son = d.iste("POST", "/parola-sifirlama/tamamla",
                           {{"eposta", "parola@test.tr"}, {"kod", s_->son_kod("parola@test.tr")}, {"parola", "ucuncu-parola"}});
        QCOMPARE(son.durum, 200);
        QCOMPARE(c.iste("GET", "/ben").kod(), std::string("oturum_gecersiz"));   // the reset ended the old login
        QCOMPARE(d.iste("POST", "/giris", {{"eposta", "parola@test.tr"}, {"parola", "ucuncu-parola"}}).durum, 200);
    }

    // Passwords are stored only as argon2id hashes and tokens only as digests; neither is logged.
    void parola_ve_jeton_acik_yazilmaz()
    {
        QFile db(QDir(s_->klasor()).filePath("veri.sqlite"));
        QVERIFY(db.open(QIODevice::ReadOnly));
        QByteArray icerik = db.readAll();
        // SQLite may keep recent writes in the write-ahead log, so it is searched together with
        // the main file. It may be absent, hence no check that it opens.
        QFile wal(QDir(s_->klasor()).filePath("veri.sqlite-wal"));
        if (wal.open(QIODevice::ReadOnly))
            icerik += wal.readAll();
        QFile log(QDir(s_->klasor()).filePath("sunucu.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray gunluk = log.readAll();
        for (const QByteArray& gizli : {QByteArray("Gizli-Parola-123"), QByteArray("yeni-parola-1"), QByteArray::fromStdString(jeton_)}) {
            QVERIFY2(!icerik.contains(gizli), gizli.constData());
            QVERIFY2(!gunluk.contains(gizli), gizli.constData());
        }
        // These positive checks show that the searched bytes really hold the account data; without
        // them, the absence tests above would also pass on an empty file. The token is expected as
        // the hex text of its SHA-256 digest.
        QVERIFY(icerik.contains("$argon2id$"));
        QVERIFY(icerik.contains(QCryptographicHash::hash(QByteArray::fromStdString(jeton_), QCryptographicHash::Sha256).toHex()));
    }

private:
    std::unique_ptr<TestSunucusu> s_;
    Json avukat_;
    // Token of the shared account. A test must not log in to that account again: a new login
    // replaces the old one, and later users of this token would get oturum_baska_yerde.
    std::string jeton_;
};

AVELORA_TEST(TstHesaplar)

} // namespace tst_hesaplar
#include "tst_hesaplar.moc"
