// The frame loop's own cost: per-frame step dispatch and the scheduler, with 10,000 entities that
// each carry one behaviour and one repeating call.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Gui.h"
#include "tests/support/SceneProbe.h"

namespace {

class Ticker : public sh::Behaviour {
public:
    sh::CallId tick = RegisterCall("Tick", &Ticker::Tick);
    void Update() override { ++steps; }
    void Tick() { ++ticks; }
    long long steps = 0;
    long long ticks = 0;
};

struct World {
    std::vector<sh::LogLine> log;
    sh::Engine engine{"", &log};
    sh::Gui gui;
    // `entities` tickers, each calling every `period` seconds, their first calls spread evenly over
    // one period (no calls when the period is 0).
    World(int entities, float period) {
        engine.RegisterScene("Bench", [entities, period](sh::Scene& s) {
            for (int i = 0; i < entities; ++i) {
                auto& t = s.CreateEntity("e").Add<Ticker>();
                if (period > 0) t.InvokeRepeating(t.tick, period * static_cast<float>(i) / entities, period);
            }
        });
        engine.LoadScene("Bench");
        engine.Frame(1.0f / 60.0f, gui);  // the starts
    }
};

// Per-frame dispatch only: no calls are scheduled.
void BM_UpdateDispatch(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), 0.0f);
    for (auto _ : state) world.engine.Frame(1.0f / 60.0f, world.gui);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Every entity's call falls due every frame: the scheduler's cost per due call as n grows.
void BM_ScheduledCalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world(n, 1.0f / 60.0f);
    for (auto _ : state) world.engine.Frame(1.0f / 60.0f, world.gui);
    state.counters["ns_per_frame_entity"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduledCalls)->Arg(1000)->Arg(10000)->Arg(100000);

// About 100 calls fall due each pass while n are pending, run by the scheduler alone (no per-frame
// steps): its cost per due call, which should grow with log n only.
void BM_ScheduledCallsSparse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr double kFrame = 1.0 / 60.0;
    World world(n, static_cast<float>(kFrame * n / 100.0));
    sh::Scheduler& scheduler = sh::SceneProbe::GetScheduler(*world.engine.CurrentScene());
    double now = world.engine.GetClock().PreciseTime();
    for (auto _ : state) {
        now += kFrame;
        scheduler.RunDue(now);
    }
    long long ticks = 0;
    for (sh::Entity* e : world.engine.CurrentScene()->Entities()) ticks += e->Get<Ticker>()->ticks;
    state.counters["due_per_pass"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.counters["ns_per_due_call"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduledCallsSparse)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
