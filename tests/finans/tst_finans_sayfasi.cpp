// The finance page against a scripted server: the summary texts, the cells of the three lists
// (kind chips by account, fee texts, partly paid instalments), the tab titles with their counts,
// the four loads in parallel and which ones a chip reloads, what failures leave, "Ödeme al" with
// its amount and instalment, the export of each tab, and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "finans/finans_sayfasi.h"
#include "finans/para_hareketi_formu.h"
#include "finans/sozlesme_formu.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "pencere/ana_pencere.h"
#include "pencere/ust_cubuk.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_finans_sayfasi {

namespace {

Kayit referans()
{
    return Kayit::parse(R"({"ucret_yontemleri": {"belirli": "Belirli tutar", "yuzde": "Yüzde", "karma": "Karma",
                                                 "basariya_bagli": "Başarıya bağlı"},
                            "odeme_planlari": {"pesin": "Peşin", "taksitli": "Taksitli"}})");
}

const QByteArray OZET = R"({"ucret_alacagi":72000.75,"acik_sozlesme_sayisi":2,"emanet_toplami":1500,
  "masraf_borclu_sayisi":1,"bu_ay_beklenen":3333.33,"geciken_taksit_sayisi":2})";

const QByteArray HAREKETLER = R"({"hareketler":[
  {"id":"h1","tur":"ucret_alindi","tutar":25000,"tarih":"2026-03-02","muvekkil":"Ayşe Kaya",
   "dosya":"2025/412 E. · İstanbul 3. Asliye Hukuk","hesap":"ucret"},
  {"id":"h2","tur":"masraf_yapildi","tutar":1250.5,"tarih":"2026-03-01","muvekkil":"Ayşe Kaya","dosya":null,
   "masraf_turu":"Bilirkişi ücreti","hesap":"emanet"},
  {"id":"h3","tur":"karsi_vekalet_ucreti","tutar":9200,"tarih":"2026-02-20","muvekkil":null,"dosya":"2024/9 Tlp.",
   "hesap":"ucret_disi"},
  {"id":"h4","tur":"ucret_alacagi","tutar":5000,"tarih":"2026-02-10","muvekkil":"Mehmet Demir","hesap":"ucret"},
  {"id":"h5","tur":"gizemli","tutar":1,"tarih":"bozuk","muvekkil":"Mehmet Demir","hesap":"baska"}]})";

const QByteArray SOZLESMELER = R"({"sozlesmeler":[
  {"id":"s1","tarih":"2026-01-15","muvekkil_adlari":["Ayşe Kaya","Ali Kaya"],"ucret_yontemi":"karma","tutar":100000,
   "yuzde":10,"odeme_plani":"taksitli","kalan":60000,"belge_id":"b1"},
  {"id":"s2","tarih":"2026-01-20","muvekkil_adlari":["Mehmet Demir"],"ucret_yontemi":"yuzde","tutar":null,"yuzde":12.5,
   "odeme_plani":"pesin","kalan":0,"belge_id":null},
  {"id":"s3","tarih":"2026-02-01","muvekkil_adlari":[],"ucret_yontemi":"basariya_bagli","tutar":null,"yuzde":null,
   "odeme_plani":"pesin","kalan":0}]})";

const QByteArray BEKLENEN = R"({"taksitler":[
  {"id":"t2","vade":"2026-03-15","tutar":10000,"kalan_tutar":6000,"odenen":4000,"kismi":true,"kalan_gun":-3,
   "muvekkil_adlari":["Ayşe Kaya","Ali Kaya"],"ilk_muvekkil":"k1","sozlesme_no":1},
  {"id":"t3","vade":"2026-04-15","tutar":3333.34,"odenen":0,"kismi":false,"kalan_gun":28,
   "muvekkil_adlari":["Ayşe Kaya"],"ilk_muvekkil":"k1","sozlesme_no":1}]})";

QStringList satir(const ListeTablosu* t, int r)
{
    QStringList l;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        l << t->metin(r, c);
    return l;
}

