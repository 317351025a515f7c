// The Today page end to end against the local development server: a lawyer with a case file, a
// deadline two days past, one due today, a hearing this afternoon and a reminder from yesterday.
// The page shows the real sections (none of the not-yet-served connection operations fails it),
// "Yerine getirildi" on the overdue deadline reloads the page without it, "Yapıldı" on the
// reminder empties the overdue card, and ticking the hearing stores it without a reload.
#include "test_kaydi.h"
#include "bugun/bugun_sayfasi.h"
#include "bugun/bugun_satiri.h"
#include "erisilebilirlik.h"
#include "hesap/giris_penceresi.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_bugun_uctan_uca {

namespace {

// Hidden on purpose (a redraw hides the old widgets at once); a widget just added to a shown page
// is shown a moment later and counts already.
bool gizli(const QWidget* w) { return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide); }

constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("bugun@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

QString yerel(const QDate& gun, const QTime& saat)
{
    const QDateTime an(gun, saat);
    return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate);
}

QWidget* bolum(QWidget* s, const QString& ad)
{
    for (QWidget* w : s->findChildren<QWidget*>())
        if (w->property("bolum").toString() == ad && !gizli(w))
            return w;
    return nullptr;
}

QPushButton* dugme(QWidget* w, const QString& metin)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == metin && !gizli(b))
            return b;
    return nullptr;
}

} // namespace

class TstBugunUctanUca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // Noon today, whatever the time the test runs at.
        tarih::sabit_saat(QDateTime(QDate::currentDate(), QTime(12, 0)));
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        const auto api = sunucu_.avukat_oturumu(EPOSTA, PAROLA);
        QVERIFY(api);
        kancalar_ = std::make_unique<SahteKancalar>();

        const QDate bugun = tarih::bugun();
        const Kayit dosya = api->dosya_kaydet(Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_no", 3},
                                                    {"birim_turu", "Asliye Hukuk"}, {"konu", "Kira alacağı"},
                                                    {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2025/412"}}})}});
        dosya_id_ = kayit::metin(dosya, "id");
        api->sure_kaydet(Kayit{{"baslik", "Cevap dilekçesi"}, {"son_gun", ss(bugun.addDays(-2).toString(Qt::ISODate))},
                               {"baslangic_tarihi", ss(bugun.addDays(-16).toString(Qt::ISODate))}, {"durum", "bekliyor"},
                               {"dosya_id", ss(dosya_id_)}});
        api->sure_kaydet(Kayit{{"baslik", "İstinaf"}, {"son_gun", ss(bugun.toString(Qt::ISODate))},
                               {"baslangic_tarihi", ss(bugun.addDays(-14).toString(Qt::ISODate))}, {"durum", "bekliyor"}});
        api->takvim_kaydet(Kayit{{"tur", "Duruşma"}, {"baslangic", ss(yerel(bugun, QTime(14, 30)))}, {"saat_var", true},
                                 {"yer", "Salon 3"}, {"dosya_id", ss(dosya_id_)}});
        api->not_kaydet(Kayit{{"icerik", "Tanığı ara"}, {"tur", "not"}, {"hatirlatma", ss(yerel(bugun.addDays(-1), QTime(9, 0)))}});
    }
    void cleanupTestCase()
    {
        kancalar_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        tarih::saat_ayarla({});
    }

    void gercek_bolumler_ve_satir_eylemleri()
    {
        BugunSayfasi s(oturum().profil);
        s.resize(1300, 1000);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(s.biten_yukleme(), 1, BEKLEME);
        QVERIFY2(kancalar_->kutular.isEmpty(), qPrintable(kancalar_->kutular.value(0).metin));
        for (const char* b : {"birakma", "geciken", "bugun", "bugun_yarin", "yaklasan", "hatirlatma_taksit", "bu_hafta", "baslangic"})
            QVERIFY2(bolum(&s, QString::fromLatin1(b)), b);
        QVERIFY(s.alt_satir->text().endsWith(QStringLiteral("1 takvim kaydı ve 1 sürenin son günü bugün seni bekliyor.")));
        QCOMPARE(bolum(&s, QStringLiteral("geciken"))->findChildren<BugunSatiri*>().size(), 2);
        const QString siradaki = bolum(&s, QStringLiteral("bugun"))->findChild<QLabel*>(QStringLiteral("siradaki"))->text();
        QCOMPARE(siradaki, QStringLiteral("Sıradaki: 14:30 · Duruşma"));
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);

        // The overdue deadline fulfilled: the page loads again, only the reminder is left.
        QSignalSpy yuklendi(&s, &BugunSayfasi::yuklendi);
        dugme(bolum(&s, QStringLiteral("geciken")), QStringLiteral("Yerine getirildi"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 1, BEKLEME);
        QCOMPARE(bolum(&s, QStringLiteral("geciken"))->findChildren<BugunSatiri*>().size(), 1);
        QVERIFY(!dugme(bolum(&s, QStringLiteral("geciken")), QStringLiteral("Yerine getirildi")));
        QVERIFY(kayit::liste(oturum().api->sureler(QStringLiteral("yerine_getirildi")), "sureler").size() == 1);

        // The reminder done: no overdue work, no card.
        dugme(bolum(&s, QStringLiteral("geciken")), QStringLiteral("Yapıldı"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(yuklendi.size(), 2, BEKLEME);
        QVERIFY(!bolum(&s, QStringLiteral("geciken")));

        // The hearing ticked: stored, and no reload.
        QCheckBox* kutu = bolum(&s, QStringLiteral("bugun_yarin"))->findChild<QCheckBox*>();
        QVERIFY(kutu && !kutu->isChecked());
        kutu->click();
        QTRY_VERIFY_WITH_TIMEOUT(kayit::mantik(kayit::liste(oturum().api->takvim(), "kayitlar").at(0), "tamamlandi"), BEKLEME);
        QCOMPARE(yuklendi.size(), 2);
        QVERIFY(kancalar_->kutular.isEmpty());
    }

private:
    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    QString dosya_id_;
};

AVELORA_TEST(TstBugunUctanUca)
} // namespace tst_bugun_uctan_uca

#include "tst_bugun_uctan_uca.moc"
