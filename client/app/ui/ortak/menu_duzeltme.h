#pragma once
// Menu sharpening: no animated or fading menus, drop-down lists and tooltips, and menus without a
// translucent background or a drop shadow, so they stay crisp (notably on macOS).

#include <QObject>

class MenuKeskinlestirici : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    // Never consumes an event.
    bool eventFilter(QObject* hedef, QEvent* olay) override;
};

namespace menu_duzeltme {
// Turns the effects off and installs one application-wide filter (again: no effect).
void kur();
bool kurulu();
} // namespace menu_duzeltme
