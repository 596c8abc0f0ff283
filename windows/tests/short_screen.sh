#!/usr/bin/env bash
# The Windows program's window on a laptop's screen, under Wine: a 1920x1080
# desktop with a panel along its bottom 72 pixels high that keeps its strip,
# as the taskbar does, at 100 %, 150 % and 200 % (Windows' LogPixels 96, 144
# and 192). There the window tests' work-area test, built for Windows, checks
# twice that the window opens whole in the work area that Windows reports:
#   - under an X window manager (openbox, whose frame Qt is not told the
#     edges of), and that real clicks on its lowest keys work them (the
#     clicks done by tests/qt_window/on_a_desktop.sh);
#   - on Wine's own desktop (on_wine_desktop.sh), where Windows' rules size
#     the window, and that a drag of its bottom edge as far up as it goes
#     stops at its least height, its frame in the work area: an X window
#     manager cannot check that, as Wine tells it no least size.
#
#   short_screen.sh BUILD_WINDOWS_DIR PANEL_PROGRAM
#
# In the Wine prefix of $WINEPREFIX. Wine reads the DPI as it starts, so
# its server is stopped before each run and after, and the DPI put back.
# Wine's own desktop adds about 15 seconds a DPI.
set -euo pipefail
build=$1
panel=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

log_pixels() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w
}

status=0
for dpi in 96 144 192; do
  echo "== the window on 1920x1080 less a 72-pixel panel at $dpi DPI"
  log_pixels "$dpi"
  log=$work/work-area-$dpi.txt
  # Wine draws on the desktop's X server, so it starts there.
  WINE=1 bash "$(dirname "$0")/../../tests/qt_window/on_a_desktop.sh" --screen 1920x1080 --panel 72 "$panel" \
    sh -c 'test=$1 log=$2; shift 2; wine "$test" -o "$(winepath -w "$log")",txt "$@"; code=$?; wineserver -k 2>/dev/null; exit $code' \
    sh "$build/work_area_test.exe" "$log" opens_whole_in_the_work_area lowest_keys_work_by_real_clicks || status=$?
  tr -d '\r' <"$log" 2>/dev/null || echo "no log from the test"
  echo "== dragged by its bottom edge on Wine's own desktop at $dpi DPI"
  log=$work/dragged-$dpi.txt
  bash "$(dirname "$0")/on_wine_desktop.sh" --screen 1920x1080 --panel 72 "$build" \
    wine "$build/work_area_test.exe" -o "$(winepath -w "$log")",txt \
    opens_whole_in_the_work_area drags_to_its_least_height_and_back || status=$?
  tr -d '\r' <"$log" 2>/dev/null || echo "no log from the test"
done
log_pixels 96
exit "$status"
