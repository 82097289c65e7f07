// The key help: what each input button of the bindings in force does, in words, and the keys that
// hold it. The HUD's keyboard hint and the help page read it, so both list the same actions in the
// same words, and a binding added to the table shows on both (under its button's name until it is
// given words here).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class InputBindings;

struct KeyHelpRow {
    std::string button;  // the input button ("Upgrades")
    std::string action;  // what it does ("upgrade menu")
    std::string keys;    // the keys that hold it ("U / Pad Back")
};

// One row per input button with a key, the ship's controls first in the order players learn them,
// then any other button in the order bound. `padKeys` false leaves out the gamepad's buttons (and a
// button bound to nothing else).
std::vector<KeyHelpRow> KeyHelp(const InputBindings& bindings, bool padKeys);

}  // namespace sh
