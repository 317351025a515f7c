/*
 * Catches a fatal fault in the process and appends a report with the threads' stacks to a log
 * opened beforehand. kur() prepares this while the program is healthy: it opens the log, gets the
 * stack walker ready, installs the handlers and sets kuruldu last. After a fault one thread claims
 * the report through an atomic flag and writes it with the yaz functions, which share the open
 * gunluk. On POSIX the other threads record their own stacks in yuvalar when signalled; on Windows
 * the reporting thread suspends them one at a time and walks their stacks itself.
 */
#include "cokme.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <new>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#include <dbghelp.h>
#include <csignal>
#else
#include <cerrno>
#include <csignal>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#elif defined(__APPLE__)
#include <mach/mach.h>
#endif
#endif

#ifndef AVELORA_SURUM
// Must be a string literal: baslik_yaz() joins it to the neighbouring literals at compile time.
#define AVELORA_SURUM "?"
#endif

// Everything below that runs inside a handler uses only async-signal-safe calls on preallocated
// memory: write(), a hand-made number formatter, backtrace() (primed at install) and
// backtrace_symbols_fd().

namespace cokme {
namespace {

// Set as the last step of a successful kur(). Nothing clears it, so a later kur() returns true at
// once and keeps the first log, even for another folder.
std::atomic<bool> kuruldu{false};
QString yol;

// ---- Small writers on the raw descriptor / handle ----

#ifdef _WIN32
HANDLE gunluk = INVALID_HANDLE_VALUE;
// The result of WriteFile is ignored: during a crash there is nowhere left to report a failed
// write.
void yaz(const char* s, size_t n)
{
    DWORD yazilan = 0;
    if (gunluk != INVALID_HANDLE_VALUE)
        WriteFile(gunluk, s, DWORD(n), &yazilan, nullptr);
}
#else
int gunluk = -1;
// write() may take only part of the data, so the loop goes on with the rest. An interrupted call
// is retried; another error drops what remains.
void yaz(const char* s, size_t n)
{
    while (n > 0 && gunluk >= 0) {
        const ssize_t y = ::write(gunluk, s, n);
        if (y < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        s += y;
        n -= size_t(y);
    }
}
#endif

void yaz(const char* s) { yaz(s, std::strlen(s)); }

// Fills the buffer from its end, since the digits come out lowest first, and pads with zeros up to
// en_az_basamak: 7 with a minimum of 2 gives "07". A 64-bit value needs at most 20 digits, so 24
// bytes are enough.
void yaz_sayi(unsigned long long d, int en_az_basamak = 1)
{
    char b[24];
    int i = sizeof b;
    do {
        b[--i] = char('0' + d % 10);
        d /= 10;
        --en_az_basamak;
    } while ((d > 0 || en_az_basamak > 0) && i > 0);
    yaz(b + i, sizeof b - size_t(i));
}

// Works backwards like yaz_sayi: 0x1f stores 'f', '1', 'x', '0' from the end. The buffer holds two
// digits per byte plus the prefix, and zero still prints as "0x0".
void yaz_hex(std::uintptr_t d)
{
    char b[2 + 2 * sizeof d];
    int i = sizeof b;
    do {
        b[--i] = "0123456789abcdef"[d & 0xf];
        d >>= 4;
    } while (d > 0 && i > 2);
    b[--i] = 'x';
    b[--i] = '0';
    yaz(b + i, sizeof b - size_t(i));
}

// "YYYY-MM-DD hh:mm:ss UTC" without gmtime (not async-signal-safe): days-to-civil by hand.
void yaz_zaman(long long saniye)
{
    long long gun = saniye / 86400;
    long long kalan = saniye % 86400;
    // Division rounds towards zero, so a time before 1970 needs a correction: -1 gives day 0 and
    // remainder -1, which becomes day -1 and 86399, that is 23:59:59.
    if (kalan < 0) {
        kalan += 86400;
        --gun;
    }
    // Moves day 0 from 1970-01-01 to 0000-03-01. With years starting in March the leap day comes
    // last, so the month lengths follow one formula. 146097 is the number of days in a 400-year
    // cycle.
    gun += 719468;
    const long long cag = (gun >= 0 ? gun : gun - 146096) / 146097;
    // For saniye = 0, gun is 719468 and cag is 4, which leaves doe = 135080, yoe = 369, doy = 306
    // and mp = 10. That gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
    const unsigned doe = unsigned(gun - cag * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned g = doy - (153 * mp + 2) / 5 + 1;
    const unsigned a = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so they add one.
    const long long y = (long long)yoe + cag * 400 + (a <= 2);
    yaz_sayi((unsigned long long)y, 4);
    yaz("-");
    yaz_sayi(a, 2);
    yaz("-");
    yaz_sayi(g, 2);
    yaz(" ");
    yaz_sayi((unsigned long long)(kalan / 3600), 2);
    yaz(":");
    yaz_sayi((unsigned long long)(kalan / 60 % 60), 2);
    yaz(":");
    yaz_sayi((unsigned long long)(kalan % 60), 2);
    yaz(" UTC");
}

// The leading newline starts the header on a line of its own even when an earlier report was cut
// off in the middle of a line.
void baslik_yaz(const char* ariza, std::uintptr_t adres, bool adres_var)
{
    yaz("\n=== Avelora çöktü ===\nZaman: ");
    yaz_zaman((long long)std::time(nullptr));
    yaz("\nSürüm: " AVELORA_SURUM "\nArıza: ");
    yaz(ariza);
    if (adres_var) {
        yaz("\nAdres: ");
        yaz_hex(adres);
    }
    yaz("\n");
}

} // namespace
} // namespace cokme

// =================================================================================================
#ifndef _WIN32
// POSIX (Linux, macOS): the crashing thread asks every other thread, by a signal, to record its
// own backtrace into a preallocated slot, then writes them all.

namespace cokme {
namespace {

// Sizes the static slot table, which must exist before a crash because the handler cannot
// allocate. Threads beyond this number are left out of the report.
constexpr int EN_COK_IS = 256;
constexpr int EN_COK_CERCEVE = 64;
constexpr size_t ALT_YIGIN = 256 * 1024;
// Upper limit for the wait on the other threads. A thread that blocks the dump signal uses up the
// whole of it.
constexpr int BEKLEME_MS = 2000;

#if defined(__linux__)
using Kimlik = pid_t;
// The kernel's thread id, not pthread_self(): it is the number listed in /proc/self/task and the
// one tgkill() takes.
Kimlik bu_is() { return pid_t(::syscall(SYS_gettid)); }
#elif defined(__APPLE__)
using Kimlik = mach_port_t;
Kimlik bu_is() { return pthread_mach_thread_np(pthread_self()); }
#else
using Kimlik = long;
Kimlik bu_is() { return 0; }
#endif

// One thread's stack in the report. The reporting thread fills in kimlik and clears the rest; the
// thread named there then writes its frames and sets hazir. For the threads that answer, the
// atomic hazir publishes the plain fields written before it.
struct Yuva
{
    std::atomic<Kimlik> kimlik{0};
    // 0 while the answer is awaited, 1 once the stack is recorded, 2 when the signal could not be
    // sent.
    std::atomic<int> hazir{0};
    int sayi = 0;
    void* cerceveler[EN_COK_CERCEVE];
};

Yuva yuvalar[EN_COK_IS];
int yuva_sayisi = 0;
// Id of the thread that writes the report, 0 while there is none. It is not reset, because the
// process ends after the report.
std::atomic<Kimlik> isleyen{0};
// Chosen at install time, since SIGRTMIN is not a compile-time constant in glibc.
int dokum_sinyali = 0;

const int OLUMCUL_SINYALLER[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

const char* sinyal_adi(int s)
{
    switch (s) {
    case SIGSEGV: return "SIGSEGV (bellek erişim hatası)";
    case SIGBUS: return "SIGBUS (veri yolu hatası)";
    case SIGFPE: return "SIGFPE (aritmetik hata)";
    case SIGILL: return "SIGILL (geçersiz komut)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGTRAP: return "SIGTRAP";
    case SIGSYS: return "SIGSYS (geçersiz sistem çağrısı)";
    default: return "bilinmeyen sinyal";
    }
}

// nanosleep() stores the remaining time back into t, so an interrupted sleep goes on with the rest
// instead of starting over. 10 ms becomes 0 s and 10,000,000 ns.
void bekle_ms(int ms)
{
    timespec t{ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {}
}

// ---- Thread enumeration and signalling, per system ----

#if defined(__linux__)
struct linux_dirent64
{
    ino64_t d_ino;
    off64_t d_off;
    // Length of the whole record, name and padding included; the reader steps by it.
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// Lists the threads through raw system calls, because opendir() allocates memory. When the
// directory cannot be opened the result is 0 and the report holds the crashing thread alone.
int is_parcaciklari(Kimlik* dizi, int en_cok)
{
    const int fd = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int n = 0;
    alignas(8) char tampon[4096];
    for (;;) {
        // 0 means the end of the directory and a negative value an error; both end the listing
        // with what has been collected.
        const long okunan = ::syscall(SYS_getdents64, fd, tampon, sizeof tampon);
        if (okunan <= 0)
            break;
        for (long i = 0; i < okunan;) {
            auto* d = reinterpret_cast<linux_dirent64*>(tampon + i);
            // Advance before the tests below, or the `continue` would read the same record for
            // ever.
            i += d->d_reclen;
            // Skips "." and "..".
            if (d->d_name[0] < '0' || d->d_name[0] > '9')
                continue;
            Kimlik k = 0;
            for (const char* c = d->d_name; *c >= '0' && *c <= '9'; ++c)
                k = k * 10 + (*c - '0');
            if (n < en_cok)
                dizi[n++] = k;
        }
    }
    ::close(fd);
    return n;
}

// Aims at one thread of this process. It fails when the thread has already exited, which the
// caller records as state 2.
bool gonder(Kimlik k) { return ::syscall(SYS_tgkill, ::getpid(), k, dokum_sinyali) == 0; }

// Builds "/proc/self/task/<id>/comm" by hand, as snprintf() is not async-signal-safe. The
// 16-character prefix, at most 20 digits and the 6-byte ending fit into 64 bytes.
void ad_yaz(Kimlik k)
{
    char yol[64] = "/proc/self/task/";
    char sayi[24];
    int i = sizeof sayi;
    unsigned long long d = (unsigned long long)k;
    do {
        sayi[--i] = char('0' + d % 10);
        d /= 10;
    } while (d > 0);
    size_t u = std::strlen(yol);
    std::memcpy(yol + u, sayi + i, sizeof sayi - size_t(i));
    u += sizeof sayi - size_t(i);
    // Six bytes: the five characters and the terminating zero.
    std::memcpy(yol + u, "/comm", 6);
    const int fd = ::open(yol, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char ad[32];
    const ssize_t n = ::read(fd, ad, sizeof ad);
    ::close(fd);
    // The kernel ends the name with a newline, which would break the heading line.
    if (n > 0)
        yaz(ad, size_t(ad[n - 1] == '\n' ? n - 1 : n));
}

#elif defined(__APPLE__)
int is_parcaciklari(Kimlik* dizi, int en_cok)
{
    thread_act_array_t liste = nullptr;
    mach_msg_type_number_t sayi = 0;
    if (task_threads(mach_task_self(), &liste, &sayi) != KERN_SUCCESS)
        return 0;
    int n = 0;
    for (mach_msg_type_number_t i = 0; i < sayi; ++i) {
        if (n < en_cok)
            dizi[n++] = liste[i];
        // task_threads() hands over a right to each port as well as the array itself, so both are
        // released, also for threads that no longer fit into dizi.
        mach_port_deallocate(mach_task_self(), liste[i]);
    }
    vm_deallocate(mach_task_self(), vm_address_t(liste), sayi * sizeof(thread_act_t));
    return n;
}

bool gonder(Kimlik k)
{
    // Null when the thread no longer exists; the false result then marks its slot as finished.
    pthread_t p = pthread_from_mach_thread_np(k);
    return p && pthread_kill(p, dokum_sinyali) == 0;
}

void ad_yaz(Kimlik k)
{
    pthread_t p = pthread_from_mach_thread_np(k);
    char ad[64] = {0};
    if (p && pthread_getname_np(p, ad, sizeof ad) == 0)
        yaz(ad);
}
#else
int is_parcaciklari(Kimlik*, int) { return 0; }
bool gonder(Kimlik) { return false; }
void ad_yaz(Kimlik) {}
#endif

// ---- Handlers ----

void dokum_isleyici(int, siginfo_t*, void*)
{
    // The handler can interrupt code that is about to read errno, so the value is restored on
    // leaving.
    const int eski_hata = errno;
    const Kimlik ben = bu_is();
    // Each thread looks for the slot with its own id. A slot already filled is passed over, so a
    // repeated signal does not overwrite it, and outside a report yuva_sayisi is 0 and nothing
    // happens.
    for (int i = 0; i < yuva_sayisi; ++i) {
        if (yuvalar[i].kimlik.load() == ben && !yuvalar[i].hazir.load()) {
            yuvalar[i].sayi = backtrace(yuvalar[i].cerceveler, EN_COK_CERCEVE);
            // Must come after the frames and sayi: the reporting thread reads them as soon as it
            // sees 1.
            yuvalar[i].hazir.store(1);
            break;
        }
    }
    errno = eski_hata;
}

// Ends the process by the original signal, so the parent sees the true cause and the system can
// still write a core dump. The fallback exit code follows the shell's convention, for example 128
// + 11 = 139 for SIGSEGV.
[[noreturn]] void varsayilanla_bitir(int sinyal)
{
    struct sigaction v{};
    v.sa_handler = SIG_DFL;
    sigemptyset(&v.sa_mask);
    sigaction(sinyal, &v, nullptr);
    sigset_t m;
    sigemptyset(&m);
    sigaddset(&m, sinyal);
    // The signal is blocked while its handler runs; without this raise() would only leave it
    // pending.
    pthread_sigmask(SIG_UNBLOCK, &m, nullptr);
    raise(sinyal);
    // A signal that the default action ignored cannot end us; make sure the process still does.
    _exit(128 + sinyal);
}

// backtrace_symbols_fd() writes straight to the descriptor, whereas backtrace_symbols() would
// allocate. A count of 0 is what remains when a thread did not answer in time.
void yigin_yaz(const Yuva& y)
{
    if (y.sayi > 0 && gunluk >= 0)
        backtrace_symbols_fd(y.cerceveler, y.sayi, gunluk);
    else
        yaz("  (yığın alınamadı: iş parçacığı yanıt vermedi)\n");
}

void olumcul_isleyici(int sinyal, siginfo_t* bilgi, void*)
{
    const Kimlik ben = bu_is();
    Kimlik bos = 0;
    // The first thread to fault swaps 0 for its id and goes on to report. On failure the exchange
    // puts the owner's id into bos, which tells a second fault in the same thread from a fault in
    // another one. The waiting loop is needed because pause() returns after the dump signal has
    // been handled.
    if (!isleyen.compare_exchange_strong(bos, ben)) {
        if (bos == ben)
            varsayilanla_bitir(sinyal); // a fault while reporting
        // Another thread is writing the report and will ask this one for its stack; wait for
        // the end it brings.
        for (;;)
            pause();
    }

    // si_addr has a meaning for faults of this kind; for SIGABRT those bytes can hold other data,
    // so no address is printed.
    const bool adres_var = sinyal == SIGSEGV || sinyal == SIGBUS || sinyal == SIGFPE ||
                           sinyal == SIGILL || sinyal == SIGTRAP;
    baslik_yaz(sinyal_adi(sinyal), bilgi ? std::uintptr_t(bilgi->si_addr) : 0, adres_var && bilgi);

    Kimlik kimlikler[EN_COK_IS];
    const int sayi = is_parcaciklari(kimlikler, EN_COK_IS);
    // Slot 0 is the crashing thread; it records its own stack right here.
    yuva_sayisi = 0;
    yuvalar[yuva_sayisi].kimlik.store(ben);
    yuvalar[yuva_sayisi].sayi = backtrace(yuvalar[0].cerceveler, EN_COK_CERCEVE);
    yuvalar[yuva_sayisi++].hazir.store(1);
    // The other threads take the slots from 1 on. The crashing thread is in the list too and is
    // skipped, since slot 0 already has it.
    for (int i = 0; i < sayi && yuva_sayisi < EN_COK_IS; ++i) {
        if (kimlikler[i] == ben)
            continue;
        yuvalar[yuva_sayisi].hazir.store(0);
        yuvalar[yuva_sayisi].sayi = 0;
        yuvalar[yuva_sayisi++].kimlik.store(kimlikler[i]);
    }
    // Signals go out only after the whole table is filled, because the handlers search it at once
    // and without a lock.
    for (int i = 1; i < yuva_sayisi; ++i)
        if (!gonder(yuvalar[i].kimlik.load()))
            yuvalar[i].hazir.store(2); // gone already
    // Looks every 10 ms, at most 200 times, and stops early once no slot is 0. State 2 counts as
    // answered, so finished threads cost no waiting time.
    for (int beklenen = 0; beklenen < BEKLEME_MS; beklenen += 10) {
        bool hepsi = true;
        for (int i = 1; i < yuva_sayisi; ++i)
            hepsi = hepsi && yuvalar[i].hazir.load() != 0;
        if (hepsi)
            break;
        bekle_ms(10);
    }

    yaz("İş parçacığı sayısı: ");
    yaz_sayi((unsigned long long)yuva_sayisi);
    yaz("\n");
    for (int i = 0; i < yuva_sayisi; ++i) {
        const Kimlik k = yuvalar[i].kimlik.load();
        yaz("--- İş parçacığı ");
        yaz_sayi((unsigned long long)k);
        yaz(" (");
        ad_yaz(k);
        yaz(i == 0 ? ") [çöken] ---\n" : ") ---\n");
        if (yuvalar[i].hazir.load() == 2)
            yaz("  (iş parçacığı bu arada bitti)\n");
        else
            yigin_yaz(yuvalar[i]);
    }
    yaz("=== rapor sonu ===\n");
    // Pushes the report to the disk before the process is ended on the next line.
    fsync(gunluk);
    varsayilanla_bitir(sinyal);
}

// Returns false only when the dump handler cannot be installed; in that case the fatal signals
// have not been touched yet.
bool isleyicileri_kur()
{
    // backtrace() loads the unwinder on first use, which allocates: do it now, not in a crash.
    void* hazirlik[4];
    backtrace(hazirlik, 4);

#if defined(__linux__)
    // Taken over for the whole process: other code that installs a handler for the same signal
    // would silence the stacks of the other threads.
    dokum_sinyali = SIGRTMIN + 4;
#else
    dokum_sinyali = SIGUSR2;
#endif
    struct sigaction d{};
    d.sa_sigaction = dokum_isleyici;
    // SA_RESTART lets an interrupted system call of the thread resume where the system supports
    // it, instead of failing with EINTR.
    d.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&d.sa_mask);
    if (sigaction(dokum_sinyali, &d, nullptr) != 0)
        return false;

    struct sigaction o{};
    o.sa_sigaction = olumcul_isleyici;
    // SA_ONSTACK runs the handler on the stack set up by is_parcacigi_hazirla(). After a stack
    // overflow the normal stack has no room left for it.
    o.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // The dump signal stays deliverable so that a second crashing thread can still answer it.
    sigemptyset(&o.sa_mask);
    // The whole fatal group is masked while the handler runs; varsayilanla_bitir() unblocks the
    // one it needs.
    for (int s : OLUMCUL_SINYALLER)
        sigaddset(&o.sa_mask, s);
    for (int s : OLUMCUL_SINYALLER)
        sigaction(s, &o, nullptr);
    return true;
}

} // namespace

void is_parcacigi_hazirla()
{
    // An alternate stack belongs to a single thread, so this asks about the calling thread and
    // leaves an existing one in place.
    stack_t mevcut{};
    if (sigaltstack(nullptr, &mevcut) == 0 && !(mevcut.ss_flags & SS_DISABLE) && mevcut.ss_sp)
        return; // already has one (ours, or a sanitizer's)
    // Deliberately never freed: it must outlive the thread's last possible fault.
    static_assert(ALT_YIGIN >= 64 * 1024);
    // On failure the thread simply goes on without an alternate stack; its other faults are still
    // reported.
    void* alan = ::operator new(ALT_YIGIN, std::nothrow);
    if (!alan)
        return;
    stack_t y{};
    y.ss_sp = alan;
    y.ss_size = ALT_YIGIN;
    y.ss_flags = 0;
    // Registration failed, so the system does not use the memory and it can be given back.
    if (sigaltstack(&y, nullptr) != 0)
        ::operator delete(alan);
}

bool kur(const QString& klasor)
{
    if (kuruldu.load())
        return true;
    if (!QDir().mkpath(klasor))
        return false;
    const QString dosya = QDir(klasor).filePath(QString::fromLatin1(DOSYA_ADI));
    // O_APPEND keeps earlier reports and puts each write at the end; mode 0600 gives a new file to
    // its owner alone.
    gunluk = ::open(QFile::encodeName(dosya).constData(),
                    O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (gunluk < 0)
        return false;
    is_parcacigi_hazirla();
    // Closing and resetting gunluk returns to the starting state, so a later kur() can try again.
    if (!isleyicileri_kur()) {
        ::close(gunluk);
        gunluk = -1;
        return false;
    }
    // Stored before kuruldu, so a thread that sees kurulu() return true also finds the path
    // complete.
    yol = dosya;
    kuruldu.store(true);
    return true;
}

} // namespace cokme

// =================================================================================================
#else
// Windows: an unhandled-exception filter (and a SIGABRT handler for abort()) walks the stack of
// every thread with DbgHelp. DbgHelp is loaded at run time, so no import library is needed.

namespace cokme {
namespace {

using SymInitializeT = BOOL(WINAPI*)(HANDLE, PCSTR, BOOL);
using SymSetOptionsT = DWORD(WINAPI*)(DWORD);
using StackWalk64T = BOOL(WINAPI*)(DWORD, HANDLE, HANDLE, LPSTACKFRAME64, PVOID,
                                   PREAD_PROCESS_MEMORY_ROUTINE64, PFUNCTION_TABLE_ACCESS_ROUTINE64,
                                   PGET_MODULE_BASE_ROUTINE64, PTRANSLATE_ADDRESS_ROUTINE64);
using SymFromAddrT = BOOL(WINAPI*)(HANDLE, DWORD64, PDWORD64, PSYMBOL_INFO);

// Entry points of dbghelp.dll, null until dbghelp_yukle() finds them. hazir() leaves out
// SymSetOptions because a stack can be walked without it; rapor_yaz() tests that pointer by
// itself.
struct DbgHelp
{
    HMODULE modul = nullptr;
    SymInitializeT SymInitialize = nullptr;
    SymSetOptionsT SymSetOptions = nullptr;
    StackWalk64T StackWalk64 = nullptr;
    SymFromAddrT SymFromAddr = nullptr;
    PFUNCTION_TABLE_ACCESS_ROUTINE64 SymFunctionTableAccess64 = nullptr;
    PGET_MODULE_BASE_ROUTINE64 SymGetModuleBase64 = nullptr;
    bool hazir() const
    {
        return SymInitialize && StackWalk64 && SymFromAddr && SymFunctionTableAccess64 && SymGetModuleBase64;
    }
};
DbgHelp dbg;
// Shared by the exception filter and the abort handler and never reset, so the process writes one
// report at most.
volatile LONG isleniyor = 0;
// The filter that was installed before ours; istisna_suzgeci() passes the exception on to it.
LPTOP_LEVEL_EXCEPTION_FILTER onceki = nullptr;

// A missing export gives null, which survives the casts and is what hazir() looks for.
template <class T>
T al(const char* ad)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(dbg.modul, ad)));
}

// Called from kur(), so that no library has to be loaded during a crash. Without the library the
// report still has its header and thread list, with a note in place of each stack.
void dbghelp_yukle()
{
    dbg.modul = LoadLibraryW(L"dbghelp.dll");
    if (!dbg.modul)
        return;
    dbg.SymInitialize = al<SymInitializeT>("SymInitialize");
    dbg.SymSetOptions = al<SymSetOptionsT>("SymSetOptions");
    dbg.StackWalk64 = al<StackWalk64T>("StackWalk64");
    dbg.SymFromAddr = al<SymFromAddrT>("SymFromAddr");
    dbg.SymFunctionTableAccess64 = al<PFUNCTION_TABLE_ACCESS_ROUTINE64>("SymFunctionTableAccess64");
    dbg.SymGetModuleBase64 = al<PGET_MODULE_BASE_ROUTINE64>("SymGetModuleBase64");
}

const char* istisna_adi(DWORD kod)
{
    switch (kod) {
    case EXCEPTION_ACCESS_VIOLATION: return "EXCEPTION_ACCESS_VIOLATION (bellek erişim hatası)";
    case EXCEPTION_STACK_OVERFLOW: return "EXCEPTION_STACK_OVERFLOW (yığın taştı)";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "EXCEPTION_INT_DIVIDE_BY_ZERO (sıfıra bölme)";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "EXCEPTION_ILLEGAL_INSTRUCTION (geçersiz komut)";
    case EXCEPTION_IN_PAGE_ERROR: return "EXCEPTION_IN_PAGE_ERROR";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case EXCEPTION_BREAKPOINT: return "EXCEPTION_BREAKPOINT";
    case EXCEPTION_PRIV_INSTRUCTION: return "EXCEPTION_PRIV_INSTRUCTION";
    case 0xE06D7363: return "yakalanmamış C++ istisnası";
    default: return "yakalanmamış istisna";
    }
}

// Takes the context by value because StackWalk64 changes it from frame to frame. The registers of
// the stopped thread give the first frame, and each call then moves c to the caller.
void yigin_yaz(HANDLE is, CONTEXT baglam)
{
    if (!dbg.hazir()) {
        yaz("  (DbgHelp yok: yığın yazılamadı)\n");
        return;
    }
    STACKFRAME64 c{};
    DWORD makine = 0;
#if defined(_M_X64) || defined(__x86_64__)
    makine = IMAGE_FILE_MACHINE_AMD64;
    c.AddrPC.Offset = baglam.Rip;
    c.AddrFrame.Offset = baglam.Rbp;
    c.AddrStack.Offset = baglam.Rsp;
#elif defined(_M_ARM64) || defined(__aarch64__)
    makine = IMAGE_FILE_MACHINE_ARM64;
    c.AddrPC.Offset = baglam.Pc;
    c.AddrFrame.Offset = baglam.Fp;
    c.AddrStack.Offset = baglam.Sp;
#elif defined(_M_IX86) || defined(__i386__)
    makine = IMAGE_FILE_MACHINE_I386;
    c.AddrPC.Offset = baglam.Eip;
    c.AddrFrame.Offset = baglam.Ebp;
    c.AddrStack.Offset = baglam.Esp;
#endif
    c.AddrPC.Mode = c.AddrFrame.Mode = c.AddrStack.Mode = AddrModeFlat;
    // SYMBOL_INFO ends in a one-character name array, so the extra 256 bytes hold the name that
    // runs past it; MaxNameLen states that limit.
    alignas(SYMBOL_INFO) char tampon[sizeof(SYMBOL_INFO) + 256];
    // The limit of 64 frames also ends the walk when a damaged stack leads in circles.
    for (int i = 0; i < 64; ++i) {
        if (!dbg.StackWalk64(makine, GetCurrentProcess(), is, &c, &baglam, nullptr,
                             dbg.SymFunctionTableAccess64, dbg.SymGetModuleBase64, nullptr))
            break;
        if (c.AddrPC.Offset == 0)
            break;
        yaz("  ");
        yaz_hex(std::uintptr_t(c.AddrPC.Offset));
        auto* sembol = reinterpret_cast<SYMBOL_INFO*>(tampon);
        std::memset(tampon, 0, sizeof tampon);
        sembol->SizeOfStruct = sizeof(SYMBOL_INFO);
        sembol->MaxNameLen = 255;
        DWORD64 kayma = 0;
        // An address without a symbol is printed alone. Otherwise kayma, the distance from the
        // symbol's start, follows the name, as in "name+0x1c".
        if (dbg.SymFromAddr(GetCurrentProcess(), c.AddrPC.Offset, &kayma, sembol)) {
            yaz(" ");
            yaz(sembol->Name);
            yaz("+");
            yaz_hex(std::uintptr_t(kayma));
        }
        yaz("\n");
    }
}

void rapor_yaz(const char* ariza, std::uintptr_t adres, bool adres_var, const CONTEXT& baglam)
{
    baslik_yaz(ariza, adres, adres_var);
    if (dbg.SymSetOptions)
        dbg.SymSetOptions(SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS);
    // TRUE registers the modules already loaded in the process; without them SymFromAddr could not
    // name any address.
    if (dbg.SymInitialize)
        dbg.SymInitialize(GetCurrentProcess(), nullptr, TRUE);

    const DWORD ben = GetCurrentThreadId();
    yaz("--- İş parçacığı ");
    yaz_sayi(ben);
    yaz(" [çöken] ---\n");
    yigin_yaz(GetCurrentThread(), baglam);

    // The snapshot covers the threads of the whole system, hence the check of the owning process
    // below.
    HANDLE anlik = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (anlik != INVALID_HANDLE_VALUE) {
        THREADENTRY32 g{};
        // Thread32First fails unless the size is filled in beforehand.
        g.dwSize = sizeof g;
        for (BOOL var = Thread32First(anlik, &g); var; var = Thread32Next(anlik, &g)) {
            if (g.th32OwnerProcessID != GetCurrentProcessId() || g.th32ThreadID == ben)
                continue;
            HANDLE is = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION,
                                   FALSE, g.th32ThreadID);
            if (!is)
                continue;
            yaz("--- İş parçacığı ");
            yaz_sayi(g.th32ThreadID);
            yaz(" ---\n");
            // The thread must stand still while its registers and stack are read. DWORD(-1) means
            // it could not be suspended, so it gets neither a walk nor a resume.
            if (SuspendThread(is) != DWORD(-1)) {
                CONTEXT c{};
                // Selects which registers GetThreadContext fills in, so it is set before the call.
                c.ContextFlags = CONTEXT_FULL;
                if (GetThreadContext(is, &c))
                    yigin_yaz(is, c);
                else
                    yaz("  (bağlam alınamadı)\n");
                ResumeThread(is);
            }
            CloseHandle(is);
        }
        CloseHandle(anlik);
    }
    yaz("=== rapor sonu ===\n");
    FlushFileBuffers(gunluk);
}

LONG WINAPI istisna_suzgeci(EXCEPTION_POINTERS* ep)
{
    if (InterlockedCompareExchange(&isleniyor, 1, 0) == 0 && ep && ep->ExceptionRecord) {
        const auto* r = ep->ExceptionRecord;
        // For an access violation the second parameter is the data address that was touched. Other
        // exceptions report the address of the instruction instead.
        const bool erisim = r->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r->NumberParameters >= 2;
        rapor_yaz(istisna_adi(r->ExceptionCode),
                  erisim ? std::uintptr_t(r->ExceptionInformation[1]) : std::uintptr_t(r->ExceptionAddress),
                  true, *ep->ContextRecord);
    }
    // Reached with or without a report, so an earlier filter or the system's own handling still
    // gets the exception.
    return onceki ? onceki(ep) : EXCEPTION_CONTINUE_SEARCH;
}

// abort() brings no exception record, so the handler captures its own registers and the stack
// starts here. The default action is then restored for the abort that follows.
void abort_isleyici(int)
{
    if (InterlockedCompareExchange(&isleniyor, 1, 0) == 0) {
        CONTEXT c{};
        RtlCaptureContext(&c);
        rapor_yaz("SIGABRT (abort)", 0, false, c);
    }
    signal(SIGABRT, SIG_DFL);
}

} // namespace

void is_parcacigi_hazirla()
{
    // Keep enough stack for the filter after a stack overflow.
    ULONG boyut = 64 * 1024;
    // Applies to the calling thread only, so other threads have to call this function themselves.
    SetThreadStackGuarantee(&boyut);
}

bool kur(const QString& klasor)
{
    if (kuruldu.load())
        return true;
    if (!QDir().mkpath(klasor))
        return false;
    const QString dosya = QDir(klasor).filePath(QString::fromLatin1(DOSYA_ADI));
    // Append access without general write access puts each write at the end, and OPEN_ALWAYS keeps
    // earlier reports. The temporary string behind utf16() lives until the call is over.
    gunluk = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(dosya).utf16()),
                         FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (gunluk == INVALID_HANDLE_VALUE)
        return false;
    dbghelp_yukle();
    is_parcacigi_hazirla();
    // Installed after the log and DbgHelp are ready, because the filter can run from this moment
    // on.
    onceki = SetUnhandledExceptionFilter(istisna_suzgeci);
    signal(SIGABRT, abort_isleyici);
    yol = dosya;
    kuruldu.store(true);
    return true;
}

} // namespace cokme
#endif

namespace cokme {
bool kurulu() { return kuruldu.load(); }
QString gunluk_yolu() { return yol; }
} // namespace cokme
