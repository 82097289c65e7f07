/*
 * Wraps SQLite connections and statements so that failures leave an empty object, and moves
 * damaged databases aside. A statement must be destroyed before its connection, which declaring it
 * after the connection ensures.
 */
#include "engine/storage/Sqlite.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace sh {

void SetAsideDatabase(const std::string& path, std::string_view fileName, Log& log) {
    std::error_code ec;
    for (int copy = 1; copy < 1000; ++copy) {
        const std::string aside = path + ".bad" + (copy > 1 ? std::to_string(copy) : "");
        // A name that is taken or cannot be checked is passed over: with ".bad" present, the next
        // try is ".bad2".
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(path, aside, ec);
        if (!ec) return;
        break;
    }
    if (!ec) ec = std::make_error_code(std::errc::file_exists);  // a thousand copies already
    log.Warning("Could not set aside " + std::string(fileName) + ": " + ec.message());
}

bool SqliteDatabase::Unreadable() const {
    // The mask reduces an extended code to its primary one: 267, SQLITE_CORRUPT_VTAB, becomes 11,
    // SQLITE_CORRUPT.
    const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

SqliteDatabase::SqliteDatabase(const std::string& path, int flags) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed,
        // so the text is copied first.
        openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(SQLITE_NOMEM);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 250);  // another instance may hold the file for a moment
}

SqliteStatement::SqliteStatement(const SqliteDatabase& db, const char* sql) {
    if (!db || sqlite3_prepare_v2(db.Handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

void SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before Step.
    if (statement_) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, index, value);
}

std::string_view SqliteStatement::Text(int column) const {
    // The text is fetched before its length, since fetching may convert the value. The view lasts
    // until the next Step or Reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string_view();
}

}  // namespace sh
