// The battle's overlay: an ordinary pause the player can resume, the victory screen and the defeat
// screen. It stops game time while shown, restarts the battle or returns to the menu, shows the
// final score beside the stored high score and the match's account (a new best marked), reports a
// victory to the leaderboard and shows the leaderboard's top ten. Its exit button asks "Leave this
// match?" first while the match can go on; on the end screens it leaves at once. ExitGame itself
// never asks.
// Random draws: none.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/MatchAccount.h"

namespace sh {

class Leaderboard;

class PauseCanvas : public Behaviour {
public:
    static constexpr const char* kLeaderboardId = "starhaul.highscore";  // board the victories go to

    std::vector<EntityRef> elements;  // the overlay's entities, shown and hidden together
    Ref<Label> titleText;
    Ref<Label> subText;
    Ref<Label> resumeBtnText;         // caption of the resume button
    Ref<Label> topTenText;            // the leaderboard's best ten on the end screens
    Ref<Label> accountText;           // the match's account on the end screens
    std::function<MatchAccount()> account;  // reads it at the end (none: no account)
    Ref<Widget> panel;                // sized to what it shows (a height of 0 keeps its size):
    float pauseHeight = 0.0f;         //   an ordinary pause
    float endScreenHeight = 0.0f;     //   a victory or defeat, with the score lines and top ten
    std::vector<EntityRef> leaveQuestion;  // "Leave this match?" with Leave and Stay, over the overlay

    void Start() override;

    void PauseGame();
    void ResumeGame();  // after a victory or defeat it reloads the battle instead
    void ExitGame();
    void ExitBtnHandler();  // asks first unless the match is over (or no question is authored)
    void StayBtnHandler();  // closes the question; the pause goes on
    void GameWonPause(int inScore);
    void GameOverPause(int inScore);

    // The board's best ten, highest first, one line each: rank, player, score ("1. Ann - 9000").
    static std::vector<std::string> TopTen(const Leaderboard& board);

private:
    void EnableDisableElements(bool enable);
    void SizePanel(float height);
    void ShowLeaveQuestion(bool show);
    void RestartGame();
    void ShowEndScreen(const char* title, const char* line, int inScore);
    void ShowTopTen();

    bool gameOver = false;  // a victory or defeat screen has been shown in this scene
    int bestBefore_ = 0;    // HighScore as the battle began: a score above it is a new best
};

}  // namespace sh
