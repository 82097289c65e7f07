// The unit's side of a trade: docking, the crate it launches into the station, and the timeout
// that gets it moving again.
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "tests/ai/UnitRig.h"

namespace sh::test {
namespace {

// Both are bare entities: the station has no SpaceStation behaviour, so it never answers a
// docking, and each test sets the unit's cargo itself.
class CargoTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        station = &scene().CreateEntity("Station");
        station->SetPosition({0, 0, 100});
        dockingPoint = &scene().CreateEntity("DockingPoint");
    }
    Entity* station = nullptr;
    Entity* dockingPoint = nullptr;
};

// The -1 is what makes a real station send a crate; the unit itself must spawn none.
TEST_F(CargoTest, DockingWithoutACrateStopsTheUnitAndAsksForOne) {
    AIUnit& unit = SpawnFighter();
    EXPECT_EQ(unit.DeliverPackage(*station), -1);
    EXPECT_EQ(unit.speed, 0.0f);
    EXPECT_TRUE(Named("Box").empty());
}

TEST_F(CargoTest, DockingWithACrateLaunchesItAtTheStationWithTheUnitAsSender) {
    AIUnit& unit = Spawn(*fighters[0], {30, 0, 0});
    // Cargo is set through the probe, so no crate has to be caught first.
    AIUnitProbe(unit).crateType() = 3;
    EXPECT_EQ(unit.DeliverPackage(*station), 0);
    EXPECT_EQ(unit.speed, 0.0f);
    EXPECT_EQ(unit.crateType(), 0);
    const std::vector<Entity*> crates = Named("Box");
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0]->Position(), Vec3(30, 0, 0));
    EXPECT_EQ(crates[0]->Get<Crate>()->parent.Get(), &unit.GetEntity());
    const Vec3 velocity = crates[0]->Get<Body>()->velocity;
    // From (30, 0, 0) to (0, 0, 100) the offset is (-30, 0, 100), about 104.4 long, so the launch
    // velocity is about (-7.2, 0, 23.9). Starting off the station's axis shows that the crate is
    // aimed and does not just fly along +z.
    const Vec3 toStation = glm::normalize(station->Position() - Vec3(30, 0, 0));
    EXPECT_NEAR(glm::length(velocity), 25.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(velocity), toStation), 1.0f, 1e-4f);
}

TEST_F(CargoTest, WithoutACrateModelTheCargoIsDroppedWithAWarning) {
    AIUnit& unit = SpawnFighter();
    unit.crateModel = nullptr;
    AIUnitProbe(unit).crateType() = 2;
    // The result is still 0 although nothing was launched: the unit did carry cargo, so a station
    // would not send it a crate for this docking.
    EXPECT_EQ(unit.DeliverPackage(*station), 0);
    EXPECT_EQ(unit.crateType(), 0);
    EXPECT_TRUE(Named("Box").empty());
    EXPECT_TRUE(Logged(LogLevel::Warning, "AI unit \"FighterA\" has no crate model; its cargo is dropped"));
}

// After 15 s without a new crate the unit moves on at full speed and seeks a new station; a crate
// caught meanwhile keeps it as it is.
TEST_F(CargoTest, TheHandOverTimeoutWithAndWithoutANewCrate) {
    // In the third case the unit holds type 4 when the timeout ends, so it stays stopped and keeps
    // its docking point; the others leave at 20 without a destination.
    const struct {
        bool isCarrier;
        bool handsOver;
        int caught;
        float speed;
        bool keepsDestination;
    } cases[] = {
        {false, true, 0, 20.0f, false}, {false, false, 0, 20.0f, false}, {false, true, 4, 0.0f, true},
        {true, false, 0, 20.0f, false},  // a carrier stopped near a station, without destination
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.isCarrier << c.handsOver << c.caught);
        AIUnit& unit = SpawnFighter();
        unit.isCarrier = c.isCarrier;
        AIUnitProbe p(unit);
        p.destination() = c.isCarrier ? EntityRef() : dockingPoint->Ref();
        p.crateType() = c.handsOver ? 1 : 0;
        unit.DeliverPackage(*station);
        // Written directly instead of through a trigger entry, so the catch's own effects, such as
        // the restart after five seconds, stay out of the result.
        p.crateType() = c.caught;
        // 14.9 s and then 15.1 s bracket the 15 s timeout, so firing early or late fails.
        AdvanceSeconds(14.9);
        EXPECT_EQ(unit.speed, 0.0f);
        AdvanceSeconds(0.2);
        EXPECT_EQ(unit.speed, c.speed);
        EXPECT_EQ(static_cast<bool>(p.destination()), c.keepsDestination);
        // Takes the unit out before the next case spawns its own.
        scene().Remove(unit.GetEntity());
    }
}

// The top speed is set to 24.2 so that the restored value must come from maxSpeed and not from a
// fixed number. The first call finds no destination and leaves the unit at 0.
TEST_F(CargoTest, ResetSpeedRestoresTheTopSpeedOnlyWithADestination) {
    AIUnit& unit = SpawnFighter();
    unit.maxSpeed = 24.2f;
    unit.speed = 0.0f;
    unit.Call("ResetSpeed");
    EXPECT_EQ(unit.speed, 0.0f);
    AIUnitProbe(unit).destination() = dockingPoint->Ref();
    unit.Call("ResetSpeed");
    EXPECT_EQ(unit.speed, 24.2f);
}

}  // namespace
}  // namespace sh::test
