// Working together end to end, through the program's own screens against the local server: the
// lawyer Deniz Yılmaz shares a case file with her colleague Selin Ak from the case file's card;
// Selin, logged in, finds it in her case files with the shared-file band instead of " Paylaş"
// and adds a hearing from its card; Deniz then sees that hearing in her case file's flow, and
// her history shows the entry under Selin's name.
//
// The steps share the server and the accounts and run in order.

#include "test_kaydi.h"
#include "ajanda/takvim_formu.h"
#include "bag_yardim.h"
#include "baglantilar/paylasim.h"
#include "dosya/dosya_karti.h"
#include "dosya/dosyalar_sayfasi.h"
#include "erisilebilirlik.h"
#include "ortak/tablolar.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace tst_birlikte_calisma {

using namespace bag_test;

namespace {

const QString PAROLA = QStringLiteral("Gizli-Parola-123");
const QString ESAS = QStringLiteral("2025/412");
const QString YER = QStringLiteral("Ankara 1. Asliye Hukuk, Salon 2");

// Runs `is` on the modal dialog that opens next, from inside its modal loop, and closes whatever
// it leaves open, so that the loop always ends.
void modalda(QObject* baglam, std::function<void(QWidget*)> is, bool* calisti)
{
    QTimer::singleShot(0, baglam, [is, calisti] {
        QPointer<QWidget> w = QApplication::activeModalWidget();
        *calisti = true;
        is(w);
        if (auto* d = qobject_cast<QDialog*>(w.data()); d && d->isVisible())
            d->done(QDialog::Rejected);
    });
}

// The table row whose cells mention the main number.
int esas_satiri(const ListeTablosu* t)
{
    for (int r = 0; r < t->satir_sayisi(); ++r)
        for (int c = 0; c < DOSYA_SUTUNLARI().size(); ++c)
            if (t->metin(r, c).contains(ESAS))
                return r;
    return -1;
}

bool akista(const DosyaKarti* k, const QString& yazi)
{
    return k->akis_alani && gorunen_yazilar(k).join(u'\n').contains(yazi);
}

} // namespace

