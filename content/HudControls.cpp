#include "content/HudControls.h"

#include <string>

#include "content/Authoring.h"
#include "engine/input/Input.h"
#include "ui/ControlsHint.h"
#include "ui/KeyHelp.h"

namespace content {

void AddControlsHelp(sh::Entity& hudRoot) {
    const sh::InputBindings& bindings = hudRoot.GetScene().GetEngine().GetInput().Bindings();
    // One action a line, narrow enough to stand between the cargo panel and the right thumb's
    // block; only keyboard and mouse keys, the gamepad's own hints are its buttons.
    std::string text;
    for (const sh::KeyHelpRow& row : sh::KeyHelp(bindings, false))
        text += (text.empty() ? "" : "\n") + row.keys + ": " + row.action;
    sh::Label& help = AddLabel(hudRoot, "ControlsHelp", text, {0.5f, 1.0f}, {12, -12}, {250, 210}, 18, colors::kMuted,
                               sh::TextAlign::Center);
    // On its own entity: the hint's steps go on while the label is hidden.
    hudRoot.CreateChild("ControlsHint").Add<sh::ControlsHint>().hint = &help;
}

}  // namespace content
