// The ship's hull, shield and energy, the armour upgrade and refills, and the two ends of a match.
#include <gtest/gtest.h>

#include "tests/player/ShipRig.h"

namespace sh::test {
namespace {

// The ship is driven through PlayerProbe, whose references write straight into its hull, shield
// and energy fields, and the results are read from those fields, the HUD labels, the overlay and
// the clock. A hit goes to the shield once UpgradeArmor has bought it and while it holds more than
// zero, otherwise to the hull. A match ends by a hull at zero or by a win check that finds no bot,
// and both set the time scale to 0. A direct field write leaves the labels as they were until an
// operation of the ship refreshes them.
TEST_F(ShipTest, WithoutAShieldAHitGoesToTheHull) {
    probe().TakeDamage(15);
    EXPECT_EQ(rig.hud->healthText->text, "285/300");
    EXPECT_FALSE(rig.ship->shield->ActiveSelf());
}

TEST_F(ShipTest, TheShieldTakesAWholeHitAndTheNextGoesToTheHull) {
    PlayerProbe p = probe();
    rig.ship->UpgradeArmor();
    // With 5 points left against a hit of 50, the surplus 45 is lost rather than passed on, so the
    // hull stays at 300. Only the second hit, which meets a shield at zero, brings it to 250.
    p.curShield() = 5.0f;
    p.TakeDamage(50);
    EXPECT_EQ(p.curShield(), 0.0f);
    EXPECT_FALSE(rig.ship->shield->ActiveSelf());
    EXPECT_EQ(p.curHealth(), 300.0f);
    EXPECT_EQ(rig.hud->shieldText->text, "0/300");

    p.TakeDamage(50);
    EXPECT_EQ(p.curHealth(), 250.0f);
    EXPECT_EQ(p.curShield(), 0.0f);
}

TEST_F(ShipTest, AHullAtExactlyZeroEndsTheMatchInDefeatHalfASecondLater) {
    PlayerProbe p = probe();
    // The score is credits plus kills, so 120 + 4 gives the 124 expected below, while the high
    // score stays at the 2000 reached at start-up.
    p.enemiesDestroyed() = 4;
    SetCredits(120);
    p.TakeDamage(300);
    EXPECT_EQ(rig.hud->healthText->text, "0/300");
    EXPECT_FALSE(rig.ship->shipModel->ActiveSelf());
    EXPECT_EQ(rig.Spawned(scene(), "RigExplosion").size(), 1u);
    EXPECT_TRUE(rig.ship->GetEntity().ActiveSelf());  // the ship flies on unseen

    // The two checks bracket the half-second delay: two frames before it time still runs, and
    // three frames later, one past it, the match has ended.
    AdvanceSeconds(0.5 - 2 * kFrame);
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
    StepFrames(3);
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    EXPECT_EQ(rig.overlay->titleText->text, "Defeat!");
    EXPECT_EQ(rig.overlay->subText->text, "You were destroyed!\nScore: 124 High Score: 2000");
}

TEST_F(ShipTest, HitsAfterDestructionExplodeAgainAndTheMatchStillEndsInDefeat) {
    PlayerProbe p = probe();
    p.TakeDamage(400);
    StepFrames(6);
    // The hull is already below zero here (300 - 400), and the hit still goes through the
    // destruction path, hence the second explosion.
    p.TakeDamage(10);
    EXPECT_EQ(rig.Spawned(scene(), "RigExplosion").size(), 2u);
    AdvanceSeconds(1.0);
    EXPECT_EQ(rig.overlay->titleText->text, "Defeat!");
}

TEST_F(ShipTest, VictoryAtTheFirstWinCheckWhenNoComputerUnitIsLeft) {
    // The first check falls due 5.3 s after the ship's start-up (one frame into the test).
    AdvanceSeconds(5.3 - 2 * kFrame);
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
    StepFrames(3);
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    EXPECT_EQ(rig.overlay->titleText->text, "Victory!");
    EXPECT_EQ(rig.overlay->subText->text, "All enemy units destroyed!\nScore: 2000 High Score: 2000");
}

class ShipWithBotTest : public ShipTest {
protected:
    void SetUp() override { Load(true); }
};

TEST_F(ShipWithBotTest, NoVictoryWhileABotIsOnTheField) {
    // 5.5 s passes the first check with the bot present. The checks are 2 s apart, so the further
    // 2.0 s takes in exactly one more, now without the bot.
    AdvanceSeconds(5.5);
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
    scene().Remove(*rig.bot);
    AdvanceSeconds(2.0);  // the next check, 7.3 s after start-up
    EXPECT_EQ(rig.overlay->titleText->text, "Victory!");
}

TEST_F(ShipTest, AKnockedOutShieldShowsItsBubbleOnlyAboveATenthOfCapacity) {
    PlayerProbe p = probe();
    p.RechargeShield();  // not bought yet: nothing
    EXPECT_EQ(p.curShield(), 300.0f);
    // A value below capacity tells "not bought" from "already full": the recharge would give 300
    // if it ran.
    p.curShield() = 299.0f;
    p.RechargeShield();
    EXPECT_EQ(p.curShield(), 299.0f);

    rig.ship->UpgradeArmor();
    // The hit empties the shield, and each recharge adds 1. A tenth of 300 is 30 and the test is
    // strict, so the bubble stays hidden at 30 and shows at 31.
    p.TakeDamage(400);
    ASSERT_FALSE(rig.ship->shield->ActiveSelf());
    for (int tick = 0; tick < 30; ++tick) p.RechargeShield();
    EXPECT_EQ(p.curShield(), 30.0f);
    EXPECT_FALSE(rig.ship->shield->ActiveSelf());
    p.RechargeShield();
    EXPECT_TRUE(rig.ship->shield->ActiveSelf());
    EXPECT_EQ(rig.hud->shieldText->text, "31/300");
}

TEST_F(ShipTest, RechargesAddWholeStepsPastTheCapacity) {
    PlayerProbe p = probe();
    rig.ship->UpgradeArmor();
    // A recharge only asks whether the shield is below capacity and does not clamp the sum: 300 is
    // below 300.5 and becomes 301, which then blocks the next step.
    p.maxShield() = 300.5f;
    p.curShield() = 300.0f;
    p.RechargeShield();
    EXPECT_EQ(p.curShield(), 301.0f);
    p.RechargeShield();
    EXPECT_EQ(p.curShield(), 301.0f);

    // Energy follows the same rule in steps of 5, so 2070 becomes 2075 over a capacity of 2073,
    // and the label shows the excess.
    p.maxEnergy() = 2073.0f;
    p.curEnergy() = 2070.0f;
    p.RechargeEnergy();
    EXPECT_EQ(p.curEnergy(), 2075.0f);
    EXPECT_EQ(rig.hud->energyText->text, "2075/2073");
    p.RechargeEnergy();
    EXPECT_EQ(p.curEnergy(), 2075.0f);
}

TEST_F(ShipTest, TheFirstArmourUpgradeBuysTheShieldAndLaterOnesRaiseItsCapacity) {
    PlayerProbe p = probe();
    rig.ship->UpgradeArmor();
    EXPECT_TRUE(p.hashShield());
    EXPECT_TRUE(rig.ship->shield->ActiveSelf());
    EXPECT_TRUE(rig.hud->shieldBarObject->ActiveSelf());
    EXPECT_TRUE(rig.hud->shieldTextObject->ActiveSelf());
    EXPECT_EQ(rig.hud->shieldText->text, "300/300");
    rig.store->ActivateDialog();
    EXPECT_TRUE(rig.store->shieldBtn->ActiveSelf());

    // Later upgrades multiply the capacity by 1.5 (300, 450, 675) and do not refill, so the 200
    // set here must survive both.
    p.curShield() = 200.0f;
    rig.ship->UpgradeArmor();
    EXPECT_EQ(p.maxShield(), 450.0f);
    rig.ship->UpgradeArmor();
    EXPECT_EQ(p.maxShield(), 675.0f);
    EXPECT_EQ(p.curShield(), 200.0f);
    EXPECT_EQ(rig.hud->shieldText->text, "300/300");  // the bar waits for the next change
}

TEST_F(ShipTest, ARefilledShieldLeavesAHiddenBubbleHidden) {
    PlayerProbe p = probe();
    rig.ship->UpgradeArmor();
    p.TakeDamage(400);
    // The purchase restores the amount but does not touch the bubble. It reappears only with the
    // next recharge that finds the shield above a tenth of capacity.
    rig.ship->BuyShieldStrength();
    EXPECT_EQ(rig.hud->shieldText->text, "300/300");
    EXPECT_FALSE(rig.ship->shield->ActiveSelf());
    p.TakeDamage(10);  // the shield holds again
    EXPECT_EQ(p.curHealth(), 300.0f);
    p.RechargeShield();
    EXPECT_TRUE(rig.ship->shield->ActiveSelf());
}

}  // namespace
}  // namespace sh::test
