// Crates as authored: arming in game time, colours by station type, and the one launch path.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "stations/Crate.h"
#include "tests/support/Fixture.h"

namespace sh::test {
namespace {

class CrateTest : public EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        LoadEmptyScene();
    }
    const Template& CrateTemplate() { return *engine().Templates().Find("Crate"); }
    Crate& SpawnCrate() { return *scene().Spawn(CrateTemplate()).Get<Crate>(); }
};

TEST_F(CrateTest, ArmsTwoGameSecondsAfterItsFirstFrameAndAPauseHoldsTheDelay) {
    Crate& crate = SpawnCrate();
    StepFrames(1);  // start-up
    AdvanceSeconds(1.0);
    engine().GetClock().SetTimeScale(0.0f);
    AdvanceSeconds(5.0);
    EXPECT_FALSE(crate.isActive());
    engine().GetClock().SetTimeScale(1.0f);
    AdvanceSeconds(1.0 - 2 * kFrame);
    EXPECT_FALSE(crate.isActive());
    StepFrames(3);
    EXPECT_TRUE(crate.isActive());
}

TEST_F(CrateTest, StationTypeColoursTheMarkerAndKeepsTheNumber) {
    Crate& crate = SpawnCrate();
    EXPECT_EQ(crate.boxType, 0);
    struct Case {
        int type;
        const Material& expected;
    } cases[] = {{1, crate.greenMaterial}, {2, crate.blueMaterial},   {3, crate.redMaterial},
                 {4, crate.purpleMaterial}, {0, crate.purpleMaterial}, {5, crate.purpleMaterial}};
    for (const Case& c : cases) {
        crate.SetStationType(c.type);
        EXPECT_EQ(crate.boxType, c.type);
        EXPECT_EQ(crate.teamMarker->Get<MeshRenderer>()->material.baseColor, c.expected.baseColor) << c.type;
    }
}

TEST_F(CrateTest, ALaunchedCrateFacesItsTargetAndFliesAtTwentyFive) {
    Entity& sender = scene().CreateEntity("Sender");
    sender.SetPosition({10, 0, 0});
    Crate* crate = LaunchCrate(CrateTemplate(), sender, {10, 0, -50});
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->parent.Get(), &sender);
    Entity& e = crate->GetEntity();
    EXPECT_EQ(e.Position(), Vec3(10, 0, 0));
    const Vec3 v = e.Get<Body>()->velocity;
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, -25.0f, 1e-4f);

    AdvanceSeconds(60.0);  // strays end
    StepFrames(2);
    EXPECT_EQ(scene().FindByName("Crate"), nullptr);
}

TEST_F(CrateTest, ATemplateWithoutACrateSpawnsNothingAndSaysSo) {
    const Template& empty = engine().Templates().Add({"NotACrate", {}, {}, [](Entity&) {}});
    Entity& sender = scene().CreateEntity("Sender");
    EXPECT_EQ(LaunchCrate(empty, sender, {0, 0, 5}), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Crate template \"NotACrate\" has no Crate"));
    StepFrames(1);
    EXPECT_EQ(scene().FindByName("NotACrate"), nullptr);
}

}  // namespace
}  // namespace sh::test
