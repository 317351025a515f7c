// The fixed rules of the notice reader on texts as the PDF text layer or OCR gives them: the
// number and its kind, the unit with its province, branch and authority, the dates (with the
// fifth-day rule of electronic service), what was served and the deadline template it starts,
// a hearing, and texts that are not notices at all.
#include "test_kaydi.h"
#include "tebligat.h"

#include <QTest>

namespace tst_tebligat_okuma {

using namespace sunucu;

namespace {

// The court name is split over two lines and must come back joined and in title case. The
// recipient's "Ankara Barosu" names another province, which must not displace İstanbul. Arrival on
// 11.03.2025 plus five days gives service on 16.03.2025.
const char* const UYAP_HUKUK = R"(T.C.
İSTANBUL
5. ASLİYE HUKUK MAHKEMESİ
ELEKTRONİK TEBLİGAT MAZBATASI
Dosya No : 2025/123 Esas
Karar No : 2025/456 Karar
Muhatap : Av. AYŞE KAYA (Ankara Barosu)
Tebliğ Edilen Evrak : GEREKÇELİ KARAR
Düzenlenme Tarihi : 10.03.2025
Muhatabın Elektronik Adresine Ulaştığı Tarih : 11.03.2025
Barkod No : 20250311123456
İhtar : Tebliğ, elektronik adrese ulaştığı tarihi izleyen beşinci günün sonunda yapılmış sayılır.)";

// The numbers have no label in front; the word after each one tells the file number (2025/233
// Esas) from the decision number (2025/301 Karar). Bakırköy is a district, so the province
// İstanbul has to be derived from it.
const char* const PTT_CEZA = R"(TEBLİĞ MAZBATASI
Gönderen: Bakırköy 5. Asliye Ceza Mahkemesi
2025/233 Esas   2025/301 Karar
Tebliğ olunan evrakın mahiyeti: Gerekçeli karar
Muhatabın adı soyadı: Mehmet Demir
Tebliğ Tarihi: 14/04/2025
Tebliğ eden memur: PTT dağıtıcı)";

// The unit shares its line with "T.C.", which must not end up in its name, and the date spells out
// the month.
const char* const IDARI_KARAR = R"(T.C. ANKARA 3. İDARE MAHKEMESİ
Tebligat Zarfı
Esas No: 2024/1502
Tebliğ edilen evrak: Karar
Tebliğ Tarihi : 2 Haziran 2025)";

// Two dates precede the hearing's, and the hearing sentence stands under a second "Ara karar" that
// is not the served paper. Arrival on 06.05.2025 makes service 11.05.2025.
const char* const BILIRKISI_DURUSMA = R"(T.C.
Kadıköy 2. İş Mahkemesi
e-Tebligat
Esas No: 2025/77
Tebliğ Edilen Evrak: Bilirkişi raporu ve ara karar
Düzenleme Tarihi: 05.05.2025
Ulaştığı Tarih: 06.05.2025
Ara karar: Duruşmanın 12.06.2025 tarihinde saat 10:30'da 3 nolu duruşma salonunda yapılmasına,
raporun taraflara tebliğine karar verildi.)";

// "Dosya No" stands without the word Esas, yet the kind is expected to be Esas. An enforcement
// office is both branch and authority "icra", unlike the enforcement court in ICRA_MAHKEMESI.
const char* const ICRA_ODEME = R"(T.C.
KARTAL 12. İCRA DAİRESİ
TEBLİĞ MAZBATASI
Dosya No: 2025/1187
Tebliğ edilen evrak: Örnek 7 Ödeme Emri
Tebliğ tarihi: 03.02.2025)";

// The office has no number, and its file number is of the kind Soruşturma. "Ulaşma tarihi" is one
// more wording of the arrival label; 20.01.2025 plus five days gives 25.01.2025.
const char* const SAVCILIK_KYOK = R"(T.C.
İSTANBUL CUMHURİYET BAŞSAVCILIĞI
Elektronik Tebligat
Soruşturma No: 2024/88213
Karar No: 2025/1044
Tebliğ edilen evrak: Kovuşturmaya yer olmadığına dair karar
Ulaşma tarihi: 20.01.2025)";

