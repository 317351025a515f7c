// The reports page against a scripted server: the input checks stop before any request with the
// "Rapor" box, the period card proposes the current month, a card being built shows it and takes
// no second press until the report is saved, a failure is the "Rapor" warning with the error's
// text and writes nothing, the upcoming-work segment decides the window, the connection card
// proposes the last 30 days and offers the connections after "Tüm bağlantılar", and the page
// passes the keyboard and screen-reader sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "raporlar/raporlar_sayfasi.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <QtWidgets>

namespace tst_raporlar_sayfasi {

namespace {

// Milliseconds. The QTRY macros return as soon as their condition holds, so the full ten seconds
// are spent only when a test is about to fail.
constexpr int BEKLEME = 10000;

// Requests that a report would make (the selectors' own loads are not among them).
QStringList rapor_istekleri(const SahteSunucu& s)
{
    // Works by exclusion: the paths compared here are dropped and anything else counts as a report
    // request. If a selector starts loading from a further path, that path has to be excluded here
    // too, or the input-check tests will fail without a report being asked for.
    QStringList l;
    for (const KayitliIstek& i : s.istekler())
        if (i.cozulmus_yol != QLatin1String("/kisiler") && i.cozulmus_yol != QLatin1String("/dosyalar") &&
            i.cozulmus_yol != QLatin1String("/baglantilar"))
            l << i.cozulmus_yol;
    return l;
}

// Text of a PDF as pdftotext reads it. The last argument "-" sends the text to standard output,
// and -layout keeps the columns of a row on one line. A missing program or a timeout gives an
// empty string, so the caller fails at its text check, not here.
QString pdf_metni(const QString& yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each test builds its own page on the stack, on top of the clock, server, hooks and session that
// init() has prepared. The `_data` slots only fill the table for the test of the same name.
class TstRaporlarSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }

    // Runs before each test and, for a test with a table, before each row, so a reply that one row
    // replaces is back to the default in the next.
    void init()
    {
        // The dates expected below follow from this day: the month is 01.03 to 31.03, the last 30
        // days start on 17.02 and a seven-day window ends at the midnight that opens 26.03. A
        // change here has to be carried through to those values and to the expected file names.
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
        kancalar_ = std::make_unique<SahteKancalar>();
        sunucu_ = std::make_unique<SahteSunucu>();
        // One person and, below, one case file. Tests wait for a count of 2 in the person
        // selectors: this record and one entry more.
        sunucu_->yanit("GET", "/kisiler", 200, R"({"kisiler":[{"id":"5","ad":"Ayşe","soyad":"Kaya"}]})");
        sunucu_->yanit("GET", "/dosyalar", 200, R"({"dosyalar":[{"id":"3","no":7,"birim":"Ankara 3. Asliye"}]})");
        sunucu_->yanit("GET", "/raporlar/donem", 200,
                       R"({"hareketler":{"ucret_alindi":{"ad":"ücret alındı","adet":1,"toplam":1250}},
                           "yeni_sozlesme":{"adet":0,"toplam":0},"acilan_dosya":1,"derdest_dosya":2})");
        // The lists for upcoming work are empty but valid, so that report can be built to its end
        // without any rows.
        sunucu_->yanit("GET", "/takvim", 200, R"({"kayitlar":[]})");
        sunucu_->yanit("GET", "/sureler", 200, R"({"sureler":[]})");
        sunucu_->yanit("GET", "/finans/beklenen", 200, R"({"taksitler":[]})");
        sunucu_->yanit("GET", "/notlar", 200, R"({"notlar":[]})");
        // The connection ids (b1, b2) differ from the person ids (12, 13) on purpose of the checks
        // below: the selector and the `kisi_id` parameter are expected to carry the person's id.
        // One of the two is a lawyer, which covers the "Av. " prefix and its absence.
        sunucu_->yanit("GET", "/baglantilar", 200, R"({"baglantilar":[
            {"id":"b1","kisi":{"id":"12","tur":"avukat","ad":"Selin","soyad":"Ak"}},
            {"id":"b2","kisi":{"id":"13","tur":"calisan","ad":"Murat","soyad":"Demir"}}],"gelen":[],"giden":[]})");
        // The range repeats what the connection card proposes on the fixed day.
        sunucu_->yanit("GET", "/baglanti-raporu", 200, R"({"baslangic":"2026-02-17","bitis":"2026-03-18","baglantilar":[]})");
        sunucu_->yanit("GET", "/gelismeler", 200, R"({"gun":7,"islemler":[],"paylasimlar":[]})");
        // The client needs the address of the running server, and the session needs the client, so
        // the steps have to stay in this order and come before a test creates its page.
        api_ = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        oturum().ac(api_, Kayit{{"tur", "avukat"}, {"ad", "Deniz"}, {"soyad", "Yılmaz"}});
    }
    // Takes things down in the reverse order of use: windows first, then the session and the
    // client, and the server they talk to after them. Qt Test calls it after a failed test as
    // well, so one failure does not leave a page open for the next test.
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        api_.reset();
        sunucu_.reset();
        kancalar_.reset();
        // Replaces the fixed time, which would otherwise still be in force for tests that run
        // later in the same process.
        tarih::saat_ayarla({});
    }

    // Each row names a card and the one message it must give when its own input is missing or
    // wrong. The date rows rely on the end dates that the test sets for all rows.
    void giris_denetimi_data()
    {
        QTest::addColumn<QString>("rapor");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("müvekkil seçilmeden") << RaporlarSayfasi::MUVEKKIL << "Önce müvekkili seç.";
        QTest::newRow("dosya seçilmeden") << RaporlarSayfasi::DOSYA << "Önce dosyayı seç.";
        QTest::newRow("bitiş başlangıçtan önce") << RaporlarSayfasi::DONEM << "Bitiş, başlangıçtan önce olamaz.";
        QTest::newRow("bağlantı: bitiş başlangıçtan önce")
            << RaporlarSayfasi::BAGLANTI << "Bitiş, başlangıçtan önce olamaz.";
    }
    void giris_denetimi()
    {
        QFETCH(QString, rapor);
        QFETCH(QString, mesaj);
        RaporlarSayfasi s;
        s.show();
        // Both selectors have to be loaded first. The refusal is then about the choice that was
        // not made, and not about a list that is still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(s.muvekkil->count() == 2 && s.dosya->yuklendi_mi(), BEKLEME);
        // The period card proposes 01.03.2026 as its start, so this end lies one day before it.
        s.bitis->ayarla(QDate(2026, 2, 28));           // only the period card reads it
        s.baglanti_bitis->ayarla(QDate(2026, 2, 16));  // a day before the connection card's start
        // Both formats must go through the same check. The recorded boxes are cleared on each
        // pass, so the count of 1 belongs to this click alone.
        for (const QString& tur : {QStringLiteral("pdf"), QStringLiteral("excel")}) {
            kancalar_->kutular.clear();
            (tur == QLatin1String("pdf") ? s.dugmeler(rapor).pdf : s.dugmeler(rapor).excel)->click();
            QCOMPARE(kancalar_->kutular.size(), 1);
            QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
            QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Rapor"));
            QCOMPARE(kancalar_->kutular[0].metin, mesaj);
            // A refusal must not leave the card marked as busy, or the second pass of the loop
            // could not get its message.
            QVERIFY(!s.hazirlaniyor(rapor));
        }
        // Requests travel asynchronously. The short wait gives one that was sent in error time to
        // reach the server; without it the empty list below would prove little.
        QTest::qWait(50);
        QCOMPARE(rapor_istekleri(*sunucu_), QStringList());
        QVERIFY(kancalar_->diyaloglar.isEmpty());
    }

    // An invalid QDate in `bitis` means that the test leaves the end date alone. `secili` and
    // `bolumsuz` are set so that each row gets past the checks that come before the one it is
    // about.
    void kapsamli_denetimi_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("secili");
        QTest::addColumn<bool>("bolumsuz");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("kişi seçilmeden") << "kisi" << false << false << QDate() << "Önce kişiyi ya da dosyayı seç.";
        QTest::newRow("dosya seçilmeden") << "dosya" << false << false << QDate() << "Önce kişiyi ya da dosyayı seç.";
        QTest::newRow("bölümsüz") << "kisi" << true << true << QDate() << "En az bir bölüm seç.";
        QTest::newRow("bitiş önce") << "dosya" << true << false << QDate(2026, 2, 28) << "Bitiş, başlangıçtan önce olamaz.";
    }
    void kapsamli_denetimi()
    {
        QFETCH(QString, tur);
        QFETCH(bool, secili);
        QFETCH(bool, bolumsuz);
        QFETCH(QDate, bitis);
        QFETCH(QString, mesaj);
        RaporlarSayfasi s;
        s.show();
        QTRY_VERIFY_WITH_TIMEOUT(s.kapsamli_kisi->count() == 2 && s.kapsamli_dosya->yuklendi_mi(), BEKLEME);
        // The segment decides which of the two selectors counts, so it is clicked before anything
        // is chosen.
        s.kapsamli_tur->dugme(tur)->click();
        // Choosing a person while the case file is asked for does not count, nor the other way.
        kutuyu_sec(tur == QLatin1String("kisi") ? static_cast<QWidget*>(s.kapsamli_dosya) : s.kapsamli_kisi,
                   tur == QLatin1String("kisi") ? QStringLiteral("3") : QStringLiteral("5"));
        // Ids 5 and 3 are the person and the case file from init(). The cast gives both branches
        // of the conditional the common type QWidget*, since the two selectors are different
        // widget classes.
        if (secili)
            kutuyu_sec(tur == QLatin1String("kisi") ? static_cast<QWidget*>(s.kapsamli_kisi) : s.kapsamli_dosya,
                       tur == QLatin1String("kisi") ? QStringLiteral("5") : QStringLiteral("3"));
        if (bolumsuz)
            for (const auto& [anahtar, kutu] : s.bolum_kutulari)
                kutu->setChecked(false);
        // The start is set in each row, but only the last one also sets an end, 28 February, which
        // is a day earlier. In the other rows the start alone must not cause a date message.
        s.kapsamli_baslangic->ayarla(QDate(2026, 3, 1));
        if (bitis.isValid())
            s.kapsamli_bitis->ayarla(bitis);
        s.dugmeler(RaporlarSayfasi::KAPSAMLI).pdf->click();
        // Exactly one box: the first check that fails ends the attempt, and the later ones stay
        // silent.
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Rapor"));
        QCOMPARE(kancalar_->kutular[0].metin, mesaj);
        QTest::qWait(50);
        QCOMPARE(rapor_istekleri(*sunucu_), QStringList());
        // A refused report changes no remembered choice.
        QVERIFY(!kancalar::ayarlar()->contains(RaporlarSayfasi::BOLUM_AYARI));
    }

    // The ticked sections are remembered, sorted, when a report is asked for; the next page
    // starts with them. With nothing remembered all are ticked.
    void kapsamli_bolumleri()
    {
        // Lists the ticked keys in the order of the page's boxes, without sorting them. The last
        // check of this test depends on that.
        const auto tikli = [](const RaporlarSayfasi& s) {
            QStringList l;
            for (const auto& [anahtar, kutu] : s.bolum_kutulari)
                if (kutu->isChecked())
                    l << anahtar;
            return l;
        };
        // Taken from the report's own list of sections, so a section added there is expected to be
        // ticked here without a change to this test.
        QStringList hepsi;
        for (const auto& [anahtar, ad] : hazir_raporlar::KAPSAMLI_BOLUMLER())
            hepsi << anahtar;
        {
            RaporlarSayfasi s;
            s.show();
            // Checked before any list has been loaded: the ticks do not wait for the server.
            QCOMPARE(tikli(s), hepsi);
            QTRY_VERIFY_WITH_TIMEOUT(s.kapsamli_kisi->count() == 2, BEKLEME);
            kutuyu_sec(s.kapsamli_kisi, QStringLiteral("5"));
            // Sets each box both ways, on or off, so the result does not depend on what was ticked
            // before.
            for (const auto& [anahtar, kutu] : s.bolum_kutulari)
                kutu->setChecked(anahtar == QLatin1String("takvim") || anahtar == QLatin1String("notlar") ||
                                 anahtar == QLatin1String("genel"));
            // Connected before the click, so the signal cannot be missed. The same holds for the
            // other spies on `bitti`.
            QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
            s.dugmeler(RaporlarSayfasi::KAPSAMLI).excel->click();
            // Read straight after the click, with no wait: the choice is stored when the report is
            // asked for, not when it is finished. Sorted order puts "notlar" before "takvim".
            QCOMPARE(kancalar::ayarlar()->value(RaporlarSayfasi::BOLUM_AYARI).toStringList(),
                     (QStringList{"genel", "notlar", "takvim"}));
            // The page goes out of scope after this line, so the report has to end first. `bitti`
            // also comes after a failure, as hata() shows, and so says nothing about success.
            QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        }
        // A second page, built after the first is destroyed, can know the choice only from the
        // settings. It lists the sections in page order, "takvim" before "notlar", although they
        // were stored the other way round.
        RaporlarSayfasi sonraki;
        QCOMPARE(tikli(sonraki), (QStringList{"genel", "takvim", "notlar"}));
    }

    void varsayilan_donem_data()
    {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        // The last day of a month must still propose that same month, and February 2028 has 29
        // days.
        QTest::newRow("31 ocak") << QDate(2026, 1, 31) << "01.01.2026" << "31.01.2026";
        QTest::newRow("artık yılın şubatı") << QDate(2028, 2, 14) << "01.02.2028" << "29.02.2028";
    }
    void varsayilan_donem()
    {
        QFETCH(QDate, bugun);
        QFETCH(QString, baslangic);
        QFETCH(QString, bitis);
        // Set before the page is built, because the constructor proposes the dates. The late hour
        // shows that the time of day does not move them: on 31 January a slip of one hour would
        // already propose February.
        tarih::sabit_saat(QDateTime(bugun, QTime(23, 30)));
        RaporlarSayfasi s;
        QCOMPARE(tarih::kisa(s.baslangic->deger()), baslangic);
        QCOMPARE(tarih::kisa(s.bitis->deger()), bitis);
    }

    // While the period report is being built its card says so and takes no second press; the
    // other cards stay usable. Once saved, the file is the report and the card is back.
    void hazirlanirken()
    {
        // A reply with a gate (`kapi`) is held back by the server until birak() names that gate.
        // This keeps the report in progress for as long as the checks need.
        SahteYanit tutulan = SahteYanit::json(200, R"({"hareketler":{},"yeni_sozlesme":{"adet":0,"toplam":0},
                                                       "acilan_dosya":1,"derdest_dosya":2})");
        tutulan.kapi = QStringLiteral("donem");
        sunucu_->yanit("GET", "/raporlar/donem", tutulan);
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("donem.pdf"));
        // The answer for the save dialog is queued in advance. Tests that queue nothing get a
        // cancelled dialog.
        kancalar_->kayit_yerleri.enqueue(yol);

        RaporlarSayfasi s;
        s.show();
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        // The widgets are fetched once and used before, during and after the report, so the card
        // must keep the same ones throughout.
        const RaporlarSayfasi::KartDugmeleri k = s.dugmeler(RaporlarSayfasi::DONEM);
        QVERIFY(k.durum->isHidden() && k.gosterge->isHidden());
        k.pdf->click();
        // Waits until the request stands at the gate. From here to birak() the report cannot
        // finish, and the checks on the busy card do not race with the reply.
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("donem"), 1));
        QVERIFY(s.hazirlaniyor(RaporlarSayfasi::DONEM));
        QVERIFY(!k.pdf->isEnabled() && !k.excel->isEnabled());
        // isVisible() is true only if all parents are shown too, which is why the page itself is
        // shown above.
        QVERIFY(k.durum->isVisible() && k.gosterge->isVisible());
        QCOMPARE(k.durum->text(), QStringLiteral("Hazırlanıyor…"));
        QVERIFY(s.dugmeler(RaporlarSayfasi::YAKLASAN).pdf->isEnabled());
        // Called directly because click() on a disabled button does nothing. This way the guard
        // inside uret() is tested and not just the disabled state.
        s.uret(RaporlarSayfasi::DONEM, QStringLiteral("excel"));   // a second press does nothing
        sunucu_->birak(QStringLiteral("donem"));

        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        QCOMPARE(bitti.at(0).at(0).toString(), RaporlarSayfasi::DONEM);
        // A single request in the list proves that the second call did not start a report of its
        // own.
        QCOMPARE(rapor_istekleri(*sunucu_), QStringList{QStringLiteral("/raporlar/donem")});
        QVERIFY(k.pdf->isEnabled() && k.excel->isEnabled() && k.durum->isHidden() && k.gosterge->isHidden());
        QCOMPARE(kancalar_->diyaloglar.size(), 1);
        QCOMPARE(kancalar_->diyaloglar[0].baslik, QStringLiteral("Raporu kaydet"));
        // The proposed name carries the day and the format of the first press; ".xlsx" here would
        // mean that the ignored call had replaced it.
        QVERIFY(kancalar_->diyaloglar[0].yol.endsWith(QStringLiteral("-2026-03-18.pdf")));
        // After saving, the file is handed over to be opened, under the path that the dialog
        // returned and not the proposed one.
        QCOMPARE(kancalar_->acilanlar, QList<QUrl>{QUrl::fromLocalFile(yol)});
        const QString metin = pdf_metni(yol);
        // The month of the fixed day, taken from the page's proposal, since this test sets no
        // dates.
        QVERIFY2(metin.contains(QStringLiteral("Dönem özeti · 01.03.2026 – 31.03.2026")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("Derdest dosya (bugün)")), qPrintable(metin));
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // A failure while building: the "Rapor" warning with the error's text, no save dialog,
    // no file, the card usable again.
    void hata_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("metin");
        // A code that the client knows is shown with its own text, which metin() looks up.
        QTest::newRow("bilinen kod") << 404 << QByteArray(R"({"detail":{"kod":"kayit_bulunamadi"}})")
                                     << metin(QStringLiteral("kayit_bulunamadi"));
        // Status 200 alone does not make a reply good: a body that is not JSON is reported with
        // the text of `sunucu_hatasi`.
        QTest::newRow("okunamayan cevap") << 200 << QByteArray("bozuk") << metin(QStringLiteral("sunucu_hatasi"));
    }
    void hata()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        // This variable hides the function metin() inside this body, so the expected text is
        // looked up in the table above.
        QFETCH(QString, metin);
        sunucu_->yanit("GET", "/raporlar/donem", durum, govde);
        RaporlarSayfasi s;
        s.show();
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        s.dugmeler(RaporlarSayfasi::DONEM).excel->click();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Rapor"));
        QCOMPARE(kancalar_->kutular[0].metin, metin);
        // The save dialog comes only after the data has arrived. A failed request must not reach
        // it.
        QVERIFY(kancalar_->diyaloglar.isEmpty());
        QVERIFY(kancalar_->acilanlar.isEmpty());
        QVERIFY(!s.hazirlaniyor(RaporlarSayfasi::DONEM));
    }

    // The chosen segment decides the calendar window: to the midnight after today + n days.
    void yaklasan_gunleri_data()
    {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("baslik");
        // The empty segment leaves the page's own choice, 7 days: 18 March + 7 is 25 March, and
        // the midnight after it opens 26 March. In the same way 14 days lead to 1 April and so to
        // 2 April, and 30 days to 17 April and so to 18 April.
        QTest::newRow("açılışta 7") << "" << "2026-03-26T00:00:00" << "yaklaşan-işler-7-gün-2026-03-18.xlsx";
        QTest::newRow("14 gün") << "14" << "2026-04-02T00:00:00" << "yaklaşan-işler-14-gün-2026-03-18.xlsx";
        QTest::newRow("30 gün") << "30" << "2026-04-18T00:00:00" << "yaklaşan-işler-30-gün-2026-03-18.xlsx";
    }
    void yaklasan_gunleri()
    {
        QFETCH(QString, segment);
        QFETCH(QString, bitis);
        QFETCH(QString, baslik);
        RaporlarSayfasi s;
        s.show();
        if (!segment.isEmpty())
            s.gunler->dugme(segment)->click();
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        s.dugmeler(RaporlarSayfasi::YAKLASAN).excel->click();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        // Keeps the query of the last calendar request. It is decoded first, so that colons in the
        // time compare equal whether or not they were sent percent-encoded.
        QString sorgu;
        for (const KayitliIstek& i : sunucu_->istekler())
            if (i.cozulmus_yol == QLatin1String("/takvim"))
                sorgu = QUrl::fromPercentEncoding(i.sorgu.toUtf8());
        QVERIFY2(sorgu.contains(QStringLiteral("&bitis=") + bitis), qPrintable(sorgu));
        // Cancelled save dialog: nothing written, nothing said.
        QCOMPARE(kancalar_->diyaloglar.size(), 1);
        // Only the file name is compared, as the folder in front of it depends on the machine.
        QCOMPARE(QFileInfo(kancalar_->diyaloglar[0].yol).fileName(), baslik);
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // The connection card proposes the last 30 days; its selector offers every connection after
    // "Tüm bağlantılar" (lawyers with "Av. "), or only that when the list cannot be loaded.
    void baglanti_secici_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("kimlikler");
        // `adlar` and `kimlikler` run in parallel, entry by entry. The empty id stands for all
        // connections.
        QTest::newRow("liste geldi") << 200 << QStringList{"Tüm bağlantılar", "Av. Selin Ak", "Murat Demir"}
                                     << QStringList{"", "12", "13"};
        QTest::newRow("liste gelmedi") << 500 << QStringList{"Tüm bağlantılar"} << QStringList{""};
    }
    void baglanti_secici()
    {
        QFETCH(int, durum);
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, kimlikler);
        // Must come before the page is built, since the page starts loading the list by itself.
        if (durum != 200)
            sunucu_->yanit("GET", "/baglantilar", durum, R"({"detail":{"kod":"sunucu_hatasi"}})");
        RaporlarSayfasi s;
        // Connecting after the constructor is early enough, because the reply can be handled only
        // once the event loop runs. The signal has to come after a failed load too; the second row
        // waits for it in the same way.
        QSignalSpy yuklendi(&s, &RaporlarSayfasi::baglantilar_yuklendi);
        // Both ends count: 17 to 28 February are 12 days and 1 to 18 March are 18, together 30.
        QCOMPARE(tarih::kisa(s.baglanti_baslangic->deger()), QStringLiteral("17.02.2026"));
        QCOMPARE(tarih::kisa(s.baglanti_bitis->deger()), QStringLiteral("18.03.2026"));
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 1, BEKLEME);
        QStringList ad, kimlik;
        for (int i = 0; i < s.baglanti_kisi->count(); ++i) {
            ad << s.baglanti_kisi->itemText(i);
            kimlik << s.baglanti_kisi->itemData(i).toString();
        }
        QCOMPARE(ad, adlar);
        QCOMPARE(kimlik, kimlikler);
        // A list that could not be loaded is not reported with a box; the selector just stays at
        // its first entry.
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // The chosen connection and the proposed range reach both requests of the report.
    void baglanti_secimi_data()
    {
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("ek_sorgu");
        QTest::addColumn<QString>("dosya_adi");
        // `sira` is the position in the selector, where 0 is "Tüm bağlantılar" and 1 is the lawyer
        // with person id 12. Choosing all must add no `kisi_id` to the query, and choosing one
        // also puts the name into the file name.
        QTest::newRow("tüm bağlantılar") << 0 << "" << "bağlantı-raporu-2026-03-18.xlsx";
        QTest::newRow("bir meslektaş") << 1 << "&kisi_id=12" << "bağlantı-raporu-av-selin-ak-2026-03-18.xlsx";
    }
    void baglanti_secimi()
    {
        QFETCH(int, sira);
        QFETCH(QString, ek_sorgu);
        QFETCH(QString, dosya_adi);
        RaporlarSayfasi s;
        s.show();
        // Three entries are the fixed first one and the two connections. Before that, index 1
        // would not exist yet.
        QTRY_COMPARE_WITH_TIMEOUT(s.baglanti_kisi->count(), 3, BEKLEME);
        s.baglanti_kisi->setCurrentIndex(sira);
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        s.dugmeler(RaporlarSayfasi::BAGLANTI).excel->click();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        // value(0) gives an empty record when the list is empty, where an index would be out of
        // range.
        QVERIFY2(kancalar_->kutular.isEmpty(), qPrintable(kancalar_->kutular.value(0).metin));
        QStringList sorgular;
        for (const KayitliIstek& i : sunucu_->istekler())
            if (i.cozulmus_yol == QLatin1String("/baglanti-raporu") || i.cozulmus_yol == QLatin1String("/gelismeler"))
                sorgular << i.cozulmus_yol + u'?' + QUrl::fromPercentEncoding(i.sorgu.toUtf8());
        // Compares whole strings, so the order of the two requests and the order of their
        // parameters are fixed as well.
        QCOMPARE(sorgular, (QStringList{
            QStringLiteral("/baglanti-raporu?baslangic=2026-02-17&bitis=2026-03-18") + ek_sorgu,
            QStringLiteral("/gelismeler?gun=7&sinir=500&baslangic=2026-02-17&bitis=2026-03-18") + ek_sorgu}));
        QCOMPARE(kancalar_->diyaloglar.size(), 1);
        QCOMPARE(QFileInfo(kancalar_->diyaloglar[0].yol).fileName(), dosya_adi);
    }

    void erisilebilirlik()
    {
        RaporlarSayfasi s;
        s.resize(1200, 900);
        s.show();
        // The sweep has to see the filled selectors, so it waits for the lists to arrive.
        QTRY_VERIFY_WITH_TIMEOUT(s.muvekkil->count() == 2 && s.dosya->yuklendi_mi() && s.baglanti_kisi->count() == 3,
                                 BEKLEME);
        ERISIM_EKSIKSIZ(&s);
        // Tab goes card by card, reading order: each card's inputs, then its two buttons.
        const QList<QWidget*> sira = erisim::sekme_sirasi(&s);
        // Position of a control in the tab order. A composite control may take the focus through a
        // child widget, so the first entry that is the control or lies inside it counts. -1 means
        // that Tab does not reach it.
        const auto yer = [&](QWidget* w) {
            for (qsizetype i = 0; i < sira.size(); ++i)
                if (sira[i] == w || w->isAncestorOf(sira[i]))
                    return int(i);
            return -1;
        };
        // With the person segment in place, the person selector is the one expected here. The
        // first and the last section box stand for the row of boxes between them.
        QList<QWidget*> beklenen{s.kapsamli_tur->dugme(QStringLiteral("kisi")),
                                 s.kapsamli_tur->dugme(QStringLiteral("dosya")),
                                 s.kapsamli_kisi,
                                 s.kapsamli_baslangic,
                                 s.kapsamli_bitis,
                                 s.bolum_kutulari.first().second,
                                 s.bolum_kutulari.last().second,
                                 s.dugmeler(RaporlarSayfasi::KAPSAMLI).excel,
                                 s.dugmeler(RaporlarSayfasi::KAPSAMLI).pdf,
                                 s.muvekkil};
        // The client selector is already at the end of the list, so the first pass adds only the
        // buttons of its card. The other cards put their inputs in front, and Excel comes before
        // PDF on each.
        for (const QString& r : {RaporlarSayfasi::MUVEKKIL, RaporlarSayfasi::DOSYA, RaporlarSayfasi::DONEM,
                                 RaporlarSayfasi::YAKLASAN, RaporlarSayfasi::BAGLANTI}) {
            if (r == RaporlarSayfasi::DOSYA)
                beklenen << s.dosya;
            if (r == RaporlarSayfasi::DONEM)
                beklenen << s.baslangic << s.bitis;
            if (r == RaporlarSayfasi::YAKLASAN)
                beklenen << s.gunler->dugme(QStringLiteral("7")) << s.gunler->dugme(QStringLiteral("30"));
            if (r == RaporlarSayfasi::BAGLANTI)
                beklenen << s.baglanti_kisi << s.baglanti_baslangic << s.baglanti_bitis;
            beklenen << s.dugmeler(r).excel << s.dugmeler(r).pdf;
        }
        QList<int> yerler;
        for (QWidget* w : beklenen)
            yerler << yer(w);
        // The number in the message is the index in `beklenen` of the first control that Tab does
        // not reach.
        QVERIFY2(!yerler.contains(-1), qPrintable(QString::number(yerler.indexOf(-1))));
        // Checks the relative order only: other widgets may stand between two expected ones.
        QVERIFY2(std::is_sorted(yerler.begin(), yerler.end()), qPrintable(QString::number(yerler.size())));
    }

private:
    std::unique_ptr<SahteKancalar> kancalar_;
    std::unique_ptr<SahteSunucu> sunucu_;
    // Shared, because the session is given the same client in init().
    std::shared_ptr<ApiIstemcisi> api_;
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it, at the end.
AVELORA_TEST(TstRaporlarSayfasi)

} // namespace tst_raporlar_sayfasi
#include "tst_raporlar_sayfasi.moc"
