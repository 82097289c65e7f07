// Tests' and benchmarks' window on a scene's private frame machinery (Scene befriends this struct).
#pragma once
#include "engine/core/Scene.h"

namespace sh {

struct SceneProbe {
    static Scheduler& GetScheduler(Scene& scene) { return scene.GetScheduler(); }
};

}  // namespace sh
