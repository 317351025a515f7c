/*
 * Fetches values from JSON records by key and converts them, falling back to a default where the
 * key is absent or the type does not fit. The keyed readers go through bul, which points into the
 * caller's record, and the number readers share sayi_oku for reals and decimal text. liste and alt
 * hand back copies, so their results do not depend on the record's lifetime. coz, coz_guvenli and
 * yaz convert between bytes and records.
 */
#include "kayit.h"

#include <charconv>
#include <cmath>

namespace kayit {

namespace {
// Null for an absent key and for a value that is no object; a key holding JSON null still gives a
// pointer. The pointer is good only while k lives unchanged.
const Kayit* bul(const Kayit& k, std::string_view anahtar)
{
    if (!k.is_object())
        return nullptr;
    auto it = k.find(anahtar);
    return it == k.end() ? nullptr : &*it;
}

std::optional<double> sayi_oku(const Kayit& d)
{
    if (d.is_number())
        return d.get<double>();
    if (d.is_string()) {
        const std::string& s = d.get_ref<const std::string&>();
        if (s.empty())
            return std::nullopt;
        // Decimal text only: "nan", "inf" and hex never count as numbers.
        for (char c : s)
            if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'))
                return std::nullopt;
        // from_chars ignores the C locale, which Qt sets from the environment ("," on tr_TR).
        const char* bas = s.data() + (s.front() == '+' ? 1 : 0);
        // from_chars accepts a leading minus but no plus, which is why bas skips the sign of "+5".
        double v = 0;
        auto [son, hata] = std::from_chars(bas, s.data() + s.size(), v);
        // The whole text must be used up: "12.5.3" stops after "12.5" and is refused, and so is a
        // number out of double's range.
        if (hata != std::errc() || son != s.data() + s.size())
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}
} // namespace

Kayit coz(const QByteArray& veri)
{
    return Kayit::parse(veri.constData(), veri.constData() + veri.size());
}

std::optional<Kayit> coz_guvenli(const QByteArray& veri)
{
    // The last argument turns exceptions off; bad input then yields a discarded value, which has
    // to be tested for before use.
    Kayit k = Kayit::parse(veri.constData(), veri.constData() + veri.size(), nullptr, false);
    if (k.is_discarded())
        return std::nullopt;
    return k;
}

QByteArray yaz(const Kayit& k)
{
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // instead.
    return QByteArray::fromStdString(k.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool var(const Kayit& k, std::string_view anahtar) { return bul(k, anahtar) != nullptr; }

bool bos_mu(const Kayit& k, std::string_view anahtar)
{
    const Kayit* d = bul(k, anahtar);
    return d && d->is_null();
}

// The number 0 and the boolean false count as filled.
bool bosluk(const Kayit& k, std::string_view anahtar)
{
    const Kayit* d = bul(k, anahtar);
    if (!d || d->is_null())
        return true;
    if (d->is_string())
        return d->get_ref<const std::string&>().empty();
    if (d->is_array() || d->is_object())
        return d->empty();
    return false;
}

QString deger_metni(const Kayit& d, const QString& varsayilan)
{
    if (d.is_string())
        return qs(d.get_ref<const std::string&>());
    // Integers are handled before reals so that long ids keep every digit instead of passing
    // through a double.
    if (d.is_number_integer())
        return QString::number(d.get<qint64>());
    if (d.is_number_float()) {
        double v = d.get<double>();
        // A whole real such as 12.0 becomes "12"; the bound keeps the cast within qint64. Other
        // reals get at most 15 significant digits, so 0.30000000000000004 reads "0.3".
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    if (d.is_boolean())
        return d.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, lists and records end here.
    return varsayilan;
}

QString metin(const Kayit& k, std::string_view anahtar, const QString& varsayilan)
{
    const Kayit* d = bul(k, anahtar);
    return d ? deger_metni(*d, varsayilan) : varsayilan;
}

std::optional<qint64> tam_belki(const Kayit& k, std::string_view anahtar)
{
    const Kayit* d = bul(k, anahtar);
    if (!d)
        return std::nullopt;
    // Read directly, because a double holds whole numbers exactly only up to 2^53. Reals and text
    // take the path below, where "12.9" gives 12 and "-12.9" gives -12.
    if (d->is_number_integer())
        return d->get<qint64>();
    auto v = sayi_oku(*d);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return qint64(std::trunc(*v));
}

qint64 tam(const Kayit& k, std::string_view anahtar, qint64 varsayilan)
{
    return tam_belki(k, anahtar).value_or(varsayilan);
}

std::optional<double> gercek_belki(const Kayit& k, std::string_view anahtar)
{
    const Kayit* d = bul(k, anahtar);
    if (!d)
        return std::nullopt;
    auto v = sayi_oku(*d);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

double gercek(const Kayit& k, std::string_view anahtar, double varsayilan)
{
    return gercek_belki(k, anahtar).value_or(varsayilan);
}

bool mantik(const Kayit& k, std::string_view anahtar, bool varsayilan)
{
    const Kayit* d = bul(k, anahtar);
    return (d && d->is_boolean()) ? d->get<bool>() : varsayilan;
}

Kayit liste(const Kayit& k, std::string_view anahtar)
{
    const Kayit* d = bul(k, anahtar);
    return (d && d->is_array()) ? *d : Kayit::array();
}

Kayit alt(const Kayit& k, std::string_view anahtar)
{
    const Kayit* d = bul(k, anahtar);
    return (d && d->is_object()) ? *d : Kayit::object();
}

// A null item becomes an empty text and is not skipped, so positions match the source list.
QStringList metinler(const Kayit& k, std::string_view anahtar)
{
    QStringList sonuc;
    for (const auto& o : liste(k, anahtar))
        sonuc << deger_metni(o);
    return sonuc;
}

QStringList anahtarlar(const Kayit& k)
{
    QStringList sonuc;
    if (k.is_object())
        for (auto it = k.begin(); it != k.end(); ++it)
            sonuc << qs(it.key());
    return sonuc;
}

} // namespace kayit
