#!/usr/bin/env bash
# Installs what is missing, builds the calculator and runs every test: once
# in a normal build, once more with AddressSanitizer and UndefinedBehavior-
# Sanitizer, where any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

scripts/install-deps.sh test

# The window tests need no desktop: Qt draws offscreen.
export QT_QPA_PLATFORM=offscreen

# Each build is tested even when the other fails, and the end says how each
# went; the command fails if either did.
report=()
failed=0
test_build() {
  local preset=$1 folder=$2
  shift 2
  if cmake --preset "$preset" && cmake --build "$folder" &&
    (export "$@"; run_tests "$folder"); then
    report+=("$folder ($preset): passed")
  else
    report+=("$folder ($preset): FAILED")
    failed=1
  fi
}

# The build that ships: optimised as Release, where GCC warns most; with
# debug information (which changes no code), so that the memory check can
# name our lines in this same build.
# Each preset sets every option its folder relies on, whatever configured
# the folder before, and requires GoogleTest, Google Benchmark and MPFR, so
# no test or benchmark is left out unnoticed (CMakePresets.json); run_tests
# fails where it finds no test at all.
test_build release build
# Under AddressSanitizer and UndefinedBehaviorSanitizer, where any report
# fails its test; scripts/test-debian-root.sh --release-only stops before.
if [ "${CALC_TEST_RELEASE_ONLY:-0}" != 1 ]; then
  test_build sanitize build-sanitize ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
printf '%s\n' "${report[@]}"
exit "$failed"
