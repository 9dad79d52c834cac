#!/usr/bin/env bash
# Installs numiva-setup-<version>.exe silently under Wine, checks what it installed, starts the
# installed program headless, uninstalls it silently and checks that nothing is left behind.
#
#   scripts/windows/check-installer.sh [build-folder]      (default: build/windows)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$repo/build/windows}")"
export WINEPREFIX="${WINEPREFIX:-$build/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
setup="$build/numiva-setup-$version.exe"
folder="$WINEPREFIX/drive_c/Program Files/Numiva"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Numiva.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Numiva'
fail() { echo "numiva: installer check: $*"; exit 1; }
built="$build/numiva.exe"
[ -f "$built" ] || built="$build/program/numiva.exe"

# A left-over installation of an earlier run would hide faults.
if [ -e "$folder/uninstall.exe" ]; then wine "$folder/uninstall.exe" /S >/dev/null 2>&1 || true; sleep 3; fi
rm -rf "$folder"

wine "$setup" /S >/dev/null 2>&1 || fail "the installer failed"
for f in numiva.exe uninstall.exe; do [ -f "$folder/$f" ] || fail "$f was not installed"; done
if [ -f "$(dirname "$built")/numiva.chm" ]; then
  cmp -s "$(dirname "$built")/numiva.chm" "$folder/numiva.chm" || fail "numiva.chm was not installed"
fi
cmp -s "$built" "$folder/numiva.exe" || fail "the installed numiva.exe differs from the built one"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "$version" || fail "no uninstall entry with version $version"

# The installed program: an icon and the version resource, read on the Linux side (wrestool)…
wrestool -l "$folder/numiva.exe" | grep -q -- '--type=14' || fail "numiva.exe has no icon"
fixed="$(wrestool -x --raw -t16 "$folder/numiva.exe" | od -An -v -tx4 | tr -s ' \n' '\n\n' | grep -A4 -x feef04bd | tr '\n' ' ')"
read -r _ _ ms ls _ <<<"$fixed"
found="$((16#$ms >> 16)).$((16#$ms & 65535)).$((16#$ls >> 16)).$((16#$ls & 65535))"
[ "$found" = "$version" ] || fail "the version resource says $found, not $version"

# …and a start: headless, it must still be running (splash, then the main window) after a few
# seconds, without a word on its error output (a missing plugin ends it at once with a message).
errors="$(mktemp)"
WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="Z:$build/fonts" wine "$folder/numiva.exe" >/dev/null 2>"$errors" &  # Wine passes no QT_* on
program=$!
sleep 8
if ! kill -0 "$program" 2>/dev/null; then
  cat "$errors"; rm -f "$errors"; fail "the installed numiva.exe ended by itself"
fi
kill "$program"; wait "$program" 2>/dev/null || true
[ ! -s "$errors" ] || { cat "$errors"; rm -f "$errors"; fail "the installed numiva.exe wrote errors"; }
rm -f "$errors"

# Uninstall: the uninstaller runs from a copy in the temp folder, so wait for it.
wine "$folder/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller failed"
for _ in $(seq 60); do [ -e "$folder" ] || break; sleep 1; done
[ ! -e "$folder" ] || { ls -la "$folder"; fail "the program folder is left behind"; }
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left behind"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is left behind"; fi
echo "numiva: installer $(basename "$setup") installs, starts and uninstalls cleanly under Wine"
