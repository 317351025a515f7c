// The AI operations: correction, revision, drafting, the help assistant and the recognition of a
// document. The server holds the prompts, sends the provider only what an operation needs (never
// another user's private note), checks every answer before the client sees it and logs each
// operation (kind, time, outcome; never the text) for the status page.
#include "sunucu.h"
#include "tebligat.h"
#include "tebligat_ocr.h"
#include "yapay_zeka.h"
#include "yazi_donusumu.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <set>

namespace sunucu {

namespace {

// Limits checked before the provider is asked: a correction of about twenty pages at once.
constexpr std::size_t YZ_AZAMI_PARAGRAF = 400;
constexpr std::size_t YZ_AZAMI_PARAGRAF_UZUNLUGU = 6000;   // code points
constexpr std::size_t YZ_AZAMI_TOPLAM = 40000;
constexpr std::size_t YZ_AZAMI_ISTEK = 2000;
constexpr std::size_t YZ_AZAMI_ANLATIM = 20000;
constexpr std::size_t YZ_ASGARI_ANLATIM = 20;
constexpr std::size_t YZ_AZAMI_MESAJ = 60;
constexpr std::size_t YZ_AZAMI_MESAJ_UZUNLUGU = 8000;
constexpr int YZ_AZAMI_BELGE_METNI = 30000;   // the document text the recognition reads
constexpr int YZ_SON_ISLEM = 10;

// Petition kinds in the order the drafting dialog offers them; the writing kinds' keys where
// one fits (ihtarname, diger).
const std::vector<std::pair<std::string, std::string>>& yz_dilekce_turleri()
{
    static const std::vector<std::pair<std::string, std::string>> turler = [] {
        std::vector<std::pair<std::string, std::string>> t = {
            {"dava", "Dava dilekçesi"},
            {"cevap", "Cevap dilekçesi"},
            {"cevaba_cevap", "Cevaba cevap (replik) dilekçesi"},
            {"bilirkisi_itiraz", "Bilirkişi raporuna itiraz"},
            {"istinaf", "İstinaf başvuru dilekçesi"},
            {"temyiz", "Temyiz dilekçesi"},
            {"icra_itiraz", "İcra takibine itiraz"},
            {"sikayet", "Suç duyurusu / şikâyet dilekçesi"},
            {"mazeret", "Mazeret dilekçesi"},
            {"beyan", "Beyan dilekçesi"},
        };
        for (const char* anahtar : {"ihtarname", "diger"})
            t.emplace_back(anahtar, yazi::tur_adi(anahtar));
        return t;
    }();
    return turler;
}

std::string yz_dilekce_turu_adi(const std::string& tur)
{
    for (const auto& [anahtar, ad] : yz_dilekce_turleri())
        if (anahtar == tur)
            return ad;
    return "";
}

[[noreturn]] void yz_cevap_bozuk() { hata(502, "yz_cevap_bozuk"); }

// A list of texts from a request body; anything else is a malformed request.
std::vector<std::string> yz_metin_listesi(const Json& govde, const char* anahtar)
{
    const auto it = govde.find(anahtar);
    if (it == govde.end() || !it->is_array())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    std::vector<std::string> liste;
    for (const Json& m : *it) {
        if (!m.is_string())
            hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
        liste.push_back(m.get<std::string>());
    }
    return liste;
}

void yz_paragraf_sinirlari(const std::vector<std::string>& paragraflar)
{
    if (paragraflar.size() > YZ_AZAMI_PARAGRAF)
        hata(413, "yz_metin_cok_uzun");
    std::size_t toplam = 0;
    for (const std::string& p : paragraflar) {
        const std::size_t n = kod_noktasi_sayisi(p);
        if (n > YZ_AZAMI_PARAGRAF_UZUNLUGU)
            hata(413, "yz_metin_cok_uzun");
        toplam += n;
    }
    if (toplam > YZ_AZAMI_TOPLAM)
        hata(413, "yz_metin_cok_uzun");
}

// The model's list of texts; a member that is missing or holds something else is a broken answer.
std::vector<std::string> cevaptaki_metinler(const Json& cevap, const char* anahtar)
{
    const auto it = cevap.find(anahtar);
    if (it == cevap.end() || !it->is_array())
        yz_cevap_bozuk();
    std::vector<std::string> liste;
    for (const Json& m : *it) {
        if (!m.is_string())
            yz_cevap_bozuk();
        liste.push_back(m.get<std::string>());
    }
    return liste;
}

std::string yz_metin_ya_da(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_string() ? kirp(it->get<std::string>()) : std::string();
}

Json yz_metin_ya_da_null(const Json& j, const char* anahtar, int azami = 500)
{
    const std::string s = yz_metin_ya_da(j, anahtar);
    return s.empty() ? Json(nullptr) : Json(ss(qs(s).left(azami)));
}

Json yz_iso_tarih_ya_da_null(const Json& j, const char* anahtar)
{
    const QDate d = QDate::fromString(qs(yz_metin_ya_da(j, anahtar)), Qt::ISODate);
    return d.isValid() && yz_metin_ya_da(j, anahtar).size() == 10 ? Json(ss(d.toString(Qt::ISODate))) : Json(nullptr);
}

Json yz_metin_dizisi(const Json& j, const char* anahtar, int azami_sayi = 20)
{
    Json liste = Json::array();
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_array())
        return liste;
    for (const Json& m : *it)
        if (m.is_string() && !kirp(m.get<std::string>()).empty() && static_cast<int>(liste.size()) < azami_sayi)
            liste.push_back(ss(qs(kirp(m.get<std::string>())).left(500)));
    return liste;
}

// The "[...]" places of a text, in order, each once (their inner text, trimmed).
void yz_koseli_yerler(const std::string& metin, std::vector<std::string>& yerler)
{
    static const QRegularExpression desen(QStringLiteral("\\[([^\\[\\]\\n]{1,200})\\]"));
    auto it = desen.globalMatch(qs(metin));
    while (it.hasNext()) {
        const std::string ic = kirp(ss(it.next().captured(1)));
        if (!ic.empty() && std::find(yerler.begin(), yerler.end(), ic) == yerler.end())
            yerler.push_back(ic);
    }
}

// A missing item belongs to a bracket place when either holds the other (letters compared in
// Turkish lower case): "[davalının adresi]" and "Davalının açık adresi" do not, "davalının adresi" does.
bool yz_eksik_yere_uyar(const std::string& eksik, const std::string& yer)
{
    const QString a = tr_kucuk(qs(eksik)).simplified(), b = tr_kucuk(qs(yer)).simplified();
    return !a.isEmpty() && !b.isEmpty() && (a.contains(b) || b.contains(a));
}

// Case numbers as written in a question ("2026/328", "2026/328 E.").
std::vector<QString> yz_sorudaki_numaralar(const std::string& soru)
{
    static const QRegularExpression desen(QStringLiteral("\\b((?:19|20)\\d{2})\\s*/\\s*(\\d{1,7})\\b"));
    std::vector<QString> sonuc;
    auto it = desen.globalMatch(qs(soru));
    while (it.hasNext() && sonuc.size() < 3) {
        const auto m = it.next();
        const QString n = m.captured(1) + QLatin1Char('/') + m.captured(2);
        if (std::find(sonuc.begin(), sonuc.end(), n) == sonuc.end())
            sonuc.push_back(n);
    }
    return sonuc;
}

// "2026/0328" and "2026/328 E." name the same case.
QString yz_numara_sade(const QString& numara)
{
    static const QRegularExpression desen(QStringLiteral("((?:19|20)\\d{2})\\s*/\\s*0*(\\d{1,7})"));
    const auto m = desen.match(numara);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QString();
}

bool yz_saat_gecerli(const std::string& s)
{
    static const QRegularExpression desen(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    return desen.match(qs(s)).hasMatch();
}

}  // namespace

// ---- Shared pieces ------------------------------------------------------------------------------

yz::Saglayici Sunucu::yz_saglayici() const
{
    yz::Saglayici s;
    s.adres = ayarlar_.yz_adresi;
    s.model = ayarlar_.yz_model;
    s.anahtar = ayarlar_.yz_anahtari;
    s.kisa_sure_ms = ayarlar_.yz_kisa_sure_ms;
    s.uzun_sure_ms = ayarlar_.yz_uzun_sure_ms;
    return s;
}

// Who may use the AI: an office employee never; nobody when no provider is configured (a setting
// of this server, not an outage: a refusal no client should retry).
void Sunucu::yz_kapisi(const Baglam& b)
{
    if (b.hesap_tur == "calisan")
        hata(403, "yz_yalniz_avukat");
    if (ayarlar_.yz_adresi.empty())
        hata(409, "yz_kapali");
}

// One line of the AI log, committed at once: a failed operation is logged too, while the
// request's own transaction is rolled back.
void Sunucu::yz_gunluge(const Baglam& b, const std::string& islem, const std::string& sonuc)
{
    depo_->calistir(QStringLiteral("INSERT INTO yz_islemleri (hesap_id, islem, sonuc, zaman) VALUES (?,?,?,?)"),
                    {qs(b.hesap_id), qs(islem), qs(sonuc), qs(Saat::iso_simdi())});
    depo_->onayla();
    depo_->basla();
}

// Asks the provider with the server's lock let go (a call may take minutes).
Json Sunucu::yz_sor(Baglam& b, const std::string& islem, const std::string& talimat,
                    const std::vector<std::pair<std::string, std::string>>& mesajlar, bool uzun)
{
    const yz::Saglayici s = yz_saglayici();
    // Identity numbers, IBANs, telephone numbers and e-mail addresses never leave the server.
    yz::Maske maske;
    std::vector<yz::Mesaj> liste{{"system", talimat}};
    for (const auto& [rol, metin] : mesajlar)
        liste.push_back({rol, maske.gizle(metin)});
    Json cevap;
    std::string neden;
    try {
        kilitsiz(b, [&] { cevap = yz::sor(s, islem, liste, uzun ? s.uzun_sure_ms : s.kisa_sure_ms, &neden); });
    } catch (const HttpHatasi&) {
        gunluk("YZ " + islem + ": " + neden);
        throw;
    }
    return maske.ac(cevap);
}

// A case file the caller may read, as the model needs it: court, numbers, parties, the paper
// flow, hearings and open deadlines, and the notes the caller may read (never another user's
// private note). An unreadable case file answers as an unknown one.
Json Sunucu::yz_dosya_baglami(const Baglam& b, const std::string& dosya_id)
{
    const auto d = yalniz_rakam(dosya_id) && dosya_id.size() <= 15 ? satir_bul(dosya_id) : std::nullopt;
    if (!d || d->tablo != "dosyalar" || !erisim_var(b, *d))
        hata(404, "kayit_bulunamadi", {{"alan", "dosya_id"}});
    const Json kayit = disa_ver(b, *d, true);
    Json j = Json::object();
    j["dosya"] = dosya_etiketi(*d);
    for (const char* a : {"yargi_kolu", "birim_il", "birim_ilce", "birim_turu", "usul", "asama", "durum", "konu", "deger",
                          "aciklama"})
        if (kayit.contains(a) && !kayit[a].is_null() && kayit[a] != Json(""))
            j[a] = kayit[a];
    Json numaralar = Json::array();
    for (const Json& n : kayit.value("numaralar", Json::array()))
        if (n.is_object()) {
            Json k = Json::object();
            for (const char* a : {"makam", "birim", "esas_no", "karar_no", "karar_tarihi"})
                if (n.contains(a) && !n[a].is_null())
                    k[a] = n[a];
            numaralar.push_back(k);
        }
    j["numaralar"] = numaralar;
    Json taraflar = Json::array();
    for (const Json& t : kayit.value("taraflar", Json::array()))
        if (t.is_object())
            taraflar.push_back({{"ad", kirp(metin_ya_da_bos(t, "ad") + " " + metin_ya_da_bos(t, "soyad"))},
                                {"rol", metin_ya_da_bos(t, "rol")},
                                {"muvekkil", dogru_mu(t, "muvekkil_mi")}});
    j["taraflar"] = taraflar;

    auto okunur = [&](const char* tablo) {
        std::vector<Satir> liste;
        for (Satir& s : dosyanin_satirlari(tablo, d->sahip, dosya_id))
            if (erisim_var(b, s))
                liste.push_back(std::move(s));
        return liste;
    };
    Json evrak = Json::array();
    for (const Satir& s : okunur("evrak")) {
        if (evrak.size() >= 30)
            break;
        Json e = Json::object();
        for (const char* a : {"tarih", "yon", "tur", "baslik", "teblig_tarihi", "aciklama"})
            if (!metin_ya_da_bos(s.veri, a).empty())
                e[a] = metin_ya_da_bos(s.veri, a);
        evrak.push_back(e);
    }
    j["evrak"] = evrak;
    Json durusmalar = Json::array();
    for (const Satir& s : okunur("takvim"))
        if (!dogru_mu(s.veri, "tamamlandi") && durusmalar.size() < 10)
            durusmalar.push_back({{"tur", metin_ya_da_bos(s.veri, "tur")},
                                  {"baslangic", metin_ya_da_bos(s.veri, "baslangic")},
                                  {"yer", metin_ya_da_bos(s.veri, "yer")}});
    j["takvim"] = durusmalar;
    Json sureler = Json::array();
    for (const Satir& s : okunur("sureler"))
        if (metin_ya_da_bos(s.veri, "durum") == "bekliyor" && sureler.size() < 10)
            sureler.push_back({{"baslik", metin_ya_da_bos(s.veri, "baslik")},
                               {"son_gun", metin_ya_da_bos(s.veri, "son_gun")},
                               {"dayanak", metin_ya_da_bos(s.veri, "dayanak")}});
    j["acik_sureler"] = sureler;
    Json notlar = Json::array();
    for (const Satir& s : okunur("notlar"))
        if (notlar.size() < 20 && !metin_ya_da_bos(s.veri, "icerik").empty())
            notlar.push_back({{"tur", metin_ya_da_bos(s.veri, "tur")}, {"icerik", metin_ya_da_bos(s.veri, "icerik")}});
    j["notlar"] = notlar;
    return j;
}

// The caller's own week: hearings and appointments from Monday to Sunday, open deadlines due
// within two weeks (and those already past).
Json Sunucu::yz_ajanda(const Baglam& b)
{
    const QDate bugun = Saat::bugun();
    const QDate pazartesi = bugun.addDays(1 - bugun.dayOfWeek());
    const QDate pazar = pazartesi.addDays(6);
    Json takvim = Json::array();
    for (const Satir& s : satirlar("takvim", {b.hesap_id})) {
        if (!erisim_var(b, s))
            continue;
        const QDateTime an = yerel_an(metin_ya_da_bos(s.veri, "baslangic"));
        if (!an.isValid() || an.date() < pazartesi || an.date() > pazar)
            continue;
        Json k = {{"tur", metin_ya_da_bos(s.veri, "tur")},
                  {"baslangic", metin_ya_da_bos(s.veri, "baslangic")},
                  {"saatli", dogru_mu(s.veri, "saat_var")},
                  {"yer", metin_ya_da_bos(s.veri, "yer")},
                  {"tamamlandi", dogru_mu(s.veri, "tamamlandi")}};
        if (const std::string d = metin_ya_da_bos(s.veri, "dosya_id"); !d.empty())
            k["dosya"] = bagli_dosya_etiketi(b, b.hesap_id, d);
        takvim.push_back(k);
    }
    std::sort(takvim.begin(), takvim.end(),
              [](const Json& x, const Json& y) { return x["baslangic"].get<std::string>() < y["baslangic"].get<std::string>(); });
    Json sureler = Json::array();
    for (const Satir& s : satirlar("sureler", {b.hesap_id})) {
        if (!erisim_var(b, s) || metin_ya_da_bos(s.veri, "durum") != "bekliyor")
            continue;
        const QDate son = QDate::fromString(qs(metin_ya_da_bos(s.veri, "son_gun")), Qt::ISODate);
        if (!son.isValid() || son > bugun.addDays(14))
            continue;
        Json k = {{"baslik", metin_ya_da_bos(s.veri, "baslik")}, {"son_gun", ss(son.toString(Qt::ISODate))},
                  {"kalan_gun", bugun.daysTo(son)}};
        if (const std::string d = metin_ya_da_bos(s.veri, "dosya_id"); !d.empty())
            k["dosya"] = bagli_dosya_etiketi(b, b.hesap_id, d);
        sureler.push_back(k);
    }
    std::sort(sureler.begin(), sureler.end(),
              [](const Json& x, const Json& y) { return x["son_gun"].get<std::string>() < y["son_gun"].get<std::string>(); });
    return {{"bugun", ss(bugun.toString(Qt::ISODate))},
            {"hafta", ss(pazartesi.toString(Qt::ISODate)) + " – " + ss(pazar.toString(Qt::ISODate))},
            {"takvim", takvim},
            {"acik_sureler", sureler}};
}

// The caller's readable case files carrying a case number (first or any instance), newest first.
std::vector<Satir> Sunucu::yz_numarali_dosyalar(const Baglam& b, const QString& numara, std::size_t azami)
{
    std::vector<Satir> sonuc;
    const QString aranan = yz_numara_sade(numara);
    if (aranan.isEmpty())
        return sonuc;
    for (const std::string& sahip : gorunen_sahipler(b)) {
        for (Satir& d : satirlar("dosyalar", {sahip})) {
            if (sonuc.size() >= azami)
                return sonuc;
            const Json numaralar = d.veri.value("numaralar", Json::array());
            if (!numaralar.is_array())
                continue;
            bool uyar = false;
            for (const Json& n : numaralar)
                if (n.is_object() && (yz_numara_sade(qs(metin_ya_da_bos(n, "esas_no"))) == aranan ||
                                      yz_numara_sade(qs(metin_ya_da_bos(n, "karar_no"))) == aranan))
                    uyar = true;
            if (uyar && erisim_var(b, d))
                sonuc.push_back(std::move(d));
        }
    }
    return sonuc;
}

// The model's citations checked against the text they are said to be in: a citation whose text
// does not occur there is dropped; statute citations get their law and article from the
// recogniser (one entry per article of a list such as "TCK m. 89 ve 90"), and statute citations
// of the text the model did not list are added; a decision is marked as found only when it is in
// the caller's library.
Json Sunucu::yz_atiflari(const Baglam& b, const Json& cevap, const std::string& metin)
{
    Json sonuc = Json::array();
    std::set<std::string> gorulen;   // written text of the model's citations
    std::set<std::pair<std::string, std::string>> maddeler;
    auto kanun_ekle = [&](const std::string& yazilan, const std::string& kanun, const std::string& madde) {
        if (maddeler.count({kanun, madde}))
            return;
        maddeler.insert({kanun, madde});
        sonuc.push_back({{"tur", "kanun"}, {"metin", yazilan}, {"kanun", kanun}, {"madde", madde}});
    };
    std::optional<std::vector<KutuphaneKarari>> kutuphane;   // read once, when a decision is cited
    const auto it = cevap.find("atiflar");
    if (it != cevap.end() && it->is_array()) {
        for (const Json& a : *it) {
            if (!a.is_object())
                continue;
            const std::string atif = yz_metin_ya_da(a, "metin");
            if (atif.empty() || kod_noktasi_sayisi(atif) > 300 || !tr_iceriyor(metin, atif) || gorulen.count(atif))
                continue;
            gorulen.insert(atif);
            if (yz_metin_ya_da(a, "tur") == "kanun") {
                const std::vector<KanunAtfi> taninan = kanun_atiflari(atif);
                if (taninan.empty())
                    sonuc.push_back({{"tur", "kanun"}, {"metin", atif}});
                for (const KanunAtfi& k : taninan)
                    kanun_ekle(atif, k.kanun, k.madde);
            } else {
                if (!kutuphane)
                    kutuphane = okunur_kararlar(b);
                sonuc.push_back({{"tur", "karar"}, {"metin", atif}, {"dogrulandi", sunucu::karar_kutuphanede(*kutuphane, atif)}});
            }
        }
    }
    for (const KanunAtfi& k : kanun_atiflari(metin))
        kanun_ekle(k.metin, k.kanun, k.madde);
    return sonuc;
}

// ---- Routes -------------------------------------------------------------------------------------

void Sunucu::yz_yollari()
{
    yol("GET", "/yz/durum", Erisim::Hesap, [this](Baglam& b) {
        const bool calisan = b.hesap_tur == "calisan";
        Json turler = Json::object();
        for (const auto& [anahtar, ad] : yz_dilekce_turleri())
            turler[anahtar] = ad;
        Json son = Json::array();
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT zaman, islem, sonuc FROM yz_islemleri WHERE hesap_id = ? ORDER BY id DESC LIMIT %1")
                .arg(YZ_SON_ISLEM),
            {qs(b.hesap_id)});
        while (q.next())
            son.push_back({{"zaman", ss(q.value(0).toString())},
                           {"is_turu", ss(q.value(1).toString())},
                           {"sonuc", ss(q.value(2).toString())}});
        return Json{{"acik", !calisan && !ayarlar_.yz_adresi.empty()},
                    {"anahtar_var", !ayarlar_.yz_adresi.empty()},
                    {"yalniz_avukat", calisan},
                    {"dilekce_turleri", turler},
                    {"son", son}};
    });

