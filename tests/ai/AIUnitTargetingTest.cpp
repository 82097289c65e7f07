// Choosing an enemy and firing at it: the candidates and their order, the range, attack mode, led
// shots and their fields, holding fire in a beacon's volume and dropping a target out of range.
#include <gtest/gtest.h>

#include "ai/Helper.h"
#include "ai/TargetGrid.h"
#include "combat/Asteroid.h"
#include "combat/Shot.h"
#include "content/Content.h"
#include "player/Player.h"
#include "tests/ai/UnitRig.h"
#include "tests/support/Battlefield.h"

namespace sh::test {
namespace {

// Places units, ships and asteroids at known distances and checks which of them FindEnemies picks
// and what FireShot then does. The candidates come from a TargetGrid shared through the scene, so
// tests run a frame after placing or moving things and before searching. That frame usually lasts
// no time, which starts the new entities but keeps the distances exact. Most tests then call the
// search or the shot directly through AIUnitProbe, and only the last lets the unit's own timer
// fire.
class UnitTargetingTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        bolt = &engine().Templates().Add({"TestBolt", {}, {}, [](Entity& e) {
            e.Add<Shot>().damage = 8;
            e.Add<Body>().kinematic = true;
        }});
    }
    AIUnit& Unit(int team, Vec3 at) {
        AIUnit& unit = *scene().Spawn(*fighters[0], at, math::kIdentity).Get<AIUnit>();
        // Writes the field directly, so the range check and the recolouring of the marks in
        // SetTeam are skipped.
        unit.team = team;
        return unit;
    }
    Entity& Rock(Vec3 at) { return PlaceRock(scene(), at); }
    Entity& Ship(int team, Vec3 at) {
        content::Register(engine());
        return PlaceShip(engine(), scene(), team, at);
    }
    // A shooter of team 1 at the origin with one muzzle and one shot level.
    AIUnit& Shooter() {
        AIUnit& unit = Unit(1, {0, 0, 0});
        Entity& muzzle = scene().CreateEntity("Muzzle", &unit.GetEntity());
        muzzle.SetLocalPosition({0, 0, 2});
        unit.firePoints = {muzzle.Ref()};
        unit.mainWeaponShots = {bolt};
        return unit;
    }
    // The targets that draws 0, 1, ... give, until the draw is clamped to the last.
    std::vector<Entity*> Draws(AIUnit& unit, size_t upTo) {
        AIUnitProbe p(unit);
        std::vector<Entity*> out;
        for (size_t k = 0; k < upTo; ++k) {
            // Cleared each round, because FindEnemies keeps a target it already has and would draw
            // nothing. A draw past the end gives the last candidate, so a repeated final entry
            // marks the end of the list: three candidates and four draws give A, B, C, C.
            p.target() = EntityRef();
            random().PushInt(static_cast<int>(k));
            p.FindEnemies();
            out.push_back(p.target().Get());
        }
        return out;
    }
    std::vector<Shot*> Shots() {
        std::vector<Shot*> out;
        // A removed shot can still be in the scene's list until a frame has run, so marked ones
        // are left out.
        for (Entity* e : scene().Entities())
            if (Shot* s = e->Get<Shot>(); s && !e->IsMarkedForRemoval()) out.push_back(s);
        return out;
    }
    const Template* bolt = nullptr;
};

