// The small scenery behaviours: timed removal, explosion chains, the follower and the planets.
#include <gtest/gtest.h>

#include "combat/DestroyByTime.h"
#include "combat/ExplosionSequence.h"
#include "combat/FollowPlayer.h"
#include "combat/ParticleEmitters.h"
#include "combat/PlanetRotator.h"
#include "engine/math/Math.h"
#include "engine/render/Particles.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

// Runs each behaviour on entities built by hand and checks the scene after a set number of frames
// or seconds. Explosions are made visible by an empty template named "Boom": Sequence wires it
// into an ExplosionSequence, and Booms collects the copies spawned so far. The tests on pausing
// change the clock's time scale, while those on unwatched frames switch the platform's `unseen`
// flag, under which game time goes on.
class EffectsTest : public test::EngineTest {
protected:
    void SetUp() override {
        LoadEmptyScene();
        boom = &engine().Templates().Add({"Boom", {}, {}, {}});
    }
    // The result keeps the scene's entity order, which the tests take as the order of the
    // explosions when they index into it.
    std::vector<Entity*> Booms() {
        std::vector<Entity*> out;
        for (Entity* e : scene().Entities())
            if (e->Name() == "Boom") out.push_back(e);
        return out;
    }

    // A sequence at (0, 0, 50) with `points` points along x.
    EntityRef Sequence(int points) {
        Entity& e = scene().CreateEntity("Sequence");
        // The offset along z makes the centre, (0, 0, 50), distinct from the first point, (1, 0,
        // 50), and from the world origin.
        e.SetPosition({0.0f, 0.0f, 50.0f});
        auto& sequence = e.Add<ExplosionSequence>();
        sequence.explosion = boom;
        for (int i = 0; i < points; ++i) {
            Entity& p = scene().CreateEntity("Point", &e);
            p.SetLocalPosition({static_cast<float>(i + 1), 0.0f, 0.0f});
            sequence.explosionPoints.push_back(&p);
        }
        // The caller gets a reference, not a pointer, because the sequence removes itself; the
        // reference then tests false.
        return &e;
    }

    const Template* boom = nullptr;
};

TEST_F(EffectsTest, DestroyByTimeRemovesAfterItsGameTimeEvenAcrossAPause) {
    Entity& e = scene().CreateEntity("Debris");
    e.Add<DestroyByTime>().time = 1.0f;
    EntityRef ref = &e;
    StepFrames(1);
    AdvanceSeconds(0.5);
    engine().GetClock().SetTimeScale(0.0f);
    AdvanceSeconds(3.0);
    EXPECT_TRUE(ref);
    engine().GetClock().SetTimeScale(1.0f);
    // Game time is now about 0.5 + 0.45 = 0.95 s plus the first frame, still short of 1 s. The 3 s
    // at time scale 0 must not count, or the entity would be gone already; the next 0.1 s carries
    // it past the limit.
    AdvanceSeconds(0.45);
    EXPECT_TRUE(ref);
    AdvanceSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, ASequenceWithOnePointExplodesTwiceInItsFirstFrameAndEnds) {
    EntityRef sequence = Sequence(1);
    StepFrames(1);
    const auto booms = Booms();
    // The tenth of a second lies between points only, so the last point and the centre go off in
    // the same frame.
    ASSERT_EQ(booms.size(), 2u);
    EXPECT_EQ(booms[0]->Position(), Vec3(1.0f, 0.0f, 50.0f));
    EXPECT_EQ(booms[1]->Position(), Vec3(0.0f, 0.0f, 50.0f));
    EXPECT_FALSE(sequence);
}

TEST_F(EffectsTest, ASequenceExplodesAtEachPointATenthOfASecondApartThenAtItsCentre) {
    EntityRef sequence = Sequence(3);
    StepFrames(1);
    EXPECT_EQ(Booms().size(), 1u);
    AdvanceSeconds(0.1);
    EXPECT_EQ(Booms().size(), 2u);
    AdvanceSeconds(0.1);
    // The third point and the centre come together at 0.2 s, which takes the count from 2 to 4.
    ASSERT_EQ(Booms().size(), 4u);
    EXPECT_EQ(Booms()[3]->Position(), Vec3(0.0f, 0.0f, 50.0f));
    EXPECT_FALSE(sequence);
    AdvanceSeconds(1.0);
    EXPECT_EQ(Booms().size(), 4u);
}

TEST_F(EffectsTest, ASequenceWithoutPointsStillEndsAtItsCentre) {
    EntityRef sequence = Sequence(0);
    StepFrames(1);
    EXPECT_EQ(Booms().size(), 1u);
    EXPECT_FALSE(sequence);
}

