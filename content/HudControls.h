// The HUD's keyboard help: which keys hold each of the ship's input buttons.
#pragma once

namespace sh {
class Entity;
}

namespace content {

// A help label at the bottom centre of the HUD `hudRoot`, one input button a line, listing the
// keys the engine's input settings bind to them (so the text always matches the bindings in force);
// a ControlsHint shows it only while the keyboard and mouse are in use, for a few seconds.
void AddControlsHelp(sh::Entity& hudRoot);

}  // namespace content
