#!/usr/bin/env bash
# Installs what is missing, builds Numiva and runs every test headless: once in a normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-pass.sh); then every
# fuzz target for 45 s; then the Windows build, its tests and its installer under Wine (skipped
# without the cross SDK).
#
# Started by an ordinary user, everything runs as that user. Started by root (as CI does), the
# sanitizer pass runs as the unprivileged user numiva-test, so that the tests meet the permission
# checks an ordinary user meets (root passes every one of them); the normal pass, which also needs
# root to start the CUPS scheduler for the print tests, the fuzzing and the Windows stage run as root.
# The sanitizer pass sets NUMIVA_REQUIRE_PERMISSION_TESTS=1: a permission test (CTest label
# "permissions") that cannot close its file or folder there fails instead of skipping.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage says what it cost, so that the whole stays well inside CI's time.
stage_started=$SECONDS
stage_done() { echo "numiva: $1 took $((SECONDS - stage_started)) s"; stage_started=$SECONDS; }

scripts/setup.sh
stage_done "installing what was missing"

test_user=numiva-test

# The sanitizer pass as numiva-test. The user is made when missing: a system account without
# password or login shell, with a home of its own (mode 700). The path to this checkout may be
# closed to other users (a home folder, /root), and nothing here opens it: the sources are copied
# into that home (rsync by content, so the build there stays incremental) and built there, with the
# user's own HOME, TMPDIR and XDG_RUNTIME_DIR and a clean environment. no_new_privs: nothing the
# tests start can become root again.
unprivileged_sanitizer_pass() {
  if ! id -u "$test_user" >/dev/null 2>&1; then
    echo "numiva: making the user $test_user for the unprivileged test pass"
    useradd --system --user-group --create-home --home-dir "/var/lib/$test_user" \
      --shell /usr/sbin/nologin --comment "Numiva tests" "$test_user"
  fi
  local home group
  home="$(getent passwd "$test_user" | cut -d: -f6)"
  group="$(id -g "$test_user")"
  install -d -o "$test_user" -g "$group" -m 700 "$home"
  local environment=(TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/runtime")
  for name in LANG LC_ALL TZ; do
    if [ -n "${!name:-}" ]; then environment+=("$name=${!name}"); fi
  done
  local as_user=(setpriv --reuid="$test_user" --regid="$group" --init-groups --no-new-privs --reset-env
                 env "${environment[@]}")
  rm -rf "$home/tmp" "$home/runtime"  # also what a test may have left closed
  "${as_user[@]}" sh -c 'cd && mkdir -p source && mkdir tmp && mkdir -m 700 runtime'
  # Files whose content changed get the time of the copy, the others keep theirs: the build there
  # rebuilds what changed, whatever the times in this checkout (another branch, an older tree).
  rsync --recursive --links --checksum --delete --chown="$test_user:$group" \
    --exclude=/.git --exclude=/build --exclude='/build-*' ./ "$home/source/"
  # The permission tests (CTest label "permissions") are what this pass is there for: they fail
  # here rather than skip.
  "${as_user[@]}" NUMIVA_REQUIRE_PERMISSION_TESTS=1 "$home/source/scripts/test-pass.sh" sanitize "$home/build/sanitize"
}

echo "== normal build (as $(id -un)) =="
scripts/test-pass.sh normal build/release
stage_done "the normal pass"

if [ "$(id -u)" -eq 0 ]; then
  echo "== sanitizer build (as $test_user) =="
  unprivileged_sanitizer_pass
else
  echo "== sanitizer build (as $(id -un)) =="
  NUMIVA_REQUIRE_PERMISSION_TESTS=1 scripts/test-pass.sh sanitize build/sanitize
fi
stage_done "the sanitizer pass"

echo "== fuzzing (45 s per target) =="
scripts/fuzz.sh 45
stage_done "fuzzing"

echo "== Windows build under Wine =="
scripts/windows/test.sh
stage_done "the Windows stage"
