/*
 * Exports a text document as PDF, UDF or Word. The PDF is painted from a laid-out copy of the
 * document; for the other two the document is first flattened into a list of paragraphs and
 * tables, which a writer class turns into XML to be packed into a zip. The target is written
 * through QSaveFile, so an export that fails before its commit leaves an existing file as it was.
 * The exporting functions return nothing on success and otherwise a message for the user. In the
 * Word export the body has to be written before the numbering part is requested, because the lists
 * get their numbers there.
 */
#include "yazi_dosyalari.h"

#include "zip_arsivi.h"

#include "urun.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamWriter>
#include <cmath>
#include <functional>
#include <memory>
#include <variant>


// The walk over the page, shared by the Word and the UDF writer: the document as a list of
// paragraphs and tables, every table once, where it starts.
namespace yazi_dosyalari {

// One run of text with one character format.
struct Parca
{
    // Already filtered by yazilabilir, so it holds whole surrogate pairs and no raw "\n" or "\r".
    QString metin;
    QTextCharFormat bicim;
};

enum class Hiza { sol, orta, sag, iki_yana };

// The list pointer belongs to the document that was read. The writers use it as a key and ask it
// for its style, so the document has to outlive these paragraphs and must not be edited in
// between.
struct Paragraf
{
    Hiza hiza = Hiza::sol;
    int girinti = 0;                 // indent level, 0 = none
    const QTextList* liste = nullptr; // none inside table cells
    int madde = 0;                   // 0-based item number in the list
    QList<Parca> parcalar;
};

// Each cell is the list of its paragraphs; a cell covered by a neighbour's span is empty.
struct Tablo
{
    int satir_sayisi = 0;
    int sutun_sayisi = 0;
    // Indexed by row and then column, with the full column count in each row. A covered cell holds
    // one paragraph without runs, not an empty list, so the writers need no special case for it.
    QList<QList<QList<Paragraf>>> hucreler;
};

using Oge = std::variant<Paragraf, Tablo>;

// Characters XML 1.0 cannot carry (C0 controls other than tab, lone surrogates, U+FFFE/U+FFFF)
// are dropped; line ends of any kind become U+2028, the page's own line break; the object
// placeholder of a picture is dropped, since pictures are not written.
QString yazilabilir(const QString& metin)
{
    QString s;
    s.reserve(metin.size());
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        const char16_t u = c.unicode();
        // A high surrogate is kept only together with the low one behind it, and the index then
        // skips that second half. A high surrogate on its own matches this branch too but adds
        // nothing.
        if (c.isHighSurrogate()) {
            if (i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate()) {
                s += c;
                s += metin.at(++i);
            }
        } else if (c.isLowSurrogate() || u == 0xFFFE || u == 0xFFFF || u == 0xFFFC) {
            continue;
        } else if (u == u'\r') {
            // "\r\n" counts as one line end: the "\n" is skipped here, otherwise "a\r\nb" would
            // get two breaks.
            if (i + 1 < metin.size() && metin.at(i + 1) == u'\n')
                ++i;
            s += QChar::LineSeparator;
        } else if (u == u'\n') {
            s += QChar::LineSeparator;
        } else if (u < 0x20 && u != u'\t') {
            continue;
        } else {
            // U+2028 and U+2029 pass through here unchanged, which is why both writers test for
            // the two separators.
            s += c;
        }
    }
    return s;
}

Hiza hiza_of(const QTextBlockFormat& f)
{
    // The mask drops the vertical flags. A block with no horizontal flag set ends up as
    // left-aligned, like one that asks for it.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        return Hiza::iki_yana;
    if (a & Qt::AlignHCenter)
        return Hiza::orta;
    if (a & Qt::AlignRight)
        return Hiza::sag;
    return Hiza::sol;
}

Paragraf paragraf_oku(const QTextBlock& b, bool hucrede)
{
    Paragraf p;
    p.hiza = hiza_of(b.blockFormat());
    p.girinti = qMax(0, b.blockFormat().indent());
    // Inside a cell the list is ignored, so an item there is written as a plain paragraph without
    // its marker.
    if (!hucrede && b.textList()) {
        p.liste = b.textList();
        p.madde = b.textList()->itemNumber(b);
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid())
            continue;
        const QString metin = yazilabilir(f.text());
        // A run that held nothing but a picture or dropped characters is empty after the filter
        // and is left out; the paragraph itself remains, possibly without runs.
        if (!metin.isEmpty())
            p.parcalar.append({metin, f.charFormat()});
    }
    return p;
}

// The outermost table holding the block: a table inside a cell belongs to its outer table's cell.
QTextTable* dis_tablo(const QTextBlock& b)
{
    // Walks from the innermost frame up to the root and overwrites the result at each table, so
    // the last one found is the outermost.
    QTextTable* bulunan = nullptr;
    for (QTextFrame* f = QTextCursor(b).currentFrame(); f; f = f->parentFrame())
        if (auto* t = qobject_cast<QTextTable*>(f))
            bulunan = t;
    return bulunan;
}

// Reads the table as a full grid, so merged cells come out as one filled cell and empty ones
// beside or below it. The spans themselves are not recorded.
Tablo tablo_oku(const QTextDocument& belge, QTextTable* t)
{
    Tablo tablo;
    tablo.satir_sayisi = t->rows();
    tablo.sutun_sayisi = t->columns();
    for (int r = 0; r < t->rows(); ++r) {
        QList<QList<Paragraf>> satir;
        for (int c = 0; c < t->columns(); ++c) {
            QList<Paragraf> hucre;
            const QTextTableCell h = t->cellAt(r, c);
            // cellAt returns the same merged cell for each position it covers, while row and
            // column name its top left corner. A cell at 0,0 spanning two columns is therefore
            // read at column 0, and at column 1 the comparison fails; without it the text would
            // appear twice.
            if (h.isValid() && h.row() == r && h.column() == c) {
                const QTextBlock son = belge.findBlock(h.lastPosition());
                // Goes through the blocks of the document from the first to the last one of the
                // cell. The blocks of a table nested in the cell lie in between, so its text is
                // kept as further paragraphs of this cell. The break at the last block is needed
                // because next would run on into the following cell.
                for (QTextBlock x = belge.findBlock(h.firstPosition()); x.isValid(); x = x.next()) {
                    hucre.append(paragraf_oku(x, true));
                    if (x == son)
                        break;
                }
            }
            // A Word table cell must contain at least one paragraph, so covered cells get an empty
            // one.
            if (hucre.isEmpty())
                hucre.append(Paragraf{});
            satir.append(hucre);
        }
        tablo.hucreler.append(satir);
    }
    return tablo;
}

