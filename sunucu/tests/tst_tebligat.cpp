// The notice reader over HTTP, as the client calls it, on PDFs drawn here: a notice with a text
// layer, a scanned copy of it (one page image, read with OCR), an unrelated paper, a broken file,
// another account's document; and the AI recognition without an AI provider.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace tst_tebligat {

namespace {

const QStringList TEBLIGAT = {
    QStringLiteral("T.C."),
    QStringLiteral("İSTANBUL 5. ASLİYE HUKUK MAHKEMESİ"),
    QStringLiteral("ELEKTRONİK TEBLİGAT MAZBATASI"),
    QStringLiteral("Dosya No: 2025/123 Esas"),
    QStringLiteral("Karar No: 2025/456 Karar"),
    QStringLiteral("Muhatap: Av. Test Kişi"),
    QStringLiteral("Tebliğ Edilen Evrak: Gerekçeli Karar"),
    QStringLiteral("Düzenlenme Tarihi: 10.03.2025"),
    QStringLiteral("Elektronik Adrese Ulaştığı Tarih: 11.03.2025"),
    QStringLiteral("Barkod No: 20250311123456"),
};

const QStringList KIRA_SOZLESMESI = {
    QStringLiteral("KİRA SÖZLEŞMESİ"),
    QStringLiteral("Kiraya veren: Ayşe Kaya, Kiracı: Mehmet Demir"),
    QStringLiteral("Kiralanan: Esenyurt / İstanbul, aylık kira bedeli 15.000 TL"),
    QStringLiteral("Sözleşmenin başlangıç tarihi: 01.01.2025, süresi bir yıldır."),
};

QFont yazi_tipi(int piksel)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(piksel);
    return f;
}

// The lines drawn into a grey image at 300 dpi, as a scanner or a camera gives them.
QImage goruntu(const QStringList& satirlar, int yukseklik)
{
    QImage sayfa(2480, yukseklik, QImage::Format_Grayscale8);
    sayfa.fill(Qt::white);
    QPainter p(&sayfa);
    p.setPen(Qt::black);
    p.setFont(yazi_tipi(42));
    int y = 150;
    for (const QString& s : satirlar)
        p.drawText(QPoint(240, y += 70), s);
    return sayfa;
}

// A photo stored as it was taken (the client sends one unchanged when it cannot make a PDF of it).
QByteArray fotograf(const QStringList& satirlar)
{
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    goruntu(satirlar, 1100).save(&tampon, "PNG");
    return veri;
}

// The same page as a scan: a PDF that holds only the page's image (no text layer).
QByteArray taranmis_pdf(const QStringList& satirlar)
{
    const QImage sayfa = goruntu(satirlar, 3508);
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setPageMargins(QMarginsF(0, 0, 0, 0));
    yazici.setResolution(300);
    QPainter p(&yazici);
    p.drawImage(QRect(0, 0, yazici.width(), yazici.height()), sayfa);
    p.end();
    return veri;
}

std::string kod(const Yanit& y) { return y.kod(); }

}  // namespace

