#!/usr/bin/env bash
# The engine in WebAssembly (web/build.sh first): the bytes of its
# two files in the site, as they are and gzipped at -9, and what a key
# press costs from JavaScript under Node (web/bench/press.mjs, on random
# key sequences from the Linux random-keys in build/).
#
#   web/bench-engine.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}

for file in build-web-cmake/site/engine.wasm build-web-cmake/site/engine.js; do
  echo "$file: $(stat -c %s "$file") bytes, $(gzip -9 -c "$file" | wc -c) gzipped"
done
cmake --build build --parallel "$(nproc)" --target random-keys >/dev/null
build/tools/random-keys 1 2000 | node web/bench/press.mjs build-web-cmake/web/node/engine.cjs "$rounds"
