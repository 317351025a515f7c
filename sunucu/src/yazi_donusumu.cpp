/*
 * Turns Word and UDF containers and plain text into the editor's HTML page, and flattens HTML back
 * to text. A container is checked and unpacked in memory under size limits, then one converter
 * object walks its XML with a single stream reader. Each paragraph it finds becomes a
 * YaziParagrafi with ready-made run HTML and goes to a YaziHtmlYazici, which tracks the open
 * lists; table cells get writers of their own. Lookup data (Word styles and numbering, the UDF
 * text) has to be loaded before the paragraphs that refer to it. Unusable input ends in hata, so
 * no partial page is handed back.
 */
#include "yazi_donusumu.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>

namespace sunucu::yazi {

// Key and display name pairs in a fixed order. The table is a function-local static, so the
// returned reference stays valid after the call.
const std::vector<std::pair<std::string, std::string>>& TURLER()
{
    static const std::vector<std::pair<std::string, std::string>> turler = {
        {"dilekce", "Dilekçe"},       {"ihtarname", "İhtarname"},           {"sozlesme", "Sözleşme"},
        {"gorus", "Hukuki görüş"},    {"yazi", "Yazı / bilgilendirme"},     {"diger", "Diğer"},
    };
    return turler;
}

// Linear search over TURLER; an unknown key gives an empty string, which callers can use to tell
// that the key is not in the table.
std::string tur_adi(const std::string& tur)
{
    for (const auto& [anahtar, ad] : TURLER())
        if (anahtar == tur)
            return ad;
    return "";
}

namespace {

// "&amp;", "&#305;", "&#x131;" at `i` (which holds '&'): the character and the length read, or
// nothing for a lone ampersand.
std::optional<std::pair<QString, qsizetype>> karakter_referansi(const QString& html, qsizetype i)
{
    static const QHash<QString, QString> adlar = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "},
    };
    // The semicolon must lie within 12 characters of the ampersand. Without the bound, a lone "&"
    // in running text would be paired with a semicolon much further on.
    const qsizetype son = html.indexOf(u';', i + 1);
    if (son < 0 || son - i > 12)
        return std::nullopt;
    // The name is what stands between "&" and ";", and it is compared case-sensitively: "amp" is
    // found, "AMP" is not.
    const QString ad = html.mid(i + 1, son - i - 1);
    if (adlar.contains(ad))
        return std::pair{adlar.value(ad), son - i + 1};
    if (ad.startsWith(u'#')) {
        bool tamam = false;
        // An x after the "#" selects base 16. "&#305;" parses "305" as decimal and "&#x131;"
        // parses "131" as hexadecimal, and both give code point 305.
        const uint kod = ad.size() > 1 && (ad[1] == u'x' || ad[1] == u'X') ? ad.mid(2).toUInt(&tamam, 16) : ad.mid(1).toUInt(&tamam, 10);
        // Zero, values past the last Unicode code point and the surrogate range are no characters.
        // They fall through to nullopt, and the caller then keeps the ampersand as ordinary text.
        if (tamam && kod > 0 && kod <= 0x10FFFF && (kod < 0xD800 || kod > 0xDFFF)) {
            // A no-break space becomes a plain one, as html_duz_metin also does for one that
            // stands unescaped in the text.
            const char32_t k = kod == 0xA0 ? U' ' : static_cast<char32_t>(kod);
            return std::pair{QString::fromUcs4(&k, 1), son - i + 1};
        }
    }
    return std::nullopt;
}

// The end of a tag that starts at `i`, past its closing '>' (quoted '>' in attributes skipped).
qsizetype etiket_sonu(const QString& html, qsizetype i)
{
    // Holds the quote character that is open, or null outside quotes. The other kind of quote
    // inside a quoted value therefore does not end it.
    QChar tirnak;
    for (qsizetype k = i; k < html.size(); ++k) {
        const QChar c = html[k];
        if (!tirnak.isNull()) {
            if (c == tirnak)
                tirnak = QChar();
        } else if (c == u'"' || c == u'\'') {
            tirnak = c;
        } else if (c == u'>') {
            return k + 1;
        }
    }
    // An unclosed tag runs to the end of the input, so the caller's index still moves forward and
    // its loop ends.
    return html.size();
}

}  // namespace

// One pass over the markup: text is copied, references are decoded, block tags become line breaks,
// cells become tabs and other tags vanish. Two paragraphs "A" and "B", the second with a break and
// "C", first give "\nA\n\nB\nC\n"; the clean-up at the end leaves "A\nB\nC".
QString html_duz_metin(const QString& html)
{
    static const QSet<QString> bloklar = {"p", "div", "br", "li", "tr", "table", "ul", "ol", "h1", "h2", "h3",
                                          "h4", "h5", "h6", "hr", "blockquote", "pre", "body"};
    static const QSet<QString> atlananlar = {"head", "style", "script", "title"};
    QString sonuc;
    sonuc.reserve(html.size() / 3);
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html[i];
        if (c == u'&') {
            if (auto r = karakter_referansi(html, i)) {
                // The decoded character goes straight to the result and is not scanned again, so
                // an escaped "<" stays text and cannot start a tag.
                sonuc += r->first;
                i += r->second;
            } else {
                sonuc += c;
                ++i;
            }
            continue;
        }
        if (c != u'<') {
            sonuc += c == QChar(0xA0) ? QChar(u' ') : c;
            ++i;
            continue;
        }
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            // Comments are searched for their own terminator, since a ">" inside one does not
            // close it. An unterminated comment swallows the rest of the input.
            const qsizetype son = html.indexOf(QLatin1String("-->"), i + 4);
            i = son < 0 ? n : son + 3;
            continue;
        }
        qsizetype j = i + 1;
        const bool kapanis = j < n && html[j] == u'/';
        if (kapanis)
            ++j;
        const qsizetype ad_basi = j;
        while (j < n && (html[j].isLetterOrNumber() || html[j] == u'-' || html[j] == u':'))
            ++j;
        const QString ad = html.mid(ad_basi, j - ad_basi).toLower();
        // A doctype or processing instruction has "!" or "?" directly after the "<". Its name is
        // empty, so it needs this flag to be skipped as a tag and not copied as text.
        const bool bildirim = j < n && (html[j] == u'!' || html[j] == u'?') && j == i + 1;
        if (ad.isEmpty() && !bildirim) {   // a "<" of the text itself
            sonuc += c;
            ++i;
            continue;
        }
        // The search starts behind the tag name, so attributes are passed over with their quotes
        // respected.
        i = etiket_sonu(html, j);
        if (!kapanis && atlananlar.contains(ad)) {
            // The content of these elements is not page text and may hold "<" characters of its
            // own, so the scan jumps to the matching closing tag in either letter case. If there
            // is none, the rest is dropped.
            const qsizetype son = html.indexOf(QStringLiteral("</") + ad, i, Qt::CaseInsensitive);
            i = son < 0 ? n : etiket_sonu(html, son);
            continue;
        }
        // Opening and closing tags both add their separator. Cells "A" and "B" in a row give
        // "\tA\t\tB\t", which trimming turns into "A\t\tB"; doubled line breaks disappear when
        // empty lines are dropped.
        if (bloklar.contains(ad))
            sonuc += u'\n';
        else if (ad == QLatin1String("td") || ad == QLatin1String("th"))
            sonuc += u'\t';
    }
    // Line breaks and tabs of the markup itself are not the page's; runs of blank lines go.
    QStringList satirlar;
    for (const QString& satir : sonuc.split(u'\n')) {
        const QString temiz = satir.trimmed();
        if (!temiz.isEmpty())
            satirlar << temiz;
    }
    return satirlar.join(u'\n');
}

