// Where a hit lands on a ship with a hull and an optional bought shield. One rule for the
// player's ship and the computer units.
//
// Guarantees:
// - A bought shield with anything left takes the whole hit: the hull takes nothing from it, and
//   whatever the shield could not hold is lost.
// - A shield emptied by a hit (exactly or past zero) reads 0, never below.
// - Otherwise (no shield bought, or shield at 0) the hull takes the whole damage and may go below
//   0; the ship is destroyed when its hull is at 0 or below after the hit.
// - Damage is taken as given: no clamping of negative or huge values, so callers decide those.
#pragma once

namespace sh {

struct HullState {
    float health = 0.0f;     // hull left
    float shield = 0.0f;     // shield left; counts only when bought
    bool hasShield = false;  // a shield has been bought
};

struct HitResult {
    HullState after;             // the state once the hit has landed
    bool shieldTook = false;     // the shield took the hit; the hull is untouched
    bool shieldEmptied = false;  // the shield took it and is now 0 (its bubble should go)
    bool destroyed = false;      // the hull took it and is at 0 or below
};

HitResult LandHit(HullState before, float damage);

}  // namespace sh
