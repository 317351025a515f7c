// The wire format of every server operation, checked against the scripted fake server: method,
// raw path, raw query, JSON body (key order included), multipart parts and the two headers.

#include "test_kaydi.h"
#include "api_client.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps one table of client calls with the request each must produce, and runs its rows through a
// single test body. satirlar builds the rows, tablo keeps them, and islem_tablosu picks one by
// index, logs in, makes the call and compares method, path, query and headers, then the JSON body
// or the multipart parts described by this type. The upload rows read files that initTestCase
// creates in the folder behind gecici, so it has to run first. The other tests cover what a single
// request cannot show: token and workspace changes, size and time limits, the installer stream and
// parallel use.
struct BeklenenParca
{
    // Form field name, and the key by which the received part is looked up; the order of the parts
    // is therefore not checked.
    QString ad;
    // Compared even when empty: a plain field such as dosya_id must arrive without a file name.
    QString dosya_adi;
    // Empty means that the part's content type is not compared.
    QString tur;
    // Left empty it matches anything, which switches this check off.
    QByteArray veri_basi;  // the part's bytes must begin with this
    QByteArray veri_tam;   // when not empty, the whole bytes
};

// Rows fill this struct by position, so a new member belongs at the end with a default; put in the
// middle, it would shift the values of the existing rows. The body is checked in one of four ways:
// against govde, by denetim, against parcalar, or, when none of these is set, as having to be
// empty.
struct Satir
{
    const char* ad;
    // Makes exactly one client call. Its result is dropped, because only the request recorded by
    // the server is judged.
    std::function<void(ApiIstemcisi&)> cagri;
    QString yontem;
    // The path as sent, still percent-encoded. That is how the id "a/b?c" can be seen to stay one
    // segment, a%2Fb%3Fc, instead of opening a new segment or a query.
    QString yol;
    // The raw query without its question mark. It is compared as text, so the order of the
    // parameters counts, and empty means that none may be sent.
    QString sorgu;
    const char* govde = nullptr;  // expected JSON body; nullptr: no body
    std::vector<BeklenenParca> parcalar = {};
    bool oturum_basliksiz = false;  // sent without token and workspace headers
    // Used only when govde is null. It reports through Qt Test macros, whose return leaves just
    // this function, so the caller has to ask afterwards whether a check failed.
    std::function<void(const KayitliIstek&)> denetim = {};  // checks of a body compared otherwise
};

// Borrowed pointer to the test object's folder, null until initTestCase sets it. The rows call
// yol_ inside their lambdas, so building the table does not touch it; only making the call does.
QTemporaryDir* gecici = nullptr;
QString yol_(const QString& ad) { return gecici->filePath(ad); }

// Month and day have one digit each, so the rows that use it also show that dates are sent with
// leading zeros.
const QDate G1(2024, 3, 5);
const QDate G2(2024, 3, 31);

// One record serves as the body of nearly all the save rows, whether they save a contact, a
// deadline or a note: the client has to pass it on unchanged. Its letters outside ASCII and its
// key order are part of the check.
const Kayit KISI = Kayit::parse(R"({"tur":"gercek","ad":"Ayşe","soyad":"Çelik"})");
// 12 bytes: the 8-byte PNG signature and 4 of text. The upload row expects them back unchanged as
// the whole part.
const QByteArray PNG_BAYT = QByteArray("\x89PNG\r\n\x1a\nfoto", 12);

// Each character is one UTF-16 unit but two bytes in UTF-8, so a limit counted in bytes would cut
// the text at half the expected length.
QString uzun_metin(qsizetype n) { return QString(n, QChar(0x011F)); }  // "ğ": two bytes in UTF-8

