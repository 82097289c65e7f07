// Removes its entity a fixed number of game seconds after it started (effects, debris).
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"

namespace sh {

class DestroyByTime : public Behaviour {
public:
    float time = 1.0f;  // lifetime in game seconds

    void Start() override;
};

}  // namespace sh
