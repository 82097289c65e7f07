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
    for (auto& [id, pad] : pads_) SDL_JoystickClose(pad);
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
        const char* name = SDL_JoystickName(pad);
        names.emplace_back(name ? name : "");
    }
    input_.SetGamepadNames(std::move(names));
}

void SdlInput::Handle(const SDL_Event& event, bool pointerOnWidget) {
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
                // A press on a widget belongs to the widget: it still holds on-screen buttons, but
                // must not also act through the key bindings (a click on STORE must not fire).
                if (down && pointerOnWidget && button >= 0) input_.SetKey(Key::MouseButton(button), false);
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
            if (SDL_Joystick* pad = SDL_JoystickOpen(event.jdevice.which)) {
                pads_[SDL_JoystickInstanceID(pad)] = pad;
                RefreshGamepadNames();
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            if (auto it = pads_.find(event.jdevice.which); it != pads_.end()) {
                SDL_JoystickClose(it->second);
                pads_.erase(it);
                // A pad pulled out mid-press must not leave its buttons or stick held.
                for (int b = 0; b < Key::JoystickButtonCount; ++b) input_.SetKey(Key::JoystickButton(b), false);
                for (const char* axis : kAxisNames) input_.SetAxis(axis, 0.0f);
                RefreshGamepadNames();
            }
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (event.jbutton.button < Key::JoystickButtonCount)
                input_.SetKey(Key::JoystickButton(event.jbutton.button), event.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYAXISMOTION:
            if (event.jaxis.axis < kAxisCount)
                input_.SetAxis(kAxisNames[event.jaxis.axis], std::clamp(event.jaxis.value / 32767.0f, -1.0f, 1.0f));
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
    input_.ApplyBindings();
}

}  // namespace sh::desktop
