// Archived documents turned into writings: Word and UDF files accepted at upload by what they
// hold (other ZIPs refused, containers that inflate past the limits refused), their text kept for
// the search, and a PDF's text, a Word or a UDF document made into a new writing whose page a
// QTextDocument reads with its paragraphs, runs, alignment, lists and tables.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace tst_yazi_donusumu {

namespace {

// Yields an empty string when the reply has no object for a body or no id in it, so callers may
// build a path from it or test it for emptiness.
std::string kimlik(const Yanit& y) { return y.govde.is_object() ? y.govde.value("id", "") : ""; }

// A ZIP of the given entries (name, content), deflated as Word and UDF files are.
std::string zip(const std::vector<std::pair<QString, QByteArray>>& girdiler)
{
    // The archive is built in memory. An entry that cannot be opened ends the work with an empty
    // string, so the upload that follows would carry no bytes.
    QByteArray bayt;
    QBuffer tampon(&bayt);
    QuaZip z(&tampon);
    if (!z.open(QuaZip::mdCreate))
        return {};
    for (const auto& [ad, icerik] : girdiler) {
        // A ZIP is written one entry at a time, so each entry has its own QuaZipFile, closed
        // before the next one opens.
        QuaZipFile f(&z);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(ad)))
            return {};
        f.write(icerik);
        f.close();
    }
    // Closing writes the ZIP's central directory. The bytes are read only after this, because
    // without the directory nothing can list the entries.
    z.close();
    return bayt.toStdString();
}

// Attributes for the root element of each Word part. Every w: and r: prefix used below is bound
// here; a part without them is not valid namespaced XML.
const char* const W_AD = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// Wraps ready-made run markup in a paragraph and leaves out w:pPr when there are no properties.
// The markup goes in unescaped, and the result is UTF-8 as the part's XML declaration says.
QByteArray w_paragraf(const QString& ozellik, const QString& runlar)
{
    // Both values go through one arg call, which fills the places in a single pass, so a percent
    // sign inside the runs is not taken for a place.
    return QStringLiteral("<w:p>%1%2</w:p>").arg(ozellik.isEmpty() ? QString() : "<w:pPr>" + ozellik + "</w:pPr>", runlar).toUtf8();
}
// One run with optional properties. The text is not escaped, so it must hold no ampersand or angle
// bracket. xml:space="preserve" keeps edge blanks, as in "Düz " and " değil ", which word_yaziya
// looks for.
QString w_run(const QString& metin, const QString& ozellik = {})
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>").arg(ozellik.isEmpty() ? QString() : "<w:rPr>" + ozellik + "</w:rPr>", metin);
}

