// Finance: the server books every money movement to its account (the lawyer never picks one),
// checks fee contracts and hands out their instalment ids, and works out the books at read time:
// what each instalment and contract still owes, both balances of a client, the office summary
// and the expected payments. Money is kept and computed in whole kuruş; the API speaks lira.
//
// How a fee payment ("ucret_alindi") is attributed, in this order over all payments by date:
//   1. to the instalment it names, up to what that instalment still owes;
//   2. what is left, and a payment whose instalment no longer exists (the contract's instalments
//      were generated anew), to the other open instalments of its contract by due day, so money
//      already paid never shows as due again;
//   3. what is still left, and a payment tied to no instalment, to the open shares of the payer's
//      own contracts, oldest contract first, each by due day;
//   4. the rest is the client's credit on the fee account.
// A contract owes the sum of its instalments when it is paid in instalments, otherwise its
// fixed amount; it is counted once however many clients share it, and each of them carries it
// in their own fee balance (they are jointly liable).
#include "sunucu.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sunucu {

namespace {

// Amounts above a hundred billion lira are a typing slip, not a fee.
constexpr long long AZAMI_LIRA = 100'000'000'000LL;
constexpr std::size_t AZAMI_TAKSIT = 600;
constexpr double YUZDE_SINIRI = 25.0;   // the legal limit of a percentage fee

// Each kind of movement, the account it is booked to and how it moves the two balances
// (fee balance: what the client owes as fees; trust: expense money held for the client).
struct HareketTuru {
    const char* anahtar;
    const char* hesap;
    int ucret;
    int emanet;
};
const HareketTuru HAREKET_TURLERI[] = {
    {"ucret_alindi", "ucret", -1, 0},          {"avans_alindi", "emanet", 0, 1},
    {"masraf_yapildi", "emanet", 0, -1},       {"avans_iade", "emanet", 0, -1},
    {"karsi_vekalet_ucreti", "ucret_disi", 0, 0}, {"ucret_alacagi", "ucret", 1, 0},
};

const HareketTuru* hareket_turu(const std::string& tur)
{
    for (const HareketTuru& t : HAREKET_TURLERI)
        if (tur == t.anahtar)
            return &t;
    return nullptr;
}

// An amount in lira as sent -> kuruş; nothing for what is not a plain number with at most two
// decimals (12.345 is refused rather than rounded behind the user's back).
std::optional<long long> kurus_coz(const Json& d)
{
    if (d.is_number_unsigned()) {
        const auto u = d.get<unsigned long long>();
        return u > static_cast<unsigned long long>(AZAMI_LIRA) ? std::nullopt
                                                                : std::optional<long long>(static_cast<long long>(u) * 100);
    }
    if (d.is_number_integer()) {
        const long long v = d.get<long long>();
        return v > AZAMI_LIRA || v < -AZAMI_LIRA ? std::nullopt : std::optional<long long>(v * 100);
    }
    if (!d.is_number_float())
        return std::nullopt;
    const double x = d.get<double>();
    if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(AZAMI_LIRA))
        return std::nullopt;
    char yazi[64];
    const auto [son, hata_kodu] = std::to_chars(yazi, yazi + sizeof yazi, x, std::chars_format::fixed);
    if (hata_kodu != std::errc())
        return std::nullopt;
    const std::string m(yazi, son);
    const auto nokta = m.find('.');
    if (nokta != std::string::npos && m.size() - nokta - 1 > 2)
        return std::nullopt;
    return std::llround(x * 100.0);
}

// A stored amount read tolerantly: anything unreadable counts as nothing.
long long kurus_oku(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_number())
        return 0;
    if (auto k = kurus_coz(*it))
        return *k;
    const double x = it->get<double>();
    return std::isfinite(x) && std::fabs(x) <= static_cast<double>(AZAMI_LIRA) ? std::llround(x * 100.0) : 0;
}

Json lira(long long kurus)
{
    return kurus % 100 == 0 ? Json(kurus / 100) : Json(static_cast<double>(kurus) / 100.0);
}

// The required positive amount of a record (tutar_gecersiz otherwise), normalised in place.
long long tutar_al(Json& veri, const char* anahtar, Json ek = Json::object())
{
    const auto it = veri.find(anahtar);
    const auto k = it == veri.end() ? std::nullopt : kurus_coz(*it);
    if (!k || *k <= 0)
        hata(400, "tutar_gecersiz", std::move(ek));
    veri[anahtar] = lira(*k);
    return *k;
}

