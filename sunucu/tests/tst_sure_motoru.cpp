// The last-day calculation on real dates of the Turkish calendar: holidays next to weekends,
// 29 October, month ends, leap years, the judicial recess by branch, and what only a warning
// can say. Each row gives the expected last day and how many steps explain it.
#include "test_kaydi.h"
#include "sure_motoru.h"

#include <QTest>

// Lets a Girdi travel inside a QVariant, which addColumn and QFETCH rely on; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(sunucu::sure::Girdi)

namespace tst_sure_motoru {

using namespace sunucu;

namespace {

// The defaults describe an existing civil file that is subject to the recess, with nobody
// detained. Rows override them by position, so {true, "ceza", true, true} sets tutuklu last;
// reordering the fields would silently change what those rows mean.
struct Dosya {
    bool var = true;
    const char* kol = "hukuk";
    bool tatile_tabi = true;
    bool tutuklu = false;
};

sure::Girdi girdi(const char* baslangic, int miktar, const char* birim, Dosya d = {})
{
    sure::Girdi g;
    g.baslangic = QDate::fromString(QString::fromLatin1(baslangic), Qt::ISODate);
    g.miktar = miktar;
    g.birim = birim;
    g.dosya_var = d.var;
    g.yargi_kolu = d.kol;
    g.adli_tatile_tabi = d.tatile_tabi;
    g.tutuklu = d.tutuklu;
    // A fixed day earlier than every date in the rows keeps results independent of the clock and
    // keeps the "last day has passed" warning out of tests that expect no warnings.
    g.bugun = QDate(2020, 1, 1);
    return g;
}

// Joins the messages one per line, both for failure output and for matching. Comparing the joined
// text for equality also proves that there is exactly one message.
QString hepsi(const std::vector<std::string>& l)
{
    QStringList s;
    for (const std::string& m : l)
        s << QString::fromStdString(m);
    return s.join(QLatin1Char('\n'));
}

}  // namespace

// Because Q_OBJECT is used in a .cpp file, the .moc include at the end must stay.
class TstSureMotoru : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before hesap() and then calls hesap() once per row. Values must be
    // streamed in the order of the columns; string literals are stored as QString, which is why
    // the text columns have that type.
    void hesap_data()
    {
        QTest::addColumn<sure::Girdi>("g");
        QTest::addColumn<QString>("son_gun");
        QTest::addColumn<int>("adim");
        QTest::addColumn<QString>("uyari");   // a part of one warning; "" for none at all

        QTest::newRow("gun") << girdi("2026-03-02", 7, "gun") << "2026-03-09" << 2 << "";
        QTest::newRow("hafta ayni gun adi") << girdi("2026-03-04", 2, "hafta") << "2026-03-18" << 2 << "";
        QTest::newRow("ramazan bayrami ve hafta sonu") << girdi("2026-03-06", 2, "hafta") << "2026-03-23" << 3 << "";
        // A half day still counts as a working day: 5 March plus 14 days stays on the 19th, with
        // only a warning.
        QTest::newRow("arife yarim gun") << girdi("2026-03-05", 2, "hafta") << "2026-03-19" << 2 << "arifesi (yarım gün)";
        QTest::newRow("kurban bayrami pazara uzanir") << girdi("2026-05-13", 2, "hafta") << "2026-06-01" << 3 << "";
        QTest::newRow("29 ekim") << girdi("2026-10-15", 2, "hafta") << "2026-10-30" << 3 << "";
        QTest::newRow("28 ekim arife") << girdi("2026-10-14", 2, "hafta") << "2026-10-28" << 2 << "Cumhuriyet Bayramı arifesi";
        QTest::newRow("yilbasi ve hafta sonu") << girdi("2026-12-24", 8, "gun") << "2027-01-04" << 3 << "";
        // February has no 31st, so the month ends on Saturday 28 February and the day then moves
        // to Monday 2 March, hence three steps.
        QTest::newRow("ay sonu cumartesiye") << girdi("2026-01-31", 1, "ay") << "2026-03-02" << 3 << "";
        QTest::newRow("artik yil 29 subat") << girdi("2028-01-31", 1, "ay") << "2028-02-29" << 2 << "";
        QTest::newRow("yil 29 subattan") << girdi("2024-02-29", 1, "yil") << "2025-02-28" << 2 << "";
        QTest::newRow("ay ayni gun") << girdi("2026-04-15", 2, "ay") << "2026-06-15" << 2 << "";
        QTest::newRow("adli tatil hukuk") << girdi("2026-07-10", 2, "hafta") << "2026-09-07" << 3 << "";
        QTest::newRow("adli tatil idari") << girdi("2026-07-01", 30, "gun", {true, "idari"}) << "2026-09-07" << 3 << "";
        QTest::newRow("adli tatil ceza") << girdi("2026-07-20", 2, "hafta", {true, "ceza"}) << "2026-09-03" << 3 << "";
        QTest::newRow("adli tatil ceza pazara") << girdi("2028-07-20", 2, "hafta", {true, "ceza"}) << "2028-09-04" << 4 << "";
        // 18 July plus 14 days is 1 August, inside the recess. The extension leads to 7 September,
        // a Sunday in 2025, so a fourth step moves it to Monday.
        QTest::newRow("adli tatil bitimi pazar") << girdi("2025-07-18", 2, "hafta") << "2025-09-08" << 4 << "";
        // The weekend shift comes before the recess check: 19 July is a Sunday, Monday the 20th
        // falls in the recess, and the extension then gives 7 September.
        QTest::newRow("tatil oncesi pazar tatile kayar") << girdi("2026-07-05", 2, "hafta") << "2026-09-07" << 4 << "";
        // The date stays at 24 July, yet a third step is expected to explain why the recess
        // changes nothing.
        QTest::newRow("tatile tabi olmayan dosya") << girdi("2026-07-10", 2, "hafta", {true, "hukuk", false}) << "2026-07-24" << 3 << "";
        QTest::newRow("tutuklu ceza dosyasi") << girdi("2026-07-20", 2, "hafta", {true, "ceza", true, true}) << "2026-08-03" << 2
                                             << "Tutuklu dosya";
        QTest::newRow("icra tatilde") << girdi("2026-07-27", 7, "gun", {true, "icra"}) << "2026-08-03" << 2 << "İİK md. 338";
        QTest::newRow("dosyasiz tatil") << girdi("2026-07-10", 2, "hafta", {false, ""}) << "2026-09-07" << 3 << "Dosya seçilmedi";
        QTest::newRow("verisiz yil") << girdi("2040-01-02", 7, "gun") << "2040-01-09" << 2 << "2040 yılının resmî tatilleri";
    }
    void hesap()
    {
        QFETCH(sure::Girdi, g);
        QFETCH(QString, son_gun);
        QFETCH(int, adim);
        QFETCH(QString, uyari);
        const sure::Sonuc s = sure::hesapla(g);
        QCOMPARE(s.son_gun.toString(Qt::ISODate), son_gun);
        // Also guards the back() call below: a wrong count, including an empty list, ends the test
        // here.
        QVERIFY2(int(s.adimlar.size()) == adim, qPrintable(hepsi(s.adimlar)));
        // An empty expectation needs its own branch, since contains("") is true for any text.
        if (uyari.isEmpty())
            QVERIFY2(s.uyarilar.empty(), qPrintable(hepsi(s.uyarilar)));
        else
            QVERIFY2(hepsi(s.uyarilar).contains(uyari), qPrintable(hepsi(s.uyarilar)));
        // Every step names a date; the last one names the last day.
        QVERIFY(QString::fromStdString(s.adimlar.back()).contains(s.son_gun.toString(QStringLiteral("dd.MM.yyyy"))));
    }

