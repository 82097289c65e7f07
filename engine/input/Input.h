// Input service: touches, the mouse, named input buttons and axes, keys by key code, the attached
// gamepads and on-screen virtual buttons. Every source is written by the platform once a frame
// (desktop: from SDL; headless and tests: scripted) and read by the game.
//
// "Pressed this frame" is true in exactly the frame in which a button went from up to down:
// BeginFrame clears it, and setting a button down that was up raises it.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/InputBindings.h"

namespace sh {

// Key codes. Letters and digits are their lower-case ASCII codes; mouse buttons are 323 to 325;
// gamepad buttons 0 to 19 are 330 to 349.
namespace Key {
constexpr int Backspace = 8;
constexpr int Delete = 127;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Return = 13;
constexpr int Tab = 9;
constexpr int Up = 273;
constexpr int Down = 274;
constexpr int Right = 275;
constexpr int Left = 276;
constexpr int RightShift = 303;
constexpr int LeftShift = 304;
constexpr int RightControl = 305;
constexpr int LeftControl = 306;
constexpr int RightAlt = 307;
constexpr int LeftAlt = 308;
constexpr int F1 = 282;  // F1 to F12 are 282 to 293
constexpr int F11 = 292;
constexpr int Mouse0 = 323;  // left, then right and middle
constexpr int MouseButton(int n) { return Mouse0 + n; }
constexpr int JoystickButton0 = 330;
constexpr int JoystickButtonCount = 20;
constexpr int JoystickButton(int n) { return JoystickButton0 + n; }
// The gamepad layout every platform reports a recognised controller in (buttons by their place on
// a standard pad, whatever the device numbers them): the menus navigate by these.
constexpr int PadA = JoystickButton(0);
constexpr int PadB = JoystickButton(1);
constexpr int PadX = JoystickButton(2);
constexpr int PadY = JoystickButton(3);
constexpr int PadBack = JoystickButton(4);
constexpr int PadStart = JoystickButton(6);
constexpr int PadLeftShoulder = JoystickButton(9);
constexpr int PadRightShoulder = JoystickButton(10);
constexpr int PadUp = JoystickButton(11);
constexpr int PadDown = JoystickButton(12);
constexpr int PadLeft = JoystickButton(13);
constexpr int PadRight = JoystickButton(14);
}  // namespace Key

// The left stick's axes in that layout ("JoystickX" right positive, "JoystickY" down positive).
constexpr const char* kStickX = "JoystickX";
constexpr const char* kStickY = "JoystickY";

// A stick's two axes with a radial dead zone: inside `deadZone` of the centre it reads 0, beyond it
// the distance is rescaled so the edge of the zone is 0 and full tilt still 1, direction kept.
Vec2 RadialDeadZone(Vec2 stick, float deadZone = 0.15f);

// The kind of input the player used last: the screens show hints for that one.
enum class InputDevice { None, Keyboard, Mouse, Touch, Gamepad };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // screen pixels, origin bottom-left
    Vec2 deltaPosition{0.0f};  // movement since the last frame
    bool onWidget = false;     // on a widget that takes input: the touch belongs to the screen, not the flight
};

