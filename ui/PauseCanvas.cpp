/*
 * Runs the battle's overlay by switching its entities on and off and setting the time scale to
 * match: 0 while it is open, 1 before play goes on or a scene loads. Start must run before the
 * match ends, since it reads the high score the final score is measured against. Both end screens
 * go through ShowEndScreen, which raises `gameOver`; from then on the resume button restarts the
 * battle and the exit button leaves without asking.
 */
#include "ui/PauseCanvas.h"

#include "engine/audio/WorldSound.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "settings/SettingsTable.h"
#include "engine/ui/Modal.h"

namespace sh {

void PauseCanvas::Start() {
    // Kept from the start, so a high score stored later does not hide a new best: with 500 here, a
    // final 620 is a new best even if 620 is already stored.
    bestBefore_ = setting::HighScore.Read(StoredSettings());
    EnableDisableElements(false);
    ShowLeaveQuestion(false);
    if (subText) subText->SetText("");
}

void PauseCanvas::PauseGame() {
    PlayInterfaceCue(*this, "Pause");
    SizePanel(pauseHeight);
    EnableDisableElements(true);
    Time().SetTimeScale(0.0f);
}

void PauseCanvas::ResumeGame() {
    // The reload happens at the end of the frame, so the overlay is still closed here.
    if (gameOver) RestartGame();
    ShowLeaveQuestion(false);
    EnableDisableElements(false);
    Time().SetTimeScale(1.0f);
}

void PauseCanvas::RestartGame() {
    Time().SetTimeScale(1.0f);
    GetEngine().LoadScene("MainLevel");
}

void PauseCanvas::ExitGame() {
    Time().SetTimeScale(1.0f);
    GetEngine().LoadScene("MainMenu");
}

void PauseCanvas::ExitBtnHandler() {
    if (gameOver || leaveQuestion.empty()) ExitGame();
    else ShowLeaveQuestion(true);
}

void PauseCanvas::StayBtnHandler() { ShowLeaveQuestion(false); }

void PauseCanvas::ShowLeaveQuestion(bool show) {
    for (const EntityRef& e : leaveQuestion) Show(e, show);
}

void PauseCanvas::GameWonPause(int inScore) {
    PlayInterfaceCue(*this, "Victory");
    ShowEndScreen("Victory!", "All enemy units destroyed!\n", inScore);
    Leaderboard& board = GetEngine().GetLeaderboard();
    // The report's result is ignored, so a failed one does not disturb the victory screen.
    if (board.SignedIn()) board.ReportScore(static_cast<long long>(inScore), kLeaderboardId, [](bool) {});
    ShowTopTen();  // the local board has the new score by now
}

void PauseCanvas::GameOverPause(int inScore) {
    PlayInterfaceCue(*this, "Defeat");
    ShowEndScreen("Defeat!", "You were destroyed!\n", inScore);
    ShowTopTen();
}

std::vector<std::string> PauseCanvas::TopTen(const Leaderboard& board) {
    std::vector<std::string> lines;
    // The rank is the count of lines so far plus one, so it follows the board's order and equal
    // scores get successive ranks.
    for (const ScoreEntry& entry : board.TopScores(kLeaderboardId, 10))
        lines.push_back(std::to_string(lines.size() + 1) + ". " + entry.player + " - " + std::to_string(entry.score));
    return lines;
}

void PauseCanvas::ShowTopTen() {
    if (!topTenText) return;
    std::string text;
    // The heading goes in only with the first line, so an empty board leaves the label blank.
    for (const std::string& line : TopTen(GetEngine().GetLeaderboard())) text += (text.empty() ? "Top ten\n" : "\n") + line;
    topTenText->SetText(text);
}

void PauseCanvas::ShowEndScreen(const char* title, const char* line, int inScore) {
    gameOver = true;
    ShowLeaveQuestion(false);
    // Resume now restarts the battle: no cancel key may press it by accident.
    if (ModalLayer* layer = GetEntity().Get<ModalLayer>()) layer->cancelButton = nullptr;
    if (resumeBtnText) resumeBtnText->SetText("Restart Game");
    SizePanel(endScreenHeight);
    EnableDisableElements(true);
    Time().SetTimeScale(0.0f);
    if (titleText) titleText->SetText(title);
    if (subText) {
        subText->SetText(std::string(line) + "Score: " + std::to_string(inScore) + " High Score: " +
                         std::to_string(setting::HighScore.Read(StoredSettings())));
    }
    // A score equal to the earlier best is not a new best.
    if (accountText) accountText->SetText(account ? AccountText(account(), inScore > bestBefore_) : "");
}

void PauseCanvas::SizePanel(float height) {
    if (panel && height > 0.0f) panel->size.y = height;
}

void PauseCanvas::EnableDisableElements(bool enable) {
    for (const EntityRef& e : elements) Show(e, enable);
}

}  // namespace sh
