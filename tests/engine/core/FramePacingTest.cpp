// Real time to fixed steps: kept down to 7.5 passes a second, slowed below, never a burst.
#include <gtest/gtest.h>

#include "engine/core/FramePacing.h"

namespace sh {
namespace {

TEST(FramePacingTest, StepsOwedByAPass) {
    constexpr double step = kGameStep;
    struct Case {
        const char* what;
        double owed;
        double elapsed;
        int steps;
        double left;
    };
    // Owed and elapsed seconds are summed before the cap: half a step plus eight makes 8.5, eight
    // run, and the leftover half is dropped too.
    const Case cases[] = {
        {"a 60 Hz display: one step a pass", 0.0, step, 1, 0.0},
        {"a 120 Hz display: every other pass", 0.0, step / 2, 0, step / 2},
        {"... and the next one steps", step / 2, step / 2, 1, 0.0},
        {"10 passes a second: six steps, real time kept", 0.0, 0.1, 6, 0.0},
        {"7.5 passes a second: eight steps, still real time", 0.0, 8 * step, 8, 0.0},
        {"5 passes a second: eight steps, the rest dropped (slow motion)", 0.0, 0.2, 8, 0.0},
        {"a two-second stall: eight steps, no burst", 0.0, 2.0, 8, 0.0},
        {"what was owed counts toward the cap", 0.5 * step, 8 * step, 8, 0.0},
        {"a clock that went backwards owes nothing new", 0.5 * step, -1.0, 0, 0.5 * step},
        {"a step and a half: one now, half kept", 0.0, 1.5 * step, 1, 0.5 * step},
    };
    for (const Case& c : cases) {
        const Pace pace = PaceSteps(c.owed, c.elapsed);
        EXPECT_EQ(pace.steps, c.steps) << c.what;
        // The remainder is floating-point arithmetic on seconds, so it gets a tolerance; the step
        // count must match exactly.
        EXPECT_NEAR(pace.owed, c.left, 1e-9) << c.what;
    }
}

TEST(FramePacingTest, GameTimeFollowsRealTimeDownToSevenAndAHalfPasses) {
    for (const double passesPerSecond : {60.0, 30.0, 13.0, 7.5, 5.0}) {
        // Starts with one step owed, so 600 passes at 60 a second run 601 steps, inside the
        // two-step tolerance.
        double owed = kGameStep;
        int steps = 0;
        for (int pass = 0; pass < static_cast<int>(passesPerSecond * 10); ++pass) {
            const Pace pace = PaceSteps(owed, 1.0 / passesPerSecond);
            steps += pace.steps;
            // At 13 passes a second each pass brings about 4.6 steps; without this carry only 4
            // would run, 520 in ten seconds instead of about 600.
            owed = pace.owed;
        }
        const double gameSeconds = steps * kGameStep;
        // At 5 passes a second each brings 12 steps and runs 8: 50 passes make 400 steps, 6.67
        // game seconds.
        if (passesPerSecond >= 7.5)
            EXPECT_NEAR(gameSeconds, 10.0, 2 * kGameStep) << passesPerSecond;
        else
            EXPECT_NEAR(gameSeconds, 10.0 * passesPerSecond / 7.5, 2 * kGameStep) << passesPerSecond;
    }
}

}  // namespace
}  // namespace sh
