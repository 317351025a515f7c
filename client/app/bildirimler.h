#pragma once
// Which of the user's own records deserve a notice now, with which words, how urgent, where a
// click leads and in which order. One pure function over the today data: the bell and the
// desktop notifications call it on their own schedule and keep their own bookkeeping.

#include "bugun.h"
#include "kayit.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <variant>
#include <vector>

namespace bildirimler {

// One field of the order tuple: a rule group or a day count, or a time text.
using SiraDegeri = std::variant<qint64, QString>;

struct Bildirim
{
    QString anahtar;                 // the same thing on the same day always gets the same key
    QString tur;                     // "sure", "takvim", "finans", "notr" or "evrak"
    bool acil = false;
    QString baslik;
    QString alt;                     // may be empty
    std::vector<SiraDegeri> sira;    // rule group first, compared field by field
    QPair<QString, QString> hedef;   // ("dosya", case-file id) or ("modul", module key)
    QString zaman;                   // the event's own time (ISO text)
};

// The notices for the moment `simdi` (local, with its offset); today is its date. `tercihler` is
// the "bildirim" section of the preferences; missing keys take their defaults. Urgent items come
// first, then by `sira`; ties keep the order of generation.
QList<Bildirim> uret(const BugunVerisi& veri, const Kayit& tercihler, const QDateTime& simdi);
// The same at the program clock's now.
QList<Bildirim> uret(const BugunVerisi& veri, const Kayit& tercihler);

} // namespace bildirimler
