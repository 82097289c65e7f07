// The seven gamepad controls of the game and their mapping entries, kept in the order the controls
// were added (which is the order the mapping file is written in). Names compare exactly.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/ButtonInfo.h"

namespace sh {

class ControlMap {
public:
    using Entry = std::pair<std::string, ButtonInfo>;

    // Yaw (axis), ThrottleUp, ThrottleDown, Fire, DropMines, SwitchWeapons, Pause (buttons), all
    // unmapped with scaler 1.
    static ControlMap Defaults();

    ButtonInfo* Find(std::string_view name);
    const ButtonInfo* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace sh
