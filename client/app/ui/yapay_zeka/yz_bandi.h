#pragma once
// The band above the editor's page after an AI draft: what the draft is (with the colour key of
// the citation marks), what it lacks, the model's note and the warning, and the ways to the
// statute texts and to removing the marks. It belongs to the editor and is never saved.

#include "kayit.h"

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace yz {

class YzBandi : public QFrame
{
    Q_OBJECT
public:
    explicit YzBandi(QWidget* ust = nullptr);

    // Takes a draft's missing items and note (replacing the previous texts), folds the details
    // and shows the band.
    void doldur(const Kayit& taslak);
    // Details open or shut; the button's text follows.
    void ayrintilari_ac(bool acik);
    bool ayrintilar_acik() const { return ayrintilar_acik_; }

    // The rich texts of the summary and the details for a draft.
    static QString ozet_html(const Kayit& taslak);
    static QString ayrinti_html(const Kayit& taslak);

    QLabel* ozet = nullptr;
    QLabel* ayrintilar = nullptr;
    QPushButton* ayrinti_dugmesi = nullptr;
    QPushButton* maddeler_dugmesi = nullptr;
    QPushButton* vurgu_dugmesi = nullptr;
    QPushButton* kapat_dugmesi = nullptr;

signals:
    // " Kanun maddeleri": the statute texts of the last draft's citations.
    void maddeler_istendi();
    // "Vurguları kaldır".
    void vurgular_kaldirilsin();

private:
    bool ayrintilar_acik_ = false;
};

} // namespace yz
