// What connections did: the developments of the Today page and the connection report, read from
// the activity log (islemler) and the event log of shares (paylasim_olaylari).
#include "sunucu.h"

#include <httplib.h>

#include <QDate>

#include <algorithm>
#include <limits>

namespace sunucu {

namespace {

// A whole number of the query within its bounds; absent gives the default.
long long gelisme_sayisi(const Baglam& b, const char* ad, long long varsayilan, long long alt, long long ust)
{
    // Absent and empty values are treated alike from here on: both give varsayilan.
    const std::string m = b.sorgu(ad);
    if (m.empty())
        return varsayilan;
    // At most six characters pass, so the number handed to stoll is always small enough to fit.
    // The code relies on hata not returning.
    if (!yalniz_rakam(m) || m.size() > 6)
        hata(400, "gecersiz_bilgi", {{"alan", ad}});
    // Numbers out of range are pulled to the nearest bound instead of refused: for gun with bounds
    // 1 to 3660, 0 becomes 1 and 999999 becomes 3660.
    return std::clamp(std::stoll(m), alt, ust);
}

// An absent day comes back as nullopt, not as a default, because the two routes fill the gap
// differently: one leaves the range open, the other counts from today.
std::optional<QDate> gelisme_gunu(const Baglam& b, const char* ad)
{
    const std::string m = b.sorgu(ad);
    if (m.empty())
        return std::nullopt;
    const QDate d = QDate::fromString(qs(m), Qt::ISODate);
    // The length is checked besides the parse so that only the ten characters of YYYY-MM-DD pass,
    // not a date with a time behind it.
    if (m.size() != 10 || !d.isValid())
        hata(400, "gecersiz_bilgi", {{"alan", ad}});
    return d;
}

// Midnight in the local zone as epoch seconds. Callers get the end of a day by asking for the
// start of the next one, which stays right on days of 23 or 25 hours.
qint64 gelisme_gun_basi(const QDate& d) { return QDateTime(d, QTime(0, 0), yerel_bolge()).toSecsSinceEpoch(); }

// The finished JSON of one operation with its two sort keys beside it. The keys are needed because
// rows of several queries are merged, and they are not sent to the client.
struct GelismeIslemi {
    qint64 an = 0;
    long long id = 0;
    Json kayit;
};

}  // namespace

// Registers two GET routes that only read. Both handlers keep this, so the object has to outlive
// the routes.
void Sunucu::gelisme_yollari()
{
    // Operations of others on the caller's data and on the case files shared with the caller,
    // and the shares given to the caller; never what the caller did.
    yol("GET", "/gelismeler", Erisim::Hesap, [this](Baglam& b) {
        // Has an effect on the range only when no baslangic is given.
        const long long gun = gelisme_sayisi(b, "gun", 7, 1, 3660);
        const long long sinir = gelisme_sayisi(b, "sinir", 40, 1, 1000);
        const auto baslangic = gelisme_gunu(b, "baslangic");
        const auto bitis = gelisme_gunu(b, "bitis");
        const std::string kisi = b.sorgu("kisi_id");
        const qint64 simdi = Saat::saniye();
        // Without baslangic the range starts whole 86400-second steps before now, not at a
        // midnight: gun = 7 asked at 15:00 starts seven times 24 hours earlier.
        const qint64 alt = baslangic ? gelisme_gun_basi(*baslangic) : simdi - gun * 86400;
        // The end is exclusive, so bitis itself is covered: 2024-03-10 gives the start of 11
        // March. Without bitis there is no upper end. A baslangic after bitis matches no rows.
        const qint64 ust = bitis ? gelisme_gun_basi(bitis->addDays(1)) : std::numeric_limits<qint64>::max();

        std::map<std::string, std::string> adlar;
        // Looks each name up once per request. Handing out a reference is fine because entries of
        // a std::map do not move when others are added.
        auto ad = [&](const std::string& id) -> const std::string& {
            auto it = adlar.find(id);
            if (it == adlar.end())
                it = adlar.emplace(id, hesap_adi(id)).first;
            return it->second;
        };
        std::map<std::string, bool> baglilar;
        // Remembers the answer per account, since the same person usually appears in many rows.
        auto bagli = [&](const std::string& id) {
            auto it = baglilar.find(id);
            if (it == baglilar.end())
                it = baglilar.emplace(id, bagli_mi(b.hesap_id, id)).first;
            return it->second;
        };

        std::vector<GelismeIslemi> islemler;
        // Turns the rows of either query below into list entries. Columns are read by position, so
        // the numbers here and the column order in alanlar must change together. benim tells
        // whether the rows come from the caller's own history.
        auto oku = [&](QSqlQuery& q, const std::string& sahip, bool benim) {
            // i.id, zaman, an, yol, yontem, yapan_id, tablo, kayit_id, dosya_id, dosya adı
            while (q.next()) {
                const std::string yapan = ss(q.value(5).toString());
                // With kisi_id given, a row stays if that person did the work or owns the data it
                // was done in.
                if (!kisi.empty() && yapan != kisi && sahip != kisi)
                    continue;
                Json j = Json::object();
                j["zaman"] = ss(q.value(1).toString());
                // The name of the one who did it is sent only if that account is connected to the
                // caller; otherwise the key is left out and just the id goes along.
                if (bagli(yapan))
                    j["yapan"] = ad(yapan);
                j["yapan_id"] = yapan;
                j["yol"] = ss(q.value(3).toString());
                j["yontem"] = ss(q.value(4).toString());
                // The name is null when the operation has no case file or the join found no record
                // for it.
                j["dosya"] = q.value(9).isNull() ? Json(nullptr) : Json(ss(q.value(9).toString()));
                j["dosya_id"] = q.value(8).isNull() ? Json(nullptr) : Json(ss(q.value(8).toString()));
                j["tablo"] = q.value(6).isNull() ? Json(nullptr) : Json(ss(q.value(6).toString()));
                j["kayit_id"] = q.value(7).isNull() ? Json(nullptr) : Json(ss(q.value(7).toString()));
                j["sahip"] = ad(sahip);
                j["benim_verim"] = benim;
                islemler.push_back({q.value(2).toLongLong(), q.value(0).toLongLong(), std::move(j)});
            }
        };
        // The LEFT JOIN keeps operations that belong to no case file. The text ends in a space so
        // that each query can append its own WHERE.
        const QString alanlar = QStringLiteral(
            "SELECT i.id, i.zaman, i.an, i.yol, i.yontem, i.yapan_id, i.tablo, i.kayit_id, i.dosya_id, d.ad FROM islemler i "
            "LEFT JOIN kayitlar d ON d.id = CAST(i.dosya_id AS INTEGER) AND d.tablo = 'dosyalar' ");
        // Others' work in the caller's data: the copies written into the caller's history.
        {
            // Taking the newest sinir rows from each source is enough, because the merged list is
            // cut to the same number later.
            QSqlQuery q = depo_->calistir(alanlar + QStringLiteral("WHERE i.hesap_id = ? AND i.yapan_id IS NOT NULL AND i.yapan_id <> ? "
                                                                   "AND i.an >= ? AND i.an < ? ORDER BY i.an DESC, i.id DESC LIMIT ?"),
                                          {qs(b.hesap_id), qs(b.hesap_id), alt, ust, sinir});
            oku(q, b.hesap_id, true);
        }
        // Work in the case files shared with the caller now, from the owner's history, since the
        // share was made (what came before is the owner's own past).
        {
            // One row per case file, dated by its earliest share when there are several. The join
            // drops files that are deleted or no longer belong to the one who shared them, and
            // shares without a case file are left out.
            QSqlQuery p = depo_->calistir(
                QStringLiteral("SELECT p.sahip, p.dosya_id, MIN(p.olusturma) FROM paylasimlar p JOIN kayitlar k "
                               "ON k.id = CAST(p.dosya_id AS INTEGER) AND k.tablo = 'dosyalar' AND k.sahip = p.sahip "
                               "AND k.silinme IS NULL WHERE p.alici = ? AND p.dosya_id IS NOT NULL GROUP BY p.sahip, p.dosya_id"),
                {qs(b.hesap_id)});
            // The shares are read to the end first; the queries for each file run afterwards.
            std::vector<std::tuple<std::string, std::string, qint64>> paylasilan;
            while (p.next()) {
                const QDateTime o = QDateTime::fromString(p.value(2).toString(), Qt::ISODate);
                // A creation time that can't be read becomes 0, so for ranges after 1970 the start
                // of the range alone decides.
                paylasilan.emplace_back(ss(p.value(0).toString()), ss(p.value(1).toString()),
                                        o.isValid() ? o.toSecsSinceEpoch() : 0);
            }
            for (const auto& [sahip, dosya, olusturma] : paylasilan) {
                // The later of range start and share time counts: with a range from 1 March and a
                // share made on 5 March, rows from 5 March on are read. Rows without yapan_id drop
                // out too, as a comparison with NULL is not true.
                QSqlQuery q = depo_->calistir(alanlar + QStringLiteral("WHERE i.hesap_id = ? AND i.dosya_id = ? AND i.yapan_id <> ? "
                                                                       "AND i.an >= ? AND i.an < ? ORDER BY i.an DESC, i.id DESC LIMIT ?"),
                                              {qs(sahip), qs(dosya), qs(b.hesap_id), std::max(alt, olusturma), ust, sinir});
                oku(q, sahip, false);
            }
        }
        // Each query is sorted in itself, but their rows were simply put one after the other.
        // Newest first; within the same second the higher id comes first.
        std::stable_sort(islemler.begin(), islemler.end(),
                         [](const GelismeIslemi& x, const GelismeIslemi& y) { return x.an != y.an ? x.an > y.an : x.id > y.id; });
        Json islem_listesi = Json::array();
        for (auto& i : islemler) {
            // With sinir = 40 and three shared files up to 160 rows were gathered; the newest 40
            // are sent.
            if (static_cast<long long>(islem_listesi.size()) >= sinir)
                break;
            islem_listesi.push_back(std::move(i.kayit));
        }

        // Shares given to the caller and withdrawn from the caller; a money flag turned on counts
        // as the file shared with its money.
        Json paylasimlar = Json::array();
        // kisi is bound twice: when it is empty the first test holds and the filter is off. A
        // money flag turned off is not listed. The limit of 1000 does not depend on sinir.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT zaman, olay, sahip, dosya_id, dosya_adi, kategori, finans FROM paylasim_olaylari "
                           "WHERE alici = ? AND yapan_id <> ? AND an >= ? AND an < ? AND (? = '' OR sahip = ?) "
                           "AND (olay IN ('paylasildi', 'kaldirildi') OR (olay = 'finans_degisti' AND finans = 1)) "
                           "ORDER BY an DESC, id DESC LIMIT 1000"),
            {qs(b.hesap_id), qs(b.hesap_id), alt, ust, qs(kisi), qs(kisi)});
        while (q.next()) {
            Json j = Json::object();
            const std::string kategori = ss(q.value(5).toString());
            j["zaman"] = ss(q.value(0).toString());
            j["olay"] = ss(q.value(1).toString());
            j["sahip"] = ad(ss(q.value(2).toString()));
            j["sahip_id"] = ss(q.value(2).toString());
            j["dosya_id"] = q.value(3).isNull() ? Json(nullptr) : Json(ss(q.value(3).toString()));
            j["dosya"] = q.value(4).isNull() ? Json(nullptr) : Json(ss(q.value(4).toString()));
            // A category without a known section name still goes out in kategori, with bolum null.
            const char* bolum = kategori.empty() ? nullptr : bolum_adi_bul(kategori);
            j["kategori"] = kategori.empty() ? Json(nullptr) : Json(kategori);
            j["bolum"] = bolum ? Json(bolum) : Json(nullptr);
            j["kaldirildi"] = q.value(1).toString() == QLatin1String("kaldirildi");
            j["finans"] = q.value(6).toBool();
            paylasimlar.push_back(std::move(j));
        }
        // gun is the parameter after clamping, even when baslangic or bitis set the range.
        return Json{{"gun", gun}, {"islemler", islem_listesi}, {"paylasimlar", paylasimlar}};
    });

    // Per connection: what each side shares with the other, and how much each did in the
    // other's data within the range (the last 30 days unless given).
    yol("GET", "/baglanti-raporu", Erisim::Hesap, [this](Baglam& b) {
        const QDate bugun = Saat::bugun();
        const QDate bitis = gelisme_gunu(b, "bitis").value_or(bugun);
        // Both days count, so 29 days back makes 30: bitis 2024-03-30 gives baslangic 2024-03-01.
        const QDate baslangic = gelisme_gunu(b, "baslangic").value_or(bitis.addDays(-29));
        // Equal days are allowed and give a report of one day.
        if (baslangic > bitis)
            hata(400, "gecersiz_bilgi", {{"alan", "baslangic"}});
        const std::string kisi = b.sorgu("kisi_id");
        const qint64 alt = gelisme_gun_basi(baslangic), ust = gelisme_gun_basi(bitis.addDays(1));

        // Accepted connections only. One without an answer time is dated by its request.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT gonderen, alici, COALESCE(yanit_zamani, istek_zamani) FROM baglantilar "
                           "WHERE durum = 'kabul' AND (gonderen = ? OR alici = ?) ORDER BY id"),
            {qs(b.hesap_id), qs(b.hesap_id)});
        std::vector<std::pair<std::string, std::string>> bagli;
        while (q.next()) {
            const std::string a = ss(q.value(0).toString()), c = ss(q.value(1).toString());
            // The caller may be on either side of the connection; the other column is the other
            // person.
            const std::string diger = a == b.hesap_id ? c : a;
            // A kisi_id that is not connected to the caller leads to an empty list, not to an
            // error.
            if (kisi.empty() || diger == kisi)
                bagli.emplace_back(diger, ss(q.value(2).toString()));
        }
        // What sahip shares with alici; it is called twice per person with the two swapped.
        auto paylasim = [this](const std::string& sahip, const std::string& alici) {
            const std::set<std::string> bolumler = paylasilan_bolumler(sahip, alici);
            Json adlar = Json::array();
            // Walking bolum_sirasi gives the sections in their own order instead of the
            // alphabetical one of the set.
            for (const std::string& anahtar : bolum_sirasi())
                if (bolumler.count(anahtar))
                    adlar.push_back(bolum_adi_bul(anahtar));
            return Json{{"dosya", paylasilan_dosya_sayisi(sahip, alici)}, {"bolumler", adlar}};
        };
        // Counts what yapan did in the history of kimin, within the range.
        auto islem_sayisi = [&](const std::string& kimin, const std::string& yapan) {
            // COUNT gives a row even when nothing matches, so the result is read without a test.
            // The query for son below can find nothing and is tested.
            return depo_->tek(QStringLiteral("SELECT COUNT(*) FROM islemler WHERE hesap_id = ? AND yapan_id = ? AND an >= ? AND an < ?"),
                              {qs(kimin), qs(yapan), alt, ust})
                ->toLongLong();
        };
        Json liste = Json::array();
        for (const auto& [diger, baslama] : bagli) {
            Json j = Json::object();
            const Json kart = kisi_karti(diger);
            j["kisi"] = kart;
            j["baslangic"] = baslama;
            // The same helpers run in both directions: the caller as owner first, then the other
            // person as owner.
            j["verdigim"] = paylasim(b.hesap_id, diger);
            j["aldigim"] = paylasim(diger, b.hesap_id);
            j["onun_islemi"] = islem_sayisi(b.hesap_id, diger);
            j["benim_islemim"] = islem_sayisi(diger, b.hesap_id);
            auto son = depo_->tek(QStringLiteral("SELECT zaman FROM islemler WHERE hesap_id = ? AND yapan_id = ? AND an >= ? AND an < ? "
                                                 "ORDER BY an DESC, id DESC LIMIT 1"),
                                  {qs(b.hesap_id), qs(diger), alt, ust});
            j["son_islem"] = son ? Json(ss(son->toString())) : Json(nullptr);
            liste.push_back(std::move(j));
        }
        // The days actually used go back, defaults included.
        return Json{{"baslangic", ss(baslangic.toString(Qt::ISODate))},
                    {"bitis", ss(bitis.toString(Qt::ISODate))},
                    {"baglantilar", liste}};
    });
}

}  // namespace sunucu
