#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the test suite
# built with AddressSanitizer and UndefinedBehaviorSanitizer. Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."

adim() { echo "== süre: $1 $((SECONDS - BASLANGIC)) s"; BASLANGIC=$SECONDS; }
BASLANGIC=$SECONDS

scripts/setup.sh
adim kurulum

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
adim "derleme (normal)"
(cd build && ctest --output-on-failure -j "$(nproc)")
adim "testler (normal)"

# The sanitizer run needs the tests only (the normal build already compiled the tools), and line
# tables are enough for its reports.
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DAVELORA_SANITIZER=ON -DAVELORA_ARACLAR=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1
adim "derleme (sanitizer)"
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$(nproc)")
adim "testler (sanitizer)"
