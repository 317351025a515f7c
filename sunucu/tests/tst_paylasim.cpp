// Working together: what a colleague and an office employee may do with an owner's case file as
// far as each share says, the owner's history of their work, the developments and the
// connection report, over real HTTP against the development server.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>

namespace tst_paylasim {

namespace {

// Text each record change puts in aciklama. hazirla writes "İlk" there first, so erisim_tablosu
// can tell from the owner's copy whether the change arrived.
const char* const DEGISTI = "Değiştirildi";

// The collection path of each kind of record in the table.
std::string pyl_yol(const std::string& tur)
{
    // Most kinds are their own path segment, so "takvim" gives "/takvim"; the two kinds handled
    // here are the ones whose name and path differ.
    if (tur == "hareketler")
        return "/finans/hareketler";
    // rfind with position 0 can match at the very start only, so it is a prefix test. It takes in
    // ozel_not_sahip, ozel_not_meslektas and ozel_not_calisan, which differ in who writes the note
    // and not in where it is kept.
    if (tur.rfind("ozel_not", 0) == 0)
        return "/notlar";
    return "/" + tur;
}

// The stored table of a kind, as the restore route names it.
std::string pyl_tablo(const std::string& tur) { return tur.rfind("ozel_not", 0) == 0 ? "notlar" : tur; }

// Today in the offices' time, as the server counts days.
QDate pyl_bugun()
{
    // Without a time zone database on the machine the named zone is invalid, and a fixed offset of
    // three hours stands in. Taking the machine's own date instead would be a day off around
    // midnight wherever it runs in another zone.
    QTimeZone tz(QByteArrayLiteral("Europe/Istanbul"));
    return QDateTime::currentDateTime().toTimeZone(tz.isValid() ? tz : QTimeZone(3 * 3600)).date();
}

// ISO form, such as 2030-01-02, which is what the baslangic and bitis parameters are given and
// what the report's dates are compared with.
std::string pyl_gun(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

}  // namespace

// All tests share one server, three signed-in clients and the two connections made in
// initTestCase, so each test has to hand them on as it found them: no shares of the owner left,
// both connections live. Tests that need exact counts measure from a baseline, because the work of
// earlier tests stays in the history.
class TstPaylasim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The order matters: accounts first, then the names the histories will show, then the
    // connections, and the person record before the first case file, because govde puts its id
    // into every file it describes.
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        // When the server did not come up, its first output becomes the failure message, since no
        // request could say why.
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        sahip_ = std::make_unique<Istemci>(s_->port());
        mes_ = std::make_unique<Istemci>(s_->port());
        cal_ = std::make_unique<Istemci>(s_->port());
        // value() yields an empty id when the account could not be opened; the check after the
        // three calls then stops the whole run before any test works with a missing id.
        sahip_id_ = hesap_ac(*s_, *sahip_, "avukat", "sahip@paylasim.tr", "3001").value("id", "");
        mes_id_ = hesap_ac(*s_, *mes_, "avukat", "meslektas@paylasim.tr", "3002").value("id", "");
        cal_id_ = hesap_ac(*s_, *cal_, "calisan", "calisan@paylasim.tr").value("id", "");
        QVERIFY(!sahip_id_.empty() && !mes_id_.empty() && !cal_id_.empty());
        cal_->alan = sahip_id_;   // the employee works in the owner's workspace
        // Different names, so that the history shows who did what.
        QCOMPARE(sahip_->iste("PUT", "/ben", {{"ad", "Elif"}, {"soyad", "Aydın"}}).durum, 200);
        QCOMPARE(mes_->iste("PUT", "/ben", {{"ad", "Selin"}, {"soyad", "Arslan"}}).durum, 200);
        QCOMPARE(cal_->iste("PUT", "/ben", {{"ad", "Burak"}, {"soyad", "Şahin"}}).durum, 200);
        // The shares in the tests rest on these two connections. A test that breaks one builds it
        // again with baglan.
        baglan(*mes_);
        baglan(*cal_);
        // This person is the client in money records and the party in every case file, so her id
        // is fetched before any call of yeni_dosya.
        Yanit kisi = sahip_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Zeynep"}, {"soyad", "Çelik"}});
        QCOMPARE(kisi.durum, 200);
        kisi_ = kisi.govde["id"];
        // Built once and sent by every upload, in the rows as well as in hazirla.
        pdf_ = metin_pdf({QStringLiteral("Bilirkişi raporu")}).toStdString();
    }
    void cleanupTestCase() { s_.reset(); }

