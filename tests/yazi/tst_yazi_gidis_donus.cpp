// A petition written to Word and to UDF by the writing desk, archived on the local server and
// turned back into an editable writing there: the page that comes back has the same paragraphs
// with the same runs (bold, italic, underline), alignments, indents, lists and table cells.
#include "test_kaydi.h"
#include "kayit.h"
#include "oturum.h"
#include "test_ortami.h"
#include "yazi_dosyalari.h"
#include "yazi_ornekleri.h"
#include "yerel_sunucu.h"

#include <QtTest>

namespace tst_yazi_gidis_donus {

namespace {

const QString EPOSTA = QStringLiteral("gidis@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

QString hiza_adi(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("orta");
    if (a & Qt::AlignJustify)
        return QStringLiteral("iki yana");
    if ((a & Qt::AlignRight) && !(a & Qt::AlignLeft))
        return QStringLiteral("sağ");
    return QStringLiteral("sol");
}

QString liste_adi(const QTextBlock& b)
{
    if (!b.textList())
        return QStringLiteral("-");
    const auto stil = b.textList()->format().style();
    return stil == QTextListFormat::ListDecimal ? QStringLiteral("numaralı") : QStringLiteral("madde");
}

// The runs of a block as "text[biu]", neighbours of one format merged (the readers may split runs
// differently from the page).
QString parcalar(const QTextBlock& b)
{
    QStringList sonuc;
    QString onceki_bicim;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || f.text().isEmpty())
            continue;
        const QTextCharFormat c = f.charFormat();
        const QString bicim = QStringLiteral("%1%2%3").arg(c.fontWeight() >= QFont::Bold ? "b" : "",
                                                           c.fontItalic() ? "i" : "", c.fontUnderline() ? "u" : "");
        if (!sonuc.isEmpty() && bicim == onceki_bicim)
            sonuc.last().insert(sonuc.last().lastIndexOf(u'['), f.text());
        else
            sonuc << f.text() + u'[' + bicim + u']';
        onceki_bicim = bicim;
    }
    return sonuc.join(u'|');
}

// The page as lines a person could compare: one per paragraph, one per table cell.
QStringList ozet(const QTextDocument& belge)
{
    QStringList satirlar;
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        const QTextCursor c(b);
        if (QTextTable* t = c.currentTable()) {
            const QTextTableCell h = t->cellAt(c);
            satirlar << QStringLiteral("hücre %1,%2 / %3x%4: %5")
                            .arg(h.row()).arg(h.column()).arg(t->rows()).arg(t->columns()).arg(parcalar(b));
            continue;
        }
        // Reading HTML, Qt starts an empty paragraph right after a table (the page's own HTML gets
        // it too when a writing is reopened), so that one paragraph is not compared.
        if (b.text().isEmpty() && !b.textList() && b.previous().isValid() && QTextCursor(b.previous()).currentTable())
            continue;
        satirlar << QStringLiteral("%1 · %2 · girinti %3 · %4")
                        .arg(hiza_adi(b.blockFormat().alignment()), liste_adi(b))
                        .arg(b.textList() ? 0 : b.blockFormat().indent())
                        .arg(parcalar(b));
    }
    // The page's closing empty paragraph after a table is the editor's, not the writer's.
    while (!satirlar.isEmpty() && satirlar.last().endsWith(QStringLiteral("girinti 0 · ")))
        satirlar.removeLast();
    return satirlar;
}

// The sample petition plus a paragraph mixing the three run formats, and a right-aligned line.
std::unique_ptr<QTextDocument> sayfa()
{
    auto belge = yazi_ornekleri::ornek_dilekce();
    QTextCursor c(belge.get());
    c.movePosition(QTextCursor::End);
    QTextCharFormat duz = yazi_ornekleri::duz();
    QTextCharFormat kalin = duz, italik = duz, alti = duz;
    kalin.setFontWeight(QFont::Bold);
    italik.setFontItalic(true);
    alti.setFontUnderline(true);
    yazi_ornekleri::paragraf(c, Qt::AlignJustify, QStringLiteral("Davalı "), duz);
    c.insertText(QStringLiteral("ihtarname"), kalin);
    c.insertText(QStringLiteral(" tebliğine rağmen "), duz);
    c.insertText(QStringLiteral("süresinde"), italik);
    c.insertText(QStringLiteral(" ödeme yapmamış, "), duz);
    c.insertText(QStringLiteral("temerrüde düşmüştür"), alti);
    c.insertText(QStringLiteral("."), duz);
    yazi_ornekleri::paragraf(c, Qt::AlignRight, QStringLiteral("Av. Ömer Işık"), duz);
    return belge;
}

} // namespace

class TstYaziGidisDonus : public QObject
{
    Q_OBJECT

    YerelSunucu sunucu_;
    QTemporaryDir cikti_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY(sunucu_.avukat_oturumu(EPOSTA, PAROLA));
        QVERIFY(cikti_.isValid());
    }
    void cleanupTestCase()
    {
        oturum().sifirla();
        sunucu_.durdur();
    }

    void dosyadan_yaziya_data()
    {
        QTest::addColumn<QString>("uzanti");
        QTest::newRow("Word") << QStringLiteral("docx");
        QTest::newRow("UDF") << QStringLiteral("udf");
    }
    void dosyadan_yaziya()
    {
        QFETCH(QString, uzanti);
        const auto belge = sayfa();
        const QString yol = cikti_.filePath(QStringLiteral("Kira alacağı dilekçesi.") + uzanti);
        const auto hata = uzanti == QLatin1String("docx") ? word_yaz(*belge, yol) : udf_yaz(*belge, yol);
        QVERIFY2(!hata, qPrintable(hata.value_or(QString())));

        const auto api = oturum().api;
        const QString belge_id = kayit::metin(api->belge_yukle(yol), "id");
        QVERIFY(!belge_id.isEmpty());
        const Kayit sonuc = api->belgeden_yazi(belge_id);
        const Kayit yazi = api->yazi(kayit::metin(sonuc, "id"));
        QCOMPARE(kayit::metin(yazi, "baslik"), QStringLiteral("Kira alacağı dilekçesi"));

        QTextDocument geri;
        geri.setHtml(kayit::metin(yazi, "govde"));
        const QStringList beklenen = ozet(*belge);
        const QStringList gelen = ozet(geri);
        QVERIFY2(beklenen.size() > 15, qPrintable(beklenen.join(u'\n')));
        // Line by line, so that a failure names the paragraph that changed.
        for (qsizetype i = 0; i < std::max(gelen.size(), beklenen.size()); ++i)
            QCOMPARE(gelen.value(i), beklenen.value(i));
    }
};

AVELORA_TEST(TstYaziGidisDonus)
} // namespace tst_yazi_gidis_donus

#include "tst_yazi_gidis_donus.moc"
