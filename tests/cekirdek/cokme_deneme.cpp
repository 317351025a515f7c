// Test-only program that crashes on purpose, so the crash log can be checked from outside.
// Usage: cokme_deneme bos-yazma|abort   (the log goes to the usual log folder under $HOME)
// Two extra named threads wait while the main thread crashes; every function whose name the
// test looks for is global and not inlined, so -rdynamic makes it visible in the report.

#include "baslangic.h"
#include "cokme.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <thread>
#include <unistd.h>

std::atomic<int> hazir_is_parcaciklari{0};

__attribute__((noinline)) void birinci_yardimci_bekler()
{
    cokme::is_parcacigi_hazirla();
    pthread_setname_np(pthread_self(), "yardimci-1");
    ++hazir_is_parcaciklari;
    for (;;)
        pause();
}

__attribute__((noinline)) void ikinci_yardimci_bekler()
{
    pthread_setname_np(pthread_self(), "yardimci-2");
    ++hazir_is_parcaciklari;
    for (;;)
        pause();
}

// Sanitizers would report the null write themselves instead of letting it fault.
__attribute__((noinline, no_sanitize("address", "undefined"))) void ana_is_parcacigi_bos_yazar()
{
    volatile int* volatile hedef = nullptr;
    *hedef = 42;
}

// Called through a pointer: a known no-return call would be the function's last instruction, and
// its return address would then fall on the next function's name.
__attribute__((noinline)) void ana_is_parcacigi_abort_eder()
{
    void (*volatile bitir)() = std::abort;
    bitir();
    asm volatile("" ::: "memory"); // keeps the call from becoming a jump that drops this frame
}

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "bos-yazma") != 0 && std::strcmp(argv[1], "abort") != 0)) {
        std::fprintf(stderr, "kullanım: %s bos-yazma|abort\n", argv[0]);
        return 2;
    }
    if (!cokme::kur(baslangic::gunluk_klasoru())) {
        std::fprintf(stderr, "çökme günlüğü açılamadı\n");
        return 3;
    }
    std::thread birinci(birinci_yardimci_bekler);
    std::thread ikinci(ikinci_yardimci_bekler);
    while (hazir_is_parcaciklari.load() < 2)
        usleep(1000);
    if (std::strcmp(argv[1], "abort") == 0)
        ana_is_parcacigi_abort_eder();
    else
        ana_is_parcacigi_bos_yazar();
    birinci.join();
    ikinci.join();
    return 0;
}
