/*
 * Turns changes of input device into a start time, and the time since then into the hint's
 * opacity.
 */
#include "ui/ControlsHint.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"

namespace sh {

void ControlsHint::Start() {
    if (hint) alpha = hint->color.a;
    device = GetInput().LastDevice();
    if (Keyboard(device)) shownAt = Time().RealTime();
}

void ControlsHint::Update() {
    const InputDevice now = GetInput().LastDevice();
    if (now != device && Keyboard(now) && !Keyboard(device)) shownAt = Time().RealTime();
    if (!Keyboard(now) && now != InputDevice::None) shownAt = -1.0;  // a gamepad or a finger took over
    device = now;
    if (!hint) return;
    const double age = shownAt < 0.0 ? showSeconds + fadeSeconds : Time().RealTime() - shownAt;
    // With the default times an age of 4.25 s leaves 0.75 of the opacity and 5 s or more leaves
    // none; the 1e-3 floor avoids dividing by zero when fadeSeconds is 0.
    const float left = 1.0f - std::clamp(static_cast<float>(age - showSeconds) / std::max(fadeSeconds, 1e-3f), 0.0f, 1.0f);
    hint->color.a = alpha * left;
    hint->GetEntity().SetActive(left > 0.0f);
}

}  // namespace sh
