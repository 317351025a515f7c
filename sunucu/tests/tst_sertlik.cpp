// What the server refuses and keeps to itself: linked ids only where readable, shares of deleted
// case files, documents of money movements, private notes, look-up limits, hostile bodies, slow
// clients, PDF reading, limits of fields, lock-out, expiring logins and the private data folder.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tst_sertlik {

// A raw connection, for what an HTTP library would not send: headers without their body,
// or nothing at all.
class HamBaglanti {
public:
    // Connects to the local machine at once. A failure is not thrown but kept for bagli(), which a
    // test asks before it relies on the connection; port and address go in network byte order, as
    // the socket calls demand.
    explicit HamBaglanti(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_port = htons(static_cast<uint16_t>(port));
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bagli_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0;
        // A receive waits at most 30 seconds, so a server that never answers makes oku() return
        // what it has instead of hanging the test run.
        timeval sure{30, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &sure, sizeof sure);
    }
    // The object owns its descriptor and closes it here. Keep it in one place, as a local or
    // behind a unique_ptr as the tests do: a copy would close the same descriptor a second time.
    ~HamBaglanti() { ::close(fd_); }
    bool bagli() const { return bagli_; }
    // MSG_NOSIGNAL turns writing to a connection the server has closed into a false result;
    // otherwise SIGPIPE would end the whole test process. A partial send counts as failure too.
    bool gonder(const std::string& veri) { return ::send(fd_, veri.data(), veri.size(), MSG_NOSIGNAL) == ssize_t(veri.size()); }
    // The status line and whatever came with it, up to the time-out.
    std::string oku()
    {
        std::string gelen;
        char tampon[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, tampon, sizeof tampon, 0);
            // Zero means the server closed the connection, a negative value an error or the
            // time-out; either way the text gathered so far is returned, possibly empty.
            if (n <= 0)
                break;
            gelen.append(tampon, std::size_t(n));
            // Stops once the headers are complete and a closing brace has arrived, as the answers
            // read here are short JSON objects. Without this, a connection kept open would cost
            // the full time-out.
            if (gelen.find("\r\n\r\n") != std::string::npos && gelen.find('}') != std::string::npos)
                break;
        }
        return gelen;
    }

private:
    int fd_ = -1;
    bool bagli_ = false;
};

namespace {

// Must be the password hesap_ac gives its accounts, because the tests below log in with it on
// accounts opened by that helper.
const std::string PAROLA = "Gizli-Parola-123";

// Builds a one-page PDF around the given text. The same text gives the same bytes, so tests can
// build it again to compare a download. The text goes unescaped into a PDF string, so it must hold
// no backslash or unbalanced parenthesis.
std::string kucuk_pdf(const std::string& metin)
{
    const std::string akis = "BT /F1 12 Tf 20 100 Td (" + metin + ") Tj ET";
    // Objects are numbered by their place in this list, from 1, and refer to each other by those
    // numbers (the page names 4 0 R for its stream). Reordering or inserting an entry means
    // renumbering the references.
    std::vector<std::string> nesneler = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(akis.size()) + " >>\nstream\n" + akis + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> yerler;
    for (std::size_t i = 0; i < nesneler.size(); ++i) {
        // The offset is taken before the object is appended, since the table must point at its
        // first byte. The header line is 9 bytes long, so object 1 is at 9.
        yerler.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + nesneler[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Six entries: the free entry 0 and the five objects. This count and the /Size in the trailer
    // change together with the list above.
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (std::size_t y : yerler) {
        char satir[32];
        // A cross-reference entry is exactly 20 bytes, 10 digits, 5 digits, the letter and the
        // blanks with the newline; the blank before the newline is part of that length. Object 1
        // gives "0000000009 00000 n ".
        std::snprintf(satir, sizeof satir, "%010zu 00000 n \n", y);
        pdf += satir;
    }
    return pdf + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// Writes a stored record's data as an older or careless program might have left it.
void veriyi_boz(const QString& klasor, const std::string& id, const std::string& veri)
{
    {
        // The inner block makes the query and the connection object go out of scope before
        // removeDatabase, which warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bozucu");
        db.setDatabaseName(QDir(klasor).filePath("veri.sqlite"));
        // The running server has the same database open, so a held lock is waited for, up to 10
        // seconds, instead of failing the write.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.prepare("UPDATE kayitlar SET veri = ? WHERE id = ?"));
        q.addBindValue(QString::fromStdString(veri));
        q.addBindValue(QString::fromStdString(id).toLongLong());
        QVERIFY(q.exec());
        // An unknown id would update nothing and raise no error; the test would then go on with an
        // undamaged record and prove nothing.
        QCOMPARE(q.numRowsAffected(), 1);
        db.close();
    }
    // The name must be free again, because the function runs once for each data row.
    QSqlDatabase::removeDatabase("bozucu");
}

// An empty string stands for an answer without an id, such as a refusal; the tests check for it
// where the id is needed later.
std::string kimlik(const Yanit& y) { return y.govde.is_object() ? y.govde.value("id", "") : ""; }

}  // namespace

// The tests share one server and three accounts, so a test that moves the shared clock or widens
// B's share of F1 sets it back. Tests that lock an account, use up its look-ups or count its
// deleted records open an account of their own, and those needing other server settings start
// their own server.
class TstSertlik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Owner A; colleague B with case file F1 shared (money not shared); employee E with the
    // calendar section only. P1 is A's client on F1 and the other side on F2 (not shared);
    // P2 appears only on F2.
    void initTestCase()
    {
        // Allows three look-ups, the number bakma_siniri uses up before it expects a refusal.
        s_ = std::make_unique<TestSunucusu>(QStringList{"--bakma-siniri", "3"});
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        b_ = std::make_unique<Istemci>(s_->port());
        e_ = std::make_unique<Istemci>(s_->port());
        a_id_ = hesap_ac(*s_, *a_, "avukat", "a@sertlik.tr", "4001").value("id", "");
        b_id_ = hesap_ac(*s_, *b_, "avukat", "b@sertlik.tr", "4002").value("id", "");
        e_id_ = hesap_ac(*s_, *e_, "calisan", "e@sertlik.tr").value("id", "");
        QVERIFY(!a_id_.empty() && !b_id_.empty() && !e_id_.empty());
        for (Istemci* diger : {b_.get(), e_.get()}) {
            // The two accounts are fresh, so the first incoming request is the one just sent by A.
            const std::string hedef = diger == b_.get() ? b_id_ : e_id_;
            QCOMPARE(a_->iste("POST", "/baglantilar", {{"alici_id", hedef}}).durum, 200);
            const std::string istek = diger->iste("GET", "/baglantilar").govde["gelen"][0]["id"];
            QCOMPARE(diger->iste("POST", "/baglantilar/" + istek + "/yanit", {{"kabul", true}}).durum, 200);
        }
        p1_ = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Pınar"}, {"soyad", "Bir"}}));
        p2_ = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Gizli"}, {"soyad", "İki"}}));
        // Opens a case file of A with the given parties and returns its id, empty if it was
        // refused.
        auto dosya = [&](const std::string& esas, const Json& taraflar) {
            return kimlik(a_->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", esas}}}},
                                                         {"taraflar", taraflar}}));
        };
        f1_ = dosya("2025/1", {{{"kisi_id", p1_}, {"rol", "davaci"}, {"muvekkil_mi", true}}});
        // P1 is A's client on F1 and the opponent of A's client P2 here. This is the conflict that
        // bagli_adlar_okunmaz expects the owner to be warned of and B not to learn.
        f2_ = dosya("2025/2", {{{"kisi_id", p1_}, {"rol", "davali"}, {"muvekkil_mi", false}},
                               {{"kisi_id", p2_}, {"rol", "davaci"}, {"muvekkil_mi", true}}});
        QVERIFY(!p1_.empty() && !p2_.empty() && !f1_.empty() && !f2_.empty());
        // The share carries no money, the starting point of para_belgesi, which opens the money
        // and closes it again.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", b_id_}, {"dosya_id", f1_}, {"finans", false}}).durum, 200);
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", e_id_}, {"kategori", "takvim"}}).durum, 200);
        // From here on E's requests are aimed at A's records, which the rows with "e" and the
        // private note depend on.
        e_->alan = a_id_;
    }
    void cleanupTestCase() { s_.reset(); }

