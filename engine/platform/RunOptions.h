// How long and how a run goes, from the command line; shared by both platforms.
#pragma once
#include <string>

namespace sh {

struct RunOptions {
    long long frames = -1;     // stop after this many frames (-1: no limit)
    double seconds = -1.0;     // stop after this much real (simulated) time (-1: no limit)
    float frameTime = 1.0f / 60.0f;  // headless: fixed real time per frame
    std::string screenshot;    // desktop: write a PNG of the last frame here, then exit
    bool stats = false;        // print frame-time figures at the end
    bool touch = false;        // desktop: the mouse acts as one finger
    float pixelsPerMm = 0.0f;  // the screen's density, to see a phone's layout (0: the display's)
    int width = 1280;
    int height = 720;
};

}  // namespace sh
