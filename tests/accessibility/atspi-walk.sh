#!/usr/bin/env bash
# Starts a program under Xvfb with its AT-SPI bridge on, in a D-Bus session of its own and
# with a throw-away HOME, and walks its accessibility tree with atspi_walk.py. Fails on
# any fault the walk finds and on any accessibility warning the program prints.
# usage: atspi-walk.sh APPLICATION-NAME SCENARIO PROGRAM [ARGUMENTS...]
# Exits 77 (skipped) when Xvfb, dbus-run-session or python3-pyatspi is missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
name="$1" scenario="$2"
shift 2

for tool in Xvfb dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
       XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

export SCRATCH="$scratch" WALK="$here/atspi_walk.py" NAME="$name" SCENARIO="$scenario"
dbus-run-session -- bash -c '
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$SCRATCH/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$SCRATCH/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$SCRATCH/display")"
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
  # In a sanitizer build: libxkbcommon-x11 hands strndup a keymap name that is not
  # NUL-terminated, which strict string checks report although strndup stops at its length.
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  fi
  "$@" >"$SCRATCH/program.log" 2>&1 &
  program=$!
  /usr/bin/python3 "$WALK" "$NAME" "$SCENARIO"
  status=$?
  kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
  if grep -E "QAccessible|[Aa]ccessib" "$SCRATCH/program.log"; then
    echo "the program printed accessibility warnings (above)"
    status=1
  fi
  if [ "$status" -ne 0 ]; then
    echo "--- what the program printed:"
    head -n 60 "$SCRATCH/program.log"
  fi
  exit $status
' walk "$@"
