// Asteroid fields and rocks: the field places its rocks in turn from a random template and goes;
// rocks break at 0 health or below, into gold when shot or blasted and without it when rammed;
// plain shots of any firer are consumed, mines and gold do nothing, a broken rock takes no more.
#include <gmock/gmock.h>

#include "combat/Asteroid.h"
#include "combat/AsteroidDropper.h"
#include "combat/CreditPickup.h"
#include "combat/Explosion.h"
#include "combat/Shot.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "tests/support/Fixture.h"

namespace sh {

struct AsteroidProbe {
    static void TakeDamage(Asteroid& rock, int damage, bool hasGold) { rock.TakeDamage(damage, hasGold); }
};

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AsteroidTest : public test::EngineTest {
protected:
    void SetUp() override {
        LoadEmptyScene();
        Templates().Add({"Dust", {}, {}, {}});
        Templates().Add({"Spark", {}, {}, {}});
        Templates().Add({"Gold", {}, {}, [](Entity& e) {
                             e.Add<CreditPickup>();
                             Collider::AddSphere(e, 0.5f, true);
                         }});
        for (const char* name : {"Rock0", "Rock1", "Rock2"}) rocks.push_back(&Templates().Add({name, {}, {}, {}}));
    }
    TemplateRegistry& Templates() { return engine().Templates(); }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        // Entities already marked for removal are skipped, so a name disappears from the result as
        // soon as its entity is condemned. The scene's order is kept, which the field test relies
        // on.
        for (Entity* e : engine().CurrentScene()->Entities())
            if (!e->IsMarkedForRemoval()) out.push_back(e->Name());
        return out;
    }
    size_t Count(const std::string& name) {
        const std::vector<std::string> names = Names();
        // The match is exact: counting "Rock" does not include "Rock0" to "Rock2".
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }

    // A rock of radius 2 at the origin with three drop points at different heights.
    Asteroid& Rock(int health = 5) {
        Entity& e = scene().CreateEntity("Rock");
        Asteroid& rock = e.Add<Asteroid>();
        rock.health = health;
        rock.explosion = Templates().Find("Dust");
        rock.drop = Templates().Find("Gold");
        // The rock is solid and has no body; whatever is to hit it must bring its own movement.
        Collider::AddSphere(e, 2.0f, false);
        // The heights 1, -2 and 4 differ from 0 on purpose for the gold check, which expects the
        // same x and z with y flattened to 0.
        const Vec3 points[] = {{3, 1, 0}, {-3, -2, 0}, {0, 4, 3}};
        for (const Vec3& p : points) {
            Entity& point = scene().CreateEntity("DropPoint", &e);
            point.SetLocalPosition(p);
            rock.dropPoints.push_back(&point);
        }
        return rock;
    }
    // A trigger flying into the rock from x = -6 (it touches within two frames).
    Entity& Incoming(const std::string& name) {
        Entity& e = scene().CreateEntity(name);
        e.SetPosition({-6, 0, 0});
        // Contact needs the centres within 3 units (radii 2 + 1). At 2 units a frame the trigger
        // is at -4 after one frame, still clear, and at -2 after the second, overlapping.
        e.Add<Body>().velocity = {120, 0, 0};
        Collider::AddSphere(e, 1.0f, true);
        return e;
    }
    Shot& IncomingShot(int team, bool isMine = false) {
        Shot& shot = Incoming("Shot").Add<Shot>();
        shot.team = team;
        shot.damage = 7;
        shot.isMine = isMine;
        shot.explosion = Templates().Find("Spark");
        return shot;
    }
    std::vector<Vec3> GoldPositions() {
        std::vector<Vec3> out;
        // Unlike Names(), this does not skip entities marked for removal, so call it after a frame
        // has been stepped.
        for (Entity* e : engine().CurrentScene()->Entities())
            if (e->Name() == "Gold") out.push_back(e->Position());
        return out;
    }

    std::vector<const Template*> rocks;
};

TEST_F(AsteroidTest, AFieldPlacesTheTemplatesInTurnFromARandomOneThenLeavesItsEffect) {
    Entity& e = scene().CreateEntity("Field");
    e.SetPosition({100, 0, 50});
    AsteroidDropper& field = e.Add<AsteroidDropper>();
    field.asteroids = rocks;
    field.explosion = Templates().Find("Dust");
    for (int i = 0; i < 5; ++i) {
        Entity& p = scene().CreateEntity("DropPosition", &e);
        p.SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
        p.SetLocalRotation(math::Euler(0, 30.0f * static_cast<float>(i), 0));
        field.dropPositions.push_back(&p);
    }
    // The scripted draw picks index 2 as the first template; the following positions count on and
    // wrap round: 2, 0, 1, 2, 0.
    random().PushInt(2);
    StepFrames(1);
    EXPECT_EQ(random().PendingInts(), 0u);
    // The exact list also shows that the field and its five child positions are gone after one
    // frame.
    EXPECT_THAT(Names(), ElementsAre("Rock2", "Rock0", "Rock1", "Rock2", "Rock0", "Dust"));
    const std::vector<Entity*>& all = scene().Entities();
    for (size_t i = 0; i < 5; ++i) {
        const float f = static_cast<float>(i);
        EXPECT_EQ(all[i]->Position(), Vec3(100.0f + 10.0f * f, 0, 50));
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(all[i]->Rotation(), math::Euler(0, 30.0f * f, 0))), 1.0f, 1e-5f);
    }
    EXPECT_EQ(all.back()->Position(), Vec3(100, 0, 50));
}

