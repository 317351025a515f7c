// List tables (model, sorting, keyboard, chips), filter buttons, the empty-state card, the
// first-load card and the failure handlers.

#include "test_kaydi.h"
#include "ortak/bilesenler.h"
#include "hata_metinleri.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "test_ortami.h"
#include "erisilebilirlik.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_liste_tablosu {

class TstListeTablosu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The fonts and the style sheet are loaded once for all tests here; the font sizes, column
        // widths and chip colours checked later depend on them.
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
    }

    void tablo_ayarlari()
    {
        // A column given by name alone sizes itself to its contents: index 2 reports
        // ResizeToContents below, while the Esnek column at index 0 reports Stretch.
        std::unique_ptr<ListeTablosu> t(new ListeTablosu("Süreler", {{"Ad", Genislik::Esnek}, {"Dosya"}, {"Tutar"}}));
        QCOMPARE(t->model()->columnCount(), 3);
        QCOMPARE(t->satir_sayisi(), 0);
        QCOMPARE(t->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dosya"));
        QCOMPARE(t->accessibleName(), QStringLiteral("Süreler"));
        QVERIFY(t->verticalHeader()->isHidden());
        QVERIFY(!t->showGrid());
        QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(t->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(t->horizontalHeader()->font().pixelSize(), yazi("caption").pixelSize());
        QCOMPARE(t->horizontalHeader()->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
        // Row heights can only be read once there are rows, so the table is filled before the 44
        // pixel check.
        t->doldur(QList<Satir>{{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}});
        for (int r = 0; r < 3; ++r)
            QCOMPARE(t->rowHeight(r), 44);
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(2), QHeaderView::ResizeToContents);
    }

    void hucreler_duzenlenemez()
    {
        std::unique_ptr<ListeTablosu> t(new ListeTablosu("Kişiler", {{"Ad", Genislik::Esnek}}));
        t->doldur(QList<Satir>{{"k1", {"Ayşe"}}});
        t->show();
        // The row's rectangle and the mouse events need a laid out window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        const QRect r = t->visualRect(t->model()->index(0, 0));
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
        // An item view opens its editor as a child of the viewport, so a missing QLineEdit there
        // means that the double click started no editing. It still selects the row.
        QVERIFY(!t->viewport()->findChild<QLineEdit*>());
        QCOMPARE(t->metin(0, 0), QStringLiteral("Ayşe"));
        QVERIFY(t->selectionModel()->isRowSelected(0, {}));
    }

    void sabit_sutun_genisligi_korunur()
    {
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        // One column of each width kind: two that stretch, one sized by its content and one fixed
        // at 120 pixels.
        auto* t = new ListeTablosu("Süreler", {{"Başlık", Genislik::Esnek}, {"Dosya", Genislik::Esnek}, {"Son gün"},
                                               {"Durum", Genislik::Sabit, 120}});
        d->addWidget(t);
        t->doldur(QList<Satir>{{"", {"", "", "05.01.2026"}}});
        pencere.resize(800, 400);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(t->columnWidth(3), 120);
        const int once0 = t->columnWidth(0);
        const int once2 = t->columnWidth(2);
        // Only the date cell has text, so the content column has to be wide enough for at least
        // that.
        QVERIFY(once2 >= t->fontMetrics().horizontalAdvance("05.01.2026"));

        pencere.resize(1200, 400);
        // The window grows by 400 pixels, about 200 for each stretching column, so a gain over 100
        // leaves room for margins. The resize reaches the columns through the layout, hence the
        // retrying check.
        QTRY_VERIFY(t->columnWidth(0) > once0 + 100);
        QCOMPARE(t->columnWidth(3), 120);
        QCOMPARE(t->columnWidth(2), once2);
        // The two stretching columns share the gain.
        QVERIFY(qAbs(t->columnWidth(0) - t->columnWidth(1)) <= 1);
    }

    // Every cell carries its row's id and its column's type style; rows come from the records
    // through the maker, only when read.
    void hucre_kimlik_ve_yazi_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<bool>("kalin");
        QTest::newRow("kimlikli") << "d-17" << false;
        QTest::newRow("kalin") << "d-18" << true;
        // An empty id is a legal row: it is shown like the others but carries no id in any cell.
        QTest::newRow("kimliksiz") << "" << false;
    }

    void hucre_kimlik_ve_yazi()
    {
        QFETCH(QString, kimlik);
        QFETCH(bool, kalin);
        // After the name, width kind and width come two flags: the fourth field selects the
        // body-strong font, the fifth aligns the cells to the right. The first column varies the
        // font, the second tests the alignment.
        ListeTablosu t("Dosyalar", {{"Esas no", Genislik::Icerik, 0, kalin}, {"Tutar", Genislik::Icerik, 0, false, true}});
        int yapilan = 0;
        t.doldur(Kayit::array({Kayit{{"id", ss(kimlik)}, {"esas", "2026/15 Esas"}}}), [&](const Kayit& k) {
            ++yapilan;
            return Satir{kayit::metin(k, "id"), {kayit::metin(k, "esas"), "1.250 ₺"}};
        });
        // Filling the table must not call the maker. It runs at the first read of a cell, so
        // whatever it captures by reference has to stay alive for as long as the table may be
        // read.
        QCOMPARE(yapilan, 0);
        const QModelIndex i = t.model()->index(0, 0);
        QCOMPARE(i.data().toString(), QStringLiteral("2026/15 Esas"));
        QCOMPARE(yapilan, 1);
        for (int c = 0; c < 2; ++c) {
            // For an empty id the role gives an invalid value and not an empty string, so isValid
            // alone tells whether a row has an id. Both columns are checked, since a cell of
            // either may be asked.
            QCOMPARE(t.model()->index(0, c).data(SATIR_KIMLIGI_ROLU).isValid(), !kimlik.isEmpty());
            QCOMPARE(t.model()->index(0, c).data(SATIR_KIMLIGI_ROLU).toString(), kimlik);
        }
        const QFont beklenen = yazi(kalin ? "body-strong" : "body");
        const QFont f = i.data(Qt::FontRole).value<QFont>();
        QCOMPARE(f.weight(), beklenen.weight());
        QCOMPARE(f.pixelSize(), beklenen.pixelSize());
        QCOMPARE(f.family(), beklenen.family());
        // A column without right alignment gives no value for this role, which leaves the choice
        // to the view's default.
        QVERIFY(!i.data(Qt::TextAlignmentRole).isValid());
        QCOMPARE(t.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(t.metin(0, 1), QStringLiteral("1.250 ₺"));
        QCOMPARE(yapilan, 1);   // the made row is kept for the next reads
    }

    void satir_kimligi_ilk_sutundan()
    {
        ListeTablosu t("Notlar", {{"Ad"}, {"Not", Genislik::Esnek}});
        // The first row has one cell for two columns and the second has no id, which covers both
        // gaps a row may have.
        t.doldur(QList<Satir>{{"k0", {"a"}}, {"", {"b", "c"}}});
        QCOMPARE(satir_kimligi(&t, 0), QStringLiteral("k0"));
        QCOMPARE(t.kimlik(0), QStringLiteral("k0"));
        QCOMPARE(satir_kimligi(&t, 1), QString());
        // There are two rows, so 2 is one past the end and -1 is what a view reports when no row
        // is current; both must give an empty id and not fail.
        QCOMPARE(satir_kimligi(&t, 2), QString());
        QCOMPARE(satir_kimligi(&t, -1), QString());
        QCOMPARE(t.metin(1, 1), QStringLiteral("c"));
        QCOMPARE(t.metin(0, 1), QString());   // a missing cell is empty
        // A QTableWidget keeps the id as the first item's user data: the same role.
        QTableWidget w(1, 1);
        auto* oge = new QTableWidgetItem("x");
        oge->setData(SATIR_KIMLIGI_ROLU, "w1");
        w.setItem(0, 0, oge);
        // satir_kimligi works on the plain widget as well, because it finds the id under the same
        // role in the first column.
        QCOMPARE(satir_kimligi(&w, 0), QStringLiteral("w1"));
    }

    // A click on a heading sorts by that column (numbers by value, texts in Turkish order with
    // digits as numbers), the next reverses, the third brings the answer's order back; the
    // current row stays on its record.
    void siralama()
    {
        ListeTablosu t("Dosyalar", {{"No"}, {"Müvekkil", Genislik::Esnek}});
        t.doldur(Kayit::parse(R"([{"id":"a","no":10,"ad":"Şule"},{"id":"b","no":9,"ad":"Irmak"},
                                   {"id":"c","no":100,"ad":"İpek"},{"id":"d","no":2,"ad":"Çağla"}])"),
                 [](const Kayit& k) {
                     // The cell holds the text to show and a number to sort by. As texts the order
                     // would be 10, 100, 2, 9; by value it is 2, 9, 10, 100, that is d, b, a, c.
                     const QString no = kayit::metin(k, "no");
                     return Satir{kayit::metin(k, "id"), {Hucre(no, no.toInt()), kayit::metin(k, "ad")}};
                 });
        t.resize(500, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // Reads the ids from top to bottom, which gives the order as displayed and not the order
        // in which the records came.
        const auto kimlikler = [&t] {
            QStringList l;
            for (int r = 0; r < t.satir_sayisi(); ++r)
                l << t.kimlik(r);
            return l;
        };
        t.selectRow(1);   // "b"
        // The click goes to the header's viewport, five pixels in from the section's left edge, so
        // it takes the same path as a user's click.
        const auto tikla = [&t](int sutun) {
            QHeaderView* h = t.horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(sutun) + 5, h->height() / 2));
        };
        tikla(0);
        QCOMPARE(kimlikler(), (QStringList{"d", "b", "a", "c"}));
        // Row \"b\" is at index 1 both before and after this sort. The reversed order c, a, b, d
        // moves it to index 2, and there the check by id proves that the current row follows its
        // record.
        QCOMPARE(t.currentIndex().row(), 1);
        tikla(0);
        QCOMPARE(kimlikler(), (QStringList{"c", "a", "b", "d"}));
        QCOMPARE(t.kimlik(t.currentIndex().row()), QStringLiteral("b"));
        tikla(0);
        // The third click drops the sorting, so the next click, on the other column, starts again
        // with ascending order.
        QCOMPARE(kimlikler(), (QStringList{"a", "b", "c", "d"}));
        tikla(1);
        QCOMPARE(kimlikler(), (QStringList{"d", "b", "c", "a"}));   // Çağla, Irmak, İpek, Şule
        // A new answer keeps the chosen order.
        t.doldur(QList<Satir>{{"x", {"1", "Zeynep"}}, {"y", {"2", "Ahmet"}}});
        // The name column is still sorted ascending, so Ahmet (y) comes before Zeynep (x) although
        // x was delivered first.
        QCOMPARE(kimlikler(), (QStringList{"y", "x"}));
    }

    // Keyboard: the table takes focus, arrows move the current row, Enter opens it as a click
    // does, the Menu key and Shift+F10 ask for the current row's menu (none on a row without id).
    void klavye_data()
    {
        // The key and its modifier are stored as int and cast back to the Qt types when the key is
        // sent.
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::newRow("Menü tuşu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void klavye()
    {
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        // The line edit comes before the table in the tab order, so one Tab press from it must
        // land on the table.
        auto* once = new QLineEdit;
        d->addWidget(once);
        auto* t = new ListeTablosu("Dosyalar", {{"Ad", Genislik::Esnek}});
        d->addWidget(t);
        // Only the last row lacks an id; it can become the current row but must not offer a menu.
        t->doldur(QList<Satir>{{"k0", {"Birinci"}}, {"k1", {"İkinci"}}, {"", {"Kimliksiz"}}});
        QList<int> acilan;
        QList<QPair<int, QPoint>> menuler;
        connect(t, &ListeTablosu::satir_acildi, [&](int r) { acilan << r; });
        connect(t, &ListeTablosu::satir_menusu_istendi, [&](int r, const QPoint& yer) { menuler.append({r, yer}); });
        pencere.resize(500, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        once->setFocus();
        QTest::keyClick(once, Qt::Key_Tab);
        QVERIFY(t->hasFocus());
        QCOMPARE(t->currentIndex().row(), 0);   // focus brings a current row

        QTest::keyClick(t, Qt::Key_Down);
        QCOMPARE(t->currentIndex().row(), 1);
        QVERIFY(t->selectionModel()->isRowSelected(1, {}));
        QTest::keyClick(t, Qt::Key_Return);
        QTest::keyClick(t, Qt::Key_Enter);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 0)).center());
        // Return and the keypad's Enter each open row 1, then the single click opens row 0. The
        // click also makes row 0 current, so the two Down presses that follow end on row 2.
        QCOMPARE(acilan, (QList<int>{1, 1, 0}));

        QTest::keyClick(t, Qt::Key_Down);
        QTest::keyClick(t, Qt::Key_Down);
        QCOMPARE(t->currentIndex().row(), 2);
        QTest::keyClick(t, Qt::Key(tus), Qt::KeyboardModifiers(degistirici));
        QVERIFY(menuler.isEmpty());   // the row without an id
        QTest::keyClick(t, Qt::Key_Up);
        // One step up from the row without an id is row 1, where the same key now has to produce
        // exactly one request.
        QTest::keyClick(t, Qt::Key(tus), Qt::KeyboardModifiers(degistirici));
        QCOMPARE(menuler.size(), 1);
        QCOMPARE(menuler.at(0).first, 1);
        // The menu goes on the row, not where the pointer happens to be.
        const QRect satir = t->visualRect(t->model()->index(1, 0));
        // The row's rectangle is moved to screen coordinates, because the signal carries a global
        // point. The extra pixel at the bottom accepts a point directly under the row, at top plus
        // height.
        QVERIFY(QRect(t->viewport()->mapToGlobal(satir.topLeft()), satir.size()).adjusted(0, 0, 0, 1)
                    .contains(menuler.at(0).second));
        // A keyboard context menu request (as the platform sends for the Menu key) does the same.
        QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(0, 0), t->mapToGlobal(QPoint(0, 0)));
        // The event's position is the table's corner, not row 1, so the handler has to take the
        // row from the current index and not from the event.
        QApplication::sendEvent(t, &e);
        QCOMPARE(menuler.size(), 2);
        QCOMPARE(menuler.at(1).first, 1);
        // Still the three openings from Return, Enter and the click.
        QCOMPARE(acilan.size(), 3);   // asking for the menu opens nothing
    }

    void cip_hucresi_duzeni()
    {
        QLabel* a = cip("Açık", "evrak");
        QLabel* b = cip("Acil", "sure");
        // The cell widget becomes the parent of both chips, so releasing it frees them too; they
        // must not be deleted separately.
        std::unique_ptr<QWidget> w(cip_hucresi({a, b}));
        QCOMPARE(w->objectName(), QStringLiteral("saydam"));
        auto* d = qobject_cast<QHBoxLayout*>(w->layout());
        QVERIFY(d);
        QCOMPARE(d->contentsMargins(), QMargins(4, 0, 4, 0));
        QCOMPARE(d->spacing(), 4);
        // Two chips and a spacer after them, which takes the remaining width and keeps the chips
        // at the left.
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
        auto* t = new ListeTablosu("Süreler", {{"Ad", Genislik::Esnek}, {"Durum"}});
        d->addWidget(t);
        t->doldur(QList<Satir>{{"s1", {"Süre", cipli_hucre({{"Açık", "evrak"}, {"Acil", "sure"}}, "Yarın bitiyor")}}});
        // The cell's plain text is the chip texts joined with a middle dot, so code that reads
        // text still gets something useful from a cell that is drawn as chips.
        QCOMPARE(t->metin(0, 1), QStringLiteral("Açık · Acil"));
        QCOMPARE(t->model()->index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Yarın bitiyor"));
        QVERIFY(!t->model()->index(0, 0).data(Qt::ToolTipRole).isValid());
        QStringList cipler;
        // Under CIP_ROLU the cell gives a list with one entry for each chip, itself a list of text
        // and category. Joining each with a slash makes them easy to compare.
        for (const QVariant& v : t->model()->index(0, 1).data(CIP_ROLU).toList())
            cipler << v.toStringList().join('/');
        QCOMPARE(cipler, (QStringList{"Açık/evrak", "Acil/sure"}));
        pencere.resize(600, 200);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        // The column fits both chips, not the joined text.
        const QFontMetrics fm(yazi("caption"));
        // Beyond the two texts the column must leave 44 pixels: 32 for the chips themselves, then
        // 4 and 8, which match the spacing and the two side margins of 4 checked in
        // cip_hucresi_duzeni.
        const int genislik = fm.horizontalAdvance("Açık") + fm.horizontalAdvance("Acil") + 4 * 8 + 4 + 8;
        QVERIFY2(t->columnWidth(1) >= genislik, qPrintable(QString::number(t->columnWidth(1))));

        // Drawn as chips: the category colours are there, the joined text is not written.
        const QRect kutu = t->visualRect(t->model()->index(0, 1));
        // Only the chip cell is grabbed, so colours from other cells cannot add to the counts.
        const QImage resim = t->viewport()->grab(kutu).toImage();
        const QColor evrak = renk_q("evrak-bg"), sure = renk_q("sure-bg");
        int evrak_n = 0, sure_n = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                const QColor c = resim.pixelColor(x, y);
                // The comparison adds 1 for an exact match and 0 otherwise. Blended pixels at
                // edges and letters do not count, so passing 50 takes a real area of the
                // background colour.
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
        // The caller owns the row widget that filtre_dugmeleri returns. The buttons are its
        // children and go with it, so f.dugmeler must not be used after that.
        std::unique_ptr<QWidget> satir(f.satir);
        QCOMPARE(f.dugmeler.size(), 3);
        auto* d = qobject_cast<QHBoxLayout*>(satir->layout());
        QVERIFY(d);
        QCOMPARE(d->spacing(), 4);
        // The buttons stand in the order of the given list, whatever order the key lookup uses.
        QCOMPARE(d->itemAt(0)->widget(), f.dugmeler.value("hepsi"));
        QCOMPARE(d->itemAt(2)->widget(), f.dugmeler.value("kapali"));
        for (QToolButton* b : f.dugmeler) {
            QCOMPARE(b->objectName(), QStringLiteral("cip_dugme"));
            QVERIFY(b->isCheckable());
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(b->font().pixelSize(), yazi("caption").pixelSize());
        }
        QCOMPARE(f.dugmeler.value("acik")->text(), QStringLiteral("Açık"));
        // The first filter starts out checked without a call to the callback, so a page has to
        // load its first list itself.
        QVERIFY(f.dugmeler.value("hepsi")->isChecked());
        QVERIFY(tiklanan.isEmpty());

        satir->show();
        QTest::mouseClick(f.dugmeler.value("kapali"), Qt::LeftButton);
        QVERIFY(f.dugmeler.value("kapali")->isChecked());
        // The buttons exclude each other: checking one clears the one checked before.
        QVERIFY(!f.dugmeler.value("hepsi")->isChecked());
        // The checked chip again: still checked, and reported again.
        QTest::mouseClick(f.dugmeler.value("kapali"), Qt::LeftButton);
        QVERIFY(f.dugmeler.value("kapali")->isChecked());
        // The callback follows clicks and not changes of the checked state: the second click
        // changes nothing, yet it is reported, so choosing the same filter again can reload the
        // list.
        QCOMPARE(tiklanan, (QStringList{"kapali", "kapali"}));
    }

    void bos_kart_modulden()
    {
        int tik = 0;
        // The module's key selects the card's texts and its button label; the function passed in
        // runs when that button is clicked.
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

    // Before the first answer the card says it is loading; a failed first load shows the error
    // with "Tekrar dene" instead of anything else in the stack; after an answer, a failure keeps
    // what is shown and goes to a box.
    // The shared list pieces as a page shows them: a filled table, the first load's error with its
    // "Tekrar dene", and the empty-state card.
    void erisilebilirlik()
    {
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* t = new ListeTablosu("Dosyalar", {{"Ad", Genislik::Esnek}, {"Durum", Genislik::Icerik}});
        t->doldur(QList<Satir>{{"k0", {"Birinci", "derdest"}}, {"k1", {"İkinci", "kapandı"}}});
        d->addWidget(t);
        auto* ilk = new IlkYukleme;
        // The card is put into its failed state before the window is shown, so the error line and
        // the retry button are part of what is checked.
        ilk->basarisiz(QStringLiteral("Sunucu yanıt vermedi"));
        d->addWidget(ilk);
        d->addWidget(bos_kart(QStringLiteral("dosyalar"), [] {}));
        pencere.resize(700, 600);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        ERISIM_EKSIKSIZ(&pencere);
    }

    void ilk_yukleme()
    {
        // Takes the place of the real boxes, so the test can tell whether an error went to the
        // card or to a box.
        SahteKancalar k;
        QStackedWidget yigin;
        auto* liste = new QLabel("liste");
        yigin.addWidget(liste);
        auto* ilk = new IlkYukleme;
        yigin.addWidget(ilk);
        // The stack starts on the list, so the later change to the card can only come from the
        // error handler.
        yigin.setCurrentWidget(liste);
        QSignalSpy tekrar(ilk, &IlkYukleme::tekrar_dene);
        QCOMPARE(ilk->satir->text(), QStringLiteral("Yükleniyor…"));
        // The stack is never shown, so isVisible would be false for any child; isHidden tells
        // whether the button itself was hidden.
        QVERIFY(ilk->tekrar->isHidden());
        QVERIFY(!ilk->yuklendi());

        // The handler looks at the card's state when it is called, not when it is made: this same
        // object is used again after a successful load and must then act differently.
        const auto hata = liste_hatasi(&yigin, ilk, "Dosyalar");
        hata(Hata::api(ApiHatasi("zaman_asimi", 0)));
        QCOMPARE(yigin.currentWidget(), ilk);
        QCOMPARE(ilk->satir->text(), "Liste yüklenemedi: " + metin("zaman_asimi"));
        QVERIFY(!ilk->tekrar->isHidden());
        QCOMPARE(ilk->tekrar->text().trimmed(), QStringLiteral("Tekrar dene"));
        QVERIFY(k.kutular.isEmpty());

        ilk->tekrar->click();
        // One click does two things: it emits the signal on which a page loads again, and it puts
        // the card back into its loading state, with the button hidden.
        QCOMPARE(tekrar.size(), 1);
        QCOMPARE(ilk->satir->text(), QStringLiteral("Yükleniyor…"));
        QVERIFY(ilk->tekrar->isHidden());

        // Marks the first load as done. The test switches the stack back to the list itself, after
        // which a failure must leave it there.
        ilk->basarili();
        yigin.setCurrentWidget(liste);
        hata(Hata::api(ApiHatasi("zaman_asimi", 0)));
        QCOMPARE(yigin.currentWidget(), liste);
        QCOMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular.at(0).baslik, QStringLiteral("Dosyalar"));
        // The box shows the bare error text; the prefix about the list belongs to the card only.
        QCOMPARE(k.kutular.at(0).metin, metin("zaman_asimi"));
    }

    void hata_isleyicisi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sunucu kodu") << 0 << metin("belge_bulunamadi");
        // Errors that carry no server code get the general text. The row's own message, such as
        // \"connection reset\", must not reach the user.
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
        // _hata only builds the handler from the parent and the title; the second call passes it
        // the error, which shows the box.
        _hata(&ust, "Süreler")(h);
        QCOMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular.at(0).tur, QStringLiteral("uyari"));
        QCOMPARE(k.kutular.at(0).ust.data(), &ust);
        QCOMPARE(k.kutular.at(0).baslik, QStringLiteral("Süreler"));
        QCOMPARE(k.kutular.at(0).metin, beklenen);
    }
};

AVELORA_TEST(TstListeTablosu)
} // namespace tst_liste_tablosu

#include "tst_liste_tablosu.moc"
