// Widget values behave the same set from code as set by a user; layout follows anchor, offset,
// pivot and the screen's scale; virtual buttons follow the pointers on them.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/WidgetInput.h"
#include "engine/ui/Widgets.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

// Checks widgets on an otherwise empty scene, mostly by calling them directly. Value tests set a
// widget from code and compare the events it raised. Layout tests pass made-up screens to the
// layout functions and need no frames. The virtual button tests at the end do step frames: their
// fixture feeds pointers in through the platform script and reads the outcome from the engine's
// input.
class WidgetsTest : public EngineTest {
protected:
    WidgetsTest() { LoadEmptyScene(); }

    // Makes a new entity at each call, even for a repeated name; the scene owns the widget, so the
    // reference is good only while that entity lives.
    template <class W>
    W& Make(const std::string& name = "widget", Entity* parent = nullptr) {
        return scene().CreateEntity(name, parent).Add<W>();
    }
};

TEST_F(WidgetsTest, SliderClampsRoundsAndRaisesTheEventOnlyOnChange) {
    Slider& s = Make<Slider>();
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    std::vector<float> events;
    s.onValueChanged = [&](float v) { events.push_back(v); };

    struct Case {
        float set;
        float value;
    };
    // Each value is rounded and clamped before it is compared with the old one: 3.4 becomes 3 and
    // raises the event, then 3.0 and 2.6 also become 3 and stay silent. Likewise 42 becomes 10, so
    // the 10 after it is no change. Eight sets give four events.
    const Case cases[] = {{3.4f, 3}, {3.0f, 3}, {2.6f, 3}, {7.5f, 8}, {42, 10}, {10, 10}, {-5, 0}, {0.4f, 0}};
    for (const Case& c : cases) {
        s.SetValue(c.set);
        EXPECT_EQ(s.Value(), c.value) << "set " << c.set;
    }
    EXPECT_EQ(events, (std::vector<float>{3, 8, 10, 0}));
}

TEST_F(WidgetsTest, SliderWithoutWholeNumbersKeepsFractions) {
    Slider& s = Make<Slider>();
    s.minValue = 10;
    s.maxValue = 20;
    s.SetValue(12.25f);
    EXPECT_FLOAT_EQ(s.Value(), 12.25f);
    // (12.25 - 10) / (20 - 10): the share of the range, not of the maximum.
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.225f);
    s.SetValue(25);
    EXPECT_FLOAT_EQ(s.Value(), 20);
}

TEST_F(WidgetsTest, ToggleRaisesTheEventOnlyWhenItFlips) {
    Toggle& t = Make<Toggle>();
    std::vector<bool> events;
    t.onValueChanged = [&](bool on) { events.push_back(on); };
    // A new toggle is off, so this first call flips nothing and the events begin with true.
    t.SetIsOn(false);
    t.SetIsOn(true);
    t.SetIsOn(true);
    t.SetIsOn(false);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ButtonClicksOnlyWhenInteractableAndShown) {
    Button& b = Make<Button>();
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    b.Click();
    b.interactable = false;
    b.Click();
    // Switched back on so that only the hidden entity can stop the third click.
    b.interactable = true;
    b.GetEntity().SetActive(false);
    b.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, LayoutFollowsAnchorOffsetPivotAndScreenScale) {
    Label& l = Make<Label>();
    // The arguments are anchor, offset, size and pivot. At scale 1 the anchor is at x 1280, the
    // offset moves it to 1260, and the pivot puts the right edge there, so the left edge is 1260 -
    // 200 = 1060.
    l.Place({1, 0}, {-20, 10}, {200, 40}, {1, 0});  // top-right corner, 20 px in, 10 down

    struct Case {
        Screen screen;
        Rect rect;
    };
    // The 220 in the last two cases is the offset of 20 plus the width of 200: the anchor stays on
    // the screen's edge and only that distance is scaled.
    const Case cases[] = {
        {{1280, 720}, {1060, 10, 200, 40}},  // scale 1
        {{2560, 1440}, {2120, 20, 400, 80}},  // scale 2
        // A small window keeps the smallest text (18) at 12 px: scale 2/3 rather than 0.5.
        {{800, 360}, {800 - 220 * 2 / 3.0f, 10 * 2 / 3.0f, 200 * 2 / 3.0f, 40 * 2 / 3.0f}},
        // Smaller than 2/3 of the compact frame, the layout fills the compact frame: 400 / 744.
        {{400, 225}, {400 - 220 * 400 / 744.0f, 10 * 400 / 744.0f, 200 * 400 / 744.0f, 40 * 400 / 744.0f}},
    };
    for (const Case& c : cases) {
        const Rect r = l.ScreenRect(c.screen);
        EXPECT_FLOAT_EQ(r.x, c.rect.x);
        EXPECT_FLOAT_EQ(r.y, c.rect.y);
        EXPECT_FLOAT_EQ(r.width, c.rect.width);
        EXPECT_FLOAT_EQ(r.height, c.rect.height);
    }
}

