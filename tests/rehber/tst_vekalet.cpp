// The cell texts of the powers-of-attorney lists, the status colours and the notice after a
// resignation, from the reference data of the session (and its fall-backs).
#include "test_kaydi.h"
#include "oturum.h"
#include "test_ortami.h"
#include "vekalet.h"

#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_vekalet {

namespace {

// Feeds small records to the text functions of vekalet and compares the returned strings exactly,
// separators and dashes included. The functions turn keys into names through tables held by the
// open session, so a session must be open before they are called. The table built here is
// installed afresh for each test, and one test swaps in an empty one to reach the built-in
// defaults. No window and no server take part.
Kayit vekalet_referansi()
{
    // The raw string needs the J delimiter because the text itself contains a closing bracket
    // followed by a quote, after "tahsili", which would end a plain raw literal early.
    return Kayit::parse(R"J({"vekalet_durumlari":{"gecerli":"Geçerli","azledildi":"Azledildi","istifa":"İstifa",
                                                  "sona_erdi":"Sona erdi"},
                            "ozel_yetkiler":{"sulh":"Sulh olmak","feragat":"Davadan feragat","ibra":"İbra etmek",
                                             "ahzu_kabz":"Ahzu kabz (para ve mal tahsili)"}})J");
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row,
// with init and cleanup around every row, so no row sees the session of another.
class TstVekaletHucreleri : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, vekalet_referansi()); }
    void cleanup() { oturum().sifirla(); }

    void noter_yevmiye_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("metin");
        // Records are wrapped in QByteArray because Qt Test stores a bare literal as QString,
        // which would not match the column's type.
        QTest::newRow("ikisi") << QByteArray(R"({"noter":"Kadıköy 12. Noterliği","yevmiye_no":"18342"})")
                               << "Kadıköy 12. Noterliği · yev. 18342";
        QTest::newRow("yalnız noter") << QByteArray(R"({"noter":"Kadıköy 12. Noterliği","yevmiye_no":""})")
                                      << "Kadıköy 12. Noterliği";
        // A notary of two spaces counts as empty, so neither the blanks nor the separator may
        // precede "yev. 77".
        QTest::newRow("yalnız yevmiye") << QByteArray(R"({"noter":"  ","yevmiye_no":"77"})") << "yev. 77";
        QTest::newRow("hiçbiri") << QByteArray(R"({"noter":null})") << "—";
    }
    void noter_yevmiye()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, metin);
        // The local variable hides the namespace of the same name, yet the call compiles because
        // lookup before :: ignores variables.
        QCOMPARE(vekalet::noter_yevmiye(kayit::coz(kayit)), metin);
    }

    void dosyalar_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("metin");
        // Each name is cut at its " · " and keeps the number in front; a name without that
        // separator, as in the next row, stays whole.
        QTest::newRow("iki dosya sırasıyla")
            << QByteArray(R"({"dosya_adlari":["2025/1187 · İstanbul Kartal 12. İcra Dairesi","2024/412 · Bakırköy 3. Asliye Hukuk"]})")
            << "2025/1187, 2024/412";
        QTest::newRow("numarasız dosya") << QByteArray(R"({"dosya_adlari":["Dosya 7"]})") << "Dosya 7";
        QTest::newRow("boş liste") << QByteArray(R"({"dosya_adlari":[]})") << "—";
        QTest::newRow("alan yok") << QByteArray(R"({})") << "—";
    }
    void dosyalar()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, metin);
        QCOMPARE(vekalet::dosyalar_metni(kayit::coz(kayit)), metin);
    }

    void ozel_yetkiler_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("metin");
        QTest::newRow("adlarıyla, küçük harfle") << QByteArray(R"({"ozel_yetkiler":["sulh","ibra"]})")
                                                 << "sulh olmak, ibra etmek";
        // "tevkil" is not in the session's table, so the key itself is shown instead of being
        // dropped.
        QTest::newRow("adsız anahtar") << QByteArray(R"({"ozel_yetkiler":["feragat","tevkil"]})") << "davadan feragat, tevkil";
        QTest::newRow("yok") << QByteArray(R"({"ozel_yetkiler":[]})") << "özel yetki yok";
        QTest::newRow("alan yok") << QByteArray(R"({})") << "özel yetki yok";
    }
    void ozel_yetkiler()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, metin);
        QCOMPARE(vekalet::ozel_yetkiler_metni(kayit::coz(kayit)), metin);
    }

    void durum_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("renk");
        QTest::newRow("geçerli") << "gecerli" << "geçerli" << "evrak";
        QTest::newRow("azledildi") << "azledildi" << "azledildi" << "sure";
        // Locale-independent lower-casing turns "İ" into "i" plus a combining dot, which would
        // look right but fail this comparison.
        QTest::newRow("istifa, büyük İ") << "istifa" << "istifa" << "finans";
        QTest::newRow("sona erdi") << "sona_erdi" << "sona erdi" << "notr";
        // An unknown status shows its raw key and shares the neutral colour with "sona_erdi".
        QTest::newRow("bilinmeyen") << "suresi_doldu" << "suresi_doldu" << "notr";
    }
    void durum()
    {
        QFETCH(QString, durum);
        QFETCH(QString, metin);
        QFETCH(QString, renk);
        QCOMPARE(vekalet::durum_metni(durum), metin);
        QCOMPARE(vekalet::DURUM_RENGI(durum), renk);
    }

    void tarih_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("metin");
        QTest::newRow("gün") << QByteArray(R"({"tarih":"2026-01-05"})") << "05.01.2026";
        QTest::newRow("yok") << QByteArray(R"({"tarih":null})") << "—";
        // A date that is not in year-month-day form gives the dash, not the raw text.
        QTest::newRow("bozuk") << QByteArray(R"({"tarih":"05/01/2026"})") << "—";
    }
    void tarih()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, metin);
        QCOMPARE(vekalet::tarih_metni(kayit::coz(kayit)), metin);
    }

    // Without the tables the fall-backs hold.
    void yedekler()
    {
        // Replaces the session from init with one whose reference data is an empty object.
        oturum().ac(nullptr, Kayit{{"ad", "Test"}}, Kayit::object());
        // The inner brackets keep the macro from splitting its argument at the comma inside the
        // braces.
        QVERIFY(vekalet::durumlar() == (Secenekler{{QStringLiteral("gecerli"), QStringLiteral("Geçerli")}}));
        QVERIFY(vekalet::belge_turleri() == (Secenekler{{QStringLiteral("vekaletname"), QStringLiteral("Vekâletname")}}));
        QVERIFY(vekalet::ozel_yetkiler().isEmpty());
        QCOMPARE(vekalet::ozel_yetkiler_metni(kayit::coz(R"({"ozel_yetkiler":["sulh"]})")), QStringLiteral("sulh"));
    }

    void sure_eklendi()
    {
        QCOMPARE(vekalet::sure_eklendi_metni(Kayit{{"son_gun", "2026-04-24"}}),
                 QStringLiteral("İstifa kaydedildi. Görevin devam ettiği süre Süreler'e eklendi; son gün 24.04.2026. "
                                "AK md. 41 (15 gün) ile HMK md. 82 (iki hafta) arasındaki farkı kontrol et."));
    }
};

AVELORA_TEST(TstVekaletHucreleri)

} // namespace tst_vekalet

#include "tst_vekalet.moc"
