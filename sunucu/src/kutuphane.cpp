// The decision library: the checks of a decision, its citation text (built here on every save,
// never taken from the client), its links to case files kept in their own table so that an edit
// of the decision never drops them, and the library's list with its search over the fields, the
// pasted full text and the text of the decision's PDF.
//
// Access: the library is its owner's; an office employee works in it with the "kutuphane"
// section. A colleague sees none of it, except the decisions linked to a case file shared with
// her: those she reads (the case file's list and the decision itself), read-only. Links are made
// in the owner's library only, and only to the owner's own case files.
#include "sunucu.h"
#include "mevzuat.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace sunucu {

namespace {

const char* const KARAR_ILISKILERI[] = {"lehe", "aleyhe", "bilgi"};
constexpr std::size_t KARAR_KISA_ALAN = 300;   // code points of a one-line field (chamber, numbers, name)
constexpr std::size_t KARAR_ETIKETI = 100;

bool krr_iliski_gecerli(const std::string& iliski)
{
    return std::any_of(std::begin(KARAR_ILISKILERI), std::end(KARAR_ILISKILERI), [&](const char* i) { return iliski == i; });
}

int krr_iliski_sirasi(const std::string& iliski)
{
    for (int i = 0; i < 3; ++i)
        if (iliski == KARAR_ILISKILERI[i])
            return i;
    return 3;
}

// A stored decision's text field, trimmed; "" for null or anything that is not a text.
std::string krr_metin(const Json& veri, const char* anahtar)
{
    auto it = veri.find(anahtar);
    return it != veri.end() && it->is_string() ? kirp(it->get<std::string>()) : std::string();
}

// Whether a free-text chamber already names its court: "İstanbul BAM 15. Hukuk Dairesi",
// "Danıştay İdari Dava Daireleri Kurulu", "Anayasa Mahkemesi Genel Kurulu".
bool krr_mahkemeyi_aniyor(const std::string& mahkeme, const std::string& daire)
{
    static const std::map<std::string, QRegularExpression> DESENLER = [] {
        std::map<std::string, QRegularExpression> d;
        auto ekle = [&](const char* anahtar, const char* desen) {
            d.emplace(anahtar, QRegularExpression(QStringLiteral(R"((?<!\p{L})(?:%1)(?!\p{L}))").arg(QLatin1String(desen)),
                                                  QRegularExpression::UseUnicodePropertiesOption));
        };
        ekle("yargitay", "yargitay");
        ekle("danistay", "danistay");
        ekle("aym", R"(anayasa\s+mahkemesi\p{L}*|aym)");
        ekle("bam", R"(bolge\s+adliye|bam)");
        ekle("bim", R"(bolge\s+idare|bim)");
        return d;
    }();
    const auto it = DESENLER.find(mahkeme);
    return it != DESENLER.end() && it->second.match(mevzuat_katla(qs(daire)).toLower()).hasMatch();
}

// A number as the user wrote it, without a trailing marker the citation adds itself
// ("2024/1234 E." -> "2024/1234").
std::string krr_numara(const std::string& numara, bool esas)
{
    static const auto desen = [](const char* isaret) {
        return QRegularExpression(QStringLiteral(R"((?<=\d)\s*(?:%1)\.?\s*$)").arg(QLatin1String(isaret)),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    static const QRegularExpression esas_isareti = desen("e|esas"), karar_isareti = desen("k|karar");
    return kirp(ss(qs(numara).remove(esas ? esas_isareti : karar_isareti)));
}

}  // namespace

// The citation text: "{court} {chamber}", "{esas} E.", "{karar} K.", "{DD.MM.YYYY} T.", the parts
// present joined by ", ". The court is named by its reference name before the chamber
// ("Yargıtay 3. Hukuk Dairesi", "Danıştay 10. Daire"), except where the chamber stands alone:
// - the chamber of Danıştay, the Constitutional Court or a regional court already names the
//   court ("İstanbul BAM 15. Hukuk Dairesi", "Danıştay İdari Dava Daireleri Kurulu");
// - a first-instance court's chamber is the court itself ("Ankara 3. İş Mahkemesi"); without it
//   the citation says "İlk derece mahkemesi";
// - another court's (`diger`) chamber is the place that decided; without it no court is named.
// A decision with none of these parts is cited by its court's reference name.
std::string Sunucu::karar_atfi(const Json& veri) const
{
    const std::string mahkeme = krr_metin(veri, "mahkeme");
    const std::string daire = krr_metin(veri, "daire");
    const Json& adlar = referans_["karar_mahkemeleri"];
    const std::string ad = adlar.contains(mahkeme) && adlar[mahkeme].is_string() ? adlar[mahkeme].get<std::string>() : "";
    std::string yer;
    if (mahkeme == "diger" || mahkeme == "ilk_derece" || krr_mahkemeyi_aniyor(mahkeme, daire))
        yer = daire.empty() && mahkeme == "ilk_derece" ? ad : daire;
    else
        yer = daire.empty() ? ad : ad + " " + daire;
    std::vector<std::string> parcalar;
    if (!kirp(yer).empty())
        parcalar.push_back(kirp(yer));
    if (const std::string e = krr_numara(krr_metin(veri, "esas_no"), true); !e.empty())
        parcalar.push_back(e + " E.");
    if (const std::string k = krr_numara(krr_metin(veri, "karar_no"), false); !k.empty())
        parcalar.push_back(k + " K.");
    const QDate tarih = QDate::fromString(qs(krr_metin(veri, "karar_tarihi")), Qt::ISODate);
    if (tarih.isValid())
        parcalar.push_back(ss(tarih.toString(QStringLiteral("dd.MM.yyyy"))) + " T.");
    if (parcalar.empty())
        return ad;
    std::string atif;
    for (const std::string& p : parcalar)
        atif += (atif.empty() ? "" : ", ") + p;
    return atif;
}

// Keys the server works out (or keeps elsewhere) are never taken from a body. A decision belongs
// to no case file: a `dosya_id` would make it the case file owner's record and open it to
// everyone the file is shared with.
void Sunucu::karar_govdesini_temizle(Json& veri)
{
    for (const char* a : {"atif", "dosyalar", "dosya_sayisi", "eslesen", "iliski", "dilekcede_kullanildi", "dosya_id", "kisi_id"})
        veri.erase(a);
}

void Sunucu::karar_denetle(Json& veri)
{
    const std::string mahkeme = veri.contains("mahkeme") && veri["mahkeme"].is_string() ? kirp(veri["mahkeme"].get<std::string>()) : "";
    if (!kod_listesinde("karar_mahkemeleri", mahkeme))
        hata(400, "mahkeme_gecersiz");
    veri["mahkeme"] = mahkeme;

    // One-line texts: trimmed, null when empty.
    for (const char* a : {"daire", "esas_no", "karar_no", "baslik"}) {
        auto it = veri.find(a);
        if (it == veri.end() || it->is_null()) {
            veri[a] = nullptr;
            continue;
        }
        const bool yargitay_dairesi = mahkeme == "yargitay" && std::string(a) == "daire";
        if (!it->is_string())
            hata(400, yargitay_dairesi ? "daire_gecersiz" : "gecersiz_bilgi", {{"alan", a}});
        const std::string m = kirp(it->get<std::string>());
        if (kontrol_karakteri_var(m) || kod_noktasi_sayisi(m) > KARAR_KISA_ALAN)
            hata(400, yargitay_dairesi ? "daire_gecersiz" : "gecersiz_bilgi", {{"alan", a}});
        veri[a] = m.empty() ? Json(nullptr) : Json(m);
    }
    if (mahkeme == "yargitay" && veri["daire"].is_string()) {
        const Json& daireler = referans_["yargitay_daireleri"];
        if (!daireler.is_array() || std::find(daireler.begin(), daireler.end(), veri["daire"]) == daireler.end())
            hata(400, "daire_gecersiz");
    }
    // The summary and the full text may run over many lines.
    for (const char* a : {"ozet", "metin"}) {
        auto it = veri.find(a);
        if (it == veri.end() || it->is_null()) {
            veri[a] = nullptr;
            continue;
        }
        if (!it->is_string())
            hata(400, "gecersiz_bilgi", {{"alan", a}});
        const std::string m = kirp(it->get<std::string>());
        veri[a] = m.empty() ? Json(nullptr) : Json(m);
    }
    {
        auto it = veri.find("karar_tarihi");
        if (it == veri.end() || it->is_null() || (it->is_string() && kirp(it->get<std::string>()).empty())) {
            veri["karar_tarihi"] = nullptr;
        } else {
            const std::string t = it->is_string() ? kirp(it->get<std::string>()) : "";
            if (t.size() != 10 || !QDate::fromString(qs(t), Qt::ISODate).isValid())
                hata(400, "gecersiz_bilgi", {{"alan", "karar_tarihi"}});
            veri["karar_tarihi"] = t;
        }
    }
    {
        // Tags: texts, trimmed, each once, in the order given.
        Json etiketler = Json::array();
        auto it = veri.find("etiketler");
        if (it != veri.end() && !it->is_null()) {
            if (!it->is_array())
                hata(400, "gecersiz_bilgi", {{"alan", "etiketler"}});
            for (const Json& e : *it) {
                if (!e.is_string())
                    hata(400, "gecersiz_bilgi", {{"alan", "etiketler"}});
                const std::string m = kirp(e.get<std::string>());
                if (m.empty())
                    continue;
                if (kontrol_karakteri_var(m) || kod_noktasi_sayisi(m) > KARAR_ETIKETI)
                    hata(400, "gecersiz_bilgi", {{"alan", "etiketler"}});
                if (std::find(etiketler.begin(), etiketler.end(), Json(m)) == etiketler.end())
                    etiketler.push_back(m);
            }
        }
        veri["etiketler"] = etiketler;
    }
    {
        // The PDF: an id; whether the caller may use it is checked with the other links.
        auto it = veri.find("belge_id");
        if (it == veri.end() || it->is_null())
            veri["belge_id"] = nullptr;
        else if (!it->is_string() && !it->is_number_integer())
            hata(400, "gecersiz_bilgi", {{"alan", "belge_id"}});
        else
            veri["belge_id"] = kimlik_al(veri, "belge_id").empty() ? Json(nullptr) : Json(kimlik_al(veri, "belge_id"));
    }
    static const char* const ICERIK[] = {"esas_no", "karar_no", "ozet", "metin", "baslik", "belge_id"};
    if (std::none_of(std::begin(ICERIK), std::end(ICERIK), [&](const char* a) { return veri[a].is_string(); }))
        hata(400, "karar_bilgisi_zorunlu");
}

// The citation on every save; a decision without a name of its own is named by its citation. A
// name that was the old citation follows the citation when the numbers change.
void Sunucu::karar_hazirla(Json& veri, const Satir* onceki)
{
    const std::string atif = karar_atfi(veri);
    const std::string baslik = krr_metin(veri, "baslik");
    veri["atif"] = atif;
    if (baslik.empty() || (onceki && baslik == krr_metin(onceki->veri, "atif")))
        veri["baslik"] = atif;
}

bool Sunucu::karar_okunur(const Baglam& b, const Satir& karar)
{
    if (erisim_var(b, karar))
        return true;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT kb.dosya_id FROM karar_baglari kb JOIN kayitlar d ON d.id = kb.dosya_id AND d.tablo = 'dosyalar' "
                       "AND d.sahip = kb.sahip AND d.silinme IS NULL WHERE kb.karar_id = ?"),
        {karar.id});
    while (q.next())
        if (dosyaya_erisim(b, karar.sahip, ss(q.value(0).toString()), nullptr))
            return true;
    return false;
}

