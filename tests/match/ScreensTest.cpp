// The battle's and the menu's screens driven by input scripts, through the same widget input a
// person's pointer and keys go through: the modal rule, focus navigation, the mine and turn keys,
// the on-screen mine button, and pointers over widgets that must not steer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "content/Content.h"
#include "engine/core/Screen.h"
#include "engine/platform/script/InputScript.h"
#include "player/Player.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "ui/PauseCanvas.h"
#include "ui/UpgradeMenu.h"
#include "ui/WeaponStore.h"
#include "settings/SettingsTable.h"
#include "engine/storage/Settings.h"

namespace sh {
namespace {

// Two end-of-match calls that fall due in the same frame.
class EndCaller : public Behaviour {
public:
    Ref<PauseCanvas> overlay;
    CallId win = RegisterCall("Win", &EndCaller::Win);
    CallId lose = RegisterCall("Lose", &EndCaller::Lose);
    void Win() { overlay->GameWonPause(10); }
    void Lose() { overlay->GameOverPause(20); }
};

class ScreensTest : public test::EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        platform().routeInput = true;
        Load("MainLevel");
    }
    void Load(const char* sceneName) {
        engine().LoadScene(sceneName);
        StepFrames(2);
    }
    // Plays `text` from the next frame on for `frames` frames; false when a click found nothing.
    bool Play(const std::string& text, int frames, int* failedLine = nullptr) {
        InputScript::Error error;
        auto parsed = InputScript::Parse(text, error);
        EXPECT_TRUE(parsed) << error.line << ": " << error.message;
        if (!parsed) return false;
        script_ = std::move(*parsed);
        bool ok = true;
        long long first = -1;
        platform().script = [&](Input& in, long long frame) {
            if (first < 0) first = frame;
            InputScript::Error failure;
            if (ok && !script_->Play(frame - first, engine().CurrentScene(), engine().GetScreen(), in, failure)) {
                ok = false;
                if (failedLine) *failedLine = failure.line;
            }
        };
        StepFrames(frames);
        platform().script = nullptr;
        return ok;
    }
    Player& Ship() { return *scene().FindBehaviour<Player>(); }
    PauseCanvas& Overlay() { return *scene().FindBehaviour<PauseCanvas>(); }
    WeaponStore& Store() { return *scene().FindBehaviour<WeaponStore>(); }
    bool StoreOpen() { return Named("WeaponStore").FindChild("Panel")->ActiveSelf(); }
    bool OverlayOpen() { return Named("PauseOverlay").FindChild("Panel")->ActiveSelf(); }
    bool LeaveAsked() { return Named("LeaveQuestion").FindChild("Panel")->ActiveSelf(); }
    // The centre of a widget's entity in script coordinates (bottom-left origin).
    std::string At(const char* name) {
        const Rect r = Named(name).Get<Widget>()->ScreenRect(engine().GetScreen());
        return std::to_string(r.x + r.width / 2) + " " + std::to_string(engine().GetScreen().height - (r.y + r.height / 2));
    }
    std::string MouseClickAt(const char* name, int frame) {
        const std::string f = std::to_string(frame);
        return f + " mouse " + At(name) + "\n" + f + " key Mouse0 down\n" + std::to_string(frame + 1) + " key Mouse0 up\n";
    }

    std::optional<InputScript> script_;
};

TEST_F(ScreensTest, AClickOnTheStorePanelOverThePauseScreenReachesNothingBeneath) {
    Overlay().PauseGame();
    Store().ActivateDialog();
    const std::string exitButton = At("ExitButton");
    const std::string resumeButton = At("ResumeButton");
    ASSERT_TRUE(Play("0 click Panel\n"
                     "2 mouse " + exitButton + "\n3 key Mouse0 down\n4 key Mouse0 up\n"
                     "6 mouse " + resumeButton + "\n7 key Mouse0 down\n8 key Mouse0 up\n",
                     12));
    EXPECT_EQ(scene().Name(), "MainLevel");
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    EXPECT_TRUE(StoreOpen());
    EXPECT_TRUE(OverlayOpen());
    int line = 0;
    EXPECT_FALSE(Play("0 click ExitButton\n", 1, &line));  // covered by the store: no such widget takes input
    EXPECT_EQ(line, 1);
}

