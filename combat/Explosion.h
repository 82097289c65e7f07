// An explosion's blast: what its volume does to whatever it touches, and who is credited with it.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace sh {

class Explosion : public Behaviour {
public:
    int damage = 10;   // dealt to what the volume touches
    EntityRef parent;  // credited with the blast: the shooter of the shot that caused it
};

}  // namespace sh
