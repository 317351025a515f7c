// Two whole-process figures against the local development server: start-up to the first shown
// login window, and login to the main window shown. The bench starts itself again as a child
// process (AVELORA_BENCH_ALT) that runs the program's start-up path and reports when the window
// is on screen; the parent measures from process start to that report.

#include "api_client.h"
#include "pencere/ana_pencere.h"
#include "hesap/giris_penceresi.h"
#include "olcumler.h"
#include "pencere/pencereler.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWindow>
#include <QTextStream>

namespace {
const QByteArray ALT = "AVELORA_BENCH_ALT";
const QString PAROLA = QStringLiteral("Bench-Parola-123");
const QString EPOSTA = QStringLiteral("bench@buro.com");

// The server binary: AVELORA_SUNUCU_PROGRAMI, else beside the bench in the build tree.
QString sunucu_programi()
{
    const QString ortam = qEnvironmentVariable("AVELORA_SUNUCU_PROGRAMI");
    if (!ortam.isEmpty())
        return ortam;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../sunucu/avelora-sunucu"));
}

struct YerelSunucu
{
    QTemporaryDir klasor;
    QProcess surec;
    QString adres;

    bool baslat()
    {
        surec.setProgram(sunucu_programi());
        surec.setArguments({"--port", "0", "--veri", klasor.path()});
        surec.start();
        QByteArray cikti;
        const QRegularExpression desen(QStringLiteral("(http://127\\.0\\.0\\.1:\\d+)"));
        for (int i = 0; i < 150 && adres.isEmpty(); ++i) {
            surec.waitForReadyRead(100);
            cikti += surec.readAllStandardOutput();
            const auto m = desen.match(QString::fromUtf8(cikti));
            if (m.hasMatch())
                adres = m.captured(1);
        }
        return !adres.isEmpty();
    }
    ~YerelSunucu()
    {
        surec.terminate();
        if (!surec.waitForFinished(5000)) {
            surec.kill();
            surec.waitForFinished(5000);
        }
    }
    // A lawyer account through the real registration (code from the outbox).
    bool hesap_ac()
    {
        try {
            ApiIstemcisi api(adres);
            api.kayit_kodu_iste(EPOSTA);
            QFile f(QDir(klasor.filePath(QStringLiteral("giden"))).filePath(EPOSTA + QStringLiteral(".txt")));
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QString kod = QRegularExpression(QStringLiteral("Kod: (\\d{6})")).match(QString::fromUtf8(f.readAll())).captured(1);
            api.kayit(Kayit{{"tur", "avukat"}, {"ad", "Deneme"}, {"soyad", "Ölçüm"}, {"eposta", ss(EPOSTA)},
                            {"parola", ss(PAROLA)}, {"adres", ""}, {"telefon", nullptr}, {"buro_adi", nullptr},
                            {"kosul_onay", true}, {"eposta_kodu", ss(kod)}, {"baro_kodu", "istanbul"}, {"sicil_no", "99001"}});
            return true;
        } catch (...) {
            return false;
        }
    }
};

// Runs the event loop until `kosul` holds or the time is up.
template <class F>
bool bekle(F kosul, int en_cok_ms)
{
    QElapsedTimer t;
    t.start();
    while (!kosul()) {
        if (t.elapsed() > en_cok_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool gosterildi(QWidget* w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

// Child side: the start-up path of the program up to the login window, then (for "giris") the
// login. Prints "HAZIR <ms>" and leaves the process.
qint64 alt_surec(const QByteArray& tur)
{
    QTextStream cikti(stdout);
    // main has made the application, its fonts and style sheet, as the program does.
    modu_ac();
    GirisPenceresi* g = pencereler().giris;
    if (!g || !bekle([g] { return gosterildi(g); }, 20000))
        return -1;
    if (tur == "acilis") {
        cikti << "HAZIR 0" << Qt::endl;
        std::exit(0);
    }
    QElapsedTimer sure;
    sure.start();
    g->giris_yap(EPOSTA, PAROLA);
    if (!bekle([] { return gosterildi(pencereler().ana); }, 30000))
        return -1;
    cikti << "HAZIR " << sure.elapsed() << Qt::endl;
    std::exit(0);
}

// Parent side: runs the child and returns its figure (or the parent's wall time to "HAZIR").
qint64 cocugu_calistir(const QByteArray& tur, const QString& adres, bool cocugun_olcusu)
{
    QProcess cocuk;
    QTemporaryDir ayarlar; // the child's settings stay out of the user's own
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), ayarlar.path());
    ortam.insert(QString::fromLatin1(ALT), QString::fromLatin1(tur));
    ortam.insert(QStringLiteral("AVELORA_SUNUCU"), adres);
    cocuk.setProcessEnvironment(ortam);
    cocuk.setProgram(QCoreApplication::applicationFilePath());
    cocuk.setArguments({tur == "acilis" ? QStringLiteral("acilis_giris_penceresi_ms") : QStringLiteral("giris_ana_pencere_ms")});
    QElapsedTimer sure;
    sure.start();
    cocuk.start();
    QByteArray cikti;
    const QRegularExpression desen(QStringLiteral("HAZIR (\\d+)"));
    while (sure.elapsed() < 60000) {
        cocuk.waitForReadyRead(50);
        cikti += cocuk.readAllStandardOutput();
        const auto m = desen.match(QString::fromUtf8(cikti));
        if (m.hasMatch()) {
            const qint64 gecen = sure.elapsed();
            cocuk.waitForFinished(5000);
            return cocugun_olcusu ? m.captured(1).toLongLong() : gecen;
        }
        if (cocuk.state() == QProcess::NotRunning)
            break;
    }
    cocuk.kill();
    cocuk.waitForFinished(2000);
    return -1;
}
} // namespace

qint64 acilis_giris_penceresi_ms()
{
    const QByteArray alt = qgetenv(ALT);
    if (!alt.isEmpty())
        return alt_surec(alt);
    YerelSunucu s;
    if (!s.baslat())
        return -1;
    return cocugu_calistir("acilis", s.adres, false);
}

qint64 giris_ana_pencere_ms()
{
    const QByteArray alt = qgetenv(ALT);
    if (!alt.isEmpty())
        return alt_surec(alt);
    YerelSunucu s;
    if (!s.baslat() || !s.hesap_ac())
        return -1;
    return cocugu_calistir("giris", s.adres, true);
}
