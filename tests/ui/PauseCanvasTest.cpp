// The pause overlay: pause and resume, the victory and defeat screens with their exact texts,
// restart and exit (both leave the time scale at 1), and the leaderboard report only on victory
// and only when signed in.
#include <gtest/gtest.h>

#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/support/Fixture.h"
#include "ui/PauseCanvas.h"

namespace sh {
namespace {

// Tests the pause overlay on a small hand-built scene, with a recording leaderboard in place of a
// real service. SetUp gives the board to the engine, registers empty scenes under the names the
// overlay loads, and wires the canvas to plain entities and labels. Tests then call the canvas
// directly and check texts, time scale and scene name. Scene changes need a stepped frame to take
// effect, and after one the canvas pointers are stale until SetUp runs again.
class RecordingBoard final : public Leaderboard {
public:
    struct Report {
        long long score;
        std::string board;
    };
    bool signedIn = false;
    std::vector<Report> reports;
    bool SignedIn() const override { return signedIn; }
    std::string PlayerName() const override { return signedIn ? "Ann" : ""; }
    // Stores the report before answering, and always answers with failure, so the victory screen
    // is shown to work without a successful report.
    void ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) override {
        reports.push_back({score, boardId});
        if (done) done(false);  // a failed report changes nothing
    }
};

class PauseCanvasTest : public test::EngineTest {
protected:
    // Also called from inside tests to rebuild everything after a scene change. It replaces the
    // board too, so earlier reports are gone.
    void SetUp() override {
        auto owned = std::make_unique<RecordingBoard>();
        board = owned.get();
        engine().SetLeaderboard(std::move(owned));
        engine().RegisterScene("MainLevel", [](Scene&) {});
        engine().RegisterScene("MainMenu", [](Scene&) {});
        LoadEmptyScene([this](Scene& s) {
            Entity& root = s.CreateEntity("Overlay");
            canvas = &root.Add<PauseCanvas>();
            panel = &s.CreateEntity("Panel", &root);
            dim = &s.CreateEntity("Dim", &root);
            // These are the entities the canvas shows and hides together; the labels are children
            // of the panel and follow it.
            canvas->elements = {panel, dim};
            canvas->titleText = &s.CreateEntity("Title", panel).Add<Label>();
            canvas->titleText->text = "Paused";
            canvas->subText = &s.CreateEntity("Sub", panel).Add<Label>();
            // Deliberately not empty, so the starting test can tell that the canvas cleared it.
            canvas->subText->text = "authored";
            canvas->resumeBtnText = &s.CreateEntity("Resume", panel).Add<Label>();
            canvas->resumeBtnText->text = "Resume";
        });
        // The first frame lets the canvas start, which hides the panel and the dim and empties the
        // sub text.
        StepFrames(1);
    }
    bool Shown() const { return panel->ActiveSelf() && dim->ActiveSelf(); }
    float TimeScale() { return engine().GetClock().TimeScale(); }

    RecordingBoard* board = nullptr;
    PauseCanvas* canvas = nullptr;
    Entity* panel = nullptr;
    Entity* dim = nullptr;
};

TEST_F(PauseCanvasTest, StartsHiddenWithAnEmptySubText) {
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(dim->ActiveSelf());
    EXPECT_EQ(canvas->subText->text, "");
    EXPECT_EQ(canvas->titleText->text, "Paused");
}

TEST_F(PauseCanvasTest, PauseThenResumeReturnsToPlay) {
    canvas->PauseGame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TimeScale(), 0.0f);
    canvas->ResumeGame();
    StepFrames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(canvas->resumeBtnText->text, "Resume");
    EXPECT_EQ(scene().Name(), "Test");
}

TEST_F(PauseCanvasTest, EndScreensShowTheirTextsAndTheScores) {
    // Written straight to the settings and higher than the score below, so the two numbers on the
    // screen cannot be confused.
    engine().GetSettings().SetInt(setting::HighScore.name, 2450);
    canvas->GameWonPause(2301);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(canvas->titleText->text, "Victory!");
    EXPECT_EQ(canvas->subText->text, "All enemy units destroyed!\nScore: 2301 High Score: 2450");
    EXPECT_EQ(canvas->resumeBtnText->text, "Restart Game");

    canvas->GameOverPause(17);  // rebuilt from the fixed line, not appended
    EXPECT_EQ(canvas->titleText->text, "Defeat!");
    EXPECT_EQ(canvas->subText->text, "You were destroyed!\nScore: 17 High Score: 2450");
}