// A day as an ISO date; absent, null or empty means today.
void gun_al(Json& veri, const char* anahtar)
{
    const auto it = veri.find(anahtar);
    if (it == veri.end() || it->is_null() || (it->is_string() && kirp(it->get<std::string>()).empty())) {
        veri[anahtar] = ss(Saat::bugun().toString(Qt::ISODate));
        return;
    }
    const std::string m = it->is_string() ? kirp(it->get<std::string>()) : "";
    if (m.size() != 10 || !QDate::fromString(qs(m), Qt::ISODate).isValid())
        hata(400, "tarih_gecersiz", {{"alan", anahtar}});
    veri[anahtar] = m;
}

// A free text field: absent or null is empty, anything but text is refused.
void metin_alani(Json& veri, const char* anahtar)
{
    veri[anahtar] = metin_al(veri, anahtar);
    if (!veri[anahtar].is_string())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

// A list of ids (clients, case files) as texts, each once, in the order given.
std::vector<std::string> kimlik_listesi(const Json& veri, const char* anahtar)
{
    std::vector<std::string> liste;
    const auto it = veri.find(anahtar);
    if (it == veri.end() || !it->is_array())
        return liste;
    for (const Json& d : *it) {
        const std::string id = d.is_string() ? kirp(d.get<std::string>()) : d.is_number_integer() ? std::to_string(d.get<long long>()) : "";
        if (!id.empty() && std::find(liste.begin(), liste.end(), id) == liste.end())
            liste.push_back(id);
    }
    return liste;
}

bool listede(const std::vector<std::string>& liste, const std::string& d)
{
    return std::find(liste.begin(), liste.end(), d) != liste.end();
}

// Spreads an amount over the open shares of a contract by due day; returns what is left.
long long vadeye_gore_dagit(DefterSozlesmesi& s, long long tutar)
{
    std::vector<DefterTaksidi*> sirali;
    for (DefterTaksidi& t : s.taksitler)
        sirali.push_back(&t);
    std::stable_sort(sirali.begin(), sirali.end(), [](const DefterTaksidi* a, const DefterTaksidi* b) {
        return a->vade.isValid() != b->vade.isValid() ? a->vade.isValid() : a->vade < b->vade;
    });
    for (DefterTaksidi* t : sirali) {
        if (tutar <= 0)
            break;
        const long long pay = std::min(tutar, std::max(0LL, t->kalan()));
        t->odenen += pay;
        tutar -= pay;
    }
    return tutar;
}

}  // namespace

long long DefterSozlesmesi::kalan() const
{
    long long k = 0;
    for (const DefterTaksidi& t : taksitler)
        k += std::max(0LL, t.kalan());
    return k;
}

const DefterSozlesmesi* Defter::sozlesme(long long id) const
{
    const auto it = sira.find(id);
    return it == sira.end() ? nullptr : &sozlesmeler[it->second];
}

bool FinansGorusu::okur(const std::vector<std::string>& dosya_idleri) const
{
    if (hepsi)
        return true;
    for (const std::string& d : dosya_idleri)
        if (dosyalar.count(d))
            return true;
    return false;
}

const char* Sunucu::hareket_hesabi(const std::string& tur)
{
    const HareketTuru* t = hareket_turu(tur);
    return t ? t->hesap : "ucret_disi";
}

// ---- Checks on save ----------------------------------------------------------------------------

void Sunucu::hareket_denetle(Json& veri)
{
    const std::string tur = veri.contains("tur") && veri["tur"].is_string() ? veri["tur"].get<std::string>() : "";
    if (!hareket_turu(tur))
        hata(400, "tur_gecersiz");
    tutar_al(veri, "tutar");
    gun_al(veri, "tarih");
    const std::string muvekkil = kimlik_al(veri, "muvekkil_kisi_id");
    if (muvekkil.empty() && tur != "karsi_vekalet_ucreti")
        hata(400, "gecersiz_bilgi", {{"alan", "muvekkil_kisi_id"}});
    veri["muvekkil_kisi_id"] = muvekkil.empty() ? Json(nullptr) : Json(muvekkil);
    const std::string dosya = kimlik_al(veri, "dosya_id");
    veri["dosya_id"] = dosya.empty() ? Json(nullptr) : Json(dosya);
    const std::string taksit = kimlik_al(veri, "taksit_id");
    if (!taksit.empty() && tur != "ucret_alindi")
        hata(400, "gecersiz_bilgi", {{"alan", "taksit_id"}});
    veri["taksit_id"] = taksit.empty() ? Json(nullptr) : Json(taksit);
    const std::string masraf = kirp(metin_al(veri, "masraf_turu"));
    if (!masraf.empty() && tur != "masraf_yapildi")
        hata(400, "gecersiz_bilgi", {{"alan", "masraf_turu"}});
    if (kod_noktasi_sayisi(masraf) > 100)
        hata(400, "gecersiz_bilgi", {{"alan", "masraf_turu"}});
    veri["masraf_turu"] = masraf.empty() ? Json(nullptr) : Json(masraf);
    metin_alani(veri, "makbuz_no");
    metin_alani(veri, "aciklama");
}

