// Trigger contacts and solid collisions as behaviours hear them: one begin and one end per pass,
// both sides told, owners resolved through the hierarchy, removal silent, fast movers caught.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace sh::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kSpeed = 60.0f;  // one unit per frame at 60 frames per second

TEST_F(PhysicsTest, TriggerPassingThroughTriggerBeginsAndEndsOnceForBothSides) {
    Sphere("gate", Vec3(0.0f), 1.0f, true);
    Sphere("shot", Vec3(-5, 0, 0), 0.5f, true, Vec3(kSpeed, 0, 0));
    StepFrames(3);
    EXPECT_THAT(journal, IsEmpty());  // x = -2: 2 apart, not yet touching
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("gate enter shot", "shot enter gate"));
    StepFrames(10);
    EXPECT_THAT(journal, ElementsAre("gate enter shot", "shot enter gate", "gate exit shot", "shot exit gate"));
}

TEST_F(PhysicsTest, TriggerAgainstSolidIsATriggerContactAndPushesNothing) {
    Sphere("rock", Vec3(0.0f), 1.0f, false);
    Entity& shot = Sphere("shot", Vec3(-5, 0, 0), 0.5f, true, Vec3(kSpeed, 0, 0));
    StepFrames(5);
    EXPECT_NEAR(shot.Position().x, 0.0f, 1e-4f);
    StepFrames(10);
    EXPECT_THAT(journal, ElementsAre("rock enter shot", "shot enter rock", "rock exit shot", "shot exit rock"));
}

TEST_F(PhysicsTest, DynamicBodyRammingASolidIsPushedOutAndCollidesOncePerTouch) {
    Sphere("rock", Vec3(0.0f), 1.0f, false);
    Entity& ship = Sphere("ship", Vec3(-5, 0, 0), 1.0f, false, Vec3(kSpeed, 0, 0));
    StepFrames(20);  // keeps pressing into the rock
    EXPECT_THAT(journal, ElementsAre("rock collide ship", "ship collide rock"));
    EXPECT_NEAR(ship.Position().x, -2.0f, 0.02f);
    EXPECT_NEAR(ship.Position().y, 0.0f, 1e-4f);

    ship.Get<Body>()->velocity = Vec3(-kSpeed, 0, 0);
    StepFrames(5);
    ship.Get<Body>()->velocity = Vec3(kSpeed, 0, 0);
    StepFrames(10);
    EXPECT_THAT(journal, ElementsAre("rock collide ship", "ship collide rock", "rock collide ship", "ship collide rock"));
}

