// The frame loop's own cost: per-frame step dispatch and the scheduler, with 10,000 entities that
// each carry one behaviour and one repeating call.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace {

class Ticker : public sh::Behaviour {
public:
    Ticker() { RegisterCall("Tick", &Ticker::Tick); }
    void Update() override { ++steps; }
    void Tick() { ++ticks; }
    long long steps = 0;
    long long ticks = 0;
};

struct World {
    std::vector<sh::LogLine> log;
    sh::Engine engine{"", &log};
    sh::Gui gui;
    explicit World(int entities, float period) {
        engine.RegisterScene("Bench", [entities, period](sh::Scene& s) {
            for (int i = 0; i < entities; ++i) {
                auto& t = s.CreateEntity("e").Add<Ticker>();
                if (period > 0) t.InvokeRepeating("Tick", period * (i % 97) / 97.0f, period);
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

}  // namespace

BENCHMARK_MAIN();
