// The traffic the physics benchmarks fly: bodies scattered over a 4,000 x 4,000 field on the
// battle plane, heading in random directions at 10 to 60 units per second, each with a trigger
// sphere of radius 1 to 4; and what rests among them as on a battlefield (pickups, volumes: trigger
// spheres of radius 1 to 4 with no body). The same fixed seed every time.
#pragma once
#include <random>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace sh::bench {

constexpr float kField = 4000.0f;

inline void AddFlyingBodies(Scene& scene, int count, bool solid = false) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-kField / 2, kField / 2);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> speed(10.0f, 60.0f);
    std::uniform_real_distribution<float> radius(1.0f, 4.0f);
    for (int i = 0; i < count; ++i) {
        Entity& e = scene.CreateEntity("body");
        e.SetPosition(Vec3(across(rng), 0.0f, across(rng)));
        const float a = angle(rng);
        e.Add<Body>().velocity = Vec3(std::sin(a), 0.0f, std::cos(a)) * speed(rng);
        Collider::AddSphere(e, radius(rng), !solid);
    }
}

inline void AddRestingVolumes(Scene& scene, int count) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-kField / 2, kField / 2);
    std::uniform_real_distribution<float> radius(1.0f, 4.0f);
    for (int i = 0; i < count; ++i) {
        Entity& e = scene.CreateEntity("volume");
        e.SetPosition(Vec3(across(rng), 0.0f, across(rng)));
        Collider::AddSphere(e, radius(rng), true);
    }
}

}  // namespace sh::bench
