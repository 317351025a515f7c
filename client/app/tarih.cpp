/*
 * Reads text, record values and Qt dates as calendar days, writes them in Turkish, and supplies
 * the current time. Text is tried as a stamp with a time zone first and as a plain day second; gun
 * throws TarihHatasi when both fail, while goster and gun_ya_da_yok catch that and give a dash or
 * no value. kisa_zaman shares the same pattern readers but keeps the hour and minute. simdi and
 * bugun go through one replaceable clock, guarded by a mutex.
 */
#include "tarih.h"

#include <QRegularExpression>
#include <mutex>

namespace tarih {

const QStringList& AYLAR()
{
    static const QStringList a = {
        QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık"),
    };
    return a;
}

const QStringList& GUNLER()
{
    static const QStringList g = {
        QStringLiteral("Pazartesi"), QStringLiteral("Salı"),      QStringLiteral("Çarşamba"),
        QStringLiteral("Perşembe"),  QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
        QStringLiteral("Pazar"),
    };
    return g;
}

const QStringList& KISA_GUNLER()
{
    static const QStringList g = {
        QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
        QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz"),
    };
    return g;
}

namespace {

// QChar::isDigit would also accept the digits of other scripts.
bool ascii_rakam(QChar c) { return c >= u'0' && c <= u'9'; }

// Exactly "YYYY-MM-DD" with ASCII digits and a real calendar day.
std::optional<QDate> iso_gun(QStringView s)
{
    if (s.size() != 10 || s.at(4) != u'-' || s.at(7) != u'-')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!ascii_rakam(s.at(i)))
            return std::nullopt;
    // The shape alone is not enough: 2026-02-30 passes the digit checks, and only isValid rejects
    // it.
    const QDate d(s.mid(0, 4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// A timestamp that names its time zone, as a local time.
std::optional<QDateTime> bolgeli_zaman(const QString& s)
{
    static const QRegularExpression bicim(QStringLiteral(
        R"(^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?(Z|[+-]\d{2}:?\d{2})$)"));
    if (!bicim.match(s).hasMatch())
        return std::nullopt;
    QString t = s;
    // The pattern also admits a space here, so the parser is always given the "T" form. The match
    // guarantees that index 10 exists.
    t[10] = u'T';
    const QDateTime an = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!an.isValid())
        return std::nullopt;
    // The conversion can change the day: with a local zone of +03:00, "2026-03-04T23:30:00Z"
    // becomes 02:30 on 5 March.
    return an.toLocalTime();
}

// Its day is the local day of that instant.
std::optional<QDate> bolgeli_zaman_gunu(const QString& s)
{
    if (auto an = bolgeli_zaman(s))
        return an->date();
    return std::nullopt;
}

// A timestamp without a zone ("2026-03-04T10:00[:00[.123]]"), taken as local time.
std::optional<QDateTime> yerel_zaman(const QString& s)
{
    static const QRegularExpression bicim(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})[T ](\d{2}):(\d{2})(:\d{2}(\.\d{1,9})?)?$)"));
    const auto m = bicim.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const auto gun_ = iso_gun(m.captured(1));
    // Seconds may be present but are not carried over, so the result is a whole minute. An hour
    // such as 25 makes the time invalid.
    const QTime saat(m.captured(2).toInt(), m.captured(3).toInt());
    if (!gun_ || !saat.isValid())
        return std::nullopt;
    return QDateTime(*gun_, saat);
}

// Hold this lock whenever the function behind saat_ref is read or replaced.
std::mutex saat_kilidi;
Saat& saat_ref()
{
    static Saat s;
    return s;
}

} // namespace

std::optional<QDate> gun(const QString& metin)
{
    if (metin.isEmpty())
        return std::nullopt;
    // This must come before the cut to ten characters, which would take the day written in the
    // stamp instead of the local one. Ten characters or fewer cannot hold a zone.
    if (metin.size() > 10)
        if (auto d = bolgeli_zaman_gunu(metin))
            return d;
    if (auto d = iso_gun(QStringView(metin).left(10)))
        return d;
    throw TarihHatasi(metin);
}

std::optional<QDate> gun(const char* metin)
{
    // A null pointer is treated like empty text and gives no date.
    return gun(metin ? QString::fromUtf8(metin) : QString());
}

