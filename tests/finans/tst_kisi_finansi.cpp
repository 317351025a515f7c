// The finance box of a contact's card: both balances and the newest eight movements of a client
// with twelve, as the local server books them; "Para hareketi yok."; what a failed load leaves,
// and that one client's figures never stand under another's; the box in the card's "Finans" tab.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "finans/kisi_finansi.h"
#include "hesap/giris_penceresi.h"
#include "oturum.h"
#include "rehber/rehber_sayfasi.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_kisi_finansi {

namespace {

constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("kisi.finans@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

// Logs a new lawyer in against the server and opens the session.
void avukat_girisi(const YerelSunucu& sunucu) { QVERIFY(sunucu.avukat_oturumu(EPOSTA, PAROLA)); }

QString yeni_kisi(ApiIstemcisi& api, const char* ad, const char* soyad)
{
    return kayit::metin(api.kisi_kaydet(Kayit{{"tur", "sahis"}, {"ad", ad}, {"soyad", soyad}}), "id");
}

} // namespace

class TstKisiFinansi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    // Twelve movements of one client, six advances and six expenses on twelve days: the box
    // lists the newest eight with their signs; the trust holds advances less expenses. A client
    // without movements says so.
    void sekiz_hareket()
    {
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        YerelSunucu sunucu;
        QVERIFY2(sunucu.baslat(), qPrintable(sunucu.hata()));
        avukat_girisi(sunucu);
        ApiIstemcisi& api = *oturum().api;
        const QString ayse = yeni_kisi(api, "Ayşe", "Kaya");
        const QString ali = yeni_kisi(api, "Ali", "Demir");
        for (int i = 0; i < 12; ++i) {
            const bool avans = i % 2 == 0;
            api.hareket_kaydet(Kayit{{"tur", avans ? "avans_alindi" : "masraf_yapildi"},
                                     {"tutar", avans ? 1000.0 : 250.5},
                                     {"tarih", ss(QDate(2026, 1, i + 1).toString(Qt::ISODate))},
                                     {"muvekkil_kisi_id", ss(ayse)}, {"dosya_id", nullptr}, {"taksit_id", nullptr},
                                     {"sozlesme_id", nullptr}, {"masraf_turu", avans ? Kayit(nullptr) : Kayit("Harç")},
                                     {"makbuz_no", ""}, {"aciklama", ""}});
        }
        SahteKancalar kancalar;
        KisiFinansi k;
        k.resize(500, 600);
        k.show();
        QCOMPARE(k.ucret_bakiyesi->text(), QStringLiteral("—"));
        k.goster(ayse);
        QTRY_COMPARE_WITH_TIMEOUT(k.satir_metinleri().size(), 8, BEKLEME);
        QCOMPARE(k.satir_metinleri().first(), QStringLiteral("12.01.2026  masraf yapıldı  − 250,50 ₺"));
        QCOMPARE(k.satir_metinleri().at(1), QStringLiteral("11.01.2026  masraf avansı alındı  + 1.000 ₺"));
        QCOMPARE(k.satir_metinleri().last(), QStringLiteral("05.01.2026  masraf avansı alındı  + 1.000 ₺"));
        QCOMPARE(k.emanet_bakiyesi->text(), QStringLiteral("4.497 ₺"));
        QCOMPARE(k.ucret_bakiyesi->text(), QStringLiteral("0 ₺"));
        QVERIFY(k.bos->isHidden());

        k.goster(ali);
        QCOMPARE(k.emanet_bakiyesi->text(), QStringLiteral("—"));
        QTRY_VERIFY_WITH_TIMEOUT(!k.bos->isHidden(), BEKLEME);
        QCOMPARE(k.bos->text(), QStringLiteral("Para hareketi yok."));
        QVERIFY(k.satir_metinleri().isEmpty());
        QCOMPARE(k.emanet_bakiyesi->text(), QStringLiteral("0 ₺"));
        QVERIFY(kancalar.kutular.isEmpty());
        ERISIM_EKSIKSIZ(&k);
    }

    // A failed reload of the same client leaves the box as it was, silently; a failed load of
    // another client shows "—", never the previous client's balances.
    void basarisiz_yukleme()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kisiler/k1/finans", 200,
                     R"({"ucret_bakiyesi":12000,"emanet_bakiyesi":-300.25,
                         "hareketler":[{"tarih":"2026-03-01","tur":"ucret_alacagi","tutar":12000}]})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu.adres()), Kayit{{"ad", "Test"}});
        SahteKancalar kancalar;
        KisiFinansi k;
        k.goster(QStringLiteral("k1"));
        QTRY_COMPARE(k.ucret_bakiyesi->text(), QStringLiteral("12.000 ₺"));
        QCOMPARE(k.emanet_bakiyesi->text(), QStringLiteral("−300,25 ₺"));
        QCOMPARE(k.satir_metinleri(), (QStringList{"01.03.2026  ek ücret alacağı  12.000 ₺"}));

        sunucu.yanit("GET", "/kisiler/k1/finans", 500, "{}");
        k.goster(QStringLiteral("k1"));
        QVERIFY(sunucu.istek_bekle(2));
        QTest::qWait(150);
        QCOMPARE(k.ucret_bakiyesi->text(), QStringLiteral("12.000 ₺"));
        QCOMPARE(k.satir_metinleri().size(), 1);

        sunucu.yanit("GET", "/kisiler/k2/finans", 403, R"({"detail":{"kod":"yetki_yok"}})");
        k.goster(QStringLiteral("k2"));
        QVERIFY(sunucu.istek_bekle(3));
        QTest::qWait(150);
        QCOMPARE(k.ucret_bakiyesi->text(), QStringLiteral("—"));
        QCOMPARE(k.emanet_bakiyesi->text(), QStringLiteral("—"));
        QVERIFY(k.satir_metinleri().isEmpty());
        QVERIFY(kancalar.kutular.isEmpty());
    }

    // The contact card holds the box in its "Finans" tab and tells it which person it shows.
    void kartta()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kisiler/k7/finans", 200, R"({"ucret_bakiyesi":500,"emanet_bakiyesi":0,"hareketler":[]})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu.adres()), Kayit{{"ad", "Test"}});
        KisiKarti kart;
        kart.goster(Kayit{{"id", "k7"}, {"ad", "Ece"}, {"soyad", "Ak"}, {"tur", "sahis"}});
        QVERIFY(kart.finans);
        QVERIFY(kart.finans_sekmesi->isAncestorOf(kart.finans));
        QCOMPARE(kart.sekmeler->tabText(kart.sekmeler->indexOf(kart.finans_sekmesi)), QStringLiteral("Finans"));
        QCOMPARE(kart.finans->kisi_id(), QStringLiteral("k7"));
        QTRY_COMPARE(kart.finans->ucret_bakiyesi->text(), QStringLiteral("500 ₺"));
    }
};

AVELORA_TEST(TstKisiFinansi)
} // namespace tst_kisi_finansi

#include "tst_kisi_finansi.moc"