TEST_F(PauseCanvasTest, AScoreOfZeroWithoutAStoredHighScoreShowsZeros) {
    canvas->GameOverPause(0);
    EXPECT_EQ(canvas->subText->text, "You were destroyed!\nScore: 0 High Score: 0");
}

TEST_F(PauseCanvasTest, ResumeAfterAnEndScreenReloadsTheBattle) {
    for (bool victory : {true, false}) {
        // The same resume call that returns to play after a pause must load the battle after
        // either ending.
        victory ? canvas->GameWonPause(5) : canvas->GameOverPause(5);
        canvas->ResumeGame();
        StepFrames(1);
        EXPECT_EQ(scene().Name(), "MainLevel");
        EXPECT_EQ(TimeScale(), 1.0f);
        // The reload destroyed the scene that held the canvas, so a new one is built before the
        // next round.
        SetUp();
    }
}

TEST_F(PauseCanvasTest, ExitLoadsTheMenuFromAnyState) {
    // State 0 leaves the overlay untouched, 1 pauses first and 2 shows a victory first.
    for (int state = 0; state < 3; ++state) {
        if (state == 1) canvas->PauseGame();
        if (state == 2) canvas->GameWonPause(1);
        canvas->ExitGame();
        StepFrames(1);
        EXPECT_EQ(scene().Name(), "MainMenu") << state;
        EXPECT_EQ(TimeScale(), 1.0f);
        SetUp();
    }
}

// The exit button asks while the match can go on, and never on an end screen or without a question.
TEST_F(PauseCanvasTest, TheExitButtonAsksOnlyWhileTheMatchCanGoOn) {
    Entity& question = scene().CreateEntity("Question");
    // Starts hidden, so its being active later can only come from the exit button.
    question.SetActive(false);
    canvas->leaveQuestion = {&question};
    canvas->PauseGame();
    canvas->ExitBtnHandler();
    StepFrames(1);
    EXPECT_TRUE(question.ActiveSelf());
    // Asking must not leave: the scene is unchanged and time stays stopped until the player
    // answers.
    EXPECT_EQ(scene().Name(), "Test");
    EXPECT_EQ(TimeScale(), 0.0f);
    canvas->StayBtnHandler();
    EXPECT_FALSE(question.ActiveSelf());
    EXPECT_TRUE(Shown());

    // Opens the question again so that the defeat arrives while it is showing.
    canvas->ExitBtnHandler();
    canvas->GameOverPause(3);  // an end screen puts the question away
    EXPECT_FALSE(question.ActiveSelf());
    // The match is over, so this press leaves without asking even though a question is set.
    canvas->ExitBtnHandler();
    StepFrames(1);
    EXPECT_EQ(scene().Name(), "MainMenu");

    // The new canvas has an empty leaveQuestion list, the case tested next.
    SetUp();
    canvas->PauseGame();
    canvas->ExitBtnHandler();  // no question authored: leaves at once
    StepFrames(1);
    EXPECT_EQ(scene().Name(), "MainMenu");
}

TEST_F(PauseCanvasTest, OnlyASignedInVictoryIsReported) {
    canvas->GameWonPause(800);
    EXPECT_TRUE(board->reports.empty());

    board->signedIn = true;
    // Signed in now, so only the defeat can be what holds the report back.
    canvas->GameOverPause(900);
    EXPECT_TRUE(board->reports.empty());
    EXPECT_EQ(canvas->titleText->text, "Defeat!");

    canvas->GameWonPause(3000000);
    // Exactly one report: neither the victory before signing in nor the defeat was saved up and
    // sent later.
    ASSERT_EQ(board->reports.size(), 1u);
    EXPECT_EQ(board->reports[0].score, 3000000);
    EXPECT_EQ(board->reports[0].board, PauseCanvas::kLeaderboardId);
    EXPECT_EQ(canvas->titleText->text, "Victory!");
}

}  // namespace
}  // namespace sh
