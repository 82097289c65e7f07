// The ship's gamepad: detection every 5 game seconds, the mapping file read on connecting, and the
// per-frame queries with their warnings.
#include <gtest/gtest.h>

#include "controls/ConfiguredJoystick.h"
#include "engine/core/Clock.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

// The names are spelled as in the mapping file, and case counts: "yaw" is not a known control.
const char* const kControls[] = {"Yaw", "ThrottleUp", "ThrottleDown", "Fire", "DropMines", "SwitchWeapons", "Pause"};

class ConfiguredJoystickTest : public test::EngineTest {
protected:
    // A ship with the mapping behaviour and a HUD icon, started with `names` reported.
    void StartShip(std::vector<std::string> names = {}) {
        // Must come before the scene starts, because the first check for a gamepad happens at
        // start-up and the next one is 5 game seconds away.
        input().SetGamepadNames(std::move(names));
        LoadEmptyScene([this](Scene& s) {
            icon = &s.CreateEntity("JoystickIcon");
            pad = &s.CreateEntity("Ship").Add<ConfiguredJoystick>();
            // Set while the scene loads, before the first frame, since the check at start-up
            // already shows or hides the icon.
            pad->joystickIcon = icon;
        });
        StepFrames(1);
    }
    void WriteFile(const std::string& name, const std::string& text) {
        // A failed write is reported as a fatal failure, but a gtest ASSERT returns only from the
        // function it stands in, so the calling test goes on.
        ASSERT_TRUE(engine().GetFiles().WriteAllText(name, text));
    }
    bool IconShown() const { return icon->ActiveSelf(); }

    Entity* icon = nullptr;
    ConfiguredJoystick* pad = nullptr;
};

TEST_F(ConfiguredJoystickTest, NoGamepadAtStartUpHidesTheIconAndMapsNothing) {
    StartShip();
    EXPECT_FALSE(pad->joystickConnected());
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(pad->attachedJoystick, "");
    for (const char* c : kControls) {
        EXPECT_FALSE(pad->ButtonValid(c)) << c;
        EXPECT_FALSE(pad->AxisValid(c)) << c;
    }
    // Asking whether a control is valid logs nothing even when the answer is no; only reading a
    // wrong control warns.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ConfiguredJoystickTest, GamepadAtStartUpReadsItsFileAtOnce) {
    WriteFile("GamePad2.ini", "Fire=331,,False,1\n");
    StartShip({"Game Pad 2"});
    EXPECT_TRUE(pad->joystickConnected());
    EXPECT_TRUE(IconShown());
    // Spaces are dropped from the reported name, and the result also names the mapping file.
    EXPECT_EQ(pad->attachedJoystick, "GamePad2");
    EXPECT_EQ(pad->joystickFilename, folder_.Path() + "/GamePad2.ini");
    EXPECT_TRUE(pad->ButtonValid("Fire"));
}

TEST_F(ConfiguredJoystickTest, ShortNameFindsNoGamepad) {
    StartShip({"X-1"});
    EXPECT_FALSE(pad->joystickConnected());
    EXPECT_EQ(pad->attachedJoystick, "");
}

