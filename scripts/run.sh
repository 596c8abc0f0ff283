#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
# Builds in ./build-program (the program preset), or in $CALC_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
build=${CALC_BUILD_DIR:-build-program}
cmake --preset program -B "$build" >/dev/null
cmake --build "$build" --target calculadora-financeira
exec "$build"/app/calculadora-financeira
