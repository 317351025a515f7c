// Record storage shared by every collection of the client (persons, case files, calendar,
// deadlines, papers, money, contracts, notes, powers of attorney, decisions, writings), with
// kept deletions and the activity log. Each record belongs to one account; ids, owners and the
// labels derived from other records are always the server's, never taken from the body.
#include "sunucu.h"

#include <httplib.h>

#include <QDate>
#include <QFile>

#include <algorithm>
#include <limits>

namespace sunucu {

namespace {

constexpr std::size_t AZAMI_KAYIT = 1024 * 1024;   // bytes of one stored record
constexpr long long AZAMI_SURUM = 100;             // kept versions of one writing
constexpr std::size_t AZAMI_YAZI_KAYDI = 3 * 1024 * 1024;   // a writing: its page may be long

// Flags of the records: stored only as true or false, so that every reader agrees on them.
const char* const BAYRAKLAR[] = {"ozel", "sabit", "yapildi", "sablon", "tamamlandi", "muvekkil_mi",
                                 "adli_tatile_tabi", "tutuklu", "hatirlatma_gonderildi"};

void bayraklari_denetle(const Json& veri)
{
    for (const char* a : BAYRAKLAR) {
        auto it = veri.find(a);
        if (it != veri.end() && !it->is_null() && !it->is_boolean())
            hata(400, "gecersiz_bilgi", {{"alan", a}});
    }
}

bool metin_dolu(const Json& j, const char* anahtar)
{
    auto it = j.find(anahtar);
    return it != j.end() && ((it->is_string() && !it->get<std::string>().empty()) || it->is_number_integer());
}

void metinleri_topla(const Json& j, std::string& hedef)
{
    if (j.is_string()) {
        hedef += j.get<std::string>();
        hedef += '\n';
    } else if (j.is_object() || j.is_array()) {
        for (const Json& alt : j)
            metinleri_topla(alt, hedef);
    } else if (j.is_number()) {
        hedef += j.dump();
        hedef += '\n';
    }
}

const char* const SUNUCU_ANAHTARLARI[] = {"id", "no", "olusturma", "guncelleme", "paylasilan", "paylasan",
                                          "dosya", "kisi", "uyarilar"};

}  // namespace

// ---- Loading and access -----------------------------------------------------------------------

static Satir satir_oku(QSqlQuery& q)
{
    Satir s;
    s.id = q.value(0).toLongLong();
    s.tablo = ss(q.value(1).toString());
    s.sahip = ss(q.value(2).toString());
    s.no = q.value(3).toLongLong();
    try {
        s.veri = Json::parse(ss(q.value(4).toString()));
    } catch (const Json::exception&) {
        s.veri = Json::object();
    }
    s.olusturma = ss(q.value(5).toString());
    s.guncelleme = ss(q.value(6).toString());
    s.silinme = q.value(7).toLongLong();
    s.silinme_metin = ss(q.value(8).toString());
    s.yazan = ss(q.value(9).toString());
    return s;
}

#define SATIR_ALANLARI \
    "id, tablo, sahip, no, veri, olusturma, guncelleme, COALESCE(silinme, 0), silinme_metin, COALESCE(yazan, sahip)"

std::optional<Satir> Sunucu::satir_bul(long long id, bool silinmis)
{
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT " SATIR_ALANLARI " FROM kayitlar WHERE id = ? AND silinme IS %1 NULL")
            .arg(silinmis ? QStringLiteral("NOT") : QString()),
        {id});
    if (!q.next())
        return std::nullopt;
    return satir_oku(q);
}

std::optional<Satir> Sunucu::satir_bul(const std::string& id, bool silinmis)
{
    if (!yalniz_rakam(id) || id.size() > 15)
        return std::nullopt;
    return satir_bul(std::stoll(id), silinmis);
}

std::vector<Satir> Sunucu::satirlar(const std::string& tablo, const std::vector<std::string>& sahipler)
{
    std::vector<Satir> sonuc;
    for (const std::string& sahip : sahipler) {
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT " SATIR_ALANLARI " FROM kayitlar WHERE tablo = ? AND sahip = ? AND silinme IS NULL "
                           "ORDER BY id DESC"),
            {qs(tablo), qs(sahip)});
        while (q.next())
            sonuc.push_back(satir_oku(q));
    }
    std::sort(sonuc.begin(), sonuc.end(), [](const Satir& a, const Satir& b) { return a.id > b.id; });
    return sonuc;
}

std::vector<Satir> Sunucu::dosyanin_satirlari(const std::string& tablo, const std::string& sahip, const std::string& dosya_id)
{
    std::vector<Satir> sonuc;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT " SATIR_ALANLARI " FROM kayitlar WHERE dosya_id = ? AND tablo = ? AND sahip = ? "
                       "AND silinme IS NULL ORDER BY id DESC"),
        {qs(dosya_id), qs(tablo), qs(sahip)});
    while (q.next())
        sonuc.push_back(satir_oku(q));
    return sonuc;
}

const Koleksiyon* Sunucu::koleksiyon_tablodan(const std::string& tablo) const
{
    for (const Koleksiyon& k : koleksiyonlar_)
        if (k.tablo == tablo)
            return &k;
    return nullptr;
}

// Whose records a request may see: in a workspace only the owner's; otherwise the account's
// own and, for a lawyer, the case files colleagues shared with it.
std::vector<std::string> Sunucu::gorunen_sahipler(const Baglam& b)
{
    std::vector<std::string> sahipler{b.sahip};
    if (b.alanda || b.hesap_tur == "calisan")
        return sahipler;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT DISTINCT sahip FROM paylasimlar WHERE alici = ? AND dosya_id IS NOT NULL"), {qs(b.hesap_id)});
    while (q.next())
        sahipler.push_back(ss(q.value(0).toString()));
    return sahipler;
}

bool Sunucu::dosyaya_erisim(const Baglam& b, const std::string& sahip, const std::string& dosya_id, bool* finans)
{
    if (finans)
        *finans = false;
    if (dosya_id.empty())
        return false;
    if (b.alanda && sahip == b.sahip && b.bolumler.count("dosyalar")) {
        auto d = satir_bul(dosya_id);
        if (d && d->tablo == "dosyalar" && d->sahip == sahip) {
            // The section opens the file; its money comes with the finance section or with a
            // share of this file that includes it.
            if (finans)
                *finans = b.bolumler.count("finans") ||
                          depo_->tek(QStringLiteral("SELECT 1 FROM paylasimlar WHERE sahip = ? AND alici = ? AND dosya_id = ? "
                                                    "AND finans = 1"),
                                     {qs(sahip), qs(b.hesap_id), qs(dosya_id)})
                              .has_value();
            return true;
        }
    }
    if (!b.alanda && b.hesap_tur == "calisan")
        return false;
    if (b.alanda && sahip != b.sahip)
        return false;
    // A share of a deleted case file grants nothing until the owner restores the file.
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT MAX(p.finans) FROM paylasimlar p JOIN kayitlar k ON k.id = CAST(p.dosya_id AS INTEGER) "
                       "AND k.tablo = 'dosyalar' AND k.sahip = p.sahip AND k.silinme IS NULL "
                       "WHERE p.sahip = ? AND p.alici = ? AND p.dosya_id = ?"),
        {qs(sahip), qs(b.hesap_id), qs(dosya_id)});
    if (!q.next() || q.value(0).isNull())
        return false;
    if (finans)
        *finans = q.value(0).toBool();
    return true;
}

bool Sunucu::erisim_var(const Baglam& b, const Satir& s)
{
    // A private note is its author's alone, even inside a shared case file or section, and also
    // when an employee wrote it in the owner's data.
    if (s.tablo == "notlar" && dogru_mu(s.veri, "ozel") && s.yazan != b.hesap_id)
        return false;
    if (!b.alanda && s.sahip == b.hesap_id)
        return true;
    if (b.alanda && s.sahip != b.sahip)
        return false;
    if (s.tablo == "hareketler" || s.tablo == "sozlesmeler")
        return finans_okur(b, s);
    const Koleksiyon* k = koleksiyon_tablodan(s.tablo);
    if (b.alanda && k && b.bolumler.count(k->bolum))
        return true;
    const std::string dosya = s.tablo == "dosyalar" ? std::to_string(s.id) : metin_ya_da_bos(s.veri, "dosya_id");
    return dosyaya_erisim(b, s.sahip, dosya, nullptr);
}

