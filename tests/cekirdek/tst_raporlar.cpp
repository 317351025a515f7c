// Report files read back by independent readers: pdfinfo/pdftotext/pdffonts for PDF files,
// python3 with openpyxl for workbooks.

#include "test_kaydi.h"
#include "raporlar.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <nlohmann/json.hpp>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_raporlar {

using namespace raporlar;

namespace {

// Result of one external program. A kod of -1 means that it didn't start, didn't finish in time or
// crashed, and so can't be taken for a normal exit with 0.
struct Cikti
{
    int kod = -1;
    QByteArray metin;
    QByteArray hata;
};

// Runs a program and blocks until it ends, for at most 10 seconds to start and 60 to finish. The
// arguments go to the program as a list without a shell, so paths with spaces need no quoting.
Cikti calistir_(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    Cikti c;
    // On a timeout the result keeps its defaults, -1 and empty output, and the destructor of p
    // kills a process that is still running.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
        return c;
    // The exit code means something only after a normal exit, so a crash is mapped to -1.
    c.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.metin = p.readAllStandardOutput();
    c.hata = p.readAllStandardError();
    return c;
}

// A python3 that can import openpyxl (the system one, when a private python comes first on PATH).
QString python()
{
    // The search starts an interpreter for each candidate, so its result is kept in a static and
    // computed once per process, also when nothing was found.
    static const QString bulunan = [] {
        QStringList adaylar{QStringLiteral("/usr/bin/python3")};
        const QString yoldaki = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!yoldaki.isEmpty())
            adaylar << yoldaki;
        // Existing candidates are tried in order, and the first that imports openpyxl wins.
        // Finding the program isn't enough, since the module may be installed for another python.
        for (const QString& a : adaylar)
            if (QFileInfo::exists(a) &&
                calistir_(a, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).kod == 0)
                return a;
        // An empty string means that no usable python was found. initTestCase() turns that into a
        // failure before a workbook is read.
        return QString();
    }();
    return bulunan;
}

// Everything openpyxl sees in a workbook, as JSON.
const char* OKUYUCU = R"PY(
import json, sys, openpyxl
kitap = openpyxl.load_workbook(sys.argv[1])
sonuc = {"sayfalar": kitap.sheetnames, "icerik": {}}
for ws in kitap.worksheets:
    hucreler = {}
    for satir in ws.iter_rows():
        for h in satir:
            if h.value is None and not h.font.b:
                continue
            renk = h.fill.fgColor.rgb if h.fill and h.fill.fill_type == "solid" else None
            hucreler[h.coordinate] = {
                "deger": h.value,
                "tur": type(h.value).__name__,
                "kalin": bool(h.font.b),
                "boyut": h.font.sz,
                "dolgu": renk if isinstance(renk, str) else None,
                "hiza": h.alignment.horizontal,
            }
    genislik = {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth}
    sonuc["icerik"][ws.title] = {"hucreler": hucreler, "genislik": genislik}
print(json.dumps(sonuc, ensure_ascii=False))
)PY";

// Writes the reader script to a temporary folder, runs it on the workbook and parses what it
// prints. If the script fails, its error output is logged and a null value is returned.
nlohmann::json kitabi_oku(const QString& yol)
{
    // The folder is deleted when d goes out of scope, so d has to live until the script has run.
    QTemporaryDir d;
    const QString betik = d.filePath(QStringLiteral("oku.py"));
    QFile f(betik);
    f.open(QIODevice::WriteOnly);
    f.write(OKUYUCU);
    // Closing flushes the buffered script to disk; without it python could read an incomplete
    // file.
    f.close();
    const Cikti c = calistir_(python(), {betik, yol});
    if (c.kod != 0) {
        qWarning("openpyxl: %s", c.hata.constData());
        return nlohmann::json();
    }
    return nlohmann::json::parse(c.metin.toStdString());
}

// Column letter → the width as typed in Excel.
QMap<QString, int> genislikler(const nlohmann::json& g)
{
    QMap<QString, int> m;
    // The conversion to int cuts off the fraction, so a stored width of 12.71 becomes 12.
    for (auto it = g.begin(); it != g.end(); ++it)
        m.insert(QString::fromStdString(it.key()), int(it.value().get<double>()));
    return m;
}

