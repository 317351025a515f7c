#pragma once
// The right-click menu of list rows and record cards: "Aç" and "Sil". Deleting asks first, runs in
// the background and can be undone for 30 days from the settings.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class ListeTablosu;
class QWidget;

namespace sag_tik {

// The client's delete operations this menu may call ("dosya_sil", "kisi_sil", …).
const QStringList& SILME_ISLEVLERI();

// Asks "<ad> silinsin mi? …"; on yes calls the client's operation `islev` with `kayit_id` in the
// background; success calls `bitti`, failure shows "Silinemedi".
void sil_onayla(QWidget* ust, const QString& islev, const QString& ad, const QString& kayit_id,
                std::function<void()> bitti);

// The menu itself, for menu_ac and for tests: "Aç" (only with `ac`), then "Sil".
QMenu* menu_olustur(QWidget* ust, std::function<void()> ac, const QString& islev, const QString& ad,
                    const QString& kayit_id, std::function<void()> bitti);

// Opens the menu at the screen position `konum` and waits until an entry is chosen or it closes.
void menu_ac(QWidget* ust, const QPoint& konum, std::function<void()> ac, const QString& islev,
             const QString& ad, const QString& kayit_id, std::function<void()> bitti);

// The row menu of a list table: on a right click on a row (cell widgets included), or the Menu
// key or Shift+F10 on the current row; rows without an id have none. "Aç" calls `ac` with the
// row number.
void tabloya_bagla(ListeTablosu* tablo, QWidget* ust, std::function<void(int)> ac,
                   const QString& islev, const QString& ad, std::function<void()> bitti);

// A right click anywhere on a widget that stands for one record.
void bilesene_bagla(QWidget* w, QWidget* ust, std::function<void()> ac, const QString& islev,
                    const QString& ad, const QString& kayit_id, std::function<void()> bitti);

} // namespace sag_tik
