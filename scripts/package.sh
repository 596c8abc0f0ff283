#!/usr/bin/env bash
# Builds the calculator's Debian package from the checked-out commit, in
# ./build-package (or $CALC_BUILD_DIR), and prints the package's path.
# The same commit gives the same bytes: file times come from the commit's
# date (SOURCE_DATE_EPOCH) and no path of this machine enters the binary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# dpkg-shlibdeps finds the libraries the program needs; cpack asks `file`
# which installed files are programs.
scripts/install-deps.sh dpkg-dev file

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

build=${CALC_BUILD_DIR:-build-package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALC_REPRODUCIBLE=ON \
  -DCALC_BUILD_TESTS=OFF -DCALC_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/calculadora-financeira_*.deb)
echo "$package"
