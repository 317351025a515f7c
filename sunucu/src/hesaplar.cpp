// Accounts: registration with e-mail codes, login and sessions, lock-out, profile, photo,
// password and preferences.
#include "sunucu.h"

#include <httplib.h>
#include <sodium.h>

#include <QDir>
#include <QFile>

#include <algorithm>

namespace sunucu {

namespace {

// Counted in code points by parola_kurali, whereas AZAMI_PAROLA is compared with size() and so
// counts bytes.
constexpr int ASGARI_PAROLA = 8;
constexpr int AZAMI_PAROLA = 1024;
// Wrong passwords in a row before parola_denemesi locks the account for KILIT_SURESI seconds
// (900).
constexpr int HATALI_GIRIS_SINIRI = 5;
constexpr qint64 KILIT_SURESI = 15 * 60;
// In seconds: a code is accepted up to and including 1800 seconds after its row was written.
constexpr qint64 KOD_OMRU = 30 * 60;
// Codes for one address within a sliding hour, registration and reset counted together.
constexpr int ADRES_KOD_SINIRI = 3;
constexpr int HATALI_KOD_SINIRI = 5;
constexpr qint64 FOTO_SINIRI = 2 * 1024 * 1024;

std::string eposta_duzelt(const std::string& ham)
{
    std::string e = kirp(ham);
    std::transform(e.begin(), e.end(), e.begin(), [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
    return e;
}

void eposta_denetle(const std::string& e)
{
    const auto at = e.rfind('@');
    const bool gecerli = at != std::string::npos && at > 0 && e.find('.', at) != std::string::npos &&
                         e.back() != '.' && e.size() <= 254 && !kontrol_karakteri_var(e) &&
                         std::none_of(e.begin(), e.end(), [](char c) { return c == ' ' || c == '\t' || c == '/' || c == '\\'; });
    if (!gecerli)
        hata(400, "eposta_gecersiz");
}

// Turns an address into the name of its outbox file: characters outside the short list become '_',
// and a name that is empty or starts with a dot gets a leading '_'. The cast to unsigned char is
// needed because isalnum is undefined for negative values, which bytes above 127 can be.
std::string guvenli_ad(const std::string& e)
{
    std::string s;
    for (char c : e)
        s += (std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '.' || c == '_' || c == '+' || c == '-') ? c : '_';
    if (s.empty() || s[0] == '.')
        s = "_" + s;
    return s;
}

// Decides the type from the leading bytes of the content, not from a file name or a type the
// client declares. An empty result means neither PNG nor JPEG, and the upload handler refuses it.
std::string resim_turu(const std::string& veri)
{
    if (veri.size() >= 8 && veri.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return "image/png";
    if (veri.size() >= 3 && veri.compare(0, 3, "\xFF\xD8\xFF") == 0)
        return "image/jpeg";
    return "";
}

// Parsed once, then shared. It is also the list of sections and keys that exist: tercihler copies
// saved values only for keys found here. A new preference therefore needs a default here and a
// branch in tercih_gecerli; with only one of the two it could not be both saved and read back.
const Json& varsayilan_tercihler()
{
    static const Json v = Json::parse(R"({
        "bildirim": {"durusma_gun": 1, "sure_gunleri": [3, 1], "taksit": true, "hatirlatma": true,
                     "masaustu": true, "haftalik_ozet": true},
        "gorunum": {"acilis": "bugun", "gizli_moduller": [], "yazi_boyutu": 100, "ekran_kilidi_dk": 0}
    })");
    return v;
}

// The exact whole number: 4294967396 is not 100, however an int would cut it.
bool int_icinde(const Json& d, std::initializer_list<int> izinli)
{
    // Fractions such as 100.0 are refused as well. The unsigned case is bounded before the
    // conversion below, because a value beyond the range of long long would wrap; the bound of
    // 1000000 lies far above the values offered.
    if (!d.is_number_integer() || (d.is_number_unsigned() && d.get<std::uint64_t>() > 1000000))
        return false;
    const long long deger = d.get<long long>();
    return std::find(izinli.begin(), izinli.end(), deger) != izinli.end();
}

// The type is tested first, since get<std::string>() throws on a value that is not a string.
bool metin_icinde(const Json& d, std::initializer_list<const char*> izinli)
{
    return d.is_string() && std::any_of(izinli.begin(), izinli.end(), [&](const char* s) { return d.get<std::string>() == s; });
}

// Checks one preference value against the values the settings page offers.
bool tercih_gecerli(const std::string& bolum, const std::string& anahtar, const Json& d)
{
    if (bolum == "bildirim") {
        if (anahtar == "durusma_gun")
            return int_icinde(d, {0, 1, 2, 3, 7});
        if (anahtar == "sure_gunleri") {
            // Zero, one or two reminder days. The entries are checked as listed whole numbers
            // before the comparison at the end reads them as int.
            if (!d.is_array() || d.size() > 2)
                return false;
            for (const Json& g : d)
                if (!int_icinde(g, {1, 2, 3, 5, 7, 14}))
                    return false;
            // Two days must be in falling order, which also excludes duplicates: [3, 1] passes,
            // [1, 3] and [3, 3] do not. [] and [5] pass without a comparison.
            return d.size() < 2 || d[0].get<int>() > d[1].get<int>();
        }
        if (anahtar == "taksit" || anahtar == "hatirlatma" || anahtar == "masaustu" || anahtar == "haftalik_ozet")
            return d.is_boolean();
        return false;
    }
    if (bolum == "gorunum") {
        if (anahtar == "acilis")
            return metin_icinde(d, {"bugun", "dosyalar", "takvim", "sureler", "evrak", "rehber", "finans", "notlar"});
        if (anahtar == "gizli_moduller") {
            if (!d.is_array())
                return false;
            // insert reports false for a name already in the set, so a module listed twice makes
            // the whole value invalid. An empty list is valid and hides nothing.
            std::set<std::string> gorulen;
            for (const Json& m : d)
                if (!metin_icinde(m, {"kutuphane", "raporlar", "notlar", "topluluk"}) || !gorulen.insert(m.get<std::string>()).second)
                    return false;
            return true;
        }
        if (anahtar == "yazi_boyutu")
            return int_icinde(d, {100, 115, 130});
        if (anahtar == "ekran_kilidi_dk")
            return int_icinde(d, {0, 5, 10, 15, 30});
    }
    // Unknown sections, and unknown keys of "gorunum", end here and count as invalid.
    return false;
}

}  // namespace

// A counter that must survive the failing request (wrong codes, wrong passwords) is committed
// before the error is thrown.
#define KALICI_HATA(depo, durum, kod) \
    do {                              \
        (depo)->onayla();             \
        (depo)->basla();              \
        hata(durum, kod);             \
    } while (0)

// The returned text carries its own random salt and cost settings, so hashing the same password
// twice gives different texts; compare with parola_dogru_mu, not with ==. The work is slow on
// purpose, which is why the handlers call it inside kilitsiz. A failure, typically too little
// memory, becomes a 500.
std::string Sunucu::parola_ozeti(const std::string& parola)
{
    char ozet[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(ozet, parola.data(), parola.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        hata(500, "sunucu_hatasi");
    return ozet;
}

// Reads salt and cost from the stored text itself, so hashes made with older cost settings still
// verify after the constants in parola_ozeti change.
bool Sunucu::parola_dogru_mu(const std::string& ozet, const std::string& parola)
{
    return crypto_pwhash_str_verify(ozet.c_str(), parola.data(), parola.size()) == 0;
}

// One try of an account's password, by login, the screen lock or the password change: the hash
// is checked without the server's lock, and wrong answers count toward the lock-out, the count
// kept even when the request then fails.
bool Sunucu::parola_denemesi(Baglam& b, const std::string& hesap_id, const std::string& parola)
{
    // Run both before and after the hash check. A missing account answers 401 rather than 429,
    // which also covers an account deleted while the lock was released.
    auto kilitli_mi = [&] {
        auto bitis = depo_->tek(QStringLiteral("SELECT kilit_bitis FROM hesaplar WHERE id = ?"), {qs(hesap_id)});
        if (!bitis)
            hata(401, "oturum_gecersiz");
        if (bitis->toLongLong() > Saat::saniye())
            hata(429, "giris_kilitli");
    };
    kilitli_mi();
    // Copied out while the server's lock is still held, so that the work inside kilitsiz needs no
    // database access. The row exists here, as kilitli_mi would have thrown otherwise.
    const std::string ozet = ss(depo_->tek(QStringLiteral("SELECT parola_ozeti FROM hesaplar WHERE id = ?"), {qs(hesap_id)})->toString());
    bool dogru = false;
    // The length is tested first, so an overlong input is never hashed; it still counts as a wrong
    // answer below.
    kilitsiz(b, [&] { dogru = parola.size() <= AZAMI_PAROLA && parola_dogru_mu(ozet, parola); });
    kilitli_mi();   // another try may have locked the account meanwhile
    if (dogru) {
        // A right answer clears the count, so only wrong answers in a row lead to a lock-out.
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET hatali_giris = 0, kilit_bitis = 0 WHERE id = ?"), {qs(hesap_id)});
        return true;
    }
    // Raised inside SQL rather than from a number read earlier: other tries may have changed the
    // count while the lock was released, and writing back an old number would lose theirs.
    depo_->calistir(QStringLiteral("UPDATE hesaplar SET hatali_giris = hatali_giris + 1 WHERE id = ?"), {qs(hesap_id)});
    const int hatali = depo_->tek(QStringLiteral("SELECT hatali_giris FROM hesaplar WHERE id = ?"), {qs(hesap_id)})->toInt();
    // With four wrong answers stored, the fifth makes the count 5: it goes back to 0, kilit_bitis
    // becomes now + 900, and the caller gets a 429 instead of false. After the lock ends the
    // account has five fresh tries.
    if (hatali >= HATALI_GIRIS_SINIRI) {
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET hatali_giris = 0, kilit_bitis = ? WHERE id = ?"),
                        {Saat::saniye() + KILIT_SURESI, qs(hesap_id)});
        gunluk("GİRİŞ kilitlendi " + hesap_id);
        KALICI_HATA(depo_, 429, "giris_kilitli");
    }
    // Commits the raised count, because callers usually throw on false and that would undo it.
    // This also commits whatever the request wrote before the call, so call parola_denemesi ahead
    // of other changes.
    depo_->onayla();
    depo_->basla();
    return false;
}

// Codes are kept as a keyed hash (the key outside the database): six digits alone would fall
// to anyone who reads the database and tries a million of them.
std::string Sunucu::kod_ozeti(const std::string& eposta, const std::string& amac, const std::string& kod)
{
    // Purpose and address are part of the hashed text, so the digits of a registration code do not
    // match for a reset, nor for another address. The newlines keep the three fields from running
    // into each other.
    const std::string girdi = amac + '\n' + eposta + '\n' + kod;
    unsigned char ozet[crypto_generichash_BYTES];
    crypto_generichash(ozet, sizeof ozet, reinterpret_cast<const unsigned char*>(girdi.data()), girdi.size(),
                       reinterpret_cast<const unsigned char*>(kod_anahtari_.data()), kod_anahtari_.size());
    // Hex text of 64 characters (32 bytes), the form stored in kodlar.kod_ozeti and compared in
    // kod_denetle.
    return QByteArray(reinterpret_cast<const char*>(ozet), sizeof ozet).toHex().toStdString();
}

// The minimum is in code points, so letters outside ASCII count once: eight times "ş" is long
// enough although it takes 16 bytes. The maximum is in bytes and limits what is handed to the
// hash.
void Sunucu::parola_kurali(const std::string& parola)
{
    if (kod_noktasi_sayisi(parola) < ASGARI_PAROLA)
        hata(400, "parola_kisa");
    if (parola.size() > AZAMI_PAROLA)
        hata(400, "gecersiz_bilgi");
}

// Display name, with "Av. " put before a lawyer's name. An unknown account gives an empty string
// instead of an error, and trimming removes the space left when one of the two names is empty.
std::string Sunucu::hesap_adi(const std::string& hesap_id)
{
    QSqlQuery q = depo_->calistir(QStringLiteral("SELECT tur, ad, soyad FROM hesaplar WHERE id = ?"), {qs(hesap_id)});
    if (!q.next())
        return "";
    QString ad = (q.value(1).toString() + ' ' + q.value(2).toString()).trimmed();
    if (q.value(0).toString() == QLatin1String("avukat"))
        ad = QStringLiteral("Av. ") + ad;
    return ss(ad);
}

std::string Sunucu::hesap_turu(const std::string& hesap_id)
{
    auto t = depo_->tek(QStringLiteral("SELECT tur FROM hesaplar WHERE id = ?"), {qs(hesap_id)});
    return t ? ss(t->toString()) : "";
}

// The account as its owner sees it. The numbers given to q.value are positions in the SELECT, so a
// column added in the middle shifts those after it. The photo is asked for only as IS NOT NULL,
// which keeps the image bytes out of the query result.
Json Sunucu::profil(const std::string& hesap_id)
{
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT id, tur, ad, soyad, eposta, baro_kodu, sicil, dogrulandi, calisan_id, il_kodu, "
                       "telefon, buro_adi, adres, foto IS NOT NULL FROM hesaplar WHERE id = ?"),
        {qs(hesap_id)});
    if (!q.next())
        hata(401, "oturum_gecersiz");
    auto metin_ya_da_null = [&](int i) { return q.value(i).isNull() ? Json(nullptr) : Json(ss(q.value(i).toString())); };
    Json p = Json::object();
    p["id"] = ss(q.value(0).toString());
    p["tur"] = ss(q.value(1).toString());
    p["ad"] = ss(q.value(2).toString());
    p["soyad"] = ss(q.value(3).toString());
    p["eposta"] = ss(q.value(4).toString());
    const bool avukat = p["tur"] == "avukat";
    const std::string baro_kodu = ss(q.value(5).toString());
    p["baro_kodu"] = avukat ? Json(baro_kodu) : Json(nullptr);
    // If the reference list has no name for the code, the code itself is shown. The same fallback
    // serves barolar and iller in kisi_karti.
    p["baro"] = avukat ? Json(referans_["barolar"].value(baro_kodu, baro_kodu)) : Json(nullptr);
    p["sicil"] = metin_ya_da_null(6);
    p["dogrulandi"] = q.value(7).toBool();
    p["calisan_id"] = metin_ya_da_null(8);
    p["il_kodu"] = metin_ya_da_null(9);
    p["telefon"] = metin_ya_da_null(10);
    p["buro_adi"] = metin_ya_da_null(11);
    // The address is a plain string, "" when empty, unlike telefon and buro_adi, which are null
    // when unset.
    p["adres"] = ss(q.value(12).toString());
    p["foto_var"] = q.value(13).toBool();
    return p;
}

// A shorter view than profil: it leaves out e-mail, telephone and address but carries the photo as
// base64. An unknown account gives JSON null instead of a 401, so callers have to check for it
// before reading fields.
Json Sunucu::kisi_karti(const std::string& hesap_id)
{
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT id, tur, ad, soyad, baro_kodu, sicil, il_kodu, calisan_id, dogrulandi, foto "
                       "FROM hesaplar WHERE id = ?"),
        {qs(hesap_id)});
    if (!q.next())
        return nullptr;
    auto metin_ya_da_null = [&](int i) { return q.value(i).isNull() ? Json(nullptr) : Json(ss(q.value(i).toString())); };
    Json k = Json::object();
    k["id"] = ss(q.value(0).toString());
    k["tur"] = ss(q.value(1).toString());
    k["ad"] = ss(q.value(2).toString());
    k["soyad"] = ss(q.value(3).toString());
    const std::string baro = ss(q.value(4).toString());
    k["baro"] = baro.empty() ? Json(nullptr) : Json(referans_["barolar"].value(baro, baro));
    k["sicil"] = metin_ya_da_null(5);
    const std::string il = ss(q.value(6).toString());
    k["il"] = il.empty() ? Json(nullptr) : Json(referans_["iller"].value(il, il));
    k["calisan_id"] = metin_ya_da_null(7);
    k["dogrulandi"] = q.value(8).toBool();
    k["foto"] = q.value(9).isNull() ? Json(nullptr) : Json(q.value(9).toByteArray().toBase64().toStdString());
    return k;
}

