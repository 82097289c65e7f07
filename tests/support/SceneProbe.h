// Tests' and benchmarks' window on a scene's private frame machinery and on scheduling a
// behaviour's call by its registered name (Scene and Behaviour befriend this struct).
#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace sh {

struct SceneProbe {
    static Scheduler& GetScheduler(Scene& scene) { return scene.GetScheduler(); }
    // The frame steps one by one, for benchmarks that time them apart (Engine::Simulate's order).
    static void RunStarts(Scene& scene) { scene.RunStarts(); }
    static void RunUpdates(Scene& scene) { scene.RunUpdates(); }
    static void RunScheduled(Scene& scene) { scene.RunScheduled(); }
    static void RunGui(Scene& scene, Gui& gui) { scene.RunGui(gui); }
    static size_t SteppingCount(const Scene& scene) { return scene.stepping_.size(); }
    // By name: a name the behaviour does not register is logged and schedules nothing.
    static void Invoke(Behaviour& b, std::string_view name, float delay) { b.InvokeRepeating(name, delay, 0.0f); }
    static void InvokeRepeating(Behaviour& b, std::string_view name, float first, float period) {
        b.InvokeRepeating(name, first, period);
    }
};

}  // namespace sh
