// Tests' window on the ship's private state and operations (Player befriends this struct).
#pragma once
#include <map>
#include <string>

#include "player/Player.h"

namespace sh {

// Forwards calls to the ship's private operations and hands out references to its private fields,
// so a test can set up a state and then run one operation on it. A write through a reference
// changes the ship itself, with no range check and no label refresh. The probe keeps only a
// reference to its Player, so it must not be used after that ship is gone.
struct PlayerProbe {
    explicit PlayerProbe(Player& p) : ship(p) {}
    Player& ship;

    void FireShot() { ship.FireShot(); }
    void SwitchWeapon() { ship.SwitchWeapon(); }
    void TakeDamage(int damage) { ship.TakeDamage(damage); }
    void RechargeShield() { ship.RechargeShield(); }
    void RechargeEnergy() { ship.RechargeEnergy(); }

    int& weaponIndex() { return ship.weaponIndex; }
    int& firePointIndex() { return ship.firePointIndex; }
    float& nextFireTime() { return ship.nextFireTime; }
    int& enemiesDestroyed() { return ship.enemiesDestroyed; }
    // Indexing this map with an unknown name adds an entry of 0, so test for absence with count().
    std::map<std::string, int>& weaponAmmo() { return ship.weaponAmmo; }
    float& maxHealth() { return ship.maxHealth; }
    float& curHealth() { return ship.curHealth; }
    float& maxShield() { return ship.maxShield; }
    float& curShield() { return ship.curShield; }
    float& maxEnergy() { return ship.maxEnergy; }
    float& curEnergy() { return ship.curEnergy; }
    float& maxSpeed() { return ship.maxSpeed; }
    float& speed() { return ship.speed; }
    float& bonusDamage() { return ship.bonusDamage; }
    bool& hashShield() { return ship.hashShield; }
    // The section sizes and bounds are returned by value, so they can be read through a const
    // probe but not changed.
    int xSectionSize() const { return ship.xSectionSize; }
    int ySectionSize() const { return ship.ySectionSize; }
    int xBoundLeft() const { return ship.xBoundLeft; }
    int xBoundRight() const { return ship.xBoundRight; }
    int yBoundUp() const { return ship.yBoundUp; }
    int yBoundDown() const { return ship.yBoundDown; }
};

}  // namespace sh
