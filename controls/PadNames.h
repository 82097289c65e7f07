// The names players know a gamepad's inputs by, on the standard layout the platforms report a
// recognised controller in: "A" for button 0 (key 330), "D-pad up" for button 11, "L stick X" for
// "JoystickX", and so on; and the pad's own name as the configuration screen shows it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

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

// What the screen shows of the attached pads: the last reported name that is not empty once its
// control characters are dropped (C0, DEL and C1, U+0080 to U+009F), cut to 40 characters, never
// inside a UTF-8 sequence. Other text, U+00A0 among it, stays as reported.
std::string ShownName(const std::vector<std::string>& gamepadNames);

}  // namespace sh::gamepad
