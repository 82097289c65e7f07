// The ship's arsenal: firing the selected weapon, cycling the selection, dropping mines, and the
// store's and upgrade menu's changes to it (rounds, unlocks and shot levels, the tactical upgrade):
// FireShot, SwitchWeapon, DropMines, BuyWeaponAmmo, UpgradeWeapon, UpgradeTactical.
//
// A refused shot (rounds or energy short) still waits one rate of fire, so holding the trigger on
// an empty weapon does not retry every frame. An energy weapon never spends the last shotEnergy of
// the ship's energy. An arsenal authored without a fire point or a shot template for the current
// level spends nothing and waits like a refused shot; the fault is logged once per weapon, not at
// every attempt. A fire point removed during play is passed over the same way: its turn spends
// nothing and spawns nothing. Every shot the ship fires carries its tactical bonusDamage, as the
// computer units' shots carry theirs.
#include <cmath>

#include "combat/Shot.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "ui/UserInterface.h"
#include "ui/WeaponStore.h"

namespace sh {

namespace {

float SpeedOf(const Entity& entity) {
    const Body* body = entity.Get<Body>();
    return body ? glm::length(body->velocity) : 0.0f;
}

// The template w spawns at its current level; none when the arsenal was authored without one (or,
// for a weapon that is fired, without a fire point), with a warning the first time for w.
const Template* ShotTemplate(const Player& ship, Weapon& w, bool fired) {
    const size_t level = static_cast<size_t>(w.shotLevel);
    std::string fault;
    if (w.shotLevel < 0 || level >= w.shots.size() || !w.shots[level])
        fault = "has no shot for level " + std::to_string(w.shotLevel);
    else if (fired && w.firePoints.empty())
        fault = "has no fire points";
    else
        return w.shots[level];
    if (!w.authoringFaultLogged) ship.Logger().Warning("Weapon " + w.weaponName + " " + fault);
    w.authoringFaultLogged = true;
    return nullptr;
}

// Spawns `shot` at `at`'s pose as fired or dropped by `ship`.
Entity& Launch(Player& ship, const Template& shot, const Entity& at) {
    Entity& spawned = ship.GetScene().Spawn(shot, at.Position(), at.Rotation());
    if (Shot* s = spawned.Get<Shot>()) {
        s->team = ship.team;
        s->parent = ship.GetEntity().Ref();
    }
    return spawned;
}

}  // namespace

void Player::FireShot() {
    const float now = Time().Time();
    if (!(nextFireTime < now)) return;
    Weapon* w = SelectedWeapon();
    if (!w) return;
    nextFireTime = now + w->rateOfFire;  // a refused shot waits as long as a fired one
    const Template* shotTemplate = ShotTemplate(*this, *w, true);
    const bool fed = w->useEnergy ? curEnergy > w->shotEnergy : Ammo(w->weaponName) > 0;
    if (!shotTemplate || !fed) return;
    const EntityRef point = w->firePoints[static_cast<size_t>(firePointIndex)];
    firePointIndex = (firePointIndex + 1) % static_cast<int>(w->firePoints.size());
    if (!point) return;

    if (w->useEnergy) {
        curEnergy -= w->shotEnergy;
        SetEnergyBar();
    } else {
        --weaponAmmo[w->weaponName];
        SetWeaponText();
    }
    Entity& spawned = Launch(*this, *shotTemplate, *point);
    ++shotsFired_;
    if (Shot* shot = spawned.Get<Shot>()) shot->damage += static_cast<int>(bonusDamage);
    if (Body* body = spawned.Get<Body>()) body->SetVelocity(spawned.Forward() * (SpeedOf(GetEntity()) + kShipShotBoost));
}

void Player::SwitchWeapon() {
    const int count = static_cast<int>(weapons.size());
    // One full lap at most: with no other weapon qualifying the selection comes back to where it was.
    for (int step = 0; step < count; ++step) {
        weaponIndex = (weaponIndex + 1) % count;
        const Weapon* w = SelectedWeapon();
        if (w && w->available && !w->isNotSwitchable) break;
    }
    firePointIndex = 0;
    SetWeaponText();
}

void Player::DropMines() {
    const float now = Time().Time();
    if (!(mineDropTime < now)) return;
    // Drops are 0.1 s apart whatever the mine weapon's rate of fire, also when nothing is laid.
    mineDropTime = now + 0.1f;
    Weapon* m = WeaponOf(mineWeapon);
    const Template* mine = m && m->available ? ShotTemplate(*this, *m, false) : nullptr;
    if (!mine) return;
    for (const EntityRef& point : mineDropPoints) {
        const int rounds = Ammo(m->weaponName);
        if (rounds < 1 || !point) continue;
        Launch(*this, *mine, *point);
        ++shotsFired_;
        weaponAmmo[m->weaponName] = rounds - 1;
        if (playerHud) playerHud->SetMines(rounds - 1);
    }
}

void Player::BuyWeaponAmmo(const std::string& inWeapon, int ammo) {
    auto entry = weaponAmmo.find(inWeapon);
    if (entry == weaponAmmo.end()) {
        Logger().Warning("Unable to buy ammo weapon: '" + inWeapon + " does not exist!");
        return;
    }
    entry->second += ammo;
    SetWeaponText();
    if (inWeapon == "Mine" && playerHud) playerHud->SetMines(entry->second);
}

void Player::UpgradeWeapon(const std::string& inWeapon) {
    Weapon* found = nullptr;
    for (const EntityRef& entity : weapons) {
        Weapon* w = WeaponOf(entity);
        if (w && w->weaponName == inWeapon) {
            found = w;
            break;
        }
    }
    if (!found) {
        Logger().Warning("Unable to upgrade shot level for: " + inWeapon + " weapon not found!");
        return;
    }
    if (found->available) {
        if (found->shotLevel < static_cast<int>(found->shots.size()) - 1)
            ++found->shotLevel;
        else
            Logger().Warning("Unable to upgrade shot level for: " + inWeapon + " please re-check shot levels");
        return;
    }
    // The first upgrade of a locked weapon only unlocks it; shot levels rise from the next one.
    found->available = true;
    WeaponStore* store = Store();
    if (inWeapon == "Mine") {
        if (store) store->ActivateMine();
        if (playerHud) playerHud->EnableMineObject();
    } else if (inWeapon == "Missiles") {
        if (store) store->ActivateRocket();
    }
}

void Player::UpgradeTactical() {
    const ShipStats raised = WithTactical(Stats());
    bonusDamage = raised.bonusDamage;
    maxSpeed = raised.maxSpeed;
    curHealth = maxHealth = raised.maxHealth;
    curShield = maxShield = raised.maxShield;
    curEnergy = maxEnergy = raised.maxEnergy;
    SetHealthBar();
    SetEnergyBar();
    SetShieldBar();
}

}  // namespace sh
