#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace sh::math {

Quat LookRotation(Vec3 direction, Vec3 up) {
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

Quat Blend(Quat a, Quat b, float fraction) {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    if (t >= 1.0f) return glm::normalize(b);
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quat mixed(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(mixed);
}

Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

Quat TurnAboutOwnUp(Quat rotation, float degrees) { return Turned(rotation, Yaw(degrees)); }

Quat FacePoint(Vec3 from, Vec3 to, Vec3 up) { return LookRotation(to - from, up); }

Quat Euler(float pitchDegrees, float yawDegrees, float rollDegrees) {
    const Quat pitch = glm::angleAxis(glm::radians(pitchDegrees), kRight);
    const Quat roll = glm::angleAxis(glm::radians(rollDegrees), kForward);
    return glm::normalize(Yaw(yawDegrees) * pitch * roll);
}

float AngleBetween(Quat a, Quat b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace sh::math
