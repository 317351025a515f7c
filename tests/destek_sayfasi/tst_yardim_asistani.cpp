// The help assistant against a scripted server: a question and its answer (the whole conversation
// on the wire each time), answers without text, a failed question that is never sent again, the
// reset notice and the reset with short injected intervals, a message that restarts both timers,
// a reset while an answer is awaited (the late answer is dropped), and the bubbles' look and
// reading.
#include "test_kaydi.h"
#include "destek/yardim_asistani.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"
#include "test_turleri.h"

#include <QtTest>
#include <QtWidgets>

#include <atomic>

// Records compare as their compact JSON: a failure prints both.
#ifndef KAYIT_ESIT
#define KAYIT_ESIT(a, b) QCOMPARE(kayit::yaz(a), kayit::yaz(b))
#endif

namespace tst_yardim_asistani {

namespace {

const QString YOL = QStringLiteral("/yz/yardim");
const QString SELAM = QStringLiteral("Merhaba! Programla ilgili ne sormak istersin?");

std::vector<KayitliIstek> sorular(const SahteSunucu& s)
{
    std::vector<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yol == YOL)
            l.push_back(i);
    return l;
}

bool soru_bekle(const SahteSunucu& s, int n)
{
    QDeadlineTimer son(5000);
    while (int(sorular(s).size()) < n && !son.hasExpired())
        QTest::qWait(10);
    return int(sorular(s).size()) >= n;
}

// The conversation as the n-th request carried it.
Kayit gonderilen(const SahteSunucu& s, int n) { return kayit::liste(sorular(s).at(size_t(n)).json(), "mesajlar"); }

Kayit mesaj(const char* rol, const QString& metin) { return Kayit{{"rol", rol}, {"metin", ss(metin)}}; }

QStringList balon_metinleri(const YardimAsistani& a)
{
    QStringList l;
    for (Balon* b : a.balonlar())
        l << (b->kullanici() ? QStringLiteral("> ") : QString()) + b->metin();
    return l;
}

} // namespace

class TstYardimAsistani : public QObject
{
    Q_OBJECT

