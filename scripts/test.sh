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

# The build that ships: optimised as Release, where GCC warns most; with
# debug information (which changes no code), so that the memory check can
# name our lines in this same build.
# Each preset sets every option its folder relies on, whatever configured
# the folder before, and requires GoogleTest, Google Benchmark and MPFR, so
# no test or benchmark is left out unnoticed (CMakePresets.json); run_tests
# fails where it finds no test at all.
cmake --preset release
cmake --build build
run_tests build
# scripts/test-debian-root.sh --release-only stops here.
[ "${CALC_TEST_RELEASE_ONLY:-0}" = 1 ] && exit 0

cmake --preset sanitize
cmake --build build-sanitize
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build-sanitize
