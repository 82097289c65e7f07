// One entry of a gamepad mapping: what a control reads on the attached gamepad. The kind comes
// from the control itself and is fixed at construction; the other fields come from the mapping file.
#pragma once
#include <string>
#include <utility>

#include "controls/ButtonAxis.h"

namespace sh {

class ButtonInfo {
public:
    ButtonInfo(ButtonAxis inType, int inKeyCode, std::string inAxis, bool inInvertAxis, float inScaler)
        : type_(inType), buttonKeyCode(inKeyCode), joystickAxis(std::move(inAxis)), invertAxis(inInvertAxis),
          scaler(inScaler) {}

    ButtonAxis type() const { return type_; }

private:
    ButtonAxis type_;

public:
    int buttonKeyCode;         // platform key code of the mapped button; -1 = none
    std::string joystickAxis;  // name of the mapped input axis; empty = none
    bool invertAxis;           // negate the axis value
    float scaler;              // factor applied to the axis value
};

}  // namespace sh
