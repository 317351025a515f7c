// The community page against a scripted server: the join card's three forms, the tabs and their
// cards (fee and "başvurdun" chips, connection chips, applications of members who left, an
// application whose posting is gone), the note dialog (cancel sends nothing, an empty note is
// sent as an empty message), choosing an applicant after the question, a failed load that
// leaves a usable tab, the newest answer winning, the chosen tab surviving reloads and leaving
// the community resetting it, and the main window passing `degisti` on.
#include "test_kaydi.h"
#include "baglantilar/ilan_formu.h"
#include "baglantilar/topluluk_sayfasi.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "pencere/ana_pencere.h"
#include "saat_dilimi.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_topluluk_sayfasi {

namespace {

// Shown, or about to be: a widget just added to a shown page is shown by a queued call, while a
// replaced one is hidden at once and deleted later.
bool gorunur(QWidget* w, const QWidget* kok)
{
    // Looks at the widget and its parents up to kok, which is not itself looked at. isHidden() is
    // also true for a new child that has not been shown yet, so only a widget hidden by an
    // explicit call counts as gone. isVisible() would be too strict here, as it misses cards that
    // are about to appear.
    for (QWidget* p = w; p && p != kok; p = p->parentWidget())
        if (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return true;
}

// A verified lawyer who is a member: the default status of most tests, with which the page shows
// its tabs and not the join card.
const QByteArray UYE = R"({"uye":true,"avukat":true,"dogrulandi":true,
  "profil":{"alanlar":["ceza","is"],"il_kodu":"34","hakkinda":"Kısa bilgi."}})";

// Two postings that are opposites: i1 has every field filled and can be applied for; i2 has no
// place, district, fee, note or time of day and was applied for already.
const QByteArray ILANLAR = R"({"ilanlar":[
  {"id":"i1","is":"Duruşmaya katılım","zaman":"2026-12-21T14:30:00+03:00","saat_var":true,"yer":"Bakırköy Adliyesi",
   "ilce":"Bakırköy","il":"İstanbul","ucret":2500,"aciklama":"Boşanma davası.","basvurdum":false,
   "sahip":{"ad":"Can","soyad":"Demir","baro":"İstanbul Barosu","foto":null}},
  {"id":"i2","is":"Keşfe katılım","zaman":"2026-12-22T00:00:00+03:00","saat_var":false,"yer":null,
   "ilce":null,"il":"Ankara","ucret":null,"aciklama":null,"basvurdum":true,
   "sahip":{"ad":"Ece","soyad":"Ak","baro":"Ankara Barosu","foto":null}}]})";

// Covers the states of the "benim" tab: v1 is open, with one applicant and one who left (kisi is
// null); v2 is assigned, its secilen_id equal to the basvuran_id of b3; a1 was chosen; a2 still
// waits, but carries no fields of its posting.
const QByteArray BENIM = R"({"verdiklerim":[
  {"id":"v1","is":"Hacze katılım","zaman":"2026-12-23T10:00:00+03:00","saat_var":true,"yer":null,"ilce":null,
   "il":"İzmir","ucret":null,"aciklama":null,"durum":"acik","secilen_id":null,"basvuru_sayisi":2,
   "basvurular":[{"id":"b1","basvuran_id":"u7","kisi":{"ad":"Su","soyad":"Er","baro":"İzmir Barosu","il":"İzmir","foto":null},"mesaj":"Yardımcı olurum."},
                 {"id":"b2","basvuran_id":"u8","kisi":null,"mesaj":""}]},
  {"id":"v2","is":"Evrak teslimi","zaman":"2026-12-10T00:00:00+03:00","saat_var":false,"yer":null,"ilce":null,
   "il":"Bursa","ucret":null,"aciklama":null,"durum":"atandi","secilen_id":"u9",
   "basvurular":[{"id":"b3","basvuran_id":"u9","kisi":{"ad":"Ali","soyad":"Uz","baro":"Bursa Barosu","il":"Bursa","foto":null},"mesaj":null}]}],
 "basvurularim":[
  {"basvuru_id":"a1","basvuru_durumu":"secildin","basvuru_zamani":"2026-12-01T09:15:00+03:00","mesaj":"Gelirim.",
   "is":"İfadeye katılım","zaman":"2026-12-24T11:00:00+03:00","saat_var":true,"yer":"Adliye","ilce":null,"il":"Bursa",
   "sahip":{"ad":"Deniz","soyad":"Kara","baro":"Bursa Barosu","foto":null}},
  {"basvuru_id":"a2","basvuru_durumu":"acik","basvuru_zamani":"2026-12-02T16:40:00+03:00","mesaj":null}]})";

// Texts of the labels below w that are shown or about to be. Button captions are not among them,
// so buttons are looked up with eylem().
QStringList metinler(QWidget* w)
{
    QStringList l;
    for (QLabel* e : w->findChildren<QLabel*>())
        if (gorunur(e, w))
            l << e->text();
    return l;
}

// Finds a card by the id kept in one of its dynamic properties ("ilan_id", "basvuru_id" or
// "uye_id"). After a reload the old card can live on for a moment beside the new one with the same
// id; the check with gorunur() keeps the search from returning the old one.
QFrame* kart(QWidget* w, const char* ozellik, const QString& id)
{
    for (QFrame* k : w->findChildren<QFrame*>())
        if (k->property(ozellik).toString() == id && gorunur(k, w))
            return k;
    return nullptr;
}

// Finds a button by its "eylem" property. A null card gives a null button, so eylem(kart(...)) can
// be polled with QTRY_VERIFY while the card does not exist yet. Visibility is followed up to the
// window, so a button inside a card that was hidden does not count.
QPushButton* eylem(QWidget* w, const QString& ad)
{
    if (!w)
        return nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->property("eylem").toString() == ad && gorunur(b, w->window()))
            return b;
    return nullptr;
}

// Compares the path without its query, so a search such as "ara=Ece" still counts under
// "/topluluk/uyeler".
int istek_sayisi(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    int n = 0;
    for (const KayitliIstek& i : s.istekler())
        n += i.yontem == yontem && i.cozulmus_yol == yol;
    return n;
}

