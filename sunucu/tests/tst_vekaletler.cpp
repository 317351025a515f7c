// Powers of attorney over HTTP: the checks of a save, special powers kept in the reference order,
// the names derived for the answer, the list's filters, and the deadline a resignation starts:
// made once, with the deadline calculation's last day, and returned only by the save that made it.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

namespace tst_vekaletler {

// The tests share one server, one signed-in client and the records they save, and nothing is
// removed between them. A test that counts or compares lists therefore has to pick out its own
// records: by id, by a case file made for that row, or by the "Filtre" prefix of the notary's
// name.
class TstVekaletler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The server has to exist before the client, which is built from its port. A port that is
        // not above zero ends the set-up here and shows the server's first output.
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        c_ = std::make_unique<Istemci>(s_->port());
        QVERIFY(!hesap_ac(*s_, *c_, "avukat", "vekalet@hesap.tr", "5101").value("id", "").empty());
        ayse_ = kisi("Ayşe", "Kaya");
        deniz_ = kisi("Deniz Lojistik A.Ş.", "");
        tanik_ = kisi("İsmail", "Işık");
        kira_ = dosya("2024/412", "Bakırköy", 3, "Asliye Hukuk");
        icra_ = dosya("2025/1187", "Kartal", 12, "İcra Dairesi");

