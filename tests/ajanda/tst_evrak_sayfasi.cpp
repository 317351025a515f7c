// The papers page: which view an answer shows, the cells and chips of a row, the search delay and
// the direction chips on the wire, the deadline notice after a new paper, the paperclips of the
// rows in view, the export, and the accessibility sweep.
#include "test_kaydi.h"
#include "ajanda/evrak_formu.h"
#include "ajanda/evrak_sayfasi.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_evrak_sayfasi {

namespace {

// Names only two service methods. The third paper of iki_evrak() uses "kurye", which is not among
// them, so its name comes out empty.
Kayit referans()
{
    return Kayit::parse(R"({"teblig_sekilleri": {"e_tebligat": "Elektronik tebligat", "posta": "Posta PTT"},
                            "sure_birimleri": {"gun": "gün", "hafta": "hafta"}})");
}

// Three papers that differ where the page has to choose: e1 has a deadline and a document, e2 has
// an empty title and null fields that turn into dashes, and e3 has a date that cannot be parsed
// and an unknown service method.
QByteArray iki_evrak()
{
    return R"({"evraklar":[
      {"id":"e1","tarih":"2026-03-02","yon":"gelen","tur":"Tebligat","baslik":"Gerekçeli karar tebliği",
       "dosya":"2025/412 E. · İstanbul 3. Asliye Hukuk","teblig_tarihi":"2026-03-09","teblig_sekli":"e_tebligat",
       "sure_sayisi":1,"belge_id":"b1"},
      {"id":"e2","tarih":"2026-02-27","yon":"giden","tur":"Dilekçe","baslik":"","dosya":null,
       "teblig_tarihi":null,"teblig_sekli":null,"sure_sayisi":0,"belge_id":null},
      {"id":"e3","tarih":"bozuk","yon":"gelen","tur":"Müzekkere cevabı","baslik":"Araç kaydı","dosya":"2024/9 Tlp.",
       "teblig_tarihi":"2026-01-05","teblig_sekli":"kurye","sure_sayisi":0}]})";
}

// Each chip is a string list with its text at 0 and its colour name at 1; `renk` picks the colour.
// value() returns an empty string for a missing item, so a malformed chip fails the comparison
// instead of stopping the run.
QStringList cipler(const QModelIndex& i, bool renk = false)
{
    QStringList l;
    for (const QVariant& v : i.data(CIP_ROLU).toList())
        l << v.toStringList().value(renk ? 1 : 0);
    return l;
}

} // namespace

class TstEvrakSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // The session opens without a client: most tests hand their records straight to
    // listeyi_doldur(). The two that need the wire set oturum().api themselves.
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, referans()); }
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    // An empty answer means two things. With no search text and no direction there are no papers
    // at all, so the view is BOS; with either one set the view stays LISTE and shows the no-match
    // text. An object where the array belongs counts as an empty list.
    void gorunum_secimi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<int>("gorunum");
        QTest::addColumn<bool>("eslesme_yok");
        const QByteArray bos = R"({"evraklar":[]})";
        QTest::newRow("hiç evrak yok") << bos << "" << "" << int(EvrakSayfasi::BOS) << false;
        QTest::newRow("arama eşleşmedi") << bos << "rapor" << "" << int(EvrakSayfasi::LISTE) << true;
        QTest::newRow("giden süzgeci boş") << bos << "" << "giden" << int(EvrakSayfasi::LISTE) << true;
        QTest::newRow("bozuk cevap boş sayılır") << QByteArray(R"({"evraklar":{}})") << "" << "" << int(EvrakSayfasi::BOS) << false;
        QTest::newRow("satırlar") << iki_evrak() << "" << "" << int(EvrakSayfasi::LISTE) << false;
    }
    void gorunum_secimi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, arama);
        QFETCH(QString, yon);
        QFETCH(int, gorunum);
        QFETCH(bool, eslesme_yok);
        EvrakSayfasi s;
        // Search text and direction are set before the list is filled, so that the answer is
        // judged against them.
        s.arama->setText(arama);
        if (!yon.isEmpty())
            s.filtre_sec(yon);
        s.listeyi_doldur(kayit::coz(cevap));
        QCOMPARE(int(s.gorunum()), gorunum);
        if (gorunum == EvrakSayfasi::LISTE) {
            // The table and the no-match text exclude each other. isHidden() is used because the
            // page is never shown here, and isVisible() would be false for both whatever their
            // state.
            QCOMPARE(s.eslesme_yok->isHidden(), !eslesme_yok);
            QCOMPARE(s.tablo->isHidden(), eslesme_yok);
            QCOMPARE(s.eslesme_yok->text(), QStringLiteral("Aramana uyan evrak yok."));
        }
    }

    // Every cell of the three kinds of row: incoming with a deadline and a document, outgoing
    // without title or case file, and a service method the reference does not name.
    void hucreler()
    {
        EvrakSayfasi s;
        s.listeyi_doldur(kayit::coz(iki_evrak()));
        QCOMPARE(s.tablo->satir_sayisi(), 3);
        // Columns in order: date, chips, type, title, case file, service. The chips column reads
        // as its chip texts joined with " · ". In the last row the separator stays although the
        // method has no name, giving "05.01.2026 · ".
        const QList<QStringList> beklenen = {
            {"02.03.2026", "gelen · süre", "Tebligat", "Gerekçeli karar tebliği", "2025/412 E. · İstanbul 3. Asliye Hukuk",
             "09.03.2026 · Elektronik tebligat"},
            {"27.02.2026", "giden", "Dilekçe", "—", "—", "—"},
            {"—", "gelen", "Müzekkere cevabı", "Araç kaydı", "2024/9 Tlp.", "05.01.2026 · "},
        };
        for (int r = 0; r < beklenen.size(); ++r)
            for (int c = 0; c < beklenen[r].size(); ++c) {
                QCOMPARE(s.tablo->metin(r, c), beklenen[r][c]);
                // Every cell carries the id of its row's record, not just the first column: row 0
                // gives "e1", row 2 gives "e3".
                QCOMPARE(s.tablo->model()->index(r, c).data(SATIR_KIMLIGI_ROLU).toString(), QStringLiteral("e%1").arg(r + 1));
            }
        const QAbstractItemModel* m = s.tablo->model();
        // Incoming papers take the colour "evrak", outgoing ones "notr", and the deadline chip
        // adds "sure" as a second entry.
        QCOMPARE(cipler(m->index(0, EvrakSayfasi::CIPLER), true), (QStringList{"evrak", "sure"}));
        QCOMPARE(cipler(m->index(1, EvrakSayfasi::CIPLER), true), (QStringList{"notr"}));
        const QFont tur = m->index(0, EvrakSayfasi::TUR).data(Qt::FontRole).value<QFont>();
        // The second condition also accepts a medium weight, which bold() does not count as bold.
        QVERIFY(tur.bold() || tur.weight() > QFont::Normal);
        QCOMPARE(m->headerData(EvrakSayfasi::BASLIK, Qt::Horizontal).toString(), QStringLiteral("Başlık"));
        QCOMPARE(m->headerData(EvrakSayfasi::CIPLER, Qt::Horizontal).toString(), QString());
        QCOMPARE(s.tablo->columnWidth(EvrakSayfasi::CIPLER), 150);
        QCOMPARE(s.tablo->columnWidth(EvrakSayfasi::BELGE), 44);
    }

    // Typing waits 250 ms after the last keystroke and asks once with the text; a direction chip
    // asks at once, with the direction, and an older held answer does not replace a newer one.
    void arama_ve_suzgec()
    {
        // Declared before the page, so the server is destroyed after it and is still there for as
        // long as the page can ask.
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/evrak", 200, iki_evrak());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        EvrakSayfasi s;
        s.resize(1200, 700);
        s.show();
        // Showing the page sends the first request by itself; the request counts and indexes below
        // include it.
        QVERIFY(sunucu.istek_bekle(1));
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);

        QTest::keyClicks(s.arama, QStringLiteral("rap"));
        QVERIFY(s.arama_zamanlayici->isActive());
        QCOMPARE(s.arama_zamanlayici->interval(), 250);
        // 120 ms is well inside the 250 ms delay, so only the page's own first request may exist.
        // The next keys then extend the text before anything has been sent.
        QTest::qWait(120);
        QCOMPARE(int(sunucu.istekler().size()), 1);
        QTest::keyClicks(s.arama, QStringLiteral("or"));
        QTRY_COMPARE(int(sunucu.istekler().size()), 2);
        // Waits longer than the delay once more, to show that the five keystrokes led to one
        // search and no late second one.
        QTest::qWait(400);
        QCOMPARE(int(sunucu.istekler().size()), 2);
        QCOMPARE(sunucu.istekler().at(1).sorgu, QStringLiteral("ara=rapor"));

        // A held search answer arrives after the chip's answer and is dropped.
        SahteYanit tutulan = SahteYanit::json(200, R"({"evraklar":[]})");
        // The gate holds this answer back until birak() is called with the same name. It has no
        // rows while the other answers have three, so the row count tells which one the page is
        // showing.
        tutulan.kapi = QStringLiteral("eski");
        sunucu.yanit("GET", "/evrak?ara=rapor", tutulan);
        s.yenile();
        // The third request has to be waiting at the gate before the chip is clicked; otherwise it
        // would not be the older of the two.
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("eski"), 1));
        s.filtre_dugmeleri.value(QStringLiteral("gelen"))->click();
        QVERIFY(sunucu.istek_bekle(4));
        QCOMPARE(sunucu.istekler().at(3).sorgu, QStringLiteral("ara=rapor&yon=gelen"));
        QVERIFY(s.filtre_dugmeleri.value(QStringLiteral("gelen"))->isChecked());
        QVERIFY(!s.filtre_dugmeleri.value(QString())->isChecked());
        QTRY_COMPARE(s.tablo->satir_sayisi(), 3);
        sunucu.birak(QStringLiteral("eski"));
        // Gives the released answer time to arrive. Had the page accepted it, the table would now
        // be empty.
        QTest::qWait(200);
        QCOMPARE(s.tablo->satir_sayisi(), 3);
        QVERIFY(kancalar.kutular.isEmpty());
        // The session outlives this function but the server does not, so the client pointing at it
        // is dropped here.
        oturum().api.reset();
    }

    // After a new paper that started a deadline: the notice with its last day, then a reload.
    // Without a deadline in the answer: no notice.
    void yeni_evrak_sure_bildirimi_data()
    {
        // An empty `bildirim` means that no notice is expected. The last day comes as 2026-03-23
        // and has to appear as 23.03.2026.
        QTest::addColumn<QByteArray>("sonuc");
        QTest::addColumn<QString>("bildirim");
        QTest::newRow("süreli") << QByteArray(R"({"id":"e9","sure":{"id":"s1","son_gun":"2026-03-23"}})")
                                << "Evrak kaydedildi ve süre eklendi. Son gün: 23.03.2026. Süreler ekranından görebilirsin.";
        QTest::newRow("süresiz") << QByteArray(R"({"id":"e9","sure":null})") << QString();
    }
    void yeni_evrak_sure_bildirimi()
    {
        QFETCH(QByteArray, sonuc);
        QFETCH(QString, bildirim);
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/evrak", 200, iki_evrak());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        EvrakSayfasi s;
        s.show();
        QVERIFY(sunucu.istek_bekle(1));
        // Queued before yeni() is called, since yeni() returns only after the form has closed; the
        // timer fires inside the form's modal loop.
        QTimer::singleShot(0, [sonuc] {
            auto* f = qobject_cast<EvrakFormu*>(QApplication::activeModalWidget());
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QStringLiteral("Evrak ekle"));
            // The result is placed in the form and accepted directly, so the notice depends on
            // this record alone and no save request is involved.
            f->sonuc = kayit::coz(sonuc);
            f->accept();
        });
        QVERIFY(s.yeni());
        const auto kutular = kancalar.kutular_turu(QStringLiteral("bilgi"));
        if (bildirim.isEmpty()) {
            QVERIFY(kutular.isEmpty());
        } else {
            QCOMPARE(kutular.size(), 1);
            QCOMPARE(kutular.at(0).baslik, QStringLiteral("Süre eklendi"));
            QCOMPARE(kutular.at(0).metin, bildirim);
        }
        // Request one was the page's first load; the second is the reload after the accepted form.
        QVERIFY(sunucu.istek_bekle(2));
        oturum().api.reset();
    }

    // Paperclips sit in the rows in view only, and only where the paper has a document; a
    // paperclip opens the document, not the row's form.
    void belge_hucreleri()
    {
        EvrakSayfasi s;
        QByteArray cok = R"({"evraklar":[)";
        // Even rows get a document and odd rows null, so at the far end 298 has a paperclip and
        // 299 has none. The comma goes before every record but the first.
        for (int i = 0; i < 300; ++i)
            cok += QStringLiteral(R"(%1{"id":"e%2","tarih":"2026-03-02","yon":"gelen","tur":"Tebligat","belge_id":%3})")
                       .arg(i ? "," : "")
                       .arg(i)
                       .arg(i % 2 ? "null" : "\"b\"")
                       .toUtf8();
        cok += "]}";
        s.resize(1200, 600);
        s.show();
        s.listeyi_doldur(kayit::coz(cok));
        QTRY_VERIFY(s.tablo->indexWidget(s.tablo->model()->index(0, EvrakSayfasi::BELGE)));
        // Returns null both for a cell without a widget and for a widget without a button, so the
        // checks on rows 1 and 299 also look at indexWidget() to tell the two apart.
        auto dugme = [&](int r) {
            QWidget* w = s.tablo->indexWidget(s.tablo->model()->index(r, EvrakSayfasi::BELGE));
            return w ? w->findChild<QToolButton*>() : nullptr;
        };
        QVERIFY(dugme(0));
        QCOMPARE(dugme(0)->toolTip(), QStringLiteral("Belgeyi görüntüle"));
        QVERIFY(s.tablo->indexWidget(s.tablo->model()->index(1, EvrakSayfasi::BELGE)));
        QVERIFY(!dugme(1));
        // Row 299 lies far below the 600 pixel window, so its cell has no widget until the table
        // is scrolled down.
        QVERIFY(!s.tablo->indexWidget(s.tablo->model()->index(299, EvrakSayfasi::BELGE)));
        s.tablo->scrollToBottom();
        QTRY_VERIFY(s.tablo->indexWidget(s.tablo->model()->index(299, EvrakSayfasi::BELGE)));
        QVERIFY(!dugme(299));
        QVERIFY(dugme(298));
    }

    // A click opens the form on the record of the row shown there, also after sorting.
    void satir_acma()
    {
        SahteKancalar kancalar;
        EvrakSayfasi s;
        s.resize(1300, 700);
        s.show();
        s.listeyi_doldur(kayit::coz(iki_evrak()));
        // Ascending by type gives Dilekçe, Müzekkere cevabı, Tebligat, which moves e1 from row 0
        // to row 2. Opening the record by its unsorted position would show e3, "Araç kaydı",
        // instead.
        s.tablo->sortByColumn(EvrakSayfasi::TUR, Qt::AscendingOrder);
        QCOMPARE(s.tablo->metin(0, EvrakSayfasi::TUR), QStringLiteral("Dilekçe"));
        QString baslik, kayit_basligi;
        // Has to be queued before the click, which does not return while the form is open;
        // reject() lets it continue. If no form opens, both strings stay empty and the comparisons
        // fail.
        QTimer::singleShot(0, [&] {
            if (auto* f = qobject_cast<EvrakFormu*>(QApplication::activeModalWidget())) {
                baslik = f->windowTitle();
                kayit_basligi = f->baslik->text() + u'|' + f->yon->secili();
                f->reject();
            }
        });
        // An item view takes mouse events on its viewport, and visualRect() is in viewport
        // coordinates, so the click is sent there.
        QTest::mouseClick(s.tablo->viewport(), Qt::LeftButton, {},
                          s.tablo->visualRect(s.tablo->model()->index(2, EvrakSayfasi::BASLIK)).center());
        QCOMPARE(baslik, QStringLiteral("Evrakı düzenle"));
        QCOMPARE(kayit_basligi, QStringLiteral("Gerekçeli karar tebliği|gelen"));
    }

    // The direction decides only the subtitle here. The rows are not filtered on the page, which
    // leaves that to the `yon` query, so all three papers are exported in each case.
    void disa_aktarma_data()
    {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("alt_baslik");
        QTest::newRow("hepsi") << QString() << "Tüm evrak";
        QTest::newRow("gelen") << "gelen" << "Gelen evrak";
        QTest::newRow("giden") << "giden" << "Giden evrak";
    }
    void disa_aktarma()
    {
        QFETCH(QString, yon);
        QFETCH(QString, alt_baslik);
        EvrakSayfasi s;
        if (!yon.isEmpty())
            s.filtre_sec(yon);
        s.listeyi_doldur(kayit::coz(iki_evrak()));
        const disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Evrak"));
        QCOMPARE(r.alt_baslik, alt_baslik);
        QCOMPARE(r.bolumler.size(), 1);
        QCOMPARE(r.bolumler[0].satirlar.size(), 3);
        // Value 1 is the chips column, exported as the same joined text that the table gives for
        // it.
        QCOMPARE(r.bolumler[0].satirlar[0].value(1).toString(), QStringLiteral("gelen · süre"));
    }

    void erisilebilirlik()
    {
        EvrakSayfasi s;
        s.resize(1300, 700);
        s.show();
        s.listeyi_doldur(kayit::coz(iki_evrak()));
        // The cell widgets appear only after the page has been shown and filled; waiting for the
        // first one brings the paperclip into the accessibility and tab-order checks.
        QTRY_VERIFY(s.tablo->indexWidget(s.tablo->model()->index(0, EvrakSayfasi::BELGE)));
        QCOMPARE(s.evrak_oku->text(), QStringLiteral(" Evrak oku"));
        QVERIFY(s.evrak_oku->toolTip().startsWith(QStringLiteral("Tebliğ mazbatası, tensip")));
        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
    }
};

AVELORA_TEST(TstEvrakSayfasi)
} // namespace tst_evrak_sayfasi

#include "tst_evrak_sayfasi.moc"
