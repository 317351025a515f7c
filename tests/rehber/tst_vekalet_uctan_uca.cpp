// Powers of attorney end to end against the local development server: a lawyer saves a power
// through the form, then records the resignation; the form says which last day the deadline got,
// the deadline list holds exactly one such deadline, and saving the power again adds none. The
// case file's short list shows the power with its special powers.
#include "test_kaydi.h"
#include "oturum.h"
#include "ortak/coklu_secici.h"
#include "ortak/tablolar.h"
#include "rehber/vekalet_ekrani.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_vekalet_uctan_uca {

namespace {

constexpr int BEKLEME = 20000;

int istifa_sureleri(ApiIstemcisi& api)
{
    int n = 0;
    for (const Kayit& s : kayit::liste(api.sureler(), "sureler"))
        n += kayit::metin(s, "dayanak") == QStringLiteral("AK md. 41");
    return n;
}

} // namespace

class TstVekaletUctanUca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("vekalet@buro.com"), QStringLiteral("Gizli-Parola-123")));
        kancalar_ = std::make_unique<SahteKancalar>();
    }
    void cleanupTestCase()
    {
        kancalar_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
    }

    void istifa_bir_sure_ekler()
    {
        ApiIstemcisiPtr api = oturum().api;
        const QString kisi = kayit::metin(api->kisi_kaydet(Kayit{{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}), "id");
        const QString dosya = kayit::metin(
            api->dosya_kaydet(Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_ilce", "Bakırköy"}, {"birim_no", 3},
                                    {"birim_turu", "Asliye Hukuk"},
                                    {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2024/412"}}})}}),
            "id");
        QVERIFY(!kisi.isEmpty() && !dosya.isEmpty());

        // A new power from the case file's card: client, the case file added, two special powers.
        VekaletFormu f(std::nullopt, kisi, dosya);
        f.show();
        QTRY_VERIFY_WITH_TIMEOUT(f.dosya_kutusu->yuklendi_mi(), BEKLEME);
        QVERIFY(f.dosyalar->ekle());
        f.noter->setText(QStringLiteral("Kadıköy 12. Noterliği"));
        f.yevmiye_no->setText(QStringLiteral("18342"));
        for (const auto& [anahtar, kutu] : f.yetki_kutulari)
            kutu->setChecked(anahtar == QLatin1String("tevkil") || anahtar == QLatin1String("sulh"));
        f.kaydet->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.result(), int(QDialog::Accepted), BEKLEME);
        QVERIFY(f.sonuc && !kayit::var(*f.sonuc, "sure"));
        const Kayit kayit_ = *f.sonuc;
        QCOMPARE(kayit::metin(kayit_, "muvekkil"), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(kayit::metinler(kayit_, "ozel_yetkiler"), (QStringList{"sulh", "tevkil"}));
        QCOMPARE(istifa_sureleri(*api), 0);

        // The case file's short list shows it.
        VekaletListesi liste(false);
        liste.resize(900, 300);
        liste.show();
        liste.suz(QString(), dosya);
        QTRY_COMPARE_WITH_TIMEOUT(liste.tablo->satir_sayisi(), 1, BEKLEME);
        QCOMPARE(liste.tablo->metin(0, VekaletListesi::K_YETKILER),
                 QStringLiteral("sulh olmak, başkasını tevkil etmek"));

        // The resignation: 8 April 2026 + 15 days is 23 April, a holiday; the last day is the 24th.
        kancalar_->kutular.clear();
        VekaletFormu istifa(kayit_);
        istifa.show();
        istifa.durum->dugme(QStringLiteral("istifa"))->click();
        istifa.sona_erme->ayarla(QDate(2026, 4, 8));
        istifa.kaydet->click();
        QTRY_COMPARE_WITH_TIMEOUT(istifa.result(), int(QDialog::Accepted), BEKLEME);
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular.at(0).baslik, QStringLiteral("Süre eklendi"));
        QVERIFY(kancalar_->kutular.at(0).metin.contains(QStringLiteral("son gün 24.04.2026.")));
        QCOMPARE(istifa_sureleri(*api), 1);

        // Saved again: no second deadline, no second box.
        kancalar_->kutular.clear();
        VekaletFormu tekrar(*istifa.sonuc);
        tekrar.show();
        tekrar.kaydet->click();
        QTRY_COMPARE_WITH_TIMEOUT(tekrar.result(), int(QDialog::Accepted), BEKLEME);
        QVERIFY(kancalar_->kutular.isEmpty());
        QCOMPARE(istifa_sureleri(*api), 1);
    }

private:
    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
};

AVELORA_TEST(TstVekaletUctanUca)

} // namespace tst_vekalet_uctan_uca

#include "tst_vekalet_uctan_uca.moc"
