// The ship's hull, shield and energy, their refills and the armour upgrade, and the two ends of a
// match: TakeDamage, RechargeShield, RechargeEnergy, CheckWinCondition, PlayerDefeated, EndGame,
// UpgradeArmor, BuyHealth, BuyEnergy, BuyShieldStrength.
//
// Where a hit lands is the shared rule of combat/HitRule.h. A hull at 0 or below does not remove the ship: it hides the model
// and ends the match in defeat half a game second later; the end screen stops game time, so
// further hits in that half second only queue end calls that never run.
#include "combat/HitRule.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "player/Player.h"
#include "ui/PauseCanvas.h"
#include "ui/UserInterface.h"
#include "ui/WeaponStore.h"
#include "world/GameController.h"

namespace sh {

void Player::TakeDamage(int inDamage) {
    const HitResult hit = LandHit({curHealth, curShield, hashShield}, static_cast<float>(inDamage));
    curHealth = hit.after.health;
    curShield = hit.after.shield;
    if (hit.shieldTook) {
        if (hit.shieldEmptied) Show(shield, false);
        SetShieldBar();
        return;
    }
    if (hit.destroyed) {
        Entity& ship = GetEntity();
        if (explosion) GetScene().Spawn(*explosion, ship.Position(), ship.Rotation());
        Show(shipModel, false);
        Invoke(playerDefeated_, 0.5f);
    }
    SetHealthBar();
}

void Player::RechargeShield() {
    if (!hashShield || !(maxShield > curShield)) return;
    curShield += 1.0f;
    SetShieldBar();
    // A knocked-out shield shows its bubble again only above a tenth of its capacity.
    if (shield && !shield->ActiveSelf() && curShield / maxShield > 0.1f) shield->SetActive(true);
}

void Player::RechargeEnergy() {
    if (!(curEnergy < maxEnergy)) return;
    curEnergy += 5.0f;
    SetEnergyBar();
}

void Player::CheckWinCondition() {
    // Not before the layout is complete: a slow frame rate may not have placed the carriers yet.
    if (!map_) map_ = GetScene().FindBehaviour<GameController>();  // a scene search, so once
    if (map_ && !map_->LayoutComplete()) return;
    if (!GetScene().FindWithTag("Bot")) EndGame(true);
}

void Player::PlayerDefeated() { EndGame(false); }

void Player::EndGame(bool victory) {
    if (!pauseCanvas) return;
    if (victory)
        pauseCanvas->GameWonPause(Score());
    else
        pauseCanvas->GameOverPause(Score());
}

void Player::UpgradeArmor() {
    const bool had = hashShield;
    maxShield = WithArmor(Stats()).maxShield;
    // The new capacity is filled by recharging or by the store; the bar keeps its old fraction.
    if (had) return;
    hashShield = true;
    Show(shield, true);
    if (playerHud) playerHud->EnableShieldText();
    if (WeaponStore* store = Store()) store->ActivateShield();
    SetShieldBar();
}

bool Player::IsFull(Gauge gauge) const {
    switch (gauge) {
        case Gauge::Hull: return curHealth >= maxHealth;
        case Gauge::Energy: return curEnergy >= maxEnergy;
        case Gauge::Shield: return curShield >= maxShield;
    }
    return false;
}

void Player::BuyHealth() {
    curHealth = maxHealth;
    SetHealthBar();
}

void Player::BuyEnergy() {
    curEnergy = maxEnergy;
    SetEnergyBar();
}

void Player::BuyShieldStrength() {
    curShield = maxShield;
    SetShieldBar();
}

}  // namespace sh
