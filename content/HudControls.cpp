#include "content/HudControls.h"

#include <cctype>
#include <string>

#include "content/Authoring.h"
#include "engine/input/Input.h"
#include "ui/ControlsHint.h"

namespace content {

namespace {

std::string KeyName(int code) {
    switch (code) {
    case sh::Key::Space: return "Space";
    case sh::Key::Tab: return "Tab";
    case sh::Key::Return: return "Enter";
    case sh::Key::Escape: return "Esc";
    case sh::Key::Up: return "Up";
    case sh::Key::Down: return "Down";
    case sh::Key::Left: return "Left";
    case sh::Key::Right: return "Right";
    case sh::Key::LeftShift: return "Shift";
    case sh::Key::LeftControl: return "Ctrl";
    case sh::Key::MouseButton(0): return "Left mouse";
    case sh::Key::MouseButton(1): return "Right mouse";
    case sh::Key::MouseButton(2): return "Middle mouse";
    default: break;
    }
    if (code >= sh::Key::JoystickButton0 && code < sh::Key::JoystickButton(sh::Key::JoystickButtonCount))
        return "Pad " + std::to_string(code - sh::Key::JoystickButton0);
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(std::toupper(code)));
    return "Key " + std::to_string(code);
}

}  // namespace

void AddControlsHelp(sh::Entity& hudRoot) {
    const sh::InputBindings& bindings = hudRoot.GetScene().GetEngine().GetInput().Bindings();
    const struct {
        const char* button;
        const char* action;
    } actions[] = {{"ThrottleUp", "throttle up"}, {"ThrottleDown", "throttle down"}, {"TurnLeft", "turn left"},
                   {"TurnRight", "turn right"}, {"Fire", "fire"}, {"ChangeWeapon", "switch weapon"},
                   {"DropMines", "mines"}, {"Pause", "pause"}, {"Upgrades", "upgrades"}};
    // Two actions a line; only keyboard and mouse keys, the gamepad's own hints are its buttons.
    std::string text;
    int onLine = 0;
    for (const auto& a : actions) {
        std::string keys;
        for (const sh::InputBindings::Binding& b : bindings.Bindings())
            if (b.button == a.button && b.keyCode < sh::Key::JoystickButton0)
                keys += (keys.empty() ? "" : " / ") + KeyName(b.keyCode);
        if (keys.empty()) continue;
        text += (text.empty() ? "" : onLine == 2 ? "\n" : "  |  ") + keys + ": " + a.action;
        onLine = onLine == 2 ? 1 : onLine + 1;
    }
    sh::Label& help = AddLabel(hudRoot, "ControlsHelp", text, {0.5f, 1.0f}, {0, -12}, {520, 76}, 13, colors::kMuted,
                               sh::TextAlign::Center);
    // On its own entity: the hint's steps go on while the label is hidden.
    hudRoot.CreateChild("ControlsHint").Add<sh::ControlsHint>().hint = &help;
}

}  // namespace content
