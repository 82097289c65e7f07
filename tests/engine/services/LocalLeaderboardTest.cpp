// The local leaderboard: which player names it takes, its top scores in order, and the warnings of
// a database it cannot write or read.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/LocalLeaderboard.h"
#include "tests/support/Fixture.h"

namespace sh {
// Checks the local leaderboard through its public calls, against a database file in the test's own
// folder. A score is reported for whoever is signed in, and the top scores are read back per
// board. Faults do not throw: they show as a false result in the callback or an empty list, plus a
// warning in the log. This printer makes GoogleTest show an entry as "Ann 10" in a failed
// comparison, and it must stay in the namespace of ScoreEntry to be found.
void PrintTo(const ScoreEntry& entry, std::ostream* out) { *out << entry.player << " " << entry.score; }
}  // namespace sh

namespace sh::test {
namespace {

class LocalLeaderboardTest : public EngineTest {
protected:
    // Reports `score` on `boardId` as `player`.
    void Report(const std::string& player, long long score, const std::string& boardId = "wins") {
        // ReportScore takes no player, so the sign-in has to come first.
        board.SignIn(player);
        board.ReportScore(score, boardId, {});
    }
    LocalLeaderboard board{engine()};
};

TEST(PlayerName, OneToThirtyTwoPrintableAsciiCharactersNotAllBlank) {
    const std::string accepted[] = {"Ann", " Ann Lee ", std::string(32, 'x'), "Bob'); DROP TABLE scores; --", "~!"};
    for (const std::string& name : accepted) EXPECT_TRUE(LocalLeaderboard::IsPlayerName(name)) << name;
    // The explicit length 3 keeps the zero byte; without it the string would end at "A", an
    // accepted name. \x7F is the control character right after '~', the last printable one.
    const std::string refused[] = {"",         "   ", std::string(33, 'x'),     std::string(100000, 'x'), "Ann\nLee",
                                   "a\tb",     "Zo\xC3\xAB", std::string("A\0B", 3), "\x7F"};
    for (const std::string& name : refused) EXPECT_FALSE(LocalLeaderboard::IsPlayerName(name)) << name;
}

TEST_F(LocalLeaderboardTest, TopScoresAreTheBestFirstTiesByNameOneBoardAtATime) {
    EXPECT_TRUE(board.TopScores("wins", 10).empty());  // no database yet
    // Twelve players share six scores in pairs: P5 and P11 get 500, P0 and P6 get 0 and fall
    // outside the top ten.
    for (int i = 0; i < 12; ++i) Report(fmt::format("P{}", i), 100 * (i % 6));
    Report("P1", 50);  // lower than P1's best: kept at 100
    Report("Zed", 9000, "other");
    // Ties are ordered by name as text, not by number, so "P11" comes before "P5".
    const std::vector<ScoreEntry> expected = {{"P11", 500}, {"P5", 500}, {"P10", 400}, {"P4", 400}, {"P3", 300},
                                              {"P9", 300}, {"P2", 200}, {"P8", 200}, {"P1", 100}, {"P7", 100}};
    EXPECT_EQ(board.TopScores("wins", 10), expected);
    EXPECT_EQ(board.TopScores("other", 10), (std::vector<ScoreEntry>{{"Zed", 9000}}));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(LocalLeaderboardTest, DatabaseFaultsWarnNamingTheFileAndTheReason) {
    // A directory under the database's name makes opening it as a file fail.
    std::filesystem::create_directory(folder_ / "leaderboard.db");
    // Starts as true, so only a callback reporting failure can turn it false.
    bool stored = true;
    board.SignIn("Ann");
    board.ReportScore(10, "wins", [&stored](bool ok) { stored = ok; });
    StepFrames(1);
    EXPECT_FALSE(stored);
    std::filesystem::remove(folder_ / "leaderboard.db");
    {
        // The inner scope closes the stream, so the text is on disk before the board reads it.
        std::ofstream bad(folder_ / "leaderboard.db", std::ios::binary);
        bad << "this is not a database, just some text that is long enough to be read as a header.....";
    }
    EXPECT_TRUE(board.TopScores("wins", 10).empty());
    const std::vector<LogLine> expected = {
        {LogLevel::Warning, "Could not store the leaderboard score in leaderboard.db: unable to open database file"},
        {LogLevel::Warning, "Leaderboard unreadable in leaderboard.db (file is not a database); starting a new one"},
    };
    EXPECT_EQ(logLines(), expected);
}

}  // namespace
}  // namespace sh::test
