// The directory page: which view a list answer shows, the counts on the chips, the rows, the
// selection kept across reloads, the person card's parts.
#include "test_kaydi.h"
#include "hata_metinleri.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "rehber/rehber_sayfasi.h"
#include "rehber/vekalet_ekrani.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_rehber_sayfasi {

namespace {

const QByteArray IKI_KISI = R"({"kisiler":[
  {"id":"3","ad":"Ayşe","soyad":"Kaya","tur":"sahis","telefon":"0532","roller":["muvekkil","karsi_taraf"],"dosya_sayisi":2},
  {"id":"9","ad":"SGK","soyad":null,"tur":"kurum","telefon":"","roller":[],"dosya_sayisi":0}],
  "sayilar":{"tumu":2,"muvekkil":1,"karsi_taraf":1}})";

QStringList etiketler(QWidget* w)
{
    QStringList l;
    for (QLabel* c : w->findChildren<QLabel*>())
        l.append(c->text());
    return l;
}

} // namespace

class TstRehberSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        oturum().ac(nullptr, Kayit{{"ad", "Test"}},
                    Kayit::parse(R"({"barolar":{"ankara":"Ankara Barosu"},"taraf_rolleri":{"hukuk":{"davaci":"Davacı"}},
                                     "ortak_roller":{"tanik":"Tanık"}})"));
    }
    void cleanup() { oturum().sifirla(); }

    void gorunum_secimi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<int>("gorunum");
        QTest::newRow("boş rehber") << QByteArray(R"({"kisiler":[],"sayilar":{"tumu":0}})") << "" << int(RehberSayfasi::BOS);
        QTest::newRow("arama eşleşmedi") << QByteArray(R"({"kisiler":[],"sayilar":{"tumu":0}})") << "x" << int(RehberSayfasi::IKI_BOLME);
        QTest::newRow("süzgeç boş, rehber dolu") << QByteArray(R"({"kisiler":[],"sayilar":{"tumu":4,"avukat":0}})") << ""
                                                 << int(RehberSayfasi::IKI_BOLME);
        QTest::newRow("kişiler") << IKI_KISI << "" << int(RehberSayfasi::IKI_BOLME);
    }
    void gorunum_secimi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, arama);
        QFETCH(int, gorunum);
        RehberSayfasi s;
        s.arama->setText(arama);
        s.listeyi_doldur(kayit::coz(cevap));
        QCOMPARE(int(s.gorunum()), gorunum);
    }

    void satirlar_ve_sayilar()
    {
        RehberSayfasi s;
        s.listeyi_doldur(kayit::coz(IKI_KISI));
        QStringList cipler;
        for (auto* b : s.filtre_dugmeleri)
            cipler.append(b->text());
        QCOMPARE(cipler, (QStringList{"Tümü 2", "Müvekkil 1", "Karşı taraf 1", "Avukat 0", "Bilirkişi 0", "Kurum 0"}));
        QCOMPARE(s.liste->count(), 2);
        const QStringList ilk = etiketler(s.liste->itemWidget(s.liste->item(0)));
        QVERIFY(ilk.contains("Ayşe Kaya"));
        QVERIFY(ilk.contains("2 dosya · 0532"));
        QVERIFY(ilk.contains("müvekkil"));
        const QStringList ikinci = etiketler(s.liste->itemWidget(s.liste->item(1)));
        QVERIFY(ikinci.contains("Kurum"));   // no case file, no phone: the type name
        QCOMPARE(s.sag->currentIndex(), 0);
    }

    // The export lists the last loaded people under the filter's caption, counts right-aligned.
    void disa_aktarma()
    {
        RehberSayfasi s;
        s.listeyi_doldur(kayit::coz(IKI_KISI));
        disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Rehber"));
        QCOMPARE(r.alt_baslik, QStringLiteral("Tümü"));
        QCOMPARE(r.bolumler.size(), 1);
        const raporlar::Bolum& b = r.bolumler[0];
        QCOMPARE(b.sutunlar, (QStringList{"Ad", "Tür", "Rol", "Telefon", "E-posta", "Dosya"}));
        QCOMPARE(b.sag, QList<int>{5});
        QCOMPARE(b.satirlar.size(), 2);
        QCOMPARE(b.satirlar[0], (QVariantList{"Ayşe Kaya", "Şahıs", "müvekkil, karşı taraf", "0532", "", "2"}));
        QCOMPARE(b.satirlar[1], (QVariantList{"SGK", "Kurum", "", "", "", "0"}));
        s.filtre_sec(QStringLiteral("bilirkisi"));   // serverless: no reload, only the caption moves
        QCOMPARE(s.rapor().alt_baslik, QStringLiteral("Bilirkişi"));
    }

    // A right click on a person: "Aç" selects the row; "Sil" asks, deletes that person, forgets
    // the selection and reloads. A click below the rows opens nothing.
    void satir_menusu()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kisiler", 200, IKI_KISI);
        sunucu.yanit("GET", "/kisiler/9", 200, R"({"id":"9","ad":"SGK","tur":"kurum","dosyalar":[]})");
        sunucu.yanit("DELETE", "/kisiler/9", 200, "{}");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        kancalar.soru_cevaplari.enqueue(true);
        RehberSayfasi s;
        s.resize(1100, 700);
        s.show();
        QTRY_COMPARE(s.liste->count(), 2);
        const QPoint ikinci = s.liste->visualItemRect(s.liste->item(1)).center();
        const auto menude_sec = [](int sira) {
            QTimer::singleShot(100, [sira] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QCOMPARE(menu->actions().size(), 2);
                QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Aç"));
                menu->actions().at(sira)->trigger();
                menu->close();
            });
        };

        menude_sec(0);
        emit s.liste->customContextMenuRequested(ikinci);
        QCOMPARE(s.liste->currentRow(), 1);
        QCOMPARE(s.secili().value_or(""), QStringLiteral("9"));
        QTRY_COMPARE(s.sag->currentIndex(), 1);

        const auto onceki = sunucu.istekler().size();
        menude_sec(1);
        emit s.liste->customContextMenuRequested(ikinci);
        QTRY_VERIFY(sunucu.istekler().size() >= onceki + 2);
        QCOMPARE(sunucu.istekler()[onceki].yontem, QStringLiteral("DELETE"));
        QCOMPARE(sunucu.istekler()[onceki].yol, QStringLiteral("/kisiler/9"));
        QCOMPARE(sunucu.istekler()[onceki + 1].yol, QStringLiteral("/kisiler"));
        QVERIFY(kancalar.kutular.value(0).metin.startsWith(QStringLiteral("Kişi silinsin mi?")));
        QVERIFY(!s.secili());
        QCOMPARE(s.sag->currentIndex(), 0);

        const auto simdiki = sunucu.istekler().size();
        emit s.liste->customContextMenuRequested(QPoint(10, s.liste->viewport()->height() - 5));
        QTest::qWait(200);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(sunucu.istekler().size(), simdiki);
        oturum().api.reset();
    }

    // The selected person stays selected and is reloaded when a reload still lists them.
    void secim_korunur()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kisiler/3", 200, R"({"id":"3","ad":"Ayşe","soyad":"Kaya","tur":"sahis","baro_kodu":"ankara",
            "meslek":"avukat","sicil_no":"55","uyarilar":[{"kisi":"Ayşe Kaya"}],
            "dosyalar":[{"id":"4","no":4,"esas_no":null,"birim":"Ankara 4. Asliye Hukuk","rol":"davaci","muvekkil_mi":true}]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        RehberSayfasi s;
        s.listeyi_doldur(kayit::coz(IKI_KISI));
        s.liste->setCurrentRow(0);
        QCOMPARE(s.secili().value_or(""), QStringLiteral("3"));
        QTRY_COMPARE(s.sag->currentIndex(), 1);
        QSignalSpy dosya(s.kart, &KisiKarti::dosyaya_git);
        QCOMPARE(s.kart->sekmeler->tabText(0), QStringLiteral("Dosyalar 1"));
        QVERIFY(!s.kart->uyari->isHidden());
        QVERIFY(etiketler(s.kart).contains("Dosya 4 · Ankara 4. Asliye Hukuk"));
        QVERIFY(etiketler(s.kart).contains("davacı"));
        QVERIFY(etiketler(s.kart).contains("Ankara Barosu · sicil 55"));
        s.kart->dosyalar_sekmesi->findChild<QPushButton*>("akis_satiri")->click();
        QCOMPARE(dosya.count(), 1);
        QCOMPARE(dosya.at(0).at(0).toString(), QStringLiteral("4"));

        const size_t once = sunucu.istekler().size();
        s.listeyi_doldur(kayit::coz(IKI_KISI));
        QCOMPARE(s.liste->currentRow(), 0);
        QVERIFY(sunucu.istek_bekle(int(once) + 1));
        s.listeyi_doldur(kayit::coz(R"({"kisiler":[{"id":"9","ad":"SGK"}],"sayilar":{"tumu":1}})"));
        QCOMPARE(s.sag->currentIndex(), 0);
        oturum().api.reset();
    }

    // One reload fetches the chosen person once, whichever way they were chosen: through
    // kisi_goster, by the user, or kept from before the reload.
    // The "Vekâletnameler" view loads the full list; the person card's tab lists the person's own
    // powers; back on "Kişiler" the people are loaded again.
    void vekaletnameler()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kisiler", 200, IKI_KISI);
        sunucu.yanit("GET", "/kisiler/3", 200, R"({"id":"3","ad":"Ayşe","soyad":"Kaya","tur":"sahis","dosyalar":[]})");
        sunucu.yanit("GET", "/vekaletnameler", 200,
                     R"({"vekaletnameler":[{"id":"v1","muvekkil":"Ayşe Kaya","tarih":"2026-01-05","durum":"gecerli"}]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        RehberSayfasi s;
        s.yenile();
        QTRY_COMPARE(int(s.gorunum()), int(RehberSayfasi::IKI_BOLME));
        sunucu.temizle();
        s.gorunum_secici->dugme(QStringLiteral("vekaletler"))->click();
        QCOMPARE(int(s.gorunum()), int(RehberSayfasi::VEKALETLER));
        QVERIFY(s.vekaletler->tam());
        QTRY_COMPARE(s.vekaletler->tablo->satir_sayisi(), 1);
        QCOMPARE(sunucu.son_istek().sorgu, QStringLiteral("ara="));

        sunucu.temizle();
        s.kisi_goster(QStringLiteral("3"));
        QTRY_COMPARE(s.sag->currentIndex(), 1);
        QVERIFY(!s.kart->vekalet_listesi->tam());
        QTRY_COMPARE(s.kart->vekalet_listesi->tablo->satir_sayisi(), 1);
        bool kisinin = false;
        for (const KayitliIstek& i : sunucu.istekler())
            kisinin = kisinin || (i.cozulmus_yol == QLatin1String("/vekaletnameler") && i.sorgu == QLatin1String("ara=&kisi_id=3"));
        QVERIFY(kisinin);
        oturum().api.reset();
    }

    void kisi_bir_kez_yuklenir()
    {
        SahteSunucu sunucu;
        SahteYanit liste_ = SahteYanit::json(200, IKI_KISI);
        liste_.kapi = "liste";
        sunucu.yanit("GET", "/kisiler", liste_);
        SahteYanit kisi = SahteYanit::json(200, R"({"id":"3","ad":"Ayşe","soyad":"Kaya","tur":"sahis","dosyalar":[]})");
        kisi.kapi = "kisi";
        sunucu.yanit("GET", "/kisiler/3", kisi);
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        RehberSayfasi s;
        const auto kisi_istekleri = [&sunucu] {
            int n = 0;
            for (const KayitliIstek& i : sunucu.istekler())
                n += i.yol == QLatin1String("/kisiler/3");
            return n;
        };

        // Asked for from elsewhere: the list, then the person once.
        s.kisi_goster(QStringLiteral("3"));
        QVERIFY(sunucu.bekleyenleri_bekle("liste", 1));
        sunucu.birak("liste");
        // The list answer is applied on this thread: keep its event loop running while waiting.
        QTRY_VERIFY(sunucu.bekleyenleri_bekle("kisi", 1, std::chrono::milliseconds(0)));
        sunucu.birak("kisi");
        QTRY_COMPARE(s.sag->currentIndex(), 1);
        QCOMPARE(s.liste->currentRow(), 0);
        QCOMPARE(kisi_istekleri(), 1);

        // A reload with the person still chosen: once more, not twice.
        sunucu.kapat("liste");
        sunucu.kapat("kisi");
        s.yenile();
        QVERIFY(sunucu.bekleyenleri_bekle("liste", 1));
        sunucu.birak("liste");
        // The list answer is applied on this thread: keep its event loop running while waiting.
        QTRY_VERIFY(sunucu.bekleyenleri_bekle("kisi", 1, std::chrono::milliseconds(0)));
        sunucu.birak("kisi");
        // The card's finance box and powers-of-attorney list ask for their own records; they are
        // not the person's record.
        const auto rehber_istekleri = [&sunucu] {
            int n = 0;
            for (const KayitliIstek& i : sunucu.istekler())
                n += !i.yol.endsWith(QLatin1String("/finans")) && i.cozulmus_yol != QLatin1String("/vekaletnameler");
            return n;
        };
        QTRY_COMPARE(rehber_istekleri(), 4);
        QCOMPARE(kayit::metin(s.kart->kisi(), "id"), QStringLiteral("3"));
        QCOMPARE(kisi_istekleri(), 2);
        QCOMPARE(rehber_istekleri(), 4);
        oturum().api.reset();
    }

    // A first load that fails shows its error with "Tekrar dene", never the card inviting to add
    // the first person; trying again loads the directory; a later failure keeps it.
    void ilk_yukleme_hatasi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kisiler", 503, R"({"detail":{"kod":"zaman_asimi"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        RehberSayfasi s;
        QCOMPARE(int(s.gorunum()), int(RehberSayfasi::YUKLENIYOR));
        s.resize(1100, 700);
        s.show();
        QTRY_VERIFY(!s.ilk_yukleme->tekrar->isHidden());
        QCOMPARE(int(s.gorunum()), int(RehberSayfasi::YUKLENIYOR));
        QCOMPARE(s.ilk_yukleme->satir->text(), QStringLiteral("Liste yüklenemedi: ") + metin("zaman_asimi"));
        QVERIFY(kancalar.kutular.isEmpty());

        sunucu.yanit("GET", "/kisiler", 200, IKI_KISI);
        s.ilk_yukleme->tekrar->click();
        QTRY_COMPARE(int(s.gorunum()), int(RehberSayfasi::IKI_BOLME));
        QCOMPARE(s.liste->count(), 2);

        sunucu.yanit("GET", "/kisiler", 503, R"({"detail":{"kod":"zaman_asimi"}})");
        s.yenile();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Rehber"));
        QCOMPARE(int(s.gorunum()), int(RehberSayfasi::IKI_BOLME));
        QCOMPARE(s.liste->count(), 2);
        oturum().api.reset();
    }

    void birim_islevleri()
    {
        QCOMPARE(ana_rol(kayit::coz(R"({"roller":["kurum","karsi_taraf"]})")), QStringLiteral("karsi_taraf"));
        QCOMPARE(ana_rol(kayit::coz(R"({})")), QString());
        QCOMPARE(dosya_rol_adi("davaci"), QStringLiteral("Davacı"));
        QCOMPARE(dosya_rol_adi("tanik"), QStringLiteral("Tanık"));
        QCOMPARE(dosya_rol_adi("bilinmez"), QStringLiteral("bilinmez"));
    }

    // The empty directory and the two panes with a person chosen pass the sweep.
    void erisilebilirlik_taramasi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::newRow("boş rehber") << QByteArray(R"({"kisiler":[],"sayilar":{"tumu":0}})");
        QTest::newRow("kişiler") << IKI_KISI;
    }
    void erisilebilirlik_taramasi()
    {
        QFETCH(QByteArray, cevap);
        RehberSayfasi s;
        s.resize(1200, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.listeyi_doldur(kayit::coz(cevap));
        ERISIM_EKSIKSIZ(&s);
    }
};

AVELORA_TEST(TstRehberSayfasi)
} // namespace tst_rehber_sayfasi

#include "tst_rehber_sayfasi.moc"
