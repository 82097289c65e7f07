// Everything that touches the ship, and the ship's side of trading with a station:
//   OnTriggerEnter / HandleCollosion  crates, shots, blasts, gold and beacons (the first rule wins)
//   OnCollisionEnter                  ramming an asteroid
//   TakeHit                           a hit from any attacker (the Combatant role)
//   DeliverPackage                    docking: stop, and launch the carried crate or ask for one
//   PackageDelivered                  the station's payment for a delivered crate
#include "combat/CreditPickup.h"
#include "combat/Explosion.h"
#include "combat/Shot.h"
#include "engine/audio/WorldSound.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "player/Player.h"
#include "stations/Crate.h"
#include "ui/UserInterface.h"

namespace sh {

namespace {
constexpr int kAsteroidRamDamage = 15;
}

void Player::OnTriggerEnter(Entity& other) { HandleCollosion(other); }

void Player::OnCollisionEnter(Entity& other) {
    if (other.Tag() != "Asteroid") return;
    lastHitFrom_ = other.Position();
    TakeDamage(kAsteroidRamDamage);
}

void Player::TakeHit(int inDamage, const EntityRef& attacker) {
    if (const Entity* from = attacker.Get()) lastHitFrom_ = from->Position();
    TakeDamage(inDamage);
}

void Player::HandleCollosion(Entity& other) {
    Entity& self = GetEntity();
    // Arming is for stations: a ship takes any crate it did not launch itself.
    if (const Crate* crate = other.Get<Crate>(); crate && crateType_ == 0 && crate->parent.Get() != &self) {
        crateType_ = crate->boxType;
        ShowCrateType();
        PlayCueAt(*this, "CrateCaught");
        ShowMessage("Picked up a new crate!", 2.0f);
        GetScene().Remove(other);
        return;
    }
    // Mines act through their blast; any other shot fired by someone else hurts, whatever its team.
    if (const Shot* shot = other.Get<Shot>(); shot && shot->parent.Get() != &self && !shot->isMine) {
        lastHitFrom_ = other.Position();
        TakeDamage(shot->damage);
        GetScene().Remove(other);
        return;
    }
    // A blast hurts whoever set it off, the ship's own mines included, and stays for others.
    if (const Explosion* blast = other.Get<Explosion>()) {
        lastHitFrom_ = other.Position();
        TakeDamage(blast->damage);
        return;
    }
    if (const CreditPickup* gold = other.Get<CreditPickup>()) {
        AddCredits(gold->value);
        PlayCueAt(*this, "GoldPickup");
        GetScene().Remove(other);
        return;
    }
    if (other.Tag() == "StationBeacon")
        ShowMessage("Station: Dock at one of the pylons to transfer a crate (If the color matches)", 5.0f);
}

int Player::DeliverPackage(Entity& station) {
    speedBeforeDocking_ = speed;  // a quick double press of throttle up brings it back
    resumePressAt_ = -1.0f;
    speed = 0.0f;
    if (playerHud) playerHud->SetThrottle(0.0f);
    if (crateType_ == 0) {
        ShowMessage("Station: Sending out new crate...", 2.0f);
        return -1;
    }
    // Without a crate to launch the cargo stays aboard, so nothing is lost.
    if (!crateModel) {
        Logger().Warning("Player has no crateModel: the crate stays aboard");
        return 0;
    }
    if (!LaunchCrate(*crateModel, GetEntity(), station.Position())) return 0;
    ShowMessage("::Docking complete, sending crate...", 2.0f);
    crateType_ = 0;
    ShowCrateType();
    return 0;
}

void Player::PackageDelivered(int inCredits) {
    ++cratesDelivered_;
    AddCredits(inCredits);
    PlayCueAt(*this, "CrateDelivered");
    ShowMessage("Station: Package received! Sending out new package...", 2.0f);
}

void Player::ShowMessage(const std::string& text, float seconds) {
    if (playerHud) playerHud->SetMessageText(text, seconds);
}

}  // namespace sh
