/*
 * Shared helpers that turn outside input into values the handlers can rely on, plus the clock,
 * randomness and Turkish text handling. Body readers fetch a key, treat absent and null alike, and
 * throw through hata on a wrong type, while the readers for stored records fall back quietly. Time
 * starts in Saat::simdi, so a test shift reaches saniye, bugun and iso_simdi together. The only
 * mutable shared state is the path of the shift file, guarded by one mutex.
 */
#include "ortak.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>

namespace sunucu {

namespace {
std::mutex saat_kilidi;
QString kaydirma_yolu;
}

void Saat::kaydirma_dosyasi(const QString& yol)
{
    std::lock_guard k(saat_kilidi);
    kaydirma_yolu = yol;
}

// The shift file is read again on each call, so a test can move a running server's clock. A
// missing file or one without a whole number leaves the shift at 0.
QDateTime Saat::simdi()
{
    qint64 kayma = 0;
    {
        std::lock_guard k(saat_kilidi);
        if (!kaydirma_yolu.isEmpty()) {
            QFile f(kaydirma_yolu);
            if (f.open(QIODevice::ReadOnly))
                kayma = f.readAll().trimmed().toLongLong();
        }
    }
    return QDateTime::currentDateTime().addSecs(kayma);
}

qint64 Saat::saniye() { return simdi().toSecsSinceEpoch(); }

QDate Saat::bugun() { return simdi().toTimeZone(yerel_bolge()).date(); }

QTimeZone yerel_bolge()
{
    // Built once on first use. The fixed offset of 10800 seconds stands in where the system has no
    // time zone data.
    static const QTimeZone bolge = [] {
        QTimeZone tz(QByteArrayLiteral("Europe/Istanbul"));
        return tz.isValid() ? tz : QTimeZone(3 * 3600);
    }();
    return bolge;
}

QDateTime yerel_an(const std::string& metin)
{
    // Example: "2026-03-02T10:00:00 03:00" has 25 characters, so index 19, the blank, becomes "+"
    // before the offset is checked.
    QString m = qs(metin).trimmed();
    // A "+" left unescaped in a query string arrives as a blank.
    if (m.size() > 6 && m.at(m.size() - 6) == QChar(' '))
        m[m.size() - 6] = QChar('+');
    if (m.size() == 10) {
        const QDate d = QDate::fromString(m, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0), yerel_bolge()) : QDateTime();
    }
    // A time without an offset would be read in the machine's zone: not accepted.
    static const QRegularExpression bolgeli(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"));
    if (m.size() < 16 || m.at(10) != QChar('T') || !bolgeli.match(m).hasMatch())
        return QDateTime();
    // The offset fixes the moment and the conversion only changes how it is shown: 08:00Z becomes
    // 11:00 local time.
    const QDateTime an = QDateTime::fromString(m, Qt::ISODateWithMs);
    return an.isValid() ? an.toTimeZone(yerel_bolge()) : QDateTime();
}

std::string Saat::iso(const QDateTime& an)
{
    // Giving the value an explicit offset makes Qt print it; a plain local time would be written
    // without one. Milliseconds are dropped.
    return ss(an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate));
}

std::string sha256_hex(const std::string& veri)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(veri), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Gives two hex digits per byte, so 16 bytes make 32 characters. sodium_init must have run first,
// which Sunucu's constructor sees to.
std::string rastgele_hex(std::size_t bayt)
{
    std::string ham(bayt, '\0');
    randombytes_buf(ham.data(), ham.size());
    return QByteArray::fromStdString(ham).toHex().toStdString();
}

std::uint32_t rastgele_sayi(std::uint32_t ust_sinir) { return randombytes_uniform(ust_sinir); }

std::string alti_haneli_kod()
{
    // Leading zeros are kept, so 42 gives "000042"; six digits and the terminator fit in the
    // buffer.
    char tampon[8];
    std::snprintf(tampon, sizeof tampon, "%06u", randombytes_uniform(1000000));
    return tampon;
}

QString tr_kucuk(const QString& metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (QChar c : metin) {
        // Both pairs are handled before toLower, which would turn "I" into a dotted "i" and make
        // "ISPARTA" miss "ısparta".
        if (c == QChar(0x0130))
            sonuc += QChar('i');
        else if (c == QChar('I'))
            sonuc += QChar(0x0131);
        else
            sonuc += c.toLower();
    }
    return sonuc;
}

bool tr_iceriyor(const std::string& samanlik, const std::string& igne)
{
    return tr_kucuk(qs(samanlik)).contains(tr_kucuk(qs(igne)));
}

std::string kirp(const std::string& s)
{
    return ss(qs(s).trimmed());
}

bool yalniz_rakam(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t kod_noktasi_sayisi(const std::string& s)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "ş" is two bytes but
    // counts once.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string metin_al(const Json& govde, const char* anahtar, const std::string& varsayilan)
{
    auto it = govde.find(anahtar);
    if (it == govde.end() || it->is_null())
        return varsayilan;
    if (it->is_string())
        return it->get<std::string>();
    // Whole numbers are accepted as text, so 42 and "42" read the same; fractions, booleans,
    // arrays and objects are refused.
    if (it->is_number_integer())
        return std::to_string(it->get<long long>());
    hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
}

std::string metin_ya_da_bos(const Json& j, const char* anahtar)
{
    auto it = j.find(anahtar);
    if (it == j.end() || it->is_null())
        return "";
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number_integer())
        return std::to_string(it->get<long long>());
    return "";
}

bool mantik_al(const Json& govde, const char* anahtar, bool varsayilan)
{
    auto it = govde.find(anahtar);
    if (it == govde.end() || it->is_null())
        return varsayilan;
    if (!it->is_boolean())
        hata(400, "gecersiz_bilgi", {{"alan", anahtar}});
    return it->get<bool>();
}

bool dolu_mu(const Json& govde, const char* anahtar)
{
    auto it = govde.find(anahtar);
    return it != govde.end() && !it->is_null();
}

std::string kimlik_al(const Json& govde, const char* anahtar)
{
    return kirp(metin_al(govde, anahtar));
}

bool dogru_mu(const Json& j, const char* anahtar)
{
    if (!j.is_object())
        return false;
    auto it = j.find(anahtar);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

bool cok_derin(const std::string& metin, int sinir)
{
    int derinlik = 0;
    bool dizgide = false, kacis = false;
    for (char c : metin) {
        // Brackets inside a string are text, not nesting, and an escaped quote does not end the
        // string. With a bound of 2, "[[],[]]" passes and "[[[" stops at the third bracket.
        // Whether brackets match is left to the parser.
        if (dizgide) {
            if (kacis)
                kacis = false;
            else if (c == '\\')
                kacis = true;
            else if (c == '"')
                dizgide = false;
        } else if (c == '"') {
            dizgide = true;
        } else if (c == '[' || c == '{') {
            if (++derinlik > sinir)
                return true;
        } else if (c == ']' || c == '}') {
            --derinlik;
        }
    }
    return false;
}

bool kontrol_karakteri_var(const std::string& s)
{
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and count as control
    // characters.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

QString yon_karakterlerini_at(const QString& metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (QChar c : metin) {
        const char16_t u = c.unicode();
        const bool yon = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F ||
                         u == 0x061C;
        if (!yon)
            sonuc += c;
    }
    return sonuc;
}

}  // namespace sunucu
