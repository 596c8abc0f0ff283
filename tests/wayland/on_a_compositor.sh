#!/usr/bin/env bash
# Runs a Qt Wayland client on a Wayland desktop of its own: KWin, Weston or
# mutter, each shown in an X server (Xvfb) of the size asked for, which gives the
# compositor a screen to draw on and a pointer that real events move
# (xdotool), and which is photographed as the user would see the screen.
# KWin gets a panel of the layer shell's, as Plasma's is, along the bottom
# (PANEL_PROGRAM, see layer_panel.cpp), Weston its own along the top; mutter alone (GNOME's
# without its shell) has none. Returns the command's status.
#
#   on_a_compositor.sh --compositor kwin|weston|mutter [--screen WxH] [--scale N] [--panel HEIGHT]
#                      PANEL_PROGRAM COMMAND [ARG...]
#     --screen   the screen, in pixels (1920x1080)
#     --scale    the compositor's scale, a whole number (1)
#     --panel    KWin's panel's height before the scale (44, as Plasma's)
#
# The test writes its requests, one a line, to the file named by
# CALC_DESKTOP_REQUESTS, all at once (it renames a finished file there);
# the script carries them out in order and then removes the file:
#   shot FILE       the screen photographed into FILE (PNG, in pixels)
#   click X Y       a click of the left button at X,Y, in pixels
#   frames FILE     FILE gets, for each window the compositor manages, a line
#                     frame APP_ID X Y WIDTH HEIGHT area X Y WIDTH HEIGHT
#                   with its frame, title bar included, and the work area it
#                   is placed in, before the scale (KWin only: Weston and
#                   mutter tell no one; FILE is left empty)
set -euo pipefail

compositor=""
screen=1920x1080
scale=1
panel=44
while [ $# -gt 0 ]; do
  case $1 in
    --compositor) compositor=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --panel) panel=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ] || [[ ! $compositor =~ ^(kwin|weston|mutter)$ ]]; then
  echo "usage: on_a_compositor.sh --compositor kwin|weston|mutter [--screen WxH] [--scale N] [--panel HEIGHT]" \
       "PANEL_PROGRAM COMMAND [ARG...]" >&2
  exit 2
