/*
 * Turns raw gamepad inputs and device names into text for the player. MappedName reduces a mapping
 * entry to one string, a key code or an axis name, and StandardName looks that string up in two
 * constant tables. ShownName works apart from them and filters the reported device names byte by
 * byte.
 */
#include "controls/PadNames.h"

#include <array>

#include "controls/ButtonInfo.h"

namespace sh::gamepad {

namespace {

// The position is the key code less 330, so the order matters: 341 is entry 11, "D-pad up".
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

// U+0080 to U+009F, the C1 controls, are 0xC2 followed by 0x80 to 0x9F in UTF-8.
bool IsC1At(const std::string& text, size_t i) {
    // The mask keeps the top three bits, so 0x80 to 0x9F match while 0xA0, the second byte of
    // U+00A0, does not.
    return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
           (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80;
}

}  // namespace

std::string_view StandardName(std::string_view mapped) {
    for (const AxisName& a : kAxes)
        if (a.axis == mapped) return a.name;
    // Key codes 330 to 349 as the screen writes them: three digits, no sign or padding.
    if (mapped.size() != 3 || mapped[0] != '3') return {};
    // These bounds keep the index below within 0 to 19, the size of kButtons.
    if (mapped[1] < '3' || mapped[1] > '4' || mapped[2] < '0' || mapped[2] > '9') return {};
    // For "341" this is 1 * 10 + 1 = 11.
    const int button = (mapped[1] - '3') * 10 + (mapped[2] - '0');
    return kButtons[static_cast<size_t>(button)];
}

std::string MappedName(const ButtonInfo& info) {
    // A key code takes precedence over an axis name; -1 means no key is mapped.
    const std::string mapped = info.buttonKeyCode != -1 ? std::to_string(info.buttonKeyCode) : info.joystickAxis;
    if (mapped.empty()) return "not mapped";
    const std::string_view standard = StandardName(mapped);
    return standard.empty() ? mapped : std::string(standard);
}

std::string ShownName(const std::vector<std::string>& gamepadNames) {
    constexpr int kMaxCharacters = 40;
    std::string shown;
    // Runs from the last name backwards and ends once one leaves some text, so names made only of
    // control characters are passed over.
    for (auto it = gamepadNames.rbegin(); it != gamepadNames.rend() && shown.empty(); ++it) {
        const std::string& name = *it;
        int characters = 0;
        for (size_t i = 0; i < name.size(); ++i) {
            const auto byte = static_cast<unsigned char>(name[i]);
            if (byte < 0x20 || byte == 0x7f) continue;
            if (IsC1At(name, i)) {
                ++i;  // both bytes
                continue;
            }
            const bool continuation = (byte & 0xc0) == 0x80;
            // Only bytes that begin a character are counted. The 41st such byte ends the loop
            // before it is stored, so the 40th character keeps all its continuation bytes.
            if (!continuation && ++characters > kMaxCharacters) break;
            shown.push_back(name[i]);
        }
    }
    return shown;
}

}  // namespace sh::gamepad
