/*
 * Keeps integer settings in a map that is filled once from the database at construction. Reads and
 * changes touch the map alone, and Save writes the whole map back in one transaction. With an
 * empty path nothing is loaded or written.
 */
#include "engine/storage/Settings.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/Sqlite.h"
#include "engine/storage/WriteNotice.h"

namespace sh {

namespace {
constexpr const char* kFileName = "settings.db";  // in the data folder; warnings name it so
constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
}  // namespace

Settings::Settings(std::string folder, Log& log)
    : path_(folder.empty() ? std::string() : (std::filesystem::path(folder) / kFileName).string()), log_(log) {
    Load();
}

// Changes made since the last Save are lost here, so callers must save first.
Settings::~Settings() = default;

void Settings::Load() {
    if (path_.empty() || !std::filesystem::exists(path_)) return;
    // Opened for writing (SQLite falls back to reading in a read-only folder), so that a save cut
    // short by a killed process is rolled back from its journal instead of failing the read.
    SqliteDatabase db(path_, SQLITE_OPEN_READWRITE);
    SqliteStatement select(db, "SELECT key, value FROM settings");
    if (!select) {
        SetAside(db.Error());
        return;
    }
    // Rows go into a separate map, so a read that fails halfway leaves values_ untouched and not
    // half filled.
    std::map<std::string, int, std::less<>> loaded;
    int step;
    while ((step = select.Step()) == SQLITE_ROW) loaded[std::string(select.Text(0))] = static_cast<int>(select.Integer(1));
    if (step != SQLITE_DONE) {
        SetAside(db.Error());
        return;
    }
    values_ = std::move(loaded);
}

void Settings::SetAside(const std::string& why) {
    log_.Warning(std::string("Stored settings unreadable in ") + kFileName + " (" + why + "); using defaults");
    SetAsideDatabase(path_, kFileName, log_);
}

// The map's transparent comparison finds a string_view without building a string.
int Settings::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

bool Settings::Save() {
    // Memory-only use has nothing to write, so it counts as success.
    if (path_.empty()) return true;
    SqliteDatabase db(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // IMMEDIATE takes the write lock at the start, so a competing writer makes the save fail
    // before any row is deleted.
    bool ok = db.Exec(kCreate) && db.Exec("BEGIN IMMEDIATE");
    const bool inTransaction = ok;
    // Clearing the table first is what makes keys removed by DeleteKey vanish from the file.
    ok = ok && db.Exec("DELETE FROM settings");
    // Prepared after the table is created, because preparing against a missing table fails.
    SqliteStatement insert(db, "INSERT INTO settings (key, value) VALUES (?1, ?2)");
    ok = ok && insert;
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
        insert.Bind(1, it->first);
        insert.Bind(2, static_cast<int64_t>(it->second));
        ok = insert.Step() == SQLITE_DONE;
        // A statement must be reset before it can take new values and run again.
        insert.Reset();
    }
    ok = ok && db.Exec("COMMIT");
    if (!ok) {
        // The message is read before ROLLBACK, which would replace the connection's last error.
        log_.Warning(std::string("Could not save stored settings to ") + kFileName + ": " + db.Error());
        if (inTransaction) db.Exec("ROLLBACK");
    }
    if (ok) NotifyDataWritten();
    return ok;
}

}  // namespace sh
