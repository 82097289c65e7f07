// The battle camera's boom, between the rig that follows the ship and the camera itself: it holds
// the camera on its authored line from the ship at the chosen zoom, from kNearest to kFarthest per
// cent of the authored distance (the stored setting CameraZoom). The mouse wheel, a two-finger
// pinch and the gamepad's right stick (up and down, while no control is mapped to it) change it;
// a changed zoom is stored once it has held still for kSaveDelay game seconds. Zooming waits while
// the game is paused (every dialog pauses it), so a wheel over a dialog never moves the camera.
// The mini-map is another camera and is not touched.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Types.h"
#include "settings/SettingsTable.h"

namespace sh {

class CameraBoom : public Behaviour {
public:
    static constexpr float kNearest = static_cast<float>(setting::CameraZoom.lowest);  // per cent of the authored distance
    static constexpr float kFarthest = static_cast<float>(setting::CameraZoom.highest);
    static constexpr float kPerNotch = 10.0f;   // per cent per wheel notch
    static constexpr float kStickRate = 80.0f;  // per cent per second at full tilt
    static constexpr float kSaveDelay = 0.5f;

    Vec3 line{0.0f, 74.0f, -37.0f};  // the camera's offset from the ship at 100 per cent
    EntityRef player;                // the ship, whose gamepad mapping may claim the right stick

    void Start() override;
    void Update() override;

    float Zoom() const { return zoom_; }
    // Clamps to kNearest..kFarthest and moves the boom; the store follows after kSaveDelay.
    void SetZoom(float percent);

private:
    bool StickIsFree() const;

    float zoom_ = 100.0f;
    float pinchSpan_ = 0.0f;  // distance between the two pinching fingers last frame; 0: no pinch
    float saveDue_ = -1.0f;   // game time at which the changed zoom is stored; below 0: nothing to store
};

}  // namespace sh
