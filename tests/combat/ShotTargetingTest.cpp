// Guided shots' target search (the last enemy in range, or the nearest) and the detonation of
// mines and shootable shots on their own contacts, with the firer as the blast's parent.
#include <gtest/gtest.h>

#include "ai/AIUnit.h"
#include "combat/Asteroid.h"
#include "combat/Explosion.h"
#include "combat/Shot.h"
#include "content/Content.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "player/Player.h"
#include "tests/combat/ShotProbe.h"
#include "tests/support/Battlefield.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

class ShotTargetingTest : public test::EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        // The blast carries nothing but an Explosion, and that component is how the detonation
        // test finds blasts in the scene.
        engine().Templates().Add({"TestBlast", {}, {}, [](Entity& e) { e.Add<Explosion>(); }});
        LoadEmptyScene();
    }
    // The order of calls matters to the searches: with a range set, a unit created later beats a
    // closer one created earlier.
    Entity& Unit(int team, Vec3 at) {
        Entity& e = scene().CreateEntity("Unit");
        e.SetTag("Bot");
        e.SetPosition(at);
        e.Add<AIUnit>().team = team;
        return e;
    }
    Entity& Ship(int team, Vec3 at) { return test::PlaceShip(engine(), scene(), team, at); }
    Entity& Rock(Vec3 at) { return test::PlaceRock(scene(), at); }
    Shot& ShotAt(int team, Vec3 at, Entity* parent = nullptr) {
        Entity& e = scene().CreateEntity("Shot");
        e.SetPosition(at);
        Shot& shot = e.Add<Shot>();
        shot.team = team;
        shot.parent = parent;
        shot.explosion = engine().Templates().Find("TestBlast");
        return shot;
    }
    // Runs the search at once, without a frame, and returns the target held afterwards, which can
    // be one the shot already had.
    Entity* Search(Shot& shot) {
        ShotProbe::FindEnemies(shot);
        return ShotProbe::Target(shot);
    }
};

TEST_F(ShotTargetingTest, WithARangeTheLastEnemyInRangeWinsWithoutItTheNearest) {
    Rock({0, 0, 1});                             // never a target
    Unit(1, {0, 0, 2});                          // the shot's own team
    Entity& near = Unit(2, {0, 0, 10});
    // Lies 40 units away on the other side of the shot, so it is in range only if distance alone
    // counts and not direction.
    Entity& later = Unit(3, {0, 0, -40});
    Entity& tie = Unit(4, {10, 0, 0});           // as near as `near`, later in order
    Entity& ship = Ship(0, {0, 0, 45});
    // Each search gets a fresh shot, because a shot keeps the target it has found and would not
    // look again.
    auto ranged = [this]() -> Shot& {
        Shot& shot = ShotAt(1, {0, 0, 0});
        shot.reqRange = true;
        return shot;
    };
    // All enemies are in range here, at 10, 40, 10 and 45. The ship is the farthest and still
    // wins, because it comes last.
    EXPECT_EQ(Search(ranged()), &ship);
    ship.SetPosition({0, 0, 60});  // out of range: the last unit in range
    EXPECT_EQ(Search(ranged()), &tie);
    // The range test is strict: a distance of 50 is already outside, which leaves the unit at 40
    // as the last one inside.
    tie.SetPosition({0, 0, 50});  // exactly at the range: out
    EXPECT_EQ(Search(ranged()), &later);

    tie.SetPosition({10, 0, 0});
    // The rock at 1 and the team mate at 2 are nearer but do not count. Two enemies tie at 10, so
    // a later one may replace the best so far only when it is strictly nearer.
    EXPECT_EQ(Search(ShotAt(1, {0, 0, 0})), &near);  // the first of equally near enemies
}

TEST_F(ShotTargetingTest, AShotKeepsItsTargetAndNeverSeeksItsOwnTeamsShip) {
    Ship(0, {0, 0, 5});
    Shot& playersShot = ShotAt(0, {0, 0, 0});
    EXPECT_EQ(Search(playersShot), nullptr);
    // At 300 units this enemy is far beyond the 50 of a ranged search, but reqRange is not set, so
    // distance does not rule it out.
    Entity& enemy = Unit(2, {0, 0, 300});
    EXPECT_EQ(Search(playersShot), &enemy);
    Entity& nearer = Unit(3, {0, 0, 10});
    EXPECT_EQ(Search(playersShot), &enemy);  // kept until it is gone
    scene().Remove(enemy);
    StepFrames(1);
    EXPECT_EQ(Search(playersShot), &nearer);
}

