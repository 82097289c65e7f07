// A chain of explosions 0.1 s apart over a list of points, closed by one more at its own centre
// together with the last; then the sequence removes itself.
// Random draws: none.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace sh {

class ExplosionSequence : public Behaviour {
public:
    const Template* explosion = nullptr;     // the effect spawned at each point
    std::vector<EntityRef> explosionPoints;  // in order; at least one

    void Start() override;

private:
    void NextExplosion();

    int explosionIndex = 0;  // the next point to use
    CallId nextExplosion_ = RegisterCall("NextExplosion", &ExplosionSequence::NextExplosion);
};

}  // namespace sh
