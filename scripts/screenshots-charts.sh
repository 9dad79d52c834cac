#!/usr/bin/env bash
# Builds the chart tests, runs them with NUMIVA_SCREENSHOT_DIR set so that they leave pictures of
# the profile chart and the life chart for a human to look at, and lists the PNG files written.
#
#   scripts/screenshots-charts.sh [output-dir]     (default: $TMPDIR/numiva-screenshots/charts)
#
# BUILD_DIR chooses the build directory (default build/release). The tests run under xvfb-run when
# it is installed, otherwise on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-${TMPDIR:-/tmp}/numiva-screenshots/charts}"
build="${BUILD_DIR:-build/release}"
tests=(tst_report_profilechart tst_report_lifechart tst_report_chartpalette)

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target "${tests[@]}"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
export NUMIVA_SCREENSHOT_DIR="$out"
stamp="$(mktemp)"
trap 'rm -f "$stamp"' EXIT

run() {
  if command -v xvfb-run >/dev/null 2>&1; then
    QT_QPA_PLATFORM=xcb xvfb-run -a "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}

for t in "${tests[@]}"; do
  run "$build/tests/report/$t" -silent
done

echo "Pictures in $out:"
find "$out" -maxdepth 1 -name '*.png' -newer "$stamp" -printf '  %f\n' | sort