fi
panel_program=$1
shift
width=${screen%x*}
height=${screen#*x}

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib.sh"
work=$(mktemp -d)
chmod 700 "$work"
at_exit "rm -rf $work"
start_x_server "${screen}x24"
export XDG_RUNTIME_DIR=$work
socket=calculadora

# Waits up to a minute, for a busy machine, for a file to exist, unless the
# process that makes it has ended.
wait_for() {
  local test=$1 file=$2 pid=$3 what=$4
  for _ in $(seq 600); do
    [ "$test" "$file" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "on_a_compositor.sh: $what" >&2
  return 1
}

# The compositor's size is before its scale: it fills the X server's screen.
if [ "$compositor" != weston ]; then
  # A session bus of its own: KWin offers its scripting there, which
  # tells the windows' frames; mutter wants one.
  dbus-daemon --session --address="unix:path=$work/bus" --nofork --nopidfile >/dev/null 2>&1 &
  at_exit "kill $! 2>/dev/null"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
  wait_for -S "$work/bus" $! "the session bus did not start"
fi
if [ "$compositor" = kwin ]; then
  # KWin's program has a file capability (to raise its limits), with which
  # a process that may not take it (as in a container) is not even
  # started: a copy of it has none.
  cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
  # Without the session's lock screen, shortcuts and activities, where
  # this KWin has them (KWin 6 has no activities' option).
  kwin_options=()
  for option in --no-lockscreen --no-global-shortcuts --no-kactivities; do
    "$work/kwin_wayland" --help 2>/dev/null | grep -q -- "$option" && kwin_options+=("$option")
  done
  # QPainter: no OpenGL is needed.
  KWIN_COMPOSE=Q "$work/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" \
    --width $((width / scale)) --height $((height / scale)) --scale "$scale" \
    "${kwin_options[@]}" >"$work/compositor.log" 2>&1 &
elif [ "$compositor" = mutter ]; then
  # mutter 47 and later draw into no X server's window: left out there.
  if ! mutter --help 2>/dev/null | grep -q -- --nested; then
    echo "on_a_compositor.sh: this mutter ($(mutter --version 2>/dev/null | head -n1)) cannot be nested" >&2
    exit 77
  fi
  # Its own monitor of the screen's size, at the scale; Mesa's software
  # OpenGL draws it.
  MUTTER_DEBUG_DUMMY_MODE_SPECS=$screen MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale \
    mutter --nested --wayland --no-x11 --wayland-display="$socket" >"$work/compositor.log" 2>&1 &
else
  # Weston's desktop shell, with its panel; pixman: no OpenGL is needed
  # (--use-pixman before Weston 12, --renderer after).
  pixman=--use-pixman
  weston --help 2>&1 | grep -q -- --renderer && pixman=--renderer=pixman
  weston --backend=x11-backend.so "$pixman" --socket="$socket" \
    --width=$((width / scale)) --height=$((height / scale)) --scale="$scale" \
    --idle-time=0 --no-config >"$work/compositor.log" 2>&1 &
fi
compositor_pid=$!
at_exit "kill $compositor_pid 2>/dev/null"
show_log() { echo "--- the compositor's log:" >&2; cat "$work/compositor.log" >&2; echo "---" >&2; }
wait_for -S "$work/$socket" $compositor_pid "$compositor made no socket" || { show_log; exit 1; }
export WAYLAND_DISPLAY=$socket

if [ "$compositor" = kwin ]; then
  # Its scripting is on the bus a little after its socket is made.
  for _ in $(seq 600); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.kde.KWin 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
  "$panel_program" "$panel" >"$work/panel" &
  at_exit "kill $! 2>/dev/null"
  for _ in $(seq 600); do
    grep -q mapped "$work/panel" && break
    kill -0 $! 2>/dev/null || break
    sleep 0.1
  done
  grep -q mapped "$work/panel" || { echo "on_a_compositor.sh: the panel was not mapped" >&2; show_log; exit 1; }
elif [ "$compositor" = weston ]; then
  # Weston's panel is its shell's own client, drawn once it has started
  # (a minute allowed; Weston says when it launches it).
  for _ in $(seq 600); do
    grep -q "weston-desktop-shell" "$work/compositor.log" && break
    kill -0 $compositor_pid 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
fi

# KWin prints what a script prints, each line after "js: ".
frames_script=$work/frames.js
cat >"$frames_script" <<'EOF'
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    var w = windows[i], f = w.frameGeometry, a = workspace.clientArea(KWin.PlacementArea, w);
    print("frame " + w.resourceClass + " " + f.x + " " + f.y + " " + f.width + " " + f.height +
          " area " + a.x + " " + a.y + " " + a.width + " " + a.height);
}
EOF
scripts_run=0
frames() {
  local file=$1
  : >"$file"
  [ "$compositor" = kwin ] || return 0
  local id before
  before=$(grep -c "^js: frame " "$work/compositor.log" || true)
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
         string:"$frames_script" string:"frames$scripts_run" | awk '/int32/ { print $2 }')
  scripts_run=$((scripts_run + 1))
  # The script's object: /Scripting/ScriptN in KWin 6, /N before.
  dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run \
    >/dev/null 2>&1 ||
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
  for _ in $(seq 100); do
    [ "$(grep -c "^js: frame " "$work/compositor.log" || true)" -gt "$before" ] && break
    sleep 0.1
  done
  sleep 0.2
  grep "^js: frame " "$work/compositor.log" | tail -n +$((before + 1)) | sed 's/^js: //' >"$file"
}

requests=$work/requests
export CALC_DESKTOP_REQUESTS=$requests
# Qt on Wayland alone.
env -u DISPLAY QT_QPA_PLATFORM=wayland "$@" &
test_pid=$!
at_exit "kill $test_pid 2>/dev/null"
while kill -0 "$test_pid" 2>/dev/null; do
  if [ -f "$requests" ]; then
    while read -r what a b; do
      case $what in
        shot) import -window root "$a" ;;
        click) xdotool mousemove "$a" "$b" click 1; sleep 0.3 ;;
        frames) frames "$a" ;;
        *) echo "on_a_compositor.sh: no such request: $what" >&2 ;;
      esac
    done <"$requests"
    xdotool mousemove 0 0
    rm -f "$requests"
  fi
  sleep 0.1
done
status=0
wait "$test_pid" || status=$?
[ "$status" -eq 0 ] || show_log
exit "$status"
