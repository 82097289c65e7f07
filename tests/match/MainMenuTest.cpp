// The title screen leads into a battle, and back out of one through the overlay's exit.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Fixture.h"
#include "ui/PauseCanvas.h"

namespace sh {
namespace {

class MainMenuTest : public test::EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        engine().LoadScene("MainMenu");
        StepFrames(1);
    }
    Button& ButtonNamed(const char* name) {
        Entity* e = scene().FindByName(name);
        EXPECT_NE(e, nullptr) << name;
        return *e->Get<Button>();
    }
};

TEST_F(MainMenuTest, PlayStartsABattleAndExitComesBack) {
    ButtonNamed("PlayButton").Click();
    StepFrames(1);
    ASSERT_EQ(scene().Name(), "MainLevel");
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);

    scene().FindBehaviour<PauseCanvas>()->ExitGame();
    StepFrames(1);
    EXPECT_EQ(scene().Name(), "MainMenu");
    EXPECT_NE(scene().FindByName("PlayButton"), nullptr);
}

TEST_F(MainMenuTest, QuitEndsTheRun) {
    ButtonNamed("QuitButton").Click();
    EXPECT_TRUE(engine().QuitRequested());
}

}  // namespace
}  // namespace sh
