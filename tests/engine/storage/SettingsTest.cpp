// Stored settings and data-folder files survive restarts exactly as saved, and bad files never stop
// the game.
#include <filesystem>
#include <fstream>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

// Checks stored settings and data-folder files by writing them, restarting the engine on the same
// folder and reading them back. A restart is what separates a saved value from one merely held in
// memory, so settings are fetched from the engine again after each one. Bad files are planted
// straight into the folder, past the engine's own classes.
class SettingsTest : public EngineTest {};

TEST_F(SettingsTest, DefaultsUnsavedAndSavedValues) {
    Settings& s = engine().GetSettings();
    // An absent key returns the caller's default, and asking for it does not create it.
    EXPECT_EQ(s.GetInt("HighScore", 0), 0);
    EXPECT_EQ(s.GetInt("Fighters", 4), 4);
    EXPECT_FALSE(s.HasKey("HighScore"));
    s.SetInt("HighScore", 2003);
    EXPECT_TRUE(s.Save());
    s.SetInt("Steering", 1);  // never saved
    RestartEngine();
    Settings& again = engine().GetSettings();
    EXPECT_EQ(again.GetInt("HighScore", 0), 2003);
    EXPECT_TRUE(again.HasKey("HighScore"));
    EXPECT_FALSE(again.HasKey("Steering"));
    EXPECT_EQ(again.GetInt("Steering", 0), 0);
}

TEST_F(SettingsTest, CorruptDatabaseIsSetAsideWithWarning) {
    {
        // The inner scope closes the stream, so the bytes are on disk before the restart reads
        // them.
        std::ofstream bad(folder_ / "settings.db", std::ios::binary);
        bad << "this is not a database, just some text that is long enough to be read as a header.....";
    }
    RestartEngine();
    EXPECT_TRUE(Logged(LogLevel::Warning, "Stored settings unreadable in settings.db (file is not a database); using defaults"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "settings.db.bad"));
    Settings& s = engine().GetSettings();
    // The default of 7 coming back shows that nothing was taken from the broken file.
    EXPECT_EQ(s.GetInt("HighScore", 7), 7);
    s.SetInt("HighScore", 1);
    EXPECT_TRUE(s.Save());  // a fresh database takes the place of the bad one
    RestartEngine();
    EXPECT_EQ(engine().GetSettings().GetInt("HighScore", 0), 1);
}

TEST_F(SettingsTest, UnwritableFolderLogsAndGoesOn) {
    Log log;
    std::vector<LogLine> lines;
    log.SetCapture(&lines);
    log.SetQuiet(true);
    // The parent folder does not exist, so the database cannot be opened. Constructing the
    // settings logs nothing about it; the one warning comes from Save.
    Settings s((folder_ / "missing" / "deeper").string(), log);
    s.SetInt("A", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(lines, (std::vector<LogLine>{
                         {LogLevel::Warning, "Could not save stored settings to settings.db: unable to open database file"}}));
    EXPECT_EQ(s.GetInt("A", 0), 1);  // the value is still held for this run
}

TEST_F(SettingsTest, DataFolderReadsLfAndCrlfAndRefusesUnsafeNames) {
    DataFolder& files = engine().GetFiles();
    {
        std::ofstream f(folder_ / "pad.ini", std::ios::binary);
        // Binary mode keeps "\r\n" as written on every platform. The last line has no line ending
        // and must still be returned.
        f << "Yaw=a\r\nFire=b\nlast";
    }
    ASSERT_TRUE(files.Exists("pad.ini"));
    EXPECT_EQ(*files.ReadAllLines("pad.ini"), (std::vector<std::string>{"Yaw=a", "Fire=b", "last"}));
    EXPECT_FALSE(files.ReadAllLines("absent.ini").has_value());
    {
        std::ofstream huge(folder_ / "huge.ini", std::ios::binary);
        // One byte over the limit: the file is refused whole, not cut short.
        huge << std::string(DataFolder::kMaxReadBytes + 1, 'x');
    }
    EXPECT_FALSE(files.ReadAllLines("huge.ini").has_value());
    EXPECT_TRUE(files.WriteAllText("pad.ini", "new\n"));
    // The old three lines are gone, and the final newline does not add an empty line.
    EXPECT_EQ(*files.ReadAllLines("pad.ini"), (std::vector<std::string>{"new"}));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "pad.ini.tmp"));
    for (const char* unsafe : {"../escape.ini", "a/b.ini", "..", "", "c:\\x.ini"}) {
        EXPECT_FALSE(files.WriteAllText(unsafe, "x")) << unsafe;
        EXPECT_FALSE(files.Exists(unsafe)) << unsafe;
    }
    // A second check on the disk itself, in case a refused name was written outside the folder
    // after all.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "/../escape.ini"));
}

}  // namespace
}  // namespace sh::test
