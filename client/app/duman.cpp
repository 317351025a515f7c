/*
 * Runs a list of small checks, one per unit of the program, and turns the outcome into a text
 * report and an exit code. calistir drives it: birimleri_denetle fills a Sonuc with the unit count
 * and the failures, the icon, count and window checks add theirs, and rapor formats the result for
 * the file and standard output. A check fails through sart, whose exception records the call stack
 * while it is built; hata_metni later puts the innermost frames behind the reason.
 */
#include "duman.h"

#include "api_client.h"
#include "baslangic.h"
#include "bicim.h"
#include "cokme.h"
#include "fotograf_pdf.h"
#include "gelistirme.h"
#include "hata.h"
#include "hata_metinleri.h"
#include "kapanis.h"
#include "kayit.h"
#include "moduller.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"
#include "tema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#if defined(__GLIBC__) || defined(__APPLE__)
#include <cxxabi.h>
#include <execinfo.h>
#define AVELORA_YIGIN 1
#endif

namespace duman {

namespace {

// "binary(_ZN5duman4sartEbPKc+0x2a) [0x...]" → "duman::sart(bool, char const*)".
QString cerceve_metni(const char* ham)
{
    QString metin = QString::fromLocal8Bit(ham);
    // "/path/avelora(+0x1f) [0x...]" (no exported name) → "avelora+0x1f".
    metin = metin.section(QLatin1Char('/'), -1).section(QLatin1Char(' '), 0, 0);
    metin.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
#ifdef AVELORA_YIGIN
    // The symbol name lies between the bracket and the plus sign. With nothing between them, or no
    // bracket at all, the shortened text built above is kept.
    const char* ac = std::strchr(ham, '(');
    const char* arti = ac ? std::strchr(ac, '+') : nullptr;
    if (ac && arti && arti > ac + 1) {
        const std::string ad(ac + 1, arti);
        int durum = 0;
        // The demangler allocates its result with malloc, so free has to be the deleter. When it
        // reports failure, the frame keeps its mangled name.
        std::unique_ptr<char, void (*)(void*)> cozulen(
            abi::__cxa_demangle(ad.c_str(), nullptr, nullptr, &durum), std::free);
        metin = durum == 0 && cozulen ? QString::fromLocal8Bit(cozulen.get()) : QString::fromStdString(ad);
    }
#endif
    return metin;
}

QStringList yigin()
{
    QStringList cerceveler;
#ifdef AVELORA_YIGIN
    void* adresler[32];
    const int n = backtrace(adresler, 32);
    // The strings share one malloc block with the pointer array, so a single free releases them,
    // after cerceve_metni has copied each one.
    char** semboller = backtrace_symbols(adresler, n);
    if (!semboller)
        return cerceveler;
    for (int i = 0; i < n; ++i)
        cerceveler << cerceve_metni(semboller[i]);
    std::free(semboller);
    // Drop the frames of the capture itself: everything up to the exception's constructor.
    for (qsizetype i = cerceveler.size() - 1; i >= 0; --i) {
        // The scan goes from the outermost frame inwards and cuts at the first match. With the
        // frames yigin, DenetimHatasi::DenetimHatasi, duman::sart, check, the match is index 2, so
        // three frames go and the check comes first. Without a match the list stays whole.
        if (cerceveler[i].contains(QLatin1String("DenetimHatasi")) ||
            cerceveler[i].contains(QLatin1String("duman::sart"))) {
            cerceveler.remove(0, i + 1);
            break;
        }
    }
#endif
    return cerceveler;
}

} // namespace

// The stack is taken in the initialiser, while the failing call is still active; by the time a
// handler runs, those frames have been unwound.
DenetimHatasi::DenetimHatasi(const std::string& neden)
    : std::runtime_error(neden), cerceveler(yigin())
{
}

void sart(bool kosul, const char* neden)
{
    if (!kosul)
        throw DenetimHatasi(neden);
}

// The table is built on the first call and shared afterwards. Its 16 units are fewer than
// EN_AZ_BIRIM, so calistir reports a failure unless the caller adds more. Two checks read live
// state: when they run, kapanis::basladi() must still be false and cokme::kurulu() already true.
const std::vector<Birim>& CEKIRDEK_BIRIMLERI()
{
    using namespace std::chrono_literals;
    static const std::vector<Birim> liste = {
        {"kayit", [] {
             // The keys are not in alphabetical order, so a record type that sorted them would
             // fail here.
             const Kayit k = kayit::coz(R"({"zeytin":1,"armut":2})");
             sart(kayit::anahtarlar(k) == QStringList({"zeytin", "armut"}), "anahtar sırası korunmuyor");
         }},
        {"hata", [] {
             sart(gosterilecek_metin(Hata::api(ApiHatasi("giris_hatali"))) == metin("giris_hatali"),
                  "hata metni seçilemiyor");
         }},
        {"hata_metinleri", [] {
             sart(!METINLER().empty(), "METINLER boş");
             sart(metin_var("sunucu_ayarli_degil"), "sunucu_ayarli_degil metni yok");
         }},
        {"oturum", [] {
             const Kayit& t = VARSAYILAN_TERCIHLER();
             sart(kayit::var(t, "bildirim") && kayit::var(t, "gorunum"), "varsayılan tercihler eksik");
             sart(kayit::tam(kayit::alt(t, "gorunum"), "yazi_boyutu") == 100, "varsayılan yazı boyutu 100 değil");
         }},
        {"api_client", [] {
             const ApiIstemcisi istemci(QStringLiteral("http://127.0.0.1:9"));
             sart(!istemci.jeton_var(), "yeni istemcide jeton var");
         }},
        {"kapanis", [] { sart(!kapanis::basladi(), "kapanış başlamış görünüyor"); }},
        {"baslangic", [] {
             const auto simdi = std::chrono::system_clock::now();
             sart(baslangic::guncelleme_karari(false, simdi - 600s, simdi) == baslangic::GuncellemeKarari::Dur &&
                      baslangic::guncelleme_karari(false, std::nullopt, simdi) == baslangic::GuncellemeKarari::Devam,
                  "güncelleme kuralı bozuk");
             sart(!baslangic::gunluk_klasoru().isEmpty(), "günlük klasörü yok");
         }},
        {"fotograf_pdf", [] {
             sart(fotograf_adi_mi(QStringLiteral("a.JPG")) && !fotograf_adi_mi(QStringLiteral("a.pdf")),
                  "fotoğraf adı tanınmıyor");
         }},
        {"gelistirme", [] {
             sart(kayit::metin(gelistirme::PROFIL(), "tur") == QLatin1String("avukat"), "geliştirme profili bozuk");
         }},
        {"moduller", [] { sart(!MODULLER().isEmpty(), "MODULLER boş"); }},
        {"bicim", [] { sart(bicim::para(98500.0) == QStringLiteral("98.500 ₺"), "para biçimi bozuk"); }},
        {"tarih", [] { sart(tarih::kisa(QDate(2024, 3, 5)) == QLatin1String("05.03.2024"), "tarih biçimi bozuk"); }},
        {"tema", [] { sart(RENK().contains(VARSAYILAN_TEMA), "varsayılan tema yok"); }},
        {"stil", [] { sart(!uygulama_qss().isEmpty(), "stil sayfası boş"); }},
        {"cokme", [] { sart(cokme::kurulu(), "çökme günlüğü açılamadı"); }},
        {"duman", [] { sart(rapor(Sonuc{1, {}}) == QStringLiteral("modül: 1\nTAMAM"), "rapor biçimi bozuk"); }},
    };
    return liste;
}

// The pointer must hold an exception, since rethrowing it is how its type is found. DenetimHatasi
// is caught ahead of its base std::exception, whose handler would drop the frames.
QString hata_metni(std::exception_ptr hata, int en_cok)
{
    QString neden;
    QStringList cerceveler;
    try {
        std::rethrow_exception(hata);
    } catch (const DenetimHatasi& h) {
        neden = QString::fromUtf8(h.what());
        cerceveler = h.cerceveler.mid(0, en_cok);
    } catch (const ApiHatasi& h) {
        neden = h.kod;
    } catch (const std::exception& h) {
        neden = QString::fromUtf8(h.what());
    } catch (...) {
        neden = QStringLiteral("bilinmeyen hata");
    }
    if (cerceveler.isEmpty())
        return neden;
    return neden + QLatin1Char(' ') + cerceveler.join(QLatin1String(" < "));
}

void birimleri_denetle(const std::vector<Birim>& birimler, Sonuc& sonuc)
{
    for (const Birim& b : birimler) {
        // Counted before the check runs, so a failing unit still counts as found and does not
        // affect the EN_AZ_BIRIM test.
        ++sonuc.sayi;
        try {
            b.denetim();
        } catch (...) {
            sonuc.hatalar << QString::fromUtf8(b.ad) + QStringLiteral(": ") +
                                 hata_metni(std::current_exception(), BIRIM_CERCEVESI);
        }
    }
}

QString rapor(const Sonuc& sonuc)
{
    QStringList satirlar;
    satirlar << QStringLiteral("modül: %1").arg(sonuc.sayi);
    satirlar << sonuc.hatalar;
    // The number counts failures, not units, because calistir adds entries of its own. Two entries
    // in hatalar give four lines, the last being "2 HATA".
    satirlar << (sonuc.hatalar.isEmpty() ? QStringLiteral("TAMAM")
                                         : QStringLiteral("%1 HATA").arg(sonuc.hatalar.size()));
    return satirlar.join(QLatin1Char('\n'));
}

QString rapor_yolu()
{
    return QDir(QDir::tempPath()).filePath(QString::fromLatin1(RAPOR_DOSYASI));
}

bool raporu_yaz(const QString& yol, const QString& metin)
{
    // QTemporaryFile creates a new file exclusively; the rename then replaces whatever the name
    // points at (a planted link included) instead of writing through it.
    QTemporaryFile gecici(yol + QStringLiteral(".XXXXXX"));
    gecici.setAutoRemove(true);
    if (!gecici.open())
        return false;
    const QByteArray veri = metin.toUtf8();
    // A write may only reach a buffer, so the flush brings out a write error while the old report
    // is still in place.
    if (gecici.write(veri) != veri.size() || !gecici.flush())
        return false;
    gecici.close();
    // The temporary name extends the target path, so both lie in one folder and the rename stays
    // within it. This overload reports failure through the error code instead of throwing.
    std::error_code hata;
#ifdef _WIN32
    std::filesystem::rename(std::filesystem::path(gecici.fileName().toStdWString()),
                            std::filesystem::path(yol.toStdWString()), hata);
#else
    std::filesystem::rename(QFile::encodeName(gecici.fileName()).toStdString(),
                            QFile::encodeName(yol).toStdString(), hata);
#endif
    if (hata)
        return false;
    gecici.setAutoRemove(false); // renamed away; nothing left to remove
    return true;
}

int calistir(const Denetimler& d)
{
    Sonuc sonuc;
    birimleri_denetle(d.birimler, sonuc);
    if (d.simge_tamam && !d.simge_tamam())
        sonuc.hatalar << QString::fromUtf8(SIMGE_HATASI);
    if (sonuc.sayi < EN_AZ_BIRIM)
        sonuc.hatalar << QStringLiteral("yalnız %1 modül bulundu (paket eksik?)").arg(sonuc.sayi);
    try {
        if (d.pencereleri_kur)
            d.pencereleri_kur();
    } catch (...) {
        sonuc.hatalar << QStringLiteral("pencere kurulamadı: ") +
                             hata_metni(std::current_exception(), PENCERE_CERCEVESI);
    }
    const QString metin = rapor(sonuc);
    // A report file that cannot be written is only noted on stderr; the text still goes to
    // standard output, and the exit code follows the checks alone.
    if (!raporu_yaz(rapor_yolu(), metin))
        std::fprintf(stderr, "avelora: %s yazılamadı\n", qPrintable(rapor_yolu()));
    std::fputs(metin.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return sonuc.hatalar.isEmpty() ? 0 : 1;
}

} // namespace duman
