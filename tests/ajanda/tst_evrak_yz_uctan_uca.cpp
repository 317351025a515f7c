// End to end against the local development server started with the scripted AI provider: a
// lawyer attaches an expert report (a text PDF) to a new paper and asks " Yapay zekâ ile doldur".
// The server reads the document, asks the provider, checks its suggestion and finds the case file
// by its number; the form fills type, title, date, case file and note. Without a provider the
// reason shows and the form keeps what it had.

#include "test_kaydi.h"
#include "ajanda/evrak_formu.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "ortak/form.h"
#include "ortak/secici.h"
#include "sahte_kancalar.h"
#include "sahte_yz.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_evrak_yz_uctan_uca {

namespace {

constexpr int BEKLEME = 60000;   // the reading runs poppler; sanitizer builds are slow
const QString PAROLA = QStringLiteral("Gizli-Parola-789");

const QStringList RAPOR = {
    QStringLiteral("İSTANBUL 3. ASLİYE HUKUK MAHKEMESİ"),
    QStringLiteral("Dosya No: 2025/412 Esas"),
    QStringLiteral("BİLİRKİŞİ RAPORU"),
    QStringLiteral("Kira bedelinin emsallere göre aylık 18.000 TL olduğu kanaatine varılmıştır."),
    QStringLiteral("Tarih: 05.01.2026"),
};

// The suggestion the model gives for the report: no case file id (the server finds it).
nlohmann::ordered_json oneri()
{
    return {{"yon", "gelen"},
            {"evrak_turu", "Bilirkişi raporu"},
            {"baslik", "Kira bedeli bilirkişi raporu"},
            {"evrak_tarihi", "2026-01-05"},
            {"mahkeme", "İstanbul 3. Asliye Hukuk Mahkemesi"},
            {"esas_no", "2025/412"},
            {"karar_no", nullptr},
            {"taraflar", {"Ayşe Kaya", "Mehmet Demir"}},
            {"ozet", "Bilirkişi aylık kira bedelini 18.000 TL buldu."},
            {"beklenen", "Rapora iki hafta içinde itiraz"},
            {"ara_kararlar", nlohmann::ordered_json::array()},
            {"sonraki_durusma", nullptr},
            {"gerekceli_karar", false},
            {"bekleyen_oneri", false},
            {"vekaletname", nullptr}};
}

bool pdf_yaz(const QString& yol, const QStringList& satirlar)
{
    QPdfWriter yazici(yol);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setResolution(300);
    QPainter p(&yazici);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(42);
    p.setFont(f);
    int y = 120;
    for (const QString& s : satirlar)
        p.drawText(QPoint(0, y += 70), s);
    return p.end();
}

// Logs a lawyer in on `sunucu`, opens case file 2025/412 and uploads the report; the document
// record and the case file's id.
std::pair<Kayit, QString> hazirla(YerelSunucu& sunucu, const QString& eposta, const QString& sicil)
{
    const auto api = sunucu.avukat_oturumu(eposta, PAROLA, Kayit{{"sicil_no", ss(sicil)}});
    if (!api)
        return {};
    const Kayit dosya = api->dosya_kaydet(Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_no", 3},
                                                {"birim_turu", "Asliye Hukuk"}, {"konu", "Kira alacağı"},
                                                {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"},
                                                                                  {"esas_no", "2025/412"}}})}});
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("bilirkisi_raporu.pdf"));
    if (!pdf_yaz(yol, RAPOR))
        return {};
    return {api->belge_yukle(yol), kayit::metin(dosya, "id")};
}

} // namespace

class TstEvrakYzUctanUca : public QObject
{
    Q_OBJECT
    SahteYz yz_;
    YerelSunucu sunucu_;
    YerelSunucu saglayicisiz_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        QVERIFY(yz_.baslat());
        sunucu_.yz_saglayici(yz_.adres());
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY2(saglayicisiz_.baslat(), qPrintable(saglayicisiz_.hata()));
    }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }
    void cleanupTestCase()
    {
        sunucu_.durdur();
        saglayicisiz_.durdur();
    }

    void belgeden_doldurur()
    {
        const auto [belge, dosya_id] = hazirla(sunucu_, QStringLiteral("deniz.yilmaz@buro.com"), QStringLiteral("61234"));
        QVERIFY(!dosya_id.isEmpty());
        QVERIFY(!kayit::metin(belge, "id").isEmpty());
        yz_.cevap(QStringLiteral("yz_belge_tani"), oneri());
        SahteKancalar kancalar;

        EvrakFormu f(nullptr, std::nullopt, std::nullopt, std::nullopt, belge);
        f.show();
        QTRY_VERIFY_WITH_TIMEOUT(f.dosya->yuklendi_mi(), BEKLEME);
        QVERIFY(f.yz_dugmesi->isVisible());
        f.yz_dugmesi->click();
        QCOMPARE(f.yz_dugmesi->text(), QStringLiteral(" Okunuyor…"));
        QTRY_VERIFY_WITH_TIMEOUT(f.yz_oneri.has_value(), BEKLEME);
        QVERIFY2(kancalar.kutular.isEmpty(), qPrintable(kancalar.kutular.value(0).metin));

        // The document's text reached the provider; the case file came from the server's match.
        const auto istekler = yz_.istekler(QStringLiteral("yz_belge_tani"));
        QCOMPARE(istekler.size(), 1);
        QVERIFY(QString::fromStdString(istekler[0].dump()).contains(QStringLiteral("BİLİRKİŞİ RAPORU")));
        QCOMPARE(f.dosya->secili(), dosya_id);
        QCOMPARE(f.baslik->text(), QStringLiteral("Kira bedeli bilirkişi raporu"));
        QCOMPARE(f.tarih->deger(), QDate(2026, 1, 5));
        QVERIFY(f.aciklama->toPlainText().contains(QStringLiteral("Bilirkişi aylık kira bedelini 18.000 TL buldu.")));
        QVERIFY(f.yz_bandi && f.yz_bandi->text().contains(QStringLiteral("Yapay zekâ önerisi")));
        QCOMPARE(f.yz_dugmesi->text(), QStringLiteral(" Yapay zekâ ile doldur"));
        QVERIFY(f.yz_dugmesi->isEnabled());
    }

    // Without a provider: the reason in a warning, and the form as it was.
    void saglayici_yok()
    {
        const auto [belge, dosya_id] = hazirla(saglayicisiz_, QStringLiteral("ece.demir@buro.com"), QStringLiteral("61235"));
        QVERIFY(!kayit::metin(belge, "id").isEmpty());
        SahteKancalar kancalar;

        EvrakFormu f(nullptr, std::nullopt, std::nullopt, std::nullopt, belge);
        f.show();
        QTRY_VERIFY_WITH_TIMEOUT(f.dosya->yuklendi_mi(), BEKLEME);
        f.baslik->setText(QStringLiteral("Elle yazılan başlık"));
        f.yz_dugmesi->click();
        QTRY_VERIFY_WITH_TIMEOUT(!kancalar.kutular.isEmpty(), BEKLEME);
        QCOMPARE(kancalar.kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar.kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(kancalar.kutular[0].metin, metin(QStringLiteral("yz_kapali")));
        QCOMPARE(f.baslik->text(), QStringLiteral("Elle yazılan başlık"));
        QVERIFY(!f.yz_oneri.has_value());
        QTRY_VERIFY(f.yz_dugmesi->isEnabled());
    }
};

AVELORA_TEST(TstEvrakYzUctanUca)
} // namespace tst_evrak_yz_uctan_uca

#include "tst_evrak_yz_uctan_uca.moc"
