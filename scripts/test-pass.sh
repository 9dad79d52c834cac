#!/usr/bin/env bash
# One test pass of the test command: configures and builds Numiva into a build folder, runs every
# test there headless, then lists the test functions that skipped, with their reasons, and the
# user they ran as (scripts/test-skips.py, from the JUnit logs of CTest and of each suite).
# NUMIVA_REQUIRE_PERMISSION_TESTS=1 makes the permission tests fail where they would skip.
#
#   scripts/test-pass.sh normal [build-folder]      Release build (default build/release)
#   scripts/test-pass.sh sanitize [build-folder]    AddressSanitizer and UndefinedBehaviorSanitizer
#                                                   (default build/sanitize); leaks fail the run,
#                                                   tests/lsan.supp lists the few suppressions
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  normal)
    build="${2:-build/release}"
    options=(-DCMAKE_BUILD_TYPE=Release)
    ;;
  sanitize)
    build="${2:-build/sanitize}"
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMIVA_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1")
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    ;;
  *)
    echo "usage: scripts/test-pass.sh normal|sanitize [build-folder]" >&2
    exit 2
    ;;
esac
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$build" -G Ninja "${options[@]}" -DNUMIVA_BENCH=OFF >/dev/null
cmake --build "$build"

# With NUMIVA_REQUIRE_PERMISSION_TESTS=1 the tests labelled "permissions" (those that close a file
# or a folder to the user) fail where they would skip; there must be some to run.
if [ "${NUMIVA_REQUIRE_PERMISSION_TESTS:-}" = 1 ]; then
  if ! ctest --test-dir "$build" -N -L permissions | grep -qE '^Total Tests: [1-9]'; then
    echo "numiva: no test carries the label permissions" >&2
    exit 1
  fi
fi

# Every QtTest suite writes its JUnit log into Testing/qtest (cmake/NumivaHelpers.cmake), CTest its
# own into Testing/ctest-junit.xml; the skips are listed from those, fresh for this run.
case "$build" in /*) testing="$build/Testing" ;; *) testing="$PWD/$build/Testing" ;; esac
rm -rf "$testing/qtest" "$testing/ctest-junit.xml"
mkdir -p "$testing/qtest"
status=0
ctest --test-dir "$build" --output-on-failure --output-junit "$testing/ctest-junit.xml" || status=$?

skips="$(scripts/test-skips.py "$testing/ctest-junit.xml" "$testing/qtest")" || status=$?
count="$(printf '%s' "$skips" | grep -c . || true)"
echo "numiva: $1 pass as $(id -un) (uid $(id -u)), test functions skipped: $count"
[ -z "$skips" ] || printf '%s\n' "$skips"
exit "$status"
