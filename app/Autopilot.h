// A simple built-in pilot for the player's ship, so that simulated matches exercise the ship's
// side too. It only presses the keys a person has (turn left and right, fire), decided from what
// a person sees on the field: with enemies near it turns on the nearest and fires; otherwise it
// trades, flying to the nearest pylon of the nearest station when the hold is empty and of one of
// the cargo's colour when it carries a crate. It lets go of every key while the game is paused or on an end screen,
// so it never presses a screen's buttons. It draws no random numbers.
#pragma once
#include "engine/core/Handle.h"

namespace sh {

class Engine;
class Input;

class Autopilot {
public:
    static constexpr float kFightRange = 120.0f;  // enemies nearer than this are fought
    static constexpr float kAimCone = 0.1f;       // radians either side of the heading held as "ahead"

    // Sets this frame's keys; call at the start of every frame, before the input is routed.
    void Fly(Engine& engine, Input& input);

private:
    EntityRef ship_;  // the player's ship, found once
};

}  // namespace sh
