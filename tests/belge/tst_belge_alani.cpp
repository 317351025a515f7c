// The document area's lifecycle against the scripted server's request log, the viewer, and the
// safe file names used when a document is saved or opened elsewhere.

#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "belge/belge_alani.h"
#include "dosya_adi.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>

#include <unistd.h>
#include <QtWidgets>
#include <QPdfDocument>
#include <QPdfView>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_belge_alani {

namespace {

// Draws one line of text on each of two pages and returns the finished PDF as bytes. Several tests
// serve it as document content, and goruntuleyici_icerik relies on the page count of exactly 2.
QByteArray iki_sayfalik_pdf()
{
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    QPdfWriter w(&t);
    QPainter p(&w);
    p.drawText(100, 100, "Birinci sayfa");
    w.newPage();
    p.drawText(100, 100, "İkinci sayfa");
    // Ending the painter writes the closing part of the PDF into b. The return value is built
    // before the local painter and writer are destroyed, so without this call the returned bytes
    // would be an incomplete file.
    p.end();
    return b;
}

// Ids deleted so far, in order.
QStringList silinenler(const SahteSunucu& s)
{
    QStringList l;
    // Picks the deletions out of the whole request log and strips the path prefix, so
    // "/belgeler/Y1" becomes "Y1". The list grows as requests arrive, which is why callers either
    // poll it or wait before they read it.
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == "DELETE" && i.cozulmus_yol.startsWith("/belgeler/"))
            l << i.cozulmus_yol.mid(QStringLiteral("/belgeler/").size());
    return l;
}

// File names as the server received them, taken from the "dosya" part of each upload in request
// order. An upload without that part adds nothing to the list.
QStringList yuklenen_adlar(const SahteSunucu& s)
{
    QStringList l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == "POST" && i.cozulmus_yol == "/belgeler")
            if (const IstekParcasi* p = i.parca("dosya"))
                l << p->dosya_adi;
    return l;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each one
// gets its own server, session and request log. The temporary folder is the exception: it lives as
// long as this object, and files made by one test are still there in the next.
class TstBelgeAlani : public QObject
{
    Q_OBJECT

    QTemporaryDir klasor;
    std::unique_ptr<SahteSunucu> sunucu;
    // Number of uploads answered since init(). The reply handler turns it into the ids Y1, Y2 and
    // so on, which lets a test name the document it expects to be kept or deleted.
    int sayac = 0;

    // Creates a small file under the given name and returns its path. The content starts like a
    // PDF whatever the extension says, so "not.txt" differs from an accepted file by name alone.
    // Repeating a name overwrites the earlier file, and the local QFile flushes and closes when
    // the function returns.
    QString dosya(const QString& ad)
    {
        const QString yol = klasor.filePath(ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 deneme");
        return yol;
    }

    // Waits until the area shows a page other than "loading".
    static bool yuklendi(BelgeAlani& a) { return QTest::qWaitFor([&] { return a.sayfa() != 1; }, 5000); }

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }

    void init()
    {
        // The server has to exist before the rest of this function, because the routes are
        // registered on it and the session's client is built from its address.
        sunucu = std::make_unique<SahteSunucu>();
        sayac = 0;
        // Default upload reply: it echoes the received file name and hands out the next id. The
        // counter is raised before use, so the first upload of a test is Y1. Type and size are
        // fixed at PDF and 2048 bytes whatever was sent. A test that needs a failing or delayed
        // upload registers its own answer for the same route.
        sunucu->yanit_islevi("POST", "/belgeler", [this](const KayitliIstek& i) {
            const IstekParcasi* p = i.parca("dosya");
            const QString ad = p ? p->dosya_adi : QString();
            return SahteYanit::json(
                200, QStringLiteral(R"({"id":"Y%1","ad":"%2","mime":"application/pdf","boyut":2048})")
                         .arg(++sayac)
                         .arg(ad)
                         .toUtf8());
        });
        // Document "A" plays the attachment that was already on the server before the form opened.
        // Its deletion is what the replace and remove tests look for.
        sunucu->yanit("GET", "/belgeler/A", 200,
                      R"({"id":"A","ad":"eski.pdf","mime":"application/pdf","boyut":1048576})");
        // The wildcard lets a deletion of any id succeed. Whether the deletion was right is judged
        // from the request log and not from the reply.
        sunucu->yanit("DELETE", "/belgeler/*", 200, "{}");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu->adres()), Kayit::object());
    }

    void cleanup()
    {
        // Late background deletions must not reach the next test's server.
        QTest::qWait(50);
        // The session holds a client that points at the server's address, so it is reset before
        // the server goes away.
        oturum().sifirla();
        sunucu.reset();
    }

    // Expected size texts. Below 1048576 bytes the value is shown in whole KB, with 1 KB as the
    // minimum, so 0 and 10 bytes both give "1 KB". Halves go to the even number: 2560 / 1024 = 2.5
    // gives 2, and 1536 / 1024 = 1.5 also gives 2. One byte under a megabyte still reads "1024
    // KB". From there on it is MB with one decimal and a comma: 25800000 / 1048576 is about 24.60,
    // so "24,6 MB".
    void boyut_metinleri_data()
    {
        QTest::addColumn<qint64>("bayt");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sifir") << qint64(0) << "1 KB";
        QTest::newRow("on") << qint64(10) << "1 KB";
        QTest::newRow("yarim kb cifte") << qint64(2560) << "2 KB";
        QTest::newRow("bir buçuk kb cifte") << qint64(1536) << "2 KB";
        QTest::newRow("sinir alti") << qint64(1048575) << "1024 KB";
        QTest::newRow("bir mb") << qint64(1048576) << "1,0 MB";
        QTest::newRow("buyuk") << qint64(25800000) << "24,6 MB";
    }

    void boyut_metinleri()
    {
        QFETCH(qint64, bayt);
        QFETCH(QString, beklenen);
        QCOMPARE(boyut_metni(bayt), beklenen);
    }

    // Acceptance looks at the last extension and ignores case, so "TEBLIGAT.PDF" passes while
    // "a.pdf.exe" fails on its ".exe". The old ".doc" format is refused although ".docx" is
    // accepted.
    void kabul_edilen_dosyalar_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("pdf buyuk") << "/x/TEBLIGAT.PDF" << true;
        QTest::newRow("jpeg") << "/x/foto.jpeg" << true;
        QTest::newRow("udf") << "/x/karar.Udf" << true;
        QTest::newRow("docx") << "/x/dilekce.docx" << true;
        QTest::newRow("txt") << "/x/not.txt" << false;
        QTest::newRow("cift uzanti") << "/x/a.pdf.exe" << false;
        QTest::newRow("eski word") << "/x/a.doc" << false;
    }

    void kabul_edilen_dosyalar()
    {
        QFETCH(QString, yol);
        QFETCH(bool, kabul);
        QCOMPARE(belge_alani::kabul_edilir(yol), kabul);
    }

    // Each record gives a kind label followed by the size text from the table above. A record
    // without "boyut" is described like one of zero bytes, hence "PDF · 1 KB".
    void ekli_sayfa_turu_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("pdf") << QByteArray(R"({"id":"X","ad":"a.pdf","mime":"application/pdf","boyut":2048})") << "PDF · 2 KB";
        QTest::newRow("foto") << QByteArray(R"({"id":"X","ad":"a.jpg","mime":"image/jpeg","boyut":1048576})") << "Fotoğraf · 1,0 MB";
        QTest::newRow("boyutsuz") << QByteArray(R"({"id":"X","ad":"a.pdf","mime":"application/pdf"})") << "PDF · 1 KB";
        QTest::newRow("word") << QByteArray(R"({"id":"X","ad":"d.docx","mime":"application/vnd.openxmlformats-officedocument.wordprocessingml.document","boyut":10})") << "Word · 1 KB";
        QTest::newRow("udf") << QByteArray(R"({"id":"X","ad":"k.udf","mime":"application/x-uyap-udf","boyut":10})") << "UDF · 1 KB";
    }

    void ekli_sayfa_turu()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, aciklama);
        BelgeAlani a;
        // Feeds the record straight into the area, so the description can be checked without any
        // upload.
        a.yuklendi_say(kayit::coz(kayit));
        QCOMPARE(a.aciklama_metni(), aciklama);
        // Closing as saved keeps document X. Closing as abandoned would send a deletion for it, as
        // disaridan_yuklenen_vazgecince_silinir shows.
        a.bitir(true);
    }

    void yeni_kayit_yukle_vazgec_siler()
    {
        BelgeAlani a;
        a.ayarla(std::nullopt);
        // The page numbers used throughout these tests: 0 is the empty area, 1 is loading and 2
        // shows an attached document.
        QCOMPARE(a.sayfa(), 0);
        QSignalSpy degisti(&a, &BelgeAlani::degisti);
        a.yukle(dosya("dilekce.pdf"));
        // The area switches to the loading page before yukle() returns. The yuklendi() helper
        // depends on this: it waits for any page other than 1, so a late switch would let it
        // succeed on the page that was there before.
        QCOMPARE(a.sayfa(), 1);
        QVERIFY(yuklendi(a));
        QCOMPARE(a.sayfa(), 2);
        QCOMPARE(a.belge_id(), std::optional<QString>("Y1"));
        // One finished upload means one change signal; the switch to the loading page does not add
        // another.
        QCOMPARE(degisti.size(), 1);
        a.bitir(false);
        // The two requests are the upload and the deletion that bitir(false) starts. The deletion
        // runs in the background, so the log has to be waited for.
        QVERIFY(sunucu->istek_bekle(2));
        QCOMPARE(silinenler(*sunucu), QStringList{"Y1"});
    }

    void yeni_kayit_yukle_kaydet_tutar()
    {
        BelgeAlani a;
        a.ayarla(std::nullopt);
        a.yukle(dosya("dilekce.pdf"));
        QVERIFY(yuklendi(a));
        a.bitir(true);
        // A request that must not happen cannot be polled for, so the test leaves a fixed time in
        // which a wrong deletion would show up in the log.
        QTest::qWait(200);
        QVERIFY(silinenler(*sunucu).isEmpty());
        QCOMPARE(a.belge_id(), std::optional<QString>("Y1"));
    }

    // The form starts with A, which is replaced by Y1 and then by Y2. Saving must leave just Y2 on
    // the server, so both the original and the intermediate upload are deleted, and not before
    // bitir(true) is called.
    void duzenleme_iki_kez_degistir_kaydet()
    {
        BelgeAlani a;
        a.ayarla(QString("A"));
        QVERIFY(yuklendi(a));
        QCOMPARE(a.sayfa(), 2);
        a.yukle(dosya("b.pdf"));
        QVERIFY(yuklendi(a));
        a.yukle(dosya("c.pdf"));
        QVERIFY(yuklendi(a));
        QCOMPARE(a.belge_id(), std::optional<QString>("Y2"));
        a.bitir(true);
        QTRY_COMPARE(silinenler(*sunucu).size(), 2);
        // The order in which the two background deletions reach the server is not part of the
        // contract, so the ids are sorted before they are compared.
        QStringList silinen = silinenler(*sunucu);
        silinen.sort();
        QCOMPARE(silinen, (QStringList{"A", "Y1"}));
    }

    // What closing the form deletes after the attachment A was removed in it. Removal alone takes
    // effect on saving, so abandoning leaves A untouched. With a new upload Y1 in its place,
    // abandoning deletes Y1 and keeps A, while saving deletes A and keeps Y1.
    void kaldir_sonra_data()
    {
        QTest::addColumn<bool>("yeni_dosya");
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("kaldir kaydet") << false << true << QStringList{"A"};
        QTest::newRow("kaldir vazgec") << false << false << QStringList{};
        QTest::newRow("kaldir yeni vazgec") << true << false << QStringList{"Y1"};
        QTest::newRow("kaldir yeni kaydet") << true << true << QStringList{"A"};
    }

    void kaldir_sonra()
    {
        QFETCH(bool, yeni_dosya);
        QFETCH(bool, kaydedildi);
        QFETCH(QStringList, beklenen);
        BelgeAlani a;
        a.ayarla(QString("A"));
        QVERIFY(yuklendi(a));
        // The spy is attached after A has loaded, so the single signal counted below can come only
        // from the click on the remove button.
        QSignalSpy degisti(&a, &BelgeAlani::degisti);
        // The button has no accessor in the test, so it is found by its visible label. Changing
        // that label breaks the signal count below and not this loop.
        for (QPushButton* b : a.findChildren<QPushButton*>())
            if (b->text() == "Kaldır")
                b->click();
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(a.sayfa(), 0);
        // The form's view changes at once: there is no attached id any more, although A stays on
        // the server until the form is saved.
        QCOMPARE(a.belge_id(), std::nullopt);
        if (yeni_dosya) {
            a.yukle(dosya("b.pdf"));
            QVERIFY(yuklendi(a));
        }
        a.bitir(kaydedildi);
        // A fixed wait instead of polling, because the row "kaldir vazgec" expects an empty list,
        // which polling would accept before a wrong deletion had time to arrive.
        QTest::qWait(300);
        QCOMPARE(silinenler(*sunucu), beklenen);
    }

    // Covers a document that was uploaded elsewhere and is handed to the area as already attached.
    // The area takes it on as this form's own new document, so abandoning the form deletes it just
    // like a file uploaded here.
    void disaridan_yuklenen_vazgecince_silinir()
    {
        BelgeAlani a;
        a.ayarla(std::nullopt);
        QSignalSpy degisti(&a, &BelgeAlani::degisti);
        a.yuklendi_say(kayit::coz(R"({"id":"T9","ad":"tebligat.pdf","mime":"application/pdf","boyut":10})"));
        QCOMPARE(a.sayfa(), 2);
        QCOMPARE(a.belge_id(), std::optional<QString>("T9"));
        // Adopting a document this way does not emit the change signal, unlike an upload made
        // through yukle().
        QCOMPARE(degisti.size(), 0);
        a.bitir(false);
        QTRY_COMPARE(silinenler(*sunucu), QStringList{"T9"});
    }

    // The form closes (saved with the old document, or abandoned) while an upload still runs:
    // the document that arrives afterwards is deleted.
    void kapanistan_sonra_biten_yukleme_iz_birakmaz_data()
    {
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<bool>("alan_silinir");
        QTest::newRow("vazgecildi alan gitti") << false << true;
        QTest::newRow("kaydedildi alan duruyor") << true << false;
    }

    void kapanistan_sonra_biten_yukleme_iz_birakmaz()
    {
        QFETCH(bool, kaydedildi);
        QFETCH(bool, alan_silinir);
        SahteYanit tut = SahteYanit::json(200, R"({"id":"GEC","ad":"x.pdf","mime":"application/pdf"})");
        // The named gate makes the server hold back the upload's reply until birak() is called,
        // which keeps the upload running for as long as the test needs.
        tut.kapi = "yukleme";
        sunucu->yanit("POST", "/belgeler", tut);
        // Allocated by hand because one row destroys the area while its upload is still running
        // and the other keeps it until the end.
        auto* a = new BelgeAlani;
        a->ayarla(QString("A"));
        QVERIFY(yuklendi(*a));
        a->yukle(dosya("gec.pdf"));
        // Without this wait the form could close before the upload had reached the server, and the
        // test would no longer cover a late answer.
        QVERIFY(sunucu->bekleyenleri_bekle("yukleme", 1));
        // Read while the upload is still running, this is the id a form would save. It must still
        // be the old document A.
        const std::optional<QString> kaydedilen = a->belge_id();
        a->bitir(kaydedildi);
        // In this row the area is gone by the time the reply arrives, so the clean-up of the late
        // document must not depend on the widget being alive.
        if (alan_silinir)
            delete a;
        sunucu->birak("yukleme");
        QTRY_VERIFY(silinenler(*sunucu).contains("GEC"));
        QCOMPARE(kaydedilen, std::optional<QString>("A"));
        // A stays in both rows: abandoning keeps the original, and saving stored A because the
        // replacement had not arrived yet.
        QVERIFY(!silinenler(*sunucu).contains("A"));
        // When the area outlives the closing, the late reply must not replace its id either, or it
        // would refer to the document that was just deleted.
        if (!alan_silinir) {
            QCOMPARE(a->belge_id(), std::optional<QString>("A"));
            delete a;
        }
    }

    void dosya_sec_diyalogu()
    {
        SahteKancalar k;
        // One queued path answers one file dialog. The second dialog, opened further down by the
        // change button, finds the queue empty and counts as cancelled.
        k.secilecek_dosyalar.enqueue(dosya("secilen.pdf"));
        BelgeAlani a;
        a.ayarla(std::nullopt);
        for (QPushButton* b : a.findChildren<QPushButton*>())
            if (b->text() == " Dosya seç")
                b->click();
        QVERIFY(yuklendi(a));
        // The recorded dialog shows what the user would have seen: its title, the shared file
        // filter and the documents folder as the starting place.
        QCOMPARE(k.diyaloglar.size(), 1);
        QCOMPARE(k.diyaloglar.at(0).baslik, QStringLiteral("Belge seç"));
        QCOMPARE(k.diyaloglar.at(0).suzgec, belge_alani::SUZGEC());
        QCOMPARE(k.diyaloglar.at(0).yol, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(yuklenen_adlar(*sunucu), QStringList{"secilen.pdf"});
        QCOMPARE(a.sayfa(), 2);
        // A cancelled dialog changes nothing.
        for (QPushButton* b : a.findChildren<QPushButton*>())
            if (b->text() == "Değiştir")
                b->click();
        QCOMPARE(a.sayfa(), 2);
        // Still one upload in the log, so the cancelled dialog neither sent a file nor disturbed
        // the attached document.
        QCOMPARE(yuklenen_adlar(*sunucu).size(), 1);
        a.bitir(true);
    }

    void duzenlenebilir_ac_yazi_masasina_verir()
    {
        sunucu->yanit("GET", "/belgeler/A/icerik", 200, iki_sayfalik_pdf(), "application/pdf");
        QWidget ust;
        QList<QPair<QWidget*, QString>> cagrilar;
        // The handler is shared by all viewers and not tied to one object. This one captures a
        // local list by reference, so it is cleared again below before that list goes out of
        // scope.
        belge_alani::duzenlenebilir_ac_ayarla([&](QWidget* w, const QString& id) { cagrilar.append({w, id}); });
        {
            BelgeGoruntuleyici g("A", std::nullopt, &ust);
            QPushButton* duzenle = nullptr;
            for (QPushButton* b : g.findChildren<QPushButton*>())
                if (b->text() == " Düzenlenebilir aç")
                    duzenle = b;
            // The button is enabled here because a handler was installed before the viewer was
            // built. The last part of the test checks the opposite case.
            QVERIFY(duzenle && duzenle->isEnabled());
            duzenle->click();
            // Handing the document over also closes the viewer, with the accepted result.
            QCOMPARE(g.result(), int(QDialog::Accepted));
        }
        belge_alani::duzenlenebilir_ac_ayarla({});
        QCOMPARE(cagrilar.size(), 1);
        // The handler receives the viewer's parent and not the viewer itself, which is closing at
        // that moment.
        QCOMPARE(cagrilar.at(0).first, &ust);
        QCOMPARE(cagrilar.at(0).second, QStringLiteral("A"));
        // Built after the handler was cleared, so its edit button has nothing to call and must be
        // disabled.
        BelgeGoruntuleyici kayitsiz("A");
        for (QPushButton* b : kayitsiz.findChildren<QPushButton*>())
            if (b->text() == " Düzenlenebilir aç")
                QVERIFY(!b->isEnabled());
    }

    void yukleme_hatasi_onceki_sayfaya_doner()
    {
        // Replaces the default upload reply with a refusal. The error code in the body is what the
        // area turns into its message through metin().
        sunucu->yanit("POST", "/belgeler", 413, R"({"detail":{"kod":"belge_cok_buyuk"}})");
        BelgeAlani a;
        a.ayarla(QString("A"));
        QVERIFY(yuklendi(a));
        a.yukle(dosya("buyuk.pdf"));
        QVERIFY(yuklendi(a));
        // The failed upload puts back the page that was showing before, with A still attached, so
        // a form saved now keeps its old document.
        QCOMPARE(a.sayfa(), 2);
        QCOMPARE(a.belge_id(), std::optional<QString>("A"));
        QCOMPARE(a.hata_metni(), metin("belge_cok_buyuk"));
        // A file that cannot be read is not a server error.
        a.yukle(klasor.filePath("olmayan.pdf"));
        QVERIFY(yuklendi(a));
        QVERIFY(a.hata_metni().startsWith("Yüklenemedi: "));
        QCOMPARE(a.sayfa(), 2);
    }

    // The record of the attached document cannot be fetched, so the area shows its empty page with
    // an error. The id is kept all the same: losing it here would make the next save detach a
    // document because of a failed request, and deleting A would be worse.
    void ekli_kayit_alinamazsa()
    {
        sunucu->yanit("GET", "/belgeler/A", 404, R"({"detail":{"kod":"belge_bulunamadi"}})");
        BelgeAlani a;
        a.ayarla(QString("A"));
        QVERIFY(yuklendi(a));
        QCOMPARE(a.sayfa(), 0);
        QCOMPARE(a.hata_metni(), QStringLiteral("Ekli belge açılamadı."));
        QCOMPARE(a.belge_id(), std::optional<QString>("A"));
        a.bitir(true);
        QTest::qWait(200);
        QVERIFY(silinenler(*sunucu).isEmpty());
    }

    void birakma_yalniz_ilk_uygun_dosya()
    {
        BelgeAlani a;
        a.ayarla(std::nullopt);
        auto* veri = new QMimeData;
        // The first file has an extension that is not accepted and the other two are fine. The
        // expected upload is TEBLIGAT.PDF alone: the text file is skipped and the third file is
        // ignored.
        veri->setUrls({QUrl::fromLocalFile(dosya("not.txt")), QUrl::fromLocalFile(dosya("TEBLIGAT.PDF")),
                       QUrl::fromLocalFile(dosya("ikinci.pdf"))});
        QDragEnterEvent giris(QPoint(5, 5), Qt::CopyAction, veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&a, &giris);
        QVERIFY(giris.isAccepted());
        // The property marks an acceptable drag hovering over the area. It has to be cleared by
        // the drop, or the area would keep its hover state.
        QCOMPARE(a.property("uzerinde").toBool(), true);
        QDropEvent birak(QPointF(5, 5), Qt::CopyAction, veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&a, &birak);
        QCOMPARE(a.property("uzerinde").toBool(), false);
        QVERIFY(yuklendi(a));
        QCOMPARE(yuklenen_adlar(*sunucu), QStringList{"TEBLIGAT.PDF"});
        // The drag and drop events do not take ownership of the data, so it is freed here, after
        // both have been handled.
        delete veri;
    }

    // Neither entry is usable: one is a local file with the wrong extension, the other a PDF that
    // is not a local file.
    void uygunsuz_surukleme_reddedilir()
    {
        BelgeAlani a;
        QMimeData veri;
        veri.setUrls({QUrl::fromLocalFile(dosya("not.txt")), QUrl("https://ornek.com/a.pdf")});
        QDragEnterEvent giris(QPoint(5, 5), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        // The event is set to refused beforehand, so the check below fails only if the area
        // actively accepts the drag.
        giris.setAccepted(false);
        QApplication::sendEvent(&a, &giris);
        QVERIFY(!giris.isAccepted());
        QCOMPARE(a.property("uzerinde").toBool(), false);
    }

    // Content and name together decide what the viewer shows. An empty "mesaj" marks the row that
    // must open as a PDF, and its title gains the page count. The broken PDF has a valid first few
    // bytes but no usable body, so it keeps the plain name. The Word and UDF rows start with the
    // same four bytes and are told apart by their names.
    void goruntuleyici_icerik_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("pdf") << "rapor.pdf" << iki_sayfalik_pdf() << "rapor.pdf · 2 sayfa" << "";
        QTest::newRow("bozuk pdf") << "bozuk.pdf" << QByteArray("%PDF-1.7 bozuk içerik") << "bozuk.pdf"
                                   << "Bu PDF açılamadı";
        QTest::newRow("word") << "dilekce.docx" << QByteArray("PK\x03\x04 word") << "dilekce.docx"
                              << "Word belgesi. Önizleme yok:";
        QTest::newRow("udf") << "karar.UDF" << QByteArray("PK\x03\x04 udf") << "karar.UDF"
                             << "UDF (UYAP Doküman Editörü) belgesi.";
        QTest::newRow("okunmayan resim") << "foto.jpg" << QByteArray("bu bir resim değil") << "foto.jpg"
                                         << "Bu belge gösterilemiyor";
    }

    void goruntuleyici_icerik()
    {
        QFETCH(QString, ad);
        QFETCH(QByteArray, veri);
        QFETCH(QString, baslik);
        QFETCH(QString, mesaj);
        SahteKancalar k;
        // The same neutral content type is sent for every row, so the viewer cannot rely on the
        // server's header to recognise the kind.
        sunucu->yanit("GET", "/belgeler/A/icerik", 200, veri, "application/octet-stream");
        BelgeGoruntuleyici g("A", ad);
        // Content is fetched in the background, so the loading text is still there right after
        // construction. Its disappearance is the sign that the content has been handled.
        QCOMPARE(g.govde_metni(), QStringLiteral("Belge açılıyor…"));
        QVERIFY(QTest::qWaitFor([&] { return g.govde_metni() != "Belge açılıyor…"; }, 5000));
        QCOMPARE(g.baslik_metni(), baslik);
        if (mesaj.isEmpty()) {
            QVERIFY(g.pdf());
            QCOMPARE(g.pdf()->pageCount(), 2);
            auto* gorunum = g.findChild<QPdfView*>();
            QVERIFY(gorunum);
            QCOMPARE(gorunum->document(), g.pdf());
            QCOMPARE(gorunum->pageMode(), QPdfView::PageMode::MultiPage);
            QCOMPARE(gorunum->zoomMode(), QPdfView::ZoomMode::FitToWidth);
        } else {
            QVERIFY2(g.govde_metni().startsWith(mesaj), qPrintable(g.govde_metni()));
            QVERIFY(!g.findChild<QPdfView*>());
        }
        // Content that cannot be shown is explained inside the viewer. A message box is kept for a
        // failed download, see icerik_alinamazsa.
        QVERIFY(k.kutular.isEmpty());
    }

    // The empty area, the attached paper and the viewer pass the sweep.
    void erisilebilirlik_taramasi()
    {
        BelgeAlani a;
        a.ayarla(std::nullopt);
        a.resize(640, 320);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        ERISIM_EKSIKSIZ(&a);
        a.yukle(dosya("dilekce.pdf"));
        QVERIFY(yuklendi(a));
        QCOMPARE(a.sayfa(), 2);
        ERISIM_EKSIKSIZ(&a);
        a.bitir(true);

        sunucu->yanit("GET", "/belgeler/A/icerik", 200, iki_sayfalik_pdf(), "application/pdf");
        BelgeGoruntuleyici g("A", QStringLiteral("rapor.pdf"));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Waits for the loaded PDF, because the sweep is meant to cover the viewer with its
        // content and not the loading state.
        QVERIFY(QTest::qWaitFor([&] { return g.pdf() != nullptr; }, 5000));
        ERISIM_EKSIKSIZ(&g);
    }

    void goruntuleyici_resim()
    {
        QImage r(1200, 300, QImage::Format_RGB32);
        r.fill(Qt::red);
        QByteArray png;
        QBuffer t(&png);
        t.open(QIODevice::WriteOnly);
        r.save(&t, "PNG");
        sunucu->yanit("GET", "/belgeler/A/icerik", 200, png, "image/png");
        BelgeGoruntuleyici g("A");
        g.resize(800, 700);
        QVERIFY(QTest::qWaitFor([&] { return g.govde_metni() != "Belge açılıyor…"; }, 5000));
        // No name was passed to the viewer, so the title falls back to the general word.
        QCOMPARE(g.baslik_metni(), QStringLiteral("Belge"));
        auto* alan = g.findChild<QScrollArea*>();
        QVERIFY(alan);
        auto* l = qobject_cast<QLabel*>(alan->widget());
        QVERIFY(l);
        // The image is 1200 wide and the dialog 800, so the picture is scaled down to 760, which
        // leaves 40 pixels of the dialog's width free.
        QCOMPARE(l->pixmap().width(), 760);
    }

    // The note about recognised text appears only when the record says true. A record without the
    // key behaves like one with false.
    void ocr_notu_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("ocr") << QByteArray(R"({"id":"A","ad":"t.pdf","metin_ocr":true})") << true;
        QTest::newRow("ocr degil") << QByteArray(R"({"id":"A","ad":"t.pdf","metin_ocr":false})") << false;
        QTest::newRow("anahtar yok") << QByteArray(R"({"id":"A","ad":"t.pdf"})") << false;
    }

    void ocr_notu()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(bool, gorunur);
        sunucu->yanit("GET", "/belgeler/A", 200, kayit);
        sunucu->yanit("GET", "/belgeler/A/icerik", 200, iki_sayfalik_pdf(), "application/pdf");
        BelgeGoruntuleyici g("A", QString("t.pdf"));
        QVERIFY(QTest::qWaitFor([&] { return g.pdf() != nullptr; }, 5000));
        // The viewer asks for the record and for the content separately, and the note depends on
        // the record. Seeing both requests still does not mean the record's reply was processed,
        // hence the short extra wait.
        QVERIFY(sunucu->istek_bekle(2));
        QTest::qWait(100);
        QCOMPARE(g.ocr_notu_gorunur(), gorunur);
    }

    void icerik_alinamazsa()
    {
        SahteKancalar k;
        sunucu->yanit("GET", "/belgeler/A/icerik", 404, R"({"detail":{"kod":"belge_dosyasi_yok"}})");
        BelgeGoruntuleyici g("A");
        QTRY_COMPARE(k.kutular_turu("uyari").size(), 1);
        QCOMPARE(k.kutular_turu("uyari").at(0).baslik, QStringLiteral("Belge"));
        QCOMPARE(k.kutular_turu("uyari").at(0).metin, metin("belge_dosyasi_yok"));
        // After the failed download the body keeps its loading text. With no content to write,
        // saving and opening elsewhere return an empty path, and no dialog or external program is
        // started.
        QCOMPARE(g.govde_metni(), QStringLiteral("Belge açılıyor…"));
        QCOMPARE(g.kaydet(), QString());
        QCOMPARE(g.disarida_ac(), QString());
        QVERIFY(k.diyaloglar.isEmpty());
        QVERIFY(k.acilanlar.isEmpty());
    }

    void kaydet_ve_disarida_ac_guvenli_ad()
    {
        SahteKancalar k;
        const QByteArray pdf = iki_sayfalik_pdf();
        sunucu->yanit("GET", "/belgeler/A/icerik", 200, pdf, "application/pdf");
        // A name with parent folders and a program's extension, although the content is a PDF. It
        // must influence neither the folder nor the extension of the files written below.
        BelgeGoruntuleyici g("A", QString("../../gizli.exe"));
        QVERIFY(QTest::qWaitFor([&] { return g.pdf() != nullptr; }, 5000));

        const QString hedef = klasor.filePath("kopya.pdf");
        k.kayit_yerleri.enqueue(hedef);
        QCOMPARE(g.kaydet(), hedef);
        // The dialog's suggested path is examined apart from the chosen one: it must lie directly
        // in the documents folder and end in the extension that fits the content.
        const QString oneri = k.diyaloglar.at(0).yol;
        QCOMPARE(QFileInfo(oneri).absolutePath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
        QVERIFY(QFileInfo(oneri).fileName().endsWith(".pdf"));
        QVERIFY(!QFileInfo(oneri).fileName().contains("exe."));
        QFile kopya(hedef);
        QVERIFY(kopya.open(QIODevice::ReadOnly));
        QCOMPARE(kopya.readAll(), pdf);

        const QString acilan = g.disarida_ac();
        QVERIFY(!acilan.isEmpty());
        QCOMPARE(k.acilanlar, QList<QUrl>{QUrl::fromLocalFile(acilan)});
        const QFileInfo bilgi(acilan);
        QVERIFY(bilgi.fileName().endsWith(".pdf"));
        // The copy for the outside program gets a folder of its own directly under the temporary
        // directory. The name prefix matters because later clean-up recognises such folders by it.
        QVERIFY(bilgi.absoluteDir().dirName().startsWith("avelora-"));
        QCOMPARE(QFileInfo(bilgi.absolutePath()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QFile f(acilan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), pdf);
        f.close();
        // Clean-up removes the folder as well as the copy inside it. The file handle was closed
        // just before.
        belge_alani::gecici_kopyalari_temizle();
        QVERIFY(!QFileInfo::exists(acilan));
        QVERIFY(!QFileInfo::exists(bilgi.absolutePath()));
    }

    // Clean-up must go by both prefix and age. "eski" has the prefix and is old, "yeni" has the
    // prefix but is fresh, and "baska" is old under a different prefix. Only the first may
    // disappear.
    void onceki_calismanin_kopyalari_temizlenir()
    {
        const QDir gecici(QDir::tempPath());
        const QString eski = gecici.filePath("avelora-belge-test-eski");
        const QString yeni = gecici.filePath("avelora-belge-test-yeni");
        const QString baska = gecici.filePath("avelora-baska-test");
        for (const QString& k : {eski, yeni, baska}) {
            QVERIFY(QDir().mkpath(k));
            QFile f(k + "/gizli.pdf");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Ageing comes after the files were written, because creating an entry inside a folder
        // renews the folder's modification time.
        for (const QString& k : {eski, baska})
            QCOMPARE(QProcess::execute("touch", {"-d", "2 days ago", k}), 0);
        // Links are not followed: an old link with the prefix and a link inside an old folder
        // leave their targets alone. A folder of another user (when this run may make one) stays.
        const QString hedef = gecici.filePath("avelora-test-hedef");
        const QString bag = gecici.filePath("avelora-belge-test-bag");
        QVERIFY(QDir().mkpath(hedef));
        QFile korunan(hedef + "/korunan.pdf");
        QVERIFY(korunan.open(QIODevice::WriteOnly));
        korunan.close();
        // Creating a link fails when the name is already taken, so a leftover from an interrupted
        // run is removed first.
        QFile::remove(bag);
        QVERIFY(QFile::link(hedef, bag));
        QVERIFY(QFile::link(hedef, eski + "/dis"));
        const QString yabanci = gecici.filePath("avelora-belge-test-yabanci");
        QVERIFY(QDir().mkpath(yabanci));
        // Giving a folder to another user normally needs special rights. Where it fails, the
        // folder still belongs to this user and counts as an ordinary old copy, so the check below
        // expects it to survive only if the change of owner worked.
        const bool yabanci_var = ::chown(yabanci.toLocal8Bit().constData(), 65534, 65534) == 0;
        // The age is set again because adding the link inside "eski" renewed its time. The "-h"
        // option changes the link itself; without it the old date would go to the link's target.
        for (const QString& k : {eski, baska, bag, yabanci})
            QCOMPARE(QProcess::execute("touch", {"-h", "-d", "2 days ago", k}), 0);
        // A lower bound and not an exact count: the temporary directory is shared with other runs,
        // and the "yabanci" folder may or may not be among those removed.
        QVERIFY(belge_alani::eski_gecici_kopyalari_temizle(12) >= 1);
        QVERIFY(!QFileInfo::exists(eski));
        QVERIFY(QFileInfo::exists(yeni + "/gizli.pdf"));
        QVERIFY(QFileInfo::exists(baska));
        QVERIFY(QFileInfo::exists(hedef + "/korunan.pdf"));
        // Asks about the link itself, since an existence check would follow it and answer for the
        // target.
        QVERIFY(QFileInfo(bag).isSymLink());
        QCOMPARE(QFileInfo::exists(yabanci), yabanci_var);
        for (const QString& k : {yeni, baska, hedef, yabanci})
            QDir(k).removeRecursively();
        QFile::remove(bag);
    }

    // Rules for a single file name. Separators become "_" and leading dots go, so
    // "../../etc/passwd" turns into ".._.._etc_passwd" and then "_.._etc_passwd". A name with
    // nothing left becomes "belge". The reserved device name CON gets a "_" in front. The long row
    // is cut to 75 letters of two UTF-8 bytes, 150 bytes in all.
    void guvenli_ad_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sade") << "Dilekçe 2026.pdf" << "Dilekçe 2026.pdf";
        QTest::newRow("ayiraclar") << "a/b\\c:d" << "a_b_c_d";
        QTest::newRow("ust klasor") << ".." << "belge";
        QTest::newRow("yol") << "../../etc/passwd" << "_.._etc_passwd";
        QTest::newRow("gizli dosya") << ".bashrc" << "bashrc";
        // The literal is split on purpose: written together, "\x01c" would be read as one
        // hexadecimal escape and the letter c would be lost.
        QTest::newRow("kontrol") << "a\nb\x01" "c" << "abc";
        // U+202E reverses the display order of what follows, so this name would look as if it
        // ended in "exe.pdf". Dropping the character makes the real ending visible.
        QTest::newRow("sagdan sola") << QString("fatura\u202Efdp.exe") << "faturafdp.exe";
        QTest::newRow("aygit adi") << "CON.pdf" << "_CON.pdf";
        QTest::newRow("bos") << "  . " << "belge";
        QTest::newRow("uzun") << QString(300, u'ş') << QString(75, u'ş');
    }

    void guvenli_ad()
    {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(dosya_adi::guvenli_ad(ad), beklenen);
    }

    // The extension follows the content. A fitting one is kept in lower case, "JPEG" as "jpeg"; a
    // wrong one is replaced, so "fatura.exe" with PDF bytes gives "fatura.pdf". A program
    // extension hidden before the real one loses its dot: "fatura.exe.pdf" gives "fatura_exe.pdf".
    // Zip content stays UDF if the name says so and becomes docx otherwise. Digits after a dot are
    // not an extension, so "Karar 12.05" keeps them.
    void belge_dosya_adi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<QString>("beklenen");
        const QByteArray pdf("%PDF-1.4"), jpg("\xFF\xD8\xFF\xE0"), zip("PK\x03\x04");
        QTest::newRow("pdf") << "karar.pdf" << pdf << "karar.pdf";
        QTest::newRow("uzantisiz pdf") << "karar" << pdf << "karar.pdf";
        QTest::newRow("jpeg korunur") << "foto.JPEG" << jpg << "foto.jpeg";
        QTest::newRow("yanlis uzanti") << "foto.pdf" << jpg << "foto.jpg";
        QTest::newRow("calistirilabilir") << "fatura.exe" << pdf << "fatura.pdf";
        QTest::newRow("cift uzanti") << "fatura.pdf.exe" << pdf << "fatura.pdf";
        QTest::newRow("gizli cift uzanti") << "fatura.exe.pdf" << pdf << "fatura_exe.pdf";
        QTest::newRow("udf") << "karar.UDF" << zip << "karar.udf";
        QTest::newRow("word") << "dilekce" << zip << "dilekce.docx";
        QTest::newRow("bilinmeyen icerik") << "a.bat" << QByteArray("@echo off") << "a.jpg";
        QTest::newRow("rakam uzanti degil") << "Karar 12.05" << pdf << "Karar 12.05.pdf";
        QTest::newRow("yol") << "../../x.pdf" << pdf << "_.._x.pdf";
        QTest::newRow("adsiz") << "" << pdf << "belge.pdf";
    }

    void belge_dosya_adi()
    {
        QFETCH(QString, ad);
        QFETCH(QByteArray, veri);
        QFETCH(QString, beklenen);
        QCOMPARE(dosya_adi::belge_dosya_adi(ad, veri), beklenen);
    }

    void klasor_icinde_kalir()
    {
        QTemporaryDir d;
        // The accepted result is built on the canonical folder path, so the expectation resolves
        // links in the temporary path in the same way. The rejected names below would leave the
        // folder, name a subfolder or name nothing.
        QCOMPARE(dosya_adi::klasor_icinde(d.path(), "a.pdf"), std::optional<QString>(QDir(QFileInfo(d.path()).canonicalFilePath()).filePath("a.pdf")));
        QCOMPARE(dosya_adi::klasor_icinde(d.path(), "../a.pdf"), std::nullopt);
        QCOMPARE(dosya_adi::klasor_icinde(d.path(), "a/b.pdf"), std::nullopt);
        QCOMPARE(dosya_adi::klasor_icinde(d.path(), ".."), std::nullopt);
        QCOMPARE(dosya_adi::klasor_icinde(d.path(), ""), std::nullopt);
    }

    void belge_hucresi_dugmesi()
    {
        QWidget ust;
        // The cell is a child of "ust" and is also held by a smart pointer. The pointers are
        // declared after the parent, so the cells are destroyed first and the parent does not
        // delete them a second time.
        std::unique_ptr<QWidget> bos(belge_hucresi(&ust, std::nullopt));
        QVERIFY(!bos->findChild<QToolButton*>());
        std::unique_ptr<QWidget> dolu(belge_hucresi(&ust, QString("A")));
        QCOMPARE(dolu->objectName(), QStringLiteral("saydam"));
        auto* b = dolu->findChild<QToolButton*>();
        QVERIFY(b);
        QCOMPARE(b->objectName(), QStringLiteral("ikon_dugme"));
        QCOMPARE(b->toolTip(), QStringLiteral("Belgeyi görüntüle"));
        QCOMPARE(b->iconSize(), QSize(17, 17));
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        // Clicking opens the viewer titled "Belge" over the window.
        QString baslik;
        // The click below blocks while the viewer is open as a modal dialog. This call is queued
        // beforehand, runs inside the dialog's own event loop, notes the title and closes the
        // dialog so that the click can return.
        QTimer::singleShot(0, [&] {
            auto* g = qobject_cast<BelgeGoruntuleyici*>(QApplication::activeModalWidget());
            if (g) {
                baslik = g->windowTitle();
                g->reject();
            }
        });
        b->click();
        QCOMPARE(baslik, QStringLiteral("Belge"));
    }
};

AVELORA_TEST(TstBelgeAlani)
} // namespace tst_belge_alani

#include "tst_belge_alani.moc"
