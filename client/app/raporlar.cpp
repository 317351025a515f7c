/*
 * Writes report sections either as a PDF or as an Excel workbook. For a PDF, pdf_yaz feeds the
 * heading, each section and the closing line to Cizici, which draws them downwards from one shared
 * vertical position and starts pages as needed. For a workbook, Calisma builds the sheets in a
 * temporary folder and copies the finished file to its destination. Both take cell texts from
 * deger_metni, replace the destination only on a final commit, and report failures as YazmaHatasi.
 */
#include "raporlar.h"

#include "bicim.h"
#include "stil.h"
#include "tarih.h"
#include "urun.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QStringTokenizer>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace raporlar {

namespace {

const QString UYGULAMA_ADI = urun::ad();

// Excel's limit for the length of a sheet name.
constexpr int SAYFA_ADI_SINIRI = 31;
// Excel's limit for the text of one cell; libxlsxwriter refuses a longer string, so texts are cut
// before they are written.
constexpr int EXCEL_METIN_SINIRI = 32767;

// Every caller's text passes through here before it enters the HTML, so "<" or "&" in a name shows
// as typed instead of being read as markup.
QString e(const QString& metin) { return metin.toHtmlEscaped(); }

// Cuts to at most `sinir` UTF-16 units without splitting a surrogate pair.
QString kes(const QString& metin, qsizetype sinir)
{
    if (metin.size() <= sinir)
        return metin;
    // With a limit of 3, "ab" followed by an emoji has its high surrogate at index 2, so the cut
    // moves back to 2 and gives "ab".
    qsizetype n = sinir;
    if (n > 0 && metin.at(n - 1).isHighSurrogate())
        --n;
    return metin.left(n);
}

// Counts a surrogate pair as one character and an unpaired surrogate also as one, so an emoji does
// not widen a sheet column twice.
qsizetype kod_noktasi_sayisi(const QString& metin)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// Tells deger_yaz which values become numeric cells. Booleans are not among them and are written
// as text.
bool sayi_mi(const QVariant& deger)
{
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// ---- PDF ----

QString r(const char* ad) { return renk(QString::fromLatin1(ad)); }

QString baslik_satiri()
{
    const QString zaman = tarih::simdi().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // The image name "logo" is resolved by the resource that Cizici::metin registers under the
    // same name. The four values go in through one arg call, so a "%1" inside one of them is not
    // replaced again.
    return QStringLiteral(
               "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
               "<td width=\"34\" valign=\"middle\"><img src=\"logo\" width=\"28\" height=\"28\"></td>"
               "<td valign=\"middle\"><span style=\"font-family:'Fraunces'; font-size:13pt; color:%1;\">%2</span></td>"
               "<td align=\"right\" valign=\"middle\"><span style=\"font-size:8pt; color:%3;\">%4</span></td>"
               "</tr></table>")
        .arg(r("ink"), e(UYGULAMA_ADI), r("ink-muted"), zaman);
}

// One shaded box per pair, label above value, all in a single table row. Narrow empty cells keep
// the boxes apart.
QString ozet_html(const QList<QPair<QString, QVariant>>& ozet)
{
    QString h = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"margin-bottom:6px;\"><tr>");
    for (qsizetype i = 0; i < ozet.size(); ++i) {
        if (i > 0)
            h += QStringLiteral("<td width=\"6\"></td>");
        h += QStringLiteral("<td bgcolor=\"%1\" style=\"padding:6px 10px;\">"
                            "<span style=\"font-size:8pt; color:%2;\">%3</span><br>"
                            "<span style=\"font-size:11pt; font-weight:700; color:%4;\">%5</span></td>")
                 .arg(r("surface-sunken"), r("ink-muted"), e(ozet.at(i).first), r("ink"),
                      e(deger_metni(ozet.at(i).second)));
    }
    return h + QStringLiteral("</tr></table>");
}

// The HTML form of a table, used by _pdf_html. Cizici::tablo draws the same look by hand, so a
// change of padding, size or colour here belongs there too.
QString tablo_html(const Bolum& b)
{
    const auto hiza = [&](qsizetype sutun) {
        return b.sag.contains(int(sutun)) ? QStringLiteral("right") : QStringLiteral("left");
    };
    QString h = QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
        "style=\"border-collapse:collapse; margin-bottom:2px;\"><thead><tr>");
    for (qsizetype i = 0; i < b.sutunlar.size(); ++i)
        h += QStringLiteral("<th align=\"%1\" bgcolor=\"%2\" style=\"padding:5px 6px; font-size:8pt; "
                            "font-weight:500; color:%3;\">%4</th>")
                 .arg(hiza(i), r("notr-bg"), r("ink-muted"), e(b.sutunlar.at(i)));
    h += QStringLiteral("</tr></thead>");
    const QString hucre_stili =
        QStringLiteral("padding:4px 6px; font-size:8.5pt; color:%1; border-bottom:1px solid %2;")
            .arg(r("ink"), r("line-soft"));
    if (b.satirlar.isEmpty()) {
        h += QStringLiteral("<tr><td colspan=\"%1\" style=\"padding:6px; font-size:8.5pt; color:%2;\">"
                            "Kayıt yok.</td></tr>")
                 .arg(b.sutunlar.size())
                 .arg(r("ink-muted"));
    }
    for (const QVariantList& satir : b.satirlar) {
        h += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < b.sutunlar.size(); ++i) {
            // The headings decide the number of cells: a short row is filled with empty ones and
            // values beyond the last heading are left out.
            const QString metin = i < satir.size() ? deger_metni(satir.at(i)) : QString();
            h += QStringLiteral("<td align=\"%1\" style=\"%2\">%3</td>").arg(hiza(i), hucre_stili, e(metin));
        }
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</table>");
}

