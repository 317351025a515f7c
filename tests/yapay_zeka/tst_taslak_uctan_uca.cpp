// Drafting end to end: a lawyer starts from the writing desk's " Yapay zekâyla yaz", tells the
// case, picks her case file and gets the draft in a new editor from the local server started
// with the scripted AI provider: the case file's letterhead without subject lines, the draft's
// subject, its statute citation marked, the band with the missing item and the note, nothing
// saved. Against a server without a provider the dialog shows why and keeps the account, and the
// page loses nothing.
#include "test_kaydi.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "ortak/form.h"
#include "sahte_kancalar.h"
#include "sahte_yz.h"
#include "stil.h"
#include "test_ortami.h"
#include "yapay_zeka/atiflar.h"
#include "yapay_zeka/taslak.h"
#include "yapay_zeka/yz_bandi.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"
#include "yazi/yazi_masasi_sayfasi.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_taslak_uctan_uca {

// Drives drafting from the writing desk to the finished page with real local servers, one using a
// scripted provider and one without any. The first test creates a client and a case file through
// the session's API, picks that file in the dialog and follows the scripted draft into the editor.
// The second starts from an editor that already holds text and checks that a refusal changes
// nothing. Both wait for either a result or a recorded message box. The servers and the scripted
// answer serve the whole run, while the boxes are cleared before each test.
constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("taslak@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");
const QString ANLATIM = QStringLiteral("Müvekkilim kavşakta kırmızı ışıkta duran araca arkadan çarpan araçtaki "
                                       "yolcuydu. Savcılık yazılı savunma istedi.");

// Holds exactly one citation, one missing item and one note, which the checks on the citations and
// the band count on. The bracketed words in the first point are the same as the missing item.
nlohmann::ordered_json taslak_icerigi()
{
    return nlohmann::ordered_json::parse(R"({
      "hitap": "ASLİYE CEZA MAHKEMESİ\u0027NE",
      "konu": "Şüpheli müvekkilin yazılı savunmasıdır.",
      "bloklar": [
        {"tur": "baslik", "metin": "AÇIKLAMALAR"},
        {"tur": "madde", "metin": "1. Müvekkil [kaza tarihi] günü araçta yalnız yolcuydu."},
        {"tur": "paragraf", "metin": "TCK m. 89 uyarınca taksirle yaralama suçunun faili sürücüdür; yolcunun kusuru yoktur."},
        {"tur": "baslik", "metin": "SONUÇ VE İSTEM"},
        {"tur": "paragraf", "metin": "Müvekkil hakkında kovuşturmaya yer olmadığına karar verilmesini dileriz."},
        {"tur": "sag", "metin": "Müşteki vekili"}
      ],
      "atiflar": [{"tur": "kanun", "metin": "TCK m. 89"}],
      "eksikler": ["kaza tarihi"],
      "notlar": "Kolluk ifadesini dosyaya ekle."
    })");
}

// Non-breaking spaces and outer blanks are removed, so spacer paragraphs become empty strings and
// lines compare by their plain text. Block 0 is the top of the page.
QStringList bloklar(const YaziDuzenleyici& e)
{
    QStringList l;
    for (QTextBlock b = e.sayfa->document()->begin(); b.isValid(); b = b.next())
        l << b.text().replace(QChar(0x00A0), QString()).trimmed();
    return l;
}

class TstTaslakUctanUca : public QObject
{
    Q_OBJECT

