// The size of the screen (window or device) in pixels, as the platform reports it.
#pragma once

namespace sh {

struct Screen {
    int width = 1280;
    int height = 720;
};

}  // namespace sh
