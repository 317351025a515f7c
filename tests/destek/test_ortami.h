#pragma once
// Test environment: temporary settings and standard paths, so tests never touch a real user's
// settings or folders.

#include <QTemporaryDir>

namespace test_ortami {
// Turns on QStandardPaths test mode and points QSettings at a fresh temporary folder.
// Call first thing in initTestCase().
void hazirla();
QString gecici_kok();
} // namespace test_ortami