QImage logo_resmi()
{
    // 28 logical pixels at ratio 3: sharp when printed.
    QImage resim(84, 84, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QSvgRenderer svg(varliklar_klasoru() + QStringLiteral("/logo/avelora-amblem.svg"));
    // When the drawing cannot be loaded the image stays transparent and the report is made without
    // a logo.
    if (svg.isValid()) {
        QPainter p(&resim);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg.render(&p, QRectF(0, 0, 84, 84));
    }
    return resim;
}

// The parts of the page above, between and below the tables. Each is laid out on its own by a
// QTextDocument; the tables are drawn row by row (see Cizici), since a rich-text table of
// thousands of rows takes the better part of a minute to lay out.
QString ust_html(const QString& baslik, const QString& alt_baslik)
{
    QString h = baslik_satiri();
    h += QStringLiteral("<p style=\"font-family:'Fraunces'; font-weight:500; font-size:18pt; color:%1; "
                        "margin-top:14px; margin-bottom:2px;\">%2</p>")
             .arg(r("ink"), e(baslik));
    h += QStringLiteral("<p style=\"font-size:9pt; color:%1; margin-top:0px; margin-bottom:10px;\">%2</p>")
             .arg(r("ink-muted"), e(alt_baslik));
    return h;
}

// Gives an empty string for a section with neither title nor summary, which Cizici::metin then
// skips.
QString bolum_ust_html(const Bolum& b)
{
    QString h;
    if (b.baslik && !b.baslik->isEmpty())
        h += QStringLiteral("<p style=\"font-family:'Fraunces'; font-weight:500; font-size:12pt; "
                            "color:%1; margin-top:14px; margin-bottom:6px;\">%2</p>")
                 .arg(r("ink"), e(*b.baslik));
    if (!b.ozet.isEmpty())
        h += ozet_html(b.ozet);
    return h;
}

QString son_html()
{
    return QStringLiteral("<p style=\"font-size:7.5pt; color:%1; margin-top:16px;\">%2</p>")
        .arg(r("ink-muted"), e(UYGULAMA_ADI + QStringLiteral(" ile oluşturuldu.")));
}

// Wraps a fragment so that text without a colour of its own gets the ink colour. It serves each
// separately drawn part as well as the whole of _pdf_html.
QString govde_html(const QString& ic)
{
    return QStringLiteral("<html><body style=\"color:%1;\">").arg(r("ink")) + ic +
           QStringLiteral("</body></html>");
}

// Draws a report onto the writer's pages from top to bottom. Tables look as tablo_html would
// make them: a shaded header row repeated on every page, cells padded and underlined, texts
// wrapped within their column, columns sized by their contents across the full width.
class Cizici
{
public:
    Cizici(QPdfWriter& yazici, const QFont& varsayilan)
        : yazici_(yazici), varsayilan_(varsayilan), logo_(logo_resmi())
    {
        // Measured at 96 per inch, the resolution pdf_yaz gives the writer, so one painter unit is
        // one such pixel. Upright A4 with 14 mm margins leaves about 688 by 1017.
        const QSizeF alan = yazici.pageLayout().paintRectPixels(96).size();
        genislik_ = alan.width();
        yukseklik_ = alan.height();
        if (!p_.begin(&yazici))
            throw YazmaHatasi(QStringLiteral("PDF sayfası çizilemedi."));
    }

    // To be called after the last part, since nothing can be drawn once the painter has ended.
    void bitir() { p_.end(); }

    // A rich-text part; a part that does not fit below what is already on the page starts a new one.
    void metin(const QString& ic)
    {
        if (ic.isEmpty())
            return;
        QTextDocument belge;
        // Laid out at the writer's resolution, not the screen's, so pages look the same everywhere.
        belge.documentLayout()->setPaintDevice(&yazici_);
        belge.setDefaultFont(varsayilan_);
        belge.setDocumentMargin(0);
        belge.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), logo_);
        belge.setHtml(govde_html(ic));
        // The width has to be set before the size is read, because wrapping decides the height.
        belge.setTextWidth(genislik_);
        const qreal h = belge.size().height();
        // Without the test for y_ > 0 a part taller than a page would leave a blank page before
        // it. At y_ 900 a part 150 high would end at 1050, past 1017, so it moves to the next
        // page.
        if (y_ > 0 && y_ + h > yukseklik_)
            yeni_sayfa();
        p_.save();
        // The document draws itself from its own origin, so the painter is shifted to the current
        // position and restored afterwards.
        p_.translate(0, y_);
        belge.documentLayout()->draw(&p_, QAbstractTextDocumentLayout::PaintContext());
        p_.restore();
        y_ += h;
    }

    // Works in three passes: normalise the texts, settle the column widths from all rows, then
    // draw row by row. The widths are final before the first row is drawn, so columns line up
    // across pages.
    void tablo(const Bolum& b)
    {
        const qsizetype n = b.sutunlar.size();
        QFont ust_yazi = varsayilan_;
        ust_yazi.setPointSizeF(8);
        ust_yazi.setWeight(QFont::Medium);
        QFont hucre_yazi = varsayilan_;
        hucre_yazi.setPointSizeF(8.5);
        const QFontMetricsF ust_olcu(ust_yazi, &yazici_);
        const QFontMetricsF hucre_olcu(hucre_yazi, &yazici_);

        // Whitespace runs collapse to one space, as in rich text.
        QList<QStringList> metinler;
        metinler.reserve(b.satirlar.size());
        for (const QVariantList& satir : b.satirlar) {
            // Each row is brought to exactly n texts, empty ones filling the gaps, so m.at(i)
            // stays in range in all loops below.
            QStringList m;
            m.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                m << (i < satir.size() ? deger_metni(satir.at(i)).simplified() : QString());
            metinler << m;
        }
        QStringList basliklar;
        for (const QString& s : b.sutunlar)
            basliklar << s.simplified();

        // Lists repeat the same texts (states, courts), so each is measured once.
        QHash<QString, qreal> olculer;
        // Valid for the cell font only; the headings use another font and are measured with
        // ust_olcu.
        const auto hucre_eni = [&](const QString& s) {
            auto it = olculer.constFind(s);
            if (it == olculer.cend())
                it = olculer.insert(s, hucre_olcu.horizontalAdvance(s));
            return *it;
        };

        // Column widths as a rich-text table of full width gives them: every column at least
        // its longest word, the rest shared out by how much text a column holds.
        const qreal bosluklar = 2 * YATAY_BOSLUK;
        // dogal is the width a column needs without any wrapping, en_az the width of its longest
        // word. Both leave out the padding. At first en_az knows only the heading, as the words of
        // the cells matter only when the table is too wide.
        QList<qreal> dogal(n), en_az(n);
        for (qsizetype i = 0; i < n; ++i) {
            dogal[i] = ust_olcu.horizontalAdvance(basliklar.at(i));
            en_az[i] = en_uzun_kelime(ust_olcu, basliklar.at(i));
        }
        for (const QStringList& m : metinler)
            for (qsizetype i = 0; i < n; ++i)
                dogal[i] = std::max(dogal[i], hucre_eni(m.at(i)));
        qreal dogal_toplam = 0;
        for (qsizetype i = 0; i < n; ++i)
            dogal_toplam += dogal[i] + bosluklar;
        QList<qreal> en(n);
        // Everything fits on one line, so the spare width is shared in proportion to the natural
        // widths. On a width of 688, columns needing 100 and 244 leave 344 over and become 200 and
        // 488.
        if (dogal_toplam <= genislik_) {
            for (qsizetype i = 0; i < n; ++i)
                en[i] = dogal[i] + bosluklar + (genislik_ - dogal_toplam) * (dogal[i] + bosluklar) / dogal_toplam;
        } else {
            // Only a text wider than the longest word so far can hold a longer word.
            for (const QStringList& m : metinler)
                for (qsizetype i = 0; i < n; ++i)
                    if (hucre_eni(m.at(i)) > en_az[i])
                        en_az[i] = std::max(en_az[i], en_uzun_kelime(hucre_olcu, m.at(i)));
            // Each column first gets its minimum, then a share of the remaining width by how far
            // its natural width exceeds that minimum. On 688, minimums of 40 and 60 with natural
            // widths of 100 and 1000 take 124 with padding; the other 564 split 60 to 940, giving
            // about 86 and 602.
            qreal en_az_toplam = 0, fazla_toplam = 0;
            for (qsizetype i = 0; i < n; ++i) {
                en_az_toplam += en_az[i] + bosluklar;
                fazla_toplam += dogal[i] - en_az[i];
            }
            // If even the minimums fill the page, or no column has anything above its minimum, the
            // widths are the minimums scaled to the page. This also keeps fazla_toplam from being
            // a zero divisor.
            for (qsizetype i = 0; i < n; ++i)
                en[i] = en_az_toplam >= genislik_ || fazla_toplam <= 0
                    ? genislik_ * (en_az[i] + bosluklar) / en_az_toplam
                    : en_az[i] + bosluklar + (genislik_ - en_az_toplam) * (dogal[i] - en_az[i]) / fazla_toplam;
        }
        sol_.resize(n);
        qreal x = 0;
        for (qsizetype i = 0; i < n; ++i) {
            sol_[i] = x;
            x += en[i];
        }
        // Has to be stored before the header is measured: satir_yuksekligi and dizgi_kur wrap
        // against en_.
        en_ = en;

        const auto hiza = [&](qsizetype i) { return b.sag.contains(int(i)) ? Qt::AlignRight : Qt::AlignLeft; };
        const qreal ust_yuksekligi = satir_yuksekligi(basliklar, ust_yazi, ust_olcu, USTTE_BOSLUK);
        // Draws the header at the current position and moves below it. Its height is measured
        // once, as the widths do not change between pages.
        const auto ust_ciz = [&] {
            p_.fillRect(QRectF(0, y_, genislik_, ust_yuksekligi), renk_q(QStringLiteral("notr-bg")));
            p_.setPen(renk_q(QStringLiteral("ink-muted")));
            p_.setFont(ust_yazi);
            for (qsizetype i = 0; i < n; ++i)
                hucre_ciz(i, basliklar.at(i), ust_yazi, ust_olcu, USTTE_BOSLUK, hiza(i));
            y_ += ust_yuksekligi;
        };

        // A table without rows keeps its header and the "Kayıt yok." note together on one page.
        if (metinler.isEmpty()) {
            const qreal h = hucre_olcu.height() + 2 * BOS_TABLO_BOSLUGU;
            if (y_ > 0 && y_ + ust_yuksekligi + h > yukseklik_)
                yeni_sayfa();
            ust_ciz();
            p_.setPen(renk_q(QStringLiteral("ink-muted")));
            p_.setFont(hucre_yazi);
            // drawText places the baseline at the given point, so the ascent is added to the top
            // of the text.
            p_.drawText(QPointF(BOS_TABLO_BOSLUGU, y_ + BOS_TABLO_BOSLUGU + hucre_olcu.ascent()),
                        QStringLiteral("Kayıt yok."));
            y_ += h + TABLO_ALTI;
            return;
        }

        const QColor murekkep = renk_q(QStringLiteral("ink"));
        const QColor cizgi = renk_q(QStringLiteral("line-soft"));
        for (qsizetype s = 0; s < metinler.size(); ++s) {
            const QStringList& m = metinler.at(s);
            qreal h = 0;
            // The tallest cell sets the row height. A text that fits its column takes one line
            // without the cost of a text layout; the drawing below uses the same test, and the two
            // must agree or texts would overrun the row.
            for (qsizetype i = 0; i < n; ++i)
                h = std::max(h, hucre_eni(m.at(i)) + bosluklar <= en_[i]
                                    ? hucre_olcu.height()
                                    : satir_sayisi(m.at(i), hucre_yazi, i) * hucre_olcu.height());
            h += 2 * HUCRE_BOSLUGU + 1;  // padding and the line below
            // The first row comes with the header; a row that does not fit goes to the next page
            // under a repeated header.
            if (s == 0 ? (y_ > 0 && y_ + ust_yuksekligi + h > yukseklik_) : (y_ + h > yukseklik_))
                yeni_sayfa();
            // y_ is 0 here only on a fresh page, since drawing a header or a row moves it down.
            // That makes it the sign that the header has to be repeated.
            if (s == 0 || y_ == 0)
                ust_ciz();
            p_.setPen(murekkep);
            p_.setFont(hucre_yazi);
            for (qsizetype i = 0; i < n; ++i) {
                if (m.at(i).isEmpty())
                    continue;
                // A one-line text is placed directly. Right-aligned, a text 40 wide in a column
                // starting at 200 and 100 wide begins at 200 + 100 - 6 - 40 = 254.
                if (hucre_eni(m.at(i)) + bosluklar <= en_[i]) {
                    const qreal sol = hiza(i) == Qt::AlignRight
                        ? sol_[i] + en_[i] - YATAY_BOSLUK - hucre_eni(m.at(i))
                        : sol_[i] + YATAY_BOSLUK;
                    p_.drawText(QPointF(sol, y_ + HUCRE_BOSLUGU + hucre_olcu.ascent()), m.at(i));
                } else {
                    hucre_ciz(i, m.at(i), hucre_yazi, hucre_olcu, HUCRE_BOSLUGU, hiza(i));
                }
            }
            // The separating line takes the last pixel of the row, the 1 added to h above.
            p_.fillRect(QRectF(0, y_ + h - 1, genislik_, 1), cizgi);
            y_ += h;
        }
        y_ += TABLO_ALTI;
    }

