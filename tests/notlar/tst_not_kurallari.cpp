// The notes' rules without widgets, as tables: type colours and the type list, the reminder
// time as sent (local offset) and as shown, the card's bottom line, the export rows and the
// grid's column count.
#include "test_kaydi.h"
#include "notlar.h"
#include "saat_dilimi.h"
#include "test_turleri.h"

#include <QtTest>

namespace tst_not_kurallari {

// Calls the functions of the notlar namespace directly and compares what they return with fixed
// values. Qt Test runs a method once for each row of the table filled by its namesake ending in
// _data, and QFETCH takes a column by name and type, so the two must agree on both. The class has
// no fields, and each test gets its input from its own rows or literals, so no test relies on
// another having run. The two reminder tests also depend on the local time zone, which each sets
// for itself. The export test has no table and builds one mixed list instead.
class TstNotKurallari : public QObject
{
    Q_OBJECT
private slots:
    void tur_rengi_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("kategori");
        QTest::newRow("tutanak") << "Görüşme tutanağı" << "takvim";
        QTest::newRow("toplantı") << "Toplantı" << "evrak";
        QTest::newRow("genel") << "Genel" << "notr";
        // The match is exact, capital letter included: "Toplantı" gives "evrak", but "toplantı"
        // falls through to "notr" like an unknown type.
        QTest::newRow("küçük harfle başka tür") << "toplantı" << "notr";
        QTest::newRow("kullanıcının türü") << "Bilirkişi görüşmesi" << "notr";
        QTest::newRow("boş") << "" << "notr";
    }
    void tur_rengi()
    {
        QFETCH(QString, tur);
        QFETCH(QString, kategori);
        QCOMPARE(notlar::tur_rengi(tur), kategori);
    }

