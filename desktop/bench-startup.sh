#!/usr/bin/env bash
# Start-up time and memory of the calculator against a bare Qt window with
# the same widgets, both built here in one Release build and started in
# turns on a private Xvfb server, in two conditions:
#   bare     a bare X server, no desktop named;
#   desktop  as on a GNOME session: XDG_CURRENT_DESKTOP=GNOME with Qt's GTK
#            theme plugin installed (Debian installs it with Qt by default).
#
#   desktop/bench-startup.sh [RUNS]     (default 15 runs of each program in
#                                        each condition, after a warm-up)
#   CALC_BENCH_HARDENED=1 desktop/bench-startup.sh [RUNS]
#                                       the same, built as the package is
#
# Prints, for each program and condition, the median and min-max
# milliseconds from exec to its first window mapped, and the resident and
# anonymous memory one second later; then the ratios the calculator aims at.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

scripts/install-deps.sh run
scripts/install-deps.sh pkg-config libxcb1-dev xvfb qt6-gtk-platformtheme

# CALC_BENCH_HARDENED=1: both programs built with the Debian package's
# hardening flags (packaging/debian-build-flags.sh), in build-bench-hardened.
build=build-bench
flags=()
if [ -n "${CALC_BENCH_HARDENED:-}" ]; then
  scripts/install-deps.sh dpkg-dev
  build=build-bench-hardened
  mapfile -t flags < <(packaging/debian-build-flags.sh)
fi
cmake --preset bench -B "$build" --no-warn-unused-cli "${flags[@]}" >/dev/null
cmake --build "$build" --target calculadora-financeira baseline-window startup-probe >/dev/null
calculator=$build/app/calculadora-financeira
baseline=$build/bench/baseline-window
probe=$build/bench/startup-probe

. scripts/lib.sh
start_x_server 1280x1024x24
results=$(mktemp -d)
at_exit "rm -rf $results"

# One probe run in a condition, appended to results/<condition>-<program>.
measure() {
  local condition=$1 program=$2
  local desktop=()
  [ "$condition" = desktop ] && desktop=(XDG_CURRENT_DESKTOP=GNOME)
  env -u XDG_CURRENT_DESKTOP "${desktop[@]}" "$probe" "${!program}" >>"$results/$condition-$program"
}

for condition in bare desktop; do  # warm-up: page cache, font cache
  measure "$condition" calculator && measure "$condition" baseline
done
rm -f "$results"/*
for ((run = 0; run < runs; run++)); do
  for condition in bare desktop; do
    measure "$condition" calculator
    measure "$condition" baseline
  done
done

# column N of a results file: median min max
stats() { cut -d' ' -f"$2" "$1" | median_range; }

printf '%-9s %-12s %10s %17s %12s %12s\n' condition program "start ms" "min-max ms" "RSS kB" "anon kB"
for condition in bare desktop; do
  for program in calculator baseline; do
    file=$results/$condition-$program
    read -r t tmin tmax < <(stats "$file" 1)
    read -r rss _ _ < <(stats "$file" 2)
    read -r anon _ _ < <(stats "$file" 3)
    printf '%-9s %-12s %10.1f %8.1f-%-8.1f %12d %12d\n' "$condition" "$program" "$t" "$tmin" "$tmax" "$rss" "$anon"
    declare "${condition}_${program}_t=$t" "${condition}_${program}_rss=$rss" "${condition}_${program}_anon=$anon"
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
# The median of the runs' own ratios: each calculator run against the
# baseline run right after it, so a machine that slows down for a while
# slows both sides of a pair.
paired() {
  paste -d' ' <(cut -d' ' -f1 "$results/$1-calculator") <(cut -d' ' -f1 "$results/$1-baseline") |
    awk '{ print $1 / $2 }' | median | xargs printf '%.3f'
}
echo
echo "bare X server:   calculator/baseline start-up $(ratio "$bare_calculator_t" "$bare_baseline_t")," \
     "median of paired runs $(paired bare) (target <= 1.0)," \
     "resident $(ratio "$bare_calculator_rss" "$bare_baseline_rss") (target <= 1.05)"
echo "desktop session: calculator/baseline start-up $(ratio "$desktop_calculator_t" "$desktop_baseline_t")," \
     "median of paired runs $(paired desktop) (target <= 0.5)"
echo "desktop/bare:    calculator start-up $(ratio "$desktop_calculator_t" "$bare_calculator_t") (target <= 1.05)," \
     "resident $(ratio "$desktop_calculator_rss" "$bare_calculator_rss") (target <= 1.05)," \
     "anonymous on the desktop $(awk -v n="$desktop_calculator_anon" 'BEGIN { printf "%.2f", n / 1024 }') MB (target < 4)"
