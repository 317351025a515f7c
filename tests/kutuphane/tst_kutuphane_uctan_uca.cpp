// End to end against the local development server, through the program's own screens: from a
// real case file card " Karar bağla" adds a new decision through " Kütüphanede yok mu? Yeni karar
// ekle" and links it as "lehe"; the card lists it; its window copies the citation the server
// built; an edit through the form keeps the link; the library page finds it.
//
// The steps share the server, the session and the case file and run in order.
#include "test_kaydi.h"
#include "dosya/dosya_karti.h"
#include "kutuphane/dosya_kararlari.h"
#include "kutuphane/karar_formu.h"
#include "kutuphane/karar_penceresi.h"
#include "kutuphane/karar_satiri.h"
#include "kutuphane/karar_secimi.h"
#include "kutuphane/kutuphane_sayfasi.h"
#include "ortak/form.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_kutuphane_uctan_uca {

namespace {

// Generous: the tests also run under sanitizers on a slow shared machine.
constexpr int BEKLEME = 20000;

const QString EPOSTA = QStringLiteral("emsal.avukat@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");
const QString OZET = QStringLiteral("Fazla mesai tanıkla ispatlanabilir; bordroda görünmemesi tek başına yetmez.");

QPushButton* dugme_bul(QWidget* kok, const QString& metin)
{
    for (QPushButton* b : kok->findChildren<QPushButton*>())
        if (b->text() == metin && b->isVisible())
            return b;
    return nullptr;
}

void birak(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
}

} // namespace

