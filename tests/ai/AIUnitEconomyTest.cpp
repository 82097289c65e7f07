// Credits, shares passed up to the carrier, the three upgrades and the gold left behind.
#include <gtest/gtest.h>

#include "tests/ai/UnitRig.h"

namespace sh::test {
namespace {

// Fixes the random draw before a gain and then checks what the gain did to balance, spent total,
// offer and ledger. PackageDelivered and AddCredits both lead to a draw from the unit's offer, so
// a test queues the index it wants with PushInt and reads the result through AIUnitProbe. Units
// start with a balance of 100, and many expected numbers build on that. Purchases are allowed well
// below the price, so balances go negative, and the gold left behind is worked out from balance
// and spent total together.
constexpr int kShieldDraw = 0;  // indexes into a fresh unit's offer: Shield, Shot, Tactical
constexpr int kShotDraw = 1;
constexpr int kTacticalDraw = 2;

// Each threshold is less than half the price, so buying right at it leaves a debt: a Shot bought
// at 200 for 500 ends at -300. Reaching the threshold exactly is enough.
TEST(UpgradePriceTest, ThresholdsLieBelowThePrices) {
    const struct {
        UpgradeType kind;
        int below;
        int threshold;
        int cost;
    } cases[] = {{UpgradeType::Shot, 199, 200, 500}, {UpgradeType::Tactical, 199, 200, 500},
                 {UpgradeType::Shield, 299, 300, 1000}};
    for (const auto& c : cases) {
        EXPECT_FALSE(Affordable(c.kind, c.below));
        EXPECT_TRUE(Affordable(c.kind, c.threshold));
        EXPECT_EQ(PriceOf(c.kind).cost, c.cost);
    }
}

// The gain takes a fresh fighter from 100 to 200, which meets the 200 of Shot and Tactical but not
// the 300 of Shield. The first two end at 200 - 500 = -300; the Shield draw leaves 200 untouched
// and no other kind is bought in its place.
TEST_F(UnitTest, EachDrawAfterAGainOfOneHundred) {
    const struct {
        int draw;
        int credits;
        int used;
        int shotLevel;
        bool shield;
    } cases[] = {{kShotDraw, -300, 500, 1, false}, {kShieldDraw, 200, 0, 0, false}, {kTacticalDraw, -300, 500, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        AIUnit& unit = SpawnFighter();
        AIUnitProbe p(unit);
        const TeamRecord before = Ledger(1);
        random().PushInt(c.draw);
        unit.PackageDelivered(100);
        EXPECT_EQ(p.credits(), c.credits);
        EXPECT_EQ(p.usedCredits(), c.used);
        EXPECT_EQ(p.shotLevel(), c.shotLevel);
        EXPECT_EQ(p.hasShield(), c.shield);
        EXPECT_EQ(Ledger(1).upgrades - before.upgrades, c.used > 0 ? 1 : 0);
        EXPECT_EQ(Ledger(1).cratesDelivered - before.cratesDelivered, 1);
        EXPECT_EQ(Ledger(1).creditsEarned - before.creditsEarned, 100);
    }
}

// A fighter's gain passes a quarter of its balance (after its own draw) to its carrier, on top.
TEST_F(UnitTest, AFighterPassesAQuarterOfItsBalanceUp) {
    const struct {
        int fighterBefore;
        // The quarter is taken after the gain and rounded towards zero: (-401 + 100) / 4 = -75 and
        // (-1 + 100) / 4 = 24. A fighter in debt therefore lowers its carrier's balance.
        int passed;
    } cases[] = {{100, 50}, {-401, -75}, {-1, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fighterBefore);
        // Used up by the carrier's start-up, so that the two draws queued below reach the fighter
        // and then the carrier.
        random().PushInt(0);
        AIUnit& carrierUnit = Spawn(*carrier);
        AIUnit& fighter = SpawnFighter();
        fighter.SetParent(carrierUnit.GetEntity().Ref());
        AIUnitProbe(fighter).credits() = c.fighterBefore;
        random().PushInt(kShieldDraw);  // the fighter's draw buys nothing
        random().PushInt(kShieldDraw);  // nor the carrier's
        fighter.PackageDelivered(100);
        EXPECT_EQ(AIUnitProbe(fighter).credits(), c.fighterBefore + 100);
        EXPECT_EQ(AIUnitProbe(carrierUnit).credits(), 100 + c.passed);
    }
}

TEST_F(UnitTest, ACycleOfParentsEndsAndAnOrphanKeepsItsEarnings) {
    AIUnit& a = SpawnFighter();
    AIUnit& b = SpawnFighter();
    a.SetParent(b.GetEntity().Ref());
    b.SetParent(a.GetEntity().Ref());
    a.PackageDelivered(-100);  // balances stay below every threshold
    EXPECT_EQ(AIUnitProbe(a).credits(), 0);
    EXPECT_EQ(AIUnitProbe(b).credits(), 100);  // one share, and the walk stops at a

    scene().Remove(b.GetEntity());  // a's carrier is gone: nothing passes up from now on
    // One gain comes straight after Remove and the next after a frame has run, so both stages of
    // losing a carrier are covered.
    a.PackageDelivered(100);
    EXPECT_EQ(AIUnitProbe(a).credits(), 100);
    StepFrames(1);
    a.PackageDelivered(50);
    EXPECT_EQ(AIUnitProbe(a).credits(), 150);
}

TEST_F(UnitTest, AnEmptyOfferBuysNothingAndDrawsNothing) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe(unit).upgradesAvailable().clear();
    random().PushInt(kShotDraw);
    unit.PackageDelivered(1000);
    EXPECT_EQ(AIUnitProbe(unit).credits(), 1100);
    EXPECT_EQ(random().PendingInts(), 1u);
}

// The first shot level costs nothing, so n templates allow n - 1 purchases and the last round
// draws Shot with no level left. Only that round may withdraw the kind: one round earlier, index 1
// would already mean Tactical and another 500 would be spent. With 3 templates the rounds pay 500,
// 500 and 0.
TEST_F(UnitTest, ShotLevelsRunOutAndTheKindIsWithdrawnUnpaid) {
    for (int templates : {1, 3}) {
        SCOPED_TRACE(templates);
        AIUnit& unit = SpawnFighter();
        unit.mainWeaponShots.resize(static_cast<size_t>(templates));
        AIUnitProbe p(unit);
        for (int i = 0; i < templates; ++i) {
            // Topped up each round, since two purchases would otherwise bring 1000 down to 0
            // before the third attempt.
            p.credits() = 1000;
            random().PushInt(kShotDraw);
            p.AddCredits(0);
        }
        EXPECT_EQ(p.shotLevel(), templates - 1);
        EXPECT_EQ(p.usedCredits(), 500 * (templates - 1));
        EXPECT_EQ(p.upgradesAvailable(), (std::vector<UpgradeType>{UpgradeType::Shield, UpgradeType::Tactical}));
    }
}

TEST_F(UnitTest, TheShieldIsTwiceTheHullLeftAndBoughtOnce) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    // Lowered from the capacity of 50 to show that the shield is sized by the hull left: 2 * 20 =
    // 40, not 100.
    unit.curHealth = 20.0f;
    p.credits() = 300;
    random().PushInt(kShieldDraw);
    p.AddCredits(0);
    EXPECT_EQ(p.maxShield(), 40.0f);
    EXPECT_EQ(p.curShield(), 40.0f);
    EXPECT_EQ(p.credits(), -700);
    EXPECT_EQ(p.usedCredits(), 1000);
    EXPECT_TRUE(unit.shield->ActiveSelf());
    EXPECT_EQ(p.upgradesAvailable(), (std::vector<UpgradeType>{UpgradeType::Shot, UpgradeType::Tactical}));
    p.AddShield();
    EXPECT_EQ(p.usedCredits(), 1000);
}

// Direct calls bypass draw and threshold but still charge: 100 - 2 * 500 = -900. Each one
// multiplies hull and shield capacity by 1.15 and top speed by 1.1, and adds 5 bonus damage, so
// the hull goes 50, 57.5, 66.125 and the speed 20, 22, 24.2.
TEST_F(UnitTest, TacticalUpgradesRaiseCapacityDamageAndTopSpeedAndRefill) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    unit.curHealth = 10.0f;
    unit.healthBar->UpdateStatus(20.0f);
    unit.shieldBar->UpdateStatus(70.0f);
    p.TacticalUpgrade();
    EXPECT_FLOAT_EQ(p.maxHealth(), 57.5f);
    EXPECT_FLOAT_EQ(unit.curHealth, 57.5f);
    EXPECT_FLOAT_EQ(unit.maxSpeed, 22.0f);
    EXPECT_EQ(unit.healthBar->Status(), 100.0f);
    EXPECT_EQ(unit.shieldBar->Status(), 70.0f);  // no shield: its bar is left alone
    EXPECT_EQ(p.maxShield(), 0.0f);

