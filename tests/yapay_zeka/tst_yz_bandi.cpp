// The AI band: the summary with the counts of missing items and notes and the colour key, the
// details (missing items escaped, the note, the warning always), folding, closing, its buttons'
// texts and tooltips, and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "stil.h"
#include "test_ortami.h"
#include "yapay_zeka/taslak.h"
#include "yapay_zeka/yz_bandi.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_yz_bandi {

// The words of a rich text as a reader sees them.
QString duz_metin(const QString& html)
{
    // Reading the markup back through QTextDocument drops tags and decodes entities, so the tests
    // compare wording and not styling. No non-breaking space can be left in the result, so
    // expected texts are written with ordinary spaces. Paragraphs and list items come out as
    // separate lines.
    QTextDocument b;
    b.setHtml(html);
    return b.toPlainText().replace(QChar(0x00A0), u' ');
}

// Qt Test runs the private slots as test functions, and a slot ending in _data fills the rows for
// the slot it is named after. The HTML builders are called without a widget in ozet() and
// ayrintilar(); the later tests put a real band into a window.
class TstYzBandi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // Qt Test calls this after each test function and each data row, also when a check has ended
    // the test early, so no window is carried into the next one.
    void cleanup() { test_ortami::pencereleri_kapat(); }

    // The four rows cover the combinations of missing items and a note: both, one without the
    // other, and neither.
    void ozet_data()
    {
        QTest::addColumn<Kayit>("taslak");
        QTest::addColumn<QString>("beklenen");
        // Both constants carry their own separators and spaces. The opening ends in a separator,
        // so when nothing is counted the colour key follows it directly, with no empty part
        // between them.
        const QString bas = QStringLiteral("Yapay zekâ taslağı · kontrol etmeden gönderme  ·  ");
        const QString anahtar = QStringLiteral(" bulunamayan karar   kanun maddesi   kütüphanede ");
        QTest::newRow("üç eksik ve not")
            << Kayit::parse(R"({"eksikler":["Kaza tarihi","Plaka","Tanık adı"],"notlar":"Tanığı dinletmeyi düşün."})")
            << bas + QStringLiteral("3 eksik bilgi · 1 not  ·  ") + anahtar;
        // A note of two spaces counts as no note: the line says "1 eksik bilgi" and has no "1
        // not".
        QTest::newRow("yalnız eksik") << Kayit::parse(R"({"eksikler":["Plaka"],"notlar":"  "})")
                                      << bas + QStringLiteral("1 eksik bilgi  ·  ") + anahtar;
        QTest::newRow("yalnız not") << Kayit::parse(R"({"eksikler":[],"notlar":"Not"})")
                                    << bas + QStringLiteral("1 not  ·  ") + anahtar;
        // An empty record has neither field, and that must read the same as nothing missing and no
        // note.
        QTest::newRow("hiçbiri") << Kayit::parse(R"({})") << bas + anahtar;
    }
    void ozet()
    {
        QFETCH(Kayit, taslak);
        QFETCH(QString, beklenen);
        const QString html = yz::YzBandi::ozet_html(taslak);
        QCOMPARE(duz_metin(html), beklenen);
        QVERIFY(html.startsWith(QStringLiteral("<b>Yapay zekâ taslağı</b>")));
        // The key's labels sit on their highlight colours, in this order.
        const qsizetype yok = html.indexOf(renk(QStringLiteral("vurgu-karar-yok")));
        // The comparison below is strict, so it also fails if two of these names gave the same
        // colour: both searches would then find the same first position. A colour that isn't there
        // gives -1 and fails too.
        const qsizetype kanun = html.indexOf(renk(QStringLiteral("vurgu-dogrulanmadi")));
        const qsizetype var = html.indexOf(renk(QStringLiteral("vurgu-karar-var")));
        QVERIFY(yok > 0 && kanun > yok && var > kanun);
        QVERIFY(html.indexOf(QStringLiteral("bulunamayan karar")) > yok);
    }

    void ayrintilar()
    {
        // The inputs hold characters that mean something in HTML. Without escaping, "<tarihi>"
        // would be parsed as a tag and vanish from the plain text, and "<i>Tanık</i>" would lose
        // its tags.
        const Kayit t = Kayit::parse(R"({"eksikler":["Kaza <tarihi>","Plaka & il"],"notlar":"<i>Tanık</i> dinlensin."})");
        const QString html = yz::YzBandi::ayrinti_html(t);
        QCOMPARE(duz_metin(html),
                 QStringLiteral("Eksik bilgiler (metinde [köşeli ayraçla] yer bırakıldı):\nKaza <tarihi>\nPlaka & il\n\n"
                                "Not: <i>Tanık</i> dinlensin.\n\nUyarı: ") +
                     yz::UYARI);
        // The plain text can't show how the item was written, so the raw markup is checked once
        // for the entities and the list element.
        QVERIFY(html.contains(QStringLiteral("<li>Kaza &lt;tarihi&gt;</li>")));
        // Without missing items or a note the warning stands alone.
        QCOMPARE(duz_metin(yz::YzBandi::ayrinti_html(Kayit::object())), QStringLiteral("Uyarı: ") + yz::UYARI);
    }

    void uyari_metni()
    {
        // This pins the wording itself. The other tests compare against the constant yz::UYARI and
        // would accept a changed text, so an edit to the warning must be repeated here.
        QCOMPARE(yz::UYARI,
                 QStringLiteral("Bu metin yapay zekâ yardımıyla hazırlandı; kontrol etmeden mahkemeye ya da müvekkile "
                                "gönderme. Avukat, görevini özen ve doğrulukla yerine getirmekle yükümlüdür (Avukatlık "
                                "Kanunu m. 34); TBB'nin yapay zekâ kullanımı tavsiye rehberi de çıktının avukat "
                                "denetiminden geçmesini ister. Anthropic'in kullanım politikası hukuku yüksek riskli alan "
                                "sayar ve nitelikli bir kişinin incelemesini şart koşar. Metin işlenirken yurt dışına "
                                "(ABD) gönderildi; kişisel verilerin yurt dışına aktarımı KVKK m. 9'a tabidir."));
    }

    // Hidden until filled; filling shows it folded, with the new texts; the details fold open and
    // shut with the button's arrow; "✕" hides it; the two other buttons only signal.
    void dugmeler()
    {
        // The window lives on the stack and takes ownership of the band when the band is added to
        // its layout, so the band needs no delete.
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* bant = new yz::YzBandi;
        d->addWidget(bant);
        pencere.resize(900, 200);
        pencere.show();
        QCOMPARE(bant->objectName(), QStringLiteral("yz_bant"));
        // The window is already shown at this point, so a false result comes from the band being
        // hidden and not from an unshown parent.
        QVERIFY(!bant->isVisible());
        QCOMPARE(bant->ayrinti_dugmesi->toolTip(), QStringLiteral("Uyarı, eksik bilgiler ve not"));
        QCOMPARE(bant->maddeler_dugmesi->text(), QStringLiteral(" Kanun maddeleri"));
        QCOMPARE(bant->maddeler_dugmesi->toolTip(),
                 QStringLiteral("Taslaktaki kanun maddelerinin resmî metni (mevzuat.gov.tr)"));
        QCOMPARE(bant->vurgu_dugmesi->text(), QStringLiteral("Vurguları kaldır"));
        QCOMPARE(bant->vurgu_dugmesi->toolTip(), QStringLiteral("Atıf vurgularını siler (dışa aktarılan dosyada zaten yoktur)"));
        QCOMPARE(bant->kapat_dugmesi->text(), QStringLiteral("✕"));
        QCOMPARE(bant->kapat_dugmesi->toolTip(), QStringLiteral("Bandı kapat"));
        // All four buttons must share one object name, whatever their text.
        for (QPushButton* b : {bant->ayrinti_dugmesi, bant->maddeler_dugmesi, bant->vurgu_dugmesi, bant->kapat_dugmesi})
            QCOMPARE(b->objectName(), QStringLiteral("baglanti"));

        // One missing item and a note, so both counts appear in the summary and the item can be
        // looked for in the details.
        bant->doldur(Kayit::parse(R"({"eksikler":["Plaka"],"notlar":"Not"})"));
        QVERIFY(bant->isVisible());
        QVERIFY(!bant->ayrintilar->isVisible());
        QCOMPARE(bant->ayrinti_dugmesi->text(), QStringLiteral("Ayrıntılar ▾"));
        QVERIFY(duz_metin(bant->ozet->text()).contains(QStringLiteral("1 eksik bilgi · 1 not")));
        // click() runs the connected slots before it returns, so the new state can be checked at
        // once, without waiting for events.
        bant->ayrinti_dugmesi->click();
        QVERIFY(bant->ayrintilar->isVisible());
        QCOMPARE(bant->ayrinti_dugmesi->text(), QStringLiteral("Ayrıntılar ▴"));
        QVERIFY(duz_metin(bant->ayrintilar->text()).contains(QStringLiteral("Plaka")));

        // A second draft replaces the texts and folds the details again.
        bant->doldur(Kayit::parse(R"({"eksikler":[],"notlar":""})"));
        // The click above left the details open, so this shows that doldur() folds them itself and
        // does not just keep an earlier folded state.
        QVERIFY(!bant->ayrintilar->isVisible());
        QCOMPARE(bant->ayrinti_dugmesi->text(), QStringLiteral("Ayrıntılar ▾"));
        QVERIFY(!duz_metin(bant->ozet->text()).contains(QStringLiteral("eksik")));
        // The first draft's item must be gone from the details as well as from the summary;
        // otherwise the user would read the old draft's gaps under the new one.
        QVERIFY(!duz_metin(bant->ayrintilar->text()).contains(QStringLiteral("Plaka")));

        // The spies must exist before the clicks, because a QSignalSpy records just what is
        // emitted after its construction.
        QSignalSpy maddeler(bant, &yz::YzBandi::maddeler_istendi);
        QSignalSpy vurgular(bant, &yz::YzBandi::vurgular_kaldirilsin);
        bant->maddeler_dugmesi->click();
        bant->vurgu_dugmesi->click();
        QCOMPARE(maddeler.size(), 1);
        QCOMPARE(vurgular.size(), 1);
        // Asking for the articles or for the highlights to be removed must leave the band in
        // place; the close button is what hides it.
        QVERIFY(bant->isVisible());
        bant->kapat_dugmesi->click();
        QVERIFY(!bant->isVisible());
    }

    // A long summary is cut instead of widening the window.
    void ozet_pencereyi_genisletmez()
    {
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* bant = new yz::YzBandi;
        d->addWidget(bant);
        QStringList cok;
        // Sixty items, "eksik 0" to "eksik 59", give the details far more text than a real window
        // line could hold.
        for (int i = 0; i < 60; ++i)
            cok << QStringLiteral("eksik %1").arg(i);
        Kayit t = Kayit::object();
        t["eksikler"] = Kayit::array();
        for (const QString& e : cok)
            t["eksikler"].push_back(ss(e));
        t["notlar"] = "çok uzun bir not";
        bant->doldur(t);
        // The minimum width is what a layout passes up to the window, so a label that demanded
        // room for its full text would show here. The window need not be shown for this.
        QVERIFY(bant->minimumSizeHint().width() < 700);
    }

    void erisim()
    {
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* bant = new yz::YzBandi;
        d->addWidget(bant);
        pencere.resize(1000, 300);
        pencere.show();
        bant->doldur(Kayit::parse(R"({"eksikler":["Plaka"],"notlar":"Not"})"));
        // Folded details are not visible, so they are opened first to have their label on screen
        // during the sweep.
        bant->ayrintilari_ac(true);
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        ERISIM_EKSIKSIZ(&pencere);
        // The button's text is the bare sign "✕", which says nothing useful when read aloud, so
        // the accessible name must carry the words of the tooltip.
        QCOMPARE(bant->kapat_dugmesi->accessibleName(), QStringLiteral("Bandı kapat"));
    }
};

AVELORA_TEST(TstYzBandi)
} // namespace tst_yz_bandi

#include "tst_yz_bandi.moc"
