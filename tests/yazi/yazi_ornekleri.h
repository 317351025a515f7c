#pragma once
// Pages as the writing desk's editor builds them (Times New Roman 12 pt by default), and the
// outside readers the file tests use.

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <memory>

namespace yazi_ornekleri {

inline std::unique_ptr<QTextDocument> bos_sayfa()
{
    auto belge = std::make_unique<QTextDocument>();
    belge->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    belge->setDocumentMargin(76);
    return belge;
}

inline std::unique_ptr<QTextDocument> html_sayfasi(const QString& html)
{
    auto belge = bos_sayfa();
    belge->setHtml(html);
    return belge;
}

inline QTextCharFormat duz()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    return f;
}

// A paragraph with the given alignment and text (in the given character format) at the cursor.
inline void paragraf(QTextCursor& c, Qt::Alignment hiza, const QString& metin,
                     const QTextCharFormat& bicim = duz(), bool ilk = false)
{
    QTextBlockFormat b;
    b.setAlignment(hiza);
    if (ilk)
        c.setBlockFormat(b);
    else
        c.insertBlock(b, bicim);
    c.insertText(metin, bicim);
}

// A petition as a lawyer writes it: a centred bold heading, justified paragraphs, a numbered and a
// bulleted list, a 2 x 2 table with borders (as the editor inserts it) and an indented line.
inline std::unique_ptr<QTextDocument> ornek_dilekce()
{
    auto belge = bos_sayfa();
    QTextCursor c(belge.get());
    QTextCharFormat kalin = duz();
    kalin.setFontWeight(QFont::Bold);
    paragraf(c, Qt::AlignHCenter, QStringLiteral("İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE"), kalin, true);
    paragraf(c, Qt::AlignLeft, QString());
    paragraf(c, Qt::AlignJustify,
             QStringLiteral("DAVACI: Ayşe Yılmaz, Çiçek Sokak No: 4 Üsküdar / İSTANBUL. Müvekkilin davalı "
                            "şirketten olan alacağı, taraflar arasındaki sözleşme ve ekli faturalarla sabittir; "
                            "davalı ihtara rağmen ödeme yapmamıştır. Açıklanan nedenlerle aşağıdaki taleplerin "
                            "kabulüne karar verilmesini saygıyla arz ederiz."));
    paragraf(c, Qt::AlignLeft, QStringLiteral("Talepler:"));
    paragraf(c, Qt::AlignLeft, QStringLiteral("Alacağın faiziyle tahsili,"));
    c.createList(QTextListFormat::ListDecimal);
    for (const QString& madde : {QStringLiteral("Yargılama giderlerinin davalıya yükletilmesi,"),
                                 QStringLiteral("Vekâlet ücreti.")}) {
        c.insertBlock();
        c.insertText(madde, duz());
    }
    paragraf(c, Qt::AlignLeft, QStringLiteral("Deliller:"));
    paragraf(c, Qt::AlignLeft, QStringLiteral("Sözleşme örneği"));
    c.createList(QTextListFormat::ListDisc);
    c.insertBlock();
    c.insertText(QStringLiteral("Fatura suretleri"), duz());
    paragraf(c, Qt::AlignLeft, QString());

    QTextTableFormat tf;
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setCellPadding(4);
    tf.setCellSpacing(0);
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderBrush(Qt::black);
    tf.setBorderCollapse(true);
    QTextTable* t = c.insertTable(2, 2, tf);
    const QStringList hucreler{QStringLiteral("Belge"), QStringLiteral("Tarih"), QStringLiteral("Sözleşme"),
                               QStringLiteral("01.02.2026")};
    for (int i = 0; i < 4; ++i)
        t->cellAt(i / 2, i % 2).firstCursorPosition().insertText(hucreler.at(i), duz());
    c.movePosition(QTextCursor::End);
    QTextBlockFormat girintili;
    girintili.setIndent(1);
    c.setBlockFormat(girintili);
    c.insertText(QStringLiteral("Davacı Vekili Av. Ömer Işık"), duz());
    return belge;
}

// The program that runs a check, or empty when it is not installed.
inline QString arac(const QString& ad) { return QStandardPaths::findExecutable(ad); }

// Runs a program and gives its standard output; the exit code through `kod`.
inline QByteArray calistir(const QString& program, const QStringList& argumanlar, int* kod = nullptr,
                           const QByteArray& girdi = {})
{
    QProcess p;
    p.start(program, argumanlar);
    if (!girdi.isEmpty())
        p.write(girdi);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (kod)
        *kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// The Python that has python-docx (the system's, ahead of any other on the path), or empty.
inline QString python_docx()
{
    for (const QString& aday : {QStringLiteral("/usr/bin/python3"), arac(QStringLiteral("python3"))}) {
        if (aday.isEmpty() || !QFileInfo(aday).isExecutable())
            continue;
        int kod = -1;
        calistir(aday, {QStringLiteral("-c"), QStringLiteral("import docx")}, &kod);
        if (kod == 0)
            return aday;
    }
    return {};
}

} // namespace yazi_ornekleri