TEST_F(PhysicsTest, KinematicBodyIsNeverPushedAndTwoDynamicBodiesShareThePush) {
    Sphere("rock", Vec3(0.0f), 1.0f, false);
    Entity& carrier = Sphere("carrier", Vec3(-5, 0, 0), 1.0f, false, Vec3(kSpeed, 0, 0));
    carrier.Get<Body>()->kinematic = true;
    Entity& left = Sphere("left", Vec3(-0.5f, 10, 0), 1.0f, false, Vec3(0.0f));
    Entity& right = Sphere("right", Vec3(0.5f, 10, 0), 1.0f, false, Vec3(0.0f));
    StepFrames(10);
    EXPECT_NEAR(carrier.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(left.Position().x, -1.0f, 0.02f);
    EXPECT_NEAR(right.Position().x, 1.0f, 0.02f);
    EXPECT_THAT(journal, ElementsAre("left collide right", "right collide left", "rock collide carrier", "carrier collide rock"));
}

TEST_F(PhysicsTest, ColliderOnAChildCountsForTheNearestBodyOrElseTheRoot) {
    Entity& ship = Listening("ship", Vec3(-5, 0, 0));
    ship.Add<Body>().velocity = Vec3(kSpeed, 0, 0);
    Entity& hull = ship.CreateChild("hull");
    hull.SetLocalPosition(Vec3(0, 0, 2));
    Collider::AddSphere(hull, 0.5f, true);
    Entity& station = Listening("station", Vec3(0, 0, 2));
    Collider::AddBox(station.CreateChild("dock"), Vec3(1.0f), true);
    StepFrames(4);
    EXPECT_THAT(journal, ElementsAre("ship enter station", "station enter ship"));
}

TEST_F(PhysicsTest, CollidersOfOneOwnerNeverTouchEachOther) {
    Entity& ship = Sphere("ship", Vec3(0.0f), 1.0f, true, Vec3(0.0f));
    Collider::AddSphere(ship, 1.0f, false);
    Collider::AddBox(ship.CreateChild("wing"), Vec3(1.0f), false);
    StepFrames(3);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_NEAR(ship.Position().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, RemovalOrDeactivationEndsContactsSilently) {
    Sphere("gate", Vec3(0.0f), 1.0f, true);
    Entity& wreck = Sphere("wreck", Vec3(0.0f), 1.0f, false, Vec3(0.0f));
    Entity& ghost = Sphere("ghost", Vec3(0.0f), 1.0f, true);
    StepFrames(1);
    ASSERT_EQ(journal.size(), 6u);  // every pair of the three
    journal.clear();
    scene().Remove(wreck);
    ghost.SetActive(false);
    StepFrames(3);
    EXPECT_THAT(journal, IsEmpty());
    ghost.SetActive(true);  // still inside: a new contact
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("gate enter ghost", "ghost enter gate"));
}

TEST_F(PhysicsTest, ContactCallbacksMayRemoveAndSpawnEntities) {
    Entity& gate = Sphere("gate", Vec3(0.0f), 1.0f, true);
    Sphere("shot", Vec3(0.0f), 0.5f, true, Vec3(0.0f));
    Sphere("mine", Vec3(0.0f), 0.5f, true);
    const Template flare{"flare", Vec3(0.0f), Quat(1, 0, 0, 0), [this](Entity& root) {
                             root.Add<Listener>(&journal);
                             Collider::AddSphere(root, 0.5f, true);
                         }};
    gate.Get<Listener>()->onContact = [&](Entity& other) {
        if (other.Name() == "shot") scene().Remove(other);
        if (other.Name() == "mine") scene().Spawn(flare);
    };
    StepFrames(1);
    // The shot hears of nothing and leaves no exit; the mine and the gate are told as usual.
    EXPECT_THAT(journal, ElementsAre("gate enter shot", "gate enter mine", "mine enter gate"));
    journal.clear();
    StepFrames(2);  // the flare takes part from the next step
    EXPECT_THAT(journal, ElementsAre("gate enter flare", "flare enter gate", "mine enter flare", "flare enter mine"));
}

TEST_F(PhysicsTest, ContactsInOneFrameGoOutEndsFirstThenInCreationOrder) {
    Entity& unit = Sphere("unit", Vec3(0.0f), 0.5f, true, Vec3(0.0f));
    Sphere("first", Vec3(0.0f), 1.0f, true);
    Sphere("third", Vec3(10, 0, 0), 1.0f, true);
    Sphere("second", Vec3(10, 0, 0), 1.0f, true);
    StepFrames(1);
    journal.clear();
    unit.SetPosition(Vec3(10, 0, 0));
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("unit exit first", "first exit unit", "unit enter third", "third enter unit",
                                     "unit enter second", "second enter unit"));
}

TEST_F(PhysicsTest, FastShotCannotSkipATriggerBetweenTwoFrames) {
    Sphere("fighter", Vec3(0.0f), 2.0f, true);
    // Its bounds meet the shot's path but the sphere passes 2.26 from it, beyond the 2.1 of a touch.
    Sphere("bystander", Vec3(1.6f, 1.6f, -10), 2.0f, true);
    Entity& shot = Sphere("shot", Vec3(0, 0, -25), 0.1f, true, Vec3(0, 0, 300));
    constexpr float kFrame30 = 1.0f / 30.0f;
    StepFrames(2, kFrame30);
    ASSERT_NEAR(shot.Position().z, -5.0f, 1e-3f);  // 10 units a frame: -5 then +5, never inside
    StepFrames(1, kFrame30);
    EXPECT_THAT(journal, ElementsAre("fighter enter shot", "shot enter fighter"));
    StepFrames(3, kFrame30);
    EXPECT_THAT(journal, ElementsAre("fighter enter shot", "shot enter fighter", "fighter exit shot", "shot exit fighter"));
}

