#pragma once
// The rules of the notes without widgets: the type chip colours and the type list, the reminder
// time as sent and as shown, the card's bottom line, the export rows and the grid's columns.

#include "kayit.h"
#include "raporlar.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace notlar {

inline constexpr int GENIS_SAYFA = 900;   // wider than this: three columns of cards

// Colour category of a type chip: "Görüşme tutanağı" takvim, "Toplantı" evrak.
const QHash<QString, QString>& TUR_RENGI();
// The type's colour category; "notr" for every other type.
QString tur_rengi(const QString& tur);

// The note types: the user's list `not_turu`, or "Genel" alone when it is empty.
QStringList not_turleri(const QStringList& kullanici_listesi);

// A reminder chosen as a local date and time, as ISO text with the local offset
// ("2026-03-04T09:00:00+03:00").
QString hatirlatma_iso(const QDate& gun, const QTime& saat);
// The note's reminder in local time; none when it has none or it cannot be read.
std::optional<QDateTime> yerel_hatirlatma(const Kayit& not_);

// The reminder chip: "04.03.2026 09:00" (local), "notr" when done, else "finans"; none without
// a reminder. An unreadable time shows "—".
struct HatirlatmaCipi
{
    QString metin;
    QString kategori;
};
std::optional<HatirlatmaCipi> hatirlatma_cipi(const Kayit& not_);

// The first part of a case file label: its number ("2024/412 · Bakırköy 3. Asliye Hukuk" → "2024/412").
QString dosya_kisa(const QString& dosya);

// The card's bottom line: short case file label, person and creation day, the present ones
// joined by " · ".
QString alt_satir(const Kayit& not_);

// The export: columns "Tarih", "Tür", "Not", "Dosya", "Kişi", one row per note that is not private.
raporlar::Bolum disa_aktarma_bolumu(const Kayit& liste);

// Columns of the card grid for the page's width.
int sutun_sayisi(int genislik);

} // namespace notlar
