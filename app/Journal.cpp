/*
 * Saves a running battle as the state it began from plus its input, and brings it back by playing
 * that input again. JournalWriter writes a header, then appends chunks, each closed by the frame
 * reached, a check of the game's state and a CRC. Journal::Parse reads a file back up to the first
 * chunk that does not hold. JournalReplay sets the starting state in Prepare, gives each frame its
 * input in Feed and compares the state at the chunk ends. The writer's Step must run during the
 * replay as well, so that it can go on with the same file afterwards.
 */
#include "app/Journal.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/services/SponsorScreen.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"

#ifndef STARHAUL_BUILD_ID
#define STARHAUL_BUILD_ID "unknown"
#endif

namespace sh {

namespace {

constexpr std::string_view kTitle = "# starhaul journal";
// The closing spaces of these prefixes count: Parse cuts the fields by the prefixes' lengths, and
// the header's CRC covers "# header " up to and including its space.
constexpr std::string_view kHeaderEnd = "# header ";
constexpr std::string_view kChunkEnd = "# chunk ";
constexpr std::string_view kEvent = "# event ";
// Entry i names the count at place i of CardTally. Feed picks these events out of the journal by
// their common "card " beginning.
constexpr const char* kCardEvents[] = {"card shown", "card rewarded", "card skipped", "card failed"};

// Hexadecimal floating point is exact: 0.5 becomes "0x1p-1", and strtod gives back the same bits.
// Decimal text cut to a few digits would start a replay from slightly different values.
std::string Hex(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// The screen as the layouts read it: size, density and the safe area's margins.
std::string ScreenText(const Screen& s) {
    return fmt::format("screen {} {} {} {} {} {} {}", s.width, s.height, Hex(s.pixelsPerMm), Hex(s.insetLeft),
                       Hex(s.insetTop), Hex(s.insetRight), Hex(s.insetBottom));
}

// Feed tries this on each event of a frame, so text of another kind, such as "focus 1", has to
// give none and not an error. The fractions are read as words first because strtod takes the form
// Hex writes.
std::optional<Screen> ReadScreen(const std::string& text) {
    std::istringstream words(text);
    std::string what;
    Screen s;
    std::string f[5];
    if (!(words >> what >> s.width >> s.height >> f[0] >> f[1] >> f[2] >> f[3] >> f[4]) || what != "screen" ||
        s.width < 1 || s.height < 1 || s.width > 16384 || s.height > 16384)
        return std::nullopt;
    float* fields[] = {&s.pixelsPerMm, &s.insetLeft, &s.insetTop, &s.insetRight, &s.insetBottom};
    for (int i = 0; i < 5; ++i) {
        const double v = std::strtod(f[i].c_str(), nullptr);
        // Written as a negated range so that NaN is refused too.
        if (!(v >= 0.0 && v < 1e4)) return std::nullopt;
        *fields[i] = static_cast<float>(v);
    }
    return s;
}

// The sponsor screen's tally in the order of kCardEvents (empty without one).
std::vector<int> CardTally(Engine& engine) {
    const auto* sponsor = dynamic_cast<const SponsorScreen*>(&engine.GetAdvertising());
    if (!sponsor) return {};
    const SponsorScreen::Counts& c = sponsor->Tally();
    return {c.shown, c.rewarded, c.skipped, c.failed};
}

// The card events between two tallies, one per card.
std::vector<std::string> CardEvents(const std::vector<int>& before, const std::vector<int>& now) {
    // From {1, 0, 0, 0} to {2, 1, 0, 0} it gives "card shown" and "card rewarded", ordered by kind
    // and not by time. A tally that is empty, for want of a sponsor screen, gives no events.
    std::vector<std::string> out;
    for (size_t i = 0; i < now.size() && i < before.size(); ++i)
        for (int n = before[i]; n < now[i]; ++n) out.emplace_back(kCardEvents[i]);
    return out;
}

// Eighteen digits always fit a long long, so stoll cannot throw here and no catch is needed.
bool WholeNumber(std::string_view text, long long& out) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    out = std::stoll(std::string(text));
    return true;
}

// "CRC" at the end of `line` (after the last space) and what it covers.
bool EndsWithCrc(std::string_view covered, std::string_view crcText) {
    // Exactly the form "{:08x}" writes, eight digits in lower case; capitals are refused.
    if (crcText.size() != 8 || crcText.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
    return fmt::format("{:08x}", journal::Crc32(covered)) == crcText;
}

}  // namespace

namespace journal {

// The source, the platform and the compiler: floating point is only repeatable within one of each
// (a native build's journal parts from the browser build's replay within seconds).
std::string_view BuildId() {
#if defined(__EMSCRIPTEN__)
    static const std::string id = std::string(STARHAUL_BUILD_ID) + " web " + __VERSION__;
#else
    static const std::string id = std::string(STARHAUL_BUILD_ID) + " native " + __VERSION__;
#endif
    // `id` is static, so the view returned outlives the call.
    return id;
}

// The common reflected CRC-32, as zlib computes it. The table holds the effect of each byte value
// and is built on the first call. Empty input gives 0.
uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    // The low byte of the running value, mixed with the next byte, picks the table entry, and the
    // remaining 24 bits move down.
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// `ship` is the caller's cache: the scene is searched only while it refers to nothing. A scene
// without a player is checked with the origin as its position, so the entity count still tells.
Check TakeCheck(Engine& engine, Ref<Player>& ship) {
    Scene* scene = engine.CurrentScene();
    if (!scene) return {};
    if (!ship) ship = scene->FindBehaviour<Player>();
    return {true, ship ? ship->GetEntity().Position() : Vec3(0.0f), scene->EntityCount()};
}

// The position goes in as exact bits, so two runs that differ in the last bit of one coordinate
// give different texts.
std::string CheckText(const Check& check) {
    if (!check.inScene) return "none";
    return fmt::format("{} {} {} {}", Hex(check.at.x), Hex(check.at.y), Hex(check.at.z), check.entities);
}

// Counts 60 frames to the second: 5400 frames read "01:30", and 223500 frames, 3725 seconds, read
// "1:02:05".
std::string PlayTime(long long frames) {
    const long long seconds = frames / 60;
    if (seconds >= 3600) return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace journal

// Strict with the header, lenient with the rest: any damage to the header gives none, while a
// chunk that does not hold only ends the reading and those before it are kept. wholeBytes then
// marks where the kept part ends, for ContinueAfterReplay to cut the file there.
std::optional<Journal> Journal::Parse(std::string_view text, std::string& error) {
    Journal j;
    j.fileBytes = text.size();
    // The header: every line up to "# header CRC".
    size_t at = 0;
    size_t headerEnd = std::string_view::npos;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) break;
        const std::string_view line = text.substr(at, end - at);
        if (line.rfind(kHeaderEnd, 0) == 0) {
            // The sum runs from the first byte through the "# header " prefix itself, as Begin
            // computes it over text that already ends in that prefix.
            if (!EndsWithCrc(text.substr(0, at + kHeaderEnd.size()), line.substr(kHeaderEnd.size()))) break;
            headerEnd = end + 1;
            break;
        }
        at = end + 1;
    }
    // Tested before headerEnd is, so that a file of another kind is called that and not a damaged
    // journal.
    if (text.substr(0, std::min(text.find('\n'), text.size())) != kTitle) {
        error = "is not a match journal";
        return std::nullopt;
    }
    if (headerEnd == std::string_view::npos) {
        // The header failed its check, so its second line serves only to choose the message. In a
        // text without a newline npos + 1 wraps to 0, and the title is looked at instead, which is
        // no build line.
        const size_t second = std::min(text.find('\n') + 1, text.size());
        const std::string_view build = text.substr(second, text.find('\n', second) - second);
        error = build.rfind("# build ", 0) == 0 && build.substr(8) != journal::BuildId()
                    ? "was written by another build of the game"
                    : "is damaged or cut short in its header";
        return std::nullopt;
    }
    const std::string header(text.substr(0, headerEnd));
    if (!InputRecorder::ReadHeaderLines(header, j.run, error)) return std::nullopt;
    // ReadHeaderLines passes over keys it does not know, so the journal's own three are picked up
    // in a second pass.
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# build ", 0) == 0) j.build = line.substr(8);
        else if (line.rfind("# clock ", 0) == 0) j.clock = line.substr(8);
        else if (line.rfind("# random ", 0) == 0) j.random = line.substr(9);
    }
    j.headerBytes = j.wholeBytes = headerEnd;

