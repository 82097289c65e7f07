/*
 * Constructs the services, runs a frame as a fixed series of passes and replaces scenes between
 * frames. Callbacks queued by Post wait in one list, which the next Step drains before the scene
 * runs. While a scene is loaded, LoadScene only records a name and EndFrame acts on it, so a scene
 * is not destroyed while its own passes are running.
 */
#include "engine/runtime/Engine.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/Offline.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Gui.h"

namespace sh {

namespace {
Log MakeLog(std::vector<LogLine>* capture) {
    Log log;
    log.SetCapture(capture);
    log.SetQuiet(capture != nullptr);
    return log;
}
}  // namespace

// Members initialise in declaration order, whatever the order here: the clock and log come before
// the settings and audio that take them.
Engine::Engine(const std::string& dataFolder, std::vector<LogLine>* logCapture)
    : random_(std::make_unique<SeededRandom>()),
      log_(MakeLog(logCapture)),
      settings_(std::make_unique<Settings>(dataFolder, log_)),
      files_(std::make_unique<DataFolder>(dataFolder)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>(clock_, log_)),
      advertising_(std::make_unique<NoAdvertising>(*this)),
      leaderboard_(std::make_unique<NoLeaderboard>()) {}

// The scene goes while every member is still alive; left to member order, the posted list would be
// destroyed before it.
Engine::~Engine() { scene_.reset(); }

void Engine::SetAdvertising(std::unique_ptr<Advertising> ads) { advertising_ = std::move(ads); }
void Engine::SetLeaderboard(std::unique_ptr<Leaderboard> board) { leaderboard_ = std::move(board); }

void Engine::SetFocused(bool focused) {
    focused_ = focused;
    audio_->SetFocused(focused);
}

void Engine::RegisterScene(std::string name, std::function<void(Scene&)> build) {
    scenes_[std::move(name)] = std::move(build);
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        log_.Error("No scene named \"" + std::string(name) + "\"");
        return;
    }
    if (!scene_) {
        SwitchScene(std::string(name));
        return;
    }
    pendingScene_ = std::string(name);
}

void Engine::SwitchScene(const std::string& name) {
    if (beforeSceneBuild) beforeSceneBuild(name);
    scene_.reset();  // nothing but settings and files survives a scene change
    physics_.reset();
    scene_ = std::make_unique<Scene>(*this, *this, name);
    physics_ = std::make_unique<PhysicsWorld>(*scene_);
    scene_->physics_ = physics_.get();
    scene_->Build(scenes_.at(name));
}

void Engine::Simulate(float realDelta, Gui& gui) { Step(realDelta, &gui); }

void Engine::Step(float realDelta, Gui* gui) {
    const bool watched = gui != nullptr;
    watchResumed_ = watched && !watched_;
    watched_ = watched;
    clock_.Advance(realDelta);
    std::vector<std::function<void()>> posted;
    // Swapped out first, so a callback may post again without disturbing this loop; the new one
    // waits for the next frame.
    posted.swap(posted_);
    for (auto& callback : posted) callback();
    if (gui) gui->Clear();
    if (!scene_) return;
    scene_->RunStarts();
    if (clock_.DeltaTime() > 0.0f) physics_->Step(clock_.DeltaTime());
    scene_->RunUpdates();
    if (clock_.TimeScale() > 0.0f) scene_->RunScheduled();
    if (gui) scene_->RunGui(*gui);
}

void Engine::EndFrame() {
    if (scene_) scene_->EndFrame();
    if (!pendingScene_.empty()) {
        // Emptied before the switch, so a LoadScene made while the new scene builds is kept for
        // the next EndFrame.
        std::string next;
        next.swap(pendingScene_);
        SwitchScene(next);
    }
}

}  // namespace sh
