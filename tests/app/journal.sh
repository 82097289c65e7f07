#!/bin/bash
# The match journal from the command line: a scripted battle (keys, the mouse, a finger, a pad with
# a custom mapping file, a sponsor card watched) stopped at many steps, mid-chunk and at chunk ends,
# or killed for real, then resumed with the rest of its script, ends with the summary of the run
# that was never stopped. A journal cut short inside its last chunk resumes from the chunk before;
# one of another build or damaged in its header is set aside with one line and exit 1, leaving the
# settings alone; a replay that parts from its journal hands over at the last chunk that matched; a
# journal that cannot be written leaves the match playing with one notice, and no journal; a
# recording carries the mapping file, so its replay in a scratch folder matches.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

cat >"$work/script.txt" <<'EOF'
0 gamepads "Game Pad 2"
10 mouse 700 400
20 key w down
30 key w up
34 click CreditsOfferButton
60 click ContinueButton
400 key PadY down
401 key PadY up
440 mouse 900 300
460 key Space down
500 key Space up
520 key PadB down
580 key PadB up
600 touch 0 down 300 200
630 touch 0 move 340 220
660 touch 0 up
700 key d down
740 key d up
800 mouse none
EOF
# Fire on B, throttle up on Y, the turn inverted at half strength (as the gamepad page writes it).
printf '%s\n' "Yaw=-1,JoystickX,True,0.5" "ThrottleUp=333,,False,1" "Fire=331,,False,1" "Pause=336,,False,1" \
    >"$work/GamePad2.ini"
fresh() { rm -rf "$1" && mkdir "$1" && cp "$work/GamePad2.ini" "$1/"; }
run() { "$program" --headless --scene MainLevel --seed 4 --script "$work/script.txt" "$@"; }
frames=1500

fresh "$work/whole"
run --frames $frames --data-dir "$work/whole" >"$work/expected" || fail "the whole run failed"
grep -qx "sponsor cards: shown 1, rewarded 1, skipped 0, failed 0" "$work/expected" ||
    fail "the script watches no sponsor card: $(grep sponsor "$work/expected")"

# Stopped at a step (as a kill leaves the journal: nothing after the last whole chunk), resumed.
for stop in 1 59 119 120 121 179 239 240 241 333 359 360 361 479 480 599 600 777 901 1000 1199 1320 1499; do
    fresh "$work/d"
    run --frames $stop --data-dir "$work/d" >/dev/null
    "$program" --headless --resume --script "$work/script.txt" --frames $frames --data-dir "$work/d" \
        >"$work/resumed" 2>"$work/notice" || fail "stopped at $stop: the resume failed: $(cat "$work/notice")"
    diff "$work/expected" "$work/resumed" >/dev/null ||
        fail "stopped at $stop: the resumed match differs: $(diff "$work/expected" "$work/resumed" | head -4)"
    grep -q "^starhaul: resumed the match at .* (frame $(((stop - 1) / 120 * 120)))$" "$work/notice" ||
        fail "stopped at $stop: not resumed from the last whole chunk: $(cat "$work/notice")"
done

# Killed for real, at whatever step it had reached.
long=20000
fresh "$work/long"
run --frames $long --data-dir "$work/long" >"$work/long-expected"
for pause in 0.05 0.15 0.3; do
    fresh "$work/k"
    run --frames $long --data-dir "$work/k" >/dev/null &
    sleep $pause
    kill -KILL $! 2>/dev/null
    wait $! 2>/dev/null
    [ -f "$work/k/match.journal" ] || continue  # killed before its first line, or it had ended
    "$program" --headless --resume --script "$work/script.txt" --frames $long --data-dir "$work/k" \
        >"$work/resumed" 2>"$work/notice" || fail "killed after $pause s: the resume failed: $(cat "$work/notice")"
    diff "$work/long-expected" "$work/resumed" >/dev/null ||
        fail "killed after $pause s: the resumed match differs: $(diff "$work/long-expected" "$work/resumed" | head -4)"
