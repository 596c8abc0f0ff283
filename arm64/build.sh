#!/usr/bin/env bash
# Installs what is missing (Debian 12) and cross-builds the engine's
# programs for 64-bit ARM (arm64) Linux with Debian's cross compiler, in
# the `arm64` preset, into build-arm64/: tools/calc-trace and
# tools/power-check, which arm64/test.sh runs under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh cmake ninja-build g++-aarch64-linux-gnu libfmt-dev libfast-float-dev

cmake --preset arm64 >/dev/null
cmake --build build-arm64 --target calc-trace power-check
