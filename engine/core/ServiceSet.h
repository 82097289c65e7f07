// The services a scene's behaviours reach beyond their scene: clock, random generator, log, stored
// settings, data folder, input, screen, sound, advertising, leaderboard and the main-thread queue.
//
// The runtime's Engine owns them and outlives every scene. Core only names them here, so it
// depends on none of the folders that provide them (storage, input, services): those sit below the
// runtime and above core.
#pragma once
#include <functional>

namespace sh {

class Clock;
class Random;
class Log;
class Settings;
class DataFolder;
class Input;
struct Screen;
class Audio;
class Advertising;
class Leaderboard;

class ServiceSet {
public:
    virtual Clock& GetClock() = 0;
    virtual Random& GetRandom() = 0;
    virtual Log& GetLog() = 0;
    virtual Settings& GetSettings() = 0;
    virtual DataFolder& GetFiles() = 0;
    virtual Input& GetInput() = 0;
    virtual Screen& GetScreen() = 0;
    virtual Audio& GetAudio() = 0;
    virtual Advertising& GetAdvertising() = 0;
    virtual Leaderboard& GetLeaderboard() = 0;
    // Runs `callback` on the main thread during the next frame, before the per-frame steps
    // (how service completions reach the game).
    virtual void Post(std::function<void()> callback) = 0;
    // False during a frame that nobody watches (a headless run, a match replayed to resume it):
    // what only shows need not run (particles, trails, the planets' spin, the ship's feedback, HUD
    // texts, the listener's pan). Bookkeeping a player relies on, and every sound heard, always runs.
    virtual bool Watched() const = 0;
    // True in a watched frame that follows unwatched ones: presentation that carries state from
    // frame to frame rebuilds it from the game's state, instead of going on from where it stopped.
    virtual bool WatchResumed() const = 0;

protected:
    ~ServiceSet() = default;
};

}  // namespace sh
