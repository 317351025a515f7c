// Correction and revision against a scripted server: which paragraphs are sent, what each kind
// of answer shows, applying only the ticked suggestions in one undo step with the formats of the
// characters that stay, answers to a page that changed meanwhile, the preview's look and
// keyboard use, and the word marking.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"
#include "yapay_zeka/duzeltme.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_duzeltme {

namespace {

// A page from markup: lines are paragraphs; *bold*, /italic/, _underlined_.
void sayfaya_yaz(QTextEdit* sayfa, const QString& isaretli)
{
    // Writes character by character with the three looks set each time, so none leaks in from the
    // previous character. The markers cannot stand as literal text: "1/2" would lose its slash and
    // switch italics on.
    QTextDocument* belge = sayfa->document();
    belge->clear();
    QTextCursor c(belge);
    // The switches are not reset at a line end, so an opened marker carries on into the next
    // paragraph until it is closed.
    bool kalin = false, egik = false, alti = false;
    for (const QChar ch : isaretli) {
        if (ch == u'*') { kalin = !kalin; continue; }
        if (ch == u'/') { egik = !egik; continue; }
        if (ch == u'_') { alti = !alti; continue; }
        if (ch == u'\n') { c.insertBlock(); continue; }
        QTextCharFormat f;
        f.setFontWeight(kalin ? QFont::Bold : QFont::Normal);
        f.setFontItalic(egik);
        f.setFontUnderline(alti);
        c.insertText(QString(ch), f);
    }
    // Drops the steps made by building the page, so an undo afterwards can only take back what the
    // test or the tested code did. Checks on isUndoAvailable() rest on this.
    belge->clearUndoRedoStacks();
}

// The page back as markup, one marker per change of look.
QString isaretli(const QTextDocument* belge)
{
    QStringList satirlar;
    for (QTextBlock b = belge->begin(); b.isValid(); b = b.next()) {
        QString s;
        bool kalin = false, egik = false, alti = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const bool k = f.fontWeight() >= QFont::Bold, e = f.fontItalic(), a = f.fontUnderline();
            if (k != kalin) { s += u'*'; kalin = k; }
            if (e != egik) { s += u'/'; egik = e; }
            if (a != alti) { s += u'_'; alti = a; }
            s += it.fragment().text();
        }
        if (kalin) s += u'*';
        if (egik) s += u'/';
        if (alti) s += u'_';
        satirlar << s;
    }
    return satirlar.join(u'\n');
}

// The paragraph texts without formats. A line break inside a paragraph stays in the text as
// QChar::LineSeparator, so it is not mistaken for a paragraph break.
QStringList bloklar(const QTextDocument* belge)
{
    QStringList l;
    for (QTextBlock b = belge->begin(); b.isValid(); b = b.next())
        l << b.text();
    return l;
}

QByteArray paragraflar_json(const QStringList& l)
{
    Kayit k = Kayit::array();
    for (const QString& m : l)
        k.push_back(ss(m));
    return QByteArray::fromStdString(Kayit{{"paragraflar", k}}.dump());
}

std::vector<KayitliIstek> istekler(const SahteSunucu& s, const QString& yol)
{
    std::vector<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.cozulmus_yol == yol)
            l.push_back(i);
    return l;
}

// The opening tag of a deletion as _fark_html() must write it, character by character. The colours
// are looked up on each call, not fixed in the expectation.
QString sil_ac()
{
    return QStringLiteral("<span style=\"background-color:%1; color:%2; text-decoration:line-through;\">")
        .arg(renk(QStringLiteral("sure-bg")), renk(QStringLiteral("sure-ink")));
}

QString ekle_ac()
{
    return QStringLiteral("<span style=\"background-color:%1; color:%2;\">")
        .arg(renk(QStringLiteral("evrak-bg")), renk(QStringLiteral("evrak-ink")));
}

} // namespace

// The tests script the two questions instead of clicking through them: init() installs hooks for
// the preview and the instruction, a test sets kabul_, kaldirilacak_ and talimat_ before it starts
// a run, and the hooks read these and record what was shown. Message boxes land in
// kancalar_->kutular.
class TstDuzeltme : public QObject
{
    Q_OBJECT

    std::unique_ptr<SahteSunucu> sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    std::unique_ptr<QWidget> pencere_;
    // Owned by pencere_. A QPointer, because one test deletes the page in the middle of a run and
    // the pointer must not dangle.
    QPointer<QTextEdit> sayfa_;
    // The preview hook's script and record.
    bool kabul_ = true;
    // Indexes into the preview's check boxes, so they count suggestions and not paragraphs of the
    // page.
    QList<int> kaldirilacak_;
    int onizleme_sayisi_ = 0;
    QString onizleme_basligi_;
    // The old and the new side of each card, as its labels hold them, markup included.
    QList<std::pair<QString, QString>> onizleme_girisleri_;
    // No value stands for an instruction dialog that was cancelled.
    std::optional<QString> talimat_;
    int talimat_sayisi_ = 0;

