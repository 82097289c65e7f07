// The particle pool's CPU share of a frame with 10,000 live particles: the step that ages and moves
// them, and the gathering and batching that produce their instance data for one camera, which the
// desktop renderer uploads as is. Particles are re-emitted as they expire, so the count holds.
#include <benchmark/benchmark.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Gui.h"

namespace {

constexpr int kLive = 10000;
constexpr float kFrame = 1.0f / 60.0f;

struct ParticleScene {
    std::vector<sh::LogLine> log;
    sh::Engine engine{"", &log};
    sh::Gui gui;
    sh::ParticlePool* pool = nullptr;
    sh::Camera* camera = nullptr;

    ParticleScene() {
        engine.RegisterScene("Particles", [this](sh::Scene& s) {
            camera = &s.CreateEntity("Camera").Add<sh::Camera>();
            camera->AddLayer(sh::Layers::Effects);
            sh::Entity& holder = s.CreateEntity("Particles");
            holder.SetTag(sh::ParticlePool::kTag);
            pool = &holder.Add<sh::ParticlePool>(kLive);
        });
        engine.LoadScene("Particles");
        engine.Frame(kFrame, gui);
        TopUp();
    }
    void TopUp() {
        while (pool->Live() < kLive) {
            sh::Particle p;
            p.velocity = pool->RandomDirection() * 20.0f;
            p.life = 0.5f + pool->Random01();
            p.drag = 1.0f;
            pool->Emit(p);
        }
    }
};

void BM_ParticlesStepAndBatch(benchmark::State& state) {
    ParticleScene scene;
    sh::RenderQueue queue;
    const sh::Scene& s = *scene.engine.CurrentScene();
    for (auto _ : state) {
        scene.pool->Step(kFrame);
        queue.Collect(s);
        queue.Batch(*scene.camera);
        benchmark::DoNotOptimize(queue.Instances().data());
        state.PauseTiming();
        scene.TopUp();
        state.ResumeTiming();
    }
    state.counters["instances"] = static_cast<double>(queue.Instances().size());
}
BENCHMARK(BM_ParticlesStepAndBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
