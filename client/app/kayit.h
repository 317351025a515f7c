#pragma once
// Records from the server keep the server's key order (a code list's order is the order of its
// drop-down), so every record is an nlohmann::ordered_json. Qt's JSON types sort keys and must
// not be used for server data.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

using Kayit = nlohmann::ordered_json;

// Text conversions between the record (UTF-8 std::string) and Qt.
inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string ss(const QString& s) { return s.toStdString(); }

namespace kayit {

// An empty object record.
inline Kayit bos() { return Kayit::object(); }

// Parses JSON bytes keeping key order; throws nlohmann::json::exception on bad input.
Kayit coz(const QByteArray& veri);
// Parses JSON bytes; on bad input returns std::nullopt instead of throwing.
std::optional<Kayit> coz_guvenli(const QByteArray& veri);
// Compact UTF-8 JSON.
QByteArray yaz(const Kayit& k);

// Key present (its value may be null).
bool var(const Kayit& k, std::string_view anahtar);
// Key present and its value is JSON null.
bool bos_mu(const Kayit& k, std::string_view anahtar);
// Key absent, null, "" or an empty list/record.
bool bosluk(const Kayit& k, std::string_view anahtar);

// Text value. Numbers become decimal text (ids and "sicil" arrive as text or number),
// booleans "true"/"false"; absent or null gives the default.
QString metin(const Kayit& k, std::string_view anahtar, const QString& varsayilan = {});
// Whole number; accepts integers, reals (truncated towards zero) and decimal text.
qint64 tam(const Kayit& k, std::string_view anahtar, qint64 varsayilan = 0);
// Integer when present and readable, else nullopt.
std::optional<qint64> tam_belki(const Kayit& k, std::string_view anahtar);
// Real number; accepts integers, reals and decimal text (C locale, never QLocale).
double gercek(const Kayit& k, std::string_view anahtar, double varsayilan = 0.0);
std::optional<double> gercek_belki(const Kayit& k, std::string_view anahtar);
// Boolean; only JSON booleans count, anything else gives the default.
bool mantik(const Kayit& k, std::string_view anahtar, bool varsayilan = false);
// List value, or an empty list when absent or not a list.
Kayit liste(const Kayit& k, std::string_view anahtar);
// Record value, or an empty record when absent or not a record.
Kayit alt(const Kayit& k, std::string_view anahtar);
// A list of texts (items converted like metin()).
QStringList metinler(const Kayit& k, std::string_view anahtar);

// A value itself as text (same rules as metin()).
QString deger_metni(const Kayit& deger, const QString& varsayilan = {});

// The keys of a record in their stored order.
QStringList anahtarlar(const Kayit& k);

} // namespace kayit