private:
    // Padding inside the cells (pixels at 96 per inch), as in tablo_html.
    static constexpr qreal YATAY_BOSLUK = 6;
    static constexpr qreal USTTE_BOSLUK = 5;
    static constexpr qreal HUCRE_BOSLUGU = 4;
    // Used on all sides of the "Kayıt yok." note, like the 6px padding of that cell in tablo_html.
    static constexpr qreal BOS_TABLO_BOSLUGU = 6;
    // Gap left under a table before the next part, the counterpart of margin-bottom in tablo_html.
    static constexpr qreal TABLO_ALTI = 2;

    // A page change and the reset of y_ belong together: drawing with the old position would start
    // the new page partway down.
    void yeni_sayfa()
    {
        yazici_.newPage();
        y_ = 0;
    }

    // Splits at plain spaces only, which is enough because the texts have been through
    // simplified(). An empty text gives 0.
    static qreal en_uzun_kelime(const QFontMetricsF& olcu, const QString& metin)
    {
        qreal en = 0;
        for (const auto& kelime : qTokenize(metin, u' ', Qt::SkipEmptyParts))
            en = std::max(en, olcu.horizontalAdvance(kelime.toString()));
        return en;
    }

    // Wraps at word boundaries, and inside a word only when it alone is wider than the column.
    void dizgi_kur(QTextLayout& dizgi, qsizetype sutun, Qt::Alignment hiza, qreal satir_yuksekligi)
    {
        QTextOption secenek(hiza);
        secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        dizgi.setTextOption(secenek);
        dizgi.beginLayout();
        qreal y = 0;
        for (QTextLine satir = dizgi.createLine(); satir.isValid(); satir = dizgi.createLine()) {
            // The lower bound of 1 keeps the line width positive in a column narrower than its own
            // padding.
            satir.setLineWidth(std::max<qreal>(1, en_[sutun] - 2 * YATAY_BOSLUK));
            // Lines are stacked by the height passed in, not by the layout's own line height, so
            // the drawn text matches the row height computed from the font metrics.
            satir.setPosition(QPointF(0, y));
            y += satir_yuksekligi;
        }
        dizgi.endLayout();
    }

    int satir_sayisi(const QString& metin, const QFont& yazi, qsizetype sutun)
    {
        QTextLayout dizgi(metin, yazi, &yazici_);
        // Alignment and line height do not affect where the text wraps, so plain values do for
        // counting.
        dizgi_kur(dizgi, sutun, Qt::AlignLeft, 0);
        // An empty text still counts as one line, so a row keeps its height.
        return std::max(1, dizgi.lineCount());
    }

    qreal satir_yuksekligi(const QStringList& metinler, const QFont& yazi, const QFontMetricsF& olcu,
                           qreal dikey)
    {
        // Only a text wider than its column is laid out to count its lines; the widest wrap
        // decides the height for the whole row.
        int satir = 1;
        for (qsizetype i = 0; i < metinler.size(); ++i)
            if (olcu.horizontalAdvance(metinler.at(i)) + 2 * YATAY_BOSLUK > en_[i])
                satir = std::max(satir, satir_sayisi(metinler.at(i), yazi, i));
        return satir * olcu.height() + 2 * dikey;
    }

    void hucre_ciz(qsizetype sutun, const QString& metin, const QFont& yazi, const QFontMetricsF& olcu,
                   qreal dikey, Qt::Alignment hiza)
    {
        // Starts at the current y_ without moving it, so the cells of a row share one top edge.
        // The caller sets the pen colour beforehand and advances y_ afterwards.
        QTextLayout dizgi(metin, yazi, &yazici_);
        dizgi_kur(dizgi, sutun, hiza, olcu.height());
        dizgi.draw(&p_, QPointF(sol_[sutun] + YATAY_BOSLUK, y_ + dikey));
    }

    // Owned by pdf_yaz; it has to outlive this object, whose painter draws on it.
    QPdfWriter& yazici_;
    QPainter p_;
    QFont varsayilan_;
    QImage logo_;
    // Printable width and height of a page in pixels at 96 per inch, fixed by the constructor.
    qreal genislik_ = 0;
    qreal yukseklik_ = 0;
    // Distance from the top of the printable area to where the next part goes; 0 stands for a page
    // with nothing on it yet.
    qreal y_ = 0;
    // Left edges and widths of the current table's columns, padding included. tablo replaces both
    // for each table.
    QList<qreal> sol_, en_;
};

