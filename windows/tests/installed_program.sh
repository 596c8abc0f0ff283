#!/usr/bin/env bash
# The Windows program as a user gets it, under Wine on an X server ($DISPLAY)
# in the Wine prefix of $WINEPREFIX: the installer installs it for the user
# alone, the Start-menu entry points at it, and started from there it opens
# its 400x710 window with its title; real clicks on 1 0 0 ENTER 2 * make the
# display show what the window tests draw for that road (200,00), read from
# the screen's pixels; Alt+F4 ends it with status 0; uninstalling leaves no
# file, shortcut, registry key or uninstall entry behind.
#
#   installed_program.sh BUILD_WINDOWS_DIR
set -euo pipefail
build=$1
msi=$(ls "$build"/calculadora-financeira-*-win64.msi)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
title='Calculadora Financeira estilo Krelvo'

fail() { echo "FAIL: $*" >&2; exit 1; }
windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
# Every uninstall entry of both hives whose name is the calculator's.
uninstall_entries() {
  for hive in HKCU HKLM; do
    wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null || true
  done | tr -d '\r' | grep -c 'DisplayName.*Calculadora Financeira' || true
}

install_dir=$(unix_path "$(windows_variable LOCALAPPDATA)\\Programs\\Calculadora Financeira")
shortcut=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Calculadora Financeira.lnk")
[ ! -e "$install_dir" ] || fail "already installed at $install_dir"

echo "installing $(basename "$msi")"
wine msiexec /i "$msi" /qn
[ -f "$install_dir/calculadora-financeira.exe" ] || fail "no program in $install_dir"
[ -f "$install_dir/LICENSE.txt" ] && [ -f "$install_dir/THIRD-PARTY-NOTICES.txt" ] || fail "no licences"
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
[ "$(uninstall_entries)" -ge 1 ] || fail "no uninstall entry"

# What the Start-menu entry starts: the Windows path in the shortcut.
target=$(python3 - "$shortcut" <<'PY'
import re, sys
data = open(sys.argv[1], 'rb').read()
paths = re.findall(rb'[A-Za-z]:\\[ -~]*?\.exe', data)
paths += [p.decode('utf-16-le').encode() for p in
          re.findall(rb'(?:[A-Za-z]\x00:\x00\\\x00)(?:[ -~]\x00)*?\.\x00e\x00x\x00e\x00', data)]
print(paths[0].decode() if paths else '')
PY
)
[ -n "$target" ] || fail "the Start-menu entry names no program"
[ "$(unix_path "$target")" -ef "$install_dir/calculadora-financeira.exe" ] ||
  fail "the Start-menu entry points at $target"
echo "the Start-menu entry starts $target"

# The reference: the window tests' own drawing of the window, with the
# keys' centres, at the start and after the road.
wine "$build/window-shot.exe" --centres "$(winepath -w "$work/start.png")" | tr -d '\r' > "$work/centres"
wine "$build/window-shot.exe" "$(winepath -w "$work/road.png")" 1 0 0 ENTER 2 '*' >/dev/null

wine "$target" &
program=$!
# Looked for again and again rather than with --sync: while Wine starts the
# program it makes and destroys windows of its own, and xdotool, asking after
# one that is already gone, ends on the X error (BadWindow) instead of going on.
window=
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1) || true
  [ -z "$window" ] || break
  sleep 0.5
done
[ -n "$window" ] || fail "no window titled '$title' within 60 s"
sleep 2
# Where the window is on the screen: xwininfo's absolute position, which
# holds under a window manager that reparents the window into its frame
# (xdotool's geometry then adds the frame's offset twice).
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
display_on_screen screen-start
same_display screen-start start || fail "the display at start differs from the window tests' drawing"

for key in 1 0 0 ENTER 2 '*'; do
  read -r x y < <(awk -F '\t' -v key="$key" '$1 == key { print $2, $3 }' "$work/centres")
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
  sleep 0.3
done
xdotool mousemove 0 0
sleep 1
display_on_screen screen-road
same_display screen-road road || fail "after 1 0 0 ENTER 2 * the display differs from the drawing of 200,00"
! same_display screen-road start || fail "the clicks changed nothing"
echo "after 1 0 0 ENTER 2 * the screen shows the display of 200,00"

# Typed on the keyboard (XTEST), as a user does, to the window the clicks
# focused. Sent to the window instead, the key-ups that follow Alt+F4 may
# find it already closed: xdotool then ends on BadWindow, and the keys are
# left down.
xdotool key alt+F4
for _ in $(seq 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
! kill -0 "$program" 2>/dev/null || fail "Alt+F4 did not end the program within 30 s"
status=0
wait "$program" || status=$?
[ "$status" = 0 ] || fail "Alt+F4 ended the program with status $status"
echo "Alt+F4 closed the window; the program ended with status 0"

wine msiexec /x "$msi" /qn
[ ! -e "$install_dir" ] || fail "uninstalling left $(find "$install_dir" | head -n3)"
[ ! -e "$shortcut" ] || fail "uninstalling left the Start-menu entry"
[ "$(uninstall_entries)" = 0 ] || fail "uninstalling left the uninstall entry"
! wine reg query 'HKCU\Software\CalculadoraFinanceira' >/dev/null 2>&1 || fail "uninstalling left a registry key"
echo "uninstalled: no file, shortcut, registry key or uninstall entry left"
