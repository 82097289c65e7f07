// A scene-wide record that computer units share (the target grid, the teams' ledger): a passive
// behaviour on an entity of its own, found by its tag through the scene's tag index and made the
// first time a unit needs it, so every scene with units has one and no scene has to author it.
#pragma once
#include "engine/core/Scene.h"

namespace sh {

template <class T>
T* FindSceneRecord(const Scene& scene) {
    Entity* holder = scene.FindWithTag(T::kTag);
    return holder ? holder->Get<T>() : nullptr;
}

template <class T>
T& SceneRecord(Scene& scene) {
    if (T* record = FindSceneRecord<T>(scene)) return *record;
    Entity& holder = scene.CreateEntity(T::kTag);
    holder.SetTag(T::kTag);
    return holder.Add<T>();
}

}  // namespace sh
