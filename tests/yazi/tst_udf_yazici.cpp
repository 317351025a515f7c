// The UDF writer: content.xml byte for byte for a small page, the pieces that the elements point
// at (offsets and lengths in code points) for lists, run attributes, alignments, tables, "]]>",
// characters XML forbids and characters outside the BMP; the ZIP holding exactly content.xml,
// checked by unzip and xmllint.
#include "test_kaydi.h"
#include "test_ortami.h"
#include "yazi_dosyalari.h"
#include "yazi_ornekleri.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace tst_udf_yazici {

using namespace yazi_ornekleri;

// The content text and, in document order, the piece each content element points at.
struct Okunan
{
    // The text of the content element outside <elements>; readElementText joins its CDATA sections
    // into one string.
    QString metin;
    // One entry for each content element inside <elements>. An element pointing past the text, or
    // XML that does not parse, leaves a marker entry instead, so the comparison with the expected
    // list fails and shows why.
    QStringList parcalar;
};

// The same element name has two uses in the format: the first content holds the whole text, those
// under <elements> only point into it. The flag ogelerde tells them apart, so the text has to come
// before <elements>, as the writer puts it.
Okunan oku(const QByteArray& xml)
{
    Okunan o;
    // Offsets count code points while QString counts UTF-16 units. With "a😀b" the QString has 4
    // units but the writer says length 3, so slicing metin directly would be off by one after the
    // emoji.
    QList<uint> kodlar;
    QXmlStreamReader r(xml);
    bool ogelerde = false;
    while (!r.atEnd()) {
        r.readNext();
        // Stays set to the end of the document; nothing after </elements> in the format is named
        // content.
        if (r.isStartElement() && r.name() == QLatin1String("elements"))
            ogelerde = true;
        if (!r.isStartElement() || r.name() != QLatin1String("content"))
            continue;
        if (!ogelerde) {
            o.metin = r.readElementText();
            kodlar = o.metin.toUcs4();
            continue;
        }
        // An absent or unreadable number becomes 0, so an element without a length gives an empty
        // piece and fails the comparison with the expected list.
        const qsizetype bas = r.attributes().value(QLatin1String("startOffset")).toLongLong();
        const qsizetype uz = r.attributes().value(QLatin1String("length")).toLongLong();
        // The range check comes before the raw pointer is read. In the worked example the text has
        // 14 code points, so the last element, 13 + 1 = 14, just fits; a length of 2 there would
        // give the marker.
        o.parcalar << (bas + uz <= kodlar.size() ? QString::fromUcs4(reinterpret_cast<const char32_t*>(kodlar.constData()) + bas, uz)
                                                 : QStringLiteral("<dışarıda>"));
    }
    // A parse error also makes atEnd() true, so the loop ends quietly and the error has to be
    // asked for here.
    if (r.hasError())
        o.parcalar << QStringLiteral("<XML hatası: %1>").arg(r.errorString());
    return o;
}

// Cuts out the raw markup between the <elements> tags, so that attribute order, quoting and
// spacing are compared too, which oku cannot see. If either tag is not found the result is empty,
// which matches no expected row. The cut is made on bytes and decoded afterwards.
QString ogeler(const QByteArray& xml)
{
    const qsizetype bas = xml.indexOf("<elements resolver=\"hvl-default\">");
    const qsizetype son = xml.indexOf("</elements>");
    const int on = int(qstrlen("<elements resolver=\"hvl-default\">"));
    return bas < 0 || son < 0 ? QString() : QString::fromUtf8(xml.mid(bas + on, son - bas - on));
}

// The page of the worked example, typed as in the editor.
std::unique_ptr<QTextDocument> dilekce_ve_metin()
{
    auto belge = bos_sayfa();
    QTextCursor c(belge.get());
    // Bold belongs to the word only. The expected content gives bold="true" to the piece 0..6 and
    // nothing but the alignment to the newline at 7.
    QTextCharFormat kalin = duz();
    kalin.setFontWeight(QFont::Bold);
    paragraf(c, Qt::AlignHCenter, QStringLiteral("DİLEKÇE"), kalin, true);
    paragraf(c, Qt::AlignLeft, QStringLiteral("Metin"));
    return belge;
}

