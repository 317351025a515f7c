// The reports end to end against the local development server, read back with independent
// readers (pdftotext, python3-openpyxl): a client with a fee contract in three instalments, one
// of them partly paid, a percentage contract, an advance and two expenses. The client statement's
// balances are the figures the contact's finance box shows, its contract rows add up to the fee
// balance and its trust movements to the trust balance; the period summary of this month counts
// the same movements and contracts. The owner shares the case file with a connected colleague
// who adds a hearing to it; the owner's connection report shows her, the shared file and what
// she did.
#include "test_kaydi.h"
#include "finans/kisi_finansi.h"
#include "oturum.h"
#include "raporlar/raporlar_sayfasi.h"
#include "ortak/form.h"
#include "sahte_kancalar.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimeZone>
#include <QtTest>
#include <QtWidgets>

#include <cmath>

namespace tst_raporlar_uctan_uca {

namespace {

// Milliseconds; again an upper limit that is used up only on failure.
constexpr int BEKLEME = 30000;

// Today in Istanbul, worked out from UTC so that the time zone of the machine plays no part. A run
// at 22:30 UTC on 31 March gives 1 April.
QDate buro_gunu()
{
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Istanbul"))).date();
}

// The result of the wait is not looked at: if pdftotext is missing or too slow, the text comes
// back empty or cut short and the caller's check for its contents fails.
QString pdf_metni(const QString& yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A python3 that can import openpyxl (the system one, when a private python comes first on PATH).
QString openpyxl_pythonu()
{
    QStringList adaylar{QStringLiteral("/usr/bin/python3")};
    if (const QString yoldaki = QStandardPaths::findExecutable(QStringLiteral("python3")); !yoldaki.isEmpty())
        adaylar << yoldaki;
    // Tries the import itself instead of looking for the package, and the first candidate that
    // exits with 0 wins. The exit code means something only after a normal exit, so both are
    // checked. An empty result stops the suite in initTestCase().
    for (const QString& a : adaylar) {
        QProcess p;
        p.start(a, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return a;
    }
    return QString();
}

// Every row of the workbook's sheet as read by openpyxl: a list of lists of cell values.
Kayit calisma_kitabi(const QString& yol)
{
    // The small script prints the active sheet as JSON. The path goes in as an argument and needs
    // no quoting inside the script, and default=str turns dates into text, which JSON could not
    // hold otherwise.
    QProcess p;
    p.start(openpyxl_pythonu(),
            {QStringLiteral("-c"),
             QStringLiteral("import json, sys, openpyxl\n"
                            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                            "print(json.dumps([list(r) for r in ws.iter_rows(values_only=True)], default=str))"),
             yol});
    p.waitForFinished(60000);
    // Output that cannot be parsed becomes an empty array, so a workbook that could not be read
    // looks like one without rows.
    const auto k = kayit::coz_guvenli(p.readAllStandardOutput());
    return k ? *k : Kayit::array();
}

// The body rows of the section headed `baslik`: the rows after its column headings up to the
// empty row that ends it.
QList<Kayit> bolum_satirlari(const Kayit& satirlar, const QString& baslik)
{
    // Walks the rows in three stages: look for the heading, skip the one row of column headings,
    // then collect until an empty row. A heading that does not occur gives an empty list, which
    // the callers notice by its size.
    QList<Kayit> sonuc;
    bool icinde = false, basliklar_gecti = false;
    for (const Kayit& s : satirlar) {
        const bool bos = std::all_of(s.begin(), s.end(), [](const Kayit& h) { return h.is_null(); });
        // The rest of the row has to be empty too. "Masraf emaneti", for example, is both a
        // summary pair with the balance beside it and the heading of the list of movements. The
        // test for an empty row comes first, because begin() + 1 needs at least one cell.
        if (!icinde) {
            // A heading stands alone in its row (a summary pair of the same name has a value).
            icinde = !s.empty() && s[0].is_string() && qs(s[0].get<std::string>()) == baslik &&
                     std::all_of(s.begin() + 1, s.end(), [](const Kayit& h) { return h.is_null(); });
            continue;
        }
        if (bos)
            break;
        // The first row after the heading holds the column names and is dropped, whatever it
        // contains.
        if (!basliklar_gecti) {
            basliklar_gecti = true;
            continue;
        }
        sonuc.append(s);
    }
    return sonuc;
}

// Columns count from 0. The cells have to be real numbers: an amount written as text does not
// convert and the test fails, so the sum also checks how the workbook stores its figures.
double sutun_toplami(const QList<Kayit>& satirlar, int sutun)
{
    double t = 0;
    for (const Kayit& s : satirlar)
        t += s.at(sutun).get<double>();
    return t;
}

// The value of a summary pair (name in column A, value in column B).
QString ozet_degeri(const Kayit& satirlar, const QString& ad)
{
    // The first row with that name wins, and an unknown name gives an empty string. The value is
    // turned into text, so numbers and formatted amounts are compared in the same way.
    for (const Kayit& s : satirlar)
        if (s.size() > 1 && s[0].is_string() && qs(s[0].get<std::string>()) == ad)
            return kayit::deger_metni(s[1]);
    return QString();
}

} // namespace

// The records are created once in initTestCase() and shared by all tests here. Qt Test runs the
// slots in the order of their declaration; a test that adds records must not change the figures
// that a later one counts.
class TstRaporlarUctanUca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // A skip in initTestCase() skips the tests of the whole class, so none of them has to ask
        // for the server again.
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY2(!openpyxl_pythonu().isEmpty(), "python3 with openpyxl is needed");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        // The colleague first: the session opened last (the owner's) is the one the pages use.
        meslektas_ = sunucu_.avukat_oturumu(QStringLiteral("selin@buro.com"), QStringLiteral("Gizli-Parola-123"),
                                            Kayit{{"ad", "Selin"}, {"soyad", "Ak"}, {"baro_kodu", "ankara"},
                                                  {"sicil_no", "11111"}});
        QVERIFY(meslektas_);
        api_ = sunucu_.avukat_oturumu(QStringLiteral("rapor@buro.com"), QStringLiteral("Gizli-Parola-123"));
        QVERIFY(api_);
        kisi_ = kayit::metin(api_->kisi_kaydet(Kayit{{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}), "id");
        QVERIFY(!kisi_.isEmpty());
        // The client is entered as a party with `muvekkil_mi` set. The comprehensive report later
        // shows exactly this: "Ayşe Kaya (Davacı, müvekkil)".
        dosya_ = kayit::metin(
            api_->dosya_kaydet(Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_no", 3},
                                     {"birim_turu", "Asliye Hukuk"},
                                     {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2026/12"}}})},
                                     {"taraflar", Kayit::array({Kayit{{"kisi_id", ss(kisi_)}, {"rol", "davaci"},
                                                                      {"muvekkil_mi", true}}})}}),
            "id");
        QVERIFY(!dosya_.isEmpty());
        const QString dosya = dosya_;
        const QDate bugun = buro_gunu();
        const auto iso = [](const QDate& d) { return ss(d.toString(Qt::ISODate)); };
        Kayit taksitler = Kayit::array();
        // Three instalments of 10,000, due today and one and two months from now. Together they
        // make up the 30,000 of the contract.
        for (int i = 0; i < 3; ++i)
            taksitler.push_back({{"id", nullptr}, {"vade", iso(bugun.addMonths(i))}, {"tutar", 10000}});
        // The instalments are sent without ids. The reply is kept because the payment below has to
        // name the first of them by the id that the server gave it.
        const Kayit sozlesme = api_->sozlesme_kaydet(
            Kayit{{"muvekkiller", {ss(kisi_)}}, {"dosyalar", {ss(dosya)}}, {"tarih", iso(bugun)},
                  {"ucret_yontemi", "belirli"}, {"tutar", 30000}, {"yuzde", nullptr}, {"odeme_plani", "taksitli"},
                  {"taksitler", taksitler}, {"aciklama", ""}, {"belge_id", nullptr}});
        // The percentage contract has no amount. It counts as a second contract but adds nothing
        // to the money, which is why the summaries expect 2 contracts and still 30,000.
        api_->sozlesme_kaydet(Kayit{{"muvekkiller", {ss(kisi_)}}, {"dosyalar", {ss(dosya)}}, {"tarih", iso(bugun)},
                                    {"ucret_yontemi", "yuzde"}, {"tutar", nullptr}, {"yuzde", 12.5},
                                    {"odeme_plani", "pesin"}, {"taksitler", Kayit::array()}, {"aciklama", ""},
                                    {"belge_id", nullptr}});
        // Records one movement, dated today, for the same client and case file. `masraf` and
        // `taksit` may be null, for movements that have no kind of expense or belong to no
        // instalment.
        const auto hareket = [&](const char* tur, double tutar, const Kayit& masraf, const Kayit& taksit) {
            api_->hareket_kaydet(Kayit{{"tur", tur}, {"tutar", tutar}, {"tarih", iso(bugun)},
                                       {"muvekkil_kisi_id", ss(kisi_)}, {"dosya_id", ss(dosya)}, {"taksit_id", taksit},
                                       {"sozlesme_id", nullptr}, {"masraf_turu", masraf}, {"makbuz_no", ""},
                                       {"aciklama", ""}});
        };
        // Paid on the first instalment, which then still lacks 6,000. The fee balance becomes
        // 30,000 − 4,000 = 26,000.
        hareket("ucret_alindi", 4000, nullptr, sozlesme["taksitler"][0]["id"]);
        // This and the two expenses make up the trust account: 1,000 − 1,500 − 250.50 = −750.50.
        // The fee payment above does not enter it.
        hareket("avans_alindi", 1000, nullptr, nullptr);
        hareket("masraf_yapildi", 1500, "Harç", nullptr);
        hareket("masraf_yapildi", 250.5, nullptr, nullptr);
    }
    void cleanupTestCase()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
    }

