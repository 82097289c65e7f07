// An asteroid field as it arrives: at its start-up it places one rock at each of its drop
// positions, the templates of `asteroids` in turn from a random one, shows its arrival effect and
// removes itself. The rocks are independent entities and stay.
//
// Random draws, in order: the starting template, an integer in [0, number of asteroids).
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace sh {

class AsteroidDropper : public Behaviour {
public:
    std::vector<const Template*> asteroids;  // rock templates, used in turn
    std::vector<EntityRef> dropPositions;    // child points; one rock at each
    const Template* explosion = nullptr;     // arrival effect at the field's centre (visual only)

    void Start() override;

private:
    friend struct AsteroidProbe;

    void Deploy();

    int randIndex = 0;  // index in `asteroids` of the next template
};

}  // namespace sh
