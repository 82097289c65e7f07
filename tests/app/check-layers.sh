#!/bin/bash
# The layer check: it passes on the tree, and on a copy of the tree with one planted fault at a time
# it exits 1 with a line naming the file, the include or call, and the rule broken. Exempt folders
# may include anything; a table it cannot find exits 2.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

out=$(bash "$check" "$root" 2>&1) || { echo "fails on the tree: $out"; failed=1; }

# A fresh copy of the sources (no build output) with $2 appended to the file $1.
planted() {
    rm -rf "$work/tree" && mkdir "$work/tree"
    for d in "$root"/*; do
        case $(basename "$d") in build*) ;; *) cp -r "$d" "$work/tree/" ;; esac
    done
    printf '%s\n' "$2" >>"$work/tree/$1"
}

# file | planted line | exit | a line the output must hold (an extended regex)
while IFS='|' read -r file line rc message; do
    planted "$file" "$line"
    out=$(bash "$check" "$work/tree" 2>&1)
    got=$?
    if [ "$got" -ne "$rc" ] || ! grep -qE -- "$message" <<<"$out"; then
        echo "planted '$line' in $file: exit $got, wanted $rc and \"$message\":"
        echo "$out"
        failed=1
    fi
done <<'EOF'
ui/Cockpit.h|#include "player/Player.h"|1|^ui/Cockpit.h:[0-9]+: #include "player/Player.h": `ui` may not include `player`
ai/AIUnit.cpp|#include "world/GameController.h"|1|^ai/AIUnit.cpp:[0-9]+: #include "world/GameController.h": `ai` may not include `world`
engine/core/Types.h|  #  include "ui/Cockpit.h"|1|^engine/core/Types.h:[0-9]+: #include "ui/Cockpit.h": `engine/core` may not include `ui`
engine/platform/desktop/Desktop.cpp|#include "content/Content.h"|1|^engine/platform/desktop/Desktop.cpp:[0-9]+: .*`engine/platform` may not include `content`
app/main.cpp|#include "tests/support/Fixture.h"|1|^app/main.cpp:[0-9]+: .*"tests/support/Fixture.h" is in no room of the include table
combat/Shot.cpp|void Later(sh::Behaviour& b) { b.Invoke("FindEnemies", 1.0f); }|1|^combat/Shot.cpp:[0-9]+: Invoke by a quoted name: schedule through the CallId that RegisterCall returns
combat/Shot.cpp|    InvokeRepeating ( "FindEnemies", 1.0f, 2.0f);|1|^combat/Shot.cpp:[0-9]+: InvokeRepeating by a quoted name
tests/ui/HudTest.cpp|#include "player/Player.h"|0|every include and call follows
bench/bench_ai.cpp|void Later(sh::Behaviour& b) { b.Invoke("Tick", 1.0f); }|0|every include and call follows
ui/ControlsHint.cpp|// once was Invoke("Clear", 1.0f)|0|every include and call follows
EOF

# Without the section there is nothing to check against.
planted README.md ""
sed -i 's/^## Include directions/## Includes/' "$work/tree/ARCHITECTURE.md"
out=$(bash "$check" "$work/tree" 2>&1)
got=$?
if [ "$got" -ne 2 ] || ! grep -qF 'has no "## Include directions" section' <<<"$out"; then
    echo "a missing table: exit $got: $out"
    failed=1
fi
exit $failed
