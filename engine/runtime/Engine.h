// The engine: the owner of the services every behaviour reaches through its scene (clock, random
// generator, log, stored settings, data folder, input, screen, sound, advertising, leaderboard), of the
// registries of templates and scenes, of the current scene with its physics world, and the frame
// loop. It sits above everything it owns; nothing below it includes it.
//
// One frame, in this order (the platform brackets it with input before and drawing after):
//   clock, starts, physics (only when the frame time is above 0), per-frame steps, scheduled calls
//   (not while the time scale is 0), GUI pass, then EndFrame: removals, then a requested scene change.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/ServiceSet.h"
#include "engine/core/Template.h"

namespace sh {

class Settings;
class DataFolder;
class Input;
class Gui;
class Advertising;
class Audio;
class Leaderboard;
class PhysicsWorld;

class Engine final : public ServiceSet {
public:
    // `dataFolder` is where stored settings and the data files live. With `logCapture` every log line,
    // from the first, goes to that list only (tests).
    explicit Engine(const std::string& dataFolder, std::vector<LogLine>* logCapture = nullptr);
    ~Engine();

    Clock& GetClock() override { return clock_; }
    Random& GetRandom() override { return *random_; }
    void SetRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
    Log& GetLog() override { return log_; }
    Settings& GetSettings() override { return *settings_; }
    DataFolder& GetFiles() override { return *files_; }
    Input& GetInput() override { return *input_; }
    Screen& GetScreen() override { return screen_; }
    Audio& GetAudio() override { return *audio_; }
    // Whether the window has the player's attention (desktop focus, a phone's app in the
    // foreground). Out of focus the sound is silent and the game pauses its battle.
    bool Focused() const { return focused_; }
    void SetFocused(bool focused);
    Advertising& GetAdvertising() override { return *advertising_; }
    void SetAdvertising(std::unique_ptr<Advertising> ads);
    Leaderboard& GetLeaderboard() override { return *leaderboard_; }
    void SetLeaderboard(std::unique_ptr<Leaderboard> board);
    TemplateRegistry& Templates() { return templates_; }

    // Scenes by name. LoadScene takes effect at the end of the frame (or at once when none is
    // loaded); an unknown name is logged and ignored.
    void RegisterScene(std::string name, std::function<void(Scene&)> build);
    bool HasScene(std::string_view name) const { return scenes_.count(std::string(name)) > 0; }
    void LoadScene(std::string_view name);
    Scene* CurrentScene() { return scene_.get(); }
    bool SceneChangePending() const { return !pendingScene_.empty(); }  // at the end of this frame
    // Called as a scene change begins, before the new scene is built (a match journal notes the
    // generator and the clock as the battle starts).
    std::function<void(const std::string& next)> beforeSceneBuild;
    // Called by the platform when the player may be gone for good (the page hidden or left): what
    // is held in memory should be written now, since no further frame may come.
    std::function<void()> beforeGoingAway;
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Whether the game may offer to quit: a browser page is closed by the browser, not by the game.
    bool CanQuit() const { return canQuit_; }
    void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

    // One frame of `realDelta` seconds. The platform calls Simulate, draws, then EndFrame.
    void Simulate(float realDelta, Gui& gui);
    // The same frame without the GUI pass, for runs nobody watches. Behaviours' OnGui only draws,
    // so a watched and an unwatched run of the same input go the same way.
    void SimulateUnseen(float realDelta) { Step(realDelta, nullptr); }
    bool Watched() const override { return watched_; }
    bool WatchResumed() const override { return watchResumed_; }
    void EndFrame();
    void Frame(float realDelta, Gui& gui) { Simulate(realDelta, gui); EndFrame(); }

    // Hooks run on the main thread during the frame, before the per-frame steps (service callbacks).
    void Post(std::function<void()> callback) override { posted_.push_back(std::move(callback)); }

private:
    void Step(float realDelta, Gui* gui);
    void SwitchScene(const std::string& name);

    Clock clock_;
    std::unique_ptr<Random> random_;
    Log log_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<DataFolder> files_;
    std::unique_ptr<Input> input_;
    Screen screen_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Advertising> advertising_;
    std::unique_ptr<Leaderboard> leaderboard_;
    TemplateRegistry templates_;
    std::map<std::string, std::function<void(Scene&)>> scenes_;
    std::unique_ptr<PhysicsWorld> physics_;  // the current scene's; declared first, so it outlives it
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool canQuit_ = true;
    bool focused_ = true;
    bool watched_ = true;        // the frame under way has a GUI pass
    bool watchResumed_ = false;  // ... and the frame before had none
    std::vector<std::function<void()>> posted_;
};

}  // namespace sh
