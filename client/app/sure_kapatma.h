#pragma once
// Which pending deadline an exported petition most likely answers: a rough word match between
// the writing's title and the deadlines' titles. The lawyer confirms; nothing is marked here.

#include "kayit.h"

#include <QList>
#include <QString>

namespace sure_kapatma {

// The number of words of `sure_basligi` longer than 3 characters whose first 5 characters occur
// inside a word of `yazi_metni` longer than 3 characters (words split at whitespace and
// lower-cased by the Unicode rules).
int sure_benzerligi(const QString& yazi_metni, const QString& sure_basligi);

// The index of the deadline with the highest score above 0 (the first of equals), or -1.
int en_benzer(const QList<Kayit>& sureler, const QString& yazi_metni);

// "{baslik} · son gün {dd.MM.yyyy} ({n} gün kaldı)", or "(geçti)" when the last day is past;
// without a count of days left, no parenthesis.
QString satir(const Kayit& sure);

} // namespace sure_kapatma
