// The decision library's rules without widgets: the line under a citation (summary cut or text
// match), the "Diğer" court filter and its query, relation names and colours with their
// fall-backs, chamber examples, selector entries, link labels and the export rows.
#include "test_kaydi.h"
#include "kutuphane.h"
#include "oturum.h"
#include "test_ortami.h"

#include <QtTest>

namespace tst_kutuphane_kurallari {

// Plain calls with no server and no window: each test feeds one record or key to a kutuphane
// function and compares what comes back. Most are pairs of slots, where the one ending in _data
// fills a table and the other runs once per row. Relation and court names are looked up in the
// session, so the tests that need a name table open the session themselves, and the others see the
// built-in fall-backs.
class TstKutuphaneKurallari : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // iliskiler and rapor_satiri open the session with their own name tables. Without the reset
    // after each row those names would still be there for a later row that expects the fall-backs.
    void cleanup() { oturum().sifirla(); }

    void kisalt_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        // Exactly the limit. The two rows built from it fix the edge: 220 characters stay as they
        // are, one more brings the cut.
        const QString a220(220, u'a');
        QTest::newRow("boş") << QString() << QString();
        QTest::newRow("kısa") << QStringLiteral("İlke cümlesi.") << QStringLiteral("İlke cümlesi.");
        QTest::newRow("tam 220 kesilmez") << a220 << a220;
        // The mark comes on top of the limit: 220 letters are kept and "…" is added, so a cut text
        // is 221 characters long.
        QTest::newRow("221 kesilir") << a220 + QStringLiteral("b") << a220 + QStringLiteral("…");
        QTest::newRow("300 karakter") << QString(300, u'ş') << QString(220, u'ş') + QStringLiteral("…");
        QTest::newRow("boşluklar tek boşluk") << QStringLiteral("  Fazla\tmesai\n\n  tanıkla   ispat  ")
                                               << QStringLiteral("Fazla mesai tanıkla ispat");
        // Collapsing comes first: 230 characters spread with line breaks fit once collapsed.
        QTest::newRow("daraltınca sığar") << QString(110, u'x') + QStringLiteral("\n\n\n\n\n\n\n\n\n\n") + QString(109, u'y')
                                           << QString(110, u'x') + QStringLiteral(" ") + QString(109, u'y');
        // A letter outside the basic plane counts once and is never cut in half.
        const QString yuz = QString::fromUcs4(U"\U0001D49C");
        // The letter takes two UTF-16 units, so this text has 221 characters in 223 units. The cut
        // keeps 219 plus one whole letter. Counting units instead would stop after 220 and leave
        // half a pair before the "…".
        QTest::newRow("vekil çift") << QString(219, u'a') + yuz + yuz << QString(219, u'a') + yuz + QStringLiteral("…");
    }
    void kisalt()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(kutuphane::kisalt(metin), beklenen);
    }

    void alt_satir_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<bool>("eslesti");
        // Qt Test turns a plain literal into a QString, read as UTF-8, when it is streamed into a
        // row. That is why the columns can be QString while the rows hold bare text.
        QTest::newRow("özet") << R"({"ozet":"İşçinin fazla mesaisi tanıkla ispatlanabilir."})"
                              << "İşçinin fazla mesaisi tanıkla ispatlanabilir." << false;
        // A match in the full text wins over the summary. Its white space is collapsed and its
        // ends trimmed, then "…" is set on both sides because it is a piece from the middle of the
        // text.
        QTest::newRow("metinde eşleşme özetin yerine")
            << R"({"ozet":"Özet","eslesen":"  bordroların  ihtirazi\n kayıtsız  imzalanması "})"
            << "Metinde: …bordroların ihtirazi kayıtsız imzalanması…" << true;
        // A match made of spaces counts as no match, both for the line and for metinde_eslesti.
        QTest::newRow("boş eşleşme özete bırakır") << R"({"ozet":"Özet","eslesen":"   "})" << "Özet" << false;
        // A null summary is read as empty text, and the line is then empty too.
        QTest::newRow("hiçbiri") << R"({"ozet":null})" << "" << false;
    }
    void alt_satir()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, beklenen);
        QFETCH(bool, eslesti);
        const Kayit k = kayit::coz(kayit.toUtf8());
        QCOMPARE(kutuphane::alt_satir(k), beklenen);
        // Both functions must agree on the same record: the flag is true exactly where the line
        // begins with "Metinde:".
        QCOMPARE(kutuphane::metinde_eslesti(k), eslesti);
    }

    void diger_daraltma_data()
    {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QStringList>("kalan");
        // An empty text here stands for no query at all, which the test checks separately with
        // has_value.
        QTest::addColumn<QString>("sorgu");
        QTest::newRow("tümü") << "tumu" << QStringList{"1", "2", "3", "4", "5", "6"} << "";
        // Drops the three courts with a button of their own, yargitay, danistay and aym. What
        // stays is bam, diger and the record whose court is null. No single key covers these, so
        // nothing is sent to the server and the narrowing is done on the answer.
        QTest::newRow("diğer") << "diger" << QStringList{"4", "5", "6"} << "";
        // The server filters a named court; the page does not narrow again.
        QTest::newRow("yargıtay") << "yargitay" << QStringList{"1", "2", "3", "4", "5", "6"} << "yargitay";
        QTest::newRow("aym") << "aym" << QStringList{"1", "2", "3", "4", "5", "6"} << "aym";
    }
    void diger_daraltma()
    {
        QFETCH(QString, filtre);
        QFETCH(QStringList, kalan);
        QFETCH(QString, sorgu);
        const Kayit liste = kayit::coz(R"([{"id":"1","mahkeme":"yargitay"},{"id":"2","mahkeme":"danistay"},
            {"id":"3","mahkeme":"aym"},{"id":"4","mahkeme":"bam"},{"id":"5","mahkeme":"diger"},{"id":"6","mahkeme":null}])");
        QStringList idler;
        for (const Kayit& k : kutuphane::filtreye_daralt(liste, filtre))
            idler << kayit::metin(k, "id");
        QCOMPARE(idler, kalan);
        QCOMPARE(kutuphane::mahkeme_sorgusu(filtre).value_or(QString()), sorgu);
        // value_or above turns a missing query into empty text, so an empty query and no query
        // would look alike there. This line tells them apart.
        QCOMPARE(kutuphane::mahkeme_sorgusu(filtre).has_value(), !sorgu.isEmpty());
    }

    void iliskiler_data()
    {
        QTest::addColumn<bool>("referansli");
        QTest::addColumn<QString>("iliski");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("renk");
        // The first rows run with no name table in the session, so the names come from the
        // built-in fall-backs.
        QTest::newRow("lehe yedek") << false << "lehe" << "Lehe" << "evrak";
        QTest::newRow("aleyhe yedek") << false << "aleyhe" << "Aleyhe" << "sure";
        QTest::newRow("bilgi yedek") << false << "bilgi" << "Bilgi için" << "notr";
        // A relation known nowhere is shown by its own key in the neutral colour, so it is neither
        // blank nor an error.
        QTest::newRow("bilinmeyen") << false << "tarafsiz" << "tarafsiz" << "notr";
        // The table changes the name only. The colour stays "evrak", as in the row without a
        // table.
        QTest::newRow("referanstan") << true << "lehe" << "Lehimize" << "evrak";
        // The fall-back works for each key on its own: this table names lehe and aleyhe but not
        // bilgi, and bilgi still gets its built-in name.
        QTest::newRow("referansta yok, yedek") << true << "bilgi" << "Bilgi için" << "notr";
    }
    void iliskiler()
    {
        QFETCH(bool, referansli);
        QFETCH(QString, iliski);
        QFETCH(QString, ad);
        QFETCH(QString, renk);
        if (referansli)
            oturum().ac(nullptr, Kayit{{"ad", "Test"}},
                        kayit::coz(R"({"karar_iliskileri":{"aleyhe":"Aleyhimize","lehe":"Lehimize"}})"));
        QCOMPARE(kutuphane::iliski_adi(iliski), ad);
        QCOMPARE(kutuphane::iliski_rengi(iliski), renk);
    }

    void daire_ornegi_data()
    {
        QTest::addColumn<QString>("mahkeme");
        QTest::addColumn<QString>("ornek");
        QTest::newRow("danistay") << "danistay" << "ör. 10. Daire ya da İdari Dava Daireleri Kurulu";
        QTest::newRow("bam") << "bam" << "ör. İstanbul BAM 15. Hukuk Dairesi";
        QTest::newRow("bim") << "bim" << "ör. Ankara BİM 2. İdari Dava Dairesi";
        QTest::newRow("aym") << "aym" << "ör. Genel Kurul ya da Birinci Bölüm";
        QTest::newRow("ilk_derece") << "ilk_derece" << "ör. Ankara 3. İş Mahkemesi";
        // A description in place of an example, since this choice has no typical chamber name to
        // show.
        QTest::newRow("diger") << "diger" << "Kararı veren yer";
        // Empty text means there is no example. A known court without one and an unknown court
        // give the same result.
        QTest::newRow("yargitay yok") << "yargitay" << "";
        QTest::newRow("bilinmeyen yok") << "sayistay" << "";
    }
    void daire_ornegi()
    {
        QFETCH(QString, mahkeme);
        QFETCH(QString, ornek);
        QCOMPARE(kutuphane::daire_ornegi(mahkeme), ornek);
    }

    void secim_metni_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("ayri");
        QTest::newRow("ad ve atıf") << R"({"baslik":"Fazla mesai","atif":"Yargıtay 9. HD, 2024/1 E."})"
                                    << "Fazla mesai · Yargıtay 9. HD, 2024/1 E." << true;
        // When name and citation are equal the text appears once and baslik_ayri is false. The
        // pages use the same rule to leave out the second line.
        QTest::newRow("ad atıfın aynısı") << R"({"baslik":"Yargıtay 9. HD, 2024/1 E.","atif":"Yargıtay 9. HD, 2024/1 E."})"
                                          << "Yargıtay 9. HD, 2024/1 E." << false;
        QTest::newRow("ad yok") << R"({"baslik":null,"atif":"Danıştay 10. D."})" << "Danıştay 10. D." << false;
        // With no citation the name stands alone, with no separator after it, and still counts as
        // a name of its own.
        QTest::newRow("atıf yok") << R"({"baslik":"Ad","atif":""})" << "Ad" << true;
    }
    void secim_metni()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, metin);
        QFETCH(bool, ayri);
        const Kayit k = kayit::coz(kayit.toUtf8());
        QCOMPARE(kutuphane::secim_metni(k), metin);
        QCOMPARE(kutuphane::baslik_ayri(k), ayri);
    }

    void dosya_parcalari_data()
    {
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("iki parça") << "2025/412 E. · İstanbul 3. İş" << "2025/412 E." << "İstanbul 3. İş";
        // Only the first separator splits. The later one stays inside the rest, so "İstanbul 3. İş
        // · Alacak" remains one piece.
        QTest::newRow("üç parça") << "2025/412 E. · İstanbul 3. İş · Alacak" << "2025/412 E." << "İstanbul 3. İş · Alacak";
        QTest::newRow("yalnız numara") << "2025/412 E." << "2025/412 E." << "";
        QTest::newRow("boş") << "" << "Dosya" << "";
    }
    void dosya_parcalari()
    {
        QFETCH(QString, etiket);
        QFETCH(QString, no);
        QFETCH(QString, kalan);
        const auto [n, k] = kutuphane::dosya_parcalari(etiket);
        QCOMPARE(n, no);
        QCOMPARE(k, kalan);
    }

    void rapor_satiri_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QStringList>("satir");
        // The cells follow the column order: the date turned from 2025-03-04 to 04.03.2025, the
        // court's name from the table, the citation, the name, the tags joined with commas, the
        // summary.
        QTest::newRow("tam") << R"({"karar_tarihi":"2025-03-04","mahkeme":"yargitay","atif":"Yargıtay 9. HD, 2024/1 E.",
                                    "baslik":"Fazla mesai","etiketler":["işçi","ispat"],"ozet":"Tanıkla ispat."})"
                             << QStringList{"04.03.2025", "Yargıtay", "Yargıtay 9. HD, 2024/1 E.", "Fazla mesai", "işçi, ispat",
                                            "Tanıkla ispat."};
        // The name column is left empty when it would repeat the citation. The null date and null
        // summary also become empty cells, so the row keeps its six columns.
        QTest::newRow("ad atıfla aynı, tarih yok")
            << R"({"karar_tarihi":null,"mahkeme":"bam","atif":"İstanbul BAM","baslik":"İstanbul BAM","etiketler":[],"ozet":null})"
            << QStringList{"", "Bölge Adliye Mahkemesi", "İstanbul BAM", "", "", ""};
        // A court missing from the table is shown by its key, and a date that cannot be read
        // becomes an empty cell. The record has no tags or summary fields at all, and these are
        // empty as well.
        QTest::newRow("mahkeme adı yok, okunmaz tarih")
            << R"({"karar_tarihi":"bozuk","mahkeme":"sayistay","atif":"X","baslik":null})"
            << QStringList{"", "sayistay", "X", "", "", ""};
    }
    void rapor_satiri()
    {
        QFETCH(QString, kayit);
        QFETCH(QStringList, satir);
        // Opened inside the test because the court names must be in the session before
        // rapor_satiri is called.
        oturum().ac(nullptr, Kayit{{"ad", "Test"}},
                    kayit::coz(R"({"karar_mahkemeleri":{"yargitay":"Yargıtay","bam":"Bölge Adliye Mahkemesi"}})"));
        QCOMPARE(kutuphane::rapor_satiri(kayit::coz(kayit.toUtf8())), satir);
        const raporlar::Bolum b = kutuphane::rapor_bolumu(Kayit::array({kayit::coz(kayit.toUtf8())}));
        QCOMPARE(b.sutunlar, (QStringList{"Tarih", "Mahkeme", "Atıf", "Ad", "Etiketler", "Özet"}));
        QCOMPARE(b.satirlar.size(), 1);
        // As many cells as there are columns; a shorter row would move the later values under the
        // wrong headings.
        QCOMPARE(b.satirlar.at(0).size(), 6);
        QCOMPARE(b.satirlar.at(0).at(3).toString(), satir.at(3));
    }
};

AVELORA_TEST(TstKutuphaneKurallari)
} // namespace tst_kutuphane_kurallari

#include "tst_kutuphane_kurallari.moc"