// Waits up to five seconds with the event loop running, since the page sends its requests from
// there. It is true for n or more requests; a test that needs to show that something was not sent
// has to check the exact count with istek_sayisi().
bool istek_bekle(const SahteSunucu& s, const QString& yontem, const QString& yol, int n)
{
    QDeadlineTimer son(5000);
    while (istek_sayisi(s, yontem, yol) < n && !son.hasExpired())
        QTest::qWait(10);
    return istek_sayisi(s, yontem, yol) >= n;
}

// The last request of that method and path.
KayitliIstek son(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    // With no match this stays a default-built record, so the tests wait with istek_bekle() before
    // they read a query or a body from it.
    KayitliIstek bulunan;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            bulunan = i;
    return bulunan;
}

// The forms and filters take their provinces, areas and work types from this data through the
// session. A file that cannot be opened gives an empty object.
Kayit referans()
{
    QFile f(QStringLiteral(AVELORA_KAYNAK_KOKU "/sunucu/veri/referans.json"));
    return f.open(QIODevice::ReadOnly) ? kayit::coz(f.readAll()) : Kayit::object();
}

} // namespace

// Each data row gets its own fake server, hooks, time zone and session from init(). A test scripts
// the replies first, then builds the page, then waits for what it shows: loading starts as soon as
// the page is shown, and a reply scripted later could come too late.
class TstToplulukSayfasi : public QObject
{
    Q_OBJECT

    std::unique_ptr<SahteSunucu> sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    std::unique_ptr<SaatDilimi> dilim_;
    QStringList notlar_;                       // labels the note dialog was opened with
    // Answers for the note dialog, handed out in order. An empty queue means the user cancelled,
    // while a queued empty string means the dialog was accepted without a note.
    QQueue<std::optional<QString>> not_cevaplari_;

