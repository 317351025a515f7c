// The writing desk end to end against the local development server: a lawyer opens a case file's
// card, starts a new writing from its "Yazılar" section, fills it from a template kept on the
// server (placeholders filled from the case file), saves it, exports it as UDF and Word (files
// read back independently), and sees it on the card's list with its version, then with the next
// version after another save; the desk page lists it with its case number.
#include "test_kaydi.h"
#include "dosya/dosya_karti.h"
#include "oturum.h"
#include "ortak/tablolar.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yazi/dosya_yazilari.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"
#include "yazi/yazi_masasi_sayfasi.h"
#include "yazi_ornekleri.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_yazi_uctan_uca {

namespace {

constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("yazi@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

// A program's standard output, or "" when it could not run.
QString calistir_oku(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstYaziUctanUca : public QObject
{
    Q_OBJECT

    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    QTemporaryDir cikti_;
    QString dosya_id_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        const auto api = sunucu_.avukat_oturumu(EPOSTA, PAROLA, Kayit{{"ad", "Selin"}, {"soyad", "Arslan"}, {"sicil_no", "51234"}});
        QVERIFY(api);
        const QString muvekkil = kayit::metin(api->kisi_kaydet(Kayit{{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}), "id");
        const Kayit dosya = api->dosya_kaydet(
            Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_no", 3}, {"birim_turu", "Asliye Hukuk"},
                  {"konu", "Kira alacağı"},
                  {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2025/412"}}})},
                  {"taraflar", Kayit::array({Kayit{{"kisi_id", ss(muvekkil)}, {"rol", "davaci"}, {"muvekkil_mi", true}}})}});
        dosya_id_ = kayit::metin(dosya, "id");
        QVERIFY(!dosya_id_.isEmpty());
        // The template, kept on the server as a user would have saved it.
        const Kayit sablon = api->yazi_kaydet(
            Kayit{{"baslik", "Kira tespit dilekçesi"}, {"tur", "dilekce"}, {"sablon", true},
                  {"govde", "<p align=\"center\"><b>{mahkeme}</b></p><p>ESAS NO: {esas_no}</p>"
                            "<p>DAVACI: {muvekkil}</p><p>Kira bedelinin tespitini talep ederim.</p><p>{vekil}</p>"}});
        QVERIFY(!kayit::metin(sablon, "id").isEmpty());
        QVERIFY(cikti_.isValid());
        kancalar_ = std::make_unique<SahteKancalar>();
    }
    void cleanupTestCase()
    {
        kancalar_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.durdur();
    }

    void sablondan_dilekce_kart_ve_dosyalar()
    {
        const auto api = oturum().api;
        DosyaKarti kart;
        kart.resize(1100, 900);
        kart.show();
        kart.goster(api->dosya(dosya_id_));
        QVERIFY(kart.yazilar_alani);
        auto* yazilar = kart.findChild<DosyaYazilari*>();
        QVERIFY(yazilar);
        QTRY_VERIFY_WITH_TIMEOUT(!yazilar->bos->isHidden(), BEKLEME);
        QVERIFY(yazilar->baglantilar.isEmpty());

        // " Yeni yazı" on the card: an editor for this case file.
        yazilar->yeni->click();
        QVERIFY(!acik_yazilar::hepsi().isEmpty());
        YaziDuzenleyici* e = acik_yazilar::hepsi().last();
        QTRY_VERIFY_WITH_TIMEOUT(e->dosya().has_value(), BEKLEME);
        QCOMPARE(kayit::metin(*e->dosya(), "id"), dosya_id_);

        // The template from the editor's menu, in place of what the page holds.
        kancalar_->soru_cevaplari.enqueue(false);
        emit e->sablon_menusu->aboutToShow();
        QAction* secim = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (QAction* a : e->sablon_menusu->actions())
                if (a->text() == QStringLiteral("Kira tespit dilekçesi"))
                    secim = a;
            return secim != nullptr;
        }(), BEKLEME);
        secim->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(e->sayfa->toPlainText().contains(QStringLiteral("Kira bedelinin tespitini")), BEKLEME);
        const QString metin = e->sayfa->toPlainText();
        QVERIFY2(metin.contains(QStringLiteral("ESAS NO: 2025/412")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("Ayşe Kaya")), qPrintable(metin));
        QVERIFY2(!metin.contains(QStringLiteral("{muvekkil}")), qPrintable(metin));
        e->baslik->setText(QStringLiteral("Kira tespit dilekçesi — 2025/412"));

        // Save: version 1 on the server, and the card's list shows it.
        e->kaydet(false);
        QTRY_VERIFY_WITH_TIMEOUT(e->yazi_id().has_value() && !e->kaydediliyor(), BEKLEME);
        QCOMPARE(e->surum().value_or(0), 1);
        QTRY_COMPARE_WITH_TIMEOUT(yazilar->baglantilar.size(), 1, BEKLEME);
        QVERIFY2(yazilar->baglantilar.at(0)->text().startsWith(QStringLiteral("Kira tespit dilekçesi — 2025/412  ·  Dilekçe  ·  sürüm 1  ·  ")),
                 qPrintable(yazilar->baglantilar.at(0)->text()));

        // UDF and Word through the editor's export, to chosen paths.
        const QString udf = cikti_.filePath(QStringLiteral("dilekce.udf"));
        const QString docx = cikti_.filePath(QStringLiteral("dilekce.docx"));
        kancalar_->kayit_yerleri.enqueue(udf);
        e->disa_aktar(QStringLiteral("udf"));
        kancalar_->kayit_yerleri.enqueue(docx);
        e->disa_aktar(QStringLiteral("docx"));
        for (const auto& k : kancalar_->kutular_turu(QStringLiteral("uyari")))
            QVERIFY2(k.baslik != QStringLiteral("Dışa aktar"), qPrintable(k.metin));
        QVERIFY(QFileInfo(udf).size() > 0);
        QVERIFY(QFileInfo(docx).size() > 0);
        const QString content = calistir_oku(QStringLiteral("unzip"), {QStringLiteral("-p"), udf, QStringLiteral("content.xml")});
        QVERIFY2(content.contains(QStringLiteral("ESAS NO: 2025/412")), qPrintable(content.left(400)));
        QVERIFY(content.contains(QStringLiteral("Ayşe Kaya")));
        const QString python = yazi_ornekleri::python_docx();
        QVERIFY2(!python.isEmpty(), "python3-docx is not installed");
        const QString word = calistir_oku(
            python,
            {QStringLiteral("-c"), QStringLiteral("import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs: print(p.text)"), docx});
        QVERIFY2(word.contains(QStringLiteral("ESAS NO: 2025/412")), qPrintable(word));
        QVERIFY(word.contains(QStringLiteral("Kira bedelinin tespitini talep ederim.")));

        // A second save makes version 2; the card follows.
        QTextCursor c(e->sayfa->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" Saygılarımla."));
        QTRY_VERIFY(e->degisti());
        e->kaydet(false);
        QTRY_COMPARE_WITH_TIMEOUT(e->surum().value_or(0), 2, BEKLEME);
        QTRY_VERIFY_WITH_TIMEOUT(yazilar->baglantilar.size() == 1 &&
                                     yazilar->baglantilar.at(0)->text().contains(QStringLiteral("  ·  sürüm 2  ·  ")),
                                 BEKLEME);

        // The desk page lists it with its case number and version; the template under "Şablonlar".
        YaziMasasiSayfasi masa;
        masa.resize(1200, 700);
        masa.show();
        QTRY_COMPARE_WITH_TIMEOUT(masa.tablo->satir_sayisi(), 1, BEKLEME);
        QCOMPARE(int(masa.gorunum()), int(YaziMasasiSayfasi::LISTE));
        QCOMPARE(masa.tablo->metin(0, YaziMasasiSayfasi::AD), QStringLiteral("Kira tespit dilekçesi — 2025/412"));
        QCOMPARE(masa.tablo->metin(0, YaziMasasiSayfasi::TUR), QStringLiteral("Dilekçe"));
        QCOMPARE(masa.tablo->metin(0, YaziMasasiSayfasi::DOSYA), QStringLiteral("2025/412"));
        QCOMPARE(masa.tablo->metin(0, YaziMasasiSayfasi::SURUM), QStringLiteral("2"));
        QVERIFY(masa.tablo->metin(0, YaziMasasiSayfasi::SON_DEGISIKLIK).contains(u':'));
        masa.sablonlar_dugmesi->click();
        QTRY_VERIFY_WITH_TIMEOUT(masa.tablo->satir_sayisi() == 1 &&
                                     masa.tablo->metin(0, YaziMasasiSayfasi::AD) == QStringLiteral("Kira tespit dilekçesi"),
                                 BEKLEME);
        QCOMPARE(masa.tablo->metin(0, YaziMasasiSayfasi::DOSYA), QStringLiteral("—"));
        e->close();
    }
};

AVELORA_TEST(TstYaziUctanUca)
} // namespace tst_yazi_uctan_uca

#include "tst_yazi_uctan_uca.moc"
