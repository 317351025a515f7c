// The legal calculations against results worked out by hand from the tariff files in
// sunucu/veri/tarifeler/ (the working is in the comments beside each row): interest split at a
// rate change, the half-year advance rates, a fixed rate of zero, lawsuit costs with a value and
// without, the attorney fee across brackets and below the court's fixed fee, the enforcement cover
// before and after seizure; every error code; warnings for days outside the data; and over HTTP,
// that an unverified tariff value reaches the answer marked so. "Today" is given to the pure
// functions, so no row depends on the day the tests run.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"
#include "hesaplamalar.h"

namespace tst_hesaplamalar {

using namespace sunucu;

namespace {

Json hesapla_json(const QString& islem, const QByteArray& govde, const QDate& bugun)
{
    return hesap::hesapla(islem.toStdString(), Json::parse(govde.toStdString()), bugun);
}

// An amount of the answer (lira, a JSON number) as "1234.56", read to the kuruş.
QString tutar(const Json& j)
{
    const long long k = std::llround(j.get<double>() * 100);
    return QString::asprintf("%s%lld.%02lld", k < 0 ? "-" : "", std::llabs(k) / 100, std::llabs(k) % 100);
}

QString hepsi(const Json& uyarilar)
{
    QStringList l;
    for (const Json& u : uyarilar)
        l << QString::fromStdString(u.get<std::string>());
    return l.join(QLatin1Char('\n'));
}

}  // namespace

class TstHesaplamalar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sonuclar_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QStringList>("kalemler");    // the items' amounts in order
        QTest::addColumn<QString>("dogrulandi");      // per item: 1 verified, 0 not
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<bool>("kalem_toplami_degil");

        const QDate y2025(2025, 6, 15), y2026(2026, 3, 1);

        // Legal interest 10 000 TL over the change of 1 June 2024 (9 % → 24 %), both verified:
        //   01.01.2024–01.06.2024: 152 days; 1 000 000 kuruş × 9 % × 152 / 365 = 37 479,45 → 374,79
        //   01.06.2024–31.12.2024: 213 days; 1 000 000 × 24 % × 213 / 365 = 140 054,79 → 1 400,55
        //   total 10 000 + 1 775,34.
        QTest::newRow("yasal faiz iki donem") << "faiz"
            << QByteArray(R"({"anapara":10000,"baslangic":"2024-01-01","bitis":"2024-12-31","tur":"yasal","oran":null})")
            << y2025 << QStringList{"374.79", "1400.55"} << "11" << "11775.34" << false;
        // Advance rate by change days, 100 000 TL (rates 28.12.2024 %49,25, 25.01.2025 %46,75, unverified):
        //   01.01–25.01.2025: 24 days; 10 000 000 × 49,25 % × 24 / 365 = 323 835,62 → 3 238,36
        //   25.01–01.03.2025: 35 days; 10 000 000 × 46,75 % × 35 / 365 = 448 287,67 → 4 482,88
        QTest::newRow("avans degisim gunleri") << "faiz"
            << QByteArray(R"({"anapara":100000,"baslangic":"2025-01-01","bitis":"2025-03-01","tur":"avans"})")
            << y2025 << QStringList{"3238.36", "4482.88"} << "00" << "107721.24" << false;
        // Half-year advance rates, 100 000 TL from 01.05.2024 to 01.02.2025:
        //   01.05–01.07.2024: 61 days at the rate of 31.12.2023 (23.12.2023: %43,75)
        //     10 000 000 × 43,75 % × 61 / 365 = 731 164,38 → 7 311,64
        //   01.07.2024–01.01.2025: 184 days at the rate of 30.06.2024 (23.03.2024: %51,75)
        //     10 000 000 × 51,75 % × 184 / 365 = 2 608 767,12 → 26 087,67
        //   01.01–01.02.2025: 31 days at the rate of 31.12.2024 (28.12.2024: %49,25)
        //     10 000 000 × 49,25 % × 31 / 365 = 418 287,67 → 4 182,88
        //   (by change days May 2024 would have run at %51,75: the rows differ.)
        QTest::newRow("avans yariyil") << "faiz"
            << QByteArray(R"({"anapara":100000,"baslangic":"2024-05-01","bitis":"2025-02-01","tur":"avans_yari_yil"})")
            << y2025 << QStringList{"7311.64", "26087.67", "4182.88"} << "000" << "137582.19" << false;
        // A contractual rate of zero: one line of nothing, the principal stays.
        QTest::newRow("sabit oran sifir") << "faiz"
            << QByteArray(R"({"anapara":5000,"baslangic":"2024-01-01","bitis":"2024-12-31","tur":"yasal","oran":0})")
            << y2025 << QStringList{"0.00"} << "1" << "5000.00" << false;
        // 12,5 % for 181 days on 10 000 TL: 1 000 000 × 12,5 % × 181 / 365 = 61 986,30 → 619,86.
        QTest::newRow("sabit oran") << "faiz"
            << QByteArray(R"({"anapara":10000,"baslangic":"2025-01-01","bitis":"2025-07-01","tur":"sabit","oran":12.5})")
            << y2025 << QStringList{"619.86"} << "1" << "10619.86" << false;

