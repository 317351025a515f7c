// Citation marks and statute texts: every occurrence marked whatever its capitals, the colour and
// tooltip by kind, removal that keeps the lawyer's own backgrounds and is one undo step, the
// mark-free copy, the requests of the band's " Kanun maddeleri", the statute dialog filling its
// cards as answers arrive (and dropping them after closing), the selected citation action, and
// the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"
#include "yapay_zeka/atiflar.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_atiflar {

// Backgrounds and tooltips of every character, as "colour|tooltip" ("" for none); the break
// between paragraphs counts as one unmarked character.
QStringList isaretler(const QTextDocument& belge)
{
    // The list index of an entry equals the document position of its character, because each
    // paragraph adds its characters and each break before a further paragraph adds one entry. For
    // the paragraphs "ab" and "c" the list has four entries: a, b, the break, c. The tests index
    // it with positions found in toPlainText(), where a break is also one character.
    QStringList l;
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        if (b != belge.begin())
            l << QString();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A background counts only if the property is set and its brush paints something. The
            // HexRgb name leaves out the alpha value, so a translucent mark reads the same as an
            // opaque one, and upper case lets the tests compare with literals such as "#FFFF00|".
            const QString arka = f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush
                                     ? f.background().color().name(QColor::HexRgb).toUpper()
                                     : QString();
            // A tooltip without a background still gives a non-empty entry, "|" plus the tooltip,
            // so a removal that clears the colour but forgets the tooltip shows up.
            const QString k = arka.isEmpty() && f.toolTip().isEmpty() ? QString() : arka + u'|' + f.toolTip();
            for (int i = 0; i < it.fragment().length(); ++i)
                l << k;
        }
    }
    return l;
}

// The positions of the characters whose background is `renk_adi`'s colour.
QList<int> boyali(const QTextDocument& belge, const QString& renk_adi)
{
    const QString aranan = renk_q(renk_adi).name(QColor::HexRgb).toUpper() + u'|';
    QList<int> l;
    const QStringList i = isaretler(belge);
    for (int k = 0; k < i.size(); ++k)
        if (i[k].startsWith(aranan))
            l << k;
    return l;
}

// Consecutive positions from bas on, uzunluk of them: aralik(5, 3) gives 5, 6, 7, and a length of
// 0 gives an empty list.
QList<int> aralik(int bas, int uzunluk)
{
    QList<int> l;
    for (int i = bas; i < bas + uzunluk; ++i)
        l << i;
    return l;
}

