#!/usr/bin/env bash
# Starts a command on a private X display, waits, and saves a screenshot of the screen:
#   scripts/screenshot.sh OUT.png SECONDS COMMAND [ARGS...]
# For checking the programs by eye; tests/scripts checks that it pictures what the screen shows.
set -euo pipefail
out=$1; wait=$2; shift 2

# Xvfb takes a free display itself and writes its number once it accepts clients.
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$ready" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [ -s "$ready" ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.1
done
[ -s "$ready" ] || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
display=:$(head -n 1 "$ready")

# The command draws on that display whatever platform the calling shell chose.
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@" &
app=$!
sleep "$wait"
# One read of the whole screen. Not xwd: Qt gives its windows a colormap of their own, so xwd
# reads the screen window by window, and a window lying wholly inside another window of the
# same program (a message box centred on its form, a small dialog, a tooltip) comes out as a
# black rectangle although the program painted it.
DISPLAY=$display /usr/bin/import -silent -window root "$out"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
