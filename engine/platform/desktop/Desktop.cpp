#include "engine/platform/Desktop.h"

#include <SDL.h>

#include <iostream>

namespace sh::desktop {

std::string PreferencePath() {
    char* path = SDL_GetPrefPath("Starhaul", "starhaul");
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    return result;
}

int Run(Engine&, const RunOptions&) {
    std::cerr << "starhaul: the desktop window is not built yet; use --headless\n";
    return 1;
}

}  // namespace sh::desktop
