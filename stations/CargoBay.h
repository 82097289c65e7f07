// The cargo bay at a station's core: a second trigger volume nested inside the docking sphere. A
// crate launched from the docking edge is born inside the docking sphere (and ignored there, being
// unarmed) but enters the bay armed, so the delivery is seen. The bay carries its own kinematic
// body: contacts are per entity pair, and the body makes the bay an owner of its own.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace sh {

class SpaceStation;

class CargoBay : public Behaviour {
public:
    Ref<SpaceStation> station;  // the station whose rules an entry runs

    void OnTriggerEnter(Entity& other) override;
};

}  // namespace sh
