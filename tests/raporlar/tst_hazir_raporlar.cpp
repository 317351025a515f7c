// The ready-made report builders against a scripted server with fixed data: every section and
// column of the client statement, the case file summary, the period summary and the upcoming
// work, the movement row and the day-with-weekday texts, the main number in the title, the
// remaining-day texts and the period card's default days; "today" is handed in, never read.
// The connection report: both sides of every connection, the activities the sentence function
// can describe, the shares given to the user, and the note when the activity cap was reached.
#include "test_kaydi.h"
#include "hazir_raporlar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QUrl>
#include <QtTest>
#include "test_turleri.h"

namespace tst_hazir_raporlar {

namespace {

// Used where a response body is assembled in code rather than written as a raw string, such as the
// case file of dosya_basligi and the long activity list of baglanti_islem_siniri.
QByteArray j(const Kayit& k) { return kayit::yaz(k); }

// Accepts a plain C string, so the raw JSON literals of this test can be turned into records.
// Inputs that arrive as QString from a data row go through kayit::coz with toUtf8 instead, which
// keeps the Turkish letters intact.
Kayit coz(const char* metin) { return kayit::coz(QByteArray(metin)); }

// A report as lines: the title, the subtitle, then per section its heading ("# "), its tiles
// ("name = value"), its column headings and rows (cells joined by " | ") and its right-aligned
// columns ("sag 1,2").
QStringList satirlar(const hazir_raporlar::Rapor& r)
{
    // The title and subtitle lines are added even when they are empty, so the section lines start
    // at index 2. The period summary relies on this: its expected list has an empty string in
    // second place.
    QStringList l{r.baslik, r.alt_baslik};
    for (const raporlar::Bolum& b : r.bolumler) {
        // The heading is optional. A section without one leaves no line at all, as with the
        // balance tiles that open the client statement, so in the expected lists such a section
        // simply follows the line before it.
        if (b.baslik)
            l << QStringLiteral("# ") + *b.baslik;
        // Values pass through raporlar::deger_metni here and in the rows, so the expected texts
        // check the report's value and its formatting together: a plain count reads "4", an amount
        // "26.000 ₺".
        for (const auto& [ad, deger] : b.ozet)
            l << ad + QStringLiteral(" = ") + raporlar::deger_metni(deger);
        // A section that holds only tiles has no columns. Without this test it would add an empty
        // line to the list and shift everything after it.
        if (!b.sutunlar.isEmpty())
            l << b.sutunlar.join(QStringLiteral(" | "));
        // Empty cells are kept as empty text between the separators, so "istinaf | 2026/77 |  | "
        // still shows four columns. Dropping them would hide a value that slipped into the
        // neighbouring column.
        for (const QVariantList& s : b.satirlar) {
            QStringList h;
            for (const QVariant& d : s)
                h << raporlar::deger_metni(d);
            l << h.join(QStringLiteral(" | "));
        }
        // The indexes are zero-based. In "Tarih | Ücret | Ödenen | Kalan" the line "sag 1,2,3"
        // therefore means the three amount columns and leaves the date out.
        if (!b.sag.isEmpty()) {
            QStringList s;
            for (int i : b.sag)
                s << QString::number(i);
            l << QStringLiteral("sag ") + s.join(u',');
        }
    }
    return l;
}

// The query of the newest request to `yol`, decoded.
QString sorgu(const SahteSunucu& s, const QString& yol)
{
    // The loop runs to the end without a break, so the last matching request wins. If the path was
    // never requested the result stays an empty string, and a comparison with an expected query
    // fails. The query is decoded as a whole, so an encoded "&" inside a value would look like a
    // separator; the values used here contain none.
    QString son;
    for (const KayitliIstek& i : s.istekler())
        if (i.cozulmus_yol == yol)
            son = QUrl::fromPercentEncoding(i.sorgu.toUtf8());
    return son;
}

// Reference lists that map keys to labels. Two details matter to the tests: "tanik" appears both
// under the branch, as "Tanık (dal)", and among the common roles, as "Tanık", to show which one
// wins; and "istinaf" is left out of "makamlar", to show what is printed for a key without a
// label. Adding or removing entries here changes the expected lines of several tests.
const char* REFERANS = R"js({
  "yargi_kollari": {"hukuk": "Hukuk", "icra": "İcra"},
  "asamalar": {"hukuk": {"tahkikat": "Tahkikat"}},
  "durumlar": {"derdest": "Derdest"},
  "makamlar": {"savcilik": "Savcılık", "ilk_derece": "İlk derece", "icra": "İcra dairesi"},
  "taraf_rolleri": {"hukuk": {"davaci": "Davacı", "davali": "Davalı", "tanik": "Tanık (dal)"}},
  "ortak_roller": {"tanik": "Tanık", "bilirkisi": "Bilirkişi"},
  "sure_durumlari": {"bekliyor": "Bekliyor", "yerine_getirildi": "Yerine getirildi"},
  "vekalet_durumlari": {"gecerli": "Geçerli"},
  "kisi_turleri": {"sahis": "Şahıs", "sirket": "Şirket"}
})js";

// An answer chosen by the request's query: the first entry whose text the query holds.
SahteSunucu::Islev sorguya_gore(const QList<std::pair<QString, QByteArray>>& cevaplar)
{
    // The list is captured by value because the returned function is called later, when requests
    // arrive, long after the argument list of the call has gone.
    return [cevaplar](const KayitliIstek& i) {
        const QString q = QUrl::fromPercentEncoding(i.sorgu.toUtf8());
        // The match is on a piece of text and the order of entries decides, so "dosya_id=3" would
        // also catch "dosya_id=30". A new id that begins with an existing one has to be listed
        // before it.
        for (const auto& [parca, govde] : cevaplar)
            if (q.contains(parca))
                return SahteYanit::json(200, govde);
        // A query that no entry covers gets an error instead of an empty list, so an unplanned
        // request cannot pass for a record without data.
        return SahteYanit::json(404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
    };
}

} // namespace

// Each report test scripts the server's answers, runs one builder and compares the flattened
// report, often followed by a check of the queries sent. The smaller text functions are tested
// from tables: Qt runs the slot ending in _data first and then the slot of the same name once per
// row. As Q_OBJECT stands in a .cpp file, the moc include at the end is needed for these slots to
// be found.
class TstHazirRaporlar : public QObject
{
    Q_OBJECT
private slots:
    // Qt calls this once before the first test, whereas init and cleanup run around every single
    // data row.
    void initTestCase() { test_ortami::hazirla(); }

