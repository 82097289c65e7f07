// Where something on the battle plane lies as seen on the screen, for what points off screen (the
// edge markers, the hit arc). The battle camera looks down on the plane, so a direction on the
// plane maps to a direction on the screen through the camera's right and forward axes laid flat:
// this holds for things behind the camera too, where a projection would not.
// Screen directions and points here are in GUI pixels (top-left origin, y down).
// Random draws: none.
#pragma once
#include "engine/core/Types.h"

namespace sh {

class Entity;

// How the camera entity `eye` lays the plane on the screen: its right and forward axes laid flat.
struct ScreenAxes {
    Vec2 right{1.0f, 0.0f};  // the plane's (x, z) direction that shows as the screen's right
    Vec2 up{0.0f, 1.0f};     // the plane's (x, z) direction that shows as the screen's up

    static ScreenAxes Of(const Entity& eye);
    // The unit screen direction toward `to` from `from`; (0, -1), straight up, when the two are
    // level with each other.
    Vec2 Toward(Vec3 from, Vec3 to) const;
};

// The distance between two points on the battle plane (their heights left out).
float PlaneDistance(Vec3 a, Vec3 b);

// The point where the ray from `origin` (inside `frame`) along `direction` leaves `frame`.
Vec2 EdgePoint(const Rect& frame, Vec2 origin, Vec2 direction);

}  // namespace sh
