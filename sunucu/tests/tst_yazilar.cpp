// The writing desk over HTTP as the client uses it: list rows that name the kind and the case
// file without the page, search on the page's text (never its markup), the checks of a save with
// their error codes, templates that never belong to a case file, and who may tie a writing to
// which case file.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <set>

namespace tst_yazilar {

namespace {

// Gives an empty string when the reply is no object or has no id. initTestCase relies on this to
// notice a record that was not created.
std::string kimlik(const Yanit& y) { return y.govde.is_object() ? y.govde.value("id", "") : ""; }

// A page as the editor's document writes it: a head with a style sheet, spans with styles.
std::string sayfa(const std::string& govde_ici)
{
    // The head puts words such as "font", "weight" and "white-space" into every page, and arama
    // asks for exactly these. The inner markup is inserted as it stands, so callers escape it
    // themselves.
    return R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd">)"
           R"(<html><head><meta name="qrichtext" content="1" /><meta charset="utf-8" /><style type="text/css">)"
           "\np, li { white-space: pre-wrap; }\nhr { height: 1px; border-width: 0; }\n</style></head>"
           R"(<body style=" font-family:'Times New Roman'; font-size:12pt; font-weight:400; font-style:normal;">)" +
           govde_ici + "</body></html>";
}

// By default a petition without a case file that is not a template. tur and dosya_id are Json so
// that a test can also send null.
Json yazi(const std::string& baslik, const std::string& govde, const Json& dosya_id = nullptr, const Json& tur = "dilekce",
          bool sablon = false)
{
    return {{"baslik", baslik}, {"tur", tur}, {"govde", govde}, {"sablon", sablon}, {"dosya_id", dosya_id}};
}

// As a set the titles lose their order and their duplicates, so this suits questions of which
// writings are there, not how many.
std::set<std::string> basliklar(const Json& liste)
{
    std::set<std::string> s;
    for (const Json& y : liste)
        s.insert(y.value("baslik", ""));
    return s;
}

}  // namespace

// One server and one set of records serve all tests, which QtTest runs in the order they are
// declared. Tests delete most of what they make, because others compare exact sets of titles; what
// is left behind has to stay out of those sets.
class TstYazilar : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSunucusu> s_;
    // a_ owns the records most tests work on. b_ is a second lawyer who must never see them.
    std::unique_ptr<Istemci> a_, b_;
    // a_id_ also names the workspace in which the office employee works in erisim.
    std::string a_id_, b_id_;
    // dosya_ and dosya2_ are a_'s two case files. b_dosya_ has the same number, court and client
    // name as dosya_ but belongs to b_, so a search that forgot the owner would find both.
    std::string kisi_, karsi_, dosya_, dosya2_, b_dosya_;

    std::string dosya_ac(Istemci& c, const std::string& il, int no, const std::string& tur, const std::string& esas,
                         const std::string& muvekkil, const std::string& karsi)
    {
        // The outer braces make an array with one object in it. The client is the plaintext side's
        // party with muvekkil_mi true; eslesme expects "müvekkil" in the reason for that person.
        Json taraflar = {{{"kisi_id", muvekkil}, {"rol", "davaci"}, {"muvekkil_mi", true}}};
        // An empty id means that there is no opposing party; no entry is sent for it.
        if (!karsi.empty())
            taraflar.push_back({{"kisi_id", karsi}, {"rol", "davali"}, {"muvekkil_mi", false}});
        Yanit y = c.iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"birim_il", il}, {"birim_no", no}, {"birim_turu", tur},
                                              {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", esas}}}},
                                              {"taraflar", taraflar}});
        return kimlik(y);
    }

