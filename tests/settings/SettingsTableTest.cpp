/*
 * Checks the stored settings where other code depends on them: the render quality's key and top
 * value, the rules for a NAME=VALUE text, and the storing of several such texts at once. Parsing
 * and storing both report through an error text, where empty means success. The storing test
 * restarts the engine before it reads back, so it sees what outlived the run.
 */
#include <gtest/gtest.h>

#include "engine/core/RenderScale.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/support/Fixture.h"

namespace sh::test {

// The browser platform reads the picture quality by the engine's name for it.
TEST(SettingsTable, RenderQualityIsTheKeyThePlatformReads) {
    EXPECT_EQ(setting::RenderQuality.name, kRenderQualityKey);
    EXPECT_EQ(setting::RenderQuality.highest, static_cast<int>(RenderQuality::High));
}

TEST(SettingsTable, AcceptsWholeNumbersInRangeOnly) {
    struct Case {
        const char* text;
        bool good;
    };
    // The cases sit just inside and outside a limit: NumStations takes 4 and 30 but not 3 or 31.
    // Signs, blanks and decimals are refused, and names are case-sensitive.
    const Case cases[] = {
        {"NumStations=4", true},   {"NumStations=30", true},  {"NumAsteroids=0", true},
        {"HighScore=2147483647", true},
        {"NumStations=3", false},  {"NumStations=31", false}, {"NumCarriers=11", false},
        {"NumStations=x", false},  {"NumStations=", false},   {"NumStations=5.0", false},
        {"NumStations=+5", false}, {"NumStations= 5", false}, {"NumStations=99999999999", false},
        {"HighScore=-1", false},   {"Foo=1", false},          {"numstations=5", false},
        {"NumStations", false},    {"=5", false},
    };
    for (const Case& c : cases) EXPECT_EQ(setting::ParseAssignment(c.text).error.empty(), c.good) << c.text;
    EXPECT_EQ(setting::ParseAssignment("NumCarriers=11").error, "NumCarriers takes a whole number from 1 to 10, not \"11\"");
    EXPECT_EQ(setting::ParseAssignment("Foo=1").error, "no stored setting named \"Foo\"");
}

class StoreAssignmentsTest : public EngineTest {};

TEST_F(StoreAssignmentsTest, StoredValuesStayAndABadOneWritesNothing) {
    EXPECT_EQ(setting::StoreAssignments(engine().GetSettings(), {"NumStations=30", "NumCarriers=10"}), "");
    RestartEngine();
    EXPECT_EQ(setting::NumStations.Read(engine().GetSettings()), 30);
    EXPECT_EQ(setting::NumCarriers.Read(engine().GetSettings()), 10);

    // The valid entry comes first on purpose: storing entry by entry would leave NumAsteroids
    // behind before NumCarriers=11 failed.
    EXPECT_NE(setting::StoreAssignments(engine().GetSettings(), {"NumAsteroids=3", "NumCarriers=11"}), "");
    RestartEngine();
    EXPECT_FALSE(engine().GetSettings().HasKey(setting::NumAsteroids.name));
    // Still the 10 stored above, so the refused list did not disturb it.
    EXPECT_EQ(setting::NumCarriers.Read(engine().GetSettings()), 10);
}

}  // namespace sh::test
