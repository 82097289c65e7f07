#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests, then a headless match and a
# real-window screenshot under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
ctest --preset release -j"$(nproc)" --timeout 300
./build/release/starhaul --headless --scene MainLevel --seconds 10 --data-dir "$(mktemp -d)"
bash scripts/window-test.sh build/release/starhaul
