/*
 * Turns positions on the battle plane into screen directions, by flattening the camera's axes and
 * measuring an offset along them, and finds where such a direction meets the frame.
 */
#include "ui/ScreenEdge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"

namespace sh {

ScreenAxes ScreenAxes::Of(const Entity& eye) {
    const Quat turn = eye.Rotation();
    const Vec3 right = turn * Vec3(1.0f, 0.0f, 0.0f);  // the world's +x and +z turned with the camera
    const Vec3 ahead = eye.Forward();
    // The screen's up is the camera's forward (or, looking straight down, its up) laid on the plane.
    const Vec3 up = std::fabs(ahead.y) < 0.999f ? ahead : turn * Vec3(0.0f, 1.0f, 0.0f);
    return {Vec2(right.x, right.z), Vec2(up.x, up.z)};
}

Vec2 ScreenAxes::Toward(Vec3 from, Vec3 to) const {
    const Vec2 d(to.x - from.x, to.z - from.z);
    // Up is negated because screen y grows downward: with the default axes an offset of (3, 4)
    // gives (3, -4), of length 5, so (0.6, -0.8).
    const Vec2 screen(d.x * right.x + d.y * right.y, -(d.x * up.x + d.y * up.y));
    const float length = std::sqrt(screen.x * screen.x + screen.y * screen.y);
    return length > 1e-6f && std::isfinite(length) ? screen / length : Vec2(0.0f, -1.0f);
}

float PlaneDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vec2 EdgePoint(const Rect& frame, Vec2 origin, Vec2 direction) {
    // The nearest side wins: from (50, 50) in a 100 by 80 frame at (0, 0), direction (1, 1) gives
    // min(50, 30), so (80, 80). A zero direction sets no limit and returns the origin.
    float t = std::numeric_limits<float>::max();
    if (direction.x > 0) t = std::min(t, (frame.x + frame.width - origin.x) / direction.x);
    if (direction.x < 0) t = std::min(t, (frame.x - origin.x) / direction.x);
    if (direction.y > 0) t = std::min(t, (frame.y + frame.height - origin.y) / direction.y);
    if (direction.y < 0) t = std::min(t, (frame.y - origin.y) / direction.y);
    if (t == std::numeric_limits<float>::max()) return origin;
    return origin + direction * std::max(t, 0.0f);
}

}  // namespace sh
