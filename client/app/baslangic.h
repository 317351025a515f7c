#pragma once
// Start-up steps that need no widgets: the update guard (before any Qt object exists), the
// program's folders, names and settings migration, the application icon and Qt's Turkish texts.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include "urun.h"

#include <vector>

class QCoreApplication;
class QSettings;

namespace baslangic {

using urun::ESKI_PROGRAM_ADI;
using urun::KURUM_ADI;
using urun::PROGRAM_ADI;

// How long an update marker keeps the program from starting.
inline constexpr std::chrono::seconds ISARET_OMRU_SN{600};
inline constexpr char GUNCELLENDI_ARGUMANI[] = "--guncellendi";
inline constexpr char DUMAN_ARGUMANI[] = "--duman";
inline constexpr int UYARI_SURESI_MS = 4000;

using Zaman = std::chrono::system_clock::time_point;

enum class GuncellemeKarari {
    Devam,           // no marker: start
    IsaretiSilDevam, // after an update or a stale marker: delete it, then start
    Dur,             // the installer is still running: end with exit code 0
};

// The marker rule. `isaret` is the marker's modification time, none when it cannot be read.
// A marker exactly ISARET_OMRU_SN old still stops the start; a marker from the future is fresh.
GuncellemeKarari guncelleme_karari(bool guncellendi, std::optional<Zaman> isaret, Zaman simdi);

// $LOCALAPPDATA (home when unset) / Avelora / guncelleme_suruyor. Needs no Qt application.
std::string guncelleme_isareti_yolu();

// Step 1, before Qt: applies the marker rule to the real marker. True means the start must end
// now with exit code 0 (on Windows after a timed notice).
bool guncelleme_korumasi(const std::vector<std::string>& argumanlar);

bool arguman_var(const std::vector<std::string>& argumanlar, const char* arguman);

// macOS: ~/Library/Logs/Avelora; elsewhere ~/AppData/Local/Avelora/Logs. Not created here.
QString gunluk_klasoru();

// Steps 3 and 4: pass-through scale factors, organisation and application names.
void olcekleme_ve_adlar();

// Step 5. Copies every key of the former store into the current one when the current store holds
// no key of its own (fall-backs off on both). Returns the number of copied keys.
int ayarlari_tasi(QSettings& guncel, QSettings& eski);
// The same for the program's real stores (ZELT/Orvanta → ZELT/Avelora).
int ayarlari_tasi();

// Step 7: the icon file plus the emblem drawn (pixel ratio 1) at every window-icon size; either
// alone will do, and a size the drawing fails at is left to the file.
inline constexpr int SIMGE_BOYUTLARI[] = {16, 24, 32, 48, 64, 128, 256};
QIcon program_simgesi(const QString& varliklar, const std::function<QPixmap(int)>& amblem);
// True when the icon file offers at least one picture size (checked by the self-check).
bool simge_dosyasi_kullanilir(const QString& varliklar);

// Step 8: Turkish locale, then Qt's own Turkish catalogue when it can be loaded. True when the
// catalogue was installed.
bool turkce_yap(QCoreApplication& uygulama);

} // namespace baslangic
