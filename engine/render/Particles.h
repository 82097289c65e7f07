// One scene-wide pool of particles (sparks, debris, trails, muzzle flashes): plain records in a
// fixed array, no entity each, drawn as one instanced batch of a shared mesh.
//
// Guarantees: the pool never holds more than its capacity and never reallocates after creation;
// the live particles are the first Live() slots, so a step and the upload walk one dense range,
// and an expired particle's slot is taken by the last live one (order is not kept, nothing needs
// it). When full, a new particle replaces the oldest-started slot in turn (a ring over the slots),
// so a big explosion still shows while a long trail thins. Particles move, slow by their drag,
// shrink over their life and fade over its second half, in game time, so they stand still while the game is paused.
// The pool draws its own random numbers (for the emitters' spreads), never the game's, so effects
// leave the match's random sequence as it is.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Layers.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace sh {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};  // world units per second
    Color color;          // alpha is the opacity at birth
    float size = 1.0f;    // world units at birth, shrinking to 0
    float life = 0.5f;    // seconds
    float drag = 0.0f;    // fraction of the speed lost per second
    float age = 0.0f;     // seconds lived
};

class ParticlePool : public Behaviour {
public:
    static constexpr size_t kDefaultCapacity = 6000;
    static constexpr const char* kTag = "Particles";  // the tag of the pool's entity, how emitters find it

    explicit ParticlePool(size_t capacity = kDefaultCapacity);

    std::shared_ptr<const Mesh> mesh = Meshes::Box();
    std::string layer = Layers::Effects;  // the camera layer the particles are drawn on

    void Emit(const Particle& p);
    void Step(float dt);
    void Update() override;
    void OnAttach() override;  // the scene lists its pools (Scene::ParticlePools)
    void OnDetach() override;

    size_t Live() const { return live_; }
    size_t Capacity() const { return slots_.size(); }
    const Particle* Slots() const { return slots_.data(); }  // the fixed storage (tests)

    // Appends one instance per live particle, translucent, fading and shrinking with age.
    void AppendInstances(std::vector<MeshInstance>& out) const;

    // The pool's own generator: a float in [0, 1) and a direction uniform on the sphere.
    float Random01();
    Vec3 RandomDirection();

private:
    std::vector<Particle> slots_;  // sized once; [0, live_) are alive
    size_t live_ = 0;
    size_t nextReplaced_ = 0;      // the slot a full pool gives up next
    uint32_t seed_ = 0x2545f491u;
};

// The pool of `scene`, or null when it has none.
ParticlePool* FindParticlePool(const Scene& scene);

}  // namespace sh
