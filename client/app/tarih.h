#pragma once
// Turkish date names, date reading, short and long date forms, days-left texts, and the program's
// one clock. Month and day names never come from QLocale: the program writes Turkish whatever the
// language of the operating system.

#include "kayit.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tarih {

// Calendar order; the week starts on Monday (Monday = 0).
const QStringList& AYLAR();
const QStringList& GUNLER();
const QStringList& KISA_GUNLER();

// Text that is not a date. The caller turns it into its own message.
class TarihHatasi : public std::invalid_argument
{
public:
    explicit TarihHatasi(const QString& girdi)
        : std::invalid_argument("gecersiz tarih"), girdi(girdi) {}
    QString girdi;
};

// The date of a value, or std::nullopt when it is absent or empty.
// - Text: a timestamp with a time zone ("2026-03-04T10:00:00+03:00", "...Z") is converted to
//   local time before its date is taken; any other text is cut to its first 10 characters and
//   read as YYYY-MM-DD. Anything else throws TarihHatasi.
// - A date is returned as it is (an invalid QDate counts as absent); a date-and-time gives its
//   local date.
// - A record value: null or absent gives std::nullopt, text is read as above, anything else
//   throws TarihHatasi.
std::optional<QDate> gun(const QString& metin);
std::optional<QDate> gun(const char* metin);
std::optional<QDate> gun(const QDate& d);
std::optional<QDate> gun(const QDateTime& dt);
std::optional<QDate> gun(const std::optional<QDate>& d);
std::optional<QDate> gun(const Kayit& deger);

// "05.01.2026"; "" when absent. Accepts everything gun accepts (and throws where it throws).
QString kisa(const std::optional<QDate>& d);
template <class T>
QString kisa(const T& deger) { return kisa(gun(deger)); }

// "5 Ocak 2026, Pazartesi"; "" when absent.
QString uzun(const std::optional<QDate>& d);
template <class T>
QString uzun(const T& deger) { return uzun(gun(deger)); }

// Every server date a screen shows is read here: the short (or long) form, "" when the value is
// absent or empty, "—" when it cannot be read. Never throws, so one bad date never stops the rest
// of a screen from showing.
enum class Gosterim { kisa, uzun };
QString goster(const Kayit& deger, Gosterim bicim = Gosterim::kisa);
QString goster(const QString& metin, Gosterim bicim = Gosterim::kisa);
// The date of a server value, or std::nullopt when it is absent or cannot be read. Never throws.
std::optional<QDate> gun_ya_da_yok(const Kayit& deger);
std::optional<QDate> gun_ya_da_yok(const QString& metin);

// A server time stamp as local "14.03.2025 09:05": a stamp naming its time zone is converted to
// local time, one without a zone is taken as local already; a bare date gives only the date.
// "" when empty, "—" when it cannot be read. Never throws.
QString kisa_zaman(const QString& iso);

// "3 gün geçti", "bugün", "yarın", "12 gün"; "" when absent.
QString kalan_metni(std::optional<qint64> kalan);
// Colour category stem: "sure" up to 3 days (overdue included), "finans" up to 7, then "evrak";
// "notr" when absent.
QString kalan_kategorisi(std::optional<qint64> kalan);

// The program's one clock. Every "now" and "today" is read here, so tests can set the time.
QDateTime simdi();
QDate bugun();

using Saat = std::function<QDateTime()>;
// Replaces the clock; an empty function restores the system clock.
void saat_ayarla(Saat saat);
// Tests: a clock that stands still at the given local time.
void sabit_saat(const QDateTime& an);

} // namespace tarih
