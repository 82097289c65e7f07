// The browser's drawing-buffer scale: the budget, the quality setting and the dynamic step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RenderScale.h"

namespace sh {
namespace {

TEST(RenderScaleTest, RangeForPagesAndRatios) {
    struct Case {
        int width, height;
        double ratio;
        double floor, budget, ceiling;
    };
    const Case cases[] = {
        {844, 390, 3.0, 1.0, 2.2047, 3.0},  // about 1,861 x 860: within the budget
        {844, 390, 2.0, 1.0, 2.0, 2.0},     // 1,688 x 780 already fits
        {390, 844, 3.0, 1.0, 2.2047, 3.0},  // upright: the same area
        {1280, 720, 1.0, 1.0, 1.0, 1.0},    // a desktop window
        {2560, 1440, 1.0, 1.0, 1.0, 1.0},   // never below one buffer pixel per CSS pixel
        {1280, 720, 0.5, 0.5, 0.5, 0.5},    // a zoomed-out page: its own ratio
        {0, 0, 3.0, 1.0, 3.0, 3.0},         // no page measured yet
    };
    for (const Case& c : cases) {
        const ScaleRange r = RenderScaleRange(c.width, c.height, c.ratio);
        EXPECT_NEAR(r.floor, c.floor, 1e-4) << c.width << " x " << c.height << " at " << c.ratio;
        EXPECT_NEAR(r.budget, c.budget, 1e-4) << c.width << " x " << c.height << " at " << c.ratio;
        EXPECT_NEAR(r.ceiling, c.ceiling, 1e-4) << c.width << " x " << c.height << " at " << c.ratio;
    }
    const ScaleRange phone = RenderScaleRange(844, 390, 3.0);
    EXPECT_LE(844 * phone.budget * 390 * phone.budget, 1.6e6 + 1);
}

// Feeds a run of pass lengths on an 844 x 390 page at ratio 3; returns the last scale.
double After(RenderScaler& scaler, const std::vector<std::pair<int, double>>& runs,
             RenderQuality quality = RenderQuality::Auto) {
    double scale = 0.0;
    for (const auto& [passes, seconds] : runs)
        for (int i = 0; i < passes; ++i) scale = scaler.Next(844, 390, 3.0, quality, seconds);
    return scale;
}

TEST(RenderScaleTest, QualityAndPassHistory) {
    const double budget = RenderScaleRange(844, 390, 3.0).budget;
    struct Case {
        const char* what;
        RenderQuality quality;
        std::vector<std::pair<int, double>> runs;  // (passes, seconds each)
        double scale;
    };
    const double fast = 1.0 / 60, slow = 1.0 / 20;
    const Case cases[] = {
        {"Auto starts at the budget", RenderQuality::Auto, {{1, 0.0}}, budget},
        {"keeping up holds it there", RenderQuality::Auto, {{600, fast}}, budget},
        {"45 passes a second is not slow, nor room to rise", RenderQuality::Auto, {{600, 1.0 / 45}}, budget},
        {"a few slow passes are not enough", RenderQuality::Auto, {{29, slow}}, budget},
        {"half a second of slow passes: one step down", RenderQuality::Auto, {{30, slow}}, budget * kScaleStep},
        {"still slow: down to the floor, not below", RenderQuality::Auto, {{600, slow}}, 1.0},
        {"room for three seconds: one step back up", RenderQuality::Auto, {{600, slow}, {180, fast}}, 1.0 / kScaleStep},
        {"room for long: up to the budget, no further", RenderQuality::Auto, {{600, slow}, {3000, fast}}, budget},
        {"a hidden page's long pass is no load", RenderQuality::Auto, {{60, 2.0}}, budget},
        {"Low fixes one pixel per CSS pixel", RenderQuality::Low, {{10, fast}}, 1.0},
        {"High fixes full density, slow or not", RenderQuality::High, {{600, slow}}, 3.0},
    };
    for (const Case& c : cases) {
        RenderScaler scaler;
        After(scaler, {{kStartPasses, fast}}, c.quality);  // past the start-up passes
        EXPECT_NEAR(After(scaler, c.runs, c.quality), c.scale, 1e-9) << c.what;
    }
}

TEST(RenderScaleTest, TheSlowFirstPassesAreNotLoad) {  // uploads, the font atlas, the data folder
    RenderScaler scaler;
    const double budget = RenderScaleRange(844, 390, 3.0).budget;
    EXPECT_NEAR(After(scaler, {{kStartPasses + kSlowWindow - 1, 1.0 / 20}}), budget, 1e-9);
    EXPECT_LT(After(scaler, {{1, 1.0 / 20}}), budget);
}

TEST(RenderScaleTest, ChoosingAutoAgainStartsFromTheBudget) {
    RenderScaler scaler;
    After(scaler, {{600, 1.0 / 20}});
    After(scaler, {{1, 1.0 / 60}}, RenderQuality::Low);
    EXPECT_NEAR(After(scaler, {{1, 1.0 / 60}}), RenderScaleRange(844, 390, 3.0).budget, 1e-9);
}

}  // namespace
}  // namespace sh
