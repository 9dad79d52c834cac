#!/usr/bin/env bash
# Installs what is missing, builds Numiva and runs every test headless: once in a normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer; then every fuzz target for 45 s;
# then the Windows build, its tests and its installer under Wine (skipped without the cross SDK).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

echo "== normal build =="
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMIVA_BENCH=OFF >/dev/null
cmake --build build/release
ctest --test-dir build/release --output-on-failure

echo "== sanitizer build =="
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMIVA_SANITIZE=ON -DNUMIVA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
cmake --build build/sanitize
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --test-dir build/sanitize --output-on-failure

echo "== fuzzing (45 s per target) =="
scripts/fuzz.sh 45

echo "== Windows build under Wine =="
scripts/windows/test.sh