TEST_F(ScreensTest, ResumeTakesAClickAndATapThroughItsCaption) {
    ASSERT_TRUE(Play("5 click PauseButton\n10 click ResumeButton\n", 12));
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
    ASSERT_TRUE(Play("0 click PauseButton\n", 2));
    ASSERT_TRUE(Play("0 touch 0 down " + At("ResumeButton") + "\n1 touch 0 up\n", 3));
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
}

// What a finger must hit: buttons and pads at least the smallest target on both sides, none
// overlapping another, all on the screen, on a 4:3 and a wide screen.
TEST_F(ScreensTest, TouchTargetsAreLargeApartAndOnScreen) {
    const std::pair<const char*, std::function<void()>> screens[] = {
        {"flight", [] {}},
        {"pause", [this] { Overlay().PauseGame(); }},
        {"defeat", [this] { Overlay().GameOverPause(10); }},
        {"store", [this] {
             Store().ActivateShield();
             Store().ActivateMine();
             Store().ActivateRocket();
             Store().ActivateDialog();
         }},
        {"upgrades", [this] { scene().FindBehaviour<UpgradeMenu>()->ActivateDialog(); }},
    };
    for (const int width : {960, 1560}) {
        for (const auto& [name, show] : screens) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(width));
            Load("MainLevel");
            Store().ActivateMine();  // the mine pad shows once mines are owned
            show();
            Screen& screen = engine().GetScreen();
            screen.width = width;
            const WidgetStack stack = WidgetStack::Of(scene());
            const float scale = Widget::UiScale(screen);
            std::vector<Rect> targets;
            for (Widget* w : stack.top ? stack.topWidgets : stack.drawOrder) {
                if (!w->CatchesPointer() || dynamic_cast<Slider*>(w)) continue;  // the throttle gauge has its pads
                const Rect r = w->ScreenRect(screen);
                EXPECT_GE(std::min(r.width, r.height) + 0.01f, Widget::kMinTarget * scale) << w->GetEntity().Name();
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= screen.height)
                    << w->GetEntity().Name();
                for (const Rect& o : targets)
                    EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
                        << w->GetEntity().Name();
                targets.push_back(r);
            }
            EXPECT_GE(targets.size(), 2u);
        }
    }
}

// The overlay's panel holds what it shows, and a plain pause leaves no empty band where the end
// screens put their scores and the top ten.
TEST_F(ScreensTest, ThePausePanelIsSizedToWhatItShows) {
    // The largest empty band, top to bottom, between the panel's edges and what it shows.
    const auto largestGap = [this] {
        const Screen& screen = engine().GetScreen();
        const Widget* panelWidget = Named("PauseOverlay").FindChild("Panel")->Get<Widget>();
        const Rect panel = panelWidget->ScreenRect(screen);
        std::vector<std::pair<float, float>> bands;
        for (Widget* w : WidgetStack::Of(scene()).topWidgets) {
            const auto* label = dynamic_cast<Label*>(w);
            const Rect r = w->ScreenRect(screen);
            if (w == panelWidget || (label && label->text.empty()) || r.width >= static_cast<float>(screen.width)) continue;
            EXPECT_TRUE(r.y >= panel.y && r.y + r.height <= panel.y + panel.height) << w->GetEntity().Name();
            bands.emplace_back(r.y, r.y + r.height);
        }
        std::sort(bands.begin(), bands.end());
        float gap = 0, reached = panel.y;
        for (const auto& [from, to] : bands) {
            gap = std::max(gap, from - reached);
            reached = std::max(reached, to);
        }
        return std::max(gap, panel.y + panel.height - reached) / Widget::UiScale(screen);
    };
    Overlay().PauseGame();
    EXPECT_LE(largestGap(), 40.0f);
    Overlay().GameOverPause(10);
    largestGap();  // everything shown still inside the panel
}