    // Every operation: the gate first, then its work; the outcome is logged either way.
    auto islem_yolu = [this](const char* yontem, const char* sablon, Erisim erisim, const char* islem,
                             std::function<Json(Baglam&)> is) {
        // The log names the kind without the "yz_" of the operation ("duzelt", "belge_tani").
        const std::string tur = std::string(islem).substr(3);
        yol(yontem, sablon, erisim, [this, tur, is](Baglam& b) -> Json {
            if (b.hesap_tur == "calisan")
                hata(403, "yz_yalniz_avukat");
            try {
                Json j = is(b);
                yz_gunluge(b, tur, "tamam");
                return j;
            } catch (const HttpHatasi& h) {
                // A refused or cut answer is logged as such; other failures by their code.
                const std::string neden = h.ek.is_object() ? metin_ya_da_bos(h.ek, "neden") : "";
                if (h.kod != "yz_kapali" && h.kod != "yz_yalniz_avukat" && h.kod != "kayit_bulunamadi")
                    yz_gunluge(b, tur, neden == "reddedildi" || neden == "kesildi" ? neden : h.kod);
                throw;
            }
        });
    };

    islem_yolu("POST", "/yz/duzelt", Erisim::Hesap, yz::DUZELT, [this](Baglam& b) {
        yz_kapisi(b);
        const std::vector<std::string> paragraflar = yz_metin_listesi(b.govde, "paragraflar");
        const bool uslup = mantik_al(b.govde, "uslup");
        yz_paragraf_sinirlari(paragraflar);
        // Blank paragraphs are not sent; they come back in place, unchanged.
        std::vector<std::size_t> gidenler;
        Json giden = Json::array();
        for (std::size_t i = 0; i < paragraflar.size(); ++i)
            if (!kirp(paragraflar[i]).empty()) {
                gidenler.push_back(i);
                giden.push_back(paragraflar[i]);
            }
        if (gidenler.empty())
            hata(400, "metin_bos");
        const Json cevap = yz_sor(b, yz::DUZELT, yz::duzelt_talimati(uslup),
                                  {{"user", Json{{"uslup", uslup}, {"paragraflar", giden}}.dump()}}, false);
        const std::vector<std::string> yeni = cevaptaki_metinler(cevap, "paragraflar");
        if (yeni.size() != gidenler.size())
            yz_cevap_bozuk();
        Json sonuc = Json::array();
        for (const std::string& p : paragraflar)
            sonuc.push_back(p);
        for (std::size_t i = 0; i < gidenler.size(); ++i) {
            // A paragraph sent with line breaks (a signature block, an address) keeps them: the
            // page holds them inside one paragraph. Breaks the model adds to a one-line paragraph
            // become blanks, or the answer would read as more paragraphs than were sent.
            QString p = qs(yeni[i]);
            p.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (!qs(paragraflar[gidenler[i]]).contains(QLatin1Char('\n')))
                p.replace(QLatin1Char('\n'), QLatin1Char(' '));
            sonuc[gidenler[i]] = ss(p);
        }
        return Json{{"paragraflar", sonuc}};
    });

