// The ship's upgradable numbers and the two rules that raise them, so the ship applies the same
// rule that the upgrade menu quotes before the purchase (armour: the shield, then half as much
// capacity again; tactical: more damage and speed, a fuller hull, shield and energy, each refilled).
#pragma once
#include <cmath>

namespace sh {

struct ShipStats {
    bool hasShield = false;
    float maxShield = 0.0f;
    float maxHealth = 0.0f;
    float maxEnergy = 0.0f;
    float maxSpeed = 0.0f;
    float bonusDamage = 0.0f;  // added to every shot's damage
};

inline ShipStats WithArmor(ShipStats s) {
    if (s.hasShield) s.maxShield += s.maxShield * 0.5f;
    s.hasShield = true;
    return s;
}

inline ShipStats WithTactical(ShipStats s) {
    s.bonusDamage += 5.0f;
    s.maxSpeed += s.maxSpeed * 0.1f;
    s.maxHealth = std::trunc(s.maxHealth + s.maxHealth * 0.15f);
    s.maxShield = std::trunc(s.maxShield + s.maxShield * 0.15f);
    s.maxEnergy = std::trunc(s.maxEnergy + s.maxEnergy * 0.2f);
    return s;
}

}  // namespace sh