// The account, and the contract of the instalment a fee payment pays; the links are already
// known to be readable. An edit whose instalment choice came back empty (the form does not show
// the stored choice again) keeps the stored link while the client stays the same.
void Sunucu::hareket_hazirla(Baglam& b, const std::string& sahip, Json& veri, const Satir* onceki)
{
    const std::string tur = veri["tur"].get<std::string>();
    veri["hesap"] = hareket_hesabi(tur);
    std::string taksit = kimlik_al(veri, "taksit_id");
    const std::string muvekkil = kimlik_al(veri, "muvekkil_kisi_id");
    if (onceki && tur == "ucret_alindi" && metin_ya_da_bos(onceki->veri, "muvekkil_kisi_id") == muvekkil) {
        const std::string eski = metin_ya_da_bos(onceki->veri, "taksit_id");
        if (!eski.empty() && (taksit.empty() || taksit == eski)) {
            veri["taksit_id"] = eski;
            veri["sozlesme_id"] = onceki->veri.value("sozlesme_id", Json(nullptr));
            return;
        }
    }
    veri["sozlesme_id"] = nullptr;
    if (taksit.empty())
        return;
    // An instalment of a contract of this client that the caller may read; ids are unique
    // across contracts, so at most one holds it.
    for (const Satir& s : satirlar("sozlesmeler", {sahip})) {
        const Json& liste = s.veri.value("taksitler", Json::array());
        const bool tutan = liste.is_array() && std::any_of(liste.begin(), liste.end(), [&](const Json& t) {
            return t.is_object() && metin_ya_da_bos(t, "id") == taksit;
        });
        if (!tutan)
            continue;
        if (!erisim_var(b, s) || !listede(kimlik_listesi(s.veri, "muvekkiller"), muvekkil))
            break;
        veri["sozlesme_id"] = std::to_string(s.id);
        return;
    }
    hata(400, "gecersiz_bilgi", {{"alan", "taksit_id"}});
}

void Sunucu::sozlesme_denetle(Json& veri)
{
    // Clients (at least one) and case files: ids, each once; their links are checked later.
    for (const char* anahtar : {"muvekkiller", "dosyalar"}) {
        const Json& liste = veri.value(anahtar, Json(nullptr));
        if (!liste.is_null() && !liste.is_array())
            hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
        for (const Json& d : liste.is_array() ? liste : Json::array())
            if (!(d.is_string() && !kirp(d.get<std::string>()).empty()) && !d.is_number_integer())
                hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
        veri[anahtar] = kimlik_listesi(veri, anahtar);
    }
    if (veri["muvekkiller"].empty())
        hata(400, "gecersiz_bilgi", {{"alan", "muvekkiller"}});
    gun_al(veri, "tarih");

    const std::string yontem = kirp(metin_al(veri, "ucret_yontemi", "belirli"));
    if (!kod_listesinde("ucret_yontemleri", yontem))
        hata(400, "gecersiz_bilgi", {{"alan", "ucret_yontemi"}});
    veri["ucret_yontemi"] = yontem;
    // The fixed part: required for a fixed or mixed fee, optional for a success fee, none for a
    // percentage alone.
    if (yontem == "yuzde" || ((yontem == "basariya_bagli") && !dolu_mu(veri, "tutar")))
        veri["tutar"] = nullptr;
    else
        tutar_al(veri, "tutar");
    if (yontem == "yuzde" || yontem == "karma") {
        const Json y = veri.value("yuzde", Json(nullptr));
        if (!y.is_null() && (!y.is_number() || !std::isfinite(y.get<double>()) || y.get<double>() < 0 || y.get<double>() > 100))
            hata(400, "gecersiz_bilgi", {{"alan", "yuzde"}});
        veri["yuzde"] = y.is_null() || y.get<double>() == 0 ? Json(nullptr) : y;
    } else {
        veri["yuzde"] = nullptr;
    }

    const std::string plan = kirp(metin_al(veri, "odeme_plani", "pesin"));
    if (!kod_listesinde("odeme_planlari", plan))
        hata(400, "gecersiz_bilgi", {{"alan", "odeme_plani"}});
    veri["odeme_plani"] = plan;
    Json taksitler = Json::array();
    if (plan == "taksitli" && dolu_mu(veri, "taksitler")) {
        if (!veri["taksitler"].is_array() || veri["taksitler"].size() > AZAMI_TAKSIT)
            hata(400, "gecersiz_bilgi", {{"alan", "taksitler"}});
        int sira = 0;
        for (Json t : veri["taksitler"]) {
            ++sira;
            if (!t.is_object())
                hata(400, "gecersiz_bilgi", {{"alan", "taksitler"}, {"sira", sira}});
            const std::string vade = t.contains("vade") && t["vade"].is_string() ? kirp(t["vade"].get<std::string>()) : "";
            if (vade.size() != 10 || !QDate::fromString(qs(vade), Qt::ISODate).isValid())
                hata(400, "tarih_gecersiz", {{"alan", "taksitler"}, {"sira", sira}});
            const std::string id = t.contains("id") && (t["id"].is_string() || t["id"].is_number_integer()) ? kimlik_al(t, "id") : "";
            Json satir = {{"id", id.empty() ? Json(nullptr) : Json(id)}, {"vade", vade}, {"tutar", t.value("tutar", Json())}};
            tutar_al(satir, "tutar", {{"alan", "taksitler"}, {"sira", sira}});
            taksitler.push_back(std::move(satir));
        }
    }
    veri["taksitler"] = std::move(taksitler);
    metin_alani(veri, "aciklama");
}

