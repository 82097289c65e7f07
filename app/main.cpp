// starhaul: command line, platform choice and the frame loop.
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/Autopilot.h"
#include "app/InputRecorder.h"
#include "app/Journal.h"
#include "app/Match.h"
#include "app/RunSamples.h"
#include "app/Simulate.h"
#include "content/Content.h"
#include "content/DemoScene.h"
#include "engine/audio/Audio.h"
#include "engine/runtime/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/services/LocalLeaderboard.h"
#include "engine/services/SponsorScreen.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "world/GameController.h"
#include "settings/SettingsTable.h"
#include "engine/platform/script/InputScript.h"
#if STARHAUL_HAS_DESKTOP
#include "engine/platform/Desktop.h"
#endif

namespace {

// Used when no data folder was given. HOME=/home/u gives /home/u/.local/share/Starhaul; without
// HOME the same path starts at the working directory. An empty preference path from the desktop
// platform falls through to this too.
std::string DefaultDataFolder() {
#if STARHAUL_HAS_DESKTOP
    std::string path = sh::desktop::PreferencePath();
    if (!path.empty()) return path;
#endif
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".local" / "share" / "Starhaul").string();
}

// A plain validator message instead of CLI11's range with the largest double spelled out.
const CLI::Validator kAboveZero(
    [](std::string& text) {
        // A validator returns an empty string to accept and a message to refuse. std::stod throws
        // on text that is no number or is out of range, hence the catch; nan fails the comparison
        // and is refused like 0.
        try {
            return std::stod(text) > 0 ? std::string() : std::string("must be above 0");
        } catch (const std::exception&) {
            return std::string("must be a number");
        }
    },
    "> 0");

const CLI::Validator kWholeNumber(
    [](std::string& text) {
        // The largest number of 19 digits, 9999999999999999999, is still below 2^64, so a text
        // that passes here fits the uint64_t seed.
        const bool digits = !text.empty() && text.size() <= 19 &&
                            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digits ? std::string() : std::string("must be a whole number from 0");
    },
    "N");

const CLI::Validator kPlayerName(
    [](std::string& text) {
        return sh::LocalLeaderboard::IsPlayerName(text) ? std::string()
                                                         : std::string("must be 1 to 32 printable ASCII characters, not only spaces");
    },
    "NAME");

const CLI::Validator kSponsorMode(
    [](std::string& text) {
        // Lets through only what ParseMode knows, which is why setUpSponsor can dereference
        // ParseMode's result without a test of its own.
        return sh::SponsorScreen::ParseMode(text) ? std::string() : std::string("must be ok, no-fill or fail");
    },
    "ok|no-fill|fail");

const CLI::Validator kCardSeconds(
    [](std::string& text) {
        // The limits are SponsorScreen's constants, while this message and the option's help spell
        // the numbers out; changing the constants means changing both texts.
        float seconds = 0;
        const bool ok = sh::ParseDecimal(text, seconds) && seconds >= sh::SponsorScreen::kShortestCard &&
                        seconds <= sh::SponsorScreen::kLongestCard;
        return ok ? std::string() : std::string("must be a number from 0.5 to 30");
    },
    "S");

}  // namespace

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
    argc = 1;  // a page has no command line, and the browser build catches no exceptions to report one
