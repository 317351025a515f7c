// The writing editor without a server: character formats on the word under the cursor and for
// the text typed next, the boxes following the cursor's format, alignment buttons, the list
// toggle, indents, the table and line spacing, pasting, tooltips and window-wide shortcuts,
// the export file name, the fonts offered, closing without a question, the AI entries without a
// server, the screen lock hiding open editors, and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "pencere/ana_pencere.h"
#include "pencere/pencereler.h"
#include "pencere/yan_menu.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_yazi_duzenleyici {

namespace {

// Puts plain text on the page (as a load would) and the cursor at `konum`.
void metin_koy(YaziDuzenleyici& e, const QString& metin, int konum)
{
    // Replacing the text sends the cursor back to the start, so the position is set afterwards.
    // textCursor() returns a copy, and moving that does nothing on the page until setTextCursor
    // hands it back.
    e.sayfa->setPlainText(metin);
    QTextCursor c = e.sayfa->textCursor();
    c.setPosition(konum);
    e.sayfa->setTextCursor(c);
}

// Reads through a cursor of its own, so the page's cursor stays put and the boxes that follow it
// do not change in the middle of a test. For position 0 it goes to 1 and reads the first
// character.
QTextCharFormat karakter(const YaziDuzenleyici& e, int konum)
{
    QTextCursor c(e.sayfa->document());
    c.setPosition(konum + 1);   // the format of the character before the position
    return c.charFormat();
}

} // namespace

