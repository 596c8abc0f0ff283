#!/usr/bin/env bash
# Installs what is missing, builds the calculator and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCALC_WERROR=ON
cmake --build build
# The window tests need no desktop: Qt draws offscreen.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure
