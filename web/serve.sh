#!/usr/bin/env bash
# Serves the site that web/build.sh wrote (build-web-cmake/site/) on
# 127.0.0.1, with the types a browser needs (application/wasm among them),
# and prints its address. Ctrl+C stops it. With --page, serves web/page/
# itself, as it is, each file the page has not taken from what the build
# adds to it (build-web-cmake/web/added/: the engine, the faces' data in
# face.css, the fonts, icons, manifest and headers): an edited page file
# shows on the next reload, without a build.
#
#   web/serve.sh [--page] [PORT]      (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

site=build-web-cmake/site
if [ "${1:-}" = --page ]; then
  shift
  site=web/page:build-web-cmake/web/added
fi
if [ ! -f build-web-cmake/site/index.html ]; then
  echo "No site in build-web-cmake/site/: run web/build.sh first" >&2
  exit 1
fi
scripts/install-deps.sh nodejs
exec node web/serve.mjs "$site" "${1:-8080}"
