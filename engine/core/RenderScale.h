// How many drawing-buffer pixels a browser page draws per CSS pixel. A phone's full density
// (ratio 3 on an 844 x 390 page: 2,532 x 1,170) costs more fill than its GPU has for a frame, so
// by default the buffer is held to about kRenderPixelBudget pixels, and a dynamic step lowers the
// scale while frames stay slow and raises it again once they have had room for a while. The HUD
// and text are laid out in CSS pixels whatever the scale (the screen's density scales with it).
//
// Rule: the floor is one buffer pixel per CSS pixel (or the page's ratio, if it is below 1); the
// ceiling is the page's ratio. Low fixes the floor, High the ceiling; Auto starts at the budget's
// scale and moves between the floor and it: a mean pass over kSlowPass across the last
// kSlowWindow passes lowers the scale by kScaleStep; kRoomyPasses passes in a row within
// kRoomyPass raise it by one step (the gap between the two keeps a display's 60 from see-sawing). Passes longer than kPausePass (a hidden page, a stall) are not load
// and are ignored, and so are the first kStartPasses (uploads, the font atlas, the data folder). Pure: the web platform feeds it the page and the passes' lengths.
#pragma once
#include <array>

namespace sh {

enum class RenderQuality { Auto = 0, Low = 1, High = 2 };
inline constexpr const char* kRenderQualityKey = "RenderQuality";  // the stored setting that picks one
// A stored value as a quality; one outside the three is Auto.
inline RenderQuality StoredRenderQuality(int value) {
    return value == 1 ? RenderQuality::Low : value == 2 ? RenderQuality::High : RenderQuality::Auto;
}

inline constexpr double kRenderPixelBudget = 1.6e6;
inline constexpr double kSlowPass = 1.0 / 40.0;   // a mean pass above this is too slow
inline constexpr double kRoomyPass = 1.0 / 50.0;  // a pass within this leaves room
inline constexpr double kPausePass = 0.25;
inline constexpr double kScaleStep = 0.85;
inline constexpr int kSlowWindow = 30;
inline constexpr int kRoomyPasses = 180;
inline constexpr int kStartPasses = 60;

struct ScaleRange {
    double floor = 1.0;
    double budget = 1.0;   // Auto's ceiling: the drawing buffer within kRenderPixelBudget
    double ceiling = 1.0;  // full density
};
ScaleRange RenderScaleRange(int cssWidth, int cssHeight, double pixelRatio);

class RenderScaler {
public:
    // The scale to draw the next pass at; `lastPass`: seconds the last pass took (0 for none).
    double Next(int cssWidth, int cssHeight, double pixelRatio, RenderQuality quality, double lastPass);
    double Scale() const { return scale_; }

private:
    void Forget();

    double scale_ = 0.0;  // 0: none chosen yet
    RenderQuality quality_ = RenderQuality::Auto;  // of the last pass
    std::array<double, kSlowWindow> recent_{};     // the last passes' lengths, a ring
    int recentCount_ = 0;                          // how many of recent_ are filled
    int recentNext_ = 0;                           // the slot the next pass takes
    double recentSum_ = 0.0;
    int roomy_ = 0;  // passes in a row within the budget
    int started_ = 0;  // passes seen, up to kStartPasses
};

}  // namespace sh
