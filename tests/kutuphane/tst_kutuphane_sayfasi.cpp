// The library page against the scripted server: the empty state against "Bu aramaya uyan karar
// yok.", the court buttons and the "Diğer" narrowing on the wire and on screen, the rows (summary
// cut, text match, citation line, chips), the tag box and the search delay, newest answer wins,
// the export, and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "kutuphane/karar_satiri.h"
#include "kutuphane/kutuphane_sayfasi.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_kutuphane_sayfasi {

namespace {

// Five courts, two more than those with a named button. bam is there so that its full name can
// appear in the export although its rows are reached through "Diğer".
Kayit referans()
{
    return kayit::coz(R"({"karar_mahkemeleri":{"yargitay":"Yargıtay","danistay":"Danıştay","aym":"Anayasa Mahkemesi",
                           "bam":"Bölge Adliye Mahkemesi","diger":"Diğer"},
                           "karar_iliskileri":{"lehe":"Lehe","aleyhe":"Aleyhe","bilgi":"Bilgi için"}})");
}

// The tags offered by the tag box. The tests choose "kira", so it has to be in this list.
Kayit listeler() { return kayit::coz(R"({"karar_etiketi":["işçi","kira"]})"); }

// Four records, each for a different case. k1 has a long summary, tags, a document and linked
// files. k2 has a match in the text and a name equal to its citation. k3 has a null summary and a
// court without a button. k4 has an empty summary and a name of its own.
QByteArray kararlar()
{
    // The double backslashes leave \n and \t as JSON escapes, which the parser turns into real
    // white space. A bare line break inside a JSON string would not parse.
    const QString uzun = QString(150, u'a') + QStringLiteral("  \\n\\t ") + QString(150, u'b');
    return QStringLiteral(R"({"kararlar":[
      {"id":"k1","mahkeme":"yargitay","baslik":"Fazla mesainin tanıkla ispatı","atif":"Yargıtay 9. HD, 2024/1234 E.",
       "karar_tarihi":"2025-03-04","ozet":"%1","etiketler":["işçi","ispat"],"belge_id":"b1","dosya_sayisi":2},
      {"id":"k2","mahkeme":"danistay","baslik":"Danıştay 10. D., 2023/5 E.","atif":"Danıştay 10. D., 2023/5 E.",
       "karar_tarihi":null,"ozet":"Kısa özet","etiketler":[],"belge_id":null,"dosya_sayisi":0,
       "eslesen":"  kira   bedelinin\n tespiti "},
      {"id":"k3","mahkeme":"bam","baslik":"İstanbul BAM 15. HD","atif":"İstanbul BAM 15. HD","karar_tarihi":"2024-01-02",
       "ozet":null,"etiketler":["kira"],"belge_id":null,"dosya_sayisi":1},
      {"id":"k4","mahkeme":"aym","baslik":"Bireysel başvuru","atif":"AYM Genel Kurul","karar_tarihi":null,"ozet":"",
       "etiketler":[],"belge_id":null,"dosya_sayisi":0}]})").arg(uzun).toUtf8();
}

QStringList gorunen_idler(const KutuphaneSayfasi& s)
{
    QStringList l;
    // Reads the rows in the order the page holds them, so a comparison checks the order as well as
    // the choice of records.
    for (KararSatiri* r : s.satirlar)
        l << r->kimlik();
    return l;
}

QString sorgu_degeri(const KayitliIstek& i, const QString& ad)
{
    // Fully decoded, so the result can be compared with plain text even when the query was
    // percent-encoded on the wire. A missing name gives empty text.
    return QUrlQuery(i.sorgu).queryItemValue(ad, QUrl::FullyDecoded);
}

} // namespace

