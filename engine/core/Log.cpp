/*
 * Hands each line to the capture list first, so quiet mode silences only spdlog.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

namespace sh {

void Log::Write(LogLevel level, std::string_view text) {
    if (capture_) capture_->push_back({level, std::string(text)});
    if (quiet_) return;
    switch (level) {
        // The text is passed as an argument, so braces in it stay literal.
        case LogLevel::Info: spdlog::info("{}", text); break;
        case LogLevel::Warning: spdlog::warn("{}", text); break;
        case LogLevel::Error: spdlog::error("{}", text); break;
    }
}

}  // namespace sh
