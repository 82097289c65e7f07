// Pressed-this-frame lasts exactly one frame for every source; key codes; the bindings table.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

// Plays one list of held states, an entry per frame, into four sources at once: a named button, a
// key, a virtual button and a mouse button. Tests that leave the list empty set the input
// directly.
class InputTest : public EngineTest {
protected:
    InputTest() {
        LoadEmptyScene();
        // The script reads held when a frame runs, not when it is installed, so a test can fill
        // the list after construction. It captures this and so relies on the fixture outliving the
        // frames.
        platform().script = [this](Input& in, long long frame) {
            // Past the end of the list nothing is set, which also keeps the index in range. The
            // cast makes both sides signed for the comparison.
            if (frame < static_cast<long long>(held.size())) {
                in.SetButton("Fire", held[frame]);
                in.SetKey('q', held[frame]);
                in.SetVirtualButton("ThrottleUp", held[frame]);
                in.SetMouseButton(0, held[frame]);
            }
        };
    }
    std::vector<bool> held;
};

TEST_F(InputTest, PressedThisFrameLastsExactlyOneFrameForEverySource) {
    held = {false, true, true, true, false, true};
    // A press counts where held turns from false to true: frames 1 and 5. Frames 2 and 3 only
    // continue the first press, and the release at frame 4 lets frame 5 count anew.
    const std::vector<bool> pressed = {false, true, false, false, false, true};
    for (size_t frame = 0; frame < held.size(); ++frame) {
        StepFrames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(input().GetButton("Fire"), held[frame]);
        EXPECT_EQ(input().GetButtonDown("Fire"), pressed[frame]);
        EXPECT_EQ(input().GetKey('q'), held[frame]);
        EXPECT_EQ(input().GetKeyDown('q'), pressed[frame]);
        EXPECT_EQ(input().VirtualButton("ThrottleUp"), held[frame]);
        EXPECT_EQ(input().VirtualButtonDown("ThrottleUp"), pressed[frame]);
        EXPECT_EQ(input().MouseButton(0), held[frame]);
        EXPECT_EQ(input().MouseButtonDown(0), pressed[frame]);
        // Mouse buttons can also be read as key codes, which is what lets a binding name
        // Key::Mouse0.
        EXPECT_EQ(input().GetKey(Key::Mouse0), held[frame]);
    }
}

TEST_F(InputTest, UnknownNamesReadAsUpAndZero) {
    // None of these was ever set. Asking for an unknown name or a button number such as 7 must
    // give the resting value, so callers needn't check first.
    EXPECT_FALSE(input().GetButton("Nothing"));
    EXPECT_FALSE(input().GetButtonDown("Nothing"));
    EXPECT_FALSE(input().VirtualButton("Nothing"));
    EXPECT_EQ(input().GetAxis("JoystickX"), 0.0f);
    EXPECT_FALSE(input().MouseButton(7));
}

TEST_F(InputTest, GamepadButtonsAreKeyCodes330To349) {
    EXPECT_EQ(Key::JoystickButton(0), 330);
    EXPECT_EQ(Key::JoystickButton(19), 349);
    for (int b = 0; b < Key::JoystickButtonCount; ++b) {
        input().BeginFrame();
        input().SetKey(Key::JoystickButton(b), true);
        // Set through the helper and read by the raw number, then the other way round on release,
        // so both forms must reach the same key.
        EXPECT_TRUE(input().GetKey(330 + b));
        EXPECT_TRUE(input().GetKeyDown(330 + b));
        input().SetKey(330 + b, false);
        EXPECT_FALSE(input().GetKey(Key::JoystickButton(b)));
    }
}