// ---- ZIP containers ---------------------------------------------------------------------------

namespace {

[[noreturn]] void acilinca_cok_buyuk()
{
    // The limit is reported in whole megabytes. The function is declared as not returning, so
    // callers go on without a return value and rely on hata leaving by an exception.
    hata(413, "belge_acilinca_cok_buyuk", {{"sinir_mb", AZAMI_ACILMIS_TOPLAM / (1024 * 1024)}});
}

// Tests for the local file header that starts an archive with entries. The size test comes first,
// so shorter input, empty input included, is simply not a ZIP.
bool zip_imzasi(const std::string& veri) { return veri.size() >= 4 && veri.compare(0, 4, "PK\x03\x04") == 0; }

}  // namespace

// Decides by entry names alone, without inflating anything. Input without the signature is yok; an
// archive that cannot be read or has neither known entry is baska; one that breaks the limits
// raises the 413 error.
Kap kap_turu(const std::string& veri)
{
    if (!zip_imzasi(veri))
        return Kap::yok;
    // The byte array only refers to the caller's memory and does not copy it, so veri must stay
    // alive and unchanged while the archive is open.
    QByteArray bayt = QByteArray::fromRawData(veri.data(), static_cast<qsizetype>(veri.size()));
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::ReadOnly);
    QuaZip zip(&tampon);
    if (!zip.open(QuaZip::mdUnzip))
        return Kap::baska;
    int sayi = 0;
    qint64 toplam = 0;
    bool word = false, udf = false;
    for (bool var = zip.goToFirstFile(); var; var = zip.goToNextFile()) {
        QuaZipFileInfo64 bilgi;
        if (!zip.getCurrentFileInfo(&bilgi))
            return Kap::baska;
        // Declared sizes first: a container that admits to inflating past the limits is refused
        // without inflating anything; the counting while inflating catches one that lies.
        if (++sayi > AZAMI_GIRDI_SAYISI || bilgi.uncompressedSize > static_cast<quint64>(AZAMI_ACILMIS_GIRDI))
            acilinca_cok_buyuk();
        // The cast cannot turn negative, because the unsigned comparison above has already refused
        // sizes beyond the limit for one entry. Testing after each addition also catches many
        // entries that are each small enough.
        toplam += static_cast<qint64>(bilgi.uncompressedSize);
        if (toplam > AZAMI_ACILMIS_TOPLAM)
            acilinca_cok_buyuk();
        word = word || bilgi.name == QLatin1String("word/document.xml");
        udf = udf || bilgi.name == QLatin1String("content.xml");
    }
    // The loop ends in the same way on the last entry and on a read error; the error code tells
    // the two apart, so a half-read directory is not classified.
    if (zip.getZipError() != UNZ_OK)
        return Kap::baska;
    // If both names occur, Word wins.
    return word ? Kap::word : udf ? Kap::udf : Kap::baska;
}

// Inflates one entry into memory. A missing, unreadable or damaged entry gives nullopt and leaves
// the choice to the caller, while exceeding the limit raises the error. butce, when given, is a
// remainder shared by several calls for the same file.
std::optional<QByteArray> zip_girdisi(const std::string& veri, const QString& ad, qint64* butce)
{
    if (!zip_imzasi(veri))
        return std::nullopt;
    QByteArray bayt = QByteArray::fromRawData(veri.data(), static_cast<qsizetype>(veri.size()));
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::ReadOnly);
    QuaZip zip(&tampon);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(ad, QuaZip::csSensitive))
        return std::nullopt;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The tighter of the two limits applies. With a null butce there is no shared remainder and
    // the limit for one entry stands alone.
    const qint64 sinir = butce ? std::min(*butce, AZAMI_ACILMIS_GIRDI) : AZAMI_ACILMIS_GIRDI;
    QByteArray sonuc;
    char parca[64 * 1024];
    for (;;) {
        const qint64 n = f.read(parca, sizeof parca);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        // Tested before appending, so the result never grows past the limit whatever size the
        // archive declares. With a limit of 100000, a first full piece of 65536 fits and a second
        // would make 131072, so it is refused.
        if (sonuc.size() + n > sinir)
            acilinca_cok_buyuk();
        sonuc.append(parca, static_cast<qsizetype>(n));
    }
    // The check sum is compared when the entry is closed, so the error code has to be read after
    // this call.
    f.close();
    if (f.getZipError() != UNZ_OK)   // a damaged entry (its check sum does not match)
        return std::nullopt;
    // Charged only for an entry that was read completely. It cannot drop below zero, because the
    // result was held to the remaining amount.
    if (butce)
        *butce -= sonuc.size();
    return sonuc;
}

// ---- Writing the page's HTML --------------------------------------------------------------------

namespace {

// Shared by paragraphs, lists and list items, so that spacing on the page comes from the
// document's own lines and not from default margins.
const char* const BLOK_KENARI = "margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;";

// Escapes text for use between tags. Line feeds become HTML breaks and carriage returns are
// dropped, so a CR LF pair gives one break and not two.
QString kacisli(const QString& metin)
{
    QString s;
    s.reserve(metin.size() + 16);
    for (QChar c : metin) {
        switch (c.unicode()) {
        case '&': s += QLatin1String("&amp;"); break;
        case '<': s += QLatin1String("&lt;"); break;
        case '>': s += QLatin1String("&gt;"); break;
        case '"': s += QLatin1String("&quot;"); break;
        case '\n': s += QLatin1String("<br />"); break;
        case '\r': break;
        default:
            // Other control characters are not text; a tab stays (the page keeps white space).
            if (c.unicode() >= 0x20 || c == u'\t')
                s += c;
        }
    }
    return s;
}

}  // namespace

// The character format of one run; unset values fall back to the page's (12 pt Times New Roman).
struct YaziRunBicimi {
    // Unset and false are different: an explicit false can switch off bold inherited from a parent
    // style, while unset leaves the inherited value alone.
    std::optional<bool> kalin, egik, alti_cizili;
    std::optional<double> punto;
    QString yazi_tipi;

    // Lays o over this format: what o sets wins, what it leaves unset is kept. Callers therefore
    // apply formats from the weakest to the strongest.
    void ustune(const YaziRunBicimi& o)
    {
        if (o.kalin)
            kalin = o.kalin;
        if (o.egik)
            egik = o.egik;
        if (o.alti_cizili)
            alti_cizili = o.alti_cizili;
        if (o.punto)
            punto = o.punto;
        if (!o.yazi_tipi.isEmpty())
            yazi_tipi = o.yazi_tipi;
    }

