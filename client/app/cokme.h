#pragma once
// The crash log. A fatal fault (a fatal signal or abort; on Windows an unhandled exception)
// appends to "cokme.log" a report naming the fault, the time and the program version, followed by
// the stack of every thread of the process. The file is opened once at start and kept open, so
// the report is written without allocating memory or opening files in a broken process.

#include <QString>

namespace cokme {

inline constexpr char DOSYA_ADI[] = "cokme.log";

// Creates `klasor` with its parents, opens cokme.log in it for appending and installs the
// handlers. Returns false when the log cannot be opened; the program then runs without it.
bool kur(const QString& klasor);

// True after a successful kur().
bool kurulu();

// The open log's path (empty before kur()).
QString gunluk_yolu();

// Gives the calling thread its own alternate signal stack, so that even a stack overflow in it
// is reported. kur() does this for the calling (main) thread; long-lived threads call it once.
void is_parcacigi_hazirla();

} // namespace cokme
