#!/usr/bin/env bash
# The page's tests (web/tests/*.test.mjs, node --test) in Debian's Chromium
# and Firefox ESR, and in WebKitGTK's MiniBrowser through its WebDriver on an
# Xvfb of its own, on the site in build-web-cmake/site/ and against the Linux
# calc-trace and random-keys in build/tools/. puppeteer-core and axe-core
# come as package-lock.json pins them; no browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh nodejs chromium firefox-esr webkit2gtk-driver xvfb
export PUPPETEER_SKIP_DOWNLOAD=1
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
# One test file at a time: each drives a browser, and the machine has two cores.
cd web/tests
node --test --test-concurrency=1 ./*.test.mjs
