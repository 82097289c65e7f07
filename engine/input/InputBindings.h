// The input settings table: which keys (and mouse buttons, by their key codes) hold each named
// input button. The platform applies it once a frame (a fixed 1/60 s step) after the keys were
// read; the game may replace the table. No button repeats: what a held button does over time is
// its reader's (the flight's throttle).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class Input;

class InputBindings {
public:
    struct Binding {
        std::string button;
        int keyCode = 0;
    };

    // W/Up "ThrottleUp", S/Down "ThrottleDown", Space/left mouse "Fire", Q/Tab
    // "ChangeWeapon", E/M "DropMines", A/Left "TurnLeft", D/Right "TurnRight", Escape/P/gamepad
    // Start "Pause", U/gamepad Back "Upgrades".
    static InputBindings Defaults();

    void Bind(std::string button, int keyCode) { bindings_.push_back({std::move(button), keyCode}); }
    void Clear() { bindings_.clear(); }
    const std::vector<Binding>& Bindings() const { return bindings_; }
    // The keys bound to `button` as a player reads them ("W / Up"), the gamepad's buttons left out
    // unless `padKeys`; empty when none is.
    std::string KeysOf(std::string_view button, bool padKeys) const;
    // A key's name for help texts: "Space", "Left mouse", "Pad 3", "W".
    static std::string KeyName(int keyCode);

    // Sets every bound button held exactly while any of its keys is held (swallowed keys do not
    // count); blocked, every bound button is up.
    void Apply(Input& input, bool blocked);

private:
    std::vector<Binding> bindings_;
};

}  // namespace sh
