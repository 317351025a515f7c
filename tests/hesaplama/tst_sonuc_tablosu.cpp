// The result table: unverified tariff values are marked and painted yellow on all three cells
// (also on screen, where the style sheet would otherwise hide an item's own background), an amount
// edited the way a user edits it (double click, type, Enter) is read, shown again, painted lilac
// and moves the total, text that is no amount gives way to the previous amount, and the plain
// text holds the edited amounts.
#include "test_kaydi.h"
#include "hesaplama/sonuc_tablosu.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_sonuc_tablosu {

namespace {

const Kayit DAVA = Kayit::parse(R"J({"baslik":"Dava açılış masrafı (değer: 100.000,00 TL)",
  "kalemler":[
    {"ad":"Başvurma harcı","tutar":427.6,"dogrulandi":true,"dayanak":"492 s. Harçlar K. (1) s. tarife"},
    {"ad":"Peşin nispi karar ve ilam harcı","tutar":1707.75,"dogrulandi":false,
     "aciklama":"Değerin binde 68,31'inin dörtte biri.","dayanak":"492 s. Harçlar K. (1) s. tarife III"},
    {"ad":"Tebligat gideri (2 taraf)","tutar":300,"dogrulandi":true}],
  "toplam":2435.35,"toplam_kalem_toplami_degil":false,
  "uyarilar":["Gider avansı mahkemeye göre değişebilir."],"aciklama":"2026 tarifesine göre."})J");

// An enforcement result: the advance fee already paid is deducted from the total, not listed.
const Kayit ICRA = Kayit::parse(R"({"baslik":"İcra kapak hesabı","kalemler":[
    {"ad":"Asıl alacak","tutar":10000,"dogrulandi":true},
    {"ad":"Tahsil harcı","tutar":455,"dogrulandi":true}],
  "toplam":10300,"toplam_kalem_toplami_degil":true})");

// Edits the amount cell of a row as a user does: double-click opens the editor, the text is
// typed over the old one and Enter commits it through the item delegate.
void tutari_yaz(QTableWidget* t, int satir, const QString& yazi)
{
    QTableWidgetItem* h = t->item(satir, 1);
    QVERIFY(h);
    const QRect r = t->visualItemRect(h);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = t->viewport()->findChild<QLineEdit*>()) && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, yazi);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

