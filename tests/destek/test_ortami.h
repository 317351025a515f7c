#pragma once
// Test environment: temporary settings and standard paths, so tests never touch a real user's
// settings or folders.

#include <QTemporaryDir>

namespace test_ortami {
// Turns on QStandardPaths test mode and points QSettings at a fresh temporary folder.
// Call first thing in initTestCase().
void hazirla();
QString gecici_kok();
// Deletes every window that owns itself (menus and dialogs are top-level too but belong to a
// window) and runs the pending deletions, so the next test starts with none.
void pencereleri_kapat();
} // namespace test_ortami
