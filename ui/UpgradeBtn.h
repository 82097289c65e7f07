// One button of the upgrade menu. It is bought once; its price is the whole number on its own
// label, which empties when it is bought; buying it makes the next button of its chain clickable.
// A chain is only `nextBtn` links and the buttons' interactable flags: the menu makes buttons
// interactable, never the reverse.
// Random draws: none.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"

namespace sh {

class UpgradeBtn : public Behaviour {
public:
    EntityRef nextBtn;      // the step this purchase unlocks; none at the end of a chain
    bool bought = false;    // a bought button charges nothing and does nothing again
    Ref<Label> buttonText;  // the price in credits until bought, empty afterwards
    std::string upgrade;    // what it raises: "Radar", "Armour", "Tactical" or a weapon's name
    int step = 0;           // its place in its chain, from 1
};

// The price a label shows: 1 to 9 ASCII digits and nothing else (no sign, space or unit), so every
// price is a whole number that fits an int. None for any other text.
std::optional<int> PriceOnLabel(std::string_view text);

}  // namespace sh
