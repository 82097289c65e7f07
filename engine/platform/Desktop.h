// Entry points of the desktop platform (SDL2 + OpenGL + Dear ImGui), the only code that touches
// SDL or GL. Built only when the desktop libraries are present.
#pragma once
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/platform/RunOptions.h"

namespace sh::desktop {

// SDL's per-user preference folder for the game; empty when SDL cannot tell.
std::string PreferencePath();
// Opens the window and runs the frame loop until quit or the limits of `options`. Returns the exit
// code (non-zero when the window or GL context could not be made, or a screenshot failed).
int Run(Engine& engine, const RunOptions& options);

}  // namespace sh::desktop