    // A new server for each row keeps scripted answers and recorded requests from leaking into the
    // next one. Tests that look through the request list, or that expect a route to stay uncalled,
    // depend on this. The server has to exist first because the client is built from its address.
    void init()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        api_ = std::make_shared<ApiIstemcisi>(sunucu_->adres());
    }
    // Releases in the reverse order of init: the client goes while the server it was pointed at
    // still exists.
    void cleanup()
    {
        api_.reset();
        sunucu_.reset();
    }

    // The five cells are date, event, case file, explanation and amount. The rows cover the three
    // sign cases: plus for money received, minus for money paid out, and no sign where the
    // movement only records a claim or its type is unknown.
    void hareket_satiri_data()
    {
        QTest::addColumn<QString>("hareket");
        QTest::addColumn<QStringList>("hucreler");
        // The case file text is cut at " · ", so "2026/12 E. · Ankara 3. Asliye Hukuk" leaves only
        // "2026/12 E." in the cell.
        QTest::newRow("alınan ücret") << R"({"tur":"ucret_alindi","tarih":"2026-01-05","tutar":1250,
            "dosya":"2026/12 E. · Ankara 3. Asliye Hukuk","aciklama":"Peşinat"})"
                                      << QStringList{"05.01.2026", "ücret alındı", "2026/12 E.", "Peşinat", "+ 1.250 ₺"};
        // The amount arrives as the string "250.5" and must still become "250,50", with a comma
        // and two decimals. The expense type is appended to the event after " · ", a null case
        // file turns into a dash, and an absent explanation stays empty. The sign is the true
        // minus character U+2212, not a hyphen.
        QTest::newRow("masraf türüyle, eksi işareti") << R"({"tur":"masraf_yapildi","tarih":"2026-01-06",
            "tutar":"250.5","masraf_turu":"Bilirkişi","dosya":null})"
                                                      << QStringList{"06.01.2026", "masraf yapıldı · Bilirkişi", "—", "",
                                                                     "\u2212 250,50 ₺"};
        QTest::newRow("işaretsiz ücret alacağı") << R"({"tur":"ucret_alacagi","tarih":"2026-02-01","tutar":3000})"
                                                 << QStringList{"01.02.2026", "ücret alacağı", "—", "", "3.000 ₺"};
        QTest::newRow("avans iadesi") << R"({"tur":"avans_iade","tarih":"2026-02-02","tutar":100})"
                                      << QStringList{"02.02.2026", "avans iade edildi", "—", "", "\u2212 100 ₺"};
        QTest::newRow("karşı vekâlet") << R"({"tur":"karsi_vekalet_ucreti","tarih":"2026-02-03","tutar":7000})"
                                       << QStringList{"03.02.2026", "karşı vekâlet ücreti", "—", "", "+ 7.000 ₺"};
        // For a type the builder does not know, the key itself is shown and the amount carries no
        // sign, so the row is kept rather than dropped. The null date gives an empty cell.
        QTest::newRow("bilinmeyen tür anahtarıyla") << R"({"tur":"yeni_tur","tarih":null,"tutar":5})"
                                                    << QStringList{"", "yeni_tur", "—", "", "5 ₺"};
    }
    void hareket_satiri()
    {
        QFETCH(QString, hareket);
        QFETCH(QStringList, hucreler);
        QStringList sonuc;
        // Plain toString is enough here, without deger_metni, because the row already holds
        // finished texts, sign and currency included.
        for (const QVariant& d : hazir_raporlar::_hareket_satiri(kayit::coz(hareket.toUtf8())))
            sonuc << d.toString();
        QCOMPARE(sonuc, hucreler);
    }

    void gunlu_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("metin");
        // 5 January 2026 is a Monday and 11 January the Sunday of the same week, so both ends of
        // the week are covered. The third row shows that a time in the value is dropped, the last
        // that an empty value gives an empty text and not a dash.
        QTest::newRow("pazartesi") << "2026-01-05" << "05.01.2026 Pzt";
        QTest::newRow("pazar") << "2026-01-11" << "11.01.2026 Paz";
        QTest::newRow("saatli") << "2026-03-12T14:30:00" << "12.03.2026 Per";
        QTest::newRow("boş") << "" << "";
    }
    void gunlu()
    {
        QFETCH(QString, deger);
        QFETCH(QString, metin);
        QCOMPARE(hazir_raporlar::_gunlu(Kayit(ss(deger))), metin);
    }

    void kalan_metni_data()
    {
        // All rows are counted from 18 March 2026, the day fixed in the test slot. From there 1
        // April is 13 days to the end of the month plus 1, so 14; 15 February is 13 days to the
        // 28th plus 18, so 31 days past. Day zero has a word of its own, and past days take
        // "geçti" instead of a minus sign.
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("metin");
        QTest::newRow("bugün") << QDate(2026, 3, 18) << "bugün";
        QTest::newRow("yarın") << QDate(2026, 3, 19) << "1 gün";
        QTest::newRow("ileride") << QDate(2026, 4, 1) << "14 gün";
        QTest::newRow("dün") << QDate(2026, 3, 17) << "1 gün geçti";
        QTest::newRow("geçen ay") << QDate(2026, 2, 15) << "31 gün geçti";
    }
    void kalan_metni()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, metin);
        QCOMPARE(hazir_raporlar::kalan_metni(QDate(2026, 3, 18), gun), metin);
    }

    void donem_varsayilani_data()
    {
        // The default period is the whole calendar month of the given day, not the span up to that
        // day: 10 February 2028 gives the 1st to the 29th, a leap year, and 1 April gives the 1st
        // to the 30th. Starting from the first or the last day must not slip into a neighbouring
        // month.
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QDate>("son");
        QTest::newRow("31 ocak") << QDate(2026, 1, 31) << QDate(2026, 1, 1) << QDate(2026, 1, 31);
        QTest::newRow("artık yılın şubatı") << QDate(2028, 2, 10) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
        QTest::newRow("olağan şubat") << QDate(2027, 2, 28) << QDate(2027, 2, 1) << QDate(2027, 2, 28);
        QTest::newRow("ayın ilk günü") << QDate(2026, 4, 1) << QDate(2026, 4, 1) << QDate(2026, 4, 30);
    }
    void donem_varsayilani()
    {
        QFETCH(QDate, bugun);
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        const auto [a, b] = hazir_raporlar::donem_varsayilani(bugun);
        QCOMPARE(a, ilk);
        QCOMPARE(b, son);
    }

    // The client statement is put together from three answers: the person gives the title, the
    // finance record gives balances, contracts and expected payments, and the movement list is
    // split into two tables by account.
    void muvekkil_dokumu()
    {
        // The stray spaces around both names are deliberate: the title must still read "Ayşe
        // Kaya".
        sunucu_->yanit("GET", "/kisiler/5", 200, R"({"id":"5","ad":" Ayşe","soyad":"Kaya "})");
        // The three contracts cover the ways a fee can be given: a fixed amount prints as money, a
        // null amount with a percentage prints as "%12.5", and with neither the cell falls back to
        // "%0". The percentage keeps its decimal point, unlike the amounts.
        sunucu_->yanit("GET", "/kisiler/5/finans", 200, R"({
            "ucret_bakiyesi": 26000, "emanet_bakiyesi": -750.5,
            "sozlesmeler": [
              {"tarih": "2026-01-05", "tutar": 30000, "yuzde": null, "odenen": 4000, "kalan": 26000},
              {"tarih": "2026-01-06", "tutar": null, "yuzde": 12.5, "odenen": 0, "kalan": 0},
              {"tarih": "2026-01-07", "yuzde": null, "odenen": 0, "kalan": 0}],
            "beklenen": [{"vade": "2026-02-05", "tutar": 10000, "kalan_tutar": 6000}]})");
        // The "hesap" value decides the table: "ucret" goes to the fee account and "emanet" to the
        // expense trust. The "ucret_disi" entry of 12 January belongs to neither, so its 7000 must
        // not appear anywhere in the expected lines.
        sunucu_->yanit("GET", "/finans/hareketler", 200, R"({"hareketler": [
            {"hesap":"ucret","tur":"ucret_alindi","tarih":"2026-01-10","tutar":4000,"dosya":"2026/12 E. · Ankara","aciklama":""},
            {"hesap":"emanet","tur":"avans_alindi","tarih":"2026-01-11","tutar":1000,"dosya":null,"aciklama":"Avans"},
            {"hesap":"ucret_disi","tur":"karsi_vekalet_ucreti","tarih":"2026-01-12","tutar":7000},
            {"hesap":"emanet","tur":"masraf_yapildi","masraf_turu":"Harç","tarih":"2026-01-13","tutar":1750.5}]})");
        const hazir_raporlar::Rapor r =
            hazir_raporlar::muvekkil_dokumu(*api_, QStringLiteral("5"), {QDate(2026, 1, 31), coz(REFERANS)});
        // The first two amounts are tiles of a section without heading. The whole list is compared
        // at once, so an extra section, a changed order or a lost row fails just like a wrong
        // amount.
        QCOMPARE(satirlar(r), (QStringList{
            "Hesap dökümü · Ayşe Kaya", "31.01.2026 itibarıyla",
            "Ücret bakiyesi (alacak) = 26.000 ₺", "Masraf emaneti = \u2212750,50 ₺",
            "# Avukatlık sözleşmeleri", "Tarih | Ücret | Ödenen | Kalan",
            "05.01.2026 | 30.000 ₺ | 4.000 ₺ | 26.000 ₺",
            "06.01.2026 | %12.5 | 0 ₺ | 0 ₺",
            "07.01.2026 | %0 | 0 ₺ | 0 ₺",
            "sag 1,2,3",
            "# Ücret hesabı", "Tarih | Ne oldu? | Dosya | Açıklama | Tutar",
            "10.01.2026 | ücret alındı | 2026/12 E. |  | + 4.000 ₺", "sag 4",
            "# Masraf emaneti", "Tarih | Ne oldu? | Dosya | Açıklama | Tutar",
            "11.01.2026 | masraf avansı alındı | — | Avans | + 1.000 ₺",
            "13.01.2026 | masraf yapıldı · Harç | — |  | \u2212 1.750,50 ₺", "sag 4",
            "# Beklenen ödemeler", "Vade | Taksit | Kalan", "05.02.2026 | 10.000 ₺ | 6.000 ₺", "sag 1,2"}));
        // Compared in full, so an additional parameter in the query would fail too.
        QCOMPARE(sorgu(*sunucu_, QStringLiteral("/finans/hareketler")), QStringLiteral("kisi_id=5"));
        // The client statement leaves yatay off, while the comprehensive report and the connection
        // report are expected to set it.
        QVERIFY(!r.yatay);
    }

    // The title names the main number: first instance, else enforcement, else prosecution;
    // without one, "Dosya" and the office number.
    void dosya_basligi_data()
    {
        QTest::addColumn<QString>("numaralar");
        QTest::addColumn<QString>("baslik");
        // The numbers are listed in the opposite order of their rank, so the test passes only if
        // the choice is made by "makam" and not by position in the array.
        QTest::newRow("ilk derece önce") << R"([{"makam":"savcilik","esas_no":"2025/900"},{"makam":"icra","esas_no":"2026/5"},
            {"makam":"ilk_derece","esas_no":"2026/12"}])" << "Dosya özeti · 2026/12";
        QTest::newRow("icra savcılıktan önce") << R"([{"makam":"savcilik","esas_no":"2025/900"},{"makam":"icra","esas_no":"2026/5"}])"
                                               << "Dosya özeti · 2026/5";
        // An appeal number does not count as a main number: although "2026/77" is there, the title
        // falls back to the office number, just as it does with an empty list.
        QTest::newRow("yalnız istinaf") << R"([{"makam":"istinaf","esas_no":"2026/77"}])" << "Dosya özeti · Dosya 7";
        QTest::newRow("numarasız") << "[]" << "Dosya özeti · Dosya 7";
    }
    void dosya_basligi()
    {
        QFETCH(QString, numaralar);
        QFETCH(QString, baslik);
        // With "birim" empty, the subtitle must be the subject alone, "Alacak", with no leading "
        // · ". The numbers of the current row are put in afterwards, so the rest of the record is
        // the same for every row.
        Kayit d = coz(R"({"id":"3","no":7,"birim":"","konu":"Alacak","yargi_kolu":"hukuk"})");
        d["numaralar"] = kayit::coz(numaralar.toUtf8());
        sunucu_->yanit("GET", "/dosyalar/3", 200, j(d));
        // The title does not depend on these three lists, but the builder asks for them, and a
        // failed call would end the report. They are therefore answered with empty lists.
        sunucu_->yanit("GET", "/dosyalar/3/akis", 200, R"({"akis":[]})");
        sunucu_->yanit("GET", "/vekaletnameler", 200, R"({"vekaletnameler":[]})");
        sunucu_->yanit("GET", "/finans/hareketler", 200, R"({"hareketler":[]})");
        const auto r = hazir_raporlar::dosya_ozeti(*api_, QStringLiteral("3"), {QDate(2026, 1, 31), coz(REFERANS)});
        QCOMPARE(r.baslik, baslik);
        QCOMPARE(r.alt_baslik, QStringLiteral("Alacak"));
    }

    void dosya_ozeti()
    {
        // The parties test the name and role texts: an empty surname must not leave a trailing
        // space, "tanik" must take the common label "Tanık" and not the branch's "Tanık (dal)",
        // and an absent "muvekkil_mi" counts as not being a client. Among the numbers, "istinaf"
        // has no label in the reference lists and is printed as its key, with null decision fields
        // left empty.
        sunucu_->yanit("GET", "/dosyalar/3", 200, R"({"id":"3","no":7,"birim":"Ankara 3. Asliye Hukuk","konu":"Alacak",
            "yargi_kolu":"hukuk","asama":"tahkikat","durum":"derdest",
            "numaralar":[{"makam":"ilk_derece","esas_no":"2026/12","karar_no":"2026/40","karar_tarihi":"2026-05-04"},
                         {"makam":"istinaf","esas_no":"2026/77","karar_no":null,"karar_tarihi":null}],
            "taraflar":[{"ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true},
                        {"ad":"Deniz Lojistik A.Ş.","soyad":"","rol":"davali","muvekkil_mi":false},
                        {"ad":"Can","soyad":"Demir","rol":"tanik","muvekkil_mi":false},
                        {"ad":"Ece","soyad":"Tan","rol":"bilirkisi"}]})");
        // The last column is filled differently for each type: a finished calendar entry reads
        // "tamamlandı" and an open one stays empty, a deadline shows its status in lower case, and
        // a document shows its direction. The entries are deliberately not in date order, since
        // the report is expected to keep the order of the answer, with the undated one printed
        // where it stands.
        sunucu_->yanit("GET", "/dosyalar/3/akis", 200, R"({"akis":[
            {"tur":"takvim","tarih":"2026-02-10T10:00:00+03:00","baslik":"Duruşma","bitti":true},
            {"tur":"sure","tarih":"2026-02-12","baslik":"Cevap dilekçesi","durum":"yerine_getirildi"},
            {"tur":"evrak","tarih":"2026-02-01","baslik":"Tebligat","yon":"gelen"},
            {"tur":"takvim","tarih":null,"baslik":"Keşif","bitti":false}]})");
        sunucu_->yanit("GET", "/vekaletnameler", 200, R"({"vekaletnameler":[
            {"tarih":"2026-01-02","muvekkil":"Ayşe Kaya","noter":"Ankara 5. Noterliği","durum":"gecerli"}]})");
        // Unlike in the client statement, this trust movement goes into a table simply called
        // "Para hareketleri", without a heading for its account.
        sunucu_->yanit("GET", "/finans/hareketler", 200, R"({"hareketler":[
            {"hesap":"emanet","tur":"masraf_yapildi","tarih":"2026-01-13","tutar":420,"dosya":"2026/12 E. · Ankara"}]})");
        const auto r = hazir_raporlar::dosya_ozeti(*api_, QStringLiteral("3"), {QDate(2026, 1, 31), coz(REFERANS)});
        QCOMPARE(satirlar(r), (QStringList{
            "Dosya özeti · 2026/12", "Ankara 3. Asliye Hukuk · Alacak",
            "Birim = Ankara 3. Asliye Hukuk", "Tür = Hukuk", "Aşama = Tahkikat", "Durum = Derdest",
            "# İlgili kişiler", "Ad | Rol | ",
            "Ayşe Kaya | Davacı | müvekkil", "Deniz Lojistik A.Ş. | Davalı | ", "Can Demir | Tanık | ",
            "Ece Tan | Bilirkişi | ",
            "# Numaralar", "Makam | Esas no | Karar no | Karar tarihi",
            "İlk derece | 2026/12 | 2026/40 | 04.05.2026", "istinaf | 2026/77 |  | ",
            "# Dosya akışı", "Tarih | Tür | Ne? | Durum",
            "10.02.2026 | takvim | Duruşma | tamamlandı", "12.02.2026 | süre | Cevap dilekçesi | yerine getirildi",
            "01.02.2026 | evrak | Tebligat | gelen", " | takvim | Keşif | ",
            "# Vekâletnameler", "Tarih | Müvekkil | Noter | Durum",
            "02.01.2026 | Ayşe Kaya | Ankara 5. Noterliği | Geçerli",
            "# Para hareketleri", "Tarih | Ne oldu? | Dosya | Açıklama | Tutar",
            "13.01.2026 | masraf yapıldı | 2026/12 E. |  | \u2212 420 ₺", "sag 4"}));
        // Splitting at "&" compares whole parameters, so "dosya_id=30" would not pass, while
        // further parameters in this query are allowed. The movement query below is compared
        // exactly.
        QVERIFY(sorgu(*sunucu_, QStringLiteral("/vekaletnameler")).split(u'&').contains(QStringLiteral("dosya_id=3")));
        QCOMPARE(sorgu(*sunucu_, QStringLiteral("/finans/hareketler")), QStringLiteral("dosya_id=3"));
    }

    void donem_ozeti()
    {
        // "avans_iade" gets a row in the table but no tile, and "avans_alindi" is kept in both
        // although its count is 0. The tile for new contracts joins count and sum, so 2 and 8000.3
        // become "2 · 8.000,30 ₺".
        sunucu_->yanit("GET", "/raporlar/donem", 200, R"({
            "hareketler": {"ucret_alindi": {"ad":"ücret alındı","adet":2,"toplam":3500.25},
                           "avans_alindi": {"ad":"masraf avansı alındı","adet":0,"toplam":0},
                           "masraf_yapildi": {"ad":"masraf yapıldı","adet":3,"toplam":1200.75},
                           "avans_iade": {"ad":"avans iade edildi","adet":1,"toplam":100}},
            "yeni_sozlesme": {"adet":2,"toplam":8000.3}, "acilan_dosya": 4, "derdest_dosya": 17})");
        // This builder takes its two dates and no "today". The second expected line is empty
        // because the report has no subtitle.
        const auto r = hazir_raporlar::donem_ozeti(*api_, QDate(2028, 2, 1), QDate(2028, 2, 29));
        QCOMPARE(satirlar(r), (QStringList{
            "Dönem özeti · 01.02.2028 – 29.02.2028", "",
            "Alınan ücret = 3.500,25 ₺", "Alınan masraf avansı = 0 ₺", "Yapılan masraf = 1.200,75 ₺",
            "Yeni sözleşme = 2 · 8.000,30 ₺", "Açılan dosya = 4", "Derdest dosya (bugün) = 17",
            "# Para hareketleri türe göre", "Tür | Adet | Toplam",
            "ücret alındı | 2 | 3.500,25 ₺", "masraf avansı alındı | 0 | 0 ₺", "masraf yapıldı | 3 | 1.200,75 ₺",
            "avans iade edildi | 1 | 100 ₺", "sag 1,2"}));
        // The dates go to the server in ISO form, although the report prints them as
        // day.month.year. The last day is sent as it is, without adding a day as the calendar
        // query of the upcoming work does.
        QCOMPARE(sorgu(*sunucu_, QStringLiteral("/raporlar/donem")), QStringLiteral("baslangic=2028-02-01&bitis=2028-02-29"));
    }

    // Seven days from Wednesday 18 March 2026: the deadline overdue and those due up to the
    // 25th, a payment that fell due last month, a reminder of yesterday; not a deadline eight
    // days ahead, a payment due then, a finished calendar entry, a done or a private reminder.
    void yaklasan_isler()
    {
        // The second entry carries a time of 10:00 but "saat_var" is false, so its hour cell must
        // stay empty. The finished third one is left out of both the table and the tile, which
        // gives "Takvimde = 2".
        sunucu_->yanit("GET", "/takvim", 200, R"({"kayitlar":[
            {"baslangic":"2026-03-18T14:30:00+03:00","saat_var":true,"tur":"Duruşma","dosya":"2026/12 E. · Ankara","yer":"Salon 4"},
            {"baslangic":"2026-03-19T10:00:00+03:00","saat_var":false,"tur":"Keşif","dosya":null,"yer":""},
            {"baslangic":"2026-03-20T09:00:00+03:00","saat_var":true,"tur":"Toplantı","tamamlandi":true}]})");
        // The deadline of 10 March goes to a section of its own and is counted only in the
        // "Geciken süre" tile. The 18th and the 25th are both inside the window, so "Son günü
        // gelen süre" is 2, and the 26th falls out.
        sunucu_->yanit("GET", "/sureler", 200, R"({"sureler":[
            {"son_gun":"2026-03-10","baslik":"İstinaf","dosya":"2026/3 E. · İzmir","dayanak":"HMK 345"},
            {"son_gun":"2026-03-18","baslik":"Cevap","dosya":null,"dayanak":"HMK 127"},
            {"son_gun":"2026-03-25","baslik":"Bilirkişiye itiraz","dosya":"2026/12 E. · Ankara","dayanak":"HMK 281"},
            {"son_gun":"2026-03-26","baslik":"Temyiz","dosya":null,"dayanak":"HMK 361"}]})");
        // The tile adds up the payments that are listed, overdue ones included: 2500.5 + 1000 =
        // 3500.5. The third, due on the 26th, is in neither. A partly paid instalment has a remark
        // added after its remaining-day text.
        sunucu_->yanit("GET", "/finans/beklenen", 200, R"({"taksitler":[
            {"vade":"2026-02-15","muvekkil_adlari":["Ayşe Kaya","Deniz Lojistik A.Ş."],"kalan_tutar":2500.5,"kismi":true},
            {"vade":"2026-03-25","muvekkil_adlari":["Can Demir"],"kalan_tutar":1000,"kismi":false},
            {"vade":"2026-03-26","muvekkil_adlari":["Can Demir"],"kalan_tutar":1000,"kismi":false}]})");
        // Yesterday's reminder stays because it is not done. The last column prefers the case file
        // and takes the person only without one, and both are cut at " · ", so "Can Demir · 0555"
        // shows no number.
        sunucu_->yanit("GET", "/notlar", 200, R"({"notlar":[
            {"hatirlatma":"2026-03-17T09:00:00+03:00","icerik":"Tanığı ara","dosya":null,"kisi":"Can Demir · 0555"},
            {"hatirlatma":"2026-03-18T09:00:00+03:00","icerik":"Yapıldı","yapildi":true},
            {"hatirlatma":"2026-03-18T09:00:00+03:00","icerik":"Gizli","ozel":true},
            {"hatirlatma":"2026-03-20T09:00:00+03:00","icerik":"Harç öde","dosya":"2026/12 E. · Ankara","kisi":"Ayşe Kaya"},
            {"hatirlatma":"2026-03-30T09:00:00+03:00","icerik":"Sonra"}]})");
        const auto r = hazir_raporlar::yaklasan_isler(*api_, 7, {QDate(2026, 3, 18), coz(REFERANS)});
        QCOMPARE(satirlar(r), (QStringList{
            "Yaklaşan işler · 7 gün", "18.03.2026 Çar – 25.03.2026 Çar",
            "Takvimde = 2", "Son günü gelen süre = 2", "Geciken süre = 1", "Beklenen tahsilat = 3.500,50 ₺",
            "# Geciken süreler", "Son gün | Ne? | Dosya | Ne kadar?",
            "10.03.2026 Sal | İstinaf | 2026/3 E. | 8 gün geçti",
            "# Takvim", "Gün | Saat | Ne? | Dosya | Yer",
            "18.03.2026 Çar | 14:30 | Duruşma | 2026/12 E. | Salon 4", "19.03.2026 Per |  | Keşif | — | ",
            "# Süreler", "Son gün | Ne? | Dosya | Dayanak | Kalan",
            "18.03.2026 Çar | Cevap | — | HMK 127 | bugün",
            "25.03.2026 Çar | Bilirkişiye itiraz | 2026/12 E. | HMK 281 | 7 gün",
            "# Beklenen ödemeler", "Vade | Müvekkil | Kalan tutar | Durum",
            "15.02.2026 Paz | Ayşe Kaya, Deniz Lojistik A.Ş. | 2.500,50 ₺ | 31 gün geçti · kısmi ödendi",
            "25.03.2026 Çar | Can Demir | 1.000 ₺ | 7 gün", "sag 2",
            "# Hatırlatmalar", "Gün | Not | Dosya / kişi",
            "17.03.2026 Sal | Tanığı ara | Can Demir", "20.03.2026 Cum | Harç öde | 2026/12 E."}));
        // The calendar window runs from today's midnight to the midnight after the last day.
        const QString takvim = sorgu(*sunucu_, QStringLiteral("/takvim"));
        // Only the start is compared, which leaves open what follows the seconds, such as a time
        // zone offset.
        QVERIFY2(takvim.startsWith(QStringLiteral("baslangic=2026-03-18T00:00:00")), qPrintable(takvim));
        // The 26th is today plus seven days plus one: ending at that midnight keeps every hour of
        // the 25th inside the window.
        QVERIFY2(takvim.contains(QStringLiteral("&bitis=2026-03-26T00:00:00")), qPrintable(takvim));
        // The query asks for pending deadlines without naming any dates, so the split into
        // overdue, due and too late is made by the builder from "son_gun".
        QCOMPARE(sorgu(*sunucu_, QStringLiteral("/sureler")), QStringLiteral("durum=bekliyor"));
        QVERIFY(sorgu(*sunucu_, QStringLiteral("/notlar")).contains(QStringLiteral("hatirlatmali=true")));
    }

    void aralik_metni_data()
    {
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<QString>("metin");
        // With both ends open the text is a fixed phrase. With one end open, a word takes the
        // place of that date, so the dash between the two sides stays.
        QTest::newRow("ikisi de boş") << QDate() << QDate() << "tüm kayıtlar";
        QTest::newRow("yalnız bitiş") << QDate() << QDate(2026, 3, 31) << "başından – 31.03.2026";
        QTest::newRow("yalnız başlangıç") << QDate(2026, 3, 1) << QDate() << "01.03.2026 – bugüne";
        QTest::newRow("ikisi de") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "01.03.2026 – 31.03.2026";
    }
    void aralik_metni()
    {
        QFETCH(QDate, baslangic);
        QFETCH(QDate, bitis);
        QFETCH(QString, metin);
        // The table columns are of type QDate, so an invalid date stands for an open end and is
        // turned into an empty optional here. The same helper serves the aralikta test.
        const auto belki = [](const QDate& d) { return d.isValid() ? std::optional<QDate>(d) : std::nullopt; };
        QCOMPARE(hazir_raporlar::aralik_metni(belki(baslangic), belki(bitis)), metin);
    }

    void aralikta_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<bool>("icinde");
        // A record without a date counts as inside even when both ends are set. That is why an
        // undated calendar entry still appears in the comprehensive report for March.
        QTest::newRow("tarihsiz hep içeride") << "" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << true;
        // Both ends belong to the range, and only the day counts: 08:00 on the first day is
        // inside, as is the last day itself.
        QTest::newRow("ilk gün") << "2026-03-01T08:00:00+03:00" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << true;
        QTest::newRow("son gün") << "2026-03-31" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << true;
        QTest::newRow("ertesi gün") << "2026-04-01" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << false;
        QTest::newRow("önceki gün") << "2026-02-28" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << false;
        // An open end sets no limit on its side: a record of 2020 is inside when only the end is
        // given, and outside when only the start is given.
        QTest::newRow("yalnız bitiş") << "2020-01-01" << QDate() << QDate(2026, 3, 31) << true;
        QTest::newRow("yalnız başlangıç, önce") << "2020-01-01" << QDate(2026, 3, 1) << QDate() << false;
    }
    void aralikta()
    {
        QFETCH(QString, deger);
        QFETCH(QDate, baslangic);
        QFETCH(QDate, bitis);
        QFETCH(bool, icinde);
        const auto belki = [](const QDate& d) { return d.isValid() ? std::optional<QDate>(d) : std::nullopt; };
        QCOMPARE(hazir_raporlar::_aralikta(deger, belki(baslangic), belki(bitis)), icinde);
    }

    void dosya_adi_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("ad");
        // The name joins the unit and the main number. If one of them is empty the other stands
        // alone without a stray space, and only when both are empty does the office number step
        // in, as in "Dosya 8". The last row has neither field in the record at all, which must
        // work like empty ones.
        QTest::newRow("birim ve numara") << R"({"no":7,"birim":"Ankara 3. Asliye Hukuk",
            "numaralar":[{"makam":"ilk_derece","esas_no":"2026/12"}]})" << "Ankara 3. Asliye Hukuk 2026/12";
        QTest::newRow("yalnız numara") << R"({"no":7,"birim":"","numaralar":[{"makam":"icra","esas_no":"2026/5"}]})"
                                       << "2026/5";
        QTest::newRow("yalnız birim") << R"({"no":7,"birim":"İzmir 2. İş","numaralar":[]})" << "İzmir 2. İş";
        QTest::newRow("ikisi de yok") << R"({"no":8})" << "Dosya 8";
    }
    void dosya_adi()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, ad);
        QCOMPARE(hazir_raporlar::_dosya_adi(kayit::coz(dosya.toUtf8())), ad);
    }

    // A person over both of their case files in March: the general tiles and filled fields, the
    // calendar in order with the undated entry last and April's left out, the money, and each
    // note once, never a private one. Sections not chosen cost no request.
    void kapsamli_kisi()
    {
        // The "dosyalar" list is what ties the person to case files 3 and 4, whose ids return in
        // the calendar and note queries below. Empty fields are treated in two ways: the e-mail
        // tile stays and shows a dash, while empty or null fields of the table, such as "meslek"
        // and "yetkili", get no row.
        sunucu_->yanit("GET", "/kisiler/5", 200, R"({"id":"5","ad":"Ayşe","soyad":"Kaya","tur":"sahis",
            "telefon":"0555 111 22 33","eposta":"","kimlik_no":"12345678901","meslek":"","yetkili":null,
            "adres":"Ankara","aciklama":"","dosyalar":[{"id":"3"},{"id":"4"}]})");
        sunucu_->yanit("GET", "/dosyalar/3", 200, R"({"id":"3","no":7,"birim":"Ankara 3. Asliye Hukuk",
            "numaralar":[{"makam":"ilk_derece","esas_no":"2026/12"}]})");
        sunucu_->yanit("GET", "/dosyalar/4", 200, R"({"id":"4","no":8,"birim":"","numaralar":[]})");
        // The calendar is asked for per case file and merged afterwards: the entry of 5 March
        // comes from file 4 and must stand before that of 20 March from file 3. The meeting of 2
        // April is answered by the server but lies outside the range.
        sunucu_->yanit_islevi("GET", "/takvim", sorguya_gore({
            {"dosya_id=3", R"({"kayitlar":[
                {"baslangic":"2026-03-20T10:00:00+03:00","saat_var":true,"tur":"Duruşma","dosya":"2026/12 E. · Ankara",
                 "yer":"Salon 4","tamamlandi":true},
                {"baslangic":null,"tur":"Keşif","dosya":"2026/12 E. · Ankara"},
                {"baslangic":"2026-04-02T10:00:00+03:00","saat_var":true,"tur":"Toplantı"}]})"},
            {"dosya_id=4", R"({"kayitlar":[{"baslangic":"2026-03-05","saat_var":false,"tur":"Arabuluculuk","dosya":"Dosya 8"}]})"}}));
        // The contract is dated January yet is expected in the report for March, so the range does
        // not apply to contracts. It does apply to the movements, where the advance of 10 February
        // is left out.
        sunucu_->yanit("GET", "/kisiler/5/finans", 200, R"({"ucret_bakiyesi":1000,"emanet_bakiyesi":0,
            "sozlesmeler":[{"tarih":"2026-01-02","tutar":null,"yuzde":10,"odenen":0,"kalan":0}]})");
        sunucu_->yanit("GET", "/finans/hareketler", 200, R"({"hareketler":[
            {"hesap":"ucret","tur":"ucret_alindi","tarih":"2026-03-10","tutar":500,"dosya":"2026/12 E. · Ankara"},
            {"hesap":"emanet","tur":"avans_alindi","tarih":"2026-02-10","tutar":100}]})");
        // The note n1 comes back both for the person and for case file 3 and must be printed once.
        // n2 is private and n4 is from February, so only n1 and n3 remain.
        sunucu_->yanit_islevi("GET", "/notlar", sorguya_gore({
            {"kisi_id=5", R"({"notlar":[
                {"id":"n1","olusturma":"2026-03-15T09:00:00+03:00","tur":"not","dosya":"2026/12 E. · Ankara","icerik":"Ortak not"},
                {"id":"n2","olusturma":"2026-03-16T09:00:00+03:00","tur":"not","ozel":true,"icerik":"Gizli"}]})"},
            {"dosya_id=3", R"({"notlar":[
                {"id":"n1","olusturma":"2026-03-15T09:00:00+03:00","tur":"not","dosya":"2026/12 E. · Ankara","icerik":"Ortak not"},
                {"id":"n3","olusturma":"2026-03-20T09:00:00+03:00","tur":"telefon","dosya":null,"kisi":"Can Demir · 0555",
                 "icerik":"Aradı"}]})"},
            {"dosya_id=4", R"({"notlar":[{"id":"n4","olusturma":"2026-02-01T09:00:00+03:00","tur":"not","icerik":"Eski"}]})"}}));
        // The sections are passed in a mixed order on purpose. The report is expected to bring
        // them into its own order: general, calendar, money, notes.
        const auto r = hazir_raporlar::kapsamli_rapor(
            *api_, QStringLiteral("kisi"), QStringLiteral("5"),
            {QStringLiteral("notlar"), QStringLiteral("takvim"), QStringLiteral("genel"), QStringLiteral("finans")},
            QDate(2026, 3, 1), QDate(2026, 3, 31), {QDate(2026, 3, 18), coz(REFERANS)});
        // The calendar runs from oldest to newest, the notes from newest to oldest. A finished
        // entry stays here and is marked "yapıldı", whereas the upcoming work leaves it out. The
        // movement table has no heading, so its columns directly follow the contracts' last line.
        QCOMPARE(satirlar(r), (QStringList{
            "Kapsamlı rapor · Ayşe Kaya", "18.03.2026 itibarıyla · 01.03.2026 – 31.03.2026",
            "# Genel bilgi", "Tür = Şahıs", "Telefon = 0555 111 22 33", "E-posta = —", "Dosya sayısı = 2",
            "Alan | Değer", "Kimlik / vergi no | 12345678901", "Adres | Ankara",
            "# Takvim", "Tarih | Ne? | Dosya | Yer | Durum",
            "05.03.2026 | Arabuluculuk | Dosya 8 |  | ", "20.03.2026 10:00 | Duruşma | 2026/12 E. | Salon 4 | yapıldı",
            " | Keşif | 2026/12 E. |  | ",
            "# Sözleşmeler ve para hareketleri", "Ücret bakiyesi (alacak) = 1.000 ₺", "Masraf emaneti = 0 ₺",
            "# Avukatlık sözleşmeleri", "Tarih | Ücret | Ödenen | Kalan", "02.01.2026 | %10 | 0 ₺ | 0 ₺", "sag 1,2,3",
            "Tarih | Ne oldu? | Dosya | Açıklama | Tutar", "10.03.2026 | ücret alındı | 2026/12 E. |  | + 500 ₺", "sag 4",
            "# Notlar", "Tarih | Tür | Dosya / kişi | Not",
            "20.03.2026 | telefon | Can Demir | Aradı", "15.03.2026 | not | 2026/12 E. | Ortak not"}));
        QVERIFY(r.yatay);
        // An unscripted route alone would not give a clear reason for a failure, so the recorded
        // requests are searched for the paths of the sections that were not chosen, and the path
        // is printed if one is found.
        for (const KayitliIstek& i : sunucu_->istekler())
            QVERIFY2(!QStringList({"/sureler", "/evrak", "/vekaletnameler"}).contains(i.cozulmus_yol), qPrintable(i.cozulmus_yol));
    }

    // A case file without dates: the whole range, its money under a title of its own.
    void kapsamli_dosya()
    {
        // The absent "asama" shows as a dash in its tile, while a "deger" of 0 and an empty
        // "aciklama" are left out of the field table.
        sunucu_->yanit("GET", "/dosyalar/3", 200, R"({"id":"3","no":7,"birim":"Ankara 3. Asliye Hukuk","yargi_kolu":"hukuk",
            "durum":"derdest","konu":"Alacak","acilis_tarihi":"2026-01-04","deger":0,"aciklama":"",
            "numaralar":[{"makam":"ilk_derece","esas_no":"2026/12"}]})");
        // The movement is from 2020, far before the report's day. It must be listed, because
        // without a start and an end nothing is filtered by date.
        sunucu_->yanit("GET", "/finans/hareketler", 200, R"({"hareketler":[
            {"hesap":"emanet","tur":"masraf_yapildi","tarih":"2020-01-10","tutar":75.5,"dosya":"2026/12 E. · Ankara"}]})");
        const auto r = hazir_raporlar::kapsamli_rapor(*api_, QStringLiteral("dosya"), QStringLiteral("3"),
                                                      {QStringLiteral("finans"), QStringLiteral("genel")}, std::nullopt,
                                                      std::nullopt, {QDate(2026, 3, 18), coz(REFERANS)});
        QCOMPARE(satirlar(r), (QStringList{
            "Kapsamlı rapor · Ankara 3. Asliye Hukuk 2026/12", "18.03.2026 itibarıyla · tüm kayıtlar",
            "# Genel bilgi", "Birim = Ankara 3. Asliye Hukuk", "Tür = Hukuk", "Aşama = —", "Durum = Derdest",
            "Alan | Değer", "Konu | Alacak", "Açılış | 04.01.2026",
            "# Para hareketleri", "Tarih | Ne oldu? | Dosya | Açıklama | Tutar",
            "10.01.2020 | masraf yapıldı | 2026/12 E. |  | \u2212 75,50 ₺", "sag 4"}));
        QCOMPARE(sorgu(*sunucu_, QStringLiteral("/finans/hareketler")), QStringLiteral("dosya_id=3"));
    }

    void paylasim_metni_data()
    {
        QTest::addColumn<QString>("paylasim");
        QTest::addColumn<QString>("metin");
        // A count of zero is not written, so "0 dosya" never shows up beside sections, and with
        // nothing left the text is a dash. An empty record gives the same dash. In the last row
        // the section name is a single space, which must be skipped without leaving a comma
        // behind.
        QTest::newRow("hiçbir şey") << R"({"dosya":0,"bolumler":[]})" << "—";
        QTest::newRow("cevapsız") << "{}" << "—";
        QTest::newRow("iki dosya ve bir bölüm") << R"({"dosya":2,"bolumler":["Takvim"]})" << "2 dosya, Takvim";
        QTest::newRow("yalnız bölümler") << R"({"dosya":0,"bolumler":["Takvim","Evrak"]})" << "Takvim, Evrak";
        QTest::newRow("yalnız dosya") << R"({"dosya":1,"bolumler":[" "]})" << "1 dosya";
    }
    void paylasim_metni()
    {
        QFETCH(QString, paylasim);
        QFETCH(QString, metin);
        QCOMPARE(hazir_raporlar::paylasim_metni(kayit::coz(paylasim.toUtf8())), metin);
    }

    // Every section of the connection report, for all connections and for one: the chosen one
    // names the title and narrows both requests.
    void baglanti_raporu_data()
    {
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("ek_sorgu");
        // Both rows get the same server answers, so the sections are identical. What differs is
        // the title and the parameter added to the two queries, where an empty id must add
        // nothing.
        QTest::newRow("tüm bağlantılar") << "" << "" << "Bağlantı raporu" << "";
        QTest::newRow("bir bağlantı") << "12" << "Av. Selin Ak" << "Bağlantı raporu · Av. Selin Ak" << "&kisi_id=12";
    }
    void baglanti_raporu()
    {
        QFETCH(QString, kisi);
        QFETCH(QString, ad);
        QFETCH(QString, baslik);
        QFETCH(QString, ek_sorgu);
        // The tiles are sums over the connections: 2 + 0 files given, 1 + 0 received and 7 + 0
        // activities. The type "avukat" puts "Av." before the name and reads "Meslektaş", while
        // "calisan" gets no title. The second person covers the empty case: dashes for both shares
        // and for a null last activity, but zeros for the counts.
        sunucu_->yanit("GET", "/baglanti-raporu", 200, R"({"baslangic":"2026-02-17","bitis":"2026-03-18","baglantilar":[
            {"kisi":{"id":"12","tur":"avukat","ad":"Selin","soyad":"Ak"},"baslangic":"2026-01-05T09:00:00Z",
             "verdigim":{"dosya":2,"bolumler":["Takvim"]},"aldigim":{"dosya":1,"bolumler":[]},
             "onun_islemi":7,"benim_islemim":3,"son_islem":"2026-03-16T14:05:00Z"},
            {"kisi":{"id":"13","tur":"calisan","ad":"Murat","soyad":"Demir"},"baslangic":"2026-02-20",
             "verdigim":{"dosya":0,"bolumler":[]},"aldigim":{"dosya":0,"bolumler":[]},
             "onun_islemi":0,"benim_islemim":0,"son_islem":null}]})");
        // Four activities are sent and three are expected, as the sentence function has no text
        // for "/baglantilar/bul". The method decides the verb: POST adds, PUT edits, DELETE
        // removes. When "benim_verim" is false, "(paylaşılan)" is added, even behind the dash of
        // an empty case file. Activities shorten the case file at " · ", whereas the shares keep
        // its full text; a share without file and section shows a dash.
        sunucu_->yanit("GET", "/gelismeler", 200, R"({"gun":7,"islemler":[
            {"zaman":"2026-03-16T14:05:00+03:00","yapan":"Av. Selin Ak","yol":"/takvim","yontem":"POST",
             "dosya":"2026/12 · Ankara 3. Asliye Hukuk","benim_verim":true},
            {"zaman":"2026-03-15T09:30:00+03:00","yapan":"Av. Selin Ak","yol":"/baglantilar/bul","yontem":"POST",
             "dosya":"2026/12","benim_verim":true},
            {"zaman":"2026-03-14T17:45:00+03:00","yapan":"Av. Kerem Su","yol":"/sureler/4","yontem":"PUT",
             "dosya":"2025/88 · İzmir 2. İş","benim_verim":false,"sahip":"Av. Selin Ak"},
            {"zaman":"2026-03-13T08:00:00+03:00","yol":"/notlar/2","yontem":"DELETE","dosya":"","benim_verim":false}],
          "paylasimlar":[
            {"zaman":"2026-03-10T11:00:00+03:00","sahip":"Av. Selin Ak","dosya":"2025/88 · İzmir 2. İş","bolum":null,
             "kaldirildi":false},
            {"zaman":"2026-03-02T11:00:00+03:00","sahip":"Av. Selin Ak","dosya":"","bolum":"Takvim","kaldirildi":true},
            {"zaman":"2026-03-01T11:00:00+03:00","sahip":"","dosya":"","bolum":"","kaldirildi":false}]})");
        // The data row can only hold a string, so an empty id is turned into an empty optional,
        // which stands for all connections.
        const auto r = hazir_raporlar::baglanti_raporu(*api_, QDate(2026, 2, 17), QDate(2026, 3, 18),
                                                       kisi.isEmpty() ? std::nullopt : std::optional<QString>(kisi), ad);
        QVERIFY(r.yatay);
        // "sag 5,6" points at the two activity counts, the sixth and seventh columns. The share
        // columns before them hold text and are not right-aligned.
        QCOMPARE(satirlar(r), (QStringList{
            baslik, "17.02.2026 Sal – 18.03.2026 Çar",
            "Bağlantı = 2", "Paylaştığın dosya = 2", "Sana paylaşılan dosya = 1", "Bağlantılarının işlemi = 7",
            "# Bağlantılar",
            "Kişi | Tür | Bağlantı | Paylaştığın | Sana paylaşılan | Onun işlemi | Senin işlemin | Son işlemi",
            "Av. Selin Ak | Meslektaş | 05.01.2026 Pzt | 2 dosya, Takvim | 1 dosya | 7 | 3 | 16.03.2026 Pzt",
            "Murat Demir | Büro çalışanı | 20.02.2026 Cum | — | — | 0 | 0 | —",
            "sag 5,6",
            "# Aralıktaki işlemler", "Gün | Saat | Kim? | Ne? | Dosya",
            "16.03.2026 Pzt | 14:05 | Av. Selin Ak | Takvim kaydı eklendi | 2026/12",
            "14.03.2026 Cmt | 17:45 | Av. Kerem Su | Süre düzenlendi | 2025/88 (paylaşılan)",
            "13.03.2026 Cum | 08:00 | — | Not silindi | — (paylaşılan)",
            "# Açılan ve kapanan paylaşımlar (sana)", "Gün | Kimden? | Ne? | Durum",
            "10.03.2026 Sal | Av. Selin Ak | 2025/88 · İzmir 2. İş | paylaşıldı",
            "02.03.2026 Pzt | Av. Selin Ak | Takvim | kaldırıldı",
            "01.03.2026 Paz | — | — | paylaşıldı"}));
        QCOMPARE(sorgu(*sunucu_, QStringLiteral("/baglanti-raporu")),
                 QStringLiteral("baslangic=2026-02-17&bitis=2026-03-18") + ek_sorgu);
        // The "sinir" of 500 asked for here is the same number at which the next test expects the
        // activity heading to change.
        QCOMPARE(sorgu(*sunucu_, QStringLiteral("/gelismeler")),
                 QStringLiteral("gun=7&sinir=500&baslangic=2026-02-17&bitis=2026-03-18") + ek_sorgu);
    }

    // The activity table says when the server stopped at the cap.
    void baglanti_islem_siniri_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("baslik");
        // The two rows stand on either side of the border. A list of exactly 500 already gets the
        // note, because a full answer cannot be told apart from one that was cut off.
        QTest::newRow("sınırın altında") << 499 << "# Aralıktaki işlemler";
        QTest::newRow("sınırda") << 500 << "# Aralıktaki işlemler (ilk 500)";
    }
    void baglanti_islem_siniri()
    {
        QFETCH(int, adet);
        QFETCH(QString, baslik);
        // Every entry is the same and can be described by the sentence function, so none is
        // filtered out and only their number decides the heading.
        Kayit islemler = Kayit::array();
        for (int i = 0; i < adet; ++i)
            islemler.push_back({{"zaman", "2026-03-16T14:05:00+03:00"}, {"yapan", "Av. Selin Ak"}, {"yol", "/takvim"},
                                {"yontem", "POST"}, {"dosya", "2026/12"}, {"benim_verim", true}});
        sunucu_->yanit("GET", "/baglanti-raporu", 200, R"({"baslangic":"2026-02-17","bitis":"2026-03-18","baglantilar":[]})");
        sunucu_->yanit("GET", "/gelismeler", 200, j(Kayit{{"islemler", islemler}, {"paylasimlar", Kayit::array()}}));
        const QStringList l =
            satirlar(hazir_raporlar::baglanti_raporu(*api_, QDate(2026, 2, 17), QDate(2026, 3, 18), std::nullopt, QString()));
        // The section is found by its column line, and its heading is the line just above. indexOf
        // returns -1 when the table is absent, so the check for a position above 0 also keeps yer
        // - 1 from reaching before the list.
        const qsizetype yer = l.indexOf(QStringLiteral("Gün | Saat | Kim? | Ne? | Dosya"));
        QVERIFY(yer > 0);
        QCOMPARE(l.at(yer - 1), baslik);
    }

    // Any failed call ends the whole report.
    void hata_raporu_bitirir()
    {
        // The first call succeeds on purpose, so the failure comes in the middle of the report,
        // when part of its data has already been fetched.
        sunucu_->yanit("GET", "/kisiler/5", 200, R"({"id":"5","ad":"Ayşe","soyad":"Kaya"})");
        sunucu_->yanit("GET", "/kisiler/5/finans", 403, R"({"detail":{"kod":"yetki_yok"}})");
        try {
            hazir_raporlar::muvekkil_dokumu(*api_, QStringLiteral("5"), {QDate(2026, 1, 31), coz(REFERANS)});
            // Reached only if the builder returns normally, that is, if it swallowed the 403 and
            // delivered an incomplete report.
            QFAIL("no failure");
        } catch (const ApiHatasi& h) {
            // The code must be the one from the "detail" object of the answer, so the caller can
            // tell the user why the report failed.
            QCOMPARE(h.kod, QStringLiteral("yetki_yok"));
        }
        // The movements are not requested once the finance call has failed. This ties the test to
        // the builder's order of calls: asking for the movements first would break it.
        for (const KayitliIstek& i : sunucu_->istekler())
            QVERIFY2(i.cozulmus_yol != QStringLiteral("/finans/hareketler"), "went on after the failure");
    }

private:
    // Members are destroyed in reverse order of declaration, so with the server declared first the
    // client goes before it even when cleanup has not run.
    std::unique_ptr<SahteSunucu> sunucu_;
    std::shared_ptr<ApiIstemcisi> api_;
};

AVELORA_TEST(TstHazirRaporlar)

} // namespace tst_hazir_raporlar
#include "tst_hazir_raporlar.moc"
