// The money desk's vocabulary without widgets: the movement kinds with their signs and texts,
// the accounts' colours, the fee text of a contract row, reading typed amounts (Turkish and plain
// notation, zero, below zero, garbage) and splitting a total into monthly instalments to the
// kuruş (remainder on the last row, month ends, a year end, totals too small to round up).
#include "test_kaydi.h"
#include "bicim.h"
#include "finans.h"
#include "hata.h"
#include "oturum.h"
#include "test_ortami.h"

#include <QtTest>
#include "test_turleri.h"

namespace tst_finans {

namespace {

// "dd.mm.yyyy=tutar" per row, amounts in lira with two decimals and a full stop.
QStringList satirlar(const QList<finans::Taksit>& l)
{
    // One text per row lets a whole schedule be compared in a single check and read at a glance
    // when it fails. Row 333333 dated 10 March 2026 becomes "10.03.2026=3333.33". The division to
    // double is for printing only; sums are checked on the whole kuruş values.
    QStringList s;
    for (const finans::Taksit& t : l)
        s << t.vade.toString(QStringLiteral("dd.MM.yyyy")) + u'=' + QString::number(double(t.kurus) / 100.0, 'f', 2);
    return s;
}

} // namespace

// Calls the finans functions directly and compares what they return or throw. Qt Test pairs each
// slot with its "_data" namesake and runs it once per row. The state shared between tests is the
// session, whose reference data some of them replace.
class TstFinans : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // Runs after each test and also after each data row, so reference data set in one row does not
    // reach the next. A data-driven test that needs it has to set it in its own body.
    void cleanup() { oturum().sifirla(); }

    // The kinds in their order with the sign before their amounts: "+ ", U+2212 and a blank, or
    // nothing; an unknown kind is shown by its key and has no sign.
    void hareket_turleri()
    {
        QStringList anahtarlar;
        for (const finans::HareketTuru& t : finans::HAREKETLER()) {
            anahtarlar << t.anahtar;
            // The key is passed as the failure text, because inside a loop the line alone would
            // not tell which kind lacks a label, icon or description.
            QVERIFY2(!t.etiket.isEmpty() && !t.ikon.isEmpty() && !t.aciklama.isEmpty(), qPrintable(t.anahtar));
        }
        // Compares the full list, so adding, dropping or reordering a kind fails here and the
        // expected keys must be changed with it.
        QCOMPARE(anahtarlar, QStringList({"ucret_alindi", "avans_alindi", "masraf_yapildi", "avans_iade",
                                          "karsi_vekalet_ucreti", "ucret_alacagi"}));
        QCOMPARE(finans::HAREKET_ADI("masraf_yapildi"), QStringLiteral("Masraf yapıldı"));
        QCOMPARE(finans::HAREKET_ADI("karsi_vekalet_ucreti"), QStringLiteral("Karşı vekâlet ücreti"));
        QCOMPARE(finans::HAREKET_ADI("bilinmeyen_tur"), QStringLiteral("bilinmeyen_tur"));
        QCOMPARE(finans::KASA_ISARETI("ucret_alindi"), QStringLiteral("+ "));
        // Written by code point because a keyboard hyphen looks nearly the same in the source but
        // compares unequal.
        QCOMPARE(finans::KASA_ISARETI("masraf_yapildi"), QString(QChar(0x2212)) + u' ');
        QCOMPARE(finans::KASA_ISARETI("avans_iade"), QString(QChar(0x2212)) + u' ');
        // This is a known kind with no sign, so an empty result does not tell a caller that the
        // key is unknown; hareket_turu does, by returning null.
        QCOMPARE(finans::KASA_ISARETI("ucret_alacagi"), QString());
        QCOMPARE(finans::KASA_ISARETI("bilinmeyen_tur"), QString());
        QCOMPARE(finans::hareket_turu("avans_alindi")->renk, QStringLiteral("evrak-ink"));
        QCOMPARE(finans::hareket_turu("masraf_yapildi")->ikon, QStringLiteral("receipt"));
        // Callers have to test the result before using it; the two lines that dereference it
        // directly above do so with keys from the list.
        QVERIFY(finans::hareket_turu("yok") == nullptr);
        QCOMPARE(finans::HESAP_RENGI("ucret"), QStringLiteral("takvim"));
        QCOMPARE(finans::HESAP_RENGI("emanet"), QStringLiteral("evrak"));
        QCOMPARE(finans::HESAP_RENGI("ucret_disi"), QStringLiteral("notr"));
        QCOMPARE(finans::HESAP_RENGI(""), QStringLiteral("notr"));
    }