class TstBirlikteCalisma : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    Hesap deniz_, selin_;
    QString dosya_id_;
    QDate durusma_gunu_;

    // A shown case files page with the case file's card open.
    std::unique_ptr<DosyalarSayfasi> kart_ac()
    {
        auto s = std::make_unique<DosyalarSayfasi>();
        s->resize(1200, 900);
        s->show();
        if (!QTest::qWaitFor([&] { return esas_satiri(s->tablo) >= 0; }, BEKLEME))
            return nullptr;
        s->dosya_ac(dosya_id_);
        if (!QTest::qWaitFor([&] { return s->gorunum() == DosyalarSayfasi::KART && s->kart->dosya() &&
                                          kayit::metin(*s->kart->dosya(), "id") == dosya_id_; },
                             BEKLEME))
            return nullptr;
        return s;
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
        QVERIFY(sunucu_.avukat_oturumu(QStringLiteral("deniz@yilmaz.av.tr"), PAROLA));
        deniz_ = oturumdan();
        QVERIFY(!bagla(selin_, deniz_).isEmpty());
        const Kayit dosya = deniz_.api->dosya_kaydet(
            Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_no", 1}, {"birim_turu", "Asliye Hukuk"},
                  {"konu", "Kira alacağı"},
                  {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", ss(ESAS)}}})}});
        dosya_id_ = kayit::metin(dosya, "id");
        QVERIFY(!dosya_id_.isEmpty());
        durusma_gunu_ = tarih::bugun().addDays(9);
    }

    void cleanupTestCase()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
        sunucu_.durdur();
    }

    // Deniz opens her case file and shares it with Selin from the card's " Paylaş".
    void sahibi_paylasir()
    {
        gir(deniz_);
        auto s = kart_ac();
        QVERIFY(s);
        QVERIFY(s->kart->paylas_dugmesi->isVisibleTo(s.get()));
        QVERIFY(!s->kart->findChild<QFrame*>(QStringLiteral("bant")));
        ERISIM_EKSIKSIZ(s.get());
        bool calisti = false;
        modalda(this, [this](QWidget* w) {
            auto* d = qobject_cast<DosyayiPaylas*>(w);
            QVERIFY2(d, "the card opened no sharing dialog");
            QVERIFY(d->isModal());
            QVERIFY(QTest::qWaitFor([d] { return d->kiminle->count() == 2; }, BEKLEME));
            d->kiminle->setCurrentIndex(d->kiminle->findData(selin_.id()));
            ERISIM_EKSIKSIZ(d);
            d->kaydet->click();
            QVERIFY(QTest::qWaitFor([d] { return gorunen_yazilar(d).contains(QStringLiteral("Av. Selin Ak")); }, BEKLEME));
        }, &calisti);
        s->kart->paylas_dugmesi->click();
        QVERIFY(calisti);
        const Kayit verilen = kayit::liste(deniz_.api->paylasimlar(dosya_id_), "verdiklerim");
        QCOMPARE(verilen.size(), size_t(1));
        QCOMPARE(kayit::metin(kayit::alt(verilen.at(0), "kisi"), "id"), selin_.id());
        uyari_yok();
    }

    // Selin sees the case file with the band, without " Paylaş", and adds a hearing from its card.
    void meslektas_gorur_ve_durusma_ekler()
    {
        gir(selin_);
        auto s = kart_ac();
        QVERIFY2(s, "the shared case file is not in Selin's case files");
        QVERIFY(!s->kart->paylas_dugmesi->isVisibleTo(s.get()));
        auto* bant = s->kart->findChild<QFrame*>(QStringLiteral("bant"));
        QVERIFY(bant && bant->isVisibleTo(s.get()));
        QVERIFY(gorunen_yazilar(bant).join(u' ').contains(QStringLiteral("Bu dosya Av. Deniz Yılmaz; seninle paylaşıldı.")));
        ERISIM_EKSIKSIZ(s.get());

        bool calisti = false;
        modalda(this, [this](QWidget* w) {
            auto* f = qobject_cast<TakvimFormu*>(w);
            QVERIFY2(f, "the card opened no calendar form");
            kutuyu_sec(f->tur, QStringLiteral("Duruşma"));
            f->tarih->ayarla(durusma_gunu_);
            f->saat->ayarla(QTime(10, 30));
            f->yer->setText(YER);
            QVERIFY(QTest::qWaitFor([f] { return f->dosya->yuklendi_mi(); }, BEKLEME));
            QCOMPARE(f->dosya->secili(), std::optional<QString>(dosya_id_));
            f->kaydet->click();
            QVERIFY2(QTest::qWaitFor([f] { return f->result() == QDialog::Accepted; }, BEKLEME),
                     qPrintable(f->hata->text()));
        }, &calisti);
        s->kart->takvim_dugmesi->click();
        QVERIFY(calisti);
        QTRY_VERIFY_WITH_TIMEOUT(akista(s->kart, QStringLiteral("Duruşma")), BEKLEME);
        uyari_yok();
    }

    // Deniz sees the hearing in her case file and Selin's write in her history.
    void sahibi_durusmayi_ve_gecmisi_gorur()
    {
        gir(deniz_);
        const Kayit takvim = deniz_.api->takvim(durusma_gunu_.addDays(-1), durusma_gunu_.addDays(1), dosya_id_);
        bool bulundu = false;
        for (const Kayit& t : kayit::liste(takvim, "kayitlar"))
            if (kayit::metin(t, "yer") == YER && tarih::gun_ya_da_yok(kayit::metin(t, "baslangic")) == durusma_gunu_)
                bulundu = true;
        QVERIFY2(bulundu, qPrintable(QString::fromUtf8(kayit::yaz(takvim))));

        auto s = kart_ac();
        QVERIFY(s);
        QTRY_VERIFY_WITH_TIMEOUT(akista(s->kart, QStringLiteral("Duruşma")), BEKLEME);

        const Kayit gecmis = deniz_.api->islem_gecmisi();
        bool selinin = false;
        for (const Kayit& i : kayit::liste(gecmis, "islemler"))
            if (kayit::metin(i, "yapan") == QLatin1String("Av. Selin Ak") && kayit::metin(i, "yontem") == QLatin1String("POST") &&
                kayit::metin(i, "yol").startsWith(QStringLiteral("/takvim")))
                selinin = true;
        QVERIFY2(selinin, qPrintable(QString::fromUtf8(kayit::yaz(gecmis))));
        uyari_yok();
    }
};

AVELORA_TEST(TstBirlikteCalisma)

} // namespace tst_birlikte_calisma

#include "tst_birlikte_calisma.moc"
