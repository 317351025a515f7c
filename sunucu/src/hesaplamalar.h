// Legal calculations of the calculation window: interest (legal and advance rates, split at
// every change), the costs of opening a lawsuit, the statutory attorney fee and the enforcement
// cover calculation. Every figure comes from the versioned tariff files in veri/tarifeler/, each
// value with its date of force, its source and whether it was checked against the official text.
// Money is kept in kuruş as whole numbers; every item is rounded half away from zero to the
// kuruş and totals are sums of rounded items. Pure: no storage; "today" is an argument.
#pragma once

#include "ortak.h"

#include <QDate>

#include <map>
#include <string>
#include <vector>

namespace sunucu::hesap {

// A value of a tariff. `sayi` is kuruş for amounts, millionths for rates (4,55 % = 45500,
// binde 68,31 = 68310), a plain count for counts and 0/1 for rules.
struct Deger {
    long long sayi = 0;
    QDate yururluk;
    std::string kaynak;
    bool dogrulandi = false;
};

struct FaizOrani {
    QDate yururluk;
    long long milyonda = 0;   // yearly rate in millionths (24 % = 240000)
    std::string kaynak;
    bool dogrulandi = false;
};

// A rate history: each rate holds from its date of force to the next change.
struct FaizTarihcesi {
    std::string ad, dayanak;
    QDate gecerlilik_sonu;              // the history was last reviewed on this day
    std::vector<FaizOrani> oranlar;     // by date of force
    const FaizOrani* yururlukte(const QDate& gun) const;   // null before the first entry
};

// A yearly tariff version, in force from `yururluk`, reviewed for use until `gecerlilik_sonu`.
struct Surum {
    int yil = 0;
    QDate yururluk, gecerlilik_sonu;
};

struct HarcSurumu : Surum {
    std::map<std::string, Deger> basvurma, gider_avansi, tebligat_adedi;   // by court key
    Deger karar_ilam_binde, pesin_pay, maktu_karar, pesin_maktudan_az_olamaz;
    Deger vekalet_suret, baro_pulu, tebligat_ucreti;
    Deger icra_basvurma, icra_pesin, cezaevi;
    std::map<std::string, Deger> tahsil;   // by enforcement stage
};

struct Dilim {
    long long genislik = 0;   // kuruş; 0 for "everything above"
    long long milyonda = 0;
};

struct AautSurumu : Surum {
    std::vector<Dilim> dilimler;
    Deger dilim_kaynagi;                 // date of force, source and check of the brackets
    std::map<std::string, Deger> maktu;  // sulh, asliye, tuketici, icra
};

struct Tarifeler {
    FaizTarihcesi yasal, avans;
    std::vector<HarcSurumu> harclar;
    std::vector<AautSurumu> aaut;

    // Reads the three files; a missing or malformed value throws std::runtime_error naming it.
    static Tarifeler oku(const Json& faiz, const Json& harclar, const Json& aaut);
    // The files built into the server.
    static const Tarifeler& resmi();
};

struct Kalem {
    std::string ad;
    long long kurus = 0;
    bool dogrulandi = true;
    std::string aciklama, dayanak;
};

struct Sonuc {
    std::string baslik;
    std::vector<Kalem> kalemler;
    long long toplam = 0;
    bool toplam_kalem_toplami_degil = false;
    bool anapara_var = false;
    long long anapara = 0;
    std::vector<std::string> uyarilar;
    std::string aciklama;
    Json json() const;
};

// Interest type keys; "sabit" is the contractual fixed rate ("yasal" with a rate means the same).
bool faiz_turu_gecerli(const std::string& tur);

struct FaizGirdisi {
    long long anapara = 0;
    QDate baslangic, bitis;
    std::string tur;               // yasal, avans, avans_yari_yil, sabit
    bool sabit = false;            // a fixed contractual rate
    long long sabit_milyonda = 0;
};
struct DavaGirdisi {
    long long deger = 0;           // 0: a case without value (fixed fees)
    std::string mahkeme;           // sulh, asliye, tuketici
    int taraf_sayisi = 2;
};
struct VekaletGirdisi {
    long long deger = 0;
    std::string mahkeme;
};
struct IcraGirdisi {
    long long asil = 0, takip_masrafi = 0;
    std::string asama;             // haciz_oncesi, haciz_sonrasi, satis_sonrasi
    bool faizli = false;
    QDate faiz_baslangic;
    std::string faiz_turu;
};

Sonuc faiz(const FaizGirdisi& g, const Tarifeler& t = Tarifeler::resmi());
Sonuc dava(const DavaGirdisi& g, const QDate& bugun, const Tarifeler& t = Tarifeler::resmi());
Sonuc vekalet(const VekaletGirdisi& g, const QDate& bugun, const Tarifeler& t = Tarifeler::resmi());
Sonuc icra(const IcraGirdisi& g, const QDate& bugun, const Tarifeler& t = Tarifeler::resmi());

// Request bodies read into inputs; bad input throws HttpHatasi 400 with tutar_gecersiz,
// tarih_gecersiz, tarih_araligi_gecersiz, faiz_turu_gecersiz or gecersiz_bilgi {alan}.
FaizGirdisi faiz_girdisi(const Json& govde);
DavaGirdisi dava_girdisi(const Json& govde);
VekaletGirdisi vekalet_girdisi(const Json& govde);
IcraGirdisi icra_girdisi(const Json& govde, const QDate& bugun);

// One calculation from its request body, as the route answers it: "faiz", "dava", "vekalet", "icra".
Json hesapla(const std::string& islem, const Json& govde, const QDate& bugun, const Tarifeler& t = Tarifeler::resmi());

// Texts: "1.234,56 TL" and "%47,75".
std::string para_metni(long long kurus);
std::string yuzde_metni(long long milyonda);

}  // namespace sunucu::hesap
