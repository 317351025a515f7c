// Petition drafting: the draft's HTML as the page reads it (salutation or letterhead, subject,
// headings with their spacing, numbered points, right-aligned lines, escaping), the dialog's
// account check (20 characters after trimming), its writing state and what an empty answer or a
// failure leaves (the dialog open with the account), the result with the chosen case file, the AI
// status before the dialog, and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "ortak/form.h"
#include "ortak/secici.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"
#include "yapay_zeka/taslak.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_taslak {

// Checks the drafting code in two ways: the HTML builder directly on parsed drafts, and the dialog
// through its widgets against a fake HTTP server. Each data row gets a new server with the
// case-file list and the AI status already answered, a session opened on its address and new
// recording hooks. A test adds the answer for the drafting request, clicks the button, and reads
// the outcome from the dialog's result, the recorded boxes and the requests the server received.
// Where the state during writing matters, the answer is held behind a named gate until the test
// releases it.
const QByteArray DOSYALAR = R"({"dosyalar":[
  {"id":"4","esas_no":"2026/12","birim":"Bursa 2. Sulh Hukuk"},
  {"id":"5","esas_no":"2025/99","birim":"Konya 4. İcra Dairesi"}]})";

// The first row of pencere_data expects these labels in this same order.
const QByteArray DURUM = R"({"acik":true,"yalniz_avukat":false,
  "dilekce_turleri":{"cevap":"Cevap dilekçesi","itiraz":"İtiraz dilekçesi","diger":"Diğer"}})";

// The answer used by the successful cases; basarili looks for its subject "Savunma" in the
// dialog's result.
const QByteArray TASLAK = R"({"taslak":{"hitap":"ASLİYE CEZA MAHKEMESİ\u0027NE","konu":"Savunma",
  "bloklar":[{"tur":"paragraf","metin":"Müvekkil yolcudur."}],"atiflar":[],"eksikler":[],"notlar":""}})";

// Each block of the HTML as the page reads it: alignment (L, C, R, J), "B" when its first
// character is bold, ">" when it is indented by 24 px, then its text ("" for an empty paragraph).
QStringList bloklar(const QString& html)
{
    QTextDocument belge;
    belge.setHtml(html);
    QStringList l;
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        // The mask drops the vertical flags, and an alignment that matches none of the three tests
        // below counts as left.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        const QString hiza = a & Qt::AlignJustify ? QStringLiteral("J")
                             : a & Qt::AlignHCenter ? QStringLiteral("C")
                             : a & Qt::AlignRight   ? QStringLiteral("R")
                                                    : QStringLiteral("L");
        // After one step the cursor stands behind the first character, which is the one
        // charFormat() then describes.
        QTextCursor c(b);
        c.movePosition(QTextCursor::NextCharacter);
        // A block's length counts its separator, so an empty paragraph has length 1. Without this
        // test the cursor would already have left the block and its format would say nothing about
        // it.
        const bool kalin = b.length() > 1 && c.charFormat().fontWeight() >= QFont::Bold;
        const bool girintili = qFuzzyCompare(b.blockFormat().leftMargin(), 24.0);
        QString metin_ = b.text();
        // Spacer paragraphs may hold a single non-breaking space; removing it makes them equal to
        // truly empty ones, both written as "L- " with the trailing space.
        metin_.replace(QChar(0x00A0), QString());
        // A justified, indented, non-bold point such as "a. Kusuru yoktur." comes out as "J-> a.
        // Kusuru yoktur.".
        l << hiza + (kalin ? QStringLiteral("B") : QStringLiteral("-")) + (girintili ? QStringLiteral(">") : QString()) +
                 u' ' + metin_;
    }
    return l;
}

