// Choosing an enemy and firing led shots at it: FindEnemies, FireShot, FireAt.
//
// Enemies are the units and the ship of other teams and every asteroid. Outside attack mode the
// search takes only those within attackRange, in attack mode any on the field, both from the
// scene's target grid (ai/TargetGrid.h), which walks the tag index once a frame. Either way the
// candidates come in the order "Bot", "Player", "Asteroid", each by creation, before the one random
// draw, so seeds replay.
// A firing attempt comes every RateOfFire seconds for the unit's whole life: it fires at a target
// within range unless the unit is inside a station beacon's volume, and drops a target that has
// left the range.
#include <vector>

#include "ai/AIUnit.h"
#include "ai/Helper.h"
#include "ai/SceneRecord.h"
#include "ai/TargetGrid.h"
#include "combat/Shot.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace sh {

void AIUnit::FindEnemies() {
    if (Present(target)) return;
    std::vector<Entity*> enemies;
    TargetGrid& grid = SceneRecord<TargetGrid>(GetScene());
    if (attackMode)
        grid.Enemies(team, enemies);
    else
        grid.Within(team, GetEntity().Position(), attackRange, enemies);
    if (enemies.empty()) return;
    target = enemies[static_cast<size_t>(Rand().Range(0, static_cast<int>(enemies.size())))]->Ref();
}

void AIUnit::FireShot() {
    Entity* aimed = Present(target);
    if (aimed && glm::distance(aimed->Position(), GetEntity().Position()) < attackRange) {
        if (!ceaseFire) FireAt(*aimed);
    } else {
        target = EntityRef();  // gone, or out of range
    }
    Invoke(fireShot_, RateOfFire);
}

// One led shot from a random muzzle, turned toward where the target will be.
void AIUnit::FireAt(const Entity& aimedAt) {
    const bool armed = shotLevel >= 0 && shotLevel < static_cast<int>(mainWeaponShots.size()) &&
                       mainWeaponShots[static_cast<size_t>(shotLevel)];
    if (firePoints.empty() || !armed) return;  // nothing to fire with: hold fire
    Entity* muzzle = Present(firePoints[static_cast<size_t>(Rand().Range(0, static_cast<int>(firePoints.size())))]);
    if (!muzzle) return;
    Entity& self = GetEntity();
    const Vec3 ownVelocity = VelocityOf(self);
    const float s = shotSpeed + glm::length(ownVelocity);
    const Vec3 aim = Helper::FirstOrderIntercept(self.Position(), ownVelocity, s, aimedAt.Position(), VelocityOf(aimedAt));
    const Vec3 line = aim - muzzle->Position();
    if (glm::length(line) > 0.0f) muzzle->SetRotation(math::LookRotation(line));

    Entity& fired = GetScene().Spawn(*mainWeaponShots[static_cast<size_t>(shotLevel)], muzzle->Position(), muzzle->Rotation());
    if (Shot* shot = fired.Get<Shot>()) {
        shot->damage += bonusDamage;
        shot->team = team;
        shot->parent = self.Ref();
    }
    if (Body* body = fired.Get<Body>()) body->SetVelocity(muzzle->Forward() * s);
}

}  // namespace sh
