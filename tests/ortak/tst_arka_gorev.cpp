#include "test_kaydi.h"
#include "ortak/arka_gorev.h"
#include "kapanis.h"

#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include "test_turleri.h"

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_arka_gorev {

namespace {

using namespace std::chrono_literals;

// A gate the work functions wait at, with counts of what has happened. Shared by value
// (shared_ptr) with the work, as every work function must capture.
class Kapi
{
public:
    void gir()
    {
        std::unique_lock l(m_);
        ++baslayan_;
        ++calisan_;
        en_fazla_ = std::max(en_fazla_, calisan_);
        cv_.notify_all();
        cv_.wait(l, [this] { return izin_ > 0; });
        --izin_;
        --calisan_;
        ++biten_;
        cv_.notify_all();
    }
    void ac(int n)
    {
        std::lock_guard l(m_);
        izin_ += n;
        cv_.notify_all();
    }
    // Waits (bounded, so a fault fails the test instead of hanging it) until `n` have started.
    bool baslayan_olsun(int n)
    {
        std::unique_lock l(m_);
        return cv_.wait_for(l, 20s, [&] { return baslayan_ >= n; });
    }
    int baslayan() { std::lock_guard l(m_); return baslayan_; }
    int calisan() { std::lock_guard l(m_); return calisan_; }
    int en_fazla() { std::lock_guard l(m_); return en_fazla_; }
    int biten() { std::lock_guard l(m_); return biten_; }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int izin_ = 0, baslayan_ = 0, calisan_ = 0, en_fazla_ = 0, biten_ = 0;
};

// Lets every finished task post its delivery, then runs the deliveries.
void teslimleri_isle()
{
    QVERIFY(arka::havuz().waitForDone(20000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

enum class Firlat { Calisma, Api, Dogrulama, Sayi };
enum class Silme { Yok, IsBitmedenOnce, TeslimdenOnce };

} // namespace

} // namespace tst_arka_gorev
Q_DECLARE_METATYPE(tst_arka_gorev::Firlat)
namespace tst_arka_gorev {
} // namespace tst_arka_gorev
Q_DECLARE_METATYPE(tst_arka_gorev::Silme)
namespace tst_arka_gorev {

class TstArkaGorev : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { teslimleri_isle(); }

    void yedi_gorevden_altisi_calisir()
    {
        auto kapi = std::make_shared<Kapi>();
        QStringList isci_adlari;
        int arayuzde = 0;
        for (int i = 0; i < 7; ++i)
            calistir(
                this,
                [kapi] {
                    kapi->gir();
                    return QThread::currentThread()->objectName();
                },
                [&](QString ad) {
                    isci_adlari << ad;
                    arayuzde += QThread::currentThread() == QCoreApplication::instance()->thread();
                });

        QVERIFY(kapi->baslayan_olsun(6));
        // The seventh waits in the queue while six are blocked: give the pool every chance to
        // start it wrongly, then check it did not.
        std::this_thread::sleep_for(200ms);
        QCOMPARE(kapi->baslayan(), 6);
        QCOMPARE(kapi->calisan(), 6);
        QCOMPARE(arka::havuz().activeThreadCount(), arka::ISCI_SAYISI);

        kapi->ac(1); // one worker becomes free and takes the seventh
        QVERIFY(kapi->baslayan_olsun(7));
        QCOMPARE(kapi->en_fazla(), 6);

        kapi->ac(6);
        QTRY_COMPARE(isci_adlari.size(), 7);
        QCOMPARE(arayuzde, 7);
        QCOMPARE(kapi->en_fazla(), 6);
        for (const QString& ad : std::as_const(isci_adlari))
            QVERIFY2(ad.startsWith(QLatin1String("avelora-")), qPrintable(ad));
    }

    void sahibi_giden_geri_cagri_atlanir_data()
    {
        QTest::addColumn<Silme>("silme");
        QTest::addColumn<bool>("hatali_yol");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("sahip yasiyor") << Silme::Yok << false << 1;
        QTest::newRow("sahip yasiyor hata") << Silme::Yok << true << 1;
        QTest::newRow("is bitmeden silindi") << Silme::IsBitmedenOnce << false << 0;
        QTest::newRow("is bitmeden silindi hata") << Silme::IsBitmedenOnce << true << 0;
        QTest::newRow("sonuc kuyrukta silindi") << Silme::TeslimdenOnce << false << 0;
        QTest::newRow("sonuc kuyrukta silindi hata") << Silme::TeslimdenOnce << true << 0;
    }
    void sahibi_giden_geri_cagri_atlanir()
    {
        QFETCH(Silme, silme);
        QFETCH(bool, hatali_yol);
        auto kapi = std::make_shared<Kapi>();
        // The callbacks touch their owner, as a page's callbacks do: a delivery to a destroyed
        // owner is a use after free that ASan reports.
        auto* sahip = new QObject;
        int cagri = 0;
        if (hatali_yol)
            calistir(
                sahip,
                [kapi]() -> int {
                    kapi->gir();
                    throw ApiHatasi(QStringLiteral("zaman_asimi"));
                },
                [](int) { QFAIL("success after a failure"); },
                [sahip, &cagri](const Hata&) {
                    sahip->setObjectName(QStringLiteral("hata geldi"));
                    ++cagri;
                });
        else
            calistir(
                sahip,
                [kapi] {
                    kapi->gir();
                    return 42;
                },
                [sahip, &cagri](int v) {
                    sahip->setObjectName(QString::number(v));
                    ++cagri;
                });

        QVERIFY(kapi->baslayan_olsun(1));
        if (silme == Silme::IsBitmedenOnce)
            delete sahip;
        kapi->ac(1);
        QVERIFY(arka::havuz().waitForDone(20000)); // the result is now waiting in the event queue
        if (silme == Silme::TeslimdenOnce)
            delete sahip;
        teslimleri_isle();

        QCOMPARE(kapi->biten(), 1); // the work always runs to its end
        QTEST(cagri, "beklenen");
        if (silme == Silme::Yok) {
            QCOMPARE(sahip->objectName(), hatali_yol ? QStringLiteral("hata geldi") : QStringLiteral("42"));
            delete sahip;
        }
    }

    void hata_turleri_data()
    {
        QTest::addColumn<Firlat>("firlat");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("durum");
        QTest::addColumn<Kayit>("ek");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("api olmayan") << Firlat::Calisma << int(Hata::Tur::Diger) << "" << 0
                                     << Kayit::object() << "disk dolu";
        QTest::newRow("api") << Firlat::Api << int(Hata::Tur::Api) << "kayit_yok" << 404
                             << kayit::coz(R"({"alan":"ad","sira":[2,1]})") << "";
        QTest::newRow("dogrulama") << Firlat::Dogrulama << int(Hata::Tur::Dogrulama) << "" << 0
                                   << Kayit::object() << "Ad boş olamaz.";
        QTest::newRow("istisna olmayan") << Firlat::Sayi << int(Hata::Tur::Diger) << "" << 0
                                         << Kayit::object() << "bilinmeyen hata";
    }
    void hata_turleri()
    {
        QFETCH(Firlat, firlat);
        std::optional<Hata> gelen;
        int basari = 0;
        calistir(
            this,
            [firlat]() -> QString {
                switch (firlat) {
                case Firlat::Calisma:
                    throw std::runtime_error("disk dolu");
                case Firlat::Api:
                    throw ApiHatasi(QStringLiteral("kayit_yok"), 404,
                                    kayit::coz(R"({"alan":"ad","sira":[2,1]})"));
                case Firlat::Dogrulama:
                    throw DogrulamaHatasi(QStringLiteral("Ad boş olamaz."));
                case Firlat::Sayi:
                    throw 42;
                }
                return {};
            },
            [&](QString) { ++basari; },
            [&](const Hata& h) { gelen = h; });
        teslimleri_isle();

        QVERIFY(gelen);
        QCOMPARE(basari, 0);
        QTEST(int(gelen->tur), "tur");
        QTEST(gelen->kod, "kod");
        QTEST(gelen->durum, "durum");
        QFETCH(Kayit, ek);
        QVERIFY(gelen->ek == ek);
        QCOMPARE(kayit::anahtarlar(gelen->ek), kayit::anahtarlar(ek));
        QTEST(gelen->mesaj, "mesaj");
    }

    void geri_cagrisiz_gorev_iz_birakmaz()
    {
        QSignalSpy teslimler(&arka::Dagitici::ornek(), &arka::Dagitici::teslim_istendi);
        QVERIFY(teslimler.isValid());
        auto calisti = std::make_shared<std::atomic<int>>(0);

        calistir(nullptr, [calisti] { ++*calisti; return 1; });
        calistir(nullptr, [calisti] { ++*calisti; });
        calistir(nullptr, [calisti]() -> int { ++*calisti; throw std::runtime_error("yok sayılır"); });
        // Only the other outcome has a callback: nothing to deliver either.
        calistir(nullptr, [calisti]() -> int { ++*calisti; throw ApiHatasi("x"); },
                 [](int) { QFAIL("no success here"); });
        calistir(nullptr, [calisti] { ++*calisti; return 2; }, {},
                 [](const Hata&) { QFAIL("no failure here"); });
        teslimleri_isle();

        QCOMPARE(calisti->load(), 5);
        QCOMPARE(teslimler.count(), 0);
    }

    void sonucsuz_ve_tasinan_sonuclar()
    {
        int bos = 0;
        QByteArray veri;
        calistir(this, [] {}, [&] { ++bos; });
        calistir(this, [] { return QByteArray(1 << 20, 'x'); }, [&](QByteArray v) { veri = std::move(v); });
        teslimleri_isle();
        QCOMPARE(bos, 1);
        QCOMPARE(veri.size(), 1 << 20);
    }

    void firlatan_geri_cagri_programi_dusurmez()
    {
        int firlatan = 0;
        int sonraki = 0;
        calistir(this, [] { return 1; }, [&](int) {
            ++firlatan;
            throw std::runtime_error("geri çağrı bozuk");
        });
        calistir(this, []() -> int { throw ApiHatasi("x"); }, {}, [&](const Hata&) {
            ++firlatan;
            throw 7;
        });
        teslimleri_isle();
        QCOMPARE(firlatan, 2);

        // The dispatcher still delivers afterwards.
        calistir(this, [] { return 2; }, [&](int v) { sonraki = v; });
        QTRY_COMPARE(sonraki, 2);
    }

    // Exit: queued work is dropped, running work runs to its end, and nothing is delivered once
    // the program has started to end. Runs last: it sets the process-wide flag (and clears it).
    void cikista_kuyruk_atilir()
    {
        auto kapi = std::make_shared<Kapi>();
        auto kuyruktaki = std::make_shared<std::atomic<int>>(0);
        int teslim = 0;
        for (int i = 0; i < arka::ISCI_SAYISI; ++i)
            calistir(nullptr, [kapi] { kapi->gir(); return 0; }, [&](int) { ++teslim; });
        QVERIFY(kapi->baslayan_olsun(arka::ISCI_SAYISI));
        for (int i = 0; i < 3; ++i)
            calistir(nullptr, [kuyruktaki] { ++*kuyruktaki; return 0; }, [&](int) { ++teslim; });

        arka::kapat(50); // running work is still blocked: kapat gives up after its short wait
        kapi->ac(arka::ISCI_SAYISI);
        teslimleri_isle();
        QCOMPARE(kapi->biten(), arka::ISCI_SAYISI);
        QCOMPARE(kuyruktaki->load(), 0);
        QCOMPARE(teslim, 0);

        kapanis::sifirla();
        int sonra = 0;
        calistir(nullptr, [] { return 3; }, [&](int v) { sonra = v; });
        QTRY_COMPARE(sonra, 3);
    }
};

AVELORA_TEST(TstArkaGorev)
} // namespace tst_arka_gorev

#include "tst_arka_gorev.moc"
