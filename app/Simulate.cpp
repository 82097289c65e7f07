// The match simulator. Guarantees: each match runs on one worker thread from its set-up to its
// summary, on an engine of its own (see Match.h), so a match's summary depends only on its seed
// and the settings; results are stored by match index, so the table and the JSON document are the
// same for any number of threads. Workers take the next match index from one atomic counter.
#include "app/Simulate.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "settings/SettingsTable.h"

namespace sh {

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, which setting the system's time cannot move, so an elapsed time
// never turns negative.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Nearest-rank percentile of sorted values (p in 0..1).
double Percentile(const std::vector<double>& sorted, double p) {
    // No values give 0. The early return also keeps the clamp below valid, whose upper bound would
    // otherwise be 0 and lie under its lower bound of 1.
    if (sorted.empty()) return 0;
    // The rank counts from 1: ten values at p 0.5 give ceil(5.0) = 5 and so index 4, the lower of
    // the two middle values, with no averaging. The clamp lifts the rank 0 of p = 0 to 1; without
    // it the subtraction would wrap round.
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Sums over the whole run, used by both the table and the JSON document so that they tell the same
// figures. Counts are left unscaled here, and the callers work out the averages per match. The
// maps fix the row order: outcomes alphabetically, teams by number.
struct Totals {
    std::map<std::string, int> outcomes;
    std::vector<double> lengths;  // sorted
    std::map<std::string, std::vector<double>> lengthsByOutcome;  // each sorted
    int matchesWithTeamCarrierKill = 0;  // a computer team destroyed a carrier
    std::map<int, TeamFacts> teams;
    long long playerKills = 0;
    long long playerCarriersDestroyed = 0;
    long long playerCredits = 0;
    long long playerScore = 0;
    // Summed over every team entry of every match; together with playerKills it is the whole of
    // which the player's share is taken.
    long long teamKills = 0;
    int warnings = 0;
    int errors = 0;
    // Taken in match order, so it comes from the lowest seed that had a problem, whichever match
    // finished first.
    std::string firstProblem;
};

Totals Sum(const std::vector<MatchResult>& results) {
    Totals t;
    // These outcomes start at 0 so that each has a row even when no match ended that way.
    // lengthsByOutcome gets no such entry, which is how MedianText knows to write a dash.
    for (const char* o : {"victory", "defeat", "none yet"}) t.outcomes[o] = 0;
    for (const MatchResult& r : results) {
        const MatchFacts& f = r.facts;
        ++t.outcomes[f.outcome];
        t.lengths.push_back(f.length);
        t.lengthsByOutcome[f.outcome].push_back(f.length);
        // Raised at most once per match: two teams that destroy three carriers between them add 1
        // to matchesWithTeamCarrierKill, but 3 to the teams' own sums.
        bool teamCarrierKill = false;
        for (const auto& [number, team] : f.teams) {
            // A team's first appearance makes a zeroed entry, so the matches need not all have the
            // same teams. A team missing from some matches is still averaged over all of them.
            TeamFacts& sum = t.teams[number];
            sum.carriers += team.carriers;
            sum.carriersLost += team.carriersLost;
            sum.fightersLaunched += team.fightersLaunched;
            sum.fightersLost += team.fightersLost;
            sum.kills += team.kills;
            sum.carriersDestroyed += team.carriersDestroyed;
            teamCarrierKill = teamCarrierKill || team.carriersDestroyed > 0;
            sum.cratesDelivered += team.cratesDelivered;
            sum.creditsEarned += team.creditsEarned;
            sum.upgrades += team.upgrades;
            t.teamKills += team.kills;
        }
        if (teamCarrierKill) ++t.matchesWithTeamCarrierKill;
        t.playerKills += f.playerKills;
        t.playerCarriersDestroyed += f.playerCarriersDestroyed;
        t.playerCredits += f.playerCredits;
        t.playerScore += f.playerScore;
        t.warnings += f.warnings;
        t.errors += f.errors;
        if (t.firstProblem.empty()) t.firstProblem = f.firstProblem;
    }
    // Percentile takes its input as sorted, so both kinds of length list are put in order before
    // the totals leave here.
    std::sort(t.lengths.begin(), t.lengths.end());
    for (auto& [outcome, lengths] : t.lengthsByOutcome) std::sort(lengths.begin(), lengths.end());
    return t;
}

// A percentage: 30 of 120 gives 25. A whole of 0, as when nobody made a kill, gives 0 instead of a
// division by zero.
double Share(long long part, long long whole) { return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

// `per` scales every count: 1 / matches for averages over the run, 1.0 for a single match's own
// figures. The products are doubles either way.
nlohmann::json TeamJson(const TeamFacts& t, double per) {
    return {{"carriers", t.carriers * per},           {"carriersLost", t.carriersLost * per},
            {"fightersLaunched", t.fightersLaunched * per}, {"fightersLost", t.fightersLost * per},
            {"kills", t.kills * per},                 {"carriersDestroyed", t.carriersDestroyed * per},
            {"cratesDelivered", t.cratesDelivered * per},
            {"creditsEarned", static_cast<double>(t.creditsEarned) * per}, {"upgrades", t.upgrades * per}};
}

// The difficulty the assignments choose (the last Difficulty=N wins), by name.
std::string_view DifficultyName(const std::vector<std::string>& assignments) {
    // Texts that do not parse are passed over. The level then indexes kDifficultyNames without a
    // check, so the values the setting accepts and that table have to agree.
    int level = setting::Difficulty.defaultValue;
    for (const std::string& text : assignments)
        if (const setting::Assignment a = setting::ParseAssignment(text); a.error.empty() && a.setting == &setting::Difficulty)
            level = a.value;
    return setting::kDifficultyNames[static_cast<size_t>(level)];
}

// "median 600.0 s" of an outcome's matches, or "-" for none.
std::string MedianText(const Totals& t, const std::string& outcome) {
    const auto it = t.lengthsByOutcome.find(outcome);
    return it == t.lengthsByOutcome.end() ? "-" : fmt::format("{:.1f} s", Percentile(it->second, 0.5));
}

}  // namespace

// Starts the workers, shows progress from the calling thread and reads the results only after
// joining them. The results are returned even when `error` is set, and `error` stays as it was
// when no match reported one.
std::vector<MatchResult> SimulateMatches(const SimulateOptions& options, std::string& error) {
    const int matches = std::max(options.matches, 0);
    // Both vectors have their full size before any thread starts. Each worker writes only the
    // elements whose indices it took, so no lock is needed; growing a vector meanwhile would move
    // elements under the workers.
    std::vector<MatchResult> results(static_cast<size_t>(matches));
    std::vector<std::string> errors(results.size());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than matches: 3 matches on 8 cores with jobs 0 start 3. For zero matches
    // the inner max keeps the upper bound at 1, and the one worker finds nothing to do and ends.
    const int jobs = std::clamp(options.jobs > 0 ? options.jobs : static_cast<int>(cores), 1, std::max(matches, 1));

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    const auto work = [&] {
        // Each fetch_add hands an index to one worker. With 3 matches and 2 workers the counter
        // ends at 5: indices 0 to 2 are played, and each worker stops on an index past the last.
        for (int i = next.fetch_add(1); i < matches; i = next.fetch_add(1)) {
            MatchSetup setup;
            // The seed follows from the index and not from the thread: with a first seed of 7,
            // index 2 plays seed 9 whichever worker takes it.
            setup.seed = options.seed + static_cast<uint64_t>(i);
            setup.assignments = options.assignments;
            setup.options.seconds = options.seconds;
            setup.autopilot = options.autopilot;
            results[static_cast<size_t>(i)] = RunMatch(setup, errors[static_cast<size_t>(i)]);
            done.fetch_add(1);
        }
    };
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) workers.emplace_back(work);

    // The progress line: rewritten in place on a terminal, a line every ten seconds elsewhere.
    const bool terminal = isatty(STDERR_FILENO);
    double lastLine = 0;
    // With progress off this loop is skipped and the joins below do the waiting. With it on, the
    // end of the last match is noticed up to a quarter of a second late.
    while (options.progress && done.load() < matches) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const double elapsed = SecondsSince(start);
        const int finished = done.load();
        // Away from a terminal the first line comes after ten seconds, as lastLine starts at 0, so
        // shorter runs write none.
        if (!terminal && elapsed - lastLine < 10) continue;
        lastLine = elapsed;
        // 20 of 100 matches after 10 s make 2 per second, hence 80 / 2 = 40 s left. No estimate is
        // given before the first match is done, since the rate is then 0.
        const double rate = finished / std::max(elapsed, 1e-9);
        const std::string left = finished > 0 ? fmt::format("about {:.0f} s left", (matches - finished) / rate) : "";
        std::cerr << (terminal ? "\r" : "") << fmt::format("simulate: {}/{} matches, {:.1f} per second, {}   ", finished, matches, rate, left)
                  << (terminal ? "" : "\n") << std::flush;
    }
    for (std::thread& w : workers) w.join();
    if (options.progress && terminal) std::cerr << "\r" << std::string(72, ' ') << "\r" << std::flush;
    // The error of the lowest match index wins, not the earliest in time, so the choice among
    // several does not depend on the threads.
    for (const std::string& e : errors)
        if (!e.empty()) {
            error = e;
            break;
        }
    return results;
}

