/*
 * Turns wheel, pinch and stick input into one zoom percentage that places the boom along its line.
 * Update folds the inputs into a single target and passes it to SetZoom, which clamps it, moves
 * the boom and sets the save deadline. Update then writes the setting once that deadline has
 * passed.
 */
#include "ui/CameraBoom.h"

#include <algorithm>
#include <cmath>

#include "controls/ConfiguredJoystick.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"

namespace sh {

namespace {

constexpr const char* kStickAxis = "4thAxis";  // the right stick's up and down

}  // namespace

void CameraBoom::Start() {
    zoom_ = -1.0f;  // so that the stored value is applied even when it is the default
    const float stored = static_cast<float>(setting::CameraZoom.Read(StoredSettings()));
    SetZoom(stored);
    saveDue_ = -1.0f;  // nothing changed yet
}

void CameraBoom::SetZoom(float percent) {
    const float next = std::clamp(std::isfinite(percent) ? percent : 100.0f, kNearest, kFarthest);
    // An unchanged zoom leaves the deadline alone, while each real change pushes it back, so a
    // continuous gesture is not written at every step.
    if (next == zoom_) return;
    zoom_ = next;
    GetEntity().SetLocalPosition(line * (zoom_ / 100.0f));
    saveDue_ = Time().Time() + kSaveDelay;
}

bool CameraBoom::StickIsFree() const {
    const ConfiguredJoystick* pad = player ? player->Get<ConfiguredJoystick>() : nullptr;
    if (!pad) return true;
    for (const auto& [name, info] : pad->controls.Entries())
        if (info.joystickAxis == kStickAxis) return false;
    return true;
}

void CameraBoom::Update() {
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;  // paused
    const Input& input = GetInput();
    float next = zoom_ - input.MouseWheel() * kPerNotch;  // the wheel away from the user comes closer

    const auto free = [](const Touch& t) { return !t.onWidget; };
    const auto& touches = input.Touches();
    if (touches.size() == 2 && std::all_of(touches.begin(), touches.end(), free)) {
        const float span = glm::length(touches[0].position - touches[1].position);
        // The first frame of a pinch only records the span. After that the zoom scales by old over
        // new: from 200 to 250 pixels, 100 per cent becomes 80.
        if (pinchSpan_ > 0.0f && span > 0.0f) next *= pinchSpan_ / span;  // fingers apart: closer
        pinchSpan_ = span;
    } else {
        // Forgetting the span keeps the next pinch from jumping by the ratio to an old one.
        pinchSpan_ = 0.0f;
    }

    const float stick = input.GetAxis(kStickAxis);
    if (stick != 0.0f && StickIsFree()) next += stick * kStickRate * dt;  // pushed up (negative): closer

    SetZoom(next);
    if (saveDue_ >= 0.0f && Time().Time() >= saveDue_) {
        setting::CameraZoom.Write(StoredSettings(), static_cast<int>(std::lround(zoom_)));
        saveDue_ = -1.0f;
    }
}

}  // namespace sh
