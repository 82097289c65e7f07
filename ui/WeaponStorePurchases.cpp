// The store's five purchases: BuyHealth, BuyEnergy, BuyShieldStrength, BuyMines, BuyRockets. Each
// takes its price from the ship first, then leaves the effect to the ship's own operation and
// confirms it on the HUD; too few credits buys nothing and shows nothing. No purchase checks whether
// a bar is already full: the store's muted "Full" buttons guard the refills, the hidden buttons the
// later offers.
#include "engine/audio/WorldSound.h"
#include "engine/core/Entity.h"
#include "ui/Cockpit.h"
#include "ui/WeaponStore.h"

namespace sh {

namespace {

// The store's ship once it has paid `price`; none when it has fewer credits (or there is no ship).
// The till rings either way.
Cockpit* Charge(const WeaponStore& store, int price) {
    Cockpit* player = store.player ? store.player->Get<Cockpit>() : nullptr;
    if (!player || player->credits() < price) {
        PlayInterfaceCue(store, "NotEnoughCredits");
        return nullptr;
    }
    player->AddCredits(-price);
    PlayInterfaceCue(store, "StorePurchase");
    return player;
}

}  // namespace

void WeaponStore::BuyHealth() {
    if (Cockpit* ship = Charge(*this, kHealthPrice)) {
        ship->BuyHealth();
        Confirm("Hull repaired");
    }
}

void WeaponStore::BuyEnergy() {
    if (Cockpit* ship = Charge(*this, kEnergyPrice)) {
        ship->BuyEnergy();
        Confirm("Energy refilled");
    }
}

void WeaponStore::BuyShieldStrength() {
    if (Cockpit* ship = Charge(*this, kShieldPrice)) {
        ship->BuyShieldStrength();
        Confirm("Shield restored");
    }
}

void WeaponStore::BuyMines() {
    if (Cockpit* ship = Charge(*this, kMinesPrice)) {
        ship->BuyWeaponAmmo("Mine", 100);
        Confirm("Bought 100 mines");
    }
}

void WeaponStore::BuyRockets() {
    if (Cockpit* ship = Charge(*this, kRocketsPrice)) {
        ship->BuyWeaponAmmo("Missiles", 50);
        Confirm("Bought 50 missiles");
    }
}

}  // namespace sh
