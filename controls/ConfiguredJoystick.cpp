/*
 * Start hides the icon, checks for a gamepad at once and repeats that check every five seconds of
 * game time. A check acts further only when the connected state flips; on finding a gamepad it
 * builds the mapping file's path and loads it into `controls`. The queries then look a name up in
 * `controls` and put its key code or axis to the input service.
 */
#include "controls/ConfiguredJoystick.h"

#include "controls/MappingFile.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"

namespace sh {

void ConfiguredJoystick::Start() {
    Show(joystickIcon, false);
    CheckJoystick();
    InvokeRepeating(checkJoystick_, 5.0f, 5.0f);
}

void ConfiguredJoystick::CheckJoystick() {
    attachedJoystick = gamepad::AttachedName(GetInput().GamepadNames());
    const bool found = !attachedJoystick.empty();
    // joystickConnected_ begins false, so a first check that finds nothing returns here; that is
    // why Start hides the icon itself.
    if (found == joystickConnected_) return;
    joystickConnected_ = found;
    Show(joystickIcon, found);
    if (!found) return;
    joystickFilename = Files().Path() + "/" + gamepad::MappingFileName(attachedJoystick);
    LoadControls();
}

void ConfiguredJoystick::LoadControls() {
    // The path is empty until a check has found a gamepad, so a load before then leaves the
    // default mapping.
    if (joystickFilename.empty()) return;
    gamepad::LoadMappingFile(Files(), joystickFilename, controls, Logger());
}

bool ConfiguredJoystick::AxisValid(std::string_view input) const {
    const ButtonInfo* c = controls.Find(input);
    // An axis name of one or two characters, like an empty one, counts as not mapped.
    return c && c->type() != ButtonAxis::Button && c->joystickAxis.size() > 2;
}

bool ConfiguredJoystick::ButtonValid(std::string_view input) const {
    const ButtonInfo* c = controls.Find(input);
    return c && c->type() != ButtonAxis::Axis && c->buttonKeyCode != -1;
}

float ConfiguredJoystick::GetAxis(std::string_view input) const {
    const ButtonInfo* c = controls.Find(input);
    if (!c) {
        Logger().Warning("Invalid Control: " + std::string(input));
        return 0.0f;
    }
    if (c->type() == ButtonAxis::Button) {
        Logger().Warning("Control not axis: " + std::string(input));
        return 0.0f;
    }
    // A raw 0.8 with scaler 0.5 gives 0.4, or -0.4 when inverted; the result is not clamped.
    const float value = GetInput().GetAxis(c->joystickAxis) * c->scaler;
    return c->invertAxis ? -value : value;
}

// Whether a key code is mapped is not tested here; that is ButtonValid's part.
const ButtonInfo* ConfiguredJoystick::FindButton(std::string_view input) const {
    const ButtonInfo* c = controls.Find(input);
    if (!c) {
        Logger().Warning("Invalid Control: " + std::string(input));
        return nullptr;
    }
    if (c->type() == ButtonAxis::Axis) {
        Logger().Warning("Control not button: " + std::string(input));
        return nullptr;
    }
    return c;
}

bool ConfiguredJoystick::GetButton(std::string_view input) const {
    const ButtonInfo* c = FindButton(input);
    return c && GetInput().GetKey(c->buttonKeyCode);
}

bool ConfiguredJoystick::GetButtonDown(std::string_view input) const {
    const ButtonInfo* c = FindButton(input);
    return c && GetInput().GetKeyDown(c->buttonKeyCode);
}

}  // namespace sh