std::string DescribeSimulation(const SimulateOptions& options, const std::vector<MatchResult>& results) {
    const Totals t = Sum(results);
    const double per = results.empty() ? 0.0 : 1.0 / static_cast<double>(results.size());
    // Seed 5 with 10 matches reads "seeds 5 to 14". Without results nothing is subtracted, so the
    // range stays at 5 to 5 instead of running backwards.
    std::string out = fmt::format("{} matches, seeds {} to {}, {} s each, difficulty {}{}\n\n", results.size(), options.seed,
                                  options.seed + results.size() - (results.empty() ? 0 : 1), options.seconds,
                                  DifficultyName(options.assignments), options.autopilot ? ", autopilot" : "");
    out += "outcome     matches  median length\n";
    for (const auto& [outcome, count] : t.outcomes)
        out += fmt::format("{:<11} {:>7}  {:>13}\n", outcome, count, MedianText(t, outcome));
    out += fmt::format("\nmatch length: median {:.1f} s, 10th percentile {:.1f} s, 90th percentile {:.1f} s\n\n",
                       Percentile(t.lengths, 0.5), Percentile(t.lengths, 0.1), Percentile(t.lengths, 0.9));
    out += "per match   carriers lost  carriers destroyed  fighters lost  kills  crates delivered  credits earned  upgrades\n";
    for (const auto& [number, team] : t.teams)
        out += fmt::format("team {:<6} {:>13.2f}  {:>18.2f}  {:>13.2f}  {:>5.2f}  {:>16.2f}  {:>14.1f}  {:>8.2f}\n", number,
                           team.carriersLost * per, team.carriersDestroyed * per, team.fightersLost * per, team.kills * per,
                           team.cratesDelivered * per, static_cast<double>(team.creditsEarned) * per, team.upgrades * per);
    out += fmt::format("player      kills {:.2f} ({:.1f}% of all kills), carriers destroyed {:.2f}, credits {:.1f}, score {:.1f}\n",
                       static_cast<double>(t.playerKills) * per, Share(t.playerKills, t.playerKills + t.teamKills),
                       static_cast<double>(t.playerCarriersDestroyed) * per, static_cast<double>(t.playerCredits) * per,
                       static_cast<double>(t.playerScore) * per);
    out += fmt::format("matches in which a computer team destroyed a carrier: {} ({:.0f}%)\n", t.matchesWithTeamCarrierKill,
                       Share(t.matchesWithTeamCarrierKill, static_cast<long long>(results.size())));
    out += fmt::format("\nlog: {} warnings, {} errors{}\n", t.warnings, t.errors,
                       t.firstProblem.empty() ? "" : " (first: " + t.firstProblem + ")");
    return out;
}