    // Escapes the text first and then wraps it from the inside out: underline, italic, bold, and a
    // span for size and font. Empty text gives nothing, so no empty tags reach the page.
    QString html(const QString& metin) const
    {
        if (metin.isEmpty())
            return {};
        QString s = kacisli(metin);
        if (alti_cizili.value_or(false))
            s = "<u>" + s + "</u>";
        if (egik.value_or(false))
            s = "<i>" + s + "</i>";
        if (kalin.value_or(false))
            s = "<b>" + s + "</b>";
        QStringList css;
        // The body style in belge already sets 12 points, so that size is left out, with a small
        // tolerance for fractional values. The two places must change together, as must the
        // default font name below.
        if (punto && *punto > 0 && std::abs(*punto - 12.0) > 0.01)
            css << QStringLiteral("font-size:%1pt;").arg(*punto);
        // Only letters, digits, spaces and hyphens of a font name reach the style attribute.
        QString ad;
        for (QChar c : yazi_tipi)
            if (c.isLetterOrNumber() || c == u' ' || c == u'-')
                ad += c;
        // Trimmed after filtering, so a name made only of dropped characters becomes empty and
        // adds no declaration.
        ad = ad.trimmed();
        if (!ad.isEmpty() && ad != QLatin1String("Times New Roman"))
            css << QStringLiteral("font-family:'%1';").arg(ad);
        if (!css.isEmpty())
            s = "<span style=\"" + css.join(u' ') + "\">" + s + "</span>";
        return s;
    }
};

// One paragraph as read from a file.
struct YaziParagrafi {
    QString hiza;            // "", "center", "right", "justify"
    // Used for plain paragraphs only; a list item takes its indentation from duzey.
    int girinti = 0;         // indent steps
    QString liste;           // "", "ol", "ul"
    QString liste_tipi;      // of an ol: "1", "a", "A", "i", "I"
    QString liste_anahtari;  // paragraphs of one list share it
    int duzey = 0;           // list level, from 0
    // Inserted into the page as it stands, so text must already have been escaped by
    // YaziRunBicimi::html. Empty means a blank line.
    QString icerik;          // runs as HTML
};

// Writes paragraphs, lists and tables as the page's HTML; consecutive items of one list become
// one list (so its numbering runs on), a deeper level a list inside it.
class YaziHtmlYazici {
public:
    // The body written so far. Lists may still be open in it, so call listeleri_kapat before
    // reading it directly.
    QString html;

    // A plain paragraph closes the open lists. A list item first brings the stack to exactly duzey
    // + 1 entries and is then written into the innermost list.
    void paragraf(const YaziParagrafi& p)
    {
        if (p.liste.isEmpty()) {
            listeleri_kapat();
            // An empty paragraph gets a break and Qt's marker for empty paragraphs, so the blank
            // line keeps its height in the editor.
            html += "<p" + hiza(p) + " style=\"" + BLOK_KENARI + QStringLiteral(" -qt-block-indent:%1;").arg(p.girinti) +
                    (p.icerik.isEmpty() ? QStringLiteral(" -qt-paragraph-type:empty;\"><br />") : QStringLiteral("\">") + p.icerik) +
                    "</p>\n";
            return;
        }
        // One list is opened per level, so the clamp keeps a nonsensical level in a file from
        // opening a huge number of them. Negative levels count as 0.
        const int duzey = std::clamp(p.duzey, 0, 8);
        // Deeper lists go first, so that the next test compares lists of the same level. Going
        // from level 2 to level 0 shrinks the stack from three entries to one.
        while (static_cast<int>(yigin_.size()) > duzey + 1)
            liste_kapat();
        // The identity is made of key, kind and numbering type. "3|ol1" followed by "5|ol1" closes
        // the first list and opens a second, whose numbering starts afresh.
        if (static_cast<int>(yigin_.size()) == duzey + 1 && yigin_.back() != p.liste_anahtari + u'|' + p.liste + p.liste_tipi)
            liste_kapat();
        // Skipped levels are filled with plain bullet lists. An item at level 2 on an empty stack
        // opens two fillers and then its own list. A filler is stored as "|ul", so a later item
        // with a key of its own at that level replaces it.
        while (static_cast<int>(yigin_.size()) < duzey + 1) {
            const bool son = static_cast<int>(yigin_.size()) == duzey;
            const QString etiket = son ? p.liste : QStringLiteral("ul");
            html += "<" + etiket + (son && p.liste == QLatin1String("ol") && !p.liste_tipi.isEmpty() ? " type=\"" + p.liste_tipi + "\"" : QString()) +
                    " style=\"" + BLOK_KENARI + QStringLiteral(" -qt-list-indent:%1;\">\n").arg(yigin_.size() + 1);
            // Pushed after the opening tag is written, because the indent above is computed from
            // the stack size before the push: 1 for the outermost list.
            yigin_.push_back(son ? p.liste_anahtari + u'|' + p.liste + p.liste_tipi : QStringLiteral("|ul"));
            etiketler_.push_back(etiket);
        }
        html += "<li" + hiza(p) + " style=\"" + BLOK_KENARI + "\">" + p.icerik + "</li>\n";
    }

    // Needed before anything that is not a list item and before html is taken out of the writer;
    // otherwise what follows would end up inside the list.
    void listeleri_kapat()
    {
        while (!yigin_.empty())
            liste_kapat();
    }

    // A table: rows of cells, each cell's HTML written by its own writer.
    void tablo(const std::vector<std::vector<std::pair<int, QString>>>& satirlar)
    {
        // An open list would otherwise enclose the table, and the numbering after it would run on.
        listeleri_kapat();
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\" "
                               "style=\"border-collapse:collapse; margin-top:0px; margin-bottom:0px;\">\n");
        for (const auto& satir : satirlar) {
            html += QLatin1String("<tr>");
            // The cell content is finished markup and is not escaped again. The span attribute is
            // written only when the cell covers more than one column.
            for (const auto& [yayilim, hucre] : satir)
                html += (yayilim > 1 ? QStringLiteral("<td colspan=\"%1\">").arg(yayilim) : QStringLiteral("<td>")) + hucre + "</td>";
            html += QLatin1String("</tr>\n");
        }
        html += QLatin1String("</table>\n");
    }

    // The whole page, with the editor's page font.
    QString belge()
    {
        // Has to come after the last paragraph, since it closes the lists. The pre-wrap rule in
        // the head is what makes the tabs and repeated spaces kept by kacisli visible.
        listeleri_kapat();
        return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                              "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" />"
                              "<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style></head>"
                              "<body style=\" font-family:'Times New Roman'; font-size:12pt; font-weight:400; font-style:normal;\">\n") +
               html + QStringLiteral("</body></html>");
    }

private:
    // Two parallel stacks with the deepest list at the back: the identity used for comparing, and
    // the tag name needed for closing. They are pushed and popped together and so have the same
    // size.
    std::vector<QString> yigin_, etiketler_;

    static QString hiza(const YaziParagrafi& p) { return p.hiza.isEmpty() ? QString() : " align=\"" + p.hiza + "\""; }
    // Precondition: a list is open, since back() on an empty vector is undefined. The callers test
    // the stack size first.
    void liste_kapat()
    {
        html += "</" + etiketler_.back() + ">\n";
        yigin_.pop_back();
        etiketler_.pop_back();
    }
};