TEST_F(ScreensTest, TheHudButtonsDoNothingUnderAnEndScreenOrTheStore) {
    const std::string store = At("StoreButton");
    const std::string pause = At("PauseButton");
    Overlay().GameOverPause(5);
    EXPECT_TRUE(Play(MouseClickAt("StoreButton", 0), 4));
    EXPECT_FALSE(StoreOpen());
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    EXPECT_FALSE(Play("0 click StoreButton\n", 1));

    Load("MainLevel");
    int line = 0;
    EXPECT_FALSE(Play("0 click StoreButton\n3 click PauseButton\n", 5, &line));
    EXPECT_EQ(line, 2);
    EXPECT_TRUE(Play(MouseClickAt("PauseButton", 0), 4));
    EXPECT_FALSE(OverlayOpen());
    EXPECT_TRUE(StoreOpen());
}

TEST_F(ScreensTest, EndCallsDueInTheSameFrameAsTheFirstWaitForTimeToRun) {
    Entity& e = scene().CreateEntity("Ender");
    EndCaller& ender = e.Add<EndCaller>();
    ender.overlay = &Overlay();
    StepFrames(1);
    ender.Invoke(ender.win, 0.1f);
    ender.Invoke(ender.lose, 0.1f);
    AdvanceSeconds(0.5);
    EXPECT_EQ(Overlay().titleText->text, "Victory!");
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
}

TEST_F(ScreensTest, MinesDropByKeyAndByTheOnScreenButtonOnceUnlocked) {
    EXPECT_EQ(scene().FindByName("MineText")->Get<Label>()->text, "10");  // the counter is right from the start
    EXPECT_FALSE(Named("MineButtonGroup").ActiveSelf());
    Ship().UpgradeWeapon("Mine");
    StepFrames(1);
    ASSERT_TRUE(Named("MineButtonGroup").ActiveSelf());
    PlayerProbe probe(Ship());
    const int before = probe.weaponAmmo()["Mine"];
    ASSERT_TRUE(Play("0 key e down\n1 key e up\n", 3));
    const int afterKey = probe.weaponAmmo()["Mine"];
    EXPECT_LT(afterKey, before);
    AdvanceSeconds(2.0);  // past the drop interval
    ASSERT_TRUE(Play("0 touch 0 down " + At("DropMinesButton") + "\n1 touch 0 up\n", 3));
    EXPECT_LT(probe.weaponAmmo()["Mine"], afterKey);
}

TEST_F(ScreensTest, TheMouseOverAWidgetNeverSteers) {
    // The left part of the "+" button lies outside the strip where the mouse never steers.
    const Rect plus = Named("ThrottleUpButton").Get<Widget>()->ScreenRect(engine().GetScreen());
    const int strip = engine().GetScreen().width - 2 * (engine().GetScreen().width / 13);
    ASSERT_LT(plus.x + 2, strip);
    const std::string overPlus = std::to_string(plus.x + 2) + " " + std::to_string(720 - (plus.y + plus.height / 2));
    const Quat before = Ship().GetEntity().Rotation();
    ASSERT_TRUE(Play("0 mouse " + overPlus + "\n", 10));
    EXPECT_EQ(Ship().GetEntity().Rotation(), before);
    ASSERT_TRUE(Play("0 mouse 400 400\n", 10));  // off every widget: the ship turns away from the pointer
    EXPECT_NE(Ship().GetEntity().Rotation(), before);
}

