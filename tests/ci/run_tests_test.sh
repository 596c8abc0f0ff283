#!/usr/bin/env bash
# The test command's run of a build folder's tests (run_tests, in
# scripts/lib.sh, as scripts/test.sh runs it): it fails where a test fails
# and where the folder has no test at all (a build whose tests were left
# out must not pass as one whose tests all passed), and passes where every
# test passes.
#
#   run_tests_test.sh SOURCE_DIR
set -uo pipefail
cd "$1"
. scripts/lib.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A build folder whose tests are COMMANDS (none: no test).
folder() {
  mkdir -p "$work/$1"
  {
    echo "cmake_minimum_required(VERSION 3.16)"
    echo "project(tests_of_run_tests NONE)"
    echo "enable_testing()"
    local n=0 command
    for command in "${@:2}"; do
      n=$((n + 1))
      echo "add_test(NAME test_$n COMMAND $command)"
    done
  } > "$work/$1/CMakeLists.txt"
  cmake -S "$work/$1" -B "$work/$1/build" > "$work/$1.log" 2>&1 || fail "cmake on $1: $(cat "$work/$1.log")"
}

folder none
folder passing true true
folder failing true false
run_tests "$work/none/build" > "$work/out" 2>&1 && fail "a folder with no test passed"
run_tests "$work/passing/build" > "$work/out" 2>&1 || fail "a folder whose tests pass failed: $(cat "$work/out")"
run_tests "$work/failing/build" > "$work/out" 2>&1 && fail "a folder with a failing test passed"

[ "$failures" -eq 0 ] && echo "run_tests: every check passed"
exit $((failures > 0))
