// The authored battle: what the first frames of "MainLevel" show, the HUD's pause and store
// buttons, the headless summary, and the local leaderboard behind `--player`.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/render/Render.h"
#include "engine/services/LocalLeaderboard.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "tests/support/Fixture.h"
#include "ui/PauseCanvas.h"
#include "ui/UserInterface.h"
#include "ui/WeaponStore.h"

namespace sh {
namespace {

// Brings up the "MainLevel" battle and checks what reaches the player through the HUD, the
// cameras, the dialogs and the score board. Every test begins one frame into the scene, then
// clicks named buttons or calls components directly, stepping frames only where time has to pass.
// Results are read back from component fields, the clock, the text summaries or the board. The
// leaderboard tests also sign players in, and the board they read belongs to the engine, not to
// the scene.
class BattleSceneTest : public test::EngineTest {
protected:
    // Tests read the HUD without stepping again, so this single frame has to be enough for its
    // texts to be filled in.
    void SetUp() override {
        content::Register(engine());
        engine().LoadScene("MainLevel");
        StepFrames(1);
    }
    // Searches the scene on each call and dereferences the result unchecked, so a scene holding a
    // Player must be loaded.
    Player& Ship() { return *scene().FindBehaviour<Player>(); }
};

TEST_F(BattleSceneTest, TheShipStartsWithItsCreditsOnTheHudAndTheHighScoreRaised) {
    const UserInterface& hud = *scene().FindBehaviour<UserInterface>();
    EXPECT_EQ(hud.coinCount->text, "2000");
    EXPECT_EQ(hud.weaponText->text, "Blaster: 2000");
    EXPECT_EQ(hud.crateText->text, "Crate: None");
    // At least, not exactly: a higher best already in the settings would pass too.
    EXPECT_GE(setting::HighScore.Read(engine().GetSettings()), 2000);
    EXPECT_EQ(scene().FindWithTag("Player"), &Ship().GetEntity());
    EXPECT_FALSE(Ship().shield->ActiveSelf());
    EXPECT_FALSE(hud.shieldBarObject->ActiveSelf());
    EXPECT_FALSE(hud.mineImageObject->ActiveSelf());
}

TEST_F(BattleSceneTest, TheCamerasFollowTheShipAndTheMiniMapIsAnInset) {
    Entity* miniMap = scene().FindWithTag("MiniMap");
    ASSERT_NE(miniMap, nullptr);
    const Camera& inset = *miniMap->Get<Camera>();
    EXPECT_TRUE(inset.Draws("MiniMap"));
    EXPECT_LT(inset.viewport.width, 0.5f);
    EXPECT_EQ(Camera::Main(scene())->GetEntity().Tag(), "MainCamera");

    // Far from the start, so a camera that stayed where it was would fail below.
    Ship().GetEntity().SetPosition({40.0f, 0.0f, -25.0f});
    StepFrames(1);
    const Vec3 ship = Ship().GetEntity().Position();  // it flew on during the frame
    EXPECT_NEAR(ship.x, 40.0f, 1.0f);
    // Exact equality, unlike the tolerance above: the camera must take its position after the ship
    // has moved in the same frame, or it would trail by one frame's flight.
    EXPECT_EQ(miniMap->Position().x, ship.x);
    EXPECT_EQ(miniMap->Position().z, ship.z);
    EXPECT_GT(miniMap->Position().y, 100.0f);
}

TEST_F(BattleSceneTest, TheHudPauseButtonShowsTheOverlayAndStopsGameTime) {
    const PauseCanvas& overlay = *scene().FindBehaviour<PauseCanvas>();
    for (const EntityRef& e : overlay.elements) EXPECT_FALSE(e->ActiveSelf());
    Named("PauseButton").Get<Button>()->Click();
    // No frame is stepped after the click, so the overlay must open within the click itself.
    for (const EntityRef& e : overlay.elements) EXPECT_TRUE(e->ActiveSelf());
    const float clock = engine().GetClock().Time();
    StepFrames(20);
    // Twenty frames at a stopped clock add nothing, so the floats can be compared exactly.
    EXPECT_EQ(engine().GetClock().Time(), clock);

    Named("ResumeButton").Get<Button>()->Click();
    StepFrames(1);
    EXPECT_GT(engine().GetClock().Time(), clock);
    for (const EntityRef& e : overlay.elements) EXPECT_FALSE(e->ActiveSelf());
}

TEST_F(BattleSceneTest, TheStoreButtonOpensTheStoreWithOnlyTheBasicOffers) {
    Named("StoreButton").Get<Button>()->Click();
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    const WeaponStore& store = *scene().FindBehaviour<WeaponStore>();
    for (const EntityRef& e : store.elements) EXPECT_TRUE(e->ActiveSelf());
    // These three cannot be among `elements`, which the loop has just found active throughout.
    EXPECT_FALSE(store.shieldBtn->ActiveSelf());
    EXPECT_FALSE(store.mineBtn->ActiveSelf());
    EXPECT_FALSE(store.rocketBtn->ActiveSelf());
    Named("DoneButton").Get<Button>()->Click();
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
}

TEST_F(BattleSceneTest, TheSummaryTellsTheOutcomeAndTheScore) {
    const std::string summary = content::DescribeMatch(engine());
    // Including the line break pins the end of the value: "score: 2000" alone would also match
    // "score: 20001".
    EXPECT_NE(summary.find("outcome: none yet\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("score: 2000\n"), std::string::npos) << summary;
    scene().FindBehaviour<PauseCanvas>()->GameOverPause(7);
    EXPECT_NE(content::DescribeMatch(engine()).find("outcome: defeat at "), std::string::npos);
}

TEST_F(BattleSceneTest, ASignedInPlayerKeepsTheBestReportedScore) {
    content::SignIn(engine(), "Ann");
    // static_cast checks nothing at run time, so this relies on the engine holding a
    // LocalLeaderboard once SignIn has run.
    auto& board = static_cast<LocalLeaderboard&>(engine().GetLeaderboard());
    ASSERT_TRUE(board.SignedIn());
    std::vector<bool> results;
    // 9000000000 lies beyond 32 bits (4294967296 is 2 to the power 32), so a narrower type on the
    // way to the board would spoil the best score.
    for (long long score : {500LL, 300LL, 9000000000LL})
        board.ReportScore(score, "wins", [&results](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());  // completions arrive during a frame
    StepFrames(1);
    // The 300 succeeds as well, although it does not beat the 500 before it.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(board.BestScore("wins", "Ann"), 9000000000LL);
    EXPECT_EQ(board.BestScore("wins", "Bob"), std::nullopt);

    // The quote and the SQL inside this name must be kept as plain text; Ann's score, read last,
    // shows that the table survived.
    content::SignIn(engine(), "Bob'); DROP TABLE scores; --");
    auto& other = static_cast<LocalLeaderboard&>(engine().GetLeaderboard());
    // Read back without a frame in between: the score is stored during the call, and just the
    // completion waits. An empty callback is accepted.
    other.ReportScore(42, "wins", {});
    EXPECT_EQ(other.BestScore("wins", "Bob'); DROP TABLE scores; --"), 42);
    EXPECT_EQ(other.BestScore("wins", "Ann"), 9000000000LL);
}

// A victory reaches the board before the end screen reads its top ten; the summary lists the same.
TEST_F(BattleSceneTest, TheEndScreenAndTheSummaryShowTheTopTen) {
    EXPECT_EQ(content::DescribeLeaderboard(engine()), "leaderboard: none\n");
    content::SignIn(engine(), "Bob");
    // Reported under the overlay's own board id, since scores under another id would not be in its
    // top ten.
    engine().GetLeaderboard().ReportScore(900, PauseCanvas::kLeaderboardId, {});
    content::SignIn(engine(), "Ann");
    PauseCanvas& overlay = *scene().FindBehaviour<PauseCanvas>();
    overlay.PauseGame();
    // An ordinary pause leaves the list empty; ending the match fills it.
    EXPECT_EQ(overlay.topTenText->text, "");
    overlay.GameWonPause(2500);
    // Ann's 2500 ranks above Bob's earlier 900, so order follows score, not time of report.
    EXPECT_EQ(overlay.topTenText->text, "Top ten\n1. Ann - 2500\n2. Bob - 900");
    EXPECT_EQ(content::DescribeLeaderboard(engine()), "leaderboard: 1. Ann - 2500\nleaderboard: 2. Bob - 900\n");
}

TEST_F(BattleSceneTest, NobodySignedInStoresNothing) {
    content::SignIn(engine(), "");
    auto& board = static_cast<LocalLeaderboard&>(engine().GetLeaderboard());
    EXPECT_FALSE(board.SignedIn());
    // Starts as true so that a completion that never arrives fails the test just as a wrong one
    // does.
    bool result = true;
    board.ReportScore(10, "wins", [&result](bool ok) { result = ok; });
    StepFrames(1);
    EXPECT_FALSE(result);
    EXPECT_EQ(board.BestScore("wins", ""), std::nullopt);
}

}  // namespace
}  // namespace sh
