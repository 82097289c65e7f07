#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sh {

namespace {
// Uniform over 0 .. n-1 (n >= 1) by rejection. The standard distributions are not the same on
// every standard library, so a seed would give the desktop and the browser different runs.
uint64_t Below(std::mt19937_64& engine, uint64_t n) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;  // a multiple of n: no value is favoured
    uint64_t v = engine();
    while (v >= limit) v = engine();
    return v % n;
}
}  // namespace

std::string SeededRandom::State() const {
    std::ostringstream out;
    out << engine_;
    return out.str();
}

bool SeededRandom::SetState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 read;
    in >> read;
    if (in.fail() || !(in >> std::ws).eof()) return false;
    engine_ = read;
    return true;
}

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Below(engine_, span)));
}

float SeededRandom::Range(float a, float b) {
    if (b <= a) return a;
    // Draw on a lattice of 2^24 + 1 points so both ends come up with equal chance.
    constexpr uint32_t steps = 1u << 24;
    const double t = static_cast<double>(Below(engine_, uint64_t{steps} + 1)) / steps;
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