// Instalment ids are the server's: a row keeps its id only when it is one of this contract's
// stored instalments (and only once); new rows, and ids the client made up, get fresh ones.
void Sunucu::taksit_kimlikleri(Json& veri, const Satir* onceki)
{
    std::set<std::string> eskiler, kullanilan;
    if (onceki)
        for (const Json& t : onceki->veri.value("taksitler", Json::array()))
            if (t.is_object() && !metin_ya_da_bos(t, "id").empty())
                eskiler.insert(metin_ya_da_bos(t, "id"));
    for (Json& t : veri["taksitler"]) {
        const std::string id = metin_ya_da_bos(t, "id");
        if (eskiler.count(id) && kullanilan.insert(id).second)
            continue;
        t["id"] = yeni_taksit_kimligi();
    }
}

// A percentage fee above the legal limit is saved, and the answer says so.
Json Sunucu::sozlesme_uyarilari(const Json& veri)
{
    Json uyarilar = Json::array();
    const Json yuzde = veri.value("yuzde", Json(nullptr));
    if (yuzde.is_number() && yuzde.get<double>() > YUZDE_SINIRI)
        uyarilar.push_back({{"kod", "yuzde_sinir_ustu"}});
    return uyarilar;
}

std::string Sunucu::yeni_taksit_kimligi()
{
    QSqlQuery q = depo_->calistir(QStringLiteral("UPDATE sayaclar SET deger = deger + 1 WHERE ad = 'taksit'"));
    if (q.numRowsAffected() < 1)
        depo_->calistir(QStringLiteral("INSERT INTO sayaclar (ad, deger) VALUES ('taksit', 1)"));
    return "tk" + ss(depo_->tek(QStringLiteral("SELECT deger FROM sayaclar WHERE ad = 'taksit'"))->toString());
}

// ---- Who reads what ------------------------------------------------------------------------------

FinansGorusu Sunucu::finans_gorusu(const Baglam& b, const std::string& sahip)
{
    FinansGorusu g;
    if ((!b.alanda && sahip == b.hesap_id) || (b.alanda && sahip == b.sahip && b.bolumler.count("finans"))) {
        g.hepsi = true;
        return g;
    }
    if ((b.alanda && sahip != b.sahip) || (!b.alanda && b.hesap_tur == "calisan"))
        return g;
    // Case files shared with their money; a share of a deleted case file grants nothing.
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT p.dosya_id FROM paylasimlar p JOIN kayitlar k ON k.id = CAST(p.dosya_id AS INTEGER) "
                       "AND k.tablo = 'dosyalar' AND k.sahip = p.sahip AND k.silinme IS NULL "
                       "WHERE p.sahip = ? AND p.alici = ? AND p.finans = 1"),
        {qs(sahip), qs(b.hesap_id)});
    while (q.next())
        g.dosyalar.insert(ss(q.value(0).toString()));
    return g;
}

