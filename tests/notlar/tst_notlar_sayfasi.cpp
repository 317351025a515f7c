// The notes page against a scripted server: the empty state against "Bu filtrede not yok.", the
// filters and the search on the wire with the newest answer winning, the quick-note bar (Enter on
// an empty field sends nothing; a saved note clears the field; a failure keeps it), the grid's
// columns at 900 and 901 px and on resize, "Yapıldı" and the pin sent as not_isaretle with the
// reload striking the text through, the export read back from the PDF without private notes, and
// the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "notlar/not_karti.h"
#include "notlar/notlar_sayfasi.h"
#include "ortak/bilesenler.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_notlar_sayfasi {

namespace {

// Reference data that init opens the session with before a test builds its page. The names match
// the tur values in uc_not, and suzgecler presses the chip keyed "Toplantı", so renaming a type
// here has to be followed in both places.
Kayit sayfa_referansi()
{
    return Kayit::parse(R"({"kullanici_listeleri_cekirdek": {"not_turu": ["Genel", "Toplantı", "Görüşme tutanağı"]}})");
}

// Three notes: a pinned meeting, a private one with a reminder, a shared one with a reminder.
QByteArray uc_not(bool yapildi = false)
{
    // The flag is spliced into n3 alone; n1 and n2 stay undone. Later tests lean on the details:
    // sutunlar reads the cards in this order, n1 is the pinned one, and n2 and n3 share a case
    // file, so its number still reaches the export when the private n2 is dropped.
    return QByteArray(R"({"notlar":[
      {"id":"n1","icerik":"Haftalık büro toplantısı","tur":"Toplantı","dosya_id":null,"kisi_id":null,"dosya":null,"kisi":null,
       "hatirlatma":null,"sabit":true,"ozel":false,"yapildi":false,"olusturma":"2026-03-01T10:00:00+03:00"},
      {"id":"n2","icerik":"Gizli strateji notu","tur":"Genel","dosya_id":"4","kisi_id":"7",
       "dosya":"2024/412 · Bakırköy 3. Asliye Hukuk","kisi":"Ayşe Kaya","hatirlatma":"2026-03-06T14:00:00+03:00",
       "sabit":false,"ozel":true,"yapildi":false,"olusturma":"2026-03-02T10:00:00+03:00"},
      {"id":"n3","icerik":"Bilirkişiyi ara","tur":"Görüşme tutanağı","dosya_id":"4","kisi_id":null,
       "dosya":"2024/412 · Bakırköy 3. Asliye Hukuk","kisi":null,"hatirlatma":"2026-03-04T09:00:00+03:00",
       "sabit":false,"ozel":false,"yapildi":)") +
           (yapildi ? "true" : "false") + R"(,"olusturma":"2026-03-03T10:00:00+03:00"}]})";
}

// Matches on the decoded path without the query, so a list load counts under "/notlar" whichever
// filter or search it carried. Tests that count reloads take a baseline first and then expect it
// plus one.
QList<KayitliIstek> notlar_istekleri(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// The page holds its cards through QPointer, which turns null when a card is destroyed, hence the
// check before the id is read. Gives nullptr when no live card has the id, and callers poll on
// that while a reload is rebuilding the grid.
NotKarti* kart_bul(NotlarSayfasi& s, const QString& id)
{
    for (const QPointer<NotKarti>& k : s.kartlar)
        if (k && k->kimlik() == id)
            return k;
    return nullptr;
}

// Reads the page text back through the external pdftotext tool, with "-" sending it to standard
// output. A tool that is absent or takes longer than 30 seconds gives an empty string. Checks that
// a text is missing would pass on that, so the caller first checks for texts that must be there.
QString pdf_metni(const QString& yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each test builds its own page on the stack, so the page is gone before cleanup runs. Tests about
// traffic script a server and put a client for it into the session before the page is constructed.
// Tests about layout, view choice and export leave the session without a client and hand an answer
// straight to listeyi_doldur.
class TstNotlarSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // POSIX zone strings count westwards, so "-3" means three hours ahead of UTC. With it the
        // reminder 2026-03-04T09:00:00+03:00 is 09:00 local time on any machine; under UTC the
        // same moment would be 06:00. tzset makes the C library take up the new value.
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    // The null first argument leaves the session without a client. A test that needs the server
    // assigns oturum().api itself, and must do so before it creates the page, which loads its list
    // unasked.
    void init() { oturum().ac(nullptr, Kayit{{"ad", "Test"}}, sayfa_referansi()); }
    // Runs after every data row too, and also after a failed check. The session is reset before
    // the server is destroyed, so the session lets go of its client while the address that client
    // was given still exists.
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
    }

    // Which view an answer shows: the empty state only for no notes at all, unfiltered.
    void gorunum_secimi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("suzgec");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<int>("gorunum");
        QTest::addColumn<bool>("filtrede_yok");
        const QByteArray bos = R"({"notlar":[]})";
        // The empty state is expected for this row and for the malformed one only. The same empty
        // answer with a filter or a search set must stay on the content view and show the line
        // there.
        QTest::newRow("hiç not yok") << bos << "" << "" << int(NotlarSayfasi::BOS) << false;
        QTest::newRow("hatırlatmalı boş") << bos << NotlarSayfasi::HATIRLATMALI << "" << int(NotlarSayfasi::ICERIK) << true;
        QTest::newRow("tür boş") << bos << "Toplantı" << "" << int(NotlarSayfasi::ICERIK) << true;
        QTest::newRow("arama boş") << bos << "" << "sulh" << int(NotlarSayfasi::ICERIK) << true;
        // "notlar" is an object here instead of an array. The page must treat it as a list of no
        // notes, not fail on it.
        QTest::newRow("bozuk cevap boş sayılır") << QByteArray(R"({"notlar":{}})") << "" << "" << int(NotlarSayfasi::BOS) << false;
        QTest::newRow("notlar") << uc_not() << "" << "" << int(NotlarSayfasi::ICERIK) << false;
    }
    void gorunum_secimi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, suzgec);
        QFETCH(QString, arama);
        QFETCH(int, gorunum);
        QFETCH(bool, filtrede_yok);
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        // The filter and the search are set before the answer is filled in, because the same
        // answer leads to a different view depending on them.
        s.arama->setText(arama);
        s.filtre_sec(suzgec);
        s.listeyi_doldur(kayit::coz(cevap));
        QCOMPARE(int(s.gorunum()), gorunum);
        // isVisible is true only when every parent is visible as well. That is why the page is
        // shown first, and why the line counts as hidden while the empty state is in front.
        QCOMPARE(s.filtrede_yok->isVisible(), filtrede_yok);
        QCOMPARE(s.filtrede_yok->text(), QStringLiteral("Bu filtrede not yok."));
        if (filtrede_yok) {
            int satir = -1, sutun = -1, a, b;
            // The line sits in the card grid itself, in the cell the first card would take. If it
            // were not in the layout, indexOf would give -1, getItemPosition would leave both
            // values at -1 and the comparisons below would fail. The two spans are not used.
            s.izgara->getItemPosition(s.izgara->indexOf(s.filtrede_yok), &satir, &sutun, &a, &b);
            QCOMPARE(satir, 0);
            QCOMPARE(sutun, 0);
        }
        QCOMPARE(s.kartlar.size(), gorunum == NotlarSayfasi::ICERIK && !filtrede_yok ? 3 : 0);
    }

    // The chips and the search on the wire: "Hatırlatmalı" with no reminders shows the line, not
    // the empty state; a type chip sends the type; "Tümü" clears both; the search waits 250 ms.
    void suzgecler()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/notlar", 200, uc_not());
        // The entry with a query answers that one request, and the plain path answers the other
        // list loads. So the reminder filter alone comes back empty.
        sunucu_->yanit("GET", "/notlar?ara=&hatirlatmali=true", 200, R"({"notlar":[]})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        SahteKancalar kancalar;
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        // Nothing asked for a load: three cards here mean the page fetched its first list by
        // itself.
        QTRY_COMPARE(s.kartlar.size(), 3);
        QCOMPARE(sunucu_->istekler().back().sorgu, QStringLiteral("ara=&hatirlatmali=false"));
        QVERIFY(s.filtre_dugmeleri.value(QString())->isChecked());
        const QStringList chipler = {s.filtre_dugmeleri.value(QString())->text(),
                                     s.filtre_dugmeleri.value(NotlarSayfasi::HATIRLATMALI)->text(),
                                     s.filtre_dugmeleri.value(QStringLiteral("Toplantı"))->text()};
        QCOMPARE(chipler, (QStringList{"Tümü", "Hatırlatmalı", "Toplantı"}));

        s.filtre_dugmeleri.value(NotlarSayfasi::HATIRLATMALI)->click();
        QTRY_VERIFY(s.filtrede_yok->isVisible());
        QCOMPARE(int(s.gorunum()), int(NotlarSayfasi::ICERIK));
        QVERIFY(s.kartlar.isEmpty());
        QCOMPARE(sunucu_->istekler().back().sorgu, QStringLiteral("ara=&hatirlatmali=true"));

        // Baseline for the counts below: the type chip makes it plus one, "Tümü" plus two, and the
        // whole typed word just plus three.
        const int once = int(sunucu_->istekler().size());
        s.filtre_dugmeleri.value(QStringLiteral("Toplantı"))->click();
        QVERIFY(sunucu_->istek_bekle(once + 1));
        // Choosing a type replaces the reminder filter instead of adding to it, so hatirlatmali is
        // back to false. The dotless ı travels as its two UTF-8 bytes, percent-encoded.
        QCOMPARE(sunucu_->istekler().back().sorgu, QStringLiteral("ara=&hatirlatmali=false&tur=Toplant%C4%B1"));
        QVERIFY(!s.filtre_dugmeleri.value(NotlarSayfasi::HATIRLATMALI)->isChecked());

        s.filtre_dugmeleri.value(QString())->click();
        QVERIFY(sunucu_->istek_bekle(once + 2));
        QCOMPARE(sunucu_->istekler().back().sorgu, QStringLiteral("ara=&hatirlatmali=false"));
        QTRY_COMPARE(s.kartlar.size(), 3);

        // Five keystrokes change the text five times, yet they may cost a single request, and that
        // request must carry the whole word and not its first letter.
        QTest::keyClicks(s.arama, QStringLiteral("bilir"));
        QTest::qWait(100);
        QCOMPARE(int(sunucu_->istekler().size()), once + 2);   // still waiting for the typist
        // The delay runs on this thread's event loop: wait with it running.
        QTRY_COMPARE(int(sunucu_->istekler().size()), once + 3);
        QCOMPARE(sunucu_->istekler().back().sorgu, QStringLiteral("ara=bilir&hatirlatmali=false"));
        QVERIFY(kancalar.kutular.isEmpty());
    }

    // A slow older answer that arrives after a newer one does not replace it.
    void yeni_cevap_kazanir()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/notlar", 200, uc_not());
        SahteYanit eski = SahteYanit::json(200, R"({"notlar":[]})");
        // A named gate: the server takes the request but holds this answer back until birak is
        // called with the same name.
        eski.kapi = QStringLiteral("eski");
        sunucu_->yanit("GET", "/notlar?ara=&hatirlatmali=true", eski);
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QTRY_COMPARE(s.kartlar.size(), 3);
        s.filtre_sec(NotlarSayfasi::HATIRLATMALI);
        // The older request has to be held at the server before the next filter is chosen;
        // otherwise the order of the two would be left to chance.
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("eski"), 1));
        s.filtre_sec(QString());
        // Three requests by now: the first load, the held reminder filter and the unfiltered one.
        QVERIFY(sunucu_->istek_bekle(3));
        QTRY_COMPARE(s.kartlar.size(), 3);
        sunucu_->birak(QStringLiteral("eski"));
        // There is no event to wait for when nothing should change, so the loop runs for a fixed
        // time to let the released answer arrive. Had it been applied, its empty list would have
        // removed the three cards and shown the line.
        QTest::qWait(200);
        QCOMPARE(s.kartlar.size(), 3);
        QVERIFY(!s.filtrede_yok->isVisible());
    }

    // Enter in the quick field: nothing for an empty or blank field; a text is saved as a new
    // note of type "Genel", the field cleared and the page reloaded.
    void hizli_not_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gonderilir");
        QTest::newRow("boş") << "" << false;
        QTest::newRow("boşluklar") << "   " << false;
        // The spaces around the text are there to be trimmed: the body checked below carries
        // "Müvekkili ara" without them.
        QTest::newRow("metin") << "  Müvekkili ara  " << true;
    }
    void hizli_not()
    {
        QFETCH(QString, metin);
        QFETCH(bool, gonderilir);
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/notlar", 200, uc_not());
        sunucu_->yanit("POST", "/notlar", 200, R"({"id":"n9"})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        SahteKancalar kancalar;
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QTRY_COMPARE(s.kartlar.size(), 3);
        QCOMPARE(s.hizli->placeholderText(), QStringLiteral("Not yaz, Enter'a bas…"));
        const int yuklemeler = int(notlar_istekleri(*sunucu_, "GET", "/notlar").size());
        s.hizli->setText(metin);
        QTest::keyClick(s.hizli, Qt::Key_Return);
        if (!gonderilir) {
            QTest::qWait(100);
            QVERIFY(notlar_istekleri(*sunucu_, "POST", "/notlar").isEmpty());
            // A blank entry is left as typed, so three spaces are still three spaces and not an
            // emptied field.
            QCOMPARE(s.hizli->text(), metin);
            return;
        }
        QTRY_COMPARE(notlar_istekleri(*sunucu_, "POST", "/notlar").size(), 1);
        // Comparing the whole serialized body also proves that a quick note sends these two fields
        // and nothing else, such as a reminder or a private mark.
        QCOMPARE(qs(notlar_istekleri(*sunucu_, "POST", "/notlar").at(0).json().dump()),
                 QStringLiteral(R"({"icerik":"Müvekkili ara","tur":"Genel"})"));
        QTRY_COMPARE(s.hizli->text(), QString());
        QTRY_COMPARE(int(notlar_istekleri(*sunucu_, "GET", "/notlar").size()), yuklemeler + 1);
        QVERIFY(kancalar.kutular.isEmpty());
    }

    // A refused quick note: the "Notlar" warning with the server's reason, the text stays.
    void hizli_not_hatasi()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/notlar", 200, uc_not());
        // The server sends a code and a field name, no sentence. The text expected in the warning
        // below is therefore made on the client's side from "metin_bos".
        sunucu_->yanit("POST", "/notlar", 400, R"({"detail":{"kod":"metin_bos","alan":"icerik"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        SahteKancalar kancalar;
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QTRY_COMPARE(s.kartlar.size(), 3);
        s.hizli->setText(QStringLiteral("Ara"));
        QTest::keyClick(s.hizli, Qt::Key_Return);
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar.kutular[0].baslik, QStringLiteral("Notlar"));
        QCOMPARE(kancalar.kutular[0].metin, QStringLiteral("Önce bir şey yaz."));
        QCOMPARE(s.hizli->text(), QStringLiteral("Ara"));
        QCOMPARE(s.kartlar.size(), 3);
    }

    // Three columns above 900 px, two up to it; the cards fill row by row and follow a resize.
    void sutunlar_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("901") << 901 << 3;
        QTest::newRow("900") << 900 << 2;
    }
    void sutunlar()
    {
        QFETCH(int, genislik);
        QFETCH(int, sutun);
        NotlarSayfasi s;
        s.resize(genislik, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.listeyi_doldur(kayit::coz(uc_not()));
        QCOMPARE(s.sutun_sayisi(), sutun);
        // Gives the cell of card i as a point, column as x and row as y, the reverse of the order
        // in which getItemPosition reports them. Card 2 is the telling one: with three columns it
        // ends the first row at (2, 0), with two it starts the second at (0, 1).
        auto yer = [&](int i) {
            int r = -1, c = -1, a, b;
            s.izgara->getItemPosition(s.izgara->indexOf(s.kartlar.at(i)), &r, &c, &a, &b);
            return QPoint(c, r);
        };
        QCOMPARE(yer(0), QPoint(0, 0));
        QCOMPARE(yer(1), QPoint(1, 0));
        QCOMPARE(yer(2), sutun == 3 ? QPoint(2, 0) : QPoint(0, 1));
        // Equal columns, whatever the texts.
        QTRY_VERIFY(s.kartlar.at(0)->width() > 0);
        // One pixel of difference is allowed because the width left after margins and gaps need
        // not divide evenly by the number of columns.
        QVERIFY(qAbs(s.kartlar.at(0)->width() - s.kartlar.at(1)->width()) <= 1);

        // The other width re-flows the same cards.
        const QPointer<NotKarti> ilk = s.kartlar.at(0);
        // Crosses the 900 px limit by a single pixel in the opposite direction. The column count
        // is read at once, without running the event loop, so the page must re-flow during the
        // resize itself.
        s.resize(sutun == 3 ? 900 : 901, 700);
        QCOMPARE(s.sutun_sayisi(), sutun == 3 ? 2 : 3);
        QCOMPARE(yer(2), sutun == 3 ? QPoint(0, 1) : QPoint(2, 0));
        // The same object in first place shows that the cards were moved and not built again.
        QVERIFY(s.kartlar.at(0) == ilk);
    }

    // Ticking "Yapıldı" sends not_isaretle; after the reload the text is struck through and the
    // reminder chip neutral. The pin sends the opposite of the stored mark.
    void yapildi_ve_sabit()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/notlar", 200, uc_not(false));
        // The reply holds only the id, so the struck-through text can come only from the list
        // loaded afterwards.
        sunucu_->yanit("POST", "/notlar/n3/yapildi", 200, R"({"id":"n3"})");
        sunucu_->yanit("POST", "/notlar/n1/sabit", 200, R"({"id":"n1"})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        SahteKancalar kancalar;
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QTRY_COMPARE(s.kartlar.size(), 3);
        NotKarti* k = kart_bul(s, QStringLiteral("n3"));
        QVERIFY(k && k->yapildi && k->hatirlatma_cipi);
        QVERIFY(!k->metin->font().strikeOut());
        // The expected style is read from a throwaway chip of the same kind, so the test holds no
        // colours of its own. The unique_ptr frees that chip, which has no parent.
        QCOMPARE(k->hatirlatma_cipi->styleSheet(), std::unique_ptr<QLabel>(cip(QStringLiteral("x"), QStringLiteral("finans")))->styleSheet());

        // Swapped in after the first load and before the click, so that the reload is the request
        // that sees n3 as done.
        sunucu_->yanit("GET", "/notlar", 200, uc_not(true));
        const int yuklemeler = int(notlar_istekleri(*sunucu_, "GET", "/notlar").size());
        k->yapildi->click();
        QTRY_COMPARE(notlar_istekleri(*sunucu_, "POST", "/notlar/n3/yapildi").size(), 1);
        QCOMPARE(qs(notlar_istekleri(*sunucu_, "POST", "/notlar/n3/yapildi").at(0).json().dump()), QStringLiteral(R"({"deger":true})"));
        QTRY_COMPARE(int(notlar_istekleri(*sunucu_, "GET", "/notlar").size()), yuklemeler + 1);
        // The server has counted the reload before the page has handled its answer, so the test
        // waits until a different card stands for n3. The old pointer is only compared here, since
        // its card may already be destroyed.
        QTRY_VERIFY(kart_bul(s, QStringLiteral("n3")) && kart_bul(s, QStringLiteral("n3")) != k);
        NotKarti* yeni = kart_bul(s, QStringLiteral("n3"));
        QVERIFY(yeni->metin->font().strikeOut());
        QVERIFY(yeni->yapildi->isChecked());
        QCOMPARE(yeni->hatirlatma_cipi->text(), QStringLiteral("04.03.2026 09:00"));
        QCOMPARE(yeni->hatirlatma_cipi->styleSheet(), std::unique_ptr<QLabel>(cip(QStringLiteral("x"), QStringLiteral("notr")))->styleSheet());

        // Looked up after the reload, because the cards of the first load have been replaced. n1
        // is stored as pinned, so its button offers to unpin and the body sent is false.
        NotKarti* sabit = kart_bul(s, QStringLiteral("n1"));
        QCOMPARE(sabit->sabitle->toolTip(), QStringLiteral("Sabitlemeyi kaldır"));
        sabit->sabitle->click();
        QTRY_COMPARE(notlar_istekleri(*sunucu_, "POST", "/notlar/n1/sabit").size(), 1);
        QCOMPARE(qs(notlar_istekleri(*sunucu_, "POST", "/notlar/n1/sabit").at(0).json().dump()), QStringLiteral(R"({"deger":false})"));
        QVERIFY(kancalar.kutular.isEmpty());
    }

    // A refused mark: the "Notlar" warning, the box back as it was, no reload.
    void isaret_hatasi()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/notlar", 200, uc_not(false));
        sunucu_->yanit("POST", "/notlar/n3/yapildi", 404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        SahteKancalar kancalar;
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QTRY_COMPARE(s.kartlar.size(), 3);
        const int yuklemeler = int(notlar_istekleri(*sunucu_, "GET", "/notlar").size());
        NotKarti* k = kart_bul(s, QStringLiteral("n3"));
        // The click ticks the box at once, before the server has answered. The page has to untick
        // it when the refusal arrives, as no reload will redraw the card.
        k->yapildi->click();
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular[0].baslik, QStringLiteral("Notlar"));
        QVERIFY(!k->yapildi->isChecked());
        QCOMPARE(int(notlar_istekleri(*sunucu_, "GET", "/notlar").size()), yuklemeler);
    }

    // The export saves the last loaded list without the private note shown on screen; read back
    // from the written PDF.
    void disa_aktarma()
    {
        SahteKancalar kancalar;
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("notlar.pdf"));
        // Queues the path the export will get in place of an answer from a save dialog, so it must
        // be set before the action is triggered.
        kancalar.kayit_yerleri.enqueue(yol);
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        s.listeyi_doldur(kayit::coz(uc_not()));
        // Confirms that the private note is on screen with its chip, so its absence from the PDF
        // below is down to the export and not to a list that never held it.
        QVERIFY(kart_bul(s, QStringLiteral("n2")) && kart_bul(s, QStringLiteral("n2"))->ozel_cipi);
        const disari_aktar::RaporVerisi r = s.rapor();
        QCOMPARE(r.baslik, QStringLiteral("Notlar"));
        QCOMPARE(r.alt_baslik, QStringLiteral("Yalnız ben notları dahil değildir"));

        QAction* pdf = nullptr;
        for (QAction* a : s.disa_aktar->menu()->actions())
            if (a->text() == QStringLiteral("PDF olarak kaydet"))
                pdf = a;
        QVERIFY(pdf);
        pdf->trigger();
        // Checked right after trigger, without waiting: the file has to be written before the
        // action returns.
        QVERIFY(QFile::exists(yol));
        const QString metin = pdf_metni(yol);
        QVERIFY2(metin.contains(QStringLiteral("Haftalık büro toplantısı")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("Bilirkişiyi ara")));
        QVERIFY(metin.contains(QStringLiteral("Yalnız ben notları dahil değildir")));
        // This comes from n3, the exported note that shares the case file with the private one.
        QVERIFY(metin.contains(QStringLiteral("2024/412")));
        QVERIFY(!metin.contains(QStringLiteral("Bakırköy")));   // the case file's first part only
        QVERIFY(!metin.contains(QStringLiteral("Gizli strateji")));
        // The person is linked to n2 alone, so the name would show a leak even if the note's text
        // were left out.
        QVERIFY(!metin.contains(QStringLiteral("Ayşe Kaya")));
    }

    void erisilebilirlik()
    {
        NotlarSayfasi s;
        s.resize(1000, 700);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.listeyi_doldur(kayit::coz(uc_not()));
        QCOMPARE(s.arama->maximumWidth(), 260);
        QCOMPARE(s.arama->placeholderText(), QStringLiteral("Notlarda ara"));
        ERISIM_EKSIKSIZ(&s);
        // The second sweep covers the empty state, whose widgets are not on view while the cards
        // are.
        s.listeyi_doldur(kayit::coz(R"({"notlar":[]})"));
        QCOMPARE(int(s.gorunum()), int(NotlarSayfasi::BOS));
        ERISIM_EKSIKSIZ(&s);
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstNotlarSayfasi)
} // namespace tst_notlar_sayfasi

#include "tst_notlar_sayfasi.moc"
