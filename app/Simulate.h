// `starhaul simulate`: many headless matches over worker threads, with a table (or a JSON
// document) of how the teams fared.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/Match.h"

namespace sh {

struct SimulateOptions {
    int matches = 10;
    uint64_t seed = 1;                     // matches take seed, seed + 1, ...
    int jobs = 0;                          // worker threads; 0: one per core
    double seconds = 600;                  // game length of each match (real simulated time)
    std::vector<std::string> assignments;  // --set texts
    bool autopilot = false;
    std::string json;                      // write the JSON document here too
    bool progress = true;                  // the progress line on the error stream
    bool summaries = false;                // print every match's summary after the table
};

// Runs every match of `options` and returns the results in seed order, whatever the thread count.
// An unusable temporary folder is the error text.
std::vector<MatchResult> SimulateMatches(const SimulateOptions& options, std::string& error);

// The closing table, and the same as one JSON document (with every match's facts and summary).
std::string DescribeSimulation(const SimulateOptions& options, const std::vector<MatchResult>& results);
nlohmann::json SimulationJson(const SimulateOptions& options, const std::vector<MatchResult>& results);

// The `simulate` command line (argv[1] is "simulate"); returns the exit status.
int RunSimulateCommand(int argc, char** argv);

}  // namespace sh