// ---- Workbook ----

// libxlsxwriter wants UTF-8 that stays alive until the call returns.
struct Utf8
{
    explicit Utf8(const QString& s) : veri(s.toUtf8()) {}
    // Points into veri, so a temporary Utf8 lasts for the call it is written in, but the pointer
    // must not be kept beyond that.
    const char* c() const { return veri.constData(); }
    QByteArray veri;
};

QString excel_metni(const QString& metin) { return kes(metin, EXCEL_METIN_SINIRI); }

// One workbook from opening to saving: construct it, add the sheets, then call kaydet once.
// Nothing appears at the destination before kaydet, so an error while filling a sheet leaves an
// existing file as it was.
class Calisma
{
public:
    explicit Calisma(const QString& yol) : yol_(yol)
    {
        if (!gecici_.isValid())
            throw YazmaHatasi(gecici_.errorString());
        ara_yol_ = gecici_.filePath(QStringLiteral("rapor.xlsx"));
        lxw_workbook_options secenek{};
        const QByteArray klasor = QFile::encodeName(gecici_.path());
        // The library's own working files go into the same temporary folder and vanish with it.
        // klasor is a named variable so that the pointer stays valid during the call below.
        secenek.tmpdir = const_cast<char*>(klasor.constData());
        kitap_ = workbook_new_opt(QFile::encodeName(ara_yol_).constData(), &secenek);
        if (!kitap_)
            throw YazmaHatasi(QStringLiteral("Çalışma kitabı oluşturulamadı."));
        // The mask removes the alpha byte, as libxlsxwriter takes colours as 0xRRGGBB: 0xFFEEEEEE
        // becomes 0xEEEEEE.
        const lxw_color_t dolgu = lxw_color_t(renk_q(QStringLiteral("notr-bg")).rgb() & 0xFFFFFF);
        // The formats belong to the workbook and are freed when it is closed, so they are not
        // released here and must not be used after kaydet.
        baslik_ = workbook_add_format(kitap_);
        format_set_bold(baslik_);
        format_set_font_size(baslik_, 14);
        bolum_ = workbook_add_format(kitap_);
        format_set_bold(bolum_);
        format_set_font_size(bolum_, 12);
        ust_ = workbook_add_format(kitap_);
        format_set_bold(ust_);
        format_set_pattern(ust_, LXW_PATTERN_SOLID);
        format_set_bg_color(ust_, dolgu);
        ust_sag_ = workbook_add_format(kitap_);
        format_set_bold(ust_sag_);
        format_set_pattern(ust_sag_, LXW_PATTERN_SOLID);
        format_set_bg_color(ust_sag_, dolgu);
        format_set_align(ust_sag_, LXW_ALIGN_RIGHT);
        sag_ = workbook_add_format(kitap_);
        format_set_align(sag_, LXW_ALIGN_RIGHT);
    }

