/*
 * Table-driven QtTest cases for the text and money formatting in bicim: Turkish upper and lower
 * case, digit and e-mail checks, names and initials, identity lines, and amounts written and read
 * back. Each slot ending in _data fills a table, and QtTest then runs the slot of the same name
 * once per row, so the column names and types must match what QFETCH and QTEST ask for. Profile
 * and amount records are built from JSON through kayit::coz. Writing amounts (para) and reading
 * them (tutar_coz) are tested apart first, then chained in a round trip at the end.
 */
#include "test_kaydi.h"
#include "bicim.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include "test_turleri.h"

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_bicim {

using bicim::TutarHatasi;


namespace {
// An em dash, the expected text wherever para has no finite amount to show: absent, null, NaN,
// infinite, or not a number.
const QString TIRE = QStringLiteral("\u2014");
// Gives the empty value the column's exact type. A bare std::nullopt streamed into a row would be
// a std::nullopt_t, which does not match a std::optional<double> column.
std::optional<double> yok() { return std::nullopt; }
} // namespace

// The class has no fields, so no slot depends on what another one left behind and rows can be
// added or reordered freely.
class TstBicim : public QObject
{
    Q_OBJECT
private slots:
    void tr_buyuk_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // The two letters must stay apart: i becomes İ and ı becomes I. A toUpper without the
        // Turkish locale turns both into plain I.
        QTest::newRow("noktali ve noktasiz i") << "istanbul ılık" << "İSTANBUL ILIK";
        QTest::newRow("turkce harfler") << "çağrı şöğüş" << "ÇAĞRI ŞÖĞÜŞ";
        QTest::newRow("buyukler degismez") << "İZMİR IĞDIR" << "İZMİR IĞDIR";
        QTest::newRow("karisik") << "Kırıkkale iL" << "KIRIKKALE İL";
        QTest::newRow("bos") << "" << "";
        // A null QString compares equal to an empty one, so this row checks that null input gives
        // no text, not which of the two comes back.
        QTest::newRow("yok") << QString() << "";
        QTest::newRow("rakam ve isaret") << "12/b-ç" << "12/B-Ç";
    }
    void tr_buyuk()
    {
        QFETCH(QString, girdi);
        const QString sonuc = bicim::tr_buyuk(girdi);
        QTEST(sonuc, "beklenen");
        // No combining dot (U+0307) may sneak in from a locale-less toUpper/toLower round.
        QVERIFY(!sonuc.contains(QChar(0x0307)));
    }

    void tr_kucuk_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("noktali buyuk i") << "İSTANBUL" << "istanbul";
        QTest::newRow("noktasiz buyuk i") << "ISPARTA" << "ısparta";
        QTest::newRow("turkce harfler") << "Çağrı ÖZ" << "çağrı öz";
        QTest::newRow("yok") << QString() << "";
    }
    void tr_kucuk()
    {
        QFETCH(QString, girdi);
        const QString sonuc = bicim::tr_kucuk(girdi);
        QTEST(sonuc, "beklenen");
        // Locale-less lowering of İ yields i followed by U+0307, which looks almost the same on
        // screen but breaks comparison and search.
        QVERIFY(!sonuc.contains(QChar(0x0307)));
    }

    void rakam_ve_eposta_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("rakam");
        QTest::addColumn<bool>("eposta");
        QTest::newRow("rakamlar") << "12345" << true << false;
        // An empty text has no wrong character in it, so a plain loop over the characters would
        // accept it; the expected answer is false.
        QTest::newRow("boş") << "" << false << false;
        QTest::newRow("boşluklu") << "123 45" << false << false;
        // These are digits to Unicode, and QChar::isDigit accepts them, so the check has to be
        // limited to 0-9.
        QTest::newRow("Arapça rakam") << QString::fromUtf8("١٢٣") << false << false;
        QTest::newRow("adres") << "a@b.c" << false << true;
        QTest::newRow("noktasız alan adı") << "a@bc" << false << false;
        // A dot counts only after the @. The next row shows that a second @ does not by itself
        // rule the address out.
        QTest::newRow("nokta yalnız @ önünde") << "a.b@c" << false << false;
        QTest::newRow("iki @, son kısım noktalı") << "a@b@c.d" << false << true;
    }
    void rakam_ve_eposta()
    {
        QFETCH(QString, metin);
        QFETCH(bool, rakam);
        QFETCH(bool, eposta);
        QCOMPARE(bicim::yalniz_rakam(metin), rakam);
        QCOMPARE(bicim::eposta_bicimi_uygun(metin), eposta);
    }

    void tam_ad()
    {
        // The blank before the name is trimmed, and a null surname adds neither text nor a
        // trailing space.
        QCOMPARE(bicim::tam_ad(kayit::coz(R"({"ad":" Ayşe","soyad":null})")), QStringLiteral("Ayşe"));
        QCOMPARE(bicim::tam_ad(kayit::coz(R"({"ad":"Ayşe","soyad":"Kaya"})")), QStringLiteral("Ayşe Kaya"));
    }

    void bas_harfler_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("soyad");
        QTest::addColumn<QString>("beklenen");
        // One initial comes from the first word of each field, giving E and Y; the second words
        // Naz and Er are ignored.
        QTest::newRow("ad ve soyad") << "Elif Naz" << "Yılmaz Er" << "EY";
        // With no surname the second initial is taken from the next word of the given name
        // instead.
        QTest::newRow("soyadsiz iki ad") << "Elif Naz" << "" << "EN";
        QTest::newRow("kucuk i") << "ilker" << QString() << "İ";
        QTest::newRow("iki bos") << "" << "" << "?";
        // Fields holding only spaces or tabs count as empty, so they also end in the question
        // mark.
        QTest::newRow("yalniz bosluk") << "   " << " \t " << "?";
        QTest::newRow("bas bosluklu") << "  ılgın  " << "  işık " << "Iİ";
        QTest::newRow("yalniz soyad") << "" << "öztürk" << "Ö";
        QTest::newRow("sekmeyle ayrilmis") << "ayşe\tnur" << "" << "AN";
        // The first letter is U+1D400, which takes two UTF-16 units in a QString. An initial cut
        // as a single QChar would leave half a surrogate pair, so a whole code point must be
        // taken.
        QTest::newRow("vekil cift") << QString::fromUtf8("\xF0\x9D\x90\x80x") << "b"
                                    << QString::fromUtf8("\xF0\x9D\x90\x80") + "B";
    }
    void bas_harfler()
    {
        QFETCH(QString, ad);
        QFETCH(QString, soyad);
        QTEST(bicim::bas_harfler(ad, soyad), "beklenen");
    }

    void kimlik_ve_ad_data()
    {
        QTest::addColumn<QByteArray>("profil");
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("ad");
        QTest::newRow("avukat")
            << QByteArray(R"({"tur":"avukat","ad":"Elif","soyad":"Yılmaz","sicil":"12345","baro":"İstanbul Barosu"})")
            << "Baro sicil no. 12345 · İstanbul Barosu" << "Av. Elif Yılmaz";
        // The registry number may arrive as a JSON number as well as a string, and both print
        // alike.
        QTest::newRow("sicil sayi")
            << QByteArray(R"({"tur":"avukat","ad":"Elif","soyad":"Yılmaz","sicil":678,"baro":"Ankara Barosu"})")
            << "Baro sicil no. 678 · Ankara Barosu" << "Av. Elif Yılmaz";
        // Without a bar name the separator dot goes too, and the empty surname leaves no space
        // after Elif.
        QTest::newRow("baro yok")
            << QByteArray(R"({"tur":"avukat","ad":"Elif","soyad":"","sicil":"12345"})")
            << "Baro sicil no. 12345" << "Av. Elif";
        QTest::newRow("baro null")
            << QByteArray(R"({"tur":"avukat","ad":"Elif","soyad":"Yılmaz","sicil":"12345","baro":null})")
            << "Baro sicil no. 12345" << "Av. Elif Yılmaz";
        // The id is text, so its leading zeros must survive.
        QTest::newRow("calisan")
            << QByteArray(R"({"tur":"calisan","ad":"Can","soyad":"Demir","calisan_id":"000123"})")
            << "ID. 000123" << "Can Demir";
        // Only the outer ends of the joined name are trimmed: " Can " and "Demir " meet around the
        // joining space, which leaves two spaces inside. A record without a kind gets the ID line
        // and no title.
        QTest::newRow("tur yok")
            << QByteArray(R"({"ad":" Can ","soyad":"Demir ","calisan_id":"7"})") << "ID. 7" << "Can  Demir";
        // The ID label stays, with its trailing space, even when there is no id to follow it.
        QTest::newRow("bos profil") << QByteArray("{}") << "ID. " << "";
    }
    void kimlik_ve_ad()
    {
        QFETCH(QByteArray, profil);
        const Kayit p = kayit::coz(profil);
        QTEST(bicim::kimlik_satiri(p), "kimlik");
        QTEST(bicim::gorunen_ad(p), "ad");
    }

    void para_data()
    {
        QTest::addColumn<std::optional<double>>("tutar");
        QTest::addColumn<QString>("beklenen");
        // A whole amount is written without decimals; one with a fraction always gets two, as in
        // the next row.
        QTest::newRow("tam") << std::optional<double>(98500) << "98.500 ₺";
        QTest::newRow("kurus") << std::optional<double>(98500.25) << "98.500,25 ₺";
        QTest::newRow("eksi") << std::optional<double>(-1234.5) << "\u22121.234,50 ₺";
        QTest::newRow("sifir") << std::optional<double>(0) << "0 ₺";
        // Negative zero must not show a minus sign.
        QTest::newRow("eksi sifir") << std::optional<double>(-0.0) << "0 ₺";
        // Whether decimals appear is decided before rounding: 99.999 is not whole, so it rounds to
        // 100 but still prints as 100,00.
        QTest::newRow("yuvarlaninca tam") << std::optional<double>(99.999) << "100,00 ₺";
        QTest::newRow("eksi yarim") << std::optional<double>(-0.5) << "\u22120,50 ₺";
        QTest::newRow("milyon") << std::optional<double>(3456789) << "3.456.789 ₺";
        QTest::newRow("bin") << std::optional<double>(1000) << "1.000 ₺";
        QTest::newRow("dokuz yuz") << std::optional<double>(999) << "999 ₺";
        QTest::newRow("kucuk") << std::optional<double>(0.07) << "0,07 ₺";
        // The stored binary value decides: 2.675 is 2.67499999… and 1.005 is 1.00499999…
        QTest::newRow("saklanan deger 2.675") << std::optional<double>(2.675) << "2,67 ₺";
        QTest::newRow("saklanan deger 1.005") << std::optional<double>(1.005) << "1,00 ₺";
        // Exact halves go to the even neighbour, as fixed-point formatting does.
        QTest::newRow("tam yarim asagi") << std::optional<double>(0.125) << "0,12 ₺";
        // 0.375 is stored exactly, halfway between 0.37 and 0.38, and 8 is the even last digit;
        // 0.125 goes down to 0.12 by the same rule.
        QTest::newRow("tam yarim yukari") << std::optional<double>(0.375) << "0,38 ₺";
        // The sign is dropped once the digits round to zero, while the decimals stay because the
        // amount was not whole.
        QTest::newRow("sifira yuvarlanan eksi") << std::optional<double>(-0.001) << "0,00 ₺";
        // Large amounts must be written out in full, never in exponent form. 1e15 is below 2^53,
        // so the double holds it exactly.
        QTest::newRow("buyuk") << std::optional<double>(1e15) << "1.000.000.000.000.000 ₺";
        QTest::newRow("yok") << yok() << TIRE;
        QTest::newRow("nan") << std::optional<double>(std::numeric_limits<double>::quiet_NaN()) << TIRE;
        QTest::newRow("sonsuz") << std::optional<double>(std::numeric_limits<double>::infinity()) << TIRE;
    }
    void para()
    {
        QFETCH(std::optional<double>, tutar);
        QTEST(bicim::para(tutar), "beklenen");
    }

    void para_kayit_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tamsayi") << QByteArray(R"({"t":98500})") << "98.500 ₺";
        QTest::newRow("gercek") << QByteArray(R"({"t":12.5})") << "12,50 ₺";
        // Text inside a record uses a dot as the decimal mark, unlike text read by tutar_coz,
        // where a dot can also group thousands.
        QTest::newRow("metin") << QByteArray(R"({"t":"1234.5"})") << "1.234,50 ₺";
        QTest::newRow("eksi metin") << QByteArray(R"({"t":"-20"})") << "\u221220 ₺";
        QTest::newRow("null") << QByteArray(R"({"t":null})") << TIRE;
        QTest::newRow("yok") << QByteArray(R"({})") << TIRE;
        QTest::newRow("kelime") << QByteArray(R"({"t":"abc"})") << TIRE;
        QTest::newRow("nan metni") << QByteArray(R"({"t":"nan"})") << TIRE;
        // A boolean is not an amount: true must not print as 1.
        QTest::newRow("mantik") << QByteArray(R"({"t":true})") << TIRE;
    }
    void para_kayit()
    {
        QFETCH(QByteArray, json);
        const Kayit k = kayit::coz(json);
        // The key is looked up only after contains confirms it, so a missing key reaches para as a
        // default-constructed record.
        const Kayit deger = k.contains("t") ? k["t"] : Kayit();
        QTEST(bicim::para(deger), "beklenen");
    }

    void tutar_coz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<std::optional<double>>("beklenen");
        QTest::newRow("turkce kurus") << "72.000,75" << std::optional<double>(72000.75);
        QTest::newRow("binlik") << "72.000" << std::optional<double>(72000);
        QTest::newRow("iki binlik") << "3.456.789" << std::optional<double>(3456789);
        QTest::newRow("nokta ondalik") << "72000.75" << std::optional<double>(72000.75);
        QTest::newRow("bir bucuk") << "1.5" << std::optional<double>(1.5);
        // A single dot is read by what surrounds it: with three digits after it, it groups
        // thousands, so 1.500 is 1500, while 1.5 and 1.50 are both one and a half.
        QTest::newRow("bin bes yuz") << "1.500" << std::optional<double>(1500);
        QTest::newRow("bir elli") << "1.50" << std::optional<double>(1.5);
        QTest::newRow("virgul ve lira") << "12,5 ₺" << std::optional<double>(12.5);
        QTest::newRow("lira onde") << "₺ 1.250" << std::optional<double>(1250);
        QTest::newRow("bosluklu gruplar") << " 1 250,00 " << std::optional<double>(1250);
        QTest::newRow("bolunmez bosluk") << "1\u00A0250" << std::optional<double>(1250);
        QTest::newRow("eksi") << "-1.234,50" << std::optional<double>(-1234.5);
        // The result must be plain zero; the sign check in tutar_coz below enforces it.
        QTest::newRow("eksi sifir") << "-0" << std::optional<double>(0);
        QTest::newRow("virgulle baslar") << ",5" << std::optional<double>(0.5);
        // Three digits follow the dot, but none stand before it, so there is no thousands group
        // and the value is 0.5, not 500.
        QTest::newRow("noktayla baslar") << ".500" << std::optional<double>(0.5);
        QTest::newRow("para ciktisi") << "98.500,25 ₺" << std::optional<double>(98500.25);
        // Blank input means no amount and gives an empty optional; it is not an error and must not
        // throw. A lone lira sign is treated the same way.
        QTest::newRow("bos") << "" << yok();
        QTest::newRow("yalniz bosluk") << "   " << yok();
        QTest::newRow("yalniz lira") << " ₺ " << yok();
    }
    void tutar_coz()
    {
        QFETCH(QString, metin);
        QFETCH(std::optional<double>, beklenen);
        const std::optional<double> sonuc = bicim::tutar_coz(metin);
        // This check returns from the test on a mismatch, so sonuc is dereferenced below only when
        // it holds a value.
        QCOMPARE(sonuc.has_value(), beklenen.has_value());
        if (beklenen) {
            QCOMPARE(*sonuc, *beklenen);
            // Negative zero equals zero in a comparison, so only signbit can tell that the sign
            // was really dropped.
            QVERIFY(!std::signbit(*sonuc) || *sonuc != 0);
        }
    }

    void tutar_coz_gecersiz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("harfler") << "abc";
        QTest::newRow("harf karisik") << "12a";
        // Once a comma has started the decimals no dot may follow, so the English style is refused
        // instead of being read as some other amount.
        QTest::newRow("nokta virgulden sonra") << "1,234.56";
        QTest::newRow("iki virgul") << "1,2,3";
        QTest::newRow("iki ondalik nokta") << "1.2.3";
        // With several dots each one must group three digits; the last group here has only one.
        QTest::newRow("binlik sonra ondalik") << "1.500.5";
        // Common number parsers accept nan, inf, exponents and hexadecimal, so these rows make
        // sure such text is refused.
        QTest::newRow("nan") << "nan";
        QTest::newRow("NaN") << "NaN";
        QTest::newRow("inf") << "inf";
        QTest::newRow("eksi sonsuz") << "-infinity";
        QTest::newRow("us") << "1e5";
        QTest::newRow("buyuk us") << "1E5";
        QTest::newRow("onaltilik") << "0x1A";
        QTest::newRow("onaltilik kayan") << "0x1p3";
        QTest::newRow("arap rakamlari") << "\u0661\u0662";
        QTest::newRow("tam genislik rakam") << "\uFF11\uFF12";
        QTest::newRow("unicode eksi") << "\u22125";
        QTest::newRow("arti") << "+5";
        QTest::newRow("ortada eksi") << "5-3";
        QTest::newRow("cift eksi") << "--5";
        QTest::newRow("yalniz eksi") << "-";
        QTest::newRow("yalniz nokta") << ".";
        QTest::newRow("yalniz virgul") << ",";
        // 400 nines exceed the largest double, about 1.8e308, so digits alone are not enough: the
        // result must be finite as well.
        QTest::newRow("tasan") << QString(400, u'9');
    }
    void tutar_coz_gecersiz()
    {
        QFETCH(QString, metin);
        // The first call proves that the exception is thrown; the second catches it to check that
        // it carries the input unchanged. The catch block alone would pass silently if nothing
        // were thrown.
        QVERIFY_THROWS_EXCEPTION(TutarHatasi, bicim::tutar_coz(metin));
        try {
            bicim::tutar_coz(metin);
        } catch (const TutarHatasi& h) {
            QCOMPARE(h.girdi, metin);
        }
    }

    // Whatever para writes, tutar_coz reads back to the same amount (after the caller turns the
    // U+2212 minus into "-").
    void para_geri_okunur_data()
    {
        QTest::addColumn<double>("tutar");
        // Every amount here has at most two decimals, because para rounds to two and anything
        // finer could not come back equal.
        for (double t : {0.0, 1.0, 999.0, 1000.0, 72000.75, 1234567.89, -1234.5, -0.5, 1e9})
            QTest::newRow(qPrintable(QString::number(t, 'g', 12))) << t;
    }
    void para_geri_okunur()
    {
        QFETCH(double, tutar);
        QString metin = bicim::para(tutar);
        metin.replace(QChar(0x2212), u'-');
        const auto geri = bicim::tutar_coz(metin);
        // Tests that a value is present, not that it is nonzero, so the 0.0 row passes.
        QVERIFY(geri);
        QCOMPARE(*geri, tutar);
    }
};

AVELORA_TEST(TstBicim)
} // namespace tst_bicim

#include "tst_bicim.moc"
