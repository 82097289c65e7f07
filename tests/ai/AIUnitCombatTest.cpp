// Hits on a unit: the shield takes them while it holds, then the hull; destruction credits the
// attacker, tells the carrier, leaves an explosion and gold, and removes the unit.
#include <gtest/gtest.h>

#include "tests/ai/UnitRig.h"

namespace sh::test {
namespace {

TEST_F(UnitTest, HitsGoToTheShieldWhileItHoldsThenTheHull) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    unit.curHealth = 50.0f;
    p.credits() = 300;
    random().PushInt(0);
    p.AddCredits(0);  // buys a 100-point shield
    p.curShield() = 5.0f;
    unit.TakeHit(30, EntityRef());
    EXPECT_EQ(p.curShield(), 0.0f);
    EXPECT_FALSE(unit.shield->ActiveSelf());
    EXPECT_EQ(unit.curHealth, 50.0f);
    EXPECT_EQ(unit.shieldBar->Status(), 0.0f);
    unit.TakeHit(10, EntityRef());
    EXPECT_EQ(unit.curHealth, 40.0f);
    EXPECT_EQ(unit.healthBar->Status(), 80.0f);
}

TEST_F(UnitTest, ADestroyedFighterCreditsItsAttackerTellsItsCarrierAndLeavesGold) {
    random().PushInt(0);
    AIUnit& carrierUnit = Spawn(*carrier);
    random().PushInt(0);
    random().PushInt(0);
    AIUnitProbe(carrierUnit).DeployFighter();
    StepFrames(1);
    AIUnit& fighter = *scene().FindAllWithTag("Bot")[1]->Get<AIUnit>();
    AIUnit& attacker = SpawnFighter();

    fighter.TakeHit(49, attacker.GetEntity().Ref());
    EXPECT_EQ(attacker.enemiesDestroyed(), 0);
    fighter.TakeHit(1, attacker.GetEntity().Ref());  // exactly 0 left counts
    EXPECT_EQ(attacker.enemiesDestroyed(), 1);
    EXPECT_EQ(AIUnitProbe(carrierUnit).fighterCount(), 0u);
    EXPECT_EQ(Named("Blast").size(), 1u);
    EXPECT_EQ(Named("Gold").size(), 10u);  // the 100 it started with
    EXPECT_TRUE(fighter.GetEntity().IsMarkedForRemoval());
}

}  // namespace
}  // namespace sh::test
