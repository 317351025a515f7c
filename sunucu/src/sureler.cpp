// Deadline calculations: the last-day preview and the templates. Reading calls: they store
// nothing and write nothing to the activity history.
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

}  // namespace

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
        g.bugun = Saat::simdi().date();
        const std::string dosya_id = kimlik_al(b.govde, "dosya_id");
        if (!dosya_id.empty()) {
            // A case file the caller may not read answers as an unknown one.
            const auto d = satir_bul(dosya_id);
            if (!d || d->tablo != "dosyalar" || !erisim_var(b, *d))
                hata(404, "kayit_bulunamadi");
            g.dosya_var = true;
            // Read tolerantly: a stored value of the wrong type counts as absent.
            const std::string kol = metin_ya_da_bos(d->veri, "yargi_kolu");
            g.yargi_kolu = kol.empty() ? "hukuk" : kol;
            g.adli_tatile_tabi = d->veri.value("adli_tatile_tabi", Json(true)) != Json(false);
            g.tutuklu = d->veri.value("tutuklu", Json(false)) == Json(true);
        }
        const sure::Sonuc s = sure::hesapla(g);
        return Json{{"son_gun", ss(s.son_gun.toString(Qt::ISODate))}, {"adimlar", s.adimlar}, {"uyarilar", s.uyarilar}};
    });
    yol("GET", "/sure-sablonlari", Erisim::Veri,
        [](Baglam& b) { return Json{{"sablonlar", sure::sablonlar(b.sorgu("kol"))}}; });
}

}  // namespace sunucu