class TstYaziDuzenleyici : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // Runs before each data row; the profile holds no more than a first name.
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}); }
    void cleanup()
    {
        // The hooks set by the tests capture local variables by reference, so they are dropped
        // first: a window closed further down, or in a later test, must not call into a function
        // that has already returned.
        yazi_sorulari::kapanis() = {};
        yazi_sorulari::secim() = {};
        // A test that fails while the lock is on would otherwise leave it on, and editors opened
        // by the next tests would stay hidden.
        acik_yazilar::kilit_acildi();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
    }

    // No selection: the word under the cursor takes the format, and so does what is typed next;
    // the neighbouring word does not.
    void bicim_imlecteki_kelimeye_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("kalın") << "kalin";
        QTest::newRow("italik") << "italik";
        QTest::newRow("altı çizili") << "alti_cizili";
    }
    void bicim_imlecteki_kelimeye()
    {
        QFETCH(QString, dugme);
        YaziDuzenleyici e;
        e.show();
        // The word covers characters 5 to 13, and position 8 lies between "dil" and "ekçesi".
        // Characters 0 and 15 belong to the words on either side and serve as the counter-check.
        metin_koy(e, QStringLiteral("dava dilekçesi ekte"), 8);   // inside "dilekçesi"
        QToolButton* d = dugme == "kalin" ? e.kalin : dugme == "italik" ? e.italik : e.alti_cizili;
        // Reads the one property that belongs to the button of this row. Bold is compared with >=
        // because a font weight is a number, not a flag.
        auto var = [&](const QTextCharFormat& f) {
            return dugme == "kalin" ? f.fontWeight() >= QFont::Bold
                   : dugme == "italik" ? f.fontItalic() : f.fontUnderline();
        };
        d->click();
        QVERIFY(d->isChecked());
        for (int i = 5; i < 14; ++i)
            QVERIFY2(var(karakter(e, i)), qPrintable(QString::number(i)));
        QVERIFY(!var(karakter(e, 0)));
        QVERIFY(!var(karakter(e, 15)));
        // The cursor has not moved since the click, so this also shows that the format is kept for
        // the text typed next. The two letters become characters 8 and 9.
        QTest::keyClicks(e.sayfa, QStringLiteral("xy"));
        QCOMPARE(e.sayfa->toPlainText(), QStringLiteral("dava dil" "xy" "ekçesi ekte"));
        QVERIFY(var(karakter(e, 8)));
        QVERIFY(var(karakter(e, 9)));
        // Clicking again takes it off the word.
        d->click();
        QVERIFY(!d->isChecked());
        // The cursor now stands after "xy", still inside the longer word, so the second click
        // clears the word as a whole, including the letters before the cursor.
        QVERIFY(!var(karakter(e, 6)));
    }

    // The shortcut clicks the button: it toggles first, then applies; a selection takes it whole.
    void kisayol_dugmeyi_tiklar()
    {
        YaziDuzenleyici e;
        e.show();
        e.activateWindow();
        // Shortcuts are delivered to the active window, so the key press below would do nothing
        // before the window system has activated this one.
        QVERIFY(QTest::qWaitForWindowActive(&e));
        metin_koy(e, QStringLiteral("bir iki üç"), 0);
        QTextCursor c = e.sayfa->textCursor();
        // Selects characters 4 to 9, "iki üç". Character 2, the end of "bir", stays outside and
        // must not become bold.
        c.setPosition(4);
        c.setPosition(10, QTextCursor::KeepAnchor);
        e.sayfa->setTextCursor(c);
        e.sayfa->setFocus();
        QTest::keyClick(e.sayfa, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(e.kalin->isChecked());
        QVERIFY(karakter(e, 4).fontWeight() >= QFont::Bold);
        QVERIFY(karakter(e, 9).fontWeight() >= QFont::Bold);
        QVERIFY(karakter(e, 2).fontWeight() < QFont::Bold);
        // The selection is still in place after the first press, so the second one works on the
        // same text and takes the bold off.
        QTest::keyClick(e.sayfa, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(!e.kalin->isChecked());
        QVERIFY(karakter(e, 4).fontWeight() < QFont::Bold);
    }

    // The boxes show the cursor's format without applying it again (nothing becomes changed).
    void imlecteki_bicim_gosterilir()
    {
        YaziDuzenleyici e;
        e.show();
        e.sayfa->setHtml(QStringLiteral("<p><span style=\"font-family:'Arial'; font-size:16pt; font-style:italic\">"
                                        "abc</span> def</p>"));
        // Which fonts are offered depends on the machine, so the font box is checked for Arial
        // only where Arial is in the list.
        const bool arial = e.yazi_tipi->findText(QStringLiteral("Arial")) >= 0;
        QTextCursor c = e.sayfa->textCursor();
        // Inside "abc", whose format the boxes must take over. Position 6 further down lies in
        // "def", which has no format of its own and shows the page's default, Times New Roman 12.
        c.setPosition(2);
        e.sayfa->setTextCursor(c);
        QVERIFY(e.italik->isChecked());
        QVERIFY(!e.kalin->isChecked());
        QCOMPARE(e.punto->value(), 16);
        if (arial)
            QCOMPARE(e.yazi_tipi->currentText(), QStringLiteral("Arial"));
        // Taken before the cursor moves on. Setting a box from code can fire the same signal as a
        // user's choice; if that were applied to the page, the HTML would differ in the last
        // comparison.
        const QString once = e.sayfa->toHtml();
        c.setPosition(6);
        e.sayfa->setTextCursor(c);
        QVERIFY(!e.italik->isChecked());
        QCOMPARE(e.yazi_tipi->currentText(), QStringLiteral("Times New Roman"));
        QCOMPARE(e.punto->value(), 12);
        QCOMPARE(e.sayfa->toHtml(), once);
    }

    void hizalama()
    {
        YaziDuzenleyici e;
        e.show();
        metin_koy(e, QStringLiteral("bir\niki"), 0);
        QVERIFY(e.sola->isChecked());
        e.ortala->click();
        // The mask leaves the horizontal part of the alignment, since the value may carry vertical
        // bits too.
        QCOMPARE(e.sayfa->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QVERIFY(e.ortala->isChecked());
        QVERIFY(!e.sola->isChecked());
        e.iki_yana->click();
        QVERIFY(e.iki_yana->isChecked() && !e.ortala->isChecked());
        // Moving to a plain paragraph shows "left" again.
        QTextCursor c = e.sayfa->textCursor();
        // The last paragraph was not touched by the clicks above, so the buttons have to follow
        // the cursor and not the last click.
        c.movePosition(QTextCursor::End);
        e.sayfa->setTextCursor(c);
        QVERIFY(e.sola->isChecked());
        QVERIFY(!e.iki_yana->isChecked() && !e.ortala->isChecked() && !e.saga->isChecked());
        e.saga->click();
        QVERIFY(e.saga->isChecked());
        // The click reaches the paragraph of the cursor, which is now the second one.
        QCOMPARE(e.sayfa->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    }

    // The same list button twice leaves a plain paragraph at level 0; the other kind replaces it.
    void liste_degistirme_data()
    {
        QTest::addColumn<int>("stil");
        QTest::newRow("numaralı") << int(QTextListFormat::ListDecimal);
        QTest::newRow("madde") << int(QTextListFormat::ListDisc);
    }
    void liste_degistirme()
    {
        QFETCH(int, stil);
        YaziDuzenleyici e;
        e.show();
        metin_koy(e, QStringLiteral("birinci\nikinci"), 2);
        // The two buttons swap roles between the rows, so each list kind is tried both as the one
        // switched off and as the one replaced.
        QToolButton* ayni = stil == QTextListFormat::ListDecimal ? e.numarali : e.madde;
        QToolButton* diger = ayni == e.numarali ? e.madde : e.numarali;
        ayni->click();
        QTextBlock b = e.sayfa->document()->firstBlock();
        QVERIFY(b.textList());
        QCOMPARE(int(b.textList()->format().style()), stil);
        // Without a selection the list takes in the cursor's paragraph and not the next one.
        QVERIFY(!b.next().textList());
        ayni->click();
        b = e.sayfa->document()->firstBlock();
        QVERIFY(!b.textList());
        // Taking a block out of a QTextList adds the list's indent to the block's own, so the
        // paragraph would stay one level in unless the indent is reset as well.
        QCOMPARE(b.blockFormat().indent(), 0);
        // Another style over a list item turns it into that style's list.
        ayni->click();
        diger->click();
        b = e.sayfa->document()->firstBlock();
        QVERIFY(b.textList());
        QVERIFY(int(b.textList()->format().style()) != stil);
        // A selection of both paragraphs becomes one list.
        QTextCursor c = e.sayfa->textCursor();
        c.setPosition(0);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        e.sayfa->setTextCursor(c);
        // The selection is mixed: the first paragraph is in a list of the other style and the
        // second is plain.
        ayni->click();
        QVERIFY(e.sayfa->document()->firstBlock().textList());
        // Both must belong to the same list object. Two lists of one item each would look alike
        // but would both start at number 1.
        QCOMPARE(e.sayfa->document()->firstBlock().textList(), e.sayfa->document()->lastBlock().textList());
    }

    void girinti()
    {
        YaziDuzenleyici e;
        e.show();
        metin_koy(e, QStringLiteral("paragraf"), 3);
        // At level 0 there is nothing to take away, and the indent must not become negative.
        e.girinti_azalt->click();
        QCOMPARE(e.sayfa->textCursor().block().blockFormat().indent(), 0);
        e.girinti_artir->click();
        e.girinti_artir->click();
        QCOMPARE(e.sayfa->textCursor().block().blockFormat().indent(), 2);
        e.girinti_azalt->click();
        QCOMPARE(e.sayfa->textCursor().block().blockFormat().indent(), 1);
        e.girinti_azalt->click();
        // The first of these two clicks goes from 1 to 0; this one has to stop there.
        e.girinti_azalt->click();
        QCOMPARE(e.sayfa->textCursor().block().blockFormat().indent(), 0);
    }

    void tablo_ve_satir_araligi()
    {
        YaziDuzenleyici e;
        e.show();
        metin_koy(e, QStringLiteral("önce\nsonra"), 0);
        QTextCursor c = e.sayfa->textCursor();
        c.setPosition(0);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        e.sayfa->setTextCursor(c);
        e.satir_araligi->setCurrentIndex(2);
        // Setting the index from code does not emit activated, which is kept for a choice made by
        // the user, so the test sends it itself.
        emit e.satir_araligi->activated(2);
        // The selection covers both paragraphs, so the spacing must reach each block and not just
        // the cursor's. Entry 2 stands for 150 percent, stored as a proportional height.
        for (QTextBlock b = e.sayfa->document()->firstBlock(); b.isValid(); b = b.next()) {
            QCOMPARE(b.blockFormat().lineHeight(), 150.0);
            QCOMPARE(b.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        }
        // Placing the cursor at the end of "önce" also drops the selection, so the table goes in
        // between the paragraphs without a selected text to replace.
        c.setPosition(4);
        e.sayfa->setTextCursor(c);
        e.tablo->click();
        // The cursor must end up inside the new table, so that the user can type into it at once;
        // outside a table currentTable() returns null.
        QTextTable* t = e.sayfa->textCursor().currentTable();
        QVERIFY(t);
        QCOMPARE(t->rows(), 2);
        QCOMPARE(t->columns(), 2);
        const QTextTableFormat f = t->format();
        // A width in percent follows the width of the text area, so the table fills it whatever
        // the cells hold.
        QCOMPARE(f.width(), QTextLength(QTextLength::PercentageLength, 100));
        QCOMPARE(f.cellPadding(), 4.0);
        QCOMPARE(f.cellSpacing(), 0.0);
        QCOMPARE(f.border(), 1.0);
        QCOMPARE(f.borderStyle(), QTextFrameFormat::BorderStyle_Solid);
        QCOMPARE(f.borderBrush().color(), QColor(Qt::black));
        QVERIFY(f.borderCollapse());
        // Undo takes the table away again.
        e.geri_al->click();
        // A single undo has to remove the table completely, and the text comparison shows that no
        // extra empty paragraph is left behind.
        QVERIFY(!e.sayfa->textCursor().currentTable());
        QCOMPARE(e.sayfa->toPlainText(), QStringLiteral("önce\nsonra"));
    }

    void yapistirma()
    {
        YaziDuzenleyici e;
        e.show();
        // The clipboard takes ownership of the object in setMimeData, so the test must not delete
        // it or use it again afterwards.
        auto* yalniz_resim = new QMimeData;
        yalniz_resim->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QApplication::clipboard()->setMimeData(yalniz_resim);
        // With nothing but an image on the clipboard the page refuses; the paste below must leave
        // it empty and unchanged.
        QVERIFY(!e.sayfa->canPaste());
        e.sayfa->paste();
        QVERIFY(e.sayfa->bos_mu());
        QVERIFY(!e.degisti());

        auto* html = new QMimeData;
        html->setHtml(QStringLiteral("<p><b>kalın</b> düz</p>"));
        // The clipboard offers both forms, and the HTML must win: in the plain text the bold
        // checked below would be lost.
        html->setText(QStringLiteral("kalın düz"));
        QApplication::clipboard()->setMimeData(html);
        e.sayfa->paste();
        QCOMPARE(e.sayfa->toPlainText(), QStringLiteral("kalın düz"));
        QVERIFY(karakter(e, 1).fontWeight() >= QFont::Bold);
        QVERIFY(karakter(e, 7).fontWeight() < QFont::Bold);

        auto* duz = new QMimeData;
        duz->setText(QStringLiteral(" ek"));
        QApplication::clipboard()->setMimeData(duz);
        e.sayfa->paste();
        // The earlier paste left the cursor at the end of its text, so the plain text is added
        // there and not at the start.
        QCOMPARE(e.sayfa->toPlainText(), QStringLiteral("kalın düz ek"));
        QVERIFY(e.degisti());
    }

    // Forbidden characters are removed, not replaced, so "Bilirkişi/rapor" closes up to
    // "Bilirkişirapor". Then the ends are trimmed, and if nothing is left the name becomes "yazi".
    void disa_aktarma_adi_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("uzanti");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("eğik çizgi, iki nokta, tırnak")
            << "Bilirkişi/rapor: \"itiraz\"" << "pdf" << "Bilirkişirapor itiraz.pdf";
        QTest::newRow("boş") << "" << "docx" << "yazi.docx";
        QTest::newRow("yalnız boşluk") << "   " << "udf" << "yazi.udf";
        QTest::newRow("hepsi yasak") << "<>|*?" << "pdf" << "yazi.pdf";
        QTest::newRow("ters eğik ve soru") << " a\\b?c*d|e<f>g " << "udf" << "abcdefg.udf";
        QTest::newRow("Türkçe harfler kalır") << "Çağrı İşçi Ödülü" << "docx" << "Çağrı İşçi Ödülü.docx";
    }
    void disa_aktarma_adi()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, uzanti);
        QFETCH(QString, beklenen);
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it.
        QCOMPARE(::disa_aktarma_adi(baslik, uzanti), beklenen);
    }

    // The export proposes the name in the Documents folder with the kind's filter; cancelling
    // writes nothing and changes nothing.
    void disa_aktarma_iptal()
    {
        // Stands in for the save dialog and the message boxes and records what was asked. No path
        // is queued here, and the export treats that as a cancelled dialog.
        SahteKancalar k;
        YaziDuzenleyici e;
        e.show();
        e.baslik->setText(QStringLiteral("Cevap: dilekçe"));
        e.disa_aktar(QStringLiteral("udf"));
        QCOMPARE(k.diyaloglar.size(), 1);
        QCOMPARE(k.diyaloglar[0].baslik, QStringLiteral("Dışa aktar"));
        // The colon of the title is gone, so the proposal passes through the same cleaning as the
        // names tested above.
        QCOMPARE(QFileInfo(k.diyaloglar[0].yol).fileName(), QStringLiteral("Cevap dilekçe.udf"));
        QCOMPARE(QFileInfo(k.diyaloglar[0].yol).absolutePath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
        QCOMPARE(k.diyaloglar[0].suzgec, QStringLiteral("UYAP Doküman Editörü (*.udf)"));
        QVERIFY(k.kutular.isEmpty());
    }

    // A written export says where the file went (UDF adds the signing note); a failed one names
    // the failure. Neither touches the page or its changed state.
    void disa_aktarma_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("yazilabilir");
        QTest::newRow("PDF") << "pdf" << true;
        QTest::newRow("Word") << "docx" << true;
        QTest::newRow("UDF") << "udf" << true;
        QTest::newRow("UDF, olmayan klasör") << "udf" << false;
    }
    void disa_aktarma()
    {
        QFETCH(QString, tur);
        QFETCH(bool, yazilabilir);
        SahteKancalar k;
        QTemporaryDir klasor;
        // The folders "yok/alt" are never created, so opening the file for writing fails.
        const QString yol = yazilabilir ? klasor.filePath("dilekce." + tur) : klasor.filePath("yok/alt/dilekce." + tur);
        k.kayit_yerleri.enqueue(yol);
        YaziDuzenleyici e;
        e.show();
        e.sayfa->setHtml(QStringLiteral("<p align=\"center\"><b>DİLEKÇE</b></p><p>Metin</p>"));
        const QString once = e.sayfa->toHtml();
        // The state is remembered instead of assumed, because the test is about the export leaving
        // it alone and not about what loading HTML does to it.
        const bool degisti = e.degisti();
        e.disa_aktar(tur);
        QCOMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular[0].baslik, QStringLiteral("Dışa aktar"));
        if (!yazilabilir) {
            QCOMPARE(k.kutular[0].tur, QStringLiteral("uyari"));
            QVERIFY(k.kutular[0].metin.startsWith(QStringLiteral("Dosya yazılamadı: ")));
            // Text must follow the prefix, so a message without a reason fails. Its wording is
            // left open because it can differ between systems.
            QVERIFY(k.kutular[0].metin.size() > QStringLiteral("Dosya yazılamadı: ").size());
            QVERIFY(!QFile::exists(yol));
        } else {
            QCOMPARE(k.kutular[0].tur, QStringLiteral("bilgi"));
            QString beklenen = QStringLiteral("Kaydedildi:\n") + yol;
            if (tur == "udf")
                beklenen += QStringLiteral("\n\nUYAP Doküman Editörü'nde açıp e-imzanla imzalayabilirsin. (Program imza atmaz.)");
            QCOMPARE(k.kutular[0].metin, beklenen);
            // Checks that something was written; the contents of the file are not examined here.
            QVERIFY(QFileInfo(yol).size() > 0);
        }
        QCOMPARE(e.sayfa->toHtml(), once);
        QCOMPARE(e.degisti(), degisti);
    }

    void yazi_tipleri()
    {
        const QStringList l = ::yazi_tipleri();
        QVERIFY(!l.isEmpty());
        QCOMPARE(l.front(), QStringLiteral("Times New Roman"));
        const QStringList kurulu = QFontDatabase::families();
        int onceki = -1;
        for (const QString& ad : l) {
            // The place in YAZI_TIPLERI must rise from one font to the next, which proves the
            // order and rules out duplicates at once. A name not in that list gives -1, which is
            // never greater than the previous value, so it fails too.
            const int sira = int(YAZI_TIPLERI().indexOf(ad));
            QVERIFY2(sira > onceki, qPrintable(ad));
            onceki = sira;
            // Times New Roman is offered even where it is not installed, because it is the page's
            // default font; other names have to be installed, whatever their case.
            QVERIFY2(ad == QLatin1String("Times New Roman") || kurulu.contains(ad, Qt::CaseInsensitive), qPrintable(ad));
        }
        // The same rule from the other side: a listed font that is missing on this machine must
        // not be offered.
        for (const QString& ad : YAZI_TIPLERI())
            if (!kurulu.contains(ad, Qt::CaseInsensitive) && ad != QLatin1String("Times New Roman"))
                QVERIFY2(!l.contains(ad), qPrintable(ad));
        YaziDuzenleyici e;
        QCOMPARE(e.yazi_tipi->count(), l.size());
        QCOMPARE(e.yazi_tipi->itemText(0), QStringLiteral("Times New Roman"));
        QVERIFY(e.yazi_tipi->minimumWidth() >= 160);
    }

    void ipuclari_ve_duzen()
    {
        YaziDuzenleyici e;
        e.show();
        QCOMPARE(e.windowTitle(), QStringLiteral("Yazı masası"));
        QCOMPARE(e.kalin->toolTip(), QStringLiteral("Kalın (Ctrl+B)"));
        QCOMPARE(e.italik->toolTip(), QStringLiteral("İtalik (Ctrl+I)"));
        QCOMPARE(e.alti_cizili->toolTip(), QStringLiteral("Altı çizili (Ctrl+U)"));
        QCOMPARE(e.geri_al->toolTip(), QStringLiteral("Geri al (Ctrl+Z)"));
        QCOMPARE(e.yinele->toolTip(), QStringLiteral("Yinele (Ctrl+Shift+Z)"));
        QCOMPARE(e.ortala->toolTip(), QStringLiteral("Ortala"));
        QCOMPARE(e.sayfa->width(), SAYFA_GENISLIGI);
        QVERIFY(e.sayfa->height() >= SAYFA_ASGARI_YUKSEKLIK);
        QCOMPARE(e.sayfa->document()->documentMargin(), qreal(SAYFA_KENARI));
        QCOMPARE(e.sayfa->document()->defaultFont().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(e.sayfa->document()->defaultFont().pointSize(), 12);
        QCOMPARE(e.punto->value(), 12);
        QCOMPARE(e.punto->minimum(), 6);
        QCOMPARE(e.punto->maximum(), 48);
        // A new editor starts with a real kind selected, although entry 0 of the box is the
        // heading "Tür". The heading also explains the extra 1 in the count below.
        QCOMPARE(e.tur->currentData().toString(), QStringLiteral("dilekce"));
        QCOMPARE(e.tur->itemText(0), QStringLiteral("Tür"));
        QCOMPARE(e.tur->count(), 1 + int(YaziDuzenleyici::TURLER().size()));
        QCOMPARE(e.baslik->text(), QStringLiteral("Yeni dilekçe"));
        QVERIFY(!e.sil_dugmesi->isVisible());
        // The status stays empty until the first change; the lines appended further down turn it
        // into "Kaydedilmedi".
        QCOMPARE(e.durum->text(), QString());
        QVERIFY(!e.degisti());
        // The page grows with its text instead of scrolling inside itself.
        for (int i = 0; i < 80; ++i)
            e.sayfa->append(QStringLiteral("satır %1").arg(i));
        // The height follows the layout of the text, which may settle only after the event loop
        // has run, so the check is repeated until it holds or times out.
        QTRY_VERIFY(e.sayfa->height() > SAYFA_ASGARI_YUKSEKLIK);
        QVERIFY(e.degisti());
        QCOMPARE(e.durum->text(), QStringLiteral("Kaydedilmedi"));
    }

    // The AI entries are usable; without a server the drafting entry says why in the AI box and
    // the page stays as it was.
    void yapay_zeka_girdileri()
    {
        SahteKancalar k;
        YaziDuzenleyici e;
        QStringList adlar;
        for (QAction* a : e.yapay_zeka_menusu->actions()) {
            // Separators have no text, and leaving them out means that regrouping the menu does
            // not break this list.
            if (a->isSeparator())
                continue;
            adlar << a->text();
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        }
        QCOMPARE(adlar, (QStringList{"Dilekçe taslağı yaz…", "Seçili kısmı yeniden yaz…",
                                     "Seçili atfın kanun metni (mevzuat.gov.tr)", "Yazımı düzelt",
                                     "Yazım ve üslubu düzelt"}));
        e.taslak_ac();
        // The message may come after the call has returned, so the test waits for it. More than
        // one box would fail the comparison as well.
        QTRY_COMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(k.kutular[0].metin, metin(QStringLiteral("sunucu_ayarli_degil")));
        QVERIFY(e.sayfa->bos_mu());
        QVERIFY(!e.degisti());
    }

    // Untouched, or emptied: closing asks nothing.
    void soru_sormadan_kapanir_data()
    {
        QTest::addColumn<QString>("metin");
        // A null string stands for "do not type anything". The other row types three blanks: the
        // page counts as changed, but one that holds nothing but blanks is not worth a question.
        QTest::newRow("dokunulmamış") << QString();
        QTest::newRow("yazılıp silinmiş") << "   ";
    }
    void soru_sormadan_kapanir()
    {
        QFETCH(QString, metin);
        int soru = 0;
        yazi_sorulari::kapanis() = [&](QWidget*) {
            ++soru;
            // Should the question come up after all, this answer keeps the window open, so the
            // close check fails along with the counter.
            return yazi_sorulari::KapanisCevabi::vazgec;
        };
        // The editor is deleted after closing, so it is held in a QPointer, which turns null at
        // that moment.
        QPointer<YaziDuzenleyici> e = yazi_ac(nullptr);
        if (!metin.isNull()) {
            QTest::keyClicks(e->sayfa, metin);
            QVERIFY(e->degisti());
        }
        QVERIFY(e->close());
        QCOMPARE(soru, 0);
        // Deferred deletions are carried out by the event loop, which is not running between these
        // lines, so they are flushed by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!e);
        QVERIFY(acik_yazilar::hepsi().isEmpty());
    }

    // The lock hides the open editors and the unlock brings back exactly those; one opened while
    // locked waits too.
    void kilit_gizler()
    {
        YaziDuzenleyici* a = yazi_ac(nullptr);
        YaziDuzenleyici* b = yazi_ac(nullptr);
        b->hide();   // minimised away by the user: stays as it was
        QCOMPARE(acik_yazilar::hepsi().size(), 2);
        acik_yazilar::kilitlendi();
        QVERIFY(acik_yazilar::kilitli());
        QVERIFY(!a->isVisible());
        YaziDuzenleyici* c = yazi_ac(nullptr);
        // An editor opened under the lock is counted among the open ones but not shown, so its
        // text does not appear over the lock.
        QVERIFY(!c->isVisible());
        QCOMPARE(acik_yazilar::hepsi().size(), 3);
        acik_yazilar::kilit_acildi();
        QVERIFY(a->isVisible());
        QVERIFY(c->isVisible());
        // Showing each open editor on unlock would be wrong: this one was already hidden when the
        // lock came, so it must stay hidden.
        QVERIFY(!b->isVisible());
    }

    // Logout and closing the main window ask the changed editors first; "Vazgeç" stops both.
    void cikis_ve_kapanis_sorar_data()
    {
        QTest::addColumn<bool>("kaydetme");
        QTest::newRow("Vazgeç") << false;
        QTest::newRow("Kaydetme") << true;
    }
    void cikis_ve_kapanis_sorar()
    {
        QFETCH(bool, kaydetme);
        int soru = 0;
        yazi_sorulari::kapanis() = [&](QWidget*) {
            ++soru;
            return kaydetme ? yazi_sorulari::KapanisCevabi::kaydetme : yazi_sorulari::KapanisCevabi::vazgec;
        };
        // init has already opened a session; it is closed so that the main window starts from its
        // own.
        oturum().sifirla();
        sunucusuz_ac();
        QPointer<AnaPencere> ana = pencereler().ana;
        QVERIFY(ana);
        QPointer<YaziDuzenleyici> e = yazi_ac(ana->yan_menu());
        // The side menu was passed in, but the editor hangs on the main window that contains it,
        // so it is destroyed together with that window.
        QCOMPARE(e->parentWidget(), static_cast<QWidget*>(ana.data()));
        e->sayfa->insertPlainText(QStringLiteral("yarım dilekçe"));

        // Logging out has to ask before it takes anything down, because after "Vazgeç" the main
        // window and the text must still be there.
        oturumu_kapat();
        QCOMPARE(soru, 1);
        if (!kaydetme) {
            QCOMPARE(pencereler().ana, ana.data());
            QVERIFY(!pencereler().giris);
            QVERIFY(e && e->isVisible());
            // Closing the main window is a second way out and asks again, which brings the counter
            // to 2; a refused close returns false.
            QVERIFY(!ana->close());
            QCOMPARE(soru, 2);
            QVERIFY(ana->isVisible() && e && e->isVisible());
            QCOMPARE(e->sayfa->toPlainText(), QStringLiteral("yarım dilekçe"));
            return;
        }
        QVERIFY(pencereler().giris);
        // The main window is deleted later through the event loop, so the test waits for it. The
        // editor is its child and needs no wait of its own.
        QTRY_VERIFY(!ana);
        QVERIFY(!e);
    }

    void erisim()
    {
        YaziDuzenleyici e;
        e.resize(1180, 900);
        e.show();
        // Positions are final once the window is really on the screen, and the check of the tab
        // order compares it with what is seen there.
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        ERISIM_EKSIKSIZ(&e);
        SEKME_SIRASI_GORSEL(&e);
    }
};

AVELORA_TEST(TstYaziDuzenleyici)
} // namespace tst_yazi_duzenleyici

#include "tst_yazi_duzenleyici.moc"
