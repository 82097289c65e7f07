/*
 * Works on a copy of the state, so the caller has to store the result and act on its flags.
 */
#include "combat/HitRule.h"

namespace sh {

HitResult LandHit(HullState before, float damage) {
    HitResult hit;
    hit.after = before;
    if (before.hasShield && before.shield > 0.0f) {
        hit.shieldTook = true;
        hit.after.shield = before.shield - damage;
        // A shield of 10 hit for 25 comes to -15 and is set to 0.
        if (hit.after.shield <= 0.0f) {
            hit.after.shield = 0.0f;
            hit.shieldEmptied = true;
        }
        return hit;
    }
    hit.after.health = before.health - damage;
    hit.destroyed = hit.after.health <= 0.0f;
    return hit;
}

}  // namespace sh