namespace {

const QString RESIM_UYARISI = QStringLiteral("Resimler ve çizimler aktarılmadı.");
// The readers call themselves for nested content, so without a bound a deeply nested file could
// exhaust the call stack.
constexpr int AZAMI_IC_ICE = 40;   // nesting of tables, links and fields that is followed

// The list of a number format: ("ol", "1"), ("ol", "a"), … or ("ul", "").
std::pair<QString, QString> liste_bicimi(const QString& bicim)
{
    // Formats not named here fall back to decimal numbers. "none" would do so as well, so the
    // caller has to sort it out beforehand.
    if (bicim == QLatin1String("bullet"))
        return {"ul", ""};
    if (bicim == QLatin1String("lowerLetter"))
        return {"ol", "a"};
    if (bicim == QLatin1String("upperLetter"))
        return {"ol", "A"};
    if (bicim == QLatin1String("lowerRoman"))
        return {"ol", "i"};
    if (bicim == QLatin1String("upperRoman"))
        return {"ol", "I"};
    return {"ol", "1"};
}

}  // namespace

// ---- Word -----------------------------------------------------------------------------------------

// What a Word style gives its paragraphs and runs.
struct WordStili {
    // temel holds the id of the parent style, not its display name; ad is the display name, which
    // paragraf examines for list styles.
    QString ad, temel;
    QString hiza;
    // Optional because "0" is a meaningful value: it takes the paragraph out of a list that its
    // style would put it in, while unset leaves the style's choice.
    std::optional<QString> num_id;
    // Twips are twentieths of a point. Unset lets the parent style's value through, which a plain
    // 0 would override.
    std::optional<int> duzey, girinti_twip;
    YaziRunBicimi run;
};

// What every reader hands back: the page, its plain text, and the warning for dropped pictures.
void donusumu_bitir(Donusum& sonuc, YaziHtmlYazici& yazici, const QStringList& duz_metin, bool resim_vardi)
{
    // belge closes the remaining lists, so the paragraphs must all have been written by now. The
    // picture warning is added once, however many pictures were met.
    sonuc.html = yazici.belge();
    sonuc.duz_metin = duz_metin.join(u'\n');
    if (resim_vardi)
        sonuc.uyarilar << RESIM_UYARISI;
}

// Converts one document per object: the reader and the collected text are not reset between calls.
// The handlers share the reader x_ under one rule: each starts on the start tag of its element and
// returns on the matching end tag. A branch that neither reads nor skips its element breaks the
// nesting for everything after it.
class WordCevirici {
public:
    Donusum sonuc;

    explicit WordCevirici(const std::string& veri) : veri_(veri) {}

    // Styles and numbering are loaded before the body, because paragraphs look them up while being
    // written. The reader still goes on to the end of the XML after the body, so that damage
    // behind it is noticed too.
    void cevir()
    {
        // One remainder for the three parts together, so they cannot each use up the full
        // allowance.
        qint64 butce = AZAMI_ACILMIS_TOPLAM;
        const auto belge = zip_girdisi(veri_, QStringLiteral("word/document.xml"), &butce);
        if (!belge)
            hata(422, "yaziya_cevrilemedi");
        // Styles and numbering are optional. Without them the lookup tables stay empty and
        // paragraphs take the page's default format.
        if (const auto stiller = zip_girdisi(veri_, QStringLiteral("word/styles.xml"), &butce))
            stilleri_oku(*stiller);
        if (const auto numaralar = zip_girdisi(veri_, QStringLiteral("word/numbering.xml"), &butce))
            numaralari_oku(*numaralar);

        x_.addData(*belge);
        YaziHtmlYazici yazici;
        bool govde_var = false;
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isStartElement() && x_.name() == QLatin1String("body")) {
                govde_var = true;
                bloklar(yazici, 0);
            }
        }
        // Broken XML or a missing body rejects the whole document, even if some paragraphs have
        // already been converted.
        if (x_.hasError() || !govde_var)
            hata(422, "yaziya_cevrilemedi");
        donusumu_bitir(sonuc, yazici, duz_, resim_);
    }

