// The power-of-attorney form (status and end date, the client required, a case file preselected
// but linked only by "Ekle", filling from a record and from a recognised document, the notice
// after a resignation) and the lists (cells of the full and short layouts, the empty text, the
// search delay and the newest answer), with the accessibility sweeps.
#include "test_kaydi.h"
#include "ajanda/tebligat_okuyucu.h"
#include "belge/belge_alani.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "ortak/coklu_secici.h"
#include "ortak/tablolar.h"
#include "rehber/vekalet_ekrani.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include <QUrlQuery>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_vekalet_ekrani {

namespace {

Kayit vekalet_ekrani_referansi()
{
    return Kayit::parse(R"({"vekalet_belge_turleri":{"vekaletname":"Vekâletname","genel":"Genel dava vekâletnamesi"},
                            "vekalet_durumlari":{"gecerli":"Geçerli","azledildi":"Azledildi","istifa":"İstifa",
                                                  "sona_erdi":"Sona erdi"},
                            "ozel_yetkiler":{"sulh":"Sulh olmak","feragat":"Davadan feragat","kabul":"Davayı kabul",
                                             "ibra":"İbra etmek","tevkil":"Başkasını tevkil etmek"}})");
}

const QByteArray IKI_VEKALET = R"({"vekaletnameler":[
  {"id":"v1","muvekkil_kisi_id":"3","muvekkil":"Ayşe Kaya","tarih":"2026-01-05","noter":"Kadıköy 12. Noterliği",
   "yevmiye_no":"18342","durum":"gecerli","dosyalar":["d1","d2"],
   "dosya_adlari":["2024/412 · Bakırköy 3. Asliye Hukuk","2025/9 · Kartal 1. İcra Dairesi"],
   "ozel_yetkiler":["sulh","ibra"],"belge_id":"b7"},
  {"id":"v2","muvekkil_kisi_id":"4","muvekkil":null,"tarih":null,"noter":"","yevmiye_no":"","durum":"istifa",
   "dosyalar":[],"dosya_adlari":[],"ozel_yetkiler":[],"belge_id":null}]})";

QStringList satir_metinleri(const ListeTablosu* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        l << t->metin(r, c);
    return l;
}

QString istek_sorgusu(const KayitliIstek& i) { return QUrlQuery(i.sorgu).toString(QUrl::FullyDecoded); }

} // namespace

class TstVekaletFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        oturum().ac(nullptr, Kayit{{"ad", "Test"}}, vekalet_ekrani_referansi());
        tarih::saat_ayarla([] { return QDateTime(QDate(2026, 3, 6), QTime(9, 0)); });
    }
    void cleanup()
    {
        tebligat::vekaletname_acici() = {};
        tarih::saat_ayarla({});
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    // "İstifa" shows the end date and sends it; back to "Geçerli" hides it and sends null.
    void sona_erme_tarihi()
    {
        VekaletFormu f(std::nullopt, QStringLiteral("3"));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Vekâletname ekle"));
        QCOMPARE(f.durum->secili(), QStringLiteral("gecerli"));
        QVERIFY(f.sona_erme_alani->isHidden());
        QVERIFY(f.veri()["sona_erme_tarihi"].is_null());

        f.durum->dugme(QStringLiteral("istifa"))->click();
        QVERIFY(!f.sona_erme_alani->isHidden());
        f.sona_erme->ayarla(QDate(2026, 4, 8));
        Kayit v = f.veri();
        QCOMPARE(kayit::metin(v, "durum"), QStringLiteral("istifa"));
        QCOMPARE(kayit::metin(v, "sona_erme_tarihi"), QStringLiteral("2026-04-08"));

        f.durum->dugme(QStringLiteral("gecerli"))->click();
        QVERIFY(f.sona_erme_alani->isHidden());
        v = f.veri();
        QCOMPARE(kayit::metin(v, "durum"), QStringLiteral("gecerli"));
        QVERIFY(v["sona_erme_tarihi"].is_null());
    }

    void muvekkil_zorunlu()
    {
        VekaletFormu f;
        f.show();
        try {
            f.veri();
            QFAIL("a power without a client was accepted");
        } catch (const DogrulamaHatasi& h) {
            QCOMPARE(h.cumle, QStringLiteral("Müvekkili seç."));
        }
        f.kaydet->click();
        QVERIFY(f.isVisible());
        QCOMPARE(f.hata->text(), QStringLiteral("Müvekkili seç."));
    }

    // Opened from a case-file card: the case file waits in the box; only "Ekle" links it.
    void dosya_ekle_ile_baglanir()
    {
        VekaletFormu f(std::nullopt, QStringLiteral("3"), QStringLiteral("d9"));
        f.show();
        QCOMPARE(f.dosya_kutusu->secili(), std::optional<QString>(QStringLiteral("d9")));
        QVERIFY(f.dosyalar->degerler().isEmpty());
        QCOMPARE(f.veri()["dosyalar"], Kayit::array());
        f.dosyalar->ekle(QStringLiteral("d9"), QStringLiteral("2024/412"));
        QCOMPARE(f.veri()["dosyalar"], Kayit::array({"d9"}));
    }

    // Every field of a record comes back into the form and out again as it was; the special
    // powers are sent in the table's order.
    void kayittan_doldurma()
    {
        const Kayit v = Kayit::parse(R"({"id":"v1","muvekkil_kisi_id":"3","belge_turu":"genel","tarih":"2025-11-20",
            "noter":"Kadıköy 12. Noterliği","yevmiye_no":"18342","durum":"azledildi","sona_erme_tarihi":"2026-02-01",
            "dosyalar":["d2","d1"],"dosya_adlari":["2025/9 · Kartal 1. İcra Dairesi","2024/412 · Bakırköy 3. Asliye Hukuk"],
            "ad_gecenler":["5"],"ad_gecen_adlari":["İsmail Işık"],"sifat":"Velayeten","bitis_tarihi":null,
            "ozel_yetkiler":["tevkil","sulh"],"aciklama":"Aslı büroda.","belge_id":null})");
        VekaletFormu f(v);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Vekâletnameyi düzenle"));
        QVERIFY(f.ayrinti->acik());
        QVERIFY(!f.sona_erme_alani->isHidden());
        QCOMPARE(f.dosyalar->adlar(), (QStringList{"2025/9", "2024/412"}));
        QCOMPARE(f.ad_gecenler->adlar(), (QStringList{"İsmail Işık"}));
        const Kayit gonderilen = f.veri();
        QCOMPARE(kayit::metin(gonderilen, "muvekkil_kisi_id"), QStringLiteral("3"));
        QCOMPARE(kayit::metin(gonderilen, "belge_turu"), QStringLiteral("genel"));
        QCOMPARE(kayit::metin(gonderilen, "tarih"), QStringLiteral("2025-11-20"));
        QCOMPARE(kayit::metin(gonderilen, "sona_erme_tarihi"), QStringLiteral("2026-02-01"));
        QCOMPARE(gonderilen["dosyalar"], Kayit::array({"d2", "d1"}));
        QCOMPARE(gonderilen["ad_gecenler"], Kayit::array({"5"}));
        QCOMPARE(gonderilen["ozel_yetkiler"], Kayit::array({"sulh", "tevkil"}));
        QVERIFY(gonderilen["bitis_tarihi"].is_null());
        QCOMPARE(kayit::metin(gonderilen, "sifat"), QStringLiteral("Velayeten"));
        QCOMPARE(kayit::metin(gonderilen, "aciklama"), QStringLiteral("Aslı büroda."));

        // A record without special powers, files, people or capacity keeps the details shut.
        VekaletFormu sade(Kayit::parse(R"({"id":"v2","muvekkil_kisi_id":"3","durum":"gecerli","aciklama":"x"})"));
        QVERIFY(!sade.ayrinti->acik());
        QCOMPARE(sade.tarih->deger(), std::optional<QDate>(QDate(2026, 3, 6)));
    }

    // A save that made the resignation's deadline says so, with the last day, before closing.
    void sure_eklendi_kutusu()
    {
        SahteKancalar kancalar;
        VekaletFormu f(std::nullopt, QStringLiteral("3"));
        f.show();
        f.sonuc = Kayit::parse(R"({"id":"v1","durum":"istifa","sure":{"id":"s1","son_gun":"2026-04-24"}})");
        f.done(QDialog::Accepted);
        QCOMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Süre eklendi"));
        QCOMPARE(kancalar.kutular.at(0).metin,
                 QStringLiteral("İstifa kaydedildi. Görevin devam ettiği süre Süreler'e eklendi; son gün 24.04.2026. "
                                "AK md. 41 (15 gün) ile HMK md. 82 (iki hafta) arasındaki farkı kontrol et."));
        QVERIFY(!f.isVisible());

        // An ordinary save says nothing.
        SahteKancalar sessiz;
        VekaletFormu g(std::nullopt, QStringLiteral("3"));
        g.show();
        g.sonuc = Kayit::parse(R"({"id":"v2","durum":"istifa"})");
        g.done(QDialog::Accepted);
        QVERIFY(sessiz.kutular.isEmpty());
    }

    // The paper reader's recognised power: notary, journal number, date, the special powers the
    // form offers, the document as uploaded here, and the principal matched by name (or a note).
    void belgeden_doldurma_data()
    {
        QTest::addColumn<QByteArray>("kisiler");
        QTest::addColumn<QString>("muvekkil");
        QTest::addColumn<QString>("not_metni");
        QTest::addColumn<bool>("kutu_sonra_yuklenir");   // the box's own directory arrives after the match
        const QByteArray tek = R"({"kisiler":[{"id":"3","ad":"Ayşe","soyad":"Kaya"},{"id":"4","ad":"Ayşe","soyad":"Kara"}]})";
        QTest::newRow("tek eşleşme") << tek << "3" << "" << false;
        QTest::newRow("tek eşleşme, kutu sonra dolar") << tek << "3" << "" << true;
        QTest::newRow("bulunamadı") << QByteArray(R"({"kisiler":[{"id":"4","ad":"Ayşe","soyad":"Kara"}]})") << ""
                                    << "Belgedeki vekâlet veren: Ayşe Kaya (rehberde bulunamadı; müvekkili seç)." << false;
        QTest::newRow("iki eşleşme") << QByteArray(R"({"kisiler":[{"id":"3","ad":"Ayşe","soyad":"Kaya"},
                                                                  {"id":"8","ad":"AYŞE","soyad":"KAYA"}]})")
                                     << "" << "Belgedeki vekâlet veren: Ayşe Kaya (rehberde birden çok eşleşme var; müvekkili seç)."
                                     << false;
    }
    void belgeden_doldurma()
    {
        QFETCH(QByteArray, kisiler);
        QFETCH(QString, muvekkil);
        QFETCH(QString, not_metni);
        QFETCH(bool, kutu_sonra_yuklenir);
        VekaletFormu f;
        const Kayit tanima = Kayit::parse(R"({"noter":"Beşiktaş 5. Noterliği","yevmiye_no":"12345","tarih":"2026-01-10",
                                              "muvekkil":"Ayşe Kaya","ozel_yetkiler":["feragat","sulh","bilinmeyen"]})");
        f.belgeden_doldur(Kayit{{"id", "b5"}, {"ad", "vekaletname.pdf"}, {"mime", "application/pdf"}}, tanima);
        if (!kutu_sonra_yuklenir)
            f.muvekkil->yukle(kayit::coz(kisiler));
        f.muvekkil_eslestir(kayit::coz(kisiler), QStringLiteral("Ayşe Kaya"));
        if (kutu_sonra_yuklenir)
            f.muvekkil->yukle(kayit::coz(kisiler));
        QCOMPARE(f.muvekkil->currentData().toString(), muvekkil);
        QCOMPARE(f.noter->text(), QStringLiteral("Beşiktaş 5. Noterliği"));
        QCOMPARE(f.yevmiye_no->text(), QStringLiteral("12345"));
        QCOMPARE(f.tarih->deger(), std::optional<QDate>(QDate(2026, 1, 10)));
        QCOMPARE(f.belge->belge_id(), std::optional<QString>(QStringLiteral("b5")));
        QCOMPARE(f.belge->yuklenenler(), QStringList{QStringLiteral("b5")});
        QStringList isaretli;
        for (const auto& [anahtar, kutu] : f.yetki_kutulari)
            if (kutu->isChecked())
                isaretli << anahtar;
        QCOMPARE(isaretli, (QStringList{"sulh", "feragat"}));
        QCOMPARE(f.muvekkil->secili().value_or(QString()), muvekkil);
        QCOMPARE(f.aciklama->toPlainText(), not_metni);
    }

    // A power's name wraps in its column and ticks its box when clicked, as a box's text does.
    void yetki_adina_tiklama()
    {
        VekaletFormu f(std::nullopt, QStringLiteral("3"));
        f.ayrinti->ac(true);
        f.show();
        QCOMPARE(f.yetki_kutulari.size(), 5);
        QCheckBox* kutu = f.yetki_kutulari.at(1).second;
        QCOMPARE(kutu->accessibleName(), QStringLiteral("Davadan feragat"));
        QTest::mouseClick(kutu->parentWidget(), Qt::LeftButton, {}, kutu->parentWidget()->rect().center());
        QVERIFY(kutu->isChecked());
        QCOMPARE(f.veri()["ozel_yetkiler"], Kayit::array({"feragat"}));
        QTest::mouseClick(kutu->parentWidget(), Qt::LeftButton, {}, kutu->parentWidget()->rect().center());
        QVERIFY(!kutu->isChecked());
        // Three to a row, within the form's width.
        QVERIFY(f.yetki_kutulari.at(2).second->parentWidget()->geometry().right() <= f.width());
        QCOMPARE(f.yetki_kutulari.at(3).second->parentWidget()->x(), f.yetki_kutulari.at(0).second->parentWidget()->x());
    }

    // The paper reader reaches this form once the main window registers it.
    void acici_kaydi()
    {
        tebligat::vekaletname_acici() = {};
        QVERIFY(!tebligat::vekaletname_acilabilir());
        vekaletname_acicisini_kaydet();
        QVERIFY(tebligat::vekaletname_acilabilir());
    }

    void erisim()
    {
        VekaletFormu f(std::nullopt, QStringLiteral("3"), QStringLiteral("d1"));
        f.ayrinti->ac(true);
        f.durum->dugme(QStringLiteral("istifa"))->click();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.resize(f.width(), 1800);   // every field above the bottom bar, as on a large screen
        QApplication::processEvents();
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
    }
};

