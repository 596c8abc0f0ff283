#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds the calculator and starts it.
# Builds in ./build, or in $CALC_BUILD_DIR if set.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
build=${CALC_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build" --target calculadora-financeira
exec "$build"/app/calculadora-financeira