    // Who (owner, colleague, employee), under which share, does what with which record of a
    // fresh case file of the owner: allowed, or refused with this status and code. An allowed
    // change is found by the owner; a refused one left nothing behind.
    void erisim_tablosu_data()
    {
        // The order of the columns is the order in which satir streams its values. kim picks the
        // client in aktor, paylasim the state that paylas sets up, islem the request and tur the
        // kind of record; durum and kod are the expected answer.
        QTest::addColumn<QString>("kim");
        QTest::addColumn<QString>("paylasim");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        // The row is named share first and operation last, for example "meslektas dosya: takvim
        // oku", although the columns hold islem before tur. The four words together identify a
        // row, so a repeated combination would give two rows of one name.
        auto satir = [](const char* kim, const char* paylasim, const char* islem, const char* tur, int durum, const char* kod = "") {
            QTest::addRow("%s %s: %s %s", kim, paylasim, tur, islem) << kim << paylasim << islem << tur << durum << kod;
        };
        // The kinds that follow the common rule. Money, documents, the case file itself and
        // private notes have rules of their own and get their rows separately below.
        const char* const KAYITLAR[] = {"takvim", "sureler", "evrak", "notlar", "yazilar"};
        const char* const ISLEMLER[] = {"oku", "ekle", "degistir", "sil", "geri_al"};

        // A shared case file opens every record in it, to read, add, change, delete and restore.
        for (const char* kim : {"meslektas", "calisan"})
            for (const char* tur : KAYITLAR)
                for (const char* islem : ISLEMLER)
                    satir(kim, "dosya", islem, tur, 200);
        // Documents have no "degistir" rows, so this list is written out in place of ISLEMLER;
        // govde has no document fields to send in a change either.
        for (const char* kim : {"meslektas", "calisan"})
            for (const char* islem : {"oku", "ekle", "sil", "geri_al"})
                satir(kim, "dosya", islem, "belgeler", 200);

        // Money only with the money flag.
        for (const char* islem : ISLEMLER) {
            // The two colleague rows differ in the finans flag alone: "dosya" is shared with false
            // and every operation answers 404, "dosya_para" with true and every one answers 200.
            // The refusal has the same code as any record she cannot see.
            satir("meslektas", "dosya", islem, "hareketler", 404, "kayit_bulunamadi");
            satir("meslektas", "dosya_para", islem, "hareketler", 200);
            satir("calisan", "dosya_para", islem, "hareketler", 200);
        }
        satir("calisan", "dosya", "oku", "hareketler", 404, "kayit_bulunamadi");
        // Adding names no existing record, and here the employee is refused with 403
        // calisma_alani_yok, while reading or changing an existing movement answers 404. The
        // colleague gets 404 for all of them.
        satir("calisan", "dosya", "ekle", "hareketler", 403, "calisma_alani_yok");
        satir("calisan", "dosya", "degistir", "hareketler", 404, "kayit_bulunamadi");
        // The case-file section opens the files, not their money; a file's own money flag still counts.
        satir("calisan", "bolum_dosyalar", "oku", "hareketler", 404, "kayit_bulunamadi");
        // bolum_paylas sends a section share with finans false. The rows that follow add a share
        // of the single file with finans true, which is enough to open that file's money.
        satir("calisan", "bolum_dosyalar", "ekle", "hareketler", 403, "calisma_alani_yok");
        satir("calisan", "bolum_dosyalar_dosya_para", "oku", "hareketler", 200);
        satir("calisan", "bolum_dosyalar_dosya_para", "ekle", "hareketler", 200);
        satir("calisan", "bolum_dosyalar_dosya_para", "degistir", "hareketler", 200);

        // The case file itself: read and changed by those it is shared with, deleted by its owner
        // (and by an employee who holds the whole case-file section), never shared on.
        for (const char* kim : {"meslektas", "calisan"}) {
            satir(kim, "dosya", "oku", "dosyalar", 200);
            satir(kim, "dosya", "degistir", "dosyalar", 200);
            // She can read the file, so the refusal is an open 403 and not the 404 used for
            // records she cannot see.
            satir(kim, "dosya", "sil", "dosyalar", 403, "islem_gecersiz");
        }
        // The owner has deleted the file before the colleague tries to restore it. The employee
        // with the case-file section, a few rows down, may do the same.
        satir("meslektas", "dosya", "geri_al", "dosyalar", 404, "kayit_bulunamadi");
        // Sharing on is refused to both, but under different codes: baskasinin_dosyasi for the
        // colleague even with the money flag, islem_gecersiz for the employee.
        satir("meslektas", "dosya_para", "paylas", "dosyalar", 403, "baskasinin_dosyasi");
        satir("calisan", "dosya", "paylas", "dosyalar", 403, "islem_gecersiz");
        // paylas gives the file to the colleague in the owner's rows, so this shows that a live
        // share does not stop the owner from deleting.
        satir("sahip", "dosya", "sil", "dosyalar", 200);
        satir("calisan", "bolum_dosyalar", "oku", "dosyalar", 200);
        satir("calisan", "bolum_dosyalar", "sil", "dosyalar", 200);
        satir("calisan", "bolum_dosyalar", "geri_al", "dosyalar", 200);
        // The case-file section also reaches the records inside the files, here a calendar entry,
        // although the employee has no calendar section.
        satir("calisan", "bolum_dosyalar", "oku", "takvim", 200);

        // A section opens its own records only.
        satir("calisan", "bolum_takvim", "oku", "takvim", 200);
        satir("calisan", "bolum_takvim", "degistir", "takvim", 200);
        satir("calisan", "bolum_takvim", "oku", "notlar", 404, "kayit_bulunamadi");
        satir("calisan", "bolum_takvim", "oku", "dosyalar", 404, "kayit_bulunamadi");
        satir("calisan", "bolum_takvim", "ekle", "takvim", 404, "kayit_bulunamadi");   // tied to a file it cannot read

        // Private notes are their author's alone.
        for (const char* islem : {"oku", "degistir", "sil"}) {
            // Tried with the widest access each of them gets in this table, the file with money
            // and the whole case-file section, and still refused as if there were no such note.
            satir("meslektas", "dosya_para", islem, "ozel_not_sahip", 404, "kayit_bulunamadi");
            satir("calisan", "bolum_dosyalar", islem, "ozel_not_sahip", 404, "kayit_bulunamadi");
        }
        // The ending of ozel_not_ names the author, and hazirla writes the note through that
        // person's client. The rows below check that the others cannot read it, not even the owner
        // in whose case file it stands.
        satir("meslektas", "dosya", "oku", "ozel_not_meslektas", 200);
        satir("meslektas", "dosya", "degistir", "ozel_not_meslektas", 200);
        satir("sahip", "dosya", "oku", "ozel_not_meslektas", 404, "kayit_bulunamadi");
        satir("calisan", "dosya", "oku", "ozel_not_meslektas", 404, "kayit_bulunamadi");
        satir("calisan", "dosya", "oku", "ozel_not_calisan", 200);
        satir("sahip", "dosya", "oku", "ozel_not_calisan", 404, "kayit_bulunamadi");
        satir("meslektas", "dosya", "oku", "ozel_not_calisan", 404, "kayit_bulunamadi");
        satir("sahip", "dosya", "oku", "ozel_not_sahip", 200);

        // Nothing shared, a share withdrawn, the connection removed: nothing opens, at once.
        for (const char* paylasim : {"yok", "kaldirildi", "baglanti_koptu"}) {
            // "yok" has no branch in paylas, so nothing is shared; the other two share the file
            // with money and then take it away. The colleague is answered 404 for the record. The
            // employee is answered 403, because without any share the workspace itself no longer
            // opens for her.
            for (const char* tur : KAYITLAR) {
                satir("meslektas", paylasim, "oku", tur, 404, "kayit_bulunamadi");
                satir("calisan", paylasim, "oku", tur, 403, "calisma_alani_yok");
            }
            for (const char* islem : {"ekle", "degistir", "sil", "geri_al"}) {
                satir("meslektas", paylasim, islem, "takvim", 404, "kayit_bulunamadi");
                satir("calisan", paylasim, islem, "takvim", 403, "calisma_alani_yok");
            }
            satir("meslektas", paylasim, "oku", "hareketler", 404, "kayit_bulunamadi");
            satir("meslektas", paylasim, "oku", "dosyalar", 404, "kayit_bulunamadi");
            // Reading a document has its own code, belge_bulunamadi. Uploading one is refused with
            // kayit_bulunamadi, since there it is the case file that cannot be found.
            satir("meslektas", paylasim, "oku", "belgeler", 404, "belge_bulunamadi");
            satir("meslektas", paylasim, "ekle", "belgeler", 404, "kayit_bulunamadi");
            // The author loses her own private note too once the file is closed to her.
            satir("meslektas", paylasim, "oku", "ozel_not_meslektas", 404, "kayit_bulunamadi");
            satir("calisan", paylasim, "oku", "dosyalar", 403, "calisma_alani_yok");
            satir("calisan", paylasim, "oku", "belgeler", 403, "calisma_alani_yok");
        }
    }
    void erisim_tablosu()
    {
        QFETCH(QString, kim);
        QFETCH(QString, paylasim);
        QFETCH(QString, islem);
        QFETCH(QString, tur);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        const std::string t = tur.toStdString(), yol = pyl_yol(t), is = islem.toStdString();
        // A row that fails returns before its clean-up at the end, so the shares it left are
        // removed here and cannot open anything for this row.
        paylasimlari_temizle();
        const std::string dosya = yeni_dosya();
        QVERIFY(!dosya.empty());
        // The record is prepared before paylas on purpose: hazirla may share the file for a while
        // to let a note be written, and it ends by removing every share of the owner. The other
        // way round, the row's own share would be gone.
        const std::string id = hazirla(t, dosya);
        QVERIFY2(!id.empty(), "kayıt hazırlanamadı");
        paylas(kim, paylasim, dosya);
        // The deletion comes after paylas, so that in the case-file rows the file still exists
        // when it is shared.
        if (is == "geri_al")   // the owner deleted it; the other restores it
            QCOMPARE(sahip_->iste("DELETE", yol + "/" + id).durum, 200);

        Istemci& c = aktor(kim);
        Yanit y;
        // Each word of the islem column becomes one request by the row's actor. In "paylas" the
        // recipient is the owner, and the request is refused for both actors in the table.
        if (is == "oku")
            y = c.iste("GET", yol + "/" + id);
        else if (is == "ekle" && t == "belgeler")
            y = c.cok_parcali("POST", "/belgeler", {{"dosya", pdf_, "rapor.pdf", "application/pdf"}, {"dosya_id", dosya, "", ""}});
        else if (is == "ekle")
            y = c.iste("POST", yol, govde(t, dosya, "Yeni"));
        else if (is == "degistir")
            y = c.iste("PUT", yol + "/" + id, govde(t, dosya, DEGISTI));
        else if (is == "sil")
            y = c.iste("DELETE", yol + "/" + id);
        else if (is == "geri_al")
            y = c.iste("POST", "/silinenler/" + pyl_tablo(t) + "/" + id + "/geri-al");
        else if (is == "paylas")
            y = c.iste("POST", "/paylasimlar", {{"alici_id", sahip_id_}, {"dosya_id", dosya}, {"kategori", nullptr}, {"finans", false}});
        // Status first, with the raw answer as the message, so that a failing row shows what the
        // server said before the code is compared.
        QVERIFY2(y.durum == durum, y.ham.c_str());
        QCOMPARE(QString::fromStdString(y.kod()), kod);

        // What the owner finds afterwards.
        if (t != "ozel_not_meslektas" && t != "ozel_not_calisan" && is != "paylas") {
            // An add that was refused returns no record, so there is no id for the owner to look
            // up.
            if (is == "ekle" && durum == 200)
                QCOMPARE(sahip_->iste("GET", yol + "/" + y.govde["id"].get<std::string>()).durum, 200);
            // The last check compares two truths: the owner's text equals DEGISTI exactly when the
            // change was allowed. For a row expecting 404 she still reads "İlk", so false equals
            // false and the check passes; had the refused change been stored, it would fail.
            if (is == "degistir") {
                Yanit o = sahip_->iste("GET", yol + "/" + id);
                QCOMPARE(o.durum, 200);
                QCOMPARE(o.govde.value("aciklama", std::string()) == DEGISTI, durum == 200);
            }
            // After an allowed deletion the owner gets 404 as well; after a refused one the record
            // is still there with 200.
            if (is == "sil")
                QCOMPARE(sahip_->iste("GET", yol + "/" + id).durum, durum == 200 ? 404 : 200);
            // The reverse of deletion: the record starts out deleted by the owner, so a refused
            // restore has to leave it at 404.
            if (is == "geri_al")
                QCOMPARE(sahip_->iste("GET", yol + "/" + id).durum, durum == 200 ? 200 : 404);
        }
        // "baglanti_koptu" cut a connection that the following rows and tests count on. It is made
        // again after the checks, since earlier it would no longer be the cut state that they
        // examine.
        if (paylasim == "baglanti_koptu")
            baglan(kim == "calisan" ? *cal_ : *mes_);
        paylasimlari_temizle();
    }

