/*
 * Answers ships and crates that enter the station. An empty ship gets a random crate at once; a
 * ship with matching cargo launches its own, and the reply waits until that crate enters armed.
 * SetStationType must run first, since it fills the list SendRandomPackage draws from.
 */
#include "stations/SpaceStation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "stations/Crate.h"
#include "stations/TradeColours.h"
#include "stations/Trader.h"

namespace sh {

void SpaceStation::Start() { InvokeRepeating(flashDockingBeacons_, 0.5f, 0.5f); }

void SpaceStation::FlashDockingBeacons() {
    flashersOn = !flashersOn;
    for (const EntityRef& light : flashers) Show(light, flashersOn);
}

void SpaceStation::SetStationType(int inType) {
    stationType_ = inType;
    const Material& colour = ByStationType(inType, greenMaterial, blueMaterial, redMaterial, purpleMaterial);
    for (const EntityRef& part : teamMarks) Paint(part, colour);
    for (const EntityRef& light : flashers) Paint(light, colour);
    for (const EntityRef& sign : signs) ShowLetter(sign, letters.Of(inType));
    // Cleared so that a second call replaces the list; type 2 gives 1, 3, 4.
    randomPackages.clear();
    for (int type = 1; type <= 4; ++type)
        if (type != stationType_) randomPackages.push_back(type);
}

void SpaceStation::SendRandomPackage(Entity& target) {
    if (randomPackages.empty()) return;  // never typed: nothing to hand out
    if (!crateObject) {
        Logger().Warning("SpaceStation \"" + GetEntity().Name() + "\" has no crateObject to send");
        return;
    }
    // The upper bound is excluded: at a type 2 station a draw of 1 from [0, 3) picks type 3.
    const int type = randomPackages[static_cast<size_t>(Rand().Range(0, static_cast<int>(randomPackages.size())))];
    Crate* crate = LaunchCrate(*crateObject, GetEntity(), target.Position());
    if (!crate) return;
    crate->AddCreditValue(creditValue);
    crate->SetStationType(type);
}

void SpaceStation::OnTriggerEnter(Entity& other) { HandleCollosion(other); }

void SpaceStation::HandleCollosion(Entity& other) {
    // Docking: a ship without cargo, or with cargo of this station's colour.
    if (Trader* ship = other.Get<Trader>()) {
        if (ship->crateType() == stationType_ || ship->crateType() == 0) {
            if (ship->DeliverPackage(GetEntity()) == -1) SendRandomPackage(other);
            return;
        }
    }
    // Delivery: an armed crate whose sender still exists. Only a trader is paid and answered.
    const Crate* crate = other.Get<Crate>();
    // An unarmed crate, or one whose sender is gone, is left in the scene, neither counted nor
    // paid.
    Entity* sender = crate && crate->isActive() ? crate->parent.Get() : nullptr;
    if (!sender) return;
    if (Trader* trader = sender->Get<Trader>()) {
        trader->PackageDelivered(kDeliveryPay);
        SendRandomPackage(*sender);
    }
    // Raised after the reply is sent, so the first delivery's reply carries 250 and the second's
    // 251.
    ++creditValue;
    GetScene().Remove(other);
}

}  // namespace sh
