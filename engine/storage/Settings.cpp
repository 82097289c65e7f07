#include "engine/storage/Settings.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace sh {

namespace {

// Owns one connection for the length of a load or a save.
struct Connection {
    sqlite3* db = nullptr;
    explicit Connection(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        } else {
            sqlite3_busy_timeout(db, 250);
        }
    }
    ~Connection() { sqlite3_close(db); }
    bool Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "cannot open"; }
};

constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

}  // namespace

Settings::Settings(std::string folder, Log& log)
    : path_(folder.empty() ? std::string() : (std::filesystem::path(folder) / "settings.db").string()), log_(log) {
    Load();
}

Settings::~Settings() = default;

void Settings::Load() {
    if (path_.empty() || !std::filesystem::exists(path_)) return;
    Connection c(path_, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    if (!c.db || sqlite3_prepare_v2(c.db, "SELECT key, value FROM settings", -1, &statement, nullptr) != SQLITE_OK) {
        const std::string why = c.Error();
        sqlite3_finalize(statement);
        SetAside(why);
        return;
    }
    int step;
    std::map<std::string, int, std::less<>> loaded;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (key) loaded[key] = sqlite3_column_int(statement, 1);
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        SetAside(c.Error());
        return;
    }
    values_ = std::move(loaded);
}

void Settings::SetAside(const std::string& why) {
    log_.Warning("Stored settings unreadable (" + why + "); using defaults");
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".bad", ec);
    if (ec) log_.Warning("Could not set aside " + path_ + ": " + ec.message());
}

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
    if (path_.empty()) return true;
    Connection c(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    bool ok = c.db && c.Exec(kCreate) && c.Exec("BEGIN IMMEDIATE") && c.Exec("DELETE FROM settings");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(c.db, "INSERT INTO settings (key, value) VALUES (?, ?)", -1, &insert, nullptr) == SQLITE_OK;
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
        sqlite3_bind_text(insert, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, it->second);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && c.Exec("COMMIT");
    if (!ok) {
        log_.Warning("Could not save stored settings: " + c.Error());
        if (c.db) c.Exec("ROLLBACK");
    }
    return ok;
}

}  // namespace sh
