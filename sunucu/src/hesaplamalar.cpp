// Legal calculations from the versioned tariff files (hesaplamalar.h), and their routes.
#include "hesaplamalar.h"
#include "sunucu.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sunucu::hesap {

namespace hesap_ic {

using Buyuk = __int128;   // kuruş × millionths × days does not fit in 64 bits

// Rounds pay / payda to the nearest whole number, halves away from zero (payda > 0).
long long bol_yuvarla(Buyuk pay, Buyuk payda)
{
    // Works on the magnitude because integer division cuts towards zero; the sign is put back at
    // the end. Adding half the divisor before dividing does the rounding, with both sides doubled
    // to stay whole: 5 / 2 is (10 + 2) / 4 = 3, −5 / 2 is −3, and 7 / 3 is (14 + 3) / 6 = 2. The
    // result itself must fit in 64 bits.
    const bool eksi = pay < 0;
    const Buyuk m = eksi ? -pay : pay;
    const Buyuk q = (2 * m + payda) / (2 * payda);
    return static_cast<long long>(eksi ? -q : q);
}

// The amount times a rate in millionths, to the kuruş.
long long oranla(long long kurus, long long milyonda) { return bol_yuvarla(Buyuk(kurus) * milyonda, 1000000); }

std::string tarih_metni(const QDate& d) { return ss(d.toString(QStringLiteral("dd.MM.yyyy"))); }

// Expects sayi to be 0 or more. With four places 90000 gives "9", 91000 gives "9,10" and 500 gives
// "0,05".
std::string ondalik(long long sayi, int basamak)   // sayi / 10^basamak, "," decimals, no trailing zeros
{
    long long bolen = 1;
    for (int i = 0; i < basamak; ++i)
        bolen *= 10;
    std::string s = std::to_string(sayi / bolen);
    long long kesir = sayi % bolen;
    if (kesir == 0)
        return s;
    std::string k = std::to_string(kesir);
    // The remainder has lost its leading zeros as a number: 500 of four places must read 0500, or
    // 0,05 would turn into 0,50.
    k.insert(0, basamak - k.size(), '0');
    // Two decimals at least, as rates are written (%9,10), more only when they are there.
    while (k.size() > 2 && k.back() == '0')
        k.pop_back();
    return s + "," + k;
}

// Millionths are thousandths with three decimals: 11380 gives "binde 11,38".
std::string binde_metni(long long milyonda) { return "binde " + ondalik(milyonda, 3); }

std::string gun_araligi(const QDate& a, const QDate& b) { return tarih_metni(a) + " – " + tarih_metni(b); }

// ---- Reading the tariff files ----------------------------------------------------------------

[[noreturn]] void bozuk(const std::string& yer) { throw std::runtime_error("tarife verisi bozuk: " + yer); }

// yer is the path inside the tariff data; each reader passes it on, lengthened by its own key, so
// that the error names the very value that is wrong.
QDate tarih_oku(const Json& j, const char* a, const std::string& yer)
{
    if (!j.is_object() || !j.contains(a) || !j[a].is_string())
        bozuk(yer + "." + a);
    const QDate d = QDate::fromString(qs(j[a].get<std::string>()), Qt::ISODate);
    if (!d.isValid())
        bozuk(yer + "." + a);
    return d;
}

// Lets neither negative nor infinite numbers through, so the rates and amounts built on it are 0
// or more. Zero is allowed.
double sayi_oku(const Json& j, const char* a, const std::string& yer)
{
    if (!j.is_object() || !j.contains(a) || !j[a].is_number())
        bozuk(yer + "." + a);
    const double x = j[a].get<double>();
    if (!std::isfinite(x) || x < 0)
        bozuk(yer + "." + a);
    return x;
}

// Brings each kind of value to a whole number, so that the calculations need no floating point:
// tutar in kuruş (1250.50 is 125050), yuzde, binde and oran in millionths (9, 11.38 and 0.25 are
// 90000, 11380 and 250000), adet as a plain count, kural as 1 or 0. The first key found in this
// order decides the unit, and the unit is not stored: the user of a Deger has to know it.
Deger deger_oku(const Json& j, const std::string& yer)
{
    if (!j.is_object())
        bozuk(yer);
    Deger d;
    // Rounding is needed, not cutting: 0.29 * 100 comes out just below 29 in a double.
    if (j.contains("tutar"))
        d.sayi = std::llround(sayi_oku(j, "tutar", yer) * 100);
    else if (j.contains("yuzde"))
        d.sayi = std::llround(sayi_oku(j, "yuzde", yer) * 10000);
    else if (j.contains("binde"))
        d.sayi = std::llround(sayi_oku(j, "binde", yer) * 1000);
    else if (j.contains("oran"))
        d.sayi = std::llround(sayi_oku(j, "oran", yer) * 1000000);
    else if (j.contains("adet"))
        d.sayi = std::llround(sayi_oku(j, "adet", yer));
    else if (j.contains("kural") && j["kural"].is_boolean())
        d.sayi = j["kural"].get<bool>() ? 1 : 0;
    else
        bozuk(yer);
    // Date of force, source and the verified flag are required for every value, since the texts
    // shown to the user quote them.
    d.yururluk = tarih_oku(j, "yururluk", yer);
    if (!j.contains("kaynak") || !j["kaynak"].is_string() || j["kaynak"].get<std::string>().empty())
        bozuk(yer + ".kaynak");
    d.kaynak = j["kaynak"].get<std::string>();
    if (!j.contains("dogrulandi") || !j["dogrulandi"].is_boolean())
        bozuk(yer + ".dogrulandi");
    d.dogrulandi = j["dogrulandi"].get<bool>();
    return d;
}

// Demands every key of the list, so that the later lookups with at() find them. Other keys in the
// data are ignored.
std::map<std::string, Deger> anahtarli_oku(const Json& j, const std::vector<std::string>& anahtarlar, const std::string& yer)
{
    std::map<std::string, Deger> m;
    for (const std::string& a : anahtarlar) {
        if (!j.is_object() || !j.contains(a))
            bozuk(yer + "." + a);
        m[a] = deger_oku(j[a], yer + "." + a);
    }
    return m;
}

// Returns a reference into j, so j has to live as long as the result is used. The key is tested
// first because a const Json must not be indexed by a key it lacks.
const Json& alt(const Json& j, const char* a, const std::string& yer)
{
    if (!j.is_object() || !j.contains(a))
        bozuk(yer + "." + a);
    return j[a];
}

// Guarantees at least one rate and ascending dates. faiz_dokumu uses the first and the last rate
// without asking, and the search for the rate of a day depends on the order.
FaizTarihcesi tarihce_oku(const Json& j, const std::string& yer)
{
    FaizTarihcesi t;
    if (!j.is_object() || !j.contains("ad") || !j.contains("dayanak") || !j["ad"].is_string() || !j["dayanak"].is_string())
        bozuk(yer);
    t.ad = j["ad"].get<std::string>();
    t.dayanak = j["dayanak"].get<std::string>();
    t.gecerlilik_sonu = tarih_oku(j, "gecerlilik_sonu", yer);
    const Json& l = alt(j, "oranlar", yer);
    if (!l.is_array() || l.empty())
        bozuk(yer + ".oranlar");
    for (std::size_t i = 0; i < l.size(); ++i) {
        const std::string y = yer + ".oranlar[" + std::to_string(i) + "]";
        // "oran" is the yearly rate in per cent here.
        Json kopya = l[i];
        if (!kopya.is_object() || !kopya.contains("oran"))
            bozuk(y + ".oran");
        kopya["yuzde"] = kopya["oran"];
        kopya.erase("oran");
        Deger d = deger_oku(kopya, y);
        t.oranlar.push_back({d.yururluk, d.sayi, d.kaynak, d.dogrulandi});
    }
    // With two entries of the same day the file's order is kept, and yururlukte takes the later
    // one.
    std::stable_sort(t.oranlar.begin(), t.oranlar.end(), [](const FaizOrani& a, const FaizOrani& b) { return a.yururluk < b.yururluk; });
    return t;
}

// Fills the part that fee and attorney tariffs have in common: the year and the days between which
// the version holds.
void surum_oku(Surum& s, const Json& j, const std::string& yer)
{
    if (!j.is_object() || !j.contains("yil") || !j["yil"].is_number_integer())
        bozuk(yer + ".yil");
    s.yil = j["yil"].get<int>();
    s.yururluk = tarih_oku(j, "yururluk", yer);
    s.gecerlilik_sonu = tarih_oku(j, "gecerlilik_sonu", yer);
}

// These keys are used on both sides: the tariff files must have a value for each, and request
// bodies may name only these. A new key therefore needs its values in every version of the data.
const std::vector<std::string> MAHKEMELER = {"sulh", "asliye", "tuketici"};
const std::vector<std::string> ASAMALAR = {"haciz_oncesi", "haciz_sonrasi", "satis_sonrasi"};

// Reads one version completely or throws at the first value that is missing or malformed, so that
// no half-filled version gets into a calculation.
HarcSurumu harc_oku(const Json& j, const std::string& yer)
{
    HarcSurumu h;
    surum_oku(h, j, yer);
    // Reads a single value under its key and gives deger_oku the path for the error text.
    auto tek = [&](const char* a) { return deger_oku(alt(j, a, yer), yer + "." + a); };
    h.basvurma = anahtarli_oku(alt(j, "basvurma_harci", yer), MAHKEMELER, yer + ".basvurma_harci");
    h.gider_avansi = anahtarli_oku(alt(j, "gider_avansi", yer), MAHKEMELER, yer + ".gider_avansi");
    h.tebligat_adedi = anahtarli_oku(alt(j, "taraf_basina_tebligat", yer), MAHKEMELER, yer + ".taraf_basina_tebligat");
    h.karar_ilam_binde = tek("karar_ilam_harci");
    h.pesin_pay = tek("pesin_harc_payi");
    h.maktu_karar = tek("maktu_karar_harci");
    h.pesin_maktudan_az_olamaz = tek("pesin_harc_maktudan_az_olamaz");
    h.vekalet_suret = tek("vekalet_suret_harci");
    h.baro_pulu = tek("baro_pulu");
    h.tebligat_ucreti = tek("tebligat_ucreti");
    h.icra_basvurma = tek("icra_basvurma_harci");
    h.icra_pesin = tek("icra_pesin_harci");
    h.cezaevi = tek("cezaevi_harci");
    h.tahsil = anahtarli_oku(alt(j, "tahsil_harci", yer), ASAMALAR, yer + ".tahsil_harci");
    return h;
}

// Reads one version of the attorney tariff: the brackets of the proportional fee, which must stand
// in the file from the lowest up, and the fixed fees.
AautSurumu aaut_oku(const Json& j, const std::string& yer)
{
    AautSurumu a;
    surum_oku(a, j, yer);
    const Json& n = alt(j, "nispi", yer);
    const Json& dl = alt(n, "dilimler", yer + ".nispi");
    if (!dl.is_array() || dl.empty())
        bozuk(yer + ".nispi.dilimler");
    for (std::size_t i = 0; i < dl.size(); ++i) {
        const std::string y = yer + ".nispi.dilimler[" + std::to_string(i) + "]";
        const bool son = i + 1 == dl.size();
        Dilim d;
        d.milyonda = std::llround(sayi_oku(dl[i], "yuzde", y) * 10000);
        // Every bracket has a width but the last, which takes everything above.
        if (son) {
            // The last bracket must say null for its width. One with an amount is refused instead
            // of the amount being ignored.
            if (!dl[i].contains("tutar") || !dl[i]["tutar"].is_null())
                bozuk(y + ".tutar");
        } else {
            d.genislik = std::llround(sayi_oku(dl[i], "tutar", y) * 100);
            // A width of 0 would make nispi_ucret treat the bracket as unlimited and never reach
            // those after it.
            if (d.genislik <= 0)
                bozuk(y + ".tutar");
        }
        a.dilimler.push_back(d);
    }
    // All brackets share one date, source and verified flag. deger_oku can read them only along
    // with a value, so a count of 0 is put in; the sayi of dilim_kaynagi has no meaning.
    Json kaynak = n;
    kaynak.erase("dilimler");
    kaynak["adet"] = 0;
    a.dilim_kaynagi = deger_oku(kaynak, yer + ".nispi");
    // One key more than the courts: "icra" is the fixed fee for enforcement files, which icra
    // looks up.
    a.maktu = anahtarli_oku(alt(j, "maktu", yer), {"sulh", "asliye", "tuketici", "icra"}, yer + ".maktu");
    return a;
}

template <class S>
void surum_sirala(std::vector<S>& l, const std::string& yer)
{
    // An empty list is refused here so that surum_sec can fall back on the first version.
    if (l.empty())
        bozuk(yer);
    std::stable_sort(l.begin(), l.end(), [](const S& a, const S& b) { return a.yururluk < b.yururluk; });
}

// The paths in use start with ":/", which means the Qt resources inside the program. A file that
// can't be opened throws, and so does text that is not JSON.
Json dosya_oku(const char* yol)
{
    QFile f(QString::fromLatin1(yol));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("tarife dosyası bulunamadı: ") + yol);
    return Json::parse(f.readAll().toStdString());
}