private:
    const std::string& veri_;
    QXmlStreamReader x_;
    // Keyed by style id, with each style as the file states it; inheritance is worked out on
    // demand by cozulmus_stil.
    QHash<QString, WordStili> stiller_;
    QString varsayilan_paragraf_;
    // The base beneath every resolved style.
    YaziRunBicimi belge_varsayilani_;
    QHash<QString, QString> num_soyut_;                 // numId -> abstractNumId
    QHash<QString, QHash<int, QString>> soyut_bicim_;   // abstractNumId -> level -> format
    // One entry per paragraph in reading order, including paragraphs inside table cells.
    QStringList duz_;
    bool resim_ = false;

    // Attributes are looked up by their qualified name, prefix included, whereas name() in the
    // handlers gives the local name alone. A missing attribute reads as an empty string.
    QString deger() const { return x_.attributes().value(QLatin1String("w:val")).toString(); }
    static QString deger(QXmlStreamReader& r) { return r.attributes().value(QLatin1String("w:val")).toString(); }

    // On/off properties: <w:b/>, <w:b w:val="0"/>, "false", "off"; underline "none" is off.
    static bool acik_mi(const QString& d, bool alti = false)
    {
        // The element's mere presence switches the property on, so an empty value counts as true.
        // Callers for which a missing attribute means "no" must test for it themselves.
        if (d.isEmpty())
            return true;
        const QString k = d.toLower();
        return !(k == QLatin1String("0") || k == QLatin1String("false") || k == QLatin1String("off") ||
                 (alti && k == QLatin1String("none")));
    }

    // Maps Word's alignment names to those of the page. Left is returned as a value and not as
    // empty, because empty means unset: a paragraph set to left must be able to override a centred
    // style.
    static QString hiza_degeri(const QString& jc)
    {
        if (jc == QLatin1String("center"))
            return QStringLiteral("center");
        if (jc == QLatin1String("right") || jc == QLatin1String("end"))
            return QStringLiteral("right");
        if (jc == QLatin1String("both") || jc == QLatin1String("distribute") || jc.startsWith(QLatin1String("justify")) ||
            jc.endsWith(QLatin1String("Kashida")))
            return QStringLiteral("justify");
        return QStringLiteral("left");
    }

    // Reads an rPr element (the reader stands on its start) into a format.
    static YaziRunBicimi run_ozellikleri(QXmlStreamReader& r, QString* karakter_stili = nullptr)
    {
        // Properties that do not occur stay unset, so ustune can tell them from ones switched off.
        YaziRunBicimi b;
        while (r.readNextStartElement()) {
            const auto ad = r.name();
            if (ad == QLatin1String("b"))
                b.kalin = acik_mi(deger(r));
            else if (ad == QLatin1String("i"))
                b.egik = acik_mi(deger(r));
            else if (ad == QLatin1String("u"))
                b.alti_cizili = acik_mi(deger(r), true);
            else if (ad == QLatin1String("sz")) {
                bool tamam = false;
                // The size is given in half points: "21" becomes 10.5 and "24" becomes 12. Values
                // that are no number or lie outside 1 to 3999 leave the size unset.
                const int yarim = deger(r).toInt(&tamam);
                if (tamam && yarim > 0 && yarim < 4000)
                    b.punto = yarim / 2.0;
            } else if (ad == QLatin1String("rFonts"))
                b.yazi_tipi = r.attributes().value(QLatin1String("w:ascii")).toString();
            else if (ad == QLatin1String("rStyle") && karakter_stili)
                *karakter_stili = deger(r);
            // Moves on to the child's end tag. The name and attributes belong to the current
            // element, so they have to be used before this call.
            r.skipCurrentElement();
        }
        return b;
    }

    // pPr of a style or a paragraph; the run properties inside it (the paragraph mark's) are not the text's.
    static void paragraf_ozellikleri(QXmlStreamReader& r, WordStili& s, QString* stil = nullptr)
    {
        // Writes only what it finds into s and leaves the rest unset. stil is passed for a
        // paragraph, which names its style here, and left null when a style itself is being read.
        while (r.readNextStartElement()) {
            const auto ad = r.name();
            if (ad == QLatin1String("jc")) {
                s.hiza = hiza_degeri(deger(r));
                r.skipCurrentElement();
            } else if (ad == QLatin1String("pStyle") && stil) {
                *stil = deger(r);
                r.skipCurrentElement();
            } else if (ad == QLatin1String("numPr")) {
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("numId"))
                        s.num_id = deger(r);
                    else if (r.name() == QLatin1String("ilvl"))
                        s.duzey = deger(r).toInt();
                    r.skipCurrentElement();
                }
            } else if (ad == QLatin1String("ind")) {
                const auto a = r.attributes();
                // The left indent comes under one of two attribute names; w:left is preferred and
                // w:start is the fallback.
                const QString sol = a.hasAttribute(QLatin1String("w:left")) ? a.value(QLatin1String("w:left")).toString()
                                                                            : a.value(QLatin1String("w:start")).toString();
                bool tamam = false;
                // A missing or unreadable number leaves the indent unset, so the style's indent
                // still applies.
                const int twip = sol.toInt(&tamam);
                if (tamam)
                    s.girinti_twip = twip;
                r.skipCurrentElement();
            } else {
                r.skipCurrentElement();
            }
        }
    }

    void stilleri_oku(const QByteArray& xml)
    {
        // Looks for the default run properties and the style elements and passes over the rest. A
        // parse error ends the loop without raising anything, and the styles read up to then are
        // kept.
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (r.name() == QLatin1String("rPrDefault")) {
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("rPr"))
                        belge_varsayilani_ = run_ozellikleri(r);
                    else
                        r.skipCurrentElement();
                }
            } else if (r.name() == QLatin1String("style")) {
                const QString id = r.attributes().value(QLatin1String("w:styleId")).toString();
                // acik_mi takes an empty value as on, so the presence of the attribute is tested
                // as well; otherwise each paragraph style without it would count as the default.
                // The type test leaves out default table and character styles.
                const bool varsayilan = acik_mi(r.attributes().value(QLatin1String("w:default")).toString()) &&
                                        r.attributes().hasAttribute(QLatin1String("w:default")) &&
                                        r.attributes().value(QLatin1String("w:type")) == QLatin1String("paragraph");
                WordStili s;
                while (r.readNextStartElement()) {
                    const auto ad = r.name();
                    if (ad == QLatin1String("name")) {
                        s.ad = deger(r);
                        r.skipCurrentElement();
                    } else if (ad == QLatin1String("basedOn")) {
                        s.temel = deger(r);
                        r.skipCurrentElement();
                    } else if (ad == QLatin1String("pPr")) {
                        paragraf_ozellikleri(r, s);
                    } else if (ad == QLatin1String("rPr")) {
                        s.run = run_ozellikleri(r);
                    } else {
                        r.skipCurrentElement();
                    }
                }
                // The first definition of an id wins, and the cap bounds the table for files with
                // an enormous number of styles.
                if (!id.isEmpty() && !stiller_.contains(id) && stiller_.size() < 5000)
                    stiller_.insert(id, s);
                if (varsayilan)
                    varsayilan_paragraf_ = id;
            }
        }
    }

    // Numbering is resolved in two steps: a paragraph's number id leads to an abstract id, and
    // that leads to one format per level. Both tables are filled here and joined in paragraf.
    void numaralari_oku(const QByteArray& xml)
    {
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (r.name() == QLatin1String("abstractNum")) {
                const QString id = r.attributes().value(QLatin1String("w:abstractNumId")).toString();
                // A reference into the hash, so nothing may be inserted into soyut_bicim_ while it
                // is in use. The loop below adds to the inner table alone.
                QHash<int, QString>& duzeyler = soyut_bicim_[id];
                while (r.readNextStartElement()) {
                    if (r.name() != QLatin1String("lvl")) {
                        r.skipCurrentElement();
                        continue;
                    }
                    const int duzey = r.attributes().value(QLatin1String("w:ilvl")).toInt();
                    while (r.readNextStartElement()) {
                        if (r.name() == QLatin1String("numFmt"))
                            duzeyler.insert(duzey, deger(r));
                        r.skipCurrentElement();
                    }
                }
            } else if (r.name() == QLatin1String("num")) {
                const QString id = r.attributes().value(QLatin1String("w:numId")).toString();
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("abstractNumId"))
                        num_soyut_.insert(id, deger(r));
                    r.skipCurrentElement();
                }
            }
        }
    }

    // A style with what it inherits, the nearest setting winning.
    WordStili cozulmus_stil(const QString& id) const
    {
        // Collects the style and its ancestors, nearest first. An id that is not in the table
        // gives an empty chain, and the result is then just the document defaults.
        std::vector<const WordStili*> zincir;
        QSet<QString> gorulen;
        // The set of visited ids stops styles that are based on each other in a circle, and the
        // length limit bounds the work for long chains.
        for (auto it = stiller_.constFind(id); it != stiller_.cend() && !gorulen.contains(it.key()) && zincir.size() < 30;
             it = stiller_.constFind(it->temel)) {
            gorulen.insert(it.key());
            zincir.push_back(&it.value());
        }
        WordStili sonuc;
        sonuc.run = belge_varsayilani_;
        // Walks from the most distant ancestor to the style itself, so later assignments are the
        // nearer ones. With a bold heading based on a body style, the body's settings go in first
        // and the heading's bold on top.
        for (auto it = zincir.rbegin(); it != zincir.rend(); ++it) {
            const WordStili& s = **it;
            if (!s.hiza.isEmpty())
                sonuc.hiza = s.hiza;
            if (s.num_id)
                sonuc.num_id = s.num_id;
            if (s.duzey)
                sonuc.duzey = s.duzey;
            if (s.girinti_twip)
                sonuc.girinti_twip = s.girinti_twip;
            sonuc.run.ustune(s.run);
            sonuc.ad = s.ad;
        }
        if (!zincir.empty())
            sonuc.ad = zincir.front()->ad;
        return sonuc;
    }

    // Children of body, a table cell or a content control: paragraphs and tables.
    void bloklar(YaziHtmlYazici& yazici, int derinlik)
    {
        while (x_.readNextStartElement()) {
            const auto ad = x_.name();
            // Content nested too deeply is dropped, but it is still skipped element by element, so
            // the reader stays in step with its parents.
            if (derinlik > AZAMI_IC_ICE) {
                x_.skipCurrentElement();
            } else if (ad == QLatin1String("p")) {
                paragraf(yazici, derinlik);
            } else if (ad == QLatin1String("tbl")) {
                tablo(yazici, derinlik + 1);
            } else if (ad == QLatin1String("sdt") || ad == QLatin1String("sdtContent") || ad == QLatin1String("customXml") ||
                       ad == QLatin1String("ins") || ad == QLatin1String("smartTag")) {
                // These wrappers have no output of their own; their content goes to the same
                // writer. The depth still grows, because each one costs a recursive call.
                bloklar(yazici, derinlik + 1);
            } else {
                x_.skipCurrentElement();
            }
        }
    }

    void paragraf(YaziHtmlYazici& yazici, int derinlik)
    {
        // The paragraph's own settings are kept apart from the style's, so the two can be merged
        // below with the paragraph's winning.
        WordStili dogrudan;
        QString stil_id;
        QString icerik, duz;
        // The paragraph's style is known only once its properties are read; they come first.
        std::optional<WordStili> stil;
        auto stil_al = [&]() -> const WordStili& {
            // Resolved at the first run, or after the loop for a paragraph without runs, and then
            // reused. A paragraph that names no style takes the document's default paragraph
            // style.
            if (!stil)
                stil = cozulmus_stil(stil_id.isEmpty() ? varsayilan_paragraf_ : stil_id);
            return *stil;
        };
        while (x_.readNextStartElement()) {
            if (x_.name() == QLatin1String("pPr"))
                paragraf_ozellikleri(x_, dogrudan, &stil_id);
            else
                run_ogesi(icerik, duz, stil_al().run, derinlik);
        }
        const WordStili& s = stil_al();
        YaziParagrafi p;
        p.hiza = dogrudan.hiza.isEmpty() ? s.hiza : dogrudan.hiza;
        // Cleared only after merging, as left is the page's default and needs no attribute.
        // Clearing it earlier would let a centred style win over a paragraph set to left.
        if (p.hiza == QLatin1String("left"))
            p.hiza.clear();
        p.icerik = icerik;

        // The paragraph's own number id comes before the style's. Empty means neither has one; "0"
        // means that numbering was switched off.
        const QString num_id = dogrudan.num_id.value_or(s.num_id.value_or(QString()));
        const int duzey = dogrudan.duzey.value_or(s.duzey.value_or(0));
        // Spaces and letter case are removed for the comparison: "List Bullet 2" becomes
        // "listbullet2" and matches the prefix below.
        const QString stil_adi = s.ad.toLower().remove(u' ');
        QString bicim;
        if (!num_id.isEmpty() && num_id != QLatin1String("0")) {
            // Number id "5" may lead to abstract id "2", whose level 1 is "lowerLetter", giving an
            // ordered list of type "a". A gap at either step yields an empty string, and the style
            // name then decides between numbers and bullets.
            bicim = soyut_bicim_.value(num_soyut_.value(num_id)).value(duzey);
            if (bicim.isEmpty())
                bicim = stil_adi.startsWith(QLatin1String("listnumber")) ? QStringLiteral("decimal") : QStringLiteral("bullet");
        } else if (num_id.isEmpty() && stil_adi.startsWith(QLatin1String("listnumber"))) {
            bicim = QStringLiteral("decimal");
        } else if (num_id.isEmpty() && stil_adi.startsWith(QLatin1String("listbullet"))) {
            bicim = QStringLiteral("bullet");
        }
        if (!bicim.isEmpty() && bicim != QLatin1String("none")) {
            std::tie(p.liste, p.liste_tipi) = liste_bicimi(bicim);
            // The number id serves as the list's identity, so neighbouring items with the same id
            // continue one list. Items that are in a list by style name alone share that name as
            // their key.
            p.liste_anahtari = num_id.isEmpty() ? stil_adi : num_id;
            p.duzey = duzey;
        } else {
            // 1.25 cm (709 twips) is one indent step of the page.
            const int twip = dogrudan.girinti_twip.value_or(s.girinti_twip.value_or(0));
            // Rounded to the nearest step: 1418 twips give 2 and 300 give 0. Negative indents end
            // at 0 and large ones at 10.
            p.girinti = std::clamp(static_cast<int>(std::lround(twip / 709.0)), 0, 10);
        }
        yazici.paragraf(p);
        duz_ << duz;
    }

    // A run, or a container of runs (a link, a field, an inserted change, a content control).
    void run_ogesi(QString& icerik, QString& duz, const YaziRunBicimi& temel, int derinlik)
    {
        const auto ad = x_.name();
        if (ad == QLatin1String("r")) {
            run(icerik, duz, temel);
        } else if (derinlik < AZAMI_IC_ICE &&
                   (ad == QLatin1String("hyperlink") || ad == QLatin1String("smartTag") || ad == QLatin1String("ins") ||
                    ad == QLatin1String("sdt") || ad == QLatin1String("sdtContent") || ad == QLatin1String("customXml") ||
                    ad == QLatin1String("fldSimple") || ad == QLatin1String("moveTo") || ad == QLatin1String("dir") ||
                    ad == QLatin1String("bdo"))) {
            // The content joins the same paragraph with the same base format. Because moveTo is
            // followed while its counterpart moveFrom is not, moved text appears once, at its new
            // place.
            while (x_.readNextStartElement())
                run_ogesi(icerik, duz, temel, derinlik + 1);
        } else {
            if (ad == QLatin1String("AlternateContent"))
                resim_ = true;
            x_.skipCurrentElement();   // deleted text, bookmarks, comments, properties of a content control
        }
    }

    // Gathers the run's text first and formats it once at the end, since a run has a single
    // format.
    void run(QString& icerik, QString& duz, const YaziRunBicimi& temel)
    {
        YaziRunBicimi dogrudan;
        QString karakter_stili, metin;
        bool alan_kodu = false;
        while (x_.readNextStartElement()) {
            const auto ad = x_.name();
            if (ad == QLatin1String("rPr")) {
                dogrudan = run_ozellikleri(x_, &karakter_stili);
            } else if (ad == QLatin1String("t")) {
                // Reading the text leaves the reader on the end tag, so no skip follows here as it
                // does in the other branches.
                metin += x_.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (ad == QLatin1String("tab") || ad == QLatin1String("ptab")) {
                metin += u'\t';
                x_.skipCurrentElement();
            } else if (ad == QLatin1String("br") || ad == QLatin1String("cr")) {
                metin += u'\n';
                x_.skipCurrentElement();
            } else if (ad == QLatin1String("noBreakHyphen")) {
                metin += u'-';
                x_.skipCurrentElement();
            } else if (ad == QLatin1String("drawing") || ad == QLatin1String("pict") || ad == QLatin1String("object") ||
                       ad == QLatin1String("AlternateContent")) {
                resim_ = true;
                x_.skipCurrentElement();
            } else {
                alan_kodu = alan_kodu || ad == QLatin1String("instrText");
                x_.skipCurrentElement();   // field codes, footnote marks, symbols of special fonts
            }
        }
        // A run without text, such as one that holds just a picture, adds nothing to the
        // paragraph.
        if (metin.isEmpty())
            return;
        YaziRunBicimi b = temel;
        if (!karakter_stili.isEmpty() && stiller_.contains(karakter_stili))
            b.ustune(cozulmus_stil(karakter_stili).run);
        // The run's own settings go on last, so they win over both styles.
        b.ustune(dogrudan);
        icerik += b.html(metin);
        // Breaks inside a paragraph become spaces, because in the plain text a line feed separates
        // paragraphs.
        duz += QString(metin).replace(u'\n', u' ');
    }

    void tablo(YaziHtmlYazici& yazici, int derinlik)
    {
        std::vector<std::vector<std::pair<int, QString>>> satirlar;
        while (x_.readNextStartElement()) {
            // A table beyond the depth limit has its rows skipped; satirlar then stays empty and
            // nothing is written for it.
            if (x_.name() != QLatin1String("tr") || derinlik > AZAMI_IC_ICE) {
                x_.skipCurrentElement();
                continue;
            }
            auto& satir = satirlar.emplace_back();
            while (x_.readNextStartElement()) {
                if (x_.name() == QLatin1String("sdt") || x_.name() == QLatin1String("customXml")) {
                    x_.skipCurrentElement();
                    continue;
                }
                if (x_.name() != QLatin1String("tc")) {
                    x_.skipCurrentElement();
                    continue;
                }
                int yayilim = 1;
                // A separate writer per cell keeps the cell's lists apart from those of the page
                // and of neighbouring cells.
                YaziHtmlYazici hucre;
                while (x_.readNextStartElement()) {
                    if (x_.name() == QLatin1String("tcPr")) {
                        while (x_.readNextStartElement()) {
                            // A missing or unreadable number converts to 0 and is raised to 1; the
                            // upper bound limits absurd spans.
                            if (x_.name() == QLatin1String("gridSpan"))
                                yayilim = std::clamp(deger().toInt(), 1, 64);
                            x_.skipCurrentElement();
                        }
                    } else if (x_.name() == QLatin1String("p")) {
                        paragraf(hucre, derinlik);
                    } else if (x_.name() == QLatin1String("tbl")) {
                        tablo(hucre, derinlik + 1);
                    } else if (x_.name() == QLatin1String("sdt") || x_.name() == QLatin1String("sdtContent")) {
                        bloklar(hucre, derinlik + 1);
                    } else {
                        x_.skipCurrentElement();
                    }
                }
                // The cell's markup is taken directly and not through belge, so its open lists
                // have to be closed here.
                hucre.listeleri_kapat();
                satir.emplace_back(yayilim, hucre.html);
            }
        }
        if (!satirlar.empty())
            yazici.tablo(satirlar);
    }
};