TEST_F(InputTest, TouchMovementIsSinceTheLastFrame) {
    input().SetTouches({Touch{0, {100, 200}, {5, -3}}});
    EXPECT_EQ(input().TouchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(5, -3));
    // A new frame clears the movement but keeps the touch and its position: a finger that rests is
    // still down, and its old movement must not be applied twice.
    input().BeginFrame();
    EXPECT_EQ(input().GetTouch(0).position, Vec2(100, 200));
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(0, 0));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    // One input of each kind is held, so a kind that ReleaseAll forgot would show up in its own
    // check below.
    input().SetKey('w', true);
    input().SetButton("Fire", true);
    input().SetVirtualButton("Fire", true);
    input().SetMouseButton(1, true);
    input().SetTouches({Touch{}});
    input().ReleaseAll();
    EXPECT_FALSE(input().GetKey('w'));
    EXPECT_FALSE(input().GetButton("Fire"));
    EXPECT_FALSE(input().VirtualButton("Fire"));
    EXPECT_FALSE(input().MouseButton(1));
    EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(InputTest, DefaultBindingsHoldTheNamedButtons) {
    struct Case {
        int key;
        const char* button;
    };
    const Case cases[] = {{'w', "ThrottleUp"},   {Key::Up, "ThrottleUp"}, {'s', "ThrottleDown"},
                          {Key::Down, "ThrottleDown"}, {Key::Space, "Fire"}, {Key::Mouse0, "Fire"},
                          {'q', "ChangeWeapon"}, {Key::Tab, "ChangeWeapon"}, {'e', "DropMines"},
                          {'m', "Mute"},         {'a', "TurnLeft"},       {Key::Left, "TurnLeft"},
                          {'d', "TurnRight"},    {Key::Right, "TurnRight"}, {Key::Escape, "Pause"},
                          {'p', "Pause"},        {Key::PadStart, "Pause"}};
    for (const Case& c : cases) {
        // Starts a fresh frame for each row, so the press seen is the row's own and not one left
        // from the row before.
        input().BeginFrame();
        input().SetKey(c.key, true);
        input().ApplyBindings();
        EXPECT_TRUE(input().GetButton(c.button)) << c.key;
        EXPECT_TRUE(input().GetButtonDown(c.button)) << c.key;
        input().SetKey(c.key, false);
        // A button follows its keys only when the bindings are applied, so the release needs its
        // own pass. Without it, "ThrottleUp" would still be held from 'w' when the row for Key::Up
        // expects a new press.
        input().ApplyBindings();
        EXPECT_FALSE(input().GetButton(c.button)) << c.key;
    }
}

TEST_F(InputTest, ButtonStaysHeldWhileAnyOfItsKeysIs) {
    input().SetKey('w', true);
    input().SetKey(Key::Up, true);
    input().ApplyBindings();
    // Ends the frame of the first press. In the next one 'w' is let go while Key::Up stays down,
    // so the button never rises and no second press may be reported.
    input().BeginFrame();
    input().SetKey('w', false);
    input().ApplyBindings();
    EXPECT_TRUE(input().GetButton("ThrottleUp"));
    EXPECT_FALSE(input().GetButtonDown("ThrottleUp"));  // still the same press
}

TEST_F(InputTest, TheGameCanReplaceTheBindings) {
    // Clear drops the default bindings as well, so Space no longer fires; binding 'f' alone would
    // have added a key to "Fire" and left Space working.
    input().Bindings().Clear();
    input().Bindings().Bind("Fire", 'f');
    input().SetKey(Key::Space, true);
    input().ApplyBindings();
    EXPECT_FALSE(input().GetButton("Fire"));
    input().SetKey('f', true);
    input().ApplyBindings();
    EXPECT_TRUE(input().GetButton("Fire"));
}

}  // namespace
}  // namespace sh::test

