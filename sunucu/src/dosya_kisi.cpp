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
    // The type is tested first because get<std::string>() throws the JSON library's own exception
    // on another type, and the client would not get the field's name.
    if (!it->is_string() || kod_noktasi_sayisi(it->get<std::string>()) > sinir)
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

// A key field: "" and null both mean none; stored as null so readers see one form of "none".
std::string anahtar_alani(Json& v, const char* anahtar)
{
    // The result is "" for absent, null and empty alike, so callers test only empty(). The record
    // is changed in place, which is why v is not const.
    auto it = v.find(anahtar);
    if (it == v.end() || it->is_null())
        return "";
    if (!it->is_string())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    const std::string d = it->get<std::string>();
    // Overwrites the value inside v. d is a copy made before that, so it stays valid.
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
        // An unsigned number beyond the range of long long turns negative here:
        // 18446744073709551615 becomes -1. The callers' lower limits are 0 or 1, so it is refused.
        const long long d = it->get<long long>();
        if (d >= alt && d <= ust)
            return;
    } else if (it->is_number_float()) {
        // A number written as 3.0 arrives as a real and is accepted as 3, while 3.5 fails the
        // floor test. Whatever passes neither branch, strings included, reaches the refusal at the
        // end.
        const double d = it->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= double(alt) && d <= double(ust))
            return;
    }
    hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

// Only true, false, null or absence pass; 0, 1 and "true" are refused.
void mantik_alani(const Json& v, const char* anahtar)
{
    auto it = v.find(anahtar);
    if (it != v.end() && !it->is_null() && !it->is_boolean())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

}  // namespace

// ---- Field checks -----------------------------------------------------------------------------

void Sunucu::kisi_dogrula(Json& v)
{
    // The record is completed as well as checked: a missing kind is written back as "sahis", and
    // empty keys become null. The caller has to store v as it stands after this call.
    std::string tur = anahtar_alani(v, "tur");
    if (tur.empty())
        tur = "sahis";
    if (!kod_listesinde("kisi_turleri", tur))
        hata(400, "kisi_turu_gecersiz");
    v["tur"] = tur;

    metin_alani(v, "ad");
    // A name of blanks counts as missing. Only the test uses the trimmed text; v keeps the name as
    // it was sent.
    if (kirp(metin_ya_da_bos(v, "ad")).empty())
        hata(400, "ad_zorunlu");
    for (const char* a : {"soyad", "telefon", "eposta", "kimlik_no", "yetkili", "sicil_no", "uzmanlik_kodu"})
        metin_alani(v, a);
    for (const char* a : {"adres", "aciklama"})
        metin_alani(v, a, UZUN_METIN);

    const std::string meslek = anahtar_alani(v, "meslek");
    // A profession is optional, must be one of the two codes, and is allowed for a "sahis" only.
    // "avukat" on a person of another kind is refused even though the code itself is known.
    if (!meslek.empty() && ((meslek != "avukat" && meslek != "bilirkisi") || tur != "sahis"))
        hata(400, "meslek_gecersiz");
    const std::string baro = anahtar_alani(v, "baro_kodu");
    if (!baro.empty() && !kod_listesinde("barolar", baro))
        hata(400, "baro_gecersiz");
    // Tested without the blanks around it, so " 123 " passes, and v keeps the text as sent.
    const std::string sicil = kirp(metin_ya_da_bos(v, "sicil_no"));
    if (!sicil.empty() && !yalniz_rakam(sicil))
        hata(400, "sicil_no_gecersiz");
}

