#!/bin/bash
# The sponsor options: a bad --sponsor or --sponsor-seconds exits 2 with one line naming the option,
# before anything runs; the credits offer's check script earns 1000 credits with sponsor cards and
# none when no load fills, and the summary counts the cards.
set -u
program=$1
checks=$(dirname "$0")/../../scripts/checks
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

refused() {
    local option=$1 err rc
    shift
    err=$("$program" --headless --seconds 1 --data-dir "$data" "$option" "$@" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || ! grep -q -- "$option" <<<"$err"; then
        echo "not refused with one line naming $option (exit $rc): $*: $err"
        failed=1
    fi
}

refused --sponsor bogus
refused --sponsor ""
refused --sponsor-seconds 0.4
refused --sponsor-seconds 30.5
refused --sponsor-seconds nan
refused --sponsor-seconds inf
refused --sponsor-seconds five

offer() {
    rm -rf "$data"/*
    "$program" --headless --scene MainLevel --data-dir "$data" --script "$checks/credits-offer.txt" --seconds 3 \
        --sponsor-seconds 0.5 "$@"
}

out=$(offer)
if ! grep -qx "credits: 3000" <<<"$out" || ! grep -qx "sponsor cards: shown 1, rewarded 1, skipped 0, failed 0" <<<"$out"; then
    echo "the check script did not earn 1000 credits: $out"
    failed=1
fi
out=$(offer --sponsor no-fill)
if ! grep -qx "credits: 2000" <<<"$out" || ! grep -qx "sponsor cards: shown 0, rewarded 0, skipped 0, failed 0" <<<"$out"; then
    echo "no-fill paid or showed a card: $out"
    failed=1
fi
out=$(offer --sponsor fail)
if ! grep -qx "credits: 2000" <<<"$out" || ! grep -qx "sponsor cards: shown 0, rewarded 0, skipped 0, failed 1" <<<"$out"; then
    echo "fail paid or showed a card: $out"
    failed=1
fi
exit $failed