done

# The issue's check: a script that ends early, a run cut off, a resume with no script.
fresh "$work/c"
run --frames 3600 --data-dir "$work/c" >/dev/null
"$program" --headless --resume --frames 7200 --data-dir "$work/c" >"$work/resumed" 2>/dev/null
fresh "$work/c2"
run --frames 7200 --data-dir "$work/c2" >"$work/uncut"
diff "$work/uncut" "$work/resumed" >/dev/null || fail "--resume without a script differs from the uncut run"

# Cut inside its last chunk: the chunk before is where it resumes.
fresh "$work/t"
run --frames 500 --data-dir "$work/t" >/dev/null
size=$(stat -c %s "$work/t/match.journal")
truncate -s $((size - 30)) "$work/t/match.journal"
"$program" --headless --resume --script "$work/script.txt" --frames $frames --data-dir "$work/t" \
    >"$work/resumed" 2>"$work/notice"
grep -q "(frame 360)$" "$work/notice" || fail "a journal cut in its last chunk: $(cat "$work/notice")"
diff "$work/expected" "$work/resumed" >/dev/null || fail "a journal cut in its last chunk resumes apart"

# A replay that parts from its journal (the check at 480 made wrong, under a good CRC) begins
# again and hands over at 360, the last chunk that matched; the journal is kept only up to there.
fresh "$work/v"
run --frames 700 --data-dir "$work/v" >/dev/null
j=$work/v/match.journal
sed -n '1,/^# chunk 360 /p' "$j" >"$work/head"
sed -n '/^# chunk 360 /,/^# chunk 480 /{/^# chunk /!p}' "$j" >"$work/body"
printf '# chunk 480 0x0p+0 0x0p+0 0x0p+0 1 ' >>"$work/body"
crc=$(gzip -c <"$work/body" | tail -c8 | head -c4 | od -An -tx4 | tr -d ' ')
sed -n '/^# chunk 480 /,$p' "$j" | tail -n +2 >"$work/rest"
{ cat "$work/head" "$work/body"; echo "$crc"; cat "$work/rest"; } >"$j"
for pass in parted again; do
    "$program" --headless --resume --script "$work/script.txt" --frames $frames --data-dir "$work/v" \
        >"$work/resumed" 2>"$work/notice-$pass"
    diff "$work/expected" "$work/resumed" >/dev/null ||
        fail "$pass: the match resumed after a parting differs: $(diff "$work/expected" "$work/resumed" | head -4)"
done
printf '%s\n' "starhaul: the replay parted from the journal between frames 360 and 480; the match resumes at frame 360" \
    "starhaul: resumed the match at 00:06 (frame 360)" | diff - "$work/notice-parted" >/dev/null ||
    fail "a parted journal: not handed over at 360: $(cat "$work/notice-parted")"
grep -q "parted" "$work/notice-again" && fail "the journal kept past a parting: $(cat "$work/notice-again")"

# Another build's journal, and one damaged in its header: set aside, one line, exit 1.
for damage in 's/^# build .*/# build someone-else/' 's/^# seed 4$/# seed 5/'; do
    fresh "$work/b"
    run --frames 300 --data-dir "$work/b" >/dev/null
    sed -i "$damage" "$work/b/match.journal"
    before=$(md5sum <"$work/b/settings.db")
    err=$("$program" --headless --resume --frames 600 --data-dir "$work/b" 2>&1 >"$work/out")
    rc=$?
    [ $rc -eq 1 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ ! -s "$work/out" ] ||
        fail "$damage: not refused with one line and exit 1 (exit $rc): $err"
    [ -f "$work/b/match.journal.bad" ] && [ ! -f "$work/b/match.journal" ] || fail "$damage: the journal was not set aside"
    [ "$(md5sum <"$work/b/settings.db")" = "$before" ] || fail "$damage: the settings were touched"
