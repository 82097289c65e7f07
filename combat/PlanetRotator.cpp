/*
 * Banks time while unwatched, then applies it as one local turn.
 */
#include "combat/PlanetRotator.h"

#include "engine/runtime/Engine.h"
#include "engine/math/Math.h"

namespace sh {

void PlanetRotator::Update() {
    if (!Watched()) {
        behind_ += Time().DeltaTime();
        return;
    }
    // Seconds count directly as degrees: 2 unwatched seconds plus a 0.5 s frame give 2.5.
    const float degrees = Time().DeltaTime() + behind_;
    behind_ = 0.0f;
    if (degrees != turnDegrees_) {
        turnDegrees_ = degrees;
        turn_ = math::Yaw(degrees);
    }
    Entity& self = GetEntity();
    self.SetLocalRotation(math::Turned(self.LocalRotation(), turn_));
}

}  // namespace sh
