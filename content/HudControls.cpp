#include "content/HudControls.h"

#include <string>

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
    // One action a line, narrow enough to stand between the cargo panel and the right thumb's
    // block; only keyboard and mouse keys, the gamepad's own hints are its buttons.
    std::string text;
    for (const auto& a : actions) {
        std::string keys;
        for (const sh::InputBindings::Binding& b : bindings.Bindings())
            if (b.button == a.button && b.keyCode < sh::Key::JoystickButton0)
                keys += (keys.empty() ? "" : " / ") + sh::InputBindings::KeyName(b.keyCode);
        if (keys.empty()) continue;
        text += (text.empty() ? "" : "\n") + keys + ": " + a.action;
    }
    sh::Label& help = AddLabel(hudRoot, "ControlsHelp", text, {0.5f, 1.0f}, {12, -12}, {250, 210}, 18, colors::kMuted,
                               sh::TextAlign::Center);
    // On its own entity: the hint's steps go on while the label is hidden.
    hudRoot.CreateChild("ControlsHint").Add<sh::ControlsHint>().hint = &help;
}

}  // namespace content
