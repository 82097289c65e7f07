#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace sh {
namespace {

// A seed names one run on every platform: these draws are the same with any standard library
// (the desktop's and the browser's), so a seeded match replays alike on both.
TEST(SeededRandom, ASeedGivesTheSameDrawsOnEveryPlatform) {
    SeededRandom r(2024);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 1000));
    EXPECT_EQ(ints, (std::vector<int>{974, 969, 181, 714, 12, 877}));
    EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), 0.74443233f);
    EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), 0.459945798f);
    EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), -0.847847104f);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX), -524680042);  // the widest span does not overflow
    EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
}  // namespace sh
