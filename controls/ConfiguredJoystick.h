// The gamepad on the player's ship: finds the attached gamepad every few seconds, loads its mapping
// file from the data folder, and answers the ship's per-frame questions by control name.
//
// Disconnected (icon hidden) -> Connected when a check finds a gamepad: the file is read on that
// transition only. Connected -> Disconnected when a check finds none; the mapping stays in memory.
// Random draws: none.
#pragma once
#include <string>
#include <string_view>

#include "controls/ControlMap.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace sh {

class ConfiguredJoystick : public Behaviour {
public:

    EntityRef joystickIcon;                    // HUD icon shown while a gamepad is connected
    std::string attachedJoystick;              // attached name found by the latest check; empty = none
    std::string joystickFilename;              // full path of the connected gamepad's mapping file
    ControlMap controls = ControlMap::Defaults();  // the mapping in use

    bool joystickConnected() const { return joystickConnected_; }

    // Validity, silent: false for a name that is not a control.
    bool AxisValid(std::string_view input) const;
    bool ButtonValid(std::string_view input) const;
    // Lookups; callers test validity first. A wrong name or kind logs a warning and gives 0 / false.
    float GetAxis(std::string_view input) const;
    bool GetButton(std::string_view input) const;
    bool GetButtonDown(std::string_view input) const;

    // Reads the mapping file at joystickFilename into `controls`; a missing file changes nothing.
    void LoadControls();

    void Start() override;

private:
    void CheckJoystick();
    const ButtonInfo* FindButton(std::string_view input) const;

    bool joystickConnected_ = false;
    CallId checkJoystick_ = RegisterCall("CheckJoystick", &ConfiguredJoystick::CheckJoystick);
};

}  // namespace sh
