// The letterhead and the template placeholders: court salutations, role names, the parties by
// side (common roles left out), the main number, the counsel line (never an office employee),
// placeholder filling with and without a case file, and names holding "&" or "<" shown as typed
// once the HTML is loaded into a document.
#include "test_kaydi.h"
#include "oturum.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yazi_basligi.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include "test_turleri.h"

namespace tst_yazi_basligi {

namespace {

// "tanik" stands in both the hukuk table and the common table under different names, so a test can
// tell which one wins. "ceza" holds a string instead of a table, so a role lookup there must cope
// with the wrong type.
Kayit referans()
{
    return Kayit::parse(R"({
        "taraf_rolleri": {
            "hukuk": {"davaci": "Davacı", "davali": "Davalı", "tanik": "Hukuk tanığı"},
            "ceza": "tablo değil"
        },
        "ortak_roller": {"tanik": "Tanık", "bilirkisi": "Bilirkişi", "karsi_vekil": "Karşı taraf vekili"}
    })");
}

// Two clients (one with "&", one with "<"), an attorney of the other side and a witness (common
// roles, never listed), one opponent.
Kayit ornek_dosya()
{
    // The appeal number comes before the first-instance one, so taking the first entry would give
    // 2026/3 instead of 2025/41. The second client comes after the opponent and has stray blanks
    // around the name, which makes both the grouping by side and the trimming visible in the
    // results.
    return Kayit::parse(R"({
        "no": 12, "yargi_kolu": "hukuk", "birim": "Bursa 2. Sulh Hukuk",
        "numaralar": [{"makam": "istinaf", "esas_no": "2026/3"}, {"makam": "ilk_derece", "esas_no": "2025/41"}],
        "taraflar": [
            {"ad": "Ayşe", "soyad": "Yılmaz & Ortakları", "rol": "davaci", "muvekkil_mi": true},
            {"ad": "Ali", "soyad": "Veli", "rol": "davali", "muvekkil_mi": false},
            {"ad": "Kemal", "soyad": "Vekil", "rol": "karsi_vekil", "muvekkil_mi": false},
            {"ad": " Mehmet", "soyad": "<Kaya> ", "rol": "davaci", "muvekkil_mi": true},
            {"ad": "Tamer", "soyad": "Tanık", "rol": "tanik", "muvekkil_mi": false}
        ]})");
}

// The lines a reader sees, each trimmed (non-breaking spaces become blanks in plain text).
QStringList gorunen_satirlar(const QString& html)
{
    // Loading into a document decodes the entities and drops the tags. A name such as "<Kaya>"
    // left unescaped would be parsed as a tag and vanish from the lines.
    QTextDocument belge;
    belge.setHtml(html);
    QStringList l;
    // Split keeps empty parts, so an empty paragraph stays in the list as "" and the expected
    // lists have to count it.
    for (const QString& s : belge.toPlainText().split(u'\n'))
        l << s.trimmed();
    return l;
}

} // namespace

