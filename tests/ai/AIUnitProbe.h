// Tests' window on a computer unit's private state and operations (AIUnit befriends this struct).
#pragma once
#include <vector>

#include "ai/AIUnit.h"

namespace sh {

// Forwards to a unit's private operations and hands out its private fields, so that a test can put
// a unit in a given state, run one operation without waiting for its scheduled call, and read the
// outcome. It holds only a reference, so the unit must outlive the probe, and several probes on
// one unit see the same state.
struct AIUnitProbe {
    explicit AIUnitProbe(AIUnit& u) : unit(u) {}
    AIUnit& unit;

    void DeployFighter() { unit.DeployFighter(); }
    void AddCredits(int amount) { unit.AddCredits(amount); }
    void AddShield() { unit.AddShield(); }
    void TacticalUpgrade() { unit.TacticalUpgrade(); }
    void DropCredits() { unit.DropCredits(); }
    void TakeDamage(int damage, const EntityRef& attacker) { unit.TakeDamage(damage, attacker); }
    void FindStations() { unit.FindStations(); }
    void FindEnemies() { unit.FindEnemies(); }
    void FireShot() { unit.FireShot(); }
    void RechargeShield() { unit.RechargeShield(); }

    // Returned by reference so that tests can write as well as read; a write goes straight into
    // the field, with none of the checks or side effects of the unit's own methods.
    EntityRef& destination() { return unit.destination; }
    EntityRef& target() { return unit.target; }
    bool& ceaseFire() { return unit.ceaseFire; }
    bool& attackMode() { return unit.attackMode; }
    int& credits() { return unit.credits_; }
    int& usedCredits() { return unit.usedCredits; }
    int& shotLevel() { return unit.shotLevel; }
    int& crateType() { return unit.crateType_; }
    bool& hasShield() { return unit.hasShield; }
    float& curShield() { return unit.curShield; }
    float& maxShield() { return unit.maxShield; }
    float& maxHealth() { return unit.maxHealth; }
    int& bonusDamage() { return unit.bonusDamage; }
    int unitCap() const { return unit.unitCap; }
    int fighterIndex() const { return unit.fighterIndex; }
    size_t fighterCount() const { return unit.fighters.size(); }
    std::vector<UpgradeType>& upgradesAvailable() { return unit.upgradesAvailable; }
};

}  // namespace sh
