// The settings and the leaderboard databases under faults: a process killed in the middle of a
// save (at every write of it in turn), a full disk, a read-only folder and a corrupt file. After
// any of them the store opens with every value either as before or as saved, never a mix, and
// nothing already stored is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/services/LocalLeaderboard.h"
#include "engine/storage/Settings.h"
#include "support/FaultyDisk.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

// Breaks the disk under the two databases and checks that what was stored survives. A test stores
// a known state, sets a fault through FaultyDisk or plants a broken file, then opens the store
// anew and reads it. SaveAll gives these keys one common value and StoredValue expects to find
// one, so a half-finished save shows up as keys that differ. KilledAt runs the work in a child
// process, which can die in mid-write while the test lives on to inspect the files.
const char* kKeys[] = {"HighScore", "NumStations", "NumCarriers", "Steering", "AIUnitCap"};

// The log writes through a pointer to `lines`, so the object has to stay where it was built; a
// copy's log would still point at the first one's lines.
struct QuietLog {
    QuietLog() {
        log.SetCapture(&lines);
        log.SetQuiet(true);
    }
    Log log;
    std::vector<LogLine> lines;
};

void SaveAll(const std::string& folder, int value) {
    QuietLog q;
    Settings s(folder, q.log);
    for (const char* key : kKeys) s.SetInt(key, value);
    ASSERT_TRUE(s.Save());
}

// The value every key holds, or -1 when they differ (a torn save); `lines` gets the log.
int StoredValue(const std::string& folder, std::vector<LogLine>& lines) {
    // A new Settings each time, so the answer comes from the disk and not from values another
    // instance holds.
    QuietLog q;
    Settings s(folder, q.log);
    // Copied right after opening, so it holds just what opening the store logged. The caller's
    // earlier lines are replaced, not added to.
    lines = q.lines;
    // A missing key reads as 0: an empty store gives 0, while a store with only some of the keys
    // gives -1. Tests therefore store values above 0.
    const int first = s.GetInt(kKeys[0], 0);
    for (const char* key : kKeys)
        if (s.GetInt(key, 0) != first) return -1;
    return first;
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `work` in a child process with `fault` from the `write`-th write on; true when the child
// was killed (false when it finished before reaching that write).
bool KilledAt(int write, const std::function<void()>& work) {
    // The child gets its own copy of memory, so the fault set in it does not touch the parent's
    // disk.
    const pid_t child = fork();
    if (child == 0) {
        FaultyDisk::Set(FaultyDisk::Fault::KillAtWrite, write);
        work();
        // Leaves at once, without unwinding into the rest of the test run, which the child would
        // otherwise carry on as a second copy.
        _exit(0);
    }
    int status = 0;
    // Waits for the child to be gone before the caller opens the same files.
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return false;
    // An end other than a clean exit or SIGKILL, such as a crash, fails the test but still counts
    // as killed, so the caller's loop goes on.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "write " << write;
    return true;
}

TEST(StorageFaults, SettingsKilledAtEveryWriteOfASaveKeepOldOrNew) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser build has no processes to fork and kill";
#endif
    TempFolder folder;
    int write = 1;
    for (; write < 100; ++write) {
        // Puts every key back to 1, since the round before may have left 2.
        SaveAll(folder.Path(), 1);
        const bool killed = KilledAt(write, [&] { SaveAll(folder.Path(), 2); });
        std::vector<LogLine> lines;
        const int value = StoredValue(folder.Path(), lines);
        EXPECT_TRUE(value == 1 || value == 2) << "killed at write " << write << ": " << value;
        // Opening after a kill must also be silent: a warning would mean that the store was taken
        // for a broken one.
        EXPECT_EQ(lines, std::vector<LogLine>{}) << "killed at write " << write;
        // The child finished, so the save has fewer writes than this and every one has been tried.
        // If a save made six, rounds 1 to 6 would be killed and round 7 would end the loop.
        if (!killed) break;
    }
    EXPECT_GT(write, 2) << "the save never reached a second write";
    // Shows that the loop ended by a finished save and not by running out of rounds.
    EXPECT_LT(write, 100);
}

TEST(StorageFaults, LeaderboardKilledAtEveryWriteOfAReportKeepsOldOrNew) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser build has no processes to fork and kill";
#endif
    TempFolder folder;
    const auto report = [&](long long score) {
        // The engine lives only for this call, so the database is closed again before the fork and
        // before the parent reads it.
        Engine engine(folder.Path());
        engine.GetLog().SetQuiet(true);
        LocalLeaderboard board(engine);
        board.SignIn("Ann");
        board.ReportScore(score, "board", {});
    };
    int write = 1;
    for (; write < 100; ++write) {
        // The previous round ended with 300 stored; without a new file, 100 would not be the best
        // score when the child starts. In the first round there is nothing to remove, which is no
        // error.
        std::filesystem::remove(folder / "leaderboard.db");
        report(100);
        const bool killed = KilledAt(write, [&] { report(200); });
        std::vector<LogLine> lines;
        Engine engine(folder.Path(), &lines);
        engine.GetLog().SetQuiet(true);
        LocalLeaderboard board(engine);
        const std::optional<long long> best = board.BestScore("board", "Ann");
        // An empty result, meaning the score was lost, equals neither number and is printed as -1.
        EXPECT_TRUE(best == 100 || best == 200) << "killed at write " << write << ": " << best.value_or(-1);
        board.SignIn("Ann");
        board.ReportScore(300, "board", {});  // and it still takes scores
        EXPECT_EQ(board.BestScore("board", "Ann"), 300) << "killed at write " << write;
        if (!killed) break;
    }
    EXPECT_GT(write, 2);
}

