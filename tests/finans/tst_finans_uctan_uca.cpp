// The money desk end to end against the local development server: a lawyer's client gets a fee
// contract of 30.000 ₺ in three instalments through the contract form, the first due today; the
// page shows the fee owed, the open contract and this month's instalment; "Ödeme al" on the first
// expected payment takes 4.000 ₺ through the movement form with that instalment chosen; the
// instalment then shows as partly paid and every figure moves by the payment. An advance and a
// larger expense make the client owe expenses, and the "Masraf emaneti" chip lists only those two.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "finans/finans_sayfasi.h"
#include "finans/para_hareketi_formu.h"
#include "finans/sozlesme_formu.h"
#include "hesap/giris_penceresi.h"
#include "ortak/coklu_secici.h"
#include "ortak/form.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QTimeZone>
#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_finans_uctan_uca {

namespace {

constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("finans@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

// The office's day, by which the server counts an instalment late: in the evening a machine on
// UTC is still on the day before.
QDate buro_gunu()
{
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Istanbul"))).date();
}

QStringList ozet(const FinansSayfasi& s)
{
    return {s.ucret_degeri->text(), s.ucret_alti->text(), s.emanet_degeri->text(), s.emanet_alti->text(),
            s.taksit_degeri->text(), s.taksit_alti->text()};
}

} // namespace

class TstFinansUctanUca : public QObject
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
        kisi_ = kayit::metin(api->kisi_kaydet(Kayit{{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}), "id");
        QVERIFY(!kisi_.isEmpty());
        kancalar_ = std::make_unique<SahteKancalar>();
    }
    void cleanupTestCase()
    {
        kancalar_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
    }

