// The authored carriers in a running scene: each launches a fighter of its own team at 2 s and then
// every 10 s, and every unit's hull bar is drawn in the GUI pass.
#include <gtest/gtest.h>

#include "ai/AIUnit.h"
#include "ai/TeamSummary.h"
#include "content/Content.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "tests/support/Fixture.h"

namespace sh::test {
namespace {

// Puts two authored carriers of different teams in an otherwise empty scene and watches them by
// stepping simulated time. SetUp registers the content, adds a camera, then spawns the carriers
// without stepping a frame, so their start-up runs in the test's own first frame. The timing test
// reads the field through FightersByCarrier, then the team summary and the GUI commands of the
// last frame; the other inspects what the carrier template holds.
class UnitsSceneTest : public EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        LoadEmptyScene([](Scene& s) {
            Entity& eye = s.CreateEntity("MainCamera");
            eye.SetTag("MainCamera");
            eye.SetPosition({0, 300, 0});
            // A quarter turn about x points the camera straight down from a height of 300, so the
            // units on the y = 0 plane lie in front of it and their bars can be drawn.
            eye.SetRotation(math::Euler(90.0f, 0.0f, 0.0f));
            eye.Add<Camera>();
        });
        StepFrames(1);
        const Template& model = *engine().Templates().Find("Carrier");
        for (int team : {2, 5}) {
            // Team 2 lands at x = -200 and team 5 at x = 100, 300 apart.
            Entity& e = scene().Spawn(model, {team * 100.0f - 400.0f, 0, 0}, math::kIdentity);  // out of each other's range
            e.Get<AIUnit>()->SetTeam(team);
            carriers.push_back(e.Get<AIUnit>());
        }
    }
    // Fighters on the field by carrier, each checked to be in its carrier's team.
    std::vector<int> FightersByCarrier() {
        std::vector<int> counts(carriers.size());
        for (Entity* e : scene().FindAllWithTag("Bot")) {
            // Carriers carry the "Bot" tag too, but their parent is neither carrier, so they add
            // to no count. The counts follow the order of `carriers`.
            const AIUnit* unit = e->Get<AIUnit>();
            for (size_t i = 0; i < carriers.size(); ++i)
                if (unit->parent().Get() == &carriers[i]->GetEntity()) {
                    EXPECT_EQ(unit->team, carriers[i]->team);
                    ++counts[i];
                }
        }
        return counts;
    }
    std::vector<AIUnit*> carriers;
};

TEST_F(UnitsSceneTest, CarriersLaunchFightersOfTheirTeamEveryTenSecondsFromTwoOn) {
    // Each launch is bracketed by a check just before and just after it: 1.95 and 2.1 around 2 s,
    // 11.95 and 12.1 around 12 s. The last step, 35.0, shows nothing extra comes after the fourth
    // launch at 32 s.
    const struct {
        double until;
        int fighters;
    } steps[] = {{1.95, 0}, {2.1, 1}, {11.95, 1}, {12.1, 2}, {22.1, 3}, {32.1, 4}, {35.0, 4}};
    double now = 0.0;
    for (const auto& s : steps) {
        // The steps hold absolute times while AdvanceSeconds takes a duration, hence the
        // difference.
        AdvanceSeconds(s.until - now);
        now = s.until;
        SCOPED_TRACE(now);
        EXPECT_EQ(FightersByCarrier(), (std::vector<int>{s.fighters, s.fighters}));
    }
    EXPECT_EQ(DescribeTeams(scene()),
              "team 2: carrier 1/1, fighters 4 alive, 4 launched, 0 lost, kills 0, crates delivered 0, credits earned 0, "
              "upgrades 0\n"
              "team 5: carrier 1/1, fighters 4 alive, 4 launched, 0 lost, kills 0, crates delivered 0, credits earned 0, "
              "upgrades 0\n");

    // One hull bar per unit (no shield bought yet), two strips each.
    const size_t units = scene().FindAllWithTag("Bot").size();
    EXPECT_EQ(units, 10u);
    size_t strips = 0;
    // Undamaged units have a contrast strip of width 0 that is still issued as a command, so
    // strips are recognised by their height of 4 and an upper bound on the width: 10 units give
    // 20.
    for (const GuiCommand& c : platform().LastGui().Commands())
        if (c.texture && c.rect.width <= 40.0f && c.rect.height == 4.0f) ++strips;
    EXPECT_EQ(strips, 2 * units);
}

TEST_F(UnitsSceneTest, TheCarrierIsAuthoredAsTheBattleNeedsIt) {
    const AIUnit& c = *carriers[0];
    EXPECT_TRUE(c.isCarrier);
    EXPECT_EQ(c.GetEntity().Tag(), "Bot");
    EXPECT_GE(c.teamMaterials.size(), 6u);
    EXPECT_EQ(c.drops.size(), 2u);
    EXPECT_EQ(c.mainWeaponShots.size(), 3u);
    for (const Template* t : c.mainWeaponShots) EXPECT_NE(t, nullptr);
    for (const auto* points : {&c.dropPoints, &c.firePoints})
        for (const EntityRef& p : *points) EXPECT_EQ(p->Position().y, 0.0f);
    EXPECT_NE(c.goldDrop, nullptr);
    EXPECT_NE(c.crateModel, nullptr);
    EXPECT_NE(c.explosion, nullptr);
    const Body* body = c.GetEntity().Get<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->kinematic);
    for (const Collider* collider : c.GetEntity().GetAll<Collider>()) EXPECT_TRUE(collider->IsTrigger());
    for (const Template* t : c.drops) {
        Entity& fighter = scene().Spawn(*t, {0, 0, 0}, math::kIdentity);
        EXPECT_EQ(fighter.Tag(), "Bot");
        EXPECT_FALSE(fighter.Get<AIUnit>()->dropPoints.empty());
    }
}

}  // namespace
}  // namespace sh::test
