// The week page against a scripted server: the week asked for, entries placed in their local day
// columns (an entry of the next day in local time left out of the grid but kept in the export),
// clashes marked with the rose edge and the tooltip, completed entries struck out, today's column
// highlighted, the range label and the week buttons, opening an entry, the keyboard's way through
// the entries and the accessibility sweep.
#include "test_kaydi.h"
#include "ajanda/takvim_sayfasi.h"
#include "erisilebilirlik.h"
#include "ortak/bilesenler.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include <ctime>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_takvim_sayfasi {

namespace {

const QByteArray HAFTA = R"({"kayitlar":[
  {"id":"a","baslangic":"2026-03-02T10:00:00+03:00","saat_var":true,"tur":"Duruşma","dosya":"2025/41 · İstanbul 3. Asliye Hukuk","yer":"Salon 3","tamamlandi":false},
  {"id":"b","baslangic":"2026-03-02T11:00:00+03:00","tur":"Duruşma","dosya":"2024/9 · Ankara 1. İş","yer":"","tamamlandi":false},
  {"id":"c","baslangic":"2026-03-04T00:00:00+03:00","saat_var":false,"tur":"Keşif","dosya":null,"yer":"Kadıköy","tamamlandi":true},
  {"id":"d","baslangic":"2026-03-08T21:30:00Z","saat_var":true,"tur":"Toplantı","dosya":null,"yer":"","tamamlandi":false},
  {"id":"e","baslangic":"2026-03-06T23:30:00Z","saat_var":true,"tur":"Toplantı","dosya":null,"yer":"Büro","tamamlandi":false}]})";

QStringList ilk_satirlar(const TakvimSayfasi::GunSutunu& s)
{
    QStringList l;
    for (const TakvimKaydiKarti* k : s.kartlar)
        l << k->ilk_satir->text();
    return l;
}

QList<KayitliIstek> hafta_istekleri(const SahteSunucu& s)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == QLatin1String("GET") && i.cozulmus_yol == QLatin1String("/takvim"))
            l.append(i);
    return l;
}

} // namespace

class TstTakvimSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void init()
    {
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));   // a Wednesday
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/takvim*", 200, HAFTA);
        sunucu_->yanit("GET", "/dosyalar*", 200, R"({"dosyalar":[]})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}});
    }
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        tarih::saat_ayarla({});
    }

    void hafta_yerlesimi()
    {
        TakvimSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(s.sutunlar[0].kartlar.size(), 2);
        QCOMPARE(hafta_istekleri(*sunucu_).size(), 1);
        QCOMPARE(hafta_istekleri(*sunucu_).at(0).sorgu, QStringLiteral("baslangic=2026-03-02&bitis=2026-03-09"));
        QCOMPARE(s.aralik->text(), QStringLiteral("2–8 Mart 2026"));
        QCOMPARE(s.sutunlar[0].baslik->text(), QStringLiteral("Pzt 2"));
        QCOMPARE(s.sutunlar[6].baslik->text(), QStringLiteral("Paz 8"));

        QCOMPARE(ilk_satirlar(s.sutunlar[0]), (QStringList{"10:00  Duruşma", "11:00  Duruşma"}));
        QCOMPARE(ilk_satirlar(s.sutunlar[2]), QStringList{"gün boyu  Keşif"});
        QCOMPARE(ilk_satirlar(s.sutunlar[5]), QStringList{"02:30  Toplantı"});   // local Saturday
        for (int i : {1, 3, 4, 6})
            QVERIFY2(s.sutunlar[i].kartlar.isEmpty(), qPrintable(QString::number(i)));   // "d" is next Monday

        // Clashes: the rose edge and the tooltip line.
        const TakvimKaydiKarti* a = s.sutunlar[0].kartlar[0];
        QVERIFY(a->cakisiyor());
        QVERIFY(s.sutunlar[0].kartlar[1]->cakisiyor());
        QVERIFY(a->styleSheet().contains(QStringLiteral("border-left: 3px solid ") + renk(QStringLiteral("sure-ink"))));
        QCOMPARE(a->toolTip(), QStringLiteral("Duruşma · 2025/41 · İstanbul 3. Asliye Hukuk · Salon 3\n"
                                              "⚠ Çakışıyor: 11:00 Duruşma · 2024/9"));
        QCOMPARE(a->dosya_satiri->text(), QStringLiteral("2025/41"));
        // A completed entry: no clash, grey, struck out, no case-file line.
        const TakvimKaydiKarti* c = s.sutunlar[2].kartlar[0];
        QVERIFY(!c->cakisiyor());
        QVERIFY(!c->styleSheet().contains(QStringLiteral("border-left")));
        QVERIFY(c->styleSheet().contains(renk(QStringLiteral("notr-bg"))));
        QVERIFY(c->ilk_satir->font().strikeOut());
        QVERIFY(c->dosya_satiri == nullptr);
        QCOMPARE(c->toolTip(), QStringLiteral("Keşif · Kadıköy"));

        // Today's column is highlighted.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(s.sutunlar[i].cerceve->objectName(), i == 2 ? QStringLiteral("kart_vurgulu") : QStringLiteral("kart"));
        // Seven equal columns, whatever their entries hold.
        for (int i = 1; i < 7; ++i)
            QVERIFY(qAbs(s.sutunlar[i].cerceve->width() - s.sutunlar[0].cerceve->width()) <= 1);

        // The export holds every entry of the answer, the one outside the grid too.
        const disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Takvim"));
        QCOMPARE(r.alt_baslik, QStringLiteral("2–8 Mart 2026"));
        QCOMPARE(r.bolumler.size(), 1);
        QCOMPARE(r.bolumler[0].sutunlar, (QStringList{"Tarih", "Saat", "Ne var?", "Dosya", "Yer", "Durum"}));
        QCOMPARE(r.bolumler[0].satirlar.size(), 5);
        QCOMPARE(r.bolumler[0].satirlar[2],
                 (QVariantList{"04.03.2026", "gün boyu", "Keşif", "—", "Kadıköy", "tamamlandı"}));
        QCOMPARE(r.bolumler[0].satirlar[3], (QVariantList{"09.03.2026", "00:30", "Toplantı", "—", "", ""}));
    }

    void hafta_dugmeleri()
    {
        TakvimSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(hafta_istekleri(*sunucu_).size(), 1);
        s.onceki->click();
        QCOMPARE(s.aralik->text(), QStringLiteral("23 Şubat – 1 Mart 2026"));
        QCOMPARE(s.sutunlar[0].kartlar.size(), 0);   // emptied until the answer
        QTRY_COMPARE(hafta_istekleri(*sunucu_).size(), 2);
        QCOMPARE(hafta_istekleri(*sunucu_).at(1).sorgu, QStringLiteral("baslangic=2026-02-23&bitis=2026-03-02"));
        // The answer's entries belong to another week: none falls in these columns.
        QTest::qWait(100);
        int kart = 0;
        for (const auto& g : s.sutunlar)
            kart += int(g.kartlar.size());
        QCOMPARE(kart, 0);
        for (const auto& g : s.sutunlar)
            QCOMPARE(g.cerceve->objectName(), QStringLiteral("kart"));
        s.sonraki->click();
        s.sonraki->click();
        QCOMPARE(s.aralik->text(), QStringLiteral("9–15 Mart 2026"));
        s.bugun->click();
        QCOMPARE(s.hafta_basi, QDate(2026, 3, 2));
        QTRY_COMPARE(s.sutunlar[0].kartlar.size(), 2);
        QTRY_COMPARE(hafta_istekleri(*sunucu_).size(), 5);
    }

    // A click on an entry opens its form; the day's plus button opens an empty one for that day.
    void kaydi_acma()
    {
        TakvimSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(s.sutunlar[0].kartlar.size(), 2);
        QStringList acilanlar;
        auto kapat = [&acilanlar] {
            QTimer::singleShot(100, [&acilanlar] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    QDateEdit* t = d->findChild<QDateEdit*>();
                    acilanlar << d->windowTitle() + u' ' + (t ? t->date().toString(Qt::ISODate) : QString());
                    d->reject();
                }
            });
        };
        kapat();
        QTest::mouseClick(s.sutunlar[0].kartlar[1], Qt::LeftButton);
        kapat();
        s.sutunlar[4].ekle->click();
        QCOMPARE(acilanlar, (QStringList{"Takvim kaydını düzenle 2026-03-02", "Takvime ekle 2026-03-06"}));
    }

    // One Tab stop for the week's entries; the arrows go from entry to entry.
    void klavye()
    {
        TakvimSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(s.sutunlar[0].kartlar.size(), 2);
        QList<TakvimKaydiKarti*> duraklar;
        for (const auto& g : s.sutunlar)
            for (TakvimKaydiKarti* k : g.kartlar)
                if (k->focusPolicy() & Qt::TabFocus)
                    duraklar << k;
        QCOMPARE(duraklar, (QList<TakvimKaydiKarti*>{s.sutunlar[0].kartlar[0]}));
        QVERIFY(!duraklar[0]->accessibleName().isEmpty());
        // Focus moves only inside the active window; other test programs may hold it.
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        duraklar[0]->setFocus();
        QTRY_COMPARE(s.focusWidget(), duraklar[0]);
        QTest::keyClick(duraklar[0], Qt::Key_Down);
        QCOMPARE(s.focusWidget(), s.sutunlar[0].kartlar[1]);
        QTest::keyClick(s.focusWidget(), Qt::Key_Right);
        QCOMPARE(s.focusWidget(), s.sutunlar[2].kartlar[0]);
        QTest::keyClick(s.focusWidget(), Qt::Key_Right);
        QCOMPARE(s.focusWidget(), s.sutunlar[5].kartlar[0]);
        QVERIFY(s.sutunlar[5].kartlar[0]->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(s.sutunlar[0].kartlar[0]->focusPolicy() & Qt::TabFocus));
    }

    void hata_kutusu()
    {
        sunucu_->yanit("GET", "/takvim*", 503, R"({"detail":{"kod":"zaman_asimi"}})");
        SahteKancalar kancalar;
        TakvimSayfasi s;
        s.show();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular[0].baslik, QStringLiteral("Takvim"));
    }

    void sunucusuz()
    {
        oturum().api.reset();
        TakvimSayfasi s;
        s.show();
        QTest::qWait(50);
        QCOMPARE(s.aralik->text(), QStringLiteral("2–8 Mart 2026"));
        QCOMPARE(s.rapor().bolumler[0].satirlar.size(), 0);
    }

    void erisim()
    {
        TakvimSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(s.sutunlar[0].kartlar.size(), 2);
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstTakvimSayfasi)
} // namespace tst_takvim_sayfasi

#include "tst_takvim_sayfasi.moc"
