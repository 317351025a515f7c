#include "pencere/yan_menu.h"

#include "bicim.h"
#include "ortak/bilesenler.h"
#include "moduller.h"
#include "stil.h"
#include "urun.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// An entry as assistive technology sees it: one radio button of the menu's group (Qt would
// report a checkable tool button as a check box). Pressing or toggling an unmarked entry
// clicks it; the marked one stays marked.
class MenuOgesiErisimi : public QAccessibleWidget
{
public:
    explicit MenuOgesiErisimi(QToolButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = dugme()->isChecked();
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList adlar;
        if (dugme()->isEnabled())
            adlar << toggleAction() << pressAction();
        return adlar + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& ad) override
    {
        if (ad == toggleAction() || ad == pressAction()) {
            if (dugme()->isEnabled() && !dugme()->isChecked())
                dugme()->click();
            return;
        }
        QAccessibleWidget::doAction(ad);
    }

private:
    QToolButton* dugme() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* menu_ogesi_erisimi(const QString& sinif, QObject* nesne)
{
    if (sinif == QLatin1String("QToolButton") && nesne->objectName() == QLatin1String("menu_ogesi") &&
        qobject_cast<YanMenu*>(nesne->parent()))
        return new MenuOgesiErisimi(static_cast<QToolButton*>(nesne));
    return nullptr;
}

} // namespace


int YanMenu::genislik() { return qRound(GENISLIK * std::max(1.0, yazi_olcegi())); }

YanMenu::YanMenu(QWidget* ust) : QFrame(ust)
{
    static const bool fabrika_kuruldu = (QAccessible::installFactory(menu_ogesi_erisimi), true);
    Q_UNUSED(fabrika_kuruldu);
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
    // One entry is marked at a time, as in a radio group: screen readers say so, Tab stops at the
    // marked entry and the arrow keys move between entries.
    b->setAutoExclusive(true);
    const QString ad = m ? m->ad : anahtar;
    // The blanks only space the text from the icon; a screen reader reads the name alone.
    b->setText(QStringLiteral("  ") + ad);
    b->setAccessibleName(ad);
    b->setIconSize(QSize(19, 19));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(34);
    b->setFont(yazi(QStringLiteral("body")));
    b->setCursor(Qt::PointingHandCursor);
    // Toggled rather than clicked: the accessible toggle action and setChecked toggle without a
    // click, and whatever way an entry is turned on, its page must be the one shown.
    connect(b, &QToolButton::toggled, this, [this, anahtar](bool acik) { _degisti(anahtar, acik); });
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
    isaretle();
    ikonlari_boya();
    emit secildi(anahtar);
}

void YanMenu::isaretle()
{
    const bool onceki = isaretleniyor_;
    isaretleniyor_ = true;
    for (auto it = dugmeler_.cbegin(); it != dugmeler_.cend(); ++it)
        it.value()->setChecked(it.key() == secili_);
    isaretleniyor_ = onceki;
}

void YanMenu::_degisti(const QString& anahtar, bool acik)
{
    if (isaretleniyor_)
        return;
    if (acik)
        sec(anahtar);
    else
        // The page shown stays marked: turning its entry off changes nothing.
        isaretle();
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
