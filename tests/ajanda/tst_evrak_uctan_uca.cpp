// End to end against the local development server, through the papers page: a lawyer's account
// with a civil case file 2025/412 at İstanbul 3. Asliye Hukuk; a notice of service of the reasoned
// decision in that case file, drawn as a text PDF, is chosen with " Evrak oku"; the paper form
// opens filled from the server's reading (the case file, the e-service days, the appeal deadline),
// is saved, and the reasoned-decision question follows. The papers list then shows the paper with
// its "süre" chip, and the deadlines list the appeal with its last day counted from the fifth day
// after the notice reached the office.

#include "test_kaydi.h"
#include "ajanda/evrak_formu.h"
#include "ajanda/evrak_sayfasi.h"
#include "ajanda/sure_formu.h"
#include "ajanda/sureler_sayfasi.h"
#include "ajanda/tebligat_okuyucu.h"
#include "hesap/giris_penceresi.h"
#include "oturum.h"
#include "ortak/tablolar.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_evrak_uctan_uca {

namespace {

constexpr int BEKLEME = 60000;   // the reading runs poppler; sanitizer builds are slow
const QString EPOSTA = QStringLiteral("selin.arslan@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-456");

// A notice of service as the judiciary network prints it: reached the office on Wednesday
// 7 January 2026, so served on Monday 12 January; two weeks for the appeal end on 26 January.
const QStringList MAZBATA = {
    QStringLiteral("T.C."),
    QStringLiteral("İSTANBUL 3. ASLİYE HUKUK MAHKEMESİ"),
    QStringLiteral("ELEKTRONİK TEBLİGAT MAZBATASI"),
    QStringLiteral("Dosya No: 2025/412 Esas"),
    QStringLiteral("Karar No: 2025/901 Karar"),
    QStringLiteral("Muhatap: Av. Selin Arslan"),
    QStringLiteral("Tebliğ Edilen Evrak: Gerekçeli Karar"),
    QStringLiteral("Düzenlenme Tarihi: 07.01.2026"),
    QStringLiteral("Elektronik Adrese Ulaştığı Tarih: 07.01.2026"),
    QStringLiteral("Barkod No: 20260107123456"),
};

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

} // namespace

