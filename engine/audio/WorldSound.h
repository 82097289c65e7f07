// How behaviours make sound: the listener that world cues are placed around, a cue played where an
// entity appears (shots, mines, explosions), and one-line plays from any behaviour.
// Random draws: none.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Render.h"

namespace sh {

class Audio;

// The ear of the battle, put on the player's ship: every frame it hands the sound service its
// position and the main camera's view-projection.
class AudioListener : public Behaviour {
public:
    void Update() override;

private:
    Ref<Camera> camera_;  // the main camera, found again when it is gone
    Mat4 viewProjection_{1.0f};  // its last, made again only in watched frames (it sets the pan)
};

// Plays `cue` in the world where its entity is when it starts.
class CueOnStart : public Behaviour {
public:
    std::string cue;

    void Start() override;
};

Audio& AudioOf(const Behaviour& b);
// A world cue at `from`'s entity: placed around the listener, dropped while the game is paused.
void PlayCueAt(const Behaviour& from, std::string_view cue);
// An interface cue (buttons, dialogs, the pause overlay): centred, heard while paused.
void PlayInterfaceCue(const Behaviour& from, std::string_view cue);

}  // namespace sh
