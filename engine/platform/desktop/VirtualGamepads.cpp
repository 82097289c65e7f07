#include "engine/platform/desktop/VirtualGamepads.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/desktop/SdlInput.h"

namespace sh::desktop {

namespace {

constexpr int kAxes = 6;     // left X/Y, right X/Y, the two triggers: the engine's six axis names
constexpr int kTriggers = 4;  // axes from here on are triggers, read 0 to 1

Sint16 ToSdl(int axis, float value) {
    // A controller's trigger runs from SDL's lowest value (released) to its highest (full).
    const float v = axis >= kTriggers ? std::clamp(value, 0.0f, 1.0f) * 2.0f - 1.0f : std::clamp(value, -1.0f, 1.0f);
    return static_cast<Sint16>(std::lround(v >= 0 ? v * 32767.0f : v * 32768.0f));
}

}  // namespace

void VirtualGamepads::Attach(const std::vector<std::string>& names) {
    Detach();
    for (const std::string& name : names) {
        if (name.empty()) continue;  // a free slot: nothing attached there
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = kAxes;
        desc.nbuttons = Key::JoystickButtonCount;
        desc.name = name.c_str();
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (!pad) {
            SDL_Log("starhaul: the scripted gamepad \"%s\" could not be attached: %s", name.c_str(), SDL_GetError());
            if (index >= 0) SDL_JoystickDetachVirtual(index);
            continue;
        }
        ids_.insert(SDL_JoystickInstanceID(pad));
        pads_.push_back(pad);
        // Released triggers rest at SDL's lowest value, not at the middle a new virtual axis starts in.
        for (int axis = kTriggers; axis < kAxes; ++axis) SDL_JoystickSetVirtualAxis(pad, axis, ToSdl(axis, 0.0f));
    }
}

void VirtualGamepads::Detach() {
    for (SDL_Joystick* pad : pads_) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        SDL_JoystickClose(pad);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    pads_.clear();
}

bool VirtualGamepads::Button(int button, bool down) {
    return !pads_.empty() && SDL_JoystickSetVirtualButton(pads_.front(), button, down ? 1 : 0) == 0;
}

bool VirtualGamepads::Axis(int axis, float value) {
    return !pads_.empty() && axis >= 0 && axis < kAxes &&
           SDL_JoystickSetVirtualAxis(pads_.front(), axis, ToSdl(axis, value)) == 0;
}

void VirtualGamepads::Deliver(SdlInput& input) {
    SDL_JoystickUpdate();
    SDL_Event events[64];
    int count = 0;
    while ((count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0) {
        for (int i = 0; i < count; ++i) {
            const SDL_Event& e = events[i];
            // Every joystick and controller event starts with its device: an index when added, else an id.
            const Sint32 which = e.jdevice.which;
            const bool ours = e.type == SDL_JOYDEVICEADDED || e.type == SDL_CONTROLLERDEVICEADDED
                                  ? SDL_JoystickIsVirtual(which) && ids_.count(SDL_JoystickGetDeviceInstanceID(which))
                                  : ids_.count(which) > 0;
            if (ours) input.Handle(e);
        }
    }
    // Ids of detached pads are forgotten once their removal has been delivered.
    for (auto it = ids_.begin(); it != ids_.end();) {
        const bool attached = std::any_of(pads_.begin(), pads_.end(), [id = *it](SDL_Joystick* p) { return SDL_JoystickInstanceID(p) == id; });
        it = attached ? std::next(it) : ids_.erase(it);
    }
}

}  // namespace sh::desktop
