#include "combat/ExplosionSequence.h"

#include "engine/runtime/Engine.h"

namespace sh {

void ExplosionSequence::Start() { NextExplosion(); }

void ExplosionSequence::NextExplosion() {
    Scene& scene = GetScene();
    Entity& self = GetEntity();
    // A sequence authored without points (or whose point is gone) still closes at its centre
    // instead of running past the end of its list.
    if (explosionIndex < static_cast<int>(explosionPoints.size())) {
        const EntityRef& point = explosionPoints[static_cast<size_t>(explosionIndex)];
        if (explosion && point) scene.Spawn(*explosion, point->Position(), point->Rotation());
        ++explosionIndex;
    }
    if (explosionIndex >= static_cast<int>(explosionPoints.size())) {
        if (explosion) scene.Spawn(*explosion, self.Position(), self.Rotation());
        scene.Remove(self);
    }
    Invoke(nextExplosion_, 0.1f);
}

}  // namespace sh
