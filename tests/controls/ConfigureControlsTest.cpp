// The gamepad page on a small authored screen of its own: detection, capture, the one-input-one-
// control rule, the Yaw strength, and the mapping file both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "controls/ConfigureControls.h"
#include "controls/MappingFile.h"
#include "controls/PadNames.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

// Drives the gamepad page through its own widgets and simulated input, one frame at a time, and
// reads the outcome from the labels, the control mapping and the file on disk. Build makes a fresh
// page and runs its first frame, in which an attached pad is detected and its mapping file read,
// so Attach and WriteFile belong before it. Open then activates the page for capture. Select
// chooses the control that the next TapKey or SetAxis is meant for, and SaveSettings closes the
// page and writes the file.
class ConfigureControlsTest : public test::EngineTest {
protected:
    // The page's widgets, wired as the menu wires them; `rows` select rows (7 on the real page).
    void Build(size_t rows = 7) {
        LoadEmptyScene([this, rows](Scene& scene) {
            Entity& root = scene.CreateEntity("Menu");
            ConfigureControls& pad = root.Add<ConfigureControls>();
            // The callbacks copy this reference, since they outlive the lambda and its locals.
            Ref<ConfigureControls> c(&pad);
            for (size_t i = 0; i < rows; ++i) {
                pad.selectTexts.push_back(&root.CreateChild("Text").Add<Label>());
                Toggle& select = root.CreateChild("Select").Add<Toggle>();
                select.allowSwitchOff = false;
                // The state is set before the callback is attached, so building the rows does not
                // run ToggleSelected. The slider below is wired in the same order, with its range
                // set before its value.
                select.SetIsOn(i == 0);
                select.onValueChanged = [c, i](bool) { c->ToggleSelected(static_cast<int>(i)); };
                pad.selectToggles.push_back(&select);
            }
            Toggle& invert = root.CreateChild("Invert").Add<Toggle>();
            invert.onValueChanged = [c](bool) { c->InvertYaw(); };
            Slider& strength = root.CreateChild("Strength").Add<Slider>();
            strength.minValue = 0.1f;
            strength.maxValue = 2.0f;
            strength.SetValue(1.0f);
            strength.onValueChanged = [c](float) { c->OnYawSliderChange(); };
            pad.invertToggles = {&invert};
            pad.axisSliders = {&strength};
            pad.axisTextValues = {&root.CreateChild("Percent").Add<Label>()};
            pad.controllerText = &root.CreateChild("Controller").Add<Label>();
            pad.noticeText = &root.CreateChild("Notice").Add<Label>();
            // A test may call Build again; pad_ then leads to the new scene's page, and widgets
            // fetched from the earlier one must not be used.
            pad_ = &pad;
        });
        StepFrames(1);
    }
    void Attach(std::vector<std::string> names = {"Game Pad 2"}) { input().SetGamepadNames(std::move(names)); }
    void Open() {
        pad_->SetMenuActive(true);
        StepFrames(1);
    }
    // The value goes in and one frame runs, so each call is one chance for the page to scan. The
    // axis keeps its value until it is set again.
    void SetAxis(const char* axis, float value) {
        StepWith([axis, value](Input& in) { in.SetAxis(axis, value); });
    }
    // Goes through the toggle's callback as a click would. The index is not checked, so it must be
    // below the `rows` given to Build.
    void Select(int index) { pad_->selectToggles[static_cast<size_t>(index)]->Press(); }
    std::string Text(int index) { return pad_->selectTexts[static_cast<size_t>(index)]->text; }
    const ButtonInfo& Mapped(const char* name) { return *pad_->controls().Find(name); }
    // The file is named after the pad without its spaces: "Game Pad 2" gives GamePad2.ini. It
    // therefore fits only Attach's default name.
    std::filesystem::path MappingPath() { return folder_ / "GamePad2.ini"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Build reads it. An empty text leaves an empty file, not a missing one.
    void WriteFile(const std::string& text) { std::ofstream(MappingPath()) << text; }
    // A missing file gives no lines, so a comparison fails instead of the test stopping.
    std::vector<std::string> FileLines() {
        std::ifstream in(MappingPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    ConfigureControls* pad_ = nullptr;
};

TEST_F(ConfigureControlsTest, WithoutAGamepadThePageIsInert) {
    Build();
    Open();
    EXPECT_EQ(pad_->controllerText->text, "No Controller Found");
    EXPECT_FALSE(pad_->selectToggles[3]->interactable);
    EXPECT_FALSE(pad_->axisSliders[0]->interactable);
    SetAxis("JoystickX", -1.0f);
    TapKey(330);
    EXPECT_EQ(Text(0), "");
    pad_->SaveSettings();
    EXPECT_FALSE(std::filesystem::exists(MappingPath()));
}

TEST_F(ConfigureControlsTest, APadPluggedInLaterIsFoundOnOpeningAndWhileOpen) {
    Build();
    Attach();
    Open();  // found on opening
    EXPECT_EQ(pad_->controllerText->text, "Game Pad 2");
    EXPECT_TRUE(pad_->selectToggles[3]->interactable);

    // Unplugs the pad and builds a new page, so that the next name arrives while a page without a
    // pad is already open.
    Attach({});
    Build();
    Open();
    ASSERT_EQ(pad_->controllerText->text, "No Controller Found");
    Attach({"", "Pad\x01 \x7f" "One", ""});  // found in the next frame; the shown name is cleaned
    StepFrames(1);
    // The two names differ: the label keeps the space, the identifier drops it along with the
    // control characters.
    EXPECT_EQ(pad_->attachedJoystick(), "PadOne");
    EXPECT_EQ(pad_->controllerText->text, "Pad One");
    Attach({std::string(50, 'x') + "\xc3\xa9"});
    Build();
    EXPECT_EQ(pad_->controllerText->text, std::string(40, 'x'));
}

TEST(ShownName, DropsControlCharactersAndCutsAtFortyCharacters) {
    const std::string e = "\xc3\xa9";  // U+00E9, two bytes
    auto times = [](int n, const std::string& s) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        std::vector<std::string> names;
        std::string shown;
    };
    // Length is counted in characters, not bytes: 41 two-byte characters are cut to 40, which is
    // still 80 bytes. Dropped characters use up none of the 40.
    const Case cases[] = {
        {{"Pad\x01\x1f One\n"}, "Pad One"},                            // C0
        {{"Pad\x7f One"}, "Pad One"},                                   // DEL
        {{"Pad\xc2\x85 One\xc2\x9b"}, "Pad One"},                       // C1: next line, CSI
        {{"\xc2\x80Pad\xc2\x9f"}, "Pad"},                               // both ends of C1
        {{"Pad\xc2\xa0One\xc2\xa1"}, "Pad\xc2\xa0One\xc2\xa1"},          // NBSP and after stay
        {{times(39, "x") + e + e}, times(39, "x") + e},                 // cut after a whole character
        {{times(41, e)}, times(40, e)},
        {{"\xc2\x85" + times(40, "x") + "\xc2\x85y"}, times(40, "x")},  // dropped ones do not count
        {{"Pad A", "\xc2\x85\x01"}, "Pad A"},                          // nothing left: the one before
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(gamepad::ShownName(c.names), c.shown) << c.shown;
}

TEST_F(ConfigureControlsTest, AStickPushedAtOnceMapsYawAndAButtonMovesBetweenControls) {
    Attach();
    Build();
    Open();
    // The axis was at 0 in the frame Open ran, so the very first push to -1 already counts as a
    // fall.
    SetAxis("JoystickX", -1.0f);  // Yaw is selected from the start
    EXPECT_EQ(Text(0), "JoystickX");
    EXPECT_EQ(Mapped("Yaw").joystickAxis, "JoystickX");

    Select(3);
    TapKey(330);
    EXPECT_EQ(Text(3), "330");
    EXPECT_EQ(Mapped("Fire").buttonKeyCode, 330);
    Select(4);
    // Build puts the toggles in no group, so it is the page itself that switches the old row off.
    EXPECT_FALSE(pad_->selectToggles[3]->IsOn());
    TapKey(330);
    EXPECT_EQ(Text(4), "330");
    EXPECT_EQ(Text(3), "");
    // The button moved to row 4, and -1 marks a control without a button. Both the label and the
    // mapping of the former owner have to be cleared.
    EXPECT_EQ(Mapped("Fire").buttonKeyCode, -1);
    // Two buttons in one frame: the higher code stays.
    StepWith([](Input& in) {
        // The higher code is pressed first, so the result cannot come from the order of the calls.
        in.SetKey(335, true);
        in.SetKey(332, true);
    });
    EXPECT_EQ(Text(4), "335");
}

TEST_F(ConfigureControlsTest, OnlyAFallIsCapturedAndAxesAreScannedOnlyForAnAxisControl) {
    Attach();
    Build();
    Open();
    SetAxis("3rdAxis", 1.0f);  // a rise is not taken
    EXPECT_EQ(Text(0), "");
    SetAxis("3rdAxis", 0.0f);  // its fall back is
    EXPECT_EQ(Text(0), "3rdAxis");

    Select(1);                 // a button control: axes are not scanned
    SetAxis("4thAxis", 1.0f);
    EXPECT_EQ(Text(1), "");
    SetAxis("4thAxis", 0.0f);  // released meanwhile
    Select(0);
    SetAxis("JoystickY", 0.0f);  // the first frame compares with the last scan: 0 against 0 for 4thAxis
    EXPECT_EQ(Text(0), "3rdAxis");

    Select(1);
    // While a button control is selected the stored value for 4thAxis stays 0, although the axis
    // is now at 1. The next scan sees 0 to 1, a rise, and stores 1; the drop to 0.5 is then a
    // fall. What counts is the change since the last scan, not the sign of the value.
    SetAxis("4thAxis", 1.0f);
    Select(0);                   // last scanned at 0, now held at 1: not a fall
    SetAxis("4thAxis", 1.0f);
    EXPECT_EQ(Text(0), "3rdAxis");
    SetAxis("4thAxis", 0.5f);
    EXPECT_EQ(Text(0), "4thAxis");
}

TEST_F(ConfigureControlsTest, TheStrengthShowsInPercentAndTheBackButtonWritesSevenLines) {
    Attach();
    Build();
    Open();
    // The percentage is cut, not rounded: 0.999 shows as 99%. The mapping keeps the exact slider
    // value.
    for (auto [value, shown] : {std::pair{0.5f, "50%"}, {1.25f, "125%"}, {0.999f, "99%"}, {2.0f, "200%"}}) {
        pad_->axisSliders[0]->SetValue(value);
        EXPECT_EQ(pad_->axisTextValues[0]->text, shown) << value;
        EXPECT_EQ(Mapped("Yaw").scaler, value);
    }
    // The loop above left the strength at 2.0; the file is expected to hold 0.5.
    pad_->axisSliders[0]->SetValue(0.5f);
    pad_->invertToggles[0]->Press();
    SetAxis("JoystickX", -1.0f);
    Select(3);
    TapKey(331);
    pad_->SaveSettings();
    EXPECT_FALSE(pad_->menuActive());
    // After the name come the button code, the axis, the inversion and the strength. Yaw has an
    // axis and so -1 for its button; Fire has 331 and an empty axis. Controls never mapped are
    // written too, with their defaults.
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"Yaw=-1,JoystickX,True,0.5", "ThrottleUp=-1,,False,1",
                                                     "ThrottleDown=-1,,False,1", "Fire=331,,False,1",
                                                     "DropMines=-1,,False,1", "SwitchWeapons=-1,,False,1",
                                                     "Pause=-1,,False,1"}));
}

