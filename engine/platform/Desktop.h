// Entry points of the desktop platform (SDL2 + OpenGL + Dear ImGui), the only code that touches
// SDL or GL. Built only when the desktop libraries are present.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/platform/RunOptions.h"

namespace sh {
class InputScript;
}

namespace sh::desktop {

// The game's per-user data folder, <per-user data>/Starhaul/; empty when SDL cannot tell.
std::string PreferencePath();
// Opens the window and runs the frame loop until quit or the limits of `options`. With a `script`,
// it alone sets the input of each step (numbered from 0) and the devices are not read. Returns the
// exit code (non-zero when there is no display, the window or GL context could not be made, or a
// screenshot failed).
// `scriptedPads`, when given, is the script whose gamepad lines drive virtual controllers.
// `observe` sees each step's input once it is set, before the screens take it (a recording).
// `catchUp`, when given, sets the input of steps the game owes before the player's (a resumed
// match's replay) and says how far it has got (0 to 1), or none once there are no more. The passes
// run those steps unwatched, a slice of real time each, read no device meanwhile and draw the
// scene under a progress bar.
int Run(Engine& engine, const RunOptions& options, const std::function<void(Input&, long long)>& script = {},
        InputScript* scriptedPads = nullptr, const std::function<void(const Input&, long long)>& observe = {},
        const std::function<std::optional<float>(Input&)>& catchUp = {});

}  // namespace sh::desktop
