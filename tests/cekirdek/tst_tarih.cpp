/*
 * Tests the date code: reading a day from text, Qt dates or record values, writing it in short and
 * long Turkish form, list time stamps, the wording and category of remaining days, and the
 * replaceable clock. A missing value gives no day or empty text throughout. An unreadable one
 * makes gun, kisa and uzun throw TarihHatasi, while goster and kisa_zaman return a dash. Rows
 * whose result depends on the time zone name it and set it through SaatDilimi before the call. The
 * clock is shared by the process and is reset after each case.
 */
#include "test_kaydi.h"
#include "tarih.h"
#include "saat_dilimi.h"

#include <QtTest>
#include <ctime>
#include "test_turleri.h"

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_tarih {

using tarih::TarihHatasi;

namespace {

// Qt Test wants the type of a streamed value to match its column exactly, so a bare integer would
// not fit the optional column in kalan_data.
std::optional<qint64> gunler(qint64 n) { return n; }

} // namespace

class TstTarih : public QObject
{
    Q_OBJECT
private slots:
    // A failed check leaves its slot at once, so a reset at the end of the slot is not enough.
    // This one also runs after a failure and keeps a fixed clock away from the next case.
    void cleanup() { tarih::saat_ayarla({}); }

    void ad_tablolari()
    {
        // Months count from 0, so index 4 is May. Weekdays start on Monday, which places QDate's
        // dayOfWeek() value at that number minus one.
        QCOMPARE(tarih::AYLAR().size(), 12);
        QCOMPARE(tarih::AYLAR().first(), "Ocak");
        QCOMPARE(tarih::AYLAR().at(4), "Mayıs");
        QCOMPARE(tarih::AYLAR().last(), "Aralık");
        QCOMPARE(tarih::GUNLER(), (QStringList{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma",
                                               "Cumartesi", "Pazar"}));
        QCOMPARE(tarih::KISA_GUNLER(),
                 (QStringList{"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"}));
    }

    // Text dates in two zones: a stamp that names its zone is read as the local day of that
    // instant; anything else by its first ten characters.
    void gun_metinden_data()
    {
        QTest::addColumn<QByteArray>("dilim");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("beklenen");
        const QByteArray ist = "Europe/Istanbul";
        const QByteArray utc = "UTC";
        QTest::newRow("yalniz tarih") << ist << "2026-01-05" << QDate(2026, 1, 5);
        QTest::newRow("artik yil") << ist << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("istanbul damgasi istanbulda") << ist << "2026-03-04T10:00:00+03:00" << QDate(2026, 3, 4);
        QTest::newRow("istanbul damgasi utc de") << utc << "2026-03-04T10:00:00+03:00" << QDate(2026, 3, 4);
        // Istanbul is three hours ahead of UTC, so 23:30Z is 02:30 on the 5th there. The next row
        // reads the same text in UTC and stays on the 4th.
        QTest::newRow("gece yarisina yakin Z") << ist << "2026-03-04T23:30:00Z" << QDate(2026, 3, 5);
        QTest::newRow("gece yarisina yakin Z utc") << utc << "2026-03-04T23:30:00Z" << QDate(2026, 3, 4);
        // The opposite direction: 01:00+03:00 is 22:00 UTC on the previous day, so cutting off the
        // first ten characters would give the wrong date.
        QTest::newRow("erken saat istanbul utc de") << utc << "2026-03-05T01:00:00+03:00" << QDate(2026, 3, 4);
        QTest::newRow("milisaniye") << ist << "2026-03-04T22:00:00.123456+00:00" << QDate(2026, 3, 5);
        QTest::newRow("bosluk ayrac") << ist << "2026-03-04 22:00:00+00:00" << QDate(2026, 3, 5);
        // Without a zone in the text nothing is converted, and the written day counts although it
        // is close to midnight.
        QTest::newRow("dilimsiz damga") << utc << "2026-03-04T23:30:00" << QDate(2026, 3, 4);
        QTest::newRow("sonrasi ne olursa") << ist << "2026-03-04xyz" << QDate(2026, 3, 4);
    }
    void gun_metinden()
    {
        QFETCH(QByteArray, dilim);
        QFETCH(QString, metin);
        // A named object, so that it lives until the end of the slot and covers the call below.
        SaatDilimi d(dilim);
        const auto sonuc = tarih::gun(metin);
        // The optional must hold a day before it is dereferenced in the comparison.
        QVERIFY(sonuc);
        QTEST(*sonuc, "beklenen");
    }

    void gun_gecersiz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("gunun ayi") << "05.01.2026";
        // Month and day need two digits each; the short form is refused, not padded.
        QTest::newRow("kisa") << "2026-1-5";
        QTest::newRow("olmayan gun") << "2026-02-30";
        QTest::newRow("ay 13") << "2026-13-01";
        QTest::newRow("kelime") << "yarin";
        // Arabic-Indic digits spelling 2026. Unicode-aware digit tests accept them, so this row
        // demands plain 0 to 9.
        QTest::newRow("arap rakami") << "\u0662\u0660\u0662\u0666-01-05";
        QTest::newRow("eksik") << "2026-01";
    }
    void gun_gecersiz()
    {
        QFETCH(QString, metin);
        // The formatting functions must pass the error on and not hide it behind empty text; only
        // goster replaces it with a dash.
        QVERIFY_THROWS_EXCEPTION(TarihHatasi, tarih::gun(metin));
        QVERIFY_THROWS_EXCEPTION(TarihHatasi, tarih::kisa(metin));
        QVERIFY_THROWS_EXCEPTION(TarihHatasi, tarih::uzun(metin));
    }

    void gun_yok_ve_degerler()
    {
        // A null string, an empty string and an invalid Qt date all mean "no date", which is a
        // normal result and not an error.
        QCOMPARE(tarih::gun(QString()), std::nullopt);
        QCOMPARE(tarih::gun(QStringLiteral("")), std::nullopt);
        QCOMPARE(tarih::gun(QDate()), std::nullopt);
        QCOMPARE(tarih::gun(QDateTime()), std::nullopt);
        QCOMPARE(tarih::gun(std::optional<QDate>()), std::nullopt);
        QCOMPARE(tarih::gun(QDate(2026, 1, 5)), QDate(2026, 1, 5));
        QCOMPARE(tarih::gun(QDateTime(QDate(2026, 1, 5), QTime(23, 59))), QDate(2026, 1, 5));

        const Kayit k = kayit::coz(R"({"t":"2026-01-05","n":null,"s":5})");
        QCOMPARE(tarih::gun(k["t"]), QDate(2026, 1, 5));
        QCOMPARE(tarih::gun(k["n"]), std::nullopt);
        QCOMPARE(tarih::gun(Kayit()), std::nullopt);
        // A number is present but is no date, so it throws, unlike the null just above.
        QVERIFY_THROWS_EXCEPTION(TarihHatasi, tarih::gun(k["s"]));
    }

    void kisa_ve_uzun_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("kisa");
        QTest::addColumn<QString>("uzun");
        // The short form pads day and month to two digits, the long form does not pad the day:
        // 05.01.2026 against 5 Ocak 2026.
        QTest::newRow("ocak pazartesi") << QDate(2026, 1, 5) << "05.01.2026" << "5 Ocak 2026, Pazartesi";
        QTest::newRow("aralik persembe") << QDate(2026, 12, 31) << "31.12.2026" << "31 Aralık 2026, Perşembe";
        QTest::newRow("subat pazar") << QDate(2026, 2, 1) << "01.02.2026" << "1 Şubat 2026, Pazar";
        QTest::newRow("artik gun cuma") << QDate(2036, 2, 29) << "29.02.2036" << "29 Şubat 2036, Cuma";
        QTest::newRow("mayis cumartesi") << QDate(2026, 5, 16) << "16.05.2026" << "16 Mayıs 2026, Cumartesi";
        QTest::newRow("agustos sali") << QDate(2026, 8, 4) << "04.08.2026" << "4 Ağustos 2026, Salı";
        QTest::newRow("eylul carsamba") << QDate(2026, 9, 9) << "09.09.2026" << "9 Eylül 2026, Çarşamba";
    }
    void kisa_ve_uzun()
    {
        QFETCH(QDate, gun);
        // Every form the callers hand in: a date, a date-and-time, ISO text, a record value.
        const QDateTime an(gun, QTime(18, 45));
        // ISODate writes yyyy-MM-dd, the form the parser expects.
        const QString metin = gun.toString(Qt::ISODate);
        const Kayit deger = ss(metin);
        for (const QString& s : {tarih::kisa(gun), tarih::kisa(an), tarih::kisa(metin), tarih::kisa(deger)})
            QTEST(s, "kisa");
        for (const QString& s : {tarih::uzun(gun), tarih::uzun(an), tarih::uzun(metin), tarih::uzun(deger)})
            QTEST(s, "uzun");
    }

    void kisa_ve_uzun_yok()
    {
        QCOMPARE(tarih::kisa(QString()), QString());
        QCOMPARE(tarih::uzun(Kayit()), QString());
        QCOMPARE(tarih::kisa(std::optional<QDate>()), QString());
        // No zone is set here and the local day could differ, so only the length of dd.MM.yyyy is
        // checked.
        QCOMPARE(tarih::kisa("2026-03-04T10:00:00+03:00").size(), 10);
    }

    void goster_data()
    {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<QString>("kisa");
        QTest::addColumn<QString>("uzun");
        QTest::newRow("gun") << QByteArray(R"("2026-01-05")") << "05.01.2026" << "5 Ocak 2026, Pazartesi";
        // 10:00+03:00 is 07:00 UTC, which is 5 January in every zone from UTC-7 to UTC+14, so this
        // row needs no fixed zone.
        QTest::newRow("zaman damgasi") << QByteArray(R"("2026-01-05T10:00:00+03:00")") << "05.01.2026"
                                       << "5 Ocak 2026, Pazartesi";
        QTest::newRow("yok") << QByteArray("null") << "" << "";
        QTest::newRow("bos") << QByteArray(R"("")") << "" << "";
        QTest::newRow("okunamaz metin") << QByteArray(R"("dün akşam")") << "—" << "—";
        QTest::newRow("olmayan gun") << QByteArray(R"("2026-02-30")") << "—" << "—";
        // Neither a number that looks like a date nor a list holding a valid one is interpreted;
        // both give the dash.
        QTest::newRow("sayi") << QByteArray("20260105") << "—" << "—";
        QTest::newRow("liste") << QByteArray(R"(["2026-01-05"])") << "—" << "—";
    }
    void goster()
    {
        QFETCH(QByteArray, deger);
        const Kayit k = Kayit::parse(deger.toStdString());
        QTEST(tarih::goster(k), "kisa");
        QTEST(tarih::goster(k, tarih::Gosterim::uzun), "uzun");
        // Text values go through the QString overload as well, which must agree with the record
        // overload.
        if (k.is_string())
            QTEST(tarih::goster(qs(k.get<std::string>())), "kisa");
        // Ties the two functions together: a day is returned exactly when goster shows a real
        // date, neither empty text nor the dash.
        QCOMPARE(tarih::gun_ya_da_yok(k).has_value(), !tarih::goster(k).isEmpty() && tarih::goster(k) != "—");
    }

    // Time stamps for lists: converted to the local zone, two digits everywhere, tolerant of
    // bare dates and unreadable text.
    void kisa_zaman_data()
    {
        QTest::addColumn<QByteArray>("dilim");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("beklenen");
        const QByteArray ist = "Europe/Istanbul";
        const QByteArray utc = "UTC";
        QTest::newRow("ornek") << ist << "2025-03-14T09:05:00+03:00" << "14.03.2025 09:05";
        // 06:05:59 UTC plus three hours is 09:05:59. The seconds are cut off, not rounded, so the
        // result is 09:05.
        QTest::newRow("Z istanbula") << ist << "2025-03-14T06:05:59Z" << "14.03.2025 09:05";
        // 22:30 UTC becomes 01:30 on the next day, which moves the month and the year as well.
        QTest::newRow("gun dondu") << ist << "2025-12-31T22:30:00+00:00" << "01.01.2026 01:30";
        QTest::newRow("utc de istanbul damgasi") << utc << "2025-03-14T01:05:00+03:00" << "13.03.2025 22:05";
        QTest::newRow("milisaniye") << ist << "2025-03-14T09:05:07.123456+03:00" << "14.03.2025 09:05";
        // A space in place of the T and an offset without a colon are both accepted.
        QTest::newRow("bosluk ayrac") << ist << "2025-03-14 09:05:00+0300" << "14.03.2025 09:05";
        QTest::newRow("dilimsiz yerel") << utc << "2025-03-04T07:08:09" << "04.03.2025 07:08";
        QTest::newRow("saniyesiz") << ist << "2025-03-04T23:59" << "04.03.2025 23:59";
        // A bare date gets no invented 00:00; the time part is left out.
        QTest::newRow("yalniz gun") << ist << "2025-03-04" << "04.03.2025";
        QTest::newRow("bos") << ist << "" << "";
        QTest::newRow("okunamaz") << ist << "dün öğlen" << "—";
        QTest::newRow("olmayan saat") << ist << "2025-03-04T25:00:00" << "—";
        QTest::newRow("olmayan gun") << ist << "2025-02-30T10:00:00+03:00" << "—";
    }
    void kisa_zaman()
    {
        QFETCH(QByteArray, dilim);
        QFETCH(QString, iso);
        SaatDilimi d(dilim);
        QTEST(tarih::kisa_zaman(iso), "beklenen");
    }

    void kalan_data()
    {
        QTest::addColumn<std::optional<qint64>>("kalan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kategori");
        // The category changes between 3 and 4 days and between 7 and 8: up to 3, including days
        // already past, is sure, 4 to 7 is finans, from 8 on it is evrak, and no value is notr. In
        // the text 0 and 1 have their own words, and a negative count loses its sign, so -10 reads
        // "10 gün geçti".
        QTest::newRow("yok") << std::optional<qint64>() << "" << "notr";
        QTest::newRow("on gun gecti") << gunler(-10) << "10 gün geçti" << "sure";
        QTest::newRow("bir gun gecti") << gunler(-1) << "1 gün geçti" << "sure";
        QTest::newRow("bugun") << gunler(0) << "bugün" << "sure";
        QTest::newRow("yarin") << gunler(1) << "yarın" << "sure";
        QTest::newRow("iki") << gunler(2) << "2 gün" << "sure";
        QTest::newRow("uc") << gunler(3) << "3 gün" << "sure";
        QTest::newRow("dort") << gunler(4) << "4 gün" << "finans";
        QTest::newRow("yedi") << gunler(7) << "7 gün" << "finans";
        QTest::newRow("sekiz") << gunler(8) << "8 gün" << "evrak";
        QTest::newRow("yuz") << gunler(100) << "100 gün" << "evrak";
    }
    void kalan()
    {
        QFETCH(std::optional<qint64>, kalan);
        QTEST(tarih::kalan_metni(kalan), "metin");
        QTEST(tarih::kalan_kategorisi(kalan), "kategori");
    }

    void saat_degistirilebilir()
    {
        const QDateTime an(QDate(2026, 3, 4), QTime(23, 59, 30));
        // Half a minute before midnight, so simdi must return the exact moment and bugun only its
        // day.
        tarih::sabit_saat(an);
        QCOMPARE(tarih::simdi(), an);
        QCOMPARE(tarih::bugun(), QDate(2026, 3, 4));

        int cagri = 0;
        // The function refers to local variables and must not outlive this slot. It is replaced
        // below, or by cleanup if a check fails first.
        tarih::saat_ayarla([&] { ++cagri; return an.addDays(1); });
        QCOMPARE(tarih::bugun(), QDate(2026, 3, 5));
        // bugun may read the clock only once; two readings around midnight could mix two days.
        QCOMPARE(cagri, 1);

        // An empty clock puts the system clock back.
        tarih::saat_ayarla({});
        const QDateTime once = QDateTime::currentDateTime();
        const QDateTime simdi = tarih::simdi();
        // Two separate readings cannot be equal, so a few seconds of difference are allowed.
        QVERIFY(qAbs(once.secsTo(simdi)) <= 5);
    }
};

AVELORA_TEST(TstTarih)
} // namespace tst_tarih

#include "tst_tarih.moc"
