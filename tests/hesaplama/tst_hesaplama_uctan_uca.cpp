// End to end against the local development server: a lawyer opens a consumer-court case file's
// card, presses its " Hesapla", computes the costs of opening the lawsuit on the "Dava açılışı"
// tab with the values the case file filled in, and adds the result to the case file as a note;
// the server then lists that note under the case file with the same text.
#include "test_kaydi.h"
#include "dosya/dosya_karti.h"
#include "dosya/dosyalar_sayfasi.h"
#include "hesaplama/hesaplama_penceresi.h"
#include "hesaplama/sonuc_tablosu.h"
#include "ortak/form.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>
#include <functional>

namespace tst_hesaplama_uctan_uca {

namespace {

// Generous: the tests also run under sanitizers on a slow shared machine.
constexpr int BEKLEME = 20000;

const QString EPOSTA = QStringLiteral("irem.sahin@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

} // namespace

class TstHesaplamaUctanUca : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    ApiIstemcisiPtr api_;
    QString dosya_id_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        api_ = sunucu_.avukat_oturumu(EPOSTA, PAROLA, Kayit{{"ad", "İrem"}, {"soyad", "Şahin"}, {"sicil_no", "48211"}});
        QVERIFY(api_);
        const Kayit dosya = api_->dosya_kaydet(
            Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İzmir"}, {"birim_no", 2}, {"birim_turu", "Tüketici Mahkemesi"},
                  {"konu", "Ayıplı araç bedeli"}, {"deger", 120000},
                  {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2026/318"}}})}});
        dosya_id_ = kayit::metin(dosya, "id");
        QVERIFY(!dosya_id_.isEmpty());
    }
    void cleanupTestCase()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.durdur();
    }

    void karttan_dava_masrafi_nota_eklenir()
    {
        SahteKancalar kancalar;
        DosyalarSayfasi sayfa;
        sayfa.resize(1300, 800);
        sayfa.show();
        sayfa.dosya_ac(dosya_id_);
        QTRY_VERIFY_WITH_TIMEOUT(sayfa.kart && sayfa.kart->dosya() &&
                                     kayit::metin(*sayfa.kart->dosya(), "id") == dosya_id_ &&
                                     sayfa.kart->isVisible(),
                                 BEKLEME);
        QVERIFY(sayfa.kart->hesapla_dugmesi->isVisible());

        // Inside the window's modal loop: check what the case file filled in, calculate, add the
        // result as a note, close.
        QString hata;
        QString not_metni;
        bool acildi = false;
        std::function<void()> pencereyi_bekle;
        pencereyi_bekle = [&] {
            auto* p = qobject_cast<HesaplamaPenceresi*>(QApplication::activeModalWidget());
            if (!p) {
                QTimer::singleShot(50, pencereyi_bekle);
                return;
            }
            acildi = true;
            const auto kontrol = [&](bool dogru, const char* ne) {
                if (!dogru && hata.isEmpty())
                    hata = QString::fromUtf8(ne);
            };
            kontrol(p->sekme() == QStringLiteral("faiz"), "ilk sekme faiz değil");
            kontrol(p->dosya_kutusu->secili() == dosya_id_, "dosya seçili değil");
            kontrol(p->dava_degeri->value() == 120000.0, "dava değeri");
            kontrol(p->dava_mahkemesi->currentData().toString() == QStringLiteral("tuketici"), "mahkeme tahmini");
            kontrol(p->taraf_sayisi->value() == 2, "taraf sayısı");
            // The "Dava açılışı" tab, chosen on the tab bar as a click would.
            QTabBar* cubuk = p->sekmeler->tabBar();
            QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(1).center());
            kontrol(p->sekme() == QStringLiteral("dava"), "sekme değişmedi");
            p->hesapla_dugmesi->click();
            kontrol(QTest::qWaitFor([p] { return p->sonuc->sonuc_var(); }, BEKLEME), "sonuç gelmedi");
            kontrol(kancalar.kutular.isEmpty(), "hesap hata verdi");
            kontrol(p->sonuc->tablo->rowCount() > 0, "kalem yok");
            kontrol(p->sonuc->toplam_degeri() > 0, "toplam sıfır");
            kontrol(QTest::qWaitFor([p] { return p->dosya_kutusu->yuklendi_mi(); }, BEKLEME), "dosya listesi");
            kontrol(p->dosya_kutusu->secili() == dosya_id_, "dosya seçimi kayboldu");
            not_metni = p->sonuc->metin();
            p->not_dugmesi->click();
            kontrol(QTest::qWaitFor([&] { return !kancalar.kutular.isEmpty(); }, BEKLEME), "not cevabı gelmedi");
            p->kapat_dugmesi->click();
        };
        QTimer::singleShot(0, pencereyi_bekle);
        // A missed step ends in a failure, never in a modal loop that waits forever.
        QTimer bekci;
        bekci.setSingleShot(true);
        connect(&bekci, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Rejected);
        });
        bekci.start(3 * BEKLEME);
        QTest::mouseClick(sayfa.kart->hesapla_dugmesi, Qt::LeftButton);
        QVERIFY(acildi);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar.kutular.at(0).metin, QStringLiteral("Dosyaya not olarak eklendi."));
        QVERIFY(not_metni.contains(QStringLiteral("\nToplam")));

        // The server keeps the note under the case file.
        const Kayit notlar = api_->notlar({}, std::nullopt, false, dosya_id_);
        QList<Kayit> bulunan;
        for (const Kayit& n : kayit::liste(notlar, "notlar"))
            if (kayit::metin(n, "icerik") == not_metni)
                bulunan.append(n);
        QCOMPARE(bulunan.size(), 1);
        QCOMPARE(kayit::metin(bulunan.at(0), "dosya_id"), dosya_id_);
        QCOMPARE(kayit::metin(bulunan.at(0), "tur"), QStringLiteral("Genel"));
    }
};

AVELORA_TEST(TstHesaplamaUctanUca)
} // namespace tst_hesaplama_uctan_uca

#include "tst_hesaplama_uctan_uca.moc"
