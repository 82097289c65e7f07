/*
 * Converts between a ControlMap and the text of a mapping file, and derives the file's name from
 * the reported gamepad names. LoadMappingFile cuts the folder off the path, gets the lines from
 * the DataFolder and passes them to ReadMapping, which splits each at "=" and then at the commas
 * before it replaces the matching entry. WriteMapping emits the same fields in the same order.
 */
#include "controls/MappingFile.h"

#include <algorithm>
#include <charconv>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace sh::gamepad {

namespace {

bool IsAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A number field as the writer's platform reads it: surrounding blanks and a leading "+" allowed,
// nothing else around the digits.
std::string_view NumberText(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so one plus is dropped: "+5" is read as 5,
    // while "+-5" keeps its plus and is refused.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

bool ParseNumber(std::string_view field, int& out) {
    const std::string_view s = NumberText(field);
    // "12x" stops short of the field's end and a value too large for int sets ec, so both fail.
    // `out` may already hold 12 by then, so callers must ignore it on false.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ParseNumber(std::string_view field, float& out) { return ParseDecimal(NumberText(field), out); }

// Splits `s` at every `separator` into exactly `count` pieces (empty pieces count); false when the
// count differs. Counts first, so a line of a million separators costs one scan and no allocation.
bool SplitExactly(std::string_view s, char separator, size_t count, std::vector<std::string_view>& pieces) {
    if (static_cast<size_t>(std::count(s.begin(), s.end(), separator)) != count - 1) return false;
    pieces.clear();
    size_t start = 0;
    // Runs one step past the last character so that the final piece is closed too: "a,,b" gives
    // "a", "" and "b".
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            pieces.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return true;
}

}  // namespace

std::string AttachedName(const std::vector<std::string>& gamepadNames) {
    std::string name;
    // All reported names run together without a break: "Pad 1" and "X-2" give "Pad1X2".
    for (const std::string& reported : gamepadNames)
        for (char c : reported)
            if (IsAsciiAlnum(c)) name.push_back(c);
    return name.size() >= 4 ? name : std::string();
}

std::string MappingFileName(std::string_view attachedName) { return std::string(attachedName) + ".ini"; }

ReadResult ReadMapping(const std::vector<std::string>& lines, ControlMap& map, Log& log, std::string_view source) {
    // Both lists hold views into `lines` and are reused from line to line; the axis name is copied
    // into a string before it is stored.
    std::vector<std::string_view> halves;
    std::vector<std::string_view> fields;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (!SplitExactly(lines[n], '=', 2, halves)) continue;
        ButtonInfo* entry = map.Find(halves[0]);
        if (!entry || !SplitExactly(halves[1], ',', 4, fields)) continue;
        int keyCode = 0;
        float scaler = 0.0f;
        // Both numbers are parsed before the entry is touched, so a bad line leaves its control as
        // it was, while lines applied earlier stay applied.
        if (!ParseNumber(fields[0], keyCode) || !ParseNumber(fields[3], scaler)) {
            log.Error("Gamepad mapping file " + std::string(source) + ", line " + std::to_string(n + 1) +
                      ": the key code or scaler is not a number; the rest of the file is not read");
            return ReadResult::Stopped;
        }
        // A case-sensitive search within the field: " True" sets the flag, "true" does not.
        const bool invert = fields[2].find("True") != std::string_view::npos;
        *entry = ButtonInfo(entry->type(), keyCode, std::string(fields[1]), invert, scaler);
    }
    return ReadResult::Complete;
}

ReadResult LoadMappingFile(const DataFolder& files, std::string_view path, ControlMap& map, Log& log) {
    const std::string folder = files.Path() + "/";
    // A path shorter than the folder is compared at its full length and simply differs, so the
    // later substr never starts past the end.
    if (path.substr(0, folder.size()) != folder) {
        log.Warning("Gamepad mapping file " + std::string(path) + " not read: outside the data folder");
        return ReadResult::Missing;
    }
    const std::string_view fileName = path.substr(folder.size());
    std::string error;
    const auto lines = files.ReadAllLines(fileName, &error);
    if (!lines) {
        if (!error.empty()) log.Warning("Gamepad mapping file " + std::string(fileName) + " not read: " + error);
        return ReadResult::Missing;
    }
    return ReadMapping(*lines, map, log, fileName);
}

std::string WriteMapping(const ControlMap& map) {
    std::string text;
    for (const auto& [name, info] : map.Entries()) {
        // An unmapped control still gets a line, with nothing between the first two commas; the
        // reader counts that empty piece as a field.
        text += name + "=" + std::to_string(info.buttonKeyCode) + "," + info.joystickAxis + "," +
                (info.invertAxis ? "True" : "False") + "," + ShortestText(info.scaler) + "\n";
    }
    return text;
}

}  // namespace sh::gamepad