QStringList cip_renkleri(const ListeTablosu* t, int sutun)
{
    QStringList l;
    for (int r = 0; r < t->satir_sayisi(); ++r)
        for (const QVariant& v : t->model()->index(r, sutun).data(CIP_ROLU).toList())
            l << v.toStringList().value(1);
    return l;
}

QStringList yollar(const SahteSunucu& s)
{
    QStringList l;
    for (const KayitliIstek& i : s.istekler())
        l << i.yontem + u' ' + i.cozulmus_yol + (i.sorgu.isEmpty() ? QString() : u'?' + i.sorgu);
    return l;
}

// A scripted server answering the page's four loads.
void dort_cevap(SahteSunucu& s)
{
    s.yanit("GET", "/finans/ozet", 200, OZET);
    s.yanit("GET", "/finans/hareketler", 200, HAREKETLER);
    s.yanit("GET", "/sozlesmeler", 200, SOZLESMELER);
    s.yanit("GET", "/finans/beklenen", 200, BEKLENEN);
}

} // namespace

class TstFinansSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, referans()); }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    // The cards read "—" until the summary comes; then each figure and the line under it.
    void ozet_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("dolu") << OZET
                              << QStringList{"72.000,75 ₺", "2 açık sözleşme", "1.500 ₺", "1 müvekkil masraf borçlu",
                                             "3.333,33 ₺", "2 taksit gecikti"};
        QTest::newRow("sıfırlar") << QByteArray(R"({"ucret_alacagi":0,"acik_sozlesme_sayisi":0,"emanet_toplami":0,
                                                   "masraf_borclu_sayisi":0,"bu_ay_beklenen":0,"geciken_taksit_sayisi":0})")
                                  << QStringList{"0 ₺", "0 açık sözleşme", "0 ₺", "Masraf borçlu müvekkil yok", "0 ₺",
                                                 "Geciken taksit yok"};
        QTest::newRow("eksik anahtarlar") << QByteArray(R"({"emanet_toplami":-250.5,"masraf_borclu_sayisi":3})")
                                          << QStringList{"—", "0 açık sözleşme", "−250,50 ₺", "3 müvekkil masraf borçlu",
                                                         "—", "Geciken taksit yok"};
    }
    void ozet()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, beklenen);
        FinansSayfasi s;
        for (const QLabel* l : {s.ucret_degeri, s.emanet_degeri, s.taksit_degeri})
            QCOMPARE(l->text(), QStringLiteral("—"));
        s.ozeti_doldur(kayit::coz(cevap));
        QCOMPARE((QStringList{s.ucret_degeri->text(), s.ucret_alti->text(), s.emanet_degeri->text(), s.emanet_alti->text(),
                              s.taksit_degeri->text(), s.taksit_alti->text()}),
                 beklenen);
    }

    // The quick buttons: every kind but the later fee claim, in the table's order, with a
    // blank before the label; and " Sözleşme ekle".
    void hizli_dugmeler()
    {
        FinansSayfasi s;
        QStringList metinler, turler;
        for (const QPushButton* b : s.tur_dugmeleri) {
            metinler << b->text();
            turler << b->property("tur").toString();
        }
        QCOMPARE(metinler, (QStringList{" Ücret alındı", " Masraf avansı alındı", " Masraf yapıldı", " Avans iade edildi",
                                        " Karşı vekâlet ücreti"}));
        QCOMPARE(turler, (QStringList{"ucret_alindi", "avans_alindi", "masraf_yapildi", "avans_iade", "karsi_vekalet_ucreti"}));
        QCOMPARE(s.tur_dugmeleri.first()->iconSize(), QSize(16, 16));
        QCOMPARE(s.sozlesme_ekle->text(), QStringLiteral(" Sözleşme ekle"));
        QCOMPARE(s.sozlesme_ekle->objectName(), QStringLiteral("birincil"));
    }

    // Movement rows: date, client or "—", the kind in lower case (with the expense type) on a chip
    // in its account's colour, the short case-file label, the signed amount in bold on the right.
    void hareket_satirlari()
    {
        FinansSayfasi s;
        s.hareketleri_doldur(kayit::coz(HAREKETLER));
        const ListeTablosu* t = s.hareket_tablosu;
        QCOMPARE(t->satir_sayisi(), 5);
        QCOMPARE(satir(t, 0), (QStringList{"02.03.2026", "Ayşe Kaya", "ücret alındı", "2025/412 E.", "+ 25.000 ₺"}));
        QCOMPARE(satir(t, 1), (QStringList{"01.03.2026", "Ayşe Kaya", "masraf yapıldı · Bilirkişi ücreti", "—",
                                           "− 1.250,50 ₺"}));
        QCOMPARE(satir(t, 2), (QStringList{"20.02.2026", "—", "karşı vekâlet ücreti", "2024/9 Tlp.", "+ 9.200 ₺"}));
        QCOMPARE(satir(t, 3), (QStringList{"10.02.2026", "Mehmet Demir", "ek ücret alacağı", "—", "5.000 ₺"}));
        QCOMPARE(satir(t, 4), (QStringList{"—", "Mehmet Demir", "gizemli", "—", "1 ₺"}));
        QCOMPARE(cip_renkleri(t, FinansSayfasi::H_NE_OLDU), (QStringList{"takvim", "evrak", "notr", "takvim", "notr"}));
        QCOMPARE(t->kimlik(3), QStringLiteral("h4"));
        const QModelIndex tutar = t->model()->index(0, FinansSayfasi::H_TUTAR);
        QVERIFY(tutar.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        QVERIFY(tutar.data(Qt::FontRole).value<QFont>().weight() > QFont::Normal);
        QCOMPARE(t->columnWidth(FinansSayfasi::H_NE_OLDU), 210);
        QStringList basliklar;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            basliklar << t->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, (QStringList{"Tarih", "Müvekkil", "Ne oldu?", "Dosya", "Tutar"}));
    }

    // Contract rows: the fee as amount + percentage, percentage alone, or the fee method's
    // label; the payment plan's label; the tab's count; paperclips where there is a document.
    void sozlesme_satirlari()
    {
        FinansSayfasi s;
        s.resize(1200, 800);
        s.show();
        s.sekmeler->setCurrentIndex(FinansSayfasi::SOZLESMELER);
        s.sozlesmeleri_doldur(kayit::coz(SOZLESMELER));
        const ListeTablosu* t = s.sozlesme_tablosu;
        QCOMPARE(s.sekmeler->tabText(FinansSayfasi::SOZLESMELER), QStringLiteral("Sözleşmeler 3"));
        QCOMPARE(satir(t, 0).mid(0, 5), (QStringList{"15.01.2026", "Ayşe Kaya, Ali Kaya", "100.000 ₺ + %10", "Taksitli", "60.000 ₺"}));
        QCOMPARE(satir(t, 1).mid(0, 5), (QStringList{"20.01.2026", "Mehmet Demir", "%12.5", "Peşin", "0 ₺"}));
        QCOMPARE(satir(t, 2).mid(0, 5), (QStringList{"01.02.2026", "—", "Başarıya bağlı", "Peşin", "0 ₺"}));
        QCOMPARE(t->columnWidth(FinansSayfasi::S_BELGE), 44);
        auto atac = [t](int r) {
            QWidget* w = t->indexWidget(t->model()->index(r, FinansSayfasi::S_BELGE));
            return w ? w->findChild<QToolButton*>() : nullptr;
        };
        QTRY_VERIFY(atac(0));
        QCOMPARE(atac(0)->toolTip(), QStringLiteral("Belgeyi görüntüle"));
        QVERIFY(!atac(1));
        QVERIFY(!atac(2));
        // An answer that is not a list empties the table and counts nothing.
        s.sozlesmeleri_doldur(kayit::coz(R"({"sozlesmeler":{}})"));
        QCOMPARE(t->satir_sayisi(), 0);
        QCOMPARE(s.sekmeler->tabText(FinansSayfasi::SOZLESMELER), QStringLiteral("Sözleşmeler 0"));
    }

    // Expected payments: due day in bold, the remaining days on a chip, the clients, the
    // remaining amount (with what was paid when partly paid) and "Ödeme al" in the rows in view.
    void beklenen_satirlari()
    {
        FinansSayfasi s;
        s.resize(1200, 800);
        s.show();
        s.sekmeler->setCurrentIndex(FinansSayfasi::BEKLENEN);
        s.beklenenleri_doldur(kayit::coz(BEKLENEN));
        const ListeTablosu* t = s.beklenen_tablosu;
        QCOMPARE(s.sekmeler->tabText(FinansSayfasi::BEKLENEN), QStringLiteral("Beklenen ödemeler 2"));
        QCOMPARE(satir(t, 0).mid(0, 4), (QStringList{"15.03.2026", "3 gün geçti", "Ayşe Kaya, Ali Kaya", "6.000 ₺  · 4.000 ₺ ödendi"}));
        QCOMPARE(satir(t, 1).mid(0, 4), (QStringList{"15.04.2026", "28 gün", "Ayşe Kaya", "3.333,34 ₺"}));
        QCOMPARE(cip_renkleri(t, FinansSayfasi::B_KALAN_GUN), (QStringList{tarih::kalan_kategorisi(-3), tarih::kalan_kategorisi(28)}));
        QVERIFY(t->model()->index(0, FinansSayfasi::B_VADE).data(Qt::FontRole).value<QFont>().weight() > QFont::Normal);
        QCOMPARE(t->columnWidth(FinansSayfasi::B_KALAN_GUN), 120);
        QCOMPARE(t->columnWidth(FinansSayfasi::B_DUGME), 120);
        QTRY_VERIFY(t->indexWidget(t->model()->index(1, FinansSayfasi::B_DUGME)));
        const auto* b = t->indexWidget(t->model()->index(0, FinansSayfasi::B_DUGME))->findChild<QPushButton*>();
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral("Ödeme al"));
    }

    // Showing the page starts the four loads at once; each fills its part when it comes, the
    // held summary does not hold the lists back. A chip reloads the movements only.
    void dort_yukleme()
    {
        SahteSunucu sunucu;
        dort_cevap(sunucu);
        SahteYanit tutulan = SahteYanit::json(200, OZET);
        tutulan.kapi = QStringLiteral("ozet");
        sunucu.yanit("GET", "/finans/ozet", tutulan);
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        FinansSayfasi s;
        s.resize(1200, 800);
        s.show();
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("ozet"), 1));
        QTRY_COMPARE(s.hareket_tablosu->satir_sayisi(), 5);
        QTRY_COMPARE(s.sozlesme_tablosu->satir_sayisi(), 3);
        QTRY_COMPARE(s.beklenen_tablosu->satir_sayisi(), 2);
        QCOMPARE(s.ucret_degeri->text(), QStringLiteral("—"));
        sunucu.birak(QStringLiteral("ozet"));
        QTRY_COMPARE(s.ucret_degeri->text(), QStringLiteral("72.000,75 ₺"));
        QStringList ilk = yollar(sunucu);
        ilk.sort();
        QCOMPARE(ilk, (QStringList{"GET /finans/beklenen", "GET /finans/hareketler", "GET /finans/ozet", "GET /sozlesmeler"}));

        sunucu.temizle();
        sunucu.yanit("GET", "/finans/hareketler?hesap=emanet", 200,
                     R"({"hareketler":[{"id":"h2","tur":"masraf_yapildi","tutar":1250.5,"tarih":"2026-03-01","hesap":"emanet"}]})");
        s.hesap_dugmeleri.value(QStringLiteral("emanet"))->click();
        QTRY_COMPARE(s.hareket_tablosu->satir_sayisi(), 1);
        QVERIFY(s.hesap_dugmeleri.value(QStringLiteral("emanet"))->isChecked());
        QVERIFY(!s.hesap_dugmeleri.value(QString())->isChecked());
        QTest::qWait(100);
        QCOMPARE(yollar(sunucu), (QStringList{"GET /finans/hareketler?hesap=emanet"}));
        QCOMPARE(s.rapor().alt_baslik, QStringLiteral("Masraf emaneti"));
        QVERIFY(kancalar.kutular.isEmpty());
        oturum().api.reset();
    }

    // A slow answer of an earlier filter never replaces the newer one.
    void yeni_cevap_kazanir()
    {
        SahteSunucu sunucu;
        dort_cevap(sunucu);
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        FinansSayfasi s;
        s.show();
        QTRY_COMPARE(s.hareket_tablosu->satir_sayisi(), 5);
        SahteYanit eski = SahteYanit::json(200, HAREKETLER);
        eski.kapi = QStringLiteral("eski");
        sunucu.yanit("GET", "/finans/hareketler?hesap=ucret", eski);
        sunucu.yanit("GET", "/finans/hareketler?hesap=emanet", 200, R"({"hareketler":[{"id":"h2","tur":"masraf_yapildi"}]})");
        s.hesap_sec(QStringLiteral("ucret"));
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("eski"), 1));
        s.hesap_sec(QStringLiteral("emanet"));
        QTRY_COMPARE(s.hareket_tablosu->satir_sayisi(), 1);
        sunucu.birak(QStringLiteral("eski"));
        QTest::qWait(200);
        QCOMPARE(s.hareket_tablosu->satir_sayisi(), 1);
        QCOMPARE(s.hareket_tablosu->kimlik(0), QStringLiteral("h2"));
        oturum().api.reset();
    }

    // A failed summary says so in a "Finans" box; failed lists say nothing and keep their rows;
    // a contract that cannot be fetched for editing says so too and opens no form.
    void hatalar()
    {
        SahteSunucu sunucu;
        dort_cevap(sunucu);
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        FinansSayfasi s;
        s.resize(1200, 800);
        s.show();
        QTRY_COMPARE(s.beklenen_tablosu->satir_sayisi(), 2);
        QTRY_COMPARE(s.ucret_degeri->text(), QStringLiteral("72.000,75 ₺"));
        QTRY_COMPARE(s.sozlesme_tablosu->satir_sayisi(), 3);
        const QByteArray hata = R"({"detail":{"kod":"yetki_yok"}})";
        sunucu.yanit("GET", "/finans/ozet", 403, hata);
        sunucu.yanit("GET", "/finans/hareketler", 500, "{}");
        sunucu.yanit("GET", "/sozlesmeler", 403, hata);
        sunucu.yanit("GET", "/finans/beklenen", 403, hata);
        sunucu.temizle();
        s.yenile();
        QVERIFY(sunucu.istek_bekle(4));
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QTest::qWait(200);
        QCOMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar.kutular[0].baslik, QStringLiteral("Finans"));
        QVERIFY(!kancalar.kutular[0].metin.isEmpty());
        QCOMPARE(s.ucret_degeri->text(), QStringLiteral("72.000,75 ₺"));
        QCOMPARE(s.hareket_tablosu->satir_sayisi(), 5);
        QCOMPARE(s.sozlesme_tablosu->satir_sayisi(), 3);
        QCOMPARE(s.beklenen_tablosu->satir_sayisi(), 2);

        sunucu.yanit("GET", "/sozlesmeler/s1", 404, R"({"detail":{"kod":"bulunamadi"}})");
        s.sekmeler->setCurrentIndex(FinansSayfasi::SOZLESMELER);
        emit s.sozlesme_tablosu->satir_acildi(0);
        QTRY_COMPARE(kancalar.kutular.size(), 2);
        QCOMPARE(kancalar.kutular[1].baslik, QStringLiteral("Finans"));
        QVERIFY(!QApplication::activeModalWidget());
        oturum().api.reset();
    }

    // Without a server nothing is asked and the figures stay "—".
    void sunucusuz()
    {
        FinansSayfasi s;
        s.show();
        QTest::qWait(50);
        QCOMPARE(s.ucret_degeri->text(), QStringLiteral("—"));
        QCOMPARE(s.hareket_tablosu->satir_sayisi(), 0);
    }

    // "Ödeme al": the fee form for the instalment's first client, the remaining amount in the
    // amount field without " ₺", and this instalment chosen however often and in whatever order
    // the form's instalment list is filled.
    void odeme_al()
    {
        SahteSunucu sunucu;
        dort_cevap(sunucu);
        sunucu.yanit("GET", "/kisiler/k1", 200, R"({"id":"k1","ad":"Ayşe","soyad":"Kaya","tur":"sahis"})");
        sunucu.yanit("GET", "/kisiler", 200, R"({"kisiler":[{"id":"k1","ad":"Ayşe","soyad":"Kaya"}],"sayilar":{}})");
        // The client's instalments, this one last: the form's list gets other items first.
        sunucu.yanit("GET", "/finans/beklenen?kisi_id=k1", 200, R"({"taksitler":[
          {"id":"t9","vade":"2026-02-15","tutar":500,"kalan_gun":-30,"sozlesme_no":2},
          {"id":"t3","vade":"2026-04-15","tutar":3333.34,"kalan_gun":28,"sozlesme_no":1},
          {"id":"t2","vade":"2026-03-15","tutar":10000,"kalan_tutar":6000,"odenen":4000,"kismi":true,"kalan_gun":-3,"sozlesme_no":1}]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        FinansSayfasi s;
        s.resize(1200, 800);
        s.show();
        QTRY_COMPARE(s.beklenen_tablosu->satir_sayisi(), 2);
        QString tutar, baslik, secili;
        int secenek = 0;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<ParaHareketiFormu*>(QApplication::activeModalWidget());
            QVERIFY(f);
            baslik = f->windowTitle();
            tutar = f->tutar->text();
            QTRY_VERIFY(f->taksit->count() == 4);
            secili = f->taksit->currentData().toString();
            // The list is filled again (another client change): the instalment is chosen again.
            f->taksit->setCurrentIndex(0);
            f->taksit->addItem(QStringLiteral("başka"), QStringLiteral("t7"));
            const int yeri = f->taksit->findData(QStringLiteral("t2"));
            f->taksit->removeItem(yeri);
            f->taksit->insertItem(1, QStringLiteral("yine"), QStringLiteral("t2"));
            secenek = f->taksit->currentIndex();
            f->reject();
        });
        QVERIFY(!s.odeme_al(0));
        QCOMPARE(baslik, QStringLiteral("Ücret alındı"));
        QCOMPARE(tutar, QStringLiteral("6.000"));
        QCOMPARE(secili, QStringLiteral("t2"));
        QCOMPARE(secenek, 1);
        QVERIFY(kancalar.kutular.isEmpty());
        oturum().api.reset();
    }

    // The export of each tab: its title, the subtitle of the movements' filter, the summary
    // figures as shown, the table with its amount column on the right and without the
    // payment buttons' column.
    void rapor()
    {
        FinansSayfasi s;
        s.resize(1200, 800);
        s.show();
        s.ozeti_doldur(kayit::coz(OZET));
        s.hareketleri_doldur(kayit::coz(HAREKETLER));
        s.sozlesmeleri_doldur(kayit::coz(SOZLESMELER));
        s.beklenenleri_doldur(kayit::coz(BEKLENEN));

        disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Para hareketleri"));
        QCOMPARE(r.alt_baslik, QStringLiteral("Tüm hareketler"));
        QCOMPARE(r.bolumler.size(), 2);
        const auto& ozet = r.bolumler[0].ozet;
        QCOMPARE(ozet.size(), 3);
        QCOMPARE(ozet[0].first, QStringLiteral("Ücret alacağı"));
        QCOMPARE(ozet[0].second.toString(), QStringLiteral("72.000,75 ₺"));
        QCOMPARE(ozet[1].first, QStringLiteral("Emanetteki masraf parası"));
        QCOMPARE(ozet[1].second.toString(), QStringLiteral("1.500 ₺"));
        QCOMPARE(ozet[2].first, QStringLiteral("Bu ay beklenen taksit"));
        QCOMPARE(ozet[2].second.toString(), QStringLiteral("3.333,33 ₺"));
        QCOMPARE(r.bolumler[1].sutunlar, (QStringList{"Tarih", "Müvekkil", "Ne oldu?", "Dosya", "Tutar"}));
        QCOMPARE(r.bolumler[1].satirlar.size(), 5);
        QCOMPARE(r.bolumler[1].satirlar[1][2].toString(), QStringLiteral("masraf yapıldı · Bilirkişi ücreti"));
        QCOMPARE(r.bolumler[1].sag, (QList<int>{4}));
        s.hesap_sec(QStringLiteral("ucret"));
        QCOMPARE(s.rapor().alt_baslik, QStringLiteral("Ücret hesabı"));

        s.sekmeler->setCurrentIndex(FinansSayfasi::SOZLESMELER);
        r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Avukatlık sözleşmeleri"));
        QCOMPARE(r.alt_baslik, QString());
        QCOMPARE(r.bolumler[1].sutunlar, (QStringList{"Tarih", "Müvekkil", "Ücret", "Ödeme", "Kalan"}));
        QCOMPARE(r.bolumler[1].sag, (QList<int>{4}));

        s.sekmeler->setCurrentIndex(FinansSayfasi::BEKLENEN);
        QTRY_VERIFY(s.beklenen_tablosu->indexWidget(s.beklenen_tablosu->model()->index(0, FinansSayfasi::B_DUGME)));
        r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Beklenen ödemeler"));
        QCOMPARE(r.bolumler[1].sutunlar, (QStringList{"Vade", "Kalan gün", "Müvekkil", "Kalan tutar"}));
        QCOMPARE(r.bolumler[1].satirlar[0][3].toString(), QStringLiteral("6.000 ₺  · 4.000 ₺ ödendi"));
        QCOMPARE(r.bolumler[1].sag, (QList<int>{3}));
        QCOMPARE(r.bolumler[0].ozet.size(), 3);
    }

    // "+ Yeni > Para hareketi" in the main window shows the finance page and opens the form of
    // a fee received on it.
    void ana_pencereden_para_hareketi()
    {
        const Kayit avukat = {{"tur", "avukat"}, {"ad", "Ayşe"}, {"soyad", "Işık"}};
        oturum().ac(nullptr, avukat, referans());
        AnaPencere p(avukat, false);
        QString acilan;
        QTimer::singleShot(0, [&] {
            if (auto* f = qobject_cast<ParaHareketiFormu*>(QApplication::activeModalWidget())) {
                acilan = f->windowTitle();
                f->reject();
            }
        });
        p.ust_cubuk()->yeni_eylemleri.value(QStringLiteral("para"))->trigger();
        QCOMPARE(acilan, QStringLiteral("Ücret alındı"));
        QCOMPARE(p.gecerli(), QStringLiteral("finans"));
        QVERIFY(qobject_cast<FinansSayfasi*>(p.sayfa(QStringLiteral("finans"))));
    }

    // Every control named and reachable, Tab in reading order, on each tab.
    void erisilebilirlik()
    {
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* s = new FinansSayfasi;
        d->addWidget(s);
        pencere.resize(1300, 900);
        pencere.show();
        s->ozeti_doldur(kayit::coz(OZET));
        s->hareketleri_doldur(kayit::coz(HAREKETLER));
        s->sozlesmeleri_doldur(kayit::coz(SOZLESMELER));
        s->beklenenleri_doldur(kayit::coz(BEKLENEN));
        for (int sekme : {FinansSayfasi::HAREKETLER, FinansSayfasi::SOZLESMELER, FinansSayfasi::BEKLENEN}) {
            s->sekmeler->setCurrentIndex(sekme);
            QTest::qWait(20);
            ERISIM_EKSIKSIZ(&pencere);
            SEKME_SIRASI_GORSEL(&pencere);
        }
    }
};

AVELORA_TEST(TstFinansSayfasi)
} // namespace tst_finans_sayfasi

#include "tst_finans_sayfasi.moc"