    // Holds three views of the same money against each other: the contact's finance box, the
    // report in both formats, and the raw numbers of the server.
    void muvekkil_dokumu()
    {
        SahteKancalar kancalar;
        QTemporaryDir klasor;
        const QString pdf = klasor.filePath(QStringLiteral("dokum.pdf"));
        const QString xlsx = klasor.filePath(QStringLiteral("dokum.xlsx"));
        // The queue is used up in order, one path for each save dialog, so the PDF has to be asked
        // for before the workbook.
        kancalar.kayit_yerleri.enqueue(pdf);
        kancalar.kayit_yerleri.enqueue(xlsx);

        // The finance figures as the contact's card shows them.
        KisiFinansi kutu;
        kutu.goster(kisi_);
        // The box shows a dash until its figures have arrived; reading it earlier would compare
        // the dash.
        QTRY_VERIFY_WITH_TIMEOUT(kutu.ucret_bakiyesi->text() != QStringLiteral("—"), BEKLEME);
        const QString ucret = kutu.ucret_bakiyesi->text(), emanet = kutu.emanet_bakiyesi->text();
        QCOMPARE(ucret, QStringLiteral("26.000 ₺"));
        QCOMPARE(emanet, QStringLiteral("\u2212750,50 ₺"));

        RaporlarSayfasi s;
        s.show();
        // Looks for this person instead of a number of entries, since the list comes from a real
        // database.
        QTRY_VERIFY_WITH_TIMEOUT(s.muvekkil->findData(kisi_) >= 0, BEKLEME);
        kutuyu_sec(s.muvekkil, kisi_);
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        s.dugmeler(RaporlarSayfasi::MUVEKKIL).pdf->click();
        // The second format can be asked for only after the first has finished, as a card that is
        // still building takes no press.
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        s.dugmeler(RaporlarSayfasi::MUVEKKIL).excel->click();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 2, BEKLEME);
        QVERIFY2(kancalar.kutular.isEmpty(), qPrintable(kancalar.kutular.value(0).metin));

