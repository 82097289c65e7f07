// The input settings table: which keys (and mouse buttons, by their key codes) hold each named
// input button. The desktop platform applies it once a frame after the keys were read; the game
// may replace the table.
#pragma once
#include <string>
#include <vector>

namespace sh {

class Input;

class InputBindings {
public:
    struct Binding {
        std::string button;
        int keyCode = 0;
    };

    // W/Up "ThrottleUp", S/Down "ThrottleDown", Space/left mouse "Fire", Q/Tab "ChangeWeapon".
    static InputBindings Defaults();

    void Bind(std::string button, int keyCode) { bindings_.push_back({std::move(button), keyCode}); }
    void Clear() { bindings_.clear(); }
    const std::vector<Binding>& Bindings() const { return bindings_; }

    // Sets every bound button held exactly while any of its keys is held.
    void Apply(Input& input) const;

private:
    std::vector<Binding> bindings_;
};

}  // namespace sh