        // Lawsuit costs, asliye, 100 000 TL, two parties, 2025 tariff:
        //   başvurma 615,40; peşin harç 10 000 000 × binde 68,31 × 1/4 = 170 775 → 1 707,75 (verified:
        //   rate and share only, above the fixed fee); vekâlet suret 87,50; baro pulu 144,00;
        //   gider avansı 750,00; tebligat 2 × 4 × 143,00 = 1 144,00; total 4 448,65.
        QTest::newRow("dava degerli") << "dava"
            << QByteArray(R"({"deger":100000,"mahkeme":"asliye","taraf_sayisi":2})")
            << y2025 << QStringList{"615.40", "1707.75", "87.50", "144.00", "750.00", "1144.00"} << "010000"
            << "4448.65" << false;
        // 10 000 TL: peşin harç 1 000 000 × 0,0170775 = 17 077,5 → 170,78 (half away from zero),
        // below the fixed decision fee 615,40, so 615,40 (unverified: the fixed fee decided it).
        // 615,40 + 615,40 + 87,50 + 144,00 + 750,00 + 1 144,00 = 3 356,30.
        QTest::newRow("pesin harc maktuya yukselir") << "dava"
            << QByteArray(R"({"deger":10000,"mahkeme":"asliye","taraf_sayisi":2})")
            << y2025 << QStringList{"615.40", "615.40", "87.50", "144.00", "750.00", "1144.00"} << "000000"
            << "3356.30" << false;
        // No value, sulh, three parties, 2026 tariff: başvurma 487,40; maktu karar harcı 772,20 (all of
        // it now); vekâlet suret 109,80; baro pulu 180,00; gider avansı 630,00; tebligat 3 × 3 × 180,00
        // = 1 620,00; total 3 799,40.
        QTest::newRow("dava maktu") << "dava"
            << QByteArray(R"({"deger":0,"mahkeme":"sulh","taraf_sayisi":3})")
            << y2026 << QStringList{"487.40", "772.20", "109.80", "180.00", "630.00", "1620.00"} << "000000"
            << "3799.40" << false;
        // Consumer court: the consumer's suit pays no fees (6502 m.73/1), the costs stay:
        // 144,00 + 500,00 + 2 × 4 × 143,00 = 1 788,00.
        QTest::newRow("tuketici harctan muaf") << "dava"
            << QByteArray(R"({"deger":50000,"mahkeme":"tuketici","taraf_sayisi":2})")
            << y2025 << QStringList{"0.00", "0.00", "0.00", "144.00", "500.00", "1144.00"} << "010000"
            << "1788.00" << false;

