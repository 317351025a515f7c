#pragma once
// The start-up self-check ("--duman"): every unit of the program, listed explicitly, runs one
// cheap real check of its own; the report says how many units were found and what failed.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace duman {

// A unit of the program and its check; the check throws on failure.
struct Birim
{
    const char* ad;
    std::function<void()> denetim;
};

// Fewer units than this means files are missing from the installation.
inline constexpr int EN_AZ_BIRIM = 20;
inline constexpr int BIRIM_CERCEVESI = 3;
inline constexpr int PENCERE_CERCEVESI = 5;
inline constexpr char RAPOR_DOSYASI[] = "avelora-duman.txt";
inline constexpr char SIMGE_HATASI[] =
    "program simgesi (.ico) yüklenemedi: giriş penceresinde Windows'un varsayılan simgesi görünür";

// A failed check, with the stack where it was raised.
class DenetimHatasi : public std::runtime_error
{
public:
    explicit DenetimHatasi(const std::string& neden);
    QStringList cerceveler; // innermost first
};

// Throws DenetimHatasi(neden) unless `kosul` holds.
void sart(bool kosul, const char* neden);

// The core units (the interface library adds its own list).
const std::vector<Birim>& CEKIRDEK_BIRIMLERI();

// "{failure}" followed, when known, by at most `en_cok` frames of where it was raised.
QString hata_metni(std::exception_ptr hata, int en_cok);

struct Sonuc
{
    int sayi = 0;
    QStringList hatalar;
};

// Runs each unit's check; every unit counts as found, each failure adds "{unit}: {failure}".
void birimleri_denetle(const std::vector<Birim>& birimler, Sonuc& sonuc);

// "modül: {sayi}", every failure, then "TAMAM" or "{n} HATA"; joined by "\n".
QString rapor(const Sonuc& sonuc);

// <temp>/avelora-duman.txt
QString rapor_yolu();

// Writes the report into a fresh file beside the target and renames it over the target, so a
// link planted at the name in the shared temporary folder is replaced, never followed.
bool raporu_yaz(const QString& yol, const QString& metin);

struct Denetimler
{
    std::vector<Birim> birimler;
    std::function<bool()> simge_tamam;     // the window icon and the icon file are usable
    std::function<void()> pencereleri_kur; // throws when a window cannot be built
};

// The whole self-check: report file, standard output, and the exit code (0 or 1).
int calistir(const Denetimler& d);

} // namespace duman
