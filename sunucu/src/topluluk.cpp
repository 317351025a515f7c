// The community of verified lawyers and its substitution postings: profiles, postings and
// applications in their own tables. Only members see members and postings; nothing that reaches
// a lawyer's office outside the program (e-mail, telephone, address) is ever in an answer.
#include "sunucu.h"
#include "topluluk.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace sunucu {

namespace topluluk_ic {

// Counted after duplicates have been dropped, so the same code sent twice uses up one place.
constexpr int AZAMI_ALAN = 5;
constexpr std::size_t AZAMI_TANITIM = 400;      // the form's label promises this many characters
// These limits are compared with what kod_noktasi_sayisi returns for the text after kirp. A longer
// text is refused with gecersiz_bilgi and the name of the field; nothing is shortened.
constexpr std::size_t AZAMI_YER = 200;
constexpr std::size_t AZAMI_ACIKLAMA = 2000;
constexpr std::size_t AZAMI_MESAJ = 1000;
// The highest fee accepted, itself included: 1000000 passes and 1000000.01 is refused.
constexpr double AZAMI_UCRET = 1000000;

// Members are verified lawyers with a profile. A lawyer whose verification lapses (a new bar or
// registry number) keeps her profile but is out of sight until she is verified again.
const char* const UYELER =
    "(SELECT p.hesap_id FROM topluluk_profilleri p JOIN hesaplar h ON h.id = p.hesap_id "
    "WHERE h.dogrulandi = 1 AND h.tur = 'avukat')";

// The order is a contract. ilan_oku reads these 14 columns by position, 0 to 13, the list of open
// postings reads its own extra column at 14, and /tevkil/benim reads the first eight again at an
// offset of four. A new column belongs at the end, and the reader at 14 has to move with it. The
// i. prefix obliges each query to give tevkil_ilanlari the alias i.
const char* const ILAN_SUTUNLARI =
    "i.id, i.sahip, i.zaman, i.saat_var, i.il_kodu, i.ilce, i.yer, i.is_turu, i.aciklama, i.ucret, i.durum, "
    "i.secilen_id, i.olusturma, i.gun";

// One posting as read with ILAN_SUTUNLARI.
struct Ilan {
    // The members start out empty because /tevkil/benim fills only some of them for the caller's
    // applications. A reader of such a partly filled Ilan must not take the other values as stored
    // ones.
    long long id = 0;
    // durum is written here as 'acik', 'atandi' or 'kapandi'. secilen_id holds the account id of
    // the chosen applicant, not the id of the application, and is empty until someone is chosen.
    // gun is the local day as ISO text, which can be compared as text because year, month and day
    // have fixed widths and stand in that order.
    std::string sahip, zaman, il_kodu, ilce, yer, is_turu, aciklama, durum, secilen_id, olusturma, gun;
    bool saat_var = false;
    // Empty means that no fee was given, which is kept apart from a fee of 0.
    std::optional<double> ucret;
};

// Expects the query to stand on a row and ILAN_SUTUNLARI to begin at column 0. A query may add
// columns after them, but not before them. NULL text becomes an empty string, since a null
// QVariant gives an empty QString; bos_null turns it back into null for the answer.
Ilan ilan_oku(const QSqlQuery& q)
{
    Ilan i;
    i.id = q.value(0).toLongLong();
    i.sahip = ss(q.value(1).toString());
    i.zaman = ss(q.value(2).toString());
    i.saat_var = q.value(3).toBool();
    i.il_kodu = ss(q.value(4).toString());
    i.ilce = ss(q.value(5).toString());
    i.yer = ss(q.value(6).toString());
    i.is_turu = ss(q.value(7).toString());
    i.aciklama = ss(q.value(8).toString());
    if (!q.value(9).isNull())
        i.ucret = q.value(9).toDouble();
    i.durum = ss(q.value(10).toString());
    i.secilen_id = ss(q.value(11).toString());
    i.olusturma = ss(q.value(12).toString());
    i.gun = ss(q.value(13).toString());
    return i;
}

// Optional texts are stored as NULL, read as empty strings and answered as null again, so a client
// sees one form of "not given".
Json bos_null(const std::string& s) { return s.empty() ? Json(nullptr) : Json(s); }

// Whole lira stay whole numbers in the answer.
Json ucret_json(const std::optional<double>& u)
{
    if (!u)
        return nullptr;
    // A stored 2500.0 goes out as 2500, while 1250.5 stays 1250.5. The cast cannot overflow for
    // fees taken by the posting handler, which stops at AZAMI_UCRET.
    if (std::floor(*u) == *u)
        return static_cast<long long>(*u);
    return *u;
}

// Today in the same ISO form as the gun column, so that SQL and C++ can compare the two as plain
// text.
std::string bugun_iso() { return ss(Saat::bugun().toString(Qt::ISODate)); }

// Reads a numeric id from the path. Text such as "abc", a number too large for long long, 0 and
// negatives all end in the same 404 as an unknown record, so callers get a positive id or no
// return at all.
long long yol_kimligi(const Baglam& b, const char* ad)
{
    bool tamam = false;
    const long long id = qs(b.p(ad)).toLongLong(&tamam);
    if (!tamam || id <= 0)
        hata(404, "kayit_bulunamadi");
    return id;
}

}  // namespace topluluk_ic


// The SELECT gives one row when the id is in the UYELER set and no row otherwise, so the presence
// of a value is the answer. Only the constant subquery is put into the SQL text; the id itself is
// bound.
bool Sunucu::topluluk_uyesi_mi(const std::string& hesap_id)
{
    return depo_->tek(QStringLiteral("SELECT 1 WHERE ? IN %1").arg(QLatin1String(topluluk_ic::UYELER)), {qs(hesap_id)}).has_value();
}

// The gate for handlers that show or change community data. It is asked on each call and reads the
// tables, so a member who leaves or loses her verification is refused from her next request on.
void Sunucu::topluluk_uyeligi_gerekli(const Baglam& b)
{
    if (!topluluk_uyesi_mi(b.hesap_id))
        hata(403, "topluluk_uyesi_degil");
}