    void not_turleri_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QStringList>("turler");
        QTest::newRow("boş liste") << QStringList{} << QStringList{"Genel"};
        QTest::newRow("yalnız boşluk") << QStringList{" ", ""} << QStringList{"Genel"};
        QTest::newRow("sırası korunur") << QStringList{"Toplantı", "Genel", "Araştırma"}
                                        << QStringList{"Toplantı", "Genel", "Araştırma"};
        // Names are trimmed before they are compared, so " Toplantı" and "Toplantı" count as one
        // and the first position is kept. Three entries become two.
        QTest::newRow("tekrar ve boşluk") << QStringList{" Toplantı", "Toplantı", "Genel "} << QStringList{"Toplantı", "Genel"};
    }
    void not_turleri()
    {
        QFETCH(QStringList, liste);
        QFETCH(QStringList, turler);
        QCOMPARE(notlar::not_turleri(liste), turler);
    }

    // The chosen local time goes out with the zone's offset on that day (summer or winter time).
    void hatirlatma_iso_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("iso");
        QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul") << QDate(2026, 3, 4) << QTime(9, 0)
                                  << "2026-03-04T09:00:00+03:00";
        QTest::newRow("Berlin kış") << QByteArray("Europe/Berlin") << QDate(2026, 1, 15) << QTime(9, 0)
                                    << "2026-01-15T09:00:00+01:00";
        QTest::newRow("Berlin yaz") << QByteArray("Europe/Berlin") << QDate(2026, 7, 15) << QTime(18, 30)
                                    << "2026-07-15T18:30:00+02:00";
        // An offset west of UTC on the last day of the year: 23:45 at -05:00 is already 1 January
        // in UTC, yet the text must keep the chosen local day.
        QTest::newRow("New York") << QByteArray("America/New_York") << QDate(2026, 12, 31) << QTime(23, 45)
                                  << "2026-12-31T23:45:00-05:00";
        // A zero offset is written as "Z", not as "+00:00".
        QTest::newRow("UTC") << QByteArray("UTC") << QDate(2026, 3, 4) << QTime(9, 0) << "2026-03-04T09:00:00Z";
        QTest::newRow("saniye atılır") << QByteArray("Europe/Istanbul") << QDate(2026, 3, 4) << QTime(9, 0, 59)
                                       << "2026-03-04T09:00:00+03:00";
    }
    void hatirlatma_iso()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDate, gun);
        QFETCH(QTime, saat);
        QFETCH(QString, iso);
        // hatirlatma_iso takes only a day and a time, so the zone has to be in place before the
        // call. Without this object the expected offsets would depend on the machine running the
        // test.
        SaatDilimi dilim(tz);
        QCOMPARE(notlar::hatirlatma_iso(gun, saat), iso);
    }

    // The chip shows the reminder in local time; a done reminder is neutral.
    void hatirlatma_cipi_data()
    {
        // The column name ends in an underscore because QFETCH declares a variable of the same
        // name, and a bare "not" is an operator in C++.
        QTest::addColumn<Kayit>("not_");
        QTest::addColumn<bool>("var");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kategori");
        // Null, an empty string and a missing key all mean that there is no reminder, and no chip
        // is returned.
        QTest::newRow("yok") << Kayit{{"hatirlatma", nullptr}} << false << "" << "";
        QTest::newRow("boş") << Kayit{{"hatirlatma", ""}} << false << "" << "";
        QTest::newRow("anahtar yok") << Kayit::object() << false << "" << "";
        QTest::newRow("yerel") << Kayit{{"hatirlatma", "2026-03-04T09:00:00+03:00"}, {"yapildi", false}} << true
                               << "04.03.2026 09:00" << "finans";
        QTest::newRow("yapıldı") << Kayit{{"hatirlatma", "2026-03-04T09:00:00+03:00"}, {"yapildi", true}} << true
                                 << "04.03.2026 09:00" << "notr";
        // 22:30 UTC is 01:30 in Istanbul, so the date moves on to 5 March as well.
        QTest::newRow("başka dilimden") << Kayit{{"hatirlatma", "2026-03-04T22:30:00Z"}} << true << "05.03.2026 01:30" << "finans";
        // A time without an offset can't be placed in any zone. The chip still appears, with a
        // dash, so an unreadable reminder isn't mistaken for none.
        QTest::newRow("dilimsiz okunmaz") << Kayit{{"hatirlatma", "2026-03-04T09:00:00"}} << true << "—" << "finans";
        QTest::newRow("bozuk") << Kayit{{"hatirlatma", "yarın"}} << true << "—" << "finans";
    }
    void hatirlatma_cipi()
    {
        QFETCH(Kayit, not_);
        QFETCH(bool, var);
        QFETCH(QString, metin);
        QFETCH(QString, kategori);
        SaatDilimi dilim("Europe/Istanbul");
        const auto c = notlar::hatirlatma_cipi(not_);
        QCOMPARE(c.has_value(), var);
        // The rows without a chip leave their text and category empty; those values are never
        // compared.
        if (c) {
            QCOMPARE(c->metin, metin);
            QCOMPARE(c->kategori, kategori);
        }
    }

    void alt_satir_data()
    {
        QTest::addColumn<Kayit>("not_");
        QTest::addColumn<QString>("satir");
        QTest::newRow("hepsi") << Kayit{{"dosya", "2024/412 · Bakırköy 3. Asliye Hukuk"}, {"kisi", "Ayşe Kaya"},
                                        {"olusturma", "2026-03-02T14:05:00+03:00"}}
                               << "2024/412 · Ayşe Kaya · 02.03.2026";
        // The file's name is cut at its first " · ", which leaves just the number; "Dosya 7" has
        // no separator and stays whole. A null person adds neither text nor a separator.
        QTest::newRow("numarasız dosya") << Kayit{{"dosya", "Dosya 7"}, {"kisi", nullptr}, {"olusturma", "2026-03-02T14:05:00+03:00"}}
                                         << "Dosya 7 · 02.03.2026";
        QTest::newRow("yalnız kişi") << Kayit{{"dosya", nullptr}, {"kisi", "Deniz Lojistik A.Ş."}, {"olusturma", "2026-03-02"}}
                                     << "Deniz Lojistik A.Ş. · 02.03.2026";
        // The first ten characters, as written: a late UTC stamp stays on its own day.
        QTest::newRow("gün dilime çevrilmez") << Kayit{{"olusturma", "2026-03-02T23:30:00Z"}} << "02.03.2026";
        // A date that is present but unreadable becomes a dash, while a missing one drops out of
        // the line, as the next row shows.
        QTest::newRow("bozuk tarih") << Kayit{{"dosya", "2024/1 · X"}, {"olusturma", "bozuk"}} << "2024/1 · —";
        QTest::newRow("hiçbiri") << Kayit::object() << "";
    }
    void alt_satir()
    {
        QFETCH(Kayit, not_);
        QFETCH(QString, satir);
        QCOMPARE(notlar::alt_satir(not_), satir);
    }

    // One row per note that is not private, whatever order and flags the list has.
    void disa_aktarma()
    {
        // The third note has no "ozel" key and counts as not private. The last element is a plain
        // string, not a note, and must be skipped without upsetting the rest.
        const Kayit liste = Kayit::parse(R"([
          {"id":"1","tur":"Toplantı","icerik":"Haftalık toplantı","dosya":null,"kisi":null,"ozel":false,
           "olusturma":"2026-03-01T10:00:00+03:00"},
          {"id":"2","tur":"Genel","icerik":"Gizli strateji","dosya":"2024/412 · Bakırköy","kisi":"Ayşe Kaya","ozel":true,
           "olusturma":"2026-03-02T10:00:00+03:00"},
          {"id":"3","tur":"Telefon görüşmesi","icerik":"Karşı taraf aradı","dosya":"2024/412 · Bakırköy","kisi":"Ayşe Kaya",
           "olusturma":"2026-03-03T10:00:00+03:00"},
          "bozuk"])");
        const raporlar::Bolum b = notlar::disa_aktarma_bolumu(liste);
        QCOMPARE(b.sutunlar, (QStringList{"Tarih", "Tür", "Not", "Dosya", "Kişi"}));
        // Four elements less the private note and the string leave two. The count is checked first
        // because a failed QCOMPARE leaves the method before the rows are indexed.
        QCOMPARE(b.satirlar.size(), 2);
        // A null file or person becomes an empty cell, so the row keeps its five columns.
        QCOMPARE(b.satirlar[0], (QVariantList{"01.03.2026", "Toplantı", "Haftalık toplantı", "", ""}));
        QCOMPARE(b.satirlar[1], (QVariantList{"03.03.2026", "Telefon görüşmesi", "Karşı taraf aradı", "2024/412", "Ayşe Kaya"}));
        // An object in place of a list gives a section with no rows.
        QCOMPARE(notlar::disa_aktarma_bolumu(Kayit::object()).satirlar.size(), 0);
    }

    void sutun_sayisi_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("dar") << 500 << 2;
        // The limit belongs to the narrower layout: 900 still gives two columns and 901 is the
        // first width with three. The outer rows show that 500 doesn't drop below two and 1600
        // doesn't go beyond three.
        QTest::newRow("900") << 900 << 2;
        QTest::newRow("901") << 901 << 3;
        QTest::newRow("geniş") << 1600 << 3;
    }
    void sutun_sayisi()
    {
        QFETCH(int, genislik);
        QFETCH(int, sutun);
        QCOMPARE(notlar::sutun_sayisi(genislik), sutun);
    }
};

AVELORA_TEST(TstNotKurallari)
} // namespace tst_not_kurallari

#include "tst_not_kurallari.moc"
