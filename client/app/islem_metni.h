#pragma once
// The sentence that tells a reader what an entry of the activity log did. Shared by every place
// that shows activities (the Today page's developments, the connection report). No widgets.

#include "kayit.h"

#include <QString>

// A short sentence from the entry's method (`yontem`) and the end of its route (`yol`); empty for
// reads and look-ups, which are not shown.
QString islem_metni(const Kayit& islem);