QString pdf_metni(const QString& yol, bool duzen = false)
{
    QStringList a;
    if (duzen)
        a << QStringLiteral("-layout");
    // The lone dash makes pdftotext write to standard output instead of a file. If the program
    // fails, the text is empty and the callers' searches find nothing.
    a << yol << QStringLiteral("-");
    return QString::fromUtf8(calistir_(QStringLiteral("pdftotext"), a).metin);
}

// Turns the "name: value" lines of pdfinfo into a map. "Page size:  595 x 842 pts (A4)", for
// example, gives the key "Page size" and the value "595 x 842 pts (A4)".
QMap<QString, QString> pdf_bilgisi(const QString& yol)
{
    QMap<QString, QString> m;
    const QString cikti = QString::fromUtf8(
        calistir_(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), yol}).metin);
    for (const QString& satir : cikti.split(u'\n')) {
        // Only the first colon separates, so a value that contains colons itself, such as a time,
        // stays whole. Lines without a name before the colon are skipped.
        const qsizetype iki = satir.indexOf(u':');
        if (iki > 0)
            m.insert(satir.left(iki).trimmed(), satir.mid(iki + 1).trimmed());
    }
    return m;
}

// A list as the finance screen would hand it over: Turkish letters, money, dates, a text that
// looks like markup.
QList<Bolum> ornek_bolumler()
{
    // Three shapes of section are returned: a summary without a table, a table with rows, and a
    // table with headings but no rows. The cell addresses in excel_okunur() depend on their order
    // and row counts, so a row added here shifts them.
    Bolum ozet;
    ozet.baslik = QStringLiteral("Özet: Çağrı & Şükrü");
    ozet.ozet = {{QStringLiteral("Toplam"), QStringLiteral("12.345,67 ₺")},
                 {QStringLiteral("Kayıt"), 3}};
    Bolum tablo;
    tablo.baslik = QStringLiteral("Hareketler");
    tablo.sutunlar = {QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"),
                      QStringLiteral("Adet")};
    // Column indexes count from zero, so these are Tutar and Adet.
    tablo.sag = {2, 3};
    // The last two columns mix money text with a typographic minus, an int, a double, a dash and
    // an invalid QVariant, so one table covers the different cell conversions.
    tablo.satirlar = {
        {QStringLiteral("05.01.2026"), QStringLiteral("Iğdır İcra Dairesi <b>kalın</b>"),
         QStringLiteral("−1.234,50 ₺"), 2},
        {QStringLiteral("06.01.2026"), QStringLiteral("ığüşöç İĞÜŞÖÇ"), QStringLiteral("8.750 ₺"), 1.5},
        {QStringLiteral("07.01.2026"), QStringLiteral("Tutarsız"), QStringLiteral("—"), QVariant()},
    };
    Bolum bos;
    bos.baslik = QStringLiteral("Bekleyenler");
    bos.sutunlar = {QStringLiteral("Ad"), QStringLiteral("Durum")};
    return {ozet, tablo, bos};
}

} // namespace