    void adim_cumleleri()
    {
        // 13 May plus 14 days is 27 May. Saturday the 30th is listed under its holiday name, not
        // as a weekend day, so only the 31st appears as Pazar.
        const sure::Sonuc s = sure::hesapla(girdi("2026-05-13", 2, "hafta"));
        QCOMPARE(QString::fromStdString(s.adimlar.at(2)),
                 QStringLiteral("27.05.2026–31.05.2026 iş günü değil (Kurban Bayramı 1. gün, Kurban Bayramı 2. gün, "
                                "Kurban Bayramı 3. gün, Kurban Bayramı 4. gün, Pazar); son gün izleyen ilk iş günü, "
                                "01.06.2026 Pazartesi."));
        const sure::Sonuc ay = sure::hesapla(girdi("2026-01-31", 1, "ay"));
        QVERIFY(QString::fromStdString(ay.adimlar.at(1)).contains("Şubat ayında 31. gün olmadığından"));
    }

    void bugun_ve_gecmis()
    {
        sure::Girdi g = girdi("2026-03-02", 7, "gun");
        g.bugun = QDate(2026, 3, 9);
        QCOMPARE(hepsi(sure::hesapla(g).uyarilar), QStringLiteral("Son gün bugün."));
        g.bugun = QDate(2026, 3, 10);
        QCOMPARE(hepsi(sure::hesapla(g).uyarilar), QStringLiteral("Son gün geçmiş: 09.03.2026."));
    }

