// The support page and its feedback form against a scripted server: the length rule before any
// request, the kind on the wire, success and failure boxes, the list's cards ("cevaplandı" and
// the answer only for answered records, escaped), newest answer wins, a failed load that keeps
// the list, the AI status closing the assistant, the serverless view, the main window's page and
// the accessibility sweep.
#include "test_kaydi.h"
#include "destek/destek_sayfasi.h"
#include "destek/geri_bildirim_formu.h"
#include "destek/yardim_asistani.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "ortak/form.h"
#include "oturum.h"
#include "pencere/ana_pencere.h"
#include "saat_dilimi.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_destek_sayfasi {

namespace {

// Sending and listing share this path and differ only in method: POST stores a feedback, GET
// returns the list. Counting requests by path alone would mix the two.
const QString YOL = QStringLiteral("/destek/geri-bildirim");

// The two records differ in what the cards must tell apart: the first has a UTC time and a null
// answer, the second a +03:00 time and an answer containing markup, which must come out escaped.
const QByteArray IKI_KAYIT = R"({"geri_bildirimler":[
  {"id":"7","tur":"sikayet","metin":"Takvim yavaş açılıyor.","ekran":null,"zaman":"2026-03-14T06:05:00Z","cevap":null},
  {"id":"3","tur":"oneri","metin":"Haftalık liste olsun.","ekran":null,"zaman":"2026-03-02T10:30:00+03:00",
   "cevap":"Teşekkürler, <b>sonraki</b> sürümde."}]})";

// Counts since the server was created, not since the last call. Each comparison yields a bool that
// is added as 0 or 1.
int istek_sayisi(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    int n = 0;
    for (const KayitliIstek& i : s.istekler())
        n += i.yontem == yontem && i.yol == yol;
    return n;
}

// Waits up to five seconds for the total to reach n; qWait keeps the event loop running, so the
// widgets can work meanwhile. Because the total is cumulative, a second load is awaited with n =
// 2. True means that the server has seen the request, not that the widget has handled the answer.
bool istek_bekle(const SahteSunucu& s, const QString& yontem, const QString& yol, int n)
{
    QDeadlineTimer son(5000);
    while (istek_sayisi(s, yontem, yol) < n && !son.hasExpired())
        QTest::qWait(10);
    return istek_sayisi(s, yontem, yol) >= n;
}

// Collects labels at any depth below w with their raw text, so a rich text label gives its markup
// and entities, not what the user reads.
QStringList etiketler(QWidget* w)
{
    QStringList l;
    for (QLabel* e : w->findChildren<QLabel*>())
        l << e->text();
    return l;
}

} // namespace

class TstDestekSayfasi : public QObject
{
    Q_OBJECT

