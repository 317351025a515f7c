// The deadline list against a scripted server: row cells and chips, which view an answer shows
// (the second request for all deadlines, and what its failure leaves), the status filters, the
// "Yapıldı" box (its request, the reload after the pause, the box put back after a failure, a
// click on it never opening the form), the export and the accessibility sweep.
#include "test_kaydi.h"
#include "ajanda/sureler_sayfasi.h"
#include "erisilebilirlik.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_sureler_sayfasi {

namespace {

// Code-to-label pairs handed to the session in init(). The chip checked in satirlar() reads
// "yerine getirildi" in lower case, so it is not this label letter for letter.
Kayit durum_referansi()
{
    return Kayit::parse(R"({"sure_durumlari": {"bekliyor": "Bekliyor", "yerine_getirildi": "Yerine getirildi"}})");
}

// Each row covers a different case: id 1 was changed by hand and carries a calculated day with
// steps, id 2 has an empty step list and a basis over 40 characters, id 3 has no kalan_gun and an
// empty basis. The ids run 1 to 3 in row order, and the tests rely on row r having id r + 1.
const QByteArray BEKLEYENLER = R"({"sureler":[
  {"id":"1","son_gun":"2026-03-06","kalan_gun":2,"durum":"bekliyor","baslik":"Cevap dilekçesi","dosya":"2025/41 · İstanbul 3. Asliye Hukuk",
   "dayanak":"HMK md. 127 — iki hafta, tebliğden itibaren","elle_degisti":true,"hesap_son_gun":"2026-03-05",
   "hesap_adimlari":["Tebliğ 20 Şubat","2 hafta eklendi"]},
  {"id":"2","son_gun":"2026-03-10","kalan_gun":6,"durum":"bekliyor","baslik":"İstinaf","dosya":null,
   "dayanak":"Uzun bir dayanak metni: HMK md. 345 ve devamı, ayrıca İİK md. 68","elle_degisti":false,"hesap_adimlari":[]},
  {"id":"3","son_gun":"2026-04-30","durum":"bekliyor","baslik":"Bilirkişiye itiraz","dosya":"2024/9 · Ankara 1. İş","dayanak":""}]})";
// kalan_gun is negative here on purpose: for a fulfilled deadline the chip must show the status,
// not -22 days.
const QByteArray YAPILANLAR = R"({"sureler":[
  {"id":"4","son_gun":"2026-02-10","kalan_gun":-22,"durum":"yerine_getirildi","baslik":"Cevaba cevap","dosya":null,"dayanak":"HMK md. 136"}]})";
const QByteArray BOS = R"({"sureler":[]})";

