// The menu scene as authored: its pages, the match settings in the store, the gamepad page, the
// layout on narrow and wide screens, and what the menu sets reaching the next match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "content/Content.h"
#include "controls/ConfigureControls.h"
#include "engine/core/Screen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Widgets.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "ui/KeyHelp.h"
#include "ui/MainMenu.h"
#include "ui/PauseCanvas.h"

namespace sh {
namespace {

// Fixture that starts a test with the content registered and the menu scene up. The helpers look
// their object up afresh on each call, so they follow the scene that is current after a reload; a
// reference a test keeps belongs to the scene it was taken from.
class MainMenuTest : public test::EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        LoadMenu();
    }
    // Also called a second time by tests that change something the menu reads while loading, such
    // as the stored settings or whether the game can quit.
    void LoadMenu() {
        engine().LoadScene("MainMenu");
        StepFrames(2);
    }
    template <class W>
    W& Widget(const char* name) {
        // The named entity has to exist and carry a W, because the component pointer is
        // dereferenced unchecked.
        return *Named(name).Get<W>();
    }
    std::string LabelText(const char* name) { return Widget<Label>(name).text; }
    MainMenu& Menu() { return *scene().FindBehaviour<MainMenu>(); }
    ConfigureControls& Pad() { return *scene().FindBehaviour<ConfigureControls>(); }
    // Runs the button's handler and then one frame, so whatever the handler left for the next
    // frame has happened on return. A test that needs the state in between calls Button::Click
    // itself.
    void Click(const char* name) {
        Widget<Button>(name).Click();
        StepFrames(1);
    }
    // Asks whether the key exists, not what it reads as, so a default shown on the page does not
    // count as stored.
    bool Stored(const StoredSetting& key) { return engine().GetSettings().HasKey(key.name); }
};

TEST_F(MainMenuTest, AFreshInstallShowsTheDefaultsAndOpeningWritesNothing) {
    EXPECT_EQ(Menu().VisiblePage(), "main");
    Click("SettingsButton");
    EXPECT_EQ(Menu().VisiblePage(), "settings");
    EXPECT_EQ(LabelText("UnitCapValue"), "10");
    EXPECT_EQ(LabelText("StationCapValue"), "15");
    EXPECT_EQ(LabelText("AsteroidCapValue"), "10");
    EXPECT_EQ(LabelText("CarrierCapValue"), "5");
    EXPECT_EQ(Widget<Slider>("StationCapSlider").Value(), 15.0f);
    EXPECT_TRUE(Widget<Toggle>("SwipeToSteer").IsOn());
    EXPECT_FALSE(Widget<Toggle>("TouchToSteer").IsOn());
    EXPECT_FALSE(Widget<Toggle>("InvertSteering").IsOn());
    // The settings page is open by now, so this also covers filling the sliders and toggles:
    // giving them their first values must not write those values back to the store.
    for (const StoredSetting* key : setting::All) EXPECT_FALSE(Stored(*key)) << key->name;
    // The sliders take the table's ranges.
    EXPECT_EQ(Widget<Slider>("UnitCapSlider").minValue, 1.0f);
    EXPECT_EQ(Widget<Slider>("UnitCapSlider").maxValue, 20.0f);
    EXPECT_EQ(Widget<Slider>("AsteroidCapSlider").minValue, 0.0f);
    EXPECT_EQ(Widget<Slider>("CarrierCapSlider").maxValue, 10.0f);
}

