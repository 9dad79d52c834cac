#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Numiva needs.
# Idempotent: only what is missing is installed, and nothing is printed when all is there.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
  libqcustomplot-dev
  libgl-dev libxkbcommon-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-symbola fonts-noto-color-emoji
  xvfb xauth x11-utils
  dbus-daemon at-spi2-core python3-pyatspi
  libbenchmark-dev
  clang libclang-rt-14-dev
  unrtf
  libwmf-bin libreoffice-writer-nogui
  cups cups-client cups-bsd printer-driver-cups-pdf
  poppler-utils
  libreoffice-calc-nogui
  file dpkg-dev desktop-file-utils rsync
  acl attr
  fp-utils libchm-bin
  wine wine64 fonts-wine locales nsis g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools icoutils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "numiva: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
