// The HUD's keyboard hint: the keys of the ship's controls, shown only while the keyboard and mouse
// are the input in use (Input::LastDevice), and only for a few seconds: at the start of the battle
// when the keys or the mouse are in use or assumed (so not with --touch or on a phone's page, even
// where the browser reports a mouse), and again whenever the player goes back to the keys or the
// mouse from a gamepad or the touch screen. It then fades out. Real time, so a pause does not hold
// it up.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"

namespace sh {

class ControlsHint : public Behaviour {
public:
    Ref<Label> hint;             // the text; its colour's alpha fades
    float showSeconds = 4.0f;    // fully shown for this long
    float fadeSeconds = 1.0f;    // then fades out over this long

    void Start() override;
    void Update() override;

private:
    static bool Keyboard(InputDevice device) { return device == InputDevice::Keyboard || device == InputDevice::Mouse; }

    double shownAt = -1.0;            // real time of the last showing; below 0: not shown
    InputDevice device = InputDevice::None;  // the input in use at the last frame
    float alpha = 1.0f;               // the hint's authored opacity
};

}  // namespace sh
