#include "engine/platform/desktop/SdlInput.h"

#include <algorithm>

namespace sh::desktop {

namespace {

constexpr const char* kAxisNames[] = {"JoystickX", "JoystickY", "3rdAxis", "4thAxis", "5thAxis", "6thAxis"};
constexpr int kAxisCount = 6;

// SDL's key codes for printable keys are their (lower-case) ASCII codes, as are the engine's.
int KeyCode(SDL_Keycode key) {
    if (key > 0 && key < 128) return key;
    if (key >= SDLK_F1 && key <= SDLK_F12) return Key::F1 + (key - SDLK_F1);
    switch (key) {
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_LEFT: return Key::Left;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return -1;
    }
}

int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
        else SDL_JoystickClose(pad.joystick);
    }
}

void SdlInput::Open(int deviceIndex) {
    Pad pad;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        pad.joystick = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
    } else {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (!pad.joystick) return;
    pads_[SDL_JoystickInstanceID(pad.joystick)] = pad;
    RefreshGamepadNames();
}

void SdlInput::Close(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    else SDL_JoystickClose(it->second.joystick);
    pads_.erase(it);
    // A pad pulled out mid-press must not leave its buttons or stick held.
    for (int b = 0; b < Key::JoystickButtonCount; ++b) input_.SetKey(Key::JoystickButton(b), false);
    for (const char* axis : kAxisNames) input_.SetAxis(axis, 0.0f);
    RefreshGamepadNames();
}

void SdlInput::SetAxis(Pad& pad, int axis, float value) {
    if (axis < 0 || axis >= kAxisCount) return;
    pad.axes[axis] = std::clamp(value, -1.0f, 1.0f);
    // Sticks are the axis pairs 0/1 and, on a known layout, 2/3; a lone axis (a trigger) is as read.
    const int first = axis & ~1;
    if (first == 0 || (first == 2 && pad.controller)) {
        const Vec2 stick = RadialDeadZone({pad.axes[first], pad.axes[first + 1]});
        input_.SetAxis(kAxisNames[first], stick.x);
        input_.SetAxis(kAxisNames[first + 1], stick.y);
    } else {
        input_.SetAxis(kAxisNames[axis], pad.axes[axis]);
    }
}

Vec2 SdlInput::FromWindow(float x, float y) const {
    const Vec2 scale = drawable_ / window_;
    return {x * scale.x, drawable_.y - y * scale.y};
}

void SdlInput::BeginFrame(Vec2 window, Vec2 drawable) {
    window_ = glm::max(window, Vec2(1.0f));
    drawable_ = glm::max(drawable, Vec2(1.0f));
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    for (Finger& f : fingers_) f.touch.deltaPosition = Vec2(0.0f);
}

void SdlInput::FingerDown(SDL_FingerID id, Vec2 at) {
    // Fingers are numbered from 0 up, reusing the lowest number no finger holds.
    int number = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touch.fingerId == number; }))
        ++number;
    fingers_.push_back({id, Touch{number, at, Vec2(0.0f)}});
}

void SdlInput::FingerMoved(SDL_FingerID id, Vec2 at) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.lifted) {
            f.touch.deltaPosition += at - f.touch.position;
            f.touch.position = at;
        }
}

void SdlInput::FingerUp(SDL_FingerID id) {
    for (Finger& f : fingers_)
        if (f.id == id) f.lifted = true;
}

void SdlInput::RefreshGamepadNames() {
    std::vector<std::string> names;
    for (auto& [id, pad] : pads_) {
        const char* name = SDL_JoystickName(pad.joystick);
        names.emplace_back(name ? name : "");
    }
    input_.SetGamepadNames(std::move(names));
}

void SdlInput::Handle(const SDL_Event& event) {
    const auto known = [this](SDL_JoystickID id) {
        auto it = pads_.find(id);
        return it != pads_.end() && it->second.controller;
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = KeyCode(event.key.keysym.sym);
            if (code >= 0 && !event.key.repeat) input_.SetKey(code, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, reported as a touch
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const int button = MouseButtonIndex(event.button.button);
            if (!mouseIsFinger_) {
                input_.SetMouseButton(button, down);
            } else if (button == 0) {
                if (down) FingerDown(kMouseFinger, FromWindow(event.button.x, event.button.y));
                else FingerUp(kMouseFinger);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (mouseIsFinger_ && event.motion.which != SDL_TOUCH_MOUSEID)
                FingerMoved(kMouseFinger, FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            FingerDown(event.tfinger.fingerId, FromWindow(event.tfinger.x * window_.x, event.tfinger.y * window_.y));
            break;
        case SDL_FINGERMOTION:
            FingerMoved(event.tfinger.fingerId, FromWindow(event.tfinger.x * window_.x, event.tfinger.y * window_.y));
            break;
        case SDL_FINGERUP:
            FingerUp(event.tfinger.fingerId);
            break;
        case SDL_JOYDEVICEADDED:
            Open(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            Close(event.jdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The controller's buttons are numbered as the engine's layout (Key::PadA is 0 ...).
            if (event.cbutton.button < Key::JoystickButtonCount)
                input_.SetKey(Key::JoystickButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto it = pads_.find(event.caxis.which); it != pads_.end())
                SetAxis(it->second, event.caxis.axis, event.caxis.value / 32767.0f);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (!known(event.jbutton.which) && event.jbutton.button < Key::JoystickButtonCount)
                input_.SetKey(Key::JoystickButton(event.jbutton.button), event.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYAXISMOTION:
            if (auto it = pads_.find(event.jaxis.which); it != pads_.end() && !it->second.controller)
                SetAxis(it->second, event.jaxis.axis, event.jaxis.value / 32767.0f);
            break;
        case SDL_JOYHATMOTION:
            if (!known(event.jhat.which) && event.jhat.hat == 0) {
                input_.SetKey(Key::PadUp, event.jhat.value & SDL_HAT_UP);
                input_.SetKey(Key::PadDown, event.jhat.value & SDL_HAT_DOWN);
                input_.SetKey(Key::PadLeft, event.jhat.value & SDL_HAT_LEFT);
                input_.SetKey(Key::PadRight, event.jhat.value & SDL_HAT_RIGHT);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_.ReleaseAll();
                fingers_.clear();
            }
            break;
        default:
            break;
    }
}

void SdlInput::EndFrame() {
    std::vector<Touch> touches;
    for (const Finger& f : fingers_) touches.push_back(f.touch);
    input_.SetTouches(std::move(touches));
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    input_.SetMouse(!mouseIsFinger_, FromWindow(static_cast<float>(x), static_cast<float>(y)));
}

}  // namespace sh::desktop
