// Fuzz target: the gamepad mapping file's reader. Whatever the file holds, reading it never
// crashes, never gives a control a scaler that is not a finite number, and what the writer makes
// of the result reads back to the same map.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/ControlMap.h"
#include "controls/MappingFile.h"
#include "engine/core/Log.h"

namespace {

// Lines as the data folder's reader gives them: a byte-order mark skipped, split at line feeds, a
// carriage return dropped.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sh::Log log;
    std::vector<sh::LogLine> lines;
    log.SetCapture(&lines);
    log.SetQuiet(true);
    sh::ControlMap map;
    sh::gamepad::ReadMapping(Lines(text), map, log, "fuzz.ini");
    for (const auto& [name, info] : map.Entries())
        if (!std::isfinite(info.scaler)) std::abort();

    const std::string written = sh::gamepad::WriteMapping(map);
    sh::ControlMap again;
    if (sh::gamepad::ReadMapping(Lines(written), again, log, "fuzz.ini") != sh::gamepad::ReadResult::Complete) std::abort();
    if (sh::gamepad::WriteMapping(again) != written) std::abort();
    return 0;
}