    void taksitler_data()
    {
        // Totals are in kuruş, so 1000000 is 10.000,00 lira. The qint64 casts in the rows are
        // required: Qt Test checks each value against the column's type, and a bare literal would
        // be an int.
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QStringList>("beklenen");
        // 1000000 / 3 is 333333.33, so the share is 333333; two rows make 666666 and the last
        // takes the remaining 333334.
        QTest::newRow("kalan kuruş son satırda") << qint64(1000000) << 3 << QDate(2026, 3, 10)
                                                << QStringList{"10.03.2026=3333.33", "10.04.2026=3333.33",
                                                               "10.05.2026=3333.34"};
        QTest::newRow("100 üçe") << qint64(10000) << 3 << QDate(2026, 1, 5)
                                 << QStringList{"05.01.2026=33.33", "05.02.2026=33.33", "05.03.2026=33.34"};
        QTest::newRow("90 üçe tam") << qint64(9000) << 3 << QDate(2026, 1, 5)
                                    << QStringList{"05.01.2026=30.00", "05.02.2026=30.00", "05.03.2026=30.00"};
        // Rounded to the nearest kuruş, the last row takes back what the others got too much.
        QTest::newRow("yukarı yuvarlanan pay") << qint64(20000) << 3 << QDate(2026, 1, 5)
                                               << QStringList{"05.01.2026=66.67", "05.02.2026=66.67",
                                                              "05.03.2026=66.66"};
        // Each date is counted from the first one, not from the row before. 31 January plus one
        // month is cut to 28 February, yet plus two months is 31 March again; stepping from row to
        // row would stay on the 28th.
        QTest::newRow("31 Ocak ay sonları") << qint64(400000) << 4 << QDate(2025, 1, 31)
                                           << QStringList{"31.01.2025=1000.00", "28.02.2025=1000.00",
                                                          "31.03.2025=1000.00", "30.04.2025=1000.00"};
        // 2028 is a leap year, so 30 January plus one month is cut to the 29th and not the 28th.
        QTest::newRow("artık yılda 29 Şubat") << qint64(200) << 2 << QDate(2028, 1, 30)
                                             << QStringList{"30.01.2028=1.00", "29.02.2028=1.00"};
        QTest::newRow("Kasım'dan ertesi yıla") << qint64(300000) << 3 << QDate(2026, 11, 15)
                                              << QStringList{"15.11.2026=1000.00", "15.12.2026=1000.00",
                                                             "15.01.2027=1000.00"};
        // The only row is also the last one, so it carries the whole total.
        QTest::newRow("tek taksit") << qint64(12345) << 1 << QDate(2026, 6, 1) << QStringList{"01.06.2026=123.45"};
        // A count of zero gives an empty list, with no division by it and no error.
        QTest::newRow("hiç taksit") << qint64(12345) << 0 << QDate(2026, 6, 1) << QStringList{};
    }
    // Due days from the first one moved by whole months; the rows add up to the total.
    void taksitler()
    {
        QFETCH(qint64, toplam);
        QFETCH(int, adet);
        QFETCH(QDate, ilk);
        QFETCH(QStringList, beklenen);
        const QList<finans::Taksit> l = finans::taksitleri_olustur(toplam, adet, ilk);
        QCOMPARE(satirlar(l), beklenen);
        // The empty schedule is left out because its sum is 0 while the row's total is 12345.
        if (!l.isEmpty()) {
            qint64 toplam_ = 0;
            for (const auto& t : l)
                toplam_ += t.kurus;
            QCOMPARE(toplam_, toplam);
        }
    }

