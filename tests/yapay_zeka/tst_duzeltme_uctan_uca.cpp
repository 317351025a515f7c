// Correction end to end: a lawyer corrects a writing in the real editor against the local server
// started with the scripted AI provider; the corrected word keeps its bold, one undo takes the
// correction back and nothing is saved by itself. Against a server without a provider the
// correction and the revision show why they cannot run, and the page loses nothing.
#include "test_kaydi.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_yz.h"
#include "test_ortami.h"
#include "yapay_zeka/duzeltme.h"
#include "yazi/yazi_duzenleyici.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_duzeltme_uctan_uca {

namespace {

// Runs the correction and the revision in a real editor against two local servers, one told the
// address of the scripted provider and one told none. The preview and instruction questions are
// answered by hooks set once for the whole run, and message boxes are recorded by the fake hooks,
// so nothing waits for a user. A test logs in, opens an editor on GOVDE, starts the action and
// waits for a preview or a box. The page is then compared with a copy taken before the action. The
// preview counter and the recorded boxes are shared between tests and cleared before each one.
constexpr int BEKLEME = 20000;
const QString EPOSTA = QStringLiteral("duzeltme@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

const QString GOVDE = QStringLiteral("<p>Sayın Mahkemeye</p><p>Davacı <b>vekilı</b> olarak beyan ederiz ki kira "
                                     "bedeli odenmemistir.</p><p></p><p>Saygılarımla</p>");

// Lists the text of each paragraph, empty ones included, so a blank paragraph that moved or
// vanished shows up. Formatting is not part of the list; kalin_mi checks that separately.
QStringList bloklar(const QTextDocument* belge)
{
    QStringList l;
    for (QTextBlock b = belge->begin(); b.isValid(); b = b.next())
        l << b.text();
    return l;
}

// Whether every character of `parca` in the page is bold.
bool kalin_mi(const QTextDocument* belge, const QString& parca)
{
    // A missing text gives a null cursor and counts as not bold. A negative check therefore proves
    // something only once the text is known to be in the page.
    const QTextCursor bulunan = belge->find(parca);
    if (bulunan.isNull())
        return false;
    QTextCursor c(const_cast<QTextDocument*>(belge));
    // charFormat() describes the character before the cursor, so the walk starts one past the
    // selection's start. In GOVDE "vekilı" spans 23 to 29, and positions 24 to 29 read its six
    // letters.
    for (int p = bulunan.selectionStart() + 1; p <= bulunan.selectionEnd(); ++p) {
        c.setPosition(p);
        if (c.charFormat().fontWeight() < QFont::Bold)
            return false;
    }
    return true;
}

} // namespace

class TstDuzeltmeUctanUca : public QObject
{
    Q_OBJECT

