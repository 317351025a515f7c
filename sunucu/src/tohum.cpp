// Demo data: a lawyer's office and an office employee, so a newcomer sees a living program.
// The password is random (or taken from AVELORA_DEMO_PAROLA) and written to demo.txt in the
// data folder; no password is built into the program.
#include "sunucu.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <iostream>

namespace sunucu {

namespace {

// This address is also the mark that the demo data exists: tohumla looks it up first and stops
// when an account has it. Changing it makes the next run add a second set of demo records to an
// old database.
const char* const DEMO_AVUKAT = "avukat@demo.avelora.test";
const char* const DEMO_CALISAN = "calisan@demo.avelora.test";
const char* const DEMO_MESLEKTAS = "meslektas@demo.avelora.test";

std::string iso_gun(const QDate& d) { return ss(d.toString(Qt::ISODate)); }

// A day counted from today as ISO text: gun(-2) is the day before yesterday, gun(25) lies 25 days
// ahead. Dates given this way move with the day of the run, so the demo looks current whenever it
// is created.
std::string gun(int fark) { return iso_gun(Saat::bugun().addDays(fark)); }

// A moment in the offices' local time, as the client writes it ("…T10:30:00+03:00").
std::string an_tr(const QDate& d, int saat, int dakika) { return Saat::iso(QDateTime(d, QTime(saat, dakika), yerel_bolge())); }

// The same counting from today for a moment: an(-1, 9, 0) is yesterday at 09:00 in the offices'
// local time.
std::string an(int gun_farki, int saat, int dakika) { return an_tr(Saat::bugun().addDays(gun_farki), saat, dakika); }

// The day itself when it is a weekday, otherwise the Monday after.
QDate is_gunu(QDate d)
{
    // Qt numbers Saturday 6 and Sunday 7, so Saturday moves two days and Sunday one. Only weekends
    // are looked at; a public holiday on a weekday is returned unchanged.
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

// A one-page PDF with the given text, so that a demo paper carries a document that opens and
// is found by the search.
std::string tohum_pdf(const std::string& metin)
{
    // An object's number is its place in this list plus one, and the references such as "4 0 R"
    // are written by hand to match. Reordering or inserting an object means renumbering them. The
    // fourth entry is left empty until the page's content has been built.
    std::vector<std::string> nesneler = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    // metin goes into a PDF string between parentheses as it stands, so it must hold no backslash
    // and no unpaired parenthesis. The font names no encoding, and the callers below write their
    // texts without Turkish letters. The origin is the lower left corner: 760 on a page 842 high
    // is near the top.
    const std::string akis = "BT /F1 14 Tf 60 760 Td (" + metin + ") Tj ET";
    // The length counts the bytes of akis alone, without the line breaks that set it apart from
    // the stream keywords, so it can be taken only once akis is complete.
    nesneler[3] = "<< /Length " + std::to_string(akis.size()) + " >>\nstream\n" + akis + "\nendstream";
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> yerler;
    for (std::size_t i = 0; i < nesneler.size(); ++i) {
        // The offset has to be taken before the object is appended, because the cross-reference
        // table points at the first byte of each "n 0 obj".
        yerler.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + nesneler[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, six for the five here, because entry 0
    // is the fixed head of the free list.
    pdf += "xref\n0 " + std::to_string(nesneler.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t y : yerler) {
        char satir[32];
        // An entry must be exactly 20 bytes, as readers reach it by multiplication: 10 digits, a
        // space, 5 digits, a space, the letter, a space and the line break. An object at byte 9
        // becomes "0000000009 00000 n ". With the closing zero byte this fits into 32.
        std::snprintf(satir, sizeof satir, "%010zu 00000 n \n", y);
        pdf += satir;
    }
    // The number after startxref is where the word xref begins, taken above before the table was
    // appended. A reader starts from the end of the file and finds the objects through it.
    pdf += "trailer\n<< /Size " + std::to_string(nesneler.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// A page of the writing desk as its editor writes it: paragraphs given as (alignment, HTML).
std::string demo_sayfasi(const std::vector<std::pair<std::string, std::string>>& paragraflar)
{
    std::string html = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                       "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
                       "p, li { white-space: pre-wrap; }\n</style></head><body style=\" font-family:'Times New Roman'; "
                       "font-size:12pt; font-weight:400; font-style:normal;\">\n";
    // Shared by list items and both kinds of paragraph, so that spacing comes from empty
    // paragraphs and not from margins.
    const std::string kenar = "margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;";
    for (const auto& [hiza, icerik] : paragraflar) {
        // "liste" is a mark of this function and not an alignment: its text is split at line
        // breaks and each part becomes one numbered item. A text of three lines gives items 1 to
        // 3.
        if (hiza == "liste") {   // the items of a numbered list, one per line of the text
            html += "<ol style=\"margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-list-indent:1;\">";
            for (const QString& madde : qs(icerik).split('\n'))
                html += "<li align=\"justify\" style=\"" + kenar + "\">" + ss(madde) + "</li>";
            html += "</ol>\n";
        } else if (icerik.empty()) {
            // An empty text stands for a blank line. Qt's rich text marks such a paragraph with
            // this property and a single line break inside it.
            html += "<p style=\"-qt-paragraph-type:empty; " + kenar + "\"><br /></p>\n";
        } else {
            // Without an alignment the attribute is left out altogether. The text is inserted
            // without escaping, since callers pass tags such as <b> in it, so a literal < or & has
            // to be given as an entity.
            html += "<p" + (hiza.empty() ? std::string() : " align=\"" + hiza + "\"") + " style=\"" + kenar + "\">" + icerik + "</p>\n";
        }
    }
    return html + "</body></html>";
}

}  // namespace

// Fills an empty installation in one go: accounts first, then people, case files and everything
// that refers to them, because each record needs the ids of those before it. All rows are written
// in one transaction, so a failure at any step leaves no half-made demo in the database. The
// sign-in details are written out only after the commit.
void Sunucu::tohumla()
{
    // Held until the method returns, so the check for existing data and the writes that follow
    // form one step for other users of the lock.
    std::lock_guard k(kilit_);
    const QString demo_yolu = QDir(ayarlar_.klasor).filePath(QStringLiteral("demo.txt"));
    // A second run ends here without touching the records, the password or demo.txt, and it only
    // prints where that file is expected.
    if (depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE eposta = ?"), {QString::fromLatin1(DEMO_AVUKAT)})) {
        std::cout << "Demo verisi zaten var (" << ss(demo_yolu) << ")." << std::endl;
        return;
    }
    // A password from the environment counts only from 8 bytes on. A shorter one is passed over
    // without a message and a random one is made, so what is valid is what gets printed at the
    // end. The same password goes to every account made here and to topluluk_tohumu.
    const char* ortam = std::getenv("AVELORA_DEMO_PAROLA");
    const std::string parola = ortam && std::string(ortam).size() >= 8 ? ortam : "demo-" + rastgele_hex(6);

    depo_->basla();
    try {
        const std::string avukat = hesap_ac(Json{{"tur", "avukat"}, {"ad", "Elif"}, {"soyad", "Aydın"}, {"eposta", DEMO_AVUKAT},
                                                 {"parola", parola}, {"kosul_onay", true}, {"baro_kodu", "istanbul"},
                                                 {"sicil_no", "48213"}, {"telefon", "0212 555 01 23"},
                                                 {"buro_adi", "Aydın Hukuk Bürosu"},
                                                 {"adres", "Cumhuriyet Cad. No: 12 Kat: 3, Şişli / İstanbul"}},
                                            false);
        // Set directly in the table for the two lawyers' accounts created in this method; the
        // employee's account is left as hesap_ac made it.
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET dogrulandi = 1 WHERE id = ?"), {qs(avukat)});
        const std::string calisan = hesap_ac(Json{{"tur", "calisan"}, {"ad", "Burak"}, {"soyad", "Şahin"}, {"eposta", DEMO_CALISAN},
                                                  {"parola", parola}, {"kosul_onay", true}, {"il_kodu", "34"}},
                                             false);
        // An accepted connection is written as a finished row: asked at 09:15 and answered at
        // 09:40 twenty days ago. The same two moments are used again for the connection events
        // further down, and the employee's shares start at 09:45, so a change here has to be
        // carried over to them.
        depo_->calistir(QStringLiteral("INSERT INTO baglantilar (gonderen, alici, durum, istek_zamani, yanit_zamani) "
                                       "VALUES (?,?,'kabul',?,?)"),
                        {qs(avukat), qs(calisan), qs(an(-20, 9, 15)), qs(an(-20, 9, 40))});

        // Stores a record in the lawyer's data and returns its id as text, the form in which the
        // other records refer to it.
        auto ekle = [&](const char* tablo, Json veri) { return std::to_string(kayit_ekle(tablo, avukat, veri).id); };
        auto kisi = [&](Json v) { return ekle("kisiler", std::move(v)); };
        // The people come before the case files because the parties are given by kisi_id. This
        // client is a party in two files, the claimant in kira and the intervening party in ceza.
        const std::string ayse = kisi({{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}, {"telefon", "0532 411 22 33"},
                                       {"eposta", "ayse.kaya@example.com"}, {"kimlik_no", ""}, {"adres", "Bakırköy / İstanbul"},
                                       {"aciklama", "Kira alacağı dosyasının müvekkili."}});
        const std::string deniz = kisi({{"tur", "sirket"}, {"ad", "Deniz Lojistik A.Ş."}, {"soyad", nullptr},
                                        {"telefon", "0216 444 10 20"}, {"yetkili", "Can Özdemir"},
                                        {"adres", "Tuzla OSB, İstanbul"}, {"aciklama", "Kurumsal müvekkil, aylık sözleşme."}});
        // The opposing party in both kira and ceza, so one person's record is reached from two
        // case files in different roles.
        const std::string mehmet = kisi({{"tur", "sahis"}, {"ad", "Mehmet"}, {"soyad", "Demir"}, {"telefon", ""},
                                         {"adres", "Esenyurt / İstanbul"}, {"aciklama", "Kiracı, davalı."}});
        const std::string sigorta = kisi({{"tur", "sirket"}, {"ad", "Yıldız Sigorta A.Ş."}, {"soyad", nullptr},
                                          {"adres", "Ataşehir / İstanbul"}, {"aciklama", ""}});
        // Not a party in dispute but the expert, listed among the parties of kira with a role of
        // his own and without the client mark.
        const std::string bilirkisi = kisi({{"tur", "sahis"}, {"ad", "Selim"}, {"soyad", "Arslan"}, {"meslek", "bilirkisi"},
                                            {"uzmanlik_kodu", "Gayrimenkul değerleme"}, {"aciklama", ""}});

        // Each call of dosya first adds 30 and then uses the result, so the files open 90, 60 and
        // 30 days ago in the order kira, icra, ceza. Swapping or inserting calls moves these
        // dates, while the records below have fixed distances from today.
        int acilis = -120;
        auto dosya = [&](Json v) {
            v["acilis_tarihi"] = gun(acilis += 30);
            return ekle("dosyalar", std::move(v));
        };
        // The numbers in numaralar are what the notice reader compares. A notice with 2024/412
        // gets 100 points for this file in aday_puani, and 20 more when its authority is
        // ilk_derece. The same number stands in the text of the demo PDF and in the petition
        // below.
        const std::string kira = dosya(
            {{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_ilce", "Bakırköy"}, {"birim_no", 3},
             {"birim_turu", "Asliye Hukuk"}, {"usul", "yazili"}, {"asama", "tahkikat"}, {"durum", "derdest"},
             {"gelis_turu", "muvekkil"}, {"konu", "Kira bedeli alacağı ve tahliye"}, {"deger", 185000},
             {"adli_tatile_tabi", true}, {"aciklama", "Bilirkişi raporuna itiraz süresi takip ediliyor."},
             {"numaralar", Json::array({{{"makam", "ilk_derece"}, {"esas_no", "2024/412"}, {"karar_no", nullptr},
                                         {"karar_tarihi", nullptr}, {"birim", "Bakırköy 3. Asliye Hukuk Mahkemesi"}}})},
             {"taraflar", Json::array({{{"kisi_id", ayse}, {"rol", "davaci"}, {"muvekkil_mi", true}},
                                       {{"kisi_id", mehmet}, {"rol", "davali"}, {"muvekkil_mi", false}},
                                       {{"kisi_id", bilirkisi}, {"rol", "bilirkisi"}, {"muvekkil_mi", false}}})}});
        // An enforcement file: the client is a company and the authority of the number is icra.
        // This branch has a deadline counted in days below, where kira and ceza have theirs in
        // weeks.
        const std::string icra = dosya(
            {{"yargi_kolu", "icra"}, {"birim_il", "İstanbul"}, {"birim_ilce", "Kartal"}, {"birim_no", 12},
             {"birim_turu", "İcra Dairesi"}, {"usul", "ilamsiz"}, {"asama", "haciz"}, {"durum", "derdest"},
             {"gelis_turu", "kurum"}, {"konu", "Taşıma bedeli alacağı"}, {"deger", 96450.75},
             {"numaralar", Json::array({{{"makam", "icra"}, {"esas_no", "2025/1187"}, {"karar_no", nullptr},
                                         {"karar_tarihi", nullptr}, {"birim", "Kartal 12. İcra Dairesi"}}})},
             {"taraflar", Json::array({{{"kisi_id", deniz}, {"rol", "alacakli"}, {"muvekkil_mi", true}},
                                       {{"kisi_id", sigorta}, {"rol", "borclu"}, {"muvekkil_mi", false}}})}});
        // Two numbers for one file, the prosecutor's and the court's. aday_puani goes through both
        // and keeps the best score, so a notice with either number leads here.
        const std::string ceza = dosya(
            {{"yargi_kolu", "ceza"}, {"birim_il", "İstanbul"}, {"birim_ilce", "Bakırköy"}, {"birim_no", 5},
             {"birim_turu", "Asliye Ceza"}, {"usul", "genel"}, {"asama", "kovusturma"}, {"durum", "derdest"},
             {"gelis_turu", "tavsiye"}, {"konu", "Tehdit (TCK 106)"}, {"tutuklu", false},
             {"numaralar", Json::array({{{"makam", "savcilik"}, {"esas_no", "2024/88213"}},
                                        {{"makam", "ilk_derece"}, {"esas_no", "2025/233"}}})},
             {"taraflar", Json::array({{{"kisi_id", ayse}, {"rol", "katilan"}, {"muvekkil_mi", true}},
                                       {{"kisi_id", mehmet}, {"rol", "sanik"}, {"muvekkil_mi", false}}})}});

        // ---- Agenda: this week's and next week's appointments, deadlines from the calculation,
        // papers in and out, spread over the three case files.
        const QDate bugun = Saat::bugun();
        // Monday of the current week: Qt counts Monday as 1, so on a Wednesday (3) two days are
        // taken off and on a Monday none. On a Sunday (7) it lies six days back, so the week shown
        // is the one that is ending.
        const QDate pazartesi = bugun.addDays(1 - bugun.dayOfWeek());
        // Tomorrow, or the coming Monday when tomorrow falls on a weekend: on a Friday this is
        // three days ahead. Both hearings use this one value, so they stay on the same day.
        const QDate cakisma_gunu = is_gunu(bugun.addDays(1));   // two hearings 75 minutes apart
        // Builds a calendar record from its parts. An empty dosya_id becomes null, an appointment
        // outside any case file. With saatli false the hour in baslangic is a filler, and the
        // calls pass 00:00 for it.
        auto takvim = [&](const std::string& tur, const std::string& dosya_id, const std::string& baslangic, bool saatli,
                          const std::string& yer, Json katilim, Json hatirlatma, const std::string& aciklama, bool bitti) {
            return ekle("takvim", {{"tur", tur}, {"dosya_id", dosya_id.empty() ? Json(nullptr) : Json(dosya_id)},
                                   {"baslangic", baslangic}, {"saat_var", saatli}, {"yer", yer}, {"katilim", katilim},
                                   {"hatirlatma_dakika", hatirlatma}, {"aciklama", aciklama}, {"tamamlandi", bitti}});
        };
        // The reminder is given in minutes before the appointment: 1440 is one day, 2880 two days,
        // 10080 a week and 60 an hour.
        takvim("Duruşma", kira, an_tr(cakisma_gunu, 10, 30), true, "Bakırköy Adliyesi, B Blok 4. kat", "bizzat", 1440,
               "Tanık dinlenecek; bilirkişi raporuna beyan.", false);
        takvim("Duruşma", ceza, an_tr(cakisma_gunu, 11, 45), true, "Bakırköy Adliyesi, Asliye Ceza 5", "segbis", 2880, "", false);
        // Today, or Monday when the program is run on a weekend. The hour is fixed, so in the
        // evening this appointment already lies in the past although it is not marked as done.
        takvim("Müvekkil görüşmesi", icra, an_tr(is_gunu(bugun), 16, 0), true, "Büro", nullptr, 60,
               "Haciz için araç kaydı sorgusu konuşulacak.", false);
        // An all-day entry on this week's Monday. It counts as done from Tuesday to Sunday and is
        // open only when the demo is created on the Monday itself.
        takvim("Keşif", kira, an_tr(pazartesi, 0, 0), false, "Kiralanan taşınmaz, Esenyurt", "bizzat", nullptr, "",
               pazartesi < bugun);
        // Days added to Monday fix the weekday: 9 is Wednesday of next week, 10 in the next entry
        // Thursday and 11 in the one after it Friday. None of them can fall on a weekend, so
        // is_gunu is not needed.
        takvim("Arabuluculuk görüşmesi", icra, an_tr(pazartesi.addDays(9), 14, 0), true, "İstanbul Arabuluculuk Merkezi, Kartal",
               "bizzat", 1440, "Sigorta şirketi vekili katılacak.", false);
        // The empty second argument makes this a meeting of the office with no case file behind
        // it.
        takvim("Toplantı", "", an_tr(pazartesi.addDays(10), 9, 30), true, "Deniz Lojistik, Tuzla", nullptr, 60,
               "Aylık hukuki durum toplantısı.", false);
        takvim("Duruşma", ceza, an_tr(pazartesi.addDays(11), 13, 30), true, "Bakırköy Adliyesi, Asliye Ceza 5", "bizzat", 2880,
               "Esas hakkında mütalaa bekleniyor.", false);
        // Friday of this week as an all-day entry. It is marked as done only when the demo is
        // created on the Saturday or Sunday after it.
        takvim("İfade", ceza, an_tr(pazartesi.addDays(4), 0, 0), false, "Bakırköy Cumhuriyet Başsavcılığı", "bizzat", 10080,
               "Müştekinin ek ifadesi.", pazartesi.addDays(4) < bugun);

        // Papers; a served notice's service day comes from its method and the day it reached us.
        auto evrak = [&](Json v) {
            // The check gets the record before it is stored, so a demo paper that breaks its rules
            // stops the whole run instead of being saved.
            evrak_denetle(v);
            return ekle("evrak", std::move(v));
        };
        // Deadlines run through the same calculation as a save from the program.
        auto sure = [&](Json v) {
            // Fills son_gun from the period and the start day, which is why most calls below pass
            // son_gun as null. It has to run before the record is stored.
            sure_son_gunu(v);
            return ekle("sureler", std::move(v));
        };
        // The service day from which a period ends between the given remaining days.
        auto baslangic_bul = [&](int miktar, const std::string& birim, const std::string& dosya_id, int en_az, int en_cok) {
            // Goes back from today one day at a time and asks the real calculation where the
            // period would end. The first hit is the latest start day that fits. If two weeks were
            // simply 14 days, the range 1 to 3 would be met at 11 days back, with 3 days left; a
            // last day moved by the calculation shifts the answer. The bound of 400 ends the
            // search when nothing fits.
            for (int geri = 0; geri < 400; ++geri) {
                Json v = {{"baslik", "deneme"}, {"miktar", miktar}, {"birim", birim}, {"baslangic_tarihi", gun(-geri)},
                          {"dosya_id", dosya_id}};
                sure_son_gunu(v);
                // Negative when the last day is already over, which the lower bound of the
                // callers, 1 or 4, rules out.
                const qint64 kalan = bugun.daysTo(QDate::fromString(qs(v["son_gun"].get<std::string>()), Qt::ISODate));
                if (kalan >= en_az && kalan <= en_cok)
                    return Saat::bugun().addDays(-geri);
            }
            // Without a hit the period simply starts today, and its last day may then lie outside
            // the range that was asked for.
            return bugun;
        };

        // A demo PDF in the document archive (its text is what the search reads); returns its id.
        auto belge_sakla = [&](const QString& ad, const std::string& metin, const QVariant& dosya_id, const std::string& zaman) {
            // The name on disk is random, and the readable name goes only into the ad column.
            // Whoever opens the document joins this stored name to the document folder, as
            // okunacak_belge does.
            const std::string depo_adi = rastgele_hex(16) + ".bin";
            const std::string pdf = tohum_pdf(metin);
            // The file is written and closed before its row is inserted, so no row is made for a
            // file that could not be written. An error here goes to the catch below and undoes the
            // transaction.
            QFile f(QDir(belge_klasoru()).filePath(qs(depo_adi)));
            if (!f.open(QIODevice::WriteOnly) || f.write(pdf.data(), static_cast<qint64>(pdf.size())) < 0)
                hata(500, "sunucu_hatasi");
            f.close();
            // The text goes in beside the file because it is not read out of the PDF here. The
            // notice reader also takes this column as the text layer and turns to OCR when it
            // holds fewer than 40 letters.
            QSqlQuery q = depo_->calistir(
                QStringLiteral("INSERT INTO belgeler (sahip, yukleyen, ad, mime, boyut, dosya_id, depo_adi, metin, olusturma) "
                               "VALUES (?,?,?,?,?,?,?,?,?)"),
                {qs(avukat), qs(avukat), ad, QStringLiteral("application/pdf"), static_cast<qlonglong>(pdf.size()), dosya_id,
                 qs(depo_adi), qs(metin), qs(zaman)});
            return ss(q.lastInsertId().toString());
        };

        // The expert report reached the office electronically; its deadline is close.
        const QDate rapor_teblig = baslangic_bul(2, "hafta", kira, 1, 3);
        // Electronic service counts as made on the fifth day after the notice reached the address.
        // A notice that arrived on the 1st is served on the 6th, so the arrival is five days
        // before the service day found above.
        const QDate rapor_ulasma = rapor_teblig.addDays(-5);
        // It holds 47 letters, above the 40 the notice reader asks for, so a reading of this
        // document uses the text and does not start OCR. Shortening it could change that.
        const std::string rapor_metni = "Bilirkisi raporu - Bakirkoy 3. Asliye Hukuk 2024/412 E. - kira bedeli 14.250 TL";
        // The document is stored before the paper, because the paper refers to it by id.
        const std::string belge = belge_sakla(QStringLiteral("bilirkisi_raporu_teblig.pdf"), rapor_metni, qs(kira), an(-1, 9, 0));
        // Only the day of arrival is given, not the day of service. The deadline below starts five
        // days after this arrival, so both have to come from the same pair of dates.
        const std::string rapor = evrak({{"yon", "gelen"}, {"tur", "Tebligat"}, {"baslik", "Bilirkişi raporu tebliği"}, {"dosya_id", kira},
                                         {"tarih", iso_gun(rapor_ulasma)}, {"kimden_kisi_id", nullptr}, {"kime_kisi_id", nullptr},
                                         {"teblig_sekli", "e_tebligat"}, {"ulasma_tarihi", iso_gun(rapor_ulasma)},
                                         {"aciklama", "Rapor kira bedelini 14.250 ₺ olarak belirledi."}, {"ilgili_evrak_id", nullptr},
                                         {"belge_id", belge}});
        // Uses the same period, unit, start day and case file as the search in baslangic_bul, so
        // the last day lands where the search found it. A different miktar here would move it out
        // of the range. kaynak_evrak_id ties the deadline to the paper that started it.
        sure({{"baslik", "Bilirkişi raporuna itiraz"}, {"sablon_kodu", "hmk_bilirkisi_itiraz"}, {"dayanak", "HMK md. 281"},
              {"miktar", 2}, {"birim", "hafta"}, {"baslangic_tarihi", iso_gun(rapor_teblig)}, {"son_gun", nullptr},
              {"durum", "bekliyor"}, {"dosya_id", kira}, {"aciklama", ""}, {"kaynak_evrak_id", rapor}});

        // The reasoned decision of the criminal case: appeal within the week.
        const QDate karar_teblig = baslangic_bul(2, "hafta", ceza, 4, 7);
        const std::string karar = evrak({{"yon", "gelen"}, {"tur", "Karar"}, {"baslik", "Gerekçeli karar"}, {"dosya_id", ceza},
                                         {"tarih", iso_gun(karar_teblig.addDays(-5))}, {"teblig_sekli", "e_tebligat"},
                                         {"ulasma_tarihi", iso_gun(karar_teblig.addDays(-5))}, {"aciklama", ""}});
        // The period must stay at two weeks like the search above, and the start is the day of
        // service, not the arrival five days earlier that the paper carries.
        sure({{"baslik", "İstinaf başvurusu"}, {"sablon_kodu", "cmk_istinaf"}, {"dayanak", "CMK md. 273"}, {"miktar", 2},
              {"birim", "hafta"}, {"baslangic_tarihi", iso_gun(karar_teblig)}, {"son_gun", nullptr}, {"durum", "bekliyor"},
              {"dosya_id", ceza}, {"aciklama", ""}, {"kaynak_evrak_id", karar}});

        // A last day the lawyer set earlier than the calculation, to file before a holiday.
        {
            Json v = {{"baslik", "Tanık listesi sunma"}, {"sablon_kodu", nullptr}, {"dayanak", "HMK md. 240"}, {"miktar", 2},
                      {"birim", "hafta"}, {"baslangic_tarihi", gun(-2)}, {"son_gun", nullptr}, {"durum", "bekliyor"},
                      {"dosya_id", kira}, {"aciklama", "Tatilden önce verilecek."}};
            // A first pass to learn the calculated day, from which three days are then taken. With
            // a start two days ago and plain 14 days, it would be 12 days ahead and the day set by
            // hand 9. Without this pass son_gun would still be null and there would be nothing to
            // subtract from.
            sure_son_gunu(v);
            v["son_gun"] = iso_gun(QDate::fromString(qs(v["son_gun"].get<std::string>()), Qt::ISODate).addDays(-3));
            sure(v);
        }
        sure({{"baslik", "Gider avansının yatırılması"}, {"sablon_kodu", nullptr}, {"dayanak", "HMK md. 114"}, {"miktar", 2},
              {"birim", "hafta"}, {"baslangic_tarihi", gun(-1)}, {"son_gun", nullptr}, {"durum", "bekliyor"},
              {"dosya_id", kira}, {"aciklama", "Kesin süre."}});
        // A deadline without a period: miktar and the start are null and the last day is given
        // outright, 25 days ahead. It has no case file either, so it shows that none of the three
        // is required.
        sure({{"baslik", "Kira artış bildirimi"}, {"sablon_kodu", nullptr}, {"dayanak", ""}, {"miktar", nullptr}, {"birim", "gun"},
              {"baslangic_tarihi", nullptr}, {"son_gun", gun(25)}, {"durum", "bekliyor"}, {"dosya_id", nullptr},
              {"aciklama", "Yeni dönem kira bedeli kiracıya yazılı bildirilecek."}});
        // Seven days from a start 30 days ago are long over, so the record is given as fulfilled.
        // Left as bekliyor it would count as a missed deadline.
        sure({{"baslik", "Ödeme emrine itiraz"}, {"sablon_kodu", "iik_odeme_emri_itiraz"}, {"dayanak", "İİK md. 62"}, {"miktar", 7},
              {"birim", "gun"}, {"baslangic_tarihi", gun(-30)}, {"son_gun", nullptr}, {"durum", "yerine_getirildi"},
              {"dosya_id", icra}, {"aciklama", "Borçlu itiraz etmedi."}});
        sure({{"baslik", "Cevap dilekçesi"}, {"sablon_kodu", "hmk_cevap"}, {"dayanak", "HMK md. 127"}, {"miktar", 2},
              {"birim", "hafta"}, {"baslangic_tarihi", gun(-75)}, {"son_gun", nullptr}, {"durum", "yerine_getirildi"},
              {"dosya_id", kira}, {"aciklama", ""}});

        // An outgoing paper has no service, so its method is null and no day of arrival is given.
        evrak({{"yon", "giden"}, {"tur", "Dilekçe"}, {"baslik", "Tanık listesi"}, {"dosya_id", kira}, {"tarih", gun(-8)},
               {"kime_kisi_id", nullptr}, {"teblig_sekli", nullptr}, {"aciklama", ""}});
        // Here the day of the paper and the day of arrival are the same, unlike the decision
        // served by post below, written 40 days ago and received 36 days ago.
        evrak({{"yon", "gelen"}, {"tur", "Müzekkere cevabı"}, {"baslik", "Emniyet araç kaydı"}, {"dosya_id", icra},
               {"tarih", gun(-2)}, {"teblig_sekli", "uyap"}, {"ulasma_tarihi", gun(-2)}, {"aciklama", "Borçlu adına 2 araç kayıtlı."}});
        evrak({{"yon", "giden"}, {"tur", "Dilekçe"}, {"baslik", "Haciz talebi"}, {"dosya_id", icra}, {"tarih", gun(-1)},
               {"teblig_sekli", nullptr}, {"aciklama", "Araçlar üzerine haciz şerhi istendi."}});
        evrak({{"yon", "gelen"}, {"tur", "Ara karar"}, {"baslik", "Tensip zaptı"}, {"dosya_id", ceza}, {"tarih", gun(-40)},
               {"teblig_sekli", "posta"}, {"ulasma_tarihi", gun(-36)}, {"aciklama", ""}});

        // ---- Money: a fee contract in three instalments (the first paid, the second late and
        // partly paid, the third due at the end of this month), a fixed fee paid in part, advances
        // with an expense above its advance, and costs awarded against the other side. The
        // records go through the same checks as a save from the program; the server books them.
        auto sozlesme = [&](Json v) {
            // Check first, then the ids of the instalments, then the save. The instalments come in
            // with a null id and are returned after the ids were set, because the payments name
            // the instalment they settle. v is copied into ekle and not moved, since it is read
            // once more for the result.
            sozlesme_denetle(v);
            taksit_kimlikleri(v, nullptr);
            const std::string id = ekle("sozlesmeler", v);
            return std::pair{id, v["taksitler"]};
        };
        auto hareket = [&](Json v, const std::string& sozlesme_id = "") {
            // The account is worked out from the kind of movement and not given by the caller, so
            // the two cannot disagree. Without a second argument the movement belongs to no
            // contract and sozlesme_id is null.
            hareket_denetle(v);
            v["hesap"] = hareket_hesabi(v["tur"].get<std::string>());
            v["sozlesme_id"] = sozlesme_id.empty() ? Json(nullptr) : Json(sozlesme_id);
            return ekle("hareketler", std::move(v));
        };
        // The last day of the current month, 28 to 31 as the month has it. On that day itself the
        // third instalment falls due today.
        const QDate ay_sonu(bugun.year(), bugun.month(), bugun.daysInMonth());
        // Three instalments of 15000 make up the 45000 of the contract; changing one amount means
        // changing the total too. Their due days are 40 and 10 days ago and the end of this month,
        // in the order in which the payments below pick them by index.
        const auto [kira_sozlesmesi, taksitler] = sozlesme(
            {{"muvekkiller", Json::array({ayse})}, {"dosyalar", Json::array({kira})}, {"tarih", gun(-60)},
             {"ucret_yontemi", "belirli"}, {"tutar", 45000}, {"yuzde", nullptr}, {"odeme_plani", "taksitli"},
             {"taksitler", Json::array({{{"id", nullptr}, {"vade", gun(-40)}, {"tutar", 15000}},
                                        {{"id", nullptr}, {"vade", gun(-10)}, {"tutar", 15000}},
                                        {{"id", nullptr}, {"vade", iso_gun(ay_sonu)}, {"tutar", 15000}}})},
             {"aciklama", "Kira alacağı davası ücret sözleşmesi."}, {"belge_id", nullptr}});
        // Settles the first instalment in full one day before it was due, 41 days ago against 40.
        // The contract id is passed along, so the payment is tied both to the contract and to its
        // instalment.
        hareket({{"tur", "ucret_alindi"}, {"tutar", 15000}, {"tarih", gun(-41)}, {"muvekkil_kisi_id", ayse},
                 {"dosya_id", kira}, {"taksit_id", taksitler[0]["id"]}, {"makbuz_no", "SM2025000000041"},
                 {"aciklama", "1. taksit"}},
                kira_sozlesmesi);
        // Pays 6000 of 15000 two days after the due day, which leaves 9000 of the second
        // instalment open and overdue. Together with the first, 21000 of the 45000 has come in.
        hareket({{"tur", "ucret_alindi"}, {"tutar", 6000}, {"tarih", gun(-8)}, {"muvekkil_kisi_id", ayse},
                 {"dosya_id", kira}, {"taksit_id", taksitler[1]["id"]}, {"makbuz_no", "SM2025000000057"},
                 {"aciklama", "2. taksitin bir kısmı; kalanı ay sonunda."}},
                kira_sozlesmesi);
        // A mixed fee, 30000 fixed and 10 percent of what is collected. It is paid in advance and
        // so has an empty list of instalments; the second half of the returned pair is therefore
        // not needed.
        const auto [icra_sozlesmesi, icra_taksitleri] = sozlesme(
            {{"muvekkiller", Json::array({deniz})}, {"dosyalar", Json::array({icra})}, {"tarih", gun(-45)},
             {"ucret_yontemi", "karma"}, {"tutar", 30000}, {"yuzde", 10}, {"odeme_plani", "pesin"},
             {"taksitler", Json::array()}, {"aciklama", "Takip ücreti ve tahsilatın %10'u."}, {"belge_id", nullptr}});
        (void)icra_taksitleri;
        hareket({{"tur", "ucret_alindi"}, {"tutar", 10000}, {"tarih", gun(-44)}, {"muvekkil_kisi_id", deniz},
                 {"dosya_id", icra}, {"taksit_id", nullptr}, {"makbuz_no", "SM2025000000044"}, {"aciklama", "Peşinat"}});
        // The advance for the rent case. The expenses that follow, 1280.50 and 3500, add up to
        // 4780.50 and pass it by 2780.50.
        hareket({{"tur", "avans_alindi"}, {"tutar", 2000}, {"tarih", gun(-58)}, {"muvekkil_kisi_id", ayse},
                 {"dosya_id", kira}, {"aciklama", "Dava masrafları için"}});
        hareket({{"tur", "masraf_yapildi"}, {"tutar", 1280.5}, {"tarih", gun(-57)}, {"muvekkil_kisi_id", ayse},
                 {"dosya_id", kira}, {"masraf_turu", "Harç"}, {"aciklama", "Peşin harç"}});
        hareket({{"tur", "masraf_yapildi"}, {"tutar", 3500}, {"tarih", gun(-20)}, {"muvekkil_kisi_id", ayse},
                 {"dosya_id", kira}, {"masraf_turu", "Bilirkişi ücreti"}, {"aciklama", "Bilirkişi avansı"}});
        // The opposite case for the other client: 5000 received and 1850.75 spent in the next
        // record leave 3149.25 of the advance.
        hareket({{"tur", "avans_alindi"}, {"tutar", 5000}, {"tarih", gun(-35)}, {"muvekkil_kisi_id", deniz},
                 {"dosya_id", icra}, {"aciklama", "Masraf avansı"}});
        hareket({{"tur", "masraf_yapildi"}, {"tutar", 1850.75}, {"tarih", gun(-30)}, {"muvekkil_kisi_id", deniz},
                 {"dosya_id", icra}, {"masraf_turu", "Tebligat gideri"}, {"aciklama", "Haciz ve tebligat giderleri"}});
        hareket({{"tur", "karsi_vekalet_ucreti"}, {"tutar", 9200}, {"tarih", gun(-15)}, {"muvekkil_kisi_id", deniz},
                 {"dosya_id", icra}, {"aciklama", "İtirazın iptali kararıyla borçluya yükletilen vekâlet ücreti."}});
        // A fee that is owed and not yet received, entered as a movement of its own without a
        // contract behind it.
        hareket({{"tur", "ucret_alacagi"}, {"tutar", 2500}, {"tarih", gun(-5)}, {"muvekkil_kisi_id", deniz},
                 {"dosya_id", icra}, {"aciklama", "Ek haciz işlemleri için kararlaştırılan ücret."}});

        // Pinned, with a reminder two days ahead at 09:00. The reminder is counted from today like
        // the other dates, so it is still to come when the demo is first opened.
        ekle("notlar", {{"icerik", "Tanık Hasan Bey'in adresi değişmiş; yeni adresi duruşmadan önce bildir."}, {"tur", "Genel"},
                        {"dosya_id", kira}, {"kisi_id", nullptr}, {"hatirlatma", an(2, 9, 0)}, {"sabit", true},
                        {"ozel", false}, {"yapildi", false}});
        ekle("notlar", {{"icerik", "Deniz Lojistik yetkilisi haciz tarihini teyit edecek."}, {"tur", "Telefon görüşmesi"},
                        {"dosya_id", icra}, {"kisi_id", deniz}, {"hatirlatma", nullptr}, {"sabit", false},
                        {"ozel", false}, {"yapildi", false}});
        // The one note marked as ozel. It lies in kira, the case file that is shared with the
        // employee further down, so it is the record to look at when the rules for private notes
        // in shared files change.
        ekle("notlar", {{"icerik", "Ücret konusunu müvekkille yüz yüze konuş."}, {"tur", "Müvekkil görüşmesi"},
                        {"dosya_id", kira}, {"kisi_id", ayse}, {"hatirlatma", nullptr}, {"sabit", false},
                        {"ozel", true}, {"yapildi", false}});
        // A reminder in the past together with yapildi: the note is done, so its reminder two days
        // ago is settled.
        ekle("notlar", {{"icerik", "Bilirkişi raporuna itiraz süresini müvekkile hatırlat; itiraz dilekçesinin taslağı yazıldı."},
                        {"tur", "Telefon görüşmesi"}, {"dosya_id", kira}, {"kisi_id", ayse}, {"hatirlatma", an(-2, 10, 0)},
                        {"sabit", false}, {"ozel", false}, {"yapildi", true}});
        // Neither a case file nor a person: a note of the office as a whole, with its reminder
        // five days ahead.
        ekle("notlar", {{"icerik", "Büro toplantısı: icra dosyalarında haciz talepleri haftalık olarak gözden geçirilecek, "
                                   "tahsilat durumu cuma günleri raporlanacak."},
                        {"tur", "Toplantı"}, {"dosya_id", nullptr}, {"kisi_id", nullptr}, {"hatirlatma", an(5, 14, 30)},
                        {"sabit", false}, {"ozel", false}, {"yapildi", false}});
        ekle("notlar", {{"icerik", "Kira tespitinde hakkaniyet indirimi için Yargıtay 3. Hukuk Dairesi kararlarına bak."},
                        {"tur", "Araştırma"}, {"dosya_id", kira}, {"kisi_id", nullptr}, {"hatirlatma", nullptr},
                        {"sabit", true}, {"ozel", false}, {"yapildi", false}});
        ekle("notlar", {{"icerik", "Sanık Mehmet Demir'in adli sicil kaydı dosyaya gelmemiş; kalemi ara."}, {"tur", "Genel"},
                        {"dosya_id", ceza}, {"kisi_id", mehmet}, {"hatirlatma", nullptr}, {"sabit", false},
                        {"ozel", false}, {"yapildi", false}});

        // ---- The decision library: precedents with their citations, linked to the case files
        // they serve (one already used in a petition), one with its PDF, whose text is searched.
        {
            // Inside this block karar is the function that saves a decision and hides the outer
            // karar, the id of the served paper. The record is checked first, then prepared by
            // karar_hazirla, and only then stored.
            auto karar = [&](Json v) {
                karar_denetle(v);
                karar_hazirla(v, nullptr);
                return ekle("kararlar", std::move(v));
            };
            auto bagla = [&](const std::string& karar_id, const std::string& dosya_id, const char* iliski, bool dilekcede) {
                // ekle returns ids as text while the link is written with numbers, hence the two
                // conversions. The link belongs to the lawyer's account and says how the decision
                // bears on the case file and whether it was already used in a petition.
                karar_bagini_yaz(avukat, std::stoll(karar_id), std::stoll(dosya_id), iliski, dilekcede);
            };
            // The one decision here stored with a full text beside its summary. It is linked to
            // two case files below, in favour for kira and for information in icra.
            const std::string kira_tespiti = karar(
                {{"mahkeme", "yargitay"}, {"daire", "3. Hukuk Dairesi"}, {"esas_no", "2021/1234"}, {"karar_no", "2022/5678"},
                 {"karar_tarihi", "2022-03-15"}, {"baslik", "Kira tespitinde hakkaniyet indirimi"},
                 {"ozet", "Kira bedelinin tespitinde emsal kira bedelleri ve hakkaniyet indirimi birlikte değerlendirilir; "
                          "bilirkişi raporu emsallerin taşınmaza benzerliğini göstermelidir."},
                 {"metin", "Mahkemece yapılan yargılama sonunda davanın kabulüne karar verilmiş, hüküm davalı vekili "
                           "tarafından temyiz edilmiştir. Kira tespiti davalarında hâkim, TBK m. 344 uyarınca emsal kira "
                           "bedellerini, kiralananın durumunu ve hakkaniyeti gözetir. Bilirkişi raporunda dayanılan emsallerin "
                           "konum, büyüklük ve kullanım amacı bakımından kiralanana benzer olduğu gösterilmeden hüküm kurulması "
                           "doğru görülmemiştir."},
                 {"etiketler", Json::array({"Kira", "Emsal"})}});
            // Saved without a title and without a full text. Its PDF is attached after the links
            // are written, which is why the id is kept.
            const std::string istinaf_kira = karar(
                {{"mahkeme", "bam"}, {"daire", "İstanbul BAM 45. Hukuk Dairesi"}, {"esas_no", "2023/1789"}, {"karar_no", "2024/955"},
                 {"karar_tarihi", "2024-05-21"}, {"baslik", nullptr},
                 {"ozet", "Yeni kira döneminde artış oranı sınırı kira tespitinde de uygulanır; istinaf başvurusu esastan reddedildi."},
                 {"etiketler", Json::array({"Kira"})}});
            const std::string itirazin_iptali = karar(
                {{"mahkeme", "yargitay"}, {"daire", "12. Hukuk Dairesi"}, {"esas_no", "2022/3310"}, {"karar_no", "2023/118"},
                 {"karar_tarihi", "2023-01-24"}, {"baslik", "Taşıma bedelinde icra inkâr tazminatı"},
                 {"ozet", "Alacak faturalarla belirlenebilir olduğundan, haksız itiraz eden borçlu aleyhine %20 icra inkâr "
                          "tazminatına hükmedilmesi gerekir."},
                 {"etiketler", Json::array({"İcra", "Emsal"})}});
            // The id is dropped because this decision is linked to no case file; it shows that one
            // can stand in the library alone.
            karar({{"mahkeme", "danistay"}, {"daire", "10. Daire"}, {"esas_no", "2020/5521"}, {"karar_no", "2022/1407"},
                   {"karar_tarihi", "2022-10-11"}, {"baslik", "Ecrimisil ihbarnamesinde süre"},
                   {"ozet", "Hazine taşınmazının izinsiz kullanımında ecrimisil, ihbarnamenin tebliğinden geriye doğru beş yılla "
                            "sınırlıdır."},
                   {"etiketler", Json::array({"İdare"})}});
            // The only link with the last argument true, the decision already used in a petition.
            bagla(kira_tespiti, kira, "lehe", true);
            bagla(istinaf_kira, kira, "aleyhe", false);
            bagla(itirazin_iptali, icra, "lehe", false);
            bagla(kira_tespiti, icra, "bilgi", false);

            // The regional court's decision as a PDF in the archive; its text is what the search finds.
            const std::string karar_metni = "Istanbul BAM 45. HD 2023/1789 E. 2024/955 K. - TBK 344 emsal kira bedeli";
            // The decision was stored above without a document, so the record is read back, given
            // the id of the PDF and written again. It exists for certain, having been added a few
            // lines earlier in the same transaction.
            auto s = satir_bul(istinaf_kira);
            // The empty QVariant stores no case file with the document: it belongs to the
            // decision. The text has 33 letters, under the 40 of the notice reader, so a reading
            // of this document would go through OCR.
            s->veri["belge_id"] = belge_sakla(QStringLiteral("istanbul_bam_45_hd_2024_955.pdf"), karar_metni, QVariant(), an(-3, 14, 0));
            kayit_yaz(*s);
        }
        // ---- Powers of attorney: the rent client's power with its scan, linked to her case file
        // and with special powers, and a revoked one of the corporate client. Checked as a save is.
        {
            // The notary and the number 18342 are repeated in the record below and have to agree
            // with it, since the search finds the scan by this text. Its 43 letters are enough for
            // the notice reader to use it without OCR.
            const std::string vekalet_metni = "Vekaletname - Bakirkoy 7. Noterligi - yevmiye 18342 - Ayse Kaya";
            const std::string tarama =
                belge_sakla(QStringLiteral("vekaletname_ayse_kaya.pdf"), vekalet_metni, QVariant(), an(-75, 11, 0));
            auto vekalet = [&](Json v) {
                // The check sees the record as it was given; a missing durum is filled in only
                // afterwards with gecerli. The calls below all state it.
                vekalet_denetle(v);
                if (!v.contains("durum"))
                    v["durum"] = "gecerli";
                return ekle("vekaletnameler", std::move(v));
            };
            // One power covers two case files, kira and ceza, both with this client as a party.
            // bitis_tarihi is null because it has no agreed end, and sona_erme_tarihi because it
            // has not been ended.
            vekalet({{"muvekkil_kisi_id", ayse}, {"belge_turu", "genel"}, {"durum", "gecerli"}, {"tarih", gun(-75)},
                     {"noter", "Bakırköy 7. Noterliği"}, {"yevmiye_no", "18342"}, {"sona_erme_tarihi", nullptr},
                     {"dosyalar", Json::array({kira, ceza})}, {"ad_gecenler", Json::array()}, {"sifat", "Kendi adına"},
                     {"bitis_tarihi", nullptr},
                     {"ozel_yetkiler", Json::array({"sulh", "feragat", "kabul", "ahzu_kabz", "tevkil"})},
                     {"aciklama", "Aslı büroda, dosya klasöründe."}, {"belge_id", tarama}});
            // A power that was ended: given 400 days ago and revoked 200 days ago, so the state
            // azledildi and sona_erme_tarihi go together. It names no case file, since icra was
            // opened only 60 days ago.
            vekalet({{"muvekkil_kisi_id", deniz}, {"belge_turu", "vekaletname"}, {"durum", "azledildi"}, {"tarih", gun(-400)},
                     {"noter", "Tuzla 2. Noterliği"}, {"yevmiye_no", "04417"}, {"sona_erme_tarihi", gun(-200)},
                     {"dosyalar", Json::array()}, {"ad_gecenler", Json::array()}, {"sifat", "Şirket adına, yetkili Can Özdemir"},
                     {"bitis_tarihi", nullptr}, {"ozel_yetkiler", Json::array()},
                     {"aciklama", "Şirket eski yönetim döneminde verilen vekâleti azletti; yenisi icra dosyası için verildi."},
                     {"belge_id", nullptr}});
            // The company's valid power, for icra alone and dated 50 days ago, after that file was
            // opened and before its fee contract of 45 days ago.
            vekalet({{"muvekkil_kisi_id", deniz}, {"belge_turu", "ozel"}, {"durum", "gecerli"}, {"tarih", gun(-50)},
                     {"noter", "Kartal 4. Noterliği"}, {"yevmiye_no", "22871"}, {"sona_erme_tarihi", nullptr},
                     {"dosyalar", Json::array({icra})}, {"ad_gecenler", Json::array()}, {"sifat", "Şirket adına"},
                     {"bitis_tarihi", nullptr},
                     {"ozel_yetkiler", Json::array({"ahzu_kabz", "haczi_kaldirma", "takipten_vazgecme"})},
                     {"aciklama", ""}, {"belge_id", nullptr}});
        }

        // The writing desk: a template with the placeholders the editor fills from a case file, and
        // an objection to the expert report on the rent case file, saved twice.
        ekle("yazilar", {{"baslik", "Cevap dilekçesi şablonu"}, {"tur", "dilekce"}, {"sablon", true}, {"dosya_id", nullptr},
                         {"govde", demo_sayfasi({
                                       {"center", "<b>{mahkeme}</b>"}, {"", ""},
                                       {"", "<b>DOSYA NO</b> : {esas_no} E."}, {"", ""},
                                       {"", "<b>DAVALI</b> : {muvekkil}"},
                                       {"", "<b>VEKİLİ</b> : {vekil}"},
                                       {"", "<b>DAVACI</b> : {karsi_taraf}"}, {"", ""},
                                       {"", "<b>KONU</b> : Dava dilekçesine karşı cevaplarımızın sunulmasıdır."}, {"", ""},
                                       {"", "<b>AÇIKLAMALAR</b> :"},
                                       {"justify", "Davacı tarafın iddiaları gerçeği yansıtmamaktadır. Müvekkilimizin bu konudaki "
                                                   "beyanları ve delilleri aşağıda açıklanmıştır."},
                                       {"", ""},
                                       {"", "<b>HUKUKİ NEDENLER</b> : 6100 sayılı HMK ve ilgili mevzuat."},
                                       {"", "<b>HUKUKİ DELİLLER</b> : Sözleşme, tanık, bilirkişi incelemesi ve her türlü yasal delil."},
                                       {"", ""},
                                       {"justify", "<b>SONUÇ VE İSTEM</b> : Yukarıda açıklanan nedenlerle haksız ve hukuki dayanaktan "
                                                   "yoksun davanın reddine, yargılama giderleri ile vekâlet ücretinin davacı tarafa "
                                                   "yükletilmesine karar verilmesini saygılarımızla arz ve talep ederiz. {bugun}"},
                                       {"", ""},
                                       {"right", "Davalı Vekili<br />{vekil}"}})}});
        // Builds the same petition in two states from one text: with son true the list has three
        // items and names the amount, with false it has two and does not. Only the list differs,
        // so a comparison of the versions shows just these changes.
        auto itiraz = [&](bool son) {
            std::vector<std::pair<std::string, std::string>> p = {
                {"center", "<b>İSTANBUL BAKIRKÖY 3. ASLİYE HUKUK MAHKEMESİ'NE</b>"}, {"", ""},
                {"", "<b>DOSYA NO</b> : 2024/412 E."}, {"", ""},
                {"", "<b>DAVACI</b> : Ayşe Kaya"},
                {"", "<b>VEKİLİ</b> : Av. Elif Aydın"},
                {"", "<b>DAVALI</b> : Mehmet Demir"}, {"", ""},
                {"", "<b>KONU</b> : Bilirkişi raporuna itirazlarımızın sunulmasıdır."}, {"", ""},
                {"", "<b>AÇIKLAMALAR</b> :"},
                {"liste", son ? "Bilirkişi, emsal kira bedellerini taşınmazın bulunduğu mahalleden seçmemiştir.\n"
                                "Raporda 14.250 TL olarak belirlenen aylık kira bedeli, sözleşmedeki artış şartını "
                                "dikkate almamaktadır.\n"
                                "Taşınmazdaki tadilat giderleri hesaba hiç katılmamıştır."
                              : "Bilirkişi, emsal kira bedellerini taşınmazın bulunduğu mahalleden seçmemiştir.\n"
                                "Raporda belirlenen aylık kira bedeli, sözleşmedeki artış şartını dikkate almamaktadır."},
                {"", ""},
                {"justify", "<b>SONUÇ VE İSTEM</b> : Açıklanan nedenlerle bilirkişi raporuna itirazlarımızın kabulüne, "
                            "dosyanın yeni bir bilirkişi heyetine tevdiine karar verilmesini saygılarımızla arz ve talep ederiz."},
                {"", ""},
                {"right", "Davacı Vekili<br />Av. Elif Aydın"}};
            return Json{{"baslik", "Bilirkişi raporuna itiraz"}, {"tur", "dilekce"}, {"sablon", false}, {"dosya_id", kira},
                        {"govde", demo_sayfasi(p)}};
        };
        // The record itself holds the newer text. kayit_ekle is called directly and not through
        // ekle, because the numeric id is needed for the version row.
        const Satir itiraz_yazisi = kayit_ekle("yazilar", avukat, itiraz(true));
        // The older text goes in by hand as version 1, dated yesterday at 17:20. Both texts have
        // to be built by the same function, or the history would show differences that nobody
        // made.
        depo_->calistir(QStringLiteral("INSERT INTO surumler (kayit_id, surum, veri, olusturma) VALUES (?,?,?,?)"),
                        {itiraz_yazisi.id, 1, qs(itiraz(false).dump()), qs(an(-1, 17, 20))});
        // Runs inside the open transaction, so an error there undoes the office's data as well.
        topluluk_tohumu(avukat, parola);   // community members, postings and applications (topluluk.cpp)

        // Feedback: one item the makers answered, one still waiting.
        depo_->calistir(QStringLiteral("INSERT INTO geri_bildirimler (hesap_id, tur, metin, ekran, surum, zaman, cevap) "
                                       "VALUES (?,?,?,NULL,?,?,?)"),
                        {qs(avukat), QStringLiteral("oneri"),
                         QStringLiteral("Duruşma listesini haftalık olarak yazdırabilmek çok işime yarardı."),
                         QStringLiteral(AVELORA_SUNUCU_SURUMU), qs(an(-12, 18, 5)),
                         QStringLiteral("Teşekkürler Elif Hanım, önerini not aldık. Haftalık duruşma listesinin çıktısını "
                                        "sonraki sürümlerden birine planladık; hazır olunca sürüm notlarında duyuracağız.")});
        // The answer is NULL here, which marks the item as still waiting; the item before it has
        // its answer filled in.
        depo_->calistir(QStringLiteral("INSERT INTO geri_bildirimler (hesap_id, tur, metin, ekran, surum, zaman, cevap) "
                                       "VALUES (?,?,?,NULL,?,?,NULL)"),
                        {qs(avukat), QStringLiteral("soru"),
                         QStringLiteral("Tebligatın fotoğrafını telefondan çekip doğrudan ekleyebilir miyim?"),
                         QStringLiteral(AVELORA_SUNUCU_SURUMU), qs(an(-2, 10, 40))});

        // ---- Working together: a colleague follows the criminal case file for the office, and
        // what she and the employee did shows in the lawyer's history and on her Today page.
        const std::string meslektas = hesap_ac(Json{{"tur", "avukat"}, {"ad", "Selin"}, {"soyad", "Arslan"},
                                                    {"eposta", DEMO_MESLEKTAS}, {"parola", parola}, {"kosul_onay", true},
                                                    {"baro_kodu", "istanbul"}, {"sicil_no", "52904"},
                                                    {"telefon", "0216 555 44 10"}, {"buro_adi", "Arslan Hukuk Bürosu"},
                                                    {"adres", "Ankara Cad. No: 40, Kartal / İstanbul"}},
                                               false);
        // As for the first lawyer, the flag is set directly in the table after the account was
        // made.
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET dogrulandi = 1 WHERE id = ?"), {qs(meslektas)});
        // Asked at 11:00 and accepted at 14:20 six days ago. The events below repeat both moments,
        // and the share of ceza follows the next morning.
        depo_->calistir(QStringLiteral("INSERT INTO baglantilar (gonderen, alici, durum, istek_zamani, yanit_zamani) "
                                       "VALUES (?,?,'kabul',?,?)"),
                        {qs(avukat), qs(meslektas), qs(an(-6, 11, 0)), qs(an(-6, 14, 20))});
        // The event and history tables keep a moment twice, as ISO text and as Unix seconds.
        // Deriving the number from the text keeps the two columns in step.
        auto saniye = [](const std::string& iso) { return QDateTime::fromString(qs(iso), Qt::ISODate).toSecsSinceEpoch(); };
        auto baglanti_olay = [&](const char* olay, const std::string& gonderen, const std::string& alici,
                                 const std::string& yapan, const std::string& zaman) {
            // yapan is the account that acted and not a fixed side: the sender for a request, the
            // receiver for an acceptance.
            depo_->calistir(QStringLiteral("INSERT INTO baglanti_olaylari (zaman, an, olay, gonderen, alici, yapan_id) "
                                           "VALUES (?,?,?,?,?,?)"),
                            {qs(zaman), saniye(zaman), QLatin1String(olay), qs(gonderen), qs(alici), qs(yapan)});
        };
        auto paylas = [&](const std::string& alici, const std::string& dosya_id, const std::string& kategori,
                          const std::string& zaman) {
            // An empty text becomes NULL. Every call below gives either a case file or a category
            // and leaves the other empty, so a share covers one file or one kind of record. The
            // column finans is written as 0 in each case.
            auto bos_null = [](const std::string& m) { return m.empty() ? QVariant() : QVariant(qs(m)); };
            depo_->calistir(QStringLiteral("INSERT INTO paylasimlar (sahip, alici, dosya_id, kategori, finans, olusturma) "
                                           "VALUES (?,?,?,?,0,?)"),
                            {qs(avukat), qs(alici), bos_null(dosya_id), bos_null(kategori), qs(zaman)});
            // The event keeps the name of the case file beside its id, read at the time of
            // sharing. The result is used without a test, so a given dosya_id must belong to an
            // existing record.
            const QVariant dosya_adi = dosya_id.empty()
                                           ? QVariant()
                                           : *depo_->tek(QStringLiteral("SELECT ad FROM kayitlar WHERE id = ?"), {qs(dosya_id)});
            // The share above is the present state and this row its history. Both get the same
            // moment, and the one who acted is the owner.
            depo_->calistir(QStringLiteral("INSERT INTO paylasim_olaylari (zaman, an, olay, sahip, alici, dosya_id, dosya_adi, "
                                           "kategori, finans, yapan_id) VALUES (?,?,'paylasildi',?,?,?,?,?,0,?)"),
                            {qs(zaman), saniye(zaman), qs(avukat), qs(alici), bos_null(dosya_id), dosya_adi,
                             bos_null(kategori), qs(avukat)});
        };
        // A write of someone else in the lawyer's data: the record, and the entry in both histories.
        auto baskasi_yazdi = [&](const std::string& yapan, const char* tablo, const char* yol, Json veri,
                                 const std::string& zaman) {
            // The record belongs to the lawyer although someone else wrote it; the last argument
            // names the writer.
            const Satir s = kayit_ekle(tablo, avukat, veri, yapan);
            const std::string yapan_adi = hesap_adi(yapan);
            // Two rows for one write: in the writer's own history yapan is NULL, in the lawyer's
            // it holds the writer's name. yapan_id is the writer in both, so the origin can be
            // told without the name.
            for (const auto& [kimin, ad] : {std::pair{yapan, QVariant()}, std::pair{avukat, QVariant(qs(yapan_adi))}})
                depo_->calistir(QStringLiteral("INSERT INTO islemler (hesap_id, yol, yontem, zaman, yapan, yapan_id, tablo, "
                                               "kayit_id, dosya_id, an) VALUES (?,?,'POST',?,?,?,?,?,?,?)"),
                                {qs(kimin), QLatin1String(yol), qs(zaman), ad, qs(yapan), QLatin1String(tablo),
                                 QString::number(s.id), qs(metin_ya_da_bos(veri, "dosya_id")), saniye(zaman)});
        };
        // The order of the moments tells the story: request, acceptance, share, and then the
        // writes that the share allows. For the employee that is 09:15, 09:40 and 09:45 to 09:47
        // twenty days ago, with a record written two days ago.
        baglanti_olay("istek", avukat, calisan, avukat, an(-20, 9, 15));
        baglanti_olay("kabul", avukat, calisan, calisan, an(-20, 9, 40));
        baglanti_olay("istek", avukat, meslektas, avukat, an(-6, 11, 0));
        baglanti_olay("kabul", avukat, meslektas, meslektas, an(-6, 14, 20));
        // Gives the colleague the criminal case file and nothing else, so her two records below
        // both belong to ceza.
        paylas(meslektas, ceza, "", an(-5, 9, 30));
        // Sixteen days ahead, moved to Monday if that is a weekend. The hearing lies in the
        // future, while the last argument is when she entered it, yesterday at 16:05.
        baskasi_yazdi(meslektas, "takvim", "/takvim",
                      {{"tur", "Duruşma"}, {"dosya_id", ceza}, {"baslangic", an_tr(is_gunu(bugun.addDays(16)), 10, 0)},
                       {"saat_var", true}, {"yer", "Bakırköy Adliyesi, Asliye Ceza 5"}, {"katilim", "bizzat"},
                       {"hatirlatma_dakika", 1440}, {"aciklama", "Ara duruşma; duruşmaya Av. Selin Arslan girecek."},
                       {"tamamlandi", false}},
                      an(-1, 16, 5));
        baskasi_yazdi(meslektas, "notlar", "/notlar",
                      {{"icerik", "Dosyayı inceledim, tanık listesinin bir örneğini aldım."}, {"tur", "Genel"},
                       {"dosya_id", ceza}, {"kisi_id", nullptr}, {"hatirlatma", nullptr}, {"sabit", false},
                       {"ozel", false}, {"yapildi", false}},
                      an(-1, 16, 12));

        // The employee works in the office's calendar and deadlines and in the rent case file.
        paylas(calisan, "", "takvim", an(-20, 9, 45));
        // Shares of a category have no case file. The employee thus reaches the office's deadlines
        // and calendar as a whole, and of the case files kira through the next call.
        paylas(calisan, "", "sureler", an(-20, 9, 46));
        paylas(calisan, kira, "", an(-20, 9, 47));
        // Eight days after this week's Monday is Tuesday of next week, so is_gunu leaves it as it
        // is. The record lies in both things shared with the employee, the calendar and kira.
        baskasi_yazdi(calisan, "takvim", "/takvim",
                      {{"tur", "Müvekkil görüşmesi"}, {"dosya_id", kira}, {"baslangic", an_tr(is_gunu(pazartesi.addDays(8)), 15, 0)},
                       {"saat_var", true}, {"yer", "Büro"}, {"katilim", nullptr}, {"hatirlatma_dakika", 60},
                       {"aciklama", "Ayşe Hanım kira sözleşmesinin aslını getirecek."}, {"tamamlandi", false}},
                      an(-2, 11, 20));
        // Commits before demo.txt is written, so the file does not name accounts that were rolled
        // back.
        depo_->onayla();
    } catch (...) {
        // Undoes every row since basla and passes the error on. The lines after the block are then
        // skipped, and no password is printed or stored.
        depo_->geri_al();
        throw;
    }

    const std::string metin = std::string("Avelora demo hesapları (yalnız bu geliştirme sunucusu için)\n") +
                              "  Avukat:        " + DEMO_AVUKAT + "\n" + "  Meslektaş:     " + DEMO_MESLEKTAS + "\n" +
                              "  Büro çalışanı: " + DEMO_CALISAN + "\n" +
                              "  Parola:        " + parola + "\n";
    // If the file cannot be opened, the accounts exist all the same, and the text printed below is
    // then the one place where a random password can be seen.
    QFile f(demo_yolu);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Set before the text is written, so the password goes into a file that is already limited
        // to its owner.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QByteArray::fromStdString(metin));
    }
    std::cout << metin << std::flush;
}

}  // namespace sunucu
