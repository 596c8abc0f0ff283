#!/usr/bin/env bash
# Start-up time and memory of the calculator against a bare Qt window with
# the same widgets, both built here in one Release build and started in
# turns on a private Xvfb server.
#
#   scripts/bench-startup.sh [RUNS]     (default 15 runs each, after a warm-up)
#
# Prints, for each program, the median and min-max milliseconds from exec to
# its first window mapped, resident and anonymous memory one second later,
# and the calculator/baseline ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

scripts/install-deps.sh
scripts/install-deps.sh xvfb

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALC_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target calculadora-financeira baseline-window startup-probe >/dev/null
calculator=build-bench/app/calculadora-financeira
baseline=build-bench/bench/baseline-window
probe=build-bench/bench/startup-probe

# Xvfb picks a free display number and writes it once it accepts clients.
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$ready"' EXIT
read -r number <"$ready"
export DISPLAY=:$number
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

results=$(mktemp -d)
"$probe" "$calculator" >/dev/null
"$probe" "$baseline" >/dev/null
for ((run = 0; run < runs; run++)); do
  "$probe" "$calculator" >>"$results/calculator"
  "$probe" "$baseline" >>"$results/baseline"
done

# column N of a results file: median min max
stats() {
  cut -d' ' -f"$2" "$1" | sort -g | awk '{v[NR]=$1} END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s %s %s\n", m, v[1], v[NR] }'
}

printf '%-12s %10s %17s %12s %12s\n' program "start ms" "min-max ms" "RSS kB" "anon kB"
for program in calculator baseline; do
  read -r t tmin tmax < <(stats "$results/$program" 1)
  read -r rss _ _ < <(stats "$results/$program" 2)
  read -r anon _ _ < <(stats "$results/$program" 3)
  printf '%-12s %10.1f %8.1f-%-8.1f %12d %12d\n' "$program" "$t" "$tmin" "$tmax" "$rss" "$anon"
  declare "${program}_t=$t" "${program}_rss=$rss" "${program}_anon=$anon"
done
awk -v a="$calculator_t" -v b="$baseline_t" -v r="$calculator_rss" -v s="$baseline_rss" -v n="$calculator_anon" \
  'BEGIN { printf "ratios       start-up %.3f (target <= 1.0)   resident %.3f (target <= 1.05)   anonymous %.2f MB (target < 4)\n", a / b, r / s, n / 1024 }'
rm -r "$results"
