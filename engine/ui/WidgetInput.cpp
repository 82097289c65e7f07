/*
 * Turns one frame's mouse, touch, key and gamepad state into presses on the visible widgets, and
 * tells the input which of it the screens have used. Route builds one WidgetStack and runs the
 * steps in order: pointers, on-screen buttons, navigation of the top layer, then the key bindings,
 * held back while a layer is shown. Between frames, captures_ remembers where each pointer went
 * down and the stick counter paces repeats, while acted_ lasts one Route call and records that
 * something was pressed. PointerAt, Click and Slide reach widgets by entity name instead, without
 * captures.
 */
#include "engine/ui/WidgetInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace sh {

namespace {

constexpr int kMouse = -1000;          // the mouse's pointer id, beside the touches' finger ids
// Below this on both axes the stick counts as centred, so the next push moves at once.
constexpr float kStickThreshold = 0.5f;
constexpr int kStickFirstRepeat = 24;  // frames (0.4 s) before a held stick moves again
constexpr int kStickRepeat = 9;        // then every 0.15 s
constexpr float kSliderKeyStep = 0.1f; // of the slider's range per key press

// Pointers count y up from the bottom, widget rectangles down from the top.
Vec2 TopLeft(const Screen& screen, Vec2 p) { return {p.x, static_cast<float>(screen.height) - p.y}; }

// Sets `slider` from a pointer at `at` (bottom-left origin); taller than wide runs bottom to top.
void Drag(Slider& slider, const Screen& screen, Vec2 at) {
    // Checked on every call, since a slider can be disabled or hidden while a pointer still holds
    // it.
    if (!slider.interactable || !slider.Visible()) return;
    const Rect r = slider.ScreenRect(screen);
    const Vec2 p = TopLeft(screen, at);
    // With y down, a vertical slider measures from its bottom edge: r.y 100, height 200 and p.y
    // 150 give (300 - 150) / 200 = 0.75. A square one runs left to right.
    const float t = r.height > r.width ? (r.y + r.height - p.y) / r.height : (p.x - r.x) / r.width;
    slider.SetValue(slider.minValue + std::clamp(t, 0.0f, 1.0f) * (slider.maxValue - slider.minValue));
}

void HoldVirtualButtons(const Scene& scene, const WidgetStack& stack, const Screen& screen, Input& input);

bool AnyPressed(const Input& input, std::initializer_list<int> keys) {
    return std::any_of(keys.begin(), keys.end(), [&input](int k) { return input.GetKeyDown(k); });
}

}  // namespace

// A slider falls through both casts: its value changes only by dragging, by the arrows or by
// Slide.
void WidgetInput::Activate(Widget& widget) {
    if (auto* button = dynamic_cast<Button*>(&widget)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        toggle->Press();
    }
}

void WidgetInput::Route(Scene* scene, const Screen& screen, Input& input) {
    if (!scene) {
        input.ApplyBindings();
        return;
    }
    acted_ = false;
    // The stack is kept for the whole frame, so a dialog opened by a click below gets its first
    // keys on the next one.
    const WidgetStack stack = WidgetStack::Of(*scene);
    RoutePointers(stack, screen, input);
    HoldVirtualButtons(*scene, stack, screen, input);
    if (stack.top) {
        input.SwallowHeldKeys();  // the dialog's keys, even one that closes it, are not the bindings'
        Navigate(stack, screen, input);
    }
    // A press may have opened or closed a dialog; the bindings follow the screens as they now are.
    const bool blocked = acted_ ? WidgetStack::AnyLayerShown(*scene) : stack.top != nullptr;
    // Also covers a layer opened during this call, when stack.top was null and the branch above
    // was skipped.
    if (blocked) input.SwallowHeldKeys();
    input.ApplyBindings(blocked);
}

void WidgetInput::Press(int pointer, Vec2 at, const WidgetStack& stack, const Screen& screen) {
    Widget* hit = stack.At(screen, at);
    // Stored even when nothing was hit: the empty capture marks the pointer as down, so sliding
    // onto a button later does not press it.
    captures_[pointer] = {Ref<Widget>(hit), at};
    if (!hit) return;
    if (stack.top && Focusable(*hit)) stack.top->SetFocus(hit);
    if (auto* slider = dynamic_cast<Slider*>(hit)) Drag(*slider, screen, at);
}

void WidgetInput::Release(int pointer, Vec2 at, const WidgetStack& stack, const Screen& screen) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    const Capture capture = it->second;
    // Erased before Activate, so whatever the click runs finds the pointer already released.
    captures_.erase(it);
    Widget* pressed = capture.widget.Get();
    // Letting go anywhere but on the widget first pressed cancels the press.
    if (pressed && stack.At(screen, at) == pressed) {
        acted_ = true;
        Activate(*pressed);
    }
}

