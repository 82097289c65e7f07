#include "stations/CargoBay.h"

#include "stations/SpaceStation.h"

namespace sh {

void CargoBay::OnTriggerEnter(Entity& other) {
    // The bay lies inside its own station's volumes; that overlap is no visit.
    if (station && &other != &station->GetEntity()) station->HandleCollosion(other);
}

}  // namespace sh
