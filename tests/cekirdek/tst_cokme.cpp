// The crash log, seen from outside: a helper program with two extra threads crashes on purpose;
// its report must name the fault and hold one stack per thread.

#include "test_kaydi.h"
#include "test_ortami.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_cokme {

class TstCokme : public QObject
{
    Q_OBJECT

    // Runs the helper with HOME in `ev`; returns the crash log's text.
    static QString cokert(const QString& ev, const QString& kip, QProcess::ExitStatus& durum)
    {
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("HOME"), ev);
        // Under AddressSanitizer its own handlers would take these signals first.
        ortam.insert(QStringLiteral("ASAN_OPTIONS"),
                     QStringLiteral("handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigfpe=0:"
                                    "handle_sigill=0:detect_leaks=0"));
        p.setProcessEnvironment(ortam);
        p.start(QStringLiteral(COKME_DENEME), {kip});
        if (!p.waitForFinished(30000))
            return {};
        durum = p.exitStatus();
        QFile f(ev + QStringLiteral("/AppData/Local/Avelora/Logs/cokme.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    // The report split into thread sections.
    static QStringList bolumler(const QString& rapor)
    {
        QStringList b = rapor.split(QStringLiteral("--- İş parçacığı "));
        b.removeFirst(); // the header
        return b;
    }

private slots:
    void initTestCase() { test_ortami::hazirla(); }

    void rapor_her_is_parcacigini_verir_data()
    {
        QTest::addColumn<QString>("kip");
        QTest::addColumn<QString>("ariza");
        QTest::addColumn<bool>("adres_var");
        QTest::newRow("boş göstericiye yazma") << "bos-yazma" << "SIGSEGV" << true;
        QTest::newRow("abort") << "abort" << "SIGABRT" << false;
    }
    void rapor_her_is_parcacigini_verir()
    {
        QFETCH(QString, kip);
        QFETCH(QString, ariza);
        QFETCH(bool, adres_var);
        QTemporaryDir ev;
        QProcess::ExitStatus durum = QProcess::NormalExit;
        const QString rapor = cokert(ev.path(), kip, durum);
        QCOMPARE(durum, QProcess::CrashExit);

        QVERIFY2(rapor.contains(QStringLiteral("Arıza: ") + ariza), qPrintable(rapor));
        QVERIFY(rapor.contains(QStringLiteral("Sürüm: " AVELORA_SURUM)));
        QVERIFY(rapor.contains(QRegularExpression(QStringLiteral("Zaman: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"))));
        QCOMPARE(rapor.contains(QStringLiteral("Adres: 0x0\n")), adres_var);
        QVERIFY(rapor.contains(QStringLiteral("=== rapor sonu ===")));

        const QStringList b = bolumler(rapor);
        QCOMPARE(b.size(), 3);
        // Each thread's own function is in its own section; the crashing one is marked.
        auto bolum = [&](const char* islev) {
            for (const QString& s : b)
                if (s.contains(QLatin1String(islev)))
                    return s;
            return QString();
        };
        const QString ana = bolum("ana_is_parcacigi_");
        const QString birinci = bolum("birinci_yardimci_bekler");
        const QString ikinci = bolum("ikinci_yardimci_bekler");
        QVERIFY2(!ana.isEmpty() && !birinci.isEmpty() && !ikinci.isEmpty(), qPrintable(rapor));
        QVERIFY(ana.contains(QStringLiteral("[çöken]")));
        QVERIFY(birinci != ana && ikinci != ana && birinci != ikinci);
        QVERIFY(birinci.contains(QStringLiteral("(yardimci-1)")));
        QVERIFY(ikinci.contains(QStringLiteral("(yardimci-2)")));
        QCOMPARE(rapor.count(QStringLiteral("[çöken]")), 1);
    }

    void gunluk_eklenerek_yazilir()
    {
        QTemporaryDir ev;
        QProcess::ExitStatus durum = QProcess::NormalExit;
        cokert(ev.path(), QStringLiteral("bos-yazma"), durum);
        const QString rapor = cokert(ev.path(), QStringLiteral("abort"), durum);
        QCOMPARE(rapor.count(QStringLiteral("=== Avelora çöktü ===")), 2);
        QVERIFY(rapor.indexOf(QStringLiteral("SIGSEGV")) < rapor.indexOf(QStringLiteral("SIGABRT")));
    }
};

AVELORA_TEST(TstCokme)
} // namespace tst_cokme

#include "tst_cokme.moc"