// ---- Choosing what is in force ---------------------------------------------------------------

// The version in force on the day; a day outside the data uses the nearest version and says so.
template <class S>
const S& surum_sec(const std::vector<S>& l, const QDate& gun, const std::string& ad, std::vector<std::string>& uyarilar)
{
    // The list ascends by date, so the last version that has begun by the day is the newest one.
    // With versions from 1 January 2024 and 1 January 2025, a day in June 2024 takes the first,
    // and one in 2023 also takes the first, but with a warning. The result points into l, which
    // must outlive it.
    const S* secilen = nullptr;
    for (const S& s : l)
        if (s.yururluk <= gun)
            secilen = &s;
    if (!secilen) {
        secilen = &l.front();
        uyarilar.push_back(ad + " verisi " + tarih_metni(secilen->yururluk) + " tarihinden başlıyor; hesap günü (" +
                           tarih_metni(gun) + ") daha önce. " + std::to_string(secilen->yil) +
                           " tarifesi kullanıldı — o günün tarifesini kontrol et.");
    } else if (gun > secilen->gecerlilik_sonu) {
        // The chosen version has run out by that day. The calculation goes on with it, and the
        // warning tells the user which tariff was used.
        uyarilar.push_back(ad + " verisinde hesap gününe (" + tarih_metni(gun) + ") ait tarife yok; en son " +
                           std::to_string(secilen->yil) + " tarifesi (" + tarih_metni(secilen->gecerlilik_sonu) +
                           " tarihine kadar) kullanıldı — yeni tarifeyi kontrol et.");
    }
    return *secilen;
}

