/*
 * Picks the drawing scale for each pass from the page's size and the last pass's length. Next
 * works out the range afresh on every call, then either resets the scale or moves it one step;
 * both clear the timings through Forget, so passes drawn at the old scale don't count towards the
 * next step.
 */
#include "engine/core/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace sh {

ScaleRange RenderScaleRange(int cssWidth, int cssHeight, double pixelRatio) {
    ScaleRange r;
    r.ceiling = pixelRatio > 0.0 ? pixelRatio : 1.0;
    r.floor = std::min(1.0, r.ceiling);
    const double area = static_cast<double>(std::max(cssWidth, 1)) * std::max(cssHeight, 1);
    // The root is there because the scale applies to both axes: 844 x 390 at ratio 3 gives
    // sqrt(1.6e6 / 329160), about 2.2.
    r.budget = std::clamp(std::sqrt(kRenderPixelBudget / area), r.floor, r.ceiling);
    return r;
}

void RenderScaler::Forget() {
    recentCount_ = 0;
    recentNext_ = 0;
    recentSum_ = 0.0;
    roomy_ = 0;
}

double RenderScaler::Next(int cssWidth, int cssHeight, double pixelRatio, RenderQuality quality, double lastPass) {
    const ScaleRange range = RenderScaleRange(cssWidth, cssHeight, pixelRatio);
    const bool chosenAgain = quality != quality_;
    quality_ = quality;
    if (quality != RenderQuality::Auto) {
        scale_ = quality == RenderQuality::Low ? range.floor : range.ceiling;
        Forget();
        return scale_;
    }
    if (scale_ <= 0.0 || chosenAgain || scale_ > range.budget) {  // first pass, back to Auto, a bigger page
        scale_ = range.budget;
        Forget();
    }
    scale_ = std::max(scale_, range.floor);
    if (lastPass <= 0.0 || lastPass > kPausePass) return scale_;
    // Forget leaves this count alone, so the warm-up is not repeated after a reset.
    if (started_ < kStartPasses) {
        ++started_;
        return scale_;
    }

    // Once the ring is full, recentNext_ is the oldest pass, so it must leave the sum before being
    // overwritten.
    recentSum_ += lastPass - (recentCount_ == kSlowWindow ? recent_[recentNext_] : 0.0);
    recent_[recentNext_] = lastPass;
    recentNext_ = (recentNext_ + 1) % kSlowWindow;
    recentCount_ = std::min(recentCount_ + 1, kSlowWindow);
    roomy_ = lastPass <= kRoomyPass ? roomy_ + 1 : 0;

    if (recentCount_ == kSlowWindow && recentSum_ / kSlowWindow > kSlowPass && scale_ > range.floor) {
        scale_ = std::max(range.floor, scale_ * kScaleStep);
        Forget();
    } else if (roomy_ >= kRoomyPasses && scale_ < range.budget) {
        scale_ = std::min(range.budget, scale_ / kScaleStep);
        Forget();
    }
    return scale_;
}

}  // namespace sh
