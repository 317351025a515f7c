// The connections page: the search's hints and answers, sending, answering and removing requests,
// what an office employee's rows offer, and the page's reloads (newest answer wins, `degisti`
// only for a change). Against the local server, with three accounts: the lawyer Deniz Yılmaz,
// her colleague Selin Ak and the office employee Ece Kara; the hint and load-failure checks use
// the scripted server, which logs every request.

#include "test_kaydi.h"
#include "bag_yardim.h"
#include "baglantilar/baglantilar_sayfasi.h"
#include "baglantilar/kisi_satiri.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "ortak/form.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace tst_baglantilar_sayfasi {

using namespace bag_test;

namespace {

const QString PAROLA = QStringLiteral("Gizli-Parola-123");

// The visible person rows of the page, in order, by name.
QStringList satir_adlari(const QWidget* kok)
{
    // Pending events run first, so rows that were just put into a layout count. Visibility is
    // asked relative to the window and not the screen, so the rows of a page that was never shown
    // are found as well; only rows hidden within the page are left out.
    isle();
    QStringList l;
    for (const KisiSatiri* s : kok->findChildren<KisiSatiri*>())
        if (s->isVisibleTo(kok->window()))
            l.append(kisi_adi(s->kisi()));
    return l;
}

// Finds the first visible row whose displayed name is `ad`, for example "Av. Selin Ak" for a
// lawyer but plain "Ece Kara" for an office employee. Null if there is none, so a test can poll
// with it while an answer is on its way. After a reload the row is looked up again, because a
// rebuild hides the old ones.
KisiSatiri* satir(const QWidget* kok, const QString& ad)
{
    isle();
    for (KisiSatiri* s : kok->findChildren<KisiSatiri*>())
        if (s->isVisibleTo(kok->window()) && kisi_adi(s->kisi()) == ad)
            return s;
    return nullptr;
}

// Text of the visible label with the object name "sonuc_yazisi", where the page puts both the
// search hints and the notice after sending. It is empty while no such label is visible, which
// lets QTRY_COMPARE keep polling until the text comes.
QString sonuc_yazisi(const BaglantilarSayfasi& p)
{
    isle();
    for (const QLabel* e : p.findChildren<QLabel*>(QStringLiteral("sonuc_yazisi")))
        if (e->isVisibleTo(p.window()))
            return e->text();
    return {};
}

} // namespace

