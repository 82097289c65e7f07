// The computer units' own costs: a whole battle at the game's size and at ten times it (and there
// the HUD's edge markers and target bracket), the GUI pass that draws every unit's two bars, a
// carrier's fighter launch, and tag searches as the scene grows.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AIUnit.h"
#include "combat/Shot.h"
#include "content/Authoring.h"
#include "content/Content.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Gui.h"
#include "stations/SpaceStation.h"
#include "tests/ai/AIUnitProbe.h"
#include "tests/support/SceneProbe.h"
#include "ui/BattleOverlay.h"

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

// A battle laid out as map generation would, `scale` times the game's default: 15 stations with
// beacons, 10 asteroid fields and 5 carriers per scale, each on a place of its own of a 500-unit
// grid holding 81 places per scale (the area grows with the count, so the density is the game's),
// carriers launching their fighters as in a match; seen from high above so every bar is drawn.
struct Battle {
    std::vector<sh::LogLine> log;
    sh::Engine engine{"", &log};
    sh::Gui gui;

    explicit Battle(int scale) {
        engine.GetLog().SetQuiet(true);
        engine.SetRandom(std::make_unique<sh::SeededRandom>(7));
        content::Register(engine);
        const int side = static_cast<int>(std::ceil(std::sqrt(81.0 * scale)));
        const float extent = 500.0f * static_cast<float>(side - 1);
        engine.RegisterScene("Battle", [extent](sh::Scene& s) {
            sh::Entity& eye = s.CreateEntity("MainCamera");
            eye.SetTag("MainCamera");
            eye.SetPosition({0, extent, 0});
            eye.SetRotation(sh::math::Euler(90.0f, 0.0f, 0.0f));
            eye.Add<sh::Camera>().fieldOfView = 90.0f;
        });
        engine.LoadScene("Battle");
        sh::Scene& scene = *engine.CurrentScene();
        const sh::TemplateRegistry& t = engine.Templates();
        std::vector<sh::Vec3> places;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                places.push_back({500.0f * static_cast<float>(i) - extent / 2, 0, 500.0f * static_cast<float>(j) - extent / 2});
        sh::Random& random = engine.GetRandom();
        auto place = [&places, &random] {
            const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(places.size())));
            const sh::Vec3 p = places[i];
            places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
            return p;
        };
        for (int i = 0; i < 15 * scale; ++i) {
            const sh::Vec3 p = place();
            scene.Spawn(*t.Find(i % 2 ? "TradeOutpost" : "TradeStation"), p, sh::math::kIdentity)
                .Get<sh::SpaceStation>()
                ->SetStationType(1 + i % 4);
            scene.Spawn(*t.Find("StationBeacon"), p, sh::math::kIdentity);
        }
        for (int i = 0; i < 10 * scale; ++i) scene.Spawn(*t.Find("AsteroidField"), place(), sh::math::kIdentity);
        // One carrier a frame, as map generation places them; each launches its fighters on its own
        // schedule, so the units' repeating calls fall due spread over the frames as in a match.
        for (int i = 0; i < 5 * scale; ++i) {
            scene.Spawn(*t.Find("Carrier"), place(), sh::math::kIdentity).Get<sh::AIUnit>()->SetTeam(1 + i % 5);
            engine.Frame(kFrame, gui);
        }
    }
    sh::Scene& scene() { return *engine.CurrentScene(); }
    size_t Count(bool (*is)(const sh::Entity&)) {
        size_t n = 0;
        for (const sh::Entity* e : scene().Entities()) n += !e->IsMarkedForRemoval() && is(*e) ? 1 : 0;
        return n;
    }
};

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One frame per iteration after 100 game seconds of warm-up (each carrier has launched its ten
// fighters by then). "ai" is the units' and shots' own work:
// the per-frame steps, the scheduled calls (searches, firing, recharge, launches, trade timers) and
// the GUI pass with the bars; "frame" adds the physics step with its contacts and the end of frame.
void BM_Battle(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    sh::Scene& scene = battle.scene();
    for (int i = 0; i < 100 * 60; ++i) battle.engine.Frame(kFrame, battle.gui);
    // With the HUD: a ship at the field's centre under the game's chase camera, with the HUD's widgets
    // to keep clear of; every unit is an enemy, so all carriers, the near units and the bracket are
    // sought every frame.
    sh::BattleOverlay* overlay = nullptr;
    if (state.range(1)) {
        sh::Entity& ship = scene.CreateEntity("Ship");
        ship.SetTag("Player");
        sh::Entity& eye = scene.CreateEntity("ChaseCamera", &ship);
        eye.SetLocalPosition({0, 74, -37});
        eye.SetLocalRotation(sh::math::Euler(63.0f, 0.0f, 0.0f));
        eye.Add<sh::Camera>().fieldOfView = 55.0f;
        sh::Entity& map = scene.CreateEntity("MiniMap");
        sh::Camera& inset = map.Add<sh::Camera>();
        inset.viewport = {0.795f, 0.64f, 0.19f, 0.34f};
        inset.AddLayer("SpaceStation");
        overlay = content::BuildHud(scene).Get<sh::BattleOverlay>();
        content::WatchBattle(*overlay, ship);
        overlay->camera = eye.Ref();
        overlay->miniMap = map.Ref();
        battle.engine.Frame(kFrame, battle.gui);  // the HUD's start
    }
    std::vector<double> ai, whole, markers;
    size_t shots = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        battle.engine.GetClock().Advance(kFrame);
        battle.gui.Clear();
        sh::SceneProbe::RunStarts(scene);
        scene.Physics().Step(kFrame);
        const double aiStart = ThreadSeconds();
        sh::SceneProbe::RunUpdates(scene);
        sh::SceneProbe::RunScheduled(scene);
        sh::SceneProbe::RunGui(scene, battle.gui);
        const double aiEnd = ThreadSeconds();
        if (overlay) {  // its own cost apart: once more, exactly as the GUI pass ran it
            const double marksStart = ThreadSeconds();
            overlay->OnGui(battle.gui);
            markers.push_back(ThreadSeconds() - marksStart);
        }
        battle.engine.EndFrame();
        ai.push_back(aiEnd - aiStart);
        whole.push_back(ThreadSeconds() - start);
    }
    shots = battle.Count([](const sh::Entity& e) { return e.Get<sh::Shot>() != nullptr; });
    auto report = [&state](std::vector<double>& samples, const char* name) {
        double sum = 0;
        for (double s : samples) sum += s;
        std::sort(samples.begin(), samples.end());
        const size_t p99 = std::min(samples.size() - 1, samples.size() * 99 / 100);
        state.counters[std::string(name) + "_mean_us"] = 1e6 * sum / static_cast<double>(samples.size());
        state.counters[std::string(name) + "_p99_us"] = 1e6 * samples[p99];
    };
    report(ai, "ai");
    report(whole, "frame");
    if (!markers.empty()) report(markers, "markers");
    state.counters["units"] = static_cast<double>(scene.FindAllWithTag("Bot").size());
    state.counters["shots"] = static_cast<double>(shots);
}
BENCHMARK(BM_Battle)->Args({1, 0})->Args({10, 0})->Args({10, 1})->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
