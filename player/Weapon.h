// One weapon of the player's arsenal: its name (the key of the ship's ammunition table and of every
// store and upgrade call), its shot templates per level, its fire points and how it is fed.
// Random draws: none.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace sh {

class Weapon : public Behaviour {
public:
    std::string weaponName;
    std::vector<const Template*> shots;  // one per shot level; entry shotLevel is spawned
    std::vector<EntityRef> firePoints;   // used in turn
    int defaultAmmo = 100;               // rounds at the start of a match
    int shotLevel = 0;                   // index into shots; only goes up
    float rateOfFire = 0.5f;             // seconds between two shots
    bool available = false;              // unlocked
    bool useEnergy = false;              // each shot costs shotEnergy instead of a round
    bool isNotSwitchable = false;        // never selected by switching (the mine weapon)
    float shotEnergy = 10.0f;            // energy per shot of an energy weapon
    bool authoringFaultLogged = false;   // the ship has warned once that it cannot fire this weapon
};

}  // namespace sh
