// The world's conventions on top of GLM: left-handed, y up, +z forward, +x right, and a positive
// turn about the up axis turns right (+z toward +x).
#pragma once
#include <algorithm>

#include "engine/core/Types.h"

namespace sh::math {

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The rotation whose forward axis points along `direction` with `up` as up. A zero direction gives
// the identity; a direction along `up` keeps the world's forward as its up.
Quat LookRotation(Vec3 direction, Vec3 up = kUp);  // (inline, below)
// Linear interpolation from `a` toward `b` by `fraction` (clamped to 0..1), along the shorter arc,
// normalised.
Quat Blend(Quat a, Quat b, float fraction);  // (inline, below)
// A rotation of `degrees` about the up axis (positive turns right).
Quat Yaw(float degrees);
// `rotation` followed by a turn of `degrees` about its own up axis.
Quat TurnAboutOwnUp(Quat rotation, float degrees);
// `rotation` followed by `turn` in its own frame, normalised (TurnAboutOwnUp with the turn made).
inline Quat Turned(Quat rotation, Quat turn) { return glm::normalize(rotation * turn); }
// The look rotation from `from` toward `to`.
Quat FacePoint(Vec3 from, Vec3 to, Vec3 up = kUp);
// Rotation from Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
Quat Euler(float pitchDegrees, float yawDegrees, float rollDegrees);
// Angle between two rotations in degrees.
float AngleBetween(Quat a, Quat b);

// Inline: the units steer by these every frame.
inline Quat LookRotation(Vec3 direction, Vec3 up) {
    const float length = glm::length(direction);
    if (length < 1e-6f) return kIdentity;
    const Vec3 z = direction / length;
    Vec3 x = glm::cross(up, z);
    float xLength = glm::length(x);
    if (xLength < 1e-6f) {  // looking straight up or down
        x = glm::cross(glm::cross(z, kForward), z);
        xLength = glm::length(x);
    }
    if (xLength < 1e-6f) {
        x = kRight;
        xLength = 1.0f;
    }
    x *= 1.0f / xLength;  // glm::normalize to the bit, with the length already at hand
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

inline Quat Blend(Quat a, Quat b, float fraction) {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    if (t >= 1.0f) return glm::normalize(b);
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quat mixed(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(mixed);
}

}  // namespace sh::math
