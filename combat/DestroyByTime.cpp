/*
 * Hands the removal to the scene once at start-up, so no per-frame countdown is needed.
 */
#include "combat/DestroyByTime.h"

#include "engine/core/Scene.h"

namespace sh {

void DestroyByTime::Start() { GetScene().Remove(GetEntity(), time); }

}  // namespace sh