// Who steers, played as scripts on the battle (1280 x 720, the ship heading +z at first): the
// mouse faces the pointed spot (away with InvertControls 1) once it moves; a key makes a resting
// mouse stop steering until it moves again; clicks on widgets never hand it the steering; the fire
// key counts with the mouse a script starts with, and not after `mouse none`.
TEST_F(ScreensTest, ScriptedMouseAndKeysSteerAndFireAsThePlayerMeans) {
    const std::string turnLeftByKey = "10 mouse 1000 360\n30 key a down\n60 key a up\n";
    Store().ActivateDialog();  // Done is laid out as the open store shows it
    StepFrames(1);
    const std::string clickStoreAndDone = MouseClickAt("StoreButton", 70) + MouseClickAt("DoneButton", 80);
    Store().DoneBtnClick();
    struct Case {
        const char* what;
        int invert;
        std::string script;
        int frames;
        float headingFrom, headingTo;  // degrees from +z, clockwise seen from above
        int shotsFrom = 0, shotsTo = 1000;
    };
    const Case cases[] = {
        {"pointer right: toward it", 0, "10 mouse 1000 360\n", 40, 80, 95},
        {"pointer right, inverted: away", 1, "10 mouse 1000 360\n", 40, 260, 275},
        {"resting mouse, A held half a second", 0, turnLeftByKey, 90, 338, 346},
        {"the mouse moves again", 0, turnLeftByKey + "70 mouse 1000 370\n", 90, 80, 95},
        {"clicks on STORE and Done", 0, turnLeftByKey + clickStoreAndDone, 110, 338, 346},
        {"no mouse line: Space fires", 0, "20 key Space down\n80 key Space up\n", 90, 0, 0.01f, 5},
        {"mouse none: Space fires nothing", 0, "0 mouse none\n20 key Space down\n80 key Space up\n", 90, 0, 0.01f,
         0, 0},
    };
    for (const Case& c : cases) {
        engine().GetSettings().SetInt(setting::InvertControls.name, c.invert);
        input() = Input();  // no mouse, keys or pointer left from the case before
        Load("MainLevel");
        ASSERT_TRUE(Play(c.script, c.frames)) << c.what;
        const Vec3 f = Ship().GetEntity().Forward();
        float heading = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
        if (heading < 0.0f) heading += 360.0f;
        EXPECT_GE(heading, c.headingFrom) << c.what;
        EXPECT_LE(heading, c.headingTo) << c.what;
        EXPECT_GE(Ship().ShotsFired(), c.shotsFrom) << c.what;
        EXPECT_LE(Ship().ShotsFired(), c.shotsTo) << c.what;
        EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f) << c.what;  // the store, if opened, is closed
    }
}

TEST_F(ScreensTest, EscapePausesInFlightAndResumesTheOverlayButNeverLeavesAnEndScreen) {
    ASSERT_TRUE(Play("0 key Escape down\n1 key Escape up\n", 3));
    EXPECT_TRUE(OverlayOpen());
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    ASSERT_TRUE(Play("0 key p down\n1 key p up\n", 3));  // P is not a dialog key: still paused
    EXPECT_TRUE(OverlayOpen());
    ASSERT_TRUE(Play("0 key Escape down\n1 key Escape up\n", 3));
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);

    Overlay().GameWonPause(3);
    ASSERT_TRUE(Play("0 key Escape down\n1 key Escape up\n2 key PadStart down\n3 key PadB down\n", 5));
    EXPECT_TRUE(OverlayOpen());
    EXPECT_EQ(scene().Name(), "MainLevel");
    EXPECT_EQ(Overlay().titleText->text, "Victory!");
}

TEST_F(ScreensTest, KeysMoveTheFocusThroughTheOverlayAndPressWhatItRestsOn) {
    Overlay().PauseGame();
    StepFrames(1);
    const ModalLayer& layer = *Named("PauseOverlay").Get<ModalLayer>();
    EXPECT_EQ(layer.Focus(), Named("ResumeButton").Get<Widget>());
    ASSERT_TRUE(Play("0 key Right down\n", 2));
    EXPECT_EQ(layer.Focus(), Named("ExitButton").Get<Widget>());
    ASSERT_TRUE(Play("0 key Tab down\n1 key Tab up\n2 key Tab down\n", 3));  // wraps round and back
    EXPECT_EQ(layer.Focus(), Named("ExitButton").Get<Widget>());
    ASSERT_TRUE(Play("0 key Enter down\n1 key Enter up\n", 2));  // the exit button asks first
    EXPECT_TRUE(LeaveAsked());
    EXPECT_EQ(Named("LeaveQuestion").Get<ModalLayer>()->Focus(), Named("LeaveButton").Get<Widget>());
    ASSERT_TRUE(Play("0 key Enter down\n", 2));
    EXPECT_EQ(scene().Name(), "MainMenu");
}