    islem_yolu("POST", "/yz/revize", Erisim::Hesap, yz::REVIZE, [this](Baglam& b) {
        yz_kapisi(b);
        const std::vector<std::string> paragraflar = yz_metin_listesi(b.govde, "paragraflar");
        const std::string istek = kirp(metin_al(b.govde, "istek"));
        if (istek.empty())
            hata(400, "gecersiz_bilgi", {{"alan", "istek"}});
        if (kod_noktasi_sayisi(istek) > YZ_AZAMI_ISTEK)
            hata(413, "yz_metin_cok_uzun");
        yz_paragraf_sinirlari(paragraflar);
        bool dolu = false;
        for (const std::string& p : paragraflar)
            dolu = dolu || !kirp(p).empty();
        if (!dolu)
            hata(400, "metin_bos");
        Json giden = {{"istek", istek}, {"paragraflar", paragraflar}};
        if (const std::string dosya_id = kimlik_al(b.govde, "dosya_id"); !dosya_id.empty())
            giden["dosya"] = yz_dosya_baglami(b, dosya_id);
        const Json cevap = yz_sor(b, yz::REVIZE, yz::revize_talimati(), {{"user", giden.dump()}}, true);
        std::vector<std::string> yeni;
        for (const std::string& p : cevaptaki_metinler(cevap, "paragraflar")) {
            // One paragraph per item: line breaks inside an item start new ones.
            for (const QString& parca : qs(p).split(QLatin1Char('\n')))
                if (!parca.trimmed().isEmpty())
                    yeni.push_back(ss(parca.trimmed()));
        }
        if (yeni.empty())
            hata(422, "yz_cevap_yok");
        std::string tum;
        for (const std::string& p : yeni)
            tum += p + "\n";
        return Json{{"paragraflar", yeni}, {"atiflar", yz_atiflari(b, cevap, tum)}};
    });

