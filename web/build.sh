#!/usr/bin/env bash
# Installs what is missing (Debian 12) and builds the site with Debian's
# emscripten, in one CMake build (the `web` preset, build-web-cmake/): the
# engine in WebAssembly, the page (web/page/) and what the build adds to
# it, written into build-web-cmake/site/, a static folder that any static
# host serves as it is; and, for the tests
# under Node, the engine and power-check built for Node.
#
#   web/build.sh [-DNAME=VALUE...]   settings for the page: the donation
#                                    settings and CALC_HOMEPAGE, as for the
#                                    desktop program
set -euo pipefail
cd "$(dirname "$0")/.."

# The compiler; face-data's faces; fontTools (with brotli, for woff2) to cut
# the fonts down, the fonts themselves, librsvg and the PNG tools for the
# icons; Emscripten's package has the runtime's licences.
scripts/install-deps.sh cmake ninja-build emscripten nodejs libfmt-dev libfast-float-dev \
  python3-fonttools python3-brotli fonts-inconsolata fonts-liberation librsvg2-bin pngquant optipng
. web/emscripten-env.sh

cmake --preset web "$@" >/dev/null
cmake --build build-web-cmake --parallel "$(nproc)" --target site web-engine-node web-power-check
echo "The site: $PWD/build-web-cmake/site"