// A movement through its case file, a contract through any of the case files it covers.
bool Sunucu::finans_okur(const Baglam& b, const Satir& s)
{
    const FinansGorusu g = finans_gorusu(b, s.sahip);
    if (s.tablo == "sozlesmeler")
        return g.okur(kimlik_listesi(s.veri, "dosyalar"));
    return g.okur(metin_ya_da_bos(s.veri, "dosya_id"));
}

// ---- The books -----------------------------------------------------------------------------------

std::shared_ptr<const Defter> Sunucu::defter(const Baglam& b, const std::string& sahip)
{
    std::shared_ptr<const Defter>& yer = b.defterler[sahip];
    if (yer)
        return yer;
    auto d = std::make_shared<Defter>();
    for (const Satir& s : satirlar("sozlesmeler", {sahip})) {
        DefterSozlesmesi c;
        c.id = s.id;
        c.no = s.no;
        c.tarih = metin_ya_da_bos(s.veri, "tarih");
        c.muvekkiller = kimlik_listesi(s.veri, "muvekkiller");
        c.dosyalar = kimlik_listesi(s.veri, "dosyalar");
        const Json& liste = s.veri.value("taksitler", Json::array());
        if (metin_ya_da_bos(s.veri, "odeme_plani") == "taksitli" && liste.is_array())
            for (const Json& t : liste)
                if (t.is_object())
                    c.taksitler.push_back({metin_ya_da_bos(t, "id"),
                                           QDate::fromString(qs(metin_ya_da_bos(t, "vade")), Qt::ISODate),
                                           std::max(0LL, kurus_oku(t, "tutar")), 0});
        if (c.taksitler.empty())
            c.taksitler.push_back({"", QDate::fromString(qs(c.tarih), Qt::ISODate), std::max(0LL, kurus_oku(s.veri, "tutar")), 0});
        d->sozlesmeler.push_back(std::move(c));
    }
    std::stable_sort(d->sozlesmeler.begin(), d->sozlesmeler.end(), [](const DefterSozlesmesi& x, const DefterSozlesmesi& y) {
        return x.tarih != y.tarih ? x.tarih < y.tarih : x.id < y.id;
    });
    std::map<std::string, std::pair<std::size_t, std::size_t>> taksit_yeri;   // instalment id -> contract, row
    for (std::size_t i = 0; i < d->sozlesmeler.size(); ++i) {
        d->sira[d->sozlesmeler[i].id] = i;
        for (std::size_t j = 0; j < d->sozlesmeler[i].taksitler.size(); ++j)
            if (!d->sozlesmeler[i].taksitler[j].id.empty())
                taksit_yeri.emplace(d->sozlesmeler[i].taksitler[j].id, std::pair{i, j});
    }

    struct Odeme {
        std::size_t hareket;
        std::string taksit;
        long long sozlesme = 0, kalan = 0;
    };
    std::vector<Odeme> odemeler;
    for (const Satir& s : satirlar("hareketler", {sahip})) {
        DefterHareketi h;
        h.id = s.id;
        h.tur = metin_ya_da_bos(s.veri, "tur");
        h.muvekkil = metin_ya_da_bos(s.veri, "muvekkil_kisi_id");
        h.dosya_id = metin_ya_da_bos(s.veri, "dosya_id");
        h.tarih = metin_ya_da_bos(s.veri, "tarih");
        h.tutar = kurus_oku(s.veri, "tutar");
        if (h.tur == "ucret_alindi") {
            h.tutar = std::max(0LL, h.tutar);
            const std::string sozlesme = metin_ya_da_bos(s.veri, "sozlesme_id");
            odemeler.push_back({d->hareketler.size(), metin_ya_da_bos(s.veri, "taksit_id"),
                                yalniz_rakam(sozlesme) && !sozlesme.empty() && sozlesme.size() < 16 ? std::stoll(sozlesme) : 0, h.tutar});
        }
        d->hareketler.push_back(std::move(h));
    }
    std::stable_sort(odemeler.begin(), odemeler.end(), [&](const Odeme& x, const Odeme& y) {
        const DefterHareketi &a = d->hareketler[x.hareket], &c = d->hareketler[y.hareket];
        return a.tarih != c.tarih ? a.tarih < c.tarih : a.id < c.id;
    });

    // 1. The chosen instalment.
    for (Odeme& o : odemeler) {
        const auto yer = taksit_yeri.find(o.taksit);
        if (o.taksit.empty() || yer == taksit_yeri.end())
            continue;
        DefterSozlesmesi& c = d->sozlesmeler[yer->second.first];
        DefterTaksidi& t = c.taksitler[yer->second.second];
        const long long pay = std::min(o.kalan, std::max(0LL, t.kalan()));
        t.odenen += pay;
        o.kalan -= pay;
        o.sozlesme = c.id;
    }
    // 2. The rest within its contract, also when the chosen instalment was replaced.
    for (Odeme& o : odemeler)
        if (o.kalan > 0 && d->sira.count(o.sozlesme))
            o.kalan = vadeye_gore_dagit(d->sozlesmeler[d->sira[o.sozlesme]], o.kalan);
    // 3. The payer's contracts, oldest first. 4. The rest is credit.
    for (Odeme& o : odemeler) {
        DefterHareketi& h = d->hareketler[o.hareket];
        for (DefterSozlesmesi& c : d->sozlesmeler)
            if (o.kalan > 0 && !h.muvekkil.empty() && listede(c.muvekkiller, h.muvekkil))
                o.kalan = vadeye_gore_dagit(c, o.kalan);
        h.serbest = o.kalan;
    }
    yer = d;
    return yer;
}

