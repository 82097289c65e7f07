/*
 * Runs LandHit, the rule for one hit on a hull, over a table of states and damages, and compares
 * both the state left behind and the flags. A shield with any charge takes the entire hit; only an
 * absent or empty one lets damage through to the hull.
 */
#include <gtest/gtest.h>

#include "combat/HitRule.h"

namespace sh {
namespace {

struct HitCase {
    const char* name;
    HullState before;
    float damage;
    HullState after;
    bool shieldTook, shieldEmptied, destroyed;
};

TEST(HitRule, WhereAHitLands) {
    const HitCase cases[] = {
        {"shield holds", {100, 50, true}, 30, {100, 20, true}, true, false, false},
        {"shield emptied exactly", {100, 30, true}, 30, {100, 0, true}, true, true, false},
        {"excess beyond the shield is lost", {100, 5, true}, 30, {100, 0, true}, true, true, false},
        {"emptied shield lets the hull take it", {100, 0, true}, 30, {70, 0, true}, false, false, false},
        {"no shield bought", {100, 300, false}, 30, {70, 300, false}, false, false, false},
        {"hull to exactly 0 is destroyed", {10, 0, false}, 10, {0, 0, false}, false, false, true},
        {"hull below 0 is destroyed", {10, 0, false}, 25, {-15, 0, false}, false, false, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row with shield 5 and damage 30 shows what the comparisons tell apart: health must
        // stay 100, where carrying the excess over would give 75.
        const HitResult hit = LandHit(c.before, c.damage);
        EXPECT_FLOAT_EQ(hit.after.health, c.after.health);
        EXPECT_FLOAT_EQ(hit.after.shield, c.after.shield);
        EXPECT_EQ(hit.after.hasShield, c.after.hasShield);
        EXPECT_EQ(hit.shieldTook, c.shieldTook);
        EXPECT_EQ(hit.shieldEmptied, c.shieldEmptied);
        EXPECT_EQ(hit.destroyed, c.destroyed);
    }
}

}  // namespace
}  // namespace sh
