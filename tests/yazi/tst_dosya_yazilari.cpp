// A case file's writings on its card (the link texts, the request for this case file, opening,
// the row menu, failures ignored), and belgeden_yazi_ac: the server's notice comes before the
// editor, the editor still opens, failures name the error.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"
#include "yazi/belgeden_yazi.h"
#include "yazi/dosya_yazilari.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_dosya_yazilari {

namespace {

// The answer to the list request, in the order the links are expected. One time is in UTC and the
// other has an offset, and both lie far enough from midnight that UTC and +03:00 give the same
// day, as the expected link texts need.
QByteArray iki_yazi()
{
    return R"({"yazilar":[
      {"id":"w1","baslik":"Cevap dilekçesi","tur_adi":"Dilekçe","dosya":"2025/412 E. · İstanbul 3. Asliye Hukuk",
       "surum":3,"guncelleme":"2025-03-14T06:05:00Z"},
      {"id":"w2","baslik":"Islah","tur_adi":"Dilekçe","dosya":"2025/412 E.","surum":1,"guncelleme":"2025-03-02T10:30:00+03:00"}]})";
}

// Looks for one exact method and path among the recorded requests, whatever their order or number.
// The query string is recorded in a separate field and plays no part in the match.
bool istek_var(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.yol == yol)
            return true;
    return false;
}

// Reads the link texts in the order of the list, so one comparison covers both the content and the
// sorting.
QStringList metinler(const DosyaYazilari& d)
{
    QStringList l;
    for (QPushButton* b : d.baglantilar)
        l << b->text();
    return l;
}

} // namespace