DosyaGorusu Sunucu::dosya_gorusu(const Baglam& b, const std::string& sahip)
{
    DosyaGorusu g;
    if ((!b.alanda && sahip == b.hesap_id) || (b.alanda && sahip == b.sahip && b.bolumler.count("dosyalar"))) {
        g.hepsi = true;
        return g;
    }
    if ((b.alanda && sahip != b.sahip) || (!b.alanda && b.hesap_tur == "calisan"))
        return g;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT k.id, MAX(p.finans) FROM paylasimlar p JOIN kayitlar k ON k.id = CAST(p.dosya_id AS INTEGER) "
                       "AND k.tablo = 'dosyalar' AND k.sahip = p.sahip AND k.silinme IS NULL "
                       "WHERE p.sahip = ? AND p.alici = ? AND p.dosya_id IS NOT NULL GROUP BY k.id"),
        {qs(sahip), qs(b.hesap_id)});
    while (q.next())
        g.dosyalar[q.value(0).toLongLong()] = q.value(1).toBool();
    return g;
}

// A person may be named to a request that may read the person, or that reads a case file on
// which the person is a party.
bool Sunucu::kisi_okunur(const Baglam& b, const Satir& kisi, const std::string& dosya_id)
{
    if (erisim_var(b, kisi))
        return true;
    auto d = dosya_id.empty() ? std::nullopt : satir_bul(dosya_id);
    if (!d || d->tablo != "dosyalar" || d->sahip != kisi.sahip || !erisim_var(b, *d))
        return false;
    return depo_->tek(QStringLiteral("SELECT 1 FROM dosya_taraflari WHERE dosya_id = ? AND kisi_id = ?"), {d->id, kisi.id})
        .has_value();
}

std::optional<Satir> Sunucu::okunur_kisi(const Baglam& b, const std::string& sahip, const std::string& kisi_id,
                                         const std::string& dosya_id)
{
    auto k = satir_bul(kisi_id);
    if (k && k->tablo == "kisiler" && k->sahip == sahip && kisi_okunur(b, *k, dosya_id))
        return k;
    return std::nullopt;
}

KisiAdlari Sunucu::kisi_adlari(const std::string& sahip)
{
    KisiAdlari adlar;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT id, veri, ad FROM kayitlar WHERE tablo = 'kisiler' AND sahip = ? AND silinme IS NULL"), {qs(sahip)});
    while (q.next()) {
        Json v;
        try {
            v = Json::parse(ss(q.value(1).toString()));
        } catch (const Json::exception&) {
            v = Json::object();
        }
        adlar[q.value(0).toLongLong()] = KisiAdi{metin_ya_da_bos(v, "ad"), metin_ya_da_bos(v, "soyad"), ss(q.value(2).toString())};
    }
    return adlar;
}

// Roles and case files of the owner's persons, counted over the case files the request reads.
RolTablosu Sunucu::kisi_rolleri(const Baglam& b, const std::string& sahip, long long tek_kisi)
{
    RolTablosu tablo;
    const DosyaGorusu gorus = dosya_gorusu(b, sahip);
    if (!gorus.hepsi && gorus.dosyalar.empty())
        return tablo;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT t.kisi_id, t.yon, t.dosya_id FROM dosya_taraflari t JOIN kayitlar d ON d.id = t.dosya_id "
                       "AND d.silinme IS NULL WHERE t.sahip = ? AND (? = 0 OR t.kisi_id = ?)"),
        {qs(sahip), tek_kisi, tek_kisi});
    while (q.next()) {
        const long long dosya = q.value(2).toLongLong();
        if (!gorus.okur(dosya))
            continue;
        KisiRolleri& r = tablo[q.value(0).toLongLong()];
        const QString yon = q.value(1).toString();
        if (yon != QLatin1String("ortak"))
            r.yonler.insert(ss(yon));
        r.dosyalar.insert(dosya);
    }
    return tablo;
}

// Side of a party: a client, the other side, or a common role (witness, expert) on no side.
std::string Sunucu::taraf_yonu(const Json& t) const
{
    if (dogru_mu(t, "muvekkil_mi"))
        return "muvekkil";
    return referans_["ortak_roller"].contains(metin_ya_da_bos(t, "rol")) ? "ortak" : "karsi_taraf";
}

// The columns read by lists and links (names, linked ids, the author) and the parties of a
// case file, written with the record so that no list reads every record to find them.
void Sunucu::tureyenleri_yaz(const Satir& s)
{
    auto bos_null = [](const std::string& m) { return m.empty() ? QVariant() : QVariant(qs(m)); };
    QVariant an;
    if (s.tablo == "takvim")
        if (const QDateTime t = yerel_an(metin_ya_da_bos(s.veri, "baslangic")); t.isValid())
            an = t.toSecsSinceEpoch();
    depo_->calistir(QStringLiteral("UPDATE kayitlar SET dosya_id = ?, kisi_id = ?, belge_id = ?, ad = ?, yazan = ?, an = ?, "
                                   "kaynak_id = ? WHERE id = ?"),
                    {bos_null(s.tablo == "dosyalar" ? std::string() : metin_ya_da_bos(s.veri, "dosya_id")),
                     bos_null(metin_ya_da_bos(s.veri, "kisi_id")), bos_null(metin_ya_da_bos(s.veri, "belge_id")),
                     qs(kayit_adi(s)), qs(s.yazan.empty() ? s.sahip : s.yazan), an,
                     bos_null(s.tablo == "sureler" ? metin_ya_da_bos(s.veri, "kaynak_evrak_id") : std::string()), s.id});
    if (s.tablo != "dosyalar")
        return;
    depo_->calistir(QStringLiteral("DELETE FROM dosya_taraflari WHERE dosya_id = ?"), {s.id});
    auto it = s.veri.find("taraflar");
    if (it == s.veri.end() || !it->is_array())
        return;
    int sira = 0;
    for (const Json& t : *it) {
        const std::string kisi = t.is_object() ? metin_ya_da_bos(t, "kisi_id") : "";
        if (!yalniz_rakam(kisi) || kisi.size() > 15)
            continue;
        depo_->calistir(QStringLiteral("INSERT INTO dosya_taraflari (dosya_id, sahip, kisi_id, sira, yon, rol) VALUES (?,?,?,?,?,?)"),
                        {s.id, qs(s.sahip), std::stoll(kisi), sira++, qs(taraf_yonu(t)), qs(metin_ya_da_bos(t, "rol"))});
    }
}

// Fills the derived columns of a data folder made before they existed.
void Sunucu::tureyenleri_kur()
{
    depo_->basla();
    try {
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT " SATIR_ALANLARI " FROM kayitlar"));
        std::vector<Satir> hepsi;
        while (q.next())
            hepsi.push_back(satir_oku(q));
        for (const Satir& s : hepsi)
            tureyenleri_yaz(s);
        depo_->onayla();
    } catch (...) {
        depo_->geri_al();
        throw;
    }
}

// ---- Writing ----------------------------------------------------------------------------------

// The case file a record is written in: its own, or the first a fee contract covers.
static std::string baglam_dosyasi(const Koleksiyon& k, const Json& govde)
{
    if (k.tablo == "sozlesmeler") {
        const Json& liste = govde.value("dosyalar", Json::array());
        return liste.is_array() && !liste.empty() && (liste[0].is_string() || liste[0].is_number_integer())
                   ? kimlik_al(Json{{"id", liste[0]}}, "id")
                   : std::string();
    }
    return kimlik_al(govde, "dosya_id");
}

