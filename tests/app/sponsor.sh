#!/bin/bash
# The sponsor options: a bad --sponsor, --sponsor-seconds or --sponsor-cap exits 2 with one line
# naming the option, before anything runs; the credits offer's check script earns 1000 credits with
# sponsor cards and none when no load fills, and the summary counts the cards; a second card comes
# only once the frequency cap has passed.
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
refused --sponsor-cap -1
refused --sponsor-cap 3601
refused --sponsor-cap 2.5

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
# Watched at 1 s, asked again at 11.7 s: within the default cap the press shows no dialog (so a
# Continue would find nothing); with a cap of 5 s a second card plays.
twice=$data/twice.txt
capped() {
    printf '34 click CreditsOfferButton\n60 click ContinueButton\n700 click CreditsOfferButton\n%s' "$2" >"$twice"
    "$program" --headless --scene MainLevel --data-dir "$data" --script "$twice" --seconds 20 --sponsor-seconds 0.5 $1
}
out=$(capped "--print-hud" "")
if ! grep -qx "credits: 3000" <<<"$out" || ! grep -qx "sponsor cards: shown 1, rewarded 1, skipped 0, failed 0" <<<"$out" ||
    ! grep -qx "hud text CreditsOfferButton: +1000 in 3:4[0-9]" <<<"$out" || grep -q "OfferQuestion" <<<"$out"; then
    echo "a second card or the dialog came within the cap, or the button showed no wait: $out"
    failed=1
fi
out=$(capped "--sponsor-cap 5" $'720 click ContinueButton\n')
if ! grep -qx "credits: 4000" <<<"$out" || ! grep -qx "sponsor cards: shown 2, rewarded 2, skipped 0, failed 0" <<<"$out"; then
    echo "no second card after a cap of 5 s: $out"
    failed=1
fi
exit $failed
