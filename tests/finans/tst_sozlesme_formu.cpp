// The fee contract form against a scripted server: what is sent for each fee method (amount
// required for a fixed fee, optional when success-based, never for a percentage; 0 % as none),
// the instalment table generated from the amount (rows without ids) or loaded from the record
// (rows keep their ids), unreadable rows, the client required, and the information box when the
// server warns that the percentage is above the legal limit.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "finans/sozlesme_formu.h"
#include "ortak/coklu_secici.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_sozlesme_formu {

namespace {

// Reference data for the session, set again before each test by init(). The forms offer these four
// fee methods and two payment plans, and the tests pick them by key, not by label. referanssiz()
// swaps this for an empty object.
Kayit finans_referansi()
{
    return Kayit::parse(R"({"ucret_yontemleri":{"belirli":"Belirli tutar","yuzde":"Yüzde","karma":"Belirli tutar + yüzde",
                              "basariya_bagli":"Başarıya bağlı"},
                            "odeme_planlari":{"pesin":"Peşin","taksitli":"Taksitli"}})");
}

// Matches the method and the decoded path exactly, so the list requests for the client and file
// boxes drop out and a size of 1 means that the form saved once. The order of arrival is kept.
QList<KayitliIstek> istekler(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// Flattens each row to "due=amount#id", so one comparison covers text, order and ids. A loaded row
// reads "15.02.2026=10.000#7"; a generated one ends in a bare "#", because unset item data
// converts to an empty string. Both cells of a row must exist, since item() returns null for an
// empty cell.
QStringList tablo(const QTableWidget* t)
{
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << t->item(r, 0)->text() + u'=' + t->item(r, 1)->text() + u'#' +
                 t->item(r, 0)->data(SozlesmeFormu::TAKSIT_ID_ROLU).toString();
    return l;
}

// Chooses a segment as the user would.
void segment(SegmentSecici* s, const QString& anahtar)
{
    // A failed check leaves only this helper, not the calling test, but it keeps the next line
    // from using a null button. A real click is used so that the form's own reactions, such as
    // showing and hiding fields, run too.
    QVERIFY(s->dugme(anahtar));
    s->dugme(anahtar)->click();
}

// A saved contract of 30.000 split into three instalments of 10.000 with ids 7, 8 and 9. The ids
// are strings and must come back unchanged. It also holds values the form does not send back, such
// as the names and "kalan", which shows that the body is built from fields and not copied from the
// record. Tests that need another record change a copy.
const Kayit MEVCUT = Kayit::parse(R"({"id":"s3","muvekkiller":["k1","k2"],"muvekkil_adlari":["Ayşe Yılmaz","Mehmet Kaya"],
  "dosyalar":["d4"],"dosya_adlari":["2026/12 · İstanbul 3. Asliye Hukuk"],"tarih":"2026-01-15",
  "ucret_yontemi":"belirli","tutar":30000,"yuzde":null,"odeme_plani":"taksitli",
  "taksitler":[{"id":"7","vade":"2026-02-15","tutar":10000},{"id":"8","vade":"2026-03-15","tutar":10000},
               {"id":"9","vade":"2026-04-15","tutar":10000}],
  "aciklama":"Boşanma davası","belge_id":null,"kalan":20000})");

} // namespace