// Adds a warning only if the same text is not there yet, which matters in icra, where the warnings
// of the interest join those of the tariffs.
void uyari_ekle(std::vector<std::string>& l, const std::string& u)
{
    if (std::find(l.begin(), l.end(), u) == l.end())
        l.push_back(u);
}

// Ends in a full stop in both cases, so callers can append the next sentence after a space.
std::string kaynakli(const Deger& d)
{
    return "Yürürlük " + tarih_metni(d.yururluk) + "; kaynak: " + d.kaynak + (d.dogrulandi ? "." : " (resmî metinle doğrulanmadı).");
}

const char* mahkeme_adi(const std::string& m)
{
    if (m == "sulh")
        return "Sulh hukuk";
    if (m == "tuketici")
        return "Tüketici mahkemesi";
    // What remains is "asliye"; other keys were refused when the request was read.
    return "Asliye hukuk / ticaret / iş / aile";
}

const char* asama_adi(const std::string& a)
{
    if (a == "haciz_oncesi")
        return "Haciz öncesi ödeme";
    if (a == "satis_sonrasi")
        return "Satış sonrası";
    // What remains is "haciz_sonrasi"; the stage was checked when the request was read.
    return "Haciz sonrası";
}

// Adds in whole kuruş. Lines may be negative, like the deduction of the advance fee in icra.
long long toplam_kurus(const std::vector<Kalem>& l)
{
    long long t = 0;
    for (const Kalem& k : l)
        t += k.kurus;
    return t;
}

// ---- Interest --------------------------------------------------------------------------------

// A stretch of days [bas, son) at one rate. The start day counts and the end day does not, so
// the days of consecutive stretches add up to son − bas of the whole calculation.
struct Donem {
    QDate bas, son;
    // Points into the rates of the FaizTarihcesi, which must outlive the stretch.
    const FaizOrani* oran = nullptr;   // null: the data has no rate for these days
    QDate referans;                    // half-year rule: the day whose rate applies
};

// Cuts the days wherever a new rate takes force. With a change on 10 March, 1 March to 1 April
// gives [1 March, 10 March) with 9 days and [10 March, 1 April) with 22, together the 31 days of
// the whole. Equal days give an empty list.
std::vector<Donem> degisim_donemleri(const FaizTarihcesi& t, const QDate& bas, const QDate& son)
{
    std::vector<Donem> l;
    QDate a = bas;
    while (a < son) {
        QDate sonraki = son;
        // The rates ascend, so the first one later than a is the next change. Strictly later is
        // what moves the loop forward; a change on day a itself would give an empty stretch again
        // and again.
        for (const FaizOrani& o : t.oranlar)
            if (o.yururluk > a) {
                sonraki = std::min(o.yururluk, son);
                break;
            }
        // No change lies inside the stretch, so the rate of its first day holds throughout. Days
        // before the first known rate form a stretch of their own with a null rate.
        l.push_back({a, sonraki, t.yururlukte(a), {}});
        a = sonraki;
    }
    return l;
}

// 3095 m.2/1: the advance rate in force on 31 December applies to the first half of the next
// year, the one in force on 30 June to the second half.
std::vector<Donem> yariyil_donemleri(const FaizTarihcesi& t, const QDate& bas, const QDate& son)
{
    // Cuts at 1 January and 1 July, whatever changes lie between. 15 May 2024 to 10 January 2025
    // gives three stretches: up to 1 July with the rate of 31 December 2023, up to 1 January with
    // that of 30 June 2024, and the last nine days with that of 31 December 2024.
    std::vector<Donem> l;
    QDate a = bas;
    while (a < son) {
        const bool ilk_yari = a.month() <= 6;
        const QDate yari_sonu = ilk_yari ? QDate(a.year(), 7, 1) : QDate(a.year() + 1, 1, 1);
        const QDate referans = ilk_yari ? QDate(a.year() - 1, 12, 31) : QDate(a.year(), 6, 30);
        const QDate b = std::min(yari_sonu, son);
        // The rate is looked up for the reference day, not for a. It is null if the data begins
        // after that day, even if it covers the stretch itself.
        l.push_back({a, b, t.yururlukte(referans), referans});
        a = b;
    }
    return l;
}

// Simple interest of one stretch. Always 365 days a year, leap years too, as the courts and the
// enforcement offices reckon it.
long long donem_faizi(long long anapara, long long milyonda, long long gun)
{
    // Multiplies everything first and rounds once at the end. 10.000 TL at 9% for 73 days: 1000000
    // × 90000 × 73 / 365000000 = 18000 kuruş, that is 180 TL.
    return bol_yuvarla(Buyuk(anapara) * milyonda * gun, Buyuk(1000000) * 365);
}

// The interest worked out line by line, without the principal. faiz shows the lines as they are;
// icra folds them into a single one.
struct FaizDokumu {
    std::vector<Kalem> kalemler;
    std::vector<std::string> uyarilar;
    std::string baslik, dayanak;
    std::string kaynaklar;   // the rates used with their dates of force and sources, once each
};

