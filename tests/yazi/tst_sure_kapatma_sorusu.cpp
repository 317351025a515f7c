// The question after an export: its look and texts, which deadline it ticks, "Henüz göndermedim"
// marking nothing, marking exactly the ticked deadlines and reporting only after the server has
// answered (with the number actually marked, and the failures by name), and the opener that asks
// only when the case file has pending deadlines.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"
#include "yazi/sure_kapatma_sorusu.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_sure_kapatma_sorusu {

namespace {

// Builds pending deadlines with the ids 31, 32, 33 and kalan_gun 14, 4, -6, which the box shows as
// "14 gün kaldı", "4 gün kaldı" and "geçti". They all have the same last day, so the remaining
// days shown come from kalan_gun and not from the date.
QList<Kayit> sureler(const QStringList& basliklar)
{
    QList<Kayit> l;
    for (int i = 0; i < basliklar.size(); ++i)
        l.append(Kayit{{"id", ss(QString::number(31 + i))}, {"baslik", ss(basliklar[i])}, {"son_gun", "2026-03-18"},
                       {"kalan_gun", 14 - 10 * i}, {"durum", "bekliyor"}});
    return l;
}

// With YAZI, the second title shares "Bilirkişi", "raporuna" and "itiraz", so id 32 is the one
// ticked in advance in the tests that use this pair.
const QStringList UC = {"Cevap dilekçesi", "Bilirkişi raporuna itiraz süresi", "Keşif avansı"};
const QString YAZI = QStringLiteral("Bilirkişi raporuna itiraz Dilekçe");

// The marking requests as "path body" strings, so one comparison covers the deadline's id and the
// status sent. Other requests, such as the GET of the opener, are left out.
QStringList isaretlemeler(const SahteSunucu& s)
{
    QStringList l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == QLatin1String("POST") && i.cozulmus_yol.startsWith(QStringLiteral("/sureler/")))
            l << i.cozulmus_yol + u' ' + qs(i.json().dump());
    return l;
}

// In the order of the check boxes, which is the order of the deadlines passed in.
QList<bool> secimler(const SureKapatmaSorusu& d)
{
    QList<bool> l;
    for (const QCheckBox* k : d.kutular)
        l << k->isChecked();
    return l;
}

} // namespace