class TstAtiflar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // Runs after each test and each data row, also when a check failed and returned early, so no
    // open window or session reaches the next one.
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
    }

    // Each kind gets its colour and tooltip; every occurrence is marked, whatever its capitals.
    void vurgula_data()
    {
        // Every row uses the same citation text, the statute row too, because the test looks for
        // that text at known places; what varies is the kind, the verification flag and the look
        // they must lead to.
        QTest::addColumn<Kayit>("atif");
        QTest::addColumn<QString>("renk");
        QTest::addColumn<QString>("ipucu");
        QTest::newRow("kanun") << Kayit{{"tur", "kanun"}, {"metin", "Yargıtay 3. HD"}, {"kanun", "TCK"}, {"madde", "89"}}
                               << "vurgu-dogrulanmadi" << "Kanun maddesi: madde metniyle karşılaştır";
        QTest::newRow("kütüphanede bulunan karar")
            << Kayit{{"tur", "karar"}, {"metin", "Yargıtay 3. HD"}, {"dogrulandi", true}} << "vurgu-karar-var"
            << "Kütüphanende bulunan karar";
        QTest::newRow("bulunamayan karar")
            << Kayit{{"tur", "karar"}, {"metin", "Yargıtay 3. HD"}, {"dogrulandi", false}} << "vurgu-karar-yok"
            << "Kütüphanende BULUNAMAYAN karar: doğrula ya da sil";
        // Neither the kind "ictihat" nor the absent dogrulandi makes the citation count as found:
        // it looks like a decision with dogrulandi false.
        QTest::newRow("doğrulanmadı bilgisi yok") << Kayit{{"tur", "ictihat"}, {"metin", "Yargıtay 3. HD"}}
                                                   << "vurgu-karar-yok"
                                                   << "Kütüphanende BULUNAMAYAN karar: doğrula ya da sil";
    }
    void vurgula()
    {
        QFETCH(Kayit, atif);
        QFETCH(QString, renk);
        QFETCH(QString, ipucu);
        QTextDocument belge;
        //                      0         1         2         3         4         5
        //                      012345678901234567890123456789012345678901234567890123
        belge.setHtml(QStringLiteral("<p>Bkz. <b>Yargıtay 3. HD</b> kararı; ayrıca YARGITAY 3. hd.</p>"));
        // Positions in the plain text are used as document positions. Here the first occurrence
        // starts at 5 and the second at 35, each 14 characters long.
        const QString duz = belge.toPlainText();
        const int ilk = int(duz.indexOf(QStringLiteral("Yargıtay 3. HD")));
        const int ikinci = int(duz.indexOf(QStringLiteral("YARGITAY 3. hd")));
        QVERIFY(ilk >= 0 && ikinci > ilk);
        yz::vurgula(&belge, Kayit::array({atif}));
        // Comparing the complete list catches marks that are too long as well as missing ones: it
        // must be exactly 5 to 18 and 35 to 48.
        QCOMPARE(boyali(belge, renk), aralik(ilk, 14) + aralik(ikinci, 14));
        const QStringList i = isaretler(belge);
        QVERIFY(i[ilk].endsWith(u'|' + ipucu));
        QVERIFY(i[ikinci + 13].endsWith(u'|' + ipucu));
        QCOMPARE(i[ilk - 1], QString());
        // The format is merged: the bold stays bold.
        QTextCursor c(&belge);
        // A cursor's charFormat() describes the character before it, so position ilk + 2 reads the
        // second letter, well inside the bold run.
        c.setPosition(ilk + 2);
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(belge.toPlainText(), duz);
    }

    // A citation whose text does not occur, or has no text, marks nothing.
    void vurgula_bulunmayan()
    {
        QTextDocument belge;
        belge.setPlainText(QStringLiteral("TCK m. 89 uyarınca"));
        // The entries are a text that is absent, a blank one, a missing one and an item that is
        // not an object at all; each has to be skipped without an exception.
        yz::vurgula(&belge, Kayit::parse(R"([{"tur":"kanun","metin":"CMK m. 100"},{"tur":"karar","metin":"  "},
                                             {"tur":"kanun"}, 5])"));
        QCOMPARE(isaretler(belge), QStringList(belge.toPlainText().size(), QString()));
        // setPlainText() leaves the undo history empty, so an available undo could only come from
        // the marking. A run with no match must not leave a step behind.
        QVERIFY(!belge.isUndoAvailable());
    }

    // Removal clears exactly the three highlight colours (also when stored with transparency),
    // keeps the lawyer's own backgrounds and formats, and one undo brings every mark back.
    void vurgulari_kaldir()
    {
        QTextDocument belge;
        belge.setHtml(QStringLiteral("<p><span style=\"background-color:#ffff00\">sarı not</span> TCK m. 89 ve "
                                     "<i>Yargıtay 3. HD</i>.</p><p>HMK m. 266; Danıştay 5. D.</p>"));
        belge.setUndoRedoEnabled(true);
        yz::vurgula(&belge, Kayit::parse(R"([{"tur":"kanun","metin":"TCK m. 89"},{"tur":"kanun","metin":"HMK m. 266"},
                                             {"tur":"karar","metin":"Yargıtay 3. HD","dogrulandi":true},
                                             {"tur":"karar","metin":"Danıştay 5. D.","dogrulandi":false}])"));
        // A mark copied in with transparency is a mark all the same.
        QTextCursor c(&belge);
        // The translucent colour is laid over "Danıştay", the first 8 characters of a citation
        // already marked, so that one citation now has two differing backgrounds.
        const int d = int(belge.toPlainText().indexOf(QStringLiteral("Danıştay")));
        c.setPosition(d);
        c.setPosition(d + 8, QTextCursor::KeepAnchor);
        QTextCharFormat saydam_isaret;
        QColor r = renk_q(QStringLiteral("vurgu-karar-yok"));
        r.setAlpha(120);
        saydam_isaret.setBackground(r);
        c.mergeCharFormat(saydam_isaret);
        const QStringList isaretli = isaretler(belge);
        // isaretler() ignores transparency and fonts; the HTML is kept as well so that the
        // comparison after the undo also covers the other formats.
        const QString html_once = belge.toHtml();

        const int n = yz::vurgulari_kaldir(&belge);
        // Four citations were marked. The lower bound leaves open whether the one split by the
        // translucent part counts once or twice.
        QVERIFY2(n >= 4, qPrintable(QString::number(n)));
        const QStringList sonra = isaretler(belge);
        for (int i = 0; i < sonra.size(); ++i) {
            // The yellow note "sarı not" occupies positions 0 to 7 and must keep its background;
            // from 8 on, neither a colour nor a tooltip may be left.
            if (i < 8)
                QCOMPARE(sonra[i], QStringLiteral("#FFFF00|"));
            else
                QVERIFY2(sonra[i].isEmpty(), qPrintable(QString::number(i) + u' ' + sonra[i]));
        }
        const int y = int(belge.toPlainText().indexOf(QStringLiteral("Yargıtay")));
        c.setPosition(y + 2);
        QVERIFY(c.charFormat().fontItalic());
        // This second removal finds nothing and must not open an undo step, or the undo below
        // would take that back instead of the first removal.
        QCOMPARE(yz::vurgulari_kaldir(&belge), 0);

        belge.undo();
        QCOMPARE(isaretler(belge), isaretli);
        QCOMPARE(belge.toHtml(), html_once);
    }

    // The copy has no marks and the page keeps them; its text and other formats are the page's.
    void vurgusuz_kopya()
    {
        QTextDocument belge;
        belge.setHtml(QStringLiteral("<p align=\"center\"><b>ASLİYE CEZA MAHKEMESİ'NE</b></p><p>TCK m. 89 uyarınca "
                                     "<span style=\"background-color:#ccddee\">beraat</span></p>"));
        // A margin other than Qt's default of 4 shows that the copy takes over the document's
        // setting.
        belge.setDocumentMargin(76);
        yz::vurgula(&belge, Kayit::parse(R"([{"tur":"kanun","metin":"tck M. 89"}])"));
        // Taken after the marking, so the comparison below shows that making the copy leaves the
        // marks and the rest of the page's HTML as they were.
        const QString sayfa_once = belge.toHtml();
        const auto kopya = yz::vurgusuz_kopya(&belge);
        QCOMPARE(belge.toHtml(), sayfa_once);
        QCOMPARE(boyali(belge, QStringLiteral("vurgu-dogrulanmadi")).size(), 9);
        QCOMPARE(boyali(*kopya, QStringLiteral("vurgu-dogrulanmadi")), QList<int>());
        QCOMPARE(kopya->toPlainText(), belge.toPlainText());
        QCOMPARE(kopya->documentMargin(), 76.0);
        QCOMPARE(kopya->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(isaretler(*kopya).contains(QStringLiteral("#CCDDEE|")));
    }

    // The band's requests: the draft's statute citations that name their law, in order, then the
    // two articles of the warning; decisions are no statute articles.
    void taslak_madde_istekleri_data()
    {
        QTest::addColumn<Kayit>("atiflar");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("kanun atfı yok") << Kayit::parse(R"([{"tur":"karar","metin":"Yargıtay 3. HD","dogrulandi":true}])")
                                        << QStringList{"AVK 34 uyarıda", "KVKK 9 uyarıda"};
        QTest::newRow("boş") << Kayit::array() << QStringList{"AVK 34 uyarıda", "KVKK 9 uyarıda"};
        // Of the four entries two survive. "bir kanun" names no law, and the decision is left out
        // by its kind although it carries a law and an article. The article may be a string or a
        // number: 89 becomes "89".
        QTest::newRow("sırayla")
            << Kayit::parse(R"([{"tur":"kanun","metin":"HMK\u0027nın 266. maddesi","kanun":"HMK","madde":"266"},
                                {"tur":"kanun","metin":"bir kanun"},
                                {"tur":"karar","metin":"Danıştay 5. D.","kanun":"X","madde":"1"},
                                {"tur":"kanun","metin":"TCK m. 89","kanun":"TCK","madde":89}])")
            << QStringList{"HMK 266 HMK'nın 266. maddesi", "TCK 89 TCK m. 89", "AVK 34 uyarıda", "KVKK 9 uyarıda"};
    }
    void taslak_madde_istekleri()
    {
        QFETCH(Kayit, atiflar);
        QFETCH(QStringList, beklenen);
        QStringList l;
        // Each request is flattened to "law article text"; for the two warning articles the text
        // is the fixed word "uyarıda".
        for (const yz::MaddeIstegi& m : yz::taslak_madde_istekleri(atiflar))
            l << m.kanun + u' ' + m.madde + u' ' + m.metin;
        QCOMPARE(l, beklenen);
        QCOMPARE(yz::UYARI_MADDELERI().at(0).ad, QStringLiteral("Avukatlık Kanunu m. 34"));
        QCOMPARE(yz::UYARI_MADDELERI().at(1).ad, QStringLiteral("KVKK m. 9"));
    }

    // Two articles fetched side by side: the one that arrives first fills its card while the other
    // still loads; a failure names the error; the source link opens outside.
    void madde_diyalogu()
    {
        SahteKancalar k;
        SahteSunucu s;
        // kapi holds this answer back until birak("tck") is called, while the other two are
        // answered at once. That fixes the order of arrival without relying on timing.
        SahteYanit yavas = SahteYanit::json(200, R"({"kanun_adi":"Türk Ceza Kanunu","madde":"89",
            "baslik":"Taksirle yaralama","metin":"(1) Taksirle başkasının vücuduna acı veren…",
            "kaynak":"https:\/\/www.mevzuat.gov.tr/mevzuat?MevzuatNo=5237&MevzuatTur=1&MevzuatTertip=5",
            "alindi":"18.12.2026"})");
        yavas.kapi = QStringLiteral("tck");
        s.yanit("GET", "/mevzuat?kanun=TCK&madde=89", yavas);
        s.yanit("GET", "/mevzuat?kanun=AVK&madde=34", 200,
                R"({"kanun_adi":"Avukatlık Kanunu","madde":"34","metin":"Avukatlar, yüklendikleri görevleri…",
                    "kaynak":"https:\/\/www.mevzuat.gov.tr/mevzuat?MevzuatNo=1136","alindi":"17.12.2026"})");
        s.yanit("GET", "/mevzuat?kanun=KVKK&madde=9", 503, R"({"detail":{"kod":"mevzuat_ulasilamiyor"}})");
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit{{"ad", "Deniz"}});

        QWidget ust;
        // The dialog deletes itself on closing, so the test holds it by QPointer, which turns null
        // at that moment.
        QPointer<yz::MaddeDiyalogu> d = yz::madde_diyalogu_ac(
            &ust, {{"TCK", "89", "TCK m. 89", {}}, {"AVK", "34", "uyarıda", "Avukatlık Kanunu m. 34"},
                   {"KVKK", "9", "uyarıda", "KVKK m. 9"}});
        QCOMPARE(d->windowTitle(), QStringLiteral("Kanun maddeleri · mevzuat.gov.tr"));
        QCOMPARE(d->size(), QSize(820, 680));
        QCOMPARE(d->findChildren<QFrame*>(QStringLiteral("kart")).size(), 3);
        QVERIFY(!d->bos_metin());
        const auto& kartlar = d->kartlar();
        // No event has been processed since the opening, so the cards still show the loading
        // title, also those whose answers are not held. The first request has an empty ad and is
        // shown as "TCK m. 89"; the second shows its ad.
        QCOMPARE(kartlar[0].baslik->text(), QStringLiteral("TCK m. 89 · yükleniyor…"));
        QCOMPARE(kartlar[1].baslik->text(), QStringLiteral("Avukatlık Kanunu m. 34 · yükleniyor…"));
        QCOMPARE(kartlar[0].metin->text(), QString());
        QVERIFY(s.bekleyenleri_bekle(QStringLiteral("tck"), 1));

        // This answer has no baslik, so the title ends with the article number before the
        // quotation from the page. In the TCK answer the heading follows the number after a dot.
        QTRY_COMPARE(kartlar[1].baslik->text(), QStringLiteral("Avukatlık Kanunu m. 34   (yazıda: «uyarıda»)"));
        QCOMPARE(kartlar[1].metin->text(), QStringLiteral("Avukatlar, yüklendikleri görevleri…"));
        QTRY_COMPARE(kartlar[2].baslik->text(),
                     QStringLiteral("KVKK m. 9 · ") + metin(QStringLiteral("mevzuat_ulasilamiyor")));
        QCOMPARE(kartlar[0].baslik->text(), QStringLiteral("TCK m. 89 · yükleniyor…"));

        s.birak(QStringLiteral("tck"));
        QTRY_COMPARE(kartlar[0].baslik->text(),
                     QStringLiteral("Türk Ceza Kanunu m. 89 · Taksirle yaralama   (yazıda: «TCK m. 89»)"));
        QCOMPARE(kartlar[0].metin->text(), QStringLiteral("(1) Taksirle başkasının vücuduna acı veren…"));
        QVERIFY(kartlar[0].metin->textInteractionFlags() & Qt::TextSelectableByMouse);
        // The address is escaped for the attribute, with & as &amp;, while the visible link text
        // is the host alone; the date is the answer's alindi.
        QCOMPARE(kartlar[0].kaynak->text(),
                 QStringLiteral("Kaynak: <a href=\"https://www.mevzuat.gov.tr/mevzuat?MevzuatNo=5237&amp;MevzuatTur=1&amp;"
                                "MevzuatTertip=5\" style=\"color:%1;\">www.mevzuat.gov.tr</a> · 18.12.2026 tarihli kopya")
                     .arg(renk(QStringLiteral("brand"))));
        // The signal is emitted by hand in place of a click, with the unescaped address. The fake
        // hooks record the opened address in acilanlar.
        emit kartlar[0].kaynak->linkActivated(
            QStringLiteral("https://www.mevzuat.gov.tr/mevzuat?MevzuatNo=5237&MevzuatTur=1&MevzuatTertip=5"));
        QCOMPARE(k.acilanlar.size(), 1);
        QCOMPARE(k.acilanlar[0].host(), QStringLiteral("www.mevzuat.gov.tr"));

        // Closing deletes the dialog.
        d->close();
        // close() merely schedules the deletion, which runs when the event loop gets to it;
        // sending the deferred deletes here makes it happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d);
    }

    // An answer that arrives after the dialog closed changes nothing.
    void kapandiktan_sonra_gelen_cevap()
    {
        SahteSunucu s;
        SahteYanit yavas = SahteYanit::json(200, R"({"kanun_adi":"Türk Ceza Kanunu","madde":"89","metin":"metin",
                                                     "kaynak":"https:\/\/www.mevzuat.gov.tr/x","alindi":"1.1.2026"})");
        yavas.kapi = QStringLiteral("tck");
        s.yanit("GET", "/mevzuat?kanun=TCK&madde=89", yavas);
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit{{"ad", "Deniz"}});
        // On the stack the dialog outlives its own closing, so its cards can still be read
        // afterwards.
        yz::MaddeDiyalogu d(nullptr, {{"TCK", "89", "TCK m. 89", {}}});
        d.show();
        QVERIFY(s.bekleyenleri_bekle(QStringLiteral("tck"), 1));
        d.reject();
        s.birak(QStringLiteral("tck"));
        QVERIFY(s.istek_bekle(1));
        // Long enough for the answer to be delivered, were it not dropped.
        QTest::qWait(300);
        QCoreApplication::processEvents();
        QCOMPARE(d.kartlar()[0].baslik->text(), QStringLiteral("TCK m. 89 · yükleniyor…"));
        QCOMPARE(d.kartlar()[0].metin->text(), QString());
    }

    void madde_diyalogu_bos()
    {
        SahteSunucu s;
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit{{"ad", "Deniz"}});
        yz::MaddeDiyalogu d(nullptr, {});
        QVERIFY(d.bos_metin());
        QCOMPARE(d.bos_metin()->text(), QStringLiteral("Bu yazıda tanınan kanun maddesi atfı yok."));
        QVERIFY(d.kartlar().isEmpty());
        QTest::qWait(50);
        QVERIFY(s.istekler().empty());
    }

    // The selected citation: one card for the recognised article; the selection's paragraph
    // breaks become spaces. Nothing selected: the hint and nothing sent. A failure: its text.
    void secili_madde_data()
    {
        // bas and son are cursor positions for the selection. durum 0 means that no recognition
        // answer is set up, an empty kutu that a dialog must open, and an empty gonderilen that no
        // request may go out.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("son");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("gonderilen");
        QTest::addColumn<QString>("kutu");
        QTest::newRow("TCK m. 89") << "Sanık TCK m. 89 uyarınca" << 6 << 15 << 200
                                   << QByteArray(R"({"kanun":"TCK","madde":"89"})") << "TCK m. 89" << QString();
        // Position 20 lies after "maddesi": 7 characters, the break, then 12 more. The break is
        // sent as a space.
        QTest::newRow("iki satıra bölünmüş") << "HMK'nın\n266. maddesi gereği" << 0 << 20 << 200
                                             << QByteArray(R"({"kanun":"HMK","madde":"266"})")
                                             << "HMK'nın 266. maddesi" << QString();
        QTest::newRow("seçim yok") << "TCK m. 89" << 3 << 3 << 0 << QByteArray() << QString()
                                   << "Önce yazıdaki atfı seç (ör. \"TCK m. 89\").";
        QTest::newRow("yalnız boşluk") << "a     b" << 1 << 5 << 0 << QByteArray() << QString()
                                       << "Önce yazıdaki atfı seç (ör. \"TCK m. 89\").";
        QTest::newRow("atıf yok") << "bir metin" << 0 << 9 << 404
                                  << QByteArray(R"({"detail":{"kod":"mevzuat_atif_yok"}})") << "bir metin"
                                  << metin(QStringLiteral("mevzuat_atif_yok"));
        QTest::newRow("sunucu düştü") << "TCK m. 89" << 0 << 9 << 500 << QByteArray("bozuk") << "TCK m. 89"
                                      << metin(QStringLiteral("sunucu_hatasi"));
    }
    void secili_madde()
    {
        // This local variable hides the function metin() for the rest of the test, so the texts of
        // the error codes are looked up in the data function.
        QFETCH(QString, metin);
        QFETCH(int, bas);
        QFETCH(int, son);
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, gonderilen);
        QFETCH(QString, kutu);
        SahteKancalar k;
        SahteSunucu s;
        if (durum)
            s.yanit("GET", "/mevzuat/atif", durum, cevap);
        s.yanit("GET", "/mevzuat", 200, R"({"kanun_adi":"Kanun","madde":"1","metin":"m"})");
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit{{"ad", "Deniz"}});
        QWidget ust;
        auto* sayfa = new QTextEdit(&ust);
        sayfa->setPlainText(metin);
        QTextCursor c = sayfa->textCursor();
        c.setPosition(bas);
        c.setPosition(son, QTextCursor::KeepAnchor);
        sayfa->setTextCursor(c);
        yz::secili_maddeyi_goster(&ust, sayfa);
        if (!kutu.isEmpty()) {
            QTRY_COMPARE(k.kutular.size(), 1);
            QCOMPARE(k.kutular[0].baslik, QStringLiteral("Kanun maddesi"));
            QCOMPARE(k.kutular[0].metin, kutu);
            QVERIFY(!ust.findChild<yz::MaddeDiyalogu*>());
        } else {
            QTRY_VERIFY(ust.findChild<yz::MaddeDiyalogu*>());
            auto* d = ust.findChild<yz::MaddeDiyalogu*>();
            QCOMPARE(d->kartlar().size(), 1);
            // The quotation at the end is the selected text as it was sent, not the law and
            // article that the server recognised.
            QTRY_VERIFY(d->kartlar()[0].baslik->text().endsWith(QStringLiteral("   (yazıda: «") + gonderilen + "»)"));
            QVERIFY(k.kutular.isEmpty());
        }
        if (gonderilen.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(s.istekler().empty());
            return;
        }
        const KayitliIstek ilk = s.istekler().front();
        QCOMPARE(ilk.cozulmus_yol, QStringLiteral("/mevzuat/atif"));
        QCOMPARE(QUrlQuery(ilk.sorgu).queryItemValue(QStringLiteral("metin"), QUrl::FullyDecoded), gonderilen);
    }

    void erisim()
    {
        SahteSunucu s;
        s.yanit("GET", "/mevzuat", 200, R"({"kanun_adi":"Türk Ceza Kanunu","madde":"89","metin":"m",
                                               "kaynak":"https:\/\/www.mevzuat.gov.tr/x","alindi":"1.1.2026"})");
        oturum().ac(std::make_shared<ApiIstemcisi>(s.adres()), Kayit{{"ad", "Deniz"}});
        yz::MaddeDiyalogu d(nullptr, {{"TCK", "89", "TCK m. 89", {}}, {"AVK", "34", "uyarıda", "Avukatlık Kanunu m. 34"}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Waits for a filled card, so that the sweep also covers the source link and not just
        // loading titles.
        QTRY_VERIFY(d.kartlar()[1].kaynak->text().startsWith(QStringLiteral("Kaynak")));
        ERISIM_EKSIKSIZ(&d);
    }
};

AVELORA_TEST(TstAtiflar)
} // namespace tst_atiflar

#include "tst_atiflar.moc"