    // The chunks, each trusted only when its last line is whole and its CRC matches.
    size_t chunkStart = headerEnd;
    // Both hold the lines of the chunk being read and join `j` only when it closes, so the lines
    // of an unfinished last chunk are dropped.
    std::string input;
    std::multimap<long long, std::string> events;
    at = headerEnd;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) break;  // a line cut short
        const std::string_view line = text.substr(at, end - at);
        if (line.rfind(kChunkEnd, 0) == 0) {
            // In "# chunk 600 0x1p+1 0x0p+0 0x0p+0 42 1a2b3c4d" the last space splits off the CRC
            // and the first word is the frame. All between them is the check, which has spaces of
            // its own.
            const size_t space = line.rfind(' ');
            std::istringstream words{std::string(line.substr(kChunkEnd.size(), space - kChunkEnd.size()))};
            std::string framesText;
            words >> framesText;
            std::string check;
            std::getline(words >> std::ws, check);
            long long frames = 0;
            // The CRC covers the chunk's lines and its closing line up to the space before the
            // CRC. A chunk may not end earlier than the one before it.
            if (!EndsWithCrc(text.substr(chunkStart, at - chunkStart + space + 1), line.substr(space + 1)) ||
                !WholeNumber(framesText, frames) || frames < j.Frames())
                break;
            // A chunk's input must read as a script, and its lines and events lie within the chunk.
            InputScript::Error scriptError;
            if (!InputScript::Parse(input, scriptError)) break;
            // After a chunk that ended at 600, one that ends at 1200 may hold frames 600 to 1199.
            // Upto and Feed pick lines and events by these bounds, so one outside them would count
            // for the wrong chunk.
            bool inside = true;
            for (const auto& [frame, what] : events) inside = inside && frame >= j.Frames() && frame < frames;
            std::istringstream inputLines(input);
            for (std::string l; inside && std::getline(inputLines, l);) {
                long long frame = -1;
                inside = WholeNumber(l.substr(0, l.find(' ')), frame) && frame >= j.Frames() && frame < frames;
            }
            if (!inside) break;
            // Only a chunk that passed every test gets here, so input, events, chunks and
            // wholeBytes advance together.
            j.input += input;
            j.events.insert(events.begin(), events.end());
            j.chunks.push_back({frames, check, end + 1});
            j.wholeBytes = end + 1;
            input.clear();
            events.clear();
            chunkStart = end + 1;
        } else if (line.rfind(kEvent, 0) == 0) {
            std::istringstream words{std::string(line.substr(kEvent.size()))};
            std::string frameText, what;
            words >> frameText;
            std::getline(words >> std::ws, what);
            long long frame = 0;
            // A malformed event ends the reading, and the open chunk is lost with it.
            if (!WholeNumber(frameText, frame)) break;
            events.emplace(frame, what);
        } else {
            // Whatever is neither a chunk's end nor an event counts as input, and is judged when
            // its chunk closes.
            input.append(line).append("\n");
        }
        at = end + 1;
    }
    return j;
}

