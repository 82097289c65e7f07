/*
 * Runs one headless battle from set-up to figures. RunMatch builds an engine on a temporary
 * folder, applies the seed, screen and settings, loads the scene and lets the platform step it.
 * MatchSummary and ReadFacts then read the same finished engine, one as text and one as numbers,
 * so both must run while it is alive. Log lines gathered along the way become the warning and
 * error counts.
 */
#include "app/Match.h"

#include <fmt/format.h>

#include <filesystem>
#include <sstream>
#include <system_error>
#include <cstdlib>

#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "app/Autopilot.h"
#include "content/Content.h"
#include "content/DemoScene.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/services/SponsorScreen.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "world/GameController.h"

namespace sh {

ScratchFolder::ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "starhaul-match-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer; on
    // failure path_ stays empty.
    if (mkdtemp(name.data())) path_ = name;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (Ok()) std::filesystem::remove_all(path_, ec);
}

std::string MatchSummary(Engine& engine, long long frames) {
    Scene* scene = engine.CurrentScene();
    std::ostringstream out;
    out << "frames: " << frames << "\n"
        << "game seconds: " << engine.GetClock().Time() << "\n"
        << "time scale: " << engine.GetClock().TimeScale() << "\n"
        << "scene: " << (scene ? scene->Name() : "none") << "\n"
        << "entities alive: " << (scene ? scene->EntityCount() : 0) << "\n"
        << (scene ? DescribeLayout(*scene) : std::string()) << content::DescribeMenu(engine)
        << content::DescribeMatch(engine)
        << content::DescribeLeaderboard(engine);
    if (const auto* sponsor = dynamic_cast<const SponsorScreen*>(&engine.GetAdvertising()))
        out << sponsor->Summary() << "\n";
    return out.str();
}

// Without a scene only frames, outcome and length are filled; the rest keep their zero defaults.
MatchFacts ReadFacts(Engine& engine, long long frames) {
    MatchFacts facts;
    facts.frames = frames;
    facts.outcome = content::MatchOutcome(engine);
    facts.length = engine.GetClock().Time();  // the end screens stop game time at the end
    Scene* scene = engine.CurrentScene();
    if (!scene) return facts;
    if (const TeamLedger* ledger = FindSceneRecord<TeamLedger>(*scene)) {
        // The braces fill TeamFacts by position, so this list must follow its field order;
        // swapping two int fields there would still compile and mix up the figures.
        for (const auto& [team, r] : ledger->Teams())
            facts.teams[team] = {r.carriers, r.carriersLost, r.fightersLaunched, r.fightersLost, r.kills,
                                 r.carriersDestroyed, r.cratesDelivered, r.creditsEarned, r.upgrades};
        // The ledger books these losses under the team that lost the carrier, so the player's
        // total is the sum over the teams.
        for (const auto& [team, r] : ledger->Teams()) facts.playerCarriersDestroyed += r.carriersLostToShip;
    }
    if (const Player* player = scene->FindBehaviour<Player>()) {
        facts.playerKills = player->kills();
        facts.playerCredits = player->credits();
        facts.playerScore = player->Score();
    }
    return facts;
}

MatchResult RunMatch(const MatchSetup& setup, std::string& error) {
    ScratchFolder folder;
    if (!folder.Ok()) {
        error = "cannot make a data folder under " + std::filesystem::temp_directory_path().string();
        return {};
    }
    // Declared before the engine, which holds a pointer to it; the folder likewise outlives the
    // engine and is removed after it.
    std::vector<LogLine> lines;
    Engine engine(folder.Path(), &lines);
    engine.GetLog().SetQuiet(true);
    // The same steps, in the same order, as the command line's headless run.
    if (setup.seed) engine.SetRandom(std::make_unique<SeededRandom>(*setup.seed));
    engine.GetScreen() = {setup.options.width, setup.options.height};
    content::Register(engine);
    content::RegisterDemoScene(engine);
    // An empty text means every assignment was accepted; this comes before LoadScene, so the scene
    // is built with the settings in place.
    if (std::string bad = setting::StoreAssignments(engine.GetSettings(), setup.assignments); !bad.empty()) {
        error = std::move(bad);
        return {};
    }
    content::SignIn(engine, "");
    content::InstallSponsorScreen(engine);
    engine.LoadScene("MainLevel");
    AudioRecorder::InstallOn(engine.GetAudio());
    HeadlessPlatform platform(engine);
    Autopilot pilot;
    platform.script = [&](Input& input, long long frame) {
        if (setup.eachFrame) setup.eachFrame(frame);
        if (setup.autopilot) pilot.Fly(engine, input);
    };
    platform.routeInput = setup.autopilot;
    platform.unseen = true;

    RunOptions options = setup.options;
    // Negative means not given: -1 frames and -1 seconds become 10 seconds, while 600 frames stay
    // as they are.
    if (options.frames < 0 && options.seconds < 0) options.seconds = 10;
    const long long frames = platform.Run(options);
    MatchResult result{MatchSummary(engine, frames), ReadFacts(engine, frames)};
    for (const LogLine& line : lines) {
        if (line.level == LogLevel::Info) continue;
        // Any level other than Info and Error counts as a warning: Info, a warning "a", then an
        // error "b" give one of each, with "a" as firstProblem.
        ++(line.level == LogLevel::Error ? result.facts.errors : result.facts.warnings);
        if (result.facts.firstProblem.empty()) result.facts.firstProblem = line.text;
    }
    return result;
}

}  // namespace sh
