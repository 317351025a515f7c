#include "ortak/teker_korumasi.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QWheelEvent>

bool TekerSuzgeci::eventFilter(QObject* hedef, QEvent* olay)
{
    if (olay->type() == QEvent::Polish) {
        // Qt gives these boxes the focus on a turn of the wheel (WheelFocus) before any filter
        // sees the wheel, which would defeat the guard: they take the focus by click or Tab only.
        auto* kutu = qobject_cast<QWidget*>(hedef);
        if ((qobject_cast<QComboBox*>(hedef) || qobject_cast<QAbstractSpinBox*>(hedef)) &&
            kutu->focusPolicy() == Qt::WheelFocus)
            kutu->setFocusPolicy(Qt::StrongFocus);
    } else if (olay->type() == QEvent::Wheel) {
        auto* kutu = qobject_cast<QWidget*>(hedef);
        const bool korunan = qobject_cast<QComboBox*>(hedef) || qobject_cast<QAbstractSpinBox*>(hedef);
        if (korunan && !kutu->hasFocus()) {
            // Not accepted: the event travels on to the parents, so the page scrolls.
            olay->ignore();
            return true;
        }
    }
    return QObject::eventFilter(hedef, olay);
}

namespace teker_korumasi {

namespace {
QPointer<TekerSuzgeci>& suzgec()
{
    static QPointer<TekerSuzgeci> s;
    return s;
}
} // namespace

void kur()
{
    if (suzgec() || !qApp)
        return;
    suzgec() = new TekerSuzgeci(qApp);
    qApp->installEventFilter(suzgec());
}

bool kurulu() { return !suzgec().isNull(); }

} // namespace teker_korumasi
