/*
 * Gathers SDL events between BeginFrame and EndFrame into key, button, wheel, touch and mouse
 * state. Keys, mouse buttons and the wheel go to Input as soon as Handle sees them, while fingers
 * and the mouse position wait in members until EndFrame passes them on. BeginFrame has to come
 * before the frame's events, since it sets the sizes and turn used to convert positions and drops
 * the fingers lifted in the frame before. With the mouse as a finger, its left button takes the
 * same path as a touch, under kMouseFinger.
 */
#include "engine/platform/desktop/SdlInput.h"

#include <algorithm>

namespace sh::desktop {

namespace {

// SDL's key codes for printable keys are their (lower-case) ASCII codes, as are the engine's.
int KeyCode(SDL_Keycode key) {
    // The lower bound keeps out SDLK_UNKNOWN, which is 0.
    if (key > 0 && key < 128) return key;
    // SDL numbers F1 to F12 in a row, so SDLK_F3 is 2 past SDLK_F1 and becomes Key::F1 + 2.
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

// SDL counts left, middle, right as 1, 2, 3; here right comes before middle, and other buttons
// give -1.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

SdlInput::SdlInput(Input& input, bool mouseIsFinger, bool touchFirst, bool pointerAttached)
    : input_(input), mouseIsFinger_(mouseIsFinger), mouseSeen_(pointerAttached) {
    input.AssumeDevice(mouseIsFinger || touchFirst ? InputDevice::Touch : InputDevice::Mouse);
    int x = 0;
    int y = 0;
    // An attached mouse that has not moved yet is thus reported where it really is, not at the
    // origin.
    SDL_GetMouseState(&x, &y);
    mouseAt_ = Vec2(static_cast<float>(x), static_cast<float>(y));
}

// SDL scales a touch, and on the web also the mouse, by the canvas's box on the page: on a turned
// page that is the page's upright box, so the point is turned back into the frame first.
Vec2 SdlInput::FromWindow(float x, float y) const {
    // Unturned, with a window of 800x600 and a drawable of 1600x1200, (200, 150) becomes (0.25,
    // 0.25), then (400, 300), and (400, 900) once y counts from the bottom.
    const Vec2 presented = PageToPresented(turn_, Vec2(x, y) / window_) * drawable_;
    return {presented.x, drawable_.y - presented.y};
}

void SdlInput::BeginFrame(Vec2 window, Vec2 drawable, Turn turn) {
    // Sizes of at least 1 keep FromWindow from dividing by zero when the window has no area.
    window_ = glm::max(window, Vec2(1.0f));
    drawable_ = glm::max(drawable, Vec2(1.0f));
    turn_ = turn;
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    for (Finger& f : fingers_) f.touch.deltaPosition = Vec2(0.0f);
}

void SdlInput::FingerDown(SDL_FingerID id, Vec2 at) {
    // Fingers are numbered from 0 up, reusing the lowest number no finger holds.
    int number = 0;
    // A lifted finger holds its number until the next BeginFrame. With 0 and 2 held, the new
    // finger gets 1.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touch.fingerId == number; }))
        ++number;
    fingers_.push_back({id, Touch{number, at, Vec2(0.0f)}});
}

void SdlInput::FingerMoved(SDL_FingerID id, Vec2 at) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.lifted) {
            // Several moves in one frame add up: from x 10 to 14 to 20 leaves a delta of 10.
            f.touch.deltaPosition += at - f.touch.position;
            f.touch.position = at;
        }
}

void SdlInput::FingerUp(SDL_FingerID id) {
    for (Finger& f : fingers_)
        if (f.id == id) f.lifted = true;
}

void SdlInput::Handle(const SDL_Event& event) {
    if (gamepads_.Handle(event)) return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = KeyCode(event.key.keysym.sym);
            // Auto-repeat sends further key-down events for a held key; only the real press and
            // release count.
            if (code >= 0 && !event.key.repeat) input_.SetKey(code, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, reported as a touch
            mouseSeen_ = true;
            mouseAt_ = Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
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
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            mouseSeen_ = true;
            input_.AddMouseWheel(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                                  : event.wheel.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, reported as a touch
            mouseSeen_ = true;
            mouseAt_ = Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (mouseIsFinger_) FingerMoved(kMouseFinger, FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            // SDL gives touches as fractions of the window, so they are scaled up to the window
            // coordinates FromWindow expects.
            FingerDown(event.tfinger.fingerId, FromWindow(event.tfinger.x * window_.x, event.tfinger.y * window_.y));
            break;
        case SDL_FINGERMOTION:
            FingerMoved(event.tfinger.fingerId, FromWindow(event.tfinger.x * window_.x, event.tfinger.y * window_.y));
            break;
        case SDL_FINGERUP:
            FingerUp(event.tfinger.fingerId);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_.ReleaseAll();
                // Later moves or lifts of a finger dropped here find no entry and do nothing.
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
    // The mouse is converted here, not when its event came, so a resting mouse follows a change of
    // window size or turn.
    input_.SetMouse(!mouseIsFinger_ && mouseSeen_, FromWindow(mouseAt_.x, mouseAt_.y));
}

}  // namespace sh::desktop
