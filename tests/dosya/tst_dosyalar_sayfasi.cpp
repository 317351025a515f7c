// The case files page and card: which view an answer shows, the cells and chips of a row, the
// newest search winning over a held older one, warnings after a save, and the card's parts.
#include "test_kaydi.h"
#include "rehber/vekalet_ekrani.h"
#include "yazi/dosya_yazilari.h"
#include "erisilebilirlik.h"
#include "dosya/dosya_karti.h"
#include "dosya/dosyalar_sayfasi.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "ortak/tablolar.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_dosyalar_sayfasi {

namespace {

// Labels that init() puts into the session for each test, so the Turkish texts expected below come
// from here: "haciz" under "icra" is shown as "Haciz". Stages, procedures and party roles are
// nested by branch, while "ortak_roller" is not. "ceza" is missing from "yargi_kollari", and
// kart_ceza_ve_tebligat relies on that.
Kayit referans()
{
    return Kayit::parse(R"({
      "yargi_kollari": {"hukuk": "Hukuk", "icra": "İcra"},
      "asamalar": {"hukuk": {"tahkikat": "Tahkikat"}, "icra": {"haciz": "Haciz"}},
      "usuller": {"hukuk": {"yazili": "Yazılı yargılama"}},
      "durumlar": {"derdest": "Derdest", "kesinlesti": "Kesinleşti", "kapandi": "Kapandı"},
      "gelis_turleri": {"muvekkil": "Müvekkil başvurusu"},
      "makamlar": {"ilk_derece": "İlk derece mahkemesi", "icra": "İcra dairesi"},
      "taraf_rolleri": {"hukuk": {"davaci": "Davacı", "davali": "Davalı"}},
      "ortak_roller": {"tanik": "Tanık"}})");
}

// Body of a list answer with exactly one row, whose case number is the argument. The text goes
// into the JSON unescaped, so it must hold no quote or backslash. The other fields are fixed, and
// hucreler and disa_aktarma check their cells and chips word for word.
QByteArray liste(const QString& esas)
{
    return QStringLiteral(R"({"dosyalar":[{"id":"1","no":1,"esas_no":"%1","birim":null,"yargi_kolu":"icra",
        "muvekkiller":["Ayşe Kaya","Deniz A.Ş."],"karsi_taraflar":[],"asama":"haciz","durum":"derdest",
        "paylasilan":true,"paylasan":"","bekleyen":"gerekceli_karar","otomatik_kaynak":"tebligat"}]})")
        .arg(esas)
        .toUtf8();
}

// Collects the texts of all labels below the widget at any depth. It asks isHidden() and not
// isVisible(), because most cards here are never shown and isVisible() would then be false for
// each label. A label inside a hidden parent is still collected unless it was hidden itself.
QStringList etiketler(QWidget* w)
{
    QStringList l;
    for (QLabel* c : w->findChildren<QLabel*>())
        if (!c->isHidden())
            l.append(c->text());
    return l;
}

} // namespace

class TstDosyalarSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // QtTest calls this before each test function and again for each data row, so no row sees the
    // session of the one before. The API client starts as null; a test that needs a server sets
    // its own before building the page or card.
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, referans()); }
    void cleanup() { oturum().sifirla(); }

    // An empty answer gives the empty-state view only when neither a search nor a filter is set.
    // With either one the list view stays and shows the no-match notice. A single space already
    // counts as a search here, unlike in the export's subtitle.
    void gorunum_secimi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("gorunum");
        QTest::addColumn<bool>("eslesme_yok");
        const QByteArray bos = R"({"dosyalar":[]})";
        QTest::newRow("hiç dosya yok") << bos << "" << "" << int(DosyalarSayfasi::BOS) << false;
        QTest::newRow("arama eşleşmedi") << bos << "zz" << "" << int(DosyalarSayfasi::LISTE) << true;
        QTest::newRow("boşluk da arama") << bos << " " << "" << int(DosyalarSayfasi::LISTE) << true;
        QTest::newRow("kapandı süzgeci boş") << bos << "" << "kapandi" << int(DosyalarSayfasi::LISTE) << true;
        QTest::newRow("satırlar") << liste("2025/1") << "" << "" << int(DosyalarSayfasi::LISTE) << false;
    }
    void gorunum_secimi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, arama);
        QFETCH(QString, durum);
        QFETCH(int, gorunum);
        QFETCH(bool, eslesme_yok);
        DosyalarSayfasi s;
        s.arama->setText(arama);
        // Search and filter are set before the list is filled, because the same empty answer leads
        // to different views depending on them.
        if (!durum.isEmpty())
            s.filtre_sec(durum);
        s.listeyi_doldur(kayit::coz(cevap));
        QCOMPARE(int(s.gorunum()), gorunum);
        if (gorunum == DosyalarSayfasi::LISTE) {
            // The notice and the table exclude each other: one is hidden exactly when the other is
            // not. isHidden() gives the right answer although the page is never shown.
            QCOMPARE(s.eslesme_yok->isHidden(), !eslesme_yok);
            QCOMPARE(s.tablo->isHidden(), eslesme_yok);
        }
    }

    // A reload behind an open card keeps the card in view.
    void kart_acikken_yenileme()
    {
        DosyalarSayfasi s;
        s.yigin->setCurrentIndex(DosyalarSayfasi::KART);
        s.listeyi_doldur(kayit::coz(R"({"dosyalar":[]})"));
        QCOMPARE(int(s.gorunum()), int(DosyalarSayfasi::KART));
        s.listeyi_doldur(kayit::coz(liste("2025/1")));
        QCOMPARE(int(s.gorunum()), int(DosyalarSayfasi::KART));
        // The table took the new row although the card stayed in front, so going back to the list
        // shows current data.
        QCOMPARE(s.tablo->satir_sayisi(), 1);
    }

    // Follows one record through the table model: display text, row id, font, chips and tooltip.
    // The columns are checked by position, so moving a column breaks this test and the export
    // test, which reads column 6 too.
    void hucreler()
    {
        DosyalarSayfasi s;
        s.listeyi_doldur(kayit::coz(liste("2025/1187")));
        QCOMPARE(s.tablo->satir_sayisi(), 1);
        // Keys are turned into labels ("icra" to "İcra", "haciz" to "Haciz"), the two clients are
        // joined with a comma, and the empty list of opposing parties becomes "—".
        const QStringList beklenen = {"1", "2025/1187", "İcra", "Ayşe Kaya, Deniz A.Ş.", "—", "Haciz"};
        for (int i = 0; i < beklenen.size(); ++i) {
            QCOMPARE(s.tablo->metin(0, i), beklenen[i]);
            // The row id can be read from whichever cell is asked, not just from the first, so
            // code holding an index need not move to a certain column to learn which case file it
            // belongs to.
            QCOMPARE(s.tablo->model()->index(0, i).data(SATIR_KIMLIGI_ROLU).toString(), QStringLiteral("1"));
        }
        const QFont esas = s.tablo->model()->index(0, 1).data(Qt::FontRole).value<QFont>();
        QVERIFY(esas.bold() || esas.weight() > QFont::Normal);
        // Column 6 carries its content as chips: a list in which each entry is itself a list, the
        // text first and the colour name second. value() gives an empty string for a missing part,
        // so a malformed chip fails the comparison instead of crashing.
        const QModelIndex durum = s.tablo->model()->index(0, 6);
        QStringList cipler, renkler;
        for (const QVariant& v : durum.data(CIP_ROLU).toList()) {
            cipler << v.toStringList().value(0);
            renkler << v.toStringList().value(1);
        }
        // The chips come in a fixed order: the status, then shared, then the awaited decision,
        // then incomplete details for a file opened from a service record. The last two have the
        // "sure" colour, the first two "takvim".
        QCOMPARE(cipler, (QStringList{"derdest", "paylaşılan", "gerekçeli karar bekleniyor", "bilgileri eksik"}));
        QCOMPARE(renkler, (QStringList{"takvim", "takvim", "sure", "sure"}));
        QCOMPARE(durum.data(SATIR_KIMLIGI_ROLU).toString(), QStringLiteral("1"));
        QCOMPARE(durum.data(Qt::ToolTipRole).toString(), QStringLiteral("Bir meslektaşın seninle paylaştı\n"
                                                  "Tebliğ mazbatasından otomatik açıldı; taraf ve konu bilgilerini tamamla."));
    }

    // The export's subtitle names the filter and the trimmed search; its section is the table.
    void disa_aktarma_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("ara");
        QTest::addColumn<QString>("alt_baslik");
        QTest::newRow("hepsi") << QString() << QString() << "Tümü";
        // Three spaces trim to nothing, so the subtitle has no search part. In the next row "
        // Kaya " with the filter "kapandi" gives the filter's label, a separator and the trimmed
        // word.
        QTest::newRow("boşluk arama sayılmaz") << QString() << "   " << "Tümü";
        QTest::newRow("filtre ve arama") << "kapandi" << "  Kaya " << "Kapandı · arama: Kaya";
    }
    void disa_aktarma()
    {
        QFETCH(QString, durum);
        QFETCH(QString, ara);
        QFETCH(QString, alt_baslik);
        DosyalarSayfasi s;
        if (!durum.isEmpty())
            s.filtre_sec(durum);
        s.arama->setText(ara);
        // The fed row has the status "derdest" even when the filter is "kapandi", and one exported
        // row is still expected. The page takes the rows as the answer gives them and does not
        // filter them again.
        s.listeyi_doldur(kayit::coz(liste("2025/1187")));
        const disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Dosyalar"));
        QCOMPARE(r.alt_baslik, alt_baslik);
        QCOMPARE(r.bolumler.size(), 1);
        QCOMPARE(r.bolumler[0].sutunlar, DOSYA_SUTUNLARI());
        QCOMPARE(r.bolumler[0].satirlar.size(), 1);
        // In the export the chips of column 6 become plain text, joined with " · " in the same
        // order as on screen.
        QCOMPARE(r.bolumler[0].satirlar[0].value(6).toString(),
                 QStringLiteral("derdest · paylaşılan · gerekçeli karar bekleniyor · bilgileri eksik"));
    }

    // A first load that fails shows its error with "Tekrar dene", never the empty-state card;
    // trying again loads the list; a later failure keeps the list and reports in a box.
    void ilk_yukleme_hatasi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 503, R"({"detail":{"kod":"zaman_asimi"}})");
        // The client must be in the session before the page is built and shown, since showing the
        // page starts the first load.
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        // Records the message boxes, so the test can count them and read their titles instead of
        // facing a real dialog.
        SahteKancalar kancalar;
        DosyalarSayfasi s;
        QCOMPARE(int(s.gorunum()), int(DosyalarSayfasi::YUKLENIYOR));
        s.resize(1100, 700);
        s.show();
        // The retry button appears only after the failed answer has arrived, so waiting for it
        // also waits for the request. The view stays on YUKLENIYOR, because the error is shown
        // inside the loading view.
        QTRY_VERIFY(!s.ilk_yukleme->tekrar->isHidden());
        QCOMPARE(int(s.gorunum()), int(DosyalarSayfasi::YUKLENIYOR));
        QVERIFY(s.ilk_yukleme->satir->text().startsWith(QStringLiteral("Liste yüklenemedi: ")));
        // The first failure is reported in the page alone. The box count must be zero here, or the
        // count of one after the later failure would prove nothing.
        QVERIFY(kancalar.kutular.isEmpty());

        // Replaces the answer for the same method and path, so the click on retry gets the list.
        sunucu.yanit("GET", "/dosyalar", 200, liste("2025/1187"));
        s.ilk_yukleme->tekrar->click();
        QTRY_COMPARE(int(s.gorunum()), int(DosyalarSayfasi::LISTE));
        QCOMPARE(s.tablo->satir_sayisi(), 1);

        sunucu.yanit("GET", "/dosyalar", 503, R"({"detail":{"kod":"zaman_asimi"}})");
        s.yenile();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Dosyalar"));
        QCOMPARE(int(s.gorunum()), int(DosyalarSayfasi::LISTE));
        QCOMPARE(s.tablo->satir_sayisi(), 1);
        // Lets go of the client while the local server still exists. cleanup() would come too late
        // for that, as it runs after the locals of this function are destroyed.
        oturum().api.reset();
    }

    // Without a server nothing loads: the serverless view shows the empty state, not "Yükleniyor…".
    void sunucusuz_bos()
    {
        // init() left the client null, so no request is made and the view can be checked right
        // after show() without waiting.
        DosyalarSayfasi s;
        s.show();
        QCOMPARE(int(s.gorunum()), int(DosyalarSayfasi::BOS));
    }

    // Enter on the current row opens that case file exactly as a click does.
    void klavyeyle_acma()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 200, liste("2025/1187"));
        // A 404 is enough here: the test checks only which requests were sent, not what the card
        // shows.
        sunucu.yanit("GET", "/dosyalar/1", 404, R"({"detail":{"kod":"dosya_bulunamadi"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        DosyalarSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 1);
        QCOMPARE(s.tablo->accessibleName(), QStringLiteral("Dosyalar"));
        // The click goes to the viewport, in the middle of column 2. The page must be shown and
        // wide enough for that cell to have a real rectangle.
        QTest::mouseClick(s.tablo->viewport(), Qt::LeftButton, {}, s.tablo->visualRect(s.tablo->model()->index(0, 2)).center());
        // Requests are counted from the start: the first is the list load, the second comes from
        // the click and the third from Enter. That is why positions 1 and 2 are compared below.
        QVERIFY(sunucu.istek_bekle(2));
        s.tablo->setFocus();
        // Sets the current row explicitly, so that Enter is tested on its own and does not lean on
        // what the click left behind.
        s.tablo->setCurrentIndex(s.tablo->model()->index(0, 0));
        QTest::keyClick(s.tablo, Qt::Key_Return);
        QVERIFY(sunucu.istek_bekle(3));
        const auto istekler = sunucu.istekler();
        QCOMPARE(istekler.at(1).yontem + ' ' + istekler.at(1).yol, QStringLiteral("GET /dosyalar/1"));
        QCOMPARE(istekler.at(2).yontem + ' ' + istekler.at(2).yol, QStringLiteral("GET /dosyalar/1"));
        oturum().api.reset();
    }

    // "Sil" in a row's menu asks, deletes that case file and reloads the list.
    void satir_silme()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 200, liste("2025/1187"));
        sunucu.yanit("DELETE", "/dosyalar/1", 200, "{}");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // Queues a "yes" for the confirmation question.
        kancalar.soru_cevaplari.enqueue(true);
        DosyalarSayfasi s;
        s.resize(1200, 700);
        s.show();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 1);
        // A point inside the first row in viewport coordinates: 20 pixels from the left and 10
        // below the row's top edge. The event below also needs it in global coordinates.
        const QPoint yer(20, s.tablo->rowViewportPosition(0) + 10);
        // Scheduled before the event is sent, because an open menu can keep control in its own
        // event loop and code after sendEvent() might not run until it closes. A failed check in
        // here leaves only the lambda, not the test function.
        QTimer::singleShot(100, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QList<QAction*> girdiler = menu->actions();
            QCOMPARE(girdiler.size(), 2);
            QCOMPARE(girdiler[0]->text(), QStringLiteral("Aç"));
            girdiler[1]->trigger();
            // Triggering an action from code does not close its menu, so it is closed by hand.
            menu->close();
        });
        QContextMenuEvent sag_tik(QContextMenuEvent::Mouse, yer, s.tablo->viewport()->mapToGlobal(yer));
        QApplication::sendEvent(s.tablo->viewport(), &sag_tik);
        // Three requests are expected in this order: the list, the DELETE and the list again.
        QTRY_VERIFY(sunucu.istekler().size() >= 3);
        QCOMPARE(sunucu.istekler()[1].yontem, QStringLiteral("DELETE"));
        QCOMPARE(sunucu.istekler()[2].yol, QStringLiteral("/dosyalar"));
        // value(0) gives a default entry when no box was recorded, so a missing question fails the
        // comparison instead of reading past the end.
        QCOMPARE(kancalar.kutular.value(0).tur, QStringLiteral("soru"));
        QVERIFY(kancalar.kutular.value(0).metin.startsWith(QStringLiteral("Dosya silinsin mi?")));
        oturum().api.reset();
    }

    // A slow answer to an older search arrives after the newer one: the newer stays.
    void en_yeni_cevap_kazanir()
    {
        SahteSunucu sunucu;
        SahteYanit eski = SahteYanit::json(200, liste("ESKI"));
        // Names a gate that holds this answer on the server until birak() opens it.
        eski.kapi = "eski";
        sunucu.yanit("GET", "/dosyalar?ara=a", eski);
        sunucu.yanit("GET", "/dosyalar?ara=ab", 200, liste("YENI"));
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        DosyalarSayfasi s;
        s.arama->setText("a");
        s.yenile();
        // The older request must have reached the gate before the newer one is sent, otherwise the
        // order of the two would be left to chance.
        QVERIFY(sunucu.bekleyenleri_bekle("eski", 1));
        s.arama->setText("ab");
        s.yenile();
        QTRY_COMPARE(s.tablo->satir_sayisi(), 1);
        QTRY_COMPARE(s.tablo->metin(0, 1), QStringLiteral("YENI"));
        sunucu.birak("eski");
        QVERIFY(sunucu.istek_bekle(2));
        // Nothing signals that an answer was ignored, so the test gives the released one 200 ms to
        // arrive before it checks that the row has not changed.
        QTest::qWait(200);
        QCOMPARE(s.tablo->metin(0, 1), QStringLiteral("YENI"));
        oturum().api.reset();
    }

    // Typing reloads once, 250 ms after the last key, with the text as typed.
    void arama_gecikmesi()
    {
        SahteSunucu sunucu;
        // The star makes this answer match whatever query follows the path, so the test can read
        // the query from the recorded request.
        sunucu.yanit("GET", "/dosyalar*", 200, R"({"dosyalar":[]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        DosyalarSayfasi s;
        QTest::keyClicks(s.arama, "kir ");
        QVERIFY(s.arama_zamanlayici->isActive());
        QCOMPARE(s.arama_zamanlayici->interval(), 250);
        // No event loop has run for the delay yet, so nothing may have been sent after four key
        // presses.
        QVERIFY(sunucu.istekler().empty());
        QTRY_VERIFY(!sunucu.istekler().empty());
        // Waits longer than the 250 ms delay, so a second reload would show up in the count.
        QTest::qWait(300);
        QCOMPARE(sunucu.istekler().size(), size_t(1));
        // The trailing space is kept and sent as %20; the search is not trimmed on its way to the
        // server.
        QCOMPARE(sunucu.istekler().at(0).sorgu, QStringLiteral("ara=kir%20"));
        oturum().api.reset();
    }

    // The rows cover how the numbers are joined: one stands alone ("4"), two get "ve" ("3 ve 9"),
    // and three get a comma first ("1, 2 ve 5"). The side named for the other files is the
    // opposite of the one in this file.
    void uyari_metni_data()
    {
        QTest::addColumn<QByteArray>("uyari");
        QTest::addColumn<QString>("metin");
        QTest::newRow("müvekkil, bir dosya") << QByteArray(R"({"kisi":"Mehmet Demir","bu_dosyada":"muvekkil","diger_dosya_nolari":[4]})")
                                            << "Mehmet Demir bu dosyada müvekkilin; 4 numaralı dosyada karşı tarafta. Çıkar çatışmasını kontrol et (Avukatlık Kanunu md. 38).";
        QTest::newRow("karşı taraf, üç dosya") << QByteArray(R"({"kisi":"Ayşe","bu_dosyada":"karsi_taraf","diger_dosya_nolari":[1,2,5]})")
                                              << "Ayşe bu dosyada karşı tarafta; 1, 2 ve 5 numaralı dosyada müvekkilin. Çıkar çatışmasını kontrol et (Avukatlık Kanunu md. 38).";
        // Any side other than "muvekkil" is worded as the opposing party; the "?" here takes that
        // path.
        QTest::newRow("iki dosya") << QByteArray(R"({"kisi":"X","bu_dosyada":"?","diger_dosya_nolari":[3,9]})")
                                   << "X bu dosyada karşı tarafta; 3 ve 9 numaralı dosyada müvekkilin. Çıkar çatışmasını kontrol et (Avukatlık Kanunu md. 38).";
    }
    void uyari_metni()
    {
        QFETCH(QByteArray, uyari);
        QFETCH(QString, metin);
        // The leading :: is required, because this test function has the same name and hides the
        // free function inside the class.
        QCOMPARE(::uyari_metni(kayit::coz(uyari)), metin);
    }

    // Passes the saved record straight to kaydedildi(), with no server. All warnings of one save
    // share a single box.
    void kayit_sonrasi_uyarilar()
    {
        SahteKancalar k;
        DosyalarSayfasi s;
        s.kaydedildi(kayit::coz(R"({"id":"4","uyarilar":[
            {"kisi":"Mehmet Demir","bu_dosyada":"muvekkil","diger_dosya_nolari":[1]},
            {"kisi":"Ayşe Kaya","bu_dosyada":"karsi_taraf","diger_dosya_nolari":[2,3]}]})"),
                     "4");
        QCOMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular[0].baslik, QStringLiteral("Çıkar çatışması olabilir"));
        const QStringList satirlar = k.kutular[0].metin.split('\n');
        // Two warnings make four lines: the saved message, a blank line and one line for each
        // warning.
        QCOMPARE(satirlar.size(), 4);
        QCOMPARE(satirlar[0], QStringLiteral("Dosya kaydedildi."));
        QCOMPARE(satirlar[1], QString());
        QVERIFY(satirlar[3].startsWith("Ayşe Kaya bu dosyada karşı tarafta; 2 ve 3 numaralı"));
        // A save without warnings opens no box, so the count stays at one.
        s.kaydedildi(kayit::coz(R"({"id":"5","uyarilar":[]})"), "5");
        QCOMPARE(k.kutular.size(), 1);
    }

    // The heading uses a case number with "E." after it and falls back to "Dosya" and the file's
    // own number. A first-instance number wins even when it is listed second, and a null case
    // number counts as none.
    void kart_basligi_data()
    {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("numarasız") << QByteArray(R"({"no":7})") << "Dosya 7";
        QTest::newRow("yalnız icra") << QByteArray(R"({"no":7,"numaralar":[{"makam":"icra","esas_no":"2025/1"}]})") << "2025/1 E.";
        QTest::newRow("ilk derece önce") << QByteArray(R"({"no":7,"numaralar":[{"makam":"savcilik","esas_no":"S"},{"makam":"ilk_derece","esas_no":"2025/2"}]})")
                                         << "2025/2 E.";
        QTest::newRow("boş esas") << QByteArray(R"({"no":7,"numaralar":[{"makam":"ilk_derece","esas_no":null}]})") << "Dosya 7";
    }
    void kart_basligi()
    {
        QFETCH(QByteArray, dosya);
        QFETCH(QString, baslik);
        QCOMPARE(dosya_basligi(kayit::coz(dosya)), baslik);
    }

    void kart_bolumleri()
    {
        DosyaKarti k;
        QSignalSpy kisi(&k, &DosyaKarti::kisiye_git);
        // A zero "deger" is a real amount and shows as "0,00 ₺", while a zero "ceza_yil" in
        // kart_ceza_ve_tebligat gets no row. Selim's role is not among the roles of "hukuk", so
        // its label must come from the shared ones.
        k.goster(kayit::coz(R"({"id":"4","no":4,"yargi_kolu":"hukuk","birim":"Ankara 4. Asliye Hukuk","konu":"Alacak",
            "durum":"kesinlesti","usul":"yazili","asama":"tahkikat","deger":0,"acilis_tarihi":"2025-01-10","aciklama":"Önemli not",
            "numaralar":[{"makam":"ilk_derece","esas_no":"2025/9","karar_no":"2025/3","birim":"Ankara 4. Asliye Hukuk"}],
            "taraflar":[{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true},
                        {"kisi_id":"9","ad":"Selim","soyad":"","rol":"tanik","muvekkil_mi":false}],
            "uyarilar":[{"kisi":"Ayşe Kaya","bu_dosyada":"muvekkil","diger_dosya_nolari":[2]}]})"));
        const QStringList e = etiketler(&k);
        for (const char* m : {"2025/9 E.", "kesinleşti", "Ankara 4. Asliye Hukuk · Hukuk · Alacak", "Yazılı yargılama", "Tahkikat",
                                 "0,00 ₺", "Tabi", "10.01.2025", "2025/9 E. · 2025/3 K. · Ankara 4. Asliye Hukuk",
                                 "İlk derece mahkemesi", "Önemli not"})
            QVERIFY2(e.contains(QString::fromUtf8(m)), m);
        QVERIFY(!e.contains("Tutukluluk"));
        QVERIFY(e.contains(::uyari_metni(kayit::coz(R"({"kisi":"Ayşe Kaya","bu_dosyada":"muvekkil","diger_dosya_nolari":[2]})"))));
        QPushButton* taraf = nullptr;
        // Party buttons are found by object name and then by text. The empty surname leaves no
        // extra space before the separator, and the role label is written in lower case.
        for (auto* b : k.findChildren<QPushButton*>("taraf_dugmesi"))
            if (b->text() == "Selim · tanık")
                taraf = b;
        QVERIFY(taraf);
        taraf->click();
        QCOMPARE(kisi.count(), 1);
        // The signal carries the person's id from the party entry, not the position in the list or
        // the id of the case file.
        QCOMPARE(kisi.at(0).at(0).toString(), QStringLiteral("9"));
        // Checked first because the lines below use these layouts as pointers.
        QVERIFY(k.yazilar_alani && k.vekalet_alani && k.kararlar_alani);
        // The writings section holds the case file's writings list.
        QCOMPARE(k.yazilar_alani->count(), 1);
        auto* yazilar = qobject_cast<DosyaYazilari*>(k.yazilar_alani->itemAt(0)->widget());
        QVERIFY(yazilar);
        QCOMPARE(yazilar->dosya_id(), kayit::metin(k.dosya().value(), "id"));
        // The powers-of-attorney section holds the short list of this case file's powers.
        QCOMPARE(k.vekalet_alani->count(), 1);
        auto* vekaletler = qobject_cast<VekaletListesi*>(k.vekalet_alani->itemAt(0)->widget());
        QVERIFY(vekaletler && !vekaletler->tam());
    }

    // The flow: one row per item with its date, title and chip; a date that is not a date shows
    // "—" and the rows after it still come.
    void kart_akisi()
    {
        // Fixes the clock at 2 March 2026, 09:00, so that the deadline of 3 March reads "yarın" on
        // whatever day the test runs.
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar/4/akis", 200, R"({"akis":[
            {"tur":"sure","id":"s1","tarih":"2026-03-03","baslik":"Cevap süresi","durum":"bekliyor"},
            {"tur":"takvim","id":"t1","tarih":"yarın öğlen","baslik":"Duruşma","bitti":true},
            {"tur":"evrak","id":"e1","tarih":"2026-02-20","baslik":"Bilirkişi raporu","yon":"gelen"}]})");
        // Must be set before goster(), which is what makes the card ask for the flow of file 4.
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        DosyaKarti k;
        k.goster(kayit::coz(R"({"id":"4","no":4,"yargi_kolu":"hukuk","durum":"derdest","numaralar":[],"taraflar":[]})"));
        QTRY_COMPARE(k.akis_alani->count(), 3);
        QStringList satirlar;
        // Each item's labels are joined into one line. The pattern "." matches any text with at
        // least one character and so drops empty labels.
        for (int i = 0; i < k.akis_alani->count(); ++i)
            satirlar << etiketler(k.akis_alani->itemAt(i)->widget()).filter(QRegularExpression(".")).join(QStringLiteral(" | "));
        // The chip has a different source for each kind: a pending deadline shows how near it is,
        // a finished calendar entry "tamamlandı", and a document its direction. The rows keep the
        // order of the answer and are not sorted by date.
        QCOMPARE(satirlar, (QStringList{"03.03.2026 | Cevap süresi | yarın", "— | Duruşma | tamamlandı",
                                        "20.02.2026 | Bilirkişi raporu | gelen"}));
        oturum().api.reset();
        // Undoes the fixed clock, which would otherwise stay set for the tests that run after this
        // one.
        tarih::saat_ayarla({});
    }

    // A false "tutuklu" is an answer and shows as "Tutuksuz", while a penalty of zero years gets
    // no row. The record has no numbers or parties at all, and the card must cope with that.
    void kart_ceza_ve_tebligat()
    {
        DosyaKarti k;
        k.goster(kayit::coz(R"({"id":"4","no":4,"yargi_kolu":"ceza","durum":"derdest","tutuklu":false,"ceza_yil":0,
            "otomatik_kaynak":"tebligat"})"));
        const QStringList e = etiketler(&k);
        QVERIFY(e.contains("Tutuksuz"));
        QVERIFY(!e.contains("Ceza süresi"));
        QVERIFY(e.contains("ceza"));   // a branch without a name shows its key
        // With no creation date in the record the notice says "bugün". The next test has a date
        // that cannot be read and expects "—" instead.
        QVERIFY(std::any_of(e.begin(), e.end(), [](const QString& m) { return m.contains("mazbatasından bugün günü"); }));
    }

    void kart_okunamayan_olusturma_tarihi()
    {
        // A creation date the server wrote oddly shows as "—"; the rest of the card still shows.
        DosyaKarti k;
        k.goster(kayit::coz(R"({"id":"4","no":4,"yargi_kolu":"ceza","durum":"derdest","tutuklu":false,
            "otomatik_kaynak":"tebligat","olusturma":"dün akşam"})"));
        const QStringList e = etiketler(&k);
        QVERIFY(std::any_of(e.begin(), e.end(), [](const QString& m) { return m.contains("mazbatasından — günü"); }));
        QVERIFY(e.contains("Tutuksuz"));
    }

    // Every view of the page passes the sweep: the invitation of an empty office, the list, a
    // search without hits, and the card with parties and warnings.
    void erisilebilirlik_taramasi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("arama");
        QTest::newRow("boş") << QByteArray(R"({"dosyalar":[]})") << "";
        QTest::newRow("liste") << liste("2025/1") << "";
        QTest::newRow("eşleşme yok") << QByteArray(R"({"dosyalar":[]})") << "zz";
    }
    void erisilebilirlik_taramasi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, arama);
        DosyalarSayfasi s;
        s.resize(1200, 800);
        s.show();
        // The sweep runs on a window that is really on screen. No client is set, so showing the
        // page starts no load, and the list filled in below decides the view.
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // The text goes in before the list, so the empty answer with "zz" ends in the no-match
        // notice and not in the empty-state view.
        s.arama->setText(arama);
        s.listeyi_doldur(kayit::coz(cevap));
        ERISIM_EKSIKSIZ(&s);
    }

    void kart_erisilebilirligi()
    {
        DosyaKarti k;
        // One party and one warning are enough to put the party button and the warning text on the
        // card for the sweep.
        k.goster(kayit::coz(R"({"id":"4","no":4,"yargi_kolu":"hukuk","birim":"Ankara 4. Asliye Hukuk","konu":"Alacak",
            "durum":"derdest","acilis_tarihi":"2025-01-10",
            "taraflar":[{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true}],
            "uyarilar":[{"kisi":"Ayşe Kaya","bu_dosyada":"muvekkil","diger_dosya_nolari":[2]}]})"));
        k.resize(1100, 900);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        ERISIM_EKSIKSIZ(&k);
    }

private:

};

AVELORA_TEST(TstDosyalarSayfasi)
} // namespace tst_dosyalar_sayfasi

#include "tst_dosyalar_sayfasi.moc"
