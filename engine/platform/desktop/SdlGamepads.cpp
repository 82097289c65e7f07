/*
 * Feeds gamepad events into the engine's key and axis state. Handle opens and closes pads as they
 * come and go, and routes button, axis and hat events by whether the pad has a controller layout.
 * The pads are kept by SDL's instance id, but they all write to the same keys and axes, so the
 * last event wins.
 */
#include "engine/platform/desktop/SdlGamepads.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sh::desktop {

namespace {

constexpr const char* kAxisNames[] = {"JoystickX", "JoystickY", "3rdAxis", "4thAxis", "5thAxis", "6thAxis"};
constexpr int kAxisCount = 6;

}  // namespace

SdlGamepads::~SdlGamepads() {
    for (auto& [id, pad] : pads_) {
        // The joystick of a controller belongs to the controller handle, so just one of the two is
        // closed.
        if (pad.controller) SDL_GameControllerClose(pad.controller);
        else SDL_JoystickClose(pad.joystick);
    }
}

void SdlGamepads::Open(int deviceIndex) {
    Pad pad;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        pad.joystick = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
    } else {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
    }
    // A device that fails to open is not recorded.
    if (!pad.joystick) return;
    pads_[SDL_JoystickInstanceID(pad.joystick)] = pad;
    RefreshGamepadNames();
}

void SdlGamepads::Close(SDL_JoystickID id) {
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

// Stores the raw value first, because an event brings one axis while the radial dead zone needs
// both of a stick. Clamping matters at the low end, where -32768 / 32767 falls just below -1.
void SdlGamepads::SetAxis(Pad& pad, int axis, float value) {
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

void SdlGamepads::RefreshGamepadNames() {
    std::vector<std::string> names;
    for (auto& [id, pad] : pads_) {
        const char* name = SDL_JoystickName(pad.joystick);
        // A nameless pad still gets an entry, so the list has one for each open pad, in order of
        // instance id.
        names.emplace_back(name ? name : "");
    }
    input_.SetGamepadNames(std::move(names));
}

// False also for an id that is not open.
bool SdlGamepads::Known(SDL_JoystickID id) const {
    auto it = pads_.find(id);
    return it != pads_.end() && it->second.controller;
}

bool SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
            // On arrival SDL gives a device index here, on removal an instance id; the two are not
            // interchangeable.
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
            // A controller sends raw joystick events as well; taking both would apply one press
            // twice, perhaps under different numbers.
            if (!Known(event.jbutton.which) && event.jbutton.button < Key::JoystickButtonCount)
                input_.SetKey(Key::JoystickButton(event.jbutton.button), event.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYAXISMOTION:
            if (auto it = pads_.find(event.jaxis.which); it != pads_.end() && !it->second.controller)
                SetAxis(it->second, event.jaxis.axis, event.jaxis.value / 32767.0f);
            break;
        case SDL_JOYHATMOTION:
            if (!Known(event.jhat.which) && event.jhat.hat == 0) {
                // The event carries the hat's whole state as bits, so all four keys are set each
                // time: up-right holds two, centred releases all.
                input_.SetKey(Key::PadUp, event.jhat.value & SDL_HAT_UP);
                input_.SetKey(Key::PadDown, event.jhat.value & SDL_HAT_DOWN);
                input_.SetKey(Key::PadLeft, event.jhat.value & SDL_HAT_LEFT);
                input_.SetKey(Key::PadRight, event.jhat.value & SDL_HAT_RIGHT);
            }
            break;
        default:
            // Tells the caller that the event is still to be handled.
            return false;
    }
    return true;
}

}  // namespace sh::desktop
