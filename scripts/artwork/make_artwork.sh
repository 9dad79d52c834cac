#!/usr/bin/env bash
# Regenerates the pictures in app/artwork from app/artwork/numiva.svg and make_artwork.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -O1 "$here/make_artwork.cpp" -o "$tmp/make_artwork" \
  $(pkg-config --cflags --libs Qt6Widgets Qt6Svg)
QT_QPA_PLATFORM=offscreen "$tmp/make_artwork" "$root/app/artwork/numiva.svg" "$root/app/artwork"
ls -l "$root/app/artwork"