    ~Calisma()
    {
        // Still set only when kaydet did not get as far as closing, for example after an exception
        // in sayfa_ekle. Closing frees the workbook, and the file it writes is removed with the
        // temporary folder.
        if (kitap_)
            workbook_close(kitap_);
    }

    void sayfa_ekle(const Sayfa& s)
    {
        // The names given so far are passed along, so two sheets with the same title get different
        // names; a duplicate would be refused by the library.
        const QString ad = sayfa_adi(s.baslik, adlar_);
        adlar_ << ad;
        lxw_worksheet* ws = workbook_add_worksheet(kitap_, Utf8(ad).c());
        if (!ws)
            throw YazmaHatasi(QStringLiteral("Sayfa eklenemedi: ") + ad);
        doldur(ws, s);
    }

    void kaydet()
    {
        const lxw_error sonuc = workbook_close(kitap_);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // the result is checked. Otherwise the destructor would close it a second time.
        kitap_ = nullptr;
        if (sonuc != LXW_NO_ERROR)
            throw YazmaHatasi(QString::fromUtf8(lxw_strerror(sonuc)));
        QFile ara(ara_yol_);
        if (!ara.open(QIODevice::ReadOnly))
            throw YazmaHatasi(ara.errorString());
        // QSaveFile writes beside the destination and renames on commit; leaving early by an
        // exception discards the new data.
        QSaveFile hedef(yol_);
        if (!hedef.open(QIODevice::WriteOnly))
            throw YazmaHatasi(hedef.errorString());
        const QByteArray veri = ara.readAll();
        // A short write, as on a full disk, counts as a failure just like a failed commit.
        if (hedef.write(veri) != veri.size() || !hedef.commit())
            throw YazmaHatasi(hedef.errorString());
    }

private:
    void metin_yaz(lxw_worksheet* ws, lxw_row_t satir, lxw_col_t sutun, const QString& metin,
                   lxw_format* f)
    {
        // An empty text needs a cell only when there is a format to show, such as the shading of
        // an empty heading.
        if (metin.isEmpty()) {
            if (f)
                worksheet_write_blank(ws, satir, sutun, f);
            return;
        }
        worksheet_write_string(ws, satir, sutun, Utf8(excel_metni(metin)).c(), f);
    }

