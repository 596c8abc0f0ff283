#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds the engine in WebAssembly
# with Debian's emscripten into build-web-cmake/, and writes the site around it
# into build-web/ (web/site/build.sh): a static folder that any static host
# serves as it is.
#
#   web/build.sh [-DNAME=VALUE...]   settings for the page: the
#                                donation settings and CALC_HOMEPAGE, as for
#                                the desktop program
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh cmake ninja-build emscripten nodejs libfmt-dev libfast-float-dev
. web/emscripten-env.sh

build=build-web-cmake
if [ ! -f $build/CMakeCache.txt ]; then
  # For size: the engine at -Os.
  cmake --preset web
fi
cmake --build $build --parallel "$(nproc)" --target web-engine web-engine-node web-power-check

# The engine's module and its libraries' licences, as the build installs
# them, then the page around them (web/site/), written into build-web/.
rm -rf $build/site
cmake --install $build --component site --prefix $build/site >/dev/null
bash web/site/build.sh $build/site "$@"
echo "The site: $PWD/build-web"
