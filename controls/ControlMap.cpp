/*
 * Builds the default control list and finds entries in it with one linear scan, shared by the
 * const and the mutable Find.
 */
#include "controls/ControlMap.h"

#include <algorithm>

namespace sh {

namespace {

// The entry named `name` in `entries` (a const or a mutable list), or null.
template <class Entries>
auto* FindIn(Entries& entries, std::string_view name) {
    const auto it = std::find_if(entries.begin(), entries.end(), [name](const auto& e) { return e.first == name; });
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

ControlMap ControlMap::Defaults() {
    ControlMap map;
    map.entries_.emplace_back("Yaw", ButtonInfo(ButtonAxis::Axis, -1, "", false, 1.0f));
    for (const char* name : {"ThrottleUp", "ThrottleDown", "Fire", "DropMines", "SwitchWeapons", "Pause"})
        map.entries_.emplace_back(name, ButtonInfo(ButtonAxis::Button, -1, "", false, 1.0f));
    return map;
}

// The pointer leads into entries_, so writing through it edits this map directly, and it must not
// outlive the map. Null means no control has that name.
ButtonInfo* ControlMap::Find(std::string_view name) { return FindIn(entries_, name); }

const ButtonInfo* ControlMap::Find(std::string_view name) const { return FindIn(entries_, name); }

}  // namespace sh