    // A value as it is: numbers as numbers, everything else as its text.
    void deger_yaz(lxw_worksheet* ws, lxw_row_t satir, lxw_col_t sutun, const QVariant& deger,
                   lxw_format* f)
    {
        if (!deger.isValid() || deger.isNull()) {
            metin_yaz(ws, satir, sutun, QString(), f);
        } else if (sayi_mi(deger)) {
            const double d = deger.toDouble();
            // A workbook cell cannot hold infinity or NaN as a number, so such a value is left
            // blank.
            if (std::isfinite(d))
                worksheet_write_number(ws, satir, sutun, d, f);
            else
                metin_yaz(ws, satir, sutun, QString(), f);
        } else {
            metin_yaz(ws, satir, sutun, deger_metni(deger), f);
        }
    }

    void doldur(lxw_worksheet* ws, const Sayfa& s)
    {
        // The title takes row 0, the subtitle row 1 and row 2 stays empty, so the first section
        // starts at row 3.
        lxw_row_t satir = 0;
        metin_yaz(ws, satir++, 0, s.baslik, baslik_);
        metin_yaz(ws, satir++, 0, s.alt_baslik, nullptr);
        ++satir;
        // A sheet has one width per column for all its sections, so the widest need is collected
        // here and applied after the last section.
        std::map<int, double> genislik;
        for (const Bolum& b : s.bolumler) {
            if (b.baslik && !b.baslik->isEmpty())
                metin_yaz(ws, satir++, 0, *b.baslik, bolum_);
            // Summary pairs go one below the other, label in the first column and value in the
            // second.
            for (const auto& [ad, deger] : b.ozet) {
                metin_yaz(ws, satir, 0, ad, nullptr);
                deger_yaz(ws, satir, 1, deger, nullptr);
                ++satir;
            }
            if (!b.sutunlar.isEmpty()) {
                for (qsizetype i = 0; i < b.sutunlar.size(); ++i)
                    metin_yaz(ws, satir, lxw_col_t(i), b.sutunlar.at(i),
                              b.sag.contains(int(i)) ? ust_sag_ : ust_);
                ++satir;
                for (const QVariantList& degerler : b.satirlar) {
                    for (qsizetype i = 0; i < degerler.size(); ++i) {
                        lxw_format* f = b.sag.contains(int(i)) ? sag_ : nullptr;
                        // An amount written as text turns into a number here, so the spreadsheet
                        // can add it up.
                        deger_yaz(ws, satir, lxw_col_t(i), _excel_degeri(degerler.at(i)), f);
                        // The width follows the displayed text, not the converted number, plus 2
                        // for air. A text of 10 characters asks for 12, one of 3 stays at the
                        // starting 8, and one of 100 is held at 60.
                        const double uzunluk =
                            std::min<double>(60, double(kod_noktasi_sayisi(deger_metni(degerler.at(i)))) + 2);
                        auto [yer, yeni] = genislik.try_emplace(int(i), 8.0);
                        yer->second = std::max(yer->second, uzunluk);
                    }
                    ++satir;
                }
            }
            // Leaves an empty row between sections.
            ++satir;
        }
        for (const auto& [sutun, g] : genislik)
            worksheet_set_column(ws, lxw_col_t(sutun), lxw_col_t(sutun), g, nullptr);
    }