TEST_F(MainMenuTest, EachHandlerLeavesOnePageShown) {
    // The steps depend on their order: each sub-page is opened from the main page, and its back
    // button returns there for the next one.
    const struct {
        const char* button;
        const char* page;
    } steps[] = {{"SettingsButton", "settings"}, {"SettingsBackButton", "main"}, {"GamepadButton", "gamepad"},
                 {"GamepadBackButton", "main"},  {"HelpButton", "help"},         {"HelpBackButton", "main"}};
    for (const auto& s : steps) {
        Click(s.button);
        EXPECT_EQ(Menu().VisiblePage(), s.page) << s.button;
        // VisiblePage could name the right page while another was still active, so the active page
        // entities are counted as well.
        int shown = 0;
        for (const char* page : {"MainPage", "SettingsPage", "GamepadPage", "HelpPage", "LoadingScreen"})
            shown += Named(page).ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << s.button;
    }
    // The help page is closed again at this point; its labels can still be found and keep their
    // text.
    EXPECT_EQ(LabelText("HelpRow1Action"), "throttle up");
    EXPECT_EQ(LabelText("HelpRow1Keys"), "W / Up");
    Click("ExitButton");
    EXPECT_TRUE(engine().QuitRequested());
}

// Every key of the bindings in force is on the help page, on the row of its button's action, the
// pad's too; a touch screen gets the picture of its zones instead; "Show tips again" clears the
// tips seen.
TEST_F(MainMenuTest, TheHelpPageListsEveryBindingBesideItsAction) {
    input().Bindings().Bind("Mute", 'k');  // one more key, and a button the help has no words for
    input().Bindings().Bind("Screenshot", 'j');
    // The page picks its contents by the device in use, so the keyboard is set before the page
    // opens to get rows instead of touch zones.
    input().AssumeDevice(InputDevice::Keyboard);
    Click("HelpButton");
    std::map<std::string, std::string> keysOf;  // action -> keys, as the rows read
    // Rows are numbered from 1 without gaps, and the first number with no entity ends the loop.
    for (int i = 1; scene().FindByName("HelpRow" + std::to_string(i) + "Action"); ++i) {
        const std::string row = "HelpRow" + std::to_string(i);
        keysOf[LabelText((row + "Action").c_str())] = LabelText((row + "Keys").c_str());
    }
    // An action without a row yields an empty string from the map, so a missing row shows up as a
    // mismatch.
    for (const KeyHelpRow& row : KeyHelp(input().Bindings(), true))
        EXPECT_EQ(keysOf[row.action], row.keys) << row.button;
    // The check in the other direction starts from the raw bindings, so a key that KeyHelp itself
    // dropped would be noticed. It searches inside the text because one row can join several keys,
    // as in "M / K".
    for (const InputBindings::Binding& b : input().Bindings().Bindings()) {
        bool listed = false;
        for (const auto& [what, keys] : keysOf)
            listed = listed || keys.find(InputBindings::KeyName(b.keyCode)) != std::string::npos;
        EXPECT_TRUE(listed) << b.button << " " << InputBindings::KeyName(b.keyCode);
    }
    // Exact texts for the three cases: a key joined with a pad button, a second key added to a
    // button that had one, and a button without help words, which is listed under its own name.
    EXPECT_EQ(keysOf["upgrade menu"], "U / Pad Back");
    EXPECT_EQ(keysOf["mute"], "M / K");
    EXPECT_EQ(keysOf["Screenshot"], "J");
    EXPECT_FALSE(Named("TouchZones").ActiveSelf());
    Click("HelpBackButton");

    // One finger on the screen makes touch the device in use; the page is then opened again to
    // show it.
    input().SetTouches({Touch{0, {5, 5}, {0, 0}}});
    Click("HelpButton");
    EXPECT_TRUE(Named("TouchZones").ActiveSelf());
    EXPECT_EQ(LabelText("HelpRow1Keys"), "");
    EXPECT_EQ(LabelText("HelpControlsHeading"), "Touch screen");

    // A count other than zero is stored first, so that the reset to 0 can be seen.
    setting::TipsSeen.Write(engine().GetSettings(), 5);
    Click("ShowTipsAgainButton");
    EXPECT_EQ(setting::TipsSeen.Read(engine().GetSettings()), 0);
}

