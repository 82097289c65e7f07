// The computer units' own costs: the GUI pass that draws every unit's two bars, a carrier's
// fighter launch, and tag searches as the scene grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "ai/AIUnit.h"
#include "content/Content.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Gui.h"
#include "tests/ai/AIUnitProbe.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The battle's camera rig looking down at a field of `units` authored fighters (every 50th a
// carrier), all in view and with a shield bought, so that each draws both bars.
struct Field {
    std::vector<sh::LogLine> log;
    sh::Engine engine{"", &log};
    sh::Gui gui;
    std::vector<sh::AIUnit*> units;

    explicit Field(int count) {
        engine.GetLog().SetQuiet(true);
        content::Register(engine);
        engine.GetSettings().SetInt("AIUnitCap", 1 << 20);
        engine.RegisterScene("Bench", [](sh::Scene& s) {
            sh::Entity& rig = s.CreateEntity("CameraRig");
            sh::Entity& eye = s.CreateEntity("MainCamera", &rig);
            eye.SetTag("MainCamera");
            eye.SetLocalPosition({0, 74, -37});
            eye.SetLocalRotation(sh::math::Euler(63.0f, 0.0f, 0.0f));
            eye.Add<sh::Camera>().fieldOfView = 55.0f;
        });
        engine.LoadScene("Bench");
        sh::Scene& scene = *engine.CurrentScene();
        const sh::Template& fighter = *engine.Templates().Find("Fighter");
        const sh::Template& carrier = *engine.Templates().Find("Carrier");
        for (int i = 0; i < count; ++i) {
            const sh::Vec3 at{static_cast<float>(i % 25) * 3.0f - 36.0f, 0, static_cast<float>(i / 25) * 2.0f};
            sh::Entity& e = scene.Spawn(i % 50 == 0 ? carrier : fighter, at, sh::math::kIdentity);
            units.push_back(e.Get<sh::AIUnit>());
        }
        engine.Frame(kFrame, gui);  // the starts
        for (sh::AIUnit* u : units) sh::AIUnitProbe(*u).hasShield() = true;
    }
    sh::Scene& scene() { return *engine.CurrentScene(); }
};

// The units' share of one GUI pass: two bars each.
void BM_UnitBarsGuiPass(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t drawn = 0;
    for (auto _ : state) {
        field.gui.Clear();
        for (sh::AIUnit* unit : field.units) unit->OnGui(field.gui);
        drawn = field.gui.Commands().size();
    }
    state.counters["bars"] = static_cast<double>(drawn / 2);
    state.counters["ns_per_bar"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(drawn / 2),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitBarsGuiPass)->Arg(550)->Unit(benchmark::kMicrosecond);

// A carrier launches 500 fighters (spawn, team, parent); they are removed between passes.
void BM_FighterLaunches(benchmark::State& state) {
    constexpr int kLaunches = 500;
    Field field(1);
    sh::AIUnitProbe carrier(*field.units[0]);
    for (auto _ : state) {
        for (int i = 0; i < kLaunches; ++i) carrier.DeployFighter();
        state.PauseTiming();
        for (sh::Entity* e : field.scene().FindAllWithTag("Bot"))
            if (e != &field.units[0]->GetEntity()) field.scene().Remove(*e);
        field.engine.EndFrame();
        state.ResumeTiming();
    }
    state.counters["ns_per_launch"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLaunches,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FighterLaunches)->Unit(benchmark::kMicrosecond);

// FindWithTag and FindAllWithTag of 10 "Bot" entities among n others.
void BM_TagSearch(benchmark::State& state) {
    std::vector<sh::LogLine> log;
    sh::Engine engine{"", &log};
    const int n = static_cast<int>(state.range(0));
    engine.RegisterScene("Bench", [n](sh::Scene& s) {
        for (int i = 0; i < n; ++i) s.CreateEntity("e").SetTag(i % (n / 10) == 0 ? "Bot" : "Untagged");
    });
    engine.LoadScene("Bench");
    sh::Scene& scene = *engine.CurrentScene();
    size_t found = 0;
    for (auto _ : state) {
        found += scene.FindAllWithTag("Bot").size();
        benchmark::DoNotOptimize(scene.FindWithTag("Bot"));
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_TagSearch)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
