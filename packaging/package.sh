#!/usr/bin/env bash
# Builds the calculator's Debian package from the checked-out commit, in
# ./build-package (or $CALC_BUILD_DIR), and prints the package's path.
# It is a distributor's plain build: CMake, a compiler and Qt, without
# GoogleTest or Google Benchmark, with Debian's hardening flags.
# The same commit gives the same bytes: file times come from the commit's
# date (SOURCE_DATE_EPOCH) and no path of this machine enters the binary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
# dpkg-shlibdeps finds the libraries the program needs; cpack asks `file`
# which installed files are programs.
scripts/install-deps.sh dpkg-dev file

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

build=${CALC_BUILD_DIR:-build-package}
mapfile -t hardened < <(packaging/debian-build-flags.sh)
# GoogleTest and Google Benchmark are kept out even if installed; with the
# tests and benchmarks off nothing looks for them, which CMake would report.
cmake --preset package -B "$build" --no-warn-unused-cli "${hardened[@]}" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/calculadora-financeira_*.deb)
# Which commit the package is, where the checkout was exactly that commit
# (packaging/check-reproducible.sh compares another build with it).
if [ -z "$(git status --porcelain --untracked-files=no)" ]; then
  git rev-parse HEAD > "$build/built-from-commit"
else
  rm -f "$build/built-from-commit"
fi
echo "$package"
