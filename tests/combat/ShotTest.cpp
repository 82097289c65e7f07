// Shots in flight: the 20 s lifetime (never for mines, stopped by a pause) and homing, gradual while
// the game clock is below 200 s and exact from then on.
#include <gtest/gtest.h>

#include "combat/Shot.h"
#include "tests/combat/ShotProbe.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "tests/support/Fixture.h"

namespace sh {

namespace {

class ShotTest : public test::EngineTest {
protected:
    void SetUp() override {
        LoadEmptyScene([this](Scene& s) {
            // The target lies along +X while shots are launched along +Z, so a full homing turn is
            // 90 degrees.
            target = &s.CreateEntity("Target");
            target->SetPosition({100.0f, 0.0f, 0.0f});
        });
        // Guided shots schedule their target search, which belongs to the targeting code.
        ClearLog();
    }

    Shot& Fire(bool isMine = false, bool isGuided = false) {
        Entity& e = scene().CreateEntity("Shot");
        // The launch speed of 150 differs from the 50 that homing gives, so the velocity alone
        // shows whether homing has acted.
        e.Add<Body>().velocity = {0.0f, 0.0f, 150.0f};
        Shot& shot = e.Add<Shot>();
        shot.isMine = isMine;
        shot.isGuided = isGuided;
        return shot;
    }

    Entity* target = nullptr;
};

TEST_F(ShotTest, ShotsAreRemovedAfterTwentyGameSecondsAndMinesNever) {
    // An EntityRef turns false once its entity is gone, so it can be tested after the removal,
    // when a plain reference would dangle.
    EntityRef shot = &Fire().GetEntity();
    EntityRef mine = &Fire(true).GetEntity();
    // The first frame starts the shot. The 19.9 s that follow stay just short of the lifetime, and
    // 0.2 s more pass it.
    StepFrames(1);
    AdvanceSeconds(19.9);
    EXPECT_TRUE(shot);
    AdvanceSeconds(0.2);
    EXPECT_FALSE(shot);
    AdvanceSeconds(600.0, 1.0f);
    EXPECT_TRUE(mine);
}

TEST_F(ShotTest, APauseStopsTheLifetime) {
    EntityRef shot = &Fire().GetEntity();
    StepFrames(1);
    engine().GetClock().SetTimeScale(0.0f);
    // Longer than the whole lifetime, so a timer running on real time would remove the shot here.
    AdvanceSeconds(30.0);
    EXPECT_TRUE(shot);
    engine().GetClock().SetTimeScale(1.0f);
    AdvanceSeconds(20.1);
    EXPECT_FALSE(shot);
}

TEST_F(ShotTest, AGuidedShotWithoutATargetKeepsItsLaunchVelocity) {
    Shot& shot = Fire(false, true);
    StepFrames(10);
    EXPECT_EQ(shot.GetEntity().Get<Body>()->velocity, Vec3(0.0f, 0.0f, 150.0f));
    EXPECT_EQ(shot.GetEntity().Rotation(), math::kIdentity);
}

TEST_F(ShotTest, HomingTurnsGraduallyBelowTwoHundredSecondsOfGameClock) {
    StepFrames(1);  // clock at one frame
    Shot& shot = Fire(false, true);
    ShotProbe::SetTarget(shot, *target);
    StepFrames(1);  // start
    // Taken just before the frame under test, because that frame's turn starts from this rotation
    // and position.
    const Quat before = shot.GetEntity().Rotation();
    const Quat look = math::LookRotation(target->Position() - shot.GetEntity().Position());
    StepFrames(1);
    // Read after the step, since the blend uses that frame's own time. The factor 0.005 * clock
    // reaches 1 at 200 s; a few frames in it is close to 0, so more than 80 of the 90 degrees
    // remain.
    const float clock = engine().GetClock().Time();
    const Quat expected = math::Blend(before, look, 0.005f * clock);
    EXPECT_LT(math::AngleBetween(shot.GetEntity().Rotation(), expected), 0.01f);
    EXPECT_GT(math::AngleBetween(shot.GetEntity().Rotation(), look), 80.0f);
    const Vec3 v = shot.GetEntity().Get<Body>()->velocity;
    EXPECT_NEAR(glm::length(v), shot.velocity, 1e-3f);
}

TEST_F(ShotTest, HomingFacesTheTargetExactlyFromTwoHundredSeconds) {
    StepFrames(1, 200.0f);  // game clock exactly 200 s
    Shot& shot = Fire(false, true);
    ShotProbe::SetTarget(shot, *target);
    // The first frame starts the shot and the second one steers it. They are tiny so that the shot
    // hardly leaves the origin: 150 * 0.0001 is 0.015 units, too little to shift the direction to
    // a target 100 units away.
    StepFrames(1, 1e-4f);
    StepFrames(1, 1e-4f);
    EXPECT_LT(glm::length(shot.GetEntity().Forward() - Vec3(1.0f, 0.0f, 0.0f)), 1e-3f);
    EXPECT_LT(glm::length(shot.GetEntity().Get<Body>()->velocity - Vec3(50.0f, 0.0f, 0.0f)), 0.05f);
}

TEST_F(ShotTest, AShotWhoseTargetIsRemovedFliesOn) {
    Shot& shot = Fire(false, true);
    ShotProbe::SetTarget(shot, *target);
    StepFrames(2);
    scene().Remove(*target);
    StepFrames(1);
    // Taken after the frame that follows the removal, so the three frames after it must leave the
    // velocity exactly as it is.
    const Vec3 v = shot.GetEntity().Get<Body>()->velocity;
    StepFrames(3);
    EXPECT_EQ(shot.GetEntity().Get<Body>()->velocity, v);
}

}  // namespace
}  // namespace sh
