// Deadline calculations: the last-day preview and the templates (reading calls: they store
// nothing and write nothing to the activity history), and the same calculation on every save of
// a deadline, so that a stored last day always comes with the reasoning behind it.
#include "sunucu.h"
#include "sure_motoru.h"

namespace sunucu {

namespace {

QDate tarih_al(const Json& govde, const char* anahtar)
{
    const QDate d = QDate::fromString(qs(metin_al(govde, anahtar)), Qt::ISODate);
    if (!d.isValid())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    return d;
}

int miktar_al(const Json& govde)
{
    const Json& m = govde.contains("miktar") ? govde["miktar"] : Json();
    if (!m.is_number_integer() || m.get<long long>() < 1 || m.get<long long>() > 999)
        hata(400, "gecersiz_bilgi", {{"alan", "miktar"}});
    return m.get<int>();
}

// What the linked case file decides for the calculation: its branch, the recess, detention.
// Read tolerantly: a stored value of the wrong type counts as absent.
void dosya_kurallari(sure::Girdi& g, const Satir& d)
{
    g.dosya_var = true;
    const std::string kol = metin_ya_da_bos(d.veri, "yargi_kolu");
    g.yargi_kolu = kol.empty() ? "hukuk" : kol;
    g.adli_tatile_tabi = d.veri.value("adli_tatile_tabi", Json(true)) != Json(false);
    g.tutuklu = d.veri.value("tutuklu", Json(false)) == Json(true);
}

// A deadline entered by its last day only: no amount at all (absent, null or an empty text).
bool miktarsiz(const Json& veri)
{
    const auto it = veri.find("miktar");
    return it == veri.end() || it->is_null() || (it->is_string() && kirp(it->get<std::string>()).empty());
}

}  // namespace

// The stored last day: the calculation's when none was set by hand, the hand-set one otherwise
// (marked, with the calculation kept beside it). Links are already known to be readable here.
void Sunucu::sure_hazirla(Baglam& b, const std::string& sahip, Json& veri, const Satir* onceki)
{
    for (const char* a : {"kalan_gun", "hesap_son_gun", "hesap_adimlari", "elle_degisti"})
        veri.erase(a);
    const std::string baslik = kirp(metin_al(veri, "baslik"));
    if (baslik.empty())
        hata(400, "gecersiz_bilgi", {{"alan", "baslik"}});
    veri["baslik"] = baslik;

    if (dolu_mu(veri, "durum")) {
        if (!kod_listesinde("sure_durumlari", metin_al(veri, "durum")))
            hata(400, "gecersiz_bilgi", {{"alan", "durum"}});
    } else {
        veri["durum"] = onceki ? onceki->veri.value("durum", Json("bekliyor")) : Json("bekliyor");
    }

    // The paper that started the deadline is the server's: kept on a change, and on a new
    // deadline only a paper of the same data that the caller may read.
    if (onceki) {
        veri["kaynak_evrak_id"] = onceki->veri.value("kaynak_evrak_id", Json(nullptr));
    } else if (const std::string kaynak = kimlik_al(veri, "kaynak_evrak_id"); !kaynak.empty()) {
        const auto e = satir_bul(kaynak);
        if (!e || e->tablo != "evrak" || e->sahip != sahip || !erisim_var(b, *e))
            hata(404, "kayit_bulunamadi", {{"alan", "kaynak_evrak_id"}});
        veri["kaynak_evrak_id"] = kaynak;
    } else {
        veri["kaynak_evrak_id"] = nullptr;
    }

    sure_son_gunu(veri);
}

// The last-day part of a deadline's save: with an amount the calculation runs (case-file rules
// from the linked case file, which the caller has already been allowed to read); without one the
// last day must be given and there are no steps.
void Sunucu::sure_son_gunu(Json& veri)
{
    auto elle_gun = [&]() -> std::optional<QDate> {
        if (!dolu_mu(veri, "son_gun") || kirp(metin_al(veri, "son_gun")).empty())
            return std::nullopt;
        return tarih_al(veri, "son_gun");
    };
    auto iso = [](const QDate& d) { return ss(d.toString(Qt::ISODate)); };

    if (miktarsiz(veri)) {
        const auto son = elle_gun();
        if (!son)
            hata(400, "gecersiz_bilgi", {{"alan", "son_gun"}});
        if (dolu_mu(veri, "baslangic_tarihi") && !kirp(metin_al(veri, "baslangic_tarihi")).empty())
            veri["baslangic_tarihi"] = iso(tarih_al(veri, "baslangic_tarihi"));
        else
            veri["baslangic_tarihi"] = nullptr;
        veri["miktar"] = nullptr;
        veri["son_gun"] = iso(*son);
        veri["hesap_son_gun"] = nullptr;
        veri["hesap_adimlari"] = Json::array();
        veri["elle_degisti"] = false;
        return;
    }

    sure::Girdi g;
    g.miktar = miktar_al(veri);
    g.birim = metin_al(veri, "birim");
    if (!sure::birim_gecerli(g.birim))
        hata(400, "gecersiz_bilgi", {{"alan", "birim"}});
    g.baslangic = tarih_al(veri, "baslangic_tarihi");
    g.bugun = Saat::bugun();
    if (const std::string dosya_id = kimlik_al(veri, "dosya_id"); !dosya_id.empty())
        if (const auto d = satir_bul(dosya_id); d && d->tablo == "dosyalar")
            dosya_kurallari(g, *d);
    const sure::Sonuc hesap = sure::hesapla(g);
    const auto son = elle_gun();
    veri["baslangic_tarihi"] = iso(g.baslangic);
    veri["son_gun"] = iso(son ? *son : hesap.son_gun);
    veri["hesap_son_gun"] = iso(hesap.son_gun);
    veri["hesap_adimlari"] = hesap.adimlar;
    veri["elle_degisti"] = son && *son != hesap.son_gun;
}

void Sunucu::sure_yollari()
{
    yol("POST", "/sureler/hesapla", Erisim::Veri, [this](Baglam& b) {
        b.gecmise_yazma = true;
        sure::Girdi g;
        g.baslangic = tarih_al(b.govde, "baslangic");
        g.miktar = miktar_al(b.govde);
        g.birim = metin_al(b.govde, "birim");
        if (!sure::birim_gecerli(g.birim))
            hata(400, "gecersiz_bilgi", {{"alan", "birim"}});
        g.bugun = Saat::bugun();
        const std::string dosya_id = kimlik_al(b.govde, "dosya_id");
        if (!dosya_id.empty()) {
            // A case file the caller may not read answers as an unknown one.
            const auto d = satir_bul(dosya_id);
            if (!d || d->tablo != "dosyalar" || !erisim_var(b, *d))
                hata(404, "kayit_bulunamadi");
            dosya_kurallari(g, *d);
        }
        const sure::Sonuc s = sure::hesapla(g);
        return Json{{"son_gun", ss(s.son_gun.toString(Qt::ISODate))}, {"adimlar", s.adimlar}, {"uyarilar", s.uyarilar}};
    });
    yol("GET", "/sure-sablonlari", Erisim::Veri,
        [](Baglam& b) { return Json{{"sablonlar", sure::sablonlar(b.sorgu("kol"))}}; });
}

}  // namespace sunucu