        // Somebody else's person and case file: as unknown to this account as a made-up id.
        Istemci baska(s_->port());
        QVERIFY(!hesap_ac(*s_, baska, "avukat", "baska@vekalet.tr", "5102").value("id", "").empty());
        yabanci_kisi_ = baska.iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Yabancı"}, {"soyad", "Kişi"}}).govde.value("id", "");
        // An empty id would turn the $YABANCI rows into checks of a blank id, no longer of a
        // person in another account.
        QVERIFY(!yabanci_kisi_.empty());
    }
    void cleanupTestCase() { s_.reset(); }

    // Each row is a set of top-level keys laid over the body from temel(). An empty kod is what a
    // successful save gives; an empty alan means that the field named in the answer is not
    // compared.
    void denetimler_data()
    {
        QTest::addColumn<QByteArray>("degisiklik");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");
        // The unchanged body must be accepted, so that a refusal in the other rows can be put down
        // to the one change they make.
        QTest::newRow("eksiksiz") << QByteArray("{}") << 200 << "" << "";
        QTest::newRow("müvekkil yok") << QByteArray(R"({"muvekkil_kisi_id":null})") << 400 << "gecersiz_bilgi" << "muvekkil_kisi_id";
        QTest::newRow("müvekkil boş") << QByteArray(R"({"muvekkil_kisi_id":""})") << 400 << "gecersiz_bilgi" << "muvekkil_kisi_id";
        QTest::newRow("müvekkil bilinmiyor") << QByteArray(R"({"muvekkil_kisi_id":"987654"})") << 400 << "kisi_bulunamadi" << "";
        QTest::newRow("müvekkil başka hesapta") << QByteArray(R"({"muvekkil_kisi_id":"$YABANCI"})") << 400 << "kisi_bulunamadi" << "";
        // This id exists and belongs to the same account, but to a case file, so finding the id is
        // not enough: its kind counts too.
        QTest::newRow("müvekkil bir dosya") << QByteArray(R"({"muvekkil_kisi_id":"$KIRA"})") << 400 << "kisi_bulunamadi" << "";
        QTest::newRow("belge türü bilinmiyor") << QByteArray(R"({"belge_turu":"senet"})") << 400 << "gecersiz_bilgi" << "belge_turu";
        QTest::newRow("eski durum anahtarı") << QByteArray(R"({"durum":"suresi_doldu"})") << 400 << "gecersiz_bilgi" << "durum";
        // Well formed, yet February 2026 ends on the 28th, so a check of the pattern alone would
        // let it through.
        QTest::newRow("tarih yok gün") << QByteArray(R"({"tarih":"2026-02-30"})") << 400 << "gecersiz_bilgi" << "tarih";
        // The same day that temel() sends as 2026-01-05, written day first with dots.
        QTest::newRow("tarih Türkçe yazılmış") << QByteArray(R"({"tarih":"05.01.2026"})") << 400 << "gecersiz_bilgi" << "tarih";
        // The status changes along with the day, because a power in force comes back without an
        // end day (see tureyen_adlar) and a bad value might then go unjudged.
        QTest::newRow("sona erme bozuk") << QByteArray(R"({"durum":"azledildi","sona_erme_tarihi":"yarın"})") << 400
                                         << "gecersiz_bilgi" << "sona_erme_tarihi";
        QTest::newRow("bitiş bozuk") << QByteArray(R"({"bitis_tarihi":"2026-13-01"})") << 400 << "gecersiz_bilgi" << "bitis_tarihi";
        // One known power beside the unknown one: the save is refused as a whole instead of
        // dropping the stranger.
        QTest::newRow("özel yetki bilinmiyor") << QByteArray(R"({"ozel_yetkiler":["sulh","her_sey"]})") << 400 << "gecersiz_bilgi"
                                               << "ozel_yetkiler";
        QTest::newRow("özel yetkiler liste değil") << QByteArray(R"({"ozel_yetkiler":"sulh"})") << 400 << "gecersiz_bilgi"
                                                   << "ozel_yetkiler";
        // The first case file is valid, so the second has to be looked up as well. A missing case
        // file answers 404, while a missing person answers 400.
        QTest::newRow("dosya bilinmiyor") << QByteArray(R"({"dosyalar":["$KIRA","987654"]})") << 404 << "kayit_bulunamadi" << "dosyalar";
        QTest::newRow("dosya yerine kişi") << QByteArray(R"({"dosyalar":["$AYSE"]})") << 404 << "kayit_bulunamadi" << "dosyalar";
        QTest::newRow("adı geçen bilinmiyor") << QByteArray(R"({"ad_gecenler":["987654"]})") << 400 << "kisi_bulunamadi" << "ad_gecenler";
        QTest::newRow("adı geçen başka hesapta") << QByteArray(R"({"ad_gecenler":["$YABANCI"]})") << 400 << "kisi_bulunamadi"
                                                 << "ad_gecenler";
        QTest::newRow("belge bilinmiyor") << QByteArray(R"({"belge_id":"987654"})") << 404 << "belge_bulunamadi" << "";
        QTest::newRow("noter sayı değil") << QByteArray(R"({"noter":["Kadıköy"]})") << 400 << "gecersiz_bilgi" << "noter";
    }
    void denetimler()
    {
        QFETCH(QByteArray, degisiklik);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        Json govde = temel();
        // The placeholders are replaced in the text before it is parsed. update() replaces whole
        // top-level values: a null stays in the body as null, and a list takes the place of the
        // base list without being merged into it.
        govde.update(Json::parse(yerlestir(degisiklik)));
        // Creating and changing must apply the same checks. For PUT a valid power is saved first,
        // so the refusal comes from the change and not from an unknown id in the path.
        for (const char* yontem : {"POST", "PUT"}) {
            const std::string yol =
                std::string(yontem) == "POST" ? "/vekaletnameler" : "/vekaletnameler/" + kaydet(temel()).value("id", "");
            const Yanit y = c_->iste(yontem, yol, govde);
            QCOMPARE(y.durum, durum);
            QCOMPARE(QString::fromStdString(y.kod()), kod);
            if (!alan.isEmpty())
                QCOMPARE(QString::fromStdString(y.govde["detail"].value("alan", "")), alan);
        }
    }

    // Special powers come back in the reference table's order, each once, however they were sent.
    void ozel_yetkiler_sirada()
    {
        Json govde = temel();
        // Five entries with "sulh" twice. Four are expected back, and "tevkil" moves from first to
        // last.
        govde["ozel_yetkiler"] = {"tevkil", "sulh", "ahzu_kabz", "feragat", "sulh"};
        const Json kayit = kaydet(govde);
        const Json beklenen = {"sulh", "feragat", "ahzu_kabz", "tevkil"};
        JSON_ESIT(kayit["ozel_yetkiler"], beklenen);
        // Read again by id, so the order is checked on a later read and not just in the answer to
        // the save.
        JSON_ESIT(c_->iste("GET", "/vekaletnameler/" + kayit["id"].get<std::string>()).govde["ozel_yetkiler"], beklenen);
    }

    void tureyen_adlar()
    {
        Json govde = temel();
        // Both lists are sent in the reverse of the order in which initTestCase made the records,
        // so an answer sorted by creation would fail. Unlike the special powers, these keep the
        // order of the body.
        govde["dosyalar"] = {icra_, kira_};
        govde["ad_gecenler"] = {tanik_, deniz_};
        govde["durum"] = "gecerli";
        govde["sona_erme_tarihi"] = "2026-01-10";   // a power in force has not ended
        govde["muvekkil"] = "Sahte Ad";             // the server's, never the body's
        const Json kayit = kaydet(govde);
        QCOMPARE(QString::fromStdString(kayit["muvekkil"]), QStringLiteral("Ayşe Kaya"));
        JSON_ESIT(kayit["dosyalar"], (Json{icra_, kira_}));
        // Each name joins the case number, city, district, unit number and unit type given to
        // dosya(); the names follow the order of the ids.
        JSON_ESIT(kayit["dosya_adlari"],
                  (Json{"2025/1187 · İstanbul Kartal 12. İcra Dairesi", "2024/412 · İstanbul Bakırköy 3. Asliye Hukuk"}));
        // A company has no surname, and its name must come back without a trailing space.
        JSON_ESIT(kayit["ad_gecen_adlari"], (Json{"İsmail Işık", "Deniz Lojistik A.Ş."}));
        QVERIFY(kayit["sona_erme_tarihi"].is_null());
        QVERIFY(!kayit.contains("istifa_sure_id"));
        QVERIFY(!kayit.contains("sure"));

        // The list carries the same names.
        const Json liste = c_->iste("GET", "/vekaletnameler?ara=&kisi_id=" + ayse_).govde["vekaletnameler"];
        // Other tests save powers for the same client, so the record is looked for by id. Without
        // this flag, a list lacking it would pass with nothing compared.
        bool bulundu = false;
        for (const Json& v : liste)
            if (v["id"] == kayit["id"]) {
                bulundu = true;
                JSON_ESIT(v["dosya_adlari"], kayit["dosya_adlari"]);
                JSON_ESIT(v["ad_gecen_adlari"], kayit["ad_gecen_adlari"]);
                QCOMPARE(QString::fromStdString(v["muvekkil"]), QStringLiteral("Ayşe Kaya"));
            }
        QVERIFY(bulundu);
    }

    // The queries hold placeholders because this function runs before suzgecler() has made the
    // records they stand for.
    void suzgecler_data()
    {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<QStringList>("beklenen");   // noter of each power found, in list order (newest first)
        // The dates are 2025-09-10, 2025-06-10 and 2025-01-10, the reverse of the order in which
        // suzgecler() saves them.
        QTest::newRow("hepsi") << "ara=" << QStringList{"Filtre Üsküdar", "Filtre Tuzla", "Filtre Kadıköy"};
        QTest::newRow("müvekkil") << "ara=&kisi_id=$DENIZ" << QStringList{"Filtre Tuzla"};
        QTest::newRow("dosya") << "ara=&dosya_id=$ICRA" << QStringList{"Filtre Üsküdar", "Filtre Tuzla"};
        QTest::newRow("durum") << "ara=&durum=azledildi" << QStringList{"Filtre Üsküdar"};
        // The filters narrow each other: the case file alone gives Üsküdar and Tuzla, and the
        // status leaves Tuzla.
        QTest::newRow("durum ve dosya") << "ara=&durum=gecerli&dosya_id=$ICRA" << QStringList{"Filtre Tuzla"};
        // The encoded text is "ayşe kaya". It matches the client's name, which is not part of the
        // notary's name or the journal number.
        QTest::newRow("müvekkil adı küçük harfle") << "ara=ay%C5%9Fe%20kaya" << QStringList{"Filtre Üsküdar", "Filtre Kadıköy"};
        QTest::newRow("noter") << "ara=tuzla" << QStringList{"Filtre Tuzla"};
        // The encoded text is "ÜSKÜDAR", so case must be folded for Ü as well as for the plain
        // letters.
        QTest::newRow("noter büyük harfle") << "ara=%C3%9CSK%C3%9CDAR" << QStringList{"Filtre Üsküdar"};
        QTest::newRow("yevmiye no") << "ara=77123" << QStringList{"Filtre Kadıköy"};
        // The three powers all carry this word in aciklama, so a search that read the notes would
        // return three rows.
        QTest::newRow("not aranmaz") << "ara=gizlikelime" << QStringList{};
    }
    void suzgecler()
    {
        QFETCH(QString, sorgu);
        QFETCH(QStringList, beklenen);
        // Made in the first row that runs and reused by the later ones; making them again would
        // double the expected lists. It has to come before yerlestir(), which needs the new ids.
        if (filtre_kisi_.empty()) {
            // A client of their own, so that the other tests' powers stay out of the list.
            filtre_kisi_ = kisi("Ayşe", "Kaya");
            filtre_firma_ = kisi("Deniz", "Taşımacılık");
            filtre_dosya_ = dosya("2026/5", "Kartal", 1, "İcra Dairesi");
            auto ekle = [&](const std::string& kisi_id, const std::string& noter, const std::string& yevmiye,
                            const std::string& tarih, const std::string& durum, Json dosyalar) {
                Json g = temel();
                g.update({{"muvekkil_kisi_id", kisi_id}, {"noter", noter}, {"yevmiye_no", yevmiye}, {"tarih", tarih},
                          {"durum", durum}, {"dosyalar", dosyalar}, {"aciklama", "gizlikelime"},
                          {"sona_erme_tarihi", durum == "gecerli" ? Json(nullptr) : Json("2026-02-01")}});
                // A failure here returns from the lambda alone: it is recorded, and the calls
                // after it still run.
                QVERIFY(!kaydet(g).value("id", "").empty());
            };
            ekle(filtre_kisi_, "Filtre Kadıköy", "77123", "2025-01-10", "gecerli", Json::array());
            // The braces around the id make a JSON list with one element, the form the dosyalar
            // field takes.
            ekle(filtre_firma_, "Filtre Tuzla", "55001", "2025-06-10", "gecerli", {filtre_dosya_});
            ekle(filtre_kisi_, "Filtre Üsküdar", "55002", "2025-09-10", "azledildi", {filtre_dosya_});
        }
        std::string q = yerlestir(sorgu.toUtf8());
        // Only this test's powers: they are the only ones with "Filtre" notaries.
        const Yanit y = c_->iste("GET", "/vekaletnameler?" + q);
        QCOMPARE(y.durum, 200);
        QStringList bulunan;
        for (const Json& v : y.govde["vekaletnameler"])
            if (QString::fromStdString(v.value("noter", "")).startsWith(QStringLiteral("Filtre")))
                bulunan << QString::fromStdString(v["noter"]);
        // Compares order as well as content, since the names were gathered in the order of the
        // answer.
        QCOMPARE(bulunan, beklenen);
    }

    // The fifteenth day falls on a public holiday or a weekend: the calculation moves it to the
    // next working day.
    void istifa_suresi_data()
    {
        QTest::addColumn<QString>("sona_erme");
        QTest::addColumn<QString>("son_gun");
        // 8 April plus 15 days is 23 April, a public holiday, so the last day becomes Friday the
        // 24th. The starting day is not counted.
        QTest::newRow("23 Nisan") << "2026-04-08" << "2026-04-24";
        // 2 January plus 15 days is Saturday the 17th; Sunday is skipped too, which gives Monday
        // the 19th.
        QTest::newRow("cumartesi") << "2026-01-02" << "2026-01-19";
    }
    void istifa_suresi()
    {
        QFETCH(QString, sona_erme);
        QFETCH(QString, son_gun);
        // A case file for each row, numbered after its date, so that sureler() counts the
        // deadlines of this row alone.
        const std::string dosya_id = dosya("2026/" + sona_erme.toStdString(), "Şişli", 2, "Asliye Hukuk");
        // In force first: no deadline.
        Json govde = temel();
        govde["dosyalar"] = {dosya_id};
        const Json ilk = kaydet(govde);
        QVERIFY(!ilk.contains("sure"));
        const std::string yol = "/vekaletnameler/" + ilk["id"].get<std::string>();
        QCOMPARE(sureler(dosya_id).size(), std::size_t(0));

        // A resignation without its day cannot start the period.
        govde["durum"] = "istifa";
        govde["sona_erme_tarihi"] = nullptr;
        Yanit y = c_->iste("PUT", yol, govde);
        QCOMPARE(y.durum, 200);
        QVERIFY(!y.govde.contains("sure"));
        QCOMPARE(sureler(dosya_id).size(), std::size_t(0));

        // The status is already "istifa" from the save before, so the deadline has to start when
        // the day arrives and cannot depend on the status changing in the same save.
        govde["sona_erme_tarihi"] = sona_erme.toStdString();
        y = c_->iste("PUT", yol, govde);
        QCOMPARE(y.durum, 200);
        QVERIFY2(y.govde.contains("sure"), y.ham.c_str());
        const Json sure = y.govde["sure"];
        QCOMPARE(QString::fromStdString(sure["son_gun"]), son_gun);
        QCOMPARE(QString::fromStdString(sure["baslangic_tarihi"]), sona_erme);
        QCOMPARE(sure["miktar"].get<int>(), 15);
        QCOMPARE(QString::fromStdString(sure["birim"]), QStringLiteral("gun"));
        QCOMPARE(QString::fromStdString(sure["dayanak"]), QStringLiteral("AK md. 41"));
        QCOMPARE(QString::fromStdString(sure["durum"]), QStringLiteral("bekliyor"));
        QCOMPARE(sure["dosya_id"].get<std::string>(), dosya_id);
        QVERIFY(QString::fromStdString(sure["baslik"]).contains(QStringLiteral("Ayşe Kaya")));
        QVERIFY(sure["hesap_adimlari"].size() >= 2);   // the moved last day says why
        // The link to the deadline stays inside the server, even in the answer of the save that
        // made it.
        QVERIFY(!y.govde.contains("istifa_sure_id"));

        // The returned deadline must also be in the list under the same id, so it was stored and
        // not merely calculated for the answer.
        const std::vector<Json> bulunan = sureler(dosya_id);
        QCOMPARE(bulunan.size(), std::size_t(1));
        JSON_ESIT(bulunan[0]["id"], sure["id"]);
        QCOMPARE(QString::fromStdString(bulunan[0]["son_gun"]), son_gun);

        // Saving the resignation again, or with another day, makes no second deadline.
        for (const std::string& gun : {sona_erme.toStdString(), std::string("2026-05-04")}) {
            govde["sona_erme_tarihi"] = gun;
            // If this null were taken over, the power would look as if it had no deadline yet, and
            // the next count could be two.
            govde["istifa_sure_id"] = nullptr;   // not the body's to clear
            y = c_->iste("PUT", yol, govde);
            QCOMPARE(y.durum, 200);
            QVERIFY(!y.govde.contains("sure"));
            QCOMPARE(sureler(dosya_id).size(), std::size_t(1));
        }
        QVERIFY(!c_->iste("GET", yol).govde.contains("sure"));
    }

    // A new power saved as a resignation at once, without case files: the deadline has none.
    void istifa_ilk_kayitta()
    {
        Json govde = temel();
        govde["muvekkil_kisi_id"] = deniz_;
        govde["durum"] = "istifa";
        govde["sona_erme_tarihi"] = "2026-04-08";
        const Json kayit = kaydet(govde);
        QVERIFY(kayit.contains("sure"));
        QVERIFY(kayit["sure"]["dosya_id"].is_null());
        QCOMPARE(QString::fromStdString(kayit["sure"]["son_gun"]), QStringLiteral("2026-04-24"));
        // Looked up by id because there is no case file to search by, and the list may also hold
        // deadlines from other tests. A count of one shows that it is there and was not made
        // twice.
        const std::string id = kayit["sure"]["id"];
        int kac = 0;
        const Yanit liste = c_->iste("GET", "/sureler");
        for (const Json& s : liste.govde["sureler"])
            kac += s["id"] == id;
        QCOMPARE(kac, 1);
    }

