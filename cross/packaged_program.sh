#!/usr/bin/env bash
# The calculator of a cross-built Debian package (packaging/package.sh
# --arch ARCH), run under qemu-user on a private X server with a window
# manager: it opens its 400x710 window with its title; real clicks
# (xdotool) on 1 0 0 ENTER 2 * make the display show what the window tests
# draw for that road (200,00), read from the screen's pixels; a click on
# the donation key opens the notice, and Enter closes it; closing the
# window ends the program with status 0. Prints how long the program took,
# emulated, from its start to its window shown: a figure, not a test.
#
#   cross/packaged_program.sh ARCH PACKAGE WINDOW_SHOT
#     WINDOW_SHOT: tools/window-shot of the same build, for ARCH, which
#     draws the window as the window tests do
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 3 ] || { echo "usage: cross/packaged_program.sh ARCH PACKAGE WINDOW_SHOT" >&2; exit 2; }
arch=$1 package=$2 window_shot=$3

scripts/install-deps.sh qemu-user xvfb openbox x11-utils wmctrl xdotool imagemagick
. cross/architectures.sh
. scripts/lib.sh
cross_choose "$arch"
# The program's libraries are Debian's for ARCH, installed beside this
# machine's (multiarch), found from / as on that machine.
emulator=("${cross_qemu[$arch]}" -L /)
title=$(sed -n 's/^inline constexpr std::string_view window_title = "\(.*\)";$/\1/p' face/window_look.h)

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
at_exit "rm -rf $work"
dpkg-deb -x "$package" "$work/root"
program=$work/root/usr/bin/calculadora-financeira
[ -x "$program" ] || fail "$package holds no /usr/bin/calculadora-financeira"

start_x_server 1000x1600x24
start_window_manager

# The reference: the window tests' own drawing of the window, with the
# keys' centres, at the start and after the road.
"${emulator[@]}" "$window_shot" --centres "$work/start.png" > "$work/centres"
"${emulator[@]}" "$window_shot" "$work/road.png" 1 0 0 ENTER 2 '*'

# A shown window whose title, as the desktop shows it (_NET_WM_NAME, in
# UTF-8: the older WM_NAME is the locale's, and without a UTF-8 one the
# notice's "Doação" is garbled there), is TITLE.
titled_window() {
  local window
  for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    if [ "$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]; then
      echo "$window"
      return 0
    fi
  done
  return 1
}
# That window; none if not shown within SECONDS.
shown_window() {
  local title=$1 seconds=$2 window=""
  for _ in $(seq $((seconds * 10))); do
    window=$(titled_window "$title") && break
    sleep 0.1
  done
  echo "$window"
}

started=$(date +%s%N)
"${emulator[@]}" "$program" &
calculator=$!
at_exit "kill $calculator 2>/dev/null"
window=$(shown_window "$title" 120)
[ -n "$window" ] || fail "no window titled '$title' within 120 s"
shown=$(date +%s%N)
sleep 2  # the first frame drawn
# Where the window is on the screen: xwininfo's absolute position, which
# holds under a window manager that reparents the window into its frame.
read -r X Y WIDTH HEIGHT < <(xwininfo -id "$window" | awk '
  /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
  /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
[ "${WIDTH}x$HEIGHT" = 400x710 ] || fail "the window is ${WIDTH}x$HEIGHT, not 400x710"
echo "window '$title' at $X,$Y, ${WIDTH}x$HEIGHT"

# The display: 360x110 at 20,20 in the window.
display_on_screen() {
  import -window root -crop "360x110+$((X + 20))+$((Y + 20))" +repage "$work/$1.png"
}
same_display() {
  convert "$work/$2.png" -crop 360x110+20+20 +repage "$work/$2-display.png"
  [ "$(compare -metric AE "$work/$1.png" "$work/$2-display.png" null: 2>&1)" = 0 ]
}
click_key() {
  local x y
  read -r x y < <(awk -F '\t' -v key="$1" '$1 == key { print $2, $3 }' "$work/centres")
  [ -n "$x" ] || fail "no key '$1' in the window"
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
}
display_on_screen screen-start
same_display screen-start start || fail "the display at start differs from the window tests' drawing"

for key in 1 0 0 ENTER 2 '*'; do
  click_key "$key"
  sleep 0.5
done
xdotool mousemove 0 0
sleep 2
display_on_screen screen-road
same_display screen-road road || fail "after 1 0 0 ENTER 2 * the display differs from the drawing of 200,00"
! same_display screen-road start || fail "the clicks changed nothing"
echo "after 1 0 0 ENTER 2 * the screen shows the display of 200,00"

click_key '$ Doação'
notice=$(shown_window "Doação" 60)
[ -n "$notice" ] || fail "a click on the donation key showed no notice within 60 s"
echo "the donation key opened its notice"
sleep 1
# Enter, on the keyboard, to the notice the window manager has focused:
# its one button, OK.
xdotool key Return
for _ in $(seq 300); do
  titled_window "Doação" >/dev/null || break
  sleep 0.1
done
! titled_window "Doação" >/dev/null || fail "Enter did not close the notice"
echo "Enter closed the notice"

# Through the window manager, as the title bar's close button does.
wmctrl -i -c "$window"
for _ in $(seq 600); do kill -0 "$calculator" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$calculator" 2>/dev/null || fail "closing the window did not end the program within 60 s"
status=0
wait "$calculator" || status=$?
[ "$status" = 0 ] || fail "closing the window ended the program with status $status"
echo "closing the window ended the program with status 0"
awk -v s="$started" -v e="$shown" -v q="${cross_qemu[$arch]}" \
  'BEGIN { printf "start-up under %s: %.1f s from the start to the window shown\n", q, (e - s) / 1e9 }'
