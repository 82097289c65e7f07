/*
 * Repeats a tag search until it finds the ship, whose x and z each update then copies.
 */
#include "combat/FollowPlayer.h"

#include "engine/runtime/Engine.h"

namespace sh {

void FollowPlayer::Start() { FindPlayer(); }

void FollowPlayer::FindPlayer() {
    player = GetScene().FindWithTag("Player");
    // Rescheduling stops at the first success.
    if (!player) Invoke(findPlayer_, 1.0f);
}

void FollowPlayer::Update() {
    if (!player) return;
    Entity& self = GetEntity();
    const Vec3 target = player->Position();
    self.SetPosition({target.x, self.Position().y, target.z});
}

}  // namespace sh
