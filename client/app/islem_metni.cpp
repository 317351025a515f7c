#include "islem_metni.h"

QString islem_metni(const Kayit& islem)
{
    const QString yol = kayit::metin(islem, "yol");
    const QString yontem = kayit::metin(islem, "yontem").toUpper();
    if (yol.endsWith(QLatin1String("/parola-dogrula")) || yol.endsWith(QLatin1String("/baglantilar/bul")))
        return {};
    if (yol.endsWith(QLatin1String("/geri-al")))
        return QStringLiteral("Silinen kayıt geri alındı");
    if (yol.endsWith(QLatin1String("/tamamla")))
        return QStringLiteral("Kayıt tamamlandı olarak işaretlendi");
    if (yol.endsWith(QLatin1String("/durum")))
        return QStringLiteral("Kayıt durumu değişti");
    if (yontem == QLatin1String("POST"))
        return QStringLiteral("Kayıt eklendi");
    if (yontem == QLatin1String("PUT") || yontem == QLatin1String("PATCH"))
        return QStringLiteral("Kayıt güncellendi");
    if (yontem == QLatin1String("DELETE"))
        return QStringLiteral("Kayıt silindi");
    return {};
}
