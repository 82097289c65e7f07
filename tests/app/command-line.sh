#!/bin/bash
# The command line: a bad --player exits 2 with one line before anything runs; a good one plays and
# the summary lists the leaderboard.
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

refused() {
    local err rc
    err=$("$program" --headless --seconds 1 --data-dir "$data" "$@" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
        echo "not refused with one line (exit $rc): ${*:0:60}: $err"
        failed=1
    fi
}

refused --player "$(head -c 200 /dev/zero | tr '\0' x)"
refused --player ""
refused --player "   "
refused --player $'Ann\nLee'

out=$("$program" --headless --seconds 1 --data-dir "$data" --player "$(head -c 32 /dev/zero | tr '\0' x)")
rc=$?
if [ "$rc" -ne 0 ] || ! grep -qx "leaderboard: none" <<<"$out"; then
    echo "a 32-character name did not play (exit $rc): $out"
    failed=1
fi
exit $failed
