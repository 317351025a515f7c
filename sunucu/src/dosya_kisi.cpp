// Persons and case files beyond plain storage: the field checks of both records (with the codes
// the client shows as Turkish sentences), the conflict-of-interest check, the warnings of a case
// file and its flow of hearings, deadlines and papers.
#include "sunucu.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace sunucu {

namespace {

constexpr std::size_t KISA_METIN = 500;     // names, phone, numbers (code points)
constexpr std::size_t UZUN_METIN = 20000;   // notes and addresses

// A text field: absent or null is fine, a string within the limit is fine, anything else is
// refused as gecersiz_bilgi naming the field.
void metin_alani(const Json& v, const char* anahtar, std::size_t sinir = KISA_METIN)
{
    auto it = v.find(anahtar);
    if (it == v.end() || it->is_null())
        return;
    if (!it->is_string() || kod_noktasi_sayisi(it->get<std::string>()) > sinir)
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

// A key field: "" and null both mean none; stored as null so readers see one form of "none".
std::string anahtar_alani(Json& v, const char* anahtar)
{
    auto it = v.find(anahtar);
    if (it == v.end() || it->is_null())
        return "";
    if (!it->is_string())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    const std::string d = it->get<std::string>();
    if (d.empty())
        *it = nullptr;
    return d;
}

// A whole number in [alt, ust], or none. Reals with a fraction are refused.
void tam_alani(const Json& v, const char* anahtar, long long alt, long long ust)
{
    auto it = v.find(anahtar);
    if (it == v.end() || it->is_null())
        return;
    if (it->is_number_integer()) {
        const long long d = it->get<long long>();
        if (d >= alt && d <= ust)
            return;
    } else if (it->is_number_float()) {
        const double d = it->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= double(alt) && d <= double(ust))
            return;
    }
    hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

void mantik_alani(const Json& v, const char* anahtar)
{
    auto it = v.find(anahtar);
    if (it != v.end() && !it->is_null() && !it->is_boolean())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

bool muvekkil_mi(const Json& taraf) { return taraf.is_object() && taraf.value("muvekkil_mi", false) == true; }


}  // namespace

// ---- Field checks -----------------------------------------------------------------------------

void Sunucu::kisi_dogrula(Json& v)
{
    std::string tur = anahtar_alani(v, "tur");
    if (tur.empty())
        tur = "sahis";
    if (!kod_listesinde("kisi_turleri", tur))
        hata(400, "kisi_turu_gecersiz");
    v["tur"] = tur;

    metin_alani(v, "ad");
    if (kirp(metin_ya_da_bos(v, "ad")).empty())
        hata(400, "ad_zorunlu");
    for (const char* a : {"soyad", "telefon", "eposta", "kimlik_no", "yetkili", "sicil_no", "uzmanlik_kodu"})
        metin_alani(v, a);
    for (const char* a : {"adres", "aciklama"})
        metin_alani(v, a, UZUN_METIN);

    const std::string meslek = anahtar_alani(v, "meslek");
    if (!meslek.empty() && ((meslek != "avukat" && meslek != "bilirkisi") || tur != "sahis"))
        hata(400, "meslek_gecersiz");
    const std::string baro = anahtar_alani(v, "baro_kodu");
    if (!baro.empty() && !kod_listesinde("barolar", baro))
        hata(400, "baro_gecersiz");
    const std::string sicil = kirp(metin_ya_da_bos(v, "sicil_no"));
    if (!sicil.empty() && !yalniz_rakam(sicil))
        hata(400, "sicil_no_gecersiz");
}

void Sunucu::dosya_dogrula(Json& v)
{
    std::string kol = anahtar_alani(v, "yargi_kolu");
    if (kol.empty())
        kol = "hukuk";
    if (!kod_listesinde("yargi_kollari", kol))
        hata(400, "yargi_kolu_gecersiz");
    v["yargi_kolu"] = kol;

    auto kolda = [&](const char* tablo, const std::string& kod) {
        return referans_[tablo].value(kol, Json::object()).contains(kod);
    };
    const std::string usul = anahtar_alani(v, "usul");
    if (!usul.empty() && !kolda("usuller", usul))
        hata(400, "usul_gecersiz");
    const std::string asama = anahtar_alani(v, "asama");
    if (!asama.empty() && !kolda("asamalar", asama))
        hata(400, "asama_gecersiz");
    const std::string durum = anahtar_alani(v, "durum");
    if (!durum.empty() && !kod_listesinde("durumlar", durum))
        hata(400, "durum_gecersiz");
    const std::string gelis = anahtar_alani(v, "gelis_turu");
    if (!gelis.empty() && !kod_listesinde("gelis_turleri", gelis))
        hata(400, "gelis_turu_gecersiz");

    // The unit: a province by its name, a district of that province.
    const std::string il = anahtar_alani(v, "birim_il");
    const std::string ilce = anahtar_alani(v, "birim_ilce");
    std::string il_kodu;
    if (!il.empty()) {
        for (auto it = referans_["iller"].begin(); it != referans_["iller"].end(); ++it)
            if (it.value() == il)
                il_kodu = it.key();
        if (il_kodu.empty())
            hata(400, "il_gecersiz");
    }
    if (!ilce.empty()) {
        const Json ilceler = il_kodu.empty() ? Json::array() : referans_["ilceler"].value(il_kodu, Json::array());
        if (std::find(ilceler.begin(), ilceler.end(), Json(ilce)) == ilceler.end() && ilce != "Merkez")
            hata(400, "ilce_gecersiz");
    }
    tam_alani(v, "birim_no", 1, 999);
    metin_alani(v, "birim_turu");
    metin_alani(v, "konu");
    metin_alani(v, "aciklama", UZUN_METIN);

    if (auto it = v.find("deger"); it != v.end() && !it->is_null()) {
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 1e15)
            hata(400, "gecersiz_bilgi", {{"alan", "deger"}});
    }
    mantik_alani(v, "adli_tatile_tabi");
    mantik_alani(v, "tutuklu");
    tam_alani(v, "ceza_yil", 0, 99);
    tam_alani(v, "ceza_ay", 0, 11);
    tam_alani(v, "ceza_gun", 0, 30);

    if (auto it = v.find("numaralar"); it != v.end() && !it->is_null()) {
        if (!it->is_array())
            hata(400, "gecersiz_bilgi", {{"alan", "numaralar"}});
        for (const Json& n : *it) {
            if (!n.is_object() || !kod_listesinde("makamlar", metin_ya_da_bos(n, "makam")))
                hata(400, "gecersiz_bilgi", {{"alan", "numaralar"}});
            for (const char* a : {"esas_no", "karar_no", "karar_tarihi", "birim"})
                metin_alani(n, a);
        }
    }
    if (auto it = v.find("taraflar"); it != v.end() && !it->is_null()) {
        if (!it->is_array())
            hata(400, "gecersiz_bilgi", {{"alan", "taraflar"}});
        for (Json& t : *it) {
            if (!t.is_object())
                hata(400, "gecersiz_bilgi", {{"alan", "taraflar"}});
            const std::string rol = metin_ya_da_bos(t, "rol");
            if (!kolda("taraf_rolleri", rol) && !referans_["ortak_roller"].contains(rol))
                hata(400, "rol_gecersiz", {{"kisi_id", metin_ya_da_bos(t, "kisi_id")}});
            mantik_alani(t, "muvekkil_mi");
        }
    }
}

// ---- Conflict of interest -----------------------------------------------------------------------

// Where a person stands on the other side: as a client they conflict with the case files in
// which they are an opposing party; otherwise with those in which they are the user's client.
// Common roles (witness, expert, attorney) are on no side.
std::vector<Satir> Sunucu::karsi_dosyalar(const std::string& sahip, const std::string& kisi_id, bool muvekkil,
                                          const std::string& haric)
{
    std::vector<Satir> sonuc;
    for (const Satir& d : satirlar("dosyalar", {sahip})) {
        if (std::to_string(d.id) == haric || !d.veri.contains("taraflar") || !d.veri["taraflar"].is_array())
            continue;
        for (const Json& t : d.veri["taraflar"]) {
            if (!t.is_object() || metin_ya_da_bos(t, "kisi_id") != kisi_id)
                continue;
            const bool orada_muvekkil = muvekkil_mi(t);
            const bool orada_karsi = !orada_muvekkil && !referans_["ortak_roller"].contains(metin_ya_da_bos(t, "rol"));
            if (muvekkil ? orada_karsi : orada_muvekkil) {
                sonuc.push_back(d);
                break;
            }
        }
    }
    std::sort(sonuc.begin(), sonuc.end(), [](const Satir& a, const Satir& b) { return a.no < b.no; });
    return sonuc;
}

// One warning per person and side in this case file that meets the person on the other side
// elsewhere.
Json Sunucu::dosya_uyarilari(const Satir& d)
{
    Json uyarilar = Json::array();
    if (!d.veri.contains("taraflar") || !d.veri["taraflar"].is_array())
        return uyarilar;
    std::set<std::pair<std::string, bool>> bakilan;
    for (const Json& t : d.veri["taraflar"]) {
        if (!t.is_object())
            continue;
        const std::string kisi_id = metin_ya_da_bos(t, "kisi_id");
        const bool muvekkil = muvekkil_mi(t);
        if (kisi_id.empty() || (!muvekkil && referans_["ortak_roller"].contains(metin_ya_da_bos(t, "rol"))))
            continue;
        if (!bakilan.insert({kisi_id, muvekkil}).second)
            continue;
        auto kisi = satir_bul(kisi_id);
        if (!kisi || kisi->tablo != "kisiler" || kisi->sahip != d.sahip)
            continue;
        Json nolar = Json::array();
        for (const Satir& diger : karsi_dosyalar(d.sahip, kisi_id, muvekkil, std::to_string(d.id)))
            nolar.push_back(diger.no);
        if (!nolar.empty())
            uyarilar.push_back({{"kisi", kayit_adi(*kisi)},
                                {"kisi_id", kisi_id},
                                {"bu_dosyada", muvekkil ? "muvekkil" : "karsi_taraf"},
                                {"diger_dosya_nolari", nolar}});
    }
    return uyarilar;
}

// ---- Routes -------------------------------------------------------------------------------------

void Sunucu::dosya_kisi_yollari()
{
    yol("GET", "/kisiler/{kisi_id}/catisma", Erisim::Veri, [this](Baglam& b) {
        auto k = satir_bul(b.p("kisi_id"));
        if (!k || k->tablo != "kisiler" || !erisim_var(b, *k))
            hata(404, "kayit_bulunamadi");
        const std::string m = b.sorgu("muvekkil");
        if (m != "true" && m != "false")
            hata(400, "gecersiz_bilgi", {{"alan", "muvekkil"}});
        Json dosyalar = Json::array();
        for (const Satir& d : karsi_dosyalar(k->sahip, std::to_string(k->id), m == "true", b.sorgu("haric_dosya")))
            if (erisim_var(b, d))
                dosyalar.push_back(dosya_etiketi(d));
        b.gecmise_yazma = true;
        return Json{{"dosyalar", dosyalar}};
    });

    // The case file's hearings and appointments, deadlines and papers in date order; records
    // without a date come last.
    yol("GET", "/dosyalar/{dosya_id}/akis", Erisim::Veri, [this](Baglam& b) {
        auto d = satir_bul(b.p("dosya_id"));
        if (!d || d->tablo != "dosyalar" || !erisim_var(b, *d))
            hata(404, "kayit_bulunamadi");
        const std::string dosya_id = std::to_string(d->id);
        std::vector<Json> akis;
        auto ekle = [&](const char* tablo, const char* tur, auto&& doldur) {
            for (const Satir& s : satirlar(tablo, {d->sahip})) {
                if (metin_ya_da_bos(s.veri, "dosya_id") != dosya_id || !erisim_var(b, s))
                    continue;
                Json j = {{"tur", tur}, {"id", std::to_string(s.id)}};
                doldur(s.veri, j);
                akis.push_back(std::move(j));
            }
        };
        auto bos_ya_da = [](const std::string& m) { return m.empty() ? Json(nullptr) : Json(m); };
        ekle("takvim", "takvim", [&](const Json& v, Json& j) {
            j["tarih"] = bos_ya_da(metin_ya_da_bos(v, "baslangic"));
            const std::string baslik = metin_ya_da_bos(v, "baslik");
            j["baslik"] = baslik.empty() ? metin_ya_da_bos(v, "tur") : baslik;
            j["bitti"] = v.value("tamamlandi", false) == true;
        });
        ekle("sureler", "sure", [&](const Json& v, Json& j) {
            j["tarih"] = bos_ya_da(metin_ya_da_bos(v, "son_gun"));
            j["baslik"] = metin_ya_da_bos(v, "baslik");
            j["durum"] = metin_ya_da_bos(v, "durum");
        });
        ekle("evrak", "evrak", [&](const Json& v, Json& j) {
            j["tarih"] = bos_ya_da(metin_ya_da_bos(v, "tarih"));
            const std::string baslik = metin_ya_da_bos(v, "baslik");
            j["baslik"] = baslik.empty() ? metin_ya_da_bos(v, "tur") : baslik;
            j["yon"] = metin_ya_da_bos(v, "yon");
        });
        std::stable_sort(akis.begin(), akis.end(), [](const Json& x, const Json& y) {
            const std::string a = metin_ya_da_bos(x, "tarih").substr(0, 10), c = metin_ya_da_bos(y, "tarih").substr(0, 10);
            if (a.empty() != c.empty())
                return c.empty();
            return a < c;
        });
        b.gecmise_yazma = true;
        return Json{{"akis", akis}};
    });
}

}  // namespace sunucu