TEST_F(PhysicsTest, NothingMovesOrTouchesWhileTheTimeScaleIsZero) {
    Sphere("gate", Vec3(0.0f), 1.0f, true);
    Entity& shot = Sphere("shot", Vec3(-3, 0, 0), 0.5f, true, Vec3(kSpeed, 0, 0));
    engine().GetClock().SetTimeScale(0.0f);
    StepFrames(10);
    shot.SetPosition(Vec3(0.0f));
    StepFrames(3);
    EXPECT_THAT(journal, IsEmpty());
    engine().GetClock().SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("gate enter shot", "shot enter gate"));
}

TEST_F(PhysicsTest, SolidPlaneIsAHalfSpaceThatStopsDynamicBodies) {
    Entity& ground = Listening("ground", Vec3(0.0f));
    Collider::AddPlane(ground, Vec3(0, 1, 0));
    Entity& crate = Sphere("crate", Vec3(0, 3, 0), 1.0f, false, Vec3(0, -kSpeed, 0));
    StepFrames(10);
    EXPECT_NEAR(crate.Position().y, 1.0f, 1e-3f);
    EXPECT_THAT(journal, ElementsAre("ground collide crate", "crate collide ground"));
}

TEST_F(PhysicsTest, ColliderWithoutAValidSizeIsIgnoredWithAWarning) {
    Sphere("gate", Vec3(0.0f), 1.0f, true);
    Collider& bad = Collider::AddBox(Listening("crate", Vec3(0.0f)), Vec3(1, 0, 1), true);
    StepFrames(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(Logged(LogLevel::Warning, "Collider on \"crate\" has no valid size and takes no part in physics"));
    bad.SetHalfExtents(Vec3(1.0f));  // fixed later: it takes part from the next step
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("gate enter crate", "crate enter gate"));
}

// A size that is not a number is no size either, and is reported once rather than at every step.
TEST_F(PhysicsTest, SizeThatIsNotANumberWarnsOnce) {
    Collider::AddSphere(Listening("mist", Vec3(0.0f)), NAN, true);
    StepFrames(5);
    const auto warnings = std::count_if(logLines().begin(), logLines().end(),
                                        [](const LogLine& line) { return line.level == LogLevel::Warning; });
    EXPECT_EQ(warnings, 1);
}

TEST_F(PhysicsTest, PosesAndVelocitiesThatAreNotNumbersTakeNoPart) {
    Sphere("gate", Vec3(0.0f), 1.0f, true);
    Entity& drifter = Sphere("drifter", Vec3(0.0f), 0.5f, true, Vec3(NAN, 0, 0));
    Entity& lost = Sphere("lost", Vec3(NAN), 0.5f, false);
    StepFrames(2);
    EXPECT_EQ(drifter.Position(), Vec3(0.0f));  // stays put
    EXPECT_THAT(journal, ElementsAre("gate enter drifter", "drifter enter gate"));
    EXPECT_FALSE(physics().Raycast({Vec3(0, 10, 0), Vec3(0, -1, 0)}));  // the lost solid is nowhere
    lost.SetPosition(Vec3(0.0f));
    StepFrames(1);
    EXPECT_EQ(journal.size(), 6u);  // the lost one joins once it has a place
}

