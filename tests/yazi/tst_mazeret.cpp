// The excuse petition's pieces: the date text of an entry (local time, with or without the
// hour), the other case's label from its own label or from its fetched case file (an office
// running number is never read as a docket number), the body under the letterhead, and the
// word match that picks the deadline an exported petition most likely answers.
#include "test_kaydi.h"
#include "mazeret.h"
#include "oturum.h"
#include "sure_kapatma.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <ctime>
#include "test_turleri.h"

namespace tst_mazeret {

namespace {

// Builds a calendar entry with the three fields the petition reads: start, whether it has an hour,
// and its kind, a hearing unless given.
Kayit giris(const char* baslangic, bool saat_var, const char* tur = "Duruşma")
{
    return Kayit{{"baslangic", baslangic}, {"saat_var", saat_var}, {"tur", tur}};
}

// The hearing's own case file. Its office number 3 must not turn up as a docket number; the
// letterhead is expected to show 2025/41. One party is a client and the other is not, so both
// party lines are filled.
Kayit dosya()
{
    return Kayit::parse(R"({"no": 3, "yargi_kolu": "hukuk", "birim": "Bursa 2. Sulh Hukuk",
        "numaralar": [{"makam": "ilk_derece", "esas_no": "2025/41"}],
        "taraflar": [{"ad": "Ayşe", "soyad": "Kara", "rol": "davaci", "muvekkil_mi": true},
                     {"ad": "Ali", "soyad": "Veli", "rol": "davali", "muvekkil_mi": false}]})");
}

// Turns the petition's HTML into the lines a reader sees, one for each paragraph, without leading
// or trailing spaces.
QStringList satirlar(const QString& html)
{
    QTextDocument belge;
    belge.setHtml(html);
    QStringList l;
    for (const QString& s : belge.toPlainText().split(u'\n'))
        l << s.trimmed();
    return l;
}

} // namespace

