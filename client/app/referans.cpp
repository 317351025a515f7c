/*
 * Reads display names and role lists from the session's reference data afresh on each call,
 * caching nothing, and answers with the key itself where a name lookup finds nothing.
 */
#include "referans.h"

#include "oturum.h"

QString _ad(const char* ref_anahtari, const QString& kol, const QString& anahtar)
{
    if (anahtar.isEmpty())
        return QString();
    Kayit tablo = kayit::alt(oturum().referans, ref_anahtari);
    if (!kol.isEmpty())
        tablo = kayit::alt(tablo, ss(kol));
    const QString ad = kayit::metin(tablo, ss(anahtar));
    return ad.isEmpty() ? anahtar : ad;
}

Secenekler rol_adlari(const QString& kol)
{
    const Kayit& ref = oturum().referans;
    const Kayit dal = kayit::alt(kayit::alt(ref, "taraf_rolleri"), ss(kol));
    const Kayit ortak = kayit::alt(ref, "ortak_roller");
    Secenekler sonuc;
    // With branch roles a=A, b=B and common roles b=X, c=C the result is a=A, b=X, c=C: this loop
    // renames b in place and the next one skips it, so no key comes twice.
    for (auto it = dal.begin(); it != dal.end(); ++it) {
        const auto o = ortak.find(it.key());
        sonuc.append({qs(it.key()), kayit::deger_metni(o != ortak.end() ? *o : it.value())});
    }
    for (auto it = ortak.begin(); it != ortak.end(); ++it)
        if (!dal.contains(it.key()))
            sonuc.append({qs(it.key()), kayit::deger_metni(it.value())});
    return sonuc;
}

QString rol_adi(const Secenekler& roller, const QString& rol)
{
    for (const auto& [anahtar, ad] : roller)
        if (anahtar == rol)
            return ad;
    return rol;
}

bool ortak_rol_mu(const QString& rol)
{
    return kayit::alt(oturum().referans, "ortak_roller").contains(ss(rol));
}