class TstSonucTablosu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    }
    void cleanupTestCase() { tarih::saat_ayarla({}); }
    void cleanup() { test_ortami::pencereleri_kapat(); }

    void dogrulanmamis_deger_isaretlenir()
    {
        SonucTablosu s;
        s.resize(820, 420);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.goster(DAVA);
        QTableWidget* t = s.tablo;
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(s.baslik->text(), QStringLiteral("Dava açılış masrafı (değer: 100.000,00 TL)"));
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("Peşin nispi karar ve ilam harcı  · DOĞRULANMADI"));
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("Başvurma harcı"));
        QCOMPARE(t->item(1, 1)->text(), QStringLiteral("1.707,75 TL"));
        QCOMPARE(t->item(2, 2)->text(), QString());
        QCOMPARE(t->item(1, 0)->toolTip(), QStringLiteral("Bu değer resmî metinle henüz doğrulanmadı — kontrol et. "
                                                          "Değerin binde 68,31'inin dörtte biri."));
        QCOMPARE(t->item(0, 0)->toolTip(), QStringLiteral("Başvurma harcı"));
        QCOMPARE(t->item(0, 1)->toolTip(), SonucTablosu::DEGISTIRME_IPUCU);
        QVERIFY(!(t->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(t->item(0, 1)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(t->item(0, 2)->flags() & Qt::ItemIsEditable));

        const QColor sari = renk_q(QStringLiteral("vurgu-dogrulanmadi"));
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(t->item(1, c)->background().color(), sari);
            QCOMPARE(t->item(0, c)->background().style(), Qt::NoBrush);
        }
        // On screen too: the style sheet's item rules would leave the cell unpainted.
        const QImage resim = t->viewport()->grab().toImage();
        for (int c = 0; c < 3; ++c) {
            const QRect r = t->visualItemRect(t->item(1, c));
            const QColor nokta = resim.pixelColor(r.left() + 2, r.top() + 2);
            QCOMPARE(nokta.name(), sari.name());
            const QRect r0 = t->visualItemRect(t->item(0, c));
            QVERIFY(resim.pixelColor(r0.left() + 2, r0.top() + 2).name() != sari.name());
        }

        // Names come back without the mark; the warnings and explanation are shown.
        const auto tutarlar = s.tutarlar();
        QCOMPARE(tutarlar.size(), 3);
        QCOMPARE(tutarlar.at(1).first, QStringLiteral("Peşin nispi karar ve ilam harcı"));
        QCOMPARE(tutarlar.at(1).second, 1707.75);
        QVERIFY(s.uyarilar->isVisible());
        QCOMPARE(s.uyarilar->objectName(), QStringLiteral("hata"));
        QCOMPARE(s.uyarilar->text(), QStringLiteral("Gider avansı mahkemeye göre değişebilir."));
        QCOMPARE(s.aciklama->text(), QStringLiteral("2026 tarifesine göre."));
        QCOMPARE(s.toplam->text(), QStringLiteral("Toplam: 2.435,35 TL"));
    }

    void tutar_duzenlenir_data()
    {
        QTest::addColumn<Kayit>("sonuc");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("toplam");
        QTest::newRow("Türkçe biçim") << DAVA << 2 << "1.250,50" << 1250.5 << "Toplam: 3.385,85 TL";
        QTest::newRow("noktalı ondalık") << DAVA << 2 << "1250.50" << 1250.5 << "Toplam: 3.385,85 TL";
        QTest::newRow("binlik nokta") << DAVA << 2 << "1.250" << 1250.0 << "Toplam: 3.385,35 TL";
        QTest::newRow("harfler önceki tutarı bırakır") << DAVA << 2 << "abc" << 300.0 << "Toplam: 2.435,35 TL";
        QTest::newRow("toplanmaz: sunucu toplamı + fark") << ICRA << 1 << "500" << 500.0 << "Toplam: 10.345,00 TL";
        QTest::newRow("sarı değer düzenlenir") << DAVA << 1 << "2000" << 2000.0 << "Toplam: 2.727,60 TL";
    }
    void tutar_duzenlenir()
    {
        QFETCH(Kayit, sonuc);
        QFETCH(int, satir);
        QFETCH(QString, yazi);
        QFETCH(double, tutar);
        QFETCH(QString, toplam);
        SonucTablosu s;
        s.resize(820, 420);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.goster(sonuc);
        const QString once = s.toplam->text();
        QCOMPARE(once, QStringLiteral("Toplam: ") + hesaplama::tl(kayit::gercek(sonuc, "toplam")));
        QSignalSpy degisti(&s, &SonucTablosu::degisti);
        tutari_yaz(s.tablo, satir, yazi);
        QTRY_COMPARE(degisti.count(), 1);
        QTableWidgetItem* h = s.tablo->item(satir, 1);
        QCOMPARE(h->data(SonucTablosu::TUTAR_ROLU).toDouble(), tutar);
        QCOMPARE(h->text(), hesaplama::tl(tutar));
        QCOMPARE(h->background().color(), renk_q(QStringLiteral("takvim-bg")));
        QCOMPARE(h->toolTip(), SonucTablosu::ELLE_IPUCU);
        QVERIFY(s.elle_degisti());
        QCOMPARE(s.tutarlar().at(satir).second, tutar);
        QCOMPARE(s.toplam->text(), toplam);
        QCOMPARE(hesaplama::tl(s.toplam_degeri()), toplam.mid(toplam.indexOf(u':') + 2));
        // The edited cell is painted lilac on screen.
        QTest::qWait(0);
        const QImage resim = s.tablo->viewport()->grab().toImage();
        const QRect r = s.tablo->visualItemRect(h);
        QCOMPARE(resim.pixelColor(r.left() + 2, r.top() + 2).name(), renk_q(QStringLiteral("takvim-bg")).name());

        // A new result starts clean again.
        s.goster(sonuc);
        QVERIFY(!s.elle_degisti());
        QCOMPARE(s.toplam->text(), once);
        QCOMPARE(s.tablo->item(satir, 1)->toolTip(), SonucTablosu::DEGISTIRME_IPUCU);
    }

    // Drawing a result is no edit.
    void goster_duzenleme_sayilmaz()
    {
        SonucTablosu s;
        QSignalSpy degisti(&s, &SonucTablosu::degisti);
        s.goster(ICRA);
        s.goster(DAVA);
        QCOMPARE(degisti.count(), 0);
        QVERIFY(!s.elle_degisti());
    }

    void metin_satirlari()
    {
        SonucTablosu s;
        s.resize(820, 420);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.metin(), QString());
        QCOMPARE(s.toplam_degeri(), 0.0);
        s.goster(DAVA);
        tutari_yaz(s.tablo, 0, QStringLiteral("500,40"));
        QTRY_VERIFY(s.elle_degisti());
        QCOMPARE(s.metin().split(u'\n'),
                 QStringList({"Dava açılış masrafı (değer: 100.000,00 TL)", "- Başvurma harcı: 500,40 TL",
                              "- Peşin nispi karar ve ilam harcı: 1.707,75 TL", "- Tebligat gideri (2 taraf): 300,00 TL",
                              "Toplam: 2.508,15 TL", "Not: Gider avansı mahkemeye göre değişebilir.",
                              "(Avelora hesaplama merkezi, 04.03.2026; tahmini — kontrol edilmeli)"}));
    }

    void anapara_toplami()
    {
        SonucTablosu s;
        s.goster(Kayit::parse(R"({"baslik":"Yasal faiz","anapara":10000,"toplam":11750,"kalemler":[
            {"ad":"Faiz 1","tutar":1500,"dogrulandi":true},{"ad":"Faiz 2","tutar":250,"dogrulandi":true}]})"));
        QCOMPARE(s.toplam->text(), QStringLiteral("Toplam (anapara + faiz): 11.750,00 TL"));
        QCOMPARE(s.toplam_degeri(), 11750.0);
        QVERIFY(s.uyarilar->isHidden());
        QVERIFY(s.aciklama->isHidden());
    }
};

AVELORA_TEST(TstSonucTablosu)
} // namespace tst_sonuc_tablosu

#include "tst_sonuc_tablosu.moc"
