// Keeps its entity over the player's ship (same x and z, its own height): the camera rig. Until the
// ship exists it looks for it once a game second.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace sh {

class FollowPlayer : public Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    void FindPlayer();

    EntityRef player;  // the ship once found
    CallId findPlayer_ = RegisterCall("FindPlayer", &FollowPlayer::FindPlayer);
};

}  // namespace sh
