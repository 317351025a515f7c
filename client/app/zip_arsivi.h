#pragma once
// ZIP archives built in memory (deflate), for the document formats that are ZIP containers
// (Word's .docx, the judiciary's .udf). Written with the system's minizip: the spreadsheet
// library links that same minizip, and a second copy of its symbols in one program (as a Qt ZIP
// wrapper bundles) would take over the spreadsheet library's calls. No widgets.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace zip_arsivi {

// The archive holding the entries in the given order, or none when it could not be made.
std::optional<QByteArray> yap(const QList<std::pair<QString, QByteArray>>& girdiler);

} // namespace zip_arsivi
