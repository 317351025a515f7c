/*
 * Turns untrusted document names into single file-name components and matches their extension to
 * the content. belge_dosya_adi() splits off the name's extension, lets the leading bytes confirm
 * or replace it, and cleans the stem with guvenli_ad(). klasor_icinde() then accepts only a name
 * that guvenli_ad() would leave unchanged, so a name must be cleaned before it is joined to a
 * folder. The functions keep no state apart from constant tables built on first use.
 */
#include "dosya_adi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace dosya_adi {

namespace {

// Counted in UTF-8 bytes, not characters: "ş" takes two.
constexpr qsizetype EN_COK_BAYT = 150;

bool yasak_mi(QChar c)
{
    static const QString YASAK = QStringLiteral("/\\:*?\"<>|");
    return YASAK.contains(c);
}

// Control characters, and invisible formatting marks (a right-to-left override can make
// "belgefdp.exe" look like "belgeexe.pdf").
bool gorunmez_mi(char32_t c)
{
    const auto kat = QChar::category(c);
    // U+FFFD counts as a symbol in Unicode, so the categories do not cover it and it needs its own
    // test.
    return kat == QChar::Other_Control || kat == QChar::Other_Format || kat == QChar::Other_Surrogate ||
           kat == QChar::Other_NotAssigned || c == 0xFFFD;
}

// Windows reserves these names with an extension too: "con.txt" matches, "console" does not.
bool ayrilmis_mi(const QString& ad)
{
    static const QRegularExpression AYRILMIS(
        QStringLiteral("^(con|prn|aux|nul|com[0-9¹²³]|lpt[0-9¹²³]|conin\\$|conout\\$)(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return AYRILMIS.match(ad).hasMatch();
}

QString kenar_temizle(QString ad)
{
    qsizetype bas = 0, son = ad.size();
    while (bas < son && (ad.at(bas).isSpace() || ad.at(bas) == u'.'))
        ++bas;
    while (son > bas && (ad.at(son - 1).isSpace() || ad.at(son - 1) == u'.'))
        --son;
    return ad.mid(bas, son - bas);
}

// Cuts to at most `bayt` bytes of UTF-8, on a code point boundary.
QString bayta_kes(const QString& ad, qsizetype bayt)
{
    if (ad.toUtf8().size() <= bayt)
        return ad;
    QString sonuc;
    qsizetype toplam = 0;
    const auto kodlar = ad.toUcs4();
    for (char32_t c : kodlar) {
        const QString parca = QString::fromUcs4(&c, 1);
        const qsizetype n = parca.toUtf8().size();
        // Stops before a character that would not fit whole: with a limit of 2, "aş" has 1 + 2 = 3
        // bytes and becomes "a".
        if (toplam + n > bayt)
            break;
        toplam += n;
        sonuc += parca;
    }
    return sonuc;
}

bool ayni_tur(const QString& a, const QString& b)
{
    const auto tek = [](const QString& u) { return u == QLatin1String("jpeg") ? QStringLiteral("jpg") : u; };
    return tek(a) == tek(b);
}

} // namespace

const QStringList& IZINLI_UZANTILAR()
{
    static const QStringList l{QStringLiteral("pdf"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                               QStringLiteral("png"),  QStringLiteral("gif"),  QStringLiteral("webp"),
                               QStringLiteral("bmp"),  QStringLiteral("docx"), QStringLiteral("udf")};
    return l;
}

QString guvenli_ad(const QString& ad, const QString& yedek)
{
    QString s;
    s.reserve(ad.size());
    for (char32_t c : ad.toUcs4()) {
        if (gorunmez_mi(c))
            continue;
        // The range check comes first because narrowing would turn U+1002F into "/".
        if (c < 0x10000 && yasak_mi(QChar(char16_t(c))))
            s += u'_';
        else
            s += QString::fromUcs4(&c, 1);
    }
    // Trimmed before the cut so that blanks do not use up the limit, and again after it because
    // the cut can leave a dot or blank at the end.
    s = kenar_temizle(bayta_kes(kenar_temizle(s), EN_COK_BAYT));
    if (s.isEmpty())
        return yedek;
    if (ayrilmis_mi(s))
        s.prepend(u'_');
    return s;
}

std::optional<QString> icerik_uzantisi(const QByteArray& veri, const QString& ad)
{
    if (veri.startsWith("%PDF"))
        return QStringLiteral("pdf");
    if (veri.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (veri.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (veri.startsWith("GIF87a") || veri.startsWith("GIF89a"))
        return QStringLiteral("gif");
    // RIFF also holds other formats, such as WAV, so the type at bytes 8 to 11 decides.
    if (veri.startsWith("RIFF") && veri.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    // Two letters are a weak sign, so there must also be more data than the 14-byte BMP header.
    if (veri.startsWith("BM") && veri.size() > 14)
        return QStringLiteral("bmp");
    if (veri.startsWith("PK"))
        return ad.endsWith(QStringLiteral(".udf"), Qt::CaseInsensitive) ? QStringLiteral("udf")
                                                                         : QStringLiteral("docx");
    return std::nullopt;
}

// "Karar.PDF" gives "pdf"; "x.torrent" gives nothing, as more than five characters do not count.
QString uzanti(const QString& ad)
{
    static const QRegularExpression UZANTI(QStringLiteral("\\.([A-Za-z0-9]{1,5})$"));
    const auto m = UZANTI.match(ad.trimmed());
    if (!m.hasMatch())
        return QString();
    const QString u = m.captured(1).toLower();
    // "Karar 12.05": digits alone are part of the name.
    static const QRegularExpression HARF(QStringLiteral("[a-z]"));
    return u.contains(HARF) ? u : QString();
}

QString belge_dosya_adi(const QString& ad, const QByteArray& veri)
{
    const QString kendi = uzanti(ad);
    QString kok = ad.trimmed();
    // The extra one is the dot. ".pdf" leaves an empty stem, which guvenli_ad() replaces with
    // "belge".
    if (!kendi.isEmpty())
        kok.chop(kendi.size() + 1);
    const auto tur = icerik_uzantisi(veri, ad);
    QString son;
    if (tur)
        son = IZINLI_UZANTILAR().contains(kendi) && ayni_tur(kendi, *tur) ? kendi : *tur;
    else
        son = IZINLI_UZANTILAR().contains(kendi) ? kendi : QStringLiteral("jpg");
    // The stem may not end up looking like an extension of its own ("fatura.exe.pdf" is fine
    // for the system, but Windows hides the last extension and shows "fatura.exe").
    QString guvenli = guvenli_ad(kok);
    // "fatura.exe.pdf" with PDF bytes has the stem "fatura.exe"; its "exe" is not allowed, so the
    // result is "fatura_exe.pdf".
    const QString ic = uzanti(guvenli);
    if (!ic.isEmpty() && ayni_tur(ic, son))
        guvenli.chop(ic.size() + 1);  // "fatura.pdf.exe" becomes fatura.pdf, not fatura.pdf.pdf
    else if (!ic.isEmpty() && !IZINLI_UZANTILAR().contains(ic))
        guvenli.replace(guvenli.lastIndexOf(u'.'), 1, u'_');
    // Removing an inner extension can expose a new trailing dot: "a..pdf" becomes "a.", then "a".
    guvenli = guvenli_ad(guvenli);
    return guvenli + u'.' + son;
}

std::optional<QString> klasor_icinde(const QString& klasor, const QString& ad)
{
    // Refuses instead of repairing: "../x" would be cleaned to "_x", which differs. The empty
    // fallback keeps a name that cleans to nothing from matching.
    if (ad.isEmpty() || ad != guvenli_ad(ad, QString()))
        return std::nullopt;
    // canonicalFilePath() is empty for a folder that does not exist; the absolute path then takes
    // its place.
    QFileInfo kf(klasor);
    const QString kok = QDir::cleanPath(kf.canonicalFilePath().isEmpty() ? kf.absoluteFilePath()
                                                                         : kf.canonicalFilePath());
    const QString yol = QDir::cleanPath(kok + u'/' + ad);
    // The parent must be exactly the folder, so a path in a subfolder is refused as well.
    if (QFileInfo(yol).absolutePath() != kok)
        return std::nullopt;
    return yol;
}

} // namespace dosya_adi
