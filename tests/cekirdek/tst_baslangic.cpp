// Start-up without windows: the update guard, folders, settings migration, icon, Turkish texts,
// and the self-check report (in process and by running the built program).

#include "test_kaydi.h"
#include "baslangic.h"
#include "duman.h"
#include "test_ortami.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_baslangic {

using namespace std::chrono_literals;
using baslangic::GuncellemeKarari;

} // namespace tst_baslangic
// The macro specialises a template of Qt's global namespace, so it must stand at global scope;
// that is why the namespace closes above and reopens below. It makes the enum usable as a column
// type in the data tables.
Q_DECLARE_METATYPE(baslangic::GuncellemeKarari)
namespace tst_baslangic {

namespace {
// Asks for the path anew on each call, so it follows changes to the environment made in the middle
// of a test.
QString isaret_yolu() { return QString::fromStdString(baslangic::guncelleme_isareti_yolu()); }

// Puts an empty marker in place whose modification time lies yas seconds in the past. A failing
// QVERIFY leaves only this helper: the test is marked failed, but its caller runs on.
void isaret_koy(std::chrono::seconds yas)
{
    // QFile::open creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(isaret_yolu()).path());
    QFile f(isaret_yolu());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // setFileTime needs an open file. This second open writes nothing, so no later write moves the
    // time set here.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-yas.count()),
                          QFileDevice::FileModificationTime));
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table, and the slot of the same name then runs once per row. The tests share one process, so
// environment variables, QSettings paths and the marker file carry over from one to the next.
class TstBaslangic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test_ortami::hazirla(); }

    // ---- Update guard ----

    void guncelleme_karari_data()
    {
        QTest::addColumn<bool>("guncellendi");
        QTest::addColumn<bool>("isaret_var");
        QTest::addColumn<qint64>("yas_ns"); // now minus the marker's time
        QTest::addColumn<GuncellemeKarari>("beklenen");
        // 64-bit on purpose: a day is 86400 * 1000000000 = 8.64e13 ns, far beyond a 32-bit int.
        const qint64 sn = 1000000000;
        QTest::newRow("işaret yok") << false << false << qint64(0) << GuncellemeKarari::Devam;
        QTest::newRow("taze") << false << true << 5 * sn << GuncellemeKarari::Dur;
        QTest::newRow("599 s") << false << true << 599 * sn << GuncellemeKarari::Dur;
        // The limit is inclusive: at exactly 600 s the marker still stops the start.
        QTest::newRow("tam 600 s durdurur") << false << true << 600 * sn << GuncellemeKarari::Dur;
        // The smallest step past the limit. A comparison in whole seconds would cut this age, and
        // the 600.5 s one below, back to 600 and wrongly stop.
        QTest::newRow("600 s + 1 ns başlatır") << false << true << 600 * sn + 1 << GuncellemeKarari::IsaretiSilDevam;
        QTest::newRow("600,5 s") << false << true << 600 * sn + sn / 2 << GuncellemeKarari::IsaretiSilDevam;
        QTest::newRow("bir gün") << false << true << 86400 * sn << GuncellemeKarari::IsaretiSilDevam;
        // A negative age puts the marker an hour ahead of now; it counts as fresh, not as stale.
        QTest::newRow("gelecekte taze sayılır") << false << true << -3600 * sn << GuncellemeKarari::Dur;
        QTest::newRow("--guncellendi taze işareti siler") << true << true << 5 * sn << GuncellemeKarari::IsaretiSilDevam;
        // The argument decides before the marker is looked at, so the answer is "delete" even with
        // nothing to delete.
        QTest::newRow("--guncellendi, işaret yok") << true << false << qint64(0) << GuncellemeKarari::IsaretiSilDevam;
    }
    void guncelleme_karari()
    {
        QFETCH(bool, guncellendi);
        QFETCH(bool, isaret_var);
        QFETCH(qint64, yas_ns);
        QFETCH(GuncellemeKarari, beklenen);
        // The time is taken once and handed in, so the age is exactly the row's value however
        // slowly the test runs.
        const baslangic::Zaman simdi = std::chrono::system_clock::now();
        std::optional<baslangic::Zaman> isaret;
        // Without a marker the optional stays empty. The cast below cuts to the clock's own tick,
        // so the row with 1 ns extra needs a system clock that counts in nanoseconds.
        if (isaret_var)
            isaret = simdi - std::chrono::duration_cast<baslangic::Zaman::duration>(std::chrono::nanoseconds(yas_ns));
        QCOMPARE(baslangic::guncelleme_karari(guncellendi, isaret, simdi), beklenen);
    }

    void isaret_yolu_localappdata_ya_da_ev()
    {
        // Kept because the variable belongs to the whole process and later tests find the marker
        // through it.
        const QByteArray eski = qgetenv("LOCALAPPDATA");
        QCOMPARE(isaret_yolu(), QString::fromLocal8Bit(eski) + "/Avelora/guncelleme_suruyor");
        // Unset, not merely emptied: now the path has to come from HOME.
        qunsetenv("LOCALAPPDATA");
        QCOMPARE(isaret_yolu(), QString::fromLocal8Bit(qgetenv("HOME")) + "/Avelora/guncelleme_suruyor");
        qputenv("LOCALAPPDATA", eski);
    }

    void koruma_gercek_isaretle_data()
    {
        QTest::addColumn<bool>("isaret_var");
        QTest::addColumn<int>("yas_sn");
        QTest::addColumn<bool>("guncellendi");
        QTest::addColumn<bool>("dur");
        QTest::addColumn<bool>("isaret_kalir");
        QTest::newRow("işaret yok") << false << 0 << false << false << false;
        QTest::newRow("taze işaret durdurur") << true << 10 << false << true << true;
        // The marker's age grows by the real time between creating and checking it. 601 s can only
        // get staler, while the fresh rows at 10 s have 590 s to spare.
        QTest::newRow("bayat işaret silinir") << true << 601 << false << false << false;
        QTest::newRow("--guncellendi siler") << true << 10 << true << false << false;
    }
    void koruma_gercek_isaretle()
    {
        QFETCH(bool, isaret_var);
        QFETCH(int, yas_sn);
        QFETCH(bool, guncellendi);
        QFETCH(bool, dur);
        QFETCH(bool, isaret_kalir);
        // The fresh row leaves its marker behind, so each row starts by clearing it. The result is
        // ignored because there may be no file.
        QFile::remove(isaret_yolu());
        if (isaret_var)
            isaret_koy(std::chrono::seconds(yas_sn));
        // An unrelated argument comes first, so the guard must neither react to it nor look only
        // at the first place.
        std::vector<std::string> arg{"--baska"};
        if (guncellendi)
            arg.push_back(baslangic::GUNCELLENDI_ARGUMANI);
        QCOMPARE(baslangic::guncelleme_korumasi(arg), dur);
        // The decision's side effect: only the row that stops keeps its marker.
        QCOMPARE(QFile::exists(isaret_yolu()), isaret_kalir);
    }

    void gunluk_klasoru_ev_altinda()
    {
        QCOMPARE(baslangic::gunluk_klasoru(),
                 QString::fromLocal8Bit(qgetenv("HOME")) + "/AppData/Local/Avelora/Logs");
    }

    // ---- Settings migration ----

    void ayar_tasima_data()
    {
        QTest::addColumn<QStringList>("guncel_anahtarlar");
        QTest::addColumn<int>("beklenen_sayi");
        QTest::newRow("boş depo: hepsi taşınır") << QStringList() << 3;
        // One current key blocks the whole move, even though giris/tur is not among the old keys:
        // stores are not merged key by key.
        QTest::newRow("tek anahtar: hiçbiri") << QStringList{"giris/tur"} << 0;
    }
    void ayar_tasima()
    {
        QFETCH(QStringList, guncel_anahtarlar);
        QFETCH(int, beklenen_sayi);
        QTemporaryDir kok;
        // Holds for QSettings objects created afterwards, so it must come before the first store
        // is opened.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, kok.path() + "/sistem");
        // A pointer lets the test end a store's life at a chosen point.
        const auto depo = [](const char* uygulama) {
            return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "ZELT",
                                               QString::fromLatin1(uygulama));
        };
        {
            // The stores in this block are destroyed at its end, which writes their values to disk
            // before the same files are opened again below.
            auto eski = depo("Orvanta");
            eski->setValue("giris/eposta", "a@b.c");
            eski->setValue("calisma_alani", "17");
            eski->setValue("raporlar/kapsamli_bolumler", QStringList{"x", "y"});
            // Organisation-wide and system-wide values are fall-backs: never copied, never "held".
            QSettings kurum(QSettings::IniFormat, QSettings::UserScope, "ZELT");
            kurum.setValue("kurum_geneli", 1);
            QSettings sistem(QSettings::IniFormat, QSettings::SystemScope, "ZELT", "Avelora");
            sistem.setValue("sistem_geneli", 1);
            auto guncel = depo("Avelora");
            for (const QString& a : guncel_anahtarlar)
                guncel->setValue(a, "avukat");
        }
        auto guncel = depo("Avelora");
        auto eski = depo("Orvanta");
        // With fall-backs visible, the old store would show a fourth key, kurum_geneli, and the
        // empty current store would look filled and block the move.
        QCOMPARE(baslangic::ayarlari_tasi(*guncel, *eski), beklenen_sayi);
        guncel.reset();

        // Written to disk at once: a fresh reader sees exactly the expected keys.
        QSettings okuyucu(kok.path() + "/ZELT/Avelora.ini", QSettings::IniFormat);
        QStringList beklenen = guncel_anahtarlar;
        if (beklenen_sayi)
            beklenen << "calisma_alani" << "giris/eposta" << "raporlar/kapsamli_bolumler";
        QStringList var = okuyucu.allKeys();
        // Both lists are sorted, so only the set of keys counts, not their order.
        var.sort();
        beklenen.sort();
        QCOMPARE(var, beklenen);
        if (beklenen_sayi) {
            QCOMPARE(okuyucu.value("calisma_alani").toString(), "17");
            // The list must come back as two entries, not as one joined string. The outer brackets
            // keep the macro from splitting at the comma.
            QCOMPARE(okuyucu.value("raporlar/kapsamli_bolumler").toStringList(), (QStringList{"x", "y"}));
        }
        // The QSettings paths still point into kok, which is deleted on return, so the shared
        // preparation runs again for the tests that follow.
        test_ortami::hazirla();
    }

    // ---- Icon and Turkish texts ----

    void program_simgesi_data()
    {
        QTest::addColumn<QString>("ico_durumu"); // "iyi", "bozuk" or "yok"
        QTest::addColumn<bool>("svg");
        QTest::newRow("ikisi") << "iyi" << true;
        QTest::newRow("yalnız ico") << "iyi" << false;
        QTest::newRow("yalnız amblem") << "yok" << true;
        QTest::newRow("bozuk ico, amblem") << "bozuk" << true;
        QTest::newRow("bozuk ico, amblem yok") << "bozuk" << false;
        QTest::newRow("hiçbiri") << "yok" << false;
    }
    void program_simgesi()
    {
        QFETCH(QString, ico_durumu);
        QFETCH(bool, svg);
        // A damaged file counts the same as a missing one in the checks below.
        const bool ico = ico_durumu == "iyi";
        QTemporaryDir varliklar;
        QDir().mkpath(varliklar.path() + "/logo");
        const QString hedef = varliklar.path() + "/logo/avelora.ico";
        if (ico)
            QVERIFY(QFile::copy(QStringLiteral(AVELORA_KAYNAK_KOKU "/client/varliklar/logo/avelora.ico"), hedef));
        // The file exists under the right name but holds plain text, so testing for existence
        // alone would not pass.
        if (ico_durumu == "bozuk") {
            QFile f(hedef);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ico değil");
        }
        // The emblem drawing; a failing one gives null pictures.
        const auto amblem = [svg](int boyut) {
            QPixmap p;
            if (svg) {
                p = QPixmap(boyut, boyut);
                p.fill(Qt::darkGreen);
            }
            return p;
        };
        const QIcon simge = baslangic::program_simgesi(varliklar.path(), amblem);
        // Either source is enough for an icon; it is null only in the last two rows.
        QCOMPARE(simge.isNull(), !ico && !svg);
        QCOMPARE(baslangic::simge_dosyasi_kullanilir(varliklar.path()), ico);
        // With a working drawing every listed size must be offered, also beside a good ico. With
        // the ico alone the sizes are left open.
        if (svg) {
            const QList<QSize> boyutlar = simge.availableSizes();
            for (int b : baslangic::SIMGE_BOYUTLARI)
                QVERIFY2(boyutlar.contains(QSize(b, b)), qPrintable(QString::number(b)));
        }
    }

    void turkce_metinler()
    {
        QVERIFY(baslangic::turkce_yap(*qApp));
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        QCOMPARE(QLocale().territory(), QLocale::Turkey);
        // This text belongs to Qt itself, so it shows that Qt's own translation is loaded, not
        // just the locale set.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
    }

    // ---- Self-check report ----

    void duman_raporu_data()
    {
        QTest::addColumn<int>("birim_sayisi");
        QTest::addColumn<bool>("bozuk_birim");
        QTest::addColumn<bool>("simge");
        QTest::addColumn<bool>("pencere");
        QTest::addColumn<QStringList>("hatalar");
        const QString s = QString::fromUtf8(duman::SIMGE_HATASI);
        QTest::newRow("tamam") << 20 << false << true << true << QStringList();
        // One below the limit: 20 units pass, 19 are reported.
        QTest::newRow("az birim") << 19 << false << true << true << QStringList{"yalnız 19 modül bulundu (paket eksik?)"};
        QTest::newRow("simge") << 20 << false << false << true << QStringList{s};
        QTest::newRow("bozuk birim") << 20 << true << true << true << QStringList{"bozuk: METINLER boş"};
        QTest::newRow("pencere kurulamadı") << 20 << false << true << false << QStringList{"pencere kurulamadı: olmadı"};
        // Fixes the order of the messages: units, icon, unit count, window. An early fault does
        // not end the run, so all four are reported.
        QTest::newRow("hepsi sırayla") << 3 << true << false << false
                                      << QStringList{"bozuk: METINLER boş", s, "yalnız 3 modül bulundu (paket eksik?)",
                                                     "pencere kurulamadı: olmadı"};
    }
    void duman_raporu()
    {
        QFETCH(int, birim_sayisi);
        QFETCH(bool, bozuk_birim);
        QFETCH(bool, simge);
        QFETCH(bool, pencere);
        QFETCH(QStringList, hatalar);
        QTemporaryDir gecici;
        // The report is written to the temporary folder, so each row gets its own and reads no
        // earlier report.
        const QByteArray eski = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(gecici.path()));
        duman::Denetimler d;
        for (int i = 0; i < birim_sayisi; ++i)
            d.birimler.push_back({"saglam", [] {}});
        // Replaces the first unit instead of adding one, so the count stays at 20 and no second
        // message appears.
        if (bozuk_birim)
            d.birimler.front() = {"bozuk", [] { duman::sart(false, "METINLER boş"); }};
        d.simge_tamam = [simge] { return simge; };
        // A window fault is reported by exception; its text ends up after "pencere kurulamadı: ".
        d.pencereleri_kur = [pencere] {
            if (!pencere)
                throw std::runtime_error("olmadı");
        };
        const int kod = duman::calistir(d);
        // Put back before the first check, because a failing QCOMPARE leaves the function at once.
        qputenv("TMPDIR", eski);

        QCOMPARE(kod, hatalar.isEmpty() ? 0 : 1);
        QFile f(gecici.path() + "/avelora-duman.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList satirlar = QString::fromUtf8(f.readAll()).split('\n');
        QCOMPARE(satirlar.first(), QStringLiteral("modül: %1").arg(birim_sayisi));
        QCOMPARE(satirlar.last(), hatalar.isEmpty() ? QStringLiteral("TAMAM") : QStringLiteral("%1 HATA").arg(hatalar.size()));
        // One head line, one line per fault, one verdict: four faults make 6 lines ending in "4
        // HATA". A trailing newline would add an empty line and fail here.
        QCOMPARE(satirlar.size(), hatalar.size() + 2);
        // Only the start is compared, since call frames may follow the message.
        for (int i = 0; i < hatalar.size(); ++i)
            QVERIFY2(satirlar[i + 1].startsWith(hatalar[i]), qPrintable(satirlar[i + 1]));
    }

    void birim_hatasi_en_cok_uc_cerceve()
    {
        duman::Sonuc s;
        duman::birimleri_denetle({{"bozuk", [] { duman::sart(false, "neden"); }}}, s);
        QCOMPARE(s.sayi, 1);
        QCOMPARE(s.hatalar.size(), 1);
        QVERIFY(s.hatalar[0].startsWith("bozuk: neden"));
        // Frames are joined by " < ", so three frames give at most two separators.
        QVERIFY(s.hatalar[0].count(" < ") <= 2);
    }

    void rapor_yerlestirilmis_baglantiyi_izlemez()
    {
        QTemporaryDir d;
        const QString hedef = d.path() + "/baskasinin";
        QFile h(hedef);
        QVERIFY(h.open(QIODevice::WriteOnly));
        h.write("dokunma");
        h.close();
        const QString yol = d.path() + "/avelora-duman.txt";
        // The report's own path is now a link to the other file; writing through it would
        // overwrite that file's text.
        QVERIFY(QFile::link(hedef, yol));
        QVERIFY(duman::raporu_yaz(yol, "modül: 1\nTAMAM"));
        // The link itself must have been replaced by a regular file.
        QVERIFY(!QFileInfo(yol).isSymLink());
        QFile r(yol);
        QVERIFY(r.open(QIODevice::ReadOnly));
        QCOMPARE(r.readAll(), QByteArray("modül: 1\nTAMAM"));
        QVERIFY(h.open(QIODevice::ReadOnly));
        QCOMPARE(h.readAll(), QByteArray("dokunma"));
        // The two are the other file and the report; a temporary file left by the writing would
        // make three.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::System).size(), 2); // no leftovers
    }

    void program_duman_kipi()
    {
        QTemporaryDir gecici;
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        // Lets the program build its windows on a machine without a display.
        ortam.insert("QT_QPA_PLATFORM", "offscreen");
        // Report, marker, logs and settings are steered into the temporary folder, away from those
        // of whoever runs the tests.
        ortam.insert("TMPDIR", gecici.path());
        ortam.insert("HOME", gecici.path());
        ortam.insert("LOCALAPPDATA", gecici.path());
        ortam.insert("XDG_CONFIG_HOME", gecici.path() + "/ayarlar");
        p.setProcessEnvironment(ortam);
        p.start(QStringLiteral(AVELORA_DERLEME_KOKU "/client/avelora"), {"--duman"});
        // Also false if the program could not be started, not only after 60 s.
        QVERIFY(p.waitForFinished(60000));
        const QByteArray cikti = p.readAllStandardOutput();
        QFile f(gecici.path() + "/avelora-duman.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString rapor = QString::fromUtf8(f.readAll());
        // The report is checked before the exit code, so a failed run prints its list of faults.
        QVERIFY2(rapor.startsWith("modül: "), qPrintable(rapor));
        QVERIFY2(rapor.endsWith("TAMAM"), qPrintable(rapor));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // Standard output carries the same report; trimmed because a line end may follow it there.
        QCOMPARE(QString::fromUtf8(cikti).trimmed(), rapor);
    }
};

AVELORA_TEST(TstBaslangic)
} // namespace tst_baslangic

#include "tst_baslangic.moc"
