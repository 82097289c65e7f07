// Hits on a unit: the shield takes them while it holds, then the hull; destruction credits the
// attacker, tells the carrier, leaves an explosion and gold, and removes the unit, once. What
// touching a unit does, case by case, and the shield's recharge.
#include <gtest/gtest.h>

#include "combat/Combatant.h"
#include "combat/Explosion.h"
#include "combat/Shot.h"
#include "tests/ai/UnitRig.h"

namespace sh::test {
namespace {

class UnitContactTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        engine().Templates().Add({"TestBlast", {}, {}, [](Entity& e) { e.Add<Explosion>(); }});
    }
    Entity& Thing(const char* name) { return scene().CreateEntity(name); }
    Shot& ShotOf(int team, Entity* firer, bool isMine = false) {
        Shot& shot = Thing("Shot").Add<Shot>();
        shot.team = team;
        shot.damage = 7;
        shot.parent = firer;
        shot.isMine = isMine;
        shot.explosion = engine().Templates().Find("TestBlast");
        return shot;
    }
    Crate& CrateFrom(Entity* sender, int type) {
        Crate& crate = Thing("Crate").Add<Crate>();
        crate.parent = sender;
        crate.boxType = type;
        return crate;
    }
    static bool Gone(Entity& e) { return e.IsMarkedForRemoval(); }
};

TEST_F(UnitContactTest, ShotsOfOtherTeamsHitMinesAndFriendlyShotsFlyOn) {
    AIUnit& unit = SpawnFighter();
    AIUnit& firer = SpawnFighter();
    firer.team = 2;
    unit.curHealth = 40.0f;
    const struct {
        int team;
        bool isMine;
        float health;
        bool consumed;
    } cases[] = {{1, false, 40, false}, {2, true, 40, false}, {2, false, 33, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.team << (c.isMine ? " mine" : ""));
        Shot& shot = ShotOf(c.team, &firer.GetEntity(), c.isMine);
        unit.OnTriggerEnter(shot.GetEntity());
        EXPECT_EQ(unit.curHealth, c.health);
        EXPECT_EQ(Gone(shot.GetEntity()), c.consumed);
    }
    // The hit's blast is spawned where the shot was, with the firer as its parent.
    const std::vector<Entity*> blasts = Named("TestBlast");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->Get<Explosion>()->parent.Get(), &firer.GetEntity());
}

TEST_F(UnitContactTest, CratesBlastsAndGold) {
    Entity& station = Thing("Station");
    random().PushInt(0);
    AIUnit& carrierUnit = Spawn(*carrier);
    AIUnit& fighter = SpawnFighter();
    AIUnitProbe f(fighter);
    f.destination() = Thing("Dock").Ref();

    Crate& own = CrateFrom(&fighter.GetEntity(), 2);
    fighter.OnTriggerEnter(own.GetEntity());
    EXPECT_FALSE(Gone(own.GetEntity()));  // a unit never catches its own crate
    Crate& sent = CrateFrom(&station, 3);
    fighter.OnTriggerEnter(sent.GetEntity());
    EXPECT_TRUE(Gone(sent.GetEntity()));
    EXPECT_EQ(fighter.crateType(), 3);
    EXPECT_FALSE(f.destination());
    Crate& second = CrateFrom(&station, 4);
    fighter.OnTriggerEnter(second.GetEntity());
    EXPECT_FALSE(Gone(second.GetEntity()));  // already loaded
    EXPECT_EQ(fighter.crateType(), 3);

    // A crate another unit handed over is the carrier's 250.
    carrierUnit.OnTriggerEnter(CrateFrom(&fighter.GetEntity(), 1).GetEntity());
    EXPECT_EQ(carrierUnit.credits() + AIUnitProbe(carrierUnit).usedCredits(), 100 + 250);
    EXPECT_EQ(carrierUnit.crateType(), 0);
    EXPECT_EQ(Ledger(1).creditsEarned, 250);

    Entity& blast = Thing("Blast");
    blast.Add<Explosion>().damage = 12;
    const float hull = fighter.curHealth;
    fighter.OnTriggerEnter(blast);
    EXPECT_EQ(fighter.curHealth, hull - 12);
    EXPECT_FALSE(Gone(blast));

    Entity& gold = Thing("Gold");
    gold.Add<CreditPickup>().value = 30;
    const int credits = fighter.credits();
    random().PushInt(1);  // Shot: nothing bought below 200
    fighter.OnTriggerEnter(gold);
    EXPECT_EQ(fighter.credits(), credits + 30);
    EXPECT_TRUE(Gone(gold));
}

TEST_F(UnitContactTest, ACaughtCrateRestartsTheFighterAfterFiveSeconds) {
    AIUnit& fighter = SpawnFighter();
    fighter.DeliverPackage(Thing("Station"));  // stopped at a station
    fighter.OnTriggerEnter(CrateFrom(nullptr, 2).GetEntity());
    AIUnitProbe(fighter).destination() = Thing("Dock").Ref();  // the next station is found
    AdvanceSeconds(4.9);
    EXPECT_EQ(fighter.speed, 0.0f);
    AdvanceSeconds(0.2);
    EXPECT_EQ(fighter.speed, fighter.maxSpeed);
}