// A Word document as Word writes one: runs switched off with w:val="0" and "false", underline
// "none", a run inside a link, a tab and a line break, two lists (by numbering and by style), a
// 2 x 2 table and a picture.
std::string word_belgesi()
{
    // The chain starts with a QByteArray because W_AD is a plain character pointer, and two of
    // those cannot be added.
    QByteArray govde = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document ") + W_AD + "><w:body>";
    govde += w_paragraf("<w:jc w:val=\"center\"/>", w_run("DİLEKÇE", "<w:b/>"));
    // One paragraph with each way of switching a property on or off. Read without the deleted run
    // it is "Düz kalın değil eğikaltı çizilisadebağlantı", a tab, "sekme", a line break and "yeni
    // satır".
    govde += w_paragraf("<w:jc w:val=\"both\"/>",
                        w_run("Düz ") + w_run("kalın", "<w:b w:val=\"1\"/>") + w_run(" değil ", "<w:b w:val=\"0\"/>") +
                            w_run("eğik", "<w:i/>") + w_run("altı çizili", "<w:u w:val=\"single\"/>") +
                            w_run("sade", "<w:u w:val=\"none\"/><w:b w:val=\"false\"/><w:i w:val=\"off\"/>") +
                            "<w:hyperlink r:id=\"rId9\">" + w_run("bağlantı") + "</w:hyperlink>" +
                            "<w:r><w:tab/><w:t>sekme</w:t><w:br/><w:t>yeni satır</w:t></w:r>" +
                            "<w:del><w:r><w:delText>silinmiş</w:delText></w:r></w:del>");
    // w:sz counts half points, so 28 is the 14 points that word_yaziya expects.
    govde += w_paragraf("<w:jc w:val=\"right\"/>", w_run("Sağda", "<w:sz w:val=\"28\"/><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>"));
    // These items name their list directly: numId 1 leads to abstractNum 0 in the numbering part,
    // whose level 0 is decimal.
    for (const char* madde : {"Birinci", "İkinci"})
        govde += w_paragraf("<w:pStyle w:val=\"ListNumber\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>",
                            w_run(QString::fromUtf8(madde)));
    // No w:numPr here and no numbering in the style either, so the paragraph style ListBullet is
    // the only sign that these are list items.
    for (const char* madde : {"İm bir", "İm iki"})
        govde += w_paragraf("<w:pStyle w:val=\"ListBullet\"/>", w_run(QString::fromUtf8(madde)));
    govde += "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/></w:tblPr><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>";
    // Gives the rows A1, B1 and A2, B2 with the second column bold. The cell paragraphs come back
    // from UTF-8 to QString only so that arg can place them.
    for (const char* satir : {"1", "2"})
        govde += QStringLiteral("<w:tr><w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr>%1</w:tc><w:tc>%2</w:tc></w:tr>")
                     .arg(QString::fromUtf8(w_paragraf({}, w_run(QStringLiteral("A") + satir))),
                          QString::fromUtf8(w_paragraf({}, w_run(QStringLiteral("B") + satir, "<w:b/>"))))
                     .toUtf8();
    govde += "</w:tbl>";
    // The drawing holds no text. It is there to bring out the warning about pictures, and "Son"
    // after the table shows that the text leaves the table again.
    govde += w_paragraf({}, "<w:r><w:drawing><wp:inline xmlns:wp=\"urn:x\"/></w:drawing></w:r>" + w_run("Son"));
    govde += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";

    // The %1 in w:lvlText is Word's own place for the item number. It stays as written because
    // this literal never goes through arg.
    const QByteArray numaralar = QByteArray("<?xml version=\"1.0\"?><w:numbering ") + W_AD +
                                 "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
                                 "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
                                 "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
    // The two list styles carry a name and a parent but no numbering. The default size of 24 half
    // points is 12 points.
    const QByteArray stiller = QByteArray("<?xml version=\"1.0\"?><w:styles ") + W_AD +
                               "><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                               "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
                               "<w:style w:type=\"paragraph\" w:styleId=\"ListNumber\"><w:name w:val=\"List Number\"/>"
                               "<w:basedOn w:val=\"Normal\"/></w:style>"
                               "<w:style w:type=\"paragraph\" w:styleId=\"ListBullet\"><w:name w:val=\"List Bullet\"/>"
                               "<w:basedOn w:val=\"Normal\"/></w:style></w:styles>";
    return zip({{"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
                {"word/document.xml", govde},
                {"word/numbering.xml", numaralar},
                {"word/styles.xml", stiller}});
}

// A UDF document as the judiciary's editor lays it out: one text, elements pointing into it by
// code points (the smiley outside the Basic Multilingual Plane counts one), list prefixes as
// pieces of their own, a table.
class UdfKurucu {
public:
    // The whole text of the document so far. Offsets are taken from its length, so it may only
    // grow at the end, and pieces must be added in reading order.
    QString metin;
    // The markup of the elements, joined by the caller. parca and paragraf return markup and
    // change only metin, so a returned string that is dropped leaves text that no element points
    // to.
    QString ogeler;

    // Appends a piece to the text and returns the element pointing at it. In udf_belgesi "DİLEKÇE"
    // gets offset 0 and length 7, its line feed 7 and 1. "Düz 😀 " then starts at 8 with length 6,
    // and "kalın" at 14; counted in UTF-16 units it would be 15.
    QString parca(const QString& s, const QString& ozellik = {})
    {
        // The start has to be taken before the text is appended, otherwise the piece would point
        // behind itself.
        const qsizetype bas = metin.toUcs4().size();
        metin += s;
        return QStringLiteral("<content %1startOffset=\"%2\" length=\"%3\" />")
            .arg(ozellik.isEmpty() ? QString() : ozellik + ' ')
            .arg(bas)
            .arg(s.toUcs4().size());
    }
    // Pieces of one paragraph; its closing line feed is added.
    QString paragraf(const QString& ozellik, const std::vector<std::pair<QString, QString>>& parcalar)
    {
        // The paragraph's attributes are written on the paragraph and repeated on each of its
        // pieces, the closing line feed included.
        QString p = ozellik.isEmpty() ? QStringLiteral("<paragraph>") : "<paragraph " + ozellik + ">";
        for (const auto& [s, o] : parcalar)
            p += parca(s, (ozellik.isEmpty() ? QString() : ozellik + ' ') + o);
        // The line feed is a piece of its own, so a paragraph takes one code point more of the
        // text than its visible pieces.
        p += parca(QStringLiteral("\n"), ozellik);
        return p + "</paragraph>";
    }
    // Packs text and elements into the container's single entry. Call it last, since it copies
    // both as they are at that moment.
    std::string dosya()
    {
        // The text sits in a CDATA section, so it needs no escaping but must not contain the
        // closing mark "]]>". Text and elements are filled in one pass, so percent signs in the
        // text stay.
        const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\" >\n"
                                           "<content><![CDATA[%1]]></content>\n<properties><pageFormat mediaSizeName=\"1\" /></properties>\n"
                                           "<elements resolver=\"hvl-default\">%2</elements>\n<styles><style name=\"hvl-default\" "
                                           "family=\"Times New Roman\" size=\"12\" /></styles>\n</template>\n")
                                .arg(metin, ogeler);
        return zip({{"content.xml", xml.toUtf8()}});
    }
};

