// The sequence matcher: the longest matching block first, then both sides of it, ties to the
// earliest position, no element treated as junk however often it occurs; the operations cover
// both sequences in order. The expected operations are worked out by hand from that rule; the
// cases where a longest-common-subsequence diff would answer differently are marked.
#include "test_kaydi.h"
#include "fark.h"

#include <QtTest>

namespace tst_fark {

namespace {

QString yaz(const QList<fark::Opkod>& l)
{
    QStringList s;
    for (const fark::Opkod& o : l)
        s << QStringLiteral("%1 %2 %3 %4 %5").arg(fark::islem_adi(o.tur)).arg(o.i1).arg(o.i2).arg(o.j1).arg(o.j2);
    return s.join(QStringLiteral("; "));
}

QStringList kelimeler(const QString& m)
{
    return m.isEmpty() ? QStringList() : m.split(u' ');
}

// Every operation joins up with the previous one and together they cover both sequences; the
// equal ones hold equal elements.
template <class Dizi>
void tutarli(const Dizi& a, const Dizi& b, const QList<fark::Opkod>& l)
{
    int i = 0;
    int j = 0;
    for (const fark::Opkod& o : l) {
        QCOMPARE(o.i1, i);
        QCOMPARE(o.j1, j);
        if (o.tur == fark::Islem::esit)
            QCOMPARE(a.mid(o.i1, o.i2 - o.i1), b.mid(o.j1, o.j2 - o.j1));
        i = o.i2;
        j = o.j2;
    }
    QCOMPARE(i, int(a.size()));
    QCOMPARE(j, int(b.size()));
}

} // namespace

class TstFark : public QObject
{
    Q_OBJECT
private slots:
    void kelime_opkodlari_data()
    {
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bir kelime düzeltildi")
            << "davacı vekili olarak beyan ederiz" << "davacı vekili olarak beyan ederim"
            << "equal 0 4 0 4; replace 4 5 4 5";
        // The longest block "kesin hüküm" is taken first; nothing is left on its left in the new
        // text, so "bu şu o" come as inserted even though a subsequence diff would keep them.
        QTest::newRow("uzun blok tek kelimeleri ezer")
            << "ve bu ile şu da o kesin hüküm" << "kesin hüküm bu şu o"
            << "delete 0 6 0 0; equal 6 8 0 2; insert 8 8 2 5";
        // Equally long matches: the one starting earliest in the old text wins.
        QTest::newRow("eşit uzunlukta ilk gelen") << "A B" << "B A" << "insert 0 0 0 1; equal 0 1 1 2; delete 1 2 2 2";
        QTest::newRow("ortadan silme") << "a b X c" << "a b c" << "equal 0 2 0 2; delete 2 3 2 2; equal 3 4 2 3";
        QTest::newRow("sona ekleme") << "süre doldu" << "süre doldu ise" << "equal 0 2 0 2; insert 2 2 2 3";
        QTest::newRow("eski boş") << "" << "yeni metin" << "insert 0 0 0 2";
        QTest::newRow("yeni boş") << "eski metin" << "" << "delete 0 2 0 0";
        QTest::newRow("ikisi de boş") << "" << "" << "";
        QTest::newRow("aynı") << "aynı metin" << "aynı metin" << "equal 0 2 0 2";
    }
    void kelime_opkodlari()
    {
        QFETCH(QString, eski);
        QFETCH(QString, yeni);
        QFETCH(QString, beklenen);
        const QStringList a = kelimeler(eski);
        const QStringList b = kelimeler(yeni);
        const QList<fark::Opkod> l = fark::opkodlar(a, b);
        QCOMPARE(yaz(l), beklenen);
        tutarli(a, b, l);
    }

    void karakter_opkodlari_data()
    {
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("iki yandan") << "qabxcd" << "abycdf"
                                    << "delete 0 1 0 0; equal 1 3 0 2; replace 3 4 2 3; equal 4 6 3 5; insert 6 6 5 6";
        QTest::newRow("noktasız ı") << "yazim" << "yazım" << "equal 0 3 0 3; replace 3 4 3 4; equal 4 5 4 5";
        QTest::newRow("ters sıra") << "ab" << "ba" << "insert 0 0 0 1; equal 0 1 1 2; delete 1 2 2 2";
        QTest::newRow("harf eklendi") << "dilekce" << "dilekçe" << "equal 0 5 0 5; replace 5 6 5 6; equal 6 7 6 7";
        QTest::newRow("boşluk silindi") << "karar  verildi" << "karar verildi" << "equal 0 5 0 5; delete 5 6 5 5; equal 6 14 5 13";
        // An element found in more than 1% of a 200-element text stays an ordinary element: with
        // the junk heuristic on, the whole text would be one replacement.
        QTest::newRow("sık karakter çöp sayılmaz")
            << QString(250, u'a') << QString(u'b') + QString(250, u'a') << "insert 0 0 0 1; equal 0 250 1 251";
    }
    void karakter_opkodlari()
    {
        QFETCH(QString, eski);
        QFETCH(QString, yeni);
        QFETCH(QString, beklenen);
        const QList<fark::Opkod> l = fark::opkodlar(eski, yeni);
        QCOMPARE(yaz(l), beklenen);
        tutarli(eski, yeni, l);
    }

    // Matching blocks end with the sentinel and merge adjacent matches.
    void eslesen_bloklar()
    {
        const QList<fark::Blok> l = fark::eslesen_bloklar(QStringLiteral("abxcd"), QStringLiteral("abcd"));
        const QList<fark::Blok> beklenen{{0, 0, 2}, {3, 2, 2}, {5, 4, 0}};
        QCOMPARE(l, beklenen);
        const QList<fark::Blok> tek =
            fark::eslesen_bloklar(QStringList{"x", "y", "z"}, QStringList{"x", "y", "z"});
        QCOMPARE(tek, (QList<fark::Blok>{{0, 0, 3}, {3, 3, 0}}));
    }
};

AVELORA_TEST(TstFark)
} // namespace tst_fark

#include "tst_fark.moc"
