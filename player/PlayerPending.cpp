// TEMPORARY stand-ins so the game links before the weapons, hull and store purchases land.
// Whoever lands player/PlayerWeapons.cpp, player/PlayerHull.cpp and ui/WeaponStorePurchases.cpp
// deletes this file in the same commit.
#include "player/Player.h"
#include "ui/WeaponStore.h"

namespace sh {

void Player::RechargeShield() {}
void Player::RechargeEnergy() {}
void Player::CheckWinCondition() {}
void Player::PlayerDefeated() {}

void WeaponStore::BuyHealth() {}
void WeaponStore::BuyEnergy() {}
void WeaponStore::BuyShieldStrength() {}
void WeaponStore::BuyMines() {}
void WeaponStore::BuyRockets() {}

}  // namespace sh