// Cuts the time into stretches with one rate each, by the rule the kind of interest asks for, and
// makes one line of each. A contractual rate needs no cutting and leaves before the tariffs are
// touched. Expects bitis not to be before baslangic, which the readers of the request bodies
// check.
FaizDokumu faiz_dokumu(const FaizGirdisi& g, const Tarifeler& t)
{
    FaizDokumu d;
    const std::string para = para_metni(g.anapara);
    if (g.sabit || g.tur == "sabit") {
        // The end day is not counted: 1 January to 31 January is 30 days.
        const long long gun = g.baslangic.daysTo(g.bitis);
        d.baslik = "Sözleşmedeki sabit oran (yıllık " + yuzde_metni(g.sabit_milyonda) + ")";
        d.dayanak = "Sözleşme; TBK m.88, m.120";
        Kalem k;
        k.ad = "Faiz " + gun_araligi(g.baslangic, g.bitis) + " (" + yuzde_metni(g.sabit_milyonda) + ", " + std::to_string(gun) + " gün)";
        k.kurus = donem_faizi(g.anapara, g.sabit_milyonda, gun);
        k.aciklama = para + " × " + yuzde_metni(g.sabit_milyonda) + " × " + std::to_string(gun) +
                     " gün / 365. Sözleşmedeki sabit yıllık oran; tarifeden değer kullanılmadı.";
        k.dayanak = d.dayanak;
        d.kalemler.push_back(k);
        return d;
    }
    const bool yari = g.tur == "avans_yari_yil";
    // Both forms of advance interest use the same history; they differ only in how the days are
    // cut.
    const FaizTarihcesi& tarihce = g.tur == "yasal" ? t.yasal : t.avans;
    if (g.tur == "yasal")
        d.baslik = "Yasal faiz (" + tarihce.dayanak + ")";
    else if (yari)
        d.baslik = "Avans faizi — yarıyıl oranlarıyla (" + tarihce.dayanak + ")";
    else
        d.baslik = "Avans faizi — TCMB değişiklik günlerine göre (" + tarihce.dayanak + ")";
    d.dayanak = yari ? tarihce.dayanak + " c.2" : tarihce.dayanak;

    // Both functions return stretches without gaps, in order of time, so the lines below need no
    // sorting.
    std::vector<Donem> donemler = yari ? yariyil_donemleri(tarihce, g.baslangic, g.bitis)
                                       : degisim_donemleri(tarihce, g.baslangic, g.bitis);
    if (donemler.empty()) {   // same start and end: one line of nothing, at the rate of the day
        const QDate a = g.baslangic;
        // The rule for the reference day is applied here once more, since yariyil_donemleri
        // returns nothing for an empty range. Without the half-year rule the day itself is the
        // reference.
        const QDate referans = !yari ? a : a.month() <= 6 ? QDate(a.year() - 1, 12, 31) : QDate(a.year(), 6, 30);
        donemler.push_back({a, a, tarihce.yururlukte(referans), referans});
    }
    long long oransiz_gun = 0;
    // Compares the entries themselves, not their percentages: two entries with the same rate but
    // different dates are both listed, while one that covers several stretches is listed once.
    std::vector<const FaizOrani*> kullanilan;
    for (const Donem& p : donemler) {
        const long long gun = p.bas.daysTo(p.son);
        Kalem k;
        k.dayanak = d.dayanak;
        // Days without a known rate stay visible as a line of their own, marked as not verified,
        // and are counted for the warning below. No rate is guessed for them.
        if (!p.oran) {
            oransiz_gun += gun;
            k.ad = "Oran bilinmiyor " + gun_araligi(p.bas, p.son) + " (" + std::to_string(gun) + " gün)";
            k.dogrulandi = false;
            k.aciklama = tarihce.ad + " verisi " + tarih_metni(tarihce.oranlar.front().yururluk) +
                         " tarihinden başlıyor; bu günler için faiz hesaplanmadı.";
            d.kalemler.push_back(k);
            continue;
        }
        k.ad = "Faiz " + gun_araligi(p.bas, p.son) + " (" + yuzde_metni(p.oran->milyonda) + ", " + std::to_string(gun) + " gün)";
        // Each stretch is rounded on its own, so the total is exactly the sum of the lines shown.
        k.kurus = donem_faizi(g.anapara, p.oran->milyonda, gun);
        if (std::find(kullanilan.begin(), kullanilan.end(), p.oran) == kullanilan.end()) {
            kullanilan.push_back(p.oran);
            d.kaynaklar += (d.kaynaklar.empty() ? "" : "; ") + yuzde_metni(p.oran->milyonda) + " yürürlük " +
                           tarih_metni(p.oran->yururluk) + ", " + p.oran->kaynak +
                           (p.oran->dogrulandi ? "" : " (resmî metinle doğrulanmadı)");
        }
        k.dogrulandi = p.oran->dogrulandi;
        k.aciklama = para + " × " + yuzde_metni(p.oran->milyonda) + " × " + std::to_string(gun) + " gün / 365. ";
        // Under the half-year rule the rate may differ from the one in force during the stretch
        // itself, so the text names the day it was taken from.
        if (yari)
            k.aciklama += tarih_metni(p.referans) + " günü yürürlükteki oran. ";
        k.aciklama += "Oranın yürürlüğü " + tarih_metni(p.oran->yururluk) + "; kaynak: " + p.oran->kaynak +
                      (p.oran->dogrulandi ? "." : " (resmî metinle doğrulanmadı).");
        d.kalemler.push_back(k);
    }
    if (oransiz_gun > 0)
        d.uyarilar.push_back("Başlangıç tarihi " + tarihce.ad + " verisinin ilk kaydından (" +
                             tarih_metni(tarihce.oranlar.front().yururluk) + ") önce; " + std::to_string(oransiz_gun) +
                             " gün için faiz hesaplanmadı.");
    // yururlukte knows no end, so the last rate simply runs on for later days; this warning is
    // what tells the user.
    if (g.bitis > tarihce.gecerlilik_sonu)
        d.uyarilar.push_back(tarihce.ad + " oranları " + tarih_metni(tarihce.gecerlilik_sonu) +
                             " tarihine kadar gözden geçirildi; sonrası için son bilinen oran kullanıldı (" +
                             yuzde_metni(tarihce.oranlar.back().milyonda) + ", yürürlük " +
                             tarih_metni(tarihce.oranlar.back().yururluk) + ") — sonraki değişiklikleri kontrol et.");
    return d;
}

// ---- Attorney fee ----------------------------------------------------------------------------

struct Ucret {
    std::vector<Kalem> dilimler;   // the brackets used
    long long nispi = 0;           // their sum
};

// Fills the brackets from the bottom up, each with at most its width. With 10% for the first
// 100.000 TL and 5% above, 250.000 TL gives 10.000 + 7.500 = 17.500 TL. A value of 0 gives no
// lines and a fee of 0.
Ucret nispi_ucret(const AautSurumu& a, long long deger)
{
    Ucret u;
    long long kalan = deger, alt_sinir = 0;
    for (std::size_t i = 0; i < a.dilimler.size() && kalan > 0; ++i) {
        const Dilim& d = a.dilimler[i];
        // A width that is not above 0 marks the last bracket, which takes all that is left and so
        // ends the loop.
        const long long pay = d.genislik > 0 ? std::min(kalan, d.genislik) : kalan;
        Kalem k;
        k.ad = (i == 0 ? "İlk " : "Sonraki ") + para_metni(pay) + " için " + yuzde_metni(d.milyonda);
        k.kurus = oranla(pay, d.milyonda);
        k.dogrulandi = a.dilim_kaynagi.dogrulandi;
        k.aciklama = std::to_string(i + 1) + ". dilim (" + para_metni(alt_sinir) + " üstü" +
                     (d.genislik > 0 ? ", " + para_metni(d.genislik) + " genişliğinde" : "") + "). AAÜT " +
                     std::to_string(a.yil) + ". " + kaynakli(a.dilim_kaynagi);
        k.dayanak = "AAÜT üçüncü kısım";
        // The rounded amounts are summed, so that nispi equals the sum of the lines.
        u.nispi += k.kurus;
        u.dilimler.push_back(k);
        kalan -= pay;
        // Used only for the text: the amount above which the next bracket starts.
        alt_sinir += pay;
    }
    return u;
}

}  // namespace hesap_ic

using namespace hesap_ic;

// ---- Public --------------------------------------------------------------------------------

const FaizOrani* FaizTarihcesi::yururlukte(const QDate& gun) const
{
    // Needs the rates in ascending order, as tarihce_oku leaves them; the last one begun by the
    // day wins. Null for a day before the first rate. The pointer is valid as long as the history
    // is neither changed nor destroyed.
    const FaizOrani* o = nullptr;
    for (const FaizOrani& x : oranlar)
        if (x.yururluk <= gun)
            o = &x;
    return o;
}

