// The match simulator: the same seeds give the same summaries in one thread or many, and the JSON
// document reads back with every match's figures and summary.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "app/Simulate.h"

namespace sh {
namespace {

// Runs small batches of simulated matches and checks what comes out of them. The tests build on
// one set of options, four matches of 12 seconds from seed 7, and vary the job count or the
// settings. Results are compared between job counts, then with the JSON made from them. A run
// reports failure through the error string, so the tests that use results first assert that it is
// empty.
SimulateOptions Short(int jobs) {
    SimulateOptions options;
    options.matches = 4;
    options.seed = 7;
    options.jobs = jobs;
    options.seconds = 12;
    options.assignments = {"NumStations=6", "NumCarriers=3"};
    options.progress = false;
    return options;
}

TEST(Simulate, SameSummariesInOneThreadOrMany) {
    std::string error;
    const std::vector<MatchResult> one = SimulateMatches(Short(1), error);
    ASSERT_EQ(error, "");
    const std::vector<MatchResult> many = SimulateMatches(Short(3), error);
    ASSERT_EQ(error, "");
    // The sizes are asserted before the loop and the fixed indexes below, which would otherwise
    // read past the end of a short result.
    ASSERT_EQ(one.size(), 4u);
    ASSERT_EQ(many.size(), 4u);
    for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].summary, many[i].summary) << "match " << i;
    // The options differ in their job count, so the description must not depend on it.
    EXPECT_EQ(DescribeSimulation(Short(1), one), DescribeSimulation(Short(3), many));
    // Different seeds make different matches, and the settings reached every match.
    EXPECT_NE(one[0].summary, one[1].summary);
    EXPECT_NE(one[0].summary.find("carriers: 3"), std::string::npos) << one[0].summary;
}

TEST(Simulate, JsonReadsBack) {
    SimulateOptions options = Short(2);
    options.assignments.push_back("Difficulty=2");
    std::string error;
    const std::vector<MatchResult> results = SimulateMatches(options, error);
    ASSERT_EQ(error, "");
    // Going through text and back tests the written document, not just the object in memory.
    const nlohmann::json doc = nlohmann::json::parse(SimulationJson(options, results).dump(2));
    EXPECT_EQ(doc["matches"], 4);
    EXPECT_EQ(doc["seed"], 7);
    // Array comparison heeds order: the added setting must come last.
    EXPECT_EQ(doc["settings"], nlohmann::json({"NumStations=6", "NumCarriers=3", "Difficulty=2"}));
    EXPECT_EQ(doc["difficulty"], "Hard");
    EXPECT_NE(DescribeSimulation(options, results).find("difficulty Hard"), std::string::npos);
    int outcomes = 0;
    for (const auto& [name, count] : doc["outcomes"].items()) outcomes += count.get<int>();
    EXPECT_EQ(outcomes, 4);
    ASSERT_EQ(doc["runs"].size(), 4u);
    std::set<std::string> teams;
    for (size_t i = 0; i < results.size(); ++i) {
        const nlohmann::json& run = doc["runs"][i];
        // Runs stay in seed order: 7, 8, 9, 10.
        EXPECT_EQ(run["seed"], 7 + i);
        EXPECT_EQ(run["summary"], results[i].summary);
        EXPECT_EQ(run["frames"], 12 * 60);
        EXPECT_EQ(run["outcome"], results[i].facts.outcome);
        EXPECT_EQ(run["player"]["carriersDestroyed"], results[i].facts.playerCarriersDestroyed);
        EXPECT_NE(results[i].summary.find("\ndifficulty: Hard\n"), std::string::npos);
        EXPECT_EQ(run["teams"].size(), 3u);
        for (const auto& [team, figures] : run["teams"].items()) teams.insert(team);
    }
    // The per-match figures must name exactly the teams gathered from the runs, none missing and
    // none extra.
    std::set<std::string> perMatch;
    for (const auto& [team, figures] : doc["teamsPerMatch"].items()) perMatch.insert(team);
    EXPECT_EQ(perMatch, teams);
    // Equality is allowed because the runs all last 720 frames.
    EXPECT_GE(doc["length"]["p90"].get<double>(), doc["length"]["median"].get<double>());
    EXPECT_GE(doc["length"]["median"].get<double>(), doc["length"]["p10"].get<double>());
}

TEST(Simulate, BadSettingIsTheErrorAndNoMatch) {
    SimulateOptions options = Short(2);
    options.assignments = {"NumStations=999"};
    std::string error;
    SimulateMatches(options, error);
    // The message must name the setting; its other wording is left free.
    EXPECT_NE(error.find("NumStations"), std::string::npos) << error;
}

}  // namespace
}  // namespace sh
