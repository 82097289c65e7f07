// A unit's start-up, teams, and a carrier's launching and tracking of its fighters.
#include <gtest/gtest.h>

#include "tests/ai/UnitRig.h"

namespace sh::test {
namespace {

// Checks what a unit has after start-up, then drives a carrier's launches by hand or by the clock.
// A carrier takes one draw at start-up for its first template, and each launch takes two more, for
// attack mode and drop point, so the order in which tests queue numbers matters. A launched
// fighter gets its team, parent and mode from the carrier and counts against the carrier's cap
// until SetUnitDestroyed reports it.
TEST_F(UnitTest, StartUpTakesTheHullAsCapacityHidesTheShieldAndOffersEveryUpgrade) {
    AIUnit& unit = SpawnFighter();
    AIUnitProbe p(unit);
    EXPECT_EQ(p.maxHealth(), 50.0f);
    EXPECT_FALSE(unit.shield->ActiveSelf());
    EXPECT_EQ(p.upgradesAvailable(),
              (std::vector<UpgradeType>{UpgradeType::Shield, UpgradeType::Shot, UpgradeType::Tactical}));
    EXPECT_EQ(unit.healthBar->Status(), 100.0f);
    EXPECT_EQ(unit.shieldBar->Status(), 100.0f);
    for (const char* call : {"DeployFighter", "FindStations", "FindEnemies", "FireShot", "RechargeShield",
                             "DeliverTransactionTimeout", "ResetSpeed"})
        EXPECT_TRUE(unit.HasCall(call)) << call;
}

// The upper bound moves with the material list: team 5 is accepted with 6 materials and refused
// with 5. Zero and negative numbers are refused as well.
TEST_F(UnitTest, ATeamIsValidFromOneToTheMaterialCountMinusOne) {
    const struct {
        int materials;
        int team;
        bool valid;
    } cases[] = {{6, 1, true}, {6, 5, true}, {6, 6, false}, {5, 4, true}, {5, 5, false}, {6, 0, false}, {6, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.materials << " materials, team " << c.team);
        AIUnit& unit = SpawnFighter();
        unit.teamMaterials.resize(static_cast<size_t>(c.materials));
        // Starts from a team valid for both list sizes, so a refused call shows as the 3 being
        // kept, in the field and on the marks. The log is then cleared so that only the call under
        // test can have written the message.
        unit.SetTeam(3);
        ClearLog();
        unit.SetTeam(c.team);
        const int expected = c.valid ? c.team : 3;
        EXPECT_EQ(unit.team, expected);
        for (const EntityRef& mark : unit.teamMarks)
            EXPECT_EQ(mark->Get<MeshRenderer>()->material.baseColor, TeamColour(expected).baseColor);
        EXPECT_EQ(Logged(LogLevel::Info, "Invalid team: " + std::to_string(c.team)), !c.valid);
    }
}

TEST_F(UnitTest, TheFighterCapIsTheStoredSettingTenWhenAbsent) {
    AIUnit& standard = Spawn(*carrier);
    EXPECT_EQ(AIUnitProbe(standard).unitCap(), 10);

    // Stored before the second carrier is spawned. With a cap of 0, even an empty list of fighters
    // is already full.
    engine().GetSettings().SetInt("AIUnitCap", 0);
    AIUnit& grounded = Spawn(*carrier);
    AIUnitProbe(grounded).DeployFighter();
    EXPECT_EQ(AIUnitProbe(grounded).fighterCount(), 0u);
    EXPECT_TRUE(Named("FighterA").empty());
}

TEST_F(UnitTest, FightersFollowTheTemplatesInTurnFromARandomStart) {
    random().PushInt(2);  // first template: FighterC
    AIUnit& unit = Spawn(*carrier);
    unit.SetTeam(4);
    AIUnitProbe p(unit);
    std::vector<std::string> launched;
    for (int i = 0; i < 4; ++i) {
        random().PushInt(0);
        random().PushInt(0);
        // The count before the launch is the index of the first entity added, which is the fighter
        // itself.
        const size_t before = scene().EntityCount();
        p.DeployFighter();
        launched.push_back(scene().Entities()[before]->Name());
    }
    EXPECT_EQ(launched, (std::vector<std::string>{"FighterC", "FighterA", "FighterB", "FighterC"}));
    EXPECT_EQ(p.fighterCount(), 4u);
    EXPECT_EQ(Ledger(4).fightersLaunched, 4);
}

// Attack mode needs a roll above 85, as the neighbouring cases 85 and 86 show. The roll must be
// queued before the point, because the launch takes its draws in that order; swapped, the 85 would
// be used to choose a drop point.
TEST_F(UnitTest, ALaunchRollsAttackModeFirstThenPicksTheDropPoint) {
    random().PushInt(0);
    AIUnit& unit = Spawn(*carrier);
    unit.SetTeam(2);
    const struct {
        int roll;
        int point;
        bool attacks;
    } cases[] = {{85, 1, false}, {86, 2, true}, {0, 0, false}, {99, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        random().PushInt(c.roll);
        random().PushInt(c.point);
        const size_t before = scene().EntityCount();
        AIUnitProbe(unit).DeployFighter();
        Entity& fighter = *scene().Entities()[before];
        AIUnit& launched = *fighter.Get<AIUnit>();
        EXPECT_EQ(AIUnitProbe(launched).attackMode(), c.attacks);
        EXPECT_EQ(launched.team, 2);
        EXPECT_EQ(launched.parent().Get(), &unit.GetEntity());
        EXPECT_EQ(fighter.Position(), unit.dropPoints[static_cast<size_t>(c.point)]->Position());
    }
    StepFrames(1);  // the fighters' own start-up keeps what the carrier set
    for (Entity* e : scene().FindAllWithTag("Bot")) {
        if (e != &unit.GetEntity()) {
            EXPECT_EQ(e->Get<AIUnit>()->team, 2);
        }
    }
}

TEST_F(UnitTest, ALaunchWithoutTemplatesOrDropPointsIsSkippedBeforeAnyDraw) {
    for (bool noTemplates : {true, false}) {
        random().PushInt(0);
        AIUnit& unit = Spawn(*carrier);
        if (noTemplates)
            unit.drops.clear();
        else
            unit.dropPoints.clear();
        random().PushInt(7);
        // Compared with itself and not with 1, because the 7 left unused by the first pass is
        // still queued: the second carrier's start-up takes it, and the 0 queued for that start-up
        // stays behind.
        const size_t pending = random().PendingInts();
        AIUnitProbe(unit).DeployFighter();
        EXPECT_EQ(random().PendingInts(), pending);
        EXPECT_EQ(AIUnitProbe(unit).fighterCount(), 0u);
    }
}

TEST_F(UnitTest, TheCapCountsFightersUntilTheirCarrierHearsOfThemOnceAndWarnsOfASecondReport) {
    engine().GetSettings().SetInt("AIUnitCap", 2);
    random().PushInt(0);
    AIUnit& unit = Spawn(*carrier);
    AIUnitProbe p(unit);
    for (int i = 0; i < 3; ++i) p.DeployFighter();
    EXPECT_EQ(p.fighterCount(), 2u);
    // The carrier carries the Bot tag too and was made first, so index 1 is the first fighter
    // launched.
    Entity& first = *scene().FindAllWithTag("Bot")[1];

    // The fighter itself stays in the scene; the report alone frees its place under the cap, which
    // lets the later launch bring the count back to 2.
    unit.SetUnitDestroyed(first);
    EXPECT_EQ(p.fighterCount(), 1u);
    EXPECT_FALSE(Logged(LogLevel::Warning, "AI Unit destroyed but did not exist in database"));
    unit.SetUnitDestroyed(first);
    EXPECT_EQ(p.fighterCount(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "AI Unit destroyed but did not exist in database"));
    p.DeployFighter();
    EXPECT_EQ(p.fighterCount(), 2u);
}

// The clock is read just either side of the first launch: none at 1.95 s, one at 2.05 s, and the
// second, due at 12 s, is there by 12.05 s.
TEST_F(UnitTest, ACarrierLaunchesEveryTenSecondsFromTwoSecondsOn) {
    random().PushInt(0);
    AIUnit& unit = Spawn(*carrier);
    AdvanceSeconds(1.95);
    EXPECT_EQ(AIUnitProbe(unit).fighterCount(), 0u);
    AdvanceSeconds(0.1);
    EXPECT_EQ(AIUnitProbe(unit).fighterCount(), 1u);
    AdvanceSeconds(10.0);
    EXPECT_EQ(AIUnitProbe(unit).fighterCount(), 2u);
}

}  // namespace
}  // namespace sh::test