    // The data file covers the years the program is used in, with both religious holidays each year.
    void tatil_verisi()
    {
        const sure::TatilTakvimi& t = sure::TatilTakvimi::resmi();
        for (int yil = 2020; yil <= 2035; ++yil) {
            QVERIFY(t.yil_var(yil));
            int ramazan = 0, kurban = 0, yarim = 0;
            // Walks every day of the year; gun() gives null for a day without an entry.
            for (QDate d(yil, 1, 1); d.year() == yil; d = d.addDays(1))
                if (const sure::TatilGunu* g = t.gun(d)) {
                    // rfind(..., 0) == 0 means "starts with". Half days are left out so that an
                    // eve sharing the prefix does not raise the count.
                    ramazan += g->ad.rfind("Ramazan Bayramı", 0) == 0 && !g->yarim;
                    kurban += g->ad.rfind("Kurban Bayramı", 0) == 0 && !g->yarim;
                    yarim += g->yarim;
                }
            // 2033 has two Ramazan Bayramı (January and December).
            QVERIFY2(ramazan == (yil == 2033 ? 6 : 3), qPrintable(QString::number(yil)));
            QVERIFY2(kurban == 4, qPrintable(QString::number(yil)));
            QVERIFY2(yarim >= 2, qPrintable(QString::number(yil)));
        }
        QVERIFY(t.gun(QDate(2026, 10, 29)) && !t.gun(QDate(2026, 10, 29))->yarim);
        QVERIFY(t.gun(QDate(2026, 10, 28)) && t.gun(QDate(2026, 10, 28))->yarim);
        QVERIFY(!t.gun(QDate(2026, 10, 27)));
    }

    void sablonlar_kola_gore()
    {
        const Json ceza = sure::sablonlar("ceza");
        QVERIFY(!ceza.empty());
        bool cmk = false;
        for (const Json& s : ceza) {
            QVERIFY(s.at("kod").get<std::string>().rfind("hmk_", 0) != 0);
            // Accumulates over the loop, as the template may stand anywhere in the list.
            cmk |= s.at("kod") == "cmk_istinaf";
            QVERIFY(sure::birim_gecerli(s.at("birim")));
            QVERIFY(!s.contains("kollar"));
        }
        QVERIFY(cmk);
        // An empty branch gives a longer list than a single branch does, while an unknown one
        // gives nothing rather than falling back to everything.
        QVERIFY(sure::sablonlar("").size() > ceza.size());
        QVERIFY(sure::sablonlar("uzay").empty());
    }
};

AVELORA_TEST(TstSureMotoru)

} // namespace tst_sure_motoru
#include "tst_sure_motoru.moc"
