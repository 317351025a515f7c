// The agenda's screen-free rules: clashes of calendar entries, the deadline tooltip, the week's
// range label and the day column of an entry, each in local time (Türkiye's offset here).
#include "test_kaydi.h"
#include "ajanda.h"

#include <QtTest>
#include <ctime>
#include "test_turleri.h"

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_ajanda {

namespace {

// Builds one calendar entry as a JSON-like record. The defaults describe an open hearing with a
// set time and a case file, so a row names only what it varies. The expected labels keep just the
// part of dosya before its " · ", here "2025/41 E.".
Kayit giris(const char* id, const char* baslangic, bool saat_var = true, bool tamamlandi = false,
            const char* dosya = "2025/41 E. · İstanbul 3. Asliye Hukuk")
{
    return Kayit{{"id", id}, {"baslangic", baslangic}, {"saat_var", saat_var}, {"tamamlandi", tamamlandi},
                 {"tur", "Duruşma"}, {"dosya", dosya}};
}

} // namespace


// Table-driven: Qt Test runs each slot once per row of the slot of the same name ending in _data,
// and QTEST compares a result with the named column of the current row.
class TstAjanda : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before any other slot, so the zone is set before a date is
    // converted.
    void initTestCase()
    {
        // Local time is Türkiye's, whatever the machine says (no time-zone data needed).
        qputenv("TZ", "<+03>-3");
        // POSIX offsets count westward, so -3 means three hours ahead of UTC. The C library
        // rereads TZ here.
        tzset();
    }

    // Two entries clash when they fall on the same local day less than two hours apart. An entry
    // without a time clashes with the whole day, and finished ones are left out.
    void cakisanlar_data()
    {
        QTest::addColumn<QList<Kayit>>("girisler");
        QTest::addColumn<QStringList>("a_ile");   // what entry "a" clashes with
        QTest::addColumn<QStringList>("b_ile");
        QTest::newRow("iki saatten az") << QList<Kayit>{giris("a", "2026-03-02T10:00:00+03:00"), giris("b", "2026-03-02T11:59:00+03:00")}
                                        << QStringList{"11:59 Duruşma · 2025/41 E."} << QStringList{"10:00 Duruşma · 2025/41 E."};
        // The limit is exclusive: 120 minutes apart is no clash, while the 119 minutes above is.
        QTest::newRow("tam iki saat") << QList<Kayit>{giris("a", "2026-03-02T10:00:00+03:00"), giris("b", "2026-03-02T12:00:00+03:00")}
                                      << QStringList() << QStringList();
        // 08:30 UTC is 11:30 local, 90 minutes after "a", and the label shows the local time.
        QTest::newRow("baska ofsetle ayni an") << QList<Kayit>{giris("a", "2026-03-02T10:00:00+03:00"), giris("b", "2026-03-02T08:30:00Z")}
                                               << QStringList{"11:30 Duruşma · 2025/41 E."} << QStringList{"10:00 Duruşma · 2025/41 E."};
        QTest::newRow("gun boyu her ikisine") << QList<Kayit>{giris("a", "2026-03-02T00:00:00+03:00", false), giris("b", "2026-03-02T17:00:00+03:00")}
                                              << QStringList{"17:00 Duruşma · 2025/41 E."} << QStringList{"00:00 Duruşma · 2025/41 E."};
        QTest::newRow("tamamlanan katilmaz") << QList<Kayit>{giris("a", "2026-03-02T10:00:00+03:00"), giris("b", "2026-03-02T10:30:00+03:00", true, true)}
                                             << QStringList() << QStringList();
        // Only an hour apart, but on different local days.
        QTest::newRow("gece yarisi iki gun") << QList<Kayit>{giris("a", "2026-03-02T23:30:00+03:00"), giris("b", "2026-03-03T00:30:00+03:00")}
                                             << QStringList() << QStringList();
        // With an empty dosya the separator stays at the end of the label.
        QTest::newRow("dosyasiz") << QList<Kayit>{giris("a", "2026-03-02T10:00:00+03:00"), giris("b", "2026-03-02T10:15:00+03:00", true, false, "")}
                                  << QStringList{"10:15 Duruşma · "} << QStringList{"10:00 Duruşma · 2025/41 E."};
    }
    void cakisanlar()
    {
        QFETCH(QList<Kayit>, girisler);
        // The result is keyed by entry id. value() gives an empty list for a missing key, so a row
        // without clashes passes whether or not the id is present.
        const QHash<QString, QStringList> c = ajanda::_cakisanlar(girisler);
        QTEST(c.value("a"), "a_ile");
        QTEST(c.value("b"), "b_ile");
    }

    void ipucu_data()
    {
        QTest::addColumn<QByteArray>("sure");
        QTest::addColumn<QString>("ipucu");
        QTest::newRow("adimsiz") << QByteArray(R"({"son_gun":"2026-03-09"})") << "Son gün elle girildi.";
        QTest::newRow("bos adim") << QByteArray(R"({"son_gun":"2026-03-09","hesap_adimlari":[]})") << "Son gün elle girildi.";
        QTest::newRow("adimli") << QByteArray(R"({"son_gun":"2026-03-09","hesap_adimlari":["Birinci.","İkinci."]})")
                                << "Nasıl hesaplandı:\n1. Birinci.\n2. İkinci.";
        // The changed-by-hand line follows the numbered steps without a number of its own, giving
        // the suggested day first and the chosen one second.
        QTest::newRow("elle degisti") << QByteArray(R"({"son_gun":"2026-03-12","hesap_son_gun":"2026-03-09","elle_degisti":true,
                                                        "hesap_adimlari":["Birinci."]})")
                                      << "Nasıl hesaplandı:\n1. Birinci.\n✎ Program 09.03.2026 önerdi; son gün elle 12.03.2026 yapıldı.";
    }
    void ipucu()
    {
        QFETCH(QByteArray, sure);
        QTEST(ajanda::hesap_ipucu(Kayit::parse(sure.toStdString())), "ipucu");
    }

    void aralik_data()
    {
        QTest::addColumn<QDate>("pazartesi");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("ay icinde") << QDate(2026, 3, 2) << "2–8 Mart 2026";
        QTest::newRow("iki ay") << QDate(2026, 3, 30) << "30 Mart – 5 Nisan 2026";
        // The week ends on 4 January 2026, and only the year of its last day is shown.
        QTest::newRow("yil sonu") << QDate(2025, 12, 29) << "29 Aralık – 4 Ocak 2026";
    }
    void aralik()
    {
        QFETCH(QDate, pazartesi);
        QTEST(ajanda::aralik_etiketi(pazartesi), "etiket");
    }

    void hafta_ve_sutun_data()
    {
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<int>("sutun");
        QTest::newRow("pazartesi") << "2026-03-02T09:00:00+03:00" << 0;
        QTest::newRow("pazar") << "2026-03-08T23:59:00+03:00" << 6;
        // 21:30 UTC on Sunday is 00:30 on Monday the 9th locally, past this week; an hour earlier,
        // in the next row, is still Sunday, column 6.
        QTest::newRow("utc gece yerelde ertesi gun") << "2026-03-08T21:30:00Z" << -1;
        QTest::newRow("utc aksam yerelde pazar") << "2026-03-08T20:30:00Z" << 6;
        QTest::newRow("onceki hafta") << "2026-03-01T12:00:00+03:00" << -1;
        // An unreadable date gives -1, the same as a day outside the week.
        QTest::newRow("okunamaz") << "yarın" << -1;
    }
    void hafta_ve_sutun()
    {
        QFETCH(QString, baslangic);
        QCOMPARE(ajanda::hafta_basi(QDate(2026, 3, 5)), QDate(2026, 3, 2));
        // Sunday belongs to the week that began six days earlier.
        QCOMPARE(ajanda::hafta_basi(QDate(2026, 3, 8)), QDate(2026, 3, 2));
        QTEST(ajanda::gun_sutunu(Kayit{{"baslangic", ss(baslangic)}}, QDate(2026, 3, 2)), "sutun");
    }
};

AVELORA_TEST(TstAjanda)
} // namespace tst_ajanda

#include "tst_ajanda.moc"