std::string udf_belgesi()
{
    // One builder for the whole document: each call below moves the offsets of the calls after it,
    // so the order here is the order of the text.
    UdfKurucu u;
    // udf_yaziya expects Alignment 1 to come out centred, 2 to the right and 3 justified.
    u.ogeler += u.paragraf(QStringLiteral("Alignment=\"1\""), {{QStringLiteral("DİLEKÇE"), QStringLiteral("bold=\"true\"")}});
    // The smiley stands early in the paragraph so that a wrong count shifts every later piece. The
    // line feed within "satır\nsonu" belongs to a piece and must become a line break, not a new
    // paragraph.
    u.ogeler += u.paragraf(QStringLiteral("Alignment=\"3\""), {{QStringLiteral("Düz 😀 "), {}},
                                                                {QStringLiteral("kalın"), QStringLiteral("bold=\"true\"")},
                                                                {QStringLiteral(" "), {}},
                                                                {QStringLiteral("eğik"), QStringLiteral("italic=\"true\"")},
                                                                {QStringLiteral("altı çizili"), QStringLiteral("underline=\"true\"")},
                                                                {QStringLiteral("satır\nsonu"), QStringLiteral("size=\"14\" family=\"Arial\"")}});
    u.ogeler += u.paragraf(QStringLiteral("Alignment=\"2\""), {{QStringLiteral("Sağda"), {}}});
    // Nothing but the typed prefix marks these four paragraphs as list items, two numbered and two
    // with bullets.
    u.ogeler += u.paragraf({}, {{QStringLiteral("1. "), {}}, {QStringLiteral("Birinci"), {}}});
    u.ogeler += u.paragraf({}, {{QStringLiteral("2. "), {}}, {QStringLiteral("İkinci"), {}}});
    u.ogeler += u.paragraf({}, {{QStringLiteral("• "), {}}, {QStringLiteral("İm bir"), {}}});
    u.ogeler += u.paragraf({}, {{QStringLiteral("• "), {}}, {QStringLiteral("İm iki"), {}}});
    u.ogeler += QStringLiteral("<table tableName=\"Sabit\" columnCount=\"2\" columnSpans=\"100,100\" border=\"borderCell\">");
    // Cells are filled row by row, A1, B1, A2, B2, and their text lies in the common text in that
    // same order.
    for (const char* satir : {"1", "2"}) {
        u.ogeler += QStringLiteral("<row rowName=\"row%1\" rowType=\"dataRow\"><cell>").arg(satir);
        u.ogeler += u.paragraf({}, {{QStringLiteral("A") + satir, {}}}) + "</cell><cell>";
        u.ogeler += u.paragraf({}, {{QStringLiteral("B") + satir, QStringLiteral("bold=\"true\"")}}) + "</cell></row>";
    }
    u.ogeler += QStringLiteral("</table>");
    // The blank before the last sign keeps this from closing the CDATA section while still putting
    // brackets and an angle sign through the conversion.
    u.ogeler += u.paragraf({}, {{QStringLiteral("Son ]] >"), {}}});
    return u.dosya();
}

