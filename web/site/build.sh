#!/usr/bin/env bash
# Writes the site into build-web/: the page around the engine's WebAssembly
# module (engine.js and engine.wasm, in ENGINE_FOLDER), built natively in
# build-web-site/ (web/site/CMakeLists.txt). web/build.sh runs it
# once the engine is built; further arguments are CMake settings (the
# donation settings, CALC_HOMEPAGE).
#
#   web/site/build.sh ENGINE_FOLDER [-DNAME=VALUE...]
set -euo pipefail
engine=$(realpath "${1:?usage: web/site/build.sh ENGINE_FOLDER [-DNAME=VALUE...]}")
shift
cd "$(dirname "$0")/../.."

# make-page, fontTools (with brotli, for woff2) to cut the fonts down, the
# fonts themselves, librsvg and the PNG tools for the icons; Emscripten's
# package has the runtime's licences.
scripts/install-deps.sh cmake ninja-build g++ python3-fonttools python3-brotli fonts-inconsolata \
  fonts-liberation librsvg2-bin pngquant optipng emscripten

cmake -S web/site -B build-web-site -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCALC_WEB_ENGINE="$engine" -DCALC_WEB_SITE="$PWD/build-web" "$@" >/dev/null
cmake --build build-web-site
