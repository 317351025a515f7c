// The calculation window against a scripted server: the body each tab sends (the fixed rate as
// "yasal" with its rate, an empty enforcement interest date as null), the fields a case file fills
// (court guess, party count, value), the first tab, the note that needs a chosen case file and
// goes to the one chosen, warnings titled "Hesaplama" for failures, copying, the newest of two
// calculations winning, and the keyboard and screen-reader sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hesaplama/hesaplama_penceresi.h"
#include "hesaplama/sonuc_tablosu.h"
#include "ortak/form.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"
#include "test_turleri.h"

#include <QtTest>
#include <QtWidgets>
#include <atomic>

namespace tst_hesaplama_penceresi {

namespace {

// The one answer that init() scripts for all four calculation paths. The amounts agree with each
// other, 10000 + 1500 + 250 = 11750, and the second item is unverified so that its mark in the
// table can be checked. The J delimiter is needed because the item names contain a closing
// parenthesis followed by a quote, which would end a plain raw string early.
const QByteArray SONUC = R"J({"baslik":"Yasal faiz","anapara":10000,"kalemler":[
  {"ad":"Faiz (01.01.2025–30.06.2025)","tutar":1500,"dogrulandi":true,"dayanak":"3095 s. K. m.1"},
  {"ad":"Faiz (01.07.2025–31.12.2025)","tutar":250,"dogrulandi":false}],
  "toplam":11750,"toplam_kalem_toplami_degil":false})J";

// A case file whose details differ from the window's defaults: a consumer court and a value of
// 84500.25. Its id d1 is also in the list the server returns, so it can stay selected once that
// list loads.
const Kayit DOSYA = Kayit::parse(R"({"id":"d1","no":"2026/7","esas_no":"2026/12","birim":"İstanbul 3. Tüketici",
  "birim_turu":"Tüketici Mahkemesi","deger":84500.25,
  "taraflar":[{"kisi_id":"k1","rol":"davaci","muvekkil_mi":true}]})");

// Picks the recorded requests with this method and path, in the order the server lists them. The
// result holds copies, so it does not change when later requests come in; call it again inside a
// QTRY macro to see new ones.
QList<KayitliIstek> istekler(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// Selects by the key stored as the item's data, not by the visible label, so rewording a label
// does not break the tests.
void kutuda_sec(QComboBox* k, const QString& anahtar)
{
    const int i = k->findData(anahtar);
    // findData gives -1 for an unknown key, and setting that index would clear the box. The check
    // records a failure and leaves only this helper; the calling test carries on.
    QVERIFY2(i >= 0, qPrintable(anahtar));
    k->setCurrentIndex(i);
}

// Fills the current tab's fields from a record keyed like the body.
void doldur(HesaplamaPenceresi& p, const Kayit& girdi)
{
    // Only the keys present are applied, so a field the record leaves out keeps the window's
    // default, and the table rows use this to test defaults. An unknown key is a failure, which
    // catches a misspelt one.
    for (const auto& [anahtar, deger] : girdi.items()) {
        const QString a = qs(anahtar);
        // A lambda, so the text is read only for date keys. Reading it up front would throw for
        // numeric values such as "anapara".
        const auto tarih_ = [&] { return QDate::fromString(qs(deger.get<std::string>()), Qt::ISODate); };
        if (a == "anapara")
            p.faiz_anapara->setValue(deger.get<double>());
        else if (a == "tur")
            kutuda_sec(p.faiz_turu, qs(deger.get<std::string>()));
        else if (a == "oran")
            p.sabit_oran->setValue(deger.get<double>());
        else if (a == "baslangic")
            p.faiz_baslangic->ayarla(tarih_());
        else if (a == "bitis")
            p.faiz_bitis->ayarla(tarih_());
        else if (a == "dava_degeri")
            p.dava_degeri->setValue(deger.get<double>());
        else if (a == "dava_mahkemesi")
            kutuda_sec(p.dava_mahkemesi, qs(deger.get<std::string>()));
        else if (a == "taraf_sayisi")
            p.taraf_sayisi->setValue(deger.get<int>());
        else if (a == "vekalet_degeri")
            p.vekalet_degeri->setValue(deger.get<double>());
        else if (a == "vekalet_mahkemesi")
            kutuda_sec(p.vekalet_mahkemesi, qs(deger.get<std::string>()));
        else if (a == "asil")
            p.icra_asil->setValue(deger.get<double>());
        else if (a == "takip_masrafi")
            p.icra_masraf->setValue(deger.get<double>());
        else if (a == "asama")
            kutuda_sec(p.icra_asamasi, qs(deger.get<std::string>()));
        else if (a == "faiz_baslangic")
            p.icra_faiz_baslangic->ayarla(tarih_());
        else if (a == "faiz_turu")
            kutuda_sec(p.icra_faiz_turu, qs(deger.get<std::string>()));
        else
            QFAIL(qPrintable(QStringLiteral("bilinmeyen alan ") + a));
    }
}

} // namespace

