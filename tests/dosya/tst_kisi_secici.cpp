// The party selector: roles per branch in the server's order, adding from the directory or
// through the contact form, the conflict check and its warnings, removal, wrapping chips.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "rehber/kisi_formu.h"
#include "dosya/kisi_secici.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QAccessible>
#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_kisi_secici {

namespace {

Kayit referans()
{
    return Kayit::parse(R"J({
      "taraf_rolleri": {"hukuk": {"davaci": "Davacı", "davali": "Davalı", "bilirkisi": "Bilirkişi (taraf)"},
                        "icra": {"alacakli": "Alacaklı", "borclu": "Borçlu"}},
      "ortak_roller": {"vekil": "Vekil (avukat)", "tanik": "Tanık", "bilirkisi": "Bilirkişi"}})J");
}

const QByteArray REHBER = R"({"kisiler":[
  {"id":"3","no":1,"ad":"Ayşe","soyad":"Kaya"},
  {"id":"5","no":2,"ad":"Mehmet","soyad":"Demir"},
  {"id":"8","no":3,"ad":"Ayşe","soyad":"Kaya"},
  {"id":"9","no":4,"ad":"Deniz Lojistik A.Ş.","soyad":null}]})";

QStringList veri_kimlikleri(const KisiSecici& s)
{
    QStringList l;
    for (const Kayit& t : s.veri())
        l.append(kayit::metin(t, "kisi_id") + "/" + kayit::metin(t, "rol") + "/" + kayit::metin(t, "muvekkil_mi"));
    return l;
}

// Chips of earlier redraws are hidden at once and deleted later: only the shown ones count.
template <class T>
T* gorunen(const QWidget& w, const char* ad)
{
    QCoreApplication::processEvents();   // new chips are shown by a posted event
    for (T* c : w.findChildren<T*>(ad))
        if (!c->isHidden())
            return c;
    return nullptr;
}

} // namespace

