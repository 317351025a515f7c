#pragma once
// Correction and revision of a writing by the AI. The server holds the rules; this side sends
// whole paragraphs, shows what would change word by word and applies only what the lawyer ticks,
// in one undo step, keeping the formats of the characters that stay. Nothing is saved here.

#include "kayit.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QTextBlock;
class QTextCursor;
class QTextEdit;

namespace yz {

// A paragraph the AI would change: its block number (0-based, in document order) and both texts.
struct DegisenParagraf
{
    int blok = 0;
    QString eski;
    QString yeni;
};

// Corrects the spelling (with `uslup` also the style) of the selected paragraphs, or of every
// paragraph without a selection. Runs in the background; the page stays editable.
void yaziyi_duzelt(QWidget* ust, QTextEdit* sayfa, bool uslup = false);

// Rewrites the selected paragraphs following the lawyer's instruction. `atiflar_geldi` receives
// the answer's citations after the new text is in place (for highlighting).
void secimi_yeniden_yaz(QWidget* ust, QTextEdit* sayfa, const std::optional<QString>& dosya_id,
                        std::function<void(const Kayit& atiflar)> atiflar_geldi = {});

// The preview: one card per changed paragraph with its old and new text marked word by word and
// an "Uygula" box, ticked.
class DuzeltOnizleme : public QDialog
{
    Q_OBJECT
public:
    DuzeltOnizleme(QWidget* ust, const QList<DegisenParagraf>& degisenler,
                   const QString& baslik = QStringLiteral("Yazım düzeltme önerileri"));
    // The ticked suggestions as (block number, new text), in the order shown.
    QList<std::pair<int, QString>> secilenler() const;
    // The "Uygula" boxes, in the order of the cards.
    const QList<QCheckBox*>& kutular() const { return kutular_; }

private:
    QList<DegisenParagraf> degisenler_;
    QList<QCheckBox*> kutular_;
};

// The two marked-up sides of one paragraph (HTML): removed words struck through on the left,
// new words marked on the right.
std::pair<QString, QString> _fark_html(const QString& eski, const QString& yeni);

// Replaces the text of `blok` by `yeni` with a character-level edit through `imlec` (of the
// block's document): characters that stay keep their formats, new ones take their neighbour's.
void _blogu_degistir(QTextCursor& imlec, const QTextBlock& blok, const QString& yeni);

// The instruction dialog of a revision, built but not run (its text field is "yz_talimat").
QDialog* talimat_diyalogu_kur(QWidget* ust);

// Dialogs that wait for the lawyer, as replaceable hooks. Empty hooks show the real dialogs;
// tests fill them so nothing blocks.
namespace duzeltme_sorulari {
// The instruction for a revision; nullopt when cancelled.
using TalimatSorusu = std::function<std::optional<QString>(QWidget* ust)>;
TalimatSorusu& talimat();
std::optional<QString> talimat_sor(QWidget* ust);
// Runs the preview; true when it was accepted. The hook may untick boxes before answering.
using OnizlemeSorusu = std::function<bool(DuzeltOnizleme& onizleme)>;
OnizlemeSorusu& onizleme();
bool onizleme_sor(DuzeltOnizleme& onizleme);
} // namespace duzeltme_sorulari

} // namespace yz
