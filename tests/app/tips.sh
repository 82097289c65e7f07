#!/bin/bash
# A first battle on a fresh data folder shows at least one tip (a "tip:" line of the summary) and
# stores TipsSeen; a second battle on the same folder shows none of the tips the first one did.
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

first=$("$program" --headless --scene MainLevel --seconds 30 --seed 3 --data-dir "$data" | grep '^tip: ')
[ -n "$first" ] || { echo "the first battle showed no tip"; failed=1; }
stored=$("$program" --headless --frames 1 --data-dir "$data" | grep '^TipsSeen: ')
[[ "$stored" =~ ^TipsSeen:\ [1-9][0-9]*$ ]] || { echo "TipsSeen not stored: '$stored'"; failed=1; }
second=$("$program" --headless --scene MainLevel --seconds 30 --seed 3 --data-dir "$data" | grep '^tip: ')
while IFS= read -r line; do
    [ -n "$line" ] && grep -qxF "$line" <<<"$second" && { echo "shown again: $line"; failed=1; }
done <<<"$first"
exit $failed
