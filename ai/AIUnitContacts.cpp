// What touching the unit does: OnTriggerEnter (the first case that applies ends it: a shot of
// another team, a crate to catch, a blast, a gold pickup, a station beacon) and OnTriggerExit
// (leaving a beacon).
//
// A shot's hit spawns its explosion with the shot's firer as the blast's parent, so a kill by that
// blast is credited too. Inside a beacon's volume the unit holds its fire; the flag follows the
// last beacon contact, entered or left.
#include "ai/AIUnit.h"
#include "combat/CreditPickup.h"
#include "combat/Explosion.h"
#include "combat/Shot.h"
#include "engine/core/Scene.h"
#include "stations/Crate.h"

namespace sh {

namespace {
constexpr int kCaughtCratePay = 250;     // a carrier's take for a crate that flies into it
constexpr float kRestartAfterCatch = 5.0f;  // game seconds until a loaded fighter flies on
constexpr const char* kBeaconTag = "StationBeacon";
}  // namespace

void AIUnit::OnTriggerEnter(Entity& other) {
    Entity& self = GetEntity();
    if (const Shot* shot = other.Get<Shot>(); shot && shot->team != team && !shot->isMine) {
        const EntityRef firer = shot->parent;
        TakeDamage(shot->damage, firer);
        if (shot->explosion) {
            Entity& blast = GetScene().Spawn(*shot->explosion, other.Position(), other.Rotation());
            if (Explosion* e = blast.Get<Explosion>()) e->parent = firer;
        }
        GetScene().Remove(other);
        return;
    }
    if (const Crate* crate = other.Get<Crate>(); crate && crateType_ == 0 && crate->parent.Get() != &self) {
        if (isCarrier) {
            AddCredits(kCaughtCratePay);
        } else {
            destination = EntityRef();
            crateType_ = crate->boxType;
            Invoke(resetSpeed_, kRestartAfterCatch);
        }
        GetScene().Remove(other);
        return;
    }
    if (const Explosion* blast = other.Get<Explosion>()) {
        TakeDamage(blast->damage, blast->parent);
        return;
    }
    if (const CreditPickup* gold = other.Get<CreditPickup>()) {
        AddCredits(gold->value);
        GetScene().Remove(other);
        return;
    }
    if (other.Tag() == kBeaconTag) ceaseFire = true;
}

void AIUnit::OnTriggerExit(Entity& other) {
    if (other.Tag() == kBeaconTag) ceaseFire = false;
}

}  // namespace sh
