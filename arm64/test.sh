#!/usr/bin/env bash
# Tests the arm64 build (arm64/build.sh, run first here: it does nothing
# when nothing changed) under qemu-user, where every CPU has fused
# multiply-add:
#   1. calc-trace prints the same lines as the Linux calc-trace for 20,000
#      random key sequences;
#   2. power-check finds MPFR's answers on 1.2 million powers.
# The Linux build in build/ gives the reference calc-trace, random-keys and
# power-answers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh qemu-user cmake ninja-build g++ libmpfr-dev libfmt-dev libfast-float-dev
. scripts/lib.sh

build_linux_references calc-trace random-keys power-answers
bash arm64/build.sh

# The programs are linked against Debian's arm64 C and C++ libraries,
# which the cross compiler's packages put here.
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu

echo "== arm64 calc-trace against calc-trace"
bash tools/compare_trace.sh build/tools/random-keys build/tools/calc-trace 20261215 20000 \
  qemu-aarch64 build-arm64/tools/calc-trace
echo "== arm64 power-check against MPFR's answers"
build/tools/power-answers build-arm64/power-answers.bin
qemu-aarch64 build-arm64/tools/power-check build-arm64/power-answers.bin
