#include "yerel_sunucu.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

YerelSunucu::~YerelSunucu() { durdur(); }

QString YerelSunucu::program()
{
#ifdef AVELORA_SUNUCU_PROGRAMI
    return QStringLiteral(AVELORA_SUNUCU_PROGRAMI);
#else
    return {};
#endif
}

bool YerelSunucu::baslat()
{
    if (program().isEmpty()) {
        hata_ = QStringLiteral("the local development server is not built");
        return false;
    }
    if (!klasor_.isValid()) {
        hata_ = QStringLiteral("no temporary folder");
        return false;
    }
    surec_.setProgram(program());
    surec_.setArguments({"--port", "0", "--veri", klasor_.path()});
    surec_.start();
    if (!surec_.waitForStarted(10000)) {
        hata_ = surec_.errorString();
        return false;
    }
    // The first line names the address; allow for a slow (sanitizer) build.
    QByteArray cikti;
    const QRegularExpression desen(QStringLiteral("(http://127\\.0\\.0\\.1:\\d+)"));
    for (int i = 0; i < 150 && adres_.isEmpty(); ++i) {
        surec_.waitForReadyRead(100);
        cikti += surec_.readAllStandardOutput();
        const auto m = desen.match(QString::fromUtf8(cikti));
        if (m.hasMatch())
            adres_ = m.captured(1);
    }
    if (adres_.isEmpty())
        hata_ = QString::fromUtf8(cikti + surec_.readAllStandardError());
    return !adres_.isEmpty();
}

void YerelSunucu::durdur()
{
    if (surec_.state() == QProcess::NotRunning)
        return;
    surec_.terminate();
    if (!surec_.waitForFinished(5000)) {
        surec_.kill();
        surec_.waitForFinished(5000);
    }
}

QString YerelSunucu::son_kod(const QString& eposta) const
{
    QFile f(QDir(QDir(klasor_.path()).filePath(QStringLiteral("giden"))).filePath(eposta + QStringLiteral(".txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString kod;
    auto it = QRegularExpression(QStringLiteral("Kod: (\\d{6})")).globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext())
        kod = it.next().captured(1);
    return kod;
}
