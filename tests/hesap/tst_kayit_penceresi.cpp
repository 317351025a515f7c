// Registration and password reset: every check with its sentence before anything is sent, the
// code request and its address, the record sent, the employee's id box, and the reset steps.

#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "hesap/kayit_penceresi.h"
#include "hesap/parola_sifirlama.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "ortak/secici.h"
#include "stil.h"
#include "test_ortami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QAccessible>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_kayit_penceresi {

namespace {
// Reference lists the dialog builds its selectors from, as code and name pairs. The order matters:
// form_duzeni expects "istanbul" as the first real entry, and doldur picks "ankara", so a selected
// bar cannot be confused with the first item.
const Kayit REFERANS = {{"barolar", {{"istanbul", "İstanbul Barosu"}, {"ankara", "Ankara Barosu"}}},
                        {"iller", {{"34", "İstanbul"}, {"06", "Ankara"}}}};

// Counts recorded requests whose decoded path equals yol exactly; each comparison adds 0 or 1.
// "/kayit" therefore does not count "/kayit/eposta-kodu", which doldur has already sent by the
// time a test asks.
int istek_sayisi(const SahteSunucu& s, const QString& yol)
{
    int n = 0;
    for (const KayitliIstek& i : s.istekler())
        n += i.cozulmus_yol == yol;
    return n;
}

// Fills a dialog with valid values; the code field is opened through a real code request.
void doldur(KayitPenceresi& k)
{
    // The outer spaces are deliberate: gonderilen_kayit expects "Ayşe" in the sent record, while
    // sunucu_hatasi_formda_kalir expects " Ayşe " still standing in the field.
    k.ad->setText(QStringLiteral(" Ayşe "));
    k.soyad->setText(QStringLiteral("Işık"));
    // Only one of baro and il exists in a given dialog, the other pointer is null (see
    // form_duzeni), so the kind has to be asked before either is touched.
    if (k.avukat_mi()) {
        kutuyu_sec(k.baro, QStringLiteral("ankara"));
        k.sicil->setText(QStringLiteral(" 12345 "));
    } else {
        kutuyu_sec(k.il, QStringLiteral("06"));
    }
    k.eposta->setText(QStringLiteral(" ayse@buro.com "));
    // The address must be in place before the request, and the code goes in only after the field
    // opens, because editing the address later closes the field and empties the code. Tests that
    // script no answer for this path rely on the fake server's default reply to open it.
    k.kod_gonder();
    QTRY_VERIFY(!k.kod_alani->isHidden());
    k.kod->setText(QStringLiteral("123456"));
    k.parola->setText(QStringLiteral("uzun parola"));
    k.parola_tekrar->setText(QStringLiteral("uzun parola"));
    k.onay->setChecked(true);
}
} // namespace