TEST_F(AsteroidTest, AFieldWithoutPositionsOrTemplatesOnlyShowsItsEffect) {
    // The first pass has templates but no positions, the second a position but no templates. Only
    // the second logs a line.
    for (bool withRocks : {true, false}) {
        Entity& e = scene().CreateEntity("Field");
        AsteroidDropper& field = e.Add<AsteroidDropper>();
        field.explosion = Templates().Find("Dust");
        if (withRocks) {
            field.asteroids = rocks;
        } else {
            field.dropPositions.push_back(&scene().CreateEntity("DropPosition", &e));
        }
        StepFrames(1);
        EXPECT_EQ(Count("Field"), 0u);
        EXPECT_EQ(Count("Dust"), 1u);
        EXPECT_EQ(Count("Rock0") + Count("Rock1") + Count("Rock2"), 0u);
        EXPECT_EQ(logLines().size(), withRocks ? 0u : 1u);
        // The effect must be gone before the next pass, which again expects exactly one "Dust".
        scene().Remove(*scene().FindByName("Dust"));
        StepFrames(1);
    }
}

TEST_F(AsteroidTest, ARockBreaksAtZeroOrBelowAndGoldFallsOnTheBattlePlane) {
    struct Case {
        int damage;
        bool breaks;
    };
    // From 5 health, damage 4 leaves 1, 5 leaves 0 and 9 would leave -4; the last two break the
    // rock.
    for (const Case c : {Case{4, false}, Case{5, true}, Case{9, true}}) {
        Asteroid& rock = Rock(5);
        EntityRef self = &rock.GetEntity();
        AsteroidProbe::TakeDamage(rock, c.damage, true);
        StepFrames(1);
        EXPECT_EQ(!self, c.breaks) << c.damage;
        // The rock reference may be used only on this branch; in the other cases its entity has
        // been removed.
        if (!c.breaks) {
            EXPECT_EQ(rock.health, 1);
            scene().Remove(rock.GetEntity());
            StepFrames(1);
            continue;
        }
        EXPECT_EQ(Count("Dust"), 1u);
        EXPECT_THAT(GoldPositions(), ElementsAre(Vec3(3, 0, 0), Vec3(-3, 0, 0), Vec3(0, 0, 3)));
        // The loop walks a copy, so removals cannot disturb the iteration if they change the
        // scene's own list.
        for (Entity* e : std::vector<Entity*>(scene().Entities())) scene().Remove(*e);
        StepFrames(1);
    }
}

TEST_F(AsteroidTest, AShotOfAnyTeamIsConsumedWithItsExplosionAndLeavesGold) {
    for (int team : {0, 3}) {
        // Health equals the shot's damage of 7, so a single hit brings it to exactly 0.
        Rock(7);
        EntityRef shot = &IncomingShot(team).GetEntity();
        StepFrames(3);
        EXPECT_FALSE(shot);
        EXPECT_EQ(Count("Spark"), 1u);
        EXPECT_EQ(scene().FindByName("Spark")->Position().x, -2.0f);  // where the shot was
        EXPECT_EQ(Count("Rock"), 0u) << team;
        EXPECT_EQ(GoldPositions().size(), 3u);
        for (Entity* e : std::vector<Entity*>(scene().Entities())) scene().Remove(*e);
        StepFrames(1);
    }
}

TEST_F(AsteroidTest, ABlastWearsItDownAndABrokenRockTakesNoSecondHit) {
    // One blast leaves 25 - 20 = 5 health and the second takes it below 0, so both are needed, yet
    // only one effect and one set of gold may appear.
    Rock(25);
    for (int i = 0; i < 2; ++i) Incoming("Blast").Add<Explosion>().damage = 20;  // both arrive in one step
    StepFrames(3);
    EXPECT_EQ(Count("Rock"), 0u);
    EXPECT_EQ(Count("Dust"), 1u);
    EXPECT_EQ(GoldPositions().size(), 3u);
}

TEST_F(AsteroidTest, ARamBreaksItWithoutGoldAndGoldMinesAndItsOwnShotsDoNothing) {
    // With 5 health, either shot's damage of 7 would break the rock if it counted.
    Asteroid& rock = Rock(5);
    Entity& gold = Incoming("Gold");
    gold.Add<CreditPickup>();
    Collider::AddSphere(gold, 1.0f, false);  // even a solid pickup does not ram it
    IncomingShot(2, true);
    Shot& own = IncomingShot(2);
    // The rock is recorded as the firer here, which is what sets this shot apart from the one that
    // breaks a rock in the earlier test.
    own.parent = &rock.GetEntity();
    StepFrames(3);
    EXPECT_EQ(rock.health, 5);
    // The rock leaves the mine alone; the mine goes off by its own rule, and its blast here is a
    // visual-only spark. The rock's own shot flies on.
    EXPECT_EQ(Count("Shot"), 1u);
    EXPECT_EQ(Count("Spark"), 1u);

    Entity& ship = scene().CreateEntity("Ship");
    ship.SetPosition({0, 0, -8});
    ship.Add<Body>().velocity = {0, 0, 120};
    // A solid collider makes this a ram. From z = -8 it reaches -2 on the third frame, within the
    // contact distance of 3.
    Collider::AddSphere(ship, 1.0f, false);
    StepFrames(3);
    EXPECT_EQ(Count("Rock"), 0u);
    EXPECT_EQ(Count("Dust"), 1u);
    EXPECT_EQ(Count("Gold"), 1u);  // only the pickup that flew in
}

}  // namespace
}  // namespace sh
