// Where the focus goes in a dialog when the player moves it with keys or a gamepad.
//
// Tab walks the widgets in reading order (rows top to bottom, each left to right) and wraps round;
// the arrows and the D-pad go to the nearest widget in that direction, measured between centres
// with a sideways step counting twice, and wrap to the far end of the reading order when nothing
// lies that way.
#pragma once
#include <vector>

#include "engine/ui/Widgets.h"

namespace sh {

struct Screen;

enum class FocusMove { Next, Previous, Up, Down, Left, Right };

// Widgets that keys can focus and press: visible, interactable buttons, toggles and sliders.
bool Focusable(const Widget& widget);
// `candidates` in reading order.
std::vector<Widget*> ReadingOrder(std::vector<Widget*> candidates, const Screen& screen);
// The widget the focus moves to from `current` (null: the first in reading order, or the last for
// Previous, Up and Left); null when there are no candidates.
Widget* MoveFocus(const std::vector<Widget*>& candidates, const Widget* current, FocusMove move, const Screen& screen);

}  // namespace sh
