#!/usr/bin/env bash
# Tests the cross builds (cross/build.sh, run first here: it does nothing
# when nothing changed) of each architecture named (all six when none is)
# under qemu-user:
#   1. calc-trace prints the same lines as the Linux calc-trace for 20,000
#      random key sequences;
#   2. power-check finds MPFR's answers on 1.2 million powers.
# The architectures run side by side, each emulated program on a core of
# its own where there are enough. The Linux build in build/ (the test
# command's, as scripts/install-deps.sh test installs what it needs) gives
# the reference calc-trace, random-keys and power-answers.
#
#   cross/test.sh [arm64] [armhf] [i386] [ppc64el] [riscv64] [s390x]
set -euo pipefail
cd "$(dirname "$0")/.."
. cross/architectures.sh
cross_choose "$@"

scripts/install-deps.sh test
scripts/install-deps.sh qemu-user
. scripts/lib.sh

build_linux_references calc-trace random-keys power-answers
bash cross/build.sh "${cross_chosen[@]}"
mkdir -p build-cross
build/tools/power-answers build-cross/power-answers.bin

# Each program is linked against Debian's C and C++ libraries for its
# architecture, which the cross compiler's packages put in /usr/<triplet>.
test_one() {
  local arch=$1 build=build-cross/$1
  local emulator=("${cross_qemu[$arch]}" -L "/usr/${cross_triplet[$arch]}")
  echo "calc-trace against the Linux calc-trace:"
  bash tools/compare_trace.sh build/tools/random-keys build/tools/calc-trace 20261215 20000 \
    "${emulator[@]}" "$build/tools/calc-trace"
  echo "power-check against MPFR's answers:"
  "${emulator[@]}" "$build/tools/power-check" build-cross/power-answers.bin
}
cross_each test_one
