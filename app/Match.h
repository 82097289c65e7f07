// One headless match on an engine of its own: the set-up, the run and the summary that the
// command line's `--headless` run and every match of the simulator share, so that a simulated
// match prints exactly what a single run with its seed and settings prints.
//
// A match owns everything it touches: its engine (services, templates, scenes, random generator,
// log), its data folder and its platform. Nothing here is static, so matches on different threads
// share no state (the scene table is per thread, the procedural meshes are built once and read only).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/RunOptions.h"

namespace sh {

class Engine;

// What a match is: everything that decides how it goes.
struct MatchSetup {
    std::optional<uint64_t> seed;          // none: the engine's default generator
    std::vector<std::string> assignments;  // --set KEY=VALUE texts, checked against the settings table
    RunOptions options;                    // seconds or frames
    bool autopilot = false;                // the built-in pilot flies the ship
    std::function<void(long long frame)> eachFrame;  // called at the start of every frame (benchmarks)
};

// A team's figures at the end of a match (from the teams' ledger and the field).
struct TeamFacts {
    int carriers = 0;
    int carriersLost = 0;
    int fightersLaunched = 0;
    int fightersLost = 0;
    int kills = 0;
    int carriersDestroyed = 0;          // of the kills, carriers
    int cratesDelivered = 0;
    long long creditsEarned = 0;
    int upgrades = 0;
};

// A match's figures, read once at its end.
struct MatchFacts {
    std::string outcome;                // "victory", "defeat" or "none yet"
    double length = 0;                  // game seconds: the moment of the end, or the whole run
    long long frames = 0;
    std::map<int, TeamFacts> teams;     // by team number
    int playerKills = 0;
    int playerCarriersDestroyed = 0;
    int playerCredits = 0;
    int playerScore = 0;
    int warnings = 0;                   // log lines of the match
    int errors = 0;
    std::string firstProblem;           // the first warning or error line, if any
};

struct MatchResult {
    std::string summary;  // the text a single headless run prints
    MatchFacts facts;
};

// A data folder of its own for one run, made under the system's temporary folder and removed
// with everything in it when this goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool Ok() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;  // empty when it could not be made
};

// The lines a headless run prints at its end, after `frames` frames.
std::string MatchSummary(Engine& engine, long long frames);
// The figures of the match in `engine`'s current scene.
MatchFacts ReadFacts(Engine& engine, long long frames);

// Runs one match of "MainLevel" in a fresh data folder of its own (made under the system's
// temporary folder, removed at the end), quietly: its log lines are only counted. A bad
// assignment or an unusable folder is the error text and no match.
MatchResult RunMatch(const MatchSetup& setup, std::string& error);

}  // namespace sh
