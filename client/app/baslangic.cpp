/*
 * Handles what must happen around the creation of the Qt application. guncelleme_korumasi collects
 * the arguments, the marker's file time and the clock, lets guncelleme_karari decide without
 * touching the disk, and then carries out the verdict. The path helpers rest on environment
 * variables and std::filesystem, which lets the guard run before any application object exists.
 * olcekleme_ve_adlar has to run before the QGuiApplication is built, while turkce_yap needs the
 * finished object as owner of its translator.
 */
#include "baslangic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QTranslator>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace baslangic {

GuncellemeKarari guncelleme_karari(bool guncellendi, std::optional<Zaman> isaret, Zaman simdi)
{
    // The argument outranks the marker's age: a start right after an update goes ahead even if the
    // marker is only seconds old.
    if (guncellendi)
        return GuncellemeKarari::IsaretiSilDevam;
    if (!isaret)
        return GuncellemeKarari::Devam;
    // A future time gives a negative age: fresh.
    if (simdi - *isaret > ISARET_OMRU_SN)
        return GuncellemeKarari::IsaretiSilDevam;
    // With the 600 s limit, a marker 45 s old ends up here, while one 601 s old was already sent
    // to deletion above.
    return GuncellemeKarari::Dur;
}

namespace {

// Converts without a detour through the Windows code page: wide text there, Qt's file-name
// encoding elsewhere. yol_metni is the reverse, so both must change together.
fs::path yol_qt(const QString& q)
{
#ifdef _WIN32
    return fs::path(q.toStdWString());
#else
    return fs::path(QFile::encodeName(q).toStdString());
#endif
}

QString yol_metni(const fs::path& p)
{
#ifdef _WIN32
    return QString::fromStdWString(p.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(p.native()));
#endif
}

// An empty variable counts as unset; Qt's own idea of the home folder is only the last resort.
fs::path ev_klasoru_yolu()
{
#ifdef _WIN32
    if (const wchar_t* p = _wgetenv(L"USERPROFILE"); p && *p)
        return fs::path(p);
#else
    if (const char* p = std::getenv("HOME"); p && *p)
        return fs::path(p);
#endif
    return yol_qt(QDir::homePath());
}

fs::path isaret_yolu()
{
#ifdef _WIN32
    const wchar_t* p = _wgetenv(L"LOCALAPPDATA");
    fs::path kok = (p && *p) ? fs::path(p) : ev_klasoru_yolu();
#else
    const char* p = std::getenv("LOCALAPPDATA");
    fs::path kok = (p && *p) ? fs::path(p) : ev_klasoru_yolu();
#endif
    return kok / PROGRAM_ADI / "guncelleme_suruyor";
}

// Any failure to read the time, including a missing file, becomes nullopt, which guncelleme_karari
// treats as no marker.
std::optional<Zaman> degisme_zamani(const fs::path& yol)
{
    std::error_code hata;
    const auto t = fs::last_write_time(yol, hata);
    if (hata)
        return std::nullopt;
#ifdef _LIBCPP_VERSION
    // libc++ has no file_clock::to_sys everywhere; the two clocks' offset is good to a microsecond.
    return std::chrono::time_point_cast<Zaman::duration>(
        std::chrono::system_clock::now() + (t - fs::file_time_type::clock::now()));
#else
    // File times count from the file clock's own epoch, so they must be converted before they can
    // be subtracted from a system_clock time.
    return std::chrono::time_point_cast<Zaman::duration>(std::chrono::file_clock::to_sys(t));
#endif
}

void guncelleniyor_uyarisi()
{
#ifdef _WIN32
    // Best effort: the timed box is not in the public headers, so it is looked up at run time.
    using MessageBoxTimeoutWTipi = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT, WORD, DWORD);
    HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (!user32)
        return;
    auto kutu = reinterpret_cast<MessageBoxTimeoutWTipi>(
        reinterpret_cast<void*>(GetProcAddress(user32, "MessageBoxTimeoutW")));
    if (kutu)
        kutu(nullptr, L"Avelora güncelleniyor. Program birkaç saniye içinde kendiliğinden açılacak.",
             L"Avelora", MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND, 0,
             DWORD(UYARI_SURESI_MS));
    // The function pointer is valid only while the library is loaded, so the release comes after
    // the call, which blocks until the box is closed or times out.
    FreeLibrary(user32);
#endif
}

} // namespace

std::string guncelleme_isareti_yolu()
{
    return yol_metni(isaret_yolu()).toStdString();
}

