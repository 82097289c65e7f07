/*
 * Adds a small yaw to the local rotation each update, reusing the last quaternion while the frame
 * time stays equal.
 */
#include "combat/PlanetRotator.h"

#include "engine/runtime/Engine.h"
#include "engine/math/Math.h"

namespace sh {

void PlanetRotator::Update() {
    // Seconds serve directly as degrees: a 0.5 s frame turns half a degree.
    const float degrees = Time().DeltaTime();
    if (degrees != turnDegrees_) {
        turnDegrees_ = degrees;
        turn_ = math::Yaw(degrees);
    }
    Entity& self = GetEntity();
    self.SetLocalRotation(math::Turned(self.LocalRotation(), turn_));
}

}  // namespace sh
