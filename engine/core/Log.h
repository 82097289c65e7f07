// The engine log: info, warning and error lines with the game's fixed texts. Lines go to spdlog,
// and to a capture list when one is set (tests assert exact texts through it).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sh {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void SetCapture(std::vector<LogLine>* capture) { capture_ = capture; }
    void SetQuiet(bool quiet) { quiet_ = quiet; }  // keep lines off the console (captured only)

private:
    std::vector<LogLine>* capture_ = nullptr;
    bool quiet_ = false;
};

}  // namespace sh