// The converter keeps a reference to veri, which is fine as it lives only for this call. Errors
// raised by hata pass through to the caller.
Donusum word_donustur(const std::string& veri)
{
    WordCevirici c(veri);
    c.cevir();
    return c.sonuc;
}

// ---- UDF ------------------------------------------------------------------------------------------

class UdfCevirici {
public:
    Donusum sonuc;

    explicit UdfCevirici(const std::string& veri) : veri_(veri) {}

    // The text stands in one element and the formatting in another that points into it by offset.
    // The text therefore has to be read before the elements; a content element that comes after
    // them is ignored.
    void cevir()
    {
        // No shared budget is passed, because this is the one entry that is inflated.
        const auto xml = zip_girdisi(veri_, QStringLiteral("content.xml"));
        if (!xml)
            hata(422, "yaziya_cevrilemedi");
        x_.addData(*xml);
        YaziHtmlYazici yazici;
        bool ogeler_var = false;
        while (!x_.atEnd()) {
            x_.readNext();
            if (!x_.isStartElement())
                continue;
            if (x_.name() == QLatin1String("content") && !ogeler_var) {
                // Converted to code points so that offsets can index it directly. In a QString, a
                // character outside the basic plane takes two places and would shift later offsets
                // by one.
                metin_ = x_.readElementText(QXmlStreamReader::IncludeChildElements).toUcs4();
            } else if (x_.name() == QLatin1String("elements")) {
                ogeler_var = true;
                ogeler(yazici, 0);
            }
        }
        if (x_.hasError() || !ogeler_var)
            hata(422, "yaziya_cevrilemedi");
        donusumu_bitir(sonuc, yazici, duz_, resim_);
    }

private:
    const std::string& veri_;
    QXmlStreamReader x_;
    QList<uint> metin_;   // the content text, one entry per code point
    QStringList duz_;
    bool resim_ = false;