    // Scripts the membership status, then builds and shows the page. It does not wait for the
    // answer, so the caller has to poll for the first thing it needs. The caller owns the page,
    // which is therefore gone before cleanup() runs.
    std::unique_ptr<ToplulukSayfasi> sayfa(const QByteArray& durum = UYE)
    {
        sunucu_->yanit("GET", "/topluluk/profil", 200, durum);
        auto s = std::make_unique<ToplulukSayfasi>();
        s->resize(1000, 800);
        s->show();
        return s;
    }

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }
    // The server comes before the session, because the API client is built with the server's
    // address. Istanbul time is set so that the times on the cards can be compared as fixed texts.
    void init()
    {
        dilim_ = std::make_unique<SaatDilimi>("Europe/Istanbul");
        sunucu_ = std::make_unique<SahteSunucu>();
        kancalar_ = std::make_unique<SahteKancalar>();
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()),
                    Kayit{{"ad", "Elif"}, {"soyad", "Kaya"}, {"tur", "avukat"}, {"il_kodu", "34"}}, referans());
        // Default replies for all three loading tabs, so a test scripts only what it is about. A
        // later yanit() for the same path takes the place of these.
        sunucu_->yanit("GET", "/tevkil/ilanlar", 200, ILANLAR);
        sunucu_->yanit("GET", "/tevkil/benim", 200, BENIM);
        // The star lets the reply also serve searches, which add a query to the path.
        sunucu_->yanit("GET", "/topluluk/uyeler*", 200, R"({"uyeler":[]})");
        notlar_.clear();
        not_cevaplari_.clear();
        // Stands in for the modal note dialog, which would otherwise wait for a user. It records
        // the label it was asked with and returns the next queued answer.
        topluluk::not_sorusu() = [this](QWidget*, const QString& etiket) -> std::optional<QString> {
            notlar_ << etiket;
            return not_cevaplari_.isEmpty() ? std::nullopt : not_cevaplari_.dequeue();
        };
    }
    void cleanup()
    {
        // The hook is global and holds a pointer to this object, so it is taken out after every
        // test and set again by init().
        topluluk::not_sorusu() = {};
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
        kancalar_.reset();
        // The server goes after the session and the windows, which may still hold its address.
        sunucu_.reset();
        dilim_.reset();
    }

    // Three kinds of visitor without membership: not a lawyer, a lawyer not yet verified and a
    // verified one. The last alone gets the profile form and the join button; the others get a
    // text that says why not.
    void katil_karti_data()
    {
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("form");
        QTest::newRow("avukat değil") << QByteArray(R"({"uye":false,"avukat":false,"dogrulandi":false,"profil":null})")
                                      << "Topluluk yalnız avukatlara açık." << false;
        QTest::newRow("doğrulanmamış") << QByteArray(R"({"uye":false,"avukat":true,"dogrulandi":false,"profil":null})")
                                       << "Topluluğa yalnız hesabı doğrulanmış avukatlar katılabilir; böylece listedeki "
                                          "herkesin gerçekten avukat olduğu bilinir. Hesap doğrulaması (baro ve sicil "
                                          "kontrolü) yakında Ayarlar > Hesabım'dan yapılabilecek."
                                       << false;
        QTest::newRow("doğrulanmış") << QByteArray(R"({"uye":false,"avukat":true,"dogrulandi":true,"profil":null})")
                                     << "Katılmak isteğe bağlıdır; istediğin an çıkabilirsin. Meslektaşların adını, "
                                        "baronu, ilini, çalışma alanlarını, kısa tanıtımını ve fotoğrafını görür. "
                                        "E-posta, telefon ve adresin görünmez."
                                     << true;
    }
    void katil_karti()
    {
        QFETCH(QByteArray, durum);
        QFETCH(QString, metin);
        QFETCH(bool, form);
        auto s = sayfa(durum);
        QTRY_VERIFY(s->katil_karti);
        // On a failure the message lists every label on the page, which shows at once what text
        // stood there instead.
        QTRY_VERIFY2(metinler(s.get()).contains(metin), qPrintable(metinler(s.get()).join(QLatin1Char('|'))));
        QVERIFY(metinler(s.get()).contains(QStringLiteral("Topluluğa katıl")));
        QCOMPARE(bool(s->profil_formu), form);
        QCOMPARE(bool(s->katil_dugmesi), form);
        // Tabs and the posting button belong to members, so neither may exist beside the join
        // card.
        QVERIFY(!s->sekmeler);
        QVERIFY(!s->ilan_ver_dugmesi);
        QVERIFY(!s->ilan_formu_ac()); // no posting without membership
        ERISIM_EKSIKSIZ(s.get());
    }

    // Joining saves the profile and redraws the page from the status the server returns.
    void katilma()
    {
        auto s = sayfa(R"({"uye":false,"avukat":true,"dogrulandi":true,"profil":null})");
        QTRY_VERIFY(s->katil_dugmesi);
        // The profile is null, so the form falls back on the user's own province from the session.
        QCOMPARE(kutu_degeri(s->profil_formu->il).toString(), QStringLiteral("34"));
        for (QCheckBox* k : s->profil_formu->alan_kutulari)
            if (k->property("kod") == QStringLiteral("aile"))
                k->click();
        s->profil_formu->hakkinda->setPlainText(QStringLiteral(" Aile hukuku. "));
        // Only the PUT answers with a membership; the GET reply is still the one for a non-member.
        // The tabs that appear next can therefore come from the PUT's answer alone, not from
        // asking for the status again.
        sunucu_->yanit("PUT", "/topluluk/profil", 200, UYE);
        s->katil_dugmesi->click();
        QVERIFY(istek_bekle(*sunucu_, "PUT", "/topluluk/profil", 1));
        const Kayit govde = son(*sunucu_, "PUT", "/topluluk/profil").json();
        QCOMPARE(kayit::metinler(govde, "alanlar"), QStringList{QStringLiteral("aile")});
        QCOMPARE(kayit::metin(govde, "il_kodu"), QStringLiteral("34"));
        // The spaces typed around the text are gone in the request.
        QCOMPARE(kayit::metin(govde, "hakkinda"), QStringLiteral("Aile hukuku."));
        QTRY_VERIFY(s->sekmeler);
        QVERIFY(!s->katil_karti);
        QCOMPARE(s->sekme(), QStringLiteral("ilanlar"));
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("i1")));
    }

    // A longer introduction is refused with its length named; nothing is sent and nothing lost.
    void uzun_tanitim_gonderilmez()
    {
        auto s = sayfa(R"({"uye":false,"avukat":true,"dogrulandi":true,"profil":null})");
        QTRY_VERIFY(s->katil_dugmesi);
        s->profil_formu->hakkinda->setPlainText(QString(401, QChar(u'a')));
        s->katil_dugmesi->click();
        // Checked right after the click without waiting: the length is tested before anything goes
        // to the server.
        QCOMPARE(kancalar_->kutular_turu(QStringLiteral("uyari")).size(), 1);
        QVERIFY(kancalar_->kutular[0].metin.contains(QStringLiteral("401")));
        // Gives a request sent by mistake the time to arrive, as the count after it would
        // otherwise be zero in any case.
        QTest::qWait(50);
        QCOMPARE(istek_sayisi(*sunucu_, "PUT", "/topluluk/profil"), 0);
        QCOMPARE(s->profil_formu->hakkinda->toPlainText().size(), 401);
    }

    // i1 has to show every part of a card and i2 has to leave out each part it has no value for.
    // The texts are compared whole, so a stray separator or an empty time would fail.
    void ilan_kartlari()
    {
        auto s = sayfa();
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("i1")));
        QFrame* k1 = kart(s.get(), "ilan_id", QStringLiteral("i1"));
        QFrame* k2 = kart(s.get(), "ilan_id", QStringLiteral("i2"));
        QVERIFY(k2);
        const QStringList m1 = metinler(k1);
        QVERIFY(m1.contains(QStringLiteral("Duruşmaya katılım · 21.12.2026 Pazartesi 14:30")));
        QVERIFY(m1.contains(QStringLiteral("Bakırköy Adliyesi · Bakırköy · İstanbul")));
        QVERIFY(m1.contains(QStringLiteral("İlan veren: Av. Can Demir · İstanbul Barosu")));
        QVERIFY(m1.contains(QStringLiteral("Boşanma davası.")));
        QVERIFY(k1->findChild<QLabel*>(QStringLiteral("ucret")));
        // Only the grouped number is looked for, so the words or the currency sign around it may
        // change.
        QVERIFY(k1->findChild<QLabel*>(QStringLiteral("ucret"))->text().contains(QStringLiteral("2.500")));
        QVERIFY(!k1->findChild<QLabel*>(QStringLiteral("basvurdun")));
        QCOMPARE(eylem(k1, QStringLiteral("basvur"))->text(), QStringLiteral(" Başvur"));
        // Applied already: the chip instead of the button; no fee, no chip.
        const QStringList m2 = metinler(k2);
        // saat_var is false, so the midnight in the stamp does not appear as a time.
        QVERIFY(m2.contains(QStringLiteral("Keşfe katılım · 22.12.2026 Salı")));
        QVERIFY(m2.contains(QStringLiteral("Ankara")));
        QVERIFY(k2->findChild<QLabel*>(QStringLiteral("basvurdun")));
        QCOMPARE(k2->findChild<QLabel*>(QStringLiteral("basvurdun"))->text(), QStringLiteral("başvurdun"));
        QVERIFY(!eylem(k2, QStringLiteral("basvur")));
        QVERIFY(!k2->findChild<QLabel*>(QStringLiteral("ucret")));
        ERISIM_EKSIKSIZ(s.get());
        SEKME_SIRASI_GORSEL(s.get());
    }

    void ilansiz()
    {
        // Takes the place of the default reply and has to come before sayfa(), as the page loads
        // this tab by itself.
        sunucu_->yanit("GET", "/tevkil/ilanlar", 200, R"({"ilanlar":[]})");
        auto s = sayfa();
        QTRY_VERIFY(metinler(s.get()).contains(
            QStringLiteral("Şu an açık tevkil ilanı yok. Başka şehirdeki ya da adliyedeki işin için \"İlan ver\" ile "
                           "ilk ilanı sen ver.")));
    }

    // Cancelling sends nothing; an empty note sends an empty message; the tab reloads.
    void basvuru_notu_data()
    {
        // Four ways to leave the dialog. A note of white space alone is trimmed to nothing and
        // still sent; in a real note the outer spaces go but the line break inside stays. For the
        // cancelled row the last column plays no part.
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("giden");
        QTest::newRow("vazgeç") << true << "" << "";
        QTest::newRow("boş not") << false << "" << "";
        QTest::newRow("boşluklu not") << false << "  \n " << "";
        QTest::newRow("notlu") << false << " Yarın oradayım.\nAra beni. " << "Yarın oradayım.\nAra beni.";
    }
    void basvuru_notu()
    {
        QFETCH(bool, iptal);
        QFETCH(QString, not_);
        QFETCH(QString, giden);
        auto s = sayfa();
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("i1")));
        // The first load is waited for, so that a second GET further down can only be the reload
        // after the application.
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/ilanlar", 1));
        if (!iptal)
            not_cevaplari_.enqueue(not_);
        sunucu_->yanit("POST", "/tevkil/ilanlar/i1/basvur", 200, R"({"tamam":true})");
        eylem(kart(s.get(), "ilan_id", QStringLiteral("i1")), QStringLiteral("basvur"))->click();
        // The dialog is asked for during the click itself, so the label is already there; it names
        // the owner of the posting.
        QCOMPARE(notlar_, QStringList{QStringLiteral("Av. Can Demir ilanına kısa bir not (isteğe bağlı):")});
        if (iptal) {
            QTest::qWait(100);
            QCOMPARE(istek_sayisi(*sunucu_, "POST", "/tevkil/ilanlar/i1/basvur"), 0);
            // Cancelling must not reload the tab either.
            QCOMPARE(istek_sayisi(*sunucu_, "GET", "/tevkil/ilanlar"), 1);
            return;
        }
        QVERIFY(istek_bekle(*sunucu_, "POST", "/tevkil/ilanlar/i1/basvur", 1));
        // The application is the only POST of this test, so the last one found is the one to look
        // at.
        KayitliIstek giden_istek;
        for (const KayitliIstek& i : sunucu_->istekler())
            if (i.yontem == QLatin1String("POST"))
                giden_istek = i;
        const Kayit govde = giden_istek.json();
        QVERIFY(govde.at("mesaj").is_string()); // never null: the server is told an empty note
        QCOMPARE(kayit::metin(govde, "mesaj"), giden);
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/ilanlar", 2));
        // A successful application stays quiet; the reloaded card is the answer.
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // A refused application shows the server's reason in the "Topluluk" box; the card stays.
    void basvuru_reddi()
    {
        auto s = sayfa();
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("i1")));
        not_cevaplari_.enqueue(QString());
        // The reply carries a code and no sentence; the page has to turn the code into the Turkish
        // text checked below.
        sunucu_->yanit("POST", "/tevkil/ilanlar/i1/basvur", 409, R"({"detail":{"kod":"tevkil_ilan_kapali"}})");
        QPushButton* b = eylem(kart(s.get(), "ilan_id", QStringLiteral("i1")), QStringLiteral("basvur"));
        b->click();
        QTRY_COMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Topluluk"));
        QCOMPARE(kancalar_->kutular[0].metin, QStringLiteral("Bu ilan artık açık değil."));
        // The same button is used again: a refusal does not rebuild the card, and the button must
        // be free for another try.
        QVERIFY(b->isEnabled());
        QVERIFY(kart(s.get(), "ilan_id", QStringLiteral("i1")));
    }

    // Walks through every card state in BENIM: open and assigned postings, an applicant who left,
    // an application that was chosen and one whose posting is gone.
    void benim_sekmesi()
    {
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        // Clicks the real tab button, while most other tests call sekme_sec(); both ways have to
        // lead to the same tab.
        s->sekmeler->dugme(QStringLiteral("benim"))->click();
        QCOMPARE(s->sekme(), QStringLiteral("benim"));
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("v1")));
        QFrame* v1 = kart(s.get(), "ilan_id", QStringLiteral("v1"));
        QVERIFY(metinler(v1).contains(QStringLiteral("Hacze katılım · 23.12.2026 Çarşamba 10:00")));
        QVERIFY(metinler(v1).contains(QStringLiteral("2 başvuru")));
        QCOMPARE(v1->findChild<QLabel*>(QStringLiteral("durum"))->text(), QStringLiteral("açık"));
        QVERIFY(eylem(v1, QStringLiteral("kapat")));
        // Applications under an open posting: " Seç"; one of a member who left.
        QFrame* b1 = kart(s.get(), "basvuru_id", QStringLiteral("b1"));
        QFrame* b2 = kart(s.get(), "basvuru_id", QStringLiteral("b2"));
        QVERIFY(metinler(b1).contains(QStringLiteral("Av. Su Er")));
        QVERIFY(metinler(b1).contains(QStringLiteral("İzmir Barosu · İzmir")));
        QVERIFY(metinler(b1).contains(QStringLiteral("Yardımcı olurum.")));
        QVERIFY(eylem(b1, QStringLiteral("sec")));
        // The person is null for a member who left, so the card shows a general line in place of a
        // name.
        QVERIFY(metinler(b2).contains(QStringLiteral("Topluluktan ayrılmış üye")));
        // Positions mean something only after the layout has run. The helpers also accept cards
        // that are not on screen yet, so real visibility is waited for before measuring.
        QTRY_VERIFY(b1->isVisible() && v1->isVisible());
        // An application is set in by at least 32 pixels, which shows that it belongs to the
        // posting above it.
        QVERIFY(b1->mapTo(s.get(), QPoint()).x() >= v1->mapTo(s.get(), QPoint()).x() + 32);
        // An assigned posting: no button, its chosen applicant marked.
        QFrame* v2 = kart(s.get(), "ilan_id", QStringLiteral("v2"));
        QCOMPARE(v2->findChild<QLabel*>(QStringLiteral("durum"))->text(), QStringLiteral("atandı"));
        QVERIFY(!eylem(v2, QStringLiteral("kapat")));
        QFrame* b3 = kart(s.get(), "basvuru_id", QStringLiteral("b3"));
        // The posting is assigned, so no application under it can be chosen any more; b3 carries
        // the mark because its applicant is the posting's secilen_id.
        QVERIFY(!eylem(b3, QStringLiteral("sec")));
        QCOMPARE(b3->findChild<QLabel*>(QStringLiteral("secildi"))->text(), QStringLiteral("seçildi"));
        // My applications: chosen with its posting; waiting with its posting gone.
        QFrame* a1 = kart(s.get(), "basvuru_id", QStringLiteral("a1"));
        QVERIFY(metinler(a1).contains(QStringLiteral("İfadeye katılım · 24.12.2026 Perşembe 11:00")));
        QVERIFY(metinler(a1).contains(QStringLiteral("İlan veren: Av. Deniz Kara")));
        QVERIFY(metinler(a1).contains(
            QStringLiteral("Seni seçti. Bağlantı isteğini Bağlantılar'dan kabul edince dosya paylaşılabilir.")));
        QCOMPARE(a1->findChild<QLabel*>(QStringLiteral("durum"))->text(), QStringLiteral("seçildin"));
        QVERIFY(!eylem(a1, QStringLiteral("geri_cek")));
        QFrame* a2 = kart(s.get(), "basvuru_id", QStringLiteral("a2"));
        // The posting is gone, so the card falls back to a general title and to the time of the
        // application itself, and it can still be withdrawn.
        QVERIFY(metinler(a2).contains(QStringLiteral("Tevkil ilanı")));
        QVERIFY(metinler(a2).contains(QStringLiteral("Başvuru: 02.12.2026 16:40")));
        QCOMPARE(a2->findChild<QLabel*>(QStringLiteral("durum"))->text(), QStringLiteral("bekliyor"));
        QVERIFY(eylem(a2, QStringLiteral("geri_cek")));
        ERISIM_EKSIKSIZ(s.get());
    }

    // " Seç" asks first; "yes" chooses, emits degisti and reloads; "no" sends nothing.
    void secme_data()
    {
        // A member who left can still be chosen; only the name in the question changes to the
        // general line.
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("basvuru");
        QTest::addColumn<QString>("soru");
        QTest::newRow("evet") << true << "b1"
                              << "Av. Su Er seçilsin mi? İlan kapanır; aranızda bağlantı yoksa bağlantı isteği gönderilir.";
        QTest::newRow("hayır") << false << "b1"
                               << "Av. Su Er seçilsin mi? İlan kapanır; aranızda bağlantı yoksa bağlantı isteği gönderilir.";
        QTest::newRow("ayrılmış üye") << true << "b2"
                                      << "Topluluktan ayrılmış üye seçilsin mi? İlan kapanır; aranızda bağlantı yoksa "
                                         "bağlantı isteği gönderilir.";
    }
    void secme()
    {
        QFETCH(bool, evet);
        QFETCH(QString, basvuru);
        QFETCH(QString, soru);
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        s->sekme_sec(QStringLiteral("benim"));
        QTRY_VERIFY(kart(s.get(), "basvuru_id", basvuru));
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/benim", 1));
        // Set up before the click, so that no signal is missed.
        QSignalSpy degisti(s.get(), &ToplulukSayfasi::degisti);
        sunucu_->yanit("POST", "/tevkil/ilanlar/v1/sec", 200, R"({"tamam":true})");
        // The answer has to be queued before the click, because the question is asked while the
        // click is handled.
        kancalar_->soru_cevaplari.enqueue(evet);
        eylem(kart(s.get(), "basvuru_id", basvuru), QStringLiteral("sec"))->click();
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Tevkil ilanı"));
        QCOMPARE(kancalar_->kutular[0].metin, soru);
        // After "no" there must be neither a request nor a signal. The short wait gives both the
        // time to turn up.
        if (!evet) {
            QTest::qWait(100);
            QCOMPARE(istek_sayisi(*sunucu_, "POST", "/tevkil/ilanlar/v1/sec"), 0);
            QVERIFY(degisti.isEmpty());
            return;
        }
        QVERIFY(istek_bekle(*sunucu_, "POST", "/tevkil/ilanlar/v1/sec", 1));
        Kayit govde;
        for (const KayitliIstek& i : sunucu_->istekler())
            if (i.yontem == QLatin1String("POST"))
                govde = i.json();
        // The application's id goes in the body, while the posting's id is part of the path.
        QCOMPARE(kayit::metin(govde, "basvuru_id"), basvuru);
        QTRY_COMPARE(degisti.size(), 1);
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/benim", 2));
    }

    // Closing asks; withdrawing does not; both reload the tab.
    void kapatma_ve_geri_cekme()
    {
        // The scripted list does not change after a request, so v1 and a2 are still there after
        // each reload. The reloads are told by the number of GETs: one on opening, two after
        // closing, three after withdrawing.
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        s->sekme_sec(QStringLiteral("benim"));
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("v1")));
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/benim", 1));
        sunucu_->yanit("POST", "/tevkil/ilanlar/v1/kapat", 200, "{}");
        sunucu_->yanit("DELETE", "/tevkil/basvurular/a2", 200, "{}");
        kancalar_->soru_cevaplari.enqueue(true);
        eylem(kart(s.get(), "ilan_id", QStringLiteral("v1")), QStringLiteral("kapat"))->click();
        QCOMPARE(kancalar_->kutular.at(0).metin, QStringLiteral("İlan kapatılsın mı? Yeni başvuru alınmaz."));
        QVERIFY(istek_bekle(*sunucu_, "POST", "/tevkil/ilanlar/v1/kapat", 1));
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/benim", 2));
        // The reload rebuilds the cards, so the button is looked up afresh; a pointer taken before
        // it could belong to a deleted card.
        QTRY_VERIFY2(eylem(kart(s.get(), "basvuru_id", QStringLiteral("a2")), QStringLiteral("geri_cek")),
                     qPrintable(metinler(s.get()).join(QLatin1Char('|'))));
        eylem(kart(s.get(), "basvuru_id", QStringLiteral("a2")), QStringLiteral("geri_cek"))->click();
        QVERIFY(istek_bekle(*sunucu_, "DELETE", "/tevkil/basvurular/a2", 1));
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/benim", 3));
        // The answer queued above was for the closing; withdrawing must not open a second box.
        QCOMPARE(kancalar_->kutular.size(), 1); // only the closing question
    }

    // "kabul" means connected. Any other status given here, even one without a text of its own
    // such as "gonderildi", shows as waiting, so that no second request is offered.
    void uye_cipleri_data()
    {
        QTest::addColumn<QByteArray>("baglanti");
        QTest::addColumn<QString>("cip");   // object name, "" for the button
        QTest::addColumn<QString>("metin");
        QTest::newRow("bağlantı yok") << QByteArray("null") << "" << " Bağlantı isteği";
        QTest::newRow("bağlı") << QByteArray(R"({"durum":"kabul"})") << "bagli" << "bağlısınız";
        QTest::newRow("bekleyen") << QByteArray(R"({"durum":"bekliyor"})") << "bekliyor" << "istek bekliyor";
        QTest::newRow("başka durum") << QByteArray(R"({"durum":"gonderildi"})") << "bekliyor" << "istek bekliyor";
    }
    void uye_cipleri()
    {
        QFETCH(QByteArray, baglanti);
        QFETCH(QString, cip);
        QFETCH(QString, metin);
        // The row's JSON is put into the reply as it is, so "null" becomes a real null and not a
        // text.
        sunucu_->yanit("GET", "/topluluk/uyeler*", 200,
                       R"({"uyeler":[{"id":"u5","ad":"Ece","soyad":"Ak","baro":"Ankara Barosu","il":"Ankara",
                          "alanlar":["Ceza hukuku","İş hukuku"],"hakkinda":"Ankarada tevkil alırım.","foto":null,
                          "baglanti":)" + baglanti + "}]}");
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        s->sekme_sec(QStringLiteral("uyeler"));
        QTRY_VERIFY(kart(s.get(), "uye_id", QStringLiteral("u5")));
        QFrame* k = kart(s.get(), "uye_id", QStringLiteral("u5"));
        QVERIFY(metinler(k).contains(QStringLiteral("Av. Ece Ak")));
        QVERIFY(metinler(k).contains(QStringLiteral("Ankara Barosu · Ankara")));
        QVERIFY(metinler(k).contains(QStringLiteral("Ceza hukuku, İş hukuku")));
        // The button and the chips exclude each other: without a connection there is the button
        // and neither chip, with one there is the chip and no button.
        if (cip.isEmpty()) {
            QCOMPARE(eylem(k, QStringLiteral("baglanti"))->text(), metin);
            QVERIFY(!k->findChild<QLabel*>(QStringLiteral("bagli")));
            QVERIFY(!k->findChild<QLabel*>(QStringLiteral("bekliyor")));
        } else {
            QVERIFY(!eylem(k, QStringLiteral("baglanti")));
            QCOMPARE(k->findChild<QLabel*>(cip)->text(), metin);
        }
    }

    // The request goes, the tab searches again with the same criteria, and degisti follows.
    void baglanti_istegi()
    {
        sunucu_->yanit("GET", "/topluluk/uyeler*", 200,
                       R"({"uyeler":[{"id":"u5","ad":"Ece","soyad":"Ak","baro":"Ankara Barosu","il":"Ankara",
                          "alanlar":[],"hakkinda":null,"foto":null,"baglanti":null}]})");
        sunucu_->yanit("POST", "/baglantilar*", 200, "{}");
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        s->sekme_sec(QStringLiteral("uyeler"));
        QTRY_VERIFY(kart(s.get(), "uye_id", QStringLiteral("u5")));
        s->ara->setText(QStringLiteral("Ece"));
        QTest::keyClick(s->ara, Qt::Key_Return);
        // The second request is the search; the first was the load when the tab was chosen.
        QVERIFY(istek_bekle(*sunucu_, "GET", "/topluluk/uyeler", 2));
        QTRY_VERIFY(kart(s.get(), "uye_id", QStringLiteral("u5")));
        // Marks how many requests came before the click, so that the loop below looks only at what
        // the click caused.
        const int once = int(sunucu_->istekler().size());
        QSignalSpy degisti(s.get(), &ToplulukSayfasi::degisti);
        eylem(kart(s.get(), "uye_id", QStringLiteral("u5")), QStringLiteral("baglanti"))->click();
        QTRY_COMPARE(degisti.size(), 1);
        QVERIFY(istek_bekle(*sunucu_, "GET", "/topluluk/uyeler", 3));
        const auto istekler = sunucu_->istekler();
        bool istek_gitti = false;
        // The member's id may travel in the body or in the address; either is accepted, as long as
        // the request names u5.
        for (size_t i = size_t(once); i < istekler.size(); ++i)
            if (istekler[i].yontem == QLatin1String("POST"))
                istek_gitti = istekler[i].govde.contains("u5") || istekler[i].yol.contains(QStringLiteral("u5"));
        QVERIFY(istek_gitti);
        // The reload after the request keeps the typed word, so the user stays in the same search
        // result.
        QCOMPARE(son(*sunucu_, "GET", "/topluluk/uyeler").sorgu, QStringLiteral("ara=Ece"));
    }

    // Changing a filter searches at once with the codes of the choices.
    void suzgecler()
    {
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        s->sekme_sec(QStringLiteral("uyeler"));
        QVERIFY(istek_bekle(*sunucu_, "GET", "/topluluk/uyeler", 1));
        // With no filter chosen the query is empty, not a list of empty values.
        QCOMPARE(son(*sunucu_, "GET", "/topluluk/uyeler").sorgu, QString());
        auto* il = qobject_cast<Secici*>(s->il_suzgeci.data());
        QVERIFY(il);
        QCOMPARE(il->currentText(), QStringLiteral("Bütün iller"));
        il->setCurrentIndex(il->findData(QStringLiteral("06")));
        QVERIFY(istek_bekle(*sunucu_, "GET", "/topluluk/uyeler", 2));
        QCOMPARE(son(*sunucu_, "GET", "/topluluk/uyeler").sorgu, QStringLiteral("il=06"));
        kutuyu_sec(s->alan_suzgeci, QStringLiteral("ceza"));
        QVERIFY(istek_bekle(*sunucu_, "GET", "/topluluk/uyeler", 3));
        // The second filter adds to the first and does not replace it.
        QCOMPARE(son(*sunucu_, "GET", "/topluluk/uyeler").sorgu, QStringLiteral("il=06&alan=ceza"));
        // The default reply has no members, so the tab has to explain the empty result.
        QTRY_VERIFY(metinler(s.get()).contains(QStringLiteral("Bu ölçütlere uyan meslektaş yok.")));
        ERISIM_EKSIKSIZ(s.get());
    }

    // A failed tab load must not stay on "Yükleniyor…": the failure shows with a retry that works.
    void basarisiz_yukleme_data()
    {
        // One row for each tab that loads from the server, each with the path that is made to
        // fail.
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("yol");
        QTest::newRow("ilanlar") << "ilanlar" << "/tevkil/ilanlar";
        QTest::newRow("benim") << "benim" << "/tevkil/benim";
        QTest::newRow("uyeler") << "uyeler" << "/topluluk/uyeler*";
    }
    void basarisiz_yukleme()
    {
        QFETCH(QString, sekme);
        QFETCH(QString, yol);
        // Scripted before the page is built, since the "ilanlar" tab loads by itself once the
        // status is known.
        sunucu_->yanit("GET", yol, 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        // The page opens on "ilanlar" and loads it itself; choosing it again would load it twice.
        if (sekme != QLatin1String("ilanlar"))
            s->sekme_sec(sekme);
        QTRY_VERIFY(s->tekrar_dugmesi);
        QVERIFY(!metinler(s.get()).contains(QStringLiteral("Yükleniyor…")));
        // The label that said "Yükleniyor…" now tells the failure, so the tab does not look as if
        // it were still busy.
        QVERIFY(s->yukleniyor_etiketi->text().startsWith(QStringLiteral("Yüklenemedi: ")));
        // One failed load gives one box, whichever tab it was.
        QCOMPARE(kancalar_->kutular_turu(QStringLiteral("uyari")).size(), 1);
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Topluluk"));
        ERISIM_EKSIKSIZ(s.get());
        // The server is back: "Tekrar dene" loads the tab.
        sunucu_->yanit("GET", "/tevkil/ilanlar", 200, ILANLAR);
        sunucu_->yanit("GET", "/tevkil/benim", 200, BENIM);
        sunucu_->yanit("GET", "/topluluk/uyeler*", 200, R"({"uyeler":[]})");
        s->tekrar_dugmesi->click();
        // After a good load both the retry button and the label have to be gone, not just changed.
        QTRY_VERIFY(!s->tekrar_dugmesi);
        QTRY_VERIFY(!s->yukleniyor_etiketi);
        QVERIFY(!metinler(s.get()).contains(QStringLiteral("Yükleniyor…")));
    }

    // The status itself fails before anything was shown: a line and a retry, not a blank page.
    void durum_yuklenemedi()
    {
        sunucu_->yanit("GET", "/topluluk/profil", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        // Built by hand, because sayfa() would script a good status over the failing one.
        auto s = std::make_unique<ToplulukSayfasi>();
        s->show();
        QTRY_VERIFY(s->tekrar_dugmesi);
        QCOMPARE(kancalar_->kutular.size(), 1);
        sunucu_->yanit("GET", "/topluluk/profil", 200, UYE);
        s->tekrar_dugmesi->click();
        // The retry asks for the status again and goes on to the tabs as a normal opening does.
        QTRY_VERIFY(s->sekmeler);
    }

    // Tabs answered out of order: the tab chosen last is what shows.
    void en_yeni_cevap_kazanir()
    {
        SahteYanit gecikmeli = SahteYanit::json(200, BENIM);
        // The reply waits at a named gate until birak() opens it, so the order of the answers is
        // set by the test and not by chance.
        gecikmeli.kapi = QStringLiteral("benim");
        sunucu_->yanit("GET", "/tevkil/benim", gecikmeli);
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/ilanlar", 1));
        s->sekme_sec(QStringLiteral("benim"));
        // Makes sure that the request is already held at the gate; switching tabs earlier might
        // mean that there is no late answer to test.
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("benim"), 1));
        s->sekme_sec(QStringLiteral("ilanlar"));
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("i1")));
        sunucu_->birak(QStringLiteral("benim"));
        // Time for the late answer to arrive. If the page used it, v1 would now stand in the
        // "ilanlar" tab.
        QTest::qWait(300);
        QVERIFY(kart(s.get(), "ilan_id", QStringLiteral("i1")));
        QVERIFY(!kart(s.get(), "ilan_id", QStringLiteral("v1")));
        QCOMPARE(s->sekme(), QStringLiteral("ilanlar"));
        // The page's own state and the button marked in the tab bar have to agree.
        QCOMPARE(s->sekmeler->secili(), QStringLiteral("ilanlar"));
    }

    // The chosen tab survives a reload (and a new showing); leaving the community resets it.
    void secili_sekme_kalir_ayrilinca_sifirlanir()
    {
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        s->sekmeler->dugme(QStringLiteral("profil"))->click();
        // No waiting: the profile form is made from the status that the page already has.
        QVERIFY(s->profil_formu);
        // Becomes null when the old form is deleted, which is the sign that the page was really
        // redrawn and not left as it was.
        QPointer<ToplulukProfilFormu> onceki = s->profil_formu;
        // Showing the page again is what makes it ask for the status a second time.
        s->hide();
        s->show();
        QVERIFY(istek_bekle(*sunucu_, "GET", "/topluluk/profil", 2));
        // The page is redrawn from the new status and opens on the same tab.
        QTRY_VERIFY(!onceki);
        QTRY_VERIFY(s->profil_formu);
        QCOMPARE(s->sekmeler->secili(), QStringLiteral("profil"));
        QCOMPARE(s->sekme(), QStringLiteral("profil"));
        QTRY_VERIFY(eylem(s.get(), QStringLiteral("ayril")));
        ERISIM_EKSIKSIZ(s.get());

        // Saying no keeps the membership and the tab.
        kancalar_->soru_cevaplari.enqueue(false);
        eylem(s.get(), QStringLiteral("ayril"))->click();
        QCOMPARE(kancalar_->kutular.at(0).metin,
                 QStringLiteral("Topluluktan çıkılsın mı? Profilin görünmez olur, açık ilanların kapanır ve bekleyen "
                                "başvuruların geri çekilir."));
        QCOMPARE(s->sekme(), QStringLiteral("profil"));

        // A refused leave keeps the member where she was, with the reason.
        sunucu_->yanit("DELETE", "/topluluk/profil", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        kancalar_->soru_cevaplari.enqueue(true);
        eylem(s.get(), QStringLiteral("ayril"))->click();
        // Only warnings are counted, since the questions are recorded among the same boxes.
        QTRY_COMPARE(kancalar_->kutular_turu(QStringLiteral("uyari")).size(), 1);
        QCOMPARE(s->sekme(), QStringLiteral("profil"));
        QVERIFY(s->profil_formu);

        sunucu_->yanit("DELETE", "/topluluk/profil", 200, "{}");
        kancalar_->soru_cevaplari.enqueue(true);
        QTRY_VERIFY(eylem(s.get(), QStringLiteral("ayril")));
        eylem(s.get(), QStringLiteral("ayril"))->click();
        // Two in all: the refused request above counts as well.
        QVERIFY(istek_bekle(*sunucu_, "DELETE", "/topluluk/profil", 2));
        // The scripted status still says member, so the page comes back with its tabs. What is
        // checked is that the remembered "profil" gave way to the first tab.
        QTRY_COMPARE(s->sekme(), QStringLiteral("ilanlar"));
        // The third request for the status: after opening, showing again and leaving.
        QVERIFY(istek_bekle(*sunucu_, "GET", "/topluluk/profil", 3));
    }

    // "Kaydet" sends the profile and redraws from the answer.
    void profil_kaydet()
    {
        auto s = sayfa();
        QTRY_VERIFY(s->sekmeler);
        s->sekme_sec(QStringLiteral("profil"));
        QTRY_VERIFY(eylem(s.get(), QStringLiteral("kaydet")));
        QCOMPARE(s->profil_formu->hakkinda->toPlainText(), QStringLiteral("Kısa bilgi."));
        s->profil_formu->hakkinda->setPlainText(QStringLiteral("Yeni bilgi."));
        // The answer differs on purpose from what was typed ("Sunucudan." against "Yeni bilgi."),
        // so the checks below show which of the two the page displays.
        sunucu_->yanit("PUT", "/topluluk/profil", 200,
                       R"({"uye":true,"avukat":true,"dogrulandi":true,"profil":{"alanlar":["vergi"],"il_kodu":"06","hakkinda":"Sunucudan."}})");
        eylem(s.get(), QStringLiteral("kaydet"))->click();
        QVERIFY(istek_bekle(*sunucu_, "PUT", "/topluluk/profil", 1));
        QCOMPARE(kayit::metin(son(*sunucu_, "PUT", "/topluluk/profil").json(), "hakkinda"), QStringLiteral("Yeni bilgi."));
        QTRY_COMPARE(s->profil_formu->hakkinda->toPlainText(), QStringLiteral("Sunucudan."));
        QCOMPARE(kutu_degeri(s->profil_formu->il).toString(), QStringLiteral("06"));
        QCOMPARE(s->sekme(), QStringLiteral("profil"));
    }

    // A saved posting switches to the user's own postings.
    void ilan_verilince_benim_sekmesi()
    {
        auto s = sayfa();
        QTRY_VERIFY(s->ilan_ver_dugmesi);
        QCOMPARE(s->ilan_ver_dugmesi->text(), QStringLiteral(" İlan ver"));
        s->ilan_ver_dugmesi->click();
        // The form is a child of the page and is opened without blocking, so the test can find it
        // and work in it.
        auto* f = s->findChild<IlanFormu*>();
        QVERIFY(f);
        QTRY_VERIFY(f->isVisible());
        ERISIM_EKSIKSIZ(f);
        f->kaydet->click();
        QCOMPARE(f->hata->text(), QStringLiteral("İş türünü seç."));
        // The work type is all that is missing: day, time and province are filled in from the
        // defaults and the session.
        kutuyu_sec(f->is_turu, QStringLiteral("durusma"));
        sunucu_->yanit("POST", "/tevkil/ilanlar", 200, R"({"id":"yeni"})");
        f->kaydet->click();
        QVERIFY(istek_bekle(*sunucu_, "POST", "/tevkil/ilanlar", 1));
        QTRY_COMPARE(s->sekme(), QStringLiteral("benim"));
        // The first request to this path: the tab had not been opened before, so the saved posting
        // alone brought it up.
        QVERIFY(istek_bekle(*sunucu_, "GET", "/tevkil/benim", 1));
        QTRY_VERIFY(kart(s.get(), "ilan_id", QStringLiteral("v1")));
    }

    void not_diyalogu_erisilebilir()
    {
        // The dialog is built apart from the hook that init() sets, so the real one can be checked
        // without running it modally. It has no parent, so the pointer deletes it.
        std::unique_ptr<QDialog> d(topluluk::not_diyalogu_kur(nullptr, QStringLiteral("Av. Can Demir ilanına kısa bir not (isteğe bağlı):")));
        QCOMPARE(d->windowTitle(), QStringLiteral("Tevkil ilanına başvur"));
        d->show();
        QVERIFY(d->findChild<QPlainTextEdit*>(QStringLiteral("basvuru_notu")));
        ERISIM_EKSIKSIZ(d.get());
        SEKME_SIRASI_GORSEL(d.get());
    }

    // Without a server nothing is loaded and nothing complains: the introduction only.
    void sunucusuz()
    {
        // Replaces the session from init() with one that has no client. The fake server keeps
        // running and shows that no request reached it.
        oturum().ac(nullptr, Kayit{{"ad", "Elif"}, {"tur", "avukat"}}, referans());
        ToplulukSayfasi s;
        s.show();
        // Asked for directly as well as through showing; neither may load or complain.
        s.yenile();
        QTest::qWait(100);
        QVERIFY(!s.katil_karti);
        QVERIFY(!s.sekmeler);
        QVERIFY(!s.tekrar_dugmesi);
        QVERIFY(kancalar_->kutular.isEmpty());
        QVERIFY(sunucu_->istekler().empty());
        QVERIFY(s.giris->isVisible());
    }

    // The main window passes the page's degisti on to the notification centre.
    void ana_pencere_iletir()
    {
        AnaPencere p(oturum().profil, false);
        auto* s = qobject_cast<ToplulukSayfasi*>(p.sayfa(QStringLiteral("topluluk")));
        QVERIFY(s);
        QSignalSpy eskidi(&p, &AnaPencere::bildirimler_eskidi);
        // The signal is sent by hand, so this tests the connection alone and needs no load. The
        // window passes it on within the call, so the count can be read at once.
        emit s->degisti();
        QCOMPARE(eskidi.size(), 1);
    }
};

AVELORA_TEST(TstToplulukSayfasi)
} // namespace tst_topluluk_sayfasi
#include "tst_topluluk_sayfasi.moc"