// A prosecution number on a notice whose office is not named: still the prosecution branch.
const char* const SORUSTURMA_BIRIMSIZ = R"(T.C.
TEBLİĞ MAZBATASI
Soruşturma No: 2025/3310
Tebliğ edilen evrak: Kovuşturmaya yer olmadığına dair karar
Tebliğ tarihi: 12.03.2025)";

// File and decision number share one line, and the chamber "3. HUKUK DAİRESİ" belongs to the
// unit's name. The authority becomes "istinaf", which turns the same served paper from an appeal
// into hmk_temyiz.
const char* const BAM_KARAR = R"(T.C.
İSTANBUL BÖLGE ADLİYE MAHKEMESİ 3. HUKUK DAİRESİ
TEBLİĞ MAZBATASI
Esas No: 2024/900   Karar No: 2025/150
Tebliğ edilen evrak: Gerekçeli karar
Tebliğ tarihi: 17.02.2025)";

// The name contains "HUKUK", but the branch must be icra, not hukuk; otherwise the decision would
// wrongly get the civil appeal template.
const char* const ICRA_MAHKEMESI = R"(T.C.
ANKARA 4. İCRA HUKUK MAHKEMESİ
TEBLİĞ MAZBATASI
Esas No: 2025/31
Tebliğ edilen evrak: Gerekçeli karar
Tebliğ tarihi: 10.02.2025)";

// A letter-of-request number has its own kind, Talimat, and an invitation starts no deadline
// template.
const char* const TALIMAT = R"(TEBLİĞ MAZBATASI
Gönderen: İzmir 2. Sulh Hukuk Mahkemesi
Talimat No: 2025/45
Tebliğ edilen evrak: Davetiye
Tebliğ tarihi: 04.04.2025)";

// OCR of a scan: dotless capitals, a spaced slash, a number with a leading zero, a colon read as
// a semicolon, words broken into two lines.
const char* const OCR_TARAMA = R"(TEBLIG MAZBATASI
BAKIRKOY 3. ASLIYE HUKUK MAHKEMESI
ESAS NO; 2024 / 0412
Teblig edilen evrak : DAVA DILEKCESI
Teblig tarihi : 07.01.2025)";

// A decision and an expert report mention service, but they are not notices.
const char* const BILIRKISI_RAPORU = R"(İSTANBUL 5. ASLİYE HUKUK MAHKEMESİ'NE
Dosya No: 2025/123 Esas
BİLİRKİŞİ RAPORU
Davacı: Ayşe Kaya  Davalı: Mehmet Demir
Raporun taraflara tebliğine, tebliğden itibaren iki hafta içinde itiraz edilebileceğine.
Tarih: 01.03.2025)";

// Has labels, names and a date, but nothing about service, so it must not be recognised.
const char* const KIRA_SOZLESMESI = R"(KİRA SÖZLEŞMESİ
Kiraya veren: Ayşe Kaya
Kiracı: Mehmet Demir
Aylık kira: 15.000 TL
Başlangıç tarihi: 01.01.2025)";

// Turns an invalid date into an empty string, so rows can write "" for a date the notice lacks and
// a failure prints readable text.
QString tarih(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

}  // namespace

