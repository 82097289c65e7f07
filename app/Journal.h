// The match journal: what the player did in the battle under way, written while it runs, so that a
// match survives a kill, a crash or a closed page and comes back by replaying it (the game is
// deterministic for its starting state and its input).
//
// Format: a recording (see InputRecorder.h) written in chunks, so the whole file is also a script.
//   # starhaul journal                        the title
//   # build ID                                the program that wrote it
//   # seed / screen / scene / player / sponsor / set / mapping / mapline   as in a recording
//   # clock TIME REAL SCALE FRAMES            the clock as the battle began (hexadecimal floats)
//   # random STATE                            the generator's state as the battle began
//   # header CRC                              ends the header
//   then chunks: input lines (`<frame> <action>`, frames counted from the battle's first step),
//   `# event FRAME WHAT` lines (a sponsor card's outcome, the screen, the window's focus, the
//   hand-over to a person after a resume), and one `# chunk FRAMES X Y Z ENTITIES CRC` line ending the chunk:
//   FRAMES steps are covered, after which the ship stood at X Y Z and the scene held ENTITIES.
// CRC is the CRC-32 (hexadecimal) of every byte from the end of the previous chunk (or from the
// start of the file) up to and including the space before it; a chunk counts only with its line
// feed. Nothing past the last whole chunk is trusted, so a file cut short or damaged at any byte
// resumes from the chunk before the damage; one from another build or without a whole header is
// not used at all.
//
// The writer appends a chunk every kChunkFrames steps of play and when asked (the window lost the
// focus, the page was hidden), flushed to the disk each time, and never rewrites the file. A
// journal that cannot be written says so once and the match plays on.
#pragma once
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/InputRecorder.h"
#include "engine/core/Handle.h"
#include "engine/core/Screen.h"
#include "engine/core/Types.h"
#include "engine/platform/script/InputScript.h"

namespace sh {

class Engine;
class Input;
class Player;

namespace journal {

inline constexpr std::string_view kFileName = "match.journal";
inline constexpr const char* kBattleScene = "MainLevel";  // the scene a journal is kept for
inline constexpr long long kChunkFrames = 120;  // 2 s of play

// The identity of this program, as a journal names the build that wrote it: source, platform, compiler.
std::string_view BuildId();
// CRC-32 (the zlib polynomial) of `bytes`.
uint32_t Crc32(std::string_view bytes);
// What is checked at the end of each chunk: the ship's position and the entity count of the battle
// in `engine`, taken as numbers (a writer takes it every step) and written as "X Y Z ENTITIES".
// `ship` keeps the ship once found, so the scene is searched only until it is there.
struct Check {
    bool inScene = false;  // "none" without a scene
    Vec3 at{0.0f};
    size_t entities = 0;
};
Check TakeCheck(Engine& engine, Ref<Player>& ship);
std::string CheckText(const Check& check);
inline std::string CheckValue(Engine& engine) {
    Ref<Player> ship;
    return CheckText(TakeCheck(engine, ship));
}
// "mm:ss" (or "h:mm:ss") of `frames` steps of 1/60 s.
std::string PlayTime(long long frames);

}  // namespace journal

// What a journal holds, up to its last whole chunk.
struct Journal {
    struct Chunk {
        long long frames = 0;  // steps covered from the battle's start
        std::string check;     // CheckValue after them
        size_t bytes = 0;      // the file's length up to this chunk's end
    };
    std::string build;
    RecordingHeader run;                          // seed, screen, scene, player, sponsor, settings, mappings
    std::string clock;                            // "TIME REAL SCALE FRAMES"
    std::string random;                           // the generator's state; empty: none was kept
    std::vector<Chunk> chunks;
    std::multimap<long long, std::string> events;  // by frame: "card rewarded", "screen 1280 720 0", "resumed"
    std::string input;                             // the input lines of the whole chunks, as a script
    size_t headerBytes = 0;                        // the length of the header
    size_t wholeBytes = 0;                         // the length of the trusted part of the file
    size_t fileBytes = 0;                          // the file's whole length

