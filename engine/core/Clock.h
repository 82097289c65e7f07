// Game time. The real frame time times the time scale gives the frame time; the game clock is the
// sum of all frame times since the application started (it does not restart with a scene).
#pragma once

namespace sh {

class Clock {
public:
    // Advances by one frame of real time `realDelta` seconds.
    void Advance(float realDelta) {
        realTime_ += realDelta;
        deltaTime_ = realDelta * timeScale_;
        time_ += deltaTime_;
        ++frameCount_;
    }
    float Time() const { return static_cast<float>(time_); }
    double PreciseTime() const { return time_; }  // the scheduler's base; float loses ms after hours
    float DeltaTime() const { return deltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    double RealTime() const { return realTime_; }
    long long FrameCount() const { return frameCount_; }
    // Puts the clock back where it stood at a recorded moment (a resumed match).
    void Restore(double time, double realTime, float timeScale, long long frameCount) {
        time_ = time;
        realTime_ = realTime;
        SetTimeScale(timeScale);
        frameCount_ = frameCount;
    }

private:
    double time_ = 0.0;
    double realTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    long long frameCount_ = 0;
};

}  // namespace sh