// The caller's own view of her membership, which also works for accounts that are not members. It
// says separately what is missing (being a lawyer, verification, profile), so a page can tell her
// what to do next. The PUT handler returns it too, read back after the write.
Json Sunucu::topluluk_durumu(const std::string& hesap_id)
{
    // A missing row means that the session points to an account that is no longer there, hence 401
    // and not 404.
    QSqlQuery h = depo_->calistir(QStringLiteral("SELECT tur, dogrulandi FROM hesaplar WHERE id = ?"), {qs(hesap_id)});
    if (!h.next())
        hata(401, "oturum_gecersiz");
    const bool avukat = h.value(0).toString() == QLatin1String("avukat");
    const bool dogrulandi = h.value(1).toBool();
    QSqlQuery p = depo_->calistir(
        QStringLiteral("SELECT alanlar, il_kodu, hakkinda FROM topluluk_profilleri WHERE hesap_id = ?"), {qs(hesap_id)});
    Json profil = nullptr;
    if (p.next()) {
        profil = Json::object();
        // alanlar is stored as the text of a JSON array of codes and is parsed back here. The PUT
        // handler writes it with dump(), and anything else that fills the column must also store
        // valid JSON, or the parse throws.
        profil["alanlar"] = Json::parse(ss(p.value(0).toString()));
        profil["il_kodu"] = p.value(1).isNull() ? Json(nullptr) : Json(ss(p.value(1).toString()));
        profil["hakkinda"] = ss(p.value(2).toString());
    }
    Json j = Json::object();
    // The same three conditions as UYELER: a profile, a lawyer's account and verification. The
    // profile is sent even when this is false, so a lawyer whose verification lapsed still gets
    // her own texts back.
    j["uye"] = !profil.is_null() && avukat && dogrulandi;
    j["avukat"] = avukat;
    j["dogrulandi"] = dogrulandi;
    j["profil"] = profil;
    return j;
}

// A member as others see her: name, bar, the province of her profile and her photo. Null when
// she is not (or no longer) a member.
Json Sunucu::topluluk_kisisi(const std::string& hesap_id, bool il_ile)
{
    // The conditions repeat those of UYELER, with the join standing for "has a profile". If the
    // meaning of membership changes, this query, UYELER, the member list and topluluk_durumu have
    // to change together.
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT h.ad, h.soyad, h.baro_kodu, h.foto, p.il_kodu FROM hesaplar h "
                       "JOIN topluluk_profilleri p ON p.hesap_id = h.id WHERE h.id = ? AND h.dogrulandi = 1 "
                       "AND h.tur = 'avukat'"),
        {qs(hesap_id)});
    if (!q.next())
        return nullptr;
    Json k = Json::object();
    k["ad"] = ss(q.value(0).toString());
    k["soyad"] = ss(q.value(1).toString());
    const std::string baro = ss(q.value(2).toString());
    // The lookup falls back to the code itself, so a code missing from the reference data is shown
    // as it is and does not fail.
    k["baro"] = baro.empty() ? Json(nullptr) : Json(referans_["barolar"].value(baro, baro));
    // Lists of postings leave the province out, as a posting has an il of its own that could be
    // confused with it. The poster's view of her applicants asks for it.
    if (il_ile) {
        const std::string il = ss(q.value(4).toString());
        k["il"] = il.empty() ? Json(nullptr) : Json(referans_["iller"].value(il, il));
    }
    // The photo column is binary, which JSON cannot carry, so it travels as base64 text.
    k["foto"] = q.value(3).isNull() ? Json(nullptr) : Json(q.value(3).toByteArray().toBase64().toStdString());
    return k;
}

// The posting keys every list shares; `basvurdum` and `sahip` are the caller's view.
Json Sunucu::tevkil_ilani_json(const topluluk_ic::Ilan& i, bool basvurdum)
{
    // Costs one more query per posting, through topluluk_kisisi. sahip becomes null when the
    // poster is no longer a member, and callers that must hide such postings have to test for that
    // or filter in their SQL. The posting's state and chosen colleague are left out here;
    // /tevkil/benim adds them for the poster alone.
    Json j = Json::object();
    j["id"] = std::to_string(i.id);
    j["is"] = referans_["tevkil_isleri"].value(i.is_turu, i.is_turu);
    j["zaman"] = i.zaman;
    j["saat_var"] = i.saat_var;
    j["yer"] = topluluk_ic::bos_null(i.yer);
    j["ilce"] = topluluk_ic::bos_null(i.ilce);
    j["il"] = i.il_kodu.empty() ? Json(nullptr) : Json(referans_["iller"].value(i.il_kodu, i.il_kodu));
    j["ucret"] = topluluk_ic::ucret_json(i.ucret);
    j["aciklama"] = topluluk_ic::bos_null(i.aciklama);
    j["basvurdum"] = basvurdum;
    j["sahip"] = topluluk_kisisi(i.sahip, false);
    return j;
}

// Finds the posting whatever its state, day or owner. The callers decide who may act on it and
// when, so a new caller needs such checks of its own.
std::optional<topluluk_ic::Ilan> Sunucu::tevkil_ilani_bul(long long id)
{
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT %1 FROM tevkil_ilanlari i WHERE i.id = ?").arg(QLatin1String(topluluk_ic::ILAN_SUTUNLARI)), {id});
    if (!q.next())
        return std::nullopt;
    return topluluk_ic::ilan_oku(q);
}

// Leaving: the profile goes (nobody sees the member any more), her open postings close with
// their waiting applications, and her own waiting applications are withdrawn. Chosen
// applications and assigned postings stay: they are work already agreed.
void Sunucu::topluluktan_ayril(const std::string& hesap_id)
{
    // The closed postings carry the time of leaving in kapanma. With no profile and nothing open
    // the statements below match no rows, which is why a second call does no harm.
    const std::string simdi = Saat::iso_simdi();
    // The applications have to close before the postings. The subquery finds them through postings
    // that are still 'acik'; with the next statement run first it would find none, and the
    // applicants would go on waiting for a closed posting.
    depo_->calistir(QStringLiteral("UPDATE tevkil_basvurulari SET durum = 'kapandi' WHERE durum = 'acik' AND ilan_id IN "
                                   "(SELECT id FROM tevkil_ilanlari WHERE sahip = ? AND durum = 'acik')"),
                    {qs(hesap_id)});
    depo_->calistir(QStringLiteral("UPDATE tevkil_ilanlari SET durum = 'kapandi', kapanma = ? WHERE sahip = ? AND durum = 'acik'"),
                    {qs(simdi), qs(hesap_id)});
    // Her own waiting applications are deleted rather than marked. The apply handler refuses
    // anyone who already has a row for the posting, so a remaining row would keep her from
    // applying again after she comes back.
    depo_->calistir(QStringLiteral("DELETE FROM tevkil_basvurulari WHERE basvuran = ? AND durum = 'acik'"), {qs(hesap_id)});
    depo_->calistir(QStringLiteral("DELETE FROM topluluk_profilleri WHERE hesap_id = ?"), {qs(hesap_id)});
}

// The posting of the path that only its poster may act on, and only while it is open.
topluluk_ic::Ilan Sunucu::sahibin_acik_ilani(const Baglam& b)
{
    topluluk_uyeligi_gerekli(b);
    const auto ilan = tevkil_ilani_bul(topluluk_ic::yol_kimligi(b, "ilan_id"));
    if (!ilan)
        hata(404, "kayit_bulunamadi");
    if (ilan->sahip != b.hesap_id)
        hata(403, "islem_gecersiz");
    if (ilan->durum != "acik")
        hata(400, "tevkil_ilan_kapali");
    return *ilan;
}