void Sunucu::dosya_dogrula(Json& v)
{
    // The branch is settled before the rest because the procedure, the stage and the party roles
    // are checked against it. When missing it becomes "hukuk" and is written back, so the stored
    // record states the branch its codes were checked with.
    std::string kol = anahtar_alani(v, "yargi_kolu");
    if (kol.empty())
        kol = "hukuk";
    if (!kod_listesinde("yargi_kollari", kol))
        hata(400, "yargi_kolu_gecersiz");
    v["yargi_kolu"] = kol;

    // Looks a code up in the part of a reference table that belongs to this branch. The codes must
    // be object keys there. A branch without an entry in the table yields an empty object, so any
    // code is refused for it.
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
        // The reference maps codes to names while the record holds the name, so the search runs
        // over the values and keeps the key. The comparison is exact, and the code found is needed
        // for the district list below.
        for (auto it = referans_["iller"].begin(); it != referans_["iller"].end(); ++it)
            if (it.value() == il)
                il_kodu = it.key();
        if (il_kodu.empty())
            hata(400, "il_gecersiz");
    }
    if (!ilce.empty()) {
        // Without a province the list is empty, and then only "Merkez" passes. "Merkez" is also
        // accepted for a province whose list does not name it.
        const Json ilceler = il_kodu.empty() ? Json::array() : referans_["ilceler"].value(il_kodu, Json::array());
        if (std::find(ilceler.begin(), ilceler.end(), Json(ilce)) == ilceler.end() && ilce != "Merkez")
            hata(400, "ilce_gecersiz");
    }
    tam_alani(v, "birim_no", 1, 999);
    metin_alani(v, "birim_turu");
    metin_alani(v, "konu");
    metin_alani(v, "aciklama", UZUN_METIN);

    if (auto it = v.find("deger"); it != v.end() && !it->is_null()) {
        // The type test stands first, so that get<double>() is not called on a string. Fractions
        // are allowed here, unlike in tam_alani; the range is 0 to 1e15.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 1e15)
            hata(400, "gecersiz_bilgi", {{"alan", "deger"}});
    }
    mantik_alani(v, "adli_tatile_tabi");
    mantik_alani(v, "tutuklu");
    // The parts must be carried over by the sender: 18 months are accepted as 1 year and 6 months,
    // but not as 0 years and 18 months. Each part is optional and is checked on its own.
    tam_alani(v, "ceza_yil", 0, 99);
    tam_alani(v, "ceza_ay", 0, 11);
    tam_alani(v, "ceza_gun", 0, 30);

    if (auto it = v.find("numaralar"); it != v.end() && !it->is_null()) {
        if (!it->is_array())
            hata(400, "gecersiz_bilgi", {{"alan", "numaralar"}});
        // One bad entry refuses the whole record. The answer names the list, not the entry, except
        // where a text field inside it fails: metin_alani then names that field.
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
            // A role is valid when it belongs to the file's branch or to the roles common to all
            // branches. Changing yargi_kolu can therefore make the roles of existing parties
            // invalid, and they have to be sent to match. The error carries kisi_id to show which
            // party is meant.
            if (!kolda("taraf_rolleri", rol) && !referans_["ortak_roller"].contains(rol))
                hata(400, "rol_gecersiz", {{"kisi_id", metin_ya_da_bos(t, "kisi_id")}});
            mantik_alani(t, "muvekkil_mi");
        }
    }
}

// ---- Conflict of interest -----------------------------------------------------------------------

// Where a person stands on the other side: as a client they conflict with the case files in
// which they are an opposing party; otherwise with those in which they are the user's client.
// Common roles (witness, expert, attorney) are on no side. Answers (id, number) pairs in the
// order of the numbers, from the parties' index.
std::vector<std::pair<long long, long long>> Sunucu::karsi_dosyalar(const std::string& sahip, const std::string& kisi_id,
                                                                   bool muvekkil, const std::string& haric)
{
    std::vector<std::pair<long long, long long>> sonuc;
    // Fifteen digits always fit a long long, so std::stoll below cannot overflow. A longer or
    // non-numeric id finds nothing instead of raising an error.
    if (!yalniz_rakam(kisi_id) || kisi_id.size() > 15)
        return sonuc;
    // Without a usable id to leave out, -1 takes its place. Row ids are positive, so the <> test
    // then excludes nothing.
    const long long haric_id = yalniz_rakam(haric) && haric.size() < 16 ? std::stoll(haric) : -1;
    // DISTINCT is needed because a person may be entered twice on the same side of one case file,
    // which gives two rows in the index table. The join drops deleted case files. For person 7
    // asked about as a client, the query looks for rows with kisi_id 7 and yon "karsi_taraf".
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT DISTINCT d.id, d.no FROM dosya_taraflari t JOIN kayitlar d ON d.id = t.dosya_id "
                       "AND d.silinme IS NULL WHERE t.kisi_id = ? AND t.yon = ? AND t.sahip = ? AND t.dosya_id <> ? "
                       "ORDER BY d.no"),
        {std::stoll(kisi_id), muvekkil ? QStringLiteral("karsi_taraf") : QStringLiteral("muvekkil"), qs(sahip), haric_id});
    while (q.next())
        sonuc.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong());
    return sonuc;
}