class TstEvrakUctanUca : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    QString dosya_id_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        const auto api = sunucu_.avukat_oturumu(EPOSTA, PAROLA, Kayit{{"ad", "Selin"}, {"soyad", "Arslan"}, {"sicil_no", "51234"}});
        QVERIFY(api);
        const Kayit dosya = api->dosya_kaydet(Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_no", 3},
                                                    {"birim_turu", "Asliye Hukuk"}, {"konu", "Kira alacağı"},
                                                    {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"},
                                                                                      {"esas_no", "2025/412"}}})}});
        dosya_id_ = kayit::metin(dosya, "id");
        QVERIFY(!dosya_id_.isEmpty());
    }
    void cleanupTestCase()
    {
        oturum().sifirla();
        sunucu_.durdur();
    }

    void tebligat_okunur_kaydedilir_ve_sure_listelenir()
    {
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("mazbata.pdf"));
        QVERIFY(pdf_yaz(yol, MAZBATA));
        SahteKancalar kancalar;
        kancalar.secilecek_dosyalar.enqueue(yol);
        int karar_soruldu = 0;
        tebligat::karar_sorusu() = [&](QWidget*) {
            ++karar_soruldu;
            return tebligat::KararCevabi::Istinaf;
        };

        EvrakSayfasi sayfa;
        sayfa.resize(1300, 700);
        sayfa.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(sayfa.gorunum()), int(EvrakSayfasi::BOS), BEKLEME);

        // The form the reader opens: checked and saved from inside its modal loop.
        bool form_acildi = false;
        QString form_hatasi;
        std::function<void()> formu_bekle;
        formu_bekle = [&] {
            auto* f = qobject_cast<EvrakFormu*>(QApplication::activeModalWidget());
            if (!f) {
                QTimer::singleShot(50, formu_bekle);
                return;
            }
            form_acildi = true;
            const auto kontrol = [&](bool dogru, const char* ne) {
                if (!dogru && form_hatasi.isEmpty())
                    form_hatasi = QString::fromUtf8(ne);
            };
            kontrol(f->windowTitle() == QStringLiteral("Tebligatı kaydet"), "başlık");
            kontrol(QTest::qWaitFor([&] { return f->dosya->yuklendi_mi(); }, BEKLEME), "dosya listesi");
            kontrol(f->dosya->secili() == dosya_id_, "dosya adayı seçilmedi");
            kontrol(f->yon->secili() == QStringLiteral("gelen"), "yön");
            kontrol(kutu_degeri(f->teblig_sekli).toString() == QStringLiteral("e_tebligat"), "tebliğ şekli");
            kontrol(f->ulasma->deger() == QDate(2026, 1, 7), "ulaştığı gün");
            kontrol(f->teblig_gunu() == QDate(2026, 1, 12), "tebliğ günü");
            kontrol(f->sure_baslatir->isChecked(), "süre işaretli değil");
            kontrol(f->sure_alanlari->miktar->value() == 2, "süre miktarı");
            kontrol(f->okuma_bandi && f->okuma_bandi->text().contains(QStringLiteral("Tebligattan okundu")), "bant");
            if (!form_hatasi.isEmpty()) {
                f->done(QDialog::Rejected);
                return;
            }
            f->kaydet->click();
            if (!QTest::qWaitFor([f] { return f->result() == QDialog::Accepted; }, BEKLEME)) {
                form_hatasi = QStringLiteral("kaydedilmedi: ") + f->hata->text();
                f->done(QDialog::Rejected);
            }
        };
        QTimer::singleShot(0, formu_bekle);
        sayfa.evrak_oku->click();
        QTRY_VERIFY_WITH_TIMEOUT(form_acildi, BEKLEME);
        QVERIFY2(form_hatasi.isEmpty(), qPrintable(form_hatasi));
        QTRY_COMPARE_WITH_TIMEOUT(karar_soruldu, 1, BEKLEME);
        QCOMPARE(kancalar.kutular_turu(QStringLiteral("uyari")).size(), 0);

        // The list reloads after the save: the paper with its chips.
        QTRY_COMPARE_WITH_TIMEOUT(sayfa.tablo->satir_sayisi(), 1, BEKLEME);
        QCOMPARE(sayfa.tablo->metin(0, EvrakSayfasi::CIPLER), QStringLiteral("gelen · süre"));
        QCOMPARE(sayfa.tablo->metin(0, EvrakSayfasi::TUR), QStringLiteral("Tebligat"));
        QCOMPARE(sayfa.tablo->metin(0, EvrakSayfasi::TEBLIG), QStringLiteral("12.01.2026 · ") +
                                                                  kayit::metin(kayit::alt(oturum().referans, "teblig_sekilleri"), "e_tebligat"));
        QVERIFY(sayfa.tablo->metin(0, EvrakSayfasi::DOSYA).startsWith(QStringLiteral("2025/412")));

        // The deadline it started, in the deadlines list.
        SurelerSayfasi sureler;
        sureler.resize(1300, 700);
        sureler.show();
        QTRY_COMPARE_WITH_TIMEOUT(sureler.tablo->satir_sayisi(), 1, BEKLEME);
        QCOMPARE(sureler.tablo->metin(0, 0), QStringLiteral("26.01.2026"));
        const Kayit liste = oturum().api->sureler(QStringLiteral("bekliyor"));
        const Kayit sure = kayit::liste(liste, "sureler").at(0);
        QCOMPARE(kayit::metin(sure, "dosya_id"), dosya_id_);
        QVERIFY(!kayit::metin(sure, "kaynak_evrak_id").isEmpty());

        // The reasoned-decision answer reached the case file.
        const Kayit dosya = oturum().api->dosya(dosya_id_);
        QCOMPARE(kayit::metin(dosya, "asama"), QStringLiteral("istinaf"));
        tebligat::karar_sorusu() = {};
    }
};

AVELORA_TEST(TstEvrakUctanUca)
} // namespace tst_evrak_uctan_uca

#include "tst_evrak_uctan_uca.moc"
