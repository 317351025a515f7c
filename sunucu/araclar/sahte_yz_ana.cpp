// avelora-sahte-yz --port N: a fake AI provider on 127.0.0.1 that answers every operation of the
// local server with good canned Turkish content. Start the server with
//   avelora-sunucu ... --yz-adresi http://127.0.0.1:N/v1 --yz-model sahte
#include "sahte_yz.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments();
    int port = 0;
    for (int i = 1; i < arg.size(); ++i) {
        bool tamam = false;
        if (arg[i] == QLatin1String("--port") && i + 1 < arg.size())
            port = arg[++i].toInt(&tamam);
        if (!tamam || port < 0 || port > 65535) {
            std::cerr << "Kullanım: avelora-sahte-yz --port N   (0: boş bir port)\n";
            return 2;
        }
    }
    sigset_t sinyaller;
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);

    SahteYz yz;
    yz.ornekleri_yukle();
    if (!yz.baslat(port)) {
        std::cerr << "Port açılamadı: " << port << "\n";
        return 1;
    }
    std::cout << "avelora-sahte-yz " << yz.adres().toStdString() << " adresinde; sunucuyu şöyle başlat:\n"
              << "  avelora-sunucu --port 8000 --veri KLASOR --tohum --yz-adresi " << yz.adres().toStdString()
              << " --yz-model sahte" << std::endl;
    int sinyal = 0;
    sigwait(&sinyaller, &sinyal);
    return 0;
}