    // True once a run has shown its result, be it a box or the preview. The counter rises inside
    // the hook, before anything is applied; the tests compare the page right after waiting, so
    // they depend on the suggestions being applied in the same event turn.
    bool bitti() const { return !kancalar_->kutular.isEmpty() || onizleme_sayisi_ > 0; }

private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        // The server comes first because the client needs its address; the question hooks come
        // last. cleanup() takes everything down in the reverse order.
        sunucu_ = std::make_unique<SahteSunucu>();
        kancalar_ = std::make_unique<SahteKancalar>();
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"tur", "avukat"}, {"ad", "Test"}});
        pencere_ = std::make_unique<QWidget>();
        sayfa_ = new QTextEdit(pencere_.get());
        pencere_->show();
        kabul_ = true;
        kaldirilacak_.clear();
        onizleme_sayisi_ = 0;
        onizleme_basligi_.clear();
        onizleme_girisleri_.clear();
        talimat_ = QStringLiteral("daha kısa yaz");
        talimat_sayisi_ = 0;
        yz::duzeltme_sorulari::onizleme() = [this](yz::DuzeltOnizleme& d) {
            ++onizleme_sayisi_;
            onizleme_basligi_ = d.windowTitle();
            for (QFrame* k : d.findChildren<QFrame*>(QStringLiteral("kart"))) {
                const QList<QLabel*> m = k->findChildren<QLabel*>();
                // A card's labels are "Şimdi", the old text, "Öneri" and the new text, hence 1 and
                // 3. value() keeps a card with fewer labels from being read beyond its end.
                onizleme_girisleri_.append({m.value(1) ? m[1]->text() : QString(), m.value(3) ? m[3]->text() : QString()});
            }
            for (int i : kaldirilacak_)
                d.kutular().at(i)->setChecked(false);
            return kabul_;
        };
        yz::duzeltme_sorulari::talimat() = [this](QWidget*) {
            ++talimat_sayisi_;
            return talimat_;
        };
    }
    void cleanup()
    {
        // The hooks capture this. Left installed, they would call into a test object that may be
        // gone when other tests open a preview.
        yz::duzeltme_sorulari::onizleme() = {};
        yz::duzeltme_sorulari::talimat() = {};
        pencere_.reset();
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        kancalar_.reset();
        sunucu_.reset();
    }

    // ---- The character-level edit keeps the looks of what stays.

    void blogu_degistir_data()
    {
        // The rows fix which look new text gets: that of the text it replaces, or, for a pure
        // insertion, that of the character before it. Text that stays keeps its own look.
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("kalın kelimede bir harf") << "Davacı *vekilı* beyan eder." << "Davacı vekili beyan eder."
                                                 << "Davacı *vekili* beyan eder.";
        QTest::newRow("kalın kelimenin sonuna ek") << "*Karar* verildi" << "Kararı verildi" << "*Kararı* verildi";
        // Nothing stands before the insertion in this paragraph, so "Sayın " takes the look of the
        // letter after it, bold, not that of the previous paragraph.
        QTest::newRow("paragraf başına ekleme") << "*Mahkeme*ye" << "Sayın Mahkemeye" << "*Sayın Mahkeme*ye";
        QTest::newRow("paragraf başında değiştirme") << "*x*yz" << "Ayz" << "*A*yz";
        QTest::newRow("eğik kelime silindi") << "*kalın* /eğik/ düz" << "kalın düz" << "*kalın* düz";
        QTest::newRow("altı çizili araya yeni") << "_itiraz_ süresi" << "itirazın süresi" << "_itirazın_ süresi";
        // X replaces a bold b between two plain letters and stays bold; the italic d further on is
        // untouched.
        QTest::newRow("iki yanı korunur") << "a*b*c /d/ e" << "aXc d e" << "a*X*c /d/ e";
        // Emptying removes the text but not the paragraph: the neighbours stay separated by an
        // empty one.
        QTest::newRow("boşalan paragraf") << "*sil*" << "" << "";
    }
    void blogu_degistir()
    {
        QFETCH(QString, once);
        QFETCH(QString, yeni);
        QFETCH(QString, sonra);
        // The plain paragraphs on both sides would show an edit that reaches over a paragraph end.
        sayfaya_yaz(sayfa_, QStringLiteral("Önceki paragraf\n") + once + QStringLiteral("\nSonraki paragraf"));
        QTextDocument* belge = sayfa_->document();
        QTextCursor c(belge);
        // _blogu_degistir() may make several small edits through this cursor. The caller's edit
        // block joins them, so that the single undo below restores the old text.
        c.beginEditBlock();
        yz::_blogu_degistir(c, belge->findBlockByNumber(1), yeni);
        c.endEditBlock();
        QCOMPARE(isaretli(belge), QStringLiteral("Önceki paragraf\n") + sonra + QStringLiteral("\nSonraki paragraf"));
        belge->undo();
        QCOMPARE(isaretli(belge), QStringLiteral("Önceki paragraf\n") + once + QStringLiteral("\nSonraki paragraf"));
        QVERIFY(!belge->isUndoAvailable());
    }

    // ---- Correction

    // One letter corrected inside a bold word: the whole word stays bold and one undo takes the
    // correction back.
    void kalin_kelime_tek_geri_al()
    {
        sayfaya_yaz(sayfa_, QStringLiteral("Sayın Mahkemeye\nDavacı *vekilı* olarak beyan ederiz.\nSaygılarımla"));
        // The answer lists every paragraph that was sent, changed or not, in the same order; the
        // position is what pairs a suggestion with its paragraph. Here the middle one alone
        // differs, by one letter.
        sunucu_->yanit("POST", "/yz/duzelt", 200,
                       paragraflar_json({"Sayın Mahkemeye", "Davacı vekili olarak beyan ederiz.", "Saygılarımla"}));
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QTRY_VERIFY(bitti());
        QCOMPARE(onizleme_sayisi_, 1);
        QCOMPARE(onizleme_basligi_, QStringLiteral("Yazım düzeltme önerileri"));
        QVERIFY(kancalar_->kutular.isEmpty());
        QCOMPARE(isaretli(sayfa_->document()),
                 QStringLiteral("Sayın Mahkemeye\nDavacı *vekili* olarak beyan ederiz.\nSaygılarımla"));
        QVERIFY(sayfa_->document()->isUndoAvailable());
        sayfa_->document()->undo();
        QCOMPARE(isaretli(sayfa_->document()),
                 QStringLiteral("Sayın Mahkemeye\nDavacı *vekilı* olarak beyan ederiz.\nSaygılarımla"));
        QVERIFY(!sayfa_->document()->isUndoAvailable());
    }

    // A selection sends the paragraphs it touches, whole; without one the whole page goes.
    void gonderilen_paragraflar_data()
    {
        // The first pair is the anchor of the selection and the second its end, each a paragraph
        // number and an offset in it; -1 stands for no selection.
        QTest::addColumn<int>("bas_blok");
        QTest::addColumn<int>("bas_ofset");
        QTest::addColumn<int>("son_blok");
        QTest::addColumn<int>("son_ofset");
        QTest::addColumn<bool>("uslup");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList hepsi{"Birinci paragraf.", "İkinci paragraf burada.", "Üçüncü paragraf.",
                                "Dördüncü paragraf da var.", "Beşinci."};
        QTest::newRow("ikinci ortasından dördüncüye") << 1 << 7 << 3 << 4 << false << hepsi.mid(1, 3);
        // The anchor lies behind the cursor, as after dragging upwards; the paragraphs are still
        // sent in page order.
        QTest::newRow("tersten seçim, üslupla") << 3 << 4 << 1 << 7 << true << hepsi.mid(1, 3);
        QTest::newRow("tek paragrafın içi") << 2 << 2 << 2 << 5 << false << hepsi.mid(2, 1);
        QTest::newRow("seçimsiz bütün sayfa") << -1 << 0 << -1 << 0 << true << hepsi;
    }
    void gonderilen_paragraflar()
    {
        QFETCH(int, bas_blok);
        QFETCH(int, bas_ofset);
        QFETCH(int, son_blok);
        QFETCH(int, son_ofset);
        QFETCH(bool, uslup);
        QFETCH(QStringList, beklenen);
        sayfaya_yaz(sayfa_, QStringLiteral("Birinci paragraf.\nİkinci paragraf burada.\nÜçüncü paragraf.\n"
                                           "Dördüncü paragraf da var.\nBeşinci."));
        QTextDocument* belge = sayfa_->document();
        if (bas_blok >= 0) {
            QTextCursor c(belge);
            c.setPosition(belge->findBlockByNumber(bas_blok).position() + bas_ofset);
            c.setPosition(belge->findBlockByNumber(son_blok).position() + son_ofset, QTextCursor::KeepAnchor);
            sayfa_->setTextCursor(c);
        }
        sunucu_->yanit("POST", "/yz/duzelt", 200, paragraflar_json(beklenen));
        yz::yaziyi_duzelt(pencere_.get(), sayfa_, uslup);
        QTRY_VERIFY(bitti());
        const auto l = istekler(*sunucu_, QStringLiteral("/yz/duzelt"));
        QCOMPARE(int(l.size()), 1);
        const Kayit govde = l[0].json();
        QCOMPARE(kayit::metinler(govde, "paragraflar"), beklenen);
        // The opposite value serves as fallback, so a body without "uslup" fails in either case.
        QCOMPARE(kayit::mantik(govde, "uslup", !uslup), uslup);
        // The same texts came back: nothing to suggest.
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].metin, QStringLiteral("Yazım hatası bulunmadı."));
    }

    // Unticking one of three suggestions applies the other two.
    void birini_kaldir()
    {
        sayfaya_yaz(sayfa_, QStringLiteral("Dava dilekcesi\nTarafların beyanı alındı\nKarar verilmesini talep ederiz\n"
                                           "Davalı cevap vermedi"));
        sunucu_->yanit("POST", "/yz/duzelt", 200,
                       paragraflar_json({"Dava dilekçesi", "Tarafların beyanı alındı", "Kararın verilmesini talep ederiz",
                                         "Davalı cevap vermedi."}));
        // Paragraph 1 came back unchanged and has no card, so box 1 belongs to paragraph 2, the
        // one ending in "talep ederiz".
        kaldirilacak_ = {1};
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QTRY_VERIFY(bitti());
        QCOMPARE(onizleme_girisleri_.size(), 3);
        QCOMPARE(bloklar(sayfa_->document()),
                 (QStringList{"Dava dilekçesi", "Tarafların beyanı alındı", "Karar verilmesini talep ederiz",
                              "Davalı cevap vermedi."}));
        QVERIFY(kancalar_->kutular.isEmpty());
        // Both applied suggestions are one step.
        sayfa_->document()->undo();
        QCOMPARE(bloklar(sayfa_->document()),
                 (QStringList{"Dava dilekcesi", "Tarafların beyanı alındı", "Karar verilmesini talep ederiz",
                              "Davalı cevap vermedi"}));
    }

    // Cancelling the preview, or accepting it with nothing ticked, changes nothing.
    void vazgecme_data()
    {
        // In the second row the dialog is accepted with every box unticked, which must end like a
        // cancel, without an empty undo step.
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<QList<int>>("kaldirilan");
        QTest::newRow("vazgeç") << false << QList<int>{};
        QTest::newRow("hiçbiri seçili değil") << true << QList<int>{0, 1};
    }
    void vazgecme()
    {
        QFETCH(bool, kabul);
        QFETCH(QList<int>, kaldirilan);
        sayfaya_yaz(sayfa_, QStringLiteral("bir hata\niki hata"));
        sunucu_->yanit("POST", "/yz/duzelt", 200, paragraflar_json({"bir hatâ", "iki hatâ"}));
        kabul_ = kabul;
        kaldirilacak_ = kaldirilan;
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QTRY_VERIFY(bitti());
        QCOMPARE(onizleme_sayisi_, 1);
        QCOMPARE(bloklar(sayfa_->document()), (QStringList{"bir hata", "iki hata"}));
        QVERIFY(!sayfa_->document()->isUndoAvailable());
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // A page of only empty paragraphs: the hint, and nothing is sent.
    void bos_sayfa_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("hiç yazı yok") << QString();
        // Three paragraphs, none of which has anything but blanks: an empty one, three spaces and
        // a tab.
        QTest::newRow("boş ve boşluklu paragraflar") << QStringLiteral("\n   \n\t");
    }
    void bos_sayfa()
    {
        QFETCH(QString, metin);
        sayfaya_yaz(sayfa_, metin);
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        // Checked without waiting, so the hint has to appear before yaziyi_duzelt() returns, with
        // no round trip to the server.
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(kancalar_->kutular[0].metin, QStringLiteral("Önce bir şey yaz."));
        QVERIFY(!pencere_->findChild<QMessageBox*>(QStringLiteral("yz_bekleme")));
        QTest::qWait(50);
        QVERIFY(sunucu_->istekler().empty());
    }

    // What each kind of answer shows; none of them opens the preview or touches the page.
    void cevaplar_data()
    {
        // The kind of box follows the answer: a readable 200 leads to "bilgi", also if its content
        // is unusable, while an HTTP error or an unreadable body leads to "uyari".
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("metin");
        QTest::newRow("aynı metin") << 200 << paragraflar_json({"Bir.", "İki."}) << "bilgi"
                                    << "Yazım hatası bulunmadı.";
        // A list of another length would pair suggestions with the wrong paragraphs.
        QTest::newRow("eksik paragraf") << 200 << paragraflar_json({"Bir düzeltildi."}) << "bilgi"
                                        << metin("yz_cevap_bozuk");
        QTest::newRow("fazla paragraf") << 200 << paragraflar_json({"Bir.", "İki.", "Üç."}) << "bilgi"
                                        << metin("yz_cevap_bozuk");
        // One item of the wrong type spoils the whole answer; the good item before it is not
        // offered.
        QTest::newRow("metin olmayan öğe") << 200 << QByteArray(R"({"paragraflar":["Bir.",2]})") << "bilgi"
                                           << metin("yz_cevap_bozuk");
        // The code in "hata" decides the text here; without one, as in the next row, a missing
        // list is reported as no answer.
        QTest::newRow("boş liste, hata kodu") << 200 << QByteArray(R"({"paragraflar":[],"hata":"yz_metin_cok_uzun"})")
                                              << "bilgi" << metin("yz_metin_cok_uzun");
        QTest::newRow("liste yok, kod yok") << 200 << QByteArray("{}") << "bilgi" << metin("yz_cevap_yok");
        QTest::newRow("yapay zekâ kapalı") << 503 << QByteArray(R"({"detail":{"kod":"yz_kapali"}})") << "uyari"
                                           << metin("yz_kapali");
        QTest::newRow("büro çalışanı") << 403 << QByteArray(R"({"detail":{"kod":"yz_yalniz_avukat"}})") << "uyari"
                                       << metin("yz_yalniz_avukat");
        QTest::newRow("bozuk cevap gövdesi") << 200 << QByteArray("<html>") << "uyari" << metin("sunucu_hatasi");
    }
    void cevaplar()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, tur);
        QFETCH(QString, metin);
        sayfaya_yaz(sayfa_, QStringLiteral("Bir.\nİki."));
        sunucu_->yanit("POST", "/yz/duzelt", durum, govde);
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QTRY_VERIFY(bitti());
        QCOMPARE(onizleme_sayisi_, 0);
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, tur);
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(kancalar_->kutular[0].metin, metin);
        QCOMPARE(bloklar(sayfa_->document()), (QStringList{"Bir.", "İki."}));
        QTRY_VERIFY(!pencere_->findChild<QMessageBox*>(QStringLiteral("yz_bekleme")));
    }

    // The waiting box: titled, without buttons or icon, not blocking the page; it goes when the
    // answer comes.
    void bekleme_kutusu()
    {
        sayfaya_yaz(sayfa_, QStringLiteral("Bir hata."));
        SahteYanit tutulan = SahteYanit::json(200, paragraflar_json({"Bir hatâ."}));
        // The answer is held at the gate "cevap", so the waiting box can be examined for as long
        // as needed; birak() lets it through.
        tutulan.kapi = QStringLiteral("cevap");
        sunucu_->yanit("POST", "/yz/duzelt", tutulan);
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QVERIFY(sunucu_->bekleyenleri_bekle("cevap", 1));
        auto* kutu = pencere_->findChild<QMessageBox*>(QStringLiteral("yz_bekleme"));
        QVERIFY(kutu);
        QVERIFY(kutu->isVisible());
        QCOMPARE(kutu->windowTitle(), QStringLiteral("Yapay zekâ"));
        QCOMPARE(kutu->text(), QStringLiteral("Yazım denetleniyor…"));
        QCOMPARE(kutu->icon(), QMessageBox::NoIcon);
        QVERIFY(kutu->buttons().isEmpty());
        QVERIFY(!kutu->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        // The page stays editable meanwhile.
        QVERIFY(!sayfa_->isReadOnly());
        sunucu_->birak("cevap");
        QTRY_VERIFY(bitti());
        QTRY_VERIFY(!pencere_->findChild<QMessageBox*>(QStringLiteral("yz_bekleme")));
        QCOMPARE(bloklar(sayfa_->document()), (QStringList{"Bir hatâ."}));
    }

    // The page closed before the answer came: the answer is dropped, the waiting box is gone.
    void sayfa_kapandi()
    {
        sayfaya_yaz(sayfa_, QStringLiteral("Bir hata."));
        SahteYanit tutulan = SahteYanit::json(200, paragraflar_json({"Bir hatâ."}));
        tutulan.kapi = QStringLiteral("cevap");
        sunucu_->yanit("POST", "/yz/duzelt", tutulan);
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QVERIFY(sunucu_->bekleyenleri_bekle("cevap", 1));
        QVERIFY(pencere_->findChild<QMessageBox*>(QStringLiteral("yz_bekleme")));
        // Only the page goes; its window stays, so the search below would still find a leftover
        // waiting box. The QPointer turns null and the window drops the child, so nothing is
        // deleted twice.
        delete sayfa_;
        // The answer is still held at this point: the box has to close because the page is gone,
        // not because the answer came.
        QTRY_VERIFY(!pencere_->findChild<QMessageBox*>(QStringLiteral("yz_bekleme")));
        sunucu_->birak("cevap");
        // Time for the released answer to arrive; with the page gone it must lead to neither a
        // preview nor a message.
        QTest::qWait(200);
        QCOMPARE(onizleme_sayisi_, 0);
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    // The page stays editable while the answer is out: a suggestion lands on the paragraph that
    // still holds the text it was made for, or is skipped with a word to the lawyer.
    void arada_degisen_sayfa_data()
    {
        // degisiklik names the edit made while the answer is held, sonra the page at the end, and
        // atlanan how many of the two suggestions are dropped.
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<QStringList>("sonra");
        QTest::addColumn<int>("atlanan");
        QTest::newRow("başa paragraf eklendi")
            << "basa" << QStringList{"Yeni giriş paragrafı", "Birinci satır", "İkinci satır", "Üçüncü satır"} << 0;
        // Without the check the suggestions would land one and two paragraphs too early.
        QTest::newRow("başa iki paragraf eklendi")
            << "basa2" << QStringList{"Ek bir", "Ek iki", "Birinci satır", "İkinci satır", "Üçüncü satır"} << 0;
        // The suggestion was made for "İkinci satr". That text no longer exists as a paragraph, so
        // it is dropped and the added word stays.
        QTest::newRow("paragraf değiştirildi")
            << "degistir" << QStringList{"Birinci satır", "İkinci satr değişti", "Üçüncü satır"} << 1;
        QTest::newRow("paragraf silindi") << "sil" << QStringList{"Birinci satır", "Üçüncü satır"} << 1;
        // The lawyer's own fix already equals the suggestion, yet the old text is gone, so it
        // counts as skipped even though the page ends up the same.
        QTest::newRow("avukat kendisi düzeltti")
            << "kendisi" << QStringList{"Birinci satır", "İkinci satır", "Üçüncü satır"} << 1;
    }
    void arada_degisen_sayfa()
    {
        QFETCH(QString, degisiklik);
        QFETCH(QStringList, sonra);
        QFETCH(int, atlanan);
        sayfaya_yaz(sayfa_, QStringLiteral("Birinci satir\nİkinci satr\nÜçüncü satır"));
        SahteYanit tutulan =
            SahteYanit::json(200, paragraflar_json({"Birinci satır", "İkinci satır", "Üçüncü satır"}));
        tutulan.kapi = QStringLiteral("cevap");
        sunucu_->yanit("POST", "/yz/duzelt", tutulan);
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QVERIFY(sunucu_->bekleyenleri_bekle("cevap", 1));
        // The lawyer goes on writing while the answer is out.
        QTextDocument* belge = sayfa_->document();
        // A new cursor stands at position 0, and insertText() turns each "\n" into a paragraph
        // break, so the texts inserted in the first two cases become paragraphs of their own in
        // front of the first.
        QTextCursor c(belge);
        if (degisiklik == QLatin1String("basa")) {
            c.insertText(QStringLiteral("Yeni giriş paragrafı\n"));
        } else if (degisiklik == QLatin1String("basa2")) {
            c.insertText(QStringLiteral("Ek bir\nEk iki\n"));
        } else if (degisiklik == QLatin1String("degistir")) {
            c.setPosition(belge->findBlockByNumber(1).position() + 11);
            c.insertText(QStringLiteral(" değişti"));
        } else if (degisiklik == QLatin1String("sil")) {
            const QTextBlock b = belge->findBlockByNumber(1);
            c.setPosition(b.position());
            // length() counts the paragraph break too, so the paragraph itself disappears, not
            // just its text.
            c.setPosition(b.position() + b.length(), QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else {
            // Selects the i of "satir", a word that starts at position 8.
            c.setPosition(11);
            c.setPosition(12, QTextCursor::KeepAnchor);
            c.insertText(QStringLiteral("ı"));
        }
        sunucu_->birak("cevap");
        QTRY_VERIFY(onizleme_sayisi_ > 0);
        // Both suggestions are in the preview in every row, also where one of them is then
        // skipped.
        QCOMPARE(onizleme_girisleri_.size(), 2);
        QCOMPARE(bloklar(belge), sonra);
        if (atlanan == 0) {
            QVERIFY(kancalar_->kutular.isEmpty());
        } else {
            QCOMPARE(kancalar_->kutular.size(), 1);
            QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("bilgi"));
            QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
            QCOMPARE(kancalar_->kutular[0].metin,
                     QStringLiteral("%1 paragraf bu arada değiştiği için önerisi uygulanmadı.").arg(atlanan));
        }
    }

    // Two paragraphs with the same old text: each suggestion takes a block of its own.
    void ayni_metinli_paragraflar()
    {
        // Paragraph 0 is to get the colon and paragraph 2 the full stop, but their old texts are
        // equal. A match by text alone could give both suggestions to one block or swap them.
        sayfaya_yaz(sayfa_, QStringLiteral("Gereği düşünüldü\nArada\nGereği düşünüldü"));
        sunucu_->yanit("POST", "/yz/duzelt", 200,
                       paragraflar_json({"Gereği düşünüldü:", "Arada", "Gereği düşünüldü."}));
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QTRY_VERIFY(bitti());
        QCOMPARE(bloklar(sayfa_->document()), (QStringList{"Gereği düşünüldü:", "Arada", "Gereği düşünüldü."}));
    }

    // A line break inside a paragraph travels as "\n" and stays a line break of that paragraph.
    void satir_sonu()
    {
        sayfaya_yaz(sayfa_, QStringLiteral("Ad: Ayşe\nSon"));
        QTextCursor c(sayfa_->document());
        // "Ad: Ayşe" has 8 characters, so the line break goes to the end of the first paragraph,
        // which then holds two lines.
        c.setPosition(8);
        c.insertText(QString(QChar::LineSeparator) + QStringLiteral("Soyad: Yilmaz"));
        sunucu_->yanit("POST", "/yz/duzelt", 200, paragraflar_json({"Ad: Ayşe\nSoyad: Yılmaz", "Son"}));
        yz::yaziyi_duzelt(pencere_.get(), sayfa_);
        QTRY_VERIFY(bitti());
        const auto l = istekler(*sunucu_, QStringLiteral("/yz/duzelt"));
        QCOMPARE(kayit::metinler(l.at(0).json(), "paragraflar"), (QStringList{"Ad: Ayşe\nSoyad: Yilmaz", "Son"}));
        // The "\n" of the answer has to become a line separator again. Inserted as a paragraph
        // break, it would split the paragraph and the count would be 3.
        QCOMPARE(sayfa_->document()->blockCount(), 2);
        QCOMPARE(bloklar(sayfa_->document()),
                 (QStringList{QStringLiteral("Ad: Ayşe") + QChar(QChar::LineSeparator) + QStringLiteral("Soyad: Yılmaz"),
                              "Son"}));
    }

    // ---- Revision

    // Three selected paragraphs become two; one undo brings the three back; the citations are
    // handed on.
    void uc_paragraf_ikiye()
    {
        sayfaya_yaz(sayfa_, QStringLiteral("Başlık\nBirinci *uzun* paragraf.\nİkinci paragraf.\nÜçüncü paragraf.\nSon"));
        QTextDocument* belge = sayfa_->document();
        QTextCursor c(belge);
        // The selection begins and ends in the middle of a paragraph; as in a correction, whole
        // paragraphs are sent and replaced.
        c.setPosition(belge->findBlockByNumber(1).position() + 4);
        c.setPosition(belge->findBlockByNumber(3).position() + 3, QTextCursor::KeepAnchor);
        sayfa_->setTextCursor(c);
        // The blanks around the instruction must not reach the server: "istek" is expected as
        // "daha kısa yaz".
        talimat_ = QStringLiteral("  daha kısa yaz \n");
        // A revision may return another number of paragraphs than it was sent, unlike a
        // correction, where that makes the answer unusable.
        sunucu_->yanit("POST", "/yz/revize", 200,
                       R"({"paragraflar":["Kısa birinci.","Kısa ikinci."],"atiflar":[{"tur":"kanun","metin":"HMK m. 266","kanun":"HMK","madde":"266"}]})");
        Kayit gelen;
        int cagri = 0;
        // The callback receives the "atiflar" of the answer; cagri shows that it is called one
        // time for this run.
        yz::secimi_yeniden_yaz(pencere_.get(), sayfa_, QStringLiteral("7"), [&](const Kayit& a) {
            ++cagri;
            gelen = a;
        });
        QTRY_VERIFY(bitti());
        QCOMPARE(talimat_sayisi_, 1);
        QCOMPARE(onizleme_basligi_, QStringLiteral("Yeniden yazma önerisi"));
        // The passage is one suggestion as a whole, so three paragraphs share a single card.
        QCOMPARE(onizleme_girisleri_.size(), 1);
        const auto l = istekler(*sunucu_, QStringLiteral("/yz/revize"));
        QCOMPARE(int(l.size()), 1);
        const Kayit govde = l[0].json();
        QCOMPARE(kayit::metinler(govde, "paragraflar"),
                 (QStringList{"Birinci uzun paragraf.", "İkinci paragraf.", "Üçüncü paragraf."}));
        QCOMPARE(kayit::metin(govde, "istek"), QStringLiteral("daha kısa yaz"));
        QCOMPARE(kayit::metin(govde, "dosya_id"), QStringLiteral("7"));
        QCOMPARE(bloklar(belge), (QStringList{"Başlık", "Kısa birinci.", "Kısa ikinci.", "Son"}));
        QCOMPARE(cagri, 1);
        QCOMPARE(qs(gelen.dump()), QStringLiteral(R"([{"tur":"kanun","metin":"HMK m. 266","kanun":"HMK","madde":"266"}])"));
        QVERIFY(kancalar_->kutular.isEmpty());
        belge->undo();
        QCOMPARE(bloklar(belge), (QStringList{"Başlık", "Birinci uzun paragraf.", "İkinci paragraf.",
                                              "Üçüncü paragraf.", "Son"}));
        QVERIFY(!belge->isUndoAvailable());
    }

    // The revision stops before sending without a selection or an instruction; a passage that
    // changed meanwhile is not overwritten.
    void revizyon_durur_data()
    {
        // durum names a scenario that the test sets up, istek_sayisi how many requests must have
        // gone out, and an empty bilgi means that no box may appear, as when the lawyer cancels.
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("istek_sayisi");
        QTest::addColumn<QString>("bilgi");
        QTest::newRow("seçim yok") << "secimsiz" << 0 << "Önce yeniden yazılacak paragrafları seç.";
        QTest::newRow("talimattan vazgeçildi") << "vazgec" << 0 << QString();
        QTest::newRow("talimat boş") << "bos" << 0 << QString();
        QTest::newRow("arada değişti") << "degisti" << 1
                                       << "Seçili paragraflar bu arada değişti; öneri uygulanmadı. Yeniden dene.";
        QTest::newRow("önizlemeden vazgeçildi") << "onizleme_vazgec" << 1 << QString();
        QTest::newRow("cevapta paragraf yok") << "cevapsiz" << 1 << metin("yz_cevap_yok");
    }
    void revizyon_durur()
    {
        QFETCH(QString, durum);
        QFETCH(int, istek_sayisi);
        QFETCH(QString, bilgi);
        const QString once = QStringLiteral("Bir.\nİki.\nÜç.");
        sayfaya_yaz(sayfa_, once);
        QTextDocument* belge = sayfa_->document();
        if (durum != QLatin1String("secimsiz")) {
            QTextCursor c(belge);
            c.setPosition(1);
            // Selects from inside "Bir." to inside "İki.", so two of the three paragraphs are the
            // passage.
            c.setPosition(belge->findBlockByNumber(1).position() + 2, QTextCursor::KeepAnchor);
            sayfa_->setTextCursor(c);
        }
        if (durum == QLatin1String("vazgec"))
            talimat_.reset();
        if (durum == QLatin1String("bos"))
            talimat_ = QStringLiteral("  \n ");
        if (durum == QLatin1String("onizleme_vazgec"))
            kabul_ = false;
        SahteYanit y = SahteYanit::json(200, durum == QLatin1String("cevapsiz") ? QByteArray(R"({"paragraflar":[]})")
                                                                                 : QByteArray(R"({"paragraflar":["Tek."]})"));
        if (durum == QLatin1String("degisti"))
            y.kapi = QStringLiteral("cevap");
        sunucu_->yanit("POST", "/yz/revize", y);
        yz::secimi_yeniden_yaz(pencere_.get(), sayfa_, std::nullopt);
        if (durum == QLatin1String("degisti")) {
            QVERIFY(sunucu_->bekleyenleri_bekle("cevap", 1));
            QTextCursor c(belge);
            c.setPosition(belge->findBlockByNumber(1).position());
            // The insertion lies inside the passage, so its paragraphs no longer match what was
            // sent, and replacing them would lose the new word.
            c.insertText(QStringLiteral("Yeni "));
            sunucu_->birak("cevap");
        }
        // Where no request goes out there is no end to wait for; the short wait below then gives a
        // wrong request the chance to appear.
        if (istek_sayisi > 0)
            QTRY_VERIFY(bitti());
        QTest::qWait(50);
        QCOMPARE(int(istekler(*sunucu_, QStringLiteral("/yz/revize")).size()), istek_sayisi);
        if (bilgi.isEmpty()) {
            QVERIFY(kancalar_->kutular.isEmpty());
        } else {
            QCOMPARE(kancalar_->kutular.size(), 1);
            QCOMPARE(kancalar_->kutular[0].metin, bilgi);
        }
        const QString beklenen = durum == QLatin1String("degisti") ? QStringLiteral("Bir.\nYeni İki.\nÜç.") : once;
        QCOMPARE(bloklar(belge).join(u'\n'), beklenen);
    }

    // ---- The preview

    // The instruction dialog: its title, a named field that keeps Tab for moving on, and the sweep.
    void talimat_diyalogu()
    {
        std::unique_ptr<QDialog> d(yz::talimat_diyalogu_kur(nullptr));
        QCOMPARE(d->windowTitle(), QStringLiteral("Seçili kısmı yeniden yaz"));
        auto* alan = d->findChild<QPlainTextEdit*>(QStringLiteral("yz_talimat"));
        QVERIFY(alan);
        // A multi-line field normally writes a tab character for Tab, which would trap keyboard
        // users in it.
        QVERIFY(alan->tabChangesFocus());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        ERISIM_EKSIKSIZ(d.get());
        SEKME_SIRASI_GORSEL(d.get());
    }

    void onizleme_gorunumu()
    {
        // Each entry is a paragraph number counted from 0, the old text and the new one. The gaps
        // in 0, 2, 4 tell paragraph numbers from card indexes: card 1 has number 2 and is
        // announced as "Paragraf 3".
        const QList<yz::DegisenParagraf> degisenler{{0, QStringLiteral("Dava dilekcesi"), QStringLiteral("Dava dilekçesi")},
                                                    {2, QStringLiteral("Fazla kelime var"), QString()},
                                                    {4, QString(), QStringLiteral("Eklendi")}};
        yz::DuzeltOnizleme d(pencere_.get(), degisenler);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Yazım düzeltme önerileri"));
        QCOMPARE(d.size(), QSize(900, 640));
        QStringList yazilar;
        for (const QLabel* l : d.findChildren<QLabel*>())
            yazilar << l->text();
        QVERIFY(yazilar.contains(QStringLiteral("3 paragrafta öneri var")));
        QVERIFY(yazilar.contains(QStringLiteral(
            "Kabul etmediğin önerinin işaretini kaldır. Uygulanan değişiklik Geri al (⌘Z) ile tek seferde geri alınır; "
            "yazı ancak sen kaydedince kaydedilir.")));
        auto* cip = d.findChild<QLabel*>(QStringLiteral("_yz_cipi"));
        QVERIFY(cip);
        QCOMPARE(cip->text(), QStringLiteral("yapay zekâ önerisi"));
        const QList<QFrame*> kartlar = d.findChildren<QFrame*>(QStringLiteral("kart"));
        QCOMPARE(kartlar.size(), 3);
        QCOMPARE(kartlar[0]->layout()->contentsMargins(), QMargins(12, 10, 12, 10));
        QCOMPARE(kartlar[1]->accessibleName(), QStringLiteral("Paragraf 3 önerisi"));
        QCOMPARE(d.kutular().size(), 3);
        for (QCheckBox* k : d.kutular()) {
            QCOMPARE(k->text(), QStringLiteral("Uygula"));
            QVERIFY(k->isChecked());
        }
        QCOMPARE(d.kutular()[1]->accessibleName(), QStringLiteral("Paragraf 3 önerisini uygula"));
        // Row titles and the two sides of a card; an empty side reads "(boş)" in italics.
        const QList<QLabel*> ikinci = kartlar[1]->findChildren<QLabel*>();
        // The fixed set of four labels matters beyond this test: the preview hook in init() reads
        // the texts at 1 and 3 by position.
        QCOMPARE(ikinci.size(), 4);
        QCOMPARE(ikinci[0]->text(), QStringLiteral("Şimdi"));
        QCOMPARE(ikinci[0]->width(), 52);
        QCOMPARE(ikinci[2]->text(), QStringLiteral("Öneri"));
        QCOMPARE(ikinci[3]->text(), QStringLiteral("<i>(boş)</i>"));
        QVERIFY(ikinci[1]->wordWrap());
        QVERIFY(ikinci[1]->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(kartlar[2]->findChildren<QLabel*>().at(1)->text(), QStringLiteral("<i>(boş)</i>"));
        auto* uygula = d.findChild<QPushButton*>(QStringLiteral("birincil"));
        QVERIFY(uygula);
        QCOMPARE(uygula->text(), QStringLiteral(" Seçilenleri uygula"));
        QVERIFY(!uygula->icon().isNull());
        // Being the default button is what lets Enter apply the suggestions from a check box, as
        // the keyboard test does.
        QVERIFY(uygula->isDefault());
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("vazgec"))->text(), QStringLiteral("Vazgeç"));
        ERISIM_EKSIKSIZ(&d);
        SEKME_SIRASI_GORSEL(&d);
        // Tab visits the boxes in card order, then the buttons.
        const QList<QWidget*> sira = erisim::sekme_sirasi(&d);
        // Three boxes and two buttons; the selectable texts of the cards are no tab stops.
        QCOMPARE(sira.size(), 5);
        QCOMPARE(sira[0], d.kutular()[0]);
        QCOMPARE(sira[2], d.kutular()[2]);
        QCOMPARE(sira[4], static_cast<QWidget*>(uygula));
    }

    // From the keyboard: the first box has the focus, space unticks it, Enter applies.
    void onizleme_klavyeyle()
    {
        const QList<yz::DegisenParagraf> degisenler{{1, QStringLiteral("a"), QStringLiteral("b")},
                                                    {3, QStringLiteral("c"), QStringLiteral("d")}};
        yz::DuzeltOnizleme d(pencere_.get(), degisenler);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        // Activating a window may take effect with a delay, so the focus is awaited, not read at
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.kutular()[0]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!d.kutular()[0]->isChecked());
        // A check box does not use Return, so the key goes on to the dialog, which presses its
        // default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // secilenler() pairs the paragraph number with the new text: the unticked first suggestion
        // is missing, and 3 is the number given above, not the card's index 1.
        QCOMPARE(d.secilenler(), (QList<std::pair<int, QString>>{{3, QStringLiteral("d")}}));
    }

    // ---- Word marking

    void fark_html_data()
    {
        // The expected sides carry <S> and <E> where the opening tags belong; the test puts the
        // real tags in, since their colours come from renk().
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("sol");
        QTest::addColumn<QString>("sag");
        const QString S = QStringLiteral("<S>"), E = QStringLiteral("<E>"), K = QStringLiteral("</span>");
        QTest::newRow("bir kelime") << "davacı vekili beyan ederiz" << "davacı vekili beyan ederim"
                                    << "davacı vekili beyan " + S + "ederiz" + K << "davacı vekili beyan " + E + "ederim" + K;
        // Each side marks its own difference: "ve" exists only in the old text and "da" only in
        // the new one, while "şu" is recognised as kept although it moved forward.
        QTest::newRow("silme ve ekleme") << "bu ve şu" << "bu şu da" << "bu " + S + "ve" + K + " şu"
                                         << "bu şu " + E + "da" + K;
        // Two changed words in a row share one mark, which includes the space between them.
        QTest::newRow("ardışık kelimeler tek işaret") << "a b c d" << "a x y d" << "a " + S + "b c" + K + " d"
                                                      << "a " + E + "x y" + K + " d";
        // The texts are escaped, so their own < and & cannot become markup, whereas the marks
        // around them stay real tags.
        QTest::newRow("HTML kaçırılır") << "<b>&\"" << "<b>& \"x\"" << S + "&lt;b&gt;&amp;&quot;" + K
                                        << E + "&lt;b&gt;&amp; &quot;x&quot;" + K;
        QTest::newRow("aynı") << "aynı metin" << "aynı metin" << "aynı metin" << "aynı metin";
        // The empty text is treated as one empty word that was added, so the right side has a mark
        // with nothing in it.
        QTest::newRow("yeni boş") << "eski" << "" << S + "eski" + K << E + "" + K;
        // A line break does not separate words as a space does. "bir\niki" is therefore one word,
        // marked in full although "bir" is the same on both sides, and its break is shown as <br>.
        QTest::newRow("satır sonu görünür") << "bir\niki" << "bir\nüç" << S + "bir<br>iki" + K << E + "bir<br>üç" + K;
    }
    void fark_html()
    {
        QFETCH(QString, eski);
        QFETCH(QString, yeni);
        QFETCH(QString, sol);
        QFETCH(QString, sag);
        const auto [l, r] = yz::_fark_html(eski, yeni);
        QCOMPARE(l, sol.replace(QStringLiteral("<S>"), sil_ac()));
        QCOMPARE(r, sag.replace(QStringLiteral("<E>"), ekle_ac()));
    }
};

AVELORA_TEST(TstDuzeltme)
} // namespace tst_duzeltme

#include "tst_duzeltme.moc"
