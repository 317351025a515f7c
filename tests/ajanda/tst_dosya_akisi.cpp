// The case-file card's flow with the agenda forms: " Takvim" and " Süre" open new records for
// the case file and a save reloads the flow; a calendar or deadline row fetches its record and
// opens its form, a failed fetch says so; paper rows are handed on.
#include "test_kaydi.h"
#include "dosya/dosya_karti.h"
#include "erisilebilirlik.h"
#include "ortak/form.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_dosya_akisi {

namespace {

const QByteArray AKIS = R"({"akis":[
  {"tur":"takvim","id":"8","tarih":"2026-03-12T10:00:00+03:00","baslik":"Duruşma","bitti":false},
  {"tur":"sure","id":"7","tarih":"2026-03-20","baslik":"Cevap dilekçesi","durum":"bekliyor"},
  {"tur":"evrak","id":"3","tarih":"2026-03-01","baslik":"Tebligat","yon":"gelen"}]})";

int akis_istegi(const SahteSunucu& s)
{
    int n = 0;
    for (const KayitliIstek& i : s.istekler())
        n += i.cozulmus_yol == QLatin1String("/dosyalar/4/akis");
    return n;
}

QList<QPushButton*> satirlar(const DosyaKarti& k)
{
    QList<QPushButton*> l;
    for (QPushButton* b : k.findChildren<QPushButton*>(QStringLiteral("akis_satiri")))
        if (b->isVisible())
            l << b;
    return l;
}

// Runs `ne` on the modal form once it is open (it may open only after a fetch).
void formda(std::function<void(QDialog*)> ne, int deneme = 100)
{
    QTimer::singleShot(50, [ne, deneme] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            ne(d);
        else if (deneme > 0)
            formda(ne, deneme - 1);
    });
}

} // namespace

class TstDosyaAkisi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/dosyalar*", 200, R"({"dosyalar":[{"id":"4","esas_no":"2025/41","birim":"İstanbul 3. Asliye Hukuk"}]})");
        sunucu_->yanit("GET", "/dosyalar/4/akis", 200, AKIS);
        sunucu_->yanit("GET", "/takvim/8", 200,
                       R"({"id":"8","tur":"Duruşma","dosya_id":"4","baslangic":"2026-03-12T10:00:00+03:00","saat_var":true,"yer":""})");
        sunucu_->yanit("GET", "/sureler/7", 503, R"({"detail":{"kod":"zaman_asimi"}})");
        sunucu_->yanit("POST", "/takvim", 200, R"({"id":"21"})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}},
                    Kayit::parse(R"({"kullanici_listeleri_cekirdek": {"takvim_turu": ["Duruşma"]}})"));
    }
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
    }

    void yeni_kayit_dugmeleri()
    {
        DosyaKarti k;
        k.resize(1000, 800);
        k.show();
        k.goster(Kayit{{"id", "4"}, {"no", 1}});
        QTRY_COMPARE(satirlar(k).size(), 3);
        QCOMPARE(k.takvim_dugmesi->text(), QStringLiteral(" Takvim"));
        QCOMPARE(k.sure_dugmesi->text(), QStringLiteral(" Süre"));
        const int once = akis_istegi(*sunucu_);

        // A cancelled form leaves the flow alone.
        QString baslik;
        formda([&](QDialog* d) { baslik = d->windowTitle(); d->reject(); });
        k.sure_dugmesi->click();
        QCOMPARE(baslik, QStringLiteral("Süre ekle"));

        // A saved entry for this case file reloads the flow.
        QString dosya;
        formda([&](QDialog* d) {
            if (auto* s = d->findChild<DosyaSecici*>())
                dosya = s->secili().value_or(QString());
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Kaydet"))
                    b->click();
        });
        k.takvim_dugmesi->click();
        QCOMPARE(dosya, QStringLiteral("4"));
        QTRY_COMPARE(akis_istegi(*sunucu_), once + 1);
    }

    void akis_satirlari()
    {
        SahteKancalar kancalar;
        DosyaKarti k;
        k.resize(1000, 800);
        k.show();
        k.goster(Kayit{{"id", "4"}, {"no", 1}});
        QTRY_COMPARE(satirlar(k).size(), 3);
        QStringList el;
        connect(&k, &DosyaKarti::akis_kaydi_acildi, this, [&](const QString& t, const QString& id) { el << t + u':' + id; });

        // A calendar row: its record, in its form.
        QString baslik;
        formda([&](QDialog* d) { baslik = d->windowTitle(); d->reject(); });
        satirlar(k)[0]->click();
        QTRY_COMPARE(baslik, QStringLiteral("Takvim kaydını düzenle"));

        // A deadline row whose fetch fails: a warning, no form.
        satirlar(k)[1]->click();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular[0].baslik, QStringLiteral("Dosya akışı"));

        // A paper row goes to whoever opens papers.
        satirlar(k)[2]->click();
        QCOMPARE(el, QStringList{"evrak:3"});
        ERISIM_EKSIKSIZ(&k);
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstDosyaAkisi)
} // namespace tst_dosya_akisi

#include "tst_dosya_akisi.moc"
