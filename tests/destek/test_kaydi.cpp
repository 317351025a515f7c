// The test registry shared by the client's test programs and the local server's: classes register
// themselves with AVELORA_TEST, and a program's main runs the one named on its command line.

#include "test_kaydi.h"

#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
std::map<std::string, test_kaydi::Uretici>& siniflar()
{
    static std::map<std::string, test_kaydi::Uretici> tablo;
    return tablo;
}

int sinifi_calistir(const test_kaydi::Uretici& uretici, int argc, char** argv)
{
    const std::unique_ptr<QObject> test = uretici();
    return QTest::qExec(test.get(), argc, argv);
}
} // namespace

bool test_kaydi::kaydet(const char* sinif, Uretici uretici)
{
    siniflar().emplace(sinif, std::move(uretici));
    return true;
}

int test_kaydi::calistir(int argc, char** argv)
{
    std::vector<char*> kalan(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        const auto bulunan = siniflar().find(argv[1]);
        if (bulunan == siniflar().end()) {
            std::fprintf(stderr, "Bilinmeyen test sınıfı: %s\n", argv[1]);
            return 2;
        }
        kalan.erase(kalan.begin() + 1);
        return sinifi_calistir(bulunan->second, int(kalan.size()), kalan.data());
    }
    int hata = 0;
    for (const auto& [ad, uretici] : siniflar())
        hata += sinifi_calistir(uretici, argc, argv);
    return hata;
}
