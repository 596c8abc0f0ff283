# shellcheck shell=bash
# What a window test asks to be done with the mouse, done with real pointer
# events (xdotool) on $DISPLAY, as a user would; sourced by the desktops'
# drivers (on_a_desktop.sh, windows/tests/on_wine_desktop.sh).
#
# The test writes its requests, one a line, to the file named by
# CALC_DESKTOP_REQUESTS, all at once (it renames a finished file there);
# serve_requests carries them out in order and then removes the file:
#   click X Y            a click of the left button at X,Y
#   drag X1 Y1 X2 Y2     the left button pressed at X1,Y1, moved, released at X2,Y2
#   frame FILE           FILE gets one line, "frame X Y WIDTH HEIGHT area X Y WIDTH
#                        HEIGHT": the calculator's frame, title bar and edges
#                        included, and the work area, in the screen's pixels
#                        (written by the driver's own function `frame FILE`)
# With CALC_DESKTOP_SHOTS=FOLDER, the screen is photographed there before
# and after each batch of requests (ImageMagick's import), to look at.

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

batch=0
photograph() {
  [ -n "${CALC_DESKTOP_SHOTS:-}" ] || return 0
  mkdir -p "$CALC_DESKTOP_SHOTS"
  import -window root "$CALC_DESKTOP_SHOTS/$(printf '%02d' "$batch")-$1.png"
}

# serve_requests FILE PID: FILE's requests, as they come, while PID runs.
# With WINE=1, file names come and go as Wine's Windows programs name them.
serve_requests() {
  local requests=$1 pid=$2 what a b c d
  while kill -0 "$pid" 2>/dev/null; do
    if [ -f "$requests" ]; then
      batch=$((batch + 1))
      photograph before
      while read -r what a b c d; do
        case $what in
          click) xdotool mousemove "$a" "$b" click 1 ;;
          drag) drag "$a" "$b" "$c" "$d" ;;
          frame) if [ "${WINE:-}" = 1 ]; then frame "$(winepath -u "$a" 2>/dev/null)"; else frame "$a"; fi ;;
          *) echo "no such request: $what" >&2 ;;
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
}