// Parse settles how much of the file holds; this settles whether the present build can replay it.
// Empty text means it found no reason against it.
std::string Journal::Fault() const {
    if (build != journal::BuildId()) return "was written by another build of the game";
    for (const std::string& text : run.settings)
        if (!setting::ParseAssignment(text).error.empty()) return "holds a setting this build does not take";
    if (run.scene != journal::kBattleScene) return "is not of a battle";
    return {};
}

// Cuts back to the last chunk that ends at or before `frames`: with ends at 600, 1200 and 1800,
// asking for 1500 gives 1200. The input and events from there on go too, and wholeBytes moves back
// so that the file can be cut at the same place.
Journal Journal::Upto(long long frames) const {
    Journal j = *this;
    while (!j.chunks.empty() && j.chunks.back().frames > frames) j.chunks.pop_back();
    j.events.erase(j.events.lower_bound(j.Frames()), j.events.end());
    j.input.clear();
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);)
        if (std::strtoll(line.c_str(), nullptr, 10) < j.Frames()) j.input.append(line).append("\n");
    j.wholeBytes = j.chunks.empty() ? headerBytes : j.chunks.back().bytes;
    return j;
}

// None with an empty `error` means there is no journal; none with a text means there is one that
// cannot be used.
std::optional<Journal> Journal::Load(const std::string& path, std::string& error) {
    error.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const std::optional<std::string> text = ReadRecordingFile(path, error);
    return text ? Parse(*text, error) : std::nullopt;
}