    // Cuts a piece out of the text, limited to what exists: with 10 code points, start 8 and
    // length 5 give the last 2. A start outside the text or a length of 0 or less gives an empty
    // string. Subtracting from the size avoids the overflow that adding two large values could
    // cause.
    QString parca(qint64 bas, qint64 uzunluk) const
    {
        if (bas < 0 || uzunluk <= 0 || bas >= metin_.size())
            return {};
        uzunluk = std::min<qint64>(uzunluk, metin_.size() - bas);
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(metin_.constData() + bas), uzunluk);
    }

    // A missing attribute counts as false here, unlike in acik_mi of the Word reader.
    static bool dogru(const QXmlStreamAttributes& a, const char* ad)
    {
        return a.value(QLatin1String(ad)).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }

    void ogeler(YaziHtmlYazici& yazici, int derinlik)
    {
        // Serves the document and table cells alike. Depth grows with nested tables only, since
        // paragraphs are not followed any further.
        while (x_.readNextStartElement()) {
            if (derinlik > AZAMI_IC_ICE)
                x_.skipCurrentElement();
            else if (x_.name() == QLatin1String("paragraph"))
                paragraf(yazici);
            else if (x_.name() == QLatin1String("table"))
                tablo(yazici, derinlik + 1);
            else {
                resim_ = resim_ || x_.name() == QLatin1String("image");
                x_.skipCurrentElement();   // headers, footers, page breaks
            }
        }
    }

    void paragraf(YaziHtmlYazici& yazici)
    {
        const QXmlStreamAttributes a = x_.attributes();
        YaziParagrafi p;
        // A missing or unreadable value converts to 0 and, like other numbers, leaves the
        // paragraph left-aligned.
        switch (a.value(QLatin1String("Alignment")).toInt()) {
        case 1: p.hiza = QStringLiteral("center"); break;
        case 2: p.hiza = QStringLiteral("right"); break;
        case 3: p.hiza = QStringLiteral("justify"); break;
        default: break;
        }
        const double girinti = a.value(QLatin1String("LeftIndent")).toDouble();
        // 18 units make one indent step, so 36 gives 2. The result is kept between 0 and 10.
        p.girinti = std::clamp(static_cast<int>(std::lround(girinti / 18.0)), 0, 10);
        if (dogru(a, "Numbered")) {
            p.liste = QStringLiteral("ol");
            p.liste_tipi = QStringLiteral("1");
        } else if (dogru(a, "Bulleted")) {
            p.liste = QStringLiteral("ul");
        }
        // Without this attribute the key is empty, so neighbouring items of the same kind and
        // level that lack it fall into one list.
        p.liste_anahtari = a.value(QLatin1String("ListId")).toString();

        // The pieces of the paragraph with their formats.
        std::vector<std::pair<QString, YaziRunBicimi>> parcalar;
        while (x_.readNextStartElement()) {
            const QXmlStreamAttributes c = x_.attributes();
            if (x_.name() == QLatin1String("image"))
                resim_ = true;
            // A child counts as a piece of text by having an offset, whatever its name. A missing
            // length reads as 0 and gives an empty piece.
            if (c.hasAttribute(QLatin1String("startOffset"))) {
                YaziRunBicimi b;
                if (dogru(c, "bold"))
                    b.kalin = true;
                if (dogru(c, "italic"))
                    b.egik = true;
                if (dogru(c, "underline"))
                    b.alti_cizili = true;
                bool tamam = false;
                const double punto = c.value(QLatin1String("size")).toDouble(&tamam);
                if (tamam && punto > 0 && punto < 2000)
                    b.punto = punto;
                b.yazi_tipi = c.value(QLatin1String("family")).toString();
                parcalar.emplace_back(parca(c.value(QLatin1String("startOffset")).toLongLong(),
                                            c.value(QLatin1String("length")).toLongLong()),
                                      b);
            }
            x_.skipCurrentElement();
        }
        // A list item's number or bullet is a piece of its own before the text ("1. ", "• ").
        static const QRegularExpression numara(QStringLiteral("^\\d{1,4}[.)] $"));
        // Both patterns must match the whole piece, including one closing space: "1. " is a
        // marker, while "1. Madde" is text and stays.
        static const QRegularExpression imi(QStringLiteral("^[•◦▪▫■□●○·\\-–*] $"));
        // A marker needs text after it. A paragraph whose single piece looks like "1. " keeps it
        // as its content.
        if (parcalar.size() > 1) {
            const QString& ilk = parcalar.front().first;
            const bool numarali = numara.match(ilk).hasMatch(), imli = imi.match(ilk).hasMatch();
            if (numarali || imli) {
                // The paragraph's attributes decide the kind of list, and the marker does so only
                // when they are silent. The marker itself is removed in both cases, because the
                // list draws its own.
                if (p.liste.isEmpty()) {
                    p.liste = numarali ? QStringLiteral("ol") : QStringLiteral("ul");
                    p.liste_tipi = numarali ? QStringLiteral("1") : QString();
                }
                parcalar.erase(parcalar.begin());
            }
        }
        if (!p.liste.isEmpty()) {
            // The first indent step belongs to the outermost list, so steps 0 and 1 give level 0
            // and step 2 gives level 1.
            p.duzey = std::max(0, p.girinti - 1);
            p.girinti = 0;
        }
        // The paragraph's closing line feed is the paragraph itself, not a line break in it.
        for (auto it = parcalar.rbegin(); it != parcalar.rend(); ++it) {
            // Empty pieces at the end are passed over to find the last one with text. One line
            // feed is removed from that piece alone; breaks elsewhere in the paragraph stay.
            if (it->first.isEmpty())
                continue;
            if (it->first.endsWith(u'\n'))
                it->first.chop(1);
            break;
        }
        QString duz;
        for (const auto& [metin, b] : parcalar) {
            p.icerik += b.html(metin);
            duz += QString(metin).replace(u'\n', u' ');
        }
        yazici.paragraf(p);
        duz_ << duz;
    }

    void tablo(YaziHtmlYazici& yazici, int derinlik)
    {
        std::vector<std::vector<std::pair<int, QString>>> satirlar;
        while (x_.readNextStartElement()) {
            if (x_.name() != QLatin1String("row")) {
                x_.skipCurrentElement();
                continue;
            }
            auto& satir = satirlar.emplace_back();
            while (x_.readNextStartElement()) {
                if (x_.name() != QLatin1String("cell")) {
                    x_.skipCurrentElement();
                    continue;
                }
                YaziHtmlYazici hucre;
                // Cells hold the same kinds of elements as the document, so the same method fills
                // the cell's own writer. The depth passed on was already raised for this table.
                ogeler(hucre, derinlik);
                hucre.listeleri_kapat();
                satir.emplace_back(1, hucre.html);
            }
        }
        if (!satirlar.empty())
            yazici.tablo(satirlar);
    }
};

