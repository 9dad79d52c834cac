#!/usr/bin/env bash
# The Windows stage of the test command: cross-builds numiva.exe, the Windows tests and the
# installer (scripts/windows/build.sh), then, under Wine in a prefix of the build folder, headless
# and with a Russian locale:
#   1. the Windows tests through CTest (Wine is the build's cross-compiling emulator), with the
#      registered owner and organization written into Wine's registry first (wine reg add);
#   2. the report files that the Windows test saved, read back on the Linux side (RTF with unrtf);
#   3. the installer: silent install, a start of the installed numiva.exe, silent uninstall, and
#      nothing left behind (folder, shortcut, uninstall key).
# Without the cross SDK it prints one line and does nothing (exit 0).
#
#   scripts/windows/test.sh [build-folder]       (default: build/windows)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$repo/build/windows}")"

status=0
"$repo/scripts/windows/build.sh" "$build" || status=$?
if [ "$status" -eq 3 ]; then
  exit 0  # build.sh said why, in one line
fi
[ "$status" -eq 0 ] || exit "$status"

export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Headless (Wine hands WINEQT_* to Windows programs as QT_*), under a Russian Windows locale: Wine
# takes it from LC_ALL, which must name a Linux locale that exists (else Wine misreads UTF-8
# arguments and file names), so one is compiled into the build folder when the system lacks it.
export WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="Z:$build/fonts"
locales="$build/locale"
if [ ! -d "$locales/ru_RU.UTF-8" ]; then
  mkdir -p "$locales"
  localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>/dev/null || true
fi
wine_locale=(env LOCPATH="$locales" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)
wineserver -p 60  # one server for every Wine process of this stage
trap 'wineserver -k 2>/dev/null || true' EXIT

# 1. The tests, with the owner the way an installation of Windows records it.
owner="Иван Петров"
organization="ООО Ромашка"
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
"${wine_locale[@]}" wine reg add "$key" /v RegisteredOwner /t REG_SZ /d "$owner" /f >/dev/null
"${wine_locale[@]}" wine reg add "$key" /v RegisteredOrganization /t REG_SZ /d "$organization" /f >/dev/null
export NUMIVA_TEST_REG_OWNER="$owner" NUMIVA_TEST_REG_ORGANIZATION="$organization"
rm -rf "$build/tests/windows/export"
"${wine_locale[@]}" ctest --test-dir "$build" --output-on-failure --timeout 300
# Nothing kept between runs: the save dialogs the tests ran left no Qt settings in the registry.
if "${wine_locale[@]}" wine reg query 'HKCU\Software\QtProject' >/dev/null 2>&1; then
  echo "numiva: Qt's settings were written to the registry (HKCU\Software\QtProject)"
  exit 1
fi

# 2. The RTF that the Windows build saved, read by unrtf on the Linux side: every line of the text
#    file saved beside it, and three pictures (two profile charts, the life chart).
export_dir="$build/tests/windows/export"
[ -f "$export_dir/отчёт.rtf" ] && [ -f "$export_dir/отчёт.txt" ] || { echo "numiva: the Windows app test saved no report"; exit 1; }
rtf_text="$(unrtf --html --nopict "$export_dir/отчёт.rtf" 2>/dev/null | perl -CS -pe '
  s/<[^>]*>//g; s/&#(\d+);/chr($1)/ge; s/&#x([0-9a-fA-F]+);/chr(hex $1)/ge;
  s/&nbsp;/ /g; s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&amp;/&/g; s/^\s+|\s+$//g; $_ .= "\n"')"
missing=0
while IFS= read -r line; do
  line="$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$line")"
  [ -n "$line" ] || continue
  if ! grep -qxF -- "$line" <<<"$rtf_text"; then
    echo "numiva: the RTF saved under Windows lacks the line: $line"
    missing=1
  fi
done <"$export_dir/отчёт.txt"
pictures="$(grep -o '\\pict' "$export_dir/отчёт.rtf" | wc -l)"
[ "$missing" -eq 0 ] && [ "$pictures" -eq 3 ] || { echo "numiva: RTF saved under Windows: $pictures pictures"; exit 1; }
echo "numiva: the RTF saved under Windows reads back with unrtf (every text line, 3 pictures)"

# 3. The installer.
"$repo/scripts/windows/check-installer.sh" "$build"