// Takes the first free name of ".bad", ".bad2" and so on up to ".bad999", so earlier ones are not
// overwritten. False when all are taken or the rename fails, and the journal then stays where it
// was.
bool SetJournalAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + (n == 1 ? ".bad" : ".bad" + std::to_string(n));
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        content::NoteDataWritten();
        return !ec;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

JournalWriter::JournalWriter(Engine& engine, RecordingHeader run, std::string path)
    : engine_(engine), run_(std::move(run)), path_(std::move(path)) {
    // Whatever scene the caller's run names, the journal is of the battle: SceneChanging compares
    // with this, and Journal::Fault refuses any other.
    run_.scene = journal::kBattleScene;
}

// Closes the file but leaves it on disk, so the match can be taken up again; Discard is what
// deletes it. Lines not yet in a chunk are lost unless Flush was called.
JournalWriter::~JournalWriter() {
    if (file_) std::fclose(file_);
}

// Closing the file is what stops the saving, as the methods that write test file_ first. Begin may
// still open one for a later battle, but failed_ stays set, so the message is printed once.
void JournalWriter::Fail(const std::string& why) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    replayEnd_ = -1;
    if (failed_) return;
    failed_ = true;
    std::fprintf(stderr, "starhaul: the match cannot be saved (%s: %s); it plays on\n", path_.c_str(), why.c_str());
}

bool JournalWriter::Append(const std::string& text) {
    if (!file_) return false;
    // fwrite may succeed with the bytes still in the C library's buffer, so a full disk may show
    // only at the flush.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        Fail(std::strerror(errno));
        return false;
    }
#if !defined(__EMSCRIPTEN__)
    fsync(fileno(file_));  // a flat battery, not only a kill, keeps what was written
#endif
    content::NoteDataWritten();
    return true;
}

// Entering the battle scene starts a new journal even when coming from a battle, as on a restart;
// going to any other scene deletes the running one.
void JournalWriter::SceneChanging(const std::string& next) {
    if (next == run_.scene) Begin();
    else Discard();
}

