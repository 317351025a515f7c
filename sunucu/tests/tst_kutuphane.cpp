// The decision library over real HTTP: the citation the server builds on every save, the checks
// of a decision, links to case files that survive an edit of the decision, the case file's list,
// a colleague's shared case file, and the search with its matching stretch.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QUrl>

namespace tst_kutuphane {

// Drives one running server with HTTP requests from two lawyers, an owner and a connected
// colleague, and checks the JSON that comes back. The server, both clients and both account ids
// are set up once and shared, so decisions saved by one test are still in the owner's library when
// the next one runs. Tests therefore look up their own records by id, count before and after, or
// search for words and tags of their own. The two _data functions feed the tests named after them
// row by row, and the private helpers create case files and decisions, link them and pick one row
// out of a list.
class TstKutuphane : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the tests, and a failed check here stops them from running.
    // The server must have a port before a client can be built on it, and both accounts must exist
    // before one can invite the other. The connection is made here because the tests that share
    // records rely on it.
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        mes_ = std::make_unique<Istemci>(s_->port());
        a_id_ = hesap_ac(*s_, *a_, "avukat", "sahip@kutuphane.tr", "5101").value("id", "");
        mes_id_ = hesap_ac(*s_, *mes_, "avukat", "meslektas@kutuphane.tr", "5102").value("id", "");
        QVERIFY(!a_id_.empty() && !mes_id_.empty());
        QCOMPARE(a_->iste("POST", "/baglantilar", {{"alici_id", mes_id_}}).durum, 200);
        // The invitation has to be accepted by its recipient, and its id is read from her incoming
        // list, so the list is checked for being empty before gelen[0] is used.
        const Json gelen = mes_->iste("GET", "/baglantilar").govde["gelen"];
        QVERIFY(!gelen.empty());
        QCOMPARE(mes_->iste("POST", "/baglantilar/" + gelen[0]["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum, 200);
    }
    // Stops the server after the last test, without waiting for the test object itself to be
    // destroyed.
    void cleanupTestCase() { s_.reset(); }

    // The citation as the server writes it from court, chamber, numbers and date, and the name
    // it stores when none is given.
    void atif_data()
    {
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QString>("atif");
        QTest::addColumn<QString>("baslik");
        // Each body travels as JSON text in a QString column and is parsed again by the test.
        // Leaving out the last argument means the stored name is expected to equal the citation,
        // so rows pass it only where the two differ.
        auto satir = [](const char* ad, Json govde, const char* atif, const char* baslik = nullptr) {
            QTest::newRow(ad) << QString::fromStdString(govde.dump()) << QString::fromUtf8(atif)
                              << QString::fromUtf8(baslik ? baslik : atif);
        };
        // The date arrives as year-month-day and is written day first: 2022-03-15 becomes
        // "15.03.2022 T.". The null name is replaced by the whole citation.
        satir("hepsi, ad yok",
              {{"mahkeme", "yargitay"}, {"daire", "3. Hukuk Dairesi"}, {"esas_no", "2021/1234"}, {"karar_no", "2022/5678"},
               {"karar_tarihi", "2022-03-15"}, {"baslik", nullptr}},
              "Yargıtay 3. Hukuk Dairesi, 2021/1234 E., 2022/5678 K., 15.03.2022 T.");
        // A given name is stored without the spaces around it and has no effect on the citation.
        satir("kısa ad korunur",
              {{"mahkeme", "yargitay"}, {"daire", "9. Hukuk Dairesi"}, {"esas_no", "2019/4410"},
               {"baslik", "  Fazla mesainin tanıkla ispatı "}},
              "Yargıtay 9. Hukuk Dairesi, 2019/4410 E.", "Fazla mesainin tanıkla ispatı");
        // Three spaces count as no name, so the citation is stored in its place. With no chamber,
        // the comma follows the court directly.
        satir("boşluktan ibaret ad", {{"mahkeme", "yargitay"}, {"esas_no", "2021/1"}, {"baslik", "   "}}, "Yargıtay, 2021/1 E.");
        // A missing part takes its comma with it: without a case number the decision number comes
        // straight after the chamber.
        satir("yalnız karar no ve tarih",
              {{"mahkeme", "danistay"}, {"daire", "10. Daire"}, {"karar_no", "2022/1407"}, {"karar_tarihi", "2022-10-11"}},
              "Danıştay 10. Daire, 2022/1407 K., 11.10.2022 T.");
        satir("Danıştay serbest daire, mahkemeyi anmadan",
              {{"mahkeme", "danistay"}, {"daire", "İdari Dava Daireleri Kurulu"}, {"esas_no", "2020/55"}},
              "Danıştay İdari Dava Daireleri Kurulu, 2020/55 E.");
        // The chamber text already contains the court's name, so the name is not put in front
        // again. The row above has no such mention and does get "Danıştay" as a prefix.
        satir("Danıştay serbest daire, mahkemeyi anarak",
              {{"mahkeme", "danistay"}, {"daire", "Danıştay İDDK"}, {"esas_no", "2020/55"}}, "Danıştay İDDK, 2020/55 E.");
        // The short form "BAM" inside the chamber text is enough to count as naming the court. The
        // next row drops it, and the full "Bölge Adliye Mahkemesi" is written in front.
        satir("BAM dairesi mahkemeyi anıyor",
              {{"mahkeme", "bam"}, {"daire", "İstanbul BAM 15. Hukuk Dairesi"}, {"esas_no", "2023/1789"}, {"karar_no", "2024/955"}},
              "İstanbul BAM 15. Hukuk Dairesi, 2023/1789 E., 2024/955 K.");
        satir("BAM dairesi yalnız",
              {{"mahkeme", "bam"}, {"daire", "15. Hukuk Dairesi"}, {"karar_no", "2024/955"}},
              "Bölge Adliye Mahkemesi 15. Hukuk Dairesi, 2024/955 K.");
        // Here the court is named in full rather than by its short form, and that too must
        // suppress the prefix.
        satir("BİM adı açık yazılmış",
              {{"mahkeme", "bim"}, {"daire", "Ankara Bölge İdare Mahkemesi 2. İdari Dava Dairesi"}, {"esas_no", "2022/7"}},
              "Ankara Bölge İdare Mahkemesi 2. İdari Dava Dairesi, 2022/7 E.");
        satir("Anayasa Mahkemesi", {{"mahkeme", "aym"}, {"daire", "Genel Kurul"}, {"esas_no", "2016/100"}},
              "Anayasa Mahkemesi Genel Kurul, 2016/100 E.");
        // For a first instance court the chamber field holds the court's own name, so the citation
        // starts with it and the general label is left out.
        satir("ilk derece mahkemesi kendisi",
              {{"mahkeme", "ilk_derece"}, {"daire", "Ankara 3. İş Mahkemesi"}, {"esas_no", "2022/10"}, {"karar_tarihi", "2023-01-05"}},
              "Ankara 3. İş Mahkemesi, 2022/10 E., 05.01.2023 T.");
        // With no court name to write, the general label stands in for it, so the citation does
        // not begin with a bare number.
        satir("ilk derece, mahkeme adı yok", {{"mahkeme", "ilk_derece"}, {"esas_no", "2022/10"}}, "İlk derece mahkemesi, 2022/10 E.");
        satir("diğer", {{"mahkeme", "diger"}, {"daire", "Uyuşmazlık Mahkemesi Hukuk Bölümü"}, {"esas_no", "2019/30"}},
              "Uyuşmazlık Mahkemesi Hukuk Bölümü, 2019/30 E.");
        // This kind of court has no label to fall back on, so without a place the citation starts
        // at the number, with no leading comma.
        satir("diğer, yer yok", {{"mahkeme", "diger"}, {"karar_no", "2019/40"}}, "2019/40 K.");
        // Marks typed along with the numbers are taken off before the server adds its own,
        // whatever their case and with or without the dot: "2019/567 k" becomes "2019/567 K.", not
        // "2019/567 k K.".
        satir("numaralar işaretleriyle yazılmış",
              {{"mahkeme", "yargitay"}, {"daire", "4. Hukuk Dairesi"}, {"esas_no", "2018/1234 E."}, {"karar_no", "2019/567 k"}},
              "Yargıtay 4. Hukuk Dairesi, 2018/1234 E., 2019/567 K.");
        // A summary alone is enough content for a decision to be saved. Its citation is then the
        // bare court name, with no trailing comma.
        satir("yalnız özet", {{"mahkeme", "yargitay"}, {"ozet", "İlke kararı."}}, "Yargıtay");
        // The citation belongs to the server: one sent in the body is neither stored nor returned.
        satir("gövdedeki atıf yok sayılır",
              {{"mahkeme", "yargitay"}, {"daire", "Hukuk Genel Kurulu"}, {"esas_no", "2017/900"}, {"atif", "Uydurma"}},
              "Yargıtay Hukuk Genel Kurulu, 2017/900 E.");
    }
    // Compares both the answer to the save and a fresh read of the record, so a citation that was
    // built for the answer but stored differently would fail. A field missing from the answer
    // reads as empty text and fails the comparison too.
    void atif()
    {
        QFETCH(QString, govde);
        QFETCH(QString, atif);
        QFETCH(QString, baslik);
        Yanit y = a_->iste("POST", "/kararlar", Json::parse(govde.toStdString()));
        QCOMPARE(y.durum, 200);
        QCOMPARE(QString::fromStdString(y.govde.value("atif", "")), atif);
        QCOMPARE(QString::fromStdString(y.govde.value("baslik", "")), baslik);
        const Json kayit = a_->iste("GET", "/kararlar/" + y.govde["id"].get<std::string>()).govde;
        QCOMPARE(QString::fromStdString(kayit.value("atif", "")), atif);
        QCOMPARE(QString::fromStdString(kayit.value("baslik", "")), baslik);
    }

    // The citation is rebuilt on every save: a name that was the citation follows it, a name
    // of the user's own stays.
    void atif_her_kayitta()
    {
        // The same body is changed and sent again at each step, so each save differs from the last
        // only in the fields set just before it.
        Json g = {{"mahkeme", "yargitay"}, {"daire", "3. Hukuk Dairesi"}, {"esas_no", "2021/1"}, {"baslik", nullptr}};
        Yanit y = a_->iste("POST", "/kararlar", g);
        QCOMPARE(y.durum, 200);
        const std::string id = y.govde["id"];
        g["esas_no"] = "2021/2";
        // The name now holds the old citation, ending in "2021/1 E.", while the case number is
        // already 2021/2. The server has to recognise it as the former citation and replace it;
        // taken for the user's own name, it would stay at the old number.
        g["baslik"] = y.govde["baslik"];   // sent back unchanged by another client
        y = a_->iste("PUT", "/kararlar/" + id, g);
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["atif"], Json("Yargıtay 3. Hukuk Dairesi, 2021/2 E."));
        JSON_ESIT(y.govde["baslik"], Json("Yargıtay 3. Hukuk Dairesi, 2021/2 E."));
        // From here the name differs from the citation, so adding the decision number extends the
        // citation with "2022/9 K." and must leave the name alone.
        g["baslik"] = "Kendi adım";
        g["karar_no"] = "2022/9";
        y = a_->iste("PUT", "/kararlar/" + id, g);
        JSON_ESIT(y.govde["atif"], Json("Yargıtay 3. Hukuk Dairesi, 2021/2 E., 2022/9 K."));
        JSON_ESIT(y.govde["baslik"], Json("Kendi adım"));
    }

    void hatalar_data()
    {
        QTest::addColumn<QString>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");
        // An empty code stands for a row that is accepted, and an empty field name means the test
        // does not look at which field was blamed.
        auto satir = [](const char* ad, Json govde, int durum, const char* kod, const char* alan = "") {
            QTest::newRow(ad) << QString::fromStdString(govde.dump()) << durum << kod << alan;
        };
        // Carries a valid court and every other field empty, which shows that a court alone does
        // not make a decision.
        const Json bos = {{"mahkeme", "yargitay"}, {"daire", nullptr}, {"esas_no", nullptr}, {"karar_no", nullptr},
                          {"karar_tarihi", nullptr}, {"baslik", nullptr}, {"ozet", nullptr}, {"metin", nullptr},
                          {"etiketler", Json::array()}, {"belge_id", nullptr}};
        satir("her alan boş", bos, 400, "karar_bilgisi_zorunlu");
        // Spaces, tabs and line breaks count as empty, and a tag is not content either, so this
        // body is refused just like the one above.
        Json bosluk = bos;
        bosluk["esas_no"] = "  ";
        bosluk["ozet"] = "\n\t ";
        bosluk["etiketler"] = {"Emsal"};
        satir("yalnız boşluk ve etiket", bosluk, 400, "karar_bilgisi_zorunlu");
        satir("mahkeme yok", {{"esas_no", "2021/1"}}, 400, "mahkeme_gecersiz");
        // The court is matched against fixed codes; the Constitutional Court is "aym", as in the
        // citation rows, so a plausible word like "anayasa" is refused.
        satir("listede olmayan mahkeme", {{"mahkeme", "anayasa"}, {"esas_no", "2021/1"}}, 400, "mahkeme_gecersiz");
        satir("mahkeme metin değil", {{"mahkeme", 3}, {"esas_no", "2021/1"}}, 400, "mahkeme_gecersiz");
        // For this court the chamber must be one the server knows. The last row sends an equally
        // unlikely chamber for another court and expects it to be saved.
        satir("Yargıtay'da olmayan daire", {{"mahkeme", "yargitay"}, {"daire", "99. Hukuk Dairesi"}, {"esas_no", "2021/1"}}, 400,
              "daire_gecersiz");
        satir("Yargıtay dairesi sayı", {{"mahkeme", "yargitay"}, {"daire", 3}, {"esas_no", "2021/1"}}, 400, "daire_gecersiz");
        // The day-first form that the citation prints is not accepted as input.
        satir("tarih gün.ay.yıl", {{"mahkeme", "danistay"}, {"esas_no", "2021/1"}, {"karar_tarihi", "15.03.2022"}}, 400,
              "gecersiz_bilgi", "karar_tarihi");
        // The date has the right shape but names a day that does not exist, so checking the
        // pattern alone would let it through.
        satir("olmayan gün", {{"mahkeme", "danistay"}, {"esas_no", "2021/1"}, {"karar_tarihi", "2022-02-30"}}, 400,
              "gecersiz_bilgi", "karar_tarihi");
        satir("etiketler metin", {{"mahkeme", "bam"}, {"esas_no", "2021/1"}, {"etiketler", "Kira"}}, 400, "gecersiz_bilgi",
              "etiketler");
        satir("etiket sayı", {{"mahkeme", "bam"}, {"esas_no", "2021/1"}, {"etiketler", {1}}}, 400, "gecersiz_bilgi", "etiketler");
        satir("esas no sayı", {{"mahkeme", "bam"}, {"esas_no", 2021}}, 400, "gecersiz_bilgi", "esas_no");
        // The body itself is well formed here; what fails is the lookup of the document, hence 404
        // instead of 400.
        satir("bilinmeyen belge", {{"mahkeme", "bam"}, {"esas_no", "2021/1"}, {"belge_id", "999999"}}, 404, "belge_bulunamadi");
        satir("başka mahkemenin dairesi serbest", {{"mahkeme", "danistay"}, {"daire", "99. Daire"}, {"esas_no", "2021/1"}}, 200, "");
    }
    void hatalar()
    {
        QFETCH(QString, govde);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        // Counted afresh for each row, since earlier tests and any accepted row leave decisions in
        // the library. A refused row must leave this number unchanged, and an accepted one must
        // raise it by exactly one.
        const std::size_t once = a_->iste("GET", "/kararlar?ara=").govde["kararlar"].size();
        Yanit y = a_->iste("POST", "/kararlar", Json::parse(govde.toStdString()));
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        if (!alan.isEmpty())
            JSON_ESIT(y.govde["detail"]["alan"], Json(alan.toStdString()));
        // A refused decision left nothing behind.
        QCOMPARE(a_->iste("GET", "/kararlar?ara=").govde["kararlar"].size(), once + (durum == 200 ? 1 : 0));
    }

    // Links live apart from the decision: an edit through the form, which sends no links (or an
    // old copy of them), keeps them as they are.
    void baglar_duzenlemede_kalir()
    {
        const std::string dosya = yeni_dosya(*a_);
        const std::string karar = yeni_karar(*a_, {{"mahkeme", "yargitay"}, {"daire", "4. Hukuk Dairesi"}, {"esas_no", "2018/77"}});
        QCOMPARE(bagla(*a_, karar, dosya, "lehe", true).durum, 200);
        Json form = a_->iste("GET", "/kararlar/" + karar).govde;
        QCOMPARE(form["dosyalar"].size(), std::size_t(1));
        // The record as read is sent back as an edit form would send it. It is first sent without
        // the links key and then, below, with an empty list; neither may remove the link.
        form.erase("dosyalar");
        form["ozet"] = "Düzenlendi.";
        QCOMPARE(a_->iste("PUT", "/kararlar/" + karar, form).durum, 200);
        form["dosyalar"] = Json::array();   // a body's links are not the server's
        QCOMPARE(a_->iste("PUT", "/kararlar/" + karar, form).durum, 200);
        const Json kayit = a_->iste("GET", "/kararlar/" + karar).govde;
        JSON_ESIT(kayit["ozet"], Json("Düzenlendi."));
        QCOMPARE(kayit["dosyalar"].size(), std::size_t(1));
        JSON_ESIT(kayit["dosyalar"][0]["dosya_id"], Json(dosya));
        JSON_ESIT(kayit["dosyalar"][0]["iliski"], Json("lehe"));
        JSON_ESIT(kayit["dosyalar"][0]["dilekcede_kullanildi"], Json(true));
        // The link also carries a readable label of the case file, which includes the city that
        // yeni_dosya gives it.
        QVERIFY(kayit["dosyalar"][0]["dosya"].get<std::string>().find(" · Ankara") != std::string::npos);
        JSON_ESIT(listede(*a_, "/kararlar?ara=", karar)["dosya_sayisi"], Json(1));
    }

    // A link is made once per case file and changed in place; removing it, or deleting the case
    // file, takes it out of both lists; restoring the case file brings it back.
    void bag_degisir_ve_kalkar()
    {
        const std::string dosya = yeni_dosya(*a_);
        const std::string karar = yeni_karar(*a_, {{"mahkeme", "danistay"}, {"daire", "10. Daire"}, {"esas_no", "2020/5"}});
        // Only the case file is named, so the two checks after it show the defaults: relation
        // "bilgi" and not used in a petition.
        QCOMPARE(a_->iste("PUT", "/kararlar/" + karar + "/dosyalar", {{"dosya_id", dosya}}).durum, 200);
        Json satir = listede(*a_, "/dosyalar/" + dosya + "/kararlar", karar);
        JSON_ESIT(satir["iliski"], Json("bilgi"));
        JSON_ESIT(satir["dilekcede_kullanildi"], Json(false));
        // Linking the same pair again overwrites the relation and the flag; a second link would
        // make the list two rows long and raise dosya_sayisi to 2.
        QCOMPARE(bagla(*a_, karar, dosya, "aleyhe", true).durum, 200);
        const Json liste = a_->iste("GET", "/dosyalar/" + dosya + "/kararlar").govde["kararlar"];
        QCOMPARE(liste.size(), std::size_t(1));
        JSON_ESIT(liste[0]["iliski"], Json("aleyhe"));
        JSON_ESIT(liste[0]["dilekcede_kullanildi"], Json(true));
        JSON_ESIT(liste[0]["atif"], Json("Danıştay 10. Daire, 2020/5 E."));
        JSON_ESIT(liste[0]["dosya_sayisi"], Json(1));

        // An unknown relation is refused, and the existing link must keep its earlier value
        // instead of being cleared or half changed.
        Yanit y = bagla(*a_, karar, dosya, "karsi", false);
        QCOMPARE(y.durum, 400);
        QCOMPARE(y.kod(), std::string("iliski_gecersiz"));
        JSON_ESIT(listede(*a_, "/dosyalar/" + dosya + "/kararlar", karar)["iliski"], Json("aleyhe"));

        // Deleting the case file hides the link without losing it: the count falls to 0, and after
        // the restore the relation is still "aleyhe", though nobody linked the two again.
        QCOMPARE(a_->iste("DELETE", "/dosyalar/" + dosya).durum, 200);
        JSON_ESIT(listede(*a_, "/kararlar?ara=", karar)["dosya_sayisi"], Json(0));
        QVERIFY(a_->iste("GET", "/kararlar/" + karar).govde["dosyalar"].empty());
        QCOMPARE(a_->iste("POST", "/silinenler/dosyalar/" + dosya + "/geri-al").durum, 200);
        JSON_ESIT(listede(*a_, "/kararlar?ara=", karar)["dosya_sayisi"], Json(1));
        JSON_ESIT(listede(*a_, "/dosyalar/" + dosya + "/kararlar", karar)["iliski"], Json("aleyhe"));

        // A deleted decision leaves the case file's list until it is restored.
        QCOMPARE(a_->iste("DELETE", "/kararlar/" + karar).durum, 200);
        QVERIFY(a_->iste("GET", "/dosyalar/" + dosya + "/kararlar").govde["kararlar"].empty());
        QCOMPARE(a_->iste("POST", "/silinenler/kararlar/" + karar + "/geri-al").durum, 200);
        QCOMPARE(a_->iste("GET", "/dosyalar/" + dosya + "/kararlar").govde["kararlar"].size(), std::size_t(1));

        QCOMPARE(a_->iste("DELETE", "/kararlar/" + karar + "/dosyalar/" + dosya).durum, 200);
        QVERIFY(a_->iste("GET", "/dosyalar/" + dosya + "/kararlar").govde["kararlar"].empty());
        QVERIFY(a_->iste("GET", "/kararlar/" + karar).govde["dosyalar"].empty());
        JSON_ESIT(listede(*a_, "/kararlar?ara=", karar)["dosya_sayisi"], Json(0));
        // Both the decision and the case file still exist at this point, so the 404 is about the
        // link, which the first removal took away.
        QCOMPARE(a_->iste("DELETE", "/kararlar/" + karar + "/dosyalar/" + dosya).durum, 404);
    }

    // The case file's list: favourable, unfavourable, for information; those used in a petition
    // first within each.
    void dosyanin_karar_sirasi()
    {
        const std::string dosya = yeni_dosya(*a_);
        std::vector<std::string> k;
        // Each decision is dated 1 June of the year in its case number, so "2010/1" gives
        // 2010-06-01, and a later index means a later date.
        for (const char* esas : {"2010/1", "2011/1", "2012/1", "2013/1"})
            k.push_back(yeni_karar(*a_, {{"mahkeme", "yargitay"}, {"esas_no", esas}, {"karar_tarihi", std::string(esas).substr(0, 4) + "-06-01"}}));
        QCOMPARE(bagla(*a_, k[0], dosya, "bilgi", false).durum, 200);
        QCOMPARE(bagla(*a_, k[1], dosya, "lehe", false).durum, 200);
        QCOMPARE(bagla(*a_, k[2], dosya, "aleyhe", false).durum, 200);
        QCOMPARE(bagla(*a_, k[3], dosya, "lehe", false).durum, 200);
        // Links k[1] again, this time as used in a petition. It is older than k[3], so an order by
        // newest date alone would put k[3] first.
        QCOMPARE(bagla(*a_, k[1], dosya, "lehe", true).durum, 200);
        std::vector<std::string> sira;
        // The list is copied into a variable before the loop. Looping directly over a field of the
        // temporary answer could leave the loop with a reference to something already destroyed, a
        // rule the other loops here follow as well.
        const Json dosya_listesi = a_->iste("GET", "/dosyalar/" + dosya + "/kararlar").govde["kararlar"];
        for (const Json& j : dosya_listesi)
            sira.push_back(j["id"]);
        // The two favourable ones come first, k[1] ahead of k[3] because it was used, then the
        // unfavourable k[2], then k[0], which was linked for information.
        QVERIFY(sira == (std::vector<std::string>{k[1], k[3], k[2], k[0]}));
    }

    // A colleague's shared case file: she reads the owner's decisions linked to it, read-only,
    // and links none to it, neither hers nor the owner's.
    void baska_hesapta()
    {
        const std::string dosya = yeni_dosya(*a_);
        const std::string pdf = metin_pdf({QStringLiteral("Emsal karar")}).toStdString();
        const std::string belge = a_->cok_parcali("POST", "/belgeler", {{"dosya", pdf, "emsal.pdf", "application/pdf"}})
                                      .govde.value("id", "");
        QVERIFY(!belge.empty());
        const std::string sahibin = yeni_karar(*a_, {{"mahkeme", "yargitay"}, {"esas_no", "2015/11"}, {"ozet", "Paylaşılan emsal"},
                                                     {"belge_id", belge}});
        // Taken before the case file is shared, this 404 shows that the connection between the
        // accounts does not open the document by itself.
        QCOMPARE(mes_->iste("GET", "/belgeler/" + belge).durum, 404);
        QCOMPARE(bagla(*a_, sahibin, dosya, "lehe", false).durum, 200);
        Yanit p = a_->iste("POST", "/paylasimlar", {{"alici_id", mes_id_}, {"dosya_id", dosya}, {"kategori", nullptr}, {"finans", false}});
        QCOMPARE(p.durum, 200);
        const std::string kendi = yeni_karar(*mes_, {{"mahkeme", "danistay"}, {"esas_no", "2016/22"}});

        // The colleague can read the case file by now, yet adding her own decision, relinking the
        // owner's and removing the owner's link are each refused with the same code.
        Yanit y = bagla(*mes_, kendi, dosya, "lehe", false);
        QCOMPARE(y.durum, 403);
        QCOMPARE(y.kod(), std::string("kararlar_baska_hesapta"));
        y = bagla(*mes_, sahibin, dosya, "aleyhe", false);
        QCOMPARE(y.durum, 403);
        QCOMPARE(y.kod(), std::string("kararlar_baska_hesapta"));
        y = mes_->iste("DELETE", "/kararlar/" + sahibin + "/dosyalar/" + dosya);
        QCOMPARE(y.kod(), std::string("kararlar_baska_hesapta"));

        const Json liste = mes_->iste("GET", "/dosyalar/" + dosya + "/kararlar").govde["kararlar"];
        QCOMPARE(liste.size(), std::size_t(1));
        JSON_ESIT(liste[0]["id"], Json(sahibin));
        JSON_ESIT(liste[0]["iliski"], Json("lehe"));
        Yanit oku = mes_->iste("GET", "/kararlar/" + sahibin);
        QCOMPARE(oku.durum, 200);
        QCOMPARE(oku.govde["dosyalar"].size(), std::size_t(1));
        QCOMPARE(mes_->iste("GET", "/belgeler/" + belge).durum, 200);   // the decision's PDF opens with it
        // Reading this decision has just succeeded for her, but changing or deleting it answers as
        // if it did not exist.
        QCOMPARE(mes_->iste("PUT", "/kararlar/" + sahibin, {{"mahkeme", "yargitay"}, {"esas_no", "2015/12"}}).durum, 404);
        QCOMPARE(mes_->iste("DELETE", "/kararlar/" + sahibin).durum, 404);
        // Her own library holds her decisions only.
        const Json kendi_listesi = mes_->iste("GET", "/kararlar?ara=").govde["kararlar"];
        for (const Json& j : kendi_listesi)
            QVERIFY(j["id"] != sahibin);
        // The refused edit tried to set 2015/12, so the old number in the owner's citation shows
        // that nothing was written.
        JSON_ESIT(a_->iste("GET", "/kararlar/" + sahibin).govde["atif"], Json("Yargıtay, 2015/11 E."));

        // Her access came through the share, so withdrawing it closes the decision, the case
        // file's list and the document together.
        QCOMPARE(a_->iste("DELETE", "/paylasimlar/" + p.govde["id"].get<std::string>()).durum, 200);
        QCOMPARE(mes_->iste("GET", "/kararlar/" + sahibin).durum, 404);
        QCOMPARE(mes_->iste("GET", "/dosyalar/" + dosya + "/kararlar").durum, 404);
        QCOMPARE(mes_->iste("GET", "/belgeler/" + belge).durum, 404);
    }

    // An office employee works in the owner's library with its section, and links its decisions
    // to the owner's case files she reads.
    void calisan_sahibin_kutuphanesinde()
    {
        Istemci cal(s_->port());
        const std::string cal_id = hesap_ac(*s_, cal, "calisan", "calisan@kutuphane.tr").value("id", "");
        QVERIFY(!cal_id.empty());
        QCOMPARE(a_->iste("POST", "/baglantilar", {{"alici_id", cal_id}}).durum, 200);
        const Json gelen = cal.iste("GET", "/baglantilar").govde["gelen"];
        QVERIFY(!gelen.empty());
        QCOMPARE(cal.iste("POST", "/baglantilar/" + gelen[0]["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum, 200);
        const std::string dosya = yeni_dosya(*a_);
        Yanit dosya_payi = a_->iste("POST", "/paylasimlar", {{"alici_id", cal_id}, {"dosya_id", dosya}, {"kategori", nullptr}, {"finans", false}});
        QCOMPARE(dosya_payi.durum, 200);
        // Set only after the employee has accepted the invitation for their own account. From here
        // on the client works in the owner's account, which is why the decision saved below turns
        // up in the owner's list.
        cal.alan = a_id_;
        const Json govde = {{"mahkeme", "bim"}, {"daire", "İzmir BİM 3. İdari Dava Dairesi"}, {"esas_no", "2020/3"}};
        // One shared case file does not give the right to add decisions; the same body is accepted
        // once the library section is shared.
        QCOMPARE(cal.iste("POST", "/kararlar", govde).durum, 403);

        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", cal_id}, {"dosya_id", nullptr}, {"kategori", "kutuphane"}, {"finans", false}}).durum,
                 200);
        const std::string karar = yeni_karar(cal, govde);
        QVERIFY(!karar.empty());
        JSON_ESIT(listede(*a_, "/kararlar?ara=", karar)["atif"], Json("İzmir BİM 3. İdari Dava Dairesi, 2020/3 E."));
        QCOMPARE(bagla(cal, karar, dosya, "lehe", false).durum, 200);
        JSON_ESIT(listede(*a_, "/dosyalar/" + dosya + "/kararlar", karar)["iliski"], Json("lehe"));
        // This case file belongs to the same owner but was not shared, so the link fails with 404
        // as for an unknown record, even though the employee may write in the library.
        const std::string okunmayan = yeni_dosya(*a_);
        Yanit y = bagla(cal, karar, okunmayan, "lehe", false);
        QCOMPARE(y.durum, 404);
        QCOMPARE(y.kod(), std::string("kayit_bulunamadi"));
    }

    // A word found only in the full text or in the PDF's text brings the matching stretch; one
    // found in the short fields does not. Turkish capitals fold as everywhere else.
    void arama()
    {
        const std::string baslikta = yeni_karar(*a_, {{"mahkeme", "yargitay"}, {"esas_no", "2014/3"},
                                                      {"baslik", "Müruruzaman def'i ve ıslah"}});
        const std::string metinde = yeni_karar(
            *a_, {{"mahkeme", "yargitay"}, {"esas_no", "2014/4"},
                  {"metin", "Davalı vekili cevap dilekçesinde süresinde müruruzaman def'inde bulunmuş, mahkemece bu def'i "
                            "incelenmeden hüküm kurulmuştur."}});
        // The query is in capitals while both records are in lower case, so a match needs Turkish
        // folding, where "İ" pairs with "i". Exactly two hits are expected, so no other decision
        // of this account may contain these words.
        const Json liste = a_->iste("GET", "/kararlar?ara=" + kodla("MÜRURUZAMAN DEF'İ")).govde["kararlar"];
        QCOMPARE(liste.size(), std::size_t(2));
        for (const Json& j : liste) {
            QVERIFY(!j.contains("metin"));
            if (j["id"] == baslikta)
                QVERIFY(!j.contains("eslesen"));
            else
                QVERIFY2(j.value("eslesen", "").find("müruruzaman def'inde") != std::string::npos, j.dump().c_str());
        }
        // Makes sure the second hit is the record with the full text; the loop alone treats any id
        // other than the first as that record.
        QVERIFY(liste[0]["id"] == metinde || liste[1]["id"] == metinde);
        // All words of a query must match: the first is in two decisions, the second in none, so
        // the result is empty.
        QVERIFY(a_->iste("GET", "/kararlar?ara=" + kodla("müruruzaman zamanaşımı")).govde["kararlar"].empty());

        // The word "bildirimi" occurs only in the PDF, since the decision's summary says just
        // "Temlik". The stretch that comes back must therefore be cut from the document's text.
        const std::string pdf = metin_pdf({QStringLiteral("Alacagin temlikinde borclunun bildirimi aranir.")}).toStdString();
        Yanit belge = a_->cok_parcali("POST", "/belgeler", {{"dosya", pdf, "karar.pdf", "application/pdf"}});
        QCOMPARE(belge.durum, 200);
        const std::string pdfli = yeni_karar(*a_, {{"mahkeme", "bam"}, {"daire", "Ankara BAM 23. Hukuk Dairesi"},
                                                   {"ozet", "Temlik"}, {"belge_id", belge.govde["id"]}});
        const Json bulunan = listede(*a_, "/kararlar?ara=" + kodla("temlik bildirimi"), pdfli);
        QVERIFY2(bulunan.value("eslesen", "").find("bildirimi") != std::string::npos, bulunan.dump().c_str());
        JSON_ESIT(bulunan["belge_id"], belge.govde["id"]);
    }

    // Filters by court and tag; the newest decision first, undated ones last.
    void suzgecler_ve_sira()
    {
        // This tag is used by no other test, which lets the exact order be checked in a library
        // that already holds other decisions.
        const std::string etiket = "Süzgeç deneme";
        const std::string eski = yeni_karar(*a_, {{"mahkeme", "danistay"}, {"esas_no", "2001/1"}, {"karar_tarihi", "2001-01-01"},
                                                  {"etiketler", {etiket}}});
        const std::string tarihsiz = yeni_karar(*a_, {{"mahkeme", "danistay"}, {"esas_no", "2002/1"}, {"etiketler", {etiket}}});
        const std::string yeni = yeni_karar(*a_, {{"mahkeme", "danistay"}, {"esas_no", "2003/1"}, {"karar_tarihi", "2003-01-01"},
                                                  {"etiketler", {etiket, "Başka"}}});
        const std::string yargitay = yeni_karar(*a_, {{"mahkeme", "yargitay"}, {"esas_no", "2004/1"}, {"etiketler", {etiket}}});
        std::vector<std::string> sira;
        const Json suzulen = a_->iste("GET", "/kararlar?ara=&mahkeme=danistay&etiket=" + kodla(etiket)).govde["kararlar"];
        for (const Json& j : suzulen)
            sira.push_back(j["id"]);
        // By date this is 2003, then 2001, then the undated one, although its case number is from
        // 2002. The decision of the other court has the same tag and must be missing.
        QVERIFY(sira == (std::vector<std::string>{yeni, eski, tarihsiz}));
        const Json danistaylar = a_->iste("GET", "/kararlar?ara=&mahkeme=danistay").govde["kararlar"];
        for (const Json& j : danistaylar)
            JSON_ESIT(j["mahkeme"], Json("danistay"));
        const Json yargitaylar = a_->iste("GET", "/kararlar?ara=&mahkeme=yargitay&etiket=" + kodla(etiket)).govde["kararlar"];
        QCOMPARE(yargitaylar.size(), std::size_t(1));
        JSON_ESIT(yargitaylar[0]["id"], Json(yargitay));
    }

    // Writes of links are in the activity log, with the decision and its case file.
    void gecmiste()
    {
        const std::string dosya = yeni_dosya(*a_);
        const std::string karar = yeni_karar(*a_, {{"mahkeme", "aym"}, {"esas_no", "2016/100"}});
        QCOMPARE(bagla(*a_, karar, dosya, "bilgi", false).durum, 200);
        // Asks for a single entry, the newest, so the link must be the account's last write;
        // another write placed in between would be returned instead.
        const Json son = a_->iste("GET", "/islem-gecmisi?sinir=1").govde["islemler"][0];
        // The log keeps the route's pattern and not the address that was called. The decision's id
        // comes from the address and the case file's from the body, and each has its own field.
        JSON_ESIT(son["yol"], Json("/kararlar/{kayit_id}/dosyalar"));
        JSON_ESIT(son["yontem"], Json("PUT"));
        JSON_ESIT(son["kayit_id"], Json(karar));
        JSON_ESIT(son["dosya_id"], Json(dosya));
    }

private:
    // Search words go into the address, where spaces and Turkish letters must be escaped as UTF-8
    // bytes: "Süzgeç deneme" becomes "S%C3%BCzge%C3%A7%20deneme".
    static std::string kodla(const std::string& m)
    {
        return QUrl::toPercentEncoding(QString::fromStdString(m)).toStdString();
    }
    // Returns an empty id when the answer carries none, so a failure here shows up in the caller's
    // next check. The city is relied on by the test that reads the case file's label.
    std::string yeni_dosya(Istemci& c)
    {
        Yanit y = c.iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_no", 4},
                                               {"birim_turu", "Asliye Hukuk"}, {"konu", "Alacak"}});
        return y.govde.value("id", "");
    }
    std::string yeni_karar(Istemci& c, const Json& govde)
    {
        Yanit y = c.iste("POST", "/kararlar", govde);
        // The Qt check macros leave the function with a bare return, which a function returning a
        // value cannot use. The raw answer is logged instead, so that a later failure on the empty
        // id can be explained.
        if (y.durum != 200)
            qWarning("%s", y.ham.c_str());
        return y.govde.value("id", "");
    }
    // Creates the link or changes an existing one, as the server uses one request for both. The
    // whole answer is returned unchecked because several callers expect a refusal and look at its
    // code.
    Yanit bagla(Istemci& c, const std::string& karar, const std::string& dosya, const char* iliski, bool dilekcede)
    {
        return c.iste("PUT", "/kararlar/" + karar + "/dosyalar",
                      {{"dosya_id", dosya}, {"iliski", iliski}, {"dilekcede_kullanildi", dilekcede}});
    }
    // The row of one decision in a list answer; null when it is not there.
    Json listede(Istemci& c, const std::string& yol, const std::string& id)
    {
        const Json kararlar = c.iste("GET", yol).govde["kararlar"];
        for (const Json& j : kararlar)
            if (j["id"] == id)
                return j;
        // Reading a field of this null gives null again, so a check such as listede(...)["iliski"]
        // fails on a missing row with a plain mismatch.
        return nullptr;
    }

    // Members are destroyed in reverse order, so if the server is still running when the object
    // goes, the clients are gone before it.
    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> a_, mes_;
    std::string a_id_, mes_id_;
};

AVELORA_TEST(TstKutuphane)
}  // namespace tst_kutuphane
#include "tst_kutuphane.moc"