TEST_F(ConfigureControlsTest, TheFileFillsThePage) {
    Attach();
    // Only two of the seven controls are listed, and the strength of 5 lies above the slider's
    // maximum of 2.0.
    WriteFile("Yaw=-1,4thAxis,True,5\nFire=331,,False,1\n");
    Build();
    EXPECT_EQ(Text(0), "4thAxis");
    EXPECT_EQ(Text(3), "331");
    EXPECT_TRUE(pad_->invertToggles[0]->IsOn());
    EXPECT_EQ(pad_->axisTextValues[0]->text, "200%");  // outside the slider's range: shown and kept clamped
    EXPECT_EQ(Mapped("Yaw").scaler, 2.0f);

    WriteFile("");  // an empty file fills the page from the defaults
    Build();
    EXPECT_EQ(Text(0), "");
    EXPECT_FALSE(pad_->invertToggles[0]->IsOn());
    EXPECT_EQ(pad_->axisSliders[0]->Value(), 1.0f);

    // The Fire line comes before the faulty strength "x", so its 331 reaches the mapping. The
    // labels are filled only after a complete read, which is why row 3 stays blank.
    WriteFile("Fire=331,,False,1\nYaw=-1,JoystickX,True,x\n");  // reading stops: the page is not filled
    Build();
    EXPECT_EQ(Text(3), "");
    EXPECT_EQ(Mapped("Fire").buttonKeyCode, 331);
}

