/*
 * Turns the input bindings into help rows by walking one list of button names, the known ones in
 * table order and then the rest as bound, and asking the bindings for the keys of each.
 */
#include "ui/KeyHelp.h"

#include <algorithm>
#include <string_view>

#include "engine/input/InputBindings.h"

namespace sh {

namespace {

struct Action {
    std::string_view button;
    std::string_view words;
};
constexpr Action kActions[] = {{"ThrottleUp", "throttle up"},   {"ThrottleDown", "throttle down"},
                               {"TurnLeft", "turn left"},       {"TurnRight", "turn right"},
                               {"Fire", "fire"},                {"ChangeWeapon", "switch weapon"},
                               {"DropMines", "drop a mine"},    {"Pause", "pause"},
                               {"Upgrades", "upgrade menu"},    {"Mute", "mute"}};

}  // namespace

std::vector<KeyHelpRow> KeyHelp(const InputBindings& bindings, bool padKeys) {
    std::vector<std::string> order;
    for (const Action& a : kActions) order.emplace_back(a.button);
    // A button with several bindings enters once, since the list is searched before each addition.
    for (const InputBindings::Binding& b : bindings.Bindings())
        if (std::find(order.begin(), order.end(), b.button) == order.end()) order.push_back(b.button);

    std::vector<KeyHelpRow> rows;
    for (const std::string& button : order) {
        const std::string keys = bindings.KeysOf(button, padKeys);
        // Known actions are in the list whether bound or not, so those without a key drop out
        // here.
        if (keys.empty()) continue;
        const auto known = std::find_if(std::begin(kActions), std::end(kActions),
                                        [&](const Action& a) { return a.button == button; });
        rows.push_back({button, known != std::end(kActions) ? std::string(known->words) : button, keys});
    }
    return rows;
}

}  // namespace sh