    void kucuk_toplamlar_data()
    {
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<int>("adet");
        // The share is 16.67 kuruş. Rounded to 17, 59 rows take 1003 and leave −3; with 16 they
        // take 944 and leave 56. The checks below accept only 16 here, as 15 would leave 115,
        // which is 100 more than the share.
        QTest::newRow("10 TL 60 taksit") << qint64(1000) << 60;
        QTest::newRow("1 TL 60 taksit") << qint64(100) << 60;
        // Rounding up does no harm here: 7 / 4 is 1.75, three rows of 2 make 6 and the last row
        // keeps 1.
        QTest::newRow("7 kuruş 4 taksit") << qint64(7) << 4;
        QTest::newRow("59,99 TL 60 taksit") << qint64(5999) << 60;
        // The share 0.98 rounds to 1, 59 rows use up the total and the last row is exactly 0. That
        // is why the check allows zero and refuses only amounts below it.
        QTest::newRow("0,59 TL 60 taksit") << qint64(59) << 60;
        QTest::newRow("0,61 TL 60 taksit") << qint64(61) << 60;
    }
    // Rounding the share up would take the last row below zero (10 TL in 60 would end on
    // −0,03): no row is ever negative, the rows before the last are equal and all add up to the
    // total.
    void kucuk_toplamlar()
    {
        QFETCH(qint64, toplam);
        QFETCH(int, adet);
        const QList<finans::Taksit> l = finans::taksitleri_olustur(toplam, adet, QDate(2026, 1, 1));
        // Rows that come out as zero still count: the schedule keeps the number of instalments
        // asked for.
        QCOMPARE(l.size(), adet);
        qint64 toplam_ = 0;
        for (int i = 0; i < l.size(); ++i) {
            QVERIFY2(l[i].kurus >= 0, qPrintable(QString::number(i)));
            // Row 0 is the reference and the last row may differ, so only the rows between them
            // are compared.
            if (i > 0 && i < l.size() - 1)
                QCOMPARE(l[i].kurus, l[0].kurus);
            toplam_ += l[i].kurus;
        }
        QCOMPARE(toplam_, toplam);
        // The last row carries the rounding of all others: less than one kuruş per row.
        QVERIFY(qAbs(l.last().kurus - l.first().kurus) < adet);
        // The first row is due on the start date itself, so the last is adet − 1 months later: 60
        // rows from January 2026 end in December 2030.
        QCOMPARE(l.last().vade, QDate(2026, 1, 1).addMonths(adet - 1));
    }

