// The unit's side of a trade at a station, and the timers that get it moving again:
// DeliverPackage, DeliverTransactionTimeout, ResetSpeed.
//
// Every docking stops the unit and schedules the 15 s timeout, whether it handed a crate over or
// asked for one: a unit whose crate or reply never comes moves on instead of waiting for ever, and
// a carrier stopped at a station leaves again.
#include "ai/AIUnit.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "stations/Crate.h"

namespace sh {

namespace {
constexpr float kHandOverTimeout = 15.0f;  // game seconds
}  // namespace

int AIUnit::DeliverPackage(Entity& station) {
    speed = 0.0f;
    Invoke(deliverTransactionTimeout_, kHandOverTimeout);
    if (crateType_ == 0) return -1;
    if (crateModel)
        LaunchCrate(*crateModel, GetEntity(), station.Position());
    else
        Logger().Warning("AI unit \"" + GetEntity().Name() + "\" has no crate model; its cargo is dropped");
    crateType_ = 0;
    return 0;
}

void AIUnit::DeliverTransactionTimeout() {
    if (crateType_ != 0) return;  // a new crate was caught meanwhile
    if (isCarrier) {
        // A carrier near a station has no destination, so ResetSpeed would leave it stopped.
        speed = maxSpeed;
    } else {
        ResetSpeed();  // first: it restores the speed only while the old destination is set
    }
    destination = EntityRef();
}

void AIUnit::ResetSpeed() {
    if (destination) speed = maxSpeed;
}

}  // namespace sh
