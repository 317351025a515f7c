/*
 * Switches off Qt's menu, combo and tooltip effects and adjusts each QMenu through one
 * application-wide event filter.
 */
#include "ortak/menu_duzeltme.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>

bool MenuKeskinlestirici::eventFilter(QObject* hedef, QEvent* olay)
{
    // Polish arrives before a widget is first shown, so the window flags change while the menu is
    // still invisible.
    if (olay->type() == QEvent::Polish) {
        if (auto* menu = qobject_cast<QMenu*>(hedef)) {
            menu->setAttribute(Qt::WA_TranslucentBackground, false);
            menu->setWindowFlag(Qt::NoDropShadowWindowHint, true);
        }
    }
    return false;
}

namespace menu_duzeltme {

namespace {
QPointer<MenuKeskinlestirici>& suzgec()
{
    static QPointer<MenuKeskinlestirici> s;
    return s;
}
} // namespace

void kur()
{
    for (Qt::UIEffect etki : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo,
                              Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip})
        QApplication::setEffectEnabled(etki, false);
    // A repeated call stops here; a second filter would be redundant.
    if (suzgec() || !qApp)
        return;
    suzgec() = new MenuKeskinlestirici(qApp);
    qApp->installEventFilter(suzgec());
}

bool kurulu() { return !suzgec().isNull(); }

} // namespace menu_duzeltme
