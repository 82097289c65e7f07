// The attached gamepads, from SDL's events into the engine's Input: they may come and go while the
// game runs. A pad SDL recognises as a game controller is read through SDL's game controller API
// in the engine's standard layout (buttons 0 to 19 as keys 330 to 349: A 330, B 331, Start 336,
// the D-pad 341 to 344; the sticks as "JoystickX"/"JoystickY" and "3rdAxis"/"4thAxis", the
// triggers as "5thAxis"/"6thAxis"), and its raw joystick events are ignored; any other pad keeps
// the raw path, by its own button and axis numbers, its first hat as the D-pad buttons. Both
// sticks get a radial dead zone. Unplugging a pad releases its buttons and axes.
#pragma once
#include <SDL.h>

#include <map>

#include "engine/input/Input.h"

namespace sh::desktop {

class SdlGamepads {
public:
    explicit SdlGamepads(Input& input) : input_(input) {}
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when `event` was a gamepad's (and has been handled).
    bool Handle(const SDL_Event& event);

private:
    struct Pad {
        SDL_Joystick* joystick = nullptr;
        SDL_GameController* controller = nullptr;  // null: a pad SDL has no layout for
        float axes[6] = {0, 0, 0, 0, 0, 0};        // as reported, before the dead zone
    };
    void RefreshGamepadNames();
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void SetAxis(Pad& pad, int axis, float value);
    bool Known(SDL_JoystickID id) const;  // a game controller

    Input& input_;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace sh::desktop
