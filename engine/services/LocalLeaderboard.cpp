#include "engine/services/LocalLeaderboard.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"

namespace sh {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "PRIMARY KEY (board, player))";
// Keeps each player's best: a lower report leaves the stored score alone.
constexpr const char* kUpsert =
    "INSERT INTO scores (board, player, score) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (board, player) DO UPDATE SET score = MAX(score, excluded.score)";

struct Database {
    sqlite3* db = nullptr;
    Database(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        } else {
            sqlite3_busy_timeout(db, 250);
        }
    }
    ~Database() { sqlite3_close(db); }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "cannot open"; }
};

}  // namespace

LocalLeaderboard::LocalLeaderboard(Engine& engine)
    : engine_(engine),
      path_(engine.GetFiles().Path().empty()
                ? std::string()
                : (std::filesystem::path(engine.GetFiles().Path()) / "leaderboard.db").string()) {}

void LocalLeaderboard::ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) {
    const bool stored = SignedIn() && Store(score, boardId);
    if (done) engine_.Post([done = std::move(done), stored] { done(stored); });
}

bool LocalLeaderboard::Store(long long score, const std::string& boardId) {
    if (path_.empty()) return false;
    Database d(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_stmt* upsert = nullptr;
    bool ok = d.db && sqlite3_exec(d.db, kCreate, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(d.db, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(upsert, 1, boardId.c_str(), static_cast<int>(boardId.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 2, player_.c_str(), static_cast<int>(player_.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert, 3, score);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
    }
    sqlite3_finalize(upsert);
    if (!ok) engine_.GetLog().Warning("Could not store the leaderboard score: " + d.Error());
    return ok;
}

std::optional<long long> LocalLeaderboard::BestScore(const std::string& boardId, const std::string& playerName) const {
    if (path_.empty() || !std::filesystem::exists(path_)) return std::nullopt;
    Database d(path_, SQLITE_OPEN_READONLY);
    sqlite3_stmt* query = nullptr;
    std::optional<long long> best;
    if (d.db && sqlite3_prepare_v2(d.db, "SELECT score FROM scores WHERE board = ?1 AND player = ?2", -1, &query,
                                   nullptr) == SQLITE_OK) {
        sqlite3_bind_text(query, 1, boardId.c_str(), static_cast<int>(boardId.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(query, 2, playerName.c_str(), static_cast<int>(playerName.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(query) == SQLITE_ROW) best = sqlite3_column_int64(query, 0);
    }
    sqlite3_finalize(query);
    return best;
}

}  // namespace sh