        // Attorney fee, asliye, 1 000 000 TL, AAÜT 2025 brackets (unverified):
        //   400 000 × 16 % = 64 000; 400 000 × 15 % = 60 000; 200 000 × 14 % = 28 000; total 152 000.
        QTest::newRow("vekalet dilimler") << "vekalet" << QByteArray(R"({"deger":1000000,"mahkeme":"asliye"})")
            << y2025 << QStringList{"64000.00", "60000.00", "28000.00"} << "000" << "152000.00" << false;
        // Every bracket of AAÜT 2026, 20 000 000 TL: 80 000 + 75 000 + 140 000 + 165 000 + 160 000
        // + 125 000 + 90 000 + 70 000 + (20 000 000 − 14 500 000) × 1 % = 55 000; total 960 000.
        QTest::newRow("vekalet tum dilimler") << "vekalet" << QByteArray(R"({"deger":20000000,"mahkeme":"asliye"})")
            << y2026
            << QStringList{"80000.00", "75000.00", "140000.00", "165000.00", "160000.00", "125000.00", "90000.00",
                           "70000.00", "55000.00"}
            << "000000000" << "960000.00" << false;
        // 100 000 TL: 16 000 is below the asliye fixed fee 30 000; the bracket stays for information.
        QTest::newRow("vekalet maktu altinda") << "vekalet" << QByteArray(R"({"deger":100000,"mahkeme":"asliye"})")
            << y2025 << QStringList{"16000.00", "30000.00"} << "00" << "30000.00" << true;
        // 10 000 TL in sulh: 1 600 → fixed 18 000 → but not above the amount itself: 10 000.
        QTest::newRow("vekalet miktari gecemez") << "vekalet" << QByteArray(R"({"deger":10000,"mahkeme":"sulh"})")
            << y2025 << QStringList{"1600.00", "18000.00", "10000.00"} << "001" << "10000.00" << true;
        QTest::newRow("vekalet degersiz") << "vekalet" << QByteArray(R"({"deger":0,"mahkeme":"tuketici"})")
            << y2026 << QStringList{"18750.00"} << "0" << "18750.00" << false;