// The options must be those the results came from, because each run's seed is worked out again
// from options.seed and its index. Figures are left unrounded, unlike the table's.
nlohmann::json SimulationJson(const SimulateOptions& options, const std::vector<MatchResult>& results) {
    const Totals t = Sum(results);
    const double per = results.empty() ? 0.0 : 1.0 / static_cast<double>(results.size());
    nlohmann::json doc;
    doc["matches"] = results.size();
    doc["seed"] = options.seed;
    doc["seconds"] = options.seconds;
    doc["settings"] = options.assignments;
    doc["autopilot"] = options.autopilot;
    doc["difficulty"] = DifficultyName(options.assignments);
    doc["outcomes"] = t.outcomes;
    // Made an object explicitly: a default json value is null, and that is what a run of no
    // matches would write. The teams object and the runs array are made the same way.
    nlohmann::json medians = nlohmann::json::object();
    for (const auto& [outcome, lengths] : t.lengthsByOutcome) medians[outcome] = Percentile(lengths, 0.5);
    doc["medianLengthByOutcome"] = medians;
    doc["matchesWithTeamCarrierKill"] = t.matchesWithTeamCarrierKill;
    doc["length"] = {{"median", Percentile(t.lengths, 0.5)}, {"p10", Percentile(t.lengths, 0.1)}, {"p90", Percentile(t.lengths, 0.9)}};
    nlohmann::json teams = nlohmann::json::object();
    for (const auto& [number, team] : t.teams) teams[std::to_string(number)] = TeamJson(team, per);
    doc["teamsPerMatch"] = teams;
    // killShare is a fraction here, not the table's percentage: 25 from Share becomes 0.25.
    doc["playerPerMatch"] = {{"kills", static_cast<double>(t.playerKills) * per},
                             {"carriersDestroyed", static_cast<double>(t.playerCarriersDestroyed) * per},
                             {"killShare", Share(t.playerKills, t.playerKills + t.teamKills) / 100.0},
                             {"credits", static_cast<double>(t.playerCredits) * per},
                             {"score", static_cast<double>(t.playerScore) * per}};
    doc["log"] = {{"warnings", t.warnings}, {"errors", t.errors}, {"first", t.firstProblem}};
    nlohmann::json runs = nlohmann::json::array();
    for (size_t i = 0; i < results.size(); ++i) {
        const MatchFacts& f = results[i].facts;
        nlohmann::json teamsOfRun = nlohmann::json::object();
        for (const auto& [number, team] : f.teams) teamsOfRun[std::to_string(number)] = TeamJson(team, 1.0);
        runs.push_back({{"seed", options.seed + i},
                        {"outcome", f.outcome},
                        {"length", f.length},
                        {"frames", f.frames},
                        {"teams", teamsOfRun},
                        {"player",
                         {{"kills", f.playerKills},
                          {"carriersDestroyed", f.playerCarriersDestroyed},
                          {"credits", f.playerCredits},
                          {"score", f.playerScore}}},
                        {"warnings", f.warnings},
                        {"errors", f.errors},
                        {"summary", results[i].summary}});
    }
    doc["runs"] = runs;
    return doc;
}

