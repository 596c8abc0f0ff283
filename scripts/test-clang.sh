#!/usr/bin/env bash
# Builds everything with clang, warnings as errors, and runs every test on
# that build: the same numbers and the same window from the other compiler
# Debian ships (CI runs it beside the test command's GCC builds).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

scripts/install-deps.sh test
scripts/install-deps.sh clang

export QT_QPA_PLATFORM=offscreen
cmake --preset clang
cmake --build build-clang
run_tests build-clang
