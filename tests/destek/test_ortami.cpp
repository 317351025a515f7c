/*
 * Sends settings, standard paths and the home variables to one temporary folder shared by the
 * whole process, and clears leftover windows between tests.
 */
#include "test_ortami.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QSettings>
#include <QStandardPaths>

namespace test_ortami {

namespace {
QTemporaryDir& kok()
{
    static QTemporaryDir d;
    return d;
}
} // namespace

void hazirla()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok().path() + "/ayarlar");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, kok().path() + "/sistem");
    qputenv("HOME", kok().path().toUtf8());
    qputenv("LOCALAPPDATA", (kok().path() + "/localappdata").toUtf8());
}

QString gecici_kok() { return kok().path(); }

void pencereleri_kapat()
{
    // Deleting one window may delete another in the list; its QPointer then turns null, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> sahipler;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            sahipler << w;
    for (const QPointer<QWidget>& w : sahipler)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace test_ortami