class TstKutuphaneUctanUca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        api_ = sunucu_.avukat_oturumu(EPOSTA, PAROLA);
        QVERIFY(api_);
        const Kayit dosya = api_->dosya_kaydet(Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_no", 3},
                                                     {"birim_turu", "İş"}, {"konu", "İşçilik alacağı"},
                                                     {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"},
                                                                                       {"esas_no", "2025/412"}}})}});
        dosya_id_ = kayit::metin(dosya, "id");
        QVERIFY(!dosya_id_.isEmpty());
        dosya_ = api_->dosya(dosya_id_);
    }
    void cleanupTestCase() { oturum().sifirla(); }

    // The card's " Karar bağla" → the linking form → " Kütüphanede yok mu? Yeni karar ekle" →
    // the decision form; the new decision comes back chosen and is linked as "lehe".
    void karttan_yeni_karar_bagla()
    {
        SahteKancalar kancalar;
        DosyaKarti kart;
        kart.resize(1100, 1400);
        kart.show();
        kart.goster(dosya_);
        auto* liste = kart.findChild<DosyaKararlari*>();
        QVERIFY(liste);
        QTRY_VERIFY_WITH_TIMEOUT(liste->bos->isVisible(), BEKLEME);
        QPushButton* bagla = dugme_bul(&kart, QStringLiteral(" Karar bağla"));
        QVERIFY(bagla);

        bool eklendi = false, baglandi = false;
        QTimer::singleShot(0, [&] {
            auto* secim = qobject_cast<KararSecimi*>(QApplication::activeModalWidget());
            QVERIFY(secim);
            QTimer::singleShot(0, [&] {
                auto* f = qobject_cast<KararFormu*>(QApplication::activeModalWidget());
                QVERIFY(f);
                f->mahkeme_sec(QStringLiteral("yargitay"));
                kutuyu_sec(f->daire_kutusu, QStringLiteral("9. Hukuk Dairesi"));
                f->esas_no->setText(QStringLiteral("2024/1234"));
                f->karar_no->setText(QStringLiteral("2025/567"));
                f->karar_tarihi->ayarla(QDate(2025, 3, 4));
                f->ozet->setPlainText(OZET);
                f->kaydet->click();
                QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), BEKLEME);
                eklendi = f->result() == QDialog::Accepted;
            });
            secim->yeni_dugmesi->click();
            QVERIFY(eklendi);
            QVERIFY(!secim->karar_kutusu->currentData().toString().isEmpty());
            karar_id_ = secim->karar_kutusu->currentData().toString();
            secim->iliski->dugme(QStringLiteral("lehe"))->click();
            secim->kaydet->click();
            QTRY_VERIFY_WITH_TIMEOUT(!secim->isVisible(), BEKLEME);
            baglandi = secim->result() == QDialog::Accepted;
        });
        bagla->click();
        QVERIFY(eklendi);
        QVERIFY(baglandi);
        QCOMPARE(kancalar.kutular.size(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(liste->satirlar.size(), 1, BEKLEME);
        KararSatiri* satir = liste->satirlar.at(0);
        QCOMPARE(satir->kimlik(), karar_id_);
        QStringList cipler;
        for (const QLabel* l : satir->findChildren<QLabel*>())
            cipler << l->text();
        QVERIFY2(cipler.contains(QStringLiteral("lehe")), qPrintable(cipler.join(" | ")));
        QVERIFY(!liste->bos->isVisible());

        // The server built the citation and took it as the name.
        const Kayit k = api_->karar(karar_id_);
        atif_ = kayit::metin(k, "atif");
        QVERIFY(atif_.contains(QStringLiteral("2024/1234 E.")));
        QVERIFY(atif_.contains(QStringLiteral("2025/567 K.")));
        QVERIFY(atif_.contains(QStringLiteral("04.03.2025 T.")));
        QCOMPARE(kayit::metin(k, "baslik"), atif_);
        QCOMPARE(satir->baslik->text(), atif_);
    }

    // The row opens the window: the citation is the title, the link is "lehe"; the copy button
    // puts the server's citation on the clipboard; an edit through the form keeps the link.
    void pencerede_kopyala_ve_duzenle()
    {
        QVERIFY(!karar_id_.isEmpty());
        SahteKancalar kancalar;
        DosyaKarti kart;
        kart.resize(1100, 1400);
        kart.show();
        kart.goster(dosya_);
        auto* liste = kart.findChild<DosyaKararlari*>();
        QTRY_COMPARE_WITH_TIMEOUT(liste->satirlar.size(), 1, BEKLEME);

        bool bitti = false;
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<KararPenceresi*>(QApplication::activeModalWidget());
            QVERIFY(p);
            QTRY_COMPARE_WITH_TIMEOUT(p->bag_satirlari.size(), 1, BEKLEME);
            QCOMPARE(p->baslik->text(), atif_);
            QVERIFY(!p->atif);
            QCOMPARE(p->bag_satirlari.at(0).iliski->currentData().toString(), QStringLiteral("lehe"));
            QCOMPARE(p->bag_satirlari.at(0).numara->text(), QStringLiteral("2025/412"));
            QApplication::clipboard()->clear();
            p->kopyala->click();
            QCOMPARE(QApplication::clipboard()->text(), atif_);
            QCOMPARE(p->kopyala->text(), QStringLiteral(" Kopyalandı"));

            bool kaydedildi = false;
            QTimer::singleShot(0, [&] {
                auto* f = qobject_cast<KararFormu*>(QApplication::activeModalWidget());
                QVERIFY(f);
                QCOMPARE(f->ozet->toPlainText(), OZET);
                QCOMPARE(f->kisa_ad->text(), QString());
                f->kisa_ad->setText(QStringLiteral("Fazla mesainin tanıkla ispatı"));
                f->kaydet->click();
                QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), BEKLEME);
                kaydedildi = f->result() == QDialog::Accepted;
            });
            p->duzenle_dugmesi->click();
            QVERIFY(kaydedildi);
            QTRY_COMPARE_WITH_TIMEOUT(p->baslik->text(), QStringLiteral("Fazla mesainin tanıkla ispatı"), BEKLEME);
            QVERIFY(p->atif);
            QCOMPARE(p->atif->text(), atif_);
            QCOMPARE(p->bag_satirlari.size(), 1);
            QCOMPARE(p->bag_satirlari.at(0).iliski->currentData().toString(), QStringLiteral("lehe"));
            p->kapat->click();
            bitti = true;
        });
        birak(liste->satirlar.at(0));
        QVERIFY(bitti);
        QCOMPARE(kancalar.kutular.size(), 0);

        // On the server too: the link survived the edit.
        const Kayit k = api_->karar(karar_id_);
        const Kayit baglar = kayit::liste(k, "dosyalar");
        QCOMPARE(int(baglar.size()), 1);
        QCOMPARE(kayit::metin(baglar.at(0), "dosya_id"), dosya_id_);
        QCOMPARE(kayit::metin(baglar.at(0), "iliski"), QStringLiteral("lehe"));
        // The card's list was refreshed after the change.
        QTRY_COMPARE_WITH_TIMEOUT(liste->satirlar.size(), 1, BEKLEME);
        QTRY_COMPARE_WITH_TIMEOUT(liste->satirlar.at(0)->baslik->text(), QStringLiteral("Fazla mesainin tanıkla ispatı"),
                                  BEKLEME);
    }

    // The library page finds the decision by a word of its summary and shows it under "Tümü"
    // and "Yargıtay", not under "Diğer".
    void sayfada_bul()
    {
        QVERIFY(!karar_id_.isEmpty());
        SahteKancalar kancalar;
        KutuphaneSayfasi s;
        s.resize(1100, 800);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(s.gorunum()), int(KutuphaneSayfasi::LISTE), BEKLEME);
        QTRY_COMPARE_WITH_TIMEOUT(s.satirlar.size(), 1, BEKLEME);
        s.filtre_sec(QStringLiteral("diger"));
        QTRY_VERIFY_WITH_TIMEOUT(s.eslesme_yok->isVisible(), BEKLEME);
        s.filtre_sec(QStringLiteral("yargitay"));
        QTRY_COMPARE_WITH_TIMEOUT(s.satirlar.size(), 1, BEKLEME);
        s.arama->setText(QStringLiteral("bordroda"));
        s.yenile();
        QTRY_COMPARE_WITH_TIMEOUT(s.satirlar.size(), 1, BEKLEME);
        QCOMPARE(s.satirlar.at(0)->kimlik(), karar_id_);
        QCOMPARE(kancalar.kutular.size(), 0);
    }

private:
    YerelSunucu sunucu_;
    std::shared_ptr<ApiIstemcisi> api_;
    QString dosya_id_;
    Kayit dosya_;
    QString karar_id_;
    QString atif_;
};

AVELORA_TEST(TstKutuphaneUctanUca)
} // namespace tst_kutuphane_uctan_uca

#include "tst_kutuphane_uctan_uca.moc"
