// Spins a planet about its own up axis at one degree per game second. The spin only shows: while
// nobody watches it waits, and the first watched frame turns by all the time it waited.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace sh {

class PlanetRotator : public Behaviour {
public:
    void Update() override;

private:
    float behind_ = 0.0f;                  // degrees not turned in unwatched frames
    float turnDegrees_ = 0.0f;             // the frame's turn that turn_ was made for
    Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};    // math::Yaw(turnDegrees_), made again only when the frame's time changes
};

}  // namespace sh
