// The main of the server's test executable: `sunucu_testleri [Class [QtTest options]]`.

#include "test_kaydi.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The notice reader's fixtures are drawn with Qt Gui; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    return test_kaydi::calistir(argc, argv);
}