std::string Sunucu::kayit_sahibi(Baglam& b, const Koleksiyon& k, const Json& govde)
{
    const std::string dosya_id = baglam_dosyasi(k, govde);
    const bool finans_tablosu = k.tablo == "hareketler" || k.tablo == "sozlesmeler";
    if (b.alanda) {
        if (b.bolumler.count(k.bolum))
            return b.sahip;
        bool finans = false;
        if (k.tablo != "dosyalar" && dosyaya_erisim(b, b.sahip, dosya_id, &finans) && (!finans_tablosu || finans))
            return b.sahip;
        hata(403, "calisma_alani_yok");
    }
    if (!dosya_id.empty() && k.tablo != "dosyalar") {
        auto d = satir_bul(dosya_id);
        if (d && d->tablo == "dosyalar" && d->sahip != b.hesap_id) {
            bool finans = false;
            if (dosyaya_erisim(b, d->sahip, dosya_id, &finans) && (!finans_tablosu || finans))
                return d->sahip;   // work in a colleague's shared case file belongs to its owner
        }
    }
    return b.hesap_id;
}

// Linked ids are accepted only when the request may read the linked record (or the person is
// already a party of the case file in question); anything else answers as an unknown id.
void Sunucu::baglari_denetle(Baglam& b, const std::string& sahip, const Json& govde, const std::string& baglam_dosyasi)
{
    const std::string dosya_id = kimlik_al(govde, "dosya_id");
    if (!dosya_id.empty()) {
        auto d = satir_bul(dosya_id);
        if (!d || d->tablo != "dosyalar" || d->sahip != sahip || !erisim_var(b, *d))
            hata(404, "kayit_bulunamadi", {{"alan", "dosya_id"}});
    }
    auto kisi_denetle = [&](const std::string& kisi_id) {
        auto k = satir_bul(kisi_id);
        if (k && k->tablo == "kisiler" && k->sahip == sahip && kisi_okunur(b, *k, baglam_dosyasi))
            return;
        if (k && k->tablo == "kisiler" && k->sahip == b.hesap_id)
            hata(400, "kisiler_baska_hesapta");
        hata(400, "kisi_bulunamadi");
    };
    for (auto it = govde.begin(); it != govde.end(); ++it) {
        const std::string& a = it.key();
        const bool kisi_alani = a == "kisi_id" || (a.size() > 8 && a.compare(a.size() - 8, 8, "_kisi_id") == 0);
        if (kisi_alani && !kimlik_al(govde, a.c_str()).empty())
            kisi_denetle(kimlik_al(govde, a.c_str()));
    }
    // Fee contracts name several clients and case files.
    auto liste_denetle = [&](const char* anahtar, auto&& denetle) {
        if (!govde.contains(anahtar) || govde[anahtar].is_null())
            return;
        if (!govde[anahtar].is_array())
            hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
        for (const Json& id : govde[anahtar]) {
            if (id.is_object()) {   // link records (decisions) carry the case file's id inside
                if (const std::string ic = kimlik_al(id, "dosya_id"); !ic.empty())
                    denetle(ic);
                continue;
            }
            if (!id.is_string() && !id.is_number_integer())
                hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
            denetle(id.is_string() ? id.get<std::string>() : std::to_string(id.get<long long>()));
        }
    };
    liste_denetle("muvekkiller", kisi_denetle);
    liste_denetle("dosyalar", [&](const std::string& id) {
        auto d = satir_bul(id);
        if (!d || d->tablo != "dosyalar" || d->sahip != sahip || !erisim_var(b, *d))
            hata(404, "kayit_bulunamadi", {{"alan", "dosyalar"}});
    });
    if (govde.contains("taraflar") && !govde["taraflar"].is_null()) {
        if (!govde["taraflar"].is_array())
            hata(400, "gecersiz_bilgi", {{"alan", "taraflar"}});
        for (const Json& t : govde["taraflar"]) {
            if (!t.is_object())
                hata(400, "gecersiz_bilgi", {{"alan", "taraflar"}});
            const std::string id = kimlik_al(t, "kisi_id");
            if (id.empty())
                hata(400, "kisi_bulunamadi");
            kisi_denetle(id);
        }
    }
    const std::string belge_id = kimlik_al(govde, "belge_id");
    if (!belge_id.empty()) {
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT sahip, yukleyen, dosya_id FROM belgeler WHERE id = ? AND silinme IS NULL"),
            {yalniz_rakam(belge_id) && belge_id.size() < 16 ? QVariant(std::stoll(belge_id)) : QVariant(-1)});
        if (!q.next() || !belgeye_erisim(b, belge_id, ss(q.value(0).toString()), ss(q.value(1).toString()),
                                         ss(q.value(2).toString())))
            hata(404, "belge_bulunamadi");
        if (ss(q.value(0).toString()) != sahip)
            hata(403, "belgeler_baska_hesapta");
    }
}

Json Sunucu::temizle(const Koleksiyon& k, const Json& govde)
{
    Json veri = govde;
    for (const char* a : SUNUCU_ANAHTARLARI)
        veri.erase(a);
    if (k.tablo == "dosyalar")
        for (const char* a : {"birim", "esas_no", "muvekkiller", "karsi_taraflar", "acilis_tarihi", "otomatik_kaynak"})
            veri.erase(a);
    if (k.tablo == "kisiler")
        for (const char* a : {"roller", "dosya_sayisi", "dosyalar"})
            veri.erase(a);
    if (k.tablo == "yazilar")
        for (const char* a : {"surum", "surumler"})
            veri.erase(a);
    // Worked out by the server on every save, never taken from the body.
    if (k.tablo == "sureler")
        for (const char* a : {"kalan_gun", "hesap_son_gun", "hesap_adimlari", "elle_degisti"})
            veri.erase(a);
    if (k.tablo == "takvim")
        veri.erase("cakismalar");
    if (k.tablo == "hareketler")
        for (const char* a : {"hesap", "muvekkil", "sozlesme_id"})
            veri.erase(a);
    if (k.tablo == "sozlesmeler")
        for (const char* a : {"muvekkil_adlari", "dosya_adlari", "kalan"})
            veri.erase(a);
    if (k.tablo == "evrak")
        veri.erase("sure_sayisi");
    if (k.tablo == "kararlar")
        karar_govdesini_temizle(veri);
    if (veri.contains("taraflar") && veri["taraflar"].is_array())
        for (Json& t : veri["taraflar"])
            if (t.is_object()) {
                t.erase("ad");
                t.erase("soyad");
            }
    return veri;
}

Satir Sunucu::kayit_ekle(const std::string& tablo, const std::string& sahip, const Json& veri, const std::string& yazan)
{
    const std::string simdi = Saat::iso_simdi();
    const long long no = depo_->tek(QStringLiteral("SELECT COALESCE(MAX(no), 0) + 1 FROM kayitlar WHERE tablo = ? AND sahip = ?"),
                                    {qs(tablo), qs(sahip)})->toLongLong();
    QSqlQuery q = depo_->calistir(
        QStringLiteral("INSERT INTO kayitlar (tablo, sahip, no, veri, olusturma, guncelleme) VALUES (?,?,?,?,?,?)"),
        {qs(tablo), qs(sahip), no, qs(veri.dump()), qs(simdi), qs(simdi)});
    Satir s;
    s.id = q.lastInsertId().toLongLong();
    s.tablo = tablo;
    s.sahip = sahip;
    s.no = no;
    s.veri = veri;
    s.olusturma = s.guncelleme = simdi;
    s.yazan = yazan.empty() ? sahip : yazan;
    tureyenleri_yaz(s);
    return s;
}

void Sunucu::kayit_yaz(const Satir& s)
{
    depo_->calistir(QStringLiteral("UPDATE kayitlar SET veri = ?, guncelleme = ? WHERE id = ?"),
                    {qs(s.veri.dump()), qs(s.guncelleme), s.id});
    tureyenleri_yaz(s);
}

// ---- Reading ----------------------------------------------------------------------------------

