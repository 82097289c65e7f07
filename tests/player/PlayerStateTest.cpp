// The ship's creation values, start-up step and instruments: credits, high score, the weapon label
// and the screen sections that steering uses.
#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/player/ShipRig.h"

namespace sh::test {
namespace {

int HighScore(Engine& engine) { return setting::HighScore.Read(engine.GetSettings()); }

TEST_F(ShipTest, StartUpFillsTheTableTakesTwoThousandCreditsAndHalvesTheSpeed) {
    PlayerProbe p = probe();
    EXPECT_EQ(rig.hud->coinCount->text, "2000");
    EXPECT_EQ(rig.ship->credits(), 2000);
    EXPECT_GE(HighScore(engine()), 2000);
    EXPECT_EQ(p.speed(), 25.0f);
    EXPECT_EQ(p.weaponAmmo(), (std::map<std::string, int>{{"Blaster", 100}, {"Mine", 2}, {"Missiles", 100}, {"Plasma", 100}}));
    EXPECT_EQ(rig.hud->weaponText->text, "Blaster: 100");
    EXPECT_EQ(rig.ship->crateType(), 0);
    EXPECT_FALSE(rig.ship->shield->ActiveSelf());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
}

TEST_F(ShipTest, TheHighScoreFollowsTheBestMatchScoreAndSurvivesARestart) {
    for (int i = 0; i < 3; ++i) rig.ship->AddEnemyDestroyed();
    EXPECT_EQ(HighScore(engine()), 2003);
    rig.ship->AddCredits(-1500);
    EXPECT_EQ(rig.hud->coinCount->text, "500");
    EXPECT_EQ(rig.ship->Score(), 503);
    EXPECT_EQ(HighScore(engine()), 2003);
    RestartEngine();
    EXPECT_EQ(HighScore(engine()), 2003);
}

TEST_F(ShipTest, AnEnergyWeaponShowsEnergyWhateverItsTableEntry) {
    rig.plasma->available = true;
    probe().weaponAmmo()["Plasma"] = 0;
    probe().SwitchWeapon();
    EXPECT_EQ(rig.hud->weaponText->text, "Plasma: Energy");
}

TEST_F(ShipTest, TheDeadZoneIsTheMiddleSectionOfTheScreenAndFollowsAResize) {
    engine().GetScreen() = {1920, 1080};
    LoadEmptyScene(ShipRig::Builder(engine(), rig));
    StepFrames(2);  // the scene changes at the end of the first frame and starts in the second
    const PlayerProbe p = probe();
    EXPECT_EQ(p.xSectionSize(), 147);
    EXPECT_EQ(p.ySectionSize(), 154);
    EXPECT_EQ(p.xBoundLeft(), 882);
    EXPECT_EQ(p.xBoundRight(), 1029);
    EXPECT_EQ(p.yBoundUp(), 462);
    EXPECT_EQ(p.yBoundDown(), 616);

    engine().GetScreen() = {640, 480};  // a resize moves the dead zone with the screen
    StepFrames(1);
    EXPECT_EQ(probe().xSectionSize(), 49);
    EXPECT_EQ(probe().xBoundLeft(), 294);
    EXPECT_EQ(probe().xBoundRight(), 343);
    EXPECT_EQ(probe().yBoundUp(), 204);
    EXPECT_EQ(probe().yBoundDown(), 272);
}

}  // namespace
}  // namespace sh::test
