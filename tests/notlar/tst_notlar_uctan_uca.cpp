// End to end against the local development server, through the notes page: a quick note typed
// and sent with Enter is saved and shown; a newer note comes first; pinning the older one with
// its pin button moves it to the top; ticking "Yapıldı" on a reminder strikes it through; a
// private note written through the form stays out of the export.
#include "test_kaydi.h"
#include "notlar/not_formu.h"
#include "notlar/not_karti.h"
#include "notlar/notlar_sayfasi.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_notlar_uctan_uca {

namespace {

constexpr int UU_BEKLEME = 20000;

QStringList kart_metinleri(const NotlarSayfasi& s)
{
    QStringList l;
    for (const QPointer<NotKarti>& k : s.kartlar)
        if (k)
            l << k->metin->text();
    return l;
}

} // namespace

class TstNotlarUctanUca : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("elif.aydin@buro.com"), QStringLiteral("Gizli-Parola-789"),
                                       Kayit{{"ad", "Elif"}, {"soyad", "Aydın"}, {"sicil_no", "48213"}}));
    }
    void cleanup() { test_ortami::pencereleri_kapat(); }
    void cleanupTestCase() { oturum().sifirla(); }

    void hizli_not_ve_sabitleme()
    {
        SahteKancalar kancalar;
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(s.gorunum()), int(NotlarSayfasi::BOS), UU_BEKLEME);

        // The empty state's page has no quick field on view; the first note comes from the form.
        s.yigin->setCurrentIndex(NotlarSayfasi::ICERIK);
        s.hizli->setText(QStringLiteral("  Tanık Hasan Bey'i ara "));
        QTest::keyClick(s.hizli, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(kart_metinleri(s), QStringList{QStringLiteral("Tanık Hasan Bey'i ara")}, UU_BEKLEME);
        QCOMPARE(int(s.gorunum()), int(NotlarSayfasi::ICERIK));
        QCOMPARE(s.hizli->text(), QString());
        QCOMPARE(s.kartlar.at(0)->tur_cipi->text(), QStringLiteral("genel"));

        s.hizli->setText(QStringLiteral("Bilirkişi raporunu oku"));
        QTest::keyClick(s.hizli, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(kart_metinleri(s),
                                  (QStringList{QStringLiteral("Bilirkişi raporunu oku"), QStringLiteral("Tanık Hasan Bey'i ara")}),
                                  UU_BEKLEME);

        // Pinning the older note brings it to the top, marked.
        QPointer<NotKarti> eski = s.kartlar.at(1);
        eski->sabitle->click();
        QTRY_COMPARE_WITH_TIMEOUT(kart_metinleri(s),
                                  (QStringList{QStringLiteral("Tanık Hasan Bey'i ara"), QStringLiteral("Bilirkişi raporunu oku")}),
                                  UU_BEKLEME);
        QTRY_VERIFY(!eski);   // rebuilt from the reload
        QCOMPARE(s.kartlar.at(0)->objectName(), QStringLiteral("kart_vurgulu"));
        QCOMPARE(s.kartlar.at(0)->sabitle->toolTip(), QStringLiteral("Sabitlemeyi kaldır"));
        QVERIFY(kancalar.kutular.isEmpty());
    }

    // A reminder written through the form comes back at its local time; "Yapıldı" strikes it
    // through after the reload; a private note is on screen but not in the export.
    void hatirlatma_ve_ozel()
    {
        SahteKancalar kancalar;
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(s.gorunum()), int(NotlarSayfasi::ICERIK), UU_BEKLEME);
        const int once = s.kartlar.size();

        bool kaydedildi = false;
        QTimer::singleShot(0, this, [] {
            auto* f = qobject_cast<NotFormu*>(QApplication::activeModalWidget());
            QVERIFY(f);
            f->metin->setPlainText(QStringLiteral("Müvekkile sulh teklifini sor"));
            f->hatirlat->setChecked(true);
            f->tarih->setDate(QDate(2026, 3, 12));
            f->ozel->setChecked(true);
            f->kaydet->click();
        });
        kaydedildi = s.yeni();
        QVERIFY(kaydedildi);
        QTRY_COMPARE_WITH_TIMEOUT(s.kartlar.size(), once + 1, UU_BEKLEME);
        NotKarti* k = s.kartlar.at(s.kartlar.size() - 1);
        for (const QPointer<NotKarti>& x : s.kartlar)
            if (x && x->metin->text() == QStringLiteral("Müvekkile sulh teklifini sor"))
                k = x;
        QVERIFY(k->ozel_cipi);
        QVERIFY(k->hatirlatma_cipi);
        QCOMPARE(k->hatirlatma_cipi->text(), QStringLiteral("12.03.2026 09:00"));

        k->yapildi->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QPointer<NotKarti>& x : s.kartlar)
                    if (x && x->metin->text() == QStringLiteral("Müvekkile sulh teklifini sor"))
                        return x->metin->font().strikeOut();
                return false;
            }(),
            UU_BEKLEME);

        const disari_aktar::RaporVerisi r = s.rapor();
        QStringList notlar;
        for (const QVariantList& satir : r.bolumler.at(0).satirlar)
            notlar << satir.value(2).toString();
        QVERIFY(notlar.contains(QStringLiteral("Tanık Hasan Bey'i ara")));
        QVERIFY(!notlar.contains(QStringLiteral("Müvekkile sulh teklifini sor")));
        QVERIFY(kancalar.kutular.isEmpty());
    }
};

AVELORA_TEST(TstNotlarUctanUca)
} // namespace tst_notlar_uctan_uca

#include "tst_notlar_uctan_uca.moc"