    // A linked id the caller may not read is refused exactly as one that does not exist.
    void bagli_kimlik_yazilmaz_data()
    {
        QTest::addColumn<QString>("kim");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        // This row and the next belong together: P2 exists but is closed to the employee, 999999
        // does not exist, and both must give the same 400 and code. A difference would tell the
        // employee which ids are real.
        QTest::newRow("takvim çalışanı başka kişiyi") << "e" << "/takvim" << R"({"tur":"Toplantı","kisi_id":"P2"})" << 400 << "kisi_bulunamadi";
        QTest::newRow("takvim çalışanı olmayan kişiyi") << "e" << "/takvim" << R"({"tur":"Toplantı","kisi_id":"999999"})" << 400 << "kisi_bulunamadi";
        QTest::newRow("takvim çalışanı dosyayı") << "e" << "/takvim" << R"({"tur":"Toplantı","dosya_id":"F2"})" << 404 << "kayit_bulunamadi";
        QTest::newRow("meslektaş dosyada olmayan kişiyi") << "b" << "/notlar" << R"({"icerik":"x","dosya_id":"F1","kisi_id":"P2"})" << 400 << "kisi_bulunamadi";
        QTest::newRow("meslektaş paylaşılmayan dosyayı") << "b" << "/sureler" << R"({"baslik":"x","dosya_id":"F2"})" << 404 << "kayit_bulunamadi";
        // The allowed case. P1 is a party of the shared F1, so the note is taken; it shows that
        // the refusals above depend on what B may read and not on linking as such.
        QTest::newRow("meslektaş dosyadaki kişiyi") << "b" << "/notlar" << R"({"icerik":"x","dosya_id":"F1","kisi_id":"P1"})" << 200 << "";
        QTest::newRow("çalışan sahibin belgesini") << "e" << "/takvim" << R"({"tur":"x","belge_id":"BELGE"})" << 404 << "belge_bulunamadi";
    }
    void bagli_kimlik_yazilmaz()
    {
        QFETCH(QString, kim);
        QFETCH(QString, yol);
        QFETCH(QString, govde);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        // Uploaded by A on the first row and kept in the member, so the later rows reuse the same
        // document.
        if (belge_.empty())
            belge_ = kimlik(a_->cok_parcali("POST", "/belgeler", {{"dosya", kucuk_pdf("Gizli rapor"), "rapor.pdf", ""}}));
        // The rows write P1, F2 or BELGE where an id belongs, and the real ids are put in here.
        // QString::replace works in place on the fetched copy and returns it, hence the chain.
        govde.replace("P1", QString::fromStdString(p1_)).replace("P2", QString::fromStdString(p2_))
            .replace("F1", QString::fromStdString(f1_)).replace("F2", QString::fromStdString(f2_))
            .replace("BELGE", QString::fromStdString(belge_));
        // Any value but "e" means B, so a new row for a third account needs a change here.
        Istemci& c = kim == "e" ? *e_ : *b_;
        Yanit y = c.iste("POST", yol.toStdString(), Json::parse(govde.toStdString()));
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        if (durum == 200)
            QCOMPARE(y.govde["kisi"].get<std::string>(), std::string("Pınar Bir"));
    }

