// The accessibility sweep that every screen's test runs: it finds unnamed, blank-padded and
// unreachable controls wherever they sit, and stays quiet about labels, hidden widgets, the
// parts of composite controls and radio groups that Tab enters once.

#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "test_ortami.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_erisim_taramasi {

namespace {

// The object names that the sweep's lines mention, in order.
QStringList adlar(const QStringList& eksikler)
{
    QStringList l;
    for (const QString& e : eksikler) {
        // Takes the first '#', which belongs to the control itself; the path in brackets further
        // on has more of them. "QMenuBar#cubuk öğesi 2" gives "cubuk", cut at the space. A line
        // without '#' gives the part before its first colon.
        const qsizetype kare = e.indexOf(QLatin1Char('#'));
        l << (kare < 0 ? e.section(QLatin1Char(':'), 0, 0) : e.mid(kare + 1).section(QRegularExpression(QStringLiteral("[ :]")), 0, 0));
    }
    return l;
}

// Returns the widget with its own type, so a call such as setFocusPolicy can be chained on. The
// layout hands the widget to its parent widget, which then deletes it.
template <typename T>
T* ekle(QLayout* d, const char* ad, T* w)
{
    w->setObjectName(QString::fromLatin1(ad));
    d->addWidget(w);
    return w;
}

} // namespace

