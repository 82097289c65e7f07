// Records the input a run received, frame by frame, as a script (see InputScript.h) that plays
// it back: what changed since the last frame, as `key`, `mouse`, `touch`, `axis` and `gamepads`
// lines, and the `click` and `slide` lines a script played (they act on the screens, not through
// input), first in their frame and in the order they acted. The file opens with `#` lines naming
// the run (seed, screen, scene, the signed-in player, the sponsor screen's mode, card length and cap,
// the stored settings as they were when the match began, its length), which a replay reads and a
// plain script run skips.
//
// Exactness: a key pressed and released between two frames is written as both lines in one frame,
// so its press is seen; a finger's "up" goes on the last frame it was listed in (the script lists a
// lifted finger in the frame of its "up"), so each frame's lines are held until the next frame.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Types.h"
#include "engine/input/Input.h"
#include "engine/platform/script/InputScript.h"

namespace sh {

class Settings;

// What a recording says about its run, besides the input.
struct RecordingHeader {
    std::optional<uint64_t> seed;
    int width = 1280;
    int height = 720;
    std::string scene = "MainLevel";
    std::string player;                 // signed in to the leaderboard; empty: nobody
    std::string sponsorMode = "ok";     // the sponsor screen's mode, as --sponsor takes it
    double sponsorSeconds = 5.0;        // a sponsor card's length in seconds
    double sponsorCap = content::kSponsorCapSeconds;  // the cards' frequency cap (a recording without it had none)
    std::vector<std::string> settings;  // KEY=VALUE, every stored setting at the start
    std::vector<content::MappingCopy> mappings;  // the gamepad mapping files in force at the start
    long long frames = -1;               // the recorded run's length, written at the end
};

// The whole of a recording's or journal's file, at most 64 MiB; none, with `error`, otherwise.
std::optional<std::string> ReadRecordingFile(const std::string& path, std::string& error);
// Reads a recording (at most 64 MiB: long matches outgrow a hand-written script's limit): its
// header and its input as a script. None, with `error`, for an unreadable or malformed file.
std::optional<InputScript> LoadRecording(const std::string& path, RecordingHeader& header, std::string& error);

class InputRecorder {
public:
    // The header's lines (without the length, which `Finish` writes).
    static std::string HeaderText(const RecordingHeader& header);
    // The same without the title line (a journal has its own).
    static std::string HeaderLines(const RecordingHeader& header);
    // Reads the `#` header lines of a recording; false with `error` when a header line is malformed
    // or the file is not a recording.
    static bool ReadHeader(const std::string& text, RecordingHeader& header, std::string& error);
    // The same for `#` lines after a title of its own (from the second line on), with no length.
    static bool ReadHeaderLines(const std::string& text, RecordingHeader& header, std::string& error);
    // Every stored setting of the table as KEY=VALUE, in table order.
    static std::vector<std::string> StoredSettings(Settings& store);

    // Notes a script's click or slide line (without its frame) that acted in the frame being set.
    void NoteScreenAction(const std::string& action) { screenActions_.push_back(action); }
    // Notes the input of `frame` (call once a frame, frames in order, after the input was set).
    void Capture(const Input& input, long long frame);
    // Everything recorded: the header, the input lines, the run's length.
    std::string Finish(const RecordingHeader& header, long long frames);
    // The lines of the frames before the one last captured, taken out (a journal writes them in chunks).
    std::string TakeLines();

private:
    void Flush();

    std::set<int> keys_;
    bool mouseKnown_ = false;     // a mouse line was written
    bool mousePresent_ = false;
    Vec2 mouse_{0.0f};
    std::map<int, Vec2> touches_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<std::string> gamepads_;
    std::vector<std::string> screenActions_;  // clicks and slides of the frame being set
    long long frame_ = -1;        // the frame whose lines are held
    std::vector<std::string> held_;  // its lines
    std::string text_;            // the lines of earlier frames
};

}  // namespace sh
