// The person-sharing dialog when answers cross, against the scripted server: a reload that
// arrives after a newer one is dropped, and a section unticked while its share is still on the
// way is removed with the id that share answers, never by a removal without an id.

#include "test_kaydi.h"
#include "baglantilar/paylasim.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QtTest>

namespace tst_paylasim_sirasi {

namespace {

constexpr int BEKLEME = 20000;

const Kayit ECE = Kayit{{"id", "e1"}, {"tur", "calisan"}, {"ad", "Ece"}, {"soyad", "Kara"}};

QByteArray bolum_cevabi(const char* kategori, const char* id)
{
    return QByteArray(R"({"verdiklerim":[{"id":")") + id + R"(","kisi":{"id":"e1","tur":"calisan","ad":"Ece","soyad":"Kara"},)" +
           R"("dosya_id":null,"dosya":null,"kategori":")" + kategori + R"(","bolum":"x","finans":false}]})";
}

QStringList silinenler(const SahteSunucu& s)
{
    QStringList l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == QLatin1String("DELETE"))
            l << i.yol;
    return l;
}

} // namespace

class TstPaylasimSirasi : public QObject
{
    Q_OBJECT
    std::unique_ptr<SahteKancalar> kancalar_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        kancalar_ = std::make_unique<SahteKancalar>();
    }
    void cleanupTestCase()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
    }

    // The first load (Takvim open) is held back; a later one (nothing open) answers first. When
    // the first arrives at last, the boxes stay as the later answer says.
    void eski_yukleme_kazanamaz()
    {
        SahteSunucu s;
        s.yanit(QStringLiteral("GET"), QStringLiteral("/dosyalar"), 200, R"({"dosyalar":[]})");
        SahteYanit eski = SahteYanit::json(200, bolum_cevabi("takvim", "7"));
        eski.kapi = QStringLiteral("eski");
        s.yanit(QStringLiteral("GET"), QStringLiteral("/paylasimlar"), eski);
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit{{"id", "d1"}, {"tur", "avukat"}});
        KisiyePaylas d(ECE);
        QVERIFY(s.bekleyenleri_bekle(QStringLiteral("eski"), 1));
        s.yanit(QStringLiteral("GET"), QStringLiteral("/paylasimlar"), 200, R"({"verdiklerim":[]})");
        QSignalSpy yuklendi(&d, &PaylasimPenceresi::yuklendi);
        d.yenile();
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), BEKLEME);
        s.birak(QStringLiteral("eski"));
        QTest::qWait(300);   // the held answer is delivered now, and must be dropped
        QCOMPARE(yuklendi.size(), 1);
        QVERIFY(!d.bolum_kutulari.value(QStringLiteral("takvim"))->isChecked());
    }

    // Ticked and unticked while the share is held: nothing is removed until the share answers
    // with its id, then exactly that share is removed and the status line says it closed.
    void kimliksiz_kaldirma_gitmez()
    {
        SahteSunucu s;
        s.yanit(QStringLiteral("GET"), QStringLiteral("/dosyalar"), 200, R"({"dosyalar":[]})");
        s.yanit(QStringLiteral("GET"), QStringLiteral("/paylasimlar"), 200, R"({"verdiklerim":[]})");
        SahteYanit paylas = SahteYanit::json(200, R"({"id":"41"})");
        paylas.kapi = QStringLiteral("paylas");
        s.yanit(QStringLiteral("POST"), QStringLiteral("/paylasimlar"), paylas);
        s.yanit(QStringLiteral("DELETE"), QStringLiteral("/paylasimlar/*"), 200, "{}");
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit{{"id", "d1"}, {"tur", "avukat"}});
        KisiyePaylas d(ECE);
        QSignalSpy yuklendi(&d, &PaylasimPenceresi::yuklendi);
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), BEKLEME);

        QCheckBox* evrak = d.bolum_kutulari.value(QStringLiteral("evrak"));
        evrak->click();
        QVERIFY(s.bekleyenleri_bekle(QStringLiteral("paylas"), 1));
        evrak->click();
        QTest::qWait(100);
        QVERIFY(silinenler(s).isEmpty());
        s.birak(QStringLiteral("paylas"));
        QTRY_COMPARE_WITH_TIMEOUT(d.durum->text(), QStringLiteral("✓ Evrak kapatıldı."), BEKLEME);
        QCOMPARE(silinenler(s), QStringList{QStringLiteral("/paylasimlar/41")});
        QVERIFY(!evrak->isChecked());
        QVERIFY(kancalar_->kutular.isEmpty());
    }
};

AVELORA_TEST(TstPaylasimSirasi)

} // namespace tst_paylasim_sirasi

#include "tst_paylasim_sirasi.moc"
