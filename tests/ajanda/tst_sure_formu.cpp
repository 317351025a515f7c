// The deadline form and its fields against a scripted server: what is sent (purpose, template,
// amount and unit, a hand-set last day or null, the record's status and source paper kept), the
// refusal without a purpose, templates that fill the fields but never overwrite an edited
// record, the basis cut before the server's explanation, the states of the hand-set day, and the
// preview that asks once after a pause and shows only the answer to the newest inputs.
#include "test_kaydi.h"
#include "ajanda/sure_formu.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include <ctime>
#include "test_turleri.h"

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_sure_formu {

namespace {

Kayit sure_referansi()
{
    // Units not in alphabetical order: the box keeps the reference order.
    return Kayit::parse(R"({"sure_birimleri": {"gun": "gün", "hafta": "hafta", "ay": "ay", "yil": "yıl"},
                            "sure_durumlari": {"bekliyor": "Bekliyor", "yerine_getirildi": "Yerine getirildi"}})");
}

const QByteArray SABLONLAR = R"({"sablonlar":[
  {"kod":"hmk_cevap","ad":"Cevap dilekçesi","miktar":2,"birim":"hafta","dayanak":"HMK md. 127"},
  {"kod":"hmk_istinaf","ad":"İstinaf başvurusu","miktar":2,"birim":"hafta","dayanak":"HMK md. 345"},
  {"kod":"iik_itiraz","ad":"Ödeme emrine itiraz","miktar":7,"birim":"gun","dayanak":"İİK md. 62"}]})";

QList<KayitliIstek> istekler(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// A hand-set day in a record: amount or none, changed by hand or not.
Kayit sure_kaydi(std::optional<int> miktar, bool elle_degisti, const char* son_gun = "2026-04-20")
{
    Kayit k = {{"id", "7"}, {"baslik", "Cevap dilekçesi"}, {"birim", "hafta"}, {"dayanak", "HMK md. 127"},
               {"baslangic_tarihi", "2026-04-01"}, {"elle_degisti", elle_degisti}, {"durum", "bekliyor"}};
    k["miktar"] = miktar ? Kayit(*miktar) : Kayit(nullptr);
    k["son_gun"] = son_gun ? Kayit(son_gun) : Kayit(nullptr);
    return k;
}

} // namespace


class TstSureFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void init()
    {
        tarih::sabit_saat(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/dosyalar*", 200,
                       R"({"dosyalar":[{"id":"4","esas_no":"2026/12","birim":"İstanbul 3. İcra","yargi_kolu":"icra"}]})");
        sunucu_->yanit("GET", "/sure-sablonlari*", 200, SABLONLAR);
        sunucu_->yanit("POST", "/sureler/hesapla", 200,
                       R"({"son_gun":"2026-04-15","adimlar":["Başlangıç 1 Nisan","2 hafta eklendi"],"uyarilar":[]})");
        sunucu_->yanit("POST", "/sureler", 200, R"({"id":"9"})");
        sunucu_->yanit("PUT", "/sureler/7", 200, R"({"id":"7"})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, sure_referansi());
    }
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        tarih::saat_ayarla({});
    }

    // Without a purpose the save stops with the sentence and sends nothing.
    void amacsiz_kaydedilmez()
    {
        SureFormu f;
        f.show();
        f.alanlar->baslik->setText("   ");
        f.kaydet->click();
        QCOMPARE(f.hata->text(), QStringLiteral("Sürenin ne için olduğunu yaz (ör. Cevap dilekçesi)."));
        QVERIFY(f.hata->isVisible());
        QVERIFY(f.kaydet->isEnabled());
        QTest::qWait(50);
        QVERIFY(istekler(*sunucu_, "POST", "/sureler").isEmpty());
    }

    // A new deadline for a case file: the exact body, with the template chosen from the list.
    void yeni_sure_govdesi()
    {
        SureFormu f(std::nullopt, QStringLiteral("4"));
        f.show();
        QTRY_COMPARE(f.alanlar->sablon->count(), 4);
        QCOMPARE(f.alanlar->sablon->itemText(0), QStringLiteral("Kendim gireceğim"));
        QCOMPARE(f.alanlar->sablon->itemText(3), QStringLiteral("Ödeme emrine itiraz · 7 gün · İİK md. 62"));
        QCOMPARE(f.alanlar->sablon->itemText(1), QStringLiteral("Cevap dilekçesi · 2 hafta · HMK md. 127"));
        f.alanlar->sablon->setCurrentIndex(3);
        QCOMPARE(f.alanlar->baslik->text(), QStringLiteral("Ödeme emrine itiraz"));
        QCOMPARE(f.alanlar->miktar->value(), 7);
        QCOMPARE(f.alanlar->birim->currentData().toString(), QStringLiteral("gun"));
        QCOMPARE(f.alanlar->dayanak->text(), QStringLiteral("İİK md. 62"));
        f.alanlar->sablon->setCurrentIndex(0);   // "Kendim gireceğim" changes nothing
        QCOMPARE(f.alanlar->baslik->text(), QStringLiteral("Ödeme emrine itiraz"));
        f.alanlar->sablon->setCurrentIndex(3);
        QTRY_VERIFY(f.dosya->yuklendi_mi());
        f.aciklama->setPlainText("Müvekkile haber ver");
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const auto postlar = istekler(*sunucu_, "POST", "/sureler");
        QCOMPARE(postlar.size(), 1);
        const Kayit beklenen = Kayit::parse(R"({"baslik":"Ödeme emrine itiraz","sablon_kodu":"iik_itiraz",
            "dayanak":"İİK md. 62","miktar":7,"birim":"gun","son_gun":null,"dosya_id":"4","baslangic_tarihi":"2026-04-01",
            "aciklama":"Müvekkile haber ver","durum":null,"kaynak_evrak_id":null})");
        QCOMPARE(qs(postlar[0].json().dump()), qs(beklenen.dump()));
    }

    // Editing a deadline made from a template: the record's own values stay after the list
    // arrives (twice: all templates, then the case file's branch), and status and source paper
    // go back unchanged; the basis opens without the server's explanation.
    void duzenleme_kayit_degerlerini_korur()
    {
        Kayit k = sure_kaydi(3, false);
        k["sablon_kodu"] = "hmk_cevap";
        k["baslik"] = "Cevap (süre uzatıldı)";
        k["birim"] = "gun";
        k["dayanak"] = "HMK md. 127 — cevap süresi, tebliğden itibaren";
        k["dosya_id"] = "4";
        k["kaynak_evrak_id"] = "33";
        k["durum"] = "yerine_getirildi";
        SureFormu f(k);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Süreyi düzenle"));
        QTRY_VERIFY(f.dosya->yuklendi_mi());
        QTRY_COMPARE(istekler(*sunucu_, "GET", "/sure-sablonlari").size(), 2);
        QTRY_COMPARE(f.alanlar->sablon->count(), 4);
        QTest::qWait(50);
        // The two loads run side by side: either may reach the server first.
        QStringList sorgular;
        for (const auto& istek : istekler(*sunucu_, "GET", "/sure-sablonlari"))
            sorgular << istek.sorgu;
        sorgular.sort();
        QCOMPARE(sorgular, QStringList({QString(), QStringLiteral("kol=icra")}));
        QCOMPARE(f.alanlar->sablon->currentData().toString(), QStringLiteral("hmk_cevap"));
        QCOMPARE(f.alanlar->baslik->text(), QStringLiteral("Cevap (süre uzatıldı)"));
        QCOMPARE(f.alanlar->miktar->value(), 3);
        QCOMPARE(f.alanlar->birim->currentData().toString(), QStringLiteral("gun"));
        QCOMPARE(f.alanlar->dayanak->text(), QStringLiteral("HMK md. 127"));
        QCOMPARE(f.alanlar->baslangic->date(), QDate(2026, 4, 1));
        f.kaydet->click();
        QTRY_COMPARE(istekler(*sunucu_, "PUT", "/sureler/7").size(), 1);
        const Kayit v = istekler(*sunucu_, "PUT", "/sureler/7").at(0).json();
        QCOMPARE(kayit::metin(v, "sablon_kodu"), QStringLiteral("hmk_cevap"));
        QCOMPARE(kayit::metin(v, "durum"), QStringLiteral("yerine_getirildi"));
        QCOMPARE(kayit::metin(v, "kaynak_evrak_id"), QStringLiteral("33"));
        QCOMPARE(kayit::metin(v, "dosya_id"), QStringLiteral("4"));
        QCOMPARE(kayit::metin(v, "dayanak"), QStringLiteral("HMK md. 127"));
        QVERIFY(v["son_gun"].is_null());
    }

    // A template code the list does not offer (another branch, a retired template) is kept, not
    // saved as none.
    void listede_olmayan_sablon_korunur()
    {
        Kayit k = sure_kaydi(2, false);
        k["sablon_kodu"] = "eski_sablon";
        SureFormu f(k);
        QTRY_COMPARE(f.alanlar->sablon->count(), 5);
        QCOMPARE(f.alanlar->sablon->currentData().toString(), QStringLiteral("eski_sablon"));
        QCOMPARE(f.alanlar->baslik->text(), QStringLiteral("Cevap dilekçesi"));
        QCOMPARE(kayit::metin(f.alanlar->veri(), "sablon_kodu"), QStringLiteral("eski_sablon"));
    }

    // A code set from outside before the list arrives is chosen as the user would: it fills.
    void bekleyen_sablon_doldurur()
    {
        QDateEdit kutu;
        kutu.setDate(QDate(2026, 3, 20));
        DosyaSecici dosya;
        SureAlanlari a(&kutu, &dosya, nullptr, [&kutu] { return kutu.date().addDays(7); });
        a.bekleyen_sablon = QStringLiteral("hmk_istinaf");
        QVERIFY(a.baslangic_alani == nullptr);
        QCOMPARE(a.baslangic, &kutu);
        QTRY_COMPARE(a.baslik->text(), QStringLiteral("İstinaf başvurusu"));
        QCOMPARE(a.dayanak->text(), QStringLiteral("HMK md. 345"));
        QVERIFY(a.bekleyen_sablon.isEmpty());
        // The preview asks with the start the paper form computes.
        QTRY_VERIFY(!istekler(*sunucu_, "POST", "/sureler/hesapla").isEmpty());
        QTRY_COMPARE(a.onizleme->gun->text(), QStringLiteral("15 Nisan 2026, Çarşamba"));
        const Kayit govde = istekler(*sunucu_, "POST", "/sureler/hesapla").last().json();
        QCOMPARE(kayit::metin(govde, "baslangic"), QStringLiteral("2026-03-27"));
        QCOMPARE(a.onizleme->gerekce->text(), QStringLiteral("Nasıl hesaplandı:\n1. Başlangıç 1 Nisan\n2. 2 hafta eklendi"));
        QVERIFY(a.onizleme->uyari->isHidden());
    }

    void basit_dayanak_data()
    {
        QTest::addColumn<QString>("dayanak");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("açıklamalı") << "HMK md. 127 — iki hafta, tebliğden" << "HMK md. 127";
        QTest::newRow("açıklamasız") << "HMK md. 127" << "HMK md. 127";
        QTest::newRow("kısa çizgi bölmez") << "İİK md. 62 - itiraz" << "İİK md. 62 - itiraz";
        QTest::newRow("ilk ayraçta") << "A — B — C" << "A";
    }
    void basit_dayanak()
    {
        QFETCH(QString, dayanak);
        QFETCH(QString, gorunen);
        DosyaSecici dosya;
        SureAlanlari a(nullptr, &dosya);
        Kayit k = sure_kaydi(2, false);
        k["dayanak"] = ss(dayanak);
        a.ayarla(k);
        QCOMPARE(a.dayanak->text(), gorunen);
    }

    // The hand-set day: ticked (and editable) for a deadline without an amount and for one whose
    // calculated day was changed by hand; unticked with the day waiting in the disabled box for
    // a calculated one. What veri() sends follows.
    void elle_gun_durumlari_data()
    {
        QTest::addColumn<Kayit>("kayit");
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<QDate>("kutudaki");
        QTest::addColumn<QString>("giden");   // son_gun in veri(); empty for null
        QTest::newRow("miktarlı, hesaplanmış") << sure_kaydi(2, false) << false << QDate(2026, 4, 20) << "";
        QTest::newRow("miktarsız") << sure_kaydi(std::nullopt, false) << true << QDate(2026, 4, 20) << "2026-04-20";
        QTest::newRow("miktarlı, elle değişmiş") << sure_kaydi(2, true) << true << QDate(2026, 4, 20) << "2026-04-20";
        QTest::newRow("son günsüz") << sure_kaydi(2, false, nullptr) << false << QDate(2026, 4, 1) << "";
    }
    void elle_gun_durumlari()
    {
        QFETCH(Kayit, kayit);
        QFETCH(bool, isaretli);
        QFETCH(QDate, kutudaki);
        QFETCH(QString, giden);
        DosyaSecici dosya;
        SureAlanlari a(nullptr, &dosya);
        a.ayarla(kayit);
        QCOMPARE(a.elle->isChecked(), isaretli);
        QCOMPARE(a.son_gun->isEnabled(), isaretli);
        QCOMPARE(a.son_gun->date(), kutudaki);
        const Kayit v = a.veri();
        QCOMPARE(v["son_gun"].is_null(), giden.isEmpty());
        if (!giden.isEmpty())
            QCOMPARE(kayit::metin(v, "son_gun"), giden);
        a.elle->setChecked(!isaretli);
        QCOMPARE(a.son_gun->isEnabled(), !isaretli);
    }

    // Ticking the box on a new deadline starts from the suggested day.
    void elle_belirleme_oneriden_baslar()
    {
        DosyaSecici dosya;
        SureAlanlari a(nullptr, &dosya);
        QTRY_COMPARE(a.onizleme->gun->text(), QStringLiteral("15 Nisan 2026, Çarşamba"));
        a.baslik->setText("Cevap dilekçesi");
        a.elle->setChecked(true);
        QCOMPARE(a.son_gun->date(), QDate(2026, 4, 15));
        QCOMPARE(kayit::metin(a.veri(), "son_gun"), QStringLiteral("2026-04-15"));
    }

    void miktar_siniri()
    {
        DosyaSecici dosya;
        SureAlanlari a(nullptr, &dosya);
        QCOMPARE(a.miktar->value(), 2);
        QCOMPARE(a.birim->currentData().toString(), QStringLiteral("hafta"));
        a.miktar->setValue(0);
        QCOMPARE(a.miktar->value(), 1);
        a.miktar->setValue(1000);
        QCOMPARE(a.miktar->value(), 999);
        QStringList birimler;
        for (int i = 0; i < a.birim->count(); ++i)
            birimler << a.birim->itemData(i).toString();
        QCOMPARE(birimler, (QStringList{"gun", "hafta", "ay", "yil"}));
    }

    // Quick changes of amount and unit make one calculation, about the last inputs, after the
    // pause.
    void onizleme_bekler_ve_bir_kez_sorar()
    {
        DosyaSecici dosya;
        SureAlanlari a(nullptr, &dosya);
        QTRY_COMPARE(istekler(*sunucu_, "POST", "/sureler/hesapla").size(), 1);   // the opening one
        sunucu_->temizle();
        a.miktar->setValue(3);
        a.miktar->setValue(4);
        a.birim->setCurrentIndex(a.birim->findData(QStringLiteral("ay")));
        a.miktar->setValue(5);
        // Nothing is asked while the pause runs.
        QVERIFY(a.onizleme->zamanlayici->isActive());
        QCOMPARE(a.onizleme->zamanlayici->interval(), 300);
        QVERIFY(istekler(*sunucu_, "POST", "/sureler/hesapla").isEmpty());
        QTRY_COMPARE(istekler(*sunucu_, "POST", "/sureler/hesapla").size(), 1);
        QTest::qWait(400);
        const auto l = istekler(*sunucu_, "POST", "/sureler/hesapla");
        QCOMPARE(l.size(), 1);
        QCOMPARE(kayit::tam(l[0].json(), "miktar"), 5);
        QCOMPARE(kayit::metin(l[0].json(), "birim"), QStringLiteral("ay"));
    }

    // A late answer about older inputs does not replace the answer about the newest ones, and a
    // failed calculation keeps what is shown.
    void en_yeni_cevap_kazanir()
    {
        sunucu_->yanit_islevi("POST", "/sureler/hesapla", [](const KayitliIstek& i) {
            const qint64 m = kayit::tam(i.json(), "miktar");
            if (m == 9)
                return SahteYanit::json(503, R"({"detail":{"kod":"zaman_asimi"}})");
            SahteYanit y = SahteYanit::json(200, m == 5 ? R"({"son_gun":"2026-05-06","adimlar":["eski"],"uyarilar":[]})"
                                                         : R"({"son_gun":"2026-05-13","adimlar":["yeni"],"uyarilar":["Adli tatile denk geliyor."]})");
            if (m == 5)
                y.kapi = QStringLiteral("eski");
            return y;
        });
        DosyaSecici dosya;
        SureAlanlari a(nullptr, &dosya);
        int gosterim = 0;
        connect(a.onizleme, &SureOnizleme::gosterildi, this, [&] { ++gosterim; });
        a.miktar->setValue(5);
        QTRY_VERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("eski"), 1, std::chrono::milliseconds(10)));
        a.miktar->setValue(6);
        QTRY_COMPARE(a.onizleme->gun->text(), QStringLiteral("13 Mayıs 2026, Çarşamba"));
        QCOMPARE(a.onizleme->uyari->text(), QStringLiteral("Adli tatile denk geliyor."));
        QVERIFY(!a.onizleme->uyari->isHidden());
        const int once = gosterim;
        sunucu_->birak(QStringLiteral("eski"));
        QTest::qWait(400);
        QCOMPARE(a.onizleme->gun->text(), QStringLiteral("13 Mayıs 2026, Çarşamba"));
        QCOMPARE(gosterim, once);
        a.miktar->setValue(9);
        QTRY_COMPARE(kayit::tam(istekler(*sunucu_, "POST", "/sureler/hesapla").last().json(), "miktar"), 9);
        QTest::qWait(200);
        QCOMPARE(a.onizleme->gun->text(), QStringLiteral("13 Mayıs 2026, Çarşamba"));
    }

    void erisim()
    {
        Kayit k = sure_kaydi(2, true);
        k["aciklama"] = "Not var";
        SureFormu f(k);
        f.resize(600, 900);
        f.show();
        QTRY_COMPARE(f.alanlar->sablon->count(), 4);
        QVERIFY(f.ayrinti->acik());
        QVERIFY(f.sil_dugmesi->isVisible());
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstSureFormu)
} // namespace tst_sure_formu

#include "tst_sure_formu.moc"