bool Sunucu::karar_belgesi_okunur(const Baglam& b, const std::string& belge_id, const std::string& sahip)
{
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT id FROM kayitlar WHERE belge_id = ? AND sahip = ? AND tablo = 'kararlar' AND silinme IS NULL"),
        {qs(belge_id), qs(sahip)});
    std::vector<long long> kararlar;
    while (q.next())
        kararlar.push_back(q.value(0).toLongLong());
    for (long long id : kararlar)
        if (auto s = satir_bul(id); s && karar_okunur(b, *s))
            return true;
    return false;
}

void Sunucu::karar_bagini_yaz(const std::string& sahip, long long karar_id, long long dosya_id, const std::string& iliski,
                              bool dilekcede)
{
    const QString simdi = qs(Saat::iso_simdi());
    if (depo_->tek(QStringLiteral("SELECT 1 FROM karar_baglari WHERE karar_id = ? AND dosya_id = ?"), {karar_id, dosya_id}))
        depo_->calistir(QStringLiteral("UPDATE karar_baglari SET iliski = ?, dilekcede_kullanildi = ?, guncelleme = ? "
                                       "WHERE karar_id = ? AND dosya_id = ?"),
                        {qs(iliski), dilekcede ? 1 : 0, simdi, karar_id, dosya_id});
    else
        depo_->calistir(QStringLiteral("INSERT INTO karar_baglari (karar_id, dosya_id, sahip, iliski, dilekcede_kullanildi, "
                                       "olusturma, guncelleme) VALUES (?,?,?,?,?,?,?)"),
                        {karar_id, dosya_id, qs(sahip), qs(iliski), dilekcede ? 1 : 0, simdi, simdi});
}