// Message boxes are caught by the fake hooks and read from kancalar_->kutular, so no test has to
// click one away. The question itself is a real dialog.
class TstSureKapatmaSorusu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        // A fresh server per test also means an empty request log, which the checks for "nothing
        // was sent" rely on.
        sunucu_ = std::make_unique<SahteSunucu>();
        kancalar_ = std::make_unique<SahteKancalar>();
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"tur", "avukat"}, {"ad", "Test"}});
    }
    void cleanup()
    {
        // Windows are closed while the session and the server still exist; the server goes last.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
        sunucu_.reset();
    }

    void gorunum()
    {
        SureKapatmaSorusu d(nullptr, sureler(UC), YAZI);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Süre yapıldı mı?"));
        QCOMPARE(d.layout()->contentsMargins(), QMargins(20, 18, 20, 16));
        QCOMPARE(d.layout()->spacing(), 10);
        QStringList yazilar;
        for (const QLabel* l : d.findChildren<QLabel*>())
            yazilar << l->text();
        // Comparing the whole list also proves that the dialog has no further label.
        QCOMPARE(yazilar, (QStringList{"Bu dosyada bekleyen süre var",
                                       "Dilekçeyi UYAP'tan gönderdiysen ilgili süreyi \"yapıldı\" olarak işaretleyebilirim. "
                                       "Program UYAP'a bağlı olmadığı için gönderildiğini bilemez; emin değilsen \"Henüz "
                                       "göndermedim\" de, süre takipte kalır."}));
        QStringList kutular;
        for (const QCheckBox* k : d.kutular)
            kutular << k->text();
        // The date is turned from 2026-03-18 into 18.03.2026, and a negative number of days reads
        // "geçti" instead of a count.
        QCOMPARE(kutular, (QStringList{"Cevap dilekçesi · son gün 18.03.2026 (14 gün kaldı)",
                                       "Bilirkişi raporuna itiraz süresi · son gün 18.03.2026 (4 gün kaldı)",
                                       "Keşif avansı · son gün 18.03.2026 (geçti)"}));
        QCOMPARE(d.gondermedim->text(), QStringLiteral("Henüz göndermedim"));
        // The harmless answer is the default, so an Enter pressed out of habit cannot mark a
        // deadline as done.
        QVERIFY(d.gondermedim->isDefault());
        QVERIFY(!d.isaretle->isDefault());
        QCOMPARE(d.isaretle->text(), QStringLiteral(" Evet, gönderdim: seçilenleri yapıldı yap"));
        QCOMPARE(d.isaretle->objectName(), QStringLiteral("birincil"));
        QVERIFY(!d.isaretle->icon().isNull());
        // Enter takes the default: nothing is marked.
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Gives a request sent by mistake time to reach the server before the log is checked.
        QTest::qWait(50);
        QVERIFY(sunucu_->istekler().empty());
    }

    // Only the best-scoring deadline is ticked, and only with a score above 0.
    void isaretleme_kurali_data()
    {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QList<bool>>("secili");
        QTest::newRow("en benzer") << UC << YAZI << QList<bool>{false, true, false};
        // The second and the third title contain the same two words of the writing in a different
        // order and tie. The earlier one wins; "Delil listesi" in front shows that it is not
        // simply the first row that gets ticked.
        QTest::newRow("eşitlerin ilki") << QStringList{"Delil listesi", "itiraz raporuna", "raporuna itiraz"}
                                        << "Bilirkişi raporuna itiraz Dilekçe" << QList<bool>{false, true, false};
        // "Dilekçe" alone must not tick "Cevap dilekçesi", although the two words look alike.
        QTest::newRow("benzeyen yok") << UC << "Vekâletname Dilekçe" << QList<bool>{false, false, false};
        // An empty writing title scores 0 everywhere, so the user starts with nothing ticked.
        QTest::newRow("yazı boş") << UC << "" << QList<bool>{false, false, false};
    }
    void isaretleme_kurali()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(QString, yazi);
        QFETCH(QList<bool>, secili);
        // Not shown, because the ticks are already set by the constructor.
        SureKapatmaSorusu d(nullptr, sureler(basliklar), yazi);
        QCOMPARE(secimler(d), secili);
    }

    void hicbiri_secili_degil()
    {
        SureKapatmaSorusu d(nullptr, sureler(UC), YAZI);
        d.show();
        // YAZI has ticked the second box in advance, so it has to be cleared to get an empty
        // selection.
        for (QCheckBox* k : d.kutular)
            k->setChecked(false);
        d.isaretle->click();
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Süre"));
        QCOMPARE(kancalar_->kutular[0].metin, QStringLiteral("İşaretlenecek süreyi seç."));
        // The question stays open after the hint, so that a deadline can still be ticked.
        QVERIFY(d.isVisible());
        QTest::qWait(50);
        QVERIFY(sunucu_->istekler().empty());
    }

    // Exactly the ticked deadlines are sent; the report waits for the answers.
    void isaretleme()
    {
        // The named gate holds the replies back until birak is called with the same name, which
        // gives the test a stretch of time in which the requests are out but unanswered.
        SahteYanit tutulan = SahteYanit::json(200, R"({"durum":"yerine_getirildi"})");
        tutulan.kapi = QStringLiteral("durum");
        // The wildcard covers the paths of both deadlines marked below.
        sunucu_->yanit("POST", "/sureler/*", tutulan);
        SureKapatmaSorusu d(nullptr, sureler(UC), YAZI);
        d.show();
        // Added to the box ticked in advance, so ids 32 and 33 are to be sent and 31 is not.
        d.kutular[2]->setChecked(true);
        d.isaretle->click();
        // Both requests wait at the gate at once, which shows that the second is sent without
        // waiting for the first answer.
        QVERIFY(sunucu_->bekleyenleri_bekle("durum", 2));
        QTest::qWait(50);
        QVERIFY(kancalar_->kutular.isEmpty());   // nothing announced while the answers are out
        QVERIFY(d.isVisible());
        // Disabled while the answers are out, so a second click cannot send the same deadlines
        // again.
        QVERIFY(!d.isaretle->isEnabled());
        d.reject();                              // no cancelling meanwhile
        QVERIFY(d.isVisible());
        sunucu_->birak("durum");
        QTRY_COMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Süre"));
        QCOMPARE(kancalar_->kutular[0].metin,
                 QStringLiteral("2 süre yapıldı olarak işaretlendi. Yanlışsa Süreler'de \"Yapıldı\" işaretini kaldırman yeter."));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QStringList gonderilen = isaretlemeler(*sunucu_);
        // The requests run side by side and may arrive in either order, so they are sorted before
        // the comparison.
        gonderilen.sort();
        QCOMPARE(gonderilen, (QStringList{R"(/sureler/32/durum {"durum":"yerine_getirildi"})",
                                          R"(/sureler/33/durum {"durum":"yerine_getirildi"})"}));
    }

    // A failure is named with its text; the count is what was actually marked. When nothing
    // could be marked the question stays open.
    void basarisizlik_data()
    {
        // With 1 the request for id 33 fails, with 2 the one for id 32 fails as well.
        QTest::addColumn<int>("hatali_sayisi");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("acik_kalir");
        QTest::newRow("biri olmadı") << 1
                                     << "1 süre yapıldı olarak işaretlendi. 1 süre işaretlenemedi, takipte kalıyor:\n"
                                        "• Keşif avansı: Bu kayıt bulunamadı; silinmiş olabilir."
                                     << false;
        // With no success at all, the text has no count line and starts directly with the failure.
        QTest::newRow("hiçbiri olmadı") << 2
                                        << "Süre yapıldı olarak işaretlenemedi, takipte kalıyor:\n"
                                           "• Bilirkişi raporuna itiraz süresi: Bu kayıt bulunamadı; silinmiş olabilir.\n"
                                           "• Keşif avansı: Bu kayıt bulunamadı; silinmiş olabilir."
                                        << true;
    }
    void basarisizlik()
    {
        QFETCH(int, hatali_sayisi);
        QFETCH(QString, metin);
        QFETCH(bool, acik_kalir);
        const QByteArray yok = R"({"detail":{"kod":"kayit_bulunamadi"}})";
        // In the first row id 32 gets no scripted reply; the fake server's default answer counts
        // as success, hence "1 süre yapıldı" in the expected text.
        sunucu_->yanit("POST", "/sureler/33/durum", 404, yok);
        if (hatali_sayisi == 2)
            sunucu_->yanit("POST", "/sureler/32/durum", 404, yok);
        SureKapatmaSorusu d(nullptr, sureler(UC), YAZI);
        d.show();
        d.kutular[2]->setChecked(true);
        d.isaretle->click();
        // One box sums up both answers; there is no separate one for each deadline.
        QTRY_COMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Süre"));
        QCOMPARE(kancalar_->kutular[0].metin, metin);
        // One success is enough to close the question. It stays open when nothing was marked, so
        // that the user can try again.
        QCOMPARE(d.isVisible(), acik_kalir);
        // The button is disabled while sending and has to come back, otherwise the open question
        // could not be answered a second time.
        QVERIFY(d.isaretle->isEnabled());
        // One failure does not keep the other request from being sent, and a failed one is not
        // repeated automatically.
        QCOMPARE(isaretlemeler(*sunucu_).size(), 2);
    }

    // The opener asks only about a case file with pending deadlines, and only after the answer.
    void oneri_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("sorar");
        QTest::newRow("bekleyen var") << 200 << QByteArray(R"({"sureler":[{"id":"31","baslik":"Cevap dilekçesi",
                                                     "son_gun":"2026-03-18","kalan_gun":14}]})") << true;
        QTest::newRow("bekleyen yok") << 200 << QByteArray(R"({"sureler":[]})") << false;
        // A failed fetch is treated like a case file without pending deadlines: no question and no
        // message.
        QTest::newRow("alınamadı") << 500 << QByteArray(R"({"detail":{"kod":"sunucu_hatasi"}})") << false;
    }
    void oneri()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(bool, sorar);
        sunucu_->yanit("GET", "/sureler", durum, cevap);
        QWidget ust;
        ust.show();
        QStringList gorulen;
        bool soruldu = false;
        QTimer yoklayici;
        // The question is modal and runs its own event loop, so the test cannot simply go on to
        // the next line and look at it. The timer keeps firing inside that loop and answers from
        // there.
        connect(&yoklayici, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<SureKapatmaSorusu*>(QApplication::activeModalWidget())) {
                soruldu = true;
                QCOMPARE(d->parentWidget(), &ust);
                // The texts and ticks are copied before the click, because the dialog closes with
                // it.
                for (QCheckBox* k : d->kutular)
                    gorulen << k->text() + (k->isChecked() ? " [x]" : " [ ]");
                // Ends the modal loop so that the test can continue, and picks the answer that
                // must mark nothing.
                d->gondermedim->click();
            }
        });
        yoklayici.start(20);
        sure_kapatmayi_oner(&ust, QStringLiteral("4"), QStringLiteral("Cevap dilekçesi Dilekçe"));
        QVERIFY(sunucu_->istek_bekle(1));
        const KayitliIstek istek = sunucu_->istekler().at(0);
        QCOMPARE(istek.yol, QStringLiteral("/sureler"));
        // The server does the filtering: only pending deadlines of this case file are asked for.
        QCOMPARE(istek.sorgu, QStringLiteral("durum=bekliyor&dosya_id=4"));
        // A question that must appear is waited for. One that must not gets 300 ms, about fifteen
        // rounds of the 20 ms timer, to show up wrongly.
        if (sorar)
            QTRY_VERIFY(soruldu);
        else
            QTest::qWait(300);
        QCOMPARE(soruldu, sorar);
        // The title passed to the opener contains "Cevap dilekçesi", so the only deadline arrives
        // ticked.
        if (sorar)
            QCOMPARE(gorulen, QStringList{"Cevap dilekçesi · son gün 18.03.2026 (14 gün kaldı) [x]"});
        QVERIFY(kancalar_->kutular.isEmpty());   // a failed fetch is not reported
        QTest::qWait(50);
        // The question was answered with "Henüz göndermedim" or never came up, so no marking may
        // have been sent in any row.
        QCOMPARE(isaretlemeler(*sunucu_).size(), 0);
    }

    void erisim()
    {
        SureKapatmaSorusu d(nullptr, sureler(UC), YAZI);
        d.show();
        ERISIM_EKSIKSIZ(&d);
        SEKME_SIRASI_GORSEL(&d);
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
};

AVELORA_TEST(TstSureKapatmaSorusu)
} // namespace tst_sure_kapatma_sorusu

#include "tst_sure_kapatma_sorusu.moc"
