// The decision form: the chamber follows the court (the Yargıtay list or a free text with the
// court's example), an empty form is refused, the data sent (nulls, trimming, tags, the short name
// only when it says more than the citation), filling from a record, an edit that sends no links,
// and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "kutuphane/karar_formu.h"
#include "ortak/coklu_secici.h"
#include "ortak/secici.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_karar_formu {

namespace {

Kayit referans()
{
    // Keys deliberately not in alphabetical order: the court box keeps the reference's order.
    return kayit::coz(R"({"karar_mahkemeleri":{"yargitay":"Yargıtay","danistay":"Danıştay","aym":"Anayasa Mahkemesi",
                           "bam":"Bölge Adliye Mahkemesi","bim":"Bölge İdare Mahkemesi","ilk_derece":"İlk derece mahkemesi",
                           "diger":"Diğer"},
                           "yargitay_daireleri":["Hukuk Genel Kurulu","9. Hukuk Dairesi","3. Hukuk Dairesi"]})");
}

Kayit listeler() { return kayit::coz(R"({"karar_etiketi":["işçi","ispat","kira"]})"); }

QStringList kutu_metinleri(QWidget* kutu)
{
    QStringList l;
    if (auto* k = qobject_cast<QComboBox*>(kutu))
        for (int i = 0; i < k->count(); ++i)
            l << k->itemText(i);
    else if (auto* s = qobject_cast<Secici*>(kutu))
        for (int i = 0; i < s->count(); ++i)
            l << s->itemText(i);
    return l;
}

} // namespace

class TstKararFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, referans(), listeler()); }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    void yeni_karar_basi()
    {
        KararFormu f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Karar ekle"));
        QCOMPARE(f.mahkeme(), QStringLiteral("yargitay"));
        QCOMPARE(kutu_metinleri(f.mahkeme_kutusu),
                 (QStringList{"Yargıtay", "Danıştay", "Anayasa Mahkemesi", "Bölge Adliye Mahkemesi", "Bölge İdare Mahkemesi",
                              "İlk derece mahkemesi", "Diğer"}));
        QVERIFY(f.daire_listesi_gorunur());
        QCOMPARE(kutu_metinleri(f.daire_kutusu).value(0), QStringLiteral("Daire seç"));
        QVERIFY(f.daire_metni->isHidden());
        QVERIFY(!f.tam_metin_katlanir->acik());
        QCOMPARE(f.etiket_kutusu->bos_metin(), QStringLiteral("Etiket seç"));
        QCOMPARE(f.kisa_ad->placeholderText(), QStringLiteral("ör. Fazla mesainin tanıkla ispatı"));
        QVERIFY(f.ozet->minimumHeight() >= 90);
        QVERIFY(f.tam_metin->minimumHeight() >= 160);
    }

    void mahkeme_degisince_daire_data()
    {
        QTest::addColumn<QString>("mahkeme");
        QTest::addColumn<bool>("liste");
        QTest::addColumn<QString>("ornek");
        QTest::newRow("danıştay") << "danistay" << false << "ör. 10. Daire ya da İdari Dava Daireleri Kurulu";
        QTest::newRow("bam") << "bam" << false << "ör. İstanbul BAM 15. Hukuk Dairesi";
        QTest::newRow("diğer") << "diger" << false << "Kararı veren yer";
        QTest::newRow("yargıtay") << "yargitay" << true << "";
    }
    void mahkeme_degisince_daire()
    {
        QFETCH(QString, mahkeme);
        QFETCH(bool, liste);
        QFETCH(QString, ornek);
        KararFormu f;
        f.show();
        // As the user does it: through the court box itself.
        auto* kutu = qobject_cast<QComboBox*>(f.mahkeme_kutusu);
        QVERIFY(kutu);
        kutu->setCurrentIndex(kutu->findData(QStringLiteral("danistay")));
        QVERIFY(!f.daire_listesi_gorunur());
        QVERIFY(f.daire_metni->isVisible());
        QCOMPARE(f.daire_metni->placeholderText(), QStringLiteral("ör. 10. Daire ya da İdari Dava Daireleri Kurulu"));
        kutu->setCurrentIndex(kutu->findData(mahkeme));
        QCOMPARE(f.daire_listesi_gorunur(), liste);
        QCOMPARE(f.daire_metni->isVisible(), !liste);
        if (!liste)
            QCOMPARE(f.daire_metni->placeholderText(), ornek);
    }

    // Nothing that names the decision: the form says what it needs and sends nothing.
    void bos_form_reddedilir()
    {
        SahteSunucu sunucu;
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        KararFormu f;
        f.show();
        // A court, a chamber, a date and tags alone do not make a decision.
        f.mahkeme_sec(QStringLiteral("danistay"));
        f.daire_metni->setText(QStringLiteral("10. Daire"));
        f.karar_tarihi->ayarla(QDate(2025, 3, 4));
        f.etiketler->ekle(QStringLiteral("işçi"), QStringLiteral("işçi"));
        f.kisa_ad->setText(QStringLiteral("   "));
        f.kaydet->click();
        QVERIFY(f.hata->isVisible());
        QCOMPARE(f.hata->text(), QStringLiteral("Esas ya da karar numarasını, ya da kararın özetini yaz."));
        QTest::qWait(50);
        QCOMPARE(int(sunucu.istekler().size()), 0);
        QVERIFY(f.isVisible());
    }

    void veri_data()
    {
        QTest::addColumn<QString>("mahkeme");
        QTest::addColumn<QString>("daire");
        QTest::addColumn<QString>("esas");
        QTest::addColumn<QString>("ozet");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("yargıtay dairesi, boşluklar kırpılır")
            << "yargitay" << "9. Hukuk Dairesi" << "  2024/1234 " << "  İlke cümlesi.\n"
            << R"({"mahkeme":"yargitay","daire":"9. Hukuk Dairesi","esas_no":"2024/1234","karar_no":null,"karar_tarihi":null,
                  "baslik":null,"ozet":"İlke cümlesi.","metin":null,"etiketler":[],"belge_id":null})";
        QTest::newRow("daire seçilmedi null")
            << "yargitay" << "" << "2024/1" << ""
            << R"({"mahkeme":"yargitay","daire":null,"esas_no":"2024/1","karar_no":null,"karar_tarihi":null,
                  "baslik":null,"ozet":null,"metin":null,"etiketler":[],"belge_id":null})";
        QTest::newRow("serbest daire kırpılır")
            << "bam" << "  İstanbul BAM 15. Hukuk Dairesi  " << "" << "Özet"
            << R"({"mahkeme":"bam","daire":"İstanbul BAM 15. Hukuk Dairesi","esas_no":null,"karar_no":null,"karar_tarihi":null,
                  "baslik":null,"ozet":"Özet","metin":null,"etiketler":[],"belge_id":null})";
        QTest::newRow("boşluktan daire null")
            << "danistay" << "   " << "2023/5" << ""
            << R"({"mahkeme":"danistay","daire":null,"esas_no":"2023/5","karar_no":null,"karar_tarihi":null,
                  "baslik":null,"ozet":null,"metin":null,"etiketler":[],"belge_id":null})";
    }
    void veri()
    {
        QFETCH(QString, mahkeme);
        QFETCH(QString, daire);
        QFETCH(QString, esas);
        QFETCH(QString, ozet);
        QFETCH(QString, beklenen);
        KararFormu f;
        f.mahkeme_sec(mahkeme);
        if (mahkeme == QLatin1String("yargitay"))
            kutuyu_sec(f.daire_kutusu, daire);
        else
            f.daire_metni->setText(daire);
        f.esas_no->setText(esas);
        f.ozet->setPlainText(ozet);
        QCOMPARE(f.veri().dump(), kayit::coz(beklenen.toUtf8()).dump());
    }

    // Everything a full record holds comes back into the form and out again unchanged; the short
    // name stays empty when it is only the citation, and the links are never sent.
    void duzenleme_gidip_gelir_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("kisa_ad");
        QTest::newRow("ad atıftan farklı") << "Fazla mesainin tanıkla ispatı" << "Fazla mesainin tanıkla ispatı";
        QTest::newRow("ad atıfın aynısı") << "Yargıtay 9. HD, 2024/1234 E." << "";
    }
    void duzenleme_gidip_gelir()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, kisa_ad);
        SahteSunucu sunucu;
        sunucu.yanit("PUT", "/kararlar/k1", 200, R"({"id":"k1"})");
        sunucu.yanit("GET", "/belgeler/b7", 200, R"({"id":"b7","ad":"karar.pdf","mime":"application/pdf","boyut":2048})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        Kayit k = kayit::coz(R"({"id":"k1","mahkeme":"yargitay","daire":"9. Hukuk Dairesi","esas_no":"2024/1234",
            "karar_no":"2025/567","karar_tarihi":"2025-03-04","atif":"Yargıtay 9. HD, 2024/1234 E.","ozet":"İlke.",
            "metin":"Tam metin.","etiketler":["kira","işçi"],"belge_id":"b7",
            "dosyalar":[{"dosya_id":"d1","dosya":"2025/1 E.","iliski":"lehe","dilekcede_kullanildi":true}]})");
        k["baslik"] = ss(baslik);
        KararFormu f(k);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Kararı düzenle"));
        QCOMPARE(f.kisa_ad->text(), kisa_ad);
        QVERIFY(f.tam_metin_katlanir->acik());
        QCOMPARE(f.etiketler->degerler(), (QStringList{"kira", "işçi"}));
        QCOMPARE(f.karar_tarihi->iso().value_or(QString()), QStringLiteral("2025-03-04"));
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // The document's record may be asked for before or after: look for the save itself.
        const auto istekler = sunucu.istekler();
        const auto put = std::find_if(istekler.begin(), istekler.end(),
                                      [](const KayitliIstek& i) { return i.yontem == QLatin1String("PUT"); });
        QVERIFY(put != istekler.end());
        QCOMPARE(put->yol, QStringLiteral("/kararlar/k1"));
        const Kayit govde = put->json();
        QVERIFY(!govde.contains("dosyalar"));
        QCOMPARE(kayit::metin(govde, "daire"), QStringLiteral("9. Hukuk Dairesi"));
        QCOMPARE(kayit::metin(govde, "karar_no"), QStringLiteral("2025/567"));
        QCOMPARE(kayit::metin(govde, "metin"), QStringLiteral("Tam metin."));
        QCOMPARE(kayit::metin(govde, "belge_id"), QStringLiteral("b7"));
        QCOMPARE(kayit::metinler(govde, "etiketler"), (QStringList{"kira", "işçi"}));
        QCOMPARE(kayit::bos_mu(govde, "baslik"), kisa_ad.isEmpty());
    }

    // A chamber of an older record that the list no longer names stays chosen.
    void listede_olmayan_daire_kalir()
    {
        KararFormu f(kayit::coz(R"({"id":"k2","mahkeme":"yargitay","daire":"21. Hukuk Dairesi","esas_no":"2010/1"})"));
        QCOMPARE(kutu_degeri(f.daire_kutusu).toString(), QStringLiteral("21. Hukuk Dairesi"));
        QCOMPARE(kayit::metin(f.veri(), "daire"), QStringLiteral("21. Hukuk Dairesi"));
    }

    void erisilebilirlik()
    {
        KararFormu f;
        f.resize(620, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
        f.mahkeme_sec(QStringLiteral("danistay"));
        f.tam_metin_katlanir->ac(true);
        ERISIM_EKSIKSIZ(&f);
    }
};

AVELORA_TEST(TstKararFormu)
} // namespace tst_karar_formu

#include "tst_karar_formu.moc"
