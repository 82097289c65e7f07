// Saves what was drawn into the back buffer as a PNG, top row first.
#pragma once
#include <string>

namespace sh::desktop {

// False when the file could not be written.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace sh::desktop
