#!/usr/bin/env bash
# Tests the site (web/build.sh, run first here: it does nothing
# when nothing changed):
#   0. the engine's power in WebAssembly, under Node, gives MPFR's answers
#      on 1.2 million powers (power-check on power-answers' file);
#   1. the engine in WebAssembly, under Node through the page's binding,
#      gives the same state lines as the Linux calc-trace for 20,000 random
#      key sequences (web/tests/engine_node.sh);
#   2. the page, served on 127.0.0.1, in Debian's Chromium and Firefox ESR:
#      roads and random sequences clicked and compared with calc-trace, a
#      phone, offline use, axe-core; and in WebKit (WebKitGTK): the roads,
#      random sequences, the donation notice and offline use (web/tests/run.sh).
# The Linux build in build/ gives the reference calc-trace, random-keys and
# power-answers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
scripts/install-deps.sh python3 nodejs

. scripts/lib.sh
build_linux_references calc-trace random-keys power-answers
bash web/build.sh

echo "== the engine's power in WebAssembly under Node against MPFR's answers"
build/tools/power-answers build/power-answers.bin
node build-web-cmake/web/node/power-check.cjs build/power-answers.bin

echo "== the engine in WebAssembly under Node against calc-trace"
bash web/tests/engine_node.sh build/tools/random-keys build/tools/calc-trace \
  build-web-cmake/web/node/engine.cjs

echo "== the page in Chromium, Firefox ESR and WebKit"
bash web/tests/run.sh
