// The start of the demo office by scripts/run.sh: the demo account is printed exactly once, both
// on the first start (which seeds the data) and on later starts over the same data folder.

#include "test_kaydi.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_demo_sunucusu {

namespace {

// Sources the script as run.sh does, starts the server, stops it again; returns everything
// printed (the server's output included).
QString baslat_ve_durdur(const QString& veri)
{
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("AVELORA_VERI"), veri);
    ortam.remove(QStringLiteral("AVELORA_SUNUCU"));
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString betik = QStringLiteral(AVELORA_KAYNAK_KOKU "/scripts/demo_sunucusu.sh");
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QStringLiteral("set -euo pipefail; . \"$1\"; demo_sunucusu \"$2\"; "
                            "curl -fsS \"$AVELORA_SUNUCU/surum\" >/dev/null; "
                            "kill \"$SUNUCU_PID\"; wait \"$SUNUCU_PID\" || true"),
             QStringLiteral("demo"), betik, YerelSunucu::program()});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromUtf8(p.readAll());
}

} // namespace

class TstDemoSunucusu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        if (YerelSunucu::program().isEmpty())
            QSKIP("the local development server is not built");
    }

    void hesap_bir_kez_yazilir()
    {
        QTemporaryDir veri;
        QVERIFY(veri.isValid());
        const QString hesap = QStringLiteral("avukat@demo.avelora.test");

        const QString ilk = baslat_ve_durdur(veri.path());
        QVERIFY2(QFile::exists(QDir(veri.path()).filePath(QStringLiteral("demo.txt"))), qPrintable(ilk));
        QVERIFY2(ilk.count(hesap) == 1, qPrintable(ilk));

        const QString sonraki = baslat_ve_durdur(veri.path());
        QVERIFY2(sonraki.count(hesap) == 1, qPrintable(sonraki));
        QVERIFY2(!sonraki.contains(QStringLiteral("Demo verisi zaten var")), qPrintable(sonraki));
    }
};

AVELORA_TEST(TstDemoSunucusu)
} // namespace tst_demo_sunucusu

#include "tst_demo_sunucusu.moc"