    QString yol_;
    // Removed with this object, together with the unfinished or already copied workbook inside it.
    QTemporaryDir gecici_;
    QString ara_yol_;
    // Null once kaydet has closed the workbook; the destructor relies on this.
    lxw_workbook* kitap_ = nullptr;
    QStringList adlar_;
    lxw_format* baslik_ = nullptr;
    lxw_format* bolum_ = nullptr;
    lxw_format* ust_ = nullptr;
    lxw_format* ust_sag_ = nullptr;
    lxw_format* sag_ = nullptr;
};

// Two names clash when they are equal in either letter-case rule: Turkish (i/İ, ı/I) or the
// general one. Spreadsheet programs differ in which they use, so both count.
bool ayni_ad(const QString& a, const QString& b)
{
    // "izin" and "IZIN" differ by the Turkish rule, which gives "İZİN", but are equal by the
    // general one, so they clash.
    return bicim::tr_buyuk(a) == bicim::tr_buyuk(b) || a.toUpper() == b.toUpper();
}

bool kullanilmis(const QString& ad, const QStringList& kullanilanlar)
{
    if (ayni_ad(ad, QStringLiteral("History")))  // reserved by Excel
        return true;
    return std::any_of(kullanilanlar.cbegin(), kullanilanlar.cend(),
                       [&](const QString& k) { return ayni_ad(ad, k); });
}

// Trims blanks and apostrophes (a sheet name may not begin or end with one).
QString kenar_temizle(QString ad)
{
    // Repeated until nothing changes, because removing an apostrophe can uncover a blank and the
    // other way round: "' 'Dava" takes two passes to become "Dava".
    for (;;) {
        const QString once = ad;
        ad = ad.trimmed();
        while (ad.startsWith(u'\''))
            ad.remove(0, 1);
        while (ad.endsWith(u'\''))
            ad.chop(1);
        if (ad == once)
            return ad;
    }
}

} // namespace

QString deger_metni(const QVariant& deger)
{
    // A missing value becomes an empty text, which the PDF shows as an empty cell.
    if (!deger.isValid() || deger.isNull())
        return QString();
    if (deger.typeId() == QMetaType::Double || deger.typeId() == QMetaType::Float) {
        const double d = deger.toDouble();
        if (!std::isfinite(d))
            return QString();
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and whole
        // numbers come out without a decimal part.
        return QString::number(d, 'g', 15);
    }
    return deger.toString();
}

// The whole report as one HTML text, with the parts in the order pdf_yaz draws them. Nothing is
// written to disk.
QString _pdf_html(const QString& baslik, const QString& alt_baslik, const QList<Bolum>& bolumler)
{
    QString h = ust_html(baslik, alt_baslik);
    for (const Bolum& b : bolumler) {
        h += bolum_ust_html(b);
        if (!b.sutunlar.isEmpty())
            h += tablo_html(b);
    }
    return govde_html(h + son_html());
}

