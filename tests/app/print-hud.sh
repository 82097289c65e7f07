#!/bin/bash
# --print-hud: the run's summary is the same as without it, followed only by "hud" lines of what
# the last frame shows (battle and menu alike); without --headless it is refused with one line.
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

plain=$("$program" --headless --scene MainLevel --seconds 3 --seed 3 --data-dir "$data/a")
hud=$("$program" --headless --scene MainLevel --seconds 3 --seed 3 --data-dir "$data/b" --print-hud)
if [ "$(grep -v '^hud ' <<<"$hud")" != "$plain" ]; then
    echo "--print-hud changed the run's summary"
    failed=1
fi
if [ "$(tail -n +"$(($(wc -l <<<"$plain") + 1))" <<<"$hud" | grep -vc '^hud ')" -ne 0 ]; then
    echo "--print-hud printed something other than hud lines after the summary"
    failed=1
fi
# The objective and the markers are laid out by the GUI pass only: the last frame was watched.
for line in "hud text CoinCount: 2000" "hud text FireButton: FIRE" "hud text PauseButton: PAUSE" \
            "hud text Objective: Carriers left: 5 · Fighters: 5"; do
    grep -qxF "$line" <<<"$hud" || { echo "battle: missing '$line'"; failed=1; }
done
grep -qE '^hud marker carrier [1-5] [0-9]+$' <<<"$hud" || { echo "battle: no carrier marker"; failed=1; }
# Exit to Menu asks first: after its click the question is shown and the battle is still on.
leave=$("$program" --headless --scene MainLevel --seconds 1 --data-dir "$data/e" --print-hud \
    --script "$(dirname "$0")/../../scripts/checks/leave-question.txt")
for line in "hud text LeaveText: Leave this match?" "hud text LeaveButton: Leave" "hud text StayButton: Stay" \
            "hud text ExitButton: Exit to Menu"; do
    grep -qxF "$line" <<<"$leave" || { echo "leave question: missing '$line'"; failed=1; }
done
menu=$("$program" --headless --seconds 1 --data-dir "$data/c" --print-hud)
grep -qxF "hud text PlayButton: Play" <<<"$menu" || { echo "menu: no Play button text"; failed=1; }

err=$("$program" --seconds 1 --data-dir "$data/d" --print-hud 2>&1 >/dev/null)
if [ $? -ne 2 ] || [ "$(wc -l <<<"$err")" -ne 1 ]; then
    echo "--print-hud without --headless was not refused with one line: $err"
    failed=1
fi
exit $failed