        const QString metin = pdf_metni(pdf);
        // Here the percentage has a decimal point while the amounts have a comma, and the
        // movements carry a sign followed by a space. The failure message holds the missing part
        // and the whole text.
        for (const QString& parca :
             {QStringLiteral("Hesap dökümü · Ayşe Kaya"), tarih::kisa(tarih::bugun()) + QStringLiteral(" itibarıyla"),
              QStringLiteral("Ücret bakiyesi (alacak)"), ucret, emanet, QStringLiteral("%12.5"),
              QStringLiteral("masraf yapıldı · Harç"), QStringLiteral("+ 4.000 ₺"), QStringLiteral("\u2212 250,50 ₺"),
              QStringLiteral("Avukatlık sözleşmeleri"), QStringLiteral("Beklenen ödemeler")})
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral("\n") + metin));

        const Kayit satirlar = calisma_kitabi(xlsx);
        // Guards the direct access to the first cell below, and on failure prints what was read.
        QVERIFY2(satirlar.size() > 10, satirlar.dump().c_str());
        QCOMPARE(kayit::deger_metni(satirlar[0][0]), QStringLiteral("Hesap dökümü · Ayşe Kaya"));
        QCOMPARE(ozet_degeri(satirlar, QStringLiteral("Ücret bakiyesi (alacak)")), ucret);
        QCOMPARE(ozet_degeri(satirlar, QStringLiteral("Masraf emaneti")), emanet);
        // The figures add up: what the contracts still owe is the fee balance, the signed trust
        // movements are the trust balance, the expected instalments are what the contracts owe.
        const Kayit fin = api_->kisi_finansi(kisi_);
        // Column 3 is what is still owed on a contract and column 2 what has been paid. The
        // percentage contract must put a number into both, so its share of the sums 26,000 and
        // 4,000 is zero.
        const QList<Kayit> sozlesmeler = bolum_satirlari(satirlar, QStringLiteral("Avukatlık sözleşmeleri"));
        QCOMPARE(sozlesmeler.size(), 2);
        QCOMPARE(sutun_toplami(sozlesmeler, 3), kayit::gercek(fin, "ucret_bakiyesi"));
        QCOMPARE(sutun_toplami(sozlesmeler, 2), 4000.0);
        const QList<Kayit> emanet_satirlari = bolum_satirlari(satirlar, QStringLiteral("Masraf emaneti"));
        // The advance and the two expenses; the fee payment has its own section. Column 4 is
        // signed, so a plain sum gives the balance.
        QCOMPARE(emanet_satirlari.size(), 3);
        // Rounded to two decimals, so a tiny error from adding doubles cannot decide the
        // comparison.
        QCOMPARE(std::round(sutun_toplami(emanet_satirlari, 4) * 100) / 100, kayit::gercek(fin, "emanet_bakiyesi"));
        const QList<Kayit> ucret_satirlari = bolum_satirlari(satirlar, QStringLiteral("Ücret hesabı"));
        QCOMPARE(ucret_satirlari.size(), 1);
        QCOMPARE(sutun_toplami(ucret_satirlari, 4), 4000.0);
        const QList<Kayit> beklenen = bolum_satirlari(satirlar, QStringLiteral("Beklenen ödemeler"));
        // All three instalments are still listed, as the first is only partly paid. Column 2 holds
        // the remainders: 6,000 + 10,000 + 10,000 = 26,000.
        QCOMPARE(beklenen.size(), 3);
        QCOMPARE(sutun_toplami(beklenen, 2), kayit::gercek(fin, "ucret_bakiyesi"));
    }

    // The comprehensive report of the person on landscape pages, over her case file.
    void kapsamli_rapor()
    {
        // Each test here creates its own hooks, so the boxes and dialogs it counts are its own.
        SahteKancalar kancalar;
        QTemporaryDir klasor;
        const QString pdf = klasor.filePath(QStringLiteral("kapsamli.pdf"));
        kancalar.kayit_yerleri.enqueue(pdf);
        RaporlarSayfasi s;
        s.show();
        // Only the person is chosen. Segment, dates and sections stay as the page opens with them,
        // which leads to "tüm kayıtlar" in the heading.
        QTRY_VERIFY_WITH_TIMEOUT(s.kapsamli_kisi->findData(kisi_) >= 0, BEKLEME);
        kutuyu_sec(s.kapsamli_kisi, kisi_);
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        s.dugmeler(RaporlarSayfasi::KAPSAMLI).pdf->click();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        QVERIFY2(kancalar.kutular.isEmpty(), qPrintable(kancalar.kutular.value(0).metin));

        // The text of a PDF does not tell how its pages lie, so pdfinfo is asked for the size. A
        // line such as "Page size: 842 x 595 pts" gives width and height, and landscape means that
        // the first is the larger.
        QProcess bilgi;
        bilgi.start(QStringLiteral("pdfinfo"), {pdf});
        bilgi.waitForFinished(30000);
        const QRegularExpressionMatch boyut = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                                                  .match(QString::fromUtf8(bilgi.readAllStandardOutput()));
        QVERIFY(boyut.hasMatch());
        QVERIFY2(boyut.captured(1).toDouble() > boyut.captured(2).toDouble(), qPrintable(boyut.captured(0)));
        const QString metin = pdf_metni(pdf);
        for (const QString& parca :
             {QStringLiteral("Kapsamlı rapor · Ayşe Kaya"), QStringLiteral("itibarıyla · tüm kayıtlar"),
              QStringLiteral("Dosyalar ve taraflar"), QStringLiteral("Ayşe Kaya (Davacı, müvekkil)"),
              QStringLiteral("2026/12"), QStringLiteral("%12.5"), QStringLiteral("masraf yapıldı · Harç")})
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral("\n") + metin));
    }

    // The owner's report on the colleague over the default range (the last 30 days).
    void baglanti_raporu()
    {
        // The steps depend on each other: the owner asks, the colleague finds the request in her
        // own list and accepts it by its id, and then the case file is shared and she adds a
        // hearing to it.
        const QString meslektas_id = kayit::metin(meslektas_->ben(), "id");
        QVERIFY(!meslektas_id.isEmpty());
        api_->baglanti_istegi(meslektas_id);
        const Kayit gelen = kayit::liste(meslektas_->baglantilar(), "gelen");
        QVERIFY(!gelen.empty());
        meslektas_->baglanti_yanitla(kayit::metin(gelen[0], "id"), true);
        api_->paylas(meslektas_id, dosya_);
        // The offset +03:00 is that of Istanbul and fits the day from buro_gunu().
        const QString saat = buro_gunu().toString(Qt::ISODate) + QStringLiteral("T10:00:00+03:00");
        meslektas_->takvim_kaydet(Kayit{{"tur", "Duruşma"}, {"baslangic", ss(saat)}, {"dosya_id", ss(dosya_)},
                                        {"aciklama", ""}});

        SahteKancalar kancalar;
        QTemporaryDir klasor;
        const QString pdf = klasor.filePath(QStringLiteral("baglanti.pdf"));
        kancalar.kayit_yerleri.enqueue(pdf);
        RaporlarSayfasi s;
        s.show();
        // The entries carry the person's id as data, so the colleague is found by the id that she
        // reads from her own account.
        QTRY_VERIFY_WITH_TIMEOUT(s.baglanti_kisi->findData(meslektas_id) >= 0, BEKLEME);
        s.baglanti_kisi->setCurrentIndex(s.baglanti_kisi->findData(meslektas_id));
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        s.dugmeler(RaporlarSayfasi::BAGLANTI).pdf->click();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        QVERIFY2(kancalar.kutular.isEmpty(), qPrintable(kancalar.kutular.value(0).metin));

        const QString metin = pdf_metni(pdf);
        for (const QString& parca :
             {QStringLiteral("Bağlantı raporu · Av. Selin Ak"), QStringLiteral("Meslektaş"),
              QStringLiteral("1 dosya"), QStringLiteral("Aralıktaki işlemler"), QStringLiteral("Takvim kaydı eklendi")})
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral("\n") + metin));
        // The hearing's row: who, what and on which file (the owner's own, so not marked shared).
        const QRegularExpression satir(QStringLiteral("Av\\. Selin Ak\\s+Takvim kaydı eklendi\\s+2026/12(?! \\(paylaşılan\\))"));
        // The pattern ties the three cells to one row: \s+ spans the gaps that the layout leaves
        // between columns. The negative lookahead rejects the row if "(paylaşılan)" follows the
        // file number.
        QVERIFY2(satir.match(metin).hasMatch(), qPrintable(metin));
    }

    void donem_ozeti()
    {
        SahteKancalar kancalar;
        QTemporaryDir klasor;
        const QString xlsx = klasor.filePath(QStringLiteral("donem.xlsx"));
        kancalar.kayit_yerleri.enqueue(xlsx);
        const QDate bugun = buro_gunu();
        RaporlarSayfasi s;
        s.show();
        // The range is one day long, the day on which the records above are dated, so both ends
        // have to be included in it.
        s.baslangic->ayarla(bugun);
        s.bitis->ayarla(bugun);
        QSignalSpy bitti(&s, &RaporlarSayfasi::bitti);
        s.dugmeler(RaporlarSayfasi::DONEM).excel->click();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, BEKLEME);
        QVERIFY2(kancalar.kutular.isEmpty(), qPrintable(kancalar.kutular.value(0).metin));
        const Kayit satirlar = calisma_kitabi(xlsx);
        // Fees only: the advance of 1,000 is not part of this figure and appears in the list by
        // type below. Expenses are 1,500 + 250.50 = 1,750.50.
        QCOMPARE(ozet_degeri(satirlar, QStringLiteral("Alınan ücret")), QStringLiteral("4.000 ₺"));
        QCOMPARE(ozet_degeri(satirlar, QStringLiteral("Yapılan masraf")), QStringLiteral("1.750,50 ₺"));
        QCOMPARE(ozet_degeri(satirlar, QStringLiteral("Yeni sözleşme")), QStringLiteral("2 · 30.000 ₺"));
        QCOMPARE(ozet_degeri(satirlar, QStringLiteral("Açılan dosya")), QStringLiteral("1"));
        QCOMPARE(ozet_degeri(satirlar, QStringLiteral("Derdest dosya (bugün)")), QStringLiteral("1"));
        QStringList turler;
        // Builds one line for each type from name, count and total. QString::number() does not
        // depend on the locale but gives six significant digits by default, so a total of a
        // million or more would turn into exponent form here.
        for (const Kayit& r : bolum_satirlari(satirlar, QStringLiteral("Para hareketleri türe göre")))
            turler << QStringLiteral("%1 %2 %3").arg(kayit::deger_metni(r[0]), QString::number(r[1].get<double>()),
                                                      QString::number(r[2].get<double>()));
        // The order of the rows is compared as well. The two expenses are one row, although only
        // one of them names its kind.
        QCOMPARE(turler, (QStringList{"ücret alındı 1 4000", "masraf avansı alındı 1 1000",
                                      "masraf yapıldı 2 1750.5"}));
    }

private:
    // Declared before the clients and so destroyed after them.
    YerelSunucu sunucu_;
    // The owner, whose session the pages use. `meslektas_` is the colleague, who acts only through
    // direct calls.
    std::shared_ptr<ApiIstemcisi> api_;
    std::shared_ptr<ApiIstemcisi> meslektas_;
    // Ids given by the server in initTestCase(); the tests find the person and the case file by
    // them.
    QString dosya_;
    QString kisi_;
};

AVELORA_TEST(TstRaporlarUctanUca)

} // namespace tst_raporlar_uctan_uca
#include "tst_raporlar_uctan_uca.moc"
