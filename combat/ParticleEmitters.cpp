#include "combat/ParticleEmitters.h"

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace sh {

namespace {

Particle Spawned(ParticlePool& pool, const ParticleLook& look, Vec3 at, float speedShare) {
    Particle p;
    p.position = at;
    p.velocity = pool.RandomDirection() * (look.speed * speedShare);
    p.color = look.color;
    p.size = look.size * (0.6f + 0.4f * pool.Random01());
    p.life = look.life * (0.7f + 0.3f * pool.Random01());
    p.drag = look.drag;
    return p;
}

}  // namespace

void ParticleBurst::Start() {
    ParticlePool* pool = FindParticlePool(GetScene());
    if (!pool) return;
    const Vec3 at = GetEntity().Position();
    for (int i = 0; i < count; ++i) pool->Emit(Spawned(*pool, look, at, 0.3f + 0.7f * pool->Random01()));
}

void ParticleTrail::Start() {
    StepOnlyWhenWatched();  // a trail only shows
    pool = Ref<ParticlePool>(FindParticlePool(GetScene()));
    last = GetEntity().Position();
}

void ParticleTrail::Update() {
    if (!pool) return;
    const Vec3 at = GetEntity().Position();
    if (WatchResumed()) {  // start afresh where it is, not along the path nobody watched
        last = at;
        owed = 0.0f;
    }
    owed += perSecond * Time().DeltaTime();
    // Spread over the frame's path, so a fast missile leaves a line rather than dots.
    const int due = static_cast<int>(owed);
    for (int i = 0; i < due; ++i)
        pool->Emit(Spawned(*pool, look, glm::mix(last, at, (i + 1.0f) / due), pool->Random01()));
    owed -= static_cast<float>(due);
    last = at;
}

}  // namespace sh
