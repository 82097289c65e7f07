// The size of the screen (window or device) in pixels, as the platform reports it, with its
// pixel density when the platform knows it, so that touch targets and text keep a physical size.
#pragma once

namespace sh {

struct Screen {
    int width = 1280;
    int height = 720;
    float pixelsPerMm = 0.0f;  // 0: unknown (headless, tests); layouts then scale with the height alone
    // The safe area's margins in pixels (a phone's notch and rounded corners): widgets stay inside.
    float insetLeft = 0.0f;
    float insetTop = 0.0f;
    float insetRight = 0.0f;
    float insetBottom = 0.0f;
};

}  // namespace sh
