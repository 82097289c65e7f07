// The platform services the game calls: rewarded advertising and a leaderboard. Their callbacks are
// queued through Engine::Post and so run on the main thread during a frame.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sh {

class Advertising {
public:
    virtual ~Advertising() = default;
    virtual void Initialise() = 0;
    // Loads an advertisement for `adUnitId`; `loaded` receives whether it succeeded.
    virtual void Load(const std::string& adUnitId, std::function<void(bool loaded)> loaded) = 0;
    virtual bool CanShow() const = 0;
    // Shows the loaded advertisement; `reward` runs when it was watched to the end.
    virtual void Show(std::function<void()> reward) = 0;
    virtual void Destroy() = 0;
    std::function<void()> onClosed;
    std::function<void()> onFailed;
};

struct ScoreEntry {
    std::string player;
    long long score = 0;
    bool operator==(const ScoreEntry&) const = default;
};

class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual bool SignedIn() const = 0;
    virtual std::string PlayerName() const = 0;
    // Reports `score` to the board `boardId`; `done` receives whether it was stored.
    virtual void ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) = 0;
    // The best `count` scores on `boardId`, highest first (equal scores by player name); none from a
    // service that keeps no scores on this machine.
    virtual std::vector<ScoreEntry> TopScores(const std::string& boardId, int count) const { return {}; }
};

}  // namespace sh
