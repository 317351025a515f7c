// The assistant's Markdown as the HTML of its bubbles: every line kind, lists that open and close,
// bold and italic with their word-character rules, and escaping before any mark is read.
#include "test_kaydi.h"
#include "stil.h"
#include "test_ortami.h"
#include "yardim_metni.h"

#include <QtTest>

namespace tst_yardim_metni {

namespace {

// The pieces as the converter writes them.
QString P(const QString& ic) { return QStringLiteral("<p style=\"margin-top:0px; margin-bottom:6px;\">%1</p>").arg(ic); }
// Takes no level, because headings of one, two and four hash signs are all expected with this same
// markup. The colour comes from renk() when the piece is built, so the expectation follows the
// style instead of repeating a colour value.
QString H(const QString& ic)
{
    // Both values go into a single arg() call, which fills the places in one pass. With two
    // chained calls, a "%2" inside the first inserted text would be taken for a place.
    return QStringLiteral("<p style=\"color:%1; font-weight:600; margin-top:8px; margin-bottom:3px;\">%2</p>")
        .arg(renk(QStringLiteral("brand")), ic);
}
QString Q(const QString& ic)
{
    return QStringLiteral("<p style=\"color:%1; margin-top:4px; margin-bottom:4px;\">%2</p>")
        .arg(renk(QStringLiteral("ink-muted")), ic);
}
QString liste(const QString& etiket, const QStringList& maddeler)
{
    // Pieces are joined with no whitespace or newline between them. The comparison is exact, so a
    // converter that put a line break between two items would fail here.
    QString s = QStringLiteral("<%1 style=\"margin-top:2px; margin-bottom:6px; -qt-list-indent:1;\">").arg(etiket);
    for (const QString& m : maddeler)
        s += QStringLiteral("<li style=\"margin-bottom:3px;\">%1</li>").arg(m);
    // arg() acts on the closing tag alone, since the member call binds tighter than the plus. Item
    // text already in s is not scanned again for percent places.
    return s + QStringLiteral("</%1>").arg(etiket);
}
QString UL(const QStringList& m) { return liste(QStringLiteral("ul"), m); }
QString OL(const QStringList& m) { return liste(QStringLiteral("ol"), m); }

} // namespace

// Table-driven: QtTest calls md_html_data() first and then runs md_html() once for each row,
// reporting a failure under the row's name. A new conversion rule therefore needs just a new row.
class TstYardimMetni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }

    void md_html_data()
    {
        // The column names and types must match the QFETCH lines in md_html(), which look the
        // values up by name at run time.
        QTest::addColumn<QString>("md");
        QTest::addColumn<QString>("html");
        // Lists.
        QTest::newRow("1) ve 2) iki maddelik sıralı liste") << "1) Dosyayı aç\n2) Süre ekle" << OL({"Dosyayı aç", "Süre ekle"});
        // A change of mark kind ends the open list and starts the other kind at once, without a
        // blank line between them.
        QTest::newRow("tire sonra 1. iki ayrı liste") << "- a\n1. b" << UL({"a"}) + OL({"b"});
        QTest::newRow("1. sonra tire") << "1. a\n- b" << OL({"a"}) + UL({"b"});
        QTest::newRow("üç işaret tek liste") << "- a\n• b\n* c" << UL({"a", "b", "c"});
        // The written numbers are dropped: the expected list carries no start value, so "9." and
        // "10." become its first and second items.
        QTest::newRow("iki haneli sıra") << "9. dokuz\n10. on" << OL({"dokuz", "on"});
        QTest::newRow("boş satır listeyi kapatır") << "- a\n\n- b" << UL({"a"}) + UL({"b"});
        QTest::newRow("paragraf listeyi kapatır") << "- a\nmetin\n- b" << UL({"a"}) + P("metin") + UL({"b"});
        // Four spaces or a tab before the mark do not nest. "alt" becomes a sibling of "üst", and
        // the indented "1." still starts a numbered list of its own.
        QTest::newRow("girinti düzleşir") << "- üst\n    - alt\n\t1. sıra" << UL({"üst", "alt"}) + OL({"sıra"});
        // A mark counts as a list mark only with a space after it. "*c*" thus falls through to the
        // italic rule instead of becoming an item.
        QTest::newRow("boşluksuz işaret madde değil") << "1.a\n-b\n*c*" << P("1.a") + P("-b") + P("<i>c</i>");
        QTest::newRow("tek başına işaret") << "-\n1." << P("-") + P("1.");
        // The digit is Arabic-Indic. QChar::isDigit() would accept it, so the converter has to
        // test for 0 to 9 itself.
        QTest::newRow("ASCII dışı rakam sıra değil") << "١. bir" << P("١. bir");
        // Headings and quotes.
        QTest::newRow("başlıklar") << "# Bir\n## İki\n#### Dört" << H("Bir") + H("İki") + H("Dört");
        QTest::newRow("beş diyez başlık değil") << "##### Beş" << P("##### Beş");
        QTest::newRow("boşluksuz diyez başlık değil") << "#Etiket" << P("#Etiket");
        QTest::newRow("başlık listeyi kapatır") << "- a\n## B\n- c" << UL({"a"}) + H("B") + UL({"c"});
        QTest::newRow("alıntı") << "> Kanun böyle der" << Q("Kanun böyle der");
        QTest::newRow("iç içe alıntı düzleşir") << ">> > derin alıntı" << Q("derin alıntı");
        QTest::newRow("alıntıda vurgu") << "> **dikkat**" << Q("<b>dikkat</b>");
        // Bold and italic.
        QTest::newRow("satır başında kalın") << "**Süre** nasıl eklenir" << P("<b>Süre</b> nasıl eklenir");
        // One character between the marks is enough, and each opening pair meets the nearest
        // closing one. A greedy match would make a single bold run from the first "a" to the last
        // "b".
        QTest::newRow("en kısa kalın") << "**a** ve **b**" << P("<b>a</b> ve <b>b</b>");
        QTest::newRow("kapanmamış kalın") << "**yarım" << P("**yarım");
        QTest::newRow("madde içinde kalın") << "- **Takvim**: duruşmalar" << UL({"<b>Takvim</b>: duruşmalar"});
        // Digits count as word characters: the first star follows 2 and the second follows 3, so
        // neither can open italics and the product stays readable.
        QTest::newRow("2*3*4 yıldızlarını korur") << "2*3*4" << P("2*3*4");
        QTest::newRow("eğik") << "bir *eğik* söz" << P("bir <i>eğik</i> söz");
        QTest::newRow("eğik birden çok kelime") << "*iki kelime*." << P("<i>iki kelime</i>.");
        QTest::newRow("açılışta boşluk") << "a * b * c" << P("a * b * c");
        QTest::newRow("kelime harfinden sonra açılış") << "kelime*yıldız*" << P("kelime*yıldız*");
        // The letter before the star is outside ASCII. A word test limited to a-z would miss it
        // and turn "a" italic.
        QTest::newRow("Türkçe harften sonra açılış") << "ş*a*" << P("ş*a*");
        QTest::newRow("kapanıştan sonra Türkçe harf") << "*a*ğ" << P("*a*ğ");
        QTest::newRow("kapanıştan önce boşluk") << "*a *" << P("*a *");
        QTest::newRow("kalın ve eğik") << "**kalın** ve *eğik*" << P("<b>kalın</b> ve <i>eğik</i>");
        // Escaping comes first: markup in the answer is shown, never obeyed.
        QTest::newRow("kaçış") << "<b>x</b> & \"y\"" << P("&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;");
        // Escaping first gives "*&lt;i&gt;*", and then the stars become real tags around it. In
        // the reverse order the converter's own tags would be escaped as well.
        QTest::newRow("eğik içinde etiket") << "*<i>*" << P("<i>&lt;i&gt;</i>");
        QTest::newRow("alıntı işareti kaçışta kaybolmaz") << "a > b" << P("a &gt; b");
        // Guards against building the HTML with chained arg() calls, which would replace these
        // signs with other text.
        QTest::newRow("yer tutucu metni bozmaz") << "%1 ve %2" << P("%1 ve %2");
        // Whole text.
        QTest::newRow("kırpılır") << "  \n  metin  \n \n" << P("metin");
        QTest::newRow("boş") << "" << "";
        QTest::newRow("satırlar ayrı paragraf") << "bir\niki" << P("bir") + P("iki");
        // The carriage return must go together with the line break, otherwise the first paragraph
        // would end in a stray character.
        QTest::newRow("Windows satır sonu") << "bir\r\n- iki" << P("bir") + UL({"iki"});
    }
    void md_html()
    {
        QFETCH(QString, md);
        QFETCH(QString, html);
        QCOMPARE(yardim::_md_html(md), html);
    }

    // What a reader hears: the text without marks, list items on their own lines.
    void duz_metin()
    {
        QCOMPARE(yardim::duz_metin(QStringLiteral("**Takvim**: 2 duruşma\n- *Pazartesi*\n- Salı")),
                 QStringLiteral("Takvim: 2 duruşma\nPazartesi\nSalı"));
        // Plain text is not HTML, so the angle brackets and the ampersand come back unescaped, and
        // the stars between digits stay here too.
        QCOMPARE(yardim::duz_metin(QStringLiteral("<script> & 2*3*4")), QStringLiteral("<script> & 2*3*4"));
    }
};

AVELORA_TEST(TstYardimMetni)

} // namespace tst_yardim_metni

#include "tst_yardim_metni.moc"
