// Papers on the case-file card: " Evrak" opens an empty paper form for the case file; a paper row
// fetches the paper and opens its form; a save reloads the flow, a cancel does not.
#include "test_kaydi.h"
#include "ajanda/evrak_formu.h"
#include "dosya/dosya_karti.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_evrak_karti {

namespace {

// The flow holds one entry, of kind "evrak" with id 3, so the card has a single row to click and
// that click leads to GET /evrak/3, answered in init().
const QByteArray AKIS = R"({"akis":[{"tur":"evrak","id":"3","tarih":"2026-03-01","baslik":"Tebligat","yon":"gelen"}]})";

// Counts the recorded requests whose decoded path equals `yol` exactly; each comparison adds 0 or
// 1.
int istek(const SahteSunucu& s, const QString& yol)
{
    int n = 0;
    for (const KayitliIstek& i : s.istekler())
        n += i.cozulmus_yol == yol;
    return n;
}

// Runs `ne` on the paper form once it is the modal window (it may open only after a fetch).
void evrak_formunda(std::function<void(EvrakFormu*)> ne, int deneme = 200)
{
    // Each try is a new 25 ms timer, so the default 200 retries give up after about five seconds.
    // `ne` is then never called, and the caller notices only because the title it waits for stays
    // empty.
    QTimer::singleShot(25, [ne, deneme] {
        if (auto* f = qobject_cast<EvrakFormu*>(QApplication::activeModalWidget()))
            ne(f);
        else if (deneme > 0)
            evrak_formunda(ne, deneme - 1);
    });
}

} // namespace

class TstEvrakKarti : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        // A new server for each data row starts the request counts at zero, which the exact counts
        // in the test depend on.
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/dosyalar*", 200, R"({"dosyalar":[{"id":"4","esas_no":"2025/41","yargi_kolu":"hukuk"}]})");
        sunucu_->yanit("GET", "/dosyalar/4/akis", 200, AKIS);
        sunucu_->yanit("GET", "/evrak/3", 200,
                       R"({"id":"3","yon":"gelen","tur":"Tebligat","baslik":"Bilirkişi raporu tebliği","dosya_id":"4",
                           "tarih":"2026-03-01","teblig_sekli":"e_tebligat","ulasma_tarihi":"2026-03-01"})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}});
    }
    void cleanup()
    {
        // Windows go first, while the session and the server they use still exist; the server goes
        // last because the session's client holds its address.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
    }

    void yeni_ve_mevcut_evrak_data()
    {
        QTest::addColumn<bool>("mevcut");
        QTest::addColumn<bool>("kaydet");
        QTest::newRow("yeni, vazgeç") << false << false;
        QTest::newRow("yeni, kaydet") << false << true;
        QTest::newRow("satır, kaydet") << true << true;
    }
    void yeni_ve_mevcut_evrak()
    {
        QFETCH(bool, mevcut);
        QFETCH(bool, kaydet);
        SahteKancalar kancalar;
        DosyaKarti k;
        k.resize(1000, 800);
        k.show();
        k.goster(Kayit{{"id", "4"}, {"no", 1}});
        // The first flow request has to be counted before any click, so that a later count of 2
        // can only mean one reload.
        QTRY_COMPARE(istek(*sunucu_, QStringLiteral("/dosyalar/4/akis")), 1);
        QString baslik, dosya;
        // Scheduled before the click, because a modal form can keep click() from returning until
        // it is closed.
        evrak_formunda([&](EvrakFormu* f) {
            baslik = f->windowTitle();
            // qWaitFor keeps events running while the case-file picker loads. A picker with no
            // selection yields an empty string, which fails the later comparison with "4".
            QVERIFY(QTest::qWaitFor([f] { return f->dosya->yuklendi_mi(); }, 5000));
            dosya = f->dosya->secili().value_or(QString());
            if (kaydet) {
                // Stands in for a real save: the result is set by hand before accept(), so the
                // server needs no answer for storing a paper.
                f->sonuc = Kayit{{"id", "3"}};
                f->accept();
            } else {
                f->reject();
            }
        });
        if (mevcut) {
            QPushButton* satir = nullptr;
            // The counted request does not mean its answer is drawn yet, so the row is polled for
            // by object name.
            QTRY_VERIFY((satir = k.findChild<QPushButton*>(QStringLiteral("akis_satiri"))));
            satir->click();
        } else {
            QPushButton* dugme = nullptr;
            for (QPushButton* b : k.findChildren<QPushButton*>())
                if (b->text() == QStringLiteral(" Evrak"))
                    dugme = b;
            QVERIFY(dugme);
            dugme->click();
        }
        QTRY_VERIFY(!baslik.isEmpty());
        QCOMPARE(baslik, mevcut ? QStringLiteral("Evrakı düzenle") : QStringLiteral("Evrak ekle"));
        QCOMPARE(dosya, QStringLiteral("4"));
        QCOMPARE(istek(*sunucu_, QStringLiteral("/evrak/3")), mevcut ? 1 : 0);
        if (kaydet)
            QTRY_COMPARE(istek(*sunucu_, QStringLiteral("/dosyalar/4/akis")), 2);
        // Leaves time for an unwanted request to show up: after a cancel the count must still be
        // 1, after a save 2 and not 3.
        QTest::qWait(100);
        QCOMPARE(istek(*sunucu_, QStringLiteral("/dosyalar/4/akis")), kaydet ? 2 : 1);
        QVERIFY(kancalar.kutular.isEmpty());
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstEvrakKarti)
} // namespace tst_evrak_karti

#include "tst_evrak_karti.moc"