std::string Sunucu::dosya_etiketi(const Satir& d)
{
    std::string esas;
    if (d.veri.contains("numaralar") && d.veri["numaralar"].is_array()) {
        // The main number is that of the first authority present (first instance, enforcement,
        // prosecution), as the card shows it; when that authority has no number yet, there is
        // none (the next authority's number would name another proceeding).
        bool bulundu = false;
        for (const char* makam : {"ilk_derece", "icra", "savcilik"}) {
            for (const Json& n : d.veri["numaralar"])
                if (n.is_object() && metin_ya_da_bos(n, "makam") == makam) {
                    bulundu = true;
                    if (metin_dolu(n, "esas_no")) {
                        esas = metin_ya_da_bos(n, "esas_no");
                        break;
                    }
                }
            if (bulundu)
                break;
        }
    }
    if (esas.empty())
        esas = "Dosya " + std::to_string(d.no);
    std::string birim;
    const std::string il = metin_ya_da_bos(d.veri, "birim_il"), ilce = metin_ya_da_bos(d.veri, "birim_ilce");
    const std::string no = metin_ya_da_bos(d.veri, "birim_no"), tur = metin_ya_da_bos(d.veri, "birim_turu");
    for (const std::string& p : {il, (ilce == "Merkez" ? std::string() : ilce), (no.empty() ? no : no + "."), tur})
        if (!p.empty())
            birim += (birim.empty() ? "" : " ") + p;
    return birim.empty() ? esas : esas + " · " + birim;
}

std::string Sunucu::kayit_adi(const Satir& s)
{
    if (s.tablo == "kisiler")
        return kirp(metin_ya_da_bos(s.veri, "ad") + " " + metin_ya_da_bos(s.veri, "soyad"));
    if (s.tablo == "dosyalar")
        return dosya_etiketi(s);
    for (const char* a : {"baslik", "ad", "konu", "tur", "aciklama", "icerik", "ozet", "esas_no"})
        if (metin_dolu(s.veri, a)) {
            QString m = qs(metin_ya_da_bos(s.veri, a)).simplified();
            return ss(m.size() > 80 ? m.left(79) + QStringLiteral("…") : m);
        }
    return "#" + std::to_string(s.no);
}

// The label of a linked case file, when the request may read it; null otherwise, exactly as
// for an id that does not exist.
Json Sunucu::bagli_dosya_etiketi(const Baglam& b, const std::string& sahip, const std::string& dosya_id)
{
    if (b.dosya_etiketleri) {
        const std::string anahtar = sahip + '\n' + dosya_id;
        if (const auto it = b.dosya_etiketleri->find(anahtar); it != b.dosya_etiketleri->end())
            return it->second;
        std::optional<std::unordered_map<std::string, Json>> liste;
        std::swap(liste, b.dosya_etiketleri);   // look it up once, the ordinary way
        Json etiket = bagli_dosya_etiketi(b, sahip, dosya_id);
        std::swap(liste, b.dosya_etiketleri);
        b.dosya_etiketleri->emplace(anahtar, etiket);
        return etiket;
    }
    if (!b.alanda && sahip == b.hesap_id && yalniz_rakam(dosya_id) && dosya_id.size() < 16) {
        auto ad = depo_->tek(QStringLiteral("SELECT ad FROM kayitlar WHERE id = ? AND tablo = 'dosyalar' AND sahip = ? AND silinme IS NULL"),
                             {std::stoll(dosya_id), qs(sahip)});
        return ad ? Json(ss(ad->toString())) : Json(nullptr);
    }
    auto d = satir_bul(dosya_id);
    return d && d->tablo == "dosyalar" && d->sahip == sahip && erisim_var(b, *d) ? Json(dosya_etiketi(*d)) : Json(nullptr);
}

namespace {

// "2025/55 · Ankara Çankaya 4. Asliye Hukuk" -> main number and unit; "Dosya 7" has no number.
std::pair<Json, Json> etiketi_bol(const std::string& etiket)
{
    const std::string ayrac = " · ";
    const auto yer = etiket.find(ayrac);
    Json birim = yer == std::string::npos ? Json(nullptr) : Json(etiket.substr(yer + ayrac.size()));
    Json esas = etiket.rfind("Dosya ", 0) == 0 ? Json(nullptr) : Json(etiket.substr(0, yer));
    return {esas, birim};
}

}  // namespace

Json Sunucu::disa_ver(const Baglam& b, const Satir& s, bool tam, const KisiAdlari* adlar, const RolTablosu* roller)
{
    Json j = Json::object();
    j["id"] = std::to_string(s.id);
    j["no"] = s.no;
    for (auto it = s.veri.begin(); it != s.veri.end(); ++it)
        j[it.key()] = it.value();

    const bool sahibi = !b.alanda && s.sahip == b.hesap_id;
    // A person's name, from the list's names when the caller owns them, else looked up with
    // the access rule.
    auto kisi_adi = [&](const std::string& id, const std::string& dosya_id) -> std::optional<KisiAdi> {
        if (adlar && sahibi) {
            auto it = yalniz_rakam(id) && id.size() < 16 ? adlar->find(std::stoll(id)) : adlar->end();
            return it == adlar->end() ? std::nullopt : std::optional<KisiAdi>(it->second);
        }
        auto k = okunur_kisi(b, s.sahip, id, dosya_id);
        if (!k)
            return std::nullopt;
        return KisiAdi{metin_ya_da_bos(k->veri, "ad"), metin_ya_da_bos(k->veri, "soyad"), kayit_adi(*k)};
    };
    const std::string dosya_id = s.tablo == "dosyalar" ? std::to_string(s.id) : metin_ya_da_bos(s.veri, "dosya_id");
    if (!dosya_id.empty() && s.tablo != "dosyalar")
        j["dosya"] = bagli_dosya_etiketi(b, s.sahip, dosya_id);
    else if (s.tablo == "takvim" || s.tablo == "sureler" || s.tablo == "evrak")
        j["dosya"] = nullptr;   // the agenda's records always name their case file, or none
    const std::string kisi_id = metin_ya_da_bos(s.veri, "kisi_id");
    if (!kisi_id.empty()) {
        auto k = kisi_adi(kisi_id, dosya_id);
        j["kisi"] = k ? Json(k->tam) : Json(nullptr);
    }

    if (s.tablo == "dosyalar") {
        auto [esas, birim] = etiketi_bol(dosya_etiketi(s));
        j["birim"] = birim;
        j["esas_no"] = esas;
        Json muvekkiller = Json::array(), karsi = Json::array();
        if (j.contains("taraflar") && j["taraflar"].is_array()) {
            for (Json& t : j["taraflar"]) {
                if (!t.is_object())
                    continue;
                auto k = kisi_adi(metin_ya_da_bos(t, "kisi_id"), dosya_id);
                t["ad"] = k ? k->ad : "";
                t["soyad"] = k ? k->soyad : "";
                if (!k)
                    continue;   // a deleted person has no name to list
                const std::string yon = taraf_yonu(t);
                if (yon == "muvekkil")
                    muvekkiller.push_back(k->tam);
                else if (yon == "karsi_taraf")
                    karsi.push_back(k->tam);
            }
        }
        j["muvekkiller"] = muvekkiller;
        j["karsi_taraflar"] = karsi;
        const bool paylasilan = !b.alanda && s.sahip != b.hesap_id;
        j["paylasilan"] = paylasilan;
        if (paylasilan)
            j["paylasan"] = hesap_adi(s.sahip);
        // Conflict warnings are for the full record only.
        j["uyarilar"] = tam ? dosya_uyarilari(b, s) : Json::array();
    }
    if (s.tablo == "kisiler") {
        std::set<std::string> r;
        const std::string tur = metin_ya_da_bos(s.veri, "tur");
        if (tur == "sirket" || tur == "kurum")
            r.insert("kurum");
        for (const char* m : {"avukat", "bilirkisi"})
            if (metin_ya_da_bos(s.veri, "meslek") == m)
                r.insert(m);
        RolTablosu tek;
        if (!roller) {
            tek = kisi_rolleri(b, s.sahip, s.id);
            roller = &tek;
        }
        const auto bulunan = roller->find(s.id);
        const KisiRolleri bos;
        const KisiRolleri& kr = bulunan == roller->end() ? bos : bulunan->second;
        r.insert(kr.yonler.begin(), kr.yonler.end());
        Json liste = Json::array();
        for (const char* rol : {"muvekkil", "karsi_taraf", "avukat", "bilirkisi", "kurum"})
            if (r.count(rol))
                liste.push_back(rol);
        j["roller"] = liste;
        j["dosya_sayisi"] = kr.dosyalar.size();
        if (tam) {
            // The person's case files, newest first, with the role of the first mention in each.
            Json dosyalar = Json::array();
            QSqlQuery q = depo_->calistir(
                QStringLiteral("SELECT t.dosya_id, t.rol, t.yon, d.no, d.ad FROM dosya_taraflari t JOIN kayitlar d "
                               "ON d.id = t.dosya_id AND d.silinme IS NULL WHERE t.kisi_id = ? AND t.sahip = ? "
                               "ORDER BY t.dosya_id DESC, t.sira"),
                {s.id, qs(s.sahip)});
            long long onceki = 0;
            while (q.next()) {
                const long long d = q.value(0).toLongLong();
                if (d == onceki || !kr.dosyalar.count(d))
                    continue;
                onceki = d;
                auto [esas, birim] = etiketi_bol(ss(q.value(4).toString()));
                dosyalar.push_back({{"id", std::to_string(d)},
                                    {"no", q.value(3).toLongLong()},
                                    {"esas_no", esas},
                                    {"birim", birim},
                                    {"rol", ss(q.value(1).toString())},
                                    {"muvekkil_mi", q.value(2).toString() == QLatin1String("muvekkil")}});
            }
            j["dosyalar"] = dosyalar;
            Json uyarilar = Json::array();
            if (r.count("muvekkil") && r.count("karsi_taraf"))
                uyarilar.push_back({{"kisi", kayit_adi(s)}, {"kod", "hem_muvekkil_hem_karsi_taraf"}});
            j["uyarilar"] = uyarilar;
        }
    }
    if (s.tablo == "sureler" && metin_dolu(s.veri, "son_gun")) {
        const QDate son = QDate::fromString(qs(metin_ya_da_bos(s.veri, "son_gun")).left(10), Qt::ISODate);
        if (son.isValid())
            j["kalan_gun"] = Saat::bugun().daysTo(son);
    }
    if (s.tablo == "evrak" && tam)
        j["sure_sayisi"] = sure_sayisi(s.id);
    if (s.tablo == "hareketler" || s.tablo == "sozlesmeler")
        finans_disa_ver(b, s, j, adlar);
    if (s.tablo == "yazilar")
        yazi_disa_ver(s, j, tam);
    if (s.tablo == "kararlar")
        karar_disa_ver(b, s, j, tam);
    if (s.tablo == "notlar")
        not_disa_ver(j);
    if (s.tablo == "vekaletnameler")
        vekalet_disa_ver(b, s, j, adlar);
    j["olusturma"] = s.olusturma;
    j["guncelleme"] = s.guncelleme;
    return j;
}