void pdf_yaz(const QString& yol, const QString& baslik, const QString& alt_baslik,
             const QList<Bolum>& bolumler, bool yatay)
{
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw YazmaHatasi(dosya.errorString());
    {
        // The writer and the painter live in this inner block, so both are finished with the file
        // before it is committed. An exception from here leaves without a commit and keeps an
        // existing file.
        QPdfWriter yazici(&dosya);
        yazici.setTitle(baslik);
        yazici.setCreator(UYGULAMA_ADI);
        // Must stay equal to the 96 used by Cizici for the page size, or the tables would no
        // longer match the paper.
        yazici.setResolution(96);
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         yatay ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(14, 14, 14, 14), QPageLayout::Millimeter));

        // No contextual alternates: Fraunces swaps in "wonky" h, n, m and Inter a raised colon
        // between digits, glyphs with no character of their own, so a PDF reader could not find
        // or copy those letters. Latin text needs no shaping.
        QFont varsayilan = yazi(QStringLiteral("caption"));
        varsayilan.setStyleStrategy(QFont::StyleStrategy(varsayilan.styleStrategy() | QFont::PreferNoShaping));
        Cizici cizici(yazici, varsayilan);
        cizici.metin(ust_html(baslik, alt_baslik));
        for (const Bolum& b : bolumler) {
            cizici.metin(bolum_ust_html(b));
            // A section without columns consists of its title and summary only.
            if (!b.sutunlar.isEmpty())
                cizici.tablo(b);
        }
        cizici.metin(son_html());
        cizici.bitir();
    }
    if (!dosya.commit())
        throw YazmaHatasi(dosya.errorString());
}

void excel_yaz(const QString& yol, const QString& baslik, const QString& alt_baslik,
               const QList<Bolum>& bolumler)
{
    excel_coklu_yaz(yol, {Sayfa{baslik, alt_baslik, bolumler}});
}

void excel_coklu_yaz(const QString& yol, const QList<Sayfa>& sayfalar)
{
    // If adding a sheet throws, the destructor of c closes the workbook and the destination is not
    // touched.
    Calisma c(yol);
    for (const Sayfa& s : sayfalar)
        c.sayfa_ekle(s);
    c.kaydet();
}

// Makes a valid sheet name that is not yet taken. It only reads the list, so the caller has to add
// the result before asking for the next name.
QString sayfa_adi(const QString& baslik, const QStringList& kullanilanlar)
{
    static const QString YASAK = QStringLiteral("\\/?*[]:");
    QString ad;
    ad.reserve(baslik.size());
    // Characters that a sheet name may not contain, and control characters, are replaced one for
    // one: "Dava/Takip" becomes "Dava-Takip".
    for (QChar c : baslik)
        ad += (YASAK.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(u'-') : c;
    // Cutting comes before trimming, since the cut may leave a blank or an apostrophe at the end.
    ad = kenar_temizle(kes(ad, SAYFA_ADI_SINIRI));
    if (ad.isEmpty())
        ad = QStringLiteral("Rapor");
    if (!kullanilmis(ad, kullanilanlar))
        return ad;
    // Counts up from 2 until a name is free: with "Dava" and "Dava 2" taken the result is "Dava
    // 3". The list is finite, so a free number is found.
    for (int n = 2;; ++n) {
        const QString ek = QStringLiteral(" %1").arg(n);
        // The root is shortened to make room for the number. " 10" leaves 28 units and " 100"
        // leaves 27, each 31 in total. It is trimmed again because this cut can also end at a
        // blank.
        const QString kok = kenar_temizle(kes(ad, std::min<qsizetype>(28, SAYFA_ADI_SINIRI - ek.size())));
        const QString aday = (kok.isEmpty() ? QStringLiteral("Rapor") : kok) + ek;
        if (!kullanilmis(aday, kullanilanlar))
            return aday;
    }
}

// Turns a lira amount held as text into its number for the workbook. Only a string ending in " ₺"
// is considered; other values pass through unchanged.
QVariant _excel_degeri(const QVariant& deger)
{
    if (deger.typeId() != QMetaType::QString)
        return deger;
    const QString metin = deger.toString();
    if (!metin.endsWith(QStringLiteral(" ₺")))
        return deger;
    QString s = metin;
    // The typographic minus becomes a plain hyphen and a leading "+ " goes away, so "+ 500 ₺"
    // reaches the parser as "500".
    s.replace(u'\u2212', u'-');
    s.remove(QStringLiteral("+ "));
    s.remove(QStringLiteral(" ₺"));
    // Only the currency sign was there, so the cell becomes blank instead of showing a lone sign.
    if (s.trimmed().isEmpty())
        return QVariant();
    try {
        const auto tutar = bicim::tutar_coz(s);
        if (!tutar)
            return QVariant();
        return *tutar;
    } catch (const bicim::TutarHatasi&) {
        // A text that ends like an amount but cannot be read as one stays in the sheet as it was
        // written.
        return deger;
    }
}

} // namespace raporlar