// Each row gives name, call, method, path and query, then, where needed, body, parts and the flag
// for a request without login headers. The save operations come in pairs: without an id they must
// send POST to the collection, with an id PUT to the record, both with the same body. A new client
// operation needs at least one row here, and one more for each optional argument that changes the
// path, the query or the body.
std::vector<Satir> satirlar()
{
    // The text form of KISI. The save rows send KISI and compare with this, so the two must be
    // changed together.
    const char* K = R"({"tur":"gercek","ad":"Ayşe","soyad":"Çelik"})";
    using O = std::optional<QString>;
    // Missing values follow different rules, and the rows pin them down. In a query an optional
    // without a value is left out, and an empty one mostly is too, as in "kisiler bos filtre"; but
    // gelismeler sends "kisi_id=" for an empty one. The search text of kisiler is sent even when
    // empty, while topluluk_uyeleri omits it. In a JSON body a missing value is written as null
    // and keeps its key, for example dosya_id in sure_hesapla.
    std::vector<Satir> s = {
        // Account and session
        {"kayit_kodu_iste", [](ApiIstemcisi& a) { a.kayit_kodu_iste("ayse@ornek.com"); }, "POST", "/kayit/eposta-kodu", "", R"({"eposta":"ayse@ornek.com"})"},
        {"kayit", [](ApiIstemcisi& a) { a.kayit(Kayit::parse(R"({"tur":"avukat","eposta":"a@b.com","ad":"Ayşe"})")); }, "POST", "/kayit", "", R"({"tur":"avukat","eposta":"a@b.com","ad":"Ayşe"})"},
        {"sifirlama_iste", [](ApiIstemcisi& a) { a.sifirlama_iste("a@b.com"); }, "POST", "/parola-sifirlama/iste", "", R"({"eposta":"a@b.com"})"},
        {"sifirlama_tamamla", [](ApiIstemcisi& a) { a.sifirlama_tamamla("a@b.com", "123456", "yeni parola"); }, "POST", "/parola-sifirlama/tamamla", "", R"({"eposta":"a@b.com","kod":"123456","parola":"yeni parola"})"},
        {"giris", [](ApiIstemcisi& a) { a.giris("a@b.com", "gizli+1&2"); }, "POST", "/giris", "", R"({"eposta":"a@b.com","parola":"gizli+1&2"})"},
        {"ben", [](ApiIstemcisi& a) { a.ben(); }, "GET", "/ben", ""},
        {"profil_guncelle", [](ApiIstemcisi& a) { a.profil_guncelle(Kayit::parse(R"({"unvan":"Av.","ad":"Ayşe"})")); }, "PUT", "/ben", "", R"({"unvan":"Av.","ad":"Ayşe"})"},
        {"foto_yukle", [](ApiIstemcisi& a) { a.foto_yukle(PNG_BAYT); }, "PUT", "/ben/foto", "", nullptr, {{"dosya", "foto.png", "image/png", {}, PNG_BAYT}}},
        {"foto_sil", [](ApiIstemcisi& a) { a.foto_sil(); }, "DELETE", "/ben/foto", ""},
        {"foto", [](ApiIstemcisi& a) { a.foto(); }, "GET", "/ben/foto", ""},
        {"parola_degistir", [](ApiIstemcisi& a) { a.parola_degistir("eski", "yeni"); }, "POST", "/ben/parola", "", R"({"eski":"eski","yeni":"yeni"})"},
        {"parola_dogrula", [](ApiIstemcisi& a) { a.parola_dogrula("gizli"); }, "POST", "/ben/parola-dogrula", "", R"({"parola":"gizli"})"},
        {"tercihler", [](ApiIstemcisi& a) { a.tercihler(); }, "GET", "/tercihler", ""},
        {"tercih_kaydet", [](ApiIstemcisi& a) { a.tercih_kaydet(Kayit::parse(R"({"gorunum":{"yazi_boyutu":115,"ekran_kilidi_dk":10}})")); }, "PUT", "/tercihler", "", R"({"gorunum":{"yazi_boyutu":115,"ekran_kilidi_dk":10}})"},
        // Versions
        {"surum", [](ApiIstemcisi& a) { a.surum(); }, "GET", "/surum", ""},
        {"surum_indir", [](ApiIstemcisi& a) { a.surum_indir("/surum/indir/Avelora-1.2.0.exe", [](QByteArrayView) { return true; }); }, "GET", "/surum/indir/Avelora-1.2.0.exe", "", nullptr, {}, true},
        // Reference data and lists
        {"referans", [](ApiIstemcisi& a) { a.referans(); }, "GET", "/referans", ""},
        {"listeler", [](ApiIstemcisi& a) { a.listeler(); }, "GET", "/listeler", ""},
        {"liste_ekle", [](ApiIstemcisi& a) { a.liste_ekle("mahkemeler", "Ankara 1. Asliye"); }, "POST", "/listeler/mahkemeler", "", R"({"deger":"Ankara 1. Asliye"})"},
        {"liste_sil bosluk ve egik cizgi", [](ApiIstemcisi& a) { a.liste_sil("mahkemeler", "Çorum 1/2 Asliye+İş"); }, "DELETE", "/listeler/mahkemeler/%C3%87orum%201%2F2%20Asliye%2B%C4%B0%C5%9F", ""},
        // Contacts
        {"kisiler bos", [](ApiIstemcisi& a) { a.kisiler(); }, "GET", "/kisiler", "ara="},
        {"kisiler dolu", [](ApiIstemcisi& a) { a.kisiler("ali veli&x=1", O("muvekkil")); }, "GET", "/kisiler", "ara=ali%20veli%26x%3D1&filtre=muvekkil"},
        {"kisiler bos filtre", [](ApiIstemcisi& a) { a.kisiler("", O("")); }, "GET", "/kisiler", "ara="},
        {"kisi", [](ApiIstemcisi& a) { a.kisi("k1"); }, "GET", "/kisiler/k1", ""},
        {"kisi id tek parca", [](ApiIstemcisi& a) { a.kisi("a/b?c"); }, "GET", "/kisiler/a%2Fb%3Fc", ""},
        {"kisi_kaydet yeni", [](ApiIstemcisi& a) { a.kisi_kaydet(KISI); }, "POST", "/kisiler", "", K},
        {"kisi_kaydet var olan", [](ApiIstemcisi& a) { a.kisi_kaydet(KISI, O("k1")); }, "PUT", "/kisiler/k1", "", K},
        {"kisi_sil", [](ApiIstemcisi& a) { a.kisi_sil("k1"); }, "DELETE", "/kisiler/k1", ""},
        {"kisi_catisma muvekkil", [](ApiIstemcisi& a) { a.kisi_catisma("k1", true); }, "GET", "/kisiler/k1/catisma", "muvekkil=true"},
        {"kisi_catisma haric", [](ApiIstemcisi& a) { a.kisi_catisma("k1", false, O("d9")); }, "GET", "/kisiler/k1/catisma", "muvekkil=false&haric_dosya=d9"},
        {"kisi_finansi", [](ApiIstemcisi& a) { a.kisi_finansi("k1"); }, "GET", "/kisiler/k1/finans", ""},
        // Case files
        {"dosyalar bos", [](ApiIstemcisi& a) { a.dosyalar(); }, "GET", "/dosyalar", "ara="},
        {"dosyalar dolu", [](ApiIstemcisi& a) { a.dosyalar("2024/15", O("derdest"), O("hukuk")); }, "GET", "/dosyalar", "ara=2024%2F15&durum=derdest&kol=hukuk"},
        {"dosya", [](ApiIstemcisi& a) { a.dosya("d1"); }, "GET", "/dosyalar/d1", ""},
        {"dosya_kaydet yeni", [](ApiIstemcisi& a) { a.dosya_kaydet(KISI); }, "POST", "/dosyalar", "", K},
        {"dosya_kaydet var olan", [](ApiIstemcisi& a) { a.dosya_kaydet(KISI, O("d1")); }, "PUT", "/dosyalar/d1", "", K},
        {"dosya_surec", [](ApiIstemcisi& a) { a.dosya_surec("d1", Kayit::parse(R"({"bekleyen":null,"asama":"tahkikat"})")); }, "PATCH", "/dosyalar/d1/surec", "", R"({"bekleyen":null,"asama":"tahkikat"})"},
        {"dosya_sil", [](ApiIstemcisi& a) { a.dosya_sil("d1"); }, "DELETE", "/dosyalar/d1", ""},
        {"dosya_akisi", [](ApiIstemcisi& a) { a.dosya_akisi("d1"); }, "GET", "/dosyalar/d1/akis", ""},
        {"dosyanin_kararlari", [](ApiIstemcisi& a) { a.dosyanin_kararlari("d1"); }, "GET", "/dosyalar/d1/kararlar", ""},
        // Calendar
        {"takvim bos", [](ApiIstemcisi& a) { a.takvim(); }, "GET", "/takvim", ""},
        {"takvim dolu", [](ApiIstemcisi& a) { a.takvim(G1, G2, O("d1")); }, "GET", "/takvim", "baslangic=2024-03-05&bitis=2024-03-31&dosya_id=d1"},
        {"takvim bos dosya", [](ApiIstemcisi& a) { a.takvim(std::nullopt, G2, O("")); }, "GET", "/takvim", "bitis=2024-03-31"},
        {"takvim_getir", [](ApiIstemcisi& a) { a.takvim_getir("t1"); }, "GET", "/takvim/t1", ""},
        {"takvim_kaydet yeni", [](ApiIstemcisi& a) { a.takvim_kaydet(KISI); }, "POST", "/takvim", "", K},
        {"takvim_kaydet var olan", [](ApiIstemcisi& a) { a.takvim_kaydet(KISI, O("t1")); }, "PUT", "/takvim/t1", "", K},
        {"takvim_tamamla", [](ApiIstemcisi& a) { a.takvim_tamamla("t1", true); }, "POST", "/takvim/t1/tamamla", "", R"({"tamamlandi":true})"},
        {"takvim_sil", [](ApiIstemcisi& a) { a.takvim_sil("t1"); }, "DELETE", "/takvim/t1", ""},
        // Deadlines
        {"sureler varsayilan", [](ApiIstemcisi& a) { a.sureler(); }, "GET", "/sureler", "durum=bekliyor"},
        {"sureler bos durum", [](ApiIstemcisi& a) { a.sureler("", O("d1")); }, "GET", "/sureler", "durum=&dosya_id=d1"},
        {"sure", [](ApiIstemcisi& a) { a.sure("s1"); }, "GET", "/sureler/s1", ""},
        {"sure_sablonlari hepsi", [](ApiIstemcisi& a) { a.sure_sablonlari(); }, "GET", "/sure-sablonlari", ""},
        {"sure_sablonlari kol", [](ApiIstemcisi& a) { a.sure_sablonlari(O("ceza")); }, "GET", "/sure-sablonlari", "kol=ceza"},
        {"sure_hesapla dosyasiz", [](ApiIstemcisi& a) { a.sure_hesapla(G1, 2, "hafta"); }, "POST", "/sureler/hesapla", "", R"({"baslangic":"2024-03-05","miktar":2,"birim":"hafta","dosya_id":null})"},
        {"sure_hesapla dosyali", [](ApiIstemcisi& a) { a.sure_hesapla(G1, 15, "gun", O("d1")); }, "POST", "/sureler/hesapla", "", R"({"baslangic":"2024-03-05","miktar":15,"birim":"gun","dosya_id":"d1"})"},
        {"sure_kaydet yeni", [](ApiIstemcisi& a) { a.sure_kaydet(KISI); }, "POST", "/sureler", "", K},
        {"sure_kaydet var olan", [](ApiIstemcisi& a) { a.sure_kaydet(KISI, O("s1")); }, "PUT", "/sureler/s1", "", K},
        {"sure_durum", [](ApiIstemcisi& a) { a.sure_durum("s1", "tamamlandi"); }, "POST", "/sureler/s1/durum", "", R"({"durum":"tamamlandi"})"},
        {"sure_sil", [](ApiIstemcisi& a) { a.sure_sil("s1"); }, "DELETE", "/sureler/s1", ""},
        // Papers
        {"evraklar bos", [](ApiIstemcisi& a) { a.evraklar(); }, "GET", "/evrak", "ara="},
        {"evraklar dolu", [](ApiIstemcisi& a) { a.evraklar(O("gelen"), O("d1"), "tebligat"); }, "GET", "/evrak", "ara=tebligat&yon=gelen&dosya_id=d1"},
        {"evrak", [](ApiIstemcisi& a) { a.evrak("e1"); }, "GET", "/evrak/e1", ""},
        {"evrak_kaydet yeni", [](ApiIstemcisi& a) { a.evrak_kaydet(KISI); }, "POST", "/evrak", "", K},
        {"evrak_kaydet var olan", [](ApiIstemcisi& a) { a.evrak_kaydet(KISI, O("e1")); }, "PUT", "/evrak/e1", "", K},
        {"evrak_sil", [](ApiIstemcisi& a) { a.evrak_sil("e1"); }, "DELETE", "/evrak/e1", ""},
        // Finance
        {"finans_ozeti", [](ApiIstemcisi& a) { a.finans_ozeti(); }, "GET", "/finans/ozet", ""},
        {"hareketler bos", [](ApiIstemcisi& a) { a.hareketler(); }, "GET", "/finans/hareketler", ""},
        {"hareketler dolu", [](ApiIstemcisi& a) { a.hareketler(O("kasa"), O("k1"), O("d1")); }, "GET", "/finans/hareketler", "hesap=kasa&kisi_id=k1&dosya_id=d1"},
        {"hareket_kaydet yeni", [](ApiIstemcisi& a) { a.hareket_kaydet(KISI); }, "POST", "/finans/hareketler", "", K},
        {"hareket_kaydet var olan", [](ApiIstemcisi& a) { a.hareket_kaydet(KISI, O("h1")); }, "PUT", "/finans/hareketler/h1", "", K},
        {"hareket_sil", [](ApiIstemcisi& a) { a.hareket_sil("h1"); }, "DELETE", "/finans/hareketler/h1", ""},
        {"beklenen_odemeler bos", [](ApiIstemcisi& a) { a.beklenen_odemeler(); }, "GET", "/finans/beklenen", ""},
        {"beklenen_odemeler kisi", [](ApiIstemcisi& a) { a.beklenen_odemeler(O("k1")); }, "GET", "/finans/beklenen", "kisi_id=k1"},
        {"sozlesmeler bos", [](ApiIstemcisi& a) { a.sozlesmeler(); }, "GET", "/sozlesmeler", ""},
        {"sozlesmeler kisi", [](ApiIstemcisi& a) { a.sozlesmeler(O("k1")); }, "GET", "/sozlesmeler", "kisi_id=k1"},
        {"sozlesme", [](ApiIstemcisi& a) { a.sozlesme("z1"); }, "GET", "/sozlesmeler/z1", ""},
        {"sozlesme_kaydet yeni", [](ApiIstemcisi& a) { a.sozlesme_kaydet(KISI); }, "POST", "/sozlesmeler", "", K},
        {"sozlesme_kaydet var olan", [](ApiIstemcisi& a) { a.sozlesme_kaydet(KISI, O("z1")); }, "PUT", "/sozlesmeler/z1", "", K},
        {"sozlesme_sil", [](ApiIstemcisi& a) { a.sozlesme_sil("z1"); }, "DELETE", "/sozlesmeler/z1", ""},
        // Notes
        {"notlar bos", [](ApiIstemcisi& a) { a.notlar(); }, "GET", "/notlar", "ara=&hatirlatmali=false"},
        {"notlar dolu", [](ApiIstemcisi& a) { a.notlar("dava", O("fikir"), true, O("d1"), O("k1")); }, "GET", "/notlar", "ara=dava&hatirlatmali=true&tur=fikir&dosya_id=d1&kisi_id=k1"},
        {"not_kaydet yeni", [](ApiIstemcisi& a) { a.not_kaydet(KISI); }, "POST", "/notlar", "", K},
        {"not_kaydet var olan", [](ApiIstemcisi& a) { a.not_kaydet(KISI, O("n1")); }, "PUT", "/notlar/n1", "", K},
        {"not_isaretle sabit", [](ApiIstemcisi& a) { a.not_isaretle("n1", "sabit", true); }, "POST", "/notlar/n1/sabit", "", R"({"deger":true})"},
        {"not_isaretle yapildi", [](ApiIstemcisi& a) { a.not_isaretle("n1", "yapildi", false); }, "POST", "/notlar/n1/yapildi", "", R"({"deger":false})"},
        {"not_sil", [](ApiIstemcisi& a) { a.not_sil("n1"); }, "DELETE", "/notlar/n1", ""},
        // Powers of attorney
        {"vekaletnameler bos", [](ApiIstemcisi& a) { a.vekaletnameler(); }, "GET", "/vekaletnameler", "ara="},
        {"vekaletnameler dolu", [](ApiIstemcisi& a) { a.vekaletnameler(O("k1"), O("d1"), O("gecerli"), "x"); }, "GET", "/vekaletnameler", "ara=x&kisi_id=k1&dosya_id=d1&durum=gecerli"},
        {"vekalet_kaydet yeni", [](ApiIstemcisi& a) { a.vekalet_kaydet(KISI); }, "POST", "/vekaletnameler", "", K},
        {"vekalet_kaydet var olan", [](ApiIstemcisi& a) { a.vekalet_kaydet(KISI, O("v1")); }, "PUT", "/vekaletnameler/v1", "", K},
        {"vekalet_sil", [](ApiIstemcisi& a) { a.vekalet_sil("v1"); }, "DELETE", "/vekaletnameler/v1", ""},
        // Decision library
        {"kararlar bos", [](ApiIstemcisi& a) { a.kararlar(); }, "GET", "/kararlar", "ara="},
        {"kararlar dolu", [](ApiIstemcisi& a) { a.kararlar("kira", O("emsal"), O("Yargıtay"), O("d1")); }, "GET", "/kararlar", "ara=kira&etiket=emsal&mahkeme=Yarg%C4%B1tay&dosya_id=d1"},
        {"karar", [](ApiIstemcisi& a) { a.karar("r1"); }, "GET", "/kararlar/r1", ""},
        {"karar_kaydet yeni", [](ApiIstemcisi& a) { a.karar_kaydet(KISI); }, "POST", "/kararlar", "", K},
        {"karar_kaydet var olan", [](ApiIstemcisi& a) { a.karar_kaydet(KISI, O("r1")); }, "PUT", "/kararlar/r1", "", K},
        {"karar_sil", [](ApiIstemcisi& a) { a.karar_sil("r1"); }, "DELETE", "/kararlar/r1", ""},
        {"karar_bagla", [](ApiIstemcisi& a) { a.karar_bagla("r1", "d1", "lehe"); }, "PUT", "/kararlar/r1/dosyalar", "", R"({"dosya_id":"d1","iliski":"lehe","dilekcede_kullanildi":false})"},
        {"karar_bagi_kaldir", [](ApiIstemcisi& a) { a.karar_bagi_kaldir("r1", "d1"); }, "DELETE", "/kararlar/r1/dosyalar/d1", ""},
        // History and undo
        {"islem_gecmisi ilk", [](ApiIstemcisi& a) { a.islem_gecmisi(); }, "GET", "/islem-gecmisi", "sinir=100"},
        {"islem_gecmisi sonraki", [](ApiIstemcisi& a) { a.islem_gecmisi(qint64(512), 50); }, "GET", "/islem-gecmisi", "sinir=50&once=512"},
        {"silinenler", [](ApiIstemcisi& a) { a.silinenler(); }, "GET", "/silinenler", ""},
        {"geri_al", [](ApiIstemcisi& a) { a.geri_al("kisiler", "k1"); }, "POST", "/silinenler/kisiler/k1/geri-al", ""},
        // Documents
        {"belge_yukle pdf", [](ApiIstemcisi& a) { a.belge_yukle(yol_("dilekçe.pdf")); }, "POST", "/belgeler", "", nullptr, {{"dosya", "dilekçe.pdf", "application/octet-stream", {}, "%PDF-1.4 deneme"}}},
        {"belge_yukle buyuk harfli fotograf", [](ApiIstemcisi& a) { a.belge_yukle(yol_("SCAN.JPG"), O("d1")); }, "POST", "/belgeler", "", nullptr, {{"dosya", "SCAN.pdf", "application/octet-stream", "%PDF", {}}, {"dosya_id", "", "", {}, "d1"}}},
        {"belge_yukle bozuk fotograf", [](ApiIstemcisi& a) { a.belge_yukle(yol_("bozuk.jpeg")); }, "POST", "/belgeler", "", nullptr, {{"dosya", "bozuk.jpeg", "application/octet-stream", {}, "resim degil"}}},
        {"belgeler", [](ApiIstemcisi& a) { a.belgeler(); }, "GET", "/belgeler", ""},
        {"belge_ara", [](ApiIstemcisi& a) { a.belge_ara("kira sözleşmesi"); }, "GET", "/belgeler/ara", "ara=kira%20s%C3%B6zle%C5%9Fmesi"},
        {"belge_ara bos", [](ApiIstemcisi& a) { a.belge_ara(""); }, "GET", "/belgeler/ara", "ara="},
        {"belge", [](ApiIstemcisi& a) { a.belge("b1"); }, "GET", "/belgeler/b1", ""},
        {"belge_icerik", [](ApiIstemcisi& a) { a.belge_icerik("b1"); }, "GET", "/belgeler/b1/icerik", ""},
        {"belge_sil", [](ApiIstemcisi& a) { a.belge_sil("b1"); }, "DELETE", "/belgeler/b1", ""},
        {"tebligat_oku", [](ApiIstemcisi& a) { a.tebligat_oku("b1"); }, "POST", "/belgeler/b1/tebligat", ""},
        // Writings
        {"yazilar bos", [](ApiIstemcisi& a) { a.yazilar(); }, "GET", "/yazilar", ""},
        {"yazilar sablon degil", [](ApiIstemcisi& a) { a.yazilar(std::nullopt, false); }, "GET", "/yazilar", "sablon=false"},
        {"yazilar dolu", [](ApiIstemcisi& a) { a.yazilar(O("d1"), true, "ihtar"); }, "GET", "/yazilar", "dosya_id=d1&sablon=true&ara=ihtar"},
        {"yazi", [](ApiIstemcisi& a) { a.yazi("y1"); }, "GET", "/yazilar/y1", ""},
        {"yazi_kaydet yeni", [](ApiIstemcisi& a) { a.yazi_kaydet(KISI); }, "POST", "/yazilar", "", K},
        {"yazi_kaydet var olan", [](ApiIstemcisi& a) { a.yazi_kaydet(KISI, O("y1")); }, "PUT", "/yazilar/y1", "", K},
        {"yazi_surumu", [](ApiIstemcisi& a) { a.yazi_surumu("y1", 3); }, "GET", "/yazilar/y1/surumler/3", ""},
        {"yazi_eslesen_dosya", [](ApiIstemcisi& a) { a.yazi_eslesen_dosya("Esas 2024/15"); }, "POST", "/yazilar/eslesen-dosya", "", R"({"metin":"Esas 2024/15"})"},
        {"yazi_sil", [](ApiIstemcisi& a) { a.yazi_sil("y1"); }, "DELETE", "/yazilar/y1", ""},
        {"belgeden_yazi", [](ApiIstemcisi& a) { a.belgeden_yazi("b1"); }, "POST", "/belgeler/b1/yazi", ""},
        // Calculations
        {"hesap_faiz", [](ApiIstemcisi& a) { a.hesap_faiz(Kayit::parse(R"({"tutar":1000,"tur":"yasal"})")); }, "POST", "/hesap/faiz", "", R"({"tutar":1000,"tur":"yasal"})"},
        {"hesap_dava", [](ApiIstemcisi& a) { a.hesap_dava(Kayit::parse(R"({"deger":5000})")); }, "POST", "/hesap/dava", "", R"({"deger":5000})"},
        {"hesap_vekalet", [](ApiIstemcisi& a) { a.hesap_vekalet(Kayit::parse(R"({"deger":5000})")); }, "POST", "/hesap/vekalet", "", R"({"deger":5000})"},
        {"hesap_icra", [](ApiIstemcisi& a) { a.hesap_icra(Kayit::parse(R"({"alacak":5000})")); }, "POST", "/hesap/icra", "", R"({"alacak":5000})"},
        // Support
        {"geri_bildirim_gonder ekransiz", [](ApiIstemcisi& a) { a.geri_bildirim_gonder("oneri", "Güzel olmuş"); }, "POST", "/destek/geri-bildirim", "", R"({"tur":"oneri","metin":"Güzel olmuş","ekran":null,"surum":")" AVELORA_SURUM R"("})"},
        {"geri_bildirim_gonder ekranli", [](ApiIstemcisi& a) { a.geri_bildirim_gonder("hata", "Kaydetmiyor", O("Ayarlar")); }, "POST", "/destek/geri-bildirim", "", R"({"tur":"hata","metin":"Kaydetmiyor","ekran":"Ayarlar","surum":")" AVELORA_SURUM R"("})"},
        {"geri_bildirimler", [](ApiIstemcisi& a) { a.geri_bildirimler(); }, "GET", "/destek/geri-bildirim", ""},
        // AI
        {"yz_durum", [](ApiIstemcisi& a) { a.yz_durum(); }, "GET", "/yz/durum", ""},
        {"yz_yardim", [](ApiIstemcisi& a) { a.yz_yardim(Kayit::parse(R"([{"rol":"kullanici","metin":"Nasıl?"}])")); }, "POST", "/yz/yardim", "", R"({"mesajlar":[{"rol":"kullanici","metin":"Nasıl?"}]})"},
        {"yz_duzelt", [](ApiIstemcisi& a) { a.yz_duzelt({"bir", "iki"}); }, "POST", "/yz/duzelt", "", R"({"paragraflar":["bir","iki"],"uslup":false})"},
        {"yz_belge_tani", [](ApiIstemcisi& a) { a.yz_belge_tani("b1"); }, "POST", "/yz/belge-tani/b1", ""},
        {"yz_taslak", [](ApiIstemcisi& a) { a.yz_taslak("Kiracı ödemiyor", "ihtarname"); }, "POST", "/yz/taslak", "", R"({"anlatim":"Kiracı ödemiyor","tur":"ihtarname","dosya_id":null})"},
        {"yz_revize", [](ApiIstemcisi& a) { a.yz_revize({"p"}, "kısalt", O("d1")); }, "POST", "/yz/revize", "", R"({"paragraflar":["p"],"istek":"kısalt","dosya_id":"d1"})"},
        // Legislation
        {"mevzuat_madde", [](ApiIstemcisi& a) { a.mevzuat_madde("TCK", "89"); }, "GET", "/mevzuat", "kanun=TCK&madde=89"},
        {"mevzuat_atif", [](ApiIstemcisi& a) { a.mevzuat_atif("TCK m. 89"); }, "GET", "/mevzuat/atif", "metin=TCK%20m.%2089"},
        // Connections, workspaces, sharing
        {"baglanti_bul", [](ApiIstemcisi& a) { a.baglanti_bul(O("ist"), O("12345"), std::nullopt); }, "POST", "/baglantilar/bul", "", R"({"baro_kodu":"ist","sicil_no":"12345","calisan_kodu":null})"},
        {"baglantilar", [](ApiIstemcisi& a) { a.baglantilar(); }, "GET", "/baglantilar", ""},
        {"baglanti_istegi", [](ApiIstemcisi& a) { a.baglanti_istegi("u1"); }, "POST", "/baglantilar", "", R"({"alici_id":"u1"})"},
        {"baglanti_yanitla", [](ApiIstemcisi& a) { a.baglanti_yanitla("g1", true); }, "POST", "/baglantilar/g1/yanit", "", R"({"kabul":true})"},
        {"baglanti_kaldir", [](ApiIstemcisi& a) { a.baglanti_kaldir("g1"); }, "DELETE", "/baglantilar/g1", ""},
        {"calisma_alanlari", [](ApiIstemcisi& a) { a.calisma_alanlari(); }, "GET", "/calisma-alanlari", ""},
        {"paylasimlar bos", [](ApiIstemcisi& a) { a.paylasimlar(); }, "GET", "/paylasimlar", ""},
        {"paylasimlar dosya", [](ApiIstemcisi& a) { a.paylasimlar(O("d1")); }, "GET", "/paylasimlar", "dosya_id=d1"},
        {"paylas dosya", [](ApiIstemcisi& a) { a.paylas("u1", O("d1")); }, "POST", "/paylasimlar", "", R"({"alici_id":"u1","dosya_id":"d1","kategori":null,"finans":false})"},
        {"paylas bolum", [](ApiIstemcisi& a) { a.paylas("u1", std::nullopt, true, O("dosyalar")); }, "POST", "/paylasimlar", "", R"({"alici_id":"u1","dosya_id":null,"kategori":"dosyalar","finans":true})"},
        {"paylasim_kaldir", [](ApiIstemcisi& a) { a.paylasim_kaldir("p1"); }, "DELETE", "/paylasimlar/p1", ""},
        {"gelismeler varsayilan", [](ApiIstemcisi& a) { a.gelismeler(); }, "GET", "/gelismeler", "gun=7&sinir=40"},
        {"gelismeler dolu", [](ApiIstemcisi& a) { a.gelismeler(G1, G2, O("k1"), 500, 30); }, "GET", "/gelismeler", "gun=30&sinir=500&baslangic=2024-03-05&bitis=2024-03-31&kisi_id=k1"},
        {"gelismeler bos kisi verildi", [](ApiIstemcisi& a) { a.gelismeler(std::nullopt, std::nullopt, O("")); }, "GET", "/gelismeler", "gun=7&sinir=40&kisi_id="},
        {"baglanti_raporu bos", [](ApiIstemcisi& a) { a.baglanti_raporu(); }, "GET", "/baglanti-raporu", ""},
        {"baglanti_raporu dolu", [](ApiIstemcisi& a) { a.baglanti_raporu(G1, G2, O("k1")); }, "GET", "/baglanti-raporu", "baslangic=2024-03-05&bitis=2024-03-31&kisi_id=k1"},
        // Community
        {"topluluk_profil", [](ApiIstemcisi& a) { a.topluluk_profil(); }, "GET", "/topluluk/profil", ""},
        {"topluluk_profil_kaydet", [](ApiIstemcisi& a) { a.topluluk_profil_kaydet(Kayit::parse(R"({"il":"Ankara","alanlar":["ceza"]})")); }, "PUT", "/topluluk/profil", "", R"({"il":"Ankara","alanlar":["ceza"]})"},
        {"topluluk_ayril", [](ApiIstemcisi& a) { a.topluluk_ayril(); }, "DELETE", "/topluluk/profil", ""},
        {"topluluk_uyeleri bos", [](ApiIstemcisi& a) { a.topluluk_uyeleri(); }, "GET", "/topluluk/uyeler", ""},
        {"topluluk_uyeleri dolu", [](ApiIstemcisi& a) { a.topluluk_uyeleri("ali", O("Ankara"), O("ceza")); }, "GET", "/topluluk/uyeler", "ara=ali&il=Ankara&alan=ceza"},
        {"tevkil_ilanlari bos", [](ApiIstemcisi& a) { a.tevkil_ilanlari(); }, "GET", "/tevkil/ilanlar", ""},
        {"tevkil_ilanlari il", [](ApiIstemcisi& a) { a.tevkil_ilanlari(O("İzmir")); }, "GET", "/tevkil/ilanlar", "il=%C4%B0zmir"},
        {"tevkil_ilan_ver", [](ApiIstemcisi& a) { a.tevkil_ilan_ver(Kayit::parse(R"({"il":"Ankara","ucret":500})")); }, "POST", "/tevkil/ilanlar", "", R"({"il":"Ankara","ucret":500})"},
        {"tevkil_benim", [](ApiIstemcisi& a) { a.tevkil_benim(); }, "GET", "/tevkil/benim", ""},
        {"tevkil_ozet", [](ApiIstemcisi& a) { a.tevkil_ozet(); }, "GET", "/tevkil/ozet", ""},
        {"tevkil_ilan_kapat", [](ApiIstemcisi& a) { a.tevkil_ilan_kapat("i1"); }, "POST", "/tevkil/ilanlar/i1/kapat", ""},
        {"tevkil_basvur mesajsiz", [](ApiIstemcisi& a) { a.tevkil_basvur("i1"); }, "POST", "/tevkil/ilanlar/i1/basvur", "", R"({"mesaj":null})"},
        {"tevkil_basvur mesajli", [](ApiIstemcisi& a) { a.tevkil_basvur("i1", O("Gelebilirim")); }, "POST", "/tevkil/ilanlar/i1/basvur", "", R"({"mesaj":"Gelebilirim"})"},
        {"tevkil_sec", [](ApiIstemcisi& a) { a.tevkil_sec("i1", "b2"); }, "POST", "/tevkil/ilanlar/i1/sec", "", R"({"basvuru_id":"b2"})"},
        {"tevkil_basvuru_geri_cek", [](ApiIstemcisi& a) { a.tevkil_basvuru_geri_cek("b2"); }, "DELETE", "/tevkil/basvurular/b2", ""},
        // Reports
        {"donem_raporu", [](ApiIstemcisi& a) { a.donem_raporu(G1, G2); }, "GET", "/raporlar/donem", "baslangic=2024-03-05&bitis=2024-03-31"},
        {"hata_bildir", [](ApiIstemcisi& a) { a.hata_bildir(Kayit::parse(R"({"ozet":"çöktü","ayrinti":"x"})")); }, "POST", "/hata-bildirimleri", "", R"({"ozet":"çöktü","ayrinti":"x"})"},
    };
    // The text is cut to its first 50000 characters (not bytes).
    s.push_back({"yazi_eslesen_dosya 60000 karakter", [](ApiIstemcisi& a) { a.yazi_eslesen_dosya(uzun_metin(60000)); },
                 "POST", "/yazilar/eslesen-dosya", "", nullptr, {}, false, [](const KayitliIstek& i) {
                     const Kayit g = i.json();
                     // metin must be the only key: the full text may not travel along under
                     // another name.
                     QCOMPARE(kayit::anahtarlar(g), QStringList{"metin"});
                     // 60000 characters go in and exactly the first 50000 may come out, which is
                     // 100000 bytes in UTF-8.
                     QCOMPARE(kayit::metin(g, "metin"), uzun_metin(50000));
                 }});
    return s;
}

