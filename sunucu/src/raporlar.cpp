// The ready-made reports that need figures only the server can add up.
//
// The period report (/raporlar/donem) counts, over an inclusive range of days and over what the
// caller may read:
//   hareketler     per kind of money movement: how many and their total, from the same books
//                  the finance answers use (kuruş-exact; a fee payment never below zero);
//                  the fee, advance and expense kinds always, the others when they occur;
//   yeni_sozlesme  fee contracts dated in the range and what they are owed in all (the sum of
//                  their instalments, or their fixed amount);
//   acilan_dosya   case files opened in the range: by their opening day, or by the day they
//                  were created when they have none;
//   derdest_dosya  case files pending today, whatever the range.
// Money follows the caller's finance view (an employee without the finance section, a colleague
// with a case file shared without its money: nothing or only those files); case files follow the
// caller's view of the case files.
#include "sunucu.h"

#include <httplib.h>

#include <map>

namespace sunucu {

namespace {

struct DonemTuru {
    const char* anahtar;
    const char* ad;
    bool her_zaman;
};

// Names as the reports write them; the first three are always answered.
const DonemTuru DONEM_TURLERI[] = {
    {"ucret_alindi", "ücret alındı", true},
    {"avans_alindi", "masraf avansı alındı", true},
    {"masraf_yapildi", "masraf yapıldı", true},
    {"avans_iade", "avans iade edildi", false},
    {"karsi_vekalet_ucreti", "karşı vekâlet ücreti", false},
    {"ucret_alacagi", "ücret alacağı", false},
};

Json rapor_lirasi(long long kurus)
{
    return kurus % 100 == 0 ? Json(kurus / 100) : Json(static_cast<double>(kurus) / 100.0);
}

QDate rapor_gunu(const std::string& metin)
{
    if (metin.size() != 10)
        return {};
    return QDate::fromString(qs(metin), Qt::ISODate);
}

// The day of a stored date or date-time ("" or unreadable: none).
QDate kayit_gunu(const std::string& metin)
{
    if (metin.empty())
        return {};
    if (metin.size() == 10)
        return rapor_gunu(metin);
    const QDateTime an = yerel_an(metin);
    return an.isValid() ? an.date() : QDate();
}

}  // namespace

Json Sunucu::donem_raporu(const Baglam& b, const QDate& baslangic, const QDate& bitis)
{
    const auto aralikta = [&](const QDate& g) { return g.isValid() && g >= baslangic && g <= bitis; };
    std::map<std::string, std::pair<long long, long long>> turler;   // kind -> (count, kuruş)
    long long sozlesme_adedi = 0, sozlesme_toplami = 0, acilan = 0, derdest = 0;
    for (const std::string& sahip : gorunen_sahipler(b)) {
        const FinansGorusu fg = finans_gorusu(b, sahip);
        if (!fg.bos()) {
            const auto d = defter(b, sahip);
            for (const DefterHareketi& h : d->hareketler) {
                if (!fg.okur(h.dosya_id) || !aralikta(rapor_gunu(h.tarih)))
                    continue;
                auto& [adet, toplam] = turler[h.tur];
                ++adet;
                toplam += h.tutar;
            }
            for (const DefterSozlesmesi& c : d->sozlesmeler) {
                if (!fg.okur(c.dosyalar) || !aralikta(rapor_gunu(c.tarih)))
                    continue;
                ++sozlesme_adedi;
                for (const DefterTaksidi& t : c.taksitler)
                    sozlesme_toplami += t.tutar;
            }
        }
        const DosyaGorusu dg = dosya_gorusu(b, sahip);
        if (!dg.hepsi && dg.dosyalar.empty())
            continue;
        for (const Satir& s : satirlar("dosyalar", {sahip})) {
            if (!dg.okur(s.id))
                continue;
            const std::string acilis = metin_ya_da_bos(s.veri, "acilis_tarihi");
            acilan += aralikta(kayit_gunu(acilis.empty() ? s.olusturma : acilis));
            derdest += metin_ya_da_bos(s.veri, "durum") == "derdest";
        }
    }
    Json hareketler = Json::object();
    for (const DonemTuru& t : DONEM_TURLERI) {
        const auto it = turler.find(t.anahtar);
        if (it == turler.end() && !t.her_zaman)
            continue;
        const auto [adet, toplam] = it == turler.end() ? std::pair<long long, long long>{0, 0} : it->second;
        hareketler[t.anahtar] = {{"ad", t.ad}, {"adet", adet}, {"toplam", rapor_lirasi(toplam)}};
    }
    return Json{{"baslangic", ss(baslangic.toString(Qt::ISODate))},
                {"bitis", ss(bitis.toString(Qt::ISODate))},
                {"hareketler", hareketler},
                {"yeni_sozlesme", {{"adet", sozlesme_adedi}, {"toplam", rapor_lirasi(sozlesme_toplami)}}},
                {"acilan_dosya", acilan},
                {"derdest_dosya", derdest}};
}

void Sunucu::rapor_yollari()
{
    yol("GET", "/raporlar/donem", Erisim::Veri, [this](Baglam& b) {
        const QDate baslangic = rapor_gunu(kirp(b.sorgu("baslangic")));
        const QDate bitis = rapor_gunu(kirp(b.sorgu("bitis")));
        if (!baslangic.isValid())
            hata(400, "tarih_gecersiz", {{"alan", "baslangic"}});
        if (!bitis.isValid())
            hata(400, "tarih_gecersiz", {{"alan", "bitis"}});
        if (bitis < baslangic)
            hata(400, "gecersiz_bilgi", {{"alan", "bitis"}});
        b.gecmise_yazma = true;
        return donem_raporu(b, baslangic, bitis);
    });
}

}  // namespace sunucu