// The order goes by kind, not by age or distance. The range is strict, so the unit 49 away counts
// and the one at exactly 50 does not; attack mode lifts the limit and brings in that unit and the
// rock at 400.
TEST_F(UnitTargetingTest, EnemiesAreOtherTeamsAndAsteroidsInTheOrderBotPlayerAsteroid) {
    Entity& nearRock = Rock({0, 0, 30});  // made first, drawn last
    AIUnit& unit = Unit(1, {0, 0, 0});
    Unit(1, {0, 0, 10});                  // a friend
    Entity& enemy = Unit(2, {0, 0, -49}).GetEntity();
    Entity& atTheEdge = Unit(3, {50, 0, 0}).GetEntity();  // not strictly within the range
    Entity& ship = Ship(0, {20, 0, 0});
    Entity& farRock = Rock({0, 0, 400});
    StepFrames(1, 0.0f);  // starts, and the grid sees the new entities
    EXPECT_EQ(Draws(unit, 4), (std::vector<Entity*>{&enemy, &ship, &nearRock, &nearRock}));

    AIUnitProbe(unit).attackMode() = true;  // anywhere on the field
    EXPECT_EQ(Draws(unit, 6), (std::vector<Entity*>{&enemy, &atTheEdge, &ship, &nearRock, &farRock, &farRock}));

    // A unit that has a target keeps it and draws nothing.
    random().PushInt(0);
    AIUnitProbe(unit).FindEnemies();
    EXPECT_EQ(AIUnitProbe(unit).target().Get(), &farRock);
    EXPECT_EQ(random().PendingInts(), 1u);
}

TEST_F(UnitTargetingTest, TheGridIsRebuiltOnceAFrameAndFindsWhatMovedIntoRange) {
    AIUnit& unit = Unit(1, {0, 0, 0});
    Entity& enemy = Unit(2, {0, 0, 500}).GetEntity();
    StepFrames(1, 0.0f);
    AIUnitProbe p(unit);
    // Two searches within one frame must share a single rebuild; the frame stepped after the move
    // below allows the second.
    p.FindEnemies();
    p.FindEnemies();
    EXPECT_FALSE(p.target());
    TargetGrid& grid = *scene().FindWithTag(TargetGrid::kTag)->Get<TargetGrid>();
    EXPECT_EQ(grid.Rebuilds(), 1);
    enemy.SetPosition({0, 0, 40});
    StepFrames(1, 0.0f);
    p.FindEnemies();
    EXPECT_EQ(p.target().Get(), &enemy);
    EXPECT_EQ(grid.Rebuilds(), 2);
}

// The grid learns what an entity is once, so teams changed, entities made and removed between
// rebuilds must all show in the next one.
TEST_F(UnitTargetingTest, TheGridFollowsTeamsSpawnsAndRemovalsFromRebuildToRebuild) {
    AIUnit& unit = Unit(1, {0, 0, 0});
    AIUnit& other = Unit(1, {0, 0, 10});
    AIUnit& enemy = Unit(2, {0, 0, 20});
    StepFrames(1, 0.0f);
    EXPECT_EQ(Draws(unit, 2), (std::vector<Entity*>{&enemy.GetEntity(), &enemy.GetEntity()}));

    // The two units swap sides: the former friend becomes a target and the former enemy drops out,
    // though neither was spawned anew.
    other.team = 3;
    enemy.team = 1;
    Entity& rock = Rock({0, 0, 30});
    StepFrames(1, 0.0f);
    EXPECT_EQ(Draws(unit, 3), (std::vector<Entity*>{&other.GetEntity(), &rock, &rock}));

    scene().Remove(other.GetEntity());
    Entity& late = Unit(4, {0, 0, -20}).GetEntity();
    StepFrames(1, 0.0f);
    EXPECT_EQ(Draws(unit, 3), (std::vector<Entity*>{&late, &rock, &rock}));
}