    std::unique_ptr<SahteSunucu> sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }
    void init()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        kancalar_ = std::make_unique<SahteKancalar>();
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Elif"}, {"tur", "avukat"}});
    }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
        kancalar_.reset();
        sunucu_.reset();
    }

    // The start: greeting, caption with the minutes, examples, the real 4- and 5-minute timers.
    void baslangic()
    {
        YardimAsistani a;
        QCOMPARE(balon_metinleri(a), QStringList{SELAM});
        QVERIFY(a.aciklama->text().endsWith(QStringLiteral("Yazışmalar kaydedilmez; 5 dakika yazışılmazsa sohbet sıfırlanır.")));
        QCOMPARE(a.ornekler.size(), 3);
        QCOMPARE(a.ornekler.at(1)->text(), QStringLiteral("Dilekçeyi yapay zekâyla nasıl yazdırırım?"));
        QCOMPARE(a.gonder_dugmesi->text(), QStringLiteral(" Gönder"));
        QCOMPARE(a.girdi->placeholderText(), QStringLiteral("Bir şey sor… (ör. \"Süre nasıl eklenir?\")"));
        QCOMPARE(a.uyari_zamanlayici->interval(), 4 * 60 * 1000);
        QCOMPARE(a.sifirlama_zamanlayici->interval(), 5 * 60 * 1000);
        QVERIFY(a.uyari_zamanlayici->isSingleShot() && a.sifirlama_zamanlayici->isSingleShot());
        QVERIFY(!a.uyari_zamanlayici->isActive() && !a.sifirlama_zamanlayici->isActive());
        QVERIFY(a.uyari->text().isEmpty());
    }

    // Enter sends the trimmed text; while the answer is awaited " Yazıyor…" and nothing more is
    // sent; the answer joins the conversation, and the next question carries all of it.
    void soru_ve_cevap()
    {
        SahteYanit ilk = SahteYanit::json(200, R"({"cevap":"**Takvim**: iki duruşma var\n- Pazartesi\n- Salı"})");
        ilk.kapi = QStringLiteral("ilk");
        ilk.kez = 1;
        sunucu_->yanit("POST", YOL, 200, R"({"cevap":"Rica ederim."})");
        sunucu_->yanit("POST", YOL, ilk);
        YardimAsistani a;
        a.resize(900, 700);
        a.show();
        a.girdi->setText(QStringLiteral("  Bu hafta neler var?  "));
        QTest::keyClick(a.girdi, Qt::Key_Return);
        QVERIFY(a.girdi->text().isEmpty());
        QCOMPARE(a.gonder_dugmesi->text(), QStringLiteral(" Yazıyor…"));
        QVERIFY(!a.gonder_dugmesi->isEnabled());
        QVERIFY(a.bekliyor());
        QCOMPARE(balon_metinleri(a), (QStringList{SELAM, QStringLiteral("> Bu hafta neler var?")}));
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("ilk"), 1));

        // Awaiting: Enter, the button and an example change nothing.
        a.girdi->setText(QStringLiteral("İkinci soru"));
        QTest::keyClick(a.girdi, Qt::Key_Return);
        a.ornekler.at(0)->click();
        a.gonder(QStringLiteral("Üçüncü"));
        QCOMPARE(a.balonlar().size(), 2);
        QCOMPARE(a.girdi->text(), QStringLiteral("İkinci soru"));

        sunucu_->birak(QStringLiteral("ilk"));
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        QCOMPARE(a.gonder_dugmesi->text(), QStringLiteral(" Gönder"));
        QCOMPARE(a.gonder_dugmesi->accessibleName(), QStringLiteral("Gönder"));
        QCOMPARE(int(sorular(*sunucu_).size()), 1);
        const QString cevap = QStringLiteral("**Takvim**: iki duruşma var\n- Pazartesi\n- Salı");
        KAYIT_ESIT(a.sohbet(), Kayit::array({mesaj("kullanici", "Bu hafta neler var?"), mesaj("asistan", cevap)}));
        KAYIT_ESIT(gonderilen(*sunucu_, 0), Kayit::array({mesaj("kullanici", "Bu hafta neler var?")}));
        Balon* b = a.balonlar().last();
        QVERIFY(!b->kullanici());
        QVERIFY(b->etiket->text().contains(QStringLiteral("<b>Takvim</b>")));
        QCOMPARE(b->accessibleName(), QStringLiteral("Takvim: iki duruşma var\nPazartesi\nSalı"));
        QVERIFY(a.uyari_zamanlayici->isActive() && a.sifirlama_zamanlayici->isActive());

        // The example button asks with its own text, and the whole conversation goes along.
        a.ornekler.at(2)->click();
        QVERIFY(soru_bekle(*sunucu_, 2));
        KAYIT_ESIT(gonderilen(*sunucu_, 1), Kayit::array({mesaj("kullanici", "Bu hafta neler var?"), mesaj("asistan", cevap),
                                                         mesaj("kullanici", "Tebligatı programa nasıl eklerim?")}));
        QTRY_COMPARE(a.balonlar().last()->metin(), QStringLiteral("Rica ederim."));
        QCOMPARE(int(a.sohbet().size()), 4);
        // Blank text sends nothing.
        a.gonder(QStringLiteral("   \n "));
        QCOMPARE(a.balonlar().size(), 5);
    }

    // An answer without text: the `hata` code's text, or yz_cevap_yok's; it joins the conversation.
    void metinsiz_cevap_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("hata kodu") << QByteArray(R"({"hata":"yz_hatasi"})") << metin(QStringLiteral("yz_hatasi"));
        QTest::newRow("boş") << QByteArray("{}") << metin(QStringLiteral("yz_cevap_yok"));
        QTest::newRow("boşluk cevap") << QByteArray(R"({"cevap":"  "})") << metin(QStringLiteral("yz_cevap_yok"));
    }
    void metinsiz_cevap()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, beklenen);
        sunucu_->yanit("POST", YOL, 200, govde);
        YardimAsistani a;
        a.gonder(QStringLiteral("Soru"));
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        QCOMPARE(a.balonlar().last()->metin(), beklenen);
        KAYIT_ESIT(a.sohbet().back(), mesaj("asistan", beklenen));
    }

    // A failed question leaves the conversation (its bubble stays) and is not sent with the next.
    void basarisiz_soru_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sunucunun kodu") << 502 << QByteArray(R"({"detail":{"kod":"yz_hatasi"}})") << metin(QStringLiteral("yz_hatasi"));
        QTest::newRow("JSON olmayan cevap") << 200 << QByteArray("<html>") << metin(QStringLiteral("sunucu_hatasi"));
        QTest::newRow("çalışan hesabı") << 403 << QByteArray(R"({"detail":{"kod":"yz_yalniz_avukat"}})")
                                       << metin(QStringLiteral("yz_yalniz_avukat"));
    }
    void basarisiz_soru()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, beklenen);
        SahteYanit kotu = SahteYanit::json(durum, govde);
        kotu.kez = 1;
        sunucu_->yanit("POST", YOL, 200, R"({"cevap":"İkinci cevap"})");
        sunucu_->yanit("POST", YOL, kotu);
        YardimAsistani a;
        a.gonder(QStringLiteral("İlk soru"));
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        QCOMPARE(a.gonder_dugmesi->text(), QStringLiteral(" Gönder"));
        QCOMPARE(balon_metinleri(a), (QStringList{SELAM, QStringLiteral("> İlk soru"), beklenen}));
        KAYIT_ESIT(a.sohbet(), Kayit::array());
        a.gonder(QStringLiteral("İkinci soru"));
        QVERIFY(soru_bekle(*sunucu_, 2));
        KAYIT_ESIT(gonderilen(*sunucu_, 1), Kayit::array({mesaj("kullanici", "İkinci soru")}));
        QTRY_COMPARE(a.balonlar().last()->metin(), QStringLiteral("İkinci cevap"));
        KAYIT_ESIT(a.sohbet(), Kayit::array({mesaj("kullanici", "İkinci soru"), mesaj("asistan", "İkinci cevap")}));
    }

    // The notice after the first interval; the conversation is still there.
    void sifirlama_uyarisi()
    {
        sunucu_->yanit("POST", YOL, 200, R"({"cevap":"Cevap"})");
        YardimAsistani a;
        a.sureleri_ayarla(30, 3600 * 1000);
        a.gonder(QStringLiteral("Soru"));
        QTRY_COMPARE(a.uyari->text(), QStringLiteral("Bir dakika içinde yazışmazsan sohbet sıfırlanacak."));
        QCOMPARE(int(a.sohbet().size()), 2);
        QCOMPARE(a.balonlar().size(), 3);
        QVERIFY(a.sifirlama_zamanlayici->isActive());
    }

    // After the second interval: conversation emptied, one bubble with the reset text, no notice.
    void zamanli_sifirlama()
    {
        sunucu_->yanit("POST", YOL, 200, R"({"cevap":"Cevap"})");
        YardimAsistani a;
        a.gonder(QStringLiteral("Soru"));
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        a.sureleri_ayarla(3600 * 1000, 30);
        a.gonder(QStringLiteral("Bir soru daha"));
        QTRY_COMPARE(balon_metinleri(a),
                     QStringList{QStringLiteral("5 dakikadır yazışmadığımız için sohbeti sıfırladım; önceki yazışmalar "
                                                "saklanmaz. Yeni bir soru sorabilirsin.")});
        KAYIT_ESIT(a.sohbet(), Kayit::array());
        QVERIFY(a.uyari->text().isEmpty());
        QVERIFY(!a.uyari_zamanlayici->isActive());
        QVERIFY(a.gonder_dugmesi->isEnabled());
        // The next question starts a conversation of its own.
        a.sureleri_ayarla(3600 * 1000, 3600 * 1000);
        const int once = int(sorular(*sunucu_).size());
        a.gonder(QStringLiteral("Yeni soru"));
        QVERIFY(soru_bekle(*sunucu_, once + 1));
        KAYIT_ESIT(gonderilen(*sunucu_, once), Kayit::array({mesaj("kullanici", "Yeni soru")}));
    }

    // A timed reset of an empty conversation (its only question failed) does nothing more.
    void bos_sohbette_zamanli_sifirlama()
    {
        sunucu_->yanit("POST", YOL, 503, R"({"detail":{"kod":"yz_hatasi"}})");
        YardimAsistani a;
        a.sureleri_ayarla(3600 * 1000, 30);
        a.gonder(QStringLiteral("Soru"));
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        const QStringList once = balon_metinleri(a);
        QCOMPARE(once.size(), 3);
        QTRY_VERIFY(!a.sifirlama_zamanlayici->isActive());
        QCOMPARE(balon_metinleri(a), once);
    }

    // A message in between restarts both timers and clears the notice.
    void mesaj_zamanlayicilari_yeniden_baslatir()
    {
        sunucu_->yanit("POST", YOL, 200, R"({"cevap":"Cevap"})");
        YardimAsistani a;
        a.sureleri_ayarla(30, 3600 * 1000);
        a.gonder(QStringLiteral("Soru"));
        QTRY_COMPARE(a.uyari->text(), QStringLiteral("Bir dakika içinde yazışmazsan sohbet sıfırlanacak."));
        QVERIFY(!a.uyari_zamanlayici->isActive());
        // Both long now: a restart shows as a nearly full remaining time, whatever the machine's speed.
        a.sureleri_ayarla(3600 * 1000, 7200 * 1000);
        a.gonder(QStringLiteral("Başka soru"));
        QVERIFY(a.uyari->text().isEmpty());
        QVERIFY(a.uyari_zamanlayici->isActive());
        QVERIFY(a.uyari_zamanlayici->remainingTime() > 1800 * 1000);
        QVERIFY(a.sifirlama_zamanlayici->remainingTime() > 3600 * 1000);
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        QCOMPARE(int(a.sohbet().size()), 4);
    }

    // "Yeni sohbet" or a timed reset while an answer is awaited: " Gönder" works at once, the next
    // question goes alone, and the late answer never lands in the new conversation.
    void bekleyen_cevapta_sifirlama_data()
    {
        QTest::addColumn<bool>("zamanli");
        QTest::addColumn<QString>("bilgi");
        QTest::newRow("Yeni sohbet") << false << QStringLiteral("Yeni sohbet. Programla ilgili ne sormak istersin?");
        QTest::newRow("zamanlı") << true
                                 << QStringLiteral("5 dakikadır yazışmadığımız için sohbeti sıfırladım; önceki "
                                                   "yazışmalar saklanmaz. Yeni bir soru sorabilirsin.");
    }
    void bekleyen_cevapta_sifirlama()
    {
        QFETCH(bool, zamanli);
        QFETCH(QString, bilgi);
        auto sayac = std::make_shared<std::atomic<int>>(0);
        sunucu_->yanit_islevi("POST", YOL, [sayac](const KayitliIstek&) {
            const int n = (*sayac)++;
            SahteYanit y = SahteYanit::json(200, n == 0 ? R"({"cevap":"Geç kalan cevap"})" : R"({"cevap":"Yeni cevap"})");
            y.kapi = n == 0 ? QStringLiteral("gec") : QStringLiteral("yeni");
            return y;
        });
        YardimAsistani a;
        a.gonder(QStringLiteral("Eski soru"));
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("gec"), 1));
        if (zamanli)
            a.sifirla(true);
        else
            a.yeni_sohbet->click();
        QCOMPARE(balon_metinleri(a), QStringList{bilgi});
        QVERIFY(a.gonder_dugmesi->isEnabled());
        QCOMPARE(a.gonder_dugmesi->text(), QStringLiteral(" Gönder"));
        KAYIT_ESIT(a.sohbet(), Kayit::array());

        a.gonder(QStringLiteral("Yeni soru"));
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("yeni"), 1));
        KAYIT_ESIT(gonderilen(*sunucu_, 1), Kayit::array({mesaj("kullanici", "Yeni soru")}));
        // The late answer arrives first and is dropped; the new one is taken.
        sunucu_->birak(QStringLiteral("gec"));
        QTest::qWait(300);
        QVERIFY(!a.gonder_dugmesi->isEnabled());
        sunucu_->birak(QStringLiteral("yeni"));
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        QTest::qWait(100);
        QCOMPARE(balon_metinleri(a), (QStringList{bilgi, QStringLiteral("> Yeni soru"), QStringLiteral("Yeni cevap")}));
        KAYIT_ESIT(a.sohbet(), Kayit::array({mesaj("kullanici", "Yeni soru"), mesaj("asistan", "Yeni cevap")}));
    }

    // "Yeni sohbet" always greets anew, even with nothing said yet; nothing else is kept.
    void yeni_sohbet_bos()
    {
        YardimAsistani a;
        a.yeni_sohbet->click();
        QCOMPARE(balon_metinleri(a), QStringList{QStringLiteral("Yeni sohbet. Programla ilgili ne sormak istersin?")});
        QVERIFY(sorular(*sunucu_).empty());
    }

    // Closed: input, " Gönder" and examples disabled, the reason in the caption; an answer that
    // was awaited does not open it again.
    void kapali()
    {
        SahteYanit tutulan = SahteYanit::json(200, R"({"cevap":"Cevap"})");
        tutulan.kapi = QStringLiteral("k");
        sunucu_->yanit("POST", YOL, tutulan);
        YardimAsistani a;
        a.gonder(QStringLiteral("Soru"));
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("k"), 1));
        a.kapali(metin(QStringLiteral("yz_kapali")));
        QCOMPARE(a.aciklama->text(), metin(QStringLiteral("yz_kapali")));
        sunucu_->birak(QStringLiteral("k"));
        QTRY_COMPARE(a.balonlar().last()->metin(), QStringLiteral("Cevap"));
        QVERIFY(!a.gonder_dugmesi->isEnabled());
        QVERIFY(!a.girdi->isEnabled());
        for (QPushButton* b : a.ornekler)
            QVERIFY(!b->isEnabled());
        a.yeni_sohbet->click();
        QVERIFY(!a.gonder_dugmesi->isEnabled());
        a.gonder(QStringLiteral("Yine de"));
        QCOMPARE(int(sorular(*sunucu_).size()), 1);
    }

    // Without a server the question fails with the text of sunucu_ayarli_degil; nothing hangs.
    void sunucusuz()
    {
        oturum().api.reset();
        YardimAsistani a;
        a.gonder(QStringLiteral("Soru"));
        QTRY_VERIFY(a.gonder_dugmesi->isEnabled());
        QCOMPARE(a.balonlar().last()->metin(), metin(QStringLiteral("sunucu_ayarli_degil")));
        KAYIT_ESIT(a.sohbet(), Kayit::array());
    }

    // Bubbles: colours, radius, widths and sides; the user's text is shown as typed (no markup).
    void balonlar()
    {
        YardimAsistani a;
        a.resize(1000, 700);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        Balon k(QStringLiteral("<b>etiket değil</b> **yıldız**"), true);
        QCOMPARE(k.objectName(), QStringLiteral("balon"));
        QVERIFY(k.styleSheet().contains(renk(QStringLiteral("takvim-bg"))));
        QVERIFY(k.styleSheet().contains(QStringLiteral("border-radius: 14px")));
        QCOMPARE(k.maximumWidth(), 520);
        QCOMPARE(k.etiket->textFormat(), Qt::PlainText);
        QCOMPARE(k.etiket->text(), QStringLiteral("<b>etiket değil</b> **yıldız**"));
        QCOMPARE(k.accessibleName(), k.etiket->text());
        QVERIFY(k.etiket->textInteractionFlags() & Qt::TextSelectableByMouse);
        int sol, ust, sag, alt;
        k.layout()->getContentsMargins(&sol, &ust, &sag, &alt);
        QCOMPARE(QList<int>({sol, ust, sag, alt}), QList<int>({14, 10, 14, 8}));

        Balon c(QStringLiteral("**Kısa**"), false);
        QVERIFY(c.styleSheet().contains(renk(QStringLiteral("surface"))));
        QCOMPARE(c.maximumWidth(), 640);
        // The longest line without its "**", plus 44.
        QCOMPARE(c.minimumWidth(), QFontMetrics(c.etiket->font()).horizontalAdvance(QStringLiteral("Kısa")) + 44);
        Balon uzun(QString(300, QLatin1Char('x')), false);
        QCOMPARE(uzun.minimumWidth(), 640);

        // In the conversation: the user's at the right, the assistant's at the left.
        sunucu_->yanit("POST", YOL, 200, R"({"cevap":"Tamam"})");
        a.gonder(QStringLiteral("Soru"));
        QTRY_COMPARE(a.balonlar().size(), 3);
        QApplication::processEvents();
        const QList<Balon*> b = a.balonlar();
        QTRY_VERIFY(b[1]->geometry().right() > b[2]->geometry().right() + 100);
        QVERIFY(b[2]->geometry().left() < b[1]->geometry().left());
    }

    // Every control named and reachable; Tab goes from the examples to the input and " Gönder".
    void erisilebilirlik()
    {
        YardimAsistani a;
        a.resize(900, 700);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        ERISIM_EKSIKSIZ(&a);
        const QList<QWidget*> sira = erisim::sekme_sirasi(&a);
        QVERIFY(sira.indexOf(a.yeni_sohbet) < sira.indexOf(a.ornekler.first()));
        QCOMPARE(sira.indexOf(a.gonder_dugmesi), sira.indexOf(a.girdi) + 1);
        QCOMPARE(a.girdi->accessibleName(), QStringLiteral("Yardım asistanına sor"));
    }
};

AVELORA_TEST(TstYardimAsistani)

} // namespace tst_yardim_asistani

#include "tst_yardim_asistani.moc"