private:
    // An empty surname makes the record a company and sends soyad as null. The result is the new
    // id, or an empty string if the answer has none.
    std::string kisi(const std::string& ad, const std::string& soyad)
    {
        Json g = {{"tur", soyad.empty() ? "sirket" : "sahis"}, {"ad", ad}, {"soyad", soyad.empty() ? Json(nullptr) : Json(soyad)}};
        return c_->iste("POST", "/kisiler", g).govde.value("id", "");
    }
    // City and branch are fixed, so the expected names in tureyen_adlar() begin with İstanbul
    // after the number. esas is sent as the first-instance number, in a list of one entry.
    std::string dosya(const std::string& esas, const std::string& ilce, int no, const std::string& tur)
    {
        Json g = {{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_ilce", ilce}, {"birim_no", no}, {"birim_turu", tur},
                  {"numaralar", Json::array({{{"makam", "ilk_derece"}, {"esas_no", esas}}})}};
        return c_->iste("POST", "/dosyalar", g).govde.value("id", "");
    }
    // A complete body that the server accepts: in force, not ended, with empty lists. Tests alter
    // a copy, and the first row of denetimler_data() guards its validity. It reads ayse_, so it is
    // of use only after initTestCase().
    Json temel() const
    {
        return {{"muvekkil_kisi_id", ayse_}, {"belge_turu", "vekaletname"}, {"tarih", "2026-01-05"},
                {"noter", "Kadıköy 12. Noterliği"}, {"yevmiye_no", "18342"}, {"durum", "gecerli"},
                {"sona_erme_tarihi", nullptr}, {"dosyalar", Json::array()}, {"ad_gecenler", Json::array()},
                {"sifat", ""}, {"bitis_tarihi", nullptr}, {"ozel_yetkiler", Json::array()}, {"aciklama", ""},
                {"belge_id", nullptr}};
    }
    // Creates with POST. On another status it logs the raw answer and returns an empty object, so
    // a caller reading the id with a default gets an empty string.
    Json kaydet(const Json& govde)
    {
        const Yanit y = c_->iste("POST", "/vekaletnameler", govde);
        if (y.durum != 200)
            qWarning("%s", y.ham.c_str());
        return y.durum == 200 ? y.govde : Json::object();
    }
    // Plain text replacement, used for both JSON bodies and query strings. $DENIZ and $ICRA stand
    // for the records of suzgecler(), not for deniz_ and icra_, and become empty text until that
    // test has made them.
    std::string yerlestir(const QByteArray& metin) const
    {
        QString m = QString::fromUtf8(metin);
        m.replace(QStringLiteral("$YABANCI"), QString::fromStdString(yabanci_kisi_));
        m.replace(QStringLiteral("$KIRA"), QString::fromStdString(kira_));
        m.replace(QStringLiteral("$AYSE"), QString::fromStdString(ayse_));
        m.replace(QStringLiteral("$DENIZ"), QString::fromStdString(filtre_firma_));
        m.replace(QStringLiteral("$ICRA"), QString::fromStdString(filtre_dosya_));
        return m.toStdString();
    }
    // Filters the account's deadlines here, after fetching the list. One whose dosya_id is null or
    // absent does not match, since null is not equal to a string.
    std::vector<Json> sureler(const std::string& dosya_id)
    {
        std::vector<Json> sonuc;
        const Yanit liste = c_->iste("GET", "/sureler");
        for (const Json& s : liste.govde["sureler"])
            if (s.value("dosya_id", Json()) == Json(dosya_id))
                sonuc.push_back(s);
        return sonuc;
    }

    // Declared before the client, so that the client is destroyed first.
    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> c_;
    std::string ayse_, deniz_, tanik_, kira_, icra_, yabanci_kisi_;
    // Filled by the first row of suzgecler(); an empty filtre_kisi_ is the sign that its records
    // are still to be made.
    std::string filtre_kisi_, filtre_firma_, filtre_dosya_;
};

AVELORA_TEST(TstVekaletler)

}  // namespace tst_vekaletler

#include "tst_vekaletler.moc"
