// A scripted run's gamepads in a window: each name of a script's `gamepads` line becomes an SDL
// virtual game controller, and its button and axis lines drive the first one. Deliver hands the
// events SDL makes of them to SdlInput at once, so they reach the game in the same step, through
// the same game controller path a real pad takes (a windowed run of a script and a headless one
// agree). Events of real devices are dropped: a scripted run reads no devices.
#pragma once
#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/script/InputScript.h"

namespace sh::desktop {

class SdlInput;

class VirtualGamepads : public ScriptedGamepads {
public:
    VirtualGamepads() = default;
    ~VirtualGamepads() override { Detach(); }
    VirtualGamepads(const VirtualGamepads&) = delete;
    VirtualGamepads& operator=(const VirtualGamepads&) = delete;

    void Attach(const std::vector<std::string>& names) override;
    bool Button(int button, bool down) override;
    bool Axis(int axis, float value) override;
    // Lets SDL turn the virtual pads' new state into events and hands those to `input`.
    void Deliver(SdlInput& input);

private:
    void Detach();

    std::vector<SDL_Joystick*> pads_;  // attached and opened, in the script's order
    std::set<SDL_JoystickID> ids_;     // their instance ids
};

}  // namespace sh::desktop
