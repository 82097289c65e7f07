#include "engine/input/InputBindings.h"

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
    return b;
}

void InputBindings::Apply(Input& input) const {
    // Gathered first so that a button with two keys is set once, and a released key does not
    // release a button another key still holds.
    std::map<std::string, bool, std::less<>> held;
    for (const Binding& b : bindings_) held[b.button] = held[b.button] || input.GetKey(b.keyCode);
    for (const auto& [button, down] : held) input.SetButton(button, down);
}

}  // namespace sh
