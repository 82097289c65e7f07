// The behaviours that feed the scene's particle pool: a burst where an entity appears (sparks and
// debris of an explosion, a muzzle flash where a shot leaves its gun) and a trail behind a moving
// entity (missiles, bolts). Both are visual only; without a pool in the scene they do nothing.
// Random draws: none from the game's generator; spreads come from the pool's own.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Particles.h"

namespace sh {

// What one particle of an emitter looks like.
struct ParticleLook {
    Color color;
    float size = 0.6f;   // world units at birth
    float life = 0.4f;   // seconds
    float speed = 10.0f; // world units per second, in a random direction (bursts) or spread (trails)
    float drag = 1.0f;   // fraction of the speed lost per second
};

// Emits `count` particles at its entity when it starts, flung evenly in all directions at up to
// the look's speed, then nothing more.
class ParticleBurst : public Behaviour {
public:
    ParticleLook look;
    int count = 20;

    void Start() override;
};

// Emits `perSecond` particles a second at its entity while it lives, drifting slowly.
class ParticleTrail : public Behaviour {
public:
    ParticleLook look;
    float perSecond = 40.0f;

    void Start() override;
    void Update() override;

private:
    Ref<ParticlePool> pool;
    float owed = 0.0f;  // particles due but not yet emitted (fractions carry to the next frame)
    Vec3 last{0.0f};    // the entity's position at the last step
};

}  // namespace sh
