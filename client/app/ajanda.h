#pragma once
// The agenda's rules that do not need a screen: which calendar entries clash, how a deadline's
// last day was reached (its tooltip), the week's range label and the day column of an entry.

#include "kayit.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace ajanda {

// The Monday of the week of a day.
QDate hafta_basi(const QDate& gun);

// "3–9 Mart 2026" within a month; "29 Aralık – 4 Ocak 2027" across months (the Sunday's year, once).
QString aralik_etiketi(const QDate& pazartesi);

// The column (0 Monday … 6 Sunday) of an entry's local start day in the week; -1 outside the week or
// for a start that cannot be read.
int gun_sutunu(const Kayit& kayit, const QDate& hafta_basi);

// Entry id → descriptions ("HH:MM tur · esas no") of the open entries it clashes with: the same
// local day, and less than two hours apart unless one of them lasts all day. Completed entries
// take no part. The server answers a calendar save's clashes by the same rule.
QHash<QString, QStringList> _cakisanlar(const QList<Kayit>& kayitlar);

// A deadline's tooltip: "Son gün elle girildi." without steps; otherwise "Nasıl hesaplandı:" and
// numbered steps, plus a line on the hand-set day when the last day was changed by hand.
QString hesap_ipucu(const Kayit& sure);

} // namespace ajanda