class TstKisiSecici : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/kisiler*", 200, REHBER);
        // Mehmet is the opposing party in case file 7: a conflict unless 7 is the one edited.
        sunucu_->yanit_islevi("GET", "/kisiler/5/catisma*", [](const KayitliIstek& i) {
            const bool haric = i.sorgu.contains("haric_dosya=7");
            const bool muvekkil = i.sorgu.contains("muvekkil=true");
            return SahteYanit::json(200, muvekkil && !haric ? R"({"dosyalar":["2024/700 · Bakırköy 3. Asliye Hukuk"]})"
                                                            : R"({"dosyalar":[]})");
        });
        sunucu_->yanit("GET", "/kisiler/3/catisma*", 200, R"({"dosyalar":[]})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, referans());
    }
    void cleanup()
    {
        oturum().sifirla();
        sunucu_.reset();
    }

    void rol_adlari_sirasi()
    {
        const Secenekler h = rol_adlari("hukuk");
        QStringList anahtarlar, adlar;
        for (const auto& [a, ad] : h) {
            anahtarlar.append(a);
            adlar.append(ad);
        }
        QCOMPARE(anahtarlar, (QStringList{"davaci", "davali", "bilirkisi", "vekil", "tanik"}));
        QCOMPARE(adlar.at(2), QStringLiteral("Bilirkişi"));   // the common name wins, the place stays
        QCOMPARE(rol_adlari("yok").size(), 3);
    }

    void bos_secici()
    {
        KisiSecici s;
        s.show();
        QVERIFY(s.bos_etiketi->isVisible());
        QVERIFY(s.muvekkil_kutusu->isChecked());
        QVERIFY(!s.hata->isVisible());
        QCOMPARE(s.rol_kutusu->currentData().toString(), QStringLiteral("davaci"));
    }

    // Adding from the directory: client first, the box then stays unticked; the chip shows the
    // role in lower case; the conflict check asks about this person and side.
    void rehberden_ekleme_ve_catisma()
    {
        KisiSecici s;
        s.show();
        QTRY_VERIFY(s.rehber().contains("Mehmet Demir"));
        QSignalSpy degisti(&s, &KisiSecici::degisti);
        s.arama->setText("Mehmet Demir");
        QTest::keyClick(s.arama, Qt::Key_Return);
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(veri_kimlikleri(s), (QStringList{"5/davaci/true"}));
        QVERIFY(!s.muvekkil_kutusu->isChecked());
        QVERIFY(s.arama->text().isEmpty());
        QTRY_VERIFY(s.hata->isVisible());
        QCOMPARE(s.hata->text(),
                 QStringLiteral("⚠ Kontrol et: Mehmet Demir başka dosyanda karşı taraf (2024/700 · Bakırköy 3. Asliye Hukuk). "
                                "Avukatlık K. m. 38/b aynı işte menfaati zıt tarafa avukatlık etmeyi yasaklar; işlerin "
                                "bağlantılı olup olmadığına bak."));
        auto* cip = gorunen<QFrame>(s, "kisi_cipi");
        QVERIFY(cip);
        QCOMPARE(cip->toolTip(), QStringLiteral("Çıkar çatışması olabilir (bkz. Avukatlık K. m. 38/b): 2024/700 · Bakırköy 3. Asliye Hukuk"));
        QCOMPARE(cip->findChild<QLabel*>()->text(), QStringLiteral("⚠ Mehmet Demir · davacı · müvekkil"));
        bool soruldu = false;
        for (const auto& i : sunucu_->istekler())
            soruldu = soruldu || (i.yol == "/kisiler/5/catisma" && i.sorgu == "muvekkil=true");
        QVERIFY(soruldu);

        // Ayşe is added as a non-client: no conflict; the client box stays unticked.
        s.arama->setText("Ayşe Kaya (rehber no 1)");
        s.rol_kutusu->setCurrentIndex(s.rol_kutusu->findData("davali"));
        s.ekle_dugmesi->click();
        QCOMPARE(veri_kimlikleri(s), (QStringList{"5/davaci/true", "3/davali/false"}));
        QVERIFY(!s.muvekkil_kutusu->isChecked());

        // Removing the conflicting party clears the line.
        gorunen<QToolButton>(s, "ikon_dugme")->click();
        QCOMPARE(veri_kimlikleri(s), (QStringList{"3/davali/false"}));
        QVERIFY(!s.hata->isVisible());
        QCOMPARE(degisti.count(), 3);
        QVERIFY(s.muvekkil_kutusu->isChecked());   // nobody is a client now

        // Loading a case file that has its client unticks the box; one without a client ticks it.
        s.ayarla(kayit::coz(R"([{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true}])"));
        QVERIFY(!s.muvekkil_kutusu->isChecked());
        s.ayarla(kayit::coz(R"([{"kisi_id":"5","ad":"Mehmet","soyad":"Demir","rol":"davali","muvekkil_mi":false}])"));
        QVERIFY(s.muvekkil_kutusu->isChecked());
    }

    // With parties on it: each chip's remove button is named by its tooltip and tells whose
    // chip it is; the search and role boxes are named though no title stands above them.
    void erisilebilirlik_taramasi()
    {
        KisiSecici s;
        s.ayarla(kayit::coz(R"([{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true},
                                {"kisi_id":"5","ad":"Mehmet","soyad":"Demir","rol":"davali","muvekkil_mi":false}])"));
        s.resize(640, 300);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
        const QList<QToolButton*> cikarlar = s.findChildren<QToolButton*>(QStringLiteral("ikon_dugme"));
        QCOMPARE(cikarlar.size(), 2);
        QStringList kimin;
        for (QToolButton* x : cikarlar) {
            QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(x);
            QCOMPARE(ai->text(QAccessible::Name), QStringLiteral("Çıkar"));
            kimin << ai->text(QAccessible::Description).section(QStringLiteral(" · "), 0, 0);
        }
        kimin.sort();
        QCOMPARE(kimin, (QStringList{"Ayşe Kaya", "Mehmet Demir"}));
    }

    // Editing case file 7 leaves it out of the check: no warning.
    void duzenlenen_dosya_haric()
    {
        KisiSecici s;
        s.dosya_id_ayarla(QStringLiteral("7"));
        QTRY_VERIFY(s.rehber().contains("Mehmet Demir"));
        s.arama->setText("Mehmet Demir");
        s.ekle();
        QVERIFY(sunucu_->istek_bekle(2));
        QStringList sorgular;
        for (const auto& i : sunucu_->istekler())
            if (i.yol.endsWith("/catisma"))
                sorgular.append(i.sorgu);
        QCOMPARE(sorgular, QStringList{"muvekkil=true&haric_dosya=7"});
        QTest::qWait(100);
        QVERIFY(s.hata->isHidden());
        QVERIFY(s.taraflar().at(0).catisma.isEmpty());
    }

    // An answer that arrives after its party was removed changes nothing.
    void gec_gelen_cevap()
    {
        sunucu_->yanit("GET", "/kisiler/5/catisma*",
                       [] {
                           SahteYanit y = SahteYanit::json(200, R"({"dosyalar":["2024/700"]})");
                           y.kapi = "catisma";
                           return y;
                       }());
        KisiSecici s;
        QTRY_VERIFY(s.rehber().contains("Mehmet Demir"));
        s.arama->setText("Mehmet Demir");
        s.ekle();
        QVERIFY(sunucu_->bekleyenleri_bekle("catisma", 1));
        s.kaldir(s.taraflar().at(0).seri);
        sunucu_->birak("catisma");
        QTest::qWait(150);
        QVERIFY(s.taraflar().isEmpty());
        QVERIFY(s.hata->isHidden());
    }

    // Same-name people stay apart: both are listed with their directory numbers, and the bare
    // name picks neither one silently nor creates a third person.
    void ayni_adli_kisiler()
    {
        KisiSecici s;
        QTRY_VERIFY(s.rehber().contains("Ayşe Kaya (rehber no 3)"));
        QCOMPARE(s.rehber().value("Ayşe Kaya (rehber no 1)"), QStringLiteral("3"));
        QCOMPARE(s.rehber().value("Ayşe Kaya (rehber no 3)"), QStringLiteral("8"));
        QVERIFY(!s.rehber().contains("Ayşe Kaya"));
        s.arama->setText("Ayşe Kaya");
        s.ekle();
        QVERIFY(s.taraflar().isEmpty());
        QVERIFY(s.hata->text().contains("birden çok kişi"));
        s.arama->setText("Ayşe Kaya (rehber no 3)");
        s.ekle();
        QCOMPARE(s.taraflar().at(0).kisi_id, QStringLiteral("8"));
        QCOMPARE(s.taraflar().at(0).ad, QStringLiteral("Ayşe Kaya"));
    }

    // A name that differs only in letter case opens the contact form with it; cancelling adds
    // nobody, saving adds the new person with the form's name.
    void yeni_kisi_formu()
    {
        sunucu_->yanit("POST", "/kisiler", 200, R"({"id":"77","ad":"mehmet demir"})");
        KisiSecici s;
        QTRY_VERIFY(s.rehber().contains("Mehmet Demir"));
        QString acilan_ad;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<KisiFormu*>(QApplication::activeModalWidget());
            QVERIFY(f);
            acilan_ad = f->ad->text();
            f->reject();
        });
        s.arama->setText("mehmet demir");
        s.ekle();
        QCOMPARE(acilan_ad, QStringLiteral("mehmet demir"));
        QVERIFY(s.taraflar().isEmpty());

        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<KisiFormu*>(QApplication::activeModalWidget());
            QVERIFY(f);
            f->soyad->setText("Demirci");
            f->kaydet->click();
        });
        s.arama->setText("mehmet");
        s.ekle();
        QCOMPARE(s.taraflar().size(), 1);
        QCOMPARE(s.taraflar().at(0).kisi_id, QStringLiteral("77"));
        QCOMPARE(s.taraflar().at(0).ad, QStringLiteral("mehmet Demirci"));
    }

    void kol_degisince_gecersiz_rol()
    {
        KisiSecici s;
        s.ayarla(Kayit::parse(R"([{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true},
                                  {"kisi_id":"5","ad":"Mehmet","soyad":"Demir","rol":"tanik"}])"));
        QVERIFY(s.gecersiz_roller().isEmpty());
        s.kol_degisti("icra");
        QCOMPARE(s.gecersiz_roller().size(), 1);
        QCOMPARE(s.gecersiz_roller().at(0).ad, QStringLiteral("Ayşe Kaya"));
        auto cipler = s.findChildren<QFrame*>("kisi_cipi");
        QStringList yazilar;
        for (auto* c : cipler)
            if (!c->isHidden())
                yazilar.append(c->findChild<QLabel*>()->text());
        QVERIFY(yazilar.contains("Ayşe Kaya · davaci · müvekkil"));
        QVERIFY(yazilar.contains("Mehmet Demir · tanık"));
        s.kol_degisti("");
        QCOMPARE(s.kol(), QStringLiteral("hukuk"));
    }

    void akis_duzeni_sarar()
    {
        QWidget w;
        auto* d = new AkisDuzeni(6, &w);
        for (int i = 0; i < 10; ++i) {
            auto* b = new QPushButton(QString("Uzun bir kişi adı %1 · davacı").arg(i));
            b->setFixedSize(150, 24);
            d->addWidget(b);
        }
        QCOMPARE(d->heightForWidth(1000), 24 * 2 + 6);   // 6 per line at 1000 px
        QCOMPARE(d->heightForWidth(310), 24 * 5 + 6 * 4);
        QCOMPARE(d->heightForWidth(2000), 24);
        d->setGeometry(QRect(0, 0, 310, 200));
        QCOMPARE(d->itemAt(2)->geometry().topLeft(), QPoint(0, 30));
        QCOMPARE(d->itemAt(1)->geometry().topLeft(), QPoint(156, 0));
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstKisiSecici)
} // namespace tst_kisi_secici

#include "tst_kisi_secici.moc"
