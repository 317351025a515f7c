// The sharing dialogs against the local server: sections opened and closed from their boxes with
// the status line, quick toggles, a refused toggle, the " Paylaş" rules of both dialogs, the money
// flag's row, the "x", a case file shared with the user, and who "Kiminle?" offers. Accounts: the
// lawyer Deniz Yılmaz (owner), her colleague Selin Ak and her employee Ece Kara (both connected),
// the lawyer Can Demir (asked, not accepted) and the employee Ali Şen (asked, not accepted).

#include "test_kaydi.h"
#include "bag_yardim.h"
#include "baglantilar/kisi_satiri.h"
#include "baglantilar/paylasim.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace tst_paylasim {

using namespace bag_test;

namespace {

const QString PAROLA = QStringLiteral("Gizli-Parola-123");

// The person card of `h` as another user's lists carry it.
Kayit kart(const Hesap& h)
{
    const Kayit& p = h.profil;
    return Kayit{{"id", ss(h.id())},
                 {"tur", p.value("tur", "")},
                 {"ad", p.value("ad", "")},
                 {"soyad", p.value("soyad", "")}};
}

// Shares of `sahip` to `alici`: section keys, or case-file ids with their money flag.
QStringList bolumler(const Hesap& sahip, const Hesap& alici)
{
    QStringList l;
    for (const Kayit& p : kayit::liste(sahip.api->paylasimlar(), "verdiklerim"))
        if (kayit::metin(kayit::alt(p, "kisi"), "id") == alici.id() && !kayit::metin(p, "kategori").isEmpty())
            l << kayit::metin(p, "kategori");
    l.sort();
    return l;
}


QStringList satir_yazilari(const PaylasimPenceresi& d)
{
    isle();
    QStringList l;
    for (int i = 0; i < d.liste->count(); ++i)
        if (QWidget* w = d.liste->itemAt(i)->widget(); w && w->isVisibleTo(&d) && !qobject_cast<QLabel*>(w))
            l << gorunen_yazilar(w).join(QStringLiteral(" | "));   // a share row, not the empty text
    return l;
}

} // namespace