// Built on first use and kept until the program ends. The row indexes and the references taken by
// the tests rely on this one unchanging vector.
const std::vector<Satir>& tablo()
{
    static const std::vector<Satir> t = satirlar();
    return t;
}

} // namespace

// Owns the temporary folder as a member, so the upload files last as long as the test object and
// are removed with it.
class TstApiIstemcisi : public QObject
{
    Q_OBJECT

    QTemporaryDir dizin_;

private slots:
    // Prepares the files that the belge_yukle rows send. Their names and contents are repeated in
    // those rows, so a change here needs the same change there.
    void initTestCase()
    {
        test_ortami::hazirla();
        // A failure in initTestCase makes Qt Test skip the remaining tests, which would otherwise
        // look for files in a folder that does not exist.
        QVERIFY(dizin_.isValid());
        // Must come before the first yol_ call, which dereferences this pointer.
        gecici = &dizin_;
        // The name has a letter outside ASCII, so the row also checks how the file name travels in
        // the multipart header.
        QFile pdf(yol_("dilekçe.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 deneme");
        pdf.close();
        QImage resim(300, 300, QImage::Format_RGB32);
        resim.fill(Qt::red);
        // The format is named explicitly and the extension is in capitals: a real photo, which the
        // row expects to arrive converted, as SCAN.pdf with content that begins with %PDF.
        QVERIFY(resim.save(yol_("SCAN.JPG"), "JPG"));
        QFile bozuk(yol_("bozuk.jpeg"));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        // Photo extension, but no image inside. The conversion cannot work, and the row expects
        // the file to be sent unchanged under its own name. The QFile destructor closes the file
        // at the end of the function.
        bozuk.write("resim degil");
    }

    // Every operation: exactly one request with its method, raw path, raw query and body, the
    // token and workspace headers (none for the installer stream).
    void islem_tablosu_data()
    {
        // Only the index goes through Qt Test's data table; the row itself holds functions and is
        // read from tablo().
        QTest::addColumn<int>("sira");
        for (size_t i = 0; i < tablo().size(); ++i)
            QTest::newRow(tablo()[i].ad) << int(i);
    }
    // Logs in and sets a workspace first, so that both headers have known values, then makes the
    // row's call and takes the single recorded request apart. Login happens for each row, also for
    // those whose own call needs no token, such as giris: they too are expected to carry both
    // headers.
    void islem_tablosu()
    {
        QFETCH(int, sira);
        const Satir& satir = tablo()[size_t(sira)];

        SahteSunucu sunucu;
        // The client takes its token from the jeton member of the login answer; the value returns
        // below as "Bearer J-123".
        sunucu.yanit("POST", "/giris", 200, R"({"jeton":"J-123","kullanici":{}})");
        ApiIstemcisi api(sunucu.adres());
        api.giris("a@b.com", "p");
        api.calisma_alani_ayarla(QStringLiteral("alan-7"));
        // Drops the login from the record; otherwise the count below would be 2 and the first
        // request would be the wrong one.
        sunucu.temizle();

        // No answer is scripted here for the row's own path, apart from giris, so the call has to
        // get along with the fake server's default answer. An exception would fail the row.
        satir.cagri(api);

        const auto istekler = sunucu.istekler();
        // Rules out repeated requests and extra lookups. It also protects front() below, because a
        // failed comparison leaves the function before an empty list is read.
        QCOMPARE(int(istekler.size()), 1);
        const KayitliIstek& i = istekler.front();
        QCOMPARE(i.yontem, satir.yontem);
        QCOMPARE(i.yol, satir.yol);
        QCOMPARE(i.sorgu, satir.sorgu);

        // The token and workspace were set above, so their absence here shows that the call leaves
        // them out on purpose, not that there was nothing to send.
        if (satir.oturum_basliksiz) {
            QVERIFY(!i.baslik_var("Authorization"));
            QVERIFY(!i.baslik_var("X-Calisma-Alani"));
        } else {
            QCOMPARE(i.baslik("Authorization"), QStringLiteral("Bearer J-123"));
            QCOMPARE(i.baslik("X-Calisma-Alani"), QStringLiteral("alan-7"));
        }

        if (satir.govde) {
            // Compared as a whole: a charset suffix after the type would fail.
            QCOMPARE(i.baslik("Content-Type"), QStringLiteral("application/json"));
            // Both sides go through the same parser and writer, so spacing does not matter while
            // values and key order do.
            QCOMPARE(kayit::yaz(i.json()), kayit::yaz(Kayit::parse(satir.govde)));
        } else if (satir.denetim) {
            satir.denetim(i);
            // A failed QCOMPARE inside denetim returns only from that lambda. Without this
            // question the test would carry on after the failure.
            if (QTest::currentTestFailed())
                return;
        } else if (satir.parcalar.empty()) {
            // Covers GET and DELETE, and also POST calls without data, such as tebligat_oku: they
            // must send no body at all, not even an empty JSON object.
            QVERIFY2(i.govde.isEmpty(), i.govde.constData());
        }

        if (!satir.parcalar.empty()) {
            // Only the beginning can be compared, because the boundary that follows is not fixed
            // by the row.
            QVERIFY(i.baslik("Content-Type").startsWith("multipart/form-data"));
            // Together with the lookup by name below, the equal count means that no unexpected
            // part was sent along.
            QCOMPARE(int(i.parcalar.size()), int(satir.parcalar.size()));
            for (const BeklenenParca& b : satir.parcalar) {
                const IstekParcasi* p = i.parca(b.ad);
                // Ends the test when the part is missing, before the pointer is used in the next
                // lines.
                QVERIFY2(p, qPrintable(b.ad));
                QCOMPARE(p->dosya_adi, b.dosya_adi);
                if (!b.tur.isEmpty())
                    QCOMPARE(p->tur, b.tur);
                QVERIFY(p->veri.startsWith(b.veri_basi));
                // A converted photo gives only a prefix in its row, since the exact PDF bytes are
                // not known in advance.
                if (!b.veri_tam.isEmpty())
                    QCOMPARE(p->veri, b.veri_tam);
            }
        }
    }

    // giris keeps the token; cikis forgets it and sends nothing.
    void giris_ve_cikis()
    {
        SahteSunucu sunucu;
        sunucu.yanit("POST", "/giris", 200, R"({"jeton":"J-9"})");
        ApiIstemcisi api(sunucu.adres());
        QVERIFY(!api.jeton_var());
        api.giris("a@b.com", "p");
        QVERIFY(api.jeton_var());
        // Empties the record so that the check after cikis sees only what cikis itself sends,
        // which must be nothing.
        sunucu.temizle();
        api.cikis();
        QVERIFY(!api.jeton_var());
        QVERIFY(sunucu.istekler().empty());
        // jeton_var() alone would not prove that the token is gone; the next real request does, by
        // having no Authorization header.
        api.ben();
        QVERIFY(!sunucu.son_istek().baslik_var("Authorization"));
    }

    // Without a token the Authorization header is absent (not empty); the same for the workspace.
    void basliklar_yalniz_ayarliyken()
    {
        SahteSunucu sunucu;
        ApiIstemcisi api(sunucu.adres());
        api.ben();
        // A copy of the request, so both header checks look at the same one.
        KayitliIstek i = sunucu.son_istek();
        QVERIFY(!i.baslik_var("Authorization"));
        QVERIFY(!i.baslik_var("X-Calisma-Alani"));

        // The id has a letter outside ASCII, and the header must carry it as UTF-8. This client
        // never logged in, so the workspace header is also shown not to depend on a token.
        api.calisma_alani_ayarla(QStringLiteral("büro-1"));
        api.ben();
        QCOMPARE(sunucu.son_istek().baslik("X-Calisma-Alani").toUtf8(), QStringLiteral("büro-1").toUtf8());
        QVERIFY(!sunucu.son_istek().baslik_var("Authorization"));

        // nullopt takes the workspace back, and the header has to disappear, not stay behind with
        // an empty value.
        api.calisma_alani_ayarla(std::nullopt);
        api.ben();
        QVERIFY(!sunucu.son_istek().baslik_var("X-Calisma-Alani"));
    }

    // A token or workspace id with a control character never reaches a header: the call fails
    // with the code of a broken login or a missing workspace, and nothing is sent.
    void basliga_uygunsuz_deger_data()
    {
        QTest::addColumn<QString>("jeton");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("kod");
        // Written into a header as it stands, the line break would end the value and the rest
        // would be read as a header of its own.
        QTest::newRow("jetonda satır sonu") << "J-1\r\nX-Sahte: 1" << "" << "oturum_gecersiz";
        // The NUL is added as a QChar because a string literal would end at it; a check that works
        // on C strings would see only "J-1".
        QTest::newRow("jetonda NUL") << QString("J-1") + QChar(0) + "x" << "" << "oturum_gecersiz";
        QTest::newRow("alanda satır sonu") << "J-1" << "alan\nX-Sahte: 1" << "calisma_alani_yok";
        // DEL is a control character too, but it lies above the printable ASCII range, so a test
        // for codes below the space alone would let it through.
        QTest::newRow("alanda DEL") << "J-1" << QString("alan") + QChar(0x7f) << "calisma_alani_yok";
    }
    void basliga_uygunsuz_deger()
    {
        QFETCH(QString, jeton);
        QFETCH(QString, alan);
        QFETCH(QString, kod);
        SahteSunucu sunucu;
        // Built with QJsonDocument so that the control characters are escaped properly; the
        // client's JSON parser then turns them back into the raw token.
        sunucu.yanit("POST", "/giris", 200, QJsonDocument(QJsonObject{{"jeton", jeton}}).toJson(QJsonDocument::Compact));
        ApiIstemcisi api(sunucu.adres());
        // The login itself has to succeed with the unsuitable token. The refusal comes only with
        // the next request, the first that would put it into a header.
        api.giris("a@b.com", "p");
        // An empty alan means that the row tests the token, and no workspace is set that could
        // cause the error instead.
        if (!alan.isEmpty())
            api.calisma_alani_ayarla(alan);
        sunucu.temizle();
        try {
            api.ben();
            QFAIL("hata bekleniyordu");
        } catch (const ApiHatasi& h) {
            QCOMPARE(h.kod, kod);
        }
        // The error must come before sending. Had the request gone out, the fake server would have
        // recorded it.
        QCOMPARE(int(sunucu.istekler().size()), 0);
    }

    // Answers have a largest size by kind, and every call a deadline besides the no-progress limit.
    void yanit_sinirlari_data()
    {
        QTest::addColumn<QString>("tur");          // json, belge
        QTest::addColumn<int>("boyut");            // bytes of the answer
        QTest::addColumn<int>("gecikme_ms");
        QTest::addColumn<QString>("kod");          // "" for success
        // The body built below is one byte shorter than boyut, here 999 bytes, under the JSON
        // limit of 2000.
        QTest::newRow("JSON sınırda") << "json" << 1000 << 0 << "";
        QTest::newRow("JSON sınırı aşar") << "json" << 3000 << 0 << "sunucu_hatasi";
        // 2999 bytes are too many for JSON but fit the limit of 8000 for raw content, so the limit
        // has to depend on the kind of call.
        QTest::newRow("belge JSON sınırını aşabilir") << "belge" << 3000 << 0 << "";
        // The status is 200, yet an answer over the limit is reported with the same code as a
        // server failure.
        QTest::newRow("belge sınırı aşar") << "belge" << 9000 << 0 << "sunucu_hatasi";
        // The answer comes after 3 s and the deadline is 800 ms. The no-progress limit is 30 s, so
        // only the deadline can end this call in time.
        QTest::newRow("JSON süresi doldu") << "json" << 10 << 3000 << "zaman_asimi";
    }
    void yanit_sinirlari()
    {
        QFETCH(QString, tur);
        QFETCH(int, boyut);
        QFETCH(int, gecikme_ms);
        QFETCH(QString, kod);
        SahteSunucu sunucu;
        // The fixed text takes 9 bytes and the filling boyut - 10, so 3000 gives 2999 bytes. max
        // keeps the count from going negative for sizes below 10.
        QByteArray govde = "{\"ad\":\"" + QByteArray(std::max(0, boyut - 10), 'a') + "\"}";
        SahteYanit y = SahteYanit::json(200, govde);
        y.gecikme = std::chrono::milliseconds(gecikme_ms);
        // The bytes stay the same text. Only their size matters here, because foto() hands them on
        // without reading them as an image.
        if (tur == "belge")
            y.tur = "image/png";
        sunucu.yanit("GET", tur == "belge" ? "/ben/foto" : "/ben", y);
        ApiIstemcisi api(sunucu.adres());
        api.zaman_asimi_ayarla(std::chrono::seconds(30));   // the no-progress limit stays out of the way
        // Starts from the default limits and replaces the three under test with small values, so
        // that a few thousand bytes are enough to pass them.
        ApiIstemcisi::YanitSinirlari sinirlar;
        sinirlar.json = 2000;
        sinirlar.belge = 8000;
        sinirlar.json_suresi = std::chrono::milliseconds(800);
        api.yanit_sinirlari_ayarla(sinirlar);
        // Stays empty when no ApiHatasi is thrown, which is what the success rows expect in kod.
        QString gelen_kod;
        try {
            if (tur == "belge")
                QCOMPARE(api.foto().size(), govde.size());
            else
                api.ben();
        } catch (const ApiHatasi& h) {
            gelen_kod = h.kod;
        }
        QCOMPARE(gelen_kod, kod);
    }

    void adresin_sonundaki_egik_cizgiler()
    {
        SahteSunucu sunucu;
        ApiIstemcisi api(sunucu.adres() + "///");
        // The slashes are removed when the address is taken over. Left in place, they would be put
        // before the path and the request below would not ask for plain /ben.
        QCOMPARE(api.adres(), sunucu.adres());
        api.ben();
        QCOMPARE(sunucu.son_istek().yol, QStringLiteral("/ben"));
    }

    // The installer stream: chunks in order, the announced length first, no login headers;
    // the caller may stop early; a failed status delivers nothing.
    void surum_indir_akisi()
    {
        SahteSunucu sunucu;
        // Large enough that it need not come in one piece. The letters run a to z over and over,
        // so pieces joined in the wrong order would show in the comparison.
        QByteArray icerik(700000, 'x');
        for (int i = 0; i < icerik.size(); ++i)
            icerik[i] = char('a' + i % 26);
        sunucu.yanit("GET", "/surum/indir/kur.exe", 200, icerik, "application/octet-stream");
        sunucu.yanit("GET", "/surum/indir/yok.exe", 404, R"({"detail":{"kod":"surum_yok"}})");
        ApiIstemcisi api(sunucu.adres());
        // Token and workspace are set although the download needs neither; only then does their
        // absence from the request mean anything.
        sunucu.yanit("POST", "/giris", 200, R"({"jeton":"J"})");
        api.giris("a", "b");
        api.calisma_alani_ayarla(QStringLiteral("alan"));

        QByteArray alinan;
        std::optional<qint64> boyut;
        int boyut_cagrisi = 0;
        bool boyut_once_geldi = true;
        api.surum_indir("/surum/indir/kur.exe",
                        [&](QByteArrayView p) {
                            // Turns false, and stays so, if a chunk arrives before the length call
                            // or after a second one.
                            boyut_once_geldi = boyut_once_geldi && boyut_cagrisi == 1;
                            // The view does not own its bytes, so they are copied here instead of
                            // keeping the view for later.
                            alinan.append(p);
                            return true;
                        },
                        [&](std::optional<qint64> b) {
                            ++boyut_cagrisi;
                            boyut = b;
                        });
        QCOMPARE(alinan, icerik);
        QCOMPARE(boyut_cagrisi, 1);
        QVERIFY(boyut_once_geldi);
        // Optional because a server may leave the length out; here it is announced and must equal
        // all 700000 bytes.
        QCOMPARE(boyut, std::optional<qint64>(icerik.size()));
        QVERIFY(!sunucu.son_istek().baslik_var("Authorization"));
        QVERIFY(!sunucu.son_istek().baslik_var("X-Calisma-Alani"));

        int parca_sayisi = 0;
        // Returns false on the first chunk, since 1 < 1 does not hold. The transfer must then end
        // without another chunk, and without an exception, which would fail the test. The length
        // callback may be left out.
        api.surum_indir("/surum/indir/kur.exe", [&](QByteArrayView) { return ++parca_sayisi < 1; });
        QCOMPARE(parca_sayisi, 1);

        bool parca_geldi = false;
        try {
            // The assignment both notes the chunk and returns true. The body of the 404 must not
            // come through here as if it were part of the installer; it is read for its code
            // instead.
            api.surum_indir("/surum/indir/yok.exe", [&](QByteArrayView) { return parca_geldi = true; });
            QFAIL("hata bekleniyordu");
        } catch (const ApiHatasi& h) {
            QCOMPARE(h.kod, QStringLiteral("surum_yok"));
            QCOMPARE(h.durum, 404);
        }
        QVERIFY(!parca_geldi);
    }

    // A path outside the installer folder fails before any connection is made.
    void surum_indir_yol_denetimi_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("baska yol") << "/ben";
        // The folder path alone names no installer, so having the right beginning is not enough.
        QTest::newRow("klasorun kendisi") << "/surum/indir";
        QTest::newRow("tam adres") << "http://baska.example/surum/indir/x.exe";
        // Begins with the permitted folder, but the two ".." steps lead from /surum/indir/ up to
        // the root and then to /ben. A check of the beginning alone would accept it.
        QTest::newRow("ust klasor") << "/surum/indir/../../ben";
        // The same path with encoded dots, in small and capital hex digits: the check must
        // recognise them in both spellings.
        QTest::newRow("kodlanmis ust klasor") << "/surum/indir/%2e%2e/%2E%2E/ben";
        QTest::newRow("bos") << "";
    }
    void surum_indir_yol_denetimi()
    {
        QFETCH(QString, yol);
        SahteSunucu sunucu;
        ApiIstemcisi api(sunucu.adres());
        bool parca_geldi = false;
        try {
            api.surum_indir(yol, [&](QByteArrayView) { return parca_geldi = true; });
            QFAIL("gecersiz_bilgi bekleniyordu");
        } catch (const ApiHatasi& h) {
            QCOMPARE(h.kod, QStringLiteral("gecersiz_bilgi"));
            // Status 0, as for other failures without an HTTP answer, because the path is refused
            // before anything is sent.
            QCOMPARE(h.durum, 0);
        }
        QVERIFY(!parca_geldi);
        QVERIFY(sunucu.istekler().empty());
    }

