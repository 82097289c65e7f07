// A whole match headless: map generation with small settings and a fixed seed, 400 game seconds of
// units trading and fighting. Trades are paid, fights happen, units buy upgrades, no carrier keeps
// more fighters than the cap, every unit stays at a finite position, nothing is logged as a fault,
// and the same seed replays the same summary.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/AIUnit.h"
#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "content/Content.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/ai/AIUnitProbe.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

constexpr int kUnitCap = 4;

class MatchTest : public test::EngineTest {
protected:
    // Plays one match from a fresh engine; the summary at its end.
    std::string Play() {
        RestartEngine();
        content::Register(engine());
        engine().SetRandom(std::make_unique<SeededRandom>(7));
        Settings& settings = engine().GetSettings();
        settings.SetInt(setting::NumStations.name, 6);
        settings.SetInt(setting::NumAsteroids.name, 3);
        settings.SetInt(setting::NumCarriers.name, 3);
        settings.SetInt(setting::AIUnitCap.name, kUnitCap);
        settings.SetInt(setting::TipsSeen.name, 0);  // each run a first match, its tips too
        engine().LoadScene("MainLevel");
        for (int second = 0; second < 400; ++second) {
            AdvanceSeconds(1.0, 1.0f / 30.0f);
            for (Entity* e : scene().FindAllWithTag("Bot")) {
                const Vec3 p = e->Position();
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << e->Name();
                EXPECT_LE(AIUnitProbe(*e->Get<AIUnit>()).fighterCount(), static_cast<size_t>(kUnitCap));
            }
        }
        return content::DescribeMatch(engine());
    }
};

TEST_F(MatchTest, FourHundredSecondsOfTradeAndFightsReplayWithTheirSeed) {
    const std::string summary = Play();
    int delivered = 0, kills = 0, upgrades = 0;
    for (const auto& [team, record] : SceneRecord<TeamLedger>(scene()).Teams()) {
        delivered += record.cratesDelivered;
        kills += record.kills;
        upgrades += record.upgrades;
    }
    EXPECT_GT(delivered, 0) << summary;
    EXPECT_GT(kills, 0) << summary;
    EXPECT_GT(upgrades, 0) << summary;
    for (const LogLine& line : logLines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    EXPECT_EQ(Play(), summary);
}

}  // namespace
}  // namespace sh