// Builds the tariffs from documents that are already parsed, so it does not care where they come
// from. Everything is checked here and the first fault throws with its path; the calculations then
// rely on sorted, non-empty lists and complete keys.
Tarifeler Tarifeler::oku(const Json& faiz, const Json& harclar, const Json& aaut)
{
    Tarifeler t;
    t.yasal = tarihce_oku(alt(faiz, "yasal", "faiz"), "faiz.yasal");
    t.avans = tarihce_oku(alt(faiz, "avans", "faiz"), "faiz.avans");
    const Json& hs = alt(harclar, "surumler", "harclar");
    // Must be a list before it is walked by index; that it isn't empty is checked by surum_sirala.
    if (!hs.is_array())
        bozuk("harclar.surumler");
    for (std::size_t i = 0; i < hs.size(); ++i)
        t.harclar.push_back(harc_oku(hs[i], "harclar.surumler[" + std::to_string(i) + "]"));
    surum_sirala(t.harclar, "harclar.surumler");
    const Json& as = alt(aaut, "surumler", "aaut");
    if (!as.is_array())
        bozuk("aaut.surumler");
    for (std::size_t i = 0; i < as.size(); ++i)
        t.aaut.push_back(aaut_oku(as[i], "aaut.surumler[" + std::to_string(i) + "]"));
    surum_sirala(t.aaut, "aaut.surumler");
    return t;
}

const Tarifeler& Tarifeler::resmi()
{
    // Read at the first call and kept until the program ends, so references into it stay valid. If
    // reading throws, nothing is kept and the next call tries again.
    static const Tarifeler t = oku(dosya_oku(":/veri/tarifeler/faiz.json"), dosya_oku(":/veri/tarifeler/harclar.json"),
                                   dosya_oku(":/veri/tarifeler/aaut.json"));
    return t;
}

// −1234567 kuruş gives "-12.345,67 TL", and 5 gives "0,05 TL".
std::string para_metni(long long kurus)
{
    const bool eksi = kurus < 0;
    // Negated as an unsigned number, because the smallest long long has no positive counterpart
    // and negating it directly would overflow.
    const unsigned long long m = eksi ? 0ULL - static_cast<unsigned long long>(kurus) : static_cast<unsigned long long>(kurus);
    std::string lira = std::to_string(m / 100);
    // Sets the points from right to left, so that the positions still to come are not shifted by
    // those already set.
    for (int i = static_cast<int>(lira.size()) - 3; i > 0; i -= 3)
        lira.insert(static_cast<std::size_t>(i), ".");
    const unsigned long long k = m % 100;
    return (eksi ? "-" : "") + lira + "," + (k < 10 ? "0" : "") + std::to_string(k) + " TL";
}

std::string yuzde_metni(long long milyonda) { return "%" + ondalik(milyonda, 4); }

// Kuruş become lira here and not earlier; up to this point everything was added in whole numbers.
// Empty texts and an empty list of warnings are left out instead of sent as empty.
Json Sonuc::json() const
{
    Json j = Json::object();
    j["baslik"] = baslik;
    Json l = Json::array();
    for (const Kalem& k : kalemler) {
        Json s = {{"ad", k.ad}, {"tutar", static_cast<double>(k.kurus) / 100.0}, {"dogrulandi", k.dogrulandi}};
        if (!k.aciklama.empty())
            s["aciklama"] = k.aciklama;
        if (!k.dayanak.empty())
            s["dayanak"] = k.dayanak;
        l.push_back(std::move(s));
    }
    j["kalemler"] = std::move(l);
    j["toplam"] = static_cast<double>(toplam) / 100.0;
    // Tells the reader that the lines don't add up to the total, as when the fixed fee replaces
    // the brackets in vekalet.
    j["toplam_kalem_toplami_degil"] = toplam_kalem_toplami_degil;
    if (anapara_var)
        j["anapara"] = static_cast<double>(anapara) / 100.0;
    if (!uyarilar.empty())
        j["uyarilar"] = uyarilar;
    if (!aciklama.empty())
        j["aciklama"] = aciklama;
    return j;
}

bool faiz_turu_gecerli(const std::string& tur)
{
    return tur == "yasal" || tur == "avans" || tur == "avans_yari_yil" || tur == "sabit";
}

// Puts the principal on top of the interest lines of faiz_dokumu. The principal is not a line
// itself, so the lines sum to the interest alone.
Sonuc faiz(const FaizGirdisi& g, const Tarifeler& t)
{
    FaizDokumu d = faiz_dokumu(g, t);
    Sonuc s;
    s.baslik = "Faiz hesabı — " + d.baslik + ", " + gun_araligi(g.baslangic, g.bitis);
    s.kalemler = std::move(d.kalemler);
    s.uyarilar = std::move(d.uyarilar);
    s.anapara_var = true;
    s.anapara = g.anapara;
    // 10.000 TL with 180 TL of interest gives a total of 10.180 TL.
    s.toplam = g.anapara + toplam_kurus(s.kalemler);
    s.aciklama = "Basit faiz: her dönem anapara × yıllık oran × gün / 365 (artık yılda da 365). Başlangıç günü sayılır, "
                 "bitiş günü sayılmaz; oran değiştiği gün yeni dönem başlar.";
    return s;
}

