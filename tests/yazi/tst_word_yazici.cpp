// The Word writer, read back by python-docx (page, styles, runs, paragraph formats, lists and
// their numbering, tables) and checked part by part by unzip and xmllint.
#include "test_kaydi.h"
#include "test_ortami.h"
#include "yazi_dosyalari.h"
#include "yazi_ornekleri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace tst_word_yazici {

using namespace yazi_ornekleri;

// Listed in the order of the archive's entries, because the names printed by unzip are compared as
// a list; moving a part in the writer means moving it here.
const QStringList PARCALAR{"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                           "word/_rels/document.xml.rels", "word/styles.xml", "word/numbering.xml",
                           "docProps/core.xml", "docProps/app.xml"};

// Most tests build a document, pass it to oku, which writes it to a new file and has a Python
// script turn that file into JSON, and compare the JSON. The expected values therefore describe
// what another program understands and not the XML the writer chose.
class TstWordYazici : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor_;
    // Set once in initTestCase. Empty means python-docx was not found, and init then skips the
    // tests.
    QString python_;
    // Gives each oku call its own file name, starting with yazı1.docx, so no result can come from
    // an earlier file.
    int sayac_ = 0;

    // Writes the page and gives what python-docx reads from it.
    QJsonObject oku(const QTextDocument& belge)
    {
        // The folder lives as long as the test object and takes the files with it when it goes.
        const QString yol = klasor_.filePath(QStringLiteral("yazı%1.docx").arg(++sayac_));
        const std::optional<QString> hata = word_yaz(belge, yol);
        // The QtTest checks leave a function with a bare return, which does not fit one that
        // returns a value. Failures are therefore logged or turned into an empty object, and the
        // caller's first check fails on that.
        if (hata) {
            qWarning() << *hata;
            return {};
        }
        int kod = -1;
        // AVELORA_KAYNAK_KOKU has to be a string literal, as it is joined with the rest of the
        // path at compile time.
        const QByteArray json = calistir(
            python_, {QStringLiteral(AVELORA_KAYNAK_KOKU "/tests/yazi/docx_oku.py"), yol}, &kod);
        if (kod != 0)
            return {};
        // Output that is not JSON gives an empty object as well, the same result as a failed write
        // or a failed script.
        return QJsonDocument::fromJson(json).object();
    }

    // The body in document order, paragraphs and tables mixed. On the empty object from a failed
    // oku this is an empty array, so the size checks catch it.
    static QJsonArray govde(const QJsonObject& o) { return o.value(QLatin1String("govde")).toArray(); }

