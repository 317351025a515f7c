/*
 * Pins the application's navigation tables: the module list, the side menu, the menu of new items
 * and the settings sections. Each table is compared with literal expected values, and the tables
 * are then checked against one another, so that a key used in one can be looked up in the next.
 * The longest chain runs from a new-item key through YENI_BOLUMU to a section, and from there
 * through BOLUM_MODULU to a module that modul_bul() finds. The tests only read the tables, so the
 * order in which they run doesn't matter.
 */
#include "test_kaydi.h"
#include "moduller.h"

#include <QSet>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_moduller {

namespace {
// Keeps the order and any duplicates of the list, because the callers check both.
QStringList anahtarlar(const QList<Modul>& l)
{
    QStringList a;
    for (const Modul& m : l)
        a << m.anahtar;
    return a;
}

// The side menu as the user sees it, top to bottom.
QStringList yan_menu()
{
    QStringList s;
    // Group members come first, then the lower menu, then settings.
    // yan_menu_her_modulu_bir_kez_tasir() relies on settings being the last entry.
    for (const MenuGrubu& g : MENU_GRUPLARI())
        s << g.uyeler;
    s << ALT_MENU() << AYARLAR().anahtar;
    return s;
}

// The complete set of accepted categories. A module with a new category fails bos_durum_tutarli()
// until the category is added here.
const QSet<QString> KATEGORILER = {"takvim", "sure", "evrak", "finans", "notr"};
} // namespace

class TstModuller : public QObject
{
    Q_OBJECT
private slots:
    void sira_ve_anahtarlar()
    {
        QCOMPARE(anahtarlar(MODULLER()),
                 (QStringList{"bugun", "dosyalar", "takvim", "sureler", "evrak", "yazilar", "rehber",
                              "finans", "notlar", "kutuphane", "raporlar", "baglantilar",
                              "topluluk", "destek"}));
        const QStringList hepsi = anahtarlar(MODULLER());
        // A set drops duplicates, so equal sizes mean that no key occurs twice.
        QCOMPARE(QSet<QString>(hepsi.begin(), hepsi.end()).size(), hepsi.size());
        // Settings is kept out of the module list, which is why the side menu has one entry more
        // than MODULLER().
        QVERIFY(!anahtarlar(MODULLER()).contains(AYARLAR().anahtar));
    }

    void yan_menu_her_modulu_bir_kez_tasir()
    {
        const QStringList menu = yan_menu();
        // This direction catches a menu key without a module behind it. It includes "ayarlar", so
        // modul_bul() must find settings although MODULLER() doesn't hold it.
        for (const QString& a : menu)
            QVERIFY2(modul_bul(a), qPrintable(a));
        // The other direction catches a module that is missing from the menu or sits in two
        // groups.
        for (const Modul& m : MODULLER())
            QVERIFY2(menu.count(m.anahtar) == 1, qPrintable(m.anahtar));
        // 6 + 5 grouped keys, 3 lower ones and settings make 15, against 14 modules.
        QCOMPARE(menu.size(), MODULLER().size() + 1);
        QCOMPARE(menu.last(), QStringLiteral("ayarlar"));
        QCOMPARE(menu.count(QStringLiteral("ayarlar")), 1);
    }

    void gruplar()
    {
        QCOMPARE(MENU_GRUPLARI().size(), 2);
        QCOMPARE(MENU_GRUPLARI().at(0).baslik, "Günlük iş");
        QCOMPARE(MENU_GRUPLARI().at(0).uyeler,
                 (QStringList{"bugun", "dosyalar", "takvim", "sureler", "evrak", "yazilar"}));
        QCOMPARE(MENU_GRUPLARI().at(1).baslik, "Büro");
        QCOMPARE(MENU_GRUPLARI().at(1).uyeler,
                 (QStringList{"rehber", "finans", "notlar", "kutuphane", "raporlar"}));
        QCOMPARE(ALT_MENU(), (QStringList{"baglantilar", "topluluk", "destek"}));
    }

    void bos_durum_tutarli()
    {
        for (const Modul& m : MODULLER()) {
            QVERIFY2(KATEGORILER.contains(m.kategori), qPrintable(m.anahtar));
            QVERIFY2(!m.ad.isEmpty() && !m.ikon.isEmpty(), qPrintable(m.anahtar));
            // A module either has a whole empty state (title, sentence, button) or none at all.
            const bool var = !m.bos_baslik.isEmpty();
            // Both sides are booleans, so the check fails when just one of title and sentence is
            // filled in.
            QVERIFY2(var == !m.bos_aciklama.isEmpty(), qPrintable(m.anahtar));
            QVERIFY2(var == m.bos_dugme.has_value(), qPrintable(m.anahtar));
            // A button that is present but has an empty label would still pass the has_value()
            // check above.
            if (m.bos_dugme)
                QVERIFY2(!m.bos_dugme->isEmpty(), qPrintable(m.anahtar));
        }
        QCOMPARE(AYARLAR().ad, "Ayarlar");
        QCOMPARE(AYARLAR().ikon, "gear-six");
        QCOMPARE(AYARLAR().kategori, "notr");
        QVERIFY(AYARLAR().bos_baslik.isEmpty() && !AYARLAR().bos_dugme);
    }

