#!/usr/bin/env bash
# Runs the built program under its own X server (Xvfb) and session bus (dbus-run-session), with
# the assistive-technology bus of at-spi2-core, and drives it as a screen reader would through
# tst_numiva_atspi.py (python3-pyatspi). Everything it starts runs in a session of its own and is
# ended when it returns.
#
# Usage: tst_numiva_atspi.sh [--as-user] <numiva executable> <test script>
#   --as-user  when run by root, runs the same test as the unprivileged user "nobody" (as a
#              developer runs it); a build tree that user cannot read skips the test (77).
set -euo pipefail

as_user=0
if [ "${1:-}" = "--as-user" ]; then
  as_user=1
  shift
fi
exe=$(realpath "$1")
script=$(realpath "$2")
here=$(dirname "$(realpath "$0")")

for tool in Xvfb dbus-run-session /usr/bin/python3 setsid; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi (scripts/setup.sh installs it)"; exit 1; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing at-spi2-core (scripts/setup.sh installs it)"; exit 1; }

if [ "$as_user" = 1 ] && [ "$(id -u)" -eq 0 ]; then
  user=nobody
  group=$(id -gn "$user")
  if ! setpriv --reuid="$user" --regid="$group" --clear-groups test -x "$exe" -a -r "$script"; then
    echo "SKIP: the user $user cannot reach $exe (a build tree private to root)"
    exit 77
  fi
  home=$(mktemp -d /tmp/numiva-atspi-user.XXXXXX)
  chown "$user:$group" "$home"
  chmod 700 "$home"
  status=0
  setpriv --reuid="$user" --regid="$group" --clear-groups \
    env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home" "$here/tst_numiva_atspi.sh" "$exe" "$script" || status=$?
  rm -rf "$home"
  exit "$status"
fi

work=$(mktemp -d /tmp/numiva-atspi.XXXXXX)
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

session=""
cleanup() {
  # The X server, the buses and the program all run in the session started below.
  if [ -n "$session" ] && kill -0 -- "-$session" 2>/dev/null; then
    kill -TERM -- "-$session" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 -- "-$session" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$session" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# One session for everything: its process group is ended as a whole afterwards.
setsid bash -c '
  set -euo pipefail
  work=$1; exe=$2; script=$3
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  exec dbus-run-session -- bash -c "
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
    exec timeout 60 /usr/bin/python3 \"\$2\" \"\$1\" \"\$3/numiva.log\"
  " numiva "$exe" "$script" "$work"
' atspi "$work" "$exe" "$script" &
session=$!
status=0
wait "$session" || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/numiva.log" ]; then
  echo "--- the program said:"
  cat "$work/numiva.log"
fi
exit "$status"
