// The HUD's keyboard help: which keys hold each of the ship's input buttons.
#pragma once

namespace sh {
class Entity;
}

namespace content {

// A help label at the bottom centre of the HUD `hudRoot`, one line per input button, listing the
// keys the engine's input settings bind to it (so the text always matches the bindings in force).
void AddControlsHelp(sh::Entity& hudRoot);

}  // namespace content
