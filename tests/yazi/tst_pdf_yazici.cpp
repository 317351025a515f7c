// The PDF writer read by poppler (A4, 20 mm margins, the text with Turkish letters, several
// pages for a long writing), and what every writer does when the file cannot be written: a
// Turkish failure text and no file left behind.
#include "test_kaydi.h"
#include "test_ortami.h"
#include "yazi_dosyalari.h"
#include "yazi_ornekleri.h"

#include <QRegularExpression>
#include <QtTest>
#include <unistd.h>

namespace tst_pdf_yazici {

using namespace yazi_ornekleri;

// A4 is 210 x 297 mm: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89.
constexpr double A4_GENISLIK = 595.28; // points
constexpr double A4_YUKSEKLIK = 841.89;
// Comes to 56.69 points.
constexpr double KENAR = 20.0 / 25.4 * 72.0; // 20 mm in points

// Edges in points, measured from the top left corner of the page as pdftotext -bbox reports them,
// so a smaller ust is higher up.
struct Kutu
{
    // The start values lose against the first word found. On a page without words they stay, and
    // the margin checks then fail instead of passing by accident.
    double sol = 1e9, ust = 1e9, sag = 0;
};

// The smallest left and top and the largest right edge of the words on a page.
Kutu sozcuk_kutusu(const QString& pdf, int sayfa = 1)
{
    Kutu k;
    const QString no = QString::number(sayfa);
    // The same number for -f and -l limits the output to one page, and the final "-" sends it to
    // standard output instead of a file.
    const QString html = QString::fromUtf8(calistir(arac(QStringLiteral("pdftotext")),
                                                    {QStringLiteral("-bbox"), QStringLiteral("-f"), no,
                                                     QStringLiteral("-l"), no, pdf, QStringLiteral("-")}));
    // Captures xMin, yMin and xMax; yMax is left out because no test looks at the bottom edge.
    // Static, so the pattern is built once.
    static const QRegularExpression sozcuk(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)")re"));
    for (auto it = sozcuk.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        k.sol = qMin(k.sol, m.captured(1).toDouble());
        k.ust = qMin(k.ust, m.captured(2).toDouble());
        k.sag = qMax(k.sag, m.captured(3).toDouble());
    }
    return k;
}

using Yazici = std::optional<QString> (*)(const QTextDocument&, const QString&);

// The writers share one signature: nullopt means the file was written, a text says why it was not.
// The PDF tests write into one temporary folder, each under its own file name, so they do not
// disturb each other.
class TstPdfYazici : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor_;