// Writes a new code to the outbox (no e-mail is sent by this server). An address without an
// account still counts against the limits during a password reset, so answers never tell
// the two apart.
void Sunucu::kod_uret(const std::string& eposta, const std::string& amac, bool gonder)
{
    const qint64 simdi = Saat::saniye();
    // Rows without a code hash count here too. With three rows younger than 3600 seconds the
    // fourth request gets a 429, and a place frees up as soon as the oldest of them passes the
    // hour.
    const qint64 adres_sayisi =
        depo_->tek(QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE eposta = ? AND olusturma > ?"),
                   {qs(eposta), simdi - 3600})->toLongLong();
    if (adres_sayisi >= ADRES_KOD_SINIRI)
        hata(429, "kod_siniri");
    // The same sliding hour over all addresses together, so spreading requests over many addresses
    // meets a limit as well. It is checked second, so an address over its own limit answers
    // kod_siniri.
    const qint64 genel = depo_->tek(QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE olusturma > ?"), {simdi - 3600})->toLongLong();
    if (genel >= ayarlar_.genel_kod_siniri)
        hata(429, "genel_kod_siniri");

    const std::string kod = alti_haneli_kod();
    // Without gonder the row is written with a NULL hash: it counts toward both limits above, but
    // kod_denetle skips such rows, so no code can ever match it.
    depo_->calistir(QStringLiteral("INSERT INTO kodlar (eposta, amac, kod_ozeti, olusturma) VALUES (?,?,?,?)"),
                    {qs(eposta), qs(amac), gonder ? QVariant(qs(kod_ozeti(eposta, amac, kod))) : QVariant(), simdi});
    if (!gonder)
        return;
    const std::string konu = amac == "kayit" ? "Avelora kayıt kodun" : "Avelora parola sıfırlama kodun";
    // One file per name, truncated each time, so it holds the newest code. That fits kod_denetle,
    // which looks at the newest code only.
    QFile f(QDir(QDir(ayarlar_.klasor).filePath(QStringLiteral("giden"))).filePath(qs(guvenli_ad(eposta) + ".txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::fromStdString("Kime: " + eposta + "\nKonu: " + konu + "\nZaman: " + Saat::iso_simdi() +
                                          "\nKod: " + kod + "\n"));
    // The code itself stays in the (private) outbox file only.
    gunluk("E-POSTA " + eposta + " (" + amac + ") kod giden klasörüne yazıldı");
}

// Returns normally only if the code is right, and marks it as used; every other outcome throws.
// Callers should finish their other checks first, because a successful call spends the code.
void Sunucu::kod_denetle(const std::string& eposta, const std::string& amac, const std::string& kod)
{
    // A malformed code is refused before the row is read, so it does not use up one of the five
    // tries.
    if (kod.size() != 6 || !yalniz_rakam(kod))
        hata(400, "kod_gerekli");
    // Only the newest code for this address and purpose is considered; asking for a new one makes
    // the earlier ones useless. If the newest has been used, the answer is the same as when there
    // is none.
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT id, kod_ozeti, olusturma, hatali, kullanildi FROM kodlar "
                       "WHERE eposta = ? AND amac = ? AND kod_ozeti IS NOT NULL ORDER BY id DESC LIMIT 1"),
        {qs(eposta), qs(amac)});
    if (!q.next() || q.value(4).toBool())
        hata(400, "kod_gecersiz");
    const qint64 id = q.value(0).toLongLong();
    // Tested before the comparison, so after five wrong tries even the right digits are refused
    // and a new code is needed.
    if (q.value(3).toInt() >= HATALI_KOD_SINIRI)
        hata(400, "kod_cok_deneme");
    if (Saat::saniye() - q.value(2).toLongLong() > KOD_OMRU)
        hata(400, "kod_suresi_doldu");
    const std::string beklenen = ss(q.value(1).toString());
    const std::string gelen = kod_ozeti(eposta, amac, kod);
    // sodium_memcmp takes the same time wherever the first difference lies. It compares a fixed
    // number of bytes, so the lengths have to be equal before it runs.
    if (beklenen.size() != gelen.size() || sodium_memcmp(beklenen.data(), gelen.data(), gelen.size()) != 0) {
        depo_->calistir(QStringLiteral("UPDATE kodlar SET hatali = hatali + 1 WHERE id = ?"), {id});
        // q still holds the count from before the update, hence the + 1: with 4 stored, this is
        // the fifth wrong try and the answer changes to kod_cok_deneme.
        if (q.value(3).toInt() + 1 >= HATALI_KOD_SINIRI)
            KALICI_HATA(depo_, 400, "kod_cok_deneme");
        KALICI_HATA(depo_, 400, "kod_gecersiz");
    }
    depo_->calistir(QStringLiteral("UPDATE kodlar SET kullanildi = 1 WHERE id = ?"), {id});
}

