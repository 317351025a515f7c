// Powers of attorney: the checks of a save, the names shown with a power (client, linked case
// files, other people named in it), the list's filters and search, and the deadline that a
// resignation starts: the lawyer who resigns keeps acting for fifteen days (Attorneys Act art. 41),
// so the server adds that deadline once, with its last day from the deadline calculation.
#include "sunucu.h"

#include <QDate>

#include <algorithm>
#include <set>

namespace sunucu {

namespace {

// Kept by the server: worked out for the answer, or remembered from an earlier save.
const char* const VEKALET_SUNUCU_ANAHTARLARI[] = {"muvekkil", "dosya_adlari", "ad_gecen_adlari", "istifa_sure_id",
                                                   "sure"};

constexpr int ISTIFA_GOREV_GUNU = 15;

// An ISO date, or null for an absent or empty value; anything else names its field.
Json vekalet_tarihi(const Json& veri, const char* anahtar)
{
    const std::string m = kirp(metin_al(veri, anahtar));
    if (m.empty())
        return nullptr;
    const QDate d = QDate::fromString(qs(m), Qt::ISODate);
    if (!d.isValid() || m.size() != 10)
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    return ss(d.toString(Qt::ISODate));
}

// A list of ids as texts, each once, in the order given; null or absent is an empty list.
Json vekalet_kimlikleri(const Json& veri, const char* anahtar)
{
    Json liste = Json::array();
    const auto it = veri.find(anahtar);
    if (it == veri.end() || it->is_null())
        return liste;
    if (!it->is_array())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    std::set<std::string> gorulen;
    for (const Json& x : *it) {
        std::string id;
        if (x.is_string())
            id = kirp(x.get<std::string>());
        else if (x.is_number_integer())
            id = std::to_string(x.get<long long>());
        if (id.empty())
            hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
        if (gorulen.insert(id).second)
            liste.push_back(id);
    }
    return liste;
}

std::string vekalet_metni(const Json& veri, const char* anahtar) { return kirp(metin_al(veri, anahtar)); }

}  // namespace

void Sunucu::vekalet_denetle(Json& veri)
{
    for (const char* a : VEKALET_SUNUCU_ANAHTARLARI)
        veri.erase(a);

    const std::string muvekkil = kimlik_al(veri, "muvekkil_kisi_id");
    if (muvekkil.empty())
        hata(400, "gecersiz_bilgi", {{"alan", "muvekkil_kisi_id"}});
    veri["muvekkil_kisi_id"] = muvekkil;   // existence and access: the link check

    const std::string tur = vekalet_metni(veri, "belge_turu");
    if (tur.empty())
        veri["belge_turu"] = "vekaletname";
    else if (!kod_listesinde("vekalet_belge_turleri", tur))
        hata(400, "gecersiz_bilgi", {{"alan", "belge_turu"}});
    else
        veri["belge_turu"] = tur;

    // An absent status is settled when the earlier record is known (a new power is valid).
    if (const std::string durum = vekalet_metni(veri, "durum"); !durum.empty()) {
        if (!kod_listesinde("vekalet_durumlari", durum))
            hata(400, "gecersiz_bilgi", {{"alan", "durum"}});
        veri["durum"] = durum;
    } else {
        veri.erase("durum");
    }

    for (const char* a : {"tarih", "sona_erme_tarihi", "bitis_tarihi"})
        veri[a] = vekalet_tarihi(veri, a);
    for (const char* a : {"noter", "yevmiye_no", "sifat", "aciklama"})
        veri[a] = vekalet_metni(veri, a);
    veri["dosyalar"] = vekalet_kimlikleri(veri, "dosyalar");
    veri["ad_gecenler"] = vekalet_kimlikleri(veri, "ad_gecenler");

    // Special powers: keys of the reference table, stored in its order whatever order was sent.
    std::set<std::string> yetkiler;
    if (veri.contains("ozel_yetkiler") && !veri["ozel_yetkiler"].is_null()) {
        if (!veri["ozel_yetkiler"].is_array())
            hata(400, "gecersiz_bilgi", {{"alan", "ozel_yetkiler"}});
        for (const Json& y : veri["ozel_yetkiler"]) {
            if (!y.is_string() || !kod_listesinde("ozel_yetkiler", y.get<std::string>()))
                hata(400, "gecersiz_bilgi", {{"alan", "ozel_yetkiler"}});
            yetkiler.insert(y.get<std::string>());
        }
    }
    Json sirali = Json::array();
    if (referans_.contains("ozel_yetkiler") && referans_["ozel_yetkiler"].is_object())
        for (auto it = referans_["ozel_yetkiler"].begin(); it != referans_["ozel_yetkiler"].end(); ++it)
            if (yetkiler.count(it.key()))
                sirali.push_back(it.key());
    veri["ozel_yetkiler"] = sirali;

    if (!veri.contains("belge_id"))
        veri["belge_id"] = nullptr;
}

void Sunucu::vekalet_hazirla(Baglam& b, const std::string& sahip, Json& veri, const Satir* onceki)
{
    vekalet_yeni_suresi_ = nullptr;
    if (!veri.contains("durum"))
        veri["durum"] = onceki ? onceki->veri.value("durum", Json("gecerli")) : Json("gecerli");
    const std::string durum = metin_ya_da_bos(veri, "durum");
    // A power in force has not ended.
    if (durum == "gecerli")
        veri["sona_erme_tarihi"] = nullptr;

    // Named people must be people the caller may read, like every other linked person.
    for (const Json& id : veri["ad_gecenler"]) {
        const auto k = satir_bul(id.get<std::string>());
        if (!k || k->tablo != "kisiler" || k->sahip != sahip || !kisi_okunur(b, *k, std::string()))
            hata(400, "kisi_bulunamadi", {{"alan", "ad_gecenler"}});
    }

    // Links the caller cannot see (a case file of the owner outside what was shared) were not
    // shown to them, so an edit does not drop them.
    if (onceki) {
        for (const char* a : {"dosyalar", "ad_gecenler"}) {
            const Json eski = onceki->veri.value(a, Json::array());
            if (!eski.is_array())
                continue;
            for (const Json& id : eski) {
                if (!id.is_string() || std::find(veri[a].begin(), veri[a].end(), id) != veri[a].end())
                    continue;
                const auto s = satir_bul(id.get<std::string>());
                if (s && s->sahip == sahip && !erisim_var(b, *s))
                    veri[a].push_back(id);
            }
        }
    }

    // The deadline of a resignation, made once for a power and remembered by it.
    const Json onceki_sure = onceki ? onceki->veri.value("istifa_sure_id", Json(nullptr)) : Json(nullptr);
    veri["istifa_sure_id"] = onceki_sure;
    const std::string sona_erme = metin_ya_da_bos(veri, "sona_erme_tarihi");
    if (durum != "istifa" || sona_erme.empty() || !onceki_sure.is_null())
        return;

    std::string muvekkil;
    if (const auto k = satir_bul(metin_ya_da_bos(veri, "muvekkil_kisi_id")); k && k->tablo == "kisiler")
        muvekkil = kayit_adi(*k);
    Json sure = {
        {"baslik", muvekkil.empty() ? std::string("Vekâletten istifa: görevin devam ettiği süre")
                                    : "Vekâletten istifa: görevin devam ettiği süre (" + muvekkil + ")"},
        {"sablon_kodu", nullptr},
        {"dayanak", "AK md. 41"},
        {"miktar", ISTIFA_GOREV_GUNU},
        {"birim", "gun"},
        {"baslangic_tarihi", sona_erme},
        {"son_gun", nullptr},
        {"durum", "bekliyor"},
        {"dosya_id", veri["dosyalar"].empty() ? Json(nullptr) : veri["dosyalar"][0]},
        {"aciklama", "İstifa eden avukat, istifanın müvekkile bildiriminden başlayarak 15 gün vekâlet görevini "
                     "sürdürür (AK md. 41). HMK md. 82'deki iki haftalık süreyle farkını kontrol et."},
        {"kaynak_evrak_id", nullptr},
    };
    // The power's case files were checked above for this owner; the deadline belongs to the
    // same data and runs through the same calculation as any deadline saved from the program.
    sure_hazirla(b, sahip, sure, nullptr);
    const Satir yeni = kayit_ekle("sureler", sahip, sure, b.hesap_id);
    veri["istifa_sure_id"] = std::to_string(yeni.id);
    vekalet_yeni_suresi_ = disa_ver(b, yeni, true);
}

void Sunucu::vekalet_disa_ver(const Baglam& b, const Satir& s, Json& j, const KisiAdlari* adlar)
{
    const bool sahibi = !b.alanda && s.sahip == b.hesap_id;
    auto kisi_adi = [&](const std::string& id) -> Json {
        if (adlar && sahibi) {
            const auto it = yalniz_rakam(id) && id.size() < 16 ? adlar->find(std::stoll(id)) : adlar->end();
            return it == adlar->end() ? Json(nullptr) : Json(it->second.tam);
        }
        const auto k = okunur_kisi(b, s.sahip, id, std::string());
        return k ? Json(kayit_adi(*k)) : Json(nullptr);
    };
    j.erase("istifa_sure_id");
    j["muvekkil"] = kisi_adi(metin_ya_da_bos(s.veri, "muvekkil_kisi_id"));

    // Links the caller cannot read (or that were deleted) are left out of both lists, which stay
    // aligned.
    Json dosyalar = Json::array(), dosya_adlari = Json::array();
    for (const Json& id : s.veri.value("dosyalar", Json::array())) {
        if (!id.is_string())
            continue;
        const Json etiket = bagli_dosya_etiketi(b, s.sahip, id.get<std::string>());
        if (etiket.is_string()) {
            dosyalar.push_back(id);
            dosya_adlari.push_back(etiket);
        }
    }
    j["dosyalar"] = dosyalar;
    j["dosya_adlari"] = dosya_adlari;

    Json kisiler = Json::array(), adlari = Json::array();
    for (const Json& id : s.veri.value("ad_gecenler", Json::array())) {
        if (!id.is_string())
            continue;
        const Json ad = kisi_adi(id.get<std::string>());
        if (ad.is_string()) {
            kisiler.push_back(id);
            adlari.push_back(ad);
        }
    }
    j["ad_gecenler"] = kisiler;
    j["ad_gecen_adlari"] = adlari;
}

// kisi_id: the client; dosya_id: among the linked case files; durum; ara: every word in the
// client's name, the notary or the journal number.
bool Sunucu::vekalet_suzgeci(const Baglam& b, const Json& kayit)
{
    const std::string kisi = b.sorgu("kisi_id");
    if (!kisi.empty() && metin_ya_da_bos(kayit, "muvekkil_kisi_id") != kisi)
        return false;
    const std::string durum = b.sorgu("durum");
    if (!durum.empty() && metin_ya_da_bos(kayit, "durum") != durum)
        return false;
    const std::string dosya = b.sorgu("dosya_id");
    if (!dosya.empty()) {
        const Json liste = kayit.value("dosyalar", Json::array());
        if (std::find(liste.begin(), liste.end(), Json(dosya)) == liste.end())
            return false;
    }
    const std::string ara = kirp(b.sorgu("ara"));
    if (ara.empty())
        return true;
    const QString samanlik = tr_kucuk(qs(metin_ya_da_bos(kayit, "muvekkil") + "\n" + metin_ya_da_bos(kayit, "noter") +
                                         "\n" + metin_ya_da_bos(kayit, "yevmiye_no")));
    for (const QString& kelime : tr_kucuk(qs(ara)).split(' ', Qt::SkipEmptyParts))
        if (!samanlik.contains(kelime))
            return false;
    return true;
}

void Sunucu::vekalet_cevabi(Json& j)
{
    if (!vekalet_yeni_suresi_.is_null())
        j["sure"] = vekalet_yeni_suresi_;
    vekalet_yeni_suresi_ = nullptr;
}

}  // namespace sunucu