// ---- Answers -------------------------------------------------------------------------------------

std::string Sunucu::kisi_adi_bul(const Baglam& b, const std::string& sahip, const std::string& kisi_id,
                                 const std::vector<std::string>& dosyalar, const KisiAdlari* adlar)
{
    if (adlar && !b.alanda && sahip == b.hesap_id) {
        const auto it = yalniz_rakam(kisi_id) && !kisi_id.empty() && kisi_id.size() < 16 ? adlar->find(std::stoll(kisi_id)) : adlar->end();
        return it == adlar->end() ? "" : it->second.tam;
    }
    auto k = satir_bul(kisi_id);
    if (!k || k->tablo != "kisiler" || k->sahip != sahip)
        return "";
    if (erisim_var(b, *k))
        return kayit_adi(*k);
    for (const std::string& d : dosyalar)
        if (kisi_okunur(b, *k, d))
            return kayit_adi(*k);
    return "";
}

// The keys a money record carries in lists and answers besides its stored ones.
void Sunucu::finans_disa_ver(const Baglam& b, const Satir& s, Json& j, const KisiAdlari* adlar)
{
    if (s.tablo == "hareketler") {
        j["hesap"] = hareket_hesabi(metin_ya_da_bos(s.veri, "tur"));
        const std::string m = metin_ya_da_bos(s.veri, "muvekkil_kisi_id");
        const std::string ad = m.empty() ? "" : kisi_adi_bul(b, s.sahip, m, {metin_ya_da_bos(s.veri, "dosya_id")}, adlar);
        j["muvekkil"] = ad.empty() ? Json(nullptr) : Json(ad);
        if (!j.contains("dosya"))
            j["dosya"] = nullptr;
        return;
    }
    if (s.tablo != "sozlesmeler")
        return;
    const std::vector<std::string> dosyalar = kimlik_listesi(s.veri, "dosyalar");
    Json adlari = Json::array(), dosya_adlari = Json::array();
    for (const std::string& m : kimlik_listesi(s.veri, "muvekkiller"))
        adlari.push_back(kisi_adi_bul(b, s.sahip, m, dosyalar, adlar));
    for (const std::string& d : dosyalar) {
        const Json etiket = bagli_dosya_etiketi(b, s.sahip, d);
        dosya_adlari.push_back(etiket.is_string() ? etiket : Json(""));
    }
    j["muvekkil_adlari"] = adlari;
    j["dosya_adlari"] = dosya_adlari;
    const DefterSozlesmesi* c = defter(b, s.sahip)->sozlesme(s.id);
    j["kalan"] = lira(c ? c->kalan() : 0);
}

