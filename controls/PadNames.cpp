#include "controls/PadNames.h"

#include <array>

#include "controls/ButtonInfo.h"

namespace sh::gamepad {

namespace {

constexpr std::array<std::string_view, 20> kButtons = {
    "A",        "B",          "X",          "Y",         "Back",     "Guide",    "Start",
    "L stick",  "R stick",    "LB",         "RB",        "D-pad up", "D-pad down", "D-pad left",
    "D-pad right", "Misc",    "Paddle 1",   "Paddle 2",  "Paddle 3", "Paddle 4"};

struct AxisName {
    std::string_view axis;
    std::string_view name;
};
constexpr std::array<AxisName, 6> kAxes = {{{"JoystickX", "L stick X"},
                                             {"JoystickY", "L stick Y"},
                                             {"3rdAxis", "R stick X"},
                                             {"4thAxis", "R stick Y"},
                                             {"5thAxis", "LT"},
                                             {"6thAxis", "RT"}}};

}  // namespace

std::string_view StandardName(std::string_view mapped) {
    for (const AxisName& a : kAxes)
        if (a.axis == mapped) return a.name;
    // Key codes 330 to 349 as the screen writes them: three digits, no sign or padding.
    if (mapped.size() != 3 || mapped[0] != '3') return {};
    if (mapped[1] < '3' || mapped[1] > '4' || mapped[2] < '0' || mapped[2] > '9') return {};
    const int button = (mapped[1] - '3') * 10 + (mapped[2] - '0');
    return kButtons[static_cast<size_t>(button)];
}

std::string MappedName(const ButtonInfo& info) {
    const std::string mapped = info.buttonKeyCode != -1 ? std::to_string(info.buttonKeyCode) : info.joystickAxis;
    if (mapped.empty()) return "not mapped";
    const std::string_view standard = StandardName(mapped);
    return standard.empty() ? mapped : std::string(standard);
}

}  // namespace sh::gamepad
