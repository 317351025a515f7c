// The multi-choice field: "Ekle" adds the selector's current item (nothing without a choice),
// adding an id again only renames it, a click or the keyboard on a chip removes it, the value
// keeps the order of first addition, and the chips are named for screen readers, reached by Tab
// before the selector and wrap inside a narrow field.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "ortak/coklu_secici.h"
#include "ortak/secici.h"
#include "oturum.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_coklu_secici {

namespace {

struct Alan
{
    QWidget pencere;
    QLineEdit* once = nullptr;
    Secici* secici = nullptr;
    CokluSecici* coklu = nullptr;
    QLineEdit* sonra = nullptr;

    Alan()
    {
        auto* d = new QVBoxLayout(&pencere);
        once = new QLineEdit;
        once->setAccessibleName(QStringLiteral("Önce"));
        d->addWidget(once);
        secici = new Secici(false, std::nullopt, QStringLiteral("Müvekkil seç"));
        secici->addItem(QStringLiteral("Müvekkil seç"));
        secici->addItem(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("k1"));
        secici->addItem(QStringLiteral("Mehmet Kaya"), QStringLiteral("k2"));
        secici->addItem(QStringLiteral("Zeynep Demir Uzunsoyadlıoğlu"), QStringLiteral("k3"));
        secici->setAccessibleName(QStringLiteral("Müvekkil"));
        coklu = new CokluSecici(secici);
        d->addWidget(coklu);
        sonra = new QLineEdit;
        sonra->setAccessibleName(QStringLiteral("Sonra"));
        d->addWidget(sonra);
    }

    void sec_ve_ekle(int i)
    {
        secici->setCurrentIndex(i);
        coklu->ekle_dugmesi->click();
    }
};

QStringList metinler(const CokluSecici& c)
{
    QStringList l;
    for (QPushButton* b : c.cipler())
        l << b->text();
    return l;
}

} // namespace

class TstCokluSecici : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
    }
    void init() { oturum().sifirla(); }
    void cleanup() { test_ortami::pencereleri_kapat(); }

    // Adding, adding again (only the name changes, the place stays), nothing chosen adds nothing.
    void ekle_ve_yeniden_ekle()
    {
        Alan a;
        QSignalSpy degisti(a.coklu, &CokluSecici::degisti);
        a.sec_ve_ekle(0);
        QVERIFY(a.coklu->degerler().isEmpty());
        QCOMPARE(degisti.count(), 0);
        QVERIFY(a.coklu->cip_alani->isHidden());

        a.sec_ve_ekle(2);
        a.sec_ve_ekle(1);
        QCOMPARE(a.coklu->degerler(), QStringList({"k2", "k1"}));
        QCOMPARE(metinler(*a.coklu), QStringList({"Mehmet Kaya  ×", "Ayşe Yılmaz  ×"}));
        QVERIFY(!a.coklu->cip_alani->isHidden());

        // The directory renamed the person meanwhile: the chip follows, in its old place.
        a.secici->clear();
        a.secici->addItem(QStringLiteral("Müvekkil seç"));
        a.secici->addItem(QStringLiteral("Mehmet Kaya Öztürk"), QStringLiteral("k2"));
        a.sec_ve_ekle(1);
        QCOMPARE(a.coklu->degerler(), QStringList({"k2", "k1"}));
        QCOMPARE(a.coklu->adlar(), QStringList({"Mehmet Kaya Öztürk", "Ayşe Yılmaz"}));
        QCOMPARE(a.coklu->cipler().size(), 2);
        QCOMPARE(degisti.count(), 3);
    }

    // `ayarla` replaces the choice; a repeated id is kept once, a missing name shows the id.
    void ayarla()
    {
        Alan a;
        a.sec_ve_ekle(1);
        a.coklu->ayarla({"d1", "d2", "d1", "", "d3"}, {"2026/12", "2025/3", "2026/12 (yeni)", "boş", ""});
        QCOMPARE(a.coklu->degerler(), QStringList({"d1", "d2", "d3"}));
        QCOMPARE(a.coklu->adlar(), QStringList({"2026/12 (yeni)", "2025/3", "d3"}));
        a.coklu->ayarla({}, {});
        QVERIFY(a.coklu->degerler().isEmpty());
        QVERIFY(a.coklu->cip_alani->isHidden());
    }

    // A click on a chip removes that item only; the keyboard does the same and the focus moves
    // to the neighbouring chip, then to the selector.
    void cip_ile_cikar()
    {
        Alan a;
        a.pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pencere));
        a.sec_ve_ekle(1);
        a.sec_ve_ekle(2);
        a.sec_ve_ekle(3);
        QPushButton* orta = a.coklu->cip(QStringLiteral("k2"));
        QVERIFY(orta);
        QCOMPARE(orta->toolTip(), QStringLiteral("Çıkar"));
        QCOMPARE(orta->accessibleName(), QStringLiteral("Çıkar: Mehmet Kaya"));
        QTest::mouseClick(orta, Qt::LeftButton);
        QCOMPARE(a.coklu->degerler(), QStringList({"k1", "k3"}));
        QVERIFY(a.coklu->cip(QStringLiteral("k2")) == nullptr);

        a.pencere.activateWindow();
        a.coklu->cip(QStringLiteral("k3"))->setFocus();
        QTRY_VERIFY(a.coklu->cip(QStringLiteral("k3"))->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(a.coklu->degerler(), QStringList({"k1"}));
        QTRY_VERIFY(a.coklu->cip(QStringLiteral("k1"))->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(a.coklu->degerler().isEmpty());
        QTRY_VERIFY(a.secici->hasFocus());
    }

    // Tab visits the field before, the chips in their order, the selector, "Ekle" and the field
    // after, also for chips added after the window was shown; a narrow field wraps the chips.
    void klavye_ve_sarma()
    {
        Alan a;
        a.pencere.resize(260, 300);
        a.pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.pencere));
        a.sec_ve_ekle(3);
        a.sec_ve_ekle(1);
        a.sec_ve_ekle(2);
        QTRY_VERIFY(a.coklu->cipler().last()->isVisible());
        const QList<QWidget*> sira = erisim::sekme_sirasi(&a.pencere);
        const QList<QPushButton*> c = a.coklu->cipler();
        QCOMPARE(sira, QList<QWidget*>({a.once, c[0], c[1], c[2], a.secici, a.coklu->ekle_dugmesi, a.sonra}));
        // Three chips do not fit in one row of 260 px: the last starts a row of its own.
        QVERIFY(c[2]->geometry().top() > c[0]->geometry().top());
        QVERIFY(a.coklu->cip_alani->height() >= c[0]->height() * 2);
        ERISIM_EKSIKSIZ(&a.pencere);
        SEKME_SIRASI_GORSEL(&a.pencere);
    }
};

AVELORA_TEST(TstCokluSecici)
} // namespace tst_coklu_secici

#include "tst_coklu_secici.moc"