// A PDF with real text in two paragraphs, drawn as the client's PDF writer draws a page.
std::string metinli_pdf(const QString& metin)
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the bytes are copied, so that the PDF is
        // finished by then.
        QPdfWriter yazici(&tampon);
        QTextDocument belge;
        // Each line feed starts a new block, so an empty line in the text is an empty paragraph on
        // the page.
        belge.setPlainText(metin);
        belge.print(&yazici);
    }
    return bayt.toStdString();
}

// A scanned page: a PDF without a text layer.
std::string metinsiz_pdf()
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter yazici(&tampon);
        // Declared after the writer, so it is destroyed first and ends the painting while the
        // writer still exists.
        QPainter boya(&yazici);
        // Only a filled rectangle is drawn and no text at all, which leaves nothing for a text
        // extraction to find.
        boya.fillRect(QRect(100, 100, 2000, 1000), Qt::darkGray);
    }
    return bayt.toStdString();
}

// The page as the editor will read it.
struct Sayfa {
    // Held by pointer because a QTextDocument cannot be copied or moved. Blocks, lists and tables
    // taken from it point into it, so the Sayfa must outlive them.
    std::unique_ptr<QTextDocument> belge = std::make_unique<QTextDocument>();

    // The first block in document order, table cells included, that begins with the given text.
    // Without a match the block is invalid, and its textList() is null. Because it looks at the
    // start only, a prefix left in front of a list item makes the search miss.
    QTextBlock blok(const QString& baslangic) const
    {
        for (QTextBlock b = belge->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(baslangic))
                return b;
        return {};
    }
    // The format of the first fragment holding the text. A fragment has one format throughout, so
    // the text asked for must not cross a change of format. Without a match an empty format comes
    // back, with no bold, italic or underline.
    QTextCharFormat bicim(const QString& parca) const
    {
        for (QTextBlock b = belge->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(parca))
                    return it.fragment().charFormat();
        return {};
    }
};

}  // namespace