// Links of records removed for good go with them.
void Sunucu::karar_baglarini_temizle(qint64 sinir)
{
    depo_->calistir(QStringLiteral("DELETE FROM karar_baglari WHERE karar_id IN (SELECT id FROM kayitlar WHERE silinme IS NOT NULL "
                                   "AND silinme < ?) OR dosya_id IN (SELECT id FROM kayitlar WHERE silinme IS NOT NULL AND silinme < ?)"),
                    {sinir, sinir});
}

// The full record names its links to the live case files the caller reads, in the order they
// were made; a decision stored before the citation was kept gets it here.
void Sunucu::karar_disa_ver(const Baglam& b, const Satir& s, Json& j, bool tam)
{
    if (!j.contains("atif") || !j["atif"].is_string())
        j["atif"] = karar_atfi(s.veri);
    if (krr_metin(s.veri, "baslik").empty())
        j["baslik"] = j["atif"];
    if (!j.contains("etiketler") || !j["etiketler"].is_array())
        j["etiketler"] = Json::array();
    if (!tam)
        return;
    const DosyaGorusu gorus = dosya_gorusu(b, s.sahip);
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT kb.dosya_id, kb.iliski, kb.dilekcede_kullanildi, d.ad FROM karar_baglari kb JOIN kayitlar d "
                       "ON d.id = kb.dosya_id AND d.tablo = 'dosyalar' AND d.sahip = kb.sahip AND d.silinme IS NULL "
                       "WHERE kb.karar_id = ? ORDER BY kb.olusturma, kb.dosya_id"),
        {s.id});
    Json dosyalar = Json::array();
    while (q.next()) {
        if (!gorus.okur(q.value(0).toLongLong()))
            continue;
        dosyalar.push_back({{"dosya_id", ss(q.value(0).toString())},
                            {"dosya", ss(q.value(3).toString())},
                            {"iliski", ss(q.value(1).toString())},
                            {"dilekcede_kullanildi", q.value(2).toLongLong() != 0}});
    }
    j["dosya_sayisi"] = dosyalar.size();
    j["dosyalar"] = dosyalar;
}

