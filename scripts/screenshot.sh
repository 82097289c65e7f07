#!/usr/bin/env bash
# The README's picture of the battle: the real window under Xvfb, a seeded battle flown by the
# autopilot for about two and a half minutes (the ship firing on a fighter beside a ringed planet),
# written to docs/battle.png (or the file given). FRAMES picks another moment.
#
#   bash scripts/screenshot.sh [OUT.png] [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/battle.png}"
binary="${2:-build/release/starhaul}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1600x900x24" "$binary" --scene MainLevel --seed 7 --autopilot --frames "${FRAMES:-9060}" \
    --width 1280 --height 720 --screenshot "$out" --data-dir "$data" >/dev/null
echo "$out"