// All tests share one server, two accounts and one case file, set up once in initTestCase.
// Documents uploaded by one test stay for the next, so the checks look for particular ids or
// compare counts taken before and after.
class TstYaziDonusumu : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSunucusu> s_;
    // a_ owns the case file and does the uploads; b_ is the other account, used to show that a_'s
    // documents cannot be reached from it.
    std::unique_ptr<Istemci> a_, b_;
    // Id of a_'s case file. yaziya_cevir sends it with the document, and word_yaziya expects the
    // writing to carry it too.
    std::string dosya_;

    Yanit yukle(Istemci& c, const std::string& icerik, const std::string& ad, const std::string& dosya_id = "")
    {
        // The part is always declared as application/octet-stream, so the type in the reply cannot
        // have come from this declaration.
        httplib::MultipartFormDataItems parcalar{{"dosya", icerik, ad, "application/octet-stream"}};
        // Without an id the field is left out altogether instead of being sent empty.
        if (!dosya_id.empty())
            parcalar.push_back({"dosya_id", dosya_id, "", ""});
        return c.cok_parcali("POST", "/belgeler", parcalar);
    }

    // Uploads, makes the writing and reads it back; fails the test on the way when a step fails.
    Json yaziya_cevir(const std::string& icerik, const std::string& ad, const std::string& mime, Sayfa& sayfa, Json* cevap = nullptr)
    {
        // Failures are returned as an object with "hata", because the QtTest macros leave with a
        // bare return and cannot be used in a function that returns a value. Callers must check
        // for "hata" before they read the page.
        Yanit belge = yukle(*a_, icerik, ad, dosya_);
        if (belge.durum != 200)
            return {{"hata", "yükleme " + belge.ham}};
        if (belge.govde["mime"] != mime)
            return {{"hata", "tür " + belge.govde["mime"].dump()}};
        Yanit y = a_->iste("POST", "/belgeler/" + kimlik(belge) + "/yazi");
        if (y.durum != 200)
            return {{"hata", "çevirme " + y.ham}};
        // The warning "uyari" is read from the reply to the conversion, so that reply is handed
        // out apart from the stored record.
        if (cevap)
            *cevap = y.govde;
        // The document itself is unchanged.
        httplib::Client c("127.0.0.1", s_->port());
        // Fetched after the conversion and compared byte for byte with what was uploaded, so a
        // conversion that rewrote its source would show here.
        auto icerik_yaniti = c.Get(("/belgeler/" + kimlik(belge) + "/icerik").c_str(), {{"Authorization", "Bearer " + a_->jeton}});
        if (!icerik_yaniti || icerik_yaniti->body != icerik)
            return {{"hata", "belge değişmiş"}};
        // The page is taken from the stored record, not from the conversion's reply, so what is
        // checked is what a later opening of the writing gets.
        Json yazi = a_->iste("GET", "/yazilar/" + kimlik(y)).govde;
        sayfa.belge->setHtml(QString::fromStdString(yazi.value("govde", "")));
        return yazi;
    }

