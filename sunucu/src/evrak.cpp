// Papers: the day service counts as made, the deadlines a paper started, and the save that
// opens a case file and starts a deadline together with the paper. The whole save is one
// transaction: when any part is refused nothing of it is stored.
#include "sunucu.h"

#include <QRegularExpression>

namespace sunucu {

namespace {

// Electronic service counts as made on the fifth day after the notice reached the address.
const char* const EVRAK_E_TEBLIGAT = "e_tebligat";
constexpr int EVRAK_E_TEBLIGAT_GUNU = 5;

// A date field: absent, null or empty is nothing; anything else must be an ISO date.
std::optional<QDate> evrak_gunu(Json& veri, const char* anahtar)
{
    const std::string m = kirp(metin_al(veri, anahtar));
    if (m.empty()) {
        if (veri.contains(anahtar))
            veri[anahtar] = nullptr;
        return std::nullopt;
    }
    const QDate d = QDate::fromString(qs(m), Qt::ISODate);
    if (!d.isValid() || m.size() != 10)
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    veri[anahtar] = m;
    return d;
}

// Field errors of a part of the save name the part: "sure.miktar", "yeni_dosya".
template <typename Is>
auto parcada(const std::string& parca, Is&& is)
{
    try {
        return is();
    } catch (HttpHatasi& h) {
        if (h.ek.is_object() && h.ek.contains("alan") && h.ek["alan"].is_string())
            h.ek["alan"] = parca + "." + h.ek["alan"].get<std::string>();
        else if (h.durum == 400)
            h.ek["alan"] = parca;
        throw;
    }
}

bool miktar_verildi(const Json& sure)
{
    const auto it = sure.find("miktar");
    return it != sure.end() && !it->is_null() && !(it->is_string() && kirp(it->get<std::string>()).empty());
}

}  // namespace

void Sunucu::evrak_denetle(Json& veri)
{
    const std::string yon = metin_al(veri, "yon", "gelen");
    if (yon != "gelen" && yon != "giden")
        hata(400, "gecersiz_bilgi", {{"alan", "yon"}});
    veri["yon"] = yon;
    const std::string tur = kirp(metin_al(veri, "tur"));
    if (tur.empty())
        hata(400, "gecersiz_bilgi", {{"alan", "tur"}});
    veri["tur"] = tur;
    evrak_gunu(veri, "tarih");
    const std::string sekil = kirp(metin_al(veri, "teblig_sekli"));
    if (!sekil.empty() && !kod_listesinde("teblig_sekilleri", sekil))
        hata(400, "gecersiz_bilgi", {{"alan", "teblig_sekli"}});
    veri["teblig_sekli"] = sekil.empty() ? Json(nullptr) : Json(sekil);
    const auto ulasma = evrak_gunu(veri, "ulasma_tarihi");
    // The service day is the server's: from the method and the day the paper reached the address.
    if (sekil.empty() || !ulasma)
        veri["teblig_tarihi"] = nullptr;
    else
        veri["teblig_tarihi"] = ss(ulasma->addDays(sekil == EVRAK_E_TEBLIGAT ? EVRAK_E_TEBLIGAT_GUNU : 0).toString(Qt::ISODate));
}

long long Sunucu::sure_sayisi(long long evrak_id)
{
    return depo_->tek(QStringLiteral("SELECT COUNT(*) FROM kayitlar WHERE kaynak_id = ? AND tablo = 'sureler' AND silinme IS NULL"),
                      {qs(std::to_string(evrak_id))})
        ->toLongLong();
}

// The counts for a whole list in one query.
std::map<long long, long long> Sunucu::sure_sayilari(const std::string& sahip)
{
    std::map<long long, long long> sayilar;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT kaynak_id, COUNT(*) FROM kayitlar WHERE tablo = 'sureler' AND sahip = ? AND silinme IS NULL "
                       "AND kaynak_id IS NOT NULL GROUP BY kaynak_id"),
        {qs(sahip)});
    while (q.next())
        sayilar[q.value(0).toLongLong()] = q.value(1).toLongLong();
    return sayilar;
}

