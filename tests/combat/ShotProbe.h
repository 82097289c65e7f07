// Tests' window on a shot's target and its search (Shot befriends this struct).
#pragma once
#include "combat/Shot.h"

namespace sh {

struct ShotProbe {
    static void SetTarget(Shot& shot, Entity& target) { shot.target = &target; }
    static Entity* Target(const Shot& shot) { return shot.target.Get(); }
    static void FindEnemies(Shot& shot) { shot.FindEnemies(); }
};

}  // namespace sh