// "Exit to Menu" asks "Leave this match?" while the match can go on: Stay (by click, Escape, pad B
// or Start) keeps the pause, Leave (by click, tap or pad A) loads the menu; an end screen leaves at once.
TEST_F(ScreensTest, ExitToMenuAsksFirstAndBothAnswersDoWhatTheySay) {
    const std::pair<const char*, const char*> stays[] = {
        {"click", "0 click StayButton\n"},
        {"Escape", "0 key Escape down\n1 key Escape up\n"},
        {"pad B", "0 key PadB down\n1 key PadB up\n"},
        {"pad Start", "0 key PadStart down\n1 key PadStart up\n"},
    };
    Overlay().PauseGame();
    for (const auto& [how, stay] : stays) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(Play("0 click ExitButton\n", 2));
        EXPECT_TRUE(LeaveAsked());
        EXPECT_EQ(Named("LeaveText").Get<Label>()->text, "Leave this match?");
        EXPECT_FALSE(Play("0 click ResumeButton\n", 1));  // the question covers the overlay
        ASSERT_TRUE(Play(stay, 3));
        EXPECT_FALSE(LeaveAsked());
        EXPECT_TRUE(OverlayOpen());
        EXPECT_EQ(scene().Name(), "MainLevel");
        EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    }

    const std::pair<const char*, std::function<std::string()>> leaves[] = {
        {"click", [] { return std::string("0 click LeaveButton\n"); }},
        {"tap", [this] { return "0 touch 0 down " + At("LeaveButton") + "\n1 touch 0 up\n"; }},
        {"pad A", [] { return std::string("0 key PadA down\n1 key PadA up\n"); }},
    };
    for (const auto& [how, leave] : leaves) {
        SCOPED_TRACE(how);
        Overlay().PauseGame();
        ASSERT_TRUE(Play("0 click ExitButton\n", 2));
        ASSERT_TRUE(Play(leave(), 3));
        EXPECT_EQ(scene().Name(), "MainMenu");
        EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
        Load("MainLevel");
    }

    Overlay().GameOverPause(10);
    ASSERT_TRUE(Play("0 click ExitButton\n", 2));
    EXPECT_EQ(scene().Name(), "MainMenu");
}

