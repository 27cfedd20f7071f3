#!/usr/bin/env bash
# Starts a command on a private X display, waits, and saves a screenshot of the screen:
#   scripts/screenshot.sh OUT.png SECONDS COMMAND [ARGS...]
# For checking the programs by eye; the tests do not need it.
set -euo pipefail
out=$1; wait=$2; shift 2
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$@" &
app=$!
sleep "$wait"
DISPLAY=$display xwd -root -silent | /usr/bin/convert xwd:- "$out"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
