#!/usr/bin/env bash
# Start-up of the Windows program under Wine on a private Xvfb: the
# calculator against baseline-window (a bare static Qt window, built the
# same way) in two forms, with Qt's default font and with the calculator's
# two fonts, all three started in turns, RUNS times each after a warm-up.
# Prints, for each, the median and range of the time from exec to the
# window mapped and the median from exec to its first frame painted, the
# ratios of the medians, and where the time goes: the median of each step
# the programs trace (CALC_STARTUP_TRACE), in ms from main. Needs
# windows/build.sh (with -DCALC_BUILD_BENCH=ON, which it sets) and
# the Linux startup-probe.
#
#   windows/bench-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

scripts/install-deps.sh wine wine64 xvfb xauth pkg-config libxcb1-dev
cmake --preset bench >/dev/null
cmake --build build-bench --target startup-probe >/dev/null
probe=build-bench/bench/startup-probe
calculator=build-windows/calculadora-financeira.exe
baseline=build-windows/baseline-window.exe

. scripts/lib.sh
use_wine_prefix
start_x_server 1280x1024x24
results=$(mktemp -d)
at_exit "rm -rf $results"
at_exit "wineserver -k 2>/dev/null"
# One Wine server for the whole run, as on a desktop where Wine is running.
wineserver -p
wine cmd /c exit >/dev/null 2>&1

# name: the program and its arguments.
declare -A program=(
  [calculator]="$calculator"
  [baseline]="$baseline"
  [same-fonts]="$baseline --same-fonts"
)
names=(calculator baseline same-fonts)
run=0
measure() {
  local trace=$results/$1.trace.$run probe_line
  # shellcheck disable=SC2086 # the program's arguments are words
  probe_line=$(CALC_STARTUP_TRACE="Z:$trace" "$probe" wine ${program[$1]})
  echo "${probe_line%% *}" >>"$results/$1"
  # The trace is written just after the first frame, which may follow the
  # map by a few milliseconds: a moment for it, no more.
  for _ in 1 2 3 4 5 6 7 8 9 10; do [ -s "$trace" ] && break; sleep 0.1; done
  [ -s "$trace" ] || return 0
  # The probe gives exec's wall-clock time and the map's ms from exec, the
  # trace main's wall-clock time: so the time before main, the map in ms
  # from main like the other steps, and the first frame in ms from exec.
  local main_wall frame_ms mapped_ms exec_wall
  main_wall=$(tr -d '\r' <"$trace" | awk '/ main, ms since 1970$/ { print $1 }')
  frame_ms=$(tr -d '\r' <"$trace" | awk '/ first frame painted$/ { print $1 }')
  read -r mapped_ms _ _ exec_wall <<<"$probe_line"
  awk -v map="$mapped_ms" -v exec="$exec_wall" -v main="$main_wall" 'BEGIN {
    printf "%.2f before main\n%.2f window mapped\n", main - exec, map - (main - exec) }' >>"$trace"
  awk -v exec="$exec_wall" -v main="$main_wall" -v frame="$frame_ms" 'BEGIN {
    printf "%.2f\n", main - exec + frame }' >>"$results/$1.frame"
}
for name in "${names[@]}"; do measure "$name"; done
rm -f "$results"/*
for ((run = 0; run < runs; run++)); do
  for name in "${names[@]}"; do measure "$name"; done
done

stats() { median_range <"$1"; }
printf '%-11s %10s %15s %15s\n' program "start ms" "min-max ms" "first frame ms"
declare -A start frame
for name in "${names[@]}"; do
  read -r median_ms min_ms max_ms < <(stats "$results/$name")
  start[$name]=$median_ms
  frame[$name]=$(median <"$results/$name.frame")
  printf '%-11s %10s %15s %15s\n' "$name" "$median_ms" "$min_ms-$max_ms" "${frame[$name]}"
done
awk -v c="${start[calculator]}" -v b="${start[baseline]}" -v f="${start[same-fonts]}" \
    -v cf="${frame[calculator]}" -v bf="${frame[baseline]}" -v ff="${frame[same-fonts]}" 'BEGIN {
  printf "calculator/baseline: %.2f (first frame: %.2f)\n", c / b, cf / bf
  printf "calculator/baseline with the same fonts: %.2f (first frame: %.2f)\n", c / f, cf / ff }'

# Each step's median over the runs, in ms from main (the traces are Windows
# text files: CR LF). Wine maps the window near the end of show(), which
# spends most of its time creating the native window.
echo
echo "where the time goes (median ms from main, but for the time from exec to main;"
echo "a step absent from a program is -):"
steps=("before main" "toolkit started" "desktop integration" "look applied" "display font" "key font"
       "window built" "window mapped" "window shown" "first paint begins" "first frame painted")
printf '%-22s' step; printf '%12s' "${names[@]}"; echo
for step in "${steps[@]}"; do
  printf '%-22s' "$step"
  for name in "${names[@]}"; do
    cat "$results/$name".trace.* 2>/dev/null | tr -d '\r' | awk -v s="$step" '{ ms = $1; $1 = ""; if (substr($0, 2) == s) print ms }' |
      median | xargs printf '%12s'
  done
  echo
done
