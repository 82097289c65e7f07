#!/bin/bash
# The simulator and recordings from the command line: a simulated match prints what a single
# headless run with its seed and settings prints; one thread or two give the same table; a
# recorded autopilot run and a recorded scripted run (clicks, slides, sponsor options) and their
# replays print the same summary; bad options exit 2 with one line.
set -u
program=$1
headless_program=${2:-$1}  # the build without a desktop replays as well
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

settings=(--set NumStations=5 --set NumCarriers=2)
"$program" simulate --matches 3 --seed 11 --seconds 6 --jobs 2 "${settings[@]}" --summaries >"$work/two" 2>/dev/null ||
    fail "simulate failed"
"$program" simulate --matches 3 --seed 11 --seconds 6 --jobs 1 "${settings[@]}" --summaries >"$work/one" 2>/dev/null
diff <(grep -v '^time:' "$work/one") <(grep -v '^time:' "$work/two") >/dev/null || fail "--jobs 1 and --jobs 2 differ"
mkdir "$work/data"
"$program" --headless --scene MainLevel --seed 12 --seconds 6 "${settings[@]}" --data-dir "$work/data" >"$work/single"
sed -n '/^== match 12$/,/^== match 13$/p' "$work/two" | sed '1d;$d' >"$work/simulated"
diff "$work/single" "$work/simulated" >/dev/null || fail "match 12 of the simulator differs from a single run: $(diff "$work/single" "$work/simulated" | head -5)"

mkdir "$work/rec"
"$program" --headless --scene MainLevel --seed 3 --seconds 20 --autopilot --record "$work/run.txt" \
    --data-dir "$work/rec" >"$work/recorded" || fail "the recorded run failed"
grep -qx "# seed 3" "$work/run.txt" || fail "the recording does not name its seed"
grep -q " key " "$work/run.txt" || fail "the recording holds no key: $(head -c 300 "$work/run.txt")"
"$program" --replay "$work/run.txt" >"$work/replayed" || fail "the replay failed"
diff "$work/recorded" "$work/replayed" >/dev/null || fail "the replay differs: $(diff "$work/recorded" "$work/replayed" | head -6)"
"$headless_program" --replay "$work/run.txt" >"$work/replayed" || fail "the replay without a desktop failed"
diff "$work/recorded" "$work/replayed" >/dev/null || fail "the replay without a desktop differs"

# A scripted run from the menu: the settings page's clicks and slides set up the match, and in
# the battle the credits offer plays a short sponsor card; the replay needs the recorded clicks,
# slides and sponsor options to reach the same end.
mkdir "$work/scripted"
printf '%s\n' "2 click SettingsButton" "4 slide StationCapSlider 7" "6 slide CarrierCapSlider 2" \
    "8 click SettingsBackButton" "10 click PlayButton" "50 key w down" "60 key w up" \
    "80 click CreditsOfferButton" "100 click ContinueButton" >"$work/script.txt"
"$program" --headless --scene MainMenu --seconds 6 --script "$work/script.txt" --player "Ann Lee" \
    --sponsor-seconds 0.5 --record "$work/scripted.txt" --data-dir "$work/scripted" >"$work/recorded" ||
    fail "the recorded scripted run failed"
grep -qx "stations: 7 .*" "$work/recorded" && grep -qx "sponsor cards: shown 1, rewarded 1, skipped 0, failed 0" "$work/recorded" ||
    fail "the scripted run did not play its clicks and slides: $(head -12 "$work/recorded")"
"$program" --replay "$work/scripted.txt" >"$work/replayed" || fail "the scripted replay failed"
diff "$work/recorded" "$work/replayed" >/dev/null ||
    fail "the scripted replay differs: $(diff "$work/recorded" "$work/replayed" | head -6)"

refused() {
    local err rc
    err=$("$program" "$@" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
        fail "not refused with one line (exit $rc): $*: $err"
    fi
}
refused simulate --matches 2 --set Bogus=1
refused simulate --matches 0
refused simulate --jobs 0
refused simulate --matches 2 --json "$work/no/such/folder/x.json"
refused --replay "$work/missing.txt"
refused --replay "$work/run.txt" --seed 4
refused --replay "$work/run.txt" --sponsor fail
printf '0 key a down\n' >"$work/plain.txt"
refused --replay "$work/plain.txt"
exit $failed