class TstMazeret : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // In a POSIX TZ value the sign is reversed, so "-3" means three hours ahead of UTC. This
        // makes the expected local times the same on each machine, and tzset() makes the C library
        // take up the change.
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void init()
    {
        // The letterhead draws on the session: the user's name gives "Av. Zeynep Demir", and the
        // role table turns "davaci" and "davali" into the party headings.
        oturum().ac(nullptr, Kayit{{"tur", "avukat"}, {"ad", "Zeynep"}, {"soyad", "Demir"}},
                    Kayit::parse(R"({"taraf_rolleri": {"hukuk": {"davaci": "Davacı", "davali": "Davalı"}}})"));
    }
    void cleanup() { oturum().sifirla(); }

    void tarih_metni_data()
    {
        QTest::addColumn<Kayit>("giris");
        QTest::addColumn<QString>("metin");
        QTest::newRow("saatli") << giris("2026-03-04T10:00:00+03:00", true) << "04.03.2026 günü, saat 10:00";
        QTest::newRow("saatsiz") << giris("2026-03-04T00:00:00+03:00", false) << "04.03.2026 günü";
        // 22:30 in UTC is 01:30 at +03:00, so the day changes as well, from 4 to 5 March. Cutting
        // the date out of the string would print the wrong day.
        QTest::newRow("UTC yerel saate çevrilir") << giris("2026-03-04T22:30:00Z", true) << "05.03.2026 günü, saat 01:30";
        // Without the saat_var field the entry counts as having an hour, so the hour is printed.
        QTest::newRow("saat_var yoksa saatli") << Kayit{{"baslangic", "2026-12-01T09:05:00+03:00"}} << "01.12.2026 günü, saat 09:05";
        // The entry claims an hour but its start is a bare date. No hour is printed, since "00:00"
        // would be an invented time.
        QTest::newRow("yalnız tarih") << giris("2026-03-04", true) << "04.03.2026 günü";
        // An unreadable start gives a visible placeholder for the user to fill in, not an empty
        // gap in the sentence.
        QTest::newRow("okunamıyor") << giris("yarın", true) << "[tarih]";
    }
    void tarih_metni()
    {
        QFETCH(Kayit, giris);
        QFETCH(QString, metin);
        QCOMPARE(mazeret::tarih_metni(giris), metin);
    }

    void diger_etiketi_data()
    {
        QTest::addColumn<Kayit>("diger");
        QTest::addColumn<Kayit>("diger_dosya");   // null: the fetch failed or was not needed
        QTest::addColumn<bool>("etiketten");
        QTest::addColumn<QString>("etiket");
        // The label has the number first and the court second; the petition needs them the other
        // way round, followed by "Esas".
        QTest::newRow("etiketten: mahkeme ve numara")
            << Kayit{{"dosya", "2025/41 · İstanbul 3. Asliye Hukuk"}, {"dosya_id", "4"}} << Kayit() << true
            << "İstanbul 3. Asliye Hukuk 2025/41 Esas";
        QTest::newRow("etiketten: yalnız numara") << Kayit{{"dosya", "2025/41"}, {"dosya_id", "4"}} << Kayit() << true << "2025/41 Esas";
        // "Dosya 3" is the office's own number. It is dropped and the court is kept, because a
        // court would look for a docket under a number printed here.
        QTest::newRow("etiketten: büro numarası esas sayılmaz")
            << Kayit{{"dosya", "Dosya 3 · Bursa 2. Sulh Hukuk"}, {"dosya_id", "4"}} << Kayit() << true << "Bursa 2. Sulh Hukuk";
        QTest::newRow("etiketten: yalnız büro numarası") << Kayit{{"dosya", "Dosya 3"}, {"dosya_id", "4"}} << Kayit() << true
                                                         << "[mahkeme ve esas no]";
        // With neither a label nor an id there is no case file to fetch, so this counts as settled
        // from the label and ends in the placeholder.
        QTest::newRow("ne etiket ne dosya") << Kayit{{"dosya", nullptr}, {"dosya_id", nullptr}} << Kayit() << true
                                            << "[mahkeme ve esas no]";
        // The first number in the list is used whatever its level: here the appeal number 2026/8
        // comes before the first instance number 2025/2.
        QTest::newRow("dosyadan: ilk numara ve birim")
            << Kayit{{"dosya_id", "9"}}
            << Kayit::parse(R"({"birim": "Ankara 1. İş", "numaralar": [{"makam": "istinaf", "esas_no": "2026/8"},
                                                                           {"makam": "ilk_derece", "esas_no": "2025/2"}]})")
            << false << "Ankara 1. İş 2026/8 Esas";
        // An empty label is treated like a missing one, so the case file is needed. It has no
        // docket number, and its "no" of 3 is not used in place of one.
        QTest::newRow("dosyadan: numarasız") << Kayit{{"dosya_id", "9"}, {"dosya", ""}}
                                             << Kayit::parse(R"({"no": 3, "birim": "Ankara 1. İş", "numaralar": []})") << false
                                             << "Ankara 1. İş";
        QTest::newRow("dosyadan: ikisi de yok") << Kayit{{"dosya_id", "9"}} << Kayit::parse(R"({"no": 3, "birim": ""})") << false
                                                << "[mahkeme ve esas no]";
        QTest::newRow("dosya alınamadı") << Kayit{{"dosya_id", "9"}} << Kayit() << false << "[mahkeme ve esas no]";
    }
    void diger_etiketi()
    {
        QFETCH(Kayit, diger);
        QFETCH(Kayit, diger_dosya);
        QFETCH(bool, etiketten);
        QFETCH(QString, etiket);
        // Tells the caller whether a fetch can be spared. In these rows it is false when the entry
        // has an id but no usable label.
        QCOMPARE(mazeret::etiketten_mi(diger), etiketten);
        // A null record in the table stands for a case file that was not obtained, and is passed
        // on as an empty optional.
        const std::optional<Kayit> d = diger_dosya.is_null() ? std::nullopt : std::optional<Kayit>(diger_dosya);
        QCOMPARE(mazeret::diger_etiketi(diger, d), etiket);
    }

    // Points 1 and 2 as read: the hearing's time only when it has one, the other entry's time in
    // parentheses only when it has one, its kind in lower case ("duruşma" when it has none).
    void govde_maddeleri_data()
    {
        QTest::addColumn<Kayit>("durusma");
        QTest::addColumn<Kayit>("diger");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("bir");
        QTest::addColumn<QString>("iki");
        // Shared by the rows whose hearing is on 4 March at 10:00, so they differ just in the
        // second point.
        const QString bir_saatli = "1. Mahkemenizin yukarıda numarası yazılı dosyasında 04.03.2026 günü, saat 10:00 için "
                                   "belirlenen duruşmaya vekil olarak katılmam gerekmektedir.";
        QTest::newRow("ikisi de saatli")
            << giris("2026-03-04T10:00:00+03:00", true) << giris("2026-03-04T11:30:00+03:00", true, "Keşif")
            << "İstanbul 3. Asliye Hukuk 2025/41 Esas" << bir_saatli
            << "2. Ancak aynı gün (saat 11:30) İstanbul 3. Asliye Hukuk 2025/41 Esas sayılı dosyada da keşif bulunduğundan "
               "anılan duruşmaya katılmam mümkün olamayacaktır.";
        QTest::newRow("duruşma saatsiz")
            << giris("2026-03-04T00:00:00+03:00", false) << giris("2026-03-04T11:30:00+03:00", true) << "2025/41 Esas"
            << "1. Mahkemenizin yukarıda numarası yazılı dosyasında 04.03.2026 günü için belirlenen duruşmaya vekil olarak "
               "katılmam gerekmektedir."
            << "2. Ancak aynı gün (saat 11:30) 2025/41 Esas sayılı dosyada da duruşma bulunduğundan anılan duruşmaya "
               "katılmam mümkün olamayacaktır.";
        // The label holds "&" and "<ek>", which must reach the reader unchanged although the body
        // is built as HTML. The empty kind falls back to "duruşma".
        QTest::newRow("diğeri saatsiz, türsüz, etiketinde &")
            << giris("2026-03-04T10:00:00+03:00", true) << giris("2026-03-04T00:00:00+03:00", false, "")
            << "[mahkeme ve esas no] & <ek>" << bir_saatli
            << "2. Ancak aynı gün [mahkeme ve esas no] & <ek> sayılı dosyada da duruşma bulunduğundan anılan duruşmaya "
               "katılmam mümkün olamayacaktır.";
        // Lower case must follow Turkish rules: "İ" becomes a plain "i". The general Unicode
        // mapping would leave an extra combining dot behind it, and the comparison would fail.
        QTest::newRow("tür Türkçe küçük harfle")
            << giris("2026-03-04T10:00:00+03:00", true) << giris("2026-03-04T14:00:00+03:00", true, "İCRA İNCELEMESİ")
            << "2025/41 Esas" << bir_saatli
            << "2. Ancak aynı gün (saat 14:00) 2025/41 Esas sayılı dosyada da icra incelemesi bulunduğundan anılan duruşmaya "
               "katılmam mümkün olamayacaktır.";
    }
    void govde_maddeleri()
    {
        QFETCH(Kayit, durusma);
        QFETCH(Kayit, diger);
        QFETCH(QString, etiket);
        QFETCH(QString, bir);
        QFETCH(QString, iki);
        const QStringList l = satirlar(mazeret::govde(dosya(), durusma, diger, etiket));
        // filter() returns every matching line, so comparing with a list of one also shows that
        // the point occurs exactly once. The same holds for the second point.
        QCOMPARE(l.filter(QRegularExpression("^1\\. ")), QStringList{bir});
        QCOMPARE(l.filter(QRegularExpression("^2\\. ")), QStringList{iki});
    }

    // The whole petition in order: one letterhead without its subject lines, then the fixed text,
    // points justified and the closing lines right-aligned.
    void govde_duzeni()
    {
        QTextDocument belge;
        belge.setHtml(mazeret::govde(dosya(), giris("2026-03-04T10:00:00+03:00", true), giris("2026-03-04T11:30:00+03:00", true),
                                     "2025/9 Esas"));
        QStringList l;
        for (const QString& s : belge.toPlainText().split(u'\n'))
            l << s.trimmed();
        // Twelve lines, empty ones included, from the court's name to the heading of the
        // explanations. The three numbered points follow at indexes 12 to 14, which is what the
        // offsets from beklenen.size() below rely on.
        const QStringList beklenen = {
            "BURSA 2. SULH HUKUK MAHKEMESİ'NE", "", "DOSYA NO : 2025/41 E.", "", "DAVACI : Ayşe Kara", "VEKİLİ : Av. Zeynep Demir",
            "", "DAVALI : Ali Veli", "",
            "KONU : Duruşmaya katılamama mazeretinin bildirilmesi ve duruşmanın ertelenmesi talebidir.", "", "AÇIKLAMALAR :"};
        QCOMPARE(l.mid(0, beklenen.size()), beklenen);
        // Skips the three points and takes all the rest, so a line added after the signature would
        // fail here too.
        QCOMPARE(l.mid(beklenen.size() + 3),
                 (QStringList{"", "SONUÇ VE İSTEM : Yukarıda açıklanan nedenlerle mazeretimin kabulüne ve duruşmanın ertelenmesine "
                                  "karar verilmesini saygılarımla arz ve talep ederim.",
                              "", "[Tarih]", "[Vekil adı soyadı, imza]"}));
        // The third point is checked by its opening words; its full text is not pinned.
        QVERIFY(l.at(beklenen.size() + 2).startsWith(QStringLiteral("3. Mazeretimin kabulü ile")));
        for (QTextBlock b = belge.firstBlock(); b.isValid(); b = b.next()) {
            // The mask leaves just the horizontal part of the alignment, so the comparison does
            // not depend on other flags.
            const Qt::Alignment hiza = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            if (QRegularExpression("^[123]\\. ").match(b.text()).hasMatch())
                QCOMPARE(hiza, Qt::AlignJustify);
            // Lines that begin with a bracket are the placeholders for the date and the signature.
            if (b.text().startsWith(u'['))
                QVERIFY(hiza.testFlag(Qt::AlignRight));
            // Looks at the first fragment of the line, so this covers the weight of the heading
            // and not that of the text after it.
            if (b.text().startsWith(QStringLiteral("KONU")))
                QCOMPARE(b.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        }
    }

    void benzerlik_data()
    {
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("sure");
        QTest::addColumn<int>("puan");
        // "Bilirkişi", "raporuna" and "itiraz" each match, while "süresi" has no partner in the
        // writing: 3 points.
        QTest::newRow("üç kelime") << "Bilirkişi raporuna itiraz Dilekçe" << "Bilirkişi raporuna itiraz süresi" << 3;
        // "Dilekçe" is contained in "dilekçesi", so an inflected form still counts as a match, for
        // 1 point.
        QTest::newRow("dilekçesi dilekçenin içinde") << "Bilirkişi raporuna itiraz Dilekçe" << "Cevap dilekçesi" << 1;
        // "Ara" stands in both texts but is too short to count. "karar" is found inside "kararın",
        // which leaves 1 point.
        QTest::newRow("kısa kelimeler sayılmaz") << "Ara karar için not" << "Ara kararın süresi" << 1;
        // Containment works in the other direction too: here the deadline's "Bilirkişi" lies
        // inside the writing's longer "Bilirkişiye".
        QTest::newRow("kök daha uzun kelimenin içinde") << "Bilirkişiye itiraz" << "Bilirkişi ücreti" << 1;
        // "CEVAP" matches "Cevap" in spite of the case, and "DİLEKÇESİ" finds nothing in this
        // title, so the score is 1.
        QTest::newRow("büyük küçük harf") << "CEVAP DİLEKÇESİ" << "Cevap süresi" << 1;
        QTest::newRow("boş yazı") << "" << "Cevap dilekçesi" << 0;
        // A title of blanks has no words. It must score 0 and not match as an empty string
        // contained in everything.
        QTest::newRow("boş başlık") << "Cevap dilekçesi" << "   " << 0;
    }
    void benzerlik()
    {
        QFETCH(QString, yazi);
        QFETCH(QString, sure);
        QFETCH(int, puan);
        QCOMPARE(sure_kapatma::sure_benzerligi(yazi, sure), puan);
    }

    void en_benzer_data()
    {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<int>("secilen");
        // Against the text used in en_benzer() the first title scores 1 for its petition word and
        // the second scores 3, so index 1 is chosen.
        QTest::newRow("en yüksek puan") << QStringList{"Cevap dilekçesi", "Bilirkişi raporuna itiraz süresi"} << 1;
        // The last two titles hold the same two matching words and score 2 each. The earlier one
        // wins, so word order does not matter and the result is stable.
        QTest::newRow("eşitlerin ilki") << QStringList{"Delil listesi", "Raporuna itiraz", "itiraz raporuna"} << 1;
        // When no title scores at all the result is -1, as for an empty list, so a caller must
        // test for it before using it as an index.
        QTest::newRow("hiçbiri benzemiyor") << QStringList{"Delil listesi", "Keşif avansı"} << -1;
        QTest::newRow("liste boş") << QStringList{} << -1;
    }
    void en_benzer()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(int, secilen);
        QList<Kayit> sureler;
        for (const QString& b : basliklar)
            sureler.append(Kayit{{"id", sureler.size()}, {"baslik", ss(b)}});
        // The result is a position in the list passed in, not the deadline's id.
        QCOMPARE(sure_kapatma::en_benzer(sureler, "Bilirkişi raporuna itiraz Dilekçe"), secilen);
    }

    void sure_satiri_data()
    {
        QTest::addColumn<Kayit>("sure");
        QTest::addColumn<QString>("satir");
        QTest::newRow("gün kaldı") << Kayit{{"baslik", "Cevap süresi"}, {"son_gun", "2026-03-18"}, {"kalan_gun", 14}}
                                   << "Cevap süresi · son gün 18.03.2026 (14 gün kaldı)";
        // The last day itself still counts as open, so zero is written as days left and not as
        // passed.
        QTest::newRow("bugün") << Kayit{{"baslik", "Cevap süresi"}, {"son_gun", "2026-03-04"}, {"kalan_gun", 0}}
                               << "Cevap süresi · son gün 04.03.2026 (0 gün kaldı)";
        // Once the count is negative the number is dropped: -3 gives "(geçti)", without saying how
        // many days ago.
        QTest::newRow("geçti") << Kayit{{"baslik", "İstinaf"}, {"son_gun", "2026-03-01"}, {"kalan_gun", -3}}
                               << "İstinaf · son gün 01.03.2026 (geçti)";
    }
    void sure_satiri()
    {
        QFETCH(Kayit, sure);
        QFETCH(QString, satir);
        QCOMPARE(sure_kapatma::satir(sure), satir);
    }
};

AVELORA_TEST(TstMazeret)
} // namespace tst_mazeret

#include "tst_mazeret.moc"
