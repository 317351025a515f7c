// List tables, cells, chips, filter buttons, the empty-state card and the failure handler.

#include "test_kaydi.h"
#include "ortak/bilesenler.h"
#include "hata_metinleri.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "ortak/tablolar.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

class TstListeTablosu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
    }

    void tablo_ayarlari()
    {
        std::unique_ptr<QTableWidget> t(liste_tablosu({"Ad", "Dosya", "Tutar"}, {0}));
        QCOMPARE(t->columnCount(), 3);
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("Dosya"));
        QVERIFY(t->verticalHeader()->isHidden());
        QVERIFY(!t->showGrid());
        QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->focusPolicy(), Qt::NoFocus);
        QCOMPARE(t->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(t->horizontalHeader()->font().pixelSize(), yazi("caption").pixelSize());
        QCOMPARE(t->horizontalHeader()->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
        t->setRowCount(3);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(t->rowHeight(r), 46);
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(2), QHeaderView::ResizeToContents);
    }

    void hucreler_duzenlenemez()
    {
        std::unique_ptr<QTableWidget> t(liste_tablosu({"Ad"}, {0}));
        t->setRowCount(1);
        t->setItem(0, 0, hucre("Ayşe", "k1"));
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        const QRect r = t->visualRect(t->model()->index(0, 0));
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(!t->viewport()->findChild<QLineEdit*>());
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("Ayşe"));
        QVERIFY(t->selectionModel()->isRowSelected(0, {}));
    }

    void sabit_sutun_genisligi_korunur()
    {
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        QTableWidget* t = liste_tablosu({"Başlık", "Dosya", "Son gün", "Durum"}, {0, 1}, {{3, 120}});
        d->addWidget(t);
        t->setRowCount(1);
        t->setItem(0, 2, hucre("05.01.2026"));
        pencere.resize(800, 400);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(t->columnWidth(3), 120);
        const int once0 = t->columnWidth(0);
        const int once2 = t->columnWidth(2);
        QVERIFY(once2 >= t->fontMetrics().horizontalAdvance("05.01.2026"));

        pencere.resize(1200, 400);
        QTRY_VERIFY(t->columnWidth(0) > once0 + 100);
        QCOMPARE(t->columnWidth(3), 120);
        QCOMPARE(t->columnWidth(2), once2);
        // The two stretching columns share the gain.
        QVERIFY(qAbs(t->columnWidth(0) - t->columnWidth(1)) <= 1);
    }

    void hucre_kimlik_ve_yazi_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<bool>("kalin");
        QTest::newRow("kimlikli") << "d-17" << false;
        QTest::newRow("kalin") << "d-18" << true;
        QTest::newRow("kimliksiz") << "" << false;
    }

    void hucre_kimlik_ve_yazi()
    {
        QFETCH(QString, kimlik);
        QFETCH(bool, kalin);
        std::unique_ptr<QTableWidgetItem> h(hucre("2026/15 Esas", kimlik, kalin));
        QCOMPARE(h->text(), QStringLiteral("2026/15 Esas"));
        QCOMPARE(h->data(Qt::UserRole).isValid(), !kimlik.isEmpty());
        QCOMPARE(h->data(Qt::UserRole).toString(), kimlik);
        const QFont beklenen = yazi(kalin ? "body-strong" : "body");
        QCOMPARE(h->font().weight(), beklenen.weight());
        QCOMPARE(h->font().pixelSize(), beklenen.pixelSize());
        QCOMPARE(h->font().family(), beklenen.family());
    }

    void satir_kimligi_ilk_sutundan()
    {
        std::unique_ptr<QTableWidget> t(liste_tablosu({"Ad", "Not"}, {1}));
        t->setRowCount(3);
        t->setItem(0, 0, hucre("a", "k0"));
        t->setItem(1, 0, hucre("b"));
        t->setItem(1, 1, hucre("c", "ikinci-sutun"));
        QCOMPARE(satir_kimligi(t.get(), 0), QStringLiteral("k0"));
        QCOMPARE(satir_kimligi(t.get(), 1), QString());
        QCOMPARE(satir_kimligi(t.get(), 2), QString());
        QCOMPARE(satir_kimligi(t.get(), 3), QString());
        QCOMPARE(satir_kimligi(t.get(), -1), QString());
    }

    void cip_hucresi_duzeni()
    {
        QLabel* a = cip("Açık", "evrak");
        QLabel* b = cip("Acil", "sure");
        std::unique_ptr<QWidget> w(cip_hucresi({a, b}));
        QCOMPARE(w->objectName(), QStringLiteral("saydam"));
        auto* d = qobject_cast<QHBoxLayout*>(w->layout());
        QVERIFY(d);
        QCOMPARE(d->contentsMargins(), QMargins(4, 0, 4, 0));
        QCOMPARE(d->spacing(), 4);
        QCOMPARE(d->count(), 3);
        QCOMPARE(d->itemAt(0)->widget(), a);
        QCOMPARE(d->itemAt(1)->widget(), b);
        QVERIFY(d->itemAt(2)->spacerItem());
        QCOMPARE(a->parentWidget(), w.get());
    }

    void cip_ogesi_metni_ve_cizimi()
    {
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        QTableWidget* t = liste_tablosu({"Ad", "Durum"}, {0});
        d->addWidget(t);
        t->setRowCount(1);
        t->setItem(0, 0, hucre("Süre", "s1"));
        t->setItem(0, 1, cip_ogesi({{"Açık", "evrak"}, {"Acil", "sure"}}));
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("Açık · Acil"));
        pencere.resize(600, 200);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        // The column fits both chips, not the joined text.
        const QFontMetrics fm(yazi("caption"));
        const int cipler = fm.horizontalAdvance("Açık") + fm.horizontalAdvance("Acil") + 4 * 8 + 4 + 8;
        QVERIFY2(t->columnWidth(1) >= cipler, qPrintable(QString::number(t->columnWidth(1))));

        // Drawn as chips: the category colours are there, the joined text is not written.
        const QRect kutu = t->visualRect(t->model()->index(0, 1));
        const QImage resim = t->viewport()->grab(kutu).toImage();
        const QColor evrak = renk_q("evrak-bg"), sure = renk_q("sure-bg");
        int evrak_n = 0, sure_n = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                const QColor c = resim.pixelColor(x, y);
                evrak_n += c == evrak;
                sure_n += c == sure;
            }
        QVERIFY(evrak_n > 50);
        QVERIFY(sure_n > 50);
    }

    void filtre_dugmeleri_davranisi()
    {
        QStringList tiklanan;
        FiltreSatiri f = filtre_dugmeleri({{"hepsi", "Hepsi"}, {"acik", "Açık"}, {"kapali", "Kapalı"}},
                                          [&](const QString& k) { tiklanan << k; });
        std::unique_ptr<QWidget> satir(f.satir);
        QCOMPARE(f.dugmeler.size(), 3);
        auto* d = qobject_cast<QHBoxLayout*>(satir->layout());
        QVERIFY(d);
        QCOMPARE(d->spacing(), 4);
        QCOMPARE(d->itemAt(0)->widget(), f.dugmeler.value("hepsi"));
        QCOMPARE(d->itemAt(2)->widget(), f.dugmeler.value("kapali"));
        for (QToolButton* b : f.dugmeler) {
            QCOMPARE(b->objectName(), QStringLiteral("cip_dugme"));
            QVERIFY(b->isCheckable());
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(b->font().pixelSize(), yazi("caption").pixelSize());
        }
        QCOMPARE(f.dugmeler.value("acik")->text(), QStringLiteral("Açık"));
        QVERIFY(f.dugmeler.value("hepsi")->isChecked());
        QVERIFY(tiklanan.isEmpty());

        satir->show();
        QTest::mouseClick(f.dugmeler.value("kapali"), Qt::LeftButton);
        QVERIFY(f.dugmeler.value("kapali")->isChecked());
        QVERIFY(!f.dugmeler.value("hepsi")->isChecked());
        // The checked chip again: still checked, and reported again.
        QTest::mouseClick(f.dugmeler.value("kapali"), Qt::LeftButton);
        QVERIFY(f.dugmeler.value("kapali")->isChecked());
        QCOMPARE(tiklanan, (QStringList{"kapali", "kapali"}));
    }

    void bos_kart_modulden()
    {
        int tik = 0;
        std::unique_ptr<Kart> k(bos_kart("sureler", [&] { ++tik; }));
        auto* durum = k->findChild<BosDurum*>();
        QVERIFY(durum);
        QStringList metinler;
        for (QLabel* l : durum->findChildren<QLabel*>())
            metinler << l->text();
        QVERIFY(metinler.contains("Takip edilen süre yok"));
        QVERIFY(durum->dugme());
        QCOMPARE(durum->dugme()->text(), QStringLiteral("Süre ekle"));
        durum->dugme()->click();
        QCOMPARE(tik, 1);
    }

    void hata_isleyicisi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sunucu kodu") << 0 << metin("belge_bulunamadi");
        QTest::newRow("baska hata") << 1 << metin("sunucu_hatasi");
        QTest::newRow("dogrulama") << 2 << metin("sunucu_hatasi");
    }

    void hata_isleyicisi()
    {
        QFETCH(int, tur);
        QFETCH(QString, beklenen);
        SahteKancalar k;
        QWidget ust;
        const Hata h = tur == 0   ? Hata::api(ApiHatasi("belge_bulunamadi", 404))
                       : tur == 1 ? Hata::diger("connection reset")
                                  : Hata::dogrulama("Bir cümle.");
        _hata(&ust, "Süreler")(h);
        QCOMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular.at(0).tur, QStringLiteral("uyari"));
        QCOMPARE(k.kutular.at(0).ust.data(), &ust);
        QCOMPARE(k.kutular.at(0).baslik, QStringLiteral("Süreler"));
        QCOMPARE(k.kutular.at(0).metin, beklenen);
    }
};

AVELORA_TEST(TstListeTablosu)
#include "tst_liste_tablosu.moc"
