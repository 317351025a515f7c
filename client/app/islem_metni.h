#pragma once
// The sentence that tells a reader what an entry of the activity log did. Shared by every place
// that shows activities (the Today page's developments, the connection report, the history of the
// settings page). No widgets.

#include "kayit.h"

#include <QString>

// The kind of record a server route works on ("Kişi" for "/kisiler/{kisi_id}"), "Kayıt" when the
// route names none.
QString islem_turu(const QString& yol);

// The sentence for an entry's method (`yontem`) and route template (`yol`); empty for entries
// that are not shown (password checks, connection look-ups).
QString islem_metni(const Kayit& islem);
