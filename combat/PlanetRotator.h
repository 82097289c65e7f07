// Spins a planet about its own up axis at one degree per game second.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"

namespace sh {

class PlanetRotator : public Behaviour {
public:
    void Update() override;
};

}  // namespace sh
