#!/usr/bin/env bash
# Photographs the calculator's window as it opens, on a private X server,
# into docs/screenshot.png (the first picture of the README) or the
# file named as the first argument; then closes the window as a user would
# and checks that the program ends with status 0. With key labels after the
# file, photographs the window after those keys are clicked instead
# (tools/window-shot, the same window made in its own process):
#   desktop/screenshot.sh docs/screenshot-loan.png 3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV
# Builds in ./build, or in $CALC_BUILD_DIR if set; with $CALC_PROGRAM set, starts that program
# instead (an installed calculator). QT_SCALE_FACTOR=2 photographs a
# doubled desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
# X server, a window manager to close the window through, window search and
# screen grab: only this script needs them.
scripts/install-deps.sh xvfb openbox x11-utils wmctrl xdotool imagemagick

shot=${1:-docs/screenshot.png}
clicks=("${@:2}")
build=${CALC_BUILD_DIR:-build-program}
program=${CALC_PROGRAM:-}
if [ -z "$program" ] || [ ${#clicks[@]} -gt 0 ]; then
  cmake --preset program -B "$build" >/dev/null
  cmake --build "$build" --target calculadora-financeira window-shot
  program=${program:-$build/app/calculadora-financeira}
fi

. scripts/lib.sh
start_x_server 1000x1600x24
start_window_manager
mkdir -p "$(dirname "$shot")"

if [ ${#clicks[@]} -gt 0 ]; then
  "$build"/tools/window-shot "$shot" "${clicks[@]}"
  echo "$shot: $(identify -format '%wx%h' "$shot") after ${clicks[*]}"
  exit 0
fi

"$program" &
calculator=$!
at_exit "kill $calculator 2>/dev/null"
window=""
for _ in $(seq 150); do  # up to 30 s on a busy machine
  window=$(xdotool search --onlyvisible --name '^Calculadora Financeira' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the calculator's window did not appear" >&2; exit 1; }
sleep 1  # let the first frame be drawn

import -window "$window" "$shot"
echo "$shot: $(identify -format '%wx%h' "$shot")"

# Through the window manager, as the title bar's close button does.
wmctrl -i -c "$window"
status=0
wait "$calculator" || status=$?
echo "calculadora-financeira ended with status $status after its window was closed"
exit "$status"
