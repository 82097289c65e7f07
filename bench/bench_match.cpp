// Whole headless matches on one core: matches per second and the CPU time of a frame (mean and
// 99th percentile), for the default settings and for the largest a player may choose. Start-up
// (content, map generation) counts in the match time, not in the frame figures.
//   bench_match [SECONDS] [MATCHES]     defaults: 600 s, 3 matches per case
//   bench_match drift [SECONDS]         one largest match (default 1,800 s): the mean frame of its
//                                       first and of its last five minutes
// Anything else (another benchmark's options among it) prints the usage and exits 2.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

#include "app/Match.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kLargest = {"NumStations=30", "NumAsteroids=25", "NumCarriers=10", "AIUnitCap=20"};

// Runs one match, appends the CPU time of each frame after the first (microseconds, in order) and
// returns the match's time in seconds, start-up included. An error ends the program.
double TimedMatch(uint64_t seed, const std::vector<std::string>& settings, double seconds, std::vector<double>& frames) {
    sh::MatchSetup setup;
    setup.seed = seed;
    setup.assignments = settings;
    setup.options.seconds = seconds;
    Clock::time_point last{};
    setup.eachFrame = [&](long long frame) {
        const Clock::time_point now = Clock::now();
        if (frame > 0) frames.push_back(std::chrono::duration<double, std::micro>(now - last).count());
        last = now;
    };
    std::string error;
    const Clock::time_point start = Clock::now();
    sh::RunMatch(setup, error);
    if (!error.empty()) {
        std::cerr << error << "\n";
        std::exit(1);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Measure(const char* name, const std::vector<std::string>& settings, double seconds, int matches) {
    std::vector<double> frames;
    double total = 0;
    for (int m = 0; m < matches; ++m) total += TimedMatch(1 + static_cast<uint64_t>(m), settings, seconds, frames);
    if (frames.empty()) {
        std::cout << fmt::format("{:<9} no frames in {} s\n", name, seconds);
        return;
    }
    std::sort(frames.begin(), frames.end());
    const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    const double p99 = frames[static_cast<size_t>(0.99 * static_cast<double>(frames.size() - 1))];
    std::cout << fmt::format("{:<9} {:>6.2f} s a match  {:>6.2f} matches/s  frame mean {:>6.1f} us  p99 {:>7.1f} us\n", name,
                             total / matches, matches / total, mean, p99);
}

// Whether a long match grows dearer as it goes on (resting pickups, held pairs).
void Drift(double seconds) {
    std::vector<double> frames;
    TimedMatch(1, kLargest, seconds, frames);
    const size_t span = std::min<size_t>(frames.size() / 2, 5 * 60 * 60);
    if (span == 0) {
        std::cerr << "bench_match: the match is too short\n";
        std::exit(1);
    }
    const double first = std::accumulate(frames.begin(), frames.begin() + static_cast<long>(span), 0.0) / static_cast<double>(span);
    const double lastFive = std::accumulate(frames.end() - static_cast<long>(span), frames.end(), 0.0) / static_cast<double>(span);
    std::cout << fmt::format("largest {} s match: first {} frames {:.1f} us, last {} frames {:.1f} us, ratio {:.2f}\n", seconds,
                             span, first, span, lastFive, lastFive / first);
}

// The whole text is a number above 0 and at most `most`.
bool ReadSeconds(const char* text, double most, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value) && value > 0 && value <= most;
}

// The whole text is a whole number from 1 to `most`.
bool ReadCount(const char* text, long most, int& value) {
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || read < 1 || read > most) return false;
    value = static_cast<int>(read);
    return true;
}

int Usage() {
    std::cerr << "usage: bench_match [SECONDS] [MATCHES] | bench_match drift [SECONDS]: SECONDS of game time per "
                 "match (above 0, at most 1000000; default 600, drift 1800), MATCHES per case (1 to 10000, default 3)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 600.0;
    int matches = 3;
    if (argc > 1 && std::string(argv[1]) == "drift") {
        seconds = 1800.0;
        if (argc > 3 || (argc > 2 && !ReadSeconds(argv[2], 1e6, seconds))) return Usage();
        Drift(seconds);
        return 0;
    }
    if (argc > 3 || (argc > 1 && !ReadSeconds(argv[1], 1e6, seconds)) || (argc > 2 && !ReadCount(argv[2], 10000, matches)))
        return Usage();
    std::cout << fmt::format("{} s matches, {} per case, one core\n", seconds, matches);
    Measure("default", {}, seconds, matches);
    Measure("largest", kLargest, seconds, matches);
}
