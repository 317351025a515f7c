/*
 * Turns a start day and an amount into a last day, and explains the result in Turkish sentences.
 * hesapla() first picks the recess rule, then takes the raw last day and passes it alternately
 * through the recess and working-day moves. The helpers append to the same step and warning lists,
 * so the order of calls is also the order in which the user reads the reasoning. The holiday
 * calendar and the templates come from JSON resources.
 */
#include "sure_motoru.h"

#include <QFile>

#include <algorithm>

namespace sunucu::sure {

namespace {

// Monday comes first because QDate::dayOfWeek() runs from 1 to 7 and gun_adi() subtracts 1. An
// invalid date gives 0, so gun_adi() needs a valid one.
const char* const GUN_ADLARI[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
const char* const AY_ADLARI[] = {"Ocak", "Şubat", "Mart",  "Nisan", "Mayıs", "Haziran",
                                 "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

std::string yaz(const QDate& d) { return ss(d.toString(QStringLiteral("dd.MM.yyyy"))); }
std::string gun_adi(const QDate& d) { return GUN_ADLARI[d.dayOfWeek() - 1]; }

Json veri_dosyasi(const char* yol)
{
    QFile f(QString::fromLatin1(yol));
    if (!f.open(QIODevice::ReadOnly))
        return Json::object();
    // The false turns parse exceptions off: malformed text gives a discarded value, which fails
    // the is_object() test in oku() and leaves the calendar empty.
    return Json::parse(f.readAll().toStdString(), nullptr, false);
}

// The judicial recess: 20 July – 31 August.
bool adli_tatilde(const QDate& d)
{
    return d >= QDate(d.year(), 7, 20) && d <= QDate(d.year(), 8, 31);
}

// hafta moves the day to 7 days after 31 August and uc_gun to 3 days after; uyari leaves the day
// alone but warns, and yok does nothing.
enum class TatilKurali { hafta, uc_gun, uyari, yok };

struct Tatil {
    TatilKurali kural;
    std::string dayanak;
};

Tatil tatil_kurali(const Girdi& g, std::vector<std::string>& uyarilar)
{
    if (g.dosya_var && !g.adli_tatile_tabi)
        return {TatilKurali::yok, ""};
    const std::string& kol = g.yargi_kolu;
    // Without a case file the branch is unknown, so yargi_kolu is ignored and the civil rule
    // stands in; adli_tatili_uygula() warns about that assumption if the rule acts.
    if (!g.dosya_var)
        return {TatilKurali::hafta, "HMK md. 104"};
    if (kol == "ceza" || kol == "sorusturma") {
        if (g.tutuklu) {
            uyarilar.push_back("Tutuklu dosya: tutuklu işler adli tatilde de görülür, adli tatil süreyi uzatmadı "
                               "(CMK md. 331).");
            return {TatilKurali::yok, ""};
        }
        return {TatilKurali::uc_gun, "CMK md. 331"};
    }
    if (kol == "idari")
        return {TatilKurali::hafta, "İYUK md. 61"};
    if (kol == "icra")
        return {TatilKurali::uyari, "İİK md. 338"};
    if (kol == "arabuluculuk")
        return {TatilKurali::uyari, ""};
    // Any branch not matched above, "hukuk" included, gets the civil rule.
    return {TatilKurali::hafta, "HMK md. 104"};
}

// The raw last day of the period, with its step sentence.
QDate ham_son_gun(const Girdi& g, std::vector<std::string>& adimlar)
{
    const QDate& b = g.baslangic;
    adimlar.push_back("Süre " + yaz(b) + " tarihinden sonraki gün işlemeye başlar; başlangıç günü sayılmaz.");
    const std::string miktar = std::to_string(g.miktar);
    if (g.birim == "gun") {
        // Adding the full amount already leaves the start day uncounted: 1 March plus 10 days is
        // 11 March.
        const QDate s = b.addDays(g.miktar);
        adimlar.push_back(miktar + " gün eklendi: " + yaz(s) + " " + gun_adi(s) + ".");
        return s;
    }
    if (g.birim == "hafta") {
        const QDate s = b.addDays(7LL * g.miktar);
        adimlar.push_back(miktar + " hafta: son gün başlangıçla aynı gün adı, " + yaz(s) + " " + gun_adi(s) + ".");
        return s;
    }
    // Years become months so that both share one clamping path: 29 February 2024 plus 1 year is 28
    // February 2025. Any unit other than gun, hafta and yil is taken as months here, so callers
    // must check birim_gecerli() first.
    const int ay = g.birim == "yil" ? 12 * g.miktar : g.miktar;
    const QDate s = b.addMonths(ay);   // Qt clamps to the month's last day
    const std::string ne = g.birim == "yil" ? miktar + " yıl" : miktar + " ay";
    // The day numbers differ only when the month was too short, as with 31 January plus 1 month.
    if (s.day() != b.day())
        adimlar.push_back(ne + ": " + std::string(AY_ADLARI[s.month() - 1]) + " ayında " + std::to_string(b.day()) +
                          ". gün olmadığından son gün ayın son günü, " + yaz(s) + " " + gun_adi(s) + ".");
    else
        adimlar.push_back(ne + ": son gün ayın aynı günü, " + yaz(s) + " " + gun_adi(s) + ".");
    return s;
}

// Why a day is not a working day ("Cumartesi", "Kurban Bayramı 2. gün"), or nothing.
std::optional<std::string> tatil_nedeni(const QDate& d, const TatilTakvimi& takvim)
{
    // Holidays are tested before weekends, so a full holiday on a Saturday is reported by its
    // name. A half day falls through and counts as a working day unless it is on a weekend.
    if (const TatilGunu* t = takvim.gun(d); t && !t->yarim)
        return t->ad;
    if (d.dayOfWeek() >= 6)
        return gun_adi(d);
    return std::nullopt;
}

// Moves past weekends and holidays; one step sentence for the whole run of days skipped.
QDate is_gunune_kaydir(QDate d, const TatilTakvimi& takvim, std::vector<std::string>& adimlar)
{
    std::vector<std::string> nedenler;
    const QDate ilk = d;
    while (auto neden = tatil_nedeni(d, takvim)) {
        // Only neighbouring repeats are merged, so a holiday whose days share one name is listed
        // once.
        if (nedenler.empty() || nedenler.back() != *neden)
            nedenler.push_back(*neden);
        d = d.addDays(1);
    }
    if (d == ilk)
        return d;
    std::string liste;
    for (std::size_t i = 0; i < nedenler.size(); ++i)
        liste += (i ? ", " : "") + nedenler[i];
    // d is already the working day, so the skipped run ends one day earlier.
    const std::string aralik = ilk.daysTo(d) == 1 ? yaz(ilk) : yaz(ilk) + "–" + yaz(d.addDays(-1));
    adimlar.push_back(aralik + " iş günü değil (" + liste + "); son gün izleyen ilk iş günü, " + yaz(d) + " " +
                      gun_adi(d) + ".");
    return d;
}

QDate adli_tatili_uygula(const QDate& d, const Tatil& tatil, bool dosya_var, std::vector<std::string>& adimlar,
                         std::vector<std::string>& uyarilar)
{
    if (!adli_tatilde(d) || tatil.kural == TatilKurali::yok)
        return d;
    const QDate bitis(d.year(), 8, 31);
    if (tatil.kural == TatilKurali::uyari) {
        uyarilar.push_back("Son gün adli tatile (20 Temmuz – 31 Ağustos) rastlıyor; bu dosya türünde tatilin süreye "
                           "etkisi işin türüne göre değişir" +
                           (tatil.dayanak.empty() ? std::string() : " (" + tatil.dayanak + ")") +
                           ". Son gün uzatılmadı: kendin denetle.");
        return d;
    }
    const bool hafta = tatil.kural == TatilKurali::hafta;
    // Counted from 31 August, not from d, so every last day inside the recess gives the same
    // result: 7 September or 3 September.
    const QDate yeni = bitis.addDays(hafta ? 7 : 3);
    adimlar.push_back(yaz(d) + " adli tatile (20 Temmuz – 31 Ağustos) rastlıyor; süre tatilin bitiminden itibaren " +
                      (hafta ? "bir hafta" : "üç gün") + " uzar (" + tatil.dayanak + "): " + yaz(yeni) + " " +
                      gun_adi(yeni) + ".");
    if (!dosya_var)
        uyarilar.push_back("Dosya seçilmedi: adli tatil hukuk davalarının kuralıyla uygulandı. Dosya ceza, icra ya da "
                           "tatile tabi olmayan bir işse son gün değişebilir.");
    return yeni;
}

} // namespace

TatilTakvimi TatilTakvimi::oku(const Json& veri)
{
    TatilTakvimi t;
    if (!veri.is_object())
        return t;
    // The defaults 0 and -1 form an empty range, so yil_var() is false for every year and
    // hesapla() warns.
    t.ilk_yil_ = veri.value("ilk_yil", 0);
    t.son_yil_ = veri.value("son_yil", -1);
    for (const Json& g : veri.value("gunler", Json::array())) {
        const QDate d = QDate::fromString(qs(g.value("tarih", "")), Qt::ISODate);
        // Entries with an unreadable date are skipped; for a repeated date the later entry wins.
        if (d.isValid())
            t.gunler_[d] = TatilGunu{g.value("ad", ""), g.value("yarim", false)};
    }
    return t;
}

const TatilTakvimi& TatilTakvimi::resmi()
{
    // Read once, on the first call, and shared from then on.
    static const TatilTakvimi t = oku(veri_dosyasi(":/veri/tatiller.json"));
    return t;
}

const TatilGunu* TatilTakvimi::gun(const QDate& tarih) const
{
    // The pointer refers into the map, so it must not outlive the calendar.
    const auto it = gunler_.find(tarih);
    return it == gunler_.end() ? nullptr : &it->second;
}

bool birim_gecerli(const std::string& birim)
{
    return birim == "gun" || birim == "hafta" || birim == "ay" || birim == "yil";
}

Sonuc hesapla(const Girdi& g, const TatilTakvimi& takvim)
{
    Sonuc s;
    const Tatil tatil = tatil_kurali(g, s.uyarilar);
    QDate d = ham_son_gun(g, s.adimlar);
    if (g.dosya_var && !g.adli_tatile_tabi && adli_tatilde(d))
        s.adimlar.push_back(yaz(d) + " adli tatile rastlıyor; dosya adli tatile tabi olmadığından süre uzamaz.");
    // A weekend just before the recess can roll the day into it: the recess is looked at again
    // after the move to a working day (once at most: its end is never inside it).
    bool tatile_bakildi = false;
    auto adli_tatil = [&] {
        // Under the uyari rule the day stays inside the recess, so without the flag the second
        // call would repeat the warning.
        if (tatile_bakildi || !adli_tatilde(d))
            return;
        tatile_bakildi = true;
        d = adli_tatili_uygula(d, tatil, g.dosya_var, s.adimlar, s.uyarilar);
    };
    adli_tatil();
    d = is_gunune_kaydir(d, takvim, s.adimlar);
    adli_tatil();
    // The extended day can itself be a day off. Saturday 19 July 2025 rolls to Monday 21 July, the
    // one-week rule gives Sunday 7 September, and this pass moves it to Monday 8 September, if no
    // holiday intervenes.
    d = is_gunune_kaydir(d, takvim, s.adimlar);
    s.son_gun = d;

    // The start and the final day may lie in different years; the break keeps it to one warning
    // even if both are uncovered.
    for (int yil : {g.baslangic.year(), d.year()})
        if (!takvim.yil_var(yil)) {
            s.uyarilar.push_back(std::to_string(yil) + " yılının resmî tatilleri verilerde yok: yalnız hafta sonları "
                                 "atlandı. Son günü resmî tatillere göre kendin denetle.");
            break;
        }
    if (const TatilGunu* t = takvim.gun(d); t && t->yarim)
        s.uyarilar.push_back("Son gün " + t->ad + " (yarım gün): öğleden sonra resmî tatil. İşlemi öğleden önce yap.");
    // An unset bugun is an invalid date and skips both notices.
    if (g.bugun.isValid()) {
        if (d == g.bugun)
            s.uyarilar.push_back("Son gün bugün.");
        else if (d < g.bugun)
            s.uyarilar.push_back("Son gün geçmiş: " + yaz(d) + ".");
    }
    return s;
}

Json sablonlar(const std::string& kol)
{
    static const Json tumu = veri_dosyasi(":/veri/sure_sablonlari.json").value("sablonlar", Json::array());
    Json sonuc = Json::array();
    for (const Json& s : tumu) {
        const Json kollar = s.value("kollar", Json::array());
        // A template without kollar is listed only when kol is empty.
        if (!kol.empty() && std::find(kollar.begin(), kollar.end(), Json(kol)) == kollar.end())
            continue;
        // at() throws if a template lacks one of these keys.
        sonuc.push_back({{"kod", s.at("kod")},
                         {"ad", s.at("ad")},
                         {"miktar", s.at("miktar")},
                         {"birim", s.at("birim")},
                         {"dayanak", s.at("dayanak")}});
    }
    return sonuc;
}

}  // namespace sunucu::sure