bool Sunucu::suzgecten_gecer(const Baglam& b, const Koleksiyon& k, const Json& kayit)
{
    if (k.tablo == "vekaletnameler")
        return vekalet_suzgeci(b, kayit);
    auto esit = [&](const char* sorgu_adi, const char* alan) {
        const std::string d = b.sorgu(sorgu_adi);
        return d.empty() || metin_ya_da_bos(kayit, alan) == d;
    };
    // A fee contract names its clients and case files in lists; a movement its client.
    auto listede = [&](const char* sorgu_adi, const char* alan) {
        const std::string d = b.sorgu(sorgu_adi);
        if (d.empty())
            return true;
        for (const Json& x : kayit.value(alan, Json::array()))
            if (x == d)
                return true;
        return false;
    };
    if (k.tablo == "sozlesmeler") {
        if (!listede("dosya_id", "dosyalar") || !listede("kisi_id", "muvekkiller"))
            return false;
    } else {
        if (!esit("dosya_id", "dosya_id") && k.tablo != "kararlar")
            return false;
        if (!esit("kisi_id", k.tablo == "hareketler" ? "muvekkil_kisi_id" : "kisi_id"))
            return false;
    }
    if (k.tablo == "dosyalar" && (!esit("durum", "durum") || !esit("kol", "yargi_kolu")))
        return false;
    if ((k.tablo == "sureler" || k.tablo == "vekaletnameler") && !esit("durum", "durum"))
        return false;
    if (k.tablo == "evrak" && !esit("yon", "yon"))
        return false;
    if (k.tablo == "hareketler" && !esit("hesap", "hesap"))
        return false;
    if (k.tablo == "notlar") {
        if (!esit("tur", "tur"))
            return false;
        if (b.sorgu("hatirlatmali") == "true" && !metin_dolu(kayit, "hatirlatma"))
            return false;
    }
    if (k.tablo == "yazilar" && b.sorguda("sablon")) {
        const bool sablon = dogru_mu(kayit, "sablon");
        if ((b.sorgu("sablon") == "true") != sablon)
            return false;
    }
    if (k.tablo == "kisiler") {
        const std::string f = b.sorgu("filtre");
        if (!f.empty()) {
            bool var = metin_ya_da_bos(kayit, "tur") == f;
            for (const Json& r : kayit.value("roller", Json::array()))
                var = var || r == f;
            if (!var)
                return false;
        }
    }
    const std::string ara = kirp(b.sorgu("ara"));
    if (!ara.empty()) {
        std::string hepsi;
        if (k.tablo == "evrak")   // the paper list searches its type and title only
            hepsi = metin_ya_da_bos(kayit, "tur") + "\n" + metin_ya_da_bos(kayit, "baslik");
        else if (k.tablo == "yazilar")   // the title and the page's text, never its markup
            hepsi = ss(yazi_aranan_metin(kayit));
        else
            metinleri_topla(kayit, hepsi);
        const QString samanlik = tr_kucuk(qs(hepsi));
        for (const QString& kelime : tr_kucuk(qs(ara)).split(' ', Qt::SkipEmptyParts))
            if (!samanlik.contains(kelime))
                return false;
    }
    return true;
}

// The order a list is shown in, from the stored keys, so that the rows can be written out one by
// one; records that tie keep the newest-first order of `satirlar`.
static void liste_sirasina_koy(const std::string& tablo, std::vector<Satir>& satirlar)
{
    auto alan = [](const Satir& s, const char* a) { return metin_ya_da_bos(s.veri, a); };
    auto sirala = [&](auto&& once) { std::stable_sort(satirlar.begin(), satirlar.end(), once); };
    if (tablo == "takvim") {
        // By instant: texts with different offsets do not sort as times; unreadable starts last.
        std::map<long long, qint64> anlar;
        for (const Satir& s : satirlar) {
            const QDateTime t = yerel_an(alan(s, "baslangic"));
            anlar[s.id] = t.isValid() ? t.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        }
        sirala([&](const Satir& x, const Satir& y) { return anlar[x.id] < anlar[y.id]; });
    }
    if (tablo == "evrak")   // newest paper first; undated ones last
        sirala([&](const Satir& x, const Satir& y) {
            const std::string a = alan(x, "tarih"), c = alan(y, "tarih");
            return a.empty() != c.empty() ? c.empty() : a > c;
        });
    if (tablo == "sureler")
        sirala([&](const Satir& x, const Satir& y) {
            const std::string a = alan(x, "son_gun"), c = alan(y, "son_gun");
            return a.empty() != c.empty() ? c.empty() : a < c;
        });
    if (tablo == "hareketler" || tablo == "sozlesmeler" || tablo == "vekaletnameler")   // newest day first
        sirala([&](const Satir& x, const Satir& y) { return alan(x, "tarih") > alan(y, "tarih"); });
    if (tablo == "yazilar")   // the last changed first
        sirala([](const Satir& x, const Satir& y) { return x.guncelleme > y.guncelleme; });
    if (tablo == "notlar")
        sirala([](const Satir& x, const Satir& y) { return dogru_mu(x.veri, "sabit") > dogru_mu(y.veri, "sabit"); });
}

