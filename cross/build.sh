#!/usr/bin/env bash
# Installs what is missing (Debian 12) and cross-builds the engine's
# programs, tools/calc-trace and tools/power-check, for each architecture
# named (by Debian's names; all six when none is):
#
#   cross/build.sh [arm64] [armhf] [i386] [ppc64el] [riscv64] [s390x]
#
# with Debian's cross compilers, each in its preset, into
# build-cross/<arch>/; cross/test.sh runs them under qemu-user. The
# architectures are built side by side, their cores shared out.
set -euo pipefail
cd "$(dirname "$0")/.."
. cross/architectures.sh
cross_choose "$@"

compilers=()
for arch in "${cross_chosen[@]}"; do compilers+=("g++-${cross_triplet[$arch]}"); done
scripts/install-deps.sh cmake ninja-build libfmt-dev libfast-float-dev "${compilers[@]}"

jobs=$(( $(nproc) / ${#cross_chosen[@]} ))
[ "$jobs" -ge 1 ] || jobs=1
build_one() {
  cmake --preset "$1" >/dev/null
  cmake --build "build-cross/$1" --parallel "$jobs" --target calc-trace power-check
}
cross_each build_one
