#!/usr/bin/env bash
# Serves the site that web/build.sh wrote (build-web/) on
# 127.0.0.1, with the types a browser needs (application/wasm among them),
# and prints its address. Ctrl+C stops it.
#
#   web/serve.sh [PORT]      (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build-web/index.html ]; then
  echo "No site in build-web/: run web/build.sh first" >&2
  exit 1
fi
scripts/install-deps.sh nodejs
exec node web/serve.mjs build-web "${1:-8080}"