    void ornek_modul_metinleri_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("ikon");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("dugme");
        // An empty title and button stand for a module without an empty state.
        QTest::newRow("bugun") << "bugun" << "Bugün" << "sun" << "takvim" << "" << "";
        QTest::newRow("sureler") << "sureler" << "Süreler" << "hourglass-medium" << "sure"
                                 << "Takip edilen süre yok" << "Süre ekle";
        QTest::newRow("yazilar") << "yazilar" << "Yazı masası" << "pen-nib" << "evrak"
                                 << "İlk yazını başlat" << "Yeni yazı";
        QTest::newRow("finans") << "finans" << "Finans" << "wallet" << "finans"
                                << "Henüz para hareketi yok" << "Sözleşme ekle";
        QTest::newRow("destek") << "destek" << "Geri bildirim ve destek" << "chat-circle-text"
                                << "notr" << "" << "";
        QTest::newRow("ayarlar") << "ayarlar" << "Ayarlar" << "gear-six" << "notr" << "" << "";
    }
    void ornek_modul_metinleri()
    {
        QFETCH(QString, anahtar);
        const Modul* m = modul_bul(anahtar);
        QVERIFY(m);
        QTEST(m->ad, "ad");
        QTEST(m->ikon, "ikon");
        QTEST(m->kategori, "kategori");
        QTEST(m->bos_baslik, "baslik");
        // A missing button is folded into "" to match the table. The difference between missing
        // and empty is checked in bos_durum_tutarli().
        QTEST(m->bos_dugme.value_or(QString()), "dugme");
    }

    void bilinmeyen_modul() { QCOMPARE(modul_bul(QStringLiteral("yok")), nullptr); }

    void yeni_menusu()
    {
        QStringList anahtar;
        // Separators become a dash, so one comparison covers the order of the ten items and the
        // places of the three dividers.
        for (const YeniOgesi& o : YENI_MENUSU())
            anahtar << (o.ayirici_mi() ? QStringLiteral("—") : o.anahtar);
        QCOMPARE(anahtar, (QStringList{"dosya", "kisi", "—", "takvim", "sure", "evrak", "yazi", "—",
                                       "para", "not", "karar", "—", "hesap"}));
        for (const YeniOgesi& o : YENI_MENUSU()) {
            // Separators are left out because the label, icon and section rules hold for real
            // items only.
            if (o.ayirici_mi())
                continue;
            QVERIFY2(!o.etiket.isEmpty() && !o.ikon.isEmpty(), qPrintable(o.anahtar));
            // Every item but "hesap" needs a section; "hesap" needs none.
            QCOMPARE(eslesen(YENI_BOLUMU(), o.anahtar).has_value(), o.anahtar != "hesap");
        }
        QCOMPARE(YENI_MENUSU().last().etiket, "Hesaplama (faiz, harç, vekâlet ücreti)");
    }

    void bolumler()
    {
        QCOMPARE(BOLUM_MODULU().size(), 8);
        for (const auto& [bolum, modul] : BOLUM_MODULU())
            QVERIFY2(modul_bul(modul), qPrintable(modul));
        // Follows each new item to its section and on to a module entry. A section renamed in one
        // table only breaks the chain here.
        for (const auto& [oge, bolum] : YENI_BOLUMU())
            QVERIFY2(eslesen(BOLUM_MODULU(), bolum), qPrintable(oge + " → " + bolum));
        QVERIFY(eslesen(BOLUM_MODULU(), YAZI_BOLUMU()));
        QCOMPARE(eslesen(YENI_BOLUMU(), "yazi"), YAZI_BOLUMU());
        QCOMPARE(eslesen(YENI_BOLUMU(), "hesap"), std::nullopt);
        // "raporlar" is a module key but not a section key, so the lookup must not mix the two.
        QCOMPARE(eslesen(BOLUM_MODULU(), "raporlar"), std::nullopt);
    }

    void ayar_bolumleri()
    {
        QStringList a;
        // Joining the three fields makes a mismatch in key, title or icon show up as one readable
        // string.
        for (const AyarBolumu& b : AYAR_BOLUMLERI())
            a << b.anahtar + "|" + b.baslik + "|" + b.ikon;
        QCOMPARE(a, (QStringList{"hesabim|Hesabım|user-circle", "yapay_zeka|Yapay zekâ|sparkle",
                                 "bildirimler|Bildirimler|bell", "gorunum|Görünüm|palette",
                                 "listeler|Listeler|list-bullets",
                                 "islem_gecmisi|İşlem geçmişi|clock-counter-clockwise",
                                 "verilerim|Verilerim|database", "yardim|Sistem ve yardım|question"}));
    }
};

AVELORA_TEST(TstModuller)
} // namespace tst_moduller

#include "tst_moduller.moc"