TEST_F(MainMenuTest, TheTipsToggleShowsAndStoresTips) {
    Click("SettingsButton");
    Toggle& tips = Widget<Toggle>("ShowTips");
    EXPECT_TRUE(tips.IsOn());  // on by default, and opening stored nothing
    EXPECT_FALSE(engine().GetSettings().HasKey(setting::Tips.name));
    tips.Press();
    EXPECT_EQ(setting::Tips.Read(engine().GetSettings()), 0);
    // Leaving and reopening the page checks that the toggle still shows the stored choice.
    Click("SettingsBackButton");
    Click("SettingsButton");
    EXPECT_FALSE(Widget<Toggle>("ShowTips").IsOn());
}

// A browser page is closed by the browser: its menu has no Exit, and How to play takes the row.
TEST_F(MainMenuTest, WhereTheGameCannotQuitTheMenuHasNoExit) {
    // SetUp has already loaded a menu with its Exit button, so the flag is set first and the menu
    // loaded again.
    engine().SetCanQuit(false);
    LoadMenu();
    EXPECT_EQ(scene().FindByName("ExitButton"), nullptr);
    // The same left edge and width as Play means that the help button spans the whole row instead
    // of sharing it.
    const Rect help = Widget<Button>("HelpButton").ScreenRect(engine().GetScreen());
    const Rect play = Widget<Button>("PlayButton").ScreenRect(engine().GetScreen());
    EXPECT_EQ(help.x, play.x);
    EXPECT_EQ(help.width, play.width);
    Click("HelpButton");
    EXPECT_EQ(Menu().VisiblePage(), "help");
}

TEST_F(MainMenuTest, SlidersWriteTheStoreAtOnce) {
    Click("SettingsButton");
    Widget<Slider>("StationCapSlider").SetValue(12);
    EXPECT_EQ(LabelText("StationCapValue"), "12");
    EXPECT_EQ(setting::NumStations.Read(engine().GetSettings()), 12);
    Slider& fighters = Widget<Slider>("UnitCapSlider");
    fighters.wholeNumbers = false;  // a fractional value is stored truncated
    // The label shows the slider's own value while the store holds an integer: 7.9 is shown as 7.9
    // and read back as 7, not rounded to 8.
    fighters.SetValue(7.9f);
    EXPECT_EQ(LabelText("UnitCapValue"), "7.9");
    EXPECT_EQ(setting::AIUnitCap.Read(engine().GetSettings()), 7);
    const Button& difficulty = Widget<Button>("DifficultyButton");
    EXPECT_EQ(difficulty.text, "Difficulty: Normal");
    // Four clicks from Normal go once round the cycle and one step further, which proves the wrap
    // from Hard to Easy and ends on Hard, stored as 2.
    for (const char* next : {"Difficulty: Hard", "Difficulty: Easy", "Difficulty: Normal", "Difficulty: Hard"}) {
        Click("DifficultyButton");
        EXPECT_EQ(difficulty.text, next);
    }
    EXPECT_EQ(setting::Difficulty.Read(engine().GetSettings()), 2);
    // Only the store is read after this restart, so neither the content nor the menu is loaded
    // again.
    RestartEngine();
    EXPECT_EQ(setting::NumStations.Read(engine().GetSettings()), 12);  // saved, not just held
}

TEST_F(MainMenuTest, SteeringTogglesAreAGroupAndTheHandlersKeepTheirRule) {
    Click("SettingsButton");
    Toggle& swipe = Widget<Toggle>("SwipeToSteer");
    Toggle& touch = Widget<Toggle>("TouchToSteer");
    // Pressing one toggle of the group switches the other off, and the choice is stored as a
    // single number, 1 for touch.
    touch.Press();
    EXPECT_TRUE(touch.IsOn());
    EXPECT_FALSE(swipe.IsOn());
    EXPECT_EQ(setting::Steering.Read(engine().GetSettings()), 1);
    touch.Press();  // a press cannot switch the chosen mode off
    EXPECT_TRUE(touch.IsOn());
    touch.SetIsOn(false);  // switched off by code: touch steering is stored and both show off
    EXPECT_EQ(setting::Steering.Read(engine().GetSettings()), 1);
    EXPECT_FALSE(touch.IsOn());
    EXPECT_FALSE(swipe.IsOn());
    Widget<Toggle>("InvertSteering").Press();
    EXPECT_EQ(setting::InvertControls.Read(engine().GetSettings()), 1);
}

