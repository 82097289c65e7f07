#include "ai/Helper.h"

#include <cmath>

namespace sh {

namespace {

float Dot(Vec3 a, Vec3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

// A flight time that can be used: positive and finite, else 0 (no intercept).
float Usable(float t) { return t > 0.0f && std::isfinite(t) ? t : 0.0f; }

}  // namespace

Vec3 Helper::FirstOrderIntercept(Vec3 shooterPosition, Vec3 shooterVelocity, float shotSpeed, Vec3 targetPosition,
                                 Vec3 targetVelocity) {
    const Vec3 v = targetVelocity - shooterVelocity;
    const Vec3 p = targetPosition - shooterPosition;
    const float t = FirstOrderInterceptTime(shotSpeed, p, v);
    if (t == 0.0f) return targetPosition;
    return targetPosition + v * t;
}

float Helper::FirstOrderInterceptTime(float shotSpeed, Vec3 p, Vec3 v) {
    const float q = Dot(v, v);
    if (q < 0.001f) return 0.0f;  // at rest relative to the shooter
    const float a = q - shotSpeed * shotSpeed;
    if (std::fabs(a) < 0.001f) {
        // The shot is exactly as fast as the target: the equation is linear (p.v may be 0).
        return Usable(Dot(p, p) / (Dot(p, v) * -2.0f));
    }
    const float b = 2.0f * Dot(p, v);
    const float c = Dot(p, p);
    const float d = b * b + c * (a * -4.0f);
    if (d > 0.0f) {
        const float r = std::sqrt(d);
        const float t1 = (r - b) / (2.0f * a);
        const float t2 = (-b - r) / (2.0f * a);
        if (t1 > 0.0f) return Usable(t2 > 0.0f ? std::fmin(t1, t2) : t1);
        return Usable(t2);
    }
    if (d < 0.0f) return 0.0f;
    return Usable(b / (a * -2.0f));  // a double root, or a discriminant that is not a number
}

}  // namespace sh
