// The agenda end to end against the local development server: a lawyer's account; two hearings
// an hour apart on this week's Monday and one early on next Monday are stored; the week page
// shows the two in Monday's column, both marked as clashing, and nothing of next week; a deadline
// saved through the form with a template from the server and a hand-set last day appears under
// "Bekleyenler", and ticking "Yapıldı" moves it to "Yerine getirilenler".
#include "test_kaydi.h"
#include "ajanda.h"
#include "ajanda/sure_formu.h"
#include "ajanda/sureler_sayfasi.h"
#include "ajanda/takvim_sayfasi.h"
#include "hesap/giris_penceresi.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_ajanda_uctan_uca {

namespace {

constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("ajanda@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

QString yerel(const QDate& gun, const QTime& saat)
{
    const QDateTime an(gun, saat, Qt::LocalTime);
    return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace

class TstAjandaUctanUca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        const auto api = sunucu_.avukat_oturumu(EPOSTA, PAROLA);
        QVERIFY(api);
        kancalar_ = std::make_unique<SahteKancalar>();
    }
    void cleanupTestCase()
    {
        kancalar_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
    }

    void hafta()
    {
        ApiIstemcisiPtr api = oturum().api;
        const QDate pazartesi = ajanda::hafta_basi(tarih::bugun());
        api->takvim_kaydet(Kayit{{"tur", "Duruşma"}, {"baslangic", ss(yerel(pazartesi, QTime(10, 0)))}, {"saat_var", true}, {"yer", "Salon 3"}});
        api->takvim_kaydet(Kayit{{"tur", "Keşif"}, {"baslangic", ss(yerel(pazartesi, QTime(11, 0)))}, {"saat_var", true}, {"yer", ""}});
        api->takvim_kaydet(Kayit{{"tur", "Toplantı"}, {"baslangic", ss(yerel(pazartesi.addDays(7), QTime(0, 30)))}, {"saat_var", true}});
        TakvimSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(s.sutunlar[0].kartlar.size(), 2, BEKLEME);
        QCOMPARE(s.sutunlar[0].kartlar[0]->ilk_satir->text(), QStringLiteral("10:00  Duruşma"));
        QVERIFY(s.sutunlar[0].kartlar[0]->cakisiyor());
        QVERIFY(s.sutunlar[0].kartlar[1]->cakisiyor());
        int kart = 0;
        for (const auto& g : s.sutunlar)
            kart += int(g.kartlar.size());
        QCOMPARE(kart, 2);
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    void sure()
    {
        SurelerSayfasi sayfa;
        sayfa.resize(1200, 700);
        SureFormu f;
        f.show();
        QTRY_VERIFY_WITH_TIMEOUT(f.alanlar->sablon->count() > 1, BEKLEME);
        const int i = f.alanlar->sablon->findData(QStringLiteral("hmk_cevap"));
        QVERIFY(i > 0);
        f.alanlar->sablon->setCurrentIndex(i);
        QCOMPARE(f.alanlar->baslik->text(), QStringLiteral("Cevap dilekçesi"));
        QTRY_VERIFY_WITH_TIMEOUT(f.alanlar->onizleme->onerilen().has_value(), BEKLEME);
        const QDate son = tarih::bugun().addDays(5);
        f.alanlar->elle->setChecked(true);
        f.alanlar->son_gun->setDate(son);
        f.kaydet->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.result(), int(QDialog::Accepted), BEKLEME);

        sayfa.show();
        QTRY_COMPARE_WITH_TIMEOUT(sayfa.tablo->satir_sayisi(), 1, BEKLEME);
        QVERIFY(sayfa.tablo->metin(0, SurelerSayfasi::SON_GUN).startsWith(tarih::kisa(son)));
        QCOMPARE(sayfa.tablo->metin(0, SurelerSayfasi::NE_ICIN), QStringLiteral("Cevap dilekçesi"));
        QCOMPARE(sayfa.tablo->metin(0, SurelerSayfasi::DAYANAK), QStringLiteral("HMK md. 127"));
        sayfa.yapildi_degistir(0);
        // Reloaded after the pause: nothing pending, the fulfilled one is there, so the empty table.
        QTRY_COMPARE_WITH_TIMEOUT(sayfa.tablo->satir_sayisi(), 0, BEKLEME);
        QCOMPARE(int(sayfa.gorunum()), int(SurelerSayfasi::LISTE));
        QVERIFY(!sayfa.bos_filtre->isHidden());
        sayfa.filtre_sec(QStringLiteral("yerine_getirildi"));
        QTRY_COMPARE_WITH_TIMEOUT(sayfa.tablo->satir_sayisi(), 1, BEKLEME);
        QVERIFY(sayfa.yapildi(0));
        QVERIFY(kancalar_->kutular.isEmpty());
    }

private:
    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
};

AVELORA_TEST(TstAjandaUctanUca)
} // namespace tst_ajanda_uctan_uca

#include "tst_ajanda_uctan_uca.moc"
