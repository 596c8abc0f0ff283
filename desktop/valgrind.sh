#!/usr/bin/env bash
# Runs a short window session (tests/qt_window/session_test: keys clicked, the
# donation notice opened and closed, the window closed) under valgrind's
# memcheck, offscreen, and prints what it found: errors, and the bytes lost
# definitely, indirectly and possibly. Fails on any memory error and on
# memory definitely lost. The session is clean without any suppression;
# should a system library ever need one, it goes in a file of its own with
# its reason, and never for a report with a frame in app/ or engine/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

scripts/install-deps.sh run
scripts/install-deps.sh valgrind

# A build without sanitizer (valgrind cannot run one), optimised, with the
# debug information that names our lines: its own, or, with
# CALC_VALGRIND_BUILD=build, the test command's Release build (which has
# that information), so that CI does not build the window twice.
build=${CALC_VALGRIND_BUILD:-build-valgrind}
if [ "$build" = build-valgrind ]; then
  cmake --preset valgrind >/dev/null
fi
grep -q '^CALC_SANITIZE:BOOL=OFF' "$build/CMakeCache.txt" &&
  grep -qE '^CMAKE_CXX_FLAGS_(RELWITHDEBINFO|RELEASE):STRING=.*-g' "$build/CMakeCache.txt" ||
  { echo "$build is not a build without sanitizer and with debug information" >&2; exit 1; }
cmake --build "$build" --target session_test --parallel 2

log=$build/memcheck.log
errors_found=97
started=$(date +%s)
status=0
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full \
  --errors-for-leak-kinds=definite --error-exitcode=$errors_found \
  --num-callers=40 --fullpath-after="$root/" --log-file="$log" \
  "$build"/tests/qt_window/session_test || status=$?
elapsed=$(( $(date +%s) - started ))

# "definitely lost: 1,234 bytes in 5 blocks" -> 1234; absent (no leak of
# any kind) -> 0.
lost() {
  grep -E "==[0-9]+==  +$1 lost:" "$log" | tail -n 1 | sed -E 's/.*lost: ([0-9,]+) bytes.*/\1/' | tr -d , | grep . || echo 0
}
errors=$(grep -E 'ERROR SUMMARY:' "$log" | tail -n 1 | sed -E 's/.*ERROR SUMMARY: ([0-9,]+) errors.*/\1/' | tr -d ,)
suppressed=$(grep -E 'ERROR SUMMARY:' "$log" | tail -n 1 | sed -E 's/.*suppressed: ([0-9,]+) from.*/\1/' | tr -d ,)

# Definitely lost records with a frame in our own sources.
ours=$(awk '
  /are definitely lost in loss record/ { record = 1; hit = 0; next }
  record && /^==[0-9]+== *$/ { if (hit) n++; record = 0; next }
  record && /\((app|engine)\/[^)]*:[0-9]+\)/ { hit = 1 }
  END { print n + 0 }' "$log")

echo "memcheck of the window session (${elapsed} s; full log: $log)"
echo "  errors:            $errors (suppressed: $suppressed)"
echo "  definitely lost:   $(lost definitely) bytes ($ours records with a frame in app/ or engine/)"
echo "  indirectly lost:   $(lost indirectly) bytes"
echo "  possibly lost:     $(lost possibly) bytes"

if [ "$status" -eq "$errors_found" ] || [ "$errors" != 0 ] || [ "$ours" != 0 ]; then
  echo "memcheck found errors or memory definitely lost: see $log" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "the window session failed under memcheck (status $status): see $log" >&2
  exit 1
fi
echo "no memory error, nothing definitely lost"