TEST_F(MainMenuTest, PictureQualityIsOneOfThreeStoredAndShownAgain) {
    engine().GetSettings().SetInt("RenderQuality", 9);  // a hand-edited store reads as Auto
    Click("SettingsButton");
    EXPECT_TRUE(Widget<Toggle>("PictureAuto").IsOn());
    Widget<Toggle>("PictureHigh").Press();
    EXPECT_EQ(setting::RenderQuality.Read(engine().GetSettings()), 2);
    EXPECT_FALSE(Widget<Toggle>("PictureAuto").IsOn());
    Widget<Toggle>("PictureHigh").Press();  // a press cannot switch the choice off
    EXPECT_TRUE(Widget<Toggle>("PictureHigh").IsOn());
    Widget<Toggle>("PictureLow").Press();
    EXPECT_FALSE(Widget<Toggle>("PictureHigh").IsOn());
    // The restart leaves an engine without content, so the steps of SetUp are repeated before the
    // page can show what was saved.
    RestartEngine();
    content::Register(engine());
    LoadMenu();
    Click("SettingsButton");
    EXPECT_TRUE(Widget<Toggle>("PictureLow").IsOn());
    EXPECT_FALSE(Widget<Toggle>("PictureAuto").IsOn());
}

TEST_F(MainMenuTest, AStoredValueOutOfRangeIsClampedShownSavedAndLogged) {
    // The bad values are saved and the menu loaded again, because the clamping happens on load:
    // 500 stations become the maximum 30, and -3 asteroids become the minimum 0.
    engine().GetSettings().SetInt("NumStations", 500);
    engine().GetSettings().SetInt("NumAsteroids", -3);
    engine().GetSettings().SetInt("InvertControls", 7);  // not a slider: read as "normal", left alone
    engine().GetSettings().Save();
    LoadMenu();
    // Both warnings are expected before the settings page is opened, so the check cannot wait for
    // the sliders to be shown.
    EXPECT_TRUE(Logged(LogLevel::Warning, "Stored setting NumStations=500 out of range, using 30"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Stored setting NumAsteroids=-3 out of range, using 0"));
    Click("SettingsButton");
    EXPECT_EQ(LabelText("StationCapValue"), "30");
    EXPECT_EQ(Widget<Slider>("StationCapSlider").Value(), 30.0f);
    RestartEngine();  // the clamped value was saved
    EXPECT_EQ(setting::NumStations.Read(engine().GetSettings()), 30);
    EXPECT_EQ(setting::InvertControls.Read(engine().GetSettings()), 7);
}

TEST_F(MainMenuTest, ASettingsStoreThatCannotBeSavedTellsThePlayer) {
    std::filesystem::remove(folder_ / "settings.db");
    // A directory under the file's name makes the save fail on disk while the settings in memory
    // go on working.
    std::filesystem::create_directory(folder_ / "settings.db");  // in the way of every save
    Click("SettingsButton");
    Widget<Slider>("StationCapSlider").SetValue(20);
    EXPECT_EQ(LabelText("StationCapValue"), "20");
    EXPECT_EQ(setting::NumStations.Read(engine().GetSettings()), 20);  // kept in memory
    EXPECT_EQ(LabelText("NoticeText"), "Settings could not be saved");
    EXPECT_TRUE(Logged(LogLevel::Error, "Stored setting NumStations=20 could not be saved; it holds until the game ends"));
}

TEST_F(MainMenuTest, ClosingTheGamepadPageAlwaysSaves) {
    input().SetGamepadNames({"Game Pad 2"});
    Click("GamepadButton");
    EXPECT_TRUE(Pad().menuActive());
    EXPECT_EQ(LabelText("ControllerText"), "Game Pad 2");
    Click("GamepadBackButton");
    EXPECT_FALSE(Pad().menuActive());
    // Nothing was mapped, yet the file exists after closing. Its name is the pad's name without
    // the spaces.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "GamePad2.ini"));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the description begins with this text.
    EXPECT_EQ(content::DescribeMenu(engine()).rfind("menu page: main\ngamepad: Game Pad 2\ngamepad Yaw: - [selected]\n", 0), 0u);
    // The line breaks at both ends make the whole line match, so a value such as 150 or a missing
    // "(default)" would fail.
    EXPECT_NE(content::DescribeMenu(engine()).find("\nNumStations: 15 (default)\n"), std::string::npos);
}

TEST_F(MainMenuTest, TheDPadAndAWorkTheMenuButThePadIsCapturedOnTheGamepadPage) {
    platform().routeInput = true;
    input().SetGamepadNames({"Game Pad 2"});
    // One step down from the button that has the focus at first reaches Settings, and A presses
    // it.
    TapKey(Key::PadDown);
    TapKey(Key::PadA);
    EXPECT_EQ(Menu().VisiblePage(), "settings");
    TapKey(Key::PadB);
    EXPECT_EQ(Menu().VisiblePage(), "main");
    TapKey(Key::PadRight);  // the page kept its focus on Settings
    TapKey(Key::PadA);
    ASSERT_EQ(Menu().VisiblePage(), "gamepad");
    // The focus starts on the first row's toggle, so one step down and Return select row 1,
    // ThrottleUp.
    TapKey(Key::Down);  // keys move the focus from Yaw's toggle ...
    TapKey(Key::Return);
    EXPECT_EQ(Pad().selectedIndex(), 1);
    // The captured B becomes the mapping of the selected row, here key code 331, instead of going
    // back as it did on the settings page.
    TapKey(Key::PadB);  // ... while the pad's buttons are captured, B included
    EXPECT_EQ(Menu().VisiblePage(), "gamepad");
    EXPECT_EQ(LabelText("ThrottleUpMapped"), "331");
    EXPECT_EQ(LabelText("ThrottleUpHint"), "B");
    // Escape is a keyboard key and not captured, so it still closes the page.
    TapKey(Key::Escape);
    EXPECT_EQ(Menu().VisiblePage(), "main");
    // The main page kept its focus on the gamepad button, and ThrottleUp is still mapped to B. If
    // the opening press were captured too, the 331 below would be replaced by A's code.
    TapKey(Key::PadA);  // opens the page again: the A that did so is no mapping for ThrottleUp
    ASSERT_EQ(Menu().VisiblePage(), "gamepad");
    EXPECT_EQ(LabelText("ThrottleUpMapped"), "331");
}

TEST_F(MainMenuTest, EveryTargetFitsAFingerOnNarrowAndWideScreens) {
    input().SetGamepadNames({"Game Pad 2"});
    // Checks the widgets of the page on top for one screen size and returns how many targets it
    // found, so that the caller can tell a page with missing widgets from one that fits.
    const auto measure = [this](const Screen& size) {
        std::vector<Rect> targets;
        // Inside the fixture the plain name Widget means its helper template, so the engine's
        // class needs the sh:: prefix.
        for (sh::Widget* w : WidgetStack::Of(scene()).topWidgets) {
            const std::string& name = w->GetEntity().Name();
            const Rect r = w->ScreenRect(size);
            if (const auto* label = dynamic_cast<const Label*>(w)) {
                // An empty label draws nothing, so its size does not matter.
                if (!label->text.empty()) {
                    EXPECT_GE(label->fontSize * sh::Widget::UiScale(size), sh::Widget::kMinText) << name;
                }
                continue;
            }
            if (!dynamic_cast<Button*>(w) && !dynamic_cast<Toggle*>(w) && !dynamic_cast<Slider*>(w)) continue;
            EXPECT_TRUE(r.width >= sh::Widget::kMinTarget && r.height >= sh::Widget::kMinTarget) << name;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.width && r.y + r.height <= size.height) << name;
            // Comparing with the targets already collected covers each pair once. The comparisons
            // are strict, so neighbours may touch: a target ending at x 100 and one starting at
            // 100 do not overlap.
            for (const Rect& o : targets)
                EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
                    << name;
            targets.push_back(r);
        }
        return targets.size();
    };
    for (const Screen size : {Screen{960, 720}, Screen{1560, 720}}) {
        // The engine's screen is changed as well as the size given to measure, so that the frames
        // stepped by Click run at the size being measured.
        engine().GetScreen() = size;
        EXPECT_EQ(measure(size), 9u);
        const struct {
            const char* open;
            const char* back;
            size_t targets;
        } pages[] = {{"SettingsButton", "SettingsBackButton", 13},
                     {"GamepadButton", "GamepadBackButton", 10},
                     {"HelpButton", "HelpBackButton", 2}};
        for (const auto& page : pages) {
            Click(page.open);
            // The text check skips empty labels, so the rows must be known to be filled or the
            // help page would pass without its texts being measured.
            if (std::string_view(page.open) == "HelpButton") {
                EXPECT_FALSE(LabelText("HelpRow1Keys").empty());
            }
            EXPECT_EQ(measure(size), page.targets) << page.open;
            Click(page.back);
        }
    }
}

TEST_F(MainMenuTest, PlayShowsTheLoadingScreenAndTheBattleComesBackToTheMenu) {
    // Clicked without the helper, because the frame it steps would already replace the loading
    // page with the battle.
    Widget<Button>("PlayButton").Click();
    EXPECT_EQ(Menu().VisiblePage(), "loading");
    StepFrames(1);
    ASSERT_EQ(scene().Name(), "MainLevel");
    // The match must start at normal speed, not paused.
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
    scene().FindBehaviour<PauseCanvas>()->ExitGame();
    StepFrames(2);
    EXPECT_EQ(scene().Name(), "MainMenu");
    EXPECT_EQ(Menu().VisiblePage(), "main");
}

TEST_F(MainMenuTest, FireMappedInTheMenuFiresInTheNextMatchAndTouchSteeringSteers) {
    input().SetGamepadNames({"Game Pad 2"});
    Click("GamepadButton");
    // Selecting the row comes first: the next pad button pressed is taken as the mapping of the
    // selected row.
    Widget<Toggle>("FireSelect").Press();
    TapKey(331);
    // Closing the gamepad page saves the mapping, which the ship in the next scene has to pick up.
    Click("GamepadBackButton");
    Click("SettingsButton");
    Widget<Toggle>("TouchToSteer").Press();
    Click("SettingsBackButton");
    Click("PlayButton");
    ASSERT_EQ(scene().Name(), "MainLevel");
    StepFrames(2);

    Player& ship = *scene().FindBehaviour<Player>();
    PlayerProbe probe(ship);
    // A shot moves the time of the next allowed one forward, so a later time proves that the gun
    // fired without looking for a projectile.
    const float before = probe.nextFireTime();
    StepWith([](Input& in) { in.SetKey(331, true); });
    EXPECT_GT(probe.nextFireTime(), before);
    // The button is released so that the steering check below runs without fire held.
    StepWith([](Input& in) { in.SetKey(331, false); });

    // A touch held still, left of the ship: swipe steering would not turn, touch steering does.
    const Quat heading = ship.GetEntity().Rotation();
    const Screen& screen = engine().GetScreen();
    const Vec2 at{screen.width * 0.2f, screen.height * 0.5f};
    // The same finger stays at the same place with no movement for three frames, so only its
    // position can turn the ship.
    for (int i = 0; i < 3; ++i) StepWith([at](Input& in) { in.SetTouches({Touch{0, at, Vec2(0.0f)}}); });
    // Any change of heading passes; the direction of the turn is not checked.
    EXPECT_NE(ship.GetEntity().Rotation(), heading);
}

}  // namespace
}  // namespace sh