    // Six workers share one client at the same time (connection reuse with locks).
    void alti_is_birlikte()
    {
        SahteSunucu sunucu;
        SahteYanit tutulan;
        // Answers to /ben are held back until birak opens this gate, which lets the requests pile
        // up at the server.
        tutulan.kapi = "kapi";
        sunucu.yanit("GET", "/ben", tutulan);
        auto api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        std::atomic<int> basarili{0};
        std::vector<std::thread> isler;
        // Six threads with five calls each make the 30 checked below. Each thread holds its own
        // share of the client through the captured pointer.
        for (int i = 0; i < 6; ++i)
            isler.emplace_back([api, &basarili] {
                for (int j = 0; j < 5; ++j) {
                    // An exception that left a thread function would end the whole program. Here a
                    // failed call is simply not counted and shows up as a total below 30.
                    try {
                        api->ben();
                        ++basarili;
                    } catch (...) {
                    }
                }
            });
        // Six requests waiting at once show that the client holds no lock for the length of a
        // call; otherwise only one could reach the gate. The result is stored and checked after
        // the joins, because a QVERIFY here could leave the function and destroy threads that are
        // still running.
        const bool hepsi_bekliyor = sunucu.bekleyenleri_bekle("kapi", 6);
        // Opened even when fewer than six arrived; otherwise the joins would wait for calls still
        // held at the gate.
        sunucu.birak("kapi");
        for (auto& t : isler)
            t.join();
        QVERIFY(hepsi_bekliyor);
        QCOMPARE(basarili.load(), 30);
        // As many requests as calls: none was sent twice, for example after a reused connection
        // had been closed.
        QCOMPARE(int(sunucu.istekler().size()), 30);
    }
};

AVELORA_TEST(TstApiIstemcisi)
#include "tst_api_istemcisi.moc"