    p.hasShield() = true;
    p.maxShield() = 100.0f;
    p.TacticalUpgrade();
    EXPECT_FLOAT_EQ(p.maxHealth(), 66.125f);
    EXPECT_FLOAT_EQ(unit.curHealth, 66.125f);
    EXPECT_FLOAT_EQ(p.curShield(), 115.0f);
    EXPECT_FLOAT_EQ(unit.maxSpeed, 24.2f);
    EXPECT_EQ(unit.speed, 20.0f);  // the current speed follows later
    EXPECT_EQ(p.bonusDamage(), 10);
    EXPECT_EQ(unit.shieldBar->Status(), 100.0f);
    EXPECT_EQ(p.credits(), -900);
}

// Earnings are balance plus spent total, so -300 + 500 gives 20 pickups of 10. At fifty pickups
// the count stops growing and the values rise instead: 1000 becomes 50 of 20, while 1234 is cut to
// whole tens and its 1230 spread unevenly over 50.
TEST_F(UnitTest, GoldDropsStandForEverythingEarnedOnThePointsInTurn) {
    const struct {
        int credits;
        int used;
        std::vector<int> points;  // drop point index of each pickup
        int eachValue;            // of every pickup (0: see total)
        int total;
    } cases[] = {
        {9, 0, {}, 10, 0},
        {10, 0, {0}, 10, 10},
        {105, 0, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, 10, 100},
        {-300, 500, std::vector<int>(20), 10, 200},  // spent everything: still its earnings
        {1000, 0, std::vector<int>(50), 20, 1000},
        {1234, 0, std::vector<int>(50), 0, 1230},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credits);
        random().PushInt(0);
        AIUnit& unit = Spawn(*carrier, {0, 0, 1000});
        AIUnitProbe(unit).credits() = c.credits;
        AIUnitProbe(unit).usedCredits() = c.used;
        const size_t before = scene().EntityCount();
        AIUnitProbe(unit).DropCredits();
        // New entities join at the end of the list, so everything from the old count onwards was
        // made by DropCredits.
        const std::vector<Entity*> spawned(scene().Entities().begin() + static_cast<long>(before), scene().Entities().end());
        ASSERT_EQ(spawned.size(), c.points.size());
        int total = 0;
        for (size_t i = 0; i < spawned.size(); ++i) {
            const int value = spawned[i]->Get<CreditPickup>()->value;
            total += value;
            if (c.eachValue) {
                EXPECT_EQ(value, c.eachValue);
            }
            // The zero-filled lists of 20 and 50 stand only for a count, so positions are compared
            // just for the lists written out.
            if (c.points.size() <= 10) {
                EXPECT_EQ(spawned[i]->Position(), unit.dropPoints[static_cast<size_t>(c.points[i])]->Position());
            }
        }
        EXPECT_EQ(total, c.total);
        scene().Remove(unit.GetEntity());
        for (Entity* e : spawned) scene().Remove(*e);
        StepFrames(1);
    }
}

TEST_F(UnitTest, AUnitWithoutDropPointsLeavesNoGold) {
    AIUnit& unit = SpawnFighter();
    unit.dropPoints.clear();
    const size_t before = scene().EntityCount();
    AIUnitProbe(unit).DropCredits();
    EXPECT_EQ(scene().EntityCount(), before);
}

}  // namespace
}  // namespace sh::test