// Clock, random state and settings are noted as they are at this moment, so it has to run before
// the new battle uses them. A replay starts from the same values.
void JournalWriter::Begin() {
    Discard();
    RecordingHeader header = run_;
    header.width = engine_.GetScreen().width;
    header.height = engine_.GetScreen().height;
    header.settings = InputRecorder::StoredSettings(engine_.GetSettings());
    header.mappings = content::MappingFiles(engine_);
    const Clock& clock = engine_.GetClock();
    // The build comes straight after the title because Parse looks for it on the second line when
    // the header does not hold.
    std::string text = std::string(kTitle) + "\n# build " + std::string(journal::BuildId()) + "\n" +
                       InputRecorder::HeaderLines(header) +
                       fmt::format("# clock {} {} {} {}\n", Hex(clock.PreciseTime()), Hex(clock.RealTime()),
                                   Hex(clock.TimeScale()), clock.FrameCount());
    if (const auto* seeded = dynamic_cast<const SeededRandom*>(&engine_.GetRandom()))
        text += "# random " + seeded->State() + "\n";
    text += kHeaderEnd;
    text += fmt::format("{:08x}\n", journal::Crc32(text));

    // A fresh recorder writes the mouse and every key, axis and finger not at rest in its first
    // frame, and the emptied screen and focus texts make frame 0 write both. A replay, which
    // starts by letting go of everything, depends on these lines.
    recorder_ = InputRecorder();
    events_.clear();
    frame_ = 0;
    chunkEnd_ = 0;
    replayEnd_ = -1;
    lastScreen_.clear();
    lastFocus_.clear();
    // Taken as the baseline, so that cards from before the battle do not count as its events.
    cards_ = CardTally(engine_);
    // The header is written beside the journal and then takes its name, so a journal is there
    // only with its whole header: a kill between making the file and writing it would otherwise
    // leave one that reads as damaged. Where that fails, no journal is left, not even an older
    // match's, which this one replaces.
    const std::string fresh = path_ + ".new";
    const auto giveUp = [&](const std::string& why) {
        Fail(why);
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
        if (std::filesystem::is_regular_file(path_, ignored)) std::filesystem::remove(path_, ignored);
    };
    file_ = std::fopen(fresh.c_str(), "wb");
    if (!file_) return giveUp(std::strerror(errno));
    // Append has already reported the reason through Fail, which prints only once, so the empty
    // text here serves just to clean up.
    if (!Append(text)) return giveUp("");
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(fresh, path_, ec);
    if (ec) return giveUp(ec.message());
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) return giveUp(std::strerror(errno));
}

// Call before the replay's first step: frame_ starts at 0 again and Step counts the replayed
// frames up to replayEnd_ without writing them. `journal` may have been shortened by Upto, and the
// file is cut to the same length.
void JournalWriter::ContinueAfterReplay(const Journal& journal) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::resize_file(path_, journal.wholeBytes, ec);  // a torn last chunk goes
    if (ec) return Fail(ec.message());
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) return Fail(std::strerror(errno));
    recorder_ = InputRecorder();
    events_.clear();
    frame_ = 0;
    chunkEnd_ = journal.Frames();
    replayEnd_ = journal.Frames();
    lastScreen_.clear();
}

// A card's outcome is noted as the step being set takes its input: what the last step did and
// what this step's scripted clicks did, as the replay sees it once it has set the same input.
void JournalWriter::NoteCards() {
    // Events are stamped with frame_, so this has to run before Step advances it.
    std::vector<int> now = CardTally(engine_);
    for (const std::string& e : CardEvents(cards_, now)) events_.emplace_back(frame_, e);
    cards_ = std::move(now);
}

void JournalWriter::NoteEvent(const std::string& what) {
    if (file_) events_.emplace_back(frame_, what);
}

const std::string& JournalWriter::ScreenNow() {
    // The same bits make the same text, and the screen seldom changes.
    const Screen& now = engine_.GetScreen();
    // A new member in Screen trips this assertion. It then also has to go into ScreenText and
    // ReadScreen, or a replay will not restore it.
    static_assert(sizeof(Screen) == 2 * sizeof(int) + 5 * sizeof(float), "compared as bytes: no padding");
    if (screenText_.empty() || std::memcmp(&now, &textScreen_, sizeof now) != 0) {
        textScreen_ = now;
        screenText_ = ScreenText(now);
    }
    return screenText_;
}