// The office summary over the money records the caller may read:
//   ucret_alacagi         what the open contracts still owe (each once), plus, per client, extra
//                         fee claims not covered by that client's payments (never below zero);
//   acik_sozlesme_sayisi  contracts that still owe something;
//   emanet_toplami        trust money actually held: the sum of the positive trust balances;
//   masraf_borclu_sayisi  clients whose expenses and refunds exceed their advances;
//   bu_ay_beklenen        what is still unpaid of the instalments due in this calendar month,
//                         those whose day has already passed included;
//   geciken_taksit_sayisi instalments due before today and not fully paid.
Json Sunucu::finans_ozeti(const Baglam& b)
{
    long long alacak = 0, emanet = 0, bu_ay = 0;
    long long acik = 0, borclu = 0, geciken = 0;
    const QDate bugun = Saat::bugun();
    for (const std::string& sahip : gorunen_sahipler(b)) {
        const FinansGorusu g = finans_gorusu(b, sahip);
        if (g.bos())
            continue;
        const auto d = defter(b, sahip);
        for (const DefterSozlesmesi& c : d->sozlesmeler) {
            if (!g.okur(c.dosyalar))
                continue;
            alacak += c.kalan();
            acik += c.kalan() > 0;
            for (const DefterTaksidi& t : c.taksitler) {
                if (t.id.empty() || t.kalan() <= 0 || !t.vade.isValid())
                    continue;
                geciken += t.vade < bugun;
                if (t.vade.year() == bugun.year() && t.vade.month() == bugun.month())
                    bu_ay += t.kalan();
            }
        }
        std::map<std::string, long long> serbest, kasa;
        for (const DefterHareketi& h : d->hareketler) {
            if (!g.okur(h.dosya_id))
                continue;
            if (h.tur == "ucret_alacagi")
                serbest[h.muvekkil] += h.tutar;
            else if (h.tur == "ucret_alindi")
                serbest[h.muvekkil] -= h.serbest;
            else if (const HareketTuru* tur = hareket_turu(h.tur); tur && tur->emanet)
                kasa[h.muvekkil] += tur->emanet * h.tutar;
        }
        for (const auto& [kisi, deger] : serbest)
            alacak += std::max(0LL, deger);
        for (const auto& [kisi, deger] : kasa) {
            emanet += std::max(0LL, deger);
            borclu += deger < 0;
        }
    }
    return Json{{"ucret_alacagi", lira(alacak)},        {"acik_sozlesme_sayisi", acik},
                {"emanet_toplami", lira(emanet)},       {"masraf_borclu_sayisi", borclu},
                {"bu_ay_beklenen", lira(bu_ay)},        {"geciken_taksit_sayisi", geciken}};
}

// One item per instalment not yet fully paid, by due day.
Json Sunucu::beklenen_odemeler(const Baglam& b, const std::string& kisi_id)
{
    struct Oge {
        QDate vade;
        long long sozlesme_no;
        std::size_t sira;
        Json j;
    };
    std::vector<Oge> ogeler;
    const QDate bugun = Saat::bugun();
    for (const std::string& sahip : gorunen_sahipler(b)) {
        const FinansGorusu g = finans_gorusu(b, sahip);
        if (g.bos())
            continue;
        const auto d = defter(b, sahip);
        std::optional<KisiAdlari> adlar;
        for (const DefterSozlesmesi& c : d->sozlesmeler) {
            if (!g.okur(c.dosyalar) || (!kisi_id.empty() && !listede(c.muvekkiller, kisi_id)))
                continue;
            Json isimler;
            for (std::size_t i = 0; i < c.taksitler.size(); ++i) {
                const DefterTaksidi& t = c.taksitler[i];
                if (t.id.empty() || t.kalan() <= 0)
                    continue;
                if (isimler.is_null()) {
                    if (!adlar)
                        adlar = kisi_adlari(sahip);
                    isimler = Json::array();
                    for (const std::string& m : c.muvekkiller)
                        isimler.push_back(kisi_adi_bul(b, sahip, m, c.dosyalar, &*adlar));
                }
                Json j = Json::object();
                j["id"] = t.id;
                j["vade"] = t.vade.isValid() ? Json(ss(t.vade.toString(Qt::ISODate))) : Json(nullptr);
                j["tutar"] = lira(t.tutar);
                j["kalan_tutar"] = lira(t.kalan());
                j["odenen"] = lira(t.odenen);
                j["kismi"] = t.odenen > 0;
                j["kalan_gun"] = t.vade.isValid() ? Json(bugun.daysTo(t.vade)) : Json(nullptr);
                j["muvekkil_adlari"] = isimler;
                j["ilk_muvekkil"] = c.muvekkiller.empty() ? Json(nullptr) : Json(c.muvekkiller.front());
                j["sozlesme_id"] = std::to_string(c.id);
                j["sozlesme_no"] = c.no;
                ogeler.push_back({t.vade, c.no, i, std::move(j)});
            }
        }
    }
    std::stable_sort(ogeler.begin(), ogeler.end(), [](const Oge& x, const Oge& y) {
        if (x.vade != y.vade)
            return x.vade.isValid() != y.vade.isValid() ? x.vade.isValid() : x.vade < y.vade;
        return x.sozlesme_no != y.sozlesme_no ? x.sozlesme_no < y.sozlesme_no : x.sira < y.sira;
    });
    Json liste = Json::array();
    for (Oge& o : ogeler)
        liste.push_back(std::move(o.j));
    return Json{{"taksitler", liste}};
}

