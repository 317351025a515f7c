// The decision window, the linking form and a case file's decision list against the scripted
// server: the title and citation lines, the link rows and what changing, removing and adding a
// link sends, the refusals, and the accessibility sweeps.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "kutuphane/dosya_kararlari.h"
#include "kutuphane/karar_penceresi.h"
#include "kutuphane/karar_satiri.h"
#include "kutuphane/karar_secimi.h"
#include "ortak/secici.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_karar_penceresi {

namespace {

// Only the two tables the tests here read: court names and relation names. init opens the session
// with it again before each test, so a test that changes the session cannot affect the next one.
Kayit referans()
{
    return kayit::coz(R"({"karar_mahkemeleri":{"yargitay":"Yargıtay","danistay":"Danıştay"},
                           "karar_iliskileri":{"lehe":"Lehe","aleyhe":"Aleyhe","bilgi":"Bilgi için"}})");
}

// One record that covers both kinds of link row. d1 has a label with a separator and is unmarked;
// d2 has an empty label and is already marked. The name differs from the citation and belge_id is
// set, so the window also gets its second title line and its PDF button.
const QByteArray KARAR = R"({"id":"k1","mahkeme":"yargitay","daire":"9. Hukuk Dairesi","esas_no":"2024/1234",
    "baslik":"Fazla mesainin tanıkla ispatı","atif":"Yargıtay 9. HD, 2024/1234 E.","ozet":"İlke cümlesi.",
    "metin":"Tam metin burada.","etiketler":["işçi"],"belge_id":"b1",
    "dosyalar":[{"dosya_id":"d1","dosya":"2025/412 E. · İstanbul 3. İş","iliski":"lehe","dilekcede_kullanildi":false},
                {"dosya_id":"d2","dosya":"","iliski":"aleyhe","dilekcede_kullanildi":true}]})";

// The case files offered by the selector. d1 is already linked in KARAR and d3 is not, so d3 is
// the one yeni_bag suggests and links.
const QByteArray DOSYALAR = R"({"dosyalar":[{"id":"d1","no":"1","numaralar":[{"makam":"ilk_derece","esas_no":"2025/412"}]},
    {"id":"d3","no":"3","numaralar":[{"makam":"ilk_derece","esas_no":"2026/9"}]}]})";

// The body of the last request with this method.
Kayit son_govde(const SahteSunucu& sunucu, const QString& yontem)
{
    // A local copy, so rbegin and rend below belong to the same list even if another request comes
    // in meanwhile.
    const auto istekler = sunucu.istekler();
    // Walks from the newest request back, because a test may send several with the same method:
    // baglar compares the second PUT after a first one has already been logged.
    for (auto it = istekler.rbegin(); it != istekler.rend(); ++it)
        if (it->yontem == yontem)
            return it->json();
    // With no such request the result is an empty record. It matches none of the bodies the tests
    // expect, so the comparison fails there and prints both texts.
    return Kayit();
}

} // namespace