// Calls the reader's functions directly, with no server, on the constant texts above.
// tebligat::oku turns a text into an Okuma whose tebligat flag says whether it is a notice at all;
// tebligat::sablon_kodu then picks the deadline template from the served paper, branch, authority
// and unit. The first tests check both in sequence on whole notices, while sablon feeds the second
// function alone with chosen values. The tests share no state, so their order does not matter.
class TstTebligatOkuma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each notice read field by field; the template comes from what was served and the branch.
    void bildirim_okunur_data()
    {
        // Each row must stream its values in exactly this column order. A new column needs a value
        // in every row as well as a QFETCH in bildirim_okunur.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("dosya_no");
        QTest::addColumn<QString>("numara_turu");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("il");
        QTest::addColumn<QString>("kol");
        QTest::addColumn<QString>("makam");
        QTest::addColumn<QString>("ulasma");
        QTest::addColumn<QString>("teblig");
        QTest::addColumn<bool>("e_tebligat");
        QTest::addColumn<QString>("zarf");
        QTest::addColumn<QString>("sablon");

        QTest::newRow("UYAP e-tebligat, hukuk, gerekçeli karar")
            << UYAP_HUKUK << "2025/123" << "Esas" << "İstanbul 5. Asliye Hukuk Mahkemesi" << "İstanbul" << "hukuk"
            << "ilk_derece" << "2025-03-11" << "2025-03-16" << true << "GEREKÇELİ KARAR" << "hmk_istinaf";
        // On paper service the arrival and service dates are equal: 14 April for both, with no
        // five days added.
        QTest::newRow("PTT mazbatası, ceza, ilçe adliyesi")
            << PTT_CEZA << "2025/233" << "Esas" << "Bakırköy 5. Asliye Ceza Mahkemesi" << "İstanbul" << "ceza"
            << "ilk_derece" << "2025-04-14" << "2025-04-14" << false << "Gerekçeli karar" << "cmk_istinaf";
        QTest::newRow("idare mahkemesi, ay adıyla tarih")
            << IDARI_KARAR << "2024/1502" << "Esas" << "Ankara 3. İdare Mahkemesi" << "Ankara" << "idari"
            << "ilk_derece" << "2025-06-02" << "2025-06-02" << false << "Karar" << "iyuk_istinaf";
        QTest::newRow("iş mahkemesi, bilirkişi raporu")
            << BILIRKISI_DURUSMA << "2025/77" << "Esas" << "Kadıköy 2. İş Mahkemesi" << "İstanbul" << "hukuk"
            << "ilk_derece" << "2025-05-06" << "2025-05-11" << true << "Bilirkişi raporu ve ara karar"
            << "hmk_bilirkisi_itiraz";
        QTest::newRow("icra dairesi, ödeme emri")
            << ICRA_ODEME << "2025/1187" << "Esas" << "Kartal 12. İcra Dairesi" << "İstanbul" << "icra" << "icra"
            << "2025-02-03" << "2025-02-03" << false << "Örnek 7 Ödeme Emri" << "iik_odeme_emri_itiraz";
        QTest::newRow("savcılık, kovuşturmaya yer olmadığı")
            << SAVCILIK_KYOK << "2024/88213" << "Soruşturma" << "İstanbul Cumhuriyet Başsavcılığı" << "İstanbul"
            << "sorusturma" << "savcilik" << "2025-01-20" << "2025-01-25" << true
            << "Kovuşturmaya yer olmadığına dair karar" << "cmk_kyok_itiraz";
        // With no unit, name, province and authority stay empty. The branch comes from the kind of
        // number alone, and that is enough for the template.
        QTest::newRow("soruşturma numarası, birimsiz")
            << SORUSTURMA_BIRIMSIZ << "2025/3310" << "Soruşturma" << "" << "" << "sorusturma" << ""
            << "2025-03-12" << "2025-03-12" << false << "Kovuşturmaya yer olmadığına dair karar" << "cmk_kyok_itiraz";
        QTest::newRow("bölge adliye kararı temyize gider")
            << BAM_KARAR << "2024/900" << "Esas" << "İstanbul Bölge Adliye Mahkemesi 3. Hukuk Dairesi" << "İstanbul"
            << "hukuk" << "istinaf" << "2025-02-17" << "2025-02-17" << false << "Gerekçeli karar" << "hmk_temyiz";
        // An empty last value means that no template is offered; the sablon test also expects a
        // warning in this case.
        QTest::newRow("icra mahkemesi kararına şablon yok")
            << ICRA_MAHKEMESI << "2025/31" << "Esas" << "Ankara 4. İcra Hukuk Mahkemesi" << "Ankara" << "icra"
            << "ilk_derece" << "2025-02-10" << "2025-02-10" << false << "Gerekçeli karar" << "";
        QTest::newRow("talimat numarası")
            << TALIMAT << "2025/45" << "Talimat" << "İzmir 2. Sulh Hukuk Mahkemesi" << "İzmir" << "hukuk" << "ilk_derece"
            << "2025-04-04" << "2025-04-04" << false << "Davetiye" << "";
        // The unit is restored to its proper Turkish spelling, while the served paper keeps the
        // text as OCR read it. The template must therefore be found from "DAVA DILEKCESI" without
        // its Turkish letters. The file number loses its inner spaces and leading zero: "2024 /
        // 0412" becomes 2024/412.
        QTest::newRow("OCR'dan noktasız büyük harfler")
            << OCR_TARAMA << "2024/412" << "Esas" << "Bakırköy 3. Asliye Hukuk Mahkemesi" << "İstanbul" << "hukuk"
            << "ilk_derece" << "2025-01-07" << "2025-01-07" << false << "DAVA DILEKCESI" << "hmk_cevap";
    }
    void bildirim_okunur()
    {
        QFETCH(QString, metin);
        const tebligat::Okuma o = tebligat::oku(metin);
        // Checked before the fields, so an unrecognised text is reported as such and not as a row
        // of empty values.
        QVERIFY(o.tebligat);
        QFETCH(QString, dosya_no);
        QFETCH(QString, numara_turu);
        QFETCH(QString, birim);
        QFETCH(QString, il);
        QFETCH(QString, kol);
        QFETCH(QString, makam);
        QFETCH(QString, ulasma);
        QFETCH(QString, teblig);
        QFETCH(bool, e_tebligat);
        QFETCH(QString, zarf);
        QFETCH(QString, sablon);
        QCOMPARE(o.dosya_no, dosya_no);
        QCOMPARE(o.numara_turu, numara_turu);
        QCOMPARE(o.birim, birim);
        QCOMPARE(o.il, il);
        QCOMPARE(QString::fromStdString(o.yargi_kolu), kol);
        QCOMPARE(QString::fromStdString(o.makam), makam);
        QCOMPARE(tarih(o.ulasma), ulasma);
        QCOMPARE(tarih(o.teblig), teblig);
        QCOMPARE(o.e_tebligat, e_tebligat);
        QCOMPARE(o.zarf, zarf);
        // Needed only because sablon_kodu writes its warnings here; this test does not look at
        // them, the sablon test does.
        std::vector<std::string> uyarilar;
        // Uses the fields just read, not the expected ones, so the reader and the template choice
        // are tested as they work together.
        QCOMPARE(QString::fromStdString(tebligat::sablon_kodu(o.zarf, o.yargi_kolu, o.makam, o.birim, uyarilar)), sablon);
    }

    // The other fields of the richest notices.
    void ayrintilar_okunur()
    {
        const tebligat::Okuma u = tebligat::oku(QString::fromUtf8(UYAP_HUKUK));
        QCOMPARE(u.karar_no, QStringLiteral("2025/456"));
        QCOMPARE(u.birim_no, 5);
        QCOMPARE(u.duzenlenme, QDate(2025, 3, 10));
        // The name keeps its capitals and the bar in brackets. The later label "Muhatabın
        // Elektronik Adresine" starts with nearly the same word and must not be taken for the
        // recipient.
        QCOMPARE(u.muhatap, QStringLiteral("Av. AYŞE KAYA (Ankara Barosu)"));
        QCOMPARE(u.barkod, QStringLiteral("20250311123456"));
        // Only the start is compared: the label "İhtar :" has to be gone and the warning's own
        // text kept.
        QVERIFY(u.ihtar.startsWith(QStringLiteral("Tebliğ, elektronik adrese")));
        QVERIFY(!u.durusma);

        const tebligat::Okuma b = tebligat::oku(QString::fromUtf8(BILIRKISI_DURUSMA));
        // The hearing is optional, so its presence must be verified before the lines below
        // dereference it.
        QVERIFY(b.durusma);
        QCOMPARE(b.durusma->tarih, QDate(2025, 6, 12));
        QCOMPARE(b.durusma->saat, QStringLiteral("10:30"));
        // The notice says "salonunda"; the case ending is cut off, leaving the place as a plain
        // name.
        QCOMPARE(b.durusma->yer, QStringLiteral("3 nolu duruşma salonu"));
        QCOMPARE(b.duzenlenme, QDate(2025, 5, 5));

        const tebligat::Okuma p = tebligat::oku(QString::fromUtf8(PTT_CEZA));
        QCOMPARE(p.karar_no, QStringLiteral("2025/301"));
        QCOMPARE(p.muhatap, QStringLiteral("Mehmet Demir"));
        // This notice carries only a service date, which must not be passed off as the date of
        // issue.
        QVERIFY(!p.duzenlenme.isValid());

        const tebligat::Okuma s = tebligat::oku(QString::fromUtf8(SAVCILIK_KYOK));
        QCOMPARE(s.karar_no, QStringLiteral("2025/1044"));
    }

    // A hearing is read in its usual wordings; a past date or a minute's date is not a hearing.
    void durusma_data()
    {
        QTest::addColumn<QString>("cumle");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("saat");
        // A time written with a dot is normalised, 09.45 to 09:45.
        QTest::newRow("duruşma ... tarihinde saat") << "Duruşma 03.11.2025 tarihinde saat 09.45 de yapılacaktır." << "2025-11-03" << "09:45";
        QTest::newRow("gün ve saati etiketi") << "Duruşma Gün ve Saati: 03/11/2025 14:00" << "2025-11-03" << "14:00";
        QTest::newRow("önce tarih sonra duruşma") << "03.11.2025 günü saat 11:15'te yapılacak duruşmada hazır bulunmanız" << "2025-11-03" << "11:15";
        // A hearing without a time is still a hearing; only saat stays empty.
        QTest::newRow("saatsiz duruşma günü") << "Duruşma günü: 3 Kasım 2025" << "2025-11-03" << "";
        // The date describes the served minutes, even though the word for hearing follows it
        // directly.
        QTest::newRow("zaptın tarihi değil") << "Tebliğ edilen evrak: 01.09.2025 tarihli duruşma zaptı" << "" << "";
        // Nearly the same wording as the first row, but 03.01.2025 lies before the notice's issue
        // date of 02.09.2025, so no hearing is reported.
        QTest::newRow("düzenlenmeden önceki gün") << "Duruşma 03.01.2025 tarihinde saat 10:00 da yapıldı." << "" << "";
    }
    void durusma()
    {
        QFETCH(QString, cumle);
        // This local variable hides the helper function tarih, which is why the comparison below
        // formats the date itself.
        QFETCH(QString, tarih);
        QFETCH(QString, saat);
        // The fixed head makes every row a recognisable notice and gives the issue date against
        // which a hearing date is judged; only the last line varies.
        const QString metin = QStringLiteral("TEBLİĞ MAZBATASI\nAnkara 1. Asliye Hukuk Mahkemesi\nEsas No: 2025/5\n"
                                             "Düzenleme Tarihi: 02.09.2025\n") + cumle;
        const tebligat::Okuma o = tebligat::oku(metin);
        QVERIFY(o.tebligat);
        // A missing hearing becomes an empty string, so rows with and without one go through the
        // same comparison.
        QCOMPARE(o.durusma ? o.durusma->tarih.toString(Qt::ISODate) : QString(), tarih);
        QCOMPARE(o.durusma ? o.durusma->saat : QString(), saat);
    }

    void bildirim_olmayan_taninmaz_data()
    {
        QTest::addColumn<QString>("metin");
        // A court heading, a file number and the word for service are all present, and still do
        // not make a notice.
        QTest::newRow("bilirkişi raporu") << QString::fromUtf8(BILIRKISI_RAPORU);
        QTest::newRow("kira sözleşmesi") << QString::fromUtf8(KIRA_SOZLESMESI);
        QTest::newRow("boş") << QString();
        // A single word of 5001 characters, nearly all outside ASCII, with no space or line break
        // to split it at.
        QTest::newRow("rastgele") << QStringLiteral("x%1").arg(QString(5000, QChar(u'ş')));
    }
    void bildirim_olmayan_taninmaz()
    {
        QFETCH(QString, metin);
        QVERIFY(!tebligat::oku(metin).tebligat);
    }

    // The template of each kind of paper in each branch; what has none says nothing or warns.
    void sablon_data()
    {
        // The code and the warning are independent results. All four combinations occur below: a
        // code alone, a warning alone, both, and neither.
        QTest::addColumn<QString>("zarf");
        QTest::addColumn<QString>("kol");
        QTest::addColumn<QString>("makam");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("uyari");
        // The first three rows give the same paper in different letter case, so matching must fold
        // Turkish capitals such as İ; only the branch changes the code.
        QTest::newRow("gerekçeli karar hukuk") << "Gerekçeli Karar" << "hukuk" << "ilk_derece" << "" << "hmk_istinaf" << false;
        QTest::newRow("gerekçeli karar ceza") << "GEREKÇELİ KARAR" << "ceza" << "ilk_derece" << "" << "cmk_istinaf" << false;
        QTest::newRow("gerekçeli karar idari") << "gerekçeli karar" << "idari" << "ilk_derece" << "" << "iyuk_istinaf" << false;
        // The authority shifts the remedy one step: a regional court's decision leads to
        // iyuk_temyiz, and one from the "temyiz" level below has no template left.
        QTest::newRow("bölge idare kararı") << "Gerekçeli karar" << "idari" << "istinaf" << "" << "iyuk_temyiz" << false;
        QTest::newRow("Yargıtay kararı") << "Gerekçeli karar" << "hukuk" << "temyiz" << "" << "" << false;
        // The one row that needs the unit: a criminal judgeship's decision is open to objection,
        // not appeal, and branch and authority alone cannot show that.
        QTest::newRow("sulh ceza hâkimliği") << "Karar" << "ceza" << "ilk_derece" << "İstanbul 3. Sulh Ceza Hâkimliği" << "cmk_itiraz" << false;
        QTest::newRow("icra mahkemesi") << "Gerekçeli karar" << "icra" << "ilk_derece" << "" << "" << true;
        // A bare "KARAR" does not say whether it is the reasoned decision, so the template is
        // offered together with a warning.
        QTest::newRow("yalnız karar") << "KARAR" << "hukuk" << "ilk_derece" << "" << "hmk_istinaf" << true;
        // Contains the word "karar" but must not be treated like the bare one above.
        QTest::newRow("kısa karar") << "Kısa karar" << "hukuk" << "ilk_derece" << "" << "" << false;
        QTest::newRow("bilirkişi hukuk") << "Bilirkişi ek raporu" << "hukuk" << "ilk_derece" << "" << "hmk_bilirkisi_itiraz" << false;
        QTest::newRow("bilirkişi ceza") << "Bilirkişi raporu" << "ceza" << "ilk_derece" << "" << "" << false;
        QTest::newRow("dava dilekçesi idari") << "Dava dilekçesi" << "idari" << "ilk_derece" << "" << "iyuk_cevap" << false;
        // Also contains "cevap dilekçesi", the text of the next row, so the longer phrase has to
        // win; otherwise the second reply would get hmk_cevaba_cevap.
        QTest::newRow("cevaba cevap") << "Cevaba cevap dilekçesi" << "hukuk" << "ilk_derece" << "" << "hmk_ikinci_cevap" << false;
        QTest::newRow("cevap") << "Cevap dilekçesi" << "hukuk" << "ilk_derece" << "" << "hmk_cevaba_cevap" << false;
        QTest::newRow("istinaf dilekçesi") << "İstinaf başvuru dilekçesi" << "hukuk" << "ilk_derece" << "" << "hmk_istinaf_cevap" << false;
        QTest::newRow("tensip") << "Tensip zaptı" << "hukuk" << "ilk_derece" << "" << "" << false;
        // Without a branch there is no guess at a template, and no warning either.
        QTest::newRow("kolu bilinmeyen karar") << "Gerekçeli karar" << "" << "" << "" << "" << false;
    }
    void sablon()
    {
        QFETCH(QString, zarf);
        QFETCH(QString, kol);
        QFETCH(QString, makam);
        QFETCH(QString, birim);
        QFETCH(QString, kod);
        QFETCH(bool, uyari);
        // Local to the call, so each row starts with an empty list and a warning from one row
        // cannot satisfy another.
        std::vector<std::string> uyarilar;
        QCOMPARE(QString::fromStdString(tebligat::sablon_kodu(zarf, kol.toStdString(), makam.toStdString(), birim, uyarilar)), kod);
        QCOMPARE(!uyarilar.empty(), uyari);
    }

    void numara_bicimi()
    {
        // Spaces and the leading zero go, which lets a number typed as 2025/0123 match one read as
        // 2025/123. The next line shows that a number already in this form is left alone.
        QCOMPARE(tebligat::numara_bicimi(QStringLiteral(" 2025 / 0123 ")), QStringLiteral("2025/123"));
        QCOMPARE(tebligat::numara_bicimi(QStringLiteral("2025/123")), QStringLiteral("2025/123"));
        // All four forms of the letter i fold to a plain i, and the other Turkish letters to their
        // ASCII base, one letter for one: nine in, nine out.
        QCOMPARE(tebligat::katla(QStringLiteral("İIıiŞĞÜÖÇ")), QStringLiteral("iiiisguoc"));
    }
};

AVELORA_TEST(TstTebligatOkuma)

} // namespace tst_tebligat_okuma
#include "tst_tebligat_okuma.moc"
