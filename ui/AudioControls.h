// The player's hold on sound and on leaving the window: when a scene starts it applies the stored
// volumes and starts the scene's music; the "Mute" button (M) mutes and unmutes; and when the
// window loses focus (or the app goes to the background) it pauses the battle through the
// overlay, so a phone call never costs a match. Pausing happens only from a running battle: a dialog that already stopped game
// time is left as it is, and coming back stays paused until the player resumes.
// Random draws: none.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace sh {

class Audio;
class PauseCanvas;
class Settings;

// Reads the three stored volumes into `audio`; a hand-edited value outside 0..100 is clamped.
void ApplyStoredVolumes(const Settings& settings, Audio& audio);

class AudioControls : public Behaviour {
public:
    std::string music;             // the track this scene loops; empty keeps the music as it is
    Ref<PauseCanvas> pauseCanvas;  // the battle's overlay; none in the menu

    void Start() override;
    void Update() override;

private:
    bool wasFocused = true;  // the engine's focus at the last step
};

}  // namespace sh