    islem_yolu("POST", "/yz/taslak", Erisim::Hesap, yz::TASLAK, [this](Baglam& b) {
        yz_kapisi(b);
        const std::string anlatim = kirp(metin_al(b.govde, "anlatim"));
        if (kod_noktasi_sayisi(anlatim) < YZ_ASGARI_ANLATIM)
            hata(400, "yz_anlatim_kisa");
        if (kod_noktasi_sayisi(anlatim) > YZ_AZAMI_ANLATIM)
            hata(413, "yz_metin_cok_uzun");
        const std::string tur = metin_al(b.govde, "tur");
        const std::string tur_adi = yz_dilekce_turu_adi(tur);
        if (tur_adi.empty())
            hata(400, "yz_tur_gecersiz");
        Json giden = {{"dilekce_turu", tur_adi}, {"anlatim", anlatim}, {"bugun", ss(Saat::bugun().toString(Qt::ISODate))}};
        if (const std::string dosya_id = kimlik_al(b.govde, "dosya_id"); !dosya_id.empty())
            giden["dosya"] = yz_dosya_baglami(b, dosya_id);
        const Json cevap = yz_sor(b, yz::TASLAK, yz::taslak_talimati(tur_adi), {{"user", giden.dump()}}, true);

        const auto bl = cevap.find("bloklar");
        if (bl == cevap.end() || !bl->is_array())
            yz_cevap_bozuk();
        Json bloklar = Json::array();
        std::string tum = yz_metin_ya_da(cevap, "hitap") + "\n" + yz_metin_ya_da(cevap, "konu") + "\n";
        for (const Json& blok : *bl) {
            if (!blok.is_object() || !blok.contains("metin") || !blok["metin"].is_string())
                yz_cevap_bozuk();
            const std::string metin = kirp(blok["metin"].get<std::string>());
            if (metin.empty())
                continue;
            std::string blok_turu = yz_metin_ya_da(blok, "tur");
            if (blok_turu != "baslik" && blok_turu != "madde" && blok_turu != "sag")
                blok_turu = "paragraf";
            bloklar.push_back({{"tur", blok_turu}, {"metin", metin}});
            tum += metin + "\n";
        }
        if (bloklar.empty())
            hata(422, "yz_cevap_yok");

        // The missing items are the bracket places of the text: the model's wording where an item
        // names a place, the place's own words for a place the list lacks; items without a place go.
        std::vector<std::string> yerler;
        yz_koseli_yerler(tum, yerler);
        const Json model_eksikleri = yz_metin_dizisi(cevap, "eksikler", 100);
        Json eksikler = Json::array();
        for (const std::string& yer : yerler) {
            std::string ad = yer;
            for (const Json& e : model_eksikleri)
                if (yz_eksik_yere_uyar(e.get<std::string>(), yer)) {
                    ad = e.get<std::string>();
                    break;
                }
            if (std::find(eksikler.begin(), eksikler.end(), Json(ad)) == eksikler.end())
                eksikler.push_back(ad);
        }
        Json taslak = Json::object();
        taslak["hitap"] = yz_metin_ya_da(cevap, "hitap");
        taslak["konu"] = yz_metin_ya_da(cevap, "konu");
        taslak["bloklar"] = bloklar;
        taslak["atiflar"] = yz_atiflari(b, cevap, tum);
        taslak["eksikler"] = eksikler;
        taslak["notlar"] = yz_metin_ya_da(cevap, "notlar");
        return Json{{"taslak", taslak}};
    });