class Input {
public:
    // Game-facing queries.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }
    bool MousePresent() const { return mousePresent_; }
    Vec2 MousePosition() const { return mousePosition_; }  // origin bottom-left
    bool MouseOnWidget() const { return mouseOnWidget_; }   // over a widget that takes input
    bool MouseButton(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool MouseButtonDown(int button) const { return button >= 0 && button < 3 && mousePressed_[button]; }
    float MouseWheel() const { return mouseWheel_; }  // notches turned this frame, away from the user positive

    bool GetButton(std::string_view name) const { return Held(buttons_, name); }
    bool GetButtonDown(std::string_view name) const { return Pressed(buttons_, name); }
    float GetAxis(std::string_view name) const;
    bool GetKey(int keyCode) const { return keysHeld_.count(keyCode) > 0; }
    bool GetKeyDown(int keyCode) const { return keysPressed_.count(keyCode) > 0; }
    const std::vector<std::string>& GamepadNames() const { return gamepadNames_; }
    // The input in use: the kind used last (a key, mouse button or gamepad button going down, the
    // mouse moved by kMouseTravel, a touch, a stick tilted past half), and before any was used the
    // platform's guess (AssumeDevice).
    InputDevice LastDevice() const { return lastDevice_; }
    // The mouse points for the flight: it is present and was moved or pressed off the widgets since
    // a key, a pad or a touch was last used and since it last pressed a widget. In a frame in which
    // it moved it points whatever else was used. A mouse that only appeared, or rests where it
    // pressed a widget, does not point until it moves.
    bool MousePoints() const { return mousePresent_ && mousePoints_; }
    static constexpr float kMouseTravel = 4.0f;  // pixels from where it rested: less is a jitter
    bool VirtualButton(std::string_view name) const { return Held(virtualButtons_, name); }
    bool VirtualButtonDown(std::string_view name) const { return Pressed(virtualButtons_, name); }

    // Platform- and test-facing writers.
    void BeginFrame();  // clears the pressed-this-frame flags and the touch movements
    void SetTouches(std::vector<Touch> touches) {
        if (!touches.empty()) Used(InputDevice::Touch);
        touches_ = std::move(touches);
    }
    // The mouse as the platform has it this frame. Appearing is not moving; leaving by kMouseTravel
    // the place where it rested is using it.
    void SetMouse(bool present, Vec2 position);
    // A press of the mouse landed on a widget: the mouse rests there until it moves again.
    void MousePressedWidget() {
        mousePoints_ = false;
        mouseRest_ = mousePosition_;
    }
    // The platform's guess at the input in use before any is used: a touch screen for a phone's
    // page, the mouse on a desktop. Ignored once something was used.
    void AssumeDevice(InputDevice device) {
        if (!used_) lastDevice_ = device;
    }
    void SetMouseButton(int button, bool down);  // also the key Key::MouseButton(button)
    void AddMouseWheel(float notches) { mouseWheel_ += notches; }
    void SetButton(std::string_view name, bool down) { Set(buttons_, name, down); }
    void SetAxis(std::string_view name, float value) {
        if (value > 0.5f || value < -0.5f) Used(InputDevice::Gamepad);
        axes_[std::string(name)] = value;
    }
    void SetKey(int keyCode, bool down);
    void SetGamepadNames(std::vector<std::string> names) { gamepadNames_ = std::move(names); }
    void SetVirtualButton(std::string_view name, bool down) { Set(virtualButtons_, name, down); }
    void ReleaseAll();  // every button, key and virtual button up, no touches (focus lost)
    // Set by the widget input of each frame (see engine/ui/WidgetInput.h).
    void SetMouseOnWidget(bool on) { mouseOnWidget_ = on; }
    void SetTouchOnWidget(int index, bool on) { touches_.at(static_cast<size_t>(index)).onWidget = on; }
    // A swallowed key was taken by the screens (a click, a dialog's key): the bindings ignore it until
    // it is released.
    void Swallow(int keyCode) {
        if (GetKey(keyCode)) swallowed_.insert(keyCode);
    }
    void SwallowHeldKeys() { swallowed_.insert(keysHeld_.begin(), keysHeld_.end()); }
    bool KeyForBindings(int keyCode) const { return GetKey(keyCode) && swallowed_.count(keyCode) == 0; }
    const std::set<int>& KeysPressed() const { return keysPressed_; }  // went down this frame
    const std::set<int>& KeysHeld() const { return keysHeld_; }
    const std::map<std::string, float, std::less<>>& Axes() const { return axes_; }  // every axis set
    // The input settings: keys that hold the named buttons. ApplyBindings sets the buttons from
    // the keys as they are now, once a frame after the keys were read; blocked (a dialog is up), it
    // holds every bound button up.
    InputBindings& Bindings() { return bindings_; }
    void ApplyBindings(bool blocked = false) { bindings_.Apply(*this, blocked); }

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
    };
    using ButtonMap = std::map<std::string, ButtonState, std::less<>>;
    void Used(InputDevice device);
    static bool Held(const ButtonMap& m, std::string_view name);
    static bool Pressed(const ButtonMap& m, std::string_view name);
    static void Set(ButtonMap& m, std::string_view name, bool down);

    std::vector<Touch> touches_;
    bool mousePresent_ = false;
    Vec2 mousePosition_{0.0f};
    bool mouseOnWidget_ = false;
    bool mousePoints_ = false;     // see MousePoints
    bool mouseMoved_ = false;      // moved by kMouseTravel in this frame
    Vec2 mouseRest_{0.0f};         // where the mouse last rested: it moves once it leaves by kMouseTravel
    bool mouseDown_[3] = {false, false, false};
    bool mousePressed_[3] = {false, false, false};
    float mouseWheel_ = 0.0f;
    ButtonMap buttons_;
    ButtonMap virtualButtons_;
    std::map<std::string, float, std::less<>> axes_;
    std::set<int> keysHeld_;
    std::set<int> keysPressed_;
    std::set<int> swallowed_;
    std::vector<std::string> gamepadNames_;
    InputDevice lastDevice_ = InputDevice::None;
    bool used_ = false;  // some input was used: the guess no longer counts
    InputBindings bindings_ = InputBindings::Defaults();
};

}  // namespace sh