// Each test runs with its own server, session and fixed clock, so recorded requests and changed
// reference data never reach the next test. The usual path is to build a form, fill it through its
// public widgets, save, wait for the window to close and then read the recorded body.
class TstSozlesmeFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Done once, before any form is built, so that sizes and the visual tab order are measured
        // with the application's own fonts and style.
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
    }
    void init()
    {
        // A new contract takes its date from this clock: the body expected in
        // yeni_sozlesme_ve_muvekkil_zorunlu() has "2026-04-01" although the test never sets a
        // date.
        tarih::sabit_saat(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        sunucu_ = std::make_unique<SahteSunucu>();
        // The ids k1, k2 and d4 are the ones the tests choose and MEVCUT refers to. k2 is second
        // on purpose of the pre-selection check: finding it selected cannot be mistaken for a box
        // that simply shows its first entry.
        sunucu_->yanit("GET", "/kisiler*", 200,
                       R"({"kisiler":[{"id":"k1","ad":"Ayşe","soyad":"Yılmaz"},{"id":"k2","ad":"Mehmet","soyad":"Kaya"}]})");
        sunucu_->yanit("GET", "/dosyalar*", 200,
                       R"({"dosyalar":[{"id":"d4","esas_no":"2026/12","birim":"İstanbul 3. Asliye Hukuk"}]})");
        sunucu_->yanit("POST", "/sozlesmeler", 200, R"({"id":"s9"})");
        sunucu_->yanit("PUT", "/sozlesmeler/s3", 200, R"({"id":"s3"})");
        // The server must exist by now because the client takes its address, and the session must
        // be open before a form is built because the form reads the reference data from it.
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, finans_referansi());
    }
    void cleanup()
    {
        // Undoes init() in reverse: windows first, then the session with its client, then the
        // server, and the clock last. A window left open would otherwise outlive the session and
        // server it works with.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        tarih::saat_ayarla({});
    }

    // A new contract: fixed amount, paid at once; the given client is only pre-selected, so the
    // save asks to add one first.
    void yeni_sozlesme_ve_muvekkil_zorunlu()
    {
        // No record means a new contract; the second argument is the id of the client to
        // pre-select in the box.
        SozlesmeFormu f(std::nullopt, QStringLiteral("k2"));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Avukatlık sözleşmesi"));
        QVERIFY(f.minimumWidth() >= 600);
        QCOMPARE(f.ucret_yontemi->secili(), QStringLiteral("belirli"));
        QCOMPARE(f.odeme_plani->secili(), QStringLiteral("pesin"));
        QVERIFY(f.tutar_alani->isVisible());
        QVERIFY(!f.yuzde_alani->isVisible());
        QVERIFY(!f.taksit_alani->isVisible());
        // The client list comes from the server, so the selection appears only once the event loop
        // has run.
        QTRY_COMPARE(f.muvekkil_kutusu->currentData().toString(), QStringLiteral("k2"));
        f.tutar->setText(QStringLiteral("25.000"));
        f.kaydet->click();
        QCOMPARE(f.hata->text(), QStringLiteral("En az bir müvekkil ekle (kutudan seç, Ekle'ye bas)."));
        // Adds whatever the box shows, here the pre-selected k2, so the list of clients is no
        // longer empty for the second save.
        f.muvekkiller->ekle_dugmesi->click();
        // findData() on a list that has not arrived would return -1 and select nothing, so the box
        // must be loaded first.
        QTRY_VERIFY(f.dosya_kutusu->yuklendi_mi());
        f.dosya_kutusu->setCurrentIndex(f.dosya_kutusu->findData(QStringLiteral("d4")));
        f.dosyalar->ekle_dugmesi->click();
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        const auto post = istekler(*sunucu_, "POST", "/sozlesmeler");
        // The count also covers the refused save above: had it sent anything, there would be two
        // requests here.
        QCOMPARE(post.size(), 1);
        const Kayit beklenen = Kayit::parse(R"({"muvekkiller":["k2"],"dosyalar":["d4"],"tarih":"2026-04-01",
            "ucret_yontemi":"belirli","tutar":25000.0,"yuzde":null,"odeme_plani":"pesin","taksitler":[],
            "aciklama":"","belge_id":null})");
        // The dumps are compared as text because a comparison of JSON values treats 25000 and
        // 25000.0 as equal and would not notice a change of number type. The typed "25.000" is
        // twenty-five thousand, as the dot groups thousands.
        QCOMPARE(qs(post[0].json().dump()), qs(beklenen.dump()));
    }

    // An empty "hata" means the save must succeed; only then are the two expected values read. For
    // a refused row they are null and play no part.
    void ucret_yontemleri_data()
    {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<double>("yuzde");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<Kayit>("tutar_beklenen");
        QTest::addColumn<Kayit>("yuzde_beklenen");
        // JSON null is how the body says "no amount" or "no percentage"; the keys themselves are
        // still sent.
        const Kayit yok(nullptr);
        QTest::newRow("belirli tutarsız") << "belirli" << "" << 0.0 << "Tutarı yaz." << yok << yok;
        // Zero is treated like an empty field and gets the same message, while a minus sign gets
        // one of its own.
        QTest::newRow("belirli sıfır") << "belirli" << "0" << 0.0 << "Tutarı yaz." << yok << yok;
        QTest::newRow("belirli eksi") << "belirli" << "-100" << 0.0 << "Tutarı eksi işareti olmadan yaz." << yok << yok;
        // A percentage does not make up for the missing amount: the combined method needs the
        // fixed part as well.
        QTest::newRow("karma tutarsız") << "karma" << "" << 10.0 << "Tutarı yaz." << yok << yok;
        QTest::newRow("karma") << "karma" << "100.000" << 10.0 << "" << Kayit(100000.0) << Kayit(10.0);
        QTest::newRow("karma sıfır yüzde") << "karma" << "100.000" << 0.0 << "" << Kayit(100000.0) << yok;
        QTest::newRow("başarıya bağlı tutarsız") << "basariya_bagli" << "" << 0.0 << "" << yok << yok;
        // The dot groups thousands and the comma starts the decimals, so "50.000,50" becomes
        // 50000.5.
        QTest::newRow("başarıya bağlı tutarlı") << "basariya_bagli" << "50.000,50" << 0.0 << "" << Kayit(50000.5) << yok;
        // The amount typed before switching to a percentage is not sent.
        QTest::newRow("yüzde tutar gönderilmez") << "yuzde" << "100.000" << 12.5 << "" << yok << Kayit(12.5);
        QTest::newRow("yüzde sıfır") << "yuzde" << "" << 0.0 << "" << yok << yok;
    }
    void ucret_yontemleri()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, tutar);
        QFETCH(double, yuzde);
        QFETCH(QString, hata);
        QFETCH(Kayit, tutar_beklenen);
        QFETCH(Kayit, yuzde_beklenen);
        SozlesmeFormu f;
        f.show();
        // Sets ids and names directly, as two lists in the same order, so the check for a missing
        // client does not hide the error or the body under test.
        f.muvekkiller->ayarla({"k1"}, {"Ayşe Yılmaz"});
        // The amount is typed before the method is chosen. In the percentage row this leaves
        // 100.000 in a field that is then hidden, which is the case that must send null.
        f.tutar->setText(tutar);
        segment(f.ucret_yontemi, yontem);
        f.yuzde->setValue(yuzde);
        // The two fields together tell the methods apart: fixed and success-based show only the
        // amount, percentage shows only the percentage, and combined shows both.
        QCOMPARE(f.tutar_alani->isVisible(), yontem != QLatin1String("yuzde"));
        QCOMPARE(f.yuzde_alani->isVisible(), yontem == QLatin1String("yuzde") || yontem == QLatin1String("karma"));
        f.kaydet->click();
        if (!hata.isEmpty()) {
            QCOMPARE(f.hata->text(), hata);
            QVERIFY(f.isVisible());
            return;
        }
        QTRY_VERIFY(!f.isVisible());
        const auto post = istekler(*sunucu_, "POST", "/sozlesmeler");
        QCOMPARE(post.size(), 1);
        const Kayit g = post[0].json();
        QCOMPARE(qs(g["ucret_yontemi"].dump()), qs(Kayit(ss(yontem)).dump()));
        // Compared as dumps so that null and 0.0 stay different results.
        QCOMPARE(qs(g["tutar"].dump()), qs(tutar_beklenen.dump()));
        QCOMPARE(qs(g["yuzde"].dump()), qs(yuzde_beklenen.dump()));
    }

    void taksit_olusturma_data()
    {
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QStringList>("satirlar");
        // 10.000 / 3 is rounded to 3.333,33 and the last row takes what is left, 10.000 - 2 x
        // 3.333,33 = 3.333,34, so the rows add up to the total exactly.
        QTest::newRow("10.000 üçe") << "10.000,00" << 3 << QDate(2026, 4, 1)
                                    << QStringList{"01.04.2026=3.333,33#", "01.05.2026=3.333,33#", "01.06.2026=3.333,34#"};
        QTest::newRow("90 üçe") << "90" << 3 << QDate(2026, 4, 1)
                                << QStringList{"01.04.2026=30#", "01.05.2026=30#", "01.06.2026=30#"};
        // Each due day is counted from the first one, not from the row before. February 2025
        // shortens the 31st to the 28th, yet March goes back to the 31st; counting from the
        // previous row would stay on the 28th.
        QTest::newRow("31 Ocak") << "4000" << 4 << QDate(2025, 1, 31)
                                 << QStringList{"31.01.2025=1.000#", "28.02.2025=1.000#", "31.03.2025=1.000#",
                                                "30.04.2025=1.000#"};
        QTest::newRow("Kasım") << "300" << 3 << QDate(2026, 11, 15)
                               << QStringList{"15.11.2026=100#", "15.12.2026=100#", "15.01.2027=100#"};
    }
    // "Taksitleri oluştur" fills the table from the amount, count and first due day.
    void taksit_olusturma()
    {
        QFETCH(QString, tutar);
        QFETCH(int, adet);
        QFETCH(QDate, ilk);
        QFETCH(QStringList, satirlar);
        SozlesmeFormu f;
        f.show();
        // A new form starts with payment at once, which hides the instalment area.
        segment(f.odeme_plani, QStringLiteral("taksitli"));
        QVERIFY(f.taksit_alani->isVisible());
        QCOMPARE(f.taksit_sayisi->value(), 3);
        QCOMPARE(f.taksitler->height(), 150);
        f.tutar->setText(tutar);
        f.taksit_sayisi->setValue(adet);
        f.ilk_vade->ayarla(ilk);
        // No client has been chosen here: filling the table is a local step that does not go
        // through the checks of a save.
        f.olustur->click();
        QCOMPARE(tablo(f.taksitler), satirlar);
    }

    // Generation without a readable total says so and keeps the table.
    void olusturma_hatasi()
    {
        // Starts from a record so that the table has something to lose. The snapshot includes the
        // ids, so rows rebuilt with the same dates and amounts would still be noticed.
        SozlesmeFormu f(MEVCUT);
        f.show();
        const QStringList once = tablo(f.taksitler);
        QCOMPARE(once.size(), 3);
        f.tutar->setText(QString());
        f.olustur->click();
        QCOMPARE(f.hata->text(), QStringLiteral("Önce toplam tutarı yaz."));
        QCOMPARE(tablo(f.taksitler), once);
        f.tutar->setText(QStringLiteral("on bin"));
        f.olustur->click();
        QCOMPARE(f.hata->text(), QStringLiteral("Önce toplam tutarı sayı olarak yaz (ör. 12.500,00)."));
        f.tutar->setText(QStringLiteral("-3000"));
        f.olustur->click();
        QCOMPARE(f.hata->text(), QStringLiteral("Önce toplam tutarı eksi işareti olmadan yaz."));
        QCOMPARE(tablo(f.taksitler), once);
    }

    // Editing fills everything from the record; loaded rows keep their ids and are sent with
    // them, an edited cell included.
    void duzenleme_idleri_korur()
    {
        SozlesmeFormu f(MEVCUT);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Sözleşmeyi düzenle"));
        QCOMPARE(f.muvekkiller->degerler(), QStringList({"k1", "k2"}));
        QCOMPARE(f.muvekkiller->adlar(), QStringList({"Ayşe Yılmaz", "Mehmet Kaya"}));
        // The record names the file "2026/12 · İstanbul 3. Asliye Hukuk", but the form keeps only
        // the part before the separator.
        QCOMPARE(f.dosyalar->adlar(), QStringList({"2026/12"}));
        QCOMPARE(f.tarih->date(), QDate(2026, 1, 15));
        QCOMPARE(f.tutar->text(), QStringLiteral("30.000"));
        QCOMPARE(f.odeme_plani->secili(), QStringLiteral("taksitli"));
        QCOMPARE(tablo(f.taksitler), QStringList({"15.02.2026=10.000#7", "15.03.2026=10.000#8", "15.04.2026=10.000#9"}));
        QVERIFY(f.ayrinti->acik());
        // The rows now add up to 29.500,50 while the contract amount stays 30.000. The save goes
        // through, so the form does not demand that the two agree.
        f.taksitler->item(2, 1)->setText(QStringLiteral("9.500,50"));
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        const auto put = istekler(*sunucu_, "PUT", "/sozlesmeler/s3");
        QCOMPARE(put.size(), 1);
        const Kayit beklenen = Kayit::parse(R"({"muvekkiller":["k1","k2"],"dosyalar":["d4"],"tarih":"2026-01-15",
            "ucret_yontemi":"belirli","tutar":30000.0,"yuzde":null,"odeme_plani":"taksitli",
            "taksitler":[{"id":"7","vade":"2026-02-15","tutar":10000.0},{"id":"8","vade":"2026-03-15","tutar":10000.0},
                         {"id":"9","vade":"2026-04-15","tutar":9500.5}],
            "aciklama":"Boşanma davası","belge_id":null})");
        // Dates shown as dd.mm.yyyy go back as ISO dates, and the ids stay strings.
        QCOMPARE(qs(put[0].json().dump()), qs(beklenen.dump()));
    }

    // Regenerating the schedule of an existing contract sends every row without an id.
    void yeniden_olusturma_idsiz()
    {
        SozlesmeFormu f(MEVCUT);
        f.show();
        // The first due day is left alone. The rows below start on 15.02.2026, the record's first
        // instalment, and not on the fixed clock's 1 April; 30.000 / 2 gives 15.000 each.
        f.taksit_sayisi->setValue(2);
        f.olustur->click();
        QCOMPARE(tablo(f.taksitler), QStringList({"15.02.2026=15.000#", "15.03.2026=15.000#"}));
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        const auto put = istekler(*sunucu_, "PUT", "/sozlesmeler/s3");
        QCOMPARE(put.size(), 1);
        // A generated row carries "id":null; the key is present and not left out.
        QCOMPARE(qs(put[0].json()["taksitler"].dump()),
                 QStringLiteral(R"([{"id":null,"vade":"2026-02-15","tutar":15000.0},{"id":null,"vade":"2026-03-15","tutar":15000.0}])"));
    }

    void okunamayan_satir_data()
    {
        QTest::addColumn<QString>("vade");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<bool>("gecerli");
        // The right shape but no such day: the date is checked against the calendar and not only
        // by its pattern.
        QTest::newRow("30 Şubat") << "30.02.2026" << "100" << false;
        QTest::newRow("tireli") << "15-03-2026" << "100" << false;
        QTest::newRow("iki haneli yıl") << "15.03.26" << "100" << false;
        QTest::newRow("boş vade") << "" << "100" << false;
        QTest::newRow("harfli tutar") << "15.03.2026" << "yüz" << false;
        QTest::newRow("eksi tutar") << "15.03.2026" << "-100" << false;
        QTest::newRow("boş tutar") << "15.03.2026" << "" << true;
        // Single-digit day and month are accepted, although the error message asks for the
        // gg.aa.yyyy form.
        QTest::newRow("tek haneli gün") << "5.3.2026" << "1.000,50" << true;
    }
    // A row that cannot be read stops the save with its number; an empty amount is no amount.
    void okunamayan_satir()
    {
        QFETCH(QString, vade);
        QFETCH(QString, tutar);
        QFETCH(bool, gecerli);
        SozlesmeFormu f(MEVCUT);
        f.show();
        // Changes the middle row, index 1, and leaves readable rows on both sides. The message
        // counts from one and must therefore name instalment 2.
        f.taksitler->item(1, 0)->setText(vade);
        f.taksitler->item(1, 1)->setText(tutar);
        f.kaydet->click();
        if (!gecerli) {
            QCOMPARE(f.hata->text(), QStringLiteral("2. taksitin vadesini gg.aa.yyyy, tutarını sayı olarak yaz."));
            QVERIFY(f.isVisible());
            return;
        }
        QTRY_VERIFY(!f.isVisible());
        const Kayit satir = istekler(*sunucu_, "PUT", "/sozlesmeler/s3").at(0).json()["taksitler"][1];
        // The id belongs to the row, not to its text: it survives even when both cells are
        // rewritten.
        QCOMPARE(satir["id"].get<std::string>(), std::string("8"));
        // An empty amount must arrive as null and not as 0. The other valid row types "1.000,50",
        // and 1000.5 has an exact binary value, so a plain == is enough.
        QVERIFY(tutar.isEmpty() ? satir["tutar"].is_null() : satir["tutar"].get<double>() == 1000.5);
    }

    // Paid at once, the schedule in the table is not sent.
    void pesin_taksit_gondermez()
    {
        SozlesmeFormu f(MEVCUT);
        f.show();
        // The switch only hides the table, whose three loaded rows are still there, so the empty
        // array in the body comes from the chosen plan.
        segment(f.odeme_plani, QStringLiteral("pesin"));
        QVERIFY(!f.taksit_alani->isVisible());
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(qs(istekler(*sunucu_, "PUT", "/sozlesmeler/s3").at(0).json()["taksitler"].dump()), QStringLiteral("[]"));
    }

    // The server's answer alone decides about the box: the same 30 % is saved in each row, and
    // only the code yuzde_sinir_ustu brings the message.
    void yuzde_uyarisi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("kutu");
        QTest::newRow("sınır üstü") << QByteArray(R"({"id":"s9","uyarilar":[{"kod":"yuzde_sinir_ustu"}]})") << true;
        QTest::newRow("başka uyarı") << QByteArray(R"({"id":"s9","uyarilar":[{"kod":"baska"}]})") << false;
        QTest::newRow("uyarısız") << QByteArray(R"({"id":"s9"})") << false;
    }
    // The contract is saved either way; above the limit an information box says so first.
    void yuzde_uyarisi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, kutu);
        // Takes the place of the plain answer registered in init().
        sunucu_->yanit("POST", "/sozlesmeler", 200, cevap);
        // Must exist before the save, because it records the message boxes that are counted below.
        SahteKancalar sahte;
        SozlesmeFormu f;
        f.show();
        f.muvekkiller->ayarla({"k1"}, {"Ayşe Yılmaz"});
        segment(f.ucret_yontemi, QStringLiteral("yuzde"));
        f.yuzde->setValue(30);
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        // The warning does not turn the save into a failure: the dialog is accepted and holds the
        // server's answer in either case.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.sonuc->value("id", ""), std::string("s9"));
        const auto bilgiler = sahte.kutular_turu(QStringLiteral("bilgi"));
        QCOMPARE(bilgiler.size(), kutu ? 1 : 0);
        QCOMPARE(f.yuzde_uyarisi_gosterildi, kutu);
        if (kutu) {
            QCOMPARE(bilgiler[0].baslik, QStringLiteral("Yüzde ücret sınırı"));
            QCOMPARE(bilgiler[0].metin, QStringLiteral("Sözleşme kaydedildi. Yüzde usulü ücret, dava değerinin %25'ini "
                                                       "aşamaz (Avukatlık Kanunu md. 164). Oranı kontrol et."));
        }
    }

    // Without reference data: one method and one plan; a record's own unknown key stays
    // choosable and is sent back.
    void referanssiz()
    {
        // Must come before the forms are built. init() opens the session again with full data, so
        // the change ends with this test.
        oturum().referans = Kayit::object();
        Kayit k = MEVCUT;
        k["ucret_yontemi"] = "tarife";
        k["odeme_plani"] = "is_sonunda";
        SozlesmeFormu f(k);
        f.show();
        // With no reference data the form falls back to the fixed fee and payment at once, while
        // the record's own keys are added beside them.
        QVERIFY(f.ucret_yontemi->dugme(QStringLiteral("belirli")));
        QVERIFY(!f.ucret_yontemi->dugme(QStringLiteral("yuzde")));
        QCOMPARE(f.ucret_yontemi->secili(), QStringLiteral("tarife"));
        QCOMPARE(f.odeme_plani->secili(), QStringLiteral("is_sonunda"));
        // A form without a record shows the fallback alone: the unknown keys of the first form do
        // not carry over.
        SozlesmeFormu yeni;
        QCOMPARE(yeni.ucret_yontemi->secili(), QStringLiteral("belirli"));
        QCOMPARE(yeni.odeme_plani->secili(), QStringLiteral("pesin"));
        QVERIFY(!yeni.odeme_plani->dugme(QStringLiteral("taksitli")));
    }

    void erisim()
    {
        SozlesmeFormu f(MEVCUT);
        f.resize(640, 1500);
        f.show();
        // The combined method shows both amount and percentage, and MEVCUT brings the instalment
        // table, so the checks below meet as many fields at once as the form can show. The tall
        // window gives them room.
        segment(f.ucret_yontemi, QStringLiteral("karma"));
        QTRY_VERIFY(f.dosya_kutusu->yuklendi_mi());
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
    }

private:
    // Made anew in init(), so the list of recorded requests starts empty in each test.
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstSozlesmeFormu)
} // namespace tst_sozlesme_formu

#include "tst_sozlesme_formu.moc"
