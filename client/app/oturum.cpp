/*
 * Fills, reads and clears the one session object. Login data enters through ac, which puts an
 * empty object in place of a malformed record and lays the preferences over the defaults; tercih
 * and liste then fall back once more when a value is absent. The chosen workspace is held both
 * here and in the client, so it is changed through alan_sec.
 */
#include "oturum.h"

const Kayit& VARSAYILAN_TERCIHLER()
{
    static const Kayit t = {
        {"bildirim",
         {{"durusma_gun", 1},
          {"sure_gunleri", {3, 1}},
          {"taksit", true},
          {"hatirlatma", true},
          {"masaustu", true},
          {"haftalik_ozet", true}}},
        {"gorunum",
         {{"acilis", "bugun"},
          {"gizli_moduller", Kayit::array()},
          {"yazi_boyutu", 100},
          {"ekran_kilidi_dk", 0}}},
    };
    return t;
}

Oturum& oturum()
{
    static Oturum o;
    return o;
}

void Oturum::ac(ApiIstemcisiPtr istemci, const Kayit& profil_, const Kayit& referans_,
                const Kayit& listeler_, const Kayit& tercihler_)
{
    api = std::move(istemci);
    profil = profil_.is_object() ? profil_ : Kayit::object();
    referans = referans_.is_object() ? referans_ : Kayit::object();
    // The reference data must already be set, since the fallback reads it. An empty object counts
    // as missing.
    if (listeler_.is_object() && !listeler_.empty())
        listeler = listeler_;
    else
        listeler = kayit::alt(referans, "kullanici_listeleri_cekirdek");

    tercihler = VARSAYILAN_TERCIHLER();
    if (tercihler_.is_object()) {
        // Walks the sections of the defaults, so a stored section they lack is dropped, while an
        // extra key inside a known section is kept. A stored yazi_boyutu of 120 replaces 100 and
        // leaves acilis at "bugun".
        for (auto& [bolum, varsayilanlar] : tercihler.items()) {
            const Kayit gelen = kayit::alt(tercihler_, bolum);
            for (auto it = gelen.begin(); it != gelen.end(); ++it)
                varsayilanlar[it.key()] = it.value();
        }
    }
}

void Oturum::sifirla()
{
    // ac does not touch the photo or the workspaces, so they are reset separately below.
    ac(nullptr, Kayit::object());
    foto.reset();
    alanlar = Kayit::array();
    calisma_alani.reset();
}

bool Oturum::calisan_mi() const
{
    return kayit::metin(profil, "tur") == QLatin1String("calisan");
}

void Oturum::alan_sec(const std::optional<Kayit>& alan)
{
    calisma_alani = alan;
    if (api) {
        if (alan)
            api->calisma_alani_ayarla(kayit::metin(*alan, "id"));
        else
            api->calisma_alani_ayarla(std::nullopt);
    }
}

Kayit Oturum::tercih(std::string_view bolum, std::string_view anahtar) const
{
    const Kayit b = kayit::alt(tercihler, bolum);
    if (kayit::var(b, anahtar))
        return b.at(std::string(anahtar));
    // Reached when the merged copy lacks the key; the result is null when the defaults lack it
    // too.
    const Kayit v = kayit::alt(VARSAYILAN_TERCIHLER(), bolum);
    return kayit::var(v, anahtar) ? v.at(std::string(anahtar)) : Kayit();
}

QStringList Oturum::liste(const QString& kategori) const
{
    const std::string k = ss(kategori);
    QStringList l = kayit::metinler(listeler, k);
    if (!l.isEmpty())
        return l;
    return kayit::metinler(kayit::alt(referans, "kullanici_listeleri_cekirdek"), k);
}

ApiIstemcisiPtr Oturum::istemci() const
{
    if (!api)
        throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
    return api;
}

std::optional<Kayit> alan_belirle(const Kayit& alanlar, const QString& hatirlanan_id)
{
    if (!alanlar.is_array() || alanlar.empty())
        return std::nullopt;
    // With nothing remembered no id is compared, so a workspace whose id is empty cannot match by
    // accident.
    for (const auto& a : alanlar)
        if (!hatirlanan_id.isEmpty() && kayit::metin(a, "id") == hatirlanan_id)
            return a;
    return alanlar.front();
}