AVELORA_TEST(TstVekaletFormu)

class TstVekaletListesi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, vekalet_ekrani_referansi()); }
    void cleanup()
    {
        oturum().api.reset();
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    void tam_liste_hucreleri()
    {
        VekaletListesi l(true);
        l.resize(1100, 500);
        l.show();
        l.doldur(kayit::coz(IKI_VEKALET));
        QCOMPARE(l.tablo->satir_sayisi(), 2);
        QVERIFY(l.bos->isHidden());
        QCOMPARE(satir_metinleri(l.tablo, 0),
                 (QStringList{"05.01.2026", "Ayşe Kaya", "Kadıköy 12. Noterliği · yev. 18342", "2024/412, 2025/9", "geçerli", ""}));
        QCOMPARE(satir_metinleri(l.tablo, 1), (QStringList{"—", "—", "—", "—", "istifa", ""}));
        const QVariant cip = l.tablo->model()->index(0, VekaletListesi::T_DURUM).data(CIP_ROLU);
        QVERIFY(cip.isValid());
        QCOMPARE(l.tablo->kimlik(1), QStringLiteral("v2"));
        // The paperclip only for the power with a scan.
        QTRY_VERIFY(l.tablo->indexWidget(l.tablo->model()->index(0, VekaletListesi::T_BELGE)));
        QVERIFY(!l.tablo->indexWidget(l.tablo->model()->index(1, VekaletListesi::T_BELGE)));
        QStringList cipler;
        for (const QString& a : {QString(), QStringLiteral("gecerli"), QStringLiteral("azledildi"), QStringLiteral("istifa"),
                                 QStringLiteral("sona_erdi")})
            cipler << l.durum_dugmeleri.value(a)->text();
        QCOMPARE(cipler, (QStringList{"Tümü", "Geçerli", "Azledildi", "İstifa", "Sona erdi"}));
        QCOMPARE(l.arama->placeholderText(), QStringLiteral("Müvekkil, noter ya da yevmiye no ara"));
        const disari_aktar::RaporVerisi r = l.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Vekâletnameler"));
        QVERIFY(r.alt_baslik.isEmpty());
        ERISIM_EKSIKSIZ(&l);
    }

    void kisa_liste()
    {
        VekaletListesi l(false);
        l.resize(800, 300);
        l.show();
        QVERIFY(!l.arama);
        QCOMPARE(l.ekle->text(), QStringLiteral(" Vekâletname ekle"));
        l.doldur(kayit::coz(IKI_VEKALET));
        QCOMPARE(satir_metinleri(l.tablo, 0),
                 (QStringList{"05.01.2026", "Kadıköy 12. Noterliği · yev. 18342", "sulh olmak, ibra etmek", "geçerli", ""}));
        QCOMPARE(l.tablo->metin(1, VekaletListesi::K_YETKILER), QStringLiteral("özel yetki yok"));
        ERISIM_EKSIKSIZ(&l);

        // A person without powers.
        l.doldur(kayit::coz(R"({"vekaletnameler":[]})"));
        QVERIFY(l.tablo->isHidden());
        QVERIFY(!l.bos->isHidden());
        QCOMPARE(l.bos->text(), QStringLiteral("Vekâletname yok."));
        ERISIM_EKSIKSIZ(&l);
    }

    // The short list asks for its person or case file with an empty search; the person card's
    // list of somebody without powers shows the empty text.
    void kisa_liste_sunucudan()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/vekaletnameler", 200, R"({"vekaletnameler":[]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        VekaletListesi l(false);
        l.show();
        l.suz(QStringLiteral("3"), QString());
        QTRY_VERIFY(!l.bos->isHidden());
        QCOMPARE(istek_sorgusu(sunucu.son_istek()), QStringLiteral("ara=&kisi_id=3"));
        l.suz(QString(), QStringLiteral("d1"));
        QVERIFY(sunucu.istek_bekle(2));
        QCOMPARE(istek_sorgusu(sunucu.son_istek()), QStringLiteral("ara=&dosya_id=d1"));
    }

    // Typing waits for the pause (the interval is the page's own timer, shortened here so the
    // test does not depend on the machine's speed); the chips reload at once with their status.
    void arama_gecikmesi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/vekaletnameler", 200, R"({"vekaletnameler":[]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        VekaletListesi l(true);
        l.show();
        QCOMPARE(l.arama_zamanlayici->interval(), 250);
        QVERIFY(l.arama_zamanlayici->isSingleShot());
        l.arama_zamanlayici->setInterval(60 * 60 * 1000);   // never fires by itself in this test
        QTest::keyClicks(l.arama, QStringLiteral("kad"));
        QTest::qWait(50);
        QCOMPARE(int(sunucu.istekler().size()), 0);
        QVERIFY(l.arama_zamanlayici->isActive());
        // The pause ends: one load with the whole text.
        QMetaObject::invokeMethod(l.arama_zamanlayici, "timeout", Qt::DirectConnection);
        QVERIFY(sunucu.istek_bekle(1));
        QTest::qWait(50);
        QCOMPARE(int(sunucu.istekler().size()), 1);
        QCOMPARE(istek_sorgusu(sunucu.son_istek()), QStringLiteral("ara=kad"));

        l.arama->insert(QStringLiteral("ı"));   // typed as the keyboard would (keyClicks knows ASCII only)
        QVERIFY(l.arama_zamanlayici->isActive());
        l.durum_dugmeleri.value(QStringLiteral("azledildi"))->click();
        QVERIFY(!l.arama_zamanlayici->isActive());   // the chip's load takes the text with it
        QVERIFY(sunucu.istek_bekle(2));
        QCOMPARE(istek_sorgusu(sunucu.son_istek()), QStringLiteral("ara=kadı&durum=azledildi"));
        QVERIFY(l.durum_dugmeleri.value(QStringLiteral("azledildi"))->isChecked());
        QVERIFY(!l.durum_dugmeleri.value(QString())->isChecked());
    }

    // A slow answer to an older search never replaces the newer list.
    void yeni_cevap_kazanir()
    {
        SahteSunucu sunucu;
        SahteYanit eski = SahteYanit::json(200, IKI_VEKALET);
        eski.kapi = QStringLiteral("eski");
        sunucu.yanit("GET", "/vekaletnameler?ara=a", eski);
        sunucu.yanit("GET", "/vekaletnameler?ara=ay", 200,
                     R"({"vekaletnameler":[{"id":"v9","muvekkil":"Ayşe Kaya","durum":"gecerli"}]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        VekaletListesi l(true);
        l.show();
        l.arama->setText(QStringLiteral("a"));
        l.yenile();
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("eski"), 1));
        l.arama->setText(QStringLiteral("ay"));
        l.yenile();
        QTRY_COMPARE(l.tablo->satir_sayisi(), 1);
        sunucu.birak(QStringLiteral("eski"));
        QTest::qWait(200);
        QCOMPARE(l.tablo->satir_sayisi(), 1);
        QCOMPARE(l.tablo->kimlik(0), QStringLiteral("v9"));
        QVERIFY(kancalar.kutular.isEmpty());
    }

    // A failed load says so in a "Vekâletnameler" box.
    void hata_kutusu()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/vekaletnameler", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        VekaletListesi l(true);
        l.yenile();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Vekâletnameler"));
    }
};

AVELORA_TEST(TstVekaletListesi)

} // namespace tst_vekalet_ekrani

#include "tst_vekalet_ekrani.moc"