    void tutar_okuma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("zorunlu");
        QTest::addColumn<std::optional<double>>("deger");
        QTest::addColumn<QString>("hata");
        // Stands for "no value" in two cases: an optional field left blank or zero, and rows that
        // expect an error, where the value is not compared at all.
        const std::optional<double> yok;
        QTest::newRow("Türkçe") << "72.000,75" << true << std::optional<double>(72000.75) << "";
        QTest::newRow("düz") << "72000.75" << true << std::optional<double>(72000.75) << "";
        // A single full stop is read by what follows it: 6.000 is six thousand, while 72000.75 in
        // the row above keeps it as the decimal mark.
        QTest::newRow("₺ ve boşluk") << " 6.000 ₺ " << true << std::optional<double>(6000.0) << "";
        QTest::newRow("sıfır") << "0" << true << yok << "Tutarı yaz.";
        QTest::newRow("sıfır virgüllü") << "0,00" << true << yok << "Tutarı yaz.";
        // Less than half a kuruş counts as zero, so a required field answers as if nothing had
        // been typed.
        QTest::newRow("yarım kuruştan az") << "0,001" << true << yok << "Tutarı yaz.";
        QTest::newRow("boş") << "  " << true << yok << "Tutarı yaz.";
        QTest::newRow("boş isteğe bağlı") << "" << false << yok << "";
        // An optional field gives the same empty result for zero and for blank; the caller cannot
        // tell them apart.
        QTest::newRow("sıfır isteğe bağlı") << "0" << false << yok << "";
        QTest::newRow("eksi") << "-500" << true << yok << "Tutarı eksi işareti olmadan yaz.";
        // Being optional excuses a missing amount, not a wrong one: the minus sign is still
        // refused.
        QTest::newRow("eksi isteğe bağlı") << "-1.250,00" << false << yok << "Tutarı eksi işareti olmadan yaz.";
        QTest::newRow("harf") << "beş yüz" << true << yok << "Tutarı sayı olarak yaz (ör. 12.500,00).";
        QTest::newRow("karışık gösterim") << "1,234.56" << true << yok << "Tutarı sayı olarak yaz (ör. 12.500,00).";
        QTest::newRow("nan") << "nan" << false << yok << "Tutarı sayı olarak yaz (ör. 12.500,00).";
    }
    void tutar_okuma()
    {
        QFETCH(QString, metin);
        QFETCH(bool, zorunlu);
        QFETCH(std::optional<double>, deger);
        QFETCH(QString, hata);
        try {
            const std::optional<double> t = finans::tutar_oku(metin, QStringLiteral("Tutarı"), zorunlu);
            // Reached only when nothing was thrown, so a row that expects a message fails here and
            // prints it.
            QVERIFY2(hata.isEmpty(), qPrintable(QStringLiteral("hata beklenirdi: ") + hata));
            QCOMPARE(t, deger);
        } catch (const DogrulamaHatasi& h) {
            // Also catches the opposite case: a row that expects a value has an empty hata, which
            // the thrown sentence does not match.
            QCOMPARE(h.cumle, hata);
        }
    }

    // The field name leads every message.
    void tutar_alan_adi()
    {
        try {
            finans::tutar_oku(QString(), QStringLiteral("Önce toplam tutarı"));
            // Without this line the test would pass when no exception is thrown, since the only
            // comparison is in the catch block.
            QFAIL("boş tutar kabul edildi");
        } catch (const DogrulamaHatasi& h) {
            QCOMPARE(h.cumle, QStringLiteral("Önce toplam tutarı yaz."));
        }
    }

    // Amounts put back into a field: the money format without " ₺".
    void alan_metni()
    {
        QCOMPARE(finans::alan_metni(6000), QStringLiteral("6.000"));
        QCOMPARE(finans::alan_metni(3333.34), QStringLiteral("3.333,34"));
        QCOMPARE(finans::alan_metni(72000.75), QStringLiteral("72.000,75"));
        // Round trip: the text written into a field, with its grouping stops and decimal comma,
        // must read back as the same amount.
        QCOMPARE(finans::tutar_oku(finans::alan_metni(1234567.89)), std::optional<double>(1234567.89));
    }

    void ucret_metni_data()
    {
        QTest::addColumn<Kayit>("sozlesme");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tutar ve yüzde") << Kayit::parse(R"({"ucret_yontemi":"karma","tutar":100000,"yuzde":10})")
                                        << QStringLiteral("100.000 ₺ + %10");
        QTest::newRow("yalnız yüzde") << Kayit::parse(R"({"ucret_yontemi":"yuzde","tutar":null,"yuzde":10})")
                                      << QStringLiteral("%10");
        // The percentage keeps a full stop as its decimal mark, unlike the amounts, which use a
        // comma.
        QTest::newRow("kesirli yüzde") << Kayit::parse(R"({"ucret_yontemi":"yuzde","yuzde":12.5})")
                                       << QStringLiteral("%12.5");
        // The amount may arrive as text; "2500.5" is read as a number and filled up to two
        // decimals.
        QTest::newRow("kuruşlu tutar") << Kayit::parse(R"({"ucret_yontemi":"belirli","tutar":"2500.5","yuzde":null})")
                                       << QStringLiteral("2.500,50 ₺");
        QTest::newRow("sıfır yüzde yok sayılır") << Kayit::parse(R"({"ucret_yontemi":"belirli","tutar":5000,"yuzde":0})")
                                                 << QStringLiteral("5.000 ₺");
        QTest::newRow("yöntem adı") << Kayit::parse(R"({"ucret_yontemi":"basariya_bagli","tutar":null,"yuzde":null})")
                                    << QStringLiteral("Başarıya bağlı");
        // The key is not in the reference data set by the test, so it is shown as it stands.
        QTest::newRow("bilinmeyen yöntem") << Kayit::parse(R"({"ucret_yontemi":"tarife"})") << QStringLiteral("tarife");
    }
    // Amount, " + " only after an amount, "%" with the shortest number; else the method's label.
    void ucret_metni()
    {
        QFETCH(Kayit, sozlesme);
        QFETCH(QString, beklenen);
        // Set here and not in the data function, because cleanup resets the session after every
        // row.
        oturum().referans = Kayit::parse(R"({"ucret_yontemleri":{"belirli":"Belirli tutar","yuzde":"Yüzde",
            "karma":"Belirli tutar + yüzde","basariya_bagli":"Başarıya bağlı"}})");
        QCOMPARE(finans::ucret_metni(sozlesme), beklenen);
    }

    // Without reference data the form still has one fee method and one payment plan.
    void yedek_secenekler()
    {
        oturum().referans = Kayit::object();
        QCOMPARE(finans::ucret_yontemleri(), Secenekler({{"belirli", "Belirli tutar"}}));
        QCOMPARE(finans::odeme_planlari(), Secenekler({{"pesin", "Peşin"}}));
        QCOMPARE(finans::ucret_metni(Kayit::parse(R"({"ucret_yontemi":"belirli"})")), QStringLiteral("Belirli tutar"));
        oturum().referans = Kayit::parse(R"({"odeme_planlari":{"pesin":"Peşin","taksitli":"Taksitli"}})");
        // Reference data replaces the built-in plan instead of being added to it: two entries, not
        // three.
        QCOMPARE(finans::odeme_planlari().size(), 2);
        QCOMPARE(finans::odeme_planlari().at(1).first, QStringLiteral("taksitli"));
    }

    void taksit_etiketi_data()
    {
        QTest::addColumn<Kayit>("beklenen_odeme");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<double>("kalan");
        QTest::newRow("ödenmemiş") << Kayit::parse(R"({"id":"t1","vade":"2026-05-10","tutar":10000,"kalan_tutar":10000,
                                                  "kismi":false,"sozlesme_no":7})")
                                   << QStringLiteral("10.05.2026 · 10.000 ₺ · sözleşme 7") << 10000.0;
        // 10000 less the 4000 paid leaves 6000, shown in brackets after the full amount. The
        // contract number may be text as well as a number.
        QTest::newRow("kısmen ödenmiş") << Kayit::parse(R"({"id":"t2","vade":"2026-06-10","tutar":10000,
                                                       "kalan_tutar":6000,"odenen":4000,"kismi":true,"sozlesme_no":"S-3"})")
                                        << QStringLiteral("10.06.2026 · 10.000 ₺ (kalan 6.000 ₺) · sözleşme S-3")
                                        << 6000.0;
        // With no kalan_tutar the full amount counts as outstanding, and with no sozlesme_no the
        // label ends after the amount.
        QTest::newRow("kalan yoksa tutar") << Kayit::parse(R"({"id":"t3","vade":"2026-07-10","tutar":2500.5})")
                                           << QStringLiteral("10.07.2026 · 2.500,50 ₺") << 2500.5;
    }
    void taksit_etiketi()
    {
        QFETCH(Kayit, beklenen_odeme);
        QFETCH(QString, etiket);
        QFETCH(double, kalan);
        QCOMPARE(finans::taksit_etiketi(beklenen_odeme), etiket);
        QCOMPARE(finans::kalan_tutar(beklenen_odeme), kalan);
    }
};

AVELORA_TEST(TstFinans)
} // namespace tst_finans

#include "tst_finans.moc"