        // Enforcement, 100 000 TL, costs 500, no interest, 2025 tariffs:
        //   başvurma 615,40; peşin harç 100 000 × binde 5 = 500,00; fee 400 000's first bracket:
        //   16 000 (above the enforcement fixed fee 9 000); the base 100 000 + 500 + 615,40 + 500
        //   + 16 000 = 117 615,40;
        //   before seizure 4,55 %: 11 761 540 × 0,0455 = 535 150,07 → 5 351,50; minus 500,00;
        //   prison fee 2 %: 235 230,8 → 2 352,31; total 124 819,21.
        const QByteArray icra = R"({"asil":100000,"takip_masrafi":500,"asama":"%1","faiz_baslangic":null,"faiz_turu":"yasal"})";
        QTest::newRow("icra haciz oncesi") << "icra" << QByteArray(icra).replace("%1", "haciz_oncesi") << y2025
            << QStringList{"100000.00", "500.00", "615.40", "500.00", "16000.00", "5351.50", "-500.00", "2352.31"}
            << "11010111" << "124819.21" << false;
        //   after seizure 9,10 %: 11 761 540 × 0,091 = 1 070 300,14 → 10 703,00; total 130 170,71.
        QTest::newRow("icra haciz sonrasi") << "icra" << QByteArray(icra).replace("%1", "haciz_sonrasi") << y2025
            << QStringList{"100000.00", "500.00", "615.40", "500.00", "16000.00", "10703.00", "-500.00", "2352.31"}
            << "11010111" << "130170.71" << false;
        // After sale, 50 000 TL with legal interest from 01.01.2025 to 15.06.2025 (165 days, 24 %):
        //   5 000 000 × 24 % × 165 / 365 = 542 465,75 → 5 424,66 (verified);
        //   başvurma 615,40; peşin harç 250,00; fee 8 000 below 9 000 → 9 000;
        //   base 50 000 + 5 424,66 + 0 + 615,40 + 250 + 9 000 = 65 290,06;
        //   11,38 %: 6 529 006 × 0,1138 = 743 000,88 → 7 430,01; minus 250,00;
        //   2 %: 130 580,12 → 1 305,80; total 73 775,87.
        QTest::newRow("icra satis sonrasi faizli") << "icra"
            << QByteArray(R"({"asil":50000,"takip_masrafi":0,"asama":"satis_sonrasi","faiz_baslangic":"2025-01-01","faiz_turu":"yasal"})")
            << y2025
            << QStringList{"50000.00", "5424.66", "0.00", "615.40", "250.00", "9000.00", "7430.01", "-250.00", "1305.80"}
            << "111010111" << "73775.87" << false;
    }

    void sonuclar()
    {
        QFETCH(QString, islem);
        QFETCH(QByteArray, govde);
        QFETCH(QDate, bugun);
        QFETCH(QStringList, kalemler);
        QFETCH(QString, dogrulandi);
        QFETCH(QString, toplam);
        QFETCH(bool, kalem_toplami_degil);

        const Json j = hesapla_json(islem, govde, bugun);
        QStringList tutarlar;
        QString bayraklar;
        for (const Json& k : j.at("kalemler")) {
            tutarlar << tutar(k.at("tutar"));
            bayraklar += k.at("dogrulandi").get<bool>() ? QLatin1Char('1') : QLatin1Char('0');
            // Every item says where its figures come from.
            QVERIFY(!k.value("dayanak", "").empty());
            QVERIFY(!k.value("ad", "").empty());
        }
        QCOMPARE(tutarlar, kalemler);
        QCOMPARE(bayraklar, dogrulandi);
        QCOMPARE(tutar(j.at("toplam")), toplam);
        QCOMPARE(j.at("toplam_kalem_toplami_degil").get<bool>(), kalem_toplami_degil);
        QCOMPARE(j.contains("anapara"), islem == QLatin1String("faiz"));
        if (islem == QLatin1String("faiz")) {
            double faizler = 0;
            for (const Json& k : j.at("kalemler"))
                faizler += k.at("tutar").get<double>();
            QCOMPARE(tutar(j.at("toplam")), tutar(Json(j.at("anapara").get<double>() + faizler)));
        }
    }

    // Each interest line names its rate and days, and where the rate comes from.
    void faiz_aciklamasi()
    {
        const Json j = hesapla_json(QStringLiteral("faiz"),
                                    R"({"anapara":10000,"baslangic":"2024-01-01","bitis":"2024-12-31","tur":"yasal"})",
                                    QDate(2025, 1, 1));
        const Json& k = j.at("kalemler").at(1);
        const QString ad = QString::fromStdString(k.at("ad"));
        const QString aciklama = QString::fromStdString(k.at("aciklama"));
        QVERIFY2(ad.contains(QStringLiteral("01.06.2024 – 31.12.2024")) && ad.contains(QStringLiteral("%24")) &&
                     ad.contains(QStringLiteral("213 gün")),
                 qPrintable(ad));
        QVERIFY2(aciklama.contains(QStringLiteral("213 gün")) && aciklama.contains(QStringLiteral("yürürlüğü 01.06.2024")) &&
                     aciklama.contains(QStringLiteral("7511")),
                 qPrintable(aciklama));
        QCOMPARE(QString::fromStdString(k.at("dayanak")), QStringLiteral("3095 s. Kanun m.1"));
        const Json d = hesapla_json(QStringLiteral("dava"), R"({"deger":0,"mahkeme":"asliye","taraf_sayisi":2})", QDate(2025, 5, 1));
        const QString ilk = QString::fromStdString(d.at("kalemler").at(0).at("aciklama"));
        QVERIFY2(ilk.contains(QStringLiteral("Yürürlük 01.01.2025")) && ilk.contains(QStringLiteral("Harçlar Kanunu")) &&
                     ilk.contains(QStringLiteral("doğrulanmadı")),
                 qPrintable(ilk));
        // The enforcement cover's one interest line names its stretches and the rates' sources.
        const Json i = hesapla_json(
            QStringLiteral("icra"),
            R"({"asil":1000,"takip_masrafi":0,"asama":"haciz_oncesi","faiz_baslangic":"2024-05-01","faiz_turu":"yasal"})",
            QDate(2025, 6, 1));
        const QString faiz = QString::fromStdString(i.at("kalemler").at(1).at("aciklama"));
        QVERIFY2(faiz.contains(QStringLiteral("01.05.2024 – 01.06.2024 (%9, 31 gün)")) &&
                     faiz.contains(QStringLiteral("%24 yürürlük 01.06.2024, 7511")),
                 qPrintable(faiz));
    }

    void uyarilar_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QString>("uyari");   // a part of one warning; "" for no warnings at all
        QTest::addColumn<QStringList>("kalemler");

        // The legal rates were last reviewed on 30.06.2025: a later end date is computed with the
        // last known rate (24 %, 364 days: 239 342,47 → 2 393,42) and says so.
        QTest::newRow("yasal veri sonrasi") << "faiz"
            << QByteArray(R"({"anapara":10000,"baslangic":"2025-01-01","bitis":"2025-12-31","tur":"yasal"})")
            << QDate(2025, 1, 1) << "30.06.2025 tarihine kadar gözden geçirildi" << QStringList{"2393.42"};
        QTest::newRow("avans yariyil veri sonrasi") << "faiz"
            << QByteArray(R"({"anapara":10000,"baslangic":"2025-06-01","bitis":"2025-07-02","tur":"avans_yari_yil"})")
            << QDate(2025, 1, 1) << "Avans faizi oranları 30.06.2025" << QStringList();
        // Advance rates start on 01.01.2016: the 184 days before are not computed (a line of 0,
        // unverified), the 182 days after at 10,50 %: 1 000 000 × 10,5 % × 182 / 365 = 52 356,16.
        QTest::newRow("avans veri oncesi") << "faiz"
            << QByteArray(R"({"anapara":10000,"baslangic":"2015-07-01","bitis":"2016-07-01","tur":"avans"})")
            << QDate(2025, 1, 1) << "184 gün için faiz hesaplanmadı" << QStringList{"0.00", "523.56"};
        QTest::newRow("yasal veri icinde") << "faiz"
            << QByteArray(R"({"anapara":10000,"baslangic":"2024-01-01","bitis":"2025-06-30","tur":"yasal"})")
            << QDate(2027, 1, 1) << "" << QStringList();
        QTest::newRow("harc tarifesi yok") << "dava" << QByteArray(R"({"deger":0,"mahkeme":"asliye","taraf_sayisi":2})")
            << QDate(2027, 2, 1) << "ait tarife yok; en son 2026 tarifesi" << QStringList();
        QTest::newRow("aaut veri oncesi") << "vekalet" << QByteArray(R"({"deger":0,"mahkeme":"asliye"})")
            << QDate(2024, 6, 1) << "01.01.2025 tarihinden başlıyor" << QStringList();
        QTest::newRow("icra faizi veri sonrasi") << "icra"
            << QByteArray(R"({"asil":1000,"takip_masrafi":0,"asama":"haciz_sonrasi","faiz_baslangic":"2026-01-01","faiz_turu":"avans"})")
            << QDate(2026, 6, 1) << "Avans faizi oranları 30.06.2025" << QStringList();
        QTest::newRow("tarife icinde") << "icra"
            << QByteArray(R"({"asil":1000,"takip_masrafi":0,"asama":"haciz_sonrasi","faiz_baslangic":null,"faiz_turu":"yasal"})")
            << QDate(2026, 6, 1) << "" << QStringList();
    }

    void uyarilar()
    {
        QFETCH(QString, islem);
        QFETCH(QByteArray, govde);
        QFETCH(QDate, bugun);
        QFETCH(QString, uyari);
        QFETCH(QStringList, kalemler);

        const Json j = hesapla_json(islem, govde, bugun);
        if (uyari.isEmpty()) {
            QVERIFY2(!j.contains("uyarilar"), j.dump().c_str());
        } else {
            QVERIFY2(j.contains("uyarilar") && hepsi(j["uyarilar"]).contains(uyari), j.dump().c_str());
        }
        if (!kalemler.isEmpty()) {
            QStringList tutarlar;
            for (const Json& k : j.at("kalemler"))
                tutarlar << tutar(k.at("tutar"));
            QCOMPARE(tutarlar, kalemler);
            if (kalemler.size() == 2)
                QVERIFY(!j["kalemler"][0]["dogrulandi"].get<bool>());
        }
    }

    void hatalar_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("alan");   // "" when the answer names none

        const QByteArray faiz = R"({"anapara":1000,"baslangic":"2024-01-01","bitis":"2024-02-01","tur":"yasal"})";
        auto degistir = [](QByteArray g, const char* eski, const char* yeni) { return g.replace(eski, yeni); };
        QTest::newRow("anapara sifir") << "faiz" << degistir(faiz, "\"anapara\":1000", "\"anapara\":0") << "tutar_gecersiz" << "anapara";
        QTest::newRow("anapara eksi") << "faiz" << degistir(faiz, "\"anapara\":1000", "\"anapara\":-5") << "tutar_gecersiz" << "anapara";
        QTest::newRow("anapara metin") << "faiz" << degistir(faiz, "\"anapara\":1000", "\"anapara\":\"bin\"") << "tutar_gecersiz" << "anapara";
        QTest::newRow("anapara yok") << "faiz" << degistir(faiz, "\"anapara\":1000,", "") << "tutar_gecersiz" << "anapara";
        QTest::newRow("deger eksi") << "dava" << QByteArray(R"({"deger":-1,"mahkeme":"asliye","taraf_sayisi":2})") << "tutar_gecersiz" << "deger";
        QTest::newRow("vekalet deger metin") << "vekalet" << QByteArray(R"({"deger":"10.000","mahkeme":"asliye"})") << "tutar_gecersiz" << "deger";
        QTest::newRow("asil yok") << "icra" << QByteArray(R"({"takip_masrafi":0,"asama":"haciz_oncesi"})") << "tutar_gecersiz" << "asil";
        QTest::newRow("masraf metin") << "icra" << QByteArray(R"({"asil":10,"takip_masrafi":"x","asama":"haciz_oncesi"})") << "tutar_gecersiz" << "takip_masrafi";
        QTest::newRow("baslangic gecersiz") << "faiz" << degistir(faiz, "2024-01-01", "2024-13-01") << "tarih_gecersiz" << "baslangic";
        QTest::newRow("bitis gun ay yil") << "faiz" << degistir(faiz, "2024-02-01", "01.02.2024") << "tarih_gecersiz" << "bitis";
        QTest::newRow("bitis yok") << "faiz" << degistir(faiz, ",\"bitis\":\"2024-02-01\"", "") << "tarih_gecersiz" << "bitis";
        QTest::newRow("faiz baslangici gecersiz") << "icra"
            << QByteArray(R"({"asil":10,"takip_masrafi":0,"asama":"haciz_oncesi","faiz_baslangic":"dün","faiz_turu":"yasal"})")
            << "tarih_gecersiz" << "faiz_baslangic";
        QTest::newRow("bitis baslangictan once") << "faiz" << degistir(faiz, "2024-02-01", "2023-12-31") << "tarih_araligi_gecersiz" << "";
        QTest::newRow("faiz baslangici yarin") << "icra"
            << QByteArray(R"({"asil":10,"takip_masrafi":0,"asama":"haciz_oncesi","faiz_baslangic":"2025-06-16","faiz_turu":"yasal"})")
            << "tarih_araligi_gecersiz" << "faiz_baslangic";
        QTest::newRow("faiz turu bilinmiyor") << "faiz" << degistir(faiz, "\"yasal\"", "\"ticari\"") << "faiz_turu_gecersiz" << "tur";
        QTest::newRow("faiz turu yok") << "faiz" << degistir(faiz, ",\"tur\":\"yasal\"", "") << "faiz_turu_gecersiz" << "tur";
        QTest::newRow("icrada sabit oran yok") << "icra"
            << QByteArray(R"({"asil":10,"takip_masrafi":0,"asama":"haciz_oncesi","faiz_baslangic":"2025-01-01","faiz_turu":"sabit"})")
            << "faiz_turu_gecersiz" << "faiz_turu";
        QTest::newRow("mahkeme bilinmiyor") << "dava" << QByteArray(R"({"deger":0,"mahkeme":"idare","taraf_sayisi":2})") << "gecersiz_bilgi" << "mahkeme";
        QTest::newRow("mahkeme yok") << "vekalet" << QByteArray(R"({"deger":0})") << "gecersiz_bilgi" << "mahkeme";
        QTest::newRow("asama bilinmiyor") << "icra" << QByteArray(R"({"asil":10,"takip_masrafi":0,"asama":"ihale"})") << "gecersiz_bilgi" << "asama";
        QTest::newRow("taraf sayisi sifir") << "dava" << QByteArray(R"({"deger":0,"mahkeme":"sulh","taraf_sayisi":0})") << "gecersiz_bilgi" << "taraf_sayisi";
        QTest::newRow("oran eksi") << "faiz" << degistir(faiz, "\"yasal\"", "\"yasal\",\"oran\":-1") << "gecersiz_bilgi" << "oran";
        QTest::newRow("sabit oransiz") << "faiz" << degistir(faiz, "\"yasal\"", "\"sabit\"") << "gecersiz_bilgi" << "oran";
    }

    void hatalar()
    {
        QFETCH(QString, islem);
        QFETCH(QByteArray, govde);
        QFETCH(QString, kod);
        QFETCH(QString, alan);
        try {
            hesapla_json(islem, govde, QDate(2025, 6, 15));
            QFAIL("hata beklenirken hesaplandı");
        } catch (const HttpHatasi& h) {
            QCOMPARE(h.durum, 400);
            QCOMPARE(QString::fromStdString(h.kod), kod);
            QCOMPARE(QString::fromStdString(h.ek.value("alan", "")), alan);
        }
    }

    void metinler_data()
    {
        QTest::addColumn<qlonglong>("sayi");
        QTest::addColumn<bool>("para");
        QTest::addColumn<QString>("metin");
        QTest::newRow("binlik") << 123456789LL << true << "1.234.567,89 TL";
        QTest::newRow("sifir") << 0LL << true << "0,00 TL";
        QTest::newRow("eksi kurus") << -5LL << true << "-0,05 TL";
        QTest::newRow("milyon eksi") << -100000000LL << true << "-1.000.000,00 TL";
        QTest::newRow("tam oran") << 240000LL << false << "%24";
        QTest::newRow("iki ondalik") << 45500LL << false << "%4,55";
        QTest::newRow("sifirla biten") << 91000LL << false << "%9,10";
        QTest::newRow("uc ondalik") << 17077LL << false << "%1,7077";
    }

    void metinler()
    {
        QFETCH(qlonglong, sayi);
        QFETCH(bool, para);
        QFETCH(QString, metin);
        QCOMPARE(QString::fromStdString(para ? hesap::para_metni(sayi) : hesap::yuzde_metni(sayi)), metin);
    }

    // The files built in are whole; a value without its check mark or source is refused at start.
    void tarife_dosyalari()
    {
        const hesap::Tarifeler& t = hesap::Tarifeler::resmi();
        QVERIFY(t.yasal.oranlar.size() >= 2 && t.avans.oranlar.size() >= 10);
        for (std::size_t i = 1; i < t.avans.oranlar.size(); ++i)
            QVERIFY(t.avans.oranlar[i - 1].yururluk < t.avans.oranlar[i].yururluk);
        QCOMPARE(t.harclar.size(), std::size_t(2));
        QCOMPARE(t.aaut.size(), std::size_t(2));

        auto oku = [](const char* ad) {
            QFile f(QString::fromLatin1(":/veri/tarifeler/") + QLatin1String(ad));
            f.open(QIODevice::ReadOnly);
            return Json::parse(f.readAll().toStdString());
        };
        const Json faiz = oku("faiz.json"), harclar = oku("harclar.json"), aaut = oku("aaut.json");
        auto bozuk_mu = [&](const Json& f, const Json& h, const Json& a) {
            try {
                hesap::Tarifeler::oku(f, h, a);
                return false;
            } catch (const std::runtime_error&) {
                return true;
            }
        };
        QVERIFY(!bozuk_mu(faiz, harclar, aaut));
        Json f = faiz;
        f["yasal"]["oranlar"][0].erase("dogrulandi");
        QVERIFY(bozuk_mu(f, harclar, aaut));
        Json h = harclar;
        h["surumler"][0]["basvurma_harci"].erase("tuketici");
        QVERIFY(bozuk_mu(faiz, h, aaut));
        Json a = aaut;
        a["surumler"][1]["maktu"]["icra"]["kaynak"] = "";
        QVERIFY(bozuk_mu(faiz, harclar, a));
    }

    // Over HTTP as the window asks: a logged-in account, the answer's shape, unverified values
    // marked, errors as the client reads them.
    void http_uzerinden()
    {
        TestSunucusu s;
        QVERIFY(s.port() > 0);
        Istemci c(s.port());
        const Json govde = {{"anapara", 10000}, {"baslangic", "2024-01-01"}, {"bitis", "2024-03-01"}, {"tur", "avans"}, {"oran", nullptr}};
        QCOMPARE(c.iste("POST", "/hesap/faiz", govde).kod(), std::string("oturum_gerekli"));
        QVERIFY(hesap_ac(s, c, "avukat", "hesap@ornek.com", "4411").contains("id"));

        // The advance rates of January–February 2024 (23.12.2023 and 27.01.2024) are unverified.
        const Yanit y = c.iste("POST", "/hesap/faiz", govde);
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.govde["kalemler"].size(), std::size_t(2));
        for (const Json& k : y.govde["kalemler"]) {
            JSON_ESIT(k["dogrulandi"], false);
            QVERIFY(k["aciklama"].get<std::string>().find("doğrulanmadı") != std::string::npos);
        }
        JSON_ESIT(y.govde["anapara"], 10000.0);
        QVERIFY(y.govde["baslik"].get<std::string>().find("Avans faizi") != std::string::npos);

        // The window sends a contractual rate as "yasal" with `oran`: 10 000 × 10 % × 60 / 365 =
        // 164,383… → 164,38.
        Json sabit = govde;
        sabit["tur"] = "yasal";
        sabit["oran"] = 10;
        const Yanit z = c.iste("POST", "/hesap/faiz", sabit);
        QCOMPARE(z.durum, 200);
        QCOMPARE(tutar(z.govde["kalemler"][0]["tutar"]), QStringLiteral("164.38"));
        JSON_ESIT(z.govde["kalemler"][0]["dogrulandi"], true);

        const Yanit h = c.iste("POST", "/hesap/dava", {{"deger", -3}, {"mahkeme", "asliye"}, {"taraf_sayisi", 2}});
        QCOMPARE(h.durum, 400);
        QCOMPARE(h.kod(), std::string("tutar_gecersiz"));
        const Yanit m = c.iste("POST", "/hesap/icra", {{"asil", 10}, {"takip_masrafi", 0}, {"asama", "yok"}});
        QCOMPARE(m.durum, 400);
        JSON_ESIT(m.govde["detail"]["alan"], "asama");
        // A calculation stores nothing and is not written to the activity history.
        const Yanit v = c.iste("POST", "/hesap/vekalet", {{"deger", 0}, {"mahkeme", "sulh"}});
        QCOMPARE(v.durum, 200);
        QVERIFY(v.govde["toplam"].get<double>() > 0);
    }
};

AVELORA_TEST(TstHesaplamalar)

} // namespace tst_hesaplamalar
#include "tst_hesaplamalar.moc"
