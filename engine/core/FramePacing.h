// How a windowed run turns real time into fixed game steps. Real time is owed to the game and
// paid in whole steps; a slow pass makes up for at most kMaxCatchUpSteps steps, so the game keeps
// real time down to 60 / 8 = 7.5 passes a second and below that slows down instead of jumping
// (a long pause, a hidden page, a debugger, never turns into a burst of steps). Pure, for the
// desktop and the browser alike.
#pragma once
#include <algorithm>

namespace sh {

inline constexpr double kGameStep = 1.0 / 60.0;  // real seconds per game step
inline constexpr int kMaxCatchUpSteps = 8;

struct Pace {
    int steps = 0;      // to take in this pass
    double owed = 0.0;  // real time still owed afterwards, under one step
};

// `owed`: what the last pass left; `elapsed`: real seconds since it.
inline Pace PaceSteps(double owed, double elapsed) {
    const double total = std::min(owed + std::max(elapsed, 0.0), kMaxCatchUpSteps * kGameStep);
    // A hair of slack so that exactly n steps of time is n steps despite rounding.
    const int steps = std::min(kMaxCatchUpSteps, static_cast<int>(total / kGameStep + 1e-9));
    return {steps, std::max(0.0, total - steps * kGameStep)};
}

}  // namespace sh