// Both balances of one client and their movements, newest first, over what the caller may read.
// The fee balance carries every contract the client is jointly liable for. The client's
// contracts (oldest first, with what was paid and what is left of each) and the instalments
// still expected of them come along for the client's account statement.
Json Sunucu::kisi_finansi(const Baglam& b, const Satir& kisi)
{
    const std::string id = std::to_string(kisi.id);
    long long ucret = 0, emanet = 0;
    Json hareketler = Json::array(), sozlesmeler = Json::array();
    const FinansGorusu g = finans_gorusu(b, kisi.sahip);
    if (!g.bos()) {
        const auto d = defter(b, kisi.sahip);
        std::map<long long, Json> kayitlar_;
        for (const Satir& s : satirlar("sozlesmeler", {kisi.sahip}))
            kayitlar_.emplace(s.id, s.veri);
        for (const DefterSozlesmesi& c : d->sozlesmeler)
            if (g.okur(c.dosyalar) && listede(c.muvekkiller, id)) {
                ucret += c.kalan();
                long long odenen = 0;
                for (const DefterTaksidi& t : c.taksitler)
                    odenen += t.odenen;
                const Json& v = kayitlar_[c.id];
                sozlesmeler.push_back({{"id", std::to_string(c.id)},
                                       {"no", c.no},
                                       {"tarih", c.tarih.empty() ? Json(nullptr) : Json(c.tarih)},
                                       {"ucret_yontemi", v.value("ucret_yontemi", Json(nullptr))},
                                       {"tutar", v.value("tutar", Json(nullptr))},
                                       {"yuzde", v.value("yuzde", Json(nullptr))},
                                       {"odenen", lira(odenen)},
                                       {"kalan", lira(c.kalan())}});
            }
        std::set<long long> kendi;
        for (const DefterHareketi& h : d->hareketler) {
            if (h.muvekkil != id || !g.okur(h.dosya_id))
                continue;
            kendi.insert(h.id);
            if (h.tur == "ucret_alacagi")
                ucret += h.tutar;
            else if (h.tur == "ucret_alindi")
                ucret -= h.serbest;
            else if (const HareketTuru* tur = hareket_turu(h.tur); tur)
                emanet += tur->emanet * h.tutar;
        }
        std::vector<Satir> satirlar_ = satirlar("hareketler", {kisi.sahip});
        std::erase_if(satirlar_, [&](const Satir& s) { return !kendi.count(s.id); });
        std::stable_sort(satirlar_.begin(), satirlar_.end(), [](const Satir& x, const Satir& y) {
            const std::string a = metin_ya_da_bos(x.veri, "tarih"), c = metin_ya_da_bos(y.veri, "tarih");
            return a != c ? a > c : x.id > y.id;
        });
        const KisiAdlari adlar = kisi_adlari(kisi.sahip);
        for (const Satir& s : satirlar_)
            hareketler.push_back(disa_ver(b, s, false, &adlar));
    }
    return Json{{"ucret_bakiyesi", lira(ucret)},
                {"emanet_bakiyesi", lira(emanet)},
                {"hareketler", hareketler},
                {"sozlesmeler", sozlesmeler},
                {"beklenen", g.bos() ? Json::array() : beklenen_odemeler(b, id)["taksitler"]}};
}

void Sunucu::finans_yollari()
{
    yol("GET", "/finans/ozet", Erisim::Veri, [this](Baglam& b) { return finans_ozeti(b); });
    yol("GET", "/finans/beklenen", Erisim::Veri, [this](Baglam& b) { return beklenen_odemeler(b, kirp(b.sorgu("kisi_id"))); });
    yol("GET", "/kisiler/{kisi_id}/finans", Erisim::Veri, [this](Baglam& b) {
        auto k = satir_bul(b.p("kisi_id"));
        bool okunur = k && k->tablo == "kisiler" && erisim_var(b, *k);
        if (k && k->tablo == "kisiler" && !okunur)
            for (const std::string& d : finans_gorusu(b, k->sahip).dosyalar)
                okunur = okunur || kisi_okunur(b, *k, d);
        if (!okunur)
            hata(404, "kayit_bulunamadi");
        return kisi_finansi(b, *k);
    });
}

}  // namespace sunucu
