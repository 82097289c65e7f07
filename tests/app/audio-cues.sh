#!/bin/bash
# --print-audio-cues: the hit-feedback check run, headless, lists the music and the cues it heard
# (the missile, the mines, their blast and the ship's hull hit); without --headless it exits 2.
set -u
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

out=$("$program" --headless --scene MainLevel --frames 200 --data-dir "$data" \
      --script "$root/scripts/checks/hit-feedback.txt" --print-audio-cues 2>&1)
for line in "music: BattleMusic" "cue MissileLaunch: 1" "cue MineDrop: 2" "cue ExplosionSmall:" "cue HullHit: 1" \
            "cue StorePurchase: 2"; do
    grep -qF -- "$line" <<<"$out" || { echo "missing \"$line\" in: $out"; failed=1; }
done

err=$("$program" --frames 1 --data-dir "$data" --print-audio-cues 2>&1 >/dev/null)
rc=$?
if [ "$rc" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
    echo "--print-audio-cues without --headless was not refused with one line (exit $rc): $err"
    failed=1
fi
exit $failed
