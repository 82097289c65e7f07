#!/bin/bash
# --script: a bad file exits 2 with one line naming it (and the line) before anything runs; a click
# that finds no widget taking input ends the run with 1; a good script plays to the end.
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

run() {  # expected status, script text, then what one line of the output must hold
    local want=$1 text=$2 expect=$3 out rc
    printf '%s' "$text" >"$data/script.txt"
    out=$("$program" --headless --scene MainLevel --frames 40 --data-dir "$data" --script "$data/script.txt" 2>&1)
    rc=$?
    if [ "$rc" -ne "$want" ] || ! grep -qF -- "$expect" <<<"$out"; then
        echo "script $(printf '%q' "$text"): exit $rc, wanted $want and \"$expect\": $out"
        failed=1
    fi
}

run 2 $'0 click StoreButton\n1 jump\n' "script.txt:2: no action named \"jump\""
run 2 $'5 key w down\n2 key w up\n' "script.txt:2:"
run 1 $'5 click StoreButton\n10 click PauseButton\n' "script.txt:2: no shown widget named \"PauseButton\""
run 0 $'# the store over the battle, a click on its blank panel\n5 click StoreButton\n10 click Panel\n' "time scale: 0"

head -c 1048577 /dev/zero | tr '\0' '#' >"$data/big.txt"
err=$("$program" --headless --frames 1 --data-dir "$data" --script "$data/big.txt" 2>&1 >/dev/null)
rc=$?
if [ "$rc" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
    echo "a file over 1 MiB was not refused with one line (exit $rc): $err"
    failed=1
fi
exit $failed
