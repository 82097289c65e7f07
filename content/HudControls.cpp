#include "content/HudControls.h"

#include <string>
#include <vector>

#include "content/Authoring.h"
#include "engine/input/Input.h"
#include "ui/ControlsHint.h"

namespace content {

void AddControlsHelp(sh::Entity& hudRoot) {
    const sh::InputBindings& bindings = hudRoot.GetScene().GetEngine().GetInput().Bindings();
    const struct {
        const char* button;
        const char* action;
    } actions[] = {{"ThrottleUp", "throttle up"}, {"ThrottleDown", "throttle down"}, {"TurnLeft", "turn left"},
                   {"TurnRight", "turn right"}, {"Fire", "fire"}, {"ChangeWeapon", "switch weapon"},
                   {"DropMines", "mines"}, {"Pause", "pause"}, {"Upgrades", "upgrades"}, {"Mute", "mute"}};
    // Two actions a line, left-aligned over the cargo panel: five lines fit between it and the status
    // panel, left of the right thumb's block, down to the compact frame. Only keyboard and mouse
    // keys; the gamepad's own hints are its buttons.
    std::vector<std::string> entries;
    for (const auto& a : actions) {
        std::string keys;
        for (const sh::InputBindings::Binding& b : bindings.Bindings())
            if (b.button == a.button && b.keyCode < sh::Key::JoystickButton0)
                keys += (keys.empty() ? "" : " / ") + sh::InputBindings::KeyName(b.keyCode);
        if (!keys.empty()) entries.push_back(keys + ": " + a.action);
    }
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) text += (i == 0 ? "" : i % 2 ? ", " : "\n") + entries[i];
    sh::Label& help = AddLabel(hudRoot, "ControlsHelp", text, {0, 1}, {26, -142}, {394, 106}, 18, colors::kMuted);
    // On its own entity: the hint's steps go on while the label is hidden.
    hudRoot.CreateChild("ControlsHint").Add<sh::ControlsHint>().hint = &help;
}

}  // namespace content