// The offsets can be followed by hand: "DİLEKÇE" is 7 code points (9 bytes in UTF-8, as İ and Ç
// take two each), its newline is at 7, "Metin" covers 8 to 12 and the last newline is at 13. The
// bottom margin is spelled with one zero fewer than the other three; the comparison is byte for
// byte, so the four must not be made alike here alone.
const char ORNEK_ICERIK[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<template format_id=\"1.8\" >\n"
    "<content><![CDATA[DİLEKÇE\nMetin\n]]></content>\n"
    "<properties><pageFormat mediaSizeName=\"1\" leftMargin=\"42.525000000000006\" "
    "rightMargin=\"42.525000000000006\" topMargin=\"42.525000000000006\" bottomMargin=\"42.52500000000006\" "
    "paperOrientation=\"1\" headerFOffset=\"20.0\" footerFOffset=\"20.0\" /></properties>\n"
    "<elements resolver=\"hvl-default\"><paragraph Alignment=\"1\"><content Alignment=\"1\" bold=\"true\" "
    "startOffset=\"0\" length=\"7\" /><content Alignment=\"1\" startOffset=\"7\" length=\"1\" /></paragraph>"
    "<paragraph><content startOffset=\"8\" length=\"5\" /><content startOffset=\"13\" length=\"1\" />"
    "</paragraph></elements>\n"
    "<styles><style name=\"default\" description=\"Geçerli\" family=\"Dialog\" size=\"12\" bold=\"false\" "
    "italic=\"false\" foreground=\"-13421773\" /><style name=\"hvl-default\" family=\"Times New Roman\" "
    "size=\"12\" description=\"Gövde\" /></styles>\n"
    "</template>\n";

class TstUdfYazici : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test_ortami::hazirla(); }

    // Holds the whole file in place: declaration, attribute order, spaces before "/>", line ends
    // and the final newline. Any change in the writer's output, even one that means the same in
    // XML, has to be made in ORNEK_ICERIK as well.
    void ornek_bayt_bayt()
    {
        const auto belge = dilekce_ve_metin();
        QCOMPARE(udf_icerigi(*belge), QByteArray(ORNEK_ICERIK));
    }

    // The file is a ZIP with the single entry content.xml, which is the content above and
    // well-formed XML for an outside reader.
    void zip_tek_girdi()
    {
        if (arac(QStringLiteral("unzip")).isEmpty() || arac(QStringLiteral("xmllint")).isEmpty())
            QSKIP("unzip or xmllint is not installed");
        QTemporaryDir klasor;
        // The ç in the name also takes a path outside ASCII through the writer and the external
        // tools.
        const QString yol = klasor.filePath(QStringLiteral("dilekçe.udf"));
        const auto belge = dilekce_ve_metin();
        // The writer reports success as an empty optional.
        QCOMPARE(udf_yaz(*belge, yol), std::nullopt);

        // Starts at -1 so that a run which leaves it untouched does not pass for exit code 0.
        int kod = -1;
        // With -t unzip unpacks each entry in memory and checks its CRC, so damaged data shows up
        // as a nonzero exit code.
        calistir(arac(QStringLiteral("unzip")), {QStringLiteral("-tq"), yol}, &kod);
        QCOMPARE(kod, 0);
        // -Z1 prints one entry name per line. Comparing the whole output also rules out a second
        // entry or a folder entry.
        QCOMPARE(calistir(arac(QStringLiteral("unzip")), {QStringLiteral("-Z1"), yol}), QByteArray("content.xml\n"));
        // The method column of the verbose listing starts with "Defl" for a deflated entry; an
        // entry stored without compression would fail here.
        const QByteArray verbose = calistir(arac(QStringLiteral("unzip")), {QStringLiteral("-v"), yol});
        QVERIFY2(verbose.contains("Defl"), verbose.constData());
        // -p writes the bare entry to standard output without headers, so the bytes can be
        // compared directly.
        const QByteArray icerik = calistir(arac(QStringLiteral("unzip")), {QStringLiteral("-p"), yol, QStringLiteral("content.xml")});
        QCOMPARE(icerik, QByteArray(ORNEK_ICERIK));
        // The "-" makes xmllint read the document from standard input, which calistir feeds with
        // icerik.
        calistir(arac(QStringLiteral("xmllint")), {QStringLiteral("--noout"), QStringLiteral("-")}, &kod, icerik);
        QCOMPARE(kod, 0);
    }

    // Each row fills in html or duz_metin, or neither for the untouched page. parcalar holds the
    // text behind each content element in order, and beklenen the exact markup inside <elements>.
    void parcalar_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("duz_metin"); // typed text, for characters HTML would not keep
        QTest::addColumn<QStringList>("parcalar");
        QTest::addColumn<QString>("beklenen");

        // An empty page still has one block, so it gives a paragraph with its newline and no
        // zero-length text piece before it.
        QTest::newRow("boş sayfa") << QString() << QString() << QStringList{"\n"}
                                   << "<paragraph><content startOffset=\"0\" length=\"1\" /></paragraph>";
        // The marker is part of the text and takes up offsets as a piece of its own: "1. " is 0 to
        // 2, "Bir" 3 to 5, the newline 6, and the second item starts at 7.
        QTest::newRow("numaralı liste")
            << "<ol><li>Bir</li><li>İki</li><li>Üç</li></ol>" << QString()
            << QStringList{"1. ", "Bir", "\n", "2. ", "İki", "\n", "3. ", "Üç", "\n"}
            << "<paragraph><content startOffset=\"0\" length=\"3\" /><content startOffset=\"3\" length=\"3\" />"
               "<content startOffset=\"6\" length=\"1\" /></paragraph>"
               "<paragraph><content startOffset=\"7\" length=\"3\" /><content startOffset=\"10\" length=\"3\" />"
               "<content startOffset=\"13\" length=\"1\" /></paragraph>"
               "<paragraph><content startOffset=\"14\" length=\"3\" /><content startOffset=\"17\" length=\"2\" />"
               "<content startOffset=\"19\" length=\"1\" /></paragraph>";
        // Letter lists are written with a bullet in place of the letter. "• " has length 2, so the
        // second item starts at 6 and not at 7.
        QTest::newRow("küçük harfli liste madde işaretli")
            << "<ol type=\"a\"><li>Bir</li><li>İki</li></ol>" << QString()
            << QStringList{"• ", "Bir", "\n", "• ", "İki", "\n"}
            << "<paragraph><content startOffset=\"0\" length=\"2\" /><content startOffset=\"2\" length=\"3\" />"
               "<content startOffset=\"5\" length=\"1\" /></paragraph>"
               "<paragraph><content startOffset=\"6\" length=\"2\" /><content startOffset=\"8\" length=\"3\" />"
               "<content startOffset=\"11\" length=\"1\" /></paragraph>";
        // Sizes become whole numbers, with the two halves going to the even neighbour: 10.5 to 10
        // and 13.5 to 14. 12.4 becomes 12, the size of the hvl-default style, so no size attribute
        // is written for it.
        QTest::newRow("punto: 10,5 -> 10, 12,4 yok, 13,5 -> 14")
            << "<p><span style=\"font-size:10.5pt\">a</span><span style=\"font-size:12.4pt\">b</span>"
               "<span style=\"font-size:13.5pt\">c</span></p>"
            << QString() << QStringList{"a", "b", "c", "\n"}
            << "<paragraph><content size=\"10\" startOffset=\"0\" length=\"1\" />"
               "<content startOffset=\"1\" length=\"1\" /><content size=\"14\" startOffset=\"2\" length=\"1\" />"
               "<content startOffset=\"3\" length=\"1\" /></paragraph>";
        // A family equal to that of the hvl-default style is left out, but its text still gets a
        // content element of its own.
        QTest::newRow("yazı tipi: Arial var, Times New Roman yok")
            << "<p><span style=\"font-family:Arial\">Arial</span>"
               "<span style=\"font-family:'Times New Roman'\">Times</span></p>"
            << QString() << QStringList{"Arial", "Times", "\n"}
            << "<paragraph><content family=\"Arial\" startOffset=\"0\" length=\"5\" />"
               "<content startOffset=\"5\" length=\"5\" /><content startOffset=\"10\" length=\"1\" /></paragraph>";
        // Left alignment has no attribute; centre, right and justify are 1, 2 and 3. Two indent
        // steps give 36.0, so 18 each. Alignment and indent are repeated on every content element
        // of the paragraph, the newline included, while bold, italic and underline are not put on
        // the newline.
        QTest::newRow("hizalar, biçimler ve girinti")
            << "<p align=\"center\"><b><i><u>Hepsi</u></i></b></p><p align=\"right\">Sağ</p>"
               "<p align=\"justify\" style=\"-qt-block-indent:2\">İki</p>"
            << QString() << QStringList{"Hepsi", "\n", "Sağ", "\n", "İki", "\n"}
            << "<paragraph Alignment=\"1\"><content Alignment=\"1\" bold=\"true\" italic=\"true\" underline=\"true\" "
               "startOffset=\"0\" length=\"5\" /><content Alignment=\"1\" startOffset=\"5\" length=\"1\" /></paragraph>"
               "<paragraph Alignment=\"2\"><content Alignment=\"2\" startOffset=\"6\" length=\"3\" />"
               "<content Alignment=\"2\" startOffset=\"9\" length=\"1\" /></paragraph>"
               "<paragraph Alignment=\"3\" LeftIndent=\"36.0\"><content Alignment=\"3\" LeftIndent=\"36.0\" "
               "startOffset=\"10\" length=\"3\" /><content Alignment=\"3\" LeftIndent=\"36.0\" startOffset=\"13\" "
               "length=\"1\" /></paragraph>";
        // Cell text lies in the same running text, row by row: six cells of a letter and a newline
        // cover 5 to 16. The lone newline at 17 is an empty block between the table and "Sonra",
        // which therefore starts at 18.
        QTest::newRow("2 x 3 tablo, ardından paragraf")
            << "<p>Önce</p><table border=\"1\"><tr><td>a</td><td>b</td><td>c</td></tr>"
               "<tr><td>d</td><td>e</td><td>f</td></tr></table><p>Sonra</p>"
            << QString()
            << QStringList{"Önce", "\n", "a", "\n", "b", "\n", "c", "\n", "d", "\n", "e", "\n", "f", "\n",
                           "\n", "Sonra", "\n"}
            << "<paragraph><content startOffset=\"0\" length=\"4\" /><content startOffset=\"4\" length=\"1\" /></paragraph>"
               "<table tableName=\"Sabit\" columnCount=\"3\" columnSpans=\"100,100,100\" border=\"borderCell\">"
               "<row rowName=\"row1\" rowType=\"dataRow\">"
               "<cell><paragraph><content startOffset=\"5\" length=\"1\" /><content startOffset=\"6\" length=\"1\" /></paragraph></cell>"
               "<cell><paragraph><content startOffset=\"7\" length=\"1\" /><content startOffset=\"8\" length=\"1\" /></paragraph></cell>"
               "<cell><paragraph><content startOffset=\"9\" length=\"1\" /><content startOffset=\"10\" length=\"1\" /></paragraph></cell>"
               "</row><row rowName=\"row2\" rowType=\"dataRow\">"
               "<cell><paragraph><content startOffset=\"11\" length=\"1\" /><content startOffset=\"12\" length=\"1\" /></paragraph></cell>"
               "<cell><paragraph><content startOffset=\"13\" length=\"1\" /><content startOffset=\"14\" length=\"1\" /></paragraph></cell>"
               "<cell><paragraph><content startOffset=\"15\" length=\"1\" /><content startOffset=\"16\" length=\"1\" /></paragraph></cell>"
               "</row></table>"
               "<paragraph><content startOffset=\"17\" length=\"1\" /></paragraph>"
               "<paragraph><content startOffset=\"18\" length=\"5\" /><content startOffset=\"23\" length=\"1\" /></paragraph>";
        // A space goes before the ">" that would complete "]]>", and it counts in the lengths:
        // "x]] >y a]]" is 10. In the second case "]]" ends one fragment and ">" opens the next, so
        // the writer has to look back across the boundary; the space falls into the bold piece,
        // giving " >b" with length 3.
        QTest::newRow("]]> bir parçada ve iki parçanın sınırında")
            << "<p>x]]&gt;y a]]<b>&gt;b</b></p>" << QString() << QStringList{"x]] >y a]]", " >b", "\n"}
            << "<paragraph><content startOffset=\"0\" length=\"10\" /><content bold=\"true\" startOffset=\"10\" "
               "length=\"3\" /><content startOffset=\"13\" length=\"1\" /></paragraph>";
        // A line break inside a paragraph is a newline within the piece (3 + 1 + 3 = 7) and starts
        // neither a new piece nor a new paragraph.
        QTest::newRow("satır sonu")
            << "<p>bir<br/>iki</p>" << QString() << QStringList{"bir\niki", "\n"}
            << "<paragraph><content startOffset=\"0\" length=\"7\" /><content startOffset=\"7\" length=\"1\" /></paragraph>";
        // The form feed, U+0001, U+FFFE and the lone surrogate are dropped before anything is
        // counted, leaving 7 code points. The literal is split before "e" because \xD800e would be
        // read as one longer hex escape.
        QTest::newRow("XML'in yasakladıkları atılır, sekme kalır")
            << QString() << QString::fromUtf16(u"a\fb\u0001c\tç\uFFFEd\xD800" u"e") << QStringList{"abc\tçde", "\n"}
            << "<paragraph><content startOffset=\"0\" length=\"7\" /><content startOffset=\"7\" length=\"1\" /></paragraph>";
        // The emoji is a surrogate pair in the QString but counts once, so the bold "c" is at 3
        // and not at 4.
        QTest::newRow("BMP dışı karakter bir sayılır")
            << "<p>a&#x1F600;b<b>c</b></p>" << QString() << QStringList{"a😀b", "c", "\n"}
            << "<paragraph><content startOffset=\"0\" length=\"3\" /><content bold=\"true\" startOffset=\"3\" "
               "length=\"1\" /><content startOffset=\"4\" length=\"1\" /></paragraph>";
    }

    // Each row is checked from two sides: the markup as written, and the text that its offsets
    // really reach. The markup alone would not show offsets that disagree with the content text.
    void parcalar()
    {
        QFETCH(QString, html);
        QFETCH(QString, duz_metin);
        QFETCH(QStringList, parcalar);
        QFETCH(QString, beklenen);
        auto belge = bos_sayfa();
        if (!duz_metin.isEmpty())
            QTextCursor(belge.get()).insertText(duz_metin);
        else if (!html.isEmpty())
            belge->setHtml(html);

        const QByteArray xml = udf_icerigi(*belge);
        QCOMPARE(ogeler(xml), beklenen);
        const Okunan o = oku(xml);
        QCOMPARE(o.parcalar, parcalar);
        // The pieces laid end to end must give the whole text, so no character is left without an
        // element or covered twice.
        QCOMPARE(o.metin, parcalar.join(QString()));
        // 9 is the length of "<![CDATA[". The search for the end runs from the back, so an early
        // "]]>" in the text stays inside the part that is searched.
        const qsizetype bas = xml.indexOf("<![CDATA[") + 9;
        // oku would not notice a text split over two CDATA sections, since it joins them. This
        // asks for a single section.
        QVERIFY(!xml.mid(bas, xml.lastIndexOf("]]></content>") - bas).contains("]]>"));

        // The skip comes this late so that the checks above run on machines without xmllint too.
        if (arac(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint is not installed");
        int kod = -1;
        const QByteArray hata = calistir(arac(QStringLiteral("xmllint")), {QStringLiteral("--noout"), QStringLiteral("-")}, &kod, xml);
        QVERIFY2(kod == 0, hata.constData());
    }

    // The family keeps its spelling; a double quote in the name switches to single quotes.
    void aile_niteligi_data()
    {
        QTest::addColumn<QString>("aile");
        QTest::addColumn<QString>("nitelik");
        QTest::newRow("boşluklu") << "Book Antiqua" << "family=\"Book Antiqua\"";
        // Inside double quotes "&", "<" and ">" are escaped.
        QTest::newRow("ve işareti") << "A&B <Sans>" << "family=\"A&amp;B &lt;Sans&gt;\"";
        // With only double quotes in the name, single quotes enclose the value and nothing needs
        // escaping.
        QTest::newRow("çift tırnak") << "Ali \"Usta\"" << "family='Ali \"Usta\"'";
        // With both kinds of quote the value goes back to double quotes, and only the inner double
        // quotes become &quot;.
        QTest::newRow("iki tırnak") << "Ali \"Usta'nın\"" << "family=\"Ali &quot;Usta'nın&quot;\"";
    }

    void aile_niteligi()
    {
        QFETCH(QString, aile);
        QFETCH(QString, nitelik);
        auto belge = bos_sayfa();
        QTextCharFormat f;
        // Only the first family of the list may reach the file; Arial stands second and must not
        // appear in the expected markup.
        f.setFontFamilies({aile, QStringLiteral("Arial")});
        QTextCursor(belge.get()).insertText(QStringLiteral("x"), f);
        const QByteArray xml = udf_icerigi(*belge);
        QCOMPARE(ogeler(xml), QStringLiteral("<paragraph><content %1 startOffset=\"0\" length=\"1\" />"
                                             "<content startOffset=\"1\" length=\"1\" /></paragraph>")
                                  .arg(nitelik));
        // Shows that the quoted attribute also parses: a broken one would add an error entry to
        // the pieces.
        QCOMPARE(oku(xml).parcalar, (QStringList{"x", "\n"}));
    }

    // A table's cells keep their several paragraphs and get no list marker; each table is
    // written once, where it starts.
    void tablo_hucresinde_paragraflar()
    {
        auto belge = bos_sayfa();
        QTextCursor c(belge.get());
        c.insertText(QStringLiteral("Başlık"));
        QTextTable* t = c.insertTable(1, 2);
        QTextCursor h = t->cellAt(0, 0).firstCursorPosition();
        h.insertText(QStringLiteral("bir"));
        h.insertBlock();
        h.insertText(QStringLiteral("iki"));
        // Makes the block "iki" a numbered list item. Outside a table it would get a "1. " piece,
        // as in the list rows above; in the cell it must not.
        h.createList(QTextListFormat::ListDecimal);
        t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("üç"));
        const QByteArray xml = udf_icerigi(*belge);
        // The table spans two cells and three blocks, so a writer that walks over blocks could
        // emit it again for each of them.
        QCOMPARE(xml.count("<table "), 1);
        // The last newline belongs to the empty block that follows the table.
        QCOMPARE(oku(xml).parcalar, (QStringList{"Başlık", "\n", "bir", "\n", "iki", "\n", "üç", "\n", "\n"}));
        // Both paragraphs stay in the first cell: "Başlık" and its newline take 0 to 6, "bir" is
        // at 7, its newline at 10 and "iki" at 11.
        QVERIFY(ogeler(xml).contains(
            "<cell><paragraph><content startOffset=\"7\" length=\"3\" /><content startOffset=\"10\" length=\"1\" />"
            "</paragraph><paragraph><content startOffset=\"11\" length=\"3\" /><content startOffset=\"14\" length=\"1\" />"
            "</paragraph></cell>"));
    }

    void belge_degismez()
    {
        const auto belge = ornek_dilekce();
        // Building the page marks it as modified, so the flag is cleared first; otherwise the last
        // check could not tell what the writer did.
        belge->setModified(false);
        const QString once = belge->toHtml();
        // The revision catches an edit that leaves the HTML the same.
        const int surum = belge->revision();
        QTemporaryDir klasor;
        QCOMPARE(udf_yaz(*belge, klasor.filePath(QStringLiteral("a.udf"))), std::nullopt);
        QCOMPARE(belge->toHtml(), once);
        QCOMPARE(belge->revision(), surum);
        QVERIFY(!belge->isModified());
    }
};

AVELORA_TEST(TstUdfYazici)
} // namespace tst_udf_yazici

#include "tst_udf_yazici.moc"
