// The built-in pilot trades: over a short match it catches crates and is paid for delivering one,
// with nothing but the keys and the mouse a person has; on a paused screen it holds nothing.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "stations/SpaceStation.h"
#include "tests/support/Fixture.h"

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