class TstYaziBasligi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        // Runs before each data row. The blank after "Demir" is deliberate: the expected counsel
        // name has none.
        oturum().ac(nullptr, Kayit{{"tur", "avukat"}, {"ad", "Zeynep"}, {"soyad", "Demir "}}, referans());
        // With the clock fixed at 4 March 2026, {bugun} can be compared with the literal
        // 04.03.2026.
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    }
    void cleanup()
    {
        // The session and the clock outlive a single test, so both are put back after each row,
        // also when the row has failed.
        oturum().sifirla();
        tarih::saat_ayarla({});
    }

    // A blank unit gives an ellipsis to fill in. A unit that names its own kind of office
    // (Dairesi, Mahkemesi, Müdürlüğü, Başsavcılığı) takes just the case ending; otherwise
    // MAHKEMESİ is added first, as in "Bursa 2. Sulh Hukuk".
    void mahkeme_hitabi_data()
    {
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("hitap");
        QTest::newRow("birim yok") << "" << "… MAHKEMESİ'NE";
        QTest::newRow("yalnız boşluk") << "   " << "… MAHKEMESİ'NE";
        QTest::newRow("sulh hukuk") << "Bursa 2. Sulh Hukuk" << "BURSA 2. SULH HUKUK MAHKEMESİ'NE";
        // Needs Turkish upper-casing, where i becomes İ. QString::toUpper ignores the language and
        // would give "IZMIR 1. IŞ".
        QTest::newRow("küçük i ve ş") << "izmir 1. iş" << "İZMİR 1. İŞ MAHKEMESİ'NE";
        QTest::newRow("icra dairesi") << "Konya 4. İcra Dairesi" << "KONYA 4. İCRA DAİRESİ'NE";
        QTest::newRow("mahkemesi yazılı") << "Ankara 3. Asliye Ticaret Mahkemesi" << "ANKARA 3. ASLİYE TİCARET MAHKEMESİ'NE";
        QTest::newRow("müdürlük") << "Çankaya Tapu Müdürlüğü" << "ÇANKAYA TAPU MÜDÜRLÜĞÜ'NE";
        // The ending follows vowel harmony: after the back vowel of BAŞSAVCILIĞI it is 'NA, while
        // the rows above end in a front vowel and take 'NE.
        QTest::newRow("başsavcılık") << "Kayseri Cumhuriyet Başsavcılığı" << "KAYSERİ CUMHURİYET BAŞSAVCILIĞI'NA";
        // The unit already carries its ending, so it is upper-cased and no second 'NA is added.
        QTest::newRow("başsavcılık, ek zaten var") << "Kayseri Cumhuriyet Başsavcılığı'na" << "KAYSERİ CUMHURİYET BAŞSAVCILIĞI'NA";
    }
    void mahkeme_hitabi()
    {
        QFETCH(QString, birim);
        QFETCH(QString, hitap);
        QCOMPARE(yazi_basligi::_mahkeme_hitabi(Kayit{{"birim", ss(birim)}}), hitap);
        // The helper and the {mahkeme} placeholder must give the same text, here from a record
        // that holds nothing but the unit.
        QCOMPARE(yer_tutucu_degerleri(Kayit{{"birim", ss(birim)}}).value("{mahkeme}"), hitap);
    }

    // The name is looked up in the branch's own table, then in the common roles; if neither has
    // it, it is made from the key itself.
    void rol_adi_data()
    {
        QTest::addColumn<QString>("kol");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("ad");
        QTest::newRow("kolun adı") << "hukuk" << "davaci" << "Davacı";
        QTest::newRow("kolun adı ortak adın önünde") << "hukuk" << "tanik" << "Hukuk tanığı";
        QTest::newRow("ortak rol") << "hukuk" << "bilirkisi" << "Bilirkişi";
        QTest::newRow("bilinmeyen kol, ortak rol") << "idari" << "tanik" << "Tanık";
        // The "ceza" entry is a string, so it counts as having no names. "davali" is not a common
        // role either, which leaves the key with a capital first letter: "Davali", without the ı
        // of the table's "Davalı".
        QTest::newRow("kolun girdisi tablo değil") << "ceza" << "davali" << "Davali";
        // Underscores become blanks, the rest is lower-cased and the first letter is raised the
        // Turkish way, i to İ.
        QTest::newRow("hiçbirinde yok") << "hukuk" << "itiraz_eden_TARAF" << "İtiraz eden taraf";
        QTest::newRow("boş") << "hukuk" << "" << "";
    }
    void rol_adi()
    {
        QFETCH(QString, kol);
        QFETCH(QString, rol);
        QFETCH(QString, ad);
        QCOMPARE(yazi_basligi::_rol_adi(kol, rol), ad);
    }

    // The letterhead as a reader sees it, line by line ("" is an empty paragraph).
    void baslik_data()
    {
        QTest::addColumn<Kayit>("dosya");
        QTest::addColumn<bool>("konusuz");
        QTest::addColumn<QStringList>("satirlar");
        const QStringList ust = {"BURSA 2. SULH HUKUK MAHKEMESİ'NE", "", "DOSYA NO : 2025/41 E.", ""};
        // Clients come first in the order of the file, then one counsel line for both of them,
        // then the opponent. The witness and the other side's attorney are not clients either, but
        // their roles are among the common ones, so they must not turn up as opponents.
        const QStringList taraflar = {"DAVACI : Ayşe Yılmaz & Ortakları", "DAVACI : Mehmet <Kaya>", "VEKİLİ : Av. Zeynep Demir",
                                      "", "DAVALI : Ali Veli", ""};
        QTest::newRow("iki müvekkil, bir karşı taraf")
            << ornek_dosya() << false << ust + taraflar + QStringList{"KONU :", "", "AÇIKLAMALAR :", ""};
        QTest::newRow("konusuz") << ornek_dosya() << true << ust + taraflar;

        Kayit karsi_yalniz = ornek_dosya();
        // This party has no "muvekkil_mi" at all, and a missing flag counts as not a client.
        karsi_yalniz["taraflar"] = Kayit::parse(R"([{"ad": "Ali", "soyad": "Veli", "rol": "davali"}])");
        // The blank that closes the client block is written even when there are no clients, so two
        // empty lines stand before DAVALI: one from the number line and one from the empty block.
        QTest::newRow("müvekkil yok: vekil satırı yok")
            << karsi_yalniz << true << ust + QStringList{"", "DAVALI : Ali Veli", ""};

        Kayit muvekkil_yalniz = ornek_dosya();
        muvekkil_yalniz["taraflar"] = Kayit::parse(R"([{"ad": "Ayşe", "soyad": "Kara", "rol": "davaci", "muvekkil_mi": true}])");
        // With no opponent, their lines and the blank after them are both left out, so a single
        // empty line follows the counsel.
        QTest::newRow("karşı taraf yok") << muvekkil_yalniz << true
                                         << ust + QStringList{"DAVACI : Ayşe Kara", "VEKİLİ : Av. Zeynep Demir", ""};

        Kayit istinaf = Kayit::parse(R"({"birim": "", "numaralar": [{"makam": "istinaf", "esas_no": "2026/3"}], "taraflar": []})");
        // An appeal number does not count as the main one, so the DOSYA NO line goes together with
        // its blank. What remains is the salutation, the blank below it and the blank of the empty
        // client block.
        QTest::newRow("yalnız istinaf numarası, birim yok")
            << istinaf << true << QStringList{"… MAHKEMESİ'NE", "", ""};
        // Without a case file the salutation is an empty paragraph, not the ellipsis that a case
        // file without a unit gets.
        QTest::newRow("dosya yok") << Kayit() << false << QStringList{"", "", "", "KONU :", "", "AÇIKLAMALAR :", ""};
    }
    void baslik()
    {
        QFETCH(Kayit, dosya);
        QFETCH(bool, konusuz);
        QFETCH(QStringList, satirlar);
        // A data column cannot be left out of a row, so a null record stands for "no case file"
        // and is turned into an empty optional here.
        const std::optional<Kayit> d = dosya.is_null() ? std::nullopt : std::optional<Kayit>(dosya);
        QCOMPARE(gorunen_satirlar(baslik_html(d, konusuz)), satirlar);
    }

    // The salutation is centred and bold; a role label is bold, the name after it is not.
    void baslik_bicimi()
    {
        QTextDocument belge;
        belge.setHtml(baslik_html(ornek_dosya()));
        const QTextBlock hitap = belge.firstBlock();
        // The mask removes the vertical alignment bits, which would otherwise take part in the
        // comparison.
        QCOMPARE(hitap.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(hitap.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        QTextBlock davaci = belge.findBlock(0);
        while (davaci.isValid() && !davaci.text().startsWith(QStringLiteral("DAVACI")))
            davaci = davaci.next();
        // Ends the test if the search ran off the last block; the iterator below needs a real one.
        QVERIFY(davaci.isValid());
        QTextBlock::iterator it = davaci.begin();
        // A fragment ends where the character format changes, so a first fragment of exactly
        // "DAVACI" shows that the bold stops before the colon.
        QCOMPARE(it.fragment().text(), QStringLiteral("DAVACI"));
        QCOMPARE(it.fragment().charFormat().fontWeight(), int(QFont::Bold));
        ++it;
        QVERIFY(it.fragment().text().contains(QStringLiteral("Yılmaz & Ortakları")));
        QCOMPARE(it.fragment().charFormat().fontWeight(), int(QFont::Normal));
    }

    // The main number: first instance, else enforcement, else prosecution; nothing else counts.
    void ana_numara_data()
    {
        QTest::addColumn<QString>("numaralar");
        QTest::addColumn<QString>("esas");
        // The entry that should win is placed last here and in the next row, so the choice has to
        // come from "makam" and not from the position.
        QTest::newRow("ilk derece önce") << R"([{"makam":"icra","esas_no":"2025/9"},{"makam":"ilk_derece","esas_no":"2025/41"}])" << "2025/41";
        QTest::newRow("icra savcılıktan önce") << R"([{"makam":"savcilik","esas_no":"2024/7"},{"makam":"icra","esas_no":"2025/9"}])" << "2025/9";
        QTest::newRow("yalnız savcılık") << R"([{"makam":"savcilik","esas_no":"2024/7"}])" << "2024/7";
        QTest::newRow("yalnız istinaf") << R"([{"makam":"istinaf","esas_no":"2026/3"}])" << "";
        // A first-instance entry wins even when its number is empty. The result is no number at
        // all, not a fall back to 2025/9 of the enforcement office.
        QTest::newRow("ilk derece numarasız") << R"([{"makam":"ilk_derece","esas_no":""},{"makam":"icra","esas_no":"2025/9"}])" << "";
        QTest::newRow("numara yok") << "[]" << "";
    }
    void ana_numara()
    {
        QFETCH(QString, numaralar);
        QFETCH(QString, esas);
        Kayit dosya = ornek_dosya();
        dosya["numaralar"] = Kayit::parse(ss(numaralar));
        QCOMPARE(yer_tutucu_degerleri(dosya).value("{esas_no}"), esas);
        const QStringList satirlar = gorunen_satirlar(baslik_html(dosya));
        const QStringList dosya_no = satirlar.filter(QStringLiteral("DOSYA NO"));
        // With no main number the line must be missing altogether, not printed with an empty
        // value; otherwise it appears exactly once.
        QCOMPARE(dosya_no, esas.isEmpty() ? QStringList() : QStringList{"DOSYA NO : " + esas + " E."});
    }

    void doldurma_data()
    {
        QTest::addColumn<QString>("govde");
        QTest::addColumn<bool>("dosyali");
        QTest::addColumn<QString>("sonuc");
        // Placeholders that need a case file stay in the text as typed, so the same text can still
        // be filled once there is one.
        QTest::newRow("dosyasız: yalnız tarih ve vekil")
            << "<p>{mahkeme} {bugun} {vekil} {dosya_no} {taraflar}</p>" << false
            << "<p>{mahkeme} 04.03.2026 Av. Zeynep Demir {dosya_no} {taraflar}</p>";
        // The order is that of the record, client, opponent, client, and not grouped by side as in
        // the letterhead. Names are escaped and the line ends become <br>.
        QTest::newRow("taraflar satır satır, kayıttaki sırayla")
            << "<p>{taraflar}</p>" << true
            << "<p>DAVACI : Ayşe Yılmaz &amp; Ortakları<br>DAVALI : Ali Veli<br>DAVACI : Mehmet &lt;Kaya&gt;</p>";
        QTest::newRow("taraflar yanları")
            << "{muvekkil} / {karsi_taraf}" << true << "Ayşe Yılmaz &amp; Ortakları, Mehmet &lt;Kaya&gt; / Ali Veli";
        // {dosya_no} is the file's own "no", 12, while {esas_no} is the court's number. {birim}
        // keeps the spelling of the record, and a placeholder used twice is filled twice.
        QTest::newRow("dosya bilgileri")
            << "{mahkeme}|{birim}|{esas_no}|{dosya_no}|{bugun}{bugun}" << true
            << "BURSA 2. SULH HUKUK MAHKEMESİ'NE|Bursa 2. Sulh Hukuk|2025/41|12|04.03.202604.03.2026";
        // Matching is case-sensitive and needs the closing brace. In "{{vekil}}" the inner pair is
        // the placeholder, so the outer braces remain around the name.
        QTest::newRow("başka süslü parantezler olduğu gibi")
            << "{Mahkeme} {bilinmeyen} {{vekil}} {mahkeme" << true << "{Mahkeme} {bilinmeyen} {Av. Zeynep Demir} {mahkeme";
        QTest::newRow("boş gövde") << "" << true << "";
    }
    void doldurma()
    {
        QFETCH(QString, govde);
        QFETCH(bool, dosyali);
        QFETCH(QString, sonuc);
        QCOMPARE(yer_tutuculari_doldur(govde, dosyali ? std::optional<Kayit>(ornek_dosya()) : std::nullopt), sonuc);
    }

    // A value that itself looks like a placeholder is not filled again.
    void deger_yeniden_doldurulmaz()
    {
        Kayit dosya = ornek_dosya();
        dosya["taraflar"] = Kayit::parse(R"([{"ad": "{bugun}", "soyad": "{mahkeme}", "rol": "davaci", "muvekkil_mi": true}])");
        // The text has to be filled in one pass. Replacing one placeholder after another could
        // turn the client's name "{bugun}" into the date.
        QCOMPARE(yer_tutuculari_doldur("{muvekkil} {bugun}", dosya), QStringLiteral("{bugun} {mahkeme} 04.03.2026"));
    }

    // Every listed placeholder has a value with a case file; without one only date and counsel.
    void degerlerin_kapsami()
    {
        const QStringList hepsi = YER_TUTUCULAR();
        // Adding a placeholder means changing this count and giving it a value in
        // yer_tutucu_degerleri, or the key comparison below fails.
        QCOMPARE(hepsi.size(), 9);
        QStringList anahtarlar = yer_tutucu_degerleri(ornek_dosya()).keys();
        QStringList sirali = hepsi;
        anahtarlar.sort();
        sirali.sort();
        QCOMPARE(anahtarlar, sirali);
        QCOMPARE(yer_tutucu_degerleri(std::nullopt).keys(), (QStringList{"{bugun}", "{vekil}"}));
        // The values themselves are plain text with "\n" between the parties; escaping and <br>
        // are added when a template is filled. Escaping here as well would show "&amp;" to the
        // reader.
        QCOMPARE(yer_tutucu_degerleri(ornek_dosya()).value("{taraflar}"),
                 QStringLiteral("DAVACI : Ayşe Yılmaz & Ortakları\nDAVALI : Ali Veli\nDAVACI : Mehmet <Kaya>"));
    }

    // A filled template shows the names as typed once it is a document.
    void doldurulan_belge_gorunumu()
    {
        const QString html = yer_tutuculari_doldur("<p>{taraflar}</p><p>{muvekkil}</p>", ornek_dosya());
        QCOMPARE(gorunen_satirlar(html),
                 (QStringList{"DAVACI : Ayşe Yılmaz & Ortakları", "DAVALI : Ali Veli", "DAVACI : Mehmet <Kaya>",
                              "Ayşe Yılmaz & Ortakları, Mehmet <Kaya>"}));
    }

    // Counsel: the lawyer's own name; for an office employee the workspace owner's, never the
    // employee's; without a workspace (or a name for it) a line to fill in.
    void vekil_data()
    {
        QTest::addColumn<Kayit>("profil");
        QTest::addColumn<Kayit>("alan");
        QTest::addColumn<QString>("vekil");
        const Kayit calisan = {{"tur", "calisan"}, {"ad", "Cem"}, {"soyad", "Çalışkan"}};
        QTest::newRow("avukat") << Kayit{{"tur", "avukat"}, {"ad", " Zeynep"}, {"soyad", "Demir "}} << Kayit() << "Av. Zeynep Demir";
        // With neither name given, the title stands alone without a trailing blank.
        QTest::newRow("avukatın adı yok") << Kayit{{"tur", "avukat"}} << Kayit() << "Av.";
        QTest::newRow("çalışan, avukatın bürosunda")
            << calisan << Kayit{{"id", "7"}, {"ad", "Ayşe Kara & Ortakları"}, {"bolumler", Kayit::array()}}
            << "Av. Ayşe Kara & Ortakları";
        QTest::newRow("çalışan, büro seçilmemiş") << calisan << Kayit() << "Av. [Vekil adı soyadı]";
        // A name of blanks is treated like a missing one, so the fill-in text appears instead of a
        // bare "Av.".
        QTest::newRow("çalışan, büronun adı yok") << calisan << Kayit{{"id", "7"}, {"ad", " "}} << "Av. [Vekil adı soyadı]";
    }
    void vekil()
    {
        QFETCH(Kayit, profil);
        QFETCH(Kayit, alan);
        QFETCH(QString, vekil);
        // Replaces the lawyer's session that init opened with the profile of this row.
        oturum().ac(nullptr, profil, referans());
        // A null record means that no workspace is chosen, so alan_sec is not called at all for
        // those rows.
        if (!alan.is_null())
            oturum().alan_sec(alan);
        QCOMPARE(yer_tutucu_degerleri(std::nullopt).value("{vekil}"), vekil);
        // The filled text is escaped, so the office name with "&" comes out as "&amp;", while the
        // value compared above is raw.
        QCOMPARE(yer_tutuculari_doldur("{vekil}", ornek_dosya()), vekil.toHtmlEscaped());
        const QStringList satirlar = gorunen_satirlar(baslik_html(ornek_dosya()));
        QVERIFY2(satirlar.contains("VEKİLİ : " + vekil), qPrintable(satirlar.join(u'|')));
        // Looks for the employee's surname in the whole letterhead, so it would also be caught
        // outside the counsel line.
        QVERIFY(!satirlar.join(u'\n').contains(QStringLiteral("Çalışkan")));
    }
};

AVELORA_TEST(TstYaziBasligi)
} // namespace tst_yazi_basligi

#include "tst_yazi_basligi.moc"
