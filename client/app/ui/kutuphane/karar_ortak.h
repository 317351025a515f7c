#pragma once
// Pieces every decision screen shares: the citation copy button and its feedback, the relation
// and tag chips, the relation segments. Names, colours and chamber examples come from the core
// unit kutuphane.h.

#include "kutuphane.h"

#include <QString>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QToolButton;
class QWidget;
class SegmentSecici;

namespace kutuphane {

// How long the button says " Kopyalandı".
inline constexpr int KOPYALANDI_MS = 1500;
// Object name of the single-shot timer that brings the button back (child of the button).
inline const QString GERI_ZAMANLAYICI = QStringLiteral("kopyalandi_geri");

// The dynamic property holding the name of the icon the copy button shows ("copy" or "check").
extern const char* const SIMGE;

// Puts `atif` on the clipboard; the button says " Kopyalandı" (a button without text stays
// without), shows `check` in finans-ink and the tooltip "Kopyalandı"; after KOPYALANDI_MS its
// text, the `copy` icon in ink and "Atıfı kopyala" come back. A second copy meanwhile restarts
// the wait and keeps the original text.
void atfi_kopyala(QAbstractButton* dugme, const QString& atif);

// The copy button: a tool button with `copy` (16 px) and "Atıfı kopyala" as its tooltip; with
// `metinli` also the text " Atıfı kopyala" in caption type (object name "dugme"), else icon-only
// ("ikon_dugme").
QToolButton* _kopyala_dugmesi(const QString& atif, bool metinli, QWidget* ust = nullptr);

// The relation's chip: its name in lower case in its colour.
QLabel* iliski_cipi(const QString& iliski);
// Tag chips in the tag colour.
QList<QLabel*> etiket_cipleri(const QStringList& etiketler);
// The relation segments lehe / aleyhe / bilgi with their names, "bilgi" chosen.
SegmentSecici* iliski_segmentleri(QWidget* ust = nullptr);

} // namespace kutuphane
