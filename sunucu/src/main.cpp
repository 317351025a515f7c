// avelora-sunucu --port N --veri KLASOR [--tohum] [--adres 127.0.0.1] [--yz-adresi URL --yz-model AD]
#include "sunucu.h"
#include "destek.h"
#include "topluluk.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {

// Prints to the error stream and returns 2, so a caller can write "return kullanim()" and end with
// the exit status for wrong usage. The help option ignores that value and returns 0.
int kullanim()
{
    std::cerr << "Kullanım: avelora-sunucu --port N --veri KLASOR [--tohum] [--adres 127.0.0.1]\n"
                 "  --port N       dinlenecek port (0: boş bir port seçilir)\n"
                 "  --veri KLASOR  veritabanı, belgeler, giden kodlar ve günlük bu klasörde tutulur\n"
                 "  --tohum        demo avukat ve büro çalışanı hesaplarını örnek verilerle açar\n"
                 "  --veri KLASOR --geri-bildirimler              cevap bekleyen geri bildirimleri listeler\n"
                 "  --veri KLASOR --geri-bildirim-cevapla ID METIN  bir geri bildirimi cevaplar (sunucu açılmaz)\n"
                 "  --veri KLASOR --hesap-dogrula EPOSTA          avukat hesabını doğrulanmış işaretler (topluluğa\n"
                 "                                                katılabilir; sunucu açılmaz, çalışırken de kullanılabilir)\n"
                 "  --adres A      dinlenecek adres (varsayılan 127.0.0.1; yalnız bu bilgisayar)\n"
                 "  --oturum-bosta-dk N    kullanılmayan girişin bitme süresi (varsayılan 720 dk)\n"
                 "  --oturum-omru-saat N   her girişin en uzun ömrü (varsayılan 168 saat)\n"
                 "  --bakma-siniri N       hesap başına dakikada bağlantı araması (varsayılan 30)\n"
                 "  --pdf-suresi N         bir PDF'in okunmasına ayrılan işlemci saniyesi (varsayılan 20)\n"
                 "  --ocr-suresi N         taranmış bir evrakın OCR ile okunmasına ayrılan saniye (varsayılan 60)\n"
                 "  --yz-adresi URL        OpenAI uyumlu yapay zekâ servisinin adresi (ör. https://…/v1);\n"
                 "                         anahtar AVELORA_YZ_ANAHTARI ortam değişkeninden okunur\n"
                 "  --yz-model AD          yapay zekâ modelinin adı\n"
                 "  --mevzuat-adresi URL   kanun maddelerinin alınacağı mevzuat kaynağı (http/https; yoksa\n"
                 "                         madde metni istekleri \"ulaşılamıyor\" cevabı alır)\n";
    return 2;
}

}  // namespace

