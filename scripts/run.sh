#!/usr/bin/env bash
# Installs what is missing, builds Numiva (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target numiva
exec build/release/program/numiva "$@"
