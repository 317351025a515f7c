/*
 * Converts Markdown to HTML in one pass over the lines; the open list and its gathered items are
 * the only state carried from line to line. Items are held back until a line that does not
 * continue the list arrives, and the list is then written as a whole. The plain text is taken from
 * that same HTML, so it follows the same reading of the marks as the bubble.
 */
#include "yardim_metni.h"

#include "stil.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>

namespace yardim {

namespace {

// Makes \w and \s follow Unicode, so a star next to "ş" or "ğ" counts as one next to a word
// character.
const QRegularExpression::PatternOptions MD_DESENI = QRegularExpression::UseUnicodePropertiesOption;

enum class MdListesi { yok, sirasiz, sirali };

} // namespace

QString _satir_ici(const QString& satir)
{
    static const QRegularExpression kalin(QStringLiteral("\\*\\*(.+?)\\*\\*"), MD_DESENI);
    // Opening star: no word character or star before it, no blank after it; closing star: no
    // blank before it, no word character or star after it.
    static const QRegularExpression egik(QStringLiteral("(?<![\\w*])\\*(?!\\s)(.+?)(?<!\\s)\\*(?![\\w*])"), MD_DESENI);
    QString s = satir.toHtmlEscaped();
    // Bold has to go before italic: the italic pattern alone would read "**a**" as an italic
    // "*a*".
    s.replace(kalin, QStringLiteral("<b>\\1</b>"));
    s.replace(egik, QStringLiteral("<i>\\1</i>"));
    return s;
}

QString _md_html(const QString& md)
{
    static const QRegularExpression baslik(QStringLiteral("^#{1,4} (.*)$"), MD_DESENI);
    static const QRegularExpression sirasiz(QStringLiteral("^[-•*] (.*)$"), MD_DESENI);
    static const QRegularExpression sirali(QStringLiteral("^[0-9]+[.)] (.*)$"), MD_DESENI);
    static const QRegularExpression alinti_basi(QStringLiteral("^[>\\s]+"), MD_DESENI);

    const QString marka = renk(QStringLiteral("brand"));
    const QString soluk = renk(QStringLiteral("ink-muted"));

    QString html;
    MdListesi acik = MdListesi::yok;
    QStringList maddeler;
    // Writes the gathered items as one list and resets the state; without an open list it does
    // nothing, so it can be called before any line.
    auto kapat = [&] {
        if (acik == MdListesi::yok)
            return;
        const QString etiket = acik == MdListesi::sirali ? QStringLiteral("ol") : QStringLiteral("ul");
        html += QStringLiteral("<%1 style=\"margin-top:2px; margin-bottom:6px; -qt-list-indent:1;\">").arg(etiket);
        for (const QString& m : std::as_const(maddeler))
            html += QStringLiteral("<li style=\"margin-bottom:3px;\">%1</li>").arg(m);
        html += QStringLiteral("</%1>").arg(etiket);
        maddeler.clear();
        acik = MdListesi::yok;
    };
    auto madde = [&](MdListesi tur, const QString& icerik) {
        if (acik != tur)
            kapat();
        acik = tur;
        maddeler << _satir_ici(icerik);
    };

    const QStringList satirlar = md.trimmed().split(QLatin1Char('\n'));
    for (const QString& ham : satirlar) {
        const QString satir = ham.trimmed();
        if (satir.isEmpty()) {
            kapat();
            continue;
        }
        QRegularExpressionMatch m;
        // The blank after the mark is part of the pattern, so "**Not** metin" is no list item and
        // ends up as a paragraph with bold text.
        if ((m = sirasiz.match(satir)).hasMatch()) {
            madde(MdListesi::sirasiz, m.captured(1));
            continue;
        }
        if ((m = sirali.match(satir)).hasMatch()) {
            madde(MdListesi::sirali, m.captured(1));
            continue;
        }
        // The list is closed before the line is written, otherwise its items would appear after
        // the text that follows them.
        kapat();
        if ((m = baslik.match(satir)).hasMatch()) {
            html += QStringLiteral("<p style=\"color:%1; font-weight:600; margin-top:8px; margin-bottom:3px;\">%2</p>")
                        .arg(marka, _satir_ici(m.captured(1)));
        } else if (satir.startsWith(QLatin1Char('>'))) {
            // Marks and blanks are removed together, so "> > metin" leaves "metin".
            html += QStringLiteral("<p style=\"color:%1; margin-top:4px; margin-bottom:4px;\">%2</p>")
                        .arg(soluk, _satir_ici(QString(satir).remove(alinti_basi)));
        } else {
            html += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:6px;\">%1</p>").arg(_satir_ici(satir));
        }
    }
    kapat();
    return html;
}

QString duz_metin(const QString& md)
{
    return QTextDocumentFragment::fromHtml(_md_html(md)).toPlainText().trimmed();
}

} // namespace yardim
