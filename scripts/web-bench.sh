#!/usr/bin/env bash
# Prints the browser build's figures: download sizes, time to the first frame, frames per second.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
timeout 300 node tests/web/bench.mjs
