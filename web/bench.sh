#!/usr/bin/env bash
# The web page's figures: the bytes of a first visit on the wire (in Debian's
# Chromium and Firefox ESR), Lighthouse 12.2.3's mobile scores with the
# largest contentful paint and total blocking time, and a tap's latency to
# the display's repaint (in Chromium), all on 127.0.0.1. Builds the site first (web/build.sh does
# nothing when nothing changed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh nodejs chromium firefox-esr
bash web/build.sh

# Lighthouse and puppeteer-core as the lock file pins them; no browser of
# their own.
export PUPPETEER_SKIP_DOWNLOAD=1
(cd web/bench && npm ci --no-audit --no-fund --loglevel=error)
CHROME_PATH=/usr/bin/chromium node web/bench/figures.mjs build-web-cmake/site
