// The renderer's CPU share of a frame, without a GPU: gathering and batching the 2,000 mesh
// renderers of the "Demo" scene for its two cameras (main view and mini-map), as the desktop
// renderer does every frame before it issues one instanced draw per batch.
#include <benchmark/benchmark.h>

#include "content/DemoScene.h"
#include "engine/runtime/Engine.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Gui.h"

namespace {

void BM_BatchDemoScene(benchmark::State& state) {
    std::vector<sh::LogLine> log;
    sh::Engine engine("", &log);
    sh::Gui gui;
    content::RegisterDemoScene(engine);
    engine.LoadScene("Demo");
    engine.Frame(1.0f / 60.0f, gui);
    const sh::Scene& scene = *engine.CurrentScene();
    sh::RenderQueue queue;
    size_t instances = 0;
    for (auto _ : state) {
        queue.Collect(scene);
        instances = 0;
        for (const sh::Camera* camera : sh::RenderQueue::Cameras(scene)) {
            queue.Batch(*camera);
            instances += queue.Instances().size();
        }
        benchmark::DoNotOptimize(queue.Batches().data());
    }
    state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(BM_BatchDemoScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
