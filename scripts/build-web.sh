#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds or reuses GMP and MPFR for
# wasm (scripts/build-mpfr-wasm.sh), builds the engine in WebAssembly with
# Debian's emscripten into build-web-cmake/, and writes the site around it
# into build-web/ (web/site/build.sh): a static folder that any static host
# serves as it is.
#
#   scripts/build-web.sh [-DNAME=VALUE...]   settings for the page: the
#                                donation settings and CALC_HOMEPAGE, as for
#                                the desktop program
#   CALC_TOOLKIT_CACHE=DIR ...   where GMP and MPFR for wasm are kept
#                                (default ~/.cache/calculadora-financeira)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh cmake ninja-build emscripten nodejs libfmt-dev libfast-float-dev
. scripts/emscripten-env.sh

mpfr=$(scripts/build-mpfr-wasm.sh | tail -n1)

# A toolkit built anew (other settings) is a new folder: configure afresh.
build=build-web-cmake
if [ -f $build/CMakeCache.txt ] &&
   ! grep -qxF "CMAKE_FIND_ROOT_PATH:UNINITIALIZED=$mpfr" $build/CMakeCache.txt; then
  rm -f $build/CMakeCache.txt
fi
if [ ! -f $build/CMakeCache.txt ]; then
  # For size: the engine at -Os, as GMP and MPFR are.
  emcmake cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCALC_BUILD_APP=OFF -DBUILD_TESTING=OFF -DCALC_WERROR=ON \
    -DCMAKE_FIND_ROOT_PATH="$mpfr" \
    -DCALC_WEB_THIRD_PARTY_LICENSES="$mpfr/licenses"
fi
cmake --build $build --parallel "$(nproc)" --target web-engine web-engine-node

# The engine's module and its libraries' licences, as the build installs
# them, then the page around them (web/site/), written into build-web/.
rm -rf $build/site
cmake --install $build --component site --prefix $build/site >/dev/null
bash web/site/build.sh $build/site "$@"
echo "The site: $PWD/build-web"
