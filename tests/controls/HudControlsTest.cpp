// The battle HUD's keyboard help follows the input settings in force.
#include <gtest/gtest.h>

#include "content/Authoring.h"
#include "content/Content.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

namespace colors = content::colors;

class HudControlsTest : public test::EngineTest {
protected:
    std::string HelpText() {
        content::Register(engine());
        engine().LoadScene("MainLevel");
        Entity* help = scene().FindByName("ControlsHelp");
        return help && help->Get<Label>() ? help->Get<Label>()->text : "(no help label)";
    }
};

TEST_F(HudControlsTest, ListsTheDefaultKeysOfEachInputButton) {
    EXPECT_EQ(HelpText(),
              "W / Up: throttle up, S / Down: throttle down\n"
              "A / Left: turn left, D / Right: turn right\n"
              "Space / Left mouse: fire, Q / Tab: switch weapon\n"
              "E: drop a mine, Esc / P: pause\n"
              "U: upgrade menu, M: mute");
}

TEST_F(HudControlsTest, FollowsChangedBindings) {
    input().Bindings().Clear();
    input().Bindings().Bind("Fire", 'f');
    input().Bindings().Bind("Fire", Key::JoystickButton(0));
    EXPECT_EQ(HelpText(), "F: fire");  // gamepad buttons are not keyboard hints
}

// The hint shows for the keyboard and mouse only, for a few seconds of real time, paused or not.
TEST_F(HudControlsTest, TheHintShowsForTheInputInUseAndFades) {
    input().AssumeDevice(InputDevice::Mouse);  // a desktop
    HelpText();
    StepFrames(2);
    Entity& help = *scene().FindByName("ControlsHelp");
    EXPECT_TRUE(help.ActiveSelf());
    engine().GetClock().SetTimeScale(0.0f);
    AdvanceSeconds(4.5);
    EXPECT_TRUE(help.ActiveSelf());
    EXPECT_LT(help.Get<Label>()->color.a, 0.9f * colors::kMuted.a);  // fading
    AdvanceSeconds(1.0);
    EXPECT_FALSE(help.ActiveSelf());

    platform().script = [](Input& in, long long) { in.SetKey(Key::PadA, true); };
    StepFrames(1);
    platform().script = [](Input& in, long long) { in.SetKey('w', true); };  // back on the keys
    StepFrames(1);
    EXPECT_TRUE(help.ActiveSelf());
    platform().script = [](Input& in, long long) { in.SetTouches({Touch{0, {5, 5}, {0, 0}}}); };
    StepFrames(1);
    EXPECT_FALSE(help.ActiveSelf());
}

// A phone's browser reports a mouse; the touch screen is still the input in use.
TEST_F(HudControlsTest, NoHintOnATouchScreenEvenWithAMouseReported) {
    input().AssumeDevice(InputDevice::Touch);
    input().SetMouse(true, {10, 10});
    HelpText();
    StepFrames(2);
    EXPECT_FALSE(scene().FindByName("ControlsHelp")->ActiveSelf());
    platform().script = [](Input& in, long long) { in.SetKey('w', true); };  // a keyboard plugged in
    StepFrames(1);
    EXPECT_TRUE(scene().FindByName("ControlsHelp")->ActiveSelf());
}

}  // namespace
}  // namespace sh