// The tests that need a server start their own and put a client for it into the shared session.
// The answers arrive through the event loop, which is why most checks after a request are QTRY
// checks that keep retrying.
class TstDosyaYazilari : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // The session starts without a client. A test that wants requests must set oturum().api before
    // it builds the widget, and sunucusuz() relies on it staying unset.
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, Kayit::object()); }
    // Runs after each test and data row, even when a failed check has skipped the rest of the
    // test, so session and windows start fresh for the next one.
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    void satir_metni_data()
    {
        QTest::addColumn<QByteArray>("yazi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("tam") << QByteArray(R"({"baslik":"Cevap dilekçesi","tur_adi":"Dilekçe","surum":3,"guncelleme":"2025-03-14T06:05:00Z"})")
                             << "Cevap dilekçesi  ·  Dilekçe  ·  sürüm 3  ·  2025-03-14";
        // A null type leaves its place empty between two separators instead of dropping it, and a
        // plain date without a time is shown as it is.
        QTest::newRow("türsüz") << QByteArray(R"({"baslik":"Not","tur_adi":null,"surum":12,"guncelleme":"2026-01-05"})")
                                << "Not  ·    ·  sürüm 12  ·  2026-01-05";
    }
    void satir_metni()
    {
        QFETCH(QByteArray, yazi);
        // QTEST compares the value directly with the "metin" column of the current row, so that
        // column needs no QFETCH.
        QTEST(DosyaYazilari::satir_metni(kayit::coz(yazi)), "metin");
    }

    // Built once it asks for this case file's writings; each becomes a link that opens it; a
    // later answer without writings says so; a failure leaves the list as it was.
    void liste_ve_acma()
    {
        SahteSunucu sunucu;
        // The answer and the client must be in place before the widget is built, because building
        // it is what sends the first list request.
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // The space in the id is deliberate: it shows that the id is percent-encoded in the query,
        // "d 7" becoming "d%207".
        DosyaYazilari d(QStringLiteral("d 7"));
        d.resize(700, 300);
        d.show();
        QTRY_COMPARE(d.baglantilar.size(), 2);
        QCOMPARE(sunucu.istekler().at(0).sorgu, QStringLiteral("dosya_id=d%207"));
        QCOMPARE(metinler(d), (QStringList{"Cevap dilekçesi  ·  Dilekçe  ·  sürüm 3  ·  2025-03-14",
                                           "Islah  ·  Dilekçe  ·  sürüm 1  ·  2025-03-02"}));
        // isHidden() looks at the line's own flag, while isVisible() would also depend on its
        // parents being shown.
        QVERIFY(d.bos->isHidden());
        for (QPushButton* b : d.baglantilar) {
            QCOMPARE(b->objectName(), QStringLiteral("baglanti"));
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        }

        // The list of open editors is shared by the whole program, so the test compares with the
        // count before the click and not with a fixed number.
        const int acik = int(acik_yazilar::hepsi().size());
        d.baglantilar.at(1)->click();
        QCOMPARE(int(acik_yazilar::hepsi().size()), acik + 1);
        // The editor is registered during the click, but its text is fetched afterwards, so this
        // check has to wait.
        QTRY_VERIFY(istek_var(sunucu, QStringLiteral("GET"), QStringLiteral("/yazilar/w2")));
        // The editor's saves reload the list.
        const int once = int(sunucu.istekler().size());
        // The new answer must be set before the signal, or the reload could still receive the two
        // writings.
        sunucu.yanit("GET", "/yazilar", 200, R"({"yazilar":[]})");
        // Emitting the signal by hand stands for a save, so the test needs no real edit and no
        // answer to a save request.
        emit acik_yazilar::hepsi().last()->kaydedildi();
        QTRY_VERIFY(d.baglantilar.isEmpty());
        // More requests than before the signal show that the server was asked again and the list
        // was not just emptied.
        QVERIFY(int(sunucu.istekler().size()) > once);
        QVERIFY(!d.bos->isHidden());
        QCOMPARE(d.bos->text(), QStringLiteral("Henüz yazı yok. \"Yeni yazı\" ile başlık dosyadan dolu açılır."));

        // The list is filled again first, so that the failing reload below has something it could
        // wrongly clear.
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        d.yenile();
        QTRY_COMPARE(d.baglantilar.size(), 2);
        sunucu.yanit("GET", "/yazilar", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        const int istek = int(sunucu.istekler().size());
        d.yenile();
        // Waiting for the request alone is not enough, since its answer is handled later. Nothing
        // is expected to change, so there is no condition to wait for, and the fixed pause gives
        // the answer time to arrive.
        QVERIFY(sunucu.istek_bekle(istek + 1));
        QTest::qWait(200);
        QCOMPARE(d.baglantilar.size(), 2);
        // A list that can't be reloaded must not interrupt the user with a box.
        QVERIFY(kancalar.kutular.isEmpty());
        // The session outlives this function, so the client is dropped before the local server it
        // points to is destroyed.
        oturum().api.reset();
    }

    // " Yeni yazı" opens an editor for this case file.
    void yeni_yazi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, R"({"yazilar":[]})");
        // The editor for a new writing fetches the case file it belongs to, so the server needs
        // this answer as well as the list.
        sunucu.yanit("GET", "/dosyalar/d7", 200, R"({"id":"d7","no":7,"numaralar":[]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        DosyaYazilari d(QStringLiteral("d7"));
        d.show();
        QCOMPARE(d.yeni->text(), QStringLiteral(" Yeni yazı"));
        const int acik = int(acik_yazilar::hepsi().size());
        d.yeni->click();
        QCOMPARE(int(acik_yazilar::hepsi().size()), acik + 1);
        YaziDuzenleyici* e = acik_yazilar::hepsi().last();
        // No id yet: the writing has not been stored on the server, and the editor knows just its
        // case file. That record arrives with a later answer, hence the waiting check below.
        QVERIFY(!e->yazi_id());
        QTRY_VERIFY(e->dosya().has_value());
        QCOMPARE(kayit::metin(*e->dosya(), "id"), QStringLiteral("d7"));
        oturum().api.reset();
    }

    // Right click: "Aç", "Sil"; "Sil" asks about a "Yazı", deletes and reloads.
    void sag_tik_silme()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // The answer to the confirmation is queued in advance, because the question is asked while
        // the menu action runs and the test has no chance to reply then.
        kancalar.soru_cevaplari.enqueue(true);
        DosyaYazilari d(QStringLiteral("d7"));
        d.resize(700, 300);
        d.show();
        QTRY_COMPARE(d.baglantilar.size(), 2);
        QPushButton* b = d.baglantilar.at(0);
        // The menu runs its own event loop inside the emit below, so the test can't act on it from
        // the following lines. The timer is queued first and fires once that loop is running.
        QTimer::singleShot(0, [] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(m);
            QStringList l;
            for (QAction* a : m->actions())
                l << a->text();
            QCOMPARE(l, (QStringList{"Aç", "Sil"}));
            // Triggering the second action chooses "Sil"; closing the menu then ends its loop and
            // lets the emit below return.
            m->actions().at(1)->trigger();
            m->close();
        });
        // The signal is emitted directly in place of a real right click. By the time it returns
        // the question has been asked, so the next check needs no waiting.
        emit b->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(kancalar.kutular_turu(QStringLiteral("soru")).size(), 1);
        QVERIFY(kancalar.kutular_turu(QStringLiteral("soru")).at(0).metin.startsWith(QStringLiteral("Yazı silinsin mi?")));
        QTRY_VERIFY(istek_var(sunucu, QStringLiteral("DELETE"), QStringLiteral("/yazilar/w1")));
        // Counts requests to the list itself. The path must match whole, so the DELETE to
        // "/yazilar/w1" is left out.
        auto listeler = [&] {
            const auto l = sunucu.istekler();
            return int(std::count_if(l.begin(), l.end(), [](const KayitliIstek& i) { return i.yol == QLatin1String("/yazilar"); }));
        };
        // Two list requests: one from building the widget and one after the deletion.
        QTRY_COMPARE(listeler(), 2);
        oturum().api.reset();
    }

    // Serverless: nothing asked, the "none yet" line shown.
    void sunucusuz()
    {
        // This server is not given to the session, which init() opened without a client. It is
        // there to show that neither building the widget nor an explicit yenile() reaches it.
        SahteSunucu sunucu;
        DosyaYazilari d(QStringLiteral("d7"));
        d.show();
        d.yenile();
        QTest::qWait(100);
        QVERIFY(sunucu.istekler().empty());
        QVERIFY(!d.bos->isHidden());
    }

    // The server's notice is shown before the editor exists, and the editor then opens on the new
    // writing; without a notice no box; a failure shows its text and opens nothing.
    void belgeden_yazi_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("kutu");    // "bilgi", "uyari" or none
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("acilir");
        // The columns give the server's status and body, the kind and text of the expected box,
        // and whether an editor opens. A notice comes with a successful answer, so this row
        // expects both a box and an editor.
        QTest::newRow("uyarılı") << 200 << QByteArray(R"({"id":"w9","uyari":"Tablolar düz metin olarak alındı."})")
                                 << "bilgi" << "Tablolar düz metin olarak alındı." << true;
        QTest::newRow("uyarısız") << 200 << QByteArray(R"({"id":"w9"})") << QString() << QString() << true;
        // The error code in the body picks the text, so the user learns the particular reason and
        // not just that the request failed.
        QTest::newRow("metin okunmamış") << 409 << QByteArray(R"({"detail":{"kod":"belge_metni_yok"}})") << "uyari"
                                         << ::metin(QStringLiteral("belge_metni_yok")) << false;
        // The body is not JSON, so no code can be read from it, and the general server error text
        // is expected instead.
        QTest::newRow("bilinmeyen hata") << 500 << QByteArray("bozuk") << "uyari"
                                         << ::metin(QStringLiteral("sunucu_hatasi")) << false;
    }
    void belgeden_yazi()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        QFETCH(bool, acilir);
        SahteSunucu sunucu;
        // The answer is registered under the plain id with its space, while the recorded request
        // below shows the encoded form, "/belgeler/b%201/yazi".
        sunucu.yanit("POST", "/belgeler/b 1/yazi", durum, cevap);
        sunucu.yanit("GET", "/yazilar/w9", 200, R"({"id":"w9","baslik":"Karşı taraf dilekçesi","govde":"<p>x</p>","surum":1})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // Counts the editors at the moment the notice appears.
        int kutuda_acik = -1;
        // The fake's own handler is kept and called from the replacement, so the box is still
        // recorded in kancalar.kutular for the checks at the end.
        auto kaydeden = kancalar::etkin().bilgi;
        kancalar::etkin().bilgi = [&](QWidget* ust, const QString& b, const QString& m) {
            kutuda_acik = int(acik_yazilar::hepsi().size());
            kaydeden(ust, b, m);
        };
        QWidget ust;
        ust.show();
        const int acik = int(acik_yazilar::hepsi().size());
        int yenilendi = 0;
        // The callback is for the caller to refresh its view. The test counts its calls and
        // expects exactly one by the time the new editor has reported a save.
        belgeden_yazi_ac(&ust, QStringLiteral("b 1"), [&] { ++yenilendi; });
        QVERIFY(sunucu.istek_bekle(1));
        QCOMPARE(sunucu.istekler().at(0).yol, QStringLiteral("/belgeler/b%201/yazi"));
        if (acilir) {
            QTRY_COMPARE(int(acik_yazilar::hepsi().size()), acik + 1);
            QTRY_VERIFY(istek_var(sunucu, QStringLiteral("GET"), QStringLiteral("/yazilar/w9")));
            emit acik_yazilar::hepsi().last()->kaydedildi();
            QCOMPARE(yenilendi, 1);
        } else {
            QTRY_COMPARE(kancalar.kutular.size(), 1);
            // The box is already there; the extra pause would let an editor that opens late show
            // up before the count is compared.
            QTest::qWait(100);
            QCOMPARE(int(acik_yazilar::hepsi().size()), acik);
        }
        const auto kutular = kancalar.kutular;
        if (kutu.isEmpty()) {
            QVERIFY(kutular.isEmpty());
        } else {
            QCOMPARE(kutular.size(), 1);
            QCOMPARE(kutular.at(0).tur, kutu);
            QCOMPARE(kutular.at(0).baslik, QStringLiteral("Yazı masası"));
            QCOMPARE(kutular.at(0).metin, metin);
            // An equal count means no editor had been created when the notice appeared. Had the
            // editor come first, the value would be one higher.
            if (kutu == QLatin1String("bilgi"))
                QCOMPARE(kutuda_acik, acik);
        }
        oturum().api.reset();
    }

    void erisilebilirlik()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/yazilar", 200, iki_yazi());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        DosyaYazilari d(QStringLiteral("d7"));
        d.resize(700, 300);
        d.show();
        // The links are created when the answer arrives, so the sweep must wait for them or it
        // would check a card without links.
        QTRY_COMPARE(d.baglantilar.size(), 2);
        ERISIM_EKSIKSIZ(&d);
        // Compares the tab order with the positions on screen, so the widget must be sized, shown
        // and filled first.
        SEKME_SIRASI_GORSEL(&d);
        oturum().api.reset();
    }
};

AVELORA_TEST(TstDosyaYazilari)
} // namespace tst_dosya_yazilari

#include "tst_dosya_yazilari.moc"
