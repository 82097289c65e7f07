/*
 * Reads and writes whole-number settings through a Settings store and turns KEY=VALUE texts into
 * checked writes. StoreAssignments hands each text to ParseAssignment, which finds the key with
 * Find and tests the number with Accepts. Write makes no range check, so its callers choose the
 * value.
 */
#include "settings/SettingsTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/storage/Settings.h"

namespace sh {

int StoredSetting::Read(const Settings& store) const { return store.GetInt(name, defaultValue); }

// For NumStations a stored 50 comes back as 30, and a missing key as the default 15.
int StoredSetting::ReadWithin(const Settings& store) const { return std::clamp(Read(store), lowest, highest); }

bool StoredSetting::Write(Settings& store, int value) const {
    store.SetInt(name, value);
    return store.Save();
}

const StoredSetting* setting::Find(std::string_view name) {
    for (const StoredSetting* s : All)
        if (s->name == name) return s;
    return nullptr;
}

setting::Assignment setting::ParseAssignment(std::string_view text) {
    Assignment out;
    // The first equals sign splits, so "Tips=1=0" has the value "1=0", refused below because
    // parsing stops after the 1.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        out.error = fmt::format("\"{}\" is not KEY=VALUE", text);
        return out;
    }
    const std::string_view key = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);
    out.setting = Find(key);
    if (!out.setting) {
        out.error = fmt::format("no stored setting named \"{}\"", key);
        return out;
    }
    // from_chars takes a leading minus but no plus, spaces or fraction; all of the text must be used.
    const char* end = value.data() + value.size();
    // "12x" leaves 12 in out.value, so callers must test error first.
    const auto [stop, ec] = std::from_chars(value.data(), end, out.value);
    if (value.empty() || ec != std::errc() || stop != end || !out.setting->Accepts(out.value)) {
        out.error = fmt::format("{} takes a whole number from {} to {}, not \"{}\"", key, out.setting->lowest,
                                out.setting->highest, value);
    }
    return out;
}

std::string setting::StoreAssignments(Settings& store, const std::vector<std::string>& texts) {
    std::vector<Assignment> checked;
    for (const std::string& text : texts) {
        checked.push_back(ParseAssignment(text));
        if (!checked.back().error.empty()) return checked.back().error;
    }
    // A key given twice keeps its last value.
    for (const Assignment& a : checked) store.SetInt(a.setting->name, a.value);
    if (!checked.empty()) store.Save();
    return {};
}

}  // namespace sh
