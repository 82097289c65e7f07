// Spins a planet about its own up axis at one degree per game second.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace sh {

class PlanetRotator : public Behaviour {
public:
    void Update() override;

private:
    float turnDegrees_ = 0.0f;             // the frame's turn that turn_ was made for
    Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};    // math::Yaw(turnDegrees_), made again only when the frame's time changes
};

}  // namespace sh
