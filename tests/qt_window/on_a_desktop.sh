#!/usr/bin/env bash
# Runs a window test on a desktop of its own: an X server (Xvfb) of the
# size asked for, a window manager (openbox), and a panel along the bottom
# of the screen that keeps its strip to itself, as a taskbar does. What the
# test asks to be done with the mouse (CALC_DESKTOP_REQUESTS, below), this
# script does with real pointer events (xdotool), as a user would. Returns
# the command's status.
#
#   on_a_desktop.sh [--screen WxH] [--panel HEIGHT] [--dpi DPI] PANEL_PROGRAM COMMAND [ARG...]
#     --screen    the X screen, in pixels (1920x1080)
#     --panel     the panel's height, in pixels (40)
#     --dpi       the desktop's Xft.dpi, which Qt scales by (96 to 100 %)
#
# The test writes its requests, one a line, to the file named by
# CALC_DESKTOP_REQUESTS, all at once (it renames a finished file there);
# the script carries them out in order and then removes the file:
#   click X Y            a click of the left button at X,Y
#   drag X1 Y1 X2 Y2     the left button pressed at X1,Y1, moved, released at X2,Y2
#   frame FILE           FILE gets one line, "frame X Y WIDTH HEIGHT area X Y WIDTH
#                        HEIGHT": the calculator's frame as the window manager
#                        draws it, title bar and edges included, and the work area
# in the screen's pixels. With WINE=1, the file's name is handed over as
# Wine's Windows programs name it. With CALC_DESKTOP_SHOTS=FOLDER, the
# screen is photographed there before and after each batch of requests
# (ImageMagick's import), to look at.
set -euo pipefail

screen=1920x1080
panel=40
dpi=""
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --panel) panel=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ]; then
  echo "usage: on_a_desktop.sh [--screen WxH] [--panel HEIGHT] [--dpi DPI] PANEL_PROGRAM COMMAND [ARG...]" >&2
  exit 2
fi
panel_program=$1
shift

. "$(dirname "$0")/../../scripts/lib.sh"
work=$(mktemp -d)
at_exit "rm -rf $work"
start_x_server "${screen}x24"

# The panel first, then the window manager, which takes in the windows it
# finds mapped as it starts: a panel mapped while the manager is still
# starting can be left unmanaged, its strip never taken (seen with several
# desktops starting at once).
"$panel_program" "$panel" >"$work/panel" &
panel_pid=$!
at_exit "kill $panel_pid 2>/dev/null"
for _ in $(seq 600); do
  grep -q mapped "$work/panel" && break
  kill -0 "$panel_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q mapped "$work/panel" || { echo "on_a_desktop.sh: the panel was not mapped" >&2; exit 1; }

start_window_manager
# Once the window manager is connected: the server forgets its root
# window's properties when its last client leaves.
if [ -n "$dpi" ]; then
  echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
fi
# Once the window manager has taken the panel's strip from the work area
# (a minute allowed, for a busy machine).
screen_height=${screen#*x}
for _ in $(seq 600); do
  # x, y, width, height of each virtual desktop's: the first's.
  read -r _ _ _ work_height _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g') || true
  [ "${work_height:-$screen_height}" -lt "$screen_height" ] && break
  sleep 0.1
done
[ "${work_height:-$screen_height}" -lt "$screen_height" ] || { echo "on_a_desktop.sh: the panel took no strip" >&2; exit 1; }

requests=$work/requests
export CALC_DESKTOP_REQUESTS=$requests
[ "${WINE:-}" != 1 ] || CALC_DESKTOP_REQUESTS=$(winepath -w "$requests" 2>/dev/null)

drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4
  xdotool mousemove "$x1" "$y1" mousedown 1
  # In steps, as a hand moves, so that the window manager follows.
  for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove "$((x1 + (x2 - x1) * step / 4))" "$((y1 + (y2 - y1) * step / 4))"
  done
  sleep 0.2
  xdotool mouseup 1
}

# The calculator's window (found by its title), its frame from the window
# manager's extents around it, and the work area, as the X server has them.
frame() {
  local id x y width height left right top bottom
  id=$(xdotool search --onlyvisible --name '^Calculadora Financeira' | head -n1)
  read -r x y width height < <(xwininfo -id "$id" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
  read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
  read -r -a area < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g')
  echo "frame $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))" \
       "area ${area[0]} ${area[1]} ${area[2]} ${area[3]}" >"$1"
}

shots=${CALC_DESKTOP_SHOTS:-}
batch=0
photograph() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  import -window root "$shots/$(printf '%02d' "$batch")-$1.png"
}

"$@" &
test_pid=$!
at_exit "kill $test_pid 2>/dev/null"
while kill -0 "$test_pid" 2>/dev/null; do
  if [ -f "$requests" ]; then
    batch=$((batch + 1))
    photograph before
    while read -r what a b c d; do
      case $what in
        click) xdotool mousemove "$a" "$b" click 1 ;;
        drag) drag "$a" "$b" "$c" "$d" ;;
        frame) if [ "${WINE:-}" = 1 ]; then frame "$(winepath -u "$a" 2>/dev/null)"; else frame "$a"; fi ;;
        *) echo "on_a_desktop.sh: no such request: $what" >&2 ;;
      esac
      sleep 0.3
    done <"$requests"
    xdotool mousemove 0 0
    sleep 0.2
    photograph after
    rm -f "$requests"
  fi
  sleep 0.1
done
status=0
wait "$test_pid" || status=$?
exit "$status"
