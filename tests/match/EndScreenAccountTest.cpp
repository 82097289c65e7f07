// The end screens' account of the match: its figures are the headless summary's, from the ship
// and the teams' record, and a score above the best before the battle is marked.
#include <gtest/gtest.h>

#include "combat/Combatant.h"
#include "content/Content.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "tests/support/Fixture.h"
#include "ui/MatchAccount.h"
#include "ui/PauseCanvas.h"

namespace sh {
namespace {

// Plays short battles to a chosen end and compares the result as the MatchAccount struct, the
// overlay's text and the summary's lines. Tests load the scene themselves, because settings such
// as the carrier count and the high score are written before the battle begins. A separate group
// checks how PlayTime formats seconds.
class EndScreenAccountTest : public test::EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        // Two carriers with one destroyed keep the count of losses distinct from the total.
        engine().GetSettings().SetInt(setting::NumCarriers.name, 2);
    }
    Player& Ship() { return *scene().FindBehaviour<Player>(); }
    std::string Account() { return scene().FindBehaviour<PauseCanvas>()->accountText->text; }
    bool SummaryHas(const std::string& line) {
        // The added line break stops "kills: 1" from matching "kills: 10".
        return content::DescribeMatch(engine()).find(line + "\n") != std::string::npos;
    }
};

TEST_F(EndScreenAccountTest, TheVictoryScreensFiguresAreTheSummarys) {
    engine().LoadScene("MainLevel");
    AdvanceSeconds(65.0);
    Ship().AddCredits(300);          // gold
    Ship().PackageDelivered(100);    // a crate paid for
    // The balance becomes 2000 + 300 + 100 - 150 = 2250, while earnings count the additions alone:
    // 400.
    Ship().AddCredits(-150);         // a purchase is not earned back
    Entity* carrier = nullptr;
    for (Entity* bot : scene().FindAllWithTag("Bot"))
        if (!carrier && bot->Name().find("Carrier") != std::string::npos) carrier = bot;
    ASSERT_NE(carrier, nullptr);
    // Damage far beyond any hull destroys it in one hit, and passing the ship as the source is
    // what credits the kill to the player.
    carrier->Get<Combatant>()->TakeHit(100000, Ship().GetEntity().Ref());
    StepFrames(1);
    Ship().EndGame(true);

    const MatchAccount a = content::ReadAccount(scene());
    EXPECT_EQ(a.kills, 1);
    EXPECT_EQ(a.cratesDelivered, 1);
    EXPECT_EQ(a.creditsEarned, 400);
    EXPECT_EQ(a.carriersByShip, 1);
    EXPECT_EQ(a.carriersDestroyed, 1);
    EXPECT_EQ(a.carriers, 2);
    // The score adds one point per kill to the credits held: 1 + 2250 = 2251.
    EXPECT_EQ(Account(), "Time played 1:05\nKills 1 · Crates delivered 1\nCredits earned 400\n"
                         "Carriers destroyed: 1 by you, 1 of 2 in all\nScore 2251 = 1 kills + 2250 credits\nNew best!");
    for (const char* line : {"time played: 1:05", "kills: 1", "crates delivered: 1", "credits earned: 400",
                             "carriers destroyed: 1 by the ship, 1 of 2 in all", "score: 2251", "credits: 2250"})
        EXPECT_TRUE(SummaryHas(line)) << line << "\n" << content::DescribeMatch(engine());
}

TEST_F(EndScreenAccountTest, OnlyAScoreAboveTheBestBeforeIsANewBest) {
    setting::HighScore.Write(engine().GetSettings(), 2000);  // the stake alone only equals it
    engine().LoadScene("MainLevel");
    StepFrames(2);
    Ship().EndGame(false);
    EXPECT_EQ(Account().find("New best!"), std::string::npos) << Account();
    EXPECT_NE(Account().find("Score 2000 = 0 kills + 2000 credits"), std::string::npos) << Account();

    engine().LoadScene("MainLevel");
    // A scene loaded over another takes over at the end of a frame, so Ship() called before
    // stepping would still find the finished battle's ship.
    StepFrames(2);
    // One credit is enough: 2001 is above the 2000 stored earlier.
    Ship().AddCredits(1);
    Ship().EndGame(false);
    EXPECT_NE(Account().find("New best!"), std::string::npos) << Account();
}

TEST(PlayTimeTest, MinutesAndSecondsRoundedDown) {
    EXPECT_EQ(PlayTime(0.0), "0:00");
    EXPECT_EQ(PlayTime(59.99), "0:59");
    EXPECT_EQ(PlayTime(65.0), "1:05");
    // Minutes are not carried into hours, so an hour reads as 60:00.
    EXPECT_EQ(PlayTime(3600.5), "60:00");
    // Negative time is shown as zero.
    EXPECT_EQ(PlayTime(-3.0), "0:00");
}

}  // namespace
}  // namespace sh
