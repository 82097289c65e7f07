/*
 * Funnels shots, blasts and rams into TakeDamage, which lowers health and, once none is left,
 * spawns the break effect and any gold before removing the rock. Both entry points test the
 * removal mark first, so a broken rock ignores later contacts.
 */
#include "combat/Asteroid.h"

#include "combat/CreditPickup.h"
#include "combat/Explosion.h"
#include "combat/Shot.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace sh {

void Asteroid::OnCollisionEnter(Entity& other) {
    if (!other.Get<CreditPickup>()) TakeDamage(kRamDamage, false);
}

void Asteroid::HandleCollosion(Entity& other) {
    if (GetEntity().IsMarkedForRemoval()) return;
    if (const Shot* shot = other.Get<Shot>()) {
        // Returning before Remove leaves the rock's own shot, or a mine, in the scene.
        if (shot->parent.Get() == &GetEntity() || shot->isMine) return;
        if (shot->explosion) GetScene().Spawn(*shot->explosion, other.Position(), other.Rotation());
        TakeDamage(shot->damage, true);
        GetScene().Remove(other);
    } else if (const Explosion* blast = other.Get<Explosion>()) {
        TakeDamage(blast->damage, true);
    }
}

void Asteroid::TakeDamage(int inDamage, bool hasGold) {
    Entity& self = GetEntity();
    if (self.IsMarkedForRemoval()) return;
    health -= inDamage;
    // With the default health of 5, a ram of 5 leaves exactly 0 and breaks the rock.
    if (health > 0) return;
    Scene& scene = GetScene();
    if (explosion) scene.Spawn(*explosion, self.Position(), self.Rotation());
    if (hasGold) {
        if (!drop && !dropPoints.empty()) Logger().Warning("Asteroid \"" + self.Name() + "\" has no gold template");
        for (const EntityRef& point : dropPoints) {
            const Entity* at = point.Get();
            if (!at || !drop) continue;
            const Vec3 p = at->Position();
            // Gold appears at height 0 whatever the drop point's own height.
            scene.Spawn(*drop, {p.x, 0.0f, p.z}, at->Rotation());
        }
    }
    scene.Remove(self);
}

}  // namespace sh