void WidgetInput::RoutePointers(const WidgetStack& stack, const Screen& screen, Input& input) {
    const auto follow = [&](int pointer, Vec2 at) {
        Capture& capture = captures_[pointer];
        capture.at = at;
        // There is no hit test here, so a slider keeps following a pointer that has left it.
        if (auto* slider = dynamic_cast<Slider*>(capture.widget.Get())) Drag(*slider, screen, at);
    };

    // The mouse: a press and a release may both fall in one frame (a quick click).
    const bool mouseDown = input.MousePresent() && input.MouseButton(0);
    const bool mousePressed = input.MousePresent() && input.MouseButtonDown(0);
    const Vec2 mouse = input.MousePosition();
    // A press that landed on a widget keeps the mouse to the screens until released (a slider
    // dragged past its end must not start steering), and after it the mouse rests until it moves.
    const auto heldByWidget = [this] { return captures_.count(kMouse) && captures_[kMouse].widget; };
    // A button already down without a capture counts as a new press. A quick click has
    // mousePressed set and mouseDown clear, so it is pressed here and released below in the same
    // frame.
    if (mousePressed || (mouseDown && !captures_.count(kMouse))) {
        Press(kMouse, mouse, stack, screen);
        if (heldByWidget()) input.MousePressedWidget();
    } else if (mouseDown) {
        follow(kMouse, mouse);
    }
    // Must come before Release, which drops the capture: the frame of the release is swallowed
    // too.
    if (heldByWidget()) input.Swallow(Key::MouseButton(0));
    if (!mouseDown) Release(kMouse, mouse, stack, screen);
    input.SetMouseOnWidget(input.MousePresent() && (heldByWidget() || stack.At(screen, mouse) != nullptr));

    // Touches: a finger is down while it is listed; it is released when it is no longer listed.
    const std::vector<Touch> touches = input.Touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& t = touches[i];
        if (!captures_.count(t.fingerId)) Press(t.fingerId, t.position, stack, screen);
        else follow(t.fingerId, t.position);
        // The input is told by index in the touch list, while captures go by finger id.
        input.SetTouchOnWidget(static_cast<int>(i), captures_[t.fingerId].widget || stack.At(screen, t.position));
    }
    // A lifted finger was last seen where its capture was last followed.
    std::vector<std::pair<int, Vec2>> lifted;
    // Collected first, because Release erases from captures_ and would upset this loop.
    for (const auto& [pointer, capture] : captures_) {
        const bool listed = std::any_of(touches.begin(), touches.end(), [p = pointer](const Touch& t) { return t.fingerId == p; });
        if (pointer != kMouse && !listed) lifted.emplace_back(pointer, capture.at);
    }
    for (const auto& [pointer, at] : lifted) Release(pointer, at, stack, screen);
}

bool WidgetInput::StickMoved(const Input& input, FocusMove& move) {
    const float x = input.GetAxis(kStickX);
    const float y = input.GetAxis(kStickY);
    if (std::max(std::abs(x), std::abs(y)) < kStickThreshold) {
        stickFrames_ = 0;
        return false;
    }
    // The larger axis wins and a tie goes to the vertical; positive y means down.
    const FocusMove now = std::abs(x) > std::abs(y) ? (x > 0 ? FocusMove::Right : FocusMove::Left)
                                                    : (y > 0 ? FocusMove::Down : FocusMove::Up);
    if (now != stickMove_) stickFrames_ = 0;
    stickMove_ = now;
    const int held = stickFrames_++;
    move = now;
    // A stick held one way moves on counts 0, 24, 33, 42 and so on; a change of direction starts
    // again at 0.
    return held == 0 || (held >= kStickFirstRepeat && (held - kStickFirstRepeat) % kStickRepeat == 0);
}

