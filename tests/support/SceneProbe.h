// Tests' and benchmarks' window on a scene's private frame machinery (Scene befriends this struct).
#pragma once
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
};

}  // namespace sh