    // The owner's history names who worked in her data, with the record and its case file; the
    // doer's own history has the same entry under no name.
    void gecmis_yapanlari_gosterir_data()
    {
        // yontem, yol and tablo describe the expected entry. yol is the pattern of the route with
        // its placeholders, such as /takvim/{kayit_id}, not the path that was requested; the
        // actual id is compared separately through kayit_id.
        QTest::addColumn<QString>("kim");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("yapan");
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("tablo");
        // A lawyer appears with "Av." before her name and an office employee without it. Both
        // names come from the profile changes in initTestCase.
        for (const auto& [kim, yapan] : {std::pair{"meslektas", "Av. Selin Arslan"}, std::pair{"calisan", "Burak Şahin"}}) {
            QTest::addRow("%s ekler", kim) << kim << "ekle" << yapan << "POST" << "/takvim" << "takvim";
            QTest::addRow("%s değiştirir", kim) << kim << "degistir" << yapan << "PUT" << "/takvim/{kayit_id}" << "takvim";
            QTest::addRow("%s siler", kim) << kim << "sil" << yapan << "DELETE" << "/takvim/{kayit_id}" << "takvim";
            QTest::addRow("%s geri alır", kim) << kim << "geri_al" << yapan << "POST" << "/silinenler/{tablo}/{kayit_id}/geri-al"
                                                << "takvim";
            QTest::addRow("%s belge yükler", kim) << kim << "belge" << yapan << "POST" << "/belgeler" << "belgeler";
            QTest::addRow("%s dosyayı değiştirir", kim) << kim << "dosya" << yapan << "PUT" << "/dosyalar/{dosya_id}" << "dosyalar";
        }
    }
    void gecmis_yapanlari_gosterir()
    {
        QFETCH(QString, kim);
        QFETCH(QString, islem);
        QFETCH(QString, yapan);
        QFETCH(QString, yontem);
        QFETCH(QString, yol);
        QFETCH(QString, tablo);
        paylasimlari_temizle();
        const std::string dosya = yeni_dosya();
        // A share without money is enough, as none of the steps touches a money record.
        paylas(kim, "dosya", dosya);
        Istemci& c = aktor(kim);
        std::string kayit;
        // Each branch leaves in kayit the id that the newest history entry must name. For "dosya"
        // that is the case file itself, so kayit_id and dosya_id are then the same.
        if (islem == "belge") {
            Yanit y = c.cok_parcali("POST", "/belgeler", {{"dosya", pdf_, "rapor.pdf", "application/pdf"}, {"dosya_id", dosya, "", ""}});
            QCOMPARE(y.durum, 200);
            kayit = y.govde["id"];
        } else if (islem == "dosya") {
            QCOMPARE(c.iste("PUT", "/dosyalar/" + dosya, govde("dosyalar", dosya, DEGISTI)).durum, 200);
            kayit = dosya;
        } else {
            // The remaining steps work on an entry the actor adds herself. The entry made by the
            // last request is the one compared below, so for "degistir" it is the PUT and not this
            // POST.
            Yanit y = c.iste("POST", "/takvim", govde("takvim", dosya, "Yeni"));
            QCOMPARE(y.durum, 200);
            kayit = y.govde["id"];
            if (islem == "degistir")
                QCOMPARE(c.iste("PUT", "/takvim/" + kayit, govde("takvim", dosya, DEGISTI)).durum, 200);
            // Restoring needs a deletion first, so "geri_al" goes through here as well and then
            // continues with the block below.
            if (islem == "sil" || islem == "geri_al")
                QCOMPARE(c.iste("DELETE", "/takvim/" + kayit).durum, 200);
            if (islem == "geri_al") {
                // The one who deleted it finds it among the deleted records and restores it.
                bool bulundu = false;
                // The list is copied out before the loop. A range-for directly over
                // govde["silinenler"] would, before C++23, walk a reference into an answer that
                // has already been destroyed.
                const Json silinenler_listesi = c.iste("GET", "/silinenler").govde["silinenler"];
                for (const Json& s : silinenler_listesi)
                    bulundu = bulundu || s["id"] == kayit;
                QVERIFY(bulundu);
                QCOMPARE(c.iste("POST", "/silinenler/takvim/" + kayit + "/geri-al").durum, 200);
            }
        }
        // The history has its newest entry first, so a limit of one returns the last operation.
        // Both are read before paylasimlari_temizle, because removing shares is work of the owner
        // and could take that first place.
        const Json sahibin = sahip_->iste("GET", "/islem-gecmisi?sinir=1").govde["islemler"][0];
        const Json yapaninki = c.iste("GET", "/islem-gecmisi?sinir=1").govde["islemler"][0];
        const std::string yapan_id = kim == "calisan" ? cal_id_ : mes_id_;
        QCOMPARE(QString::fromStdString(sahibin.value("yapan", std::string())), yapan);
        // The name is missing from the doer's own entry, yet yapan_id is present in both, as the
        // loop below checks.
        QVERIFY(!yapaninki.contains("yapan"));
        for (const Json& g : {sahibin, yapaninki}) {
            QCOMPARE(QString::fromStdString(g["yontem"].get<std::string>()), yontem);
            QCOMPARE(QString::fromStdString(g["yol"].get<std::string>()), yol);
            QCOMPARE(QString::fromStdString(g.value("tablo", std::string())), tablo);
            QCOMPARE(g.value("kayit_id", std::string()), kayit);
            QCOMPARE(g.value("dosya_id", std::string()), dosya);
            QCOMPARE(g.value("yapan_id", std::string()), yapan_id);
        }
        paylasimlari_temizle();
    }

