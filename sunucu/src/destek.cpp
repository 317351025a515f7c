/*
 * Checks, stores and lists user feedback, and offers two command-line operations for reading and
 * answering it. A request body is first turned into a checked GeriBildirim, which is then inserted
 * without an answer; the user's list and the maintainer's list read the same table. An item counts
 * as unanswered while cevap is NULL or empty, and both lists keep to that. The command-line part
 * opens the database itself, and its exit codes separate wrong arguments (2) from a missing
 * database, a missing item or a database error (1).
 */
#include "destek.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <iostream>

namespace sunucu {

const std::vector<std::string>& GERI_BILDIRIM_TURLERI()
{
    static const std::vector<std::string> t = {"oneri", "sikayet", "hata", "soru"};
    return t;
}

// The first failed check decides the answer, since hata leaves the function by an exception. A
// body with an unknown kind and an empty text is reported as tur_gecersiz.
GeriBildirim geri_bildirim_oku(const Json& govde)
{
    GeriBildirim g;
    g.tur = metin_al(govde, "tur");
    const auto& turler = GERI_BILDIRIM_TURLERI();
    if (std::find(turler.begin(), turler.end(), g.tur) == turler.end())
        hata(400, "tur_gecersiz");
    g.metin = kirp(metin_al(govde, "metin"));
    // Counts code points, not bytes: "şğüöç" is 5 characters and passes the lower limit, although
    // it takes 10 bytes in UTF-8.
    const std::size_t uzunluk = kod_noktasi_sayisi(g.metin);
    if (uzunluk < GERI_BILDIRIM_ASGARI)
        hata(400, "metin_bos");
    if (uzunluk > GERI_BILDIRIM_AZAMI)
        hata(400, "gecersiz_bilgi", {{"alan", "metin"}});
    if (dolu_mu(govde, "ekran"))
        g.ekran = metin_al(govde, "ekran");
    g.surum = metin_al(govde, "surum");
    // Screen and version land in the maintainer's terminal: short, and no control characters
    // that could forge its lines.
    if ((g.ekran && (kod_noktasi_sayisi(*g.ekran) > 200 || kontrol_karakteri_var(*g.ekran))) ||
        kod_noktasi_sayisi(g.surum) > 50 || kontrol_karakteri_var(g.surum))
        hata(400, "gecersiz_bilgi");
    return g;
}

void geri_bildirim_ekle(Depo& depo, const std::string& hesap_id, const GeriBildirim& g)
{
    // cevap is left out and so starts as NULL, the unanswered state. A missing screen is bound as
    // NULL too, and the time is the server's own.
    depo.calistir(QStringLiteral("INSERT INTO geri_bildirimler (hesap_id, tur, metin, ekran, surum, zaman) "
                                 "VALUES (?,?,?,?,?,?)"),
                  {qs(hesap_id), qs(g.tur), qs(g.metin), g.ekran ? QVariant(qs(*g.ekran)) : QVariant(),
                   qs(g.surum), qs(Saat::iso_simdi())});
}

Json geri_bildirim_listesi(Depo& depo, const std::string& hesap_id)
{
    Json liste = Json::array();
    QSqlQuery q = depo.calistir(
        QStringLiteral("SELECT id, tur, metin, ekran, zaman, cevap FROM geri_bildirimler WHERE hesap_id = ? "
                       "ORDER BY id DESC"),
        {qs(hesap_id)});
    while (q.next()) {
        Json k = Json::object();
        k["id"] = ss(q.value(0).toString());
        k["tur"] = ss(q.value(1).toString());
        k["metin"] = ss(q.value(2).toString());
        k["ekran"] = q.value(3).isNull() ? Json(nullptr) : Json(ss(q.value(3).toString()));
        k["zaman"] = ss(q.value(4).toString());
        // NULL and an empty answer both read as an empty string here, so the client sees null for
        // either.
        const QString cevap = q.value(5).toString();
        k["cevap"] = cevap.isEmpty() ? Json(nullptr) : Json(ss(cevap));
        liste.push_back(k);
    }
    return liste;
}

bool geri_bildirim_cevapla(Depo& depo, long long id, const std::string& cevap)
{
    // An UPDATE that matches no row still succeeds, so the item is looked up first to tell the
    // caller that the id is unknown. An earlier answer is overwritten.
    if (!depo.tek(QStringLiteral("SELECT 1 FROM geri_bildirimler WHERE id = ?"), {id}))
        return false;
    depo.calistir(QStringLiteral("UPDATE geri_bildirimler SET cevap = ? WHERE id = ?"), {qs(cevap), id});
    return true;
}

namespace {

int bakim_kullanimi()
{
    std::cerr << "Kullanım: avelora-sunucu --veri KLASOR --geri-bildirimler\n"
                 "          avelora-sunucu --veri KLASOR --geri-bildirim-cevapla ID METIN\n";
    return 2;
}

// One line of the listing: control characters of the stored text become blanks.
std::string bakim_satiri(const std::string& s)
{
    std::string t = s;
    // The cast matters where char is signed: the bytes of a letter such as ş are 0x80 or higher,
    // would compare as negative numbers, and would be blanked along with the control characters.
    std::replace_if(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return t;
}

int bakim_listesi(Depo& depo)
{
    // The LEFT JOIN keeps items whose account no longer exists; COALESCE then shows the account id
    // in place of the address.
    QSqlQuery q = depo.calistir(QStringLiteral(
        "SELECT g.id, g.zaman, g.tur, COALESCE(h.eposta, g.hesap_id), g.surum, g.ekran, g.metin "
        "FROM geri_bildirimler g LEFT JOIN hesaplar h ON h.id = g.hesap_id "
        "WHERE g.cevap IS NULL OR g.cevap = '' ORDER BY g.id"));
    int n = 0;
    while (q.next()) {
        ++n;
        std::cout << "#" << ss(q.value(0).toString()) << "  " << ss(q.value(1).toString()) << "  "
                  << ss(q.value(2).toString()) << "  " << bakim_satiri(ss(q.value(3).toString()));
        if (!q.value(4).toString().isEmpty())
            std::cout << "  sürüm " << bakim_satiri(ss(q.value(4).toString()));
        if (!q.value(5).isNull())
            std::cout << "  ekran " << bakim_satiri(ss(q.value(5).toString()));
        std::cout << "\n    " << bakim_satiri(ss(q.value(6).toString())) << "\n";
    }
    std::cout << (n == 0 ? "Cevap bekleyen geri bildirim yok.\n" : "") << std::flush;
    return 0;
}

}  // namespace

std::optional<int> bakim_komutu(const QStringList& arg)
{
    const bool listeleme = arg.contains(QStringLiteral("--geri-bildirimler"));
    const int cevap_yeri = int(arg.indexOf(QStringLiteral("--geri-bildirim-cevapla")));
    // Neither command was given, so the caller carries on with its normal start.
    if (!listeleme && cevap_yeri < 0)
        return std::nullopt;
    const int veri_yeri = int(arg.indexOf(QStringLiteral("--veri")));
    if (veri_yeri < 0 || veri_yeri + 1 >= arg.size() || (listeleme && cevap_yeri >= 0))
        return bakim_kullanimi();
    // Only the data folder and the command: anything else is a typing error, not a server option.
    const int beklenen = 1 + 2 + (listeleme ? 1 : 3);
    // The count includes the program name: 4 arguments for listing, 6 for answering. The second
    // test covers a right count in a wrong order: with the command as the last of six arguments,
    // no ID or text follows it.
    if (arg.size() != beklenen || (cevap_yeri >= 0 && cevap_yeri + 2 >= arg.size()))
        return bakim_kullanimi();

    const QString yol = QDir(QDir(arg[veri_yeri + 1]).absolutePath()).filePath(QStringLiteral("veri.sqlite"));
    // SQLite creates a missing file when it opens one, so a mistyped folder would end up with an
    // empty database. The check must come before Depo is used.
    if (!QFileInfo(yol).isFile()) {
        std::cerr << "Veri klasöründe veritabanı yok: " << ss(yol) << "\n";
        return 1;
    }
    try {
        // No schema work here: a server started later must still see (and fill) columns it adds.
        Depo depo(yol);
        if (listeleme)
            return bakim_listesi(depo);
        bool tamam = false;
        // tamam becomes false for text that is not a whole number or does not fit, and id is then
        // 0. Row ids start at 1, so zero and negative numbers are refused along with it.
        const long long id = arg[cevap_yeri + 1].toLongLong(&tamam);
        const std::string cevap = kirp(ss(arg[cevap_yeri + 2]));
        if (!tamam || id <= 0) {
            std::cerr << "Geri bildirim numarası bir tam sayı olmalı: " << ss(arg[cevap_yeri + 1]) << "\n";
            return 2;
        }
        // The text was trimmed above, so an answer of blanks counts as empty. The upper limit is
        // the one for feedback texts, but the lower limit of 5 does not apply.
        if (cevap.empty() || kod_noktasi_sayisi(cevap) > GERI_BILDIRIM_AZAMI) {
            std::cerr << "Cevap boş olamaz ve en çok " << GERI_BILDIRIM_AZAMI << " karakter olabilir.\n";
            return 2;
        }
        if (!geri_bildirim_cevapla(depo, id, cevap)) {
            std::cerr << "Böyle bir geri bildirim yok: #" << id << "\n";
            return 1;
        }
        std::cout << "#" << id << " cevaplandı." << std::endl;
        return 0;
    } catch (const HttpHatasi& h) {
        // Depo reports its failures with the same exception the HTTP side uses. Here its code is
        // printed and the exit code is 1; the SQL details have already gone to stderr.
        std::cerr << "Veritabanı okunamadı (" << h.kod << ").\n";
        return 1;
    }
}

}  // namespace sunucu