// Plugged in mid-match: found at the next 5 s check, not before; unplugged: icon off at the next
// check, mapping kept; plugged in again: read again from its (now changed) file.
TEST_F(ConfiguredJoystickTest, PlugAndUnplugAreSeenAtTheFiveSecondChecks) {
    StartShip();
    WriteFile("PadAPadB.ini", "Fire=331,,False,1\n");
    // The names of all reported gamepads are joined and the empty slot adds nothing, which gives
    // PadAPadB and so the file written above.
    input().SetGamepadNames({"Pad A", "", "Pad B"});
    // The check at start-up found nothing. Together with the first frame, 4.9 s stay just below
    // the next check, and 0.2 s more reach it.
    AdvanceSeconds(4.9);
    EXPECT_FALSE(pad->joystickConnected());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(pad->joystickConnected());
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(pad->controls.Find("Fire")->buttonKeyCode, 331);

    input().SetGamepadNames({});
    AdvanceSeconds(5.0);
    EXPECT_FALSE(pad->joystickConnected());
    EXPECT_FALSE(IconShown());
    // Losing the gamepad clears only the connected state and the icon, so the last mapping can
    // still be queried.
    EXPECT_TRUE(pad->ButtonValid("Fire"));

    WriteFile("PadAPadB.ini", "Fire=332,,False,1\n");
    // Without the empty slot the joined name is the same, so the same file is read. The new code
    // 332 shows that reconnecting reads it again instead of reusing the kept mapping.
    input().SetGamepadNames({"Pad A", "Pad B"});
    AdvanceSeconds(5.0);
    EXPECT_EQ(pad->controls.Find("Fire")->buttonKeyCode, 332);
}

TEST_F(ConfiguredJoystickTest, ReplacedGamepadKeepsTheFirstMappingUntilDisconnected) {
    WriteFile("PadOne.ini", "Fire=331,,False,1\n");
    WriteFile("PadTwo.ini", "Fire=345,,False,1\n");
    StartShip({"PadOne"});
    // The swap falls between two checks, so no check ever sees the gamepad missing. The name is
    // updated, but a file is read only on going from disconnected to connected.
    input().SetGamepadNames({"PadTwo"});
    AdvanceSeconds(5.0);
    EXPECT_EQ(pad->attachedJoystick, "PadTwo");
    EXPECT_EQ(pad->controls.Find("Fire")->buttonKeyCode, 331);
    EXPECT_EQ(pad->joystickFilename, folder_.Path() + "/PadOne.ini");
}

TEST_F(ConfiguredJoystickTest, LoadControlsReadsTheFileAtJoystickFilename) {
    WriteFile("PadOne.ini", "Fire=331,,False,1\n");
    WriteFile("PadTwo.ini", "Fire=345,,False,1\n");
    StartShip({"PadOne"});
    // The path alone decides what is loaded: Fire becomes 345 from PadTwo's file although PadOne
    // is still the gamepad attached.
    pad->joystickFilename = folder_.Path() + "/PadTwo.ini";
    pad->LoadControls();
    EXPECT_EQ(pad->controls.Find("Fire")->buttonKeyCode, 345);
}

TEST_F(ConfiguredJoystickTest, NoChecksWhilePaused) {
    StartShip();
    input().SetGamepadNames({"GamePad"});
    engine().GetClock().SetTimeScale(0.0f);
    // Enough real time for four checks, but they count game time, which stands still at a time
    // scale of 0.
    AdvanceSeconds(20.0);
    EXPECT_FALSE(pad->joystickConnected());
    engine().GetClock().SetTimeScale(1.0f);
    AdvanceSeconds(5.0);
    EXPECT_TRUE(pad->joystickConnected());
}

// Outside input never leaves the data folder: path characters in a gamepad's name are dropped, and
// a name too long for a file name connects with the defaults.
TEST_F(ConfiguredJoystickTest, GamepadNamesCannotReachOutsideTheDataFolder) {
    WriteFile("evilPad.ini", "Fire=331,,False,1\n");
    StartShip({"../../evil/Pad"});
    // The dots and slashes are gone, so "../../evil/Pad" becomes evilPad and the path stays
    // directly in the data folder. Fire being valid shows that this file was really read.
    EXPECT_EQ(pad->joystickFilename, folder_.Path() + "/evilPad.ini");
    EXPECT_TRUE(pad->ButtonValid("Fire"));
}

TEST_F(ConfiguredJoystickTest, NameTooLongForAFileConnectsWithTheDefaults) {
    StartShip({std::string(5000, 'P')});
    EXPECT_TRUE(pad->joystickConnected());
    // No mapping could be read for such a name, and by default Fire has no button.
    EXPECT_FALSE(pad->ButtonValid("Fire"));
}