// The library's list (GET /kararlar) or a case file's decisions (GET /dosyalar/{id}/kararlar,
// with its links). A search word must be found in the short fields, the full text or the PDF's
// text; a record found through one of the long texts says where (`eslesen`).
Json Sunucu::karar_listesi(Baglam& b)
{
    const bool dosyanin = b.parametre.count("dosya_id") > 0;
    const std::string dosya_id = dosyanin ? b.p("dosya_id") : kirp(b.sorgu("dosya_id"));
    const std::string mahkeme = kirp(b.sorgu("mahkeme")), etiket = kirp(b.sorgu("etiket"));
    const QStringList kelimeler = tr_kucuk(qs(kirp(b.sorgu("ara")))).split(' ', Qt::SkipEmptyParts);

    struct Aday {
        Satir s;
        std::string iliski;
        bool dilekcede = false;
    };
    std::vector<Aday> adaylar;
    if (!dosya_id.empty()) {
        // A case file's decisions are its owner's, read through the link by whoever reads the file.
        auto d = satir_bul(dosya_id);
        const bool okunur = d && d->tablo == "dosyalar" && erisim_var(b, *d);
        if (!okunur && dosyanin)
            hata(404, "kayit_bulunamadi");
        if (okunur) {
            QSqlQuery q = depo_->calistir(
                QStringLiteral("SELECT karar_id, iliski, dilekcede_kullanildi FROM karar_baglari WHERE dosya_id = ? AND sahip = ?"),
                {d->id, qs(d->sahip)});
            std::vector<std::tuple<long long, std::string, bool>> baglar;
            while (q.next())
                baglar.emplace_back(q.value(0).toLongLong(), ss(q.value(1).toString()), q.value(2).toLongLong() != 0);
            for (const auto& [karar_id, iliski, dilekcede] : baglar)
                if (auto s = satir_bul(karar_id); s && s->tablo == "kararlar" && s->sahip == d->sahip)
                    adaylar.push_back({std::move(*s), iliski, dilekcede});
        }
    } else {
        for (Satir& s : satirlar("kararlar", {b.sahip}))
            if (erisim_var(b, s))
                adaylar.push_back({std::move(s), "", false});
    }

    // Newest decision first, undated ones last; a case file's list by relation (favourable,
    // unfavourable, for information), those used in a petition first within each.
    std::stable_sort(adaylar.begin(), adaylar.end(), [&](const Aday& x, const Aday& y) {
        if (dosyanin && krr_iliski_sirasi(x.iliski) != krr_iliski_sirasi(y.iliski))
            return krr_iliski_sirasi(x.iliski) < krr_iliski_sirasi(y.iliski);
        if (dosyanin && x.dilekcede != y.dilekcede)
            return x.dilekcede;
        const std::string a = krr_metin(x.s.veri, "karar_tarihi"), c = krr_metin(y.s.veri, "karar_tarihi");
        return a.empty() != c.empty() ? c.empty() : a > c;
    });

    // Links to live case files the caller reads, counted once per owner.
    std::map<std::string, std::map<long long, long long>> sayimlar;
    auto dosya_sayisi = [&](const Satir& s) {
        if (!sayimlar.count(s.sahip)) {
            auto& sayim = sayimlar[s.sahip];
            const DosyaGorusu gorus = dosya_gorusu(b, s.sahip);
            QSqlQuery q = depo_->calistir(
                QStringLiteral("SELECT kb.karar_id, kb.dosya_id FROM karar_baglari kb JOIN kayitlar d ON d.id = kb.dosya_id "
                               "AND d.tablo = 'dosyalar' AND d.sahip = kb.sahip AND d.silinme IS NULL WHERE kb.sahip = ?"),
                {qs(s.sahip)});
            while (q.next())
                if (gorus.okur(q.value(1).toLongLong()))
                    ++sayim[q.value(0).toLongLong()];
        }
        const auto& sayim = sayimlar[s.sahip];
        const auto it = sayim.find(s.id);
        return it == sayim.end() ? 0LL : it->second;
    };

    Json liste = Json::array();
    for (Aday& a : adaylar) {
        const Json& v = a.s.veri;
        if (!mahkeme.empty() && krr_metin(v, "mahkeme") != mahkeme)
            continue;
        if (!etiket.empty()) {
            const Json etiketler = v.value("etiketler", Json::array());
            if (!etiketler.is_array() || std::find(etiketler.begin(), etiketler.end(), Json(etiket)) == etiketler.end())
                continue;
        }
        Json j = disa_ver(b, a.s, false);
        std::string bulunan;
        if (!kelimeler.isEmpty()) {
            std::string kisa;
            const Json& adlar = referans_["karar_mahkemeleri"];
            if (const std::string m = krr_metin(v, "mahkeme"); adlar.contains(m) && adlar[m].is_string())
                kisa += adlar[m].get<std::string>() + '\n';
            for (const char* alan : {"daire", "esas_no", "karar_no", "karar_tarihi", "baslik", "atif", "ozet"})
                kisa += metin_ya_da_bos(j, alan) + '\n';
            for (const Json& e : j["etiketler"])
                if (e.is_string())
                    kisa += e.get<std::string>() + '\n';
            const QString kisa_k = tr_kucuk(qs(kisa));
            const QString metin = qs(krr_metin(v, "metin"));
            const QString metin_k = tr_kucuk(metin);
            std::optional<QString> pdf;   // read only when a word is not found elsewhere
            auto pdf_metni = [&]() -> const QString& {
                if (!pdf) {
                    pdf = QString();
                    const std::string belge = krr_metin(v, "belge_id");
                    QSqlQuery q = depo_->calistir(
                        QStringLiteral("SELECT metin, sahip, yukleyen, dosya_id FROM belgeler WHERE id = ? AND sahip = ? "
                                       "AND silinme IS NULL"),
                        {yalniz_rakam(belge) && belge.size() < 16 ? QVariant(std::stoll(belge)) : QVariant(-1), qs(a.s.sahip)});
                    if (q.next() && belgeye_erisim(b, belge, ss(q.value(1).toString()), ss(q.value(2).toString()),
                                                   ss(q.value(3).toString())))
                        pdf = q.value(0).toString();
                }
                return *pdf;
            };
            bool hepsi = true;
            for (const QString& k : kelimeler) {
                if (kisa_k.contains(k))
                    continue;
                if (metin_k.contains(k)) {
                    if (bulunan.empty())
                        bulunan = eslesen(metin, k);
                    continue;
                }
                if (tr_kucuk(pdf_metni()).contains(k)) {
                    if (bulunan.empty())
                        bulunan = eslesen(pdf_metni(), k);
                    continue;
                }
                hepsi = false;
                break;
            }
            if (!hepsi)
                continue;
        }
        j.erase("metin");   // the full text comes with the full record
        j["dosya_sayisi"] = dosya_sayisi(a.s);
        if (!bulunan.empty())
            j["eslesen"] = bulunan;
        if (dosyanin) {
            j["iliski"] = a.iliski;
            j["dilekcede_kullanildi"] = a.dilekcede;
        }
        liste.push_back(std::move(j));
    }
    return Json{{"kararlar", liste}};
}

