// Lead aiming against a target 100 units ahead of a shooter at rest at the origin.
#include <gtest/gtest.h>

#include <limits>

#include "ai/Helper.h"

namespace sh {
namespace {

struct InterceptCase {
    const char* what;
    Vec3 targetVelocity;
    float shotSpeed;
    float time;
    Vec3 aim;
};

TEST(HelperTest, FlightTimeAndAimPoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const InterceptCase cases[] = {
        {"crossing", {0, 10, 0}, 20, 5.7735f, {100, 57.735f, 0}},
        {"approaching", {-10, 0, 0}, 20, 3.3333f, {66.667f, 0, 0}},
        {"receding faster than the shot", {30, 0, 0}, 20, 0, {100, 0, 0}},
        {"drifting below the rest threshold", {0, 0, 0.01f}, 20, 0, {100, 0, 0}},
        {"equal speeds, approaching", {-10, 0, 0}, 10, 5, {50, 0, 0}},
        {"equal speeds, receding", {10, 0, 0}, 10, 0, {100, 0, 0}},
        {"equal speeds, crossing (p.v = 0)", {0, 10, 0}, 10, 0, {100, 0, 0}},
        {"velocity not a number", {nan, 0, 0}, 20, 0, {100, 0, 0}},
    };
    const Vec3 target{100, 0, 0};
    for (const InterceptCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Helper::FirstOrderInterceptTime(c.shotSpeed, target, c.targetVelocity), c.time, 1e-3f);
        const Vec3 aim = Helper::FirstOrderIntercept({0, 0, 0}, {0, 0, 0}, c.shotSpeed, target, c.targetVelocity);
        EXPECT_NEAR(aim.x, c.aim.x, 1e-2f);
        EXPECT_NEAR(aim.y, c.aim.y, 1e-2f);
        EXPECT_NEAR(aim.z, c.aim.z, 1e-2f);
    }
}

TEST(HelperTest, TheShooterMotionIsSubtracted) {
    // A shooter moving with the target sees it at rest: aim straight at it.
    const Vec3 aim = Helper::FirstOrderIntercept({0, 0, 0}, {5, 3, 0}, 20, {100, 0, 0}, {5, 3, 0});
    EXPECT_EQ(aim, Vec3(100, 0, 0));
    // Shooter at (10, 0, 0) closing at 10: relative approach as in the table, aim 3.333 s ahead.
    const Vec3 lead = Helper::FirstOrderIntercept({10, 0, 0}, {10, 0, 0}, 20, {110, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(lead.x, 76.667f, 1e-2f);
}

}  // namespace
}  // namespace sh