    // Names, numbers and conflict warnings reach only those who may read them.
    void bagli_adlar_okunmaz()
    {
        // A's calendar entry names P2; the employee with the calendar sees the entry, not the name.
        const std::string kayit = kimlik(a_->iste("POST", "/takvim", {{"tur", "Görüşme"}, {"kisi_id", p2_}, {"dosya_id", f2_}}));
        // The entry itself opens with the calendar section, but its links to P2 and F2 come back
        // as null, since E has neither the persons nor the files. The owner's reading of the same
        // entry below shows that the link is stored.
        Yanit okunan = e_->iste("GET", "/takvim/" + kayit);
        QCOMPARE(okunan.durum, 200);
        QVERIFY(okunan.govde["kisi"].is_null());
        QVERIFY(okunan.govde["dosya"].is_null());
        QCOMPARE(a_->iste("GET", "/takvim/" + kayit).govde["kisi"].get<std::string>(), std::string("Gizli İki"));
        // P1 meets A on both sides: the owner's F1 warns with F2's number, B's view names none.
        const Json sahibin = a_->iste("GET", "/dosyalar/" + f1_).govde["uyarilar"];
        // One warning: P1 is the client on F1 and the opponent on F2.
        QCOMPARE(sahibin.size(), std::size_t(1));
        const Json meslektasin = b_->iste("GET", "/dosyalar/" + f1_).govde;
        // B has F1 but not F2, so the warning is dropped without a trace in the answer; the
        // client's name on F1 stays readable.
        JSON_ESIT(meslektasin["uyarilar"], Json::array());
        JSON_ESIT(meslektasin["muvekkiller"], Json::array({"Pınar Bir"}));
        Yanit catisma = b_->iste("GET", "/kisiler/" + p1_ + "/catisma?muvekkil=true");
        // Either answer will do, a refusal or an empty list, because neither tells B that P1 is
        // involved in another file.
        QVERIFY(catisma.durum == 404 || catisma.govde["dosyalar"].empty());
    }