// Call once a step, when its input is set and before it runs. With replayEnd_ at 1200, steps 0 to
// 1199 only keep the state up to date, 1200 is the first whose lines are kept, and later ones are
// recorded as usual.
void JournalWriter::Step(const Input& input) {
    if (!file_) return;
    const std::string screen = ScreenNow();
    if (replayEnd_ >= 0 && frame_ <= replayEnd_) {
        // The replay's steps bring the recorder's and the tallies' state up to the journal's end;
        // the step at its end is the first one written, without the lines of earlier frames.
        if (frame_ < replayEnd_) {
            cards_ = CardTally(engine_);
            recorder_.Capture(input, frame_);
            recorder_.TakeLines();
            lastScreen_ = screen;
            lastFocus_ = engine_.Focused() ? "focus 1" : "focus 0";
            ++frame_;
            return;
        }
        NoteCards();
        recorder_.Capture(input, frame_);
        // Drops the lines of the frame before, which the journal already has; those of this frame
        // are still held in the recorder.
        recorder_.TakeLines();
        replayEnd_ = -1;
    } else {
        NoteCards();
        recorder_.Capture(input, frame_);  // the lines of every frame before this one are final
    }
    // Feed compares the same values when it reaches this frame, before it sets the frame's input.
    check_ = journal::TakeCheck(engine_, ship_);
    if (frame_ - chunkEnd_ >= journal::kChunkFrames) WriteChunk();
    // WriteChunk may have closed the file, after a failed write or because the match is over.
    if (!file_) return;
    if (screen != lastScreen_) events_.emplace_back(frame_, screen);
    lastScreen_ = screen;
    const std::string focus = engine_.Focused() ? "focus 1" : "focus 0";  // out of focus the battle pauses
    if (focus != lastFocus_) events_.emplace_back(frame_, focus);
    lastFocus_ = focus;
    ++frame_;
}

void JournalWriter::WriteChunk() {
    // Everything before the frame whose step began last: its input lines are final, and the check
    // was taken as it began.
    const long long end = frame_;
    // Nothing has been added since the last chunk, so an empty one is not written.
    if (end <= chunkEnd_ || !file_) return;
    // A decided match is deleted instead of extended, so that it cannot be taken up again.
    if (content::MatchOutcome(engine_) != "none yet") return Discard();  // the match is over
    std::string text = recorder_.TakeLines();
    std::vector<std::pair<long long, std::string>> later;
    // Events of frame `end` or later wait for the next chunk, as Parse refuses a chunk with an
    // event outside its frames.
    for (auto& [frame, what] : events_) {
        if (frame < end) text += fmt::format("{}{} {}\n", kEvent, frame, what);
        else later.emplace_back(frame, std::move(what));
    }
    events_ = std::move(later);
    // The space that ends this line comes under the CRC, just as Parse measures it.
    text += fmt::format("{}{} {} ", kChunkEnd, end, journal::CheckText(check_));
    text += fmt::format("{:08x}\n", journal::Crc32(text));
    if (Append(text)) chunkEnd_ = end;
}

void JournalWriter::Flush() {
    // During a replay the frames are in the file already, so there is nothing to add.
    if (!file_ || replayEnd_ >= 0 || frame_ - 1 <= chunkEnd_) return;
    // Between steps: the step last begun (frame_ - 1) has run, but a finger lifted in the next
    // frame would still add a line to it, so the chunk ends where that step began.
    NoteCards();
    --frame_;
    WriteChunk();
    ++frame_;
}

// Deletes only a journal this writer has open; one left on disk by an earlier run stays.
void JournalWriter::Discard() {
    const bool had = file_ != nullptr;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    replayEnd_ = -1;
    std::error_code ec;
    if (had && std::filesystem::remove(path_, ec)) content::NoteDataWritten();
}

// ---------------------------------------------------------------------------------------------

void JournalReplay::Prepare(Engine& engine, const Journal& journal) {
    content::RestoreMappingFiles(engine, journal.run.mappings);
    engine.GetScreen().width = journal.run.width;
    engine.GetScreen().height = journal.run.height;
    if (!journal.random.empty())
        if (auto* seeded = dynamic_cast<SeededRandom*>(&engine.GetRandom())) seeded->SetState(journal.random);
    std::istringstream words(journal.clock);
    std::string time, real, scale;
    long long frames = 0;
    // The clock is set only when all four fields are there. The times are read as words because
    // they are in Hex's form, which strtod takes.
    if (words >> time >> real >> scale >> frames)
        engine.GetClock().Restore(std::strtod(time.c_str(), nullptr), std::strtod(real.c_str(), nullptr),
                                  static_cast<float>(std::strtod(scale.c_str(), nullptr)), frames);
}

