// Floats as text: the general form's outputs, the exact grammar the reader takes, and every
// written float reading back to itself.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/core/FloatText.h"

namespace sh {
namespace {

// The bits of a float and back (std::bit_cast is missing from the browser build's library).
uint32_t BitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float FloatOf(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatText, WritesTheShortestGeneralForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        // Ordinary values: as the HUD and the mapping file have always written them.
        {300.0f, "300"}, {67.5f, "67.5"}, {0.1f, "0.1"}, {-15.0f, "-15"}, {0.0f, "0"}, {73.205f, "73.205"},
        {1.0f / 3.0f, "0.33333334"}, {123456.79f, "123456.79"}, {0.00025f, "0.00025"}, {16777216.0f, "16777216"},
        // Plain up to an exponent of 15, scientific beyond, and below an exponent of -4.
        {1e7f, "10000000"}, {1e15f, "1000000000000000"}, {1e16f, "1e+16"}, {FLT_MAX, "3.4028235e+38"},
        {0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {-2.5e-7f, "-2.5e-07"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortestText(c.value), c.text);
}

TEST(FloatText, ReadsOnlyFiniteDecimalText) {
    struct Accepted {
        const char* text;
        float value;
    };
    const Accepted accepted[] = {{"0.5", 0.5f},   {"-2e0", -2.0f},          {".5", 0.5f},        {"5.", 5.0f},
                                 {"1E5", 1e5f},   {"-.5e-1", -0.05f},       {"00001.5", 1.5f},   {"0e99999", 0.0f},
                                 {"1e+2", 100.0f}, {"3.4028235e38", FLT_MAX}, {"0.1", 0.1f}};
    for (const Accepted& c : accepted) {
        float value = -7.0f;
        EXPECT_TRUE(ParseDecimal(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    const char* refused[] = {"",    "-",    ".",   "+1",   " 1",   "1 ",   "1e",   "1e+",      "0x10", "0x1p3",
                             "1.5f", "nan", "inf", "-inf", "1e99", "3.5e38", "1e-50", "1,5",     "1..5", "--1",
                             "e5",  "1e5.", "-nan", "infinity"};
    for (const char* text : refused) {
        float value = -7.0f;
        EXPECT_FALSE(ParseDecimal(text, value)) << text;
        EXPECT_EQ(value, -7.0f) << text;
    }
}

// Random normal floats of every magnitude and sign, each written and read back bit for bit.
TEST(FloatText, EveryWrittenFloatReadsBackToItself) {
    std::mt19937 rng(11);
    for (int i = 0; i < 100000; ++i) {
        const float value = FloatOf(static_cast<uint32_t>(rng()));
        if (!std::isnormal(value)) continue;
        float read = 0.0f;
        ASSERT_TRUE(ParseDecimal(ShortestText(value), read)) << ShortestText(value);
        ASSERT_EQ(BitsOf(read), BitsOf(value)) << ShortestText(value);
    }
}

}  // namespace
}  // namespace sh
