// The ship's arsenal: firing the selected weapon, cycling the selection, dropping mines, and the
// store's and upgrade menu's changes to it (rounds, unlocks and shot levels, the tactical upgrade).
//
// A refused shot (rounds or energy short) still waits one rate of fire, so holding the trigger on
// an empty weapon does not retry every frame. An energy weapon never spends the last shotEnergy of
// the store. Every shot the ship fires carries its tactical bonusDamage, as the computer units'
// shots carry theirs.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "combat/Shot.h"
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

// Spawns the shot of w's current level at `at`'s pose as fired by `ship`; none (and a warning) when
// the arsenal has no template for that level.
Entity* Launch(Player& ship, const Weapon& w, const Entity& at) {
    const size_t level = static_cast<size_t>(w.shotLevel);
    if (w.shotLevel < 0 || level >= w.shots.size() || !w.shots[level]) {
        ship.Logger().Warning("Weapon " + w.weaponName + " has no shot for level " + std::to_string(w.shotLevel));
        return nullptr;
    }
    Entity& spawned = ship.GetScene().Spawn(*w.shots[level], at.Position(), at.Rotation());
    if (Shot* shot = spawned.Get<Shot>()) {
        shot->team = ship.team;
        shot->parent = ship.GetEntity().Ref();
    }
    return &spawned;
}

}  // namespace

void Player::FireShot() {
    const float now = Time().Time();
    if (!(nextFireTime < now)) return;
    Weapon* w = SelectedWeapon();
    if (!w) return;
    if (w->firePoints.empty()) {
        Logger().Warning("Weapon " + w->weaponName + " has no fire points");
        return;
    }

    if (w->useEnergy) {
        if (!(curEnergy > w->shotEnergy)) {
            nextFireTime = now + w->rateOfFire;
            return;
        }
        curEnergy -= w->shotEnergy;
        SetEnergyBar();
    } else {
        const int rounds = Ammo(w->weaponName);
        if (rounds <= 0) {
            nextFireTime = now + w->rateOfFire;
            return;
        }
        weaponAmmo[w->weaponName] = rounds - 1;
        SetWeaponText();
    }

    const EntityRef point = w->firePoints[static_cast<size_t>(firePointIndex)];
    firePointIndex = (firePointIndex + 1) % static_cast<int>(w->firePoints.size());

    Entity* spawned = point ? Launch(*this, *w, *point) : nullptr;
    if (spawned) {
        if (Shot* shot = spawned->Get<Shot>()) shot->damage += static_cast<int>(bonusDamage);
        if (Body* body = spawned->Get<Body>()) body->SetVelocity(spawned->Forward() * (SpeedOf(GetEntity()) + 100.0f));
    }
    nextFireTime = now + w->rateOfFire;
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
    if (const Weapon* m = WeaponOf(mineWeapon)) {
        for (const EntityRef& point : mineDropPoints) {
            const int rounds = Ammo(m->weaponName);
            if (!m->available || rounds < 1 || !point) continue;
            if (!Launch(*this, *m, *point)) break;
            weaponAmmo[m->weaponName] = rounds - 1;
            if (playerHud) playerHud->SetMines(rounds - 1);
        }
    }
    mineDropTime = now + 0.1f;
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
    WeaponStore* store = weaponStore ? weaponStore->Get<WeaponStore>() : nullptr;
    if (inWeapon == "Mine") {
        if (store) store->ActivateMine();
        if (playerHud) playerHud->EnableMineObject();
    } else if (inWeapon == "Missiles") {
        if (store) store->ActivateRocket();
    }
}

void Player::UpgradeTactical() {
    bonusDamage += 5.0f;
    maxSpeed += maxSpeed * 0.1f;
    maxHealth = std::trunc(maxHealth + maxHealth * 0.15f);
    curHealth = maxHealth;
    maxShield = std::trunc(maxShield + maxShield * 0.15f);
    curShield = maxShield;
    maxEnergy = std::trunc(maxEnergy + maxEnergy * 0.2f);
    curEnergy = maxEnergy;
    SetHealthBar();
    SetEnergyBar();
    SetShieldBar();
}

}  // namespace sh