JournalReplay::JournalReplay(const Journal& journal) : journal_(journal), frames_(journal.Frames()) {
    InputScript::Error error;
    if (auto parsed = InputScript::Parse(journal.input, error)) script_ = std::move(*parsed);
}

// Call with frames in order from 0, up to and including the end of the last chunk, where its check
// is made. False means the replay is over or has parted from the journal; in the second case
// frames_ falls back to the last frame it can vouch for.
bool JournalReplay::Feed(Engine& engine, Input& input, long long frame) {
    if (Diverged()) return false;
    if (frame == 0) {  // the journal's first lines give the whole input as the battle began
        cards_ = CardTally(engine);
        input.ReleaseAll();
        input.SetMouse(false, Vec2(0.0f));
        // Walks over a copy, so that setting an axis cannot disturb the walk.
        for (const auto& [axis, value] : std::map<std::string, float, std::less<>>(input.Axes())) input.SetAxis(axis, 0.0f);
        input.SetGamepadNames({});
    }
    // Stands before the test for the end, or the last chunk's check would never be made.
    if (nextChunk_ < journal_.chunks.size() && journal_.chunks[nextChunk_].frames == frame) {
        const Journal::Chunk& chunk = journal_.chunks[nextChunk_];
        const long long from = nextChunk_ == 0 ? 0 : journal_.chunks[nextChunk_ - 1].frames;
        std::multimap<long long, std::string> wanted;
        // Just the card events are compared, as they come out of the replayed game itself; the
        // screen and focus events are imposed on it further down.
        for (auto it = journal_.events.lower_bound(from); it != journal_.events.lower_bound(frame); ++it)
            if (it->second.rfind("card ", 0) == 0) wanted.insert(*it);
        std::multimap<long long, std::string> seen(cardsSeen_.lower_bound(from), cardsSeen_.lower_bound(frame));
        if (journal::CheckValue(engine) != chunk.check || seen != wanted) {
            divergence_ = fmt::format("the replay parted from the journal between frames {} and {}", from, frame);
            // The state is compared only where chunks end, so a mismatch at 1200 puts everything
            // after 600 in doubt, and frames_ becomes 600.
            frames_ = from;
            return false;
        }
        ++nextChunk_;
    }
    if (frame >= frames_) return false;
    const auto [first, last] = journal_.events.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        if (auto s = ReadScreen(it->second)) screen_ = s;
        if (it->second == "focus 0" || it->second == "focus 1") focused_ = it->second == "focus 1";
    }
    // Set again each frame, not just when an event changes it, as the real window may have been
    // resized since. It has to come before Play, which is given the screen along with the recorded
    // clicks.
    if (screen_) engine.GetScreen() = *screen_;
    if (engine.Focused() != focused_) engine.SetFocused(focused_);  // the window's own events wait
    InputScript::Error error;
    if (!script_.Play(frame, engine.CurrentScene(), engine.GetScreen(), input, error)) {
        divergence_ = fmt::format("the replay parted from the journal at frame {} ({})", frame, error.message);
        frames_ = frame;
        return false;
    }
    // Comes after the frame's input is set, because handing over lets go of all of it.
    for (auto it = first; it != last; ++it)
        if (it->second == "resumed") HandOverPaused(engine);
    // Counted after Play, so that the outcomes of the last step and of this frame's clicks are
    // both filed under this frame, as NoteCards files them.
    std::vector<int> now = CardTally(engine);
    for (const std::string& e : CardEvents(cards_, now)) cardsSeen_.emplace(frame, e);
    cards_ = std::move(now);
    return true;
}

// Keys held in the recorded input are not held by the person who takes over, so they are released
// before the pause. Feed calls it again wherever the journal has a "resumed" event, so that a
// match resumed more than once replays the same way.
void HandOverPaused(Engine& engine) {
    engine.GetInput().ReleaseAll();
    content::PauseMatch(engine);
}

}  // namespace sh
