// The main of every client test executable: `test_<subsystem> [Class [QtTest options]]`.

#include "test_kaydi.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // As QTEST_MAIN does for widget tests.
    QApplication uygulama(argc, argv);
    uygulama.setAttribute(Qt::AA_Use96Dpi, true);
    return test_kaydi::calistir(argc, argv);
}
