// Shared helpers of the development server: JSON type, error answers, clock, hashing, text.
#pragma once

#include <nlohmann/json.hpp>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <string>

namespace sunucu {

using Json = nlohmann::ordered_json;

// Deleted records and documents are kept this many days for a restore.
constexpr int SAKLAMA_GUNU = 30;

// Thrown by a handler to answer with a status of 400 or more and {"detail": {"kod": ..., ...}}.
struct HttpHatasi {
    int durum;
    std::string kod;
    Json ek = Json::object();
};

[[noreturn]] inline void hata(int durum, const std::string& kod, Json ek = Json::object())
{
    throw HttpHatasi{durum, kod, std::move(ek)};
}

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// The server's clock. Tests may shift it by writing seconds into a file of the data folder,
// which is read only when the server was started with the hidden flag for it.
class Saat {
public:
    static void kaydirma_dosyasi(const QString& yol);
    static QDateTime simdi();            // local time with offset
    static qint64 saniye();              // seconds since the epoch
    static std::string iso(const QDateTime& an);
    static std::string iso_simdi() { return iso(simdi()); }
    // Today in the offices' time (Turkey), whatever zone the machine runs in.
    static QDate bugun();
};

// The offices' local time: Turkey (Europe/Istanbul, +03:00 all year since 2016).
QTimeZone yerel_bolge();
// An ISO date-time with its offset ("2026-03-02T10:00:00+03:00", "…Z"), or a plain date, which
// means local midnight; an invalid value for anything else. The result is in local time.
QDateTime yerel_an(const std::string& metin);

std::string sha256_hex(const std::string& veri);
std::string rastgele_hex(std::size_t bayt);
std::string alti_haneli_kod();
std::uint32_t rastgele_sayi(std::uint32_t ust_sinir);   // 0 .. ust_sinir-1

// Turkish lower case with the dotted/dotless pairs handled (İ→i, I→ı), for searching.
QString tr_kucuk(const QString& metin);
bool tr_iceriyor(const std::string& samanlik, const std::string& igne);

std::string kirp(const std::string& s);
bool yalniz_rakam(const std::string& s);
std::size_t kod_noktasi_sayisi(const std::string& s);

// Typed readers for request bodies: wrong types answer gecersiz_bilgi instead of throwing
// nlohmann's type errors.
std::string metin_al(const Json& govde, const char* anahtar, const std::string& varsayilan = "");
// A stored record's text or whole number as text; "" for anything else (never an error).
std::string metin_ya_da_bos(const Json& j, const char* anahtar);
bool mantik_al(const Json& govde, const char* anahtar, bool varsayilan = false);
bool dolu_mu(const Json& govde, const char* anahtar);
// An id given as text or number, "" when absent or null.
std::string kimlik_al(const Json& govde, const char* anahtar);
// A stored flag read tolerantly: true only for the JSON value true.
bool dogru_mu(const Json& j, const char* anahtar);

// True when arrays and objects nest deeper than the bound anywhere in the JSON text. Checked
// before parsing, so a hostile body never builds (or tears down) a deep tree.
bool cok_derin(const std::string& metin, int sinir);
// ASCII control characters (a line break forges log lines, a NUL cuts texts).
bool kontrol_karakteri_var(const std::string& s);
// Removes the characters that reorder text on screen (bidirectional embeddings, overrides,
// isolates and marks), with which a name can pretend to another extension.
QString yon_karakterlerini_at(const QString& metin);

}  // namespace sunucu
