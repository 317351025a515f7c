#pragma once
// The server's test classes share one executable. Each class registers itself with
// AVELORA_TEST(Class) in place of QTEST_MAIN; the shared main runs the class named on the command
// line (CTest starts one process per class), or every class in turn when none is named.

#include <QObject>
#include <functional>
#include <memory>

namespace sunucu_test_kaydi {
using Uretici = std::function<std::unique_ptr<QObject>()>;
bool kaydet(const char* sinif, Uretici uretici);
} // namespace sunucu_test_kaydi

#define AVELORA_TEST(Sinif)                                                                        \
    [[maybe_unused]] static const bool avelora_test_##Sinif =                                      \
        sunucu_test_kaydi::kaydet(#Sinif, [] { return std::unique_ptr<QObject>(new Sinif); });