// Checks the options and opens the output before the first match, since a run can be long. Status
// 2 tells of a command line that cannot be used, 1 of a failure in the matches or in writing their
// results.
int RunSimulateCommand(int argc, char** argv) {
    CLI::App app{"Runs many headless matches and tells how the teams fared"};
    app.name("starhaul simulate");
    SimulateOptions options;
    app.add_option("--matches", options.matches, "Number of matches")->check(CLI::Range(1, 1000000));
    app.add_option("--seed", options.seed, "Seed of the first match; the others follow")->check(CLI::NonNegativeNumber);
    app.add_option("--jobs", options.jobs, "Worker threads (default: one per core)")->check(CLI::Range(1, 1024));
    app.add_option("--seconds", options.seconds, "Length of each match in simulated seconds")->check(CLI::Range(1e-3, 1e7));
    app.add_option("--set", options.assignments, "A match setting, KEY=VALUE (repeatable)")->take_all();
    app.add_flag("--autopilot", options.autopilot, "The built-in pilot flies the player's ship");
    app.add_flag("--summaries", options.summaries, "Print every match's summary after the table");
    app.add_option("--json", options.json, "Also write the results as a JSON document to this file");
    try {
        // Shifted by one so that "simulate" stands in the program name's place and is not parsed
        // as an argument.
        app.parse(argc - 1, argv + 1);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, with exit code 0; app.exit prints the
        // help and returns that 0.
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "starhaul simulate: " << e.what() << "\n";
        return 2;
    }
    for (const std::string& text : options.assignments)
        if (const setting::Assignment a = setting::ParseAssignment(text); !a.error.empty()) {
            std::cerr << "starhaul simulate: --set: " << a.error << "\n";
            return 2;
        }
    // Keeps the seeds from wrapping past the largest uint64_t. The range check on --matches has
    // made the count at least 1, so the cast cannot turn a negative number into a huge one.
    if (options.seed > UINT64_MAX - static_cast<uint64_t>(options.matches)) {
        std::cerr << "starhaul simulate: --seed: too large for " << options.matches << " matches\n";
        return 2;
    }
    // Opened ahead of the run so that a bad path is told at once. Opening empties an existing
    // file, so a run that fails later leaves it empty.
    std::ofstream json;
    if (!options.json.empty()) {
        json.open(options.json);
        if (!json) {
            std::cerr << "starhaul simulate: --json: cannot write " << options.json << "\n";
            return 2;
        }
    }
    const Clock::time_point start = Clock::now();
    std::string error;
    const std::vector<MatchResult> results = SimulateMatches(options, error);
    if (!error.empty()) {
        std::cerr << "starhaul simulate: " << error << "\n";
        return 1;
    }
    const double elapsed = SecondsSince(start);
    std::cout << DescribeSimulation(options, results)
              << fmt::format("time: {:.2f} s, {:.2f} matches per second\n\n", elapsed, results.size() / std::max(elapsed, 1e-9));
    if (options.summaries)
        for (size_t i = 0; i < results.size(); ++i)
            std::cout << "== match " << options.seed + i << "\n" << results[i].summary;
    if (json.is_open()) {
        json << SimulationJson(options, results).dump(2) << "\n";
        // Buffered text may fail to reach the disk only when flushed, and the destructor would not
        // report that.
        if (!json.flush()) {
            std::cerr << "starhaul simulate: --json: cannot write " << options.json << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace sh
