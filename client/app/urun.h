#pragma once
// The product's names, version and copyright line: one place for every screen, report, setting
// store and request that shows or sends them.

#include <QString>

#ifndef AVELORA_SURUM
#define AVELORA_SURUM "0"
#endif
#ifndef AVELORA_TELIF
#define AVELORA_TELIF "© 2025 ZELT Yazılım"
#endif

namespace urun {

inline constexpr char KURUM_ADI[] = "ZELT";          // settings organisation
inline constexpr char PROGRAM_ADI[] = "Avelora";     // settings application, window titles
inline constexpr char ESKI_PROGRAM_ADI[] = "Orvanta"; // settings of earlier releases
inline constexpr char SURUM[] = AVELORA_SURUM;        // from the build

// The program's name as menus, windows and reports show it.
inline QString ad() { return QString::fromLatin1(PROGRAM_ADI); }
// "v" followed by the version.
inline QString surum_satiri() { return QStringLiteral("v") + QString::fromLatin1(SURUM); }
// The copyright line, a build setting (AVELORA_TELIF).
inline QString telif_satiri() { return QString::fromUtf8(AVELORA_TELIF); }

} // namespace urun
