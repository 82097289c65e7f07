/*
 * Turns key states into named buttons through a table of button and key pairs, and words those
 * keys for help texts. Apply reads the keys through Input::KeyForBindings and writes the buttons
 * back into the same Input, so it has to run after the frame's keys are set.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/input/Input.h"

namespace sh {

InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.Bind("ThrottleUp", 'w');
    b.Bind("ThrottleUp", Key::Up);
    b.Bind("ThrottleDown", 's');
    b.Bind("ThrottleDown", Key::Down);
    b.Bind("Fire", Key::Space);
    b.Bind("Fire", Key::Mouse0);
    b.Bind("ChangeWeapon", 'q');
    b.Bind("ChangeWeapon", Key::Tab);
    b.Bind("DropMines", 'e');
    b.Bind("TurnLeft", 'a');
    b.Bind("TurnLeft", Key::Left);
    b.Bind("TurnRight", 'd');
    b.Bind("TurnRight", Key::Right);
    b.Bind("Pause", Key::Escape);
    b.Bind("Pause", 'p');
    b.Bind("Pause", Key::PadStart);
    b.Bind("Upgrades", 'u');
    b.Bind("Upgrades", Key::PadBack);
    b.Bind("Mute", 'm');
    return b;
}

void InputBindings::Apply(Input& input, bool blocked) {
    // Gathered first so that a button with two keys is set once, and a released key does not
    // release a button another key still holds.
    std::map<std::string, bool, std::less<>> held;
    // A new entry starts false and any held key turns it true: with W up and the Up key held,
    // ThrottleUp gets false, then true. Blocked, the entry is still made, so the button is written
    // as up instead of staying held.
    for (const Binding& b : bindings_) held[b.button] = held[b.button] || (!blocked && input.KeyForBindings(b.keyCode));
    // Writing up and then down within a frame would raise a fresh press on a button that was held
    // all along, so only the final value is written.
    for (const auto& [button, down] : held) input.SetButton(button, down);
}

std::string InputBindings::KeyName(int code) {
    switch (code) {
    case Key::Space: return "Space";
    case Key::Tab: return "Tab";
    case Key::Return: return "Enter";
    case Key::Escape: return "Esc";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::LeftShift: return "Shift";
    case Key::LeftControl: return "Ctrl";
    case Key::MouseButton(0): return "Left mouse";
    case Key::MouseButton(1): return "Right mouse";
    case Key::MouseButton(2): return "Middle mouse";
    case Key::PadStart: return "Pad Start";
    case Key::PadBack: return "Pad Back";
    default: break;
    }
    // Reached only by pad buttons the switch does not name; code 333 gives "Pad 3".
    if (code >= Key::JoystickButton0 && code < Key::JoystickButton(Key::JoystickButtonCount))
        return "Pad " + std::to_string(code - Key::JoystickButton0);
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(std::toupper(code)));
    return "Key " + std::to_string(code);
}

// With the default table, Pause reads "Esc / P", and "Esc / P / Pad Start" with padKeys. Mouse
// buttons stay in either way, as their codes lie below 330.
std::string InputBindings::KeysOf(std::string_view button, bool padKeys) const {
    std::string keys;
    for (const Binding& b : bindings_)
        if (b.button == button && (padKeys || b.keyCode < Key::JoystickButton0))
            keys += (keys.empty() ? "" : " / ") + KeyName(b.keyCode);
    return keys;
}

}  // namespace sh