TEST_F(ShotTargetingTest, MinesAndShootableShotsDetonateByTheirRules) {
    Entity& firer = Ship(1, {500, 0, 500});
    Entity& removed = Unit(1, {900, 0, 900});
    // No frame runs after this, so the entity is only marked and can still be reached through a
    // blast's parent.
    scene().Remove(removed);
    enum Kind { Mine, Shootable, Plain };
    const struct {
        const char* what;
        Kind kind;
        // The parent changes the verdict: a team 1 unit leaves a shot with a live firer intact,
        // but sets off one whose firer is null or marked for removal.
        Entity* parent;
        // A function rather than an entity, so that each contact is created only when its row runs
        // and the rows do not fill the scene for one another.
        std::function<Entity&()> other;
        bool detonates;
    } cases[] = {
        {"an enemy unit", Mine, &firer, [&]() -> Entity& { return Unit(2, {}); }, true},
        {"a friendly unit", Mine, &firer, [&]() -> Entity& { return Unit(1, {}); }, false},
        {"its own ship", Mine, &firer, [&]() -> Entity& { return firer; }, false},
        {"a ship of another team", Shootable, &firer, [&]() -> Entity& { return Ship(3, {}); }, true},
        {"an asteroid", Mine, &firer, [&]() -> Entity& { return Rock({}); }, true},
        {"a friendly shot", Mine, &firer, [&]() -> Entity& { return ShotAt(1, {}).GetEntity(); }, true},
        {"anything else", Shootable, &firer, [&]() -> Entity& { return scene().CreateEntity("Crate"); }, false},
        {"an orphan on a friend", Mine, nullptr, [&]() -> Entity& { return Unit(1, {}); }, true},
        {"a removed firer's", Mine, &removed, [&]() -> Entity& { return Unit(1, {}); }, true},
        {"a plain shot", Plain, &firer, [&]() -> Entity& { return Unit(2, {}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shot stands away from the contacts created at the origin, so the position check
        // below tells a blast at the shot from one at the thing it touched.
        Shot& shot = ShotAt(1, {3, 0, 4}, c.parent);
        shot.isMine = c.kind == Mine;
        shot.isShootable = c.kind == Shootable;
        shot.OnTriggerEnter(c.other());
        EXPECT_EQ(shot.GetEntity().IsMarkedForRemoval(), c.detonates);
        std::vector<Entity*> blasts;
        // Blasts of earlier rows are still listed, since no frame has run to take them out; the
        // mark is what separates them from this row's blast.
        for (Entity* e : scene().Entities())
            if (e->Get<Explosion>() && !e->IsMarkedForRemoval()) blasts.push_back(e);
        // Stops the test on a mismatch, because blasts[0] is read next and must exist.
        ASSERT_EQ(blasts.size(), c.detonates ? 1u : 0u);
        if (c.detonates) {
            EXPECT_EQ(blasts[0]->Position(), Vec3(3, 0, 4));
            EXPECT_EQ(blasts[0]->Get<Explosion>()->parent.Get(), c.parent);  // the firer is credited
            scene().Remove(*blasts[0]);
        }
    }
}

TEST_F(ShotTargetingTest, WithoutAnExplosionADetonationOnlyRemovesTheShot) {
    Shot& mine = ShotAt(1, {}, nullptr);
    mine.isMine = true;
    mine.explosion = nullptr;
    // Counted with the mine already in the scene. The mine is only marked by its detonation and
    // still counts afterwards, so a blast would show as before + 2.
    const size_t before = scene().EntityCount();
    mine.OnTriggerEnter(Rock({}));
    EXPECT_TRUE(mine.GetEntity().IsMarkedForRemoval());
    EXPECT_EQ(scene().EntityCount(), before + 1);  // the rock only
}

}  // namespace
}  // namespace sh