Sonuc dava(const DavaGirdisi& g, const QDate& bugun, const Tarifeler& t)
{
    Sonuc s;
    const HarcSurumu& h = surum_sec(t.harclar, bugun, "Harç ve gider", s.uyarilar);
    const bool tuketici = g.mahkeme == "tuketici";
    const std::string muaf = "Tüketicinin açtığı dava harçtan muaf (6502 s. TKHK m.73/1). ";
    long long muaf_toplam = 0;   // what a plaintiff who is not a consumer pays on top

    // Court fees go through this helper, which sets them to 0 for a consumer. The bar stamp and
    // the advances on costs are added directly, since a consumer pays them too.
    auto harc = [&](Kalem k, const Deger& d) {
        // A line counts as verified only if all the values that went into it are.
        k.dogrulandi = k.dogrulandi && d.dogrulandi;
        if (tuketici) {
            // The amount is noted for the total and for the text before it is set to 0.
            muaf_toplam += k.kurus;
            k.aciklama = muaf + "Davacı tüketici değilse " + para_metni(k.kurus) + ". " + k.aciklama;
            k.kurus = 0;
        }
        s.kalemler.push_back(std::move(k));
    };

    const Deger& basvurma = h.basvurma.at(g.mahkeme);
    harc({"Başvurma harcı", basvurma.sayi, true, kaynakli(basvurma), "Harçlar Kanunu (1) s. tarife A-I"}, basvurma);

    // A value of 0 stands for a case without a value, which takes the fixed fee.
    if (g.deger > 0) {
        // A quarter of the proportional decision fee now (Harçlar Kanunu m.28/1-a), not below the fixed fee.
        const long long nispi = bol_yuvarla(Buyuk(g.deger) * h.karar_ilam_binde.sayi * h.pesin_pay.sayi, Buyuk(1000000) * 1000000);
        Kalem k{"Peşin karar ve ilam harcı", nispi, h.karar_ilam_binde.dogrulandi && h.pesin_pay.dogrulandi, "",
                "Harçlar Kanunu m.28/1-a; (1) s. tarife A-III-1"};
        k.aciklama = para_metni(g.deger) + " × " + binde_metni(h.karar_ilam_binde.sayi) + " × " +
                     ondalik(h.pesin_pay.sayi, 6) + " (dörtte biri peşin). " + kaynakli(h.karar_ilam_binde);
        // Whether the fixed fee is the lower limit is itself a value of the tariff, 1 or 0, so it
        // can differ between versions.
        if (h.pesin_maktudan_az_olamaz.sayi && nispi < h.maktu_karar.sayi) {
            k.kurus = h.maktu_karar.sayi;
            // The fixed fee and the rule now decide the amount, so their flags count as well.
            k.dogrulandi = k.dogrulandi && h.maktu_karar.dogrulandi && h.pesin_maktudan_az_olamaz.dogrulandi;
            k.aciklama = "Hesaplanan " + para_metni(nispi) + " maktu karar harcının altında kaldığı için maktu harç (" +
                         para_metni(h.maktu_karar.sayi) + ") alınır. " + k.aciklama + " " + kaynakli(h.maktu_karar);
        }
        harc(std::move(k), h.karar_ilam_binde);
    } else {
        harc({"Maktu karar ve ilam harcı", h.maktu_karar.sayi, true,
              "Değeri olmayan dava: karar ve ilam harcı maktu, açılışta tamamı alınır. " + kaynakli(h.maktu_karar),
              "Harçlar Kanunu (1) s. tarife A-III-2"},
             h.maktu_karar);
    }
    harc({"Vekâlet suret harcı", h.vekalet_suret.sayi, true, kaynakli(h.vekalet_suret), "Harçlar Kanunu (1) s. tarife"},
         h.vekalet_suret);
    s.kalemler.push_back({"Baro pulu (vekâlet pulu)", h.baro_pulu.sayi, h.baro_pulu.dogrulandi, kaynakli(h.baro_pulu),
                          "Avukatlık Kanunu m.27"});

    const Deger& avans = h.gider_avansi.at(g.mahkeme);
    s.kalemler.push_back({"Gider avansı (tebligat dışı giderler)", avans.sayi, avans.dogrulandi,
                          std::string(mahkeme_adi(g.mahkeme)) + " için. Bilirkişi, keşif ve tanık giderleri dahil değil. " +
                              kaynakli(avans),
                          "HMK m.120"});
    const Deger& adet = h.tebligat_adedi.at(g.mahkeme);
    // Notices per party times parties: 5 for each of 2 parties makes 10, each at the price of one
    // notice.
    const long long tebligat_sayisi = adet.sayi * g.taraf_sayisi;
    s.kalemler.push_back({"Gider avansı: tebligat (" + std::to_string(g.taraf_sayisi) + " taraf × " + std::to_string(adet.sayi) + ")",
                          tebligat_sayisi * h.tebligat_ucreti.sayi, adet.dogrulandi && h.tebligat_ucreti.dogrulandi,
                          std::to_string(tebligat_sayisi) + " tebligat × " + para_metni(h.tebligat_ucreti.sayi) +
                              ". Tebligat ücreti: " + kaynakli(h.tebligat_ucreti) + " Taraf başına tebligat sayısı: " +
                              kaynakli(adet),
                          "HMK m.120; Tebligat Kanunu"});

    // Lines a consumer is exempt from are 0 by now, so the total leaves them out; the warning
    // below names their sum.
    s.toplam = toplam_kurus(s.kalemler);
    s.baslik = "Dava açılış masrafları — " + std::string(mahkeme_adi(g.mahkeme)) +
               (g.deger > 0 ? ", dava değeri " + para_metni(g.deger) : ", değeri olmayan (maktu) dava");
    if (tuketici)
        s.uyarilar.push_back("Harçlar, davacının tüketici olduğu varsayılarak alınmadı (6502 s. TKHK m.73/1). Davacı tüketici "
                             "değilse " + para_metni(muaf_toplam) + " harç da ödenir.");
    s.aciklama = std::to_string(h.yil) + " tarifesi (yürürlük " + tarih_metni(h.yururluk) +
                 "). Mahkeme, eksik kalan gider avansını ayrıca isteyebilir.";
    return s;
}

Sonuc vekalet(const VekaletGirdisi& g, const QDate& bugun, const Tarifeler& t)
{
    Sonuc s;
    const AautSurumu& a = surum_sec(t.aaut, bugun, "Avukatlık Asgari Ücret Tarifesi", s.uyarilar);
    const Deger& maktu = a.maktu.at(g.mahkeme);
    const std::string mahkeme = mahkeme_adi(g.mahkeme);
    s.baslik = "Vekâlet ücreti (AAÜT " + std::to_string(a.yil) + ") — " + mahkeme +
               (g.deger > 0 ? ", " + para_metni(g.deger) : ", değeri olmayan dava");
    const Kalem maktu_kalemi{"Maktu ücret (" + mahkeme + ")", maktu.sayi, maktu.dogrulandi,
                             "AAÜT " + std::to_string(a.yil) + " ikinci kısım ikinci bölüm. " + kaynakli(maktu),
                             "AAÜT ikinci kısım ikinci bölüm"};
    // Without a value there is nothing to apply brackets or an upper limit to.
    if (g.deger == 0) {
        s.kalemler.push_back(maktu_kalemi);
        s.toplam = maktu.sayi;
        s.aciklama = "Değeri olmayan dava: mahkemenin maktu ücreti.";
        return s;
    }
    Ucret u = nispi_ucret(a, g.deger);
    s.kalemler = std::move(u.dilimler);
    s.toplam = u.nispi;
    s.aciklama = "Üçüncü kısmın birikimli dilimleri: nispi ücret " + para_metni(u.nispi) + ".";
    if (u.nispi < maktu.sayi) {
        // The brackets stay for information; the fee is the court's fixed fee (AAÜT m.13).
        Kalem k = maktu_kalemi;
        k.ad = "Maktu ücrete yükseltildi (" + mahkeme + ")";
        k.aciklama = "Nispi ücret (" + para_metni(u.nispi) + ") maktu ücretin altında; ücret maktu ücrettir. " + k.aciklama;
        k.dayanak = "AAÜT m.13; ikinci kısım ikinci bölüm";
        s.kalemler.push_back(k);
        s.toplam = maktu.sayi;
        // The brackets stay in the list although they no longer count, so the lines add up to more
        // than the total.
        s.toplam_kalem_toplami_degil = true;
        s.aciklama += " Maktu ücretin altında kaldığı için " + para_metni(maktu.sayi) +
                      " uygulandı; dilim satırları bilgi içindir, toplama girmez.";
    }
    // Checked against the total after the fixed fee was applied, since that too can exceed the
    // value of the case.
    if (s.toplam > g.deger) {
        s.kalemler.push_back({"Üst sınır: kabul/ret edilen miktar", g.deger, true,
                              "Hükmedilen ücret kabul veya reddedilen miktarı geçemez.", "AAÜT m.13/2"});
        s.toplam = g.deger;
        s.toplam_kalem_toplami_degil = true;
        s.aciklama += " Ücret, kabul/ret edilen miktarı (" + para_metni(g.deger) + ") geçemeyeceği için onunla sınırlandı.";
    }
    return s;
}

