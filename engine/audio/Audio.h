// The sound service the game sees: a catalogue of named cues, world and interface plays, music,
// the three volumes, mute, and the listener that world sounds are placed around.
//
// Guarantees:
// - A world cue played while the game clock stands still (time scale 0) is dropped, so a paused
//   battle is silent; interface cues (menus, the store, the pause overlay) are heard while paused.
// - At most a cue's voice cap of plays reach the output in one frame, so a fleet firing together
//   sounds like a few guns, not a clipping wall of them.
// - Volumes are whole numbers 0 to 100, clamped. A voice's gain is master x effects x the cue's own
//   volume x its placement; the music's is master x music x the track's volume.
// - While muted (the player's mute, or the window out of focus) nothing reaches the output and the
//   music's gain is 0; unmuting restores it.
// - An unknown cue name is logged once as a warning and otherwise ignored; with an empty catalogue
//   (nothing registered: engine tests, tools) every play is silently ignored.
// World placement: full volume within kNearDistance of the listener, then falling as
// kNearDistance / distance, silent beyond kFarDistance; pan follows the sound's horizontal position
// on the listener's screen. With no listener this frame (menus) a world cue plays centred and full.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Types.h"

namespace sh {

class Clock;
class Log;

enum class Volume { Master, Music, Effects };

struct CueOptions {
    float volume = 1.0f;  // the cue's own level, 0..1
    int voiceCap = 3;     // plays per frame that are heard
    bool loop = false;    // a music track
};

// Where a world sound is heard from: the listener's position and the view-projection of the camera
// the player looks through (for the pan).
struct Listener {
    Vec3 position{0.0f};
    Mat4 viewProjection{1.0f};
};

// Gain and pan of a sound at `at` heard by `listener`.
struct Placement {
    float gain = 1.0f;
    float pan = 0.0f;
};
Placement PlaceSound(Vec3 at, const Listener& listener);

class Audio {
public:
    static constexpr float kNearDistance = 40.0f;
    static constexpr float kFarDistance = 400.0f;

    Audio(const Clock& clock, Log& log);
    ~Audio();

    // The catalogue. Defining a name again replaces its sound and options.
    CueId Define(const std::string& name, std::function<SoundData()> make, CueOptions options = {});
    CueId Find(std::string_view name) const;  // -1 when unknown
    const std::string& Name(CueId id) const;

    // The platform's output; null installs a silent recorder. Every defined cue is loaded into it.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& Output() { return *output_; }

    void PlayInterface(std::string_view cue);          // menus and dialogs; centred, heard while paused
    void PlayAt(std::string_view cue, Vec3 position);  // in the world, placed around the listener
    void PlayMusic(std::string_view track);            // loops; the same track again keeps playing
    void StopMusic();

    // Set every frame by the listener (the player's ship); older than a frame counts as none.
    void SetListener(const Listener& listener);

    int GetVolume(Volume which) const { return volumes_[static_cast<int>(which)]; }
    void SetVolume(Volume which, int value);  // clamped to 0..100
    bool Muted() const { return muted_; }     // the player's own mute
    void SetMuted(bool muted);
    void SetFocused(bool focused);            // out of focus is silent too
    bool Focused() const { return focused_; }
    bool Silent() const { return muted_ || !focused_; }

private:
    struct Cue {
        CueInfo info;
        CueOptions options;
        long long frame = -1;  // the frame of the last counted play
        int playsThisFrame = 0;
    };
    void Play(std::string_view name, Placement placement, bool world);
    Cue* Lookup(std::string_view name);
    void ApplyMusicGain();
    float Gain(Volume which) const { return static_cast<float>(GetVolume(which)) / 100.0f; }

    const Clock& clock_;
    Log& log_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Cue> cues_;
    std::map<std::string, CueId, std::less<>> byName_;
    std::set<std::string, std::less<>> reportedUnknown_;
    int volumes_[3] = {100, 60, 100};
    bool muted_ = false;
    bool focused_ = true;
    CueId music_ = -1;
    Listener listener_;
    long long listenerFrame_ = -10;
};

}  // namespace sh