TEST_F(ScreensTest, AScriptedGamepadWorksTheStoreAndTheMenu) {
    PlayerProbe(Ship()).curEnergy() = 400.0f;  // a full bar's refill would be muted
    Store().ActivateDialog();
    StepFrames(1);
    // Down from "Repair Hull" rests on "Refill Energy"; A buys it; B closes the store.
    ASSERT_TRUE(Play("0 axis JoystickY 0.9\n1 axis JoystickY 0\n2 key PadA down\n3 key PadA up\n4 key PadB down\n", 6));
    EXPECT_EQ(Ship().credits(), 2000 - WeaponStore::kEnergyPrice);
    EXPECT_EQ(scene().FindByName("MessageText")->Get<Label>()->text, "Energy refilled");
    EXPECT_FALSE(StoreOpen());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);

    // Start pauses in flight and resumes the overlay.
    ASSERT_TRUE(Play("0 key PadStart down\n1 key PadStart up\n", 2));
    EXPECT_TRUE(OverlayOpen());
    ASSERT_TRUE(Play("0 key PadStart down\n1 key PadStart up\n", 2));
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);

    Load("MainMenu");
    // Down from Play to Settings, down to How to play, right to Exit.
    ASSERT_TRUE(Play("0 key PadDown down\n1 key PadDown up\n2 key PadDown down\n3 key PadDown up\n"
                     "4 key PadRight down\n5 key PadRight up\n6 key PadA down\n", 7));
    EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(ScreensTest, TheStoreListsShownOffersWithoutGapsAndMutesWhatTheShipCannotAfford) {
    Ship().UpgradeWeapon("Missiles");  // the missiles row shows, the shield and mine rows do not
    Ship().AddCredits(-1500);          // 500 left
    Store().ActivateDialog();
    StepFrames(1);
    const auto top = [this](const char* name) { return Named(name).Get<Widget>()->ScreenRect(engine().GetScreen()).y; };
    EXPECT_FLOAT_EQ(top("Missiles x50") - top("Refill Energy"), top("Refill Energy") - top("Repair Hull"));
    EXPECT_FALSE(Named("Repair Hull").Get<Button>()->interactable);
    EXPECT_EQ(Named("Balance").Get<Label>()->text, "Credits: 500");
    Ship().AddCredits(1000);
    Store().BuyRockets();
    EXPECT_TRUE(Named("Repair Hull").Get<Button>()->interactable == false);
    EXPECT_EQ(Named("Balance").Get<Label>()->text, "Credits: 500");
    EXPECT_EQ(scene().FindByName("MessageText")->Get<Label>()->text, "Bought 50 missiles");
    // The done button stands beside the last shown row, and the panel ends just under it.
    const Screen& screen = engine().GetScreen();
    const Rect last = Named("Missiles x50").Get<Widget>()->ScreenRect(screen);
    const Rect done = Named("DoneButton").Get<Widget>()->ScreenRect(screen);
    const Rect panel = Named("WeaponStore").FindChild("Panel")->Get<Widget>()->ScreenRect(screen);
    EXPECT_NEAR(done.y + done.height, last.y + last.height, 0.5f);
    EXPECT_GT(done.x, last.x + last.width);
    EXPECT_LE(panel.y + panel.height - (last.y + last.height), 20.0f * Widget::UiScale(screen));
}

TEST(InputScriptTest, MalformedLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* text;
        int line;
    };
    for (const Case& c : {Case{"0 click\n", 1}, Case{"# fine\n\nx click A\n", 3}, Case{"5 key w down\n4 key w up\n", 2},
                          Case{"0 key nokey down\n", 1}, Case{"0 key w sideways\n", 1}, Case{"0 axis JoystickX 1.5\n", 1},
                          Case{"0 axis Wheel 0.5\n", 1}, Case{"0 axis JoystickX nan\n", 1}, Case{"0 touch 12 down 1 2\n", 1},
                          Case{"0 touch 1 down 1\n", 1}, Case{"0 mouse 1\n", 1}, Case{"0 gamepads Pad\n", 1},
                          Case{"0 gamepads \"Pad\n", 1}, Case{"0 jump\n", 1}, Case{"0 slide ThrottleBar\n", 1},
                          Case{"-1 click A\n", 1}}) {
        InputScript::Error error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.message.empty());
    }
    InputScript::Error error;
    EXPECT_FALSE(InputScript::Parse(std::string_view("0 click A\n0 cl\0ck B\n", 20), error));
    EXPECT_EQ(error.line, 2);
    EXPECT_TRUE(InputScript::Parse("0 click Repair Hull  # a comment\n0 gamepads \"X Pad\" \"Y\"\n0 gamepads\n"
                                   "3 touch 0 down 10 20\r\n3 touch 0 up\n4 mouse none\n4 slide ThrottleBar 0.5\n",
                                   error))
        << error.message;
}

// A window's virtual controllers: they take the pad lines while one is attached, Input the rest.
struct RecordedPads : ScriptedGamepads {
    std::vector<std::string> attached;
    std::vector<std::pair<int, float>> moves;  // buttons as (n, 1 or 0), axes as (100 + n, value)
    void Attach(const std::vector<std::string>& names) override { attached = names; }
    bool Button(int button, bool down) override { return Take(button, down ? 1.0f : 0.0f); }
    bool Axis(int axis, float value) override { return Take(100 + axis, value); }
    bool Take(int what, float value) {
        if (attached.empty()) return false;
        moves.emplace_back(what, value);
        return true;
    }
};