#endif
    // Branches off before the parser below is built, since simulate has options of its own that
    // this parser does not know.
    if (argc > 1 && std::string_view(argv[1]) == "simulate") return sh::RunSimulateCommand(argc, argv);
    CLI::App app{"Starhaul: space trading and combat"};
    bool headless = false;
    std::string sceneName = "MainMenu";
    std::string dataDir;
    std::string player;
    std::vector<std::string> assignments;
    bool printAudioCues = false;
    bool printHud = false;
    std::string scriptPath;
    std::string recordPath;
    std::string replayPath;
    bool resume = false;
    bool autopilot = false;
    // The sponsor defaults come from a fresh RecordingHeader, so the command line and a header
    // left at its defaults cannot drift apart.
    std::string sponsorMode = sh::RecordingHeader{}.sponsorMode;
    double sponsorSeconds = sh::RecordingHeader{}.sponsorSeconds;
    int sponsorCap = static_cast<int>(sh::RecordingHeader{}.sponsorCap);
    std::string samplesPath;
    uint64_t seed = 0;
    sh::RunOptions options;
    app.add_flag("--headless", headless, "Run without a window, with a fixed frame time");
    app.add_option("--scene", sceneName, "Scene to start in (MainMenu, MainLevel, Demo)");
    app.add_option("--seconds", options.seconds, "Stop after this many seconds")->check(kAboveZero);
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(kAboveZero);
    CLI::Option* seedOption = app.add_option("--seed", seed, "Seed of the random generator")->check(kWholeNumber);
    app.add_option("--data-dir", dataDir, "Folder for stored settings and mapping files");
    app.add_option("--width", options.width, "Window or screen width")->check(CLI::Range(64, 16384));
    app.add_option("--height", options.height, "Window or screen height")->check(CLI::Range(64, 16384));
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame and exit");
    app.add_flag("--stats", options.stats, "Print frame-time figures at the end");
    app.add_flag("--touch", options.touch, "The mouse acts as one finger");
    app.add_option("--pixels-per-mm", options.pixelsPerMm, "Screen density, as a phone's (12.6 is 844 x 390 at ratio 2)")
        ->check(CLI::Range(0.5f, 100.0f));
    app.add_flag("--print-audio-cues", printAudioCues, "Headless: list the sound cues heard at the end");
    app.add_flag("--print-hud", printHud, "Headless: watch the last frame and list its shown texts and markers");
    app.add_option("--player", player, "Sign in to the local leaderboard under this name")->check(kPlayerName);
    app.add_option("--set", assignments, "Store a match setting, KEY=VALUE (repeatable)")->take_all();
    CLI::Option* scriptOption =
        app.add_option("--script", scriptPath, "Feed input frame by frame from this file (see InputScript.h)");
    app.add_option("--samples", samplesPath, "Headless: write the run's health every 30 seconds of the run to this file");
    app.add_flag("--autopilot", autopilot, "A built-in pilot flies the player's ship");
    app.add_option("--record", recordPath, "Write the run's input, seed and settings to this file, to replay it")
        ->excludes(app.get_option("--pixels-per-mm"));  // a recording keeps no density: its replay would lay out apart
    app.add_option("--sponsor", sponsorMode, "Sponsor cards: ok, no-fill (no load fills) or fail (no show works)")
        ->check(kSponsorMode);
    app.add_option("--sponsor-seconds", sponsorSeconds, "Length of a sponsor card in seconds (0.5 to 30)")
        ->check(kCardSeconds);
    app.add_option("--sponsor-cap", sponsorCap, "Game seconds after a watched sponsor card before the next (0 to 3600)")
        ->check(CLI::Range(0, static_cast<int>(sh::SponsorScreen::kLongestCap)));
    // The recording itself settles seed, scene, size, player, sponsor, settings and length, so an
    // option for one of them would contradict it. get_option throws for a name not yet added, so
    // --replay and --resume have to come after the options they name.
    app.add_option("--replay", replayPath, "Play a recorded run back headless")
        ->excludes(scriptOption, app.get_option("--seed"), app.get_option("--set"), app.get_option("--scene"),
                   app.get_option("--seconds"), app.get_option("--frames"), app.get_option("--width"),
                   app.get_option("--height"), app.get_option("--screenshot"), app.get_option("--autopilot"),
                   app.get_option("--record"), app.get_option("--player"), app.get_option("--sponsor"),
                   app.get_option("--sponsor-seconds"), app.get_option("--sponsor-cap"), app.get_option("--pixels-per-mm"));
    // --script, --autopilot, --seconds and --frames stay allowed beside it: a script or the pilot
    // can take over the battle once the journal has been played back.
    app.add_flag("--resume", resume, "Resume the match whose journal is in the data folder")
        ->excludes(app.get_option("--replay"), app.get_option("--seed"), app.get_option("--set"),
                   app.get_option("--scene"), app.get_option("--width"), app.get_option("--height"),
                   app.get_option("--record"), app.get_option("--player"), app.get_option("--sponsor"),
                   app.get_option("--sponsor-seconds"), app.get_option("--sponsor-cap"),
                   app.get_option("--pixels-per-mm"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "starhaul: " << e.what() << "\n";
        return 2;
    }
    // Kept apart from the seed's value, because 0 is a seed like any other.
    bool seeded = seedOption->count() > 0;
    if (headless && !options.screenshot.empty()) {
        std::cerr << "starhaul: --screenshot needs a window; leave out --headless\n";
        return 2;
    }
    if (!headless && printAudioCues) {
        std::cerr << "starhaul: --print-audio-cues lists what a headless run heard; add --headless\n";
        return 2;
    }
    if (!headless && printHud) {
        std::cerr << "starhaul: --print-hud lists what a headless run's last frame shows; add --headless\n";
        return 2;
    }
    // A negative count means that no frame limit was given. The screenshot shows the last frame,
    // so the run needs one; --frames overrides the 60.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 60;
    std::optional<sh::InputScript> script;
    // Declared ahead of the engine and so destroyed after it: the engine of a replay may use this
    // folder for as long as it lives.
    std::optional<sh::ScratchFolder> replayFolder;
    std::vector<content::MappingCopy> replayMappings;  // the mapping files the recorded run had
    // A recording or a journal names the run: seed, screen, scene, player, sponsor and settings.
    const auto takeRun = [&](const sh::RecordingHeader& run) {
        seeded = run.seed.has_value();
        seed = run.seed.value_or(0);
        options.width = run.width;
        options.height = run.height;
        sceneName = run.scene;
        player = run.player;
        sponsorMode = run.sponsorMode;
        sponsorSeconds = run.sponsorSeconds;
        sponsorCap = static_cast<int>(run.sponsorCap);
        assignments = run.settings;
    };
    if (!replayPath.empty()) {
        std::string error;
        sh::RecordingHeader header;
        script = sh::LoadRecording(replayPath, header, error);
        if (!script) {
            std::cerr << "starhaul: --replay " << replayPath << ": " << error << "\n";
            return 2;
        }
        // A replay goes through the headless branch at the end of main whatever the command line
        // said, and its frame limit is the recording's.
        headless = true;
        takeRun(header);  // a recording also names its mapping files and its length
        replayMappings = header.mappings;
        options.frames = header.frames;
        if (dataDir.empty()) {  // a replay leaves the player's own stored settings alone
            replayFolder.emplace();
            if (!replayFolder->Ok()) {
                std::cerr << "starhaul: --replay: cannot make a data folder for the replay\n";
                return 1;
            }
            dataDir = replayFolder->Path();
        }
    } else if (!scriptPath.empty()) {
        sh::InputScript::Error error;
        script = sh::InputScript::Load(scriptPath, error);
        if (!script) {
            std::cerr << "starhaul: --script " << scriptPath << (error.line > 0 ? ":" + std::to_string(error.line) : "")
                      << ": " << error.message << "\n";
            return 2;
        }
    }

    // The match journal: written by windowed battles, and by headless ones given a data folder.
    const std::string folder = dataDir.empty() ? DefaultDataFolder() : dataDir;
    const std::string journalPath = (std::filesystem::path(folder) / sh::journal::kFileName).string();
    std::optional<sh::Journal> saved;
    // The journal is read where it can be used: for --resume, or for the main menu, which can
    // offer it. A start straight in another scene leaves the file alone, and so does a replay.
    if (replayPath.empty() && (resume || sceneName == "MainMenu")) {
        std::string error;
        // Three cases are told apart: an error text means a file that cannot be used, no error and
        // no journal means that none was saved, and otherwise `saved` holds it. A journal that
        // loads is still asked for a fault of its own.
        saved = sh::Journal::Load(journalPath, error);
        if (saved) error = saved->Fault();
        if (!error.empty()) {
            saved.reset();
            // Moved out of the way so that the next start does not meet the same file. Without
            // --resume the program goes on to the menu with nothing to offer.
            const bool aside = sh::SetJournalAside(journalPath);
            std::cerr << "starhaul: the saved match " << journalPath << " " << error << "; "
                      << (aside ? "it was set aside" : "it could not be set aside") << "\n";
            if (resume) return 1;
        } else if (resume && !saved) {
            std::cerr << "starhaul: --resume: no saved match in " << folder << "\n";
            return 1;
        }
    }
    // `saved` is set whenever `resume` is: the branches above have returned in the other cases,
    // and the parser refuses --resume beside --replay.
    if (resume) takeRun(saved->run);

#if !STARHAUL_HAS_DESKTOP
    if (!headless) {
        std::cerr << "starhaul: built without a desktop platform; use --headless\n";
        return 2;
    }
#endif

    sh::Engine engine(folder);
#if defined(__EMSCRIPTEN__)
    engine.SetCanQuit(false);
#endif
    // Done before content is registered and the first scene is loaded, so that neither can draw
    // from another generator first.
    if (seeded) engine.SetRandom(std::make_unique<sh::SeededRandom>(seed));
    engine.GetScreen() = {options.width, options.height, options.pixelsPerMm};
    content::Register(engine);
    content::RegisterDemoScene(engine);
    // This check has to wait for the registration above, which gives the engine its scenes.
    if (!engine.HasScene(sceneName)) {
        std::cerr << "starhaul: --scene: no scene named " << sceneName << "\n";
        return 2;
    }
    if (const std::string error = sh::setting::StoreAssignments(engine.GetSettings(), assignments); !error.empty()) {
        std::cerr << "starhaul: --set: " << error << "\n";
        return 2;
    }
    content::SignIn(engine, player);
    sh::RecordingHeader recording;
    // From here on `recording` describes the run as it starts. It heads the --record file and is
    // handed to the journal writer, so what a replay needs must be entered before the writer is
    // made.
    if (seeded) recording.seed = seed;
    recording.width = options.width;
    recording.height = options.height;
    recording.scene = sceneName;
    recording.player = player;
    recording.sponsorMode = sponsorMode;
    recording.sponsorSeconds = sponsorSeconds;
    if (!content::RestoreMappingFiles(engine, replayMappings)) {
        std::cerr << "starhaul: --replay: cannot write the recorded mapping files into " << folder << "\n";
        return 1;
    }
    recording.sponsorCap = sponsorCap;
    // Read back from the engine once the --set texts have been stored, not copied from
    // `assignments`, so that settings already in the data folder can count too.
    recording.settings = sh::InputRecorder::StoredSettings(engine.GetSettings());
    recording.mappings = content::MappingFiles(engine);
    std::ofstream recordFile;
    // Opened now so that a bad path is told before the run. The content comes only from
    // finishRecording, so the file stays empty if the program returns before that.
    if (!recordPath.empty()) {
        recordFile.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "starhaul: --record: cannot write " << recordPath << "\n";
            return 2;
        }
    }
    sh::SponsorScreen* sponsor = &content::InstallSponsorScreen(engine);  // a replay that parts begins with a new one
    // Captures the pointer by reference: once a new sponsor screen is installed, the same lambda
    // sets up that one.
    const auto setUpSponsor = [&sponsor](const std::string& mode, double seconds, double cap) {
        sponsor->SetMode(*sh::SponsorScreen::ParseMode(mode));  // checked when read
        sponsor->SetCardSeconds(seconds);
        sponsor->SetFrequencyCap(cap);
    };
    setUpSponsor(sponsorMode, sponsorSeconds, sponsorCap);

    std::unique_ptr<sh::JournalWriter> journal;
    // A replay keeps no journal. Neither does a headless run without --data-dir, which would
    // otherwise write into the default folder, where the player's own saved match lies.
    if (replayPath.empty() && (!headless || !dataDir.empty()))
        journal = std::make_unique<sh::JournalWriter>(engine, recording, journalPath);
    std::optional<sh::JournalReplay> replay;  // while a resumed match catches up
    long long replayBase = 0;                 // steps spent on a replay that parted, before the battle began again
    bool resumeAsked = resume;
    bool handOver = false;                    // a window gives the resumed battle to the player paused
    // Takes one of two ways. If a resume was asked for and the journal's scene comes up, the
    // match's settings, player and sponsor are put back and the replay is made, all before the
    // scene is built on them. Any other scene is only announced to the journal writer.
    engine.beforeSceneBuild = [&](const std::string& next) {
        if (resumeAsked && saved && next == saved->run.scene) {
            // Cleared at once, so that a later build of the same scene starts a new battle and not
            // the replay again.
            resumeAsked = false;
            sh::setting::StoreAssignments(engine.GetSettings(), saved->run.settings);  // checked above
            content::SignIn(engine, saved->run.player);
            setUpSponsor(saved->run.sponsorMode, saved->run.sponsorSeconds, saved->run.sponsorCap);
            sh::JournalReplay::Prepare(engine, *saved);
            replay.emplace(*saved);
            // The writer carries on the saved match, so the return below keeps this build from
            // also being announced as a change of scene.
            if (journal) journal->ContinueAfterReplay(*saved);
            return;
        }
        if (journal) journal->SceneChanging(next);
    };
    engine.beforeGoingAway = [&] {
        if (journal) journal->Flush();
    };
    // The hooks above have to be in place by now, because with --resume this load is the one that
    // starts the replay.
    engine.LoadScene(sceneName);
    // Accepting only asks for the journal's scene and leaves the rest to beforeSceneBuild.
    // Declining deletes the file and empties `saved`, so that the hook can no longer match it; the
    // error code keeps a failed delete from throwing.
    if (saved && !resume)
        content::OfferResume(
            engine, "Resume match (" + sh::journal::PlayTime(saved->Frames()) + ")",
            [&] {
                resumeAsked = true;
                engine.LoadScene(saved->run.scene);
            },
            [&] {
                std::error_code ec;
                std::filesystem::remove(journalPath, ec);
                content::NoteDataWritten();
                saved.reset();
            });
    // The replay's steps: the journal's input and events; false once it is over, after which the
    // battle is the player's (a headless run's script or autopilot take it from that step on).
    const auto catchingUp = [&](sh::Input& input, long long frame) {
        if (!replay) return false;
        if (replay->Feed(engine, input, frame)) {
            // Replayed steps go to the writer as well, so it follows the battle from its first
            // step without a gap.
            if (journal) journal->Step(input);
            return true;
        }
        if (replay->Diverged()) {
            // The replay is played once more from the battle's start to the last chunk that matched,
            // and the journal is cut back to that chunk: nothing past it is trusted.
            const std::string divergence = replay->Divergence();
            // Cut while the replay can still tell how many frames matched. The replay is then
            // dropped before *saved, from which it was made, is replaced.
            sh::Journal good = saved->Upto(replay->Frames());
            replay.reset();
            *saved = std::move(good);
            std::cerr << "starhaul: " << divergence << "; the match resumes at frame " << saved->Frames() << "\n";
            // Keeps battle frames counting from 0. Parting at frame 500 sets the base to 501, so
            // step 501 is battle frame 0; a second parting at frame 200 is step 701 and raises the
            // base to 702. A limit of 1000 frames becomes 1501 after the first parting, which
            // leaves 1000 for the new battle.
            replayBase += frame + 1;  // the battle is built afresh after this step
            if (options.frames >= 0) options.frames += frame + 1;
            // The load below runs through beforeSceneBuild again, which needs this flag to make a
            // new replay and to set up the sponsor screen just installed.
            resumeAsked = true;
            sponsor = &content::InstallSponsorScreen(engine);
            engine.LoadScene(saved->run.scene);
            return true;
        }
        std::cerr << "starhaul: resumed the match at " << sh::journal::PlayTime(frame) << " (frame " << frame << ")\n";
        if (script && resume) script->SkipTo(frame);  // its frames count from the battle's start too
        replay.reset();
        handOver = !headless;
        return false;
    };

    // A click that finds nothing ends the run with status 1, on either platform.
    bool scriptFailed = false;
    std::function<void(sh::Input&, long long)> feed;
    sh::Autopilot pilot;
    // `feed` stays empty without a script or the pilot, and the headless branch reads that as one
    // sign that there is no input to route.
    if (script || autopilot) {
        const std::string& source = script && !replayPath.empty() ? replayPath : scriptPath;
        feed = [&, source](sh::Input& input, long long frame) {
            // The pilot acts first and the script second, on the same input, so a script can add
            // to what the pilot does.
            if (autopilot) pilot.Fly(engine, input);
            sh::InputScript::Error error;
            if (!script || scriptFailed || script->Play(frame, engine.CurrentScene(), engine.GetScreen(), input, error)) return;
            std::cerr << "starhaul: " << (replayPath.empty() ? "--script " : "--replay ") << source << ":" << error.line
                      << ": " << error.message << "\n";
            // Keeps the script from being played, and the error from being printed, again in any
            // step that still runs before the quit takes effect.
            scriptFailed = true;
            engine.Quit();
        };
    }
    sh::InputRecorder recorder;
    std::function<void(const sh::Input&, long long)> record;
    if (recordFile.is_open()) {
        record = [&](const sh::Input& input, long long frame) { recorder.Capture(input, frame); };
    }
    // Actions on the screen are reported through this callback, apart from the input that Capture
    // and Step are given, so the recorder and the journal each have to be told.
    if (script && (recordFile.is_open() || journal))
        script->onScreenAction = [&](const std::string& action) {
            if (recordFile.is_open()) recorder.NoteScreenAction(action);
            if (journal) journal->NoteScreenAction(action);
        };
    // The recording is written once the run is over, whole.
    const auto finishRecording = [&](long long frames) {
        // Without a recording this counts as success, so false always means a failed write. The
        // stream is tested after close(), as buffered data may fail to reach the disk only then.
        if (!recordFile.is_open()) return true;
        recordFile << recorder.Finish(recording, frames);
        recordFile.close();
        if (recordFile) return true;
        std::cerr << "starhaul: --record: cannot write " << recordPath << "\n";
        return false;
    };
    const auto summary = [&](long long frames) { std::cout << sh::MatchSummary(engine, frames); };

    if (!headless) {
#if STARHAUL_HAS_DESKTOP
        bool focused = engine.Focused();
        const auto observe = [&](const sh::Input& input, long long frame) {
            if (record) record(input, frame);
            if (handOver) {  // the player has just chosen to resume: the window has the focus
                // Cleared first, so the hand-over happens once, at the first step after the
                // replay. The event is noted ahead of this step's journal entry.
                handOver = false;
                engine.SetFocused(true);
                sh::HandOverPaused(engine);
                if (journal) journal->NoteEvent("resumed");
            }
            if (journal) journal->Step(input);
            // `focused` still holds the state after the step before, so the flush comes once, at
            // the change, and not at each step spent in the background.
            if (focused && !engine.Focused()) engine.beforeGoingAway();  // the player may be gone
            focused = engine.Focused();
        };
        // A resumed match replays unwatched before the player has it.
        long long replayFrame = 0;
        // Gives the window the replay's progress, or nothing when no replay is running: 300 of
        // 1200 frames done give 0.25. After a parting the base has caught up with replayFrame, so
        // the count begins at 0 again. The max prevents a division by zero for a journal without
        // frames.
        const auto catchUp = [&](sh::Input& input) -> std::optional<float> {
            if (!catchingUp(input, replayFrame - replayBase)) return std::nullopt;
            ++replayFrame;
            if (!replay) return 0.0f;  // the battle begins again after this step
            return static_cast<float>(replayFrame - replayBase) / static_cast<float>(std::max<long long>(1, replay->Frames()));
        };
        const int status = sh::desktop::Run(engine, options, feed, script ? &*script : nullptr, observe, catchUp);
        engine.beforeGoingAway();  // a closed window keeps the match
        if (script) script->SendGamepadsTo(nullptr);  // the window's virtual controllers are gone
        if (status != 0) return status;
        const long long frames = engine.GetClock().FrameCount();
        // A window run prints its summary only when it was scripted or recorded; a headless run
        // prints it in any case.
        if (script || record) summary(frames);
        if (!finishRecording(frames)) return 1;
        return scriptFailed ? 1 : 0;
#endif
    }
    // Nobody can close a headless run's window, so a run without either limit is given one here.
    if (options.frames < 0 && options.seconds < 0) options.seconds = 10;
    sh::AudioRecorder& heard = sh::AudioRecorder::InstallOn(engine.GetAudio());
    sh::RunSamples samples;
    if (!samplesPath.empty() && !samples.Open(samplesPath)) {
        std::cerr << "starhaul: --samples: cannot write " << samplesPath << "\n";
        return 2;
    }
    sh::HeadlessPlatform platform(engine);
    // The order matters. The sample comes first and so also covers replayed steps, which end at
    // the return and get no script or pilot input. After that `feed` has to fill the input before
    // the recorder and the journal look at it, or they would store the step without it.
    platform.script = [&](sh::Input& input, long long step) {
        samples.Frame(engine);
        const long long frame = step - replayBase;  // the battle's step
        if (catchingUp(input, frame)) return;
        if (feed) feed(input, frame);
        if (record) record(input, frame);
        if (journal) journal->Step(input);
    };
    // With no input source there is no input to route; a resumed match had one.
    platform.routeInput = feed || record || resume;
    platform.unseen = true;                 // nobody watches a headless run: no GUI pass
    platform.watchLast = printHud;          // but the printed screens are those of a watched frame
    const long long frames = platform.Run(options) - replayBase;  // Run reads options.frames, lengthened by a replay that parted
    summary(frames);
    if (!finishRecording(frames)) return 1;
    if (printAudioCues) {
        std::cout << "music: " << (heard.Music().empty() ? "none" : heard.Music()) << "\n";
        for (const auto& [cue, count] : heard.Counts()) std::cout << "cue " << cue << ": " << count << "\n";
    }
    if (printHud) std::cout << content::DescribeHud(engine);
    // A failed script does not hold back the summary, the recording or the lists above; it shows
    // in the status alone.
    return scriptFailed ? 1 : 0;
}