// Checks the form, then uniqueness, and the code last, so a typing mistake or a taken address
// neither spends the code nor costs a try. hazir_ozet is a password hash made beforehand; when
// empty, the hash is computed here during the INSERT. Returns the new account's id.
std::string Sunucu::hesap_ac(const Json& k, bool kod_denetlensin, const std::string& hazir_ozet)
{
    const std::string tur = metin_al(k, "tur");
    if (tur != "avukat" && tur != "calisan")
        hata(400, "hesap_turu_gecersiz");
    const std::string ad = kirp(metin_al(k, "ad")), soyad = kirp(metin_al(k, "soyad"));
    if (ad.empty() || soyad.empty())
        hata(400, "ad_soyad_zorunlu");
    if (kod_noktasi_sayisi(ad) > 100 || kod_noktasi_sayisi(soyad) > 100)
        hata(400, "gecersiz_bilgi");
    // A lawyer fills baro_kodu and sicil, an employee il_kodu and later calisan_id. The strings
    // left empty are stored as NULL through bos_null.
    std::string baro_kodu, sicil, il_kodu;
    if (tur == "avukat") {
        baro_kodu = metin_al(k, "baro_kodu");
        if (!kod_listesinde("barolar", baro_kodu))
            hata(400, "baro_gecersiz");
        sicil = kirp(metin_al(k, "sicil_no"));
        if (!yalniz_rakam(sicil) || sicil.size() > 10)
            hata(400, "sicil_no_gecersiz");
    } else {
        il_kodu = metin_al(k, "il_kodu");
        if (!kod_listesinde("iller", il_kodu))
            hata(400, "il_gecersiz");
    }
    const std::string eposta = eposta_duzelt(metin_al(k, "eposta"));
    eposta_denetle(eposta);
    const std::string parola = metin_al(k, "parola");
    parola_kurali(parola);
    if (!mantik_al(k, "kosul_onay"))
        hata(400, "kosul_onayi_gerekli");
    if (depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE eposta = ?"), {qs(eposta)}))
        hata(409, "eposta_kullanimda");
    // The pair must be unique, not the number alone: the same number may exist at two different
    // bars.
    if (tur == "avukat" &&
        depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE baro_kodu = ? AND sicil = ?"), {qs(baro_kodu), qs(sicil)}))
        hata(409, "sicil_kullanimda");
    if (kod_denetlensin) {
        const std::string kod = kirp(metin_al(k, "eposta_kodu"));
        if (kod.empty())
            hata(400, "kod_gerekli");
        kod_denetle(eposta, "kayit", kod);
    }

    std::string calisan_id;
    if (tur == "calisan") {
        // Draws again until no account has the number, as random draws can repeat.
        do {
            calisan_id = std::to_string(100000 + rastgele_sayi(900000));
        } while (depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE calisan_id = ?"), {qs(calisan_id)}));
    }
    // Empty optional fields become SQL NULL, which profil and kisi_karti pass on as JSON null. The
    // address does not go through this and is stored as an empty string.
    auto bos_null = [](const std::string& s) { return s.empty() ? QVariant() : QVariant(qs(s)); };
    const std::string id = rastgele_hex(8);
    // The bound values follow the order of the fourteen columns; a new column needs its name, a
    // question mark and its value at the same position.
    depo_->calistir(
        QStringLiteral("INSERT INTO hesaplar (id, tur, eposta, parola_ozeti, ad, soyad, baro_kodu, sicil, calisan_id, "
                       "il_kodu, telefon, buro_adi, adres, olusturma) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {qs(id), qs(tur), qs(eposta), qs(hazir_ozet.empty() ? parola_ozeti(parola) : hazir_ozet), qs(ad), qs(soyad), bos_null(baro_kodu),
         bos_null(sicil), bos_null(calisan_id), bos_null(il_kodu), bos_null(kirp(metin_al(k, "telefon"))),
         bos_null(kirp(metin_al(k, "buro_adi"))), qs(kirp(metin_al(k, "adres"))), qs(Saat::iso_simdi())});
    gunluk("HESAP açıldı " + eposta + " (" + tur + ")");
    return id;
}

// Lays the saved values over the defaults. Accounts saved before a preference existed get its
// default, and saved keys that no longer exist are dropped. Values are not checked again here;
// that happens when they are saved.
Json Sunucu::tercihler(const std::string& hesap_id)
{
    auto ham = depo_->tek(QStringLiteral("SELECT tercihler FROM hesaplar WHERE id = ?"), {qs(hesap_id)});
    Json kayitli = Json::object();
    if (ham) {
        // An empty or unreadable text throws in parse and leaves kayitli an empty object, so the
        // account gets the plain defaults instead of an error.
        try {
            kayitli = Json::parse(ss(ham->toString()));
        } catch (const Json::exception&) {
        }
    }
    Json sonuc = varsayilan_tercihler();
    for (auto bolum = sonuc.begin(); bolum != sonuc.end(); ++bolum)
        if (kayitli.contains(bolum.key()) && kayitli[bolum.key()].is_object())
            for (auto it = bolum->begin(); it != bolum->end(); ++it)
                if (kayitli[bolum.key()].contains(it.key()))
                    *it = kayitli[bolum.key()][it.key()];
    return sonuc;
}

void Sunucu::hesap_yollari()
{
    yol("POST", "/kayit/eposta-kodu", Erisim::Acik, [this](Baglam& b) {
        const std::string eposta = eposta_duzelt(metin_al(b.govde, "eposta"));
        eposta_denetle(eposta);
        // Refused before kod_uret, so a request for a taken address adds no row to the limits.
        if (depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE eposta = ?"), {qs(eposta)}))
            hata(409, "eposta_kullanimda");
        kod_uret(eposta, "kayit", true);
        return Json::object();
    });

    yol("POST", "/kayit", Erisim::Acik, [this](Baglam& b) {
        const std::string parola = metin_al(b.govde, "parola");
        parola_kurali(parola);
        std::string ozet;
        // Hashed before hesap_ac because kilitsiz gives up the server's lock. hesap_ac then runs
        // with the lock held from its uniqueness checks to the INSERT, and no other registration
        // can take the address in between. The password rule is applied first so that a refused
        // password is not hashed.
        kilitsiz(b, [&] { ozet = parola_ozeti(parola); });
        const std::string id = hesap_ac(b.govde, true, ozet);
        Json p = profil(id);
        Json sonuc = Json::object();
        sonuc["id"] = p["id"];
        sonuc["tur"] = p["tur"];
        sonuc["ad"] = p["ad"];
        sonuc["soyad"] = p["soyad"];
        sonuc["eposta"] = p["eposta"];
        if (p["tur"] == "calisan")
            sonuc["calisan_id"] = p["calisan_id"];
        return sonuc;
    });

    yol("POST", "/parola-sifirlama/iste", Erisim::Acik, [this](Baglam& b) {
        const std::string eposta = eposta_duzelt(metin_al(b.govde, "eposta"));
        eposta_denetle(eposta);
        const bool var = depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE eposta = ?"), {qs(eposta)}).has_value();
        // An unknown address goes through the same limits and gets the same empty answer; var only
        // decides whether a usable code is written.
        kod_uret(eposta, "sifirlama", var);
        return Json::object();
    });

    yol("POST", "/parola-sifirlama/tamamla", Erisim::Acik, [this](Baglam& b) {
        const std::string eposta = eposta_duzelt(metin_al(b.govde, "eposta"));
        eposta_denetle(eposta);
        const std::string parola = metin_al(b.govde, "parola");
        parola_kurali(parola);
        // Comes after the password rule, so a new password that is too short does not spend the
        // code.
        kod_denetle(eposta, "sifirlama", kirp(metin_al(b.govde, "kod")));
        auto id = depo_->tek(QStringLiteral("SELECT id FROM hesaplar WHERE eposta = ?"), {qs(eposta)});
        if (!id)
            hata(400, "kod_gecersiz");
        std::string ozet;
        kilitsiz(b, [&] { ozet = parola_ozeti(parola); });   // the code is already spent (committed)
        // Also clears the wrong-answer count and any lock-out, so the owner can log in at once
        // with the new password.
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET parola_ozeti = ?, hatali_giris = 0, kilit_bitis = 0 WHERE id = ?"),
                        {qs(ozet), *id});
        // A new password ends every login made with the old one.
        depo_->calistir(QStringLiteral("DELETE FROM oturumlar WHERE hesap_id = ?"), {*id});
        return Json::object();
    });

    yol("POST", "/giris", Erisim::Acik, [this](Baglam& b) {
        const std::string eposta = eposta_duzelt(metin_al(b.govde, "eposta"));
        const std::string parola = metin_al(b.govde, "parola");
        auto bulunan = depo_->tek(QStringLiteral("SELECT id FROM hesaplar WHERE eposta = ?"), {qs(eposta)});
        if (!bulunan) {
            // Same work as for a real account, so timing does not reveal which addresses exist.
            static const std::string bos_ozet = parola_ozeti(rastgele_hex(16));
            kilitsiz(b, [&] { parola_dogru_mu(bos_ozet, parola); });
            hata(401, "giris_hatali");
        }
        const QString id = bulunan->toString();
        const qint64 simdi = Saat::saniye();
        // A wrong password gives the same answer as an unknown address. The lock-out does not come
        // through here: parola_denemesi throws its 429 itself.
        if (!parola_denemesi(b, ss(id), parola))
            hata(401, "giris_hatali");
        // One live login per account: older tokens now answer oturum_baska_yerde.
        depo_->calistir(QStringLiteral("UPDATE oturumlar SET durum = 'baska_yerde' WHERE hesap_id = ? AND durum = 'gecerli'"), {id});
        // Old rows stay for the configured lifetime or 30 days (2592000 seconds), whichever is
        // longer. With a lifetime of 7 days they still stay for 30, so a replaced token can be
        // told apart from an unknown one during that time.
        depo_->calistir(QStringLiteral("DELETE FROM oturumlar WHERE hesap_id = ? AND olusturma < ?"),
                        {id, simdi - std::max<qint64>(ayarlar_.oturum_omru_sn, 30 * 86400)});
        // The token leaves the server only in this answer; the table keeps its SHA-256, so the
        // token cannot be read back from the database.
        const std::string jeton = rastgele_hex(32);
        depo_->calistir(QStringLiteral("INSERT INTO oturumlar (jeton_ozeti, hesap_id, durum, olusturma, son_kullanim) "
                                       "VALUES (?,?,'gecerli',?,?)"),
                        {qs(sha256_hex(jeton)), id, simdi, simdi});
        return Json{{"jeton", jeton}, {"tur", hesap_turu(ss(id))}};
    });

    yol("GET", "/ben", Erisim::Hesap, [this](Baglam& b) { return profil(b.hesap_id); });

    yol("PUT", "/ben", Erisim::Hesap, [this](Baglam& b) {
        const Json& g = b.govde;
        // Fields missing from the body keep their stored values, so the old profile supplies name,
        // bar and number where the request is silent.
        Json eski = profil(b.hesap_id);
        std::string ad = eski["ad"], soyad = eski["soyad"];
        if (g.contains("ad"))
            ad = kirp(metin_al(g, "ad"));
        if (g.contains("soyad"))
            soyad = kirp(metin_al(g, "soyad"));
        if (ad.empty() || soyad.empty())
            hata(400, "ad_soyad_zorunlu");
        if (kod_noktasi_sayisi(ad) > 100 || kod_noktasi_sayisi(soyad) > 100)
            hata(400, "gecersiz_bilgi");
        const QString id = qs(b.hesap_id);
        // Later checks in this handler can still throw after this write. Nothing here commits in
        // between, so the changes stay in the request's open transaction until it ends; do not add
        // a commit or a kilitsiz call in the middle.
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET ad = ?, soyad = ? WHERE id = ?"), {qs(ad), qs(soyad), id});
        // A column name cannot be bound with a question mark, so it is put into the SQL text. That
        // is acceptable only because the names come from this fixed list; a key from the request
        // must not be used here.
        for (const char* alan : {"telefon", "buro_adi"}) {
            if (!g.contains(alan))
                continue;
            const std::string d = kirp(metin_al(g, alan));
            depo_->calistir(QStringLiteral("UPDATE hesaplar SET %1 = ? WHERE id = ?").arg(QLatin1String(alan)),
                            {d.empty() ? QVariant() : QVariant(qs(d)), id});
        }
        if (g.contains("adres"))
            depo_->calistir(QStringLiteral("UPDATE hesaplar SET adres = ? WHERE id = ?"), {qs(kirp(metin_al(g, "adres"))), id});
        // Ignored without an error for employees, as il_kodu below is for lawyers. Either field
        // may come alone; the other is taken from the stored profile so that the pair is checked
        // together.
        if (eski["tur"] == "avukat" && (g.contains("baro_kodu") || g.contains("sicil_no"))) {
            const std::string baro = g.contains("baro_kodu") ? metin_al(g, "baro_kodu") : eski["baro_kodu"].get<std::string>();
            const std::string sicil = g.contains("sicil_no") ? kirp(metin_al(g, "sicil_no")) : eski.value("sicil", "");
            if (!kod_listesinde("barolar", baro))
                hata(400, "baro_gecersiz");
            if (!yalniz_rakam(sicil) || sicil.size() > 10)
                hata(400, "sicil_no_gecersiz");
            // A client that sends the whole form back unchanged does not lose its verification.
            if (baro != eski["baro_kodu"] || sicil != eski.value("sicil", "")) {
                if (depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE baro_kodu = ? AND sicil = ? AND id <> ?"),
                               {qs(baro), qs(sicil), id}))
                    hata(409, "sicil_kullanimda");
                // Verification was for the old bar and number.
                depo_->calistir(QStringLiteral("UPDATE hesaplar SET baro_kodu = ?, sicil = ?, dogrulandi = 0 WHERE id = ?"),
                                {qs(baro), qs(sicil), id});
            }
        }
        if (eski["tur"] == "calisan" && g.contains("il_kodu")) {
            const std::string il = metin_al(g, "il_kodu");
            if (!kod_listesinde("iller", il))
                hata(400, "il_gecersiz");
            depo_->calistir(QStringLiteral("UPDATE hesaplar SET il_kodu = ? WHERE id = ?"), {qs(il), id});
        }
        // The name may just have changed, so the copy held in the request is refreshed after the
        // update.
        b.hesap_adi = hesap_adi(b.hesap_id);
        return profil(b.hesap_id);
    });

    yol("PUT", "/ben/foto", Erisim::Hesap, [this](Baglam& b) {
        if (!b.parca_var("dosya"))
            hata(400, "gecersiz_bilgi");
        const YuklenenParca& dosya = b.parca("dosya");
        if (static_cast<qint64>(dosya.icerik.size()) > FOTO_SINIRI)
            hata(413, "foto_cok_buyuk");
        // The detected type is stored beside the bytes and becomes the content type when the photo
        // is read back.
        const std::string tur = resim_turu(dosya.icerik);
        if (tur.empty())
            hata(400, "foto_bicimi_gecersiz");
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET foto = ?, foto_tur = ? WHERE id = ?"),
                        {QByteArray::fromStdString(dosya.icerik), qs(tur), qs(b.hesap_id)});
        return Json::object();
    }, 2 * FOTO_SINIRI);
    yol("DELETE", "/ben/foto", Erisim::Hesap, [this](Baglam& b) {
        // Both columns are cleared together, so no type is left without a photo. Deleting when
        // there is none succeeds as well.
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET foto = NULL, foto_tur = NULL WHERE id = ?"), {qs(b.hesap_id)});
        return Json::object();
    });
    yol("GET", "/ben/foto", Erisim::Hesap, [this](Baglam& b) {
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT foto, foto_tur FROM hesaplar WHERE id = ? AND foto IS NOT NULL"),
                                      {qs(b.hesap_id)});
        if (!q.next())
            hata(404, "kayit_bulunamadi");
        b.yanit.set_content(q.value(0).toByteArray().toStdString(), ss(q.value(1).toString()));
        b.ham = true;
        return Json::object();
    });

    yol("POST", "/ben/parola", Erisim::Hesap, [this](Baglam& b) {
        const std::string eski = metin_al(b.govde, "eski"), yeni = metin_al(b.govde, "yeni");
        // The old password is tried first and a wrong one counts toward the lock-out, so a session
        // left open does not allow unlimited guesses. The rule for the new password is applied
        // only after that.
        if (!parola_denemesi(b, b.hesap_id, eski))
            hata(400, "giris_hatali");
        parola_kurali(yeni);
        std::string ozet;
        kilitsiz(b, [&] { ozet = parola_ozeti(yeni); });
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET parola_ozeti = ? WHERE id = ?"), {qs(ozet), qs(b.hesap_id)});
        // Other logins made with the old password end; this one stays.
        const std::string bu = sha256_hex(b.istek.get_header_value("Authorization").substr(7));
        // oturumlar stores hashes of tokens, so the current token, cut from the header after its
        // seven-character prefix, is hashed the same way as at login before it can be excluded.
        depo_->calistir(QStringLiteral("DELETE FROM oturumlar WHERE hesap_id = ? AND jeton_ozeti <> ?"), {qs(b.hesap_id), qs(bu)});
        return Json::object();
    });

    // The screen lock asks this; wrong answers count like failed logins, so it cannot be used
    // to guess the password.
    yol("POST", "/ben/parola-dogrula", Erisim::Hesap, [this](Baglam& b) {
        b.gecmise_yazma = true;
        // A wrong password is a normal answer with "dogru" false, not an error, until the fifth in
        // a row, when parola_denemesi throws the 429.
        const bool dogru = parola_denemesi(b, b.hesap_id, metin_al(b.govde, "parola"));
        return Json{{"dogru", dogru}};
    });

    yol("GET", "/tercihler", Erisim::Hesap, [this](Baglam& b) { return tercihler(b.hesap_id); });

    yol("PUT", "/tercihler", Erisim::Hesap, [this](Baglam& b) {
        // One section per request, for example {"gorunum": {"yazi_boyutu": 115}}; the code below
        // reads only the first entry.
        if (b.govde.size() != 1)
            hata(400, "gecersiz_bilgi");
        const std::string bolum = b.govde.begin().key();
        const Json& degerler = b.govde.begin().value();
        if (!varsayilan_tercihler().contains(bolum) || !degerler.is_object())
            hata(400, "gecersiz_bilgi");
        // Starts from the full merged set, so keys that were not sent keep their values. The full
        // set is what gets saved, defaults included, so a default changed later does not reach
        // accounts that have saved once.
        Json t = tercihler(b.hesap_id);
        // The text is written after the loop, so one invalid value refuses the whole request and
        // saves none of it; the error names the key.
        for (auto it = degerler.begin(); it != degerler.end(); ++it) {
            if (!tercih_gecerli(bolum, it.key(), it.value()))
                hata(400, "gecersiz_bilgi", {{"alan", it.key()}});
            t[bolum][it.key()] = it.value();
        }
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET tercihler = ? WHERE id = ?"), {qs(t.dump()), qs(b.hesap_id)});
        return t;
    });
}

}  // namespace sunucu
