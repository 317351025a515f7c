/*
 * Turns a stored PDF or picture into text by running outside programs one after another, each run
 * bounded. A call first takes a place at a gate shared by the whole process, then starts a clock
 * whose remaining time is handed to each child, so later pages get what earlier ones left. A PDF
 * is drawn into page images in a temporary folder, and the pages are read in order and joined; a
 * picture goes straight to the reading step. Text is handed over only when every page succeeded;
 * otherwise the state tells the caller why.
 */
#include "tebligat_ocr.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <sys/resource.h>

namespace sunucu::ocr {

namespace {

constexpr qsizetype AZAMI_OCR_METNI = 2 * 1024 * 1024;
constexpr rlim_t AZAMI_CIKTI_DOSYASI = 128ULL * 1024 * 1024;   // one drawn page (grey, uncompressed)

// At most a few readings at once: each keeps a core busy for seconds, and the machine also
// answers every other request.
class OcrKapisi {
public:
    // Waits up to bekleme for a free place. A limit of 0 or less counts as 1, so such a setting
    // cannot shut the gate for good. On false no place was taken, and cik must not be called.
    bool gir(int sinir, std::chrono::milliseconds bekleme)
    {
        std::unique_lock k(kilit_);
        if (!bos_.wait_for(k, bekleme, [&] { return icerde_ < std::max(1, sinir); }))
            return false;
        ++icerde_;
        return true;
    }
    void cik()
    {
        {
            std::lock_guard k(kilit_);
            --icerde_;
        }
        bos_.notify_one();
    }

private:
    std::mutex kilit_;
    std::condition_variable bos_;
    int icerde_ = 0;
};

OcrKapisi& ocr_kapisi()
{
    static OcrKapisi k;
    return k;
}

struct CocukSonucu {
    bool basladi = false;
    bool zaman_asimi = false;
    bool normal_cikis = false;
    int cikis_kodu = -1;
    QByteArray cikti;
};

// One child with its limits; the wall clock left is the caller's.
CocukSonucu cocuk_calistir(const QString& program, const QStringList& arg, const QString& klasor, qint64 kalan_ms,
                           int bellek_mb)
{
    CocukSonucu s;
    QProcess p;
    p.setProgram(program);
    p.setArguments(arg);
    p.setWorkingDirectory(klasor);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // A small, known environment: one thread for tesseract (two cores serve the whole server),
    // the model folder when the machine names one.
    QProcessEnvironment ortam;
    const QProcessEnvironment sistem = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("PATH"), sistem.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")));
    ortam.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    ortam.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    if (sistem.contains(QStringLiteral("TESSDATA_PREFIX")))
        ortam.insert(QStringLiteral("TESSDATA_PREFIX"), sistem.value(QStringLiteral("TESSDATA_PREFIX")));
    p.setProcessEnvironment(ortam);
    // Whole seconds rounded up: 1500 ms left gives 2, and nothing left still gives 1. The soft
    // limit ends the child with a signal; the hard limit, one second later, ends it even if it
    // ignores that signal.
    const rlim_t cpu = static_cast<rlim_t>(std::max<qint64>(1, (kalan_ms + 999) / 1000));
    const rlim_t bellek = static_cast<rlim_t>(bellek_mb) * 1024 * 1024;
    p.setChildProcessModifier([cpu, bellek] {
        // Runs between fork and exec: only async-signal-safe calls.
        const rlimit islemci{cpu, cpu + 1}, adres{bellek, bellek}, dosya{AZAMI_CIKTI_DOSYASI, AZAMI_CIKTI_DOSYASI},
            cekirdek{0, 0};
        setrlimit(RLIMIT_CPU, &islemci);
        setrlimit(RLIMIT_AS, &adres);
        setrlimit(RLIMIT_FSIZE, &dosya);
        setrlimit(RLIMIT_CORE, &cekirdek);
    });
    QElapsedTimer gecen;
    gecen.start();
    p.start();
    if (!p.waitForStarted(static_cast<int>(std::min<qint64>(kalan_ms, 10000))))
        return s;
    s.basladi = true;
    // Waits in slices of at most 200 ms, so the clock and the output size are checked again even
    // while the child is silent. Reading as it goes also keeps the pipe from filling up and
    // blocking the child.
    while (p.state() != QProcess::NotRunning && gecen.elapsed() < kalan_ms && s.cikti.size() <= AZAMI_OCR_METNI) {
        p.waitForReadyRead(static_cast<int>(std::clamp<qint64>(kalan_ms - gecen.elapsed(), 1, 200)));
        s.cikti += p.readAllStandardOutput();
    }
    // Still running means that the time or the output limit was reached. If the output alone was
    // too much, zaman_asimi and normal_cikis both stay false, which oku reports as basarisiz
    // rather than sure_doldu.
    if (p.state() != QProcess::NotRunning) {
        s.zaman_asimi = gecen.elapsed() >= kalan_ms;
        p.kill();
        p.waitForFinished(5000);
        return s;
    }
    s.cikti += p.readAllStandardOutput();
    s.normal_cikis = p.exitStatus() == QProcess::NormalExit;
    s.cikis_kodu = p.exitCode();
    return s;
}

}  // namespace

Sonuc oku(const QString& yol, bool pdf, const Sinirlar& sinirlar)
{
    Sonuc sonuc;
    const QString tesseract = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tesseract.isEmpty() || (pdf && pdftoppm.isEmpty())) {
        sonuc.durum = Durum::program_yok;
        return sonuc;
    }
    const qint64 toplam_ms = static_cast<qint64>(sinirlar.sure_sn) * 1000;
    // Waiting for a place has a limit of the same length as the reading but is timed apart from
    // it: with 60 s, a call may wait 59 s and still get the full 60 s to read.
    if (!ocr_kapisi().gir(sinirlar.ayni_anda, std::chrono::milliseconds(toplam_ms))) {
        sonuc.durum = Durum::sure_doldu;
        return sonuc;
    }
    // Declared after the place was taken and before the folder, so every later return gives the
    // place back, and does so once the folder is gone.
    struct Cikis {
        ~Cikis() { ocr_kapisi().cik(); }
    } cikis;

