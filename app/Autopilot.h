// A built-in pilot for the player's ship, so that simulated matches exercise the ship's side too.
// It presses only what a person has: the turn keys (A, D, held while the aim is off the nose, so
// they turn slowly at first and then fast), the throttle keys (W, S, tapped: one step a press, and
// a key held since a dialog was up would be swallowed until let go; after a docking the second tap
// brings back the speed from before), fire (Space, with the mouse resting in the middle of the
// screen, where it does not steer, since the fire key counts only with a mouse present), decided
// from what a person sees on the field and the HUD.
//
// How it flies, each frame:
// - An enemy unit within kFightRange, while the hull is above half: it turns on the nearest, leading
//   it by how it moves, fires once that is near the nose, and flies at half throttle. With the hull
//   at half or below it no longer fights and only trades.
// - Otherwise it trades. Empty, it flies to the nearest station; loaded, to the nearest one of the
//   crate's colour, at full throttle. Flying into a station's docking sphere docks: the station
//   stops the ship (the throttle reads 0, which only a station does, as the pilot never throttles
//   below half) and it waits there for the crate the station sends, then opens the throttle again.
//   A station it is already inside without having docked (or where nothing came for kLongestWait)
//   is left and flown into again, since docking happens on the way in.
// - On the way it passes the asteroids and station cores that lie across its course on the side it
//   is already on.
// - While the game is paused or on an end screen (time scale 0) it lets go of every key and takes
//   the mouse away, so it never presses a screen's buttons.
// It keeps a little state (the docking, the station it is leaving, the last throttle tap) and draws
// no random numbers.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Types.h"

namespace sh {

class Engine;
class Input;
class Scene;

class Autopilot {
public:
    static constexpr float kFightRange = 120.0f;   // enemies nearer than this are fought
    static constexpr float kAimCone = 0.12f;       // radians either side of the nose held as "ahead" (a turn key's frame is at most 0.09)
    static constexpr float kDockingRadius = 70.0f; // a station's docking sphere: nearer, the ship is inside
    static constexpr float kClearReach = 100.0f;   // far enough out to dock again on the way back in
    static constexpr float kLongestWait = 10.0f;   // game seconds docked with no crate before trying again

    // Sets this frame's keys; call at the start of every frame, before the input is routed.
    void Fly(Engine& engine, Input& input);

private:
    struct Controls {
        bool left = false;
        bool right = false;
        bool throttleUp = false;
        bool throttleDown = false;
        bool fire = false;
    };
    Controls Decide(Scene& scene, Entity& ship, float now);
    // The point to head for on the way to `aim`: beside the first obstacle across the course.
    static Vec3 AroundObstacles(Scene& scene, Vec3 at, Vec3 aim);

    EntityRef ship_;        // the player's ship, found once
    EntityRef leaving_;     // a station to get clear of before docking there
    float dockedSince_ = -1.0f;  // game time the ship was stopped at a station; below 0: not docked
    bool throttleTapped_ = false;  // W went down last frame: it comes up this one
};

}  // namespace sh
