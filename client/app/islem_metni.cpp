/*
 * Turns the method and route template of an activity log entry into a Turkish sentence.
 * islem_metni drops password checks first, then looks for an exact pair in SABIT, then tests route
 * endings and a few record kinds, and last joins the kind with a verb from fiil. The kind comes
 * from islem_turu, which takes the first prefix in KAYIT_TURU that the route starts with. The
 * tests run from special to general, so their order is part of the result.
 */
#include "islem_metni.h"

#include <array>
#include <utility>

namespace islem_metni_ic {

// Route prefixes and the kind of record they work on, in the order they are tried: the decision
// link's route must be met before the decisions' own.
const std::array<std::pair<const char*, const char*>, 15> KAYIT_TURU = {{
    {"/kararlar/{kayit_id}/dosyalar", "Kararın dosya bağı"},
    {"/finans/hareketler", "Para hareketi"},
    {"/sozlesmeler", "Sözleşme"},
    {"/kisiler", "Kişi"},
    {"/dosyalar", "Dosya"},
    {"/takvim", "Takvim kaydı"},
    {"/sureler", "Süre"},
    {"/evrak", "Evrak"},
    {"/notlar", "Not"},
    {"/kararlar", "Karar"},
    {"/vekaletnameler", "Vekâletname"},
    {"/listeler", "Liste değeri"},
    {"/tercihler", "Ayarlar"},
    {"/ben/parola", "Parola"},
    {"/silinenler", "Silinen kayıt"},
}};

// Operations with a sentence of their own; an empty sentence hides the entry.
struct SabitIslem {
    // Must be upper case here: islem_metni upper-cases the entry's method before comparing.
    const char* yontem;
    // Compared as a whole with the entry's route, placeholders included, so "{belge_id}" has to be
    // spelt just as the log spells it.
    const char* yol;
    const char* metin;
};
const std::array<SabitIslem, 15> SABIT = {{
    {"POST", "/paylasimlar", "Dosya paylaşıldı"},
    {"DELETE", "/paylasimlar/{paylasim_id}", "Paylaşım kaldırıldı"},
    {"POST", "/baglantilar", "Bağlantı isteği gönderildi"},
    {"POST", "/baglantilar/{baglanti_id}/yanit", "Bağlantı isteği yanıtlandı"},
    {"DELETE", "/baglantilar/{baglanti_id}", "Bağlantı kaldırıldı ya da istek geri çekildi"},
    {"POST", "/baglantilar/bul", ""},
    {"PUT", "/ben", "Profil bilgileri değişti"},
    {"PUT", "/ben/foto", "Profil fotoğrafı değişti"},
    {"DELETE", "/ben/foto", "Profil fotoğrafı kaldırıldı"},
    {"POST", "/belgeler", "Belge yüklendi"},
    {"DELETE", "/belgeler/{belge_id}", "Belge silindi"},
    {"POST", "/belgeler/{belge_id}/tebligat", "Tebligat okundu"},
    {"POST", "/yz/duzelt", "Yapay zekâ ile yazım düzeltildi (öneri)"},
    {"POST", "/yz/belge-tani/{belge_id}", "Yapay zekâ ile belge tanındı (öneri)"},
    {"POST", "/hata-bildirimleri", "Tanılama paketi geliştiriciye gönderildi"},
}};

// Expects the method in upper case; an unknown or empty one gives the neutral "değişti".
QString fiil(const QString& yontem)
{
    if (yontem == QLatin1String("POST"))
        return QStringLiteral("eklendi");
    if (yontem == QLatin1String("PUT") || yontem == QLatin1String("PATCH"))
        return QStringLiteral("düzenlendi");
    if (yontem == QLatin1String("DELETE"))
        return QStringLiteral("silindi");
    return QStringLiteral("değişti");
}

}  // namespace islem_metni_ic

// A plain text prefix test, first hit wins: a prefix that begins another one must stand after it
// in the table.
QString islem_turu(const QString& yol)
{
    for (const auto& [onek, tur] : islem_metni_ic::KAYIT_TURU)
        if (yol.startsWith(QLatin1String(onek)))
            return QString::fromUtf8(tur);
    return QStringLiteral("Kayıt");
}

QString islem_metni(const Kayit& islem)
{
    using namespace islem_metni_ic;
    const QString yol = kayit::metin(islem, "yol");
    const QString yontem = kayit::metin(islem, "yontem").toUpper();
    if (yol.endsWith(QLatin1String("/parola-dogrula")))
        return {};
    // An empty sentence is returned as well, which keeps "/baglantilar/bul" from falling through
    // to "Kayıt eklendi" below.
    for (const SabitIslem& s : SABIT)
        if (yontem == QLatin1String(s.yontem) && yol == QLatin1String(s.yol))
            return QString::fromUtf8(s.metin);

    const QString tur = islem_turu(yol);
    if (yol.endsWith(QLatin1String("/geri-al")))
        return QStringLiteral("Silinen kayıt geri alındı");
    // Endings are tested before the verb because the method alone would mislead: POST on
    // "/sureler/{kayit_id}/tamamla" would otherwise read "Süre eklendi".
    if (yol.endsWith(QLatin1String("/tamamla")))
        return tur + QStringLiteral(" tamamlandı olarak işaretlendi");
    if (yol.endsWith(QLatin1String("/durum")))
        return tur + QStringLiteral(" durumu değişti");
    if (tur == QLatin1String("Parola"))
        return QStringLiteral("Parola değiştirildi");
    if (tur == QLatin1String("Ayarlar"))
        return QStringLiteral("Ayarlar değiştirildi");
    // QStringLiteral rather than QLatin1String, since "ı" and "ğ" do not exist in Latin-1 and the
    // comparison would fail.
    if (tur == QStringLiteral("Kararın dosya bağı")) {
        if (yontem == QLatin1String("PUT"))
            return QStringLiteral("Karar dosyaya bağlandı");
        if (yontem == QLatin1String("DELETE"))
            return QStringLiteral("Kararın dosya bağı kaldırıldı");
        return tur;
    }
    // The closing slash limits this to routes below a single note; PUT on "/notlar/{kayit_id}"
    // itself goes on to the last line and reads "Not düzenlendi".
    if (yol.startsWith(QLatin1String("/notlar/{kayit_id}/")))
        return QStringLiteral("Not işaretlendi (sabit / yapıldı)");
    return tur + QLatin1Char(' ') + fiil(yontem);
}
