#!/usr/bin/env bash
# Saves pictures of every window (main window at its minimum size and larger, add-person dialog with
# its calendar, About box with and without the credits, splash screen, each window with the keyboard
# focus on a control) and of the two charts, drawn by a real X server (Xvfb), for a person to look
# at. Usage: scripts/screenshots.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshots}")
build=${BUILD_DIR:-build/release}
scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tst_app_unmain_screens tst_app_unmain_focus tst_charts_profilechart tst_charts_lifechart
mkdir -p "$out"
export NUMIVA_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/app/tst_app_unmain_screens" >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/app/tst_app_unmain_focus" >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/charts/tst_charts_profilechart" >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/charts/tst_charts_lifechart" >/dev/null
ls -1 "$out"
