/*
 * Turns a power-of-attorney record into short cell texts and picks the colour category of its
 * status. The reference tables are read from the session on each call, so a text follows the
 * tables the session holds at that moment. The text functions gather the parts of a record that
 * are not empty, join them, and show a dash or a fixed phrase when nothing is left.
 */
#include "vekalet.h"

#include "bicim.h"
#include "oturum.h"
#include "tarih.h"

#include <QStringList>

namespace vekalet {

namespace {

// The fall-back stands in for the whole table and only when no entry was read; a table with a
// single entry is taken as it is, without the fall-back's entries added.
Secenekler vekalet_tablosu(const char* anahtar, const Secenekler& yedek)
{
    Secenekler s;
    const Kayit tablo = kayit::alt(oturum().referans, anahtar);
    for (auto it = tablo.begin(); it != tablo.end(); ++it)
        s.append({qs(it.key()), kayit::deger_metni(it.value())});
    return s.isEmpty() ? yedek : s;
}

// An entry with an empty name is passed over, so the key itself is shown rather than a blank.
QString vekalet_adi(const Secenekler& tablo, const QString& anahtar)
{
    for (const auto& [a, ad] : tablo)
        if (a == anahtar && !ad.isEmpty())
            return ad;
    return anahtar;
}

QString cizgi_ya_da(const QString& metin) { return metin.isEmpty() ? QStringLiteral("—") : metin; }

}  // namespace

Secenekler belge_turleri()
{
    return vekalet_tablosu("vekalet_belge_turleri", {{QStringLiteral("vekaletname"), QStringLiteral("Vekâletname")}});
}

Secenekler durumlar()
{
    return vekalet_tablosu("vekalet_durumlari", {{QStringLiteral("gecerli"), QStringLiteral("Geçerli")}});
}

Secenekler ozel_yetkiler() { return vekalet_tablosu("ozel_yetkiler", {}); }

QString DURUM_RENGI(const QString& durum)
{
    if (durum == QLatin1String("gecerli"))
        return QStringLiteral("evrak");
    if (durum == QLatin1String("azledildi"))
        return QStringLiteral("sure");
    if (durum == QLatin1String("istifa"))
        return QStringLiteral("finans");
    return QStringLiteral("notr");
}

// With the fall-back table "gecerli" becomes "geçerli", while "istifa" finds no name and stays
// "istifa".
QString durum_metni(const QString& durum) { return bicim::tr_kucuk(vekalet_adi(durumlar(), durum)); }

QString noter_yevmiye(const Kayit& v)
{
    QStringList p;
    if (const QString noter = kayit::metin(v, "noter").trimmed(); !noter.isEmpty())
        p << noter;
    if (const QString yevmiye = kayit::metin(v, "yevmiye_no").trimmed(); !yevmiye.isEmpty())
        p << QStringLiteral("yev. ") + yevmiye;
    return cizgi_ya_da(p.join(QStringLiteral(" · ")));
}

QString dosyalar_metni(const Kayit& v)
{
    QStringList p;
    for (const QString& etiket : kayit::metinler(v, "dosya_adlari"))
        if (const QString k = bicim::kisa_dosya(etiket); !k.isEmpty())
            p << k;
    return cizgi_ya_da(p.join(QStringLiteral(", ")));
}

QString ozel_yetkiler_metni(const Kayit& v)
{
    // Fetched once before the loop, since each call builds the table anew from the session.
    const Secenekler tablo = ozel_yetkiler();
    QStringList p;
    for (const QString& anahtar : kayit::metinler(v, "ozel_yetkiler"))
        if (!anahtar.isEmpty())
            p << bicim::tr_kucuk(vekalet_adi(tablo, anahtar));
    return p.isEmpty() ? QStringLiteral("özel yetki yok") : p.join(QStringLiteral(", "));
}

QString tarih_metni(const Kayit& v) { return cizgi_ya_da(tarih::kisa(tarih::gun_ya_da_yok(kayit::metin(v, "tarih")))); }

QString sure_eklendi_metni(const Kayit& sure)
{
    return QStringLiteral("İstifa kaydedildi. Görevin devam ettiği süre Süreler'e eklendi; son gün ") +
           tarih::kisa(tarih::gun_ya_da_yok(kayit::metin(sure, "son_gun"))) +
           QStringLiteral(". AK md. 41 (15 gün) ile HMK md. 82 (iki hafta) arasındaki farkı kontrol et.");
}

}  // namespace vekalet
