#pragma once
// The one way list screens show records: a row of filter chips, a read-only table whose rows carry
// their record's id, chip cells, an empty-state card, and the failure handler of background calls.

#include "hata.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class Kart;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QWidget;

// A filter row: (key, caption) pairs; the first is the default filter.
using FiltreSecenekleri = QList<QPair<QString, QString>>;

// Failure handler for background calls: a warning box over `ust` titled `baslik` with the
// error's Turkish text.
std::function<void(const Hata&)> _hata(QWidget* ust, const QString& baslik);

struct FiltreSatiri
{
    QWidget* satir = nullptr;                 // the row; owns its buttons and their group
    QHash<QString, QToolButton*> dugmeler;    // key → chip button
};

// Checkable, mutually exclusive chip buttons, one per pair, the first checked. A click calls
// `tiklandi` with the button's key, also when the button was already checked.
FiltreSatiri filtre_dugmeleri(const FiltreSecenekleri& secenekler,
                              std::function<void(const QString&)> tiklandi);

// An empty read-only list table: one column per heading, rows 46 px high, whole-row single
// selection, no grid, no focus. Columns in `sabit` keep that width, columns in `esnek` share the
// remaining width, the others fit their contents. Give chip columns a fixed width: fitting to
// contents does not see cell widgets.
QTableWidget* liste_tablosu(const QStringList& sutunlar, const QList<int>& esnek,
                            const QHash<int, int>& sabit = {});

// A table item with the text and the record id as its user data (no id: no user data, so the row
// has no context menu), in `body-strong` when `kalin`, else `body`.
QTableWidgetItem* hucre(const QString& metin_, const QString& kayit_id = QString(), bool kalin = false);

// A transparent container (object name "saydam") with the chips left to right, 4 px apart,
// 4 px margins left and right, then a stretch; for setCellWidget.
QWidget* cip_hucresi(const QList<QLabel*>& cipler);
inline QWidget* cip_hucresi(std::initializer_list<QLabel*> cipler)
{
    return cip_hucresi(QList<QLabel*>(cipler));
}

// Chips painted by the table itself: an item whose text is the chip texts joined by " · " (what
// an export reads) and that the list table draws as chips with the look of `cip`. A cell widget
// per row costs about a millisecond to make and lay out; for long lists use this instead.
struct CipBilgisi
{
    QString metin;
    QString kategori = QStringLiteral("notr");
};
QTableWidgetItem* cip_ogesi(const QList<CipBilgisi>& cipler, const QString& kayit_id = QString());
// The item data role holding the chips of cip_ogesi.
inline constexpr int CIP_ROLU = 0x0100 + 1;  // Qt::UserRole + 1

// The module's empty state (icon, title, description, button, colour from the module catalogue)
// in a card; its button calls `tiklandi`.
Kart* bos_kart(const QString& anahtar, std::function<void()> tiklandi);

// The record id of a table row (user data of its first-column item); empty when there is none.
QString satir_kimligi(const QTableWidget* tablo, int satir);
