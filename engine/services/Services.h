// The platform services the game calls: rewarded advertising and a leaderboard. Their callbacks are
// queued through Engine::Post and so run on the main thread during a frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sh {

// A default advertisement request: no targeting and no extras.
struct AdRequest {};

// One loaded rewarded advertisement. It is shown at most once; its closed and failed handlers run in
// the order they were registered, each from a copy of the list, so a handler may destroy the
// advertisement or register more without disturbing the handlers still to run.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    virtual ~RewardedAd() = default;
    // True while it can be shown now.
    virtual bool CanShow() const = 0;
    // Plays it; `reward` runs when the viewer has earned the reward, before the closed event. Shown
    // when it cannot be, it raises its failed event instead.
    virtual void Show(std::function<void()> reward) = 0;
    // Releases it: it can no longer be shown.
    virtual void Destroy() = 0;

    void OnClosed(std::function<void()> handler) { closed_.push_back(std::move(handler)); }
    void OnFailed(std::function<void(const std::string& error)> handler) { failed_.push_back(std::move(handler)); }

protected:
    void RaiseClosed() const;
    void RaiseFailed(const std::string& error) const;

private:
    std::vector<std::function<void()>> closed_;
    std::vector<std::function<void(const std::string&)>> failed_;
};

inline void RewardedAd::RaiseClosed() const {
    const auto keep = shared_from_this();  // a handler may drop the last holder
    const auto handlers = closed_;
    for (const auto& handler : handlers)
        if (handler) handler();
}

inline void RewardedAd::RaiseFailed(const std::string& error) const {
    const auto keep = shared_from_this();
    const auto handlers = failed_;
    for (const auto& handler : handlers)
        if (handler) handler(error);
}

// The rewarded-advertising service. Every callback runs on the main thread.
class Advertising {
public:
    using LoadDone = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;
    virtual ~Advertising() = default;
    virtual void Initialise(std::function<void()> done) = 0;
    AdRequest DefaultRequest() const { return {}; }
    // Loads an advertisement for `adUnitId`; `done` later receives either an advertisement and an
    // empty error, or no advertisement and the error.
    virtual void Load(const std::string& adUnitId, const AdRequest& request, LoadDone done) = 0;
    // The network's frequency cap: game seconds after a watched advertisement before the next may
    // be asked for; 0, no cap.
    virtual double FrequencyCap() const { return 0.0; }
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
