#include "erisilebilirlik.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QWidget>

namespace erisim {

namespace {

// Roles a user acts on. Views count as a whole; their cells are data, not controls.
bool etkilesimli(QAccessible::Role rol)
{
    switch (rol) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::HotkeyField:
    case QAccessible::PageTabList:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// Roles whose children are the control's own parts (cells, the pop-up list, the text, tabs and
// menu entries, which are looked at separately): the walk does not go inside.
bool kendi_parcalari(QAccessible::Role rol)
{
    switch (rol) {
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::PageTabList:
    case QAccessible::MenuBar:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
        return true;
    default:
        return false;
    }
}

QString tek(const QObject* o)
{
    QString s = QString::fromLatin1(o->metaObject()->className());
    if (!o->objectName().isEmpty())
        s += QLatin1Char('#') + o->objectName();
    return s;
}

// "window > … > parent": where to look for the control.
QString soy(const QWidget* w, const QWidget* kok)
{
    QStringList zincir;
    for (const QWidget* u = w->parentWidget(); u; u = u->parentWidget()) {
        zincir.prepend(tek(u));
        if (u == kok)
            break;
    }
    return zincir.join(QStringLiteral(" > "));
}

// What a developer sees on the control, to find it in the code.
QString gorunen(const QWidget* w)
{
    QString s;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        s = b->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        s = e->placeholderText();
    if (s.isEmpty())
        s = w->toolTip();
    return s.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(s);
}

QString ad_eksigi(const QString& ad)
{
    if (ad.trimmed().isEmpty())
        return QStringLiteral("erişilebilir adı yok");
    if (ad != ad.trimmed())
        return QStringLiteral("erişilebilir adında baştan/sondan boşluk var (\"%1\")").arg(ad);
    return {};
}

bool tab_alir(const QWidget* w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

// The other buttons of an exclusive group (a QButtonGroup or auto-exclusive siblings).
QList<QAbstractButton*> grup_uyeleri(const QAbstractButton* b)
{
    if (!b->isCheckable())
        return {};
    if (QButtonGroup* g = b->group())
        return g->exclusive() ? g->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> uyeler;
    if (b->autoExclusive() && b->parentWidget())
        for (QAbstractButton* k : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (k->autoExclusive() && k->isCheckable())
                uyeler << k;
    return uyeler;
}

// Tab stops at one button of an exclusive group (Qt moves the stop to the checked one) and the
// arrow keys reach the others, as in any radio group.
bool tab_ile_ulasilir(const QWidget* w)
{
    if (tab_alir(w))
        return true;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        for (const QAbstractButton* k : grup_uyeleri(b))
            if (!k->isHidden() && tab_alir(k))
                return true;
    return false;
}

// The name a screen reader announces. On Linux a combo box reports its current item as its
// name and its label through a relation; what matters is the label, so look for that.
QString ad(QAccessibleInterface* ai, QWidget* w)
{
    if (ai->role() != QAccessible::ComboBox)
        return ai->text(QAccessible::Name);
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    for (const auto& [etiket, iliski] : ai->relations(QAccessible::Label))
        if (etiket && !etiket->text(QAccessible::Name).isEmpty())
            return etiket->text(QAccessible::Name);
    return {};
}

class Tarayici
{
public:
    Tarayici(QWidget* kok) : kok_(kok) {}

    void gez(QAccessibleInterface* ai, QWidget* sahip)
    {
        if (!ai || !ai->isValid())
            return;
        QWidget* w = qobject_cast<QWidget*>(ai->object());
        if (w) {
            if (w != kok_ && !w->isVisibleTo(kok_))
                return;
            sahip = w;
        }
        const QAccessible::Role rol = ai->role();
        if (w && etkilesimli(rol))
            denetle(ai, w);
        if (rol == QAccessible::PageTabList || rol == QAccessible::MenuBar)
            ogeleri_denetle(ai, sahip);
        if (kendi_parcalari(rol))
            return;
        for (int i = 0; i < ai->childCount(); ++i)
            gez(ai->child(i), sahip);
    }

    QStringList eksikler;

private:
    void ekle(const QString& ne, const QString& kim, const QWidget* konum)
    {
        eksikler << QStringLiteral("%1: %2 [%3]").arg(kim, ne, soy(konum, kok_));
    }

    void denetle(QAccessibleInterface* ai, QWidget* w)
    {
        const QString kim = tek(w) + gorunen(w);
        const QString ad_ = ad_eksigi(ad(ai, w));
        if (!ad_.isEmpty())
            ekle(ad_, kim, w);
        if (!tab_ile_ulasilir(w))
            ekle(QStringLiteral("klavyeyle odaklanamıyor (focusPolicy %1)").arg(int(w->focusPolicy())), kim, w);
    }

    // The tabs of a tab bar and the entries of a menu bar: named like any control.
    void ogeleri_denetle(QAccessibleInterface* ai, QWidget* sahip)
    {
        for (int i = 0; i < ai->childCount(); ++i) {
            QAccessibleInterface* oge = ai->child(i);
            if (!oge || (oge->role() != QAccessible::PageTab && oge->role() != QAccessible::MenuItem))
                continue;
            if (oge->state().invisible)
                continue;
            if (auto* eylem = qobject_cast<QAction*>(oge->object()); eylem && (eylem->isSeparator() || !eylem->isVisible()))
                continue;
            const QString ad_ = ad_eksigi(oge->text(QAccessible::Name));
            if (!ad_.isEmpty())
                ekle(ad_, QStringLiteral("%1 öğesi %2").arg(tek(sahip)).arg(i + 1), sahip);
        }
    }

    QWidget* kok_;
};

} // namespace

QStringList eksikler(QWidget* pencere)
{
    if (!pencere)
        return {QStringLiteral("pencere yok")};
    Tarayici t(pencere);
    t.gez(QAccessible::queryAccessibleInterface(pencere), pencere);
    return t.eksikler;
}

QList<QWidget*> sekme_sirasi(QWidget* pencere)
{
    QList<QWidget*> sira;
    if (!pencere)
        return sira;
    for (QWidget* w = pencere->nextInFocusChain(); w && w != pencere; w = w->nextInFocusChain()) {
        if (w->window() != pencere || !w->isVisibleTo(pencere) || !w->isEnabled() || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && !sira.contains(w))
            sira << w;
    }
    return sira;
}

QStringList sira_bozukluklari(QWidget* pencere)
{
    QStringList bozuk;
    const QList<QWidget*> sira = sekme_sirasi(pencere);
    auto alan = [pencere](QWidget* w) { return QRect(w->mapTo(pencere, QPoint(0, 0)), w->size()); };
    for (int i = 1; i < sira.size(); ++i) {
        const QRect onceki = alan(sira[i - 1]);
        const QRect sonraki = alan(sira[i]);
        const bool ustte = sonraki.bottom() < onceki.top();
        const bool ayni_satir = sonraki.top() <= onceki.bottom() && onceki.top() <= sonraki.bottom();
        const bool solda = ayni_satir && sonraki.right() < onceki.left();
        if (ustte || solda)
            bozuk << QStringLiteral("Tab %1%2 → %3%4 %5 [%6]")
                         .arg(tek(sira[i - 1]), gorunen(sira[i - 1]), tek(sira[i]), gorunen(sira[i]),
                              ustte ? QStringLiteral("yukarı gidiyor") : QStringLiteral("sola gidiyor"),
                              soy(sira[i], pencere));
    }
    return bozuk;
}

} // namespace erisim
