#pragma once
// The help assistant's answers arrive as Markdown; its bubbles show them as rich text. Only the
// little Markdown an assistant writes is read: headings, flat lists, quotes, bold and italic.
// Everything else stays as written, HTML-escaped, so an answer can never inject markup.

#include <QString>

namespace yardim {

// Markdown to the HTML of an assistant's bubble. The text is trimmed and read line by line, each
// line trimmed (indentation and so list nesting are lost):
//   - an empty line closes an open list;
//   - "# " … "#### ": a heading paragraph (brand colour, weight 600, 8 px above, 3 px below);
//   - "- ", "• ", "* ": an unordered list item; digits and "." or ")" and a blank: an ordered one
//     (a new list starts when none is open or the open one is of the other kind);
//   - ">": a quote paragraph (muted colour, 4 px above and below) without its leading ">"s;
//   - anything else: a paragraph with a 6 px bottom margin.
// Within a line: escaping first, then **bold** (shortest match), then *italic* when the opening
// star follows no word character or star and precedes no blank, and the closing star follows no
// blank and precedes no word character or star (so 2*3*4 keeps its stars).
QString _md_html(const QString& md);

// The inline part alone (escaping, bold, italic) of one line.
QString _satir_ici(const QString& satir);

// The text a reader sees in the bubble, without the Markdown marks: for screen readers and for
// measuring the bubble's width.
QString duz_metin(const QString& md);

} // namespace yardim