// Keeps the document's order. Each block of a table leads to the same outermost table, which is
// written at the first of them; the set of first positions makes the remaining blocks of that
// table be skipped.
QList<Oge> ogeler(const QTextDocument& belge)
{
    QList<Oge> sonuc;
    QSet<int> yazilan_tablolar; // by first position
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        if (QTextTable* t = dis_tablo(b)) {
            if (!yazilan_tablolar.contains(t->firstPosition())) {
                yazilan_tablolar.insert(t->firstPosition());
                sonuc.append(tablo_oku(belge, t));
            }
            continue;
        }
        sonuc.append(paragraf_oku(b, false));
    }
    return sonuc;
}

// ---- character properties, as both file formats read them ----

bool kalin(const QTextCharFormat& f) { return f.fontWeight() >= 700; }

// Only the first family of the list is used. It is filtered like the text because it ends up in an
// XML attribute, where the same characters are forbidden.
QString aile(const QTextCharFormat& f)
{
    const QStringList aileler = f.fontFamilies().toStringList();
    return aileler.isEmpty() ? QString() : yazilabilir(aileler.first());
}

// Has to agree with numaralama: the styles named here are the ones that get a numbered definition
// there, and the others get the bullet. A style added to one only would pair a numbered paragraph
// style with a bullet, or the reverse.
bool numarali_stil(QTextListFormat::Style s)
{
    return s == QTextListFormat::ListDecimal || s == QTextListFormat::ListLowerAlpha
           || s == QTextListFormat::ListUpperAlpha;
}

// ---- files ----

QString klasor_hatasi(const QString& yol)
{
    // Looks for the cause after a failed open, from the folder inwards. The order matters: isDir
    // and isWritable are also false for a folder that does not exist, so existence is tested
    // first. The last message covers failures that none of the tests explain.
    const QFileInfo bilgi(yol);
    const QFileInfo klasor(bilgi.absolutePath());
    if (!klasor.exists())
        return QStringLiteral("“%1” klasörü yok.").arg(QDir::toNativeSeparators(klasor.filePath()));
    if (!klasor.isDir())
        return QStringLiteral("“%1” bir klasör değil.").arg(QDir::toNativeSeparators(klasor.filePath()));
    if (bilgi.isDir())
        return QStringLiteral("“%1” bir klasör; dosya adı gerekli.").arg(QDir::toNativeSeparators(yol));
    if (!klasor.isWritable())
        return QStringLiteral("“%1” klasörüne yazma izni yok.").arg(QDir::toNativeSeparators(klasor.filePath()));
    return QStringLiteral("“%1” dosyası oluşturulamadı.").arg(QDir::toNativeSeparators(yol));
}

// Errors of opening or permission are explained by examining the path. Other errors are put down
// to the disk, with Qt's own error text in brackets.
QString dosya_hatasi(const QSaveFile& dosya, const QString& yol)
{
    if (dosya.error() == QFileDevice::OpenError || dosya.error() == QFileDevice::PermissionsError)
        return klasor_hatasi(yol);
    return QStringLiteral("“%1” kaydedilemedi; diskte yer kalmamış olabilir (%2).")
        .arg(QDir::toNativeSeparators(yol), dosya.errorString());
}

// QSaveFile writes to a temporary file and puts it in the target's place at commit. Leaving after
// a short write, without a commit, discards the temporary file and keeps the old target.
std::optional<QString> kaydet(const QString& yol, const QByteArray& veri)
{
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return dosya_hatasi(dosya, yol);
    if (dosya.write(veri) != veri.size() || !dosya.commit())
        return dosya_hatasi(dosya, yol);
    return std::nullopt;
}

std::optional<QString> zip_kaydet(const QString& yol, const QList<std::pair<QString, QByteArray>>& girdiler)
{
    const std::optional<QByteArray> zip = zip_arsivi::yap(girdiler);
    if (!zip)
        return QStringLiteral("Sıkıştırılmış dosya hazırlanamadı.");
    return kaydet(yol, *zip);
}

// ---- UDF ----

// An attribute value with the standard XML escaping; in single quotes when the value holds a
// double quote but no single quote.
QString nitelik_degeri(const QString& deger)
{
    QString s = deger;
    // The ampersand goes first; replaced later, it would also hit the entities just made and turn
    // "&lt;" into "&amp;lt;". Line ends and tabs become character references because an XML reader
    // turns raw ones in an attribute into blanks.
    s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'\n', QStringLiteral("&#10;"))
        .replace(u'\r', QStringLiteral("&#13;"))
        .replace(u'\t', QStringLiteral("&#9;"));
    if (s.contains(u'"')) {
        if (s.contains(u'\''))
            return u'"' + s.replace(u'"', QStringLiteral("&quot;")) + u'"';
        return u'\'' + s + u'\'';
    }
    return u'"' + s + u'"';
}

// Builds two strings side by side: the whole text of the document, and the elements that refer to
// stretches of it by start and length. The order of the calls is therefore the order of the text,
// and nothing may be added to the text except through ekle, or the offsets that follow no longer
// fit.
class UdfYazici
{
public:
    void oge(const Oge& o)
    {
        if (const auto* p = std::get_if<Paragraf>(&o))
            paragraf(*p);
        else
            tablo(std::get<Tablo>(o));
    }

    QByteArray belge() const
    {
        QString x;
        x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
        x += QStringLiteral("<template format_id=\"1.8\" >\n");
        // Text in a CDATA section is not escaped, so "&" and "<" stand as they are. Only "]]>"
        // would end the section early, and ekle keeps that from arising.
        x += QStringLiteral("<content><![CDATA[") + metin_ + QStringLiteral("]]></content>\n");
        x += QStringLiteral(
            "<properties><pageFormat mediaSizeName=\"1\" leftMargin=\"42.525000000000006\" "
            "rightMargin=\"42.525000000000006\" topMargin=\"42.525000000000006\" "
            "bottomMargin=\"42.52500000000006\" paperOrientation=\"1\" headerFOffset=\"20.0\" "
            "footerFOffset=\"20.0\" /></properties>\n");
        x += QStringLiteral("<elements resolver=\"hvl-default\">") + ogeler_ + QStringLiteral("</elements>\n");
        x += QStringLiteral(
            "<styles><style name=\"default\" description=\"Geçerli\" family=\"Dialog\" size=\"12\" "
            "bold=\"false\" italic=\"false\" foreground=\"-13421773\" /><style name=\"hvl-default\" "
            "family=\"Times New Roman\" size=\"12\" description=\"Gövde\" /></styles>\n");
        x += QStringLiteral("</template>\n");
        return x.toUtf8();
    }

private:
    // Both numbers count code points of the content text, not the UTF-16 units that QString
    // counts.
    struct Yer
    {
        qsizetype baslangic;
        qsizetype uzunluk;
    };

