#include "combat/PlanetRotator.h"

#include "engine/runtime/Engine.h"
#include "engine/math/Math.h"

namespace sh {

void PlanetRotator::Update() {
    Entity& self = GetEntity();
    self.SetLocalRotation(math::TurnAboutOwnUp(self.LocalRotation(), Time().DeltaTime()));
}

}  // namespace sh
