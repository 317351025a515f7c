// The display rules of another user's person card and the person row built from it.

#include "test_kaydi.h"
#include "baglantilar/kisi_satiri.h"
#include "erisilebilirlik.h"
#include "saat_dilimi.h"
#include "stil.h"
#include "test_ortami.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_kisi_satiri {

namespace {

// Parses a JSON literal written in a test body. The table-driven tests call kayit::coz themselves,
// because their rows already hold a QByteArray.
Kayit kart(const char* json) { return kayit::coz(QByteArray(json)); }

} // namespace

// The text rules are checked without any widget: kisi_adi, kisi_kimligi and baglanti_tarihi each
// get a parsed record and one expected string per table row. The last two tests build real
// KisiSatiri rows and read their public parts. Qt Test runs each test function once per row of the
// function with the same name plus "_data", so both names must change together.
class TstKisiSatiri : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the fonts are loaded before any row is
    // built.
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }

    void ad_data()
    {
        // The column names and types must match the QFETCH lines in ad(), which look the values up
        // by name.
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("avukat") << QByteArray(R"({"tur":"avukat","ad":"Deniz","soyad":"Yılmaz"})")
                                << QStringLiteral("Av. Deniz Yılmaz");
        QTest::newRow("calisan") << QByteArray(R"({"tur":"calisan","ad":"Ece","soyad":"Kara"})")
                                 << QStringLiteral("Ece Kara");
        // Each part is trimmed before joining; otherwise the spaces inside the name would survive.
        QTest::newRow("bosluklu") << QByteArray(R"({"tur":"avukat","ad":"  Deniz ","soyad":" Yılmaz  "})")
                                  << QStringLiteral("Av. Deniz Yılmaz");
        // A null surname counts as missing: neither the word "null" nor a trailing space may
        // appear.
        QTest::newRow("soyadsiz_calisan") << QByteArray(R"({"tur":"calisan","ad":"Ece","soyad":null})")
                                          << QStringLiteral("Ece");
        // With both names empty the lawyer's title stands alone, without the space that normally
        // follows it.
        QTest::newRow("adsiz_avukat") << QByteArray(R"({"tur":"avukat","ad":"","soyad":""})") << QStringLiteral("Av.");
    }
    void ad()
    {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, beklenen);
        QCOMPARE(kisi_adi(kayit::coz(kisi)), beklenen);
    }

    void kimlik_data()
    {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("avukat") << QByteArray(R"({"tur":"avukat","baro":"İstanbul Barosu","sicil":"48213"})")
                                << QStringLiteral("İstanbul Barosu · sicil no. 48213");
        // The registry number may arrive as a JSON number instead of a string, and both must read
        // the same.
        QTest::newRow("avukat_sicil_sayi") << QByteArray(R"({"tur":"avukat","baro":"Ankara Barosu","sicil":12345})")
                                           << QStringLiteral("Ankara Barosu · sicil no. 12345");
        // A missing part takes its " · " separator with it, so the line never starts or ends with
        // a dot.
        QTest::newRow("avukat_barosuz") << QByteArray(R"({"tur":"avukat","baro":null,"sicil":"48213"})")
                                        << QStringLiteral("sicil no. 48213");
        QTest::newRow("avukat_sicilsiz") << QByteArray(R"({"tur":"avukat","baro":"İzmir Barosu","sicil":null})")
                                         << QStringLiteral("İzmir Barosu");
        QTest::newRow("calisan") << QByteArray(R"({"tur":"calisan","il":"İstanbul","calisan_id":"482913"})")
                                 << QStringLiteral("Büro çalışanı · İstanbul · id.482913");
        // With the middle part gone, exactly one separator remains between its neighbours.
        QTest::newRow("calisan_ilsiz") << QByteArray(R"({"tur":"calisan","il":null,"calisan_id":"482913"})")
                                       << QStringLiteral("Büro çalışanı · id.482913");
        QTest::newRow("calisan_kodsuz") << QByteArray(R"({"tur":"calisan","il":"Ankara","calisan_id":null})")
                                        << QStringLiteral("Büro çalışanı · Ankara");
        // The bar and registry number belong to lawyers; an employee's card never shows them.
        QTest::newRow("calisan_barolu") << QByteArray(R"({"tur":"calisan","baro":"X","sicil":"1","il":"Bursa","calisan_id":"5"})")
                                        << QStringLiteral("Büro çalışanı · Bursa · id.5");
    }
    void kimlik()
    {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, beklenen);
        QCOMPARE(kisi_kimligi(kayit::coz(kisi)), beklenen);
    }

    // The local day of the moment: late evening UTC is already the next day in Istanbul.
    void tarih_data()
    {
        QTest::addColumn<QByteArray>("baglanti");
        QTest::addColumn<QString>("beklenen");
        // When both moments are present the answer's day wins over the request's, here the 4th
        // rather than the 1st.
        QTest::newRow("yanit_var") << QByteArray(R"({"istek_zamani":"2026-03-01T09:00:00+03:00","yanit_zamani":"2026-03-04T10:00:00+03:00"})")
                                   << QStringLiteral("04.03.2026");
        QTest::newRow("yanit_yok") << QByteArray(R"({"istek_zamani":"2026-03-01T09:00:00+03:00","yanit_zamani":null})")
                                   << QStringLiteral("01.03.2026");
        // 22:30 UTC is 01:30 on 2 March at +03:00. The answer's key is absent here rather than
        // null, and the request's moment is used just the same.
        QTest::newRow("utc_gece") << QByteArray(R"({"istek_zamani":"2026-03-01T22:30:00Z"})")
                                  << QStringLiteral("02.03.2026");
        // QString() compares equal to an empty string, so the result may be either null or empty.
        QTest::newRow("ikisi_de_yok") << QByteArray(R"({})") << QString();
    }
    void tarih()
    {
        QFETCH(QByteArray, baglanti);
        QFETCH(QString, beklenen);
        // Kept in a named variable so that it lives until the comparison below is done; a
        // temporary would be gone by the end of this line.
        SaatDilimi tz("Europe/Istanbul");
        QCOMPARE(baglanti_tarihi(kayit::coz(baglanti)), beklenen);
    }

    // Badge only for verified accounts; the extra line only when given; the photo when readable.
    void satir_parcalari()
    {
        // A solid colour in a lossless format: after scaling, the middle pixel must still be
        // exactly Qt::red for the comparison below.
        QImage resim(8, 8, QImage::Format_RGB32);
        resim.fill(Qt::red);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        resim.save(&b, "PNG");

        Kayit dogrulanmis = kart(R"({"id":"a","tur":"avukat","ad":"Deniz","soyad":"Yılmaz","baro":"İstanbul Barosu",
                                     "sicil":"48213","dogrulandi":true,"foto":null})");
        // The empty braces mean no right-hand buttons; the third argument is the extra line, which
        // s2 leaves out.
        KisiSatiri s1(dogrulanmis, {}, QStringLiteral("Bağlantı: 04.03.2026"));
        QCOMPARE(s1.ad->text(), QStringLiteral("Av. Deniz Yılmaz"));
        QVERIFY(s1.rozet);
        QCOMPARE(s1.rozet->toolTip(), QStringLiteral("Doğrulanmış hesap"));
        QVERIFY(s1.ek);
        QCOMPARE(s1.ek->text(), QStringLiteral("Bağlantı: 04.03.2026"));
        QCOMPARE(s1.kimlik->text(), QStringLiteral("İstanbul Barosu · sicil no. 48213"));

        Kayit fotolu = kart(R"({"id":"b","tur":"calisan","ad":"Ece","soyad":"Kara","dogrulandi":false})");
        fotolu["foto"] = png.toBase64().toStdString();
        KisiSatiri s2(fotolu);
        QVERIFY(!s2.rozet);
        QVERIFY(!s2.ek);
        // The photo (red) rather than the initials avatar.
        const QImage gorunen = s2.resim->pixmap().toImage();
        // The middle is taken from the image's own size, so the check does not depend on how large
        // the row draws the photo or on the screen's scale factor.
        QCOMPARE(gorunen.pixelColor(gorunen.width() / 2, gorunen.height() / 2), QColor(Qt::red));

        Kayit bozuk = fotolu;
        bozuk["foto"] = "bm90IGFuIGltYWdl";   // readable base64, not a picture: the initials instead
        KisiSatiri s3(bozuk);
        const QImage bas_harf = s3.resim->pixmap().toImage();
        QVERIFY(bas_harf.pixelColor(bas_harf.width() / 2, bas_harf.height() / 2) != QColor(Qt::red));
        // Needed beside the colour check: a null image gives an invalid colour, which also differs
        // from red, so an empty label would pass that check alone.
        QVERIFY(!s3.resim->pixmap().isNull());
    }

    // A click on the free area runs the action; a click on a right-hand button does not.
    void tiklama()
    {
        // The lambdas hold these counters by reference, so they are declared before the row and
        // outlive it.
        int tiklanma = 0, dugme_tiklanma = 0;
        auto* dugme = new QPushButton(QStringLiteral("Kaldır"));
        QObject::connect(dugme, &QPushButton::clicked, [&] { ++dugme_tiklanma; });
        KisiSatiri s(kart(R"({"id":"a","tur":"avukat","ad":"Deniz","soyad":"Yılmaz"})"), {dugme}, QString(),
                     [&] { ++tiklanma; });
        s.resize(600, 70);
        s.show();
        // The clicks below use widget positions, so the row must be on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(dugme_tiklanma, 1);
        // The button's click must stay with the button and not also reach the row's action.
        QCOMPARE(tiklanma, 0);
        // The name label is a child widget, yet a click on it counts as a click on the row.
        QTest::mouseClick(s.ad, Qt::LeftButton, {}, s.ad->rect().center());
        QCOMPARE(tiklanma, 1);
        // Only the left button runs the action, so the count stays at 1.
        QTest::mouseClick(&s, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(tiklanma, 1);
        ERISIM_EKSIKSIZ(&s);

        // Built without an action, the row must not report itself as clickable.
        KisiSatiri inert(kart(R"({"id":"b","tur":"calisan","ad":"Ece","soyad":"Kara"})"));
        QVERIFY(!inert.tiklanir());
    }
};

AVELORA_TEST(TstKisiSatiri)

} // namespace tst_kisi_satiri

#include "tst_kisi_satiri.moc"