    // A share of a deleted case file grants nothing until the owner restores it.
    void silinen_dosya_paylasimi()
    {
        const std::string f3 = kimlik(a_->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"konu", "Silinecek"}}));
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", b_id_}, {"dosya_id", f3}, {"finans", true}}).durum, 200);
        // The hearing is written by B, yet it hangs on A's file. Once the file is deleted even its
        // writer must get "not found", as the steps below check.
        const std::string durusma = kimlik(b_->iste("POST", "/takvim", {{"tur", "Duruşma"}, {"dosya_id", f3}}));
        QVERIFY(!durusma.empty());
        QCOMPARE(a_->iste("DELETE", "/dosyalar/" + f3).durum, 200);
        QCOMPARE(b_->iste("GET", "/dosyalar/" + f3).kod(), std::string("kayit_bulunamadi"));
        QCOMPARE(b_->iste("GET", "/takvim/" + durusma).kod(), std::string("kayit_bulunamadi"));
        // Having had the file shared with money does not entitle B to bring it back, nor does it
        // appear in B's list of deleted records.
        QCOMPARE(b_->iste("POST", "/silinenler/dosyalar/" + f3 + "/geri-al").kod(), std::string("kayit_bulunamadi"));
        // The list is copied out first. A range-for directly over a part of the returned answer
        // would run on after that temporary answer is destroyed.
        const Json silinenler_listesi = b_->iste("GET", "/silinenler").govde["silinenler"];
        for (const Json& s : silinenler_listesi)
            QVERIFY(s["id"] != f3);
        // Restoring by the owner is enough: the share takes effect again without being posted a
        // second time, and B's hearing is readable as before.
        QCOMPARE(a_->iste("POST", "/silinenler/dosyalar/" + f3 + "/geri-al").durum, 200);
        QCOMPARE(b_->iste("GET", "/takvim/" + durusma).durum, 200);
    }

    // A receipt of a money movement opens only where the movements do.
    void para_belgesi()
    {
        // Two documents are put on the same shared file and just one is then named as the receipt
        // of an expense. What B may open differs by that link alone.
        const std::string makbuz = kimlik(a_->cok_parcali("POST", "/belgeler", {{"dosya", kucuk_pdf("Makbuz"), "makbuz.pdf", ""},
                                                                               {"dosya_id", f1_, "", ""}}));
        const std::string dilekce = kimlik(a_->cok_parcali("POST", "/belgeler", {{"dosya", kucuk_pdf("Dilekce"), "dilekce.pdf", ""},
                                                                                {"dosya_id", f1_, "", ""}}));
        QCOMPARE(a_->iste("POST", "/finans/hareketler", {{"tur", "masraf_yapildi"}, {"tutar", 120}, {"muvekkil_kisi_id", p1_}, {"dosya_id", f1_}, {"belge_id", makbuz}}).durum, 200);
        QCOMPARE(b_->iste("GET", "/belgeler/" + dilekce).durum, 200);
        QCOMPARE(b_->iste("GET", "/belgeler/" + makbuz).kod(), std::string("belge_bulunamadi"));
        // The content and the list are asked as well as the record, as each is a separate way to
        // the same receipt.
        QCOMPARE(b_->iste("GET", "/belgeler/" + makbuz + "/icerik").kod(), std::string("belge_bulunamadi"));
        const Json belgeler_listesi = b_->iste("GET", "/belgeler").govde["belgeler"];
        for (const Json& belge : belgeler_listesi)
            QVERIFY(belge["id"] != makbuz);
        // With the money flag the receipt opens, though the document itself was not touched. The
        // last line puts the share back as initTestCase left it.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", b_id_}, {"dosya_id", f1_}, {"finans", true}}).durum, 200);
        QCOMPARE(b_->iste("GET", "/belgeler/" + makbuz).durum, 200);
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", b_id_}, {"dosya_id", f1_}, {"finans", false}}).durum, 200);
    }

    // A private note written by an employee inside the owner's data stays the employee's.
    void ozel_not_yazaninindir()
    {
        // The notes section is granted first, so that the employee can write notes in A's data at
        // all.
        QCOMPARE(a_->iste("POST", "/paylasimlar", {{"alici_id", e_id_}, {"kategori", "notlar"}}).durum, 200);
        const std::string not_ = kimlik(e_->iste("POST", "/notlar", {{"icerik", "Kendime not"}, {"ozel", true}}));
        QVERIFY(!not_.empty());
        QCOMPARE(e_->iste("GET", "/notlar/" + not_).durum, 200);
        // The owner of the data gets the same code as for a note that does not exist, and the list
        // below must not contain it either.
        QCOMPARE(a_->iste("GET", "/notlar/" + not_).kod(), std::string("kayit_bulunamadi"));
        const Json notlar_listesi = a_->iste("GET", "/notlar").govde["notlar"];
        for (const Json& n : notlar_listesi)
            QVERIFY(n["id"] != not_);
        QCOMPARE(e_->iste("DELETE", "/notlar/" + not_).durum, 200);
    }

    // Look-ups of accounts are limited per account and minute (three on this test server).
    void bakma_siniri()
    {
        // A fresh account starts with none of its three look-ups used, and its refusal does not
        // touch the shared accounts.
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "arayan@sertlik.tr", "4010");
        // Three look-ups of different numbers (9000 to 9002) answer 200 and use up the minute.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c.iste("POST", "/baglantilar/bul", {{"baro_kodu", "ankara"}, {"sicil_no", std::to_string(9000 + i)}}).durum, 200);
        // The fourth asks for A's number, which does exist, so the refusal must come from the
        // count and not from an empty result.
        Yanit fazla = c.iste("POST", "/baglantilar/bul", {{"baro_kodu", "ankara"}, {"sicil_no", "4001"}});
        QCOMPARE(fazla.durum, 429);
        QCOMPARE(fazla.kod(), std::string("islem_gecersiz"));
        QCOMPARE(b_->iste("POST", "/baglantilar/bul", {{"baro_kodu", "ankara"}, {"sicil_no", "4001"}}).durum, 200);   // others go on
        s_->saat_kaydir(61);
        // The result is kept and the clock set back before it is compared. A failing QCOMPARE
        // leaves the function at once and would leave the server 61 seconds ahead for the tests
        // that follow.
        const int sonra = c.iste("POST", "/baglantilar/bul", {{"baro_kodu", "ankara"}, {"sicil_no", "4001"}}).durum;
        s_->saat_kaydir(0);
        QCOMPARE(sonra, 200);
    }

    // Hostile bodies answer with a code and leave the server serving.
    void dusmanca_govde_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("oturumlu");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        // Deep enough to use up the stack of code that calls itself once per level, so the body
        // must be refused before such code sees it.
        QTest::newRow("200000 derin") << "/notlar" << (QByteArray(R"({"icerik":)") + QByteArray(200000, '[') + QByteArray(200000, ']') + "}") << true << 400 << "gecersiz_bilgi";
        // The object itself counts as a level: 32 arrays inside it make 33, which is refused,
        // while the row below has 9 arrays and the object, 10 in all, and is accepted.
        QTest::newRow("33 derin") << "/notlar" << (QByteArray(R"({"icerik":"x","ek":)") + QByteArray(32, '[') + QByteArray(32, ']') + "}") << true << 400 << "gecersiz_bilgi";
        QTest::newRow("10 derin") << "/notlar" << (QByteArray(R"({"icerik":"x","ek":)") + QByteArray(9, '[') + QByteArray(9, ']') + "}") << true << 200 << "";
        // Brackets inside a string are text, not depth. The escaped quote in the middle catches a
        // count that takes it for the end of the string and then reads the 100 braces as nesting.
        QTest::newRow("dizgide köşeli") << "/notlar" << (QByteArray(R"({"icerik":")") + QByteArray(100, '[') + "\\\"" + QByteArray(100, '{') + "\"}") << true << 200 << "";
        // 1100 * 1024 is 1126400 characters, just above the 1048576 of one megabyte.
        QTest::newRow("1 MB'tan büyük kayıt") << "/notlar" << (QByteArray(R"({"icerik":")") + QByteArray(1100 * 1024, 'a') + "\"}") << true << 413 << "gecersiz_bilgi";
        // Refused for its size, not as a wrong login, although it is about a tenth of the record
        // above.
        QTest::newRow("girişe 100 KB") << "/giris" << (QByteArray(R"({"eposta":"a@b.tr","parola":")") + QByteArray(100 * 1024, 'a') + "\"}") << false << 413 << "gecersiz_bilgi";
        // Valid JSON, but a record has to be an object.
        QTest::newRow("dizi gövde") << "/notlar" << QByteArray("[1,2]") << true << 400 << "gecersiz_bilgi";
    }
    void dusmanca_govde()
    {
        QFETCH(QString, yol);
        QFETCH(QByteArray, govde);
        QFETCH(bool, oturumlu);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        Istemci c(s_->port());
        // Just the login is borrowed from A; the rows without it ask as a stranger would.
        if (oturumlu)
            c.jeton = a_->jeton;
        // The bytes are sent as they stand, since building a Json value first would change or
        // reject some of them. Without an answer the status keeps its starting value and the
        // comparison fails. Parsing with false gives a discarded value on bad JSON instead of
        // throwing.
        Yanit y = [&] {
            Yanit sonuc;
            auto r = c.ham_iste("POST", yol.toStdString(), govde.toStdString());
            if (r) {
                sonuc.durum = r->status;
                sonuc.govde = Json::parse(r->body, nullptr, false);
            }
            return sonuc;
        }();
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        QCOMPARE(a_->iste("GET", "/ben").durum, 200);   // still serving
    }

    // A flag of the wrong type is refused on write, naming the field.
    void bayrak_turu_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("alan");
        QTest::newRow("not özel") << "/notlar" << "ozel";
        QTest::newRow("not sabit") << "/notlar" << "sabit";
        QTest::newRow("yazı şablon") << "/yazilar" << "sablon";
        QTest::newRow("takvim tamamlandı") << "/takvim" << "tamamlandi";
    }
    void bayrak_turu()
    {
        QFETCH(QString, yol);
        QFETCH(QString, alan);
        // One body serves all three paths: it has a text, a title and a kind, so the flag set
        // below is the field to blame.
        Json govde = {{"icerik", "x"}, {"baslik", "x"}, {"tur", "x"}};
        // Text in place of true or false; it must be neither converted nor ignored.
        govde[alan.toStdString()] = "evet";
        Yanit y = a_->iste("POST", yol.toStdString(), govde);
        QCOMPARE(y.durum, 400);
        QCOMPARE(y.kod(), std::string("gecersiz_bilgi"));
        QCOMPARE(y.govde["detail"]["alan"].get<std::string>(), alan.toStdString());
    }

    // A record stored with a wrong-typed flag (by an older server) fails neither its list nor its
    // own reading and deletion.
    void bozuk_kayit_listeyi_bozmaz_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("veri");
        // These values could not be sent through the interface, which refuses such flags (see
        // bayrak_turu), so they are written straight into the stored record.
        QTest::newRow("not") << "/notlar" << "notlar" << R"({"icerik":"Bozuk","ozel":"evet","sabit":"hayır"})";
        QTest::newRow("yazı") << "/yazilar?sablon=true" << "yazilar" << R"({"baslik":"Bozuk","sablon":"evet"})";
        QTest::newRow("takvim") << "/takvim" << "kayitlar" << R"({"tur":"Bozuk","tamamlandi":"evet","dosya_id":"F1"})";
        // Wrong types also inside the nested lists: numbers for the branch, the court and the
        // role, text for the client flag.
        QTest::newRow("dosya") << "/dosyalar" << "dosyalar" << R"({"yargi_kolu":5,"numaralar":[{"makam":3}],"taraflar":[{"kisi_id":"P1","rol":7,"muvekkil_mi":"evet"}]})";
    }
    void bozuk_kayit_listeyi_bozmaz()
    {
        QFETCH(QString, yol);
        QFETCH(QString, liste);
        QFETCH(QString, veri);
        // The query belongs to the list alone; the record is created, read and deleted under the
        // bare path, so "/yazilar?sablon=true" becomes "/yazilar".
        const std::string temel = yol.section('?', 0, 0).toStdString();
        // A writing's kind is one of its keys; the other records take any type text.
        const std::string tur = temel == "/yazilar" ? "dilekce" : "Geçici";
        const std::string id = kimlik(a_->iste("POST", temel, {{"icerik", "Geçici"}, {"baslik", "Geçici"}, {"tur", tur}}));
        QVERIFY(!id.empty());
        veri.replace("P1", QString::fromStdString(p1_)).replace("F1", QString::fromStdString(f1_));
        // Replaces the data of a record the server itself has just created, so the id, the owner
        // and the rest of the row stay genuine.
        veriyi_boz(s_->klasor(), id, veri.toStdString());
        Yanit l = a_->iste("GET", yol.toStdString());
        QCOMPARE(l.durum, 200);
        QVERIFY(l.govde[liste.toStdString()].is_array());
        QCOMPARE(a_->iste("GET", temel + "/" + id).durum, 200);
        if (temel == "/takvim")
            QCOMPARE(a_->iste("GET", "/dosyalar/" + f1_ + "/akis").durum, 200);
        // Deletion is part of the check, and it also takes the damaged record out of the lists
        // that later tests read.
        QCOMPARE(a_->iste("DELETE", temel + "/" + id).durum, 200);
    }

    // Idle and slow connections do not stop others: many connections that trickle their headers
    // byte by byte, and one that sends its body slowly, while another client works normally.
    void yavas_istemciler_durdurmaz()
    {
        std::vector<std::unique_ptr<HamBaglanti>> yavaslar;
        for (int i = 0; i < 40; ++i) {
            yavaslar.push_back(std::make_unique<HamBaglanti>(s_->port()));
            QVERIFY(yavaslar.back()->bagli());
        }
        // Declares 40 bytes of body and sends 10. The thread below adds one blank a round, at most
        // 28, so the body reaches 38 bytes and stays unfinished throughout.
        HamBaglanti govdeli(s_->port());
        QVERIFY(govdeli.gonder("POST /notlar HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + a_->jeton +
                               "\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n{\"icerik\":"));
        // Written by the test and read by the thread, hence atomic.
        std::atomic<bool> bitti{false};
        std::thread damla([&] {
            // The closing blank line is missing, so the headers never become complete, even if all
            // 28 characters are sent.
            const std::string baslik = "GET /ben HTTP/1.1\r\nHost: x\r\n";
            for (std::size_t i = 0; !bitti && i < baslik.size(); ++i) {
                // Whether the byte still got through does not matter: the server may have closed a
                // slow connection by then.
                for (auto& y : yavaslar)
                    y->gonder(std::string(1, baslik[i]));
                govdeli.gonder(" ");
                // A second between bytes, slept in tenths so that the thread notices the end of
                // the test quickly and join() does not wait long.
                for (int k = 0; k < 10 && !bitti; ++k)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        Istemci c(s_->port());
        c.jeton = a_->jeton;
        // Successes are counted and compared after join(). A failing QCOMPARE inside the loop
        // would return while the thread is still running, and destroying a joinable std::thread
        // ends the process.
        int basarili = 0;
        for (int i = 0; i < 5; ++i) {
            basarili += c.iste("GET", "/notlar").durum == 200;
            basarili += c.iste("POST", "/takvim", {{"tur", "Yoğun gün"}}).durum == 200;
        }
        bitti = true;
        damla.join();
        // Five rounds of one reading and one writing request make ten.
        QCOMPARE(basarili, 10);
    }

    // The login and the declared size are judged before the body: a client that sends only its
    // headers (as one asking "Expect: 100-continue" does) hears the answer at once.
    void govdeden_once_denetim_data()
    {
        QTest::addColumn<bool>("oturumlu");
        QTest::addColumn<QString>("uzunluk");
        QTest::addColumn<QString>("durum");
        // The size alone would be refused too, but the answer must be 401: without a login the
        // size is not what is judged first.
        QTest::newRow("oturumsuz büyük gövde") << false << "30000000" << "401";
        QTest::newRow("oturumlu çok büyük JSON") << true << "10000000" << "413";
        // Exactly 5 * 1024 * 1024 bytes.
        QTest::newRow("oturumlu 5 MB JSON") << true << "5242880" << "413";
    }
    void govdeden_once_denetim()
    {
        QFETCH(bool, oturumlu);
        QFETCH(QString, uzunluk);
        QFETCH(QString, durum);
        HamBaglanti h(s_->port());
        // The request ends with the blank line after the headers and no body follows. A server
        // that waited for the announced bytes would send nothing, and oku() would come back empty
        // after its time-out.
        QVERIFY(h.gonder("POST /notlar HTTP/1.1\r\nHost: x\r\n" +
                         (oturumlu ? "Authorization: Bearer " + a_->jeton + "\r\n" : std::string()) +
                         "Content-Type: application/json\r\nContent-Length: " + uzunluk.toStdString() + "\r\n\r\n"));
        const std::string yanit = h.oku();
        // rfind with position 0 looks at the start alone, so the status line must open with the
        // expected code.
        QVERIFY2(yanit.rfind("HTTP/1.1 " + durum.toStdString(), 0) == 0, yanit.c_str());
    }

    // A PDF that makes its reader spin or crash costs its text only.
    void pdf_okuyucusu_sinirli_data()
    {
        QTest::addColumn<QString>("davranis");
        QTest::newRow("sonsuz döngü") << "dongu";
        QTest::newRow("çökme") << "cokme";
    }
    void pdf_okuyucusu_sinirli()
    {
        QFETCH(QString, davranis);
        // A server of its own, since these options change how it reads PDFs and must not reach the
        // other tests.
        TestSunucusu t({"--test-pdf-okuyucu", davranis, "--pdf-suresi", "1"});
        Istemci c(t.port());
        hesap_ac(t, c, "avukat", "pdf@sertlik.tr", "4020");
        // The upload succeeds although the reader fails, and the next line gets the same bytes
        // back.
        Yanit y = c.cok_parcali("POST", "/belgeler", {{"dosya", kucuk_pdf("Zararli icerik"), "z.pdf", ""}});
        QCOMPARE(y.durum, 200);
        QCOMPARE(c.iste("GET", "/belgeler/" + kimlik(y) + "/icerik").ham, kucuk_pdf("Zararli icerik"));
        // The word stands in the PDF, so a working reader would have made it findable. An empty
        // result shows that the text was given up and the document kept.
        QVERIFY(c.iste("GET", "/belgeler/ara?ara=zararli").govde["belgeler"].empty());
        // The server process must have survived the crash or the endless loop of its reader.
        QCOMPARE(t.surec().state(), QProcess::Running);
    }

    // Limits of single fields.
    void alan_sinirlari_data()
    {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        // This is 2^32 + 100. Cut down to 32 bits it becomes 100, a valid size, so the range must
        // be checked before any narrowing. The negative value below is -2^32 + 100 and would wrap
        // to 100 in the same way.
        QTest::newRow("tercih taşan tamsayı") << "PUT" << "/tercihler" << QByteArray(R"({"gorunum":{"yazi_boyutu":4294967396}})") << 400 << "gecersiz_bilgi";
        QTest::newRow("tercih eksi") << "PUT" << "/tercihler" << QByteArray(R"({"gorunum":{"yazi_boyutu":-4294967196}})") << 400 << "gecersiz_bilgi";
        // Dropping the fraction would give 100, again a valid size, so the number must be refused
        // for not being whole.
        QTest::newRow("tercih kesirli") << "PUT" << "/tercihler" << QByteArray(R"({"gorunum":{"yazi_boyutu":100.5}})") << 400 << "gecersiz_bilgi";
        QTest::newRow("tercih doğru") << "PUT" << "/tercihler" << QByteArray(R"({"gorunum":{"yazi_boyutu":115}})") << 200 << "";
        // The \n is a JSON escape and becomes a real line break in the address. Written out line
        // by line, such an address would start a line of its own that looks like a message of the
        // server.
        QTest::newRow("e-posta satır sonlu") << "POST" << "/kayit/eposta-kodu" << QByteArray(R"({"eposta":"a\nGİRİŞ kilitlendi@b.tr"})") << 400 << "eposta_gecersiz";
        QTest::newRow("e-posta sekmeli") << "POST" << "/parola-sifirlama/iste" << QByteArray(R"({"eposta":"a\u0001@b.tr"})") << 400 << "eposta_gecersiz";
        QTest::newRow("geri bildirim ekranı uzun") << "POST" << "/destek/geri-bildirim"
                                                   << (QByteArray(R"({"tur":"oneri","metin":"Ekran adı çok uzun","ekran":")") + QByteArray(300, 'e') + "\"}") << 400 << "gecersiz_bilgi";
        QTest::newRow("hata bildirimi büyük") << "POST" << "/hata-bildirimleri"
                                              << (QByteArray(R"({"iz":")") + QByteArray(1100 * 1024, 'x') + "\"}") << 413 << "gecersiz_bilgi";
    }
    void alan_sinirlari()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, yol);
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        // The raw text is sent so that the numbers arrive exactly as written in the rows.
        auto r = a_->ham_iste(yontem.toStdString(), yol.toStdString(), govde.toStdString());
        QVERIFY(r);
        QCOMPARE(r->status, durum);
        const Json j = Json::parse(r->body, nullptr, false);
        // An accepted request has no "detail" and gives an empty code, which is what the good row
        // expects.
        QCOMPARE(QString::fromStdString(j.is_object() && j.contains("detail") ? j["detail"].value("kod", "") : ""), kod);
        // Whatever was refused, the stored size stays one the settings page offers.
        const Json boyut = a_->iste("GET", "/tercihler").govde["gorunum"]["yazi_boyutu"];
        QVERIFY2(boyut == 100 || boyut == 115 || boyut == 130, boyut.dump().c_str());
    }

    // U+202E makes the text after it display from right to left, so this name would appear as
    // "faturaexe.pdf" while the file ends in .exe. The character is expected to be gone from the
    // stored name, leaving the true ending visible.
    void belge_adi_yon_karakterleri()
    {
        Yanit y = a_->cok_parcali("POST", "/belgeler", {{"dosya", kucuk_pdf("x"), "fatura\u202Efdp.exe", ""}});
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.govde["ad"].get<std::string>(), std::string("faturafdp.exe"));
    }

    void surumler_sinirli()
    {
        const std::string yazi = kimlik(a_->iste("POST", "/yazilar", {{"baslik", "Dilekçe"}, {"metin", "0"}}));
        // Each of the 103 changes stores the text it replaces as a version: version 1 holds "0"
        // and version 103 holds "102".
        for (int i = 1; i <= 103; ++i)
            QCOMPARE(a_->iste("PUT", "/yazilar/" + yazi, {{"baslik", "Dilekçe"}, {"metin", std::to_string(i)}}).durum, 200);
        const Json y = a_->iste("GET", "/yazilar/" + yazi).govde;
        // Of 103 versions the newest 100 remain, 4 to 103, listed newest first. Version 3 is
        // therefore the last one dropped, which the final line asks for.
        QCOMPARE(y["surumler"].size(), std::size_t(100));
        JSON_ESIT(y["surumler"][0]["surum"], Json(103));
        QCOMPARE(a_->iste("GET", "/yazilar/" + yazi + "/surumler/103").govde["metin"].get<std::string>(), std::string("102"));
        QCOMPARE(a_->iste("GET", "/yazilar/" + yazi + "/surumler/3").kod(), std::string("kayit_bulunamadi"));
    }

    // Wrong old passwords of a password change count toward the lock-out.
    void parola_degisimi_kilitler()
    {
        // An account of its own, because it ends up locked.
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "degisim@sertlik.tr", "4030");
        // Four wrong passwords are answered as wrong; the fifth sets the lock.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c.iste("POST", "/ben/parola", {{"eski", "yanlis-" + std::to_string(i)}, {"yeni", "yeni-parola-1"}}).kod(),
                     std::string("giris_hatali"));
        QCOMPARE(c.iste("POST", "/ben/parola", {{"eski", "yanlis"}, {"yeni", "yeni-parola-1"}}).kod(), std::string("giris_kilitli"));
        // Even the right password is refused now, here and at the login from another client below.
        // Otherwise changing the password would be a way to keep guessing without being locked
        // out.
        QCOMPARE(c.iste("POST", "/ben/parola", {{"eski", PAROLA}, {"yeni", "yeni-parola-1"}}).kod(), std::string("giris_kilitli"));
        Istemci d(s_->port());
        QCOMPARE(d.iste("POST", "/giris", {{"eposta", "degisim@sertlik.tr"}, {"parola", PAROLA}}).kod(), std::string("giris_kilitli"));
    }

    // Logins end after an idle period and after an absolute one (here one hour and one day).
    void oturum_suresi_data()
    {
        QTest::addColumn<QList<int>>("dakikalar");   // clock moves, minutes from the login
        QTest::addColumn<QList<bool>>("gecerli");
        // Three steps of 50 minutes stay under the idle limit of 60, so each use prolongs the
        // login although 150 minutes pass in all.
        QTest::newRow("kullanıldıkça sürer") << QList<int>{50, 100, 150} << QList<bool>{true, true, true};
        // From 30 to 95 minutes is a pause of 65, over the limit of 60.
        QTest::newRow("boşta biter") << QList<int>{30, 95} << QList<bool>{true, false};
        // Never idle for more than 50 minutes, so only the absolute limit can end it: 24 hours are
        // 1440 minutes, 1400 still works and 1450 does not. Both lists must be equally long, as
        // they are read by the same index.
        QTest::newRow("en uzun ömür") << QList<int>{50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800,
                                                    850, 900, 950, 1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450}
                                      << QList<bool>{true, true, true, true, true, true, true, true, true, true, true, true, true, true,
                                                     true, true, true, true, true, true, true, true, true, true, true, true, true, true, false};
    }
    void oturum_suresi()
    {
        QFETCH(QList<int>, dakikalar);
        QFETCH(QList<bool>, gecerli);
        TestSunucusu t({"--oturum-bosta-dk", "60", "--oturum-omru-saat", "24"});
        Istemci c(t.port());
        hesap_ac(t, c, "calisan", "sure@sertlik.tr");
        QCOMPARE(c.iste("GET", "/ben").durum, 200);
        for (int i = 0; i < dakikalar.size(); ++i) {
            // The shift counts from the real time and does not add to the one before, so the rows
            // give minutes since the login and not steps.
            t.saat_kaydir(qint64(dakikalar[i]) * 60);
            Yanit y = c.iste("GET", "/ben");
            QCOMPARE(y.durum == 200, gecerli[i]);
            if (!gecerli[i])
                QCOMPARE(y.kod(), std::string("oturum_gecersiz"));
        }
    }

    // The data folder is the owner's alone; codes live only in the private outbox, hashed with a key.
    void veri_klasoru_ozel()
    {
        Istemci c(s_->port());
        QCOMPARE(c.iste("POST", "/kayit/eposta-kodu", {{"eposta", "kod@sertlik.tr"}}).durum, 200);
        const std::string kod = s_->son_kod("kod@sertlik.tr");
        QCOMPARE(kod.size(), std::size_t(6));
        // Returns the permission bits without the file type, or -1 when the path cannot be read,
        // so a missing file fails the comparison as well.
        auto kip = [](const QString& yol) {
            struct stat st {};
            return ::stat(yol.toLocal8Bit().constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
        };
        const QDir kok(s_->klasor());
        QCOMPARE(kip(kok.path()), 0700);
        for (const char* alt : {"giden", "belgeler", "surumler"})
            QCOMPARE(kip(kok.filePath(alt)), 0700);
        for (const QString& ad : {QString("veri.sqlite"), QString("sunucu.log"), QString("kod_anahtari"), QString("giden/kod@sertlik.tr.txt")})
            QCOMPARE(kip(kok.filePath(ad)), 0600);
        for (const QString& ad : QDir(kok.filePath("belgeler")).entryList(QDir::Files))
            QCOMPARE(kip(kok.filePath("belgeler/" + ad)), 0600);
        QFile gunluk(kok.filePath("sunucu.log"));
        QVERIFY(gunluk.open(QIODevice::ReadOnly));
        // The code is searched for together with the word before it, since six characters alone
        // might turn up in the log by chance.
        QVERIFY(!gunluk.readAll().contains(("kod " + kod).c_str()));
        QByteArray veri;
        // SQLite may keep recent writes in the -wal file until they are moved into the database,
        // so both are searched. The -wal file need not exist, hence no check on opening it.
        for (const char* ad : {"veri.sqlite", "veri.sqlite-wal"}) {
            QFile f(kok.filePath(ad));
            if (f.open(QIODevice::ReadOnly))
                veri += f.readAll();
        }
        // The plain SHA-256 of the code must not be found. A code of six characters has few enough
        // values to hash them all and compare, so a hash without a key would hide little.
        const QByteArray ciplak = QCryptographicHash::hash(QByteArray::fromStdString(kod), QCryptographicHash::Sha256).toHex();
        QVERIFY(!veri.contains(ciplak));
    }

    // A deleted document is kept 30 days like any record; its file goes only with the record.
    void silinen_belge_saklanir()
    {
        // With an account of its own the list of deleted records can be expected to hold exactly
        // one entry.
        Istemci c(s_->port());
        hesap_ac(*s_, c, "avukat", "belge@sertlik.tr", "4040");
        const std::string pdf = kucuk_pdf("Saklanacak");
        const std::string id = kimlik(c.cok_parcali("POST", "/belgeler", {{"dosya", pdf, "saklanacak.pdf", ""}}));
        const QDir belgeler(QDir(s_->klasor()).filePath("belgeler"));
        // Counted after the upload, so the number includes the new file. It must stay the same
        // after a deletion and drop by one when the record is gone.
        const int once = belgeler.entryList(QDir::Files).size();
        QCOMPARE(c.iste("DELETE", "/belgeler/" + id).durum, 200);
        QCOMPARE(c.iste("GET", "/belgeler/" + id).kod(), std::string("belge_bulunamadi"));
        const Json silinenler = c.iste("GET", "/silinenler").govde["silinenler"];
        QCOMPARE(silinenler.size(), std::size_t(1));
        QCOMPARE(silinenler[0]["tablo"].get<std::string>(), std::string("belgeler"));
        QCOMPARE(silinenler[0]["ad"].get<std::string>(), std::string("saklanacak.pdf"));
        // Restoring must bring back the content too, which works because the file was left in its
        // place.
        QCOMPARE(c.iste("POST", "/silinenler/belgeler/" + id + "/geri-al").durum, 200);
        QCOMPARE(c.iste("GET", "/belgeler/" + id + "/icerik").ham, pdf);
        QCOMPARE(c.iste("DELETE", "/belgeler/" + id).durum, 200);
        QCOMPARE(belgeler.entryList(QDir::Files).size(), once);   // the file waits for the 30 days
        // 31 days, one more than deleted records are kept.
        s_->saat_kaydir(31 * 86400);
        // Logs in again under the moved clock, since the earlier login may have run out in the
        // meantime.
        c.jeton = c.iste("POST", "/giris", {{"eposta", "belge@sertlik.tr"}, {"parola", PAROLA}}).govde.value("jeton", "");
        const std::string kod = c.iste("POST", "/silinenler/belgeler/" + id + "/geri-al").kod();
        // Set back before the comparisons, so that a failure does not leave the shared server a
        // month ahead.
        s_->saat_kaydir(0);
        QCOMPARE(kod, std::string("kayit_bulunamadi"));
        // No earlier test deletes a document, so exactly this one file disappears.
        QCOMPARE(belgeler.entryList(QDir::Files).size(), once - 1);
    }

private:
    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> a_, b_, e_;
    std::string a_id_, b_id_, e_id_;
    // Filled in initTestCase, except for the document id, which bagli_kimlik_yazilmaz fills on its
    // first row.
    std::string p1_, p2_, f1_, f2_, belge_;
};

AVELORA_TEST(TstSertlik)

} // namespace tst_sertlik
#include "tst_sertlik.moc"
