/*
 * Reads and replaces small text files inside one folder. Each access checks the name first and
 * then joins it to the folder's path. Reading checks the size before loading and returns cleaned
 * lines, while writing fills a temporary file, renames it over the target and then sends the
 * data-written notice. With an empty path nothing exists and writes fail.
 */
#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/WriteNotice.h"

namespace sh {

namespace fs = std::filesystem;

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::error_code ec;
    // An error here is not reported; it shows up later as failed writes.
    fs::create_directories(path_, ec);
}

bool DataFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // The colon is refused because Windows uses it for drives and alternate streams.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

bool DataFolder::Exists(std::string_view name) const {
    if (path_.empty() || !IsSafeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(path_) / std::string(name), ec);
}

std::optional<std::vector<std::string>> DataFolder::ReadAllLines(std::string_view name, std::string* error) const {
    if (!Exists(name)) return std::nullopt;
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const fs::path file = fs::path(path_) / std::string(name);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return fail(ec.message());
    // A file of exactly 1048576 bytes still passes. The shift turns bytes into MiB for the
    // message, here 1.
    if (size > kMaxReadBytes) return fail("larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::vector<std::string> lines;
    std::string line;
    // Binary mode leaves CRLF endings intact, so the CR is removed by hand. "a\r\nb\n" gives "a"
    // and "b", with no empty line after the last ending.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!lines.empty() && lines[0].compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        lines[0].erase(0, kByteOrderMark.size());
    return lines;
}

bool DataFolder::WriteAllText(std::string_view name, std::string_view text) const {
    if (path_.empty() || !IsSafeName(name)) return false;
    const fs::path target = fs::path(path_) / std::string(name);
    fs::path temporary = target;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows may refuse to rename
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    // The old content stays in place until the rename succeeds.
    fs::rename(temporary, target, ec);
    if (!ec) {
        NotifyDataWritten();
        return true;
    }
    fs::remove(temporary, ec);
    return false;
}

}  // namespace sh
