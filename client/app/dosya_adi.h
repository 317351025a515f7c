#pragma once
// File names built from server data or user text. A document's name comes from whoever uploaded
// it; written to disk as it is, "../../x" or "a/b" would leave the folder, and "fatura.pdf.exe"
// or a right-to-left mark would start a program instead of a viewer. Everything here reduces such
// a name to one harmless component and picks the extension from what the bytes really are.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace dosya_adi {

// Extensions a document may be written with.
const QStringList& IZINLI_UZANTILAR();

// One safe file-name component: separators and characters Windows forbids become "_", control
// and invisible formatting characters are dropped, blanks and dots are trimmed at both ends
// (no "..", no hidden file), reserved device names (CON, NUL, COM1 …) get a leading "_", and the
// name is cut to at most 150 bytes of UTF-8. An empty result gives `yedek`.
QString guvenli_ad(const QString& ad, const QString& yedek = QStringLiteral("belge"));

// The extension the bytes call for ("pdf", "png", "jpg", "gif", "webp", "bmp", "docx", "udf"),
// or none when the bytes are of no known kind. A ZIP container is "udf" when the name ends in
// ".udf" (any case), otherwise "docx".
std::optional<QString> icerik_uzantisi(const QByteArray& veri, const QString& ad = QString());

// The name's own extension in lower case ("" when it has none). Only a short run of letters and
// digits after the last dot counts, so "Karar 12.05" has none.
QString uzanti(const QString& ad);

// The file name to write a document under: the safe form of the name without its own extension,
// then the extension. The name's own extension is kept when it is allowed and agrees with the
// bytes (".jpeg" for a JPEG); otherwise the bytes decide; bytes of no known kind keep an allowed
// own extension, else get ".jpg" (the viewer shows them as pictures).
QString belge_dosya_adi(const QString& ad, const QByteArray& veri);

// The path of `ad` inside `klasor`, or none when the joined path would not stay directly inside
// it (after cleaning and resolving links of the folder).
std::optional<QString> klasor_icinde(const QString& klasor, const QString& ad);

} // namespace dosya_adi
