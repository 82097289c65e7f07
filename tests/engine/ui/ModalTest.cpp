// The modal rule and the widget input: which widget a pointer reaches with dialogs stacked, when a
// button acts, and where the focus goes.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Modal.h"
#include "engine/ui/WidgetInput.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

class ModalTest : public EngineTest {
protected:
    ModalTest() {
        LoadEmptyScene();
        platform().routeInput = true;
        platform().script = [this](Input& in, long long) {
            in.SetMouse(true, mouse);
            in.SetMouseButton(0, mouseDown);
        };
    }
    // A button of `w` x `h` reference pixels whose top-left corner is at (x, y) of the 1280 x 720 screen.
    Button& MakeButton(const std::string& name, float x, float y, Entity* parent = nullptr, float w = 100, float h = 40) {
        Button& b = scene().CreateEntity(name, parent).Add<Button>();
        b.Place({0, 0}, {x, y}, {w, h}, {0, 0});
        b.onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    Entity& MakeDialog(const std::string& name) {
        Entity& root = scene().CreateEntity(name);
        root.Add<ModalLayer>();
        return root;
    }
    // A press at top-left point (x, y), held for a frame, released at (toX, toY).
    void Click(float x, float y, float toX, float toY) {
        mouse = {x, 720 - y};
        mouseDown = true;
        StepFrames(2);
        mouse = {toX, 720 - toY};
        mouseDown = false;
        StepFrames(1);
    }
    void Click(float x, float y) { Click(x, y, x, y); }

    Vec2 mouse{0, 0};
    bool mouseDown = false;
    std::vector<std::string> clicks;
};

TEST_F(ModalTest, AButtonActsOnlyWhenThePressAndTheReleaseAreOnIt) {
    Button& a = MakeButton("a", 100, 100);
    Click(120, 110);
    Click(120, 110, 400, 400);  // dragged off before the release
    Click(400, 400, 120, 110);  // pressed elsewhere, released on it
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    a.GetEntity().SetActive(false);
    Click(120, 110);
    a.GetEntity().SetActive(true);
    a.interactable = false;
    Click(120, 110);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ModalTest, OnlyTheTopShownDialogTakesInputAndDialogsDrawAboveTheRestAndTheGuiPass) {
    Entity& lower = MakeDialog("lower");
    MakeButton("lowerButton", 100, 100, &lower);
    Entity& upper = MakeDialog("upper");
    Image& panel = scene().CreateEntity("panel", &upper).Add<Image>();
    panel.Place({0, 0}, {50, 50}, {300, 300}, {0, 0});
    Button& hudButton = MakeButton("hud", 600, 600);  // made last, but outside every dialog

    const WidgetStack stack = WidgetStack::Of(scene());
    EXPECT_EQ(stack.top, upper.Get<ModalLayer>());
    EXPECT_EQ(stack.drawOrder.front(), &hudButton);
    EXPECT_EQ(stack.drawOrder.back(), &panel);
    EXPECT_EQ(stack.guiAt, 1u);  // the GUI pass's bars and popups: over the HUD, under both dialogs

    Click(120, 110);  // on the upper panel, over the lower dialog's button
    Click(620, 610);  // outside the upper dialog altogether
    EXPECT_TRUE(clicks.empty());

    panel.GetEntity().SetActive(false);  // the upper dialog has nothing shown: the lower one is on top
    Click(120, 110);
    Click(620, 610);
    EXPECT_EQ(clicks, (std::vector<std::string>{"lowerButton"}));
    lower.SetActive(false);
    EXPECT_EQ(WidgetStack::Of(scene()).guiAt, 1u);  // no layer shown: above every widget
    Click(620, 610);
    EXPECT_EQ(clicks, (std::vector<std::string>{"lowerButton", "hud"}));
}

// The quick check agrees with the full stack through each way a layer shows or hides.
TEST_F(ModalTest, AnyLayerShownAgreesWithTheStacksTopLayer) {
    MakeButton("hud", 600, 600);
    Entity& outer = MakeDialog("outer");
    Entity& part = scene().CreateEntity("part", &outer);
    Button& outerButton = MakeButton("outerButton", 100, 100, &part);
    Entity& inner = scene().CreateEntity("inner", &outer);
    inner.Add<ModalLayer>();
    Button& innerButton = MakeButton("innerButton", 300, 100, &inner);
    const auto agree = [this](const char* state, bool shown) {
        SCOPED_TRACE(state);
        EXPECT_EQ(WidgetStack::AnyLayerShown(scene()), shown);
        EXPECT_EQ(WidgetStack::Of(scene()).top != nullptr, shown);
    };
    agree("both layers' widgets shown", true);
    part.SetActive(false);
    agree("only the nested layer's widget", true);
    innerButton.GetEntity().SetActive(false);
    agree("the root in play with nothing of its tree shown", false);
    outerButton.GetEntity().SetParent(&outer);
    agree("a widget moved out of a hidden part", true);
    outer.SetActive(false);
    agree("the root hidden", false);
    outer.SetActive(true);
    scene().Remove(outerButton.GetEntity());
    agree("its last widget marked for removal", false);
    innerButton.GetEntity().SetActive(true);
    StepFrames(1);
    agree("the nested widget back", true);
    scene().Remove(outer);
    StepFrames(1);
    agree("the layers removed", false);
}

TEST_F(ModalTest, AClickOnAWidgetNeverReachesTheBindingsAndThePointerIsFlagged) {
    MakeButton("a", 100, 100);
    mouse = {120, 720 - 110};
    mouseDown = true;
    StepFrames(1);
    EXPECT_TRUE(input().MouseOnWidget());
    EXPECT_FALSE(input().GetButton("Fire"));  // the left mouse button is bound to "Fire"
    mouseDown = false;
    StepFrames(1);
    mouse = {600, 300};
    mouseDown = true;
    StepFrames(1);
    EXPECT_FALSE(input().MouseOnWidget());
    EXPECT_TRUE(input().GetButton("Fire"));
}

TEST_F(ModalTest, LabelsImagesAndPanelsNeverCatchThePointer) {
    // A button with its caption drawn over it, on a plain panel, beside a label with nothing beneath.
    Image& panel = scene().CreateEntity("panel").Add<Image>();
    panel.Place({0, 0}, {50, 50}, {400, 200}, {0, 0});
    Button& button = MakeButton("button", 100, 100);
    scene().CreateEntity("caption", &button.GetEntity()).Add<Label>().Place({0, 0}, {0, 0}, {100, 40}, {0, 0});
    scene().CreateEntity("note").Add<Label>().Place({0, 0}, {700, 100}, {200, 40}, {0, 0});

    Click(120, 110);
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
    EXPECT_EQ(WidgetStack::Of(scene()).At(engine().GetScreen(), {120, 720 - 110}), &button);
    for (const Vec2 topLeft : {Vec2{300, 200}, Vec2{750, 120}}) {  // the panel alone, the label alone
        SCOPED_TRACE(topLeft.x);
        mouse = {topLeft.x, 720 - topLeft.y};
        mouseDown = true;
        StepFrames(1);
        EXPECT_FALSE(input().MouseOnWidget());
        EXPECT_TRUE(input().GetButton("Fire"));
        mouseDown = false;
        StepFrames(1);
    }
}

TEST_F(ModalTest, ASliderFollowsThePointerThatPressedItEvenPastItsEnd) {
    Slider& slider = scene().CreateEntity("slider").Add<Slider>();
    slider.Place({0, 0}, {100, 100}, {200, 20}, {0, 0});
    mouse = {150, 720 - 110};
    mouseDown = true;
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    mouse = {900, 400};  // dragged far off to the right
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_TRUE(input().MouseOnWidget());  // still the slider's pointer: it does not steer
    mouseDown = false;
    StepFrames(1);
    EXPECT_FALSE(input().MouseOnWidget());
}

TEST_F(ModalTest, FocusMovesInReadingOrderAndByDirection) {
    // A 2 x 2 grid and a wide button below it.
    Entity& dialog = MakeDialog("dialog");
    Button& topLeft = MakeButton("tl", 100, 100, &dialog);
    Button& topRight = MakeButton("tr", 300, 100, &dialog);
    Button& bottomLeft = MakeButton("bl", 100, 200, &dialog);
    Button& bottomRight = MakeButton("br", 300, 200, &dialog);
    Button& wide = MakeButton("wide", 100, 300, &dialog, 300);
    const std::vector<Widget*> all{&wide, &bottomRight, &topRight, &bottomLeft, &topLeft};
    const Screen screen = engine().GetScreen();
    EXPECT_EQ(ReadingOrder(all, screen), (std::vector<Widget*>{&topLeft, &topRight, &bottomLeft, &bottomRight, &wide}));

    struct Case {
        Widget* from;
        FocusMove move;
        Widget* to;
    };
    for (const Case& c : {Case{&topLeft, FocusMove::Right, &topRight}, Case{&topRight, FocusMove::Down, &bottomRight},
                          Case{&bottomRight, FocusMove::Down, &wide}, Case{&wide, FocusMove::Up, &bottomLeft},
                          Case{&topLeft, FocusMove::Up, &wide} /* nothing above: wraps */,
                          Case{&wide, FocusMove::Next, &topLeft}, Case{&topLeft, FocusMove::Previous, &wide},
                          Case{nullptr, FocusMove::Down, &topLeft}}) {
        EXPECT_EQ(MoveFocus(all, c.from, c.move, screen), c.to);
    }
    topRight.interactable = false;  // locked buttons are passed over
    StepFrames(1);
    EXPECT_EQ(dialog.Get<ModalLayer>()->Focus(), &topLeft);  // the first in reading order when it opens
    platform().script = [](Input& in, long long) { in.SetKey(Key::Right, true); };
    StepFrames(1);
    EXPECT_EQ(dialog.Get<ModalLayer>()->Focus(), &bottomRight);
}

}  // namespace
}  // namespace sh::test
