// Crates as authored: arming in game time, colours by station type, and the one launch path.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "stations/Crate.h"
#include "tests/support/Fixture.h"

namespace sh::test {
namespace {

// SetUp registers the content and loads an empty scene, so a test meets just the crates it spawns
// itself from the authored template. Some tests spawn a crate directly and step the clock or set
// its type; others go through LaunchCrate, which also gives it a sender, a heading and a velocity.
// Expected colours and letters are read from the crate's own fields, so they follow the authored
// content.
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
    // One second ran before the pause, so this stops two frames short of two seconds. Three more
    // frames cross the mark, and the five paused seconds must not count.
    AdvanceSeconds(1.0 - 2 * kFrame);
    EXPECT_FALSE(crate.isActive());
    StepFrames(3);
    EXPECT_TRUE(crate.isActive());
}

TEST_F(CrateTest, StationTypeColoursTheMarkerPutsOnTheLetterAndKeepsTheNumber) {
    Crate& crate = SpawnCrate();
    EXPECT_EQ(crate.boxType, 0);
    const MeshRenderer& letter = *crate.sign->Get<MeshRenderer>();
    EXPECT_EQ(letter.mesh, nullptr);  // a neutral crate carries no letter
    // Types 0 and 5 fall outside 1 to 4 and take the purple look, while boxType keeps the number
    // given. The members are references into the crate, so it must stay alive through the loop.
    struct Case {
        int type;
        const Material& expected;
        const std::shared_ptr<const Mesh>& letter;
    } cases[] = {{1, crate.greenMaterial, crate.letters.green},   {2, crate.blueMaterial, crate.letters.blue},
                 {3, crate.redMaterial, crate.letters.red},       {4, crate.purpleMaterial, crate.letters.purple},
                 {0, crate.purpleMaterial, crate.letters.purple}, {5, crate.purpleMaterial, crate.letters.purple}};
    for (const Case& c : cases) {
        crate.SetStationType(c.type);
        EXPECT_EQ(crate.boxType, c.type);
        EXPECT_EQ(crate.teamMarker->Get<MeshRenderer>()->material.baseColor, c.expected.baseColor) << c.type;
        // Without this, a missing letter mesh would match a renderer that has none, and the next
        // check would pass for nothing.
        ASSERT_NE(c.letter, nullptr);
        EXPECT_EQ(letter.mesh, c.letter) << c.type;
    }
}

TEST_F(CrateTest, ALaunchedCrateFacesItsTargetAndFliesAtTwentyFiveWithItsLetterLevel) {
    Entity& sender = scene().CreateEntity("Sender");
    sender.SetPosition({10, 0, 0});
    Crate* crate = LaunchCrate(CrateTemplate(), sender, {10, 0, -50});
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->parent.Get(), &sender);
    Entity& e = crate->GetEntity();
    EXPECT_EQ(e.Position(), Vec3(10, 0, 0));
    // The target lies 50 units along -z from the sender, so the whole speed of 25 falls on z.
    const Vec3 v = e.Get<Body>()->velocity;
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, -25.0f, 1e-4f);
    // Turned about to fly south, while its letter still reads north-up to the battle camera.
    EXPECT_LT(glm::dot(e.Forward(), Vec3(0, 0, 1)), -0.99f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(crate->sign->Rotation(), math::kIdentity)), 0.9999f);

    AdvanceSeconds(60.0);  // strays end
    StepFrames(2);
    EXPECT_EQ(scene().FindByName("Crate"), nullptr);
}

TEST_F(CrateTest, ATemplateWithoutACrateSpawnsNothingAndSaysSo) {
    const Template& empty = engine().Templates().Add({"NotACrate", {}, {}, [](Entity&) {}});
    Entity& sender = scene().CreateEntity("Sender");
    EXPECT_EQ(LaunchCrate(empty, sender, {0, 0, 5}), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Crate template \"NotACrate\" has no Crate"));
    // Gives the removal of the spawned entity a frame to take effect before the search by name.
    StepFrames(1);
    EXPECT_EQ(scene().FindByName("NotACrate"), nullptr);
}

}  // namespace
}  // namespace sh::test
