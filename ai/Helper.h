// Lead aiming: where to aim a shot of known speed so that it meets a target moving at a constant
// velocity (the first-order intercept, a quadratic in the flight time solved in closed form).
//
// Guarantees: the flight time is never negative and always finite; when no intercept exists (or
// the inputs are not numbers) it is 0 and the aim point is the target's own position, so callers
// need no separate test and a velocity that is not a number never reaches the aim.
// All arithmetic is single precision; dot products sum in x, y, z order.
// Random draws: none.
#pragma once
#include "engine/core/Types.h"

namespace sh {

class Helper {
public:
    static Vec3 FirstOrderIntercept(Vec3 shooterPosition, Vec3 shooterVelocity, float shotSpeed, Vec3 targetPosition,
                                    Vec3 targetVelocity);
    // Seconds until a shot fired now meets the target, from the target's position and velocity
    // relative to the shooter.
    static float FirstOrderInterceptTime(float shotSpeed, Vec3 targetRelativePosition, Vec3 targetRelativeVelocity);
};

}  // namespace sh