// Registers the handlers of the community and its postings. Each needs an account; membership is
// checked inside the handler, because the profile routes must work for non-members and
// /tevkil/benim and /tevkil/ozet answer them with empty lists. The code after a failed check
// relies on hata not returning: an optional, for example, is used straight after the test that it
// holds a value.
void Sunucu::topluluk_yollari()
{
    // Open to any account, since the page needs the answer to know whether to offer joining.
    yol("GET", "/topluluk/profil", Erisim::Hesap, [this](Baglam& b) { return topluluk_durumu(b.hesap_id); });

    // Joins the community or replaces the whole profile. Everything is checked before the first
    // write, so a refused request leaves the old profile as it was.
    yol("PUT", "/topluluk/profil", Erisim::Hesap, [this](Baglam& b) {
        // The two refusals have separate codes: an office worker can never join, while a lawyer
        // only has to wait for verification.
        if (b.hesap_tur != "avukat")
            hata(403, "topluluk_yalniz_avukat");
        if (!depo_->tek(QStringLiteral("SELECT dogrulandi FROM hesaplar WHERE id = ?"), {qs(b.hesap_id)})->toBool())
            hata(403, "topluluk_dogrulama_gerekli");

        // Areas: known codes, each once, at most five; kept in the reference order.
        const Json& bilinen = referans_["topluluk_alanlari"];
        // A set, so that ["aile", "aile"] counts as one area against the limit.
        std::set<std::string> secilen;
        // Areas that are absent or null count as none chosen. As the request replaces the profile,
        // leaving the key out clears the areas stored before.
        if (b.govde.contains("alanlar") && !b.govde["alanlar"].is_null()) {
            const Json& a = b.govde["alanlar"];
            if (!a.is_array())
                hata(400, "gecersiz_bilgi", {{"alan", "alanlar"}});
            for (const Json& kod : a) {
                if (!kod.is_string())
                    hata(400, "gecersiz_bilgi", {{"alan", "alanlar"}});
                secilen.insert(kod.get<std::string>());
            }
        }
        // The number is checked before the codes, so six unknown codes are answered with the limit
        // and not with an invalid field.
        if (secilen.size() > topluluk_ic::AZAMI_ALAN)
            hata(400, "topluluk_en_cok_bes_alan");
        Json alanlar = Json::array();
        for (const std::string& kod : secilen)
            if (!bilinen.contains(kod))
                hata(400, "gecersiz_bilgi", {{"alan", "alanlar"}});
        for (auto it = bilinen.begin(); it != bilinen.end(); ++it)
            if (secilen.count(it.key()))
                alanlar.push_back(it.key());

        // The province is optional: an empty one is accepted, and any other must be a code from
        // the reference list.
        const std::string il = kirp(metin_al(b.govde, "il_kodu"));
        if (!il.empty() && !kod_listesinde("iller", il))
            hata(400, "il_gecersiz");
        // A longer introduction is refused, not cut: the member decides what the shorter one says.
        const std::string hakkinda = kirp(metin_al(b.govde, "hakkinda"));
        if (kod_noktasi_sayisi(hakkinda) > topluluk_ic::AZAMI_TANITIM)
            hata(400, "gecersiz_bilgi", {{"alan", "hakkinda"}, {"en_cok", topluluk_ic::AZAMI_TANITIM}});

        const std::string simdi = Saat::iso_simdi();
        // No province is stored as NULL, which topluluk_durumu answers as null and which no
        // province filter in the member list matches.
        const QVariant il_degeri = il.empty() ? QVariant() : QVariant(qs(il));
        // Lawyer and verified have been established above, so membership now depends on the
        // profile row alone, and this test chooses between changing that row and adding one. The
        // update leaves katilma untouched, so editing a profile keeps the day of joining.
        if (topluluk_uyesi_mi(b.hesap_id))
            depo_->calistir(QStringLiteral("UPDATE topluluk_profilleri SET alanlar = ?, il_kodu = ?, hakkinda = ?, "
                                           "guncelleme = ? WHERE hesap_id = ?"),
                            {qs(alanlar.dump()), il_degeri, qs(hakkinda), qs(simdi), qs(b.hesap_id)});
        else
            depo_->calistir(QStringLiteral("INSERT INTO topluluk_profilleri (hesap_id, alanlar, il_kodu, hakkinda, katilma, "
                                           "guncelleme) VALUES (?,?,?,?,?,?)"),
                            {qs(b.hesap_id), qs(alanlar.dump()), il_degeri, qs(hakkinda), qs(simdi), qs(simdi)});
        return topluluk_durumu(b.hesap_id);
    });

    // Needs no membership, so a lawyer whose verification lapsed can still remove her profile.
    yol("DELETE", "/topluluk/profil", Erisim::Hesap, [this](Baglam& b) {
        // Leaving twice (two windows) is not an error: the second finds nothing to do.
        topluluktan_ayril(b.hesap_id);
        return Json::object();
    });

    // The other members, narrowed by three optional filters that must all match. The province is
    // filtered in SQL, the area and the search text row by row below, because the areas are a JSON
    // text and the search goes through tr_iceriyor.
    yol("GET", "/topluluk/uyeler", Erisim::Hesap, [this](Baglam& b) {
        topluluk_uyeligi_gerekli(b);
        const std::string ara = kirp(b.sorgu("ara"));
        const std::string il = kirp(b.sorgu("il"));
        const std::string alan = kirp(b.sorgu("alan"));

        // The caller's connections and requests, either way, by the other side.
        std::map<std::string, Json> baglantilar;
        // Read once into a map, so the loop over the members needs no query of its own for each
        // connection.
        QSqlQuery bq = depo_->calistir(
            QStringLiteral("SELECT id, gonderen, alici, durum FROM baglantilar WHERE gonderen = ? OR alici = ?"),
            {qs(b.hesap_id), qs(b.hesap_id)});
        while (bq.next()) {
            const std::string gonderen = ss(bq.value(1).toString()), alici = ss(bq.value(2).toString());
            // The key is whichever side is not the caller: if she sent the request to X the key is
            // X, and if X sent it to her the key is X again. durum alone does not tell who asked.
            baglantilar[gonderen == b.hesap_id ? alici : gonderen] =
                Json{{"id", ss(bq.value(0).toString())}, {"durum", ss(bq.value(3).toString())}};
        }

        // The province is bound twice: once to switch the filter off when it is empty, once for
        // the comparison. The caller is left out of her own list.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT h.id, h.ad, h.soyad, h.baro_kodu, h.foto, p.il_kodu, p.alanlar, p.hakkinda "
                           "FROM topluluk_profilleri p JOIN hesaplar h ON h.id = p.hesap_id "
                           "WHERE h.id <> ? AND h.dogrulandi = 1 AND h.tur = 'avukat' AND (? = '' OR p.il_kodu = ?)"),
            {qs(b.hesap_id), qs(il), qs(il)});
        const Json& alan_adlari = referans_["topluluk_alanlari"];
        std::vector<std::pair<QString, Json>> bulunan;
        while (q.next()) {
            const std::string id = ss(q.value(0).toString());
            const std::string ad = ss(q.value(1).toString()), soyad = ss(q.value(2).toString());
            const std::string hakkinda = ss(q.value(7).toString());
            const Json kodlar = Json::parse(ss(q.value(6).toString()));
            // The filter compares codes, not the names shown, and wants an exact match with one
            // element of the stored array.
            if (!alan.empty() && std::find(kodlar.begin(), kodlar.end(), Json(alan)) == kodlar.end())
                continue;
            // The text is looked for in "name surname" joined by a space, so a search may run
            // across both, and otherwise in the introduction. One hit is enough.
            if (!ara.empty() && !tr_iceriyor(ad + " " + soyad, ara) && !tr_iceriyor(hakkinda, ara))
                continue;
            Json u = Json::object();
            u["id"] = id;
            u["ad"] = ad;
            u["soyad"] = soyad;
            const std::string baro = ss(q.value(3).toString());
            u["baro"] = baro.empty() ? Json(nullptr) : Json(referans_["barolar"].value(baro, baro));
            const std::string il_kodu = ss(q.value(5).toString());
            u["il"] = il_kodu.empty() ? Json(nullptr) : Json(referans_["iller"].value(il_kodu, il_kodu));
            Json adlar = Json::array();
            for (const Json& kod : kodlar)
                adlar.push_back(alan_adlari.value(kod.get<std::string>(), kod.get<std::string>()));
            u["alanlar"] = adlar;
            u["hakkinda"] = hakkinda;
            u["foto"] = q.value(4).isNull() ? Json(nullptr) : Json(q.value(4).toByteArray().toBase64().toStdString());
            auto bag = baglantilar.find(id);
            u["baglanti"] = bag == baglantilar.end() ? Json(nullptr) : bag->second;
            // The sort key puts the surname first, unlike the text searched above, so that members
            // are listed by surname and then by first name.
            bulunan.emplace_back(qs(soyad + " " + ad), std::move(u));
        }
        // Sorted here with Turkish rules, because plain character order would put a surname
        // beginning with Ç after all those beginning with Z. The stable sort keeps members with
        // equal names in the order of the query.
        QCollator siralama{QLocale(QLocale::Turkish, QLocale::Turkey)};
        std::stable_sort(bulunan.begin(), bulunan.end(),
                         [&](const auto& x, const auto& y) { return siralama.compare(x.first, y.first) < 0; });
        Json uyeler = Json::array();
        for (auto& [anahtar, u] : bulunan)
            uyeler.push_back(std::move(u));
        return Json{{"uyeler", uyeler}};
    });

    // The EXISTS column tells for each posting whether the caller has an application to it,
    // whatever its state. The condition on UYELER hides postings whose owner lost her
    // verification; they stay 'acik' in the table and reappear when she is verified again.
    yol("GET", "/tevkil/ilanlar", Erisim::Hesap, [this](Baglam& b) {
        topluluk_uyeligi_gerekli(b);
        const std::string il = kirp(b.sorgu("il"));
        // Open postings of other members whose day has not passed, soonest first.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT %1, EXISTS (SELECT 1 FROM tevkil_basvurulari a WHERE a.ilan_id = i.id AND a.basvuran = ?) "
                           "FROM tevkil_ilanlari i WHERE i.durum = 'acik' AND i.sahip <> ? AND i.gun >= ? "
                           "AND (? = '' OR i.il_kodu = ?) AND i.sahip IN %2 ORDER BY i.an, i.id")
                .arg(QLatin1String(topluluk_ic::ILAN_SUTUNLARI), QLatin1String(topluluk_ic::UYELER)),
            {qs(b.hesap_id), qs(b.hesap_id), qs(topluluk_ic::bugun_iso()), qs(il), qs(il)});
        Json ilanlar = Json::array();
        while (q.next())
            ilanlar.push_back(tevkil_ilani_json(topluluk_ic::ilan_oku(q), q.value(14).toBool()));
        return Json{{"ilanlar", ilanlar}};
    });

    // Checks the fields one after another and stops at the first that fails, so an answer names
    // one problem at a time. The insert comes last, after all of them have passed.
    yol("POST", "/tevkil/ilanlar", Erisim::Hesap, [this](Baglam& b) {
        topluluk_uyeligi_gerekli(b);
        const std::string is_turu = kirp(metin_al(b.govde, "is_turu"));
        if (!kod_listesinde("tevkil_isleri", is_turu))
            hata(400, "tevkil_is_turu_gecersiz");
        const bool saat_var = mantik_al(b.govde, "saat_var", true);
        // The validity test has to come before the date is used, as an invalid QDateTime has no
        // day to take or compare.
        QDateTime an = yerel_an(kirp(metin_al(b.govde, "zaman")));
        if (!an.isValid())
            hata(400, "tevkil_zaman_gecersiz");
        // Without a known time the task is a day: its local midnight.
        if (!saat_var)
            an = QDateTime(an.date(), QTime(0, 0), yerel_bolge());
        // Days, not moments: a task later today may be posted whatever its hour, and one
        // without a time is never "past" on its own day.
        if (an.date() < Saat::bugun())
            hata(400, "tevkil_zaman_gecmis");
        const std::string il = kirp(metin_al(b.govde, "il_kodu"));
        // Unlike in the profile, the province is required here, so an empty one is refused too.
        if (!kod_listesinde("iller", il))
            hata(400, "il_gecersiz");
        const std::string ilce = kirp(metin_al(b.govde, "ilce"));
        if (!ilce.empty()) {
            // A district is looked up within the chosen province only, so a valid name from
            // another province is refused. A province without a list yields an empty array, and
            // then no district passes.
            const Json ilceler = referans_["ilceler"].value(il, Json::array());
            if (std::find(ilceler.begin(), ilceler.end(), Json(ilce)) == ilceler.end())
                hata(400, "ilce_gecersiz");
        }
        std::optional<double> ucret;
        if (b.govde.contains("ucret") && !b.govde["ucret"].is_null()) {
            const Json& u = b.govde["ucret"];
            // The type is tested first because get<double>() throws on a value that is not a
            // number. The finite test is there for NaN, which passes both comparisons.
            if (!u.is_number() || u.get<double>() < 0 || u.get<double>() > topluluk_ic::AZAMI_UCRET || !std::isfinite(u.get<double>()))
                hata(400, "tevkil_ucret_gecersiz");
            // The form's "Belirtilmedi" is 0: no fee offered.
            if (u.get<double>() > 0)
                ucret = std::round(u.get<double>() * 100) / 100;
        }
        const std::string yer = kirp(metin_al(b.govde, "yer"));
        if (kod_noktasi_sayisi(yer) > topluluk_ic::AZAMI_YER)
            hata(400, "gecersiz_bilgi", {{"alan", "yer"}});
        const std::string aciklama = kirp(metin_al(b.govde, "aciklama"));
        if (kod_noktasi_sayisi(aciklama) > topluluk_ic::AZAMI_ACIKLAMA)
            hata(400, "gecersiz_bilgi", {{"alan", "aciklama"}});

        auto bos_degil = [](const std::string& s) { return s.empty() ? QVariant() : QVariant(qs(s)); };
        // One moment is stored in three forms: zaman as ISO text for the answers, an as seconds
        // for sorting, and gun as the local day for the test whether a posting has passed. Code
        // that changes one of them must write all three, or order and visibility stop matching
        // what is shown.
        QSqlQuery e = depo_->calistir(
            QStringLiteral("INSERT INTO tevkil_ilanlari (sahip, zaman, an, gun, saat_var, il_kodu, ilce, yer, is_turu, "
                           "aciklama, ucret, durum, olusturma) VALUES (?,?,?,?,?,?,?,?,?,?,?,'acik',?)"),
            {qs(b.hesap_id), qs(Saat::iso(an)), an.toSecsSinceEpoch(), an.date().toString(Qt::ISODate), saat_var ? 1 : 0,
             qs(il), bos_degil(ilce), bos_degil(yer), qs(is_turu), bos_degil(aciklama),
             ucret ? QVariant(*ucret) : QVariant(), qs(Saat::iso_simdi())});
        return Json{{"id", ss(e.lastInsertId().toString())}};
    });

    // The caller's two histories: postings she gave, with their applicants, and applications she
    // made. Neither is limited by state or day, so closed and past ones appear too, newest first.
    yol("GET", "/tevkil/benim", Erisim::Hesap, [this](Baglam& b) {
        // Like the summary, nothing (rather than a refusal) for anyone who is not a member: a
        // lawyer who left sees her history again when she comes back.
        Json verdiklerim = Json::array();
        if (!topluluk_uyesi_mi(b.hesap_id))
            return Json{{"verdiklerim", verdiklerim}, {"basvurularim", Json::array()}};
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT %1 FROM tevkil_ilanlari i WHERE i.sahip = ? ORDER BY i.id DESC")
                .arg(QLatin1String(topluluk_ic::ILAN_SUTUNLARI)),
            {qs(b.hesap_id)});
        std::vector<topluluk_ic::Ilan> ilanlarim;
        while (q.next())
            ilanlarim.push_back(topluluk_ic::ilan_oku(q));
        for (const topluluk_ic::Ilan& i : ilanlarim) {
            Json j = tevkil_ilani_json(i, false);
            j["durum"] = i.durum;
            j["secilen_id"] = topluluk_ic::bos_null(i.secilen_id);
            Json basvurular = Json::array();
            // Applications in every state are listed, in the order they arrived. kisi is null for
            // an applicant who is no longer a member, while the id and message remain, so a page
            // has to cope with a row without a person.
            QSqlQuery a = depo_->calistir(
                QStringLiteral("SELECT id, basvuran, mesaj FROM tevkil_basvurulari WHERE ilan_id = ? ORDER BY id"), {i.id});
            while (a.next()) {
                const std::string basvuran = ss(a.value(1).toString());
                basvurular.push_back({{"id", ss(a.value(0).toString())},
                                      {"basvuran_id", basvuran},
                                      {"kisi", topluluk_kisisi(basvuran, true)},
                                      {"mesaj", topluluk_ic::bos_null(ss(a.value(2).toString()))}});
            }
            j["basvurular"] = basvurular;
            verdiklerim.push_back(j);
        }

        Json basvurularim = Json::array();
        QSqlQuery a = depo_->calistir(
            QStringLiteral("SELECT a.id, a.durum, a.olusturma, a.mesaj, %1 FROM tevkil_basvurulari a "
                           "JOIN tevkil_ilanlari i ON i.id = a.ilan_id WHERE a.basvuran = ? ORDER BY a.id DESC")
                .arg(QLatin1String(topluluk_ic::ILAN_SUTUNLARI)),
            {qs(b.hesap_id)});
        // Pairs an application with its posting. durum and zaman are those of the application: its
        // state and the time it was made, not the time of the task.
        struct Basvurum {
            std::string id, durum, zaman, mesaj;
            topluluk_ic::Ilan ilan;
        };
        std::vector<Basvurum> liste;
        while (a.next()) {
            Basvurum x{ss(a.value(0).toString()), ss(a.value(1).toString()), ss(a.value(2).toString()),
                       ss(a.value(3).toString()), {}};
            // The posting's columns follow the application's four.
            topluluk_ic::Ilan& i = x.ilan;
            // ilan_oku cannot be used here, since it starts at column 0 and the posting starts at
            // 4. Only the first eight columns are copied, enough for the keys sent below; the fee
            // and description would come out as null even where the table has them, so they must
            // not be added to the answer without being read here.
            i.id = a.value(4).toLongLong();
            i.sahip = ss(a.value(5).toString());
            i.zaman = ss(a.value(6).toString());
            i.saat_var = a.value(7).toBool();
            i.il_kodu = ss(a.value(8).toString());
            i.ilce = ss(a.value(9).toString());
            i.yer = ss(a.value(10).toString());
            i.is_turu = ss(a.value(11).toString());
            liste.push_back(std::move(x));
        }
        for (const Basvurum& x : liste) {
            Json j = Json::object();
            j["basvuru_id"] = x.id;
            j["basvuru_durumu"] = x.durum;
            j["basvuru_zamani"] = x.zaman;
            j["mesaj"] = topluluk_ic::bos_null(x.mesaj);
            // The posting is shown while its poster is a member; to the chosen colleague always,
            // since the work was agreed.
            const Json sahip = topluluk_kisisi(x.ilan.sahip, false);
            // In the other case the keys of the posting are missing altogether, not null, and only
            // the application's own data goes out. For the chosen colleague sahip itself may be
            // null, when the poster has left.
            if (!sahip.is_null() || x.durum == "secildin") {
                const Json ilan = tevkil_ilani_json(x.ilan, true);
                // Copies only the keys of the task. The id and fee of the posting are left out,
                // and sahip is set from the person already looked up.
                for (const char* k : {"is", "zaman", "saat_var", "yer", "ilce", "il"})
                    j[k] = ilan[k];
                j["sahip"] = sahip;
            }
            basvurularim.push_back(j);
        }
        return Json{{"verdiklerim", verdiklerim}, {"basvurularim", basvurularim}};
    });

    // Small lists of what needs the caller's attention. A non-member gets the same two keys with
    // empty arrays, so a page can ask without knowing whether she is a member.
    yol("GET", "/tevkil/ozet", Erisim::Hesap, [this](Baglam& b) {
        Json basvurular = Json::array(), secildiklerim = Json::array();
        if (!topluluk_uyesi_mi(b.hesap_id))
            return Json{{"basvurular", basvurular}, {"secildiklerim", secildiklerim}};
        // Waiting applications to the caller's open postings, newest first.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT a.id, i.is_turu, i.il_kodu, i.zaman, a.olusturma FROM tevkil_basvurulari a "
                           "JOIN tevkil_ilanlari i ON i.id = a.ilan_id WHERE i.sahip = ? AND i.durum = 'acik' "
                           "AND a.durum = 'acik' AND a.basvuran IN %1 ORDER BY a.id DESC")
                .arg(QLatin1String(topluluk_ic::UYELER)),
            {qs(b.hesap_id)});
        while (q.next()) {
            const std::string is = ss(q.value(1).toString()), il = ss(q.value(2).toString());
            basvurular.push_back({{"id", ss(q.value(0).toString())},
                                  {"is", referans_["tevkil_isleri"].value(is, is)},
                                  {"il", referans_["iller"].value(il, il)},
                                  {"zaman", ss(q.value(3).toString())},
                                  {"olusturma", ss(q.value(4).toString())}});
        }
        // Tasks the caller was chosen for that are still ahead, soonest first.
        QSqlQuery s = depo_->calistir(
            QStringLiteral("SELECT i.id, i.is_turu, i.yer, i.ilce, i.il_kodu, i.zaman FROM tevkil_ilanlari i "
                           "WHERE i.secilen_id = ? AND i.durum = 'atandi' AND i.gun >= ? ORDER BY i.an, i.id"),
            {qs(b.hesap_id), qs(topluluk_ic::bugun_iso())});
        while (s.next()) {
            const std::string is = ss(s.value(1).toString()), il = ss(s.value(4).toString());
            secildiklerim.push_back({{"id", ss(s.value(0).toString())},
                                     {"is", referans_["tevkil_isleri"].value(is, is)},
                                     {"yer", topluluk_ic::bos_null(ss(s.value(2).toString()))},
                                     {"ilce", topluluk_ic::bos_null(ss(s.value(3).toString()))},
                                     {"il", referans_["iller"].value(il, il)},
                                     {"zaman", ss(s.value(5).toString())}});
        }
        return Json{{"basvurular", basvurular}, {"secildiklerim", secildiklerim}};
    });

    // Closes without choosing anybody. sahibin_acik_ilani admits open postings only, so a second
    // call gets 400 and cannot overwrite kapanma or undo an assignment.
    yol("POST", "/tevkil/ilanlar/{ilan_id}/kapat", Erisim::Hesap, [this](Baglam& b) {
        const topluluk_ic::Ilan ilan = sahibin_acik_ilani(b);
        depo_->calistir(QStringLiteral("UPDATE tevkil_ilanlari SET durum = 'kapandi', kapanma = ? WHERE id = ?"),
                        {qs(Saat::iso_simdi()), ilan.id});
        // The waiting applicants are closed with the posting, so their own lists no longer show
        // them as waiting.
        depo_->calistir(QStringLiteral("UPDATE tevkil_basvurulari SET durum = 'kapandi' WHERE ilan_id = ? AND durum = 'acik'"),
                        {ilan.id});
        return Json::object();
    });

    yol("POST", "/tevkil/ilanlar/{ilan_id}/basvur", Erisim::Hesap, [this](Baglam& b) {
        topluluk_uyeligi_gerekli(b);
        const auto ilan = tevkil_ilani_bul(topluluk_ic::yol_kimligi(b, "ilan_id"));
        if (!ilan)
            hata(404, "kayit_bulunamadi");
        if (ilan->sahip == b.hesap_id)
            hata(400, "kendi_ilanin");
        // A posting whose day has passed takes no more applications, even before it is closed.
        if (ilan->durum != "acik" || ilan->gun < topluluk_ic::bugun_iso() || !topluluk_uyesi_mi(ilan->sahip))
            hata(400, "tevkil_ilan_kapali");
        // Any earlier row counts, whatever its state, which gives one application per member and
        // posting. A withdrawn application is deleted, so it does not stand in the way of a new
        // one.
        if (depo_->tek(QStringLiteral("SELECT 1 FROM tevkil_basvurulari WHERE ilan_id = ? AND basvuran = ?"),
                       {ilan->id, qs(b.hesap_id)}))
            hata(409, "tevkil_zaten_basvurdun");
        const std::string mesaj = kirp(metin_al(b.govde, "mesaj"));
        if (kod_noktasi_sayisi(mesaj) > topluluk_ic::AZAMI_MESAJ)
            hata(400, "gecersiz_bilgi", {{"alan", "mesaj"}});
        QSqlQuery e = depo_->calistir(
            QStringLiteral("INSERT INTO tevkil_basvurulari (ilan_id, basvuran, mesaj, durum, olusturma) VALUES (?,?,?,'acik',?)"),
            {ilan->id, qs(b.hesap_id), mesaj.empty() ? QVariant() : QVariant(qs(mesaj)), qs(Saat::iso_simdi())});
        return Json{{"id", ss(e.lastInsertId().toString())}};
    });

    // Assigns the posting to one applicant. In turn it marks the posting, settles its applications
    // and brings the two lawyers together.
    yol("POST", "/tevkil/ilanlar/{ilan_id}/sec", Erisim::Hesap, [this](Baglam& b) {
        const topluluk_ic::Ilan ilan = sahibin_acik_ilani(b);
        const std::string basvuru_id = kimlik_al(b.govde, "basvuru_id");
        if (basvuru_id.empty())
            hata(400, "gecersiz_bilgi", {{"alan", "basvuru_id"}});
        // The posting is part of the condition, so the id of an application to another posting
        // ends in 404 and cannot assign a stranger to this one.
        QSqlQuery a = depo_->calistir(
            QStringLiteral("SELECT basvuran, durum FROM tevkil_basvurulari WHERE id = ? AND ilan_id = ?"),
            {qs(basvuru_id), ilan.id});
        if (!a.next())
            hata(404, "kayit_bulunamadi");
        const std::string secilen = ss(a.value(0).toString());
        if (a.value(1).toString() != QLatin1String("acik"))
            hata(400, "islem_gecersiz");
        const std::string simdi = Saat::iso_simdi();
        // Moving out of 'acik' is what ends the choice: from here on sahibin_acik_ilani refuses
        // both closing and choosing again. secilen_id takes the account of the applicant, by which
        // /tevkil/ozet finds her tasks.
        depo_->calistir(QStringLiteral("UPDATE tevkil_ilanlari SET durum = 'atandi', secilen_id = ?, kapanma = ? WHERE id = ?"),
                        {qs(secilen), qs(simdi), ilan.id});
        // One statement settles all waiting applications. With 7, 8 and 9 waiting and 8 chosen, 8
        // becomes 'secildin' and 7 and 9 become 'kapandi'. Rows that were not waiting keep their
        // state.
        depo_->calistir(QStringLiteral("UPDATE tevkil_basvurulari SET durum = CASE WHEN id = ? THEN 'secildin' ELSE 'kapandi' END "
                                       "WHERE ilan_id = ? AND durum = 'acik'"),
                        {qs(basvuru_id), ilan.id});
        // The two work together from now on: a connection request goes to the chosen colleague
        // unless they are connected or a request waits either way.
        const bool aralarinda_var =
            depo_->tek(QStringLiteral("SELECT 1 FROM baglantilar WHERE (gonderen = ? AND alici = ?) OR (gonderen = ? AND alici = ?)"),
                       {qs(b.hesap_id), qs(secilen), qs(secilen), qs(b.hesap_id)})
                .has_value();
        if (!aralarinda_var) {
            depo_->calistir(
                QStringLiteral("INSERT INTO baglantilar (gonderen, alici, durum, istek_zamani) VALUES (?,?,'bekliyor',?)"),
                {qs(b.hesap_id), qs(secilen), qs(simdi)});
            // Announced only when a request has really been added, and after the insert, so the
            // event never speaks of a request that was not made.
            baglanti_olayi("istek", b.hesap_id, secilen, b.hesap_id);
        }
        return Json::object();
    });

    // Withdraws a waiting application. The row is deleted, so it disappears from the poster's list
    // and the member may apply to the same posting again.
    yol("DELETE", "/tevkil/basvurular/{basvuru_id}", Erisim::Hesap, [this](Baglam& b) {
        topluluk_uyeligi_gerekli(b);
        const long long id = topluluk_ic::yol_kimligi(b, "basvuru_id");
        QSqlQuery a = depo_->calistir(QStringLiteral("SELECT basvuran, durum FROM tevkil_basvurulari WHERE id = ?"), {id});
        // Someone else's application is not the caller's to know about.
        if (!a.next() || ss(a.value(0).toString()) != b.hesap_id)
            hata(404, "kayit_bulunamadi");
        // An application already chosen or closed can no longer be withdrawn; a chosen one is
        // agreed work that the posting refers to.
        if (a.value(1).toString() != QLatin1String("acik"))
            hata(400, "tevkil_ilan_kapali");
        depo_->calistir(QStringLiteral("DELETE FROM tevkil_basvurulari WHERE id = ?"), {id});
        return Json::object();
    });
}