// Matches the path without its query, so "/sureler?durum=bekliyor" and "/sureler?durum=" are
// counted together. The recorded order is kept, which filtreler() needs when it compares the
// queries as a sequence.
QList<KayitliIstek> istekler(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// Flattens the chips of the KALAN cell for comparison. Each chip is a string list, so {"2 gün",
// "sure"} becomes "2 gün|sure", and a chip with empty text still shows up as "|notr".
QStringList cipler(const ListeTablosu* t, int satir)
{
    QStringList l;
    for (const QVariant& v : t->model()->index(satir, SurelerSayfasi::KALAN).data(CIP_ROLU).toList())
        l << v.toStringList().join(u'|');
    return l;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row as well, so a test may overwrite the
// scripted answers without affecting the next row.
class TstSurelerSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        // One answer per filter, told apart by the query. The row counts differ between
        // neighbouring steps of filtreler() (3, 1, 3, 1), so waiting for a count shows that the
        // new answer has arrived.
        sunucu_->yanit("GET", "/sureler?durum=bekliyor", 200, BEKLEYENLER);
        sunucu_->yanit("GET", "/sureler?durum=yerine_getirildi", 200, YAPILANLAR);
        sunucu_->yanit("GET", "/sureler?durum=", 200, BEKLEYENLER);
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, durum_referansi());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): windows first, then the session holding the
        // client, then the server that client points at.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
    }

    void satirlar()
    {
        SurelerSayfasi s;
        // The body is handed straight to the page and this test never waits on the event loop, so
        // the cells can be checked at once.
        s.listeyi_doldur(kayit::coz(BEKLEYENLER + QByteArray()));
        ListeTablosu* t = s.tablo;
        QCOMPARE(t->satir_sayisi(), 3);
        QCOMPARE(int(s.gorunum()), int(SurelerSayfasi::LISTE));
        const QStringList basliklar = {"Son gün", "Kalan", "Ne için", "Dosya", "Dayanak", ""};
        for (int i = 0; i < basliklar.size(); ++i)
            QCOMPARE(t->model()->headerData(i, Qt::Horizontal).toString(), basliklar[i]);
        QCOMPARE(t->metin(0, 0), QStringLiteral("06.03.2026  ✎"));
        // The calculation steps are numbered from 1, and the last line sets hesap_son_gun (5
        // March) against son_gun (6 March).
        QCOMPARE(t->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Nasıl hesaplandı:\n1. Tebliğ 20 Şubat\n2. 2 hafta eklendi\n"
                                "✎ Program 05.03.2026 önerdi; son gün elle 06.03.2026 yapıldı."));
        // elle_degisti is false here; with no calculation steps to list, the tooltip says the day
        // was entered by hand.
        QCOMPARE(t->model()->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Son gün elle girildi."));
        const QFont f = t->model()->index(0, 0).data(Qt::FontRole).value<QFont>();
        // bold() is true only above Medium, so the second condition also accepts a Medium weight.
        QVERIFY(f.bold() || f.weight() > QFont::Normal);
        QCOMPARE(cipler(t, 0), QStringList{"2 gün|sure"});
        QCOMPARE(cipler(t, 1), QStringList{"6 gün|finans"});
        QCOMPARE(cipler(t, 2), QStringList{"|notr"});   // no days left known: an empty neutral chip
        QCOMPARE(t->metin(0, 2), QStringLiteral("Cevap dilekçesi"));
        QCOMPARE(t->metin(1, 3), QStringLiteral("—"));
        QCOMPARE(t->metin(0, 4), QStringLiteral("HMK md. 127"));
        // The basis is cut at " — " when it has one, as in row 0. This text has none, so it is cut
        // at 40 characters, mid-word and without an ellipsis.
        QCOMPARE(t->metin(1, 4), QStringLiteral("Uzun bir dayanak metni: HMK md. 345 ve d"));
        QCOMPARE(t->metin(1, 4).size(), 40);
        for (int r = 0; r < 3; ++r) {
            QVERIFY(!s.yapildi(r));
            QCOMPARE(t->kimlik(r), QString::number(r + 1));
        }
        QCOMPARE(t->horizontalHeader()->sectionSize(SurelerSayfasi::KALAN), 120);
        QCOMPARE(t->horizontalHeader()->sectionSize(SurelerSayfasi::YAPILDI), 104);

        // Filling again replaces the old rows: row 0 is now id 4.
        s.listeyi_doldur(kayit::coz(YAPILANLAR + QByteArray()));
        QCOMPARE(cipler(t, 0), QStringList{"yerine getirildi|notr"});
        QVERIFY(s.yapildi(0));
        QCOMPARE(t->metin(0, SurelerSayfasi::YAPILDI), QStringLiteral("✓ Yapıldı"));
    }

    // No pending deadline: the second request decides between the empty state and the empty
    // table; when it fails, the pending table is shown empty (never the rows of a moment ago).
    void gorunumler_data()
    {
        QTest::addColumn<int>("tumu_durum");
        QTest::addColumn<QByteArray>("tumu");
        QTest::addColumn<int>("gorunum");
        QTest::newRow("başkaları var") << 200 << QByteArray(YAPILANLAR) << int(SurelerSayfasi::LISTE);
        QTest::newRow("hiç süre yok") << 200 << QByteArray(BOS) << int(SurelerSayfasi::BOS);
        // After a failure it is unknown whether other deadlines exist, so the page must not claim
        // there are none.
        QTest::newRow("ikinci istek başarısız") << 503 << QByteArray(R"({"detail":{"kod":"zaman_asimi"}})") << int(SurelerSayfasi::LISTE);
    }
    void gorunumler()
    {
        QFETCH(int, tumu_durum);
        QFETCH(QByteArray, tumu);
        QFETCH(int, gorunum);
        SahteKancalar kancalar;
        SurelerSayfasi s;
        s.resize(1000, 600);
        s.show();
        // Waiting for the three rows first makes the later count of 0 meaningful: the old rows
        // were really removed.
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);
        sunucu_->yanit("GET", "/sureler?durum=bekliyor", 200, BOS);
        sunucu_->yanit("GET", "/sureler?durum=", tumu_durum, tumu);
        // Forgets the requests of the first load but keeps the scripted answers, so the count of 2
        // below covers yenile() alone.
        sunucu_->temizle();
        s.yenile();
        QTRY_COMPARE(istekler(*sunucu_, "GET", "/sureler").size(), 2);
        // Zero rows even when the second answer holds a deadline: that answer only picks the view
        // and never fills the pending table.
        QTRY_COMPARE(s.tablo->satir_sayisi(), 0);
        QCOMPARE(int(s.gorunum()), gorunum);
        if (gorunum == SurelerSayfasi::LISTE) {
            QVERIFY(!s.bos_filtre->isHidden());
            QVERIFY(s.tablo->isHidden());
        }
        // A failed second request stays quiet; no message box is raised for it.
        QVERIFY(kancalar.kutular.isEmpty());
    }

    void filtreler()
    {
        SurelerSayfasi s;
        s.show();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);
        QVERIFY(s.filtre_dugmeleri.value("bekliyor")->isChecked());
        s.filtre_dugmeleri.value("yerine_getirildi")->click();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 1);
        QCOMPARE(s.rapor().alt_baslik, QStringLiteral("Yerine getirilenler"));
        // The null string is the key of the button for all deadlines, which sends an empty
        // "durum=".
        s.filtre_dugmeleri.value(QString())->click();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);
        QCOMPARE(s.rapor().alt_baslik, QStringLiteral("Tümü"));
        QStringList sorgular;
        for (const KayitliIstek& i : istekler(*sunucu_, "GET", "/sureler"))
            sorgular << i.sorgu;
        // The exact sequence also shows that a pending answer with rows does not trigger the
        // second request for all deadlines.
        QCOMPARE(sorgular, (QStringList{"durum=bekliyor", "durum=yerine_getirildi", "durum="}));
        // With a fulfilled deadline in the table the export shows its ticked box.
        s.filtre_dugmeleri.value("yerine_getirildi")->click();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 1);
        const disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Süreler"));
        QCOMPARE(r.bolumler[0].satirlar[0].last().toString(), QStringLiteral("✓ Yapıldı"));
    }

    // A click on the box sends the change and reloads after the pause; it does not open the form.
    // A failed change puts the box back and says so.
    void yapildi_data()
    {
        // The HTTP status of the server's answer, not the status of the deadline.
        QTest::addColumn<int>("durum");
        QTest::newRow("başarılı") << 200;
        QTest::newRow("başarısız") << 403;
    }
    void yapildi()
    {
        QFETCH(int, durum);
        sunucu_->yanit("POST", "/sureler/2/durum", durum, durum == 200 ? "{}" : R"({"detail":{"kod":"yetki_yok"}})");
        SahteKancalar kancalar;
        SurelerSayfasi s;
        s.resize(1100, 600);
        s.show();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);
        sunucu_->temizle();
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the table itself. Row 1 is id 2, the record whose path is scripted above.
        const QRect kutu = s.tablo->visualRect(s.tablo->model()->index(1, SurelerSayfasi::YAPILDI));
        QTest::mouseClick(s.tablo->viewport(), Qt::LeftButton, {}, kutu.center());
        QVERIFY(s.yapildi(1));   // shown ticked at once
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QTRY_COMPARE(istekler(*sunucu_, "POST", "/sureler/2/durum").size(), 1);
        QCOMPARE(kayit::metin(istekler(*sunucu_, "POST", "/sureler/2/durum").at(0).json(), "durum"),
                 QStringLiteral("yerine_getirildi"));
        if (durum == 200) {
            QTRY_COMPARE(istekler(*sunucu_, "GET", "/sureler").size(), 1);
            QVERIFY(s.yeniden_yukleme->interval() == 250);
            QVERIFY(kancalar.kutular.isEmpty());
        } else {
            QTRY_COMPARE(kancalar.kutular.size(), 1);
            QCOMPARE(kancalar.kutular[0].baslik, QStringLiteral("Süreler"));
            QVERIFY(!s.yapildi(1));
            // Longer than the 250 ms reload pause, so a reload wrongly started by the failure
            // would be seen here.
            QTest::qWait(400);
            QVERIFY(istekler(*sunucu_, "GET", "/sureler").isEmpty());
        }
        // Space on the current row does the same.
        s.tablo->setFocus();
        // Column 2 is not the box column: Space acts on the current row whichever cell is current.
        // Row 0 is still id 1, because a reload brings the same three records.
        s.tablo->setCurrentIndex(s.tablo->model()->index(0, 2));
        sunucu_->yanit("POST", "/sureler/1/durum", 200, "{}");
        QTest::keyClick(s.tablo, Qt::Key_Space);
        QTRY_COMPARE(istekler(*sunucu_, "POST", "/sureler/1/durum").size(), 1);
    }

    // A click anywhere else on a row opens the form on its record.
    void satir_acar()
    {
        SurelerSayfasi s;
        s.resize(1100, 600);
        s.show();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);
        QString baslik;
        QString amac;
        // Must be set before the click: the form is modal and holds mouseClick() until it closes,
        // so this runs inside the form's own event loop. If no form opens, both strings stay empty
        // and the comparisons fail.
        QTimer::singleShot(100, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                baslik = d->windowTitle();
                // Takes the first line edit found in the form, which has to be the purpose field
                // for the comparison below to hold.
                if (auto* l = d->findChild<QLineEdit*>())
                    amac = l->text();
                // Without this the form would stay open and the click would not return.
                d->reject();
            }
        });
        QTest::mouseClick(s.tablo->viewport(), Qt::LeftButton, {},
                          s.tablo->visualRect(s.tablo->model()->index(1, SurelerSayfasi::DOSYA)).center());
        QCOMPARE(baslik, QStringLiteral("Süreyi düzenle"));
        QCOMPARE(amac, QStringLiteral("İstinaf"));
    }

    void erisim()
    {
        SurelerSayfasi s;
        s.resize(1100, 600);
        s.show();
        // The sweep waits for the rows so that it examines a filled table, not an empty page.
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
    }

private:
    // Made anew in init(), so recorded requests and changed answers do not carry over between
    // tests.
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstSurelerSayfasi)
} // namespace tst_sureler_sayfasi

#include "tst_sureler_sayfasi.moc"
