// The input settings table: which keys (and mouse buttons, by their key codes) hold each named
// input button, and which buttons repeat while held. The platform applies it once a frame (a fixed
// 1/60 s step) after the keys were read; the game may replace the table.
#pragma once
#include <map>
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

    // W/Up "ThrottleUp", S/Down "ThrottleDown" (both repeating), Space/left mouse "Fire", Q/Tab
    // "ChangeWeapon", E/M "DropMines", A/Left "TurnLeft", D/Right "TurnRight", Escape/P/gamepad
    // Start "Pause", U/gamepad Back "Upgrades".
    static InputBindings Defaults();

    void Bind(std::string button, int keyCode) { bindings_.push_back({std::move(button), keyCode}); }
    // While held, the button is pressed again `firstFrames` frames after it went down, then every
    // `everyFrames` frames.
    void Repeat(std::string button, int firstFrames, int everyFrames);
    void Clear() {
        bindings_.clear();
        repeats_.clear();
    }
    const std::vector<Binding>& Bindings() const { return bindings_; }
    // The keys bound to `button` as a player reads them ("W / Up"); empty when none is.
    std::string KeysOf(std::string_view button) const;
    // A key's name for help texts: "Space", "Left mouse", "Pad 3", "W".
    static std::string KeyName(int keyCode);

    // Sets every bound button held exactly while any of its keys is held (swallowed keys do not
    // count); blocked, every bound button is up.
    void Apply(Input& input, bool blocked);

private:
    struct Repeating {
        int firstFrames = 0;
        int everyFrames = 1;
        int heldFrames = 0;  // frames the button has been held so far
    };
    std::vector<Binding> bindings_;
    std::map<std::string, Repeating, std::less<>> repeats_;
};

}  // namespace sh
