// End to end against the local development server, through the two finance forms: a fee
// contract of 30.000 ₺ in three generated instalments is recorded for a client; the movement
// form for that client lists the three open instalments from the server, a payment of 4.000 ₺ is
// tied to the first, which the server then reports as partly paid; editing the contract and
// saving it unchanged keeps the instalment ids, so the payment stays on its instalment; costs
// awarded against the other side are saved without a client; a percentage above the legal
// limit is saved with the information box.

#include "test_kaydi.h"
#include "finans/para_hareketi_formu.h"
#include "finans/sozlesme_formu.h"
#include "hesap/giris_penceresi.h"
#include "ortak/coklu_secici.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_formlar_uctan_uca {

namespace {

constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("defne.aksoy@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-789");

// The open instalment of the answer with the id, or an empty record.
Kayit taksit(const Kayit& beklenen, const QString& id)
{
    for (const Kayit& t : kayit::liste(beklenen, "taksitler"))
        if (kayit::metin(t, "id") == id)
            return t;
    return Kayit::object();
}

} // namespace

class TstFormlarUctanUca : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    ApiIstemcisiPtr api_;
    QString kisi_id_;
    QString sozlesme_id_;
    QStringList taksit_idleri_;

private slots:
    void initTestCase()
    {
        // A refusal of the set-up names its code instead of an anonymous exception.
        try {
            [&] {
                test_ortami::hazirla();
                QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
                api_ = sunucu_.avukat_oturumu(EPOSTA, PAROLA, Kayit{{"ad", "Defne"}, {"soyad", "Aksoy"}, {"sicil_no", "61234"}});
                QVERIFY(api_);
                const Kayit kisi = api_->kisi_kaydet(Kayit{{"ad", "Ayşe"}, {"soyad", "Yılmaz"}, {"tur", "sahis"}});
                kisi_id_ = kayit::metin(kisi, "id");
                QVERIFY(!kisi_id_.isEmpty());
            }();
        } catch (const ApiHatasi& h) {
            QFAIL(qPrintable(QStringLiteral("sunucu reddetti: ") + h.kod + u' ' + qs(h.ek.dump())));
        }
    }
    void cleanupTestCase()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.durdur();
    }
    void cleanup() { test_ortami::pencereleri_kapat(); }

    // The server's reference data offers the methods and plans the form shows.
    void sozlesme_taksitlerle_kaydedilir()
    {
        SozlesmeFormu f(std::nullopt, kisi_id_);
        f.show();
        QVERIFY(f.ucret_yontemi->dugme(QStringLiteral("basariya_bagli")));
        QVERIFY(f.odeme_plani->dugme(QStringLiteral("taksitli")));
        QTRY_COMPARE_WITH_TIMEOUT(f.muvekkil_kutusu->currentData().toString(), kisi_id_, BEKLEME);
        f.muvekkiller->ekle_dugmesi->click();
        f.tutar->setText(QStringLiteral("30.000"));
        f.odeme_plani->dugme(QStringLiteral("taksitli"))->click();
        f.ilk_vade->ayarla(QDate(2026, 1, 31));
        f.olustur->click();
        QCOMPARE(f.taksitler->rowCount(), 3);
        QCOMPARE(f.taksitler->item(1, 0)->text(), QStringLiteral("28.02.2026"));
        f.kaydet->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), BEKLEME);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(f.hata->text()));
        sozlesme_id_ = kayit::metin(*f.sonuc, "id");
        QVERIFY(!sozlesme_id_.isEmpty());

        const Kayit beklenen = api_->beklenen_odemeler(kisi_id_);
        const Kayit liste = kayit::liste(beklenen, "taksitler");
        QCOMPARE(int(liste.size()), 3);
        for (const Kayit& t : liste) {
            taksit_idleri_ << kayit::metin(t, "id");
            QCOMPARE(kayit::gercek(t, "tutar"), 10000.0);
        }
        QCOMPARE(kayit::metin(liste[0], "vade"), QStringLiteral("2026-01-31"));
        QCOMPARE(kayit::metin(liste[2], "vade"), QStringLiteral("2026-03-31"));
    }

    // The movement form lists the client's open instalments from the server; a part payment tied
    // to the first leaves it partly paid.
    void taksite_kismi_odeme()
    {
        QCOMPARE(taksit_idleri_.size(), 3);
        ParaHareketiFormu f(QStringLiteral("ucret_alindi"), std::nullopt, kisi_id_);
        f.show();
        QTRY_COMPARE_WITH_TIMEOUT(f.taksit->count(), 4, BEKLEME);
        const int i = f.taksit->findData(taksit_idleri_.at(0));
        QVERIFY(i > 0);
        f.taksit->setCurrentIndex(i);
        QCOMPARE(f.tutar->text(), QStringLiteral("10.000"));
        f.tutar->setText(QStringLiteral("4.000"));
        f.kaydet->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), BEKLEME);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(f.hata->text()));

        const Kayit ilk = taksit(api_->beklenen_odemeler(kisi_id_), taksit_idleri_.at(0));
        QVERIFY(kayit::mantik(ilk, "kismi"));
        QCOMPARE(kayit::gercek(ilk, "kalan_tutar"), 6000.0);
        QCOMPARE(kayit::gercek(ilk, "odenen"), 4000.0);

        // A second form lists the instalment with what remains.
        ParaHareketiFormu g(QStringLiteral("ucret_alindi"), std::nullopt, kisi_id_);
        QTRY_COMPARE_WITH_TIMEOUT(g.taksit->count(), 4, BEKLEME);
        const int j = g.taksit->findData(taksit_idleri_.at(0));
        QVERIFY(g.taksit->itemText(j).contains(QStringLiteral("(kalan 6.000 ₺)")));
        g.taksit->setCurrentIndex(j);
        QCOMPARE(g.tutar->text(), QStringLiteral("6.000"));
    }

    // Opened for editing and saved as it is, the contract keeps its instalments' ids, and the
    // payment stays where it was.
    void duzenleme_taksit_idlerini_korur()
    {
        QVERIFY(!sozlesme_id_.isEmpty());
        SozlesmeFormu f(api_->sozlesme(sozlesme_id_));
        f.show();
        QCOMPARE(f.muvekkiller->degerler(), QStringList({kisi_id_}));
        QCOMPARE(f.taksitler->rowCount(), 3);
        QCOMPARE(f.taksitler->item(0, 0)->data(SozlesmeFormu::TAKSIT_ID_ROLU).toString(), taksit_idleri_.at(0));
        f.aciklama->setPlainText(QStringLiteral("Kira alacağı davası"));
        f.kaydet->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), BEKLEME);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(f.hata->text()));
        const Kayit ilk = taksit(api_->beklenen_odemeler(kisi_id_), taksit_idleri_.at(0));
        QCOMPARE(kayit::gercek(ilk, "kalan_tutar"), 6000.0);
    }

    // Costs awarded against the other side need no client.
    void karsi_vekalet_muvekkilsiz()
    {
        ParaHareketiFormu f(QStringLiteral("karsi_vekalet_ucreti"));
        f.show();
        f.tutar->setText(QStringLiteral("17.900"));
        f.kaydet->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), BEKLEME);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(f.hata->text()));
        QCOMPARE(kayit::metin(*f.sonuc, "tur"), QStringLiteral("karsi_vekalet_ucreti"));
    }

    // Above 25 % the contract is saved and the information box says so.
    void yuzde_siniri()
    {
        SahteKancalar sahte;
        SozlesmeFormu f;
        f.show();
        f.muvekkiller->ayarla({kisi_id_}, {QStringLiteral("Ayşe Yılmaz")});
        f.ucret_yontemi->dugme(QStringLiteral("yuzde"))->click();
        f.yuzde->setValue(30);
        f.kaydet->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), BEKLEME);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(f.hata->text()));
        QVERIFY(f.yuzde_uyarisi_gosterildi);
        QCOMPARE(sahte.kutular_turu(QStringLiteral("bilgi")).size(), 1);
        QCOMPARE(sahte.kutular_turu(QStringLiteral("bilgi")).at(0).baslik, QStringLiteral("Yüzde ücret sınırı"));
    }
};

AVELORA_TEST(TstFormlarUctanUca)
} // namespace tst_formlar_uctan_uca

#include "tst_formlar_uctan_uca.moc"