class TstRaporlar : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // Fonts are loaded before the first PDF is written; pdf_icerigi_okunur() later looks for
        // Fraunces and Inter in the file.
        yazi_tiplerini_yukle();
        // AVELORA_TEST_SAKLA=1 keeps the produced files for a look.
        klasor.setAutoRemove(!qEnvironmentVariableIsSet("AVELORA_TEST_SAKLA"));
        if (!klasor.autoRemove())
            qInfo("files kept in %s", qPrintable(klasor.path()));
        // The PDF prints the time at which it was made, so the clock is fixed.
        // pdf_icerigi_okunur() expects exactly "05.01.2026 14:30".
        tarih::sabit_saat(QDateTime(QDate(2026, 1, 5), QTime(14, 30)));
        // pdfinfo and pdffonts belong to the same package, so looking for pdftotext stands for all
        // three.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "poppler-utils is needed");
        QVERIFY2(!python().isEmpty(), "python3 with openpyxl is needed");
    }

    // QtTest calls this after the last test, also when tests have failed. It is the counterpart of
    // the fixed time set in initTestCase().
    void cleanupTestCase() { tarih::saat_ayarla({}); }

    void sayfa_adi_kurallari_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("kullanilan");
        QTest::addColumn<QString>("beklenen");
        const QString kirk = QStringLiteral("Müvekkil bazında tahsilat ve gider özeti");
        // The expected values below are cut from this text by position, so its length is checked
        // first. Character 29 is a space, which matters for the rows with a suffix.
        QCOMPARE(kirk.size(), 40);
        const QString otuz_bir = kirk.left(31);

        QTest::newRow("sade") << "Dosyalar" << QStringList{} << "Dosyalar";
        QTest::newRow("ikinci") << "Dosyalar" << QStringList{"Dosyalar"} << "Dosyalar 2";
        QTest::newRow("ucuncu") << "Dosyalar" << QStringList{"Dosyalar", "Dosyalar 2"} << "Dosyalar 3";
        QTest::newRow("yasak karakterler") << "Ocak/Şubat: özet" << QStringList{} << "Ocak-Şubat- özet";
        QTest::newRow("hepsi yasak") << "[a]\\b*c?d" << QStringList{} << "-a--b-c-d";
        QTest::newRow("kirk karakter") << kirk << QStringList{} << otuz_bir;
        // The cut at 31 falls after the three spaces, which are then trimmed, leaving 28
        // characters.
        QTest::newRow("kesince bosluk kalmaz") << "Müvekkil bazında tahsilat ve   xyz" << QStringList{}
                                               << "Müvekkil bazında tahsilat ve";
        QTest::newRow("bos") << "" << QStringList{} << "Rapor";
        QTest::newRow("yalniz bosluk") << "   " << QStringList{} << "Rapor";
        QTest::newRow("kesme isaretleri") << "'Alıntılar'" << QStringList{} << "Alıntılar";
        QTest::newRow("yalniz kesme") << "''" << QStringList{} << "Rapor";
        // The text has 32 characters. Cutting to 31 leaves the apostrophe at the end, where it
        // isn't allowed, so 30 remain.
        QTest::newRow("kesilince sonda kesme") << QString(30, u'a') + "'b" << QStringList{} << QString(30, u'a');
        QTest::newRow("kontrol karakteri") << "Satır\tbir\nsatır" << QStringList{} << "Satır-bir-satır";
        QTest::newRow("buyuk kucuk harf") << "dosyalar" << QStringList{"DOSYALAR"} << "dosyalar 2";
        // Names are compared without regard to case, and Turkish pairs i with İ and ı with I. A
        // plain lower-casing would miss this clash and the next one.
        QTest::newRow("turkce i") << "istanbul" << QStringList{"İSTANBUL"} << "istanbul 2";
        QTest::newRow("turkce ı") << "ısparta" << QStringList{"ISPARTA"} << "ısparta 2";
        QTest::newRow("genel kural da sayilir") << "ıspanak" << QStringList{"ispanak"} << "ıspanak 2";
        QTest::newRow("farkli adlar") << "Çek" << QStringList{"Cek"} << "Çek";
        // Excel reserves this sheet name, so it gets a number even though no other sheet uses it.
        QTest::newRow("ayrilmis ad") << "history" << QStringList{} << "history 2";
        // The suffix " 2" leaves 29 characters for the name. The 29th is a space and is trimmed,
        // so 28 characters plus the suffix remain.
        QTest::newRow("uzun ad tekrar") << kirk << QStringList{otuz_bir} << kirk.left(28) + " 2";
        QTest::newRow("onuncu") << "Dosyalar"
                                << QStringList{"Dosyalar", "Dosyalar 2", "Dosyalar 3", "Dosyalar 4",
                                               "Dosyalar 5", "Dosyalar 6", "Dosyalar 7", "Dosyalar 8",
                                               "Dosyalar 9"}
                                << "Dosyalar 10";
        QTest::newRow("yuzuncu sinira sigar")
            << otuz_bir
            << [&] {
                   QStringList l{otuz_bir};
                   // Together with the plain name this takes the numbers 2 to 99, so the next free
                   // one is 100. Its suffix is four characters long, which leaves 27 for the name
                   // and fills the limit of 31 exactly.
                   for (int i = 2; i < 100; ++i)
                       l << kirk.left(28) + QStringLiteral(" %1").arg(i);
                   return l;
               }()
            << kirk.left(27) + " 100";
        // The emoji takes two UTF-16 units, at positions 31 and 32. Cutting between them would
        // leave half a character, so the whole pair is dropped.
        QTest::newRow("vekil cifti bolunmez") << QString(30, u'a') + QString::fromUtf8("😀")
                                              << QStringList{} << QString(30, u'a');
    }

    void sayfa_adi_kurallari()
    {
        QFETCH(QString, baslik);
        QFETCH(QStringList, kullanilan);
        QFETCH(QString, beklenen);
        const QString ad = sayfa_adi(baslik, kullanilan);
        QCOMPARE(ad, beklenen);
        // 31 is Excel's limit for a sheet name. It is checked apart from the expected value, so
        // that a wrong table row can't let a longer name through.
        QVERIFY(ad.size() <= 31);
    }

    void excel_degeri_data()
    {
        QTest::addColumn<QVariant>("girdi");
        QTest::addColumn<QVariant>("beklenen");
        // The dot groups thousands and the comma marks decimals, so this text must become the
        // double -1234.5, with the typographic minus read as a sign.
        QTest::newRow("eksi tutar") << QVariant(QStringLiteral("−1.234,50 ₺")) << QVariant(-1234.5);
        QTest::newRow("tam tutar") << QVariant(QStringLiteral("8.750 ₺")) << QVariant(8750.0);
        QTest::newRow("yarim eksi") << QVariant(QStringLiteral("−0,50 ₺")) << QVariant(-0.5);
        QTest::newRow("arti isaretli") << QVariant(QStringLiteral("+ 1.000 ₺")) << QVariant(1000.0);
        QTest::newRow("tutar yok") << QVariant(QStringLiteral("—")) << QVariant(QStringLiteral("—"));
        // Text that ends in the lira sign but holds no number is passed on unchanged instead of
        // becoming 0.
        QTest::newRow("okunmayan tutar") << QVariant(QStringLiteral("bilinmiyor ₺"))
                                         << QVariant(QStringLiteral("bilinmiyor ₺"));
        // A sign with no digits after it gives an invalid value, not text and not 0.
        QTest::newRow("isaretten sonra bos") << QVariant(QStringLiteral("+  ₺")) << QVariant();
        // Without the lira sign, digits stay text, so a file number or a similar code isn't turned
        // into a number.
        QTest::newRow("duz metin") << QVariant(QStringLiteral("12")) << QVariant(QStringLiteral("12"));
        QTest::newRow("sayi") << QVariant(7) << QVariant(7);
    }

    void excel_degeri()
    {
        QFETCH(QVariant, girdi);
        QFETCH(QVariant, beklenen);
        const QVariant sonuc = _excel_degeri(girdi);
        QCOMPARE(sonuc.isValid(), beklenen.isValid());
        if (beklenen.isValid()) {
            // QVariant compares numbers by value across types, so an int 7 would equal a double
            // 7.0. Comparing the type ids first catches such a change.
            QCOMPARE(sonuc.typeId(), beklenen.typeId());
            QCOMPARE(sonuc, beklenen);
        }
    }

    void pdf_sayfa_duzeni_data()
    {
        QTest::addColumn<bool>("yatay");
        QTest::addColumn<QString>("boyut");
        // Points rounded to whole numbers by the writer.
        QTest::newRow("dikey") << false << "595 x 842 pts (A4)";
        QTest::newRow("yatay") << true << "842 x 595 pts (A4)";
    }

    void pdf_sayfa_duzeni()
    {
        QFETCH(bool, yatay);
        QFETCH(QString, boyut);
        // The bool is formatted as 0 or 1, so the two rows write separate files.
        const QString yol = klasor.filePath(QStringLiteral("duzen-%1.pdf").arg(yatay));
        pdf_yaz(yol, QStringLiteral("İş listesi"), QStringLiteral("Ocak 2026"), ornek_bolumler(), yatay);
        const auto bilgi = pdf_bilgisi(yol);
        QCOMPARE(bilgi.value(QStringLiteral("Page size")), boyut);
        QCOMPARE(bilgi.value(QStringLiteral("Title")), QStringLiteral("İş listesi"));
        QCOMPARE(bilgi.value(QStringLiteral("Creator")), QStringLiteral("Avelora"));
    }

    void pdf_icerigi_okunur()
    {
        const QString yol = klasor.filePath(QStringLiteral("icerik.pdf"));
        pdf_yaz(yol, QStringLiteral("Müvekkil <i>hesapları</i>"), QStringLiteral("Şubat & Mart"),
                ornek_bolumler());
        const QString metin = pdf_metni(yol);
        // The title and one table cell contain tags that must come back as plain text. "1.5" is
        // the double from the sample table, and "Kayıt yok." belongs to the section without rows.
        for (const char* beklenen :
             {"Avelora", "05.01.2026 14:30", "Müvekkil <i>hesapları</i>", "Şubat & Mart",
              "Özet: Çağrı & Şükrü", "Toplam", "12.345,67 ₺", "Iğdır İcra Dairesi <b>kalın</b>",
              "ığüşöç İĞÜŞÖÇ", "−1.234,50 ₺", "8.750 ₺", "1.5", "Bekleyenler", "Kayıt yok.",
              "Avelora ile oluşturuldu."})
            QVERIFY2(metin.contains(QString::fromUtf8(beklenen)), beklenen);

        // Fonts are embedded, so the letters print the same on any computer.
        const QString yazitipleri =
            QString::fromUtf8(calistir_(QStringLiteral("pdffonts"), {yol}).metin);
        // pdffonts prints two heading lines first, the column names and a line of dashes, and
        // these are skipped.
        const QStringList satirlar = yazitipleri.split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!satirlar.isEmpty());
        // The embedded flag is counted from the end, because the font type can contain a space and
        // shift the columns before it. The last five words are emb, sub, uni and the two numbers
        // of the object ID, so emb is the fifth from the end.
        for (const QString& s : satirlar)
            QVERIFY2(s.simplified().split(u' ').mid(s.simplified().split(u' ').size() - 5, 1) ==
                         QStringList{QStringLiteral("yes")},
                     qPrintable(s));
        // A substring search is used because the name of an embedded subset carries a prefix.
        QVERIFY(yazitipleri.contains(QStringLiteral("Fraunces")));
        QVERIFY(yazitipleri.contains(QStringLiteral("Inter")));
    }

    void pdf_sag_sutunlar_saga_dayali()
    {
        const QString yol = klasor.filePath(QStringLiteral("hiza.pdf"));
        Bolum b;
        b.sutunlar = {QStringLiteral("Ad"), QStringLiteral("Tutar")};
        b.sag = {1};
        // The longer name stands beside the shorter amount and the other way round, so the lira
        // signs line up only when the amounts are aligned on the right.
        b.satirlar = {{QStringLiteral("uzun bir açıklama metni"), QStringLiteral("5 ₺")},
                      {QStringLiteral("kısa"), QStringLiteral("1.000.000 ₺")}};
        pdf_yaz(yol, QStringLiteral("Hiza"), QString(), {b});
        // With -layout the right-aligned amounts end in the same column.
        const QStringList satirlar = pdf_metni(yol, true).split(u'\n');
        qsizetype bir = -1, iki = -1;
        for (const QString& s : satirlar) {
            if (s.contains(QStringLiteral("uzun bir")))
                bir = s.indexOf(QStringLiteral("₺"));
            if (s.contains(QStringLiteral("kısa")))
                iki = s.indexOf(QStringLiteral("₺"));
        }
        // This has to come before the comparison: if neither row were found, both positions would
        // be -1 and would count as equal.
        QVERIFY(bir > 0 && iki > 0);
        QCOMPARE(bir, iki);
    }

    void pdf_uzun_liste_sayfalara_bolunur()
    {
        const QString yol = klasor.filePath(QStringLiteral("uzun.pdf"));
        Bolum b;
        b.sutunlar = {QStringLiteral("No"), QStringLiteral("Ad")};
        for (int i = 1; i <= 300; ++i)
            b.satirlar << QVariantList{i, QStringLiteral("Satır %1").arg(i)};
        pdf_yaz(yol, QStringLiteral("Uzun"), QString(), {b});
        // Five pages for 300 rows allow an average of 60 rows per page.
        QVERIFY(pdf_bilgisi(yol).value(QStringLiteral("Pages")).toInt() >= 5);
        const QString metin = pdf_metni(yol);
        // The character after the number matters, because "Satır 1" alone would also match "Satır
        // 10" or "Satır 100".
        QVERIFY(metin.contains(QStringLiteral("Satır 1\n")) || metin.contains(QStringLiteral("Satır 1 ")));
        QVERIFY(metin.contains(QStringLiteral("Satır 300")));
    }

    // A long list is drawn page by page: every page repeats the column headings, no row is lost
    // and a long text wraps inside its column instead of running off the page.
    void pdf_cok_satir_her_sayfada_baslik()
    {
        const QString yol = klasor.filePath(QStringLiteral("cok-satir.pdf"));
        Bolum b;
        b.baslik = QStringLiteral("Dosyalar");
        b.sutunlar = {QStringLiteral("Sıra"), QStringLiteral("Esas No"), QStringLiteral("Açıklama"),
                      QStringLiteral("Tutar")};
        b.sag = {3};
        const int adet = 3000;
        for (int i = 1; i <= adet; ++i) {
            // Row 1500 gets 60 words and a distinct last word, so that the checks at the end can
            // tell whether wrapping lost any part of the text.
            const QString aciklama = i == 1500
                ? QStringLiteral("Uzun açıklama: ") + QStringLiteral("kelime ").repeated(60) + QStringLiteral("sonkelime")
                : QStringLiteral("Dosya %1 açıklaması").arg(i);
            b.satirlar << QVariantList{i, QStringLiteral("2026/%1").arg(i), aciklama,
                                       QStringLiteral("%1,00 ₺").arg(i)};
        }
        pdf_yaz(yol, QStringLiteral("Çok satırlı liste"), QStringLiteral("Ocak 2026"), {b});

        const int sayfa_sayisi = pdf_bilgisi(yol).value(QStringLiteral("Pages")).toInt();
        // 30 pages for 3000 rows allow an average of 100 rows per page.
        QVERIFY2(sayfa_sayisi >= 30, qPrintable(QString::number(sayfa_sayisi)));
        const QString metin = pdf_metni(yol);
        // pdftotext ends every page with a form feed.
        const QStringList sayfalar = metin.split(u'\f', Qt::SkipEmptyParts);
        // Compares the page counts of two separate programs. Empty parts are skipped because the
        // text also ends with a form feed, which would otherwise add a page.
        QCOMPARE(sayfalar.size(), sayfa_sayisi);
        for (qsizetype s = 0; s < sayfalar.size(); ++s)
            for (const char* baslik : {"Sıra", "Esas No", "Açıklama", "Tutar"})
                QVERIFY2(sayfalar.at(s).contains(QString::fromUtf8(baslik)),
                         qPrintable(QStringLiteral("sayfa %1: %2").arg(s + 1).arg(QString::fromUtf8(baslik))));
        for (int i = 1; i <= adet; ++i) {
            // The long row has no text of this form, so only its file number and amount are looked
            // for.
            if (i != 1500)
                QVERIFY2(metin.contains(QStringLiteral("Dosya %1 açıklaması").arg(i)), qPrintable(QString::number(i)));
            // The newline or space after the number keeps "2026/1" from being found inside
            // "2026/10".
            QVERIFY2(metin.contains(QStringLiteral("2026/%1\n").arg(i)) || metin.contains(QStringLiteral("2026/%1 ").arg(i)),
                     qPrintable(QString::number(i)));
            // pdftotext may put the lira sign on a line of its own.
            QVERIFY2(metin.contains(QStringLiteral("\n%1,00").arg(i)), qPrintable(QString::number(i)));
        }
        // The long text is all there, spread over several lines of its column.
        QVERIFY(metin.contains(QStringLiteral("Uzun açıklama:")));
        QVERIFY(metin.contains(QStringLiteral("sonkelime")));
        // "sonkelime" contains "kelime", so the plain count is 61 and the closing word has to be
        // subtracted to get 60.
        QCOMPARE(metin.count(QStringLiteral("kelime")) - metin.count(QStringLiteral("sonkelime")), 60);
        const QStringList duzen = pdf_metni(yol, true).split(u'\n');
        // With -layout each printed line is one line of text, so counting the lines that hold the
        // word shows whether the text was wrapped.
        const auto kelimeli = std::count_if(duzen.cbegin(), duzen.cend(), [](const QString& s) {
            return s.contains(QStringLiteral("kelime"));
        });
        QVERIFY2(kelimeli >= 3, qPrintable(QString::number(kelimeli)));
    }

    void html_her_metni_kacirir()
    {
        Bolum b;
        b.baslik = QStringLiteral("<h1>x</h1>");
        b.ozet = {{QStringLiteral("<u>ad</u>"), QStringLiteral("<img src=x>")}};
        b.sutunlar = {QStringLiteral("<th>")};
        b.satirlar = {{QStringLiteral("a & b \"c\"")}};
        const QString h = _pdf_html(QStringLiteral("<script>"), QStringLiteral("<br>"), {b});
        // Markup is placed in the title, the subtitle, a section heading, a summary pair, a column
        // heading and a cell, so that each way into the HTML is covered.
        for (const char* ham : {"<h1>", "<u>", "<img src=x>", "<th>x", "<script>", "<br>\"", "a & b"})
            QVERIFY2(!h.contains(QString::fromUtf8(ham)), ham);
        // The escaped forms must also be present; otherwise leaving the text out would pass.
        // Escaping twice fails too, because "&amp;lt;" doesn't contain "&lt;".
        for (const char* kacmis : {"&lt;h1&gt;", "&lt;u&gt;", "&lt;img src=x&gt;", "&lt;th&gt;",
                                   "&lt;script&gt;", "&lt;br&gt;", "a &amp; b &quot;c&quot;"})
            QVERIFY2(h.contains(QString::fromUtf8(kacmis)), kacmis);
    }

    void excel_okunur()
    {
        const QString yol = klasor.filePath(QStringLiteral("liste.xlsx"));
        // The slash and colon are replaced in the sheet name only. Cell A1 must keep the title as
        // given.
        excel_yaz(yol, QStringLiteral("Ocak/Şubat: özet"), QStringLiteral("İstanbul Barosu"),
                  ornek_bolumler());
        const auto k = kitabi_oku(yol);
        QVERIFY(!k.is_null());
        // This comparison ends the test if the sheet has another name, so the lookup below, on a
        // constant object, only runs with a key that exists.
        QCOMPARE(k["sayfalar"], nlohmann::json::parse(R"(["Ocak-Şubat- özet"])"));
        const auto& s = k["icerik"]["Ocak-Şubat- özet"];
        const auto& h = s["hucreler"];
        // Cells without content are missing from the JSON. An empty object takes their place, so
        // reading a field gives null and the comparison fails in the normal way.
        const auto hucre = [&](const char* ad) { return h.value(ad, nlohmann::json::object()); };

        QCOMPARE(hucre("A1")["deger"], "Ocak/Şubat: özet");
        QCOMPARE(hucre("A1")["kalin"], true);
        QCOMPARE(hucre("A1")["boyut"], 14);
        QCOMPARE(hucre("A2")["deger"], "İstanbul Barosu");
        QCOMPARE(hucre("A2")["kalin"], false);
        // Row 3 empty; section heading on row 4, bold 12 pt.
        QVERIFY(!h.contains("A3"));
        QCOMPARE(hucre("A4")["deger"], "Özet: Çağrı & Şükrü");
        QCOMPARE(hucre("A4")["boyut"], 12);
        QCOMPARE(hucre("A4")["kalin"], true);
        // Summary pairs: values unchanged (the money stays text, the count is a number).
        QCOMPARE(hucre("A5")["deger"], "Toplam");
        QCOMPARE(hucre("B5")["deger"], "12.345,67 ₺");
        // The type is checked too, because summary values bypass the money conversion that the
        // table cells get.
        QCOMPARE(hucre("B5")["tur"], "str");
        QCOMPARE(hucre("B6")["deger"], 3);
        QCOMPARE(hucre("B6")["tur"], "int");
        // Empty row 7; table section: heading row 8, header row 9.
        QVERIFY(!h.contains("A7"));
        QCOMPARE(hucre("A8")["deger"], "Hareketler");
        for (const char* ad : {"A9", "B9", "C9", "D9"}) {
            QCOMPARE(hucre(ad)["kalin"], true);
            // The colour is written as alpha, red, green and blue, so the leading FF means opaque.
            QCOMPARE(hucre(ad)["dolgu"], "FFE6E1D8");
        }
        QCOMPARE(hucre("C9")["deger"], "Tutar");
        QCOMPARE(hucre("C9")["hiza"], "right");
        // A column outside sag gets no alignment at all, which the reader reports as null.
        QVERIFY(hucre("A9")["hiza"].is_null());
        // Body: money as numbers, right-aligned; text stays text.
        QCOMPARE(hucre("B10")["deger"], "Iğdır İcra Dairesi <b>kalın</b>");
        QCOMPARE(hucre("B10")["hiza"], nullptr);
        QCOMPARE(hucre("C10")["deger"], -1234.5);
        QCOMPARE(hucre("C10")["tur"], "float");
        QCOMPARE(hucre("C10")["hiza"], "right");
        // The reader may deliver a whole amount as an int. JSON numbers compare by value, so 8750
        // matches either way.
        QCOMPARE(hucre("C11")["deger"], 8750);
        QCOMPARE(hucre("D11")["deger"], 1.5);
        QCOMPARE(hucre("D10")["hiza"], "right");
        QCOMPARE(hucre("C12")["deger"], "—");
        QCOMPARE(hucre("C12")["tur"], "str");
        QCOMPARE(hucre("A10")["deger"], "05.01.2026");
        QCOMPARE(hucre("A10")["tur"], "str");
        QCOMPARE(hucre("B11")["deger"], "ığüşöç İĞÜŞÖÇ");
        // Empty row 13; the table without rows keeps only its heading row and header.
        QCOMPARE(hucre("A14")["deger"], "Bekleyenler");
        QCOMPARE(hucre("A15")["deger"], "Ad");
        QCOMPARE(hucre("B15")["deger"], "Durum");
        // The PDF prints "Kayıt yok." for a section without rows, but the workbook has no such
        // line.
        QVERIFY(!h.contains("A16"));

        // Widths: longest body value + 2, at least 8; columns A and B only from body rows. The
        // file stores Excel's padded width (w + 0.71), hence the whole part.
        const auto g = genislikler(s["genislik"]);
        QCOMPARE(g.value("A"), 12);  // "05.01.2026" is 10 long
        QCOMPARE(g.value("B"), 33);  // "Iğdır İcra Dairesi <b>kalın</b>" is 31 long
        QCOMPARE(g.value("C"), 13);  // "−1.234,50 ₺" is 11 long
        // The longest value in this column is "1.5", so 3 + 2 = 5 is raised to the minimum of 8.
        QCOMPARE(g.value("D"), 8);
    }

    void excel_genislik_sinirlari()
    {
        const QString yol = klasor.filePath(QStringLiteral("genislik.xlsx"));
        Bolum b;
        b.sutunlar = {QStringLiteral("Uzun"), QStringLiteral("Kısa"), QStringLiteral("Boş")};
        b.satirlar = {{QString(100, u'x'), QStringLiteral("ab")}};
        excel_yaz(yol, QString(200, u'T'), QString(), {b});
        // The 200 character title is cut to 31 for the sheet name, which is the key needed here.
        const auto g = genislikler(kitabi_oku(yol)["icerik"]["TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"]["genislik"]);
        // 100 + 2 would be 102, so the upper limit of 60 applies. The title in A1 is longer still
        // and has no effect.
        QCOMPARE(g.value("A"), 60);
        QCOMPARE(g.value("B"), 8);
        // The only row has two cells. A heading alone doesn't set a width, so column C has no
        // entry.
        QVERIFY(!g.contains("C"));
    }

    void excel_coklu_sayfalar()
    {
        const QString yol = klasor.filePath(QStringLiteral("coklu.xlsx"));
        Bolum b;
        b.sutunlar = {QStringLiteral("Ad")};
        b.satirlar = {{QStringLiteral("bir")}};
        excel_coklu_yaz(yol, {{QStringLiteral("Dosyalar"), QString(), {b}},
                              {QStringLiteral("Dosyalar"), QString(), {b}},
                              {QStringLiteral("DOSYALAR"), QString(), {b}},
                              {QStringLiteral("'İşler'"), QString(), {b}},
                              {QStringLiteral("işler"), QString(), {b}}});
        // Each name is checked against those already given out, ignoring case. "DOSYALAR" clashes
        // with the first two sheets and gets 3. "'İşler'" loses its apostrophes, and "işler" then
        // clashes with it under the Turkish rule.
        QCOMPARE(kitabi_oku(yol)["sayfalar"],
                 nlohmann::json::parse(R"(["Dosyalar", "Dosyalar 2", "DOSYALAR 3", "İşler", "işler 2"])"));
    }

    void yazilamayan_yol_hata_verir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("excel") << "excel";
    }

    void yazilamayan_yol_hata_verir()
    {
        QFETCH(QString, tur);
        // The folders in this path are never created, so opening the file for writing must fail.
        const QString yol = klasor.filePath(QStringLiteral("olmayan/klasor/rapor.") + tur);
        bool firladi = false;
        try {
            if (tur == QLatin1String("pdf"))
                pdf_yaz(yol, QStringLiteral("x"), QString(), ornek_bolumler());
            else
                excel_yaz(yol, QStringLiteral("x"), QString(), ornek_bolumler());
        } catch (const YazmaHatasi& h) {
            // The flag records that the exception arrived; without it, a writer that returned
            // quietly would skip the catch block and go unnoticed.
            firladi = true;
            QVERIFY(!h.aciklama.isEmpty());
        }
        QVERIFY(firladi);
        // A failed write must not leave a file behind that could be taken for a finished report.
        QVERIFY(!QFileInfo::exists(yol));
    }
};

AVELORA_TEST(TstRaporlar)
} // namespace tst_raporlar

#include "tst_raporlar.moc"