namespace {

// The case-file record opened from what a served notice says: its number under the branch's
// main authority, the court as the unit ("Bakırköy 3. Asliye Hukuk Mahkemesi" split into
// province, district, number and type where the reference data knows the place; kept whole
// otherwise), and a mark that the case file was opened from a notice and needs completing.
Json bildirimden_dosya(const Json& yeni, const Json& referans)
{
    std::string kol = kirp(metin_al(yeni, "yargi_kolu"));
    if (kol.empty())
        kol = "hukuk";
    const std::string no = kirp(metin_al(yeni, "dosya_no"));
    const std::string tur = kirp(metin_al(yeni, "numara_turu"));
    const std::string karar = kirp(metin_al(yeni, "karar_no"));
    const std::string birim = kirp(metin_al(yeni, "birim"));
    const std::string il = kirp(metin_al(yeni, "il"));

    std::string makam = kol == "icra" ? "icra" : kol == "sorusturma" ? "savcilik" : "ilk_derece";
    if (tr_kucuk(qs(tur)).contains(QStringLiteral("soruşturma")))
        makam = "savcilik";
    auto bos_ya_da = [](const std::string& m) { return m.empty() ? Json(nullptr) : Json(m); };

    Json d = Json::object();
    d["yargi_kolu"] = kol;
    d["durum"] = "derdest";
    d["numaralar"] = Json::array({{{"makam", makam},
                                   {"esas_no", bos_ya_da(no)},
                                   {"karar_no", bos_ya_da(karar)},
                                   {"karar_tarihi", nullptr},
                                   {"birim", bos_ya_da(birim)}}});

    // The province: the one named, or the first word of the unit when it names one.
    const Json iller = referans.value("iller", Json::object());
    auto il_bul = [&](const QString& ad, std::string& kod) -> std::string {
        for (auto it = iller.begin(); it != iller.end(); ++it)
            if (it->is_string() && tr_kucuk(qs(it->get<std::string>())) == tr_kucuk(ad)) {
                kod = it.key();
                return it->get<std::string>();
            }
        return "";
    };
    std::string il_kodu, il_adi = il.empty() ? "" : il_bul(qs(il), il_kodu);
    static const QRegularExpression bicim(QStringLiteral("^(.*?)\\s*(\\d{1,3})\\.\\s*(\\S.*)$"));
    const auto m = bicim.match(qs(birim));
    QStringList yer = m.hasMatch() ? m.captured(1).split(' ', Qt::SkipEmptyParts) : QStringList();
    if (m.hasMatch() && !yer.isEmpty()) {
        std::string kod;
        const std::string bas = il_bul(yer.first(), kod);
        if (!bas.empty() && (il_adi.empty() || kod == il_kodu)) {
            il_adi = bas;
            il_kodu = kod;
            yer.removeFirst();
        }
    }
    std::string ilce;
    if (!yer.isEmpty() && !il_kodu.empty()) {
        for (const Json& ad : referans.value("ilceler", Json::object()).value(il_kodu, Json::array()))
            if (ad.is_string() && tr_kucuk(qs(ad.get<std::string>())) == tr_kucuk(yer.join(' '))) {
                ilce = ad.get<std::string>();
                yer.clear();
            }
    }
    if (!il_adi.empty())
        d["birim_il"] = il_adi;
    if (m.hasMatch() && yer.isEmpty()) {
        if (!ilce.empty())
            d["birim_ilce"] = ilce;
        d["birim_no"] = m.captured(2).toInt();
        d["birim_turu"] = ss(m.captured(3));
    } else if (!birim.empty()) {
        d["birim_turu"] = birim;
        d.erase("birim_il");   // the whole unit text already names its place
    }
    std::string not_ = "Tebliğ mazbatasından açıldı: " + birim + (birim.empty() ? "" : " · ") + no + (tur.empty() ? "" : " " + tur);
    if (!karar.empty())
        not_ += "\nKarar no: " + karar;
    d["aciklama"] = not_;
    d["otomatik_kaynak"] = "tebligat";
    return d;
}

}  // namespace

Json Sunucu::evrak_kaydet(Baglam& b, const Koleksiyon& k, std::optional<Satir> mevcut)
{
    Json veri = temizle(k, b.govde);
    Json sure = veri.value("sure", Json(nullptr));
    Json yeni_dosya = veri.value("yeni_dosya", Json(nullptr));
    veri.erase("sure");
    veri.erase("yeni_dosya");
    if (!sure.is_null() && !sure.is_object())
        hata(400, "gecersiz_bilgi", {{"alan", "sure"}});
    if (!yeni_dosya.is_null() && !yeni_dosya.is_object())
        hata(400, "gecersiz_bilgi", {{"alan", "yeni_dosya"}});

    // A case file opened with the paper, under the same rules as opening one on its own.
    if (yeni_dosya.is_object()) {
        if (!kimlik_al(veri, "dosya_id").empty())
            hata(400, "gecersiz_bilgi", {{"alan", "yeni_dosya"}});
        const Satir d = parcada("yeni_dosya", [&] {
            return kayit_olustur(b, *koleksiyon_tablodan("dosyalar"), bildirimden_dosya(yeni_dosya, referans_));
        });
        veri["dosya_id"] = std::to_string(d.id);
    }

    const Satir e = mevcut ? kayit_guncelle(b, k, *mevcut, veri) : kayit_olustur(b, k, veri);

    // The deadline runs from the service day the server derived, and belongs to the paper.
    Json sure_kaydi = nullptr;
    if (sure.is_object()) {
        Json s = temizle(*koleksiyon_tablodan("sureler"), sure);
        const std::string teblig = metin_ya_da_bos(e.veri, "teblig_tarihi");
        if (teblig.empty() && miktar_verildi(sure))
            hata(400, "gecersiz_bilgi", {{"alan", metin_ya_da_bos(e.veri, "teblig_sekli").empty() ? "teblig_sekli" : "ulasma_tarihi"}});
        s["baslangic_tarihi"] = teblig.empty() ? Json(nullptr) : Json(teblig);
        s["dosya_id"] = e.veri.value("dosya_id", Json(nullptr));
        s["kaynak_evrak_id"] = std::to_string(e.id);
        s["durum"] = "bekliyor";
        const Satir yeni = parcada("sure", [&] { return kayit_olustur(b, *koleksiyon_tablodan("sureler"), s); });
        sure_kaydi = disa_ver(b, yeni, true);
    }
    dokunuldu(b, e);   // the paper, not the deadline or case file made with it
    Json j = disa_ver(b, e, true);
    if (!sure_kaydi.is_null())
        j["sure"] = sure_kaydi;
    return j;
}

}  // namespace sunucu
