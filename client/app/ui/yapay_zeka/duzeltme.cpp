/*
 * Sends paragraphs of the open page to the server for spelling correction or for an instructed
 * rewrite, and puts the accepted result back into the page. Both operations first record the block
 * range and its texts, then show a non-blocking box while the request runs, so the user can go on
 * editing; the answer is therefore checked against the page again before anything changes. A
 * preview dialog stands between answer and page. Corrections are matched to blocks one by one and
 * edited character by character, while a rewrite replaces the whole recorded range or nothing. The
 * page and the caller's window may vanish at each waiting point, so they are held through QPointer
 * and tested after every one.
 */
#include "yapay_zeka/duzeltme.h"

#include "api_client.h"
#include "fark.h"
#include "hata_metinleri.h"
#include "oturum.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "stil.h"
#include "yapay_zeka/yz_ortak.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace yz {

// File-local helpers, named so that a unity build never mixes them with a neighbour's.
namespace duzeltme_ic {

const QString BASLIK = QStringLiteral("Yapay zekâ");

// The paragraphs an operation works on: with a selection every block from the one holding its
// start to the one holding its end, otherwise every block; their texts in the block's own form
// (a line break inside a paragraph is U+2028).
struct Secim
{
    // Both ends are inclusive and `metinler[k]` belongs to block `ilk + k`; the later steps rely
    // on this pairing. The default `son` of -1 describes an empty range.
    int ilk = 0;
    int son = -1;
    QStringList metinler;
};

Secim duzeltme_paragraflari(QTextEdit* sayfa)
{
    // Reads the live document, so the result is a snapshot: the texts kept here are what later
    // tells whether a paragraph was edited while the request was running.
    QTextDocument* belge = sayfa->document();
    const QTextCursor imlec = sayfa->textCursor();
    Secim s;
    s.ilk = 0;
    s.son = belge->blockCount() - 1;
    if (imlec.hasSelection()) {
        s.ilk = belge->findBlock(imlec.selectionStart()).blockNumber();
        // A selection that ends at the very start of a block includes that block. Selecting block
        // 2 together with its paragraph break ends at the first position of block 3, so blocks 2
        // and 3 are both taken.
        s.son = belge->findBlock(imlec.selectionEnd()).blockNumber();
    }
    for (int n = s.ilk; n <= s.son; ++n)
        s.metinler << belge->findBlockByNumber(n).text();
    return s;
}

// On the wire a line break inside a paragraph is "\n"; in the page it stays a line break of the
// same paragraph, so a corrected text never splits its block.
QString gidecek(const QString& blok_metni)
{
    QString m = blok_metni;
    m.replace(QChar::LineSeparator, u'\n');
    return m;
}

// Brings a text from the server into the block's own form, the reverse of `gidecek`. "\r\n" must
// go first: handled after the single characters, "a\r\nb" would get two line breaks instead of
// one. U+2029 is replaced as well, because inserting it would split the block and shift the
// numbers of those after it.
QString paragraf_bicimine(QString m)
{
    m.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    m.replace(u'\r', QChar::LineSeparator);
    m.replace(u'\n', QChar::LineSeparator);
    m.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    return m;
}

// Keeps order and count, blank paragraphs included, since the answer to a correction is paired
// with the request by index.
QStringList gidecekler(const QStringList& metinler)
{
    QStringList l;
    for (const QString& m : metinler)
        l << gidecek(m);
    return l;
}

// The non-blocking waiting box: no buttons, no icon. It closes with the page.
QPointer<QMessageBox> bekleme_kutusu(QWidget* ust, QTextEdit* sayfa, const QString& metin)
{
    auto* kutu = new QMessageBox(ust);
    kutu->setObjectName(QStringLiteral("yz_bekleme"));
    kutu->setWindowTitle(BASLIK);
    kutu->setText(metin);
    kutu->setIcon(QMessageBox::NoIcon);
    kutu->setStandardButtons(QMessageBox::NoButton);
    // Non-modal, so the page stays editable during the request; this is why the apply steps
    // compare the texts again.
    kutu->setWindowModality(Qt::NonModal);
    // A message box without an escape button refuses to close: it is hidden and deleted instead.
    QObject::connect(sayfa, &QObject::destroyed, kutu, [kutu] {
        kutu->hide();
        kutu->deleteLater();
    });
    kutu->show();
    return kutu;
}

// Does nothing when the box is already gone, for example destroyed together with its parent
// window. Hiding comes first because `deleteLater` takes effect only once control is back in the
// event loop, and a message or preview may open before that.
void kutuyu_kapat(const QPointer<QMessageBox>& kutu)
{
    if (kutu) {
        kutu->hide();
        kutu->deleteLater();
    }
}

// The boxes go over the caller's window while it lives, else over the page's.
QWidget* kutu_ustu(const QPointer<QWidget>& ust, QTextEdit* sayfa)
{
    // `sayfa` must be alive here; callers test their page pointer first.
    return ust ? ust.data() : sayfa->window();
}

// The answer's texts when it holds a list of texts only; nullopt otherwise.
std::optional<QStringList> metin_listesi(const Kayit& cevap)
{
    // An empty list and a malformed one are different results: the first gives an empty
    // QStringList, for which the callers show the answer's own error, the second gives nullopt,
    // reported as a broken answer.
    const Kayit l = kayit::liste(cevap, "paragraflar");
    QStringList sonuc;
    for (const Kayit& o : l) {
        if (!o.is_string())
            return std::nullopt;
        sonuc << qs(o.get<std::string>());
    }
    return sonuc;
}

// The block to change for a suggestion: block n when it still holds the old text, else the
// nearest block that holds exactly the old text and is not taken yet; -1 when there is none.
int hedef_blok(QTextDocument* belge, int n, const QString& eski, const QSet<int>& alinan)
{
    // The search widens one step at a time and tries the earlier block first. With n = 5 and 8
    // blocks the order is 5, 4, 6, 3, 7, 2, 1, 0, and the loop ends once both sides are outside
    // the document. An n beyond the last block, after paragraphs were deleted, still works,
    // because the lower side walks back into range.
    const QTextBlock b = belge->findBlockByNumber(n);
    if (b.isValid() && !alinan.contains(n) && b.text() == eski)
        return n;
    const int sayi = belge->blockCount();
    for (int uzaklik = 1; n - uzaklik >= 0 || n + uzaklik < sayi; ++uzaklik) {
        for (int aday : {n - uzaklik, n + uzaklik}) {
            if (aday >= 0 && aday < sayi && !alinan.contains(aday) && belge->findBlockByNumber(aday).text() == eski)
                return aday;
        }
    }
    return -1;
}

// Applies the ticked suggestions to the blocks that still hold their old text and reports how many
// found no such block. Paragraphs may have moved since the request, so the block number is only
// the starting point of the search; the exact old text decides.
void duzeltmeyi_uygula(QWidget* ust, QTextEdit* sayfa, const QList<DegisenParagraf>& degisenler,
                       const QList<std::pair<int, QString>>& secilenler)
{
    QTextDocument* belge = sayfa->document();
    QHash<int, QString> eskiler;
    for (const DegisenParagraf& d : degisenler)
        eskiler.insert(d.blok, d.eski);
    // Targets first, on the text as it is now; then the edits, which keep block numbers (a
    // corrected text never holds a paragraph break).
    QList<std::pair<int, QString>> hedefler;
    // Blocks already given to a suggestion. With two identical paragraphs where one was since
    // deleted, both suggestions would otherwise land on the remaining block; this way the second
    // is counted as skipped.
    QSet<int> alinan;
    int atlanan = 0;
    for (const auto& [blok, yeni] : secilenler) {
        const int h = hedef_blok(belge, blok, eskiler.value(blok), alinan);
        if (h < 0) {
            ++atlanan;
            continue;
        }
        alinan.insert(h);
        hedefler.append({h, yeni});
    }
    if (!hedefler.isEmpty()) {
        QTextCursor imlec(belge);
        // One edit block around all the paragraphs makes the whole correction a single undo step,
        // as the preview promises.
        imlec.beginEditBlock();
        for (const auto& [h, yeni] : hedefler)
            _blogu_degistir(imlec, belge->findBlockByNumber(h), yeni);
        imlec.endEditBlock();
    }
    if (atlanan > 0)
        kancalar::bilgi(ust, BASLIK,
                        QStringLiteral("%1 paragraf bu arada değiştiği için önerisi uygulanmadı.").arg(atlanan));
}

// Runs the preview; the accepted suggestions, or nothing when it was cancelled (or its window
// went away meanwhile). On the heap: closing the caller's window takes the dialog along.
QList<std::pair<int, QString>> onizle(QWidget* ust, const QList<DegisenParagraf>& degisenler, const QString& baslik)
{
    // The dialog runs its own event loop, during which the parent may be destroyed and take the
    // dialog with it; the QPointer then turns null and `d` must not be read or deleted.
    QPointer<DuzeltOnizleme> d = new DuzeltOnizleme(ust, degisenler, baslik);
    const bool kabul = duzeltme_sorulari::onizleme_sor(*d);
    if (!d)
        return {};
    // Has to be read before the dialog is deleted, as the ticks live in its check boxes. Accepting
    // with every box unticked also gives an empty list, which callers treat like a cancel.
    const QList<std::pair<int, QString>> secilenler = kabul ? d->secilenler() : QList<std::pair<int, QString>>();
    delete d;
    return secilenler;
}

void duzeltme_cevabi(QWidget* ust, const QPointer<QTextEdit>& sayfa, const Secim& secim, const Kayit& cevap)
{
    // The empty list is tested before the length comparison; the other way round, an answer that
    // carries its reason in `hata` would be reported as broken.
    const std::optional<QStringList> yeniler = metin_listesi(cevap);
    if (yeniler && yeniler->isEmpty()) {
        cevapsiz_goster(ust, kayit::metin(cevap, "hata"));
        return;
    }
    // Pairing a list of another length would shift every suggestion onto the wrong paragraph.
    if (!yeniler || yeniler->size() != secim.metinler.size()) {
        cevapsiz_goster(ust, QStringLiteral("yz_cevap_bozuk"));
        return;
    }
    QList<DegisenParagraf> degisenler;
    for (int k = 0; k < secim.metinler.size(); ++k) {
        // Converted before comparing, because the page holds U+2028 where the answer holds "\n".
        // Without it an untouched paragraph with a line break inside would look changed and show
        // up as a suggestion.
        const QString yeni = paragraf_bicimine(yeniler->at(k));
        if (yeni != secim.metinler[k])
            degisenler.append({secim.ilk + k, secim.metinler[k], yeni});
    }
    if (degisenler.isEmpty()) {
        kancalar::bilgi(ust, BASLIK, QStringLiteral("Yazım hatası bulunmadı."));
        return;
    }
    // The preview may outlive the caller's window, so `ust` must not be used directly afterwards;
    // `kutu_ustu` falls back to the page's window.
    QPointer<QWidget> ust_ptr(ust);
    const auto secilenler = onizle(ust, degisenler, QStringLiteral("Yazım düzeltme önerileri"));
    if (secilenler.isEmpty() || !sayfa)
        return;
    duzeltmeyi_uygula(kutu_ustu(ust_ptr, sayfa), sayfa, degisenler, secilenler);
}

// All or nothing: the recorded blocks must still stand at the same numbers with the same texts.
// Unlike a correction, a rewrite is not searched for elsewhere, so even a paragraph added above
// the range makes the comparison fail unless the texts happen to match.
void revizyonu_uygula(QWidget* ust, QTextEdit* sayfa, const Secim& secim, const QStringList& yeniler,
                      const Kayit& cevap, const std::function<void(const Kayit&)>& atiflar_geldi)
{
    QTextDocument* belge = sayfa->document();
    // A document that has become shorter fails here already, before any block is looked up.
    bool ayni = secim.son < belge->blockCount();
    for (int k = 0; ayni && k < secim.metinler.size(); ++k)
        ayni = belge->findBlockByNumber(secim.ilk + k).text() == secim.metinler[k];
    if (!ayni) {
        kancalar::bilgi(ust, BASLIK,
                        QStringLiteral("Seçili paragraflar bu arada değişti; öneri uygulanmadı. Yeniden dene."));
        return;
    }
    const QTextBlock ilk = belge->findBlockByNumber(secim.ilk);
    const QTextBlock son = belge->findBlockByNumber(secim.son);
    QTextCursor imlec(belge);
    imlec.beginEditBlock();
    imlec.setPosition(ilk.position());
    // A block's length counts its closing paragraph separator. A last block "abc" at position 10
    // has length 4, so the selection ends at 13 and the separator stays, keeping the following
    // paragraph apart.
    imlec.setPosition(son.position() + son.length() - 1, QTextCursor::KeepAnchor);
    // Read while the old passage is still selected: it is the format of the character before the
    // cursor, that is, of the end of the passage. After the insertion the old text is gone and
    // could no longer supply it.
    const QTextCharFormat bicim = imlec.charFormat();
    // Each line feed starts a paragraph; the whole passage takes the one format found there.
    QStringList satirlar;
    for (const QString& p : yeniler) {
        QString m = p;
        m.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m.replace(u'\r', u'\n');
        satirlar << m;
    }
    // Replaces the selection. The number of paragraphs may change: two selected and three returned
    // leave three blocks, so block numbers recorded earlier are no longer valid below this point.
    imlec.insertText(satirlar.join(u'\n'), bicim);
    imlec.endEditBlock();
    // Reached only after the text is in the page, so a cancelled or refused rewrite reports no
    // citations. The callback is optional, and calling an empty `std::function` would throw. It
    // runs outside the edit block, so changes it makes to the page are not merged into the
    // rewrite's edit.
    if (atiflar_geldi)
        atiflar_geldi(kayit::liste(cevap, "atiflar"));
}

// No length comparison here, in contrast to `duzeltme_cevabi`: the answer replaces the passage as
// a whole, so fewer or more paragraphs than were sent are acceptable.
void revizyon_cevabi(QWidget* ust, const QPointer<QTextEdit>& sayfa, const Secim& secim, const Kayit& cevap,
                     const std::function<void(const Kayit&)>& atiflar_geldi)
{
    const std::optional<QStringList> yeniler = metin_listesi(cevap);
    if (!yeniler) {
        cevapsiz_goster(ust, QStringLiteral("yz_cevap_bozuk"));
        return;
    }
    if (yeniler->isEmpty()) {
        cevapsiz_goster(ust, kayit::metin(cevap, "hata"));
        return;
    }
    QStringList eskiler;
    for (const QString& m : secim.metinler)
        eskiler << gidecek(m);
    // The passage goes to the preview as one entry, old and new each joined by line feeds, which
    // gives a single card with one check box. The preview's result then serves only as a yes or
    // no; the inserted text comes from `yeniler`.
    const QList<DegisenParagraf> giris{{secim.ilk, eskiler.join(u'\n'), yeniler->join(u'\n')}};
    QPointer<QWidget> ust_ptr(ust);
    if (onizle(ust, giris, QStringLiteral("Yeniden yazma önerisi")).isEmpty() || !sayfa)
        return;
    revizyonu_uygula(kutu_ustu(ust_ptr, sayfa), sayfa, secim, *yeniler, cevap, atiflar_geldi);
}

// Plain text for HTML; line breaks inside a paragraph (and between the paragraphs of a
// revision) stay visible.
QString kacir(const QString& m)
{
    // Escaping must come before the breaks are added, or the inserted `<br>` tags would themselves
    // be escaped and shown as text.
    QString h = m.toHtmlEscaped();
    h.replace(u'\n', QStringLiteral("<br>"));
    h.replace(QChar::LineSeparator, QStringLiteral("<br>"));
    return h;
}

} // namespace duzeltme_ic