done
"$program" --headless --resume --frames 600 --data-dir "$work/b" >/dev/null 2>&1
[ $? -eq 1 ] || fail "--resume with no journal does not exit 1"

# The menu offers a saved match, and says nothing of one it set aside.
fresh "$work/m"
run --frames 700 --data-dir "$work/m" >/dev/null
"$program" --headless --frames 5 --data-dir "$work/m" | grep -qx "menu resume: Resume match (00:10)" ||
    fail "the menu does not offer the saved match"
# Play asks first: Back keeps the saved match, New match starts a battle and a journal afresh.
printf '%s\n' "3 click PlayButton" "6 click DiscardBackButton" >"$work/back.txt"
"$program" --headless --frames 10 --script "$work/back.txt" --data-dir "$work/m" | grep -qx "menu resume: Resume match (00:10)" ||
    fail "Back on the question does not keep the saved match"
printf '%s\n' "3 click PlayButton" "6 click DiscardButton" >"$work/new.txt"
"$program" --headless --frames 30 --script "$work/new.txt" --data-dir "$work/m" | grep -qx "scene: MainLevel" &&
    ! grep -q "^# chunk" "$work/m/match.journal" || fail "New match does not start a battle with a journal of its own"
run --frames 700 --data-dir "$work/m" >/dev/null
sed -i 's/^# build .*/# build someone-else/' "$work/m/match.journal"
"$program" --headless --frames 5 --data-dir "$work/m" >"$work/out" 2>"$work/notice"
! grep -q "menu resume" "$work/out" && grep -q "another build" "$work/notice" ||
    fail "the menu offers another build's journal: $(cat "$work/notice")"

# A journal that cannot be written (its name taken by a folder; a full disk, where the header is
# written first, beside the journal): the match plays on.
fresh "$work/r"
mkdir "$work/r/match.journal"
run --frames $frames --data-dir "$work/r" >"$work/out" 2>"$work/notice" || fail "an unwritable journal stopped the match"
diff "$work/expected" "$work/out" >/dev/null || fail "an unwritable journal changed the match"
grep -q "^starhaul: the match cannot be saved" "$work/notice" || fail "no notice of an unwritable journal"
if [ -w /dev/full ]; then
    fresh "$work/f"
    run --frames 300 --data-dir "$work/f" >/dev/null  # an older match's journal, which the next one replaces
    [ -f "$work/f/match.journal" ] || fail "no journal of the older match"
    ln -s /dev/full "$work/f/match.journal.new"
    run --frames $frames --data-dir "$work/f" >"$work/out" 2>"$work/notice" || fail "a full disk stopped the match"
    diff "$work/expected" "$work/out" >/dev/null || fail "a full disk changed the match"
    [ "$(grep -c "cannot be saved" "$work/notice")" -eq 1 ] || fail "a full disk: not one notice: $(cat "$work/notice")"
    [ ! -e "$work/f/match.journal" ] && [ ! -e "$work/f/match.journal.new" ] ||
        fail "a full disk left a journal behind"
fi

# --replay and simulate write no journal; a headless run without --data-dir writes none either.
fresh "$work/p"
run --frames 300 --data-dir "$work/p" --record "$work/rec.txt" >"$work/recorded"
grep -qx "# mapping GamePad2.ini" "$work/rec.txt" && grep -qx "# mapline Fire=331,,False,1" "$work/rec.txt" ||
    fail "the recording does not carry the mapping file"
"$program" --replay "$work/rec.txt" >"$work/replayed" || fail "the replay failed"
diff "$work/recorded" "$work/replayed" >/dev/null || fail "a replay with a custom mapping differs: $(diff "$work/recorded" "$work/replayed" | head -4)"
rm -f "$work/p/match.journal"
"$program" --replay "$work/rec.txt" --data-dir "$work/p" >/dev/null
[ ! -f "$work/p/match.journal" ] || fail "--replay wrote a journal"
exit $failed
