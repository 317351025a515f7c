#pragma once
// The program's two top-level windows and their lifecycle: the login window, the login hand-over
// into the session and the main window, logout back to a fresh login window. Interface thread.

#include "api_client.h"
#include "duman.h"
#include "kayit.h"

#include <QIcon>
#include <vector>

class AnaPencere;
class GirisPenceresi;
class QWidget;

// The window table: at most one login window ("giris") and one main window ("ana"). A window
// leaves its slot only when it is destroyed, and only if the slot still holds that very window.
struct PencereTablosu
{
    GirisPenceresi* giris = nullptr;
    AnaPencere* ana = nullptr;
};
PencereTablosu& pencereler();

// Step 7: the icon file plus the emblem drawn at every window-icon size.
QIcon uygulama_simgesi();

// Step 10: the program's fonts and the application style sheet.
void gorunumu_uygula();

// Step 13: with a server address the login window (plus the silent update check over it),
// without one the serverless view.
void modu_ac();

// A login window with a new client (no token) for the configured server, stored and shown.
GirisPenceresi* giris_penceresini_ac();

// The login hand-over: fills the session from the login result, chooses the workspace, sets the
// font scale and opens the main window; the silent update check follows 3 s later.
void girisi_devral(const ApiIstemcisiPtr& api, const Kayit& sonuc);

// The main window, stored and shown maximised; a login window still open is closed after it.
AnaPencere* ana_pencereyi_ac(const Kayit& profil, bool sunucusuz);

// The serverless view: the session with no client and the development profile, then the main
// window in serverless mode.
void sunucusuz_ac();

// Logout: forget the token, reset the session and the font scale, open a new login window,
// and only then close and delete the main window.
void oturumu_kapat();

// The silent update check (sessiz_denetle) over `ust`; a no-op until the updater fills it in.
void guncelleme_denetimi_baslat(const ApiIstemcisiPtr& api, QWidget* ust);

// Milliseconds between a login and its silent update check.
inline constexpr int DENETIM_GECIKMESI_MS = 3000;

// The interface library's units for the self-check.
const std::vector<duman::Birim>& ARAYUZ_BIRIMLERI();

// Self-check mode: every unit, the icon, and the three windows built without showing them.
int duman_modu();