// Writes the answer itself, a record at a time: ten thousand case files are several megabytes,
// and building them as one tree first cost more in allocation than the rest of the request.
Json Sunucu::liste_getir(Baglam& b, const Koleksiyon& k)
{
    // The directory's chip counts are over everybody the caller may see, whatever the filter
    // and search: a filter without matches must not look like an empty directory.
    Json sayilar = {{"tumu", 0}, {"muvekkil", 0}, {"karsi_taraf", 0}, {"avukat", 0}, {"bilirkisi", 0}, {"kurum", 0}};
    // Names and roles are read once per owner for the whole list, not once per row.
    std::map<std::string, KisiAdlari> adlar;
    std::map<std::string, RolTablosu> roller;
    std::map<std::string, std::map<long long, long long>> evrak_sureleri;
    // The week of the calendar: [baslangic, bitis), each a date (local midnight) or a date-time
    // with its offset; entries are compared by their instant.
    QDateTime alt, ust;
    if (k.tablo == "takvim") {
        for (auto [ad, an] : {std::pair{"baslangic", &alt}, std::pair{"bitis", &ust}}) {
            if (b.sorgu(ad).empty())
                continue;
            *an = yerel_an(b.sorgu(ad));
            if (!an->isValid())
                hata(400, "gecersiz_bilgi", {{"alan", ad}});
        }
    }
    std::vector<Satir> kaynak = satirlar(k.tablo, gorunen_sahipler(b));
    liste_sirasina_koy(k.tablo, kaynak);
    b.dosya_etiketleri.emplace();

    std::string govde = "{" + Json(k.liste_anahtari).dump() + ":[";
    govde.reserve(kaynak.size() * 512);
    bool ilk = true;
    for (Satir& s : kaynak) {
        if (!erisim_var(b, s))
            continue;
        if (k.tablo == "takvim" && (alt.isValid() || ust.isValid())) {
            const QDateTime an = yerel_an(metin_ya_da_bos(s.veri, "baslangic"));
            if (!an.isValid() || (alt.isValid() && an < alt) || (ust.isValid() && an >= ust))
                continue;
        }
        if (!adlar.count(s.sahip))
            adlar[s.sahip] = kisi_adlari(s.sahip);
        if (k.tablo == "kisiler" && !roller.count(s.sahip))
            roller[s.sahip] = kisi_rolleri(b, s.sahip);
        Json j = disa_ver(b, s, false, &adlar[s.sahip], k.tablo == "kisiler" ? &roller[s.sahip] : nullptr);
        s.veri = Json();   // done with it; its memory serves the next rows
        if (k.tablo == "kisiler") {
            sayilar["tumu"] = sayilar["tumu"].get<long long>() + 1;
            for (const Json& rol : j.value("roller", Json::array()))
                if (rol.is_string() && sayilar.contains(rol.get<std::string>()))
                    sayilar[rol.get<std::string>()] = sayilar[rol.get<std::string>()].get<long long>() + 1;
        }
        if (k.tablo == "evrak") {
            if (!evrak_sureleri.count(s.sahip))
                evrak_sureleri[s.sahip] = sure_sayilari(s.sahip);
            const auto& sayim = evrak_sureleri[s.sahip];
            const auto bulunan = sayim.find(s.id);
            j["sure_sayisi"] = bulunan == sayim.end() ? 0 : bulunan->second;
        }
        if (!suzgecten_gecer(b, k, j))
            continue;
        if (k.tablo == "yazilar")   // a list row names the writing; the page comes with the record
            j.erase("govde");
        if (!ilk)
            govde += ',';
        ilk = false;
        govde += j.dump();
    }
    govde += ']';
    if (k.tablo == "kisiler") {
        govde += ",\"sayilar\":";
        govde += sayilar.dump();
    }
    govde += '}';
    b.ham = true;
    b.yanit.status = 200;
    b.yanit.body = std::move(govde);
    b.yanit.set_header("Content-Type", "application/json; charset=utf-8");
    return Json::object();
}

// Removes what is past its 30 days for good and commits that at once, whatever the request
// then does; the files of documents go only after the commit.
void Sunucu::eskileri_temizle()
{
    eski_silinenleri_temizle();
    const std::vector<QString> dosyalar = eski_belgeleri_temizle();
    depo_->onayla();
    for (const QString& dosya : dosyalar)
        QFile::remove(dosya);
    depo_->basla();
}

void Sunucu::eski_silinenleri_temizle()
{
    const qint64 sinir = Saat::saniye() - SAKLAMA_GUNU * 86400LL;
    depo_->calistir(QStringLiteral("DELETE FROM surumler WHERE kayit_id IN (SELECT id FROM kayitlar WHERE silinme IS NOT NULL AND silinme < ?)"), {sinir});
    depo_->calistir(QStringLiteral("DELETE FROM dosya_taraflari WHERE dosya_id IN (SELECT id FROM kayitlar WHERE silinme IS NOT NULL AND silinme < ?)"), {sinir});
    karar_baglarini_temizle(sinir);
    depo_->calistir(QStringLiteral("DELETE FROM kayitlar WHERE silinme IS NOT NULL AND silinme < ?"), {sinir});
}

// ---- Saving through the routes -------------------------------------------------------------------

// Field checks of the records that have them, before anything is linked or stored.
void Sunucu::alanlari_denetle(const Koleksiyon& k, Json& veri)
{
    if (k.tablo == "yazilar")   // before the size: a long page has its own answer
        yazi_denetle(veri);
    if (veri.dump().size() > (k.tablo == "yazilar" ? AZAMI_YAZI_KAYDI : AZAMI_KAYIT))
        hata(413, "gecersiz_bilgi");
    bayraklari_denetle(veri);
    if (k.tablo == "kisiler")
        kisi_dogrula(veri);
    else if (k.tablo == "dosyalar")
        dosya_dogrula(veri);
    else if (k.tablo == "takvim")
        takvim_denetle(veri);
    else if (k.tablo == "evrak")
        evrak_denetle(veri);
    else if (k.tablo == "hareketler")
        hareket_denetle(veri);
    else if (k.tablo == "sozlesmeler")
        sozlesme_denetle(veri);
    else if (k.tablo == "kararlar")
        karar_denetle(veri);
    else if (k.tablo == "notlar")
        not_denetle(veri);
    else if (k.tablo == "vekaletnameler")
        vekalet_denetle(veri);
}

// What the server keeps or works out itself once the links are known to be readable.
void Sunucu::kayit_hazirla(Baglam& b, const Koleksiyon& k, const std::string& sahip, Json& veri, const Satir* onceki)
{
    if (k.tablo == "dosyalar") {
        if (onceki) {
            // Kept by the server, not by the form: the opening day, where the case file came
            // from, and the awaited reasoned decision (set and cleared by the process update).
            veri["acilis_tarihi"] = onceki->veri.value("acilis_tarihi", Json(nullptr));
            veri["otomatik_kaynak"] = onceki->veri.value("otomatik_kaynak", Json(nullptr));
            veri["bekleyen"] = onceki->veri.value("bekleyen", Json(nullptr));
            if (!metin_dolu(veri, "durum"))
                veri["durum"] = onceki->veri.value("durum", Json("derdest"));
        } else {
            if (!metin_dolu(veri, "durum"))
                veri["durum"] = "derdest";
            veri["acilis_tarihi"] = ss(Saat::bugun().toString(Qt::ISODate));
        }
    }
    if (k.tablo == "sureler")
        sure_hazirla(b, sahip, veri, onceki);
    if (k.tablo == "hareketler")
        hareket_hazirla(b, sahip, veri, onceki);
    if (k.tablo == "sozlesmeler")
        taksit_kimlikleri(veri, onceki);
    if (k.tablo == "kararlar")
        karar_hazirla(veri, onceki);
    if (k.tablo == "notlar")
        not_hazirla(veri, onceki);
    if (k.tablo == "vekaletnameler")
        vekalet_hazirla(b, sahip, veri, onceki);
}