    islem_yolu("POST", "/yz/yardim", Erisim::Hesap, yz::YARDIM, [this](Baglam& b) {
        yz_kapisi(b);
        const auto it = b.govde.find("mesajlar");
        if (it == b.govde.end() || !it->is_array() || it->empty())
            hata(400, "gecersiz_bilgi", {{"alan", "mesajlar"}});
        if (it->size() > YZ_AZAMI_MESAJ)
            hata(413, "yz_metin_cok_uzun");
        std::vector<std::pair<std::string, std::string>> mesajlar;
        std::size_t toplam = 0;
        for (const Json& m : *it) {
            if (!m.is_object())
                hata(400, "gecersiz_bilgi", {{"alan", "mesajlar"}});
            const std::string rol = metin_al(m, "rol");
            const std::string metin = kirp(metin_al(m, "metin"));
            if ((rol != "kullanici" && rol != "asistan") || metin.empty())
                hata(400, "gecersiz_bilgi", {{"alan", "mesajlar"}});
            const std::size_t n = kod_noktasi_sayisi(metin);
            if (n > YZ_AZAMI_MESAJ_UZUNLUGU)
                hata(413, "yz_metin_cok_uzun");
            toplam += n;
            mesajlar.emplace_back(rol == "kullanici" ? "user" : "assistant", metin);
        }
        if (toplam > YZ_AZAMI_TOPLAM)
            hata(413, "yz_metin_cok_uzun");
        if (mesajlar.back().first != "user")
            hata(400, "gecersiz_bilgi", {{"alan", "mesajlar"}});

        // What the assistant may read: the caller's week, and the case files the last question names.
        Json baglam = {{"gundem", yz_ajanda(b)}};
        Json dosyalar = Json::array();
        for (const QString& numara : yz_sorudaki_numaralar(mesajlar.back().second))
            for (const Satir& d : yz_numarali_dosyalar(b, numara, 3))
                if (dosyalar.size() < 3)
                    dosyalar.push_back(yz_dosya_baglami(b, std::to_string(d.id)));
        if (!dosyalar.empty())
            baglam["dosyalar"] = dosyalar;
        std::vector<std::pair<std::string, std::string>> giden;
        giden.emplace_back("user", "Kullanıcının bilgileri (yalnızca okumak için):\n" + baglam.dump());
        giden.emplace_back("assistant", "{\"cevap\": \"Anladım.\"}");
        giden.insert(giden.end(), mesajlar.begin(), mesajlar.end());
        const Json cevap = yz_sor(b, yz::YARDIM, yz::yardim_talimati(), giden, false);
        const std::string metin = yz_metin_ya_da(cevap, "cevap");
        if (metin.empty())
            hata(422, "yz_cevap_yok");
        return Json{{"cevap", metin}};
    });

