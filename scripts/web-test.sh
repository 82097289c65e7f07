#!/usr/bin/env bash
# Builds the browser version, runs its unit tests under node and plays it in headless Chromium
# (tests/web). Everything stays on this machine: the page is served on 127.0.0.1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
ctest --preset web -j"$(nproc)" --timeout 300
# Playwright's driver from npm, at the version the lock file names; the browser is Debian's.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
timeout 600 node --test tests/web/