private Q_SLOTS:
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        // When the server does not come up, its first output becomes the failure message.
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        b_ = std::make_unique<Istemci>(s_->port());
        QVERIFY(!hesap_ac(*s_, *a_, "avukat", "a@donusum.tr", "4101").value("id", "").empty());
        QVERIFY(!hesap_ac(*s_, *b_, "avukat", "b@donusum.tr", "4102").value("id", "").empty());
        // Only a_ sends the documents, some of them many megabytes once unpacked, so only its time
        // limit is set.
        a_->zaman_asimi(120);
        Yanit d = a_->iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_no", 2},
                                                {"birim_turu", "Asliye Hukuk"},
                                                {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", "2025/9"}}}}});
        dosya_ = kimlik(d);
        QVERIFY(!dosya_.empty());
    }
    // Stops the server by giving up its owner; no test may run after this.
    void cleanupTestCase() { s_.reset(); }

    void word_yaziya()
    {
        Sayfa s;
        Json cevap;
        Json yazi = yaziya_cevir(word_belgesi(), "Cevap dilekçesi.docx",
                                 "application/vnd.openxmlformats-officedocument.wordprocessingml.document", s, &cevap);
        QVERIFY2(!yazi.contains("hata"), yazi.dump().c_str());
        // The title is the file name without its ending.
        QCOMPARE(yazi["baslik"].get<std::string>(), std::string("Cevap dilekçesi"));
        QCOMPARE(yazi["tur"].get<std::string>(), std::string("dilekce"));
        QCOMPARE(yazi["dosya_id"].get<std::string>(), dosya_);
        JSON_ESIT(yazi["sablon"], Json(false));
        // Comes from the drawing in the last paragraph, which has no counterpart on the page.
        QVERIFY2(cevap.value("uyari", "").find("Resim") != std::string::npos, cevap.dump().c_str());

        // An alignment may also carry vertical bits and AlignAbsolute. Both are masked out so that
        // the horizontal part compares exactly.
        QCOMPARE(s.blok("DİLEKÇE").blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignHCenter);
        QVERIFY(s.bicim("DİLEKÇE").fontWeight() >= QFont::Bold);
        const QTextBlock metin = s.blok("Düz ");
        QCOMPARE(metin.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignJustify);
        // Word's line break is the page's line separator; the tab stays; deleted text is gone.
        QVERIFY2(metin.text().contains(QStringLiteral("bağlantı\tsekme") + QChar(0x2028) + "yeni satır"), qPrintable(metin.text()));
        QVERIFY(!metin.text().contains("silinmiş"));
        QVERIFY(s.bicim("kalın").fontWeight() >= QFont::Bold);
        // This run does have a w:b element, with the value 0, so a reader that looks only for the
        // element would make it bold.
        QVERIFY(s.bicim(" değil ").fontWeight() < QFont::Bold);
        QVERIFY(s.bicim("eğik").fontItalic());
        QVERIFY(s.bicim("altı çizili").fontUnderline());
        // The same for underline "none", bold "false" and italic "off": all three elements are
        // present and all three must stay without effect.
        const QTextCharFormat sade = s.bicim("sade");
        QVERIFY(!sade.fontUnderline() && !sade.fontItalic() && sade.fontWeight() < QFont::Bold);
        QCOMPARE(s.blok("Sağda").blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignRight);
        QCOMPARE(s.bicim("Sağda").fontPointSize(), 14.0);
        // value(0) gives an empty string when no family is set, so a lost font fails the
        // comparison instead of reading past the list.
        QCOMPARE(s.bicim("Sağda").fontFamilies().toStringList().value(0), QStringLiteral("Arial"));

        QTextList* numarali = s.blok("Birinci").textList();
        QVERIFY(numarali);
        QCOMPARE(numarali->format().style(), QTextListFormat::ListDecimal);
        // The same pointer means the same list. With a list for each item both would be numbered
        // 1.
        QCOMPARE(s.blok("İkinci").textList(), numarali);
        QCOMPARE(numarali->count(), 2);
        QTextList* imli = s.blok("İm bir").textList();
        // Bullets follow the numbers directly, with no paragraph between them, and must still
        // start a list of their own.
        QVERIFY(imli && imli != numarali);
        QCOMPARE(imli->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(s.blok("İm iki").textList(), imli);

        QTextCursor hucre(s.blok("A1"));
        // Null when the cursor is not inside a table, hence the check before the sizes are read.
        QTextTable* tablo = hucre.currentTable();
        QVERIFY(tablo);
        QCOMPARE(tablo->rows(), 2);
        QCOMPARE(tablo->columns(), 2);
        // Rows and columns count from 0, so (1, 1) is the lower right cell.
        QCOMPARE(tablo->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("B2"));
        QVERIFY(s.bicim("B1").fontWeight() >= QFont::Bold);
        QVERIFY(s.blok("Son").isValid());
        QVERIFY(!QTextCursor(s.blok("Son")).currentTable());
    }

    void udf_yaziya()
    {
        Sayfa s;
        Json cevap;
        // The capital ending ".UDF" is on purpose: type and title must come out the same as with
        // small letters.
        Json yazi = yaziya_cevir(udf_belgesi(), "karar.UDF", "application/x-uyap-udf", s, &cevap);
        QVERIFY2(!yazi.contains("hata"), yazi.dump().c_str());
        QCOMPARE(yazi["baslik"].get<std::string>(), std::string("karar"));
        // There is no picture in this document, and the key is absent then, not empty.
        QVERIFY(!cevap.contains("uyari"));

        QCOMPARE(s.blok("DİLEKÇE").blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignHCenter);
        QVERIFY(s.bicim("DİLEKÇE").fontWeight() >= QFont::Bold);
        const QTextBlock metin = s.blok("Düz ");
        QCOMPARE(metin.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignJustify);
        // Offsets are code points: after the smiley every piece is where it belongs.
        QCOMPARE(metin.text(), QStringLiteral("Düz 😀 kalın eğikaltı çizilisatır") + QChar(0x2028) + "sonu");
        QVERIFY(s.bicim("kalın").fontWeight() >= QFont::Bold);
        QVERIFY(s.bicim("Düz").fontWeight() < QFont::Bold);
        QVERIFY(s.bicim("eğik").fontItalic());
        QVERIFY(s.bicim("altı çizili").fontUnderline());
        // A UDF size is in points already, so 14 stays 14, unlike the half points of Word.
        QCOMPARE(s.bicim("sonu").fontPointSize(), 14.0);
        QCOMPARE(s.bicim("sonu").fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        QCOMPARE(s.blok("Sağda").blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignRight);

        // The prefixes become the lists' own numbers and bullets, not text.
        QTextList* numarali = s.blok("Birinci").textList();
        QVERIFY(numarali);
        // An exact comparison, so neither the prefix "1. " nor a leftover blank may remain in the
        // item.
        QCOMPARE(s.blok("Birinci").text(), QStringLiteral("Birinci"));
        QCOMPARE(numarali->format().style(), QTextListFormat::ListDecimal);
        QCOMPARE(s.blok("İkinci").textList(), numarali);
        QTextList* imli = s.blok("İm bir").textList();
        QVERIFY(imli && imli != numarali);
        QCOMPARE(imli->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(s.blok("İm iki").textList(), imli);

        QTextTable* tablo = QTextCursor(s.blok("A1")).currentTable();
        QVERIFY(tablo);
        QCOMPARE(tablo->rows(), 2);
        QCOMPARE(tablo->columns(), 2);
        QCOMPARE(tablo->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("B2"));
        QVERIFY(s.bicim("B1").fontWeight() >= QFont::Bold);
        QCOMPARE(s.blok("Son").text(), QStringLiteral("Son ]] >"));
    }

    void pdf_yaziya()
    {
        Sayfa s;
        Json cevap;
        // The empty line is what separates the two paragraphs in the PDF.
        const QString metin = QStringLiteral("ANKARA 2. ASLİYE HUKUK MAHKEMESİ'NE\n\nDavacı vekili olarak beyanımızdır.");
        Json yazi = yaziya_cevir(metinli_pdf(metin), "Beyan.pdf", "application/pdf", s, &cevap);
        QVERIFY2(!yazi.contains("hata"), yazi.dump().c_str());
        QCOMPARE(yazi["baslik"].get<std::string>(), std::string("Beyan"));
        QVERIFY(cevap.value("uyari", "").find("PDF") != std::string::npos);
        QVERIFY(s.blok("ANKARA 2. ASLİYE HUKUK").isValid());
        // blok matches only the start of a block, so this fails if the two paragraphs have run
        // together into one.
        QVERIFY(s.blok("Davacı vekili olarak beyanımızdır.").isValid());
        QVERIFY(s.blok("ANKARA 2. ASLİYE HUKUK").blockNumber() < s.blok("Davacı vekili").blockNumber());
    }

    // The search of the archive finds a Word and a UDF document by their text.
    void yuklenen_metin_aranir()
    {
        // Uploaded only, with no writing made from them: the text must be searchable from the
        // upload on.
        Yanit w = yukle(*a_, word_belgesi(), "aranan.docx");
        QCOMPARE(w.durum, 200);
        Yanit u = yukle(*a_, udf_belgesi(), "aranan.udf");
        QCOMPARE(u.durum, 200);
        // The documents say "İkinci", so the capitals have to be folded the Turkish way. The word
        // is percent-encoded because it is not ASCII.
        Json bulunan = a_->iste("GET", "/belgeler/ara?ara=" + httplib::detail::encode_query_param("İKİNCİ")).govde["belgeler"];
        std::set<std::string> idler;
        for (const Json& b : bulunan)
            idler.insert(b.value("id", ""));
        // Earlier tests uploaded the same documents, so the result may hold more than these two;
        // their ids are looked for instead of a count.
        QVERIFY(idler.count(kimlik(w)));
        QVERIFY(idler.count(kimlik(u)));
    }

    // What cannot become a writing says why, and another account's document is not there.
    void cevrilemeyen_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        // A PDF that merely has no text gets a code of its own, apart from files that cannot be
        // converted at all.
        QTest::newRow("metinsiz pdf") << QByteArray::fromStdString(metinsiz_pdf()) << "bos.pdf" << 422 << "belge_metni_yok";
        // The eight signature bytes of a PNG and four "0" characters: enough to be accepted as an
        // upload, but not something to convert.
        QTest::newRow("resim") << QByteArray("\x89PNG\r\n\x1a\n0000", 12) << "foto.png" << 422 << "yaziya_cevrilemedi";
        // The entry name makes this pass as a Word file at upload. Its XML breaks off inside a
        // paragraph, which is noticed only when it is converted.
        QTest::newRow("bozuk word") << QByteArray::fromStdString(zip({{"word/document.xml", "<w:document><w:body><w:p>"}}))
                                    << "bozuk.docx" << 422 << "yaziya_cevrilemedi";
    }
    void cevrilemeyen()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, ad);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        Yanit belge = yukle(*a_, icerik.toStdString(), ad.toStdString());
        // The upload has to succeed, otherwise the refusals below would be about a document that
        // does not exist.
        QCOMPARE(belge.durum, 200);
        // Asked before a_ does. The other account hears only that there is no such document, never
        // the reason why it cannot be converted.
        QCOMPARE(b_->iste("POST", "/belgeler/" + kimlik(belge) + "/yazi").kod(), std::string("belge_bulunamadi"));
        Yanit y = a_->iste("POST", "/belgeler/" + kimlik(belge) + "/yazi");
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
    }

    // Containers the upload refuses: a ZIP that is neither, and ones that inflate past the limits
    // (one huge entry, or many entries that are large together), refused before they are stored.
    void yukleme_reddi_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("kod");
        // Neither word/document.xml nor content.xml is inside, so the container is of no accepted
        // kind.
        QTest::newRow("başka zip") << QByteArray::fromStdString(zip({{"icerik.txt", "merhaba"}})) << 400 << "belge_bicimi_gecersiz";
        // 51 MiB of blanks deflate to very little, so the request stays small and only the
        // unpacked size can be the reason.
        QTest::newRow("tek büyük girdi")
            << QByteArray::fromStdString(zip({{"word/document.xml", QByteArray(51 * 1024 * 1024, ' ')}})) << 413
            << "belge_acilinca_cok_buyuk";
        // With content.xml inside this counts as a UDF container. Six further entries of 9 MiB
        // make 54 MiB; none is large alone, so only a limit on the sum refuses it.
        std::vector<std::pair<QString, QByteArray>> parcalar{{"content.xml", "<template/>"}};
        for (int i = 0; i < 6; ++i)
            parcalar.emplace_back(QStringLiteral("ek%1.bin").arg(i), QByteArray(9 * 1024 * 1024, 'x'));
        QTest::newRow("toplamı büyük") << QByteArray::fromStdString(zip(parcalar)) << 413 << "belge_acilinca_cok_buyuk";
    }
    void yukleme_reddi()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(int, durum);
        QFETCH(QString, kod);
        // Keeps the rows honest: a container that is itself large could be refused for the size of
        // the request.
        QVERIFY(icerik.size() < 25 * 1024 * 1024);   // small on the wire
        // Counted before the upload and compared after it, which shows that the refused document
        // was not stored.
        const std::size_t once = a_->iste("GET", "/belgeler").govde["belgeler"].size();
        // Every row goes up under a .docx name, the UDF-like one too, so the name does not decide
        // the outcome.
        Yanit y = yukle(*a_, icerik.toStdString(), "belge.docx");
        QCOMPARE(y.durum, durum);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        QCOMPARE(a_->iste("GET", "/belgeler").govde["belgeler"].size(), once);
    }
};

AVELORA_TEST(TstYaziDonusumu)

} // namespace tst_yazi_donusumu
#include "tst_yazi_donusumu.moc"
