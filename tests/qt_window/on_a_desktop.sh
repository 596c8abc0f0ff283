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
# The requests the test makes (click, drag, frame) are those of
# desktop_requests.sh; frame tells the frame the window manager draws.
# With WINE=1, the file's name is handed over as Wine's Windows programs
# name it.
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
. "$(dirname "$0")/desktop_requests.sh"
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

"$@" &
test_pid=$!
at_exit "kill $test_pid 2>/dev/null"
serve_requests "$requests" "$test_pid"
status=0
wait "$test_pid" || status=$?
exit "$status"
