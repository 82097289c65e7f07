// The authored units with the authored stations and ship, each road as a player would see it:
// one trade run of a fighter (seek, dock, catch, deliver, paid 100 with a quarter of its balance
// to its carrier), one kill road (the ship's bolts destroy a fighter, then its carrier, and the
// next win check is a victory), a mine's kill credited to the ship, the stations' answers to
// units, and a ship held still near an enemy carrier being shot down once it leaves the beacon's
// cease-fire.
#include <gtest/gtest.h>

#include <functional>

#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "combat/Shot.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/ai/AIUnitProbe.h"
#include "tests/stations/TradeFixture.h"
#include "ui/PauseCanvas.h"

namespace sh::test {
namespace {

class UnitRoadsTest : public TradeTest {
protected:
    // Steps frames until `done` holds or `seconds` have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    AIUnit& Unit(const char* name, int team, Vec3 at, Quat facing = math::kIdentity) {
        AIUnit& unit = *scene().Spawn(Find(name), at, facing).Get<AIUnit>();
        unit.SetTeam(team);
        return unit;
    }
    const TeamRecord& Record(int team) { return SceneRecord<TeamLedger>(scene()).Team(team); }
    size_t Count(const std::string& name) {
        size_t n = 0;
        for (Entity* e : scene().Entities()) n += e->Name() == name && !e->IsMarkedForRemoval() ? 1 : 0;
        return n;
    }
    void Still(AIUnit& unit) { unit.speed = unit.maxSpeed = 0.0f; }
    PauseCanvas* Overlay() {
        PauseCanvas* overlay = scene().FindBehaviour<PauseCanvas>();
        if (!overlay) {
            content::BuildPauseOverlay(scene());
            overlay = scene().FindBehaviour<PauseCanvas>();
        }
        return overlay;
    }
};

TEST_F(UnitRoadsTest, OneTradeRunSeeksDocksCatchesDeliversAndPaysAQuarterUp) {
    ShipEntity().SetPosition({3000, 0, 3000});
    engine().GetSettings().SetInt(setting::AIUnitCap.name, 0);
    SpaceStation& green = PlaceStation(1, {0, 0, 250});
    PlaceStation(2, {0, 0, -250});
    PlaceStation(3, {2000, 0, 0});
    AIUnit& carrierUnit = Unit("Carrier", 2, {1500, 0, -1500});
    Still(carrierUnit);
    AIUnit& fighter = Unit("Fighter", 2, {0, 0, 0});
    fighter.SetParent(carrierUnit.GetEntity().Ref());
    AIUnitProbe p(fighter);
    for (int draw : {0, 0, 0, 0, 0, 0}) random().PushInt(draw);  // station, crate, station, rewards, next crate
    StepFrames(1);

    ASSERT_TRUE(RunUntil([&] { return bool(p.destination()); }, 1.2));  // seeking, then outbound
    EXPECT_EQ(p.destination()->Parent(), &green.GetEntity());
    EXPECT_NEAR(glm::distance(p.destination()->Position(), {0, 0, 180}), 0.0f, 1.0f);  // its nearest pylon
    ASSERT_TRUE(RunUntil([&] { return fighter.speed == 0.0f; }, 15.0));  // docked: waiting
    ASSERT_TRUE(RunUntil([&] { return fighter.crateType() != 0; }, 6.0));  // caught: loaded
    EXPECT_EQ(fighter.crateType(), 2);
    EXPECT_FALSE(p.destination());
    ASSERT_TRUE(RunUntil([&] { return Record(2).cratesDelivered == 1; }, 40.0));  // handing over, paid
    EXPECT_EQ(fighter.credits(), 200);
    EXPECT_EQ(carrierUnit.credits(), 150);
    EXPECT_EQ(Record(2).creditsEarned, 100);
    ASSERT_TRUE(RunUntil([&] { return fighter.crateType() != 0; }, 6.0));  // the next crate: loaded again
    EXPECT_EQ(fighter.crateType(), 1);
}

TEST_F(UnitRoadsTest, TheShipsBoltsDestroyAFighterThenItsCarrierAndTheNextWinCheckIsAVictory) {
    scene().Remove(*scene().FindByName("Opponent"));
    engine().GetSettings().SetInt(setting::AIUnitCap.name, 1);
    ship->pauseCanvas = Overlay();
    PlayerProbe probe = this->probe();
    probe.curHealth() = probe.maxHealth() = 1e6f;  // it is shot at all along
    probe.bonusDamage() = 40.0f;                   // 50 a bolt
    AIUnit& carrierUnit = Unit("Carrier", 2, {0, 0, 70}, math::LookRotation({0, 0, -1}));
    Still(carrierUnit);
    ASSERT_TRUE(RunUntil([&] { return AIUnitProbe(carrierUnit).fighterCount() == 1; }, 2.5));
    AIUnit& fighter = *scene().FindAllWithTag("Bot").back()->Get<AIUnit>();
    Still(fighter);
    fighter.GetEntity().SetPosition({0, 0, 30});
    EntityRef fighterRef = fighter.GetEntity().Ref();
    EntityRef carrierRef = carrierUnit.GetEntity().Ref();

    ASSERT_TRUE(RunUntil([&] { probe.FireShot(); return !fighterRef; }, 5.0));
    EXPECT_EQ(ship->kills(), 1);
    EXPECT_EQ(AIUnitProbe(carrierUnit).fighterCount(), 0u);
    EXPECT_EQ(Count("Fireball"), 1u);
    EXPECT_EQ(Count("GoldPickup"), 10u);  // the 100 it started with

    ASSERT_TRUE(RunUntil([&] { probe.FireShot(); return !carrierRef; }, 8.0));
    EXPECT_EQ(ship->kills(), 2);
    EXPECT_EQ(Record(2).fightersLost, 1);
    EXPECT_EQ(Record(2).carriersLost, 1);
    EXPECT_EQ(Count("ShipExplosion"), 1u);
    EXPECT_EQ(content::DescribeMatch(engine()).find("outcome: none yet"), 0u);
    ASSERT_TRUE(RunUntil([&] { return engine().GetClock().TimeScale() == 0.0f; }, 2.1));
    EXPECT_NE(content::DescribeMatch(engine()).find("outcome: victory at "), std::string::npos);
}

TEST_F(UnitRoadsTest, TheShipsMineGoesOffUnderAFighterAndTheKillIsTheShips) {
    engine().GetSettings().SetInt(setting::AIUnitCap.name, 0);
    AIUnit& fighter = Unit("Fighter", 2, {0, 0, 40});
    Still(fighter);
    fighter.curHealth = 30.0f;  // below one mine blast
    StepFrames(1);
    Shot& mine = *scene().Spawn(Find("Mine1"), {0, 0, 40}, math::kIdentity).Get<Shot>();
    mine.team = ship->team;
    mine.parent = ShipEntity().Ref();
    EntityRef fighterRef = fighter.GetEntity().Ref();
    ASSERT_TRUE(RunUntil([&] { return !fighterRef; }, 1.0));
    EXPECT_EQ(ship->kills(), 1);
    EXPECT_EQ(Count("MineExplosion"), 1u);
}

TEST_F(UnitRoadsTest, StationsStopUnitsWithoutCargoOrOfTheirColourAndACarrierCashesItsCrate) {
    ShipEntity().SetPosition({3000, 0, 3000});
    engine().GetSettings().SetInt(setting::AIUnitCap.name, 0);
    PlaceStation(1, {0, 0, 0});
    AIUnit& loaded = Unit("Fighter", 2, {-150, 0, 0}, math::LookRotation({1, 0, 0}));
    AIUnit& carrierUnit = Unit("Carrier", 2, {0, 0, -150});
    StepFrames(1);                        // the starts
    AIUnitProbe(loaded).crateType() = 3;  // of another colour: no answer, it flies on through
    ASSERT_TRUE(RunUntil([&] { return carrierUnit.speed == 0.0f; }, 10.0));
    EXPECT_LT(glm::distance(carrierUnit.GetEntity().Position(), {0, 0, 0}), 90.0f);
    ASSERT_TRUE(RunUntil([&] { return Record(2).creditsEarned == 250; }, 6.0));
    EXPECT_EQ(carrierUnit.crateType(), 0);  // carriers never carry
    EXPECT_EQ(loaded.crateType(), 3);
    EXPECT_EQ(loaded.speed, loaded.maxSpeed);
    EXPECT_GT(loaded.GetEntity().Position().x, 0.0f);
}

TEST_F(UnitRoadsTest, AShipHeldStillNearAnEnemyCarrierIsShotDownOnceOutOfTheBeacon) {
    engine().GetSettings().SetInt(setting::AIUnitCap.name, 0);
    ship->pauseCanvas = Overlay();
    Still(Unit("Carrier", 3, {0, 0, 60}));
    Entity& beacon = scene().Spawn(Find("StationBeacon"), {0, 0, 60}, math::kIdentity);
    AdvanceSeconds(10.0);
    EXPECT_EQ(probe().curHealth(), probe().maxHealth());  // no fire inside a beacon's volume
    beacon.SetPosition({0, 0, 2000});
    ASSERT_TRUE(RunUntil([&] { return engine().GetClock().TimeScale() == 0.0f; }, 60.0));
    EXPECT_LE(probe().curHealth(), 0.0f);
    EXPECT_NE(content::DescribeMatch(engine()).find("outcome: defeat at "), std::string::npos);
}

}  // namespace
}  // namespace sh::test