    void sozlesme_odeme_ve_rakamlar()
    {
        FinansSayfasi s;
        s.resize(1300, 900);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(ozet(s), (QStringList{"0 ₺", "0 açık sözleşme", "0 ₺", "Masraf borçlu müvekkil yok",
                                                        "0 ₺", "Geciken taksit yok"}),
                                  BEKLEME);

        // The contract, through its form: 30.000 ₺ in three instalments from today.
        bool kaydedildi = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<SozlesmeFormu*>(QApplication::activeModalWidget());
            QVERIFY(f);
            f->muvekkiller->ekle(kisi_, QStringLiteral("Ayşe Kaya"));
            f->ucret_yontemi->sec(QStringLiteral("belirli"));
            f->tutar->setText(QStringLiteral("30.000"));
            f->odeme_plani->sec(QStringLiteral("taksitli"));
            f->taksit_sayisi->setValue(3);
            f->ilk_vade->ayarla(buro_gunu());
            f->olustur->click();
            QCOMPARE(f->taksitler->rowCount(), 3);
            f->kaydet->click();
            QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), BEKLEME);
            kaydedildi = f->result() == QDialog::Accepted;
        });
        QVERIFY(s.yeni_sozlesme(kisi_));
        QVERIFY(kaydedildi);
        QTRY_COMPARE_WITH_TIMEOUT(s.beklenen_tablosu->satir_sayisi(), 3, BEKLEME);
        QTRY_COMPARE_WITH_TIMEOUT(ozet(s), (QStringList{"30.000 ₺", "1 açık sözleşme", "0 ₺", "Masraf borçlu müvekkil yok",
                                                        "10.000 ₺", "Geciken taksit yok"}),
                                  BEKLEME);
        QCOMPARE(s.sekmeler->tabText(FinansSayfasi::BEKLENEN), QStringLiteral("Beklenen ödemeler 3"));
        QTRY_COMPARE_WITH_TIMEOUT(s.sozlesme_tablosu->satir_sayisi(), 1, BEKLEME);
        QCOMPARE(s.sozlesme_tablosu->metin(0, FinansSayfasi::S_UCRET), QStringLiteral("30.000 ₺"));
        QCOMPARE(s.sozlesme_tablosu->metin(0, FinansSayfasi::S_KALAN), QStringLiteral("30.000 ₺"));
        QCOMPARE(s.beklenen_tablosu->metin(0, FinansSayfasi::B_VADE), tarih::kisa(buro_gunu()));
        QCOMPARE(s.beklenen_tablosu->metin(0, FinansSayfasi::B_KALAN_GUN), QStringLiteral("bugün"));
        QCOMPARE(s.beklenen_tablosu->metin(0, FinansSayfasi::B_MUVEKKIL), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(s.beklenen_tablosu->metin(0, FinansSayfasi::B_KALAN_TUTAR), QStringLiteral("10.000 ₺"));
        const QString taksit = s.beklenen_tablosu->kimlik(0);
        QVERIFY(!taksit.isEmpty());

        // "Ödeme al" on the first instalment: its remaining amount and the instalment itself are
        // in the form; the lawyer takes 4.000 of it.
        s.sekmeler->setCurrentIndex(FinansSayfasi::BEKLENEN);
        QTRY_VERIFY(s.beklenen_tablosu->indexWidget(s.beklenen_tablosu->model()->index(0, FinansSayfasi::B_DUGME)));
        auto* dugme = s.beklenen_tablosu->indexWidget(s.beklenen_tablosu->model()->index(0, FinansSayfasi::B_DUGME))
                          ->findChild<QPushButton*>();
        QVERIFY(dugme);
        QString onceki_tutar, secilen;
        kaydedildi = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<ParaHareketiFormu*>(QApplication::activeModalWidget());
            QVERIFY(f);
            onceki_tutar = f->tutar->text();
            QTRY_COMPARE_WITH_TIMEOUT(f->taksit->currentData().toString(), taksit, BEKLEME);
            secilen = f->taksit->currentData().toString();
            QCOMPARE(f->muvekkil->secili().value_or(QString()), kisi_);
            f->tutar->setText(QStringLiteral("4.000"));
            f->kaydet->click();
            QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), BEKLEME);
            kaydedildi = f->result() == QDialog::Accepted;
        });
        dugme->click();
        QVERIFY(kaydedildi);
        QCOMPARE(onceki_tutar, QStringLiteral("10.000"));
        QCOMPARE(secilen, taksit);

        QTRY_COMPARE_WITH_TIMEOUT(s.beklenen_tablosu->metin(0, FinansSayfasi::B_KALAN_TUTAR),
                                  QStringLiteral("6.000 ₺  · 4.000 ₺ ödendi"), BEKLEME);
        QCOMPARE(s.beklenen_tablosu->kimlik(0), taksit);
        QCOMPARE(s.beklenen_tablosu->satir_sayisi(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(ozet(s), (QStringList{"26.000 ₺", "1 açık sözleşme", "0 ₺", "Masraf borçlu müvekkil yok",
                                                        "6.000 ₺", "Geciken taksit yok"}),
                                  BEKLEME);
        QTRY_COMPARE_WITH_TIMEOUT(s.sozlesme_tablosu->metin(0, FinansSayfasi::S_KALAN), QStringLiteral("26.000 ₺"), BEKLEME);
        QTRY_COMPARE_WITH_TIMEOUT(s.hareket_tablosu->satir_sayisi(), 1, BEKLEME);
        QCOMPARE(s.hareket_tablosu->metin(0, FinansSayfasi::H_NE_OLDU), QStringLiteral("ücret alındı"));
        QCOMPARE(s.hareket_tablosu->metin(0, FinansSayfasi::H_MUVEKKIL), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(s.hareket_tablosu->metin(0, FinansSayfasi::H_TUTAR), QStringLiteral("+ 4.000 ₺"));
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // An advance of 1.000 and an expense of 1.500: the client owes expenses. The trust chip
    // lists those two only, and so does its export, under "Masraf emaneti".
    void masraf_emaneti()
    {
        ApiIstemcisi& api = *oturum().api;
        const QString gun = buro_gunu().toString(Qt::ISODate);
        for (const auto& [tur, tutar] : {std::pair{"avans_alindi", 1000.0}, std::pair{"masraf_yapildi", 1500.0}})
            api.hareket_kaydet(Kayit{{"tur", tur}, {"tutar", tutar}, {"tarih", ss(gun)}, {"muvekkil_kisi_id", ss(kisi_)},
                                     {"dosya_id", nullptr}, {"taksit_id", nullptr}, {"sozlesme_id", nullptr},
                                     {"masraf_turu", nullptr}, {"makbuz_no", ""}, {"aciklama", ""}});
        FinansSayfasi s;
        s.resize(1300, 900);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(s.emanet_alti->text(), QStringLiteral("1 müvekkil masraf borçlu"), BEKLEME);
        QTRY_COMPARE_WITH_TIMEOUT(s.hareket_tablosu->satir_sayisi(), 3, BEKLEME);
        s.hesap_dugmeleri.value(QStringLiteral("emanet"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.hareket_tablosu->satir_sayisi(), 2, BEKLEME);
        QStringList turler;
        for (int r = 0; r < 2; ++r)
            turler << s.hareket_tablosu->metin(r, FinansSayfasi::H_NE_OLDU);
        turler.sort();
        QCOMPARE(turler, (QStringList{"masraf avansı alındı", "masraf yapıldı"}));
        const disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.alt_baslik, QStringLiteral("Masraf emaneti"));
        QCOMPARE(r.bolumler.last().satirlar.size(), 2);
        s.hesap_dugmeleri.value(QStringLiteral("ucret"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.hareket_tablosu->satir_sayisi(), 1, BEKLEME);
        QCOMPARE(s.hareket_tablosu->metin(0, FinansSayfasi::H_NE_OLDU), QStringLiteral("ücret alındı"));
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
        QVERIFY(kancalar_->kutular.isEmpty());
    }

private:
    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    QString kisi_;
};

AVELORA_TEST(TstFinansUctanUca)
} // namespace tst_finans_uctan_uca

#include "tst_finans_uctan_uca.moc"