    std::unique_ptr<SahteSunucu> sunucu_;
    // Message boxes raised by the code under test are read from its kutular list. A new object for
    // each run makes the size checks start from zero.
    std::unique_ptr<SahteKancalar> kancalar_;

private slots:
    // Runs once for the class, whereas init and cleanup run around every test function and, in
    // data-driven tests, around every row.
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }
    void init()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        kancalar_ = std::make_unique<SahteKancalar>();
        // The widgets are built without arguments, so the global session is what leads them to
        // this test's server. It has to be opened before a form or page is created.
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Elif"}, {"tur", "avukat"}});
    }
    void cleanup()
    {
        // The session goes first and the server last, after the windows that could still talk to
        // it. Qt Test calls cleanup after a failed test too, so no session leaks into the next
        // one.
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
        kancalar_.reset();
        sunucu_.reset();
    }

    // Fewer than five characters once trimmed are refused before anything is sent; five go with
    // the chosen kind ("oneri" unless another is chosen), and success clears, thanks, reloads.
    void gonderme_data()
    {
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("tur");   // segment to click, "" for none
        QTest::addColumn<bool>("gider");
        QTest::addColumn<QString>("giden");
        QTest::newRow("dört harf") << "abcd" << "" << false << "";
        // Seven characters as typed, but "ab c" after trimming: the inner space counts, giving
        // four, one short of the limit.
        QTest::newRow("boşluklarla dört harf") << "  ab c\n" << "" << false << "";
        // Four characters but eight bytes in UTF-8; a limit measured in bytes would wrongly let
        // this row through.
        QTest::newRow("dört Türkçe harf") << "şğüı" << "hata" << false << "";
        QTest::newRow("boş") << "" << "" << false << "";
        // The smallest accepted length: seven characters typed, five left after trimming, and the
        // trimmed form is what must be sent.
        QTest::newRow("beş harf, öneri") << " abcde " << "" << true << "abcde";
        QTest::newRow("şikâyet") << "Takvim yavaş." << "sikayet" << true << "Takvim yavaş.";
        // Only the ends are trimmed; a line break inside the text must reach the server unchanged.
        QTest::newRow("soru, satırlı") << "Nasıl?\nBir de şu?" << "soru" << true << "Nasıl?\nBir de şu?";
    }
    void gonderme()
    {
        QFETCH(QString, yazi);
        QFETCH(QString, tur);
        QFETCH(bool, gider);
        QFETCH(QString, giden);
        // This answers the reload that follows a success. The POST has no script here, so the
        // accepted rows rely on the fake server's default answer counting as success.
        sunucu_->yanit("GET", YOL, 200, R"({"geri_bildirimler":[]})");
        GeriBildirimFormu f;
        QCOMPARE(f.tur->secili(), QStringLiteral("oneri"));
        f.metin_alani->setPlainText(yazi);
        if (!tur.isEmpty())
            f.tur->dugme(tur)->click();
        f.gonder_dugmesi->click();
        if (!gider) {
            // Read straight after the click without waiting: the refusal is decided locally,
            // before any network work.
            QCOMPARE(kancalar_->kutular.size(), 1);
            QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
            QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Geri bildirim"));
            QCOMPARE(kancalar_->kutular[0].metin, QStringLiteral("Önce bir şey yaz."));
            // Compared with the untrimmed input, since a refusal must not touch what the user
            // typed.
            QCOMPARE(f.metin_alani->toPlainText(), yazi);
            // A request sent by mistake would need a moment to arrive; without this pause the
            // empty check could pass too early.
            QTest::qWait(50);
            QVERIFY(sunucu_->istekler().empty());
            return;
        }
        // Checked before the event loop runs again, so the answer cannot have re-enabled the
        // button yet.
        QVERIFY(!f.gonder_dugmesi->isEnabled());   // one send at a time
        QVERIFY(istek_bekle(*sunucu_, "POST", YOL, 1));
        // Index 0 is the POST, because building the form sends nothing and the reload comes only
        // after success.
        const Kayit govde = sunucu_->istekler().at(0).json();
        QCOMPARE(kayit::metin(govde, "tur"), tur.isEmpty() ? QStringLiteral("oneri") : tur);
        QCOMPARE(kayit::metin(govde, "metin"), giden);
        QVERIFY(kayit::bos_mu(govde, "ekran"));
        QCOMPARE(kayit::metin(govde, "surum"), QStringLiteral(AVELORA_SURUM));
        QTRY_COMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Geri bildirim"));
        QCOMPARE(kancalar_->kutular[0].metin, QStringLiteral("Teşekkürler, aldık. Cevap verilince burada görünecek."));
        QVERIFY(f.metin_alani->toPlainText().isEmpty());
        QVERIFY(f.gonder_dugmesi->isEnabled());
        // The reload is a request of its own and may arrive after the box, hence the separate
        // wait.
        QVERIFY(istek_bekle(*sunucu_, "GET", YOL, 1));
    }

    // A refusal keeps the text and says why.
    void gonderme_hatasi()
    {
        sunucu_->yanit("POST", YOL, 400, R"({"detail":{"kod":"tur_gecersiz"}})");
        GeriBildirimFormu f;
        f.metin_alani->setPlainText(QStringLiteral("Bir öneri"));
        f.gonder_dugmesi->click();
        QTRY_COMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Geri bildirim"));
        // Expected through the same code-to-text lookup, so rewording the message does not break
        // this test.
        QCOMPARE(kancalar_->kutular[0].metin, metin(QStringLiteral("tur_gecersiz")));
        QCOMPARE(f.metin_alani->toPlainText(), QStringLiteral("Bir öneri"));
        QVERIFY(f.gonder_dugmesi->isEnabled());
        QCOMPARE(istek_sayisi(*sunucu_, "GET", YOL), 0);
    }

    // One card per record in the server's order: kind chip in lower case, local date, "cevaplandı"
    // and "Avelora:" with the escaped answer only when answered.
    void liste()
    {
        // Card dates are in local time, so the zone is fixed to keep the result independent of the
        // machine. 06:05 UTC is 09:05 on 14 March in Istanbul, but still 13 March in a zone eight
        // hours behind UTC.
        SaatDilimi dilim("Europe/Istanbul");
        GeriBildirimFormu f;
        // The form is never shown here, so isVisible would be false for all its children; isHidden
        // reports the widget's own state.
        QVERIFY(!f.bos->isHidden());
        f.listeyi_doldur(kayit::coz(IKI_KAYIT));
        const QList<QFrame*> k = f.kartlar();
        QCOMPARE(k.size(), 2);
        QVERIFY(f.bos->isHidden());
        const QStringList ilk = etiketler(k[0]), ikinci = etiketler(k[1]);
        QVERIFY2(ilk.contains(QStringLiteral("şikâyet")), qPrintable(ilk.join('|')));
        QVERIFY(ilk.contains(QStringLiteral("14.03.2026")));
        QVERIFY(ilk.contains(QStringLiteral("Takvim yavaş açılıyor.")));
        QVERIFY(!ilk.contains(QStringLiteral("cevaplandı")));
        QVERIFY(!k[0]->findChild<QLabel*>(QStringLiteral("cevap")));
        QVERIFY(ikinci.contains(QStringLiteral("öneri")));
        QVERIFY(ikinci.contains(QStringLiteral("02.03.2026")));
        QVERIFY(ikinci.contains(QStringLiteral("cevaplandı")));
        QLabel* cevap = k[1]->findChild<QLabel*>(QStringLiteral("cevap"));
        QVERIFY(cevap);
        // The bold prefix is the form's own markup, while the server's text is escaped: its <b>
        // becomes &lt;b&gt; and is displayed literally.
        QCOMPARE(cevap->text(), QStringLiteral("<b>Avelora:</b> Teşekkürler, &lt;b&gt;sonraki&lt;/b&gt; sürümde."));
        // The accessible name is read out as plain text, so it carries neither the prefix's tags
        // nor the entities.
        QCOMPARE(cevap->accessibleName(), QStringLiteral("Avelora: Teşekkürler, <b>sonraki</b> sürümde."));
        QCOMPARE(k[1]->objectName(), QStringLiteral("kart"));
        int sol, ust, sag, alt;
        k[1]->layout()->getContentsMargins(&sol, &ust, &sag, &alt);
        QCOMPARE(QList<int>({sol, ust, sag, alt}), QList<int>({12, 8, 12, 8}));

        // Redrawn, not added to; an empty answer shows the empty line; a bad date shows "—".
        f.listeyi_doldur(kayit::coz(R"({"geri_bildirimler":[{"id":"1","tur":"hata","metin":"x","zaman":"dün"}]})"));
        // One card, not three: each fill replaces the cards of the fill before.
        QCOMPARE(f.kartlar().size(), 1);
        QVERIFY(etiketler(f.kartlar()[0]).contains(QStringLiteral("—")));
        f.listeyi_doldur(kayit::coz(R"({"geri_bildirimler":[]})"));
        QCOMPARE(f.kartlar().size(), 0);
        QVERIFY(!f.bos->isHidden());
        QCOMPARE(f.bos->text(), QStringLiteral("Henüz bir şey göndermedin."));
    }

    // A failed load leaves the list as it was, silently; an older answer never replaces a newer one.
    void yenileme()
    {
        sunucu_->yanit("GET", YOL, 200, IKI_KAYIT);
        GeriBildirimFormu f;
        f.yenile();
        QTRY_COMPARE(f.kartlar().size(), 2);
        // Replaces the answer for later GETs, so the first load fills two cards and the second one
        // fails.
        sunucu_->yanit("GET", YOL, 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        f.yenile();
        QVERIFY(istek_bekle(*sunucu_, "GET", YOL, 2));
        // The request being seen does not mean its failure has been handled; the pause gives a
        // wrong clearing or a box time to show.
        QTest::qWait(200);
        QCOMPARE(f.kartlar().size(), 2);
        QVERIFY(kancalar_->kutular.isEmpty());

        SahteYanit eski = SahteYanit::json(200, IKI_KAYIT);
        // A gated answer is held by the server until birak is called with the same name, which
        // lets the test choose the order of arrival.
        eski.kapi = QStringLiteral("eski");
        eski.kez = 1;
        sunucu_->yanit("GET", YOL, 200, R"({"geri_bildirimler":[]})");
        // Scripted after the lasting empty list and limited to one use, so the next GET takes this
        // held answer and the one after it gets the empty list.
        sunucu_->yanit("GET", YOL, eski);
        f.yenile();
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("eski"), 1));
        f.yenile();
        // The second load overtakes the held first one and empties the list. When the old answer
        // with two records is then released, the count must stay 0 rather than return to 2.
        QTRY_COMPARE(f.kartlar().size(), 0);
        sunucu_->birak(QStringLiteral("eski"));
        QTest::qWait(300);
        QCOMPARE(f.kartlar().size(), 0);
    }

    // Each showing reloads the list and asks the AI status, which may close the assistant.
    void gosterince_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("yz");
        QTest::addColumn<QString>("neden");   // "" when the assistant stays open
        QTest::newRow("çalışan") << 200 << QByteArray(R"({"yalniz_avukat":true,"anahtar_var":true})")
                                 << metin(QStringLiteral("yz_yalniz_avukat"));
        // Both reasons to close apply here; the lawyers-only text must win over the missing key.
        QTest::newRow("çalışan, anahtar yok") << 200 << QByteArray(R"({"yalniz_avukat":true,"anahtar_var":false})")
                                              << metin(QStringLiteral("yz_yalniz_avukat"));
        QTest::newRow("anahtar yok") << 200 << QByteArray(R"({"yalniz_avukat":false,"anahtar_var":false})")
                                     << metin(QStringLiteral("yz_kapali"));
        QTest::newRow("açık") << 200 << QByteArray(R"({"yalniz_avukat":false,"anahtar_var":true})") << "";
        // A failed status request is no reason to close: the assistant stays open and no box
        // appears.
        QTest::newRow("durum alınamadı") << 500 << QByteArray(R"({"detail":{"kod":"sunucu_hatasi"}})") << "";
    }
    void gosterince()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, yz);
        QFETCH(QString, neden);
        sunucu_->yanit("GET", YOL, 200, IKI_KAYIT);
        sunucu_->yanit("GET", "/yz/durum", durum, yz);
        DestekSayfasi s;
        // Kept from before the page is shown, to prove later that an open assistant's caption was
        // left alone.
        const QString aciklama = s.asistan->aciklama->text();
        s.resize(1400, 800);
        s.show();
        QVERIFY(istek_bekle(*sunucu_, "GET", "/yz/durum", 1));
        QTRY_COMPARE(s.form->kartlar().size(), 2);
        if (neden.isEmpty()) {
            // Staying open produces no change to wait for, so a short pause gives a wrong closing
            // the chance to happen.
            QTest::qWait(100);
            QVERIFY(!s.asistan->kapali_mi());
            QCOMPARE(s.asistan->aciklama->text(), aciklama);
            QVERIFY(s.asistan->girdi->isEnabled() && s.asistan->gonder_dugmesi->isEnabled());
        } else {
            QTRY_VERIFY(s.asistan->kapali_mi());
            QCOMPARE(s.asistan->aciklama->text(), neden);
            QVERIFY(!s.asistan->girdi->isEnabled());
            QVERIFY(!s.asistan->gonder_dugmesi->isEnabled());
            for (QPushButton* b : s.asistan->ornekler)
                QVERIFY(!b->isEnabled());
            // The feedback form stays usable.
            QVERIFY(s.form->gonder_dugmesi->isEnabled() && s.form->metin_alani->isEnabled());
        }
        QVERIFY(kancalar_->kutular.isEmpty());
        s.hide();
        s.show();
        // The first showing made one GET, so a total of two proves that showing the page again
        // reloads the list.
        QVERIFY(istek_bekle(*sunucu_, "GET", YOL, 2));
    }

    // Serverless: nothing is asked, nothing closes, the form refuses nothing silently.
    void sunucusuz()
    {
        // Only the client is dropped; the fake server keeps running, so its empty request list
        // below really shows that nothing was sent.
        oturum().api.reset();
        DestekSayfasi s;
        s.show();
        QTest::qWait(100);
        QVERIFY(!s.asistan->kapali_mi());
        QCOMPARE(s.form->kartlar().size(), 0);
        QVERIFY(sunucu_->istekler().empty());
    }

    // The main window shows this page for "destek", serverless too.
    void ana_pencerede()
    {
        oturum().api.reset();
        AnaPencere p(Kayit{{"ad", "Elif"}, {"soyad", "Aydın"}, {"tur", "avukat"}}, true);
        p.git(QStringLiteral("destek"));
        auto* s = qobject_cast<DestekSayfasi*>(p.sayfa(QStringLiteral("destek")));
        // The cast gives null if another kind of page stands under this name, so this checks the
        // page's type as well as its presence.
        QVERIFY(s);
        QCOMPARE(p.gecerli(), QStringLiteral("destek"));
    }

    // Every control named and reachable; Tab runs through the assistant, then the form.
    void erisilebilirlik()
    {
        sunucu_->yanit("GET", YOL, 200, IKI_KAYIT);
        // The status keeps the assistant open: Qt's Tab key skips disabled widgets, so a closed
        // one would drop out of the order checked below.
        sunucu_->yanit("GET", "/yz/durum", 200, R"({"yalniz_avukat":false,"anahtar_var":true})");
        DestekSayfasi s;
        s.resize(1400, 800);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // Waits for the cards so that the sweep covers them too, not just the empty form.
        QTRY_COMPARE(s.form->kartlar().size(), 2);
        ERISIM_EKSIKSIZ(&s);
        const QList<QWidget*> sira = erisim::sekme_sirasi(&s);
        // indexOf gives -1 for a widget missing from the order, and -1 would pass the "less than"
        // check below. With this one at 0 or more, the two comparisons also prove that the later
        // widgets are present.
        QVERIFY(sira.indexOf(s.asistan->gonder_dugmesi) >= 0);
        QVERIFY(sira.indexOf(s.asistan->gonder_dugmesi) < sira.indexOf(s.form->metin_alani));
        QVERIFY(sira.indexOf(s.form->metin_alani) < sira.indexOf(s.form->gonder_dugmesi));
        QCOMPARE(s.form->metin_alani->accessibleName(), QStringLiteral("Geri bildirim metni"));
        // Tab leaves the text field instead of typing a tab into it.
        QVERIFY(s.form->metin_alani->tabChangesFocus());
    }
};

AVELORA_TEST(TstDestekSayfasi)

} // namespace tst_destek_sayfasi

#include "tst_destek_sayfasi.moc"