TEST_F(ConfigureControlsTest, FaultyListsAndIndexesAreLoggedAndSkipped) {
    Attach();
    WriteFile("Pause=336,,False,1\n");
    // With three rows, Pause, which is control 6, has a mapping from the file but no label to show
    // it in.
    Build(3);
    EXPECT_TRUE(Logged(LogLevel::Error, "Gamepad page: no select text for control 6 (Pause); showing its mapping skipped"));
    Open();
    ClearLog();
    // Called directly, because Select would index past the end of the toggle list before the page
    // saw the number.
    pad_->ToggleSelected(7);
    pad_->ToggleSelected(-1);
    EXPECT_TRUE(Logged(LogLevel::Error, "Gamepad page: no select toggle 7; the selection is unchanged"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Gamepad page: no select toggle -1; the selection is unchanged"));
    EXPECT_EQ(pad_->selectedIndex(), 0);
}

TEST_F(ConfigureControlsTest, AMappingThatCannotBeWrittenTellsThePlayerAndKeepsTheMapping) {
    Attach();
    // A directory in the file's place makes the write fail without depending on access rights.
    std::filesystem::create_directory(MappingPath());
    Build();
    Open();
    SetAxis("JoystickX", -1.0f);
    pad_->SaveSettings();
    EXPECT_EQ(pad_->noticeText->text, "Gamepad mapping could not be saved");
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "Gamepad mapping file GamePad2.ini could not be written; the mapping is kept until the menu closes"));
    EXPECT_EQ(Mapped("Yaw").joystickAxis, "JoystickX");
    // The failed save must leave what stood at that path alone.
    EXPECT_TRUE(std::filesystem::is_directory(MappingPath()));
}

