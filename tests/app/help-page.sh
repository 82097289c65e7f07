#!/bin/bash
# The ready script scripts/checks/help-page.txt opens "How to play" within 120 frames of the menu;
# with --print-hud its rows show each action beside its keys: U beside the upgrade menu, M beside mute.
set -u
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0

hud=$("$program" --headless --frames 120 --script "$root/scripts/checks/help-page.txt" --print-hud --data-dir "$data")
grep -qxF "menu page: help" <<<"$hud" || { echo "the help page is not the page shown"; failed=1; }
# The keys on the row of an action: "hud text HelpRow9Action: upgrade menu" pairs with HelpRow9Keys.
keys_of() {
    local row
    row=$(grep -oP "^hud text HelpRow\K[0-9]+(?=Action: $1\$)" <<<"$hud" | head -1)
    [ -n "$row" ] && grep -oP "^hud text HelpRow${row}Keys: \K.*" <<<"$hud"
}
for pair in "upgrade menu=U" "mute=M"; do
    action=${pair%%=*}
    key=${pair#*=}
    keys=$(keys_of "$action")
    [[ " $keys " == *" $key "* ]] || { echo "help: '$action' reads '$keys', not $key"; failed=1; }
done
exit $failed
