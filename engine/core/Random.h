// The shared random generator: integers in [a, b), floats in [a, b] with both ends reachable.
// Seeded from the command line for repeatable runs; tests replace it with a scripted sequence.
#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace sh {

class Random {
public:
    virtual ~Random() = default;
    virtual int Range(int a, int b) = 0;        // uniform over a .. b-1; a when b <= a
    virtual float Range(float a, float b) = 0;  // uniform over [a, b]
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed = 0x5eed) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // The generator's whole state as text, and back: a resumed match goes on with the same draws.
    std::string State() const;
    bool SetState(const std::string& text);  // false (state unchanged) for text State did not write
    int Range(int a, int b) override;
    float Range(float a, float b) override;

private:
    std::mt19937_64 engine_;
};

// Returns queued values in order. Integers are clamped into [a, b-1] and floats into [a, b], so a
// script can name "the top end" with a large value. When the queue runs dry the fallback answers.
class ScriptedRandom final : public Random {
public:
    void PushInt(int v) { ints_.push_back(v); }
    void PushFloat(float v) { floats_.push_back(v); }
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    size_t PendingInts() const { return ints_.size(); }
    size_t PendingFloats() const { return floats_.size(); }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_{1};
};

}  // namespace sh