class TstTebligat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        b_ = std::make_unique<Istemci>(s_->port());
        a_->zaman_asimi(120);
        QVERIFY(!hesap_ac(*s_, *a_, "avukat", "teb@a.tr", "4101").value("id", "").empty());
        QVERIFY(!hesap_ac(*s_, *b_, "avukat", "teb@b.tr", "4102").value("id", "").empty());
        // Two case files carry the number; the one in the notice's province and unit is the better.
        ankara_ = dosya_ac(*a_, "Ankara", 2, "2025/123");
        istanbul_ = dosya_ac(*a_, "İstanbul", 5, "2025/0123");
        QVERIFY(!dosya_ac(*a_, "İstanbul", 5, "2025/124").empty());
        baskasi_ = dosya_ac(*b_, "İstanbul", 5, "2025/123");
        QVERIFY(!ankara_.empty() && !istanbul_.empty() && !baskasi_.empty());
    }
    void cleanupTestCase() { s_.reset(); }

    // The text layer read field by field, the candidates among the caller's own case files only,
    // the deadline from the service day; nothing goes to the activity history.
    void metin_katmanli_tebligat()
    {
        const std::string id = yukle(*a_, metin_pdf(TEBLIGAT), "tebligat.pdf");
        QVERIFY(!id.empty());
        const Json gecmis = a_->iste("GET", "/islem-gecmisi").govde["islemler"];
        const Yanit y = a_->iste("POST", "/belgeler/" + id + "/tebligat");
        QCOMPARE(y.durum, 200);
        const Json& o = y.govde;
        JSON_ESIT(o["taninmadi"], false);
        JSON_ESIT(o["ocr"], false);
        JSON_ESIT(o["evrak_turu"], "Tebligat");
        JSON_ESIT(o["baslik"], "Gerekçeli karar tebliği");
        JSON_ESIT(o["dosya_no"], "2025/123");
        JSON_ESIT(o["numara_turu"], "Esas");
        JSON_ESIT(o["karar_no"], "2025/456");
        JSON_ESIT(o["birim"], "İstanbul 5. Asliye Hukuk Mahkemesi");
        JSON_ESIT(o["il"], "İstanbul");
        JSON_ESIT(o["yargi_kolu"], "hukuk");
        JSON_ESIT(o["duzenlenme_tarihi"], "2025-03-10");
        JSON_ESIT(o["ulasma_tarihi"], "2025-03-11");
        JSON_ESIT(o["teblig_tarihi"], "2025-03-16");
        JSON_ESIT(o["e_tebligat"], true);
        JSON_ESIT(o["muhatap"], (Json{{"metin", "Av. Test Kişi"}}));
        JSON_ESIT(o["zarf_icerigi"], "Gerekçeli Karar");
        JSON_ESIT(o["barkod"], "20250311123456");
        JSON_ESIT(o["durusma"], nullptr);
        // Service counts as made on 16 March; two weeks end on Sunday 30 March, in the Ramazan
        // Bayramı (30 March – 1 April): the last day is 2 April.
        JSON_ESIT(o["sure_onerisi"], (Json{{"baslik", "İstinaf başvurusu"},
                                           {"miktar", 2},
                                           {"birim", "hafta"},
                                           {"dayanak", "HMK md. 345"},
                                           {"sablon_kodu", "hmk_istinaf"},
                                           {"baslangic_tarihi", "2025-03-11"},
                                           {"son_gun", "2025-04-02"}}));
        QCOMPARE(o["dosya_adaylari"].size(), size_t(2));
        JSON_ESIT(o["dosya_adaylari"][0]["id"], istanbul_);
        JSON_ESIT(o["dosya_adaylari"][1]["id"], ankara_);
        QVERIFY(o["dosya_adaylari"][0]["etiket"].get<std::string>().find("2025/0123") != std::string::npos);
        JSON_ESIT(a_->iste("GET", "/islem-gecmisi").govde["islemler"], gecmis);
    }

    // A scan has no text layer: OCR reads the same number, marked as such.
    void taranmis_kopya_ocr_ile_data()
    {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<QString>("ad");
        QTest::newRow("taranmış PDF, bir sayfa") << taranmis_pdf(TEBLIGAT) << "tarama.pdf";
        QTest::newRow("PNG fotoğraf") << fotograf(TEBLIGAT) << "foto.png";
    }
    void taranmis_kopya_ocr_ile()
    {
        QFETCH(QByteArray, dosya);
        QFETCH(QString, ad);
        const std::string id = yukle(*a_, dosya, ad.toUtf8().constData());
        QVERIFY(!id.empty());
        QVERIFY(a_->iste("GET", "/belgeler/ara?ara=mahkemesi").ham.find(ad.toStdString()) == std::string::npos);
        QElapsedTimer gecen;
        gecen.start();
        const Yanit y = a_->iste("POST", "/belgeler/" + id + "/tebligat");
        qInfo("%s OCR ile okunması: %lld ms", QTest::currentDataTag(), static_cast<long long>(gecen.elapsed()));
        QCOMPARE(y.durum, 200);
        const Json& o = y.govde;
        JSON_ESIT(o["taninmadi"], false);
        JSON_ESIT(o["ocr"], true);
        JSON_ESIT(o["dosya_no"], "2025/123");
        JSON_ESIT(o["birim"], "İstanbul 5. Asliye Hukuk Mahkemesi");
        JSON_ESIT(o["yargi_kolu"], "hukuk");
        JSON_ESIT(o["ulasma_tarihi"], "2025-03-11");
        JSON_ESIT(o["sure_onerisi"]["sablon_kodu"], "hmk_istinaf");
        JSON_ESIT(o["dosya_adaylari"][0]["id"], istanbul_);
    }

    // Without a readable unit the branch of the matching case file decides the deadline.
    void dosyanin_kolu_sureyi_belirler()
    {
        const std::string idari = dosya_ac(*a_, "Ankara", 3, "2025/777", "idari");
        QVERIFY(!idari.empty());
        const std::string id = yukle(*a_,
                                     metin_pdf({QStringLiteral("TEBLİĞ MAZBATASI"), QStringLiteral("Esas No: 2025/777"),
                                                QStringLiteral("Tebliğ edilen evrak: Gerekçeli karar"),
                                                QStringLiteral("Tebliğ tarihi: 05.05.2025")}),
                                     "birimsiz.pdf");
        const Yanit y = a_->iste("POST", "/belgeler/" + id + "/tebligat");
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["birim"], nullptr);
        JSON_ESIT(y.govde["yargi_kolu"], nullptr);
        JSON_ESIT(y.govde["dosya_adaylari"][0]["id"], idari);
        JSON_ESIT(y.govde["sure_onerisi"]["sablon_kodu"], "iyuk_istinaf");
        JSON_ESIT(y.govde["sure_onerisi"]["baslangic_tarihi"], "2025-05-05");
        JSON_ESIT(y.govde["sure_onerisi"]["son_gun"], "2025-06-04");
        JSON_ESIT(y.govde["uyarilar"][0], "Mahkeme ya da birim okunamadı.");
    }

    // A paper that is not a notice is an answer, not an error.
    void ilgisiz_pdf_taninmaz()
    {
        const std::string id = yukle(*a_, metin_pdf(KIRA_SOZLESMESI), "kira.pdf");
        const Yanit y = a_->iste("POST", "/belgeler/" + id + "/tebligat");
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde, (Json{{"taninmadi", true}, {"ocr", false}, {"uyarilar", Json::array()}}));
    }

    // Another account's document, a deleted one and one that never was answer alike, for both the
    // reader and the AI recognition.
    void okunamayan_belge_yok_sayilir_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("okuma") << "/belgeler/%1/tebligat";
        QTest::newRow("yapay zekâ") << "/yz/belge-tani/%1";
    }
    void okunamayan_belge_yok_sayilir()
    {
        QFETCH(QString, yol);
        auto adres = [&](const std::string& id) { return yol.arg(QString::fromStdString(id)).toStdString(); };
        const std::string baskasinin = yukle(*b_, metin_pdf(TEBLIGAT), "b.pdf");
        const std::string silinen = yukle(*a_, metin_pdf(TEBLIGAT), "silinen.pdf");
        QCOMPARE(a_->iste("DELETE", "/belgeler/" + silinen).durum, 200);
        const Yanit yok = a_->iste("POST", adres("987654"));
        QCOMPARE(yok.durum, 404);
        QCOMPARE(kod(yok), std::string("kayit_bulunamadi"));
        for (const std::string& id : {baskasinin, silinen, std::string("abc")}) {
            const Yanit y = a_->iste("POST", adres(id));
            QCOMPARE(y.durum, yok.durum);
            QCOMPARE(y.ham, yok.ham);
        }
        QCOMPARE(b_->iste("POST", "/belgeler/" + baskasinin + "/tebligat").durum, 200);
    }

    // Without an AI provider the recognition of a readable document says so, as a refusal.
    void yapay_zeka_kapali()
    {
        const std::string id = yukle(*a_, metin_pdf(KIRA_SOZLESMESI), "yz.pdf");
        const Yanit y = a_->iste("POST", "/yz/belge-tani/" + id);
        QVERIFY2(y.durum >= 400 && y.durum < 500, y.ham.c_str());
        QCOMPARE(kod(y), std::string("yz_kapali"));
    }

    // A file that only starts like a PDF: a clean error, nothing stored, the server goes on.
    void bozuk_pdf_temiz_hata()
    {
        std::string cop = "%PDF-1.7\n";
        for (int i = 0; i < 4000; ++i)
            cop += static_cast<char>((i * 7919) % 251);
        const std::string id = yukle(*a_, QByteArray::fromStdString(cop), "bozuk.pdf");
        QVERIFY(!id.empty());
        const Json gecmis = a_->iste("GET", "/islem-gecmisi").govde["islemler"];
        const Yanit y = a_->iste("POST", "/belgeler/" + id + "/tebligat");
        QCOMPARE(y.durum, 422);
        QCOMPARE(kod(y), std::string("belge_okunamadi"));
        QCOMPARE(a_->iste("GET", "/ben").durum, 200);
        JSON_ESIT(a_->iste("GET", "/islem-gecmisi").govde["islemler"], gecmis);
    }

    // OCR that outlives its limit is ended and answered with its own code.
    void ocr_suresi_dolar()
    {
        // A reader that never finishes, found first on the path: the limit must end it, however
        // fast the real one would be on this machine.
        QTemporaryDir yavas;
        QFile betik(yavas.filePath("tesseract"));
        QVERIFY(betik.open(QIODevice::WriteOnly));
        betik.write("#!/bin/sh\nexec sleep 30\n");
        betik.close();
        betik.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray yol = qgetenv("PATH");
        qputenv("PATH", yavas.path().toLocal8Bit() + ':' + yol);
        TestSunucusu kisa({"--ocr-suresi", "1"});
        qputenv("PATH", yol);
        QVERIFY(kisa.port() > 0);
        Istemci c(kisa.port());
        QVERIFY(!hesap_ac(kisa, c, "avukat", "kisa@a.tr", "4103").value("id", "").empty());
        const std::string id = yukle(c, taranmis_pdf(TEBLIGAT), "tarama.pdf");
        QElapsedTimer gecen;
        gecen.start();
        const Yanit y = c.iste("POST", "/belgeler/" + id + "/tebligat");
        QCOMPARE(y.durum, 422);
        QCOMPARE(kod(y), std::string("ocr_basarisiz"));
        JSON_ESIT(y.govde["detail"]["neden"], "sure_doldu");
        QVERIFY2(gecen.elapsed() < 10000, QByteArray::number(gecen.elapsed()).constData());
        QCOMPARE(c.iste("GET", "/ben").durum, 200);
        // No drawn page is left behind.
        QVERIFY(QDir(QDir(kisa.klasor()).filePath("gecici")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // Pages of a reading cut short when the server stopped are gone once it starts again.
    void yarim_kalan_okuma_baslarken_silinir()
    {
        QTemporaryDir veri;
        QVERIFY(QDir(veri.path()).mkpath("gecici/ocr-AbC123"));
        QFile artik(veri.filePath("gecici/ocr-AbC123/sayfa-1.pgm"));
        QVERIFY(artik.open(QIODevice::WriteOnly));
        artik.write("P5 1 1 255\n0");
        artik.close();
        QProcess sunucu;
        sunucu.start(QStringLiteral(AVELORA_SUNUCU_YOLU), {"--port", "0", "--veri", veri.path()});
        QByteArray cikti;
        for (int i = 0; i < 100 && !cikti.contains("127.0.0.1:"); ++i) {
            sunucu.waitForReadyRead(100);
            cikti += sunucu.readAllStandardOutput();
        }
        QVERIFY2(cikti.contains("127.0.0.1:"), cikti.constData());
        QVERIFY(!QFile::exists(artik.fileName()));
        QVERIFY(QDir(veri.filePath("gecici")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        sunucu.terminate();
        QVERIFY(sunucu.waitForFinished(5000));
    }

private:
    static std::string dosya_ac(Istemci& c, const char* il, int no, const char* esas, const char* kol = "hukuk")
    {
        const Yanit y = c.iste("POST", "/dosyalar",
                               {{"yargi_kolu", kol},
                                {"birim_il", il},
                                {"birim_no", no},
                                {"birim_turu", "Asliye Hukuk"},
                                {"konu", "Alacak"},
                                {"numaralar", Json::array({{{"makam", "ilk_derece"}, {"esas_no", esas}}})}});
        return y.durum == 200 ? y.govde.value("id", std::string()) : std::string();
    }
    static std::string yukle(Istemci& c, const QByteArray& pdf, const char* ad)
    {
        const Yanit y = c.cok_parcali("POST", "/belgeler", {{"dosya", pdf.toStdString(), ad, "application/octet-stream"}});
        return y.durum == 200 ? y.govde.value("id", std::string()) : std::string();
    }

    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> a_, b_;
    std::string ankara_, istanbul_, baskasi_;
};

AVELORA_TEST(TstTebligat)

} // namespace tst_tebligat
#include "tst_tebligat.moc"
