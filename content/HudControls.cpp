#include "content/HudControls.h"

#include <string>
#include <vector>

#include "content/Authoring.h"
#include "engine/input/Input.h"
#include "ui/ControlsHint.h"
#include "ui/KeyHelp.h"

namespace content {

void AddControlsHelp(sh::Entity& hudRoot) {
    const sh::InputBindings& bindings = hudRoot.GetScene().GetEngine().GetInput().Bindings();
    // Two actions a line, left-aligned over the cargo panel: five lines fit between it and the status
    // panel, left of the right thumb's block, down to the compact frame. Only keyboard and mouse
    // keys; the gamepad's own hints are its buttons.
    const std::vector<sh::KeyHelpRow> rows = sh::KeyHelp(bindings, false);
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i)
        text += (i == 0 ? "" : i % 2 ? ", " : "\n") + rows[i].keys + ": " + rows[i].action;
    sh::Label& help = AddLabel(hudRoot, "ControlsHelp", text, {0, 1}, {26, -142}, {394, 106}, 18, colors::kMuted);
    // On its own entity: the hint's steps go on while the label is hidden.
    hudRoot.CreateChild("ControlsHint").Add<sh::ControlsHint>().hint = &help;
}

}  // namespace content
