// Steering and trade runs: the chase speeds, turning by the game clock, carriers dropping a
// destination on arrival, the choice of a station and its docking point, and the beacons'
// cease-fire.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stations/SpaceStation.h"
#include "tests/ai/UnitRig.h"

namespace sh::test {
namespace {

class UnitMovementTest : public UnitTest {
protected:
    Entity& Point(Vec3 at) {
        Entity& e = scene().CreateEntity("Point");
        e.SetPosition(at);
        return e;
    }
    // A typed station tagged for the search, with docking points at the given places.
    SpaceStation& Station(int type, const std::vector<Vec3>& docks) {
        Entity& e = scene().CreateEntity("Station");
        e.SetTag("SpaceStation");
        SpaceStation& station = e.Add<SpaceStation>();
        station.SetStationType(type);
        for (const Vec3& at : docks) station.dockingPoints.push_back(Point(at).Ref());
        return station;
    }
};

TEST_F(UnitMovementTest, AChaseMatchesTheTargetsSpeedLessFiveInsideTheRangeAndPlusFiveOutside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float targetSpeed;  // along +z; NaN: a velocity that is not finite
        bool hasBody;
        float distance;
        float maxSpeed;
        float speed;
    } cases[] = {{0, true, 30, 20, 0},  {3, true, 30, 20, 0},   {8, true, 30, 20, 3},   {0, true, 80, 20, 5},
                 {8, true, 80, 20, 13}, {8, true, 80, 10, 10},  {nan, true, 80, 20, 5}, {0, false, 80, 20, 5},
                 {8, true, 50, 20, 13}};  // exactly at the range counts as outside
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetSpeed << " at " << c.distance << ", max " << c.maxSpeed);
        AIUnit& unit = SpawnFighter();
        AIUnitProbe p(unit);
        unit.maxSpeed = c.maxSpeed;
        Entity& target = Point({0, 0, c.distance});
        if (c.hasBody) target.Add<Body>().velocity = {0, 0, c.targetSpeed};
        p.attackMode() = true;
        p.target() = target.Ref();
        StepFrames(1, 0.0f);  // no time passes: nothing moves before the step
        EXPECT_FLOAT_EQ(unit.speed, c.speed);
        EXPECT_EQ(unit.GetEntity().Get<Body>()->velocity, unit.GetEntity().Forward() * unit.speed);
        scene().Remove(unit.GetEntity());
        scene().Remove(target);
        StepFrames(1);
    }
}

// The chased target's body is looked up once per target: a new target, and a new velocity of
// the same one, must both show in the next step.
TEST_F(UnitMovementTest, AChaseFollowsTheTargetsBodyAcrossTargetChanges) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    Entity& fast = Point({0, 0, 30});
    Body& body = fast.Add<Body>();
    body.velocity = {0, 0, 8};
    Entity& rock = Point({0, 0, 20});  // no body: at rest
    p.attackMode() = true;
    const struct {
        Entity* target;
        float velocity;  // of the fast target's body
        float speed;
    } steps[] = {{&fast, 8, 3}, {&rock, 8, 0}, {&fast, 8, 3}, {&fast, 12, 7}};
    for (const auto& s : steps) {
        p.target() = s.target->Ref();
        body.velocity = {0, 0, s.velocity};
        StepFrames(1, 0.0f);
        EXPECT_FLOAT_EQ(unit.speed, s.speed) << s.target->Name() << " at " << s.velocity;
    }
}

TEST_F(UnitMovementTest, TurnsBlendByTheGameClockAndAHeadingAlongNothingIsKept) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    Entity& self = unit.GetEntity();
    p.destination() = Point({100, 0, 0}).Ref();
    const Quat look = math::LookRotation({1, 0, 0});
    for (double until : {50.0, 250.0}) {
        AdvanceSeconds(until - engine().GetClock().Time(), 0.5f);
        self.SetRotation(math::kIdentity);
        self.SetPosition({0, 0, 0});
        StepFrames(1, 0.0f);  // a frame of no time: the clock and positions stay
        const float clock = engine().GetClock().Time();
        SCOPED_TRACE(clock);
        EXPECT_LT(math::AngleBetween(self.Rotation(), math::Blend(math::kIdentity, look, 0.005f * clock)), 0.01f);
        if (clock >= 200.0f) {
            EXPECT_LT(math::AngleBetween(self.Rotation(), look), 0.01f);
        }
    }
    const Quat before = self.Rotation();
    p.destination() = Point(self.Position()).Ref();  // right where the unit is
    StepFrames(1, 0.0f);
    EXPECT_EQ(self.Rotation(), before);
}

TEST_F(UnitMovementTest, ACarrierDropsADestinationWithinOneHundredAndAFighterKeepsIt) {
    random().PushInt(0);
    AIUnit& carrierUnit = Spawn(*carrier);
    AIUnit& fighter = SpawnFighter();
    for (AIUnit* unit : {&carrierUnit, &fighter}) AIUnitProbe(*unit).destination() = Point({0, 0, 99}).Ref();
    StepFrames(1, 0.0f);
    EXPECT_FALSE(AIUnitProbe(carrierUnit).destination());
    EXPECT_TRUE(AIUnitProbe(fighter).destination());
}

TEST_F(UnitMovementTest, FindStationsPicksARandomStationOfTheCargosTypeAndItsNearestDockingPoint) {
    // Seen from the unit at (0, 0, 10): the green station's points are 30, 20 and 20 away.
    SpaceStation& green = Station(1, {{0, 0, 40}, {-20, 0, 10}, {20, 0, 10}});
    Station(3, {{0, 0, 500}});
    SpaceStation& red = Station(3, {{0, 0, 700}, {0, 0, 600}});
    Station(2, {});
    const struct {
        int crateType;
        int draw;  // -1: no draw expected
        Entity* destination;
    } cases[] = {{0, 0, green.dockingPoints[1].Get()},  // the first of equally near points
                 {3, 1, red.dockingPoints[1].Get()},    // the second red station
                 {4, -1, nullptr},                      // no station of that type
                 {0, 3, nullptr}};                      // a station without docking points
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crateType);
        AIUnit& unit = SpawnFighter();
        unit.GetEntity().SetPosition({0, 0, 10});
        AIUnitProbe p(unit);
        p.crateType() = c.crateType;
        if (c.draw >= 0) random().PushInt(c.draw);
        p.FindStations();
        EXPECT_EQ(p.destination().Get(), c.destination);
        EXPECT_EQ(random().PendingInts(), 0u);
    }
}

TEST_F(UnitMovementTest, AUnitWithADestinationKeepsIt) {
    Station(1, {{0, 0, 40}});
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    Entity& kept = Point({9, 9, 9});
    p.destination() = kept.Ref();
    p.FindStations();
    EXPECT_EQ(p.destination().Get(), &kept);
}

TEST_F(UnitMovementTest, TheCeaseFireFollowsTheLastBeaconContact) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    Entity& first = Point({});
    Entity& second = Point({});
    Entity& other = Point({});
    first.SetTag("StationBeacon");
    second.SetTag("StationBeacon");
    unit.OnTriggerEnter(first);
    EXPECT_TRUE(p.ceaseFire());
    unit.OnTriggerEnter(second);
    unit.OnTriggerExit(first);  // still inside the second
    EXPECT_FALSE(p.ceaseFire());
    unit.OnTriggerEnter(second);
    unit.OnTriggerExit(other);
    EXPECT_TRUE(p.ceaseFire());
}

}  // namespace
}  // namespace sh::test