    SahteYz yz_;
    YerelSunucu sunucu_;
    YerelSunucu saglayicisiz_;
    std::unique_ptr<SahteKancalar> kancalar_;
    QString dosya_id_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // Skipping here skips the tests as well; cleanupTestCase still runs and must cope with
        // servers that were never started.
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY(yz_.baslat());
        yz_.cevap(QStringLiteral("yz_taslak"), taslak_icerigi());
        // Set before the server starts. saglayicisiz_ is given no address, and that is the whole
        // difference between the two.
        sunucu_.yz_saglayici(yz_.adres());
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY2(saglayicisiz_.baslat(), qPrintable(saglayicisiz_.hata()));
        kancalar_ = std::make_unique<SahteKancalar>();
    }
    void cleanupTestCase()
    {
        kancalar_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.durdur();
        saglayicisiz_.durdur();
    }
    void init() { kancalar_->kutular.clear(); }
    void cleanup()
    {
        // Both tests leave a page with unsaved text, so the closing question is answered in
        // advance and the hook is cleared again afterwards.
        yazi_sorulari::kapanis() = [](QWidget*) { return yazi_sorulari::KapanisCevabi::kaydetme; };
        test_ortami::pencereleri_kapat();
        yazi_sorulari::kapanis() = {};
    }

    void masadan_taslak()
    {
        const auto api = sunucu_.avukat_oturumu(EPOSTA, PAROLA, Kayit{{"ad", "Selin"}, {"soyad", "Arslan"}});
        QVERIFY(api);
        // The client is saved first because the case file names its party by this id.
        const QString muvekkil =
            kayit::metin(api->kisi_kaydet(Kayit{{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}), "id");
        // The letterhead checks rest on these values: Bursa, 2 and Asliye Hukuk give "BURSA 2.
        // ASLİYE HUKUK", and 2026/77 gives the "DOSYA NO" line. The subject "Tazminat" is there to
        // be left out.
        dosya_id_ = kayit::metin(
            api->dosya_kaydet(Kayit{{"yargi_kolu", "hukuk"}, {"birim_il", "Bursa"}, {"birim_no", 2},
                                    {"birim_turu", "Asliye Hukuk"}, {"konu", "Tazminat"},
                                    {"numaralar", Kayit::array({Kayit{{"makam", "ilk_derece"}, {"esas_no", "2026/77"}}})},
                                    {"taraflar", Kayit::array({Kayit{{"kisi_id", ss(muvekkil)}, {"rol", "davaci"},
                                                                     {"muvekkil_mi", true}}})}}),
            "id");
        QVERIFY(!dosya_id_.isEmpty());

        YaziMasasiSayfasi masa;
        masa.resize(1100, 800);
        masa.show();
        // Counted before the click, so that one more open writing proves a new editor, which is
        // then the last in the list.
        const qsizetype once = acik_yazilar::hepsi().size();
        masa.yapay_zeka->click();
        QCOMPARE(acik_yazilar::hepsi().size(), once + 1);
        QPointer<YaziDuzenleyici> e = acik_yazilar::hepsi().last();
        QTRY_VERIFY_WITH_TIMEOUT(e->findChild<yz::TaslakDiyalogu*>(), BEKLEME);
        auto* d = e->findChild<yz::TaslakDiyalogu*>();
        QVERIFY(d->isVisible());
        // The picker is filled by a request; choosing the case file before it has loaded would
        // find no entry for it.
        QTRY_VERIFY_WITH_TIMEOUT(d->dosya_secici->yuklendi_mi(), BEKLEME);
        kutuyu_sec(d->dosya_secici, dosya_id_);
        QCOMPARE(d->dosya_secici->secili().value_or(QString()), dosya_id_);
        d->anlatim->setPlainText(ANLATIM);
        d->yaz_dugmesi->click();

        // Ends on success or on a box, and the next line then fails with the box's own text.
        QTRY_VERIFY_WITH_TIMEOUT(e->yapay_zeka_bandi->isVisible() || !kancalar_->kutular.isEmpty(), BEKLEME);
        QVERIFY2(kancalar_->kutular.isEmpty(), qPrintable(kancalar_->kutular.value(0).metin));
        // The provider was asked with the lawyer's account.
        const auto istekler = yz_.istekler(QStringLiteral("yz_taslak"));
        QCOMPARE(istekler.size(), 1);
        QVERIFY(QString::fromStdString(istekler[0].dump()).contains(QStringLiteral("kırmızı ışıkta")));

        // The case file became the editor's and its letterhead heads the draft, without the
        // subject and explanation lines; the draft's subject follows.
        QVERIFY(e->dosya().has_value());
        QCOMPARE(kayit::metin(*e->dosya(), "id"), dosya_id_);
        const QStringList b = bloklar(*e);
        QVERIFY2(b.value(0).startsWith(QStringLiteral("BURSA 2. ASLİYE HUKUK")), qPrintable(b.join('|')));
        QVERIFY(b.contains(QStringLiteral("DOSYA NO : 2026/77 E.")));
        // Comparing the whole filtered list allows one KONU line, so a letterhead that still
        // brought "KONU : Tazminat" would fail.
        QCOMPARE(b.filter(QRegularExpression(QStringLiteral("^KONU"))),
                 QStringList{"KONU : Şüpheli müvekkilin yazılı savunmasıdır."});
        // The colon marks the letterhead's line; the draft's own heading "AÇIKLAMALAR" has none
        // and may stay.
        QVERIFY(!b.contains(QStringLiteral("AÇIKLAMALAR :")));
        // The letterhead takes the place of the draft's salutation, so the two courts do not both
        // appear.
        QVERIFY(!b.contains(QStringLiteral("ASLİYE CEZA MAHKEMESİ'NE")));
        QCOMPARE(e->baslik->text(), QStringLiteral("Şüpheli müvekkilin yazılı savunmasıdır."));

        // The statute citation is marked as the server named it.
        const QTextCursor atif = e->sayfa->document()->find(QStringLiteral("TCK m. 89"));
        QVERIFY(!atif.isNull());
        QTextCursor c(e->sayfa->document());
        // One past the start, because charFormat() describes the character before the cursor.
        c.setPosition(atif.selectionStart() + 1);
        // The mask removes the alpha channel, so the colours are compared by red, green and blue
        // alone.
        QCOMPARE(c.charFormat().background().color().rgb() & 0xFFFFFF,
                 renk_q(QStringLiteral("vurgu-dogrulanmadi")).rgb() & 0xFFFFFF);
        QCOMPARE(e->son_atiflar().size(), 1u);
        // The scripted citation has just "tur" and "metin", so this field was worked out from "TCK
        // m. 89" after the provider answered.
        QCOMPARE(kayit::metin(e->son_atiflar()[0], "kanun"), QStringLiteral("TCK"));

        QVERIFY(e->yapay_zeka_bandi->ozet->text().contains(QStringLiteral("1 eksik bilgi · 1 not")));
        QVERIFY(!e->yapay_zeka_bandi->ayrintilar_acik());
        // In the page only: changed and not saved.
        QVERIFY(e->degisti());
        QVERIFY(!e->yazi_id().has_value());
    }

    // Without a provider: the dialog opens, the draft gives the reason, the dialog keeps the
    // account and the page what it held.
    void saglayici_yok()
    {
        QVERIFY(saglayicisiz_.avukat_oturumu(EPOSTA, PAROLA));
        auto* e = new YaziDuzenleyici;
        e->setAttribute(Qt::WA_DeleteOnClose);
        e->show();
        // Gives the page something to lose; an empty page would look unchanged even if a failed
        // draft had cleared it.
        e->sayfa->insertPlainText(QStringLiteral("Elle yazılmış giriş."));
        const QString html = e->sayfa->toHtml();
        e->taslak_eylemi->trigger();
        // The dialog is expected even here: the missing provider shows when the draft is
        // requested, not when the dialog opens.
        QTRY_VERIFY_WITH_TIMEOUT(e->findChild<yz::TaslakDiyalogu*>(), BEKLEME);
        auto* d = e->findChild<yz::TaslakDiyalogu*>();
        d->anlatim->setPlainText(ANLATIM);
        d->yaz_dugmesi->click();
        QTRY_VERIFY_WITH_TIMEOUT(!kancalar_->kutular.isEmpty(), BEKLEME);
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(kancalar_->kutular[0].metin, metin(QStringLiteral("yz_kapali")));
        QVERIFY(d->isVisible());
        QCOMPARE(d->anlatim->toPlainText(), ANLATIM);
        QVERIFY(d->yaz_dugmesi->isEnabled());
        // Compares the HTML rather than the text, so a change in formatting alone would be caught
        // too.
        QCOMPARE(e->sayfa->toHtml(), html);
        QVERIFY(!e->yapay_zeka_bandi->isVisible());
    }
};

AVELORA_TEST(TstTaslakUctanUca)
} // namespace tst_taslak_uctan_uca

#include "tst_taslak_uctan_uca.moc"
