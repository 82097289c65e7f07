// Fuzz target: the --set KEY=VALUE parser. A text is refused with one line, or names a stored
// setting and a value within what a player may choose, and the same assignment written back
// parses to the same.
#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/SettingsTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sh::setting::Assignment a = sh::setting::ParseAssignment(text);
    if (!a.error.empty()) {
        if (a.error.find('\n') != std::string::npos && text.find('\n') == std::string_view::npos) std::abort();
        return 0;
    }
    if (!a.setting || !a.setting->Accepts(a.value)) std::abort();
    const sh::setting::Assignment again = sh::setting::ParseAssignment(fmt::format("{}={}", a.setting->name, a.value));
    if (!again.error.empty() || again.setting != a.setting || again.value != a.value) std::abort();
    return 0;
}
