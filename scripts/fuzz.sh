#!/usr/bin/env bash
# Builds the three fuzzers with clang and runs each for SECONDS (default
# 60): fuzz_keys (random keys, every rule of the calculator state checked
# after each), fuzz_text (display and shortest texts against their exact
# values) and fuzz_power (the engine's power against MPFR's, bit for
# bit). Each starts from its seed corpus, copied into fuzz-corpus-work/
# so that what the runs learn stays out of the repository and grows from
# run to run. Any finding fails the script; its input lands in
# fuzz-corpus-work/findings/.
#
#   scripts/fuzz.sh 900
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"

# clang with its libFuzzer and sanitizer runtimes.
scripts/install-deps.sh cmake ninja-build clang libclang-rt-dev libfmt-dev libfast-float-dev libmpfr-dev

cmake --preset fuzz
cmake --build build-fuzz -j2

work=fuzz-corpus-work
mkdir -p "$work/findings"
failed=()
for target in keys text power; do
  mkdir -p "$work/$target"
  cp -n fuzz/corpus/"$target"/* "$work/$target/"
  options=()
  # A few doubles an input are enough for the text and power fuzzers.
  case "$target" in text | power) options+=(-max_len=64) ;; esac
  echo "== fuzz_$target for $seconds s"
  if ! build-fuzz/fuzz/fuzz_"$target" "$work/$target" \
      -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
      -artifact_prefix="$work/findings/$target-" "${options[@]}"; then
    failed+=("fuzz_$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings from: ${failed[*]} (inputs in $work/findings/)" >&2
  exit 1
fi
echo "No findings."
