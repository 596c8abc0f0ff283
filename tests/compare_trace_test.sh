#!/usr/bin/env bash
# tools/compare_trace.sh, which holds the Windows, arm64, web and
# contracted builds' calc-trace to the Linux one, on other builds made up
# from the Linux one: the same lines pass, a Windows program's CR LF line
# ends pass, and one state line changed fails, naming one sequence.
#
#   compare_trace_test.sh COMPARE_TRACE RANDOM_KEYS CALC_TRACE
set -uo pipefail
compare=$1 random_keys=$2 calc_trace=$3
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
compare() { bash "$compare" "$random_keys" "$calc_trace" 7 200 "$@" 2>&1; }

output=$(compare "$calc_trace") || fail "the Linux calc-trace against itself: $output"
output=$(compare bash -c "'$calc_trace' | sed 's/\$/\r/'") || fail "CR LF line ends: $output"
if output=$(compare bash -c "'$calc_trace' | sed '40s/\$/0/'"); then
  fail "a changed state line passed: $output"
else
  [[ $output == *"sequences that differ: 1"* ]] || fail "a changed state line is not one differing sequence: $output"
fi
if output=$(compare bash -c "'$calc_trace' | head -n -1"); then fail "a missing last line passed: $output"; fi

[ "$failures" -eq 0 ] && echo "compare_trace: every check passed"
exit $((failures > 0))
