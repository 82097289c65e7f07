// Unit bars: where they are drawn, how much of them the contrast strip covers, and when they are
// not drawn at all.
#include <gtest/gtest.h>

#include <limits>

#include "ai/StatusBar.h"
#include "engine/render/Render.h"
#include "engine/ui/Gui.h"
#include "tests/support/Fixture.h"

namespace sh::test {
namespace {

// A camera at the origin looking along +z and a unit 50 ahead of it, in the middle of the screen.
class StatusBarTest : public EngineTest {
protected:
    void SetUp() override {
        LoadEmptyScene([this](Scene& s) {
            camera = &s.CreateEntity("Camera");
            camera->SetTag("MainCamera");
            camera->Add<Camera>();
            unit = &s.CreateEntity("Unit");
            unit->SetPosition({0, 0, 50});
        });
    }
    std::vector<GuiCommand> Draw(const StatusBar& bar) {
        Gui gui;
        bar.Display(gui);
        return gui.Commands();
    }
    Entity* camera = nullptr;
    Entity* unit = nullptr;
};

TEST_F(StatusBarTest, TheBarSitsAboveTheUnitAndTheStripCoversWhatIsMissing) {
    const Color green{0, 1, 0, 1};
    const Color red{1, 0, 0, 1};
    StatusBar bar(unit, 40, green, red);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float status;
        float strip;
    } cases[] = {{100, 0}, {75, 10}, {0, 40}, {-25, 40}, {150, 0}, {nan, 40}, {inf, 40}, {-inf, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        bar.UpdateStatus(c.status);
        const std::vector<GuiCommand> drawn = Draw(bar);
        ASSERT_EQ(drawn.size(), 2u);
        // Centred on the projected point (640, 360); the top edge 20 px above it, in top-down pixels.
        EXPECT_NEAR(drawn[0].rect.x, 620.0f, 1e-3f);
        EXPECT_NEAR(drawn[0].rect.y, 340.0f, 1e-3f);
        EXPECT_EQ(drawn[0].rect.width, 40.0f);
        EXPECT_EQ(drawn[0].rect.height, 4.0f);
        EXPECT_EQ(drawn[0].texture->GetPixel(1, 1), green);
        EXPECT_NEAR(drawn[1].rect.x, 620.0f, 1e-3f);  // the strip starts at the bar's left edge
        EXPECT_EQ(drawn[1].rect.width, c.strip);
        EXPECT_EQ(drawn[1].texture->GetPixel(0, 0), red);
    }
}

TEST_F(StatusBarTest, NothingIsDrawnBehindTheCameraForAGoneUnitOrWithoutACamera) {
    StatusBar bar(unit, 30, {0, 0, 1, 1}, {1, 0, 0, 1});
    EXPECT_EQ(Draw(bar)[0].rect.y, 345.0f);

    unit->SetPosition({0, 0, -50});
    EXPECT_TRUE(Draw(bar).empty());
    unit->SetPosition({0, 0, 0});  // on the camera itself
    EXPECT_TRUE(Draw(bar).empty());

    unit->SetPosition({0, 0, 50});
    scene().Remove(*camera);
    EXPECT_TRUE(Draw(bar).empty());

    StatusBar orphan(EntityRef(), 40, {0, 1, 0, 1}, {1, 0, 0, 1});
    EXPECT_TRUE(Draw(orphan).empty());
    scene().Remove(*unit);
    StepFrames(1);
    EXPECT_TRUE(Draw(bar).empty());
}

// The bar keeps the camera it found only while that camera is in play.
TEST_F(StatusBarTest, ACameraOutOfPlayGivesWayToTheNextMainCamera) {
    StatusBar bar(unit, 30, {0, 0, 1, 1}, {1, 0, 0, 1});
    const float ahead = Draw(bar).at(0).rect.x;
    Entity& side = scene().CreateEntity("SideCamera");
    side.SetPosition({10, 0, 0});  // the unit shows left of the middle through it
    side.Add<Camera>();
    EXPECT_EQ(Draw(bar).at(0).rect.x, ahead);  // the tagged camera still leads
    camera->SetActive(false);
    EXPECT_LT(Draw(bar).at(0).rect.x, ahead);
    camera->SetActive(true);
    side.SetActive(false);
    EXPECT_EQ(Draw(bar).at(0).rect.x, ahead);
}

}  // namespace
}  // namespace sh::test
