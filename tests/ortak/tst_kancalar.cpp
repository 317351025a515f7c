#include "test_kaydi.h"
#include "ortak/kancalar.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"

#include <QFileInfo>
#include <QSystemTrayIcon>
#include <QtTest>

class TstKancalar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void cleanup() { kancalar::sifirla(); }

    void sorular_senaryodan_cevaplanir()
    {
        SahteKancalar s;
        QWidget pencere;
        s.soru_cevaplari << true << false;
        QVERIFY(kancalar::soru(&pencere, "Sil", "Silinsin mi?"));
        QVERIFY(!kancalar::soru(&pencere, "Sil", "Yine?"));
        // Script used up: the default answer, and the test can see the unplanned question.
        s.varsayilan_cevap = true;
        QVERIFY(kancalar::soru(nullptr, "Çık", "Emin misin?"));
        QCOMPARE(s.cevapsiz_sorular, 1);

        kancalar::bilgi(&pencere, "Dosyalar", "Kaydedildi.");
        kancalar::uyari(nullptr, "Dosyalar", "Sunucuya ulaşılamıyor.");
        QCOMPARE(s.kutular.size(), 5);
        QCOMPARE(s.kutular_turu("soru").size(), 3);
        QCOMPARE(s.kutular.at(0).ust.data(), &pencere);
        QCOMPARE(s.kutular.at(1).metin, "Yine?");
        QCOMPARE(s.kutular.at(3).tur, "bilgi");
        QCOMPARE(s.kutular.at(4).tur, "uyari");
        QCOMPARE(s.kutular.at(4).baslik, "Dosyalar");
    }

    void dosya_diyaloglari_ve_disarida_acma()
    {
        SahteKancalar s;
        s.secilecek_dosyalar << "/tmp/a.pdf";
        s.secilecek_listeler << QStringList{"/tmp/a.pdf", "/tmp/b.png"};
        s.kayit_yerleri << "/tmp/rapor.xlsx";

        QCOMPARE(kancalar::dosya_sec(nullptr, "Belge seç", "/ev", "PDF (*.pdf)"), "/tmp/a.pdf");
        QCOMPARE(kancalar::dosya_sec(nullptr, "Belge seç"), QString()); // nothing scripted: cancel
        QCOMPARE(kancalar::dosyalar_sec(nullptr, "Belgeler"), (QStringList{"/tmp/a.pdf", "/tmp/b.png"}));
        QCOMPARE(kancalar::kayit_yeri_sec(nullptr, "Kaydet", "Dosyalar.xlsx", "Excel (*.xlsx)"),
                 "/tmp/rapor.xlsx");
        QCOMPARE(s.diyaloglar.size(), 4);
        QCOMPARE(s.diyaloglar.at(0).yol, "/ev");
        QCOMPARE(s.diyaloglar.at(0).suzgec, "PDF (*.pdf)");
        QCOMPARE(s.diyaloglar.at(3).tur, "kayit_yeri_sec");
        QCOMPARE(s.diyaloglar.at(3).yol, "Dosyalar.xlsx");

        QVERIFY(kancalar::dosyayi_ac("/tmp/klasör adı/dilekçe.pdf"));
        s.acma_sonucu = false;
        QVERIFY(!kancalar::disarida_ac(QUrl("https://example.org/yardim")));
        QCOMPARE(s.acilanlar.size(), 2);
        QVERIFY(s.acilanlar.at(0).isLocalFile());
        QCOMPARE(s.acilanlar.at(0).toLocalFile(), "/tmp/klasör adı/dilekçe.pdf");

        kancalar::bildirim("Süre", "Cevap süresi bugün doluyor.");
        QCOMPARE(s.bildirimler.size(), 1);
        QCOMPARE(s.bildirimler.at(0).metin, "Cevap süresi bugün doluyor.");
    }

    void ayarlar_ozel_dosyaya_gider()
    {
        {
            SahteKancalar s;
            kancalar::ayarlar()->setValue("calisma_alani", "a7");
            QCOMPARE(kancalar::ayarlar()->value("calisma_alani").toString(), "a7");
            QCOMPARE(kancalar::ayarlar()->fileName(), s.ayar_dosyasi());
            QVERIFY(QFileInfo::exists(s.ayar_dosyasi()));
        }
        // The real store never saw it, and a new fake starts empty.
        QVERIFY(!kancalar::ayarlar()->contains("calisma_alani"));
        SahteKancalar yeni;
        QVERIFY(!kancalar::ayarlar()->contains("calisma_alani"));
    }

    void gercek_ayar_deposu()
    {
        const auto a = kancalar::ayarlar();
        QCOMPARE(a->organizationName(), "ZELT");
        QCOMPARE(a->applicationName(), "Avelora");
    }

    void ic_ice_degistirme_geri_alinir()
    {
        SahteKancalar dis;
        {
            SahteKancalar ic;
            kancalar::bilgi(nullptr, "iç", "1");
            QCOMPARE(ic.kutular.size(), 1);
        }
        kancalar::bilgi(nullptr, "dış", "2");
        QCOMPARE(dis.kutular.size(), 1);
        QCOMPARE(dis.kutular.at(0).baslik, "dış");
    }

    void bos_kanca_hicbir_sey_yapmaz()
    {
        SahteKancalar s;
        kancalar::etkin().soru = nullptr;
        kancalar::etkin().dosya_sec = nullptr;
        kancalar::etkin().disarida_ac = nullptr;
        QVERIFY(!kancalar::soru(nullptr, "a", "b"));
        QCOMPARE(kancalar::dosya_sec(nullptr, "a"), QString());
        QVERIFY(!kancalar::disarida_ac(QUrl("https://example.org")));
        QVERIFY(s.kutular.isEmpty() && s.acilanlar.isEmpty());
    }

    void tepsi_simgesi_silinince_unutulur()
    {
        auto* simge = new QSystemTrayIcon;
        kancalar::tepsi_simgesi_ayarla(simge);
        QCOMPARE(kancalar::tepsi_simgesi(), simge);
        delete simge;
        QCOMPARE(kancalar::tepsi_simgesi(), nullptr);
        // The real notifier then has nowhere to show the message and must simply do nothing.
        kancalar::gercekler().bildirim("Başlık", "Metin");
    }
};

AVELORA_TEST(TstKancalar)
#include "tst_kancalar.moc"