    SahteYz yz_;
    YerelSunucu sunucu_;
    YerelSunucu saglayicisiz_;
    std::unique_ptr<SahteKancalar> kancalar_;
    int onizleme_ = 0;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // A skip in initTestCase skips the test functions too, but cleanupTestCase still runs and
        // then meets a null kancalar_.
        if (YerelSunucu::program().isEmpty())
            QSKIP("this build has no local server");
        QVERIFY(yz_.baslat());
        sunucu_.yz_saglayici(yz_.adres());
        QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata()));
        QVERIFY2(saglayicisiz_.baslat(), qPrintable(saglayicisiz_.hata()));
        kancalar_ = std::make_unique<SahteKancalar>();
        // Returning true accepts the preview with its argument untouched. The lambda holds `this`,
        // so cleanupTestCase has to clear the hook before the object goes.
        yz::duzeltme_sorulari::onizleme() = [this](yz::DuzeltOnizleme&) {
            ++onizleme_;
            return true;
        };
        yz::duzeltme_sorulari::talimat() = [](QWidget*) { return std::optional<QString>(QStringLiteral("daha kısa yaz")); };
    }
    void cleanupTestCase()
    {
        yz::duzeltme_sorulari::onizleme() = {};
        yz::duzeltme_sorulari::talimat() = {};
        kancalar_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.durdur();
        saglayicisiz_.durdur();
    }
    void init()
    {
        kancalar_->kutular.clear();
        onizleme_ = 0;
    }
    void cleanup()
    {
        // The closing question needs its answer before the windows are closed, because a test can
        // end with a changed page.
        yazi_sorulari::kapanis() = [](QWidget*) { return yazi_sorulari::KapanisCevabi::kaydetme; };
        test_ortami::pencereleri_kapat();
        yazi_sorulari::kapanis() = {};
    }

    void yazim_duzeltme()
    {
        QVERIFY(sunucu_.avukat_oturumu(EPOSTA, PAROLA));
        // The model corrects the non-blank paragraphs the server sends it.
        yz_.cevap(QStringLiteral("yz_duzelt"),
                  {{"paragraflar",
                    {"Sayın Mahkemeye", "Davacı vekili olarak beyan ederiz ki kira bedeli ödenmemiştir.",
                     "Saygılarımla"}}});
        auto* e = new YaziDuzenleyici(QString(), QString(), nullptr, GOVDE);
        e->setAttribute(Qt::WA_DeleteOnClose);
        e->show();
        QTRY_VERIFY_WITH_TIMEOUT(e->sayfa->toPlainText().contains(QStringLiteral("vekilı")), BEKLEME);
        QTextDocument* belge = e->sayfa->document();
        // Taken before the correction starts, as the list the undo must bring back.
        const QStringList once = bloklar(belge);
        QVERIFY(kalin_mi(belge, QStringLiteral("vekilı")));

        yz::yaziyi_duzelt(e, e->sayfa);
        // Waits for either outcome, so a failure ends the wait at once and the next check prints
        // the box's text instead of a bare timeout.
        QTRY_VERIFY_WITH_TIMEOUT(onizleme_ > 0 || !kancalar_->kutular.isEmpty(), BEKLEME);
        QVERIFY2(kancalar_->kutular.isEmpty(), qPrintable(kancalar_->kutular.value(0).metin));
        QCOMPARE(onizleme_, 1);
        // The provider was asked with the page's text.
        const auto istekler = yz_.istekler(QStringLiteral("yz_duzelt"));
        QCOMPARE(istekler.size(), 1);
        // Looks for the uncorrected spelling, which the scripted answer does not contain, so it
        // can only come from the page.
        QVERIFY(QString::fromStdString(istekler[0].dump()).contains(QStringLiteral("bedeli odenmemistir")));

        // Three answers go back into four paragraphs: the first two into blocks 0 and 1, the third
        // into block 3, with the empty block 2 left where it was.
        QCOMPARE(bloklar(belge), (QStringList{"Sayın Mahkemeye",
                                              "Davacı vekili olarak beyan ederiz ki kira bedeli ödenmemiştir.", "",
                                              "Saygılarımla"}));
        // The replaced letter itself must be bold, not just the five kept ones, and the bold must
        // not spread to the corrected word later in the same paragraph.
        QVERIFY(kalin_mi(belge, QStringLiteral("vekili")));
        QVERIFY(!kalin_mi(belge, QStringLiteral("ödenmemiştir")));
        // In the page, not on the server: the writing is changed and still unsaved.
        QVERIFY(e->degisti());
        QVERIFY(!e->yazi_id().has_value());
        belge->undo();
        QCOMPARE(bloklar(belge), once);
        QVERIFY(kalin_mi(belge, QStringLiteral("vekilı")));
    }

    // Without a provider: the reason, and the page as it was.
    void saglayici_yok_data()
    {
        QTest::addColumn<bool>("yeniden_yaz");
        QTest::newRow("yazım düzeltme") << false;
        QTest::newRow("seçili kısmı yeniden yaz") << true;
    }
    void saglayici_yok()
    {
        QFETCH(bool, yeniden_yaz);
        QVERIFY(saglayicisiz_.avukat_oturumu(EPOSTA, PAROLA));
        auto* e = new YaziDuzenleyici(QString(), QString(), nullptr, GOVDE);
        e->setAttribute(Qt::WA_DeleteOnClose);
        e->show();
        QTRY_VERIFY_WITH_TIMEOUT(e->sayfa->toPlainText().contains(QStringLiteral("vekilı")), BEKLEME);
        const QString html = e->sayfa->toHtml();
        if (yeniden_yaz) {
            e->sayfa->selectAll();
            yz::secimi_yeniden_yaz(e, e->sayfa, std::nullopt);
        } else {
            yz::yaziyi_duzelt(e, e->sayfa, true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!kancalar_->kutular.isEmpty(), BEKLEME);
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(kancalar_->kutular[0].metin, metin(QStringLiteral("yz_kapali")));
        QCOMPARE(onizleme_, 0);
        QCOMPARE(e->sayfa->toHtml(), html);
        // Retried, because the waiting box may still be on its way out when the warning is
        // recorded.
        QTRY_VERIFY(!e->findChild<QMessageBox*>(QStringLiteral("yz_bekleme")));
    }
};

AVELORA_TEST(TstDuzeltmeUctanUca)
} // namespace tst_duzeltme_uctan_uca

#include "tst_duzeltme_uctan_uca.moc"
