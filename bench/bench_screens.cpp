// The screens' own cost each frame in the battle: the widget stack (draw order, top dialog) that the
// widget input and the painter build, and the whole widget input pass with the mouse over the
// field, with no dialog and with the store open.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Modal.h"
#include "engine/ui/WidgetInput.h"
#include "ui/WeaponStore.h"

namespace {

struct Battle {
    std::vector<sh::LogLine> log;
    sh::Engine engine{"", &log};
    sh::Gui gui;

    explicit Battle(bool storeOpen) {
        engine.GetLog().SetQuiet(true);
        content::Register(engine);
        engine.LoadScene("MainLevel");
        for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f, gui);  // the field is laid out
        if (storeOpen) engine.CurrentScene()->FindBehaviour<sh::WeaponStore>()->ActivateDialog();
        engine.GetInput().SetMouse(true, {300, 300});
    }
};

void BM_WidgetStack(benchmark::State& state) {
    Battle battle(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(sh::WidgetStack::Of(*battle.engine.CurrentScene()));
    state.counters["entities"] = static_cast<double>(battle.engine.CurrentScene()->EntityCount());
}
BENCHMARK(BM_WidgetStack)->ArgName("storeOpen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WidgetInputPass(benchmark::State& state) {
    Battle battle(state.range(0) != 0);
    sh::WidgetInput widgets;
    for (auto _ : state) widgets.Route(battle.engine.CurrentScene(), battle.engine.GetScreen(), battle.engine.GetInput());
}
BENCHMARK(BM_WidgetInputPass)->ArgName("storeOpen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
