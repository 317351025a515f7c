#pragma once
// The excuse petition offered by the calendar's clash box: the case file (and, when needed, the
// other hearing's case file) is fetched in the background, and a new unsaved writing opens with
// the fixed-text draft for the lawyer to check.

#include "kayit.h"

#include <QString>

class QWidget;

// The calendar form's hook of the same name (ajanda/takvim_formu.h) is the slot this fills; the
// petition itself lives in its own namespace so the two are never confused.
namespace yazi_masasi {

// Opens the petition to the court of case file `dosya_id`, whose hearing `durusma` the lawyer
// cannot attend because of `diger` on the same day. A failed fetch of that case file shows the
// warning "Yazı masası" and opens nothing; a failed fetch of the other case file only leaves its
// label to be filled in.
void mazeret_yazisi_ac(QWidget* ust, const QString& dosya_id, const Kayit& durusma, const Kayit& diger);

// Fills the clash box's hook, so it offers its petition buttons. Called once the main window
// stands; calling it again changes nothing.
void mazeret_kancasini_kur();

} // namespace yazi_masasi
