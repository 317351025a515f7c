/*
 * Decides the texts, colours, filters and export rows of the decision library from records and
 * fixed tables. The tables are function-local statics, built on first use and handed out by const
 * reference. mahkeme_sorgusu and filtreye_daralt belong together: for "diger" the query names no
 * court, and the main courts are removed from the answer afterwards. Names of relations depend on
 * the reference data held by oturum(), so they can differ before and after it is filled. The
 * export pairs RAPOR_SUTUNLARI with rapor_satiri by position.
 */
#include "kutuphane.h"

#include "oturum.h"
#include "referans.h"
#include "tarih.h"

#include <QRegularExpression>

namespace kutuphane {

const QStringList& MAHKEMELER()
{
    static const QStringList m = {QStringLiteral("yargitay"), QStringLiteral("danistay"), QStringLiteral("aym"),
                                  QStringLiteral("bam"),      QStringLiteral("bim"),      QStringLiteral("ilk_derece"),
                                  QStringLiteral("diger")};
    return m;
}

// Also the exclusion list of filtreye_daralt: a court added here disappears from the "diger"
// result.
const QStringList& ANA_MAHKEMELER()
{
    static const QStringList m = {QStringLiteral("yargitay"), QStringLiteral("danistay"), QStringLiteral("aym")};
    return m;
}

const QHash<QString, QString>& ILISKI_RENGI()
{
    static const QHash<QString, QString> r = {{QStringLiteral("lehe"), QStringLiteral("evrak")},
                                              {QStringLiteral("aleyhe"), QStringLiteral("sure")},
                                              {QStringLiteral("bilgi"), QStringLiteral("notr")}};
    return r;
}

QString iliski_rengi(const QString& iliski) { return ILISKI_RENGI().value(iliski, QStringLiteral("notr")); }

const QStringList& ILISKILER()
{
    static const QStringList l = {QStringLiteral("lehe"), QStringLiteral("aleyhe"), QStringLiteral("bilgi")};
    return l;
}

QString iliski_adi(const QString& iliski)
{
    // When the map or the key is missing, alt and metin give an empty record and an empty text, so
    // the built-in names below take over without an error.
    const QString ad = kayit::metin(kayit::alt(oturum().referans, "karar_iliskileri"), ss(iliski));
    if (!ad.isEmpty())
        return ad;
    static const QHash<QString, QString> yedek = {{QStringLiteral("lehe"), QStringLiteral("Lehe")},
                                                  {QStringLiteral("aleyhe"), QStringLiteral("Aleyhe")},
                                                  {QStringLiteral("bilgi"), QStringLiteral("Bilgi için")}};
    return yedek.value(iliski, iliski);
}

const QHash<QString, QString>& DAIRE_ORNEGI()
{
    static const QHash<QString, QString> o = {
        {QStringLiteral("danistay"), QStringLiteral("ör. 10. Daire ya da İdari Dava Daireleri Kurulu")},
        {QStringLiteral("bam"), QStringLiteral("ör. İstanbul BAM 15. Hukuk Dairesi")},
        {QStringLiteral("bim"), QStringLiteral("ör. Ankara BİM 2. İdari Dava Dairesi")},
        {QStringLiteral("aym"), QStringLiteral("ör. Genel Kurul ya da Birinci Bölüm")},
        {QStringLiteral("ilk_derece"), QStringLiteral("ör. Ankara 3. İş Mahkemesi")},
        {QStringLiteral("diger"), QStringLiteral("Kararı veren yer")},
    };
    return o;
}

// "yargitay" has no entry in the table, so it gives an empty text.
QString daire_ornegi(const QString& mahkeme) { return DAIRE_ORNEGI().value(mahkeme); }

QString mahkeme_adi(const QString& mahkeme) { return _ad("karar_mahkemeleri", QString(), mahkeme); }

QString bosluk_daralt(const QString& metin)
{
    // The Unicode option lets \s match blanks outside ASCII too, such as the no-break space. Being
    // static, the pattern is built once.
    static const QRegularExpression bosluklar(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // replace changes its string in place, so it works on a copy of the argument.
    return QString(metin).replace(bosluklar, QStringLiteral(" ")).trimmed();
}

// Cuts after white space is collapsed, so the limit counts visible characters and single blanks.
// With a limit of 3, "a  b c" becomes "a b c" and then "a b…".
QString kisalt(const QString& metin, int sinir)
{
    const QString d = bosluk_daralt(metin);
    // Count code points so that a letter outside the basic plane counts once and is never split.
    int i = 0;
    // Counts code points, while i counts UTF-16 units; the two part ways at the first surrogate
    // pair.
    int sayi = 0;
    while (i < d.size() && sayi < sinir) {
        // A complete pair moves i by two; a lone half moves it by one, so the loop still ends on
        // malformed text.
        i += (d.at(i).isHighSurrogate() && i + 1 < d.size() && d.at(i + 1).isLowSurrogate()) ? 2 : 1;
        ++sayi;
    }
    // i reaches the end when the text fits, so a text of exactly the limit gets no "…". A limit of
    // 0 turns a non-empty text into "…" alone.
    return i < d.size() ? d.left(i) + QStringLiteral("…") : d;
}

// A match made only of white space counts as none, and alt_satir then shows the summary.
bool metinde_eslesti(const Kayit& karar) { return !bosluk_daralt(kayit::metin(karar, "eslesen")).isEmpty(); }

QString alt_satir(const Kayit& karar)
{
    if (metinde_eslesti(karar))
        return QStringLiteral("Metinde: …") + bosluk_daralt(kayit::metin(karar, "eslesen")) + QStringLiteral("…");
    return kisalt(kayit::metin(karar, "ozet"));
}

bool baslik_ayri(const Kayit& karar)
{
    const QString baslik = kayit::metin(karar, "baslik");
    return !baslik.isEmpty() && baslik != kayit::metin(karar, "atif");
}

// Gives an empty text when both name and citation are missing.
QString secim_metni(const Kayit& karar)
{
    const QString baslik = kayit::metin(karar, "baslik");
    const QString atif = kayit::metin(karar, "atif");
    if (baslik.isEmpty())
        return atif;
    if (atif.isEmpty() || atif == baslik)
        return baslik;
    return baslik + QStringLiteral(" · ") + atif;
}

// No value means the query carries no court at all; an empty filter is treated like "tumu", and an
// unknown key is passed on as it is.
std::optional<QString> mahkeme_sorgusu(const QString& filtre)
{
    if (filtre.isEmpty() || filtre == QLatin1String("tumu") || filtre == QLatin1String("diger"))
        return std::nullopt;
    return filtre;
}

// Anything that is not a list gives an empty list, whatever the filter.
Kayit filtreye_daralt(const Kayit& kararlar, const QString& filtre)
{
    if (!kararlar.is_array())
        return Kayit::array();
    if (filtre != QLatin1String("diger"))
        return kararlar;
    Kayit sonuc = Kayit::array();
    // A decision without a court reads as "", which is no main court, so it is kept under "diger".
    for (const Kayit& k : kararlar)
        if (!ANA_MAHKEMELER().contains(kayit::metin(k, "mahkeme")))
            sonuc.push_back(k);
    return sonuc;
}

// Only the first part is taken off: "A · B · C" gives "A" and "B · C". A label without the
// separator is all number and leaves the rest empty.
std::pair<QString, QString> dosya_parcalari(const QString& dosya)
{
    QStringList p = dosya.split(QStringLiteral(" · "));
    const QString no = p.isEmpty() ? QString() : p.takeFirst().trimmed();
    return {no.isEmpty() ? QStringLiteral("Dosya") : no, p.join(QStringLiteral(" · "))};
}

const QStringList& RAPOR_SUTUNLARI()
{
    static const QStringList s = {QStringLiteral("Tarih"), QStringLiteral("Mahkeme"),   QStringLiteral("Atıf"),
                                  QStringLiteral("Ad"),    QStringLiteral("Etiketler"), QStringLiteral("Özet")};
    return s;
}

// The cells follow the order of RAPOR_SUTUNLARI; a column added or moved there must be changed
// here too. The name cell stays empty when it would repeat the citation.
QStringList rapor_satiri(const Kayit& k)
{
    return {tarih::kisa(tarih::gun_ya_da_yok(kayit::metin(k, "karar_tarihi"))),
            mahkeme_adi(kayit::metin(k, "mahkeme")),
            kayit::metin(k, "atif"),
            baslik_ayri(k) ? kayit::metin(k, "baslik") : QString(),
            kayit::metinler(k, "etiketler").join(QStringLiteral(", ")),
            kayit::metin(k, "ozet")};
}

// Input that is not a list still gives the column headings, with no rows.
raporlar::Bolum rapor_bolumu(const Kayit& kararlar)
{
    raporlar::Bolum b;
    b.sutunlar = RAPOR_SUTUNLARI();
    if (kararlar.is_array())
        for (const Kayit& k : kararlar) {
            QVariantList satir;
            for (const QString& h : rapor_satiri(k))
                satir << h;
            b.satirlar << satir;
        }
    return b;
}

} // namespace kutuphane
