#include "combat/Shot.h"

#include "engine/runtime/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace sh {

void Shot::Start() {
    if (!isMine) GetScene().Remove(GetEntity(), 20.0f);
    if (isGuided) InvokeRepeating("FindEnemies", 0.3f, 1.0f);
}

void Shot::Update() {
    if (!target || !isGuided) return;
    Entity& self = GetEntity();
    // The blend fraction grows with the game clock: gentle early in a session, exact from 200 s on.
    const Quat look = math::LookRotation(target->Position() - self.Position());
    self.SetRotation(math::Blend(self.Rotation(), look, 0.005f * Time().Time()));
    if (Body* body = self.Get<Body>()) body->SetVelocity(self.Forward() * velocity);
}

}  // namespace sh