// The order of the lines is part of the calculation: the collection and prison fees are reckoned
// on the sum of the lines added before them. A line put in earlier raises both fees, one put in
// after matrah does not.
Sonuc icra(const IcraGirdisi& g, const QDate& bugun, const Tarifeler& t)
{
    Sonuc s;
    const HarcSurumu& h = surum_sec(t.harclar, bugun, "Harç ve gider", s.uyarilar);
    const AautSurumu& a = surum_sec(t.aaut, bugun, "Avukatlık Asgari Ücret Tarifesi", s.uyarilar);
    s.baslik = "İcra kapak hesabı — " + std::string(asama_adi(g.asama)) + ", " + tarih_metni(bugun);

    s.kalemler.push_back({"Asıl alacak", g.asil, true, "Takip talebindeki asıl alacak (girilen tutar).", "İİK m.58"});
    if (g.faizli) {
        FaizGirdisi f;
        f.anapara = g.asil;
        f.baslangic = g.faiz_baslangic;
        // Interest runs up to today, which icra_girdisi makes sure is not before the start.
        f.bitis = bugun;
        f.tur = g.faiz_turu;
        FaizDokumu d = faiz_dokumu(f, t);
        // All stretches become one line whose text lists them singly. It counts as verified only
        // if each stretch does, so a stretch without a known rate clears the flag.
        Kalem k{"İşlemiş faiz " + gun_araligi(g.faiz_baslangic, bugun), toplam_kurus(d.kalemler), true, d.baslik + ": ",
                d.dayanak};
        for (std::size_t i = 0; i < d.kalemler.size(); ++i) {
            k.dogrulandi = k.dogrulandi && d.kalemler[i].dogrulandi;
            k.aciklama += (i ? "; " : "") + d.kalemler[i].ad + " = " + para_metni(d.kalemler[i].kurus);
        }
        k.aciklama += ". Basit faiz, gün/365.";
        if (!d.kaynaklar.empty())
            k.aciklama += " Oranlar: " + d.kaynaklar + ".";
        s.kalemler.push_back(std::move(k));
        for (const std::string& u : d.uyarilar)
            uyari_ekle(s.uyarilar, u);
    }
    s.kalemler.push_back({"Takip masrafları", g.takip_masrafi, true,
                          "Girilen tutar (tebligat, vekâlet harcı vb.); başvurma harcı ve peşin harç ayrı satırlarda.", "İİK m.59"});
    s.kalemler.push_back({"Başvurma harcı", h.icra_basvurma.sayi, h.icra_basvurma.dogrulandi, kaynakli(h.icra_basvurma),
                          "Harçlar Kanunu (1) s. tarife B-I"});
    // Reckoned on the principal alone, without interest or costs. It is charged here and taken off
    // the collection fee further down.
    const long long pesin = oranla(g.asil, h.icra_pesin.sayi);
    s.kalemler.push_back({"Peşin harç (" + binde_metni(h.icra_pesin.sayi) + ")", pesin, h.icra_pesin.dogrulandi,
                          para_metni(g.asil) + " × " + binde_metni(h.icra_pesin.sayi) + ". " + kaynakli(h.icra_pesin),
                          "Harçlar Kanunu (1) s. tarife B-III"});

    // The enforcement fee: the third part's brackets on the principal, not below the fixed fee
    // for enforcement files, never above the principal.
    const Deger& maktu = a.maktu.at("icra");
    // The same steps as in vekalet, but put into a single line: brackets, then the fixed fee as
    // the lower limit, then the principal as the upper one. With a principal of 2.000 TL and a
    // fixed fee of 6.000 TL the fee is 2.000 TL.
    const Ucret u = nispi_ucret(a, g.asil);
    Kalem v{"İcra vekâlet ücreti (AAÜT " + std::to_string(a.yil) + ")", u.nispi, a.dilim_kaynagi.dogrulandi, "",
            "AAÜT üçüncü kısım; m.13"};
    v.aciklama = "Asıl alacak üzerinden dilimlerle " + para_metni(u.nispi) + ". ";
    if (u.nispi < maktu.sayi) {
        v.kurus = maktu.sayi;
        v.dogrulandi = v.dogrulandi && maktu.dogrulandi;
        v.aciklama += "İcra takibi maktu ücretinin altında; maktu ücret (" + para_metni(maktu.sayi) + ") uygulandı. " +
                      kaynakli(maktu) + " ";
    }
    // Must come after the fixed fee was applied, as it is mostly the fixed fee that exceeds a
    // small principal.
    if (v.kurus > g.asil) {
        v.kurus = g.asil;
        v.aciklama += "Asıl alacağı geçemeyeceği için onunla sınırlandı. ";
    }
    v.aciklama += "Dilimler: " + kaynakli(a.dilim_kaynagi);
    s.kalemler.push_back(std::move(v));

    // The collection and prison fees are reckoned on everything the debtor pays before them.
    const long long matrah = toplam_kurus(s.kalemler);
    const Deger& oran = h.tahsil.at(g.asama);
    // The rate depends on the stage at which the debtor pays; the key was checked against
    // ASAMALAR.
    const long long tahsil = oranla(matrah, oran.sayi);
    s.kalemler.push_back({"Tahsil harcı (" + yuzde_metni(oran.sayi) + ")", tahsil, oran.dogrulandi,
                          std::string(asama_adi(g.asama)) + ": " + para_metni(matrah) + " × " + yuzde_metni(oran.sayi) +
                              ". " + kaynakli(oran),
                          "Harçlar Kanunu (1) s. tarife B-III-1"});
    // At most the collection fee is taken off, so the two together never fall below 0: with 50 TL
    // paid in advance and a fee of 30 TL, 30 TL are deducted.
    s.kalemler.push_back({"Peşin harç mahsubu", -std::min(pesin, tahsil), h.icra_pesin.dogrulandi,
                          "Takipte peşin alınan harç tahsil harcından düşülür. " + kaynakli(h.icra_pesin),
                          "Harçlar Kanunu (1) s. tarife B-III"});
    // Uses the same base as the collection fee, so neither fee is reckoned on the other, and the
    // deduction does not lower it.
    s.kalemler.push_back({"Cezaevi harcı (" + yuzde_metni(h.cezaevi.sayi) + ")", oranla(matrah, h.cezaevi.sayi),
                          h.cezaevi.dogrulandi, para_metni(matrah) + " × " + yuzde_metni(h.cezaevi.sayi) + ". " + kaynakli(h.cezaevi),
                          "Ceza infaz kurumları harcı"});
    s.toplam = toplam_kurus(s.kalemler);
    s.aciklama = "Harçlar " + std::to_string(h.yil) + " tarifesinden, vekâlet ücreti AAÜT " + std::to_string(a.yil) +
                 " tarifesinden. Tahsil ve cezaevi harcı " + para_metni(matrah) + " üzerinden.";
    return s;
}

// ---- Request bodies --------------------------------------------------------------------------