Satir Sunucu::kayit_olustur(Baglam& b, const Koleksiyon& k, Json veri)
{
    alanlari_denetle(k, veri);
    const std::string sahip = kayit_sahibi(b, k, veri);
    baglari_denetle(b, sahip, veri, baglam_dosyasi(k, veri));
    kayit_hazirla(b, k, sahip, veri, nullptr);
    Satir s = kayit_ekle(k.tablo, sahip, veri, b.hesap_id);
    dokunuldu(b, s);
    return s;
}

Satir Sunucu::kayit_guncelle(Baglam& b, const Koleksiyon& k, Satir s, Json veri)
{
    alanlari_denetle(k, veri);
    // A record that stays in its case file keeps that link even when the request cannot open the
    // file itself (an employee with the calendar section changes a hearing of any file).
    const std::string dosya_id = kimlik_al(veri, "dosya_id");
    if (k.tablo != "dosyalar" && !dosya_id.empty() && dosya_id == metin_ya_da_bos(s.veri, "dosya_id")) {
        Json denetlenen = veri;
        denetlenen.erase("dosya_id");
        baglari_denetle(b, s.sahip, denetlenen, dosya_id);
    } else {
        baglari_denetle(b, s.sahip, veri, k.tablo == "dosyalar" ? std::to_string(s.id) : baglam_dosyasi(k, veri));
    }
    kayit_hazirla(b, k, s.sahip, veri, &s);
    if (k.tablo == "yazilar") {
        const long long surum = depo_->tek(QStringLiteral("SELECT COALESCE(MAX(surum), 0) + 1 FROM surumler WHERE kayit_id = ?"), {s.id})->toLongLong();
        depo_->calistir(QStringLiteral("INSERT INTO surumler (kayit_id, surum, veri, olusturma) VALUES (?,?,?,?)"),
                        {s.id, surum, qs(s.veri.dump()), qs(s.guncelleme)});
        // The oldest versions give way; a writing keeps its newest ones.
        depo_->calistir(QStringLiteral("DELETE FROM surumler WHERE kayit_id = ? AND surum <= ?"), {s.id, surum - AZAMI_SURUM});
    }
    s.veri = std::move(veri);
    s.guncelleme = Saat::iso_simdi();
    kayit_yaz(s);
    dokunuldu(b, s);
    return s;
}

// The saved record as the client reads it; a calendar entry also names the entries it clashes with.
Json Sunucu::kayit_cevabi(Baglam& b, const Satir& s)
{
    b.defterler.clear();   // the books as they are after this save
    Json j = disa_ver(b, s, true);
    if (s.tablo == "takvim")
        j["cakismalar"] = takvim_cakismalari(b, s);
    if (s.tablo == "sozlesmeler") {   // saved either way; a fee above the legal limit is pointed out
        j["uyarilar"] = sozlesme_uyarilari(s.veri);
    }
    if (s.tablo == "vekaletnameler")
        vekalet_cevabi(j);
    return j;
}

// ---- Routes -----------------------------------------------------------------------------------