// ---- Demo ---------------------------------------------------------------------------------------

namespace topluluk_ic {

// A working day some days from today, at the given local hour.
QDateTime tohum_ani(int gun_sonra, int saat)
{
    QDate d = Saat::bugun().addDays(gun_sonra);
    // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend. Four days after a Tuesday
    // is a Saturday, which moves on by two days to Monday; public holidays are not considered.
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return QDateTime(d, QTime(saat, 0), yerel_bolge());
}

}  // namespace topluluk_ic

// Two verified colleagues in the community, the demo lawyer a member too, an open posting of
// each of two members and an application to each, so every tab of the community page has
// something to show. Runs inside the demo data's transaction.
void Sunucu::topluluk_tohumu(const std::string& demo_avukat, const std::string& parola)
{
    // Verifies the account and gives it a profile, the two things that make a lawyer a member. The
    // insert expects that the account has no profile yet. gun_once sets the day of joining back,
    // so the members do not all seem to have joined today.
    auto uye = [&](const std::string& hesap, const Json& alanlar, const char* il, const char* hakkinda, int gun_once) {
        const std::string an = Saat::iso(Saat::simdi().addDays(-gun_once));
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET dogrulandi = 1 WHERE id = ?"), {qs(hesap)});
        depo_->calistir(QStringLiteral("INSERT INTO topluluk_profilleri (hesap_id, alanlar, il_kodu, hakkinda, katilma, guncelleme) "
                                       "VALUES (?,?,?,?,?,?)"),
                        {qs(hesap), qs(alanlar.dump()), QString::fromLatin1(il), QString::fromUtf8(hakkinda), qs(an), qs(an)});
    };
    // Opens the account through hesap_ac, as a lawyer with bar and registry number, and returns
    // its id. The account counts as a member only after uye has run for it.
    auto avukat = [&](const char* ad, const char* soyad, const char* eposta, const char* baro, const char* sicil) {
        return hesap_ac(Json{{"tur", "avukat"}, {"ad", ad}, {"soyad", soyad}, {"eposta", eposta}, {"parola", parola},
                             {"kosul_onay", true}, {"baro_kodu", baro}, {"sicil_no", sicil}},
                        false);
    };
    // Writes the row directly, without the checks of the POST handler, so the codes and district
    // given below must already be right. Like that handler it fills zaman, an and gun from one
    // moment; saat_var is fixed at 1. A null ucret is stored as NULL, meaning no fee.
    auto ilan = [&](const std::string& sahip, const QDateTime& an, const char* il, const char* ilce, const char* yer,
                    const char* is, const char* aciklama, QVariant ucret) {
        QSqlQuery e = depo_->calistir(
            QStringLiteral("INSERT INTO tevkil_ilanlari (sahip, zaman, an, gun, saat_var, il_kodu, ilce, yer, is_turu, "
                           "aciklama, ucret, durum, olusturma) VALUES (?,?,?,?,1,?,?,?,?,?,?,'acik',?)"),
            {qs(sahip), qs(Saat::iso(an)), an.toSecsSinceEpoch(), an.date().toString(Qt::ISODate), QString::fromLatin1(il),
             QString::fromUtf8(ilce), QString::fromUtf8(yer), QString::fromLatin1(is), QString::fromUtf8(aciklama), ucret,
             qs(Saat::iso(Saat::simdi().addDays(-1)))});
        return e.lastInsertId().toLongLong();
    };
    auto basvuru = [&](long long ilan_id, const std::string& basvuran, const char* mesaj, int saat_once) {
        depo_->calistir(QStringLiteral("INSERT INTO tevkil_basvurulari (ilan_id, basvuran, mesaj, durum, olusturma) "
                                       "VALUES (?,?,?,'acik',?)"),
                        {ilan_id, qs(basvuran), QString::fromUtf8(mesaj), qs(Saat::iso(Saat::simdi().addSecs(-3600LL * saat_once)))});
    };

    const std::string mert = avukat("Mert", "Kaya", "mert.kaya@demo.avelora.test", "izmir", "73514");
    const std::string zehra = avukat("Zehra", "Yıldız", "zehra.yildiz@demo.avelora.test", "ankara", "60281");
    uye(mert, Json{"ceza", "icra_iflas", "ticaret"}, "35",
        "15 yıldır ceza ve icra hukukunda çalışıyorum; İzmir ve Karşıyaka adliyelerinde tevkil alırım.", 40);
    uye(zehra, Json{"is", "aile", "miras"}, "06",
        "İş ve aile hukukunda çalışıyorum; Ankara Adliyesi ve Sincan'daki duruşmalar için tevkil alırım.", 25);
    uye(demo_avukat, Json{"aile", "is", "gayrimenkul"}, "34",
        "Aile, iş ve kira uyuşmazlıklarında çalışıyorum; Çağlayan ve Kartal adliyelerinde tevkil alırım.", 10);

    // The first posting belongs to a colleague, so the demo lawyer finds it among the open ones;
    // the next is her own, so she has an applicant to choose from. The ids are kept because the
    // applications below need them.
    const long long izmir = ilan(mert, topluluk_ic::tohum_ani(4, 10), "35", "Bayraklı", "İzmir Adliyesi, 12. İcra Hukuk Mahkemesi",
                                 "durusma", "İtirazın kaldırılması duruşması; dosya sunulmuş, yalnız katılım ve beyan.",
                                 QVariant(2500));
    const long long ankara = ilan(demo_avukat, topluluk_ic::tohum_ani(6, 14), "06", "Çankaya",
                                  "Ankara Adliyesi, 7. İş Mahkemesi", "durusma",
                                  "İşçilik alacağı davasında tanık dinlenecek; sorular hazır, dosyayı seçtiğin meslektaşla paylaşırım.",
                                  QVariant());
    basvuru(izmir, zehra, "Aynı gün İzmir'deyim, katılabilirim.", 20);
    basvuru(ankara, zehra, "Ankara'dayım; tanık duruşmalarında tecrübeliyim.", 3);
}

