// Stored integer settings: a key/value store with defaults and an explicit, atomic Save.
//
// Values set are held in memory until Save commits all of them in one SQLite transaction to
// `settings.db` in the data folder. A missing, locked or corrupt database never stops the game: a
// warning is logged, a bad file is moved aside (`settings.db.bad`) and play goes on with defaults.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace sh {

class Log;

class Settings {
public:
    // Opens (or creates) the store in `folder`; an empty folder keeps everything in memory.
    Settings(std::string folder, Log& log);
    ~Settings();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Commits every value now held. False (and a warning) when the database could not be written.
    bool Save();

private:
    void Load();
    void SetAside(const std::string& why);

    std::string path_;
    Log& log_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace sh
