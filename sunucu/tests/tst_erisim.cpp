// Access between accounts, kept deletions and history, reference data order and documents,
// over real HTTP against the development server.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

namespace tst_erisim {

namespace {

// A one-page PDF with real text, so the search has something to read.
std::string kucuk_pdf(const std::string& metin)
{
    // The position in this list is the object number: entry i is written as object i + 1, and the
    // "2 0 R" style references inside the strings rely on that. Reordering or inserting an entry
    // breaks them. The fourth entry stays empty here because its length depends on the text.
    std::vector<std::string> nesneler = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    // The text goes between the parentheses of a PDF string as it is, without escaping. A
    // backslash or an unbalanced parenthesis in it would change the string, so pass plain ASCII
    // words.
    const std::string akis = "BT /F1 12 Tf 20 100 Td (" + metin + ") Tj ET";
    // /Length counts the bytes of the drawing commands alone, without the line breaks around them,
    // so it is taken from akis.size() and not from the finished object.
    nesneler[3] = "<< /Length " + std::to_string(akis.size()) + " >>\nstream\n" + akis + "\nendstream";
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> yerler;
    // Each offset is noted before its object is appended, so it points at the first digit of "1 0
    // obj". The header "%PDF-1.4" with its line break is 9 bytes, which makes the first offset 9.
    for (std::size_t i = 0; i < nesneler.size(); ++i) {
        yerler.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + nesneler[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, because number 0 is the fixed free
    // entry: five objects give "0 6". The /Size in the trailer is the same figure.
    pdf += "xref\n0 " + std::to_string(nesneler.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t y : yerler) {
        char satir[32];
        // A cross-reference entry has to be exactly 20 bytes: ten digits, a space, five digits, a
        // space, the letter, a space and the line break. The first object at offset 9 becomes
        // "0000000009 00000 n ". The buffer of 32 holds that with its closing zero byte.
        std::snprintf(satir, sizeof satir, "%010zu 00000 n \n", y);
        pdf += satir;
    }
    pdf += "trailer\n<< /Size " + std::to_string(nesneler.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and these tests lean on it. They share
// one server and three accounts: calisan_alani leaves A and B connected, avukata_dosya_paylasimi
// shares a case file over that connection, and dis_hizmetler_durustce_kapali expects no release
// yet, which surum_klasoru then publishes. Check such ties before moving a test.
class TstErisim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests and builds what they share: A and B as lawyers, E as an employee,
    // and one person, one case file and one hearing owned by A. If a check fails here, Qt Test
    // skips the test functions, so they can use the ids without testing them again.
    void initTestCase()
    {
        // The document quota is set to 20000 bytes so that belgeler can fill an account with a
        // small upload.
        s_ = std::make_unique<TestSunucusu>(QStringList{"--belge-kotasi", "20000"});
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        b_ = std::make_unique<Istemci>(s_->port());
        e_ = std::make_unique<Istemci>(s_->port());
        // value() gives an empty string when the answer has no id, so a failed registration shows
        // up in the common check below.
        a_id_ = hesap_ac(*s_, *a_, "avukat", "a@erisim.tr", "2001").value("id", "");
        b_id_ = hesap_ac(*s_, *b_, "avukat", "b@erisim.tr", "2002").value("id", "");
        Json e = hesap_ac(*s_, *e_, "calisan", "e@erisim.tr");
        e_id_ = e.value("id", "");
        e_kodu_ = e.value("calisan_id", "");
        QVERIFY(!a_id_.empty() && !b_id_.empty() && !e_id_.empty());

        Yanit kisi = a_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Zeynep"}, {"soyad", "Çelik"}, {"id", "999"}});
        QCOMPARE(kisi.durum, 200);
        kisi_ = kisi.govde["id"];
        QVERIFY(kisi_ != "999");   // ids are the server's
        // In the lists the extra pair of braces matters: it makes an array holding one object.
        // With one level less, numaralar and taraflar would be sent as plain objects.
        Yanit dosya = a_->iste("POST", "/dosyalar",
                               {{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_ilce", "Çankaya"}, {"birim_no", 4},
                                {"birim_turu", "Asliye Hukuk"}, {"konu", "Alacak"},
                                {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", "2025/55"}}}},
                                {"taraflar", {{{"kisi_id", kisi_}, {"rol", "davaci"}, {"muvekkil_mi", true}}}}});
        QCOMPARE(dosya.durum, 200);
        dosya_ = dosya.govde["id"];
        // The server composes this label from the four birim_ fields: province, district, number
        // with a full stop, and kind of court. In the same way esas_no is lifted out of numaralar,
        // and muvekkiller lists the full name of the party marked muvekkil_mi.
        QCOMPARE(dosya.govde["birim"].get<std::string>(), std::string("Ankara Çankaya 4. Asliye Hukuk"));
        QCOMPARE(dosya.govde["esas_no"].get<std::string>(), std::string("2025/55"));
        JSON_ESIT(dosya.govde["muvekkiller"], Json::parse(R"(["Zeynep Çelik"])"));
        Yanit takvim = a_->iste("POST", "/takvim", {{"tur", "Duruşma"}, {"dosya_id", dosya_}, {"baslangic", "2030-05-02T10:00:00+03:00"}});
        QCOMPARE(takvim.durum, 200);
        takvim_ = takvim.govde["id"];
        // Records tied to a case file carry a ready label made of the case number, a middle dot
        // and the court.
        QCOMPARE(takvim.govde["dosya"].get<std::string>(), std::string("2025/55 · Ankara Çankaya 4. Asliye Hukuk"));
    }
    void cleanupTestCase() { s_.reset(); }

    // Another lawyer reaches none of the records by id, whatever the operation.
    void baska_avukat_erisemez_data()
    {
        // The paths hold placeholders such as {kisi}, which the test replaces with the ids made in
        // initTestCase. The rows share one expected answer, so a new operation on A's records
        // needs just a new row.
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::newRow("kişi oku") << "GET" << "/kisiler/{kisi}";
        QTest::newRow("kişi değiştir") << "PUT" << "/kisiler/{kisi}";
        QTest::newRow("kişi sil") << "DELETE" << "/kisiler/{kisi}";
        QTest::newRow("dosya oku") << "GET" << "/dosyalar/{dosya}";
        QTest::newRow("dosya süreç") << "PATCH" << "/dosyalar/{dosya}/surec";
        QTest::newRow("takvim tamamla") << "POST" << "/takvim/{takvim}/tamamla";
        QTest::newRow("takvim sil") << "DELETE" << "/takvim/{takvim}";
    }
    void baska_avukat_erisemez()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, yol);
        // QString::replace changes the string in place and returns it, so the chained calls work
        // on yol itself. A placeholder that is not in the path is simply left out.
        yol.replace("{kisi}", QString::fromStdString(kisi_)).replace("{dosya}", QString::fromStdString(dosya_))
            .replace("{takvim}", QString::fromStdString(takvim_));
        // One body serves all rows. It carries fields that would leave a trace if a change got
        // through: a successful PUT on the person would alter ad, which is read back as the owner
        // below.
        Yanit y = b_->iste(yontem.toStdString(), yol.toStdString(), Json{{"ad", "Ele geçirildi"}, {"tamamlandi", true}});
        // The answer is "not found" rather than "forbidden", so it does not tell B that the id
        // exists.
        QCOMPARE(y.durum, 404);
        QCOMPARE(y.kod(), std::string("kayit_bulunamadi"));
        QVERIFY(b_->iste("GET", "/kisiler?ara=").govde["kisiler"].empty());
        // Read as the owner after each row, this shows that neither the refused change nor the
        // refused deletion touched the record.
        Yanit sahibi = a_->iste("GET", "/kisiler/" + kisi_);
        QCOMPARE(sahibi.govde["ad"].get<std::string>(), std::string("Zeynep"));
        // A record of B cannot be tied to A's case file either.
        QCOMPARE(b_->iste("POST", "/notlar", {{"icerik", "x"}, {"dosya_id", dosya_}}).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(b_->iste("POST", "/dosyalar", {{"taraflar", {{{"kisi_id", kisi_}, {"rol", "davaci"}}}}}).kod(),
                 std::string("kisi_bulunamadi"));
    }

    void silinen_geri_alinamaz_baskasinca()
    {
        // The name needs its underscore: "not" is a reserved operator word in C++.
        Yanit not_ = a_->iste("POST", "/notlar", {{"icerik", "Silinecek not"}, {"tur", "Genel"}});
        const std::string id = not_.govde["id"];
        QCOMPARE(a_->iste("DELETE", "/notlar/" + id).durum, 200);
        // B has to try while the note is still deleted. After A's restore there would be nothing
        // left to bring back, and the refusal would say nothing about ownership. A's success at
        // the end proves that the note could be restored all along.
        QCOMPARE(b_->iste("POST", "/silinenler/notlar/" + id + "/geri-al").kod(), std::string("kayit_bulunamadi"));
        QVERIFY(b_->iste("GET", "/silinenler").govde["silinenler"].empty());
        QCOMPARE(a_->iste("POST", "/silinenler/notlar/" + id + "/geri-al").durum, 200);
    }

    // Walks one employee through the stages of access: no connection, connection without a share,
    // one shared section, one shared case file, connection removed. The member alan selects whose
    // workspace the requests are for, and an empty one means the employee's own data. On the way B
    // and A are connected too, and that connection stays for the next test.
    void calisan_alani()
    {
        // Not connected, nothing shared: the workspace is not there.
        e_->alan = a_id_;
        QCOMPARE(e_->iste("GET", "/takvim").kod(), std::string("calisma_alani_yok"));
        e_->alan.clear();
        QVERIFY(e_->iste("GET", "/calisma-alanlari").govde["alanlar"].empty());

        // Connect by the employee's id as the program shows it.
        Yanit bul = a_->iste("POST", "/baglantilar/bul", {{"baro_kodu", nullptr}, {"sicil_no", nullptr}, {"calisan_kodu", "id." + e_kodu_}});
        JSON_ESIT(bul.govde["bulundu"], Json(true));
        // The search takes the short code from calisan_id but answers with the account id. It is
        // the account id that connection and share requests expect as alici_id.
        QCOMPARE(bul.govde["kisi"]["id"].get<std::string>(), e_id_);
        // The identity line writes it in capitals ("ID. 482913"); that form is found too.
        Yanit buyuk = a_->iste("POST", "/baglantilar/bul", {{"calisan_kodu", "ID. " + e_kodu_}});
        JSON_ESIT(buyuk.govde["bulundu"], Json(true));
        // 2001 is the number A registered with, so this search finds A itself, which is refused
        // with a code of its own.
        QCOMPARE(a_->iste("POST", "/baglantilar/bul", {{"baro_kodu", "ankara"}, {"sicil_no", "2001"}, {"calisan_kodu", nullptr}}).kod(),
                 std::string("kendin"));
        QCOMPARE(a_->iste("POST", "/baglantilar/bul", {{"calisan_kodu", "12ab"}}).kod(), std::string("calisan_kodu_gecersiz"));
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", e_id_}, {"dosya_id", nullptr}, {"kategori", "takvim"}, {"finans", false}}).kod(),
                 std::string("baglanti_yok"));
        Yanit istek = a_->iste("POST", "/baglantilar", {{"alici_id", e_id_}});
        QCOMPARE(istek.durum, 200);
        // The first request is still unanswered at this point, and a second one to the same person
        // is refused instead of being queued.
        QCOMPARE(a_->iste("POST", "/baglantilar", {{"alici_id", e_id_}}).kod(), std::string("istek_zaten_var"));
        Json gelen = e_->iste("GET", "/baglantilar").govde["gelen"];
        QCOMPARE(gelen.size(), std::size_t(1));
        QCOMPARE(a_->iste("POST", "/baglantilar/" + gelen[0]["id"].get<std::string>() + "/yanit", {{"kabul", true}}).kod(),
                 std::string("islem_gecersiz"));   // only the recipient answers
        // The request that A could not accept goes through for E, so the earlier refusal was about
        // who answered and not about the request.
        QCOMPARE(e_->iste("POST", "/baglantilar/" + gelen[0]["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum, 200);
        // An accepted request keeps its id as the id of the connection. It is kept here because
        // the end of this test deletes the connection by it.
        const std::string baglanti = gelen[0]["id"];

        // Connected but nothing shared: still no workspace.
        e_->alan = a_id_;
        QCOMPARE(e_->iste("GET", "/takvim").kod(), std::string("calisma_alani_yok"));

        // Taking the first incoming request works because this is the one request sent to A; the
        // request to E was outgoing and is not listed there.
        QCOMPARE(b_->iste("POST", "/baglantilar", {{"alici_id", a_id_}}).durum, 200);
        QCOMPARE(a_->iste("POST", "/baglantilar/" + a_->iste("GET", "/baglantilar").govde["gelen"][0]["id"].get<std::string>() + "/yanit",
                          {{"kabul", true}}).durum, 200);
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", b_id_}, {"dosya_id", nullptr}, {"kategori", "takvim"}, {"finans", false}}).kod(),
                 std::string("avukata_bolum_paylasilmaz"));

        // A share names either a section or a case file: here dosya_id is null and kategori is
        // set, further down it is the other way round. The same section was just refused for the
        // lawyer B, while the employee E gets it.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", e_id_}, {"dosya_id", nullptr}, {"kategori", "takvim"}, {"finans", false}}).durum, 200);
        Json alanlar = e_->iste("GET", "/calisma-alanlari").govde["alanlar"];
        QCOMPARE(alanlar.size(), std::size_t(1));
        QCOMPARE(alanlar[0]["id"].get<std::string>(), a_id_);
        JSON_ESIT(alanlar[0]["bolumler"], Json::parse(R"(["takvim"])"));
        // The count covers shared case files, not sections, so it is 0 while the calendar alone is
        // open. It becomes 1 once the case file is shared below.
        JSON_ESIT(alanlar[0]["dosya_sayisi"], Json(0));

        // Inside the shared section: read and write.
        Yanit liste = e_->iste("GET", "/takvim");
        QCOMPARE(liste.durum, 200);
        // The one entry is the hearing from initTestCase. Finding it also confirms that B's
        // earlier attempt to delete it had no effect.
        QCOMPARE(liste.govde["kayitlar"].size(), std::size_t(1));
        Yanit yeni = e_->iste("POST", "/takvim", {{"tur", "Toplantı"}, {"baslangic", "2030-06-01T09:00:00+03:00"}});
        QCOMPARE(yeni.durum, 200);
        QCOMPARE(a_->iste("GET", "/takvim/" + yeni.govde["id"].get<std::string>()).durum, 200);   // it is the owner's record
        // The owner's history names who did it.
        Json islemler = a_->iste("GET", "/islem-gecmisi").govde["islemler"];
        QCOMPARE(islemler[0]["yol"].get<std::string>(), std::string("/takvim"));
        // The field yapan is present because somebody other than the owner acted. On an account's
        // own actions it is absent, as silme_saklanir_ve_gecmis_sirali checks.
        QCOMPARE(islemler[0]["yapan"].get<std::string>(), std::string("Test Kişi"));

        // Outside it: nothing.
        QVERIFY(e_->iste("GET", "/dosyalar?ara=").govde["dosyalar"].empty());
        QCOMPARE(e_->iste("GET", "/dosyalar/" + dosya_).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(e_->iste("GET", "/kisiler/" + kisi_).kod(), std::string("kayit_bulunamadi"));
        // The three kinds of request fail differently outside the shared section: a list comes
        // back empty, a record by id is not found, and creating a record reports that there is no
        // workspace.
        QCOMPARE(e_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "X"}}).kod(), std::string("calisma_alani_yok"));
        // Without the header the employee sees only its own (empty) data.
        e_->alan.clear();
        QVERIFY(e_->iste("GET", "/takvim").govde["kayitlar"].empty());

        // One case file shared: the file and its records open, finance only when shared.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", e_id_}, {"dosya_id", dosya_}, {"kategori", nullptr}, {"finans", false}}).durum, 200);
        // The movement has to exist before E looks at the list. Without it the empty answer below
        // would also come from an account that has no money records at all.
        Yanit para = a_->iste("POST", "/finans/hareketler", {{"tur", "ucret_alindi"}, {"tutar", 1000}, {"muvekkil_kisi_id", kisi_}, {"dosya_id", dosya_}});
        QCOMPARE(para.durum, 200);
        e_->alan = a_id_;
        QCOMPARE(e_->iste("GET", "/dosyalar/" + dosya_).durum, 200);
        QCOMPARE(e_->iste("GET", "/dosyalar?ara=").govde["dosyalar"].size(), std::size_t(1));
        QVERIFY(e_->iste("GET", "/finans/hareketler").govde["hareketler"].empty());
        QCOMPARE(e_->iste("POST", "/notlar", {{"icerik", "Dosyaya not"}, {"dosya_id", dosya_}}).durum, 200);
        JSON_ESIT(e_->iste("GET", "/calisma-alanlari").govde["alanlar"][0]["dosya_sayisi"], Json(1));

        // Removing the connection removes the access at once.
        QCOMPARE(a_->iste("DELETE", "/baglantilar/" + baglanti).durum, 200);
        QCOMPARE(e_->iste("GET", "/takvim").kod(), std::string("calisma_alani_yok"));
        // The code changes with the reason: the file was "not found" while E had a workspace
        // without it, and now the workspace itself is gone. The shares went with the connection,
        // so A's list of given shares is empty at the end.
        QCOMPARE(e_->iste("GET", "/dosyalar/" + dosya_).kod(), std::string("calisma_alani_yok"));
        e_->alan.clear();
        QVERIFY(e_->iste("GET", "/calisma-alanlari").govde["alanlar"].empty());
        QVERIFY(a_->iste("GET", "/paylasimlar").govde["verdiklerim"].size() == 0);
    }

    void avukata_dosya_paylasimi()
    {
        // B is connected to A (above); a shared case file shows up in B's own list.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", b_id_}, {"dosya_id", dosya_}, {"kategori", nullptr}, {"finans", true}}).durum, 200);
        // Unlike the employee, B sets no workspace. The shared file appears among B's own case
        // files, and as B has none, the size is 1. The field paylasilan tells such a file from an
        // own one.
        Json dosyalar = b_->iste("GET", "/dosyalar?ara=").govde["dosyalar"];
        QCOMPARE(dosyalar.size(), std::size_t(1));
        JSON_ESIT(dosyalar[0]["paylasilan"], Json(true));
        QCOMPARE(dosyalar[0]["paylasan"].get<std::string>(), std::string("Av. Test Kişi"));
        // B may work in the shared file but cannot pass it on, not even back to its owner.
        QCOMPARE(b_->iste("POST", "/paylasimlar", {{"alici_id", a_id_}, {"dosya_id", dosya_}, {"finans", false}}).kod(),
                 std::string("baskasinin_dosyasi"));
        // Work in the shared file belongs to its owner.
        Yanit sure = b_->iste("POST", "/sureler", {{"baslik", "Cevap dilekçesi"}, {"dosya_id", dosya_}, {"son_gun", "2030-01-10"}});
        QCOMPARE(sure.durum, 200);
        // B created the deadline, yet A can read it by id, which shows that it was stored under
        // the owner of the case file.
        QCOMPARE(a_->iste("GET", "/sureler/" + sure.govde["id"].get<std::string>()).durum, 200);
        QCOMPARE(sure.govde["durum"].get<std::string>(), std::string("bekliyor"));
        // Private notes of the owner stay private.
        Yanit ozel = a_->iste("POST", "/notlar", {{"icerik", "Yalnız ben"}, {"dosya_id", dosya_}, {"ozel", true}});
        // The mark ozel outweighs the share: the note belongs to a file that B can open and is
        // still reported as not found.
        QCOMPARE(b_->iste("GET", "/notlar/" + ozel.govde["id"].get<std::string>()).kod(), std::string("kayit_bulunamadi"));
        // Other case files of A stay closed.
        Yanit diger = a_->iste("POST", "/dosyalar", {{"yargi_kolu", "ceza"}, {"konu", "Başka"}});
        QCOMPARE(b_->iste("GET", "/dosyalar/" + diger.govde["id"].get<std::string>()).kod(), std::string("kayit_bulunamadi"));
    }

    void silme_saklanir_ve_gecmis_sirali()
    {
        // A fresh account makes exact counts possible: one deleted record and four history
        // entries. On A's account the earlier tests would be counted too.
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "gecmis@erisim.tr", "2009");
        const std::string k1 = c.iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Bir"}}).govde["id"];
        // The surname is added before the deletion, so the restore further down can show that the
        // last state comes back and not the first.
        QCOMPARE(c.iste("PUT", "/kisiler/" + k1, {{"tur", "sahis"}, {"ad", "Bir"}, {"soyad", "İki"}}).durum, 200);
        QCOMPARE(c.iste("DELETE", "/kisiler/" + k1).durum, 200);
        QCOMPARE(c.iste("GET", "/kisiler/" + k1).kod(), std::string("kayit_bulunamadi"));
        Yanit sil = c.iste("GET", "/silinenler");
        JSON_ESIT(sil.govde["gun"], Json(30));
        QCOMPARE(sil.govde["silinenler"].size(), std::size_t(1));
        QCOMPARE(sil.govde["silinenler"][0]["ad"].get<std::string>(), std::string("Bir İki"));
        QCOMPARE(sil.govde["silinenler"][0]["tur"].get<std::string>(), std::string("Kişi"));
        // The value of tablo is the path part that the restore request needs, as in
        // /silinenler/kisiler/{id}/geri-al, while tur is the label for the reader.
        QCOMPARE(sil.govde["silinenler"][0]["tablo"].get<std::string>(), std::string("kisiler"));
        QCOMPARE(c.iste("POST", "/silinenler/kisiler/" + k1 + "/geri-al").durum, 200);
        QCOMPARE(c.iste("GET", "/kisiler/" + k1).govde["soyad"].get<std::string>(), std::string("İki"));

        // Expected are the four changes, newest first, named by route pattern and not by the
        // actual path. The reads made in between leave no entry.
        Json islemler = c.iste("GET", "/islem-gecmisi?sinir=100").govde["islemler"];
        std::vector<std::string> beklenen = {"POST /silinenler/{tablo}/{kayit_id}/geri-al", "DELETE /kisiler/{kisi_id}",
                                             "PUT /kisiler/{kisi_id}", "POST /kisiler"};
        QCOMPARE(islemler.size(), beklenen.size());
        for (std::size_t i = 0; i < beklenen.size(); ++i)
            QCOMPARE(islemler[i]["yontem"].get<std::string>() + " " + islemler[i]["yol"].get<std::string>(), beklenen[i]);
        // History ids are numbers that grow with time, unlike the string ids of the records.
        // Paging depends on this order.
        QVERIFY(islemler[0]["id"].is_number_integer() && islemler[0]["id"] > islemler[1]["id"]);
        QVERIFY(!islemler[0].contains("yapan"));
        // Paging backwards.
        Json sayfa = c.iste("GET", "/islem-gecmisi?sinir=2&once=" + islemler[1]["id"].dump()).govde["islemler"];
        // The value given as "once" is itself left out. Of four entries, those before the second
        // are the third and fourth, so the page holds exactly two and starts with the third.
        QCOMPARE(sayfa.size(), std::size_t(2));
        JSON_ESIT(sayfa[0]["id"], islemler[2]["id"]);

        // After 30 days a deleted record is gone for good.
        QCOMPARE(c.iste("DELETE", "/kisiler/" + k1).durum, 200);
        // 31 days is one day past the 30 that the list reports. The shift acts on the server
        // shared by the other tests, so it has to be taken back before this one ends.
        s_->saat_kaydir(31 * 86400);
        // Logins end after a week, so a month later the user logs in again.
        c.jeton = c.iste("POST", "/giris", {{"eposta", "gecmis@erisim.tr"}, {"parola", "Gizli-Parola-123"}}).govde.value("jeton", "");
        Yanit silinenler = c.iste("GET", "/silinenler");
        // The results are kept and checked after the clock is set back. A failing QVERIFY leaves
        // the function at once and would leave the later tests a month ahead. The status is part
        // of the condition because a missing list in an error answer would count as empty too.
        const bool bos = silinenler.durum == 200 && silinenler.govde["silinenler"].empty();
        const std::string kod = c.iste("POST", "/silinenler/kisiler/" + k1 + "/geri-al").kod();
        s_->saat_kaydir(0);
        QVERIFY(bos);
        QCOMPARE(kod, std::string("kayit_bulunamadi"));
    }

    void referans_sirasi_korunur()
    {
        Istemci c(s_->port());
        Yanit r = c.iste("GET", "/referans");
        QCOMPARE(r.durum, 200);
        // Read on the raw bytes: nothing may have sorted the keys on the way.
        const std::string& ham = r.ham;
        // Sorted keys would put "ceza" before "hukuk" and "kapandi" before "kesinlesti", so these
        // comparisons fail as soon as a step sorts them.
        QVERIFY(ham.find("\"hukuk\"") < ham.find("\"ceza\""));
        QVERIFY(ham.find("\"derdest\"") < ham.find("\"kesinlesti\"") && ham.find("\"kesinlesti\"") < ham.find("\"kapandi\""));
        std::vector<std::string> kollar;
        for (auto& [k, v] : r.govde["yargi_kollari"].items())
            kollar.push_back(k);
        // The comparison works because Json keeps the keys in the order they were read. A JSON
        // type that sorts its keys would fail here even with a correct answer.
        QCOMPARE(kollar, (std::vector<std::string>{"hukuk", "ceza", "icra", "sorusturma", "idari", "arabuluculuk"}));
        QCOMPARE(r.govde["iller"].size(), std::size_t(81));
        QCOMPARE(r.govde["iller"].begin().value().get<std::string>(), std::string("Adana"));
        QCOMPARE(r.govde["iller"]["34"].get<std::string>(), std::string("İstanbul"));
        QCOMPARE(r.govde["barolar"].size(), std::size_t(83));
        QVERIFY(r.govde["barolar"].contains("istanbul2") && r.govde["barolar"].contains("ankara2"));
        // The districts are held per province, so their lists are added up. A lost or doubled
        // district shows in the total.
        std::size_t ilce = 0;
        for (auto& [k, v] : r.govde["ilceler"].items())
            ilce += v.size();
        QCOMPARE(ilce, std::size_t(973));
        // Asking for a key that is missing yields null, and null counts as empty, so this loop
        // reports absent lists as well as empty ones. The name of the list is printed on failure.
        for (const char* anahtar : {"usuller", "asamalar", "gelis_turleri", "makamlar", "taraf_rolleri", "ortak_roller", "kisi_turleri",
                                    "katilim_sekilleri", "sure_birimleri", "sure_durumlari", "teblig_sekilleri", "karar_mahkemeleri",
                                    "karar_iliskileri", "yargitay_daireleri", "ucret_yontemleri", "odeme_planlari",
                                    "vekalet_belge_turleri", "vekalet_durumlari", "ozel_yetkiler", "topluluk_alanlari",
                                    "tevkil_isleri", "kullanici_listeleri_cekirdek"})
            QVERIFY2(!r.govde[anahtar].empty(), anahtar);
    }

    void listeler()
    {
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "liste@erisim.tr", "2010");
        // The lists are kept as they were before any change; the size of not_turu is compared with
        // this copy after adding and deleting.
        Json l = c.iste("GET", "/listeler").govde["listeler"];
        QCOMPARE(l["not_turu"][0].get<std::string>(), std::string("Genel"));
        // The value is chosen to be awkward: the blanks around it are cut off, while the slash and
        // the Turkish letters inside have to survive storing and the path of the deletion below.
        Yanit ekle = c.iste("POST", "/listeler/not_turu", {{"deger", " Duruşma hazırlığı / ön "}});
        QCOMPARE(ekle.durum, 200);
        QCOMPARE(ekle.govde["listeler"]["not_turu"].back().get<std::string>(), std::string("Duruşma hazırlığı / ön"));
        QCOMPARE(c.iste("DELETE", "/listeler/not_turu/Genel").kod(), std::string("islem_gecersiz"));
        // The entry travels as one path segment, so the slash inside it is sent as %2F. The server
        // has to split the path before it decodes the segment, otherwise the route would not
        // match.
        QCOMPARE(c.iste("DELETE", "/listeler/not_turu/Duru%C5%9Fma%20haz%C4%B1rl%C4%B1%C4%9F%C4%B1%20%2F%20%C3%B6n").durum, 200);
        QCOMPARE(c.iste("GET", "/listeler").govde["listeler"]["not_turu"].size(), l["not_turu"].size());
        QCOMPARE(c.iste("POST", "/listeler/bilinmeyen", {{"deger", "x"}}).kod(), std::string("kayit_bulunamadi"));
    }

    void belgeler()
    {
        const std::string pdf = kucuk_pdf("Kira bedeli tespit raporu");
        // Each part is given as field, content, file name and type. The path in the file name and
        // the wrong type are deliberate: the answer must hold the bare name and the type
        // application/pdf. A part without a file name is an ordinary form field.
        Yanit y = a_->cok_parcali("POST", "/belgeler", {{"dosya", pdf, "../../rapor.pdf", "application/octet-stream"},
                                                        {"dosya_id", dosya_, "", ""}});
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.govde["ad"].get<std::string>(), std::string("rapor.pdf"));
        QCOMPARE(y.govde["mime"].get<std::string>(), std::string("application/pdf"));
        JSON_ESIT(y.govde["boyut"], Json(pdf.size()));
        QVERIFY(y.govde["dosya"].get<std::string>().rfind("2025/55", 0) == 0);
        const std::string id = y.govde["id"];
        QCOMPARE(a_->iste("GET", "/belgeler/" + id + "/icerik").ham, pdf);
        // The query is "TESPİT" with the Turkish dotted capital, sent as %C4%B0, and has to find
        // "tespit" in the text of the PDF. A plain ASCII lowering would miss it.
        Json bulunan = a_->iste("GET", "/belgeler/ara?ara=TESP%C4%B0T").govde["belgeler"];
        QCOMPARE(bulunan.size(), std::size_t(1));
        QVERIFY(bulunan[0]["eslesen"].get<std::string>().find("tespit") != std::string::npos);
        // Zero is accepted as well, so this line does not depend on the share made in
        // avukata_dosya_paylasimi.
        QVERIFY(b_->iste("GET", "/belgeler/ara?ara=tespit").govde["belgeler"].size() <= 1);   // shared file (above)
        Istemci yabanci(s_->port());
        hesap_ac(*s_, yabanci, "avukat", "yabanci@erisim.tr", "2011");
        QCOMPARE(yabanci.iste("GET", "/belgeler/" + id).kod(), std::string("belge_bulunamadi"));
        QVERIFY(yabanci.iste("GET", "/belgeler/ara?ara=tespit").govde["belgeler"].empty());

        QCOMPARE(a_->cok_parcali("POST", "/belgeler", {{"dosya", "", "bos.pdf", ""}}).kod(), std::string("belge_bos"));
        QCOMPARE(a_->cok_parcali("POST", "/belgeler", {{"dosya", "PK\x03\x04 docx", "a.pdf", ""}}).kod(), std::string("belge_bicimi_gecersiz"));
        // 26 MiB also exceeds the quota of 20000 bytes. Getting the code for size shows that the
        // limit per file is tested before the quota.
        QCOMPARE(a_->cok_parcali("POST", "/belgeler", {{"dosya", "%PDF-" + std::string(26 * 1024 * 1024, 'x'), "b.pdf", ""}}).kod(),
                 std::string("belge_cok_buyuk"));
        // The test server allows 20000 bytes per account.
        QCOMPARE(a_->cok_parcali("POST", "/belgeler", {{"dosya", "%PDF-" + std::string(19800, 'x'), "c.pdf", ""}}).kod(),
                 std::string("belge_kotasi_doldu"));
        // Stored under server-made names only.
        const QStringList adlar = QDir(QDir(s_->klasor()).filePath("belgeler")).entryList(QDir::Files);
        // One file on disk means that none of the four refused uploads left anything behind.
        QCOMPARE(adlar.size(), 1);
        QVERIFY(adlar[0].endsWith(".bin") && !adlar[0].contains("rapor"));
        QCOMPARE(a_->iste("DELETE", "/belgeler/" + id).durum, 200);
        QCOMPARE(a_->iste("GET", "/belgeler/" + id).kod(), std::string("belge_bulunamadi"));
    }

    void dis_hizmetler_durustce_kapali()
    {
        JSON_ESIT(a_->iste("GET", "/yz/durum").govde["anahtar_var"], Json(false));
        QCOMPARE(a_->iste("POST", "/yz/duzelt", {{"paragraflar", {"a"}}, {"uslup", false}}).kod(), std::string("yz_kapali"));
        // E gets the code about its role, not yz_kapali, so the role is checked before the missing
        // key is reported.
        QCOMPARE(e_->iste("POST", "/yz/taslak", {{"anlatim", "a"}}).kod(), std::string("yz_yalniz_avukat"));
        QCOMPARE(a_->iste("GET", "/mevzuat?kanun=TCK&madde=1").kod(), std::string("mevzuat_ulasilamiyor"));
        // This holds while the folder of releases has no surum.json; surum_klasoru writes one, so
        // it has to run later.
        QCOMPARE(a_->iste("GET", "/surum/indir").kod(), std::string("surum_yok"));
        QCOMPARE(a_->iste("POST", "/destek/geri-bildirim", {{"tur", "oneri"}, {"metin", "Güzel"}, {"ekran", nullptr}, {"surum", "0.1.0"}}).durum, 200);
        QCOMPARE(a_->iste("GET", "/destek/geri-bildirim").govde["geri_bildirimler"][0]["metin"].get<std::string>(), std::string("Güzel"));
    }

    // Publishes a release by placing two files beside the running server, then reads it back
    // without logging in. QFile does not create folders, so surumler has to exist already when the
    // files are opened.
    void surum_klasoru()
    {
        const QString klasor = QDir(s_->klasor()).filePath("surumler");
        QFile kurulum(QDir(klasor).filePath("Avelora-Kurulum-0.2.0.exe"));
        QVERIFY(kurulum.open(QIODevice::WriteOnly));
        kurulum.write("MZ kurulum");
        kurulum.close();
        QFile bilgi(QDir(klasor).filePath("surum.json"));
        QVERIFY(bilgi.open(QIODevice::WriteOnly));
        bilgi.write(R"({"surum": "0.2.0", "asgari_surum": "0.1.0", "dosya_adi": "Avelora-Kurulum-0.2.0.exe"})");
        bilgi.close();
        Istemci c(s_->port());
        Json s = c.iste("GET", "/surum").govde;
        QCOMPARE(s["surum"].get<std::string>(), std::string("0.2.0"));
        // Size and checksum are not in surum.json; the server works them out from the installer.
        // "MZ kurulum" is 10 bytes, and a SHA-256 value written in hexadecimal has 64 digits.
        JSON_ESIT(s["boyut"], Json(10));
        QCOMPARE(s["sha256"].get<std::string>().size(), std::size_t(64));
        QCOMPARE(c.iste("GET", s["indirme_yolu"].get<std::string>()).ham, std::string("MZ kurulum"));
        QCOMPARE(c.iste("GET", "/surum/indir/..%2Fveri.sqlite").kod(), std::string("surum_yok"));
        // Being in the folder is not enough to be downloadable: surum.json lies right beside the
        // installer and is still refused.
        QCOMPARE(c.iste("GET", "/surum/indir/surum.json").kod(), std::string("surum_yok"));
    }

    void temiz_durur()
    {
        // Uses a server of its own, because the shared one is not to be stopped by a test.
        TestSunucusu t;
        QVERIFY(t.port() > 0);
        t.surec().terminate();   // SIGTERM
        QVERIFY(t.surec().waitForFinished(5000));
        // A process that dies from an unhandled SIGTERM is reported by Qt as a crash. A normal
        // exit with code 0 therefore means that the server caught the signal and shut down by
        // itself.
        QCOMPARE(t.surec().exitStatus(), QProcess::NormalExit);
        QCOMPARE(t.surec().exitCode(), 0);
    }

private:
    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> a_, b_, e_;
    std::string a_id_, b_id_, e_id_, e_kodu_;
    // Ids of A's person, case file and hearing, set in initTestCase and read by the other tests.
    // The tests do not delete these records.
    std::string kisi_, dosya_, takvim_;
};

AVELORA_TEST(TstErisim)

} // namespace tst_erisim
#include "tst_erisim.moc"