// ---- Maintainer command ------------------------------------------------------------------------

DogrulamaSonucu hesap_dogrula(Depo& depo, const std::string& eposta, std::string* ad)
{
    std::string e = kirp(eposta);
    // Only A to Z are lowered, by adding 32 ('A' 65 becomes 'a' 97); the bytes of other letters
    // stay as they are. The query compares exactly, so it finds addresses stored in lower case.
    std::transform(e.begin(), e.end(), e.begin(), [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
    QSqlQuery q = depo.calistir(QStringLiteral("SELECT id, tur, dogrulandi, ad, soyad FROM hesaplar WHERE eposta = ?"), {qs(e)});
    if (e.empty() || !q.next())
        return DogrulamaSonucu::HesapYok;
    // Filled before the checks that follow, so the caller also has the name when the account was
    // verified already.
    if (ad)
        *ad = ss(q.value(3).toString()) + " " + ss(q.value(4).toString());
    if (q.value(1).toString() != QLatin1String("avukat"))
        return DogrulamaSonucu::AvukatDegil;
    if (q.value(2).toBool())
        return DogrulamaSonucu::ZatenDogrulanmis;
    depo.calistir(QStringLiteral("UPDATE hesaplar SET dogrulandi = 1 WHERE id = ?"), {q.value(0)});
    return DogrulamaSonucu::Dogrulandi;
}

// Returns nothing when the command is not among the arguments, so the caller can go on as usual;
// otherwise the exit code: 0 when the account is verified now or was before, 1 when it could not
// be done, 2 for wrong usage.
std::optional<int> hesap_dogrulama_komutu(const QStringList& arg)
{
    const int komut_yeri = int(arg.indexOf(QStringLiteral("--hesap-dogrula")));
    if (komut_yeri < 0)
        return std::nullopt;
    // Five arguments are the program, two options and their two values, in either order. With
    // --veri at 1 and --hesap-dogrula at 3 the values are at 2 and 4. An option standing where a
    // value belongs, as in "--veri --hesap-dogrula", is refused, as is one without a value after
    // it.
    const int veri_yeri = int(arg.indexOf(QStringLiteral("--veri")));
    // Only the data folder and the command: anything else is a typing error, not a server option.
    if (arg.size() != 5 || veri_yeri < 0 || veri_yeri + 1 >= arg.size() || komut_yeri + 1 >= arg.size() ||
        veri_yeri + 1 == komut_yeri || komut_yeri + 1 == veri_yeri) {
        std::cerr << "Kullanım: avelora-sunucu --veri KLASOR --hesap-dogrula EPOSTA\n";
        return 2;
    }
    const QString yol = QDir(QDir(arg[veri_yeri + 1]).absolutePath()).filePath(QStringLiteral("veri.sqlite"));
    // Checked before opening, because SQLite normally creates a database file that is missing: a
    // mistyped folder should give this message and not a new, empty database.
    if (!QFileInfo(yol).isFile()) {
        std::cerr << "Veri klasöründe veritabanı yok: " << ss(yol) << "\n";
        return 1;
    }
    const std::string eposta = kirp(ss(arg[komut_yeri + 1]));
    // Depo and the query report trouble as HttpHatasi, as they do for the handlers. There is no
    // request to answer here, so the error's code is printed and becomes exit code 1.
    try {
        Depo depo(yol);
        std::string ad;
        switch (hesap_dogrula(depo, eposta, &ad)) {
        case DogrulamaSonucu::Dogrulandi:
            std::cout << "Hesap doğrulandı: " << eposta << " (Av. " << ad << ")" << std::endl;
            return 0;
        case DogrulamaSonucu::ZatenDogrulanmis:
            // Counts as success, so running the command twice for the same account does no harm.
            std::cout << "Hesap zaten doğrulanmış: " << eposta << " (Av. " << ad << ")" << std::endl;
            return 0;
        case DogrulamaSonucu::AvukatDegil:
            std::cerr << "Bu hesap bir büro çalışanının; yalnız avukat hesapları doğrulanır: " << eposta << "\n";
            return 1;
        // Leaves the switch for the message below it; the other results have returned by then.
        case DogrulamaSonucu::HesapYok:
            break;
        }
        std::cerr << "Bu e-posta adresiyle açılmış hesap yok: " << eposta << "\n";
        return 1;
    } catch (const HttpHatasi& h) {
        std::cerr << "Veritabanı okunamadı (" << h.kod << ").\n";
        return 1;
    }
}

}  // namespace sunucu
