// The built-in pilot trades: over a short match it catches crates and is paid for delivering one,
// with nothing but the keys and the mouse a person has; on a paused screen it holds nothing. Its
// plan: it buys the next thing on its list through the screens once it can afford it, repairs under
// 40 % hull, and retreats rather than fights while low.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "ai/AIUnit.h"
#include "engine/math/Math.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "stations/SpaceStation.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "ui/UpgradeBtn.h"

namespace sh {
namespace {

class AutopilotTest : public test::EngineTest {
protected:
    Player& StartMatch() {
        content::Register(engine());
        engine().SetRandom(std::make_unique<SeededRandom>(3));
        engine().GetSettings().SetInt(setting::NumCarriers.name, 2);
        engine().LoadScene("MainLevel");
        platform().routeInput = true;  // the pilot's keys go through the bindings, as a person's
        platform().unseen = true;
        platform().script = [this](Input& in, long long) { pilot.Fly(engine(), in); };
        StepFrames(1);
        return *scene().FindBehaviour<Player>();
    }

    bool Bought(const char* button) { return Named(button).Get<UpgradeBtn>()->bought; }
    bool DialogOpen() { return engine().GetClock().TimeScale() == 0.0f; }

    Autopilot pilot;
};

TEST_F(AutopilotTest, CatchesCratesAndIsPaidForDeliveringThem) {
    const Player& ship = StartMatch();
    int caught = 0;
    int delivered = 0;  // a station's payment is the only one of exactly its size
    int cargo = ship.crateType();
    int credits = ship.credits();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        StepFrames(1);
        caught += ship.crateType() != 0 && ship.crateType() != cargo;
        delivered += ship.credits() - credits == SpaceStation::kDeliveryPay;
        cargo = ship.crateType();
        credits = ship.credits();
    }
    EXPECT_GE(caught, 2) << "delivered " << delivered;
    EXPECT_GE(delivered, 1) << "caught " << caught;
    for (const LogLine& line : logLines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(AutopilotTest, BuysTheNextUpgradeOnceItCanAffordItThroughTheScreens) {
    Player& ship = StartMatch();
    StepFrames(8);  // 2000 credits: the shield first, a click at a time
    EXPECT_TRUE(Bought("Armour1"));
    EXPECT_EQ(ship.credits(), 500);
    EXPECT_FALSE(DialogOpen());
    StepFrames(30);
    EXPECT_FALSE(Bought("Plasma1"));  // 700: saving for it
    EXPECT_EQ(ship.credits(), 500);
    ship.AddCredits(200);
    StepFrames(8);
    EXPECT_TRUE(Bought("Plasma1"));
    EXPECT_EQ(ship.credits(), 0);
    EXPECT_FALSE(DialogOpen());
    EXPECT_NE(pilot.LastStep(), Autopilot::Step::Shop);
}

TEST_F(AutopilotTest, RepairsUnderFortyPercentAndRetreatsWhileItCannot) {
    Player& ship = StartMatch();
    PlayerProbe(ship).curHealth() = 100.0f;  // a third: the repair comes before the shield
    StepFrames(8);
    EXPECT_EQ(ship.Health(), 300.0f);
    EXPECT_EQ(ship.credits(), 500);
    EXPECT_FALSE(Bought("Armour1"));

    // Low again with no credits for a repair, an enemy ahead: it trades on rather than fight.
    PlayerProbe(ship).curHealth() = 100.0f;
    const Vec3 ahead = ship.GetEntity().Position() + ship.GetEntity().Forward() * 60.0f;
    AIUnit& enemy = *scene().Spawn(*engine().Templates().Find("Fighter"), ahead, math::kIdentity).Get<AIUnit>();
    enemy.team = 1;
    StepFrames(2);
    EXPECT_EQ(pilot.LastStep(), Autopilot::Step::Retreat);
    EXPECT_EQ(ship.credits(), 500);
    PlayerProbe(ship).curHealth() = 150.0f;  // half: still recovering
    StepFrames(1);
    EXPECT_EQ(pilot.LastStep(), Autopilot::Step::Retreat);
    PlayerProbe(ship).curHealth() = 200.0f;  // two thirds: back in the fight
    StepFrames(1);
    EXPECT_EQ(pilot.LastStep(), Autopilot::Step::Fight);
}

TEST_F(AutopilotTest, HoldsNothingWhileTimeStands) {
    StartMatch();
    StepFrames(60);
    engine().GetClock().SetTimeScale(0.0f);
    Input& in = input();
    in.BeginFrame();
    pilot.Fly(engine(), in);
    EXPECT_TRUE(in.KeysHeld().empty());
    EXPECT_FALSE(in.MousePresent());
}

}  // namespace
}  // namespace sh
