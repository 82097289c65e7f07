// The ship's side of trading with a station: docking (DeliverPackage) and payment
// (PackageDelivered). Stations and crates are not in the battle yet; these keep the trader role
// whole until they are.
#include "player/Player.h"

namespace sh {

int Player::DeliverPackage(Entity& station) { return crateType_ == 0 ? -1 : 0; }

void Player::PackageDelivered(int inCredits) { AddCredits(inCredits); }

}  // namespace sh
