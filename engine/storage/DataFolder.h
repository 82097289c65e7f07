// Text files in the per-user data folder. File names are plain names inside that folder: a name
// with a path separator, "..", a NUL or a leading dot-dot is refused, so outside input can never
// reach another folder. Writes go to a temporary name and are renamed into place.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class DataFolder {
public:
    explicit DataFolder(std::string path);
    const std::string& Path() const { return path_; }

    static bool IsSafeName(std::string_view name);
    bool Exists(std::string_view name) const;
    // Every line of the file, without its LF or CRLF ending and without a leading UTF-8 byte-order
    // mark; nullopt if missing, unreadable or larger than kMaxReadBytes (the data files are small; a
    // huge one is damage or mischief, not data). For a file that exists but was not read, `error`
    // (when given) receives the reason; it stays empty for a missing file.
    static constexpr std::uintmax_t kMaxReadBytes = 1u << 20;
    std::optional<std::vector<std::string>> ReadAllLines(std::string_view name, std::string* error = nullptr) const;
    // Creates or replaces the file atomically. False when the name is unsafe or the write failed.
    bool WriteAllText(std::string_view name, std::string_view text) const;

private:
    std::string path_;
};

}  // namespace sh