TEST_F(ConfigureControlsTest, NoTwoControlsShareAnInputAfterALongRandomScript) {
    Attach();
    Build();
    Open();
    // The fixed seed and plain remainders give the same script on each run and platform, so a
    // failure can be repeated.
    std::mt19937 rng(7);
    for (int step = 0; step < 3000; ++step) {
        const int what = static_cast<int>(rng() % 3);
        if (what == 0) Select(static_cast<int>(rng() % 7));
        // Codes run from 330 to 349.
        if (what == 1) TapKey(330 + static_cast<int>(rng() % 20));
        // A draw of 0 to 20 becomes -1.0 to 1.0 in tenths: 0 gives -1, 10 gives 0 and 20 gives 1.
        if (what == 2) SetAxis(ConfigureControls::joystickSetupAxis[rng() % 6].data(), static_cast<float>(rng() % 21) / 10 - 1);
    }
    std::set<std::string> shown;
    std::set<std::string> inputs;
    for (size_t i = 0; i < 7; ++i) {
        if (!Text(static_cast<int>(i)).empty()) {
            EXPECT_TRUE(shown.insert(Text(static_cast<int>(i))).second) << Text(static_cast<int>(i));
        }
        const ButtonInfo& c = *pad_->controls().Find(ConfigureControls::buttonAxisNames[i]);
        // Reduces a control to the one input it answers to, the button if it has one and otherwise
        // the axis, so it can be compared with the label as text.
        const std::string input = c.buttonKeyCode != -1 ? std::to_string(c.buttonKeyCode) : c.joystickAxis;
        EXPECT_EQ(input, Text(static_cast<int>(i)));
        if (!input.empty()) {
            // insert reports false for a value already in the set, which is how a shared input
            // shows up.
            EXPECT_TRUE(inputs.insert(input).second) << input;
        }
    }
    // Blank controls are skipped above, so without this a page that captured nothing would pass.
    EXPECT_GE(inputs.size(), 4u);
}

TEST(PadNames, KeyCodesAndAxesByTheirStandardNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"330", "A"},     {"331", "B"},           {"336", "Start"}, {"341", "D-pad up"}, {"344", "D-pad right"},
        {"349", "Paddle 4"}, {"JoystickX", "L stick X"}, {"6thAxis", "RT"}, {"329", ""}, {"350", ""},
        {"3300", ""},     {"33", ""},             {"", ""},         {"joystickx", ""}};
    // Anything but an exact match gives an empty name: 329 and 350 lie just outside the codes,
    // "33" and "3300" merely resemble 330, and the case of an axis name matters.
    for (const auto& [mapped, name] : cases) EXPECT_EQ(gamepad::StandardName(mapped), name) << mapped;
}

}  // namespace
}  // namespace sh