    QElapsedTimer gecen;
    gecen.start();
    auto kalan = [&] { return toplam_ms - gecen.elapsed(); };
    // Private (mode 0700) and removed with everything in it when this function returns.
    const QString ust = sinirlar.gecici.isEmpty() ? QDir::tempPath() : sinirlar.gecici;
    QDir().mkpath(ust);
    QTemporaryDir klasor(QDir(ust).filePath(QStringLiteral("ocr-XXXXXX")));
    // sonuc starts as basarisiz, so here and below a plain return reports a failed reading.
    if (!klasor.isValid())
        return sonuc;

    QStringList sayfalar;
    if (pdf) {
        // The child works inside klasor, so yol has to be an absolute path; a relative one would
        // be looked up there.
        const CocukSonucu c = cocuk_calistir(
            pdftoppm,
            {QStringLiteral("-gray"), QStringLiteral("-scale-to"), QString::number(sinirlar.uzun_kenar), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QString::number(std::max(1, sinirlar.sayfa)), yol,
             klasor.filePath(QStringLiteral("sayfa"))},
            klasor.path(), kalan(), sinirlar.bellek_mb);
        if (c.zaman_asimi) {
            sonuc.durum = Durum::sure_doldu;
            return sonuc;
        }
        // pdftoppm: 1 the file cannot be opened, 3 it is locked.
        if (c.normal_cikis && (c.cikis_kodu == 1 || c.cikis_kodu == 3)) {
            sonuc.durum = Durum::belge_bozuk;
            return sonuc;
        }
        if (!c.normal_cikis || c.cikis_kodu != 0)
            return sonuc;
        // Name order is page order, because pdftoppm pads the page numbers to one width.
        for (const QString& ad : QDir(klasor.path()).entryList({QStringLiteral("sayfa*.pgm")}, QDir::Files, QDir::Name))
            sayfalar << klasor.filePath(ad);
        if (sayfalar.isEmpty()) {
            sonuc.durum = Durum::belge_bozuk;
            return sonuc;
        }
    } else {
        sayfalar << yol;
    }

    std::string metin;
    for (const QString& sayfa : sayfalar) {
        if (kalan() <= 0) {
            sonuc.durum = Durum::sure_doldu;
            return sonuc;
        }
        const CocukSonucu c = cocuk_calistir(tesseract, {sayfa, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("tur")},
                                             klasor.path(), kalan(), sinirlar.bellek_mb);
        if (c.zaman_asimi) {
            sonuc.durum = Durum::sure_doldu;
            return sonuc;
        }
        if (!c.normal_cikis || c.cikis_kodu != 0)
            return sonuc;
        // The read loop can pass the limit with its last piece, hence the cut to 2 MiB for each
        // page.
        metin += c.cikti.left(AZAMI_OCR_METNI).toStdString();
        metin += '\n';
        // Counted as each page is done: after a failure on page 3, sayfa is 2 while metin stays
        // empty.
        ++sonuc.sayfa;
        // A drawn page is large: gone as soon as it is read.
        if (pdf)
            QFile::remove(sayfa);
    }
    sonuc.durum = Durum::tamam;
    sonuc.metin = std::move(metin);
    return sonuc;
}

}  // namespace sunucu::ocr
