// What the player's pointers, keys and gamepad do to the screens, once a frame, before the
// simulation: the same code for the desktop, the browser and scripted runs, so a script is held to
// the rule a person is.
//
// Guarantees, by the modal rule of engine/ui/Modal.h:
// - A press lands on the uppermost widget under the pointer that takes input (labels, images and
//   panels are looked through), or on nothing; a
//   button or toggle acts when the pointer that pressed it is released over it; a slider follows
//   the pointer that pressed it. A press on a widget does not also reach the key bindings (a click
//   on a button is not a shot), and the pointer over a widget is flagged so it does not steer.
// - On-screen (virtual) buttons are held while a pointer is on them and they take input.
// - While a dialog is up, its keys move the focus (arrows, Tab, D-pad, left stick), press the
//   focused widget (Enter, Space, A) or press the dialog's cancel button (Escape, B, Start); every
//   key held then is kept from the bindings until released, and the bindings hold their buttons up.
#pragma once
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Types.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Modal.h"

namespace sh {

class Input;
class Scene;
struct Screen;

class WidgetInput {
public:
    // Routes this frame's input; ends by applying the key bindings.
    void Route(Scene* scene, const Screen& screen, Input& input);

    // A click at the centre of the uppermost widget named `name` that takes input, handed to
    // whatever takes input there. False when no such widget is shown.
    static bool Click(Scene& scene, const Screen& screen, std::string_view name);
    // Where that click presses, in pointer coordinates (origin bottom-left): the centre of the
    // uppermost shown widget named `name`. None when no such widget is shown.
    static std::optional<Vec2> PointerAt(const Scene& scene, const Screen& screen, std::string_view name);
    // Sets the slider named `name` that takes input; false when there is none or it is locked.
    static bool Slide(Scene& scene, std::string_view name, float value);
    // A button is clicked, a toggle flips; other widgets take a press without acting.
    static void Activate(Widget& widget);

private:
    struct Capture {
        Ref<Widget> widget;  // none: the press landed on nothing
        Vec2 at{0.0f};
    };
    void RoutePointers(const WidgetStack& stack, const Screen& screen, Input& input);
    void Press(int pointer, Vec2 at, const WidgetStack& stack, const Screen& screen);
    void Release(int pointer, Vec2 at, const WidgetStack& stack, const Screen& screen);
    void Navigate(const WidgetStack& stack, const Screen& screen, Input& input);
    bool StickMoved(const Input& input, FocusMove& move);

    std::map<int, Capture> captures_;  // by pointer: touches by finger id, the mouse as kMouse
    FocusMove stickMove_ = FocusMove::Next;
    int stickFrames_ = 0;  // frames the stick has been held past its threshold
    bool acted_ = false;   // something was pressed this frame (the screens may have changed)
};

// Holds each virtual button exactly while a touch, or the mouse with its left button down, is on one
// of its widgets that takes input; every other virtual button of the scene is released.
void PressVirtualButtons(const Scene& scene, const Screen& screen, Input& input);

}  // namespace sh
