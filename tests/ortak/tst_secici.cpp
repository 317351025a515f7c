/*
 * Exercises Secici, a selector whose popup holds a list and, in some cases, a search line. The
 * usual path is to fill it with addItem(), show it, open the popup with ac(), type into
 * arama_satiri() and read the resulting rows from liste(). Return on a row selects it or, in a
 * selector with a category, adds the typed value and stores it in the session's list of that
 * category. That session is shared, so init() resets it before every test and data row.
 */
#include "test_kaydi.h"
#include "oturum.h"
#include "ortak/secici.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_secici {

namespace {

// Reads the rows as displayed, so the "Sonuç yok" row and the add row count like ordinary items.
QStringList satirlar(const Secici& s)
{
    QStringList l;
    for (int i = 0; i < s.liste()->count(); ++i)
        l << s.liste()->item(i)->text();
    return l;
}

// Uses the text as the data too; an item without data would leave the selector marked as empty, as
// acilan_kutu_islemleri() shows.
void doldur(Secici& s, const QStringList& metinler)
{
    for (const QString& m : metinler)
        s.addItem(m, m);
}

} // namespace

class TstSecici : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        // Row heights and the room for text depend on the style sheet, and later tests measure
        // both.
        qApp->setStyleSheet(uygulama_qss());
    }
    void init() { oturum().sifirla(); }

    void turkce_suzme_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("istanbul") << "istanbul" << QStringList{"İstanbul", "İSTANBUL"};
        QTest::newRow("İSTANBUL") << "İSTANBUL" << QStringList{"İstanbul", "İSTANBUL"};
        QTest::newRow("isparta noktalı") << "isparta" << QStringList{};
        QTest::newRow("ısparta") << "ısparta" << QStringList{"Isparta"};
        QTest::newRow("ISPARTA") << "ISPARTA" << QStringList{"Isparta"};
        QTest::newRow("ortadan ve boşluklu") << "  TANB " << QStringList{"İstanbul", "İSTANBUL"};
        QTest::newRow("boş") << "" << QStringList{"İstanbul", "İSTANBUL", "Isparta", "Iğdır"};
    }
    void turkce_suzme()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, bulunan);
        Secici s(true);
        doldur(s, {"İstanbul", "İSTANBUL", "Isparta", "Iğdır"});
        s.show();
        s.ac();
        s.arama_satiri()->setText(aranan);
        QCOMPARE(satirlar(s), bulunan.isEmpty() ? QStringList{"Sonuç yok"} : bulunan);
        // The row for no result carries no flags, so it cannot be chosen. With real results the
        // first one becomes current, ready for Return.
        if (bulunan.isEmpty())
            QCOMPARE(s.liste()->item(0)->flags(), Qt::NoItemFlags);
        else
            QCOMPARE(s.liste()->currentRow(), 0);
    }

    // The search line appears from the 11th item on, or regardless of the count when the selector
    // is searchable or has a category.
    void arama_satiri_esigi_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<bool>("aranabilir");
        QTest::addColumn<bool>("kategorili");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("10 öğe") << 10 << false << false << false;
        QTest::newRow("11 öğe") << 11 << false << false << true;
        QTest::newRow("aranabilir") << 2 << true << false << true;
        QTest::newRow("kategorili") << 2 << false << true << true;
    }
    void arama_satiri_esigi()
    {
        QFETCH(int, adet);
        QFETCH(bool, aranabilir);
        QFETCH(bool, kategorili);
        QFETCH(bool, gorunur);
        Secici s(aranabilir, kategorili ? std::optional<QString>("evrak_turu") : std::nullopt);
        for (int i = 0; i < adet; ++i)
            s.addItem(QString::number(i), i);
        s.show();
        s.ac();
        // isVisibleTo() asks whether the line would show along with its popup, independent of
        // whether the popup itself is on screen.
        QCOMPARE(s.arama_satiri()->isVisibleTo(s.acilir()), gorunur);
        QCOMPARE(s.acilir()->width(), qMax(280, s.width()));
        // At most 8 rows are shown; the list scrolls beyond that.
        const int satir = qMax(s.liste()->sizeHintForRow(0), s.liste()->fontMetrics().height() + 16);
        // With 11 items the height is 8 rows plus 6 pixels, with 2 items it is 2 rows plus 6.
        QCOMPARE(s.liste()->height(), qMin(adet, 8) * satir + 6);
        s.acilir()->hide();
    }

    // The add row is offered unless an item equals the trimmed text apart from case. "an" matches
    // "Ankara" only in part, so both the match and the add row appear.
    void kategoride_ekle_satiri()
    {
        Secici s(false, QString("sehir"));
        doldur(s, {"Ankara", "İzmir"});
        s.show();
        s.ac();
        s.arama_satiri()->setText("ankara");
        QCOMPARE(satirlar(s), QStringList{"Ankara"});   // exists in another case: no add row
        s.arama_satiri()->setText("  Bursa ");
        QCOMPARE(satirlar(s), QStringList{QStringLiteral("＋ “Bursa” ekle")});
        s.arama_satiri()->setText("an");
        QCOMPARE(satirlar(s), (QStringList{"Ankara", QStringLiteral("＋ “an” ekle")}));
        s.acilir()->hide();
    }

    void deger_ekleme_oturum_listesine_yazar()
    {
        oturum().ac(nullptr, Kayit::object(),
                    Kayit{{"kullanici_listeleri_cekirdek", {{"evrak_turu", {"Dilekçe", "Tebligat"}}}}});
        QCOMPARE(oturum().liste("evrak_turu"), (QStringList{"Dilekçe", "Tebligat"}));
        Secici s(false, QString("evrak_turu"));
        for (const QString& d : oturum().liste("evrak_turu"))
            s.addItem(d, d);
        QSignalSpy spy(&s, &Secici::currentIndexChanged);
        s.show();
        s.ac();
        s.arama_satiri()->setText("Bilirkişi raporu");
        // The add row is the only row here, so Return takes it: the value is added, selected and
        // stored, the popup closes and the change signal fires once.
        QTest::keyClick(s.arama_satiri(), Qt::Key_Return);
        QVERIFY(!s.acilir()->isVisible());
        QCOMPARE(s.currentText(), QStringLiteral("Bilirkişi raporu"));
        QCOMPARE(s.currentData().toString(), QStringLiteral("Bilirkişi raporu"));
        QCOMPARE(spy.count(), 1);
        // The new list keeps the values offered so far and gains the new one, once.
        QCOMPARE(oturum().liste("evrak_turu"), (QStringList{"Dilekçe", "Tebligat", "Bilirkişi raporu"}));
        s.ac();
        s.arama_satiri()->setText("bilirkişi raporu");
        QCOMPARE(satirlar(s), QStringList{"Bilirkişi raporu"});
        s.acilir()->hide();

        // A second selector of the same category adds to the existing list without repeating.
        Secici t(false, QString("evrak_turu"));
        t.show();
        t.ac();
        QTest::keyClicks(t.arama_satiri(), "Tebligat");
        // This selector was given no items, so it offers to add "Tebligat" although the session
        // already has it. Return must then leave the stored list at three values.
        QCOMPARE(satirlar(t), QStringList{QStringLiteral("＋ “Tebligat” ekle")});
        QTest::keyClick(t.arama_satiri(), Qt::Key_Return);
        QCOMPARE(oturum().liste("evrak_turu"), (QStringList{"Dilekçe", "Tebligat", "Bilirkişi raporu"}));
    }

    // The arrow keys go to the search line but move the row in the list, clamped at both ends:
    // three times Down from row 0 gives 1, 2 and 2.
    void klavye()
    {
        Secici s(true);
        doldur(s, {"bir", "iki", "üç"});
        s.show();
        s.ac();
        QCOMPARE(QApplication::focusWidget(), s.arama_satiri());
        QTest::keyClick(s.arama_satiri(), Qt::Key_Up);    // already at the first row
        QCOMPARE(s.liste()->currentRow(), 0);
        QTest::keyClick(s.arama_satiri(), Qt::Key_Down);
        QTest::keyClick(s.arama_satiri(), Qt::Key_Down);
        QTest::keyClick(s.arama_satiri(), Qt::Key_Down);  // stops at the last row
        QCOMPARE(s.liste()->currentRow(), 2);
        QVERIFY(s.arama_satiri()->text().isEmpty());     // the keys do not reach the line
        QTest::keyClick(s.arama_satiri(), Qt::Key_Return);
        QCOMPARE(s.currentIndex(), 2);
        QVERIFY(!s.acilir()->isVisible());

        // Without a search line the list takes the focus.
        Secici k;
        doldur(k, {"a", "b"});
        k.show();
        k.ac();
        QCOMPARE(QApplication::focusWidget(), k.liste());
        k.acilir()->hide();
    }

    void sonuc_yok_secilemez()
    {
        Secici s(true);
        doldur(s, {"bir"});
        s.show();
        s.ac();
        s.arama_satiri()->setText("zzz");
        QTest::keyClick(s.arama_satiri(), Qt::Key_Return);
        // The index is 0 because the first item added became current by itself; Return on the row
        // for no result neither changes that nor closes the popup.
        QCOMPARE(s.currentIndex(), 0);
        QVERIFY(s.acilir()->isVisible());
        s.acilir()->hide();
    }

    void acilan_kutu_islemleri()
    {
        Secici s;
        QSignalSpy spy(&s, &Secici::currentIndexChanged);
        QCOMPARE(s.currentIndex(), -1);
        QVERIFY(s.property("bos").toBool());
        QCOMPARE(s.text(), QStringLiteral("Seç"));
        s.addItem("Seçilmedi");
        s.addItem("Bir", 1);
        QCOMPARE(s.currentIndex(), 0);
        QVERIFY(s.property("bos").toBool());            // current item's data is nothing
        // Searching for an invalid value finds nothing, even though "Seçilmedi" was added without
        // data.
        QCOMPARE(s.findData(QVariant()), -1);
        QCOMPARE(s.findData(1), 1);
        QCOMPARE(s.findText("Bir"), 1);
        QCOMPARE(s.findText("bir"), -1);
        spy.clear();
        // Inserting before the current item moves the index from 0 to 1 so that the same item
        // stays selected, and no signal is sent for it.
        s.insertItem(0, "Baş", 0);
        QCOMPARE(s.currentIndex(), 1);
        QCOMPARE(s.currentText(), QStringLiteral("Seçilmedi"));
        QCOMPARE(spy.count(), 0);
        // A position past the end appends: 99 becomes 3. The order is now "Baş", "Seçilmedi",
        // "Bir", "Son".
        s.insertItem(99, "Son", 9);
        QCOMPARE(s.itemText(3), QStringLiteral("Son"));
        s.setCurrentIndex(5);                            // out of range: ignored
        QCOMPARE(s.currentIndex(), 1);
        s.setCurrentIndex(2);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!s.property("bos").toBool());
        s.setCurrentIndex(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s.itemText(-1), QString());
        QVERIFY(!s.itemData(17).isValid());
        // Empty text changes nothing. Unknown text is appended as a new item with itself as data,
        // taking the count from 4 to 5, and known text just selects its item, here index 2.
        s.setEditText("");
        QCOMPARE(s.currentIndex(), 2);
        s.setEditText("Eski tür");
        QCOMPARE(s.count(), 5);
        QCOMPARE(s.currentData().toString(), QStringLiteral("Eski tür"));
        s.setEditText("Bir");
        QCOMPARE(s.currentIndex(), 2);
        QVERIFY(!s.isEditable());
        spy.clear();
        s.clear();
        QCOMPARE(s.count(), 0);
        QCOMPARE(s.currentIndex(), -1);
        QCOMPARE(spy.count(), 0);
    }

    void bos_liste()
    {
        // The third argument replaces the default "Seç". An open popup without items still has the
        // height of one row, for "Sonuç yok".
        Secici s(false, std::nullopt, "Dosyasız");
        s.show();
        QCOMPARE(s.text(), QStringLiteral("Dosyasız"));
        QVERIFY(s.property("bos").toBool());
        s.ac();
        QCOMPARE(satirlar(s), QStringList{"Sonuç yok"});
        const int satir = qMax(s.liste()->sizeHintForRow(0), s.liste()->fontMetrics().height() + 16);
        QCOMPARE(s.liste()->height(), satir + 6);
        s.acilir()->hide();
    }

    void uzun_metin_kesilir()
    {
        Secici s;
        s.show();
        s.resize(150, 36);
        const QString uzun = "Çok uzun bir seçenek metni ki kutuya sığmaz ve kesilir";
        s.addItem(uzun, 1);
        // text() is what the button displays, cut with an ellipsis when too narrow, and the
        // tooltip carries the full text only while it is cut. The size hints stay at 180 and 90,
        // so a long item does not widen the layout.
        QVERIFY(s.text().endsWith(QChar(0x2026)));
        QCOMPARE(s.toolTip(), uzun);
        s.resize(2000, 36);
        QCOMPARE(s.text(), uzun);
        QVERIFY(s.toolTip().isEmpty());
        QCOMPARE(s.sizeHint().width(), 180);
        QCOMPARE(s.minimumSizeHint().width(), 90);
    }
};

AVELORA_TEST(TstSecici)
} // namespace tst_secici

#include "tst_secici.moc"
