#include "test_ortami.h"

#include <QCoreApplication>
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

} // namespace test_ortami
