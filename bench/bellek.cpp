// The program's memory with 10,000 case files loaded: a fresh process (this program started
// again with AVELORA_BENCH_BELLEK) parses the server's answer as the client does, fills the case
// files page, shows and paints it, and reports its resident set from /proc/self/status.

#include "dosya/dosyalar_sayfasi.h"
#include "kayit.h"
#include "olcumler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QByteArray BELLEK_ALT = "AVELORA_BENCH_BELLEK";

// VmRSS in whole megabytes; -1 when it cannot be read.
qint64 yerlesik_mb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("VmRSS:\\s*(\\d+) kB")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? (m.captured(1).toLongLong() + 512) / 1024 : -1;
}

qint64 cocukta_olc()
{
    // The answer as text, parsed here as the API client parses it.
    const QByteArray metin = QByteArray::fromStdString(dosyalar_10000_cevabi().dump());
    auto* sayfa = new DosyalarSayfasi;
    sayfa->resize(1200, 800);
    sayfa->listeyi_doldur(kayit::coz(metin));
    sayfa->show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return yerlesik_mb();
}

} // namespace

qint64 dosyalar_10000_bellek_mb()
{
    if (qEnvironmentVariableIsSet(BELLEK_ALT.constData()))
        return cocukta_olc();
    QProcess cocuk;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QString::fromLatin1(BELLEK_ALT), QStringLiteral("1"));
    cocuk.setProcessEnvironment(ortam);
    cocuk.start(QCoreApplication::applicationFilePath(), {QStringLiteral("dosyalar_10000_bellek_mb")});
    if (!cocuk.waitForFinished(60000))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("dosyalar_10000_bellek_mb: (-?\\d+)"))
                       .match(QString::fromUtf8(cocuk.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}