std::optional<QDate> gun(const QDate& d)
{
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QDate> gun(const QDateTime& dt)
{
    if (!dt.isValid())
        return std::nullopt;
    return dt.toLocalTime().date();
}

std::optional<QDate> gun(const std::optional<QDate>& d)
{
    // Passing the held date through the QDate overload turns an invalid one into an absent one.
    return d ? gun(*d) : std::nullopt;
}

std::optional<QDate> gun(const Kayit& deger)
{
    if (deger.is_null() || deger.is_discarded())
        return std::nullopt;
    if (deger.is_string())
        return gun(qs(deger.get_ref<const std::string&>()));
    // A number, boolean, array or object is an error, not an absent date; its text form travels in
    // the exception.
    throw TarihHatasi(kayit::deger_metni(deger));
}

QString kisa(const std::optional<QDate>& d)
{
    if (!d || !d->isValid())
        return {};
    return QStringLiteral("%1.%2.%3")
        .arg(d->day(), 2, 10, QChar(u'0'))
        .arg(d->month(), 2, 10, QChar(u'0'))
        .arg(d->year(), 4, 10, QChar(u'0'));
}

QString uzun(const std::optional<QDate>& d)
{
    if (!d || !d->isValid())
        return {};
    // Qt counts months and weekdays from 1 and the lists from 0. Monday is day 1 in Qt, hence
    // index 0, so the order of the lists must not change.
    return QStringLiteral("%1 %2 %3, %4")
        .arg(d->day())
        .arg(AYLAR().at(d->month() - 1))
        .arg(d->year())
        .arg(GUNLER().at(d->dayOfWeek() - 1));
}

namespace {
const QString OKUNAMAYAN = QStringLiteral("—");

// The overload of gun is chosen by T, and only TarihHatasi is turned into the dash.
template <class T>
QString goster_(const T& deger, Gosterim bicim)
{
    try {
        const std::optional<QDate> d = gun(deger);
        return bicim == Gosterim::uzun ? uzun(d) : kisa(d);
    } catch (const TarihHatasi&) {
        return OKUNAMAYAN;
    }
}
} // namespace

QString goster(const Kayit& deger, Gosterim bicim) { return goster_(deger, bicim); }
QString goster(const QString& metin, Gosterim bicim) { return goster_(metin, bicim); }

QString kisa_zaman(const QString& iso)
{
    const QString s = iso.trimmed();
    if (s.isEmpty())
        return {};
    std::optional<QDateTime> an = bolgeli_zaman(s);
    if (!an)
        an = yerel_zaman(s);
    if (an)
        return kisa(an->date()) + QLatin1Char(' ') + an->time().toString(QStringLiteral("HH:mm"));
    // The whole text must be a day here, unlike in gun, which reads just the first ten characters:
    // "2026-03-04 abc" gives a dash here but 4 March there.
    if (const auto d = iso_gun(s))
        return kisa(*d);
    return OKUNAMAYAN;
}

namespace {
template <class T>
std::optional<QDate> gun_ya_da_yok_(const T& deger)
{
    try {
        return gun(deger);
    } catch (const TarihHatasi&) {
        return std::nullopt;
    }
}
} // namespace
std::optional<QDate> gun_ya_da_yok(const Kayit& deger) { return gun_ya_da_yok_(deger); }
std::optional<QDate> gun_ya_da_yok(const QString& metin) { return gun_ya_da_yok_(metin); }

QString kalan_metni(std::optional<qint64> kalan)
{
    if (!kalan)
        return {};
    // Negative counts are overdue days, shown without the sign: -3 gives "3 gün geçti".
    if (*kalan < 0)
        return QString::number(-*kalan) + QStringLiteral(" gün geçti");
    if (*kalan == 0)
        return QStringLiteral("bugün");
    if (*kalan == 1)
        return QStringLiteral("yarın");
    return QString::number(*kalan) + QStringLiteral(" gün");
}

QString kalan_kategorisi(std::optional<qint64> kalan)
{
    if (!kalan)
        return QStringLiteral("notr");
    // The limits are tested in rising order, so overdue counts land here too: -2 and 3 give
    // "sure", 4 and 7 "finans", 8 "evrak".
    if (*kalan <= 3)
        return QStringLiteral("sure");
    if (*kalan <= 7)
        return QStringLiteral("finans");
    return QStringLiteral("evrak");
}

QDateTime simdi()
{
    Saat s;
    {
        // The clock is copied under the lock and called after its release. The mutex is not
        // recursive, so a clock function that itself called simdi or saat_ayarla would otherwise
        // block forever.
        std::lock_guard l(saat_kilidi);
        s = saat_ref();
    }
    return s ? s() : QDateTime::currentDateTime();
}

// A replaced clock may return a time in another zone, so it is converted before the day is taken.
QDate bugun() { return simdi().toLocalTime().date(); }

void saat_ayarla(Saat saat)
{
    std::lock_guard l(saat_kilidi);
    saat_ref() = std::move(saat);
}

void sabit_saat(const QDateTime& an)
{
    // The time is captured by value because the stored function outlives this call.
    saat_ayarla([an] { return an; });
}

} // namespace tarih