    // The owner sees what a connection did in her data; the recipient sees the shares given and
    // withdrawn and the work in the files shared with her; nobody sees her own operations.
    void gelismeler()
    {
        // Old shares are ended first, so that the newest entries in the lists below come from this
        // test.
        paylasimlari_temizle();
        const std::string dosya = yeni_dosya();
        for (const std::string& alici : {cal_id_, mes_id_})
            QCOMPARE(sahip_->iste("POST", "/paylasimlar", {{"alici_id", alici}, {"dosya_id", dosya}, {"kategori", nullptr}, {"finans", false}}).durum,
                     200);
        // The employee works first and the colleague second. With a limit of one the owner must
        // then get the colleague's hearing, which shows both the limit and the order, newest
        // first.
        QCOMPARE(cal_->iste("POST", "/notlar", govde("notlar", dosya, "Çalışanın notu")).durum, 200);
        Yanit durusma = mes_->iste("POST", "/takvim", govde("takvim", dosya, "Yeni"));
        QCOMPARE(durusma.durum, 200);
        const std::string durusma_id = durusma.govde["id"];

        Json g = sahip_->iste("GET", "/gelismeler?gun=7&sinir=1").govde;
        JSON_ESIT(g["gun"], Json(7));
        QCOMPARE(g["islemler"].size(), std::size_t(1));   // the limit holds
        // This refers into g, and its "dosya" is used again further down, so g must not be
        // assigned anew before that.
        const Json& o = g["islemler"][0];
        QCOMPARE(o["kayit_id"].get<std::string>(), durusma_id);
        // True because the work was done in the owner's data; the colleague sees the owner's note
        // on the same file with false.
        JSON_ESIT(o["benim_verim"], Json(true));
        QCOMPARE(o["yapan"].get<std::string>(), std::string("Av. Selin Arslan"));
        QCOMPARE(o["yapan_id"].get<std::string>(), mes_id_);
        QCOMPARE(o["yol"].get<std::string>(), std::string("/takvim"));
        QCOMPARE(o["yontem"].get<std::string>(), std::string("POST"));
        QCOMPARE(o["dosya_id"].get<std::string>(), dosya);
        // The entry describes the case file in the same way as the record does when the owner
        // reads it.
        JSON_ESIT(o["dosya"], sahip_->iste("GET", "/takvim/" + durusma_id).govde["dosya"]);

        // The owner's own work reaches the recipient, never the owner herself.
        Yanit not_ = sahip_->iste("POST", "/notlar", govde("notlar", dosya, "Yeni"));
        QCOMPARE(not_.durum, 200);
        // Collects the ids of those who did the listed work. Being a set, it answers count with 0
        // or 1 however many entries a person has.
        auto kimler = [](const Json& liste) {
            std::set<std::string> s;
            for (const Json& i : liste)
                s.insert(i["yapan_id"].get<std::string>());
            return s;
        };
        // A high limit, so that the owner is looked for in far more than the newest few entries.
        QCOMPARE(kimler(sahip_->iste("GET", "/gelismeler?gun=7&sinir=1000").govde["islemler"]).count(sahip_id_), std::size_t(0));
        Json m = mes_->iste("GET", "/gelismeler?gun=7&sinir=40").govde;
        QCOMPARE(kimler(m["islemler"]).count(mes_id_), std::size_t(0));
        // The owner's note is the latest work in the file, so it comes first in the colleague's
        // list. Like verilen, this refers into m, which is assigned anew below, so both may be
        // used only up to there.
        const Json& sahibin = m["islemler"][0];
        QCOMPARE(sahibin["kayit_id"].get<std::string>(), not_.govde["id"].get<std::string>());
        JSON_ESIT(sahibin["benim_verim"], Json(false));
        QCOMPARE(sahibin["sahip"].get<std::string>(), std::string("Av. Elif Aydın"));
        QCOMPARE(sahibin["yapan"].get<std::string>(), std::string("Av. Elif Aydın"));
        // The shares come newest first as well, so the first is the one given at the start of this
        // test.
        const Json& verilen = m["paylasimlar"][0];
        QCOMPARE(verilen["dosya_id"].get<std::string>(), dosya);
        QCOMPARE(verilen["sahip"].get<std::string>(), std::string("Av. Elif Aydın"));
        JSON_ESIT(verilen["dosya"], o["dosya"]);
        JSON_ESIT(verilen["kaldirildi"], Json(false));
        JSON_ESIT(verilen["finans"], Json(false));
        // A person filter leaves the others out.
        QVERIFY(kimler(sahip_->iste("GET", "/gelismeler?gun=7&sinir=40&kisi_id=" + cal_id_).govde["islemler"]) ==
                std::set<std::string>{cal_id_});

        // Money added to the share, then the share withdrawn: both reach her; the work in the file
        // no longer does.
        QCOMPARE(sahip_->iste("POST", "/paylasimlar", {{"alici_id", mes_id_}, {"dosya_id", dosya}, {"kategori", nullptr}, {"finans", true}}).durum,
                 200);
        // The same file was shared with the same person a second time, now with money, and the
        // newest entry shows the new flag.
        JSON_ESIT(mes_->iste("GET", "/gelismeler?gun=7&sinir=40").govde["paylasimlar"][0]["finans"], Json(true));
        paylasimlari_temizle();
        m = mes_->iste("GET", "/gelismeler?gun=7&sinir=40").govde;
        // The end of the share is still told to her, with the file it concerned, although the file
        // itself is closed to her by now.
        JSON_ESIT(m["paylasimlar"][0]["kaldirildi"], Json(true));
        QCOMPARE(m["paylasimlar"][0]["dosya_id"].get<std::string>(), dosya);
        // Work in her own data may stay in the list, and so may work in other files. An entry with
        // benim_verim false and this dosya_id is what would fail.
        for (const Json& i : m["islemler"])
            QVERIFY(i["benim_verim"] == true || i["dosya_id"] != dosya);

        // Removing the connection ends its shares, and each end is kept.
        const std::string ikinci = yeni_dosya();
        // A second file is used so that the end caused by removing the connection can be told from
        // the withdrawal of the first share, which is already in the list.
        QCOMPARE(sahip_->iste("POST", "/paylasimlar", {{"alici_id", mes_id_}, {"dosya_id", ikinci}, {"kategori", nullptr}, {"finans", false}}).durum,
                 200);
        baglantiyi_kaldir(mes_id_);
        m = mes_->iste("GET", "/gelismeler?gun=7&sinir=40").govde;
        JSON_ESIT(m["paylasimlar"][0]["kaldirildi"], Json(true));
        QCOMPARE(m["paylasimlar"][0]["dosya_id"].get<std::string>(), ikinci);
        // The tests that follow share with the colleague again and need the connection back.
        baglan(*mes_);

        // A range that ends yesterday holds none of today's.
        const Json dun = mes_->iste("GET", "/gelismeler?gun=7&sinir=40&baslangic=2000-01-01&bitis=" + pyl_gun(pyl_bugun().addDays(-1))).govde;
        QVERIFY(dun["islemler"].empty() && dun["paylasimlar"].empty());
        // A word in place of a number of days is refused as gecersiz_bilgi, not read as some
        // default.
        QCOMPARE(sahip_->iste("GET", "/gelismeler?gun=yedi&sinir=40").kod(), std::string("gecersiz_bilgi"));
        // Well formed, but 30 February does not exist, so the form of a date alone does not get it
        // accepted.
        QCOMPARE(sahip_->iste("GET", "/gelismeler?gun=7&sinir=40&bitis=2025-02-30").kod(), std::string("gecersiz_bilgi"));
    }

