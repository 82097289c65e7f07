// Thin owners of a SQLite connection and a prepared statement, shared by every store that keeps a
// database in the data folder (settings, the local leaderboard). A failed open leaves the object
// empty (false); every call on an empty one fails quietly and Error() says why.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace sh {

class Log;

// Moves an unreadable database out of the way, keeping it: to "<path>.bad", or ".bad2", ".bad3" ...
// when earlier copies are there, never over one. When it cannot be moved, a warning names
// `fileName` and the file stays where it is.
void SetAsideDatabase(const std::string& path, std::string_view fileName, Log& log);

class SqliteDatabase {
public:
    SqliteDatabase(const std::string& path, int flags);
    ~SqliteDatabase() { sqlite3_close(db_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    explicit operator bool() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    bool Exec(const char* sql) const { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string Error() const { return db_ ? sqlite3_errmsg(db_) : openError_; }
    // The last call failed because the file is not a database or is damaged (not because it is
    // locked, read-only or the disk is full): a file to set aside.
    bool Unreadable() const;

private:
    sqlite3* db_ = nullptr;
    std::string openError_;  // why the open failed, in SQLite's words
};

class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase& db, const char* sql);
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }
    // Parameters count from 1, as in SQL.
    void Bind(int index, std::string_view text);
    void Bind(int index, int64_t value);
    int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }  // SQLITE_ROW, SQLITE_DONE ...
    void Reset() {
        if (statement_) sqlite3_reset(statement_);
    }
    std::string_view Text(int column) const;
    int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace sh
