/*
 * Builds rotations from angles and directions and measures the angle between two, in degrees on
 * the outside and radians inside GLM.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace sh::math {

Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

Quat TurnAboutOwnUp(Quat rotation, float degrees) { return Turned(rotation, Yaw(degrees)); }

Quat FacePoint(Vec3 from, Vec3 to, Vec3 up) { return LookRotation(to - from, up); }

Quat Euler(float pitchDegrees, float yawDegrees, float rollDegrees) {
    const Quat pitch = glm::angleAxis(glm::radians(pitchDegrees), kRight);
    const Quat roll = glm::angleAxis(glm::radians(rollDegrees), kForward);
    return glm::normalize(Yaw(yawDegrees) * pitch * roll);
}

float AngleBetween(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding above 1 from making acos return NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace sh::math