    // Per connection: what each side shares, and how much each did in the other's data.
    void baglanti_raporu()
    {
        paylasimlari_temizle();
        // Returns the report's entry for one person, or null when that person has no connection in
        // it; the is_object check below catches that case before any field is read.
        auto rapor = [&](Istemci& c, const std::string& kisi, const std::string& ek = "") {
            Yanit y = c.iste("GET", "/baglanti-raporu?kisi_id=" + kisi + ek);
            return y.govde["baglantilar"].empty() ? Json(nullptr) : y.govde["baglantilar"][0];
        };
        // Earlier tests have already left work in both directions, so the counts are taken before
        // anything is done here and compared as differences. These two lines have to stay ahead of
        // the first request that adds work.
        const Json once = rapor(*sahip_, mes_id_), once_mes = rapor(*mes_, sahip_id_);
        QVERIFY(once.is_object() && once_mes.is_object());

        // Two files, so that the number of files shared must come out as 2 and cannot be mistaken
        // for a mere yes or no.
        const std::string d1 = yeni_dosya(), d2 = yeni_dosya();
        for (const std::string& d : {d1, d2})
            QCOMPARE(sahip_->iste("POST", "/paylasimlar", {{"alici_id", mes_id_}, {"dosya_id", d}, {"kategori", nullptr}, {"finans", false}}).durum,
                     200);
        // A section share names a kategori and no case file. In the report it counts as no file
        // and appears in bolumler under its display name, "Takvim".
        QCOMPARE(sahip_->iste("POST", "/paylasimlar", {{"alici_id", cal_id_}, {"dosya_id", nullptr}, {"kategori", "takvim"}, {"finans", false}}).durum,
                 200);
        // The colleague shares a file of her own with the owner, so that the report has something
        // in both directions: aldigim for the owner and work by the owner in the colleague's data.
        Yanit kendi = mes_->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"konu", "Meslektaşın dosyası"}});
        QCOMPARE(mes_->iste("POST", "/paylasimlar", {{"alici_id", sahip_id_}, {"dosya_id", kendi.govde["id"]}, {"kategori", nullptr}, {"finans", false}}).durum,
                 200);
        for (const char* ne : {"Birinci", "İkinci"})
            QCOMPARE(mes_->iste("POST", "/takvim", govde("takvim", d1, ne)).durum, 200);
        // The owner's note has to come after the two hearings, since the check of son_islem below
        // finds the second hearing one place behind it in the history.
        QCOMPARE(sahip_->iste("POST", "/notlar", govde("notlar", kendi.govde["id"], "Yeni")).durum, 200);

        Yanit tam = sahip_->iste("GET", "/baglanti-raporu");
        QCOMPARE(tam.durum, 200);
        QCOMPARE(tam.govde["bitis"].get<std::string>(), pyl_gun(pyl_bugun()));
        // With no range given the report covers 30 days including today, so it starts 29 days
        // back: a report ending on 30 June starts on 1 June.
        QCOMPARE(tam.govde["baslangic"].get<std::string>(), pyl_gun(pyl_bugun().addDays(-29)));
        Json mes, cal;
        // Connections are picked out by the person's id, so the order in which the report lists
        // them does not matter.
        for (const Json& b : tam.govde["baglantilar"]) {
            if (b["kisi"]["id"] == mes_id_)
                mes = b;
            if (b["kisi"]["id"] == cal_id_)
                cal = b;
        }
        QCOMPARE(mes["kisi"]["tur"].get<std::string>(), std::string("avukat"));
        QCOMPARE(mes["kisi"]["ad"].get<std::string>(), std::string("Selin"));
        QCOMPARE(mes["kisi"]["soyad"].get<std::string>(), std::string("Arslan"));
        JSON_ESIT(mes["verdigim"], Json::parse(R"({"dosya": 2, "bolumler": []})"));
        JSON_ESIT(mes["aldigim"], Json::parse(R"({"dosya": 1, "bolumler": []})"));
        JSON_ESIT(cal["verdigim"], Json::parse(R"({"dosya": 0, "bolumler": ["Takvim"]})"));
        JSON_ESIT(cal["aldigim"], Json::parse(R"({"dosya": 0, "bolumler": []})"));
        QVERIFY(!mes["baslangic"].get<std::string>().empty());
        // The two hearings in d1 raise the colleague's count by 2.
        JSON_ESIT(mes["onun_islemi"], Json(once["onun_islemi"].get<long long>() + 2));
        // Up by 1 for the note alone. The owner also made three shares in this test, and those do
        // not count as work in the other's data.
        JSON_ESIT(mes["benim_islemim"], Json(once["benim_islemim"].get<long long>() + 1));
        const Json son = sahip_->iste("GET", "/islem-gecmisi?sinir=2").govde["islemler"][1];   // before the owner's note
        QCOMPARE(son["yapan_id"].get<std::string>(), mes_id_);
        // son_islem is the time of the other person's last work, the second hearing, and not of
        // the owner's own later note.
        JSON_ESIT(mes["son_islem"], son["zaman"]);
        // The other side counts the same work from where it stands.
        const Json karsi = rapor(*mes_, sahip_id_);
        JSON_ESIT(karsi["benim_islemim"], Json(once_mes["benim_islemim"].get<long long>() + 2));
        JSON_ESIT(karsi["onun_islemi"], Json(once_mes["onun_islemi"].get<long long>() + 1));
        // A person chosen: that connection only; a range before today: no work in it.
        Yanit tek = sahip_->iste("GET", "/baglanti-raporu?kisi_id=" + cal_id_);
        QCOMPARE(tek.govde["baglantilar"].size(), std::size_t(1));
        QCOMPARE(tek.govde["baglantilar"][0]["kisi"]["id"].get<std::string>(), cal_id_);
        // The range ends yesterday while the work of this run is from today, so the count is 0 and
        // son_islem is null, though the connection itself is still listed.
        const std::string dun = pyl_gun(pyl_bugun().addDays(-1));
        const Json gecmis = rapor(*sahip_, mes_id_, "&baslangic=2000-01-01&bitis=" + dun);
        JSON_ESIT(gecmis["onun_islemi"], Json(0));
        JSON_ESIT(gecmis["son_islem"], Json(nullptr));
        // A range whose start lies after its end is refused instead of giving an empty report.
        QCOMPARE(sahip_->iste("GET", "/baglanti-raporu?baslangic=2025-03-01&bitis=2025-02-01").kod(), std::string("gecersiz_bilgi"));
        paylasimlari_temizle();
        // paylasimlari_temizle ends what the owner has given; the file the colleague shared has to
        // be withdrawn by the colleague herself.
        QCOMPARE(mes_->iste("DELETE", "/paylasimlar/" + mes_->iste("GET", "/paylasimlar").govde["verdiklerim"][0]["id"].get<std::string>()).durum,
                 200);
    }

    // Requests, answers, shares and their ends are kept as events with who did them; removing a
    // connection ends its shares and keeps each end.
    void olaylar_saklanir_data()
    {
        // adimlar are the steps to carry out. The other two are the stored events expected in
        // order: "event doer" for the connection, and "event doer money" for the share, where the
        // doer is x or sahip and money is 0 or 1.
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QStringList>("baglanti");
        QTest::addColumn<QStringList>("paylasim");
        QTest::newRow("reddedilen istek") << QStringList{"istek", "ret"} << QStringList{"istek x", "ret sahip"} << QStringList{};
        QTest::newRow("geri çekilen istek") << QStringList{"istek", "geri_cek"} << QStringList{"istek x", "geri_cekildi x"}
                                            << QStringList{};
        // Deleting a request she received is kept as the same event as declining it, "ret sahip".
        QTest::newRow("alıcının sildiği istek") << QStringList{"istek", "istegi_sil"} << QStringList{"istek x", "ret sahip"}
                                               << QStringList{};
        // The share was already withdrawn when the connection is cut, so its end stands in the log
        // once and not a second time.
        QTest::newRow("paylaşım kaldırılır") << QStringList{"istek", "kabul", "paylas", "paylasimi_kaldir", "sahip_koparir"}
                                            << QStringList{"istek x", "kabul sahip", "kaldirildi sahip"}
                                            << QStringList{"paylasildi sahip 0", "kaldirildi sahip 0"};
        // Sharing the file again with money is kept as finans_degisti with 1 and not as a second
        // paylasildi. The end then carries the flag in force at that moment, so it reads 1 as
        // well.
        QTest::newRow("sahip bağlantıyı koparır") << QStringList{"istek", "kabul", "paylas", "para", "sahip_koparir"}
                                                 << QStringList{"istek x", "kabul sahip", "kaldirildi sahip"}
                                                 << QStringList{"paylasildi sahip 0", "finans_degisti sahip 1", "kaldirildi sahip 1"};
        // The share ends with x as the doer, although it was the owner who gave it: the end
        // belongs to whoever cut the connection.
        QTest::newRow("alıcı bağlantıyı koparır") << QStringList{"istek", "kabul", "paylas", "x_koparir"}
                                                 << QStringList{"istek x", "kabul sahip", "kaldirildi x"}
                                                 << QStringList{"paylasildi sahip 0", "kaldirildi x 0"};
    }
    void olaylar_saklanir()
    {
        QFETCH(QStringList, adimlar);
        QFETCH(QStringList, baglanti);
        QFETCH(QStringList, paylasim);
        // Numbers the rows across calls, so that each gets its own account and its own database
        // connection name; the first row uses 3101 and olaylar_1. With a fresh account the queries
        // below find the events of this row alone.
        static int sira = 0;
        ++sira;
        Istemci x(s_->port());
        const std::string x_id =
            hesap_ac(*s_, x, "avukat", "olay" + std::to_string(sira) + "@paylasim.tr", std::to_string(3100 + sira)).value("id", "");
        QVERIFY(!x_id.empty());
        const std::string dosya = yeni_dosya();
        // Finds the id of the connection or request between x and the owner in one of the lists
        // gelen, giden or baglantilar, as seen by the given client. Comparing addresses tells
        // whose view it is and so which person to look for on the other side.
        auto bul = [&](Istemci& c, const char* liste) {
            const Json l = c.iste("GET", "/baglantilar").govde[liste];
            for (const Json& b : l)
                if (b["kisi"]["id"] == (&c == &x ? sahip_id_ : x_id))
                    return b["id"].get<std::string>();
            return std::string();
        };
        // Steps run in the given order and look up their ids at that moment, since a request moves
        // to another list once it is accepted. One request serves both answers, and likewise
        // "paylas" and "para" differ in the finans flag alone.
        for (const QString& adim : adimlar) {
            Yanit y;
            if (adim == "istek")
                y = x.iste("POST", "/baglantilar", {{"alici_id", sahip_id_}});
            else if (adim == "kabul" || adim == "ret")
                y = sahip_->iste("POST", "/baglantilar/" + bul(*sahip_, "gelen") + "/yanit", {{"kabul", adim == "kabul"}});
            else if (adim == "geri_cek")
                y = x.iste("DELETE", "/baglantilar/" + bul(x, "giden"));
            else if (adim == "istegi_sil")
                y = sahip_->iste("DELETE", "/baglantilar/" + bul(*sahip_, "gelen"));
            else if (adim == "paylas" || adim == "para")
                y = sahip_->iste("POST", "/paylasimlar", {{"alici_id", x_id}, {"dosya_id", dosya}, {"kategori", nullptr}, {"finans", adim == "para"}});
            else if (adim == "paylasimi_kaldir")
                y = sahip_->iste("DELETE", "/paylasimlar/" + sahip_->iste("GET", "/paylasimlar?dosya_id=" + dosya).govde["verdiklerim"][0]["id"].get<std::string>());
            else if (adim == "sahip_koparir")
                y = sahip_->iste("DELETE", "/baglantilar/" + bul(*sahip_, "baglantilar"));
            else if (adim == "x_koparir")
                y = x.iste("DELETE", "/baglantilar/" + bul(x, "baglantilar"));
            // Names the step that failed; without it a row of five steps would not show where it
            // stopped.
            QVERIFY2(y.durum == 200, (adim.toStdString() + ": " + y.ham).c_str());
        }
        // Nothing is left live, and the log keeps it all.
        QVERIFY(x.iste("GET", "/baglantilar").govde["baglantilar"].empty());
        // The file was shared with x alone, so an empty list means that cutting the connection, or
        // the withdrawal before it, left no live share.
        QVERIFY(sahip_->iste("GET", "/paylasimlar?dosya_id=" + dosya).govde["verdiklerim"].empty());
        const QString ad = QStringLiteral("olaylar_%1").arg(sira);
        QStringList baglanti_olaylari, paylasim_olaylari;
        {
            // The block ends the lives of db and q before removeDatabase is called, because Qt
            // warns about a connection still in use when one of them remains.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(QDir(s_->klasor()).filePath("veri.sqlite"));
            QVERIFY(db.open());
            // Turns the stored id into the word used in the rows. Every id other than that of x
            // reads as "sahip", as the owner is the only other person taking part.
            auto kim = [&](const QVariant& v) { return v.toString().toStdString() == x_id ? QStringLiteral("x") : QStringLiteral("sahip"); };
            QSqlQuery q(db);
            // x may stand on either side of a connection, so the id is bound twice. Sorting by id
            // gives the events in the order they were written, which the comparison of the lists
            // depends on.
            QVERIFY(q.prepare(QStringLiteral("SELECT olay, yapan_id FROM baglanti_olaylari WHERE gonderen = ? OR alici = ? ORDER BY id")));
            q.addBindValue(QString::fromStdString(x_id));
            q.addBindValue(QString::fromStdString(x_id));
            QVERIFY(q.exec());
            while (q.next())
                baglanti_olaylari << q.value(0).toString() + ' ' + kim(q.value(1));
            // The same query object is prepared again, now for shares. In these rows x is always
            // the one who receives, so one condition is enough.
            QVERIFY(q.prepare(QStringLiteral("SELECT olay, yapan_id, finans FROM paylasim_olaylari WHERE alici = ? ORDER BY id")));
            q.addBindValue(QString::fromStdString(x_id));
            QVERIFY(q.exec());
            while (q.next())
                paylasim_olaylari << q.value(0).toString() + ' ' + kim(q.value(1)) + ' ' + q.value(2).toString();
        }
        QSqlDatabase::removeDatabase(ad);
        QCOMPARE(baglanti_olaylari, baglanti);
        QCOMPARE(paylasim_olaylari, paylasim);
    }

    // The demo office: the colleague's work shows on the lawyer's Today page and in her history,
    // the colleague sees the shared file, the employee has two sections and one file.
    void demo_birlikte_calisma()
    {
        // A server of its own, started with --tohum, since the demo accounts and their work are
        // not in the server the other tests use. It goes away with this function.
        TestSunucusu t({"--tohum"});
        QVERIFY(t.port() > 0);
        QFile demo(QDir(t.klasor()).filePath("demo.txt"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(demo.readAll());
        QVERIFY(metin.contains(QStringLiteral("meslektas@demo.avelora.test")));
        // The password is read from the demo text that the server wrote, as the first run of
        // characters without spaces after the label, so the test holds no copy of it.
        const std::string parola = QRegularExpression("Parola: +(\\S+)").match(metin).captured(1).toStdString();
        // Signs in and keeps the token in the client, so that the requests after it run as that
        // person; the status is returned for the check.
        auto giris = [&](Istemci& c, const std::string& eposta) {
            Yanit g = c.iste("POST", "/giris", {{"eposta", eposta}, {"parola", parola}});
            c.jeton = g.govde.value("jeton", "");
            return g.durum;
        };
        Istemci avukat(t.port()), meslektas(t.port()), calisan(t.port());
        QCOMPARE(giris(avukat, "avukat@demo.avelora.test"), 200);
        QCOMPARE(giris(meslektas, "meslektas@demo.avelora.test"), 200);
        QCOMPARE(giris(calisan, "calisan@demo.avelora.test"), 200);

        // Any entry that fits will do, since the place of the hearing among the demo work is not
        // fixed. It must also still open for the lawyer, so an entry pointing to a record that is
        // gone does not count.
        bool durusma = false;
        const Json islemler_listesi = avukat.iste("GET", "/gelismeler?gun=7&sinir=40").govde["islemler"];
        for (const Json& o : islemler_listesi)
            durusma = durusma || (o["yapan"] == "Av. Selin Arslan" && o["yol"] == "/takvim" && o["benim_verim"] == true &&
                                  avukat.iste("GET", "/takvim/" + o["kayit_id"].get<std::string>()).durum == 200);
        QVERIFY(durusma);
        // An entry without a name puts an empty string into the set, which the check of the two
        // names below passes over.
        std::set<std::string> yapanlar;
        const Json gecmis_listesi = avukat.iste("GET", "/islem-gecmisi").govde["islemler"];
        for (const Json& o : gecmis_listesi)
            yapanlar.insert(o.value("yapan", std::string()));
        QVERIFY(yapanlar.count("Av. Selin Arslan") && yapanlar.count("Burak Şahin"));

        const Json dosyalar = meslektas.iste("GET", "/dosyalar?ara=").govde["dosyalar"];
        QCOMPARE(dosyalar.size(), std::size_t(1));
        JSON_ESIT(dosyalar[0]["paylasilan"], Json(true));
        const Json verilen = meslektas.iste("GET", "/gelismeler?gun=7&sinir=40").govde["paylasimlar"];
        QVERIFY(!verilen.empty());
        QCOMPARE(verilen[0]["sahip"].get<std::string>(), std::string("Av. Elif Aydın"));
        // The share the colleague is told about and the one file in her list have to be the same
        // case file.
        JSON_ESIT(verilen[0]["dosya_id"], dosyalar[0]["id"]);

        const Json alanlar = calisan.iste("GET", "/calisma-alanlari").govde["alanlar"];
        QCOMPARE(alanlar.size(), std::size_t(1));
        // Here the sections come as their keys, "takvim" and "sureler", in this order, unlike the
        // display names in the connection report.
        JSON_ESIT(alanlar[0]["bolumler"], Json::parse(R"(["takvim", "sureler"])"));
        JSON_ESIT(alanlar[0]["dosya_sayisi"], Json(1));
    }

private:
    // The owner asks, the other accepts.
    void baglan(Istemci& diger)
    {
        // The requests below concern the person's own account, so the chosen workspace is taken
        // off for them and put back at the end. The employee's client would otherwise go on asking
        // within the owner's workspace.
        const std::string alan = diger.alan;
        diger.alan.clear();
        QCOMPARE(sahip_->iste("POST", "/baglantilar", {{"alici_id", diger.iste("GET", "/ben").govde["id"]}}).durum, 200);
        // The first request received is taken as the owner's, so no other request may be waiting
        // for this person when baglan is called.
        const Json gelen = diger.iste("GET", "/baglantilar").govde["gelen"];
        QVERIFY(!gelen.empty());
        QCOMPARE(diger.iste("POST", "/baglantilar/" + gelen[0]["id"].get<std::string>() + "/yanit", {{"kabul", true}}).durum, 200);
        diger.alan = alan;
    }
    // Cut from the owner's side, and without effect when there is no connection with that person.
    void baglantiyi_kaldir(const std::string& kisi)
    {
        const Json baglantilar_listesi = sahip_->iste("GET", "/baglantilar").govde["baglantilar"];
        for (const Json& b : baglantilar_listesi)
            if (b["kisi"]["id"] == kisi)
                QCOMPARE(sahip_->iste("DELETE", "/baglantilar/" + b["id"].get<std::string>()).durum, 200);
    }
    // Every share of the owner ends.
    void paylasimlari_temizle()
    {
        // Covers the shares given by the owner to anyone, but not those given to her.
        const Json verdiklerim_listesi = sahip_->iste("GET", "/paylasimlar").govde["verdiklerim"];
        for (const Json& p : verdiklerim_listesi)
            QCOMPARE(sahip_->iste("DELETE", "/paylasimlar/" + p["id"].get<std::string>()).durum, 200);
    }
    // Gives an empty id when the file could not be created; a caller that needs it has to check.
    std::string yeni_dosya()
    {
        return sahip_->iste("POST", "/dosyalar", govde("dosyalar", "", "")).govde.value("id", "");
    }
    // Builds a complete body for a kind, used for adding and for changing alike, so that two
    // bodies for the same record differ in aciklama alone.
    Json govde(const std::string& tur, const Json& dosya, const std::string& aciklama)
    {
        Json g;
        // For notes the ozel flag follows from the kind: "notlar" gives false and each ozel_not_
        // kind gives true. A kind without a branch gets just the two fields added at the end.
        if (tur == "takvim")
            g = {{"tur", "Duruşma"}, {"baslangic", "2030-05-02T10:00:00+03:00"}};
        else if (tur == "sureler")
            g = {{"baslik", "Cevap dilekçesi"}, {"son_gun", "2030-01-10"}};
        else if (tur == "evrak")
            g = {{"yon", "gelen"}, {"tur", "Dilekçe"}, {"baslik", "Cevap"}, {"tarih", "2030-01-02"}};
        else if (tur == "notlar" || tur.rfind("ozel_not", 0) == 0)
            g = {{"icerik", "Dosya notu"}, {"tur", "Genel"}, {"ozel", tur != "notlar"}};
        else if (tur == "yazilar")
            g = {{"baslik", "Cevap dilekçesi"}, {"govde", "<p>Metin</p>"}, {"tur", "dilekce"}};
        else if (tur == "hareketler")
            g = {{"tur", "ucret_alindi"}, {"tutar", 1000}, {"muvekkil_kisi_id", kisi_}, {"tarih", "2030-01-02"}};
        else if (tur == "dosyalar")
            g = {{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_turu", "Asliye Hukuk"}, {"konu", "Alacak"},
                 {"taraflar", {{{"kisi_id", kisi_}, {"rol", "davaci"}, {"muvekkil_mi", true}}}}};
        // A case file does not belong to another one, so it is the one kind sent without dosya_id.
        if (tur != "dosyalar")
            g["dosya_id"] = dosya;
        g["aciklama"] = aciklama;
        return g;
    }
    // Any other word than the two recipients means the owner.
    Istemci& aktor(const QString& kim) { return kim == "calisan" ? *cal_ : kim == "meslektas" ? *mes_ : *sahip_; }
    // The record a row works on, in the given case file; a private note of the colleague or of
    // the employee is written by her while the file is shared with her.
    std::string hazirla(const std::string& tur, const std::string& dosya)
    {
        // For rows about the case file the file is itself the record, so nothing more is created.
        if (tur == "dosyalar")
            return dosya;
        if (tur == "belgeler")
            return sahip_->cok_parcali("POST", "/belgeler", {{"dosya", pdf_, "rapor.pdf", "application/pdf"}, {"dosya_id", dosya, "", ""}})
                .govde.value("id", "");
        // The owner writes by default. A private note has to be written by its author, who can
        // reach the file only while it is shared with her, so it is shared here just for that.
        Istemci* yazan = sahip_.get();
        if (tur == "ozel_not_meslektas" || tur == "ozel_not_calisan") {
            yazan = tur == "ozel_not_calisan" ? cal_.get() : mes_.get();
            paylas(tur == "ozel_not_calisan" ? "calisan" : "meslektas", "dosya", dosya);
        }
        const std::string id = yazan->iste("POST", pyl_yol(tur), govde(tur, dosya, "İlk")).govde.value("id", "");
        // Ends the share lent to the author. Otherwise a row such as "yok" would start with the
        // file still open, and the refusal it expects would not come.
        paylasimlari_temizle();
        return id;
    }
    // Sets the row's share of the case file (the owner's rows: with the colleague).
    void paylas(const QString& kim, const QString& paylasim, const std::string& dosya)
    {
        // The owner's rows have no recipient of their own, so everyone but the employee falls to
        // the colleague.
        const std::string alici = kim == "calisan" ? cal_id_ : mes_id_;
        // Returns the id of the new share, or an empty string when it was refused, so that callers
        // can both check it and withdraw it by id.
        auto dosya_paylas = [&](bool finans) {
            Yanit y = sahip_->iste("POST", "/paylasimlar", {{"alici_id", alici}, {"dosya_id", dosya}, {"kategori", nullptr}, {"finans", finans}});
            return y.durum == 200 ? y.govde.value("id", "") : std::string();
        };
        // A section share carries a kategori and a null dosya_id, the reverse of a share of one
        // file.
        auto bolum_paylas = [&](const char* kategori) {
            QCOMPARE(sahip_->iste("POST", "/paylasimlar", {{"alici_id", alici}, {"dosya_id", nullptr}, {"kategori", kategori}, {"finans", false}}).durum,
                     200);
        };
        if (paylasim == "dosya" || paylasim == "dosya_para")
            QVERIFY(!dosya_paylas(paylasim == "dosya_para").empty());
        // Shared with money and then withdrawn, so the rows show that the widest share of a file
        // leaves nothing open behind it.
        if (paylasim == "kaldirildi")
            QCOMPARE(sahip_->iste("DELETE", "/paylasimlar/" + dosya_paylas(true)).durum, 200);
        // The share is not withdrawn here; it has to end through the removal of the connection.
        // The test makes the connection again afterwards.
        if (paylasim == "baglanti_koptu") {
            QVERIFY(!dosya_paylas(true).empty());
            baglantiyi_kaldir(alici);
        }
        // The prefix takes in both case-file states. "bolum_dosyalar_dosya_para" goes on to the
        // next condition and gets the share of the single file on top of the section.
        if (paylasim.startsWith("bolum_dosyalar"))
            bolum_paylas("dosyalar");
        if (paylasim == "bolum_dosyalar_dosya_para")
            QVERIFY(!dosya_paylas(true).empty());
        if (paylasim == "bolum_takvim")
            bolum_paylas("takvim");
    }

    std::unique_ptr<TestSunucusu> s_;
    // Each client keeps its own sign-in; cal_ also keeps the owner's id in alan, so its requests
    // go to the owner's workspace except while baglan runs.
    std::unique_ptr<Istemci> sahip_, mes_, cal_;
    std::string sahip_id_, mes_id_, cal_id_;
    std::string kisi_, pdf_;
};

AVELORA_TEST(TstPaylasim)

} // namespace tst_paylasim
#include "tst_paylasim.moc"
