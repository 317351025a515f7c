// The main of the server's test executable: `sunucu_testleri [Class [QtTest options]]`.

#include "sunucu_test_kaydi.h"

#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
std::map<std::string, sunucu_test_kaydi::Uretici>& siniflar()
{
    static std::map<std::string, sunucu_test_kaydi::Uretici> tablo;
    return tablo;
}

int calistir(const sunucu_test_kaydi::Uretici& uretici, int argc, char** argv)
{
    const std::unique_ptr<QObject> test = uretici();
    return QTest::qExec(test.get(), argc, argv);
}
} // namespace

bool sunucu_test_kaydi::kaydet(const char* sinif, Uretici uretici)
{
    siniflar().emplace(sinif, std::move(uretici));
    return true;
}

int main(int argc, char** argv)
{
    // The notice reader's fixtures are drawn with Qt Gui; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);

    std::vector<char*> kalan(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        const auto bulunan = siniflar().find(argv[1]);
        if (bulunan == siniflar().end()) {
            std::fprintf(stderr, "Bilinmeyen test sınıfı: %s\n", argv[1]);
            return 2;
        }
        kalan.erase(kalan.begin() + 1);
        return calistir(bulunan->second, int(kalan.size()), kalan.data());
    }
    int hata = 0;
    for (const auto& [ad, uretici] : siniflar())
        hata += calistir(uretici, argc, argv);
    return hata;
}
