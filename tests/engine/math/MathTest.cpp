// The world's conventions: +z forward, +x right, a positive turn about up turns right.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace sh::math {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MathTest, LookRotationAlongXFacesRightOfForward) {
    const Quat q = LookRotation(Vec3(1, 0, 0));
    ExpectNear(q * kForward, Vec3(1, 0, 0));
    ExpectNear(q * kUp, kUp);
    ExpectNear(q * kRight, Vec3(0, 0, -1));
    ExpectNear(LookRotation(Vec3(0)) * kForward, kForward);
    ExpectNear(LookRotation(Vec3(0, 5, 0)) * kForward, kUp);  // straight up still gives a rotation
}

TEST(MathTest, PositiveTurnAboutUpTurnsRight) {
    ExpectNear(TurnAboutOwnUp(kIdentity, 90.0f) * kForward, kRight);
    ExpectNear(TurnAboutOwnUp(kIdentity, -90.0f) * kForward, -kRight);
    // The turn is about the entity's own up: a ship rolled on its side turns in its own plane.
    const Quat rolled = glm::angleAxis(glm::radians(90.0f), kForward);
    ExpectNear(TurnAboutOwnUp(rolled, 90.0f) * kForward, rolled * kRight);
    ExpectNear(FacePoint(Vec3(1, 0, 1), Vec3(1, 0, 5)) * kForward, kForward);
}

TEST(MathTest, BlendClampsAndReachesTarget) {
    const Quat a = kIdentity;
    const Quat b = Yaw(90.0f);
    for (float f : {1.0f, 1.5f, 100.0f}) {
        const Quat q = Blend(a, b, f);
        EXPECT_NEAR(AngleBetween(q, b), 0.0f, 1e-3f) << f;
    }
    EXPECT_NEAR(AngleBetween(Blend(a, b, -1.0f), a), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(Blend(a, b, 0.5f), Yaw(45.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Blend(a, b, 0.3f)), 1.0f, 1e-5f);
    // The shorter arc: a target given with the opposite sign is the same rotation.
    EXPECT_NEAR(AngleBetween(Blend(a, -b, 0.5f), Yaw(45.0f)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace sh::math
