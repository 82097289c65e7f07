// The one mapping from a station type to its colour, shared by stations and crates: 1 green,
// 2 blue, 3 red, and purple for 4 and every other value.
#pragma once
#include "engine/core/Entity.h"
#include "engine/render/Render.h"

namespace sh {

template <class T>
const T& ByStationType(int type, const T& green, const T& blue, const T& red, const T& purple) {
    return type == 1 ? green : type == 2 ? blue : type == 3 ? red : purple;
}

// Sets `material` on the renderer of `part`; a part that is gone or has no renderer is skipped.
inline void Paint(const EntityRef& part, const Material& material) {
    if (MeshRenderer* renderer = part ? part->Get<MeshRenderer>() : nullptr) renderer->material = material;
}

}  // namespace sh