TEST_F(UnitTargetingTest, AShotIsLedFromAMuzzleWithTheUnitsTeamParentAndBonus) {
    AIUnit& unit = Shooter();
    Entity& enemy = Unit(2, {30, 0, 0}).GetEntity();
    StepFrames(1, 0.0f);
    // Set after the frame, since a unit's step writes its body's velocity from its heading and
    // speed. FireShot runs before another step can overwrite them.
    enemy.Get<Body>()->velocity = {0, 0, 10};
    unit.GetEntity().Get<Body>()->velocity = {0, 0, 20};
    AIUnitProbe p(unit);
    p.bonusDamage() = 5;
    p.target() = enemy.Ref();
    random().PushInt(0);
    p.FireShot();
    const std::vector<Shot*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    const Shot& shot = *shots[0];
    EXPECT_EQ(shot.damage, 13);
    EXPECT_EQ(shot.team, 1);
    EXPECT_EQ(shot.parent.Get(), &unit.GetEntity());
    const Vec3 muzzle = unit.firePoints[0]->Position();
    EXPECT_EQ(shot.GetEntity().Position(), muzzle);
    const float s = 50.0f + 20.0f;
    // The shot's speed is 50 plus the shooter's 20, so 70. The intercept is solved from the unit's
    // own position, but the shot flies from the muzzle, 2 ahead of it, towards the point found.
    const Vec3 aim = Helper::FirstOrderIntercept({0, 0, 0}, {0, 0, 20}, s, {30, 0, 0}, {0, 0, 10});
    const Vec3 v = shot.GetEntity().Get<Body>()->velocity;
    EXPECT_NEAR(glm::length(v), s, 1e-3f);
    EXPECT_LT(glm::length(glm::normalize(v) - glm::normalize(aim - muzzle)), 1e-4f);
}

// Only being out of range costs the unit its target, and exactly 50 already counts as out. A
// cease-fire or a lack of muzzles just skips the shot and keeps the target for a later attempt.
TEST_F(UnitTargetingTest, EachAttemptFiresHoldsInABeaconOrDropsATargetOutOfRange) {
    const struct {
        float distance;
        bool ceaseFire;
        bool withMuzzle;
        size_t shots;
        bool keepsTarget;
    } cases[] = {{30, false, true, 1, true},   {30, true, true, 0, true},  {50, false, true, 0, false},
                 {30, false, false, 0, true}};  // nothing to fire with: holds fire
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.ceaseFire ? " in a beacon" : "") << (c.withMuzzle ? "" : " unarmed"));
        AIUnit& unit = Shooter();
        if (!c.withMuzzle) unit.firePoints.clear();
        Entity& enemy = Unit(2, {c.distance, 0, 0}).GetEntity();
        StepFrames(1, 0.0f);
        AIUnitProbe p(unit);
        p.ceaseFire() = c.ceaseFire;
        p.target() = enemy.Ref();
        p.FireShot();
        EXPECT_EQ(Shots().size(), c.shots);
        EXPECT_EQ(p.target().Get() != nullptr, c.keepsTarget);
        // Loops over a copy of the list while removing from the scene, and clears everything so
        // that the next case counts only its own shots.
        for (Entity* e : std::vector<Entity*>(scene().Entities())) scene().Remove(*e);
        StepFrames(1, 0.0f);
    }
}

TEST_F(UnitTargetingTest, AttemptsComeEveryRateOfFireForTheUnitsWholeLife) {
    AIUnit& unit = Shooter();
    unit.RateOfFire = 0.5f;
    Entity& enemy = Unit(2, {30, 0, 0}).GetEntity();
    // Enough hull for the enemy to outlast all the hits; if it died, the attempts would lose their
    // target.
    enemy.Get<AIUnit>()->curHealth = 1e6f;
    StepFrames(1);
    // With both units at rest the distance stays at 30, inside the range of 50, for the whole run.
    unit.speed = 0.0f;
    enemy.Get<AIUnit>()->speed = 0.0f;
    AIUnitProbe(unit).target() = enemy.Ref();
    AdvanceSeconds(2.2);  // attempts at 0.5, 1, 1.5 and 2 s
    size_t fired = 0;
    // Counted by parent, so that shots from the enemy are not mistaken for this unit's.
    for (Entity* e : scene().Entities())
        if (const Shot* s = e->Get<Shot>(); s && s->parent.Get() == &unit.GetEntity()) ++fired;
    EXPECT_EQ(fired, 4u);
}

}  // namespace
}  // namespace sh::test
