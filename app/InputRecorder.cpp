/*
 * Writes each frame's input as script lines holding only what changed, and writes and reads the
 * `#` lines that describe a run. Capture compares the input with the state left by the call before
 * and holds the new lines back for one frame, as the next frame may still add a finger's "up" to
 * them; Flush then moves them to the finished text. That text leaves whole through Finish, between
 * header and length, or in pieces through TakeLines. On the way back LoadRecording reads the file,
 * checks its header, then parses the same text as a script.
 */
#include "app/InputRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/FloatText.h"
#include "engine/platform/script/InputScript.h"
#include "engine/services/LocalLeaderboard.h"
#include "engine/services/SponsorScreen.h"
#include "settings/SettingsTable.h"

namespace sh {

namespace {

// ReadHeader compares a file's whole first line with this, so changing a letter here turns away
// every recording written before.
constexpr std::string_view kTitle = "# starhaul recording";

std::string Point(Vec2 p) { return ShortestText(p.x) + " " + ShortestText(p.y); }

// A quoted gamepad name; the script's names cannot hold a quote, so one becomes an apostrophe.
std::string Quoted(std::string name) {
    for (char& c : name)
        if (c == '"') c = '\'';
    return "\"" + name + "\"";
}

// Digits only: a sign, a space or a decimal point is refused. Nineteen digits is the length of
// INT64_MAX, but 9999999999999999999 has as many and does not fit, hence the catch. `out` is
// written before the range is tested, so use it only after true.
bool WholeNumber(const std::string& text, long long lowest, long long highest, long long& out) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    try {
        out = std::stoll(text);
    } catch (const std::exception&) {
        return false;
    }
    return out >= lowest && out <= highest;
}

// The number must take up the whole text: for "5s" strtod stops at the "s" and the text is
// refused. The lower bound is written as a negated >= so that NaN, which fails every comparison,
// is refused as well. `out` changes only on success.
bool CardSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(seconds >= SponsorScreen::kShortestCard) ||
        seconds > SponsorScreen::kLongestCard)
        return false;
    out = seconds;
    return true;
}

// Whole seconds only, so "30.5" is refused; 0 is allowed and is also what a header without the
// line ends up with.
bool CapSeconds(const std::string& text, double& out) {
    long long seconds = 0;
    if (!WholeNumber(text, 0, static_cast<long long>(SponsorScreen::kLongestCap), seconds)) return false;
    out = static_cast<double>(seconds);
    return true;
}

}  // namespace

