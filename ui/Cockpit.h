// The cockpit role: what the battle's screens ask of the ship they serve. The HUD's throttle slider
// sets its speed; the store and the upgrade menu charge its credits and hand over what was bought;
// the ship's feedback reads its gauges. The ship's screens
// reach it only through this role, found on the ship's entity with Entity::Get<Cockpit>(), so ui/
// never includes player/ (the ship includes ui/ to push its instruments to the HUD, the overlay
// and the store: the one direction between the two).
#pragma once
#include <string>

#include "engine/core/Types.h"
#include "ui/ShipStats.h"

namespace sh {

class Cockpit {
public:
    enum class Gauge { Hull, Energy, Shield };  // the bars the store refills

    virtual int credits() const = 0;
    virtual void AddCredits(int inCredits) = 0;
    // Credits paid to the ship in this match (deliveries, gold, rewards), not its stake.
    virtual int CreditsEarned() const = 0;
    // The carried crate's station type; 0 for none.
    virtual int crateType() const = 0;
    // Gauges: the hull, its full value, the shield (0 while the bubble is down).
    virtual float Health() const = 0;
    virtual float MaxHealth() const = 0;
    virtual float Shield() const = 0;
    // Where the last hit came from (the shot, the blast, the rock or the attacker); the origin
    // before any hit.
    virtual Vec3 LastHitFrom() const = 0;
    // The numbers the upgrades raise, as they stand.
    virtual ShipStats Stats() const = 0;
    // The throttle, 0 to 1 of the ship's top speed.
    virtual float Throttle() const = 0;
    virtual void SetSpeed(float scaler) = 0;
    // Purchases, already paid for.
    virtual void BuyHealth() = 0;
    virtual void BuyEnergy() = 0;
    virtual void BuyShieldStrength() = 0;
    virtual void BuyWeaponAmmo(const std::string& inWeapon, int ammo) = 0;
    // True while the bar is at its maximum (or past it: recharging is not capped).
    virtual bool IsFull(Gauge gauge) const = 0;
    virtual void UpgradeWeapon(const std::string& inWeapon) = 0;
    virtual void UpgradeArmor() = 0;
    virtual void UpgradeTactical() = 0;

protected:
    ~Cockpit() = default;
};

}  // namespace sh