    islem_yolu("POST", "/yz/belge-tani/{belge_id}", Erisim::Veri, yz::BELGE_TANI, [this](Baglam& b) {
        // A document the caller may not read answers as a missing one, before anything else.
        const OkunacakBelge belge = okunacak_belge(b);
        yz_kapisi(b);
        std::string metin = belge.metin;
        int harf = 0;
        for (QChar c : qs(metin))
            harf += c.isLetter() ? 1 : 0;
        if (harf < 40 && (belge.mime == "application/pdf" || belge.mime.rfind("image/", 0) == 0)) {
            // A scan: read by OCR, with the lock let go, as the notice reader does.
            ocr::Sinirlar sinirlar;
            sinirlar.sure_sn = ayarlar_.ocr_sure_sn;
            sinirlar.gecici = QDir(ayarlar_.klasor).filePath(QStringLiteral("gecici"));
            ocr::Sonuc sonuc;
            kilitsiz(b, [&] { sonuc = ocr::oku(qs(belge.dosya_yolu), belge.mime == "application/pdf", sinirlar); });
            okunacak_belge(b);
            if (sonuc.durum == ocr::Durum::tamam)
                metin = std::move(sonuc.metin);
        }
        if (kirp(metin).empty())
            hata(422, "belge_metni_yok");

        const Json listeler_ = listeler(b.sahip);
        std::vector<std::string> evrak_turleri;
        for (const Json& t : listeler_.value("evrak_turu", Json::array()))
            if (t.is_string())
                evrak_turleri.push_back(t.get<std::string>());
        std::vector<std::string> yetkiler;
        for (auto y = referans_["ozel_yetkiler"].begin(); y != referans_["ozel_yetkiler"].end(); ++y)
            yetkiler.push_back(y.key());
        const Json cevap = yz_sor(b, yz::BELGE_TANI, yz::belge_tani_talimati(evrak_turleri, yetkiler),
                                  {{"user", "Belgenin metni:\n" + ss(qs(metin).left(YZ_AZAMI_BELGE_METNI))}}, false);

        Json o = Json::object();
        o["yon"] = yz_metin_ya_da(cevap, "yon") == "giden" ? "giden" : "gelen";
        std::string tur = "Diğer";
        const QString model_turu = tr_kucuk(qs(yz_metin_ya_da(cevap, "evrak_turu")));
        for (const std::string& t : evrak_turleri)
            if (!model_turu.isEmpty() && tr_kucuk(qs(t)) == model_turu)
                tur = t;
        o["evrak_turu"] = tur;
        o["baslik"] = yz_metin_ya_da_null(cevap, "baslik", 200);
        o["evrak_tarihi"] = yz_iso_tarih_ya_da_null(cevap, "evrak_tarihi");
        o["mahkeme"] = yz_metin_ya_da_null(cevap, "mahkeme", 200);
        o["esas_no"] = yz_metin_ya_da_null(cevap, "esas_no", 50);
        o["karar_no"] = yz_metin_ya_da_null(cevap, "karar_no", 50);
        // The case file only by its number, and only one the caller may read.
        Json dosya_id = nullptr;
        for (const char* a : {"esas_no", "karar_no"})
            if (dosya_id.is_null() && o[a].is_string())
                if (const auto d = yz_numarali_dosyalar(b, qs(o[a].get<std::string>()), 1); !d.empty())
                    dosya_id = std::to_string(d.front().id);
        o["dosya_id"] = dosya_id;
        o["taraflar"] = yz_metin_dizisi(cevap, "taraflar");
        o["ozet"] = yz_metin_ya_da_null(cevap, "ozet", 2000);
        o["beklenen"] = yz_metin_ya_da_null(cevap, "beklenen", 500);
        o["ara_kararlar"] = yz_metin_dizisi(cevap, "ara_kararlar");
        Json durusma = nullptr;
        if (const auto d = cevap.find("sonraki_durusma"); d != cevap.end() && d->is_object()) {
            const Json tarih = yz_iso_tarih_ya_da_null(*d, "tarih");
            const std::string saat = yz_metin_ya_da(*d, "saat");
            if (tarih.is_string())
                durusma = {{"tarih", tarih}, {"saat", yz_saat_gecerli(saat) ? saat : std::string()}};
        }
        o["sonraki_durusma"] = durusma;
        o["gerekceli_karar"] = dogru_mu(cevap, "gerekceli_karar");
        o["bekleyen_oneri"] = dogru_mu(cevap, "bekleyen_oneri");
        Json vekalet = nullptr;
        if (const auto v = cevap.find("vekaletname"); v != cevap.end() && v->is_object()) {
            Json yetki = Json::array();
            for (const Json& y : v->value("ozel_yetkiler", Json::array()))
                if (y.is_string() && kod_listesinde("ozel_yetkiler", y.get<std::string>()) &&
                    std::find(yetki.begin(), yetki.end(), y) == yetki.end())
                    yetki.push_back(y);
            vekalet = {{"noter", yz_metin_ya_da_null(*v, "noter", 200)},
                       {"yevmiye_no", yz_metin_ya_da_null(*v, "yevmiye_no", 50)},
                       {"tarih", yz_iso_tarih_ya_da_null(*v, "tarih")},
                       {"muvekkil", yz_metin_ya_da_null(*v, "muvekkil", 200)},
                       {"ozel_yetkiler", yetki}};
        }
        o["vekaletname"] = vekalet;
        return Json{{"oneri", o}};
    });
}

}  // namespace sunucu
