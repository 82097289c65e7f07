#!/usr/bin/env bash
# Keeps the rooms one way: every `#include "..."` in the game's folders must name a file of its own
# room or of a room that the "Include directions" table of ARCHITECTURE.md lets it include, and game
# code schedules calls only through the CallId that RegisterCall returns, never by a quoted name.
#
#   bash scripts/check-layers.sh [TREE]    (TREE defaults to this checkout)
#
# A file's room is the longest room of the table its path starts with (engine/platform/desktop/x.cpp
# is in `engine/platform`); an include's room is found the same way. Folders the section's "Exempt:"
# line names are not read, nor hidden folders and build*/ output. Prints one line per break and
# exits 1 when there is any; exits 2 when the table cannot be read.
set -euo pipefail
tree="${1:-$(dirname "$0")/..}"
cd "$tree"
map=ARCHITECTURE.md

# The section, up to the next heading.
section="$(awk '/^## Include directions[[:space:]]*$/ {on = 1; next} /^## / {on = 0} on' "$map" 2>/dev/null || true)"
if [[ -z "$section" ]]; then
    echo "check-layers: $map has no \"## Include directions\" section" >&2
    exit 2
fi

declare -A allowed=()  # room -> " room room ... "
rooms=()
while IFS='|' read -r _ room cell _; do
    room="$(tr -d '` ' <<<"$room")"
    [[ -z "$room" || "$room" == room || "$room" == -* ]] && continue
    rooms+=("$room")
    allowed[$room]=" $(grep -o '`[^`]*`' <<<"$cell" | tr -d '`' | tr '\n' ' ')"
done < <(grep '^|' <<<"$section")
if ((${#rooms[@]} == 0)); then
    echo "check-layers: the include table of $map has no rows" >&2
    exit 2
fi
exempt=" $(grep '^Exempt:' <<<"$section" | grep -o '`[^`]*`' | tr -d '`/' | tr '\n' ' ')"

# The longest room that is a whole-folder prefix of $1, or empty.
room_of() {
    local best="" r
    for r in "${rooms[@]}"; do
        if [[ "$1" == "$r"/* && ${#r} -gt ${#best} ]]; then best="$r"; fi
    done
    printf '%s' "$best"
}

folders=()
for d in */; do
    d="${d%/}"
    [[ "$d" == build* || "$exempt" == *" $d "* ]] && continue
    folders+=("$d")
done

sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl')
broken=0
while IFS=: read -r file line text; do
    file="${file#./}"
    included="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")"
    from="$(room_of "$file")"
    if [[ -z "$from" ]]; then
        echo "$file:$line: #include \"$included\": $file is in no room of the include table of $map"
        broken=1
        continue
    fi
    to="$(room_of "$included")"
    [[ -n "$to" && ("$to" == "$from" || "${allowed[$from]}" == *" $to "*) ]] && continue
    if [[ -z "$to" ]]; then
        echo "$file:$line: #include \"$included\": \"$included\" is in no room of the include table of $map"
    else
        echo "$file:$line: #include \"$included\": \`$from\` may not include \`$to\` (include table of $map)"
    fi
    broken=1
done < <(grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${folders[@]}" || true)

# A call scheduled by a quoted name (outside a // comment).
while IFS=: read -r file line text; do
    [[ "${text%%//*}" =~ (Invoke|InvokeRepeating)[[:space:]]*\([[:space:]]*\" ]] || continue
    echo "$file:$line: ${BASH_REMATCH[1]} by a quoted name: schedule through the CallId that RegisterCall returns"
    broken=1
done < <(grep -rnE "${sources[@]}" '(Invoke|InvokeRepeating)[[:space:]]*\([[:space:]]*"' "${folders[@]}" || true)

if ((broken)); then
    echo "check-layers: includes or calls break the rules of $map" >&2
    exit 1
fi
echo "check-layers: every include and call follows the rules of $map"