    // Appends a piece to the content text; "]]>" never forms, not even across pieces.
    Yer ekle(const QString& parca)
    {
        const qsizetype baslangic = uzunluk_;
        qsizetype n = 0;
        for (const QChar c : parca) {
            // Looks at the end of the whole text and not of this piece, so brackets from an
            // earlier run are seen as well. The inserted blank is counted: "a]]>b" is stored as
            // "a]] >b" and gets the length 6, not 5.
            if (c == u'>' && metin_.endsWith(QStringLiteral("]]"))) {
                metin_ += u' ';
                ++n;
            }
            metin_ += c;
            // The low half of a surrogate pair is not counted, so a character outside the basic
            // plane adds 1 although QString stores two units. This relies on yazilabilir having
            // removed unpaired halves.
            if (!c.isLowSurrogate())
                ++n;
        }
        uzunluk_ += n;
        return {baslangic, n};
    }

    static QString icerik(const QStringList& nitelikler, Yer yer)
    {
        QStringList hepsi = nitelikler;
        hepsi << QStringLiteral("startOffset=\"%1\"").arg(yer.baslangic)
              << QStringLiteral("length=\"%1\"").arg(yer.uzunluk);
        return QStringLiteral("<content ") + hepsi.join(u' ') + QStringLiteral(" />");
    }

    // Names only what differs from the body style written in belge: a run in Times New Roman at
    // 12, neither bold, italic nor underlined, gets no attributes. Changing the font or size of
    // that style means changing the comparisons here.
    static QStringList calisma_nitelikleri(const QTextCharFormat& f)
    {
        QStringList n;
        if (kalin(f))
            n << QStringLiteral("bold=\"true\"");
        if (f.fontItalic())
            n << QStringLiteral("italic=\"true\"");
        if (f.fontUnderline())
            n << QStringLiteral("underline=\"true\"");
        const double punto = f.fontPointSize();
        if (punto > 0) {
            // Sizes are whole numbers here. In the default rounding mode nearbyint sends halves to
            // the even neighbour, so 12.5 becomes 12 and is left out, while 13.5 becomes 14.
            const auto yuvarlak = static_cast<long long>(std::nearbyint(punto));
            if (yuvarlak != 12)
                n << QStringLiteral("size=\"%1\"").arg(yuvarlak);
        }
        const QString a = aile(f);
        if (!a.isEmpty() && a != QLatin1String("Times New Roman"))
            n << QStringLiteral("family=") + nitelik_degeri(a);
        return n;
    }

    void paragraf(const Paragraf& p)
    {
        QStringList nitelikler;
        switch (p.hiza) {
        case Hiza::orta: nitelikler << QStringLiteral("Alignment=\"1\""); break;
        case Hiza::sag: nitelikler << QStringLiteral("Alignment=\"2\""); break;
        case Hiza::iki_yana: nitelikler << QStringLiteral("Alignment=\"3\""); break;
        case Hiza::sol: break;
        }
        // Two levels give "36.0". QString::number uses a point as decimal separator whatever the
        // user's locale.
        if (p.girinti > 0)
            nitelikler << QStringLiteral("LeftIndent=\"%1\"").arg(QString::number(18.0 * p.girinti, 'f', 1));

        ogeler_ += nitelikler.isEmpty() ? QStringLiteral("<paragraph>")
                                        : QStringLiteral("<paragraph ") + nitelikler.join(u' ') + u'>';
        if (p.liste) {
            // The marker is written as part of the text, so it takes up offsets like any other
            // piece. The item number starts at 0: the third item of a decimal list has 2 and gets
            // "3. ". Styles other than ListDecimal get the bullet.
            const QString onek = p.liste->format().style() == QTextListFormat::ListDecimal
                                     ? QString::number(p.madde + 1) + QStringLiteral(". ")
                                     : QStringLiteral("• ");
            ogeler_ += icerik(nitelikler, ekle(onek));
        }
        for (const Parca& c : p.parcalar) {
            QString metin = c.metin;
            // The page's line break becomes a plain "\n", one code point for another, before ekle
            // counts the piece.
            metin.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
            ogeler_ += icerik(nitelikler + calisma_nitelikleri(c.bicim), ekle(metin));
        }
        // Each paragraph ends with a newline that has its own element and is counted. After a
        // first paragraph "Dava", at 0 with length 4, the newline is at 4 with length 1 and the
        // next paragraph starts at 5. An empty paragraph thus still has one element.
        ogeler_ += icerik(nitelikler, ekle(QStringLiteral("\n")));
        ogeler_ += QStringLiteral("</paragraph>");
    }

    void tablo(const Tablo& t)
    {
        // One equal share per column, "100,100,100" for three; the widths set in the document are
        // not carried over.
        QStringList genislikler;
        for (int c = 0; c < t.sutun_sayisi; ++c)
            genislikler << QStringLiteral("100");
        ogeler_ += QStringLiteral("<table tableName=\"Sabit\" columnCount=\"%1\" columnSpans=\"%2\" "
                                  "border=\"borderCell\">")
                       .arg(t.sutun_sayisi)
                       .arg(genislikler.join(u','));
        for (int r = 0; r < t.satir_sayisi; ++r) {
            ogeler_ += QStringLiteral("<row rowName=\"row%1\" rowType=\"dataRow\">").arg(r + 1);
            // Covered cells are written too, so the number of cells in a row matches columnCount.
            for (const QList<Paragraf>& hucre : t.hucreler.at(r)) {
                ogeler_ += QStringLiteral("<cell>");
                for (const Paragraf& p : hucre)
                    paragraf(p);
                ogeler_ += QStringLiteral("</cell>");
            }
            ogeler_ += QStringLiteral("</row>");
        }
        ogeler_ += QStringLiteral("</table>");
    }

    QString metin_;
    qsizetype uzunluk_ = 0; // in code points
    QString ogeler_;
};