// Each test runs against its own scripted server and session, built in init() and taken down in
// cleanup(). Windows are locals of the test functions, so they are gone before the server is.
class TstHesaplamaPenceresi : public QObject
{
    Q_OBJECT
    std::unique_ptr<SahteSunucu> sunucu_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
    }
    void init()
    {
        // The clock is fixed before a window exists because the default dates and the closing line
        // of the result text are expected to show 4 March 2026.
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        sunucu_ = std::make_unique<SahteSunucu>();
        // Two case files, so a test can open the window with d1 and then switch to d2.
        sunucu_->yanit("GET", "/dosyalar*", 200,
                       R"({"dosyalar":[{"id":"d1","esas_no":"2026/12","birim":"İstanbul 3. Tüketici"},
                                       {"id":"d2","esas_no":"2025/88","birim":"Ankara 2. Sulh Hukuk"}]})");
        // All four paths give the same result, which lets one set of checks on the shown result
        // serve every tab.
        for (const char* yol : {"/hesap/faiz", "/hesap/dava", "/hesap/vekalet", "/hesap/icra"})
            sunucu_->yanit("POST", yol, 200, SONUC);
        sunucu_->yanit("POST", "/notlar", 200, R"({"id":"n1"})");
        // The session's client needs the server's address, so this comes after the server is
        // created.
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}});
    }
    // Taken down in the reverse order of use: windows first, then the session whose client points
    // at the server, then the server itself. The fixed clock is lifted last so that it does not
    // leak into other tests.
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        tarih::saat_ayarla({});
    }

    void acilis_durumu()
    {
        HesaplamaPenceresi p;
        QCOMPARE(p.windowTitle(), QStringLiteral("Hesaplama"));
        QCOMPARE(p.size(), QSize(900, 680));
        QVERIFY(p.isModal());
        QCOMPARE(p.sekmeler->count(), 4);
        QCOMPARE(p.sekmeler->tabText(1), QStringLiteral("Dava açılışı"));
        QCOMPARE(p.sekme(), QStringLiteral("faiz"));
        QCOMPARE(p.faiz_turu->count(), 4);
        QCOMPARE(p.icra_faiz_turu->count(), 3);
        QCOMPARE(p.faiz_baslangic->deger(), QDate(2026, 3, 4));
        QCOMPARE(p.faiz_bitis->deger(), QDate(2026, 3, 4));
        // Unlike the two dates above, this one starts empty, and an empty date is what the request
        // sends as null.
        QCOMPARE(p.icra_faiz_baslangic->deger(), std::nullopt);
        QCOMPARE(p.icra_asamasi->currentData().toString(), QStringLiteral("haciz_sonrasi"));
        QCOMPARE(p.faiz_anapara->value(), 0.0);
        QCOMPARE(p.faiz_anapara->suffix(), QStringLiteral(" TL"));
        QCOMPARE(p.faiz_anapara->maximum(), 1000000000000.0);
        QCOMPARE(p.dava_mahkemesi->currentData().toString(), QStringLiteral("asliye"));
        QCOMPARE(p.taraf_sayisi->value(), 2);
        QCOMPARE(p.dosya_kutusu->secili(), std::nullopt);
        // Turkish grouping whatever the system's language.
        p.faiz_anapara->setValue(1234567.5);
        QCOMPARE(p.faiz_anapara->text(), QStringLiteral("1.234.567,50 TL"));
    }

    // The last step goes back to another type, because a field that is opened but never closed
    // again would pass the first two checks.
    void sabit_oran_yalniz_sabitte_acik()
    {
        HesaplamaPenceresi p;
        QVERIFY(!p.sabit_oran->isEnabled());
        kutuda_sec(p.faiz_turu, QStringLiteral("sabit"));
        QVERIFY(p.sabit_oran->isEnabled());
        kutuda_sec(p.faiz_turu, QStringLiteral("avans"));
        QVERIFY(!p.sabit_oran->isEnabled());
    }

    void ilk_sekme_data()
    {
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<int>("sira");
        QTest::newRow("faiz") << "faiz" << 0;
        QTest::newRow("dava") << "dava" << 1;
        QTest::newRow("vekalet") << "vekalet" << 2;
        QTest::newRow("icra") << "icra" << 3;
        // An unknown tab key opens the first tab instead of leaving none selected.
        QTest::newRow("bilinmeyen") << "kira" << 0;
    }
    void ilk_sekme()
    {
        QFETCH(QString, sekme);
        QFETCH(int, sira);
        HesaplamaPenceresi p(std::nullopt, sekme);
        QCOMPARE(p.sekmeler->currentIndex(), sira);
    }

    void istek_govdesi_data()
    {
        // "girdi" uses the keys that doldur() understands, while "govde" is the exact body
        // expected. The two differ in places: "dava_degeri" is typed but "deger" is sent, and
        // fields left out of "girdi" appear in "govde" with their defaults.
        QTest::addColumn<int>("sekme");
        QTest::addColumn<Kayit>("girdi");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<Kayit>("govde");
        QTest::newRow("yasal faiz")
            << 0 << Kayit::parse(R"({"anapara":10000,"tur":"yasal","baslangic":"2025-01-01","bitis":"2025-12-31"})")
            << "/hesap/faiz"
            << Kayit::parse(R"({"anapara":10000.0,"baslangic":"2025-01-01","bitis":"2025-12-31","tur":"yasal","oran":null})");
        // No end date is entered, so the body carries the default, the fixed day 2026-03-04.
        QTest::newRow("yarıyıl avans faizi")
            << 0 << Kayit::parse(R"({"anapara":2500.5,"tur":"avans_yari_yil","baslangic":"2024-07-01"})") << "/hesap/faiz"
            << Kayit::parse(R"({"anapara":2500.5,"baslangic":"2024-07-01","bitis":"2026-03-04","tur":"avans_yari_yil","oran":null})");
        // "sabit" exists only in the window. The body says "yasal" and carries the rate, while for
        // the other types the rate is null.
        QTest::newRow("sabit oran yasal olarak gider")
            << 0 << Kayit::parse(R"({"anapara":50000,"tur":"sabit","oran":12.5,"baslangic":"2025-02-01"})") << "/hesap/faiz"
            << Kayit::parse(R"({"anapara":50000.0,"baslangic":"2025-02-01","bitis":"2026-03-04","tur":"yasal","oran":12.5})");
        // A fixed rate of zero must go out as 0.0 and not as null, so the choice has to depend on
        // the selected type and not on whether the rate is non-zero.
        QTest::newRow("sabit oran sıfır")
            << 0 << Kayit::parse(R"({"anapara":100,"tur":"sabit","oran":0})") << "/hesap/faiz"
            << Kayit::parse(R"({"anapara":100.0,"baslangic":"2026-03-04","bitis":"2026-03-04","tur":"yasal","oran":0.0})");
        // An untouched value is sent as 0.0, not left out.
        QTest::newRow("maktu dava") << 1 << Kayit::parse(R"({"dava_mahkemesi":"sulh","taraf_sayisi":3})") << "/hesap/dava"
                                    << Kayit::parse(R"({"deger":0.0,"mahkeme":"sulh","taraf_sayisi":3})");
        // Court and party count are not entered here, so this row pins the defaults "asliye" and
        // 2.
        QTest::newRow("değerli dava") << 1 << Kayit::parse(R"({"dava_degeri":150000.75})") << "/hesap/dava"
                                      << Kayit::parse(R"({"deger":150000.75,"mahkeme":"asliye","taraf_sayisi":2})");
        QTest::newRow("vekalet ücreti")
            << 2 << Kayit::parse(R"({"vekalet_degeri":50000,"vekalet_mahkemesi":"tuketici"})") << "/hesap/vekalet"
            << Kayit::parse(R"({"deger":50000.0,"mahkeme":"tuketici"})");
        // The interest type is still sent when there is no start date; only the date becomes null.
        QTest::newRow("faizsiz icra")
            << 3 << Kayit::parse(R"({"asil":25000,"takip_masrafi":1250.5,"asama":"haciz_oncesi","faiz_turu":"avans"})")
            << "/hesap/icra"
            << Kayit::parse(R"({"asil":25000.0,"takip_masrafi":1250.5,"asama":"haciz_oncesi","faiz_baslangic":null,"faiz_turu":"avans"})");
        QTest::newRow("faizli icra")
            << 3 << Kayit::parse(R"({"asil":25000,"faiz_baslangic":"2025-06-01","asama":"satis_sonrasi"})") << "/hesap/icra"
            << Kayit::parse(R"({"asil":25000.0,"takip_masrafi":0.0,"asama":"satis_sonrasi","faiz_baslangic":"2025-06-01","faiz_turu":"yasal"})");
    }
    void istek_govdesi()
    {
        QFETCH(int, sekme);
        QFETCH(Kayit, girdi);
        QFETCH(QString, yol);
        QFETCH(Kayit, govde);
        HesaplamaPenceresi p;
        p.show();
        // One button serves all the tabs and calculates the one that is open, so the tab must be
        // chosen before the click.
        p.sekmeler->setCurrentIndex(sekme);
        doldur(p, girdi);
        p.hesapla_dugmesi->click();
        QTRY_VERIFY(p.sonuc->sonuc_var());
        const auto l = istekler(*sunucu_, "POST", yol);
        // Exactly one request: a click must not calculate twice.
        QCOMPARE(l.size(), 1);
        // Comparing the serialized text is stricter than comparing the records, since 10000 and
        // 10000.0 are equal as JSON numbers but differ as text. That is why the expected bodies
        // write amounts with a decimal part and the party count without one.
        QCOMPARE(qs(l.at(0).json().dump()), qs(govde.dump()));
        QCOMPARE(p.sonuc->baslik->text(), QStringLiteral("Yasal faiz"));
        QCOMPARE(p.sonuc->toplam->text(), QStringLiteral("Toplam (anapara + faiz): 11.750,00 TL"));
        // Row 1 is the item with "dogrulandi" false, and the table has to say so next to its name.
        QCOMPARE(p.sonuc->tablo->item(1, 0)->text(), QStringLiteral("Faiz (01.07.2025–31.12.2025)  · DOĞRULANMADI"));
    }

    void dosyadan_gelen_degerler_data()
    {
        QTest::addColumn<QString>("birim_turu");
        QTest::addColumn<int>("taraf");
        QTest::addColumn<QString>("mahkeme");
        QTest::addColumn<int>("taraf_sayisi");
        QTest::newRow("tüketici, tek taraf") << "Tüketici Mahkemesi" << 1 << "tuketici" << 2;
        QTest::newRow("sulh hukuk, dört taraf") << "Sulh Hukuk" << 4 << "sulh" << 4;
        QTest::newRow("asliye ticaret") << "Asliye Ticaret" << 2 << "asliye" << 2;
        // With neither a unit type nor parties, the window falls back to the same "asliye" and 2
        // as it does without a case file.
        QTest::newRow("birim türü yok") << "" << 0 << "asliye" << 2;
    }
    void dosyadan_gelen_degerler()
    {
        QFETCH(QString, birim_turu);
        QFETCH(int, taraf);
        QFETCH(QString, mahkeme);
        QFETCH(int, taraf_sayisi);
        // Works on a copy, replacing the court type and the parties and keeping the id and value,
        // which the checks below rely on.
        Kayit d = DOSYA;
        d["birim_turu"] = ss(birim_turu);
        d["taraflar"] = Kayit::array();
        for (int i = 0; i < taraf; ++i)
            d["taraflar"].push_back({{"kisi_id", "k" + std::to_string(i)}, {"rol", "davaci"}, {"muvekkil_mi", i == 0}});
        HesaplamaPenceresi p(d, QStringLiteral("dava"));
        QCOMPARE(p.sekme(), QStringLiteral("dava"));
        QCOMPARE(p.dava_mahkemesi->currentData().toString(), mahkeme);
        QCOMPARE(p.vekalet_mahkemesi->currentData().toString(), mahkeme);
        QCOMPARE(p.taraf_sayisi->value(), taraf_sayisi);
        // The value of the case file fills the main amount on all four tabs, not just the one that
        // opens first.
        for (QDoubleSpinBox* k : {p.faiz_anapara, p.dava_degeri, p.vekalet_degeri, p.icra_asil})
            QCOMPARE(k->value(), 84500.25);
        // The costs field is an amount as well but has nothing to do with the value of the case,
        // so it stays at zero.
        QCOMPARE(p.icra_masraf->value(), 0.0);
        // The selection is checked twice. It must hold at once, before the list has come from the
        // server, and must survive the list being filled in.
        QCOMPARE(p.dosya_kutusu->secili(), QStringLiteral("d1"));
        QTRY_VERIFY(p.dosya_kutusu->yuklendi_mi());
        QCOMPARE(p.dosya_kutusu->secili(), QStringLiteral("d1"));
    }

    void dosyasiz_not_sorar_ve_gondermez()
    {
        // Records the message boxes so that the test can read their kind, title and text. It is
        // declared before the window and so outlives it.
        SahteKancalar kancalar;
        HesaplamaPenceresi p;
        p.show();
        QTRY_VERIFY(p.dosya_kutusu->yuklendi_mi());
        // Without a result nothing happens at all.
        p.not_dugmesi->click();
        QVERIFY(kancalar.kutular.isEmpty());
        p.hesapla_dugmesi->click();
        QTRY_VERIFY(p.sonuc->sonuc_var());
        p.not_dugmesi->click();
        QCOMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Hesaplama"));
        QCOMPARE(kancalar.kutular.at(0).metin, QStringLiteral("Önce yukarıdan dosyayı seç."));
        // That something is not sent cannot be waited for, so an unwanted request gets a short
        // time to reach the server before the list is checked.
        QTest::qWait(50);
        QVERIFY(istekler(*sunucu_, "POST", "/notlar").isEmpty());
    }

    // The note goes to the case file chosen in the top row at the time, with the edited amounts.
    void not_secilen_dosyaya_gider()
    {
        SahteKancalar kancalar;
        HesaplamaPenceresi p(DOSYA);
        p.resize(900, 680);
        p.show();
        QTRY_VERIFY(p.dosya_kutusu->yuklendi_mi());
        p.hesapla_dugmesi->click();
        QTRY_VERIFY(p.sonuc->sonuc_var());
        // The window was opened with d1, so sending to d2 shows that the note follows the box and
        // not the case file given at the start.
        p.dosya_kutusu->sec(QStringLiteral("d2"));
        p.not_dugmesi->click();
        QTRY_COMPARE(istekler(*sunucu_, "POST", "/notlar").size(), 1);
        // The content is taken from the window's own result text, so the note has to match it word
        // for word.
        const Kayit beklenen = {{"tur", "Genel"}, {"icerik", ss(p.sonuc->metin())}, {"dosya_id", "d2"}};
        QCOMPARE(qs(istekler(*sunucu_, "POST", "/notlar").at(0).json().dump()), qs(beklenen.dump()));
        QVERIFY(p.sonuc->metin().endsWith(QStringLiteral("(Avelora hesaplama merkezi, 04.03.2026; tahmini — kontrol edilmeli)")));
        // The confirmation comes after the server's answer, so it is waited for separately from
        // the request.
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Hesaplama"));
        QCOMPARE(kancalar.kutular.at(0).metin, QStringLiteral("Dosyaya not olarak eklendi."));
        // The button must be usable afterwards, so that the same result can also be added to
        // another case file.
        QVERIFY(p.not_dugmesi->isEnabled());
    }

    void hatalar_uyari_olur_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("metin");
        // Each row pairs an error code from the server with the sentence the user reads. The codes
        // themselves must not appear in the box.
        QTest::newRow("tarih aralığı") << "/hesap/faiz" << 400 << QByteArray(R"({"detail":{"kod":"tarih_araligi_gecersiz"}})")
                                       << "Bitiş tarihi başlangıçtan sonra olmalı.";
        QTest::newRow("tutar") << "/hesap/faiz" << 400 << QByteArray(R"({"detail":{"kod":"tutar_gecersiz"}})")
                               << "Tutarı yaz (sıfırdan büyük).";
        QTest::newRow("not kaydedilemedi") << "/notlar" << 404 << QByteArray(R"({"detail":{"kod":"kayit_bulunamadi"}})")
                                           << "Bu kayıt bulunamadı; silinmiş olabilir.";
    }
    void hatalar_uyari_olur()
    {
        QFETCH(QString, yol);
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, metin);
        SahteKancalar kancalar;
        HesaplamaPenceresi p(DOSYA);
        p.show();
        // A successful calculation comes first. The note button does nothing without a result, and
        // the checks at the end need a result that can be seen to stay.
        p.hesapla_dugmesi->click();
        QTRY_VERIFY(p.sonuc->sonuc_var());
        // The failing answer is scripted only now; set earlier, it would make the first
        // calculation fail too.
        sunucu_->yanit("POST", yol, durum, cevap);
        // 77 differs from the 84500.25 taken from the case file, so the last checks can tell a
        // kept input from one filled in again.
        p.faiz_anapara->setValue(77);
        if (yol == "/notlar")
            p.not_dugmesi->click();
        else
            p.hesapla_dugmesi->click();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Hesaplama"));
        QCOMPARE(kancalar.kutular.at(0).metin, metin);
        // The inputs and the result shown stay.
        QVERIFY(p.sonuc->sonuc_var());
        QCOMPARE(p.sonuc->tablo->rowCount(), 2);
        QCOMPARE(p.faiz_anapara->value(), 77.0);
        // A failure must also end the busy state, or the window would go on looking as if it were
        // calculating.
        QVERIFY(!p.hesaplaniyor());
    }

    void kopyala()
    {
        HesaplamaPenceresi p;
        p.show();
        // A known text goes on the clipboard first, so that the click without a result can be
        // shown to leave it alone.
        QApplication::clipboard()->setText(QStringLiteral("önceki"));
        p.kopyala_dugmesi->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("önceki"));
        p.hesapla_dugmesi->click();
        QTRY_VERIFY(p.sonuc->sonuc_var());
        p.kopyala_dugmesi->click();
        QCOMPARE(QApplication::clipboard()->text(), p.sonuc->metin());
        // Comparing with the window's own text alone would also pass if both were wrong, so the
        // start is pinned literally.
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Yasal faiz\n- Faiz (01.01.2025–30.06.2025): 1.500,00 TL\n")));
    }

    // A slow first answer arriving after a second one does not replace it.
    void en_yeni_cevap_kazanir()
    {
        // Tells the first request from the later ones. The handler holds it by reference, so no
        // calculation may still reach the server once this function returns.
        std::atomic<int> sayac{0};
        sunucu_->yanit_islevi("POST", "/hesap/faiz", [&sayac](const KayitliIstek&) {
            SahteYanit y = SahteYanit::json(200, sayac++ == 0 ? R"({"baslik":"Eski","kalemler":[],"toplam":0})"
                                                             : R"({"baslik":"Yeni","kalemler":[],"toplam":0})");
            // Only the old answer is tied to the gate "ilk" and held back until birak() opens it;
            // the new one goes out at once.
            if (y.govde.contains("Eski"))
                y.kapi = QStringLiteral("ilk");
            return y;
        });
        HesaplamaPenceresi p;
        p.show();
        p.hesapla_dugmesi->click();
        // Waits until the first request is being held. Clicking again too early could let the
        // second request take the count of zero and the old answer.
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("ilk"), 1));
        p.hesapla_dugmesi->click();
        // The new result has to appear while the first answer is still held, so the window does
        // not wait for the older request.
        QTRY_COMPARE(p.sonuc->baslik->text(), QStringLiteral("Yeni"));
        sunucu_->birak(QStringLiteral("ilk"));
        QTRY_VERIFY(!p.hesaplaniyor());
        // The released answer gets time to arrive and be handled; without the wait, the check
        // below could pass before it had any chance to replace the title.
        QTest::qWait(100);
        QCOMPARE(p.sonuc->baslik->text(), QStringLiteral("Yeni"));
    }

    void erisilebilirlik()
    {
        HesaplamaPenceresi p(DOSYA);
        p.show();
        // The sweep looks at what is on screen and at keyboard order, so the window has to be
        // really shown first.
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.hesapla_dugmesi->click();
        QTRY_VERIFY(p.sonuc->sonuc_var());
        for (int i = 0; i < p.sekmeler->count(); ++i) {
            p.sekmeler->setCurrentIndex(i);
            // Choosing the fixed rate enables the rate field, which would otherwise be left out of
            // the sweep as disabled.
            kutuda_sec(p.faiz_turu, QStringLiteral("sabit"));
            // Lets pending layout and enabling changes take effect before the order on screen is
            // compared with the tab order.
            QCoreApplication::processEvents();
            ERISIM_EKSIKSIZ(&p);
            SEKME_SIRASI_GORSEL(&p);
        }
        // Enter in a field calculates.
        sunucu_->temizle();
        // Enter must calculate the open tab, so a tab other than the first is used and the request
        // is looked for under its own path.
        p.sekmeler->setCurrentIndex(2);
        p.vekalet_degeri->setFocus();
        QTest::keyClick(p.vekalet_degeri, Qt::Key_Return);
        QTRY_COMPARE(istekler(*sunucu_, "POST", "/hesap/vekalet").size(), 1);
    }
};

AVELORA_TEST(TstHesaplamaPenceresi)
} // namespace tst_hesaplama_penceresi

#include "tst_hesaplama_penceresi.moc"