private Q_SLOTS:
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        b_ = std::make_unique<Istemci>(s_->port());
        a_id_ = hesap_ac(*s_, *a_, "avukat", "a@yazi.tr", "3101").value("id", "");
        b_id_ = hesap_ac(*s_, *b_, "avukat", "b@yazi.tr", "3102").value("id", "");
        QVERIFY(!a_id_.empty() && !b_id_.empty());
        kisi_ = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}));
        karsi_ = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Mehmet"}, {"soyad", "Şahin"}}));
        // A company whose name begins with a dotless capital I. eslesme searches for it in
        // capitals, where a plain lower-casing would turn that letter into a dotted i.
        const std::string kisi2 = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sirket"}, {"ad", "Irmak Lojistik A.Ş."}}));
        // The persons come first because the case file refers to them by id.
        dosya_ = dosya_ac(*a_, "İstanbul", 3, "Asliye Hukuk", "2024/123", kisi_, karsi_);
        dosya2_ = dosya_ac(*a_, "Ankara", 7, "İş Mahkemesi", "2025/88", kisi2, "");
        const std::string b_kisi = kimlik(b_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}));
        b_dosya_ = dosya_ac(*b_, "İstanbul", 3, "Asliye Hukuk", "2024/123", b_kisi, "");
        // The ids are gathered first and checked together: a failed request yields an empty id,
        // and the tests would otherwise stumble over it much later.
        QVERIFY(!dosya_.empty() && !dosya2_.empty() && !b_dosya_.empty());
    }
    void cleanupTestCase() { s_.reset(); }

    // Every kind lists with its shown name; none sent is a petition; an unknown one is refused.
    void turler_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ad");
        QTest::newRow("dilekçe") << "dilekce" << "Dilekçe";
        QTest::newRow("ihtarname") << "ihtarname" << "İhtarname";
        QTest::newRow("sözleşme") << "sozlesme" << "Sözleşme";
        QTest::newRow("görüş") << "gorus" << "Hukuki görüş";
        QTest::newRow("yazı") << "yazi" << "Yazı / bilgilendirme";
        QTest::newRow("diğer") << "diger" << "Diğer";
        // An empty kind stands for a request that does not have the field at all.
        QTest::newRow("yok") << "" << "Dilekçe";
    }
    void turler()
    {
        QFETCH(QString, tur);
        QFETCH(QString, ad);
        const std::string baslik = "Tür sınaması " + tur.toStdString();
        Json govde = yazi(baslik, sayfa("<p>x</p>"), dosya2_, tur.isEmpty() ? Json(nullptr) : Json(tur.toStdString()));
        // The key is removed, not sent as null, since this row is about a missing field. The reply
        // must then name "dilekce" and the list "Dilekçe".
        if (tur.isEmpty())
            govde.erase("tur");
        Yanit y = a_->iste("POST", "/yazilar", govde);
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.govde["tur"].get<std::string>(), tur.isEmpty() ? std::string("dilekce") : tur.toStdString());
        // Needed because the comparison inside the loop never runs if the writing is absent from
        // the list.
        bool bulundu = false;
        // The shown name is checked in the list of the case file, so the row also proves that the
        // writing was tied to dosya2_.
        const Json liste = a_->iste("GET", "/yazilar?dosya_id=" + dosya2_).govde["yazilar"];
        for (const Json& satir : liste)
            if (satir["id"] == y.govde["id"]) {
                bulundu = true;
                QCOMPARE(QString::fromStdString(satir["tur_adi"].get<std::string>()), ad);
            }
        QVERIFY(bulundu);
        // Cleared away so that the writings of the rows do not turn up in later lists.
        QCOMPARE(a_->iste("DELETE", "/yazilar/" + kimlik(y)).durum, 200);
    }

    // A row: title, kind's name, the case file's label (number first), version and time; the page
    // only in the full record.
    void liste_satirlari()
    {
        const std::string govde = sayfa("<p><span style=\" font-weight:700;\">KİRA</span> alacağı</p>");
        // Created first and changed last, so it can lead the list only if the order follows the
        // change and not the creation.
        Yanit ilk = a_->iste("POST", "/yazilar", yazi("Kira ihtarı", govde, dosya_, "ihtarname"));
        QCOMPARE(ilk.durum, 200);
        const std::string id = kimlik(ilk);
        Yanit dosyasiz = a_->iste("POST", "/yazilar", yazi("Genel bilgi notu", sayfa("<p>Not</p>"), nullptr, "yazi"));
        QCOMPARE(dosyasiz.durum, 200);
        s_->saat_kaydir(5);   // a later change than the creations, to the second
        // One added blank is the only difference. It must count as a change, giving version 2 and
        // keeping the former page.
        QCOMPARE(a_->iste("PUT", "/yazilar/" + id, yazi("Kira ihtarı", govde + " ", dosya_, "ihtarname")).durum, 200);

        Json liste = a_->iste("GET", "/yazilar?sablon=false").govde["yazilar"];
        QVERIFY(liste.size() >= 2);
        // The last changed first.
        QCOMPARE(liste[0]["id"].get<std::string>(), id);
        const Json& satir = liste[0];
        QCOMPARE(satir["baslik"].get<std::string>(), std::string("Kira ihtarı"));
        QCOMPARE(satir["tur_adi"].get<std::string>(), std::string("İhtarname"));
        QCOMPARE(satir["dosya"].get<std::string>(), std::string("2024/123 · İstanbul 3. Asliye Hukuk"));
        // 1 from the creation and 2 from the save above.
        JSON_ESIT(satir["surum"], Json(2));
        QVERIFY(!satir["guncelleme"].get<std::string>().empty());
        QVERIFY2(!satir.contains("govde"), satir.dump().c_str());
        // In second place although it was created later than the first row, which has been saved
        // again since.
        const Json& dosyasiz_satir = liste[1];
        QCOMPARE(dosyasiz_satir["id"].get<std::string>(), kimlik(dosyasiz));
        // Without a case file the label is null, not an empty string.
        QVERIFY(dosyasiz_satir["dosya"].is_null());
        QCOMPARE(dosyasiz_satir["tur_adi"].get<std::string>(), std::string("Yazı / bilgilendirme"));

        Json tam = a_->iste("GET", "/yazilar/" + id).govde;
        QCOMPARE(tam["govde"].get<std::string>(), govde + " ");
        // Only the replaced page is among the versions. The current one, version 2, is the record
        // itself.
        QCOMPARE(tam["surumler"].size(), std::size_t(1));
        // Version 1 is the page without the added blank, so the save did not write over it.
        QCOMPARE(a_->iste("GET", "/yazilar/" + id + "/surumler/1").govde["govde"].get<std::string>(), govde);
        QVERIFY(a_->iste("GET", "/yazilar?dosya_id=" + dosya_).govde["yazilar"].size() >= 1);
    }

    // The search reads the title and the page's text: the markup of every page (span, font,
    // style, the head's style sheet) finds nothing; Turkish capitals find small letters.
    void arama_data()
    {
        QTest::addColumn<QString>("ara");
        QTest::addColumn<QStringList>("bulunan");
        // These first four words stand in the markup of every page that sayfa builds, so a search
        // in the raw page would return nearly everything.
        QTest::newRow("etiket") << "span" << QStringList{};
        QTest::newRow("biçem") << "font" << QStringList{};
        QTest::newRow("stil sayfası") << "white-space" << QStringList{};
        QTest::newRow("öznitelik") << "weight" << QStringList{};
        QTest::newRow("metin") << "tahliye" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("büyük harf") << "TAHLİYE" << QStringList{"Aramalık dilekçe"};
        // The page has "ırmak" with a dotless i, the lower-case form of the Turkish capital I.
        QTest::newRow("ı ve I") << "IRMAK" << QStringList{"Aramalık dilekçe"};
        // Stored as A&amp;B, so the character reference must be resolved before the text is
        // compared.
        QTest::newRow("karakter başvurusu") << "A&B" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("başlık") << "aramalık" << QStringList{"Aramalık dilekçe"};
        // The words are not neighbours on the page, where "talebi" stands between them. Both must
        // occur, but not as one phrase.
        QTest::newRow("iki kelime") << "tahliye ırmak" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("biri yok") << "tahliye yokkelime" << QStringList{};
    }
    void arama()
    {
        QFETCH(QString, ara);
        QFETCH(QStringList, bulunan);
        // The function runs once for each row, so the flag lets only the first row create the
        // writings. It is set before the requests, so a failure there does not create them again.
        static bool kuruldu = false;
        if (!kuruldu) {
            kuruldu = true;
            QCOMPARE(a_->iste("POST", "/yazilar", yazi("Aramalık dilekçe",
                                                       sayfa("<p><span style=\" font-family:'Arial'; font-weight:700;\">Tahliye</span>"
                                                             " talebi ırmak A&amp;B</p>"))).durum, 200);
            // A page with no text but a styled span around a blank. It would be found by "span" or
            // "font" if the markup were searched.
            QCOMPARE(a_->iste("POST", "/yazilar", yazi("Boş sayfa", sayfa("<p><span style=\" font-size:14pt;\"> </span></p>"))).durum, 200);
        }
        // The parameters are encoded here; the "&" of "A&B" would otherwise end the value after
        // the A.
        httplib::Params p{{"ara", ara.toStdString()}, {"sablon", "false"}};
        Yanit y = a_->iste("GET", "/yazilar?" + httplib::detail::params_to_query_str(p));
        QCOMPARE(y.durum, 200);
        std::set<std::string> beklenen;
        for (const QString& b : bulunan)
            beklenen.insert(b.toStdString());
        // Compared as a whole set, so a writing that should not be found fails the row just as a
        // missing one does.
        QCOMPARE(basliklar(y.govde["yazilar"]), beklenen);
    }

    // A save with a wrong kind, page, flag, title or someone else's case file is refused with a
    // code the editor can show; nothing is stored.
    void dogrulama_data()
    {
        QTest::addColumn<QByteArray>("degisim");   // JSON merged into a good writing
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");
        QTest::newRow("bilinmeyen tür") << QByteArray(R"({"tur": "mektup"})") << 400 << "tur_gecersiz" << "tur";
        QTest::newRow("sayı tür") << QByteArray(R"({"tur": 3})") << 400 << "tur_gecersiz" << "tur";
        QTest::newRow("sayı gövde") << QByteArray(R"({"govde": 12})") << 400 << "gecersiz_bilgi" << "govde";
        QTest::newRow("nesne gövde") << QByteArray(R"({"govde": {"p": 1}})") << 400 << "gecersiz_bilgi" << "govde";
        QTest::newRow("metin şablon") << QByteArray(R"({"sablon": "evet"})") << 400 << "gecersiz_bilgi" << "sablon";
        QTest::newRow("sayı başlık") << QByteArray(R"({"baslik": ["a"]})") << 400 << "gecersiz_bilgi" << "baslik";
        // The place in braces is filled with the real id in dogrulama.
        QTest::newRow("başka hesabın dosyası") << QByteArray(R"({"dosya_id": "{b_dosya}"})") << 404 << "kayit_bulunamadi" << "dosya_id";
        // The same answer as for another account's case file, so the reply does not tell whether
        // an id exists.
        QTest::newRow("olmayan dosya") << QByteArray(R"({"dosya_id": "999999"})") << 404 << "kayit_bulunamadi" << "dosya_id";
    }
    void dogrulama()
    {
        QFETCH(QByteArray, degisim);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        // Starts from a writing that is valid in every field and overlays the row's one change, so
        // the refusal can only be due to that field.
        Json govde = yazi("Doğrulama", sayfa("<p>x</p>"), dosya_);
        govde.update(Json::parse(degisim.replace("{b_dosya}", QByteArray::fromStdString(b_dosya_)).toStdString()));
        // The count is taken before the refused save and must be the same after it.
        const std::size_t once = a_->iste("GET", "/yazilar").govde["yazilar"].size();
        Yanit y = a_->iste("POST", "/yazilar", govde);
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        // Names the field at fault, as the editor needs it to point there.
        QCOMPARE(QString::fromStdString(y.govde["detail"].value("alan", "")), alan);
        QCOMPARE(a_->iste("GET", "/yazilar").govde["yazilar"].size(), once);
        // An update is checked the same way and leaves the writing as it was.
        Yanit var = a_->iste("POST", "/yazilar", yazi("Değişmeyecek", sayfa("<p>ilk</p>"), dosya_));
        QCOMPARE(var.durum, 200);
        QCOMPARE(a_->iste("PUT", "/yazilar/" + kimlik(var), govde).durum, durum);
        Json kayit = a_->iste("GET", "/yazilar/" + kimlik(var)).govde;
        QCOMPARE(kayit["baslik"].get<std::string>(), std::string("Değişmeyecek"));
        // Still version 1: the refused update neither changed the page nor counted as a save.
        JSON_ESIT(kayit["surum"], Json(1));
        QCOMPARE(a_->iste("DELETE", "/yazilar/" + kimlik(var)).durum, 200);
    }

    // A page over the limit has its own answer; a blank title is saved as "Adsız yazı".
    void buyuk_sayfa_ve_adsiz()
    {
        // The text alone is 2,097,152 letters, and the markup around it comes on top.
        Yanit buyuk = a_->iste("POST", "/yazilar", yazi("Uzun", sayfa("<p>" + std::string(2 * 1024 * 1024, 'a') + "</p>")));
        QCOMPARE(buyuk.durum, 413);
        QCOMPARE(buyuk.kod(), std::string("yazi_cok_buyuk"));
        // Three blanks, not an empty title: the title has to be trimmed before it is judged empty.
        Yanit adsiz = a_->iste("POST", "/yazilar", yazi("   ", sayfa("<p>x</p>")));
        QCOMPARE(adsiz.durum, 200);
        QCOMPARE(adsiz.govde["baslik"].get<std::string>(), std::string("Adsız yazı"));
        QCOMPARE(a_->iste("DELETE", "/yazilar/" + kimlik(adsiz)).durum, 200);
    }

    // A template never belongs to a case file: the case file sent with it is not kept, also when
    // a writing becomes a template; it never shows among the case file's writings.
    void sablon_dosyasiz()
    {
        // The case file is sent along on purpose. The save succeeds and drops it, it is not
        // refused.
        Yanit sablon = a_->iste("POST", "/yazilar", yazi("Şablon {mahkeme}", sayfa("<p>{mahkeme}</p>"), dosya_, "dilekce", true));
        QCOMPARE(sablon.durum, 200);
        QVERIFY(sablon.govde["dosya_id"].is_null());
        QVERIFY(sablon.govde["dosya"].is_null());
        JSON_ESIT(sablon.govde["sablon"], Json(true));
        Yanit yazi_ = a_->iste("POST", "/yazilar", yazi("Şablon olacak", sayfa("<p>y</p>"), dosya_));
        QCOMPARE(yazi_.govde["dosya_id"].get<std::string>(), dosya_);
        // The same body with the template flag set. The case file is still in the request, so its
        // absence from the reply is the server's doing.
        Yanit donen = a_->iste("PUT", "/yazilar/" + kimlik(yazi_), yazi("Şablon olacak", sayfa("<p>y</p>"), dosya_, "dilekce", true));
        QCOMPARE(donen.durum, 200);
        QVERIFY(donen.govde["dosya_id"].is_null());
        const Json dosyanin = a_->iste("GET", "/yazilar?dosya_id=" + dosya_).govde["yazilar"];
        for (const Json& y : dosyanin)
            QVERIFY2(y["id"] != sablon.govde["id"] && y["id"] != yazi_.govde["id"], y.dump().c_str());
        const Json sablonlar = a_->iste("GET", "/yazilar?sablon=true").govde["yazilar"];
        // The exact set, so this test depends on the others leaving no template behind.
        QCOMPARE(basliklar(sablonlar), (std::set<std::string>{"Şablon {mahkeme}", "Şablon olacak"}));
        for (const Json& y : sablonlar)
            QCOMPARE(y["tur_adi"].get<std::string>(), std::string("Dilekçe"));
        const Json yazilar = a_->iste("GET", "/yazilar?sablon=false").govde["yazilar"];
        for (const Json& y : yazilar)
            QVERIFY(!y["sablon"].get<bool>());
        QCOMPARE(a_->iste("DELETE", "/yazilar/" + kimlik(sablon)).durum, 200);
        QCOMPARE(a_->iste("DELETE", "/yazilar/" + kimlik(yazi_)).durum, 200);
    }

    // Another lawyer neither reads nor changes a writing; an office employee writes as the
    // workspace's sections and shares allow, into the owner's data.
    void erisim()
    {
        Yanit yazi_ = a_->iste("POST", "/yazilar", yazi("Gizli dilekçe", sayfa("<p>gizli</p>"), dosya_));
        const std::string id = kimlik(yazi_);
        // Reading, changing and asking for an old version all answer as if the writing did not
        // exist.
        QCOMPARE(b_->iste("GET", "/yazilar/" + id).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(b_->iste("PUT", "/yazilar/" + id, yazi("Ele geçti", "")).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(b_->iste("GET", "/yazilar/" + id + "/surumler/1").kod(), std::string("kayit_bulunamadi"));
        // "gizli" stands in both the title and the page of a_'s writing, so an empty result comes
        // from the owner's limit and not from the word.
        QVERIFY(basliklar(b_->iste("GET", "/yazilar?ara=gizli").govde["yazilar"]).empty());

        Istemci e(s_->port());
        const std::string e_id = hesap_ac(*s_, e, "calisan", "e@yazi.tr").value("id", "");
        QVERIFY(!e_id.empty());
        QCOMPARE(a_->iste("POST", "/baglantilar", {{"alici_id", e_id}}).durum, 200);
        // The account is new, so the first incoming request is the one a_ has just sent.
        const std::string istek = e.iste("GET", "/baglantilar").govde["gelen"][0]["id"];
        QCOMPARE(e.iste("POST", "/baglantilar/" + istek + "/yanit", {{"kabul", true}}).durum, 200);
        // From here on e's requests are made in a_'s workspace. The invitation above had to be
        // answered before, in e's own name.
        e.alan = a_id_;
        // Nothing shared yet: no workspace.
        QCOMPARE(e.iste("POST", "/yazilar", yazi("Çalışanın", sayfa("<p>x</p>"))).kod(), std::string("calisma_alani_yok"));
        // The papers section: writings without a case file, not in case files that are not shared.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"dosya_id", nullptr}, {"kategori", "evrak"}, {"finans", false}}).durum, 200);
        Yanit kendi = e.iste("POST", "/yazilar", yazi("Çalışanın", sayfa("<p>x</p>")));
        QCOMPARE(kendi.durum, 200);
        QCOMPARE(a_->iste("GET", "/yazilar/" + kimlik(kendi)).durum, 200);   // the owner's writing
        QCOMPARE(e.iste("POST", "/yazilar", yazi("Dosyaya", sayfa("<p>x</p>"), dosya_)).kod(), std::string("kayit_bulunamadi"));
        // The number is that of dosya_, yet nothing is offered: the candidates are limited to the
        // case files that e may see.
        QVERIFY(e.iste("POST", "/yazilar/eslesen-dosya", {{"metin", "2024/123 E."}}).govde["adaylar"].empty());
        // One case file shared: writings go into it, and the matching offers it.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", e_id}, {"dosya_id", dosya_}, {"kategori", nullptr}, {"finans", false}}).durum, 200);
        Yanit dosyada = e.iste("POST", "/yazilar", yazi("Dosyaya", sayfa("<p>x</p>"), dosya_));
        QCOMPARE(dosyada.durum, 200);
        QCOMPARE(dosyada.govde["dosya"].get<std::string>(), std::string("2024/123 · İstanbul 3. Asliye Hukuk"));
        // The text names both of a_'s case files, and only the shared one may come back.
        Json adaylar = e.iste("POST", "/yazilar/eslesen-dosya", {{"metin", "2024/123 E. ve Ankara 7. İş Mahkemesi 2025/88"}}).govde["adaylar"];
        QCOMPARE(adaylar.size(), std::size_t(1));
        QCOMPARE(adaylar[0]["dosya_id"].get<std::string>(), dosya_);
        // Sharing one case file must not open the others of the same owner.
        QCOMPARE(e.iste("POST", "/yazilar", yazi("Öteki dosya", sayfa("<p>x</p>"), dosya2_)).kod(), std::string("kayit_bulunamadi"));
    }

    // The case-file question's candidates: by number, names and court, whatever the case of the
    // letters; only the caller's own (or shared) case files; none when nothing matches.
    void eslesme_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("adaylar");   // "1": the first case file, "2": the second
        QTest::addColumn<QString>("neden");         // a reason of the first candidate
        QTest::newRow("esas no E.") << "DOSYA NO : 2024/123 E." << QStringList{"1"} << "esas no 2024/123";
        QTest::newRow("esas no yalın") << "2024/123 sayılı dosyanız" << QStringList{"1"} << "esas no 2024/123";
        QTest::newRow("boşluklu") << "2024 / 123 Esas" << QStringList{"1"} << "esas no 2024/123";
        // The number is the same as dosya_'s, but the "K." after it marks a decision number, so it
        // must not match.
        QTest::newRow("karar no değil") << "2024/123 K. sayılı karar" << QStringList{} << "";
        // Holds "2024/123" with further digits on both sides, so the number must stand alone to
        // count.
        QTest::newRow("uzun sayının parçası") << "12024/1234" << QStringList{} << "";
        QTest::newRow("müvekkil büyük harf") << "DAVACI : AYŞE KAYA" << QStringList{"1"} << "müvekkil Ayşe Kaya";
        QTest::newRow("karşı taraf Ş ve İ") << "DAVALI : MEHMET ŞAHİN" << QStringList{"1"} << "karşı taraf Mehmet Şahin";
        QTest::newRow("şirket I harfi") << "IRMAK LOJİSTİK A.Ş. aleyhine" << QStringList{"2"} << "müvekkil Irmak Lojistik A.Ş.";
        QTest::newRow("mahkeme İSTANBUL") << "İSTANBUL 3. ASLİYE HUKUK MAHKEMESİ'NE" << QStringList{"1"} << "birim İstanbul 3. Asliye Hukuk";
        QTest::newRow("mahkeme küçük") << "istanbul 3. asliye hukuk mahkemesine" << QStringList{"1"} << "birim İstanbul 3. Asliye Hukuk";
        QTest::newRow("İŞ mahkemesi") << "ANKARA 7. İŞ MAHKEMESİ" << QStringList{"2"} << "birim Ankara 7. İş Mahkemesi";
        // "Kaya" and "Şahin" are only the beginnings of these words; a name must match whole
        // words.
        QTest::newRow("ad kelimenin parçası") << "Ayşe Kayalar ve Mehmet Şahinler" << QStringList{} << "";
        // The text names the second case file first, but the one found by its client's name is
        // ranked before the one found by its court.
        QTest::newRow("ikisi, sırayla") << "Ankara 7. İş Mahkemesi; davacı Ayşe Kaya" << QStringList{"1", "2"} << "müvekkil Ayşe Kaya";
        // Likewise the number outweighs the company name that stands before it in the text.
        QTest::newRow("numara adlardan önce") << "Irmak Lojistik A.Ş. ve 2024/123 E." << QStringList{"1", "2"} << "esas no 2024/123";
        QTest::newRow("hiçbiri") << "Sayın yetkili, bilgilerinize sunarız." << QStringList{} << "";
    }
    void eslesme()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, adaylar);
        QFETCH(QString, neden);
        Yanit y = a_->iste("POST", "/yazilar/eslesen-dosya", {{"metin", metin.toStdString()}});
        QCOMPARE(y.durum, 200);
        QStringList bulunan;
        for (const Json& a : y.govde["adaylar"]) {
            const std::string id = a["dosya_id"];
            // An id that is neither of the two is kept with a mark in front, so a foreign case
            // file shows in the failure message with its id.
            bulunan << (id == dosya_ ? "1" : id == dosya2_ ? "2" : QString::fromStdString("başka:" + id));
        }
        // Lists, not sets: the order of the candidates is part of what is checked.
        QCOMPARE(bulunan, adaylar);
        // There is no first candidate to look at below when nothing was expected.
        if (adaylar.isEmpty())
            return;
        const Json& ilk = y.govde["adaylar"][0];
        QCOMPARE(ilk["etiket"].get<std::string>(), adaylar[0] == "1" ? std::string("2024/123 · İstanbul 3. Asliye Hukuk")
                                                                       : std::string("2025/88 · Ankara 7. İş Mahkemesi"));
        // The expected reason only has to be among those given. The first candidate may have
        // others, and their order does not matter.
        std::set<std::string> nedenler(ilk["nedenler"].begin(), ilk["nedenler"].end());
        QVERIFY2(nedenler.count(neden.toStdString()), ilk["nedenler"].dump().c_str());
    }

    // Another account's case file with the same number, client and court is never offered; the
    // text is read up to 50,000 characters.
    void eslesme_sinirlari()
    {
        // Number, court and client fit both dosya_ and b_dosya_, so each account must get exactly
        // its own.
        const std::string metin = "İstanbul 3. Asliye Hukuk 2024/123 E. Ayşe Kaya";
        Json a_adaylar = a_->iste("POST", "/yazilar/eslesen-dosya", {{"metin", metin}}).govde["adaylar"];
        QCOMPARE(a_adaylar.size(), std::size_t(1));
        QCOMPARE(a_adaylar[0]["dosya_id"].get<std::string>(), dosya_);
        Json b_adaylar = b_->iste("POST", "/yazilar/eslesen-dosya", {{"metin", metin}}).govde["adaylar"];
        QCOMPARE(b_adaylar.size(), std::size_t(1));
        QCOMPARE(b_adaylar[0]["dosya_id"].get<std::string>(), b_dosya_);
        // The number begins after the 50,000th character and must go unread. The request itself
        // still succeeds; a long text is cut, not refused.
        Yanit uzun = a_->iste("POST", "/yazilar/eslesen-dosya", {{"metin", std::string(50000, 'x') + " 2024/123 E."}});
        QCOMPARE(uzun.durum, 200);
        QVERIFY(uzun.govde["adaylar"].empty());
        // The tail has 12 characters, so the text ends at 49,992 and the number lies wholly within
        // the limit.
        Yanit sinirda = a_->iste("POST", "/yazilar/eslesen-dosya", {{"metin", std::string(49980, 'x') + " 2024/123 E."}});
        QCOMPARE(sinirda.govde["adaylar"].size(), std::size_t(1));
        QCOMPARE(a_->iste("POST", "/yazilar/eslesen-dosya", {{"metin", 5}}).kod(), std::string("gecersiz_bilgi"));
    }
};

AVELORA_TEST(TstYazilar)

} // namespace tst_yazilar
#include "tst_yazilar.moc"
