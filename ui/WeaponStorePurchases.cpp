// The store's five purchases. Each takes its price from the ship first and then leaves the effect to
// the ship's own operation; too few credits buys nothing and shows nothing. No purchase checks
// whether a bar is already full: the hidden buttons are the only guard for the later offers.
#include "engine/core/Entity.h"
#include "player/Player.h"
#include "ui/WeaponStore.h"

namespace sh {

namespace {

// The ship once it has paid `price`; none when it has fewer credits (or there is no ship).
Player* Charge(const EntityRef& ship, int price) {
    Player* player = ship ? ship->Get<Player>() : nullptr;
    if (!player || player->credits() < price) return nullptr;
    player->AddCredits(-price);
    return player;
}

}  // namespace

void WeaponStore::BuyHealth() {
    if (Player* ship = Charge(player, 1500)) ship->BuyHealth();
}

void WeaponStore::BuyEnergy() {
    if (Player* ship = Charge(player, 1000)) ship->BuyEnergy();
}

void WeaponStore::BuyShieldStrength() {
    if (Player* ship = Charge(player, 2000)) ship->BuyShieldStrength();
}

void WeaponStore::BuyMines() {
    if (Player* ship = Charge(player, 400)) ship->BuyWeaponAmmo("Mine", 100);
}

void WeaponStore::BuyRockets() {
    if (Player* ship = Charge(player, 1000)) ship->BuyWeaponAmmo("Missiles", 50);
}

}  // namespace sh
