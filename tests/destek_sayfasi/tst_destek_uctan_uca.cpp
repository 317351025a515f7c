// The support page end to end against the local development server: without an AI provider the
// assistant closes with the text of yz_kapali; feedback of four characters is refused, feedback
// sent with a kind is listed unanswered, and once the maintainer answers it from the server's
// command line the next showing lists it as answered with the answer.
#include "test_kaydi.h"
#include "destek/destek_sayfasi.h"
#include "destek/geri_bildirim_formu.h"
#include "destek/yardim_asistani.h"
#include "hata_metinleri.h"
#include "ortak/form.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_destek_uctan_uca {

namespace {

constexpr int BEKLEME = 20000;

QStringList kart_metinleri(QFrame* kart)
{
    QStringList l;
    if (!kart)
        return l;
    for (QLabel* e : kart->findChildren<QLabel*>())
        l << e->text();
    return l;
}

} // namespace

class TstDestekUctanUca : public QObject
{
    Q_OBJECT

    YerelSunucu sunucu_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("destek@buro.com"), QStringLiteral("Gizli-Parola-123")));
    }
    void cleanupTestCase()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
    }

    void geri_bildirim_ve_cevap()
    {
        SahteKancalar kancalar;
        DestekSayfasi s;
        s.resize(1400, 800);
        s.show();
        // No provider on this server: the assistant says so and takes no question.
        QTRY_VERIFY_WITH_TIMEOUT(s.asistan->kapali_mi(), BEKLEME);
        QCOMPARE(s.asistan->aciklama->text(), metin(QStringLiteral("yz_kapali")));
        QVERIFY(!s.asistan->girdi->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!s.form->bos->isHidden(), BEKLEME);

        s.form->metin_alani->setPlainText(QStringLiteral("abcd"));
        s.form->gonder_dugmesi->click();
        QCOMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular[0].metin, QStringLiteral("Önce bir şey yaz."));

        s.form->metin_alani->setPlainText(QStringLiteral("  Tebligatı telefondan ekleyebilir miyim?  "));
        s.form->tur->dugme(QStringLiteral("soru"))->click();
        s.form->gonder_dugmesi->click();
        QTRY_COMPARE_WITH_TIMEOUT(kancalar.kutular.size(), 2, BEKLEME);
        QCOMPARE(kancalar.kutular[1].metin, QStringLiteral("Teşekkürler, aldık. Cevap verilince burada görünecek."));
        QTRY_COMPARE_WITH_TIMEOUT(s.form->kartlar().size(), 1, BEKLEME);
        QStringList m = kart_metinleri(s.form->kartlar()[0]);
        QVERIFY2(m.contains(QStringLiteral("soru")), qPrintable(m.join('|')));
        QVERIFY(m.contains(QStringLiteral("Tebligatı telefondan ekleyebilir miyim?")));
        QVERIFY(!m.contains(QStringLiteral("cevaplandı")));

        // The maintainer answers from the command line while the server runs.
        const Kayit liste = oturum().api->geri_bildirimler();
        const QString id = kayit::metin(kayit::liste(liste, "geri_bildirimler").at(0), "id");
        QProcess p;
        p.start(YerelSunucu::program(), {"--veri", sunucu_.klasor(), "--geri-bildirim-cevapla", id,
                                         "Evet: Evrak > Yeni evrak > Fotoğraf çek."});
        QVERIFY(p.waitForFinished(BEKLEME));
        QCOMPARE(p.exitCode(), 0);

        s.hide();
        s.show();
        QTRY_VERIFY_WITH_TIMEOUT(kart_metinleri(s.form->kartlar().value(0)).contains(QStringLiteral("cevaplandı")), BEKLEME);
        QLabel* cevap = s.form->kartlar()[0]->findChild<QLabel*>(QStringLiteral("cevap"));
        QVERIFY(cevap);
        QCOMPARE(cevap->accessibleName(), QStringLiteral("Avelora: Evet: Evrak > Yeni evrak > Fotoğraf çek."));
        QVERIFY(cevap->text().contains(QStringLiteral("Yeni evrak &gt; Fotoğraf çek.")));
    }
};

AVELORA_TEST(TstDestekUctanUca)

} // namespace tst_destek_uctan_uca

#include "tst_destek_uctan_uca.moc"