TEST_F(UnitContactTest, KillsAreCreditedToAShooterStillInPlayAndAUnitDiesOnce) {
    auto [carrierUnit, fighter] = LaunchedFighter();
    AIUnit& shooter = SpawnFighter();
    shooter.team = 2;
    AIUnit& gone = SpawnFighter();
    scene().Remove(gone.GetEntity());

    fighter.curHealth = 10.0f;
    fighter.TakeHit(10, gone.GetEntity().Ref());  // a shooter removed meanwhile: nobody is credited
    fighter.TakeHit(10, shooter.GetEntity().Ref());  // the same step: already destroyed
    EXPECT_EQ(shooter.enemiesDestroyed(), 0);
    EXPECT_EQ(Named("Blast").size(), 1u);
    EXPECT_EQ(Named("Gold").size(), 10u);
    EXPECT_EQ(AIUnitProbe(carrierUnit).fighterCount(), 0u);
    EXPECT_FALSE(Logged(LogLevel::Warning, "AI Unit destroyed but did not exist in database"));
    EXPECT_EQ(Ledger(1).fightersLost, 1);
}

TEST_F(UnitContactTest, TheShieldRechargesAPointPerTickAndShowsAgainAboveATenth) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    p.hasShield() = true;
    p.maxShield() = 57.5f;
    p.curShield() = 57.0f;
    p.RechargeShield();
    EXPECT_EQ(p.curShield(), 58.0f);  // past the capacity, once
    p.RechargeShield();
    EXPECT_EQ(p.curShield(), 58.0f);

    p.maxShield() = 100.0f;
    p.curShield() = 0.0f;
    unit.shield->SetActive(false);
    for (int tick = 1; tick <= 10; ++tick) p.RechargeShield();
    EXPECT_FALSE(unit.shield->ActiveSelf());  // 10 of 100 is not above a tenth
    unit.TakeHit(4, EntityRef());             // yet it takes a whole hit
    EXPECT_EQ(p.curShield(), 6.0f);
    EXPECT_EQ(unit.curHealth, 50.0f);
    for (int tick = 1; tick <= 5; ++tick) p.RechargeShield();
    EXPECT_TRUE(unit.shield->ActiveSelf());  // at 11
}

TEST_F(UnitTest, HitsGoToTheShieldWhileItHoldsThenTheHull) {
    // A bought 100-point shield over a 50-point hull; the bars start full.
    const struct {
        float shield;
        int damage;
        float shieldAfter;
        float healthAfter;
        float shieldBar;
        float healthBar;
        bool bubble;
    } cases[] = {
        {40, 10, 30, 50, 30, 100, true},    // the shield holds
        {30, 30, 0, 50, 0, 100, false},     // emptied exactly
        {5, 30, 0, 50, -25, 100, false},    // past empty: the hull is untouched, the bar reads -25
        {0, 10, 0, 40, 100, 80, false},     // down: the hull takes it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shield " << c.shield << ", hit " << c.damage);
        AIUnit& unit = SpawnFighter();
        AIUnitProbe p(unit);
        unit.curHealth = 50.0f;
        p.credits() = 300;
        random().PushInt(0);
        p.AddCredits(0);  // buys a 100-point shield
        p.curShield() = c.shield;
        unit.shield->SetActive(c.shield > 0);
        unit.TakeHit(c.damage, EntityRef());
        EXPECT_EQ(p.curShield(), c.shieldAfter);
        EXPECT_EQ(unit.curHealth, c.healthAfter);
        EXPECT_EQ(unit.shieldBar->Status(), c.shieldBar);
        EXPECT_EQ(unit.healthBar->Status(), c.healthBar);
        EXPECT_EQ(unit.shield->ActiveSelf(), c.bubble);
    }
}

TEST_F(UnitTest, ADestroyedFighterCreditsItsAttackerTellsItsCarrierAndLeavesGold) {
    auto [carrierUnit, fighter] = LaunchedFighter();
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

// Stands for the player's ship: a combatant that is no computer unit.
struct ShipStandIn : Behaviour, Combatant {
    int Team() const override { return 0; }
    void TakeHit(int, const EntityRef&) override {}
    void AddEnemyDestroyed() override { ++kills; }
    int kills = 0;
};

TEST_F(UnitTest, ACarrierDestroyedCountsForTheKillersTeamOrForTheShip) {
    AIUnit& byTeam = Spawn(*carrier);
    AIUnit& byShip = Spawn(*carrier, {500, 0, 0});
    AIUnit& shooter = SpawnFighter();
    shooter.team = 2;
    ShipStandIn& ship = scene().CreateEntity("Ship").Add<ShipStandIn>();
    ship.GetEntity().SetTag("Player");
    const EntityRef shipRef = ship.GetEntity().Ref();

    byTeam.TakeHit(100000, shooter.GetEntity().Ref());
    byShip.TakeHit(100000, shipRef);
    SpawnFighter().TakeHit(100000, shipRef);  // a fighter is no carrier
    EXPECT_EQ(Ledger(2).carriersDestroyed, 1);
    EXPECT_EQ(Ledger(2).kills, 1);
    EXPECT_EQ(Ledger(1).carriersDestroyed, 0);
    EXPECT_EQ(ship.kills, 2);
    EXPECT_EQ(Ledger(1).carriersLostToShip, 1);
}

}  // namespace
}  // namespace sh::test