class TstTaslak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        s_ = std::make_unique<SahteSunucu>();
        s_->yanit("GET", "/dosyalar*", 200, DOSYALAR);
        s_->yanit("GET", "/yz/durum", 200, DURUM);
        // The session is opened directly on the fake server's address, so no login request appears
        // among the recorded ones.
        oturum().ac(std::make_shared<ApiIstemcisi>(s_->adres()), Kayit{{"ad", "Deniz"}, {"soyad", "Ak"}});
        k_ = std::make_unique<SahteKancalar>();
    }
    void cleanup()
    {
        // Windows go first, while the session and the server they may still be using exist; the
        // server goes last.
        test_ortami::pencereleri_kapat();
        k_.reset();
        oturum().sifirla();
        s_.reset();
    }

    void taslak_html_data()
    {
        QTest::addColumn<Kayit>("taslak");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("beklenen");
        // Four paragraphs, the last one blank. The rows below depend on that closing blank line.
        const QString antet = QStringLiteral(
            "<p align=\"center\" style=\"margin-top:0px; margin-bottom:0px;\"><b>BURSA 2. SULH HUKUK MAHKEMESİ'NE</b></p>"
            "<p style=\"margin-top:0px; margin-bottom:0px;\">&nbsp;</p>"
            "<p style=\"margin-top:0px; margin-bottom:0px;\"><b>DOSYA NO</b> : 2026/12 E.</p>"
            "<p style=\"margin-top:0px; margin-bottom:0px;\">&nbsp;</p>");
        // A heading gets a blank line before it unless one is already there: "AÇIKLAMALAR" uses
        // the one after KONU, while "SONUÇ VE İSTEM" follows a point and needs its own. The block
        // without a "tur" is expected as an ordinary justified paragraph.
        QTest::newRow("dosyasız: hitap ortada ve kalın")
            << Kayit::parse(R"({"hitap":"ASLİYE CEZA MAHKEMESİ\u0027NE","konu":"Yazılı savunma",
                  "bloklar":[{"tur":"baslik","metin":"AÇIKLAMALAR"},{"tur":"paragraf","metin":"1. Müvekkil yolcudur."},
                             {"tur":"madde","metin":"a. Kusuru yoktur."},{"tur":"baslik","metin":"SONUÇ VE İSTEM"},
                             {"metin":"Beraatine karar verilmesini dilerim."},{"tur":"sag","metin":"Av. Deniz Ak"}]})")
            << QString()
            << QStringList{"CB ASLİYE CEZA MAHKEMESİ'NE", "L- ", "LB KONU : Yazılı savunma", "L- ", "LB AÇIKLAMALAR",
                           "J- 1. Müvekkil yolcudur.", "J-> a. Kusuru yoktur.", "L- ", "LB SONUÇ VE İSTEM",
                           "J- Beraatine karar verilmesini dilerim.", "R- Av. Deniz Ak"};
        // The letterhead's own closing blank line separates it from KONU, so no second one is
        // expected there, and the draft's salutation must not appear at all.
        QTest::newRow("antet hitabın yerine; KONU antetten sonra")
            << Kayit::parse(R"({"hitap":"ASLİYE CEZA MAHKEMESİ\u0027NE","konu":"Cevap",
                  "bloklar":[{"tur":"baslik","metin":"AÇIKLAMALAR"}]})")
            << antet
            << QStringList{"CB BURSA 2. SULH HUKUK MAHKEMESİ'NE", "L- ", "LB DOSYA NO : 2026/12 E.", "L- ",
                           "LB KONU : Cevap", "L- ", "LB AÇIKLAMALAR"};
        // The two "L- " in a row are intended: one closes the letterhead and the other belongs to
        // the heading, which does not look inside the letterhead for a blank line.
        QTest::newRow("antet bir parça sayılır: başlıktan önce boş satır")
            << Kayit::parse(R"({"hitap":"X","bloklar":[{"tur":"baslik","metin":"AÇIKLAMALAR"}]})") << antet
            << QStringList{"CB BURSA 2. SULH HUKUK MAHKEMESİ'NE", "L- ", "LB DOSYA NO : 2026/12 E.", "L- ", "L- ",
                           "LB AÇIKLAMALAR"};
        // Without a subject there is neither a KONU line nor its blank line; the blank after the
        // salutation is all that precedes the text.
        QTest::newRow("konu yok")
            << Kayit::parse(R"({"hitap":"SAYIN HAKİMLİĞE","bloklar":[{"tur":"paragraf","metin":"Metin"}]})") << QString()
            << QStringList{"CB SAYIN HAKİMLİĞE", "L- ", "J- Metin"};
        QTest::newRow("kaçış")
            << Kayit::parse(R"({"hitap":"<A & B>","konu":"x < y","bloklar":[{"tur":"paragraf","metin":"\u0022tırnak\u0022 & <b>kalın değil</b>"},
                                {"tur":"madde","metin":"<script>"}]})")
            << QString()
            << QStringList{"CB <A & B>", "L- ", "LB KONU : x < y", "L- ", "J- \"tırnak\" & <b>kalın değil</b>", "J-> <script>"};
    }
    void taslak_html()
    {
        QFETCH(Kayit, taslak);
        QFETCH(QString, baslik);
        QFETCH(QStringList, beklenen);
        QCOMPARE(bloklar(yz::taslak_html(taslak, baslik)), beklenen);
    }

    // The account counts after trimming: 19 characters are refused with the text of
    // yz_anlatim_kisa and nothing is sent; 20 go out trimmed.
    void anlatim_uzunlugu_data()
    {
        QTest::addColumn<QString>("anlatim");
        QTest::addColumn<bool>("gonderilir");
        // With its blanks this text is 27 characters long, so a check that counted before trimming
        // would let it through.
        QTest::newRow("19 karakter, boşluklarla") << "   Müvekkil yolcuydu!!  \n\n " << false;
        QTest::newRow("20 karakter") << "\tMüvekkil yolcuydu!!! " << true;
        QTest::newRow("boş") << "" << false;
    }
    void anlatim_uzunlugu()
    {
        QFETCH(QString, anlatim);
        QFETCH(bool, gonderilir);
        // Answered for the refused rows too, so a request sent by mistake would succeed and show
        // up in the server's list.
        s_->yanit("POST", "/yz/taslak", 200, TASLAK);
        yz::TaslakDiyalogu d(nullptr, std::nullopt, {{"cevap", "Cevap dilekçesi"}});
        d.anlatim->setPlainText(anlatim);
        d.yaz_dugmesi->click();
        if (!gonderilir) {
            QCOMPARE(k_->kutular.size(), 1);
            QCOMPARE(k_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
            QCOMPARE(k_->kutular[0].metin, metin(QStringLiteral("yz_anlatim_kisa")));
            QVERIFY(d.yaz_dugmesi->isEnabled());
            // Gives a request sent by mistake time to arrive; right after the click the list would
            // be empty either way.
            QTest::qWait(50);
            for (const KayitliIstek& i : s_->istekler())
                QVERIFY(i.cozulmus_yol != QLatin1String("/yz/taslak"));
            // Trimming concerns the count and the request; the field keeps the blanks as they were
            // typed.
            QCOMPARE(d.anlatim->toPlainText(), anlatim);
            return;
        }
        // The answer comes through the event loop, so the result is waited for; the dialog must
        // have been accepted by then.
        QTRY_VERIFY(d.sonuc.has_value());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(k_->kutular.isEmpty());
        QCOMPARE(qs(taslak_istegi().json()["anlatim"].get<std::string>()), anlatim.trimmed());
    }

    // While writing the button is off and says so; an answer without a draft or a failure puts
    // it back, names the reason and keeps the dialog open with the account.
    void bos_cevap_ve_hata_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("kutu_turu");
        QTest::addColumn<QString>("kutu");
        // An answer with status 200 but no draft is reported as information with the text of its
        // "hata" code, or with yz_cevap_yok when it carries no code.
        QTest::newRow("taslaksız, hata kodlu") << 200 << QByteArray(R"({"hata":"yz_cevap_bozuk"})") << "bilgi"
                                               << metin(QStringLiteral("yz_cevap_bozuk"));
        QTest::newRow("taslaksız, kodsuz") << 200 << QByteArray(R"({"taslak":null})") << "bilgi"
                                           << metin(QStringLiteral("yz_cevap_yok"));
        // A failed status is a warning instead. Its text comes from the code under "detail", and a
        // body that is not JSON falls back to the general server error.
        QTest::newRow("yapay zekâ kapalı") << 503 << QByteArray(R"({"detail":{"kod":"yz_kapali"}})") << "uyari"
                                           << metin(QStringLiteral("yz_kapali"));
        QTest::newRow("sunucu bozuk cevap") << 502 << QByteArray("<html>") << "uyari"
                                            << metin(QStringLiteral("sunucu_hatasi"));
    }
    void bos_cevap_ve_hata()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, kutu_turu);
        QFETCH(QString, kutu);
        SahteYanit y = SahteYanit::json(durum, govde);
        // The gate holds the answer back, which keeps the dialog in its writing state long enough
        // to be examined.
        y.kapi = QStringLiteral("taslak");
        s_->yanit("POST", "/yz/taslak", y);
        yz::TaslakDiyalogu d(nullptr, std::nullopt, {{"cevap", "Cevap dilekçesi"}});
        d.show();
        const QString anlatim = QStringLiteral("Müvekkil kaza anında yolcuydu; savunma istiyoruz.");
        d.anlatim->setPlainText(anlatim);
        QCOMPARE(d.yaz_dugmesi->text(), QStringLiteral(" Taslağı yaz"));
        d.yaz_dugmesi->click();
        // Checked straight after the click with no event processing in between, so the button has
        // to change within the click itself.
        QCOMPARE(d.yaz_dugmesi->text(), QStringLiteral(" Yazılıyor… (30–90 sn)"));
        QVERIFY(!d.yaz_dugmesi->isEnabled());
        QVERIFY(d.yaziyor());
        // Waits until the request is held at the gate, so that the release below has an answer to
        // let go.
        QVERIFY(s_->bekleyenleri_bekle(QStringLiteral("taslak"), 1));
        s_->birak(QStringLiteral("taslak"));
        QTRY_COMPARE(k_->kutular.size(), 1);
        QCOMPARE(k_->kutular[0].tur, kutu_turu);
        QCOMPARE(k_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(k_->kutular[0].metin, kutu);
        // None of these checks waits, so the dialog has to be usable again by the time the box is
        // seen.
        QCOMPARE(d.yaz_dugmesi->text(), QStringLiteral(" Taslağı yaz"));
        QVERIFY(d.yaz_dugmesi->isEnabled());
        QVERIFY(d.isVisible());
        QVERIFY(!d.sonuc);
        QCOMPARE(d.anlatim->toPlainText(), anlatim);
    }

    // A draft: the result is the answer with the chosen case file; the request carries the
    // account, the chosen kind and the case file.
    void basarili_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<int>("tur_sirasi");
        QTest::addColumn<QString>("tur");
        QTest::newRow("dosyalı, ikinci tür") << "4" << 1 << "itiraz";
        QTest::newRow("dosyasız, ilk tür") << "" << 0 << "cevap";
    }
    void basarili()
    {
        QFETCH(QString, dosya);
        QFETCH(int, tur_sirasi);
        QFETCH(QString, tur);
        s_->yanit("POST", "/yz/taslak", 200, TASLAK);
        // The data column has no way to say "no case file", so an empty string stands for it and
        // is turned into an empty optional here.
        yz::TaslakDiyalogu d(nullptr, dosya.isEmpty() ? std::nullopt : std::optional<QString>(dosya),
                             {{"cevap", "Cevap dilekçesi"}, {"itiraz", "İtiraz dilekçesi"}});
        // The case files arrive by request, so the preset choice is checked after the list has
        // loaded.
        QTRY_VERIFY(d.dosya_secici->yuklendi_mi());
        QCOMPARE(d.dosya_secici->secili().value_or(QString()), dosya);
        QCOMPARE(d.tur_kutusu->count(), 2);
        QCOMPARE(d.tur_kutusu->itemText(0), QStringLiteral("Cevap dilekçesi"));
        // The first kind is preselected; the row's index then moves the choice, 1 standing for
        // "itiraz".
        QCOMPARE(d.tur_kutusu->currentIndex(), 0);
        d.tur_kutusu->setCurrentIndex(tur_sirasi);
        d.anlatim->setPlainText(QStringLiteral("Müvekkil kaza anında yolcuydu; savunma istiyoruz."));
        d.yaz_dugmesi->click();
        QTRY_VERIFY(d.sonuc.has_value());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Having no case file must be a JSON null in the result and, further down, in the request;
        // an empty string would not do.
        if (dosya.isEmpty())
            QVERIFY((*d.sonuc)["dosya_id"].is_null());
        else
            QCOMPARE(kayit::metin(*d.sonuc, "dosya_id"), dosya);
        QCOMPARE(kayit::metin(kayit::alt(*d.sonuc, "taslak"), "konu"), QStringLiteral("Savunma"));
        const Kayit govde = taslak_istegi().json();
        // The request carries the kind's key, such as "itiraz", and not the label shown in the
        // box.
        QCOMPARE(qs(govde["tur"].get<std::string>()), tur);
        if (dosya.isEmpty())
            QVERIFY(govde["dosya_id"].is_null());
        else
            QCOMPARE(qs(govde["dosya_id"].get<std::string>()), dosya);
    }

    // Closing while the draft is written: the late draft is dropped.
    void kapatilinca_gec_taslak_dusurulur()
    {
        SahteYanit y = SahteYanit::json(200, TASLAK);
        y.kapi = QStringLiteral("taslak");
        s_->yanit("POST", "/yz/taslak", y);
        yz::TaslakDiyalogu d(nullptr, std::nullopt, {{"cevap", "Cevap dilekçesi"}});
        d.show();
        int kabul = 0;
        // Counts acceptances, so a late draft that accepted the closed dialog would be noticed
        // even if its result were changed back afterwards.
        connect(&d, &QDialog::accepted, this, [&] { ++kabul; });
        d.anlatim->setPlainText(QStringLiteral("Müvekkil kaza anında yolcuydu; savunma istiyoruz."));
        d.yaz_dugmesi->click();
        // The request must be under way before the dialog is closed; otherwise there would be no
        // late answer to drop.
        QVERIFY(s_->bekleyenleri_bekle(QStringLiteral("taslak"), 1));
        d.vazgec->click();
        QVERIFY(!d.isVisible());
        s_->birak(QStringLiteral("taslak"));
        // There is no event to wait for when nothing should happen, so the released answer gets a
        // fixed time to arrive.
        QTest::qWait(300);
        QCoreApplication::processEvents();
        QVERIFY(!d.sonuc);
        QCOMPARE(kabul, 0);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // The AI status decides: an employee gets the box and no dialog; a failed status its error;
    // otherwise the dialog with the status's kinds, or "Diğer" alone; the result reaches bitti.
    void pencere_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QStringList>("turler");
        QTest::addColumn<QString>("kutu");
        QTest::newRow("avukat") << 200 << DURUM
                                << QStringList{"Cevap dilekçesi", "İtiraz dilekçesi", "Diğer"} << QString();
        QTest::newRow("türsüz") << 200 << QByteArray(R"({"acik":true,"yalniz_avukat":false})")
                                << QStringList{"Diğer"} << QString();
        // "acik" being false does not keep the dialog from opening; of these rows, the status that
        // refuses it is the one with "yalniz_avukat" true.
        QTest::newRow("kapalı ama avukat: diyalog açılır") << 200 << QByteArray(R"({"acik":false,"yalniz_avukat":false})")
                                                           << QStringList{"Diğer"} << QString();
        QTest::newRow("büro çalışanı") << 200 << QByteArray(R"({"acik":false,"yalniz_avukat":true})") << QStringList()
                                       << metin(QStringLiteral("yz_yalniz_avukat"));
        QTest::newRow("durum alınamadı") << 500 << QByteArray(R"({"detail":{"kod":"sunucu_hatasi"}})") << QStringList()
                                         << metin(QStringLiteral("sunucu_hatasi"));
    }
    void pencere()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QStringList, turler);
        QFETCH(QString, kutu);
        // Takes the place of the status answer set in init, so each row decides what the dialog is
        // told.
        s_->yanit("GET", "/yz/durum", durum, govde);
        s_->yanit("POST", "/yz/taslak", 200, TASLAK);
        // The parent the dialog is looked up under; finding no child of that type is how the
        // refused rows show that no dialog was made.
        QWidget ust;
        ust.show();
        QList<Kayit> sonuclar;
        yz::taslak_penceresi(&ust, QStringLiteral("5"), [&](const Kayit& s) { sonuclar << s; });
        if (!kutu.isEmpty()) {
            QTRY_COMPARE(k_->kutular.size(), 1);
            QCOMPARE(k_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
            QCOMPARE(k_->kutular[0].metin, kutu);
            QVERIFY(!ust.findChild<yz::TaslakDiyalogu*>());
            return;
        }
        QTRY_VERIFY(ust.findChild<yz::TaslakDiyalogu*>());
        // The pointer turns null when the dialog is destroyed, which the last check of this test
        // relies on.
        QPointer<yz::TaslakDiyalogu> d = ust.findChild<yz::TaslakDiyalogu*>();
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Yapay zekâyla dilekçe yaz"));
        QCOMPARE(d->size(), QSize(720, 620));
        QStringList gorunen;
        for (int i = 0; i < d->tur_kutusu->count(); ++i)
            gorunen << d->tur_kutusu->itemText(i);
        // The labels must match in order as well as in content; a status without kinds leaves
        // "Diğer" as the one choice.
        QCOMPARE(gorunen, turler);
        QCOMPARE(d->dosya_secici->secili().value_or(QString()), QStringLiteral("5"));
        d->anlatim->setPlainText(QStringLiteral("Müvekkil kaza anında yolcuydu; savunma istiyoruz."));
        d->yaz_dugmesi->click();
        QTRY_COMPARE(sonuclar.size(), 1);
        QCOMPARE(kayit::metin(sonuclar[0], "dosya_id"), QStringLiteral("5"));
        // deleteLater() takes effect when its event is delivered, so that event is delivered here
        // by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d);
    }

    void erisim()
    {
        yz::TaslakDiyalogu d(nullptr, std::nullopt, {{"cevap", "Cevap dilekçesi"}});
        d.show();
        // The tab order is compared with the positions on screen, so the window must be shown and
        // the picker filled before the sweep.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTRY_VERIFY(d.dosya_secici->yuklendi_mi());
        ERISIM_EKSIKSIZ(&d);
        SEKME_SIRASI_GORSEL(&d);
    }

private:
    // The drafting request (the case-file list loads beside it, in any order).
    KayitliIstek taslak_istegi() const
    {
        // Searches by path because the position in the list is not fixed; without a match the
        // caller gets an empty request.
        for (const KayitliIstek& i : s_->istekler())
            if (i.cozulmus_yol == QLatin1String("/yz/taslak"))
                return i;
        return {};
    }

    // Both are made in init and released in cleanup, once per data row, so no answer, request or
    // box carries over.
    std::unique_ptr<SahteSunucu> s_;
    std::unique_ptr<SahteKancalar> k_;
};

AVELORA_TEST(TstTaslak)
} // namespace tst_taslak

#include "tst_taslak.moc"
