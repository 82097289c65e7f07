// What the largest battlefield layout (30 stations with their beacons and planets, 25 asteroid
// fields of 12 rocks, 10 carriers) adds to a physics step in which 2,000 bodies with trigger
// volumes fly across it at 10 to 60 units per second, against the same bodies over an empty field.
// The layout is laid out by the real map generator from the authored templates.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/FlyingBodies.h"
#include "content/Authoring.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "world/GameController.h"

namespace sh {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBodies = 2000;

class Battlefield {
public:
    explicit Battlefield(bool withLayout) : engine_(Folder()) {
        engine_.GetLog().SetQuiet(true);
        content::Register(engine_);
        for (const StoredSetting* count : {&setting::NumStations, &setting::NumAsteroids, &setting::NumCarriers})
            engine_.GetSettings().SetInt(count->name, count->highest);
        engine_.RegisterScene("Battlefield", [withLayout](Scene& scene) {
            if (withLayout) content::BuildMapGenerator(scene);
            bench::AddFlyingBodies(scene, kBodies);
        });
        engine_.LoadScene("Battlefield");
        HeadlessPlatform platform(engine_);
        for (int i = 0; i < 90; ++i) platform.Step(kStep);  // the layout is complete after 65 placements
        const GameController* map = GetScene().FindBehaviour<GameController>();
        placed_ = map ? map->StationsPlaced() + map->AsteroidFieldsPlaced() + map->CarriersPlaced() : 0;
    }
    Scene& GetScene() { return *engine_.CurrentScene(); }
    int Placed() const { return placed_; }

private:
    static std::string Folder() {
        const auto path = std::filesystem::temp_directory_path() / "starhaul-bench-layout";
        std::filesystem::create_directories(path);
        return path.string();
    }
    Engine engine_;
    int placed_ = 0;
};

void BodiesOverTheField(benchmark::State& state) {
    Battlefield field(state.range(0) != 0);
    for (auto _ : state) field.GetScene().Physics().Step(kStep);
    state.counters["placed"] = field.Placed();
    state.counters["rocks"] = static_cast<double>(field.GetScene().FindAllWithTag("Asteroid").size());
    state.counters["entities"] = static_cast<double>(field.GetScene().EntityCount());
}
BENCHMARK(BodiesOverTheField)->ArgName("layout")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sh

BENCHMARK_MAIN();
