// Calendar entries: the fields a save must carry, and the entries a saved one clashes with. Two
// open entries clash when they fall on the same local day (Turkey) and start less than two
// hours apart, or when either of them has no time: the rule the week view colours by.
#include "sunucu.h"

#include <algorithm>
#include <cstdlib>

namespace sunucu {

namespace {

constexpr qint64 CAKISMA_SANIYESI = 2 * 60 * 60;
const int HATIRLATMA_DAKIKALARI[] = {60, 1440, 2880, 10080};

// Readers treat a missing time flag as "has a time".
bool saatli_mi(const Json& kayit)
{
    const auto it = kayit.find("saat_var");
    return it == kayit.end() || !it->is_boolean() || it->get<bool>();
}

}  // namespace

void Sunucu::takvim_denetle(Json& veri)
{
    const std::string tur = kirp(metin_al(veri, "tur"));
    if (tur.empty())
        hata(400, "gecersiz_bilgi", {{"alan", "tur"}});
    veri["tur"] = tur;
    if (dolu_mu(veri, "baslangic") && !yerel_an(metin_al(veri, "baslangic")).isValid())
        hata(400, "gecersiz_bilgi", {{"alan", "baslangic"}});
    if (auto it = veri.find("saat_var"); it != veri.end() && !it->is_null() && !it->is_boolean())
        hata(400, "gecersiz_bilgi", {{"alan", "saat_var"}});
    if (const std::string katilim = metin_al(veri, "katilim"); !katilim.empty() && !kod_listesinde("katilim_sekilleri", katilim))
        hata(400, "gecersiz_bilgi", {{"alan", "katilim"}});
    if (auto it = veri.find("hatirlatma_dakika"); it != veri.end() && !it->is_null()) {
        const bool gecerli = it->is_number_integer() &&
                             std::find(std::begin(HATIRLATMA_DAKIKALARI), std::end(HATIRLATMA_DAKIKALARI),
                                       it->get<long long>()) != std::end(HATIRLATMA_DAKIKALARI);
        if (!gecerli)
            hata(400, "gecersiz_bilgi", {{"alan", "hatirlatma_dakika"}});
    }
}

// The other open entries that the caller sees (the owner's, and for a lawyer also those of the
// case files colleagues share) on the saved entry's local day, found by the indexed start.
Json Sunucu::takvim_cakismalari(const Baglam& b, const Satir& s)
{
    Json liste = Json::array();
    const QDateTime an = yerel_an(metin_ya_da_bos(s.veri, "baslangic"));
    if (dogru_mu(s.veri, "tamamlandi") || !an.isValid())
        return liste;
    const bool saatli = saatli_mi(s.veri);
    const qint64 gun_basi = QDateTime(an.date(), QTime(0, 0), yerel_bolge()).toSecsSinceEpoch();
    const qint64 gun_sonu = QDateTime(an.date().addDays(1), QTime(0, 0), yerel_bolge()).toSecsSinceEpoch();

    std::set<std::string> sahipler{s.sahip, b.alanda ? b.sahip : b.hesap_id};
    if (!b.alanda && b.hesap_tur != "calisan") {
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT DISTINCT sahip FROM paylasimlar WHERE alici = ? AND dosya_id IS NOT NULL"), {qs(b.hesap_id)});
        while (q.next())
            sahipler.insert(ss(q.value(0).toString()));
    }
    std::vector<long long> adaylar;
    for (const std::string& sahip : sahipler) {
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT id FROM kayitlar WHERE tablo = 'takvim' AND sahip = ? AND an >= ? AND an < ? "
                           "AND silinme IS NULL AND id <> ? ORDER BY an, id"),
            {qs(sahip), gun_basi, gun_sonu, s.id});
        while (q.next())
            adaylar.push_back(q.value(0).toLongLong());
    }
    std::vector<std::pair<qint64, Json>> bulunan;
    for (long long id : adaylar) {
        const auto o = satir_bul(id);
        if (!o || dogru_mu(o->veri, "tamamlandi") || !erisim_var(b, *o))
            continue;
        const QDateTime oan = yerel_an(metin_ya_da_bos(o->veri, "baslangic"));
        if (!oan.isValid() || oan.date() != an.date())
            continue;
        const bool osaatli = saatli_mi(o->veri);
        if (saatli && osaatli && std::abs(an.secsTo(oan)) >= CAKISMA_SANIYESI)
            continue;
        const std::string dosya_id = metin_ya_da_bos(o->veri, "dosya_id");
        Json j = Json::object();
        j["id"] = std::to_string(o->id);
        j["baslangic"] = metin_ya_da_bos(o->veri, "baslangic");
        j["saat_var"] = osaatli;
        j["tur"] = metin_ya_da_bos(o->veri, "tur");
        j["dosya_id"] = dosya_id.empty() ? Json(nullptr) : Json(dosya_id);
        j["dosya"] = dosya_id.empty() ? Json(nullptr) : bagli_dosya_etiketi(b, o->sahip, dosya_id);
        j["yer"] = metin_ya_da_bos(o->veri, "yer");
        bulunan.emplace_back(oan.toSecsSinceEpoch(), std::move(j));
    }
    std::stable_sort(bulunan.begin(), bulunan.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [zaman, j] : bulunan)
        liste.push_back(std::move(j));
    return liste;
}

}  // namespace sunucu