    long long Frames() const { return chunks.empty() ? 0 : chunks.back().frames; }
    // Empty when this build can replay the journal, else why not ("was written by another build").
    std::string Fault() const;
    // The journal up to the end of its chunk at `frames` steps (a replay that parted after it).
    Journal Upto(long long frames) const;
    // Reads `text`; none, with `error` naming the fault, when the header is not whole or is not a
    // journal's. A journal of another build is read, with its `build` to tell.
    static std::optional<Journal> Parse(std::string_view text, std::string& error);
    // Reads the journal file at `path` (none, with an empty `error`, when there is none).
    static std::optional<Journal> Load(const std::string& path, std::string& error);
};

// Moves an unusable journal aside (`<path>.bad`, `.bad2`, ...); false when it could not be moved.
bool SetJournalAside(const std::string& path);

// Writes the journal of every battle ("MainLevel") the engine plays from now on. The platform calls
// Step once a step, after the step's input was set; Flush when the player may be going away.
class JournalWriter {
public:
    // `run` names the options of the run (player, sponsor); the rest is read as a battle begins.
    JournalWriter(Engine& engine, RecordingHeader run, std::string path);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // A scene change begins (chain it into Engine::beforeSceneBuild): a battle starts a journal,
    // any other scene ends the one being written and deletes it.
    void SceneChanging(const std::string& next);
    // Goes on writing `journal` (read from this writer's path) after a replay of its whole chunks:
    // steps from now are its frames from journal.Frames() on. Call before the replay's steps, which
    // go through Step as well but write nothing.
    void ContinueAfterReplay(const Journal& journal);
    // Takes the input of the step being set (and, at a chunk's end, writes the chunk).
    void Step(const Input& input);
    void NoteScreenAction(const std::string& action) { recorder_.NoteScreenAction(action); }
    // An event of the step being set (see the format above).
    void NoteEvent(const std::string& what);
    // Writes what is held as a chunk now.
    void Flush();
    // Stops and deletes the journal (the match ended or was left).
    void Discard();
    bool Writing() const { return file_ != nullptr; }
    long long Frame() const { return frame_; }  // the battle's step being set

private:
    void Begin();
    void WriteChunk();
    bool Append(const std::string& text);
    void Fail(const std::string& why);
    void NoteCards();
    const std::string& ScreenNow();  // the screen's text, made anew only when its figures' bits moved

    Engine& engine_;
    RecordingHeader run_;
    std::string path_;
    std::FILE* file_ = nullptr;
    InputRecorder recorder_;
    std::vector<std::pair<long long, std::string>> events_;  // by frame, since the last chunk
    journal::Check check_;          // as the step being set began
    Ref<Player> ship_;              // the ship the check reads, once found
    long long frame_ = 0;           // battle step being set
    long long chunkEnd_ = 0;        // steps covered by the chunks written
    long long replayEnd_ = -1;      // while replaying: the frame from which the writing goes on
    std::string lastScreen_;
    Screen textScreen_;             // the screen whose text is `screenText_` (empty: none yet)
    std::string screenText_;
    std::string lastFocus_;
    std::vector<int> cards_;        // the sponsor screen's tally last step
    bool failed_ = false;           // said once
};

// Plays a journal back as the input of a fresh battle and checks each chunk's end.
class JournalReplay {
public:
    // Puts the engine as the battle began: the stored settings and mapping files, the screen, the
    // generator and the clock. Call as the battle scene is about to be built.
    static void Prepare(Engine& engine, const Journal& journal);

    explicit JournalReplay(const Journal& journal);
    // Sets the input of battle step `frame` (from 0, in order) and applies its events. False
    // once the replay has parted from the journal or its input is used up.
    bool Feed(Engine& engine, Input& input, long long frame);
    long long Frames() const { return frames_; }  // the steps to replay
    // After a chunk's end that did not match: the step it stopped at and a line saying so.
    bool Diverged() const { return !divergence_.empty(); }
    const std::string& Divergence() const { return divergence_; }
    InputScript& Script() { return script_; }

private:
    const Journal& journal_;
    InputScript script_;
    long long frames_ = 0;
    size_t nextChunk_ = 0;
    std::vector<int> cards_;
    std::multimap<long long, std::string> cardsSeen_;  // the card events of the replay so far
    std::optional<Screen> screen_;                    // the journal's screen from its last event
    bool focused_ = true;                             // and the window's focus
    std::string divergence_;
};

// The person's hand-over after a resume: every input let go and the pause overlay up (unless the
// game is already stopped). The same step, replayed from the "resumed" event, does the same.
void HandOverPaused(Engine& engine);

}  // namespace sh