// Compares whole arguments, case included: "--guncellendi=1" does not match "--guncellendi".
bool arguman_var(const std::vector<std::string>& argumanlar, const char* arguman)
{
    for (const auto& a : argumanlar)
        if (a == arguman)
            return true;
    return false;
}

bool guncelleme_korumasi(const std::vector<std::string>& argumanlar)
{
    const fs::path yol = isaret_yolu();
    const auto karar = guncelleme_karari(arguman_var(argumanlar, GUNCELLENDI_ARGUMANI),
                                         degisme_zamani(yol), std::chrono::system_clock::now());
    switch (karar) {
    case GuncellemeKarari::Devam:
        return false;
    case GuncellemeKarari::IsaretiSilDevam: {
        std::error_code yok_say; // a missing file is no error
        // The error_code overload does not throw on a file-system error, so a marker that cannot
        // be deleted does not stop the start.
        fs::remove(yol, yok_say);
        return false;
    }
    case GuncellemeKarari::Dur:
        guncelleniyor_uyarisi();
        return true;
    }
    return false;
}

QString gunluk_klasoru()
{
    const QString ev = yol_metni(ev_klasoru_yolu());
#ifdef Q_OS_MACOS
    return QDir(ev).filePath(QStringLiteral("Library/Logs/Avelora"));
#else
    return QDir(ev).filePath(QStringLiteral("AppData/Local/Avelora/Logs"));
#endif
}

void olcekleme_ve_adlar()
{
    // Qt takes this policy only before the QGuiApplication exists. PassThrough keeps a factor of
    // 1.5 instead of rounding it to 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setOrganizationName(QString::fromLatin1(KURUM_ADI));
    QCoreApplication::setApplicationName(QString::fromLatin1(PROGRAM_ADI));
}

int ayarlari_tasi(QSettings& guncel, QSettings& eski)
{
    // Organisation-wide and system-wide values must neither count as "already set" nor be copied.
    guncel.setFallbacksEnabled(false);
    eski.setFallbacksEnabled(false);
    // One key in the current store is enough to skip the copy, so later starts never overwrite
    // newer settings with former ones.
    if (!guncel.allKeys().isEmpty())
        return 0;
    const QStringList anahtarlar = eski.allKeys();
    for (const QString& a : anahtarlar)
        guncel.setValue(a, eski.value(a));
    guncel.sync();
    return int(anahtarlar.size());
}

int ayarlari_tasi()
{
    const QString kurum = QString::fromLatin1(KURUM_ADI);
    // Organisation and program are passed explicitly, so this works whether or not
    // olcekleme_ve_adlar has already set the names.
    QSettings guncel(QSettings::defaultFormat(), QSettings::UserScope, kurum,
                     QString::fromLatin1(PROGRAM_ADI));
    QSettings eski(QSettings::defaultFormat(), QSettings::UserScope, kurum,
                   QString::fromLatin1(ESKI_PROGRAM_ADI));
    return ayarlari_tasi(guncel, eski);
}

namespace {
QString simge_dosyasi(const QString& varliklar)
{
    return QDir(varliklar).filePath(QStringLiteral("logo/avelora.ico"));
}
} // namespace

bool simge_dosyasi_kullanilir(const QString& varliklar)
{
    const QString yol = simge_dosyasi(varliklar);
    // A file that exists but cannot be decoded yields an icon without sizes, so existence alone is
    // not enough.
    return QFile::exists(yol) && !QIcon(yol).availableSizes().isEmpty();
}

QIcon program_simgesi(const QString& varliklar, const std::function<QPixmap(int)>& amblem)
{
    QIcon simge;
    if (simge_dosyasi_kullanilir(varliklar))
        simge = QIcon(simge_dosyasi(varliklar));
    if (amblem) {
        for (int boyut : SIMGE_BOYUTLARI) {
            QPixmap resim = amblem(boyut);
            if (resim.isNull())
                continue;
            // At a ratio of 2, a 32-pixel picture would count as 16 logical pixels and be
            // registered under the wrong size.
            resim.setDevicePixelRatio(1.0);
            simge.addPixmap(resim);
        }
    }
    return simge;
}

bool turkce_yap(QCoreApplication& uygulama)
{
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    // The default locale stays Turkish even when the catalogue fails to load and the result is
    // false.
    QLocale::setDefault(turkce);
    auto* ceviri = new QTranslator(&uygulama); // lives as long as the application
    if (!ceviri->load(turkce, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete ceviri;
        return false;
    }
    return QCoreApplication::installTranslator(ceviri);
}

} // namespace baslangic
