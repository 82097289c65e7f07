// The names players know a gamepad's inputs by, on the standard layout the platforms report a
// recognised controller in: "A" for button 0 (key 330), "D-pad up" for button 11, "L stick X" for
// "JoystickX", and so on.
#pragma once
#include <string>
#include <string_view>

namespace sh {
class ButtonInfo;
}

namespace sh::gamepad {

// The standard name of a mapped input as the configuration screen shows it: a key code in decimal
// ("330") or an axis name ("JoystickX"). Empty for anything else.
std::string_view StandardName(std::string_view mapped);

// What a control is mapped to, as a player reads it: its standard name where there is one, else
// the mapped code or axis, else "not mapped".
std::string MappedName(const ButtonInfo& info);

}  // namespace sh::gamepad
