#pragma once
// Opening editors, and the one list of the editors that are open: logout and the end of the program
// ask each changed editor first, and the screen lock hides them while it covers the main window.

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class YaziDuzenleyici;

// A new editor for a writing (or a new writing when `yazi_id` is empty), parented to the window of
// `ust`, deleted when closed and shown without blocking. `yenile` runs after every save and delete.
YaziDuzenleyici* yazi_ac(QWidget* ust = nullptr, const QString& yazi_id = {}, const QString& dosya_id = {},
                         std::function<void()> yenile = {}, const QString& baslangic_govde = {},
                         bool sablon = false);

namespace acik_yazilar {

// The open editors, oldest first.
QList<YaziDuzenleyici*> hepsi();

// Closes every open editor, asking about each changed one in turn (the close question of the
// editor). `devam` runs once all are closed; it never runs when the user cancels one of them or a
// save the user asked for fails. Returns true when everything closed at once (nothing to wait for).
bool hepsini_kapat(std::function<void()> devam);

// The screen lock: hides the visible editors; kilit_acildi shows them again. Editors opened while
// locked stay hidden until then.
void kilitlendi();
void kilit_acildi();
bool kilitli();

} // namespace acik_yazilar
