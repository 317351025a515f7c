#include "pencere/yan_menu.h"

#include "bicim.h"
#include "ortak/bilesenler.h"
#include "moduller.h"
#include "stil.h"
#include "urun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>


namespace {
} // namespace


int YanMenu::genislik() { return qRound(GENISLIK * std::max(1.0, yazi_olcegi())); }

YanMenu::YanMenu(QWidget* ust) : QFrame(ust)
{
    setObjectName(QStringLiteral("yan_menu"));
    // 236 px at the normal text size; larger text gets a proportionally wider menu, or the
    // longest entry ("Geri bildirim ve destek") would be cut at 115 % and 130 %.
    setFixedWidth(genislik());
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(bosluk("space-3"), bosluk("space-4"), bosluk("space-3"), bosluk("space-3"));
    d->setSpacing(2);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->setContentsMargins(bosluk("space-2"), 0, 0, 0);
    ust_satir->setSpacing(bosluk("space-2"));
    auto* amblem_ = new QLabel(this);
    amblem_->setPixmap(logo_pixmap(30));
    ust_satir->addWidget(amblem_);
    ust_satir->addWidget(etiket(urun::ad(), QStringLiteral("wordmark")));
    ust_satir->addStretch(1);
    d->addLayout(ust_satir);
    d->addSpacing(bosluk("space-4"));

    bool ilk = true;
    for (const MenuGrubu& g : MENU_GRUPLARI()) {
        if (!ilk)
            d->addSpacing(bosluk("space-3"));
        ilk = false;
        QLabel* baslik = etiket(bicim::tr_buyuk(g.baslik), QStringLiteral("caption"), true);
        QFont f = baslik->font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        baslik->setFont(f);
        baslik->setContentsMargins(10, 0, 0, 2);
        d->addWidget(baslik);
        gruplar_.append({baslik, g.uyeler});
        for (const QString& k : g.uyeler)
            d->addWidget(dugme_yap(k));
    }

    d->addStretch(1);
    auto* cizgi = new QFrame(this);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(renk(QStringLiteral("line"))));
    d->addWidget(cizgi);
    d->addSpacing(bosluk("space-2"));
    for (const QString& k : ALT_MENU())
        d->addWidget(dugme_yap(k));
    d->addWidget(dugme_yap(AYARLAR().anahtar));

    d->addSpacing(bosluk("space-2"));
    QLabel* surum = etiket(urun::surum_satiri(), QStringLiteral("caption"), true);
    surum->setAlignment(Qt::AlignHCenter);
    d->addWidget(surum);
    QLabel* telif = etiket(urun::telif_satiri(), QStringLiteral("caption"), true, true);
    telif->setAlignment(Qt::AlignHCenter);
    QFont tf = telif->font();
    tf.setPixelSize(tf.pixelSize() > 0 ? std::max(9, tf.pixelSize() - 2) : 10);
    telif->setFont(tf);
    d->addWidget(telif);

    ikonlari_boya();
}

QToolButton* YanMenu::dugme_yap(const QString& anahtar)
{
    const Modul* m = modul_bul(anahtar);
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("menu_ogesi"));
    b->setCheckable(true);
    b->setText(QStringLiteral("  ") + (m ? m->ad : anahtar));
    b->setIconSize(QSize(19, 19));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(34);
    b->setFont(yazi(QStringLiteral("body")));
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QToolButton::clicked, this, [this, anahtar] { sec(anahtar); });
    dugmeler_.insert(anahtar, b);
    sira_.append(anahtar);
    return b;
}

void YanMenu::ikonlari_boya()
{
    for (const QString& k : sira_) {
        const Modul* m = modul_bul(k);
        QToolButton* b = dugmeler_.value(k);
        b->setIcon(ikon(m ? m->ikon : QStringLiteral("circle"),
                        k == secili_ ? QStringLiteral("on-brand") : QStringLiteral("ink")));
    }
}

void YanMenu::sec(const QString& anahtar)
{
    secili_ = anahtar;
    for (auto it = dugmeler_.cbegin(); it != dugmeler_.cend(); ++it)
        it.value()->setChecked(it.key() == anahtar);
    ikonlari_boya();
    emit secildi(anahtar);
}

void YanMenu::gizle(const QStringList& anahtarlar)
{
    for (auto it = dugmeler_.cbegin(); it != dugmeler_.cend(); ++it)
        it.value()->setHidden(anahtarlar.contains(it.key()));
    for (const auto& [baslik, uyeler] : gruplar_) {
        bool biri_gorunur = false;
        for (const QString& k : uyeler)
            biri_gorunur = biri_gorunur || !anahtarlar.contains(k);
        baslik->setHidden(!biri_gorunur);
    }
}

QStringList YanMenu::gorunenler() const
{
    QStringList l;
    for (const QString& k : sira_)
        if (!dugmeler_.value(k)->isHidden())
            l << k;
    return l;
}

QLabel* YanMenu::grup_basligi(const QString& baslik) const
{
    const QString aranan = bicim::tr_buyuk(baslik);
    for (const auto& [etiket_, uyeler] : gruplar_)
        if (etiket_->text() == aranan)
            return etiket_;
    return nullptr;
}