// The scale follows the window, and on a screen of known density rises until the smallest target
// is 9 mm, as far as the safe area holds the compact frame.
TEST(UiScale, FollowsTheWindowAndKeepsTargetsNineMillimetresWhereTheCompactFrameFits) {
    // About 12.6, so 9 mm is some 113 pixels; spread over 64 reference pixels that gives a scale
    // of about 1.77.
    constexpr float kPhone = 2 * 160 / 25.4f;  // pixels per mm at ratio 2
    // The base scale is height / 720, and density can only raise it. At 96 dpi the 9 mm rule asks
    // for about 0.53, so the desktop stays at 1; the first phone goes from 1.08 to 1.77. The
    // compact frame then sets the ceiling: 1280 pixels of width allow about 1.72, and the notch
    // leaves 780 - 60 - 60 = 660 of height.
    const struct {
        const char* what;
        Screen screen;
        float scale;
    } cases[] = {
        {"desktop, density unknown", {1280, 720}, 1.0f},
        {"desktop at 96 dpi", {1280, 720, 96 / 25.4f}, 1.0f},
        {"4:3 window, density unknown", {1280, 960}, 4.0f / 3.0f},
        {"phone 844 x 390 at ratio 2", {1688, 780, kPhone}, kPhone * 9 / 64},
        {"same phone, unknown density", {1688, 780}, 780 / 720.0f},
        {"phone 667 x 375 at ratio 2: still 9 mm", {1334, 750, kPhone}, kPhone * 9 / 64},
        {"narrower phone: the compact frame's width limits", {1280, 750, kPhone}, 1280 / Widget::kCompactWidth},
        {"notch: the safe area's height limits", {1688, 780, kPhone, 0, 60, 0, 60}, 660 / Widget::kCompactHeight},
        {"upright: fits its width", {780, 1688, kPhone}, 780 / Widget::kCompactWidth},
    };
    for (const auto& c : cases) EXPECT_NEAR(Widget::UiScale(c.screen), c.scale, 1e-4f) << c.what;
}

TEST_F(WidgetsTest, ChildWidgetIsLaidOutInsideItsParent) {
    Image& panel = Make<Image>("panel");
    panel.Place({0.5f, 0.5f}, {0, 0}, {400, 200}, {0.5f, 0.5f});  // 440..840 x 260..460 at 1280x720
    Button& close = Make<Button>("close", &panel.GetEntity());
    // The anchor is now a point of the panel, not of the screen: its top-right corner is (840,
    // 260), and the pivot moves the button left by its own width to 810.
    close.Place({1, 0}, {0, 0}, {30, 30}, {1, 0});
    const Rect r = close.ScreenRect(Screen{1280, 720});
    EXPECT_FLOAT_EQ(r.x, 810);
    EXPECT_FLOAT_EQ(r.y, 260);
}

TEST_F(WidgetsTest, VisibleWidgetsAreInCreationOrderWithoutHiddenOnes) {
    Label& a = Make<Label>("a");
    Entity& hidden = scene().CreateEntity("hidden");
    hidden.Add<Button>();
    Button& childOfHidden = Make<Button>("child", &hidden);
    Slider& b = Make<Slider>("b");
    hidden.SetActive(false);
    EXPECT_EQ(VisibleWidgets(scene()), (std::vector<Widget*>{&a, &b}));
    hidden.SetActive(true);
    EXPECT_EQ(VisibleWidgets(scene()).size(), 4u);
    // The order is a, the hidden entity's button, its child, b. Index 2 shows that the child is
    // back through its parent alone, having never been switched off itself.
    EXPECT_EQ(VisibleWidgets(scene())[2], &childOfHidden);
}

class VirtualButtonsTest : public WidgetsTest {
protected:
    VirtualButtonsTest() {
        fire.Place({1, 1}, {0, 0}, {200, 100}, {1, 1});  // 1080..1280 x 620..720, top-left origin
        fire.buttonName = "Fire";
        // Runs at each stepped frame and reads `touches` afresh, so a test changes the fingers by
        // assigning the vector between steps. The touches go in first because the buttons are
        // pressed from the pointers `in` holds.
        platform().script = [this](Input& in, long long) {
            in.SetTouches(touches);
            PressVirtualButtons(scene(), engine().GetScreen(), in);
        };
    }
    Touch At(float x, float y) { return Touch{static_cast<int>(touches.size()), {x, y}, {0, 0}}; }

    // Initialised after the base constructor has loaded the scene and before this class's
    // constructor body places the button, so it depends on both.
    VirtualButtonWidget& fire = Make<VirtualButtonWidget>("fire");
    std::vector<Touch> touches;
};

TEST_F(VirtualButtonsTest, FingerOnTheButtonHoldsItAndPressesItForOneFrame) {
    // A y of 50 from the bottom is 670 from the top, inside the button's 620..720. The first
    // finger is off the button and must not keep the second from pressing it.
    touches = {At(100, 100), At(1200, 50)};  // bottom-left origin: y 50 is near the bottom edge
    StepFrames(1);
    EXPECT_TRUE(input().VirtualButton("Fire"));
    EXPECT_TRUE(input().VirtualButtonDown("Fire"));
    // The same finger stays down, so the button is still held but no longer newly pressed.
    StepFrames(1);
    EXPECT_TRUE(input().VirtualButton("Fire"));
    EXPECT_FALSE(input().VirtualButtonDown("Fire"));
    // This is 70 from the top, so it misses; taken without the flip, 650 would fall inside
    // 620..720 and press the button.
    touches = {At(1200, 650)};  // right edge, but at the top of the screen
    StepFrames(1);
    EXPECT_FALSE(input().VirtualButton("Fire"));
}

TEST_F(VirtualButtonsTest, HiddenButtonIsNotPressedAndMouseNeedsItsButtonDown) {
    fire.GetEntity().SetActive(false);
    touches = {At(1200, 50)};
    StepFrames(1);
    EXPECT_FALSE(input().VirtualButton("Fire"));

    fire.GetEntity().SetActive(true);
    touches.clear();
    // Set once and kept, since the script writes only touches; with those cleared, the mouse is
    // the one pointer left over the button.
    input().SetMouse(true, {1200, 50});
    StepFrames(1);
    EXPECT_FALSE(input().VirtualButton("Fire"));
    // The pointer has not moved, so the press can only come from the mouse button going down.
    input().SetMouseButton(0, true);
    StepFrames(1);
    EXPECT_TRUE(input().VirtualButton("Fire"));
}

}  // namespace
}  // namespace sh::test
