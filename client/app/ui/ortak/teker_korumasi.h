#pragma once
// Mouse-wheel guard: a wheel turned over a drop-down box or a spin box (number, date, time) that
// has not been clicked into scrolls the surrounding page instead of changing the box's value.

#include <QObject>

class TekerSuzgeci : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* hedef, QEvent* olay) override;
};

namespace teker_korumasi {
// Installs one application-wide guard (again: no effect). Needs the application object.
void kur();
bool kurulu();
} // namespace teker_korumasi
