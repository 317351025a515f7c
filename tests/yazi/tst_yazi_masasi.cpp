// The writing desk page: which card and which content an answer shows (the empty-state card only
// for a user without writings and an unfiltered view), the cells of a row, the search delay and
// the filter on the wire, the templates offer on the empty-state card, the editors it opens, the
// row menu's record name, failures, serverless mode and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "ortak/bilesenler.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "pencere/ana_pencere.h"
#include "pencere/ust_cubuk.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "saat_dilimi.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"
#include "yazi/yazi_masasi_sayfasi.h"

#include <QtTest>
#include <QtWidgets>
#include <ctime>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_yazi_masasi {

namespace {

const QByteArray BOS_CEVAP = R"({"yazilar":[]})";

QByteArray iki_yazi()
{
    return R"({"yazilar":[
      {"id":"w1","baslik":"Cevap dilekçesi","tur_adi":"Dilekçe","dosya":"2025/412 E. · İstanbul 3. Asliye Hukuk",
       "surum":3,"guncelleme":"2025-03-14T06:05:00Z"},
      {"id":"w2","baslik":"İhtarname","tur_adi":null,"dosya":null,"surum":1,"guncelleme":"2025-03-02T10:30:00+03:00"}]})";
}

QByteArray iki_sablon()
{
    return R"({"yazilar":[
      {"id":"s1","baslik":"Kira tespit dilekçesi","tur_adi":"Dilekçe","dosya":null,"surum":1,"guncelleme":"2025-03-01T09:00:00+03:00"},
      {"id":"s2","baslik":"Vekâlet ihtarı","tur_adi":"İhtarname","dosya":"","surum":2,"guncelleme":"2025-03-01T09:00:00+03:00"}]})";
}

// The page's list requests (editors ask for other things).
std::vector<KayitliIstek> liste_istekleri(const SahteSunucu& s)
{
    std::vector<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == QLatin1String("GET") && i.yol == QLatin1String("/yazilar"))
            l.push_back(i);
    return l;
}

int liste_istegi_sayisi(const SahteSunucu& s) { return int(liste_istekleri(s).size()); }

bool liste_istegi_bekle(const SahteSunucu& s, int n)
{
    QDeadlineTimer son(5000);
    while (liste_istegi_sayisi(s) < n && !son.hasExpired())
        QTest::qWait(10);
    return liste_istegi_sayisi(s) >= n;
}

} // namespace

class TstYaziMasasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, Kayit::object()); }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    // The card and the content an answer shows, after an optional earlier unfiltered answer.
    void gorunum_kurallari_data()
    {
        QTest::addColumn<QByteArray>("onceki");   // an earlier answer of the unfiltered view, or none
        QTest::addColumn<QString>("arama");
        QTest::addColumn<bool>("sablonlar");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<int>("gorunum");
        QTest::addColumn<int>("icerik");
        const int BOS = YaziMasasiSayfasi::BOS, LISTE = YaziMasasiSayfasi::LISTE;
        const int TABLO = YaziMasasiSayfasi::TABLO, SABLON_YOK = YaziMasasiSayfasi::SABLON_YOK,
                  SONUC_YOK = YaziMasasiSayfasi::SONUC_YOK;
        const QByteArray yok;
        QTest::newRow("hiç yazı yok") << yok << "" << false << BOS_CEVAP << BOS << SONUC_YOK;
        QTest::newRow("boşluk arama değildir") << yok << "   " << false << BOS_CEVAP << BOS << SONUC_YOK;
        QTest::newRow("bozuk cevap boş sayılır") << yok << "" << false << QByteArray(R"({"yazilar":{}})") << BOS << SONUC_YOK;
        QTest::newRow("yazılar") << yok << "" << false << iki_yazi() << LISTE << TABLO;
        QTest::newRow("yazısız kullanıcı arar") << yok << "kira" << false << BOS_CEVAP << LISTE << SONUC_YOK;
        QTest::newRow("yazısız kullanıcı şablonlarda") << yok << "" << true << BOS_CEVAP << LISTE << SABLON_YOK;
        QTest::newRow("şablon araması boş") << yok << "kira" << true << BOS_CEVAP << LISTE << SONUC_YOK;
        QTest::newRow("şablonlar") << yok << "" << true << iki_sablon() << LISTE << TABLO;
        QTest::newRow("yazısı olanın araması boş") << iki_yazi() << "zzz" << false << BOS_CEVAP << LISTE << SONUC_YOK;
        QTest::newRow("yazılar silinince boş kart") << iki_yazi() << "" << false << BOS_CEVAP << BOS << SONUC_YOK;
        QTest::newRow("ilk kayıttan sonra liste") << BOS_CEVAP << "" << false << iki_yazi() << LISTE << TABLO;
    }
    void gorunum_kurallari()
    {
        QFETCH(QByteArray, onceki);
        QFETCH(QString, arama);
        QFETCH(bool, sablonlar);
        QFETCH(QByteArray, cevap);
        QFETCH(int, gorunum);
        YaziMasasiSayfasi s;
        QVERIFY(s.yazi_yok());
        if (!onceki.isEmpty())
            s.listeyi_doldur(kayit::coz(onceki));
        s.arama->setText(arama);
        if (sablonlar)
            s.sablonlari_sec(true);
        s.listeyi_doldur(kayit::coz(cevap));
        QCOMPARE(int(s.gorunum()), gorunum);
        if (gorunum == YaziMasasiSayfasi::LISTE)
            QTEST(int(s.icerik_gorunumu()), "icerik");
        QCOMPARE(s.sablonlar_dugmesi->isChecked(), sablonlar);
        QCOMPARE(s.yazilar_dugmesi->isChecked(), !sablonlar);
    }

    // The five columns: title, kind name, the case number or "—", version, local time; every cell
    // carries the writing's id.
    void hucreler()
    {
        SaatDilimi dilim("Europe/Istanbul");
        YaziMasasiSayfasi s;
        s.listeyi_doldur(kayit::coz(iki_yazi()));
        QCOMPARE(s.tablo->satir_sayisi(), 2);
        const QList<QStringList> beklenen = {
            {"Cevap dilekçesi", "Dilekçe", "2025/412 E.", "3", "14.03.2025 09:05"},
            {"İhtarname", "", "—", "1", "02.03.2025 10:30"},
        };
        const QStringList kimlikler = {"w1", "w2"};
        for (int r = 0; r < beklenen.size(); ++r)
            for (int c = 0; c < beklenen[r].size(); ++c) {
                QCOMPARE(s.tablo->metin(r, c), beklenen[r][c]);
                QCOMPARE(s.tablo->model()->index(r, c).data(SATIR_KIMLIGI_ROLU).toString(), kimlikler[r]);
            }
        const QAbstractItemModel* m = s.tablo->model();
        QCOMPARE(m->headerData(YaziMasasiSayfasi::AD, Qt::Horizontal).toString(), QStringLiteral("Ad"));
        QCOMPARE(m->headerData(YaziMasasiSayfasi::SON_DEGISIKLIK, Qt::Horizontal).toString(), QStringLiteral("Son değişiklik"));
        const QFont ad = m->index(0, YaziMasasiSayfasi::AD).data(Qt::FontRole).value<QFont>();
        QVERIFY(ad.bold() || ad.weight() > QFont::Normal);
        QCOMPARE(s.tablo->columnWidth(YaziMasasiSayfasi::TUR), 150);
        QCOMPARE(s.tablo->columnWidth(YaziMasasiSayfasi::SURUM), 80);
        QCOMPARE(s.tablo->columnWidth(YaziMasasiSayfasi::SON_DEGISIKLIK), 150);

        // An empty case label is no case file either.
        s.sablonlari_sec(true);
        s.listeyi_doldur(kayit::coz(iki_sablon()));
        QCOMPARE(s.tablo->metin(1, YaziMasasiSayfasi::DOSYA), QStringLiteral("—"));
    }

    // Five quick keystrokes ask once, with the whole text, no sooner than 250 ms after the last
    // one. No event loop runs between the keystrokes, so a timer that was not restarted would
    // still fire five times: the count after the wait catches that on any machine.
    void arama_gecikmesi_ve_suzgec()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        YaziMasasiSayfasi s;
        s.resize(1200, 700);
        s.show();
        QVERIFY(liste_istegi_bekle(sunucu, 1));
        QCOMPARE(liste_istekleri(sunucu).at(0).sorgu, QStringLiteral("sablon=false"));
        QTRY_COMPARE(s.tablo->satir_sayisi(), 2);

        for (const QChar c : QStringLiteral("kirac")) {
            QTest::keyClicks(s.arama, QString(c));
            QVERIFY(s.arama_zamanlayici->isActive());
        }
        QElapsedTimer gecen;
        gecen.start();
        QCOMPARE(s.arama_zamanlayici->interval(), 250);
        QVERIFY(s.arama_zamanlayici->isSingleShot());
        QCOMPARE(liste_istegi_sayisi(sunucu), 1);
        QVERIFY(liste_istegi_bekle(sunucu, 2));
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(gecen.elapsed() >= 237, qPrintable(QString::number(gecen.elapsed())));
        QTest::qWait(400);
        QCOMPARE(liste_istegi_sayisi(sunucu), 2);
        QCOMPARE(liste_istekleri(sunucu).at(1).sorgu, QStringLiteral("sablon=false&ara=kirac"));

        // A filter asks at once, with the search; an older held answer does not replace it.
        SahteYanit tutulan = SahteYanit::json(200, BOS_CEVAP);
        tutulan.kapi = QStringLiteral("eski");
        sunucu.yanit("GET", "/yazilar?sablon=false&ara=kirac", tutulan);
        s.yenile();
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("eski"), 1));
        sunucu.yanit("GET", "/yazilar?sablon=true&ara=kirac", 200, iki_sablon());
        s.sablonlar_dugmesi->click();
        QVERIFY(s.sablonlar());
        QVERIFY(liste_istegi_bekle(sunucu, 4));
        QCOMPARE(liste_istekleri(sunucu).at(3).sorgu, QStringLiteral("sablon=true&ara=kirac"));
        QTRY_COMPARE(s.tablo->metin(0, YaziMasasiSayfasi::AD), QStringLiteral("Kira tespit dilekçesi"));
        sunucu.birak(QStringLiteral("eski"));
        QTest::qWait(200);
        QCOMPARE(s.tablo->metin(0, YaziMasasiSayfasi::AD), QStringLiteral("Kira tespit dilekçesi"));
        QVERIFY(kancalar.kutular.isEmpty());
        oturum().api.reset();
    }

    // Every showing reloads.
    void gosterince_yenilenir()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        YaziMasasiSayfasi s;
        QCOMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::YUKLENIYOR));
        s.show();
        QVERIFY(liste_istegi_bekle(sunucu, 1));
        QTRY_COMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::LISTE));
        s.hide();
        s.show();
        QVERIFY(liste_istegi_bekle(sunucu, 2));
        oturum().api.reset();
    }

    // A user with templates but no writings: the empty-state card offers the templates, and the
    // offer leads to the templates list. Without templates there is no offer.
    void bos_kartta_sablonlar_data()
    {
        QTest::addColumn<QByteArray>("sablonlar");
        QTest::addColumn<bool>("teklif");
        QTest::newRow("şablonu var") << iki_sablon() << true;
        QTest::newRow("şablonu yok") << BOS_CEVAP << false;
    }
    void bos_kartta_sablonlar()
    {
        QFETCH(QByteArray, sablonlar);
        QFETCH(bool, teklif);
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar?sablon=false", 200, BOS_CEVAP);
        sunucu.yanit("GET", "/yazilar?sablon=true", 200, sablonlar);
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        YaziMasasiSayfasi s;
        s.resize(1200, 700);
        s.show();
        QVERIFY(liste_istegi_bekle(sunucu, 2));
        QTRY_COMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::BOS));
        QTest::qWait(100);
        QTRY_COMPARE(s.sablonlara_git->isVisible(), teklif);
        if (!teklif)
            return;
        QCOMPARE(s.sablonlara_git->text(), QStringLiteral(" Şablonlarım (2)"));
        QCOMPARE(s.sablonlara_git->accessibleName(), QStringLiteral("Şablonlarım (2)"));
        s.sablonlara_git->click();
        QVERIFY(s.sablonlar());
        QCOMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::LISTE));
        QTRY_COMPARE(s.tablo->satir_sayisi(), 2);
        QCOMPARE(int(s.icerik_gorunumu()), int(YaziMasasiSayfasi::TABLO));
        QVERIFY(s.sablonlar_dugmesi->isChecked());
        // Back to "Yazılar": still no writings, so the empty-state card again.
        s.yazilar_dugmesi->click();
        QTRY_COMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::BOS));
        oturum().api.reset();
    }

    // A failed first load shows the error with "Tekrar dene"; a later failure keeps the rows and
    // says so in a box titled "Yazı masası".
    void hatalar()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        YaziMasasiSayfasi s;
        s.show();
        QTRY_VERIFY(s.ilk_yukleme->satir->text().startsWith(QStringLiteral("Liste yüklenemedi: ")));
        QCOMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::YUKLENIYOR));
        QVERIFY(kancalar.kutular.isEmpty());

        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        s.ilk_yukleme->tekrar->click();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 2);
        sunucu.yanit("GET", "/yazilar", 403, R"({"detail":{"kod":"yetki_yok"}})");
        s.yenile();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Yazı masası"));
        QVERIFY(!kancalar.kutular.at(0).metin.isEmpty());
        QCOMPARE(s.tablo->satir_sayisi(), 2);
        QCOMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::LISTE));
        oturum().api.reset();
    }

    // Serverless: the page shows its empty state and asks nothing, whatever the user does.
    void sunucusuz()
    {
        SahteSunucu sunucu;
        YaziMasasiSayfasi s;
        s.show();
        QCOMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::BOS));
        s.arama->setText(QStringLiteral("kira"));
        s.sablonlari_sec(true);
        s.yenile();
        QTest::qWait(400);
        QCOMPARE(int(s.gorunum()), int(YaziMasasiSayfasi::BOS));
        QVERIFY(!s.sablonlara_git->isVisible());
        QVERIFY(sunucu.istekler().empty());
    }

    // The editors the page opens: a new writing and AI drafting (both refresh the page after a
    // save), a new template (template switch on) and an existing writing from a row click.
    void duzenleyiciler()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        YaziMasasiSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 2);
        const int once = liste_istegi_sayisi(sunucu);

        const int acik = int(acik_yazilar::hepsi().size());
        s.yeni->click();
        QCOMPARE(int(acik_yazilar::hepsi().size()), acik + 1);
        YaziDuzenleyici* yeni = acik_yazilar::hepsi().last();
        QVERIFY(!yeni->yazi_id());
        QVERIFY(!yeni->sablon_kutusu->isChecked());
        emit yeni->kaydedildi();
        QVERIFY(liste_istegi_bekle(sunucu, once + 1));

        s.yapay_zeka->click();
        QCOMPARE(int(acik_yazilar::hepsi().size()), acik + 2);
        emit acik_yazilar::hepsi().last()->kaydedildi();
        QVERIFY(liste_istegi_bekle(sunucu, once + 2));

        YaziDuzenleyici* sablon = s.yeni_sablon();
        QVERIFY(sablon);
        QVERIFY(sablon->sablon_kutusu->isChecked());

        QTest::mouseClick(s.tablo->viewport(), Qt::LeftButton, {},
                          s.tablo->visualRect(s.tablo->model()->index(1, YaziMasasiSayfasi::SURUM)).center());
        QCOMPARE(int(acik_yazilar::hepsi().size()), acik + 4);
        QVERIFY(sunucu.istek_bekle(1));
        QTRY_VERIFY([&] {
            for (const KayitliIstek& i : sunucu.istekler())
                if (i.yontem == QLatin1String("GET") && i.yol == QLatin1String("/yazilar/w2"))
                    return true;
            return false;
        }());
        // Editors are windows of their own, side by side, not dialogs.
        for (YaziDuzenleyici* d : acik_yazilar::hepsi()) {
            QVERIFY(d->isWindow());
            QVERIFY(d->isVisible());
            QVERIFY(!d->isModal());
        }
        oturum().api.reset();
    }

    // The row menu: "Aç" and "Sil"; the question names a template under "Şablonlar", else a
    // writing; yes deletes on the server and reloads.
    void satir_menusu_data()
    {
        QTest::addColumn<bool>("sablonlar");
        QTest::addColumn<QString>("ad");
        QTest::newRow("yazı") << false << "Yazı";
        QTest::newRow("şablon") << true << "Şablon";
    }
    void satir_menusu()
    {
        QFETCH(bool, sablonlar);
        QFETCH(QString, ad);
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, sablonlar ? iki_sablon() : iki_yazi());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        kancalar.soru_cevaplari.enqueue(true);
        YaziMasasiSayfasi s;
        if (sablonlar)
            s.sablonlari_sec(true);
        s.show();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 2);
        const int once = liste_istegi_sayisi(sunucu);
        std::unique_ptr<QMenu> menu(s.satir_menusu(1));
        QVERIFY(menu);
        QStringList metinler;
        for (QAction* a : menu->actions())
            metinler << a->text();
        QCOMPARE(metinler, (QStringList{"Aç", "Sil"}));
        menu->actions().at(1)->trigger();
        QCOMPARE(kancalar.kutular_turu(QStringLiteral("soru")).size(), 1);
        QVERIFY(kancalar.kutular_turu(QStringLiteral("soru")).at(0).metin.startsWith(ad + QStringLiteral(" silinsin mi? 30 gün boyunca")));
        const QString id = sablonlar ? QStringLiteral("s2") : QStringLiteral("w2");
        QTRY_VERIFY([&] {
            for (const KayitliIstek& i : sunucu.istekler())
                if (i.yontem == QLatin1String("DELETE") && i.yol == QStringLiteral("/yazilar/") + id)
                    return true;
            return false;
        }());
        QVERIFY(liste_istegi_bekle(sunucu, once + 1));
        QVERIFY(!s.satir_menusu(5));
        oturum().api.reset();
    }

    // The main window hosts the page under "yazilar"; "+ Yeni > Yazı" shows it and opens a new
    // editor in the main window whose saves reload the page.
    void ana_pencereden_yeni_yazi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        const Kayit avukat = {{"tur", "avukat"}, {"ad", "Ayşe"}, {"soyad", "Işık"}, {"sicil", "1"}};
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu.adres()), avukat);
        SahteKancalar kancalar;
        AnaPencere p(avukat, false);
        p.show();
        const int acik = int(acik_yazilar::hepsi().size());
        p.ust_cubuk()->yeni_eylemleri.value(QStringLiteral("yazi"))->trigger();
        QCOMPARE(p.gecerli(), QStringLiteral("yazilar"));
        auto* masa = qobject_cast<YaziMasasiSayfasi*>(p.sayfa(QStringLiteral("yazilar")));
        QVERIFY(masa);
        QCOMPARE(int(acik_yazilar::hepsi().size()), acik + 1);
        YaziDuzenleyici* e = acik_yazilar::hepsi().last();
        QCOMPARE(e->parentWidget(), &p);
        QVERIFY(!e->yazi_id());
        QTRY_COMPARE(masa->tablo->satir_sayisi(), 2);
        const int once = liste_istegi_sayisi(sunucu);
        emit e->kaydedildi();
        QVERIFY(liste_istegi_bekle(sunucu, once + 1));
        e->close();
        oturum().api.reset();
    }

    void erisilebilirlik()
    {
        YaziMasasiSayfasi s;
        s.resize(1300, 700);
        s.show();
        s.listeyi_doldur(kayit::coz(iki_yazi()));
        QCOMPARE(s.yapay_zeka->text(), QStringLiteral(" Yapay zekâyla yaz"));
        QVERIFY(s.yapay_zeka->toolTip().startsWith(QStringLiteral("Olayı anlat")));
        QCOMPARE(s.yeni->text(), QStringLiteral(" Yeni yazı"));
        QCOMPARE(s.arama->placeholderText(), QStringLiteral("Yazı adında ara"));
        QVERIFY(s.ipucu->text().startsWith(QStringLiteral("İpucu: Word, UDF ya da PDF")));
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
        // The empty-state card with its templates offer.
        s.listeyi_doldur(kayit::coz(BOS_CEVAP));
        s.sablonlara_git->setText(QStringLiteral(" Şablonlarım (1)"));
        dugme_adi_ver(s.sablonlara_git);
        s.sablonlara_git->show();
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
        // The templates empty state.
        s.sablonlari_sec(true);
        s.listeyi_doldur(kayit::coz(BOS_CEVAP));
        QCOMPARE(int(s.icerik_gorunumu()), int(YaziMasasiSayfasi::SABLON_YOK));
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
    }
};

AVELORA_TEST(TstYaziMasasi)
} // namespace tst_yazi_masasi

#include "tst_yazi_masasi.moc"