void WidgetInput::Navigate(const WidgetStack& stack, const Screen& screen, Input& input) {
    ModalLayer& layer = *stack.top;
    std::vector<Widget*> focusable;
    for (Widget* w : stack.topWidgets)
        if (Focusable(*w)) focusable.push_back(w);
    Widget* focus = layer.Focus();
    // A remembered widget that has since been hidden or disabled loses the focus to the first in
    // reading order.
    if (focus && std::find(focusable.begin(), focusable.end(), focus) == focusable.end()) focus = nullptr;
    if (!focus) focus = MoveFocus(focusable, nullptr, FocusMove::Next, screen);

    // A layer that leaves the pad to its screen (a gamepad capture page) navigates by keys alone.
    const bool pad = layer.padNavigates;
    const auto pressed = [&](int key, int padKey) { return input.GetKeyDown(key) || (pad && input.GetKeyDown(padKey)); };
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    FocusMove stick = FocusMove::Next;
    const bool stickMoved = pad && StickMoved(input, stick);
    // Later lines overrule earlier ones: keys and D-pad beat the stick, and arrows beat Tab.
    std::optional<FocusMove> move;
    if (stickMoved) move = stick;
    if (input.GetKeyDown(Key::Tab)) move = shift ? FocusMove::Previous : FocusMove::Next;
    if (pressed(Key::Up, Key::PadUp)) move = FocusMove::Up;
    if (pressed(Key::Down, Key::PadDown)) move = FocusMove::Down;
    if (pressed(Key::Left, Key::PadLeft)) move = FocusMove::Left;
    if (pressed(Key::Right, Key::PadRight)) move = FocusMove::Right;

    auto* slider = dynamic_cast<Slider*>(focus);
    // On a slider, left and right change the value, so only Tab, up and down leave it.
    if (move && slider && (*move == FocusMove::Left || *move == FocusMove::Right)) {
        float step = (slider->maxValue - slider->minValue) * kSliderKeyStep;
        // A range of 0 to 4 gives 0.4, which rounds to 0 and would never move; the minimum makes
        // it 1.
        if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
        slider->SetValue(slider->Value() + (*move == FocusMove::Right ? step : -step));
    } else if (move) {
        focus = MoveFocus(focusable, focus, *move, screen);
    }
    // Stored before any press, so a click that sets another focus is not overwritten.
    layer.SetFocus(focus);

    // Acts on the focus after this frame's move, and wins over cancel when both are pressed.
    if (focus && (input.GetKeyDown(Key::Return) || pressed(Key::Space, Key::PadA))) {
        acted_ = true;
        Activate(*focus);
    } else if (input.GetKeyDown(Key::Escape) || (pad && AnyPressed(input, {Key::PadB, Key::PadStart}))) {
        if (Button* cancel = layer.cancelButton.Get()) {
            acted_ = true;
            cancel->Click();
        }
    }
}

std::optional<Vec2> WidgetInput::PointerAt(const Scene& scene, const Screen& screen, std::string_view name) {
    const WidgetStack stack = WidgetStack::Of(scene);
    const std::vector<Widget*>& shown = stack.top ? stack.topWidgets : stack.drawOrder;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if ((*it)->GetEntity().Name() != name) continue;
        const Rect r = (*it)->ScreenRect(screen);
        // Back to bottom-left origin: on a 1080-high screen, r.y 100 and height 40 give y = 1080 -
        // 120 = 960.
        return Vec2(r.x + r.width * 0.5f, static_cast<float>(screen.height) - (r.y + r.height * 0.5f));
    }
    return std::nullopt;
}

bool WidgetInput::Click(Scene& scene, const Screen& screen, std::string_view name) {
    const std::optional<Vec2> centre = PointerAt(scene, screen, name);
    if (!centre) return false;
    const WidgetStack stack = WidgetStack::Of(scene);
    // Presses whatever is uppermost at the centre, which may be another widget covering the named
    // one. True is returned even if nothing there takes the press.
    if (Widget* hit = stack.At(screen, *centre)) {
        if (stack.top && Focusable(*hit)) stack.top->SetFocus(hit);
        Activate(*hit);
    }
    return true;
}

bool WidgetInput::Slide(Scene& scene, std::string_view name, float value) {
    const WidgetStack stack = WidgetStack::Of(scene);
    const std::vector<Widget*>& shown = stack.top ? stack.topWidgets : stack.drawOrder;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        auto* slider = dynamic_cast<Slider*>(*it);
        // Only the name and state are checked, so a slider covered by another widget can still be
        // set.
        if (!slider || slider->GetEntity().Name() != name || !slider->interactable) continue;
        slider->SetValue(value);
        return true;
    }
    return false;
}

void PressVirtualButtons(const Scene& scene, const Screen& screen, Input& input) {
    HoldVirtualButtons(scene, WidgetStack::Of(scene), screen, input);
}

namespace {

void HoldVirtualButtons(const Scene& scene, const WidgetStack& stack, const Screen& screen, Input& input) {
    std::vector<Vec2> pointers;
    for (const Touch& t : input.Touches()) pointers.push_back(t.position);
    if (input.MousePresent() && input.MouseButton(0)) pointers.push_back(input.MousePosition());

    std::map<std::string, bool> held;
    for (Widget* w : scene.Widgets()) {
        auto* b = dynamic_cast<VirtualButtonWidget*>(w);
        if (!b) continue;
        // Makes an entry even for a hidden button, so its name is reported as up. Widgets sharing
        // a name are held when any one of them is.
        bool& down = held[b->buttonName];
        if (down || !stack.TakesInput(*b)) continue;
        // Tests where the pointers are now, not where they went down, so a finger sliding onto the
        // button holds it.
        for (Vec2 p : pointers) down = down || stack.At(screen, p) == b;
    }
    for (const auto& [name, down] : held) input.SetVirtualButton(name, down);
}

}  // namespace

}  // namespace sh