private Q_SLOTS:
    void initTestCase()
    {
        test_ortami::hazirla();
        python_ = python_docx();
    }

    // QtTest calls this before each test function and each data row, and a skip here keeps the
    // test itself from running. That also covers parcalar_gecerli and belge_degismez.
    void init()
    {
        if (python_.isEmpty())
            QSKIP("python3-docx is not installed");
    }

    void sayfa_ve_stiller()
    {
        const auto belge = ornek_dilekce();
        const QJsonObject o = oku(*belge);
        // Stops here when writing or reading failed, before every value below is compared with a
        // zero or an empty string.
        QVERIFY(!o.isEmpty());
        const QJsonObject sayfa = o.value(QLatin1String("sayfa")).toObject();
        // Sizes are in twentieths of a point, the unit of the Word format: 11906 by 16838 is A4,
        // and the margins of 1134 are 56.7 points.
        QCOMPARE(sayfa.value(QLatin1String("genislik")).toInt(), 11906);
        QCOMPARE(sayfa.value(QLatin1String("yukseklik")).toInt(), 16838);
        for (const char* kenar : {"sol", "sag", "ust", "alt"})
            QCOMPARE(sayfa.value(QLatin1String(kenar)).toInt(), 1134);
        const QJsonObject normal = o.value(QLatin1String("normal")).toObject();
        QCOMPARE(normal.value(QLatin1String("aile")).toString(), QStringLiteral("Times New Roman"));
        QCOMPARE(normal.value(QLatin1String("punto")).toDouble(), 12.0);
        // Looks up the styles by their names, which have a space, and expects the ids, which are
        // spelled without it.
        const QJsonObject stiller = o.value(QLatin1String("stiller")).toObject();
        QCOMPARE(stiller.value(QLatin1String("List Number")).toString(), QStringLiteral("ListNumber"));
        QCOMPARE(stiller.value(QLatin1String("List Bullet")).toString(), QStringLiteral("ListBullet"));
        QCOMPARE(stiller.value(QLatin1String("Table Grid")).toString(), QStringLiteral("TableGrid"));
    }

    // One run per fragment with bold, italic and underline always set; size and font only when
    // the fragment has them; the paragraph's alignment and indent.
    void calismalar_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QJsonArray>("calismalar"); // [text, bold, italic, underline, size or null, font or null]
        // One of the four words used by the reading script: sol, orta, sag or iki_yana.
        QTest::addColumn<QString>("hiza");
        QTest::addColumn<int>("girinti");

        // Builds one expected run. Size and font default to null, which stands for a run that sets
        // none and takes them from the style. The order of the values has to match the array put
        // together in calismalar().
        const auto c = [](const char* m, bool k, bool i, bool a, QJsonValue p = QJsonValue::Null,
                          QJsonValue f = QJsonValue::Null) {
            return QJsonArray{QString::fromUtf8(m), k, i, a, p, f};
        };
        QTest::newRow("düz") << "<p>Düz metin</p>" << "Düz metin" << QJsonArray{c("Düz metin", false, false, false)}
                             << "sol" << 0;
        // Each change of format starts a new run, so one paragraph gives five, and the flags of
        // one run do not carry over to the next.
        QTest::newRow("kalın, italik, altı çizili")
            << "<p>a<b>b</b><i>i</i><u>u</u><b><i><u>hepsi</u></i></b></p>" << "abiuhepsi"
            << QJsonArray{c("a", false, false, false), c("b", true, false, false), c("i", false, true, false),
                          c("u", false, false, true), c("hepsi", true, true, true)}
            << "sol" << 0;
        // Half points survive here, unlike in the UDF writer, which turns 10.5 into 10. The first
        // run names no font although it sets a size.
        QTest::newRow("punto ve yazı tipi")
            << "<p><span style=\"font-size:10.5pt\">küçük</span><span style=\"font-family:Arial; font-size:14pt\">"
               "Arial</span></p>"
            << "küçükArial" << QJsonArray{c("küçük", false, false, false, 10.5), c("Arial", false, false, false, 14.0, "Arial")}
            << "sol" << 0;
        QTest::newRow("ortalı") << "<p align=\"center\"><b>DİLEKÇE</b></p>" << "DİLEKÇE"
                                << QJsonArray{c("DİLEKÇE", true, false, false)} << "orta" << 0;
        QTest::newRow("sağa") << "<p align=\"right\">Tarih</p>" << "Tarih"
                              << QJsonArray{c("Tarih", false, false, false)} << "sag" << 0;
        // Each indent step is 709, so two give 1418.
        QTest::newRow("iki yana, iki girinti")
            << "<p align=\"justify\" style=\"-qt-block-indent:2\">Metin</p>" << "Metin"
            << QJsonArray{c("Metin", false, false, false)} << "iki_yana" << 2 * 709;
        // pre-wrap keeps the tab, which HTML would otherwise fold into a space. Break and tab stay
        // inside a single run.
        QTest::newRow("satır sonu ve sekme") << "<p style=\"white-space:pre-wrap\">bir<br/>iki\tüç</p>" << "bir\niki\tüç"
                                             << QJsonArray{c("bir\niki\tüç", false, false, false)} << "sol" << 0;
        // Spaces at the edges of a run are easily lost in Word's XML unless they are marked to be
        // kept; " b " must come back with both of its spaces, and the no-break spaces must not
        // turn into plain ones.
        QTest::newRow("boşluklar korunur") << "<p>a&nbsp;&nbsp;<b> b </b></p>" << QString::fromUtf16(u"a\u00a0\u00a0 b ")
                                           << QJsonArray{c("a\u00a0\u00a0", false, false, false), c(" b ", true, false, false)}
                                           << "sol" << 0;
    }

    void calismalar()
    {
        QFETCH(QString, html);
        QFETCH(QString, metin);
        QFETCH(QJsonArray, calismalar);
        QFETCH(QString, hiza);
        QFETCH(int, girinti);
        const auto belge = html_sayfasi(html);
        const QJsonArray g = govde(oku(*belge));
        // One paragraph in the HTML must give exactly one body entry, without an empty paragraph
        // before or after it.
        QCOMPARE(g.size(), 1);
        const QJsonObject p = g.at(0).toObject();
        QCOMPARE(p.value(QLatin1String("stil")).toString(), QStringLiteral("Normal"));
        QCOMPARE(p.value(QLatin1String("metin")).toString(), metin);
        QCOMPARE(p.value(QLatin1String("hiza")).toString(), hiza);
        QCOMPARE(p.value(QLatin1String("girinti")).toInt(), girinti);
        QJsonArray okunan;
        for (const QJsonValue& r : p.value(QLatin1String("calismalar")).toArray()) {
            const QJsonObject o = r.toObject();
            // Same order as in the lambda of calismalar_data: text, bold, italic, underline, size,
            // font.
            okunan.append(QJsonArray{o.value(QLatin1String("metin")), o.value(QLatin1String("kalin")),
                                     o.value(QLatin1String("italik")), o.value(QLatin1String("alti_cizili")),
                                     o.value(QLatin1String("punto")), o.value(QLatin1String("aile"))});
        }
        // Compared as JSON text, so a failure shows both run lists, and 14.0 and 14 are written
        // alike.
        QCOMPARE(QJsonDocument(okunan).toJson(QJsonDocument::Compact),
                 QJsonDocument(calismalar).toJson(QJsonDocument::Compact));
    }

    // List items carry the list styles and their own numbering, never the marker in the text;
    // every numbered list starts again at 1; letter lists are numbered with letters.
    void listeler()
    {
        // Two decimal lists with a paragraph between them, then a bullet, a letter and a Roman
        // list. This makes eight paragraphs, and the indexes below refer to them in this order.
        const auto belge = html_sayfasi(
            "<ol><li>Bir</li><li>İki</li><li>Üç</li></ol><p>Ara</p><ol><li>Yeniden</li></ol>"
            "<ul><li>Madde</li></ul><ol type=\"a\"><li>Harf</li></ol><ol type=\"I\"><li>Roma</li></ol>");
        const QJsonObject o = oku(*belge);
        const QJsonArray g = govde(o);
        const QJsonObject numaralar = o.value(QLatin1String("numaralar")).toObject();
        QStringList stiller, metinler;
        QList<int> numaralar_sirasi;
        for (const QJsonValue& v : g) {
            const QJsonObject p = v.toObject();
            stiller << p.value(QLatin1String("stil")).toString();
            metinler << p.value(QLatin1String("metin")).toString();
            // A paragraph without numbering gives 0, so 0 must not be the number of a real list.
            numaralar_sirasi << p.value(QLatin1String("numara")).toInt(0);
        }
        QCOMPARE(metinler, (QStringList{"Bir", "İki", "Üç", "Ara", "Yeniden", "Madde", "Harf", "Roma"}));
        // The Roman list falls back to the bullet style, while the letter list keeps the numbered
        // one.
        QCOMPARE(stiller, (QStringList{"List Number", "List Number", "List Number", "Normal", "List Number",
                                       "List Bullet", "List Number", "List Bullet"}));
        QVERIFY(numaralar_sirasi[0] > 0);
        // Items of one list share a numbering id; with an id each, Word would start every item at
        // 1.
        QCOMPARE(numaralar_sirasi[1], numaralar_sirasi[0]);
        QCOMPARE(numaralar_sirasi[2], numaralar_sirasi[0]);
        QCOMPARE(numaralar_sirasi[3], 0);
        QVERIFY(numaralar_sirasi[4] > 0);
        // The second decimal list needs an id of its own. With a shared one "Yeniden" would go on
        // as 4.
        QVERIFY(numaralar_sirasi[4] != numaralar_sirasi[0]);
        // Goes from a paragraph's index to its numbering definition. The ids are keys of a JSON
        // object, hence the conversion to a string.
        const auto numara = [&](int i) { return numaralar.value(QString::number(numaralar_sirasi[i])).toObject(); };
        for (int i : {0, 4}) {
            QCOMPARE(numara(i).value(QLatin1String("bicim")).toString(), QStringLiteral("decimal"));
            QCOMPARE(numara(i).value(QLatin1String("baslangic")).toInt(), 1);
        }
        QCOMPARE(numara(5).value(QLatin1String("bicim")).toString(), QStringLiteral("bullet"));
        QCOMPARE(numara(6).value(QLatin1String("bicim")).toString(), QStringLiteral("lowerLetter"));
        QCOMPARE(numara(7).value(QLatin1String("bicim")).toString(), QStringLiteral("bullet"));
    }

    void tablolar()
    {
        auto belge = bos_sayfa();
        QTextCursor c(belge.get());
        c.insertText(QStringLiteral("Önce"));
        QTextTable* t = c.insertTable(2, 3);
        // Fills the cells row by row: 0 is row 0, column 0 with "a", 4 is row 1, column 1 with
        // "e", and 5 is row 1, column 2 with "f".
        for (int i = 0; i < 6; ++i)
            t->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString(QChar(u'a' + i)));
        // Taken at the end of the cell, so that the new block comes after "f" and not before it.
        QTextCursor h = t->cellAt(1, 2).lastCursorPosition();
        h.insertBlock();
        h.insertText(QStringLiteral("ikinci"));
        // The end of the document is the block behind the table, so "Sonra" fills that block and
        // no empty paragraph is left between them.
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("Sonra"));

        const QJsonArray g = govde(oku(*belge));
        QCOMPARE(g.size(), 3);
        QCOMPARE(g.at(0).toObject().value(QLatin1String("metin")).toString(), QStringLiteral("Önce"));
        const QJsonObject tablo = g.at(1).toObject();
        QCOMPARE(tablo.value(QLatin1String("tur")).toString(), QStringLiteral("tablo"));
        QCOMPARE(tablo.value(QLatin1String("stil")).toString(), QStringLiteral("Table Grid"));
        QCOMPARE(tablo.value(QLatin1String("sutun")).toInt(), 3);
        // Nested as rows, cells and paragraphs. The last cell must keep "f" and "ikinci" as two
        // paragraphs.
        QCOMPARE(QJsonDocument(tablo.value(QLatin1String("hucreler")).toArray()).toJson(QJsonDocument::Compact),
                 QByteArray(R"([[["a"],["b"],["c"]],[["d"],["e"],["f","ikinci"]]])"));
        QCOMPARE(g.at(2).toObject().value(QLatin1String("metin")).toString(), QStringLiteral("Sonra"));
    }

    // Every part is well-formed for an outside reader, also with characters XML forbids in
    // the text (they are left out) and names holding "&" and "<".
    void parcalar_gecerli()
    {
        if (arac(QStringLiteral("unzip")).isEmpty() || arac(QStringLiteral("xmllint")).isEmpty())
            QSKIP("unzip or xmllint is not installed");
        auto belge = ornek_dilekce();
        QTextCursor c(belge.get());
        c.movePosition(QTextCursor::End);
        QTextCharFormat f;
        // The name needs escaping wherever the writer puts it in an attribute.
        f.setFontFamilies({QStringLiteral("A&B <Sans>")});
        c.insertBlock();
        // Holds a form feed, U+0001, U+FFFF and, at the very end, half of a surrogate pair;
        // "<etiket>" and "&" are allowed but have to be escaped.
        c.insertText(QString::fromUtf16(u"Form\f besleme \u0001 ve \uFFFF <etiket> & \xD83D"), f);

        const QString yol = klasor_.filePath(QStringLiteral("parcalar.docx"));
        QCOMPARE(word_yaz(*belge, yol), std::nullopt);
        int kod = -1;
        calistir(arac(QStringLiteral("unzip")), {QStringLiteral("-tq"), yol}, &kod);
        QCOMPARE(kod, 0);
        // The listing ends with a newline, so the empty last part is dropped before the
        // comparison.
        QStringList girdiler = QString::fromUtf8(calistir(arac(QStringLiteral("unzip")), {QStringLiteral("-Z1"), yol}))
                                   .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(girdiler, PARCALAR);
        for (const QString& parca : PARCALAR) {
            QString desen = parca;
            // unzip reads member names as patterns, where [Content_Types] would mean one character
            // out of a set. With backslashes the brackets stand for themselves.
            desen.replace(u'[', QStringLiteral("\\[")).replace(u']', QStringLiteral("\\]"));
            const QByteArray xml = calistir(arac(QStringLiteral("unzip")), {QStringLiteral("-p"), yol, desen});
            // Empty output means unzip found no such entry; without this check the failure would
            // look like bad XML.
            QVERIFY2(!xml.isEmpty(), qPrintable(parca));
            const QByteArray hata = calistir(arac(QStringLiteral("xmllint")), {QStringLiteral("--noout"), QStringLiteral("-")}, &kod, xml);
            QVERIFY2(kod == 0, qPrintable(parca + u' ' + QString::fromUtf8(hata)));
        }

        // oku writes the page once more to a file of its own; the text is read from that one.
        const QJsonArray g = govde(oku(*belge));
        const QJsonObject son = g.last().toObject();
        // Each forbidden character goes and the spaces around it stay, so "besleme" and "ve" are
        // now two spaces apart, and the trailing space remains after the lone surrogate is gone.
        QCOMPARE(son.value(QLatin1String("metin")).toString(), QStringLiteral("Form besleme  ve  <etiket> & "));
        QCOMPARE(son.value(QLatin1String("calismalar")).toArray().at(0).toObject().value(QLatin1String("aile")).toString(),
                 QStringLiteral("A&B <Sans>"));
    }

    // Exporting must not touch the page being edited: not its content, not its revision and not
    // its modified flag, which is cleared first because building the page sets it.
    void belge_degismez()
    {
        const auto belge = ornek_dilekce();
        belge->setModified(false);
        const QString once = belge->toHtml();
        const int surum = belge->revision();
        QCOMPARE(word_yaz(*belge, klasor_.filePath(QStringLiteral("degismez.docx"))), std::nullopt);
        QCOMPARE(belge->toHtml(), once);
        QCOMPARE(belge->revision(), surum);
        QVERIFY(!belge->isModified());
    }
};

AVELORA_TEST(TstWordYazici)
} // namespace tst_word_yazici

#include "tst_word_yazici.moc"
