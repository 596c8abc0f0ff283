#!/usr/bin/env bash
# Builds the calculator's Debian package from the checked-out commit, in
# ./build-package (or $CALC_BUILD_DIR), and prints the package's path.
# It is a distributor's plain build: CMake, a compiler and Qt, without
# GoogleTest or Google Benchmark, with Debian's hardening flags.
# The same commit gives the same bytes: file times come from the commit's
# date (SOURCE_DATE_EPOCH) and no path of this machine enters the binary.
#
#   packaging/package.sh [--arch ARCH]
#
# With --arch, for Debian's architecture ARCH (arm64 and armhf for a
# Raspberry Pi), in ./build-package-ARCH: cross-built with Debian's cross
# compiler (cross/<triplet>.cmake) against Debian's Qt for ARCH, installed
# beside this machine's own (multiarch), and packaged with that
# Architecture and that architecture's library dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=""
case "${1:-}" in
  --arch) arch=${2:?"--arch needs an architecture"} ;;
  "") ;;
  *) echo "usage: packaging/package.sh [--arch ARCH]" >&2; exit 2 ;;
esac
[ "$arch" != "$(dpkg --print-architecture)" ] || arch=""

scripts/install-deps.sh run
# dpkg-shlibdeps finds the libraries the program needs; cpack asks `file`
# which installed files are programs.
scripts/install-deps.sh dpkg-dev file
cross=()
if [ -n "$arch" ]; then
  scripts/install-deps.sh "run:$arch"
  triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
  # Qt's tools (moc, rcc) are this machine's.
  cross=(--toolchain "cross/$triplet.cmake" -DQT_HOST_PATH=/usr)
  # The programs are stripped, and their libraries' packages found
  # (dpkg-shlibdeps), as for that architecture.
  export STRIP=$triplet-strip
  for variable in $(dpkg-architecture -a "$arch" 2>/dev/null); do export "${variable?}"; done
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

build=${CALC_BUILD_DIR:-build-package${arch:+-$arch}}
mapfile -t hardened < <(packaging/debian-build-flags.sh "$arch")
# GoogleTest and Google Benchmark are kept out even if installed; with the
# tests and benchmarks off nothing looks for them, which CMake would report.
cmake --preset package -B "$build" --no-warn-unused-cli "${cross[@]}" "${hardened[@]}" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB ${arch:+-D CPACK_DEBIAN_PACKAGE_ARCHITECTURE=$arch} >/dev/null)
package=$(ls "$build"/calculadora-financeira_*.deb)
# Which commit the package is, where the checkout was exactly that commit
# (packaging/check-reproducible.sh compares another build with it).
if [ -z "$(git status --porcelain --untracked-files=no)" ]; then
  git rev-parse HEAD > "$build/built-from-commit"
else
  rm -f "$build/built-from-commit"
fi
echo "$package"
