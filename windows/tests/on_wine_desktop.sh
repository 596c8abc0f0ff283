#!/usr/bin/env bash
# Runs a window test built for Windows on Wine's own desktop: a screen of
# the size asked for (Xvfb) that Wine's explorer fills with one desktop
# window, no X window manager, so that Wine's own user32 draws the frames
# and sizes and moves the windows by Windows' rules (the least size a
# program gives in WM_GETMINMAXINFO included), and a taskbar-like panel
# along the bottom (taskbar.exe), which Windows leaves out of the work
# area. What the test asks to be done with the mouse (desktop_requests.sh)
# is done with real pointer events; its frame and the work area are those
# Windows reports (window-frame.exe). Returns the command's status.
#
#   on_wine_desktop.sh [--screen WxH] [--panel HEIGHT] BUILD_WINDOWS_DIR COMMAND [ARG...]
#     --screen    the screen, in pixels (1920x1080)
#     --panel     the panel's height, in pixels (72)
#
# In the Wine prefix of $WINEPREFIX, at the DPI set there, with its Wine
# server stopped before and after: its programs go onto the desktop while
# the prefix's Explorer\Desktop names it, put back as it was at the end.
set -euo pipefail

screen=1920x1080
panel=72
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --panel) panel=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ]; then
  echo "usage: on_wine_desktop.sh [--screen WxH] [--panel HEIGHT] BUILD_WINDOWS_DIR COMMAND [ARG...]" >&2
  exit 2
fi
build=$1
shift

here=$(dirname "$0")
. "$here/../../scripts/lib.sh"
. "$here/../../tests/qt_window/desktop_requests.sh"
work=$(mktemp -d)
at_exit "rm -rf $work"
start_x_server "${screen}x24"

explorer='HKCU\Software\Wine\Explorer'
restart_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w
}
put_back() {
  restart_wine
  wine reg delete "$explorer" /v Desktop /f >/dev/null 2>&1
  wine reg delete "$explorer\\Desktops" /v Calculadora /f >/dev/null 2>&1
  restart_wine
}
at_exit put_back
wine reg add "$explorer" /v Desktop /d Calculadora /f >/dev/null 2>&1
wine reg add "$explorer\\Desktops" /v Calculadora /d "$screen" /f >/dev/null 2>&1
restart_wine

# The panel, which also starts the desktop.
wine "$build/taskbar.exe" "$panel" >"$work/taskbar" 2>&1 &
for _ in $(seq 600); do
  grep -q mapped "$work/taskbar" && break
  sleep 0.1
done
grep -q mapped "$work/taskbar" || { echo "on_wine_desktop.sh: the panel was not mapped" >&2; exit 1; }

frame() {
  wine "$build/window-frame.exe" "$(winepath -w "$1")" 2>/dev/null
}

requests=$work/requests
export WINE=1 CALC_DESKTOP_REQUESTS
CALC_DESKTOP_REQUESTS=$(winepath -w "$requests" 2>/dev/null)
"$@" &
test_pid=$!
at_exit "kill $test_pid 2>/dev/null"
serve_requests "$requests" "$test_pid"
status=0
wait "$test_pid" || status=$?
exit "$status"