class TstErisimTaramasi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // Runs after each test function, even when a failed check has left it early, so no open window
    // reaches the next one.
    void cleanup() { test_ortami::pencereleri_kapat(); }

    void eksikleri_bulur_gerisine_susar()
    {
        QWidget p;
        p.setObjectName(QStringLiteral("pencere"));
        auto* d = new QVBoxLayout(&p);

        // Named, reachable: quiet.
        ekle(d, "adli_dugme", new QPushButton(QStringLiteral("Kaydet")));
        auto* simgeli = ekle(d, "ipuclu_simge", new QToolButton);
        simgeli->setToolTip(QStringLiteral("Ara"));
        // A button with just an icon has no text to be read, so it gets its name explicitly.
        simgeli->setAccessibleName(simgeli->toolTip());
        auto* etiket = new QLabel(QStringLiteral("E-posta"));
        d->addWidget(etiket);
        // The buddy link is what gives the box its name: assistive tools read the label "E-posta"
        // for it.
        etiket->setBuddy(ekle(d, "etiketli_kutu", new QLineEdit));
        ekle(d, "duz_etiket", new QLabel);

        // Faults.
        ekle(d, "adsiz_simge", new QToolButton)->setIcon(QIcon());
        // A placeholder does not count as a name. The report merely quotes it, so that the box is
        // easier to find.
        ekle(d, "adsiz_kutu", new QLineEdit)->setPlaceholderText(QStringLiteral("yalnız ipucu"));
        ekle(d, "bosluklu", new QPushButton(QStringLiteral("  Dosyalar")));
        ekle(d, "odaksiz", new QPushButton(QStringLiteral("Sil")))->setFocusPolicy(Qt::NoFocus);
        // ClickFocus takes the focus by mouse but is skipped by Tab, so it is as much a fault as
        // NoFocus.
        ekle(d, "yalniz_fareyle", new QCheckBox(QStringLiteral("Hatırla")))->setFocusPolicy(Qt::ClickFocus);
        // Being disabled is no excuse: the control is still visible and still needs a name.
        ekle(d, "kapali_adsiz", new QComboBox)->setEnabled(false);
        // The current value "Avukat" is not a name, since it does not say what is being chosen.
        // etiketli_secim below is the same kind of box and passes thanks to its label.
        ekle(d, "degerli_adsiz", new QComboBox)->addItem(QStringLiteral("Avukat"));
        auto* rol = new QLabel(QStringLiteral("Rol"));
        d->addWidget(rol);
        auto* etiketli_secim = ekle(d, "etiketli_secim", new QComboBox);
        etiketli_secim->addItem(QStringLiteral("Davacı"));
        rol->setBuddy(etiketli_secim);

        // Hidden: skipped with everything inside.
        auto* gizli = ekle(d, "gizli_kap", new QWidget);
        auto* gd = new QVBoxLayout(gizli);
        ekle(gd, "gizlideki", new QLineEdit);
        // An explicit hide outlasts p.show(), so the unnamed box inside stays invisible and must
        // be absent from the result.
        gizli->hide();

        // Inside a scroll area and a tab page: found.
        auto* kaydirma = ekle(d, "kaydirma", new QScrollArea);
        auto* ic = new QWidget;
        auto* id = new QVBoxLayout(ic);
        ekle(id, "kaydirmadaki", new QSpinBox);
        ekle(id, "adli_tarih", new QDateEdit)->setAccessibleName(QStringLiteral("Tarih"));
        // The content gets its layout and children before it is handed over, because a layout
        // added after setWidget would leave it invisible.
        kaydirma->setWidget(ic);
        kaydirma->setWidgetResizable(true);
        auto* sekmeler = ekle(d, "sekmeler", new QTabWidget);
        sekmeler->setAccessibleName(QStringLiteral("Bölümler"));
        auto* sayfa = new QWidget;
        auto* sd = new QVBoxLayout(sayfa);
        ekle(sd, "sekmedeki", new QLineEdit);
        sekmeler->addTab(sayfa, QStringLiteral("Genel"));
        // The tab without a title is the fault here. The bar itself is named below, so the one
        // line expected for it is about this tab.
        sekmeler->addTab(new QWidget, QString());
        sekmeler->tabBar()->setObjectName(QStringLiteral("sekme_cubugu"));
        sekmeler->tabBar()->setAccessibleName(QStringLiteral("Bölümler"));

        // A view is one control; its cells are data.
        auto* tablo = ekle(d, "tablo", new QTableWidget(3, 2));
        tablo->setAccessibleName(QStringLiteral("Liste"));
        // Has two faults, no name and no keyboard access, and therefore appears twice in the
        // expected list.
        ekle(d, "odaksiz_tablo", new QTableWidget(2, 2))->setFocusPolicy(Qt::NoFocus);

        // A radio group: Tab stops at the checked button, the arrows reach the others.
        auto* grup = new QButtonGroup(&p);
        for (const char* ad : {"secenek_1", "secenek_2"})
            grup->addButton(ekle(d, ad, new QRadioButton(QString::fromLatin1(ad))));
        grup->buttons().first()->setChecked(true);
        // The unchecked button refuses the focus just as odaksiz does, yet it must not be
        // reported, because the arrow keys reach it within the group.
        grup->buttons().last()->setFocusPolicy(Qt::NoFocus);

        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QStringList eksik = erisim::eksikler(&p);
        // The result follows the order in which the controls were added above. A new faulty
        // control has to go in at the matching place, and the index checks below shift with it.
        QCOMPARE(adlar(eksik), (QStringList{"adsiz_simge", "adsiz_kutu", "bosluklu", "odaksiz", "yalniz_fareyle",
                                            "kapali_adsiz", "degerli_adsiz", "kaydirmadaki", "sekmedeki", "sekme_cubugu", "odaksiz_tablo",
                                            "odaksiz_tablo"}));
        // A line says what is wrong and where the control sits.
        QVERIFY2(eksik.at(0).contains(QStringLiteral("erişilebilir adı yok")), qPrintable(eksik.at(0)));
        QVERIFY2(eksik.at(1).contains(QStringLiteral("\"yalnız ipucu\"")), qPrintable(eksik.at(1)));
        QVERIFY2(eksik.at(2).contains(QStringLiteral("boşluk")), qPrintable(eksik.at(2)));
        QVERIFY2(eksik.at(3).contains(QStringLiteral("klavyeyle odaklanamıyor")), qPrintable(eksik.at(3)));
        // Index 7 is kaydirmadaki; its path starts at the window and leads through the scroll
        // area.
        QVERIFY2(eksik.at(7).contains(QStringLiteral("[QWidget#pencere > QScrollArea#kaydirma > ")), qPrintable(eksik.at(7)));
        // Items are counted from 1, so the second tab is "öğesi 2".
        QVERIFY2(eksik.at(9).contains(QStringLiteral("öğesi 2")), qPrintable(eksik.at(9)));
    }

    void menu_cubugu_ogeleri_adli_olmali()
    {
        QWidget p;
        auto* d = new QVBoxLayout(&p);
        auto* cubuk = new QMenuBar;
        cubuk->setObjectName(QStringLiteral("cubuk"));
        cubuk->addMenu(QStringLiteral("Dosya"));
        cubuk->addSeparator();
        // The one fault of this bar: a visible item without text. The separator and the hidden
        // item are both passed over, which leaves exactly one line.
        cubuk->addAction(QString());
        cubuk->addAction(QStringLiteral("gizli"))->setVisible(false);
        d->setMenuBar(cubuk);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QStringList eksik = erisim::eksikler(&p);
        QCOMPARE(eksik.size(), 1);
        QVERIFY2(eksik.first().contains(QStringLiteral("QMenuBar#cubuk öğesi")), qPrintable(eksik.first()));
    }

    // Tab order against the reading order: up, or left on the same row, is a fault.
    void sekme_sirasi_gorsel_sirayla_karsilastirilir()
    {
        QWidget p;
        auto* izgara = new QGridLayout(&p);
        auto* a = new QLineEdit;
        auto* b = new QLineEdit;
        auto* c = new QLineEdit;
        a->setObjectName(QStringLiteral("sol_ust"));
        b->setObjectName(QStringLiteral("sag_ust"));
        c->setObjectName(QStringLiteral("alt"));
        izgara->addWidget(a, 0, 0);
        izgara->addWidget(b, 0, 1);
        // Spans both columns, so the step from sag_ust to here goes left as well as down. That is
        // no fault, because a new row begins.
        izgara->addWidget(c, 1, 0, 1, 2);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Without setTabOrder, Tab follows the order in which the widgets were put into the
        // window.
        QCOMPARE(erisim::sekme_sirasi(&p), (QList<QWidget*>{a, b, c}));
        QVERIFY(erisim::sira_bozukluklari(&p).isEmpty());

        QWidget::setTabOrder(b, a); // sağ üst → sol üst: goes left
        // The chain is now b, a, c. The step b to a goes left on the same row and is the one
        // fault; a to c goes down. The wrap from c back to b is not judged.
        QWidget::setTabOrder(a, c);
        QCOMPARE(erisim::sekme_sirasi(&p), (QList<QWidget*>{b, a, c}));
        QStringList bozuk = erisim::sira_bozukluklari(&p);
        QCOMPARE(bozuk.size(), 1);
        QVERIFY2(bozuk.first().contains(QStringLiteral("sag_ust")) && bozuk.first().contains(QStringLiteral("sola")),
                 qPrintable(bozuk.first()));

        // Moves a behind c, giving b, c, a. Now b to c goes down and is fine, while c to a goes
        // up.
        QWidget::setTabOrder(c, a); // alt → sol üst: goes up
        QCOMPARE(erisim::sekme_sirasi(&p), (QList<QWidget*>{b, c, a}));
        bozuk = erisim::sira_bozukluklari(&p);
        QCOMPARE(bozuk.size(), 1);
        QVERIFY2(bozuk.first().contains(QStringLiteral("alt")) && bozuk.first().contains(QStringLiteral("yukarı")),
                 qPrintable(bozuk.first()));
    }
};

AVELORA_TEST(TstErisimTaramasi)
} // namespace tst_erisim_taramasi

#include "tst_erisim_taramasi.moc"