TEST_F(ConfiguredJoystickTest, AFileThatStopsReadingKeepsTheGamepadConnected) {
    // The order of the lines matters: Fire comes before the faulty code and is kept, while Yaw
    // comes after it and is never reached. The whole stop is logged as a single error.
    WriteFile("GamePad.ini", "Fire=331,,False,1\nPause=oops,,False,1\nYaw=-1,JoystickX,False,1\n");
    StartShip({"GamePad"});
    EXPECT_TRUE(pad->joystickConnected());
    EXPECT_TRUE(pad->ButtonValid("Fire"));
    EXPECT_FALSE(pad->AxisValid("Yaw"));
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0].level, LogLevel::Error);
}

TEST_F(ConfiguredJoystickTest, QueriesReadTheMappedAxisAndButton) {
    // Pause is a button control, so an axis name on its line does not make it valid while its
    // button code is -1.
    WriteFile("GamePad.ini", "Yaw=-1,JoystickX,True,0.5\nFire=331,,False,1\nPause=-1,XY,False,1\n");
    StartShip({"GamePad"});
    input().SetAxis("JoystickX", 0.8f);
    EXPECT_TRUE(pad->AxisValid("Yaw"));
    // The axis value is multiplied by the strength and then inverted: 0.8 * 0.5 = 0.4, which
    // becomes -0.4.
    EXPECT_FLOAT_EQ(pad->GetAxis("Yaw"), -0.4f);
    EXPECT_TRUE(pad->ButtonValid("Fire"));
    EXPECT_FALSE(pad->ButtonValid("Pause"));
    EXPECT_FALSE(pad->AxisValid("Fire"));
    EXPECT_FALSE(pad->ButtonValid("Yaw"));
    EXPECT_FALSE(pad->ButtonValid("Nope"));

    // JoystickButton(1) is the key with code 331, the one mapped to Fire above.
    platform().script = [](Input& in, long long) { in.SetKey(Key::JoystickButton(1), true); };
    StepFrames(1);
    EXPECT_TRUE(pad->GetButton("Fire"));
    EXPECT_TRUE(pad->GetButtonDown("Fire"));
    // The button is still held in this second frame, so GetButton stays true while GetButtonDown,
    // true only in the frame of the press, turns false.
    StepFrames(1);
    EXPECT_TRUE(pad->GetButton("Fire"));
    EXPECT_FALSE(pad->GetButtonDown("Fire"));
    platform().script = [](Input& in, long long) { in.SetKey(Key::JoystickButton(1), false); };
    StepFrames(1);
    EXPECT_FALSE(pad->GetButton("Fire"));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ConfiguredJoystickTest, WrongNameOrKindWarnsAndGivesNothing) {
    StartShip();
    // Without a held key -1, GetButtonDown would give false for Yaw simply because nothing is
    // pressed, and the check of the control's kind would go untested.
    input().SetKey(-1, true);  // an unmapped button reads key -1: still nothing for a wrong kind
    EXPECT_EQ(pad->GetAxis("Fire"), 0.0f);
    EXPECT_FALSE(pad->GetButton("Nope"));
    EXPECT_FALSE(pad->GetButtonDown("Yaw"));
    EXPECT_EQ(pad->GetAxis("yaw"), 0.0f);
    // An unknown name and a known control of the wrong kind get different messages. The lists are
    // compared as a whole, so each query must log exactly one line, in the order of the calls.
    const std::vector<LogLine> expected = {
        {LogLevel::Warning, "Control not axis: Fire"},
        {LogLevel::Warning, "Invalid Control: Nope"},
        {LogLevel::Warning, "Control not button: Yaw"},
        {LogLevel::Warning, "Invalid Control: yaw"},
    };
    EXPECT_EQ(logLines(), expected);
}

}  // namespace
}  // namespace sh