// ---- Word ----

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Twips are twentieths of a point, 1440 to the inch: 210 mm / 25.4 × 1440 is about 11905.5, taken
// as 11906. The text width that follows from the margins is 11906 − 2 × 1134 = 9638.
constexpr int SAYFA_GENISLIGI_TWIP = 11906;  // A4
constexpr int SAYFA_YUKSEKLIGI_TWIP = 16838;
constexpr int KENAR_TWIP = 1134;              // 2 cm
constexpr int GIRINTI_TWIP = 709;             // 1.25 cm
constexpr int METIN_GENISLIGI_TWIP = SAYFA_GENISLIGI_TWIP - 2 * KENAR_TWIP;

// The numbering definitions: one abstract numbering per marker kind, one numbering instance per
// list of the page (so that every numbered list starts at 1), and one each for the list styles.
enum class Numaralama { ondalik = 0, madde = 1, kucuk_harf = 2, buyuk_harf = 3 };
// Numbers 1 and 2 are reserved for the two list styles, which refer to them in the styles part.
// The lists of the page are numbered from 3 on.
constexpr int STIL_NUMARASI_ONDALIK = 1;
constexpr int STIL_NUMARASI_MADDE = 2;

// The enum values double as abstractNumId in the numbering part, so they have to stay distinct.
// The default takes in the disc, circle and square markers and the Roman styles.
Numaralama numaralama(QTextListFormat::Style s)
{
    switch (s) {
    case QTextListFormat::ListDecimal: return Numaralama::ondalik;
    case QTextListFormat::ListLowerAlpha: return Numaralama::kucuk_harf;
    case QTextListFormat::ListUpperAlpha: return Numaralama::buyuk_harf;
    default: return Numaralama::madde;
    }
}

// Writes an element whose only content is its "val" attribute. The attribute can follow
// writeEmptyElement because the writer keeps the tag open until the next element or text.
void deger(QXmlStreamWriter& x, const QString& ad, const QString& d)
{
    x.writeEmptyElement(W, ad);
    x.writeAttribute(W, QStringLiteral("val"), d);
}

QByteArray wml(const std::function<void(QXmlStreamWriter&)>& yaz)
{
    QByteArray b;
    QXmlStreamWriter x(&b);
    x.setAutoFormatting(false);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before any element is open, the two namespaces land on the root element that the
    // callback starts, and the elements inside use the short prefixes.
    x.writeNamespace(W, QStringLiteral("w"));
    x.writeNamespace(R, QStringLiteral("r"));
    yaz(x);
    x.writeEndDocument();
    return b;
}

// Writes the body and the numbering part, which are tied together by the list numbers: hazirla
// hands them out, paragraf refers to them and numaralama_xml defines them. The methods that write
// through x_ may run only inside the callback of yaz, while that pointer is set. One writer serves
// one document, since the numbers start at 3 on each call of yaz.
class WordYazici
{
    void oge(const Oge& o)
    {
        if (const auto* p = std::get_if<Paragraf>(&o))
            paragraf(*p, false);
        else
            tablo(std::get<Tablo>(o));
    }

    // Collects the lists first, so that the numbering part knows every instance.
    void hazirla(const QList<Oge>& ogeler)
    {
        int sonraki = STIL_NUMARASI_MADDE + 1;
        for (const Oge& o : ogeler)
            if (const auto* p = std::get_if<Paragraf>(&o); p && p->liste && !numaralar_.contains(p->liste)) {
                // The map and the list of kinds grow together, so the list with number 3 + i has
                // its kind at index i. Two lists on the page get 3 and 4. A list is entered at its
                // first item, and its later items find it already there.
                numaralar_.insert(p->liste, sonraki++);
                turler_.append(numaralama(p->liste->format().style()));
            }
    }

public:
    void yaz(const QList<Oge>& ogeler)
    {
        hazirla(ogeler);
        govde_ = wml([&](QXmlStreamWriter& x) {
            x_ = &x;
            x.writeStartElement(W, QStringLiteral("document"));
            x.writeStartElement(W, QStringLiteral("body"));
            for (const Oge& o : ogeler)
                oge(o);
            // The section properties have to be the last child of the body, after all paragraphs
            // and tables.
            bolum();
            x.writeEndElement();
            x.writeEndElement();
            // The XML writer is local to wml and gone after this call, so the pointer is not left
            // behind.
            x_ = nullptr;
        });
    }

    QByteArray govde() const { return govde_; }

