// Cost of one physics step, and of one ray cast, in worlds of moving bodies with trigger volumes
// scattered over a 4,000 x 4,000 field (the size of a battlefield), stepped at 60 frames a second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/FlyingBodies.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"

namespace sh {
namespace {

using bench::kField;

// An engine on a scratch data folder whose scene holds `count` bodies flying in random directions
// at 10 to 60 units per second, each with a trigger sphere of radius 1 to 4, and `resting` trigger
// spheres that never move.
class Field {
public:
    explicit Field(int count, int resting = 0, bool solid = false) : engine_(Folder()) {
        engine_.GetLog().SetQuiet(true);
        engine_.RegisterScene("Field", [count, resting, solid](Scene& scene) {
            bench::AddFlyingBodies(scene, count, solid);
            bench::AddRestingVolumes(scene, resting);
        });
        engine_.LoadScene("Field");
        Physics().Step(kStep);  // builds the Bullet objects
    }
    PhysicsWorld& Physics() { return engine_.CurrentScene()->Physics(); }
    Scene& GetScene() { return *engine_.CurrentScene(); }
    static constexpr float kStep = 1.0f / 60.0f;

private:
    static std::string Folder() {
        const auto path = std::filesystem::temp_directory_path() / "starhaul-bench-physics";
        std::filesystem::create_directories(path);
        return path.string();
    }
    Engine engine_;
};

void PhysicsStep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state) field.Physics().Step(Field::kStep);
    state.counters["bodies"] = static_cast<double>(state.range(0));
}
BENCHMARK(PhysicsStep)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A battlefield's mix: a few hundred movers among many colliders at rest.
void PhysicsStepAmongResting(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) field.Physics().Step(Field::kStep);
    state.counters["bodies"] = static_cast<double>(state.range(0));
    state.counters["resting"] = static_cast<double>(state.range(1));
}
BENCHMARK(PhysicsStepAmongResting)->Args({250, 1000})->Args({250, 4000})->Unit(benchmark::kMicrosecond);

// For comparison: one plain pass that moves the same entities, nothing else. Its cost per entity
// shows how much of the step's growth comes from the working set leaving the caches.
void MoveEntitiesOnly(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    const Vec3 nudge(0.01f, 0.0f, 0.0f);
    for (auto _ : state)
        for (Entity* e : field.GetScene().Entities()) e->SetPosition(e->Position() + nudge);
    state.counters["bodies"] = static_cast<double>(state.range(0));
}
BENCHMARK(MoveEntitiesOnly)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void RaycastAcrossField(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    Ray ray{Vec3(-kField / 2, 0.0f, -kField / 2), glm::normalize(Vec3(1.0f, 0.0f, 1.0f))};
    for (auto _ : state) benchmark::DoNotOptimize(field.Physics().Raycast(ray));
}
BENCHMARK(RaycastAcrossField)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same field of solid spheres, which rays do hit: a cast between steps, and a step followed by
// a cast (the cast then brings the moved records up to date and measures the bounds again).
void RaycastAcrossSolids(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), 0, true);
    Ray ray{Vec3(-kField / 2, 0.0f, -kField / 2), glm::normalize(Vec3(1.0f, 0.0f, 1.0f))};
    for (auto _ : state) benchmark::DoNotOptimize(field.Physics().Raycast(ray));
}
BENCHMARK(RaycastAcrossSolids)->Arg(2000)->Unit(benchmark::kMicrosecond);

void StepThenRaycastAcrossSolids(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), 0, true);
    Ray ray{Vec3(-kField / 2, 0.0f, -kField / 2), glm::normalize(Vec3(1.0f, 0.0f, 1.0f))};
    for (auto _ : state) {
        field.Physics().Step(Field::kStep);
        benchmark::DoNotOptimize(field.Physics().Raycast(ray));
    }
}
BENCHMARK(StepThenRaycastAcrossSolids)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Nothing moves: what a world at rest costs a step.
void PhysicsStepAtRest(benchmark::State& state) {
    Field field(0, static_cast<int>(state.range(0)));
    for (auto _ : state) field.Physics().Step(Field::kStep);
    state.counters["resting"] = static_cast<double>(state.range(0));
}
BENCHMARK(PhysicsStepAtRest)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sh

BENCHMARK_MAIN();
