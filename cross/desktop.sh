#!/usr/bin/env bash
# The desktop program for other architectures, as a Raspberry Pi or an ARM
# laptop runs it (arm64 and armhf, Raspberry Pi OS's two editions, when
# none is named): for each, its Debian package cross-built, checked with
# lintian and hardening-check, its window run under qemu-user with real
# clicks (packaging/check.sh --arch ARCH), and built again in a clone to
# the same bytes (packaging/check-reproducible.sh --arch ARCH).
#
#   cross/desktop.sh [ARCH...]
set -euo pipefail
cd "$(dirname "$0")/.."
. cross/architectures.sh
[ $# -gt 0 ] || set -- arm64 armhf
cross_choose "$@"

for arch in "${cross_chosen[@]}"; do
  echo "== $arch: the package and its window"
  packaging/check.sh --arch "$arch"
  echo "== $arch: built again"
  packaging/check-reproducible.sh --arch "$arch"
done