void Sunucu::kutuphane_yollari()
{
    // The links' own table, made here with the routes that use it.
    for (const char* komut : {
             "CREATE TABLE IF NOT EXISTS karar_baglari (karar_id INTEGER NOT NULL, dosya_id INTEGER NOT NULL, "
             "sahip TEXT NOT NULL, iliski TEXT NOT NULL, dilekcede_kullanildi INTEGER NOT NULL DEFAULT 0, "
             "olusturma TEXT NOT NULL, guncelleme TEXT NOT NULL, PRIMARY KEY (karar_id, dosya_id))",
             "CREATE INDEX IF NOT EXISTS karar_bagi_dosya ON karar_baglari(dosya_id)",
             "CREATE INDEX IF NOT EXISTS karar_bagi_sahip ON karar_baglari(sahip)",
         })
        depo_->calistir(QString::fromLatin1(komut));

    // Registered before the record routes, so that these answer the library's list and the
    // reading of one decision; saving and deleting are the record routes'.
    yol("GET", "/kararlar", Erisim::Veri, [this](Baglam& b) { return karar_listesi(b); });
    yol("GET", "/dosyalar/{dosya_id}/kararlar", Erisim::Veri, [this](Baglam& b) { return karar_listesi(b); });

    yol("GET", "/kararlar/{kayit_id}", Erisim::Veri, [this](Baglam& b) {
        auto s = satir_bul(b.p("kayit_id"));
        if (!s || s->tablo != "kararlar" || !karar_okunur(b, *s))
            hata(404, "kayit_bulunamadi");
        return disa_ver(b, *s, true);
    });

    // The decision of a link: found when the caller reads it, changed only in its own library.
    auto karar_bul = [this](Baglam& b) {
        auto s = satir_bul(b.p("kayit_id"));
        if (!s || s->tablo != "kararlar" || !karar_okunur(b, *s))
            hata(404, "kayit_bulunamadi");
        if (!erisim_var(b, *s))
            hata(403, "kararlar_baska_hesapta");
        return *s;
    };
    // The case file of a link: one the caller reads, of the decision's owner.
    auto dosya_bul = [this](Baglam& b, const Satir& karar, const std::string& dosya_id) {
        auto d = dosya_id.empty() ? std::nullopt : satir_bul(dosya_id);
        if (!d || d->tablo != "dosyalar" || !erisim_var(b, *d))
            hata(404, "kayit_bulunamadi", {{"alan", "dosya_id"}});
        if (d->sahip != karar.sahip)
            hata(403, "kararlar_baska_hesapta");
        return *d;
    };
    auto gecmise = [](Baglam& b, const Satir& karar, const Satir& dosya) {
        b.sahip = karar.sahip;
        b.islem_tablo = "kararlar";
        b.islem_kayit = std::to_string(karar.id);
        b.islem_dosya = std::to_string(dosya.id);
    };

    yol("PUT", "/kararlar/{kayit_id}/dosyalar", Erisim::Veri, [this, karar_bul, dosya_bul, gecmise](Baglam& b) {
        const Satir karar = karar_bul(b);
        const auto iliski_it = b.govde.find("iliski");
        const bool iliski_var = iliski_it != b.govde.end() && !iliski_it->is_null();
        if (iliski_var && (!iliski_it->is_string() || !krr_iliski_gecerli(iliski_it->get<std::string>())))
            hata(400, "iliski_gecersiz");
        const auto bayrak_it = b.govde.find("dilekcede_kullanildi");
        const bool bayrak_var = bayrak_it != b.govde.end() && !bayrak_it->is_null();
        if (bayrak_var && !bayrak_it->is_boolean())
            hata(400, "gecersiz_bilgi", {{"alan", "dilekcede_kullanildi"}});
        const Satir dosya = dosya_bul(b, karar, kimlik_al(b.govde, "dosya_id"));

        // What the body leaves out stays as it was; a new link is for information, not yet used.
        std::string iliski = "bilgi";
        bool dilekcede = false;
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT iliski, dilekcede_kullanildi FROM karar_baglari WHERE karar_id = ? AND dosya_id = ?"),
            {karar.id, dosya.id});
        if (q.next()) {
            iliski = ss(q.value(0).toString());
            dilekcede = q.value(1).toLongLong() != 0;
        }
        if (iliski_var)
            iliski = iliski_it->get<std::string>();
        if (bayrak_var)
            dilekcede = bayrak_it->get<bool>();
        karar_bagini_yaz(karar.sahip, karar.id, dosya.id, iliski, dilekcede);
        gecmise(b, karar, dosya);
        return Json::object();
    });

    yol("DELETE", "/kararlar/{kayit_id}/dosyalar/{dosya_id}", Erisim::Veri, [this, karar_bul, dosya_bul, gecmise](Baglam& b) {
        const Satir karar = karar_bul(b);
        const Satir dosya = dosya_bul(b, karar, b.p("dosya_id"));
        if (!depo_->tek(QStringLiteral("SELECT 1 FROM karar_baglari WHERE karar_id = ? AND dosya_id = ?"), {karar.id, dosya.id}))
            hata(404, "kayit_bulunamadi");
        depo_->calistir(QStringLiteral("DELETE FROM karar_baglari WHERE karar_id = ? AND dosya_id = ?"), {karar.id, dosya.id});
        gecmise(b, karar, dosya);
        return Json::object();
    });
}

}  // namespace sunucu
