/*
 * Checks the helpers that parse, write and read JSON records. Records must keep the order of their
 * keys, and the typed accessors must return the caller's fallback, not fail, when a field is
 * missing or of the wrong type. One table runs a single field d through all the accessors, so each
 * row shows how they differ on the same value.
 */
#include "test_kaydi.h"
#include "kayit.h"

#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_kayit {

// The slots share nothing; each one parses its own records.
class TstKayit : public QObject
{
    Q_OBJECT
private slots:
    void sira_korunur()
    {
        // Keys deliberately out of alphabetical order: parse, write and list keep them as sent.
        const QByteArray girdi = R"({"zeytin":1,"armut":2,"mandalina":{"z":1,"a":2},"bal":3})";
        Kayit k = kayit::coz(girdi);
        // The parentheses around the list are needed: without them the preprocessor would split
        // the macro's arguments at the commas inside the braces.
        QCOMPARE(kayit::anahtarlar(k), (QStringList{"zeytin", "armut", "mandalina", "bal"}));
        QCOMPARE(kayit::anahtarlar(kayit::alt(k, "mandalina")), (QStringList{"z", "a"}));
        QCOMPARE(kayit::yaz(k), girdi);
    }

    void erisimciler_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("tam");
        QTest::addColumn<double>("gercek");
        QTest::addColumn<bool>("var");
        QTest::addColumn<bool>("bos");
        QTest::addColumn<bool>("bosluk");
        // As text the leading zero is kept; as a number it is lost.
        QTest::newRow("metin sicil") << QByteArray(R"({"d":"01234"})") << "01234" << qint64(1234) << 1234.0 << true << false << false;
        QTest::newRow("sayi sicil") << QByteArray(R"({"d":1234})") << "1234" << qint64(1234) << 1234.0 << true << false << false;
        QTest::newRow("gercek tam") << QByteArray(R"({"d":12.0})") << "12" << qint64(12) << 12.0 << true << false << false;
        // The integer accessor cuts the fraction off, so 12.5 gives 12.
        QTest::newRow("gercek") << QByteArray(R"({"d":12.5})") << "12.5" << qint64(12) << 12.5 << true << false << false;
        QTest::newRow("null") << QByteArray(R"({"d":null})") << "yok" << qint64(-1) << -1.0 << true << true << true;
        // Compare with the null row: a missing key is neither present nor null, yet both count as
        // blank and both give the fallbacks.
        QTest::newRow("yok") << QByteArray(R"({})") << "yok" << qint64(-1) << -1.0 << false << false << true;
        // An empty string is a real text, so the text accessor returns it instead of the fallback,
        // while the number accessors do fall back.
        QTest::newRow("bos metin") << QByteArray(R"({"d":""})") << "" << qint64(-1) << -1.0 << true << false << true;
        QTest::newRow("nan metni sayi degil") << QByteArray(R"({"d":"nan"})") << "nan" << qint64(-1) << -1.0 << true << false << false;
        QTest::newRow("inf metni sayi degil") << QByteArray(R"({"d":"inf"})") << "inf" << qint64(-1) << -1.0 << true << false << false;
        QTest::newRow("mantik") << QByteArray(R"({"d":true})") << "true" << qint64(-1) << -1.0 << true << false << false;
    }
    void erisimciler()
    {
        QFETCH(QByteArray, json);
        Kayit k = kayit::coz(json);
        QTEST(kayit::metin(k, "d", "yok"), "metin");
        QTEST(kayit::tam(k, "d", -1), "tam");
        QTEST(kayit::gercek(k, "d", -1.0), "gercek");
        QTEST(kayit::var(k, "d"), "var");
        QTEST(kayit::bos_mu(k, "d"), "bos");
        QTEST(kayit::bosluk(k, "d"), "bosluk");
    }

    void liste_ve_alt_yanlis_turde_bos_doner()
    {
        Kayit k = kayit::coz(R"({"l":"metin","a":[1],"m":["x",2]})");
        QVERIFY(kayit::liste(k, "l").is_array() && kayit::liste(k, "l").empty());
        QVERIFY(kayit::alt(k, "a").is_object() && kayit::alt(k, "a").empty());
        // Elements that are not text are converted, so the number 2 becomes "2" and is not
        // dropped.
        QCOMPARE(kayit::metinler(k, "m"), (QStringList{"x", "2"}));
        QVERIFY(!kayit::mantik(k, "l", false));
    }

    void bozuk_json()
    {
        // Text that is not JSON gives an empty optional; an empty object is valid and still counts
        // as a value.
        QVERIFY(!kayit::coz_guvenli("<html>").has_value());
        QVERIFY(kayit::coz_guvenli("{}").has_value());
    }
};

AVELORA_TEST(TstKayit)
} // namespace tst_kayit

#include "tst_kayit.moc"
