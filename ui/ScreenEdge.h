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

// The unit screen direction toward `to` from `from` as the camera entity `eye` shows it; (0, -1),
// straight up, when the two are level with each other.
Vec2 ScreenDirection(const Entity& eye, Vec3 from, Vec3 to);

// The point where the ray from `origin` (inside `frame`) along `direction` leaves `frame`.
Vec2 EdgePoint(const Rect& frame, Vec2 origin, Vec2 direction);

bool Overlaps(const Rect& a, const Rect& b);

}  // namespace sh
