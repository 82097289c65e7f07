// The battle HUD's keyboard help follows the input settings in force.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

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
    EXPECT_EQ(HelpText(), "W / Up  throttle up\nS / Down  throttle down\nSpace / Left mouse  fire\nQ / Tab  switch weapon");
}

TEST_F(HudControlsTest, FollowsChangedBindings) {
    input().Bindings().Clear();
    input().Bindings().Bind("Fire", 'f');
    input().Bindings().Bind("Fire", Key::JoystickButton(0));
    EXPECT_EQ(HelpText(), "F / Pad 0  fire");
}

}  // namespace
}  // namespace sh