// One executable, several roles, tried in this order: the PDF reading child, the maintenance
// commands, then the server. Exit status is 0 after a normal stop, 1 when starting fails and 2 for
// wrong usage; the early roles return a status of their own.
int main(int argc, char** argv)
{
    // The PDF reading child (see belgeler.cpp): no server, no Qt application.
    if (argc >= 3 && std::strcmp(argv[1], "--pdf-oku") == 0)
        return sunucu::pdf_okuyucu_calistir(QString::fromLocal8Bit(argv[2]),
                                            argc >= 5 && std::strcmp(argv[3], "--test-pdf-okuyucu") == 0
                                                ? QString::fromLocal8Bit(argv[4])
                                                : QString());
    QCoreApplication uygulama(argc, argv);
    sunucu::Ayarlar ayarlar;
    // A flag of its own, because 0 is a legal port (the system picks a free one) and so cannot
    // stand for "not given".
    bool port_verildi = false;
    const QStringList arg = uygulama.arguments();
    // The maintainer's feedback commands work on the data folder alone, without the HTTP server.
    if (const std::optional<int> sonuc = sunucu::bakim_komutu(arg))
        return *sonuc;
    // An empty result means the arguments were not this command and parsing goes on; a value is
    // the exit status. Both command checks must stay ahead of the loop below, which knows none of
    // their options and would answer with the usage text.
    if (const std::optional<int> sonuc = sunucu::hesap_dogrulama_komutu(arg))
        return *sonuc;
    for (int i = 1; i < arg.size(); ++i) {
        const QString& a = arg[i];
        // Moves i forward, so the loop does not read the value as an option. After the last
        // argument it yields an empty string, which the number conversions refuse: a closing
        // "--pdf-suresi" sets tamam to false and ends in the usage text.
        auto sonraki = [&]() -> QString { return i + 1 < arg.size() ? arg[++i] : QString(); };
        bool tamam = true;
        if (a == QLatin1String("--port")) {
            ayarlar.port = sonraki().toInt(&tamam);
            // An out-of-range number leaves tamam true and only clears the flag: 70000 parses,
            // passes the check at the end of the loop body and is refused after the loop. If the
            // option is repeated, the last one decides.
            port_verildi = tamam && ayarlar.port >= 0 && ayarlar.port < 65536;
        } else if (a == QLatin1String("--veri")) {
            ayarlar.klasor = QDir(sonraki()).absolutePath();
        } else if (a == QLatin1String("--adres")) {
            ayarlar.adres = sonraki().toStdString();
        } else if (a == QLatin1String("--tohum")) {
            ayarlar.tohum = true;
        } else if (a == QLatin1String("--test-saati")) {
            ayarlar.test_saati = true;   // tests shift the clock through a file in the data folder
        } else if (a == QLatin1String("--belge-kotasi")) {
            ayarlar.belge_kotasi = sonraki().toLongLong(&tamam);
        } else if (a == QLatin1String("--genel-kod-siniri")) {
            ayarlar.genel_kod_siniri = sonraki().toInt(&tamam);
        } else if (a == QLatin1String("--oturum-bosta-dk")) {
            // Minutes on the command line, seconds in the settings: 720 becomes 43200. Zero and
            // negative values are refused on the next line.
            ayarlar.oturum_bosta_sn = sonraki().toLongLong(&tamam) * 60;
            tamam = tamam && ayarlar.oturum_bosta_sn > 0;
        } else if (a == QLatin1String("--oturum-omru-saat")) {
            // Hours to seconds: 168 becomes 604800.
            ayarlar.oturum_omru_sn = sonraki().toLongLong(&tamam) * 3600;
            tamam = tamam && ayarlar.oturum_omru_sn > 0;
        } else if (a == QLatin1String("--bakma-siniri")) {
            ayarlar.bakma_siniri = sonraki().toInt(&tamam);
        } else if (a == QLatin1String("--pdf-suresi")) {
            ayarlar.pdf_sure_sn = sonraki().toInt(&tamam);
            tamam = tamam && ayarlar.pdf_sure_sn > 0;
        } else if (a == QLatin1String("--ocr-suresi")) {
            ayarlar.ocr_sure_sn = sonraki().toInt(&tamam);
            tamam = tamam && ayarlar.ocr_sure_sn > 0;
        } else if (a == QLatin1String("--yz-adresi")) {
            ayarlar.yz_adresi = sonraki().toStdString();
            tamam = sunucu::yz::adres_gecerli(ayarlar.yz_adresi);
        } else if (a == QLatin1String("--yz-model")) {
            ayarlar.yz_model = sonraki().trimmed().toStdString();
            tamam = !ayarlar.yz_model.empty();
        } else if (a == QLatin1String("--yz-test-suresi-ms")) {
            // hidden: tests shorten the provider's time limits
            ayarlar.yz_kisa_sure_ms = ayarlar.yz_uzun_sure_ms = sonraki().toInt(&tamam);
            // Both limits were just given the same number, so testing one covers both.
            tamam = tamam && ayarlar.yz_kisa_sure_ms > 0;
        } else if (a == QLatin1String("--mevzuat-adresi")) {
            ayarlar.mevzuat_adresi = sonraki();
            // The article request is built from the scheme, host, port, user data and path of this
            // address. A query or fragment would be silently dropped there, so it is refused here.
            const QUrl u(ayarlar.mevzuat_adresi, QUrl::StrictMode);
            tamam = u.isValid() && !u.host().isEmpty() && !u.hasQuery() && !u.hasFragment() &&
                    (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"));
        } else if (a == QLatin1String("--mevzuat-suresi")) {
            ayarlar.mevzuat_sure_sn = sonraki().toInt(&tamam);   // hidden: tests shorten the wait
            tamam = tamam && ayarlar.mevzuat_sure_sn > 0;
        } else if (a == QLatin1String("--test-pdf-okuyucu")) {
            ayarlar.test_pdf_okuyucu = sonraki();   // hidden: tests make the reading child misbehave
        } else if (a == QLatin1String("--yardim") || a == QLatin1String("--help")) {
            kullanim();
            return 0;
        } else {
            // There are no positional arguments, so a stray word is an error just like an unknown
            // option.
            tamam = false;
        }
        if (!tamam)
            return kullanim();
    }
    // Checked after the loop because options may come in any order. These two are the only ones
    // without which the server does not start.
    if (!port_verildi || ayarlar.klasor.isEmpty())
        return kullanim();
    // The program's own path: the "--pdf-oku" branch at the top of main lets this same executable
    // act as the reading child.
    ayarlar.okuyucu_programi = QCoreApplication::applicationFilePath();
    // The key only from the environment: a command line is visible to every user of the machine.
    ayarlar.yz_anahtari = qEnvironmentVariable("AVELORA_YZ_ANAHTARI").trimmed().toStdString();
    // Only this direction is an error. A model without an address is accepted and the AI simply
    // stays off; a missing key is accepted too and only reported at start.
    if (!ayarlar.yz_adresi.empty() && ayarlar.yz_model.empty()) {
        std::cerr << "--yz-adresi ile birlikte --yz-model de verilmeli.\n";
        return kullanim();
    }

    // Signals are taken by one thread with sigwait, so stopping never runs inside a handler.
    sigset_t sinyaller;
    // Blocking must come before the server object and the watcher exist, since new threads inherit
    // the mask. A thread with SIGTERM unblocked could receive it and the default action would end
    // the process at once; sigwait also needs the signals blocked.
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);

    try {
        sunucu::Sunucu s(ayarlar);
        // Seeding comes before the port is opened, so no client can connect while the demo
        // accounts are still being created.
        if (ayarlar.tohum)
            s.tohumla();
        // The port actually bound, which differs from ayarlar.port when that is 0. The start
        // message prints this value, so it shows which port was chosen.
        const int port = s.baglan();
        if (port <= 0) {
            std::cerr << "Port açılamadı: " << ayarlar.adres << ":" << ayarlar.port << "\n";
            return 1;
        }
        std::cout << "avelora-sunucu http://" << ayarlar.adres << ":" << port << " adresinde; veri: "
                  << ayarlar.klasor.toStdString() << std::endl;
        // The provider's address and model only; the key is never written anywhere.
        if (ayarlar.yz_adresi.empty())
            std::cout << "Yapay zekâ kapalı (--yz-adresi verilmedi)." << std::endl;
        else
            std::cout << "Yapay zekâ: " << ayarlar.yz_adresi << " · model " << ayarlar.yz_model
                      << (ayarlar.yz_anahtari.empty() ? " · anahtarsız" : " · anahtar tanımlı") << std::endl;
        std::atomic<bool> dinleme_bitti{false};
        // Holds references to locals of this block, so it has to be joined before they go out of
        // scope.
        std::thread bekci([&] {
            int sinyal = 0;
            // Which signal arrived does not matter; SIGINT and SIGTERM both mean stop.
            sigwait(&sinyaller, &sinyal);
            // A stop asked for before the listening loop has started is ignored by the HTTP
            // library, so keep asking until the loop has really ended.
            while (!dinleme_bitti) {
                s.durdur();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        // Blocks the main thread until listening ends.
        s.dinle();
        // Set before the wake-up below, so a watcher woken by it skips its loop and ends without
        // calling durdur. If a real signal ended the listening, the watcher leaves its loop
        // through this flag, and the extra SIGTERM does nothing because it is blocked.
        dinleme_bitti = true;
        // listen returned on its own (not through a signal): wake the watcher to end it.
        pthread_kill(bekci.native_handle(), SIGTERM);
        bekci.join();
        std::cout << "avelora-sunucu durdu." << std::endl;
    } catch (const std::exception& e) {
        // Reached when building the server, seeding or binding throws, for example over an
        // unreadable law table.
        std::cerr << "Sunucu başlatılamadı: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