// The size is asked for before anything is read, so an oversized file never gets into memory.
// `error` is left alone on success.
std::optional<std::string> ReadRecordingFile(const std::string& path, std::string& error) {
    constexpr std::uintmax_t kMostBytes = 64u << 20;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (size > kMostBytes) {
        error = "is larger than 64 MiB";
        return std::nullopt;
    }
    // Binary keeps every byte as it stands: the header readers strip a '\r' themselves, and a
    // journal's offsets into this text are later used to cut the file.
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that would not open has the fail bit set without the end-of-file bit; without this
    // test it would come back as empty text.
    if (!file && !file.eof()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

// The header is read first, so its errors win over the script's. When only the script is
// malformed, `header` is already filled although nothing is returned.
std::optional<InputScript> LoadRecording(const std::string& path, RecordingHeader& header, std::string& error) {
    const std::optional<std::string> text = ReadRecordingFile(path, error);
    if (!text || !InputRecorder::ReadHeader(*text, header, error)) return std::nullopt;
    InputScript::Error scriptError;
    std::optional<InputScript> script = InputScript::Parse(*text, scriptError);
    if (!script) error = fmt::format("line {}: {}", scriptError.line, scriptError.message);
    return script;
}

std::string InputRecorder::HeaderText(const RecordingHeader& header) {
    return std::string(kTitle) + "\n" + HeaderLines(header);
}

// The seed and player lines are left out when there is none, and the reader then keeps the field's
// default. Each mapping file becomes a name line followed by one `# mapline` for each line of its
// text.
std::string InputRecorder::HeaderLines(const RecordingHeader& header) {
    std::string out;
    if (header.seed) out += fmt::format("# seed {}\n", *header.seed);
    out += fmt::format("# screen {} {}\n# scene {}\n", header.width, header.height, header.scene);
    if (!header.player.empty()) out += "# player " + header.player + "\n";
    out += fmt::format("# sponsor {} {}\n# sponsor-cap {}\n", header.sponsorMode, header.sponsorSeconds, header.sponsorCap);
    for (const std::string& s : header.settings) out += "# set " + s + "\n";
    for (const content::MappingCopy& m : header.mappings) {
        out += "# mapping " + m.name + "\n";
        // The min covers a last line without a newline: for "ab\ncd" `end` is 2, then 5, and `at`
        // becomes 6, which ends the loop. The reader puts a newline after every line, so that text
        // comes back as "ab\ncd\n".
        for (size_t at = 0; at < m.text.size();) {
            const size_t end = std::min(m.text.find('\n', at), m.text.size());
            out += "# mapline " + m.text.substr(at, end - at) + "\n";
            at = end + 1;
        }
    }
    return out;
}

bool InputRecorder::ReadHeader(const std::string& text, RecordingHeader& header, std::string& error) {
    if (text.empty()) {
        error = "is empty, not a recording";
        return false;
    }
    std::string first = text.substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    if (first != kTitle) {
        error = "is not a recording (its first line is not \"" + std::string(kTitle) + "\")";
        return false;
    }
    if (!ReadHeaderLines(text, header, error)) return false;
    // ReadHeaderLines resets the length to -1 and Finish writes its line last, so a negative value
    // here means no such line was met.
    if (header.frames < 0) {
        error = "has no \"# frames\" line: the recording did not finish";
        return false;
    }
    return true;
}

// Goes through the whole text, not only its top, because the length stands at the end. A repeated
// key overwrites the earlier value, except that settings and mappings add up. After a failure
// `header` holds what was read so far.
bool InputRecorder::ReadHeaderLines(const std::string& text, RecordingHeader& header, std::string& error) {
    constexpr size_t kMostMappings = 16;
    constexpr size_t kMostMappingBytes = 64 << 10;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Without the reset, a header used a second time would add the new settings and mappings to
    // the old ones.
    header = {};
    header.sponsorCap = 0;  // recorded before the cards had one
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 || line.rfind("# ", 0) != 0) continue;
        // Mapping lines are handled before the split into words, since a mapping's text may hold
        // spaces that must survive.
        if (line.rfind("# mapping ", 0) == 0) {
            content::MappingCopy copy{line.substr(10), {}};
            if (header.mappings.size() >= kMostMappings || !content::IsMappingFileName(copy.name)) {
                error = fmt::format("line {}: malformed \"# mapping\" line", number);
                return false;
            }
            header.mappings.push_back(std::move(copy));
            continue;
        }
        // The bare nine characters count too: a blank mapping line is written with a trailing
        // space, which an editor may strip.
        if (line.rfind("# mapline", 0) == 0 && (line.size() == 9 || line[9] == ' ')) {
            // A text line needs a mapping before it to belong to. The limit counts the line with
            // its prefix, so it is reached slightly before the text itself is that long.
            if (header.mappings.empty() || header.mappings.back().text.size() + line.size() > kMostMappingBytes) {
                error = fmt::format("line {}: malformed \"# mapline\" line", number);
                return false;
            }
            header.mappings.back().text += (line.size() > 10 ? line.substr(10) : std::string()) + "\n";
            continue;
        }
        // `rest` takes whatever follows the second value, so "# screen 1280 720 x" is malformed.
        // Keys with one value need only test that `b` is empty.
        std::istringstream words(line.substr(2));
        std::string key, a, b, rest;
        words >> key >> a >> b;
        std::getline(words, rest);
        const auto fail = [&] {
            error = fmt::format("line {}: malformed \"# {}\" line", number, key);
            return false;
        };
        long long x = 0, y = 0;
        if (key == "seed") {
            if (!b.empty() || !WholeNumber(a, 0, INT64_MAX, x)) return fail();
            header.seed = static_cast<uint64_t>(x);
        } else if (key == "screen") {
            if (!rest.empty() || !WholeNumber(a, 64, 16384, x) || !WholeNumber(b, 64, 16384, y)) return fail();
            header.width = static_cast<int>(x);
            header.height = static_cast<int>(y);
        } else if (key == "scene") {
            if (a.empty() || !b.empty()) return fail();
            header.scene = a;
        } else if (key == "player") {
            // The name is cut from the line instead of taken from `a`, which would lose everything
            // after a space.
            constexpr std::string_view kPlayer = "# player ";
            header.player = line.size() > kPlayer.size() ? line.substr(kPlayer.size()) : std::string();
            if (!LocalLeaderboard::IsPlayerName(header.player)) return fail();
        } else if (key == "sponsor") {
            if (!rest.empty() || !SponsorScreen::ParseMode(a) || !CardSeconds(b, header.sponsorSeconds)) return fail();
            header.sponsorMode = a;
        } else if (key == "sponsor-cap") {
            if (!b.empty() || !CapSeconds(a, header.sponsorCap)) return fail();
        } else if (key == "set") {
            // Only the form is checked here, one word; Journal::Fault is what holds a journal's
            // settings against the table.
            if (a.empty() || !b.empty()) return fail();
            header.settings.push_back(a);
        } else if (key == "frames") {
            if (!b.empty() || !WholeNumber(a, 0, INT64_MAX, x)) return fail();
            header.frames = x;
        }  // other comments are a person's notes
    }
    return true;
}

