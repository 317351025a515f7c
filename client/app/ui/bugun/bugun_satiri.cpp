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
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ZAMAN_GENISLIGI = 118;

// Labels and containers inside a row pass their clicks to it.
void tiklamayi_gecir(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    for (int i = 0; i < sag_->count(); ++i)
        if (auto* l = qobject_cast<QLabel*>(sag_->itemAt(i)->widget()))
            ad << l->text();
    setAccessibleName(ad.join(QStringLiteral(", ")));
}

QSize BugunSatiri::sizeHint() const { return duzen_->sizeHint(); }
QSize BugunSatiri::minimumSizeHint() const { return duzen_->minimumSize(); }

void BugunSatiri::keyPressEvent(QKeyEvent* e)
{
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
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(8, 8, 8, 8);
    duzen_->setSpacing(4);
    QLabel* b = bugun ? etiket(baslik, QStringLiteral("caption-strong")) : etiket(baslik, QStringLiteral("caption"), true);
    if (bugun)
        b->setStyleSheet(QStringLiteral("color: %1;").arg(renk(QStringLiteral("brand"))));
    tiklamayi_gecir(b);
    duzen_->addWidget(b);
    duzen_->addStretch(1);
    okunan_ << baslik;
    setAccessibleName(baslik);
    setToolTip(QStringLiteral("Takvimde aç"));
}

void SeritSutunu::cip_ekle(const QString& metin, const QString& kategori)
{
    QLabel* c = cip(metin, kategori);
    c->setWordWrap(true);
    c->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    tiklamayi_gecir(c);
    duzen_->insertWidget(duzen_->count() - 1, c);
    okunan_ << metin;
    setAccessibleName(okunan_.join(QStringLiteral(", ")));
}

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
    if (toplam_ <= 0 || tamam_ <= 0)
        return;
    QRectF dolu(rect());
    dolu.setWidth(dolu.width() * std::min(tamam_, toplam_) / toplam_);
    p.setBrush(renk_q(QStringLiteral("brand")));
    p.drawRoundedRect(dolu, 3, 3);
}
