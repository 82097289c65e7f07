#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace sh {

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(engine_);
}

float SeededRandom::Range(float a, float b) {
    if (b <= a) return a;
    // Draw on a lattice of 2^24 + 1 points so both ends come up with equal chance.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, steps);
    const double t = static_cast<double>(d(engine_)) / steps;
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

int ScriptedRandom::Range(int a, int b) {
    if (ints_.empty()) return fallback_.Range(a, b);
    const int v = ints_.front();
    ints_.pop_front();
    if (b <= a) return a;
    return std::clamp(v, a, b - 1);
}

float ScriptedRandom::Range(float a, float b) {
    if (floats_.empty()) return fallback_.Range(a, b);
    const float v = floats_.front();
    floats_.pop_front();
    if (b <= a) return a;
    return std::clamp(v, a, b);
}

}  // namespace sh
