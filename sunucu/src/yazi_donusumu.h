// The writing desk's texts without a server around them: the kinds of writings, the plain text
// of a stored page (for search and matching), and the conversion of an archived PDF text, Word
// (.docx) or UDF file into the rich-text HTML the editor's page reads.
#pragma once

#include "ortak.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sunucu::yazi {

// Key and shown name of each kind, in the order the editor offers them.
const std::vector<std::pair<std::string, std::string>>& TURLER();
// The shown name of a kind; "" for a key that is not one.
std::string tur_adi(const std::string& tur);

// The text a page shows: tags, the head (style sheet, meta) and comments left out, character
// references decoded, paragraphs and table cells separated by line breaks.
QString html_duz_metin(const QString& html);

// Limits of an unpacked ZIP container (a Word or UDF file): a "zip bomb" of a few kilobytes that
// inflates to gigabytes is refused before and while it is inflated.
constexpr qint64 AZAMI_ACILMIS_GIRDI = 50LL * 1024 * 1024;    // one entry
constexpr qint64 AZAMI_ACILMIS_TOPLAM = 50LL * 1024 * 1024;   // all entries, as declared
constexpr int AZAMI_GIRDI_SAYISI = 5000;

enum class Kap { yok, word, udf, baska };

// Media types of the archive for the two containers.
constexpr const char* WORD_TURU = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
constexpr const char* UDF_TURU = "application/x-uyap-udf";

// What a ZIP file is by what it holds: word/document.xml makes a Word document, content.xml a
// UDF document. Throws 413 `belge_acilinca_cok_buyuk` for a container over the limits.
Kap kap_turu(const std::string& veri);

// One entry of a ZIP held in memory, inflated within the limits (bytes are counted as they come
// out, whatever the entry declares; `butce`, when given, is shared by several entries and
// lessened); an empty optional when the entry is missing or the archive unreadable. Throws 413
// `belge_acilinca_cok_buyuk` past a limit. Entry names are looked up, never used as paths.
std::optional<QByteArray> zip_girdisi(const std::string& veri, const QString& ad, qint64* butce = nullptr);

struct Donusum {
    QString html;
    QString duz_metin;      // the text, for the archive's search
    QStringList uyarilar;   // what could not be carried over
};

// A Word document's body (paragraphs, runs with bold, italic, underline, size and font,
// alignment, indents, lists, tables, line breaks and tabs) as HTML for the editor's page.
// Throws 422 `yaziya_cevrilemedi` when the file is not a readable Word document.
Donusum word_donustur(const std::string& veri);
// A UDF document (content.xml: one text, and elements pointing into it by code points) as HTML,
// with the same reach. Throws 422 `yaziya_cevrilemedi` when it cannot be read.
Donusum udf_donustur(const std::string& veri);
// Plain text (a PDF's stored text) as paragraphs: a blank line, a page break or a short line ends
// a paragraph, the wrapped lines of one paragraph are joined again.
QString metinden_html(const QString& metin);

}  // namespace sunucu::yazi