namespace hesap_ic {

// An amount in lira, at most 1 000 000 000 000 (the window's largest), as kuruş.
long long tutar_al(const Json& govde, const char* a, bool zorunlu, bool sifir_olur)
{
    // A missing field and null are the same: an error if the field is required, otherwise 0.
    const auto it = govde.find(a);
    if (it == govde.end() || it->is_null()) {
        if (zorunlu)
            hata(400, "tutar_gecersiz", {{"alan", a}});
        return 0;
    }
    if (!it->is_number())
        hata(400, "tutar_gecersiz", {{"alan", a}});
    const double x = it->get<double>();
    // The upper limit also bounds the later arithmetic: 10^12 lira are 10^14 kuruş, far within 64
    // bits.
    if (!std::isfinite(x) || x < 0 || x > 1e12)
        hata(400, "tutar_gecersiz", {{"alan", a}});
    const long long kurus = std::llround(x * 100);
    // Tested after rounding, so 0.004 lira counts as zero and is refused where zero is not
    // allowed.
    if (kurus == 0 && !sifir_olur)
        hata(400, "tutar_gecersiz", {{"alan", a}});
    return kurus;
}

// An ISO date (YYYY-MM-DD) within reason.
QDate tarih_al(const Json& govde, const char* a)
{
    const auto it = govde.find(a);
    if (it == govde.end() || !it->is_string() || it->get<std::string>().size() != 10)
        hata(400, "tarih_gecersiz", {{"alan", a}});
    const QDate d = QDate::fromString(qs(it->get<std::string>()), Qt::ISODate);
    // The bounds on the year also limit how many half-year stretches a calculation can have.
    if (!d.isValid() || d.year() < 1900 || d.year() > 2200)
        hata(400, "tarih_gecersiz", {{"alan", a}});
    return d;
}

// A key that passes here is one of gecerli, which is what lets the calculations look it up with
// at().
std::string anahtar_al(const Json& govde, const char* a, const std::vector<std::string>& gecerli)
{
    const auto it = govde.find(a);
    if (it == govde.end() || !it->is_string() || std::find(gecerli.begin(), gecerli.end(), it->get<std::string>()) == gecerli.end())
        hata(400, "gecersiz_bilgi", {{"alan", a}});
    return it->get<std::string>();
}

// sabit_olur is false for enforcement files, as their body has no field from which a contractual
// rate would be read.
std::string faiz_turu_al(const Json& govde, const char* a, bool sabit_olur)
{
    const auto it = govde.find(a);
    if (it == govde.end() || !it->is_string() || !faiz_turu_gecerli(it->get<std::string>()) ||
        (!sabit_olur && it->get<std::string>() == "sabit"))
        hata(400, "faiz_turu_gecersiz", {{"alan", a}});
    return it->get<std::string>();
}

}  // namespace hesap_ic

FaizGirdisi faiz_girdisi(const Json& govde)
{
    FaizGirdisi g;
    g.anapara = tutar_al(govde, "anapara", true, false);
    g.tur = faiz_turu_al(govde, "tur", true);
    g.baslangic = tarih_al(govde, "baslangic");
    g.bitis = tarih_al(govde, "bitis");
    // Equal days are allowed and lead to one line with no interest.
    if (g.bitis < g.baslangic)
        hata(400, "tarih_araligi_gecersiz");
    // A contractual rate: "yasal" with a rate (the window's wire form) or "sabit".
    const auto oran = govde.find("oran");
    // A null rate counts as none, so "yasal" with null stays statutory interest.
    const bool oran_var = oran != govde.end() && !oran->is_null();
    // A rate sent along with one of the advance kinds is ignored.
    if (g.tur == "sabit" || (g.tur == "yasal" && oran_var)) {
        // The order of the tests matters: whether the field is there, then whether it is a number,
        // and only then its value. Accepted are 0 to 1000 per cent.
        if (!oran_var || !oran->is_number() || !std::isfinite(oran->get<double>()) || oran->get<double>() < 0 ||
            oran->get<double>() > 1000)
            hata(400, "gecersiz_bilgi", {{"alan", "oran"}});
        g.sabit = true;
        // Per cent to millionths: 24.5 becomes 245000.
        g.sabit_milyonda = std::llround(oran->get<double>() * 10000);
        g.tur = "sabit";
    }
    return g;
}

DavaGirdisi dava_girdisi(const Json& govde)
{
    DavaGirdisi g;
    // May be missing or 0; both mean a case without a value.
    g.deger = tutar_al(govde, "deger", false, true);
    g.mahkeme = anahtar_al(govde, "mahkeme", MAHKEMELER);
    const auto it = govde.find("taraf_sayisi");
    // Missing or null leaves the number of parties at the default of the struct.
    if (it != govde.end() && !it->is_null()) {
        // Anything that is not a number becomes −1 and fails the range test below.
        const double x = it->is_number() ? it->get<double>() : -1;
        // Takes whole numbers from 1 to 50 in whatever form they are written: 2.0 passes, 2.5 does
        // not. Written as a negation, the range test also refuses a value that is not a number.
        if (!(x >= 1 && x <= 50) || x != std::floor(x))
            hata(400, "gecersiz_bilgi", {{"alan", "taraf_sayisi"}});
        g.taraf_sayisi = static_cast<int>(x);
    }
    return g;
}

VekaletGirdisi vekalet_girdisi(const Json& govde)
{
    VekaletGirdisi g;
    // As in dava_girdisi, a missing value or 0 leads to the fixed fee.
    g.deger = tutar_al(govde, "deger", false, true);
    g.mahkeme = anahtar_al(govde, "mahkeme", MAHKEMELER);
    return g;
}

IcraGirdisi icra_girdisi(const Json& govde, const QDate& bugun)
{
    IcraGirdisi g;
    g.asil = tutar_al(govde, "asil", true, false);
    g.takip_masrafi = tutar_al(govde, "takip_masrafi", false, true);
    g.asama = anahtar_al(govde, "asama", ASAMALAR);
    const auto it = govde.find("faiz_baslangic");
    // Missing, null and empty text all mean a file without interest, and faiz_turu is then not
    // looked at. Everything else must be a proper date.
    g.faizli = it != govde.end() && !it->is_null() && !(it->is_string() && it->get<std::string>().empty());
    if (g.faizli) {
        g.faiz_baslangic = tarih_al(govde, "faiz_baslangic");
        // A start in the future is refused; a start today gives an interest line of 0.
        if (g.faiz_baslangic > bugun)
            hata(400, "tarih_araligi_gecersiz", {{"alan", "faiz_baslangic"}});
        g.faiz_turu = faiz_turu_al(govde, "faiz_turu", false);
    }
    return g;
}

// The single entry to the four calculations. Each body is read and checked completely before its
// calculation runs, so the calculations themselves do not check again. bugun comes from outside,
// which makes the result depend on nothing but the arguments; interest alone does not need it, as
// its body names both days.
Json hesapla(const std::string& islem, const Json& govde, const QDate& bugun, const Tarifeler& t)
{
    if (!govde.is_object())
        hata(400, "gecersiz_bilgi");
    if (islem == "faiz")
        return faiz(faiz_girdisi(govde), t).json();
    if (islem == "dava")
        return dava(dava_girdisi(govde), bugun, t).json();
    if (islem == "vekalet")
        return vekalet(vekalet_girdisi(govde), bugun, t).json();
    if (islem == "icra")
        return icra(icra_girdisi(govde, bugun), bugun, t).json();
    hata(404, "islem_gecersiz");
}

}  // namespace sunucu::hesap

namespace sunucu {

// The calculations read no records and store nothing: any logged-in account may ask, and the
// calls stay out of the activity history.
void Sunucu::hesaplama_yollari()
{
    (void)hesap::Tarifeler::resmi();   // a broken tariff file stops the server at start, not mid-use
    // The handler takes its own copy of the name, because it is called long after the loop has
    // ended.
    for (const std::string islem : {"faiz", "dava", "vekalet", "icra"}) {
        yol("POST", "/hesap/" + islem, Erisim::Hesap, [islem](Baglam& b) {
            // Set before the calculation, so that it also holds when the request is refused with
            // an error.
            b.gecmise_yazma = true;
            // The day is asked for at every call, so a server that runs past midnight moves on to
            // the next day's tariff.
            return hesap::hesapla(islem, b.govde, Saat::bugun());
        });
    }
}

}  // namespace sunucu
