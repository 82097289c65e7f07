// Trade runs and steering: FindStations.
//
// For now the unit keeps the speed and heading it has; the choice of stations, the per-frame
// steering and the beacons' cease-fire come here.
#include "ai/AIUnit.h"

namespace sh {

void AIUnit::FindStations() {}

}  // namespace sh
