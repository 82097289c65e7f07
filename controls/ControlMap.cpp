#include "controls/ControlMap.h"

namespace sh {

ControlMap ControlMap::Defaults() {
    ControlMap map;
    map.entries_.emplace_back("Yaw", ButtonInfo(ButtonAxis::Axis, -1, "", false, 1.0f));
    for (const char* name : {"ThrottleUp", "ThrottleDown", "Fire", "DropMines", "SwitchWeapons", "Pause"})
        map.entries_.emplace_back(name, ButtonInfo(ButtonAxis::Button, -1, "", false, 1.0f));
    return map;
}

ButtonInfo* ControlMap::Find(std::string_view name) {
    for (Entry& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

const ButtonInfo* ControlMap::Find(std::string_view name) const {
    return const_cast<ControlMap*>(this)->Find(name);
}

}  // namespace sh
