// Samples of a long run's health for the soak test: every `kPeriod` seconds of the run (simulated
// real time, which goes on while an end screen holds the game still), one line
// "<run seconds> <entities> <resident KiB> <entities at no finite position>". Reading the samples
// draws nothing and changes nothing, so a sampled run goes as an unsampled one.
#pragma once
#include <cstdio>
#include <string>

namespace sh {

class Engine;

class RunSamples {
public:
    static constexpr double kPeriod = 30.0;

    // False when the file cannot be written.
    bool Open(const std::string& path);
    // Call once a frame; writes a line when a period has passed (and at the first frame).
    void Frame(Engine& engine);
    ~RunSamples();

private:
    std::FILE* file_ = nullptr;
    double next_ = 0.0;  // run time of the next sample
};

// This process's resident memory in KiB (0 where the system does not tell).
long ResidentKiB();

}  // namespace sh