// Tests that talk to the account dialogs from the outside: they fill the public fields, click,
// then compare the visible texts with what the fake server recorded. Each test builds its own
// dialog and, where requests matter, its own server. The only shared state is kancalar_, which
// records message boxes; QTest calls init() and cleanup() around every test row, so box counts
// start from zero each time. The dialogs are locals of the test functions and are gone before
// cleanup() drops the hooks.
class TstKayitPenceresi : public QObject
{
    Q_OBJECT
    std::unique_ptr<SahteKancalar> kancalar_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }
    void init() { kancalar_ = std::make_unique<SahteKancalar>(); }
    void cleanup() { kancalar_.reset(); }

    // Every check, in order; each row breaks one field of an otherwise valid form.
    void denetimler_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<QString>("cumle");
        // This sentence is spelled out here instead of being looked up with metin(), so a change
        // of its wording in the dialog has to be repeated here.
        const QString kod_once = QStringLiteral("Önce \"Kod gönder\"e bas; e-postana gelen kodu yaz.");
        QTest::newRow("ad boş") << "avukat" << "ad" << metin("ad_soyad_zorunlu");
        QTest::newRow("soyad yalnız boşluk") << "calisan" << "soyad" << metin("ad_soyad_zorunlu");
        QTest::newRow("baro seçilmedi") << "avukat" << "baro" << metin("baro_gecersiz");
        QTest::newRow("sicil boş") << "avukat" << "sicil_bos" << metin("sicil_no_gecersiz");
        QTest::newRow("sicil harfli") << "avukat" << "sicil_harf" << metin("sicil_no_gecersiz");
        // Outer spaces are tolerated, since doldur types " 12345 " and the record carries "12345";
        // a space between the digits, as in "12 45", is refused.
        QTest::newRow("sicil boşluklu") << "avukat" << "sicil_bosluk" << metin("sicil_no_gecersiz");
        QTest::newRow("il seçilmedi") << "calisan" << "il" << metin("il_gecersiz");
        // Changing the address also closes the code field, so this form has two things wrong.
        // Expecting the address sentence fixes the order: the address is checked before the code.
        QTest::newRow("e-posta @ yok") << "avukat" << "eposta" << metin("eposta_gecersiz");
        QTest::newRow("kod istenmedi") << "calisan" << "kod_alani" << kod_once;
        QTest::newRow("kod 5 hane") << "avukat" << "kod_5" << metin("kod_gerekli");
        // "12345a" has the full six characters, so length alone cannot refuse it; the row covers
        // the digits check, the one above covers the length.
        QTest::newRow("kod harfli") << "calisan" << "kod_harf" << metin("kod_gerekli");
        QTest::newRow("parola 7 karakter") << "avukat" << "parola_kisa" << metin("parola_kisa");
        QTest::newRow("parolalar farklı") << "calisan" << "parola_farkli" << QStringLiteral("Parolalar aynı değil.");
        QTest::newRow("onay yok") << "avukat" << "onay" << metin("kosul_onayi_gerekli");
    }
    void denetimler()
    {
        // bozuk is a key into the if chain below, not always a field name. A new row needs its own
        // branch; without one the form stays valid and no expected sentence appears.
        QFETCH(QString, tur);
        QFETCH(QString, bozuk);
        QFETCH(QString, cumle);
        SahteSunucu sunucu;
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(sunucu.adres()), tur, REFERANS);
        // Starting from a complete form means the sentence can only come from what the chosen
        // branch breaks.
        doldur(k);
        if (bozuk == "ad")
            k.ad->clear();
        else if (bozuk == "soyad")
            k.soyad->setText(QStringLiteral("   "));
        else if (bozuk == "baro")
            qobject_cast<QComboBox*>(k.baro)->setCurrentIndex(0);
        else if (bozuk == "sicil_bos")
            k.sicil->clear();
        else if (bozuk == "sicil_harf")
            k.sicil->setText(QStringLiteral("12a45"));
        else if (bozuk == "sicil_bosluk")
            k.sicil->setText(QStringLiteral("12 45"));
        else if (bozuk == "il")
            qobject_cast<QComboBox*>(k.il)->setCurrentIndex(0);
        else if (bozuk == "eposta")
            k.eposta->setText(QStringLiteral("ayse.buro.com"));
        else if (bozuk == "kod_alani")
            k.eposta->setText(QStringLiteral("ayse@buro.co")); // another address: the code field closes
        else if (bozuk == "kod_5")
            k.kod->setText(QStringLiteral("12345"));
        else if (bozuk == "kod_harf")
            k.kod->setText(QStringLiteral("12345a"));
        else if (bozuk == "parola_kisa") {
            // Both fields get the same seven characters, so the mismatch check cannot be what
            // refuses the form.
            k.parola->setText(QStringLiteral("1234567"));
            k.parola_tekrar->setText(QStringLiteral("1234567"));
        } else if (bozuk == "parola_farkli")
            k.parola_tekrar->setText(QStringLiteral("uzun parolA"));
        else if (bozuk == "onay")
            k.onay->setChecked(false);
        // The checks run inside the click, so the sentence can be compared straight away without
        // waiting for the event loop.
        k.kaydet->click();
        QCOMPARE(k.hata->text(), cumle);
        QVERIFY(!k.hata->isHidden());
        // Keeps the event loop running for a moment, so that a request sent by mistake would reach
        // the server before the count. Only "/kayit" is counted, because the code request from
        // doldur is already in the list.
        QTest::qWait(50);
        QCOMPARE(istek_sayisi(sunucu, QStringLiteral("/kayit")), 0);
        // A refused form must stay usable: the button is neither left disabled nor stuck on its
        // progress text.
        QVERIFY(k.kaydet->isEnabled());
        QCOMPARE(k.kaydet->text(), QStringLiteral("Hesap aç"));
    }

    void gonderilen_kayit_data()
    {
        QTest::addColumn<QString>("tur");
        // cevap is the server's reply, beklenen the complete record the dialog must send, and
        // bilgi_kutusu the number of information boxes expected after success.
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::addColumn<int>("bilgi_kutusu");
        // The two records share their fields up to eposta_kodu; avukat then adds baro_kodu and
        // sicil_no, calisan adds il_kodu. Empty optional fields differ: the untouched address is
        // sent as "", the phone as null.
        QTest::newRow("avukat")
            << "avukat" << QByteArray(R"({"id":"h1","eposta":"ayse@buro.com","calisan_id":null})")
            << QByteArray(R"({"tur":"avukat","ad":"Ayşe","soyad":"Işık","eposta":"ayse@buro.com","parola":"uzun parola","adres":"","telefon":null,"buro_adi":"Işık Hukuk","kosul_onay":true,"eposta_kodu":"123456","baro_kodu":"ankara","sicil_no":"12345"})")
            << 0;
        QTest::newRow("çalışan")
            << "calisan" << QByteArray(R"({"id":"h2","eposta":"ayse@buro.com","calisan_id":"481516"})")
            << QByteArray(R"({"tur":"calisan","ad":"Ayşe","soyad":"Işık","eposta":"ayse@buro.com","parola":"uzun parola","adres":"","telefon":null,"buro_adi":"Işık Hukuk","kosul_onay":true,"eposta_kodu":"123456","il_kodu":"06"})")
            << 1;
    }
    void gonderilen_kayit()
    {
        QFETCH(QString, tur);
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, beklenen);
        QFETCH(int, bilgi_kutusu);
        SahteSunucu sunucu;
        SahteYanit y = SahteYanit::json(200, cevap);
        // The reply is held at this named gate until birak() is called with the same name, which
        // gives the test time to look at the dialog while the request is open.
        y.kapi = QStringLiteral("kayit");
        sunucu.yanit("POST", "/kayit", y);
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(sunucu.adres()), tur, REFERANS);
        doldur(k);
        // A phone of only spaces must arrive as null, and " Işık Hukuk " as "Işık Hukuk"; both are
        // set after doldur, which leaves these fields alone.
        k.telefon->setText(QStringLiteral("   "));
        k.buro_adi->setText(QStringLiteral(" Işık Hukuk "));
        QSignalSpy kabul(&k, &QDialog::accepted);
        k.kaydet->click();
        // Returns once one request is waiting at the gate, so the texts and the refused close
        // below are checked while the request is really under way.
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("kayit"), 1));
        QCOMPARE(k.kaydet->text(), QStringLiteral("Kaydediliyor…"));
        QVERIFY(!k.kaydet->isEnabled());
        k.reject(); // closing while the account is being opened is refused
        QVERIFY(kabul.isEmpty());
        sunucu.birak(QStringLiteral("kayit"));
        QTRY_COMPARE(kabul.size(), 1);
        // Both sides are parsed and compared as whole records, so an extra or missing field fails
        // just like a wrong value.
        QCOMPARE(sunucu.son_istek().json(), kayit::coz(beklenen));
        // The server's reply does not contain the password, so the dialog has to keep what was
        // typed for whoever opened it.
        QCOMPARE(k.parola_metni, QStringLiteral("uzun parola"));
        // QVERIFY leaves the test on failure, so the next line does not dereference an empty
        // result.
        QVERIFY(k.sonuc);
        QCOMPARE(kayit::metin(*k.sonuc, "eposta"), QStringLiteral("ayse@buro.com"));
        const auto kutular = kancalar_->kutular_turu(QStringLiteral("bilgi"));
        QCOMPARE(kutular.size(), bilgi_kutusu);
        // Only the employee row expects a box: its reply carries "481516", which must appear in
        // the text, while the lawyer's reply has a null calisan_id. Just the beginning of the text
        // is compared.
        if (bilgi_kutusu) {
            QCOMPARE(kutular.at(0).baslik, QStringLiteral("Hesabın açıldı"));
            QVERIFY(kutular.at(0).metin.startsWith(QStringLiteral("Çalışan kimliğin: 481516\n\nBunu çalıştığın avukata ver;")));
        }
    }

    void sunucu_hatasi_formda_kalir()
    {
        SahteSunucu sunucu;
        // The kod inside detail is the key: the same "eposta_kullanimda" passed to metin() gives
        // the sentence expected on the form.
        sunucu.yanit("POST", "/kayit", 409, R"({"detail":{"kod":"eposta_kullanimda"}})");
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(sunucu.adres()), QStringLiteral("avukat"), REFERANS);
        doldur(k);
        k.kaydet->click();
        // The click disables the button, so its becoming enabled again marks that the reply has
        // been handled; the checks below depend on that.
        QTRY_VERIFY(k.kaydet->isEnabled());
        QCOMPARE(k.kaydet->text(), QStringLiteral("Hesap aç"));
        QCOMPARE(k.hata->text(), metin(QStringLiteral("eposta_kullanimda")));
        QCOMPARE(k.ad->text(), QStringLiteral(" Ayşe ")); // the input stays
        QVERIFY(!k.sonuc);
    }

    void kod_istegi()
    {
        SahteSunucu sunucu;
        SahteYanit y = SahteYanit::json(200, "{}");
        y.kapi = QStringLiteral("kod");
        sunucu.yanit("POST", "/kayit/eposta-kodu", y);
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(sunucu.adres()), QStringLiteral("calisan"), REFERANS);
        // A dot only before the "@" is refused before any request.
        k.eposta->setText(QStringLiteral("ayse.k@buro"));
        k.kod_gonder();
        QCOMPARE(k.hata->text(), metin(QStringLiteral("eposta_gecersiz")));
        // No earlier request exists in this test, so after a short run of the event loop the whole
        // list must be empty, not just one path.
        QTest::qWait(30);
        QVERIFY(sunucu.istekler().empty());

        k.eposta->setText(QStringLiteral(" ayse@buro.com "));
        k.kod_gonder();
        // Checked right after the call: the gate holds the reply, so the progress text cannot have
        // been replaced yet.
        QCOMPARE(k.kod_dugmesi->text(), QStringLiteral("Gönderiliyor…"));
        QVERIFY(!k.kod_dugmesi->isEnabled());
        // The sentence left by the refused address above must disappear as soon as a valid request
        // starts.
        QVERIFY(k.hata->isHidden());
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("kod"), 1));
        sunucu.birak(QStringLiteral("kod"));
        QTRY_VERIFY(!k.kod_alani->isHidden());
        // The address was typed with outer spaces; both the request and the sentence below must
        // carry it trimmed.
        QCOMPARE(sunucu.son_istek().json(), (Kayit{{"eposta", "ayse@buro.com"}}));
        QCOMPARE(k.kod_dugmesi->text(), QStringLiteral("Yeniden gönder"));
        QCOMPARE(k.kod_bilgisi->text(), QStringLiteral("Kod ayse@buro.com adresine gönderildi. 30 dakika geçerli. "
                                                       "Gelmediyse istenmeyen (spam) klasörüne bak."));
        // One letter changed: the code belonged to the old address.
        k.kod->setText(QStringLiteral("123456"));
        // ".com" becomes ".con", which is still a valid address, so the field closes because the
        // address changed and not because it is malformed. This happens within setText; no waiting
        // is needed.
        k.eposta->setText(QStringLiteral("ayse@buro.con"));
        QVERIFY(k.kod_alani->isHidden());
        QVERIFY(k.kod->text().isEmpty());
        QCOMPARE(k.kod_dugmesi->text(), QStringLiteral("Kod gönder"));
    }

    // The address edited while the code was on its way: the code field must not name the new one.
    void kod_yoldayken_adres_degisirse()
    {
        SahteSunucu sunucu;
        SahteYanit y = SahteYanit::json(200, "{}");
        y.kapi = QStringLiteral("kod");
        sunucu.yanit("POST", "/kayit/eposta-kodu", y);
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(sunucu.adres()), QStringLiteral("avukat"), REFERANS);
        k.eposta->setText(QStringLiteral("eski@buro.com"));
        k.kod_gonder();
        // The request has to reach the server with the old address before the edit; editing
        // earlier would test a different case.
        QVERIFY(sunucu.bekleyenleri_bekle(QStringLiteral("kod"), 1));
        k.eposta->setText(QStringLiteral("yeni@buro.com"));
        sunucu.birak(QStringLiteral("kod"));
        // The code field starts hidden, so checking it at once would prove nothing. The button
        // becoming enabled shows that the late reply has been processed.
        QTRY_VERIFY(k.kod_dugmesi->isEnabled());
        QVERIFY(k.kod_alani->isHidden());
        QCOMPARE(k.kod_dugmesi->text(), QStringLiteral("Kod gönder"));
    }

    void kod_istegi_hatasi_data()
    {
        // ikinci tells whether a code was already sent successfully. After a failed request the
        // button must return to the label it had before: "Kod gönder" the first time, "Yeniden
        // gönder" later.
        QTest::addColumn<bool>("ikinci");
        QTest::addColumn<QString>("dugme");
        QTest::newRow("ilk istek") << false << "Kod gönder";
        QTest::newRow("yeniden gönderme") << true << "Yeniden gönder";
    }
    void kod_istegi_hatasi()
    {
        QFETCH(bool, ikinci);
        QFETCH(QString, dugme);
        SahteSunucu sunucu;
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(sunucu.adres()), QStringLiteral("avukat"), REFERANS);
        k.eposta->setText(QStringLiteral("ayse@buro.com"));
        if (ikinci) {
            k.kod_gonder();
            QTRY_VERIFY(!k.kod_alani->isHidden());
        }
        // Scripted only now, because the first request in the ikinci row must still get the
        // default successful reply.
        sunucu.yanit("POST", "/kayit/eposta-kodu", 429, R"({"detail":{"kod":"kod_siniri"}})");
        k.kod_gonder();
        QTRY_VERIFY(k.kod_dugmesi->isEnabled());
        QCOMPARE(k.kod_dugmesi->text(), dugme);
        QCOMPARE(k.hata->text(), metin(QStringLiteral("kod_siniri")));
    }

    void kosullar_ozeti()
    {
        // No fake server is started; the test only reads the box opened by the click.
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("avukat"), REFERANS);
        k.kosullar->click();
        const auto kutular = kancalar_->kutular_turu(QStringLiteral("bilgi"));
        QCOMPARE(kutular.size(), 1);
        QCOMPARE(kutular.at(0).baslik, QStringLiteral("Kullanım koşulları ve KVKK"));
        const QStringList satirlar = kutular.at(0).metin.split('\n');
        // The line count is checked before the lines are read by position, so at(5) is in range.
        // Adding or removing a line of the summary means updating the count and the positions.
        QCOMPARE(satirlar.size(), 8);
        QVERIFY(satirlar.at(1).isEmpty());
        QCOMPARE(satirlar.at(2), QStringLiteral("Şimdiden bilmen gerekenler:"));
        QVERIFY(satirlar.at(5).contains(QStringLiteral("Anthropic'e (ABD)")));
        QCOMPARE(k.findChild<QLabel*>()->parentWidget() != nullptr, true);
    }

    void form_duzeni_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("avukat") << "avukat";
        QTest::newRow("çalışan") << "calisan";
    }
    void form_duzeni()
    {
        QFETCH(QString, tur);
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")), tur, REFERANS);
        QVERIFY(k.minimumWidth() >= 600);
        QCOMPARE(k.kaydet->text(), QStringLiteral("Hesap aç"));
        QVERIFY(k.kod_alani->isHidden());
        QCOMPARE(k.kod->maxLength(), 6);
        QCOMPARE(k.parola->echoMode(), QLineEdit::Password);
        // Exactly one of the two selectors exists for each kind; doldur relies on this when it
        // picks the field to fill.
        QCOMPARE(bool(k.baro), tur == "avukat");
        QCOMPARE(bool(k.il), tur == "calisan");
        if (k.baro) {
            auto* kutu = qobject_cast<QComboBox*>(k.baro);
            QVERIFY(kutu);
            // Entry 0 is the prompt, not a bar, which is why denetimler can undo the choice with
            // setCurrentIndex(0). Real entries begin at 1.
            QCOMPARE(kutu->itemText(0), QStringLiteral("Baronu seç"));
            // Reference order kept: istanbul before ankara.
            QCOMPARE(kutu->itemData(1).toString(), QStringLiteral("istanbul"));
            QCOMPARE(k.sicil->maxLength(), 10);
        }
    }

    // Both kinds of the dialog, also with the code row and the optional fields open: every
    // control is named and reachable, and Tab runs in reading order with the buttons last.
    void erisilebilirlik_taramasi_data() { form_duzeni_data(); }
    // Takes its rows from form_duzeni_data, so a kind added there is scanned here as well.
    void erisilebilirlik_taramasi()
    {
        QFETCH(QString, tur);
        KayitPenceresi k(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")), tur, REFERANS);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        ERISIM_EKSIKSIZ(&k);
        SEKME_SIRASI_GORSEL(&k);
        // The code row is opened directly, since no server is there to answer a real code request.
        k.kod_alani->show();
        for (Katlanir* kat : k.findChildren<Katlanir*>())
            kat->ac(true);
        // The extra height makes room for the opened rows. The posted layout requests are then
        // delivered at once, so the second scan sees the final positions and not those from before
        // the rows opened.
        k.resize(k.width(), 1400);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ERISIM_EKSIKSIZ(&k);
        SEKME_SIRASI_GORSEL(&k);
        const QList<QWidget*> sira = erisim::sekme_sirasi(&k);
        QCOMPARE(sira.first(), k.ad);
        // The last two stops of the Tab order must be cancel, then save.
        QCOMPARE(sira.mid(sira.size() - 2), (QList<QWidget*>{k.vazgec, k.kaydet}));
        QCOMPARE(QAccessible::queryAccessibleInterface(k.eposta)->text(QAccessible::Name), QStringLiteral("E-posta (giriş için)"));
        QCOMPARE(QAccessible::queryAccessibleInterface(k.soyad)->text(QAccessible::Name), QStringLiteral("Soyad"));
    }

    // ---- Password reset ----

    void sifirlama_erisilebilirlik()
    {
        ParolaSifirlamaPenceresi p(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")), QString());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // adima_gec switches steps without a request, so both can be scanned offline. The loop
        // ends on step 2, and the order compared after it therefore has no address field.
        for (int adim : {1, 2}) {
            p.adima_gec(adim);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ERISIM_EKSIKSIZ(&p);
            SEKME_SIRASI_GORSEL(&p);
        }
        QCOMPARE(erisim::sekme_sirasi(&p),
                 (QList<QWidget*>{p.kod, p.parola, p.parola_tekrar, p.yeniden, p.vazgec, p.dugme}));
        QCOMPARE(QAccessible::queryAccessibleInterface(p.kod)->text(QAccessible::Name), QStringLiteral("E-postadaki kod"));
    }

    void sifirlama_adimlari()
    {
        SahteSunucu sunucu;
        // Only the final step is scripted; the code requests at "/parola-sifirlama/iste" use the
        // server's default reply.
        sunucu.yanit("POST", "/parola-sifirlama/tamamla", 200, "{}");
        ParolaSifirlamaPenceresi p(std::make_shared<ApiIstemcisi>(sunucu.adres()), QStringLiteral("ayse@buro.com"));
        QCOMPARE(p.windowTitle(), QStringLiteral("Parolamı unuttum"));
        QCOMPARE(p.adim(), 1);
        QCOMPARE(p.dugme->text(), QStringLiteral("Kod gönder"));
        QVERIFY(p.yeniden->isHidden());
        QCOMPARE(p.eposta->text(), QStringLiteral("ayse@buro.com"));

        p.eposta->setText(QStringLiteral("ayse.buro.com"));
        p.dugme->click();
        QCOMPARE(p.hata->text(), metin(QStringLiteral("eposta_gecersiz")));
        QTest::qWait(30);
        QVERIFY(sunucu.istekler().empty());

        p.eposta->setText(QStringLiteral(" ayse@buro.com "));
        p.dugme->click();
        QTRY_COMPARE(p.adim(), 2);
        QCOMPARE(sunucu.son_istek().cozulmus_yol, QStringLiteral("/parola-sifirlama/iste"));
        QCOMPARE(sunucu.son_istek().json(), (Kayit{{"eposta", "ayse@buro.com"}}));
        QCOMPARE(p.bilgi->text(), QStringLiteral("Bu adres kayıtlıysa kod ayse@buro.com adresine gönderildi. 30 dakika geçerli. "
                                                 "Gelmediyse istenmeyen (spam) klasörüne bak."));
        QCOMPARE(p.dugme->text(), QStringLiteral("Parolayı değiştir"));
        QVERIFY(!p.yeniden->isHidden());

        // "Kodu yeniden gönder" goes back to step 1 with the address kept.
        p.yeniden->click();
        QCOMPARE(p.adim(), 1);
        // The field keeps the spaces as typed even though the request carried the trimmed address,
        // so the second request below starts from the same untrimmed text.
        QCOMPARE(p.eposta->text(), QStringLiteral(" ayse@buro.com "));
        p.dugme->click();
        QTRY_COMPARE(p.adim(), 2);

        // Request count before the refused attempts. Comparing with it after the loop proves that
        // none of them was sent, without depending on how many came earlier.
        const size_t once = sunucu.istekler().size();
        // Each row leaves one thing wrong: a code of five digits, a six-character code with a
        // letter, a matching but short password pair, and a pair differing only in the case of the
        // last letter.
        const struct { const char* kod; const char* p1; const char* p2; QString cumle; } hatalar[] = {
            {"12345", "uzun parola", "uzun parola", metin(QStringLiteral("kod_gerekli"))},
            {"12345x", "uzun parola", "uzun parola", metin(QStringLiteral("kod_gerekli"))},
            {"123456", "kisa", "kisa", metin(QStringLiteral("parola_kisa"))},
            {"123456", "uzun parola", "uzun parolA", QStringLiteral("Parolalar aynı değil.")},
        };
        // The dialog stays on step 2 after each refusal, and all three fields are rewritten every
        // time, so nothing carries over from the previous row.
        for (const auto& h : hatalar) {
            p.kod->setText(QString::fromUtf8(h.kod));
            p.parola->setText(QString::fromUtf8(h.p1));
            p.parola_tekrar->setText(QString::fromUtf8(h.p2));
            p.dugme->click();
            QCOMPARE(p.hata->text(), h.cumle);
        }
        QTest::qWait(30);
        QCOMPARE(sunucu.istekler().size(), once);

        QSignalSpy kabul(&p, &QDialog::accepted);
        p.kod->setText(QStringLiteral("654321"));
        p.parola->setText(QStringLiteral("yeni parola"));
        p.parola_tekrar->setText(QStringLiteral("yeni parola"));
        p.dugme->click();
        // If the dialog is not accepted in time, the failure message shows the sentence on the
        // form and the last path requested, which tells a local refusal from a server error.
        QTRY_VERIFY2(kabul.size() == 1, qPrintable(p.hata->text() + " / " + sunucu.son_istek().cozulmus_yol));
        QCOMPARE(sunucu.son_istek().cozulmus_yol, QStringLiteral("/parola-sifirlama/tamamla"));
        const Kayit govde = sunucu.son_istek().json();
        // Step 1 still holds the address with its outer spaces, so the final request has to trim
        // it too.
        QCOMPARE(kayit::metin(govde, "eposta"), QStringLiteral("ayse@buro.com"));
        QCOMPARE(kayit::metin(govde, "kod"), QStringLiteral("654321"));
    }

    void sifirlama_sunucu_hatasi()
    {
        SahteSunucu sunucu;
        sunucu.yanit("POST", "/parola-sifirlama/tamamla", 400, R"({"detail":{"kod":"kod_gecersiz"}})");
        // The address comes in through the constructor, so the first click can ask for a code
        // without any typing.
        ParolaSifirlamaPenceresi p(std::make_shared<ApiIstemcisi>(sunucu.adres()), QStringLiteral("a@b.c"));
        p.dugme->click();
        QTRY_COMPARE(p.adim(), 2);
        p.kod->setText(QStringLiteral("111111"));
        p.parola->setText(QStringLiteral("yeni parola"));
        p.parola_tekrar->setText(QStringLiteral("yeni parola"));
        p.dugme->click();
        // Confirms that the request has started; otherwise the wait on the next line could succeed
        // before any reply arrived.
        QVERIFY(!p.dugme->isEnabled());
        QTRY_VERIFY(p.dugme->isEnabled());
        QCOMPARE(p.hata->text(), metin(QStringLiteral("kod_gecersiz")));
        QCOMPARE(p.kod->text(), QStringLiteral("111111"));
        // 0 is QDialog::Rejected, the value a dialog has until it is accepted, so the server's
        // refusal has not closed it as a success.
        QCOMPARE(p.result(), 0);
    }
};

AVELORA_TEST(TstKayitPenceresi)
} // namespace tst_kayit_penceresi

#include "tst_kayit_penceresi.moc"
