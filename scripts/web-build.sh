#!/usr/bin/env bash
# Makes the web dependencies (cached) and builds the browser version into build/web/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