// Only builds the dialog; running and deleting it is left to the caller, with `ust` as its Qt
// parent. The text field is reached from outside by its object name "yz_talimat", so that name
// must match the lookup in `talimat_diyalogu`.
QDialog* talimat_diyalogu_kur(QWidget* ust)
{
    auto* sahip = new QDialog(ust);
    QDialog& d = *sahip;
    d.setWindowTitle(QStringLiteral("Seçili kısmı yeniden yaz"));
    d.resize(520, 260);
    auto* duzen = new QVBoxLayout(&d);
    duzen->setContentsMargins(20, 18, 20, 16);
    duzen->setSpacing(10);
    const QString etiket_metni =
        QStringLiteral("Nasıl değişsin? (ör. \"daha kısa ve net yaz\", \"zamanaşımı itirazını da ekle\", "
                       "\"daha resmî bir dil kullan\")");
    QLabel* e = etiket(etiket_metni, QStringLiteral("body"), false, true);
    duzen->addWidget(e);
    auto* alan = new QPlainTextEdit;
    alan->setObjectName(QStringLiteral("yz_talimat"));
    // Tab moves on to the buttons instead of being typed into the instruction.
    alan->setTabChangesFocus(true);
    alan->setAccessibleName(QStringLiteral("Nasıl değişsin?"));
    alan->setAccessibleDescription(etiket_metni);
    e->setBuddy(alan);
    duzen->addWidget(alan, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    auto* tamam = new QPushButton(QStringLiteral(" Yeniden yaz"));
    tamam->setObjectName(QStringLiteral("birincil"));
    tamam->setIcon(ikon(QStringLiteral("check"), QStringLiteral("on-brand")));
    tamam->setToolTip(QStringLiteral("Ctrl+Enter"));
    dugme_adi_ver(vazgec);
    dugme_adi_ver(tamam);
    alt->addWidget(vazgec);
    alt->addWidget(tamam);
    duzen->addLayout(alt);
    QObject::connect(vazgec, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(tamam, &QPushButton::clicked, &d, &QDialog::accept);
    // Enter writes a new line in the instruction; Ctrl+Enter sends it.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        QObject::connect(new QShortcut(k, &d), &QShortcut::activated, &d, &QDialog::accept);
    alan->setFocus();
    return sahip;
}

namespace duzeltme_ic {

// Runs the instruction dialog; nullopt when cancelled.
std::optional<QString> talimat_diyalogu(QWidget* ust)
{
    // As in `onizle`, the parent can disappear while `exec` runs and delete the dialog; this then
    // counts as a cancel.
    QPointer<QDialog> sahip = talimat_diyalogu_kur(ust);
    const bool kabul = sahip->exec() == QDialog::Accepted;
    if (!sahip)
        return std::nullopt;
    // Taken before the delete, which destroys the field too. An accepted but empty instruction is
    // returned as an empty string, not as nullopt; `secimi_yeniden_yaz` drops it.
    const QString sonuc = sahip->findChild<QPlainTextEdit*>(QStringLiteral("yz_talimat"))->toPlainText();
    delete sahip;
    if (!kabul)
        return std::nullopt;
    return sonuc;
}

} // namespace duzeltme_ic


// ---------------------------------------------------------------------------------------------
// Hooks

namespace duzeltme_sorulari {

// Returned by reference so that a replacement for the dialog can be assigned. While it is empty,
// `talimat_sor` opens the real dialog.
TalimatSorusu& talimat()
{
    static TalimatSorusu t;
    return t;
}

std::optional<QString> talimat_sor(QWidget* ust)
{
    if (talimat())
        return talimat()(ust);
    return duzeltme_ic::talimat_diyalogu(ust);
}

// The same kind of hook for the preview. A replacement receives the built dialog itself, and the
// ticks it leaves there decide what `secilenler` returns.
OnizlemeSorusu& onizleme()
{
    static OnizlemeSorusu o;
    return o;
}

bool onizleme_sor(DuzeltOnizleme& d)
{
    if (onizleme())
        return onizleme()(d);
    return d.exec() == QDialog::Accepted;
}

} // namespace duzeltme_sorulari

// ---------------------------------------------------------------------------------------------
// Word marking and the character-level edit

std::pair<QString, QString> _fark_html(const QString& eski, const QString& yeni)
{
    // Compares word by word. Splitting at every single space keeps empty words, so a doubled space
    // counts as a difference: "a  b" gives "a", "" and "b". From "dava acildi" to "dava açıldı"
    // the word "dava" stays plain on both sides, while the other word is struck through on the
    // left and coloured on the right.
    const QStringList a = eski.split(u' ');
    const QStringList b = yeni.split(u' ');
    const QString sil = QStringLiteral("<span style=\"background-color:%1; color:%2; text-decoration:line-through;\">")
                            .arg(renk(QStringLiteral("sure-bg")), renk(QStringLiteral("sure-ink")));
    const QString ekle = QStringLiteral("<span style=\"background-color:%1; color:%2;\">")
                             .arg(renk(QStringLiteral("evrak-bg")), renk(QStringLiteral("evrak-ink")));
    auto kelimeler = [](const QStringList& l, int bas, int son) {
        return duzeltme_ic::kacir(l.mid(bas, son - bas).join(u' '));
    };
    QStringList sol;
    QStringList sag;
    for (const fark::Opkod& o : fark::opkodlar(a, b)) {
        if (o.tur == fark::Islem::esit) {
            sol << kelimeler(a, o.i1, o.i2);
            sag << kelimeler(b, o.j1, o.j2);
            continue;
        }
        // The ranges decide the side: a pure insertion has i1 == i2 and leaves nothing on the
        // left, a pure deletion has j1 == j2 and leaves nothing on the right, and a replacement
        // appears on both.
        if (o.i2 > o.i1)
            sol << sil + kelimeler(a, o.i1, o.i2) + QStringLiteral("</span>");
        if (o.j2 > o.j1)
            sag << ekle + kelimeler(b, o.j1, o.j2) + QStringLiteral("</span>");
    }
    return {sol.join(u' '), sag.join(u' ')};
}

// Edits only the differing characters, so the formatting of the unchanged ones survives. Changing
// "acildi" to "açildi" replaces the single character at offset 1. The caller opens the edit block,
// and `yeni` must hold no paragraph break.
void _blogu_degistir(QTextCursor& imlec, const QTextBlock& blok, const QString& yeni)
{
    // Text and start position are taken before the first edit, because all offsets in the
    // operations refer to this old text.
    const QString eski = blok.text();
    const int bas = blok.position();
    const QList<fark::Opkod> islemler = fark::opkodlar(eski, yeni);
    // From the last to the first, so the positions of the earlier ones stay valid.
    for (auto it = islemler.crbegin(); it != islemler.crend(); ++it) {
        const fark::Opkod& o = *it;
        if (o.tur == fark::Islem::esit)
            continue;
        // For an insertion i1 equals i2, so the selection is empty and the `insertText` below only
        // adds; for a replacement the same call overwrites the selected characters.
        imlec.setPosition(bas + o.i1);
        imlec.setPosition(bas + o.i2, QTextCursor::KeepAnchor);
        if (o.tur == fark::Islem::sil) {
            imlec.removeSelectedText();
            continue;
        }
        // The format of the character before the selection's end (at the start of a non-empty
        // paragraph its first character): new text takes its neighbour's look.
        const QTextCharFormat bicim = imlec.charFormat();
        imlec.insertText(yeni.mid(o.j1, o.j2 - o.j1), bicim);
    }
}

// ---------------------------------------------------------------------------------------------
// The preview

DuzeltOnizleme::DuzeltOnizleme(QWidget* ust, const QList<DegisenParagraf>& degisenler, const QString& baslik)
    : QDialog(ust), degisenler_(degisenler)
{
    // Builds one card per changed paragraph. `kutular_` is filled in the same loop as the cards,
    // so box i always belongs to `degisenler_[i]`, which `secilenler` depends on.
    setObjectName(QStringLiteral("duzelt_onizleme"));
    setWindowTitle(baslik);
    resize(900, 640);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(20, 18, 20, 16);
    d->setSpacing(10);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->addWidget(etiket(QStringLiteral("%1 paragrafta öneri var").arg(degisenler_.size()),
                                QStringLiteral("section")));
    ust_satir->addStretch(1);
    ust_satir->addWidget(yz_cipi());
    d->addLayout(ust_satir);
    d->addWidget(etiket(QStringLiteral("Kabul etmediğin önerinin işaretini kaldır. Uygulanan değişiklik Geri al (⌘Z) "
                                       "ile tek seferde geri alınır; yazı ancak sen kaydedince kaydedilir."),
                        QStringLiteral("caption"), true, true));

    auto* liste = new QWidget;
    liste->setObjectName(QStringLiteral("saydam"));
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(10);
    auto satir = [](const QString& baslik_metni, const QString& html, const QString& duz) {
        auto* s = new QHBoxLayout;
        s->setSpacing(8);
        QLabel* b = etiket(baslik_metni, QStringLiteral("caption-strong"), true);
        b->setFixedWidth(52);
        b->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        s->addWidget(b, 0, Qt::AlignTop);
        auto* m = new QLabel(html.isEmpty() ? QStringLiteral("<i>(boş)</i>") : html);
        m->setTextFormat(Qt::RichText);
        m->setFont(yazi(QStringLiteral("body")));
        m->setWordWrap(true);
        m->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m->setAccessibleName(baslik_metni);
        m->setAccessibleDescription(duz.isEmpty() ? QStringLiteral("(boş)") : duz);
        s->addWidget(m, 1);
        return s;
    };
    for (const DegisenParagraf& p : degisenler_) {
        auto* kart = new QFrame;
        kart->setObjectName(QStringLiteral("kart"));
        // Block numbers count from 0, the names shown to the user from 1.
        const QString ad = QStringLiteral("Paragraf %1 önerisi").arg(p.blok + 1);
        kart->setAccessibleName(ad);
        auto* kd = new QVBoxLayout(kart);
        kd->setContentsMargins(12, 10, 12, 10);
        kd->setSpacing(6);
        auto* kutu = new QCheckBox(QStringLiteral("Uygula"));
        kutu->setChecked(true);
        kutu->setAccessibleName(QStringLiteral("Paragraf %1 önerisini uygula").arg(p.blok + 1));
        // Both texts go into one `arg` call. Chained calls would treat a "%2" occurring in the old
        // paragraph as a placeholder and fill it with the new text.
        kutu->setAccessibleDescription(QStringLiteral("Şimdi: %1\nÖneri: %2").arg(p.eski, p.yeni));
        kd->addWidget(kutu);
        kutular_ << kutu;
        const auto [sol, sag] = _fark_html(p.eski, p.yeni);
        // An empty paragraph is passed as an empty string on purpose. Splitting "" yields one
        // empty word, so `_fark_html` can return a span with nothing in it; that is not empty as
        // HTML, and the "(boş)" note would not appear.
        kd->addLayout(satir(QStringLiteral("Şimdi"), p.eski.isEmpty() ? QString() : sol, p.eski));
        kd->addLayout(satir(QStringLiteral("Öneri"), p.yeni.isEmpty() ? QString() : sag, p.yeni));
        ld->addWidget(kart);
    }
    ld->addStretch(1);
    auto* kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("onizleme_kaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The scroll area itself takes no focus, so Tab goes through the check boxes and buttons
    // without an extra stop.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(liste);
    d->addWidget(kaydirma, 1);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    alt->addStretch(1);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Dialog buttons are auto-default otherwise, and Enter would then press this one while it has
    // the focus; Enter is meant for the apply button.
    vazgec->setAutoDefault(false);
    dugme_adi_ver(vazgec);
    auto* uygula = new QPushButton(QStringLiteral(" Seçilenleri uygula"));
    uygula->setObjectName(QStringLiteral("birincil"));
    uygula->setIcon(ikon(QStringLiteral("check"), QStringLiteral("on-brand")));
    uygula->setDefault(true);
    dugme_adi_ver(uygula);
    alt->addWidget(vazgec);
    alt->addWidget(uygula);
    d->addLayout(alt);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(uygula, &QPushButton::clicked, this, &QDialog::accept);
    if (!kutular_.isEmpty())
        kutular_.first()->setFocus();
}

// Pairs of block number and new text for the ticked cards, in page order. The numbers are those
// recorded at the request, not necessarily where the paragraphs stand now.
QList<std::pair<int, QString>> DuzeltOnizleme::secilenler() const
{
    QList<std::pair<int, QString>> l;
    for (int i = 0; i < kutular_.size(); ++i)
        if (kutular_[i]->isChecked())
            l.append({degisenler_[i].blok, degisenler_[i].yeni});
    return l;
}

// ---------------------------------------------------------------------------------------------
// The operations

void yaziyi_duzelt(QWidget* ust, QTextEdit* sayfa, bool uslup)
{
    if (!sayfa)
        return;
    const duzeltme_ic::Secim secim = duzeltme_ic::duzeltme_paragraflari(sayfa);
    // One paragraph with visible text is enough to send the request; blank ones among them are
    // still sent to keep the pairing by index.
    bool dolu = false;
    for (const QString& m : secim.metinler)
        dolu = dolu || !m.trimmed().isEmpty();
    if (!dolu) {
        kancalar::bilgi(ust, duzeltme_ic::BASLIK, metin(QStringLiteral("metin_bos")));
        return;
    }
    // The callbacks run after this method has returned, when either widget may be gone, so they
    // capture guarded pointers instead of the raw ones.
    QPointer<QWidget> ust_ptr(ust);
    QPointer<QTextEdit> sayfa_ptr(sayfa);
    QPointer<QMessageBox> kutu = duzeltme_ic::bekleme_kutusu(ust, sayfa, QStringLiteral("Yazım denetleniyor…"));
    // The client and the texts are fetched here and copied into the task, which therefore touches
    // neither the widgets nor the document.
    ApiIstemcisiPtr api = oturum().api;
    const QStringList giden = duzeltme_ic::gidecekler(secim.metinler);
    calistir(
        sayfa,
        [api, giden, uslup]() {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->yz_duzelt(giden, uslup);
        },
        [ust_ptr, sayfa_ptr, kutu, secim](Kayit cevap) {
            // The waiting box goes first, even if the page no longer exists; otherwise it would
            // stay on screen beside the preview or the error.
            duzeltme_ic::kutuyu_kapat(kutu);
            if (!sayfa_ptr)
                return;
            duzeltme_ic::duzeltme_cevabi(duzeltme_ic::kutu_ustu(ust_ptr, sayfa_ptr), sayfa_ptr, secim, cevap);
        },
        [ust_ptr, sayfa_ptr, kutu](const Hata& h) {
            duzeltme_ic::kutuyu_kapat(kutu);
            if (sayfa_ptr)
                hata_goster(duzeltme_ic::kutu_ustu(ust_ptr, sayfa_ptr), h);
        });
}

void secimi_yeniden_yaz(QWidget* ust, QTextEdit* sayfa, const std::optional<QString>& dosya_id,
                        std::function<void(const Kayit& atiflar)> atiflar_geldi)
{
    if (!sayfa)
        return;
    // A correction without a selection covers the whole page, but a rewrite replaces the passage,
    // so here the user has to mark it explicitly.
    if (!sayfa->textCursor().hasSelection()) {
        kancalar::bilgi(ust, duzeltme_ic::BASLIK, QStringLiteral("Önce yeniden yazılacak paragrafları seç."));
        return;
    }
    // Recorded before the instruction dialog opens. Should the text change during the dialog or
    // the request, `revizyonu_uygula` notices the difference and leaves the page alone.
    const duzeltme_ic::Secim secim = duzeltme_ic::duzeltme_paragraflari(sayfa);
    QPointer<QTextEdit> sayfa_ptr(sayfa);
    QPointer<QWidget> ust_ptr(ust);
    const std::optional<QString> talimat = duzeltme_sorulari::talimat_sor(ust);
    // Cancelled, blank and page closed meanwhile all end quietly with nothing sent. The test of
    // `sayfa_ptr` is also what allows the raw `sayfa` to be used in the lines below.
    if (!talimat || talimat->trimmed().isEmpty() || !sayfa_ptr)
        return;
    QPointer<QMessageBox> kutu = duzeltme_ic::bekleme_kutusu(duzeltme_ic::kutu_ustu(ust_ptr, sayfa), sayfa, QStringLiteral("Yeniden yazılıyor…"));
    ApiIstemcisiPtr api = oturum().api;
    const QStringList giden = duzeltme_ic::gidecekler(secim.metinler);
    const QString istek = talimat->trimmed();
    calistir(
        sayfa,
        [api, giden, istek, dosya_id]() {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->yz_revize(giden, istek, dosya_id);
        },
        [ust_ptr, sayfa_ptr, kutu, secim, atiflar_geldi](Kayit cevap) {
            duzeltme_ic::kutuyu_kapat(kutu);
            if (!sayfa_ptr)
                return;
            // The page pointer is handed on as a QPointer, since the preview opened in there waits
            // once more and the page has to be tested again after it.
            duzeltme_ic::revizyon_cevabi(duzeltme_ic::kutu_ustu(ust_ptr, sayfa_ptr), sayfa_ptr, secim, cevap, atiflar_geldi);
        },
        [ust_ptr, sayfa_ptr, kutu](const Hata& h) {
            duzeltme_ic::kutuyu_kapat(kutu);
            if (sayfa_ptr)
                hata_goster(duzeltme_ic::kutu_ustu(ust_ptr, sayfa_ptr), h);
        });
}

} // namespace yz
