// The row menu with its delete confirmation, and list export: the button, saving with the right
// extension, and turning a table into a report section.

#include "test_kaydi.h"
#include "ortak/bilesenler.h"
#include "ortak/disari_aktar.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "ortak/sag_tik.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "ortak/tablolar.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_sag_tik {

namespace {

// Tail of the delete question, leading space included; the tests put the record's label in front,
// so "Not" + SORU must equal the whole text of the box.
const QString SORU = QStringLiteral(
    " silinsin mi? 30 gün boyunca Ayarlar > İşlem geçmişi > Son silinenler'den geri alınabilir.");

// Runs `islem` on the popup menu that the next exec opens, then closes it if still open.
void menude(std::function<void(QMenu*)> islem)
{
    // The zero timer only fires once an event loop runs, and that is the nested loop of the menu's
    // exec. So this has to be called before the click that opens the menu; called afterwards, it
    // would be queued too late and exec would block. When no popup is up, `islem` receives null
    // and has to cope with it.
    QTimer::singleShot(0, [islem] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        islem(m);
        // Triggering an action from code does not close its menu, and exec returns only when the
        // menu closes, so an open menu left here would hang the test.
        if (m && m->isVisible())
            m->close();
    });
}

// A null menu gives an empty list, so a menu that failed to open shows up as a failed comparison
// instead of a crash.
QStringList eylem_metinleri(QMenu* m)
{
    QStringList l;
    if (m)
        for (QAction* a : m->actions())
            l << a->text();
    return l;
}

// Delivers the event synchronously, with `yer` in the coordinates of `w`. Qt hands a context menu
// event that a widget ignores on to its parent, which is how a click on a label inside a cell can
// reach the table.
void sag_tikla(QWidget* w, const QPoint& yer)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, yer, w->mapToGlobal(yer));
    QApplication::sendEvent(w, &e);
}

} // namespace

