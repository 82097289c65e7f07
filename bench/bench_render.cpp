// The renderer's CPU share of a frame, without a GPU: gathering and batching the mesh renderers
// for every camera (main view and mini-map), as the desktop renderer does every frame before it
// issues one instanced draw per batch. The Demo's 2,000 renderers stand still; the busy battle's
// units, shots and effects move and come and go between iterations (a frame of play each, not
// timed), so kept world matrices only help where things really stand still. Argument 1: each
// camera also leaves out what its view volume on a 1600 x 900 window cannot show, as the desktop
// renderer does (argument 0: everything on the camera's layers).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/DemoScene.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderQueue.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Gui.h"
#include "settings/SettingsTable.h"

namespace {

size_t CollectAndBatch(sh::RenderQueue& queue, const sh::Scene& scene, bool inView) {
    sh::Screen window;
    window.width = 1600;
    window.height = 900;
    queue.Collect(scene);
    size_t instances = 0;
    for (const sh::Camera* camera : sh::RenderQueue::Cameras(scene)) {
        const sh::Frustum view(camera->Projection(window) * camera->View());
        queue.Batch(*camera, inView ? &view : nullptr);
        instances += queue.Instances().size();
    }
    benchmark::DoNotOptimize(queue.Batches().data());
    return instances;
}

void BM_BatchDemoScene(benchmark::State& state) {
    std::vector<sh::LogLine> log;
    sh::Engine engine("", &log);
    sh::Gui gui;
    content::RegisterDemoScene(engine);
    engine.LoadScene("Demo");
    engine.Frame(1.0f / 60.0f, gui);
    sh::RenderQueue queue;
    size_t instances = 0;
    for (auto _ : state) instances = CollectAndBatch(queue, *engine.CurrentScene(), state.range(0) != 0);
    state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(BM_BatchDemoScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The windowed battle of the frame figures: 30 stations, 25 asteroid fields, 10 carriers of 20.
void BM_BatchMovingBattle(benchmark::State& state) {
    std::vector<sh::LogLine> log;
    sh::Engine engine("", &log);
    sh::Gui gui;
    sh::Settings& settings = engine.GetSettings();
    sh::setting::NumStations.Write(settings, 30);
    sh::setting::NumAsteroids.Write(settings, 25);
    sh::setting::NumCarriers.Write(settings, 10);
    sh::setting::AIUnitCap.Write(settings, 20);
    content::Register(engine);
    engine.LoadScene("MainLevel");
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f, gui);  // the fleets launch
    sh::RenderQueue queue;
    size_t instances = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Frame(1.0f / 60.0f, gui);
        state.ResumeTiming();
        instances = CollectAndBatch(queue, *engine.CurrentScene(), state.range(0) != 0);
    }
    state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(BM_BatchMovingBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
