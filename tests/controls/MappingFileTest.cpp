// The gamepad mapping file: the attached name, the reading rules line by line, the writer's form,
// and a reader that survives any line the file can hold.
#include <gtest/gtest.h>

#include <random>

#include "controls/MappingFile.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

using gamepad::ReadResult;

// One reading setup: a map at its defaults and a quiet log whose lines land in the vector beside
// it. The log holds the address of that vector, so a Reader has to stay where it was built; a
// copy's log would still write into the first one's lines.
struct Reader {
    Reader() {
        log.SetCapture(&lines);
        log.SetQuiet(true);
    }
    ReadResult Read(const std::vector<std::string>& fileLines) {
        return gamepad::ReadMapping(fileLines, map, log, "Pad.ini");
    }
    ControlMap map = ControlMap::Defaults();
    Log log;
    std::vector<LogLine> lines;
};

// The names are joined first, and the minimum of four counts what is left after filtering: "Ab"
// and "cd" pass together as "Abcd", while "Ab" and "c" leave three characters and give an empty
// name. Each accented letter in the Manette case is two bytes outside ASCII, so both go and only
// the plain t between them stays. Dropping dots and slashes means the result cannot hold a path.
TEST(AttachedName, KeepsAsciiLettersAndDigitsOfAllNamesAndNeedsFour) {
    struct Case {
        std::vector<std::string> names;
        std::string attached;
    };
    const Case cases[] = {
        {{"Game Pad 2"}, "GamePad2"},
        {{"X-1"}, ""},
        {{"Pad A", "Pad B"}, "PadAPadB"},
        {{"", "Pad A", "", "Pad B"}, "PadAPadB"},
        {{"Ab", "c"}, ""},
        {{"Ab", "cd"}, "Abcd"},
        {{"../../etc/pass wd"}, "etcpasswd"},
        {{"Manette \xC3\xA9t\xC3\xA9 \\ : *"}, "Manettet"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(gamepad::AttachedName(c.names), c.attached) << c.names.size();
    EXPECT_EQ(gamepad::MappingFileName("GamePad2"), "GamePad2.ini");
}

TEST(MappingFile, DefaultsAreTheSevenControlsInOrderAllUnmapped) {
    const ControlMap map = ControlMap::Defaults();
    const char* names[] = {"Yaw", "ThrottleUp", "ThrottleDown", "Fire", "DropMines", "SwitchWeapons", "Pause"};
    // The loop below indexes seven entries, so a wrong count has to end the test here.
    ASSERT_EQ(map.Entries().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const auto& [name, info] = map.Entries()[i];
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(info.type(), i == 0 ? ButtonAxis::Axis : ButtonAxis::Button);
        EXPECT_EQ(info.buttonKeyCode, -1);
        EXPECT_EQ(info.joystickAxis, "");
        EXPECT_FALSE(info.invertAxis);
        EXPECT_EQ(info.scaler, 1.0f);
    }
}

// A line that breaks the form is skipped without a trace: the result is still Complete, nothing is
// logged, and the control keeps what it had. An expected key code of -1 on a Fire line therefore
// means the line was skipped.
TEST(MappingFile, ReadsEachLineByTheRules) {
    struct Case {
        std::vector<std::string> lines;
        const char* control;
        int keyCode;
        std::string axis;
        bool invert;
        float scaler;
    };
    // A line needs exactly one "=" and then four comma-separated fields: key code, axis name,
    // invert flag, scaler. The two numbers may have spaces around them and the key code a plus
    // sign, while the axis name keeps its spaces.
    const Case cases[] = {
        {{"Yaw=-1,JoystickX,True,0.5"}, "Yaw", -1, "JoystickX", true, 0.5f},
        {{"Fire=331,,False,1"}, "Fire", 331, "", false, 1.0f},
        {{"Fire=331,,False,1,2"}, "Fire", -1, "", false, 1.0f},           // five fields
        {{"Fire=331,,False"}, "Fire", -1, "", false, 1.0f},               // three fields
        {{"Fire 331,,False,1"}, "Fire", -1, "", false, 1.0f},             // no "="
        {{"Fire=331,,False,1="}, "Fire", -1, "", false, 1.0f},            // two "="
        {{"fire=331,,False,1"}, "Fire", -1, "", false, 1.0f},             // names are case-sensitive
        {{" Fire=331,,False,1"}, "Fire", -1, "", false, 1.0f},            // and not trimmed
        {{"Fire=331,,False,1", "Fire=332,,False,2"}, "Fire", 332, "", false, 2.0f},  // later wins
        {{"Fire=331,,False,1", "Fire=332,,False"}, "Fire", 331, "", false, 1.0f},    // skip keeps
        {{"Yaw=-1,JoystickX,true,1"}, "Yaw", -1, "JoystickX", false, 1.0f},  // "true" is not "True"
        {{"Yaw=-1,JoystickX,NotTrue!,1"}, "Yaw", -1, "JoystickX", true, 1.0f},  // containment
        {{"Yaw=-1, Joystick X ,False,1"}, "Yaw", -1, " Joystick X ", false, 1.0f},  // verbatim
        {{"Pause= +334 ,,False, 1.25 "}, "Pause", 334, "", false, 1.25f},
        {{"Yaw=-1,JoystickX,False,-2e0"}, "Yaw", -1, "JoystickX", false, -2.0f},
    };
    for (const Case& c : cases) {
        // A new Reader for each case, so that no mapping from an earlier case can pass for this
        // one's result.
        Reader r;
        EXPECT_EQ(r.Read(c.lines), ReadResult::Complete) << c.lines[0];
        const ButtonInfo& info = *r.map.Find(c.control);
        EXPECT_EQ(info.buttonKeyCode, c.keyCode) << c.lines[0];
        EXPECT_EQ(info.joystickAxis, c.axis) << c.lines[0];
        EXPECT_EQ(info.invertAxis, c.invert) << c.lines[0];
        EXPECT_EQ(info.scaler, c.scaler) << c.lines[0];
        EXPECT_TRUE(r.lines.empty()) << c.lines[0];
    }
}

// Yaw is given a key and Fire an axis, the reverse of their kinds. Both values are stored, yet
// each control keeps the type it got from the defaults.
TEST(MappingFile, KindComesFromTheControlNotTheFile) {
    Reader r;
    r.Read({"Yaw=330,,False,1", "Fire=-1,JoystickY,False,1"});
    EXPECT_EQ(r.map.Find("Yaw")->type(), ButtonAxis::Axis);
    EXPECT_EQ(r.map.Find("Yaw")->buttonKeyCode, 330);
    EXPECT_EQ(r.map.Find("Fire")->type(), ButtonAxis::Button);
    EXPECT_EQ(r.map.Find("Fire")->joystickAxis, "JoystickY");
}

TEST(MappingFile, ANonNumberStopsReadingAndKeepsTheEarlierLines) {
    // A number must fill its whole field, be decimal and fit its type: 99999999999 is beyond a
    // 32-bit int and 1e99 beyond a float.
    const char* bad[] = {"Pause=abc,,False,1", "Pause=,,False,1",  "Pause=3.5,,False,1", "Pause=99999999999,,False,1",
                         "Pause=1,,False,x",   "Pause=1,,False,",  "Pause=1,,False,nan", "Pause=1,,False,inf",
                         "Pause=1,,False,1e99", "Pause=0x10,,False,1", "Pause=1,,False,1.5f", "Pause=+-1,,False,1"};
    for (const char* line : bad) {
        Reader r;
        EXPECT_EQ(r.Read({"Fire=331,,False,1", line, "Yaw=-1,JoystickX,False,1"}), ReadResult::Stopped) << line;
        EXPECT_EQ(r.map.Find("Fire")->buttonKeyCode, 331) << line;
        // Half of the bad lines have a valid key code of 1 and fail on the scaler. The -1 here
        // shows that both numbers must parse before either is stored.
        EXPECT_EQ(r.map.Find("Pause")->buttonKeyCode, -1) << line;
        EXPECT_EQ(r.map.Find("Yaw")->joystickAxis, "") << line;
        ASSERT_EQ(r.lines.size(), 1u) << line;
        EXPECT_EQ(r.lines[0], (LogLine{LogLevel::Error, "Gamepad mapping file Pad.ini, line 2: the key code or "
                                                        "scaler is not a number; the rest of the file is not read"}));
    }
}

TEST(MappingFile, WriterOutputReadsBackToTheSameMapping) {
    ControlMap written = ControlMap::Defaults();
    *written.Find("Yaw") = ButtonInfo(ButtonAxis::Axis, -1, "JoystickX", true, 0.5f);
    *written.Find("Fire") = ButtonInfo(ButtonAxis::Button, 331, "", false, 1.0f);
    // 0.1 has no exact binary form, so this value checks that the written text is precise enough
    // to give back the same float.
    written.Find("Pause")->scaler = 0.1f;
    const std::string text = gamepad::WriteMapping(written);
    // Each control gets a line, mapped or not, in the order of the map's entries.
    EXPECT_EQ(text,
              "Yaw=-1,JoystickX,True,0.5\nThrottleUp=-1,,False,1\nThrottleDown=-1,,False,1\nFire=331,,False,1\n"
              "DropMines=-1,,False,1\nSwitchWeapons=-1,,False,1\nPause=-1,,False,0.1\n");

    test::TempFolder folder;
    DataFolder files(folder.Path());
    ASSERT_TRUE(files.WriteAllText("Pad.ini", text));
    Reader r;
    EXPECT_EQ(gamepad::LoadMappingFile(files, folder.Path() + "/Pad.ini", r.map, r.log), ReadResult::Complete);
    for (size_t i = 0; i < 7; ++i) {
        const ButtonInfo& a = written.Entries()[i].second;
        const ButtonInfo& b = r.map.Entries()[i].second;
        EXPECT_EQ(a.buttonKeyCode, b.buttonKeyCode);
        EXPECT_EQ(a.joystickAxis, b.joystickAxis);
        EXPECT_EQ(a.invertAxis, b.invertAxis);
        EXPECT_EQ(a.scaler, b.scaler);
    }
}

// A CRLF file and one saved with a byte-order mark read in full; a missing file changes nothing in
// silence; a file too large to be a mapping, or a path outside the data folder, changes nothing and
// a warning names it.
TEST(MappingFile, LoadsFromTheDataFolderOnly) {
    test::TempFolder folder;
    DataFolder files(folder.Path());
    ASSERT_TRUE(files.WriteAllText("Pad.ini", "Fire=331,,False,1\r\nYaw=-1,JoystickX,True,0.5\r\n"));
    // The literal is split because F is a hex digit: joined, the last escape would swallow the F
    // of "Fire".
    ASSERT_TRUE(files.WriteAllText("Marked.ini", "\xEF\xBB\xBF" "Fire=331,,False,1\n"));
    // It opens with a valid line, so reading even a part of the file would show as key code 331.
    // That line makes the file 18 bytes longer than the limit.
    ASSERT_TRUE(files.WriteAllText("Huge.ini", "Fire=331,,False,1\n" + std::string(DataFolder::kMaxReadBytes, '#')));
    const auto load = [&](Reader& r, const std::string& path) { return gamepad::LoadMappingFile(files, path, r.map, r.log); };

    Reader crlf;
    EXPECT_EQ(load(crlf, folder.Path() + "/Pad.ini"), ReadResult::Complete);
    EXPECT_EQ(crlf.map.Find("Fire")->buttonKeyCode, 331);
    EXPECT_EQ(crlf.map.Find("Yaw")->scaler, 0.5f);  // no "\r" left on the last field

    Reader marked;
    EXPECT_EQ(load(marked, folder.Path() + "/Marked.ini"), ReadResult::Complete);
    // A mark left in place would make the first name unknown, and the line would be skipped with
    // the result still Complete; only the key code tells.
    EXPECT_EQ(marked.map.Find("Fire")->buttonKeyCode, 331);

    Reader missing;
    // A refused file also returns Missing, so the log is what separates the two.
    EXPECT_EQ(load(missing, folder.Path() + "/Other.ini"), ReadResult::Missing);
    EXPECT_TRUE(missing.lines.empty());

    struct Refused {
        std::string path;
        std::string warning;
    };
    const Refused refused[] = {
        {folder.Path() + "/Huge.ini", "Gamepad mapping file Huge.ini not read: larger than 1 MiB"},
        {"/elsewhere/Pad.ini", "Gamepad mapping file /elsewhere/Pad.ini not read: outside the data folder"},
    };
    for (const Refused& c : refused) {
        Reader r;
        EXPECT_EQ(load(r, c.path), ReadResult::Missing) << c.path;
        EXPECT_EQ(r.map.Find("Fire")->buttonKeyCode, -1) << c.path;
        // Comparing the whole vector also proves there was just one warning.
        EXPECT_EQ(r.lines, (std::vector<LogLine>{{LogLevel::Warning, c.warning}}));
    }
}

// Thousands of hostile lines: random bytes (NUL included), runs of "=" and ",", huge lines and
// near-valid lines with one byte changed. The reader must neither crash nor change a control's kind.
TEST(MappingFile, SurvivesHostileLines) {
    // A fixed seed, so a failing run can be repeated.
    std::mt19937 rng(7);
    // Gives 0 to n - 1; n must be above zero.
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::string valid[] = {"Yaw=-1,JoystickX,True,0.5", "Fire=331,,False,1", "Pause=349,,True,2"};
    const std::string alphabet = "=,-.+0123456789eE TrueFalsYawFiP\t\r\x01\xff";
    Reader r;
    // A bad number ends a read, so the lines are split into batches: a stop loses only the rest of
    // its own hundred. The map is carried from batch to batch.
    for (int batch = 0; batch < 50; ++batch) {
        std::vector<std::string> lines;
        for (int i = 0; i < 100; ++i) {
            std::string line;
            switch (pick(5)) {
            case 0:  // random bytes
                for (int k = pick(300); k > 0; --k) line.push_back(static_cast<char>(pick(256)));
                break;
            case 1:  // separators and number-ish characters
                for (int k = pick(300); k > 0; --k) line.push_back(alphabet[static_cast<size_t>(pick(int(alphabet.size())))]);
                break;
            case 2:  // a valid line with one byte changed
                line = valid[pick(3)];
                line[static_cast<size_t>(pick(int(line.size())))] = static_cast<char>(pick(256));
                break;
            case 3:  // a control name and a huge field list
                // Four characters give "Yaw=", "Fire" or "Paus", so only "Fire" makes a whole
                // control name here.
                line = valid[pick(3)].substr(0, 4) + "=" + std::string(static_cast<size_t>(pick(200000)), ",="[pick(2)]);
                break;
            default:  // a valid line with a huge axis name or number
                // The long axis name is still a well-formed line. The run of nines has 0 to 4999
                // digits: none is not a number, nine still fit an int, ten overflow.
                line = pick(2) ? "Yaw=-1," + std::string(1 << 20, 'A') + ",True,1"
                               : "Fire=" + std::string(static_cast<size_t>(pick(5000)), '9') + ",,False,1";
                break;
            }
            lines.push_back(std::move(line));
        }
        // The result is not checked, since both Complete and Stopped are proper outcomes for
        // random lines.
        r.Read(lines);
        ASSERT_EQ(r.map.Entries().size(), 7u);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(r.map.Entries()[i].second.type(), i == 0 ? ButtonAxis::Axis : ButtonAxis::Button);
        for (const auto& [name, info] : r.map.Entries()) EXPECT_TRUE(std::isfinite(info.scaler)) << name;
    }
}

}  // namespace
}  // namespace sh