// Runs the page against one server that all test functions share. Qt Test calls the slots in the
// order of their declaration, and from `istek_gonderilir` on each builds on what the earlier ones
// left: Deniz's request to Selin is sent, seen by Selin, accepted, and at the end removed. Moving,
// skipping or running one of these alone changes the counts the later ones expect. The tests
// before them only search or use their own scripted server, so they leave no connections behind.
class TstBaglantilarSayfasi : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    // Records the message boxes and supplies the answers to questions, so that no real box stops a
    // test. It is created in `initTestCase`, after the test environment is prepared.
    std::unique_ptr<SahteKancalar> kancalar_;
    // Each account keeps its own client from its login, so `gir` can switch the session between
    // them without logging in again, and a test can ask the server directly as one of them.
    Hesap deniz_, selin_, ece_;
    QString ece_kodu_;

    // A shown page of the account in session, after its first load.
    std::unique_ptr<BaglantilarSayfasi> sayfa_ac()
    {
        // The spy is attached before `show()`, because showing the page starts its first load.
        // Null means that no load finished within BEKLEME; the QVERIFY macros cannot be used in a
        // function that returns a value, so the callers check the pointer.
        auto p = std::make_unique<BaglantilarSayfasi>();
        QSignalSpy yuklendi(p.get(), &BaglantilarSayfasi::yuklendi);
        p->resize(900, 800);
        p->show();
        if (!QTest::qWaitFor([&] { return !yuklendi.isEmpty(); }, BEKLEME))
            return nullptr;
        return p;
    }


    // Fills in a lawyer search and starts it by calling `ara()` directly. The answer arrives later
    // through the event loop, so callers poll for the row or the text.
    static void avukat_ara(BaglantilarSayfasi* p, const QString& baro, const QString& sicil)
    {
        p->tur_secici->sec(QStringLiteral("avukat"));
        kutuyu_sec(p->baro_kutusu, baro);
        p->sicil->setText(sicil);
        p->ara();
    }

    // Fails with the title and text of the first warning recorded in this test function. A failing
    // QVERIFY2 returns only from this helper and not from the test that called it, which is why
    // the tests call it as their last step.
    void uyari_yok()
    {
        const auto u = kancalar_->kutular_turu(QStringLiteral("uyari"));
        QVERIFY2(u.isEmpty(), u.isEmpty() ? "" : qPrintable(u.first().baslik + ": " + u.first().metin));
    }

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        kancalar_ = std::make_unique<SahteKancalar>();
        // A skip here skips all the test functions of the class.
        if (YerelSunucu::program().isEmpty())
            QSKIP("the local development server is not built");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        // Each login replaces the program's session, so `oturumdan()` must copy it before the next
        // login. Selin's bar and number are given explicitly because the searches below look for
        // exactly "ankara" and "12345".
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("selin@ak.av.tr"), PAROLA,
                                       Kayit{{"ad", "Selin"}, {"soyad", "Ak"}, {"baro_kodu", "ankara"}, {"sicil_no", "12345"}}));
        selin_ = oturumdan();
        QVERIFY(sunucu_.calisan_oturumu(QStringLiteral("ece@buro.com"), PAROLA));
        ece_ = oturumdan();
        // The code comes from the employee's profile and not from a constant. It has no "id." in
        // front; the test that types it adds that.
        ece_kodu_ = kayit::metin(ece_.profil, "calisan_id");
        QVERIFY(!ece_kodu_.isEmpty());
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("deniz@yilmaz.av.tr"), PAROLA));
        deniz_ = oturumdan();
    }

    // Runs before every test function and data row, so `uyari_yok` and the box checks see only the
    // boxes of the current one. Queued answers to questions are not cleared here: a test has to
    // use up what it enqueues.
    void init() { kancalar_->kutular.clear(); }

    void cleanupTestCase()
    {
        // The server stops last, after the windows and the session that use it are gone.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
        sunucu_.durdur();
    }

    // Incomplete searches show their hint and send nothing.
    void eksik_arama_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("baro");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ipucu");
        const QString avukat = QStringLiteral("Baroyu seç ve sicil numarasını yaz.");
        QTest::newRow("baro_secilmedi") << "avukat" << "" << "12345" << "" << avukat;
        // A number made only of blanks counts as empty.
        QTest::newRow("sicil_bos") << "avukat" << "ankara" << "   " << "" << avukat;
        // The filled employee code must not help a lawyer search: only the fields of the chosen
        // kind count. The row below checks the same the other way round, with bar and number
        // filled in but a blank code.
        QTest::newRow("ikisi_bos") << "avukat" << "" << "" << "id.482913" << avukat;
        QTest::newRow("kod_bos") << "calisan" << "ankara" << "12345" << "  " << QStringLiteral("Çalışan kimliğini yaz.");
    }
    void eksik_arama()
    {
        QFETCH(QString, tur);
        QFETCH(QString, baro);
        QFETCH(QString, sicil);
        QFETCH(QString, kod);
        QFETCH(QString, ipucu);
        SahteSunucu sahte;
        gir(deniz_);
        Hesap sahte_hesap = deniz_;
        sahte_hesap.api = std::make_shared<ApiIstemcisi>(sahte.adres());
        // From here on the session's client points at the scripted server, so a request from the
        // page would appear in its log. `gir` has already loaded the work areas through the real
        // client, so that call cannot be mistaken for one of the page's.
        oturum().ac(sahte_hesap.api, deniz_.profil, deniz_.referans, deniz_.listeler);
        BaglantilarSayfasi p;   // not shown: no load
        p.tur_secici->sec(tur);
        // An empty `baro` leaves the box as a new page has it, with no bar chosen.
        if (!baro.isEmpty())
            kutuyu_sec(p.baro_kutusu, baro);
        p.sicil->setText(sicil);
        p.calisan_kodu->setText(kod);
        p.ara_dugmesi->click();
        QCOMPARE(sonuc_yazisi(p), ipucu);
        QTest::qWait(50);   // a request would have been sent by now
        QVERIFY(sahte.istekler().empty());
    }

    // A failed load shows its text under "Bağlantılar"; the lists stay empty.
    void yukleme_hatasi()
    {
        SahteSunucu sahte;
        sahte.yanit(QStringLiteral("GET"), QStringLiteral("/baglantilar"), 403, R"({"detail":{"kod":"oturum_gecersiz"}})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sahte.adres()), deniz_.profil, deniz_.referans, deniz_.listeler);
        BaglantilarSayfasi p;
        p.show();
        QTRY_VERIFY_WITH_TIMEOUT(!kancalar_->kutular_turu(QStringLiteral("uyari")).isEmpty(), BEKLEME);
        const auto u = kancalar_->kutular_turu(QStringLiteral("uyari")).first();
        QCOMPARE(u.baslik, QStringLiteral("Bağlantılar"));
        QCOMPARE(u.metin, metin(QStringLiteral("oturum_gecersiz")));
        // No answer has ever been stored, since this was the page's first load.
        QVERIFY(!p.son_cevap());
        QVERIFY(satir_adlari(&p).isEmpty());
    }

    // Two loads overlap: the answer of the later one stays even when the earlier arrives last.
    void yeni_cevap_kazanir()
    {
        SahteSunucu sahte;
        SahteYanit eski = SahteYanit::json(
            200, R"({"gelen":[],"giden":[],"baglantilar":[{"id":"1","durum":"kabul","kisi":{"id":"e","tur":"avukat","ad":"Eski","soyad":"Cevap"},"istek_zamani":"2026-01-01T10:00:00Z"}]})");
        // The gate holds this answer back until `birak` is called with the same name, which fixes
        // the order of arrival without relying on timing.
        eski.kapi = QStringLiteral("eski");
        sahte.yanit(QStringLiteral("GET"), QStringLiteral("/baglantilar"), eski);
        oturum().ac(std::make_shared<ApiIstemcisi>(sahte.adres()), deniz_.profil, deniz_.referans, deniz_.listeler);
        // Not shown, so the only loads are the two `yenile()` calls below.
        BaglantilarSayfasi p;
        p.yenile();
        // The first request must already be held at the gate before the script changes; otherwise
        // it could be given the new answer and the two loads would not overlap.
        QVERIFY(sahte.bekleyenleri_bekle(QStringLiteral("eski"), 1));
        sahte.yanit(QStringLiteral("GET"), QStringLiteral("/baglantilar"), 200,
                    R"({"gelen":[],"giden":[],"baglantilar":[{"id":"2","durum":"kabul","kisi":{"id":"y","tur":"avukat","ad":"Yeni","soyad":"Cevap"},"istek_zamani":"2026-01-02T10:00:00Z"}]})");
        // The first load is still held, so the first signal this spy sees belongs to the second
        // one.
        QSignalSpy yuklendi(&p, &BaglantilarSayfasi::yuklendi);
        p.yenile();
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), BEKLEME);
        sahte.birak(QStringLiteral("eski"));
        QVERIFY(sahte.istek_bekle(2));
        QTest::qWait(200);   // time for the late answer to be delivered (and dropped)
        QCOMPARE(satir_adlari(&p), QStringList{QStringLiteral("Av. Yeni Cevap")});
        // The stored answer must be the newer one too, not only the rows drawn from it.
        QCOMPARE(kayit::metin(kayit::liste(*p.son_cevap(), "baglantilar").at(0), "id"), QStringLiteral("2"));
    }

    // Searching for oneself shows the server's "kendin" text; an unknown number the not-found text.
    void arama_sonuclari_data()
    {
        QTest::addColumn<QString>("baro");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("beklenen");
        // Istanbul and 48213 are Deniz's own bar and number, and she is the one searching.
        QTest::newRow("kendin") << "istanbul" << "48213" << metin(QStringLiteral("kendin"));
        QTest::newRow("bulunamadi") << "ankara" << "99999"
                                    << QStringLiteral("Bu bilgilerle Avelora kullanan biri bulunamadı. Bilgileri kontrol "
                                                      "et; karşı taraf henüz hesap açmamış olabilir.");
        // 12345 is Selin's number, but at Ankara: bar and number have to match together.
        QTest::newRow("baska_baro") << "istanbul" << "12345"
                                    << QStringLiteral("Bu bilgilerle Avelora kullanan biri bulunamadı. Bilgileri kontrol "
                                                      "et; karşı taraf henüz hesap açmamış olabilir.");
    }
    void arama_sonuclari()
    {
        QFETCH(QString, baro);
        QFETCH(QString, sicil);
        QFETCH(QString, beklenen);
        gir(deniz_);
        BaglantilarSayfasi p;
        avukat_ara(&p, baro, sicil);
        QTRY_COMPARE_WITH_TIMEOUT(sonuc_yazisi(p), beklenen, BEKLEME);
        QVERIFY(satir_adlari(&p).isEmpty());
    }

    // Deniz finds Selin, sends a request: the notice, cleared fields, Selin under the sent requests.
    void istek_gonderilir()
    {
        gir(deniz_);
        auto p = sayfa_ac();
        QVERIFY(p);
        // The blanks around the number are dropped: the search still finds Selin, registered as
        // 12345.
        avukat_ara(p.get(), QStringLiteral("ankara"), QStringLiteral(" 12345 "));
        QTRY_VERIFY_WITH_TIMEOUT(satir(p.get(), QStringLiteral("Av. Selin Ak")), BEKLEME);
        KisiSatiri* bulunan = satir(p.get(), QStringLiteral("Av. Selin Ak"));
        QCOMPARE(bulunan->kimlik->text(), QStringLiteral("Ankara Barosu · sicil no. 12345"));
        const auto gonder = gorunen_dugmeler(bulunan, QStringLiteral("Bağlantı isteği gönder"));
        QCOMPARE(gonder.size(), 1);
        ERISIM_EKSIKSIZ(p.get());
        SEKME_SIRASI_GORSEL(p.get());
        gonder.first()->click();
        QTRY_COMPARE_WITH_TIMEOUT(sonuc_yazisi(*p),
                                  QStringLiteral("İstek gönderildi. Karşı taraf kabul edince Bağlantılarım'da görünecek."),
                                  BEKLEME);
        QVERIFY(p->sicil->text().isEmpty());
        QVERIFY(p->calisan_kodu->text().isEmpty());
        // Waited for separately from the notice, because the lists come with a reload of their
        // own.
        QTRY_VERIFY_WITH_TIMEOUT(gorunen_yazilar(p.get()).contains(QStringLiteral("Gönderdiğim istekler (1)")), BEKLEME);
        KisiSatiri* giden = satir(p.get(), QStringLiteral("Av. Selin Ak"));
        QVERIFY(giden);
        QVERIFY(gorunen_yazilar(giden).contains(QStringLiteral("bekliyor")));
        QCOMPARE(gorunen_dugmeler(giden, QStringLiteral("Geri çek")).size(), 1);
        // A request that is still waiting does not count as a connection.
        QVERIFY(gorunen_yazilar(p.get()).contains(QStringLiteral("Henüz bağlantın yok. Yukarıdan meslektaşını ya da büro çalışanını bul.")));
        uyari_yok();
    }

    // Selin finds Deniz, who sent her a request: "istek bekliyor" instead of the request button.
    void gelen_istek_bekliyor_gorunur()
    {
        gir(selin_);
        auto p = sayfa_ac();
        QVERIFY(p);
        QVERIFY(gorunen_yazilar(p.get()).contains(QStringLiteral("Gelen istekler (1)")));
        avukat_ara(p.get(), QStringLiteral("istanbul"), QStringLiteral("48213"));
        QTRY_VERIFY_WITH_TIMEOUT(!p->findChildren<QLabel*>().isEmpty() &&
                                     gorunen_yazilar(p.get()).contains(QStringLiteral("istek bekliyor")),
                                 BEKLEME);
        QVERIFY(gorunen_dugmeler(p.get(), QStringLiteral("Bağlantı isteği gönder")).isEmpty());
    }

    // Accepting moves Deniz to "Bağlantılarım", drops the incoming section and emits `degisti`.
    void kabul_satiri_tasir()
    {
        gir(selin_);
        auto p = sayfa_ac();
        QVERIFY(p);
        QSignalSpy degisti(p.get(), &BaglantilarSayfasi::degisti);
        QSignalSpy yuklendi(p.get(), &BaglantilarSayfasi::yuklendi);
        // `yuklendi` reports every finished load, `degisti` only one whose answer differs, so this
        // reload must give the first signal without the second.
        p->yenile();   // the same answer again: no change
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), BEKLEME);
        QVERIFY(degisti.isEmpty());
        QVERIFY(gorunen_yazilar(p.get()).contains(QStringLiteral("Bağlantılarım (0)")));
        const auto kabul = gorunen_dugmeler(p.get(), QStringLiteral("Kabul et"));
        QCOMPARE(kabul.size(), 1);
        kabul.first()->click();
        QVERIFY(!kabul.first()->isEnabled());   // no second answer while the first is on its way
        QTRY_VERIFY_WITH_TIMEOUT(!degisti.isEmpty(), BEKLEME);
        const QStringList yazilar = gorunen_yazilar(p.get());
        QVERIFY(!yazilar.contains(QStringLiteral("Gelen istekler (1)")));
        QVERIFY(yazilar.contains(QStringLiteral("Bağlantılarım (1)")));
        KisiSatiri* deniz = satir(p.get(), QStringLiteral("Av. Deniz Yılmaz"));
        QVERIFY(deniz);
        QVERIFY(deniz->tiklanir());
        QCOMPARE(deniz->toolTip(), QStringLiteral("Paylaşım ve yetkiler: dosyalar"));
        QCOMPARE(gorunen_dugmeler(deniz, QStringLiteral("Paylaş")).size(), 1);
        QVERIFY(deniz->ek->text().startsWith(QStringLiteral("Bağlantı: ")));
        ERISIM_EKSIKSIZ(p.get());
        uyari_yok();
    }

    // Deniz finds Ece by her code as typed; Ece accepts: her rows have no share button and
    // no click opens a dialog, while Deniz's row for her offers both.
    void calisan_paylasim_acamaz()
    {
        gir(deniz_);
        auto p = sayfa_ac();
        QVERIFY(p);
        p->tur_secici->sec(QStringLiteral("calisan"));
        p->calisan_kodu->setText(QStringLiteral("id.") + ece_kodu_);
        QTest::keyClick(p->calisan_kodu, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(satir(p.get(), QStringLiteral("Ece Kara")), BEKLEME);
        QCOMPARE(satir(p.get(), QStringLiteral("Ece Kara"))->kimlik->text(),
                 QStringLiteral("Büro çalışanı · İstanbul · id.") + ece_kodu_);
        // The found row's button, made after the lists below it, still comes before them.
        QVERIFY(gorunen_yazilar(p.get()).contains(QStringLiteral("Bağlantılarım (1)")));
        SEKME_SIRASI_GORSEL(p.get());
        gorunen_dugmeler(p.get(), QStringLiteral("Bağlantı isteği gönder")).value(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(gorunen_yazilar(p.get()).contains(QStringLiteral("Gönderdiğim istekler (1)")), BEKLEME);
        // Deniz's page is closed before the session passes to Ece.
        p.reset();

        gir(ece_);
        auto e = sayfa_ac();
        QVERIFY(e);
        const auto kabul = gorunen_dugmeler(e.get(), QStringLiteral("Kabul et"));
        QCOMPARE(kabul.size(), 1);
        kabul.first()->click();
        QTRY_VERIFY_WITH_TIMEOUT(gorunen_yazilar(e.get()).contains(QStringLiteral("Bağlantılarım (1)")), BEKLEME);
        KisiSatiri* deniz = satir(e.get(), QStringLiteral("Av. Deniz Yılmaz"));
        int acilan = 0;
        // Stands in for opening the sharing dialog and only counts the calls.
        e->paylasim_ac = [&acilan](const Kayit&) { ++acilan; };
        QVERIFY(gorunen_dugmeler(e.get(), QStringLiteral("Paylaş")).isEmpty());
        QCOMPARE(gorunen_dugmeler(deniz, QStringLiteral("Kaldır")).size(), 1);
        QVERIFY(!deniz->tiklanir());
        QVERIFY(deniz->toolTip().isEmpty());
        // The click lands on the name label inside the row, so this covers clicks on a row's
        // children as well.
        QTest::mouseClick(deniz->ad, Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(acilan, 0);
        ERISIM_EKSIKSIZ(e.get());
        e.reset();

        gir(deniz_);
        p = sayfa_ac();
        QVERIFY(p);
        KisiSatiri* ece = satir(p.get(), QStringLiteral("Ece Kara"));
        QVERIFY(ece);
        // For an office employee the sharing covers sections too, while the tooltip of a lawyer's
        // row names only case files.
        QCOMPARE(ece->toolTip(), QStringLiteral("Paylaşım ve yetkiler: dosya ve bölümler"));
        QList<Kayit> acilanlar;
        p->paylasim_ac = [&acilanlar](const Kayit& k) { acilanlar.append(k); };
        QTest::mouseClick(ece->ad, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(acilanlar.size(), 1, BEKLEME);
        // The callback receives the person's record, so the id is that of Ece's account and not of
        // the connection.
        QCOMPARE(kayit::metin(acilanlar.first(), "id"), ece_.id());
        uyari_yok();
    }

    // "Kaldır" and "Geri çek" ask first; "Hayır" keeps the connection, "Evet" removes it.
    void kaldirma_sorar()
    {
        gir(selin_);
        auto p = sayfa_ac();
        QVERIFY(p);
        KisiSatiri* deniz = satir(p.get(), QStringLiteral("Av. Deniz Yılmaz"));
        QVERIFY(deniz);
        // The answer is queued before the click, because the question is asked during `click()`
        // itself; the box can therefore be checked right after it.
        kancalar_->soru_cevaplari.enqueue(false);
        gorunen_dugmeler(deniz, QStringLiteral("Kaldır")).value(0)->click();
        const auto sorular = kancalar_->kutular_turu(QStringLiteral("soru"));
        QCOMPARE(sorular.size(), 1);
        QCOMPARE(sorular.first().baslik, QStringLiteral("Bağlantı"));
        QCOMPARE(sorular.first().metin, QStringLiteral("Av. Deniz Yılmaz ile bağlantın kaldırılsın mı?"));
        // Asks the server through Selin's own client, so a page that merely failed to redraw
        // cannot hide a removal. One is left because Ece is connected with Deniz, not with Selin.
        QCOMPARE(kayit::liste(selin_.api->baglantilar(), "baglantilar").size(), size_t(1));

        kancalar_->soru_cevaplari.enqueue(true);
        // "Hayır" caused no rebuild, so the same row and its button are used again.
        gorunen_dugmeler(deniz, QStringLiteral("Kaldır")).value(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(gorunen_yazilar(p.get()).contains(QStringLiteral("Bağlantılarım (0)")), BEKLEME);
        QVERIFY(kayit::liste(selin_.api->baglantilar(), "baglantilar").empty());
        uyari_yok();
    }
};

AVELORA_TEST(TstBaglantilarSayfasi)

} // namespace tst_baglantilar_sayfasi

#include "tst_baglantilar_sayfasi.moc"
