#!/usr/bin/env bash
# Start-up of the Windows program under Wine on a private Xvfb: the
# calculator against baseline-window (a bare static Qt window, built the
# same way), started in turns, RUNS times each after a warm-up. Prints the
# median and range of the time from exec to the window mapped, and the
# calculator/baseline ratio of the medians. Needs scripts/build-windows.sh
# (with -DCALC_BUILD_BENCH=ON, which it sets) and the Linux startup-probe.
#
#   scripts/bench-startup-windows.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

scripts/install-deps.sh wine wine64 xvfb xauth pkg-config libxcb1-dev
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCALC_BUILD_BENCH=ON >/dev/null
cmake --build build-bench --target startup-probe >/dev/null
probe=build-bench/bench/startup-probe
calculator=build-windows/calculadora-financeira.exe
baseline=build-windows/baseline-window.exe

export WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
results=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$ready" "$results"' EXIT
read -r number <"$ready"
export DISPLAY=:$number
# One Wine server for the whole run, as on a desktop where Wine is running.
wineserver -p
wine cmd /c exit >/dev/null 2>&1

measure() { "$probe" wine "${!1}" | cut -d' ' -f1 >>"$results/$1"; }
measure calculator && measure baseline
rm -f "$results"/*
for ((run = 0; run < runs; run++)); do
  measure calculator
  measure baseline
done

stats() { sort -g "$1" | awk '{v[NR]=$1} END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%s %s %s\n", m, v[1], v[NR] }'; }
read -r calc_median calc_min calc_max < <(stats "$results/calculator")
read -r base_median base_min base_max < <(stats "$results/baseline")
printf '%-11s %10s %15s\n' program "start ms" "min-max ms"
printf '%-11s %10s %15s\n' calculator "$calc_median" "$calc_min-$calc_max" baseline "$base_median" "$base_min-$base_max"
awk -v c="$calc_median" -v b="$base_median" 'BEGIN { printf "calculator/baseline: %.2f\n", c / b }'
