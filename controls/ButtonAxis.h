// The kind of a gamepad control: read as a button by key code, or as a named input axis.
#pragma once
#include <cstdint>

namespace sh {

enum class ButtonAxis : int32_t {
    Button = 0,
    Axis = 1,
    Both = 2,  // either; no control of the game carries this kind
};

}  // namespace sh
