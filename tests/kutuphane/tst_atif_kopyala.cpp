// Copying the citation: the clipboard gets it, the button says " Kopyalandı" with the check and
// its tooltip, and comes back after the wait. The wait's timer is driven by hand, so the test
// does not depend on the machine's speed.
#include "test_kaydi.h"
#include "kutuphane/karar_ortak.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_atif_kopyala {

namespace {
QTimer* geri_zamanlayici(QAbstractButton* b)
{
    return b->findChild<QTimer*>(kutuphane::GERI_ZAMANLAYICI, Qt::FindDirectChildrenOnly);
}
} // namespace

class TstAtifKopyala : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void cleanup() { test_ortami::pencereleri_kapat(); }

    void kopyala_ve_geri_don_data()
    {
        QTest::addColumn<bool>("metinli");
        QTest::addColumn<QString>("nesne_adi");
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sirasinda");
        QTest::newRow("metinli") << true << "dugme" << " Atıfı kopyala" << " Kopyalandı";
        QTest::newRow("yalnız simge") << false << "ikon_dugme" << "" << "";
    }
    void kopyala_ve_geri_don()
    {
        QFETCH(bool, metinli);
        QFETCH(QString, nesne_adi);
        QFETCH(QString, once);
        QFETCH(QString, sirasinda);
        const QString atif = QStringLiteral("Yargıtay 9. HD, 2024/1234 E., 2025/567 K., 04.03.2025 T.");
        QApplication::clipboard()->setText(QStringLiteral("eski"));
        QToolButton* b = kutuphane::_kopyala_dugmesi(atif, metinli);
        QScopedPointer<QToolButton> sahip(b);
        QCOMPARE(b->objectName(), nesne_adi);
        QCOMPARE(b->text(), once);
        QCOMPARE(b->toolTip(), QStringLiteral("Atıfı kopyala"));
        QCOMPARE(b->iconSize(), QSize(16, 16));
        QCOMPARE(b->property(kutuphane::SIMGE).toString(), QStringLiteral("copy"));

        b->click();
        QCOMPARE(QApplication::clipboard()->text(), atif);
        QCOMPARE(b->text(), sirasinda);
        QCOMPARE(b->toolTip(), QStringLiteral("Kopyalandı"));
        QCOMPARE(b->property(kutuphane::SIMGE).toString(), QStringLiteral("check"));
        QTimer* z = geri_zamanlayici(b);
        QVERIFY(z);
        QVERIFY(z->isActive());
        QVERIFY(z->isSingleShot());
        QCOMPARE(z->interval(), 1500);

        // A second copy during the wait restarts it and keeps the original text to come back to.
        b->click();
        QCOMPARE(b->text(), sirasinda);
        QCOMPARE(geri_zamanlayici(b), z);

        // The wait is over.
        z->start(0);
        QTRY_COMPARE(b->toolTip(), QStringLiteral("Atıfı kopyala"));
        QCOMPARE(b->text(), once);
        QCOMPARE(b->property(kutuphane::SIMGE).toString(), QStringLiteral("copy"));
        QCOMPARE(b->accessibleName(), QStringLiteral("Atıfı kopyala"));

        // And a later copy starts over.
        QTRY_VERIFY(!geri_zamanlayici(b));
        b->click();
        QCOMPARE(b->text(), sirasinda);
        QVERIFY(geri_zamanlayici(b) && geri_zamanlayici(b)->isActive());
    }

    // Any button can give the feedback, e.g. a push button of another screen.
    void baska_dugme()
    {
        QPushButton b(QStringLiteral(" Kopyala"));
        kutuphane::atfi_kopyala(&b, QStringLiteral("Danıştay 10. D."));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Danıştay 10. D."));
        QCOMPARE(b.text(), QStringLiteral(" Kopyalandı"));
        geri_zamanlayici(&b)->start(0);
        QTRY_COMPARE(b.text(), QStringLiteral(" Kopyala"));
    }
};

AVELORA_TEST(TstAtifKopyala)
} // namespace tst_atif_kopyala

#include "tst_atif_kopyala.moc"