private Q_SLOTS:
    void initTestCase() { test_ortami::hazirla(); }

    void sayfa_ve_metin()
    {
        // A machine without poppler skips the test instead of failing it; arac gives an empty path
        // for a tool it does not find.
        if (arac(QStringLiteral("pdfinfo")).isEmpty() || arac(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext) is not installed");
        const auto belge = ornek_dilekce();
        // The ç in the name also checks that a path outside ASCII works.
        const QString yol = klasor_.filePath(QStringLiteral("dilekçe.pdf"));
        QCOMPARE(pdf_yaz(*belge, yol), std::nullopt);

        const QString bilgi = QString::fromUtf8(calistir(arac(QStringLiteral("pdfinfo")), {yol}));
        const auto m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(bilgi);
        QVERIFY2(m.hasMatch(), qPrintable(bilgi));
        // One point of tolerance accepts a size rounded to 595 x 842 but not US Letter, which is
        // 612 x 792.
        QVERIFY(qAbs(m.captured(1).toDouble() - A4_GENISLIK) < 1);
        QVERIFY(qAbs(m.captured(2).toDouble() - A4_YUKSEKLIK) < 1);
        // The newline in the pattern matters: without it "Pages: 12" would match as well.
        QVERIFY2(bilgi.contains(QRegularExpression(QStringLiteral(R"(Pages:\s+1\n)"))), qPrintable(bilgi));

        const QString metin = QString::fromUtf8(calistir(arac(QStringLiteral("pdftotext")), {yol, QStringLiteral("-")}));
        // Letters such as İ, ş, ğ and ı come back from pdftotext only if the PDF maps its glyphs
        // to the right Unicode characters, so this checks more than how the page looks.
        for (const char* parca : {"İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE", "Ayşe Yılmaz, Çiçek Sokak",
                                  "Üsküdar", "ğ", "Yargılama giderlerinin davalıya yükletilmesi", "Sözleşme",
                                  "01.02.2026", "Davacı Vekili Av. Ömer Işık"})
            QVERIFY2(metin.contains(QString::fromUtf8(parca)), parca);
    }

    // The text starts at the 20 mm margins, and a justified paragraph reaches the right one:
    // the layout is as wide as the page's text area, with no margin of its own on top.
    void kenar_bosluklari()
    {
        if (arac(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const auto belge = ornek_dilekce();
        const QString yol = klasor_.filePath(QStringLiteral("kenar.pdf"));
        QCOMPARE(pdf_yaz(*belge, yol), std::nullopt);
        const Kutu k = sozcuk_kutusu(yol);
        // Within 2 points of 56.69, about 0.7 mm, so even a small additional margin inside the
        // layout is noticed.
        QVERIFY2(qAbs(k.sol - KENAR) < 2, qPrintable(QString::number(k.sol)));
        // The top has a wider tolerance: the upper edge of a word's box depends on the font's
        // metrics as well as on the margin.
        QVERIFY2(qAbs(k.ust - KENAR) < 4, qPrintable(QString::number(k.ust)));
        // The right edge of the text area is 595.28 - 56.69 = 538.59. The sample needs a full
        // justified line to reach it, as ragged lines would stop short.
        QVERIFY2(qAbs(k.sag - (A4_GENISLIK - KENAR)) < 2, qPrintable(QString::number(k.sag)));
    }

    void uzun_yazi_sayfalara_bolunur()
    {
        if (arac(QStringLiteral("pdfinfo")).isEmpty() || arac(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext) is not installed");
        auto belge = bos_sayfa();
        QTextCursor c(belge.get());
        // The text area is about 728 points high, so 120 paragraphs would fit on one page only
        // with lines of 6 points or less. The block is inserted between paragraphs, which avoids
        // an empty one at the start.
        for (int i = 1; i <= 120; ++i) {
            if (i > 1)
                c.insertBlock();
            c.insertText(QStringLiteral("Paragraf %1: Şahit beyanları ve bilirkişi raporu incelendi.").arg(i));
        }
        const QString yol = klasor_.filePath(QStringLiteral("uzun.pdf"));
        QCOMPARE(pdf_yaz(*belge, yol), std::nullopt);
        const QString bilgi = QString::fromUtf8(calistir(arac(QStringLiteral("pdfinfo")), {yol}));
        const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(bilgi);
        QVERIFY(m.hasMatch());
        // Only a lower bound, since the exact number of pages depends on the font.
        QVERIFY2(m.captured(1).toInt() >= 2, qPrintable(bilgi));
        const QString metin = QString::fromUtf8(calistir(arac(QStringLiteral("pdftotext")), {yol, QStringLiteral("-")}));
        // First, middle and last paragraph. The colon in the search text keeps "Paragraf 1" from
        // being found in "Paragraf 12" or "Paragraf 120".
        for (int i : {1, 60, 120})
            QVERIFY(metin.contains(QStringLiteral("Paragraf %1: Şahit").arg(i)));
        // The next page starts at its own top margin, and no line is lost or doubled at the break.
        const Kutu ikinci = sozcuk_kutusu(yol, 2);
        QVERIFY2(qAbs(ikinci.ust - KENAR) < 4, qPrintable(QString::number(ikinci.ust)));
        QVERIFY2(qAbs(ikinci.sol - KENAR) < 2, qPrintable(QString::number(ikinci.sol)));
        // Every paragraph holds ": Şahit" once, so 120 hits mean that none was dropped or repeated
        // at a page break.
        QCOMPARE(metin.count(QStringLiteral(": Şahit")), 120);
    }

    void belge_degismez()
    {
        const auto belge = ornek_dilekce();
        // Building the sample may have set the flag; it is cleared here so that the check at the
        // end speaks about the writer alone.
        belge->setModified(false);
        const QString once = belge->toHtml();
        // The revision counts edits, so it can reveal a change that was made and taken back, which
        // the HTML comparison would miss.
        const int surum = belge->revision();
        // Laying text out on A4 needs a page size and a margin; the writer must not leave its own
        // values on the caller's document.
        const qreal kenar = belge->documentMargin();
        const QSizeF boyut = belge->pageSize();
        QCOMPARE(pdf_yaz(*belge, klasor_.filePath(QStringLiteral("degismez.pdf"))), std::nullopt);
        QCOMPARE(belge->toHtml(), once);
        QCOMPARE(belge->revision(), surum);
        QCOMPARE(belge->documentMargin(), kenar);
        QCOMPARE(belge->pageSize(), boyut);
        QVERIFY(!belge->isModified());
    }

    // Every writer, wherever it cannot write: a Turkish text naming the place, no file, and an
    // existing file under that name left as it was.
    void yazilamayan_yer_data()
    {
        QTest::addColumn<QString>("yazici");
        QTest::addColumn<QString>("yer");
        QStringList yerler{QStringLiteral("klasör yok"), QStringLiteral("klasör bir dosya")};
        if (::geteuid() != 0)
            yerler << QStringLiteral("yazma izni yok"); // the superuser may write anywhere
        // Three writers in three places make nine rows, or six for the superuser.
        for (const char* y : {"pdf", "word", "udf"})
            for (const QString& yer : yerler)
                QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromLatin1(y), yer)))
                    << QString::fromLatin1(y) << yer;
    }

    void yazilamayan_yer()
    {
        QFETCH(QString, yazici);
        QFETCH(QString, yer);
        // The name of the writer also serves as the file extension further down, so the word row
        // writes "dilekçe.word".
        const Yazici yaz = yazici == QLatin1String("pdf")    ? &pdf_yaz
                           : yazici == QLatin1String("word") ? &word_yaz
                                                             : &udf_yaz;
        QTemporaryDir kok;
        // For "klasör yok" neither branch below applies and the folder is simply never created.
        QString klasor = kok.filePath(QStringLiteral("Yazılar"));
        if (yer == QStringLiteral("klasör bir dosya")) {
            // An empty file takes the folder's name, so no path below it can exist.
            QFile dosya(klasor);
            QVERIFY(dosya.open(QIODevice::WriteOnly));
        } else if (yer == QLatin1String("yazma izni yok")) {
            QVERIFY(QDir().mkdir(klasor));
            // Read and execute still allow the folder to be listed and its entries looked up, but
            // nothing can be created in it.
            QVERIFY(QFile::setPermissions(klasor, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString yol = klasor + QStringLiteral("/dilekçe.") + yazici;

        const auto belge = ornek_dilekce();
        const std::optional<QString> hata = yaz(*belge, yol);
        QVERIFY(hata.has_value());
        // The text has to name the folder itself, not just say that writing failed.
        QVERIFY2(hata->contains(QStringLiteral("Yazılar")), qPrintable(*hata));
        QVERIFY2(hata->contains(QStringLiteral("klasör")), qPrintable(*hata));
        QVERIFY(!QFileInfo::exists(yol));
        if (QFileInfo(klasor).isDir()) {
            // Hidden files are listed too, so a temporary file left by a writer that gave up would
            // be found. Just the folder without write permission gets here.
            QCOMPARE(QDir(klasor).entryList(QDir::Files | QDir::Hidden), QStringList());
            // Gives write permission back so that QTemporaryDir can delete its tree.
            QFile::setPermissions(klasor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // A file the user chose again is replaced whole.
    void var_olan_dosyanin_yerine_yazar_data()
    {
        QTest::addColumn<QString>("yazici");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("word") << "word";
        QTest::newRow("udf") << "udf";
    }

    void var_olan_dosyanin_yerine_yazar()
    {
        QFETCH(QString, yazici);
        const Yazici yaz = yazici == QLatin1String("pdf")    ? &pdf_yaz
                           : yazici == QLatin1String("word") ? &word_yaz
                                                             : &udf_yaz;
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("eski.") + yazici);
        {
            // The inner block closes the file, so its bytes are on disk before the writer opens
            // the same path.
            QFile eski(yol);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            // A long run of one letter: if the writer put its output over the beginning without
            // truncating, the rest would remain as a tail of x.
            eski.write(QByteArray(200000, 'x'));
        }
        const auto belge = ornek_dilekce();
        QCOMPARE(yaz(*belge, yol), std::nullopt);
        QFile yeni(yol);
        QVERIFY(yeni.open(QIODevice::ReadOnly));
        const QByteArray bas = yeni.read(4);
        // "%PDF" opens a PDF and PK 03 04 a zip archive, the container of the word and udf files.
        // The explicit length makes the comparison cover exactly four bytes.
        QVERIFY(bas == "%PDF" || bas == QByteArray("PK\x03\x04", 4));
        // A single x may occur in real output, but 64 in a row point to the old content. The read
        // above has moved past the first four bytes, so this covers the remainder.
        QVERIFY(!yeni.readAll().contains(QByteArray(64, 'x')));
        // The target is the only file left, with no temporary or backup copy beside it.
        QCOMPARE(QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("eski.") + yazici});
    }
};

AVELORA_TEST(TstPdfYazici)
} // namespace tst_pdf_yazici

#include "tst_pdf_yazici.moc"