// One warning per person and side in this case file that meets the person on the other side
// elsewhere, naming only case files the request may read.
Json Sunucu::dosya_uyarilari(const Baglam& b, const Satir& d)
{
    Json uyarilar = Json::array();
    if (!d.veri.contains("taraflar") || !d.veri["taraflar"].is_array())
        return uyarilar;
    // Worked out once for the owner and reused for each number found below.
    const DosyaGorusu gorus = dosya_gorusu(b, d.sahip);
    // Pairs of person and side already handled. Someone listed twice as a client is looked up
    // once; someone listed as both client and opponent is looked up once for each side.
    std::set<std::pair<std::string, bool>> bakilan;
    for (const Json& t : d.veri["taraflar"]) {
        if (!t.is_object())
            continue;
        const std::string kisi_id = metin_ya_da_bos(t, "kisi_id");
        const std::string yon = taraf_yonu(t);
        const bool muvekkil = yon == "muvekkil";
        // The insert stands last so that it runs only for parties that pass the other tests. Its
        // second member is false when the pair was already there.
        if (kisi_id.empty() || yon == "ortak" || !bakilan.insert({kisi_id, muvekkil}).second)
            continue;
        auto kisi = satir_bul(kisi_id);
        // A party may point to a record that is gone, is not a person or belongs to another owner.
        // Such an entry is passed over without failing the request.
        if (!kisi || kisi->tablo != "kisiler" || kisi->sahip != d.sahip)
            continue;
        Json nolar = Json::array();
        // This case file's own id is left out, so a person on both of its sides causes no warning
        // through this file alone.
        for (const auto& [id, no] : karsi_dosyalar(d.sahip, kisi_id, muvekkil, std::to_string(d.id)))
            if (gorus.okur(id))
                nolar.push_back(no);
        // When the conflicts lie only in case files the request may not read, the list stays empty
        // and no warning is given at all.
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
        // A missing record, a record of another table and one without access get the same answer,
        // so the caller cannot learn that a hidden record exists.
        if (!k || k->tablo != "kisiler" || !erisim_var(b, *k))
            hata(404, "kayit_bulunamadi");
        const std::string m = b.sorgu("muvekkil");
        // The side has no default, because it decides which case files are searched. A missing
        // parameter is refused like a wrong one.
        if (m != "true" && m != "false")
            hata(400, "gecersiz_bilgi", {{"alan", "muvekkil"}});
        Json dosyalar = Json::array();
        const DosyaGorusu gorus = dosya_gorusu(b, k->sahip);
        // The cheap test by id comes first; only case files that pass it are loaded, and then
        // access to the row itself is checked before its label is given out.
        for (const auto& [id, no] : karsi_dosyalar(k->sahip, std::to_string(k->id), m == "true", b.sorgu("haric_dosya")))
            if (gorus.okur(id))
                if (auto d = satir_bul(id); d && erisim_var(b, *d))
                    dosyalar.push_back(dosya_etiketi(*d));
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
        // Shared by the three tables: reads the rows of one table for this case file, skips those
        // the request may not see, and lets doldur add the fields of that kind. doldur has to set
        // "tarih", because the sort below relies on it.
        auto ekle = [&](const char* tablo, const char* tur, auto&& doldur) {
            for (const Satir& s : dosyanin_satirlari(tablo, d->sahip, dosya_id)) {
                if (!erisim_var(b, s))
                    continue;
                Json j = {{"tur", tur}, {"id", std::to_string(s.id)}};
                doldur(s.veri, j);
                akis.push_back(std::move(j));
            }
        };
        // A missing date goes out as null rather than as an empty string.
        auto bos_ya_da = [](const std::string& m) { return m.empty() ? Json(nullptr) : Json(m); };
        ekle("takvim", "takvim", [&](const Json& v, Json& j) {
            j["tarih"] = bos_ya_da(metin_ya_da_bos(v, "baslangic"));
            const std::string baslik = metin_ya_da_bos(v, "baslik");
            // An entry without a title shows its kind instead; the papers below do the same, while
            // deadlines have no such fallback.
            j["baslik"] = baslik.empty() ? metin_ya_da_bos(v, "tur") : baslik;
            j["bitti"] = dogru_mu(v, "tamamlandi");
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
        // Only the first 10 characters count, so "2024-05-02T09:30" and "2024-05-02" are equal and
        // the time of day plays no part. The stable sort then keeps the order in which they were
        // added: calendar, deadlines, papers. Comparing as text gives date order only for dates
        // written year-month-day.
        std::stable_sort(akis.begin(), akis.end(), [](const Json& x, const Json& y) {
            const std::string a = metin_ya_da_bos(x, "tarih").substr(0, 10), c = metin_ya_da_bos(y, "tarih").substr(0, 10);
            // Reached with a true test when exactly one date is missing: x goes first if y is the
            // one without a date. Two missing dates compare as equal below and keep their order.
            if (a.empty() != c.empty())
                return c.empty();
            return a < c;
        });
        b.gecmise_yazma = true;
        return Json{{"akis", akis}};
    });
}

}  // namespace sunucu