TEST(StorageFaults, FullDiskKeepsTheOldValuesUntilASaveSucceeds) {
    TempFolder folder;
    SaveAll(folder.Path(), 1);
    QuietLog q;
    Settings s(folder.Path(), q.log);
    for (const char* key : kKeys) s.SetInt(key, 2);
    // The same Settings object retries after the disk fills at the first, second and third write
    // in turn, so a failed save must leave it able to save again.
    for (int write : {1, 2, 3}) {
        FaultyDisk::Set(FaultyDisk::Fault::FullAtWrite, write);
        EXPECT_FALSE(s.Save()) << write;
        // Lifted before reading, so that the check sees the file as the failed save left it.
        FaultyDisk::Set(FaultyDisk::Fault::None);
        std::vector<LogLine> lines;
        EXPECT_EQ(StoredValue(folder.Path(), lines), 1) << write;
    }
    ASSERT_FALSE(q.lines.empty());
    EXPECT_EQ(q.lines.back().level, LogLevel::Warning);
    // Only the start of the message is compared, since the reason after the colon may differ with
    // the write that failed.
    EXPECT_EQ(q.lines.back().text.rfind("Could not save stored settings to settings.db: ", 0), 0u) << q.lines.back().text;
    EXPECT_EQ(s.GetInt(kKeys[0]), 2);  // still held for this run, and saved once there is room
    EXPECT_TRUE(s.Save());
    std::vector<LogLine> lines;
    EXPECT_EQ(StoredValue(folder.Path(), lines), 2);
}

TEST(StorageFaults, ReadOnlyFolderReadsWhatIsStoredAndRefusesSavesWithAWarning) {
    TempFolder folder;
    SaveAll(folder.Path(), 1);
    {
        Engine engine(folder.Path());
        engine.GetLog().SetQuiet(true);
        LocalLeaderboard board(engine);
        board.SignIn("Ann");
        board.ReportScore(100, "board", {});
    }
    FaultyDisk::Set(FaultyDisk::Fault::ReadOnly);
    std::vector<LogLine> lines;
    EXPECT_EQ(StoredValue(folder.Path(), lines), 1);
    EXPECT_EQ(lines, std::vector<LogLine>{});
    QuietLog q;
    Settings s(folder.Path(), q.log);
    s.SetInt(kKeys[0], 5);
    EXPECT_FALSE(s.Save());
    // One line in all: opening the read-only store logs nothing, and the refused save logs once.
    EXPECT_EQ(q.lines.size(), 1u);
    Engine engine(folder.Path(), &lines);
    engine.GetLog().SetQuiet(true);
    LocalLeaderboard board(engine);
    board.SignIn("Ann");
    board.ReportScore(200, "board", {});
    EXPECT_EQ(board.BestScore("board", "Ann"), 100);
    // The fault is shared by the whole process, so it has to be cleared for the tests that follow.
    // The read after it shows that the refused 5 did not reach the disk.
    FaultyDisk::Set(FaultyDisk::Fault::None);
    EXPECT_EQ(StoredValue(folder.Path(), lines), 1);
}

TEST(StorageFaults, CorruptFilesAreSetAsideWithoutOverwritingAnEarlierCopy) {
    const auto readBoard = [](const std::string& folder, std::vector<LogLine>& lines) {
        Engine engine(folder, &lines);
        engine.GetLog().SetQuiet(true);
        LocalLeaderboard(engine).TopScores("board", 10);
    };
    // Pairs each file with the code that opens it, so both stores go through the same steps.
    const struct {
        const char* file;
        std::function<void(const std::string& folder, std::vector<LogLine>& lines)> read;
    } stores[] = {{"settings.db", [](const std::string& folder, std::vector<LogLine>& lines) { StoredValue(folder, lines); }},
                  {"leaderboard.db", readBoard}};
    // The texts differ so that each copy can be told apart below.
    const std::string texts[] = {"first broken file, long enough to be read as a header............",
                                 "second broken file, long enough to be read as a header..........",
                                 "third broken file, long enough to be read as a header..........."};
    for (const auto& store : stores) {
        TempFolder folder;
        for (const std::string& text : texts) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the store is read.
            std::ofstream(folder / store.file, std::ios::binary) << text;
            std::vector<LogLine> lines;
            store.read(folder.Path(), lines);
            ASSERT_EQ(lines.size(), 1u) << store.file;
        }
        const std::string file = store.file;
        // The first copy keeps the plain suffix and later ones are numbered from 2, so the oldest
        // broken file is not overwritten.
        EXPECT_EQ(Contents(folder / (file + ".bad")), texts[0]);
        EXPECT_EQ(Contents(folder / (file + ".bad2")), texts[1]);
        EXPECT_EQ(Contents(folder / (file + ".bad3")), texts[2]);
        // Reading alone does not create a new database.
        EXPECT_FALSE(std::filesystem::exists(folder / file));
    }

    // A score reported over a broken leaderboard goes into a new one; the broken file is kept.
    TempFolder folder;
    std::ofstream(folder / "leaderboard.db", std::ios::binary) << texts[0];
    std::vector<LogLine> lines;
    Engine engine(folder.Path(), &lines);
    engine.GetLog().SetQuiet(true);
    LocalLeaderboard board(engine);
    board.SignIn("Ann");
    board.ReportScore(100, "board", {});
    EXPECT_EQ(board.BestScore("board", "Ann"), 100);
    // The broken file is reported once, not again by each later call on the board.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(Contents(folder / "leaderboard.db.bad"), texts[0]);
}

}  // namespace
}  // namespace sh::test
