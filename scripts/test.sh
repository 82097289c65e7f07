#!/usr/bin/env bash
# Installs what is missing, checks the include directions, builds everything and runs the tests,
# then a headless match and a real-window screenshot under Xvfb, a short fuzz of the input readers
# and a short soak.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
ctest --preset release -j"$(nproc)" --timeout 300
./build/release/starhaul --headless --scene MainLevel --seconds 10 --data-dir "$(mktemp -d)"
bash scripts/window-test.sh build/release/starhaul
# A short fuzz of each reader, then a short soak on the same sanitized (clang, ASan) build.
bash scripts/fuzz.sh 10
cmake --build build/fuzz -j"$(nproc)" --target starhaul >/dev/null
bash scripts/soak.sh --short --binary build/fuzz/starhaul