    QByteArray numaralama_xml() const
    {
        return wml([&](QXmlStreamWriter& x) {
            x.writeStartElement(W, QStringLiteral("numbering"));
            // The format wants the abstract definitions before the instances that refer to them.
            // An empty marker asks soyut for a number pattern instead of a fixed sign.
            soyut(x, Numaralama::ondalik, QStringLiteral("decimal"), {});
            soyut(x, Numaralama::madde, QStringLiteral("bullet"), QStringLiteral("•"));
            soyut(x, Numaralama::kucuk_harf, QStringLiteral("lowerLetter"), {});
            soyut(x, Numaralama::buyuk_harf, QStringLiteral("upperLetter"), {});
            ornek(x, STIL_NUMARASI_ONDALIK, Numaralama::ondalik);
            ornek(x, STIL_NUMARASI_MADDE, Numaralama::madde);
            // Repeats the numbers given in hazirla, starting at 3 in the same order. If the two
            // drifted apart, paragraphs would point at the wrong list or at none.
            for (int i = 0; i < turler_.size(); ++i)
                ornek(x, STIL_NUMARASI_MADDE + 1 + i, turler_.at(i));
            x.writeEndElement();
        });
    }

private:
    static void soyut(QXmlStreamWriter& x, Numaralama n, const QString& bicim, const QString& isaret)
    {
        x.writeStartElement(W, QStringLiteral("abstractNum"));
        x.writeAttribute(W, QStringLiteral("abstractNumId"), QString::number(int(n)));
        deger(x, QStringLiteral("multiLevelType"), QStringLiteral("hybridMultilevel"));
        // Defines nine levels, the number the format provides for, although the paragraphs written
        // here use only level 0.
        for (int d = 0; d < 9; ++d) {
            x.writeStartElement(W, QStringLiteral("lvl"));
            x.writeAttribute(W, QStringLiteral("ilvl"), QString::number(d));
            deger(x, QStringLiteral("start"), QStringLiteral("1"));
            deger(x, QStringLiteral("numFmt"), bicim);
            // The text of a numbered level names its own counter: "%1." at level 0, "%3." at level
            // 2. The left indent grows by 360 per level in the same way, so level 2 starts at
            // 1080.
            deger(x, QStringLiteral("lvlText"),
                  isaret.isEmpty() ? QStringLiteral("%") + QString::number(d + 1) + u'.' : isaret);
            deger(x, QStringLiteral("lvlJc"), QStringLiteral("left"));
            x.writeStartElement(W, QStringLiteral("pPr"));
            x.writeEmptyElement(W, QStringLiteral("ind"));
            x.writeAttribute(W, QStringLiteral("left"), QString::number(360 * (d + 1)));
            x.writeAttribute(W, QStringLiteral("hanging"), QStringLiteral("360"));
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement();
    }

    // A numbering instance restarting at 1, so that it never continues another list.
    static void ornek(QXmlStreamWriter& x, int numara, Numaralama n)
    {
        x.writeStartElement(W, QStringLiteral("num"));
        x.writeAttribute(W, QStringLiteral("numId"), QString::number(numara));
        deger(x, QStringLiteral("abstractNumId"), QString::number(int(n)));
        x.writeStartElement(W, QStringLiteral("lvlOverride"));
        x.writeAttribute(W, QStringLiteral("ilvl"), QStringLiteral("0"));
        deger(x, QStringLiteral("startOverride"), QStringLiteral("1"));
        x.writeEndElement();
        x.writeEndElement();
    }

    void paragraf(const Paragraf& p, bool hucrede)
    {
        QXmlStreamWriter& x = *x_;
        x.writeStartElement(W, QStringLiteral("p"));
        const bool listede = !hucrede && p.liste;
        // The properties element is written only if it will hold something; a plain left-aligned
        // paragraph does without it. Inside it the format prescribes the order style, numbering,
        // indent, alignment, so a new property has to go in at its proper place.
        if (listede || p.girinti > 0 || p.hiza != Hiza::sol) {
            x.writeStartElement(W, QStringLiteral("pPr"));
            if (listede) {
                deger(x, QStringLiteral("pStyle"), numarali_stil(p.liste->format().style())
                                                       ? QStringLiteral("ListNumber")
                                                       : QStringLiteral("ListBullet"));
                x.writeStartElement(W, QStringLiteral("numPr"));
                deger(x, QStringLiteral("ilvl"), QStringLiteral("0"));
                // A number set on the paragraph takes precedence over the one of its style, which
                // is what separates two lists that share the style. The lookup relies on hazirla
                // having entered the list: a missing key would give 0, and that means no
                // numbering.
                deger(x, QStringLiteral("numId"), QString::number(numaralar_.value(p.liste)));
                x.writeEndElement();
            }
            if (p.girinti > 0) {
                x.writeEmptyElement(W, QStringLiteral("ind"));
                // An indent on the paragraph replaces the left indent of the list level. Two
                // levels give 2 × 709 = 1418 twips.
                x.writeAttribute(W, QStringLiteral("left"), QString::number(GIRINTI_TWIP * p.girinti));
            }
            switch (p.hiza) {
            case Hiza::orta: deger(x, QStringLiteral("jc"), QStringLiteral("center")); break;
            case Hiza::sag: deger(x, QStringLiteral("jc"), QStringLiteral("right")); break;
            case Hiza::iki_yana: deger(x, QStringLiteral("jc"), QStringLiteral("both")); break;
            case Hiza::sol: break;
            }
            x.writeEndElement();
        }
        for (const Parca& c : p.parcalar)
            calisma(c);
        x.writeEndElement();
    }

    void calisma(const Parca& c)
    {
        QXmlStreamWriter& x = *x_;
        const QTextCharFormat& f = c.bicim;
        x.writeStartElement(W, QStringLiteral("r"));
        // The children follow the order the format prescribes for run properties: font, bold,
        // italic, size, underline. The entries with "cs" repeat a value for complex scripts, which
        // Word formats separately.
        x.writeStartElement(W, QStringLiteral("rPr"));
        if (const QString a = aile(f); !a.isEmpty()) {
            x.writeEmptyElement(W, QStringLiteral("rFonts"));
            x.writeAttribute(W, QStringLiteral("ascii"), a);
            x.writeAttribute(W, QStringLiteral("hAnsi"), a);
            x.writeAttribute(W, QStringLiteral("cs"), a);
        }
        const auto acik_kapali = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        // Bold, italic and underline are also written when they are off, so the run does not take
        // them over from a style.
        deger(x, QStringLiteral("b"), acik_kapali(kalin(f)));
        deger(x, QStringLiteral("bCs"), acik_kapali(kalin(f)));
        deger(x, QStringLiteral("i"), acik_kapali(f.fontItalic()));
        deger(x, QStringLiteral("iCs"), acik_kapali(f.fontItalic()));
        if (f.fontPointSize() > 0) {
            // Word counts sizes in half points: 12 becomes 24 and 10.5 becomes 21. The lower limit
            // of 2 keeps tiny sizes at 1 pt. A run without a point size falls back to the style.
            const QString yarim = QString::number(qMax(2LL, static_cast<long long>(std::llround(f.fontPointSize() * 2))));
            deger(x, QStringLiteral("sz"), yarim);
            deger(x, QStringLiteral("szCs"), yarim);
        }
        deger(x, QStringLiteral("u"), f.fontUnderline() ? QStringLiteral("single") : QStringLiteral("none"));
        x.writeEndElement();

        // Line breaks and tabs are elements of their own; the text between them keeps its spaces.
        QString parca;
        // Writes out the text gathered so far and empties the buffer. An empty buffer writes
        // nothing, so two breaks in a row leave no empty text element between them.
        const auto metni_yaz = [&] {
            if (parca.isEmpty())
                return;
            x.writeStartElement(W, QStringLiteral("t"));
            // Without this attribute blanks at the start and end of the text would be dropped, and
            // words in neighbouring runs would join up.
            x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            x.writeCharacters(parca);
            x.writeEndElement();
            parca.clear();
        };
        for (const QChar ch : c.metin) {
            if (ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator) {
                metni_yaz();
                x.writeEmptyElement(W, QStringLiteral("br"));
            } else if (ch == u'\t') {
                metni_yaz();
                x.writeEmptyElement(W, QStringLiteral("tab"));
            } else {
                parca += ch;
            }
        }
        // The text behind the last break or tab is still in the buffer and has to be written
        // before the run is closed.
        metni_yaz();
        x.writeEndElement();
    }

    void tablo(const Tablo& t)
    {
        QXmlStreamWriter& x = *x_;
        // Guards the division against a table without columns. The division rounds down: three
        // columns get 3212 twips each, 9636 of the 9638 available.
        const int sutun = qMax(1, t.sutun_sayisi);
        const QString genislik = QString::number(METIN_GENISLIGI_TWIP / sutun);
        x.writeStartElement(W, QStringLiteral("tbl"));
        x.writeStartElement(W, QStringLiteral("tblPr"));
        deger(x, QStringLiteral("tblStyle"), QStringLiteral("TableGrid"));
        x.writeEmptyElement(W, QStringLiteral("tblW"));
        x.writeAttribute(W, QStringLiteral("w"), QString::number(METIN_GENISLIGI_TWIP));
        x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
        x.writeEmptyElement(W, QStringLiteral("tblLook"));
        x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("04A0"));
        x.writeEndElement();
        x.writeStartElement(W, QStringLiteral("tblGrid"));
        for (int c = 0; c < t.sutun_sayisi; ++c) {
            x.writeEmptyElement(W, QStringLiteral("gridCol"));
            x.writeAttribute(W, QStringLiteral("w"), genislik);
        }
        x.writeEndElement();
        for (const auto& satir : t.hucreler) {
            x.writeStartElement(W, QStringLiteral("tr"));
            // Each row has as many cells as the grid has columns, because merged cells were split
            // up while reading. That is why no span has to be written.
            for (const auto& hucre : satir) {
                x.writeStartElement(W, QStringLiteral("tc"));
                x.writeStartElement(W, QStringLiteral("tcPr"));
                x.writeEmptyElement(W, QStringLiteral("tcW"));
                x.writeAttribute(W, QStringLiteral("w"), genislik);
                x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
                x.writeEndElement();
                for (const Paragraf& p : hucre)
                    paragraf(p, true);
                x.writeEndElement();
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }

    // Page size and margins of the whole document. The margin is the 2 cm that the PDF export uses
    // as well, and the table width is derived from it, so a change here without the constants
    // would make tables wider or narrower than the text.
    void bolum()
    {
        QXmlStreamWriter& x = *x_;
        x.writeStartElement(W, QStringLiteral("sectPr"));
        x.writeEmptyElement(W, QStringLiteral("pgSz"));
        x.writeAttribute(W, QStringLiteral("w"), QString::number(SAYFA_GENISLIGI_TWIP));
        x.writeAttribute(W, QStringLiteral("h"), QString::number(SAYFA_YUKSEKLIGI_TWIP));
        x.writeEmptyElement(W, QStringLiteral("pgMar"));
        for (const char* kenar : {"top", "right", "bottom", "left"})
            x.writeAttribute(W, QString::fromLatin1(kenar), QString::number(KENAR_TWIP));
        x.writeAttribute(W, QStringLiteral("header"), QStringLiteral("709"));
        x.writeAttribute(W, QStringLiteral("footer"), QStringLiteral("709"));
        x.writeAttribute(W, QStringLiteral("gutter"), QStringLiteral("0"));
        x.writeEmptyElement(W, QStringLiteral("cols"));
        x.writeAttribute(W, QStringLiteral("space"), QStringLiteral("708"));
        x.writeEmptyElement(W, QStringLiteral("docGrid"));
        x.writeAttribute(W, QStringLiteral("linePitch"), QStringLiteral("360"));
        x.writeEndElement();
    }

    QXmlStreamWriter* x_ = nullptr;
    // Keyed by the address of the list in the document, so it is meaningful only as long as that
    // document exists.
    QHash<const QTextList*, int> numaralar_;
    QList<Numaralama> turler_; // kind of instance STIL_NUMARASI_MADDE + 1 + i
    QByteArray govde_;
};

// The styles as Word's own built-ins define them, Normal set to Times New Roman 12 pt.
QByteArray stiller_xml()
{
    return wml([](QXmlStreamWriter& x) {
        x.writeStartElement(W, QStringLiteral("styles"));

        x.writeStartElement(W, QStringLiteral("docDefaults"));
        x.writeStartElement(W, QStringLiteral("rPrDefault"));
        x.writeStartElement(W, QStringLiteral("rPr"));
        x.writeEmptyElement(W, QStringLiteral("lang"));
        x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("tr-TR"));
        x.writeAttribute(W, QStringLiteral("eastAsia"), QStringLiteral("en-US"));
        x.writeAttribute(W, QStringLiteral("bidi"), QStringLiteral("ar-SA"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(W, QStringLiteral("pPrDefault"));
        x.writeStartElement(W, QStringLiteral("pPr"));
        // No space after a paragraph and single line spacing, since 240 stands for one line in the
        // "auto" rule. Space on the page comes from empty paragraphs, which are written like any
        // others.
        x.writeEmptyElement(W, QStringLiteral("spacing"));
        x.writeAttribute(W, QStringLiteral("after"), QStringLiteral("0"));
        x.writeAttribute(W, QStringLiteral("line"), QStringLiteral("240"));
        x.writeAttribute(W, QStringLiteral("lineRule"), QStringLiteral("auto"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();

        // Starts a style and leaves its element open, so that the caller can add further
        // properties; each call needs its own writeEndElement afterwards. A null base and a
        // negative priority mean that the entry is left out.
        const auto stil = [&](const char* tur, const char* kimlik, const char* ad, bool varsayilan,
                              const char* temel, int oncelik) {
            x.writeStartElement(W, QStringLiteral("style"));
            x.writeAttribute(W, QStringLiteral("type"), QString::fromLatin1(tur));
            if (varsayilan)
                x.writeAttribute(W, QStringLiteral("default"), QStringLiteral("1"));
            x.writeAttribute(W, QStringLiteral("styleId"), QString::fromLatin1(kimlik));
            deger(x, QStringLiteral("name"), QString::fromLatin1(ad));
            if (temel)
                deger(x, QStringLiteral("basedOn"), QString::fromLatin1(temel));
            if (oncelik >= 0)
                deger(x, QStringLiteral("uiPriority"), QString::number(oncelik));
        };
        const auto bos = [&](const char* ad) { x.writeEmptyElement(W, QString::fromLatin1(ad)); };

        stil("paragraph", "Normal", "Normal", true, nullptr, -1);
        bos("qFormat");
        x.writeStartElement(W, QStringLiteral("rPr"));
        x.writeEmptyElement(W, QStringLiteral("rFonts"));
        for (const char* a : {"ascii", "hAnsi", "cs"})
            x.writeAttribute(W, QString::fromLatin1(a), QStringLiteral("Times New Roman"));
        // Half points again, 24 for 12 pt. Runs that carry no size or font of their own take them
        // from here.
        deger(x, QStringLiteral("sz"), QStringLiteral("24"));
        deger(x, QStringLiteral("szCs"), QStringLiteral("24"));
        x.writeEndElement();
        x.writeEndElement();

        stil("character", "DefaultParagraphFont", "Default Paragraph Font", true, nullptr, 1);
        bos("semiHidden");
        bos("unhideWhenUsed");
        x.writeEndElement();

        stil("table", "TableNormal", "Normal Table", true, nullptr, 99);
        bos("semiHidden");
        bos("unhideWhenUsed");
        x.writeStartElement(W, QStringLiteral("tblPr"));
        x.writeEmptyElement(W, QStringLiteral("tblInd"));
        x.writeAttribute(W, QStringLiteral("w"), QStringLiteral("0"));
        x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
        x.writeStartElement(W, QStringLiteral("tblCellMar"));
        // Cell margins in twips, with space only at the left and right. TableGrid is based on this
        // style and takes them over, so they apply to the exported tables.
        for (const auto& [kenar, g] : {std::pair{"top", "0"}, {"left", "108"}, {"bottom", "0"}, {"right", "108"}}) {
            x.writeEmptyElement(W, QString::fromLatin1(kenar));
            x.writeAttribute(W, QStringLiteral("w"), QString::fromLatin1(g));
            x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
        }
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();

        stil("numbering", "NoList", "No List", true, nullptr, 99);
        bos("semiHidden");
        bos("unhideWhenUsed");
        x.writeEndElement();

        // The style ids have to match the names paragraf writes into pStyle, and the numbers have
        // to exist in the numbering part. The numbers set here take effect for paragraphs given
        // the style in Word later; exported items bring their own.
        for (const auto& [kimlik, ad, numara] : {std::tuple{"ListNumber", "List Number", STIL_NUMARASI_ONDALIK},
                                                std::tuple{"ListBullet", "List Bullet", STIL_NUMARASI_MADDE}}) {
            stil("paragraph", kimlik, ad, false, "Normal", 99);
            bos("unhideWhenUsed");
            x.writeStartElement(W, QStringLiteral("pPr"));
            x.writeStartElement(W, QStringLiteral("numPr"));
            deger(x, QStringLiteral("numId"), QString::number(numara));
            x.writeEndElement();
            bos("contextualSpacing");
            x.writeEndElement();
            x.writeEndElement();
        }

        // The exported tables refer to this id, and their grid lines come from here alone. Border
        // widths are in eighths of a point, so 4 is half a point.
        stil("table", "TableGrid", "Table Grid", false, "TableNormal", 59);
        x.writeStartElement(W, QStringLiteral("pPr"));
        x.writeEmptyElement(W, QStringLiteral("spacing"));
        x.writeAttribute(W, QStringLiteral("after"), QStringLiteral("0"));
        x.writeAttribute(W, QStringLiteral("line"), QStringLiteral("240"));
        x.writeAttribute(W, QStringLiteral("lineRule"), QStringLiteral("auto"));
        x.writeEndElement();
        x.writeStartElement(W, QStringLiteral("tblPr"));
        x.writeStartElement(W, QStringLiteral("tblBorders"));
        for (const char* kenar : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            x.writeEmptyElement(W, QString::fromLatin1(kenar));
            x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
            x.writeAttribute(W, QStringLiteral("sz"), QStringLiteral("4"));
            x.writeAttribute(W, QStringLiteral("space"), QStringLiteral("0"));
            x.writeAttribute(W, QStringLiteral("color"), QStringLiteral("auto"));
        }
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();

        x.writeEndElement();
    });
}

// The counterpart of wml for the parts of the package itself: their elements stand in one default
// namespace without a prefix, declared on the root element the callback starts.
QByteArray paket_xml(const QString& ad_alani, const std::function<void(QXmlStreamWriter&)>& yaz)
{
    QByteArray b;
    QXmlStreamWriter x(&b);
    x.setAutoFormatting(false);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeDefaultNamespace(ad_alani);
    yaz(x);
    x.writeEndDocument();
    return b;
}

QByteArray icerik_turleri_xml()
{
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    return paket_xml(ns, [&](QXmlStreamWriter& x) {
        x.writeStartElement(ns, QStringLiteral("Types"));
        const auto varsayilan = [&](const char* uzanti, const char* tur) {
            x.writeEmptyElement(ns, QStringLiteral("Default"));
            x.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(uzanti));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tur));
        };
        const auto ozel = [&](const char* parca, const char* tur) {
            x.writeEmptyElement(ns, QStringLiteral("Override"));
            x.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(parca));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tur));
        };
        // The two defaults go by file extension; the overrides name single parts that need a more
        // specific type than plain XML. Part names begin with a slash and otherwise have to equal
        // the entry names in the zip.
        varsayilan("rels", "application/vnd.openxmlformats-package.relationships+xml");
        varsayilan("xml", "application/xml");
        ozel("/word/document.xml",
             "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
        ozel("/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
        ozel("/word/numbering.xml",
             "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
        ozel("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
        ozel("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
        x.writeEndElement();
    });
}

// Takes pairs of relationship type and target and numbers them rId1, rId2 and so on in list order.
// The body refers to none of these ids, so the order of the pairs is free. A relative target is
// resolved from the folder of the part the relationships belong to.
QByteArray iliskiler_xml(const QList<std::pair<QString, QString>>& hedefler)
{
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    return paket_xml(ns, [&](QXmlStreamWriter& x) {
        x.writeStartElement(ns, QStringLiteral("Relationships"));
        int no = 1;
        for (const auto& [tur, hedef] : hedefler) {
            x.writeEmptyElement(ns, QStringLiteral("Relationship"));
            x.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(no++));
            x.writeAttribute(QStringLiteral("Type"), tur);
            x.writeAttribute(QStringLiteral("Target"), hedef);
        }
        x.writeEndElement();
    });
}

QByteArray ozellikler_xml()
{
    const QString cp = QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString dcterms = QStringLiteral("http://purl.org/dc/terms/");
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    QByteArray b;
    QXmlStreamWriter x(&b);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    // The prefixes are declared by name, unlike in paket_xml, because the type attribute below
    // carries "dcterms:W3CDTF" as text. A reader can resolve that only if the prefix is really
    // called "dcterms".
    x.writeNamespace(cp, QStringLiteral("cp"));
    x.writeNamespace(dc, QStringLiteral("dc"));
    x.writeNamespace(dcterms, QStringLiteral("dcterms"));
    x.writeNamespace(xsi, QStringLiteral("xsi"));
    x.writeStartElement(cp, QStringLiteral("coreProperties"));
    x.writeTextElement(dc, QStringLiteral("creator"), urun::ad());
    // Taken in UTC, so the text ends in "Z" as the date type expects, and read once, so that both
    // dates are the same.
    const QString simdi = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    for (const char* ad : {"created", "modified"}) {
        x.writeStartElement(dcterms, QString::fromLatin1(ad));
        x.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("dcterms:W3CDTF"));
        x.writeCharacters(simdi);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return b;
}

QByteArray uygulama_xml()
{
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
    return paket_xml(ns, [&](QXmlStreamWriter& x) {
        x.writeStartElement(ns, QStringLiteral("Properties"));
        x.writeTextElement(ns, QStringLiteral("Application"), urun::ad());
        x.writeEndElement();
    });
}

} // namespace yazi_dosyalari

std::optional<QString> pdf_yaz(const QTextDocument& belge, const QString& yol)
{
    using namespace yazi_dosyalari;
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return dosya_hatasi(dosya, yol);
    {
        // The inner block ends the life of the painter and the PDF writer before the commit, so
        // neither still uses the file when it replaces the target. A return from inside the block
        // skips the commit and leaves the old file in place.
        QPdfWriter yazici(&dosya);
        yazici.setCreator(urun::ad());
        yazici.setResolution(300);
        const QPageLayout duzen(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                QPageLayout::Millimeter);
        if (!yazici.setPageLayout(duzen))
            return QStringLiteral("Sayfa düzeni kurulamadı.");

        // The copy is laid out at 96 dpi like the page on screen, whatever the screen, in pages as
        // wide and high as the PDF page's text area.
        std::unique_ptr<QTextDocument> kopya(belge.clone());
        kopya->setDocumentMargin(0);
        QImage olcu(1, 1, QImage::Format_RGB32);
        // Qt wants dots per metre: 96 / 0.0254 is about 3779.5, rounded to 3780. The one-pixel
        // image serves only as a measure and must live as long as the layout uses it.
        olcu.setDotsPerMeterX(qRound(96 / 0.0254));
        olcu.setDotsPerMeterY(qRound(96 / 0.0254));
        kopya->documentLayout()->setPaintDevice(&olcu);
        const QRectF alan = duzen.paintRect(QPageLayout::Inch);
        // A4 less 20 mm on each side is 170 × 257 mm, about 642 × 971 units at 96 per inch. With
        // this page size the layout itself breaks the text into pages.
        const QSizeF sayfa(alan.width() * 96, alan.height() * 96);
        kopya->setPageSize(sayfa);

        // Printed page by page as QTextDocument::print does, except that a line lying on a page
        // boundary is drawn on its own page only: print's clip includes the boundary, so the
        // first line of every page was also written, invisible, at the foot of the page before,
        // and text taken from the PDF repeated it.
        QPainter boya(&yazici);
        if (!boya.isActive())
            return QStringLiteral("PDF hazırlanamadı.");
        const int sayfa_sayisi = kopya->pageCount();
        for (int i = 0; i < sayfa_sayisi; ++i) {
            // The first page exists as soon as the painter starts, so a new one is needed only
            // from the second on.
            if (i > 0)
                yazici.newPage();
            // The layout stacks its pages in one tall area; page i is the strip that starts at i
            // times the page height.
            const QRectF gorunum(0, i * sayfa.height(), sayfa.width(), sayfa.height());
            boya.save();
            // From 96 to 300 dots per inch the factor is about 3.125. Scaling comes first, so the
            // shift and the clip that follow are given in the layout's units. Saving and restoring
            // around each page keeps the factors from multiplying.
            boya.scale(yazici.width() / sayfa.width(), yazici.height() / sayfa.height());
            boya.translate(0, -gorunum.top());
            boya.setClipRect(gorunum);
            QAbstractTextDocumentLayout::PaintContext baglam;
            // Only the choice of what the layout draws uses the strip shortened by one unit at the
            // top and bottom. The painter itself clips to the full strip, so a chosen line is not
            // cut there.
            baglam.clip = gorunum.adjusted(0, 1, 0, -1);
            // The default palette is the application's, whose text colour may be light on a dark
            // theme. Text with a colour of its own keeps it.
            baglam.palette.setColor(QPalette::Text, Qt::black);
            kopya->documentLayout()->draw(&boya, baglam);
            boya.restore();
        }
        // Finishing the PDF can still fail, so the result is checked before the file is committed.
        if (!boya.end())
            return QStringLiteral("PDF hazırlanamadı.");
    }
    if (!dosya.commit())
        return dosya_hatasi(dosya, yol);
    return std::nullopt;
}

QByteArray udf_icerigi(const QTextDocument& belge)
{
    using namespace yazi_dosyalari;
    // A fresh writer for each call, since its text and offsets only ever grow.
    UdfYazici yazici;
    for (const Oge& o : ogeler(belge))
        yazici.oge(o);
    return yazici.belge();
}

std::optional<QString> udf_yaz(const QTextDocument& belge, const QString& yol)
{
    using namespace yazi_dosyalari;
    return zip_kaydet(yol, {{QStringLiteral("content.xml"), udf_icerigi(belge)}});
}

std::optional<QString> word_yaz(const QTextDocument& belge, const QString& yol)
{
    using namespace yazi_dosyalari;
    const QString ILISKI = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    WordYazici yazici;
    // Must come before the parts are collected below: govde would be empty and numaralama_xml
    // would lack the lists of the page.
    yazici.yaz(ogeler(belge));
    // A part added to this list also needs its content type in icerik_turleri_xml and a
    // relationship from the part that uses it, otherwise Word does not find it or rejects the
    // file.
    return zip_kaydet(
        yol,
        {{QStringLiteral("[Content_Types].xml"), icerik_turleri_xml()},
         {QStringLiteral("_rels/.rels"),
          iliskiler_xml({{ILISKI + QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")},
                         {QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/"
                                         "metadata/core-properties"),
                          QStringLiteral("docProps/core.xml")},
                         {ILISKI + QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml")}})},
         {QStringLiteral("word/document.xml"), yazici.govde()},
         {QStringLiteral("word/_rels/document.xml.rels"),
          iliskiler_xml({{ILISKI + QStringLiteral("styles"), QStringLiteral("styles.xml")},
                         {ILISKI + QStringLiteral("numbering"), QStringLiteral("numbering.xml")}})},
         {QStringLiteral("word/styles.xml"), stiller_xml()},
         {QStringLiteral("word/numbering.xml"), yazici.numaralama_xml()},
         {QStringLiteral("docProps/core.xml"), ozellikler_xml()},
         {QStringLiteral("docProps/app.xml"), uygulama_xml()}});
}
