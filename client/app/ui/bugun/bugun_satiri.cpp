/*
 * Draws the clickable rows, day columns and progress bar of a day view, and sets the Tab order
 * across two side-by-side cards. Rows and columns are push buttons filled through their own
 * layouts: their labels let the mouse through so that the whole surface acts as one button, and
 * each addition also rebuilds the accessible name, because the button itself has no text. The Tab
 * order is worked out separately by an event filter on both cards, which waits for the layouts to
 * settle and then merges the cards' Tab stops by vertical position.
 */
#include "bugun/bugun_satiri.h"

#include "ortak/bilesenler.h"
#include "stil.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Fixed width, so that the texts of all rows with a time start at the same x however long the time
// is.
constexpr int ZAMAN_GENISLIGI = 118;

// Labels and containers inside a row pass their clicks to it.
void tiklamayi_gecir(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keeps these widgets out of the Tab units too, since birimler takes only widgets with Tab
    // focus.
    w->setFocusPolicy(Qt::NoFocus);
}

bool enter_mi(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

BugunSatiri::BugunSatiri(const QString& ikon_adi, const QString& renk, const QString& zaman, const QString& metin,
                         const QString& alt, QWidget* ust)
    : QPushButton(ust)
{
    setObjectName(QStringLiteral("akis_satiri"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    duzen_ = new QHBoxLayout(this);
    duzen_->setContentsMargins(8, 8, 8, 8);
    duzen_->setSpacing(10);

    auto* simge = new QLabel;
    simge->setPixmap(ikon(ikon_adi, renk).pixmap(18, 18));
    simge->setFixedSize(18, 18);
    tiklamayi_gecir(simge);
    duzen_->addWidget(simge, 0, Qt::AlignTop);

    // A row without a time gets no label at all, so its text moves left; adi_guncelle skips the
    // missing label.
    if (!zaman.isEmpty()) {
        zaman_etiketi = etiket(zaman, QStringLiteral("caption"), true);
        zaman_etiketi->setFixedWidth(ZAMAN_GENISLIGI);
        tiklamayi_gecir(zaman_etiketi);
        duzen_->addWidget(zaman_etiketi, 0, Qt::AlignTop);
    }

    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    metin_etiketi = etiket(metin, QStringLiteral("body"), false, true);
    tiklamayi_gecir(metin_etiketi);
    metinler->addWidget(metin_etiketi);
    if (!alt.isEmpty()) {
        alt_etiketi = etiket(alt, QStringLiteral("caption"), true, true);
        tiklamayi_gecir(alt_etiketi);
        metinler->addWidget(alt_etiketi);
    }
    duzen_->addLayout(metinler, 1);

    sag_ = new QHBoxLayout;
    sag_->setSpacing(8);
    duzen_->addLayout(sag_);
    adi_guncelle();
}

void BugunSatiri::sag_ekle(QWidget* w)
{
    // Buttons and check boxes keep their own clicks and focus; anything else would swallow a click
    // meant for the row.
    if (qobject_cast<QAbstractButton*>(w) == nullptr)
        tiklamayi_gecir(w);
    sag_->addWidget(w, 0, Qt::AlignVCenter);
    adi_guncelle();
}

// Read out as a line: time, text, second line, chips.
void BugunSatiri::adi_guncelle()
{
    QStringList ad;
    for (QLabel* l : {zaman_etiketi, metin_etiketi, alt_etiketi})
        if (l && !l->text().isEmpty())
            ad << l->text();
    // Only labels add to the name; for a button the cast gives null, and it is announced as a
    // control of its own.
    for (int i = 0; i < sag_->count(); ++i)
        if (auto* l = qobject_cast<QLabel*>(sag_->itemAt(i)->widget()))
            ad << l->text();
    setAccessibleName(ad.join(QStringLiteral(", ")));
}

// QPushButton would size itself from its own text and icon, which are empty here, so both hints
// come from the layout.
QSize BugunSatiri::sizeHint() const { return duzen_->sizeHint(); }
QSize BugunSatiri::minimumSizeHint() const { return duzen_->minimumSize(); }

void BugunSatiri::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the row wherever it is shown; returning here keeps the key from also reaching
    // a dialog's default button.
    if (enter_mi(e)) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(e);
}

SeritSutunu::SeritSutunu(const QString& baslik, bool bugun, QWidget* ust) : QPushButton(ust)
{
    setObjectName(bugun ? QStringLiteral("serit_bugun") : QStringLiteral("serit_gunu"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(110);
    // The width hint is ignored, so long chips cannot make one day wider than its neighbours.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(8, 8, 8, 8);
    duzen_->setSpacing(4);
    QLabel* b = bugun ? etiket(baslik, QStringLiteral("caption-strong")) : etiket(baslik, QStringLiteral("caption"), true);
    if (bugun)
        b->setStyleSheet(QStringLiteral("color: %1;").arg(renk(QStringLiteral("brand"))));
    tiklamayi_gecir(b);
    duzen_->addWidget(b);
    // This stretch must stay the last item: chips are inserted at count() - 1, just above it, and
    // so pile up under the heading in call order.
    duzen_->addStretch(1);
    okunan_ << baslik;
    setAccessibleName(baslik);
    setToolTip(QStringLiteral("Takvimde aç"));
}

void SeritSutunu::cip_ekle(const QString& metin, const QString& kategori)
{
    QLabel* c = cip(metin, kategori);
    // As wide as its text, wrapping only when the column is narrower.
    c->setWordWrap(true);
    c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    tiklamayi_gecir(c);
    duzen_->insertWidget(duzen_->count() - 1, c, 0, Qt::AlignLeft);
    okunan_ << metin;
    setAccessibleName(okunan_.join(QStringLiteral(", ")));
}

// Call after the last cip_ekle, as the line lands below whatever was added before it; n = 3 shows
// "+3 daha".
void SeritSutunu::fazla_ekle(int n)
{
    const QString m = QStringLiteral("+%1 daha").arg(n);
    QLabel* l = etiket(m, QStringLiteral("caption"), true);
    tiklamayi_gecir(l);
    duzen_->insertWidget(duzen_->count() - 1, l);
    okunan_ << m;
    setAccessibleName(okunan_.join(QStringLiteral(", ")));
}

QSize SeritSutunu::sizeHint() const { return duzen_->sizeHint().expandedTo(QSize(0, 110)); }
QSize SeritSutunu::minimumSizeHint() const { return duzen_->minimumSize().expandedTo(QSize(0, 110)); }

void SeritSutunu::keyPressEvent(QKeyEvent* e)
{
    if (enter_mi(e)) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(e);
}

IlerlemeCubugu::IlerlemeCubugu(int tamam, int toplam, QWidget* ust) : QWidget(ust), tamam_(tamam), toplam_(toplam)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("%1 / %2 adım tamam").arg(tamam).arg(toplam));
}

void IlerlemeCubugu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(renk_q(QStringLiteral("notr-bg")));
    p.drawRoundedRect(QRectF(rect()), 3, 3);
    // Leaves just the empty track, and keeps a zero total out of the division below.
    if (toplam_ <= 0 || tamam_ <= 0)
        return;
    QRectF dolu(rect());
    // The width is floating point, so nothing is lost to integer division: 3 of 4 on 200 px fills
    // 150 px. The min stops 5 of 4 from running past the end.
    dolu.setWidth(dolu.width() * std::min(tamam_, toplam_) / toplam_);
    p.setBrush(renk_q(QStringLiteral("brand")));
    p.drawRoundedRect(dolu, 3, 3);
}

namespace {

// The Tab units of a card, top to bottom: each of its direct rows (a row and the controls in it
// move together) and the other Tab stops that are not inside a row.
QList<QList<QWidget*>> birimler(QWidget* kart)
{
    QList<QList<QWidget*>> l;
    for (QWidget* w = kart->nextInFocusChain(); w && w != kart; w = w->nextInFocusChain()) {
        if (!kart->isAncestorOf(w))
            break;
        // isHidden is true only for widgets hidden explicitly, so stops in a card that is not on
        // screen yet still count.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->isHidden())
            continue;
        // The first widget of a unit is the row itself, so a check box inside it joins as {row,
        // check box}, while a stop outside starts its own unit.
        const bool satirda = !l.isEmpty() && qobject_cast<BugunSatiri*>(l.last().first()) && l.last().first()->isAncestorOf(w);
        if (satirda)
            l.last().append(w);
        else
            l.append({w});
    }
    return l;
}

// Both cards are measured in the coordinates of `kok`, which must be an ancestor of `w`; otherwise
// their tops and bottoms could not be compared.
QRect alan(QWidget* w, QWidget* kok) { return QRect(w->mapTo(kok, QPoint(0, 0)), w->size()); }

} // namespace

// Owned by the left card and deleted with it.
IkiSutunSirasi::IkiSutunSirasi(QWidget* sol, QWidget* sag) : QObject(sol), sol_(sol), sag_(sag)
{
    sol->installEventFilter(this);
    sag->installEventFilter(this);
}

bool IkiSutunSirasi::eventFilter(QObject* o, QEvent* e)
{
    // After the cards' own layouts have placed their rows.
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) && !bekliyor_) {
        // One resize sends many events; the flag folds them into a single run. It is cleared
        // before duzenle, so changes made during that run can schedule another.
        bekliyor_ = true;
        QTimer::singleShot(0, this, [this] {
            bekliyor_ = false;
            duzenle();
        });
    }
    return QObject::eventFilter(o, e);
}

void IkiSutunSirasi::duzenle()
{
    QWidget* kok = sol_->parentWidget();
    if (!kok)
        return;
    const QList<QList<QWidget*>> sol = birimler(sol_), sag = birimler(sag_);
    if (sol.isEmpty() || sag.isEmpty())
        return;
    QList<QWidget*> sira;
    qsizetype j = 0;
    for (qsizetype i = 0; i < sol.size(); ++i) {
        sira += sol[i];
        const bool son = i + 1 == sol.size();
        // Right units that end above the next left unit go before it, and the last left unit takes
        // all the rest. With left units at y 0-40 and 100-140 and right ones at 0-30, 50-90 and
        // 120-160, the order is left 1, right 1, right 2, left 2, right 3.
        while (j < sag.size() && (son || alan(sag[j].first(), kok).bottom() < alan(sol[i + 1].first(), kok).top()))
            sira += sag[j++];
    }
    // Each call places the second widget after the first, so the pairs must be linked from front
    // to back.
    for (qsizetype k = 0; k + 1 < sira.size(); ++k)
        QWidget::setTabOrder(sira[k], sira[k + 1]);
}