// Colliders that rest are not read again, so every change that moves or alters one must still be
// seen: a parent moved by game code, deactivation, a new offset or trigger flag, removal.
TEST_F(PhysicsTest, RestingCollidersNoticeEveryChange) {
    Entity& station = Listening("station", Vec3(0.0f));
    Collider& dock = Collider::AddSphere(station.CreateChild("dock"), 1.0f, true);
    Entity& rock = Sphere("rock", Vec3(10, 0, 0), 1.0f, false);
    StepFrames(3);
    ASSERT_THAT(journal, IsEmpty());

    station.SetPosition(Vec3(9, 0, 0));
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("station enter rock", "rock enter station"));
    journal.clear();
    station.SetActive(false);
    StepFrames(1);
    station.SetActive(true);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("station enter rock", "rock enter station"));  // the end was silent
    journal.clear();
    dock.SetCenter(Vec3(-5, 0, 0));
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("station exit rock", "rock exit station"));
    journal.clear();
    dock.SetCenter(Vec3(0.0f));
    dock.SetTrigger(false);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("station collide rock", "rock collide station"));
    journal.clear();
    scene().Remove(rock);
    StepFrames(1);
    Sphere("stone", Vec3(-20, 0, 0), 1.0f, false);  // may take the removed one's place in the records
    StepFrames(2);
    EXPECT_THAT(journal, IsEmpty());
}

// A collider taken off a moving body and left at rest is no longer carried, even once that body is gone.
TEST_F(PhysicsTest, ColliderTakenOffItsBodyStopsAndOutlivesIt) {
    Entity& ship = Listening("ship", Vec3(-5, 0, 0));
    ship.Add<Body>().velocity = Vec3(kSpeed, 0, 0);
    Entity& pod = ship.CreateChild("pod");
    pod.Add<Listener>(&journal);
    Collider::AddSphere(pod, 0.5f, true);
    Sphere("gate", Vec3(0.0f), 1.0f, true);
    StepFrames(2);
    pod.SetParent(nullptr);  // keeps its place, at x = -3
    scene().Remove(ship);
    StepFrames(3);
    EXPECT_NEAR(pod.Position().x, -3.0f, 1e-4f);
    EXPECT_THAT(journal, IsEmpty());
    pod.SetPosition(Vec3(0.0f));
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("pod enter gate", "gate enter pod"));
}

// A volume too big for the broadphase's cells, and bodies far beyond any battlefield, still touch.
TEST_F(PhysicsTest, HugeVolumesAndFarBodiesTouch) {
    Sphere("field", Vec3(0.0f), 5000.0f, true);
    Sphere("probe", Vec3(4000, 0, 0), 1.0f, true, Vec3(0.0f));
    Sphere("far", Vec3(1e9f, 0, 0), 1.0f, true);
    Sphere("farther", Vec3(1e9f, 0, 1), 1.0f, true, Vec3(0.0f));
    StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("field enter probe", "probe enter field", "far enter farther", "farther enter far"));
}

// A floor for pointer rays: rocks that sink below it, and ships that fly into a ray-only box,
// neither touch it nor are pushed.
TEST_F(PhysicsTest, RayOnlyCollidersAreHitByRaysAndTouchNothing) {
    Entity& floor = Listening("floor", Vec3(0, -4, 0));
    Collider::AddRayPlane(floor, Vec3(0, 1, 0));
    Entity& marker = Listening("marker", Vec3(20, 0, 0));
    Collider::AddBox(marker, Vec3(1.0f), false).SetRayOnly(true);
    Entity& rock = Sphere("rock", Vec3(0, -3.5f, 0), 1.0f, false, Vec3(0.0f));
    Entity& ship = Sphere("ship", Vec3(15, 0, 0), 1.0f, false, Vec3(kSpeed, 0, 0));
    StepFrames(10);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_NEAR(rock.Position().y, -3.5f, 1e-4f);
    EXPECT_NEAR(ship.Position().x, 25.0f, 1e-3f);

    const auto down = physics().Raycast({Vec3(5, 10, 0), Vec3(0, -1, 0)});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->entity->Name(), "floor");
    EXPECT_NEAR(down->point.y, -4.0f, 1e-4f);
    const auto across = physics().Raycast({Vec3(0, 0, 5), Vec3(20, 0, -5)});
    ASSERT_TRUE(across);
    EXPECT_EQ(across->entity->Name(), "marker");
}

}  // namespace
}  // namespace sh::test
