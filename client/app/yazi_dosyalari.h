#pragma once
// The writing desk's page as a file: PDF (printed like the page), Word (.docx, OOXML written by
// hand) and UDF (the judiciary's document editor format: a ZIP holding one content.xml).
// No widgets. Each writer reads the document it is given and never changes it; the file is
// written through QSaveFile, so a failed write leaves neither a half file nor a changed old one.
// A failure comes back as a Turkish text that the caller shows after "Dosya yazılamadı: ".

#include <QByteArray>
#include <QString>
#include <optional>

class QTextDocument;

// A4, 20 mm margins on every side, 300 dpi; the text laid out as wide as the page's text area.
std::optional<QString> pdf_yaz(const QTextDocument& belge, const QString& yol);
// Styles (Normal: Times New Roman 12 pt, List Number, List Bullet, Table Grid), one numbering per
// list (a second numbered list starts again at 1), A4 with 2 cm margins, one run per fragment.
std::optional<QString> word_yaz(const QTextDocument& belge, const QString& yol);
// A ZIP (deflate) with the single entry content.xml, as udf_icerigi gives it.
std::optional<QString> udf_yaz(const QTextDocument& belge, const QString& yol);

// The UDF's content.xml, byte for byte: the text of every paragraph in one CDATA section and the
// elements pointing into it by offset and length, counted in Unicode code points (a character
// outside the Basic Multilingual Plane counts once). Characters XML cannot carry are left out
// before counting; "]]>" in the text gets a space after "]]", which the offsets count.
QByteArray udf_icerigi(const QTextDocument& belge);