TEST(InputScriptTest, GamepadLinesGoToTheVirtualControllersWhileOneIsAttached) {
    InputScript::Error error;
    auto script = InputScript::Parse("0 key PadB down\n1 gamepads \"Game Pad 2\"\n1 key Joystick19 down\n"
                                     "1 axis 6thAxis 0.5\n1 key w down\n", error);
    ASSERT_TRUE(script) << error.message;
    RecordedPads pads;
    script->SendGamepadsTo(&pads);
    Input input;
    ASSERT_TRUE(script->Play(0, nullptr, Screen{}, input, error));
    EXPECT_TRUE(input.GetKey(Key::PadB));  // nothing attached yet: straight into Input
    ASSERT_TRUE(script->Play(1, nullptr, Screen{}, input, error));
    EXPECT_EQ(pads.attached, std::vector<std::string>{"Game Pad 2"});
    EXPECT_TRUE(input.GamepadNames().empty());
    EXPECT_EQ(pads.moves, (std::vector<std::pair<int, float>>{{19, 1.0f}, {105, 0.5f}}));
    EXPECT_FALSE(input.GetKey(Key::JoystickButton(19)));
    EXPECT_TRUE(input.GetKey('w'));
}

TEST(InputScriptTest, AFileOverOneMebibyteIsRefusedWhole) {
    test::TempFolder folder;
    const std::string path = (folder / "big.txt").string();
    {
        std::ofstream out(path);
        const std::string line = "0 key w down\n";
        for (size_t written = 0; written <= InputScript::kMaxBytes; written += line.size()) out << line;
    }
    InputScript::Error error;
    EXPECT_FALSE(InputScript::Load(path, error));
    EXPECT_EQ(error.line, 0);
    EXPECT_FALSE(InputScript::Load((folder / "missing.txt").string(), error));
}

TEST_F(ScreensTest, TheUpgradeMenuOpensOnItsKeyAndIsWorkedByKeysAndTheGamepad) {
    const auto open = [this] { return Named("UpgradeMenu").FindChild("Panel")->ActiveSelf(); };
    ASSERT_TRUE(Play("0 key u down\n1 key u up\n", 3));
    ASSERT_TRUE(open());
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    const ModalLayer& layer = *Named("UpgradeMenu").Get<ModalLayer>();
    EXPECT_EQ(layer.Focus(), Named("Radar1").Get<Widget>());
    // Enter buys the radar; Right rests on the plasma's first step, A buys it; B is Done.
    ASSERT_TRUE(Play("0 key Enter down\n1 key Enter up\n2 key Right down\n3 key Right up\n"
                     "4 key PadA down\n5 key PadA up\n6 key PadB down\n7 key PadB up\n",
                     9));
    EXPECT_EQ(Ship().credits(), 2000 - 800 - 700);
    EXPECT_FALSE(open());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
    EXPECT_NE(content::DescribeMatch(engine()).find("upgrades bought: Radar1, Plasma1\n"), std::string::npos);

    // The gamepad's Back opens it again, and the HUD beneath takes no click while it is open.
    ASSERT_TRUE(Play("0 key PadBack down\n1 key PadBack up\n", 3));
    EXPECT_TRUE(open());
    EXPECT_FALSE(Play("0 click StoreButton\n", 1));
    EXPECT_FALSE(StoreOpen());
}

TEST_F(ScreensTest, TheUpgradeKeyDoesNothingUnderAnotherDialog) {
    Store().ActivateDialog();
    ASSERT_TRUE(Play("1 key u down\n2 key u up\n", 4));
    EXPECT_FALSE(Named("UpgradeMenu").FindChild("Panel")->ActiveSelf());
}

}  // namespace
}  // namespace sh