// Uses a fresh converter for each file, as word_donustur does, because its state is not reset
// after a run.
Donusum udf_donustur(const std::string& veri)
{
    UdfCevirici c(veri);
    c.cevir();
    return c.sonuc;
}

// ---- Plain text -----------------------------------------------------------------------------------

QString metinden_html(const QString& metin)
{
    // Carriage returns are dropped, so both kinds of line ending split alike. A form feed becomes
    // two line feeds, which leaves an empty line and so ends the paragraph at a page boundary.
    QStringList satirlar = QString(metin).replace(u'\r', QString()).replace(u'\f', u'\n' + QString(u'\n')).split(u'\n');
    qsizetype en_uzun = 0;
    for (QString& s : satirlar) {
        s = s.trimmed();
        // The longest line stands in for the full width of the text. With 80 characters the
        // threshold below is 56: a line of 55 ends its paragraph, and one of 56 runs on into the
        // next line.
        en_uzun = std::max(en_uzun, s.size());
    }
    // Recognises the start of a numbered, lettered or bulleted item. White space must follow the
    // marker, so "1. Konu" matches and "1.5" does not. The marker stays in the text, and the item
    // becomes an ordinary paragraph.
    static const QRegularExpression madde(QStringLiteral("^(\\d{1,3}[.)-]|[a-zA-Z][.)]|[•\\-–*])\\s"));
    YaziHtmlYazici yazici;
    QString paragraf;
    // Writes the collected paragraph, if there is one, and starts a new one. Several blank lines
    // in a row therefore leave no empty paragraphs.
    auto bitir = [&] {
        if (!paragraf.isEmpty()) {
            YaziParagrafi p;
            p.icerik = YaziRunBicimi().html(paragraf);
            yazici.paragraf(p);
        }
        paragraf.clear();
    };
    for (const QString& s : satirlar) {
        if (s.isEmpty()) {
            bitir();
            continue;
        }
        // An item starts a new paragraph even when the line before it was full width and would
        // otherwise have run on.
        if (!paragraf.isEmpty() && madde.match(s).hasMatch())
            bitir();
        paragraf += (paragraf.isEmpty() ? QString() : QStringLiteral(" ")) + s;
        // A line well short of the full width ends its paragraph (a heading, a last line).
        if (s.size() < en_uzun * 7 / 10 || s.endsWith(u':'))
            bitir();
    }
    // The last paragraph may end with a long line and no blank line after it, so it is still
    // waiting here.
    bitir();
    return yazici.belge();
}

}  // namespace sunucu::yazi
