// The leaderboard kept on this machine: one SQLite database (`leaderboard.db` in the data folder)
// holding the best score of each local player on each board. A player signs in by name; with nobody
// signed in nothing is stored. Completion callbacks are queued on the main-thread queue of the engine.
//
// A database that cannot be opened or written never stops the game: the report completes with
// false and a warning is logged. A file that is not a database, or a damaged one, is moved aside
// to `leaderboard.db.bad` (`.bad2` ... never over an earlier copy) and a new one started. Player names are 1 to 32 printable ASCII characters, not all
// blanks (IsPlayerName); the command line refuses any other.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Services.h"

namespace sh {

class ServiceSet;
class SqliteDatabase;

class LocalLeaderboard final : public Leaderboard {
public:
    static constexpr size_t kMaxPlayerName = 32;
    static bool IsPlayerName(std::string_view name);

    explicit LocalLeaderboard(ServiceSet& services);

    // Signs `name` in; an empty name signs the local player out.
    void SignIn(const std::string& name) { player_ = name; }

    bool SignedIn() const override { return !player_.empty(); }
    std::string PlayerName() const override { return player_; }
    void ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) override;
    std::vector<ScoreEntry> TopScores(const std::string& boardId, int count) const override;

    // The best score stored for `playerName` on `boardId`, if any.
    std::optional<long long> BestScore(const std::string& boardId, const std::string& playerName) const;

private:
    bool Store(long long score, const std::string& boardId);
    // A file that is not a database or is damaged is set aside (kept, see SetAsideDatabase) with a
    // warning, so the next store starts a new one; true when `db` failed so.
    bool SetAsideIfUnreadable(const SqliteDatabase& db) const;

    ServiceSet& services_;
    std::string path_;    // empty: kept nowhere (no data folder)
    std::string player_;  // signed-in local player; empty = nobody
};

}  // namespace sh
