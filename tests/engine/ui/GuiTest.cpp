// The GUI pass fills the draw list from the OnGui hooks of active behaviours, fresh every frame.
#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/Gui.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

// Paints one texture and one label a frame so that the tests can read back the draw list the
// platform received. The first test moves and then hides the painter between frames and expects
// the list to follow; the second checks a texture's pixels without an engine.
class BarPainter : public Behaviour {
public:
    std::shared_ptr<Texture> bar = std::make_shared<Texture>(4, 1, Color::Rgb(0x00ff00));
    Rect rect{10, 20, 100, 8};
    void OnGui(Gui& gui) override {
        // Drawn before the label, so it is command 0 and the label command 1.
        gui.DrawTexture(rect, bar, Color{1, 1, 1, 0.5f});
        gui.Label({rect.x, rect.y - 20, 100, 18}, "Carrier");
    }
};

class GuiTest : public EngineTest {};

TEST_F(GuiTest, DrawListHoldsEachFramesCommandsInOrder) {
    BarPainter* painter = nullptr;
    LoadEmptyScene([&](Scene& s) { painter = &s.CreateEntity("bar").Add<BarPainter>(); });
    StepFrames(1);
    const auto& commands = platform().LastGui().Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].texture, painter->bar);
    EXPECT_FLOAT_EQ(commands[0].rect.x, 10);
    EXPECT_FLOAT_EQ(commands[0].rect.width, 100);
    EXPECT_EQ(commands[0].tint, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(commands[1].texture, nullptr);
    EXPECT_EQ(commands[1].text, "Carrier");

    painter->rect.x = 300;
    StepFrames(1);
    // The list is fetched again after each step rather than read through the earlier reference.
    ASSERT_EQ(platform().LastGui().Commands().size(), 2u);  // not piled onto last frame's
    EXPECT_FLOAT_EQ(platform().LastGui().Commands()[0].rect.x, 300);

    painter->GetEntity().SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(platform().LastGui().Commands().empty());
}

TEST(TextureTest, PixelsRoundTripAndApplyMarksAChange) {
    Texture t(3, 2);
    const uint64_t before = t.Version();
    t.SetPixel(2, 1, Color::Rgb(0x336699));
    t.SetPixel(3, 0, Color::Rgb(0xffffff));  // outside: ignored
    EXPECT_EQ(t.GetPixel(2, 1), Color::Rgb(0x336699));
    EXPECT_EQ(t.GetPixel(0, 0), (Color{0, 0, 0, 0}));
    // Index 1 * 3 + 2 = 5. Red 33, green 66, blue 99 and alpha ff lie in that order in memory,
    // which a little-endian word reads as ff996633.
    EXPECT_EQ(t.Pixels()[5], 0xff996633u);  // row 1, column 2; RGBA bytes in memory
    // Setting pixels leaves the version alone; Apply raises it once the changes are done.
    EXPECT_EQ(t.Version(), before);
    t.Apply();
    EXPECT_GT(t.Version(), before);
}

}  // namespace
}  // namespace sh::test
