/*
 * Keeps best scores in a SQLite file that is opened afresh for each store or query, so no
 * connection is held between calls. A report goes through Store and its result is posted to the
 * caller, while reads return directly. When the file proves unreadable it is set aside: Store then
 * tries once more with a new file, and a read simply returns nothing.
 */
#include "engine/services/LocalLeaderboard.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ServiceSet.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Sqlite.h"
#include "engine/storage/WriteNotice.h"

namespace sh {

namespace {

constexpr const char* kFileName = "leaderboard.db";  // in the data folder; warnings name it so
// The primary key allows one row per board and player, and the ON CONFLICT clause of kUpsert
// depends on it: without a matching unique key SQLite rejects that statement.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "PRIMARY KEY (board, player))";
// Keeps each player's best: a lower report leaves the stored score alone.
constexpr const char* kUpsert =
    "INSERT INTO scores (board, player, score) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (board, player) DO UPDATE SET score = MAX(score, excluded.score)";

}  // namespace

bool LocalLeaderboard::IsPlayerName(std::string_view name) {
    // Bytes above ASCII fail whether char is signed (below the blank) or unsigned (above the
    // tilde).
    const auto printable = [](char c) { return c >= ' ' && c <= '~'; };
    return !name.empty() && name.size() <= kMaxPlayerName && std::all_of(name.begin(), name.end(), printable) &&
           name.find_first_not_of(' ') != std::string_view::npos;
}

// Without a data folder the path stays empty; joining the file name to an empty folder would put
// the database in the working directory.
LocalLeaderboard::LocalLeaderboard(ServiceSet& services)
    : services_(services),
      path_(services.GetFiles().Path().empty()
                ? std::string()
                : (std::filesystem::path(services.GetFiles().Path()) / kFileName).string()) {}

void LocalLeaderboard::ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) {
    const bool stored = SignedIn() && Store(score, boardId);
    if (stored) NotifyDataWritten();
    // Posted rather than called, so the callback never runs inside ReportScore, even when nobody
    // is signed in.
    if (done) services_.Post([done = std::move(done), stored] { done(stored); });
}

bool LocalLeaderboard::Store(long long score, const std::string& boardId) {
    if (path_.empty()) return false;
    for (int attempt = 0;; ++attempt) {
        // Opened inside the loop so that the second attempt gets the new file, not the one set
        // aside.
        SqliteDatabase db(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        bool ok = db.Exec(kCreate);
        // Prepared only after the table was created, since SQLite checks table names while
        // preparing.
        SqliteStatement upsert(db, kUpsert);
        ok = ok && upsert;
        if (ok) {
            upsert.Bind(1, boardId);
            upsert.Bind(2, player_);
            upsert.Bind(3, static_cast<int64_t>(score));
            // A lower score also counts as stored: with 900 kept, a report of 700 leaves 900 and
            // still returns true.
            ok = upsert.Step() == SQLITE_DONE;
        }
        if (ok) return true;
        // Only the first attempt may retry, so a second failure ends in the warning instead of
        // looping.
        if (attempt == 0 && SetAsideIfUnreadable(db)) continue;  // once more, in a new file
        services_.GetLog().Warning(std::string("Could not store the leaderboard score in ") + kFileName + ": " + db.Error());
        return false;
    }
}

bool LocalLeaderboard::SetAsideIfUnreadable(const SqliteDatabase& db) const {
    if (!db.Unreadable()) return false;
    services_.GetLog().Warning(std::string("Leaderboard unreadable in ") + kFileName + " (" + db.Error() + "); starting a new one");
    SetAsideDatabase(path_, kFileName, services_.GetLog());
    return true;
}

std::optional<long long> LocalLeaderboard::BestScore(const std::string& boardId, const std::string& playerName) const {
    if (path_.empty() || !std::filesystem::exists(path_)) return std::nullopt;
    SqliteDatabase db(path_, SQLITE_OPEN_READWRITE);  // rolls back a store cut short
    SqliteStatement query(db, "SELECT score FROM scores WHERE board = ?1 AND player = ?2");
    query.Bind(1, boardId);
    query.Bind(2, playerName);
    const int step = query.Step();
    if (step == SQLITE_ROW) return query.Integer(0);
    // SQLITE_DONE just means the player has no score on this board; anything else is an error.
    if (step != SQLITE_DONE) SetAsideIfUnreadable(db);
    return std::nullopt;
}

std::vector<ScoreEntry> LocalLeaderboard::TopScores(const std::string& boardId, int count) const {
    std::vector<ScoreEntry> top;
    // No file yet means no scores. Opening without SQLITE_OPEN_CREATE would fail on it and turn a
    // normal state into a warning.
    if (path_.empty() || !std::filesystem::exists(path_)) return top;
    SqliteDatabase db(path_, SQLITE_OPEN_READWRITE);  // rolls back a store cut short
    SqliteStatement query(db, "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, player LIMIT ?2");
    query.Bind(1, boardId);
    // SQLite reads a negative limit as no limit, so a negative count returns the whole board and 0
    // returns nothing.
    query.Bind(2, static_cast<int64_t>(count));
    int step;
    while ((step = query.Step()) == SQLITE_ROW) top.push_back({std::string(query.Text(0)), query.Integer(1)});
    if (step != SQLITE_DONE) {
        if (!SetAsideIfUnreadable(db))
            services_.GetLog().Warning(std::string("Could not read the leaderboard in ") + kFileName + ": " + db.Error());
        // Rows read before the error are dropped, so the caller gets the full result or an empty
        // list, never part of one.
        top.clear();
    }
    return top;
}

}  // namespace sh
