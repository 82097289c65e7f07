/*
 * Holds the input state that writers fill once a frame and the game then queries. A press is
 * raised only on the change from up to down, so BeginFrame has to run before the frame's writers.
 * Key presses, mouse travel, touches and tilted axes also pass through Used, which records the
 * last device and decides whether the mouse points.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace sh {

Vec2 RadialDeadZone(Vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (!(length > deadZone)) return Vec2(0.0f);  // also a stick reading that is not a number
    // With a zone of 0.15 a length of 0.575 gives 0.425 / 0.85 = 0.5. The cap at 1 keeps a
    // diagonal longer than 1 from reading above full tilt.
    const float scaled = (std::min(length, 1.0f) - deadZone) / (1.0f - deadZone);
    return stick * (scaled / length);
}

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::BeginFrame() {
    for (auto& [name, state] : buttons_) state.pressed = false;
    for (auto& [name, state] : virtualButtons_) state.pressed = false;
    keysPressed_.clear();
    for (bool& p : mousePressed_) p = false;
    mouseWheel_ = 0.0f;
    mouseMoved_ = false;
    for (Touch& t : touches_) t.deltaPosition = Vec2(0.0f);
}

void Input::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    if (down && !mouseDown_[button]) mousePressed_[button] = true;
    mouseDown_[button] = down;
    SetKey(Key::MouseButton(button), down);
}

void Input::SetKey(int keyCode, bool down) {
    if (down) {
        // The insertion succeeds only for a key that was up, so repeated downs of a held key
        // neither press it again nor change the last device.
        if (keysHeld_.insert(keyCode).second) {
            keysPressed_.insert(keyCode);
            Used(keyCode >= Key::JoystickButton0 ? InputDevice::Gamepad
                 : keyCode >= Key::Mouse0      ? InputDevice::Mouse
                                               : InputDevice::Keyboard);
        }
    } else {
        keysHeld_.erase(keyCode);
        // The swallow ends with the release, so the next press reaches the bindings again.
        swallowed_.erase(keyCode);
    }
}

void Input::SetMouse(bool present, Vec2 position) {
    if (present && !mousePresent_) mouseRest_ = position;  // appearing is not moving
    mousePresent_ = present;
    mousePosition_ = position;
    if (!present) {
        mousePoints_ = false;
    } else if (glm::distance(position, mouseRest_) >= kMouseTravel) {
        // The distance runs from the rest point, not from the last frame, so a steady drift of 1
        // pixel a frame counts as movement on the fourth frame.
        mouseRest_ = position;
        mouseMoved_ = true;
        Used(InputDevice::Mouse);
    }
}

void Input::Used(InputDevice device) {
    lastDevice_ = device;
    used_ = true;
    if (device == InputDevice::Mouse) {
        mousePoints_ = true;
    } else if (!mouseMoved_) {  // a key, pad or touch: the mouse rests where it is until it moves
        mousePoints_ = false;
        mouseRest_ = mousePosition_;
    }
}

void Input::ReleaseAll() {
    for (auto& [name, state] : buttons_) state.held = false;
    for (auto& [name, state] : virtualButtons_) state.held = false;
    keysHeld_.clear();
    swallowed_.clear();
    for (bool& d : mouseDown_) d = false;
    touches_.clear();
}

bool Input::Held(const ButtonMap& m, std::string_view name) {
    auto it = m.find(name);
    return it != m.end() && it->second.held;
}

bool Input::Pressed(const ButtonMap& m, std::string_view name) {
    auto it = m.find(name);
    return it != m.end() && it->second.pressed;
}

void Input::Set(ButtonMap& m, std::string_view name, bool down) {
    auto it = m.find(name);
    if (it == m.end()) it = m.emplace(std::string(name), ButtonState{}).first;
    // Compared before held is overwritten below, or no press would ever be seen.
    if (down && !it->second.held) it->second.pressed = true;
    it->second.held = down;
}

}  // namespace sh
