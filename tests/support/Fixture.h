// The fixture every test builds on: an engine with a temporary data folder, a scripted random
// generator, a captured log, a headless platform, and helpers to step frames or game seconds.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace sh::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("starhaul-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineTest() : engine_(std::make_unique<Engine>(folder_.Path(), &log_)) { Prepare(); }

    // Makes a new engine on the same data folder (to test what survives a restart).
    void RestartEngine() {
        engine_.reset();
        log_.clear();
        engine_ = std::make_unique<Engine>(folder_.Path(), &log_);
        Prepare();
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->CurrentScene(); }
    ScriptedRandom& random() { return *random_; }
    // The current scene's entity of that name; none ends the test as a failure.
    Entity& Named(const std::string& name) {
        Entity* e = scene().FindByName(name);
        if (!e) throw std::runtime_error("no entity named \"" + name + "\"");
        return *e;
    }
    Input& input() { return engine_->GetInput(); }
    HeadlessPlatform& platform() { return *platform_; }
    const std::vector<LogLine>& logLines() const { return log_; }
    bool Logged(LogLevel level, const std::string& text) const {
        for (const LogLine& line : log_)
            if (line.level == level && line.text == text) return true;
        return false;
    }
    void ClearLog() { log_.clear(); }

    // Loads an empty scene "Test" (or the built one) at once.
    void LoadEmptyScene(std::function<void(Scene&)> build = [](Scene&) {}) {
        engine_->RegisterScene("Test", std::move(build));
        engine_->LoadScene("Test");
    }
    void StepFrames(int n, float realDelta = kFrame) {
        for (int i = 0; i < n; ++i) platform_->Step(realDelta);
    }
    // One frame with `set` applied to the input at its start, after the pressed flags were cleared.
    void StepWith(const std::function<void(Input&)>& set) {
        platform_->script = [&set](Input& in, long long) { set(in); };
        platform_->Step(kFrame);
        platform_->script = nullptr;
    }
    // A key pressed in one frame and released in the next.
    void TapKey(int key) {
        StepWith([key](Input& in) { in.SetKey(key, true); });
        StepWith([key](Input& in) { in.SetKey(key, false); });
    }
    // Steps whole frames until `seconds` of real time have passed.
    void AdvanceSeconds(double seconds, float realDelta = kFrame) {
        const long long frames = static_cast<long long>(seconds / realDelta + 0.5);
        for (long long i = 0; i < frames; ++i) platform_->Step(realDelta);
    }

    TempFolder folder_;

private:
    void Prepare() {
        auto scripted = std::make_unique<ScriptedRandom>();
        random_ = scripted.get();
        engine_->SetRandom(std::move(scripted));
        platform_ = std::make_unique<HeadlessPlatform>(*engine_);
    }

    std::vector<LogLine> log_;
    std::unique_ptr<Engine> engine_;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<HeadlessPlatform> platform_;
};

}  // namespace sh::test