// QtTest runs each private slot as a test, and a slot named x_data supplies the rows that x
// fetches by column name, so names and types of the columns must agree in both. Fake servers and
// hooks are locals of each test, while the session and the clock are shared by all of them.
class TstSagTik : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        // The pinned date ends up in the suggested file names, which are compared as
        // "-2026-03-04"; cleanupTestCase() takes the pin away again.
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    }

    // Runs after every test and every data row, so a session opened by one does not reach the
    // next; sunucusuz_silme() depends on starting without one.
    void cleanup() { oturum().sifirla(); }
    void cleanupTestCase() { tarih::saat_ayarla({}); }

    // Pairs each delete function with the path it must request. The id "k 1" holds a space on
    // purpose: the comparison uses the decoded path, so the id has to survive encoding in the URL.
    void silme_istegi_data()
    {
        QTest::addColumn<QString>("islev");
        QTest::addColumn<QString>("yol");
        QTest::newRow("dosya") << "dosya_sil" << "/dosyalar/k 1";
        QTest::newRow("kisi") << "kisi_sil" << "/kisiler/k 1";
        QTest::newRow("vekalet") << "vekalet_sil" << "/vekaletnameler/k 1";
        QTest::newRow("takvim") << "takvim_sil" << "/takvim/k 1";
        QTest::newRow("sure") << "sure_sil" << "/sureler/k 1";
        QTest::newRow("evrak") << "evrak_sil" << "/evrak/k 1";
        QTest::newRow("hareket") << "hareket_sil" << "/finans/hareketler/k 1";
        QTest::newRow("sozlesme") << "sozlesme_sil" << "/sozlesmeler/k 1";
        QTest::newRow("yazi") << "yazi_sil" << "/yazilar/k 1";
        QTest::newRow("karar") << "karar_sil" << "/kararlar/k 1";
        QTest::newRow("not") << "not_sil" << "/notlar/k 1";
    }

    void silme_istegi()
    {
        QFETCH(QString, islev);
        QFETCH(QString, yol);
        SahteSunucu s;
        SahteKancalar k;
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit::object());
        QWidget ust;
        // Answers are queued before the call because sil_onayla() asks its question while it runs.
        k.soru_cevaplari.enqueue(true);
        int bitti = 0;
        sag_tik::sil_onayla(&ust, islev, "Kayıt", "k 1", [&] { ++bitti; });
        // The reply comes through the event loop, so the callback is awaited. The single box
        // checked next is the question itself, which also proves that no warning followed.
        QTRY_COMPARE(bitti, 1);
        QCOMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular.at(0).tur, QStringLiteral("soru"));
        QCOMPARE(k.kutular.at(0).baslik, QStringLiteral("Sil"));
        QCOMPARE(k.kutular.at(0).metin, "Kayıt" + SORU);
        QCOMPARE(s.istekler().size(), size_t(1));
        QCOMPARE(s.son_istek().yontem, QStringLiteral("DELETE"));
        QCOMPARE(s.son_istek().cozulmus_yol, yol);
        QVERIFY(sag_tik::SILME_ISLEVLERI().contains(islev));
    }

    void silme_vazgecilince_istek_yok()
    {
        SahteSunucu s;
        SahteKancalar k;
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit::object());
        k.soru_cevaplari.enqueue(false);
        bool bitti = false;
        sag_tik::sil_onayla(nullptr, "not_sil", "Not", "n1", [&] { bitti = true; });
        // A request sent by mistake would need the event loop to reach the fake server, so the
        // test gives it 200 ms before concluding that none was made.
        QTest::qWait(200);
        QVERIFY(!bitti);
        QVERIFY(s.istekler().empty());
        QCOMPARE(k.kutular.at(0).metin, "Not" + SORU);
    }

    void silme_hatasi_gosterilir_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("beklenen");
        // Two ways to fail: an error status whose code is turned into its own message, and a 200
        // whose body is a JSON array where an object is expected. The second shows that a success
        // status alone is not enough.
        QTest::newRow("kodlu") << 404 << QByteArray(R"({"detail":{"kod":"belge_bulunamadi"}})")
                               << metin("belge_bulunamadi");
        QTest::newRow("okunmayan cevap") << 200 << QByteArray("[1,2]") << metin("sunucu_hatasi");
    }

    void silme_hatasi_gosterilir()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, beklenen);
        SahteSunucu s;
        // The failing reply must be registered before the delete is sent. silme_istegi() registers
        // none, and the fake server's default answer counts as success there.
        s.yanit("DELETE", "/notlar/n1", durum, govde);
        SahteKancalar k;
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit::object());
        k.soru_cevaplari.enqueue(true);
        QWidget ust;
        bool bitti = false;
        sag_tik::sil_onayla(&ust, "not_sil", "Not", "n1", [&] { bitti = true; });
        // The question is recorded among the boxes too, so the warnings are picked out by kind.
        // Once the warning is there, the callback must still not have run, since it is reserved
        // for a completed delete.
        QTRY_COMPARE(k.kutular_turu("uyari").size(), 1);
        QCOMPARE(k.kutular_turu("uyari").at(0).baslik, QStringLiteral("Silinemedi"));
        QCOMPARE(k.kutular_turu("uyari").at(0).metin, beklenen);
        QVERIFY(!bitti);
    }

    void sunucusuz_silme()
    {
        SahteKancalar k;
        k.soru_cevaplari.enqueue(true);
        // No session is open, and the warning is checked without waiting, so it has to be raised
        // before sil_onayla() returns. QFAIL leaves only the lambda, but still marks the test as
        // failed.
        sag_tik::sil_onayla(nullptr, "not_sil", "Not", "n1", [] { QFAIL("deleted without a server"); });
        QCOMPARE(k.kutular_turu("uyari").size(), 1);
        QCOMPARE(k.kutular_turu("uyari").at(0).metin, metin("sunucu_ayarli_degil"));
    }

    void menu_girdileri()
    {
        QWidget ust;
        // An empty open function leaves "Aç" out of the menu, as the second case shows. The caller
        // owns the returned menu here; being declared after `ust`, it is destroyed before that
        // parent.
        std::unique_ptr<QMenu> ikili(sag_tik::menu_olustur(&ust, [] {}, "not_sil", "Not", "n1", {}));
        QCOMPARE(eylem_metinleri(ikili.get()), (QStringList{"Aç", "Sil"}));
        std::unique_ptr<QMenu> tekli(sag_tik::menu_olustur(&ust, {}, "not_sil", "Not", "n1", {}));
        QCOMPARE(eylem_metinleri(tekli.get()), (QStringList{"Sil"}));
    }

    void tablo_sag_tiklama()
    {
        SahteKancalar k;
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* t = new ListeTablosu("Notlar", {{"Ad", Genislik::Esnek}, {"Durum", Genislik::Sabit, 140}});
        d->addWidget(t);
        // Rows 0 and 1 have ids, row 2 has none. The rows fill only the first column; the second
        // cell of row 1 gets a chip widget, which covers the cell and receives the clicks made on
        // it.
        t->doldur(QList<Satir>{{"k0", {"Birinci"}}, {"k1", {"İkinci"}}, {"", {"Kimliksiz"}}});
        t->setIndexWidget(t->model()->index(1, 1), cip_hucresi({cip("Açık", "evrak")}));
        QList<int> acilan;
        sag_tik::tabloya_bagla(t, &pencere, [&](int satir) { acilan << satir; }, "not_sil", "Not", {});
        pencere.resize(500, 400);
        pencere.show();
        // The click positions come from visualRect() and the chip's own rect, which are only
        // meaningful once the window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        // On the chip of row 1: the row is found by height, selected, and "Aç" opens it.
        QStringList gorulen;
        menude([&](QMenu* m) {
            gorulen = eylem_metinleri(m);
            if (m)
                m->actions().first()->trigger();
        });
        // The event goes to the label inside the cell widget, so its position is relative to the
        // label and not to the table's viewport.
        QLabel* c = t->indexWidget(t->model()->index(1, 1))->findChild<QLabel*>();
        sag_tikla(c, c->rect().center());
        QCOMPARE(gorulen, (QStringList{"Aç", "Sil"}));
        QCOMPARE(acilan, QList<int>{1});
        QVERIFY(t->selectionModel()->isRowSelected(1, {}));

        // "Sil" on row 0 asks about that record.
        k.soru_cevaplari.enqueue(false);
        menude([&](QMenu* m) {
            if (m)
                m->actions().last()->trigger();
        });
        sag_tikla(t->viewport(), t->visualRect(t->model()->index(0, 0)).center());
        QCOMPARE(k.kutular_turu("soru").size(), 1);
        QCOMPARE(k.kutular_turu("soru").at(0).metin, "Not" + SORU);
        QVERIFY(t->selectionModel()->isRowSelected(0, {}));

        // A row without an id and the empty area below the rows open nothing.
        for (const QPoint& yer : {t->visualRect(t->model()->index(2, 0)).center(),
                                  QPoint(20, t->visualRect(t->model()->index(2, 0)).bottom() + 30)}) {
            bool acildi = false;
            menude([&](QMenu* m) { acildi = m != nullptr; });
            sag_tikla(t->viewport(), yer);
            // No menu opens here, so no nested loop runs the timer queued by menude(). This wait
            // lets it fire now, while `acildi` still exists; otherwise it would go off later with
            // a dangling reference and in the middle of the next menu.
            QTest::qWait(20);
            QVERIFY(!acildi);
        }
        QCOMPARE(acilan, QList<int>{1});

        // The Menu key on the current row opens the same menu, for that row.
        QStringList klavyeyle;
        t->setFocus();
        // The selection was last on row 0, but the list of opened rows still ends in 1, so opening
        // from the keyboard has to add 0 and give {1, 0}.
        t->setCurrentIndex(t->model()->index(0, 0));
        menude([&](QMenu* m) {
            klavyeyle = eylem_metinleri(m);
            if (m)
                m->actions().first()->trigger();
        });
        QTest::keyClick(t, Qt::Key_Menu);
        QCOMPARE(klavyeyle, (QStringList{"Aç", "Sil"}));
        QCOMPARE(acilan, (QList<int>{1, 0}));
    }

    void bilesen_sag_tiklama()
    {
        QWidget ust;
        QLabel kart("Not kartı", &ust);
        int acildi = 0;
        // For a plain widget the record is fixed when the menu is attached: the open function
        // takes no row, and any point of the widget, such as (3, 3), leads to the same menu.
        sag_tik::bilesene_bagla(&kart, &ust, [&] { ++acildi; }, "not_sil", "Not", "n7", {});
        ust.show();
        QStringList gorulen;
        menude([&](QMenu* m) {
            gorulen = eylem_metinleri(m);
            if (m)
                m->actions().first()->trigger();
        });
        sag_tikla(&kart, QPoint(3, 3));
        QCOMPARE(gorulen, (QStringList{"Aç", "Sil"}));
        QCOMPARE(acildi, 1);
    }

    // Letters are lowered, runs of other signs become one dash, and dashes at the ends are
    // dropped: "Ocak/Şubat: özet" gives "ocak-şubat-özet". Directory parts cannot survive, since
    // "../../etc/passwd" ends as "etc-passwd". In "İşlemler" the extra dash fits İ lowering to i
    // plus a combining dot, which is not a letter. When nothing is left the name is "rapor".
    void dosya_adi_onerisi_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sade") << "Dosyalar" << "dosyalar";
        QTest::newRow("noktali buyuk i") << "İşlemler" << "i-şlemler";
        QTest::newRow("isaretler") << "Ocak/Şubat: özet" << "ocak-şubat-özet";
        QTest::newRow("parantez") << "Süreler (2026)" << "süreler-2026";
        QTest::newRow("alt cizgi tire") << "a_b-c" << "a_b-c";
        QTest::newRow("yol") << "../../etc/passwd" << "etc-passwd";
        QTest::newRow("bos") << "" << "rapor";
        QTest::newRow("yalniz isaret") << " -- / -- " << "rapor";
    }

    void dosya_adi_onerisi()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, beklenen);
        QCOMPARE(disari_aktar::_dosya_adi(baslik), beklenen);
    }

    // The extension is added unless the name already ends in the right one, in either case:
    // "RAPOR.PDF" stays as it is. A different extension is kept as part of the name, so
    // "tablo.pdf" saved as Excel becomes "tablo.pdf.xlsx".
    void kaydet_uzanti_ve_acma_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("pdf uzantisiz") << "pdf" << "rapor" << "rapor.pdf";
        QTest::newRow("pdf buyuk harf") << "pdf" << "RAPOR.PDF" << "RAPOR.PDF";
        QTest::newRow("excel uzantisiz") << "excel" << "tablo" << "tablo.xlsx";
        QTest::newRow("excel baska uzanti") << "excel" << "tablo.pdf" << "tablo.pdf.xlsx";
    }

    void kaydet_uzanti_ve_acma()
    {
        QFETCH(QString, tur);
        QFETCH(QString, yazilan);
        QFETCH(QString, beklenen);
        QTemporaryDir d;
        SahteKancalar k;
        k.kayit_yerleri.enqueue(d.filePath(yazilan));
        raporlar::Bolum b;
        b.sutunlar = {"Ad"};
        b.satirlar = {{"Ayşe"}};
        const QString yol = disari_aktar::kaydet(nullptr, tur, "Dosyalar", "alt", {b});
        QCOMPARE(yol, d.filePath(beklenen));
        QVERIFY(QFileInfo(yol).size() > 0);
        QCOMPARE(k.diyaloglar.size(), 1);
        QCOMPARE(k.diyaloglar.at(0).baslik, QStringLiteral("Raporu kaydet"));
        const QString uzanti = tur == "pdf" ? "pdf" : "xlsx";
        // The proposed path is built from the title, the pinned date and the extension: "Dosyalar"
        // as PDF gives "dosyalar-2026-03-04.pdf" in the documents folder.
        QCOMPARE(k.diyaloglar.at(0).yol,
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .filePath("dosyalar-2026-03-04." + uzanti));
        QCOMPARE(k.diyaloglar.at(0).suzgec, tur == "pdf" ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("Excel (*.xlsx)"));
        QCOMPARE(k.acilanlar, QList<QUrl>{QUrl::fromLocalFile(yol)});
        // The target did not exist before, so there is neither an overwrite question nor a
        // warning.
        QVERIFY(k.kutular.isEmpty());
    }

    void kaydet_iptal()
    {
        SahteKancalar k;
        // With no path queued the save dialog counts as cancelled: kaydet() returns an empty
        // string and opens nothing.
        QCOMPARE(disari_aktar::kaydet(nullptr, "pdf", "x", "", {}), QString());
        QVERIFY(k.acilanlar.isEmpty());
    }

    // The dialog asked about "rapor", not about "rapor.pdf": an existing rapor.pdf is only
    // replaced after a question of its own.
    void eklenen_uzanti_var_olani_sormadan_ezmez_data()
    {
        QTest::addColumn<bool>("cevap");
        QTest::newRow("hayir") << false;
        QTest::newRow("evet") << true;
    }

    void eklenen_uzanti_var_olani_sormadan_ezmez()
    {
        QFETCH(bool, cevap);
        QTemporaryDir d;
        const QString var_olan = d.filePath("rapor.pdf");
        {
            // The inner scope closes the file, so its content is on disk before kaydet() meets it.
            QFile f(var_olan);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski içerik");
        }
        SahteKancalar k;
        k.kayit_yerleri.enqueue(d.filePath("rapor"));
        k.soru_cevaplari.enqueue(cevap);
        const QString yol = disari_aktar::kaydet(nullptr, "pdf", "Rapor", "", {});
        QCOMPARE(k.kutular_turu("soru").size(), 1);
        QVERIFY(k.kutular_turu("soru").at(0).metin.contains("\"rapor.pdf\""));
        QFile f(var_olan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // On yes the old text is gone and a real PDF stands in its place. On no the result is the
        // same as for a cancelled dialog, with the old content untouched.
        if (cevap) {
            QCOMPARE(yol, var_olan);
            QVERIFY(f.readAll().startsWith("%PDF"));
        } else {
            QCOMPARE(yol, QString());
            QCOMPARE(f.readAll(), QByteArray("eski içerik"));
            QVERIFY(k.acilanlar.isEmpty());
        }
    }

    void yazilamazsa_kaydedilemedi()
    {
        SahteKancalar k;
        // The parent folders do not exist, so the write itself fails. The name already ends in
        // .xlsx, which keeps the extension logic out of this case.
        k.kayit_yerleri.enqueue(klasor.filePath("olmayan/klasor/rapor.xlsx"));
        QCOMPARE(disari_aktar::kaydet(nullptr, "excel", "x", "", {}), QString());
        QCOMPARE(k.kutular_turu("uyari").size(), 1);
        QCOMPARE(k.kutular_turu("uyari").at(0).baslik, QStringLiteral("Kaydedilemedi"));
        QVERIFY(k.kutular_turu("uyari").at(0).metin.startsWith("Dosya kaydedilemedi: "));
        // The reason after the prefix varies with the system, so only its presence is checked.
        QVERIFY(k.kutular_turu("uyari").at(0).metin.size() > QStringLiteral("Dosya kaydedilemedi: ").size());
        QVERIFY(k.acilanlar.isEmpty());
    }

    void disa_aktar_dugmesi()
    {
        QTemporaryDir d;
        SahteKancalar k;
        QWidget ust;
        int istendi = 0;
        QToolButton* b = disari_aktar::dugme(&ust, [&] {
            // The data is collected when an export is chosen, not when the button is made: the
            // counter is 0 after construction and 1 after the first click. An export therefore
            // shows the list as it is at that moment.
            ++istendi;
            raporlar::Bolum bolum;
            bolum.sutunlar = {"Ad"};
            bolum.satirlar = {{QStringLiteral("an %1").arg(istendi)}};
            return disari_aktar::RaporVerisi{"Kişiler", "Hepsi", {bolum}};
        });
        QCOMPARE(b->objectName(), QStringLiteral("dugme"));
        QCOMPARE(b->text(), QStringLiteral(" Dışa aktar"));
        QCOMPARE(b->iconSize(), QSize(16, 16));
        QCOMPARE(b->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(eylem_metinleri(b->menu()), (QStringList{"PDF olarak kaydet", "Excel olarak kaydet"}));
        QCOMPARE(istendi, 0);

        k.kayit_yerleri.enqueue(d.filePath("kisiler"));
        b->menu()->actions().at(1)->trigger();
        QCOMPARE(istendi, 1);
        QVERIFY(QFileInfo::exists(d.filePath("kisiler.xlsx")));
        QVERIFY(k.diyaloglar.at(0).yol.endsWith("/kişiler-2026-03-04.xlsx"));
    }

    void tablodan_bolum()
    {
        auto* t = new ListeTablosu("Kişiler", {{"Ad", Genislik::Esnek}, {"Gizli"}, {"Durum"}, {""}, {""}, {"Tutar"}});
        std::unique_ptr<ListeTablosu> sahip(t);
        // Rows may be shorter than the six columns; the missing cells export as empty. In the
        // third row the chip is stored as cell data, not as a widget, and its text must come out
        // all the same.
        t->doldur(QList<Satir>{{"k0", {"Ayşe", "görünmez", "", "", "not", "1.250 ₺"}},
                               {"", {"Gizli satır"}},
                               {"", {"Mehmet", "", cipli_hucre({{"Kapalı", "notr"}})}},
                               {"", {"Zeynep"}}});
        // Hidden columns and rows are left out, so positions shift: the second exported row is
        // table row 2, and "Durum", table column 2, is exported column 1.
        t->setColumnHidden(1, true);
        t->setRowHidden(1, true);
        // The view takes ownership of the widget it is given, so the bare `new` calls below need
        // no cleanup.
        const auto hucre_bileseni = [t](int r, int c, QWidget* w) { t->setIndexWidget(t->model()->index(r, c), w); };
        hucre_bileseni(0, 2, cip_hucresi({cip("Açık", "evrak"), cip("Acil", "sure")}));
        hucre_bileseni(0, 3, new QPushButton("Ödeme al"));
        {
            auto* w = new QWidget;
            auto* d = new QHBoxLayout(w);
            auto* onay = new QCheckBox("Ödendi");
            // A checked box exports with "✓ " in front and an unchecked one with its bare text.
            // The texts of one cell are joined by " · " in layout order.
            onay->setChecked(true);
            d->addWidget(onay);
            d->addWidget(new QCheckBox("Faturalı"));
            d->addWidget(new QPushButton("Ödeme al"));
            hucre_bileseni(2, 3, w);
        }
        hucre_bileseni(3, 3, new QPushButton("Ödeme al"));

        const raporlar::Bolum b = disari_aktar::tablo_bolumu(t, QString("Kişiler"), {3});
        QCOMPARE(b.baslik, std::optional<QString>("Kişiler"));
        // The {3} passed in comes back as it was given, not shifted for the hidden column.
        QCOMPARE(b.sag, QList<int>{3});
        // Column 3 has no heading but holds a check box text: kept. Column 4 has no heading
        // but a value: kept.
        QCOMPARE(b.sutunlar, (QStringList{"Ad", "Durum", "", "", "Tutar"}));
        QCOMPARE(b.satirlar.size(), 3);
        QCOMPARE(b.satirlar.at(0),
                 (QVariantList{"Ayşe", "Açık · Acil", "Ödeme al", "not", "1.250 ₺"}));
        QCOMPARE(b.satirlar.at(1),
                 (QVariantList{"Mehmet", "Kapalı", "✓ Ödendi · Faturalı · Ödeme al", "", ""}));
        QCOMPARE(b.satirlar.at(2), (QVariantList{"Zeynep", "", "Ödeme al", "", ""}));

        // Without the check boxes, the headingless column holds only "Ödeme al" and goes.
        t->setIndexWidget(t->model()->index(2, 3), nullptr);
        // Called without a title, so `baslik` stays unset. Column 4 also lacks a heading but
        // survives through the single "not" in row 0, which leaves four of the five earlier
        // columns.
        const raporlar::Bolum c = disari_aktar::tablo_bolumu(t);
        QCOMPARE(c.sutunlar, (QStringList{"Ad", "Durum", "", "Tutar"}));
        QCOMPARE(c.satirlar.at(0), (QVariantList{"Ayşe", "Açık · Acil", "not", "1.250 ₺"}));
        QVERIFY(!c.baslik);
    }
};

AVELORA_TEST(TstSagTik)
} // namespace tst_sag_tik

#include "tst_sag_tik.moc"
