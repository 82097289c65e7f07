// The shot's lifetime, homing, target search and detonation: Start, Update, FindEnemies,
// OnTriggerEnter, HandleCollosion.
#include "combat/Shot.h"

#include "combat/Asteroid.h"
#include "combat/Combatant.h"
#include "combat/Explosion.h"
#include "engine/runtime/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace sh {

namespace {

// The entity behind a reference while it is in the match (not gone, not marked for removal).
Entity* Present(const EntityRef& ref) {
    Entity* e = ref.Get();
    return e && !e->IsMarkedForRemoval() ? e : nullptr;
}

}  // namespace

void Shot::Start() {
    if (!isMine) GetScene().Remove(GetEntity(), kLifetime);
    if (isGuided) InvokeRepeating(findEnemies_, 0.3f, 1.0f);
}

void Shot::Update() {
    if (!isGuided) return;
    const Entity* aimed = target.Get();
    if (!aimed) return;
    Entity& self = GetEntity();
    // The blend fraction grows with the game clock: gentle early in a session, exact from 200 s on.
    const Quat look = math::LookRotation(aimed->Position() - self.Position());
    self.SetRotation(math::Blend(self.Rotation(), look, 0.005f * Time().Time()));
    if (Body* body = self.Get<Body>()) body->SetVelocity(self.Forward() * velocity);
}

void Shot::FindEnemies() {
    if (Present(target)) return;
    const Vec3 here = GetEntity().Position();
    Entity* choice = nullptr;
    float best = 0.0f;
    for (const char* tag : {"Bot", "Player"})
        for (Entity* candidate : GetScene().FindAllWithTag(tag)) {
            const Combatant* enemy = candidate->Get<Combatant>();
            if (!enemy || enemy->Team() == team) continue;
            const float d = glm::distance(candidate->Position(), here);
            if (reqRange) {
                if (d < enemyRange) choice = candidate;  // the last in range wins
            } else if (!choice || d < best) {
                choice = candidate;
                best = d;
            }
        }
    target = choice;
}

void Shot::OnTriggerEnter(Entity& other) {
    if (isMine || isShootable) HandleCollosion(other);
}

void Shot::HandleCollosion(Entity& other) {
    const Combatant* fighter = other.Get<Combatant>();
    const bool detonates = (fighter && fighter->Team() != team) || other.Get<Asteroid>() || !Present(parent) ||
                           other.Get<Shot>();
    if (!detonates) return;
    Entity& self = GetEntity();
    if (explosion) {
        Entity& blast = GetScene().Spawn(*explosion, self.Position(), self.Rotation());
        if (Explosion* e = blast.Get<Explosion>()) e->parent = parent;
    }
    GetScene().Remove(self);
}

}  // namespace sh