void Sunucu::kayit_yollari()
{
    koleksiyonlar_ = {
        {"/kisiler", "kisiler", "kisiler", "Kişi", "rehber", "kisi_id"},
        {"/dosyalar", "dosyalar", "dosyalar", "Dosya", "dosyalar", "dosya_id"},
        {"/takvim", "takvim", "kayitlar", "Takvim kaydı", "takvim", "kayit_id"},
        {"/sureler", "sureler", "sureler", "Süre", "sureler", "kayit_id"},
        {"/evrak", "evrak", "evraklar", "Evrak", "evrak", "kayit_id"},
        {"/finans/hareketler", "hareketler", "hareketler", "Para hareketi", "finans", "kayit_id"},
        {"/sozlesmeler", "sozlesmeler", "sozlesmeler", "Sözleşme", "finans", "kayit_id"},
        {"/notlar", "notlar", "notlar", "Not", "notlar", "kayit_id"},
        {"/vekaletnameler", "vekaletnameler", "vekaletnameler", "Vekâletname", "rehber", "kayit_id"},
        {"/kararlar", "kararlar", "kararlar", "Karar", "kutuphane", "kayit_id"},
        {"/yazilar", "yazilar", "yazilar", "Yazı", "evrak", "yazi_id"},
    };

    // Finds a live record of this collection that the request may reach; anything else,
    // including another account's record, is simply not found.
    auto bul = [this](Baglam& b, const Koleksiyon& k) {
        auto s = satir_bul(b.p(k.kimlik_adi.c_str()));
        if (!s || s->tablo != k.tablo || !erisim_var(b, *s))
            hata(404, "kayit_bulunamadi");
        return *s;
    };

    for (const Koleksiyon& k : koleksiyonlar_) {
        const std::string tek = k.yol + "/{" + k.kimlik_adi + "}";

        yol("GET", k.yol, Erisim::Veri, [this, &k](Baglam& b) { return liste_getir(b, k); });

        yol("GET", tek, Erisim::Veri, [this, &k, bul](Baglam& b) { return disa_ver(b, bul(b, k), true); });

        yol("POST", k.yol, Erisim::Veri, [this, &k](Baglam& b) {
            if (k.tablo == "evrak")
                return evrak_kaydet(b, k, std::nullopt);
            return kayit_cevabi(b, kayit_olustur(b, k, temizle(k, b.govde)));
        });

        yol("PUT", tek, Erisim::Veri, [this, &k, bul](Baglam& b) {
            Satir s = bul(b, k);
            if (k.tablo == "evrak")
                return evrak_kaydet(b, k, s);
            return kayit_cevabi(b, kayit_guncelle(b, k, s, temizle(k, b.govde)));
        });

        yol("DELETE", tek, Erisim::Veri, [this, &k, bul](Baglam& b) {
            Satir s = bul(b, k);
            // A shared case file is deleted by its owner only: deleting it would end the work of
            // everybody it is shared with.
            if (k.tablo == "dosyalar" && !dosyayi_silebilir(b, s))
                hata(403, "islem_gecersiz");
            depo_->calistir(QStringLiteral("UPDATE kayitlar SET silinme = ?, silinme_metin = ?, silen = ? WHERE id = ?"),
                            {Saat::saniye(), qs(Saat::iso_simdi()), qs(b.hesap_id), s.id});
            dokunuldu(b, s);
            return Json::object();
        });
    }

    const Koleksiyon& dosyalar = *koleksiyon_tablodan("dosyalar");
    const Koleksiyon& takvim = *koleksiyon_tablodan("takvim");
    const Koleksiyon& sureler = *koleksiyon_tablodan("sureler");
    const Koleksiyon& notlar = *koleksiyon_tablodan("notlar");
    const Koleksiyon& yazilar = *koleksiyon_tablodan("yazilar");

    // Small changes of one record that have their own operations.
    auto alanlari_degistir = [this](Baglam& b, Satir s, const Json& degisim) {
        for (auto it = degisim.begin(); it != degisim.end(); ++it)
            s.veri[it.key()] = it.value();
        s.guncelleme = Saat::iso_simdi();
        kayit_yaz(s);
        dokunuldu(b, s);
        return disa_ver(b, s, true);
    };
    yol("PATCH", "/dosyalar/{dosya_id}/surec", Erisim::Veri, [this, &dosyalar, bul, alanlari_degistir](Baglam& b) {
        Satir s = bul(b, dosyalar);
        Json degisim = Json::object();
        std::string kol = metin_ya_da_bos(s.veri, "yargi_kolu");
        if (kol.empty())
            kol = "hukuk";
        if (b.govde.contains("bekleyen")) {
            const Json& d = b.govde["bekleyen"];
            if (!d.is_null() && d != "gerekceli_karar")
                hata(400, "gecersiz_bilgi", {{"alan", "bekleyen"}});
            degisim["bekleyen"] = d;
        }
        if (b.govde.contains("asama")) {
            const Json& d = b.govde["asama"];
            if (!d.is_null() && (!d.is_string() || !referans_["asamalar"].value(kol, Json::object()).contains(d.get<std::string>())))
                hata(400, "asama_gecersiz");
            degisim["asama"] = d;
        }
        if (b.govde.contains("durum")) {
            const std::string d = metin_al(b.govde, "durum");
            if (!kod_listesinde("durumlar", d))
                hata(400, "durum_gecersiz");
            degisim["durum"] = d;
        }
        return alanlari_degistir(b, s, degisim);
    });
    yol("POST", "/takvim/{kayit_id}/tamamla", Erisim::Veri, [&takvim, bul, alanlari_degistir](Baglam& b) {
        Satir s = bul(b, takvim);
        return alanlari_degistir(b, s, Json{{"tamamlandi", mantik_al(b.govde, "tamamlandi")}});
    });
    yol("POST", "/sureler/{kayit_id}/durum", Erisim::Veri, [this, &sureler, bul, alanlari_degistir](Baglam& b) {
        Satir s = bul(b, sureler);
        const std::string d = metin_al(b.govde, "durum");
        if (!kod_listesinde("sure_durumlari", d))
            hata(400, "gecersiz_bilgi", {{"alan", "durum"}});
        return alanlari_degistir(b, s, Json{{"durum", d}});
    });
    yol("POST", "/notlar/{kayit_id}/{alan}", Erisim::Veri, [this, &notlar, bul, alanlari_degistir](Baglam& b) {
        const std::string alan = b.p("alan");
        if (alan != "sabit" && alan != "yapildi")
            hata(404, "islem_gecersiz");
        Satir s = bul(b, notlar);
        return alanlari_degistir(b, s, Json{{alan, not_isareti(b.govde)}});
    });
    yol("GET", "/yazilar/{yazi_id}/surumler/{no}", Erisim::Veri, [this, &yazilar, bul](Baglam& b) {
        Satir s = bul(b, yazilar);
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT veri, olusturma FROM surumler WHERE kayit_id = ? AND surum = ?"),
                                      {s.id, qs(b.p("no")).toLongLong()});
        if (!q.next())
            hata(404, "kayit_bulunamadi");
        Json j = Json::object();
        j["id"] = std::to_string(s.id);
        j["surum"] = qs(b.p("no")).toLongLong();
        // Keep the parsed version alive: items() of a temporary would dangle.
        const Json eski = Json::parse(ss(q.value(0).toString()));
        for (const auto& [a, d] : eski.items())
            j[a] = d;
        j["olusturma"] = ss(q.value(1).toString());
        return j;
    });

    // ---- Deleted records and the activity log ----
    // A read: what is past its 30 days is left out here and removed by the next write.
    yol("GET", "/silinenler", Erisim::Veri, [this](Baglam& b) {
        const qint64 sinir = Saat::saniye() - SAKLAMA_GUNU * 86400LL;
        std::vector<std::pair<long long, Json>> liste;
        // The caller's own, and what was deleted in the case files colleagues share with the
        // caller (a recipient may restore what she deleted there).
        for (const std::string& sahip : gorunen_sahipler(b)) {
            QSqlQuery q = depo_->calistir(
                QStringLiteral("SELECT " SATIR_ALANLARI " FROM kayitlar WHERE sahip = ? AND silinme IS NOT NULL AND silinme >= ? "
                               "ORDER BY silinme DESC, id DESC"),
                {qs(sahip), sinir});
            while (q.next()) {
                Satir s = satir_oku(q);
                if (!erisim_var(b, s))
                    continue;
                const Koleksiyon* k = koleksiyon_tablodan(s.tablo);
                liste.push_back({s.silinme, {{"id", std::to_string(s.id)},
                                             {"tablo", s.tablo},
                                             {"tur", k ? k->tur_adi : s.tablo},
                                             {"ad", kayit_adi(s)},
                                             {"silinme", s.silinme_metin}}});
            }
            QSqlQuery belgeler = depo_->calistir(
                QStringLiteral("SELECT id, sahip, yukleyen, dosya_id, ad, silinme, silinme_metin FROM belgeler "
                               "WHERE sahip = ? AND silinme IS NOT NULL AND silinme >= ? ORDER BY silinme DESC, id DESC"),
                {qs(sahip), sinir});
            while (belgeler.next()) {
                const std::string id = ss(belgeler.value(0).toString());
                if (!belgeye_erisim(b, id, ss(belgeler.value(1).toString()), ss(belgeler.value(2).toString()),
                                    ss(belgeler.value(3).toString())))
                    continue;
                liste.push_back({belgeler.value(5).toLongLong(), {{"id", id},
                                                                  {"tablo", "belgeler"},
                                                                  {"tur", "Belge"},
                                                                  {"ad", ss(belgeler.value(4).toString())},
                                                                  {"silinme", ss(belgeler.value(6).toString())}}});
            }
        }
        std::stable_sort(liste.begin(), liste.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        Json sonuc = Json::array();
        for (auto& [zaman, kayit] : liste)
            sonuc.push_back(std::move(kayit));
        return Json{{"silinenler", sonuc}, {"gun", SAKLAMA_GUNU}};
    });

    yol("POST", "/silinenler/{tablo}/{kayit_id}/geri-al", Erisim::Veri, [this](Baglam& b) {
        eskileri_temizle();
        if (b.p("tablo") == "belgeler")
            return belgeyi_geri_al(b);
        auto s = satir_bul(b.p("kayit_id"), true);
        if (!s || s->tablo != b.p("tablo") || !erisim_var(b, *s))
            hata(404, "kayit_bulunamadi");
        depo_->calistir(QStringLiteral("UPDATE kayitlar SET silinme = NULL, silinme_metin = NULL, silen = NULL WHERE id = ?"), {s->id});
        dokunuldu(b, *s);
        return disa_ver(b, *s, true);
    });

    yol("GET", "/islem-gecmisi", Erisim::Hesap, [this](Baglam& b) {
        long long sinir = 100;
        if (!b.sorgu("sinir").empty()) {
            if (!yalniz_rakam(b.sorgu("sinir")) || b.sorgu("sinir").size() > 6)
                hata(400, "gecersiz_bilgi", {{"alan", "sinir"}});
            sinir = std::clamp(std::stoll(b.sorgu("sinir")), 1LL, 1000LL);
        }
        long long once = std::numeric_limits<long long>::max();
        if (!b.sorgu("once").empty()) {
            if (!yalniz_rakam(b.sorgu("once")) || b.sorgu("once").size() > 15)
                hata(400, "gecersiz_bilgi", {{"alan", "once"}});
            once = std::stoll(b.sorgu("once"));
        }
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT id, yol, yontem, zaman, yapan, yapan_id, tablo, kayit_id, dosya_id FROM islemler "
                           "WHERE hesap_id = ? AND id < ? ORDER BY id DESC LIMIT ?"),
            {qs(b.hesap_id), once, sinir});
        Json liste = Json::array();
        while (q.next()) {
            Json j = Json::object();
            j["id"] = q.value(0).toLongLong();
            j["yol"] = ss(q.value(1).toString());
            j["yontem"] = ss(q.value(2).toString());
            j["zaman"] = ss(q.value(3).toString());
            if (!q.value(4).isNull())
                j["yapan"] = ss(q.value(4).toString());
            // What the entry touched, when it was recorded (older entries have none).
            for (int i = 5; i <= 8; ++i)
                if (!q.value(i).isNull())
                    j[i == 5 ? "yapan_id" : i == 6 ? "tablo" : i == 7 ? "kayit_id" : "dosya_id"] = ss(q.value(i).toString());
            liste.push_back(j);
        }
        return Json{{"islemler", liste}};
    });
}

}  // namespace sunucu
