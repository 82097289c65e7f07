// A gold pickup: the credits it grants to the ship that collects it on contact.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"

namespace sh {

class CreditPickup : public Behaviour {
public:
    int value = 10;  // credits granted
};

}  // namespace sh