TEST_F(EffectsTest, TheFollowerKeepsItsHeightAndFindsALateShipByItsThirdRetry) {
    Entity& rig = scene().CreateEntity("Rig");
    rig.SetPosition({0.0f, 200.0f, 0.0f});
    rig.Add<FollowPlayer>();
    StepFrames(1);
    // The ship appears at about 2.5 s, after the retries at 1 s and 2 s have found nothing. The
    // 0.45 s below then stops just short of the third retry, and the 0.1 s after it passes it.
    AdvanceSeconds(2.5);
    Entity& ship = scene().CreateEntity("Ship");
    ship.SetTag("Player");
    ship.SetPosition({30.0f, 5.0f, -40.0f});
    AdvanceSeconds(0.45);
    EXPECT_EQ(rig.Position(), Vec3(0.0f, 200.0f, 0.0f));  // the retry at 3 s has not run yet
    AdvanceSeconds(0.1);
    // Only x and z are taken from the ship; its own height of 5 leaves the rig at 200.
    EXPECT_EQ(rig.Position(), Vec3(30.0f, 200.0f, -40.0f));
    ship.SetPosition({-7.0f, 0.0f, 12.0f});
    StepFrames(1);
    EXPECT_EQ(rig.Position(), Vec3(-7.0f, 200.0f, 12.0f));

    scene().Remove(ship);
    StepFrames(1);
    Entity& other = scene().CreateEntity("Ship");
    other.SetTag("Player");
    other.SetPosition({99.0f, 0.0f, 99.0f});
    // As long as the first search needed for its three retries, so a search that had started again
    // would have found the new ship.
    AdvanceSeconds(3.0);
    EXPECT_EQ(rig.Position(), Vec3(-7.0f, 200.0f, 12.0f));  // no search once it has followed
}

TEST_F(EffectsTest, PlanetsTurnOneDegreePerGameSecondAndStandStillWhilePaused) {
    Entity& planet = scene().CreateEntity("Planet");
    planet.Add<PlanetRotator>();
    AdvanceSeconds(10.0);
    // The tolerance of 0.05 degrees is three frames' worth of turning at 1/60 degree a frame.
    EXPECT_NEAR(math::AngleBetween(planet.Rotation(), math::kIdentity), 10.0f, 0.05f);
    engine().GetClock().SetTimeScale(0.0f);
    const Quat paused = planet.Rotation();
    AdvanceSeconds(5.0);
    // Exact equality: a paused planet gets no turn at all, not even a tiny one.
    EXPECT_EQ(planet.Rotation(), paused);
}

// Nobody sees the spin of an unwatched frame: it waits, and the first watched frame catches up, as
// the engine tells it (WatchResumed holds in that frame only).
TEST_F(EffectsTest, UnwatchedPlanetsWaitAndTheFirstWatchedFrameCatchesUp) {
    Entity& planet = scene().CreateEntity("Planet");
    planet.Add<PlanetRotator>();
    StepFrames(1);
    const Quat before = planet.Rotation();
    platform().unseen = true;
    StepFrames(600);
    EXPECT_FALSE(engine().WatchResumed());
    EXPECT_EQ(planet.Rotation(), before);
    platform().unseen = false;
    StepFrames(1);
    EXPECT_TRUE(engine().WatchResumed());
    // One watched frame, 600 unwatched and one more watched make 602 frames of 1/60 s, so 10.03
    // degrees. Without the catch-up the angle would be only 2/60 of a degree.
    EXPECT_NEAR(math::AngleBetween(planet.Rotation(), math::kIdentity), 602.0f / 60.0f, 0.05f);
    StepFrames(1);
    EXPECT_FALSE(engine().WatchResumed());
}

// A trail emits along the path it was seen to travel, never along the path nobody watched.
TEST_F(EffectsTest, ATrailStartsAfreshWhereItsMissileIsAfterFramesNobodyWatched) {
    Entity& holder = scene().CreateEntity("Particles");
    holder.SetTag(ParticlePool::kTag);
    ParticlePool& pool = holder.Add<ParticlePool>(512);
    Entity& missile = scene().CreateEntity("Missile");
    missile.Add<ParticleTrail>().perSecond = 600.0f;  // ten a frame
    // Lets the trail start and record where the missile is, so that there is an old position it
    // could wrongly emit from.
    StepFrames(2);
    platform().unseen = true;
    for (int i = 0; i < 30; ++i) {
        missile.SetPosition(missile.Position() + Vec3(10.0f, 0.0f, 0.0f));
        StepFrames(1);
    }
    platform().unseen = false;
    const size_t before = pool.Live();
    StepFrames(1);
    // Keeps the loop below from passing with nothing to check.
    ASSERT_GT(pool.Live(), before);
    // The missile moved 30 times by 10, to x = 300. Slots from `before` on hold the particles of
    // the watched frame; had they been spread along the unwatched path, they would lie between 0
    // and 300.
    for (size_t i = before; i < pool.Live(); ++i) EXPECT_NEAR(pool.Slots()[i].position.x, 300.0f, 1.0f);
}

}  // namespace
}  // namespace sh