namespace sh::test {
namespace {

// A held key is one press (what holding does over time is the reader's); a swallowed key waits
// for its release.
TEST_F(InputTest, HeldKeysPressOnceAndSwallowedKeysWaitForTheirRelease) {
    std::vector<int> pressedFrames;
    input().SetKey('w', true);
    for (int frame = 0; frame < 30; ++frame) {
        input().ApplyBindings();
        if (input().GetButtonDown("ThrottleUp")) pressedFrames.push_back(frame);
        // The frame ends after the press has been read. The key is never released, so in the 29
        // frames that follow the button is held but not newly pressed.
        input().BeginFrame();
    }
    EXPECT_EQ(pressedFrames, (std::vector<int>{0}));

    input().SetKey(Key::Space, true);
    // The key stays physically down, but its bound button reads as up until the key has been
    // released and pressed again.
    input().Swallow(Key::Space);  // taken by a dialog
    input().ApplyBindings();
    EXPECT_FALSE(input().GetButton("Fire"));
    // Release and new press come with no frame between them, and that is enough to end the
    // swallowing.
    input().SetKey(Key::Space, false);
    input().SetKey(Key::Space, true);
    input().ApplyBindings();
    EXPECT_TRUE(input().GetButton("Fire"));
    // Passing true holds back the bound button even though Space is down and no longer swallowed.
    input().ApplyBindings(true);  // a dialog is up
    EXPECT_FALSE(input().GetButton("Fire"));
}

// The mouse points for the flight once it moves a few pixels or presses, until a key, a pad, a
// touch or a press on a widget; appearing and jittering are not moving, and in a frame in which it
// moved it points whatever else was used.
TEST(InputInUse, TheMousePointsFromItsMoveUntilAnotherInputOrAWidgetPress) {
    // One Input lives through all the steps, so each row starts from the state the rows before it
    // left. Adding or moving a row can change the results of later ones.
    Input in;
    struct Step {
        const char* what;
        std::function<void(Input&)> act;
        bool points;
    };
    // Movement adds up from where the mouse appeared, not from its last report: (103, 101) is
    // about 3.2 pixels from (100, 100) and is jitter, (104, 101) is about 4.1 and counts, though
    // that last step is one pixel. The stick row begins a frame of its own after moving the mouse;
    // without that, the move would fall in the same frame as the stick and the mouse would still
    // point.
    const Step steps[] = {
        {"appears", [](Input& i) { i.SetMouse(true, {100, 100}); }, false},
        {"jitters", [](Input& i) { i.SetMouse(true, {103, 101}); }, false},
        {"moves", [](Input& i) { i.SetMouse(true, {104, 101}); }, true},
        {"a key", [](Input& i) { i.SetKey('a', true); }, false},
        {"rests", [](Input& i) { i.SetMouse(true, {104, 101}); }, false},
        {"moves, then a key", [](Input& i) { i.SetMouse(true, {110, 101}); i.SetKey('d', true); }, true},
        {"a touch", [](Input& i) { i.SetTouches({Touch{0, {5, 5}, {0, 0}}}); }, false},
        {"moves", [](Input& i) { i.SetTouches({}); i.SetMouse(true, {110, 120}); }, true},
        {"presses a widget", [](Input& i) { i.SetMouseButton(0, true); i.MousePressedWidget(); }, false},
        {"rests there", [](Input& i) { i.SetMouseButton(0, false); i.SetMouse(true, {110, 120}); }, false},
        {"a stick", [](Input& i) { i.SetMouse(true, {200, 120}); i.BeginFrame(); i.SetAxis("JoystickX", 0.9f); }, false},
        {"presses off the widgets", [](Input& i) { i.SetMouseButton(0, true); }, true},
        {"goes", [](Input& i) { i.SetMouse(false, {}); }, false},
    };
    for (const Step& step : steps) {
        // Closes the frame in which the mouse may have moved, so a move in one row can't outrank
        // the key or touch of the next.
        in.BeginFrame();
        step.act(in);
        EXPECT_EQ(in.MousePoints(), step.points) << step.what;
    }
}

// The input in use is what was used last; the platform's guess holds only until then, and a
// mouse the page reports without anyone using it (a phone's browser) changes nothing.
TEST(InputInUse, IsTheKindUsedLastAndTheGuessOnlyBeforeThat) {
    Input in;
    EXPECT_EQ(in.LastDevice(), InputDevice::None);
    in.AssumeDevice(InputDevice::Touch);
    // The mouse only appears here, which is not use, so the touch guess stands.
    in.SetMouse(true, {10, 10});
    EXPECT_EQ(in.LastDevice(), InputDevice::Touch);
    in.SetKey('w', true);
    EXPECT_EQ(in.LastDevice(), InputDevice::Keyboard);
    in.AssumeDevice(InputDevice::Touch);  // too late: a key was pressed
    EXPECT_EQ(in.LastDevice(), InputDevice::Keyboard);
    in.SetTouches({Touch{0, {5, 5}, {0, 0}}});
    EXPECT_EQ(in.LastDevice(), InputDevice::Touch);
    in.SetMouseButton(0, true);
    EXPECT_EQ(in.LastDevice(), InputDevice::Mouse);
    // The tilt that counts as use lies between 0.4 and 0.9; a small reading must not take over
    // from the mouse.
    in.SetAxis("JoystickX", 0.4f);  // a resting stick is not a gamepad in use
    EXPECT_EQ(in.LastDevice(), InputDevice::Mouse);
    in.SetAxis("JoystickX", 0.9f);
    EXPECT_EQ(in.LastDevice(), InputDevice::Gamepad);
    in.SetMouse(true, {40, 10});  // moved well away from where it appeared
    EXPECT_EQ(in.LastDevice(), InputDevice::Mouse);
    // 'w' has been down since its first press, so it is let go first to make the next line a new
    // press.
    in.SetKey('w', false);
    in.SetKey('w', true);
    EXPECT_EQ(in.LastDevice(), InputDevice::Keyboard);
}

TEST(RadialDeadZone, CentreIsStillAndFullTiltStaysFull) {
    struct Case {
        Vec2 stick, expected;
    };
    // The values fit a dead zone of 0.15 with the rest stretched to full range: 0.575 gives (0.575
    // - 0.15) / 0.85 = 0.5. The test is on length, so (0.1, 0.1), about 0.141 long, is still. (1,
    // 1) is longer than 1 and is cut to unit length with its direction kept, and a NaN on one axis
    // stills both.
    for (const Case& c : {Case{{0.1f, 0.1f}, {0, 0}}, Case{{0.15f, 0}, {0, 0}}, Case{{1, 0}, {1, 0}},
                          Case{{0, -0.575f}, {0, -0.5f}}, Case{{1, 1}, {0.70710678f, 0.70710678f}},
                          Case{{NAN, 0.5f}, {0, 0}}}) {
        const Vec2 out = RadialDeadZone(c.stick);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
}

}  // namespace
}  // namespace sh::test