// Qt Test runs each private slot as a test, with init and cleanup around it and around each data
// row. The tests with a server follow one order: script the answers, put a client for that address
// in the session, build the window and show it, then wait with QTRY macros. Those turn the event
// loop, without which no answer would reach the window. The public widget pointers are then read
// or clicked directly.
class TstKararPenceresi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, referans()); }
    // Runs after a failed test too. QCOMPARE leaves the test function early on failure, so closing
    // windows and resetting the session at the end of each test would be skipped.
    void cleanup()
    {
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    void baslik_satirlari_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("atif");
        // Whether the PDF button is expected. KARAR has a belge_id and expects it; the second
        // row's record has none and expects no button.
        QTest::addColumn<bool>("pdf");
        QTest::newRow("ad ve atıf") << KARAR << "Fazla mesainin tanıkla ispatı" << "Yargıtay 9. HD, 2024/1234 E." << true;
        // Saved with only a chamber and an esas number: the citation is the name, no second line.
        QTest::newRow("yalnız atıf") << QByteArray(R"({"id":"k1","mahkeme":"yargitay","baslik":"Yargıtay 9. HD, 2024/1 E.",
            "atif":"Yargıtay 9. HD, 2024/1 E.","etiketler":[],"dosyalar":[]})")
                                     << "Yargıtay 9. HD, 2024/1 E." << "" << false;
    }
    void baslik_satirlari()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, baslik);
        QFETCH(QString, atif);
        QFETCH(bool, pdf);
        KararPenceresi p(QStringLiteral("k1"));
        // The record is handed over directly and the window is never shown. No server is scripted,
        // so the test checks just what goster builds from the record.
        p.goster(kayit::coz(kayit));
        QCOMPARE(p.windowTitle(), QStringLiteral("Karar"));
        QVERIFY(p.minimumWidth() >= 680 && p.minimumHeight() >= 560);
        QCOMPARE(p.baslik->text(), baslik);
        // The pointer itself says whether there is a second line: the window leaves atif null when
        // it would only repeat the name. That is why the text is read behind a check.
        QCOMPARE(p.atif != nullptr, !atif.isEmpty());
        if (p.atif)
            QCOMPARE(p.atif->text(), atif);
        QCOMPARE(p.pdf_dugmesi != nullptr, pdf);
        QCOMPARE(p.kopyala->text(), QStringLiteral(" Atıfı kopyala"));
        // The "not linked yet" text and the link rows exclude each other. KARAR has two links, so
        // the label must be null; the second record has an empty list, so it must exist.
        QCOMPARE(p.bag_yok != nullptr, p.bag_satirlari.isEmpty());
        if (p.bag_yok)
            QCOMPARE(p.bag_yok->text(), QStringLiteral("Bu karar henüz bir dosyaya bağlanmadı."));
    }

    // Each link row: number strong, the rest below, the relation, the mark; a change sends the
    // link again with the new values; removing sends DELETE and loads the record again.
    void baglar()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar/k1", 200, KARAR);
        sunucu.yanit("GET", "/dosyalar", 200, DOSYALAR);
        sunucu.yanit("PUT", "/kararlar/k1/dosyalar", 200, "{}");
        sunucu.yanit("DELETE", "/kararlar/k1/dosyalar/d2", 200, "{}");
        // Set before the window is made, so that its first load already goes to the scripted
        // server.
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        KararPenceresi p(QStringLiteral("k1"));
        // degisti is the sign that a change has gone through. The spy keeps counting over the
        // whole test, so the expected size rises from 1 to 3: mark, relation, removal.
        QSignalSpy degisti(&p, &KararPenceresi::degisti);
        p.show();
        QTRY_COMPARE(p.bag_satirlari.size(), 2);
        // A copy of the row's widget pointers, used across both changes below. The test therefore
        // relies on a PUT leaving the row's widgets in place and not building them anew.
        const KararPenceresi::BagSatiri ilk = p.bag_satirlari.at(0);
        // The label "2025/412 E. · İstanbul 3. İş" is split at its separator: the part before it
        // is the number, the part after it the detail.
        QCOMPARE(ilk.numara->text(), QStringLiteral("2025/412 E."));
        QCOMPARE(ilk.ayrinti->text(), QStringLiteral("İstanbul 3. İş"));
        QCOMPARE(ilk.iliski->currentData().toString(), QStringLiteral("lehe"));
        QCOMPARE(ilk.iliski->width(), 130);
        QVERIFY(!ilk.dilekce->isChecked());
        // d2 has an empty label, so the row falls back to the word "Dosya" and does not show a
        // blank number.
        QCOMPARE(p.bag_satirlari.at(1).numara->text(), QStringLiteral("Dosya"));
        QVERIFY(p.bag_satirlari.at(1).dilekce->isChecked());
        QCOMPARE(ilk.kaldir->toolTip(), QStringLiteral("Bağı kaldır"));

        ilk.dilekce->click();
        QTRY_COMPARE(degisti.size(), 1);
        // The whole body is compared: one click on the mark still sends the case file and the
        // untouched relation. Both sides come from dump, so the spacing of the literal does not
        // matter.
        QCOMPARE(qs(son_govde(sunucu, QStringLiteral("PUT")).dump()), qs(kayit::coz(R"({"dosya_id":"d1","iliski":"lehe","dilekcede_kullanildi":true})").dump()));

        ilk.iliski->setCurrentIndex(ilk.iliski->findData(QStringLiteral("bilgi")));
        // setCurrentIndex called from code does not send activated, which Qt keeps for a choice
        // made by the user. The test emits it to stand for that choice.
        emit ilk.iliski->activated(ilk.iliski->currentIndex());
        QTRY_COMPARE(degisti.size(), 2);
        // The mark is still true here. A change of relation must carry the mark set by the earlier
        // click and not the false from the loaded record.
        QCOMPARE(qs(son_govde(sunucu, QStringLiteral("PUT")).dump()), qs(kayit::coz(R"({"dosya_id":"d1","iliski":"bilgi","dilekcede_kullanildi":true})").dump()));

        // The number of requests so far is also the index of the next one. With four logged, the
        // DELETE is at(4), and waiting for once + 2 means waiting for six: the DELETE and at least
        // one request of the reload.
        const int once = int(sunucu.istekler().size());
        p.bag_satirlari.at(1).kaldir->click();
        QTRY_COMPARE(degisti.size(), 3);
        QVERIFY(sunucu.istek_bekle(once + 2));
        const auto istekler = sunucu.istekler();
        QCOMPARE(istekler.at(once).yontem, QStringLiteral("DELETE"));
        QCOMPARE(istekler.at(once).yol, QStringLiteral("/kararlar/k1/dosyalar/d2"));
        // Looks through everything after the DELETE, since the reload may send more than one
        // request and their order is not part of the rule.
        QVERIFY(std::any_of(istekler.begin() + once + 1, istekler.end(), [](const KayitliIstek& i) {
            return i.yontem == QLatin1String("GET") && i.yol == QLatin1String("/kararlar/k1");
        }));
        QCOMPARE(kancalar.kutular.size(), 0);
    }

    // " Dosyaya bağla": nothing chosen is told; the suggested case file with no relation chosen
    // links as "bilgi" and unmarked.
    void yeni_bag()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar/k1", 200, KARAR);
        sunucu.yanit("GET", "/dosyalar", 200, DOSYALAR);
        sunucu.yanit("PUT", "/kararlar/k1/dosyalar", 200, "{}");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        {
            // Opened without a suggested case file, so nothing is chosen when the button is
            // clicked. The block destroys this window before the second one is made.
            KararPenceresi p(QStringLiteral("k1"));
            p.show();
            // The selector is not there from the start, so its pointer is awaited first and its
            // list after that. Asking yuklendi_mi earlier could go through a null pointer.
            QTRY_VERIFY(p.dosya_secici);
            QTRY_VERIFY(p.dosya_secici->yuklendi_mi());
            p.bagla_dugmesi->click();
            // Compared without waiting: the refusal comes from the click itself and needs no
            // answer from the server.
            QCOMPARE(kancalar.kutular.size(), 1);
            QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("bilgi"));
            QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Karar"));
            QCOMPARE(kancalar.kutular.at(0).metin, QStringLiteral("Önce dosyayı seç."));
        }
        // The third argument is the suggested case file. d3 is in the list from the server, so it
        // can be preselected once that list has loaded.
        KararPenceresi p(QStringLiteral("k1"), nullptr, QStringLiteral("d3"));
        QSignalSpy degisti(&p, &KararPenceresi::degisti);
        p.show();
        QTRY_VERIFY(p.dosya_secici && p.dosya_secici->yuklendi_mi());
        QCOMPARE(p.dosya_secici->secili().value_or(QString()), QStringLiteral("d3"));
        p.bagla_dugmesi->click();
        QTRY_COMPARE(degisti.size(), 1);
        QCOMPARE(qs(son_govde(sunucu, QStringLiteral("PUT")).dump()), qs(kayit::coz(R"({"dosya_id":"d3","iliski":"bilgi","dilekcede_kullanildi":false})").dump()));
        // Reloaded: the suggestion is forgotten.
        QTRY_VERIFY(p.dosya_secici && p.dosya_secici->yuklendi_mi() && !p.dosya_secici->secili());
    }

    void sil()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar/k1", 200, KARAR);
        sunucu.yanit("DELETE", "/kararlar/k1", 200, "{}");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // The answers are used in the order queued: the first question is answered no, the second
        // yes. The same button is then clicked twice to cover both paths.
        kancalar.soru_cevaplari.enqueue(false);
        kancalar.soru_cevaplari.enqueue(true);
        KararPenceresi p(QStringLiteral("k1"));
        QSignalSpy degisti(&p, &KararPenceresi::degisti);
        p.show();
        // The button is enabled only some time after the window opens, and a click on a disabled
        // button does nothing, so the test waits for it.
        QTRY_VERIFY(p.sil_dugmesi->isEnabled());
        p.sil_dugmesi->click();
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Kararı sil"));
        QCOMPARE(kancalar.kutular.at(0).metin,
                 QStringLiteral("Bu karar Kütüphane'den ve bağlı olduğu dosyalardan kaldırılsın mı? 30 gün boyunca "
                                "Ayarlar > İşlem geçmişi'nden geri alınabilir."));
        // A request that must not come cannot be waited for. The event loop gets 50 ms in which a
        // wrong DELETE could leave before the log is checked.
        QTest::qWait(50);
        const auto istekler = sunucu.istekler();
        QVERIFY(std::none_of(istekler.begin(), istekler.end(),
                             [](const KayitliIstek& i) { return i.yontem == QLatin1String("DELETE"); }));
        p.sil_dugmesi->click();
        QTRY_COMPARE(degisti.size(), 1);
        QTRY_VERIFY(!p.isVisible());
        // The DELETE stays the last request. Unlike removing a link, deleting the decision is not
        // followed by a reload, because there is no record left to load.
        QCOMPARE(sunucu.son_istek().yontem, QStringLiteral("DELETE"));
    }

    void yukleme_hatasi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar/k1", 404, R"({"hata":"bulunamadi"})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        KararPenceresi p(QStringLiteral("k1"));
        p.show();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Karar"));
        // Without a loaded record there is nothing to edit, so the button must still be disabled
        // after the warning.
        QVERIFY(!p.duzenle_dugmesi->isEnabled());
    }

    void pencere_erisilebilirlik()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar/k1", 200, KARAR);
        sunucu.yanit("GET", "/dosyalar", 200, DOSYALAR);
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        KararPenceresi p(QStringLiteral("k1"));
        p.resize(760, 900);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTRY_COMPARE(p.bag_satirlari.size(), 2);
        // Lets pending layout and paint events run, so the sweep sees the rows in their final
        // places.
        QCoreApplication::processEvents();
        ERISIM_EKSIKSIZ(&p);
    }

    // The linking form: refused without a decision; entries "{baslik} · {atif}" or the name
    // alone; the link sent with "bilgi" when no relation was chosen.
    void karar_secimi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/kararlar", 200, R"({"kararlar":[
            {"id":"k1","baslik":"Fazla mesai","atif":"Yargıtay 9. HD, 2024/1 E."},
            {"id":"k2","baslik":"Danıştay 10. D.","atif":"Danıştay 10. D."}]})");
        sunucu.yanit("PUT", "/kararlar/k2/dosyalar", 200, "{}");
        // Any other link is a wrong decision.
        sunucu.yanit("PUT", "/kararlar/k1/dosyalar", 500, R"({"hata":"sunucu_hatasi"})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // The reverse of the decision window: here the case file is fixed and the decision is
        // chosen. The PUT still goes to the decision's path, with d1 in the body.
        KararSecimi f(QStringLiteral("d1"));
        QSignalSpy geldi(&f, &KararSecimi::kararlar_geldi);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Karar bağla"));
        QCOMPARE(f.kaydet->text(), QStringLiteral("Bağla"));
        QTRY_COMPARE(geldi.size(), 1);
        // The prompt at index 0 plus the two decisions, so k1 is at index 1 and k2 at index 2.
        QCOMPARE(f.karar_kutusu->count(), 3);
        QCOMPARE(f.karar_kutusu->itemText(0), QStringLiteral("Kütüphaneden karar seç"));
        QCOMPARE(f.karar_kutusu->itemText(1), QStringLiteral("Fazla mesai · Yargıtay 9. HD, 2024/1 E."));
        // The name and the citation of k2 are the same text, so the entry shows it once, without
        // the separator.
        QCOMPARE(f.karar_kutusu->itemText(2), QStringLiteral("Danıştay 10. D."));
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);

        // Index 0 is still chosen, which is the prompt and no decision. The refusal appears in the
        // form's own label and the form stays open for the next try.
        f.kaydet->click();
        QCOMPARE(f.hata->text(), QStringLiteral("Bir karar seç ya da yeni ekle."));
        f.karar_kutusu->setCurrentIndex(2);
        f.dilekce->setChecked(true);
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(qs(son_govde(sunucu, QStringLiteral("PUT")).dump()), qs(kayit::coz(R"({"dosya_id":"d1","iliski":"bilgi","dilekcede_kullanildi":true})").dump()));
    }

    // A case file's list: the empty text, then rows with their relation chips in the order given.
    void dosya_kararlari()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar/d1/kararlar", 200, R"({"kararlar":[]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        DosyaKararlari l(QStringLiteral("d1"));
        QSignalSpy yenilendi(&l, &DosyaKararlari::yenilendi);
        l.resize(700, 400);
        l.show();
        // The first load starts without a call to yenile, so one signal is expected before the
        // test asks for another.
        QTRY_COMPARE(yenilendi.size(), 1);
        QVERIFY(l.bos->isVisible());
        QCOMPARE(l.bos->text(), QStringLiteral("Bu dosyaya bağlı emsal karar yok. Lehe ya da aleyhe kararları bağlarsan "
                                               "dilekçe yazarken burada hazır olur."));
        // Scripting the same path again changes the answer for later requests; the list on screen
        // does not change until yenile asks for it.
        sunucu.yanit("GET", "/dosyalar/d1/kararlar", 200, R"({"kararlar":[
            {"id":"k2","baslik":"B","atif":"B","iliski":"aleyhe","dilekcede_kullanildi":true,"etiketler":[]},
            {"id":"k1","baslik":"A","atif":"A atıf","iliski":"lehe","dilekcede_kullanildi":false,"etiketler":[]}]})");
        l.yenile();
        QTRY_COMPARE(yenilendi.size(), 2);
        QVERIFY(!l.bos->isVisible());
        QCOMPARE(l.satirlar.size(), 2);
        // k2 comes first because the server sent it first. The list keeps that order and does not
        // sort by name or id.
        QCOMPARE(l.satirlar.at(0)->kimlik(), QStringLiteral("k2"));
        // The chips have no members of their own, so the texts of all labels in the row are
        // gathered and the expected ones looked up among them.
        QStringList ilk_cipler;
        for (const QLabel* c : l.satirlar.at(0)->findChildren<QLabel*>())
            ilk_cipler << c->text();
        QVERIFY(ilk_cipler.contains(QStringLiteral("aleyhe")));
        QVERIFY(ilk_cipler.contains(QStringLiteral("dilekçede")));
        QCoreApplication::processEvents();
        ERISIM_EKSIKSIZ(&l);

        // A failure leaves the list as it was.
        sunucu.yanit("GET", "/dosyalar/d1/kararlar", 500, R"({"hata":"sunucu_hatasi"})");
        l.yenile();
        QVERIFY(sunucu.istek_bekle(3));
        // istek_bekle(3) only tells that the third request arrived. The extra 100 ms let the error
        // answer reach the list, which would otherwise be checked too early.
        QTest::qWait(100);
        QCOMPARE(l.satirlar.size(), 2);
    }
};

AVELORA_TEST(TstKararPenceresi)
} // namespace tst_karar_penceresi

#include "tst_karar_penceresi.moc"