// ReadHeaderLines takes a single word after `# set`, so neither a name nor a value may contain a
// space.
std::vector<std::string> InputRecorder::StoredSettings(Settings& store) {
    std::vector<std::string> out;
    for (const StoredSetting* s : setting::All) out.push_back(fmt::format("{}={}", s->name, s->Read(store)));
    return out;
}

// The swap empties text_, so each line is handed out once. The lines of the frame last captured
// are still in held_ and are not part of it.
std::string InputRecorder::TakeLines() {
    std::string out;
    out.swap(text_);
    return out;
}

// New lines gather in `now` while the kept state is brought up to date. The frame before is
// completed and flushed only at the end, once it is known which of its fingers are gone.
void InputRecorder::Capture(const Input& input, long long frame) {
    std::vector<std::string> now;
    const auto line = [&](const std::string& text) { now.push_back(fmt::format("{} {}", frame, text)); };
    for (const std::string& action : screenActions_) line(action);
    screenActions_.clear();

    if (input.GamepadNames() != gamepads_) {
        gamepads_ = input.GamepadNames();
        std::string names;
        for (const std::string& n : gamepads_) names += " " + Quoted(n);
        line("gamepads" + names);
    }
    // The first frame always says where the mouse is: a script starts with one resting in the middle.
    if (!mouseKnown_ || input.MousePresent() != mousePresent_ || (input.MousePresent() && input.MousePosition() != mouse_)) {
        mouseKnown_ = true;
        mousePresent_ = input.MousePresent();
        mouse_ = input.MousePosition();
        line(mousePresent_ ? "mouse " + Point(mouse_) : "mouse none");
    }
    // An axis not met before counts as resting at 0, so it gets no line until it moves. Once it is
    // in axes_, its return to 0 is a change and is written.
    for (const auto& [name, value] : input.Axes()) {
        const auto it = axes_.find(name);
        if (it != axes_.end() ? it->second == value : value == 0.0f) continue;
        axes_[name] = value;
        line("axis " + name + " " + ShortestText(value));
    }
    // Keys: releases, then presses; one pressed and let go since the last frame gets both.
    const std::set<int>& held = input.KeysHeld();
    for (int code : keys_)
        if (!held.count(code)) line("key " + InputScript::KeyName(code) + " up");
    for (int code : held)
        if (!keys_.count(code)) line("key " + InputScript::KeyName(code) + " down");
    for (int code : input.KeysPressed())
        if (!held.count(code) && !keys_.count(code)) {
            line("key " + InputScript::KeyName(code) + " down");
            line("key " + InputScript::KeyName(code) + " up");
        }
    // An empty name leaves two spaces in a row, as in "12 key  up", which is what the search looks
    // for.
    std::erase_if(now, [](const std::string& l) { return l.find("key  ") != std::string::npos; });  // codes with no name
    keys_ = held;

    // Fingers: a lifted one's "up" belongs to the frame it was last listed in, the one held back.
    std::map<int, Vec2> fingers;
    for (const Touch& t : input.Touches()) fingers[t.fingerId] = t.position;
    // A finger listed in frames 10 and 11 but not in 12 gets "11 touch 3 up": frame_ is still the
    // previous frame here, and held_ still has its lines.
    for (const auto& [id, at] : touches_)
        if (!fingers.count(id)) held_.push_back(fmt::format("{} touch {} up", frame_, id));
    // The movement goes with a line where the positions alone would not give it to the bit (a
    // finger that moved in the step it came down, several motions summed within a step).
    for (const Touch& t : input.Touches()) {
        const auto was = touches_.find(t.fingerId);
        // From (100, 50) to (104, 50) the positions imply a movement of (4, 0), and a reported (4,
        // 0) is left out. A finger that moved and came back has the same position but a movement
        // of its own, and so still gets a line.
        const Vec2 implied = was == touches_.end() ? Vec2(0.0f) : t.position - was->second;
        const std::string moved = t.deltaPosition == implied ? "" : " " + Point(t.deltaPosition);
        if (was == touches_.end()) line(fmt::format("touch {} down {}{}", t.fingerId, Point(t.position), moved));
        else if (was->second != t.position || !moved.empty())
            line(fmt::format("touch {} move {}{}", t.fingerId, Point(t.position), moved));
    }
    touches_ = std::move(fingers);

    // Has to come after the "up" lines were added to held_ and before held_ and frame_ pass to the
    // new frame.
    Flush();
    frame_ = frame;
    held_ = std::move(now);
}

void InputRecorder::Flush() {
    for (const std::string& l : held_) text_ += l + "\n";
    held_.clear();
}

// No further frame can lift a finger, so the held lines are final and are flushed. Lines already
// handed out by TakeLines are not in the result.
std::string InputRecorder::Finish(const RecordingHeader& header, long long frames) {
    Flush();
    return HeaderText(header) + text_ + fmt::format("# frames {}\n", frames);
}

}  // namespace sh