// Two ways of driving the page are used. Tests of what is shown call listeyi_doldur with a record
// and need no server; tests of what is asked put a scripted server in the session, work the
// controls and read the logged queries by index. That second way depends on each change of a
// control sending one request, so the count passed to istek_bekle goes up by one per step.
class TstKutuphaneSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, referans(), listeler()); }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    void gorunum_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<bool>("etiketli");
        QTest::addColumn<int>("gorunum");
        // The empty-library view needs all three at once: no search text, the "tumu" filter and no
        // tag. Each row below changes one of them and expects the list view with its "no match"
        // text.
        QTest::newRow("kütüphane boş") << "" << "tumu" << false << int(KutuphaneSayfasi::BOS);
        QTest::newRow("arama eşleşmedi") << "zamanaşımı" << "tumu" << false << int(KutuphaneSayfasi::LISTE);
        QTest::newRow("danıştay boş") << "" << "danistay" << false << int(KutuphaneSayfasi::LISTE);
        QTest::newRow("diğer boş") << "" << "diger" << false << int(KutuphaneSayfasi::LISTE);
        QTest::newRow("etiket boş") << "" << "tumu" << true << int(KutuphaneSayfasi::LISTE);
    }
    void gorunum()
    {
        QFETCH(QString, arama);
        QFETCH(QString, filtre);
        QFETCH(bool, etiketli);
        QFETCH(int, gorunum);
        KutuphaneSayfasi s;
        // Search, filter and tag are set before the list is filled, because the choice between the
        // two views depends on them when the answer is empty.
        s.arama->setText(arama);
        s.filtre_sec(filtre);
        if (etiketli)
            kutuyu_sec(s.etiket_kutusu, QStringLiteral("kira"));
        s.listeyi_doldur(kayit::coz(R"({"kararlar":[]})"));
        QCOMPARE(int(s.gorunum()), gorunum);
        if (gorunum == KutuphaneSayfasi::LISTE) {
            // isHidden and not isVisible: the page is never shown in this test, so isVisible would
            // be false for the label in any case.
            QVERIFY(!s.eslesme_yok->isHidden());
            QCOMPARE(s.eslesme_yok->text(), QStringLiteral("Bu aramaya uyan karar yok."));
        }
        // The same page then gets records. The list view must come up under any of the filters and
        // the "no match" text must go away again.
        s.listeyi_doldur(kayit::coz(kararlar()));
        QCOMPARE(int(s.gorunum()), int(KutuphaneSayfasi::LISTE));
        QVERIFY(s.eslesme_yok->isHidden());
    }

    // "Diğer" asks for every court and shows only the courts without a button; a named court is
    // asked for by its key.
    void mahkeme_suzgecleri()
    {
        SahteSunucu sunucu;
        // The same four records answer every query. Which rows remain therefore shows what the
        // page itself narrows, apart from what it asks for.
        sunucu.yanit("GET", "/kararlar", 200, kararlar());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        KutuphaneSayfasi s;
        s.resize(1100, 800);
        s.show();
        QVERIFY(sunucu.istek_bekle(1));
        QTRY_COMPARE(gorunen_idler(s), (QStringList{"k1", "k2", "k3", "k4"}));
        QCOMPARE(s.filtre_dugmeleri.value("tumu")->text(), QStringLiteral("Tümü"));
        QCOMPARE(s.filtre_dugmeleri.value("yargitay")->text(), QStringLiteral("Yargıtay"));
        QCOMPARE(s.filtre_dugmeleri.value("aym")->text(), QStringLiteral("Anayasa Mahkemesi"));
        QCOMPARE(s.filtre_dugmeleri.value("diger")->text(), QStringLiteral("Diğer"));

        s.filtre_dugmeleri.value("diger")->click();
        QVERIFY(sunucu.istek_bekle(2));
        // k1, k2 and k4 belong to courts with a button and are dropped on the page; only k3, from
        // bam, is left.
        QTRY_COMPARE(gorunen_idler(s), (QStringList{"k3"}));
        QVERIFY(!QUrlQuery(sunucu.istekler().at(1).sorgu).hasQueryItem(QStringLiteral("mahkeme")));
        // The export follows what is on screen: one row after the narrowing, although the server
        // sent four records.
        QCOMPARE(s.rapor().bolumler.at(0).satirlar.size(), 1);

        s.filtre_dugmeleri.value("danistay")->click();
        QVERIFY(sunucu.istek_bekle(3));
        QCOMPARE(sorgu_degeri(sunucu.istekler().at(2), "mahkeme"), QStringLiteral("danistay"));
        // All four rows come back, including other courts, because a named court is left to the
        // server and the scripted one does not filter.
        QTRY_COMPARE(gorunen_idler(s).size(), 4);
        QVERIFY(s.filtre_dugmeleri.value("danistay")->isChecked());
        // The court buttons exclude one another: choosing a new one must release the one before.
        QVERIFY(!s.filtre_dugmeleri.value("diger")->isChecked());

        kutuyu_sec(s.etiket_kutusu, QStringLiteral("kira"));
        QVERIFY(sunucu.istek_bekle(4));
        QCOMPARE(sorgu_degeri(sunucu.istekler().at(3), "etiket"), QStringLiteral("kira"));
        QCOMPARE(kancalar.kutular.size(), 0);
    }

    void satirlar()
    {
        KutuphaneSayfasi s;
        s.resize(1100, 800);
        s.show();
        s.listeyi_doldur(kayit::coz(kararlar()));
        QCOMPARE(s.satirlar.size(), 4);
        const KararSatiri* ilk = s.satirlar.at(0);
        QCOMPARE(ilk->baslik->text(), QStringLiteral("Fazla mesainin tanıkla ispatı"));
        QVERIFY(ilk->atif);
        QCOMPARE(ilk->atif->text(), QStringLiteral("Yargıtay 9. HD, 2024/1234 E."));
        // 300 characters of summary: the first 220 (white space collapsed) and "…".
        const QString beklenen = QString(150, u'a') + QStringLiteral(" ") + QString(69, u'b') + QStringLiteral("…");
        // Counted out: 150 letters a, one space for the collapsed run, then 69 letters b make 220,
        // and the remaining 81 letters are replaced by "…".
        QCOMPARE(ilk->alt_satir->text(), beklenen);
        QVERIFY(ilk->belge);
        QStringList cipler;
        // The chips have no members, so they are found by leaving out the three known labels and
        // collecting the texts of the rest.
        for (const QLabel* l : ilk->findChildren<QLabel*>())
            if (l != ilk->baslik && l != ilk->atif && l != ilk->alt_satir)
                cipler << l->text();
        QVERIFY(cipler.contains(QStringLiteral("2 dosya")));
        QVERIFY(cipler.contains(QStringLiteral("işçi")));
        QVERIFY(cipler.contains(QStringLiteral("ispat")));

        // A hit in the full text shows the match instead of the summary; the name is the citation,
        // so there is no second line.
        const KararSatiri* ikinci = s.satirlar.at(1);
        QCOMPARE(ikinci->alt_satir->text(), QStringLiteral("Metinde: …kira bedelinin tespiti…"));
        QVERIFY(!ikinci->atif);
        QVERIFY(!ikinci->belge);
        // k2 is linked to no case file. A count of zero must give no chip at all, not one that
        // says "0 dosya".
        for (const QLabel* l : ikinci->findChildren<QLabel*>())
            QVERIFY(!l->text().endsWith(QStringLiteral(" dosya")));
        // No summary, no line.
        QVERIFY(!s.satirlar.at(2)->alt_satir);
        // k3 has a null summary and k4 an empty one; both leave the pointer null, so no blank line
        // takes up room in the row.
        QVERIFY(!s.satirlar.at(3)->alt_satir);
    }

    // Typing waits 250 ms after the last keystroke; an older answer held back does not replace
    // the newer list.
    void arama_ve_en_yeni_cevap()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar", 200, kararlar());
        SahteYanit eski = SahteYanit::json(200, R"({"kararlar":[{"id":"eski","mahkeme":"bam","atif":"X","baslik":"X"}]})");
        // Holds this answer back under the name "eski" until birak is called with it. This lets
        // the test decide that the older answer arrives last.
        eski.kapi = QStringLiteral("eski");
        // An answer scripted with its query is used for that search, while the plain path above
        // serves the first load.
        sunucu.yanit("GET", "/kararlar?ara=kir", eski);
        sunucu.yanit("GET", "/kararlar?ara=kira", 200, R"({"kararlar":[{"id":"k2","mahkeme":"danistay","atif":"D","baslik":"D"}]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        KutuphaneSayfasi s;
        s.show();
        QVERIFY(sunucu.istek_bekle(1));
        QTRY_COMPARE(s.satirlar.size(), 4);
        // Three quick keystrokes must lead to one request. The index check at the end shows it:
        // the first load is 0, "kir" is 1 and "kira" is 2.
        QTest::keyClicks(s.arama, QStringLiteral("kir"));
        QVERIFY(s.arama_zamanlayici->isActive());
        QCOMPARE(s.arama_zamanlayici->interval(), 250);
        // The delay runs on this thread's event loop: wait while it turns.
        QTRY_VERIFY(sunucu.istekler().size() >= 2);
        // The request for "kir" has to be waiting at the server before the next letter is typed.
        // Otherwise there would be no older answer to compete with the newer one.
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("eski"), 1));
        QTest::keyClicks(s.arama, QStringLiteral("a"));
        QTRY_VERIFY(sunucu.istekler().size() >= 3);
        QTRY_COMPARE(gorunen_idler(s), (QStringList{"k2"}));
        // Let go only after the newer list is on screen, so a page that took any late answer would
        // now show the "eski" row.
        sunucu.birak(QStringLiteral("eski"));
        // Nothing is expected to happen, so there is no condition to wait for; 200 ms give the
        // late answer time to arrive and be dropped.
        QTest::qWait(200);
        QCOMPARE(gorunen_idler(s), (QStringList{"k2"}));
        QCOMPARE(sorgu_degeri(sunucu.istekler().at(2), "ara"), QStringLiteral("kira"));
    }

    void hata_sayfada()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar", 200, kararlar());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        KutuphaneSayfasi s;
        s.show();
        QTRY_COMPARE(s.satirlar.size(), 4);
        // From here on the path fails. The first load has already succeeded, so there are four
        // rows that the error could wrongly clear.
        sunucu.yanit("GET", "/kararlar", 500, R"({"hata":"sunucu_hatasi"})");
        s.filtre_sec(QStringLiteral("yargitay"));
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Kütüphane"));
        // What was shown stays.
        QCOMPARE(s.satirlar.size(), 4);
    }

    void disa_aktarma()
    {
        KutuphaneSayfasi s;
        s.listeyi_doldur(kayit::coz(kararlar()));
        // Built from the records the page was last given; neither a shown window nor a server is
        // needed.
        const disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Kütüphane"));
        QCOMPARE(r.alt_baslik, QStringLiteral("Emsal kararlar"));
        QCOMPARE(r.bolumler.size(), 1);
        const raporlar::Bolum& b = r.bolumler.at(0);
        QCOMPARE(b.sutunlar, (QStringList{"Tarih", "Mahkeme", "Atıf", "Ad", "Etiketler", "Özet"}));
        QCOMPARE(b.satirlar.size(), 4);
        QCOMPARE(b.satirlar.at(0).at(0).toString(), QStringLiteral("04.03.2025"));
        QCOMPARE(b.satirlar.at(0).at(1).toString(), QStringLiteral("Yargıtay"));
        QCOMPARE(b.satirlar.at(0).at(3).toString(), QStringLiteral("Fazla mesainin tanıkla ispatı"));
        QCOMPARE(b.satirlar.at(0).at(4).toString(), QStringLiteral("işçi, ispat"));
        // The name of k2 equals its citation, so its name cell is empty, as in the row the library
        // rules build.
        QCOMPARE(b.satirlar.at(1).at(3).toString(), QString());
        QCOMPARE(b.satirlar.at(2).at(1).toString(), QStringLiteral("Bölge Adliye Mahkemesi"));
    }

    void erisilebilirlik()
    {
        KutuphaneSayfasi s;
        s.resize(1100, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.listeyi_doldur(kayit::coz(R"({"kararlar":[]})"));
        // Swept once in the empty view and again with rows, since each state puts different
        // widgets on the page.
        ERISIM_EKSIKSIZ(&s);
        s.listeyi_doldur(kayit::coz(kararlar()));
        QCoreApplication::processEvents();
        ERISIM_EKSIKSIZ(&s);
        // Every card is a keyboard stop and opens with Enter.
        QSignalSpy acilan(s.satirlar.at(2), &KararSatiri::ac);
        // Enter goes to the card that has the focus, so the focus is set first. The signal must
        // then carry that card's own id, k3.
        s.satirlar.at(2)->setFocus();
        QTest::keyClick(s.satirlar.at(2), Qt::Key_Return);
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.at(0).at(0).toString(), QStringLiteral("k3"));
        QVERIFY(erisim::sekme_sirasi(&s).contains(s.satirlar.at(0)));
    }
};

AVELORA_TEST(TstKutuphaneSayfasi)
} // namespace tst_kutuphane_sayfasi

#include "tst_kutuphane_sayfasi.moc"
