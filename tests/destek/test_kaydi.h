#pragma once
// The test classes of one executable (a client subsystem, or the local server) share it. Each
// class registers itself with AVELORA_TEST(Class) in place of QTEST_MAIN; the shared main runs the class named on the command
// line (CTest starts one process per class), or every class in turn when none is named.

#include <QObject>
#include <functional>
#include <memory>

namespace test_kaydi {
using Uretici = std::function<std::unique_ptr<QObject>()>;
bool kaydet(const char* sinif, Uretici uretici);
// Runs the class named by argv[1] (the rest are QtTest options), or every class when none is named.
int calistir(int argc, char** argv);
} // namespace test_kaydi

#define AVELORA_TEST(Sinif)                                                                        \
    [[maybe_unused]] static const bool avelora_test_##Sinif =                                      \
        test_kaydi::kaydet(#Sinif, [] { return std::unique_ptr<QObject>(new Sinif); });
