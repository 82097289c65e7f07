/*
 * Keeps live particles packed at the front of a fixed array, ages them and turns them into
 * instances. Emit fills the slot after the last live one, Step moves or retires particles, and
 * AppendInstances reads what remains. The scene lists the pool from attach to detach.
 */
#include "engine/render/Particles.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace sh {

ParticlePool::ParticlePool(size_t capacity) : slots_(capacity) {}

void ParticlePool::OnAttach() { GetScene().particlePools_.Add(*this); }
void ParticlePool::OnDetach() { GetScene().particlePools_.Remove(*this); }

void ParticlePool::Emit(const Particle& p) {
    if (slots_.empty()) return;
    if (live_ < slots_.size()) {
        slots_[live_++] = p;
        return;
    }
    slots_[nextReplaced_] = p;
    nextReplaced_ = (nextReplaced_ + 1) % slots_.size();
}

void ParticlePool::Step(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    for (size_t i = 0; i < live_;) {
        Particle& p = slots_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The particle moved in here has not been stepped yet, so i stays put and the next
            // pass ages it.
            p = slots_[--live_];
            continue;
        }
        p.position += p.velocity * dt;
        // The clamp stops a long step from reversing the motion: drag 3 over 0.5 s would give a
        // factor of -0.5.
        p.velocity *= std::fmax(0.0f, 1.0f - p.drag * dt);
        ++i;
    }
    if (nextReplaced_ >= live_) nextReplaced_ = 0;
}

void ParticlePool::Update() {
    if (Watched()) Step(Time().DeltaTime());  // particles only show
}

void ParticlePool::AppendInstances(std::vector<MeshInstance>& out) const {
    out.reserve(out.size() + live_);
    for (size_t i = 0; i < live_; ++i) {
        const Particle& p = slots_[i];
        // With life 0.5 and age 0.4, left is 0.2, so size is a fifth and glow 0.4.
        const float left = 1.0f - p.age / p.life;
        const float glow = std::fmin(1.0f, 2.0f * left);  // full for the first half of its life
        MeshInstance m;
        m.model = Mat4(p.size * left);
        m.model[3] = Vec4(p.position, 1.0f);
        m.baseColor = {p.color.r, p.color.g, p.color.b, p.color.a * glow};
        m.emissive = {p.color.r * glow, p.color.g * glow, p.color.b * glow, 1.0f};
        out.push_back(m);
    }
}

float ParticlePool::Random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // A float holds 24 bits exactly, so the quotient cannot round up to 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticlePool::RandomDirection() {
    // Equal slices of height cover equal areas of a sphere, so a uniform z leaves no crowding at
    // the poles.
    const float z = 2.0f * Random01() - 1.0f;
    const float angle = 6.2831853f * Random01();
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

ParticlePool* FindParticlePool(const Scene& scene) {
    Entity* holder = scene.FindWithTag(ParticlePool::kTag);
    return holder ? holder->Get<ParticlePool>() : nullptr;
}

}  // namespace sh
