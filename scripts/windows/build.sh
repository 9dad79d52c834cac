#!/usr/bin/env bash
# Cross-builds Numiva for 64-bit Windows: numiva.exe (one self-contained executable: static Qt, the
# application icon, the version resource), the help file beside it, the Windows test executables,
# and the installer numiva-setup-<version>.exe (NSIS).
#
#   scripts/windows/build.sh [build-folder]        (default: build/windows)
#
# Needs the cross SDK (static Qt 6.4.2 and QCustomPlot for mingw-w64): NUMIVA_WIN_SDK names its
# folder; otherwise build/sdk, unpacked there from ../shared/windows/numiva-win-sdk-*.tar.xz beside
# the repository when that is present. scripts/windows/build-sdk.sh makes the SDK from source.
# Exits with 3 (and one line saying why) when there is no SDK. Tools run at build time (the help
# generator) and the tests run under Wine, in a Wine prefix of the build folder, on Qt's offscreen
# platform. Wine keeps the Unix QT_* variables away from Windows programs; WINEQT_QPA_PLATFORM
# reaches them as QT_QPA_PLATFORM.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$repo/build/windows}")"

sdk="${NUMIVA_WIN_SDK:-$repo/build/sdk}"
if [ ! -f "$sdk/toolchain-mingw.cmake" ]; then
  tarball="$(ls "$repo"/../shared/windows/numiva-win-sdk-*.tar.xz 2>/dev/null | head -n 1 || true)"
  if [ -z "$tarball" ]; then
    echo "numiva: Windows build skipped: no cross SDK ($sdk or ../shared/windows/numiva-win-sdk-*.tar.xz; scripts/windows/build-sdk.sh makes one, see README)"
    exit 3
  fi
  mkdir -p "$(dirname "$sdk")"
  tmp="$(mktemp -d "$(dirname "$sdk")/sdk-unpack.XXXXXX")"
  tar -xJf "$tarball" -C "$tmp"
  rm -rf "$sdk" && mv "$tmp/sdk" "$sdk" && rmdir "$tmp"
fi
sdk="$(realpath "$sdk")"

# A Wine prefix of our own, made once, without the Mono and Gecko installers asking.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$build"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
# Debian's Wine does not load the faces of fonts-wine (Tahoma, MS Sans Serif, Marlett) by itself:
# without them dialogs and menus, which Wine names "MS Shell Dlg" = Tahoma, fall back to a serif
# face and the caption buttons show letters. Fonts in the prefix's windows\Fonts are loaded.
if [ -d "$WINEPREFIX/drive_c/windows/Fonts" ] && [ -d /usr/share/wine/fonts ]; then
  cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi

# Qt's offscreen platform on Windows reads fonts from one folder (QT_QPA_FONTDIR), not from the
# system: the faces the windows name (Wine's Tahoma and MS Sans Serif) and DejaVu.
fonts="$build/fonts"
mkdir -p "$fonts"
ln -sf /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed*.ttf \
  "$fonts"/

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
export CCACHE_BASEDIR="$repo"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/toolchain-mingw.cmake" -DCMAKE_PREFIX_PATH="$sdk" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="env;WINEPREFIX=$WINEPREFIX;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;WINEQT_QPA_PLATFORM=offscreen;WINEQT_QPA_FONTDIR=Z:$fonts;wine" \
  -DNUMIVA_QT_TRANSLATIONS_DIR="$sdk/translations" \
  -DNUMIVA_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j2

# The installer.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
exe="$build/numiva.exe"  # Qt puts Windows executables at the top of the build folder
[ -f "$exe" ] || exe="$build/program/numiva.exe"
nsis=(-V2 -DVERSION="$version" -DEXE="$exe" -DICON="$build/program/numiva.ico"
      -DOUTFILE="$build/numiva-setup-$version.exe")
chm="$(dirname "$exe")/numiva.chm"
if [ -f "$chm" ]; then nsis+=(-DCHM="$chm"); fi
makensis "${nsis[@]}" "$repo/installer/numiva.nsi" >/dev/null
echo "numiva: built $exe and $build/numiva-setup-$version.exe"