class TstPaylasim : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    Hesap deniz_, selin_, ece_, can_, ali_;
    QString dosya_id_;
    QString selin_dosyasi_;

    std::unique_ptr<KisiyePaylas> kisiye(const Hesap& h)
    {
        auto d = std::make_unique<KisiyePaylas>(kart(h));
        QSignalSpy y(d.get(), &PaylasimPenceresi::yuklendi);
        d->show();
        if (!QTest::qWaitFor([&] { return !y.isEmpty(); }, BEKLEME))
            return nullptr;
        return d;
    }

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
        if (YerelSunucu::program().isEmpty())
            QSKIP("the local development server is not built");
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("selin@ak.av.tr"), PAROLA,
                                       Kayit{{"ad", "Selin"}, {"soyad", "Ak"}, {"baro_kodu", "ankara"}, {"sicil_no", "12345"}}));
        selin_ = oturumdan();
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("can@demir.av.tr"), PAROLA,
                                       Kayit{{"ad", "Can"}, {"soyad", "Demir"}, {"baro_kodu", "izmir"}, {"sicil_no", "777"}}));
        can_ = oturumdan();
        QVERIFY(sunucu_.calisan_oturumu(QStringLiteral("ece@buro.com"), PAROLA));
        ece_ = oturumdan();
        QVERIFY(sunucu_.calisan_oturumu(QStringLiteral("ali@buro.com"), PAROLA, Kayit{{"ad", "Ali"}, {"soyad", "Şen"}}));
        ali_ = oturumdan();
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("deniz@yilmaz.av.tr"), PAROLA));
        deniz_ = oturumdan();
        QVERIFY(!bagla(deniz_, selin_).isEmpty());
        QVERIFY(!bagla(deniz_, ece_).isEmpty());
        deniz_.api->baglanti_istegi(can_.id());
        deniz_.api->baglanti_istegi(ali_.id());
        const Kayit dosya = deniz_.api->dosya_kaydet(
            Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_no", 3}, {"birim_turu", "Asliye Hukuk"},
                  {"konu", "Kira alacağı"},
                  {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2025/412"}}})}});
        dosya_id_ = kayit::metin(dosya, "id");
        QVERIFY(!dosya_id_.isEmpty());
        const Kayit s = selin_.api->dosya_kaydet(
            Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_no", 1}, {"birim_turu", "Asliye Hukuk"},
                  {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2026/77"}}})}});
        selin_dosyasi_ = kayit::metin(s, "id");
        gir(deniz_);
    }

    void init()
    {
        kancalar_->kutular.clear();
        gir(deniz_);
    }

    void cleanupTestCase()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
        sunucu_.durdur();
    }

    // The frame of both dialogs and the employee's section boxes, in four columns.
    void cerceve()
    {
        auto d = kisiye(ece_);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Ece Kara ile paylaş"));
        QVERIFY(d->minimumWidth() >= 580);
        QCOMPARE(d->kaydet->text(), QStringLiteral(" Paylaş"));
        QCOMPARE(d->vazgec->text(), QStringLiteral("Kapat"));
        const QStringList yazilar = gorunen_yazilar(d.get());
        QVERIFY(yazilar.contains(paylasim::ACIKLAMA));
        QVERIFY(yazilar.contains(QStringLiteral("Bölümler")));
        QVERIFY(yazilar.contains(QStringLiteral("Henüz tek dosya paylaşmadın.")));
        QCOMPARE(d->bolum_kutulari.size(), paylasim::BOLUMLER().size());
        // Four to a row, in the table's order.
        QCheckBox* ilk = d->bolum_kutulari.value(QStringLiteral("dosyalar"));
        QCheckBox* besinci = d->bolum_kutulari.value(QStringLiteral("rehber"));
        QCheckBox* dorduncu = d->bolum_kutulari.value(QStringLiteral("evrak"));
        QCOMPARE(dorduncu->y(), ilk->y());
        QVERIFY(dorduncu->x() > ilk->x());
        QVERIFY(besinci->y() > ilk->y());
        QCOMPARE(besinci->x(), ilk->x());
        ERISIM_EKSIKSIZ(d.get());
        SEKME_SIRASI_GORSEL(d.get());

        auto avukat = kisiye(selin_);
        QVERIFY(avukat);
        QCOMPARE(avukat->windowTitle(), QStringLiteral("Av. Selin Ak ile paylaş"));
        QVERIFY(avukat->bolum_kutulari.isEmpty());
        QVERIFY(!avukat->durum);
        QVERIFY(gorunen_yazilar(avukat.get()).contains(QStringLiteral("Paylaştığın dosyalar")));
        ERISIM_EKSIKSIZ(avukat.get());
    }

    // Ticking "Takvim" opens the section at once; unticking closes it; the status line says so.
    void bolum_ac_kapat()
    {
        auto d = kisiye(ece_);
        QVERIFY(d);
        QCheckBox* takvim = d->bolum_kutulari.value(QStringLiteral("takvim"));
        QVERIFY(!takvim->isChecked());
        QSignalSpy yuklendi(d.get(), &PaylasimPenceresi::yuklendi);
        takvim->click();
        QTRY_COMPARE_WITH_TIMEOUT(d->durum->text(), QStringLiteral("✓ Takvim açıldı."), BEKLEME);
        QCOMPARE(bolumler(deniz_, ece_), QStringList{QStringLiteral("takvim")});
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), BEKLEME);   // the reload after the share
        QVERIFY(takvim->isChecked());

        // A new dialog shows the server's state without sending anything.
        auto ikinci = kisiye(ece_);
        QVERIFY(ikinci);
        QVERIFY(ikinci->bolum_kutulari.value(QStringLiteral("takvim"))->isChecked());
        QVERIFY(!ikinci->bolum_kutulari.value(QStringLiteral("evrak"))->isChecked());
        ikinci.reset();

        takvim->click();
        QTRY_COMPARE_WITH_TIMEOUT(d->durum->text(), QStringLiteral("✓ Takvim kapatıldı."), BEKLEME);
        QVERIFY(bolumler(deniz_, ece_).isEmpty());
        uyari_yok();
    }

    // Ticked and unticked before any answer: the share made on the way is removed with its own id,
    // and the box and the server end closed, without any failure.
    void hizli_isaretle_kaldir()
    {
        auto d = kisiye(ece_);
        QVERIFY(d);
        QCheckBox* evrak = d->bolum_kutulari.value(QStringLiteral("evrak"));
        QSignalSpy yuklendi(d.get(), &PaylasimPenceresi::yuklendi);
        evrak->click();
        evrak->click();
        QVERIFY(!evrak->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(d->durum->text(), QStringLiteral("✓ Evrak kapatıldı."), BEKLEME);
        QTRY_VERIFY_WITH_TIMEOUT(!yuklendi.isEmpty(), BEKLEME);
        QVERIFY(!evrak->isChecked());
        QVERIFY(bolumler(deniz_, ece_).isEmpty());
        uyari_yok();
    }

    // A toggle the server refuses (Ali has not accepted): the warning, and the box back to the
    // server's state.
    void reddedilen_bolum()
    {
        auto d = kisiye(ali_);
        QVERIFY(d);
        QCheckBox* notlar = d->bolum_kutulari.value(QStringLiteral("notlar"));
        notlar->click();
        QTRY_VERIFY_WITH_TIMEOUT(!kancalar_->kutular_turu(QStringLiteral("uyari")).isEmpty(), BEKLEME);
        const auto u = kancalar_->kutular_turu(QStringLiteral("uyari")).first();
        QCOMPARE(u.baslik, QStringLiteral("Paylaşım"));
        QCOMPARE(u.metin, metin(QStringLiteral("baglanti_yok")));
        QTRY_VERIFY_WITH_TIMEOUT(!notlar->isChecked(), BEKLEME);
        QVERIFY(d->durum->text().isEmpty());
        QVERIFY(bolumler(deniz_, ali_).isEmpty());
    }

    // " Paylaş" without a case file: an employee's dialog closes, a lawyer's asks for one.
    void dosyasiz_paylas_data()
    {
        QTest::addColumn<QString>("kim");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("calisan") << "ece" << true;
        QTest::newRow("avukat") << "selin" << false;
    }
    void dosyasiz_paylas()
    {
        QFETCH(QString, kim);
        QFETCH(bool, kapanir);
        auto d = kisiye(kim == QLatin1String("ece") ? ece_ : selin_);
        QVERIFY(d);
        d->kaydet->click();
        QCOMPARE(d->result() == QDialog::Accepted, kapanir);
        QCOMPARE(d->isVisible(), !kapanir);
        if (!kapanir) {
            QVERIFY(d->hata->isVisibleTo(d.get()));
            QCOMPARE(d->hata->text(), QStringLiteral("Paylaşılacak dosyayı seç."));
        }
        QCOMPARE(kayit::liste(deniz_.api->paylasimlar(dosya_id_), "verdiklerim").size(), size_t(0));
    }

    // A case file shared with the money flag: its row says "para hareketleri dahil".
    void para_hareketli_dosya()
    {
        auto d = kisiye(selin_);
        QVERIFY(d);
        QTRY_VERIFY_WITH_TIMEOUT(d->dosya_secici->yuklendi_mi(), BEKLEME);
        d->dosya_secici->sec(dosya_id_);
        d->finans->setChecked(true);
        d->kaydet->click();
        QTRY_COMPARE_WITH_TIMEOUT(satir_yazilari(*d).size(), 1, BEKLEME);
        const QString satir = satir_yazilari(*d).first();
        QVERIFY2(satir.contains(QStringLiteral("2025/412")), qPrintable(satir));
        QVERIFY2(satir.endsWith(QStringLiteral(" | para hareketleri dahil")), qPrintable(satir));
        QVERIFY(d->isVisible());
        QCOMPARE(d->kaydet->text(), QStringLiteral(" Paylaş"));
        QVERIFY(d->hata->isHidden());
        ERISIM_EKSIKSIZ(d.get());
        uyari_yok();
    }

    // A share the server refuses shows its text in the error line; the dialog stays.
    void reddedilen_dosya_paylasimi()
    {
        auto d = kisiye(can_);
        QVERIFY(d);
        QTRY_VERIFY_WITH_TIMEOUT(d->dosya_secici->yuklendi_mi(), BEKLEME);
        d->dosya_secici->sec(dosya_id_);
        d->kaydet->click();
        QTRY_VERIFY_WITH_TIMEOUT(d->hata->isVisibleTo(d.get()), BEKLEME);
        QCOMPARE(d->hata->text(), metin(QStringLiteral("baglanti_yok")));
        QVERIFY(d->isVisible());
        QCOMPARE(d->kaydet->text(), QStringLiteral(" Paylaş"));
        QVERIFY(d->kaydet->isEnabled());
    }

    // Selin cannot pass on Deniz's case file: stopped before the server by the record's flag.
    void paylasilan_dosya_paylasilamaz()
    {
        gir(selin_);
        auto d = kisiye(deniz_);
        QVERIFY(d);
        QTRY_VERIFY_WITH_TIMEOUT(d->dosya_secici->yuklendi_mi(), BEKLEME);
        QVERIFY2(d->dosya_secici->findData(dosya_id_) >= 0, "the shared case file is not in Selin's list");
        d->dosya_secici->sec(dosya_id_);
        QVERIFY(d->dosya_secici->secili_dosya());
        QVERIFY(kayit::mantik(*d->dosya_secici->secili_dosya(), "paylasilan"));
        d->kaydet->click();
        QCOMPARE(d->hata->text(), QStringLiteral("Bu dosya sana paylaşılmış; yalnız kendi dosyalarını paylaşabilirsin."));
        QVERIFY(d->isVisible());
        QCOMPARE(kayit::liste(selin_.api->paylasimlar(), "verdiklerim").size(), size_t(0));
    }

    // "Kiminle?" offers accepted connections only; " Paylaş" needs a choice; the "x" removes at once.
    void dosyayi_paylas()
    {
        // Can and Ali are still waiting; Selin and Ece accepted.
        DosyayiPaylas d(Kayit{{"id", ss(dosya_id_)}});
        QSignalSpy y(&d, &PaylasimPenceresi::yuklendi);
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(!y.isEmpty(), BEKLEME);
        QCOMPARE(d.windowTitle(), QStringLiteral("Dosyayı paylaş"));
        QTRY_COMPARE_WITH_TIMEOUT(d.kiminle->count(), 3, BEKLEME);
        QStringList secenekler;
        for (int i = 0; i < d.kiminle->count(); ++i)
            secenekler << d.kiminle->itemText(i);
        QCOMPARE(secenekler.first(), QStringLiteral("Bağlantı seç"));
        secenekler.removeFirst();
        secenekler.sort();
        QCOMPARE(secenekler, (QStringList{QStringLiteral("Av. Selin Ak"), QStringLiteral("Ece Kara")}));
        // From the earlier step: Selin has it with the money flag.
        QCOMPARE(satir_yazilari(d), QStringList{QStringLiteral("Av. Selin Ak | para hareketleri dahil")});

        d.kaydet->click();
        QCOMPARE(d.hata->text(), QStringLiteral("Kiminle paylaşacağını seç."));

        d.kiminle->setCurrentIndex(d.kiminle->findData(ece_.id()));
        d.kaydet->click();
        QTRY_COMPARE_WITH_TIMEOUT(satir_yazilari(d).size(), 2, BEKLEME);
        QVERIFY(satir_yazilari(d).contains(QStringLiteral("Ece Kara")));
        QVERIFY(d.isVisible());
        ERISIM_EKSIKSIZ(&d);

        // The "x" of Selin's row: no question, the row goes, the share too.
        QToolButton* x = nullptr;
        for (int i = 0; i < d.liste->count(); ++i)
            if (QWidget* w = d.liste->itemAt(i)->widget(); w && gorunen_yazilar(w).contains(QStringLiteral("Av. Selin Ak")))
                x = w->findChild<QToolButton*>();
        QVERIFY(x);
        QCOMPARE(x->toolTip(), QStringLiteral("Paylaşımı kaldır"));
        x->click();
        QTRY_COMPARE_WITH_TIMEOUT(satir_yazilari(d), QStringList{QStringLiteral("Ece Kara")}, BEKLEME);
        QVERIFY(kancalar_->kutular_turu(QStringLiteral("soru")).isEmpty());
        const Kayit kalan = kayit::liste(deniz_.api->paylasimlar(dosya_id_), "verdiklerim");
        QCOMPARE(kalan.size(), size_t(1));
        QCOMPARE(kayit::metin(kayit::alt(kalan.at(0), "kisi"), "id"), ece_.id());
        uyari_yok();
    }

    // The band of a case file shared with the user names the owner, or "bir meslektaşının".
    void bant_data()
    {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("adli") << QByteArray(R"({"id":"1","paylasilan":true,"paylasan":"Av. Deniz Yılmaz"})")
                              << QStringLiteral("Bu dosya Av. Deniz Yılmaz; seninle paylaşıldı. Yaptığın her işlem "
                                                "onun İşlem geçmişi'nde adınla görünür.");
        QTest::newRow("adsiz") << QByteArray(R"({"id":"1","paylasilan":true,"paylasan":null})")
                               << QStringLiteral("Bu dosya bir meslektaşının; seninle paylaşıldı. Yaptığın her işlem "
                                                 "onun İşlem geçmişi'nde adınla görünür.");
    }
    void bant()
    {
        QFETCH(QByteArray, dosya);
        QFETCH(QString, beklenen);
        std::unique_ptr<QFrame> b(paylasilan_bandi(kayit::coz(dosya)));
        QCOMPARE(b->objectName(), QStringLiteral("bant"));
        QCOMPARE(b->findChild<QLabel*>(QStringLiteral("paylasilan_yazisi"))->text(), beklenen);
    }
};

AVELORA_TEST(TstPaylasim)

} // namespace tst_paylasim

#include "tst_paylasim.moc"
